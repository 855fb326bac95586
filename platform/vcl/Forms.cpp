/*
 * Builds forms, hints, the message loop and the screen object on Win32 windows. TApplication::Run
 * pumps messages through ProcessMessage, which offers each to the hooks, the dialog keys and the
 * MDI accelerators before dispatching it; once the queue is empty, Idle tracks the mouse, drives
 * hints and updates actions. A form registers with Screen when constructed, may be loaded between
 * BeginLoad and EndLoad, and gets its window styles from CreateParams, where an MDI child depends
 * on the main form's client window. InitApplication must run before the loop, and DoneApplication
 * frees both globals.
 */
#include "vcl/Forms.h"

#include <algorithm>
#include <utility>

#include "vcl/Menus.h"
#include "vcl/UtilityWindow.h"

namespace vcl {

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

namespace {
// Visits the client's direct children from the top of the z-order down until f returns false;
// owned windows, such as the titles of minimized children, are skipped. The next sibling is read
// from w after f has run, so f must not destroy the window it is given.
template <class F>
void ForEachMDIChild(HWND client, F f) {
  if (!client) return;
  for (HWND w = GetWindow(client, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
    if (auto* form = dynamic_cast<TCustomForm*>(TWinControl::FromHandle(w));
        form && form->FormStyle() == fsMDIChild && !GetWindow(w, GW_OWNER))
      if (!f(form)) return;
}
}  // namespace

// ---- TCustomForm ------------------------------------------------------------------------------

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
  FControlStyle |= csAcceptsControls | csSetCaption | csDoubleClicks;
  FVisible = false;
  SetParentColor(false);
  SetParentFont(false);
  FColor = clBtnFace;
  if (Screen) Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
  Destroying();
  if (OnDestroy) OnDestroy(this);
  if (Screen) Screen->RemoveForm(this);
  if (Application && Application->FMainForm == this) Application->FMainForm = nullptr;
  // Done here and not left to the base destructor, because virtual calls still reach the form's
  // own overrides at this point.
  DestroyHandle();
}

void TCustomForm::BeginLoad() {
  BeginLoading();
  FLoading.clear();
}

// While the form loads, a component inserted with this form as its owner is put into the loading
// state and queued for EndLoad. One removed before EndLoad takes the queue is erased from it, so
// Loaded is not called on it.
void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (AComponent == FWindowMenu && Operation == opRemove) FWindowMenu = nullptr;
  if (!HasState(csLoading) || AComponent->Owner() != this) {
    if (Operation == opRemove) std::erase(FLoading, AComponent);
    return;
  }
  if (Operation == opInsert) {
    AComponent->BeginLoading();
    FLoading.push_back(AComponent);
  } else {
    std::erase(FLoading, AComponent);
  }
}

void TCustomForm::EndLoad() {
  // Loaded may create components of its own; they are already whole.
  std::vector<TComponent*> loading;
  loading.swap(FLoading);
  // In creation order: the form first, then what it made.
  Loaded();
  for (TComponent* c : loading) c->Loaded();
  if (HandleAllocated()) Realign();
  // OnCreate fires after the Loaded calls, so its handler sees components that have finished
  // loading.
  DoCreate();
  // A Visible set during loading only left the flag behind, since Dispatch ignores
  // CM_VISIBLECHANGED then. Clearing the flag lets Show count as a change and bring up the window.
  // An MDI child is shown whatever its flag says.
  if (FFormStyle == fsMDIChild || Visible()) {
    FVisible = false;
    Show();
  }
}

void TCustomForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

// The style decides whether the window gets an MDI client or lives inside one, and both are
// settled when the handle is created. Hence a change throws once there is a handle, while setting
// the same value again is accepted.
void TCustomForm::SetFormStyle(TFormStyle Value) {
  if (Value == FFormStyle) return;
  if (HandleAllocated()) throw EInvalidOperation(L"Cannot change the form style of a shown form");
  FFormStyle = Value;
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  RecreateWnd();
}

// Works from the base parameters: the child and visible bits are dropped, the border style adds
// its own bits, and the form style then picks the parent or owner. SetClientSize also calls this
// without creating the form's window, so it must not assume that creation follows.
void TCustomForm::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.Style &= ~(WS_CHILD | WS_VISIBLE);
  Params.WindowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  Params.WindowClass.style |= CS_DBLCLKS;
  switch (FBorderStyle) {
    case bsNone:
      Params.Style |= WS_POPUP;
      break;
    case bsSingle:
      Params.Style |= WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
      break;
    case bsSizeable:
      Params.Style |= WS_OVERLAPPEDWINDOW;
      break;
    case bsDialog:
      Params.Style |= WS_POPUP | WS_CAPTION | WS_SYSMENU;
      Params.ExStyle |= WS_EX_DLGMODALFRAME;
      break;
    case bsToolWindow:
      Params.Style |= WS_CAPTION | WS_SYSMENU;
      Params.ExStyle |= WS_EX_TOOLWINDOW;
      break;
    case bsSizeToolWin:
      Params.Style |= WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
      Params.ExStyle |= WS_EX_TOOLWINDOW;
      break;
  }
  Params.WndParent = nullptr;
  if (FFormStyle == fsMDIChild) {
    // Only the main form can be the frame, and it must have the style fsMDIForm; otherwise
    // creating the child throws.
    TCustomForm* frame = Application ? Application->MainForm() : nullptr;
    if (!frame || frame == this || frame->FormStyle() != fsMDIForm)
      throw EInvalidOperation(L"Cannot create form. No MDI forms are currently active");
    // Assigning the style discards the bits chosen from the border style, so every child gets a
    // full overlapped frame. The extended bits are only added to: a bsDialog child keeps
    // WS_EX_DLGMODALFRAME.
    Params.Style = WS_CHILD | WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_VISIBLE;
    Params.ExStyle |= WS_EX_MDICHILD;
    // Creating the frame's window also creates its client in CreateWnd, so this must come before
    // ClientHandle is read.
    frame->HandleNeeded();
    Params.WndParent = frame->ClientHandle();
    // A child at 0, 0 counts as not placed and the system picks its position; one at Left 0, Top
    // 10 keeps that place unless FPosition is poDefault.
    if (FPosition == poDefault || (FLeft == 0 && FTop == 0)) Params.X = Params.Y = CW_USEDEFAULT;
  } else if (Application && Application->MainForm() && Application->MainForm() != this) {
    // For a window without WS_CHILD this is the owner, not a parent: the form stays above the main
    // form and disappears while that is minimized.
    Params.WndParent = Application->MainForm()->Handle();
  }
  if (FFormStyle == fsStayOnTop) Params.ExStyle |= WS_EX_TOPMOST;
}

