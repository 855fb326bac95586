// The themed viewers and the item helpers of the core unit.
#include "core/KovaViewers.h"

#include <oleacc.h>

#include <algorithm>

#include "core/KovaNexus.h"
#include "framework/KovaUtils.h"
#include "tb/TBText.h"
#include "vcl/Forms.h"
#include "vcl/SysUtils.h"

namespace kova {

using tb::TTBItemViewer;
using tb::TTBView;
using vcl::TCanvas;
using vcl::TSize;

namespace {

int Metric(int Index) { return CurrentTheme->GetIntMetric(Index); }

bool InToolBoxPopup(TTBView* View) { return HasViewKind(GetViewType(View), VIEW_TOOLBOXPOPUP); }

bool IsVertical(const TTBView* View) { return View->Orientation() == tb::tbvoVertical; }

uint32_t DesigningOption(const tb::TTBCustomItem* Item) {
  return Item->HasState(vcl::csDesigning) ? ITEM_DESIGNING : 0;
}


// A Size box centred in R both ways.
void CentreBox(TRect& R, const TSize& Size) {
  // Top is worked out from the old Bottom, so it has to be set first; likewise Left before Right.
  // In a band from 0 to 20 a box 8 high lands at 6 to 14, and a box larger than the band sticks
  // out on both sides.
  R.Top = (R.Top + R.Bottom - Size.cy) / 2;
  R.Bottom = R.Top + Size.cy;
  R.Left = (R.Left + R.Right - Size.cx) / 2;
  R.Right = R.Left + Size.cx;
}

// A menu line's text: one pixel less at the bottom when the theme's image margin is exactly the
// room left around the font, and below the font's external leading.
void PlaceMenuText(TRect& R, TCanvas* Canvas) {
  const TEXTMETRICW tm = Canvas->TextMetrics();
  // With a row 19 high, a font of 16 without external leading and a margin metric of 3, the room
  // left is exactly 3 and the text gets 18 rows.
  if (Metric(METRIC_MENU_IMAGE_MARGIN) == R.Height() - (tm.tmHeight + tm.tmExternalLeading))
    --R.Bottom;
  R.Top += tm.tmExternalLeading;
}

// Lets controls that are not item viewers be drawn with the theme's item routines. It is the
// reverse of GetStateFlags, except that a keyboard hover has no flag and cannot be expressed.
TItemDrawInfo ControlDrawInfo(int Flags, int ViewType) {
  TItemDrawInfo info;
  info.ViewType = ViewType;
  info.ItemOptions = ITEM_TOOLBARSTYLE;
  info.Enabled = !(Flags & STATE_DISABLED);
  info.Pushed = (Flags & STATE_PUSHED) != 0;
  info.HoverKind = (Flags & STATE_HOT) ? HOVER_MOUSE : HOVER_NONE;
  info.Checked = (Flags & STATE_CHECKED) != 0;
  return info;
}

int ControlViewType(int Flags) { return (Flags & CONTROL_PANEL) ? VIEW_DOCKPANEL : VIEW_TOOLBAR; }

}  // namespace

// An enabled selected item looks hovered even when the keyboard selected it. HOVER_KEYBOARD is
// left for a disabled item that was reached without the mouse; under the mouse such an item shows
// no hover.
uint8_t HoverKindOf(bool IsSelected, bool Enabled, bool MouseOverSelected) {
  if (!IsSelected) return HOVER_NONE;
  if (Enabled) return HOVER_MOUSE;
  return MouseOverSelected ? HOVER_NONE : HOVER_KEYBOARD;
}

// ---- Shared helpers -------------------------------------------------------------------------

int GetViewType(TTBView* View) {
  // A view without a window has no kind, and 0 stands for that. The window itself answers the
  // message, so the kind follows from its class and present state.
  if (!View || !View->Window()) return 0;
  vcl::TMessage message{KM_GETVIEWTYPE, 0, 0, 0};
  static_cast<vcl::TObject*>(View->Window())->Dispatch(message);
  return int(message.Result);
}

int GetWindowViewType(vcl::TControl* Control) {
  if (!Control) return 0;
  vcl::TMessage message{KM_GETVIEWTYPE, 0, 0, 0};
  static_cast<vcl::TObject*>(Control)->Dispatch(message);
  return int(message.Result);
}

// The width of a menu's image column, which grows in proportion when the font is taller than the
// image. With a 16 by 16 image and a margin metric of 3, a font of 13 gives 22 * 22 / 22 = 22, and
// a font of 24 gives 22 * 30 / 22 = 30.
int GetPopupMargin(TTBItemViewer* Viewer) {
  TSize image;
  if (auto* viewer = dynamic_cast<TKovaItemViewer*>(Viewer)) image = viewer->GetImageSize();
  // Falls back step by step: the viewer's own image size, the image list's size, then 16 by 16, so
  // that items without images still get a column.
  if (image.cx == 0 || image.cy == 0) {
    if (const vcl::TCustomImageList* images = Viewer->GetImageList())
      image = {images->Width(), images->Height()};
  }
  if (image.cx == 0 || image.cy == 0) image = {16, 16};
  TCanvas* canvas = ScreenBitmap()->Canvas();
  canvas->SetFont(Viewer->View()->Font());
  const TEXTMETRICW tm = canvas->TextMetrics();
  const int m = 2 * Metric(METRIC_MENU_IMAGE_MARGIN);
  const int a = tm.tmHeight + tm.tmExternalLeading + m;
  // A theme without the margin metric (-1) must not make the divisor vanish.
  const int b = std::max(image.cy + m, 1);
  // Multiplying before dividing keeps the integer result from losing the proportion.
  return (image.cx + m) * std::max(a, b) / b;
}

int GetStateFlags(const TItemDrawInfo& Info) {
  int flags = 0;
  if (!Info.Enabled) flags |= STATE_DISABLED;
  // A keyboard hover sets no flag, so font and image handlers see STATE_HOT for the mouse kind
  // alone.
  if (Info.HoverKind == HOVER_MOUSE) flags |= STATE_HOT;
  if (Info.Pushed) flags |= STATE_PUSHED;
  if (Info.Checked) flags |= STATE_CHECKED;
  return flags;
}

TColor GetControlTextColor(int Flags) {
  return CurrentTheme->GetItemFontColor(ControlDrawInfo(Flags, ControlViewType(Flags)));
}

void DrawControlCaption(TCanvas* Canvas, const TRect& R, const String& Caption, int Flags,
                        UINT Format) {
  CurrentTheme->DrawItemCaption(Canvas, R, ControlDrawInfo(Flags, ControlViewType(Flags)), Caption,
                                Format, false);
}

void DrawControlImage(TCanvas* Canvas, const TRect& R, vcl::TCustomImageList* ImageList,
                      int ImageIndex, int Flags) {
  // The view type is VIEW_TOOLBAR here even when Flags has CONTROL_PANEL, unlike for captions and
  // text colour.
  CurrentTheme->DrawItemImage(Canvas, R, ControlDrawInfo(Flags, VIEW_TOOLBAR), ImageList,
                              ImageIndex);
}

// ---- TKovaItemViewer: properties and hit tests ------------------------------------------------

TKovaItemLayout TKovaItemViewer::ItemLayout() const {
  // An item of another class has no layout property and counts as kovalAuto.
  auto* item = dynamic_cast<const TKovaCustomItem*>(Item());
  return item ? item->Layout() : kovalAuto;
}

TKovaItemLayout TKovaItemViewer::EffectiveLayout() const {
  const TKovaItemLayout layout = ItemLayout();
  if (layout != kovalAuto) return layout;
  // An automatic layout puts the image on top when the item asks for it or the view is vertical,
  // and otherwise to the left.
  return Item()->HasOption(tb::tboImageAboveCaption) || IsVertical(View()) ? kovalGlyphTop
                                                                           : kovalGlyphLeft;
}

bool TKovaItemViewer::IsSplit() const {
  return Item()->HasStyle(tb::tbisSubmenu) && Item()->HasStyle(tb::tbisCombo);
}

bool TKovaItemViewer::IsRotated() const {
  // A layout set on the item keeps the caption horizontal even in a vertical view; so does the
  // option to put the image above it.
  return IsVertical(View()) && IsToolbarStyle() && ItemLayout() == kovalAuto &&
         !Item()->HasOption(tb::tboImageAboveCaption);
}

bool TKovaItemViewer::IsToolbarSize() const {
  return TTBItemViewer::IsToolbarSize() || InToolBoxPopup(View());
}

bool TKovaItemViewer::IsPtInButtonPart(int X, int) const {
  // Without a split, an item that opens a submenu has no button part at all, and another item is
  // button all over.
  if (!IsSplit()) return !Item()->HasStyle(tb::tbisSubmenu);
  const int arrow =
      IsToolbarStyle() ? Metric(METRIC_SPLITARROW_WIDTH) : GetSystemMetrics(SM_CXMENUCHECK);
  // X counts from the viewer's left edge. A split button 60 wide with an arrow of 12 has its
  // button part at 0 to 47.
  return X < BoundsRect().Width() - arrow;
}

// A release outside the viewer (a button pressed, then left) executes nothing.
// The release of the press that opened the popup, before the pointer moved, runs nothing: a
// popup that came up under the pointer must not run the item it happens to show there.
void TKovaItemViewer::MouseUp(int X, int Y, bool MouseWasDownOnMenu) {
  TTBItemViewer::MouseUp(X, Y, MouseWasDownOnMenu);
  if (!MouseWasDownOnMenu) return;
  const TRect client(0, 0, BoundsRect().Width(), BoundsRect().Height());
  // IsPtInButtonPart keeps the arrow of a split button, and the whole of a plain submenu item,
  // from being executed as commands.
  if (Item()->Enabled() && client.Contains({X, Y}) && IsPtInButtonPart(X, Y) &&
      View()->Selected() == this && View()->MouseOverSelected())
    View()->ExecuteViewer(this);
}

int TKovaItemViewer::GetAccRole() const {
  auto* item = dynamic_cast<const TKovaCustomItem*>(Item());
  if (item && item->ToolBoxPopup() && item->HasStyle(tb::tbisSubmenu))
    return ROLE_SYSTEM_BUTTONDROPDOWNGRID;
  return TTBItemViewer::GetAccRole();
}

int TKovaItemViewer::GetItemKind() const { return IsToolbarStyle() ? 1 : 2; }

bool TKovaItemViewer::IsImageShown() const {
  // Says nothing about whether an image list exists, so the measuring and painting code also
  // checks the image size.
  return Item()->ImageIndex() >= 0 && DisplayModeShowsImage();
}

bool TKovaItemViewer::DisplayModeShowsImage() const {
  switch (Item()->DisplayMode()) {
    case tb::nbdmDefault:
    case tb::nbdmImageAndText:
      return true;
    case tb::nbdmTextOnlyInMenus:
      return IsToolbarStyle();
    default:
      return false;
  }
}

TSize TKovaItemViewer::GetImageSize() const {
  const vcl::TCustomImageList* images = GetImageList();
  return images ? TSize{images->Width(), images->Height()} : TSize{};
}

UINT TKovaItemViewer::GetTextFlags() const {
  BOOL cues = FALSE;
  // Before Windows 5.0 the underlines count as permanently on. A failed query counts as off, which
  // leaves the decision to the view's own accelerator settings.
  const bool cuesAlwaysOn = !vcl::CheckWin32Version(5, 0) ||
                            (SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &cues, 0) && cues);
  if (!cuesAlwaysOn && View()->HideAccelerators() && !View()->ShowingAccelerators())
    return DT_HIDEPREFIX;
  return 0;
}

