/*
 * Runs the modal loop behind an open menu and decides which keys start it. Run goes through Start,
 * then passes each message to Handle and rechecks the state in AfterMessage until End has recorded
 * a reason; Finish then undoes what Start set up. While the loop runs the root's window holds the
 * mouse capture, so mouse input is matched to the open views by screen position and keys go to the
 * deepest one. Calls into views can destroy views or items, hence the weak references held across
 * them. TTBKeyboardHook works outside the loop, turning Alt, F10, Alt+letter and shortcuts into a
 * loop or a click.
 */
#include "tb/TBMenuLoop.h"

#include <windowsx.h>

#include <unordered_set>

#include "tb/TBEditItem.h"
#include "tb/TBPopup.h"
#include "vcl/Forms.h"

namespace tb {

using vcl::TPoint;

namespace {

// The default source, the calling thread's own queue.
class TThreadMessageSource : public TTBMessageSource {
 public:
  void Get(MSG& Msg) override {
    // GetMessageW returns -1 on failure and Msg then holds nothing usable. It is turned into a
    // WM_QUIT with code 0, so the loop ends instead of spinning on the error.
    if (GetMessageW(&Msg, nullptr, 0, 0) == -1) {
      Msg = MSG{};
      Msg.message = WM_QUIT;
    }
  }
};

// Not owned; null selects the thread's queue.
TTBMessageSource* GSource = nullptr;
// The innermost running loop. Run saves the previous one in FOuter and Finish puts it back, so
// loops started from within a loop stack up.
TTBMenuLoop* GCurrent = nullptr;
// The key whose press ended a loop: its release belongs to the loop too.
WPARAM GEndingKey = 0;

// How often a hovered scroll arrow moves the menu by one row.
constexpr UINT kScrollInterval = 100;

// Accepts null, so callers can pass Selected() straight in.
bool IsOpenable(const TTBItemViewer* Viewer) {
  return Viewer && Viewer->Item()->HasStyle(tbisSubmenu) && Viewer->Item()->Enabled();
}

// Client and non-client messages lie in two separate ranges. WM_MOUSELEAVE is in neither, which is
// why Handle deals with it on its own.
bool IsMouseMessage(UINT Msg) {
  return (Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST) ||
         (Msg >= WM_NCMOUSEMOVE && Msg <= WM_NCXBUTTONDBLCLK);
}

// Messages whose coordinates are on the screen already.
bool HasScreenPoint(UINT Msg) {
  // The wheel messages sit in the client range and yet carry screen coordinates. Converting them
  // again would shift them by the window's origin: with a client area at (100, 50), a wheel at
  // (110, 55) would land at (210, 105).
  return Msg == WM_MOUSEWHEEL || Msg == WM_MOUSEHWHEEL ||
         (Msg >= WM_NCMOUSEMOVE && Msg <= WM_NCXBUTTONDBLCLK);
}

// The viewers of View whose item has Key as its accelerator, in order.
std::vector<TTBItemViewer*> AcceleratorMatches(TTBView* View, wchar_t Key) {
  std::vector<TTBItemViewer*> matches;
  View->ValidatePositions();
  for (int i = 0; i < View->ViewerCount(); ++i) {
    TTBItemViewer* viewer = View->Viewers(i);
    const TTBCustomItem* item = viewer->Item();
    // A toolbar item that is not shown cannot be reached by its letter, but a menu row can, since
    // it may merely be scrolled away. Disabled items are returned as well; the callers test
    // Enabled before they act.
    if (!item->HasStyle(tbisSelectable) || (View->IsToolbar() && !viewer->Shown())) continue;
    if (vcl::IsAccel(Key, item->Caption())) matches.push_back(viewer);
  }
  return matches;
}

// A sent message is handled inside GetMessageW without making it return. The posted WM_NULL does
// make it return, so that Run gets to test FEnd.
void WakeLoop() { PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0); }

}  // namespace

void SetMessageSource(TTBMessageSource* Source) { GSource = Source; }

TTBMessageSource& MessageSource() {
  static TThreadMessageSource thread;
  return GSource ? *GSource : thread;
}

// ---- Hooks on the root window and its form ----------------------------------------------------

// The loop listens in on the root window (capture taken away, WM_CANCELMODE) and on its form
// (deactivation); both are sent messages, so the loop is woken with an empty posted message.
struct TTBMenuLoop::THooks {
  // What the hooks call; null once the loop is over, should a hook outlive it.
  std::shared_ptr<TTBMenuLoop*> Loop;
  // Window and Form are borrowed. Form stays null when the root's window is itself the top-level
  // window or no form was found; RootWindowMessage then looks at the activation messages too.
  vcl::TWinControl* Window = nullptr;
  vcl::TWndMethodRef SavedWindowProc;
  vcl::TWinControl* Form = nullptr;
  vcl::TWndMethodRef SavedFormProc;
};

// ---- The loop ----------------------------------------------------------------------------------

TTBMenuLoop::TTBMenuLoop(TTBMenuLoopStart Start) : FStart(std::move(Start)) {
  // A given RootPopup is held by the loop and its view becomes the root; RootView counts only
  // without one.
  FRootPopup = std::move(FStart.RootPopup);
  TTBView* root = FRootPopup ? FRootPopup->View() : FStart.RootView;
  // A root can serve one loop at a time: the capture, the hooks and the modal flag are set up once
  // per root.
  vcl::Assert(root != nullptr && !root->InModalLoop(), L"TBMenuLoop");
  FRoot = root->Ref();
  UINT delay = 0;
  if (SystemParametersInfoW(SPI_GETMENUSHOWDELAY, 0, &delay, 0)) FShowDelay = int(delay);
}

TTBMenuLoop::~TTBMenuLoop() = default;