void TCustomForm::CreateWnd() {
  TWinControl::CreateWnd();
  if (FFormStyle == fsMDIForm) CreateClientWindow();
}

void TCustomForm::CreateClientWindow() {
  // The second field is the command id of the first MDI child, with later children counting up
  // from it, so menu commands must stay clear of ids from 0xFF00 upwards.
  CLIENTCREATESTRUCT ccs{FWindowMenu ? FWindowMenu->Handle() : nullptr, 0xFF00};
  RECT r;
  GetClientRect(Handle(), &r);
  FClientHandle =
      CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
                      WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE, 0, 0,
                      r.right, r.bottom, Handle(), nullptr, GetModuleHandleW(nullptr), &ccs);
  Win32Check(FClientHandle != nullptr, L"CreateWindowEx(MDICLIENT)");
}

// The MDI children go first, each saving its state, then the client, while the frame still
// answers their last messages. (A client destroyed with children in it stalls Wine.)
void TCustomForm::DestroyWnd() {
  if (FClientHandle) {
    // The children are collected before any is destroyed, because ForEachMDIChild steps from the
    // window it has just visited.
    std::vector<TCustomForm*> children;
    ForEachMDIChild(FClientHandle, [&](TCustomForm* f) { return children.push_back(f), true; });
    for (TCustomForm* child : children) child->DestroyHandle();
    // The member is emptied before DestroyWindow runs, so code reached by messages sent during the
    // destruction finds no client.
    DestroyWindow(std::exchange(FClientHandle, nullptr));
  }
  TWinControl::DestroyWnd();
}

// The client removes a child from its window list and its activation.
void TCustomForm::DestroyWindowHandle() {
  HWND client = GetParent(Handle());
  if (FFormStyle == fsMDIChild && client)
    SendMessageW(client, WM_MDIDESTROY, WPARAM(Handle()), 0);
  else
    TWinControl::DestroyWindowHandle();
}

void TCustomForm::DefaultHandler(TMessage& Message) {
  if (!HandleAllocated()) return;
  // The library's own messages mean nothing to the system's default procedures and end here with
  // Result as it stands.
  if (Message.Msg >= CM_BASE && Message.Msg < CN_BASE + 0x400) return;
  HWND wnd = Handle();
  // Frames and MDI children need default procedures of their own, which carry out the child
  // activation, menu and maximizing work that the ordinary one knows nothing about.
  if (FFormStyle == fsMDIForm)
    Message.Result = DefFrameProcW(wnd, FClientHandle, Message.Msg, Message.WParam, Message.LParam);
  else if (FFormStyle == fsMDIChild)
    Message.Result = DefMDIChildProcW(wnd, Message.Msg, Message.WParam, Message.LParam);
  else
    TWinControl::DefaultHandler(Message);
}