// ---- Fonts and text -------------------------------------------------------------------------

void TKovaItemViewer::DoAdjustFont(vcl::TFont* Font, int StateFlags) {
  // Bold comes first, then the item's font settings, then its DoAdjustFont, so each later step can
  // override the earlier ones.
  if (Item()->HasOption(tb::tboDefault)) Font->SetStyle(Font->Style() | vcl::fsBold);
  if (auto* item = dynamic_cast<TKovaCustomItem*>(Item())) {
    item->ApplyFontSettings(Font);
    item->DoAdjustFont(this, Font, StateFlags);
  }
}

TSize TKovaItemViewer::GetTextSize(TCanvas* Canvas, const String& Text, int StateFlags,
                                   bool Rotated, UINT TextFlags) {
  if (Text.empty()) return {};
  // Starts from the view's font each time and applies the adjustments for the given state, so the
  // measured font matches the painted one. As a side effect the canvas keeps this font, and a
  // colour set on it before is lost.
  Canvas->SetFont(View()->Font());
  DoAdjustFont(Canvas->Font(), StateFlags);
  HDC dc = Canvas->Handle();
  if (Rotated) return tb::RotatedTextSize(dc, Text, TextFlags);
  TRect r(0, 0, 1, 0);
  tb::TBDrawText(dc, Text, r, TextFlags | DT_CALCRECT);
  return {r.Right, r.Bottom};
}

