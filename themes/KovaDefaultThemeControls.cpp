// The Default theme's controls outside toolbars: page-scroller buttons, check boxes and radio
// buttons, and the parts of a status bar.
#include <vssym32.h>

#include <algorithm>

#include "framework/KovaUtils.h"
#include "framework/KovaUxThemes.h"
#include "themes/KovaDefaultTheme.h"
#include "themes/KovaDefaultThemeInternal.h"
#include "vcl/GdiHandles.h"
#include "vcl/Graphics.h"

namespace kova {

namespace detail {

// Turns a direction, control kind or status-bar part number into paint on the caller's canvas. The
// three theme methods first drop a number outside their range, because it then indexes a table or
// picks a style part. UsesVisualStyles decides next between one StyleBackground call and classic
// painting in system colours. DrawScrollArrow adds the arrow to the styled scroll button, while
// the classic one gets its arrow from DrawFrameControl. Nothing is kept between calls.
void DrawScrollArrow(vcl::TCanvas* Canvas, const TRect& R, int Direction, TColor Color) {
  // Half the base and the full height of the triangle: a 16 by 16 button gives 8 * 3 / 4 = 6.
  const int s = std::min(R.Width() / 2, R.Height() / 2) * 3 / 4;
  const int cx = (R.Left + R.Right) / 2, cy = (R.Top + R.Bottom) / 2;
  switch (Direction) {
    case 1: {
      const int y = cy + s / 2;
      FillPolygon(Canvas, {{cx + s, y}, {cx, y - s}, {cx - s, y}}, Color);
      break;
    }
    case 2: {
      // The extra -1 makes this arrow the exact mirror of the upward one. With rows 0 to 15 and s
      // = 6 the upward arrow covers rows 5 to 11 and this one 4 to 10; direction 4 mirrors
      // direction 3 in the same way.
      const int y = (R.Top + R.Bottom - 1) / 2 - s / 2;
      FillPolygon(Canvas, {{cx + s, y}, {cx, y + s}, {cx - s, y}}, Color);
      break;
    }
    case 3: {
      const int x = cx + s / 2;
      FillPolygon(Canvas, {{x, cy + s}, {x - s, cy}, {x, cy - s}}, Color);
      break;
    }
    case 4: {
      const int x = (R.Left + R.Right - 1) / 2 - s / 2;
      FillPolygon(Canvas, {{x, cy + s}, {x + s, cy}, {x, cy - s}}, Color);
      break;
    }
  }
}

}  // namespace detail

using namespace detail;
using vcl::TCanvas;

void TKovaDefaultTheme::DrawScrollButton(TCanvas* Canvas, const TRect& R, int Direction,
                                         bool Pushed) {
  if (Direction < 1 || Direction > 4) return;
  HDC dc = Canvas->Handle();
  if (!UsesVisualStyles()) {
    static constexpr UINT kScroll[] = {DFCS_SCROLLUP, DFCS_SCROLLDOWN, DFCS_SCROLLLEFT,
                                       DFCS_SCROLLRIGHT};
    TRect r = R;
    DrawFrameControl(dc, r.Win(), DFC_SCROLL, kScroll[Direction - 1] | (Pushed ? DFCS_FLAT : 0));
    return;
  }
  StyleBackground(VsToolbar, dc, TP_BUTTON, Pushed ? TS_PRESSED : TS_HOT, R);
  // The arrow is in the button's text colour whatever pen the canvas holds.
  DrawScrollArrow(Canvas, R, Direction, vcl::clBtnText);
}

namespace {

constexpr int kCheckBox = 1, kRadioButton = 2;

// Builds the state as a group base plus an offset: 1 unchecked, 5 checked or 9 mixed, then 0
// normal, 1 hot, 2 pushed or 3 disabled. Checked wins over mixed, and a radio button ignores
// mixed. A pushed mixed check box gives 9 + 2 = 11.
int CheckStyleState(int Kind, unsigned State) {
  int base = 1;
  if (State & CHECK_CHECKED)
    base = 5;
  else if (Kind == kCheckBox && (State & CHECK_MIXED))
    base = 9;
  if (State & CHECK_DISABLED) return base + 3;
  if (State & CHECK_PUSHED) return base + 2;
  return (State & CHECK_HOT) ? base + 1 : base;
}

}  // namespace

void TKovaDefaultTheme::DrawCheckControl(TCanvas* Canvas, const TRect& R, int Kind,
                                         unsigned State) {
  if (Kind != kCheckBox && Kind != kRadioButton) return;
  const bool checked = State & CHECK_CHECKED;
  const bool mixed = State & CHECK_MIXED;
  const bool disabled = State & CHECK_DISABLED;
  const bool pushed = State & CHECK_PUSHED;
  HDC dc = Canvas->Handle();
  if (UsesVisualStyles()) {
    StyleBackground(VsButton, dc, Kind == kCheckBox ? BP_CHECKBOX : BP_RADIOBUTTON,
                    CheckStyleState(Kind, State), R);
    return;
  }
  // Enabled controls that are hot or pushed get the system's 3D control; idle and disabled ones go
  // on to the flat drawing below.
  if (!disabled && (State & (CHECK_HOT | CHECK_PUSHED))) {
    UINT flags = pushed ? DFCS_PUSHED : 0;
    if (Kind == kCheckBox)
      flags |= DFCS_BUTTONCHECK | (checked || mixed ? DFCS_CHECKED : 0) |
               (mixed ? DFCS_BUTTON3STATE : 0);
    else
      flags |= DFCS_BUTTONRADIO | (checked ? DFCS_CHECKED : 0);
    TRect r = R;
    DrawFrameControl(dc, r.Win(), DFC_BUTTON, flags);
    return;
  }

  TRect r = R.Inflated(-1, -1);
  if (Kind == kCheckBox) {
    FrameRectEx(Canvas, r, vcl::clBtnShadow, true);
    if (disabled || pushed)
      FillRectEx(Canvas, r, vcl::clBtnFace);
    else if (mixed)
      DitherRect(Canvas, r, vcl::clWindow, vcl::clBtnFace);
    else
      FillRectEx(Canvas, r, vcl::clWindow);
    if (!checked && !mixed) return;
    // The mark has a fixed size and is only centred in R. For a 13 by 13 box at the origin x = 5
    // and y = 6, so it covers columns and rows 3 to 9.
    const int x = (R.Left + R.Right) / 2 - 1, y = (R.Top + R.Bottom) / 2;
    const TColor mark = disabled ? vcl::clGrayText : mixed ? vcl::clBtnShadow : vcl::clBtnText;
    FillPolygon(Canvas,
                {{x - 2, y + 1},
                 {x, y + 3},
                 {x + 4, y - 1},
                 {x + 4, y - 3},
                 {x, y + 1},
                 {x - 2, y - 1},
                 {x - 2, y + 1}},
                mark);
    return;
  }

  // A 13 by 13 R at the origin leaves a 10 by 10 circle from (2, 1) to (12, 11); the dot, three
  // pixels further in, is then 4 by 4.
  ++r.Left;
  --r.Bottom;
  {
    vcl::SavedDC saved(dc);
    SelectObject(dc, GetStockObject(DC_PEN));
    SelectObject(dc, GetStockObject(DC_BRUSH));
    SetDCPenColor(dc, GetSysColor(COLOR_BTNSHADOW));
    SetDCBrushColor(dc, GetSysColor(disabled || pushed ? COLOR_BTNFACE : COLOR_WINDOW));
    RoundRect(dc, r.Left, r.Top, r.Right, r.Bottom, r.Width() - 2, r.Height() - 2);
    if (!checked) return;
    r.Inflate(-3, -3);
    SetDCPenColor(dc, GetSysColor(COLOR_BTNTEXT));
    SetDCBrushColor(dc, GetSysColor(COLOR_BTNTEXT));
    Ellipse(dc, r.Left, r.Top, r.Right, r.Bottom);
  }
}

namespace {

// The classic size grip: from the lower-right corner outwards three ridges of two shadow lines
// and one highlight line, a face line between ridges where there is room, and a face line along
// the right and bottom edges.
void DrawClassicGrip(TCanvas* Canvas, const TRect& R) {
  const int size = std::min(R.Width(), R.Height());
  HDC dc = Canvas->Handle();
  vcl::SavedDC saved(dc);
  IntersectClipRect(dc, R.Left, R.Top, R.Right, R.Bottom);
  SelectObject(dc, GetStockObject(DC_PEN));
  // Diagonal i joins (right - i, bottom) and (right, bottom - i) of the area inside the edges.
  const int right = R.Right - 2, bottom = R.Bottom - 2;
  // LineTo leaves out its end point, so the target lies one step past (right, bottom - i).
  auto diagonal = [&](int i, int sysColor) {
    SetDCPenColor(dc, GetSysColor(sysColor));
    MoveToEx(dc, right - i, bottom, nullptr);
    LineTo(dc, right + 1, bottom - i - 1);
  };
  int i = 0;
  for (int ridge = 0; ridge < 3; ++ridge) {
    diagonal(i++, COLOR_BTNSHADOW);
    diagonal(i++, COLOR_BTNSHADOW);
    diagonal(i++, COLOR_BTNHIGHLIGHT);
    // The face lines need room beside the nine ridge lines. At size 12 the ridges start at
    // diagonals 0, 4 and 8, at size 9 at 0, 4 and 7, and at size 8 at 0, 3 and 6.
    if ((ridge == 0 && size > 8) || (ridge == 1 && size > 11)) diagonal(i++, COLOR_BTNFACE);
  }
  SetDCPenColor(dc, GetSysColor(COLOR_BTNFACE));
  MoveToEx(dc, R.Right - 1, R.Top, nullptr);
  LineTo(dc, R.Right - 1, R.Bottom - 1);
  LineTo(dc, R.Left - 1, R.Bottom - 1);
}

}  // namespace

void TKovaDefaultTheme::DrawStatusBarPart(TCanvas* Canvas, const TRect& R, int Part) {
  if (Part < 0 || Part > 3) return;
  if (UsesVisualStyles()) {
    // Background 0, pane 1, gripper pane 2 and gripper 3 are the style's part numbers too.
    StyleBackground(VsStatus, Canvas->Handle(), Part, 0, R);
    return;
  }
  TRect r = R;
  switch (Part) {
    case 0:
      FillRectEx(Canvas, r, vcl::clBtnFace);
      break;
    case 1:
    case 2:
      // A plain pane stops two pixels short of its right edge, which leaves a gap there; the
      // gripper pane keeps the full width.
      if (Part == 1) r.Right -= 2;
      DrawFrame3D(Canvas, r, vcl::clBtnShadow, vcl::clBtnHighlight);
      break;
    case 3:
      DrawClassicGrip(Canvas, r);
      break;
  }
}

}  // namespace kova
