// How panels share a multi dock's length, as a table: their wishes within their limits, and the
// difference shared in parts that sum exactly.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "panels/KovaDkPanelsLayout.h"

using namespace kova;

namespace {

struct TShareCase {
  const char* Name;
  int Avail;
  std::vector<TDPLength> Panels;
  std::vector<int> Expected;
};

class MultiDockShare : public testing::TestWithParam<TShareCase> {};

TEST_P(MultiDockShare, GivesEachPanelItsLength) {
  const TShareCase& c = GetParam();
  EXPECT_EQ(ShareDockLength(c.Avail, c.Panels), c.Expected);
}

// Three panels asking for nothing, at least 54 each: they start at 54 and share the rest.
std::vector<TDPLength> ThreeAtMinimum() { return {{0, 54, 0}, {0, 54, 0}, {0, 54, 0}}; }

INSTANTIATE_TEST_SUITE_P(
    Cases, MultiDockShare,
    testing::Values(
        TShareCase{"ThreeShare300", 300, ThreeAtMinimum(), {100, 100, 100}},
        TShareCase{"ThreeShare301", 301, ThreeAtMinimum(), {100, 101, 100}},
        TShareCase{"ThreeShare302", 302, ThreeAtMinimum(), {101, 100, 101}},
        // Running totals 2.5 and 5 round halves to even: 2, then 3.
        TShareCase{"HalvesRoundToEven", 25, {{10, 5, 0}, {10, 5, 0}}, {12, 13}},
        TShareCase{
            "WishesThatFitExactly", 300, {{100, 40, 0}, {150, 40, 0}, {50, 40, 0}}, {100, 150, 50}},
        TShareCase{"MinimaOverflow", 100, ThreeAtMinimum(), {54, 54, 54}},
        TShareCase{"MaximaDoNotFill", 300, {{0, 40, 80}, {0, 40, 80}}, {80, 80}},
        // The panel held at 60 leaves the rest to the others.
        TShareCase{
            "ALimitedPanelStops", 300, {{0, 40, 60}, {0, 40, 0}, {0, 40, 0}}, {60, 120, 120}},
        TShareCase{"TooLongShrinks", 300, {{200, 40, 0}, {200, 40, 0}, {0, 40, 0}}, {130, 130, 40}},
        TShareCase{"OnePanelTakesAll", 250, {{30, 40, 0}}, {250}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(MultiDockShareSum, IsExactForAnyLengthBetweenTheLimits) {
  const std::vector<TDPLength> panels{{0, 30, 0}, {70, 20, 90}, {0, 25, 0}, {10, 8, 0}};
  for (int avail = 83; avail <= 400; ++avail) {
    const std::vector<int> sizes = ShareDockLength(avail, panels);
    EXPECT_EQ(std::accumulate(sizes.begin(), sizes.end(), 0), avail) << avail;
    EXPECT_LE(sizes[1], 90) << avail;
  }
}

}  // namespace
