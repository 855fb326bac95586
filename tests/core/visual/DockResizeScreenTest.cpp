// A dock made narrower and wider step by step, on a form that keeps what its client shows over a
// size change (so only what the pack invalidates is painted again): after each step the screen
// shows what a repaint of every window from scratch shows.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "core/Kova.h"
#include "core/visual/ScreenRig.h"
#include "support/KeepingForm.h"

using namespace kova;
using namespace kova_test;

namespace {

// Shrinks and grows a form holding one themed dock with a crowded toolbar, and compares the screen
// with a full repaint after each change. A case picks the theme, the shrink mode and the dock's
// side; the test body builds the controls and runs the steps, and the fixture deletes the form and
// restores the default theme. The comparison itself ends in a full repaint, so what one step
// leaves stale does not carry over into the next.
struct ResizeCase {
  const wchar_t* Theme;
  tb::TTBShrinkMode ShrinkMode;
  tb::TTBDockPosition Position;
};

class DockResizeOnScreen : public testing::TestWithParam<ResizeCase> {
 protected:
  void TearDown() override {
    // The form goes before the theme changes back, so the switch has none of its windows left to
    // repaint.
    delete Form;
    PumpMessages();
    SelectTheme(L"Default");
  }

  vcl::TForm* Form = nullptr;
};

TEST_P(DockResizeOnScreen, EveryStepShowsWhatAFullRepaintShows) {
  const ResizeCase& c = GetParam();
  SelectTheme(c.Theme);
  Form = new TKeepingForm(nullptr);
  Form->SetBounds(40, 40, 420, 360);
  TKovaDock* dock = AddThemedDock(Form, c.Position);
  auto* toolbar = new TKovaToolbar(Form);
  toolbar->SetShrinkMode(c.ShrinkMode);
  for (int i = 0; i < 40; ++i) {
    auto* item = new TKovaItem(nullptr);
    // Items 3, 10, 17 and so on up to 38 get the longer caption, so item sizes vary along the bar.
    item->SetCaption(i % 7 == 3 ? L"&Longer " + std::to_wstring(i) : std::to_wstring(i));
    toolbar->Items()->Add(item);
    if (i % 9 == 8) toolbar->Items()->Add(new TKovaSeparatorItem(nullptr));
  }
  toolbar->SetParent(dock);
  Form->Show();
  Settle();
  const bool vertical = dock->IsVertical();
  int step = 0;
  // A width of 420 is taken to 404, 388, 372, 388, 348, 364, 424, 324, 424 and 416: small steps,
  // reversals and large jumps. A vertical dock gets the same changes in height, the direction it
  // runs in.
  for (int delta : {-16, -16, -16, 16, -40, 16, 60, -100, 100, -8}) {
    if (vertical)
      Form->SetHeight(Form->Height() + delta);
    else
      Form->SetWidth(Form->Width() + delta);
    EXPECT_EQ(StaleScreenPixels(Form->Handle(), L"DockResize"), "") << "step " << ++step;
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, DockResizeOnScreen,
                         testing::Values(ResizeCase{L"Default", tb::tbsmChevron, tb::dpTop},
                                         ResizeCase{L"Default", tb::tbsmWrap, tb::dpTop},
                                         ResizeCase{L"Default", tb::tbsmChevron, tb::dpLeft},
                                         ResizeCase{L"OfficeXP", tb::tbsmChevron, tb::dpTop},
                                         ResizeCase{L"OfficeXP", tb::tbsmWrap, tb::dpTop},
                                         ResizeCase{L"OfficeXP", tb::tbsmChevron, tb::dpBottom},
                                         ResizeCase{L"OfficeXP", tb::tbsmChevron, tb::dpLeft}),
                         [](const testing::TestParamInfo<ResizeCase>& Info) {
                           const ResizeCase& c = Info.param;
                           std::string name(c.Theme, c.Theme + wcslen(c.Theme));
                           name += c.ShrinkMode == tb::tbsmWrap ? "Wrap" : "Chevron";
                           // Whatever is neither top nor left is named Bottom, so a case for
                           // another side needs its own branch here; GoogleTest wants the names
                           // unique.
                           name += c.Position == tb::dpTop    ? "Top"
                                   : c.Position == tb::dpLeft ? "Left"
                                                              : "Bottom";
                           return name;
                         });

}  // namespace