namespace {
// Lists controls depth first, each parent before its children, in the order of Controls. A hidden
// control is left out with its whole subtree. TabStop is not tested here but in SelectNext.
void CollectTabStops(TWinControl* Parent, std::vector<TWinControl*>& List) {
  for (int i = 0; i < Parent->ControlCount(); ++i)
    if (auto* w = dynamic_cast<TWinControl*>(Parent->Controls(i)); w && w->Visible()) {
      List.push_back(w);
      CollectTabStops(w, List);
    }
}
}  // namespace

bool TCustomForm::SelectNext(TWinControl* Current, bool GoForward) {
  std::vector<TWinControl*> order;
  CollectTabStops(this, order);
  if (!GoForward) std::reverse(order.begin(), order.end());
  auto at = std::find(order.begin(), order.end(), Current);
  const size_t start = at == order.end() ? order.size() : size_t(at - order.begin());
  // Steps round the list from Current and wraps at the end: with A, B, C and Current B at index 1,
  // it tries index 2, then 0, then B itself, which is passed over. An empty list skips the loop,
  // so the modulo is not reached with zero.
  for (size_t n = 1; n <= order.size(); ++n) {
    TWinControl* c = order[(start + n) % order.size()];
    if (c != Current && c->TabStop() && c->CanFocus() && c->Showing()) {
      c->SetFocus();
      return true;
    }
  }
  return false;
}

void TCustomForm::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_DIALOGKEY:
      // Ctrl+Tab and Alt+Tab are left to other handling. A Result of 1 tells IsDialogMessage that
      // the key is used up, even when SelectNext found nothing to focus.
      if (Message.WParam == VK_TAB && !(KeyboardStateToShiftState() & (ssCtrl | ssAlt))) {
        SelectNext(Screen->ActiveControl(), !(KeyboardStateToShiftState() & ssShift));
        Message.Result = 1;
        return;
      }
      break;
    case WM_CLOSE:
      Close();
      return;
    case CM_RELEASE:
      // Nothing may touch the form after this, hence the return straight away, past the base
      // Dispatch.
      delete this;
      return;
    case WM_ACTIVATE: {
      FActive = LOWORD(Message.WParam) != WA_INACTIVE;
      DefaultHandler(Message);
      TNotifyEvent& event = FActive ? OnActivate : OnDeactivate;
      if (event && !IsDestroying()) event(this);
      return;
    }
    case WM_MDIACTIVATE:
      // Both the child losing activation and the one gaining it receive this message; LParam names
      // the one gaining it, so the comparison gives the right answer in each.
      FActive = reinterpret_cast<HWND>(Message.LParam) == Handle();
      DefaultHandler(Message);
      return;
    case CM_VISIBLECHANGED:
      if (HasState(csLoading)) return;  // EndLoad shows the form once it is whole
      if (Message.WParam) {
        HandleNeeded();
        if (FFormStyle != fsMDIChild) {
          // Placed before ShowWindow, so that the form does not appear in one spot and jump to
          // another.
          PlaceOnScreen();
          ShowWindow(Handle(), FInitialState == wsMaximized   ? SW_SHOWMAXIMIZED
                               : FInitialState == wsMinimized ? SW_SHOWMINIMIZED
                                                              : SW_SHOW);
          SetForegroundWindow(Handle());
        } else {
          ShowWindow(Handle(), SW_SHOW);
        }
        if (OnShow) OnShow(this);
      } else if (HandleAllocated()) {
        ShowWindow(Handle(), SW_HIDE);
        if (OnHide && !IsDestroying()) OnHide(this);
      }
      return;
  }
  TWinControl::Dispatch(Message);
}

// Centres the form by halving the spare room: a 400 by 300 form in a 1920 by 1040 work area at 0,
// 0 goes to 760, 370. With poMainFormCenter the work area still serves when there is no main form
// or this is it.
void TCustomForm::PlaceOnScreen() {
  if (FPosition != poScreenCenter && FPosition != poMainFormCenter) return;
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  TRect area = work;
  if (FPosition == poMainFormCenter && Application && Application->MainForm() &&
      Application->MainForm() != this)
    area = Application->MainForm()->BoundsRect();
  SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2,
            Width(), Height());
}

