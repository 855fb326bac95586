// A timer component on a hidden utility window of its own.
#pragma once

#include "vcl/Classes.h"

namespace vcl {

// Runs only while Enabled, with Interval > 0 and OnTimer assigned; changing any of them
// restarts it.
class TTimer : public TComponent {
 public:
  VCL_CLASS(TTimer)
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  unsigned Interval() const { return FInterval; }
  void SetInterval(unsigned Value);
  const TNotifyEvent& OnTimer() const { return FOnTimer; }
  void SetOnTimer(TNotifyEvent Value);
  bool Running() const { return FRunning; }

 protected:
  virtual void Timer();

 private:
  void UpdateTimer();

  bool FEnabled = true;
  unsigned FInterval = 1000;
  TNotifyEvent FOnTimer;
  HWND FWindow = nullptr;
  bool FRunning = false;
};

}  // namespace vcl
