// The Stripes theme's window frames: docked toolbars with dotted grips, panels and floating
// windows with dotted captions, and popups with a dark outline.
#include "framework/KovaUtils.h"
#include "tb/TBText.h"
#include "themes/KovaDefaultThemeInternal.h"
#include "themes/KovaStripesTheme.h"
#include "themes/KovaStripesThemeInternal.h"
#include "vcl/GdiHandles.h"
#include "vcl/Graphics.h"

namespace kova {

using namespace detail;
using namespace stripes;
using vcl::TCanvas;

namespace {

// Paints the frames of the theme's toolbars, dockable panels, popups and floating windows. The
// painters work from the outside in: rings first, then faces, with grips, captions and close
// buttons on top. Toolbars and panels share one close button painter, while floating windows draw
// their own. Panels and floating windows share the caption helpers, which measure the text first
// so that the dots leave a gap for it. The floating painter redraws just the parts named in
// RedrawPart, so its parts fill their own backgrounds.
TColor OutlineColor() { return MixColorsNearest(vcl::clBtnShadow, vcl::clBlack, 127); }

// The outline of a hot or pushed close button around its inner rectangle.
void OutlineCloseButton(TCanvas* Canvas, const TRect& Inner, bool Pushed) {
  DrawChamfer(Canvas, Inner.Inflated(1, 1), 1, 1,
              LowColorDisplay && Pushed ? vcl::clBtnShadow
                                        : MixColorsNearest(vcl::clBtnShadow, vcl::clBtnFace, 191));
}

// The close button of a toolbar's drag handle or a panel's caption bar, in its inner rectangle.
void DrawBarCloseButton(TCanvas* Canvas, const TRect& Inner, unsigned State) {
  // Pushed is tested first and so wins over hot. A button in neither state gets just its glyph, so
  // the caller must have painted the background beforehand.
  const bool pushed = State & CLOSE_PUSHED;
  if (pushed)
    DitherRect(Canvas, Inner, vcl::clBtnHighlight, PushFace());
  else if (State & CLOSE_HOT)
    DitherRect(Canvas, Inner, vcl::clBtnFace, HotFace());
  if (State & (CLOSE_PUSHED | CLOSE_HOT)) OutlineCloseButton(Canvas, Inner, pushed);
  DrawCloseGlyph(Canvas, pushed ? Inner.Offsetted(1, 1) : Inner);
}

// Dots on both sides of a face-coloured gap of Gap pixels in the middle of Bar, along its
// width (Across) or its height; nothing when the gap does not fit.
void DotsBesideText(TCanvas* Canvas, const TRect& Bar, int Gap, bool Across, int Margin) {
  const int length = Across ? Bar.Width() : Bar.Height();
  // Returning here paints nothing at all, not even the face, so the caller has to fill the bar
  // itself or check the width first.
  if (Gap > length) return;
  // For a bar from 0 to 100 and a gap of 40, start is 30: dots cover 0 to 30 and 70 to 100.
  const int start = (Across ? Bar.Left : Bar.Top) + (length - Gap) / 2;
  TRect before = Bar, text = Bar, after = Bar;
  if (Across) {
    before.Right = text.Left = start;
    text.Right = after.Left = start + Gap;
  } else {
    before.Bottom = text.Top = start;
    text.Bottom = after.Top = start + Gap;
  }
  DrawDots(Canvas, before, vcl::clBtnFace, Margin);
  DrawDots(Canvas, after, vcl::clBtnFace, Margin);
  FillRectEx(Canvas, text, vcl::clBtnFace);
}

// Width and painting of caption text in the small-caption font, which is selected only for the
// call: the canvas's own drawing in between keeps its font.
int CaptionTextWidth(HDC DC, const String& Text, UINT Format) {
  vcl::SavedDC saved(DC);
  SelectObject(DC, SmallCaptionFont()->Handle());
  return tb::PrefixTextWidth(DC, Text, Format);
}

void DrawCaptionText(HDC DC, const String& Text, const TRect& R, UINT Format, bool Rotated) {
  vcl::SavedDC saved(DC);
  SelectObject(DC, SmallCaptionFont()->Handle());
  DrawTextIn(DC, Text, R, Format, vcl::clBtnText, Rotated);
}

}  // namespace

void TKovaStripesTheme::DrawDockBackground(TCanvas*, const TRect&, const TRect&, int) {}

void TKovaStripesTheme::DrawPopupNonClient(TCanvas* Canvas, const TRect& R,
                                           const TPopupDrawInfo& Info) {
  TRect r = R;
  FrameRectEx(Canvas, r, OutlineColor(), true);
  // The order of the cases matters: a list popup is window-coloured even when flat menus are
  // active, and other toolbox popups keep their raised edge in both modes.
  if (HasViewKind(Info.ViewType, VIEW_LISTPOPUP)) {
    FillRectEx(Canvas, r, vcl::clWindow);
  } else if (FlatMenusActive && !HasViewKind(Info.ViewType, VIEW_TOOLBOXPOPUP)) {
    FillRectEx(Canvas, r, MenuFaceColor);
  } else {
    Edge(Canvas, r, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
    FillRectEx(Canvas, r, FFaceColor);
  }
}

void TKovaStripesTheme::DrawToolbarNonClient(TCanvas* Canvas, const TRect& R,
                                             const TToolbarDrawInfo& Info) {
  TRect r = R;
  if (Info.BorderStyle == 1) Edge(Canvas, r, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
  // This uses the brush the canvas arrives with, so the caller chooses the toolbar's face; the
  // grip below reads the canvas brush too.
  Canvas->FillRect(r);
  r.Inflate(-1, -1);
  if (!Info.AllowDrag) return;

  const int size = GetDragHandleSize(Info);
  const bool closeButton = Info.CloseButtonState & CLOSE_PRESENT;
  if (Info.DragHandleStyle != 1) {  // dhNone: no grip
    TRect handle = r;
    const TColor line = MixColorsNearest(vcl::clBtnShadow, vcl::clBtnFace, 96);
    if (Info.IsVertical) {
      handle.Bottom = handle.Top + size;
      // The line takes the last row but one of the handle and the dots end above it. With a handle
      // from 1 to 10, y is 8: the dots stay within rows 1 to 7 and row 9 stays plain.
      const int y = handle.Bottom - 2;
      DrawPolyline(Canvas, {{handle.Left, y}, {handle.Right, y}}, line);
      handle.Bottom = y;
      if (closeButton) handle.Right -= size - 2;
    } else {
      handle.Right = handle.Left + size;
      const int x = handle.Right - 2;
      DrawPolyline(Canvas, {{x, handle.Top}, {x, handle.Bottom}}, line);
      handle.Right = x;
      if (closeButton) handle.Top += size - 2;
    }
    vcl::TBrush* brush = Canvas->Brush();
    DrawDots(Canvas, handle.Inflated(-1, -1),
             brush->Style() == vcl::bsClear ? vcl::clNone : brush->Color(), 1);
  }

  if (!closeButton) return;
  TRect button = GetToolbarCloseButtonRect(Info);
  if (Info.IsVertical)
    button.Offset(0, -1);
  else
    button.Offset(-1, 0);
  DrawBarCloseButton(Canvas, button.Inflated(-1, -1), Info.CloseButtonState);
}

void TKovaStripesTheme::DrawPanelNonClient(TCanvas* Canvas, const TRect& R,
                                           const TPanelDrawInfo& Info) {
  const int h = GetSystemMetrics(SM_CYSMCAPTION);
  TRect r = R;
  FrameRectEx(Canvas, r, FFaceColor, true);
  TRect inner = r;
  // A vertical panel has its caption across the top; otherwise the bar runs down the left side and
  // its text is rotated.
  if (Info.ShowCaption) (Info.IsVertical ? inner.Top : inner.Left) += h;
  FrameRectEx(Canvas, inner, GetViewBackColor(Info.ViewType), false);
  if (!Info.ShowCaption) return;

  TRect bar = r;
  if (Info.IsVertical)
    bar.Bottom = bar.Top + h;
  else
    bar.Right = bar.Left + h;
  // BF_MIDDLE fills the bar, so it has a face even when DotsBesideText finds no room. BF_ADJUST
  // shrinks the bar before the button is cut out of it.
  Edge(Canvas, bar, BDR_RAISEDINNER, BF_RECT | BF_MIDDLE | BF_ADJUST);

  if (Info.CloseButtonState & CLOSE_PRESENT) {
    // With h 17 and a bar spanning 1 to 99 after its edge, the button takes 82 to 99 and the text
    // keeps 1 to 82. Trimming one pixel and then two on each side leaves 84 to 96 for the button's
    // inner rectangle.
    TRect button = bar;
    if (Info.IsVertical) {
      button.Left = button.Right - h;
      bar.Right = button.Left;
    } else {
      button.Top = button.Bottom - h;
      bar.Bottom = button.Top;
    }
    FillRectEx(Canvas, button, vcl::clBtnFace);
    if (Info.IsVertical)
      --button.Right;
    else
      --button.Bottom;
    DrawBarCloseButton(Canvas, button.Inflated(-2, -2), Info.CloseButtonState);
  }

  if (Info.IsVertical)
    bar.Inflate(-1, 0);
  else
    bar.Inflate(0, -1);
  HDC dc = Canvas->Handle();
  const UINT format = DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS | DT_HIDEPREFIX;
  DotsBesideText(Canvas, bar, CaptionTextWidth(dc, Info.CaptionText, format) + 12, Info.IsVertical,
                 1);
  DrawCaptionText(dc, Info.CaptionText, bar, format, !Info.IsVertical);
}

void TKovaStripesTheme::DrawFloatingNonClient(TCanvas* Canvas, const TRect& R,
                                              const TFloatingDrawInfo& Info) {
  const unsigned part = Info.RedrawPart;
  const TPoint border = Info.BorderSize;
  HDC dc = Canvas->Handle();

  if (part & REDRAW_BORDER) {
    TRect r = R;
    FrameRectEx(Canvas, r, OutlineColor(), true);
    Edge(Canvas, r, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
    FrameRectEx(Canvas, r, vcl::clBtnFace, true);
    FrameRectEx(Canvas, r, vcl::clBtnFace, true);
    // The client area is cut out of the clipping region, so the fill reaches just the border. The
    // saved state must end with this block: the caption lies within the excluded area and would
    // not show otherwise.
    vcl::SavedDC saved(dc);
    const TRect client = R.Inflated(-border.X, -border.Y);
    ExcludeClipRect(dc, client.Left, client.Top, client.Right, client.Bottom);
    FillRectEx(Canvas, r, GetViewBackColor(Info.ViewType));
  }
  if (!Info.ShowCaption) return;

  const int h = GetSystemMetrics(SM_CYSMCAPTION);
  // The caption is placed from the canvas origin but the border from R, so the two line up when R
  // starts at (0, 0).
  TRect caption(0, 0, Info.ClientWidth, h);
  caption.Offset(border.X, border.Y);
  const bool closeButton = Info.CloseButtonState & CLOSE_PRESENT;

  if (part & REDRAW_CAPTION) {
    DrawPolyline(Canvas, {{caption.Left, caption.Bottom - 1}, {caption.Right, caption.Bottom - 1}},
                 vcl::clBtnFace);
    DrawPolyline(Canvas,
                 {{caption.Left - 1, caption.Bottom - 2}, {caption.Right + 1, caption.Bottom - 2}},
                 FLineColor);
    TRect c = caption;
    c.Bottom -= 2;
    // The close square stays out of the caption whether or not it is redrawn now.
    if (closeButton) c.Right -= h;
    const UINT format = DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS | DT_HIDEPREFIX;
    const int gap = CaptionTextWidth(dc, Info.CaptionText, format) + 16;
    // The width is checked here because DotsBesideText would leave a caption that is too narrow
    // unpainted. An inactive window gets a plain face without dots.
    if (!Info.IsActive || gap > c.Width())
      FillRectEx(Canvas, c, vcl::clBtnFace);
    else if (Info.CaptionText.empty())
      DrawDots(Canvas, c, vcl::clBtnFace, 2);
    else
      DotsBesideText(Canvas, c, gap, true, 2);
    DrawCaptionText(dc, Info.CaptionText, {c.Left + 2, c.Top - 2, c.Right - 2, c.Bottom}, format,
                    false);
  }

  if (!closeButton || !(part & REDRAW_CLOSEBUTTON)) return;
  TRect button(caption.Right - h, caption.Top, caption.Right, caption.Bottom);
  FillRectEx(Canvas, button, vcl::clBtnFace);
  // The fill above has wiped this stretch of the caption's line, so it is drawn again; the button
  // can then be repainted without the caption.
  DrawPolyline(Canvas, {{button.Left, button.Bottom - 2}, {button.Right, button.Bottom - 2}},
               FLineColor);
  // Taking 4 off the bottom and the left keeps the button square: with h 17 it is 13 x 13, against
  // the top right corner.
  button.Bottom -= 4;
  button.Left += 4;
  const bool pushed = Info.CloseButtonState & CLOSE_PUSHED;
  if (Info.CloseButtonState & (CLOSE_PUSHED | CLOSE_HOT)) {
    DrawChamfer(Canvas, button, 1, 1, vcl::clBtnShadow);
    const TRect inner = button.Inflated(-1, -1);
    if (pushed)
      FillRectEx(Canvas, inner, vcl::clBtnHighlight);
    else
      DitherRect(Canvas, inner, vcl::clBtnFace, HotFace());
  }
  DrawCloseGlyph(Canvas, pushed ? button.Offsetted(1, 1) : button);
}

}  // namespace kova
