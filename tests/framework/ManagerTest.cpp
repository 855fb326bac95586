// The theme manager: its switches, the menu look it decides, the visual-style handles it opens,
// the system messages its hidden window turns into changes, and broadcasts over a snapshot.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/KovaThemes.h"
#include "framework/KovaUxThemes.h"
#include "framework/ThemeRecorders.h"

namespace {

using namespace kova;
using kova_test::TakeLog;
using kova_test::TRecorder;

// Subscribes recorders to the manager for one test and puts the switches back afterwards.
class Manager : public testing::Test {
 protected:
  // Emptying the log here drops what an earlier test left in it, so the first comparison sees only
  // this test's messages.
  void SetUp() override {
    ASSERT_NE(ThemeManager, nullptr);
    TakeLog();
  }
  // The recorders leave the manager before the switches go back, so the changes those two calls
  // send reach none of them, and before FRecorders destroys them, because the subscription is by
  // plain pointer. One call takes back one subscription: a test that subscribes a recorder twice
  // has to remove the extra one itself.
  void TearDown() override {
    for (auto& r : FRecorders) UnsubscribeSystemChanges(r.get());
    SetThemeParameter(1, 0);
    SetThemeParameter(2, 0);
    TakeLog();
  }
  // The fixture owns the recorder, so the returned pointer holds until the test's fixture is
  // destroyed. The order of the calls is the order of the names within a phase of the log.
  TRecorder* Subscribe(const std::string& Name) {
    FRecorders.push_back(std::make_unique<TRecorder>(Name));
    SubscribeSystemChanges(FRecorders.back().get());
    return FRecorders.back().get();
  }

