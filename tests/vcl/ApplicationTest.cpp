// The application's idle processing (mouse enter and leave, action updates, hints), its message
// hooks and exception handling, and the screen object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/ControlProbes.h"
#include "vcl/SysUtils.h"

using namespace vcl;
using kova_test::HostTest;
using kova_test::PumpMessages;
using kova_test::TProbe;

namespace {

// Cuts each wide character to one char, which is faithful for ASCII only. The font names it also
// gets serve just in failure messages.
std::string Narrow(const String& s) { return std::string(s.begin(), s.end()); }

// A space goes in only once out holds text, so an empty log gives "", which the step tables use
// for "nothing was sent".
std::string Join(const std::vector<std::string>& Parts) {
  std::string out;
  for (auto& p : Parts) out += (out.empty() ? "" : " ") + p;
  return out;
}

// Moves the real system cursor; Local is in the control's client coordinates. The tests call Idle
// themselves afterwards, and that is when they expect the control to hear of the move.
void MoveCursorTo(TControl* Control, TPoint Local) {
  TPoint p = Control->ClientToScreen(Local);
  SetCursorPos(p.X, p.Y);
}

// ---- Mouse enter and leave, action updates --------------------------------------------------

TEST_F(HostTest, IdleTellsTheControlUnderTheCursorWhenItEntersAndLeaves) {
  std::vector<std::string> log;
  // p is captured by value because the handler outlives this call of track; log is shared by the
  // three probes.
  auto track = [&log](TProbe* p) {
    p->OnMessage = [&log, p](TMessage& m) {
      if (m.Msg == CM_MOUSEENTER) log.push_back(Narrow(p->Name()) + " enter");
      if (m.Msg == CM_MOUSELEAVE) log.push_back(Narrow(p->Name()) + " leave");
      // False lets the message go on to the control's own handling, so logging changes nothing.
      return false;
    };
  };
  TProbe* a = AddProbe(Host, Bounds(10, 10, 50, 50), L"A");
  TProbe* b = AddProbe(Host, Bounds(100, 10, 50, 50), L"B");
  TProbe* inner = AddProbe(b, Bounds(5, 5, 10, 10), L"Inner");
  for (TProbe* p : {a, b, inner}) track(p);
  struct Step {
    TControl* Over;
    TPoint At;
    const char* Log;
  };
  // The steps build on one another: each starts from the control the step before it ended on.
  // Moving from 25 to 26 inside A gives no message, and Host is not tracked, so the fifth step
  // shows only that Inner was left.
  const Step steps[] = {
      {a, {25, 25}, "A enter"},          {a, {26, 25}, ""},
      {b, {30, 30}, "A leave B enter"},  {inner, {5, 5}, "B leave Inner enter"},
      {Host, {300, 200}, "Inner leave"}, {a, {1, 1}, "A enter"},
  };
  for (const Step& s : steps) {
    log.clear();
    MoveCursorTo(s.Over, s.At);
    Application->Idle();
    EXPECT_EQ(Join(log), s.Log) << "over " << Narrow(s.Over->Name()) << " at " << s.At.X << ","
                                << s.At.Y;
  }
  // The last step left the cursor over a. Deleting a must clear the application's pointer to it,
  // or the next Idle would work with a freed control.
  EXPECT_EQ(Application->MouseControl(), a);
  delete a;
  EXPECT_EQ(Application->MouseControl(), nullptr);
}

TEST_F(HostTest, IdleUpdatesTheActionsOfEveryControlOfEveryForm) {
  TProbe* a = AddProbe(Host, Bounds(0, 0, 50, 50));
  TProbe* nested = AddProbe(a, Bounds(0, 0, 10, 10));
  // This form is not shown, so a count of 1 for its probe proves that the update does not depend
  // on visibility.
  TForm hidden(nullptr);
  auto* onHidden = new TProbe(&hidden);
  onHidden->SetParent(&hidden);
  Application->Idle();
  for (TProbe* p : {a, nested, onHidden}) EXPECT_EQ(p->Actions, 1);
}

// ---- Hints ----------------------------------------------------------------------------------

class Hints : public HostTest {
 protected:
  // With a pause of 0 the second Idle call already finds the pause over, so the tests need no
  // waiting. The old value is kept because Application outlives each test.
  void SetUp() override {
    HostTest::SetUp();
    FSavedPause = Application->HintPause();
    Application->SetHintPause(0);
    Probe = AddProbe(Host, Bounds(10, 10, 80, 40), L"P");
    Probe->SetHint(L"Probe hint");
    Probe->SetShowHint(true);
    Probe->OnMessage = [this](TMessage& m) {
      if (m.Msg != CM_HINTSHOW) return false;
      auto* info = reinterpret_cast<THintInfo*>(m.LParam);
      // Copied before OnHint may edit it, so Requests holds what the application offered and not
      // the answer.
      Requests.push_back(*info);
      // Tests that set no OnHint leave the function empty, and calling an empty std::function
      // throws.
      if (OnHint) OnHint(*info, m);
      return true;
    };
  }
  void TearDown() override {
    // Host stands at (100, 100), so (0, 0) is outside it: this Idle takes the cursor off the probe
    // while the probe still lives. Only then does the base class free the form.
    SetCursorPos(0, 0);
    Application->Idle();
    Application->SetHintPause(FSavedPause);
    HostTest::TearDown();
  }
  // The hint window's text when it shows, else "".
  String ShownHint() {
    // The window is found by its class name. One that exists but is hidden counts as no hint, and
    // a text is read up to 127 characters.
    HWND wnd = FindWindowW(L"THintWindow", nullptr);
    if (!wnd || !IsWindowVisible(wnd)) return L"";
    wchar_t text[128] = L"";
    GetWindowTextW(wnd, text, 128);
    return text;
  }
  void IdleTwice() {
    Application->Idle();  // the cursor arrives: the hint is armed
    Application->Idle();  // the pause has passed: the hint is asked for
  }

