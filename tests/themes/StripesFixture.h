// What the Stripes theme's tests share: a scheme whose colours all differ, so that a pixel names
// its colour, the theme under it, and a picture to paint on.
#pragma once

#include <gtest/gtest.h>

#include "framework/KovaUtils.h"
#include "themes/DefaultThemeFixture.h"
#include "themes/KovaStripesTheme.h"
#include "themes/OfficeXPFixture.h"

namespace stripes_test {

using namespace kova;
using kova_test::Item;
using kova_test::kKey;
using kova_test::Sys;
using kova_test::TPicture;
using vcl::TColor;
using vcl::TRect;

constexpr int TB = VIEW_NORMALTOOLBAR, OPAQUE_TB = VIEW_NORMALTOOLBAR | VIEW_OPAQUEITEMS;
constexpr int MENU = VIEW_POPUPMENU;
constexpr uint32_t TS = ITEM_TOOLBARSTYLE;
const TColor Face = vcl::clBtnFace, Light = vcl::clBtnHighlight, Shadow = vcl::clBtnShadow;

// BtnFace, Window, BtnText, BtnShadow, Highlight, HighlightText, BtnHighlight, MenuText,
// WindowText, GrayText: every one apart from the others.
constexpr oxp_test::TSchemeInputs kScheme = {0xC0C8D0, 0xF0F4F8, 0x102030, 0x707880, 0x903010,
                                             0xE8F0F8, 0xFEFEFE, 0x203040, 0x000010, 0x808890};

// The embossed stripes of a background in Color: a dark row, then a light row, every 5 rows.
struct TStripe {
  TColor Dark, Light;
};
inline TStripe StripeOf(TColor Color) {
  const int intensity = ColorIntensity(Color);
  const int lift = intensity < 200 ? (200 - intensity) / 20 + 16 : 16;
  return {LightenColor(Color, -16), LightenColor(Color, lift)};
}

class StripesTheme : public testing::Test {
 protected:
  void TearDown() override {
    SetThemeParameter(1, 0);
    SetThemeParameter(2, 0);
    if (HasFailure())
      FPicture.Bitmap().SaveToFile(kova_test::OutputPath(oxp_test::TestName() + L".bmp"));
  }
  void FlatMenus(bool Flat) { SetThemeParameter(1, Flat ? 2 : 1); }
  TColor At(int X, int Y) { return FPicture.At(X, Y); }
  // The checkerboard of DitherRect(Color1, Color2) around (X, Y): Color2 where x + y is even.
  bool Dithered(int X, int Y, TColor Color1, TColor Color2) {
    const TColor even = Sys(Color2), odd = Sys(Color1);
    const bool evenFirst = (X + Y) % 2 == 0;
    return At(X, Y) == (evenFirst ? even : odd) && At(X + 1, Y) == (evenFirst ? odd : even);
  }
  TColor Line() const { return Sys(FTheme.LineColor()); }
  static TColor HotFace() { return MixColors(Light, Face, 192); }
  static TColor PushFace() { return MixColors(Light, Face, 126); }

  oxp_test::TSystemScheme FScheme{kScheme};
  TKovaStripesTheme FTheme{L"Stripes"};
  TPicture FPicture;
};

}  // namespace stripes_test
