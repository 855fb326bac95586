// Timers: when they run, their ticks, restarts on every change, and handlers that throw or free
// their own timer.
#include <gtest/gtest.h>

#include <memory>

#include "vcl/ControlProbes.h"
#include "vcl/ExtCtrls.h"

using namespace vcl;
using kova_test::PumpUntil;

namespace {

TEST(Timer, RunsOnlyWhileEnabledWithAnIntervalAndAHandler) {
  TTimer timer(nullptr);
  TNotifyEvent handler = [](TObject*) {};
  struct Step {
    const char* Change;
    std::function<void()> Run;
    bool Running;
  };
  // Each step changes the timer that the step before left, so the order matters: "enabled" runs
  // only because the handler was set again while the timer was disabled.
  const Step steps[] = {
      {"as made: no handler", [] {}, false},
      {"a handler", [&] { timer.SetOnTimer(handler); }, true},
      {"interval 0", [&] { timer.SetInterval(0); }, false},
      {"interval 10", [&] { timer.SetInterval(10); }, true},
      {"disabled", [&] { timer.SetEnabled(false); }, false},
      {"a handler while disabled", [&] { timer.SetOnTimer(handler); }, false},
      {"enabled", [&] { timer.SetEnabled(true); }, true},
      {"no handler", [&] { timer.SetOnTimer(nullptr); }, false},
  };
  for (const Step& s : steps) {
    s.Run();
    EXPECT_EQ(timer.Running(), s.Running) << s.Change;
  }
  // The timer stands still now for want of a handler, yet Enabled and Interval keep what was set;
  // Running depends on all three.
  EXPECT_TRUE(timer.Enabled());
  EXPECT_EQ(timer.Interval(), 10u);
}

TEST(Timer, TicksComeThroughTheMessageLoopWithTheTimerAsSender) {
  TTimer timer(nullptr);
  int ticks = 0;
  timer.SetInterval(10);
  timer.SetOnTimer([&](TObject* sender) {
    EXPECT_EQ(sender, &timer);
    ++ticks;
  });
  // Ticks arrive only while messages are pumped; 3000 ms is the limit for three ticks of 10 ms,
  // not the expected time.
  EXPECT_TRUE(PumpUntil([&] { return ticks >= 3; }, 3000));
  timer.SetEnabled(false);
  int stopped = ticks;
  // Pumps for about ten intervals, in which a timer still running would tick.
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(ticks, stopped);
}

TEST(Timer, EveryChangeStartsTheWaitAgain) {
  struct Case {
    const char* Change;
    std::function<void(TTimer&, const TNotifyEvent&)> Run;
  };
  // The interval becomes 401 and not 400 so that it is a real change, while the times below still
  // hold.
  const Case cases[] = {
      {"interval", [](TTimer& t, const TNotifyEvent&) { t.SetInterval(401); }},
      {"handler", [](TTimer& t, const TNotifyEvent& h) { t.SetOnTimer(h); }},
      {"enabled off and on",
       [](TTimer& t, const TNotifyEvent&) { t.SetEnabled(false), t.SetEnabled(true); }},
  };
  for (const Case& c : cases) {
    TTimer timer(nullptr);
    int ticks = 0;
    TNotifyEvent handler = [&](TObject*) { ++ticks; };
    timer.SetInterval(400);
    timer.SetOnTimer(handler);
    PumpUntil([] { return false; }, 250);
    c.Run(timer, handler);
    // Without a restart the first tick would come about 150 ms from here.
    PumpUntil([&] { return ticks > 0; }, 300);
    EXPECT_EQ(ticks, 0) << c.Change;
    EXPECT_TRUE(PumpUntil([&] { return ticks > 0; }, 2000)) << c.Change;
  }
}

TEST(Timer, AnExceptionInTheHandlerGoesToTheApplicationAndTheTimerGoesOn) {
  kova_test::TExceptionCatcher catcher;
  TTimer timer(nullptr);
  timer.SetInterval(10);
  timer.SetOnTimer([](TObject*) { throw EInvalidOperation(L"Thrown by a timer"); });
  // The second message is what proves that the timer survived the first exception.
  EXPECT_TRUE(PumpUntil([&] { return catcher.Messages.size() >= 2; }, 3000));
  EXPECT_EQ(catcher.Messages[0], "Thrown by a timer");
  EXPECT_TRUE(timer.Running());
}

TEST(Timer, AHandlerMayFreeItsOwnTimer) {
  auto* timer = new TTimer(nullptr);
  int ticks = 0;
  timer->SetInterval(10);
  timer->SetOnTimer([&](TObject* sender) {
    // Counted before the delete, which may destroy this lambda together with the timer that holds
    // it.
    ++ticks;
    delete static_cast<TTimer*>(sender);
  });
  EXPECT_TRUE(PumpUntil([&] { return ticks == 1; }, 3000));
  // Keeps pumping after the timer is gone, so a tick still on its way would show.
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(ticks, 1);
}

}  // namespace
