// Colour arithmetic at its boundaries. Expected values are worked out by hand from the channel
// formulas; the float results were computed independently with every step rounded to single
// precision.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>

#include "framework/KovaUtils.h"

using namespace kova;
using vcl::clBlack;
using vcl::clWhite;

namespace {

std::string Hex(TColor C) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%08X", unsigned(C));
  return buffer;
}

struct TMixCase {
  TColor C1, C2;
  int W;
  TColor Expected;
};

TEST(MixColors, WeightsChannelsBy256thsTruncated) {
  const TMixCase cases[] = {
      {clWhite, clBlack, 255, 0xFEFEFE},  // W = 255 is almost C1: 255 * 255 >> 8 = 254
      {clBlack, clWhite, 0, 0xFEFEFE},    // W = 0 almost C2
      {clWhite, clBlack, 0, 0x000000},
      {0x804020, 0x804020, 200, 0x7F3F1F},  // C with itself: each channel * 255 / 256
      {0x0000FF, 0xFF0000, 128, 0x7E007F},  // red 255*128>>8 = 127, blue 255*127>>8 = 126
      {0x00FF00, 0x000000, 1, 0x000000},    // 255 * 1 >> 8 = 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Hex(c.C1) + " " + Hex(c.C2) + " W " + std::to_string(c.W));
    EXPECT_EQ(Hex(MixColors(c.C1, c.C2, c.W)), Hex(c.Expected));
  }
}

TEST(MixColors, NegativeWeightsPushPastTheSecondColourClampedPerChannel) {
  const TMixCase cases[] = {
      // -1: c1 * -1 + c2 * 256, >> 8: white over black gives -255 >> 8 = -1, clamped to 0.
      {clWhite, clBlack, -1, 0x000000},
      {clBlack, clWhite, -1, 0xFFFFFF},      // 255 * 256 >> 8 = 255
      {0x808080, 0x404040, -64, 0x2F2F2F},   // (128 * -64 + 64 * 319) >> 8 = 47
      {0x0000FF, 0x00FF00, -255, 0x00FF00},  // red -65025 >> 8 -> 0; green 130050 >> 8 -> 255
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Hex(c.C1) + " " + Hex(c.C2) + " W " + std::to_string(c.W));
    EXPECT_EQ(Hex(MixColors(c.C1, c.C2, c.W)), Hex(c.Expected));
    EXPECT_EQ(Hex(MixColorsNearest(c.C1, c.C2, c.W)), Hex(c.Expected));
  }
}

TEST(MixColors, WeightAboveAByteFailsTheUnitsAssertion) {
  for (int w : {256, 1000}) {
    SCOPED_TRACE(w);
    try {
      MixColors(clWhite, clBlack, w);
      ADD_FAILURE() << "no assertion";
    } catch (const vcl::EAssertionFailed& e) {
      EXPECT_NE(e.Message().find(L"Assertion failure"), vcl::String::npos);
      EXPECT_NE(e.Message().find(L"KovaUtils"), vcl::String::npos);
    }
  }
}

TEST(BlendColors, PercentBelow100PerMilleFrom100HalvesUp) {
  const TMixCase cases[] = {
      {clWhite, clBlack, 50, 0x808080},   // (255*50 + 50) div 100 = 128
      {clWhite, clBlack, 99, 0xFCFCFC},   // 99 percent: (25245 + 50) div 100 = 252
      {clWhite, clBlack, 100, 0x1A1A1A},  // 100 per mille = 10 percent: 26000 div 1000 = 26
      {clWhite, clBlack, 0, 0x000000},
      {clBlack, clWhite, 0, 0xFFFFFF},
      {clWhite, clBlack, 1000, 0xFFFFFF},
      {0x00000A, clBlack, 5, 0x000001},    // 0.5 goes up
      {0x000009, clBlack, 5, 0x000000},    // 0.45 goes down
      {0x000001, clBlack, 500, 0x000001},  // per mille half goes up
      {0x000001, clBlack, 499, 0x000000},
      {clWhite, clBlack, 1100, 0x191919},  // past 1000: 281 masked to 8 bits is 25
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Hex(c.C1) + " " + Hex(c.C2) + " W " + std::to_string(c.W));
    EXPECT_EQ(Hex(BlendColors(c.C1, c.C2, c.W)), Hex(c.Expected));
  }
}

