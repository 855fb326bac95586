// Random input through the whole demo: the events of a printed seed (KOVA_SOAK_SEED replays
// one, KOVA_SOAK_EVENTS sets how many; `make soak` runs a long one) as real clicks, drags,
// wheel, keys and theme and setting changes. The demo stays alive, no exception reaches the
// application's handler, and with every child closed the process holds the GDI and USER
// objects it held before.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "SoakDriver.h"
#include "SoakEvents.h"
#include "core/KovaNexus.h"
#include "demo/Unit1.h"
#include "demo/Unit2.h"
#include "framework/KovaThemes.h"
#include "framework/KovaUtils.h"
#include "support/GuiObjects.h"
#include "tb/TBDockable.h"
#include "vcl/ControlProbes.h"

namespace {

using kova_test::SoakEvent;
using kova_test::TSoakEvent;
using kova_test::TSoakKey;
using kova_test::TSoakKind;

// ---- The events of a seed ---------------------------------------------------------------------

TEST(SoakEvents, ASeedGivesTheSameEventsEveryTimeAndAnotherSeedOthers) {
  for (uint64_t seed : {0ull, 1ull, 42ull, 0x123456789ABCDEFull, ~0ull}) {
    int same = 0;
    for (uint64_t i = 0; i < 500; ++i) {
      EXPECT_EQ(SoakEvent(seed, i), SoakEvent(seed, i)) << seed << " " << i;
      same += SoakEvent(seed, i) == SoakEvent(seed + 1, i);
    }
    EXPECT_LT(same, 50) << "seed " << seed << " and the next one give much the same run";
  }
}

// Replays must not depend on the compiler or the target: the first events of a seed are fixed.
TEST(SoakEvents, TheFirstEventsOfASeedAreTheSameOnEveryBuild) {
  const char* const expected[] = {
      "0 drag target 3184980510 at 0.438,0.482 to target 95249753 at 0.215,0.928",
      "1 move target 3811560893 at 0.884,0.998",
      "2 click target 292139124 at 0.702,0.705",
      "3 key C",
      "4 key I",
      "5 click target 1369798098 at 0.647,0.826"};
  for (uint64_t i = 0; i < std::size(expected); ++i)
    EXPECT_EQ(kova_test::Describe(i, SoakEvent(7, i)), expected[i]);
}

TEST(SoakEvents, TwoThousandEventsHoldEveryKindAndKey) {
  std::set<int> kinds, keys;
  std::set<char> letters;
  bool ctrlDrag = false, plainDrag = false, fractionalWheel = false;
  for (uint64_t i = 0; i < 2000; ++i) {
    const TSoakEvent e = SoakEvent(20261221, i);
    kinds.insert(int(e.Kind));
    if (e.Kind == TSoakKind::Key) {
      keys.insert(int(e.Key));
      if (e.Key == TSoakKey::Letter) letters.insert(char(e.Value));
    }
    if (e.Kind == TSoakKind::Drag) (e.Value ? ctrlDrag : plainDrag) = true;
    if (e.Kind == TSoakKind::Wheel && std::abs(e.Value) < WHEEL_DELTA) fractionalWheel = true;
  }
  EXPECT_EQ(kinds.size(), size_t(TSoakKind::VisualStyles) + 1);
  EXPECT_EQ(keys.size(), size_t(TSoakKey::Del) + 1);
  EXPECT_EQ(letters.size(), 26u);
  EXPECT_TRUE(ctrlDrag && plainDrag && fractionalWheel);
}

// ---- The run ----------------------------------------------------------------------------------

uint64_t FromEnvironment(const char* Name, uint64_t Default) {
  const char* text = std::getenv(Name);
  return text && *text ? std::strtoull(text, nullptr, 0) : Default;
}

// How many of the first events are played again to count the objects.
constexpr uint64_t kReplayed = 300;

class DemoSoak : public testing::Test {
 protected:
  void SetUp() override {
    FFlatMenuMode = kova::GetThemeParameter(1);
    Form1 = vcl::Application->CreateForm<demo::TForm1>();
    Form1->Show();
    SetForegroundWindow(Form1->Handle());
    kova_test::PumpUntilQuiet();
  }
  void TearDown() override {
    CloseEverything();
    delete Form1;
    kova_test::PumpUntilQuiet();
    MSG m;
    while (PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }

  // Every child closed, every bar back in its dock, the theme and settings as they started.
  void CloseEverything() {
    while (Form1->MDIChildCount()) delete Form1->MDIChildren(0);
    for (int i = 0; i < Form1->ComponentCount(); ++i)
      if (auto* bar = dynamic_cast<tb::TTBCustomDockableWindow*>(Form1->Components(i))) {
        if (bar->Floating()) bar->SetFloating(false);
        if (!bar->Visible()) bar->SetVisible(true);
      }
    kova::SetThemeParameter(2, 0);
    kova::SetThemeParameter(1, FFlatMenuMode);
    kova::SelectTheme(L"Default");
    // The shared work bitmaps take their size and device context at first use after a reset,
    // which a setting change makes: both counts see them fresh.
    kova::ResetWorkObjects();
    kova_test::PumpUntilQuiet();
  }

  demo::TForm1* Form1 = nullptr;
  int FFlatMenuMode = 0;
};

TEST_F(DemoSoak, RandomInputLeavesTheDemoAliveWithoutExceptionsOrLeakedObjects) {
  const uint64_t seed = FromEnvironment("KOVA_SOAK_SEED", 20261221);
  // With the replay below, 2,000 events in make test.
  const uint64_t count = FromEnvironment("KOVA_SOAK_EVENTS", 1700);
  std::printf("soak: seed %llu, %llu events (replay: make soak SEED=%llu EVENTS=%llu)\n",
              (unsigned long long)seed, (unsigned long long)count, (unsigned long long)seed,
              (unsigned long long)count);
  std::fflush(stdout);

  CloseEverything();
  const kova_test::TGuiObjectCounts atStart = kova_test::CountGuiObjects();
  Form1->MakeNewWindow(nullptr);
  kova_test::PumpUntilQuiet();
  kova_test::TSoakDriver driver(Form1, seed, count);
  const auto start = std::chrono::steady_clock::now();
  driver.Run(count);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(driver.Counts().Played, count);

  // What the system and the pack make once and keep (cached device contexts, shared cursors,
  // the hint window) is there now. The first events played again take the same ways: with
  // everything closed after them the counts are where they were before them.
  CloseEverything();
  const kova_test::TGuiObjectCounts before = kova_test::CountGuiObjects();
  const std::vector<std::string> objectsBefore = kova_test::ListGuiObjects();
  const uint64_t replayed = std::min<uint64_t>(count, kReplayed);
  Form1->MakeNewWindow(nullptr);
  kova_test::PumpUntilQuiet();
  driver.Rewind();
  driver.Run(replayed);

  const kova_test::TSoakCounts& c = driver.Counts();
  std::printf(
      "soak: %llu events in %.1f s, then the first %llu again: %llu skipped, %llu dialogs closed, "
      "%llu system menus "
      "ended, %llu captures taken back, %llu busy, %llu closes refused, up to %llu children\n",
      (unsigned long long)count, seconds, (unsigned long long)replayed,
      (unsigned long long)c.Skipped, (unsigned long long)c.DialogsClosed,
      (unsigned long long)c.MenusEnded, (unsigned long long)c.CapturesCancelled,
      (unsigned long long)c.Busy, (unsigned long long)c.CloseRefused,
      (unsigned long long)c.MaxChildren);
  EXPECT_FALSE(driver.Hung());
  EXPECT_EQ(c.Played, count + replayed);
  std::string exceptions;
  for (const std::string& e : driver.Exceptions()) exceptions += "  " + e + "\n";
  EXPECT_TRUE(driver.Exceptions().empty())
      << driver.Exceptions().size() << " exceptions reached the application:\n"
      << exceptions;
  EXPECT_TRUE(IsWindow(Form1->Handle()) && IsWindowVisible(Form1->Handle()));
  EXPECT_EQ(tb::TTBMenuLoop::Current(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);

  CloseEverything();
  const kova_test::TGuiObjectCounts after = kova_test::CountGuiObjects();
  std::printf(
      "soak: GDI objects %d at the start, %d after the run, %d after the replay; USER objects "
      "%d, %d, %d\n",
      atStart.Gdi, before.Gdi, after.Gdi, atStart.User, before.User, after.User);
  // Under Wine a count may also fall: a device context cached for a window that is gone now
  // is freed with its pen, brush, font and regions. It never grows without a leak.
  EXPECT_TRUE(after.Gdi <= before.Gdi && after.User <= before.User)
      << "seed " << seed << ", objects that differ:\n"
      << kova_test::GuiObjectsDifference(objectsBefore, kova_test::ListGuiObjects());
}

}  // namespace
