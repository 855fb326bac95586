// What the menu tests share: a form with a bar that hosts a view (as a toolbar would), item trees
// built from captions, and a scripted message source that feeds a menu loop input step by step
// and checks the open menus after each step.
#pragma once

#include <gtest/gtest.h>
#include <windowsx.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tb/TBEditItem.h"
#include "tb/TBMenuLoop.h"
#include "tb/TBPopup.h"
#include "vcl/Forms.h"
#include "vcl/ShortCuts.h"

namespace kova_test {

// A view whose OpenPopup starts the menu loop, as a toolbar's does; it keeps how the last loop
// it ran ended.
class TTestBarView : public tb::TTBView {
 public:
  using tb::TTBView::TTBView;
  void OpenPopup(tb::TTBItemViewer* Viewer, bool SelectFirst) override {
    const tb::TTBWeakRef<tb::TTBView> alive = Ref();  // the loop may free the bar
    const tb::TTBMenuLoopEnd end = tb::OpenPopupOrRunLoop(this, Viewer, SelectFirst);
    if (alive && end != tb::tbmeRunning) LastEnd = end;
  }
  tb::TTBMenuLoopEnd LastEnd = tb::tbmeRunning;
};

// A window that shows a view and forwards its input to it, sized to the view.
class TTestBar : public vcl::TCustomControl {
 public:
  TTestBar(vcl::TWinControl* AParent, tb::TTBCustomItem* Root, tb::TTBViewStyle Style);
  ~TTestBar() override;
  TTestBarView* View() const { return FView.get(); }

 protected:
  void Dispatch(vcl::TMessage& Message) override;
  void PaintWindow(HDC DC) override;

 private:
  void FitToView();
  std::unique_ptr<TTestBarView> FView;
};

// One step of a script: the message it delivers (made when it is due, so that it can aim at
// windows that exist by then; none for a pause), and the menu state expected once the loop has
// handled it ("" checks nothing).
struct TStep {
  std::function<std::optional<MSG>()> Input;
  std::string Expect;
  DWORD WaitMs = 0;  // a pause: real messages (timers) flow for this long
  // In a pause: ends it as soon as it answers true.
  std::function<bool()> Done = nullptr;
};

// Feeds a loop the pending posted messages, paints and timers of the thread first, then the
// script's next step; checks each step's expectation before the next message is asked for.
class TScript : public tb::TTBMessageSource {
 public:
  explicit TScript(std::vector<TStep> Steps);
  ~TScript() override;
  void Get(MSG& Msg) override;
  // Steps never delivered, and expectations never checked, because the loop ended first.
  int Unfinished() const;

 private:
  bool NextRealMessage(MSG& Msg, DWORD TimeoutMs);
  void CheckPrevious();

  std::vector<TStep> FSteps;
  size_t FNext = 0;
  bool FPendingCheck = false;
  DWORD FWaitUntil = 0;
  bool FWaiting = false;
};

// The state of the running loop: for each open view from the root, the caption of its selection
// ("-" for none) and, when another viewer's popup is open, that one's in brackets, joined by
// " > "; "closed" without a loop.
std::string MenuState();

// ---- Inputs
// --------------------------------------------------------------------------------------

// The centre of the viewer of Item in the open menus (or in View when no loop runs), on screen.
vcl::TPoint ScreenCentreOf(tb::TTBCustomItem* Item, tb::TTBView* View = nullptr);
// Mouse messages at a screen point, addressed as the system would: to the window with the
// capture, else to the window under the point.
MSG MouseAt(UINT Msg, vcl::TPoint ScreenPos, WPARAM Keys = 0);
TStep Move(tb::TTBCustomItem* Item, std::string Expect = "");
TStep Press(tb::TTBCustomItem* Item, std::string Expect = "");
TStep Release(tb::TTBCustomItem* Item, std::string Expect = "");
TStep PressAt(vcl::TPoint ScreenPos, std::string Expect = "");
TStep Key(WORD VirtualKey, std::string Expect = "", UINT Msg = WM_KEYDOWN);
TStep Char(wchar_t Character, std::string Expect = "", UINT Msg = WM_CHAR);
TStep Wheel(tb::TTBCustomItem* Over, int Delta, std::string Expect = "");
TStep Pause(DWORD Ms, std::string Expect = "");
// A pause that ends as soon as Done answers true (asked between messages), at the latest after
// TimeoutMs; the steps after it check what Done waited for.
TStep WaitFor(std::function<bool()> Done, DWORD TimeoutMs = 2000, std::string Expect = "");
// Runs Action at its turn (no message of its own).
TStep Do(std::function<void()> Action, std::string Expect = "");

// ---- The fixture --------------------------------------------------------------------------------

class MenuTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Items: captions with "&" accelerators; a submenu gets the submenu style.
  tb::TTBCustomItem* Add(tb::TTBCustomItem* Parent, const vcl::String& Caption,
                         bool Submenu = false);
  tb::TTBCustomItem* Submenu(tb::TTBCustomItem* Parent, const vcl::String& Caption) {
    return Add(Parent, Caption, true);
  }
  // The bar over FRoot, at the top of the form.
  TTestBar* MakeBar(tb::TTBViewStyle Style = tb::tbvsToolbar);
  // Runs Start (which enters a loop) with the script as the message source, and checks that
  // every expectation was met and the loop has ended.
  void RunScript(std::vector<TStep> Steps, const std::function<void()>& Start);
  // Sends a press on Item of the bar, as the mouse does: a submenu's press starts the loop.
  void PressBar(tb::TTBCustomItem* Item);