TTBMenuLoop* TTBMenuLoop::Current() { return GCurrent; }

// Registered popups are recognised by IsOwnWindow and swept up by Finish. The references are weak
// because a popup may well be deleted before the loop ends.
void TTBMenuLoop::PopupOpened(TTBPopupWindow* Popup) {
  if (GCurrent) GCurrent->FPopups.push_back(Popup->Ref());
}

// Follows the chain of open popups from the root, shallowest first: a bar with File open and
// Recent open from it gives bar, File, Recent. A popup already being destroyed ends the chain, so
// callers are not handed its view. The result is empty once the root is gone.
std::vector<TTBView*> TTBMenuLoop::OpenViews() const {
  std::vector<TTBView*> views;
  for (TTBView* view = FRoot.Get(); view;) {
    views.push_back(view);
    TTBPopupWindow* popup = view->OpenPopupWindow();
    view = popup && !popup->BeingDestroyed() ? popup->View() : nullptr;
  }
  return views;
}

TTBView* TTBMenuLoop::DeepestView() const {
  const std::vector<TTBView*> views = OpenViews();
  return views.empty() ? nullptr : views.back();
}

// What counts is how the loop was started: a root that did not come with a popup is treated as a
// menu bar, even if it is an ordinary toolbar.
bool TTBMenuLoop::IsMenuBar(const TTBView* View) const {
  return View && View == FRoot.Get() && !FRootPopup;
}

// The first reason stays. If an item was executed and the capture is lost while things close, the
// result is still tbmeExecuted.
void TTBMenuLoop::End(TTBMenuLoopEnd Reason) {
  if (FEnd == tbmeRunning) FEnd = Reason;
}

TTBMenuLoopEnd TTBMenuLoop::Run() {
  FOuter = GCurrent;
  GCurrent = this;
  try {
    Start();
    // Start may already have opened a popup, chosen an item or lost the root, so the state is
    // checked before waiting for a first message.
    AfterMessage();
    while (FEnd == tbmeRunning) {
      MSG msg{};
      MessageSource().Get(msg);
      Handle(msg);
      AfterMessage();
    }
  } catch (...) {
    // End comes first so that FEnd is no longer tbmeRunning while Finish takes down hooks, capture
    // and popups. The pending action is not run on this path.
    End(tbmeCancelled);
    Finish();
    throw;
  }
  Finish();
  // The action runs after Finish, with the popups closed, the capture released and the modal flag
  // cleared, so it can show a dialog or start another loop. FRootPopup is kept until afterwards
  // because its view is the root that holds the action.
  if (TTBView* root = FRoot.Get()) root->RunDoneAction();
  FRootPopup.reset();
  return FEnd;
}

void TTBMenuLoop::Start() {
  TTBView* root = FRoot.Get();
  vcl::TWinControl* window = root->Window();
  vcl::Assert(window != nullptr, L"TBMenuLoop");
  root->CancelCapture();
  root->SetInModalLoop(true);
  if (FStart.ByKeyboard) KeyboardUsed();

  FCaptureWnd = window->Handle();
  // Sent for a bar only, and matched by EVENT_SYSTEM_MENUEND in Finish under the same condition.
  if (!FRootPopup) NotifyViewEvent(root, EVENT_SYSTEM_MENUSTART);
  SetCapture(FCaptureWnd);
  FHooks = std::make_unique<THooks>();
  FHooks->Loop = std::make_shared<TTBMenuLoop*>(this);
  FHooks->Window = window;
  FHooks->SavedWindowProc = window->WindowProc;
  // The lambda carries its own copies of the saved procedure and the shared loop pointer. Even
  // after Finish has reset FHooks, a copy still in someone's chain can forward messages without
  // touching the loop.
  window->WindowProc = [loop = FHooks->Loop,
                        saved = FHooks->SavedWindowProc](vcl::TMessage& Message) {
    if (*loop) (*loop)->RootWindowMessage(Message);
    saved(Message);
  };
  // Whatever the root, the loop hears of the deactivation: through the toolbar's form, through
  // the form that owns a floating toolbar's or a context menu's window, or through that
  // top-level window itself.
  vcl::TWinControl* form = vcl::GetParentForm(window);
  if (!form) {
    const HWND top = GetAncestor(FCaptureWnd, GA_ROOT);
    const HWND owner = GetWindow(top, GW_OWNER);
    form = vcl::TWinControl::FromHandle(owner ? owner : top);
  }
  // When the form is the root's window itself, a second hook would handle its messages twice; the
  // one on the window is enough.
  if (form && form != window) {
    FHooks->Form = form;
    FHooks->SavedFormProc = form->WindowProc;
    form->WindowProc = [loop = FHooks->Loop,
                        saved = FHooks->SavedFormProc](vcl::TMessage& Message) {
      if (*loop) (*loop)->FormMessage(Message);
      saved(Message);
    };
  }

  if (FStart.OpenViewer) {
    TTBItemViewer* viewer = FStart.OpenViewer;
    const TTBWeakRef<TTBItemViewer> alive = viewer->Ref();
    // Selecting can run code that destroys the viewer, hence the test of alive before it is
    // opened.
    if (root->Selected() != viewer) root->Select(viewer, !FStart.ByKeyboard);
    if (alive) OpenFrom(root, viewer, FStart.SelectFirst);
  } else if (FStart.ByKeyboard && !FRootPopup) {
    // A bar entered by keyboard shows a selection but no popup yet. A context menu opened by
    // keyboard gets no selection here.
    root->Select(FStart.Select ? FStart.Select : root->NextSelectable(nullptr, true), false);
  }
}

