// The demo driven as a user drives it, with real mouse and keyboard input: menus opened by click
// and by Alt+letter and walked with the arrows, a shortcut making a child window, the long menu
// scrolled to its end, the standard toolbar dragged to the left dock, floated and docked again,
// and the open menu shown in the theme's colours (kept as pictures).
#include <gtest/gtest.h>

#include "vcl/StdCtrls.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DemoInput.h"
#include "core/KovaNexus.h"
#include "demo/Unit1.h"
#include "demo/Unit2.h"
#include "framework/KovaThemes.h"
#include "support/TestEnvironment.h"
#include "tb/DockFixture.h"
#include "tb/LiveScript.h"
#include "tb/MenuFixture.h"
#include "themes/KovaOfficeXPTheme.h"
#include "vcl/TestPixels.h"

using namespace tb;
using kova_test::MenuState;
using kova_test::RunLive;
using kova_test::SaveScreen;
using kova_test::ScreenPixel;
using kova_test::Settle;
using kova_test::TLiveScript;
using kova_test::live::Do;
using kova_test::live::Expect;
using tb_test::TInput;
using vcl::TColor;
using vcl::TPoint;
using vcl::TRect;

namespace {

// Presses Key until the menus read State; fails after Tries presses.
TLiveScript::TStepFn KeyUntil(WORD Key, std::string State, int Tries) {
  // A step is called again for as long as it answers false. The state is read before the key is
  // sent, so nothing is pressed when the menus are already there, and returning after a press lets
  // the menu act on it before the next look. With 12 tries, the thirteenth look that still finds
  // another state reports the failure and answers true, so the script goes on to its closing
  // steps.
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

// A negative Delta turns the wheel towards the user and scrolls down. The field is unsigned, so
// the cast carries the two's complement: -120 becomes 0xFFFFFF88.
void Wheel(int Delta) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = MOUSEEVENTF_WHEEL;
  in.mi.mouseData = DWORD(Delta);
  // SendInput returns the number of events it inserted; 0 would mean that the notch was not
  // delivered.
  EXPECT_EQ(SendInput(1, &in, sizeof(INPUT)), 1u);
}

TPoint Centre(const TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }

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
    // The child windows are gone by now: the loop above deletes index 0 until the count, which
    // falls with each deletion, reaches zero.
    delete Form1;
    Settle();
    kova_test::ForgetLiveScripts();
  }

  // The centre of Item's button on the menu bar, on screen.
  TPoint OnMenuBar(tb::TTBCustomItem* Item) {
    return kova_test::ScreenCentreOf(Item, Form1->TBToolbar1->View());
  }

  // The open popup of the menu bar.
  TTBPopupWindow* OpenMenu() const { return Form1->TBToolbar1->View()->OpenPopupWindow(); }

  demo::TForm1* Form1 = nullptr;
};

// Down through the Edit menu to Clear, Right into its submenu, then Esc one level at a time.
std::vector<TLiveScript::TStepFn> WalkEditToClear(std::string FirstState) {
  // The way of opening decides the first state: a click selects no item ("Edit > -"), Alt+E
  // selects the first ("Edit > Undo"). Down is repeated until Clear is reached, so the same walk
  // serves both starts. The last Esc leaves "Edit" itself and ends the menu, which lets the run
  // finish.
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
  // The point is taken before the run, while the menu is still closed.
  const TPoint edit = OnMenuBar(Form1->mnEdit);
  RunLive(WalkEditToClear("Edit > -"), [&] { TInput().MoveTo(edit).Click(); });
}

TEST_F(DemoSession, AltEOpensEditWithItsFirstItemSelected) {
  // Alt stays down while E is pressed, which makes the pair a menu accelerator and not two
  // separate keys.
  RunLive(WalkEditToClear("Edit > Undo"),
          [] { TInput().KeyDown(VK_MENU).Key('E').KeyUp(VK_MENU); });
}

TEST_F(DemoSession, CtrlNMakesTheNextChildWindow) {
  // The counter holds the number the next window will carry, so it is read before the shortcut: at
  // 2, the new caption ends in 2 and the counter then stands at 3.
  const int32_t next = demo::WindowCounter;
  const int children = Form1->MDIChildCount();
  TInput().KeyDown(VK_CONTROL).Key('N').KeyUp(VK_CONTROL);
  Settle();
  EXPECT_EQ(Form1->MDIChildCount(), children + 1);
  // Fatal, because the next line reads the caption through this pointer.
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
    // The item's own action is replaced by a record of its caption. The item pointer is captured
    // by copy because the loop variable ends with each turn, while the string is shared by all the
    // handlers.
    item->OnClick = [&executed, item](vcl::TObject*) {
      executed += kova_test::Narrow(item->Caption()) + ";";
    };
  }
  const TPoint longItem = OnMenuBar(Form1->mnLong);
  // The opening action leaves the button down, so the release happens as the first step, with the
  // popup already under the pointer. The second step then looks whether the menu survived it.
  RunLive({Do([] { TInput().Up(); }), Do([&] {
             EXPECT_NE(TTBMenuLoop::Current(), nullptr) << "the release ended the menu";
             // Esc is sent only while a menu loop runs; without one the keys would go to the form.
             if (TTBMenuLoop::Current()) TInput().Key(VK_ESCAPE).Key(VK_ESCAPE);
           })},
          [&] { TInput().MoveTo(longItem).Down(); });
  EXPECT_EQ(executed, "");
}

