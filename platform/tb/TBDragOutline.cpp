/*
 * Combines the frame to show and the frame to erase into one clip region, then inverts the pixels
 * inside it through a half-tone brush. Inverting is its own undo, so OldRect and OldSize must be
 * what the previous call drew; otherwise stray dots stay on the screen.
 */
#include "tb/TBDragOutline.h"

#include "vcl/GdiHandles.h"

namespace tb {

namespace {

// The frame of R in device coordinates (clip regions are in device units).
vcl::UniqueRegion FrameRegion(HDC DC, const vcl::TRect& R, vcl::TSize Size) {
  POINT corners[2] = {{R.Left, R.Top}, {R.Right, R.Bottom}};
  LPtoDP(DC, corners, 2);
  vcl::UniqueRegion frame(CreateRectRgn(corners[0].x, corners[0].y, corners[1].x, corners[1].y));
  const int innerLeft = corners[0].x + Size.cx, innerRight = corners[1].x - Size.cx;
  const int innerTop = corners[0].y + Size.cy, innerBottom = corners[1].y - Size.cy;
  // A frame too thick for its rectangle has no hole: 6 pixels wide with Size.cx 4 gives innerLeft
  // 4 and innerRight 2, so the whole rectangle stays in the region.
  if (innerLeft < innerRight && innerTop < innerBottom) {
    vcl::UniqueRegion inner(CreateRectRgn(innerLeft, innerTop, innerRight, innerBottom));
    CombineRgn(frame.Get(), frame.Get(), inner.Get(), RGN_DIFF);
  }
  return frame;
}

vcl::UniqueBrush HalftoneBrush() {
  static const WORD pattern[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
  vcl::UniqueBitmap bitmap(CreateBitmap(8, 8, 1, 1, pattern));
  // GDI keeps its own copy of the pattern, so the bitmap may go when this returns.
  return vcl::UniqueBrush(CreatePatternBrush(bitmap.Get()));
}

}  // namespace

void DrawHalftoneInvertRect(HDC DC, const vcl::TRect* NewRect, const vcl::TRect* OldRect,
                            vcl::TSize NewSize, vcl::TSize OldSize) {
  if (!NewRect && !OldRect) return;
  vcl::UniqueRegion update;
  if (NewRect) update = FrameRegion(DC, *NewRect, NewSize);
  if (OldRect) {
    vcl::UniqueRegion old = FrameRegion(DC, *OldRect, OldSize);
    if (update)
      CombineRgn(update.Get(), update.Get(), old.Get(), RGN_XOR);
    else
      update = std::move(old);
  }
  vcl::SavedDC saved(DC);
  // RGN_AND keeps whatever clipping the caller had already set on the DC.
  ExtSelectClipRgn(DC, update.Get(), RGN_AND);
  // Pattern bits 1 take the background colour: white inverts, black leaves the pixel.
  SetTextColor(DC, RGB(0, 0, 0));
  SetBkColor(DC, RGB(255, 255, 255));
  vcl::UniqueBrush brush = HalftoneBrush();
  // Declared after the brush, hence destroyed before it: the brush is out of the DC when it is
  // deleted.
  vcl::SelectGuard select(DC, brush.Get());
  RECT box{};
  GetRgnBox(update.Get(), &box);
  // The box is in device units; PatBlt takes logical ones.
  DPtoLP(DC, reinterpret_cast<POINT*>(&box), 2);
  PatBlt(DC, box.left, box.top, box.right - box.left, box.bottom - box.top, PATINVERT);
}

}  // namespace tb