// Sent messages, which the loop does not see in its queue: the capture was taken away, or the
// root is a top-level window and lost the activation.
void TTBMenuLoop::RootWindowMessage(const vcl::TMessage& Message) {
  if (!FHooks->Form) FormMessage(Message);
  // For WM_CAPTURECHANGED, LParam is the window gaining the capture; the root window gaining it
  // again is no loss. While FNested is set the loop has given the capture away on purpose.
  const bool lost = Message.Msg == WM_CANCELMODE ||
                    (Message.Msg == WM_CAPTURECHANGED && HWND(Message.LParam) != FCaptureWnd);
  if (!lost || FNested || FEnd != tbmeRunning) return;
  End(tbmeCaptureLost);
  WakeLoop();
}

// The form, or the whole application, lost the activation to a window that is not a menu's.
void TTBMenuLoop::FormMessage(const vcl::TMessage& Message) {
  // When a window is deactivated, LParam of WM_ACTIVATE names the one taking over. A popup of this
  // loop or a window within the root's top-level window does not count as leaving; a null handle
  // does.
  const bool lost = (Message.Msg == WM_ACTIVATEAPP && !Message.WParam) ||
                    (Message.Msg == WM_ACTIVATE && LOWORD(Message.WParam) == WA_INACTIVE &&
                     !IsOwnWindow(HWND(Message.LParam)));
  if (!lost || FNested || FEnd != tbmeRunning) return;
  End(tbmeDeactivated);
  WakeLoop();
}

void TTBMenuLoop::Finish() {
  KillOpenTimer();
  KillScrollTimer();
  TTBView* root = FRoot.Get();
  // The loop is disconnected before anything is torn down, so messages sent while the capture goes
  // and the popups are destroyed no longer reach it.
  if (FHooks) *FHooks->Loop = nullptr;
  // The root's window is gone with its view: nothing of it may be touched then.
  if (FHooks && root) {
    FHooks->Window->WindowProc = FHooks->SavedWindowProc;
    if (FHooks->Form) FHooks->Form->WindowProc = FHooks->SavedFormProc;
  }
  FHooks.reset();
  // Another window may have taken the capture already, and it must not lose it here.
  if (FCaptureWnd && GetCapture() == FCaptureWnd) ReleaseCapture();

  // Popups, deepest first: each closes those opened from it before itself.
  if (root) CloseChildren(root);
  // Catches popups CloseChildren could not reach, such as those left when the root is gone. Popups
  // it did delete read as null. FRootPopup is skipped because its owner deletes it later; it is
  // only hidden below.
  for (auto it = FPopups.rbegin(); it != FPopups.rend(); ++it)
    if (TTBPopupWindow* popup = it->Get(); popup && popup != FRootPopup.get()) delete popup;
  FPopups.clear();
  if (FRootPopup && FRootPopup->HandleAllocated())
    SetWindowPos(FRootPopup->Handle(), nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);

  // Fetched again, here and after Select, because closing popups or changing the selection may
  // destroy the root.
  if ((root = FRoot.Get())) {
    root->CancelCapture();
    root->Select(nullptr, false);
  }
  if ((root = FRoot.Get())) {
    root->SetShowingAccelerators(false);
    root->SetInModalLoop(false);
    if (!FRootPopup) NotifyViewEvent(root, EVENT_SYSTEM_MENUEND);
  }
  GCurrent = FOuter;
  // The loop took the WM_QUIT out of the queue. Posting it again with the same code lets the
  // surrounding message loop end as well.
  if (FEnd == tbmeQuit) PostQuitMessage(int(FQuitCode));
}

// Checks what handling a message may have changed, in order of precedence: a root that is gone
// comes before anything that would read it, and a chosen item comes before a lost capture.
void TTBMenuLoop::AfterMessage() {
  TTBView* root = FRoot.Get();
  if (!root) return End(tbmeRootGone);
  if (root->DoneAction().Kind != tbdaNone) return End(tbmeExecuted);
  // Also notices popups the view opened by itself, without going through OpenFrom.
  if (IsMenuBar(root) && root->OpenViewer()) FBarHoverOpens = true;
  // A menu whose opener went away (its item was deleted or rebuilt) closes.
  for (TTBView* view : OpenViews())
    if (view->OpenPopupWindow() && !view->OpenViewer()) {
      CloseChildren(view);
      // The list was taken before the deletion and may now hold views that no longer exist, so it
      // must not be walked further.
      break;
    }
  // Finds a capture that is gone even if no message told of it.
  if (!FNested && GetCapture() != FCaptureWnd) End(tbmeCaptureLost);
}

void TTBMenuLoop::Handle(MSG& Msg) {
  if (Msg.message == WM_QUIT) {
    FQuitCode = Msg.wParam;
    return End(tbmeQuit);
  }
  if (IsMouseMessage(Msg.message)) return HandleMouse(Msg);
  switch (Msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return HandleKeyDown(Msg);
    case WM_CHAR:
    case WM_SYSCHAR:
      return HandleChar(wchar_t(Msg.wParam));
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_DEADCHAR:
    case WM_SYSDEADCHAR:
      // Releases and dead keys are dropped rather than dispatched, so the focused window does not
      // see keys whose press went to the menu.
      return;
    case WM_MOUSELEAVE:
      // The loop tells views when the mouse leaves them.
      if (IsOwnWindow(Msg.hwnd)) return;
      break;
    case WM_TIMER:
      // Timers set without a window arrive with a null hwnd. The test for a nonzero wParam keeps
      // an unarmed timer, whose id is 0, from matching; a tick still queued after the timer was
      // killed fails the comparison too.
      if (!Msg.hwnd && Msg.wParam && Msg.wParam == FOpenTimer) return OpenTimerFired();
      if (!Msg.hwnd && Msg.wParam && Msg.wParam == FScrollTimer) return ScrollTimerFired();
      break;
  }
  DispatchMessageW(&Msg);
}