// The Long menu shows its 80 items in order; the last one comes into view only by scrolling.
class LongMenu : public DemoSession, public testing::WithParamInterface<bool> {};

TEST_P(LongMenu, OpensWithAllEightyItemsAndScrollsToTheLast) {
  // The parameter chooses the way down: true turns the wheel, false presses End.
  const bool byWheel = GetParam();
  tb::TTBCustomItem* last = Form1->mnLong->Items(79);
  // Last counts as shown when its whole height lies inside the popup's client area; a line cut off
  // at the bottom edge does not. The popup is fetched anew at each call because it exists only
  // during the run.
  auto lastShown = [&] {
    TTBItemViewer* viewer = OpenMenu()->View()->Find(last);
    if (!viewer || !viewer->Shown()) return false;
    RECT client;
    GetClientRect(OpenMenu()->Handle(), &client);
    return viewer->BoundsRect().Bottom <= client.bottom;
  };
  RunLive({Expect("Long > Item 1"), Do([&] {
             TTBView* view = OpenMenu()->View();
             // Fatal, since the loop below reads viewers 0 to 79 by index.
             ASSERT_EQ(view->ViewerCount(), 80);
             for (int i = 0; i < 80; ++i)
               EXPECT_EQ(view->Viewers(i)->Item()->Caption(), L"Item " + std::to_wstring(i + 1));
             EXPECT_FALSE(lastShown());
             // The wheel acts where the pointer is, so it is put over the popup first. The End key
             // needs no such move.
             if (byWheel) TInput().MoveTo(Centre(tb::WindowScreenRect(OpenMenu()->Handle())));
           }),
           [&, turns = 0]() mutable {
             // Looks first, then turns once and answers false, so the menu can scroll before the
             // next look. After 100 turns without success the step fails and still answers true,
             // which lets the last step close the menu.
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
               // The End key selects the item it goes to. The wheel merely scrolls, so its case
               // makes no claim about the selection.
               EXPECT_EQ(MenuState(), "Long > Item 80");
             }
             // Item 1 out of view shows that the menu really scrolled and did not simply have room
             // for everything.
             EXPECT_FALSE(OpenMenu()->View()->Viewers(0)->Shown());
             TInput().Key(VK_ESCAPE).Key(VK_ESCAPE);
           })},
          [] { TInput().KeyDown(VK_MENU).Key('L').KeyUp(VK_MENU); });
}

// Bool() yields false and true, which become the test names EndKey and Wheel.
INSTANTIATE_TEST_SUITE_P(EndKeyOrWheel, LongMenu, testing::Bool(),
                         [](const auto& Info) { return Info.param ? "Wheel" : "EndKey"; });

// The standard toolbar's drag handle, on screen.
TPoint HandleOf(kova::TKovaToolbar* Bar) {
  // The handle is at the left end while the bar lies horizontally, so a point 5 pixels in at half
  // height hits it. This does not hold for a vertical bar.
  const TRect r = tb::WindowScreenRect(Bar->Handle());
  return {r.Left + 5, (r.Top + r.Bottom) / 2};
}

TEST_F(DemoSession, TheStandardToolbarDraggedToTheLeftDockTurnsVertical) {
  kova::TKovaToolbar* bar = Form1->KovaToolbar2;
  ASSERT_EQ(bar->CurrentDock(), Form1->TBDock1);
  const TPoint target = Form1->TBDock2->ClientToScreen({5, 100});
  // The pointer passes a point 60 pixels right of the target before it reaches the dock, so the
  // bar sees a movement towards the dock and not a single jump.
  TInput().MoveTo(HandleOf(bar)).Down().MoveTo({target.X + 60, target.Y}).MoveTo(target).Up();
  Settle();
  EXPECT_EQ(bar->CurrentDock(), Form1->TBDock2);
  EXPECT_EQ(bar->View()->Orientation(), tbvoVertical);
  EXPECT_GT(bar->Height(), bar->Width());
  // The drag captures the mouse; a capture still held here would mean that the release did not end
  // it.
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DemoSession, FloatedByACtrlDragAndDockedAgainByADoubleClickOnItsCaption) {
  kova::TKovaToolbar* bar = Form1->KovaToolbar2;
  const TRect client = tb::WindowScreenRect(Form1->ClientHandle());
  const TPoint middle = Centre(client);
  // Ctrl goes down after the button and comes up after it, so it is held through the whole move
  // and the drop. The drop point is the middle of the MDI client, away from the docks at the
  // form's edges.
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
  // Kept for the end of the test: docking hides this window without destroying it, so its handle
  // can still be asked for its visibility.
  TTBFloatingWindowParent* floating = bar->FloatingWindowParent();
  ASSERT_NE(floating, nullptr);
  EXPECT_TRUE(IsWindowVisible(floating->Handle()));
  EXPECT_EQ(bar->View()->Orientation(), tbvoFloating);

  const TTBFloatingFrame frame = bar->FloatingFrame();
  const TRect r = tb::WindowScreenRect(floating->Handle());
  // The point is measured from inside the border: with a border of 3 pixels it lies 23 right of
  // and 7 below the window's corner, on the caption. Two clicks in a row on the same spot make the
  // double click.
  TInput()
      .MoveTo({r.Left + frame.BorderSize.X + 20, r.Top + frame.BorderSize.Y + 4})
      .Click()
      .Click();
  Settle();
  EXPECT_FALSE(bar->Floating());
  // The bar goes back to the dock it was dragged from, without being told which one.
  EXPECT_EQ(bar->CurrentDock(), Form1->TBDock1);
  EXPECT_EQ(bar->View()->Orientation(), tbvoHorizontal);
  EXPECT_FALSE(IsWindowVisible(floating->Handle()));
}

