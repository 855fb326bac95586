// The image routines on a known 16x16 image over a known background, pixel by pixel.
//
// The image: rows 0-1 and columns 12-15 are transparent; below that, bands of two rows each in
// black, white, grey $808080, orange (R $C0 G $60 B $30), the key value $203241 (in pixel
// order), dark blue (B $80) and near-white $FDFDFD. The canvas is 20x20 in BG (R $40 G $80
// B $60); the image goes to (2, 2).
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/KovaUtils.h"
#include "support/CallCounts.h"
#include "vcl/ImgList.h"
#include "vcl/TestPixels.h"

using namespace kova;
using kova_test::PixelAt;
using vcl::TBitmap;

namespace {

constexpr TColor Mask = 0xFF00FF, BG = 0x608040, Ink = 0x20E040;
constexpr int Bands = 7;
constexpr std::array<TColor, Bands> BandColors = {0x000000, 0xFFFFFF, 0x808080, 0x3060C0,
                                                  0x413220, 0x800000, 0xFDFDFD};
using TBandTable = std::array<TColor, Bands>;

class Images : public testing::Test {
 protected:
  void SetUp() override {
    FList.SetSize(16, 16);
    TBitmap image(16, 16, vcl::pf32bit);
    vcl::TCanvas* c = image.Canvas();
    c->Brush()->SetColor(Mask);
    c->FillRect({0, 0, 16, 16});
    for (int band = 0; band < Bands; ++band) {
      c->Brush()->SetColor(BandColors[size_t(band)]);
      c->FillRect({0, 2 + 2 * band, 12, 4 + 2 * band});
    }
    ASSERT_EQ(FList.AddMasked(&image, Mask), 0);
    FCanvas.SetSize(20, 20);
    FCanvas.Canvas()->Brush()->SetColor(BG);
    FCanvas.Canvas()->FillRect({0, 0, 20, 20});
  }
  void TearDown() override {
    const char* name = testing::UnitTest::GetInstance()->current_test_info()->name();
    kova_test::SaveIfFailed(FCanvas, L"Images" + std::wstring(name, name + strlen(name)));
  }

  // Every pixel of the canvas: BG outside Drawn and where the image is transparent, the band's
  // expected colour elsewhere.
  void ExpectPixels(const TBandTable& Expected, const TRect& Drawn = {2, 2, 18, 18}) {
    int failures = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        TColor want = BG;
        const int ix = x - 2, iy = y - 2;
        if (Drawn.Contains({x, y}) && ix < 12 && iy >= 2) want = Expected[size_t((iy - 2) / 2)];
        const TColor got = PixelAt(FCanvas, x, y);
        if (got != want && failures++ < 10)
          ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got << " instead of "
                        << want;
      }
    EXPECT_EQ(failures, 0);
  }

  vcl::TImageList FList{nullptr};
  TBitmap FCanvas{0, 0, vcl::pf32bit};
  vcl::TCanvas* Canvas() { return FCanvas.Canvas(); }
};

const TRect Full{2, 2, 18, 18};

TEST_F(Images, AdaptedOnALightBackgroundIsThePlainImage) {
  DrawImageAdapted(Canvas(), Full, &FList, false, 0);
  ExpectPixels(BandColors);
}

TEST_F(Images, AdaptedOnADarkBackgroundSwapsNearWhiteAndNearBlackAndBrightens) {
  DrawImageAdapted(Canvas(), Full, &FList, true, 0);
  // grey = 76 R + 150 G + 29 B: white 65025 > $FD00 -> black; black and the blue (3712) below
  // $6400 -> white; the rest keeps its colour; then + 32 on every channel. The key pixels are
  // transparent.
  ExpectPixels({0xFFFFFF, 0x202020, 0xA0A0A0, 0x5080E0, BG, 0xFFFFFF, 0xFFFFFF});
}

TEST_F(Images, TranslucentMixesChangedPixelsByAlpha) {
  DrawImageTranslucent(Canvas(), Full, &FList, 100, 0);
  // (background * 155 + image * 100) shr 8 per channel; black: R 64*155 shr 8 = 38,
  // G 128*155 shr 8 = 77, B 96*155 shr 8 = 58. The key value is image here: it differs from
  // the background.
  ExpectPixels({0x3A4D26, 0x9DB18A, 0x6C7F58, 0x4C7371, 0x536133, 0x6C4D26, 0x9CB089});
}

