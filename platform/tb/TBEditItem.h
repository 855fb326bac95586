// The edit item: a text field shown in a toolbar or a menu. A real edit control exists only while
// the user edits, placed on the field; a loop of its own runs meanwhile. Enter and Tab commit,
// Esc cancels, losing the focus ends the edit (committing with ExtendedAccept), F4 ends it and
// opens the item's popup.
#pragma once

#include <memory>

#include "tb/TBViewers.h"
#include "vcl/StdCtrls.h"

namespace tb {

class TTBEditItem;
class TTBEditItemViewer;

// NewText may be changed; Accept := False keeps the old text.
using TTBAcceptTextEvent =
    std::function<void(TTBEditItem* Sender, vcl::String& NewText, bool& Accept)>;
using TTBBeginEditEvent =
    std::function<void(TTBEditItem* Sender, TTBEditItemViewer* Viewer, vcl::TEdit* EditControl)>;

// The sunken frame and the margin between a field's edge and its text.
constexpr int tbEditFieldInset = 3;

class TTBEditItem : public TTBCustomItem {
 public:
  VCL_CLASS(TTBEditItem)
  explicit TTBEditItem(vcl::TComponent* AOwner);

  // Shown left of the field in menus.
  const vcl::String& EditCaption() const { return FEditCaption; }
  void SetEditCaption(const vcl::String& Value);
  int EditWidth() const { return FEditWidth; }
  void SetEditWidth(int Value);
  TTBEditItemOptions EditOptions() const { return FEditOptions; }
  void SetEditOptions(TTBEditItemOptions Value);
  // The most characters the field takes; 0 for no limit.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int Value) { FMaxLength = Value; }
  vcl::TEditCharCase CharCase() const { return FCharCase; }
  // Applies to Text at once.
  void SetCharCase(vcl::TEditCharCase Value);
  const vcl::String& Text() const { return FText; }
  // Takes the text in CharCase; repaints only when that differs from the text before.
  void SetText(const vcl::String& Value);
  // Losing the focus commits the edit instead of cancelling it.
  bool ExtendedAccept() const { return FExtendedAccept; }
  void SetExtendedAccept(bool Value) { FExtendedAccept = Value; }

  // An edit field where the view is not vertical or tboUseEditWhenVertical is set; otherwise a
  // plain item.
  std::unique_ptr<TTBItemViewer> CreateViewer(TTBView* View) override;

  TTBAcceptTextEvent OnAcceptText;
  TTBBeginEditEvent OnBeginEdit;

 protected:
  friend class TTBEditItemViewer;
  // Right after the edit control of Viewer was made and filled: fires OnBeginEdit.
  virtual void DoBeginEdit(TTBEditItemViewer* Viewer);
  // Fires OnAcceptText; true to take NewText.
  virtual bool DoAcceptText(vcl::String& NewText);

 private:
  vcl::String FEditCaption, FText;
  int FEditWidth = 64;
  TTBEditItemOptions FEditOptions = 0;
  int FMaxLength = 0;
  vcl::TEditCharCase FCharCase = vcl::ecNormal;
  bool FExtendedAccept = false;
};

class TTBEditItemViewer : public TTBItemViewer {
 public:
  VCL_CLASS(TTBEditItemViewer)
  TTBEditItemViewer(TTBView* AView, TTBCustomItem* AItem);
  // An edit in progress ends without committing.
  ~TTBEditItemViewer() override;

  TTBEditItem* EditItem() const { return static_cast<TTBEditItem*>(Item()); }
  // The edit control while editing, else null.
  vcl::TEdit* EditControl() const { return FEditControl.get(); }
  bool Editing() const { return FEditControl != nullptr; }
  // Edits the text: makes the edit control and runs the edit loop; returns when the edit ended.
  void Edit();
  // Ends the edit at the next message; Accept commits (OnAcceptText, then Text).
  void EndEdit(bool Accept);

  void CalcSize(vcl::TCanvas* Canvas, int& AWidth, int& AHeight) override;
  void Paint(vcl::TCanvas* Canvas, const vcl::TRect& ClientAreaRect, bool IsSelected, bool IsPushed,
             bool UseDisabledShadow) override;
  // The I-beam over the field.
  bool GetCursor(int X, int Y, HCURSOR& Cursor) override;
  // A press in the button part (all of a plain edit item) starts editing.
  void MouseDown(vcl::TShiftState Shift, int X, int Y, bool& MouseDownOnMenu) override;
  // Enter starts editing.
  void KeyDown(WORD& Key, vcl::TShiftState Shift) override;
  int GetAccRole() const override;
  bool GetAccValue(vcl::String& Value) const override;

 protected:
  // The edit control factory.
  virtual vcl::TEdit* CreateEditControl();
  // The field, in the view's window's client coordinates; the edit control covers it less
  // tbEditFieldInset on every side.
  virtual void GetEditRect(vcl::TRect& R);
  // A press outside the edit control that the edit takes in its stride (on a button of the field
  // beside the control): it goes where it was meant and the edit goes on.
  virtual bool PressKeepsEditing(const MSG&) const { return false; }

 private:
  enum TEditEnd { teNone, teCancel, teAccept };
  // The field's height and the width of the caption column in menus, in the view's font.
  int FieldHeight(HDC DC) const;
  int CaptionColumnWidth(HDC DC) const;
  void EditControlMessage(vcl::TMessage& Message, const vcl::TWndMethodRef& Own);
  bool PressElsewhere(const MSG& Msg) const;
  void RestoreFocus();

  std::unique_ptr<vcl::TEdit> FEditControl;
  TEditEnd FEnd = teNone;
  bool FExecuteAfterEdit = false;    // Enter: the item is clicked too
  bool FOpenPopupAfterEdit = false;  // F4
  HWND FFocusBefore = nullptr, FActiveBefore = nullptr;
};

}  // namespace tb
