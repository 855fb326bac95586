// Binding the visual-styles library at run time: every entry point by name, nothing when the
// library or an entry point is missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/KovaUxThemes.h"

namespace {

struct TEntryPoint {
  const char* Name;
  void* Address;
};

std::vector<TEntryPoint> EntryPoints() {
  std::vector<TEntryPoint> list;
#define KOVA_TEST_ENTRY(Name) list.push_back({#Name, reinterpret_cast<void*>(kova::Name)});
  KOVA_UXTHEME_ENTRY_POINTS(KOVA_TEST_ENTRY)
#undef KOVA_TEST_ENTRY
  return list;
}

// The other framework units use the library too: each test leaves it loaded as it found it.
class VisualStylesBinding : public testing::Test {
 protected:
  void SetUp() override {
    FWasLoaded = kova::VisualStylesLibrary() != nullptr;
    kova::UnloadVisualStyles();
  }
  void TearDown() override {
    kova::UnloadVisualStyles();
    if (FWasLoaded) kova::LoadVisualStyles();
  }
  bool FWasLoaded = false;
};

TEST_F(VisualStylesBinding, ResolvesEveryEntryPointByName) {
  ASSERT_TRUE(kova::LoadVisualStyles());
  HMODULE library = kova::VisualStylesLibrary();
  ASSERT_NE(library, nullptr);
  const auto entries = EntryPoints();
  ASSERT_EQ(int(entries.size()), kova::UxThemeEntryPointCount);
  for (const auto& e : entries) {
    SCOPED_TRACE(e.Name);
    EXPECT_NE(e.Address, nullptr);
    EXPECT_EQ(e.Address, reinterpret_cast<void*>(GetProcAddress(library, e.Name)));
  }
  // Loading again keeps the library.
  EXPECT_TRUE(kova::LoadVisualStyles());
  EXPECT_EQ(kova::VisualStylesLibrary(), library);
}

TEST_F(VisualStylesBinding, AvailableWhenTheApplicationIsThemedAndAStyleIsActive) {
  ASSERT_TRUE(kova::LoadVisualStyles());
  // Wine runs with a visual style on by default.
  EXPECT_TRUE(kova::VisualStylesAvailable());
  HTHEME button = kova::OpenThemeData(nullptr, L"BUTTON");
  EXPECT_NE(button, nullptr);
  if (button) {
    EXPECT_EQ(kova::CloseThemeData(button), S_OK);
  }
}

TEST_F(VisualStylesBinding, UnloadingClearsTheHandleAndEveryEntryPoint) {
  ASSERT_TRUE(kova::LoadVisualStyles());
  kova::UnloadVisualStyles();
  EXPECT_EQ(kova::VisualStylesLibrary(), nullptr);
  for (const auto& e : EntryPoints()) {
    SCOPED_TRACE(e.Name);
    EXPECT_EQ(e.Address, nullptr);
  }
  EXPECT_FALSE(kova::VisualStylesAvailable());
  kova::UnloadVisualStyles();  // a second time does nothing
  EXPECT_EQ(kova::VisualStylesLibrary(), nullptr);
}

TEST_F(VisualStylesBinding, AMissingLibraryLeavesVisualStylesOff) {
  EXPECT_FALSE(kova::LoadVisualStylesFrom(L"kova-no-such-library.dll"));
  EXPECT_EQ(kova::VisualStylesLibrary(), nullptr);
  EXPECT_FALSE(kova::VisualStylesAvailable());
  for (const auto& e : EntryPoints()) EXPECT_EQ(e.Address, nullptr) << e.Name;
}

TEST_F(VisualStylesBinding, MissingEntryPointsStayNullAndLeaveVisualStylesOff) {
  // A real system library that exports none of the names.
  ASSERT_TRUE(kova::LoadVisualStylesFrom(L"msimg32.dll"));
  EXPECT_NE(kova::VisualStylesLibrary(), nullptr);
  for (const auto& e : EntryPoints()) EXPECT_EQ(e.Address, nullptr) << e.Name;
  EXPECT_FALSE(kova::VisualStylesAvailable());
}

}  // namespace
