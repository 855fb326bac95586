// The whole pack's units in their start-up order: what a program's unit table starts before its
// own units (the units stop in the reverse order).
#pragma once

#include <span>

#include "vcl/Units.h"

namespace kova {

std::span<const vcl::TUnitEntry> KovaPackUnits();

}  // namespace kova
