// The Default theme's items: backgrounds, buttons, captions, images, menu lines, check marks,
// arrows, chevrons, separators and the MDI buttons of the menu bar.
#include <vssym32.h>

#include "framework/KovaUtils.h"
#include "framework/KovaUxThemes.h"
#include "themes/KovaDefaultTheme.h"
#include "themes/KovaDefaultThemeInternal.h"
#include "vcl/GdiHandles.h"
#include "vcl/Graphics.h"
#include "vcl/ImgList.h"

namespace kova {

using namespace detail;
using vcl::TCanvas;

// Paints the items of toolbars, menu bars and popup menus, picking between visual-style parts,
// flat highlight fills and classic system edges. The item's state comes in with TItemDrawInfo,
// while colours, style handles and the flat-menu flag are read from the theme, so these methods
// remember nothing between calls. DrawItemButton is the shared step: DrawChevron puts its glyph on
// it, DrawMenuItem uses it for the image column, and its classic branch calls DrawDropDownArrow
// for a split button's arrow part.
void TKovaDefaultTheme::DrawBackground(TCanvas* Canvas, const TRect&, const TRect& PaintRect,
                                       const TRect& ClipRect, TColor Color, bool Transparent, int) {
  if (Transparent) return;
  RECT area{};
  if (IntersectRect(&area, PaintRect.Win(), ClipRect.Win())) FillRectEx(Canvas, area, Color);
}

namespace {

// The toolbar style's button state for an item.
int ButtonStyleState(const TItemDrawInfo& P) {
  // A disabled item reached by keyboard shows the hot state, so the selection stays visible.
  // Pushed is tested before Checked: a checked item held down gives TS_PRESSED, not TS_HOTCHECKED.
  if (!P.Enabled) return P.HoverKind == HOVER_KEYBOARD ? TS_HOT : TS_DISABLED;
  const bool hot = P.HoverKind != HOVER_NONE;
  if (P.Pushed) return TS_PRESSED;
  if (P.Checked) return hot ? TS_HOTCHECKED : TS_CHECKED;
  return hot ? TS_HOT : TS_NORMAL;
}

// The outline of a button on a toolbar with opaque items, or at design time.
void OutlineStyleButton(HDC DC, int Part, TRect R, bool Fill, TColor FaceColor) {
  if (!GetThemeBackgroundRegion) return;
  HRGN region = nullptr;
  if (FAILED(GetThemeBackgroundRegion(VsToolbar, DC, Part, TS_HOT, R.Win(), &region)) || !region)
    return;
  // The caller has to delete the region it was given, hence the owner. Filling comes before
  // framing, or it would cover the frame.
  vcl::UniqueRegion owned(region);
  if (Fill) {
    vcl::UniqueBrush face(CreateSolidBrush(COLORREF(vcl::ColorToRGB(FaceColor))));
    FillRgn(DC, region, face.Get());
  }
  FrameRgn(DC, region, GetSysColorBrush(COLOR_BTNSHADOW), 1, 1);
}

}  // namespace

void TKovaDefaultTheme::DrawItemButton(TCanvas* Canvas, const TRect& R, const TItemDrawInfo& P) {
  const bool hot = IsHot(P);
  const bool opaque = HasOpaqueItems(P.ViewType);
  const bool menuBar = IsMenuBar(P.ViewType);
  const bool designing = P.ItemOptions & ITEM_DESIGNING;
  const bool down = P.Enabled && (P.Pushed || P.Checked);
  HDC dc = Canvas->Handle();

  if (UsesVisualStyles() && !menuBar) {
    // The split part is an offset from TP_BUTTON, so the values of the SPLIT_ constants must
    // follow the order of the toolbar parts.
    const int part = TP_BUTTON + P.SplitPart;
    if (opaque || designing) {
      TRect outline = R;
      // Starts the arrow's outline one pixel further left, over the column before R, to meet the
      // main part.
      if (P.SplitPart == SPLIT_ARROW) --outline.Left;
      OutlineStyleButton(dc, part, outline, opaque, FFaceColor);
    }
    StyleBackground(VsToolbar, dc, part, ButtonStyleState(P), R);
    return;
  }

  if (menuBar && FlatMenusActive) {
    if (hot || down) FillRectEx(Canvas, R, vcl::clHighlight);
    return;
  }

  TRect r = R;
  // Leaves two pixels free at the right of the arrow part: a width of 11 is drawn as 9, and the
  // arrow is centred in what remains.
  if (P.SplitPart == SPLIT_ARROW && !menuBar && !UsesVisualStyles()) r.Right -= 2;
  if (FlatMenusActive && (hot || down)) FillRectEx(Canvas, r, FFaceColor);
  if (opaque) {
    const bool raised = hot && P.Enabled && !P.Pushed && !P.Checked;
    // A main part at rest joins its arrow part: its right edge goes under the arrow's left.
    const int join = (P.SplitPart == SPLIT_MAIN && !hot && !P.Pushed) ? 1 : 0;
    // The widening serves the edge alone. BF_ADJUST then shrinks r to the inside, and join is
    // taken off again before r is used for the dither.
    r.Right += join;
    Edge(Canvas, r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST | (raised ? 0 : BF_FLAT));
    r.Right -= join;
    if (P.Checked && P.Enabled && P.HoverKind == HOVER_NONE)
      DitherRect(Canvas, r, FFaceColor, vcl::clBtnHighlight);
  } else if (down) {
    Edge(Canvas, r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    if (!P.Pushed && P.HoverKind == HOVER_NONE)
      DitherRect(Canvas, r, FFaceColor, vcl::clBtnHighlight);
  } else if (hot || designing) {
    Edge(Canvas, r, BDR_RAISEDINNER, BF_RECT);
  }
  if (P.SplitPart == SPLIT_ARROW) DrawDropDownArrow(Canvas, r, P);
}

void TKovaDefaultTheme::DrawItemCaption(TCanvas* Canvas, const TRect& R, const TItemDrawInfo& P,
                                        const String& Caption, UINT Format, bool Rotated) {
  TColor color = Canvas->Font()->Color();
  if (color == vcl::clNone) color = GetItemFontColor(P);
  HDC dc = Canvas->Handle();
  TRect r = R;
  // A disabled menu line reached by keyboard sits on the highlight, so it skips the engraving and
  // is drawn once.
  const bool keyboardHotDisabledLine =
      !IsToolbarStyle(P) && !P.Enabled && P.HoverKind == HOVER_KEYBOARD;
  if (!keyboardHotDisabledLine) {
    if (P.Enabled) {
      if (IsToolbarStyle(P) && (P.Pushed || P.Checked) &&
          !(IsMenuBar(P.ViewType) && FlatMenusActive))
        r.Offset(1, 1);
    } else if (!UsesVisualStyles()) {
      // The light copy goes first, one pixel down and right, so that the shadow-coloured text lies
      // over it.
      DrawTextIn(dc, Caption, r.Offsetted(1, 1), Format, vcl::clBtnHighlight, Rotated);
      color = vcl::clBtnShadow;
    }
  }
  DrawTextIn(dc, Caption, r, Format, color, Rotated);
}

void TKovaDefaultTheme::DrawCheckMark(TCanvas* Canvas, const TRect& R, const TItemDrawInfo& P) {
  // For R from (0, 0) to (16, 16), x is 7 and y is 10: the mark runs from (5, 8) down to (7, 10)
  // and up to (11, 6). The outline ends on its first point because DrawPolyline leaves the last
  // one undrawn.
  const int x = (R.Left + R.Right) / 2 - 1;
  const int y = (R.Top + R.Bottom) / 2 + 2;
  DrawPolyline(Canvas,
               {{x - 2, y - 2},
                {x, y},
                {x + 4, y - 4},
                {x + 4, y - 3},
                {x, y + 1},
                {x - 2, y - 1},
                {x - 2, y - 2}},
               P.Enabled ? vcl::clBtnText : vcl::clGrayText);
  if (!P.Enabled) return;
  DrawPolyline(Canvas, {{x - 3, y - 2}, {x - 3, y - 1}, {x, y + 2}, {x + 5, y - 3}, {x + 5, y - 5}},
               vcl::clBtnHighlight);
}

void TKovaDefaultTheme::DrawChevron(TCanvas* Canvas, const TRect& R, const TItemDrawInfo& P) {
  DrawItemButton(Canvas, R, P);
  const TGlyph& glyph = P.IsVertical ? DownChevronGlyph : AcrossChevronGlyph;
  TPoint at = P.IsVertical ? TPoint{R.Right - 9, R.Top + 2} : TPoint{R.Left + 2, R.Top + 4};
  if (P.Pushed) {
    ++at.X;
    ++at.Y;
  }
  HDC dc = Canvas->Handle();
  if (P.Enabled) return PaintGlyph(dc, glyph, at.X, at.Y, COLOR_BTNTEXT);
  PaintGlyph(dc, glyph, at.X, at.Y + 1, COLOR_BTNHIGHLIGHT);
  PaintGlyph(dc, glyph, at.X, at.Y, COLOR_BTNSHADOW);
}

void TKovaDefaultTheme::DrawDropDownArrow(TCanvas* Canvas, const TRect& R, const TItemDrawInfo& P) {
  int x = (R.Left + R.Right) / 2;
  int y = (R.Top + R.Bottom) / 2 - 1;
  // The arrow part of a split button keeps its arrow still when pressed; elsewhere the arrow moves
  // with the button.
  if ((P.Pushed || P.Checked) && P.SplitPart != SPLIT_ARROW) {
    ++x;
    ++y;
  }
  const TColor color = IsToolbarStyle(P) ? MenuTextColor : vcl::clBtnText;
  // Points left on a vertical bar, otherwise down: a centre of (10, 9) gives the corners (8, 9)
  // and (12, 9) and the tip (10, 11).
  if (P.IsVertical)
    FillArrow(Canvas, {{x, y + 2}, {x, y - 2}, {x - 2, y}}, P.Enabled, color);
  else
    FillArrow(Canvas, {{x - 2, y}, {x + 2, y}, {x, y + 2}}, P.Enabled, color);
}

void TKovaDefaultTheme::DrawItemImage(TCanvas* Canvas, const TRect& R, const TItemDrawInfo& P,
                                      vcl::TCustomImageList* ImageList, int ImageIndex) {
  const bool menuItem = IsPopupMenuLine(P);
  TRect r = R;
  if (P.Pushed || P.Checked) r.Offset(1, 1);
  // Menu lines follow the flat-menu setting and other items the visual styles; without them the
  // image list draws the picture unaltered by the theme's effects.
  if ((menuItem && !FlatMenusActive) || (!menuItem && !UsesVisualStyles())) {
    AssertImageArguments(Canvas, ImageList);
    ImageList->Draw(Canvas, r.Left, r.Top, ImageIndex, P.Enabled);
    return;
  }
  if (!P.Enabled) return DrawImageShaded(Canvas, r, ImageList, 0, ImageIndex);
  // Judged by the colour GetImageBackColor reports, so its answers must match the background
  // already painted. Menu lines are never treated as dark.
  const bool dark = !menuItem && IsDarkColor(GetImageBackColor(P), 100);
  const bool plain = !P.Checked && !P.Pushed && P.HoverKind == HOVER_NONE && !dark;
  if (plain && !WhiteFaceColor && !LowColorDisplay)
    DrawImageFaded(Canvas, r, ImageList, 178, vcl::clWindow, ImageIndex);
  else
    DrawImageAdapted(Canvas, r, ImageList, dark, ImageIndex);
}

void TKovaDefaultTheme::DrawMenuItemFrame(TCanvas* Canvas, const TRect& R, const TItemDrawInfo& P) {
  if (IsHot(P)) FillRectEx(Canvas, R, vcl::clHighlight);
}

void TKovaDefaultTheme::DrawMenuItem(TCanvas* Canvas, TRect& R, const TItemDrawInfo& P) {
  const int checkWidth = GetSystemMetrics(SM_CXMENUCHECK);
  const bool column = P.ImageWidth > 0 || P.Checked;
  const bool split = P.ItemOptions & ITEM_SPLIT;
  const bool hot = IsHot(P);

  TRect frame = R;
  // The highlight starts beyond the image column: with a PopupMargin of 20 and a gap of 1 it
  // begins at R.Left + 21.
  if (column) frame.Left += GetIntMetric(METRIC_MENU_IMAGE_GAP) + P.PopupMargin;
  if (split && P.Enabled) frame.Right -= checkWidth;
  DrawMenuItemFrame(Canvas, frame, P);

  if (split) {
    TRect box(R.Right - checkWidth, R.Top, R.Right, R.Bottom);
    if (P.Enabled && hot) {
      Edge(Canvas, box, BDR_SUNKENOUTER, BF_RECT);
    } else {
      --box.Left;
      Edge(Canvas, box, hot ? BDR_SUNKENOUTER : EDGE_ETCHED, BF_LEFT);
    }
  }

  if (P.ItemOptions & ITEM_SUBMENU) {
    const int y = (R.Top + R.Bottom) / 2;
    const int x = R.Right - checkWidth * 2 / 3 - 2;
    const std::initializer_list<TPoint> arrow{{x, y - 3}, {x, y + 3}, {x + 3, y}};
    if (P.Enabled) {
      // The highlight of an enabled split line stops short of the arrow's box, so the arrow there
      // keeps the menu text colour.
      const bool highlighted = P.HoverKind != HOVER_NONE && !split;
      FillPolygon(Canvas, arrow, highlighted ? vcl::clHighlightText : MenuTextColor);
    } else if (P.HoverKind == HOVER_KEYBOARD) {
      // On the highlight an engraved arrow would not read: the shadow colour alone.
      FillPolygon(Canvas, arrow, vcl::clBtnShadow);
    } else {
      FillArrow(Canvas, arrow, false, vcl::clBtnShadow);
    }
  }

  if (P.Enabled && column && (P.HoverKind != HOVER_NONE || P.Checked)) {
    const TRect imageColumn(R.Left, R.Top, R.Left + P.PopupMargin, R.Bottom);
    // The face colour goes down first, since the button's edges do not fill the column in every
    // state.
    if (FlatMenusActive) FillRectEx(Canvas, imageColumn, FFaceColor);
    DrawItemButton(Canvas, imageColumn, P);
  }
}

void TKovaDefaultTheme::DrawSeparator(TCanvas* Canvas, const TRect& R, const TItemDrawInfo& P,
                                      bool Horizontal, bool LineSeparator) {
  if (!P.Enabled) return;  // a blank separator
  if (UsesVisualStyles() && !HasViewKind(P.ViewType, VIEW_POPUPMENU)) {
    // The style names its parts by the toolbar's direction, not the line's: a horizontal line
    // belongs to a vertical toolbar.
    StyleBackground(VsToolbar, Canvas->Handle(), Horizontal ? TP_SEPARATORVERT : TP_SEPARATOR,
                    TS_NORMAL, R);
    return;
  }
  const int margin = LineSeparator ? ((P.ViewType & VIEW_FLOATING) ? 1 : 4) : 0;
  TRect r = R;
  if (Horizontal) {
    const int inset = IsToolbarStyle(P) ? margin : 12;
    // The etched line is two pixels thick, so it starts one above the middle: Top 0 and Bottom 10
    // put it on rows 4 and 5.
    r.Top = (R.Top + R.Bottom) / 2 - 1;
    r.Left += inset;
    r.Right -= inset;
    Edge(Canvas, r, EDGE_ETCHED, BF_TOP);
  } else {
    r.Left = (R.Left + R.Right) / 2 - 1;
    r.Top += margin;
    r.Bottom -= margin;
    Edge(Canvas, r, EDGE_ETCHED, BF_LEFT);
  }
}

void TKovaDefaultTheme::DrawMDIButton(TCanvas* Canvas, const TRect& R, const TItemDrawInfo& P,
                                      UINT ButtonKind) {
  if (UsesVisualStyles()) {
    int part = 0;
    switch (ButtonKind) {
      case DFCS_CAPTIONCLOSE:
        part = WP_MDICLOSEBUTTON;
        break;
      case DFCS_CAPTIONMIN:
        part = WP_MDIMINBUTTON;
        break;
      case DFCS_CAPTIONRESTORE:
        part = WP_MDIRESTOREBUTTON;
        break;
    }
    const int state = P.Pushed ? CBS_PUSHED : P.HoverKind != HOVER_NONE ? CBS_HOT : CBS_NORMAL;
    // A kind without a style part leaves part at 0 and, like a failed style call, falls through to
    // the classic button.
    if (part && StyleBackground(VsWindow, Canvas->Handle(), part, state, R)) return;
  }
  // DrawFrameControl takes a writable rectangle, so it gets a copy.
  TRect r = R;
  DrawFrameControl(Canvas->Handle(), r.Win(), DFC_CAPTION,
                   ButtonKind | (P.Pushed ? DFCS_PUSHED : 0));
}

}  // namespace kova
