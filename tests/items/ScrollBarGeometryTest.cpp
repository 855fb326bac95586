// The list scroll bar's arithmetic as pure functions: where the buttons, tracks and thumb go,
// which part a point hits, and how far a thumb drag moves the position.
#include <gtest/gtest.h>

#include <string>

#include "items/KovaLists.h"

namespace kova_test {
namespace {

using kova::TKovaScrollBarZones;

std::string Describe(const vcl::TRect& R) {
  if (R.Right == -1) return "-";
  return std::to_string(R.Left) + "," + std::to_string(R.Top) + "," + std::to_string(R.Right) +
         "," + std::to_string(R.Bottom);
}

// Zones 0 to 5: empty track, previous button, page-previous, thumb, page-next, next button.
std::string Describe(const TKovaScrollBarZones& Zones) {
  std::string text;
  for (const vcl::TRect& zone : Zones) text += (text.empty() ? "" : " | ") + Describe(zone);
  return text;
}

struct TZonesCase {
  const char* Name;
  kova::TKovaScrollBarKind Kind;
  int Width, Height, Range, PageLength, Position;
  const char* Expected;
};

TEST(ScrollBarGeometry, ZonesFollowTheFormulas) {
  using kova::kovasbHorizontal;
  using kova::kovasbVertical;
  const TZonesCase cases[] = {
      // (30 - 2) div 2 = 14 pixel buttons leave a track of 2: no thumb, the empty track shows.
      {"short bar", kovasbVertical, 17, 30, 100, 8, 0,
       "0,14,17,16 | 0,0,17,14 | - | - | - | 0,16,17,30"},
      {"buttons just squeezed", kovasbVertical, 17, 36, 100, 8, 0,
       "0,17,17,19 | 0,0,17,17 | - | - | - | 0,19,17,36"},
      // A 100-pixel track: the thumb's natural size round(8) = 8 is kept.
      {"natural thumb at the top", kovasbVertical, 17, 134, 100, 8, 0,
       "- | 0,0,17,17 | 0,17,17,17 | 0,17,17,25 | 0,25,17,117 | 0,117,17,134"},
      {"natural thumb at the end", kovasbVertical, 17, 134, 100, 8, 92,
       "- | 0,0,17,17 | 0,17,17,109 | 0,109,17,117 | 0,117,17,117 | 0,117,17,134"},
      // Natural size 1 pixel: held at 8, placed by round(92 * 496 / 992) = 46.
      {"thumb held at 8", kovasbVertical, 17, 134, 1000, 8, 496,
       "- | 0,0,17,17 | 0,17,17,63 | 0,63,17,71 | 0,71,17,117 | 0,117,17,134"},
      // round(100 * 1 / 200) = round(0.5) = 0 and round(1.5) = 2: halves go to even.
      {"half rounds down to even", kovasbVertical, 17, 134, 200, 50, 1,
       "- | 0,0,17,17 | 0,17,17,17 | 0,17,17,42 | 0,42,17,117 | 0,117,17,134"},
      {"half rounds up to even", kovasbVertical, 17, 134, 200, 50, 3,
       "- | 0,0,17,17 | 0,17,17,19 | 0,19,17,44 | 0,44,17,117 | 0,117,17,134"},
      {"everything fits", kovasbVertical, 17, 134, 8, 8, 0,
       "0,17,17,117 | 0,0,17,17 | - | - | - | 0,117,17,134"},
      {"horizontal", kovasbHorizontal, 134, 17, 100, 8, 50,
       "- | 0,0,17,17 | 17,0,67,17 | 67,0,75,17 | 75,0,117,17 | 117,0,134,17"},
  };
  for (const TZonesCase& c : cases)
    EXPECT_EQ(Describe(kova::ScrollBarZones(c.Kind, c.Width, c.Height, c.Range, c.PageLength,
                                            c.Position)),
              c.Expected)
        << c.Name;
}

TEST(ScrollBarGeometry, HitTestTakesTheFirstPartThatContainsThePoint) {
  const TKovaScrollBarZones zones =
      kova::ScrollBarZones(kova::kovasbVertical, 17, 134, 100, 8, 46);  // thumb 63..71
  const struct {
    vcl::TPoint P;
    kova::TKovaScrollZone Expected;
  } cases[] = {
      {{5, 0}, kova::kszPrevButton}, {{5, 16}, kova::kszPrevButton},  {{5, 17}, kova::kszPrevPage},
      {{5, 62}, kova::kszPrevPage},  {{5, 63}, kova::kszThumb},       {{16, 70}, kova::kszThumb},
      {{5, 71}, kova::kszNextPage},  {{5, 117}, kova::kszNextButton}, {{5, 134}, kova::kszNone},
      {{17, 50}, kova::kszNone},     {{-1, 50}, kova::kszNone},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kova::ScrollBarHitTest(zones, c.P), c.Expected) << c.P.X << "," << c.P.Y;
  // Without a thumb the empty track hits nothing.
  EXPECT_EQ(kova::ScrollBarHitTest(kova::ScrollBarZones(kova::kovasbVertical, 17, 30, 100, 8, 0),
                                   {5, 15}),
            kova::kszNone);
}

TEST(ScrollBarGeometry, DragUnitsDependOnWhetherTheThumbHasItsNaturalSize) {
  const struct {
    int Distance, Track, Range, PageLength, Expected;
  } cases[] = {
      {46, 100, 100, 8, 46},  // natural 8-pixel thumb: pixels map to the range
      {-10, 100, 100, 8, -10}, {46, 100, 1000, 8, 496},  // held at 8: round(46 * 992 / 92)
      {1, 100, 1000, 8, 11},                             // round(10.78)
      {5, 100, 200, 50, 10},   {3, 0, 100, 8, 0},        // no track: no movement
  };
  for (const auto& c : cases)
    EXPECT_EQ(kova::ScrollBarDragUnits(c.Distance, c.Track, c.Range, c.PageLength), c.Expected)
        << c.Distance << " over " << c.Track << " for " << c.Range << "/" << c.PageLength;
}

}  // namespace
}  // namespace kova_test