// The same round trip made by code instead of the mouse: switching floating off returns the bar to
// its former dock and its horizontal layout.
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

// ---- Pictures --------------------------------------------------------------------------------

// Runs Check once Shown answers true, at the latest after 40 quiet moments: the compositor shows
// a window a moment after it has painted.
TLiveScript::TStepFn OnceShown(std::function<bool()> Shown, std::function<void()> Check) {
  // Both functions are moved into the step because it outlives this call, and the count lives in
  // the step itself.
  return [Shown = std::move(Shown), Check = std::move(Check), tries = 0]() mutable {
    // The first 39 unsuccessful looks wait; the fortieth runs Check anyway. A picture that does
    // not come therefore ends in Check's own failures, and the closing keys that the callers send
    // from Check still go out.
    if (!Shown() && ++tries < 40) return false;
    Check();
    return true;
  };
}

// A point of the open Edit menu where only its background shows: the right end of the "Select
// All" line, which has neither shortcut nor submenu arrow.
TPoint MenuBackgroundPoint(TTBPopupWindow* Menu, tb::TTBCustomItem* SelectAll) {
  // Without a viewer the caller gets a default point, so the colour comparison reads some other
  // pixel instead of stopping the test.
  TTBItemViewer* viewer = Menu->View()->Find(SelectAll);
  if (!viewer) return {};
  const TRect r = viewer->BoundsRect();
  POINT p{r.Right - 4, (r.Top + r.Bottom) / 2};
  ClientToScreen(Menu->Handle(), &p);
  return {p.x, p.y};
}

// Searched by caption, accelerator mark included, so the test does not depend on the item's
// position in the menu. A missing item is reported here and comes back as null.
tb::TTBCustomItem* SelectAllOf(demo::TForm1* Form) {
  for (int i = 0; i < Form->mnEdit->Count(); ++i)
    if (Form->mnEdit->Items(i)->Caption() == L"Select A&ll") return Form->mnEdit->Items(i);
  ADD_FAILURE() << "no Select All in the Edit menu";
  return nullptr;
}

// What an open Edit menu shows: the window on top at its centre, all of it on the screen, and the
// theme's popup colour behind its lines.
void ExpectMenuShown(TTBPopupWindow* Menu, tb::TTBCustomItem* SelectAll) {
  const TRect popup = tb::WindowScreenRect(Menu->Handle());
  // WindowFromPoint answers with the topmost window at the point, so a form covering the menu
  // would be caught here.
  EXPECT_EQ(WindowFromPoint(POINT{Centre(popup).X, Centre(popup).Y}), Menu->Handle());
  MONITORINFO monitor{};
  // GetMonitorInfo fails unless the structure's size is filled in first.
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(Menu->Handle(), MONITOR_DEFAULTTONEAREST), &monitor);
  // The work area leaves out the taskbar, so a menu that reaches under it counts as off the
  // screen.
  const TRect work = monitor.rcWork;
  EXPECT_TRUE(popup.Left >= work.Left && popup.Top >= work.Top && popup.Right <= work.Right &&
              popup.Bottom <= work.Bottom)
      << "the menu runs off the screen";
  EXPECT_EQ(ScreenPixel(MenuBackgroundPoint(Menu, SelectAll)),
            vcl::ColorToRGB(kova::CurrentTheme->GetViewBackColor(kova::VIEW_POPUPMENU)));
}

// The demo in the Default theme with the Edit menu open, with visual styles on and off; the
// picture stays in the test output.
class EditMenuPicture : public DemoSession, public testing::WithParamInterface<bool> {
 protected:
  void TearDown() override {
    // The parameter is not part of the form and would outlast it, so it is put back before the
    // next test.
    kova::SetThemeParameter(2, 0);
    DemoSession::TearDown();
  }
};

