// Leak checks over repeated runs of a piece of work, in GDI and USER objects.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "support/GuiObjects.h"

namespace kova_test {

// Repeats runs of Cycle leave the process no more GDI or USER objects than it held before them,
// counted after one more run that makes what only a first run makes (cursors, cached DCs).
inline void ExpectCyclesLeaveNoObjects(const std::function<void()>& Cycle, int Repeats) {
  Cycle();
  const TGuiObjectCounts before = CountGuiObjects();
  for (int i = 0; i < Repeats; ++i) Cycle();
  const TGuiObjectCounts after = CountGuiObjects();
  EXPECT_LE(after.Gdi, before.Gdi);
  EXPECT_LE(after.User, before.User);
}

}  // namespace kova_test
