// A change of a dock's length under each real theme, with a toolbar narrower than the dock: the
// toolbar is repainted only when the theme's dock background does not stay where it shows, and
// the screen then shows what the windows paint afresh.
#include <gtest/gtest.h>

#include <string>

#include "core/KovaDocks.h"
#include "core/KovaItems.h"
#include "core/KovaNexus.h"
#include "core/KovaToolbars.h"
#include "support/CallCounts.h"
#include "support/KeepingForm.h"
#include "tb/DockFixture.h"
#include "vcl/TestPixels.h"

namespace {

using namespace kova;

class DockLengthStepInTheme : public testing::TestWithParam<const wchar_t*> {
 protected:
  void SetUp() override {
    SelectTheme(GetParam());
    Form = new kova_test::TKeepingForm(nullptr);
    Form->SetBounds(60, 60, 520, 180);
    Dock = new TKovaDock(Form);
    Dock->SetParent(Form);
    Toolbar = new TKovaToolbar(Form);
    for (int i = 0; i < 3; ++i) {
      auto* item = new TKovaItem(nullptr);
      item->SetCaption(L"Item");
      Toolbar->Items()->Add(item);
    }
    Toolbar->SetParent(Dock);
    Form->Show();
    kova_test::PumpUntilQuiet();
  }
  void TearDown() override {
    delete Form;
    kova_test::PumpUntilQuiet();
    SelectTheme(L"Default");
  }

  vcl::TForm* Form = nullptr;
  TKovaDock* Dock = nullptr;
  TKovaToolbar* Toolbar = nullptr;
};

TEST_P(DockLengthStepInTheme, RepaintsTheToolbarOnlyWhereTheBackgroundChanged) {
  ASSERT_LT(Toolbar->Width() + 100, Dock->ClientWidth());
  const bool keeps = Dock->BackgroundKeepsOverLength();
  // Themes that leave docks plain keep their background over any length.
  if (!Dock->IsThemedBackground()) EXPECT_TRUE(keeps);
  for (int delta : {-16, 16}) {
    kova_test::TPaintCounts paints;
    kova_test::TInvalidations invalidations;
    Form->SetWidth(Form->Width() + delta);
    kova_test::PumpUntilQuiet();
    EXPECT_EQ(paints.Of(Toolbar->Handle()) > 0, !keeps) << delta;
    EXPECT_EQ(invalidations.Of(Toolbar->Handle()) > 0, !keeps) << delta;
    auto shown = kova_test::ScreenImage(Dock->Handle());
    auto painted = kova_test::Printed(Dock->Handle());
    EXPECT_EQ(kova_test::DifferentPixels(*shown, *painted), 0) << delta;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTheme, DockLengthStepInTheme,
                         testing::Values(L"Default", L"Stripes", L"OfficeXP"),
                         [](const testing::TestParamInfo<const wchar_t*>& Info) {
                           const std::wstring name = Info.param;
                           return std::string(name.begin(), name.end());
                         });

}  // namespace
