// The non-client geometry of toolbars: the border and drag handle of a docked toolbar, the border
// and caption of the floating window that carries one, their close buttons and hit tests.
// Painters, non-client sizing and hit testing all read this one table so they always agree.
// A toolbar that is neither docked nor floating has no non-client area.
#pragma once

#include "tb/TBTypes.h"

namespace tb {

// A docked toolbar has this border on every side.
constexpr int tbDockedBorderSize = 2;

// The thickness of the drag-handle band of a docked toolbar: 0 when the dock does not allow
// dragging; otherwise 9 (double), 0 (none) or 6 (single), and 14 for any style when the band
// also holds a close button.
int DragHandleSize(bool AllowDrag, TTBDragHandleStyle Style, bool CloseButton);

struct TTBDockedFrame {
  bool Vertical = false;  // docked left or right: the drag handle runs along the top
  bool AllowDrag = true;  // the dock allows dragging, so there is a drag handle
  TTBDragHandleStyle DragHandleStyle = dhDouble;
  bool CloseButtonWhenDocked = false;
  vcl::TPoint BorderSize{tbDockedBorderSize, tbDockedBorderSize};
};

// The close button shows only in a drag handle.
inline bool HasCloseButton(const TTBDockedFrame& Frame) {
  return Frame.AllowDrag && Frame.CloseButtonWhenDocked;
}
int DragHandleSize(const TTBDockedFrame& Frame);

// The non-client widths of the four sides (Left, Top, Right, Bottom): the border, plus the drag
// handle on the left of a horizontal toolbar or on top of a vertical one.
vcl::TRect DockedNonClient(const TTBDockedFrame& Frame);

// The close button in window coordinates: a square one pixel smaller than the drag handle, at
// the border's inner corner; a vertical toolbar has it at the right end of its handle.
vcl::TRect DockedCloseButtonRect(const TTBDockedFrame& Frame, int ClientWidth);

// HT_TB_CLOSE over a close button, HTCLIENT over the client area, HT_TB_BORDER over the rest of
// the window when the dock allows dragging; otherwise HTNOWHERE. P is in window coordinates.
int DockedHitTest(const TTBDockedFrame& Frame, vcl::TSize ClientSize, vcl::TPoint P);

struct TTBFloatingFrame {
  vcl::TPoint BorderSize{};  // the floating border the toolbar or panel reports
  bool ShowCaption = true;
  bool CloseButton = true;
  bool Resizable = false;
  int SmallCaptionHeight = 0;  // GetSystemMetrics(SM_CYSMCAPTION)
};

// The close button shows only on a caption.
inline bool HasCloseButton(const TTBFloatingFrame& Frame) {
  return Frame.ShowCaption && Frame.CloseButton;
}

// The non-client widths of the four sides: the border, plus the caption band on top.
vcl::TRect FloatingNonClient(const TTBFloatingFrame& Frame);

// The caption in window coordinates: the client's width, one pixel less than the small caption
// height (the last row of the band is a divider); without the close button's square when
// WithCloseButton. A frame with a zero border gives the rectangle relative to the border.
vcl::TRect FloatingCaptionRect(const TTBFloatingFrame& Frame, int ClientWidth,
                               bool WithCloseButton);

// The close button: the square at the right end of the caption.
vcl::TRect FloatingCloseButtonRect(const TTBFloatingFrame& Frame, int ClientWidth);

// HT_TB_CLOSE over a close button; HTCLIENT over the client area; the sizing codes over the
// border of a resizable window (corners reach as far along the edges as the caption is high);
// HT_TB_BORDER over the caption and any other border; HTNOWHERE outside.
int FloatingHitTest(const TTBFloatingFrame& Frame, vcl::TSize ClientSize, vcl::TPoint P);

}  // namespace tb
