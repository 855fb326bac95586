/*
 * Passes the demo's unit table on to the test support code.
 */
#include "demo/DemoUnits.h"
#include "support/TestEnvironment.h"

namespace kova_test {
std::span<const vcl::TUnitEntry> Units() { return demo::DemoUnits(); }
}  // namespace kova_test
