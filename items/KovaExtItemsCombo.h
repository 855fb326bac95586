// Unit KovaExtItems, its drop-down and combo box items: edit items with an arrow button at their
// right edge. The drop-down's arrow opens the item's sub-items as a popup; the combo box's popup
// is a list of strings it owns, which typing searches and completes from.
#pragma once

#include "items/KovaExtItemsEdit.h"
#include "items/KovaLists.h"

namespace kova {

class TKovaCustomDropDownItem : public TKovaEditItem {
 public:
  VCL_CLASS(TKovaCustomDropDownItem)
  explicit TKovaCustomDropDownItem(vcl::TComponent* AOwner);

  // Opening the popup always selects its first item.
  bool AlwaysSelectFirst() const { return FAlwaysSelectFirst; }
  void SetAlwaysSelectFirst(bool Value) { FAlwaysSelectFirst = Value; }
  // No typing: the whole item acts as the arrow.
  bool DropDownList() const { return FDropDownList; }
  void SetDropDownList(bool Value);

  // SelectFirst is forced with AlwaysSelectFirst.
  tb::TTBPopupWindow* CreatePopup(tb::TTBView* ParentView, tb::TTBItemViewer* ParentViewer,
                                  bool PositionAsSubmenu, bool SelectFirst) override;
  std::unique_ptr<tb::TTBItemViewer> CreateViewer(tb::TTBView* View) override;

 private:
  bool FAlwaysSelectFirst = true;
  bool FDropDownList = false;
};

class TKovaDropDownItem : public TKovaCustomDropDownItem {
 public:
  VCL_CLASS(TKovaDropDownItem)
  using TKovaCustomDropDownItem::TKovaCustomDropDownItem;
};

class TKovaDropDownItemViewer : public TKovaEditItemViewer {
 public:
  VCL_CLASS(TKovaDropDownItemViewer)
  using TKovaEditItemViewer::TKovaEditItemViewer;

  TKovaCustomDropDownItem* DropDownItem() const {
    return static_cast<TKovaCustomDropDownItem*>(Item());
  }

  // No text cursor over a drop-down list.
  bool GetCursor(int X, int Y, HCURSOR& Cursor) override;
  // The part that edits: none in a drop-down list; left of the arrow otherwise.
  bool IsPtInButtonPart(int X, int Y) const override;
  // Enter on a drop-down list opens its popup instead of editing.
  void KeyDown(WORD& Key, vcl::TShiftState Shift) override;
  int GetAccRole() const override;
  // The drop-down button, disabled, hot or pushed with the item.
  void GetEditInfo(TEditDrawInfo& EditInfo, const TItemDrawInfo& ItemInfo) override;
  // The arrow button's width.
  int GetIndentAfter() override;

 protected:
  int ArrowWidth() const;
};

// Sender; the text the index belongs to; the entry's index, or -1 for the field.
class TKovaComboBoxItem;
using TKovaCAdjustImageIndex = std::function<void(TKovaComboBoxItem* Sender, const String& AText,
                                                  int AIndex, int& ImageIndex)>;

class TKovaComboBoxItem : public TKovaCustomDropDownItem {
 public:
  VCL_CLASS(TKovaComboBoxItem)
  explicit TKovaComboBoxItem(vcl::TComponent* AOwner);

  // Completes typed text with the first entry that starts with it.
  bool AutoComplete() const { return FAutoComplete; }
  void SetAutoComplete(bool Value) { FAutoComplete = Value; }
  // The owned list of entries.
  TKovaStringList* List() const { return FList; }
  vcl::TStringList* Strings() const { return FList->Strings(); }
  void SetStrings(const vcl::TStrings* Value) { FList->SetStrings(Value); }
  // The selected entry, -1 for none.
  int ItemIndex() const { return FList->ItemIndex(); }
  void SetItemIndex(int Value) { FList->SetItemIndex(Value); }
  int MaxListWidth() const { return FList->MaxWidth(); }
  void SetMaxListWidth(int Value) { FList->SetMaxWidth(Value); }
  int MinListWidth() const { return FList->MinWidth(); }
  void SetMinListWidth(int Value) { FList->SetMinWidth(Value); }
  int MaxVisibleItems() const { return FList->MaxVisibleItems(); }
  void SetMaxVisibleItems(int Value) { FList->SetMaxVisibleItems(Value); }
  bool ShowListImages() const { return FList->ShowImages(); }
  void SetShowListImages(bool Value) { FList->SetShowImages(Value); }

  // The user clicked an entry of the list.
  vcl::TNotifyEvent OnItemClick;
  // Serves the field (AIndex -1) and the list's rows.
  TKovaCAdjustImageIndex OnAdjustImageIndex;

  std::unique_ptr<tb::TTBItemViewer> CreateViewer(tb::TTBView* View) override;
  // Selects the entry of Text; then the list becomes the last sub-item (at run time).
  void Loaded() override;
  // The open list shows the current text selected.
  void DoPopup() override;
  // Searches the list for the typed text, completing it with AutoComplete.
  void HandleEditChange(vcl::TControl* Sender, const String& Text) override;
  // The selected entry's image, cached until the text or selection changes.
  int GetImageIndex() const override;

  // ---- The pack's operations
  virtual void DoAdjustImageIndex(const String& AText, int AIndex, int& ImageIndex) const;

 protected:
  void DoBeginEdit(tb::TTBEditItemViewer* Viewer) override;
  // The list's selection changed: the text follows.
  virtual void ListChanged();
  // An entry was clicked: fires OnItemClick.
  virtual void ListClicked();

 private:
  void AttachList();

  bool FAutoComplete = true;
  TKovaStringList* FList;
  String FLastText;
  mutable int FCachedImageIndex = -1;
  mutable bool FImageIndexValid = false;
  bool FUpdating = false;
};

class TKovaComboBoxItemViewer : public TKovaDropDownItemViewer {
 public:
  VCL_CLASS(TKovaComboBoxItemViewer)
  using TKovaDropDownItemViewer::TKovaDropDownItemViewer;
  // Up and Down choose the entry before or after the selected one while editing.
  bool HandleEditMessage(vcl::TMessage& Message) override;
};

}  // namespace kova
