// The OfficeXP theme's edit-like fields: the frame and text area of edit, drop-down, combo box
// and spin items, and their drop-down and spin buttons.
#include "framework/KovaUtils.h"
#include "themes/KovaOfficeXPTheme.h"
#include "themes/KovaOfficeXPThemeInternal.h"
#include "vcl/Graphics.h"

namespace kova {

using namespace oxp;
using vcl::clWindow;
using vcl::TCanvas;

// The first call shrinks r to the inside of the frame, so the fill does not cover the frame just
// drawn.
void TKovaOfficeXPTheme::DrawItemFrame(TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info) {
  TRect r = R;
  FrameRectEx(Canvas, r, ItemStateColor(Info, crFrame), true);
  FillRectEx(Canvas, r, ItemStateColor(Info, crFill));
}

// Paints from back to front: the item frame, the field over it, and the button last, as it
// overlaps the field's right edge.
void TKovaOfficeXPTheme::DrawEditFrame(TCanvas* Canvas, const TRect& A, const TItemDrawInfo& Info,
                                       const TEditDrawInfo& EditInfo) {
  DrawItemFrame(Canvas, A, Info);
  const int w = GetIntMetric(METRIC_EDIT_FRAME);
  const bool toolbar = Info.ViewType & VIEW_TOOLBAR;
  // At rest outside toolbars the field shows a toolbar-coloured frame instead of a state frame.
  const bool restingOutsideToolbar = !toolbar && ItemStateColor(Info, crFrame) == vcl::clNone;
  TRect r = A.Inflated(-w, -w);
  if (!HasOpaqueItems(Info.ViewType) && !Info.Enabled)
    FrameRectEx(Canvas, r, FColors.ButtonColors[bcsDisabled].TextColor, false);
  // Two pixels less than the button width, so field and button overlap. With A from 0 to 100 and a
  // 14 pixel button, the field ends at 99 - 12 = 87 while the button starts at 85.
  if (EditInfo.RightButtonWidth > 0) r.Right -= EditInfo.RightButtonWidth - 2;
  if (Info.Enabled)
    FrameRectEx(Canvas, r, restingOutsideToolbar ? FColors.ToolbarColor : clWindow, false);
  r.Inflate(-1, -1);
  if (Info.Enabled) {
    FillRectEx(Canvas, r, clWindow);
    if (restingOutsideToolbar) {
      // Runs round the whole field including the button area, so it has to be drawn before the
      // button.
      TRect field = A.Inflated(-1, -1);
      FrameRectEx(Canvas, field, FColors.ToolbarColor, false);
    }
  }
  if (EditInfo.RightButtonWidth > 0) {
    TRect button = A.Inflated(-w, -w);
    button.Left = button.Right - EditInfo.RightButtonWidth;
    DrawEditButton(Canvas, button, Info, EditInfo.RightButton);
  }
}

namespace {
// The extra line lies one pixel left of R, outside the frame.
void FrameWithLeftLine(TCanvas* Canvas, TRect R) {
  const int left = R.Left - 1, top = R.Top, bottom = R.Bottom;
  FrameRectEx(Canvas, R, clWindow, false);
  DrawLineEx(Canvas, left, top, left, bottom, clWindow);
}
}  // namespace

// The button state bits decide what is painted, while the colours come from Info. A disabled
// button gets only its arrows.
void TKovaOfficeXPTheme::DrawEditButton(TCanvas* Canvas, const TRect& A, const TItemDrawInfo& Info,
                                        const TEditButtonInfo& Button) {
  const unsigned state = Button.ButtonState;
  const bool disabled = state & EBS_DISABLED, hot = state & EBS_HOT, pushed = state & EBS_PUSHED,
             downPushed = state & EBS_DOWNPUSHED;
  const bool opaque = HasOpaqueItems(Info.ViewType);
  const bool toolbar = Info.ViewType & VIEW_TOOLBAR;
  // Grows the button over the field's outer frame at the top, right and bottom, but not on the
  // left: {85, 1, 99, 19} becomes {85, 0, 100, 20}.
  TRect r = A.Inflated(1, 1);
  ++r.Left;

  if (Button.ButtonKind == EDITBTN_DROPDOWN) {
    if (!disabled) {
      if (pushed || hot || opaque) {
        DrawItemButton(Canvas, r, Info);
      } else if (toolbar) {
        // White space, parted from the text by a white line.
        r = A;
        FrameWithLeftLine(Canvas, r);
      }
    }
    DrawDropDownArrow(Canvas, r, Info);
    return;
  }
  if (Button.ButtonKind != EDITBTN_SPIN) return;

  // Each half is painted as a button pushed by its own bit.
  TItemDrawInfo half = Info;
  TRect up = r;
  // Rounds up while the lower half's top rounds down, so an odd height shares a row. From 0 to 21
  // the halves are 0 to 11 and 10 to 21; from 0 to 20 they meet at 10.
  up.Bottom = (r.Top + r.Bottom + 1) / 2;
  half.Pushed = pushed;
  if (!disabled) {
    if (pushed || hot || opaque) {
      DrawItemButton(Canvas, up, half);
    } else if (toolbar) {
      up = {A.Left, A.Top, A.Right, up.Bottom};
      FrameWithLeftLine(Canvas, up);
    }
  }
  int x = (up.Left + up.Right) / 2, y = (up.Top + up.Bottom - 1) / 2;
  // The colour comes from half, so a pushed half changes its arrow without affecting the other.
  FillPolygon(Canvas, {{x - 2, y + 1}, {x + 2, y + 1}, {x, y - 1}}, ItemStateColor(half, crText));

  TRect down = r;
  down.Top = (r.Top + r.Bottom) / 2;
  // The record is reused, so the upper half's bit must be replaced before anything of the lower
  // half is painted.
  half.Pushed = downPushed;
  if (!disabled) {
    if (downPushed || hot || opaque) {
      DrawItemButton(Canvas, down, half);
    } else if (toolbar) {
      down = {A.Left, down.Top, A.Right, A.Bottom};
      FrameWithLeftLine(Canvas, down);
    }
  }
  x = (down.Left + down.Right) / 2;
  y = (down.Top + down.Bottom) / 2;
  FillPolygon(Canvas, {{x - 2, y - 1}, {x + 2, y - 1}, {x, y + 1}}, ItemStateColor(half, crText));
}

}  // namespace kova
