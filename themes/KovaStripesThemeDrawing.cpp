// The Stripes theme's drawing steps: chamfered outlines, dotted grips and the close glyph.
#include <algorithm>

#include "framework/KovaUtils.h"
#include "themes/KovaDefaultThemeInternal.h"
#include "themes/KovaStripesThemeInternal.h"
#include "vcl/GdiHandles.h"
#include "vcl/Graphics.h"

namespace kova::stripes {

using namespace detail;

TColor NearestColor(TColor Color) {
  const COLORREF rgb = COLORREF(vcl::ColorToRGB(Color));
  const COLORREF nearest = GetNearestColor(ScreenBitmap()->Canvas()->Handle(), rgb);
  return TColor(nearest == CLR_INVALID ? rgb : nearest);
}

void DrawChamfer(vcl::TCanvas* Canvas, const TRect& R, int LeftCut, int RightCut, TColor Color) {
  const int l = R.Left, t = R.Top, r = R.Right - 1, b = R.Bottom - 1;
  const int a = LeftCut, c = RightCut;
  // The last point closes the outline; Polyline leaves it out, so no pixel is drawn twice.
  DrawPolyline(Canvas,
               {{l + a, t},
                {r - c, t},
                {r, t + c},
                {r, b - c},
                {r - c, b},
                {l + a, b},
                {l, b - a},
                {l, t + a},
                {l + a, t}},
               Color);
}

namespace {

// The dotted span inside [Lo, Hi): 4n + 2 pixels, so that it ends on a dark dot, centred.
void DotSpan(int Lo, int Hi, int& From, int& To) {
  int w = Hi - Lo - 2;
  if (w < 0) w = Hi - Lo + 1;
  From = (Lo + Hi - (w / 4) * 4 - 3) / 2;
  To = From + ((w & ~3) | 2);
}

void PreparePattern(TColor Color) {
  vcl::TBitmap* pattern = DotPattern();
  vcl::TCanvas* canvas = pattern->Canvas();
  canvas->Brush()->SetColor(Color);
  canvas->FillRect({0, 0, 8, 8});
  const TColor light = MixColorsNearest(Color, vcl::clBtnHighlight, 32);
  const TColor dark = MixColorsNearest(Color, vcl::clBtnShadow, 64);
  for (int y : {0, 4})
    for (int x : {0, 4}) {
      canvas->SetPixels(x, y, light);
      canvas->SetPixels(x + 1, y + 1, dark);
    }
}

}  // namespace

void DrawDots(vcl::TCanvas* Canvas, const TRect& R, TColor Color, int Margin) {
  const bool colored = Color != vcl::clNone;
  if (colored) {
    PreparePattern(Color);
    FillRectEx(Canvas, R, Color);
  }
  const TRect inner = R.Inflated(-Margin, -Margin);
  TRect area;
  DotSpan(inner.Left, inner.Right, area.Left, area.Right);
  DotSpan(inner.Top, inner.Bottom, area.Top, area.Bottom);
  // Areas under 2 pixels would be centred past the edges.
  area = {std::max(area.Left, inner.Left), std::max(area.Top, inner.Top),
          std::min(area.Right, inner.Right), std::min(area.Bottom, inner.Bottom)};
  if (area.IsEmpty()) return;

  HDC dc = Canvas->Handle();
  if (colored) {
    vcl::UniqueBrush brush(CreatePatternBrush(DotPattern()->Handle()));
    vcl::SavedDC saved(dc);
    // The pattern starts at the area's corner, wherever the DC's origins put it.
    POINT origin{area.Left, area.Top};
    LPtoDP(dc, &origin, 1);
    SetBrushOrgEx(dc, ((origin.x % 8) + 8) % 8, ((origin.y % 8) + 8) % 8, nullptr);
    FillRect(dc, area.Win(), brush.Get());
    return;
  }
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW);
  auto dot = [&](int X, int Y, COLORREF C) {
    if (X < area.Right && Y < area.Bottom) SetPixelV(dc, X, Y, C);
  };
  for (int y = area.Top; y < area.Bottom; y += 4)
    for (int x = area.Left; x < area.Right; x += 4) {
      dot(x + 1, y + 1, light);
      dot(x + 2, y + 2, dark);
    }
}

void DrawCloseGlyph(vcl::TCanvas* Canvas, const TRect& R) {
  PaintGlyph(Canvas->Handle(), PanelCloseGlyph, (R.Left + R.Right - 6) / 2,
             (R.Top + R.Bottom - 6) / 2, COLOR_BTNTEXT);
}

}  // namespace kova::stripes
