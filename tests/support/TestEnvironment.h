// The start-up and shut-down around all tests of a program: the application and screen objects,
// then the units the program links, in start-up order.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "vcl/Units.h"

namespace kova_test {

// Defined by each test program (tests/<layer>/Units.cpp): the units it starts, in order.
std::span<const vcl::TUnitEntry> Units();

testing::Environment* MakeEnvironment();

// Where failing pixel tests write their pictures.
std::wstring OutputPath(const std::wstring& FileName);

}  // namespace kova_test
