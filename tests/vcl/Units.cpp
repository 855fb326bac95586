/*
 * Supplies the test program's Units(), which returns an empty list.
 */
#include "support/TestEnvironment.h"

namespace kova_test {
std::vector<TestUnit> Units() { return {}; }
}  // namespace kova_test