TKovaItemViewer::TCaption TKovaItemViewer::MeasureCaption(TCanvas* Canvas, int StateFlags,
                                                          UINT TextFlags) {
  TCaption caption;
  caption.Flags = TextFlags;
  if (!CaptionShown()) return caption;
  caption.Shown = true;
  caption.Rotated = IsRotated();
  // Line breaks in a caption therefore count only for horizontal captions on toolbar-style items.
  if (caption.Rotated || !IsToolbarStyle()) caption.Flags |= DT_SINGLELINE;
  caption.Text = GetCaptionText();
  caption.Size = GetTextSize(Canvas, caption.Text, StateFlags, caption.Rotated, caption.Flags);
  return caption;
}

// ---- Measuring ------------------------------------------------------------------------------

void TKovaItemViewer::CalcSize(TCanvas* Canvas, int& AWidth, int& AHeight) {
  // This is the image list's size even when the item shows no image. A toolbar item tests for that
  // itself, while a menu row keeps the height free.
  TSize image = GetImageSize();
  if (image.cx <= 0 || image.cy <= 0) image = {};
  const TCaption caption = MeasureCaption(Canvas, 0, 0);
  if (IsToolbarStyle())
    CalcToolbarSize(caption, image, AWidth, AHeight);
  else
    CalcMenuSize(Canvas, caption, image, AWidth, AHeight);
  if (auto* item = dynamic_cast<const TKovaCustomItem*>(Item())) {
    // The minimum sizes come last, so they apply to the finished size, arrow and margins included.
    AWidth = std::max(AWidth, item->MinWidth());
    AHeight = std::max(AHeight, item->MinHeight());
  }
}