TEST_P(EditMenuPicture, ShowsTheMenuOnTopInTheThemesColours) {
  const bool styles = GetParam();
  // Parameter 2 works the other way round from the test's own: 0 turns the visual styles on and 1
  // turns them off, as the check of EnableVisualStyles confirms.
  kova::SetThemeParameter(2, styles ? 0 : 1);
  Settle();
  EXPECT_EQ(kova::CurrentThemeName(), L"Default");
  EXPECT_EQ(kova::ThemeManager->EnableVisualStyles(), styles);
  tb::TTBCustomItem* selectAll = SelectAllOf(Form1);
  const TPoint edit = OnMenuBar(Form1->mnEdit);
  // Read after the parameter has been set, so the colour is the one that belongs to this state of
  // the theme.
  const TColor background =
      vcl::ColorToRGB(kova::CurrentTheme->GetViewBackColor(kova::VIEW_POPUPMENU));
  RunLive({Expect("Edit > -"),
           OnceShown([&] { return ScreenPixel(MenuBackgroundPoint(OpenMenu(), selectAll)) ==
                                  background; },
                     [&] {
                       ExpectMenuShown(OpenMenu(), selectAll);
                       const TRect popup = tb::WindowScreenRect(OpenMenu()->Handle());
                       RECT all;
                       const TRect form = tb::WindowScreenRect(Form1->Handle());
                       const RECT a{form.Left, form.Top, form.Right, form.Bottom};
                       const RECT b{popup.Left, popup.Top, popup.Right, popup.Bottom};
                       // The picture takes in the smallest rectangle around both windows, so a
                       // menu that reaches past the form's edge is not cut off.
                       UnionRect(&all, &a, &b);
                       SaveScreen({all.left, all.top, all.right, all.bottom},
                                  styles ? L"DemoEditMenuStylesOn" : L"DemoEditMenuStylesOff");
                       // The menu is closed from inside the check, after the picture is taken; the
                       // run needs the menu gone to end.
                       TInput().Key(VK_ESCAPE).Key(VK_ESCAPE);
                     })},
          [&] { TInput().MoveTo(edit).Click(); });
}

INSTANTIATE_TEST_SUITE_P(VisualStyles, EditMenuPicture, testing::Bool(),
                         [](const auto& Info) { return Info.param ? "On" : "Off"; });

// OfficeXP picked in the theme list, the standard toolbar floating, the Edit menu open; the
// picture stays in the test output.
class OfficeXPPicture : public DemoSession {
 protected:
  void TearDown() override {
    // The chosen theme outlives the form, so Default is restored for the tests that follow.
    kova::SelectTheme(L"Default");
    DemoSession::TearDown();
  }
};

TEST_F(OfficeXPPicture, ShowsAFloatingToolbarAndTheMenuInTheThemesColours) {
  vcl::TListBox* list = Form1->ListBox1;
  const int index = list->Items()->IndexOf(L"OfficeXP");
  ASSERT_GE(index, 0);
  list->SetItemIndex(index);
  // Setting a list box's selection by code sends no notification, so the test sends the form the
  // message that a user's choice would have caused. This runs the demo's own handler.
  SendMessageW(Form1->Handle(), WM_COMMAND, MAKEWPARAM(0, LBN_SELCHANGE), LPARAM(list->Handle()));
  ASSERT_EQ(kova::CurrentThemeName(), L"OfficeXP");
  auto* theme = dynamic_cast<kova::TKovaOfficeXPTheme*>(kova::CurrentTheme);
  ASSERT_NE(theme, nullptr);
  kova::TKovaToolbar* bar = Form1->KovaToolbar2;
  const TRect form = tb::WindowScreenRect(Form1->Handle());
  // The position is given before floating starts, so the window appears there at once: 260 right
  // of and 300 below the form's corner.
  bar->SetFloatingPosition({form.Left + 260, form.Top + 300});
  bar->SetFloating(true);
  Settle();
  ASSERT_NE(bar->FloatingWindowParent(), nullptr);
  HWND floating = bar->FloatingWindowParent()->Handle();
  // The floating caption, just inside the window's left border: the theme's caption colour,
  // active or not.
  const tb::TTBFloatingFrame frame = bar->FloatingFrame();
  const TRect window = tb::WindowScreenRect(floating);
  // One pixel inside the left border and half a small caption down: with a caption height of 17,
  // that is 8 pixels below the border.
  const TPoint caption{window.Left + frame.BorderSize.X + 1,
                       window.Top + frame.BorderSize.Y + GetSystemMetrics(SM_CYSMCAPTION) / 2};
  const auto& colours = theme->Colors().FloatingToolbarColors;
  auto captionShown = [&] {
    const TColor c = ScreenPixel(caption);
    return c == vcl::ColorToRGB(colours[0].CaptionColor) ||
           c == vcl::ColorToRGB(colours[1].CaptionColor);
  };
  tb::TTBCustomItem* selectAll = SelectAllOf(Form1);
  const TColor background = vcl::ColorToRGB(theme->GetViewBackColor(kova::VIEW_POPUPMENU));
  const TPoint edit = OnMenuBar(Form1->mnEdit);
  RunLive({Expect("Edit > -"),
           OnceShown(
               [&] {
                 // Two windows are painted independently, so the wait covers both; the picture
                 // must show the caption and the menu finished.
                 return captionShown() &&
                        ScreenPixel(MenuBackgroundPoint(OpenMenu(), selectAll)) == background;
               },
               [&] {
                 ExpectMenuShown(OpenMenu(), selectAll);
                 EXPECT_TRUE(captionShown()) << "floating caption " << std::hex
                                             << ScreenPixel(caption);
                 EXPECT_TRUE(IsWindowVisible(floating));
                 RECT all;
                 const TRect popup = tb::WindowScreenRect(OpenMenu()->Handle());
                 const RECT a{form.Left, form.Top, form.Right, form.Bottom};
                 const RECT b{popup.Left, popup.Top, popup.Right, popup.Bottom};
                 const RECT c{window.Left, window.Top, window.Right, window.Bottom};
                 UnionRect(&all, &a, &b);
                 // The rectangle grows in two steps, first around the form and the menu, then
                 // around the floating toolbar as well.
                 UnionRect(&all, &all, &c);
                 SaveScreen({all.left, all.top, all.right, all.bottom},
                            L"DemoOfficeXPFloatingMenu");
                 TInput().Key(VK_ESCAPE).Key(VK_ESCAPE);
               })},
          [&] { TInput().MoveTo(edit).Click(); });
  bar->SetFloating(false);
  Settle();
}

