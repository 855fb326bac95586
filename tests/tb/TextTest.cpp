// Text services: prefix-aware measuring, hidden prefixes, text turned to run downwards, and the
// menu font that follows the system's setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "support/CallCounts.h"
#include "tb/MenuFixture.h"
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

// Measuring is remembered per font and text: a layout of many thousand captions, done again,
// draws none of them again and measures them as before.
TEST_F(TextBitmap, MeasuringAgainDrawsNothing) {
  std::vector<String> captions;
  for (int i = 0; i < 10000; ++i) captions.push_back(L"Item " + std::to_wstring(i));
  std::vector<int> widths;
  for (const String& caption : captions) widths.push_back(PrefixTextWidth(DC, caption));
  static int drawn;
  drawn = 0;
  static kova_test::TImportPatch* patch;
  kova_test::TImportPatch counting(
      "gdi32.dll", "ExtTextOutW",
      reinterpret_cast<void*>(+[](HDC Dc, int X, int Y, UINT Options, const RECT* R,
                                  LPCWSTR Text, UINT Count, const INT* Dx) -> BOOL {
        ++drawn;
        return reinterpret_cast<decltype(&ExtTextOutW)>(patch->Original())(Dc, X, Y, Options, R,
                                                                          Text, Count, Dx);
      }));
  patch = &counting;
  for (size_t i = 0; i < captions.size(); ++i)
    ASSERT_EQ(PrefixTextWidth(DC, captions[i]), widths[i]) << captions[i];
  EXPECT_EQ(drawn, 0);
  EXPECT_GT(PrefixTextWidth(DC, L"Never measured before"), 0);
  EXPECT_EQ(drawn, 1);
}

// Drawing new runs to find their ink selects their font once for all of them: selecting a font
// costs more than drawing a caption.
TEST_F(TextBitmap, MeasuringNewTextsSelectsTheirFontOnce) {
  static int selected;
  selected = 0;
  static kova_test::TImportPatch* patch;
  kova_test::TImportPatch counting(
      "gdi32.dll", "SelectObject", reinterpret_cast<void*>(+[](HDC Dc, HGDIOBJ Object) -> HGDIOBJ {
        if (GetObjectType(Object) == OBJ_FONT) ++selected;
        return reinterpret_cast<decltype(&SelectObject)>(patch->Original())(Dc, Object);
      }));
  patch = &counting;
  for (int i = 0; i < 200; ++i)
    EXPECT_GT(PrefixTextWidth(DC, L"Selected once " + std::to_wstring(i)), 0);
  EXPECT_LE(selected, 1);
}

// ---- TBDrawText -------------------------------------------------------------------------------

// What TBDrawText measures is the box it draws in: the ink of a text drawn into the box of its
// DT_CALCRECT size lies inside it, clipped or not, at every size of the font and in every quality
// (the system's own drawing places small antialiased glyphs wider apart than it measures them).
TEST_F(TextBitmap, DrawnTextStaysInsideTheBoxItMeasured) {
  vcl::TCanvas* canvas = FBitmap.Canvas();
  for (vcl::TFontQuality quality : {vcl::fqDefault, vcl::fqNonAntialiased, vcl::fqAntialiased})
    for (int height : {-8, -9, -11, -13})
      for (const wchar_t* text : {L"Favorites", L"Everything", L"Back", L"My\r\nFavorites",
                                  L"Refresh\r\nEverything", L"&Options", L"Wavy"}) {
        SCOPED_TRACE(testing::Message() << kova_test::Narrow(text) << " height " << height
                                        << " quality " << int(quality));
        canvas->Font()->SetQuality(quality);
        canvas->Font()->SetHeight(height);
        canvas->Brush()->SetColor(vcl::clWhite);
        canvas->FillRect({0, 0, 120, 200});
        DC = canvas->Handle();
        SetBkMode(DC, TRANSPARENT);
        TRect box(10, 10, 11, 10);
        TBDrawText(DC, text, box, DT_CENTER | DT_CALCRECT);
        TRect drawn = box;
        TBDrawText(DC, text, drawn, DT_CENTER | DT_NOCLIP);
        const TRect ink = InkBounds();
        EXPECT_FALSE(ink.IsEmpty());
        EXPECT_GE(ink.Left, box.Left);
        EXPECT_LE(ink.Right, box.Right);
        EXPECT_GE(ink.Top, box.Top);
        EXPECT_LE(ink.Bottom, box.Bottom);
      }
}

