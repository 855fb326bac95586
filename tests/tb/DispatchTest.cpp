// The ways from real input into the items' handlers: a release away from a held button, the keys
// a focused text field edits with, handlers that throw (reported, the program goes on) and
// handlers that free their item, toolbar or form (nothing freed is touched afterwards), and a
// floating toolbar's menu and idle update.
#include <gtest/gtest.h>

#include "tb/TBMenuLoop.h"
#include "tb/TBToolbar.h"
#include "tests/tb/DockFixture.h"
#include "tests/tb/TestBar.h"
#include "vcl/ShortCuts.h"
#include "vcl/StdCtrls.h"

using namespace tb;
using tb_test::TInput;

namespace {

// Counts its idle updates; throws from them when asked to.
class TUpdatedItem : public TTBCustomItem {
 public:
  using TTBCustomItem::TTBCustomItem;
  void InitiateAction() override {
    ++Updates;
    if (Throws) throw vcl::Exception(L"update failed");
  }
  int Updates = 0;
  bool Throws = false;
};

enum TPath : int;

// While the menu is open the system stops watching for the pointer leaving the bar, as it does
// when a window comes up under the pointer; then Esc closes the menu and leaves the loop.
HWND GBarWindow = nullptr;
void CALLBACK EndTrackingThenEscTwice(HWND, UINT, UINT_PTR Timer, DWORD) {
  KillTimer(nullptr, Timer);
  TRACKMOUSEEVENT track{sizeof(track), TME_CANCEL | TME_LEAVE, GBarWindow, 0};
  TrackMouseEvent(&track);
  TInput().Key(VK_ESCAPE).Key(VK_ESCAPE);
}

// A menu bar: "&Edit" (a submenu with "&Copy", shortcut Ctrl+B) and "&Bold" (shortcut Del).
class Dispatch : public tb_test::DockFixture {
 protected:
  void SetUp() override {
    DockFixture::SetUp();
    Bar = new TTBCustomToolbar(Form);
    Bar->SetMenuBar(true);
    Bar->SetProcessShortCuts(true);
    Edit = AddItem(Bar->Items(), L"&Edit");
    Edit->SetStyleFlag(tbisSubmenu, true);
    Copy = AddItem(Edit, L"&Copy");
    Copy->SetShortCut(vcl::ShortCut('B', vcl::ssCtrl));
    Bold = AddItem(Bar->Items(), L"&Bold");
    Bold->SetShortCut(vcl::ShortCut(VK_DELETE, 0));
    Bar->SetParent(Dock(tb::dpTop));
    vcl::Application->OnException = [this](vcl::TObject*, const std::exception& E) {
      Reported.push_back(E.what());
    };
    Focus(Form->Handle());
  }
  void TearDown() override {
    vcl::Application->OnException = nullptr;
    DockFixture::TearDown();
  }

  TTBCustomItem* AddItem(TTBCustomItem* Parent, const vcl::String& Caption) {
    auto* item = new TTBCustomItem(nullptr);
    item->SetCaption(Caption);
    item->OnClick = [this, Caption](vcl::TObject*) { Clicked += vcl::StripHotkey(Caption) + L" "; };
    Parent->Add(item);
    return item;
  }
  void Focus(HWND Wnd) {
    SetForegroundWindow(Form->Handle());
    SetFocus(Wnd);
    Settle();
  }
  TTBCustomItem* HandlerItem(TPath Path) const;
  // Makes the item of Path run Handler; Run reaches it.
  void Install(TPath Path, const std::function<void()>& Handler);
  void Run(TPath Path);
  vcl::TPoint ScreenCentreOf(TTBCustomItem* Item) {
    const vcl::TRect r = Bar->View()->Find(Item)->BoundsRect();
    return Bar->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }

