/*
 * Works out toolbar frames by arithmetic alone, from a frame record, a client size and a point,
 * without asking a window. The non-client widths come first; the hit tests add them to the client
 * size to get the window's size, then try the close button, the client and lastly the border.
 * Docked and floating frames follow the same path, each with its own records.
 */
#include "tb/TBGeometry.h"

namespace tb {

namespace {

// Drag-handle thickness by style (dhDouble, dhNone, dhSingle), and with a close button.
constexpr int kDragHandleSizes[] = {9, 0, 6};
constexpr int kDragHandleWithCloseButton = 14;

vcl::TRect ClientInWindow(const vcl::TRect& NonClient, vcl::TSize ClientSize) {
  return vcl::Bounds(NonClient.Left, NonClient.Top, ClientSize.cx, ClientSize.cy);
}

vcl::TSize WindowSize(const vcl::TRect& NonClient, vcl::TSize ClientSize) {
  return {NonClient.Left + ClientSize.cx + NonClient.Right,
          NonClient.Top + ClientSize.cy + NonClient.Bottom};
}

}  // namespace

// The order of the tests sets the precedence: a dock without dragging gives 0 even with a close
// button, and a close button overrides the style, so dhNone with one still gives 14.
int DragHandleSize(bool AllowDrag, TTBDragHandleStyle Style, bool CloseButton) {
  if (!AllowDrag) return 0;
  if (CloseButton) return kDragHandleWithCloseButton;
  // The style is used as an index into the table, so it must lie within the three entries.
  vcl::Assert(Style >= dhDouble && Style <= dhSingle, L"TBGeometry");
  return kDragHandleSizes[Style];
}

int DragHandleSize(const TTBDockedFrame& Frame) {
  return DragHandleSize(Frame.AllowDrag, Frame.DragHandleStyle, HasCloseButton(Frame));
}

vcl::TRect DockedNonClient(const TTBDockedFrame& Frame) {
  const vcl::TPoint b = Frame.BorderSize;
  const int handle = DragHandleSize(Frame);
  // With a border of 2 and a double handle of 9, a vertical toolbar gets 2, 11, 2, 2 and a
  // horizontal one 11, 2, 2, 2.
  if (Frame.Vertical) return {b.X, b.Y + handle, b.X, b.Y};
  return {b.X + handle, b.Y, b.X, b.Y};
}

// Meaningful only when HasCloseButton holds: with no handle the side would be -1.
vcl::TRect DockedCloseButtonRect(const TTBDockedFrame& Frame, int ClientWidth) {
  const int side = DragHandleSize(Frame) - 1;
  const vcl::TPoint b = Frame.BorderSize;
  // A vertical toolbar with a client width of 50, border 2 and handle 14 has a side of 13 and left
  // 39, so the button ends at 52, where the client ends too.
  const int left = Frame.Vertical ? ClientWidth + b.X - side : b.X;
  return vcl::Bounds(left, b.Y, side, side);
}

int DockedHitTest(const TTBDockedFrame& Frame, vcl::TSize ClientSize, vcl::TPoint P) {
  const vcl::TRect nonClient = DockedNonClient(Frame);
  const vcl::TSize size = WindowSize(nonClient, ClientSize);
  if (!vcl::Rect(0, 0, size.cx, size.cy).Contains(P)) return HTNOWHERE;
  if (HasCloseButton(Frame) && DockedCloseButtonRect(Frame, ClientSize.cx).Contains(P))
    return HT_TB_CLOSE;
  if (ClientInWindow(nonClient, ClientSize).Contains(P)) return HTCLIENT;
  return Frame.AllowDrag ? HT_TB_BORDER : HTNOWHERE;
}

vcl::TRect FloatingNonClient(const TTBFloatingFrame& Frame) {
  const vcl::TPoint b = Frame.BorderSize;
  const int caption = Frame.ShowCaption ? Frame.SmallCaptionHeight : 0;
  return {b.X, b.Y + caption, b.X, b.Y};
}

vcl::TRect FloatingCaptionRect(const TTBFloatingFrame& Frame, int ClientWidth,
                               bool WithCloseButton) {
  vcl::TRect r(0, 0, ClientWidth, Frame.SmallCaptionHeight - 1);
  // Bottom still equals the caption's height here, because the rectangle starts at 0; after the
  // offset it would include the border.
  if (WithCloseButton) r.Right -= r.Bottom;
  r.Offset(Frame.BorderSize.X, Frame.BorderSize.Y);
  return r;
}

vcl::TRect FloatingCloseButtonRect(const TTBFloatingFrame& Frame, int ClientWidth) {
  vcl::TRect r = FloatingCaptionRect(Frame, ClientWidth, false);
  // Right less the height. For a client width of 100, border 4 and caption height 20, the full
  // caption is 4, 4, 104, 23, so Left becomes 85, just where the caption without the button ends.
  r.Left = r.Right + r.Top - r.Bottom;
  return r;
}

int FloatingHitTest(const TTBFloatingFrame& Frame, vcl::TSize ClientSize, vcl::TPoint P) {
  const vcl::TRect nonClient = FloatingNonClient(Frame);
  const vcl::TSize size = WindowSize(nonClient, ClientSize);
  if (!vcl::Rect(0, 0, size.cx, size.cy).Contains(P)) return HTNOWHERE;
  if (HasCloseButton(Frame) && FloatingCloseButtonRect(Frame, ClientSize.cx).Contains(P))
    return HT_TB_CLOSE;
  if (ClientInWindow(nonClient, ClientSize).Contains(P)) return HTCLIENT;
  // Only points on the border or caption get this far. Caption points inside the border match no
  // edge and fall through to HT_TB_BORDER.
  if (Frame.Resizable) {
    const vcl::TPoint b = Frame.BorderSize;
    const int corner = Frame.SmallCaptionHeight;
    const bool left = P.X < b.X, right = P.X >= size.cx - b.X;
    const bool top = P.Y < b.Y, bottom = P.Y >= size.cy - b.Y;
    if (left || right) {
      // Corners are found from both edges: with a border of 4 and a caption height of 20, the
      // points 1, 15 and 15, 1 both give HTTOPLEFT.
      if (P.Y < corner) return left ? HTTOPLEFT : HTTOPRIGHT;
      if (P.Y >= size.cy - corner) return left ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
      return left ? HTLEFT : HTRIGHT;
    }
    if (top || bottom) {
      if (P.X < corner) return top ? HTTOPLEFT : HTBOTTOMLEFT;
      if (P.X >= size.cx - corner) return top ? HTTOPRIGHT : HTBOTTOMRIGHT;
      return top ? HTTOP : HTBOTTOM;
    }
  }
  return HT_TB_BORDER;
}

}  // namespace tb
