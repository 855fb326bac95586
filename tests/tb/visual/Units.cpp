/*
 * Supplies an empty unit table to the test support code.
 */
#include "support/TestEnvironment.h"

namespace kova_test {
std::span<const vcl::TUnitEntry> Units() { return {}; }
}  // namespace kova_test
