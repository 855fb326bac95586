// The start-up table: units start in table order and stop in reverse; a failing start stops
// what had started.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "vcl/Units.h"

namespace {

std::vector<std::string> gLog;

template <int N>
void Start() {
  gLog.push_back("start " + std::to_string(N));
}
template <int N>
void Stop() {
  gLog.push_back("stop " + std::to_string(N));
}
void Fail() { throw std::runtime_error("unit 2 cannot start"); }

std::string Log() {
  std::string out;
  for (auto& s : gLog) out += (out.empty() ? "" : ", ") + s;
  gLog.clear();
  return out;
}

TEST(UnitTable, StartsInOrderAndStopsInReverseOnce) {
  const vcl::TUnitEntry units[] = {
      {L"One", Start<1>, Stop<1>}, {L"Two", nullptr, Stop<2>}, {L"Three", Start<3>, nullptr}};
  {
    vcl::TUnitTable table(units);
    table.Start();
    EXPECT_EQ(Log(), "start 1, start 3");
    table.Stop();
    EXPECT_EQ(Log(), "stop 2, stop 1");
    table.Stop();
    EXPECT_EQ(Log(), "");
    table.Start();
  }
  EXPECT_EQ(Log(), "start 1, start 3, stop 2, stop 1");  // the table stops what it started
}

TEST(UnitTable, AFailingStartStopsTheUnitsBeforeItAndPassesTheErrorOn) {
  const vcl::TUnitEntry units[] = {
      {L"One", Start<1>, Stop<1>}, {L"Two", Fail, Stop<2>}, {L"Three", Start<3>, Stop<3>}};
  vcl::TUnitTable table(units);
  EXPECT_THROW(table.Start(), std::runtime_error);
  EXPECT_EQ(Log(), "start 1, stop 1");
}

}  // namespace