void TCustomForm::AlignControls(TControl* AControl, TRect& Rect) {
  TWinControl::AlignControls(AControl, Rect);
  // The MDI client takes what the aligned controls leave.
  if (FClientHandle)
    SetWindowPos(FClientHandle, HWND_BOTTOM, Rect.Left, Rect.Top, std::max(Rect.Width(), 0),
                 std::max(Rect.Height(), 0), SWP_NOACTIVATE);
}

// Asks the window itself, since the user can minimize or maximize it without passing through
// SetWindowState; the stored state answers only while there is no handle.
TWindowState TCustomForm::WindowState() const {
  if (!HandleAllocated()) return FInitialState;
  HWND wnd = const_cast<TCustomForm*>(this)->Handle();
  if (IsIconic(wnd)) return wsMinimized;
  if (IsZoomed(wnd)) return wsMaximized;
  return wsNormal;
}

void TCustomForm::SetWindowState(TWindowState Value) {
  // Stored even when nothing can be changed yet: for a form that is not an MDI child, Dispatch
  // applies it the next time the form is shown.
  FInitialState = Value;
  if (!HandleAllocated() || !Visible()) return;
  if (FFormStyle == fsMDIChild) {
    HWND client = GetParent(Handle());
    // Maximizing and restoring go through the client, which keeps track of the maximized child and
    // of the frame's menu and caption.
    if (Value == wsMaximized)
      SendMessageW(client, WM_MDIMAXIMIZE, WPARAM(Handle()), 0);
    else if (Value == wsNormal)
      SendMessageW(client, WM_MDIRESTORE, WPARAM(Handle()), 0);
    else
      ShowWindow(Handle(), SW_MINIMIZE);
    return;
  }
  ShowWindow(Handle(), Value == wsMaximized   ? SW_MAXIMIZE
                       : Value == wsMinimized ? SW_MINIMIZE
                                              : SW_RESTORE);
}

TCustomForm* TCustomForm::ActiveMDIChild() const {
  if (!FClientHandle) return nullptr;
  auto wnd = reinterpret_cast<HWND>(SendMessageW(FClientHandle, WM_MDIGETACTIVE, 0, 0));
  return dynamic_cast<TCustomForm*>(FromHandle(wnd));
}

int TCustomForm::MDIChildCount() const {
  int n = 0;
  ForEachMDIChild(FClientHandle, [&](TCustomForm*) { return ++n, true; });
  return n;
}

// The index follows the z-order, so 0 is the topmost child, and activating another child renumbers
// them. Each call walks the windows again; an index out of range is left to CheckIndex.
TCustomForm* TCustomForm::MDIChildren(int Index) const {
  CheckIndex(Index, MDIChildCount());
  TCustomForm* found = nullptr;
  int i = 0;
  ForEachMDIChild(FClientHandle, [&](TCustomForm* f) {
    if (i++ == Index) found = f;
    return found == nullptr;
  });
  return found;
}

// WM_MDICASCADE and WM_MDITILE may answer 0 although they arranged (Wine does): not a failure.
void TCustomForm::Cascade() {
  if (FClientHandle) SendMessageW(FClientHandle, WM_MDICASCADE, 0, 0);
}

void TCustomForm::Tile() {
  if (FClientHandle) SendMessageW(FClientHandle, WM_MDITILE, MDITILE_HORIZONTAL, 0);
}

void TCustomForm::ArrangeIcons() {
  if (FClientHandle) SendMessageW(FClientHandle, WM_MDIICONARRANGE, 0, 0);
}

void TCustomForm::SetWindowMenu(TMenuItem* Value) {
  if (Value == FWindowMenu) return;
  FWindowMenu = Value;
  // Asks to be told when the item is freed, which is when Notification clears FWindowMenu.
  if (Value) Value->FreeNotification(this);
  // An existing client is told by message; one created later picks up FWindowMenu in
  // CreateClientWindow.
  if (FClientHandle)
    SendMessageW(FClientHandle, WM_MDISETMENU, 0, LPARAM(Value ? Value->Handle() : nullptr));
}

// Without a window, the outer size is worked out from the styles the window would get. If the
// frame adds 8 at each side, r runs from -8 to W + 8 and the width becomes W + 16. CreateParams
// may throw here for an MDI child without a frame, and otherwise creates the frame's window.
void TCustomForm::SetClientSize(int W, int H) {
  if (HandleAllocated()) {
    TWinControl::SetClientSize(W, H);
    return;
  }
  TCreateParams params;
  CreateParams(params);
  RECT r{0, 0, W, H};
  AdjustWindowRectEx(&r, params.Style, FALSE, params.ExStyle);
  SetBounds(FLeft, FTop, r.right - r.left, r.bottom - r.top);
}

