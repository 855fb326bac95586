// The Stripes theme's edit-like fields: chamfered frames, and drop-down and spin buttons with
// dithered faces.
#include "framework/KovaUtils.h"
#include "themes/KovaDefaultThemeInternal.h"
#include "themes/KovaStripesTheme.h"
#include "themes/KovaStripesThemeInternal.h"
#include "vcl/Graphics.h"

namespace kova {

using namespace detail;
using namespace stripes;
using vcl::TCanvas;

// Draws edit fields from the outside in: the item frame, then the text area, then the button at
// the right. DrawEditFrame runs the whole sequence and passes the item's state to DrawItemFrame
// and DrawEditButton. The button has to come last because its strip overlaps the text area. Hover
// and enabled state come from the item, while the button's face follows its own state bits.
void TKovaStripesTheme::DrawItemFrame(TCanvas* Canvas, const TRect& R, const TItemDrawInfo& P) {
  const bool hover = P.HoverKind != HOVER_NONE;
  if (!P.Enabled && P.HoverKind != HOVER_KEYBOARD) {
    TRect r = R.Inflated(-1, -1);
    FrameRectEx(Canvas, r, FLineColor, false);
    return;
  }
  // An enabled item with none of these conditions gets no outline at all.
  if (P.Pushed || P.Checked || HasOpaqueItems(P.ViewType) || hover || (P.ItemOptions & ITEM_DESIGNING))
    DrawChamfer(Canvas, R, 1, 1, FLineColor);
}

void TKovaStripesTheme::DrawEditFrame(TCanvas* Canvas, const TRect& R, const TItemDrawInfo& P,
                                      const TEditDrawInfo& EditInfo) {
  DrawItemFrame(Canvas, R, P);
  const int frame = GetIntMetric(METRIC_EDIT_FRAME);
  TRect text = R.Inflated(-frame, -frame);
  const int buttonWidth = EditInfo.RightButtonWidth;
  // The text area reaches two pixels under the button, whose left edge covers them.
  if (buttonWidth > 0) text.Right -= buttonWidth - 2;
  // A disabled field is not filled, so its background shows through.
  if (P.Enabled) {
    FrameRectEx(Canvas, text, P.HoverKind == HOVER_NONE ? FLineColor : vcl::clWindow, true);
    FillRectEx(Canvas, text, vcl::clWindow);
  }
  if (buttonWidth <= 0) return;
  // Measured from R again because the text rectangle has been narrowed. With R from 0 to 100, a
  // frame of 1 and a width of 14, the button spans 85 to 99 and the text area ends at 87.
  TRect button = R.Inflated(-frame, -frame);
  button.Left = button.Right - buttonWidth;
  DrawEditButton(Canvas, button, P, EditInfo.RightButton);
}

void TKovaStripesTheme::DrawEditButton(TCanvas* Canvas, const TRect& R, const TItemDrawInfo& P,
                                       const TEditButtonInfo& Button) {
  const bool disabled = Button.ButtonState & EBS_DISABLED;
  const bool hot = Button.ButtonState & EBS_HOT;
  const bool upPushed = Button.ButtonState & EBS_PUSHED;
  const bool downPushed = Button.ButtonState & EBS_DOWNPUSHED;

  // The face of a button or of one half of a spin button.
  auto face = [&](const TRect& r, bool pushed) {
    // Pushed is tested first, so a half that is both pushed and hot gets the pushed face.
    if (pushed) {
      DitherRect(Canvas, r, PushFace(), vcl::clBtnHighlight);
      DrawPolyline(Canvas, {{r.Left, r.Bottom - 1}, {r.Left, r.Top}, {r.Right, r.Top}},
                   MixColorsNearest(FLineColor, PushFace(), 48));
    } else if (hot) {
      DitherRect(Canvas, r, vcl::clBtnFace, HotFace());
    } else {
      // Only views with opaque items get a filled face at rest; elsewhere the background stays
      // visible inside the outline.
      if (HasOpaqueItems(P.ViewType)) FillRectEx(Canvas, r, vcl::clBtnFace);
      TRect outline = r;
      FrameRectEx(Canvas, outline, FLineColor, false);
    }
  };

  if (Button.ButtonKind == EDITBTN_DROPDOWN) {
    TRect r = R;
    // The old left column is kept for the separator line, and the face starts one pixel further
    // right.
    const int x = r.Left++;
    if (!disabled) {
      if (hot || upPushed)
        DrawPolyline(Canvas, {{x, r.Top}, {x, r.Bottom}}, FLineColor);
      else
        DrawPolyline(Canvas, {{x, r.Top + 1}, {x, r.Bottom - 1}}, vcl::clWindow);
      face(r, upPushed);
    }
    DrawDropDownArrow(Canvas, r, P);
    return;
  }
  if (Button.ButtonKind != EDITBTN_SPIN) return;

  TRect r = R;
  ++r.Left;
  if (!disabled) {
    TRect up = r, down = r;
    // An odd height makes the halves share the middle row: 0 to 21 gives an upper half ending at
    // 11 and a lower one starting at 10. A height of 20 splits cleanly at 10.
    up.Bottom = (r.Top + r.Bottom + 1) / 2;
    down.Top = (r.Top + r.Bottom) / 2;
    face(up, upPushed);
    face(down, downPushed);
    const int x = r.Left - 1;
    if (upPushed || downPushed || hot) {
      DrawPolyline(Canvas, {{x, r.Top}, {x, r.Bottom}}, FLineColor);
      // Drawn over both faces. A height of 20 gives rows 9 and 10; a height of 21 gives row 10
      // twice, so the divider is one pixel thick.
      for (int y : {(r.Top + r.Bottom - 1) / 2, (r.Top + r.Bottom) / 2})
        DrawPolyline(Canvas, {{x, y}, {r.Right, y}}, FLineColor);
    } else {
      DrawPolyline(Canvas, {{x, r.Top + 1}, {x, r.Bottom - 1}}, vcl::clWindow);
    }
  }
  const TColor color = disabled ? FLineColor : IsToolbarStyle(P) ? vcl::clBtnText : vcl::clMenuText;
  // The arrow of a pushed half moves one pixel right and down, and the other stays put.
  const int su = upPushed ? 1 : 0, sd = downPushed ? 1 : 0;
  const int xUp = (r.Left + r.Right) / 2 + su, xDown = (r.Left + r.Right) / 2 + sd;
  // The arrows sit at a quarter and three quarters of the height: 0 to 20 gives 5 and 15.
  const int m = (3 * r.Top + r.Bottom) / 4, u = (r.Top + 3 * r.Bottom) / 4;
  FillPolygon(Canvas, {{xUp - 2, m + 1 + su}, {xUp + 2, m + 1 + su}, {xUp, m - 1 + su}}, color);
  FillPolygon(Canvas, {{xDown - 2, u - 1 + sd}, {xDown + 2, u - 1 + sd}, {xDown, u + 1 + sd}},
              color);
}

}  // namespace kova
