// The demo driven as a user drives it, with real mouse and keyboard input: menus opened by click
// and by Alt+letter and walked with the arrows, a shortcut making a child window, the long menu
// scrolled to its end, the standard toolbar dragged to the left dock, floated and docked again,
// and pictures of the open menu with visual styles on and off.
#include <gtest/gtest.h>

#include "vcl/StdCtrls.h"

#include <functional>
#include <string>
#include <vector>

#include "demo/Unit1.h"
#include "demo/Unit2.h"
#include "core/KovaNexus.h"
#include "framework/KovaThemes.h"
#include "support/TestEnvironment.h"
#include "tb/DockFixture.h"
#include "tb/MenuFixture.h"

using namespace tb;
using kova_test::MenuState;
using tb_test::TInput;
using vcl::TPoint;
using vcl::TRect;

namespace {

// Feeds a menu loop the thread's real messages; whenever the queue has been quiet for a moment,
// runs the next step (queueing real input or checking the menus). A step answering false runs
// again at the next quiet moment.
class TLiveScript : public TTBMessageSource {
 public:
  using TStepFn = std::function<bool()>;
  explicit TLiveScript(std::vector<TStepFn> Steps) : FSteps(std::move(Steps)) {}

  void Get(MSG& Msg) override {
    FStarted = true;
    DWORD lastMessage = GetTickCount();
    for (;;) {
      if (PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) return;
      const DWORD quiet = GetTickCount() - lastMessage;
      if (quiet < kQuietMs) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kQuietMs - quiet, QS_ALLINPUT);
        continue;
      }
      if (Finished()) {
        if (quiet < kGiveUpMs) {
          MsgWaitForMultipleObjects(0, nullptr, FALSE, kGiveUpMs - quiet, QS_ALLINPUT);
          continue;
        }
        ADD_FAILURE() << "the script is done but the loop still runs (" << MenuState() << ")";
        Msg = MSG{};
        Msg.message = WM_QUIT;
        return;
      }
      if (FSteps[FNext]()) ++FNext;
      lastMessage = GetTickCount();
    }
  }
  bool Finished() const { return FNext >= FSteps.size(); }
  // A loop has asked for a message.
  bool Started() const { return FStarted; }

 private:
  static constexpr DWORD kQuietMs = 60;
  static constexpr DWORD kGiveUpMs = 3000;
  std::vector<TStepFn> FSteps;
  size_t FNext = 0;
  bool FStarted = false;
};

// Queues input, checks or acts, once.
TLiveScript::TStepFn Do(std::function<void()> Action) {
  return [Action = std::move(Action)] {
    Action();
    return true;
  };
}
TLiveScript::TStepFn Expect(std::string State) {
  return [State = std::move(State)] {
    EXPECT_EQ(MenuState(), State);
    return true;
  };
}
// Presses Key until the menus read State; fails after Tries presses.
TLiveScript::TStepFn KeyUntil(WORD Key, std::string State, int Tries) {
  return [=, pressed = 0]() mutable {
    if (MenuState() == State) return true;
    if (pressed++ == Tries) {
      ADD_FAILURE() << "never reached " << State << " (" << MenuState() << ")";
      return true;
    }
    TInput().Key(Key);
    return false;
  };
}

void Wheel(int Delta) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = MOUSEEVENTF_WHEEL;
  in.mi.mouseData = DWORD(Delta);
  EXPECT_EQ(SendInput(1, &in, sizeof(INPUT)), 1u);
}

TPoint Centre(const TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }

// The part of the screen in R, kept as a picture in the test output.
void SaveScreen(const TRect& R, const std::wstring& Name) {
  vcl::TBitmap picture(R.Width(), R.Height(), vcl::pf32bit);
  HDC screen = GetDC(nullptr);
  BitBlt(picture.Canvas()->Handle(), 0, 0, R.Width(), R.Height(), screen, R.Left, R.Top, SRCCOPY);
  ReleaseDC(nullptr, screen);
  picture.SaveToFile(kova_test::OutputPath(Name + L".bmp"));
}