bool TTBMenuLoop::IsOwnWindow(HWND Wnd) const {
  if (!Wnd) return false;
  const HWND root = GetAncestor(Wnd, GA_ROOT);
  // Comparing top-level windows makes child controls count as well. For a docked toolbar this
  // takes in the whole form around it.
  if (FCaptureWnd && (Wnd == FCaptureWnd || root == GetAncestor(FCaptureWnd, GA_ROOT))) return true;
  for (const auto& ref : FPopups)
    if (TTBPopupWindow* popup = ref.Get();
        popup && popup->HandleAllocated() && popup->Handle() == root)
      return true;
  return false;
}

// ---- Mouse -------------------------------------------------------------------------------------

void TTBMenuLoop::HandleMouse(const MSG& Msg) {
  // The macros keep the sign; on a monitor left of or above the primary one, coordinates are
  // negative.
  TPoint screen{GET_X_LPARAM(Msg.lParam), GET_Y_LPARAM(Msg.lParam)};
  if (!HasScreenPoint(Msg.message) && Msg.hwnd) {
    POINT p{screen.X, screen.Y};
    ClientToScreen(Msg.hwnd, &p);
    screen = {p.x, p.y};
  }
  // With the capture set, Msg.hwnd says little about where the mouse is, so the view is looked up
  // by position.
  TTBView* view = ViewAt(screen);
  switch (Msg.message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
      return MouseMoved(view, screen);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      return Pressed(view, screen, vcl::KeyboardStateToShiftState() | vcl::ssLeft);
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
      return Released(view, screen);
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_NCXBUTTONDOWN:
      // The other buttons close the menu when pressed outside it and do nothing inside.
      if (!view) End(tbmeClickedOutside);
      return;
    case WM_MOUSEWHEEL:
      return Wheel(view, screen, GET_WHEEL_DELTA_WPARAM(Msg.wParam));
  }
}