void TCustomForm::Show() {
  SetVisible(true);
  if (HandleAllocated()) BringToFront();
}

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::DoClose(TCloseAction& Action) {
  if (OnClose) OnClose(this, Action);
}

// OnCloseQuery may veto, then OnClose may replace the default action: caFree for MDI children and
// the main form, caHide for the others. For the main form caFree ends the application instead of
// releasing the form; if its handler picks caHide, it is merely hidden and the loop runs on.
void TCustomForm::Close() {
  if (!CloseQuery()) return;
  TCloseAction action = FFormStyle == fsMDIChild ? caFree : caHide;
  bool isMain = Application && Application->MainForm() == this;
  if (isMain) action = caFree;
  DoClose(action);
  switch (action) {
    case caNone:
      return;
    case caHide:
      Hide();
      break;
    case caMinimize:
      SetWindowState(wsMinimized);
      break;
    case caFree:
      if (isMain)
        Application->Terminate();
      else
        Release();
      break;
  }
}

// Deletion is posted so that the handler calling this can return before the form goes. Without a
// handle there is nowhere to post to and the form is deleted at once, so callers must not use it
// afterwards in either case.
void TCustomForm::Release() {
  if (HandleAllocated())
    PostMessageW(Handle(), CM_RELEASE, 0, 0);
  else
    delete this;
}

// ---- THintWindow ------------------------------------------------------------------------------

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
  FVisible = false;
  SetColor(clInfoBk);
  Font()->SetColor(clInfoText);
}

void THintWindow::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style = WS_POPUP | WS_BORDER;
  Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
  Params.WndParent = Application ? Application->Handle() : nullptr;
  Params.WindowClass.style |= CS_SAVEBITS;
}

void THintWindow::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_NCHITTEST) {
    // Lets the mouse fall through to the thread's window underneath, so the hint does not block
    // the control it describes.
    Message.Result = HTTRANSPARENT;
    return;
  }
  TCustomControl::Dispatch(Message);
}

TRect THintWindow::CalcHintRect(int MaxWidth, const String& AHint) {
  TRect r{0, 0, MaxWidth, 0};
  WindowDC screen(nullptr);
  SelectGuard font(screen.Get(), Font()->Handle());
  DrawTextW(screen.Get(), AHint.c_str(), -1, r.Win(),
            DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  // Room for the border and for the inset in Paint. With one-pixel borders, text of 100 by 16
  // gives a window of 106 by 20 and a client area of 104 by 18, which Inflate(-2, -1) brings back
  // to 100 by 16. Change these numbers together.
  r.Right += 6;
  r.Bottom += 4;
  return r;
}

void THintWindow::ActivateHint(TRect R, const String& AHint) {
  SetCaption(AHint);
  HandleNeeded();
  // Shown without activation, so keyboard focus stays where the user is typing.
  SetWindowPos(Handle(), HWND_TOPMOST, R.Left, R.Top, R.Width(), R.Height(),
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  FVisible = true;
  Invalidate();
}

// Only hides the window; the handle is kept and the next hint reuses it.
void THintWindow::ReleaseHandle() {
  FVisible = false;
  if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
}

void THintWindow::Paint() {
  TRect r = ClientRect();
  Canvas()->Brush()->SetColor(Color());
  Canvas()->FillRect(r);
  Canvas()->Font()->Assign(Font());
  r.Inflate(-2, -1);
  String text = Caption();
  SetBkMode(Canvas()->Handle(), TRANSPARENT);
  DrawTextW(Canvas()->Handle(), text.c_str(), -1, r.Win(), DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}

namespace {
// RunGuarded keeps an exception from push_back from escaping into the system's enumeration.
BOOL CALLBACK CollectWindow(HWND Wnd, LPARAM List) noexcept {
  return RunGuarded([&] { reinterpret_cast<std::vector<HWND>*>(List)->push_back(Wnd); });
}
}  // namespace

// ---- TApplication -----------------------------------------------------------------------------

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
  FHandle = AllocateHWnd([this](TMessage& m) {
    if (m.Msg == WM_ACTIVATEAPP) {
      FActive = m.WParam != 0;
      if (!FActive) CancelHint();
    }
    return false;
  });
  SetCallbackExceptionHandler([this](const std::exception& e) { HandleException(e); });
  FHintWindow = new THintWindow(this);
}

TApplication::~TApplication() {
  Destroying();
  // The owned components, the hint window among them, go while the exception handler and FHandle,
  // which the hint window is created under, still exist.
  DestroyComponents();
  SetCallbackExceptionHandler(nullptr);
  DeallocateHWnd(FHandle);
}

void TApplication::Initialize() {
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
}

// Clears each cached pointer to a component being freed. TrackMouse relies on this, as the
// handlers it calls may free controls.
void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FMouseControl) FMouseControl = nullptr;
  if (AComponent == FHintControl) FHintControl = nullptr;
  if (AComponent == FMainForm) FMainForm = nullptr;
  if (AComponent == FHintWindow) FHintWindow = nullptr;
}

