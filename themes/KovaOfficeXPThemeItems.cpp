// The OfficeXP theme's items: buttons, captions, check marks, chevrons, arrows, images, MDI
// buttons, menu lines, separators, page-scroller buttons, check boxes and radio buttons.
#include <algorithm>

#include "framework/KovaUtils.h"
#include "tb/TBText.h"
#include "themes/KovaOfficeXPTheme.h"
#include "themes/KovaOfficeXPThemeInternal.h"
#include "vcl/GdiHandles.h"
#include "vcl/Graphics.h"

namespace kova {

using namespace oxp;
using vcl::TCanvas;
using vcl::TCustomImageList;

// Also serves as the base for chevrons, MDI buttons and edit buttons. For the arrow part of a
// split button it draws the arrow too, so callers need not add one.
void TKovaOfficeXPTheme::DrawItemButton(TCanvas* Canvas, const TRect& R,
                                        const TItemDrawInfo& Info) {
  TRect r = R;
  // In design mode an unchecked item gets just a tinted outline and no state colours. A checked
  // one is painted as usual.
  if ((Info.ItemOptions & ITEM_DESIGNING) && !Info.Checked) {
    const COLORREF tint = COLORREF(MixColors(vcl::clBtnShadow, vcl::clBtnFace, 100));
    const COLORREF nearest = GetNearestColor(Canvas->Handle(), tint);
    // Reaches one pixel to the left so that the outline falls on the main part's right edge
    // instead of doubling it.
    if (Info.SplitPart == SPLIT_ARROW) --r.Left;
    FrameRectEx(Canvas, r, TColor(nearest == CLR_INVALID ? tint : nearest), false);
  } else {
    FrameRectEx(Canvas, r, ButtonStateColor(Info, crFrame), true);
    // The two parts of a split button share one frame line; an open submenu joins them.
    if (Info.SplitPart == SPLIT_MAIN && Info.IsPopupParent) ++r.Right;
    // Done after framing, so the fill covers this part's own left frame line and the main part's
    // right line remains as the divider. With R from 23 to 35, the inside starts at 24 and the
    // fill at 23.
    if (Info.SplitPart == SPLIT_ARROW) --r.Left;
    FillRectEx(Canvas, r, ButtonStateColor(Info, crFill));
  }
  if (Info.SplitPart == SPLIT_ARROW) DrawDropDownArrow(Canvas, r, Info);
}

void TKovaOfficeXPTheme::DrawItemCaption(TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info,
                                         const String& Caption, UINT Format, bool Rotated) {
  // With a solid brush the text calls could paint a background behind the letters. The style is
  // set to solid at the end, whatever it was before.
  Canvas->Brush()->SetStyle(vcl::bsClear);
  // A font colour set by the caller wins; clNone asks for the state colour, which then stays in
  // the canvas font.
  if (Canvas->Font()->Color() == vcl::clNone)
    Canvas->Font()->SetColor(ItemStateColor(Info, crText));
  if (Rotated) {
    tb::DrawRotatedText(Canvas->Handle(), Caption, R, Format);
  } else {
    TRect r = R;
    tb::TBDrawText(Canvas->Handle(), Caption, r, Format);
  }
  Canvas->Brush()->SetStyle(vcl::bsSolid);
}

void TKovaOfficeXPTheme::DrawCheckMark(TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info) {
  const int cx = (R.Left + R.Right) / 2, cy = (R.Top + R.Bottom) / 2;
  // The button table is used so that the tick goes with the box DrawMenuItem paints from the same
  // table. A line in R {0, 0, 16, 16} starts at (4, 7), turns at (6, 9) and rises to (10, 5).
  Canvas->Pen()->SetColor(ButtonStateColor(Info, crText));
  // A tick two pixels thick, as an outline.
  Canvas->Polyline({{cx - 4, cy - 1},
                    {cx - 2, cy + 1},
                    {cx + 2, cy - 3},
                    {cx + 2, cy - 2},
                    {cx - 2, cy + 2},
                    {cx - 4, cy},
                    {cx - 4, cy - 1}});
}

void TKovaOfficeXPTheme::DrawChevron(TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info) {
  // Painted first because the button's fill would cover the chevron.
  DrawItemButton(Canvas, R, Info);
  const TColor color = ItemStateColor(Info, crText);
  HDC dc = Canvas->Handle();
  // The vertical form is placed from the right edge, leaving 4 pixels beside its 5 pixel width;
  // the horizontal form is placed from the left edge.
  if (Info.IsVertical)
    StampRows(dc, {0x88, 0xD8, 0x70, 0x20, 0x88, 0xD8, 0x70, 0x20}, R.Right - 9, R.Top + 2, 5, 8,
              color);
  else
    StampRows(dc, {0xCC, 0x66, 0x33, 0x66, 0xCC}, R.Left + 2, R.Top + 4, 8, 5, color);
}

void TKovaOfficeXPTheme::DrawDropDownArrow(TCanvas* Canvas, const TRect& R,
                                           const TItemDrawInfo& Info) {
  // For R {0, 0, 12, 22} this gives x = 6 and y = 10, so the downward arrow has the corners (4,
  // 10), (8, 10) and (6, 12).
  const int x = (R.Left + R.Right) / 2, y = (R.Top + R.Bottom) / 2 - 1;
  const TColor color = ItemStateColor(Info, crText);
  // On a vertical bar the arrow points left.
  if (Info.IsVertical)
    FillPolygon(Canvas, {{x, y + 2}, {x, y - 2}, {x - 2, y}}, color);
  else
    FillPolygon(Canvas, {{x - 2, y}, {x + 2, y}, {x, y + 2}}, color);
}

void TKovaOfficeXPTheme::DrawItemImage(TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info,
                                       TCustomImageList* ImageList, int ImageIndex) {
  // Judged by the colour really behind the image, including a check box fill in a menu, and passed
  // on so that the image can be adapted to it.
  const bool dark = IsDarkColor(GetImageBackColor(Info), 64);
  if (!Info.Enabled) {
    DrawImageSilhouette(Canvas, R, ImageList, FColors.ButtonColors[bcsDisabled].TextColor,
                        ImageIndex);
  } else if (Info.Checked || Info.Pushed || Info.HoverKind != HOVER_NONE) {
    // A pushed item whose popup is open still counts as raised; a checked item never does.
    if (!Info.Checked && (!Info.Pushed || Info.IsPopupParent)) {
      // Hot: the image rises one pixel up and left over its shadow.
      DrawImageShadow(Canvas, R.Offsetted(1, 1), ImageList, FColors.ImageShadowColor, ImageIndex);
      // Drawn after the shadow so that it lies on top. The two are offset in opposite directions
      // and end up two pixels apart.
      DrawImageAdapted(Canvas, R.Offsetted(-1, -1), ImageList, dark, ImageIndex);
    } else {
      DrawImageAdapted(Canvas, R, ImageList, dark, ImageIndex);
    }
  } else if (dark || WhiteFaceColor || LowColorDisplay) {
    DrawImageAdapted(Canvas, R, ImageList, dark, ImageIndex);
  } else {
    // Only images at rest on a light background are faded, so hovering brings out the full
    // colours.
    DrawImageFaded(Canvas, R, ImageList, 178, vcl::clWindow, ImageIndex);
  }
}

void TKovaOfficeXPTheme::DrawMDIButton(TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info,
                                       UINT ButtonKind) {
  // Comes before the kind is looked at, so an unknown kind leaves a button without a glyph.
  DrawItemButton(Canvas, R, Info);
  int glyph;
  switch (ButtonKind) {
    case 0:
      glyph = 0;
      break;  // close
    case 1:
      glyph = 2;
      break;  // minimize
    case 3:
      glyph = 3;
      break;  // restore
    default:
      return;
  }
  // Centres a 16 x 16 glyph cell: in a button 18 pixels wide it starts one pixel in.
  StampGlyph(Canvas->Handle(), glyph, (R.Left + R.Right - 16) / 2, (R.Top + R.Bottom - 16) / 2,
             ItemStateColor(Info, crText));
}

// R is changed for the caller: it comes back one pixel smaller on each side. The split line and
// submenu arrow are placed from the full rectangle, so they must be drawn before that.
void TKovaOfficeXPTheme::DrawMenuItem(TCanvas* Canvas, TRect& R, const TItemDrawInfo& Info) {
  const int check = GetSystemMetrics(SM_CXMENUCHECK);
  DrawMenuItemFrame(Canvas, R, Info);
  const TColor text = ItemStateColor(Info, crText);
  if (Info.ItemOptions & ITEM_SPLIT) {
    const int x = R.Right - check - 1;
    // A disabled line uses its text colour, mouse hover the frame colour, and anything else,
    // keyboard hover included, the separator colour.
    const TColor edge = !Info.Enabled                   ? text
                        : Info.HoverKind == HOVER_MOUSE ? ItemStateColor(Info, crFrame)
                                                        : FColors.MenuSeparatorColor;
    DrawLineEx(Canvas, x, R.Top + 1, x, R.Bottom - 1, edge);
  }
  if (Info.ItemOptions & ITEM_SUBMENU) {
    const int y = (R.Top + R.Bottom) / 2;
    // With a right edge of 200 and a check mark width of 15, the arrow starts at 200 - 10 - 1 =
    // 189.
    const int x = R.Right - (check * 2) / 3 - 1;
    FillPolygon(Canvas, {{x, y - 3}, {x, y + 3}, {x + 3, y}}, text);
  }
  // The caller places the text in what is left.
  R.Inflate(-1, -1);
  if (Info.Checked && Info.Enabled) {
    // The box behind the check mark, or behind a checked item's image, in the image column.
    TRect box = R;
    box.Left = R.Left + 1;
    // Centres the box in the image column. For a line starting at 0 with a margin of 22, the
    // column runs from 0 to 24 and the box from 2 to 22.
    box.Right = Info.PopupMargin + box.Left - 2;
    // The menu table has no checked colours, so the box is taken from the button table.
    FrameRectEx(Canvas, box, ButtonStateColor(Info, crFrame), true);
    FillRectEx(Canvas, box, ButtonStateColor(Info, crFill));
  }
}

void TKovaOfficeXPTheme::DrawMenuItemFrame(TCanvas* Canvas, const TRect& A,
                                           const TItemDrawInfo& Info) {
  TRect r = A;
  if (!HasViewKind(Info.ViewType, VIEW_TOOLBOXPOPUP)) {
    // The image column is painted before the item frame, so a hot line's fill covers it while a
    // line at rest lets it show.
    FillRectEx(Canvas, {r.Left, r.Top, Info.PopupMargin + r.Left + 2, r.Bottom},
               FColors.ToolbarColor);
    // Keeps the highlight one pixel away from both sides of the line.
    ++r.Left;
    r.Right = A.Right - 1;
  }
  DrawItemFrame(Canvas, r, Info);
}

void TKovaOfficeXPTheme::DrawSeparator(TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info,
                                       bool Horizontal, bool) {
  TRect r = R;
  if (Horizontal) {
    TColor color = FColors.SeparatorColor;
    if (!(Info.ItemOptions & ITEM_TOOLBARSTYLE) && !HasViewKind(Info.ViewType, VIEW_TOOLBOXPOPUP)) {
      // In a popup menu the image column runs on through the separator.
      FillRectEx(Canvas, {r.Left, r.Top, r.Left + Info.PopupMargin + 2, r.Bottom},
                 FColors.ToolbarColor);
      r.Left += Info.PopupMargin + 9;
      color = FColors.MenuSeparatorColor;
    }
    // A disabled separator is a plain gap. The test stands after the column fill so that the
    // column still runs through it.
    if (!Info.Enabled) return;
    const int y = (r.Top + r.Bottom) / 2;
    DrawLineEx(Canvas, r.Left, y, r.Right, y, color);
  } else {
    if (!Info.Enabled) return;
    const int x = (r.Left + r.Right) / 2;
    DrawLineEx(Canvas, x, r.Top, x, r.Bottom, FColors.SeparatorColor);
  }
}

void TKovaOfficeXPTheme::DrawScrollButton(TCanvas* Canvas, const TRect& R, int Direction,
                                          bool Pushed) {
  // Pushed: the scroller is scrolling this way; the button shows hot.
  const TStateColors& hot = FColors.ButtonColors[bcsHot];
  TRect r = R;
  FrameRectEx(Canvas, r, Pushed ? hot.FrameColor : vcl::clBtnShadow, true);
  FillRectEx(Canvas, r, Pushed ? hot.FillColor : vcl::clBtnFace);
  int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
  // Three quarters of the shorter half side. An inside of {1, 1, 15, 15} gives a centre of 8 and 7
  // * 3 / 4 = 5 for the arrow's height.
  const int s = std::min(cx - r.Left, cy - r.Top) * 3 / 4;
  const TColor color = Pushed ? hot.TextColor : FColors.ButtonColors[bcsNormal].TextColor;
  switch (Direction) {
    case 1:
      // Moves the base by half the height so that the arrow as a whole is centred: with s = 5 the
      // base is at 10 and the tip at 5.
      cy += s / 2;
      FillPolygon(Canvas, {{cx + s, cy}, {cx, cy - s}, {cx - s, cy}}, color);
      break;
    case 2: {
      const int y = (r.Top + r.Bottom - 1) / 2 - s / 2;
      FillPolygon(Canvas, {{cx + s, y}, {cx, y + s}, {cx - s, y}}, color);
      break;
    }
    case 3:
      cx += s / 2;
      FillPolygon(Canvas, {{cx, cy + s}, {cx - s, cy}, {cx, cy - s}}, color);
      break;
    case 4: {
      const int x = (r.Left + r.Right - 1) / 2 - s / 2;
      FillPolygon(Canvas, {{x, cy + s}, {x + s, cy}, {x, cy - s}}, color);
      break;
    }
    // An unknown direction leaves the button without an arrow.
    default:
      break;
  }
}

void TKovaOfficeXPTheme::DrawCheckControl(TCanvas* Canvas, const TRect& R, int Kind,
                                          unsigned State) {
  // Kind 1 is the square check box and kind 2 the round radio button; others paint nothing.
  if (Kind != 1 && Kind != 2) return;
  const auto& b = FColors.ButtonColors;
  const bool disabled = State & CHECK_DISABLED, pushed = State & CHECK_PUSHED,
             hot = State & CHECK_HOT, mixed = State & CHECK_MIXED;
  const TColor pen = disabled ? vcl::clBtnShadow
                     : pushed ? b[bcsPushed].FrameColor
                     : hot    ? b[bcsHot].FrameColor
                              : vcl::clBtnShadow;
  // Mixed ranks above hot here but below pushed, so hovering does not recolour a mixed mark.
  const TColor mark = disabled ? b[bcsDisabled].TextColor
                      : pushed ? b[bcsPushed].TextColor
                      : mixed  ? vcl::clBtnShadow
                      : hot    ? b[bcsHot].TextColor
                               : b[bcsNormal].TextColor;

  HDC dc = Canvas->Handle();
  TRect r = R;
  r.Inflate(-1, -1);
  {
    vcl::SavedDC saved(dc);
    vcl::UniquePen outline(CreatePen(PS_SOLID, 1, COLORREF(vcl::ColorToRGB(pen))));
    // No fill when disabled or at rest.
    vcl::UniqueBrush fill;
    // Pushed and hot fills come before the mixed pattern, so a mixed box under the mouse shows the
    // hot fill.
    if (!disabled && (pushed || hot))
      fill.Reset(
          CreateSolidBrush(COLORREF(vcl::ColorToRGB(b[pushed ? bcsPushed : bcsHot].FillColor))));
    else if (!disabled && mixed)
      fill.Reset(
          CreatePatternBrush(vcl::AllocPatternBitmap(vcl::clWindow, vcl::clBtnFace)->Handle()));
    SelectObject(dc, outline.Get());
    // Without the null brush, Rectangle and Ellipse would fill the shape with whatever brush the
    // DC holds.
    SelectObject(dc, fill ? HGDIOBJ(fill.Get()) : GetStockObject(NULL_BRUSH));
    if (Kind == 1)
      Rectangle(dc, r.Left, r.Top, r.Right, r.Bottom);
    else
      Ellipse(dc, r.Left, r.Top, r.Right, r.Bottom);
  }
  if (Kind == 1) {
    if (!(State & (CHECK_CHECKED | CHECK_MIXED))) return;
    // For R {0, 0, 13, 13} the inset square is {1, 1, 12, 12}, so x = 5 and y = 7 and the tick
    // spans 3 to 9 both ways.
    const int x = (r.Left + r.Right) / 2 - 1, y = (r.Top + r.Bottom) / 2 + 1;
    FillPolygon(Canvas,
                {{x - 2, y},
                 {x, y + 2},
                 {x + 4, y - 2},
                 {x + 4, y - 4},
                 {x, y},
                 {x - 2, y - 2},
                 {x - 2, y}},
                mark);
  } else if (State & CHECK_CHECKED) {
    // Shrinks the circle to the dot: {1, 1, 12, 12} becomes {4, 4, 9, 9}. A mixed state alone
    // draws no dot.
    r.Inflate(-3, -3);
    vcl::SavedDC saved(dc);
    // The stock DC pen and brush take their colours from the DC, so there are no objects to create
    // or delete.
    SelectObject(dc, GetStockObject(DC_PEN));
    SelectObject(dc, GetStockObject(DC_BRUSH));
    SetDCPenColor(dc, COLORREF(vcl::ColorToRGB(mark)));
    SetDCBrushColor(dc, COLORREF(vcl::ColorToRGB(mark)));
    Ellipse(dc, r.Left, r.Top, r.Right, r.Bottom);
  }
}

}  // namespace kova
