// The system's edit, list box and memo controls, subclassed so that they take part in the
// library's message chain (notifications reflected back as CN_COMMAND).
#pragma once

#include <memory>

#include "vcl/Controls.h"
#include "vcl/StringList.h"

namespace vcl {

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
// The DrawText flag that aligns a line as Alignment says.
constexpr UINT DrawTextAlignment(TAlignment Alignment) {
  return Alignment == taRightJustify ? DT_RIGHT : Alignment == taCenter ? DT_CENTER : DT_LEFT;
}

class TCustomEdit : public TWinControl {
 public:
  VCL_CLASS(TCustomEdit)
  explicit TCustomEdit(TComponent* AOwner);

  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int Value);
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase Value);
  wchar_t PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(wchar_t Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  bool BorderStyleSingle() const { return FBorder; }
  void SetBorderStyleSingle(bool Value);

  int SelStart();
  void SetSelStart(int Value);
  int SelLength();
  void SetSelLength(int Value);
  void SelectAll();

  TNotifyEvent OnChange;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Dispatch(TMessage& Message) override;
  void SetTextBuffer(const String& Value) override;
  // Fires OnChange: once for each Text set by the program, and for each edit the user makes.
  virtual void Change();
  virtual DWORD EditStyle() const { return ES_AUTOHSCROLL; }

 private:
  bool FSettingText = false;  // the window's own EN_CHANGE is not the one announced
  bool FReadOnly = false;
  int FMaxLength = 0;
  TEditCharCase FCharCase = ecNormal;
  wchar_t FPasswordChar = 0;
  TAlignment FAlignment = taLeftJustify;
  bool FBorder = true;
};

// A one-line edit. Setting Text fires OnChange before it returns.
class TEdit : public TCustomEdit {
 public:
  VCL_CLASS(TEdit)
  explicit TEdit(TComponent* AOwner);
};

// A multi-line edit whose Lines are its text, line by line.
class TMemo : public TCustomEdit {
 public:
  VCL_CLASS(TMemo)
  explicit TMemo(TComponent* AOwner);
  ~TMemo() override;
  TStrings* Lines() const { return FLines.get(); }

 protected:
  DWORD EditStyle() const override {
    return ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL;
  }
  void Change() override;

 private:
  std::unique_ptr<TStringList> FLines;
  bool FSyncing = false;
};

class TListBoxStrings;

// A list box whose Items live in memory and are mirrored into the window while it exists.
// OnClick fires when the user changes the selection (LBN_SELCHANGE), by mouse or keyboard.
class TListBox : public TWinControl {
 public:
  VCL_CLASS(TListBox)
  explicit TListBox(TComponent* AOwner);
  ~TListBox() override;

  TStrings* Items() const;
  void SetItems(const TStrings* Value);
  // -1 when no entry is selected. Setting it fires no OnClick.
  int ItemIndex() const;
  void SetItemIndex(int Value);
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void Dispatch(TMessage& Message) override;

 private:
  void FillWindow();

  std::unique_ptr<TListBoxStrings> FItems;
  int FItemIndex = -1;  // kept while there is no window
  bool FSorted = false;

  friend class TListBoxStrings;
};

}  // namespace vcl
