// The program's unit start-up table: the pack's units and the demo's, in start-up order.
#pragma once

#include <span>

#include "vcl/Units.h"

namespace demo {
std::span<const vcl::TUnitEntry> DemoUnits();
}