void TApplication::Run() {
  if (FMainForm) FMainForm->Show();
  while (!FTerminated) {
    if (ProcessMessage()) continue;
    Idle();
    // Idle runs user code, which may have called Terminate; waiting now would be pointless.
    if (FTerminated) break;
    // A pending hint needs a wake-up when its pause has passed, and the cursor leaving for
    // another program's window sends us nothing.
    DWORD timeout = (FMouseControl || FHintControl) ? 50 : INFINITE;
    // MWMO_INPUTAVAILABLE makes the wait return for messages already seen but still in the queue;
    // without it the loop could sleep with input pending.
    MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

void TApplication::Terminate() {
  FTerminated = true;
  // The flag stops Run, while the quit message also reaches other message loops running on this
  // thread.
  PostQuitMessage(0);
}

int TApplication::AddMessageHook(TMessageHook Hook) {
  if (!Hook) throw EInvalidOperation(L"Cannot add an empty message hook");
  FHooks.emplace_back(FNextHookId, std::move(Hook));
  return FNextHookId++;
}

void TApplication::RemoveMessageHook(int Id) {
  std::erase_if(FHooks, [Id](auto& h) { return h.first == Id; });
}

bool TApplication::IsHooked(MSG& Msg) {
  // Walks a copy, since a hook may add or remove hooks. One removed during the walk still sees
  // this message; the first to return true ends it.
  for (auto& [id, hook] : std::vector<std::pair<int, TMessageHook>>(FHooks))
    if (hook(Msg)) return true;
  return false;
}

bool TApplication::ProcessMessage() {
  MSG msg;
  if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (msg.message == WM_QUIT) {
    FTerminated = true;
    return true;
  }
  if (msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN || msg.message == WM_KEYDOWN ||
      msg.message == WM_NCLBUTTONDOWN)
    CancelHint();
  // A hook may run user code (a shortcut's click, a menu entered from the keyboard); should it
  // throw, the message counts as taken.
  bool hooked = true;
  RunGuarded([&] { hooked = IsHooked(msg); });
  if (hooked) return true;
  // Tab, Enter and accelerators among the controls may run user code too.
  bool dialog = false;
  RunGuarded([&] { dialog = IsDialogMessage(msg); });
  if (dialog) return true;
  if (FMainForm && FMainForm->ClientHandle() &&
      TranslateMDISysAccel(FMainForm->ClientHandle(), &msg))
    return true;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
  return true;
}

bool TApplication::IsDialogMessage(MSG& Msg) {
  const bool key = (Msg.message == WM_KEYDOWN || Msg.message == WM_SYSKEYDOWN) &&
                   (Msg.wParam == VK_TAB || Msg.wParam == VK_RETURN);
  const bool character = Msg.message == WM_CHAR || Msg.message == WM_SYSCHAR;
  if (!key && !character) return false;
  TWinControl* control = FindControl(Msg.hwnd);
  TCustomForm* form = control ? GetParentForm(control) : nullptr;
  if (!form) return false;
  // The target window is asked which keys it wants for itself; a multi-line edit, for example,
  // keeps Enter for new lines.
  const LRESULT wants = SendMessageW(Msg.hwnd, WM_GETDLGCODE, Msg.wParam, LPARAM(&Msg));
  if (wants & DLGC_WANTALLKEYS) return false;
  if (key) {
    if (Msg.wParam == VK_TAB && (wants & DLGC_WANTTAB)) return false;
    return form->Perform(CM_DIALOGKEY, Msg.wParam, Msg.lParam) != 0;
  }
  // Typed characters stay with a control that wants them, but WM_SYSCHAR goes on: in an edit, S is
  // text while Alt+S is still tried as an accelerator.
  if (Msg.message == WM_CHAR && (wants & DLGC_WANTCHARS)) return false;
  return form->Perform(CM_DIALOGCHAR, Msg.wParam, Msg.lParam) != 0;
}

// Empties the queue without calling Idle. Handlers run inside this call, CM_RELEASE included, so a
// form may be gone when it returns.
void TApplication::ProcessMessages() {
  while (ProcessMessage()) {
  }
}

void TApplication::Idle() {
  // Mouse enter and leave, hints and action updates all run user code.
  RunGuarded([this] { TrackMouse(); });
  // Guarded apart from the mouse tracking, so an exception there does not cost the action updates.
  // Screen and its count are read afresh at each turn because an update may close forms.
  RunGuarded([this] {
    for (int i = 0; Screen && i < Screen->FormCount(); ++i) UpdateActions(Screen->Forms(i));
    // Top-level windows of the library that are not forms (a floating toolbar's window), each
    // looked up at its turn: an update may destroy windows.
    std::vector<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), CollectWindow, LPARAM(&windows));
    for (HWND wnd : windows)
      if (TWinControl* window = TWinControl::FromHandle(wnd);
          window && !window->Parent() && !dynamic_cast<TCustomForm*>(window))
        UpdateActions(window);
  });
}