// Only the box grows: the characters keep the system's own spacing.
TEST_F(TextBitmap, DrawnTextKeepsTheSystemsSpacing) {
  vcl::TCanvas* canvas = FBitmap.Canvas();
  vcl::TBitmap expected(120, 200, vcl::pf32bit);
  for (int height : {-9, -11}) {
    SCOPED_TRACE(height);
    canvas->Font()->SetHeight(height);
    canvas->Font()->SetQuality(vcl::fqDefault);
    canvas->FillRect({0, 0, 120, 200});
    TRect box(10, 10, 110, 40);
    TBDrawText(canvas->Handle(), L"Step Forward", box, DT_SINGLELINE | DT_NOCLIP);
    vcl::TCanvas* other = expected.Canvas();
    other->Brush()->SetColor(vcl::clWhite);
    other->FillRect({0, 0, 120, 200});
    other->Font()->Assign(canvas->Font());
    SetBkMode(other->Handle(), TRANSPARENT);
    RECT r{10, 10, 110, 40};
    DrawTextW(other->Handle(), L"Step Forward", -1, &r, DT_SINGLELINE | DT_NOCLIP);
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 120; ++x) ASSERT_EQ(PixelAt(FBitmap, x, y), PixelAt(expected, x, y));
  }
}

TEST_F(TextBitmap, DrawnTextIsPlacedAsDrawTextPlacesIt) {
  const TRect r(10, 10, 110, 60);
  const int line = Metrics.tmHeight;
  struct Case {
    const wchar_t* Text;
    UINT Format;
    TRect Box;  // where the text's cells go
  } cases[] = {
      {L"Left", DT_SINGLELINE, {10, 10, 10 + Width(L"Left"), 10 + line}},
      {L"Right", DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, {110 - Width(L"Right"), 60 - line, 110, 60}},
      {L"Middle",
       DT_SINGLELINE | DT_CENTER | DT_VCENTER,
       {(120 - Width(L"Middle")) / 2, 10 + (50 - line) / 2, (120 + Width(L"Middle")) / 2 + 1,
        10 + (50 - line) / 2 + line}},
      // Lines break at CR LF, LF and CR, each centred on its own; DT_VCENTER needs one line.
      {L"One\r\nTwo\nThree",
       DT_CENTER | DT_VCENTER,
       {(120 - Width(L"Three")) / 2, 10, (120 + Width(L"Three")) / 2 + 1, 10 + 3 * line}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kova_test::Narrow(c.Text));
    FBitmap.Canvas()->FillRect({0, 0, 120, 200});
    TRect box = r;
    TBDrawText(DC, c.Text, box, c.Format);
    const TRect ink = InkBounds();
    EXPECT_GE(ink.Left, c.Box.Left);
    EXPECT_LE(ink.Right, c.Box.Right);
    EXPECT_GE(ink.Top, c.Box.Top);
    EXPECT_LE(ink.Bottom, c.Box.Bottom);
    EXPECT_GT(ink.Width(), (c.Box.Width() - 4) * 2 / 3);
  }
  TRect measured(0, 0, 1, 0);
  EXPECT_EQ(TBDrawText(DC, L"One\r\nTwo\nThree", measured, DT_CALCRECT), 3 * line);
  EXPECT_EQ(measured, TRect(0, 0, Width(L"Three"), 3 * line));
}

