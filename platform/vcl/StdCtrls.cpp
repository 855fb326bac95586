/*
 * Wraps the system's EDIT and LISTBOX controls while keeping their settings and list entries in
 * fields, so that a window can be destroyed and made again. For edits, CreateParams turns the
 * fields into styles and the WM_CREATE branch sends what styles cannot carry. Changes by user and
 * program meet in the virtual Change, which the memo extends to refresh its lines. The list box's
 * strings go to memory first and are then repeated in the window, and FillWindow reloads the
 * window from them.
 */
#include "vcl/StdCtrls.h"

#include <algorithm>

namespace vcl {

// ---- TCustomEdit ------------------------------------------------------------------------------

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
  FControlStyle = csClickEvents | csSetCaption | csDoubleClicks;
  SetBounds(0, 0, 121, 21);
  SetParentColor(false);
  FColor = clWindow;
  SetTabStop(true);
}

void TCustomEdit::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  CreateSubClass(Params, L"EDIT");
  Params.Style |= EditStyle() | WS_TABSTOP;
  if (FReadOnly) Params.Style |= ES_READONLY;
  if (FCharCase == ecUpperCase) Params.Style |= ES_UPPERCASE;
  if (FCharCase == ecLowerCase) Params.Style |= ES_LOWERCASE;
  if (FAlignment == taRightJustify) Params.Style |= ES_RIGHT;
  if (FAlignment == taCenter) Params.Style |= ES_CENTER;
  if (FPasswordChar) Params.Style |= ES_PASSWORD;
  if (FBorder) Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomEdit::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_CREATE:
      // The system control has to finish its own creation before it can take the messages below.
      DefaultHandler(Message);
      if (FMaxLength) SendMessageW(Handle(), EM_LIMITTEXT, WPARAM(FMaxLength), 0);
      if (FPasswordChar) SendMessageW(Handle(), EM_SETPASSWORDCHAR, WPARAM(FPasswordChar), 0);
      return;
    case CN_COMMAND:
      // An EN_CHANGE caused by the program setting the text is ignored, since CM_TEXTCHANGED
      // announces that change; otherwise OnChange would fire twice.
      if (HIWORD(Message.WParam) == EN_CHANGE && !FSettingText) Change();
      return;
    case CM_TEXTCHANGED:
      // Announced here rather than through EN_CHANGE, which a multi-line edit does not send
      // for WM_SETTEXT and which never comes without a window.
      TWinControl::Dispatch(Message);
      Change();
      return;
    case WM_PAINT:  // the system control paints itself
    case WM_ERASEBKGND:
      DefaultHandler(Message);
      return;
  }
  TWinControl::Dispatch(Message);
}

void TCustomEdit::SetTextBuffer(const String& Value) {
  FSettingText = true;
  TWinControl::SetTextBuffer(Value);
  FSettingText = false;
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::SetReadOnly(bool Value) {
  FReadOnly = Value;
  // A live window takes this by message. Without one the field is enough, as CreateParams reads
  // it.
  if (HandleAllocated()) SendMessageW(Handle(), EM_SETREADONLY, Value, 0);
}

void TCustomEdit::SetMaxLength(int Value) {
  // Negative values fold into zero, which EM_LIMITTEXT takes as the control's own maximum, not as
  // an empty text.
  FMaxLength = std::max(Value, 0);
  if (HandleAllocated()) SendMessageW(Handle(), EM_LIMITTEXT, WPARAM(FMaxLength), 0);
}

void TCustomEdit::SetCharCase(TEditCharCase Value) {
  if (Value == FCharCase) return;
  FCharCase = Value;
  // The setting reaches the control through the styles built in CreateParams, so it needs a new
  // window. The password, alignment and border setters below work the same way.
  RecreateWnd();
}

void TCustomEdit::SetPasswordChar(wchar_t Value) {
  if (Value == FPasswordChar) return;
  FPasswordChar = Value;
  RecreateWnd();
}

void TCustomEdit::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  RecreateWnd();
}

void TCustomEdit::SetBorderStyleSingle(bool Value) {
  if (Value == FBorder) return;
  FBorder = Value;
  RecreateWnd();
}

int TCustomEdit::SelStart() {
  DWORD start = 0;
  SendMessageW(Handle(), EM_GETSEL, WPARAM(&start), 0);
  return int(start);
}