void TApplication::UpdateActions(TWinControl* Control) {
  Control->InitiateAction();
  for (int i = 0; i < Control->ControlCount(); ++i) {
    TControl* c = Control->Controls(i);
    if (auto* w = dynamic_cast<TWinControl*>(c))
      UpdateActions(w);
    else
      c->InitiateAction();
  }
}

void TApplication::TrackMouse() {
  TPoint pos = MouseCursorPos();
  TControl* target = FindDragTarget(pos);
  if (target != FMouseControl) {
    TControl* old = FMouseControl;
    if (old) old->RemoveFreeNotification(this);
    // Stored and registered before the leave message goes out: should that handler free the new
    // target, Notification clears FMouseControl and the enter message is skipped.
    FMouseControl = target;
    if (target) target->FreeNotification(this);
    if (old) old->Perform(CM_MOUSELEAVE);
    if (FMouseControl == target && target) target->Perform(CM_MOUSEENTER);
    CancelHint();
    if (target && target->ShowHint() && FShowHint) {
      FHintControl = target;
      target->FreeNotification(this);
      FHintArmedAt = GetTickCount();
    }
    return;
  }
  if (!FHintControl) return;
  TPoint local = FHintControl->ScreenToClient(pos);
  if (FHintShown) {
    if (!FHintCursorRect.Contains(local)) {
      // Another part of the same control may have a hint of its own.
      CancelHint();
      if (FMouseControl && FMouseControl->ShowHint() && FShowHint) {
        FHintControl = FMouseControl;
        FHintArmedAt = GetTickCount();
      }
    }
  } else if (GetTickCount() - FHintArmedAt >= DWORD(FHintPause)) {
    // The elapsed time tested above is an unsigned difference, which stays right when the tick
    // count wraps: armed at 0xFFFFFF00 and read at 0x100, it gives 0x200, or 512 ms.
    ShowHintFor(FHintControl);
  }
}

void TApplication::ShowHintFor(TControl* Control) {
  THintInfo info;
  info.HintControl = Control;
  info.CursorPos = Control->ScreenToClient(MouseCursorPos());
  info.CursorRect = Control->ClientRect();
  info.HintStr = Control->Hint();
  FHintShown = true;  // also when the control refuses: wait until the cursor moves on
  FHintCursorRect = info.CursorRect;
  if (Control->Perform(CM_HINTSHOW, 0, LPARAM(&info)) != 0 || info.HintStr.empty() || !FHintWindow)
    return;
  // The control may have changed the rectangle while answering CM_HINTSHOW, to give parts of
  // itself different hints; TrackMouse cancels the hint once the cursor leaves it.
  FHintCursorRect = info.CursorRect;
  TRect r = FHintWindow->CalcHintRect(Screen->Width() / 2, info.HintStr);
  TPoint at = MouseCursorPos();
  // Keeps the hint clear of the pointer: with the cursor at 500, 300 its corner goes to 500, 320.
  r.Offset(at.X, at.Y + 20);
  FHintWindow->ActivateHint(r, info.HintStr);
}

void TApplication::CancelHint() {
  if (FHintWindow && FHintShown) FHintWindow->ReleaseHandle();
  FHintShown = false;
  // A control still under the mouse keeps its notification, because FMouseControl points to it as
  // well.
  if (FHintControl && FHintControl != FMouseControl) FHintControl->RemoveFreeNotification(this);
  FHintControl = nullptr;
}

void TApplication::SetShowHint(bool Value) {
  FShowHint = Value;
  if (!Value) CancelHint();
}

