// The arithmetic of split drags and docked resizes as tables: how a split moves length between
// neighbours, and how far a dragged outer edge may go.
#include <gtest/gtest.h>

#include <vector>

#include "panels/KovaDkPanelsLayout.h"

using namespace kova;

namespace {

struct TSplitCase {
  const char* Name;
  std::vector<TDPSplitPanel> Panels;
  int Index, Delta;
  std::vector<int> Expected;
};

std::vector<TDPSplitPanel> Three(int Min, int Max) {
  return {{100, Min, Max}, {100, Min, Max}, {100, Min, Max}};
}

class SplitDragTable : public testing::TestWithParam<TSplitCase> {};

TEST_P(SplitDragTable, MovesLengthBetweenTheNeighboursAndKeepsTheTotal) {
  const TSplitCase& c = GetParam();
  const std::vector<int> sizes = DragSplit(c.Panels, c.Index, c.Delta);
  EXPECT_EQ(sizes, c.Expected);
  int before = 0, after = 0;
  for (size_t i = 0; i < sizes.size(); ++i) {
    before += c.Panels[i].Size;
    after += sizes[i];
  }
  EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitDragTable,
    testing::Values(
        TSplitCase{"NoMove", Three(40, 300), 0, 0, {100, 100, 100}},
        TSplitCase{"FirstSplitDown", Three(40, 300), 0, 30, {130, 70, 100}},
        TSplitCase{"SecondSplitUp", Three(40, 300), 1, -30, {100, 70, 130}},
        // The second panel gives 60, the rest comes from the third.
        TSplitCase{"TakesTheRestFromTheThird", Three(40, 300), 0, 90, {190, 40, 70}},
        // Neither follower can give more: the first panel gets only what they gave.
        TSplitCase{"WhatFollowersCannotGiveIsTakenBack", Three(40, 300), 0, 200, {220, 40, 40}},
        // Shrinking the second panel below its minimum shrinks the first too.
        TSplitCase{"LeadingSideCarriesBackwards", Three(40, 300), 1, -90, {70, 40, 190}},
        TSplitCase{"FirstPanelStopsAtItsMinimum", Three(40, 300), 0, -70, {40, 160, 100}},
        TSplitCase{"LeadingPanelStopsAtItsMaximum", Three(40, 120), 0, 50, {120, 80, 100}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(SplitDrag, NeedsLimitsThatCanFillTheDockExactly) {
  EXPECT_TRUE(CanDragSplit(300, Three(40, 300)));
  EXPECT_FALSE(CanDragSplit(100, Three(40, 300)));  // the minima overflow
  EXPECT_FALSE(CanDragSplit(400, Three(40, 120)));  // the maxima do not fill it
  EXPECT_TRUE(CanDragSplit(360, Three(40, 120)));
}

TEST(SplitDrag, AMaximumBelowTheMinimumMeansTheDocksLength) {
  EXPECT_EQ(EffectiveMaximum(40, 0, 300), 300);
  EXPECT_EQ(EffectiveMaximum(40, 20, 300), 300);
  EXPECT_EQ(EffectiveMaximum(40, 0, 30), 40);
  EXPECT_EQ(EffectiveMaximum(40, 90, 300), 90);
}

struct TRequestCase {
  int HitCode;
  vcl::TPoint Pos;
  int Expected;
};

// A panel 100 x 200 at (500, 100), pressed at (500, 300).
TEST(DockedResize, ALeftOrTopEdgeDraggedOutwardsAsksForOneMore) {
  const vcl::TRect start = vcl::Bounds(500, 100, 100, 200);
  const vcl::TPoint press{500, 300};
  const TRequestCase cases[] = {
      {HTLEFT, {490, 300}, 111},   // 10 to the left: the old width + 11
      {HTRIGHT, {510, 300}, 110},  // 10 to the right: + 10
      {HTLEFT, {510, 300}, 91},    {HTTOP, {500, 290}, 211},
      {HTBOTTOM, {500, 310}, 210}, {HTBOTTOM, {500, 280}, 180},
  };
  for (const TRequestCase& c : cases)
    EXPECT_EQ(DockedResizeRequest(c.HitCode, start, press, c.Pos), c.Expected)
        << "hit " << c.HitCode << " at " << c.Pos.X << "," << c.Pos.Y;
}

struct TConstrainCase {
  const char* Name;
  int NewSize, FormClient, Current, NonClient, MinClient, MaxClient;
  int Expected;
};

TEST(DockedResize, LeavesTheFormThirtyTwoPixelsAndKeepsTheClientLimits) {
  const TConstrainCase cases[] = {
      {"within", 150, 400, 100, 22, 32, 0, 150},
      {"reserve", 500, 300, 100, 22, 32, 0, 300 + 100 - 32},
      {"minimum", 30, 400, 100, 22, 32, 0, 32 + 22},
      {"maximum", 300, 400, 100, 22, 32, 200, 200 + 22},
      {"maximum not above minimum: none", 300, 400, 100, 22, 64, 64, 300},
      {"maximum below minimum: none", 300, 400, 100, 22, 64, 20, 300},
  };
  for (const TConstrainCase& c : cases)
    EXPECT_EQ(ConstrainDockedSize(c.NewSize, c.FormClient, c.Current, c.NonClient, c.MinClient,
                                  c.MaxClient),
              c.Expected)
        << c.Name;
}

}  // namespace
