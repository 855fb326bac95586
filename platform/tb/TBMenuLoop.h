// The modal menu loop: while menus are open it takes the thread's messages, routes the mouse and
// the keyboard to the menu bar and the open popups, and ends for one explicit reason. Popups are
// then closed deepest first, the selection and accelerator underlines are cleared, and only then
// the chosen item's click runs. Also the keyboard ways into a menu bar and item shortcuts.
#pragma once

#include <memory>
#include <vector>

#include "tb/TBPopup.h"

namespace tb {

// ---- Where loops get their messages ------------------------------------------------------------

class TTBMessageSource {
 public:
  virtual ~TTBMessageSource() = default;
  // Removes the next message from the queue, waiting until there is one; WM_QUIT comes as a
  // message too.
  virtual void Get(MSG& Msg) = 0;
};

// The source of every menu and edit loop from now on; null goes back to the thread's queue.
// Tests script their input this way.
void SetMessageSource(TTBMessageSource* Source);
TTBMessageSource& MessageSource();

// ---- The loop ----------------------------------------------------------------------------------

enum TTBMenuLoopEnd {
  tbmeRunning,
  tbmeExecuted,        // an item was chosen: its click runs once the menus are closed
  tbmeCancelled,       // Esc at the top level, Alt or F10, a second press on the open menu
  tbmeClickedOutside,  // a press outside every menu, which is eaten
  tbmeCaptureLost,     // WM_CANCELMODE, or another window took the mouse
  tbmeDeactivated,     // the form or the application lost activation
  tbmeQuit,            // WM_QUIT, which is posted again
  tbmeRootGone         // the menu bar went away
};

struct TTBMenuLoopStart {
  // The menu bar or toolbar the loop runs for; null with RootPopup.
  TTBView* RootView = nullptr;
  // A context menu: an open popup whose view is the root. The loop owns it.
  std::unique_ptr<TTBPopupWindow> RootPopup;
  // The viewer of RootView whose popup opens first, selecting its first item when SelectFirst.
  TTBItemViewer* OpenViewer = nullptr;
  bool SelectFirst = false;
  // Entered by the keyboard: accelerators show; without OpenViewer, Select (or else the first
  // item) of the root view is selected.
  bool ByKeyboard = false;
  TTBItemViewer* Select = nullptr;
};

class TTBMenuLoop {
 public:
  explicit TTBMenuLoop(TTBMenuLoopStart Start);
  TTBMenuLoop(const TTBMenuLoop&) = delete;
  TTBMenuLoop& operator=(const TTBMenuLoop&) = delete;
  ~TTBMenuLoop();

  // Runs until one of the reasons above; the done action has run when it returns.
  TTBMenuLoopEnd Run();
  // The innermost running loop, or null.
  static TTBMenuLoop* Current();
  // A popup has just been shown: the running loop closes it when it ends, at the latest.
  static void PopupOpened(TTBPopupWindow* Popup);

  TTBView* RootView() const { return FRoot.Get(); }
  // The views from the root to the deepest open popup.
  std::vector<TTBView*> OpenViews() const;
  // Ends the loop before the next message.
  void End(TTBMenuLoopEnd Reason);
  TTBMenuLoopEnd EndReason() const { return FEnd; }
  // Milliseconds between the mouse resting on a submenu item and its popup opening (or another
  // one closing); the system's SPI_GETMENUSHOWDELAY to start with.
  int ShowDelay() const { return FShowDelay; }
  void SetShowDelay(int Value) { FShowDelay = Value; }

  // Held while a loop of its own has the mouse and keyboard (an edit item editing): the capture
  // is released, and losing it or the activation means nothing meanwhile.
  class TNestedInput {
   public:
    explicit TNestedInput(TTBMenuLoop* Loop);
    TNestedInput(const TNestedInput&) = delete;
    TNestedInput& operator=(const TNestedInput&) = delete;
    ~TNestedInput();

   private:
    TTBMenuLoop* FLoop;
  };

 private:
  struct THooks;

  void Start();
  void Finish();
  void RootWindowMessage(const vcl::TMessage& Message);
  void FormMessage(const vcl::TMessage& Message);
  void Handle(MSG& Msg);
  void AfterMessage();

  // Mouse, in screen coordinates.
  void HandleMouse(const MSG& Msg);
  TTBView* ViewAt(vcl::TPoint ScreenPos) const;
  TTBView* CapturingView() const;
  vcl::TPoint ToClient(TTBView* View, vcl::TPoint ScreenPos) const;
  void MouseMoved(TTBView* View, vcl::TPoint ScreenPos);
  void Pressed(TTBView* View, vcl::TPoint ScreenPos, vcl::TShiftState Shift);
  void Released(TTBView* View, vcl::TPoint ScreenPos);
  void Wheel(TTBView* View, vcl::TPoint ScreenPos, int Delta);
  void HoverInMenu(TTBView* View);
  void HoverOnBar();
  void UpdateScrollHover(TTBView* View, vcl::TPoint ClientPos);
  void UpdateCursor(TTBView* View, vcl::TPoint ScreenPos);