// The demo's forms as the program makes them: the main form, then one child window.
class DemoSession : public testing::Test {
 protected:
  void SetUp() override {
    Form1 = vcl::Application->CreateForm<demo::TForm1>();
    vcl::Application->CreateForm<demo::TForm2>();
    Form1->Show();
    SetForegroundWindow(Form1->Handle());
    Settle();
  }
  void TearDown() override {
    SetMessageSource(nullptr);
    while (Form1->MDIChildCount()) delete Form1->MDIChildren(0);
    delete Form1;
    Settle();
    // A script that gave up ended its loop with WM_QUIT, which the loop posted again.
    MSG m;
    while (PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }

  static void Settle() {
    kova_test::PumpUntil([] { return !GetQueueStatus(QS_ALLINPUT); }, 2000);
    kova_test::PumpMessages();
  }

  // The centre of Item's button on the menu bar, on screen.
  TPoint OnMenuBar(tb::TTBCustomItem* Item) {
    return kova_test::ScreenCentreOf(Item, Form1->TBToolbar1->View());
  }

  // Runs Steps as the source of the loop that Start's input opens, until the loop is over.
  void RunLive(std::vector<TLiveScript::TStepFn> Steps, const std::function<void()>& Start) {
    TLiveScript script(std::move(Steps));
    SetMessageSource(&script);
    Start();
    EXPECT_TRUE(kova_test::PumpUntil(
        [&] { return script.Started() && !TTBMenuLoop::Current(); }, 15000))
        << "no menu loop ran to its end";
    EXPECT_TRUE(script.Finished()) << "the loop ended before the script did";
    SetMessageSource(nullptr);
    EXPECT_EQ(MenuState(), "closed");
  }

  // The open popup of the menu bar.
  TTBPopupWindow* OpenMenu() const { return Form1->TBToolbar1->View()->OpenPopupWindow(); }

  demo::TForm1* Form1 = nullptr;
};

// Down through the Edit menu to Clear, Right into its submenu, then Esc one level at a time.
std::vector<TLiveScript::TStepFn> WalkEditToClear(std::string FirstState) {
  return {Expect(FirstState),
          KeyUntil(VK_DOWN, "Edit > Clear", 12),
          Do([] { TInput().Key(VK_RIGHT); }),
          Expect("Edit > Clear > Formats"),
          Do([] { TInput().Key(VK_ESCAPE); }),
          Expect("Edit > Clear"),
          Do([] { TInput().Key(VK_ESCAPE); }),
          Expect("Edit"),
          Do([] { TInput().Key(VK_ESCAPE); })};
}

TEST_F(DemoSession, EditOpenedByAClickIsWalkedWithTheArrowsIntoClearAndClosedWithEsc) {
  const TPoint edit = OnMenuBar(Form1->mnEdit);
  RunLive(WalkEditToClear("Edit > -"), [&] { TInput().MoveTo(edit).Click(); });
}

TEST_F(DemoSession, AltEOpensEditWithItsFirstItemSelected) {
  RunLive(WalkEditToClear("Edit > Undo"),
          [] { TInput().KeyDown(VK_MENU).Key('E').KeyUp(VK_MENU); });
}

TEST_F(DemoSession, CtrlNMakesTheNextChildWindow) {
  const int32_t next = demo::WindowCounter;
  const int children = Form1->MDIChildCount();
  TInput().KeyDown(VK_CONTROL).Key('N').KeyUp(VK_CONTROL);
  Settle();
  EXPECT_EQ(Form1->MDIChildCount(), children + 1);
  ASSERT_NE(Form1->ActiveMDIChild(), nullptr);
  EXPECT_EQ(Form1->ActiveMDIChild()->Caption(), L"MDI Child Window " + std::to_wstring(next));
  EXPECT_EQ(demo::WindowCounter, next + 1);
}

// The Long menu is taller than the screen: its popup covers the menu bar, the pointer included.
// The release of the click that opened it chooses nothing.
TEST_F(DemoSession, TheClickThatOpensLongChoosesNoItemOfIt) {
  std::string executed;
  for (int i = 0; i < Form1->mnLong->Count(); ++i) {
    tb::TTBCustomItem* item = Form1->mnLong->Items(i);
    item->OnClick = [&executed, item](vcl::TObject*) {
      executed += kova_test::Narrow(item->Caption()) + ";";
    };
  }
  const TPoint longItem = OnMenuBar(Form1->mnLong);
  RunLive({Do([] { TInput().Up(); }), Do([&] {
             EXPECT_NE(TTBMenuLoop::Current(), nullptr) << "the release ended the menu";
             if (TTBMenuLoop::Current()) TInput().Key(VK_ESCAPE).Key(VK_ESCAPE);
           })},
          [&] { TInput().MoveTo(longItem).Down(); });
  EXPECT_EQ(executed, "");
}

// The Long menu shows its 80 items in order; the last one comes into view only by scrolling.
class LongMenu : public DemoSession, public testing::WithParamInterface<bool> {};

TEST_P(LongMenu, OpensWithAllEightyItemsAndScrollsToTheLast) {
  const bool byWheel = GetParam();
  tb::TTBCustomItem* last = Form1->mnLong->Items(79);
  auto lastShown = [&] {
    TTBItemViewer* viewer = OpenMenu()->View()->Find(last);
    if (!viewer || !viewer->Shown()) return false;
    RECT client;
    GetClientRect(OpenMenu()->Handle(), &client);
    return viewer->BoundsRect().Bottom <= client.bottom;
  };
  RunLive({Expect("Long > Item 1"), Do([&] {
             TTBView* view = OpenMenu()->View();
             ASSERT_EQ(view->ViewerCount(), 80);
             for (int i = 0; i < 80; ++i)
               EXPECT_EQ(view->Viewers(i)->Item()->Caption(), L"Item " + std::to_wstring(i + 1));
             EXPECT_FALSE(lastShown());
             if (byWheel) TInput().MoveTo(Centre(tb::WindowScreenRect(OpenMenu()->Handle())));
           }),
           [&, turns = 0]() mutable {
             if (lastShown()) return true;
             if (turns++ == 100) {
               ADD_FAILURE() << "Item 80 never came into view";
               return true;
             }
             if (byWheel)
               Wheel(-WHEEL_DELTA);
             else
               TInput().Key(VK_END);
             return false;
           },
           Do([&] {
             if (!byWheel) {
               EXPECT_EQ(MenuState(), "Long > Item 80");
             }
             EXPECT_FALSE(OpenMenu()->View()->Viewers(0)->Shown());
             TInput().Key(VK_ESCAPE).Key(VK_ESCAPE);
           })},
          [] { TInput().KeyDown(VK_MENU).Key('L').KeyUp(VK_MENU); });
}

INSTANTIATE_TEST_SUITE_P(EndKeyOrWheel, LongMenu, testing::Bool(),
                         [](const auto& Info) { return Info.param ? "Wheel" : "EndKey"; });

// The standard toolbar's drag handle, on screen.
TPoint HandleOf(kova::TKovaToolbar* Bar) {
  const TRect r = tb::WindowScreenRect(Bar->Handle());
  return {r.Left + 5, (r.Top + r.Bottom) / 2};
}

TEST_F(DemoSession, TheStandardToolbarDraggedToTheLeftDockTurnsVertical) {
  kova::TKovaToolbar* bar = Form1->KovaToolbar2;
  ASSERT_EQ(bar->CurrentDock(), Form1->TBDock1);
  const TPoint target = Form1->TBDock2->ClientToScreen({5, 100});
  TInput().MoveTo(HandleOf(bar)).Down().MoveTo({target.X + 60, target.Y}).MoveTo(target).Up();
  Settle();
  EXPECT_EQ(bar->CurrentDock(), Form1->TBDock2);
  EXPECT_EQ(bar->View()->Orientation(), tbvoVertical);
  EXPECT_GT(bar->Height(), bar->Width());
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DemoSession, FloatedByACtrlDragAndDockedAgainByADoubleClickOnItsCaption) {
  kova::TKovaToolbar* bar = Form1->KovaToolbar2;
  const TRect client = tb::WindowScreenRect(Form1->ClientHandle());
  const TPoint middle = Centre(client);
  TInput()
      .MoveTo(HandleOf(bar))
      .Down()
      .KeyDown(VK_CONTROL)
      .MoveTo({middle.X - 20, middle.Y})
      .MoveTo(middle)
      .Up()
      .KeyUp(VK_CONTROL);
  Settle();
  ASSERT_TRUE(bar->Floating());
  TTBFloatingWindowParent* floating = bar->FloatingWindowParent();
  ASSERT_NE(floating, nullptr);
  EXPECT_TRUE(IsWindowVisible(floating->Handle()));
  EXPECT_EQ(bar->View()->Orientation(), tbvoFloating);

  const TTBFloatingFrame frame = bar->FloatingFrame();
  const TRect r = tb::WindowScreenRect(floating->Handle());
  TInput().MoveTo({r.Left + frame.BorderSize.X + 20, r.Top + frame.BorderSize.Y + 4}).Click().Click();
  Settle();
  EXPECT_FALSE(bar->Floating());
  EXPECT_EQ(bar->CurrentDock(), Form1->TBDock1);
  EXPECT_EQ(bar->View()->Orientation(), tbvoHorizontal);
  EXPECT_FALSE(IsWindowVisible(floating->Handle()));
}

TEST_F(DemoSession, SetFloatingFloatsTheToolbarAndBringsItBack) {
  kova::TKovaToolbar* bar = Form1->KovaToolbar2;
  bar->SetFloating(true);
  Settle();
  ASSERT_NE(bar->FloatingWindowParent(), nullptr);
  EXPECT_TRUE(IsWindowVisible(bar->FloatingWindowParent()->Handle()));
  EXPECT_EQ(bar->View()->Orientation(), tbvoFloating);
  bar->SetFloating(false);
  Settle();
  EXPECT_EQ(bar->CurrentDock(), Form1->TBDock1);
  EXPECT_EQ(bar->View()->Orientation(), tbvoHorizontal);
}

// The demo in the Default theme with the Edit menu open, with visual styles on and off.
class EditMenuPicture : public DemoSession, public testing::WithParamInterface<bool> {
 protected:
  void TearDown() override {
    kova::SetThemeParameter(2, 0);
    DemoSession::TearDown();
  }
};

TEST_P(EditMenuPicture, IsSavedWithTheMenuOnTop) {
  const bool styles = GetParam();
  kova::SetThemeParameter(2, styles ? 0 : 1);
  Settle();
  EXPECT_EQ(kova::CurrentThemeName(), L"Default");
  EXPECT_EQ(kova::ThemeManager->EnableVisualStyles(), styles);
  const TPoint edit = OnMenuBar(Form1->mnEdit);
  RunLive({Expect("Edit > -"), Do([&] {
             HWND menu = OpenMenu()->Handle();
             // Wine hands a window's drawing to the X server when the thread looks at its
             // messages; the compositor shows it a moment later.
             MSG none;
             PeekMessageW(&none, nullptr, 0, 0, PM_NOREMOVE);
             Sleep(300);
             const TRect popup = tb::WindowScreenRect(menu);
             EXPECT_EQ(WindowFromPoint(POINT{Centre(popup).X, Centre(popup).Y}), menu);
             RECT all;
             const TRect form = tb::WindowScreenRect(Form1->Handle());
             const RECT a{form.Left, form.Top, form.Right, form.Bottom};
             const RECT b{popup.Left, popup.Top, popup.Right, popup.Bottom};
             UnionRect(&all, &a, &b);
             SaveScreen({all.left, all.top, all.right, all.bottom},
                        styles ? L"DemoEditMenuStylesOn" : L"DemoEditMenuStylesOff");
             TInput().Key(VK_ESCAPE).Key(VK_ESCAPE);
           })},
          [&] { TInput().MoveTo(edit).Click(); });
}

INSTANTIATE_TEST_SUITE_P(VisualStyles, EditMenuPicture, testing::Bool(),
                         [](const auto& Info) { return Info.param ? "On" : "Off"; });

// OfficeXP picked in the theme list, the standard toolbar floating, the Edit menu open.
class OfficeXPPicture : public DemoSession {
 protected:
  void TearDown() override {
    kova::SelectTheme(L"Default");
    DemoSession::TearDown();
  }
};

TEST_F(OfficeXPPicture, IsSavedWithAFloatingToolbarAndTheMenuOpen) {
  vcl::TListBox* list = Form1->ListBox1;
  const int index = list->Items()->IndexOf(L"OfficeXP");
  ASSERT_GE(index, 0);
  list->SetItemIndex(index);
  SendMessageW(Form1->Handle(), WM_COMMAND, MAKEWPARAM(0, LBN_SELCHANGE), LPARAM(list->Handle()));
  EXPECT_EQ(kova::CurrentThemeName(), L"OfficeXP");
  kova::TKovaToolbar* bar = Form1->KovaToolbar2;
  const TRect form = tb::WindowScreenRect(Form1->Handle());
  bar->SetFloatingPosition({form.Left + 260, form.Top + 300});
  bar->SetFloating(true);
  Settle();
  ASSERT_NE(bar->FloatingWindowParent(), nullptr);
  const TPoint edit = OnMenuBar(Form1->mnEdit);
  RunLive({Expect("Edit > -"), Do([&] {
             HWND menu = OpenMenu()->Handle();
             MSG none;
             PeekMessageW(&none, nullptr, 0, 0, PM_NOREMOVE);
             Sleep(300);
             RECT all;
             const TRect popup = tb::WindowScreenRect(menu);
             const TRect floating = tb::WindowScreenRect(bar->FloatingWindowParent()->Handle());
             const RECT a{form.Left, form.Top, form.Right, form.Bottom};
             const RECT b{popup.Left, popup.Top, popup.Right, popup.Bottom};
             const RECT c{floating.Left, floating.Top, floating.Right, floating.Bottom};
             UnionRect(&all, &a, &b);
             UnionRect(&all, &all, &c);
             SaveScreen({all.left, all.top, all.right, all.bottom}, L"DemoOfficeXPFloatingMenu");
             TInput().Key(VK_ESCAPE).Key(VK_ESCAPE);
           })},
          [&] { TInput().MoveTo(edit).Click(); });
  bar->SetFloating(false);
  Settle();
}

}  // namespace