TEST_F(Images, FadedMixesTheImageTowardsTheColourAndKeepsTransparentParts) {
  DrawImageFaded(Canvas(), Full, &FList, 178, 0xA04020, 0);
  // (image * 178 + colour * 77) shr 8 per channel; black: R 32*77 shr 8 = 9, G 64*77 shr 8 = 19,
  // B 160*77 shr 8 = 48. The key value counts as transparent.
  ExpectPixels({0x301309, 0xE1C4BA, 0x896C62, 0x51568F, BG, 0x891309, 0xE0C3B9});
}

TEST_F(Images, FadedResolvesASystemColour) {
  TBitmap expected(20, 20, vcl::pf32bit);
  expected.Canvas()->Brush()->SetColor(BG);
  expected.Canvas()->FillRect({0, 0, 20, 20});
  DrawImageFaded(expected.Canvas(), Full, &FList, 178, TColor(GetSysColor(COLOR_WINDOW)), 0);
  DrawImageFaded(Canvas(), Full, &FList, 178, vcl::clWindow, 0);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(PixelAt(FCanvas, x, y), PixelAt(expected, x, y));
}

TEST_F(Images, ShadedDarkensTheBackgroundByTheImagesGrey) {
  // F = (grey shr 8) div 3 + 170, each background channel * F shr 8; black: F 170, R 42,
  // G 85, B 63; white: F 254.
  DrawImageShaded(Canvas(), Full, &FList, 0, 0);
  ExpectPixels({0x3F552A, 0x5F7F3F, 0x4F6A35, 0x4E6834, 0x455C2E, 0x41572B, 0x5F7F3F});
}

TEST_F(Images, ShadedLevel2DarkensByAtMost13In256) {
  // F = grey div 20 + 243: black 243, white 255.
  DrawImageShaded(Canvas(), Full, &FList, 2, 0);
  ExpectPixels({0x5B793C, 0x5F7F3F, 0x5D7C3E, 0x5D7C3E, 0x5B7A3D, 0x5B793C, 0x5F7F3F});
}

TEST_F(Images, ShadedLevelOutsideZeroToTwoFailsTheAssertion) {
  for (int level : {-1, 3}) {
    SCOPED_TRACE(level);
    try {
      DrawImageShaded(Canvas(), Full, &FList, level, 0);
      ADD_FAILURE() << "no assertion";
    } catch (const vcl::EAssertionFailed& e) {
      EXPECT_NE(e.Message().find(L"KovaUtils"), vcl::String::npos);
    }
  }
  ExpectPixels({BG, BG, BG, BG, BG, BG, BG});
}

// A missing canvas or image list is the unit's assertion on every routine and in every mode,
// also where the routine would otherwise return before touching either (an empty rectangle).
TEST_F(Images, ANullCanvasOrImageListFailsTheAssertionInEveryRoutine) {
  using TRoutine = std::function<void(vcl::TCanvas*, const TRect&, vcl::TCustomImageList*)>;
  const std::vector<std::pair<const char*, TRoutine>> routines = {
      {"adapted", [](auto c, auto& r, auto l) { DrawImageAdapted(c, r, l, false, 0); }},
      {"adapted dark", [](auto c, auto& r, auto l) { DrawImageAdapted(c, r, l, true, 0); }},
      {"translucent", [](auto c, auto& r, auto l) { DrawImageTranslucent(c, r, l, 100, 0); }},
      {"faded", [](auto c, auto& r, auto l) { DrawImageFaded(c, r, l, 100, Ink, 0); }},
      {"shaded", [](auto c, auto& r, auto l) { DrawImageShaded(c, r, l, 1, 0); }},
      {"silhouette", [](auto c, auto& r, auto l) { DrawImageSilhouette(c, r, l, Ink, 0); }},
      {"shadow", [](auto c, auto& r, auto l) { DrawImageShadow(c, r, l, Ink, 0); }},
  };
  for (const auto& [name, routine] : routines)
    for (const TRect& r : {Full, TRect(4, 4, 4, 4)})
      for (bool nullCanvas : {false, true}) {
        SCOPED_TRACE(std::string(name) + (nullCanvas ? " null canvas" : " null list") +
                     (r.IsEmpty() ? " empty" : ""));
        try {
          routine(nullCanvas ? nullptr : Canvas(), r, nullCanvas ? &FList : nullptr);
          ADD_FAILURE() << "no assertion";
        } catch (const vcl::EAssertionFailed& e) {
          EXPECT_EQ(e.Message(), L"Assertion failure (KovaUtils)");
        }
      }
  ExpectPixels({BG, BG, BG, BG, BG, BG, BG});
}