// ---- MDI children on the menu bar ----------------------------------------------------------

// The menu bar's system-menu item and caption buttons follow a child maximised, restored,
// minimised and closed by real clicks; the window list activates the child chosen in it.
class MDISession : public DemoSession {
 protected:
  void SetUp() override {
    DemoSession::SetUp();
    // One child comes from the base fixture and two from the shortcut, which makes the three that
    // the tests count on.
    for (int i = 0; i < 2; ++i) TInput().KeyDown(VK_CONTROL).Key('N').KeyUp(VK_CONTROL);
    Settle();
    ASSERT_EQ(Form1->MDIChildCount(), 3);
  }
  kova::TKovaMDIButtonsItem* Buttons() const { return Form1->KovaMDIHandler1->ButtonsItem(); }
  // True when both the system-menu item and the close button are visible; one of them hidden is
  // enough for false.
  bool ButtonsShown() const {
    return Form1->KovaMDIHandler1->SystemMenuItem()->Visible() &&
           Buttons()->Button(kova::TKovaMDIButtonItem::cbClose)->Visible();
  }
  // Maximises the active child by a double click on its caption.
  void MaximiseByCaption() {
    const TRect r = tb::WindowScreenRect(Form1->ActiveMDIChild()->Handle());
    // The frame and half the caption below the window's top: a frame of 4 and a caption of 19 give
    // 4 + 9 = 13. The middle of the width keeps clear of the icon and the buttons at the two ends.
    const int caption = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    TInput().MoveTo({(r.Left + r.Right) / 2, r.Top + caption}).Click().Click();
    Settle();
  }
  TPoint OnBar(tb::TTBCustomItem* Item) { return OnMenuBar(Item); }
};

TEST_F(MDISession, CaptionButtonsFollowTheMaximisedChildUnderRealClicks) {
  EXPECT_FALSE(ButtonsShown());
  MaximiseByCaption();
  // The handle is kept so that the later checks ask the same window, whichever child is active by
  // then.
  HWND child = Form1->ActiveMDIChild()->Handle();
  ASSERT_TRUE(IsZoomed(child));
  EXPECT_TRUE(ButtonsShown());
  // The icon stands first on the menu bar and the close button last.
  tb::TTBView* view = Form1->TBToolbar1->View();
  EXPECT_EQ(view->Viewers(0)->Item(), Form1->KovaMDIHandler1->SystemMenuItem());
  const TRect icon = view->Viewers(0)->BoundsRect();
  const TRect close =
      view->Find(Buttons()->Button(kova::TKovaMDIButtonItem::cbClose))->BoundsRect();
  EXPECT_LT(icon.Right, close.Left);

  TInput().MoveTo(OnBar(Buttons()->Button(kova::TKovaMDIButtonItem::cbRestore))).Click();
  Settle();
  // Restoring has to change both the window and the menu bar; the buttons go as soon as the child
  // is no longer maximised.
  EXPECT_FALSE(IsZoomed(child));
  EXPECT_FALSE(ButtonsShown());

  // Maximised again on purpose: its minimise button on the menu bar exists only in that state, and
  // the last part needs a child that was maximised before it became an icon.
  MaximiseByCaption();
  TInput().MoveTo(OnBar(Buttons()->Button(kova::TKovaMDIButtonItem::cbMinimize))).Click();
  Settle();
  EXPECT_TRUE(IsIconic(child));
  EXPECT_FALSE(ButtonsShown());
  // Restored from the icon, it was maximised before: the buttons come back.
  ShowWindow(child, SW_RESTORE);
  Settle();
  EXPECT_TRUE(IsZoomed(child));
  EXPECT_TRUE(ButtonsShown());
}