 private:
  // Held through pointers so that a recorder keeps its address when the vector grows.
  std::vector<std::unique_ptr<TRecorder>> FRecorders;
};

// The rows run in order on one manager: each expects the state the rows before it left, so moving
// or dropping one changes what the later ones should see.
TEST_F(Manager, ParametersAndTheChangesTheySend) {
  Subscribe("S");
  struct Step {
    int Kind, Value;  // Kind 0: nothing set, only read
    // What GetThemeParameter gives for kinds 1, 2 and 7 after the step; -1 is its answer to a kind
    // it does not know.
    int FlatMenuMode, VisualStyles, Unknown;
    // One change is three messages, logged as name:phase with phases 1, 2 and 3; an empty text
    // means that nothing was sent.
    const char* Log;
  };
  const Step steps[] = {
      {0, 0, 0, 0, -1, ""},             // as started
      {2, 5, 0, 2, -1, "S:1 S:2 S:3"},  // any non-zero value turns visual styles off
      {2, 7, 0, 2, -1, ""},             // already off
      {2, 0, 0, 0, -1, "S:1 S:2 S:3"},
      {1, 2, 2, 0, -1, "S:1 S:2 S:3"},
      {1, 2, 2, 0, -1, ""},  // the value it already has
      {1, 3, 2, 0, -1, ""},  // outside 0..2: ignored
      {1, -1, 2, 0, -1, ""},
      {1, 1, 1, 0, -1, "S:1 S:2 S:3"},
      {7, 1, 1, 0, -1, ""},  // unknown kind
      {1, 0, 0, 0, -1, "S:1 S:2 S:3"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "SetThemeParameter(" << s.Kind << ", " << s.Value << ")");
    if (s.Kind) SetThemeParameter(s.Kind, s.Value);
    EXPECT_EQ(GetThemeParameter(1), s.FlatMenuMode);
    EXPECT_EQ(GetThemeParameter(2), s.VisualStyles);
    EXPECT_EQ(GetThemeParameter(7), s.Unknown);
    EXPECT_EQ(TakeLog(), s.Log);
  }
}

// The menu look for the system's flat-menu setting and the mode; kToolbarFace and kToolbarText
// stand for the toolbar colours handed in.
constexpr TColor kToolbarFace = 0x030201, kToolbarText = 0x060504;  // RGB(1, 2, 3), RGB(4, 5, 6)
// The first two fields are the input, the other three the expected look.
struct TMenuLookCase {
  bool SystemFlat;
  int Mode;
  bool Flat;
  TColor Face, Text;
};
// Mode 0 follows the system, mode 2 is flat on either system, mode 1 on neither. The colours leave
// the menu pair only where mode and system disagree: flat forced on a non-flat system takes the
// window colours, non-flat forced on a flat system the toolbar's. The six rows cover both system
// settings with modes 0 to 2; the test of the globals below looks its row up here and fails
// without one.
constexpr TMenuLookCase kMenuLooks[] = {
    {true, 0, true, vcl::clMenu, vcl::clMenuText},
    {true, 2, true, vcl::clMenu, vcl::clMenuText},
    {true, 1, false, kToolbarFace, kToolbarText},
    {false, 2, true, vcl::clWindow, vcl::clWindowText},
    {false, 0, false, vcl::clMenu, vcl::clMenuText},
    {false, 1, false, vcl::clMenu, vcl::clMenuText},
};

TEST(MenuLook, FollowsTheSystemUnlessTheModeSaysOtherwise) {
  for (const TMenuLookCase& c : kMenuLooks) {
    SCOPED_TRACE(testing::Message() << "system flat " << c.SystemFlat << " mode " << c.Mode);
    TMenuLook look = DecideMenuLook(c.SystemFlat, c.Mode, kToolbarFace, kToolbarText);
    EXPECT_EQ(look.FlatMenusActive, c.Flat);
    EXPECT_EQ(look.MenuFaceColor, c.Face);
    EXPECT_EQ(look.MenuTextColor, c.Text);
  }
}

// The manager's globals are the table's answer for this system's setting, with the toolbar
// colours it read.
TEST_F(Manager, TheMenuGlobalsFollowTheModeOnThisSystem) {
  // Stays FALSE, the non-flat half of the table, if the query fails.
  BOOL systemFlat = FALSE;
  SystemParametersInfoW(SPI_GETFLATMENU, 0, &systemFlat, 0);
  // Setting the value a switch already has does nothing, so the round starts at 2, away from the
  // initial 0, and makes each step a real change.
  for (int mode : {2, 1, 0}) {
    SCOPED_TRACE(testing::Message() << "system flat " << systemFlat << " mode " << mode);
    SetThemeParameter(1, mode);
    const TMenuLookCase* expected = nullptr;
    for (const TMenuLookCase& c : kMenuLooks)
      if (c.SystemFlat == (systemFlat != FALSE) && c.Mode == mode) expected = &c;
    ASSERT_NE(expected, nullptr);
    // The table's two toolbar colours are only markers; here they are exchanged for the colours
    // the manager read from this system. Other colours are compared as they stand.
    auto colour = [](TColor C) {
      return C == kToolbarFace ? ToolbarFaceColor : C == kToolbarText ? ToolbarTextColor : C;
    };
    EXPECT_EQ(FlatMenusActive, expected->Flat);
    EXPECT_EQ(MenuFaceColor, colour(expected->Face));
    EXPECT_EQ(MenuTextColor, colour(expected->Text));
  }
}

TEST_F(Manager, ProbeReadsTheDisplayState) {
  ThemeManager->ProbeSystem();
  HDC screen = GetDC(nullptr);
  // Colour depth is bits per pixel times planes: 32 x 1 is an ordinary display, 8 x 1 falls below
  // the limit of 12 and counts as low colour.
  const int depth = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(LowColorDisplay, depth < 12) << depth << " bits";
  EXPECT_EQ(WhiteFaceColor, GetSysColor(COLOR_BTNFACE) == 0xFFFFFF);
}

TEST_F(Manager, VisualStyleHandlesOpenOnlyWhileStylesAreOn) {
  // Pointers to the globals, not copies of the handles, so that the loop reads what the switch has
  // just left in them.
  HTHEME* const handles[] = {&VsButton,   &VsScrollBar,   &VsRebar,  &VsToolbar, &VsWindow,
                             &VsComboBox, &VsExplorerBar, &VsStatus, &VsSpin};
  // A non-zero value turns styles off: the handles must then be null and the toolbar colours the
  // plain button colours.
  SetThemeParameter(2, 1);
  EXPECT_FALSE(VisualStylesActive);
  for (HTHEME* h : handles) EXPECT_EQ(*h, nullptr);
  EXPECT_EQ(ToolbarFaceColor, vcl::clBtnFace);
  EXPECT_EQ(ToolbarTextColor, vcl::clBtnText);

  SetThemeParameter(2, 0);
  // Turning the switch on cannot bring a style the system does not have, so the rest is skipped
  // there instead of failing.
  if (!VisualStylesActive) GTEST_SKIP() << "this system has no active visual style";
  // The classes every theme draws with; EXPLORERBAR may be missing from a style.
  for (HTHEME h : {VsButton, VsRebar, VsToolbar, VsWindow, VsComboBox, VsStatus, VsSpin})
    EXPECT_NE(h, nullptr);
  COLORREF fill = 0;
  // The toolbar face comes from the style when it defines this colour and falls back to the button
  // face otherwise; the test asks the style the same question to know which to expect.
  if (SUCCEEDED(kova::GetThemeColor(VsToolbar, 0, 0, 3802, &fill)))
    EXPECT_EQ(ToolbarFaceColor, TColor(fill));
  else
    EXPECT_EQ(ToolbarFaceColor, vcl::clBtnFace);
}

TEST_F(Manager, SystemMessagesToItsWindowBecomeChanges) {
  Subscribe("A");
  Subscribe("B");
  struct Case {
    UINT Msg;
    WPARAM WParam;
    const char* Log;
  };
  // The first three messages run the full three phases, and a phase reaches both subscribers
  // before the next begins. Activation is a single message, 4 for TRUE and 5 for FALSE.
  const Case cases[] = {
      {WM_SYSCOLORCHANGE, 0, "A:1 B:1 A:2 B:2 A:3 B:3"},
      {WM_DISPLAYCHANGE, 32, "A:1 B:1 A:2 B:2 A:3 B:3"},
      {WM_THEMECHANGED, 0, "A:1 B:1 A:2 B:2 A:3 B:3"},
      {WM_ACTIVATEAPP, TRUE, "A:4 B:4"},
      {WM_ACTIVATEAPP, FALSE, "A:5 B:5"},
      {WM_SETTINGCHANGE, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "message " << c.Msg);
    // SendMessageW returns only after the window has handled the message, so the log is complete
    // when it is read.
    SendMessageW(ThemeManager->Handle(), c.Msg, c.WParam, 0);
    EXPECT_EQ(TakeLog(), c.Log);
  }
}

TEST_F(Manager, ItsWindowIsAHiddenTopLevelWindow) {
  HWND wnd = ThemeManager->Handle();
  ASSERT_TRUE(IsWindow(wnd));
  EXPECT_FALSE(IsWindowVisible(wnd));
  EXPECT_EQ(GetParent(wnd), nullptr);
  // A message-only window has a different parent and gets no broadcast messages, so it would miss
  // system changes such as WM_SYSCOLORCHANGE.
  EXPECT_EQ(GetAncestor(wnd, GA_PARENT), GetDesktopWindow());  // not message-only
}

TEST_F(Manager, SubscriptionsKeepDuplicates) {
  TRecorder* a = Subscribe("A");
  // The second subscription of the same recorder doubles its message within each phase.
  SubscribeSystemChanges(a);
  ThemeManager->NotifyChange();
  EXPECT_EQ(TakeLog(), "A:1 A:1 A:2 A:2 A:3 A:3");
  UnsubscribeSystemChanges(a);  // one of the two
  ThemeManager->NotifyChange();
  EXPECT_EQ(TakeLog(), "A:1 A:2 A:3");
}

// ---- Broadcasts over a snapshot ------------------------------------------------------------

TEST(SubscriberList, AChangeVisitsThoseThatWereThereWhenItStarted) {
  // With false the list ignores a repeated Add, unlike the manager's own subscriptions.
  TKovaSubscriberList list(false);
  TRecorder a("A"), b("B"), c("C"), d("D");
  for (TRecorder* r : {&a, &b, &c}) list.Add(r);
  // During the first phase A drops B and brings in D.
  a.OnMessage = [&](const vcl::TMessage& m) {
    // A is first in line, so B is gone before its own turn in phase 1. D joins after the snapshot
    // was taken and stays out of all three phases, not just the first.
    if (m.WParam != TCC_BEGINUPDATE) return;
    list.Remove(&b);
    list.Add(&d);
  };
  TakeLog();
  list.NotifyChange(KM_SYSTEMCHANGE, 0);
  EXPECT_EQ(TakeLog(), "A:1 C:1 A:2 C:2 A:3 C:3");
  a.OnMessage = nullptr;
  // The new snapshot has D at the end, where Add put it.
  list.NotifyChange(KM_SYSTEMCHANGE, 0);
  EXPECT_EQ(TakeLog(), "A:1 C:1 D:1 A:2 C:2 D:2 A:3 C:3 D:3");
  EXPECT_EQ(list.Count(), 3);
}

TEST(SubscriberList, AThrowingReceiverStopsNeitherTheOthersNorTheEnd) {
  TKovaSubscriberList list(false);
  TRecorder a("A"), b("B"), c("C");
  for (TRecorder* r : {&a, &b, &c}) list.Add(r);
  // B is logged before its handler throws, hence B:1 in the expected text. C still gets phase 1,
  // phases 2 and 3 still run, and the exception reaches the caller only afterwards.
  b.OnMessage = [](const vcl::TMessage& m) {
    if (m.WParam == TCC_BEGINUPDATE) throw vcl::Exception(L"B failed");
  };
  TakeLog();
  try {
    list.NotifyChange(KM_THEMECHANGE, 1);
    ADD_FAILURE() << "the failure was lost";
  } catch (const vcl::Exception& e) {
    EXPECT_EQ(e.Message(), L"B failed");
  }
  // The number after the slash is the last argument of NotifyChange; the tests that pass 0 show no
  // slash.
  EXPECT_EQ(TakeLog(), "A:1/1 B:1/1 C:1/1 A:2/1 B:2/1 C:2/1 A:3/1 B:3/1 C:3/1");
  // The broadcasting state must end even when NotifyChange leaves by an exception.
  EXPECT_FALSE(list.Broadcasting());
}

TEST(SubscriberList, ReceiversThatLeaveDuringABroadcastAreSkipped) {
  TKovaSubscriberList list(false);
  TRecorder a("A"), b("B"), c("C");
  for (TRecorder* r : {&a, &b, &c}) list.Add(r);
  list.Add(&a);  // no duplicates in this list
  // B removes a receiver still waiting for its turn and then itself, from inside its own handler.
  // C therefore never hears the message, and the second broadcast finds only A.
  b.OnMessage = [&](const vcl::TMessage&) {
    list.Remove(&c);
    list.Remove(&b);
  };
  TakeLog();
  // Broadcast sends this one message, without the three phases of NotifyChange.
  list.Broadcast(KM_SYSTEMCHANGE, TCC_APPACTIVATED, 0);
  EXPECT_EQ(TakeLog(), "A:4 B:4");
  list.Broadcast(KM_SYSTEMCHANGE, TCC_APPDEACTIVATED, 0);
  EXPECT_EQ(TakeLog(), "A:5");
}

}  // namespace