TEST_F(Images, SilhouettePaintsTheDarkPartsInTheColour) {
  // Dark: pure black, or 76 R + 150 G + 29 B below 46081 (white and $FDFDFD are not).
  DrawImageSilhouette(Canvas(), Full, &FList, Ink, 0);
  ExpectPixels({Ink, BG, Ink, Ink, Ink, Ink, BG});
}

TEST_F(Images, ShadowPaintsEveryCoveredPixelInTheColour) {
  // The key value counts as uncovered.
  DrawImageShadow(Canvas(), Full, &FList, Ink, 0);
  ExpectPixels({Ink, Ink, Ink, Ink, BG, Ink, Ink});
}

TEST_F(Images, AnImageLargerThanRIsClippedToRsSize) {
  const TRect small{2, 2, 10, 9};  // 8 x 7: the transparent rows, black, white and one grey row
  DrawImageShadow(Canvas(), small, &FList, Ink, 0);
  ExpectPixels({Ink, Ink, Ink, Ink, BG, Ink, Ink}, small);
  DrawImageTranslucent(Canvas(), {12, 12, 12, 20}, &FList, 100, 0);  // empty: nothing drawn
  DrawImageFaded(Canvas(), {12, 12, 8, 20}, &FList, 100, Ink, 0);
  ExpectPixels({Ink, Ink, Ink, Ink, BG, Ink, Ink}, small);
}

// ---- Pixels against their recorded values ----------------------------------------------------

// A value from X, Y and Seed that looks random.
uint32_t Scramble(int X, int Y, uint32_t Seed) {
  uint32_t h = Seed ^ (uint32_t(X) * 0x9E3779B1u) ^ (uint32_t(Y) * 0x85EBCA77u);
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h;
}

// An image of W x H pixels: about a quarter transparent, the rest black, white, near-white, the
// key value or any colour.
void AddScrambledImage(vcl::TImageList& List, int W, int H) {
  List.SetSize(W, H);
  TBitmap image(W, H, vcl::pf32bit);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const uint32_t r = Scramble(x, y, uint32_t(W * 100 + H));
      static constexpr TColor Special[] = {Mask, Mask, 0x000000, 0xFFFFFF, 0xFDFDFD, 0x413220};
      const TColor color = r % 8 < 6 ? Special[r % 8] : TColor(r >> 8 & 0xFFFFFF);
      image.Canvas()->SetPixels(x, y, color);
    }
  ASSERT_EQ(List.AddMasked(&image, Mask), 0);
}

// FNV-1a of every pixel of the bitmap, alpha masked.
uint32_t PictureHash(TBitmap& Bitmap) {
  uint32_t h = 2166136261u;
  for (int y = 0; y < Bitmap.Height(); ++y)
    for (int x = 0; x < Bitmap.Width(); ++x) {
      const uint32_t p = Bitmap.ScanLine(y)[x] & 0xFFFFFF;
      for (int shift = 0; shift < 24; shift += 8) h = (h ^ ((p >> shift) & 0xFF)) * 16777619u;
    }
  return h;
}

