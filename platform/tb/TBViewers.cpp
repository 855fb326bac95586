/*
 * Measures and paints toolbar buttons, menu lines, separators and the chevron with plain GDI, and
 * turns presses and releases on them into calls on the view. IsToolbarStyle makes the main choice:
 * a button or a menu line. CalcSize and the paint methods are two halves of one layout: the
 * margins, gaps and arrow widths added while measuring are taken off again while painting, so a
 * change to one needs the same change in the other. A press on a button captures the mouse through
 * the view, and the release executes the item only while that capture still holds.
 */
#include "tb/TBViewers.h"

#include <oleacc.h>

#include <algorithm>

#include "tb/TBView.h"

namespace tb {

using vcl::SelectGuard;

namespace {

// GDI takes plain RGB values, so system colours such as clBtnText have to be resolved before they
// reach a DC.
COLORREF Rgb(vcl::TColor Color) { return COLORREF(vcl::ColorToRGB(Color)); }

void Edge(HDC DC, vcl::TRect R, UINT EdgeKind, UINT Flags) {
  DrawEdge(DC, R.Win(), EdgeKind, Flags);
}

// Format must be the one used for drawing: with DT_NOPREFIX an ampersand takes up room, without it
// the ampersand only marks an accelerator.
vcl::TSize TextSize(HDC DC, const vcl::String& Text, UINT Format) {
  if (Text.empty()) return {};
  RECT r{0, 0, 1, 0};
  DrawTextW(DC, Text.c_str(), int(Text.size()), &r, Format | DT_CALCRECT | DT_SINGLELINE);
  return {r.right, r.bottom};
}

// Text in the given colour; disabled text is engraved (a highlight copy one pixel down and
// right, the shadow colour in place) or, where that would not show, plain grey.
void PaintText(HDC DC, const vcl::String& Text, vcl::TRect R, UINT Format, vcl::TColor Color,
               bool Enabled, bool Engraved) {
  if (Text.empty()) return;
  const int oldMode = SetBkMode(DC, TRANSPARENT);
  if (!Enabled && Engraved) {
    // The highlight copy goes first, so that the shadow copy drawn at the end of the method covers
    // it where the two overlap.
    vcl::TRect shifted = R.Offsetted(1, 1);
    SetTextColor(DC, Rgb(vcl::clBtnHighlight));
    DrawTextW(DC, Text.c_str(), int(Text.size()), shifted.Win(), Format);
    SetTextColor(DC, Rgb(vcl::clBtnShadow));
  } else {
    SetTextColor(DC, Rgb(Enabled ? Color : vcl::clGrayText));
  }
  DrawTextW(DC, Text.c_str(), int(Text.size()), R.Win(), Format);
  SetBkMode(DC, oldMode);
}

}  // namespace

void DrawArrow(HDC DC, const vcl::TRect& R, TTBArrowDirection Direction, vcl::TColor Color) {
  // The points are offsets from the centre. For R = (0, 0, 8, 20) the centre is (4, 10), and the
  // down arrow has the corners (2, 9), (6, 9) and (4, 11).
  const int x = (R.Left + R.Right) / 2, y = (R.Top + R.Bottom) / 2;
  POINT points[3];
  switch (Direction) {
    case tbadUp:
      points[0] = {x - 2, y + 1}, points[1] = {x + 2, y + 1}, points[2] = {x, y - 1};
      break;
    case tbadDown:
      points[0] = {x - 2, y - 1}, points[1] = {x + 2, y - 1}, points[2] = {x, y + 1};
      break;
    case tbadRight:
      points[0] = {x - 1, y - 3}, points[1] = {x - 1, y + 3}, points[2] = {x + 2, y};
      break;
  }
  // Polygon outlines with the pen and fills with the brush, so both need the same colour. The
  // stock DC pen and brush take theirs from the DC, which leaves no GDI object to create or
  // delete.
  SelectGuard pen(DC, GetStockObject(DC_PEN));
  SelectGuard brush(DC, GetStockObject(DC_BRUSH));
  SetDCPenColor(DC, Rgb(Color));
  SetDCBrushColor(DC, Rgb(Color));
  ::Polygon(DC, points, 3);
}

namespace {

// A tick three pixels thick, centred in R.
void CheckMark(HDC DC, const vcl::TRect& R, vcl::TColor Color) {
  SelectGuard pen(DC, GetStockObject(DC_PEN));
  SetDCPenColor(DC, Rgb(Color));
  // LineTo leaves out its end point, so the tick covers seven by seven pixels around the centre.
  // In a 20 by 20 rectangle x = 7 and y = 9: the first stroke runs (7, 9), (9, 11) and ends at
  // (13, 7), and the other two lie one and two pixels lower.
  const int x = (R.Left + R.Right) / 2 - 3, y = (R.Top + R.Bottom) / 2 - 1;
  for (int i = 0; i < 3; ++i) {
    MoveToEx(DC, x, y + i, nullptr);
    LineTo(DC, x + 2, y + 2 + i);
    LineTo(DC, x + 7, y - 3 + i);
  }
}

}  // namespace

// ---- TTBItemViewer -------------------------------------------------------------------------

TTBItemViewer::TTBItemViewer(TTBView* AView, TTBCustomItem* AItem) : FView(AView), FItem(AItem) {
  // The methods below dereference both pointers without checking them.
  vcl::Assert(AView && AItem, L"TBViewers");
}

vcl::String TTBItemViewer::GetCaptionText() const {
  const vcl::String& caption = FItem->Caption();
  // Without a tab, find returns npos and substr gives the whole caption.
  return caption.substr(0, caption.find(L'\t'));
}

vcl::String TTBItemViewer::GetShortcutText() const {
  const vcl::String& caption = FItem->Caption();
  const size_t tab = caption.find(L'\t');
  // A tab wins even with nothing after it: "Open" followed by a bare tab shows no shortcut,
  // although the item may have one.
  if (tab != vcl::String::npos) return caption.substr(tab + 1);
  return FItem->ShortCut() == vcl::scNone ? vcl::String() : vcl::ShortCutToText(FItem->ShortCut());
}

vcl::TCustomImageList* TTBItemViewer::GetImageList() const {
  // The item's own list ends the search even when ImageIndex does not fit it; HasImage then
  // reports no image, and the parents' lists are not tried.
  if (FItem->Images()) return FItem->Images();
  for (const TTBView* view = FView; view; view = view->ParentView())
    if (view->ParentItem() && view->ParentItem()->SubMenuImages())
      return view->ParentItem()->SubMenuImages();
  return nullptr;
}

bool TTBItemViewer::HasImage() const {
  const vcl::TCustomImageList* images = GetImageList();
  return images && FItem->ImageIndex() >= 0 && FItem->ImageIndex() < images->Count();
}

bool TTBItemViewer::ImageShown() const {
  if (!HasImage()) return false;
  switch (FItem->DisplayMode()) {
    case nbdmTextOnly:
      return false;
    case nbdmTextOnlyInMenus:
      // Together with CaptionShown this mode gives the image alone on a button and the text alone
      // in a menu.
      return IsToolbarStyle();
    default:
      return true;
  }
}

bool TTBItemViewer::CaptionShown() const {
  if (!IsToolbarStyle()) return true;
  switch (FItem->DisplayMode()) {
    case nbdmTextOnly:
    case nbdmImageAndText:
      return true;
    default:
      // The caption steps in when there is no image to draw, so that a button in these modes does
      // not come out blank.
      return !HasImage();
  }
}

bool TTBItemViewer::IsToolbarSize() const { return FView->IsToolbar(); }

bool TTBItemViewer::IsToolbarStyle() const {
  return IsToolbarSize() || FItem->HasOption(tboToolbarStyle);
}

bool TTBItemViewer::IsPtInButtonPart(int X, int) const {
  if (!FItem->HasStyle(tbisSubmenu)) return true;
  if (!FItem->HasStyle(tbisCombo)) return false;
  // For a split button 40 pixels wide the arrow part takes 11, so X from 0 to 28 belongs to the
  // button and X from 29 on opens the popup.
  const int arrow = IsToolbarStyle() ? tbSplitArrowWidth : GetSystemMetrics(SM_CXMENUCHECK);
  return X < FBoundsRect.Width() - arrow;
}

vcl::String TTBItemViewer::DisplayText(const vcl::String& Text, UINT& Format) const {
  if (FView->HideAccelerators() && !FView->ShowingAccelerators()) {
    // Text and Format change together. A caller must measure and draw with the Format it gets
    // back, or an ampersand left in the stripped text would be taken for an accelerator mark.
    Format |= DT_NOPREFIX;
    return vcl::StripHotkey(Text);
  }
  return Text;
}

// ---- Measuring -----------------------------------------------------------------------------

namespace {
// The room a menu line gives its image, and so its check mark.
constexpr int kMenuImageSize = 16;
}  // namespace

void TTBItemViewer::CalcSize(vcl::TCanvas* Canvas, int& AWidth, int& AHeight) {
  HDC dc = Canvas->Handle();
  UINT format = 0;
  const vcl::String caption =
      CaptionShown() ? DisplayText(GetCaptionText(), format) : vcl::String();
  const vcl::TSize text = TextSize(dc, caption, format);
  const vcl::TCustomImageList* images = ImageShown() ? GetImageList() : nullptr;
  if (IsToolbarStyle()) {
    // With a 16 by 16 image and a caption of 30 by 13, side by side gives w = 16 + 2 + 34 = 52 and
    // h = 16, so a button of 59 by 22. With the image above, w = 34 and h = 16 + 1 + 13 = 30, so
    // 41 by 36.
    int w = images ? images->Width() : 0, h = images ? images->Height() : 0;
    if (!caption.empty()) {
      if (FItem->HasOption(tboImageAboveCaption)) {
        w = std::max(w, text.cx + 4);
        h += (images ? 1 : 0) + text.cy;
      } else {
        w += (images ? 2 : 0) + text.cx + 4;
        h = std::max(h, text.cy);
      }
    }
    AWidth = w + 7;
    AHeight = h + 6;
    // PaintButton cuts the same widths off the right side again, so the caption and image keep the
    // room measured above.
    if (FItem->HasStyle(tbisSubmenu)) {
      if (FItem->HasStyle(tbisCombo))
        AWidth += tbSplitArrowWidth;
      else if (FItem->HasOption(tboDropdownArrow))
        AWidth += tbDropdownArrowWidth;
    }
    return;
  }
  // A line without an image still reserves the standard image height, which keeps its height and
  // its column in step with lines that have a small image.
  const int imageHeight = images ? images->Height() : kMenuImageSize;
  AHeight = std::max(text.cy, imageHeight) + 4;
  const int column = AHeight;  // the square image column, and as much for the submenu arrow
  // A caption of 30 by 13 without an image gives a height of 20 and a width of 20 + 4 + 30 + 4 +
  // 20 = 78; a shortcut 40 wide brings it to 130.
  AWidth = column + 4 + text.cx + 4 + column;
  UINT shortcutFormat = DT_NOPREFIX;
  const vcl::TSize shortcut = TextSize(dc, GetShortcutText(), shortcutFormat);
  // The caption and the shortcut are painted into one rectangle, from its left and its right end;
  // the extra 12 pixels keep them apart.
  if (shortcut.cx > 0) AWidth += 12 + shortcut.cx;
}

// ---- Painting ------------------------------------------------------------------------------

void TTBItemViewer::Paint(vcl::TCanvas* Canvas, const vcl::TRect& ClientAreaRect, bool IsSelected,
                          bool IsPushed, bool UseDisabledShadow) {
  if (IsToolbarStyle())
    PaintButton(Canvas, ClientAreaRect, IsSelected, IsPushed, UseDisabledShadow);
  else
    PaintMenuLine(Canvas, ClientAreaRect, IsSelected, UseDisabledShadow);
}

// A flat button: raised while hot, sunken while pushed or checked (checked and not pushed on a
// dithered face). A split button whose popup is open shows its main part raised, its arrow part
// sunken.
void TTBItemViewer::PaintButton(vcl::TCanvas* Canvas, const vcl::TRect& R, bool IsSelected,
                                bool IsPushed, bool UseDisabledShadow) {
  HDC dc = Canvas->Handle();
  const bool enabled = FItem->Enabled();
  const bool submenu = FItem->HasStyle(tbisSubmenu);
  const bool combo = submenu && FItem->HasStyle(tbisCombo);
  // IsPushed covers both a held button and an open popup. The capture tells them apart: MouseDown
  // captures the mouse for a press on the main part, but opens the popup from the arrow part
  // without capturing.
  const bool dropDownOpen = combo && IsPushed && FView->Capture() != this;
  const bool pushed = IsPushed && !dropDownOpen;
  const bool hot = IsSelected && enabled;
  const bool checked = FItem->Checked();

  vcl::TRect button = R, arrow;
  if (combo) {
    arrow = vcl::TRect(R.Right - tbSplitArrowWidth, R.Top, R.Right, R.Bottom);
    button.Right = arrow.Left;
  } else if (submenu && FItem->HasOption(tboDropdownArrow)) {
    // This arrow lies inside the button's frame, two pixels from the right edge, whereas a split
    // button's arrow gets a frame of its own. With neither, the rectangle stays empty, and the
    // code below tests for that.
    arrow = vcl::TRect(R.Right - tbDropdownArrowWidth - 2, R.Top, R.Right - 2, R.Bottom);
  }

  if (checked && !pushed) {
    vcl::UniqueBrush dither(
        CreatePatternBrush(vcl::AllocPatternBitmap(vcl::clBtnFace, vcl::clBtnHighlight)->Handle()));
    // One pixel is left free on each side for the edge drawn next.
    vcl::TRect face = button.Inflated(-1, -1);
    FillRect(dc, face.Win(), dither.Get());
  }
  // Pushed and checked come before hot, so a checked button stays sunken under the mouse.
  if (pushed || checked)
    Edge(dc, button, BDR_SUNKENOUTER, BF_RECT);
  else if (hot || dropDownOpen)
    Edge(dc, button, BDR_RAISEDINNER, BF_RECT);
  if (combo) {
    if (dropDownOpen)
      Edge(dc, arrow, BDR_SUNKENOUTER, BF_RECT);
    else if (hot)
      Edge(dc, arrow, BDR_RAISEDINNER, BF_RECT);
  }

  vcl::TRect content = button.Inflated(-2, -2);
  // In a button 67 wide the arrow spans 57 to 65, so the content runs from 2 to 57: the same 55
  // pixels as in a 59 wide button without an arrow.
  if (!combo && !arrow.IsEmpty()) content.Right = arrow.Left;
  // The content moves with the sunken face; the arrow is shifted separately further down.
  if (pushed) content.Offset(1, 1);
  UINT format = DT_SINGLELINE | DT_CENTER | DT_VCENTER;
  const vcl::String caption =
      CaptionShown() ? DisplayText(GetCaptionText(), format) : vcl::String();
  vcl::TCustomImageList* images = ImageShown() ? GetImageList() : nullptr;
  vcl::TRect textRect = content;
  if (images) {
    // Without a caption the image is centred alone, whatever the option says.
    const bool above = FItem->HasOption(tboImageAboveCaption) && !caption.empty();
    const vcl::TSize text = TextSize(dc, caption, format);
    int x, y;
    if (above) {
      x = (content.Left + content.Right - images->Width()) / 2;
      // Image, a one pixel gap and text are centred as one block. In a button 36 high the content
      // runs from 2 to 34, so y = (36 - 16 - 1 - 13) / 2 = 3 and the text starts at 20.
      y = (content.Top + content.Bottom - images->Height() - 1 - text.cy) / 2;
      textRect.Top = y + images->Height() + 1;
    } else {
      const int width = images->Width() + (caption.empty() ? 0 : 2 + text.cx);
      x = (content.Left + content.Right - width) / 2;
      y = (content.Top + content.Bottom - images->Height()) / 2;
      textRect.Left = x + images->Width() + 2;
      // The rectangle is exactly as wide as the text, so that DT_CENTER cannot move the caption
      // away from the image.
      textRect.Right = textRect.Left + text.cx;
    }
    images->Draw(Canvas, x, y, FItem->ImageIndex(), enabled);
  }
  PaintText(dc, caption, textRect, format, vcl::clBtnText, enabled, UseDisabledShadow);
  if (!arrow.IsEmpty()) {
    vcl::TRect a = arrow;
    // A split button's arrow sinks only with its popup, not with a press on the main part; a plain
    // drop-down arrow sinks with the whole button.
    if (dropDownOpen || (pushed && !combo)) a.Offset(1, 1);
    DrawArrow(dc, a, tbadDown, enabled ? vcl::clBtnText : vcl::clGrayText);
  }
}

// A menu line: highlighted while selected; a square image column (the image, sunken while
// checked, or a tick), the caption, the shortcut, and an arrow for a submenu.
void TTBItemViewer::PaintMenuLine(vcl::TCanvas* Canvas, const vcl::TRect& R, bool IsSelected,
                                  bool UseDisabledShadow) {
  HDC dc = Canvas->Handle();
  const bool enabled = FItem->Enabled();
  if (IsSelected) {
    SelectGuard brush(dc, GetStockObject(DC_BRUSH));
    SetDCBrushColor(dc, Rgb(vcl::clHighlight));
    PatBlt(dc, R.Left, R.Top, R.Width(), R.Height(), PATCOPY);
  }
  const vcl::TColor textColor = IsSelected ? vcl::clHighlightText : vcl::clMenuText;
  // CalcSize uses the line's height as the column width too, so both must keep the column square.
  const int column = R.Height();
  const vcl::TRect imageColumn(R.Left, R.Top, R.Left + column, R.Bottom);
  if (vcl::TCustomImageList* images = ImageShown() ? GetImageList() : nullptr) {
    const int x = imageColumn.Left + (column - images->Width()) / 2;
    const int y = imageColumn.Top + (column - images->Height()) / 2;
    // The frame lies one pixel outside the image. The tick is used only when no image is drawn,
    // since both would take the same column.
    if (FItem->Checked())
      Edge(dc, vcl::TRect(x - 1, y - 1, x + images->Width() + 1, y + images->Height() + 1),
           BDR_SUNKENOUTER, BF_RECT);
    images->Draw(Canvas, x, y, FItem->ImageIndex(), enabled);
  } else if (FItem->Checked()) {
    CheckMark(dc, imageColumn, enabled ? textColor : vcl::clGrayText);
  }
  // On the highlight a disabled line gets plain grey text instead of the engraved look.
  const bool engraved = UseDisabledShadow && !IsSelected;
  const vcl::TRect textRect(imageColumn.Right + 4, R.Top, R.Right - column, R.Bottom);
  UINT format = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
  const vcl::String caption = DisplayText(GetCaptionText(), format);
  PaintText(dc, caption, textRect, format, textColor, enabled, engraved);
  PaintText(dc, GetShortcutText(), textRect, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX,
            textColor, enabled, engraved);
  if (FItem->HasStyle(tbisSubmenu))
    DrawArrow(dc, vcl::TRect(R.Right - column, R.Top, R.Right, R.Bottom), tbadRight,
              enabled ? textColor : vcl::clGrayText);
}

// ---- Input ---------------------------------------------------------------------------------

void TTBItemViewer::MouseDown(vcl::TShiftState, int X, int Y, bool& MouseDownOnMenu) {
  if (!FItem->Enabled()) {
    MouseDownOnMenu = false;
    return;
  }
  // A submenu without a split part ends here wherever it is pressed, and MouseUp makes the same
  // test, so it opens its popup but is not executed.
  if (FItem->HasStyle(tbisSubmenu) && !IsPtInButtonPart(X, Y)) {
    FView->OpenPopup(this, false);
    return;
  }
  // Menu lines do not capture, so a press on one line may be released on another, which then
  // executes.
  if (IsToolbarStyle()) FView->CaptureMouse(this);
}

void TTBItemViewer::MouseMove(int, int) {}

void TTBItemViewer::MouseUp(int X, int Y, bool MouseWasDownOnMenu) {
  if (!MouseWasDownOnMenu || !FItem->Enabled()) return;
  if (FItem->HasStyle(tbisSubmenu) && !IsPtInButtonPart(X, Y)) return;
  const vcl::TRect client(0, 0, FBoundsRect.Width(), FBoundsRect.Height());
  // A button needs both: the capture from its own press, which may have been lost since, and a
  // release inside its bounds. Dragging off the button before releasing cancels the click.
  if (IsToolbarStyle() && (FView->Capture() != this || !client.Contains({X, Y}))) return;
  FView->ExecuteViewer(this);
}

void TTBItemViewer::MouseWheel(int, int, int) {}
void TTBItemViewer::KeyDown(WORD&, vcl::TShiftState) {}
void TTBItemViewer::Entering(TTBItemViewer*) {}
void TTBItemViewer::LosingCapture() {}
bool TTBItemViewer::GetCursor(int, int, HCURSOR&) { return false; }

int TTBItemViewer::GetAccRole() const {
  // The items of a menu bar are drawn as buttons but are still reported as menu items, so this
  // test comes before the button roles.
  if (!IsToolbarStyle() || IsMenuBarView(FView)) return ROLE_SYSTEM_MENUITEM;
  if (!FItem->HasStyle(tbisSubmenu)) return ROLE_SYSTEM_PUSHBUTTON;
  return FItem->HasStyle(tbisCombo) ? ROLE_SYSTEM_BUTTONDROPDOWN : ROLE_SYSTEM_BUTTONMENU;
}

void TTBItemViewer::Dispatch(vcl::TMessage& Message) {
  if (Message.Msg != vcl::CM_HINTSHOW) return vcl::TObject::Dispatch(Message);
  auto& info = *reinterpret_cast<vcl::THintInfo*>(Message.LParam);
  const bool toolbarStyle = IsToolbarStyle();
  // Returning here leaves HintStr as it arrived.
  if (!toolbarStyle && !FItem->HasOption(tboShowHint)) return;
  const vcl::String& hint = FItem->Hint();
  info.HintStr = hint.substr(0, hint.find(L'|'));  // the short part of "short|long"
  // A hint such as "|long text" has an empty short part and falls back to the caption as well;
  // "&Open" is then shown as "Open".
  if (info.HintStr.empty() && toolbarStyle) info.HintStr = vcl::StripHotkey(GetCaptionText());
}

// ---- Separators ----------------------------------------------------------------------------

void TTBSeparatorItemViewer::CalcSize(vcl::TCanvas*, int& AWidth, int& AHeight) {
  if (IsToolbarStyle()) {
    // Both sides get the same size, so the flow direction does not matter here.
    AWidth = AHeight = tbToolbarSeparatorSize;
  } else {
    // A separator asks for no width of its own in a menu; Paint draws across whatever width it is
    // given.
    AWidth = 0;
    AHeight = tbMenuSeparatorHeight;
  }
}

// The line runs across the flow; at a line break, and in menus, it runs along the view.
void TTBSeparatorItemViewer::Paint(vcl::TCanvas* Canvas, const vcl::TRect& R, bool, bool, bool) {
  auto* separator = dynamic_cast<TTBSeparatorItem*>(Item());
  if (separator && separator->Blank()) return;
  HDC dc = Canvas->Handle();
  const bool vertical = View()->IsToolbar() && View()->Orientation() == tbvoVertical;
  // In a horizontal toolbar an ordinary separator gives false != false, a vertical line, and one
  // at a line break gives true != false, a horizontal line. A vertical toolbar turns both results
  // round.
  const bool horizontalLine = !View()->IsToolbar() || LineSeparator() != vertical;
  if (horizontalLine) {
    // The etched line is two pixels thick, hence the step back by one: in a menu separator 8 high,
    // y = 3 and the line fills rows 3 and 4.
    const int inset = View()->IsToolbar() ? 0 : 2, y = (R.Top + R.Bottom) / 2 - 1;
    Edge(dc, vcl::TRect(R.Left + inset, y, R.Right - inset, y + 2), EDGE_ETCHED, BF_TOP);
  } else {
    const int x = (R.Left + R.Right) / 2 - 1;
    Edge(dc, vcl::TRect(x, R.Top, x + 2, R.Bottom), EDGE_ETCHED, BF_LEFT);
  }
}

void TTBSeparatorItemViewer::MouseDown(vcl::TShiftState, int, int, bool& MouseDownOnMenu) {
  // Nothing is captured or opened here, whether the item is enabled or not.
  MouseDownOnMenu = false;
}

int TTBSeparatorItemViewer::GetAccRole() const { return ROLE_SYSTEM_SEPARATOR; }

// ---- Chevron -------------------------------------------------------------------------------

void TTBChevronItemViewer::CalcSize(vcl::TCanvas*, int& AWidth, int& AHeight) {
  // Only the size along the flow is set; the other keeps the 0 it arrived with.
  if (View()->Orientation() == tbvoVertical)
    AHeight = tbChevronSize;
  else
    AWidth = tbChevronSize;
}

// A button face with two small chevrons near the start of the line, pointing along the flow.
void TTBChevronItemViewer::Paint(vcl::TCanvas* Canvas, const vcl::TRect& R, bool IsSelected,
                                 bool IsPushed, bool) {
  HDC dc = Canvas->Handle();
  if (IsPushed)
    Edge(dc, R, BDR_SUNKENOUTER, BF_RECT);
  else if (IsSelected)
    Edge(dc, R, BDR_RAISEDINNER, BF_RECT);
  const bool vertical = View()->Orientation() == tbvoVertical;
  // Strokes are worked out along and across the flow and turned into x and y only here, so one set
  // of numbers serves both orientations.
  auto at = [&](int along, int across) {
    return vertical ? POINT{R.Left + across, R.Top + along} : POINT{R.Left + along, R.Top + across};
  };
  // With a length of 13, along = (13 - 7) / 2 = 3, so the two chevrons start at 3 and 7; a pushed
  // button moves them by one pixel both ways.
  const int shift = IsPushed ? 1 : 0, along = (tbChevronSize - 7) / 2 + shift, across = 4 + shift;
  SelectGuard pen(dc, GetStockObject(DC_PEN));
  SetDCPenColor(dc, Rgb(Item()->Enabled() ? vcl::clBtnText : vcl::clGrayText));
  for (int chevron = 0; chevron < 2; ++chevron) {
    for (int thick = 0; thick < 2; ++thick) {
      const int a = along + chevron * 4 + thick;
      // Polyline does not draw its last point, so the stroke aims one step further: from (3, 4)
      // over (5, 6) towards (2, 9) it ends at (3, 8), level with its start.
      const POINT stroke[3] = {at(a, across), at(a + 2, across + 2), at(a - 1, across + 5)};
      Polyline(dc, stroke, 3);
    }
  }
}

}  // namespace tb