void TApplication::HandleException(const std::exception& E) {
  if (OnException) {
    OnException(this, E);
    return;
  }
  String text;
  // The library's own exceptions carry wide text. For others each byte becomes one character,
  // passing through unsigned char so that 0xE9 gives U+00E9 and is not sign-extended.
  if (auto* e = dynamic_cast<const Exception*>(&E))
    text = e->Message();
  else
    for (const char* p = E.what(); *p; ++p) text += wchar_t(static_cast<unsigned char>(*p));
  MessageBoxW(FMainForm && FMainForm->HandleAllocated() ? FMainForm->Handle() : nullptr,
              text.c_str(), FTitle.empty() ? L"Error" : FTitle.c_str(), MB_OK | MB_ICONERROR);
}

// ---- TScreen ----------------------------------------------------------------------------------

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {
  HDC dc = GetDC(nullptr);
  FPixelsPerInch = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
}

TScreen::~TScreen() = default;

namespace {
int CALLBACK AddFontFamily(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM list) noexcept {
  try {
    // Names starting with @ are the vertical-writing variants of fonts and are left out.
    if (lf->lfFaceName[0] != L'@') reinterpret_cast<TStringList*>(list)->Add(lf->lfFaceName);
    return 1;
  } catch (...) {
    return 0;  // out of memory: the list stays as far as it got
  }
}
}  // namespace

TStrings* TScreen::Fonts() {
  if (!FFonts) {
    auto list = std::make_unique<TStringList>();
    list->SetSorted(true);
    // With DEFAULT_CHARSET a family is reported once for each character set it supports; one entry
    // is enough. The list is built on the first call and kept, so fonts installed later do not
    // appear.
    list->SetDuplicates(dupIgnore);
    HDC dc = GetDC(nullptr);
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExW(dc, &lf, AddFontFamily, LPARAM(list.get()), 0);
    ReleaseDC(nullptr, dc);
    FFonts = std::move(list);
  }
  return FFonts.get();
}

TCustomForm* TScreen::Forms(int Index) const {
  CheckIndex(Index, FormCount());
  return FForms[size_t(Index)];
}

void TScreen::RemoveForm(TCustomForm* Form) { std::erase(FForms, Form); }

// GetActiveWindow sees only the calling thread's windows and never a child window: with an MDI
// child in use this gives the frame, and with another program in front it gives null, so callers
// need a fallback.
TCustomForm* TScreen::ActiveForm() const {
  return dynamic_cast<TCustomForm*>(TWinControl::FromHandle(GetActiveWindow()));
}

HCURSOR TScreen::Cursors(TCursor Index) const {
  // Registered cursors come first, so SetCursors can replace a standard shape too. An index that
  // is neither registered nor standard gives the arrow, while crNone returns null, which shows no
  // cursor.
  for (auto& [index, handle] : FCursors)
    if (index == Index) return handle;
  const wchar_t* id = IDC_ARROW;
  switch (Index) {
    case crIBeam:
      id = IDC_IBEAM;
      break;
    case crCross:
      id = IDC_CROSS;
      break;
    case crSizeNESW:
      id = IDC_SIZENESW;
      break;
    case crSizeNS:
    case crVSplit:
      id = IDC_SIZENS;
      break;
    case crSizeNWSE:
      id = IDC_SIZENWSE;
      break;
    case crSizeWE:
    case crHSplit:
      id = IDC_SIZEWE;
      break;
    case crUpArrow:
      id = IDC_UPARROW;
      break;
    case crHourGlass:
      id = IDC_WAIT;
      break;
    case crNo:
      id = IDC_NO;
      break;
    case crHandPoint:
      id = IDC_HAND;
      break;
    case crSizeAll:
      id = IDC_SIZEALL;
      break;
    case crNone:
      return nullptr;
    default:
      break;
  }
  return LoadCursorW(nullptr, id);
}

void TScreen::SetCursors(TCursor Index, HCURSOR Handle) {
  for (auto& [index, handle] : FCursors)
    if (index == Index) {
      // The handle being replaced is not destroyed here.
      handle = Handle;
      return;
    }
  FCursors.emplace_back(Index, Handle);
}

TRect TScreen::WorkAreaRect() const {
  RECT r;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
  return r;
}

void InitApplication() {
  if (Application) return;
  // Screen comes first so that forms find it to register with; a second call changes nothing.
  Screen = new TScreen(nullptr);
  Application = new TApplication(nullptr);
  Application->Initialize();
}

void DoneApplication() {
  // Application goes first because forms it owns unregister from Screen in their destructors.
  delete Application;
  Application = nullptr;
  delete Screen;
  Screen = nullptr;
}

}  // namespace vcl
