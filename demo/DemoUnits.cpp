/*
 * Joins the pack's unit entries and the demo's own into one table, built on the first call.
 */
#include "demo/DemoUnits.h"

#include <vector>

#include "panels/KovaPackUnits.h"

namespace demo {

// The pack's units, then the demo's.
std::span<const vcl::TUnitEntry> DemoUnits() {
  // Static because the returned span only points into this vector, which must outlive the call.
  static const std::vector<vcl::TUnitEntry> units = [] {
    const std::span<const vcl::TUnitEntry> pack = kova::KovaPackUnits();
    std::vector<vcl::TUnitEntry> all(pack.begin(), pack.end());
    all.push_back({L"Unit2", nullptr, nullptr});
    all.push_back({L"Unit1", nullptr, nullptr});
    return all;
  }();
  return units;
}

}  // namespace demo
