// The start-up and shut-down of the units a test program links, around all of its tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kova_test {

struct TestUnit {
  const char* Name;
  std::function<void()> Initialize;
  std::function<void()> Finalize;
};

// Defined by each test program (tests/<layer>/Units.cpp): the units it starts, in order.
std::vector<TestUnit> Units();

testing::Environment* MakeEnvironment();

// Folder for pictures written by failing pixel tests.
std::wstring OutputPath(const std::wstring& FileName);

}  // namespace kova_test
