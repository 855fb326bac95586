// The demo's Edit menu open while OfficeXP is picked: the open popup takes the new theme's frame
// and size at once, and the screen shows it so (kept as a picture).
#include <gtest/gtest.h>

#include "core/KovaNexus.h"
#include "core/KovaViewers.h"
#include "demo/Unit1.h"
#include "demo/Unit2.h"
#include "support/TestEnvironment.h"
#include "tb/DockFixture.h"
#include "tb/TBFrame.h"
#include "vcl/TestPixels.h"

using vcl::TPoint;
using vcl::TRect;

namespace {

using kova_test::Printed;
using kova_test::ScreenPicture;

TEST(DemoThemeSwitch, AnOpenMenuTakesTheNewThemesFrameAndSizeAtOnce) {
  auto* form1 = vcl::Application->CreateForm<demo::TForm1>();
  vcl::Application->CreateForm<demo::TForm2>();
  form1->Show();
  kova_test::PumpUntilQuiet();
  tb::TTBView* bar = form1->TBToolbar1->View();
  // The test owns the popup so that it can destroy it itself, ahead of the form whose menu item
  // and toolbar view it was created from.
  std::unique_ptr<tb::TTBPopupWindow> menu(
      form1->mnEdit->CreatePopup(bar, bar->Find(form1->mnEdit), false, false));
  ASSERT_NE(menu, nullptr);
  kova_test::PumpUntilQuiet();
  // With another theme active here, the switch below might change nothing and the test would prove
  // nothing.
  ASSERT_EQ(kova::CurrentThemeName(), L"Default");

  kova::SelectTheme(L"OfficeXP");
  kova_test::PumpUntilQuiet();
  HWND wnd = menu->Handle();
  vcl::TPoint border;
  // The expected border is read from the theme after the switch, so it is the new theme's value.
  kova::CurrentTheme->GetViewBorderSize(kova::GetViewType(menu->View()), border);
  const TRect r = tb::WindowScreenRect(wnd);
  EXPECT_EQ(tb_test::MeasuredFrame(wnd), TRect(border.X, border.Y, border.X, border.Y));
  // The window is the view plus a border on both sides: a view 100 wide with a border of 2 needs
  // 104.
  EXPECT_EQ(r.Width(), menu->View()->Size().cx + 2 * border.X);
  EXPECT_EQ(r.Height(), menu->View()->Size().cy + 2 * border.Y);
  const TRect work = vcl::Screen->WorkAreaRect();
  EXPECT_TRUE(r.Left >= work.Left && r.Top >= work.Top && r.Right <= work.Right &&
              r.Bottom <= work.Bottom);
  // The screen catches up with the window a moment after it painted.
  const std::unique_ptr<vcl::TBitmap> painted = Printed(wnd);
  // The bottom corners depend on the popup's size. Right and bottom are exclusive, hence the - 1:
  // a 104 by 60 popup has them at (0, 59) and (103, 59).
  const TPoint corners[] = {{0, r.Height() - 1}, {r.Width() - 1, r.Height() - 1}};
  // Each try takes a new picture of the screen and compares it with what the window painted.
  const bool shown = kova_test::PumpUntil(
      [&] {
        const std::unique_ptr<vcl::TBitmap> screen = ScreenPicture(r);
        for (TPoint p : corners)
          if (kova_test::PixelAt(*screen, p.X, p.Y) != kova_test::PixelAt(*painted, p.X, p.Y))
            return false;
        return true;
      },
      2000);
  EXPECT_TRUE(shown) << "the screen does not show the menu's new frame";
  const TRect form = tb::WindowScreenRect(form1->Handle());
  RECT all;
  // The popup may reach beyond the form, so the saved picture covers the union of both rectangles.
  const RECT a = form, b = r;
  UnionRect(&all, &a, &b);
  ScreenPicture(all)->SaveToFile(kova_test::OutputPath(L"DemoMenuOpenDuringThemeSwitch.bmp"));

  menu.reset();
  kova::SelectTheme(L"Default");
  while (form1->MDIChildCount()) delete form1->MDIChildren(0);
  delete form1;
  kova_test::PumpUntilQuiet();
}

}  // namespace