TEST(LightenColor, AddsToEveryChannelAndClamps) {
  const struct {
    TColor C;
    int Amount;
    TColor Expected;
  } cases[] = {
      {0x102030, 32, 0x304050},   {0xF0F0F0, 32, 0xFFFFFF},   {0x102030, -32, 0x000010},
      {0x102030, 0, 0x102030},    {0x7F7F7F, INT_MAX, 0xFFFFFF}, {0x7F7F7F, INT_MIN, 0x000000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Hex(c.C) + " " + std::to_string(c.Amount));
    EXPECT_EQ(Hex(LightenColor(c.C, c.Amount)), Hex(c.Expected));
  }
}

TEST(ColorIntensity, Weights77_151_28) {
  const struct {
    TColor C;
    int Expected;
  } cases[] = {{clWhite, 255}, {clBlack, 0}, {0x0000FF, 76}, {0x00FF00, 150}, {0xFF0000, 27}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Hex(c.C));
    EXPECT_EQ(ColorIntensity(c.C), c.Expected);
  }
}

TEST(IsDarkColor, Weights76_150_30StrictlyBelowThresholdTimes256) {
  const TColor exactly25600 = vcl::RGBColor(100, 120, 0);  // 7600 + 18000
  const TColor exactly25598 = vcl::RGBColor(8, 116, 253);
  const struct {
    TColor C;
    int Threshold;
    bool Dark;
  } cases[] = {
      {clBlack, 100, true},       {clWhite, 100, false},       {exactly25600, 100, false},
      {exactly25600, 101, true},  {exactly25598, 100, true},   {clBlack, 0, false},
      {vcl::RGBColor(0, 109, 0), 64, true},  // 16350 < 16384
      {vcl::RGBColor(0, 110, 0), 64, false},
      {clWhite, INT_MAX, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Hex(c.C) + " threshold " + std::to_string(c.Threshold));
    EXPECT_EQ(IsDarkColor(c.C, c.Threshold), c.Dark);
  }
}

TEST(ColorDistance, ScaledSpaceInSinglePrecisionOnRawBytes) {
  EXPECT_EQ(ColorDistance(clWhite, clBlack), 440.85107421875f);
  EXPECT_EQ(ColorDistance(clBlack, clWhite), 440.85107421875f);
  EXPECT_EQ(ColorDistance(0x804020, 0x102030), 57.965354919433594f);
  EXPECT_EQ(ColorDistance(0x123456, 0x123456), 0.0f);
  // No system-colour resolution: clBtnFace is read as its bytes (red 15).
  EXPECT_EQ(ColorDistance(vcl::clBtnFace, clBlack), 11.470590591430664f);
  EXPECT_EQ(ColorDistance(0x7F00000F, clBlack), ColorDistance(0x0F, clBlack));
}

TEST(AdjustThreshold, DarkBasesDemandUpToTwiceTheDistance) {
  EXPECT_EQ(AdjustThreshold(100, 220), 100.0f);
  EXPECT_EQ(AdjustThreshold(100, 440), 100.0f);
  EXPECT_EQ(AdjustThreshold(100, 0), 200.0f);
  EXPECT_EQ(AdjustThreshold(100, 110), 150.0f);
  EXPECT_GT(AdjustThreshold(100, 219.9f), 100.0f);
}

TEST(HasContrast, ComparesStrictlyAgainstTheAdjustedThreshold) {
  // White on black is far; grey 0x808080 lies 221.3 from black.
  EXPECT_TRUE(HasContrast(clWhite, clBlack, true, 100));
  EXPECT_TRUE(HasContrast(0x808080, clBlack, false, 221));
  EXPECT_FALSE(HasContrast(0x808080, clBlack, true, 111));  // black demands 222 for 111
  EXPECT_FALSE(HasContrast(clBlack, clBlack, false, 0));      // 0 is not above 0
}

