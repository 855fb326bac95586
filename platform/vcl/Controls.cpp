/*
 * Runs a tree of visual controls, some with a window of their own, whose bounds, text, colour and
 * font live in fields and are mirrored to the window while there is one. System messages enter at
 * MainWndProc, which finds the control by its handle and sends them through WindowProc, WndProc
 * and Dispatch; setters send the library's own CM_ messages the same way with Perform. Windows are
 * made on demand, parents first. Layout requests climb to the parent's Realign, which puts them
 * off or folds them together before AlignControls places the children.
 */
#include "vcl/Controls.h"

#include <windowsx.h>

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/UtilityWindow.h"

namespace vcl {

namespace {
// Sets a variable for a scope and puts the old value back when it ends, also on an exception.
template <class T>
class [[nodiscard]] ScopedValue {
 public:
  // Value is taken by value, so it is worked out before the swap: with FAlignLevel at 0, passing
  // FAlignLevel + 1 stores 1 and remembers 0.
  ScopedValue(T& Variable, T Value) : FVariable(Variable), FOld(std::exchange(Variable, Value)) {}
  ~ScopedValue() { FVariable = FOld; }
  // A copy would put the old value back a second time, perhaps after the variable had moved on.
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& FVariable;
  T FOld;
};
}  // namespace

TShiftState KeysToShiftState(WPARAM Keys) {
  TShiftState s = 0;
  if (Keys & MK_SHIFT) s |= ssShift;
  if (Keys & MK_CONTROL) s |= ssCtrl;
  if (Keys & MK_LBUTTON) s |= ssLeft;
  if (Keys & MK_RBUTTON) s |= ssRight;
  if (Keys & MK_MBUTTON) s |= ssMiddle;
  // The MK_ flags of a mouse message have no bit for Alt, so the key itself is asked; a negative
  // state means it is down.
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  return s;
}

// For key messages, whose WParam holds the key and not the MK_ flags. GetKeyState answers for the
// moment of the message being handled, not for the keyboard right now.
TShiftState KeyboardStateToShiftState() {
  TShiftState s = 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  if (GetKeyState(VK_LBUTTON) < 0) s |= ssLeft;
  if (GetKeyState(VK_RBUTTON) < 0) s |= ssRight;
  if (GetKeyState(VK_MBUTTON) < 0) s |= ssMiddle;
  return s;
}

// ---- TControl ---------------------------------------------------------------------------------

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {
  // WindowProc is the replaceable first stop of a message, and by default leads to the virtual
  // WndProc. Code that sends messages has to go through it, or a hook put there would be passed
  // by.
  WindowProc = [this](TMessage& m) { WndProc(m); };
  FFont->OnChange = [this](TObject*) { FontOnChange(); };
}

TControl::~TControl() {
  Destroying();
  if (FParent) FParent->RemoveControl(this);
}

// Delivers the message at once and without the system's queue, so it also reaches controls that
// have no window.
LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
  TMessage m{Msg, WParam, LParam, 0};
  WindowProc(m);
  return m.Result;
}

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  // A cycle would leave the loops that climb FParent without an end, so the whole chain above the
  // new parent is searched first.
  for (TWinControl* p = AParent; p; p = p->FParent)
    if (p == this) throw EInvalidOperation(L"A control cannot have itself as its parent");
  // Has to come before InsertControl, which refuses a control that still has a parent.
  if (FParent) FParent->RemoveControl(this);
  if (AParent) AParent->InsertControl(this);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Limits come before the comparison, so a request that is cut back to the present size counts as
  // no change.
  ConstrainSize(AWidth, AHeight);
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  FLeft = ALeft, FTop = ATop, FWidth = AWidth, FHeight = AHeight;
  RequestAlign();
  Resize();
}

void TControl::ConstrainSize(int& AWidth, int& AHeight) const {
  // The minimum is applied last and wins a conflict: with a minimum of 50 and a maximum of 30, 40
  // becomes 30 and then 50. A maximum of 0 sets no limit, and a negative minimum counts as 0, so
  // sizes cannot go below zero.
  auto limit = [](int& v, int lo, int hi) {
    if (hi > 0 && v > hi) v = hi;
    if (v < lo) v = lo;
  };
  limit(AWidth, std::max(FConstraints.MinWidth, 0), FConstraints.MaxWidth);
  limit(AHeight, std::max(FConstraints.MinHeight, 0), FConstraints.MaxHeight);
}

// Records what the window has already done, so it asks for no layout and fires no event.
void TControl::UpdateBoundsFromWindow(const TRect& R) {
  FLeft = R.Left, FTop = R.Top, FWidth = R.Width(), FHeight = R.Height();
}

void TControl::SetClientSize(int W, int H) { SetBounds(FLeft, FTop, W, H); }

