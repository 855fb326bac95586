// What every theme does alike, visual styles on and off: captions of floating windows and docked
// panels hide an accelerator mark (the text otherwise drawn as without it), and item images
// under bad arguments are the drawing helpers' assertion on every path (classic or styled, menu
// line or toolbar button, any state), never a fault.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "framework/KovaThemes.h"
#include "framework/KovaUtils.h"
#include "themes/DefaultThemeFixture.h"
#include "themes/KovaOfficeXPTheme.h"
#include "themes/KovaStripesTheme.h"
#include "vcl/ImgList.h"

namespace {

using namespace kova;
using kova_test::Item;
using kova_test::TPicture;

// Makes one theme by name and drives it through painting whose outcome must not depend on the
// theme. The frame tests set the visual-styles switch first, then build the theme, paint the same
// frame with two captions on two pictures and compare them pixel by pixel. The image tests keep
// one theme and flip both manager switches under it. The switches outlive a test, so both fixtures
// put them back in TearDown. A name other than Stripes or OfficeXP yields the Default theme, so a
// misspelt parameter would test Default unnoticed.
std::unique_ptr<TKovaTheme> MakeTheme(const std::string& Name) {
  if (Name == "Stripes") return std::make_unique<TKovaStripesTheme>(L"Stripes");
  if (Name == "OfficeXP") return std::make_unique<TKovaOfficeXPTheme>(L"OfficeXP");
  return std::make_unique<TKovaDefaultTheme>(L"Default");
}

// ---- Frame captions ---------------------------------------------------------------------------

class FrameCaptions : public testing::TestWithParam<std::tuple<std::string, bool>> {
 protected:
  void SetUp() override {
    // The switch comes before MakeTheme, so anything the theme reads at construction already
    // matches the parameter.
    SetThemeParameter(2, std::get<1>(GetParam()) ? 0 : 1);
    FTheme = MakeTheme(std::get<0>(GetParam()));
    // The classic Default caption asks the system for the caption's background by the window.
    FWindow = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 140, 60, nullptr, nullptr, nullptr,
                              nullptr);
  }
  void TearDown() override {
    DestroyWindow(FWindow);
    SetThemeParameter(2, 0);
  }

  void DrawFloating(TPicture& Picture, const String& Caption) {
    SetWindowTextW(FWindow, Caption.c_str());  // the floating window's text is its caption
    TFloatingDrawInfo info;
    info.ParentHandle = FWindow;
    info.ViewType = VIEW_NORMALTOOLBAR | VIEW_FLOATING;
    // The border comes first because the client size is what it leaves: a border 3 wide gives 90 -
    // 2 * 3 = 84. Borders, small caption and client area then add up to the 90 by 50 frame painted
    // below.
    FTheme->GetViewBorderSize(info.ViewType, info.BorderSize);
    info.ClientWidth = 90 - 2 * info.BorderSize.X;
    info.ClientHeight = 50 - 2 * info.BorderSize.Y - GetSystemMetrics(SM_CYSMCAPTION);
    info.ShowCaption = info.IsActive = true;
    info.CloseButtonState = CLOSE_PRESENT;
    // Asking for the border and close button as well lets the comparison catch a mark that
    // disturbs more than the text.
    info.RedrawPart = REDRAW_BORDER | REDRAW_CAPTION | REDRAW_CLOSEBUTTON;
    info.CaptionText = Caption;
    FTheme->DrawFloatingNonClient(Picture.Canvas(), {0, 0, 90, 50}, info);
  }
  void DrawPanel(TPicture& Picture, const String& Caption, bool Vertical) {
    TPanelDrawInfo info;
    info.ViewType = VIEW_NORMALPANEL;
    info.ShowCaption = true;
    info.IsVertical = Vertical;
    info.CloseButtonState = CLOSE_PRESENT;
    info.CaptionText = Caption;
    FTheme->DrawPanelNonClient(Picture.Canvas(), {0, 0, 90, 60}, info);
  }

  std::unique_ptr<TKovaTheme> FTheme;
  HWND FWindow = nullptr;
};

