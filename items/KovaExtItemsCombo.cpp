// The drop-down and combo box items and their viewers.
#include <oleacc.h>
#include <algorithm>

#include "core/KovaViewers.h"
#include "items/KovaExtItemsCombo.h"
#include "tb/TBView.h"
#include "vcl/SysUtils.h"

namespace kova {

using tb::TTBItemViewer;
using tb::TTBView;

// ---- TKovaCustomDropDownItem ------------------------------------------------------------------

TKovaCustomDropDownItem::TKovaCustomDropDownItem(vcl::TComponent* AOwner) : TKovaEditItem(AOwner) {
  // IsPtInButtonPart reads both flags set here: tbisCombo makes it split the field from the arrow.
  SetItemStyle((ItemStyle() | tb::tbisSubmenu | tb::tbisCombo) & ~tb::tbisSkippedBySelectFirst);
}

void TKovaCustomDropDownItem::SetDropDownList(bool Value) {
  if (Value == FDropDownList) return;
  FDropDownList = Value;
  Change(false);
}

tb::TTBPopupWindow* TKovaCustomDropDownItem::CreatePopup(TTBView* ParentView,
                                                         TTBItemViewer* ParentViewer,
                                                         bool PositionAsSubmenu, bool SelectFirst) {
  // FAlwaysSelectFirst starts out true, so the caller's SelectFirst counts only once that property
  // is switched off.
  return TKovaEditItem::CreatePopup(ParentView, ParentViewer, PositionAsSubmenu,
                                    FAlwaysSelectFirst || SelectFirst);
}

std::unique_ptr<TTBItemViewer> TKovaCustomDropDownItem::CreateViewer(TTBView* View) {
  if (ShowsField(View)) return std::make_unique<TKovaDropDownItemViewer>(View, this);
  return std::make_unique<TKovaItemViewer>(View, this);
}

// ---- TKovaDropDownItemViewer ------------------------------------------------------------------

bool TKovaDropDownItemViewer::GetCursor(int X, int Y, HCURSOR& Cursor) {
  if (DropDownItem()->DropDownList()) return false;
  return TKovaEditItemViewer::GetCursor(X, Y, Cursor);
}

bool TKovaDropDownItemViewer::IsPtInButtonPart(int X, int) const {
  if (DropDownItem()->DropDownList()) return false;
  // Without tbisCombo there is no split: the whole item edits, or none of it does when it has a
  // submenu.
  if (!Item()->HasStyle(tb::tbisCombo)) return !Item()->HasStyle(tb::tbisSubmenu);
  // X counts from the item's left edge: in an item 120 wide with an arrow of 16, 0 to 103 edit and
  // 104 onwards is the arrow.
  return X < BoundsRect().Width() - ArrowWidth();
}

void TKovaDropDownItemViewer::KeyDown(WORD& Key, vcl::TShiftState Shift) {
  // The view opens the popup on Enter, selecting its first item.
  if (Key == VK_RETURN && DropDownItem()->DropDownList()) return TTBItemViewer::KeyDown(Key, Shift);
  TKovaEditItemViewer::KeyDown(Key, Shift);
}

int TKovaDropDownItemViewer::GetAccRole() const { return ROLE_SYSTEM_COMBOBOX; }

void TKovaDropDownItemViewer::GetEditInfo(TEditDrawInfo& EditInfo, const TItemDrawInfo& ItemInfo) {
  // The base call has to come first, since it resets the whole record; it also fills in the
  // button's width through GetIndentAfter.
  TKovaEditItemViewer::GetEditInfo(EditInfo, ItemInfo);
  EditInfo.RightButton.ButtonKind = EDITBTN_DROPDOWN;
  EditInfo.RightButton.ButtonState = (ItemInfo.Enabled ? 0 : EBS_DISABLED) |
                                     (ItemInfo.HoverKind == HOVER_MOUSE ? EBS_HOT : 0) |
                                     (ItemInfo.Pushed ? EBS_PUSHED : 0);
}

// Both the hit test and the indent that shortens the text area use this width, so the clickable
// arrow and the space kept for it agree.
int TKovaDropDownItemViewer::ArrowWidth() const {
  return IsToolbarStyle() ? CurrentTheme->GetIntMetric(METRIC_EDIT_BUTTON_WIDTH)
                          : GetSystemMetrics(SM_CXMENUCHECK);
}

int TKovaDropDownItemViewer::GetIndentAfter() { return ArrowWidth(); }

// ---- TKovaComboBoxItem ------------------------------------------------------------------------

TKovaComboBoxItem::TKovaComboBoxItem(vcl::TComponent* AOwner)
    : TKovaCustomDropDownItem(AOwner), FList(new TKovaStringList(this)) {
  // The cached image is dropped before the change is passed on, so that a handler asking for the
  // image gets the new one.
  FList->OnChange = [this](vcl::TObject*) {
    FImageIndexValid = false;
    ListChanged();
  };
  FList->OnClick = [this](vcl::TObject*) {
    FImageIndexValid = false;
    ListClicked();
  };
  // Rows pass their own index and the field passes -1, but both go through DoAdjustImageIndex, so
  // one override or handler serves both.
  FList->OnAdjustImageIndex = [this](TKovaCustomList*, int AIndex, int& ImageIndex) {
    DoAdjustImageIndex(FList->Strings()->Strings(AIndex), AIndex, ImageIndex);
  };
  FList->SetMinWidth(64);
  // A combo made in code is never loaded: its list shows from the start.
  if (!HasState(vcl::csLoading)) AttachList();
}

void TKovaComboBoxItem::AttachList() {
  // The constructor and Loaded both come here; the parent test keeps the list from being added
  // twice.
  if (!HasState(vcl::csDesigning) && !FList->Parent()) Add(FList);
}

std::unique_ptr<TTBItemViewer> TKovaComboBoxItem::CreateViewer(TTBView* View) {
  if (ShowsField(View)) return std::make_unique<TKovaComboBoxItemViewer>(View, this);
  return std::make_unique<TKovaItemViewer>(View, this);
}

void TKovaComboBoxItem::Loaded() {
  TKovaCustomDropDownItem::Loaded();
  const int index = Strings()->IndexOf(Text());
  if (index >= 0) {
    // While FUpdating is set, a change reported by the list does not start a new search in
    // HandleEditChange. The old value is put back, not false, so that nested updates stay guarded.
    const bool updating = std::exchange(FUpdating, true);
    FList->SetItemIndex(index);
    FUpdating = updating;
  }
  AttachList();
}

void TKovaComboBoxItem::DoPopup() {
  TKovaCustomDropDownItem::DoPopup();
  // Text that is no entry gives -1, which clears the selection; ListChanged ignores -1, so the
  // text itself stays.
  FList->SetItemIndex(Strings()->IndexOf(Text()));
}

void TKovaComboBoxItem::DoBeginEdit(tb::TTBEditItemViewer* Viewer) {
  TKovaCustomDropDownItem::DoBeginEdit(Viewer);
  // The starting point for telling typing from deleting; without it the first keystroke would be
  // compared with text left from an earlier edit.
  if (vcl::TEdit* edit = Viewer->EditControl()) FLastText = edit->Text();
}

void TKovaComboBoxItem::HandleEditChange(vcl::TControl* Sender, const String& NewText) {
  // Comes before the guard, so OnChange fires for nested changes too; only the search below is
  // skipped.
  TKovaCustomDropDownItem::HandleEditChange(Sender, NewText);
  FImageIndexValid = false;
  if (FUpdating || HasState(vcl::csLoading)) return;
  // Setting the edit's text or the list's selection below can lead back into this method; the flag
  // ends the inner call early.
  FUpdating = true;
  // Runs on every way out and stores the text as typed, not as completed. After "Ap" became
  // "Apple", typing "p" gives "App", which is longer than the stored "Ap" and is completed again;
  // deleting the offered rest gives "Ap", which is not longer and is left alone.
  struct TDone {
    TKovaComboBoxItem* Self;
    const String& Text;
    ~TDone() {
      Self->FLastText = Text;
      Self->FUpdating = false;
    }
  } done{this, NewText};

  String text = NewText;
  // An empty text would match the first entry, so it clears the selection instead.
  if (text.empty()) return FList->SetItemIndex(-1);
  const vcl::TStringList* strings = Strings();
  int found = -1;
  // The first match in list order wins, and case is ignored.
  for (int i = 0; i < strings->Count() && found < 0; ++i)
    if (vcl::AnsiStartsText(text, strings->Strings(i))) found = i;
  if (found < 0) return FList->SetItemIndex(-1);
  const String entry = strings->Strings(found);
  for (TKovaCustomListViewer* viewer : FList->Viewers()) viewer->MakeVisible(found);
  // Typed forward, not deleted: the rest of the entry is offered, selected, so that the next
  // keystroke replaces it.
  auto* edit = dynamic_cast<vcl::TEdit*>(Sender);
  if (FAutoComplete && edit && FLastText.size() < text.size() &&
      vcl::AnsiStartsText(FLastText, text)) {
    // The text goes in before the selection, which replacing the text would reset. "ap" against
    // "Apple" shows "Apple", in the entry's own case, with start 2 and length 3 selected.
    edit->SetText(entry);
    edit->SetSelStart(int(text.size()));
    edit->SetSelLength(int(entry.size() - text.size()));
    text = entry;
  }
  // A mere prefix only scrolls the list: "Ap" without completion leaves -1. Once the text equals
  // the entry, completed or typed in full, the entry is selected.
  FList->SetItemIndex(vcl::AnsiCompareText(text, entry) == 0 ? found : -1);
}

void TKovaComboBoxItem::ListChanged() {
  const int index = FList->ItemIndex();
  // Clearing the selection leaves the text as it is, which lets the field hold text that is not in
  // the list.
  if (index < 0 || index >= Strings()->Count()) return;
  const bool updating = std::exchange(FUpdating, true);
  const String entry = Strings()->Strings(index);
  if (Text() != entry) {
    SetText(entry);
    // Nothing is being typed, so there is no edit to pass. With FUpdating set this call reports
    // the change without searching.
    HandleEditChange(nullptr, Text());
  }
  FUpdating = updating;
}

void TKovaComboBoxItem::ListClicked() {
  if (OnItemClick) OnItemClick(this);
}

int TKovaComboBoxItem::GetImageIndex() const {
  if (FImageIndexValid) return FCachedImageIndex;
  FCachedImageIndex = ImageIndex();
  // The selected entry's position doubles as its image index and overrides the item's own: entry 3
  // shows image 3, unless the handler changes it.
  if (FList->ItemIndex() >= 0) FCachedImageIndex = FList->ItemIndex();
  DoAdjustImageIndex(Text(), -1, FCachedImageIndex);
  FImageIndexValid = true;
  return FCachedImageIndex;
}

void TKovaComboBoxItem::DoAdjustImageIndex(const String& AText, int AIndex, int& ImageIndex) const {
  if (OnAdjustImageIndex)
    OnAdjustImageIndex(const_cast<TKovaComboBoxItem*>(this), AText, AIndex, ImageIndex);
}

// ---- TKovaComboBoxItemViewer ------------------------------------------------------------------

bool TKovaComboBoxItemViewer::HandleEditMessage(vcl::TMessage& Message) {
  if (Message.Msg == WM_KEYDOWN && (Message.WParam == VK_UP || Message.WParam == VK_DOWN)) {
    auto* combo = static_cast<TKovaComboBoxItem*>(Item());
    const int index = combo->ItemIndex();
    // Up stops at the first entry and does nothing without a selection. Down goes from -1 to 0 and
    // stops at the last entry; an empty list gives -1.
    if (Message.WParam == VK_UP)
      combo->SetItemIndex(index < 0 ? -1 : std::max(0, index - 1));
    else
      combo->SetItemIndex(std::min(index + 1, combo->Strings()->Count() - 1));
    // The selection reaches the item's text through ListChanged, but the open edit control has to
    // be refreshed here. Returning true then keeps the key from the edit, where it would move the
    // caret.
    ShowItemTextInEdit();
    return true;
  }
  return TKovaDropDownItemViewer::HandleEditMessage(Message);
}

}  // namespace kova