TTBView* TTBMenuLoop::ViewAt(TPoint ScreenPos) const {
  const std::vector<TTBView*> views = OpenViews();
  const POINT p{ScreenPos.X, ScreenPos.Y};
  // Deepest first, because a popup can overlap the view it was opened from.
  for (auto it = views.rbegin(); it != views.rend(); ++it) {
    TTBView* view = *it;
    if (!view->Window() || !view->Window()->HandleAllocated()) continue;
    const HWND wnd = view->Window()->Handle();
    RECT r;
    // A bar answers for its client area alone. A popup answers for its whole window, so a press on
    // its border is not taken as one outside.
    if (IsMenuBar(view)) {
      GetClientRect(wnd, &r);
      MapWindowPoints(wnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    } else {
      GetWindowRect(wnd, &r);
    }
    if (PtInRect(&r, p)) return view;
  }
  return nullptr;
}

TTBView* TTBMenuLoop::CapturingView() const {
  for (TTBView* view : OpenViews())
    if (view->Capture()) return view;
  return nullptr;
}

TPoint TTBMenuLoop::ToClient(TTBView* View, TPoint ScreenPos) const {
  POINT p{ScreenPos.X, ScreenPos.Y};
  ScreenToClient(View->Window()->Handle(), &p);
  return {p.x, p.y};
}

void TTBMenuLoop::MouseMoved(TTBView* View, TPoint ScreenPos) {
  // A view in the middle of a press or drag gets the moves wherever the mouse is, and no hovering
  // happens meanwhile.
  if (TTBView* capturing = CapturingView())
    return capturing->MouseMove(ToClient(capturing, ScreenPos));
  TTBView* previous = FMouseView.Get();
  if (previous != View) {
    FMouseView = View ? View->Ref() : TTBWeakRef<TTBView>();
    if (previous) previous->MouseLeave();
  }
  UpdateCursor(View, ScreenPos);
  // Only scrolling stops here. A pending open timer goes on, and OpenTimerFired checks that its
  // item is still selected.
  if (!View) return KillScrollTimer();
  const TPoint p = ToClient(View, ScreenPos);
  UpdateScrollHover(View, p);
  const TTBWeakRef<TTBView> alive = View->Ref();
  View->MouseMove(p);
  if (!alive) return;
  if (IsMenuBar(View))
    HoverOnBar();
  else
    HoverInMenu(View);
}

// On the menu bar, another item while a popup is open takes over at once; once a popup was
// opened, hovering an item opens its popup too.
void TTBMenuLoop::HoverOnBar() {
  TTBView* root = FRoot.Get();
  TTBItemViewer* selected = root->Selected();
  // MouseOverSelected tells a selection under the mouse from one made by keyboard, which a stray
  // mouse move must not act on.
  if (!selected || !root->MouseOverSelected() || selected == root->OpenViewer()) return;
  const TTBWeakRef<TTBItemViewer> alive = selected->Ref();
  // The old popup closes even when the new item has none of its own; FBarHoverOpens stays set, so
  // the next submenu item opens on hover.
  if (root->OpenViewer()) CloseChildren(root);
  if (FBarHoverOpens && alive && IsOpenable(selected)) OpenFrom(root, selected, false);
}

// In a menu, resting on a submenu item opens it after the show delay, and resting on another
// item closes the popup that is open.
void TTBMenuLoop::HoverInMenu(TTBView* View) {
  TTBItemViewer* selected = View->Selected();
  // Returning to the item whose popup is open cancels the pending change, so crossing a neighbour
  // briefly on the way does not close the popup.
  if (!selected || !View->MouseOverSelected() || selected == View->OpenViewer())
    return KillOpenTimer();
  const bool opens = IsOpenable(selected) && !selected->Item()->HasStyle(tbisCombo);
  // With a popup open the timer is armed for a plain item too: when it fires, it closes that
  // popup.
  if (opens || View->OpenViewer())
    ArmOpenTimer(View, selected);
  else
    KillOpenTimer();
}

void TTBMenuLoop::UpdateScrollHover(TTBView* View, TPoint ClientPos) {
  const bool up = View->CanScrollUp() && View->ScrollArrowRect(true).Contains(ClientPos);
  const bool down = View->CanScrollDown() && View->ScrollArrowRect(false).Contains(ClientPos);
  if (!up && !down) return KillScrollTimer();
  // An arrow already being scrolled keeps its timer. Restarting it on each move would hold
  // scrolling back for as long as the mouse moves.
  if (FScrollTimer && FScrollView.Get() == View && FScrollUp == up) return;
  KillScrollTimer();
  FScrollView = View->Ref();
  FScrollUp = up;
  FScrollTimer = SetTimer(nullptr, 0, kScrollInterval, nullptr);
}

void TTBMenuLoop::UpdateCursor(TTBView* View, TPoint ScreenPos) {
  HCURSOR cursor = nullptr;
  // Windows sends no WM_SETCURSOR while the mouse is captured, so the loop sets the cursor itself,
  // the arrow where no view supplies one.
  if (!View || !View->GetCursor(ToClient(View, ScreenPos), cursor))
    cursor = LoadCursorW(nullptr, IDC_ARROW);
  SetCursor(cursor);
}

void TTBMenuLoop::Pressed(TTBView* View, TPoint ScreenPos, vcl::TShiftState Shift) {
  KillOpenTimer();
  if (!View) return End(tbmeClickedOutside);
  const TPoint p = ToClient(View, ScreenPos);
  TTBItemViewer* hit = View->ViewerFromPoint(p);
  // A second press on the menu bar's open item closes its menu.
  if (IsMenuBar(View) && hit && hit == View->OpenViewer()) return End(tbmeCancelled);
  // A press on the opener itself leaves its popup open; one anywhere else in the view closes it.
  if (View->OpenViewer() && hit != View->OpenViewer()) CloseChildren(View);
  const TTBWeakRef<TTBView> alive = View->Ref();
  const bool handled = View->MouseDown(Shift, p);
  // An unhandled press on a bar, such as on its empty part, ends the loop; in a popup it is
  // ignored.
  if (alive && !handled && IsMenuBar(View)) End(tbmeClickedOutside);
}

void TTBMenuLoop::Released(TTBView* View, TPoint ScreenPos) {
  // The view that took the press gets the release. Without one it goes to the view under the
  // mouse, so a press on the bar can end in a release on a menu row.
  TTBView* target = CapturingView();
  if (!target) target = View;
  if (target) target->MouseUp(ToClient(target, ScreenPos));
}

void TTBMenuLoop::Wheel(TTBView* View, TPoint ScreenPos, int Delta) {
  // Turning the wheel away from the menus acts on the deepest one.
  TTBView* target = View ? View : DeepestView();
  if (target) target->MouseWheel(Delta, ToClient(target, ScreenPos));
}

// ---- Keyboard ----------------------------------------------------------------------------------

void TTBMenuLoop::KeyboardUsed() {
  for (TTBView* view : OpenViews()) view->SetShowingAccelerators(true);
}

void TTBMenuLoop::HandleKeyDown(MSG& Msg) {
  const WORD key = WORD(Msg.wParam);
  // Bit 30 of lParam is set when the key was already down, as in auto-repeat.
  const bool repeat = (Msg.lParam & (LPARAM(1) << 30)) != 0;
  KeyboardUsed();
  KillOpenTimer();
  if (key == VK_MENU || key == VK_F10) {
    // Repeats are swallowed without ending the loop, so a key still held from entering the menu
    // does not close it at once. GEndingKey lets the keyboard hook swallow the release that
    // follows.
    if (!repeat) {
      End(tbmeCancelled);
      GEndingKey = key;
    }
    return;
  }
  TTBView* active = DeepestView();
  if (!active) return;
  // Passed by reference: a view can set it to 0 to mark the key as used, besides returning true.
  WORD remaining = key;
  const TTBWeakRef<TTBView> alive = active->Ref();
  const bool handled = active->KeyDown(remaining, vcl::KeyboardStateToShiftState());
  if (!alive || handled || remaining == 0) return;
  switch (key) {
    case VK_ESCAPE:
      return CloseLevel();
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      return CrossKey(active, key);
  }
  // Reached only by keys nothing used, so a key the view handled does not come back as a WM_CHAR
  // and act as an accelerator as well.
  TranslateMessage(&Msg);  // the character follows: accelerators
}

// The arrows across a view's flow: into a submenu, out of it, or along the menu bar.
void TTBMenuLoop::CrossKey(TTBView* Active, WORD Key) {
  TTBView* root = FRoot.Get();
  const bool vertical = !Active->IsToolbar() || Active->Orientation() == tbvoVertical;
  const bool horizontalBar = IsMenuBar(root) && root->Orientation() != tbvoVertical;
  TTBItemViewer* selected = Active->Selected();
  // Right opens from a menu or a vertical toolbar, Down from a horizontal one, and Up too when
  // that is the bar itself.
  const bool opening =
      vertical ? Key == VK_RIGHT : (Key == VK_DOWN || (Key == VK_UP && IsMenuBar(Active)));
  if (opening) {
    if (IsOpenable(selected)) return OpenFrom(Active, selected, true);
    // Right on a row without a submenu goes on to the next menu of the bar.
    if (Key == VK_RIGHT && Active != root && horizontalBar) MoveOnBar(true);
    return;
  }
  if (Key != VK_LEFT || Active == root) return;
  TTBView* parent = Active->ParentView();
  if (!parent) return;
  // Left in a popup opened straight from the bar goes to the previous menu; deeper down, or
  // without a horizontal bar, it closes one level and selects the opener.
  if (parent == root && horizontalBar) return MoveOnBar(false);
  TTBItemViewer* opener = parent->OpenViewer();
  const TTBWeakRef<TTBItemViewer> openerAlive =
      opener ? opener->Ref() : TTBWeakRef<TTBItemViewer>();
  CloseChildren(parent);
  if (openerAlive) parent->Select(opener, false);
}

void TTBMenuLoop::MoveOnBar(bool GoForward) {
  TTBView* root = FRoot.Get();
  // The open item takes precedence over the selected one. With File open, moving forward closes
  // it, selects the next item and opens that with its first row selected; an item without a
  // submenu is just selected.
  TTBItemViewer* current = root->OpenViewer() ? root->OpenViewer() : root->Selected();
  CloseChildren(root);
  TTBItemViewer* next = root->NextSelectable(current, GoForward);
  if (!next) return;
  const TTBWeakRef<TTBItemViewer> alive = next->Ref();
  root->Select(next, false);
  if (alive && IsOpenable(next)) OpenFrom(root, next, true);
}

// Esc: the deepest popup closes and its opener stays selected; with none open the loop ends.
void TTBMenuLoop::CloseLevel() {
  const std::vector<TTBView*> views = OpenViews();
  // With bar, File and Recent open the size is 3, so the parent is index 1, File, and Recent
  // closes. A context menu on its own has size 1 and ends the loop.
  if (views.size() < 2) return End(tbmeCancelled);
  TTBView* parent = views[views.size() - 2];
  TTBItemViewer* opener = parent->OpenViewer();
  const TTBWeakRef<TTBItemViewer> openerAlive =
      opener ? opener->Ref() : TTBWeakRef<TTBItemViewer>();
  CloseChildren(parent);
  // After Esc has closed a bar's menu, hovering selects items without opening them until a popup
  // is opened again.
  if (IsMenuBar(parent)) FBarHoverOpens = false;
  if (openerAlive) parent->Select(opener, false);
}

// &X: the only item with that accelerator executes or opens; several are selected in turn.
void TTBMenuLoop::HandleChar(wchar_t Char) {
  KeyboardUsed();
  // Control characters, such as those from Enter, Tab or Backspace, are not accelerators.
  if (Char < L' ') return;
  TTBView* active = DeepestView();
  if (!active) return;
  const std::vector<TTBItemViewer*> matches = AcceleratorMatches(active, Char);
  if (matches.empty()) return;
  if (matches.size() > 1) {
    // Starts at the first match when none is selected. With three matches and the last selected,
    // (2 + 1) % 3 gives 0, back to the first.
    size_t next = 0;
    for (size_t i = 0; i < matches.size(); ++i)
      if (matches[i] == active->Selected()) next = (i + 1) % matches.size();
    return active->Select(matches[next], false);
  }
  TTBItemViewer* viewer = matches.front();
  const TTBWeakRef<TTBItemViewer> alive = viewer->Ref();
  active->Select(viewer, false);
  // A disabled item is selected but goes no further.
  if (!alive || !viewer->Item()->Enabled()) return;
  if (IsOpenable(viewer))
    OpenFrom(active, viewer, true);
  else
    active->ExecuteViewer(viewer);
}

// ---- Popups ------------------------------------------------------------------------------------

void TTBMenuLoop::CloseChildren(TTBView* View) { delete View->OpenPopupWindow(); }

void TTBMenuLoop::OpenFrom(TTBView* View, TTBItemViewer* Viewer, bool SelectFirst) {
  KillOpenTimer();
  const TTBWeakRef<TTBItemViewer> alive = Viewer->Ref();
  // Closing the popup already open here can destroy Viewer, so it is tested before use.
  CloseChildren(View);
  if (!alive) return;
  if (IsMenuBar(View)) FBarHoverOpens = true;
  // A toolbar's view opens through its own OpenPopup while the loop runs.
  View->OpenPopup(Viewer, SelectFirst);
}

// ---- Timers ------------------------------------------------------------------------------------

void TTBMenuLoop::ArmOpenTimer(TTBView* View, TTBItemViewer* Viewer) {
  // Small moves over the same item do not restart the delay.
  if (FOpenTimer && FOpenTimerView.Get() == View && FOpenTimerViewer.Get() == Viewer) return;
  KillOpenTimer();
  FOpenTimerView = View->Ref();
  FOpenTimerViewer = Viewer->Ref();
  // The target is stored before this line because OpenTimerFired reads it even when it is called
  // at once, without a timer.
  if (FShowDelay <= 0) return OpenTimerFired();
  FOpenTimer = SetTimer(nullptr, 0, UINT(FShowDelay), nullptr);
}

// Leaves the stored view and viewer alone: OpenTimerFired calls this first and reads them
// afterwards.
void TTBMenuLoop::KillOpenTimer() {
  if (FOpenTimer) KillTimer(nullptr, FOpenTimer);
  FOpenTimer = 0;
}

void TTBMenuLoop::OpenTimerFired() {
  KillOpenTimer();
  TTBView* view = FOpenTimerView.Get();
  TTBItemViewer* viewer = FOpenTimerViewer.Get();
  FOpenTimerView = {};
  FOpenTimerViewer = {};
  // The selection may have moved on since the timer was armed, or the popup may be open already.
  if (!view || !viewer || view->Selected() != viewer || view->OpenViewer() == viewer) return;
  if (IsOpenable(viewer) && !viewer->Item()->HasStyle(tbisCombo))
    OpenFrom(view, viewer, false);
  else
    CloseChildren(view);
}

void TTBMenuLoop::KillScrollTimer() {
  if (FScrollTimer) KillTimer(nullptr, FScrollTimer);
  FScrollTimer = 0;
  FScrollView = {};
}

void TTBMenuLoop::ScrollTimerFired() {
  TTBView* view = FScrollView.Get();
  // The timer repeats, so it is stopped here once the menu reaches its end or is gone.
  if (!view || !(FScrollUp ? view->CanScrollUp() : view->CanScrollDown())) return KillScrollTimer();
  view->SetTopRow(view->TopRow() + (FScrollUp ? -1 : 1));
}

// ---- Nested input ------------------------------------------------------------------------------

TTBMenuLoop::TNestedInput::TNestedInput(TTBMenuLoop* Loop) : FLoop(Loop) {
  // A null loop is allowed and does nothing, so the result of Current() can be passed unchecked.
  if (!FLoop) return;
  // The count rises before ReleaseCapture, so the WM_CAPTURECHANGED it causes finds FNested set
  // and does not end the loop. With nested scopes, the outermost one alone releases.
  if (FLoop->FNested++ == 0 && FLoop->FCaptureWnd && GetCapture() == FLoop->FCaptureWnd)
    ReleaseCapture();
}

TTBMenuLoop::TNestedInput::~TNestedInput() {
  if (!FLoop) return;
  // The last scope to leave takes the capture back, unless the loop has ended or the window is
  // gone.
  if (--FLoop->FNested == 0 && FLoop->FEnd == tbmeRunning && IsWindow(FLoop->FCaptureWnd))
    SetCapture(FLoop->FCaptureWnd);
}

// ---- Entry points ------------------------------------------------------------------------------

TTBMenuLoopEnd RunMenuLoop(TTBMenuLoopStart Start) {
  TTBMenuLoop loop(std::move(Start));
  return loop.Run();
}

TTBMenuLoopEnd OpenPopupOrRunLoop(TTBView* View, TTBItemViewer* Viewer, bool SelectFirst) {
  if (View->RootView()->InModalLoop()) {
    // Naming the base class bypasses an override, which could otherwise lead straight back here.
    // The call returns at once with tbmeRunning; the loop already running serves the popup.
    View->TTBView::OpenPopup(Viewer, SelectFirst);
    return tbmeRunning;
  }
  // The field of an edit item that opens its popup (F4) stops editing first.
  if (auto* edit = dynamic_cast<TTBEditItemViewer*>(Viewer)) edit->EndEdit(true);
  TTBMenuLoopStart start;
  start.RootView = View->RootView();
  start.OpenViewer = Viewer;
  start.SelectFirst = SelectFirst;
  // A request to select the first row is taken as a sign of keyboard use, so underlines show too.
  start.ByKeyboard = SelectFirst;
  return RunMenuLoop(std::move(start));
}

bool KeyboardCuesAlwaysShown() {
  BOOL cues = FALSE;
  return SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &cues, 0) && cues;
}