  TTBCustomToolbar* Bar = nullptr;
  TTBCustomItem *Edit = nullptr, *Copy = nullptr, *Bold = nullptr;
  vcl::String Clicked;
  std::vector<std::string> Reported;
};

TEST_F(Dispatch, AButtonReleasedAwayFromItIsNoLongerHot) {
  TTBItemViewer* bold = Bar->View()->Find(Bold);
  TInput().MoveTo(ScreenCentreOf(Bold)).Down();
  Settle();
  ASSERT_TRUE(Bar->View()->IsPushed(bold));
  TInput().MoveTo(Form->ClientToScreen({300, 300})).Up();
  Settle();
  EXPECT_EQ(Bar->View()->Selected(), nullptr);
  EXPECT_FALSE(Bar->View()->IsPushed(bold));
  EXPECT_EQ(Clicked, L"");
}

// A menu closed by Esc leaves its bar item hot under the pointer; the pointer going away ends
// that, though the system's watch for the pointer leaving ended while the menu was open.
TEST_F(Dispatch, ABarItemLeftAfterItsMenuClosedIsNoLongerHot) {
  const vcl::TPoint centre = ScreenCentreOf(Edit);
  GBarWindow = Bar->Handle();
  SetTimer(nullptr, 0, 200, EndTrackingThenEscTwice);
  TInput().MoveTo(centre).Click();
  Settle();
  ASSERT_EQ(TTBMenuLoop::Current(), nullptr);
  TInput().MoveTo({centre.X + 2, centre.Y});  // as the closing menu uncovers the bar
  Settle();
  ASSERT_EQ(Bar->View()->Selected(), Bar->View()->Find(Edit));
  TInput().MoveTo(Form->ClientToScreen({300, 300}));
  EXPECT_TRUE(kova_test::PumpUntil([&] { return Bar->View()->Selected() == nullptr; }, 3000));
}

TEST_F(Dispatch, TheKeysATextFieldEditsWithAreNotShortcutsWhileItHasTheFocus) {
  auto* memo = new vcl::TMemo(Form);
  memo->SetBounds(10, 100, 200, 80);
  memo->SetParent(Form);
  memo->Lines()->Add(L"abc");
  Focus(memo->Handle());
  memo->SetSelStart(0);
  TInput().Key(VK_DELETE);
  Settle();
  EXPECT_EQ(memo->Lines()->Strings(0), L"bc");
  EXPECT_EQ(Clicked, L"");
  // Other shortcuts still work from the field, and Del does elsewhere.
  TInput().KeyDown(VK_CONTROL).Key('B').KeyUp(VK_CONTROL);
  Settle();
  EXPECT_EQ(Clicked, L"Copy ");
  Focus(Form->Handle());
  TInput().Key(VK_DELETE);
  Settle();
  EXPECT_EQ(Clicked, L"Copy Bold ");
}

// How a handler is reached by real input.
enum TPath : int {
  ByMouse,
  ByShortCut,
  ByKeyboardMenu,
  ByAccelerator,
  ByOpeningKeyboardMenu,
  ByOpeningMenuWithMouse
};

std::string PathName(TPath Path) {
  static const char* const kNames[] = {"Mouse",
                                       "ShortCut",
                                       "KeyboardMenu",
                                       "Accelerator",
                                       "OpeningKeyboardMenu",
                                       "OpeningMenuWithMouse"};
  return kNames[Path];
}

// The item whose handler a path runs: Copy's click for the keyboard menu (Alt+E, C) and its
// shortcut, Edit's OnPopup when Alt+E or a click opens it (the loop is running), Bold's click
// otherwise.
TTBCustomItem* Dispatch::HandlerItem(TPath Path) const {
  switch (Path) {
    case ByShortCut:
    case ByKeyboardMenu:
      return Copy;
    case ByOpeningKeyboardMenu:
    case ByOpeningMenuWithMouse:
      return Edit;
    case ByMouse:
    case ByAccelerator:
      break;
  }
  return Bold;
}

void Dispatch::Install(TPath Path, const std::function<void()>& Handler) {
  if (HandlerItem(Path) == Edit)
    Edit->OnPopup = [=](vcl::TObject*) { Handler(); };
  else
    HandlerItem(Path)->OnClick = [=](vcl::TObject*) { Handler(); };
}

void Dispatch::Run(TPath Path) {
  switch (Path) {
    case ByMouse:
      TInput().MoveTo(ScreenCentreOf(Bold)).Click();
      break;
    case ByShortCut:
      TInput().KeyDown(VK_CONTROL).Key('B').KeyUp(VK_CONTROL);
      break;
    case ByKeyboardMenu:
      TInput().KeyDown(VK_MENU).Key('E').KeyUp(VK_MENU).Key('C');
      break;
    case ByAccelerator:
      TInput().KeyDown(VK_MENU).Key('B').KeyUp(VK_MENU);
      break;
    case ByOpeningKeyboardMenu:
      // Esc closes the menu should it stay open.
      TInput().KeyDown(VK_MENU).Key('E').KeyUp(VK_MENU).Key(VK_ESCAPE).Key(VK_ESCAPE);
      break;
    case ByOpeningMenuWithMouse:
      TInput().MoveTo(ScreenCentreOf(Edit)).Click().Key(VK_ESCAPE).Key(VK_ESCAPE);
      break;
  }
  Settle();
}

class ThrowingHandlers : public Dispatch, public testing::WithParamInterface<TPath> {};

TEST_P(ThrowingHandlers, AreReportedAndTheProgramGoesOn) {
  int runs = 0;
  Install(GetParam(), [&] {
    ++runs;
    throw vcl::Exception(L"handler failed");
  });
  Run(GetParam());
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(Reported, std::vector<std::string>{"handler failed"});
  EXPECT_EQ(TTBMenuLoop::Current(), nullptr);
  EXPECT_EQ(Bar->View()->OpenPopupWindow(), nullptr);
  EXPECT_FALSE(Bar->View()->InModalLoop());
  EXPECT_NE(GetCapture(), Bar->Handle());
  // Everything still answers.
  Clicked.clear();
  Bold->OnClick = [this](vcl::TObject*) { Clicked += L"again "; };
  TInput().Key(VK_DELETE);
  Settle();
  EXPECT_EQ(Clicked, L"again ");
}

INSTANTIATE_TEST_SUITE_P(Paths, ThrowingHandlers,
                         testing::Values(ByMouse, ByShortCut, ByKeyboardMenu, ByAccelerator,
                                         ByOpeningKeyboardMenu, ByOpeningMenuWithMouse),
                         [](const testing::TestParamInfo<TPath>& Info) {
                           return PathName(Info.param);
                         });

enum TFreed { FreesItsItem, FreesItsToolbar, FreesItsForm };

std::string FreedName(TFreed Freed) {
  static const char* const kNames[] = {"Item", "Toolbar", "Form"};
  return kNames[Freed];
}

class FreeingHandlers : public Dispatch,
                        public testing::WithParamInterface<std::tuple<TPath, TFreed>> {};

TEST_P(FreeingHandlers, TouchNothingFreedAfterwards) {
  const auto [path, freed] = GetParam();
  TTBCustomItem* item = HandlerItem(path);
  const TTBWeakRef<TTBCustomItem> itemAlive = item->Ref();
  bool ran = false;
  Install(path, [&, freed = freed] {
    ran = true;
    if (freed == FreesItsItem) {
      delete item;
    } else if (freed == FreesItsToolbar) {
      delete std::exchange(Bar, nullptr);
    } else {
      // This closure is freed with the form's items: nothing of it is touched after the delete.
      Bar = nullptr;
      delete std::exchange(Form, nullptr);
    }
  });
  Run(path);
  EXPECT_TRUE(ran);
  EXPECT_FALSE(itemAlive);
  EXPECT_TRUE(Reported.empty());
  EXPECT_EQ(TTBMenuLoop::Current(), nullptr);
  if (Bar) {
    EXPECT_FALSE(Bar->View()->InModalLoop());
    EXPECT_EQ(Bar->View()->OpenPopupWindow(), nullptr);
    // The bar goes on without the item.
    TInput().Key(VK_DELETE);
    Settle();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FreeingHandlers,
    testing::Combine(testing::Values(ByMouse, ByShortCut, ByKeyboardMenu, ByAccelerator,
                                     ByOpeningKeyboardMenu, ByOpeningMenuWithMouse),
                     testing::Values(FreesItsItem, FreesItsToolbar, FreesItsForm)),
    [](const testing::TestParamInfo<std::tuple<TPath, TFreed>>& Info) {
      return PathName(std::get<0>(Info.param)) + FreedName(std::get<1>(Info.param));
    });

TEST_F(Dispatch, AnIdleUpdateThatThrowsIsReportedAndTheProgramGoesOn) {
  auto* item = new TUpdatedItem(nullptr);
  item->Throws = true;
  Bar->Items()->Add(item);
  vcl::Application->Idle();
  EXPECT_EQ(item->Updates, 1);
  EXPECT_EQ(Reported, std::vector<std::string>{"update failed"});
}

TEST_F(Dispatch, AFloatingToolbarGetsTheIdleUpdate) {
  auto* item = new TUpdatedItem(nullptr);
  Bar->Items()->Add(item);
  Bar->SetMenuBar(false);
  Bar->SetFloating(true);
  Settle();
  ASSERT_TRUE(Bar->Floating());
  item->Updates = 0;
  vcl::Application->Idle();
  EXPECT_EQ(item->Updates, 1);
}

// Hands the running loop a window's deactivation once, then the thread's messages; a loop that
// does not end on it is ended with WM_QUIT.
class TDeactivatingSource : public TTBMessageSource {
 public:
  explicit TDeactivatingSource(HWND Wnd) : FWnd(Wnd) {}
  void Get(MSG& Msg) override {
    Msg = MSG{};
    if (FCalls++ == 0) {
      SendMessageW(FWnd, WM_ACTIVATEAPP, FALSE, 0);
      EndReason = TTBMenuLoop::Current()->EndReason();
      return;  // WM_NULL
    }
    Msg.message = WM_QUIT;
  }
  TTBMenuLoopEnd EndReason = tbmeRunning;

 private:
  HWND FWnd;
  int FCalls = 0;
};

void DropQuit() {
  MSG quit;
  while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

TEST(MenuLoopRoot, ATopLevelWindowOfItsOwnEndsTheLoopWhenDeactivated) {
  TTBRootItem root(nullptr);
  auto* file = new TTBCustomItem(nullptr);
  file->SetCaption(L"&File");
  file->SetStyleFlag(tbisSubmenu, true);
  file->Add(new TTBCustomItem(nullptr));
  root.Add(file);
  tb_test::TTestBar bar(&root, tbvsToolbar);
  bar.Fit();
  TDeactivatingSource source(bar.Handle());
  SetMessageSource(&source);
  TTBMenuLoopStart start;
  start.RootView = &bar.View();
  start.OpenViewer = bar.View().Find(file);
  RunMenuLoop(std::move(start));
  SetMessageSource(nullptr);
  DropQuit();
  EXPECT_EQ(source.EndReason, tbmeDeactivated);
}

TEST_F(Dispatch, AMenuOfAFloatingToolbarClosesWhenTheApplicationIsDeactivated) {
  Bar->SetMenuBar(false);
  Bar->SetFloating(true);
  Settle();
  ASSERT_TRUE(Bar->Floating());
  TDeactivatingSource source(Form->Handle());
  SetMessageSource(&source);
  TInput().MoveTo(ScreenCentreOf(Edit)).Down();
  Settle();
  SetMessageSource(nullptr);
  TInput().Up();
  Settle();
  DropQuit();
  EXPECT_EQ(source.EndReason, tbmeDeactivated);
  EXPECT_EQ(TTBMenuLoop::Current(), nullptr);
  EXPECT_EQ(Bar->View()->OpenPopupWindow(), nullptr);
}

}  // namespace
