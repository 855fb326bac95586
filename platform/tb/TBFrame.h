// What windows with a frame of their own share: the dockable window's docked frame and the
// floating window's. The frame's widths come from the geometry table; these answer the system.
#pragma once

#include <functional>

#include "vcl/System.h"

namespace tb {

// The window's rectangle on the screen.
vcl::TRect WindowScreenRect(HWND Wnd);

// Answers WM_NCCALCSIZE: the proposed window rectangle less the frame's widths (Left, Top,
// Right, Bottom), never turning negative.
void ShrinkByFrame(vcl::TMessage& Message, const vcl::TRect& Edges);

// Whether the window's hit test puts ScreenPos on a close button (HT_TB_CLOSE).
bool IsOverCloseButton(HWND Wnd, vcl::TPoint ScreenPos);

// Answers WM_PRINT: the frame through DrawFrame (window coordinates), the client through
// WM_ERASEBKGND and WM_PRINTCLIENT at the client's origin, then the visible children.
void PrintWindowWithFrame(HWND Wnd, HDC DC, UINT Flags, const std::function<void(HDC)>& DrawFrame);

}  // namespace tb