void TKovaItemViewer::CalcToolbarSize(const TCaption& Caption, const TSize& Image, int& AWidth,
                                      int& AHeight) const {
  const TKovaItemLayout layout = EffectiveLayout();
  // For a caption of 40 by 13 and a 16 by 16 image to its left, without FWide, the width is 6 + 40
  // + 4 + 16 = 66 and the height is the larger of 6 + 13 and 16 + 6, so 22. With the image on top
  // the size is 50 by 35.
  AWidth = AHeight = 6;
  if (Caption.Shown) {
    AWidth += Caption.Size.cx;
    AHeight += Caption.Size.cy;
    (Caption.Rotated ? AHeight : AWidth) += 4;
  }
  if (IsImageShown() && Image.cx > 0 && Image.cy > 0) {
    if (layout == kovalGlyphLeft) {
      AWidth += Image.cx + (FWide ? 1 : 0);
      AHeight = std::max(AHeight, Image.cy + 6);
    } else {
      AHeight += Image.cy;
      AWidth = std::max(AWidth, Image.cx + 7);
    }
  }
  if (!Item()->HasStyle(tb::tbisSubmenu)) return;
  if (IsSplit()) {
    AWidth += Metric(METRIC_SPLITARROW_WIDTH);
  } else if (Item()->HasOption(tb::tboDropdownArrow)) {
    const int d = Metric(METRIC_DROPARROW_WIDTH);
    const bool vertical = IsVertical(View());
    // With an arrow of 8 and a 16 pixel image, 26 pixels are needed between the edges' 7. A width
    // of 30 leaves 23, so it becomes 8 + 16 + 9 = 33, which leaves exactly 26; a width of 50 stays
    // as it is.
    if (layout == kovalGlyphTop && Image.cx != 0 && !Caption.Rotated) {
      // The arrow goes beside the image: the item is only widened where the two do not fit.
      if (!vertical && d + Image.cx + 2 > AWidth - 7) AWidth = d + Image.cx + 9;
      if (vertical && d + Image.cy + 2 > AHeight - 7) AHeight = d + Image.cy + 9;
    } else {
      (vertical ? AHeight : AWidth) += d;
    }
  }
}

