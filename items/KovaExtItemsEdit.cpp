// The themed edit item and its viewer.
#include <algorithm>

#include "core/KovaNexus.h"
#include "core/KovaPopups.h"
#include "core/KovaViewers.h"
#include "framework/KovaUtils.h"
#include "items/KovaExtItems.h"
#include "tb/TBText.h"
#include "tb/TBView.h"

namespace kova {

using tb::TTBItemViewer;
using tb::TTBView;
using vcl::String;
using vcl::TCanvas;

namespace {

int Metric(int Index) { return CurrentTheme->GetIntMetric(Index); }
bool BoolMetric(int Index) { return CurrentTheme->GetBoolMetric(Index); }

bool InToolBoxPopup(TTBView* View) { return HasViewKind(GetViewType(View), VIEW_TOOLBOXPOPUP); }

}  // namespace

// ---- TKovaEditItem ----------------------------------------------------------------------------

TKovaEditItem::TKovaEditItem(vcl::TComponent* AOwner)
    : TTBEditItem(AOwner), FFontSettings(std::make_unique<TFontSettings>()) {
  FFontSettings->OnChange = [this](vcl::TObject*) { Change(true); };
}

// Leaves the tree while still whole, so that no view measures the item once its font settings
// are gone.
TKovaEditItem::~TKovaEditItem() {
  Destroying();
  if (Parent()) Parent()->Remove(this);
}

void TKovaEditItem::SetAlignment(vcl::TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  Change(true);
}

void TKovaEditItem::SetPasswordChar(wchar_t Value) {
  if (Value == FPasswordChar) return;
  FPasswordChar = Value;
  Change(true);
}

void TKovaEditItem::SetShowImage(bool Value) {
  FShowImage = Value;
  Change(true);
}

// False only for a vertical view without tboUseEditWhenVertical. The CreateViewer methods of this
// class and its drop-down and combo descendants use it to choose between a field and a plain item
// viewer.
bool TKovaEditItem::ShowsField(const TTBView* View) const {
  return (EditOptions() & tb::tboUseEditWhenVertical) || View->Orientation() != tb::tbvoVertical;
}

std::unique_ptr<TTBItemViewer> TKovaEditItem::CreateViewer(TTBView* View) {
  if (ShowsField(View)) return std::make_unique<TKovaEditItemViewer>(View, this);
  return std::make_unique<TKovaItemViewer>(View, this);
}

tb::TTBPopupWindow* TKovaEditItem::CreatePopupWindow(TTBView* ParentView,
                                                     TTBItemViewer* ParentViewer,
                                                     bool PositionAsSubmenu, bool SelectFirst) {
  return new TKovaPopupWindow(ParentView, ParentViewer, this, PositionAsSubmenu, SelectFirst);
}

void TKovaEditItem::GetPopupPosition(TTBView* ParentView, tb::TTBPopupWindow* PopupWindow,
                                     tb::TTBPopupPositionRec& Rec) {
  TTBEditItem::GetPopupPosition(ParentView, PopupWindow, Rec);
  // Set after the base call, which fills in the record: list popups open without the sound.
  Rec.PlaySound = !HasViewKind(GetWindowViewType(PopupWindow), VIEW_LISTPOPUP);
}

void TKovaEditItem::HandleEditChange(vcl::TControl*, const String& Text) {
  if (OnChange) OnChange(this, Text);
}

int TKovaEditItem::GetImageIndex() const { return ImageIndex(); }

void TKovaEditItem::DoBeginEdit(tb::TTBEditItemViewer* Viewer) {
  if (vcl::TEdit* edit = Viewer->EditControl()) {
    edit->SetAlignment(FAlignment);
    edit->SetPasswordChar(FPasswordChar);
    edit->SelectAll();
    edit->SetReadOnly(FReadOnly);
    FFontSettings->Apply(edit->Font());
  }
  // The viewer is reached only through the weak reference after the base call, in case that call
  // destroyed it. A null result, or a viewer of another class, is then simply not hooked.
  const tb::TTBWeakRef<TTBItemViewer> alive = Viewer->Ref();
  TTBEditItem::DoBeginEdit(Viewer);
  if (auto* viewer = dynamic_cast<TKovaEditItemViewer*>(alive.Get())) viewer->HookEditControl();
}

// ---- TKovaEditItemViewer: the edit control ----------------------------------------------------

TKovaEditItemViewer::~TKovaEditItemViewer() {
  // Null when no edit was hooked or the edit has already gone. An edit that outlives the viewer
  // must get its own procedure back, because both handlers hold a pointer to this viewer.
  TKovaEdit* edit = FHookedEdit.Get();
  if (!edit) return;
  edit->WindowProc = std::move(FSavedWndProc);
  edit->OnChange = nullptr;
}

vcl::TEdit* TKovaEditItemViewer::CreateEditControl() {
  // HookEditControl looks for this very class; an edit of another class would work but never
  // report its changes or messages here.
  auto* edit = new TKovaEdit(nullptr);
  edit->SetAlignment(KovaEditItem()->Alignment());
  edit->SetPasswordChar(KovaEditItem()->PasswordChar());
  return edit;
}

// To be called once for each edit control: a second call would save the hook itself as the
// procedure to pass messages on to, and they would go round without end.
void TKovaEditItemViewer::HookEditControl() {
  auto* edit = dynamic_cast<TKovaEdit*>(EditControl());
  if (!edit) return;
  edit->OnChange = [this, edit](vcl::TObject*) { DoEditChange(edit, edit->Text()); };
  FHookedEdit = edit->Ref();
  FSavedWndProc = edit->WindowProc;
  edit->WindowProc = [this](vcl::TMessage& Message) { EditControlMessage(Message); };
}

void TKovaEditItemViewer::EditControlMessage(vcl::TMessage& Message) {
  // The edit is ending: the field loses the hot look it kept meanwhile.
  if (Message.Msg == WM_KILLFOCUS) View()->Invalidate(this);
  // A message that HandleEditMessage answers with true stops here and never reaches the edit.
  if (HandleEditMessage(Message) || !FSavedWndProc) return;
  // A copy: the saved procedure may end the edit, and with it this hook.
  const vcl::TWndMethodRef saved = FSavedWndProc;
  saved(Message);
}

// The hook for descendants: they return true for messages they have dealt with, as the combo box
// does for Up and Down.
bool TKovaEditItemViewer::HandleEditMessage(vcl::TMessage&) { return false; }

void TKovaEditItemViewer::DoEditChange(vcl::TControl* EditControl, const String& Text) {
  KovaEditItem()->HandleEditChange(EditControl, Text);
}

void TKovaEditItemViewer::ShowItemTextInEdit() {
  vcl::TEdit* edit = EditControl();
  if (!edit) return;
  edit->SetText(KovaEditItem()->Text());
  // All is selected so that the next keystroke replaces the text.
  edit->SelectAll();
}

// ---- TKovaEditItemViewer: state records ---------------------------------------------------------

bool TKovaEditItemViewer::IsToolbarSize() const {
  return TTBEditItemViewer::IsToolbarSize() || InToolBoxPopup(View());
}

bool TKovaEditItemViewer::IsToolbarStyle() const {
  // In a toolbox popup the item is laid out as on a toolbar, so Geometry leaves out the caption
  // column there.
  return TTBEditItemViewer::IsToolbarStyle() || InToolBoxPopup(View());
}

void TKovaEditItemViewer::GetItemInfo(TItemDrawInfo& ItemInfo, bool IsHoverItem, bool IsPushed,
                                      bool) {
  ItemInfo = {};
  TTBView* view = View();
  const bool toolbarStyle = IsToolbarStyle();
  ItemInfo.ViewType = GetViewType(view);
  ItemInfo.ItemOptions = (toolbarStyle ? ITEM_TOOLBARSTYLE : 0) |
                         (Item()->HasState(vcl::csDesigning) ? ITEM_DESIGNING : 0);
  // While the view is being customized, disabled items are drawn as enabled.
  ItemInfo.Enabled = Item()->Enabled() || view->Customizing();
  ItemInfo.Pushed = IsPushed;
  ItemInfo.Checked = Item()->Checked();
  // An enabled item always gets the mouse look. A disabled one shows the keyboard look if the
  // selection did not come from the mouse, and otherwise none.
  if (IsHoverItem)
    ItemInfo.HoverKind = ItemInfo.Enabled             ? HOVER_MOUSE
                         : !view->MouseOverSelected() ? HOVER_KEYBOARD
                                                      : HOVER_NONE;
  if (!toolbarStyle) ItemInfo.PopupMargin = GetPopupMargin(this);
}

void TKovaEditItemViewer::GetEditInfo(TEditDrawInfo& EditInfo, const TItemDrawInfo&) {
  // Descendants call this first and then add their button. The widths are the same indents that
  // Geometry takes off the text area, so the frame's drawing and the text agree.
  EditInfo = {};
  EditInfo.LeftButtonWidth = GetIndentBefore();
  EditInfo.RightButtonWidth = GetIndentAfter();
}

bool TKovaEditItemViewer::ShowImage() const { return KovaEditItem()->ShowImage(); }

int TKovaEditItemViewer::GetIndentBefore() {
  const vcl::TCustomImageList* images = GetImageList();
  // Two pixels separate image and text: images 16 wide give an indent of 18.
  return ShowImage() && images ? images->Width() + 2 : 0;
}

int TKovaEditItemViewer::GetIndentAfter() { return 0; }

// ---- TKovaEditItemViewer: geometry ------------------------------------------------------------

void TKovaEditItemViewer::SelectItemFont(TCanvas* Canvas, TColor Color) {
  // The order matters: the view's font is the base, the colour comes next, and the item's own
  // settings have the last word.
  Canvas->SetFont(View()->Font());
  if (Color != vcl::clNone) Canvas->Font()->SetColor(Color);
  KovaEditItem()->FontSettings()->Apply(Canvas->Font());
}

// One layout serves measuring, painting and the edit control's place: the caption column of a
// menu (in the text column or from the left edge), the field to the right of it, and the text
// area inside the field's frame, its margins and the indents.
TKovaEditItemViewer::TFieldGeometry TKovaEditItemViewer::Geometry(TCanvas* Canvas, int Width,
                                                                  int Height) {
  TFieldGeometry g;
  TRect r(0, 0, Width, Height);
  // Only the menu style has a caption column; on a toolbar the field takes the whole rectangle.
  if (!IsToolbarStyle()) {
    const String& caption = KovaEditItem()->EditCaption();
    int w = 0;
    if (!caption.empty()) {
      SelectItemFont(Canvas);
      w = tb::PrefixTextWidth(Canvas->Handle(), caption);
    }
    const int margin = Metric(METRIC_MENU_MARGIN);
    const bool inTextColumn = BoolMetric(BOOL_EDIT_LABEL_IN_TEXT_COLUMN);
    int indent = 0;
    if (inTextColumn) {
      // With text gap 4, popup margin 20, margin 2, shortcut gap 10 and a caption 50 wide, indent
      // is 27 and Frame runs from 0 to 89. Taking the gap off again gives a caption from 27 to 79
      // and a field that starts at 79.
      indent = Metric(METRIC_MENU_TEXT_GAP) + GetPopupMargin(this) + margin + 1;
      r.Right = r.Left + indent + margin + (w > 0 ? Metric(METRIC_MENU_SHORTCUT_GAP) + w : 0);
      g.Frame = r;
      r.Right -= Metric(METRIC_MENU_SHORTCUT_GAP);
    } else if (w > 0) {
      // With the same numbers the caption starts at 4 and both it and Frame end at 64; the field
      // follows after the label gap.
      indent = Metric(METRIC_MENU_TEXT_GAP);
      r.Right = r.Left + indent + w + Metric(METRIC_MENU_SHORTCUT_GAP);
      g.Frame = r;
    } else {
      r.Right = r.Left;  // no caption column: the field starts at the left edge
    }
    r.Left += indent;
    // Without a caption the rectangle keeps its default, and Paint skips it as empty.
    if (w > 0) g.Caption = r;
    r.Left = r.Right;
    r.Right = Width;
    if (inTextColumn)
      r.Right -= margin;
    else if (w > 0)
      r.Left += Metric(METRIC_EDIT_LABEL_GAP);
  }
  g.Field = r;
  const int frame = Metric(METRIC_EDIT_FRAME);
  g.TextArea = r;
  // Frame and margins come off all four sides; the image and button indents then come off the left
  // and right only.
  g.TextArea.Inflate(-(frame + Metric(METRIC_EDIT_TEXT_MARGIN_X)),
                     -(frame + Metric(METRIC_EDIT_TEXT_MARGIN_Y)));
  g.TextArea.Left += GetIndentBefore();
  g.TextArea.Right -= GetIndentAfter();
  return g;
}

// The field is EditWidth wide, after the caption column where there is one.
void TKovaEditItemViewer::CalcSize(TCanvas* Canvas, int& AWidth, int& AHeight) {
  SelectItemFont(Canvas);
  const int textHeight = Canvas->TextHeight(L"Wg") + 1;
  const int frame = Metric(METRIC_EDIT_FRAME);
  const TFieldGeometry g = Geometry(Canvas, 0, 0);  // the field's left edge needs no width
  // Geometry ran with width 0, so Field.Right is 0 or minus the right margin, and subtracting it
  // adds that margin back. A field starting at 79 with EditWidth 100 and margin 2 gives 181, of
  // which the field gets 79 to 179.
  AWidth = g.Field.Left + KovaEditItem()->EditWidth() - g.Field.Right;
  AHeight = textHeight;
  // Menus add a quarter of the text height, rounded up: 16 becomes 20. Toolbars add just the
  // frame.
  if (!IsToolbarStyle())
    AHeight += (textHeight + 3) / 4;
  else
    AHeight += 2 * frame;
  // The least height at which frame and margins still leave room for a line: text 16, margin 1 and
  // frame 2 need 22.
  const int minimum = 2 * Metric(METRIC_EDIT_TEXT_MARGIN_Y) + textHeight + 2 * frame;
  AHeight = std::max(AHeight, minimum);
  // Both branches only ever round up, so the minimum still holds: 22 stays 22 when even heights
  // are wanted and becomes 23 otherwise.
  if (BoolMetric(BOOL_EDIT_HEIGHT_EVEN))
    AHeight += AHeight & 1;
  else
    AHeight |= 1;
}

// The text area in the view's window; the layer shrinks it by tbEditFieldInset for the control.
void TKovaEditItemViewer::GetEditRect(TRect& R) {
  const TRect bounds = BoundsRect();
  // There is no paint canvas here, so the caption is measured on the screen bitmap's. The size
  // must match the one Paint uses, or the control would not cover the drawn text.
  const TFieldGeometry g = Geometry(ScreenBitmap()->Canvas(), bounds.Width(), bounds.Height());
  R = g.TextArea;
  // Grown by the amount the layer takes off, so that the control ends up exactly on the text area.
  R.Inflate(tb::tbEditFieldInset, tb::tbEditFieldInset);
  R.Offset(bounds.Left, bounds.Top);
}

// ---- TKovaEditItemViewer: painting ------------------------------------------------------------

void TKovaEditItemViewer::Paint(TCanvas* Canvas, const TRect& ClientAreaRect, bool IsSelected,
                                bool IsPushed, bool UseDisabledShadow) {
  TKovaEditItem* item = KovaEditItem();
  TItemDrawInfo info;
  // A field being edited keeps its hot look when the mouse moves on.
  GetItemInfo(info, IsSelected || Editing(), IsPushed, UseDisabledShadow);
  TEditDrawInfo edit;
  GetEditInfo(edit, info);
  TFieldGeometry g = Geometry(Canvas, ClientAreaRect.Width(), ClientAreaRect.Height());
  const TPoint origin{ClientAreaRect.Left, ClientAreaRect.Top};
  // Geometry counts from the item's corner, so each rectangle moves to where the item is painted.
  // Empty ones stay empty, which the tests below rely on.
  for (TRect* r : {&g.Caption, &g.Frame, &g.Field, &g.TextArea}) r->Offset(origin.X, origin.Y);

  // Goes before the field: with the caption in the text column this frame reaches a shortcut gap
  // past the field's left edge, and drawn later it could cover the field.
  if (!g.Frame.IsEmpty()) CurrentTheme->DrawMenuItemFrame(Canvas, g.Frame, info);
  if (!g.Caption.IsEmpty()) {
    SelectItemFont(Canvas, CurrentTheme->GetItemFontColor(info));
    CurrentTheme->DrawItemCaption(Canvas, g.Caption, info, item->EditCaption(),
                                  DT_SINGLELINE | DT_VCENTER, false);
  }
  CurrentTheme->DrawEditFrame(Canvas, g.Field, info, edit);

  TRect text = g.TextArea;
  text.Left -= edit.LeftButtonWidth;  // the image goes where the indent begins
  vcl::TCustomImageList* images = GetImageList();
  if (ShowImage() && images) {
    const int x = text.Left;
    // Centred, with an odd pixel left above the image: in a text area from 4 to 21 an image 16
    // high starts at 5.
    const int y = (text.Top + text.Bottom + 1 - images->Height()) / 2;
    // Disabled images take another route, which draws them in the disabled state.
    if (item->Enabled())
      images->Draw(Canvas, x, y, item->GetImageIndex(), true);
    else
      DrawControlImage(Canvas, {x, y, x + images->Width(), y + images->Height()}, images,
                       item->GetImageIndex(), STATE_DISABLED);
  }
  text.Left += edit.LeftButtonWidth;
  text.Right -= 1;

  // Frame and image are already painted, so an empty field can stop here.
  if (item->Text().empty()) return;
  // A password shows one mark per character, so a text of four draws four marks and the real text
  // never reaches the canvas.
  const String shown =
      item->PasswordChar() ? String(item->Text().size(), item->PasswordChar()) : item->Text();
  const bool enabled = item->Enabled();
  SelectItemFont(Canvas, vcl::clWindowText);
  // Set after SelectItemFont, so that a disabled item turns grey even when its font settings bring
  // a colour of their own.
  if (!enabled) Canvas->Font()->SetColor(vcl::clGrayText);
  HDC dc = Canvas->Handle();
  SetBkColor(dc, COLORREF(vcl::ColorToRGB(enabled ? vcl::clWindow : vcl::clBtnFace)));
  SetBkMode(dc, TRANSPARENT);
  // DT_NOPREFIX shows an ampersand in the text as it is, where a caption would turn it into an
  // underline.
  DrawTextW(dc, shown.c_str(), int(shown.size()), text.Win(),
            DT_SINGLELINE | DT_NOPREFIX | vcl::DrawTextAlignment(item->Alignment()));
}

}  // namespace kova
