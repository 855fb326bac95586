// The scroll bar object: clamping, which changes fire OnChange, presses that step and repeat,
// the thumb drag and auto-scroll on its own timer.
#include <gtest/gtest.h>

#include <vector>

#include "items/KovaLists.h"

namespace kova_test {
namespace {

using kova::TKovaScrollBar;

// A vertical bar with a 100-pixel track between its 17-pixel buttons, 100 rows of 8 a page.
class ScrollBarTest : public testing::Test {
 protected:
  void SetUp() override {
    Bar.SetKind(kova::kovasbVertical);
    Bar.SetBounds({40, 10, 57, 144});
    Bar.SetRange(100);
    Bar.SetPage(8);
    Bar.OnChange = [this](vcl::TObject*) { Changes.push_back(Bar.Position()); };
    Bar.OnRedrawRequest = [this](vcl::TObject*) { ++Redraws; };
  }
  // Runs Bar's repeat timer's handling once; answers the next interval.
  int RepeatTick() {
    int next = 0;
    Bar.TimerTick(1, next);
    return next;
  }

  TKovaScrollBar Bar;
  std::vector<int> Changes;
  int Redraws = 0;
};

TEST_F(ScrollBarTest, PositionIsClampedAndOnlyUserChangesAreReported) {
  const struct { int Value, Expected; } cases[] = {{50, 50}, {93, 92}, {-3, 0}, {92, 92}};
  for (const auto& c : cases) {
    Bar.SetPosition(c.Value);
    EXPECT_EQ(Bar.Position(), c.Expected) << c.Value;
  }
  EXPECT_TRUE(Changes.empty());
  Bar.SetPositionByUser(10);
  Bar.SetPositionByUser(10);  // no change, no event
  EXPECT_EQ(Changes, std::vector<int>{10});
  // A smaller range clamps the position without OnChange; a negative one becomes 0.
  Bar.SetRange(12);
  EXPECT_EQ(Bar.Position(), 4);
  Bar.SetRange(-5);
  EXPECT_EQ(Bar.Range(), 0);
  EXPECT_EQ(Bar.Position(), 0);
  EXPECT_EQ(Changes, std::vector<int>{10});
}

TEST_F(ScrollBarTest, PageOfZeroStandsForTheBarsLength) {
  Bar.SetPage(0);
  EXPECT_EQ(Bar.PageLength(), 134);
  EXPECT_FALSE(Bar.Scrollable());
  Bar.SetRange(200);
  EXPECT_TRUE(Bar.Scrollable());
}

TEST_F(ScrollBarTest, PressesStepAtOnceByIncrementOrPage) {
  Bar.SetPosition(50);
  const struct {
    int Y;
    int Expected;
  } cases[] = {
      {130, 51}, {5, 50}, {100, 58}, {20, 50}};  // next, previous, page-next, page-previous
  for (const auto& c : cases) {
    Bar.MouseDown(vcl::mbLeft, 8, c.Y);
    Bar.MouseUp(vcl::mbLeft, 8, c.Y);
    EXPECT_EQ(Bar.Position(), c.Expected) << "press at " << c.Y;
  }
  EXPECT_EQ(Changes, (std::vector<int>{51, 50, 58, 50}));
  EXPECT_EQ(Bar.PressedZone(), kova::kszNone);
  // Other buttons do nothing.
  Bar.MouseDown(vcl::mbRight, 8, 130);
  EXPECT_EQ(Bar.Position(), 50);
}

TEST_F(ScrollBarTest, HoldingATrackWalksTheThumbToTheMouseAndStops) {
  // Thumb at 17..25; the mouse held on the track at 60.
  Bar.MouseDown(vcl::mbLeft, 8, 60);
  EXPECT_EQ(Bar.Position(), 8);  // the first step at once
  std::vector<int> positions;
  int next = 100;
  while (next > 0 && positions.size() < 20) {
    next = RepeatTick();
    positions.push_back(Bar.Position());
  }
  // Steps of a page until the thumb (8 pixels a page here) covers y = 60, then the timer stops.
  EXPECT_EQ(positions, (std::vector<int>{16, 24, 32, 40, 40}));
  Bar.MouseUp(vcl::mbLeft, 8, 60);
  EXPECT_EQ(RepeatTick(), 0);
}

TEST_F(ScrollBarTest, ButtonRepeatContinuesAtOneHundredMilliseconds) {
  Bar.MouseDown(vcl::mbLeft, 8, 130);
  EXPECT_EQ(RepeatTick(), 100);
  EXPECT_EQ(Bar.Position(), 2);
  Bar.MouseUp(vcl::mbLeft, 8, 130);
  EXPECT_EQ(RepeatTick(), 0);
  EXPECT_EQ(Bar.Position(), 2);
}

TEST_F(ScrollBarTest, DraggingTheThumbMovesByTheDragArithmetic) {
  Bar.MouseDown(vcl::mbLeft, 8, 20);  // on the thumb
  EXPECT_EQ(Bar.PressedZone(), kova::kszThumb);
  Bar.MouseMove(8, 40);
  EXPECT_EQ(Bar.Position(), 20);
  Bar.MouseMove(8, 66);  // 46 pixels: 46 rows, clamped to nothing yet
  EXPECT_EQ(Bar.Position(), 46);
  Bar.MouseMove(8, 300);
  EXPECT_EQ(Bar.Position(), 92);
  Bar.MouseUp(vcl::mbLeft, 8, 300);
  Bar.MouseMove(8, 20);  // released: moves do nothing
  EXPECT_EQ(Bar.Position(), 92);
  EXPECT_EQ(Changes, (std::vector<int>{20, 46, 92}));
}

TEST_F(ScrollBarTest, AutoScrollStopsByItselfAtTheLastPage) {
  Bar.SetPosition(80);
  std::vector<int> steps;
  Bar.OnAutoScroll = [&](vcl::TObject*, int& Step, int&) { steps.push_back(Step); };
  Bar.StartAutoScroll(4, 10);
  ASSERT_TRUE(Bar.AutoScrolling());
  const DWORD start = GetTickCount();
  MSG msg;
  while (Bar.AutoScrolling() && GetTickCount() - start < 5000) {
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      DispatchMessageW(&msg);
    else
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
  EXPECT_FALSE(Bar.AutoScrolling());
  EXPECT_EQ(Bar.Position(), 92);
  EXPECT_EQ(Changes, (std::vector<int>{84, 88, 92}));
  EXPECT_EQ(steps.size(), 3u);
  // A step of 0 starts nothing.
  Bar.StartAutoScroll(0, 10);
  EXPECT_FALSE(Bar.AutoScrolling());
}

}  // namespace
}  // namespace kova_test
