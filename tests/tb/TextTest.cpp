// Text services: prefix-aware measuring, hidden prefixes, text turned to run downwards, and the
// menu font that follows the system's setting.
#include <gtest/gtest.h>

#include <cstddef>

#include "tb/TBText.h"
#include "tb/TBView.h"
#include "vcl/Forms.h"
#include "vcl/TestPixels.h"

using namespace tb;
using kova_test::PixelAt;
using vcl::String;
using vcl::TRect;

namespace {

// A white 32-bit bitmap with a non-antialiased font, so that ink is black or white only.
class TextBitmap : public testing::Test {
 protected:
  void SetUp() override {
    FBitmap.SetPixelFormat(vcl::pf32bit);
    FBitmap.SetSize(120, 200);
    vcl::TCanvas* canvas = FBitmap.Canvas();
    canvas->Brush()->SetColor(vcl::clWhite);
    canvas->FillRect({0, 0, 120, 200});
    canvas->Font()->SetName(L"Tahoma");
    canvas->Font()->SetHeight(-11);
    canvas->Font()->SetQuality(vcl::fqNonAntialiased);
    canvas->Font()->SetColor(vcl::clBlack);
    DC = canvas->Handle();
    SetBkMode(DC, TRANSPARENT);
    GetTextMetricsW(DC, &Metrics);
  }
  void TearDown() override { kova_test::SaveIfFailed(FBitmap, L"TextTest"); }

  int Width(const String& Text) {
    SIZE s{};
    GetTextExtentPoint32W(DC, Text.c_str(), int(Text.size()), &s);
    return s.cx;
  }
  bool Ink(int X, int Y) { return PixelAt(FBitmap, X, Y) != vcl::clWhite; }
  // The smallest rectangle holding every ink pixel.
  TRect InkBounds() {
    TRect r{FBitmap.Width(), FBitmap.Height(), 0, 0};
    for (int y = 0; y < FBitmap.Height(); ++y)
      for (int x = 0; x < FBitmap.Width(); ++x)
        if (Ink(x, y)) {
          r.Left = std::min(r.Left, x);
          r.Top = std::min(r.Top, y);
          r.Right = std::max(r.Right, x + 1);
          r.Bottom = std::max(r.Bottom, y + 1);
        }
    return r;
  }

