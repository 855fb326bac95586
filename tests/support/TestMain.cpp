// Entry of every test program: GoogleTest with the pack's start-up around the tests, so that
// tests see the application and screen objects and the started units as a program does.
#include <gtest/gtest.h>

#include "support/TestEnvironment.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(kova_test::MakeEnvironment());
  return RUN_ALL_TESTS();
}
