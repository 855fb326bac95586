// The switcher: the global theme settings read and written through one component, and the
// change events it passes on.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/KovaSwitcher.h"
#include "framework/ThemeRecorders.h"

namespace {

using namespace kova;

class Switcher : public testing::Test {
 protected:
  // The theme registry is asked first because it outlives the suite; the name stays registered,
  // and a repeated run must not register it again.
  static void SetUpTestSuite() {
    if (!IsThemeRegistered(L"Other")) RegisterTheme(L"Other", KovaThemeClass<kova_test::TRecordingTheme>);
  }
  void SetUp() override {
    FSwitcher = std::make_unique<TKovaSwitcher>(nullptr);
    FSwitcher->OnThemeChange = [this](vcl::TObject* Sender) {
      EXPECT_EQ(Sender, FSwitcher.get());
      ++FEvents;
    };
  }
  // The switcher goes first, so putting the theme and the two parameters back reaches no handler
  // and counts no event.
  void TearDown() override {
    FSwitcher.reset();
    SelectTheme(L"Default");
    SetThemeParameter(1, FSavedFlatMode);
    SetThemeParameter(2, FSavedVisualStyles);
    kova_test::TakeLog();
  }
  std::unique_ptr<TKovaSwitcher> FSwitcher;
  int FEvents = 0;

 private:
  // Read while the fixture is constructed, before SetUp and the test body, so they hold the values
  // from before the test changed anything.
  int FSavedFlatMode = GetThemeParameter(1), FSavedVisualStyles = GetThemeParameter(2);
};

TEST_F(Switcher, FlatMenuStyleMapsToTheManagersMode) {
  struct Case {
    TFlatMenuStyle Style;
    int Mode;
  };
  for (Case c : {Case{fmsDisable, 1}, Case{fmsEnable, 2}, Case{fmsAuto, 0}}) {
    FSwitcher->SetFlatMenuStyle(c.Style);
    EXPECT_EQ(GetThemeParameter(1), c.Mode);
    EXPECT_EQ(FSwitcher->FlatMenuStyle(), c.Style);
  }
}

TEST_F(Switcher, ModesOtherThanNeverOrAlwaysReadAsAuto) {
  // Only 1 and 2 stand for a style of their own; 7, like 0, comes back as fmsAuto.
  SetThemeParameter(1, 7);
  EXPECT_EQ(FSwitcher->FlatMenuStyle(), fmsAuto);
}

TEST_F(Switcher, EnableXPStylesSwitchesTheVisualStyles) {
  // The parameter runs against the flag: off is stored as 2 and on as 0.
  FSwitcher->SetEnableXPStyles(false);
  EXPECT_EQ(GetThemeParameter(2), 2);
  EXPECT_FALSE(FSwitcher->EnableXPStyles());
  EXPECT_FALSE(VisualStylesActive);
  FSwitcher->SetEnableXPStyles(true);
  EXPECT_EQ(GetThemeParameter(2), 0);
  EXPECT_TRUE(FSwitcher->EnableXPStyles());
}

TEST_F(Switcher, SettingTheCurrentValueFiresNothing) {
  FSwitcher->SetEnableXPStyles(FSwitcher->EnableXPStyles());
  FSwitcher->SetFlatMenuStyle(FSwitcher->FlatMenuStyle());
  EXPECT_EQ(FEvents, 0);
}

TEST_F(Switcher, AThemeSwitchFiresOncePerPhase) {
  FSwitcher->SetTheme(L"Other");
  EXPECT_EQ(FSwitcher->Theme(), L"Other");
  EXPECT_EQ(CurrentThemeName(), L"Other");
  EXPECT_EQ(FEvents, 3);
}

TEST_F(Switcher, SelectingTheCurrentThemeRemakesIt) {
  FSwitcher->SetTheme(L"Other");
  // The first switch already raised events, so the count restarts here to cover the second one
  // alone.
  FEvents = 0;
  // Created() keeps counting across themes, so the test compares with the number just before the
  // switch and expects exactly one more.
  const int created = kova_test::TRecordingTheme::Created();
  FSwitcher->SetTheme(L"Other");
  EXPECT_EQ(FEvents, 3);
  EXPECT_EQ(kova_test::TRecordingTheme::Created(), created + 1);
}

TEST_F(Switcher, AnUnknownThemeChangesNothing) {
  FSwitcher->SetTheme(L"No Such Theme");
  EXPECT_EQ(FSwitcher->Theme(), L"Default");
  EXPECT_EQ(FEvents, 0);
}

TEST_F(Switcher, AVisualStylesChangeFiresOncePerPhase) {
  FSwitcher->SetEnableXPStyles(false);
  EXPECT_EQ(FEvents, 3);
}

TEST_F(Switcher, ApplicationActivationFiresOnce) {
  vcl::TMessage m{KM_SYSTEMCHANGE, TCC_APPACTIVATED, 0, 0};
  kova::Nexus->Dispatch(m);
  EXPECT_EQ(FEvents, 1);
}

TEST_F(Switcher, AFreedSwitcherHearsNoMore) {
  FSwitcher.reset();
  // The counter lives in the fixture, not in the switcher, so it can still be read after the
  // switcher is gone.
  SelectTheme(L"Other");
  EXPECT_EQ(FEvents, 0);
}

}  // namespace
