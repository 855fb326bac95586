// A soak run of the demo: the events of a seed played as real input (SendInput) at the demo's
// own windows, the menu loops it opens driven by the events that follow, foreign modal loops
// (the system's colour dialog and menus) closed, and what went wrong counted.
#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "SoakEvents.h"
#include "tb/TBMenuLoop.h"
#include "vcl/Forms.h"

namespace kova_test {

// A place input can aim at: a visible window of the thread, or a shown item of a toolbar or
// popup, with its visible part on the screen.
struct TSoakTarget {
  HWND Wnd = nullptr;
  vcl::TRect Rect;
  std::string Name;
};

// The live targets of the thread, in z-order of its top-level windows, each followed by its
// child windows and each window by its items. New windows and items of the demo join the mix
// without a list of them anywhere.
std::vector<TSoakTarget> SoakTargets(HWND Frame);

struct TSoakCounts {
  uint64_t Played = 0;
  uint64_t Skipped = 0;        // aimed at nothing, or at what would end the run
  uint64_t DialogsClosed = 0;  // foreign modal dialogs (the colour dialog) cancelled
  uint64_t MenusEnded = 0;     // the system's own menus (an MDI child's system menu) ended
  uint64_t CapturesCancelled = 0;
  uint64_t Busy = 0;          // the queue never went quiet in time; the run went on
  uint64_t CloseRefused = 0;  // the frame was asked to close
  uint64_t MaxChildren = 0;
};

class TSoakDriver : public tb::TTBMessageSource {
 public:
  TSoakDriver(vcl::TCustomForm* Frame, uint64_t Seed, uint64_t Count);
  ~TSoakDriver() override;

  // Plays the events up to Until (of the count); returns once they are played and the loops
  // they opened have ended.
  void Run(uint64_t Until);
  // The next Run plays the events again from the first.
  void Rewind() { FNext = 0; }
  // The source of the menu and edit loops that the events open.
  void Get(MSG& Msg) override;

  const TSoakCounts& Counts() const { return FCounts; }
  // "event: what" for each exception that reached the application's handler.
  const std::vector<std::string>& Exceptions() const { return FExceptions; }
  bool Hung() const { return FHung; }
  // The last events played, for a failure's report.
  std::string RecentEvents() const;

 private:
  // Waits for input for a moment; true when the queue stayed quiet and no pause runs.
  bool QuietNow();
  void PlayNext();
  void Play(const TSoakEvent& Event);
  // The screen point an aim lands on (false without targets); the target's name goes to the
  // log of recent events.
  bool Landing(const TSoakAim& Aim, vcl::TPoint& Point);
  // False where input must not go: another program, what would end the run.
  bool Allowed(vcl::TPoint Point) const;
  void KeepChildrenFew();
  void Touch() {
    FLastActivity = GetTickCount();
    FCaptureTaken = false;
  }
  static void CALLBACK Watch(HWND, UINT, UINT_PTR, DWORD);
  void EndForeignLoops();

  vcl::TCustomForm* FFrame;
  uint64_t FSeed, FCount, FNext = 0, FUntil = 0;
  TSoakCounts FCounts;
  std::vector<std::string> FExceptions;
  std::deque<std::string> FRecent;
  vcl::TExceptionEvent FOldOnException;
  vcl::TCloseQueryEvent FOldOnCloseQuery;
  DWORD FLastActivity = 0;
  DWORD FPauseUntil = 0;
  DWORD FBusySince = 0;
  int FEndTries = 0;
  UINT_PTR FWatchTimer = 0;
  bool FHung = false;
  bool FCaptureTaken = false;  // once in each stall
  static inline TSoakDriver* Current = nullptr;
};

}  // namespace kova_test