void TKovaItemViewer::CalcMenuSize(TCanvas* Canvas, const TCaption& Caption, TSize Image,
                                   int& AWidth, int& AHeight) {
  const int imageMargin = Metric(METRIC_MENU_IMAGE_MARGIN);
  AWidth = 2 * Metric(METRIC_MENU_MARGIN) + Caption.Size.cx;
  AHeight = 2 * imageMargin + Caption.Size.cy + Canvas->TextMetrics().tmExternalLeading;
  // Rows without images get the height of one with a 16 pixel image, so that a menu's rows do not
  // vary for that reason.
  if (Image.cx == 0) Image = {16, 16};
  // The height has to be final here, because the shortcut and arrow widths below are built on it.
  // With a margin metric of 3, a 13 pixel caption without external leading needs 19 and a 16 pixel
  // image needs 22, so the row is 22 high.
  AHeight = std::max(AHeight, 2 * imageMargin + Image.cy);
  AWidth += Metric(METRIC_MENU_IMAGE_GAP) + GetPopupMargin(this) + Metric(METRIC_MENU_TEXT_GAP) +
            Metric(METRIC_MENU_SHORTCUT_GAP);
  const String shortcut = GetShortcutText();
  // In a row 22 high, a shortcut 40 wide adds 40 + 22 - 6 = 56 pixels.
  if (!shortcut.empty()) AWidth += tb::PrefixTextWidth(Canvas->Handle(), shortcut) + AHeight - 6;
  AWidth += AHeight;  // the square of the submenu arrow
}

// ---- Painting -------------------------------------------------------------------------------

TItemDrawInfo TKovaItemViewer::BuildDrawInfo(bool IsSelected, bool IsPushed, bool DropPushed,
                                             const TSize& Image) {
  tb::TTBCustomItem* item = Item();
  TTBView* view = View();
  const bool toolbarStyle = IsToolbarStyle();
  const bool submenu = item->HasStyle(tb::tbisSubmenu);
  TItemDrawInfo info;
  info.ViewType = GetViewType(view);
  info.ItemOptions = (toolbarStyle ? ITEM_TOOLBARSTYLE : 0) | (IsSplit() ? ITEM_SPLIT : 0) |
                     (submenu ? ITEM_SUBMENU : 0) | DesigningOption(item) |
                     (vcl::Application && vcl::Application->Active() ? ITEM_APPACTIVE : 0);
  // While the view is being customized, disabled items are drawn as enabled; the hover kind below
  // follows this value and not the item's own state.
  info.Enabled = item->Enabled() || view->Customizing();
  info.Pushed = IsPushed;
  info.Checked = item->Checked();
  info.ImageShown = Image.cx > 0;
  info.ImageWidth = Image.cx;
  info.ImageHeight = Image.cy;
  info.HoverKind = HoverKindOf(IsSelected, info.Enabled, view->MouseOverSelected());
  const bool opened = (view->RootView()->InModalLoop() && view->OpenViewer()) || submenu;
  // A pushed submenu item counts as the popup's parent at once; a pushed item of another kind does
  // so only while a modal loop has an open viewer. For a split button the arrow part decides,
  // since its main part is not pushed then.
  info.IsPopupParent = toolbarStyle && opened && (IsSplit() ? DropPushed : IsPushed);
  // A split button reports a horizontal view even on a vertical toolbar, because its arrow part is
  // cut from the right side there too.
  info.IsVertical = IsVertical(view) && !IsSplit();
  info.PopupMargin = GetPopupMargin(this);
  return info;
}