// Returns true when the key was used. Key 0 enters the bar with its first selectable item and no
// popup. A letter with one enabled match executes it or opens its submenu; with several matches,
// or a disabled one, the loop starts with the first match selected. Without a match the key is
// left to others.
bool MenuBarKeyMenu(TTBView* MenuBar, wchar_t Key) {
  if (!MenuBar || MenuBar->RootView()->InModalLoop() || !MenuBar->Window()) return false;
  TTBMenuLoopStart start;
  start.RootView = MenuBar;
  start.ByKeyboard = true;
  if (Key != 0) {
    const std::vector<TTBItemViewer*> matches = AcceleratorMatches(MenuBar, Key);
    if (matches.empty()) return false;
    TTBItemViewer* viewer = matches.front();
    if (matches.size() == 1 && viewer->Item()->Enabled()) {
      if (!IsOpenable(viewer)) {
        MenuBar->ExecuteViewer(viewer);
        // No loop runs on this path, so the action that Run would carry out is run here.
        MenuBar->RunDoneAction();
        return true;
      }
      start.OpenViewer = viewer;
      start.SelectFirst = true;
    } else {
      start.Select = viewer;
    }
  } else if (!MenuBar->NextSelectable(nullptr, true)) {
    return false;
  }
  RunMenuLoop(std::move(start));
  return true;
}

