// Popup shadows without windows: which strips a popup gets, where, and their alpha pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/KovaUtils.h"

using namespace kova;

namespace {

// Writes a line for each slot in use, in slot order: name, v or h, left, top, right, bottom, and
// the side mask. An empty slot gives no line, so a strip too many or too few shows up as a
// difference in the text. In the mask m1 fades at the start (top or left), m3 at both ends, m0 at
// neither.
std::string Dump(const TShadowLayout& Layout) {
  // Indexed by slot, so the order has to match that of the layout's slots.
  static const char* names[] = {"V1", "H1", "V2", "H2", "V3", "H3"};
  std::string out;
  for (int slot = 0; slot < ShadowSlotCount; ++slot) {
    if (!Layout[slot]) continue;
    const auto& s = *Layout[slot];
    const TRect& r = s.Bounds;
    out += std::string(names[slot]) + (s.Vertical ? " v " : " h ") + std::to_string(r.Left) +
           "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom) + " m" + std::to_string(s.SideMask) + "\n";
  }
  return out;
}

struct TLayoutCase {
  const char* Name;
  TRect Parent, Popup;
  // Strip thickness in pixels, which is also how far a fading strip starts in from the corner.
  int C;
  const char* Expected;
};

TEST(ShadowLayout, StripsForPopupsWithAndWithoutAParentItem) {
  const TRect none;
  // For the popup alone with C = 4, the right strip covers x 200 to 204 and starts at 100 + 4 =
  // 104; the bottom strip covers y 300 to 304 and runs from 104 to 204, so the lower right corner
  // belongs to it and the right strip ends at 300. In the last case the strip under the button
  // would run from 0 + 4 = 4 to 3 and is dropped.
  const TLayoutCase cases[] = {
      {"popup alone: right edge fading in at the top, bottom fading at both ends", none,
       {100, 100, 200, 300}, 4,
       "V1 v 200,104,204,300 m1\n"
       "H1 h 104,300,204,304 m3\n"},
      {"solid strips are half as thick", none, {100, 100, 200, 300}, 2,
       "V1 v 200,102,202,300 m1\n"
       "H1 h 102,300,202,302 m3\n"},
      {"monitor left of the primary: negative coordinates", none, {-300, -50, -100, 150}, 4,
       "V1 v -100,-46,-96,150 m1\n"
       "H1 h -296,150,-96,154 m3\n"},
      {"nothing at all", none, none, 4, ""},
      {"drop-down below a narrower button: the button stays unshadowed",
       {100, 50, 150, 72}, {100, 72, 250, 300}, 4,
       "V1 v 150,54,154,72 m1\n"
       "V2 v 250,76,254,300 m1\n"
       "H2 h 104,300,254,304 m3\n"},
      {"drop-down below a wider button", {100, 50, 300, 72}, {100, 72, 250, 300}, 4,
       "V1 v 300,54,304,72 m1\n"
       "V2 v 250,73,254,300 m0\n"
       "H2 h 104,300,254,304 m3\n"
       "H3 h 250,72,304,76 m3\n"},
      {"drop-down right of a button on a wider popup's left", {100, 50, 150, 72},
       {120, 72, 250, 300}, 4,
       "V1 v 150,54,154,72 m1\n"
       "H1 h 104,72,120,76 m1\n"
       "V2 v 250,76,254,300 m1\n"
       "H2 h 124,300,254,304 m3\n"},
      {"popup flipped above its button", {100, 50, 150, 72}, {100, 0, 250, 50}, 4,
       "V1 v 250,4,254,50 m1\n"
       "V2 v 150,51,154,72 m0\n"
       "H2 h 104,72,154,76 m3\n"
       "H3 h 150,50,254,54 m3\n"},
      {"popup right of a button of a vertical toolbar", {0, 100, 22, 122}, {22, 100, 200, 300},
       4,
       "H1 h 4,122,22,126 m1\n"
       "V2 v 200,104,204,304 m3\n"
       "H2 h 26,300,200,304 m1\n"},
      {"popup left of a taller button", {200, 100, 222, 400}, {22, 100, 200, 300}, 4,
       "H1 h 26,300,200,304 m1\n"
       "V2 v 222,104,226,404 m3\n"
       "H2 h 204,400,222,404 m1\n"},
      {"popup right of a taller button starting higher", {0, 100, 22, 400}, {22, 150, 200, 300},
       4,
       "V1 v 22,104,26,150 m1\n"
       "H1 h 4,400,22,404 m1\n"
       "V2 v 200,154,204,304 m3\n"
       "H2 h 22,300,200,304 m0\n"
       "V3 v 22,300,26,404 m3\n"},
      {"overlapping both ways: no strip", {100, 100, 150, 130}, {110, 110, 300, 300}, 4, ""},
      {"strips without area are left out", {0, 100, 3, 122}, {22, 100, 200, 300}, 4,
       "V2 v 200,104,204,304 m3\n"
       "H2 h 26,300,200,304 m1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Dump(ShadowStripLayout(c.Parent, c.Popup, c.C)), c.Expected);
  }
}

// The second rectangle has coordinates but no width (left and right are both 40), so a test for
// all zeros alone would not be enough.
TEST(ShadowLayout, AnEmptyParentRectangleCountsAsNoParent) {
  const TRect popup{10, 10, 60, 90};
  EXPECT_EQ(Dump(ShadowStripLayout({0, 0, 0, 0}, popup, 4)),
            Dump(ShadowStripLayout({40, 5, 40, 30}, popup, 4)));
}

TEST(ShadowBlendMode, LayeredWhenPossibleElseAlphaBlendedElseSolidAtHalfSize) {
  // Low colour wins over both abilities, and layered wins over alpha blending when both are there.
  // Only the solid mode halves the thickness, 4 to 2.
  const struct {
    bool LowColor, Layered, AlphaBlend;
    TShadowBlendMode Mode;
    int Thickness;
  } cases[] = {
      {true, true, true, sbmSolid, 2},       {false, true, true, sbmLayered, 4},
      {false, true, false, sbmLayered, 4},   {false, false, true, sbmAlphaBlend, 4},
      {false, false, false, sbmSolid, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.LowColor << c.Layered << c.AlphaBlend);
    const TShadowBlendMode mode = ShadowBlendMode(c.LowColor, c.Layered, c.AlphaBlend);
    EXPECT_EQ(mode, c.Mode);
    EXPECT_EQ(ShadowStripThickness(4, mode), c.Thickness);
  }
}

// Alpha values of the rendered strip, row by row.
std::vector<std::vector<int>> Render(int W, int H, bool Vertical, uint8_t SideMask) {
  // Filled with a non-zero colour first, so a pixel the renderer leaves untouched fails the colour
  // check below.
  std::vector<uint32_t> pixels(size_t(W) * size_t(H), 0x12345678u);
  RenderShadowAlpha(pixels.data(), W, H, Vertical, SideMask);
  std::vector<std::vector<int>> rows(static_cast<size_t>(H));
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // Rows follow each other from the top without padding; alpha is the highest byte.
      const uint32_t p = pixels[size_t(y) * size_t(W) + size_t(x)];
      EXPECT_EQ(p & 0xFFFFFF, 0u) << "colour is zero at " << x << "," << y;
      rows[size_t(y)].push_back(int(p >> 24));
    }
  return rows;
}

using TRows = std::vector<std::vector<int>>;

// The body fades as 255 - i * 256 div h; a corner pixel has alpha 255 - e with
// e = ((max(a, b) + a + b) shl 7) div m, 0 when e > 254.
TEST(ShadowPixels, HorizontalStripWithBothCorners) {
  // Four corner columns at each end, two body columns between. The body falls by 256 / 4 = 64 a
  // row: 255, 191, 127, 63. In the left corner a counts from 3 down to 0 towards the body, b is
  // the row and m is 4: the first pixel has e = (3 + 3 + 0) * 128 / 4 = 192, alpha 63. In the
  // third row it would be 8 * 32 = 256, over the limit, so alpha is 0.
  EXPECT_EQ(Render(10, 4, false, SHADOW_FADE_START | SHADOW_FADE_END),
            (TRows{{63, 127, 191, 255, 255, 255, 255, 191, 127, 63},
                   {31, 95, 159, 191, 191, 191, 191, 159, 95, 31},
                   {0, 63, 95, 127, 127, 127, 127, 95, 63, 0},
                   {0, 0, 31, 63, 63, 63, 63, 31, 0, 0}}));
}

TEST(ShadowPixels, VerticalStripFadingInAtTheTop) {
  // The same corner turned: the length now runs down the rows and the fade goes from left to
  // right. Rows 0 to 3 are the corner, whose last row already equals the body.
  EXPECT_EQ(Render(4, 6, true, SHADOW_FADE_START),
            (TRows{{63, 31, 0, 0},
                   {127, 95, 63, 0},
                   {191, 159, 95, 31},
                   {255, 191, 127, 63},
                   {255, 191, 127, 63},
                   {255, 191, 127, 63}}));
}

TEST(ShadowPixels, VerticalStripFadingAtBothEnds) {
  // With a thickness of 2 a corner takes two rows, and the one next to the body looks like it:
  // only the first and last rows differ.
  EXPECT_EQ(Render(2, 5, true, SHADOW_FADE_START | SHADOW_FADE_END),
            (TRows{{127, 63}, {255, 127}, {255, 127}, {255, 127}, {127, 63}}));
}

TEST(ShadowPixels, AStripShorterThanItsCornersSplitsItsLengthBetweenThem) {
  // Corners of 5 div 2 = 2 columns each (their outer halves), one body column between.
  EXPECT_EQ(Render(5, 4, false, SHADOW_FADE_START | SHADOW_FADE_END),
            (TRows{{63, 127, 255, 127, 63},
                   {31, 95, 191, 95, 31},
                   {0, 63, 127, 63, 0},
                   {0, 0, 63, 0, 0}}));
  // A single corner takes the whole length.
  EXPECT_EQ(Render(3, 4, false, SHADOW_FADE_START),
            (TRows{{63, 127, 191}, {31, 95, 159}, {0, 63, 95}, {0, 0, 31}}));
}

TEST(ShadowPixels, UnmaskedStripIsAllBody) {
  // Without corners the columns are alike; at height 2 a row loses 256 / 2 = 128.
  EXPECT_EQ(Render(3, 2, false, 0), (TRows{{255, 255, 255}, {127, 127, 127}}));
}

}  // namespace
