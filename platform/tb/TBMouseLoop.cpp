/*
 * Tracks a drag with a blocking loop of its own: TrackMouse pulls the thread's messages, turns
 * pointer moves and modifier keys into callbacks, and returns on release or cancellation. The
 * cursor and the capture are held by scoped objects, so every return path gives them back. Loss of
 * the capture reaches the loop through a flag shared with the hidden window's message handler.
 */
#include "tb/TBMouseLoop.h"

#include <windowsx.h>

#include <memory>

#include "vcl/UtilityWindow.h"

namespace tb {

namespace {

// The capture window: losing the capture sets the flag and wakes the loop (GetMessage would
// otherwise wait for the next input).
class TCaptureWindow {
 public:
  TCaptureWindow() {
    // The handler holds its own reference to the state, so it does not depend on this object's
    // lifetime.
    FWnd = vcl::AllocateHWnd([state = FState](vcl::TMessage& m) {
      if (m.Msg != WM_CAPTURECHANGED) return false;
      if (!state->Ending) {
        state->Lost = true;
        PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
      }
      return true;
    });
    SetCapture(FWnd);
  }
  ~TCaptureWindow() {
    // Set before the release, because ReleaseCapture sends WM_CAPTURECHANGED before it returns.
    FState->Ending = true;
    if (GetCapture() == FWnd) ReleaseCapture();
    vcl::DeallocateHWnd(FWnd);
  }
  TCaptureWindow(const TCaptureWindow&) = delete;
  TCaptureWindow& operator=(const TCaptureWindow&) = delete;

  bool Lost() const { return FState->Lost || GetCapture() != FWnd; }

 private:
  struct TState {
    bool Lost = false;
    bool Ending = false;  // our own release is no loss
  };
  std::shared_ptr<TState> FState = std::make_shared<TState>();
  HWND FWnd = nullptr;
};

class TCursorGuard {
 public:
  explicit TCursorGuard(HCURSOR Cursor) : FOld(Cursor ? SetCursor(Cursor) : nullptr), FSet(Cursor) {}
  ~TCursorGuard() {
    if (FSet) SetCursor(FOld);
  }
  TCursorGuard(const TCursorGuard&) = delete;
  TCursorGuard& operator=(const TCursorGuard&) = delete;

 private:
  HCURSOR FOld;
  // Kept apart from FOld because the previous cursor may itself be null, which SetCursor takes as
  // no cursor.
  bool FSet;
};

bool IsModifier(WPARAM Key) { return Key == VK_CONTROL || Key == VK_SHIFT || Key == VK_MENU; }

bool IsMouseMessage(UINT Msg) {
  return (Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST) ||
         (Msg >= WM_NCMOUSEMOVE && Msg <= WM_NCXBUTTONDBLCLK);
}

bool IsKeyMessage(UINT Msg) { return Msg >= WM_KEYFIRST && Msg <= WM_KEYLAST; }

// Client messages carry client coordinates of their window, non-client ones screen coordinates.
vcl::TPoint ScreenPosOf(const MSG& Msg) {
  // The words are signed: on a monitor left of the primary one, 0xFFF6 means -10, not 65526.
  POINT p{GET_X_LPARAM(Msg.lParam), GET_Y_LPARAM(Msg.lParam)};
  if (Msg.message >= WM_MOUSEFIRST && Msg.message <= WM_MOUSELAST) ClientToScreen(Msg.hwnd, &p);
  return {p.x, p.y};
}

}  // namespace

TTBTrackResult TrackMouse(const TTBMouseMoveHandler& MouseMove,
                          const TTBModifiersHandler& ModifiersChanged, HCURSOR Cursor) {
  TCursorGuard cursor(Cursor);
  TCaptureWindow capture;
  bool moved = false;
  vcl::TPoint last{};
  auto move = [&](vcl::TPoint p) {
    // The moved flag lets the first position through even when it equals the initial value of
    // last; a release where the last move ended makes no second call.
    if (moved && p == last) return;
    moved = true;
    last = p;
    if (MouseMove) MouseMove(p);
  };
  for (;;) {
    if (capture.Lost()) return TTBTrackResult::Cancelled;
    MSG msg;
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      // This loop has taken WM_QUIT off the queue, so it is posted again for the loop outside.
      PostQuitMessage(int(msg.wParam));
      return TTBTrackResult::Cancelled;
    }
    if (got == -1) return TTBTrackResult::Cancelled;
    if (IsMouseMessage(msg.message)) {
      switch (msg.message) {
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE:
          move(ScreenPosOf(msg));
          break;
        case WM_LBUTTONUP:
        case WM_NCLBUTTONUP:
          move(ScreenPosOf(msg));
          return TTBTrackResult::Released;
      }
      continue;
    }
    if (IsKeyMessage(msg.message)) {
      const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
      const bool up = msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP;
      if (down && msg.wParam == VK_ESCAPE) return TTBTrackResult::Cancelled;
      // A held modifier repeats its key-down, so the callback can run with nothing changed.
      if ((down || up) && IsModifier(msg.wParam) && ModifiersChanged)
        ModifiersChanged();
      continue;
    }
    DispatchMessageW(&msg);  // thread timers come without a window
  }
}

}  // namespace tb
