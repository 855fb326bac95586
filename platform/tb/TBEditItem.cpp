/*
 * Paints a text field for an item and, on a press or Enter, lays a real edit control over it and
 * pumps messages in a loop of its own inside Edit. EndEdit only records the outcome in FEnd and
 * gives the focus back; Edit then leaves its loop, reads the text, destroys the control and asks
 * DoAcceptText before the item's SetText. Handlers that run meanwhile may destroy the viewer, so
 * Edit holds a weak reference and tests it before it touches members again. CalcSize, GetEditRect
 * and Paint share the same column and height helpers and must change together.
 */
#include "tb/TBEditItem.h"

#include <oleacc.h>

#include <algorithm>

#include "tb/TBMenuLoop.h"
#include "tb/TBView.h"

namespace tb {

using vcl::String;
using vcl::TRect;

namespace {

// The Buff functions convert in place and keep the length, so the by-value copy serves as the
// buffer.
String InCharCase(String Text, vcl::TEditCharCase CharCase) {
  if (CharCase == vcl::ecUpperCase && !Text.empty())
    CharUpperBuffW(Text.data(), DWORD(Text.size()));
  if (CharCase == vcl::ecLowerCase && !Text.empty())
    CharLowerBuffW(Text.data(), DWORD(Text.size()));
  return Text;
}

// The non-client presses count too, so a press on a window's caption or border also ends an edit.
bool IsPress(UINT Msg) {
  return Msg == WM_LBUTTONDOWN || Msg == WM_RBUTTONDOWN || Msg == WM_MBUTTONDOWN ||
         Msg == WM_LBUTTONDBLCLK || Msg == WM_NCLBUTTONDOWN || Msg == WM_NCRBUTTONDOWN;
}

// Alt and F10 are for the menu bar; left to the edit control they would start the system's
// menu mode.
bool IsMenuKey(const MSG& Msg) {
  return (Msg.message == WM_SYSKEYDOWN && (Msg.wParam == VK_MENU || Msg.wParam == VK_F10)) ||
         (Msg.message == WM_KEYDOWN && Msg.wParam == VK_F10);
}

// Room between a menu's left edge and the caption: the menu line's image column and its gap.
int MenuTextIndent(HDC DC) {
  TEXTMETRICW metrics{};
  GetTextMetricsW(DC, &metrics);
  // A font 13 high gives 16 + 8 = 24, one 20 high gives 28. CalcSize uses the same minimum of 16
  // for the height of a menu line.
  return std::max<int>(metrics.tmHeight, 16) + 4 + 4;
}

// A memory DC with the view's font, for measuring outside a paint.
class TMeasureDC {
 public:
  explicit TMeasureDC(TTBView* View)
      : FDC(CreateCompatibleDC(nullptr)), FFont(FDC.Get(), View->Font()->Handle()) {}
  HDC Get() const { return FDC.Get(); }