TEST_F(MDISession, TheSystemMenusBoldCloseClosesTheChild) {
  MaximiseByCaption();
  // Used after the window is closed purely as an address to compare with; it must not be
  // dereferenced then.
  vcl::TCustomForm* child = Form1->ActiveMDIChild();
  kova::TKovaMDISystemMenuItem* sys = Form1->KovaMDIHandler1->SystemMenuItem();
  RunLive({Do([&] {
             ASSERT_NE(OpenMenu(), nullptr);
             tb::TTBCustomItem* close = nullptr;
             // The items carry system commands in their tags. The low four bits of such a command
             // are reserved for the system, so they are masked off before comparing: 0xF063 would
             // still match SC_CLOSE, 0xF060.
             for (int i = 0; i < sys->Count(); ++i)
               if ((UINT(sys->Items(i)->Tag()) & 0xFFF0) == SC_CLOSE) close = sys->Items(i);
             // Fatal for this step alone: the assertion returns from the lambda, and the lines
             // below that use the item are skipped.
             ASSERT_NE(close, nullptr);
             EXPECT_TRUE(close->HasOption(tb::tboDefault));
             TInput().MoveTo(kova_test::ScreenCentreOf(close)).Click();
           })},
          [&] { TInput().MoveTo(OnBar(sys)).Click(); });
  Settle();
  EXPECT_EQ(Form1->MDIChildCount(), 2);
  EXPECT_NE(Form1->ActiveMDIChild(), child);
  // The client maximises the next child in its place.
  EXPECT_EQ(ButtonsShown(), IsZoomed(Form1->ActiveMDIChild()->Handle()) != 0);
}

TEST_F(MDISession, TheWindowListChecksTheActiveChildAndActivatesTheChosenOne) {
  // The highest index, checked to be another window than the active one: choosing the active child
  // would change nothing and prove nothing.
  vcl::TCustomForm* first = Form1->MDIChildren(Form1->MDIChildCount() - 1);
  vcl::TCustomForm* active = Form1->ActiveMDIChild();
  ASSERT_NE(first, active);
  kova::TKovaMDIWindowItem* list = Form1->KovaMDIWindowItem1;
  // The window list sits inside a menu, and it is this parent's button on the menu bar that has to
  // be clicked.
  tb::TTBCustomItem* window = list->Parent();
  RunLive({Do([&] {
             ASSERT_EQ(list->Count(), 3);
             tb::TTBCustomItem* target = nullptr;
             for (int i = 0; i < list->Count(); ++i) {
               // The item's caption may carry something in front of the window's own, so the end
               // is compared and not the whole text.
               const bool isActive = list->Items(i)->Caption().ends_with(active->Caption());
               // Checked in both directions: the active child must have the mark and the other two
               // must not.
               EXPECT_EQ(list->Items(i)->Checked(), isActive) << i;
               if (list->Items(i)->Caption().ends_with(first->Caption())) target = list->Items(i);
             }
             ASSERT_NE(target, nullptr);
             TInput().MoveTo(kova_test::ScreenCentreOf(target)).Click();
           })},
          [&] { TInput().MoveTo(OnBar(window)).Click(); });
  Settle();
  EXPECT_EQ(Form1->ActiveMDIChild(), first);
}

// ---- The tool palette and the colour menu ----------------------------------------------------

class ColorMenu : public DemoSession {
 protected:
  void SetUp() override {
    DemoSession::SetUp();
    // At the demo's own width the colour button sits behind the formatting toolbar's chevron.
    Form1->SetClientSize(800, Form1->ClientHeight());
    Settle();
    // Made last because it hooks the colour button's drawing and repaints the toolbar at its final
    // width; the bar's rectangle is recorded during that drawing.
    Bar = std::make_unique<demo_test::TColorBar>(Form1);
  }

  TPoint OnFormattingBar(tb::TTBCustomItem* Item) {
    return kova_test::ScreenCentreOf(Item, Form1->KovaToolbar3->View());
  }
  // Target is a function because its item has a place on the screen only once the popup is open;
  // it is asked inside the step, not when the script is built.
  void OpenColorsAndClick(const std::function<TPoint()>& Target) {
    const TPoint button = OnFormattingBar(Form1->bColorButton);
    RunLive({Do([&] { TInput().MoveTo(Target()).Click(); })},
            [&] { TInput().MoveTo(button).Click(); });
  }

  std::unique_ptr<demo_test::TColorBar> Bar;
};

TEST_F(ColorMenu, TheRedSwatchPaintsTheBarRedAndDefaultDithersIt) {
  const TPoint button = OnFormattingBar(Form1->bColorButton);
  // Column 0, row 2 with cells of 18 pixels: the pointer goes 9 right of and 45 below the
  // palette's corner. Moving and clicking are separate steps, so the palette can follow the
  // pointer before the click arrives.
  RunLive(
      {Do([&] { TInput().MoveTo(demo_test::CellOfOpenPalette(Form1->ColorPalette, 0, 2, 18)); }),
       Do([] { TInput().Click(); })},
      [&] { TInput().MoveTo(button).Click(); });
  // One choice has to reach the palette, the combo box, the menu item's caption and colour, and
  // the check mark of the default entry.
  EXPECT_EQ(Form1->ColorPalette->Color(), vcl::clRed);
  EXPECT_EQ(Form1->ColorPalette->GetColorName(Form1->ColorPalette->Color()), L"Red");
  EXPECT_EQ(Form1->ColorCombo->Text(), L"Red");
  EXPECT_EQ(Form1->bColorItem->Caption(), L"Current Color: Red");
  EXPECT_EQ(Form1->bColorItem->Color(), vcl::clRed);
  EXPECT_FALSE(Form1->ClrDefault->Checked());
  // An empty rectangle would mean that the bar has not been drawn, and the pixels read next would
  // say nothing about it.
  ASSERT_FALSE(Bar->Rect().IsEmpty());
  EXPECT_TRUE(Bar->ShowsFilled(vcl::clRed));

  OpenColorsAndClick([&] { return kova_test::ScreenCentreOf(Form1->ClrDefault); });
  // The default entry stands for no colour: the palette holds clNone and the drawn bar shows the
  // dither pattern in its place.
  EXPECT_EQ(Form1->ColorPalette->Color(), vcl::clNone);
  EXPECT_EQ(Form1->ColorPalette->GetColorName(vcl::clNone), L"None");
  EXPECT_EQ(Form1->bColorItem->Caption(), L"Current Color: None");
  EXPECT_TRUE(Form1->ClrDefault->Checked());
  EXPECT_TRUE(Bar->ShowsDithered()) << "the bar is not dithered";
}

