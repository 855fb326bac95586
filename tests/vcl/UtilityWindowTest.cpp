// Utility windows: hidden top-level windows that get the system's broadcasts, answer through
// their method, and hand exceptions to the application.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "vcl/ControlProbes.h"
#include "vcl/UtilityWindow.h"

using namespace vcl;
using kova_test::PumpUntil;

namespace {

// A utility window that records what it receives, freed with the test.
class Utility : public testing::Test {
 protected:
  // Each message is recorded before Answer is asked, so Received also shows the answered ones.
  // While a test sets no Answer, the method returns false and leaves the message to the default
  // handling.
  void SetUp() override {
    Wnd = AllocateHWnd([this](TMessage& m) {
      Received.insert(m.Msg);
      // WParam is nonzero when the program's windows are being activated and zero when they are
      // being deactivated.
      if (m.Msg == WM_ACTIVATEAPP) Activations.push_back(m.WParam != 0);
      return Answer && Answer(m);
    });
  }
  // The window's method points into this fixture, so the window has to go first.
  void TearDown() override { DeallocateHWnd(Wnd); }
  HWND Wnd = nullptr;
  std::set<UINT> Received;
  std::vector<bool> Activations;
  std::function<bool(TMessage&)> Answer;
};

TEST_F(Utility, IsAHiddenTopLevelWindowNotAMessageOnlyOne) {
  ASSERT_TRUE(IsWindow(Wnd));
  EXPECT_FALSE(IsWindowVisible(Wnd));
  // A message-only window has another parent than the desktop and gets no broadcasts, which the
  // next test relies on.
  EXPECT_EQ(GetAncestor(Wnd, GA_PARENT), GetDesktopWindow());
  EXPECT_TRUE(GetWindowLongPtrW(Wnd, GWL_STYLE) & WS_POPUP);
}

TEST_F(Utility, TheSystemsBroadcastsReachIt) {
  // A real colour change: the same scheme set again broadcasts WM_SYSCOLORCHANGE.
  int element = COLOR_BTNFACE;
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  // Sets the button face to the colour it already has, so the broadcast goes out while the screen
  // stays as it is.
  ASSERT_TRUE(SetSysColors(1, &element, &face));
  for (UINT msg : {UINT(WM_DISPLAYCHANGE), UINT(WM_THEMECHANGED)})
    PostMessageW(HWND_BROADCAST, msg, 0, 0);
  auto all = [&] {
    return Received.count(WM_SYSCOLORCHANGE) && Received.count(WM_DISPLAYCHANGE) &&
           Received.count(WM_THEMECHANGED);
  };
  EXPECT_TRUE(PumpUntil(all, 2000))
      << "syscolor " << Received.count(WM_SYSCOLORCHANGE) << " display "
      << Received.count(WM_DISPLAYCHANGE) << " theme " << Received.count(WM_THEMECHANGED);
}

TEST_F(Utility, ActivatingAnotherThreadsWindowSendsActivateApp) {
  TForm form(nullptr);
  form.SetBounds(10, 10, 100, 100);
  form.Show();
  // The programs of other tests share the desktop and may hold the foreground for a moment.
  bool foreground = PumpUntil(
      [&] { return SetForegroundWindow(form.Handle()) && GetForegroundWindow() == form.Handle(); },
      2000);
  if (!foreground) GTEST_SKIP() << "another program keeps the foreground";
  kova_test::PumpMessages();
  // Drops what the form's own activation recorded, so that the first entry afterwards comes from
  // the other thread's window.
  Activations.clear();
  bool otherTookIt = false;
  std::thread other([&otherTookIt] {
    HWND wnd = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 200, 200, 50, 50,
                               nullptr, nullptr, nullptr, nullptr);
    otherTookIt = SetForegroundWindow(wnd) && GetForegroundWindow() == wnd;
    MSG msg;
    DWORD start = GetTickCount();
    // Keeps the window alive and answering for 200 ms, while the test's own thread pumps its
    // messages.
    while (GetTickCount() - start < 200)
      if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    DestroyWindow(wnd);
  });
  // Pumps before the join, since a thread blocked in join would not handle the messages that the
  // change of activation brings.
  PumpUntil([&] { return !Activations.empty(); }, 1000);
  other.join();
  kova_test::PumpMessages();
  // Read only after the join, so the other thread has finished writing it.
  if (!otherTookIt) GTEST_SKIP() << "another program took the foreground";
  ASSERT_FALSE(Activations.empty());
  EXPECT_FALSE(Activations.front());
}

TEST_F(Utility, TheMethodAnswersOrLeavesItToTheDefault) {
  Answer = [](TMessage& m) {
    if (m.Msg != WM_USER + 1) return false;
    m.Result = 7;
    return true;
  };
  EXPECT_EQ(SendMessageW(Wnd, WM_USER + 1, 0, 0), 7);
  // The method returns false for this message, so DefWindowProc stores the text, and its 21
  // characters are the length read back below.
  SendMessageW(Wnd, WM_SETTEXT, 0, LPARAM(L"kept by DefWindowProc"));
  EXPECT_EQ(SendMessageW(Wnd, WM_GETTEXTLENGTH, 0, 0), 21);
}

TEST(UtilityWindow, ExceptionsGoToTheApplicationAndAMethodMayFreeItsWindow) {
  kova_test::TExceptionCatcher catcher;
  HWND wnd = AllocateHWnd([](TMessage& m) {
    if (m.Msg == WM_USER + 2) throw EInvalidOperation(L"Thrown in a utility window");
    // The handle comes in WParam because the lambda is made before wnd has a value. The window is
    // gone when the method returns, so nothing after this call may use it.
    if (m.Msg == WM_USER + 3) DeallocateHWnd(HWND(m.WParam));
    return false;
  });
  // The exception does not come out of SendMessageW: the sender gets 0, and the catcher finds the
  // message with the application.
  EXPECT_EQ(SendMessageW(wnd, WM_USER + 2, 0, 0), 0);
  EXPECT_EQ(catcher.Messages, std::vector<std::string>{"Thrown in a utility window"});
  SendMessageW(wnd, WM_USER + 3, WPARAM(wnd), 0);
  EXPECT_FALSE(IsWindow(wnd));
}

TEST(UtilityWindow, AWindowNeedsAMethod) {
  // An empty method is refused at the call itself, not when the first message arrives.
  EXPECT_EQ(kova_test::ThrownBy([] { AllocateHWnd(nullptr); }),
            "EInvalidOperation: Cannot allocate a window without a method");
  EXPECT_EQ(kova_test::ThrownBy([] { Application->AddMessageHook(nullptr); }),
            "EInvalidOperation: Cannot add an empty message hook");
}

TEST(UtilityWindow, TheApplicationWindowFollowsActivation) {
  // Application outlives this test, so its state is noted here and put back by the last message.
  // The activation messages are sent by hand, and no window has to come to the front.
  bool was = Application->Active();
  SendMessageW(Application->Handle(), WM_ACTIVATEAPP, TRUE, 0);
  EXPECT_TRUE(Application->Active());
  SendMessageW(Application->Handle(), WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_FALSE(Application->Active());
  SendMessageW(Application->Handle(), WM_ACTIVATEAPP, was, 0);
}

}  // namespace