// Equal ends leave a caret and no selection, so a caller wanting a range sets SelStart first and
// SelLength second: 3 and then 4 selects positions 3 to 7.
void TCustomEdit::SetSelStart(int Value) { SendMessageW(Handle(), EM_SETSEL, Value, Value); }

int TCustomEdit::SelLength() {
  DWORD start = 0, end = 0;
  SendMessageW(Handle(), EM_GETSEL, WPARAM(&start), LPARAM(&end));
  return int(end - start);
}

void TCustomEdit::SetSelLength(int Value) {
  int start = SelStart();
  SendMessageW(Handle(), EM_SETSEL, start, start + Value);
}

void TCustomEdit::SelectAll() { SendMessageW(Handle(), EM_SETSEL, 0, -1); }

TEdit::TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

// ---- TMemo ------------------------------------------------------------------------------------

TMemo::TMemo(TComponent* AOwner) : TCustomEdit(AOwner), FLines(std::make_unique<TStringList>()) {
  SetBounds(0, 0, 185, 89);
  // Carries edits of Lines into the control's text. FSyncing breaks the circle: the new text leads
  // back to Change, which would otherwise reload FLines during its own notification.
  FLines->OnChange = [this](TObject*) {
    if (FSyncing) return;
    FSyncing = true;
    String text = FLines->Text();
    // The break after the last line is dropped, or the memo would show an extra empty line:
    // "a\r\nb\r\n" is set as "a\r\nb".
    if (text.size() >= 2 && text.ends_with(L"\r\n")) text.resize(text.size() - 2);
    SetText(text);
    FSyncing = false;
  };
}

TMemo::~TMemo() {
  Destroying();
  // The window goes while FLines and this class's overrides are still in place; both are gone once
  // a base destructor runs.
  DestroyHandle();
}

void TMemo::Change() {
  // Lines are reloaded before OnChange fires, so a handler sees them up to date. The reload is
  // skipped when the change came from Lines.
  if (!FSyncing) {
    FSyncing = true;
    FLines->SetText(Text());
    FSyncing = false;
  }
  TCustomEdit::Change();
}

// ---- TListBox ---------------------------------------------------------------------------------

// Every change goes to the memory list first, then to the window in the same place, so that a
// change costs one window call (no refill), and a new window is filled from memory.
class TListBoxStrings : public TStringList {
 public:
  explicit TListBoxStrings(TListBox* ListBox) : FListBox(ListBox) {}

  int AddObject(const String& S, TObject* AObject) override {
    int count = Count();
    int index = TStringList::AddObject(S, AObject);
    // An unchanged count means nothing was added, so the window must get nothing either. The index
    // is the one the memory list chose, which need not be the end.
    if (Count() != count) InsertInWindow(index, S);
    return index;
  }
  void InsertObject(int Index, const String& S, TObject* AObject) override {
    TStringList::InsertObject(Index, S, AObject);
    InsertInWindow(Index, S);
  }
  void SetStrings(int Index, const String& S) override {
    // Read first, because replacing an entry in the window means deleting and reinserting it,
    // which loses its selection.
    int selected = FListBox->ItemIndex();
    TStringList::SetStrings(Index, S);
    if (HWND wnd = Window()) {
      SendMessageW(wnd, LB_DELETESTRING, WPARAM(Index), 0);
      InsertInWindow(Index, S);
      if (selected == Index) SendMessageW(wnd, LB_SETCURSEL, WPARAM(Index), 0);
    }
  }
  void Delete(int Index) override {
    TStringList::Delete(Index);
    if (HWND wnd = Window()) SendMessageW(wnd, LB_DELETESTRING, WPARAM(Index), 0);
    FixItemIndex();
  }
  void Clear() override {
    TStringList::Clear();
    if (HWND wnd = Window()) SendMessageW(wnd, LB_RESETCONTENT, 0, 0);
    FixItemIndex();
  }

 protected:
  void SetUpdateState(bool Updating) override {
    if (HWND wnd = Window()) {
      SendMessageW(wnd, WM_SETREDRAW, !Updating, 0);
      // Turning redraw back on does not repaint what changed meanwhile, so the whole list is
      // invalidated.
      if (!Updating) InvalidateRect(wnd, nullptr, TRUE);
    }
    TStringList::SetUpdateState(Updating);
  }

