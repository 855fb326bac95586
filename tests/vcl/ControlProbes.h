// Controls that record what reaches them, and a visible borderless form to put them on.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vcl/Forms.h"

namespace kova_test {

// A control whose handler chain can be watched and answered by the test.
class TProbe : public vcl::TCustomControl {
 public:
  VCL_CLASS(TProbe)
  explicit TProbe(vcl::TComponent* AOwner) : vcl::TCustomControl(AOwner) {}
  ~TProbe() override {
    Destroying();
    DestroyHandle();
    if (OnFree) OnFree(this);
  }

  // Sees each message as it enters the handler chain; true means it answered the message.
  std::function<bool(vcl::TMessage&)> OnMessage;
  std::function<void(vcl::TCanvas*)> OnPaint;
  std::function<void()> OnAlign;
  std::function<void(vcl::TComponent*)> OnValidateInsert;
  std::function<void(TProbe*)> OnFree;
  int Clicks = 0, DblClicks = 0, Actions = 0;

  void InitiateAction() override { ++Actions; }
  // Public, as the pack's messages reach objects through it.
  void Dispatch(vcl::TMessage& Message) override {
    if (OnMessage && OnMessage(Message)) return;
    vcl::TCustomControl::Dispatch(Message);
  }

 protected:
  void Click() override {
    ++Clicks;
    vcl::TCustomControl::Click();
  }
  void DblClick() override {
    ++DblClicks;
    vcl::TCustomControl::DblClick();
  }
  void Paint() override {
    if (OnPaint) OnPaint(Canvas());
  }
  void ValidateInsert(vcl::TComponent* AComponent) override {
    if (OnValidateInsert) OnValidateInsert(AComponent);
  }
  void AlignControls(vcl::TControl* AControl, vcl::TRect& Rect) override {
    if (OnAlign) OnAlign();
    vcl::TCustomControl::AlignControls(AControl, Rect);
  }
};

// Handles everything the queue holds now.
inline void PumpMessages() { vcl::Application->ProcessMessages(); }

// Handles messages until Done says so or Milliseconds have passed; false on the timeout.
inline bool PumpUntil(const std::function<bool()>& Done, DWORD Milliseconds) {
  DWORD start = GetTickCount();
  while (!Done()) {
    if (GetTickCount() - start > Milliseconds) return false;
    if (!vcl::Application->ProcessMessage())
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
  return true;
}

// Handles messages until three turns in a row, 10 ms apart, find the queue empty: timers and
// posted follow-ups of what was handled get their turn too.
inline void PumpUntilIdle() {
  for (int quiet = 0; quiet < 3;) {
    if (vcl::Application->ProcessMessage()) {
      quiet = 0;
    } else {
      ++quiet;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
  }
}

// Handles messages until the queue has none left (for up to two seconds), then what is left.
inline void PumpUntilQuiet() {
  PumpUntil([] { return !GetQueueStatus(QS_ALLINPUT); }, 2000);
  PumpMessages();
}

// Each test gets a shown borderless form at (100, 100), 400 x 300, freed after the test with
// everything on it. It stays on top: the tests that place the cursor over it share the screen
// with other programs' windows.
class HostTest : public testing::Test {
 protected:
  void SetUp() override {
    Host = new vcl::TForm(nullptr);
    Host->SetFormStyle(vcl::fsStayOnTop);
    Host->SetBorderStyle(vcl::bsNone);
    Host->SetBounds(100, 100, 400, 300);
    Host->Show();
  }
  void TearDown() override {
    delete Host;
    PumpMessages();
  }

  TProbe* AddProbe(vcl::TWinControl* Parent, const vcl::TRect& Bounds,
                   const vcl::String& Name = L"") {
    auto* probe = new TProbe(Host);
    probe->SetName(Name);
    probe->SetBoundsRect(Bounds);
    probe->SetParent(Parent);
    return probe;
  }

  vcl::TForm* Host = nullptr;
};

// The text of an exception a call throws, with its class: "EListError: List index out of bounds
// (3)".
inline std::string ThrownBy(const std::function<void()>& Call) {
  try {
    Call();
  } catch (const vcl::Exception& e) {
    vcl::String text = e.ClassName() + L": " + e.Message();
    return std::string(text.begin(), text.end());
  } catch (const std::exception& e) {
    return std::string("std::exception: ") + e.what();
  }
  return "nothing";
}

// Swaps the application's exception handling for a recorder during a test.
class TExceptionCatcher {
 public:
  TExceptionCatcher() : FSaved(vcl::Application->OnException) {
    vcl::Application->OnException = [this](vcl::TObject*, const std::exception& e) {
      Messages.push_back(e.what());
    };
  }
  ~TExceptionCatcher() { vcl::Application->OnException = FSaved; }
  TExceptionCatcher(const TExceptionCatcher&) = delete;
  TExceptionCatcher& operator=(const TExceptionCatcher&) = delete;

  std::vector<std::string> Messages;

 private:
  vcl::TExceptionEvent FSaved;
};

}  // namespace kova_test