  vcl::TForm* FForm = nullptr;
  std::unique_ptr<tb::TTBRootItem> FRoot;
  TTestBar* FBar = nullptr;
  std::string FClicked;  // the captions of the items clicked, in order, separated by spaces
};

// ---- Implementation -------------------------------------------------------------------------

inline std::string Narrow(const vcl::String& Text) { return std::string(Text.begin(), Text.end()); }

inline TTestBar::TTestBar(vcl::TWinControl* AParent, tb::TTBCustomItem* Root,
                          tb::TTBViewStyle Style)
    : vcl::TCustomControl(nullptr) {
  SetColor(Style == tb::tbvsToolbar ? vcl::clBtnFace : vcl::clMenu);
  FView = std::make_unique<TTestBarView>(this, nullptr, Root, Style);
  FView->OnPositionsChanged = [this](vcl::TObject*) { FitToView(); };
  SetParent(AParent);
  FView->UpdatePositions();
  FitToView();
}

inline TTestBar::~TTestBar() { FView.reset(); }

inline void TTestBar::FitToView() {
  const vcl::TSize size = FView->Size();
  if (size.cx != Width() || size.cy != Height())
    SetBounds(0, 0, std::max(size.cx, 1), std::max(size.cy, 1));
}

inline void TTestBar::Dispatch(vcl::TMessage& Message) {
  if (FView) {
    const vcl::TPoint p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
    switch (Message.Msg) {
      case WM_MOUSEMOVE:
        return FView->MouseMove(p);
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        FView->MouseDown(vcl::KeysToShiftState(Message.WParam), p);
        return;
      case WM_LBUTTONUP:
        return FView->MouseUp(p);
      case WM_MOUSELEAVE:
        return FView->MouseLeave();
      case WM_CAPTURECHANGED:
        FView->CaptureChanged();
        break;
      case WM_CANCELMODE:
        FView->CancelCapture();
        break;
      case WM_ERASEBKGND: {
        RECT r;
        GetClientRect(Handle(), &r);
        FView->PaintBackground(reinterpret_cast<HDC>(Message.WParam), r);
        Message.Result = 1;
        return;
      }
    }
  }
  vcl::TCustomControl::Dispatch(Message);
}

inline void TTestBar::PaintWindow(HDC DC) {
  RECT clip;
  if (GetClipBox(DC, &clip) == ERROR) GetClientRect(Handle(), &clip);
  if (FView) FView->Paint(DC, clip);
}

inline TScript::TScript(std::vector<TStep> Steps) : FSteps(std::move(Steps)) {}
inline TScript::~TScript() = default;

inline bool TScript::NextRealMessage(MSG& Msg, DWORD TimeoutMs) {
  if (TimeoutMs)
    MsgWaitForMultipleObjects(0, nullptr, FALSE, TimeoutMs,
                              QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_SENDMESSAGE);
  // Real input stays out: the script is the only input.
  return PeekMessageW(&Msg, nullptr, 0, 0,
                      PM_REMOVE | PM_QS_POSTMESSAGE | PM_QS_PAINT | PM_QS_SENDMESSAGE) != FALSE;
}

inline void TScript::CheckPrevious() {
  if (!FPendingCheck) return;
  FPendingCheck = false;
  const TStep& step = FSteps[FNext - 1];
  if (!step.Expect.empty()) {
    EXPECT_EQ(MenuState(), step.Expect) << "after step " << FNext;
  }
}