 private:
  HWND Window() const { return FListBox->HandleAllocated() ? FListBox->Handle() : nullptr; }
  void InsertInWindow(int Index, const String& S) {
    if (HWND wnd = Window()) SendMessageW(wnd, LB_INSERTSTRING, WPARAM(Index), LPARAM(S.c_str()));
  }
  void FixItemIndex() {
    // Runs after the memory list has shrunk. With five entries and index 4 selected, deleting one
    // leaves a count of 4 and resets the index to -1.
    if (FListBox->FItemIndex >= Count()) FListBox->FItemIndex = -1;
  }

  TListBox* FListBox;
};

TListBox::TListBox(TComponent* AOwner)
    : TWinControl(AOwner), FItems(std::make_unique<TListBoxStrings>(this)) {
  FControlStyle = csSetCaption | csDoubleClicks;
  SetBounds(0, 0, 121, 97);
  SetParentColor(false);
  FColor = clWindow;
  SetTabStop(true);
}

TListBox::~TListBox() {
  Destroying();
  DestroyHandle();
}

TStrings* TListBox::Items() const { return FItems.get(); }

void TListBox::SetItems(const TStrings* Value) { FItems->Assign(Value); }

void TListBox::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  CreateSubClass(Params, L"LISTBOX");
  // LBS_SORT is absent because window and memory must agree on every index; sorting is done in
  // memory. LBS_NOTIFY makes the control send the LBN_SELCHANGE that Dispatch waits for.
  Params.Style |= LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP;
  Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TListBox::CreateWnd() {
  TWinControl::CreateWnd();
  FillWindow();
}

void TListBox::DestroyWnd() {
  // Saved before the window goes, since ItemIndex asks the window while there is one. FillWindow
  // restores it in the next window.
  FItemIndex = ItemIndex();
  TWinControl::DestroyWnd();
}

void TListBox::FillWindow() {
  if (!HandleAllocated()) return;
  HWND wnd = Handle();
  SendMessageW(wnd, WM_SETREDRAW, FALSE, 0);
  SendMessageW(wnd, LB_RESETCONTENT, 0, 0);
  for (int i = 0; i < FItems->Count(); ++i)
    SendMessageW(wnd, LB_ADDSTRING, 0, LPARAM(FItems->Strings(i).c_str()));
  // The reset above dropped the selection, so FItemIndex must be right before this method is
  // called; -1 selects nothing.
  SendMessageW(wnd, LB_SETCURSEL, WPARAM(FItemIndex), 0);
  SendMessageW(wnd, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(wnd, nullptr, TRUE);
}

int TListBox::ItemIndex() const {
  if (!HandleAllocated()) return FItemIndex;
  // The window is the authority while it exists. LB_GETCURSEL answers LB_ERR, which is -1, when
  // nothing is selected.
  return int(SendMessageW(const_cast<TListBox*>(this)->Handle(), LB_GETCURSEL, 0, 0));
}

void TListBox::SetItemIndex(int Value) {
  if (Value < -1 || Value >= FItems->Count())
    throw EListError(L"List index out of bounds (" + std::to_wstring(Value) + L")");
  FItemIndex = Value;
  if (HandleAllocated()) SendMessageW(Handle(), LB_SETCURSEL, WPARAM(Value), 0);
}

// The selected entry stays selected where sorting moves it.
void TListBox::SetSorted(bool Value) {
  if (Value == FSorted) return;
  FSorted = Value;
  int selected = ItemIndex();
  // Remembered by text, as sorting moves the index. Among entries of equal text, the one IndexOf
  // finds ends up selected.
  String text = selected >= 0 ? FItems->Strings(selected) : String();
  FItems->SetSorted(Value);
  FItemIndex = selected >= 0 ? FItems->IndexOf(text) : -1;
  FillWindow();
}

void TListBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CN_COMMAND:
      // Clicks come from here, as the keyboard's do; double clicks come from the mouse
      // messages (csDoubleClicks).
      if (HIWORD(Message.WParam) == LBN_SELCHANGE) {
        FItemIndex = ItemIndex();
        Click();
      }
      return;
    case WM_PAINT:  // the system control paints itself
    case WM_ERASEBKGND:
      DefaultHandler(Message);
      return;
  }
  TWinControl::Dispatch(Message);
}

}  // namespace vcl