// The panels docked left and right, "DP2" in the top multi dock with its caption turned, and
// "DP3" floating beside them, in each theme.
class PanelsPicture : public DemoSession, public testing::WithParamInterface<const wchar_t*> {
 protected:
  void TearDown() override {
    kova::SelectTheme(L"Default");
    DemoSession::TearDown();
  }
};

TEST_P(PanelsPicture, IsSavedWithPanelsDockedAndOneFloating) {
  const std::wstring theme = GetParam();
  kova::SelectTheme(theme);
  ASSERT_EQ(kova::CurrentThemeName(), theme);
  kova::TKovaDockablePanel* dp3 = Form1->KovaDockablePanel3;
  const TRect form = tb::WindowScreenRect(Form1->Handle());
  dp3->SetFloatingPosition({form.Right - 120, form.Top + 180});
  dp3->SetFloating(true);
  kova::TKovaDockablePanel* dp2 = Form1->KovaDockablePanel2;
  dp2->SetDockedHeight(60);
  dp2->SetCurrentDock(Form1->KovaMultiDock1);
  Settle();
  EXPECT_TRUE(dp2->IsCaptionVertical());
  // The empty client of "DP2" shows the colour the theme gives a docked panel.
  EXPECT_EQ(dp2->EffectiveColor(),
            kova::CurrentTheme->GetViewBackColor(kova::VIEW_NORMALPANEL | kova::VIEW_RESIZABLE));
  const TPoint inside = dp2->ClientToScreen({dp2->ClientWidth() / 2, dp2->ClientHeight() / 2});
  const COLORREF expected = COLORREF(vcl::ColorToRGB(dp2->EffectiveColor()) & 0xFFFFFF);
  auto shown = [&] {
    HDC screen = GetDC(nullptr);
    const COLORREF pixel = GetPixel(screen, inside.X, inside.Y);
    ReleaseDC(nullptr, screen);
    return pixel == expected;
  };
  EXPECT_TRUE(kova_test::PumpUntil(shown, 3000)) << "the panel's client is not painted";
  const TRect floating = tb::WindowScreenRect(dp3->FloatingWindowParent()->Handle());
  RECT all;
  const RECT a{form.Left, form.Top, form.Right, form.Bottom};
  const RECT b{floating.Left, floating.Top, floating.Right, floating.Bottom};
  UnionRect(&all, &a, &b);
  SaveScreen({all.left, all.top, all.right, all.bottom}, L"DemoPanels" + theme);
}

INSTANTIATE_TEST_SUITE_P(Themes, PanelsPicture,
                         testing::Values(L"Default", L"Stripes", L"OfficeXP"),
                         [](const auto& Info) {
                           const std::wstring name = Info.param;
                           return std::string(name.begin(), name.end());
                         });
