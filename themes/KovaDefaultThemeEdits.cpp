// The Default theme's edit-like fields: their frames, drop-down buttons and spin buttons.
#include <vssym32.h>

#include "framework/KovaUtils.h"
#include "framework/KovaUxThemes.h"
#include "themes/KovaDefaultTheme.h"
#include "themes/KovaDefaultThemeInternal.h"
#include "vcl/Graphics.h"

namespace kova {

using namespace detail;
using vcl::TCanvas;

// Paints an edit field in layers: DrawEditFrame draws the item frame, then the text area, then the
// button, in that order because the button covers the end of the text area. DrawItemFrame and
// DrawEditButton each choose between visual styles and classic edges through UsesVisualStyles. The
// frame width comes from GetIntMetric, and the face colour is the one RefreshColors last stored.
void TKovaDefaultTheme::DrawItemFrame(TCanvas* Canvas, const TRect& R, const TItemDrawInfo& P) {
  const bool opaque = HasOpaqueItems(P.ViewType);
  const bool active = P.Pushed || P.Checked || IsHot(P);
  const bool designing = P.ItemOptions & ITEM_DESIGNING;
  if (UsesVisualStyles()) {
    TRect r = R.Inflated(-1, -1);
    FrameRectEx(Canvas, r, opaque ? vcl::clBtnShadow : FFaceColor, true);
    if (active || designing) StyleBackground(VsComboBox, Canvas->Handle(), 0, 0, R);
    FrameRectEx(Canvas, r, vcl::clWindow, false);
    return;
  }
  if (opaque) {
    TRect r = active ? R : R.Inflated(-1, -1);
    // An idle field gets one flat line a pixel inside R, an active one the two-pixel sunken edge
    // at R itself; the inside is the same size in both cases.
    Edge(Canvas, r, active ? EDGE_SUNKEN : BDR_SUNKENOUTER, BF_RECT | (active ? 0 : BF_MONO));
    return;
  }
  if (active || designing) {
    TRect r = R;
    Edge(Canvas, r, BDR_SUNKENOUTER, BF_RECT);
  }
  TRect r = R.Inflated(-1, -1);
  FrameRectEx(Canvas, r, FFaceColor, true);
  FrameRectEx(Canvas, r, vcl::clWindow, false);
}

void TKovaDefaultTheme::DrawEditFrame(TCanvas* Canvas, const TRect& R, const TItemDrawInfo& P,
                                      const TEditDrawInfo& EditInfo) {
  DrawItemFrame(Canvas, R, P);
  const int frame = GetIntMetric(METRIC_EDIT_FRAME);
  TRect text = R.Inflated(-frame, -frame);
  const int buttonWidth = EditInfo.RightButtonWidth;
  // The text area reaches two pixels under the button, whose left edge covers them.
  if (buttonWidth > 0) text.Right -= buttonWidth - 2;
  // A disabled field's text area isn't filled here and keeps what is already on the canvas.
  if (P.Enabled) FillRectEx(Canvas, text, vcl::clWindow);
  if (buttonWidth <= 0) return;
  TRect button = R.Inflated(-frame, -frame);
  // With R 100 wide, a frame of 3 and a button of 13, the button spans 84 to 97 and the text area
  // ends at 86.
  button.Left = button.Right - buttonWidth;
  DrawEditButton(Canvas, button, P, EditInfo.RightButton);
}

namespace {

// Disabled wins over pushed, and pushed over hot. The same four numbers serve the drop-down button
// and both spin parts.
int EditButtonStyleState(bool Disabled, bool Pushed, bool Hot) {
  if (Disabled) return 4;
  if (Pushed) return 3;
  return Hot ? 2 : 1;
}

}  // namespace

void TKovaDefaultTheme::DrawEditButton(TCanvas* Canvas, const TRect& R, const TItemDrawInfo& P,
                                       const TEditButtonInfo& Button) {
  const bool disabled = Button.ButtonState & EBS_DISABLED;
  const bool hot = Button.ButtonState & EBS_HOT;
  const bool upPushed = Button.ButtonState & EBS_PUSHED;
  const bool downPushed = Button.ButtonState & EBS_DOWNPUSHED;
  const TColor line = HasOpaqueItems(P.ViewType) ? vcl::clBtnShadow : vcl::clWindow;
  HDC dc = Canvas->Handle();

  // The classic button face: a sunken, raised or plain frame inside which the glyph goes.
  auto face = [&](TRect& r, bool pushed) {
    if (pushed)
      Edge(Canvas, r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    else if (hot)
      Edge(Canvas, r, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
    else
      FrameRectEx(Canvas, r, vcl::clWindow, true);
  };
  // The classic line between text and button.
  auto separator = [&](const TRect& r, bool active) {
    // Callers move r two pixels in first, so the line falls on the second pixel column of R.
    const int x = r.Left - 1;
    if (active)
      DrawLineEx(Canvas, x, r.Top - 1, x, r.Bottom + 1, FFaceColor);
    else
      DrawLineEx(Canvas, x, r.Top, x, r.Bottom, line);
  };

  if (Button.ButtonKind == EDITBTN_DROPDOWN) {
    TRect r = R;
    if (UsesVisualStyles()) {
      // The style's button carries its own arrow.
      if (hot) r.Inflate(1, 1);
      StyleBackground(VsComboBox, dc, CP_DROPDOWNBUTTON,
                      EditButtonStyleState(disabled, upPushed, hot), r);
      return;
    }
    r.Left += 2;
    // A disabled button has neither line nor face, only its arrow.
    if (!disabled) {
      separator(r, hot || upPushed);
      face(r, upPushed);
    }
    DrawDropDownArrow(Canvas, r, P);
    return;
  }
  if (Button.ButtonKind != EDITBTN_SPIN) return;

  if (UsesVisualStyles()) {
    TRect r = R;
    if (hot) r.Inflate(1, 1);
    TRect up = r, down = r;
    // For 16 rows from 0 the upper half ends at 7 and the lower starts at 8, which leaves one row
    // between them; for 17 rows both values are 8 and the halves meet.
    up.Bottom = (r.Top + r.Bottom - 1) / 2;
    down.Top = (r.Top + r.Bottom) / 2;
    StyleBackground(VsSpin, dc, SPNP_UP, EditButtonStyleState(disabled, upPushed, hot), up);
    StyleBackground(VsSpin, dc, SPNP_DOWN, EditButtonStyleState(disabled, downPushed, hot), down);
    return;
  }

  TRect r = R;
  r.Left += 2;
  TRect up = r, down = r;
  // For 16 rows both values are 8; for 17 they are 9 and 8, so the idle frames share row 8. A half
  // that is pushed or hot draws back by one row.
  up.Bottom = (r.Top + r.Bottom + 1) / 2 - ((upPushed || hot) ? 1 : 0);
  down.Top = (r.Top + r.Bottom) / 2 + ((downPushed || hot) ? 1 : 0);
  if (!disabled) {
    separator(r, hot || upPushed || downPushed);
    face(up, upPushed);
    face(down, downPushed);
  }
  const TColor color = IsToolbarStyle(P) ? MenuTextColor : vcl::clBtnText;
  const int x = (r.Left + r.Right) / 2;
  const int su = upPushed ? 1 : 0, sd = downPushed ? 1 : 0;
  // For 16 rows from 0 the arrow bases lie at 4 and 11 with tips at 2 and 13, mirror images of
  // each other. Both are measured from r, which the face steps leave alone because they work on up
  // and down; a pushed half moves its arrow one pixel right and down.
  const int yUp = su + (3 * r.Top + r.Bottom + 3) / 4;
  const int yDown = sd + (r.Top + 3 * r.Bottom - 4) / 4;
  FillArrow(Canvas, {{x + su - 2, yUp}, {x + su + 2, yUp}, {x + su, yUp - 2}}, !disabled, color);
  FillArrow(Canvas, {{x + sd - 2, yDown}, {x + sd + 2, yDown}, {x + sd, yDown + 2}}, !disabled,
            color);
}

}  // namespace kova
