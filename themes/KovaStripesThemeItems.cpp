// The Stripes theme's items: striped backgrounds and highlights, chamfered and dithered buttons,
// captions, arrows, images, menu lines, separators and the MDI buttons of the menu bar.
#include "framework/KovaUtils.h"
#include "resources/KovaResources.h"
#include "themes/KovaDefaultThemeInternal.h"
#include "themes/KovaStripesTheme.h"
#include "themes/KovaStripesThemeInternal.h"
#include "themes/KovaThemeGlyphs.h"
#include "vcl/GdiHandles.h"
#include "vcl/Graphics.h"
#include "vcl/ImgList.h"

namespace kova {

using namespace detail;
using namespace stripes;
using vcl::TCanvas;

namespace {

// Paints the theme's items and the striped backgrounds behind them. A background is a flat colour
// with a dark and a light row repeated at a fixed period, and the highlight of a menu item comes
// from the same routine, so a change to the stripes shows in menus too. Captions, arrows, images
// and the MDI glyphs are separate steps that each add their own one-pixel shift for a pushed item,
// so these shifts must stay equal. Button faces are painted before the arrow or glyph that lies on
// them.
constexpr int kStripePeriod = 5;

// Menu bars, dockable panels and toolbars whose items bring their own face are plain.
bool HasPlainBackground(int ViewType) {
  return IsMenuBar(ViewType) || HasViewKind(ViewType, VIEW_NORMALPANEL) || HasOpaqueItems(ViewType);
}

}  // namespace

void TKovaStripesTheme::DrawBackground(TCanvas* Canvas, const TRect& DockRect,
                                       const TRect& PaintRect, const TRect& ClipRect, TColor Color,
                                       bool Transparent, int ViewType) {
  // On a low-colour display the default theme paints the whole background. DockRect is needed for
  // that call alone; the stripes below ignore it.
  if (LowColorDisplay)
    return TKovaDefaultTheme::DrawBackground(Canvas, DockRect, PaintRect, ClipRect, Color,
                                             Transparent, ViewType);
  if (Transparent || Color == vcl::clNone) return;
  RECT clipped{};
  if (!IntersectRect(&clipped, PaintRect.Win(), ClipRect.Win())) return;
  const TRect area(clipped.left, clipped.top, clipped.right, clipped.bottom);
  HDC dc = Canvas->Handle();
  if (!RectVisible(dc, &clipped)) return;
  FillRectEx(Canvas, area, Color);
  if (HasPlainBackground(ViewType)) return;

  const int intensity = ColorIntensity(Color);
  // Darker colours get a stronger light row: intensity 100 gives (200 - 100) / 20 + 16 = 21,
  // intensity 0 gives 26, and from 200 up it stays 16.
  const int lift = intensity < 200 ? (200 - intensity) / 20 + 16 : 16;
  vcl::UniqueBrush light(CreateSolidBrush(COLORREF(NearestColor(LightenColor(Color, lift)))));
  vcl::UniqueBrush dark(CreateSolidBrush(COLORREF(NearestColor(LightenColor(Color, -16)))));
  auto row = [&](int Y, HBRUSH Brush) {
    if (Y < area.Top || Y >= area.Bottom) return;
    const RECT line{area.Left, Y, area.Right, Y + 1};
    FillRect(dc, &line, Brush);
  };
  // The period starts at the paint rectangle's top, so that pieces painted apart line up.
  for (int y = area.Top - (area.Top - PaintRect.Top) % kStripePeriod; y < area.Bottom;
       y += kStripePeriod) {
    // The first period may begin above the area. With PaintRect.Top 0 and area.Top 11 the loop
    // starts at 11 - 11 % 5 = 10: the range check in row skips the dark row 10, and the light row
    // 11 is drawn.
    row(y, dark.Get());
    row(y + 1, light.Get());
  }
}

void TKovaStripesTheme::DrawItemButton(TCanvas* Canvas, const TRect& R, const TItemDrawInfo& P) {
  const bool hot = IsHot(P);
  const bool designing = P.ItemOptions & ITEM_DESIGNING;
  TRect r = R;
  int leftCut = 2, rightCut = 2;
  if (P.SplitPart == SPLIT_ARROW) {
    // The arrow part's outline takes the main part's last column.
    --r.Left;
    // Where the two halves of a split button meet, the corners are cut by one pixel instead of
    // two.
    leftCut = 1;
  } else if (P.SplitPart == SPLIT_MAIN) {
    rightCut = 1;
  }
  if (!IsToolbarStyle(P)) leftCut = rightCut = 1;

  if (HasOpaqueItems(P.ViewType) && !hot) {
    TColor outline = vcl::clBtnFace;
    if (P.Enabled) {
      FillRectEx(Canvas, r.Inflated(-1, -1), MixColorsNearest(vcl::clWindow, vcl::clBtnFace, 16));
      outline = MixColorsNearest(vcl::clWindow, vcl::clBtnShadow, 64);
    }
    DrawChamfer(Canvas, r, leftCut, rightCut, outline);
  }

  if (IsMenuBar(P.ViewType)) {
    // A menu bar item gets a solid highlight or no fill here, and returns before the dithered
    // faces, the outlines below and the drop-down arrow.
    if (hot || (P.Enabled && (P.Pushed || P.Checked))) FillRectEx(Canvas, r, vcl::clHighlight);
    return;
  }

  const TRect inner = r.Inflated(-1, -1);
  if (P.Enabled && (P.Pushed || P.Checked)) {
    const TColor pushFace =
        LowColorDisplay ? vcl::clBtnHighlight : MixColors(vcl::clBtnHighlight, vcl::clBtnFace, 128);
    // A checked item at rest is dithered from the window colour, a pushed or hovered one from the
    // push face, so the two can be told apart.
    const bool active = P.Pushed || P.HoverKind != HOVER_NONE;
    DitherRect(Canvas, inner, active ? pushFace : vcl::clWindow, vcl::clBtnHighlight);
    // This shades the left and top inside edges and has to follow the dither, which would cover
    // it.
    DrawPolyline(
        Canvas,
        {{inner.Left, inner.Bottom - 2}, {inner.Left, inner.Top}, {inner.Right - 1, inner.Top}},
        vcl::clBtnFace);
    DrawChamfer(Canvas, r, leftCut, rightCut, vcl::clBtnShadow);
  } else if (hot || designing) {
    // An item that is being designed but not hovered gets the outline without a hot face.
    if (P.HoverKind != HOVER_NONE) DitherRect(Canvas, inner, vcl::clBtnFace, HotFace());
    DrawChamfer(
        Canvas, r, leftCut, rightCut,
        LowColorDisplay ? vcl::clBtnShadow : MixColors(vcl::clBtnShadow, vcl::clBtnFace, 192));
  }
  if (P.SplitPart == SPLIT_ARROW) DrawDropDownArrow(Canvas, r, P);
}

void TKovaStripesTheme::DrawItemCaption(TCanvas* Canvas, const TRect& R, const TItemDrawInfo& P,
                                        const String& Caption, UINT Format, bool Rotated) {
  // A colour set on the canvas font wins; clNone asks for the colour that fits the item's state.
  TColor color = Canvas->Font()->Color();
  if (color == vcl::clNone) color = GetItemFontColor(P);
  TRect r = R;
  if ((P.Pushed || P.Checked) && !IsMenuBar(P.ViewType)) r.Offset(1, 1);
  DrawTextIn(Canvas->Handle(), Caption, r, Format, color, Rotated);
}

void TKovaStripesTheme::DrawDropDownArrow(TCanvas* Canvas, const TRect& R, const TItemDrawInfo& P) {
  // The arrow moves with a pushed or checked button. In a rectangle 11 wide and 22 high at the
  // origin, (x, y) is (5, 10) at rest and (6, 11) when pushed.
  const int s = (P.Pushed || P.Checked) ? 1 : 0;
  const int x = (R.Left + R.Right) / 2 + s;
  const int y = (R.Top + R.Bottom) / 2 - (1 - s);
  const TColor color = !P.Enabled          ? FLineColor
                       : IsToolbarStyle(P) ? vcl::clBtnText
                                           : vcl::clMenuText;
  if (P.IsVertical)
    FillPolygon(Canvas, {{x, y + 2}, {x, y - 2}, {x - 2, y}}, color);
  else
    FillPolygon(Canvas, {{x - 2, y}, {x + 2, y}, {x, y + 2}}, color);
}

void TKovaStripesTheme::DrawItemImage(TCanvas* Canvas, const TRect& R, const TItemDrawInfo& P,
                                      vcl::TCustomImageList* ImageList, int ImageIndex) {
  const int intensity = ColorIntensity(GetImageBackColor(P));
  const bool dark = intensity < 80;
  // Disabled is handled first, so a disabled image stays unshifted and unraised even when the item
  // is checked or hovered.
  if (!P.Enabled) {
    if (dark)
      DrawImageSilhouette(Canvas, R, ImageList, vcl::clBtnShadow, ImageIndex);
    else
      DrawImageShaded(Canvas, R, ImageList, 0, ImageIndex);
    return;
  }
  if (P.Checked || P.Pushed)
    return DrawImageAdapted(Canvas, R.Offsetted(1, 1), ImageList, dark, ImageIndex);
  if (P.HoverKind != HOVER_NONE) {
    // Raised: two shadow copies under the image, one and two pixels down and right.
    DrawImageShaded(Canvas, R.Offsetted(1, 1), ImageList, 1, ImageIndex);
    DrawImageShaded(Canvas, R.Offsetted(2, 2), ImageList, 1, ImageIndex);
    return DrawImageAdapted(Canvas, R, ImageList, dark, ImageIndex);
  }
  if (!dark && !WhiteFaceColor) return DrawImageTranslucent(Canvas, R, ImageList, 200, ImageIndex);
  DrawImageAdapted(Canvas, R, ImageList, dark, ImageIndex);
}

void TKovaStripesTheme::DrawMDIButton(TCanvas* Canvas, const TRect& R, const TItemDrawInfo& P,
                                      UINT ButtonKind) {
  DrawItemButton(Canvas, R, P);
  int glyph;
  switch (ButtonKind) {
    case DFCS_CAPTIONCLOSE:
      glyph = GlyphClose;
      break;
    case DFCS_CAPTIONMIN:
      glyph = GlyphMinimize;
      break;
    case DFCS_CAPTIONRESTORE:
      glyph = GlyphRestore;
      break;
    default:
      return;
  }
  const int p = P.Pushed ? 1 : 0;
  // The glyph is centred, rounding upwards on the screen: in a 20 x 20 rectangle at the origin a
  // 16-pixel glyph goes to (2, 1), or (3, 2) when pushed. StampGlyph paints nothing unless a share
  // of the glyph list is held.
  StampGlyph(Canvas->Handle(), glyph, (R.Left + R.Right - KovaGlyphSize) / 2 + p,
             p + (R.Top + R.Bottom - KovaGlyphSize - 1) / 2, vcl::clBtnText);
}

void TKovaStripesTheme::DrawMenuItemFrame(TCanvas* Canvas, const TRect& R, const TItemDrawInfo& P) {
  // R serves as both paint and clip rectangle, so the stripes start afresh at the top of each
  // item.
  if (IsHot(P)) DrawBackground(Canvas, TRect(), R, R, vcl::clHighlight, false, 0);
}

void TKovaStripesTheme::DrawMenuItem(TCanvas* Canvas, TRect& R, const TItemDrawInfo& P) {
  const int checkWidth = GetSystemMetrics(SM_CXMENUCHECK);
  const bool column = P.ImageWidth > 0 || P.Checked;
  const bool split = P.ItemOptions & ITEM_SPLIT;
  const bool hot = IsHot(P);

  TRect frame = R;
  if (column) frame.Left += GetIntMetric(METRIC_MENU_IMAGE_GAP) + P.PopupMargin;
  // One column stays free between the highlight and the arrow box. With R.Right 200 and checkWidth
  // 15, the frame ends at 184 and the box starts at 185; when the box is not highlighted, the
  // dividing line takes column 184.
  if (split && P.Enabled) frame.Right -= checkWidth + 1;
  DrawMenuItemFrame(Canvas, frame, P);

  if (split) {
    if (P.Enabled && hot) {
      const TRect box(R.Right - checkWidth, R.Top, R.Right, R.Bottom);
      DrawBackground(Canvas, TRect(), box, box, vcl::clHighlight, false, VIEW_POPUPMENU);
    } else {
      const int x = R.Right - checkWidth - 1;
      DrawPolyline(Canvas, {{x, R.Top}, {x, R.Bottom}}, FLineColor);
    }
  }

  if (P.ItemOptions & ITEM_SUBMENU) {
    const int y = (R.Top + R.Bottom) / 2;
    const int x = R.Right - checkWidth * 2 / 3;
    const TColor color = P.Enabled
                             ? (P.HoverKind != HOVER_NONE ? vcl::clHighlightText : vcl::clMenuText)
                             : (P.HoverKind == HOVER_KEYBOARD ? vcl::clBtnShadow : FLineColor);
    FillPolygon(Canvas, {{x, y - 3}, {x, y + 3}, {x + 3, y}}, color);
  }

  // The button fills the image column that the highlight left out above, so the two do not
  // overlap.
  if (column && (P.HoverKind != HOVER_NONE || P.Checked))
    DrawItemButton(Canvas, TRect(R.Left, R.Top, R.Left + P.PopupMargin, R.Bottom), P);
}

void TKovaStripesTheme::DrawSeparator(TCanvas* Canvas, const TRect& R, const TItemDrawInfo& P,
                                      bool Horizontal, bool) {
  if (!P.Enabled) return;  // a blank separator
  if (Horizontal) {
    const int y = (R.Top + R.Bottom) / 2;
    DrawPolyline(Canvas, {{R.Left + 1, y}, {R.Right - 1, y}}, FLineColor);
  } else {
    const int x = (R.Left + R.Right) / 2;
    DrawPolyline(Canvas, {{x, R.Top + 1}, {x, R.Bottom - 1}}, FLineColor);
  }
}

}  // namespace kova
