/*
 * Turns WM_TIMER messages on a private window into OnTimer calls. A changed property passes
 * through UpdateTimer, which kills timer 1 and sets it again if it may run, so ticks arrive only
 * while the thread pumps messages.
 */
#include "vcl/ExtCtrls.h"

#include "vcl/UtilityWindow.h"

namespace vcl {

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
  FWindow = AllocateHWnd([this](TMessage& m) {
    if (m.Msg != WM_TIMER) return false;
    Timer();
    return true;
  });
}

TTimer::~TTimer() {
  Destroying();
  // Clearing the flag first makes UpdateTimer kill the timer without setting it again.
  FEnabled = false;
  UpdateTimer();
  DeallocateHWnd(FWindow);
}

void TTimer::UpdateTimer() {
  KillTimer(FWindow, 1);
  FRunning = false;
  if (FEnabled && FInterval > 0 && FOnTimer) {
    Win32Check(SetTimer(FWindow, 1, FInterval, nullptr) != 0, L"SetTimer");
    FRunning = true;
  }
}

void TTimer::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  UpdateTimer();
}

void TTimer::SetInterval(unsigned Value) {
  if (Value == FInterval) return;
  FInterval = Value;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent Value) {
  FOnTimer = std::move(Value);
  UpdateTimer();
}

void TTimer::Timer() {
  if (!FEnabled || !FOnTimer) return;
  TNotifyEvent handler = FOnTimer;  // the handler may free this timer
  handler(this);
}

}  // namespace vcl