// Acts on the system's colour dialog once it is up: checks that it shows Preset, then either
// clicks its Cancel button with the mouse or types a colour into it and accepts it.
class TDialogHand {
 public:
  // The timer has no window, and its callback gets no pointer to this object, so the object is
  // reached through Current. One hand can therefore exist at a time. The dialog runs its own
  // message loop, which dispatches the timer and so lets the callback act while the dialog is
  // open.
  TDialogHand(vcl::TColor Preset, std::optional<vcl::TColor> Accept) {
    Current = this;
    FPreset = Preset;
    FAccept = Accept;
    FTimer = SetTimer(nullptr, 0, 100, Tick);
  }
  // FTimer is zero once Tick has done its work; otherwise the dialog did not appear and the timer
  // is still running. Clearing Current makes a late tick do nothing.
  ~TDialogHand() {
    if (FTimer) KillTimer(nullptr, FTimer);
    Current = nullptr;
  }
  // Set when the dialog was found. It also keeps a later tick from acting a second time, and the
  // tests wait for it.
  bool Seen = false;

 private:
  // A shown dialog box of the thread.
  static BOOL CALLBACK FindDialog(HWND Wnd, LPARAM Found) {
    wchar_t name[16];
    GetClassNameW(Wnd, name, 16);
    // "#32770" is the window class of the system's standard dialogs. A longer class name is cut to
    // the 15 characters that fit and does not match. TRUE goes on to the next window.
    if (std::wstring(name) != L"#32770" || !IsWindowVisible(Wnd)) return TRUE;
    *reinterpret_cast<HWND*>(Found) = Wnd;
    // Ends the enumeration at the first match, so a later window cannot overwrite the handle.
    return FALSE;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    TDialogHand* self = Current;
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
    // No dialog yet means another look at the next tick, 100 milliseconds later.
    if (!self || self->Seen || !dialog) return;
    // Marked and stopped before the dialog is touched, because the steps below can cause more
    // messages and with them another tick.
    self->Seen = true;
    KillTimer(nullptr, self->FTimer);
    self->FTimer = 0;
    // The red, green and blue fields of the dialog.
    const vcl::TColor rgb = vcl::ColorToRGB(self->FPreset);
    // A colour keeps red in its lowest byte, then green, then blue, so clRed must read 255, 0 and
    // 0 in the three fields.
    EXPECT_EQ(GetDlgItemInt(dialog, 706, nullptr, FALSE), UINT(rgb & 0xFF));
    EXPECT_EQ(GetDlgItemInt(dialog, 707, nullptr, FALSE), UINT((rgb >> 8) & 0xFF));
    EXPECT_EQ(GetDlgItemInt(dialog, 708, nullptr, FALSE), UINT((rgb >> 16) & 0xFF));
    if (self->FAccept) {
      const vcl::TColor c = *self->FAccept;
      SetDlgItemInt(dialog, 706, UINT(c & 0xFF), FALSE);
      SetDlgItemInt(dialog, 707, UINT((c >> 8) & 0xFF), FALSE);
      SetDlgItemInt(dialog, 708, UINT((c >> 16) & 0xFF), FALSE);
      // Posted, not sent, so this callback returns before the dialog handles OK and closes.
      PostMessageW(dialog, WM_COMMAND, IDOK, LPARAM(GetDlgItem(dialog, IDOK)));
      return;
    }
    RECT r;
    GetWindowRect(GetDlgItem(dialog, IDCANCEL), &r);
    // Cancelling goes through a real click on the button, unlike accepting, which uses the
    // button's message.
    TInput().MoveTo({(r.left + r.right) / 2, (r.top + r.bottom) / 2}).Click();
  }

  static inline TDialogHand* Current = nullptr;
  vcl::TColor FPreset = 0;
  std::optional<vcl::TColor> FAccept;
  UINT_PTR FTimer = 0;
};