// A control without a window is placed in its parent's client area, so the offsets add up: a
// parent origin of 100, 50 and a position of 10, 20 give 110, 70 on the screen.
TPoint TControl::ClientOrigin() const {
  if (!FParent) return {FLeft, FTop};
  TPoint p = FParent->ClientOrigin();
  return {p.X + FLeft, p.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint P) const {
  TPoint o = ClientOrigin();
  return {P.X + o.X, P.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint P) const {
  TPoint o = ClientOrigin();
  return {P.X - o.X, P.Y - o.Y};
}

void TControl::SetAlign(TAlign Value) {
  if (Value == FAlign) return;
  FAlign = Value;
  RequestAlign();
}

// Also for controls without Align: parents that lay out their children themselves (docks, bars)
// do it in AlignControls.
void TControl::RequestAlign() {
  if (FParent) FParent->AlignControl(this);
}

void TControl::SetAutoSize(bool Value) {
  if (Value == FAutoSize) return;
  FAutoSize = Value;
  if (Value) AdjustSize();
}

// AutoSize has no effect until a descendant answers true here and puts the size it wants into the
// two parameters, which arrive holding the current one.
bool TControl::CanAutoSize(int&, int&) { return false; }

void TControl::AdjustSize() {
  int w = FWidth, h = FHeight;
  if (FAutoSize && CanAutoSize(w, h)) SetBounds(FLeft, FTop, w, h);
}

void TControl::SetVisible(bool Value) {
  if (Value == FVisible) return;
  VisibleChanging();
  FVisible = Value;
  // The window is shown or hidden before the parent lays out again. The new layout is needed
  // because AlignControls leaves out invisible controls.
  Perform(CM_VISIBLECHANGED, Value);
  RequestAlign();
}

bool TControl::Showing() const { return FVisible && (!FParent || FParent->Showing()); }

// An ancestor on its way out counts too. Events such as OnResize, OnEnter and OnExit are held back
// by this, as their handlers could reach objects that are already gone.
bool TControl::IsDestroying() const {
  for (const TControl* c = this; c; c = c->FParent)
    if (c->HasState(csDestroying)) return true;
  return false;
}

void TControl::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  Perform(CM_ENABLEDCHANGED);
}

void TControl::SetText(const String& Value) {
  if (Value == GetText()) return;
  SetTextBuffer(Value);
  Perform(CM_TEXTCHANGED);
}

void TControl::SetColor(TColor Value) {
  if (Value == FColor) {
    // Setting a colour by hand ends the tie to the parent even when the colour happens to be the
    // same.
    FParentColor = false;
    return;
  }
  FColor = Value;
  FParentColor = false;
  Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool Value) {
  if (Value == FParentColor) return;
  FParentColor = Value;
  // Turning the tie on fetches the parent's colour at once; turning it off keeps the present one.
  if (Value && FParent) Perform(CM_PARENTCOLORCHANGED);
}

// Runs on a change of the font object itself, which counts as a choice of its own and ends the tie
// to the parent's font.
void TControl::FontOnChange() {
  FParentFont = false;
  FontChanged();
}

void TControl::FontChanged() { Perform(CM_FONTCHANGED); }

void TControl::SetParentFont(bool Value) {
  if (Value == FParentFont) return;
  FParentFont = Value;
  if (Value && FParent) Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetShowHint(bool Value) {
  FParentShowHint = false;
  if (Value == FShowHint) return;
  FShowHint = Value;
  Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool Value) {
  if (Value == FParentShowHint) return;
  FParentShowHint = Value;
  if (Value && FParent) Perform(CM_PARENTSHOWHINTCHANGED);
}

void TControl::SetCursor(TCursor Value) {
  if (Value == FCursor) return;
  FCursor = Value;
  Perform(CM_CURSORCHANGED);
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
  if (Value == FPopupMenu) return;
  if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
  FPopupMenu = Value;
  // Without this the menu could be freed while FPopupMenu still points to it; Notification clears
  // the pointer when the menu goes.
  if (Value) Value->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

bool TControl::MouseCapture() const {
  auto* w = dynamic_cast<const TWinControl*>(this);
  return w && w->HandleAllocated() && GetCapture() == w->FHandle;
}

void TControl::SetMouseCapture(bool Value) {
  auto* w = dynamic_cast<TWinControl*>(this);
  if (!w) return;
  if (Value)
    SetCapture(w->Handle());
  else if (MouseCapture())
    ReleaseCapture();
}

void TControl::BringToFront() {
  if (auto* w = dynamic_cast<TWinControl*>(this); w && w->HandleAllocated())
    SetWindowPos(w->FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TControl::SendToBack() {
  if (auto* w = dynamic_cast<TWinControl*>(this); w && w->HandleAllocated())
    SetWindowPos(w->FHandle, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::Resize() {
  if (OnResize && !IsDestroying()) OnResize(this);
}

void TControl::WndProc(TMessage& Message) { Dispatch(Message); }

void TControl::DoMouseDown(TMessage& Message, TMouseButton Button, TShiftState Shift) {
  // The GET_ macros keep the sign, which matters while the mouse is captured: a drag 5 pixels left
  // of the control reports -5, not 65531.
  MouseDown(Button, KeysToShiftState(Message.WParam) | Shift, GET_X_LPARAM(Message.LParam),
            GET_Y_LPARAM(Message.LParam));
}

void TControl::DoMouseUp(TMessage& Message, TMouseButton Button) {
  MouseUp(Button, KeysToShiftState(Message.WParam), GET_X_LPARAM(Message.LParam),
          GET_Y_LPARAM(Message.LParam));
}

void TControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // Without csDoubleClicks the second press is treated as a plain one, so a quick pair of
      // clicks gives two Click calls and no DblClick.
      bool dbl = Message.Msg == WM_LBUTTONDBLCLK && (FControlStyle & csDoubleClicks);
      if (FControlStyle & csCaptureMouse) SetMouseCapture(true);
      // The release that ends a double click is no click of its own.
      if ((FControlStyle & csClickEvents) && !dbl) FControlState |= csClicked;
      // Both flags are set before DefaultHandler, so they already stand if the release is handled
      // inside that call. The handlers of the control run after it and see what the system's
      // procedure has done.
      FControlState |= csLButtonDown;
      DefaultHandler(Message);
      if (dbl) DblClick();
      DoMouseDown(Message, mbLeft, dbl ? ssDouble : 0);
      return;
    }
    case WM_LBUTTONUP: {
      DefaultHandler(Message);
      bool wasDown = FControlState & csLButtonDown;
      FControlState &= ~csLButtonDown;
      // Capture goes before Click, so a handler that opens a dialog does not leave the mouse tied
      // to this control.
      if (FControlStyle & csCaptureMouse) SetMouseCapture(false);
      if (FControlState & csClicked) {
        // Cleared before the call, so messages handled inside Click cannot fire it again for the
        // same press.
        FControlState &= ~csClicked;
        TPoint p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
        // A release outside the client area cancels the click. OnClick comes before OnMouseUp.
        if (wasDown && ClientRect().Contains(p)) Click();
      }
      DoMouseUp(Message, mbLeft);
      return;
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      DefaultHandler(Message);
      DoMouseDown(Message, mbRight, Message.Msg == WM_RBUTTONDBLCLK ? ssDouble : 0);
      return;
    case WM_RBUTTONUP:
      DefaultHandler(Message);
      DoMouseUp(Message, mbRight);
      return;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      DefaultHandler(Message);
      DoMouseDown(Message, mbMiddle, Message.Msg == WM_MBUTTONDBLCLK ? ssDouble : 0);
      return;
    case WM_MBUTTONUP:
      DefaultHandler(Message);
      DoMouseUp(Message, mbMiddle);
      return;
    case WM_MOUSEMOVE:
      DefaultHandler(Message);
      MouseMove(KeysToShiftState(Message.WParam), GET_X_LPARAM(Message.LParam),
                GET_Y_LPARAM(Message.LParam));
      return;
    case WM_CANCELMODE:
      if (MouseCapture()) SetMouseCapture(false);
      // The press is forgotten, so a release that arrives later does not count as a click.
      FControlState &= ~(csLButtonDown | csClicked);
      DefaultHandler(Message);
      return;
    case WM_CONTEXTMENU:
      if (FPopupMenu) {
        TPoint p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
        // The keyboard sends -1, -1 in place of a position, and the menu then opens at the middle
        // of the control: for one of 80 by 20, at client point 40, 10.
        if (p.X == -1 && p.Y == -1) p = ClientToScreen({FWidth / 2, FHeight / 2});  // keyboard
        FPopupMenu->SetPopupComponent(this);
        FPopupMenu->Popup(p.X, p.Y);
        Message.Result = 1;
        return;
      }
      break;
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
    case CM_TEXTCHANGED:
      Invalidate();
      return;
    case CM_PARENTCOLORCHANGED:
      // A sender may bring the colour along in LParam, marked by a nonzero WParam; NotifyControls
      // sends zeros, and the colour is then read from the parent.
      if (FParentColor && (Message.WParam || FParent)) {
        TColor c = Message.WParam ? TColor(int32_t(Message.LParam)) : FParent->Color();
        if (c != FColor) {
          FColor = c;
          // For a control with children this goes on to them, and the spread stops where a control
          // has its own colour or already has this one.
          Perform(CM_COLORCHANGED);
        }
      }
      return;
    case CM_PARENTFONTCHANGED:
      if (FParentFont && FParent) {
        FFont->Assign(FParent->Font());
        // Assign fires the font's OnChange when the font changes, and FontOnChange then clears the
        // flag, so it has to be set again.
        FParentFont = true;
      }
      return;
    case CM_PARENTSHOWHINTCHANGED:
      if (FParentShowHint && FParent && FShowHint != FParent->ShowHint()) {
        FShowHint = FParent->ShowHint();
        Perform(CM_SHOWHINTCHANGED);
      }
      return;
    case CM_FONTCHANGED:
      Invalidate();
      return;
  }
  TComponent::Dispatch(Message);
}

void TControl::DefaultHandler(TMessage&) {}

void TControl::Loaded() {
  // Must come first: it clears the loading marks that would make a Realign wait.
  TComponent::Loaded();
  if (FParent) {
    // InsertControl skips these three for a control being read, so they are made up for here, once
    // its properties are set.
    if (FParentColor) Perform(CM_PARENTCOLORCHANGED);
    if (FParentFont) Perform(CM_PARENTFONTCHANGED);
    if (FParentShowHint) Perform(CM_PARENTSHOWHINTCHANGED);
  }
  RequestAlign();
}

// ---- TWinControl ------------------------------------------------------------------------------

namespace {
// The control of each live window the library made, looked up for every message it gets (a
// window property would cost a round trip to Wine's server each time). Never freed: windows may
// still get messages while the program's statics go.
std::unordered_map<HWND, TWinControl*>& ControlsByWindow() {
  static auto* controls = new std::unordered_map<HWND, TWinControl*>;
  return *controls;
}

TWinControl* ControlOf(HWND Wnd) {
  const auto& controls = ControlsByWindow();
  // A plain index would add an empty entry for a window that is not in the map.
  const auto it = controls.find(Wnd);
  return it == controls.end() ? nullptr : it->second;
}
}  // namespace

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {
  FControlStyle |= csAcceptsControls;
}

TWinControl::~TWinControl() {
  Destroying();
  // The window goes while the child objects still exist, so that each can save its state from its
  // own window.
  DestroyHandle();
  // Children are freed by their parent whoever owns them. RemoveControl clears FParent first, so
  // the child's destructor does not come back to this list, and the end is read anew on each turn.
  while (!FControls.empty()) {
    TControl* c = FControls.back();
    RemoveControl(c);
    delete c;
  }
  DestroyComponents();
}

TWinControl* TWinControl::FromHandle(HWND Wnd) { return Wnd ? ControlOf(Wnd) : nullptr; }

TWinControl* FindControl(HWND Wnd) { return TWinControl::FromHandle(Wnd); }

HWND TWinControl::Handle() {
  HandleNeeded();
  return FHandle;
}

void TWinControl::HandleNeeded() {
  if (FHandle) return;
  if (FParent) FParent->HandleNeeded();
  // Making the parent's window also makes those of its children, so this one may exist by now;
  // without the second check it would be asked for twice.
  if (!FHandle) CreateHandle();
}

void TWinControl::CreateHandle() {
  if (FHandle) return;
  FControlState |= csCreating;
  try {
    CreateWnd();
  } catch (...) {
    FControlState &= ~csCreating;
    throw;
  }
  FControlState &= ~csCreating;
  // Children that were added before the window existed get theirs now, and in turn create those of
  // their own children.
  for (TControl* c : FControls)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->HandleNeeded();
  // Layout asked for while there was no window was only noted, and is done here.
  Realign();
}

void TWinControl::CreateParams(TCreateParams& Params) {
  Params.Caption = FText;
  Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (FControlStyle & csAcceptsControls) Params.Style |= WS_CLIPCHILDREN;
  if (Visible()) Params.Style |= WS_VISIBLE;
  if (!Enabled()) Params.Style |= WS_DISABLED;
  Params.X = FLeft, Params.Y = FTop, Params.Width = FWidth, Params.Height = FHeight;
  // A parent control takes precedence over a foreign window given by SetParentWindow.
  if (FParent)
    Params.WndParent = FParent->Handle();
  else
    Params.WndParent = FParentWindow;
  Params.WindowClass.style = CS_VREDRAW | CS_HREDRAW;
  // Without CS_DBLCLKS the system sends a second WM_LBUTTONDOWN in place of WM_LBUTTONDBLCLK.
  if (FControlStyle & csDoubleClicks) Params.WindowClass.style |= CS_DBLCLKS;
  Params.WindowClass.lpfnWndProc = InitWndProc;
  Params.WindowClass.hInstance = GetModuleHandleW(nullptr);
  Params.WindowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  Params.WinClassName = ClassName();
}

// Builds a window class on top of one of the system's: its settings are copied, its procedure is
// kept in FDefWndProc for DefaultHandler, and InitWndProc takes its place. Call it after the base
// CreateParams, whose double-click style it reads.
void TWinControl::CreateSubClass(TCreateParams& Params, const wchar_t* ControlClassName) {
  WNDCLASSW wc{};
  Win32Check(GetClassInfoW(nullptr, ControlClassName, &wc) != 0, L"GetClassInfo");
  FDefWndProc = wc.lpfnWndProc;
  // Saved now, because the next assignment overwrites the whole structure.
  UINT keep = Params.WindowClass.style & CS_DBLCLKS;
  Params.WindowClass = wc;
  Params.WindowClass.style =
      (wc.style & ~(CS_OWNDC | CS_CLASSDC | CS_PARENTDC | CS_GLOBALCLASS)) | keep;
  Params.WindowClass.lpfnWndProc = InitWndProc;
  // The class is registered for this module and looked up under it in CreateWnd, so the system's
  // instance copied above must not stay.
  Params.WindowClass.hInstance = GetModuleHandleW(nullptr);
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  // A child window cannot exist without a parent, and this message names the control, which the
  // system's error would not.
  if ((params.Style & WS_CHILD) && !params.WndParent)
    throw EInvalidOperation(L"Control '" + Name() + L"' has no parent window");
  WNDCLASSW existing{};
  // The first control of a class name registers it and later ones share it, so WindowClass
  // settings that differ between instances are not seen. Such differences belong in Style or
  // ExStyle.
  if (!GetClassInfoW(params.WindowClass.hInstance, params.WinClassName.c_str(), &existing)) {
    WNDCLASSW wc = params.WindowClass;
    wc.lpszClassName = params.WinClassName.c_str();
    Win32Check(RegisterClassW(&wc) != 0, L"RegisterClass");
  }
  CreateWindowHandle(params);
  // FHandle was set by InitWndProc during the creation. If the window fails after that,
  // WM_NCDESTROY sets it back to null, so the field tells how it ended.
  Win32Check(FHandle != nullptr, L"CreateWindowEx");
  ::SendMessageW(FHandle, WM_SETFONT, WPARAM(Font()->Handle()), 0);
}

void TWinControl::CreateWindowHandle(const TCreateParams& Params) {
  // The last argument carries this object to InitWndProc, which has no other way to tell whose
  // window it is.
  CreateWindowExW(Params.ExStyle, Params.WinClassName.c_str(), Params.Caption.c_str(), Params.Style,
                  Params.X, Params.Y, Params.Width, Params.Height, Params.WndParent, nullptr,
                  GetModuleHandleW(nullptr), this);
}

void TWinControl::DestroyWnd() {
  // Read while the window still exists; GetText then answers from FText, and CreateParams gives it
  // to the next window as its caption.
  FText = GetText();
  DestroyWindowHandle();
}

void TWinControl::DestroyWindowHandle() { DestroyWindow(FHandle); }

void TWinControl::DestroyHandle() {
  if (!FHandle || FDestroyingHandle) return;
  // In a destructor the hooks of the parts already destroyed are gone with them (others were
  // told by the free notifications): the last messages take the plain path.
  if (HasState(csDestroying)) WindowProc = [this](TMessage& m) { WndProc(m); };
  // Destroying a window sends messages whose handlers may ask for the same again; the flag makes
  // that a return.
  FDestroyingHandle = true;
  // Each child keeps its state (text, selection) as its own DestroyWnd saves it.
  for (TControl* c : FControls)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
  DestroyWnd();
  FDestroyingHandle = false;
  FHandle = nullptr;
}

// For settings that a window takes only when it is made. The children lose their windows too and
// get new ones from CreateHandle.
void TWinControl::RecreateWnd() {
  if (!FHandle) return;
  DestroyHandle();
  HandleNeeded();
}

void TWinControl::SetParentWindow(HWND Value) {
  if (Value == FParentWindow) return;
  FParentWindow = Value;
  if (FHandle && !FParent) ::SetParent(FHandle, Value);
}

LRESULT CALLBACK TWinControl::InitWndProc(HWND Wnd, UINT Msg, WPARAM WParam,
                                          LPARAM LParam) noexcept {
  if (Msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(LParam);
    void* param = cs->lpCreateParams;
    // For an MDI child the system passes its own structure here, and the object's pointer is in
    // that structure's lParam.
    if (cs->dwExStyle & WS_EX_MDICHILD)
      param = reinterpret_cast<void*>(reinterpret_cast<MDICREATESTRUCTW*>(param)->lParam);
    auto* self = static_cast<TWinControl*>(param);
    if (self) {
      // Set this early because the messages sent during creation already reach the control and
      // need its handle.
      self->FHandle = Wnd;
      ControlsByWindow()[Wnd] = self;
      // Later messages go straight to MainWndProc. Those that come before WM_NCCREATE have no
      // object yet and fall to DefWindowProcW below.
      SetWindowLongPtrW(Wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MainWndProc));
      return MainWndProc(Wnd, Msg, WParam, LParam);
    }
  }
  return DefWindowProcW(Wnd, Msg, WParam, LParam);
}

LRESULT CALLBACK TWinControl::MainWndProc(HWND Wnd, UINT Msg, WPARAM WParam,
                                          LPARAM LParam) noexcept {
  TWinControl* self = ControlOf(Wnd);
  if (!self) return DefWindowProcW(Wnd, Msg, WParam, LParam);
  TMessage m{Msg, WParam, LParam, 0};
  // Exceptions have to end inside RunGuarded: this function is noexcept, so one that got out would
  // terminate the program.
  RunGuarded([&] { self->WindowProc(m); });
  // The last message a window gets. The entry has to go because the system may give the same
  // handle value to a new window.
  if (Msg == WM_NCDESTROY) {
    ControlsByWindow().erase(Wnd);
    if (self->FHandle == Wnd) self->FHandle = nullptr;
  }
  return m.Result;
}

void TWinControl::DefaultHandler(TMessage& Message) {
  if (!FHandle) return;
  // The library's own messages mean nothing to the system's procedures.
  if (Message.Msg >= CM_BASE && Message.Msg < CN_BASE + 0x400) return;
  // FDefWndProc is set by CreateSubClass. It goes through CallWindowProcW because the value may be
  // a handle to a procedure and not its address.
  if (FDefWndProc)
    Message.Result =
        CallWindowProcW(FDefWndProc, FHandle, Message.Msg, Message.WParam, Message.LParam);
  else
    Message.Result = DefWindowProcW(FHandle, Message.Msg, Message.WParam, Message.LParam);
}

void TWinControl::WndProc(TMessage& Message) { TControl::WndProc(Message); }

// The system tells a control's parent about clicks, edits and colours. This hands the message back
// to the child it concerns, so that a control class can handle its own; windows unknown to the
// library, and this window itself, take the default path.
void TWinControl::ReflectToChild(TMessage& Message, HWND Child, UINT Reflected) {
  if (TWinControl* c = FromHandle(Child); c && c != this) {
    Message.Result = c->Perform(Reflected, Message.WParam, Message.LParam);
    return;
  }
  DefaultHandler(Message);
}

void TWinControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_PAINT:
      PaintHandler(Message);
      return;
    case WM_PRINTCLIENT: {
      HDC dc = reinterpret_cast<HDC>(Message.WParam);
      // The DC goes in both parameters, which is the sign that lets WM_ERASEBKGND fill the
      // background for a double-buffered control.
      if (Message.LParam & PRF_ERASEBKGND) Perform(WM_ERASEBKGND, Message.WParam, Message.WParam);
      PaintWindow(dc);
      return;
    }
    case WM_ERASEBKGND: {
      // A double-buffered control erases only its buffer (both parameters carry its DC).
      if (!FDoubleBuffered || Message.WParam == WPARAM(Message.LParam)) {
        RECT r;
        GetClientRect(FHandle, &r);
        FillRect(reinterpret_cast<HDC>(Message.WParam), &r, Brush()->Handle());
      }
      Message.Result = 1;
      return;
    }
    case WM_WINDOWPOSCHANGED: {
      auto* wp = reinterpret_cast<WINDOWPOS*>(Message.LParam);
      if (!(wp->flags & SWP_NOSIZE) || !(wp->flags & SWP_NOMOVE)) {
        RECT r;
        GetWindowRect(FHandle, &r);
        HWND parent = GetAncestor(FHandle, GA_PARENT);
        // GetWindowRect gives screen coordinates, while a child's bounds count from its parent's
        // client area. Two points are passed so that both corners are mapped. Top-level windows
        // stay in screen coordinates.
        if ((GetWindowLongPtrW(FHandle, GWL_STYLE) & WS_CHILD) && parent)
          MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        UpdateBoundsFromWindow(r);
      }
      // DefWindowProc answers this message by sending WM_SIZE and WM_MOVE, so leaving it out would
      // stop the layout of the children, and calling it sooner would run that with the old bounds.
      DefaultHandler(Message);
      return;
    }
    case WM_SIZE:
      DefaultHandler(Message);
      // Children are placed before OnResize fires, so a handler finds them in their new positions.
      Realign();
      Resize();
      return;
    case WM_COMMAND:
      // LParam is the window of the control that sent it, and zero for a menu or an accelerator.
      if (Message.LParam) {
        ReflectToChild(Message, reinterpret_cast<HWND>(Message.LParam), CN_COMMAND);
        return;
      }
      break;
    case WM_NOTIFY:
      ReflectToChild(Message, reinterpret_cast<NMHDR*>(Message.LParam)->hwndFrom, CN_NOTIFY);
      return;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
      ReflectToChild(Message, reinterpret_cast<HWND>(Message.LParam), CN_BASE + Message.Msg);
      return;
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORLISTBOX:
    case CN_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(Message.WParam);
      // ColorToRGB is needed because a system colour held as a TColor is no valid COLORREF.
      SetTextColor(dc, COLORREF(ColorToRGB(Font()->Color())));
      SetBkColor(dc, COLORREF(ColorToRGB(Color())));
      // The system paints with the returned brush after this call, so it has to outlive it; FBrush
      // belongs to the control and does.
      Message.Result = reinterpret_cast<LRESULT>(Brush()->Handle());
      return;
    }
    case WM_SETCURSOR:
      // Outside the client area the system's cursors stay, such as the sizing arrows on a border.
      // The window test leaves out messages that children pass up.
      if (Cursor() != crDefault && LOWORD(Message.LParam) == HTCLIENT &&
          reinterpret_cast<HWND>(Message.WParam) == FHandle) {
        ::SetCursor(Screen->Cursors(Cursor()));
        Message.Result = 1;
        return;
      }
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      WORD key = WORD(Message.WParam);
      KeyDown(key, KeyboardStateToShiftState());
      // KeyDown gets the key by reference: a handler that sets it to 0 swallows the key, and one
      // that changes it has the new key go on to the default handling. WM_KEYUP and WM_CHAR work
      // alike.
      if (key == 0) return;
      Message.WParam = key;
      break;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      WORD key = WORD(Message.WParam);
      KeyUp(key, KeyboardStateToShiftState());
      if (key == 0) return;
      Message.WParam = key;
      break;
    }
    case WM_CHAR: {
      wchar_t ch = wchar_t(Message.WParam);
      KeyPress(ch);
      if (ch == 0) return;
      Message.WParam = ch;
      break;
    }
    case WM_SETFOCUS:
      DefaultHandler(Message);
      // The window has finished taking the focus by now, so a handler may move it on.
      if (OnEnter && !IsDestroying()) OnEnter(this);
      return;
    case WM_KILLFOCUS:
      DefaultHandler(Message);
      if (OnExit && !IsDestroying()) OnExit(this);
      return;
    case CM_VISIBLECHANGED:
      // SW_SHOWNA shows the window without taking activation from the one in use.
      if (FHandle) ShowWindow(FHandle, Message.WParam ? SW_SHOWNA : SW_HIDE);
      return;
    case CM_ENABLEDCHANGED:
      if (FHandle) EnableWindow(FHandle, Enabled());
      Invalidate();
      return;
    case CM_COLORCHANGED:
      Invalidate();
      // Children tied to this colour take it and send the same message themselves, so the change
      // runs down the tree.
      NotifyControls(CM_PARENTCOLORCHANGED);
      return;
    case CM_FONTCHANGED:
      // The last parameter asks for no redraw, as Invalidate below covers it.
      if (FHandle) ::SendMessageW(FHandle, WM_SETFONT, WPARAM(Font()->Handle()), 0);
      NotifyControls(CM_PARENTFONTCHANGED);
      Invalidate();
      return;
    case CM_SHOWHINTCHANGED:
      NotifyControls(CM_PARENTSHOWHINTCHANGED);
      return;
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
      // Until a child takes it.
      Broadcast(Message);
      return;
  }
  TControl::Dispatch(Message);
}

