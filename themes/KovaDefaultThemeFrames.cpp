// The Default theme's window frames: docks, docked toolbars and panels, floating windows and
// popups.
#include <vssym32.h>

#include "framework/KovaUtils.h"
#include "framework/KovaUxThemes.h"
#include "themes/KovaDefaultTheme.h"
#include "themes/KovaDefaultThemeInternal.h"
#include "vcl/GdiHandles.h"
#include "vcl/Graphics.h"

namespace kova {

using namespace detail;
using vcl::TCanvas;

namespace {

// Floating and panel captions: the accelerator marks of a caption are hidden.
constexpr UINT kCaptionFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_HIDEPREFIX;

// Where the system's small caption starts its text.
constexpr int kSystemCaptionIndent = 2;

// Serves toolbar buttons and also the close button of a styled floating window, whose normal, hot
// and pushed states have the same numbers 1, 2 and 3. Pushed wins over hot.
int CloseButtonStyleState(unsigned State) {
  if (State & CLOSE_PUSHED) return TS_PRESSED;
  return (State & CLOSE_HOT) ? TS_HOT : TS_NORMAL;
}

// A close button in a toolbar's drag handle or a panel's caption bar, its glyph centred; pushed
// buttons move the glyph by one pixel.
void DrawBarCloseButton(TCanvas* Canvas, TRect R, unsigned State, const TGlyph& Glyph,
                        bool Styled) {
  const bool pushed = State & CLOSE_PUSHED;
  if (Styled) {
    StyleBackground(VsToolbar, Canvas->Handle(), TP_BUTTON, CloseButtonStyleState(State), R);
  } else if (pushed) {
    Edge(Canvas, R, BDR_SUNKENOUTER, BF_RECT);
  } else if (State & CLOSE_HOT) {
    Edge(Canvas, R, BDR_RAISEDINNER, BF_RECT);
  }
  R.Inflate(-2, -2);
  const int shift = pushed ? 1 : 0;
  PaintGlyph(Canvas->Handle(), Glyph, (R.Left + R.Right - Glyph.Width) / 2 + shift,
             (R.Top + R.Bottom - Glyph.Height) / 2 + shift, COLOR_BTNTEXT);
}

}  // namespace

void TKovaDefaultTheme::DrawDockBackground(TCanvas* Canvas, const TRect&, const TRect& PaintRect,
                                           int) {
  if (UsesVisualStyles()) StyleBackground(VsRebar, Canvas->Handle(), 0, 0, PaintRect);
}

void TKovaDefaultTheme::DrawPopupNonClient(TCanvas* Canvas, const TRect& R,
                                           const TPopupDrawInfo& Info) {
  TRect r = R;
  TColor fill;
  const bool toolBox = HasViewKind(Info.ViewType, VIEW_TOOLBOXPOPUP);
  // The list popup is tested first, so it keeps its flat frame whatever the menu setting says.
  if (HasViewKind(Info.ViewType, VIEW_LISTPOPUP)) {
    FrameRectEx(Canvas, r, vcl::clWindowFrame, true);
    FrameRectEx(Canvas, r, vcl::clWindow, true);
    fill = vcl::clWindow;
  } else if (toolBox || !FlatMenusActive) {
    // A tool box popup keeps the raised edge even while flat menus are active. BF_ADJUST moves r
    // inside the edge, so the last frame line lands next to it instead of on it.
    Edge(Canvas, r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    fill = toolBox ? FFaceColor : MenuFaceColor;
  } else {
    FrameRectEx(Canvas, r, vcl::clBtnShadow, true);
    FrameRectEx(Canvas, r, MenuFaceColor, true);
    fill = MenuFaceColor;
  }
  FrameRectEx(Canvas, r, fill, false);
}

void TKovaDefaultTheme::DrawToolbarNonClient(TCanvas* Canvas, const TRect& R,
                                             const TToolbarDrawInfo& Info) {
  // Fills with the brush the canvas already holds, so the caller sets it beforehand. Border,
  // handle and close button are then laid over this fill.
  Canvas->FillRect(R);
  TRect r = R;
  HDC dc = Canvas->Handle();
  if (Info.BorderStyle == 1) {
    // StyleEdge leaves r as it was when it fails, so the classic edge starts from the same
    // rectangle; either way r ends up inside the border.
    if (!UsesVisualStyles() ||
        !StyleEdge(VsToolbar, dc, TP_SPLITBUTTON, 0, r, BDR_RAISEDINNER, BF_RECT | BF_ADJUST))
      Edge(Canvas, r, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
  }
  if (!Info.AllowDrag) return;

  const int size = GetDragHandleSize(Info);
  const bool closeButton = Info.CloseButtonState & CLOSE_PRESENT;
  TRect handle = r;
  // A vertical toolbar carries the handle across its top, a horizontal one down its left side.
  if (Info.IsVertical)
    handle.Bottom = handle.Top + size;
  else
    handle.Right = handle.Left + size;

  if (Info.DragHandleStyle != 1) {  // dhNone draws no bars
    if (UsesVisualStyles()) {
      TRect band = handle;
      if (Info.IsVertical) {
        // The close button takes the right end of a vertical toolbar's handle and the top of a
        // horizontal one's, so the band gives way there.
        if (closeButton) band.Right -= size - 1;
        // Six pixels thick and centred: a handle from 0 to 14 gives a band from 4 to 10.
        band.Top = (handle.Top + handle.Bottom - 6) / 2;
        band.Bottom = band.Top + 6;
        --band.Right;
      } else {
        if (closeButton) band.Top += size - 1;
        band.Left = (handle.Left + handle.Right - 6) / 2;
        band.Right = band.Left + 6;
        --band.Bottom;
      }
      StyleBackground(VsRebar, dc, Info.IsVertical ? RP_GRIPPERVERT : RP_GRIPPER, 0, band);
    } else {
      // Style 0 draws two bars, the remaining styles one. Bars are three pixels thick and follow
      // each other without a gap: beside a close button two bars start at 3 and 6, a single one at
      // 5.
      const bool doubleBar = Info.DragHandleStyle == 0;
      const int offset = doubleBar ? (closeButton ? 3 : 2) : (closeButton ? 5 : 2);
      const int shortened = closeButton ? size - 2 : 0;
      for (int bar = 0; bar < (doubleBar ? 2 : 1); ++bar) {
        const int across = offset + bar * 3;
        TRect b = Info.IsVertical ? TRect(handle.Left + 1, handle.Top + across,
                                          handle.Right - 1 - shortened, handle.Top + across + 3)
                                  : TRect(handle.Left + across, handle.Top + 1 + shortened,
                                          handle.Left + across + 3, handle.Bottom - 1);
        Edge(Canvas, b, BDR_RAISEDINNER, BF_RECT);
        SetPixelV(dc, b.Left, b.Bottom - 1, GetSysColor(COLOR_BTNHIGHLIGHT));
      }
    }
  }

  if (!closeButton) return;
  TRect button = GetToolbarCloseButtonRect(Info);
  const int cut = UsesVisualStyles() ? 1 : 2;
  button.Bottom -= cut;
  if (Info.IsVertical)
    button.Left += cut;
  else
    button.Right -= cut;
  DrawBarCloseButton(Canvas, button, Info.CloseButtonState, ToolbarCloseGlyph, UsesVisualStyles());
}

// Works from the frame inwards: outer frame, inner frame, caption edge, close button, then the
// text in what is left of the bar. A vertical panel has its caption on top; otherwise the caption
// runs down the left side with rotated text.
void TKovaDefaultTheme::DrawPanelNonClient(TCanvas* Canvas, const TRect& R,
                                           const TPanelDrawInfo& Info) {
  const int h = GetSystemMetrics(SM_CYSMCAPTION);
  TRect r = R;
  FrameRectEx(Canvas, r, FFaceColor, true);
  TRect inner = r;
  if (Info.ShowCaption) (Info.IsVertical ? inner.Top : inner.Left) += h;
  FrameRectEx(Canvas, inner, vcl::clWindow, false);
  if (!Info.ShowCaption) return;

  TRect bar = r;
  if (Info.IsVertical)
    bar.Bottom = bar.Top + h;
  else
    bar.Right = bar.Left + h;
  Edge(Canvas, bar, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);

  if (Info.CloseButtonState & CLOSE_PRESENT) {
    TRect button = bar;
    if (Info.IsVertical) {
      button.Left = button.Right - h;
      bar.Right = button.Left;
    } else {
      button.Top = button.Bottom - h;
      bar.Bottom = button.Top;
    }
    FillRectEx(Canvas, button, FFaceColor);
    button.Inflate(-1, -1);
    // With h = 17 the button starts 17 long and 15 thick, since the edge took a pixel on both
    // sides; after the inset and this trim it is 14 by 13.
    if (Info.IsVertical)
      ++button.Left;
    else
      --button.Bottom;
    DrawBarCloseButton(Canvas, button, Info.CloseButtonState, PanelCloseGlyph, UsesVisualStyles());
  }

  FillRectEx(Canvas, bar, FFaceColor);
  if (Info.IsVertical)
    bar.Inflate(-2, 0);
  else
    bar.Inflate(0, -2);
  HDC dc = Canvas->Handle();
  // DrawTextIn takes its font from the device context, so the caption font is selected under a
  // guard that restores the former one.
  vcl::SavedDC saved(dc);
  SelectObject(dc, DefaultCaptionFont()->Handle());
  DrawTextIn(dc, Info.CaptionText, bar, kCaptionFormat, vcl::clBtnText, !Info.IsVertical);
}

// RedrawPart selects what is repainted, so a new text or a pushed button needn't repaint the whole
// frame. The styled path finishes on its own; the classic path takes border, caption and close
// button in turn and clips out the areas that belong to a later step.
void TKovaDefaultTheme::DrawFloatingNonClient(TCanvas* Canvas, const TRect& R,
                                              const TFloatingDrawInfo& Info) {
  const unsigned close = Info.CloseButtonState;
  const unsigned part = Info.RedrawPart;
  const bool hasClose = close & CLOSE_PRESENT;
  const TPoint border = Info.BorderSize;
  const int captionHeight = GetSystemMetrics(SM_CYSMCAPTION);
  HDC dc = Canvas->Handle();

  if (UsesVisualStyles()) {
    const int state = Info.IsActive ? FS_ACTIVE : FS_INACTIVE;
    // The styled caption part covers the top border too, so the strip starts at R.Top and the side
    // frames begin at its bottom.
    const TRect captionStrip(R.Left, R.Top, R.Right, R.Top + border.Y + captionHeight);
    if (part & REDRAW_BORDER) {
      StyleBackground(VsWindow, dc, WP_SMALLFRAMEBOTTOM, state,
                      {R.Left, R.Bottom - border.Y, R.Right, R.Bottom});
      StyleBackground(VsWindow, dc, WP_SMALLCAPTION, state, captionStrip);
      StyleBackground(VsWindow, dc, WP_SMALLFRAMELEFT, state,
                      {R.Left, captionStrip.Bottom, R.Left + border.X, R.Bottom - border.Y});
      StyleBackground(VsWindow, dc, WP_SMALLFRAMERIGHT, state,
                      {R.Right - border.X, captionStrip.Bottom, R.Right, R.Bottom - border.Y});
    }
    if (!Info.ShowCaption) return;
    TRect caption = R.Inflated(-border.X, -border.Y);
    // Relies on R being as high as two borders, the caption and the client area: 4 + 17 + 100 + 4
    // = 125 leaves a caption from 4 to 21.
    caption.Bottom -= Info.ClientHeight;
    TRect button = caption;
    button.Bottom -= 1;
    // Taken after Bottom is reduced, so that the button is square: a 17-pixel caption gives 16 by
    // 16, and 12 by 12 after the inset.
    button.Left = button.Right - button.Height();
    button.Inflate(-2, -2);
    if (part & REDRAW_CAPTION) {
      // Without the border (a new text, an activation change) the caption's own background goes
      // under the new text and the button, not the old text.
      if (!(part & REDRAW_BORDER))
        StyleBackground(VsWindow, dc, WP_SMALLCAPTION, state, captionStrip, &caption);
      TRect text = caption;
      if (hasClose) text.Right -= captionHeight;
      vcl::SavedDC saved(dc);
      SelectObject(dc, DefaultCaptionFont()->Handle());
      DrawTextIn(dc, Info.CaptionText, text, kCaptionFormat,
                 Info.IsActive ? vcl::clCaptionText : vcl::clInactiveCaptionText, false);
    }
    // Drawn whichever parts were asked for, and after the caption background, which would
    // otherwise cover it.
    if (hasClose)
      StyleBackground(VsWindow, dc, WP_SMALLCLOSEBUTTON, CloseButtonStyleState(close), button);
    return;
  }

  if (part & REDRAW_BORDER) {
    vcl::SavedDC saved(dc);
    const TRect inner = R.Inflated(-border.X, -border.Y);
    // BF_MIDDLE fills the whole rectangle, so the inside is clipped out to leave the caption and
    // the client area untouched.
    ExcludeClipRect(dc, inner.Left, inner.Top, inner.Right, inner.Bottom);
    TRect r = R;
    Edge(Canvas, r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  }
  if (!Info.ShowCaption) return;
  BOOL gradient = FALSE;
  SystemParametersInfoW(SPI_GETGRADIENTCAPTIONS, 0, &gradient, 0);
  const TRect closeSquare = GetFloatingCloseButtonRect(Info, true);
  if (part & REDRAW_CAPTION) {
    const TRect caption = GetFloatingCaptionRect(Info, true, hasClose);
    {
      vcl::SavedDC saved(dc);
      // The button's square is kept out of the caption painting, since with REDRAW_CAPTION alone
      // the button itself isn't drawn again.
      if (hasClose)
        ExcludeClipRect(dc, closeSquare.Left, closeSquare.Top, closeSquare.Right,
                        closeSquare.Bottom);
      UINT flags = DC_SMALLCAP | (Info.IsActive ? DC_ACTIVE : 0) | (gradient ? DC_GRADIENT : 0);
      // Draws also where Wine answers FALSE. The system would draw the window's text with its
      // accelerator marks: the text is drawn here, where the system puts it.
      DrawCaption(Info.ParentHandle, dc, caption.Win(), flags);
      SelectObject(dc, DefaultCaptionFont()->Handle());
      DrawTextIn(dc, Info.CaptionText,
                 {caption.Left + kSystemCaptionIndent, caption.Top, caption.Right, caption.Bottom},
                 kCaptionFormat, Info.IsActive ? vcl::clCaptionText : vcl::clInactiveCaptionText,
                 false);
    }
    // Measured without room for a close button, so the line also runs below the button.
    const TRect full = GetFloatingCaptionRect(Info, true, false);
    FillRectEx(Canvas, {full.Left, full.Bottom, full.Right, full.Bottom + 1}, vcl::clBtnFace);
  }
  if (!hasClose) return;
  TRect inner = closeSquare.Inflated(-2, -2);
  if (part & REDRAW_CAPTION) {
    // A gradient caption ends on its right in the gradient colour, and the ring around the button
    // is filled to match it.
    const int captionColor =
        gradient ? (Info.IsActive ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION)
                 : (Info.IsActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    vcl::SavedDC saved(dc);
    // Only the two-pixel ring is filled here; the button's own area waits for REDRAW_CLOSEBUTTON.
    ExcludeClipRect(dc, inner.Left, inner.Top, inner.Right, inner.Bottom);
    FillRectEx(Canvas, closeSquare, vcl::SysColor(captionColor));
  }
  if (part & REDRAW_CLOSEBUTTON)
    DrawFrameControl(dc, inner.Win(), DFC_CAPTION,
                     DFCS_CAPTIONCLOSE | ((close & CLOSE_PUSHED) ? DFCS_PUSHED : 0));
}

}  // namespace kova
