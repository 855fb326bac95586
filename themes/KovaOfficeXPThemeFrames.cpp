// The OfficeXP theme's backgrounds and window frames: floating windows, docked panels, popups
// with their joint to the open parent item, docked toolbars with drag handle and close button,
// and the parts of a status bar.
#include <algorithm>
#include <span>

#include "framework/KovaUtils.h"
#include "tb/TBText.h"
#include "themes/KovaOfficeXPTheme.h"
#include "themes/KovaOfficeXPThemeInternal.h"
#include "vcl/GdiHandles.h"
#include "vcl/Graphics.h"

namespace kova {

using namespace oxp;
using vcl::clBtnFace;
using vcl::clBtnHighlight;
using vcl::clBtnShadow;
using vcl::TCanvas;

namespace {

// The state of a close button in the button table.
TButtonColorState CloseButtonColorState(unsigned State) {
  if (State & CLOSE_PUSHED) return bcsPushed;
  if (State & CLOSE_HOT) return bcsHot;
  return bcsNormal;
}

// The close button of docked panels and toolbars: frame, fill and the 8 x 7 cross.
void DrawSmallCloseButton(TCanvas* Canvas, TRect B, const TStateColors& Colors) {
  FrameRectEx(Canvas, B, Colors.FrameColor, true);
  FillRectEx(Canvas, B, Colors.FillColor);
  StampRows(Canvas->Handle(), {0xC3, 0x66, 0x3C, 0x18, 0x3C, 0x66, 0xC3},
            (B.Left + B.Right - 8 + 1) / 2, (B.Top + B.Bottom - 7) / 2, 8, 7, Colors.TextColor);
}

// Caption text in the small-caption font over the caption fill, accelerator marks hidden.
void Caption(TCanvas* Canvas, const String& Text, const TRect& R, TColor Color, bool Rotated) {
  constexpr UINT format = DT_SINGLELINE | DT_VCENTER | DT_HIDEPREFIX | DT_END_ELLIPSIS;
  Canvas->Font()->Assign(SmallCaptionFont());
  Canvas->Font()->SetColor(Color);
  Canvas->Brush()->SetStyle(vcl::bsClear);
  if (Rotated) {
    tb::DrawRotatedText(Canvas->Handle(), Text, R, format);
  } else {
    TRect r = R;
    tb::TBDrawText(Canvas->Handle(), Text, r, format);
  }
  Canvas->Brush()->SetStyle(vcl::bsSolid);
}

// The 8 x 8 checkerboard of Background and Foreground, Background at the pattern's origin's
// neighbours.
vcl::UniqueBrush DitherBrush(TColor Background, TColor Foreground) {
  return vcl::UniqueBrush(
      CreatePatternBrush(vcl::AllocPatternBitmap(Background, Foreground)->Handle()));
}

}  // namespace

void TKovaOfficeXPTheme::DrawBackground(TCanvas* Canvas, const TRect&, const TRect& PaintRect,
                                        const TRect& ClipRect, TColor Color, bool Transparent,
                                        int) {
  if (Transparent) return;
  RECT area{};
  if (IntersectRect(&area, PaintRect.Win(), ClipRect.Win()))
    FillRectEx(Canvas, area, vcl::ColorToRGB(Color));
}

// The dock keeps its own colour: this theme does not theme docks.
void TKovaOfficeXPTheme::DrawDockBackground(TCanvas*, const TRect&, const TRect&, int) {}

void TKovaOfficeXPTheme::DrawFloatingNonClient(TCanvas* Canvas, const TRect& Window,
                                               const TFloatingDrawInfo& Info) {
  const TColor body = Canvas->Brush()->Color();
  const int k = Info.IsActive ? 0 : 1;
  const bool panel = Info.ViewType & VIEW_DOCKPANEL;
  const int bx = Info.BorderSize.X, by = Info.BorderSize.Y;
  const int cap = GetSystemMetrics(SM_CYSMCAPTION);
  HDC dc = Canvas->Handle();

  if (Info.RedrawPart & REDRAW_BORDER) {
    const TRect inner = Window.Inflated(-bx, -by);
    {
      vcl::SavedDC saved(dc);
      ExcludeClipRect(dc, inner.Left, inner.Top, inner.Right, inner.Bottom);
      FillRectEx(
          Canvas, Window,
          (panel ? FColors.FloatingPanelColors : FColors.FloatingToolbarColors)[k].FrameColor);
    }
    // Just outside the client: the body colour with the corners left in the frame colour.
    const int l = inner.Left, t = inner.Top, r = inner.Right, b = inner.Bottom;
    Canvas->Pen()->SetColor(body);
    if (panel)  // square at the bottom, where a docked panel's frame is square too
      Canvas->Polyline(
          {{l, t - 1}, {r - 1, t - 1}, {r, t}, {r, b}, {l - 1, b}, {l - 1, t}, {l, t - 1}});
    else
      Canvas->Polyline({{l, t - 1},
                        {r - 1, t - 1},
                        {r, t},
                        {r, b - 1},
                        {r - 1, b},
                        {l, b},
                        {l - 1, b - 1},
                        {l - 1, t},
                        {l, t - 1}});
  }
  if (!Info.ShowCaption) return;

  const TFrameColors& colors = ((Info.ViewType & VIEW_TOOLBAR) ? FColors.FloatingToolbarColors
                                                               : FColors.FloatingPanelColors)[k];
  const bool close = Info.CloseButtonState & CLOSE_PRESENT;
  if (Info.RedrawPart & REDRAW_CAPTION) {
    TRect c = TRect(0, 0, Info.ClientWidth, cap - 1).Offsetted(bx, by);
    DrawLineEx(Canvas, c.Left, c.Bottom, c.Right, c.Bottom, body);
    // The text never runs under the close button, whether that is redrawn now or not.
    if (close) c.Right -= cap - 1;
    FillRectEx(Canvas, c, colors.CaptionColor);
    c.Inflate(-2, 0);
    Caption(Canvas, Info.CaptionText, c, colors.CaptionTextColor, false);
  }
  if (close) {
    TRect b = TRect(0, 0, Info.ClientWidth, cap - 1).Offsetted(bx, by);
    b.Left = b.Right - (b.Bottom - b.Top);
    DrawLineEx(Canvas, b.Left - 1, b.Bottom, b.Right, b.Bottom, body);
    FillRectEx(Canvas, b, colors.CaptionColor);
    const TStateColors& s =
        FColors.ButtonColors[Info.IsActive ? CloseButtonColorState(Info.CloseButtonState)
                                           : bcsDisabled];
    FrameRectEx(Canvas, b, s.FrameColor, true);
    const TColor glyph = FillRectEx(Canvas, b, s.FillColor) ? s.TextColor : colors.CaptionTextColor;
    StampGlyph(dc, 0, (b.Left + b.Right - 16 + 1) / 2, (b.Top + b.Bottom - 16) / 2, glyph);
  }
}

void TKovaOfficeXPTheme::DrawPanelNonClient(TCanvas* Canvas, const TRect& Window,
                                            const TPanelDrawInfo& Info) {
  const TColor body = Canvas->Brush()->Color();
  const bool horizontal = Info.IsVertical;  // the caption bar runs along the top
  const int intensity = ColorIntensity(clBtnFace);
  TRect r = Window;

  // The two corners on the caption side are cut.
  auto cutCorners = [&](TColor C) {
    Canvas->SetPixels(r.Left, r.Top, C);
    if (horizontal)
      Canvas->SetPixels(r.Right - 1, r.Top, C);
    else
      Canvas->SetPixels(r.Left, r.Bottom - 1, C);
  };
  if (!LowColorDisplay && intensity >= 64 && intensity <= 250) {
    FrameRectEx(Canvas, r, clBtnFace, true);
    FrameRectEx(Canvas, r, body, false);
    cutCorners(clBtnFace);
  } else {
    // A dithered ring shows on very dark and very light faces, and with few colours.
    FrameRectEx(Canvas, r, body, true);
    vcl::UniqueBrush dither =
        DitherBrush(body, intensity < 64 ? TColor(vcl::clWhite) : TColor(clBtnShadow));
    FrameRect(Canvas->Handle(), r.Win(), dither.Get());
    cutCorners(body);
    r.Inflate(-1, -1);
    FrameRectEx(Canvas, r, body, false);
  }
  if (!Info.ShowCaption) return;

  const int cap = GetSystemMetrics(SM_CYSMCAPTION);
  r = Window.Inflated(-Info.BorderSize.X, -Info.BorderSize.Y);
  if (horizontal) {
    r.Bottom = r.Top + cap - 1;
    DrawLineEx(Canvas, r.Left, r.Bottom, r.Right, r.Bottom, body);
  } else {
    r.Right = r.Left + cap - 1;
    DrawLineEx(Canvas, r.Right, r.Top, r.Right, r.Bottom, body);
  }
  FillRectEx(Canvas, r, clBtnFace);

  if (Info.CloseButtonState & CLOSE_PRESENT) {
    TRect b = r;
    if (horizontal) {
      b.Left = b.Right - cap + 1;
      r.Right = b.Left;
    } else {
      b.Top = b.Bottom - cap + 1;
      r.Bottom = b.Top;
    }
    DrawSmallCloseButton(Canvas, b,
                         FColors.ButtonColors[CloseButtonColorState(Info.CloseButtonState)]);
  }

  if (horizontal)
    r.Inflate(-4, 0);
  else
    r.Inflate(0, -4);
  Caption(Canvas, Info.CaptionText, r, vcl::clBtnText, !horizontal);
}

void TKovaOfficeXPTheme::DrawPopupNonClient(TCanvas* Canvas, const TRect& Window,
                                            const TPopupDrawInfo& Info) {
  TRect r = Window;
  FrameRectEx(Canvas, r, FColors.PopupFrameColor, true);
  FillRectEx(Canvas, r, FColors.PopupColor);
  if (Info.ParentRect.IsEmpty()) return;

  // Where the popup touches its open parent item the frame gives way to the item's fill, so the
  // two make one outline; the gap stops one pixel beyond the popup's inner edges.
  TRect p = Info.ParentRect;
  const bool above = p.Bottom == r.Top;
  if (above || p.Top == r.Bottom) {
    if (r.Left >= p.Left) p.Left = r.Left - 1;
    if (r.Right <= p.Right) p.Right = r.Right + 1;
    const int y = above ? p.Bottom - 1 : p.Top;
    DrawLineEx(Canvas, p.Left + 1, y, p.Right - 1, y, FColors.ToolbarColor);
  }
  const bool left = p.Right == r.Left;
  if (left || p.Left == r.Right) {
    if (r.Top >= p.Top) p.Top = r.Top - 1;
    if (r.Bottom <= p.Bottom) p.Bottom = r.Bottom + 1;
    const int x = left ? p.Right - 1 : p.Left;
    DrawLineEx(Canvas, x, p.Top + 1, x, p.Bottom - 1, FColors.ToolbarColor);
  }
}

void TKovaOfficeXPTheme::DrawToolbarNonClient(TCanvas* Canvas, const TRect& Window,
                                              const TToolbarDrawInfo& Info) {
  const TColor body = Canvas->Brush()->Color();
  const bool bodyPainted = Canvas->Brush()->Style() != vcl::bsClear;
  HDC dc = Canvas->Handle();
  TRect r = Window;

  if (Info.BorderStyle == 1) {
    const int intensity = ColorIntensity(clBtnFace);
    if ((!LowColorDisplay && intensity >= 50 && intensity <= 254) ||
        HasViewKind(Info.ViewType, VIEW_MENUBAR)) {
      // The body with its corners cut.
      r.Inflate(-1, -1);
      --r.Right;
      --r.Bottom;
      const int l = r.Left, t = r.Top, rt = r.Right, b = r.Bottom;
      Canvas->Pen()->SetColor(body);
      Canvas->Polygon({{l + 1, t},
                       {rt - 1, t},
                       {rt, t + 1},
                       {rt, b - 1},
                       {rt - 1, b},
                       {l + 1, b},
                       {l, b - 1},
                       {l, t + 1}});
      Canvas->Brush()->SetStyle(vcl::bsSolid);
      ++r.Left;
      ++r.Top;
    } else {
      // A dithered ring shows on very dark and very light faces, and with few colours.
      vcl::UniqueBrush dither =
          DitherBrush(FColors.ToolbarColor, FColors.ButtonColors[bcsDisabled].TextColor);
      const int l = r.Left, t = r.Top, rt = r.Right, b = r.Bottom;
      for (const TRect& strip : {TRect(l + 1, t, rt - 1, t + 1), TRect(l + 1, b - 1, rt - 1, b),
                                 TRect(l, t + 1, l + 1, b - 1), TRect(rt - 1, t + 1, rt, b - 1)})
        FillRect(dc, strip.Win(), dither.Get());
      r.Inflate(-1, -1);
      if (bodyPainted) FillRectEx(Canvas, r, body);
    }
  } else {
    r.Inflate(-1, -1);
  }
  r.Inflate(-1, -1);
  if (!Info.AllowDrag) return;

  const bool close = Info.CloseButtonState & CLOSE_PRESENT;
  const int size = GetDragHandleSize(Info);
  if (Info.IsVertical)
    r.Bottom = r.Top + size;
  else
    r.Right = r.Left + size;

  constexpr int dhDouble = 0, dhNone = 1;
  if (Info.DragHandleStyle != dhNone) {
    const int indent = close ? 5 : Info.DragHandleStyle == dhDouble ? 2 : 1;
    TRect h = r;
    Canvas->Pen()->SetColor(FColors.DragHandleColor);
    // Dashes three pixels long, one pixel apart.
    if (!Info.IsVertical) {
      h.Left += indent;
      if (close) h.Top += size - 2;
      h.Right = h.Left + 3;
      for (int y = h.Top + 3; y < h.Bottom - 3; y += 2) {
        Canvas->MoveTo(h.Left, y);
        Canvas->LineTo(h.Right, y);
      }
    } else {
      h.Top += indent;
      if (close) h.Right -= size - 2;
      h.Bottom = h.Top + 3;
      for (int x = h.Left + 3; x < h.Right - 3; x += 2) {
        Canvas->MoveTo(x, h.Top);
        Canvas->LineTo(x, h.Bottom);
      }
    }
  }
  if (close) {
    TRect b = r;
    if (!Info.IsVertical) {
      --b.Right;
      b.Bottom = b.Top + (b.Right - b.Left);
    } else {
      --b.Bottom;
      b.Left = b.Right - (b.Bottom - b.Top);
    }
    DrawSmallCloseButton(Canvas, b,
                         FColors.ButtonColors[CloseButtonColorState(Info.CloseButtonState)]);
  }
}

void TKovaOfficeXPTheme::DrawStatusBarPart(TCanvas* Canvas, const TRect& R, int Part) {
  switch (Part) {
    case 0:
      FillRectEx(Canvas, R, clBtnFace);
      break;
    case 1:
    case 2: {
      TRect r = R;
      if (Part == 1) r.Right -= 2;
      FrameRectEx(Canvas, r, FColors.StatusPanelFrameColor, false);
      break;
    }
    case 3: {
      // Three groups of diagonals moving out from the bottom-right corner.
      static constexpr TColor small[] = {clBtnShadow, clBtnHighlight};
      static constexpr TColor medium[] = {clBtnFace, clBtnShadow, clBtnHighlight};
      static constexpr TColor large[] = {clBtnShadow, clBtnShadow, clBtnHighlight};
      static constexpr TColor huge[] = {clBtnFace, clBtnShadow, clBtnShadow, clBtnHighlight};
      const int s = std::min(R.Width(), R.Height());
      const std::span<const TColor> group = s < 9    ? std::span<const TColor>(small)
                                            : s < 12 ? std::span<const TColor>(medium)
                                            : s < 15 ? std::span<const TColor>(large)
                                                     : std::span<const TColor>(huge);
      int n = 0;
      for (int i = 0; i < 3; ++i)
        for (TColor c : group) {
          DrawLineEx(Canvas, R.Right - n - 1, R.Bottom - 1, R.Right, R.Bottom - n - 2, c);
          ++n;
        }
      break;
    }
    default:
      break;
  }
}

}  // namespace kova