TEST_P(FrameCaptions, HideTheAcceleratorMark) {
  TPicture marked, plain;
  DrawFloating(marked, L"&Format");
  DrawFloating(plain, L"Format");
  EXPECT_TRUE(marked.SameAs(plain)) << "floating";
  // Two untouched pictures would also be the same, so the plain one must show some paint.
  EXPECT_GT(plain.Painted({0, 0, 90, 50}), 0);
  for (bool vertical : {false, true}) {
    TPicture markedPanel, plainPanel;
    DrawPanel(markedPanel, L"&Format", vertical);
    DrawPanel(plainPanel, L"Format", vertical);
    EXPECT_TRUE(markedPanel.SameAs(plainPanel)) << "panel, vertical " << vertical;
  }
  // "&&" stands for one "&", which shows.
  TPicture doubled, single;
  // If hiding the mark simply dropped every "&", this caption would come out as "AB" and the
  // pictures would match.
  DrawFloating(doubled, L"A&&B");
  DrawFloating(single, L"AB");
  EXPECT_FALSE(doubled.SameAs(single));
}

INSTANTIATE_TEST_SUITE_P(EveryTheme, FrameCaptions,
                         testing::Combine(testing::Values("Default", "Stripes", "OfficeXP"),
                                          testing::Bool()),
                         [](const auto& Info) {
                           // gtest takes only letters, digits and underscores in these names,
                           // hence plain joins such as "StripesClassic".
                           return std::get<0>(Info.param) +
                                  (std::get<1>(Info.param) ? "Styles" : "Classic");
                         });

// ---- Item images ------------------------------------------------------------------------------

class ThemeImageArguments : public testing::TestWithParam<std::string> {
 protected:
  void TearDown() override {
    SetThemeParameter(1, 0);
    SetThemeParameter(2, 0);
  }
};

TEST_P(ThemeImageArguments, ANullImageListOrCanvasFailsTheAssertionOnEveryPath) {
  std::unique_ptr<TKovaTheme> theme = MakeTheme(GetParam());
  TPicture picture;
  vcl::TImageList images(nullptr);
  // The size fits the 16 by 16 target rectangle {10, 10, 26, 26}.
  images.SetSize(16, 16);
  struct TLine {
    const char* Name;
    TItemDrawInfo Info;
  };
  const TLine lines[] = {
      {"toolbar button", Item(VIEW_NORMALTOOLBAR, ITEM_TOOLBARSTYLE, true)},
      {"hot button", Item(VIEW_NORMALTOOLBAR, ITEM_TOOLBARSTYLE, true, HOVER_MOUSE)},
      {"pushed button", Item(VIEW_NORMALTOOLBAR, ITEM_TOOLBARSTYLE, true, HOVER_MOUSE, true)},
      {"checked button", Item(VIEW_NORMALTOOLBAR, ITEM_TOOLBARSTYLE, true, 0, false, true)},
      {"disabled button", Item(VIEW_NORMALTOOLBAR, ITEM_TOOLBARSTYLE, false)},
      {"menu line", Item(VIEW_POPUPMENU, 0, true)},
      {"hot menu line", Item(VIEW_POPUPMENU, 0, true, HOVER_KEYBOARD)},
      {"disabled menu line", Item(VIEW_POPUPMENU, 0, false)},
  };
  // Two style settings, two menu settings, eight items and two null arguments make 64 calls for
  // one theme.
  for (int styles = 0; styles < 2; ++styles)
    for (int flat = 0; flat < 2; ++flat)
      for (const TLine& line : lines)
        for (bool nullCanvas : {false, true}) {
          SCOPED_TRACE(std::string(line.Name) + (styles ? ", styles" : ", classic") +
                       (flat ? ", flat menus" : "") + (nullCanvas ? ", null canvas" : ""));
          // The theme was made before the loop, so both switches change under a living instance.
          SetThemeParameter(2, styles ? 0 : 1);
          SetThemeParameter(1, flat ? 2 : 1);
          try {
            // One argument is null at a time: a null canvas comes with a real list, a null list
            // with a real canvas.
            theme->DrawItemImage(nullCanvas ? nullptr : picture.Canvas(), {10, 10, 26, 26},
                                 line.Info, nullCanvas ? &images : nullptr, 0);
            ADD_FAILURE() << "no assertion";
          } catch (const vcl::EAssertionFailed& e) {
            // Only the assertion's type is caught; another C++ exception would leave the loops and
            // fail the test.
            EXPECT_EQ(e.Message(), L"Assertion failure (KovaUtils)");
          }
        }
  // The calls share this picture, so one pixel painted before an assertion was raised shows here.
  EXPECT_EQ(picture.Painted({0, 0, 96, 64}), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryTheme, ThemeImageArguments,
                         testing::Values("Default", "Stripes", "OfficeXP"),
                         [](const auto& Info) { return Info.param; });

}  // namespace
