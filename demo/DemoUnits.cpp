#include "demo/DemoUnits.h"

namespace demo {

std::span<const vcl::TUnitEntry> DemoUnits() {
  static const vcl::TUnitEntry units[] = {
      {L"Unit2", nullptr, nullptr},
      {L"Unit1", nullptr, nullptr},
  };
  return units;
}

}  // namespace demo
