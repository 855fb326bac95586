// What the Default theme's tests share: a theme instance, the manager's two switches set for one
// test, and a 32-bit picture to paint on.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/KovaThemes.h"
#include "themes/KovaDefaultTheme.h"
#include "vcl/Graphics.h"
#include "vcl/TestPixels.h"

namespace kova_test {

// Not a colour any system scheme or theme part paints.
constexpr vcl::TColor kKey = 0x563412;

inline vcl::TColor Sys(vcl::TColor Color) { return vcl::ColorToRGB(Color); }

// A picture filled with kKey. Rectangles under test start away from (0, 0), so that painting
// placed by absolute coordinates shows.
class TPicture {
 public:
  TPicture(int W = 96, int H = 64) : FBitmap(W, H, vcl::pf32bit) { Clear(); }
  void Clear() {
    FBitmap.Canvas()->Brush()->SetColor(kKey);
    FBitmap.Canvas()->FillRect({0, 0, FBitmap.Width(), FBitmap.Height()});
  }
  vcl::TCanvas* Canvas() { return FBitmap.Canvas(); }
  vcl::TColor At(int X, int Y) { return PixelAt(FBitmap, X, Y); }
  vcl::TBitmap& Bitmap() { return FBitmap; }
  // Pixels of the rectangle that are not kKey.
  int Painted(const vcl::TRect& R) {
    int n = 0;
    for (int y = R.Top; y < R.Bottom; ++y)
      for (int x = R.Left; x < R.Right; ++x) n += At(x, y) != kKey;
    return n;
  }
  bool SameAs(TPicture& Other) {
    for (int y = 0; y < FBitmap.Height(); ++y)
      for (int x = 0; x < FBitmap.Width(); ++x)
        if (At(x, y) != Other.At(x, y)) return false;
    return true;
  }

 private:
  vcl::TBitmap FBitmap;
};

// The theme with the manager's visual-styles and flat-menu switches set for one test; both are
// put back when it ends.
class DefaultTheme : public testing::Test {
 protected:
  void TearDown() override {
    kova::SetThemeParameter(1, 0);
    kova::SetThemeParameter(2, 0);
    if (HasFailure()) FPicture.Bitmap().SaveToFile(OutputPath(TestName() + L".bmp"));
  }
  // Visual styles on (when the system has them) or off, flat menus forced on or off.
  void Styles(bool VisualStyles) { kova::SetThemeParameter(2, VisualStyles ? 0 : 1); }
  void FlatMenus(bool Flat) { kova::SetThemeParameter(1, Flat ? 2 : 1); }

  static std::wstring TestName() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    return std::wstring(name.begin(), name.end());
  }

  kova::TKovaDefaultTheme FTheme{L"Default"};
  TPicture FPicture;
};

// An item record in a few words.
inline kova::TItemDrawInfo Item(int ViewType, uint32_t Options, bool Enabled, uint8_t Hover = 0,
                                bool Pushed = false, bool Checked = false) {
  kova::TItemDrawInfo p;
  p.ViewType = ViewType;
  p.ItemOptions = Options | kova::ITEM_APPACTIVE;
  p.Enabled = Enabled;
  p.HoverKind = Hover;
  p.Pushed = Pushed;
  p.Checked = Checked;
  return p;
}

}  // namespace kova_test
