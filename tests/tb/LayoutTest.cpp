// Toolbar and menu layouts, compared as text: one line per viewer, then the total.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tb/TBLayout.h"

using namespace tb;

namespace {

// Button, separator and chevron sizes as a toolbar measures them; the margins differ on every
// side so that a mix-up of sides or axes shows.
constexpr vcl::TSize kButton{23, 22};
// Left 1, top 2, right 3, bottom 4: a horizontal line of kButton items is 22 + 2 + 4 = 28 high,
// and three of them need 3 * 23 + 1 + 3 = 73 along the flow. Changing a margin shifts nearly every
// expected string below.
const vcl::TRect kMargins(1, 2, 3, 4);

// These builders name just the fields a case is about; the others keep the defaults of
// TTBLayoutItem. Designated initialisers must follow the order in which the struct declares its
// fields.
TTBLayoutItem Button(vcl::TSize Size = kButton) { return {.Size = Size}; }
// The same 6 pixels on both axes, so one separator serves horizontal and vertical cases. In a line
// it takes 6 along the flow and the line's full thickness across; as a line separator it takes 6
// across and the full content length, as in "1,24-52,30 line".
TTBLayoutItem Separator() { return {.Size = {6, 6}, .Kind = tblkSeparator}; }
TTBLayoutItem Chevron() { return {.Size = {13, 13}, .Kind = tblkChevron}; }
TTBLayoutItem Stretched(vcl::TSize Size) { return {.Size = Size, .Stretch = true}; }
TTBLayoutItem RightAligned() { return {.Size = kButton, .RightAlign = true}; }
TTBLayoutItem Unbreakable() { return {.Size = kButton, .NoLineBreak = true}; }

// Right and bottom are exclusive: a 23 wide button at 1 prints as 1 to 24, and the next item
// starts at 24.
std::string Rect(const vcl::TRect& r) {
  std::ostringstream s;
  s << r.Left << ',' << r.Top << '-' << r.Right << ',' << r.Bottom;
  return s.str();
}

// A hidden viewer prints no rectangle, so the tests leave open what its BoundsRect holds. The
// index printed is the item's position in the input, which lets right-aligned items stand out of
// visual order. The expected strings depend on the exact spacing and on "clipped" coming before
// "line".
void DumpViewers(std::ostringstream& s, const std::vector<TTBLayoutViewer>& viewers) {
  for (size_t i = 0; i < viewers.size(); ++i) {
    const TTBLayoutViewer& v = viewers[i];
    s << i << ' ';
    if (v.Placement == tbvpHidden) {
      s << "hidden\n";
      continue;
    }
    s << Rect(v.BoundsRect);
    if (v.Placement == tbvpClipped) s << " clipped";
    if (v.LineSeparator) s << " line";
    s << '\n';
  }
}

// Scrolling, the arrow bands and the top row are not part of this text; a test of a scrolling
// toolbar has to add them itself. The last line has no newline, so more can be appended to it.
std::string Dump(const TTBToolbarLayout& l) {
  std::ostringstream s;
  DumpViewers(s, l.Viewers);
  s << "size " << l.Size.cx << 'x' << l.Size.cy << " lines " << l.LineCount;
  if (l.ChevronNeeded) s << " chevron";
  return s.str();
}

// The bands and the top row are printed just for a scrolling menu, so a case without " scrolling"
// in its text also proves that the menu did not scroll.
std::string Dump(const TTBMenuLayout& l) {
  std::ostringstream s;
  DumpViewers(s, l.Viewers);
  s << "size " << l.Size.cx << 'x' << l.Size.cy;
  if (l.Scrolling) {
    s << " scrolling up " << Rect(l.UpArrowRect) << " rows " << Rect(l.RowsRect) << " down "
      << Rect(l.DownArrowRect) << " top " << l.TopRow << '/' << l.MaxTopRow;
  }
  return s.str();
}

// One layout and its expected dump. Length is the whole extent along the flow, margins included:
// the width of a horizontal or floating view, the height of a vertical one. With std::nullopt no
// end is given, and the view takes the length its items need.
struct ToolbarCase {
  const char* Name;
  TTBViewOrientation Orientation;
  TTBShrinkMode ShrinkMode;
  std::optional<int> Length;
  std::vector<TTBLayoutItem> Items;
  const char* Expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case is reported by
// its name instead of a dump of the struct.
void PrintTo(const ToolbarCase& c, std::ostream* os) { *os << c.Name; }

class ToolbarLayout : public testing::TestWithParam<ToolbarCase> {};

// In the first case the widths 23 + 6 + 23 + 10 and the side margins 4 give 66. The tallest item,
// 22, sets the line's thickness: the 18 high button is centred at 2 + (22 - 18) / 2 = 4, while the
// separator and the stretched item run from 2 to 24. With a chevron and length 80 the content ends
// at 77 and the chevron takes 64 to 77; the 63 pixels left hold two buttons (46) but not three
// (69).
TEST_P(ToolbarLayout, PlacesEveryViewer) {
  const ToolbarCase& c = GetParam();
  // Filled by position, so the order must match the fields of TTBToolbarLayoutParams. What is not
  // listed, such as MaxHeight and TopRow, keeps its default.
  TTBToolbarLayoutParams params{c.Orientation, c.ShrinkMode, kMargins, c.Length};
  EXPECT_EQ(Dump(LayoutToolbar(params, c.Items)), c.Expected);
}

// Content along the flow starts at 1 (left margin), across at 2 (top margin); the content of a
// view of length L ends at L - 3. Vertical: along starts at 2, across at 1, ends at L - 4.
// clang-format off
const ToolbarCase kToolbarCases[] = {
    {"OneLineCentresItemsAndStretchesSeparatorsAndStretchItems", tbvoHorizontal, tbsmNone,
     std::nullopt,
     {Button(), Separator(), Button({23, 18}), Stretched({10, 10})},
     "0 1,2-24,24\n"
     "1 24,2-30,24\n"
     "2 30,4-53,22\n"
     "3 53,2-63,24\n"
     "size 66x28 lines 1"},
    {"VerticalIsTransposed", tbvoVertical, tbsmNone, std::nullopt,
     {Button({22, 23}), Separator(), Button({18, 23})},
     "0 1,2-23,25\n"
     "1 1,25-23,31\n"
     "2 3,31-21,54\n"
     "size 26x58 lines 1"},
    {"RightAlignedItemsGoToTheFarEnd", tbvoHorizontal, tbsmNone, 120,
     {Button(), RightAligned(), Button(), RightAligned()},
     "0 1,2-24,24\n"
     "1 71,2-94,24\n"
     "2 24,2-47,24\n"
     "3 94,2-117,24\n"
     "size 120x28 lines 1"},
    {"RightAlignedItemsFollowWhenTheLineIsFull", tbvoHorizontal, tbsmNone, 50,
     {Button(), Button(), RightAligned()},
     "0 1,2-24,24\n"
     "1 24,2-47,24\n"
     "2 47,2-70,24 clipped\n"
     "size 73x28 lines 1"},
    {"WithoutShrinkingItemsPastTheEndAreClipped", tbvoHorizontal, tbsmNone, 50,
     {Button(), Button(), Button(), Chevron()},
     "0 1,2-24,24\n"
     "1 24,2-47,24\n"
     "2 47,2-70,24 clipped\n"
     "3 hidden\n"
     "size 73x28 lines 1"},
    {"ChevronHidesItemsFromTheEnd", tbvoHorizontal, tbsmChevron, 80,
     {Button(), Button(), Button(), Button(), Chevron()},
     "0 1,2-24,24\n"
     "1 24,2-47,24\n"
     "2 hidden\n"
     "3 hidden\n"
     "4 64,2-77,24\n"
     "size 80x28 lines 1 chevron"},
    {"ChevronLeavesNoSeparatorBeforeIt", tbvoHorizontal, tbsmChevron, 80,
     {Button(), Button(), Separator(), Button(), Button(), Chevron()},
     "0 1,2-24,24\n"
     "1 24,2-47,24\n"
     "2 hidden\n"
     "3 hidden\n"
     "4 hidden\n"
     "5 64,2-77,24\n"
     "size 80x28 lines 1 chevron"},
    {"ChevronBarKeepsTheThicknessOfHiddenItems", tbvoHorizontal, tbsmChevron, 60,
     {Button(), Button(), Button({23, 30}), Chevron()},
     "0 1,6-24,28\n"
     "1 hidden\n"
     "2 hidden\n"
     "3 44,2-57,32\n"
     "size 60x36 lines 1 chevron"},
    {"ChevronNotNeededWhenEverythingFits", tbvoHorizontal, tbsmChevron, 73,
     {Button(), Button(), Button(), Chevron()},
     "0 1,2-24,24\n"
     "1 24,2-47,24\n"
     "2 47,2-70,24\n"
     "3 hidden\n"
     "size 73x28 lines 1"},
    {"ChevronKeepsRightAlignedItemsBesideIt", tbvoHorizontal, tbsmChevron, 90,
     {RightAligned(), Button(), Button(), Button(), Chevron()},
     "0 51,2-74,24\n"
     "1 1,2-24,24\n"
     "2 24,2-47,24\n"
     "3 hidden\n"
     "4 74,2-87,24\n"
     "size 90x28 lines 1 chevron"},
    {"VerticalChevron", tbvoVertical, tbsmChevron, 60,
     {Button({22, 23}), Button({22, 23}), Button({22, 23}), Chevron()},
     "0 1,2-23,25\n"
     "1 hidden\n"
     "2 hidden\n"
     "3 1,43-23,56\n"
     "size 26x60 lines 1 chevron"},
    {"WrapStartsANewLineWhenTheNextItemDoesNotFit", tbvoHorizontal, tbsmWrap, 60,
     {Button(), Button(), Button({23, 16}), Button(), Chevron()},
     "0 1,2-24,24\n"
     "1 24,2-47,24\n"
     "2 1,27-24,43\n"
     "3 24,24-47,46\n"
     "4 hidden\n"
     "size 50x50 lines 2"},
    {"SeparatorThatDoesNotFitBecomesALineSeparator", tbvoHorizontal, tbsmWrap, 55,
     {Button(), Button(), Separator(), Button()},
     "0 1,2-24,24\n"
     "1 24,2-47,24\n"
     "2 1,24-52,30 line\n"
     "3 1,30-24,52\n"
     "size 55x56 lines 2"},
    {"SeparatorEndingAWrappedLineBecomesALineSeparator", tbvoHorizontal, tbsmWrap, 60,
     {Button(), Button(), Separator(), Button(), Button()},
     "0 1,2-24,24\n"
     "1 24,2-47,24\n"
     "2 1,24-57,30 line\n"
     "3 1,30-24,52\n"
     "4 24,30-47,52\n"
     "size 60x56 lines 2"},
    {"SeparatorStartingAWrappedChainBecomesALineSeparator", tbvoHorizontal, tbsmWrap, 70,
     {Button(), Button(), Separator(), Unbreakable()},
     "0 1,2-24,24\n"
     "1 24,2-47,24\n"
     "2 1,24-67,30 line\n"
     "3 1,30-24,52\n"
     "size 70x56 lines 2"},
    {"TrailingSeparatorAtABreakIsDropped", tbvoHorizontal, tbsmWrap, 50,
     {Button(), Button(), Separator()},
     "0 1,2-24,24\n"
     "1 24,2-47,24\n"
     "2 hidden\n"
     "size 50x28 lines 1"},
    {"NoLineBreakItemWrapsWithTheItemBeforeIt", tbvoHorizontal, tbsmWrap, 60,
     {Button(), Button(), Unbreakable()},
     "0 1,2-24,24\n"
     "1 1,24-24,46\n"
     "2 24,24-47,46\n"
     "size 50x50 lines 2"},
    {"UnbreakableChainOverflowsItsLine", tbvoHorizontal, tbsmWrap, 60,
     {Button(), Unbreakable(), Unbreakable(), Button()},
     "0 1,2-24,24\n"
     "1 24,2-47,24\n"
     "2 47,2-70,24 clipped\n"
     "3 1,24-24,46\n"
     "size 73x50 lines 2"},
    {"RightAlignedItemsGoToTheFarEndOfTheirLine", tbvoHorizontal, tbsmWrap, 60,
     {Button(), Button(), Button(), RightAligned()},
     "0 1,2-24,24\n"
     "1 24,2-47,24\n"
     "2 1,24-24,46\n"
     "3 34,24-57,46\n"
     "size 60x50 lines 2"},
    {"FloatingWrapsToItsWidthWhateverTheShrinkMode", tbvoFloating, tbsmNone, 60,
     {Button(), Button(), Button()},
     "0 1,2-24,24\n"
     "1 24,2-47,24\n"
     "2 1,24-24,46\n"
     "size 50x50 lines 2"},
    {"FloatingWithoutAWidthKeepsOneLine", tbvoFloating, tbsmNone, std::nullopt,
     {Button(), Button(), Button()},
     "0 1,2-24,24\n"
     "1 24,2-47,24\n"
     "2 47,2-70,24\n"
     "size 73x28 lines 1"},
    {"VerticalWrapMakesColumns", tbvoVertical, tbsmWrap, 56,
     {Button({22, 23}), Button({22, 23}), Separator(), Button({22, 23})},
     "0 1,2-23,25\n"
     "1 1,25-23,48\n"
     "2 23,2-29,52 line\n"
     "3 29,2-51,25\n"
     "size 54x56 lines 2"},
    {"ItemLongerThanTheLineStaysAloneAndClipped", tbvoHorizontal, tbsmWrap, 40,
     {Button(), Button({60, 22}), Button()},
     "0 1,2-24,24\n"
     "1 1,24-61,46 clipped\n"
     "2 1,46-24,68\n"
     "size 64x72 lines 3"},
    {"EmptyViewIsItsMargins", tbvoHorizontal, tbsmChevron, 50, {Chevron()},
     "0 hidden\n"
     "size 4x6 lines 0"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, ToolbarLayout, testing::ValuesIn(kToolbarCases),
                         [](const testing::TestParamInfo<ToolbarCase>& info) {
                           // The name becomes part of the test's name, so each case needs a unique
                           // one made of letters and digits, without spaces.
                           return std::string(info.param.Name);
                         });

// A view has at most one chevron item. The chevrons are refused even with default parameters,
// where no length forces anything out of sight.
TEST(ToolbarLayoutInput, ASecondChevronIsRefused) {
  const std::vector<TTBLayoutItem> items{Button(), Chevron(), Chevron()};
  EXPECT_THROW(LayoutToolbar({}, items), vcl::EAssertionFailed);
}

// A view laid out again at the size it reported keeps the same placement, as long as nothing
// overflowed: a dock sizes a toolbar by asking it first, then the toolbar lays out at that size.
TEST(ToolbarLayoutInput, RelayoutAtTheReportedSizeChangesNothing) {
  // The mix matters: separators that can fall on a line break, a pair that must stay together, a
  // lower button and a chevron each could make the second pass decide differently from the first.
  const std::vector<TTBLayoutItem> items{Button(),      Separator(), Button({23, 16}), Button(),
                                         Unbreakable(), Separator(), Button(),         Chevron()};
  // Counts the lengths really compared, so that skipping clipped layouts cannot leave the test
  // passing without having checked anything.
  int checked = 0;
  for (TTBShrinkMode mode : {tbsmWrap, tbsmChevron}) {
    // The seven items before the chevron take 127 pixels, 131 with margins, so the sweep runs from
    // lines with room for a single button to lengths where everything fits. The unbreakable pair
    // needs 46 + 4 = 50, so wrapping at 30, 37 and 44 overflows and is skipped.
    for (int length = 30; length <= 180; length += 7) {
      TTBToolbarLayoutParams params{tbvoHorizontal, mode, kMargins, length};
      const TTBToolbarLayout first = LayoutToolbar(params, items);
      // An overflowing chain makes the view longer than it was offered; that one may differ.
      bool clipped = false;
      for (const TTBLayoutViewer& v : first.Viewers) clipped |= v.Placement == tbvpClipped;
      if (clipped) continue;
      // The reported size can be less than the length offered: wrapped lines of two buttons
      // offered 60 report 50. Breaks and hidden items must come out the same at that tighter
      // length.
      params.Length = first.Size.cx;
      EXPECT_EQ(Dump(LayoutToolbar(params, items)), Dump(first))
          << "shrink mode " << mode << ", length " << length;
      ++checked;
    }
  }
  // The loop tries 22 lengths in each of two modes, 44 in all; more than 30 of them must have been
  // free of clipping.
  EXPECT_GT(checked, 30);
}

// ---- Menus --------------------------------------------------------------------------------

const vcl::TRect kMenuMargins(3, 2, 4, 5);

// Every row is 100 wide, which with the side margins 3 + 4 makes the menus 107 wide. The
// parentheses choose the constructor that takes a count and a value.
std::vector<TTBLayoutItem> Rows(int count, int height = 22) {
  return std::vector<TTBLayoutItem>(size_t(count), TTBLayoutItem{.Size = {100, height}});
}

// Wrapped lines taller than the limit scroll by whole lines between the two arrow bands.
TEST(ToolbarLayoutScrolling, WrappedLinesTallerThanTheLimitScrollByLines) {
  const std::vector<TTBLayoutItem> items(9, Button());
  // Three buttons a line, three lines; room for one line and a bit between the arrows.
  TTBToolbarLayoutParams p{tbvoFloating, tbsmNone, kMargins, 1 + 3 * 23 + 3};
  // Top margin, arrow, 30 pixels of lines, arrow, bottom margin: 56 in all. The lines show between
  // 12 and 42, so one line of 22 fits whole and 8 pixels of the next one remain. Two lines would
  // need 44, which is why the last top line is 2.
  p.MaxHeight = 2 + 10 + 30 + 10 + 4;
  p.ScrollArrowHeight = 10;
  // Counts wrapped lines here, not items: 1 skips the whole first line, so items 0 to 2 are hidden
  // and item 3 lands at the top of the band.
  p.TopRow = 1;
  TTBToolbarLayout l = LayoutToolbar(p, items);
  std::ostringstream s;
  // Dump leaves the scrolling fields out for a toolbar, so they are appended here; the bool prints
  // as 1.
  s << Dump(l) << " scrolling " << l.Scrolling << " up " << Rect(l.UpArrowRect) << " rows "
    << Rect(l.RowsRect) << " down " << Rect(l.DownArrowRect) << " top " << l.TopRow << '/'
    << l.MaxTopRow;
  EXPECT_EQ(s.str(),
            "0 hidden\n1 hidden\n2 hidden\n3 1,12-24,34\n4 24,12-47,34\n5 47,12-70,34\n"
            "6 1,34-24,56 clipped\n7 24,34-47,56 clipped\n8 47,34-70,56 clipped\n"
            "size 73x56 lines 3 scrolling 1 up 1,2-70,12 rows 1,12-70,42 down 1,42-70,52 top 1/2");
  // Not taller than the limit: no scrolling, whatever the first line asked for.
  p.MaxHeight = 2 + 3 * 22 + 4;
  // The limit is now exactly the height of three lines, 2 + 66 + 4 = 72, and a view as high as its
  // limit still fits. TopRow is still 1 from above and must have no effect.
  l = LayoutToolbar(p, items);
  EXPECT_FALSE(l.Scrolling);
  EXPECT_EQ(l.Viewers[0].BoundsRect, vcl::TRect(1, 2, 24, 24));
}

// The widest item, 120, sets the width of all rows, and the margins make it 127. Heights stay the
// items' own: 22 + 22 + 8 + 0 + 19 + 7 = 78. The separator of height 0 still counts as shown, with
// an empty rectangle, and moves nothing below it.
TEST(MenuLayout, OneFullWidthRowPerItemAsWideAsTheWidest) {
  const std::vector<TTBLayoutItem> items{{.Size = {80, 22}},
                                         {.Size = {120, 22}},
                                         {.Size = {0, 8}, .Kind = tblkSeparator},
                                         {.Size = {0, 0}, .Kind = tblkSeparator},
                                         {.Size = {100, 19}}};
  EXPECT_EQ(Dump(LayoutMenu({.ContentMargins = kMenuMargins}, items)),
            "0 3,2-123,24\n"
            "1 3,24-123,46\n"
            "2 3,46-123,54\n"
            "3 3,54-123,54\n"
            "4 3,54-123,73\n"
            "size 127x78");
}

// Four rows need 4 * 22 + 2 + 5 = 95, exactly the limit, so the limit itself is allowed. The top
// row 3 that is asked for is ignored because nothing scrolls.
TEST(MenuLayout, FitsWithoutScrollingUpToTheLimit) {
  const std::vector<TTBLayoutItem> items = Rows(4);
  EXPECT_EQ(Dump(LayoutMenu({kMenuMargins, 95, 12, 3}, items)),
            "0 3,2-103,24\n"
            "1 3,24-103,46\n"
            "2 3,46-103,68\n"
            "3 3,68-103,90\n"
            "size 107x95");
}

// TopRow is what the caller asks for and may lie outside the menu; the "top" in the expected text
// is the row the layout really starts at.
struct MenuScrollCase {
  const char* Name;
  int TopRow;
  const char* Expected;
};

void PrintTo(const MenuScrollCase& c, std::ostream* os) { *os << c.Name; }

class MenuScrolling : public testing::TestWithParam<MenuScrollCase> {};

// Ten rows of 22 in a client at most 100 high, arrows of 12: the band between the arrows is
// 14..83 (69 pixels: three rows and part of a fourth); the rows 7 to 9 fill it at the end.
TEST_P(MenuScrolling, ShowsTheRowsBetweenTheArrows) {
  const std::vector<TTBLayoutItem> items = Rows(10);
  // Three rows take 66 of the 69 pixels and four would take 88, so 10 - 3 = 7 is the last top row.
  // A row that is partly in sight is marked clipped but keeps its full rectangle, 80 to 102,
  // although the band ends at 83. From row 7 the rows end at 80, and the last 3 pixels of the band
  // stay empty.
  EXPECT_EQ(Dump(LayoutMenu({kMenuMargins, 100, 12, GetParam().TopRow}, items)),
            GetParam().Expected);
}

const MenuScrollCase kMenuScrollCases[] = {
    {"AtTheTop", 0,
     "0 3,14-103,36\n"
     "1 3,36-103,58\n"
     "2 3,58-103,80\n"
     "3 3,80-103,102 clipped\n"
     "4 hidden\n5 hidden\n6 hidden\n7 hidden\n8 hidden\n9 hidden\n"
     "size 107x100 scrolling up 3,2-103,14 rows 3,14-103,83 down 3,83-103,95 top 0/7"},
    {"InTheMiddle", 4,
     "0 hidden\n1 hidden\n2 hidden\n3 hidden\n"
     "4 3,14-103,36\n"
     "5 3,36-103,58\n"
     "6 3,58-103,80\n"
     "7 3,80-103,102 clipped\n"
     "8 hidden\n9 hidden\n"
     "size 107x100 scrolling up 3,2-103,14 rows 3,14-103,83 down 3,83-103,95 top 4/7"},
    {"PastTheEndStopsAtTheLastFullBand", 9,
     "0 hidden\n1 hidden\n2 hidden\n3 hidden\n4 hidden\n5 hidden\n6 hidden\n"
     "7 3,14-103,36\n"
     "8 3,36-103,58\n"
     "9 3,58-103,80\n"
     "size 107x100 scrolling up 3,2-103,14 rows 3,14-103,83 down 3,83-103,95 top 7/7"},
    {"BeforeTheStartStopsAtTheFirstRow", -3,
     "0 3,14-103,36\n"
     "1 3,36-103,58\n"
     "2 3,58-103,80\n"
     "3 3,80-103,102 clipped\n"
     "4 hidden\n5 hidden\n6 hidden\n7 hidden\n8 hidden\n9 hidden\n"
     "size 107x100 scrolling up 3,2-103,14 rows 3,14-103,83 down 3,83-103,95 top 0/7"},
};

INSTANTIATE_TEST_SUITE_P(Cases, MenuScrolling, testing::ValuesIn(kMenuScrollCases),
                         [](const testing::TestParamInfo<MenuScrollCase>& info) {
                           return std::string(info.param.Name);
                         });

// Plain tests can share the name of the MenuScrolling fixture because the parameterised ones are
// registered under the prefix "Cases/", so GoogleTest sees two separate suites.
TEST(MenuScrolling, ArrowsScrollOnlyWhereThereIsMore) {
  const std::vector<TTBLayoutItem> items = Rows(10);
  const TTBMenuLayout top = LayoutMenu({kMenuMargins, 100, 12, 0}, items);
  EXPECT_FALSE(top.CanScrollUp());
  EXPECT_TRUE(top.CanScrollDown());
  // Row 7 is the last top row for ten rows of 22 in this band, so the down arrow has nothing more
  // to bring in.
  const TTBMenuLayout end = LayoutMenu({kMenuMargins, 100, 12, 7}, items);
  EXPECT_TRUE(end.CanScrollUp());
  EXPECT_FALSE(end.CanScrollDown());
}

struct SelectionCase {
  int TopRow, Row, Expected;
};

// The band holds three whole rows of 22.
TEST(MenuScrolling, KeepsTheSelectedRowWhollyInSight) {
  const std::vector<TTBLayoutItem> items = Rows(10);
  // The top row moves no further than needed. From top 0, row 3 lies just under rows 0 to 2, so
  // the answer is 1. From top 5, row 4 is above and becomes the top itself, while row 7 is already
  // whole and changes nothing. A top of 9 is first held to 7, and rows 7 to 9 then include row 9.
  const SelectionCase cases[] = {
      {0, 0, 0}, {0, 2, 0}, {0, 3, 1}, {0, 9, 7}, {5, 4, 4}, {5, 7, 5}, {5, 8, 6}, {9, 9, 7},
  };
  for (const SelectionCase& c : cases) {
    EXPECT_EQ(MenuTopRowShowing({kMenuMargins, 100, 12, c.TopRow}, items, c.Row), c.Expected)
        << "top " << c.TopRow << ", row " << c.Row;
  }
}

TEST(MenuScrolling, RowsOfDifferentHeightsScrollByWholeRows) {
  // 30, 8, 30, 8, 30 in a band of 69: the last three (68) fill it from row 2.
  std::vector<TTBLayoutItem> items;
  // Together the rows take 106, 113 with margins, which is over the limit of 100. Starting at row
  // 1 would need 76 pixels, more than the band has, so the last top row cannot be found by
  // dividing by one row height.
  for (int h : {30, 8, 30, 8, 30}) items.push_back({.Size = {50, h}});
  const TTBMenuLayout end = LayoutMenu({kMenuMargins, 100, 12, 4}, items);
  EXPECT_EQ(end.MaxTopRow, 2);
  // Row 4 is whole only once rows 0 and 1 are gone. Row 2 below needs 30 + 8 + 30 = 68 from the
  // top and already fits, so the top stays at 0.
  EXPECT_EQ(MenuTopRowShowing({kMenuMargins, 100, 12, 0}, items, 4), 2);
  EXPECT_EQ(MenuTopRowShowing({kMenuMargins, 100, 12, 0}, items, 2), 0);
}

TEST(MenuScrolling, NoScrollingMeansTheFirstRow) {
  const std::vector<TTBLayoutItem> items = Rows(3);
  // Without a height limit all rows show, so the top row 2 passed in is dropped and the answer is
  // 0.
  EXPECT_EQ(MenuTopRowShowing({kMenuMargins, std::nullopt, 12, 2}, items, 2), 0);
}

TEST(MenuScrolling, ARowOutsideTheMenuIsRefused) {
  const std::vector<TTBLayoutItem> items = Rows(3);
  // Valid rows are 0 to 2; the count itself is the first index out of range and raises an
  // exception instead of being held to the last row.
  EXPECT_THROW(MenuTopRowShowing({kMenuMargins, 50, 12, 0}, items, 3), vcl::EListError);
}

// The demo's long menu: 80 rows in a work area of the system's size.
TEST(MenuScrolling, EightyRowsFitTheWorkArea) {
  RECT work{};
  // A fatal assertion, since the limit computed from the work area would mean nothing if the call
  // failed.
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  const int maxHeight = work.bottom - work.top - 6;
  const std::vector<TTBLayoutItem> items = Rows(80, 19);
  const TTBMenuLayout l = LayoutMenu({kMenuMargins, maxHeight, 12, 0}, items);
  // Eighty rows need 80 * 19 + 7 = 1527 pixels, and the checks below rely on a limit lower than
  // that. Asserting it first stops the test before it reads bands that matter only while
  // scrolling.
  ASSERT_TRUE(l.Scrolling);
  EXPECT_EQ(l.Size.cy, maxHeight);
  int shown = 0;
  for (const TTBLayoutViewer& v : l.Viewers) shown += v.Placement == tbvpShown;
  // Only rows wholly in the band count as shown, so the count is the band's height divided by 19,
  // rounded down. With a limit of 800 the band is 800 - 7 - 24 = 769, giving 40 rows and 9 pixels
  // for a clipped one.
  EXPECT_EQ(shown, (l.RowsRect.Height()) / 19);
  // Row 80 is one past the last row, 79; the layout must stop at the last full band.
  const TTBMenuLayout end = LayoutMenu({kMenuMargins, maxHeight, 12, 80}, items);
  EXPECT_EQ(end.Viewers[79].Placement, tbvpShown);
  EXPECT_LE(end.Viewers[79].BoundsRect.Bottom, end.RowsRect.Bottom);
  // Together with the check before it, this pins the end position: the last row is whole, and the
  // gap under it is smaller than one row, so the menu has not scrolled further than it needs to.
  EXPECT_GT(end.Viewers[79].BoundsRect.Bottom + 19, end.RowsRect.Bottom);
}

}  // namespace