struct TContrastCase {
  TColor Color, Base;
  int Threshold;
  TColor Expected;
};

TEST(SetContrast, MovesTheColourToTheAdjustedDistanceFromTheBase) {
  const TContrastCase cases[] = {
      {0x808080, 0x808080, 100, 0x464646},  // grey on itself: towards black
      {0xF0F0F0, 0xFFFFFF, 100, 0xC5C5C5},  // near white: no room above, towards black
      {0xF8F8F8, 0xE0E0E0, 100, 0xA6A6A6},  // brighter than the base but no room above
      {0x303030, 0x202020, 100, 0x858585},  // dark base, brighter colour: towards white
      {0x101010, 0x202020, 100, 0x858585},  // darker colour but no room below: towards white
      {0x000000, 0x000000, 100, 0x747474},  // black on black: mirrored, twice the distance
      {0x0000FF, 0x0000FF, 100, 0x00006D},  // along the red axis towards black
      {0xC08040, 0xC08040, 64, 0x81562B},
      {0x6A240A, 0x6A240A, 50, 0x8B5541},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Hex(c.Color) + " on " + Hex(c.Base) + " T " + std::to_string(c.Threshold));
    TColor color = c.Color;
    SetContrast(color, c.Base, c.Threshold);
    EXPECT_EQ(Hex(color), Hex(c.Expected));
    // At least the adjusted distance away, up to the rounding to whole channels.
    const float required = AdjustThreshold(float(c.Threshold), ColorDistance(c.Base, clBlack));
    EXPECT_GE(ColorDistance(c.Base, color), required - 1.0f);
  }
}

TEST(SetContrast, LeavesAColourThatIsFarEnoughUnchanged) {
  const TContrastCase cases[] = {
      {clWhite, clBlack, 100, clWhite},
      {clBlack, clWhite, 100, clBlack},
      {0x0000FF, 0xFF0000, 100, 0x0000FF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Hex(c.Color) + " on " + Hex(c.Base));
    TColor color = c.Color;
    SetContrast(color, c.Base, c.Threshold);
    EXPECT_EQ(Hex(color), Hex(c.Expected));
  }
}

TEST(SwapRedBlue, ExchangesTheOuterBytesAndClearsTheTop) {
  EXPECT_EQ(SwapRedBlue(0x7F030201), 0x00010203);
  EXPECT_EQ(SwapRedBlue(int(0xFF00FF00u)), 0x0000FF00);
  EXPECT_EQ(SwapRedBlue(0x000000FF), 0x00FF0000);
}

// Every function resolves a system colour before its arithmetic: the results equal those for
// the colour's current RGB value, read from the system.
TEST(ColourUtilities, ResolveSystemColoursFirst) {
  const TColor face = vcl::clBtnFace, window = vcl::clWindow, text = vcl::clBtnText;
  const TColor faceRGB = TColor(GetSysColor(COLOR_BTNFACE));
  const TColor windowRGB = TColor(GetSysColor(COLOR_WINDOW));
  const TColor textRGB = TColor(GetSysColor(COLOR_BTNTEXT));
  EXPECT_EQ(Hex(MixColors(face, window, 100)), Hex(MixColors(faceRGB, windowRGB, 100)));
  EXPECT_EQ(Hex(BlendColors(face, window, 143)), Hex(BlendColors(faceRGB, windowRGB, 143)));
  EXPECT_EQ(Hex(LightenColor(face, 20)), Hex(LightenColor(faceRGB, 20)));
  EXPECT_EQ(ColorIntensity(face), ColorIntensity(faceRGB));
  EXPECT_EQ(IsDarkColor(text, 100), IsDarkColor(textRGB, 100));
  EXPECT_EQ(IsDarkColor(face, 200), IsDarkColor(faceRGB, 200));
  TColor a = face, b = faceRGB;
  SetContrast(a, window, 100);
  SetContrast(b, windowRGB, 100);
  EXPECT_EQ(Hex(a), Hex(b));
  EXPECT_GE(a, 0);  // a plain RGB value
}

}  // namespace