  // Keyboard.
  void HandleKeyDown(MSG& Msg);
  void HandleChar(wchar_t Char);
  void CrossKey(TTBView* Active, WORD Key);
  void MoveOnBar(bool GoForward);
  void CloseLevel();
  void KeyboardUsed();

  // Popups.
  TTBView* DeepestView() const;
  bool IsMenuBar(const TTBView* View) const;
  // Closes the popups opened from View.
  void CloseChildren(TTBView* View);
  void OpenFrom(TTBView* View, TTBItemViewer* Viewer, bool SelectFirst);
  bool IsOwnWindow(HWND Wnd) const;

  // Timers: a submenu opening or closing after the show delay; a scrolling menu's hovered arrow.
  void ArmOpenTimer(TTBView* View, TTBItemViewer* Viewer);
  void KillOpenTimer();
  void OpenTimerFired();
  void ScrollTimerFired();
  void KillScrollTimer();

  TTBWeakRef<TTBView> FRoot;
  std::unique_ptr<TTBPopupWindow> FRootPopup;
  TTBMenuLoopStart FStart;
  HWND FCaptureWnd = nullptr;
  std::unique_ptr<THooks> FHooks;
  TTBMenuLoop* FOuter = nullptr;
  TTBMenuLoopEnd FEnd = tbmeRunning;
  WPARAM FQuitCode = 0;
  int FNested = 0;
  bool FBarHoverOpens = false;  // a popup of the menu bar was opened: hovering opens the others
  std::vector<TTBWeakRef<TTBPopupWindow>> FPopups;
  TTBWeakRef<TTBView> FMouseView;

  int FShowDelay = 400;
  UINT_PTR FOpenTimer = 0;
  TTBWeakRef<TTBView> FOpenTimerView;
  TTBWeakRef<TTBItemViewer> FOpenTimerViewer;
  UINT_PTR FScrollTimer = 0;
  TTBWeakRef<TTBView> FScrollView;
  bool FScrollUp = false;
};

// Runs a loop from Start to its end.
TTBMenuLoopEnd RunMenuLoop(TTBMenuLoopStart Start);

// What a toolbar's view does for OpenPopup: inside a running loop the view's own OpenPopup opens
// the popup (tbmeRunning); otherwise a menu loop starts with it and runs to its end.
TTBMenuLoopEnd OpenPopupOrRunLoop(TTBView* View, TTBItemViewer* Viewer, bool SelectFirst);

// ---- Keyboard ways into a menu bar, and shortcuts ---------------------------------------------

// The system's keyboard cues: when off, accelerator underlines stay hidden until the keyboard
// is used.
bool KeyboardCuesAlwaysShown();

// SC_KEYMENU for a menu bar: Key 0 (Alt or F10 alone) selects the first item; a character opens
// (or executes) the item it is the accelerator of, and cycles when several share it. False when
// no item has that accelerator.
bool MenuBarKeyMenu(TTBView* MenuBar, wchar_t Key);

// Clicks the first enabled, visible item under Root (submenus, embedded groups and links
// included, each item once) whose ShortCut is ShortCut. True when one did.
bool ProcessShortCut(TTBCustomItem* Root, vcl::TShortCut ShortCut);

// A toolbar's hook in the application's message loop, for messages to windows of its form:
// with MenuBar, Alt pressed and released alone, F10 and Alt+letter enter the menu bar; with
// ProcessShortCuts, a key with its modifiers clicks the item of that shortcut, and the message
// goes no further.
class TTBKeyboardHook {
 public:
  explicit TTBKeyboardHook(TTBView* View);
  TTBKeyboardHook(const TTBKeyboardHook&) = delete;
  TTBKeyboardHook& operator=(const TTBKeyboardHook&) = delete;
  ~TTBKeyboardHook();

  bool MenuBar() const { return FMenuBar; }
  void SetMenuBar(bool Value) { FMenuBar = Value; }
  bool ProcessShortCuts() const { return FProcessShortCuts; }
  void SetProcessShortCuts(bool Value) { FProcessShortCuts = Value; }

  // True when the message was taken.
  bool HandleMessage(MSG& Msg);

 private:
  bool ForOurForm(HWND Wnd) const;
  void CancelAlt();

  TTBWeakRef<TTBView> FView;
  int FHookId = 0;
  bool FMenuBar = false, FProcessShortCuts = false;
  bool FAltPending = false;  // Alt went down with no other key or click since
};

}  // namespace tb
