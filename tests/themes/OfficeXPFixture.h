// What the OfficeXP theme's tests share: system colour schemes set for one test, item records in
// a few words, and a 32-bit picture to paint on and read back as text.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "framework/KovaThemes.h"
#include "themes/KovaOfficeXPTheme.h"
#include "vcl/Graphics.h"
#include "vcl/TestPixels.h"

namespace oxp_test {

using kova::TItemDrawInfo;
using vcl::TColor;
using vcl::TRect;

// The system colours the theme derives its scheme from.
struct TSchemeInputs {
  TColor BtnFace, Window, BtnText, BtnShadow, Highlight, HighlightText, BtnHighlight, MenuText,
      WindowText, GrayText;
};

inline constexpr int kSchemeIndexes[] = {
    COLOR_BTNFACE,       COLOR_WINDOW,       COLOR_BTNTEXT,  COLOR_BTNSHADOW,  COLOR_HIGHLIGHT,
    COLOR_HIGHLIGHTTEXT, COLOR_BTNHIGHLIGHT, COLOR_MENUTEXT, COLOR_WINDOWTEXT, COLOR_GRAYTEXT};

inline std::array<COLORREF, 10> AsArray(const TSchemeInputs& S) {
  return {COLORREF(S.BtnFace),      COLORREF(S.Window),    COLORREF(S.BtnText),
          COLORREF(S.BtnShadow),    COLORREF(S.Highlight), COLORREF(S.HighlightText),
          COLORREF(S.BtnHighlight), COLORREF(S.MenuText),  COLORREF(S.WindowText),
          COLORREF(S.GrayText)};
}

// What the system shows now.
inline TSchemeInputs SystemInputs() {
  auto c = [](int Index) { return TColor(GetSysColor(Index)); };
  return {c(COLOR_BTNFACE),    c(COLOR_WINDOW),        c(COLOR_BTNTEXT),      c(COLOR_BTNSHADOW),
          c(COLOR_HIGHLIGHT),  c(COLOR_HIGHLIGHTTEXT), c(COLOR_BTNHIGHLIGHT), c(COLOR_MENUTEXT),
          c(COLOR_WINDOWTEXT), c(COLOR_GRAYTEXT)};
}

// The Windows 2000 "Windows Standard" scheme.
inline constexpr TSchemeInputs kClassicScheme = {0xC8D0D4, 0xFFFFFF, 0x000000, 0x808080, 0x6A240A,
                                                 0xFFFFFF, 0xFFFFFF, 0x000000, 0x000000, 0x808080};
// Light text on near-black faces: most derived colours need their contrast raised.
inline constexpr TSchemeInputs kDarkScheme = {0x302D2D, 0x1E1E1E, 0xDCDCDC, 0x555050, 0x784F26,
                                              0xFFFFFF, 0x686464, 0xE6E6E6, 0xF0F0F0, 0x808080};

// Sets a scheme with SetSysColors, which tells every top-level window, the theme manager's
// among them; the old colours come back (and are told again) when it goes.
class TSystemScheme {
 public:
  explicit TSystemScheme(const TSchemeInputs& Scheme) : FOld(AsArray(SystemInputs())) {
    Set(AsArray(Scheme));
  }
  TSystemScheme(const TSystemScheme&) = delete;
  TSystemScheme& operator=(const TSystemScheme&) = delete;
  ~TSystemScheme() { Set(FOld); }

 private:
  static void Set(const std::array<COLORREF, 10>& Colors) {
    SetSysColors(int(Colors.size()), kSchemeIndexes, Colors.data());
  }
  std::array<COLORREF, 10> FOld;
};

// A global display flag of the theme manager set for one test, and put back.
class TFlag {
 public:
  TFlag(bool& Flag, bool Value) : FFlag(Flag), FOld(Flag) { Flag = Value; }
  TFlag(const TFlag&) = delete;
  TFlag& operator=(const TFlag&) = delete;
  ~TFlag() { FFlag = FOld; }

 private:
  bool& FFlag;
  bool FOld;
};

// An item record in a few words.
inline TItemDrawInfo Item(int ViewType, bool Enabled = true, uint8_t Hover = kova::HOVER_NONE,
                          bool Pushed = false, bool Checked = false, uint32_t Options = 0) {
  TItemDrawInfo p;
  p.ViewType = ViewType;
  p.ItemOptions = Options;
  p.Enabled = Enabled;
  p.HoverKind = Hover;
  p.Pushed = Pushed;
  p.Checked = Checked;
  return p;
}

// Not a colour any scheme here or the theme paints.
inline constexpr TColor kKey = 0x563412;

inline TColor Rgb(TColor C) { return vcl::ColorToRGB(C); }

// A 32-bit picture filled with kKey.
class TPicture {
 public:
  explicit TPicture(int W = 64, int H = 40) : FBitmap(W, H, vcl::pf32bit) { Clear(); }
  void Reset(int W, int H) {
    FBitmap.SetSize(W, H);
    Clear();
  }
  void Clear() {
    FBitmap.Canvas()->Brush()->SetColor(kKey);
    FBitmap.Canvas()->FillRect({0, 0, FBitmap.Width(), FBitmap.Height()});
  }
  vcl::TCanvas* Canvas() { return FBitmap.Canvas(); }
  vcl::TBitmap& Bitmap() { return FBitmap; }
  TColor At(int X, int Y) { return kova_test::PixelAt(FBitmap, X, Y); }
  // Pixels of R that are not kKey.
  int Painted(const TRect& R) {
    int n = 0;
    for (int y = R.Top; y < R.Bottom; ++y)
      for (int x = R.Left; x < R.Right; ++x) n += At(x, y) != kKey;
    return n;
  }
  // R as text, one row per line: the Legend's character for its colours (system colours
  // resolved), '.' for kKey, '?' for anything else.
  std::string Text(const TRect& R, const std::map<TColor, char>& Legend) {
    std::map<TColor, char> legend{{kKey, '.'}};
    for (auto [color, ch] : Legend) legend[Rgb(color)] = ch;
    std::string out;
    for (int y = R.Top; y < R.Bottom; ++y) {
      for (int x = R.Left; x < R.Right; ++x) {
        auto it = legend.find(At(x, y));
        out += it == legend.end() ? '?' : it->second;
      }
      out += '\n';
    }
    return out;
  }

 private:
  vcl::TBitmap FBitmap;
};

// Joins picture rows written one string per line.
inline std::string Rows(std::initializer_list<const char*> Lines) {
  std::string out;
  for (const char* line : Lines) (out += line) += '\n';
  return out;
}

// The name of the running test, for the picture a failing test leaves behind.
inline std::wstring TestName() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  return std::wstring(name.begin(), name.end());
}

}  // namespace oxp_test
