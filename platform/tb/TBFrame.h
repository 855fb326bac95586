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

// Selects the update region of WM_NCPAINT (screen coordinates, or 1 for the whole frame) into a
// DC of the whole window, as its clipping region.
void SelectNCUpdateRgn(HWND Wnd, HDC DC, HRGN Rgn);

// Paints a window's frame on DC, a DC of the whole window (window coordinates): what WM_NCPAINT,
// WM_PRINT and a redraw of some parts of the frame all go through. Update is the region of
// WM_NCPAINT (screen coordinates; 1 for the whole frame), converted once and selected; null when
// the DC is given or the whole frame is drawn. The client area is excluded. Paint gets the DC and
// the window's rectangle at the origin, and may change the DC's state: it is restored after.
void PaintFrame(HWND Wnd, HDC DC, HRGN Update,
                const std::function<void(HDC DC, const vcl::TRect& R)>& Paint);

// Answers WM_PRINT: the frame through DrawFrame (window coordinates), the client through
// WM_ERASEBKGND and WM_PRINTCLIENT at the client's origin, then the visible children.
void PrintWindowWithFrame(HWND Wnd, HDC DC, UINT Flags, const std::function<void(HDC)>& DrawFrame);

}  // namespace tb