namespace {

TTBCustomItem* FindShortCut(TTBCustomItem* Container, vcl::TShortCut ShortCut,
                            std::unordered_set<const TTBCustomItem*>& Visited) {
  // An item may show the subitems of another. Remembering the source rather than the item stops
  // links that lead back to themselves and searches a shared list once.
  TTBCustomItem* source = Container->SubitemsSource();
  if (!Visited.insert(source).second) return nullptr;
  for (int i = 0; i < source->Count(); ++i) {
    TTBCustomItem* item = source->Items(i);
    // Leaves out the item's whole submenu as well.
    if (!item->Visible()) continue;
    if (item->ShortCut() == ShortCut) {
      const TTBWeakRef<TTBCustomItem> alive = item->Ref();
      item->InitiateAction();  // an action may enable or disable it
      if (alive && item->Enabled() && item->Visible()) return item;
      // The action may have deleted the item or shortened the list, so the search of this list
      // stops. An item that is merely disabled does not stop it: a later one with the same
      // shortcut can still be found.
      if (!alive || i >= source->Count()) return nullptr;
    }
    if (item->Count() > 0 || item->LinkSubitems())
      if (TTBCustomItem* found = FindShortCut(item, ShortCut, Visited)) return found;
  }
  return nullptr;
}

// The keys a text field edits with; they are not shortcuts while one has the focus.
bool IsTextEditingKey(WORD Key, vcl::TShiftState Shift) {
  // The modifiers must match exactly: Shift+Insert belongs to the field, while Ctrl+Delete or
  // Ctrl+Shift+Z can still be a shortcut.
  switch (Key) {
    case VK_DELETE:
      return Shift == 0 || Shift == vcl::ssShift;
    case VK_BACK:
      return Shift == 0;
    case VK_INSERT:
      return Shift == vcl::ssShift || Shift == vcl::ssCtrl;
    case 'A':
    case 'C':
    case 'V':
    case 'X':
    case 'Z':
      return Shift == vcl::ssCtrl;
  }
  return false;
}

// An edit, a memo or the field of a combo box: the controls that keep a text selection.
bool IsTextField(HWND Wnd) {
  // Asking the control itself recognises edit controls under any window class name.
  return Wnd && (SendMessageW(Wnd, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0;
}

}  // namespace

bool ProcessShortCut(TTBCustomItem* Root, vcl::TShortCut ShortCut) {
  // scNone has to be turned away, since it would match an item whose own ShortCut is scNone.
  if (!Root || ShortCut == vcl::scNone) return false;
  std::unordered_set<const TTBCustomItem*> visited;
  TTBCustomItem* item = FindShortCut(Root, ShortCut, visited);
  if (!item) return false;
  item->Click();
  return true;
}

// ---- Keyboard hook -----------------------------------------------------------------------------

TTBKeyboardHook::TTBKeyboardHook(TTBView* View) : FView(View->Ref()) {
  // The handler captures this, so the destructor has to remove it; Application may already be gone
  // by then.
  FHookId = vcl::Application->AddMessageHook([this](MSG& Msg) { return HandleMessage(Msg); });
}

TTBKeyboardHook::~TTBKeyboardHook() {
  if (vcl::Application) vcl::Application->RemoveMessageHook(FHookId);
}

// A window of the toolbar's form, or of the floating window that carries the toolbar.
bool TTBKeyboardHook::ForOurForm(HWND Wnd) const {
  TTBView* view = FView.Get();
  if (!Wnd || !view || !view->Window() || !view->Window()->HandleAllocated()) return false;
  const HWND ours = GetAncestor(view->Window()->Handle(), GA_ROOT);
  const HWND target = GetAncestor(Wnd, GA_ROOT);
  // The owner is accepted so that keys typed in the main form still work while the toolbar floats
  // in a window of its own.
  return target == ours || target == GetWindow(ours, GW_OWNER);
}

void TTBKeyboardHook::CancelAlt() {
  if (!FAltPending) return;
  FAltPending = false;
  // Inside a loop the underlines are the loop's concern and stay.
  if (TTBView* view = FView.Get(); view && !view->InModalLoop())
    view->SetShowingAccelerators(false);
}

bool TTBKeyboardHook::HandleMessage(MSG& Msg) {
  // Passed on, the release of the Alt that left the menu bar would start the system's own menu
  // mode (its menu key is a lone Alt pressed and released).
  if (GEndingKey && (Msg.message == WM_KEYUP || Msg.message == WM_SYSKEYUP ||
                     Msg.message == WM_KEYDOWN || Msg.message == WM_SYSKEYDOWN)) {
    const bool release = Msg.message == WM_KEYUP || Msg.message == WM_SYSKEYUP;
    if (Msg.wParam == GEndingKey && release) {
      GEndingKey = 0;
      return true;
    }
    // A different key means the awaited release is not coming next, so a later release of that key
    // is not swallowed.
    if (Msg.wParam != GEndingKey) GEndingKey = 0;
  }
  TTBView* view = FView.Get();
  if (!view || (!FMenuBar && !FProcessShortCuts)) return false;
  switch (Msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      if (!ForOurForm(Msg.hwnd)) {
        CancelAlt();
        return false;
      }
      const WORD key = WORD(Msg.wParam);
      if (FMenuBar && key == VK_MENU) {
        // Underlines show while Alt is down; released alone, it enters the menu bar.
        if (!(Msg.lParam & (LPARAM(1) << 30))) {
          FAltPending = true;
          view->SetShowingAccelerators(true);
        }
        // Windows still gets the Alt press; only a release that enters the bar is kept from it.
        return false;
      }
      // Any other key makes Alt part of a combination, so its release will not enter the bar.
      CancelAlt();
      const vcl::TShiftState shift = vcl::KeyboardStateToShiftState();
      if (FMenuBar && key == VK_F10 && !(shift & (vcl::ssShift | vcl::ssCtrl | vcl::ssAlt)))
        return MenuBarKeyMenu(view, 0);
      const vcl::TShiftState modifiers = shift & (vcl::ssShift | vcl::ssCtrl | vcl::ssAlt);
      // A modifier on its own is no shortcut, and editing keys stay with a text field that has the
      // focus.
      if (!FProcessShortCuts || key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU ||
          (IsTextEditingKey(key, modifiers) && IsTextField(Msg.hwnd)))
        return false;
      return ProcessShortCut(view->ParentItem(), vcl::ShortCut(key, modifiers));
    }
    case WM_SYSKEYUP:
      if (FMenuBar && Msg.wParam == VK_MENU && FAltPending && ForOurForm(Msg.hwnd)) {
        FAltPending = false;
        // Returns after the whole loop has ended. With nothing selectable in the bar, the
        // underlines shown on the press are taken away again and the release passes on.
        if (MenuBarKeyMenu(view, 0)) return true;
        view->SetShowingAccelerators(false);
      }
      return false;
    case WM_SYSCHAR:
      if (!FMenuBar || !ForOurForm(Msg.hwnd)) return false;
      CancelAlt();
      // Alt+letter arrives here as a translated character; one that matches no item is passed on.
      return MenuBarKeyMenu(view, wchar_t(Msg.wParam));
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
      CancelAlt();
      return false;
  }
  return false;
}

}  // namespace tb