TEST_F(ColorMenu, MoreColorsOpensTheSystemDialogPresetWithThePalettesColour) {
  Form1->ColorPalette->SetColor(vcl::clRed);
  {
    // The hand must be waiting before the click, since the dialog holds up the code that opened
    // it. The block ends its life before the second one is made; both use the one Current pointer.
    TDialogHand hand(vcl::clRed, std::nullopt);
    OpenColorsAndClick([&] { return kova_test::ScreenCentreOf(Form1->MoreColors); });
    // The dialog may come up during the menu run or just after it, so the wait covers the second
    // case and passes at once in the first.
    EXPECT_TRUE(kova_test::PumpUntil([&] { return hand.Seen; }, 5000)) << "no colour dialog";
    Settle();
  }
  EXPECT_EQ(Form1->ColorPalette->Color(), vcl::clRed) << "cancelled: nothing changes";
  EXPECT_EQ(Form1->ColorPalette->SelectedCell(), (TPoint{0, 2}));

  const vcl::TColor chosen = vcl::RGBColor(0x12, 0x34, 0x56);
  {
    // The preset is still red, because cancelling left the palette as it was.
    TDialogHand hand(vcl::clRed, chosen);
    OpenColorsAndClick([&] { return kova_test::ScreenCentreOf(Form1->MoreColors); });
    EXPECT_TRUE(kova_test::PumpUntil([&] { return hand.Seen; }, 5000)) << "no colour dialog";
    Settle();
  }
  EXPECT_EQ(Form1->ColorPalette->Color(), chosen);
  // The typed colour is not among the palette's cells, so no cell is selected, which a column of
  // -1 tells.
  EXPECT_EQ(Form1->ColorPalette->SelectedCell().X, -1);
  // A colour without a name is written as red, green, blue in hexadecimal: 0x12, 0x34 and 0x56
  // give "#123456", the reverse of their byte order in the value.
  EXPECT_EQ(Form1->ColorPalette->GetColorName(chosen), L"#123456");
  EXPECT_EQ(Form1->ColorCombo->Text(), L"#123456");
  EXPECT_FALSE(Form1->ClrDefault->Checked());
}

TEST_F(ColorMenu, TheToolsPaletteShowsTheHotCellAndPicksTheClickedOne) {
  kova::TKovaToolPalette* palette = Form1->ToolPalette;
  const TPoint tools = OnFormattingBar(Form1->ToolPalette->Parent());
  // Column 3, row 2 with cells of 22 pixels: 77 right of and 55 below the palette's corner.
  RunLive({Do([&] { TInput().MoveTo(demo_test::CellOfOpenPalette(palette, 3, 2, 22)); }),
           [&, tries = 0]() mutable {
             // The palette's popup is looked for as the last of the open views. The cast gives
             // null for another kind of viewer, which counts as not hot yet.
             auto* viewer = dynamic_cast<kova::TKovaToolViewer*>(
                 TTBMenuLoop::Current()->OpenViews().back()->Find(palette));
             if (viewer && viewer->HotCell() == TPoint{3, 2}) return true;
             // Twenty looks may pass without the hot cell; the next one reports the failure and
             // lets the script go on to the click.
             if (tries++ < 20) return false;
             ADD_FAILURE() << "the cell under the pointer never turned hot";
             return true;
           },
           Do([] { TInput().Click(); })},
          [&] { TInput().MoveTo(tools).Click(); });
  EXPECT_EQ(palette->SelectedCell(), (TPoint{3, 2}));
}

}  // namespace

// The panels docked left and right, "DP2" in the top multi dock with its caption turned, and
// "DP3" floating beside them, in each theme.
class PanelsPicture : public DemoSession, public testing::WithParamInterface<const wchar_t*> {
 protected:
  void TearDown() override {
    // The theme is shared by the whole program, so the next test would otherwise start in this
    // one's.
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
  // The panel starts 120 pixels left of the form's right edge and may reach past it, which is why
  // the picture covers both windows.
  dp3->SetFloatingPosition({form.Right - 120, form.Top + 180});
  dp3->SetFloating(true);
  kova::TKovaDockablePanel* dp2 = Form1->KovaDockablePanel2;
  // The height is set before the panel moves, so it is in place when the dock arranges its panels.
  dp2->SetDockedHeight(60);
  dp2->SetCurrentDock(Form1->KovaMultiDock1);
  Settle();
  EXPECT_TRUE(dp2->IsCaptionVertical());
  // The empty client of "DP2" shows the colour the theme gives a docked panel.
  EXPECT_EQ(dp2->EffectiveColor(),
            kova::CurrentTheme->GetViewBackColor(kova::VIEW_NORMALPANEL | kova::VIEW_RESIZABLE));
  const TPoint inside = dp2->ClientToScreen({dp2->ClientWidth() / 2, dp2->ClientHeight() / 2});
  const TColor expected = vcl::ColorToRGB(dp2->EffectiveColor());
  // The middle of the client is compared with the theme's colour; the picture is taken after the
  // screen shows it or 3 seconds have passed.
  auto shown = [&] { return ScreenPixel(inside) == expected; };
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
                           // Test names are narrow strings; copying character by character is
                           // enough because the theme names are plain ASCII.
                           const std::wstring name = Info.param;
                           return std::string(name.begin(), name.end());
                         });