void TKovaItemViewer::Paint(TCanvas* Canvas, const vcl::TRect& ClientAreaRect, bool IsSelected,
                            bool IsPushed, bool) {
  // A split button whose popup is open: its main part is not pushed, its arrow part is.
  const bool dropPushed = IsSplit() && IsPushed && !View()->Capture();
  if (dropPushed) IsPushed = false;
  // An image that is not shown gets size zero, so the tests of image.cx further down also mean
  // that there is something to draw.
  TSize image = IsImageShown() ? GetImageSize() : TSize{};
  if (image.cx <= 0 || image.cy <= 0) image = {};
  TItemDrawInfo info = BuildDrawInfo(IsSelected, IsPushed, dropPushed, image);

  const bool toolbarStyle = IsToolbarStyle();
  const int stateFlags = GetStateFlags(info);
  Canvas->SetFont(View()->Font());
  Canvas->Font()->SetColor(CurrentTheme->GetItemFontColor(info));
  DoAdjustFont(Canvas->Font(), stateFlags);
  // Kept aside because measuring the caption sets the canvas font again and drops the colour.
  // PaintText puts it back, and a colour chosen in DoAdjustFont survives this way.
  const TColor textColor = Canvas->Font()->Color();
  TCaption caption = MeasureCaption(Canvas, stateFlags, GetTextFlags());

  TRect r = ClientAreaRect, textRect;
  const TKovaItemLayout layout = EffectiveLayout();
  const bool hasArrow =
      Item()->HasStyle(tb::tbisSubmenu) && (IsSplit() || Item()->HasOption(tb::tboDropdownArrow));
  // Needs a shown image above a horizontal caption that is not empty. Otherwise the arrow gets a
  // band of its own at the right or, in a vertical view, at the bottom.
  const bool arrowBesideImage =
      hasArrow && !IsSplit() && toolbarStyle &&
      (ItemLayout() == kovalGlyphTop ||
       (ItemLayout() == kovalAuto && Item()->HasOption(tb::tboImageAboveCaption))) &&
      image.cx > 0 && !caption.Rotated && caption.Size.cx > 0;
  if (toolbarStyle) {
    // Has to run before caption and image: it paints what lies under them and shrinks r to the
    // room they share.
    PaintButtonFace(Canvas, r, info, hasArrow, arrowBesideImage, dropPushed, caption.Size, image);
  } else {
    textRect = r;
    CurrentTheme->DrawMenuItem(Canvas, textRect, info);
    const int m = Metric(METRIC_MENU_MARGIN);
    // The text starts to the right of the image column, while r keeps that column for the image or
    // check mark drawn later.
    textRect.Left += info.PopupMargin + m;
    textRect.Right -= m;
    r.Left += m;
    r.Right -= m;
  }

  if (caption.Shown) {
    if (toolbarStyle) {
      textRect = r;
      caption.Flags |= DT_CENTER | DT_VCENTER;
      if (info.ImageShown && layout == kovalGlyphLeft) {
        textRect.Left += image.cx + 3;
        caption.Flags &= ~DT_CENTER;
      } else if (info.ImageShown) {
        textRect.Top += image.cy + 1 + (caption.Rotated ? 3 : 0);
        caption.Flags &= ~DT_VCENTER;
      }
      // In an item of 66 by 22, r is 2 to 64 by 2 to 20. Past a 16 pixel image the text area
      // starts at 21, and a caption of 40 by 13 is centred to 22 to 62 by 4 to 17.
      CentreBox(textRect, caption.Size);
    } else {
      caption.Flags |= DT_VCENTER;
      // Measured again because DT_VCENTER has joined the flags since MeasureCaption.
      const TSize size = GetTextSize(Canvas, caption.Text, stateFlags, false, caption.Flags);
      textRect.Left += Metric(METRIC_MENU_IMAGE_GAP) + Metric(METRIC_MENU_TEXT_GAP);
      PlaceMenuText(textRect, Canvas);
      textRect.Right = textRect.Left + size.cx;
    }
    PaintText(Canvas, ClientAreaRect, textRect, info, caption.Text, caption.Flags, caption.Rotated,
              textColor);
  }

  const String shortcut = toolbarStyle ? String() : GetShortcutText();
  if (!shortcut.empty()) {
    textRect = r;
    // Leaves a square as wide as the row is high free at the right for the submenu arrow. With r
    // ending at 200, a height of 22 and a text 40 wide, the shortcut starts at 138 and ends at
    // 178.
    textRect.Left = r.Right - r.Height() - tb::PrefixTextWidth(Canvas->Handle(), shortcut);
    PlaceMenuText(textRect, Canvas);
    PaintText(Canvas, ClientAreaRect, textRect, info, shortcut, caption.Flags, false, textColor);
  }

  // A checked menu row without an image gets a check mark in the image column; a checked toolbar
  // item shows its state through the button face.
  if (info.ImageShown || (!toolbarStyle && info.Checked)) {
    TRect imageRect = r;
    if (toolbarStyle) {
      // Moves the image left to make room for the arrow, so that the pair looks centred. An arrow
      // width of 8 gives -7 / 2, which truncates to -3.
      if (arrowBesideImage) imageRect.Offset((1 - Metric(METRIC_DROPARROW_WIDTH)) / 2, 0);
      if (layout == kovalGlyphLeft)
        imageRect.Right = imageRect.Left + image.cx + 2;
      else
        imageRect.Bottom = imageRect.Top + image.cy + 2;
    } else {
      imageRect.Right = imageRect.Left + ClientAreaRect.Height();  // the square image column
    }
    if (info.ImageShown) {
      // Left and Top move first, while the rectangle still has its full size; then it is cut to
      // the image. In the 66 by 22 item, 2 to 20 becomes 3 to 19.
      imageRect.Left += (imageRect.Width() - image.cx) / 2;
      imageRect.Top += (imageRect.Height() - image.cy) / 2;
      imageRect.Right = imageRect.Left + image.cx;
      imageRect.Bottom = imageRect.Top + image.cy;
      PaintItemImage(Canvas, imageRect, info);
    } else {
      CurrentTheme->DrawCheckMark(Canvas, imageRect, info);
    }
  }
}

