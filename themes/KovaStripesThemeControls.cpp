// The Stripes theme's controls outside toolbars: page-scroller buttons, check boxes and radio
// buttons, and the parts of a status bar.
#include <algorithm>
#include <utility>

#include "framework/KovaUtils.h"
#include "themes/KovaDefaultThemeInternal.h"
#include "themes/KovaStripesTheme.h"
#include "themes/KovaStripesThemeInternal.h"
#include "vcl/GdiHandles.h"
#include "vcl/Graphics.h"

namespace kova {

using namespace detail;
using namespace stripes;
using vcl::TCanvas;

// Paints scroll buttons, check marks and status bar parts straight onto the caller's canvas,
// keeping no state between calls. An integer picks the shape in each method: an unknown direction
// or status part draws nothing, while an unknown check kind goes to the Default theme. Faces are
// laid down before outlines and marks, because later steps paint over earlier ones.
void TKovaStripesTheme::DrawScrollButton(TCanvas* Canvas, const TRect& R, int Direction,
                                         bool Pushed) {
  if (Direction < 1 || Direction > 4) return;
  // Leaves a one-pixel rim for the chamfered outline.
  const TRect inner = R.Inflated(-1, -1);
  if (Pushed)
    DitherRect(Canvas, inner, vcl::clBtnFace, vcl::clBtnHighlight);
  else
    FillRectEx(Canvas, inner, vcl::clBtnFace);
  DrawChamfer(Canvas, R, 1, 1, MixColorsNearest(vcl::clWindow, vcl::clBtnShadow, 64));
  HDC dc = Canvas->Handle();
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // The chamfer cuts one pixel off each corner, so these four pixels belong to neither the face
  // nor the outline and would show what was there before.
  for (auto [x, y] : {std::pair{R.Left, R.Top},
                      {R.Right - 1, R.Top},
                      {R.Right - 1, R.Bottom - 1},
                      {R.Left, R.Bottom - 1}})
    SetPixelV(dc, x, y, face);
  DrawScrollArrow(Canvas, R, Direction, vcl::clBtnText);
}

namespace {

constexpr int kCheckBox = 1, kRadioButton = 2;

}  // namespace

void TKovaStripesTheme::DrawCheckControl(TCanvas* Canvas, const TRect& R, int Kind,
                                         unsigned State) {
  if (Kind != kCheckBox && Kind != kRadioButton)
    return TKovaDefaultTheme::DrawCheckControl(Canvas, R, Kind, State);
  const bool checked = State & CHECK_CHECKED;
  const bool mixed = State & CHECK_MIXED;
  const bool disabled = State & CHECK_DISABLED;
  const bool hot = State & CHECK_HOT;
  const bool pushed = State & CHECK_PUSHED;

  // A checkerboard brush, or none: the box shows what is behind it.
  vcl::UniqueBrush pattern;
  auto checkerboard = [&](TColor Color1, TColor Color2) {
    pattern =
        vcl::UniqueBrush(CreatePatternBrush(vcl::AllocPatternBitmap(Color1, Color2)->Handle()));
  };
  // Pushed wins over hot, and hot over mixed. A disabled box, or an enabled one with none of these
  // states, leaves the brush empty and is drawn hollow.
  if (!disabled) {
    if (pushed)
      checkerboard(PushFace(), vcl::clBtnHighlight);
    else if (hot)
      checkerboard(vcl::clBtnFace, HotFace());
    else if (mixed)
      checkerboard(vcl::clWindow, vcl::clBtnFace);
  }
  // The outline is dark only for an enabled box that is hot or pushed; a disabled one stays dim
  // whatever its other bits.
  const bool dim = disabled || !(hot || pushed);
  const TRect r = R.Inflated(-1, -1);
  HDC dc = Canvas->Handle();
  {
    // This scope ends before the pattern brush is destroyed, since GDI should not delete a brush
    // that is still selected into a DC.
    vcl::SavedDC saved(dc);
    SelectObject(dc, GetStockObject(DC_PEN));
    SetDCPenColor(dc, GetSysColor(dim ? COLOR_BTNSHADOW : COLOR_BTNTEXT));
    SelectObject(dc, pattern ? HGDIOBJ(pattern.Get()) : GetStockObject(NULL_BRUSH));
    if (Kind == kCheckBox)
      Rectangle(dc, r.Left, r.Top, r.Right, r.Bottom);
    else
      Ellipse(dc, r.Left, r.Top, r.Right, r.Bottom);
  }

  // A disabled mark stays visible: grey text, not the face colour that would read as unchecked.
  const TColor mark = disabled ? vcl::clGrayText : mixed ? vcl::clBtnShadow : vcl::clBtnText;
  if (Kind == kCheckBox) {
    if (!checked && !mixed) return;
    // The tick has a fixed size around the centre. For R = {0, 0, 13, 13}, r is {1, 1, 12, 12},
    // the centre is (6, 6) and the points run from 3 to 9 both ways.
    const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
    FillPolygon(Canvas,
                {{x - 3, y + 1},
                 {x - 1, y + 3},
                 {x + 3, y - 1},
                 {x + 3, y - 3},
                 {x - 1, y + 1},
                 {x - 3, y - 1},
                 {x - 3, y + 1}},
                mark);
    return;
  }
  // Unlike the check box, a radio button with only the mixed bit gets no mark.
  if (!checked) return;
  // The same 13-pixel R gives a dot rectangle of {4, 4, 9, 9}.
  const TRect dot = r.Inflated(-3, -3);
  vcl::SavedDC saved(dc);
  SelectObject(dc, GetStockObject(DC_PEN));
  SelectObject(dc, GetStockObject(DC_BRUSH));
  SetDCPenColor(dc, COLORREF(vcl::ColorToRGB(mark)));
  SetDCBrushColor(dc, COLORREF(vcl::ColorToRGB(mark)));
  Ellipse(dc, dot.Left, dot.Top, dot.Right, dot.Bottom);
}

namespace {

// Three ridges of a dark and a light diagonal from the lower-right corner outwards, with a gap
// after the first and the second where the grip is large enough.
void DrawGrip(TCanvas* Canvas, const TRect& R) {
  const int size = std::min(R.Width(), R.Height());
  const TColor light = MixColorsNearest(vcl::clBtnFace, vcl::clBtnHighlight, 64);
  const TColor dark = MixColorsNearest(vcl::clBtnFace, vcl::clBtnShadow, 64);
  HDC dc = Canvas->Handle();
  vcl::SavedDC saved(dc);
  // The outer diagonals can start beyond a small grip: at width 8 the last has k = 7 and starts at
  // R.Right - 9, one pixel left of R.
  IntersectClipRect(dc, R.Left, R.Top, R.Right, R.Bottom);
  int k = 2;
  // Both ends move by one as k grows, which keeps the line at 45 degrees and shifts it one pixel
  // outwards.
  auto diagonal = [&](TColor Color) {
    DrawPolyline(Canvas, {{R.Right - k - 2, R.Bottom - 2}, {R.Right - 1, R.Bottom - k - 3}}, Color);
    ++k;
  };
  for (int ridge = 0; ridge < 3; ++ridge) {
    diagonal(dark);
    diagonal(light);
    // At size 16 the dark lines fall at k = 2, 5 and 8; at size 8 there are no gaps and they fall
    // at 2, 4 and 6.
    if ((ridge == 0 && size > 8) || (ridge == 1 && size > 12)) ++k;
  }
}

}  // namespace

void TKovaStripesTheme::DrawStatusBarPart(TCanvas* Canvas, const TRect& R, int Part) {
  switch (Part) {
    case 0:
      FillRectEx(Canvas, R, vcl::clBtnFace);
      DrawPolyline(Canvas, {{R.Left, R.Top + 2}, {R.Right, R.Top + 2}},
                   MixColorsNearest(vcl::clBtnShadow, vcl::clBtnFace, 96));
      break;
    case 1:
    case 2: {
      // With R.Right = 100 the line stands at 96 for part 1 and at 99 for part 2.
      const int x = R.Right - (Part == 1 ? 3 : 0) - 1;
      DrawPolyline(Canvas, {{x, R.Top + 4}, {x, R.Bottom - 3}}, FLineColor);
      break;
    }
    case 3:
      DrawGrip(Canvas, R);
      break;
  }
}

}  // namespace kova
