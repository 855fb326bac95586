// A theme switch of the demo's windows: every window that repaints does so once.
#include <gtest/gtest.h>

#include <string>

#include "core/KovaNexus.h"
#include "demo/Unit1.h"
#include "support/CallCounts.h"
#include "tb/DockFixture.h"

namespace {


// Switches the demo through its themes and counts the paints of each window; this helper labels a
// window in a failure as class and text, such as Edit "Name", with characters beyond ASCII shown
// as question marks.
std::string NameOf(HWND Wnd) {
  wchar_t text[128]{}, cls[64]{};
  GetWindowTextW(Wnd, text, 128);
  GetClassNameW(Wnd, cls, 64);
  std::string name;
  for (const wchar_t* p :
       {static_cast<const wchar_t*>(cls), L" \"", static_cast<const wchar_t*>(text), L"\""})
    for (; *p; ++p) name += char(*p < 128 ? *p : '?');
  return name;
}

TEST(ThemeSwitch, EveryWindowOfTheDemoPaintsOnce) {
  auto* form = vcl::Application->CreateForm<demo::TForm1>();
  kova_test::PumpUntilQuiet();
  for (const wchar_t* theme : {L"Stripes", L"OfficeXP", L"Default", L"Stripes"}) {
    // A new counter for each theme, made once the window is quiet, leaves out paints from creation
    // or the previous switch.
    kova_test::TPaintCounts paints;
    kova::SelectTheme(theme);
    kova_test::PumpUntilQuiet();
    std::string theme8(theme, theme + wcslen(theme));
    // With no paints at all the loop below would check nothing and pass.
    ASSERT_FALSE(paints.PerWindow().empty()) << theme8;
    for (const auto& [wnd, count] : paints.PerWindow())
      EXPECT_EQ(count, 1) << theme8 << ": " << NameOf(wnd);
  }
  delete form;
  kova_test::PumpUntilQuiet();
}

}  // namespace