  TProbe* Probe = nullptr;
  std::vector<THintInfo> Requests;
  std::function<void(THintInfo&, TMessage&)> OnHint;

 private:
  int FSavedPause = 0;
};

TEST_F(Hints, TheControlIsAskedWithItsHintAndTheHintWindowShowsTheAnswer) {
  MoveCursorTo(Probe, {20, 10});
  IdleTwice();
  ASSERT_EQ(Requests.size(), 1u);
  EXPECT_EQ(Requests[0].HintControl, Probe);
  EXPECT_EQ(Requests[0].HintStr, L"Probe hint");
  // The rectangle offered is the whole client area, which is why a further Idle with the cursor in
  // place asks nothing.
  EXPECT_EQ(Requests[0].CursorRect, Probe->ClientRect());
  EXPECT_EQ(Requests[0].CursorPos, Point(20, 10));
  EXPECT_EQ(ShownHint(), L"Probe hint");
  Application->Idle();
  EXPECT_EQ(Requests.size(), 1u);  // asked once while the cursor stays
  MoveCursorTo(Host, {300, 200});
  Application->Idle();
  EXPECT_EQ(ShownHint(), L"");
}

TEST_F(Hints, TheAnswerDecidesTextRefusalAndTheRectangleTheHintHoldsFor) {
  struct Case {
    const char* Title;
    std::function<void(THintInfo&, TMessage&)> Answer;
    const wchar_t* Shown;
  };
  const Case cases[] = {
      {"a text of its own", [](THintInfo& i, TMessage&) { i.HintStr = L"Own text"; }, L"Own text"},
      {"refused", [](THintInfo&, TMessage& m) { m.Result = 1; }, L""},
      {"emptied", [](THintInfo& i, TMessage&) { i.HintStr.clear(); }, L""},
  };
  // Each case ends with the cursor on Host, so the next one is a new arrival on the probe. Without
  // that the cursor would still be inside the hint's rectangle and nothing would be asked.
  for (const Case& c : cases) {
    Requests.clear();
    OnHint = c.Answer;
    MoveCursorTo(Probe, {20, 10});
    IdleTwice();
    EXPECT_EQ(Requests.size(), 1u) << c.Title;
    EXPECT_EQ(ShownHint(), c.Shown) << c.Title;
    MoveCursorTo(Host, {300, 200});
    Application->Idle();
  }

  // Halves with hints of their own: the hint is asked again once the cursor leaves its half,
  // unless the control no longer shows hints.
  Requests.clear();
  // The probe is 80 wide. At x = 20 the answer is the left half, 0 to 40, so the move to 30 stays
  // inside it and the count stays 1. At 60 the cursor is in the right half and a second request
  // comes.
  OnHint = [](THintInfo& i, TMessage&) {
    i.CursorRect = i.CursorPos.X < 40 ? Rect(0, 0, 40, 40) : Rect(40, 0, 80, 40);
  };
  MoveCursorTo(Probe, {20, 10});
  IdleTwice();
  MoveCursorTo(Probe, {30, 10});
  IdleTwice();
  EXPECT_EQ(Requests.size(), 1u);
  MoveCursorTo(Probe, {60, 10});
  IdleTwice();
  EXPECT_EQ(Requests.size(), 2u);
  // Going back to x = 20 leaves the right half, which would ask a third time; with ShowHint off
  // the count stays 2 and the shown hint goes.
  Probe->SetShowHint(false);
  MoveCursorTo(Probe, {20, 10});
  IdleTwice();
  EXPECT_EQ(Requests.size(), 2u);
  EXPECT_EQ(ShownHint(), L"");
}

TEST_F(Hints, NoHintIsAskedForWhenHintsAreOff) {
  Probe->SetShowHint(false);
  MoveCursorTo(Probe, {20, 10});
  IdleTwice();
  EXPECT_TRUE(Requests.empty());
  // Leaving the probe makes the second half a new arrival, so that only the application's switch,
  // and not an unchanged cursor, can explain the missing request.
  MoveCursorTo(Host, {300, 200});
  Application->Idle();
  Probe->SetShowHint(true);
  Application->SetShowHint(false);
  MoveCursorTo(Probe, {20, 10});
  IdleTwice();
  // Application is shared by the tests, so its switch goes back on for those that follow.
  Application->SetShowHint(true);
  EXPECT_TRUE(Requests.empty());
}

// ---- Message hooks and exceptions -----------------------------------------------------------

constexpr UINT kTestMessage = WM_USER + 78;

TEST_F(HostTest, MessageHooksSeeQueuedMessagesFirstAndCanKeepThem) {
  TProbe* p = AddProbe(Host, Bounds(0, 0, 10, 10));
  int arrived = 0, hooked = 0;
  // The increment sits behind the comparison, so other messages are neither counted nor kept; for
  // the test message it yields a nonzero value, which means "handled".
  p->OnMessage = [&](TMessage& m) { return m.Msg == kTestMessage && ++arrived; };
  int id =
      Application->AddMessageHook([&](MSG& m) { return m.message == kTestMessage && ++hooked; });
  // Posted and not sent, because the hook receives messages as they are taken from the queue.
  PostMessageW(p->Handle(), kTestMessage, 0, 0);
  PumpMessages();
  EXPECT_EQ(hooked, 1);
  EXPECT_EQ(arrived, 0);
  Application->RemoveMessageHook(id);
  PostMessageW(p->Handle(), kTestMessage, 0, 0);
  PumpMessages();
  EXPECT_EQ(hooked, 1);
  EXPECT_EQ(arrived, 1);
}

TEST_F(HostTest, AnExceptionInAWindowProcedureGoesToTheApplicationNotThroughWin32) {
  TProbe* p = AddProbe(Host, Bounds(0, 0, 10, 10));
  p->OnMessage = [](TMessage& m) {
    if (m.Msg == kTestMessage) throw EInvalidOperation(L"Thrown in a handler");
    return false;
  };
  // Must stand before the first throwing message: from here on exceptions are recorded instead of
  // going to the handler the application had.
  kova_test::TExceptionCatcher catcher;
  // The sender gets a plain 0 back although the handler threw.
  EXPECT_EQ(SendMessageW(p->Handle(), kTestMessage, 0, 0), 0);
  PostMessageW(p->Handle(), kTestMessage, 0, 0);
  PumpMessages();
  EXPECT_EQ(catcher.Messages,
            (std::vector<std::string>{"Thrown in a handler", "Thrown in a handler"}));
  // Perform is no callback: the caller gets the exception.
  EXPECT_EQ(kova_test::ThrownBy([&] { p->Perform(kTestMessage); }),
            "EInvalidOperation: Thrown in a handler");
  EXPECT_TRUE(IsWindow(p->Handle()));
}

// ---- Screen ---------------------------------------------------------------------------------

TEST(ScreenObject, FontsAreTheSystemsSortedWithoutDuplicates) {
  TStrings* fonts = Screen->Fonts();
  ASSERT_GT(fonts->Count(), 1);
  // Strictly less for each neighbouring pair proves both the order and that no name occurs twice.
  for (int i = 1; i < fonts->Count(); ++i)
    EXPECT_LT(AnsiCompareText(fonts->Strings(i - 1), fonts->Strings(i)), 0)
        << Narrow(fonts->Strings(i - 1)) << " / " << Narrow(fonts->Strings(i));
  EXPECT_GE(fonts->IndexOf(L"Tahoma"), 0);
  // Windows lists the vertical-writing variant of a font under its name with a leading @.
  for (int i = 0; i < fonts->Count(); ++i) EXPECT_NE(fonts->Strings(i)[0], L'@');
}

TEST(ScreenObject, CursorsAreTheSystemsUntilReplaced) {
  EXPECT_EQ(Screen->Cursors(crHandPoint), LoadCursorW(nullptr, IDC_HAND));
  EXPECT_EQ(Screen->Cursors(crDefault), LoadCursorW(nullptr, IDC_ARROW));
  EXPECT_EQ(Screen->Cursors(crNone), nullptr);
  HCURSOR cross = LoadCursorW(nullptr, IDC_CROSS);
  HCURSOR saved = Screen->Cursors(crHandPoint);
  Screen->SetCursors(crHandPoint, cross);
  EXPECT_EQ(Screen->Cursors(crHandPoint), cross);
  // Screen is shared too, so the hand goes back in place.
  Screen->SetCursors(crHandPoint, saved);
}

TEST(ScreenObject, FormsAreListedWhileTheyLive) {
  // Other forms may exist already. A new one joins at the end, so its index equals the count taken
  // before.
  int before = Screen->FormCount();
  auto* form = new TForm(nullptr);
  ASSERT_EQ(Screen->FormCount(), before + 1);
  EXPECT_EQ(Screen->Forms(before), form);
  delete form;
  EXPECT_EQ(Screen->FormCount(), before);
  WindowDC dc(nullptr);
  EXPECT_EQ(Screen->PixelsPerInch(), GetDeviceCaps(dc.Get(), LOGPIXELSY));
}

}  // namespace
