// The modal mouse loop of docking drags, floating-window resizing and close-button presses: it
// runs inside the handler of the press and returns when the button is released. The capture is
// held by a hidden window of the loop's own, so the windows being dragged may be re-created
// (re-parented) meanwhile.
#pragma once

#include <functional>

#include "vcl/System.h"

namespace tb {

enum class TTBTrackResult {
  Released,  // the left button went up
  Cancelled  // Esc, the capture taken by another window, or WM_QUIT (posted again)
};

// The pointer moved, in screen coordinates; also called for the position of the release.
using TTBMouseMoveHandler = std::function<void(vcl::TPoint ScreenPos)>;
// Ctrl, Shift or Alt went down or up; GetKeyState already tells the new state.
using TTBModifiersHandler = std::function<void()>;

// Other input is swallowed; every other message is dispatched. Cursor, when given, shows for the
// duration and the previous cursor comes back afterwards.
TTBTrackResult TrackMouse(const TTBMouseMoveHandler& MouseMove,
                          const TTBModifiersHandler& ModifiersChanged = {},
                          HCURSOR Cursor = nullptr);

}  // namespace tb