TEST_F(TextBitmap, DrawnTextUnderlinesItsAcceleratorClipsAndShortens) {
  const TRect r(10, 10, 110, 40);
  const int baseline = r.Top + Metrics.tmAscent + 1;
  auto underlined = [&](int From, int To) {
    for (int x = From; x < To; ++x)
      if (!Ink(x, baseline)) return false;
    return true;
  };
  TRect box = r;
  TBDrawText(DC, L"&File", box, DT_SINGLELINE);
  EXPECT_TRUE(underlined(r.Left, r.Left + Width(L"F")));
  for (UINT hidden : {UINT(DT_HIDEPREFIX), UINT(DT_NOPREFIX)}) {
    FBitmap.Canvas()->FillRect({0, 0, 120, 200});
    TBDrawText(DC, L"&File", box, DT_SINGLELINE | hidden);
    EXPECT_FALSE(underlined(r.Left + Width(L"&"), r.Left + Width(L"&F"))) << hidden;
    EXPECT_EQ(InkBounds().Width() > Width(L"File"), hidden == UINT(DT_NOPREFIX)) << hidden;
  }
  // The underline is under the character where the system drew it, also where the system draws
  // a run narrower than it measures it.
  auto inkColumns = [&](const String& Text) {
    FBitmap.Canvas()->FillRect({0, 0, 120, 200});
    TRect b = r;
    TBDrawText(DC, Text, b, DT_SINGLELINE | DT_NOPREFIX);
    std::vector<bool> columns(120);
    for (int x = 0; x < 120; ++x)
      for (int y = r.Top; y < baseline; ++y) columns[size_t(x)] = columns[size_t(x)] || Ink(x, y);
    return columns;
  };
  const std::vector<bool> before = inkColumns(L"Select A"), with = inkColumns(L"Select Al");
  FBitmap.Canvas()->FillRect({0, 0, 120, 200});
  box = r;
  TBDrawText(DC, L"Select A&ll", box, DT_SINGLELINE);
  int first = 120, last = -1;  // the accelerator's own ink columns
  for (int x = 0; x < 120; ++x)
    if (with[size_t(x)] && !before[size_t(x)]) first = std::min(first, x), last = x;
  ASSERT_GE(last, 0);
  int underIt = 0, elsewhere = 0;
  for (int x = 0; x < 120; ++x) {
    if (!Ink(x, baseline)) continue;
    if (x >= first && x <= last) ++underIt;
    if (x < first - 2 || x > last + 2) ++elsewhere;  // a cell is wider than its ink
  }
  EXPECT_GT(underIt, 0);
  EXPECT_EQ(elsewhere, 0);
  // Clipped to the box unless DT_NOCLIP; an end ellipsis keeps the text inside it.
  const TRect narrow(10, 10, 40, 40);
  for (UINT format : {UINT(DT_SINGLELINE), UINT(DT_SINGLELINE | DT_NOCLIP),
                      UINT(DT_SINGLELINE | DT_NOCLIP | DT_END_ELLIPSIS)}) {
    SCOPED_TRACE(format);
    FBitmap.Canvas()->FillRect({0, 0, 120, 200});
    box = narrow;
    TBDrawText(DC, L"Far too long", box, format);
    EXPECT_EQ(InkBounds().Right > narrow.Right, format == UINT(DT_SINGLELINE | DT_NOCLIP));
  }
  // Also in a font the system draws wider than it measures.
  FBitmap.Canvas()->Font()->SetHeight(-9);
  FBitmap.Canvas()->Font()->SetQuality(vcl::fqDefault);
  for (const wchar_t* text : {L"Refresh Everything", L"My Favorites are many", L"Backwards Back"})
    for (int right = 30; right < 60; ++right) {
      SCOPED_TRACE(testing::Message() << kova_test::Narrow(text) << " in " << right - 10);
      FBitmap.Canvas()->FillRect({0, 0, 120, 200});
      box = TRect(10, 10, right, 40);
      TBDrawText(FBitmap.Canvas()->Handle(), text, box,
                 DT_SINGLELINE | DT_NOCLIP | DT_END_ELLIPSIS);
      EXPECT_LE(InkBounds().Right, right);
    }
}

// Formats it does not lay out itself go to the system with hidden prefixes resolved.
TEST_F(TextBitmap, WordBreaksAreTheSystemsLayout) {
  const String text = L"Words that &wrap onto the next line";
  TRect box(10, 10, 60, 100);
  TBDrawText(DC, text, box, DT_WORDBREAK | DT_HIDEPREFIX);
  vcl::TBitmap expected(120, 200, vcl::pf32bit);
  vcl::TCanvas* canvas = expected.Canvas();
  canvas->Brush()->SetColor(vcl::clWhite);
  canvas->FillRect({0, 0, 120, 200});
  canvas->Font()->Assign(FBitmap.Canvas()->Font());
  SetBkMode(canvas->Handle(), TRANSPARENT);
  RECT r{10, 10, 60, 100};
  DrawTextW(canvas->Handle(), L"Words that wrap onto the next line", -1, &r,
            DT_WORDBREAK | DT_NOPREFIX);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 120; ++x) ASSERT_EQ(PixelAt(FBitmap, x, y), PixelAt(expected, x, y));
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
