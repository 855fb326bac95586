// A message source for loops driven by real input: it hands a loop the thread's real messages
// and, whenever the queue has been quiet for a moment, runs the script's next step.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tb/MenuFixture.h"
#include "tb/TBMenuLoop.h"
#include "vcl/ControlProbes.h"

namespace kova_test {

// Feeds a menu loop the thread's real messages; whenever the queue has been quiet for a moment,
// runs the next step (queueing real input or checking the menus). A step answering false runs
// again at the next quiet moment.
class TLiveScript : public tb::TTBMessageSource {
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

// Handles messages until the queue is quiet.
inline void Settle() { PumpUntilQuiet(); }

// Runs Steps as the source of the menu loop that Start's input opens, until that loop is over.
inline void RunLive(std::vector<TLiveScript::TStepFn> Steps, const std::function<void()>& Start) {
  TLiveScript script(std::move(Steps));
  tb::SetMessageSource(&script);
  Start();
  EXPECT_TRUE(PumpUntil([&] { return script.Started() && !tb::TTBMenuLoop::Current(); }, 15000))
      << "no menu loop ran to its end";
  EXPECT_TRUE(script.Finished()) << "the loop ended before the script did";
  tb::SetMessageSource(nullptr);
  EXPECT_EQ(MenuState(), "closed");
}

// After live scripts: no source is left, nor the WM_QUIT with which a script that gave up ended
// its loop (the loop posted it again).
inline void ForgetLiveScripts() {
  tb::SetMessageSource(nullptr);
  MSG m;
  while (PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

namespace live {

// Queues input, checks or acts, once.
inline TLiveScript::TStepFn Do(std::function<void()> Action) {
  return [Action = std::move(Action)] {
    Action();
    return true;
  };
}
// Waits for Done, asked again at each quiet moment; fails after Tries of them.
inline TLiveScript::TStepFn Until(std::function<bool()> Done, std::string What, int Tries = 50) {
  return [=, asked = 0]() mutable {
    if (Done()) return true;
    if (++asked < Tries) return false;
    ADD_FAILURE() << "never " << What << " (" << MenuState() << ")";
    return true;
  };
}
inline TLiveScript::TStepFn Expect(std::string State) {
  return [State = std::move(State)] {
    EXPECT_EQ(MenuState(), State);
    return true;
  };
}

}  // namespace live

}  // namespace kova_test