// Every routine draws five images (1 x 1, 3 x 5, 16 x 16, 16 x 16 clipped to 7 x 9, 24 x 20 in a
// larger rectangle) over a scrambled background; the pictures are those the routines gave when
// they read their pixels row by row.
TEST(ImagePixels, EveryRoutineGivesTheRecordedPicture) {
  struct TShape {
    int W, H;
    TRect R;
  };
  const TShape shapes[] = {{1, 1, {1, 1, 2, 2}},
                           {3, 5, {4, 1, 7, 6}},
                           {16, 16, {9, 1, 25, 17}},
                           {16, 16, {27, 3, 34, 12}},
                           {24, 20, {36, 1, 64, 40}}};
  std::vector<std::unique_ptr<vcl::TImageList>> lists;
  for (const TShape& shape : shapes) {
    lists.push_back(std::make_unique<vcl::TImageList>(nullptr));
    AddScrambledImage(*lists.back(), shape.W, shape.H);
  }
  using TRoutine = std::function<void(vcl::TCanvas*, const TRect&, vcl::TCustomImageList*)>;
  const struct {
    const char* Name;
    TRoutine Draw;
    uint32_t Hash;
  } routines[] = {
      {"adapted dark", [](auto c, auto& r, auto l) { DrawImageAdapted(c, r, l, true, 0); },
       0xc46ffa88},
      {"translucent", [](auto c, auto& r, auto l) { DrawImageTranslucent(c, r, l, 100, 0); },
       0x68c03801},
      {"faded", [](auto c, auto& r, auto l) { DrawImageFaded(c, r, l, 178, 0xA04020, 0); },
       0x1bd689a3},
      {"shaded 0", [](auto c, auto& r, auto l) { DrawImageShaded(c, r, l, 0, 0); }, 0x1fbb89c3},
      {"shaded 1", [](auto c, auto& r, auto l) { DrawImageShaded(c, r, l, 1, 0); }, 0x8f9cfc27},
      {"shaded 2", [](auto c, auto& r, auto l) { DrawImageShaded(c, r, l, 2, 0); }, 0x34b9110c},
      {"silhouette", [](auto c, auto& r, auto l) { DrawImageSilhouette(c, r, l, Ink, 0); },
       0xeab8f9d0},
      {"shadow", [](auto c, auto& r, auto l) { DrawImageShadow(c, r, l, Ink, 0); }, 0xf069caca},
  };
  for (const auto& routine : routines) {
    SCOPED_TRACE(routine.Name);
    TBitmap canvas(64, 48, vcl::pf32bit);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) canvas.Canvas()->SetPixels(x, y, TColor(Scramble(x, y, 7) >> 8));
    for (size_t i = 0; i < std::size(shapes); ++i)
      routine.Draw(canvas.Canvas(), shapes[i].R, lists[i].get());
    EXPECT_EQ(PictureHash(canvas), routine.Hash) << std::hex << "0x" << PictureHash(canvas);
  }
}

// The system's GdiFlush calls while the object lives.
struct TFlushCalls {
  static inline int Count = 0;
  static BOOL WINAPI Counting() {
    ++Count;
    return TRUE;
  }
  kova_test::TImportPatch FPatch{"gdi32.dll", "GdiFlush", reinterpret_cast<void*>(&Counting)};
  TFlushCalls() { Count = 0; }
};

TEST_F(Images, EveryRoutineFlushesOnceForTheWholeImage) {
  const std::vector<std::pair<const char*, std::function<void()>>> routines = {
      {"adapted dark", [&] { DrawImageAdapted(Canvas(), Full, &FList, true, 0); }},
      {"translucent", [&] { DrawImageTranslucent(Canvas(), Full, &FList, 100, 0); }},
      {"faded", [&] { DrawImageFaded(Canvas(), Full, &FList, 100, Ink, 0); }},
      {"shaded", [&] { DrawImageShaded(Canvas(), Full, &FList, 1, 0); }},
      {"silhouette", [&] { DrawImageSilhouette(Canvas(), Full, &FList, Ink, 0); }},
      {"shadow", [&] { DrawImageShadow(Canvas(), Full, &FList, Ink, 0); }},
  };
  for (const auto& [name, draw] : routines) {
    SCOPED_TRACE(name);
    TFlushCalls flushes;
    draw();
    EXPECT_EQ(TFlushCalls::Count, 1);
  }
}

}  // namespace