void TWinControl::KeyDown(WORD& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(WORD& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(wchar_t& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::PaintWindow(HDC DC) {
  // System controls commonly take a DC in WParam and draw into it, so the same call serves the
  // screen, a buffer and WM_PRINTCLIENT.
  TMessage m{WM_PAINT, WPARAM(DC), 0, 0};
  DefaultHandler(m);
}

void TWinControl::PaintHandler(TMessage& Message) {
  PaintDC paint(FHandle);
  if (!FDoubleBuffered) {
    PaintWindow(paint.Get());
  } else {
    MemoryDC buffer(paint.Get(), paint.PaintRect());
    // The same DC in both parameters tells WM_ERASEBKGND that this is the buffer; the erase the
    // system asked for on the window itself was skipped, which avoids flicker.
    Perform(WM_ERASEBKGND, WPARAM(buffer.Get()), LPARAM(buffer.Get()));
    PaintWindow(buffer.Get());
  }
  Message.Result = 0;
}

String TWinControl::GetText() const {
  if (!FHandle) return TControl::GetText();
  int n = GetWindowTextLengthW(FHandle);
  String s(size_t(n) + 1, L'\0');
  n = GetWindowTextW(FHandle, s.data(), n + 1);
  // The length asked for first may be larger than the text, so the string is cut to what was
  // copied. For Hello, 6 characters are set aside, one for the terminator, and 5 remain.
  s.resize(size_t(std::max(n, 0)));
  return s;
}

void TWinControl::SetTextBuffer(const String& Value) {
  // The field is kept up to date beside the window's own text.
  TControl::SetTextBuffer(Value);
  if (FHandle) SetWindowTextW(FHandle, Value.c_str());
}

void TWinControl::FontChanged() { Perform(CM_FONTCHANGED); }

TBrush* TWinControl::Brush() {
  if (!FBrush) FBrush = std::make_unique<TBrush>();
  // The brush is brought in line with Color on each call, so setters need not touch it. Changes a
  // caller makes to its colour or style last until the next call.
  if (FBrush->Color() != Color() || FBrush->Style() != bsSolid) {
    FBrush->SetStyle(bsSolid);
    FBrush->SetColor(Color());
  }
  return FBrush.get();
}

TControl* TWinControl::Controls(int Index) const {
  CheckIndex(Index, ControlCount());
  return FControls[size_t(Index)];
}

// A control counts as containing itself, which InsertControl relies on to refuse a control as its
// own parent.
bool TWinControl::ContainsControl(const TControl* AControl) const {
  for (const TControl* c = AControl; c; c = c->FParent)
    if (c == this) return true;
  return false;
}

void TWinControl::InsertControl(TControl* AControl) {
  if (!AControl) throw EInvalidOperation(L"Cannot insert a nil control");
  if (AControl->FParent)
    throw EInvalidOperation(L"Control '" + AControl->Name() + L"' already has a parent");
  ValidateInsert(AControl);
  if (auto* w = dynamic_cast<TWinControl*>(AControl); w && w->ContainsControl(this))
    throw EInvalidOperation(L"A control cannot have itself as its parent");
  // Sent before the list changes, while CM_CONTROLCHANGE follows once the control is in place.
  // RemoveControl sends the two in the opposite order.
  Perform(CM_CONTROLLISTCHANGE, WPARAM(AControl), TRUE);
  FControls.push_back(AControl);
  AControl->FParent = this;
  // A control being read takes its parent's properties when it is loaded.
  const bool reading = AControl->HasState(csReading);
  if (!reading) {
    AControl->Perform(CM_PARENTCOLORCHANGED);
    AControl->Perform(CM_PARENTFONTCHANGED);
    AControl->Perform(CM_PARENTSHOWHINTCHANGED);
  }
  // Under a parent with a window the child needs one too: a window it already has is moved,
  // keeping its state, and otherwise one is made.
  if (auto* w = dynamic_cast<TWinControl*>(AControl); w && FHandle) {
    if (w->FHandle)
      ::SetParent(w->FHandle, FHandle);
    else
      w->HandleNeeded();
  }
  if (!reading) AlignControl(AControl);
  Perform(CM_CONTROLCHANGE, WPARAM(AControl), TRUE);
}

void TWinControl::RemoveControl(TControl* AControl) {
  auto it = std::find(FControls.begin(), FControls.end(), AControl);
  if (it == FControls.end()) return;
  Perform(CM_CONTROLCHANGE, WPARAM(AControl), FALSE);
  // The child's window goes while FParent is still set, and saves its text on the way.
  if (auto* w = dynamic_cast<TWinControl*>(AControl)) w->DestroyHandle();
  // The message and the destroyed window may have run code that changed the list, so the first
  // iterator can no longer be used.
  it = std::find(FControls.begin(), FControls.end(), AControl);
  if (it != FControls.end()) FControls.erase(it);
  AControl->FParent = nullptr;
  Perform(CM_CONTROLLISTCHANGE, WPARAM(AControl), FALSE);
  Realign();
}

void TWinControl::EnableAlign() {
  if (FAlignLevel > 0) --FAlignLevel;
  // A layout runs only if one was asked for while alignment was off, and only when the outermost
  // call ends.
  if (FAlignLevel == 0 && (FControlState & csAlignmentNeeded)) Realign();
}

void TWinControl::AlignControl(TControl* AControl) {
  if (AControl && AControl == FPlacingControl) return;  // the pass that moves it is running
  // Remembered for the pass, so that AlignControls can put the control that asked first where two
  // share a position.
  ScopedValue aligning(FAligningControl, AControl);
  Realign();
}

void TWinControl::Realign() {
  // Without a window, while loading or with alignment off, the request is only noted. CreateHandle
  // and EnableAlign take it up later.
  if (FAlignLevel > 0 || HasState(csLoading | csDestroying) || !FHandle) {
    FControlState |= csAlignmentNeeded;
    return;
  }
  // Requests made while aligning are folded into one more pass.
  for (int pass = 0; pass < 4; ++pass) {
    FControlState &= ~csAlignmentNeeded;
    // DoAlign raises FAlignLevel, so a Realign from inside it just sets the flag and earns another
    // pass. Four is the limit, so controls that keep resizing one another cannot hold the program
    // here.
    DoAlign();
    if (!(FControlState & csAlignmentNeeded)) break;
  }
}

void TWinControl::DoAlign() {
  ScopedValue disabled(FAlignLevel, FAlignLevel + 1);
  TRect r;
  AdjustClientRect(r);
  AlignControls(FAligningControl, r);
}

// Gives each aligned control a strip of Rect and leaves the rest for those after it. In 200 by
// 100, a top control 20 high takes the full width, a left one 50 wide then gets a height of 80,
// and a client control fills 150 by 80 from 50, 20.
void TWinControl::AlignControls(TControl* AControl, TRect& Rect) {
  static constexpr TAlign kOrder[] = {alTop, alBottom, alLeft, alRight, alClient};
  std::vector<TControl*> group;
  for (TAlign align : kOrder) {
    group.clear();
    for (TControl* c : FControls)
      if (c->Align() == align && c->Visible()) group.push_back(c);
    // Controls keep the order their positions show, outermost first. Bottom and right edges are
    // negated for that: edges at 100 and 80 give -100 and -80, so the lower control is placed
    // first.
    auto key = [align](const TControl* c) {
      switch (align) {
        case alTop:
          return c->FTop;
        case alBottom:
          return -(c->FTop + c->FHeight);
        case alLeft:
          return c->FLeft;
        case alRight:
          return -(c->FLeft + c->FWidth);
        default:
          return 0;
      }
    };
    std::stable_sort(group.begin(), group.end(), [&](const TControl* a, const TControl* b) {
      int ka = key(a), kb = key(b);
      if (ka != kb) return ka < kb;
      // The control that asked goes ahead of others at the same position; the rest keep their list
      // order because the sort is stable.
      return a == AControl && b != AControl;
    });
    for (TControl* c : group) {
      int w = c->FWidth, h = c->FHeight;
      // SetBounds asks the parent for a layout. With this set, AlignControl ignores that request,
      // or each placement would call for another pass.
      ScopedValue placing(FPlacingControl, c);
      switch (align) {
        case alTop:
          c->SetBounds(Rect.Left, Rect.Top, Rect.Width(), h);
          // The height is read back from the control, since its constraints may have changed it:
          // with 20 asked and a minimum of 30, the next strip starts 30 lower.
          Rect.Top += c->FHeight;
          break;
        case alBottom:
          c->SetBounds(Rect.Left, Rect.Bottom - h, Rect.Width(), h);
          Rect.Bottom -= c->FHeight;
          break;
        case alLeft:
          c->SetBounds(Rect.Left, Rect.Top, w, Rect.Height());
          Rect.Left += c->FWidth;
          break;
        case alRight:
          c->SetBounds(Rect.Right - w, Rect.Top, w, Rect.Height());
          Rect.Right -= c->FWidth;
          break;
        default:
          // Rect is not reduced, so several client controls lie on top of one another in the same
          // area.
          c->SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
          break;
      }
    }
  }
}

void TWinControl::Broadcast(TMessage& Message) {
  // Runs over a copy, because a handler may add or remove controls, which would invalidate
  // iterators into FControls.
  for (TControl* c : std::vector<TControl*>(FControls)) {
    c->WindowProc(Message);
    if (Message.Result != 0) return;
  }
}

void TWinControl::NotifyControls(UINT Msg) {
  // Zeros mean that nothing is carried along: each control reads the new value from its parent if
  // it is tied to it.
  for (TControl* c : std::vector<TControl*>(FControls)) c->Perform(Msg, 0, 0);
}

TRect TWinControl::ClientRect() const {
  if (!FHandle) return TControl::ClientRect();
  RECT r;
  GetClientRect(FHandle, &r);
  return r;
}

TPoint TWinControl::ClientOrigin() const {
  if (!FHandle) return TControl::ClientOrigin();
  POINT p{0, 0};
  ::ClientToScreen(FHandle, &p);
  return {p.x, p.y};
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  if (!FHandle) {
    TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    return;
  }
  ConstrainSize(AWidth, AHeight);
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  // Set before the call below, because SetWindowPos sends its messages before it returns and their
  // handlers read these fields.
  FLeft = ALeft, FTop = ATop, FWidth = AWidth, FHeight = AHeight;
  // The window reports the bounds it really took through WM_WINDOWPOSCHANGED, and WM_SIZE
  // realigns the children and fires OnResize.
  const UINT erase = FParent && FParent->FChildMovesDeferErase ? SWP_DEFERERASE : 0;
  SetWindowPos(FHandle, nullptr, ALeft, ATop, AWidth, AHeight,
               SWP_NOZORDER | SWP_NOACTIVATE | erase);
  // Asked for only now, when the fields hold the bounds the window accepted.
  RequestAlign();
}

void TWinControl::SetClientSize(int W, int H) {
  TRect client = ClientRect();
  // Adds what borders and scroll bars take up: with a width of 200 and a client width of 184,
  // asking for 300 sets 316.
  SetBounds(FLeft, FTop, W + FWidth - client.Width(), H + FHeight - client.Height());
}

bool TWinControl::Showing() const { return FHandle && IsWindowVisible(FHandle); }

void TWinControl::Invalidate() {
  // An opaque control paints its whole area itself, so erasing first would only flicker.
  if (FHandle) InvalidateRect(FHandle, nullptr, (FControlStyle & csOpaque) ? FALSE : TRUE);
}

void TWinControl::Update() {
  if (FHandle) UpdateWindow(FHandle);
}

void TWinControl::ScrollBy(int DeltaX, int DeltaY) {
  if (FHandle)
    ScrollWindowEx(FHandle, DeltaX, DeltaY, nullptr, nullptr, nullptr, nullptr,
                   SW_INVALIDATE | SW_ERASE | SW_SCROLLCHILDREN);
}

// Goes by the properties of the whole parent chain and not by windows, so it can also answer
// before a window exists.
bool TWinControl::CanFocus() const {
  for (const TControl* c = this; c; c = c->FParent)
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

void TWinControl::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation(L"Cannot focus a disabled or invisible window");
  ::SetFocus(Handle());
}

bool TWinControl::Focused() const { return FHandle && GetFocus() == FHandle; }

// ---- Canvases ---------------------------------------------------------------------------------

TControlCanvas::~TControlCanvas() { FreeHandle(); }

void TControlCanvas::CreateHandle() {
  if (!FControl->HandleAllocated()) return;
  // Kept because a DC must be released with the window it came from, and the control may have
  // another window by then.
  FWindowDCOwner = FControl->Handle();
  FWindowDC = GetDC(FWindowDCOwner);
  SetHandle(FWindowDC);
}

void TControlCanvas::FreeHandle() {
  // The canvas lets go of the DC before it is released. A DC handed in by PaintWindow leaves
  // FWindowDC null and is not released here.
  TCanvas::FreeHandle();
  if (FWindowDC) {
    ReleaseDC(FWindowDCOwner, FWindowDC);
    FWindowDC = nullptr;
    FWindowDCOwner = nullptr;
  }
}

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>(this)) {}

TCustomControl::~TCustomControl() {
  Destroying();
  // The window must go while FCanvas still exists: members are destroyed before the base
  // destructor runs, and a late paint would need the canvas.
  DestroyHandle();
}

void TCustomControl::PaintWindow(HDC DC) {
  FCanvas->SetHandle(DC);
  struct Release {
    TControlCanvas* c;
    // Detaches the DC also when Paint throws, as it is valid only during this call.
    ~Release() { c->FreeHandle(); }
  } release{FCanvas.get()};
  Paint();
}

// ---- Free functions ---------------------------------------------------------------------------

TCustomForm* GetParentForm(const TControl* Control) {
  const TControl* c = Control;
  while (c && c->Parent()) c = c->Parent();
  // The top of the parent chain need not be a form; the cast then gives null, as it does for a
  // null Control.
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

TPoint MouseCursorPos() {
  POINT p{};
  GetCursorPos(&p);
  return {p.x, p.y};
}

TWinControl* FindDragTarget(TPoint ScreenPos) {
  // Gives null over windows that do not belong to the library, such as those of other programs.
  return TWinControl::FromHandle(WindowFromPoint(POINT{ScreenPos.X, ScreenPos.Y}));
}

}  // namespace vcl