  vcl::TBitmap FBitmap;
  HDC DC = nullptr;
  TEXTMETRICW Metrics{};
};

TEST_F(TextBitmap, PrefixWidthCountsWhatIsDrawn) {
  struct Case {
    const wchar_t* Text;
    UINT Format;
    const wchar_t* Drawn;
  } cases[] = {
      {L"&File", 0, L"File"},
      {L"Save && E&xit", 0, L"Save & Exit"},
      {L"&File", DT_HIDEPREFIX, L"File"},
      {L"&File", DT_NOPREFIX, L"&File"},
      {L"", 0, L""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PrefixTextWidth(DC, c.Text, c.Format), Width(c.Drawn)) << c.Text << ' ' << c.Format;
}

TEST(HiddenPrefix, StripsMarksOnlyWhenHidden) {
  struct Case {
    const wchar_t* Text;
    UINT Format;
    const wchar_t* Text2;
    UINT Format2;
  } cases[] = {
      {L"Save && E&xit", DT_HIDEPREFIX | DT_SINGLELINE, L"Save & Exit",
       DT_NOPREFIX | DT_SINGLELINE},
      {L"&File", DT_SINGLELINE, L"&File", DT_SINGLELINE},
      {L"&File", DT_HIDEPREFIX | DT_NOPREFIX, L"&File", DT_HIDEPREFIX | DT_NOPREFIX},
  };
  for (const Case& c : cases) {
    String text = c.Text;
    UINT format = c.Format;
    ResolveHiddenPrefix(text, format);
    EXPECT_EQ(text, c.Text2);
    EXPECT_EQ(format, c.Format2);
  }
}

TEST_F(TextBitmap, RotatedSizeIsFontHeightByPrefixWidth) {
  vcl::TSize size = RotatedTextSize(DC, L"&Options");
  EXPECT_EQ(size.cx, Metrics.tmHeight);
  EXPECT_EQ(size.cy, Width(L"Options"));
}

TEST_F(TextBitmap, RotatedTextRunsDownwardsInsideItsBox) {
  const TRect r(10, 10, 60, 190);
  DrawRotatedText(DC, L"Downwards", r, DT_SINGLELINE);
  TRect ink = InkBounds();
  // Reads downwards: far longer than wide, in the column right of the box's right edge less the
  // font height, starting at the top.
  EXPECT_GT(ink.Height(), 2 * ink.Width());
  EXPECT_LE(ink.Height(), Width(L"Downwards"));
  EXPECT_GE(ink.Left, r.Right - Metrics.tmHeight);
  EXPECT_LE(ink.Right, r.Right);
  EXPECT_LT(ink.Top, r.Top + 4);
}

TEST_F(TextBitmap, RotatedTextCentresAlongAndAcross) {
  const TRect r(10, 10, 60, 190);
  DrawRotatedText(DC, L"Centred", r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  TRect ink = InkBounds();
  EXPECT_NEAR((ink.Top + ink.Bottom) / 2, (r.Top + r.Bottom) / 2, 3);
  EXPECT_NEAR((ink.Left + ink.Right) / 2, (r.Left + r.Right) / 2, 3);
}

TEST_F(TextBitmap, RotatedEllipsisKeepsTheRunInItsBox) {
  const TRect r(10, 10, 60, 50);
  const String text = L"A caption far too long for its box";
  ASSERT_GT(Width(text), r.Height());
  DrawRotatedText(DC, text, r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
  TRect ink = InkBounds();
  EXPECT_GE(ink.Top, r.Top - 1);  // a glyph may overhang its cell by a pixel
  EXPECT_LE(ink.Bottom, r.Bottom);
  EXPECT_GT(ink.Height(), r.Height() / 2);
}

// The accelerator's underline: one pixel below the baseline, as long as its character.
TEST_F(TextBitmap, RotatedPrefixIsUnderlinedUnlessHidden) {
  const TRect r(10, 10, 60, 190);
  const int x = r.Right - Metrics.tmAscent - 1;
  const int from = r.Top, to = r.Top + Width(L"F");
  auto underlined = [&] {
    for (int y = from; y < to; ++y)
      if (!Ink(x, y)) return false;
    return true;
  };
  auto clear = [&] {
    for (int y = from; y < to; ++y)
      if (Ink(x, y)) return false;
    return true;
  };
  DrawRotatedText(DC, L"&File", r, DT_SINGLELINE);
  EXPECT_TRUE(underlined());
  FBitmap.Canvas()->FillRect({0, 0, 120, 200});
  DrawRotatedText(DC, L"&File", r, DT_SINGLELINE | DT_HIDEPREFIX);
  EXPECT_TRUE(clear());
  EXPECT_FALSE(InkBounds().IsEmpty());
}

// Sets the system's metrics and tells the top-level windows, as the system does on Windows (the
// SPIF_SENDCHANGE of Wine does not broadcast this one).
void SetNonClientMetrics(NONCLIENTMETRICSW Metrics) {
  ASSERT_TRUE(SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, Metrics.cbSize, &Metrics, 0));
  DWORD_PTR result = 0;
  SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0,
                      SMTO_ABORTIFHUNG, 2000, &result);
}

TEST(MenuFont, FollowsTheSystemSetting) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = UINT(offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth));
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0));
  EXPECT_EQ(MenuFont()->Name(), String(metrics.lfMenuFont.lfFaceName));
  EXPECT_EQ(MenuFont()->Height(), metrics.lfMenuFont.lfHeight);
  EXPECT_FALSE(RefreshMenuFont());

  // A settings change reaches the watcher, which reads the font again.
  TBTextInitialize();
  int changes = 0;
  MenuFont()->OnChange = [&](vcl::TObject*) { ++changes; };
  NONCLIENTMETRICSW changed = metrics;
  changed.lfMenuFont.lfHeight = metrics.lfMenuFont.lfHeight - 3;
  SetNonClientMetrics(changed);
  EXPECT_EQ(MenuFont()->Height(), changed.lfMenuFont.lfHeight);
  EXPECT_EQ(changes, 1);
  SetNonClientMetrics(metrics);
  EXPECT_EQ(MenuFont()->Height(), metrics.lfMenuFont.lfHeight);
  MenuFont()->OnChange = nullptr;
  TBTextFinalize();
}

// Every view follows the one watched font, also one made before the change: bars and open menus
// never mix two fonts.
TEST(MenuFont, EveryViewFollowsIt) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = UINT(offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth));
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0));
  TBTextInitialize();
  TTBRootItem root(nullptr);
  root.Add(new TTBCustomItem(nullptr));
  TTBView before(nullptr, nullptr, &root, tbvsToolbar);
  before.UpdatePositions();
  int layouts = 0;
  before.OnPositionsChanged = [&](vcl::TObject*) { ++layouts; };
  NONCLIENTMETRICSW changed = metrics;
  changed.lfMenuFont.lfHeight = metrics.lfMenuFont.lfHeight - 5;
  SetNonClientMetrics(changed);
  TTBView after(nullptr, nullptr, &root, tbvsMenu);
  EXPECT_EQ(before.Font()->Height(), changed.lfMenuFont.lfHeight);
  EXPECT_EQ(after.Font()->Height(), changed.lfMenuFont.lfHeight);
  before.ValidatePositions();
  EXPECT_EQ(layouts, 1);  // measured again in the new font
  SetNonClientMetrics(metrics);
  EXPECT_EQ(before.Font()->Height(), metrics.lfMenuFont.lfHeight);
  EXPECT_EQ(after.Font()->Height(), metrics.lfMenuFont.lfHeight);
  TBTextFinalize();
}

}  // namespace