inline int TScript::Unfinished() const {
  const bool pending = FPendingCheck && !FSteps[FNext - 1].Expect.empty();
  return int(FSteps.size() - FNext) + (pending ? 1 : 0);
}

inline void TScript::Get(MSG& Msg) {
  for (int real = 0;;) {
    // Paints and posted messages first, but never so many that the script starves.
    if (real++ < 200 && NextRealMessage(Msg, 0)) return;
    if (FWaiting) {
      const TStep& pause = FSteps[FNext - 1];
      const int left = int(FWaitUntil - GetTickCount());
      if (left > 0 && !(pause.Done && pause.Done())) {
        if (NextRealMessage(Msg, DWORD(pause.Done ? std::min(left, 10) : left))) return;
        continue;
      }
      FWaiting = false;
    }
    CheckPrevious();
    if (FNext >= FSteps.size()) {
      ADD_FAILURE() << "the script ran out while a loop was running (" << MenuState() << ")";
      Msg = MSG{};
      Msg.message = WM_QUIT;
      return;
    }
    TStep& step = FSteps[FNext++];
    FPendingCheck = true;
    if (step.WaitMs) {
      FWaiting = true;
      FWaitUntil = GetTickCount() + step.WaitMs;
      continue;
    }
    std::optional<MSG> message = step.Input ? step.Input() : std::nullopt;
    Msg = message ? *message : MSG{};  // WM_NULL: the loop looks again
    return;
  }
}

inline std::string MenuState() {
  tb::TTBMenuLoop* loop = tb::TTBMenuLoop::Current();
  if (!loop) return "closed";
  std::string state;
  for (tb::TTBView* view : loop->OpenViews()) {
    if (!state.empty()) state += " > ";
    tb::TTBItemViewer* selected = view->Selected();
    state += selected ? Narrow(vcl::StripHotkey(selected->Item()->Caption())) : "-";
    tb::TTBItemViewer* open = view->OpenViewer();
    if (open && open != selected)
      state += "[" + Narrow(vcl::StripHotkey(open->Item()->Caption())) + "]";
  }
  return state;
}