// The button (or a split button's two parts) and the drop-down arrow; R becomes the content
// rectangle: without the arrow's band, and 2 pixels inside the frame.
void TKovaItemViewer::PaintButtonFace(TCanvas* Canvas, TRect& R, TItemDrawInfo& Info, bool HasArrow,
                                      bool ArrowBesideImage, bool DropPushed, const TSize& TextSize,
                                      const TSize& Image) {
  const int d = Metric(METRIC_DROPARROW_WIDTH), g = Metric(METRIC_DROPARROW_MARGIN);
  const int width = R.Width(), height = R.Height();
  const bool vertical = IsVertical(View());
  TRect arrow;
  if (HasArrow) {
    Info.SplitPart = SPLIT_DROPDOWN;
    if (IsSplit()) {
      Info.SplitPart = SPLIT_MAIN;
      // The arrow's strip is cut from R before drawing, so R holds just the main part from here
      // on.
      arrow = TRect(R.Right - Metric(METRIC_SPLITARROW_WIDTH), R.Top, R.Right, R.Bottom);
      R.Right = arrow.Left;
    } else if (ArrowBesideImage) {
      // Beside the image, over the rows the image takes.
      arrow.Right = (R.Left + R.Right + Image.cx + d + 4) / 2;
      // For an item 50 wide, a 16 pixel image and an arrow of 8, the arrow takes 31 to 39. Paint
      // places the image at 14 to 30, so the two stand side by side without overlapping.
      arrow.Left = arrow.Right - d;
      arrow.Top = R.Top + (height - Image.cy - TextSize.cy) / 2;
      arrow.Bottom = arrow.Top + Image.cy;
    } else if (vertical) {
      arrow = TRect(0, height - d - g, width, height - g);
    } else {
      arrow = TRect(width - d - g, 0, width - g, height);
    }
  }
  CurrentTheme->DrawItemButton(Canvas, R, Info);
  if (IsSplit() && HasArrow) {
    // Info belongs to the caller, which still draws the caption and image with it. The main part's
    // state is therefore saved here and put back once the arrow part is drawn.
    const bool pushed = Info.Pushed, checked = Info.Checked;
    Info.Pushed = DropPushed;
    // The checked state is shown on the main part and not on the arrow.
    Info.Checked = false;
    Info.SplitPart = SPLIT_ARROW;
    CurrentTheme->DrawItemButton(Canvas, arrow, Info);
    Info.SplitPart = SPLIT_MAIN;
    Info.Pushed = pushed;
    Info.Checked = checked;
  } else if (HasArrow) {
    CurrentTheme->DrawDropDownArrow(Canvas, arrow, Info);
    // The button was drawn over the full rectangle, arrow included; only the content gives up the
    // arrow's band. An arrow beside the image takes nothing, as the caption below can use the full
    // width.
    if (!ArrowBesideImage) (vertical ? R.Bottom : R.Right) -= d;
  }
  R.Inflate(-2, -2);
}

void TKovaItemViewer::PaintText(TCanvas* Canvas, const TRect& ClientAreaRect, TRect TextRect,
                                const TItemDrawInfo& Info, const String& Text, UINT TextFlags,
                                bool Rotated, TColor TextColor) {
  Canvas->Font()->SetColor(TextColor);
  bool paintDefault = true;
  // An override may move TextRect, which the theme's drawing then uses, or clear paintDefault to
  // replace that drawing. TextRect is this method's own copy, so the caller's rectangle stays as
  // it was.
  DoPaintCaption(Canvas, ClientAreaRect, TextRect, Rotated, paintDefault);
  if (paintDefault) CurrentTheme->DrawItemCaption(Canvas, TextRect, Info, Text, TextFlags, Rotated);
}

void TKovaItemViewer::DoPaintCaption(TCanvas*, const TRect&, TRect&, bool, bool&) {}