 private:
  // FDC must stay declared before FFont: the font is then selected out before the DC is deleted.
  vcl::UniqueDC FDC;
  vcl::SelectGuard FFont;
};

}  // namespace

// ---- Item --------------------------------------------------------------------------------------

TTBEditItem::TTBEditItem(vcl::TComponent* AOwner) : TTBCustomItem(AOwner) {
  SetItemStyle(tbisSelectable | tbisSkippedBySelectFirst);
}

void TTBEditItem::SetEditCaption(const String& Value) {
  if (Value == FEditCaption) return;
  FEditCaption = Value;
  // The caption and the width enter CalcSize and so pass true here; SetText passes false, since
  // the text does not affect the size.
  Change(true);
}

void TTBEditItem::SetEditWidth(int Value) {
  if (Value == FEditWidth) return;
  FEditWidth = Value;
  Change(true);
}

void TTBEditItem::SetEditOptions(TTBEditItemOptions Value) {
  if (Value == FEditOptions) return;
  FEditOptions = Value;
  Change(true);
}

void TTBEditItem::SetCharCase(vcl::TEditCharCase Value) {
  if (Value == FCharCase) return;
  FCharCase = Value;
  // Runs the stored text through the new case. Only the converted text is kept, so going back from
  // upper case to normal does not bring the old letters back.
  SetText(FText);
}

void TTBEditItem::SetText(const String& Value) {
  String text = InCharCase(Value, FCharCase);
  // Compared after the conversion: with ecUpperCase, setting "abc" over "ABC" is no change.
  if (text == FText) return;
  FText = std::move(text);
  Change(false);
}

std::unique_ptr<TTBItemViewer> TTBEditItem::CreateViewer(TTBView* View) {
  if ((FEditOptions & tboUseEditWhenVertical) || View->Orientation() != tbvoVertical)
    return std::make_unique<TTBEditItemViewer>(View, this);
  return TTBCustomItem::CreateViewer(View);
}

void TTBEditItem::DoBeginEdit(TTBEditItemViewer* Viewer) {
  if (OnBeginEdit) OnBeginEdit(this, Viewer, Viewer->EditControl());
}

bool TTBEditItem::DoAcceptText(String& NewText) {
  // Without a handler the text is accepted as typed.
  bool accept = true;
  if (OnAcceptText) OnAcceptText(this, NewText, accept);
  return accept;
}

// ---- Viewer ------------------------------------------------------------------------------------

TTBEditItemViewer::TTBEditItemViewer(TTBView* AView, TTBCustomItem* AItem)
    : TTBItemViewer(AView, AItem) {}

TTBEditItemViewer::~TTBEditItemViewer() {
  if (!FEditControl) return;
  // Must come before the reset, as it needs the control's handle. An Edit still on the stack finds
  // its weak reference empty and returns.
  RestoreFocus();
  FEditControl.reset();
}

int TTBEditItemViewer::FieldHeight(HDC DC) const {
  TEXTMETRICW metrics{};
  GetTextMetricsW(DC, &metrics);
  return metrics.tmHeight + 2 * tbEditFieldInset;
}

int TTBEditItemViewer::CaptionColumnWidth(HDC DC) const {
  UINT format = DT_SINGLELINE;
  const String caption = DisplayText(EditItem()->EditCaption(), format);
  // With a font 13 high and a caption 40 wide the column is 24 + 40 + 8 = 72; without a caption it
  // is the bare indent of 24.
  int width = MenuTextIndent(DC);
  if (!caption.empty()) {
    RECT r{0, 0, 0, 0};
    DrawTextW(DC, caption.c_str(), int(caption.size()), &r, format | DT_CALCRECT);
    width += r.right + 8;
  }
  return width;
}

void TTBEditItemViewer::CalcSize(vcl::TCanvas* Canvas, int& AWidth, int& AHeight) {
  HDC dc = Canvas->Handle();
  const int field = FieldHeight(dc);
  if (IsToolbarStyle()) {
    AWidth = EditItem()->EditWidth();
    AHeight = field;
    return;
  }
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // The last 4 is the right margin that GetEditRect takes off again, which leaves the field
  // exactly EditWidth wide: 72 + 64 + 4 = 140 for the default width of 64.
  AWidth = CaptionColumnWidth(dc) + EditItem()->EditWidth() + 4;
  AHeight = std::max<int>(field + 2, std::max<int>(metrics.tmHeight, 16) + 4);
}

void TTBEditItemViewer::GetEditRect(TRect& R) {
  R = BoundsRect();
  if (IsToolbarStyle()) return;
  // Callers such as GetCursor and Edit have no canvas at hand, so the column is measured again
  // here in the same font.
  TMeasureDC dc(View());
  R.Left += CaptionColumnWidth(dc.Get());
  R.Right -= 4;
  const int field = FieldHeight(dc.Get());
  R.Top += (R.Height() - field) / 2;
  R.Bottom = R.Top + field;
}

void TTBEditItemViewer::Paint(vcl::TCanvas* Canvas, const TRect& ClientAreaRect, bool IsSelected,
                              bool, bool) {
  HDC dc = Canvas->Handle();
  const TTBEditItem* item = EditItem();
  const bool enabled = item->Enabled();
  TRect field;
  GetEditRect(field);
  // GetEditRect answers in the window's client coordinates, while the painting has the item's
  // corner as its origin.
  field.Offset(-BoundsRect().Left, -BoundsRect().Top);

  SetBkMode(dc, TRANSPARENT);
  if (!IsToolbarStyle()) {
    TRect caption(ClientAreaRect.Left, ClientAreaRect.Top, field.Left - 4, ClientAreaRect.Bottom);
    // Only the caption part is highlighted; the field keeps its window colours when selected.
    if (IsSelected) FillRect(dc, caption.Win(), GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(!enabled     ? COLOR_GRAYTEXT
                                 : IsSelected ? COLOR_HIGHLIGHTTEXT
                                              : COLOR_MENUTEXT));
    UINT format = DT_SINGLELINE | DT_VCENTER;
    const String text = DisplayText(item->EditCaption(), format);
    caption.Left += MenuTextIndent(dc);
    DrawTextW(dc, text.c_str(), int(text.size()), caption.Win(), format);
  }
  DrawEdge(dc, field.Win(), EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  FillRect(dc, field.Win(), GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
  // BF_ADJUST has already taken the 2 pixels of the sunken edge off the rectangle. The remaining 1
  // completes tbEditFieldInset, so the painted text starts where Edit places the control.
  field.Inflate(-(tbEditFieldInset - 2), -(tbEditFieldInset - 2));
  SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  DrawTextW(dc, item->Text().c_str(), int(item->Text().size()), field.Win(),
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
}

bool TTBEditItemViewer::GetCursor(int X, int Y, HCURSOR& Cursor) {
  TRect field;
  GetEditRect(field);
  field.Offset(-BoundsRect().Left, -BoundsRect().Top);
  if (!field.Inflated(-2, -2).Contains({X, Y})) return false;
  Cursor = LoadCursorW(nullptr, IDC_IBEAM);
  return true;
}

void TTBEditItemViewer::MouseDown(vcl::TShiftState Shift, int X, int Y, bool& MouseDownOnMenu) {
  if (!Item()->Enabled() || !IsPtInButtonPart(X, Y))
    return TTBItemViewer::MouseDown(Shift, X, Y, MouseDownOnMenu);
  MouseDownOnMenu = false;  // the release belongs to the edit control
  // Returns only when the edit is over, and this viewer may be gone by then, so no member may be
  // used after it.
  Edit();
}

void TTBEditItemViewer::KeyDown(WORD& Key, vcl::TShiftState Shift) {
  if (Key != VK_RETURN || !Item()->Enabled()) return TTBItemViewer::KeyDown(Key, Shift);
  // Marks the key as handled; cleared beforehand because Edit runs a whole message loop.
  Key = 0;
  Edit();
}

int TTBEditItemViewer::GetAccRole() const { return ROLE_SYSTEM_TEXT; }

bool TTBEditItemViewer::GetAccValue(vcl::String& Value) const {
  Value = EditItem()->Text();
  return true;
}

// The caller owns the result. It has no component owner, so FEditControl alone frees it, and an
// override must return a new control in the same way.
vcl::TEdit* TTBEditItemViewer::CreateEditControl() { return new vcl::TEdit(nullptr); }

void TTBEditItemViewer::EndEdit(bool Accept) {
  // The first outcome stands. The focus change below can lead to another call, which must not turn
  // a commit into a cancel.
  if (!FEditControl || FEnd != teNone) return;
  FEnd = Accept ? teAccept : teCancel;
  // The control is hidden but not destroyed here, because the call may come from inside its own
  // window procedure; Edit frees it later.
  RestoreFocus();
}

// Commit and cancel keys are taken in the control's own handler, so that a hook set in
// OnBeginEdit sees them first.
void TTBEditItemViewer::EditControlMessage(vcl::TMessage& Message, const vcl::TWndMethodRef& Own) {
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      // Keeps dialog-style key handling from taking Tab, Enter and Esc before the control sees
      // them.
      Message.Result = DLGC_WANTALLKEYS;
      return;
    case WM_KEYDOWN:
      switch (Message.WParam) {
        case VK_RETURN:
          FExecuteAfterEdit = true;
          return EndEdit(true);
        case VK_TAB:
          return EndEdit(true);
        case VK_ESCAPE:
          return EndEdit(false);
        case VK_F4:
          // Without a popup to open, F4 goes on to the control as an ordinary key.
          if (!Item()->HasStyle(tbisSubmenu)) break;
          FOpenPopupAfterEdit = true;
          return EndEdit(true);
      }
      break;
    case WM_CHAR:
      // The same keys also arrive as characters, at which a single-line edit control would beep.
      if (Message.WParam == L'\r' || Message.WParam == L'\t' || Message.WParam == 27) return;
      break;
  }
  Own(Message);
}

// A press anywhere but on the edit control ends the edit and then goes where it was meant.
bool TTBEditItemViewer::PressElsewhere(const MSG& Msg) const {
  return IsPress(Msg.message) && FEditControl && Msg.hwnd != FEditControl->Handle() &&
         !PressKeepsEditing(Msg);
}

// Gives back what the edit took: the activation (a popup is activated for its edit control) and
// the focus, when they are still the edit's; then the control goes out of sight.
void TTBEditItemViewer::RestoreFocus() {
  if (!FEditControl || !FEditControl->HandleAllocated()) return;
  const HWND edit = FEditControl->Handle();
  const HWND active = GetActiveWindow();
  // An ordinary edit gets here twice, from EndEdit and again from Edit. These tests make the
  // second call harmless: it finds the activation and the focus already elsewhere. IsWindow guards
  // against windows destroyed during the edit.
  if (active && active == GetAncestor(edit, GA_ROOT) && active != FActiveBefore &&
      IsWindow(FActiveBefore))
    SetActiveWindow(FActiveBefore);
  if (GetFocus() == edit) SetFocus(IsWindow(FFocusBefore) ? FFocusBefore : nullptr);
  ShowWindow(edit, SW_HIDE);
}

void TTBEditItemViewer::Edit() {
  vcl::TWinControl* window = View()->Window();
  // A second call during an edit returns at once, so edit loops of one viewer do not nest.
  if (FEditControl || !window || !window->HandleAllocated()) return;
  const TTBWeakRef<TTBItemViewer> self = Ref();
  TTBEditItem* item = EditItem();
  // A running menu loop lets go of the mouse while the edit control needs it.
  TTBMenuLoop::TNestedInput nested(TTBMenuLoop::Current());
  FEnd = teNone;
  FExecuteAfterEdit = FOpenPopupAfterEdit = false;
  // Both are noted before the control exists, since creating and focusing it changes them.
  FFocusBefore = GetFocus();
  FActiveBefore = GetActiveWindow();

  TRect r;
  GetEditRect(r);
  r.Inflate(-tbEditFieldInset, -tbEditFieldInset);
  FEditControl.reset(CreateEditControl());
  vcl::TEdit* edit = FEditControl.get();
  edit->SetParentWindow(window->Handle());
  edit->SetBorderStyleSingle(false);
  edit->SetBounds(r.Left, r.Top, r.Width(), r.Height());
  edit->SetFont(View()->Font());
  edit->SetMaxLength(item->MaxLength());
  edit->SetCharCase(item->CharCase());
  edit->SetText(item->Text());
  edit->HandleNeeded();
  edit->SelectAll();
  // The lambda captures this, so the control must not outlive the viewer; the destructor sees to
  // that. It is installed before DoBeginEdit, which lets a handler put its own hook around it.
  edit->WindowProc = [this, own = edit->WindowProc](vcl::TMessage& Message) {
    EditControlMessage(Message, own);
  };
  item->DoBeginEdit(this);
  if (!self || !FEditControl) return;
  SetFocus(FEditControl->Handle());

  // If the OnBeginEdit handler already called EndEdit, the loop is skipped and the outcome is
  // dealt with below.
  while (FEnd == teNone) {
    MSG msg{};
    MessageSource().Get(msg);
    if (msg.message == WM_QUIT) {
      // The quit message has been taken from the queue, so it is posted again for the outer loops
      // to end as well.
      PostQuitMessage(int(msg.wParam));
      EndEdit(item->ExtendedAccept());
      break;
    }
    if (PressElsewhere(msg)) {
      EndEdit(item->ExtendedAccept());
      // Posted instead of dispatched: the outer loop delivers the press after the text is
      // committed and the control is gone.
      PostMessageW(msg.hwnd, msg.message, msg.wParam, msg.lParam);
      break;
    }
    if (IsMenuKey(msg)) {
      EndEdit(item->ExtendedAccept());
      // Asked after EndEdit, which has just given the focus back, so the key reaches the window
      // that had it before the edit.
      const HWND focus = GetFocus();
      PostMessageW(focus ? focus : GetActiveWindow(), msg.message, msg.wParam, msg.lParam);
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    if (!self) return;  // the item went away, and the edit control with its viewer
    if (!FEditControl) break;
    // Any dispatched message may have moved the focus. After Enter or Esc this call has no effect,
    // as FEnd is set already.
    if (GetFocus() != FEditControl->Handle()) EndEdit(item->ExtendedAccept());
    if (View()->OpenViewer() == this) EndEdit(true);  // a popup opened from the field
  }

  // Read before the control is destroyed, and into a local, since the accept handler may change it
  // or destroy the viewer.
  String text = FEditControl ? FEditControl->Text() : item->Text();
  RestoreFocus();
  FEditControl.reset();
  const bool accepted = FEnd == teAccept && item->DoAcceptText(text);
  if (!self) return;
  if (accepted) item->SetText(text);
  // Enter with a refused text executes nothing, whereas F4 opens the popup even when the text was
  // refused.
  if (FExecuteAfterEdit && accepted) {
    View()->ExecuteViewer(this);
    if (!View()->RootView()->InModalLoop()) View()->RootView()->RunDoneAction();
  } else if (FOpenPopupAfterEdit) {
    View()->OpenPopup(this, true);
  }
}

}  // namespace tb