inline vcl::TPoint ScreenCentreOf(tb::TTBCustomItem* Item, tb::TTBView* View) {
  std::vector<tb::TTBView*> views;
  if (tb::TTBMenuLoop* loop = tb::TTBMenuLoop::Current())
    views = loop->OpenViews();
  else if (View)
    views.push_back(View);
  for (auto it = views.rbegin(); it != views.rend(); ++it) {
    tb::TTBItemViewer* viewer = (*it)->Find(Item);
    if (!viewer || !viewer->Shown()) continue;
    const vcl::TRect& r = viewer->BoundsRect();
    POINT p{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    ClientToScreen((*it)->Window()->Handle(), &p);
    return {p.x, p.y};
  }
  ADD_FAILURE() << "no open menu shows " << Narrow(Item->Caption());
  return {};
}

inline MSG MouseAt(UINT Msg, vcl::TPoint ScreenPos, WPARAM Keys) {
  MSG m{};
  m.pt = {ScreenPos.X, ScreenPos.Y};
  m.time = GetTickCount();
  m.message = Msg;
  if (Msg == WM_MOUSEWHEEL) {
    m.hwnd = GetFocus() ? GetFocus() : GetCapture();
    m.wParam = Keys;
    m.lParam = MAKELPARAM(ScreenPos.X, ScreenPos.Y);
    return m;
  }
  m.hwnd = GetCapture() ? GetCapture() : WindowFromPoint(m.pt);
  POINT p = m.pt;
  ScreenToClient(m.hwnd, &p);
  m.wParam = Keys;
  m.lParam = MAKELPARAM(p.x, p.y);
  return m;
}

inline TStep Move(tb::TTBCustomItem* Item, std::string Expect) {
  return {[=] { return std::optional<MSG>(MouseAt(WM_MOUSEMOVE, ScreenCentreOf(Item))); }, Expect};
}
inline TStep Press(tb::TTBCustomItem* Item, std::string Expect) {
  return {
      [=] { return std::optional<MSG>(MouseAt(WM_LBUTTONDOWN, ScreenCentreOf(Item), MK_LBUTTON)); },
      Expect};
}
inline TStep Release(tb::TTBCustomItem* Item, std::string Expect) {
  return {[=] { return std::optional<MSG>(MouseAt(WM_LBUTTONUP, ScreenCentreOf(Item))); }, Expect};
}
inline TStep PressAt(vcl::TPoint ScreenPos, std::string Expect) {
  return {[=] { return std::optional<MSG>(MouseAt(WM_LBUTTONDOWN, ScreenPos, MK_LBUTTON)); },
          Expect};
}
inline TStep Wheel(tb::TTBCustomItem* Over, int Delta, std::string Expect) {
  return {[=] {
            return std::optional<MSG>(
                MouseAt(WM_MOUSEWHEEL, ScreenCentreOf(Over), MAKEWPARAM(0, WORD(short(Delta)))));
          },
          Expect};
}

inline TStep Key(WORD VirtualKey, std::string Expect, UINT Msg) {
  return {[=] {
            MSG m{};
            m.hwnd = GetFocus() ? GetFocus() : GetCapture();
            m.message = Msg;
            m.wParam = VirtualKey;
            m.lParam = 1 | (LPARAM(MapVirtualKeyW(VirtualKey, MAPVK_VK_TO_VSC)) << 16);
            if (Msg == WM_SYSKEYDOWN || Msg == WM_SYSKEYUP) m.lParam |= LPARAM(1) << 29;
            if (Msg == WM_KEYUP || Msg == WM_SYSKEYUP) m.lParam |= LPARAM(3) << 30;
            m.time = GetTickCount();
            return std::optional<MSG>(m);
          },
          Expect};
}

inline TStep Char(wchar_t Character, std::string Expect, UINT Msg) {
  return {[=] {
            MSG m{};
            m.hwnd = GetFocus() ? GetFocus() : GetCapture();
            m.message = Msg;
            m.wParam = Character;
            m.lParam = 1;
            return std::optional<MSG>(m);
          },
          Expect};
}

inline TStep Pause(DWORD Ms, std::string Expect) { return {nullptr, Expect, Ms}; }

inline TStep WaitFor(std::function<bool()> Done, DWORD TimeoutMs, std::string Expect) {
  return {nullptr, Expect, TimeoutMs, std::move(Done)};
}

inline TStep Do(std::function<void()> Action, std::string Expect) {
  return {[Action = std::move(Action)] {
            Action();
            return std::optional<MSG>();
          },
          Expect};
}

inline void MenuTest::SetUp() {
  FForm = new vcl::TForm(nullptr);
  FForm->SetBounds(100, 100, 500, 400);
  FForm->Show();
  SetForegroundWindow(FForm->Handle());
  // Activation settles before a loop starts: a loop ends when its form loses it.
  vcl::Application->ProcessMessages();
  FRoot = std::make_unique<tb::TTBRootItem>(nullptr);
}

inline void MenuTest::TearDown() {
  tb::SetMessageSource(nullptr);
  delete FForm;
  FForm = nullptr;
  FRoot.reset();
  // A script that ran out ended its loop with WM_QUIT, which the loop posted again.
  MSG m;
  while (PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

inline tb::TTBCustomItem* MenuTest::Add(tb::TTBCustomItem* Parent, const vcl::String& Caption,
                                        bool IsSubmenu) {
  auto* item = new tb::TTBCustomItem(nullptr);
  item->SetCaption(Caption);
  if (IsSubmenu) {
    item->SetStyleFlag(tb::tbisSubmenu, true);
  } else {
    const std::string name = Narrow(vcl::StripHotkey(Caption));
    item->OnClick = [this, name](vcl::TObject*) {
      FClicked += (FClicked.empty() ? "" : " ") + name;
    };
  }
  Parent->Add(item);
  return item;
}

inline TTestBar* MenuTest::MakeBar(tb::TTBViewStyle Style) {
  FBar = new TTestBar(FForm, FRoot.get(), Style);
  return FBar;
}

inline void MenuTest::RunScript(std::vector<TStep> Steps, const std::function<void()>& Start) {
  TScript script(std::move(Steps));
  tb::SetMessageSource(&script);
  Start();
  tb::SetMessageSource(nullptr);
  EXPECT_EQ(script.Unfinished(), 0) << "the loop ended before the script did";
  EXPECT_EQ(MenuState(), "closed");
}

inline void MenuTest::PressBar(tb::TTBCustomItem* Item) {
  const vcl::TPoint screen = ScreenCentreOf(Item, FBar->View());
  POINT p{screen.X, screen.Y};
  ScreenToClient(FBar->Handle(), &p);
  SendMessageW(FBar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
}

}  // namespace kova_test