void TKovaItemViewer::PaintItemImage(TCanvas* Canvas, const TRect& ARect,
                                     const TItemDrawInfo& Info) {
  vcl::TCustomImageList* images = GetImageList();
  const int index = Item()->ImageIndex();
  // An index beyond the list's end draws nothing, and the item's OnDrawImage is not called either.
  if (!images || index < 0 || index >= images->Count()) return;
  CurrentTheme->DrawItemImage(Canvas, ARect, Info, images, index);
  auto* item = dynamic_cast<TKovaCustomItem*>(Item());
  if (!item || !item->OnDrawImage) return;
  TPoint shift;
  // The handler gets the unshifted rectangle and the theme's shift separately, so it can line its
  // drawing up with the image.
  CurrentTheme->GetImageShift(Canvas, Info, images, shift);
  item->DoDrawImage(this, Canvas, ARect, shift, GetStateFlags(Info));
}

// ---- Separator and chevron ------------------------------------------------------------------

void TKovaSeparatorItemViewer::CalcSize(TCanvas* Canvas, int& AWidth, int& AHeight) {
  auto* separator = dynamic_cast<const TKovaSeparatorItem*>(Item());
  // A negative size means that none is set. The theme's metric is used then, and when that is
  // negative too, the base class measures.
  const int size = separator ? separator->Size() : -1;
  const bool toolbarStyle = IsToolbarStyle();
  if (size >= 0) {
    // In a menu a fixed size is the height alone, and the separator asks for no width of its own.
    AWidth = toolbarStyle ? size : 0;
    AHeight = size;
    return;
  }
  const int themed =
      Metric(toolbarStyle ? METRIC_TOOLBAR_SEPARATOR_SIZE : METRIC_MENU_SEPARATOR_SIZE);
  if (themed < 0) return TTBSeparatorItemViewer::CalcSize(Canvas, AWidth, AHeight);
  AWidth = AHeight = themed;
}

void TKovaSeparatorItemViewer::Paint(TCanvas* Canvas, const vcl::TRect& ClientAreaRect, bool,
                                     bool IsPushed, bool) {
  auto* separator = dynamic_cast<const TKovaSeparatorItem*>(Item());
  // A separator of size 0 takes up room for nothing, not even the theme's line.
  if (separator && separator->Size() == 0) return;
  const bool toolbarStyle = IsToolbarStyle();
  auto* base = dynamic_cast<const tb::TTBSeparatorItem*>(Item());
  TItemDrawInfo info;
  info.ViewType = GetViewType(View());
  info.ItemOptions = (toolbarStyle ? ITEM_TOOLBARSTYLE : 0) | DesigningOption(Item());
  // The theme learns that a separator is blank by getting it as disabled.
  info.Enabled = !(base && base->Blank());
  info.Pushed = IsPushed;
  info.IsVertical = IsVertical(View());
  if (!toolbarStyle) info.PopupMargin = GetPopupMargin(this);
  const bool lineSeparator = LineSeparator();
  // Menus draw horizontal lines; a chevron popup is laid out as a toolbar and follows its rule.
  const bool inPopup =
      HasViewKind(info.ViewType, VIEW_POPUP) && !HasViewKind(info.ViewType, VIEW_CHEVRONPOPUP);
  // On a horizontal toolbar an ordinary separator gives false != false, a vertical line between
  // two items, and a line separator gives true, a horizontal one between two rows. A vertical
  // toolbar turns both around.
  const bool horizontal = lineSeparator != info.IsVertical || !View()->IsToolbar() || inPopup;
  CurrentTheme->DrawSeparator(Canvas, ClientAreaRect, info, horizontal, lineSeparator);
}

bool TKovaSeparatorItemViewer::IsToolbarSize() const {
  return TTBSeparatorItemViewer::IsToolbarSize() || InToolBoxPopup(View());
}

void TKovaChevronItemViewer::Paint(TCanvas* Canvas, const vcl::TRect& ClientAreaRect,
                                   bool IsSelected, bool IsPushed, bool) {
  TItemDrawInfo info;
  info.ViewType = GetViewType(View());
  info.ItemOptions = ITEM_TOOLBARSTYLE | DesigningOption(Item());
  info.Enabled = Item()->Enabled() || View()->Customizing();
  // A pushed chevron has its popup open, so it is drawn as that popup's parent as well.
  info.Pushed = info.IsPopupParent = IsPushed;
  info.HoverKind = HoverKindOf(IsSelected, info.Enabled, View()->MouseOverSelected());
  info.IsVertical = IsVertical(View());
  CurrentTheme->DrawChevron(Canvas, ClientAreaRect, info);
}

}  // namespace kova
