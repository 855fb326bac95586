// The OfficeXP theme's painting on 32-bit pictures: which colour lands where for each operation
// and state, and the exact shapes of its marks, arrows, glyphs, frames and joints.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "OfficeXPFixture.h"
#include "framework/KovaUtils.h"
#include "vcl/ImgList.h"

using namespace kova;
using namespace oxp_test;
using vcl::clBtnFace;
using vcl::clBtnHighlight;
using vcl::clBtnShadow;
using vcl::clNone;
using vcl::clWindow;

namespace {

// A window colour no scheme here uses: what the caller hands non-client painters as the body.
constexpr TColor kBody = 0x2A7F3C;

// Googletest builds a new fixture object per test, so a test starts with its own theme and a 64 by
// 40 picture filled with kKey. Tests paint through FTheme, read pixels back with At or Text and
// compare them with the table from S(). Within a test nothing is reset by itself: a second
// painting needs Clear first unless it is meant to land on the first. At gives plain RGB values,
// so an expected value that may be a system colour goes through Rgb.
class OfficeXPPaint : public testing::Test {
 protected:
  // Runs after the test body, so the file holds the picture as it was last painted: after a loop
  // over cases that is the last case, which need not be the one that failed.
  void TearDown() override {
    if (HasFailure()) FPicture.Bitmap().SaveToFile(kova_test::OutputPath(TestName() + L".bmp"));
  }
  // Hands out the theme's own table by reference. A colour copied out of it before a RefreshColors
  // can be stale afterwards, so look expected colours up again after that call.
  const TOfficeXPColors& S() const { return FTheme.Colors(); }
  // What a colour of the table paints: nothing for clNone.
  static TColor Shown(TColor C) { return C == clNone ? kKey : Rgb(C); }
  vcl::TCanvas* Canvas() { return FPicture.Canvas(); }
  TColor At(int X, int Y) { return FPicture.At(X, Y); }
  // The non-client painters pick up the body colour from the canvas brush, not from a parameter.
  // TPicture::Clear leaves that brush at kKey, so Body has to come after Clear and before the
  // painting; the other way round, the body would be painted in kKey and count as unpainted.
  void Body() { Canvas()->Brush()->SetColor(kBody); }

  TKovaOfficeXPTheme FTheme{L"OfficeXP"};
  TPicture FPicture;
};

// ---- Buttons ---------------------------------------------------------------------------------

TEST_F(OfficeXPPaint, ButtonsTakeFrameAndFillOfTheirState) {
  const auto& b = S().ButtonColors;
  const int tb = VIEW_NORMALTOOLBAR, opaque = VIEW_NORMALTOOLBAR | VIEW_OPAQUEITEMS;
  // Hovered and pushed as well as a popup parent, so the "submenu open" case also proves that an
  // open submenu outranks both other states.
  TItemDrawInfo parent = Item(tb, true, HOVER_MOUSE, true);
  parent.IsPopupParent = true;
  struct TCase {
    const char* Name;
    TItemDrawInfo Info;
    TColor Frame, Fill;
  };
  // clNone in a row means the part stays unpainted: Shown turns it into kKey, which is what Clear
  // left there. The two opaque rows show that the option gives an idle item a frame and a fill,
  // and gives a checked one another frame while its fill still comes from bcsChecked.
  const TCase cases[] = {
      {"idle: nothing", Item(tb), clNone, clNone},
      {"hot", Item(tb, true, HOVER_MOUSE), b[bcsHot].FrameColor, b[bcsHot].FillColor},
      {"pushed", Item(tb, true, HOVER_MOUSE, true), b[bcsPushed].FrameColor,
       b[bcsPushed].FillColor},
      {"checked", Item(tb, true, HOVER_NONE, false, true), b[bcsChecked].FrameColor,
       b[bcsChecked].FillColor},
      {"checked and hot", Item(tb, true, HOVER_MOUSE, false, true), b[bcsCheckedHot].FrameColor,
       b[bcsCheckedHot].FillColor},
      {"disabled: nothing", Item(tb, false), clNone, clNone},
      {"disabled under the mouse: nothing", Item(tb, false, HOVER_NONE), clNone, clNone},
      {"disabled, keyboard", Item(tb, false, HOVER_KEYBOARD), b[bcsDisabledHot].FrameColor,
       b[bcsDisabledHot].FillColor},
      {"submenu open", parent, S().PopupFrameColor, S().ToolbarColor},
      {"opaque idle", Item(opaque), clBtnShadow, S().ToolbarColor},
      {"opaque checked", Item(opaque, true, HOVER_NONE, false, true), vcl::clWindowFrame,
       b[bcsChecked].FillColor},
  };
  for (const TCase& c : cases) {
    FPicture.Clear();
    // Right and bottom are exclusive, so the button covers 2 to 21 both ways: (2, 2) and (21, 21)
    // are opposite frame corners, (3, 3) is the first inside pixel and (12, 20) lies on the last
    // inside row.
    FTheme.DrawItemButton(Canvas(), {2, 2, 22, 22}, c.Info);
    EXPECT_EQ(At(2, 2), Shown(c.Frame)) << c.Name;
    EXPECT_EQ(At(21, 21), Shown(c.Frame)) << c.Name;
    EXPECT_EQ(At(3, 3), Shown(c.Fill)) << c.Name;
    EXPECT_EQ(At(12, 20), Shown(c.Fill)) << c.Name;
    // Counts cannot be negative, so a sum of 0 means that both strips are empty: the two rows
    // above the button and the columns from 22 on.
    EXPECT_EQ(FPicture.Painted({0, 0, 64, 2}) + FPicture.Painted({22, 0, 64, 40}), 0) << c.Name;
  }
}

TEST_F(OfficeXPPaint, ADesignTimeItemGetsOnlyAShadowTintedFrame) {
  // Compared with At as it is, without Rgb, so MixColors has to resolve the two system colours and
  // return a plain RGB value.
  const TColor tint = MixColors(clBtnShadow, clBtnFace, 100);
  FTheme.DrawItemButton(Canvas(), {2, 2, 22, 22},
                        Item(VIEW_NORMALTOOLBAR, true, HOVER_MOUSE, false, false, ITEM_DESIGNING));
  EXPECT_EQ(At(2, 2), tint);
  EXPECT_EQ(At(21, 12), tint);
  // The item is under the mouse, yet the 18 by 18 pixels inside the frame stay empty: at design
  // time hovering brings no fill.
  EXPECT_EQ(FPicture.Painted({3, 3, 21, 21}), 0);
  // A checked one is painted as at run time.
  FTheme.DrawItemButton(Canvas(), {2, 2, 22, 22},
                        Item(VIEW_NORMALTOOLBAR, true, HOVER_NONE, false, true, ITEM_DESIGNING));
  // Painted over the design-time frame without a Clear: the checked frame has to replace the tint
  // at (2, 2), and the fill has to reach the inside that was empty before.
  EXPECT_EQ(At(2, 2), Rgb(S().ButtonColors[bcsChecked].FrameColor));
  EXPECT_EQ(At(10, 10), Rgb(S().ButtonColors[bcsChecked].FillColor));
  // The arrow part of a split item frames one pixel further left.
  FPicture.Clear();
  TItemDrawInfo arrow = Item(VIEW_NORMALTOOLBAR, true, HOVER_NONE, false, false, ITEM_DESIGNING);
  arrow.SplitPart = SPLIT_ARROW;
  FTheme.DrawItemButton(Canvas(), {22, 2, 34, 22}, arrow);
  // The rectangle starts at 22 but its left line lies at 21, the column where the main part (2, 2,
  // 22, 22) has its right frame line. The right line stays at 34 - 1 = 33.
  EXPECT_EQ(At(21, 10), tint);
  EXPECT_EQ(At(33, 10), tint);
}

TEST_F(OfficeXPPaint, TheTwoPartsOfASplitButtonShareOneFrameLine) {
  // Paints the main part first and the arrow part second, with one record whose SplitPart changes
  // in between; the two rectangles meet at x = 22. Both parts are hovered, so when Open is true
  // the popup-parent colours also have to win over the hot ones.
  auto paint = [&](bool Open) {
    FPicture.Clear();
    TItemDrawInfo p = Item(VIEW_NORMALTOOLBAR, true, HOVER_MOUSE);
    p.IsPopupParent = Open;
    p.SplitPart = SPLIT_MAIN;
    FTheme.DrawItemButton(Canvas(), {2, 2, 22, 22}, p);
    p.SplitPart = SPLIT_ARROW;
    FTheme.DrawItemButton(Canvas(), {22, 2, 34, 22}, p);
  };
  const TStateColors& hot = S().ButtonColors[bcsHot];
  // Counted out, the 14 pixels of the row are: 20 fill, 21 the shared frame line, 22 to 25 fill,
  // 26 to 28 arrow, 29 to 32 fill, 33 the right frame line.
  paint(false);
  // Row 12 from x = 20: the main part's right frame line is the only one between the parts;
  // the arrow (centred on the arrow part's inside, (22, 3, 33, 21)) is 3 pixels wide there.
  EXPECT_EQ(FPicture.Text({20, 12, 34, 13},
                          {{hot.FrameColor, 'F'}, {hot.FillColor, 'o'}, {hot.TextColor, 't'}}),
            Rows({"oFooootttooooF"}));
  // The arrow's centre is ((22 + 33) div 2, (3 + 21) div 2) = (27, 12), so its rows of 5, 3 and 1
  // pixels lie at y = 11, 12 and 13. The three short literals without commas between them join
  // into the single row "oootooo"; commas there would turn them into three rows.
  EXPECT_EQ(FPicture.Text({24, 10, 31, 15}, {{hot.FillColor, 'o'}, {hot.TextColor, 't'}}),
            Rows({"ooooooo", "ottttto", "ootttoo",
                  "ooo"
                  "t"
                  "ooo",
                  "ooooooo"}));
  // With the submenu open the line between the parts gives way too.
  paint(true);
  const TStateColors& open = S().ButtonColors[bcsPopupParent];
  // Column 21, the shared frame line of the closed button, now reads as fill, while the outer line
  // at 33 stays.
  EXPECT_EQ(FPicture.Text({20, 12, 34, 13},
                          {{open.FrameColor, 'F'}, {open.FillColor, 'o'}, {open.TextColor, 't'}}),
            Rows({"ooooootttooooF"}));
}

// ---- Marks, arrows, chevrons -------------------------------------------------------------------

TEST_F(OfficeXPPaint, TheCheckMarkIsATickTwoPixelsThick) {
  // Neither hovered nor pushed, so the tick takes its colour from bcsChecked and not from
  // bcsCheckedHot.
  const TItemDrawInfo checked = Item(VIEW_POPUPMENU, true, HOVER_NONE, false, true);
  FTheme.DrawCheckMark(Canvas(), {0, 0, 16, 16}, checked);
  // The text starts at (3, 4), which puts the tick's left end at x = 4 and its upper tip at (10,
  // 5).
  EXPECT_EQ(FPicture.Text({3, 4, 12, 12}, {{S().ButtonColors[bcsChecked].TextColor, '#'}}),
            Rows({".........",  //
                  ".......#.",  // y = 5
                  "......##.",  //
                  ".#...##..",  //
                  ".##.##...",  //
                  "..###....",  //
                  "...#.....",  //
                  "........."}));
  // The rows hold 1 + 2 + 3 + 4 + 3 + 1 = 14 pixels. Counting the whole picture shows that the
  // tick is all that was painted, with no box or fill behind it.
  EXPECT_EQ(FPicture.Painted({0, 0, 64, 40}), 14);
}

TEST_F(OfficeXPPaint, ChevronsAreStampedFromTheirMasks) {
  const TColor text = S().ButtonColors[bcsNormal].TextColor;
  TItemDrawInfo p = Item(VIEW_NORMALTOOLBAR);
  // Across: 8 by 5 from (R.Left + 2, R.Top + 4).
  FTheme.DrawChevron(Canvas(), {10, 1, 26, 22}, p);
  // For R = (10, 1, 26, 22) the stamp starts at (12, 5), the second row of this text. The free
  // rows above and below and the free column on the right pin down its extent.
  EXPECT_EQ(FPicture.Text({12, 4, 21, 11}, {{text, '#'}}),
            Rows({".........",  //
                  "##..##...",  //
                  ".##..##..",  //
                  "..##..##.",  //
                  ".##..##..",  //
                  "##..##...",  //
                  "........."}));
  // Five rows of four pixels. The idle button behind the chevron adds nothing, so the total is the
  // stamp's alone.
  EXPECT_EQ(FPicture.Painted({0, 0, 64, 40}), 20);
  // Down: 5 by 8 from (R.Right - 9, R.Top + 2).
  FPicture.Clear();
  p.IsVertical = true;
  FTheme.DrawChevron(Canvas(), {0, 10, 22, 26}, p);
  // Here R.Right - 9 = 13 and R.Top + 2 = 12, so the stamp begins in the second column and second
  // row of the text.
  EXPECT_EQ(FPicture.Text({12, 11, 20, 21}, {{text, '#'}}),
            Rows({"........",  //
                  ".#...#..",  //
                  ".##.##..",  //
                  "..###...",  //
                  "...#....",  //
                  ".#...#..",  //
                  ".##.##..",  //
                  "..###...",  //
                  "...#....",  //
                  "........"}));
  // A hot chevron sits on the hot button in the hot text colour.
  FPicture.Clear();
  p.IsVertical = false;
  p.HoverKind = HOVER_MOUSE;
  FTheme.DrawChevron(Canvas(), {10, 1, 26, 22}, p);
  EXPECT_EQ(At(12, 5), Rgb(S().ButtonColors[bcsHot].TextColor));
  // The mask's first row is "##..##", so its third column is clear and the button's fill must show
  // there: the stamp leaves the pixels of clear mask bits alone.
  EXPECT_EQ(At(14, 5), Rgb(S().ButtonColors[bcsHot].FillColor));
}

TEST_F(OfficeXPPaint, DropDownArrowsPointDownOrLeft) {
  const TColor text = S().ButtonColors[bcsNormal].TextColor;
  TItemDrawInfo p = Item(VIEW_NORMALTOOLBAR);
  FTheme.DrawDropDownArrow(Canvas(), {0, 0, 10, 10}, p);
  // Centred on (5, 5): 5, 3 and 1 pixels at y = 4, 5 and 6, the widest row running from x = 3 to
  // 7.
  EXPECT_EQ(FPicture.Text({2, 3, 9, 8}, {{text, '#'}}),
            Rows({".......",  //
                  ".#####.",  //
                  "..###..",  //
                  "...#...",  //
                  "......."}));
  FPicture.Clear();
  p.IsVertical = true;
  FTheme.DrawDropDownArrow(Canvas(), {0, 0, 10, 10}, p);
  // The vertical form has its point at (3, 4) and a base of five pixels in column 5, from y = 2 to
  // 6.
  EXPECT_EQ(FPicture.Text({2, 1, 7, 8}, {{text, '#'}}),
            Rows({".....",  //
                  "...#.",  //
                  "..##.",  //
                  ".###.",  //
                  "..##.",  //
                  "...#.",  //
                  "....."}));
}

// ---- Menu lines ------------------------------------------------------------------------------

TEST_F(OfficeXPPaint, AMenuLineKeepsTheImageColumnAndShrinksItsRectangle) {
  // The line is 100 by 22. The picture is four columns and two rows larger, so painting past the
  // line's right or bottom edge would show.
  FPicture.Reset(104, 24);
  // The width of a menu check comes from the system, so the expected places are worked out from
  // it. With a width of 15 the split line is at 100 - 15 - 1 = 84 and the submenu arrow starts at
  // 100 - 10 - 1 = 89.
  const int c = GetSystemMetrics(SM_CXMENUCHECK);
  const int splitX = 100 - c - 1, arrowX = 100 - (c * 2) / 3 - 1;
  TItemDrawInfo p = Item(VIEW_POPUPMENU, true, HOVER_NONE, false, false, ITEM_SPLIT | ITEM_SUBMENU);
  p.PopupMargin = 22;
  TRect r{0, 0, 100, 22};
  // The call changes r: it comes back one pixel smaller on all four sides. It has to be set to the
  // full line again before the next painting, or the line would shrink once more.
  FTheme.DrawMenuItem(Canvas(), r, p);
  EXPECT_EQ(r, (TRect{1, 1, 99, 21}));
  EXPECT_EQ(At(0, 10), Rgb(S().ToolbarColor));
  // The image column is PopupMargin + 2 = 24 pixels wide, columns 0 to 23; at rest the line right
  // of it stays unpainted.
  EXPECT_EQ(At(23, 10), Rgb(S().ToolbarColor));
  EXPECT_EQ(At(24, 10), kKey);
  // The split line runs from y = 1 to 20 and leaves the first and the last row of the line free.
  EXPECT_EQ(At(splitX, 0), kKey);
  EXPECT_EQ(At(splitX, 1), Rgb(S().MenuSeparatorColor));
  EXPECT_EQ(At(splitX, 20), Rgb(S().MenuSeparatorColor));
  EXPECT_EQ(At(splitX, 21), kKey);
  // The submenu arrow: 4 wide, 7 high, pointing right, centred on R.Bottom div 2.
  const TColor text = S().MenuItemColors[mcsNormal].TextColor;
  // The arrow fills rows 8 to 14 with its widest row, four pixels, at y = 22 div 2 = 11. A blank
  // pixel on all sides is read along with it to prove its size.
  EXPECT_EQ(FPicture.Text({arrowX - 1, 7, arrowX + 5, 16}, {{text, '#'}}),
            Rows({"......",  //
                  ".#....",  //
                  ".##...",  //
                  ".###..",  //
                  ".####.",  //
                  ".###..",  //
                  ".##...",  //
                  ".#....",  //
                  "......"}));

  // Hot and checked: the highlight covers the line but column 0, the check box sits in the
  // image column.
  FPicture.Clear();
  p.HoverKind = HOVER_MOUSE;
  p.Checked = true;
  r = {0, 0, 100, 22};
  FTheme.DrawMenuItem(Canvas(), r, p);
  // One record draws on two tables: the highlight uses the menu item colours, while the check box
  // in the image column uses the button colours.
  const TStateColors& hot = S().MenuItemColors[mcsHot];
  const TStateColors& box = S().ButtonColors[bcsCheckedHot];
  EXPECT_EQ(At(0, 10), Rgb(S().ToolbarColor));
  EXPECT_EQ(At(1, 10), Rgb(hot.FrameColor));
  // The highlight spans columns 1 to 98 but the full height, rows 0 to 21, so it is not the same
  // as the rectangle handed back in r.
  EXPECT_EQ(At(98, 10), Rgb(hot.FrameColor));
  EXPECT_EQ(At(99, 10), kKey);
  EXPECT_EQ(At(50, 0), Rgb(hot.FrameColor));
  EXPECT_EQ(At(50, 21), Rgb(hot.FrameColor));
  EXPECT_EQ(At(50, 10), Rgb(hot.FillColor));
  // The box: (2, 1) to (PopupMargin, 21).
  EXPECT_EQ(At(2, 1), Rgb(box.FrameColor));
  EXPECT_EQ(At(21, 20), Rgb(box.FrameColor));
  EXPECT_EQ(At(3, 2), Rgb(box.FillColor));
  // Column 22 lies just right of the box and belonged to the image column at rest. Showing the hot
  // fill here proves that the highlight is laid over that column before the box.
  EXPECT_EQ(At(22, 10), Rgb(hot.FillColor));
  // On a hot line the split line takes the highlight's frame colour in place of the separator
  // colour.
  EXPECT_EQ(At(splitX, 10), Rgb(hot.FrameColor));
  EXPECT_EQ(At(arrowX, 11), Rgb(hot.TextColor));

  // A disabled split line takes the disabled text colour; a disabled checked item has no box.
  FPicture.Clear();
  // A fresh record rather than a changed one, so the hover and submenu settings of the earlier
  // paintings are gone.
  p = Item(VIEW_POPUPMENU, false, HOVER_NONE, false, true, ITEM_SPLIT);
  p.PopupMargin = 22;
  r = {0, 0, 100, 22};
  FTheme.DrawMenuItem(Canvas(), r, p);
  EXPECT_EQ(At(splitX, 10), Rgb(S().MenuItemColors[mcsDisabled].TextColor));
  // The hot line above had the corner of its box at (2, 1). Finding the plain column colour there
  // shows that no box was drawn, although the item is checked.
  EXPECT_EQ(At(2, 1), Rgb(S().ToolbarColor));
}

TEST_F(OfficeXPPaint, AToolBoxPopupHasNoImageColumn) {
  // A margin of 22 is set as for a menu line, but this view type does not use it: (10, 10), which
  // a menu would give to the image column, shows the hot fill, and the frame starts at column 0,
  // which a menu line's highlight leaves out.
  TItemDrawInfo p = Item(VIEW_TOOLBOXPOPUP, true, HOVER_MOUSE);
  p.PopupMargin = 22;
  FTheme.DrawMenuItemFrame(Canvas(), {0, 0, 40, 20}, p);
  // Not in popup-menu style: the button table, over the whole rectangle.
  EXPECT_EQ(At(0, 10), Rgb(S().ButtonColors[bcsHot].FrameColor));
  EXPECT_EQ(At(39, 10), Rgb(S().ButtonColors[bcsHot].FrameColor));
  EXPECT_EQ(At(10, 10), Rgb(S().ButtonColors[bcsHot].FillColor));
}

TEST_F(OfficeXPPaint, SeparatorsByPlace) {
  // R is both where the separator is painted and what is read back, so Picture is relative to R's
  // top left corner and needs as many rows and columns as R. Its rows end in a line break, as Text
  // writes them.
  struct TCase {
    const char* Name;
    TItemDrawInfo Info;
    TRect R;
    bool Horizontal;
    const char* Picture;
  };
  TItemDrawInfo menu = Item(VIEW_POPUPMENU), blank = Item(VIEW_POPUPMENU, false),
                styled =
                    Item(VIEW_NORMALTOOLBAR, true, HOVER_NONE, false, false, ITEM_TOOLBARSTYLE),
                vertical = Item(VIEW_NORMALTOOLBAR);
  // Item has no argument for the margin, so it is set here. A margin of 4 gives an image column of
  // 4 + 2 = 6 pixels; the line then starts at x = 13 of 16, on row 5 div 2 = 2. The blank
  // separator is a disabled one and keeps the column without the line.
  menu.PopupMargin = blank.PopupMargin = 4;
  // c: image column, -: separator line (menus and toolbars share the colour).
  const TCase cases[] = {
      {"in a menu",
       menu,
       {0, 0, 16, 5},
       true,
       "cccccc..........\n"
       "cccccc..........\n"
       "cccccc.......---\n"
       "cccccc..........\n"
       "cccccc..........\n"},
      {"in a menu, placed away from the origin",
       menu,
       {3, 2, 19, 7},
       true,
       "cccccc..........\n"
       "cccccc..........\n"
       "cccccc.......---\n"
       "cccccc..........\n"
       "cccccc..........\n"},
      {"blank, in a menu",
       blank,
       {0, 0, 16, 5},
       true,
       "cccccc..........\n"
       "cccccc..........\n"
       "cccccc..........\n"
       "cccccc..........\n"
       "cccccc..........\n"},
      {"across a toolbar",
       styled,
       {0, 0, 16, 5},
       true,
       "................\n"
       "................\n"
       "----------------\n"
       "................\n"
       "................\n"},
      {"along a toolbar",
       vertical,
       {0, 0, 6, 4},
       false,
       "...-..\n"
       "...-..\n"
       "...-..\n"
       "...-..\n"},
  };
  for (const TCase& c : cases) {
    FPicture.Clear();
    // The second case is the first one moved by (3, 2) and expects the same text, so a line or
    // column placed from the picture's origin instead of from R would fail it.
    FTheme.DrawSeparator(Canvas(), c.R, c.Info, c.Horizontal, false);
    // The legend has one letter for separator lines and looks up SeparatorColor, while the menu
    // cases paint in MenuSeparatorColor. Were the two to differ, the menu lines would read as '?',
    // so the test stops here first.
    ASSERT_EQ(S().MenuSeparatorColor, S().SeparatorColor);
    EXPECT_EQ(FPicture.Text(c.R, {{S().ToolbarColor, 'c'}, {S().SeparatorColor, '-'}}), c.Picture)
        << c.Name;
  }
}

// ---- Edit fields -----------------------------------------------------------------------------

TEST_F(OfficeXPPaint, EditFramesByPlaceAndState) {
  const auto& b = S().ButtonColors;
  // One record serves all four paintings. Its button state carries over from one to the next and
  // has to be set again before a painting that needs another one.
  TEditDrawInfo edit;
  edit.RightButtonWidth = 14;
  edit.RightButton = {EDITBTN_DROPDOWN, 0};
  const TRect a{0, 0, 60, 20};
  const TColor window = Rgb(clWindow);

  // On a toolbar at rest: a white field, the button white space parted by a white line.
  FTheme.DrawEditFrame(Canvas(), a, Item(VIEW_NORMALTOOLBAR), edit);
  // At rest the outermost ring is left alone and the white frame starts at (1, 1). The hot frame
  // further down does use this ring, so the field seems to grow by a pixel on hovering.
  EXPECT_EQ(At(0, 0), kKey);
  EXPECT_EQ(At(1, 1), window);
  EXPECT_EQ(At(20, 10), window);
  EXPECT_EQ(At(46, 10), window);  // the text area's frame ends here
  EXPECT_EQ(At(44, 10), window);  // the parting line
  EXPECT_EQ(At(45, 10), window);  // the button's own frame
  // Just inside the button's white frame nothing is painted: the button at rest is an outline and
  // an arrow, without a fill.
  EXPECT_EQ(At(48, 10), kKey);
  EXPECT_EQ(At(58, 10), window);
  EXPECT_EQ(At(52, 10), Rgb(b[bcsNormal].TextColor));  // the arrow around (52, 9)

  // Hot on a toolbar: the hot frame around everything, the button a hot button.
  FPicture.Clear();
  // The item's hover and the button's own state are separate inputs, and this case sets both.
  edit.RightButton.ButtonState = EBS_HOT;
  FTheme.DrawEditFrame(Canvas(), a, Item(VIEW_NORMALTOOLBAR, true, HOVER_MOUSE), edit);
  EXPECT_EQ(At(0, 0), Rgb(b[bcsHot].FrameColor));
  EXPECT_EQ(At(20, 10), window);
  EXPECT_EQ(At(45, 0), Rgb(b[bcsHot].FrameColor));
  // Above the arrow, whose rows lie around y = 9, so the fill is seen here and not the mark.
  EXPECT_EQ(At(48, 5), Rgb(b[bcsHot].FillColor));

  // In a menu at rest: a toolbar-coloured frame, and only the arrow of the button.
  FPicture.Clear();
  // Takes back EBS_HOT, which would otherwise carry over from the painting before.
  edit.RightButton.ButtonState = 0;
  FTheme.DrawEditFrame(Canvas(), a, Item(VIEW_POPUPMENU), edit);
  EXPECT_EQ(At(0, 0), kKey);
  EXPECT_EQ(At(1, 1), Rgb(S().ToolbarColor));
  EXPECT_EQ(At(46, 10), Rgb(S().ToolbarColor));
  EXPECT_EQ(At(58, 10), Rgb(S().ToolbarColor));
  EXPECT_EQ(At(20, 10), window);
  // The button has neither frame nor fill in a menu, so what was there before shows through beside
  // the arrow.
  EXPECT_EQ(At(50, 5), kKey);
  // The arrow takes its colour from the menu item table here, unlike on a toolbar, where the
  // button table supplies it.
  EXPECT_EQ(At(52, 10), Rgb(S().MenuItemColors[mcsNormal].TextColor));

  // Disabled on a toolbar: a ring in the disabled text colour and no white.
  FPicture.Clear();
  edit.RightButton.ButtonState = EBS_DISABLED;
  FTheme.DrawEditFrame(Canvas(), a, Item(VIEW_NORMALTOOLBAR, false), edit);
  EXPECT_EQ(At(1, 1), Rgb(b[bcsDisabled].TextColor));
  EXPECT_EQ(At(58, 18), Rgb(b[bcsDisabled].TextColor));
  // The text area is left unpainted when disabled, where the other three paintings fill it with
  // the window colour.
  EXPECT_EQ(At(20, 10), kKey);
  EXPECT_EQ(At(52, 10), Rgb(b[bcsDisabled].TextColor));
}

TEST_F(OfficeXPPaint, SpinButtonsPaintEachHalfWithItsOwnPushedBit) {
  const auto& b = S().ButtonColors;
  const TItemDrawInfo p = Item(VIEW_NORMALTOOLBAR);
  // A = (10, 10, 30, 30): the halves are (10, 9, 31, 20) and (10, 20, 31, 31).
  FTheme.DrawEditButton(Canvas(), {10, 10, 30, 30}, p, {EDITBTN_SPIN, EBS_PUSHED});
  // The upper half (10, 9, 31, 20) has its frame in columns 10 and 30 and its bottom line in row
  // 19, so the three frame pixels checked lie on three different sides.
  EXPECT_EQ(At(10, 15), Rgb(b[bcsPushed].FrameColor));
  EXPECT_EQ(At(30, 15), Rgb(b[bcsPushed].FrameColor));
  EXPECT_EQ(At(11, 19), Rgb(b[bcsPushed].FrameColor));
  EXPECT_EQ(At(15, 15), Rgb(b[bcsPushed].FillColor));
  // Up arrow around ((10 + 31) div 2, (9 + 20 - 1) div 2) = (20, 14).
  EXPECT_EQ(FPicture.Text({17, 12, 24, 16},
                          {{b[bcsPushed].TextColor, '#'}, {b[bcsPushed].FillColor, 'o'}}),
            Rows({"ooooooo",  //
                  "ooo#ooo",  //
                  "oo###oo",  //
                  "o#####o"}));
  // The lower half at rest on a toolbar: white space (10, 20, 30, 30), arrow down around
  // (20, 25).
  EXPECT_EQ(At(10, 20), Rgb(clWindow));
  // The half at rest is one pixel narrower and shorter than the half's own rectangle (10, 20, 31,
  // 31): its last column and row are 29, not 30.
  EXPECT_EQ(At(29, 29), Rgb(clWindow));
  // As with the drop-down button at rest, the white outline encloses an unpainted inside.
  EXPECT_EQ(At(15, 25), kKey);
  EXPECT_EQ(FPicture.Text({17, 23, 24, 27}, {{b[bcsNormal].TextColor, '#'}}),
            Rows({".......",  //
                  ".#####.",  //
                  "..###..",  //
                  "...#..."}));
  // The pushed look came from the EBS_PUSHED bit alone. The painter must not leave that state
  // behind in the caller's record, because the other half, and whatever is painted next from it,
  // would turn pushed too.
  EXPECT_FALSE(p.Pushed);

  // Hot: both halves are hot buttons; a pushed lower half is pushed alone.
  FPicture.Clear();
  FTheme.DrawEditButton(Canvas(), {10, 10, 30, 30}, Item(VIEW_NORMALTOOLBAR, true, HOVER_MOUSE),
                        {EDITBTN_SPIN, EBS_HOT | EBS_DOWNPUSHED});
  // EBS_DOWNPUSHED concerns the lower half, so the upper one stays merely hot; in the lower half
  // pushed wins over hot.
  EXPECT_EQ(At(15, 15), Rgb(b[bcsHot].FillColor));
  EXPECT_EQ(At(15, 25), Rgb(b[bcsPushed].FillColor));
}

// ---- Images and glyphs -----------------------------------------------------------------------

class OfficeXPImages : public OfficeXPPaint {
 protected:
  // Runs before each test of this fixture and puts one image, index 0, into the list. The bitmap
  // is gone when SetUp returns, so the tests rely on the list holding the pixels itself.
  void SetUp() override {
    // A 16 x 16 image: a black square from (4, 4) to (11, 11) on the mask colour.
    vcl::TBitmap image(16, 16, vcl::pf32bit);
    // The whole bitmap gets the mask colour first and the black square goes on top. Fuchsia pixels
    // become transparent in the list, which leaves the square as the only visible part.
    image.Canvas()->Brush()->SetColor(vcl::clFuchsia);
    image.Canvas()->FillRect({0, 0, 16, 16});
    image.Canvas()->Brush()->SetColor(vcl::clBlack);
    image.Canvas()->FillRect({4, 4, 12, 12});
    // The size is set before the image is added, so that the 16 by 16 bitmap goes in as exactly
    // one image.
    FImages.SetSize(16, 16);
    FImages.AddMasked(&image, vcl::clFuchsia);
  }
  // Clears first, so paintings within a test do not mix. The rectangle is as large as the image:
  // image pixel (4, 4) lands on (14, 14) and (11, 11) on (21, 21), while picture pixel (11, 11)
  // falls on the transparent border.
  void Draw(const TItemDrawInfo& P) {
    FPicture.Clear();
    FTheme.DrawItemImage(Canvas(), {10, 10, 26, 26}, P, &FImages, 0);
  }
  vcl::TCustomImageList FImages{nullptr};
};

TEST_F(OfficeXPImages, AnIdleImageIsFadedTowardsTheWindowColour) {
  // Fading depends on this flag, so the test can only start on a system whose button face is not
  // white; the same check after the block below proves the flag went back.
  ASSERT_FALSE(WhiteFaceColor);
  Draw(Item(VIEW_NORMALTOOLBAR));
  const TColor window = Rgb(clWindow);
  // The image pixel is black and adds nothing, which leaves the window colour's share of the
  // blend. For a white window a channel is 255 * 77 = 19635, shifted right by 8 = 76, so the
  // square turns a dark grey.
  auto faded = [](int Channel) { return (Channel * (255 - 178)) >> 8; };
  EXPECT_EQ(At(14, 14), vcl::RGBColor(faded(window & 0xFF), faded((window >> 8) & 0xFF),
                                      faded((window >> 16) & 0xFF)));
  EXPECT_EQ(At(11, 11), kKey);
  // On a white button face, and with few colours, it is drawn as it is.
  {
    // Takes the system's present colours and changes the button face alone, so a different result
    // can come only from the white face.
    TSchemeInputs whiteFace = SystemInputs();
    whiteFace.BtnFace = 0xFFFFFF;
    TSystemScheme scheme(whiteFace);
    // SetSysColors sends WM_SYSCOLORCHANGE to the top-level windows, and the flag has to have
    // followed by the time the constructor returns. The test stops here if it did not, since the
    // painting below would prove nothing.
    ASSERT_TRUE(WhiteFaceColor);
    Draw(Item(VIEW_NORMALTOOLBAR));
    EXPECT_EQ(At(14, 14), vcl::clBlack);
  }
  // The scheme object was destroyed at the closing brace and set the old colours again, which has
  // to bring the flag back as well.
  ASSERT_FALSE(WhiteFaceColor);
  {
    TFlag low(LowColorDisplay, true);
    Draw(Item(VIEW_NORMALTOOLBAR));
    EXPECT_EQ(At(14, 14), vcl::clBlack);
  }
}

TEST_F(OfficeXPImages, AHotImageRisesOverItsShadow) {
  Draw(Item(VIEW_NORMALTOOLBAR, true, HOVER_MOUSE));
  // The image at (-1, -1): square 13 to 20; its shadow at (+1, +1): square 15 to 22.
  EXPECT_EQ(At(13, 13), vcl::clBlack);
  // Both the image and its shadow cover (20, 20). Black here means that the shadow is painted
  // first and the image over it.
  EXPECT_EQ(At(20, 20), vcl::clBlack);
  // Past the image's last pixel, 20, but still within the shadow's 15 to 22, so the shadow shows
  // alone.
  EXPECT_EQ(At(21, 21), Rgb(S().ImageShadowColor));
  EXPECT_EQ(At(22, 22), Rgb(S().ImageShadowColor));
  EXPECT_EQ(At(12, 12), kKey);
  EXPECT_EQ(At(23, 23), kKey);
  // Checked or pushed: in place, no shadow.
  for (const TItemDrawInfo& p : {Item(VIEW_NORMALTOOLBAR, true, HOVER_MOUSE, false, true),
                                 Item(VIEW_NORMALTOOLBAR, true, HOVER_MOUSE, true)}) {
    // Both records are also under the mouse, so being checked or pushed has to win over the raised
    // look of a hot image.
    Draw(p);
    EXPECT_EQ(At(14, 14), vcl::clBlack);
    EXPECT_EQ(At(21, 21), vcl::clBlack);
    EXPECT_EQ(At(22, 22), kKey);
    EXPECT_EQ(At(13, 13), kKey);
  }
}

TEST_F(OfficeXPImages, ADisabledImageIsASilhouette) {
  Draw(Item(VIEW_NORMALTOOLBAR, false));
  // The square is black in the list, so this colour does not come from the image: its opaque
  // pixels serve as a shape that is filled with the disabled text colour.
  EXPECT_EQ(At(14, 14), Rgb(S().ButtonColors[bcsDisabled].TextColor));
  // Transparent pixels stay unpainted, so the silhouette follows the mask and not the 16 by 16
  // rectangle.
  EXPECT_EQ(At(11, 11), kKey);
}

// The close glyph as the resource holds it.
const std::string kCloseGlyph = Rows({"................",  //
                                      "................",  //
                                      "................",  //
                                      "................",  //
                                      "................",  //
                                      "....##....##....",  //
                                      ".....##..##.....",  //
                                      "......####......",  //
                                      ".......##.......",  //
                                      "......####......",  //
                                      ".....##..##.....",  //
                                      "....##....##....",  //
                                      "................",  //
                                      "................",  //
                                      "................",  //
                                      "................"});

TEST_F(OfficeXPPaint, MDIButtonsStampTheirGlyph) {
  const TColor text = S().ButtonColors[bcsNormal].TextColor;
  FTheme.DrawMDIButton(Canvas(), {4, 2, 22, 20}, Item(VIEW_MENUBAR), 0);
  // Centred: ((4 + 22 - 16) div 2, (2 + 20 - 16) div 2) = (5, 3).
  EXPECT_EQ(FPicture.Text({5, 3, 21, 19}, {{text, '#'}}), kCloseGlyph);
  // The glyph's rows hold 4 + 4 + 4 + 2 + 4 + 4 + 4 = 26 pixels. The total also shows that the
  // idle button paints no frame or fill of its own.
  EXPECT_EQ(FPicture.Painted({0, 0, 64, 40}), 26);
  // Minimize: two rows, 4 to 9.
  FPicture.Clear();
  FTheme.DrawMDIButton(Canvas(), {4, 2, 22, 20}, Item(VIEW_MENUBAR), 1);
  // The glyph's origin is again (5, 3), so these are its rows 11, 12 and 13, of which the last is
  // empty, and the bar covers x = 9 to 14.
  EXPECT_EQ(FPicture.Text({5, 14, 21, 17}, {{text, '#'}}),
            Rows({"....######......",  //
                  "....######......",  //
                  "................"}));
  EXPECT_EQ(FPicture.Painted({0, 0, 64, 40}), 12);
  // Maximize (kind 2) paints the face only; hot, the glyph takes the hot text colour.
  FPicture.Clear();
  FTheme.DrawMDIButton(Canvas(), {4, 2, 22, 20}, Item(VIEW_MENUBAR), 2);
  // At rest the face is empty too, so without a glyph the picture stays untouched; the next call
  // can therefore paint on it without a Clear.
  EXPECT_EQ(FPicture.Painted({0, 0, 64, 40}), 0);
  FTheme.DrawMDIButton(Canvas(), {4, 2, 22, 20}, Item(VIEW_MENUBAR, true, HOVER_MOUSE), 3);
  EXPECT_EQ(At(4, 2), Rgb(S().ButtonColors[bcsHot].FrameColor));
  // Written as origin plus place within the glyph: column 3, row 7 of the restore glyph lies at
  // (8, 10).
  EXPECT_EQ(At(5 + 3, 3 + 7), Rgb(S().ButtonColors[bcsHot].TextColor));  // restore, row 7
}

// ---- Page-scroller buttons, check boxes, radio buttons ---------------------------------------

TEST_F(OfficeXPPaint, ScrollButtonsPointTheirWay) {
  const TColor text = S().ButtonColors[bcsNormal].TextColor;
  // Inside (1, 1, 11, 11): centre (6, 6), half size 3; the inner 9 x 9 from (2, 2).
  const std::string pictures[] = {
      Rows({"ooooooooo",  //
            "ooooooooo",  //
            "oooo#oooo",  //
            "ooo###ooo",  //
            "oo#####oo",  //
            "o#######o",  //
            "ooooooooo",  //
            "ooooooooo",  //
            "ooooooooo"}),
      Rows({"ooooooooo",  //
            "ooooooooo",  //
            "o#######o",  //
            "oo#####oo",  //
            "ooo###ooo",  //
            "oooo#oooo",  //
            "ooooooooo",  //
            "ooooooooo",  //
            "ooooooooo"}),
      Rows({"ooooooooo",  //
            "ooooo#ooo",  //
            "oooo##ooo",  //
            "ooo###ooo",  //
            "oo####ooo",  //
            "ooo###ooo",  //
            "oooo##ooo",  //
            "ooooo#ooo",  //
            "ooooooooo"}),
      Rows({"ooooooooo",  //
            "oo#oooooo",  //
            "oo##ooooo",  //
            "oo###oooo",  //
            "oo####ooo",  //
            "oo###oooo",  //
            "oo##ooooo",  //
            "oo#oooooo",  //
            "ooooooooo"}),
  };
  // Directions count from 1: up, down, left and right, in the order of the pictures, hence the
  // index dir - 1.
  for (int dir = 1; dir <= 4; ++dir) {
    FPicture.Clear();
    FTheme.DrawScrollButton(Canvas(), {0, 0, 12, 12}, dir, false);
    EXPECT_EQ(At(0, 0), Rgb(clBtnShadow)) << dir;
    EXPECT_EQ(At(11, 11), Rgb(clBtnShadow)) << dir;
    // The 9 by 9 text leaves out the frame and the outermost ring of the fill, so a character
    // other than 'o' or '#' would mean a stray colour around the arrow.
    EXPECT_EQ(FPicture.Text({2, 2, 11, 11}, {{text, '#'}, {clBtnFace, 'o'}}), pictures[dir - 1])
        << dir;
  }
  // Scrolling this way: the hot colours. Another direction paints no arrow.
  FPicture.Clear();
  const TStateColors& hot = S().ButtonColors[bcsHot];
  FTheme.DrawScrollButton(Canvas(), {0, 0, 12, 12}, 1, true);
  EXPECT_EQ(At(0, 0), Rgb(hot.FrameColor));
  EXPECT_EQ(At(2, 2), Rgb(hot.FillColor));
  // The middle of the up arrow's base: its rows of 1, 3, 5 and 7 pixels lie at y = 4 to 7, around
  // x = 6.
  EXPECT_EQ(At(6, 7), Rgb(hot.TextColor));
  // Painted over the hot button without a Clear. All 100 inside pixels have to read as button
  // face, so the fill must cover the old arrow completely.
  FTheme.DrawScrollButton(Canvas(), {0, 0, 12, 12}, 5, false);
  EXPECT_EQ(FPicture.Text({1, 1, 11, 11}, {{clBtnFace, 'o'}}),
            Rows({"oooooooooo",  //
                  "oooooooooo",  //
                  "oooooooooo",  //
                  "oooooooooo",  //
                  "oooooooooo",  //
                  "oooooooooo",  //
                  "oooooooooo",  //
                  "oooooooooo",  //
                  "oooooooooo",  //
                  "oooooooooo"}));
}

TEST_F(OfficeXPPaint, CheckBoxesAndRadioButtonsByState) {
  const auto& b = S().ButtonColors;
  // A checked box at rest: a shadow outline on what was there, a tick three pixels thick.
  FTheme.DrawCheckControl(Canvas(), {0, 0, 13, 13}, 1, CHECK_CHECKED);
  // The control is 13 by 13, but the outline is 11 by 11 from (1, 1), leaving a free ring around
  // it. At rest the inside is not filled, so the dots are the picture's own kKey.
  EXPECT_EQ(FPicture.Text({1, 1, 12, 12}, {{clBtnShadow, 'S'}, {b[bcsNormal].TextColor, '#'}}),
            Rows({"SSSSSSSSSSS",  //
                  "S.........S",  //
                  "S.......#.S",  //
                  "S......##.S",  //
                  "S.#...###.S",  //
                  "S.##.###..S",  //
                  "S.#####...S",  //
                  "S..###....S",  //
                  "S...#.....S",  //
                  "S.........S",  //
                  "SSSSSSSSSSS"}));
  EXPECT_EQ(At(0, 0), kKey);

  // Says what three sample points should show. The colours are compared with At directly, so the
  // rows hold plain RGB values already; clNone and kKey are markers and need no resolving.
  struct TCase {
    const char* Name;
    int Kind;
    unsigned State;
    TColor Pen, Fill, Mark;  // Fill kKey: no fill; Mark clNone: no mark
  };
  const TColor face = Rgb(clBtnFace), shadow = Rgb(clBtnShadow);
  // The combined states give the order of precedence: pushed wins over hot, and disabled wins over
  // hot and takes the fill away as well. A mixed box keeps its shadow-coloured mark even on the
  // hot fill.
  const TCase cases[] = {
      {"box, hot", 1, CHECK_HOT, Rgb(b[bcsHot].FrameColor), Rgb(b[bcsHot].FillColor), clNone},
      {"box, pushed and checked", 1, CHECK_PUSHED | CHECK_HOT | CHECK_CHECKED,
       Rgb(b[bcsPushed].FrameColor), Rgb(b[bcsPushed].FillColor), Rgb(b[bcsPushed].TextColor)},
      {"box, mixed", 1, CHECK_MIXED, shadow, face, shadow},
      {"box, mixed and hot", 1, CHECK_MIXED | CHECK_HOT, Rgb(b[bcsHot].FrameColor),
       Rgb(b[bcsHot].FillColor), shadow},
      {"box, disabled and checked", 1, CHECK_DISABLED | CHECK_CHECKED | CHECK_HOT, shadow, kKey,
       Rgb(b[bcsDisabled].TextColor)},
      {"radio, checked and hot", 2, CHECK_CHECKED | CHECK_HOT, Rgb(b[bcsHot].FrameColor),
       Rgb(b[bcsHot].FillColor), Rgb(b[bcsHot].TextColor)},
      {"radio, mixed: the dither, no dot", 2, CHECK_MIXED, shadow, face, clNone},
  };
  for (const TCase& c : cases) {
    FPicture.Clear();
    FTheme.DrawCheckControl(Canvas(), {0, 0, 13, 13}, c.Kind, c.State);
    // The outline's middle on the left, inside pixels where x + y is even (the dither's
    // button-face pixels) and odd, and the middle, where the marks are.
    EXPECT_EQ(At(1, 6), c.Pen) << c.Name;
    EXPECT_EQ(At(3, 3), c.Fill) << c.Name;
    // A face-coloured fill at rest is the dither of the mixed state. (3, 3) has an even sum and
    // shows the face, (3, 4) an odd sum and shows the window colour. Hot is ruled out because a
    // hot fill is solid, even where its colour happens to equal the face.
    if (c.Fill == face && !(c.State & CHECK_HOT)) {
      EXPECT_EQ(At(3, 4), Rgb(clWindow)) << c.Name;
    }
    // (6, 6) lies within the tick, within the mixed mark and within the radio dot. Its sum is
    // even, so without a mark it shows the same fill colour as (3, 3), dithered or not.
    EXPECT_EQ(At(6, 6), c.Mark == clNone ? c.Fill : c.Mark) << c.Name;
  }
  FPicture.Clear();
  FTheme.DrawCheckControl(Canvas(), {0, 0, 13, 13}, 3, CHECK_CHECKED);
  // A kind other than 1 and 2 paints nothing, not even the outline.
  EXPECT_EQ(FPicture.Painted({0, 0, 64, 40}), 0);
}

// ---- Backgrounds -----------------------------------------------------------------------------

TEST_F(OfficeXPPaint, BackgroundsFillWhereThePaintAndClipRectanglesMeet) {
  FTheme.DrawBackground(Canvas(), {}, {0, 0, 30, 20}, {10, 5, 40, 40}, clBtnFace, false,
                        VIEW_NORMALTOOLBAR);
  // The rectangles (0, 0, 30, 20) and (10, 5, 40, 40) meet in (10, 5, 30, 20), which is 20 by 15.
  // The count proves the size and the two corner pixels below prove the place.
  EXPECT_EQ(FPicture.Painted({0, 0, 64, 40}), 20 * 15);
  EXPECT_EQ(At(10, 5), Rgb(clBtnFace));
  EXPECT_EQ(At(29, 19), Rgb(clBtnFace));
  FPicture.Clear();
  // The same call with the flag set, followed by the dock background. Neither may leave a pixel,
  // so one count serves for both.
  FTheme.DrawBackground(Canvas(), {}, {0, 0, 30, 20}, {0, 0, 30, 20}, clBtnFace, true,
                        VIEW_NORMALTOOLBAR);
  FTheme.DrawDockBackground(Canvas(), {0, 0, 64, 40}, {0, 0, 64, 40}, 1);
  EXPECT_EQ(FPicture.Painted({0, 0, 64, 40}), 0);
}

TEST_F(OfficeXPPaint, ACaptionWithoutAColourOfItsOwnTakesTheStatesTextColour) {
  // clNone marks the font as having no colour of its own. The painter then puts the state's text
  // colour into the canvas font, where it remains after the call.
  Canvas()->Font()->SetColor(clNone);
  const TItemDrawInfo hot = Item(VIEW_POPUPMENU, true, HOVER_MOUSE);
  FTheme.DrawItemCaption(Canvas(), {4, 4, 60, 24}, hot, L"&File", DT_SINGLELINE | DT_VCENTER,
                         false);
  EXPECT_EQ(Canvas()->Font()->Color(), S().MenuItemColors[mcsHot].TextColor);
  // Text with a clear background needs a clear brush while it is drawn. The brush has to be solid
  // again afterwards, or the fills that follow on this canvas would come out empty.
  EXPECT_EQ(Canvas()->Brush()->Style(), vcl::bsSolid);
  // Text only, with a clear background, and only inside R.
  EXPECT_GT(FPicture.Painted({4, 4, 60, 24}), 0);
  // Looks at the rows above and below R; the exact pixels of the text depend on the font and are
  // not compared.
  EXPECT_EQ(FPicture.Painted({0, 0, 64, 4}) + FPicture.Painted({0, 24, 64, 40}), 0);
  // Rotated text runs downwards: taller than wide.
  FPicture.Reset(40, 64);
  FTheme.DrawItemCaption(Canvas(), {4, 4, 24, 60}, hot, L"File", DT_SINGLELINE, true);
  // Each bound starts at the far end, so the first painted pixel moves all four. If nothing were
  // painted, the height would be 0 - 64 = -64 and the width 0 - 40 = -40, and the comparison below
  // would fail as it should.
  int top = 64, bottom = 0, left = 40, right = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 40; ++x)
      if (At(x, y) != kKey) {
        top = std::min(top, y), bottom = std::max(bottom, y);
        left = std::min(left, x), right = std::max(right, x);
      }
  EXPECT_GT(bottom - top, right - left);
  EXPECT_GE(left, 4);
  EXPECT_LT(right, 24);
}

// ---- Window frames ---------------------------------------------------------------------------

TEST_F(OfficeXPPaint, APopupFrameGivesWayWhereItTouchesItsOpenParentItem) {
  // Exactly the size of the popup, so an edge read over its full length gives 40 characters across
  // or 30 down.
  FPicture.Reset(40, 30);
  struct TCase {
    const char* Name;
    TRect Parent;
    TRect Edge;  // the frame line where the joint would be
    std::string Line;
  };
  // Runs of frame (F) and joint (g) pixels along the edge.
  auto runs = [](std::initializer_list<std::pair<int, char>> Runs) {
    // Spells out run lengths: {1, 'F'}, {18, 'g'}, {21, 'F'} becomes one F, eighteen g and
    // twenty-one F, 40 characters for an edge 40 pixels long.
    std::string out;
    for (auto [n, c] : Runs) out.append(size_t(n), c);
    return out;
  };
  // The inner rectangle after the frame is (1, 1, 39, 29); the joint is in the toolbar colour.
  const TCase cases[] = {
      {"parent above", {0, -20, 20, 1}, {0, 0, 40, 1}, runs({{1, 'F'}, {18, 'g'}, {21, 'F'}})},
      {"parent above, wider than the popup",
       {-5, -20, 45, 1},
       {0, 0, 40, 1},
       runs({{1, 'F'}, {38, 'g'}, {1, 'F'}})},
      {"parent below", {5, 29, 25, 50}, {0, 29, 40, 30}, runs({{6, 'F'}, {18, 'g'}, {16, 'F'}})},
      {"parent not touching", {0, -20, 20, 0}, {0, 0, 40, 1}, runs({{40, 'F'}})},
      {"parent to the left", {-30, 4, 1, 14}, {0, 0, 1, 30}, runs({{5, 'F'}, {8, 'g'}, {17, 'F'}})},
      {"parent to the right, taller",
       {39, -5, 70, 40},
       {39, 0, 40, 30},
       runs({{1, 'F'}, {28, 'g'}, {1, 'F'}})},
  };
  // The joint runs from one pixel inside the parent's start to one inside its end, cut to the
  // popup's inner rectangle. A parent from 5 to 25 gives 6 to 23, 18 pixels; one from -5 to 45 is
  // cut to 1 to 38, 38 pixels. A parent whose bottom is 0 instead of 1 does not overlap the frame
  // line and gets no joint.
  for (const TCase& c : cases) {
    FPicture.Clear();
    TPopupDrawInfo info;
    info.ViewType = VIEW_POPUPMENU;
    info.ParentRect = c.Parent;
    FTheme.DrawPopupNonClient(Canvas(), {0, 0, 40, 30}, info);
    std::string line = FPicture.Text(c.Edge, {{S().PopupFrameColor, 'F'}, {S().ToolbarColor, 'g'}});
    // An edge read downwards comes back as one character per line. Dropping the line breaks makes
    // it a single string, so vertical and horizontal edges are written alike in the table.
    std::erase(line, '\n');
    EXPECT_EQ(line, c.Line) << c.Name;
    EXPECT_EQ(At(20, 15), Rgb(S().PopupColor)) << c.Name;
  }
}

// For frames with captions. The caption height is a system setting, so tests place the parts below
// and beside a caption relative to FCap; fixed numbers would hold on some systems only.
class OfficeXPFrames : public OfficeXPPaint {
 protected:
  const int FCap = GetSystemMetrics(SM_CYSMCAPTION);
};

TEST_F(OfficeXPFrames, FloatingWindowsRoundTheirCorners) {
  TFloatingDrawInfo info;
  info.ViewType = VIEW_NORMALTOOLBAR | VIEW_FLOATING;
  info.BorderSize = {3, 3};
  info.ClientWidth = 54;
  info.RedrawPart = REDRAW_BORDER;
  info.IsActive = true;
  // Index 0 holds the colours of an active window and index 1 those of an inactive one.
  const TColor frame = Rgb(S().FloatingToolbarColors[0].FrameColor);
  Body();
  FTheme.DrawFloatingNonClient(Canvas(), {0, 0, 60, 40}, info);
  // Around the client (3, 3, 57, 37): all four corners rounded.
  const std::map<TColor, char> legend{{frame, 'F'}, {kBody, 'b'}};
  // The text starts at (1, 1), one ring into the border. Rounding shows at (2, 2): it lies on the
  // body ring but takes the frame colour.
  EXPECT_EQ(FPicture.Text({1, 1, 5, 5}, legend), Rows({"FFFF",  //
                                                       "FFbb",  //
                                                       "Fb..",  //
                                                       "Fb.."}));
  EXPECT_EQ(FPicture.Text({55, 35, 59, 39}, legend), Rows({"..bF",  //
                                                           "..bF",  //
                                                           "bbFF",  //
                                                           "FFFF"}));
  // Asked for the border alone, the painter has to leave the client area to its owner.
  EXPECT_EQ(FPicture.Painted({3, 3, 57, 37}), 0);
  // A floating panel keeps its bottom corners square.
  FPicture.Clear();
  // Needed again because the Clear before it left the brush at kKey.
  Body();
  info.ViewType = VIEW_NORMALPANEL | VIEW_FLOATING;
  const TColor panelFrame = Rgb(S().FloatingPanelColors[0].FrameColor);
  FTheme.DrawFloatingNonClient(Canvas(), {0, 0, 60, 40}, info);
  const std::map<TColor, char> panelLegend{{panelFrame, 'F'}, {kBody, 'b'}};
  EXPECT_EQ(FPicture.Text({1, 1, 5, 5}, panelLegend), Rows({"FFFF",  //
                                                            "FFbb",  //
                                                            "Fb..",  //
                                                            "Fb.."}));
  // (57, 37) is body-coloured here where the toolbar had the frame colour, which is the whole
  // difference between a square and a rounded corner.
  EXPECT_EQ(FPicture.Text({55, 35, 59, 39}, panelLegend), Rows({"..bF",  //
                                                                "..bF",  //
                                                                "bbbF",  //
                                                                "FFFF"}));
  EXPECT_EQ(FPicture.Text({1, 35, 5, 39}, panelLegend), Rows({"Fb..",  //
                                                              "Fb..",  //
                                                              "Fbbb",  //
                                                              "FFFF"}));
}

TEST_F(OfficeXPFrames, FloatingCaptionAndCloseButtonRepaintAsAsked) {
  TFloatingDrawInfo info;
  info.ViewType = VIEW_NORMALTOOLBAR | VIEW_FLOATING;
  info.BorderSize = {3, 3};
  info.ClientWidth = 54;
  info.ShowCaption = true;
  info.CloseButtonState = CLOSE_PRESENT;
  info.IsActive = true;
  const TFrameColors& colors = S().FloatingToolbarColors[0];
  // The caption (3, 3, 57, 3 + cap - 1), the close square at its right end.
  const int bottom = 3 + FCap - 1, closeLeft = 57 - (FCap - 1);
  // The close square has a side of FCap - 1, and the 16 by 16 glyph is centred in it, rounding up
  // across and down in height. With FCap = 22, closeLeft is 57 - 21 = 36 and bottom 24, so the
  // glyph starts at ((36 + 57 - 15) div 2, (3 + 24 - 16) div 2) = (39, 5).
  const int glyphX = (closeLeft + 57 - 16 + 1) / 2, glyphY = (3 + bottom - 16) / 2;
  Body();

  info.RedrawPart = REDRAW_CLOSEBUTTON;
  FTheme.DrawFloatingNonClient(Canvas(), {0, 0, 60, 40}, info);
  EXPECT_EQ(FPicture.Painted({0, 0, 60, 3}), 0);                  // no border
  EXPECT_EQ(FPicture.Painted({3, 3, closeLeft - 1, bottom}), 0);  // no caption
  // The button brings its own background: the caption colour is there although the caption itself
  // was not asked for.
  EXPECT_EQ(At(closeLeft, 3), Rgb(colors.CaptionColor));
  EXPECT_EQ(At(56, bottom - 1), Rgb(colors.CaptionColor));
  EXPECT_EQ(At(closeLeft - 1, bottom), kBody);  // the row under the button
  EXPECT_EQ(At(56, bottom), kBody);
  // At rest the button has neither frame nor fill: the glyph takes the caption text colour.
  EXPECT_EQ(At(glyphX + 7, glyphY + 8), Rgb(colors.CaptionTextColor));
  // Row 8 of the close glyph has its two set pixels at columns 7 and 8. Column 3 is clear and
  // shows what lies behind the glyph.
  EXPECT_EQ(At(glyphX + 3, glyphY + 8), Rgb(colors.CaptionColor));

  // Hot: the hot button colours.
  info.CloseButtonState = CLOSE_PRESENT | CLOSE_HOT;
  // Goes over the resting button without a Clear, as when the mouse enters it: the hot frame and
  // fill must replace the old pixels.
  FTheme.DrawFloatingNonClient(Canvas(), {0, 0, 60, 40}, info);
  const TStateColors& hot = S().ButtonColors[bcsHot];
  EXPECT_EQ(At(closeLeft, 3), Rgb(hot.FrameColor));
  EXPECT_EQ(At(56, bottom - 1), Rgb(hot.FrameColor));
  EXPECT_EQ(At(glyphX + 3, glyphY + 8), Rgb(hot.FillColor));
  EXPECT_EQ(At(glyphX + 7, glyphY + 8), Rgb(hot.TextColor));

  // The caption alone: its fill stops at the button, which is painted again over it.
  FPicture.Clear();
  Body();
  // Pushed and hot together, and REDRAW_CLOSEBUTTON is not asked for. The button must appear in
  // its pushed colours all the same, since repainting the caption repaints the button with it.
  info.CloseButtonState = CLOSE_PRESENT | CLOSE_PUSHED | CLOSE_HOT;
  info.RedrawPart = REDRAW_CAPTION;
  FTheme.DrawFloatingNonClient(Canvas(), {0, 0, 60, 40}, info);
  EXPECT_EQ(At(3, 3), Rgb(colors.CaptionColor));
  EXPECT_EQ(At(3, bottom), kBody);
  EXPECT_EQ(At(closeLeft, 3), Rgb(S().ButtonColors[bcsPushed].FrameColor));
  EXPECT_EQ(FPicture.Painted({0, 0, 60, 3}), 0);

  // Inactive: the inactive caption, and a close button without fill or frame.
  FPicture.Clear();
  Body();
  // The button state is still pushed and hot from the painting before, yet the corner of the
  // square shows the plain caption colour: an inactive window's button ignores both.
  info.IsActive = false;
  info.RedrawPart = REDRAW_BORDER | REDRAW_CAPTION | REDRAW_CLOSEBUTTON;
  FTheme.DrawFloatingNonClient(Canvas(), {0, 0, 60, 40}, info);
  const TFrameColors& inactive = S().FloatingToolbarColors[1];
  EXPECT_EQ(At(0, 0), Rgb(inactive.FrameColor));
  EXPECT_EQ(At(3, 3), Rgb(inactive.CaptionColor));
  EXPECT_EQ(At(closeLeft, 3), Rgb(inactive.CaptionColor));
  EXPECT_EQ(At(glyphX + 7, glyphY + 8), Rgb(inactive.CaptionTextColor));
}

// The docked close cross, 8 x 7.
const std::string kSmallCross = Rows({"##....##",  //
                                      ".##..##.",  //
                                      "..####..",  //
                                      "...##...",  //
                                      "..####..",  //
                                      ".##..##.",  //
                                      "##....##"});

TEST_F(OfficeXPFrames, DockedPanelsCutTheCornersOnTheCaptionSide) {
  // The theme paints cut corners only on faces that are neither very dark nor nearly white; others
  // get the dithered ring of the next test. On a system outside these bounds the pictures below
  // would not apply.
  ASSERT_GE(ColorIntensity(clBtnFace), 64);
  ASSERT_LE(ColorIntensity(clBtnFace), 250);
  TPanelDrawInfo info;
  info.IsVertical = true;  // caption along the top
  info.BorderSize = {2, 2};
  info.ShowCaption = true;
  info.CloseButtonState = CLOSE_PRESENT;
  const std::map<TColor, char> legend{{clBtnFace, 'f'}, {kBody, 'b'}};
  Body();
  FTheme.DrawPanelNonClient(Canvas(), {0, 0, 60, 40}, info);
  // The cut corner is (1, 1): part of the body-coloured ring, but painted in the frame's colour.
  // (2, 2) is already the caption bar, which has the same colour.
  EXPECT_EQ(FPicture.Text({0, 0, 3, 3}, legend), Rows({"fff",  //
                                                       "ffb",  //
                                                       "fbf"}));
  EXPECT_EQ(FPicture.Text({57, 0, 60, 3}, legend), Rows({"fff",  //
                                                         "bff",  //
                                                         "fbf"}));
  // Away from the caption the corner stays square: (1, 38) keeps the body colour, and (2, 37) is
  // the unpainted client area.
  EXPECT_EQ(FPicture.Text({0, 37, 3, 40}, legend), Rows({"fb.",  //
                                                         "fbb",  //
                                                         "fff"}));
  // The caption bar (2, 2, 58, 1 + cap) over a body-coloured row; the close square at its
  // right end with the cross centred.
  const int bottom = 2 + FCap - 1;
  EXPECT_EQ(At(2, bottom - 1), Rgb(clBtnFace));
  EXPECT_EQ(At(2, bottom), kBody);
  EXPECT_EQ(At(57, bottom), kBody);
  const int left = 58 - FCap + 1;
  // Centres the 8 by 7 cross in the square. With FCap = 22, left is 37 and bottom 23, giving ((37
  // + 58 - 7) div 2, (2 + 23 - 7) div 2) = (44, 9).
  const int crossX = (left + 58 - 8 + 1) / 2, crossY = (2 + bottom - 7) / 2;
  // The face is given the letter '.', so the same kSmallCross serves here and on docked toolbars,
  // where the body colour shows between the strokes.
  EXPECT_EQ(FPicture.Text({crossX, crossY, crossX + 8, crossY + 7},
                          {{S().ButtonColors[bcsNormal].TextColor, '#'}, {clBtnFace, '.'}}),
            kSmallCross);

  // A caption down the left side cuts the two left corners; the button goes to the bottom.
  FPicture.Clear();
  Body();
  info.IsVertical = false;
  info.CloseButtonState = CLOSE_PRESENT | CLOSE_PUSHED;
  FTheme.DrawPanelNonClient(Canvas(), {0, 0, 60, 40}, info);
  const TStateColors& pushed = S().ButtonColors[bcsPushed];
  EXPECT_EQ(FPicture.Text({0, 0, 3, 3}, legend), Rows({"fff",  //
                                                       "ffb",  //
                                                       "fbf"}));
  EXPECT_EQ(FPicture.Text({57, 0, 60, 3}, legend), Rows({"fff",  //
                                                         "bbf",  //
                                                         ".bf"}));
  // p: the pushed close button's frame, at the bottom of the caption.
  EXPECT_EQ(
      FPicture.Text({0, 37, 3, 40}, {{clBtnFace, 'f'}, {kBody, 'b'}, {pushed.FrameColor, 'p'}}),
      Rows({"fbp",  //
            "ffb",  //
            "fff"}));
  // The caption now runs downwards, so the offset that was a row under it, 2 + FCap - 1, is here a
  // column beside it.
  EXPECT_EQ(At(bottom, 20), kBody);  // the column right of the caption
  // The square ends at 38, the border's inner edge, and is FCap - 1 high; with FCap = 22 it starts
  // at 17. The row above it is plain caption.
  const int top = 38 - FCap + 1;
  EXPECT_EQ(At(2, top), Rgb(pushed.FrameColor));
  EXPECT_EQ(At(3, top + 1), Rgb(pushed.FillColor));
  EXPECT_EQ(At(2, top - 1), Rgb(clBtnFace));

  // Without a caption only the border is painted.
  FPicture.Clear();
  Body();
  // The close button is still marked present and pushed, but it belongs to the caption and goes
  // away with it.
  info.ShowCaption = false;
  FTheme.DrawPanelNonClient(Canvas(), {0, 0, 60, 40}, info);
  EXPECT_EQ(FPicture.Painted({2, 2, 58, 38}), 0);
}

TEST_F(OfficeXPFrames, DockedPanelsGetADitheredRingWithFewColoursAndOnExtremeFaces) {
  TPanelDrawInfo info;
  info.IsVertical = true;
  info.BorderSize = {2, 2};
  // Paints a panel afresh and checks its three border rings. The checkerboard has its dots where x
  // + y is even: (1, 3) and (1, 37) are dots and (1, 4) is not. (1, 1) would be a dot as well, so
  // the body colour there shows the corner being left out.
  auto ring = [&](TColor Dot) {
    FPicture.Clear();
    Body();
    FTheme.DrawPanelNonClient(Canvas(), {0, 0, 60, 40}, info);
    // Ring 0 and ring 2 in the body colour; ring 1 the checkerboard, its caption-side corners
    // in the body colour.
    EXPECT_EQ(At(0, 10), kBody);
    EXPECT_EQ(At(1, 3), Rgb(Dot));
    EXPECT_EQ(At(1, 4), kBody);
    EXPECT_EQ(At(1, 1), kBody);
    EXPECT_EQ(At(58, 1), kBody);
    EXPECT_EQ(At(1, 37), Rgb(Dot));
    EXPECT_EQ(At(2, 10), kBody);
  };
  {
    // The flag takes effect at painting time: the colour table is not refreshed here, and the ring
    // still changes.
    TFlag low(LowColorDisplay, true);
    ring(clBtnShadow);
  }
  // Stays set until the end of the test, when its destructor gives the system its colours back. On
  // the dark face the dots are white instead of the shadow colour.
  TSystemScheme dark(kDarkScheme);
  ring(vcl::clWhite);
}

TEST_F(OfficeXPFrames, DockedToolbarsBorderGripAndCloseButton) {
  FPicture.Reset(60, 40);
  TToolbarDrawInfo info;
  info.BorderStyle = 1;
  info.BorderSize = {2, 2};
  info.AllowDrag = true;
  info.DragHandleStyle = 0;  // double
  info.ViewType = VIEW_NORMALTOOLBAR;
  const std::map<TColor, char> legend{{kBody, 'b'}, {S().DragHandleColor, '='}};
  Body();
  FTheme.DrawToolbarNonClient(Canvas(), {0, 0, 60, 40}, info);
  // The body with its corners cut, inside an unpainted ring.
  EXPECT_EQ(FPicture.Text({0, 0, 4, 4}, legend), Rows({"....",  //
                                                       "..bb",  //
                                                       ".bbb",  //
                                                       ".bbb"}));
  EXPECT_EQ(FPicture.Text({56, 36, 60, 40}, legend), Rows({"bbb.",  //
                                                           "bbb.",  //
                                                           "bb..",  //
                                                           "...."}));
  // The grip: dashes from x 5 to 7 on every other row from y 6 while y < 34.
  EXPECT_EQ(FPicture.Text({4, 4, 10, 9}, legend),
            Rows({"bbbbbb",  //
                  "bbbbbb",  //
                  "b===bb",  //
                  "bbbbbb",  //
                  "b===bb"}));
  // The last dash: rows 6, 8 and so on up to 32. Row 34 would be the next one, and the limit
  // excludes it.
  EXPECT_EQ(At(5, 32), Rgb(S().DragHandleColor));
  EXPECT_EQ(At(5, 34), kBody);

  struct TCase {
    const char* Name;
    TToolbarDrawInfo Info;
    bool Low;
    const char* Corner;  // the top-left 3 x 3
    TPoint Dash;         // a grip pixel, or (-1, -1) for no grip
  };
  // Copies the record set up above and applies one change, so a case names just the setting in
  // which it differs and info itself stays as it is.
  auto with = [&](auto Change) {
    TToolbarDrawInfo i = info;
    Change(i);
    return i;
  };
  const TCase cases[] = {
      {"no border", with([](auto& i) { i.BorderStyle = 0; }), false, "...\n...\n...\n", {4, 5}},
      {"few colours: dithered ring", info, true, ".dD\ndbb\nDbb\n", {4, 5}},
      {"few colours, menu bar: still cut corners",
       with([](auto& i) { i.ViewType = VIEW_MENUBAR; }),
       true,
       "...\n..b\n.bb\n",
       {5, 6}},
      {"single handle",
       with([](auto& i) { i.DragHandleStyle = 2; }),
       false,
       "...\n..b\n.bb\n",
       {4, 6}},
      {"no handle",
       with([](auto& i) { i.DragHandleStyle = 1; }),
       false,
       "...\n..b\n.bb\n",
       {-1, -1}},
      {"no dragging",
       with([](auto& i) { i.AllowDrag = false; }),
       false,
       "...\n..b\n.bb\n",
       {-1, -1}},
  };
  for (const TCase& c : cases) {
    TFlag low(LowColorDisplay, c.Low);
    // The table has to be derived again after the flag changes and before anything is painted or
    // looked up. The flag object of the previous round has already put its value back, so cases do
    // not influence each other.
    FTheme.RefreshColors();
    FPicture.Clear();
    Body();
    FTheme.DrawToolbarNonClient(Canvas(), {0, 0, 60, 40}, c.Info);
    // Built anew in each round, after RefreshColors, because the table's colours may differ with
    // the flag.
    const std::map<TColor, char> l{{kBody, 'b'},
                                   {S().ToolbarColor, 'd'},
                                   {S().ButtonColors[bcsDisabled].TextColor, 'D'},
                                   {S().DragHandleColor, '='}};
    // In the dithered picture ".dD", "dbb", "Dbb" the ring itself is painted: D where x + y is
    // even, d where it is odd, the corner left out. The body then fills its own corner at (1, 1)
    // instead of having it cut.
    EXPECT_EQ(FPicture.Text({0, 0, 3, 3}, l), c.Corner) << c.Name;
    if (c.Dash.X >= 0) {
      EXPECT_EQ(At(c.Dash.X, c.Dash.Y), Rgb(S().DragHandleColor)) << c.Name;
      // A dash is three pixels long, so the pixel three further on is the first one behind it.
      // Without a border no body is painted there, and it is still kKey.
      EXPECT_EQ(At(c.Dash.X + 3, c.Dash.Y), c.Info.BorderStyle ? kBody : kKey) << c.Name;
    } else {
      EXPECT_EQ(FPicture.Painted({3, 3, 20, 37}), c.Info.BorderStyle ? 17 * 34 : 0) << c.Name;
    }
  }
  // The flag has its old value by now, so this brings the table back to the normal display's
  // colours.
  FTheme.RefreshColors();
}

TEST_F(OfficeXPFrames, ADockedToolbarsCloseButtonSitsAtTheTopOfItsHandle) {
  FPicture.Reset(60, 40);
  TToolbarDrawInfo info;
  info.BorderStyle = 1;
  info.BorderSize = {2, 2};
  info.AllowDrag = true;
  info.DragHandleStyle = 2;
  info.CloseButtonState = CLOSE_PRESENT;
  info.ViewType = VIEW_NORMALTOOLBAR;
  Body();
  FTheme.DrawToolbarNonClient(Canvas(), {0, 0, 60, 40}, info);
  // The handle (3, 3, 17, 37): the square (3, 3, 16, 16), the cross at (6, 6); the grip below
  // it from (8, 18).
  const TColor text = S().ButtonColors[bcsNormal].TextColor;
  // In the square from 3 to 16 the cross starts at ((3 + 16 - 8 + 1) div 2, (3 + 16 - 7) div 2) =
  // (6, 6), the same centring as on docked panels.
  EXPECT_EQ(FPicture.Text({6, 6, 14, 13}, {{text, '#'}, {kBody, '.'}}), kSmallCross);
  EXPECT_EQ(At(8, 18), Rgb(S().DragHandleColor));
  // The body shows between the square, whose last row is 15, and the first dash of the grip at 18.
  EXPECT_EQ(At(8, 16), kBody);
  EXPECT_EQ(At(7, 18), kBody);

  FPicture.Clear();
  Body();
  info.CloseButtonState = CLOSE_PRESENT | CLOSE_HOT;
  // Hiding the grip must not take the close button along: the frame below is still there, while
  // (8, 18), a dash before, is now body.
  info.DragHandleStyle = 1;  // none: the button stays
  FTheme.DrawToolbarNonClient(Canvas(), {0, 0, 60, 40}, info);
  const TStateColors& hot = S().ButtonColors[bcsHot];
  EXPECT_EQ(At(3, 3), Rgb(hot.FrameColor));
  EXPECT_EQ(At(15, 15), Rgb(hot.FrameColor));
  EXPECT_EQ(At(16, 15), kBody);
  EXPECT_EQ(At(4, 4), Rgb(hot.FillColor));
  EXPECT_EQ(At(6, 6), Rgb(hot.TextColor));
  EXPECT_EQ(At(8, 18), kBody);

  // Vertical: the square at the right end of the handle along the top, the grip left of it.
  FPicture.Clear();
  Body();
  info.IsVertical = true;
  info.CloseButtonState = CLOSE_PRESENT | CLOSE_PUSHED;
  info.DragHandleStyle = 0;
  FTheme.DrawToolbarNonClient(Canvas(), {0, 0, 60, 40}, info);
  const TStateColors& pushed = S().ButtonColors[bcsPushed];
  // The square keeps its side of 13 pixels and covers columns 44 to 56, one short of the handle's
  // right end at 57.
  EXPECT_EQ(At(44, 3), Rgb(pushed.FrameColor));
  EXPECT_EQ(At(56, 15), Rgb(pushed.FrameColor));
  EXPECT_EQ(At(43, 3), kBody);
  EXPECT_EQ(At(6, 8), Rgb(S().DragHandleColor));
  EXPECT_EQ(At(6, 10), Rgb(S().DragHandleColor));
  EXPECT_EQ(At(6, 11), kBody);
  // The grip now consists of upright dashes, three pixels high from y = 8. It reaches column 40
  // and stops before the square at 44, so (42, 8) is body again.
  EXPECT_EQ(At(40, 8), Rgb(S().DragHandleColor));
  EXPECT_EQ(At(42, 8), kBody);
}

TEST_F(OfficeXPPaint, StatusBarParts) {
  FTheme.DrawStatusBarPart(Canvas(), {0, 0, 30, 20}, 0);
  // 30 by 20 pixels: part 0 fills its whole rectangle.
  EXPECT_EQ(FPicture.Painted({0, 0, 64, 40}), 600);
  EXPECT_EQ(At(29, 19), Rgb(clBtnFace));
  // A panel leaves two pixels to the next one; the last panel does not.
  FPicture.Clear();
  FTheme.DrawStatusBarPart(Canvas(), {0, 0, 30, 20}, 1);
  const TColor frame = Rgb(S().StatusPanelFrameColor);
  // The right frame line moves in to 30 - 2 - 1 = 27. The inside of the panel stays unpainted, as
  // (14, 10) shows.
  EXPECT_EQ(At(27, 10), frame);
  EXPECT_EQ(At(28, 10), kKey);
  EXPECT_EQ(At(14, 10), kKey);
  EXPECT_EQ(At(14, 19), frame);
  FTheme.DrawStatusBarPart(Canvas(), {0, 0, 30, 20}, 2);
  // Painted over the first panel without a Clear. Column 29 was free before, so the line found
  // here belongs to the last panel.
  EXPECT_EQ(At(29, 10), frame);
  // A small grip: six diagonals, shadow and highlight in turn, out from the corner.
  FPicture.Clear();
  FTheme.DrawStatusBarPart(Canvas(), {0, 0, 8, 8}, 3);
  // Pixels with the same x + y share a colour. The corner (7, 7) has the sum 14 and is shadow, 13
  // is highlight, and so on down to 9; smaller sums are left unpainted.
  EXPECT_EQ(FPicture.Text({0, 0, 8, 8}, {{clBtnShadow, 'S'}, {clBtnHighlight, 'H'}}),
            Rows({"........",  //
                  "........",  //
                  ".......H",  //
                  "......HS",  //
                  ".....HSH",  //
                  "....HSHS",  //
                  "...HSHSH",  //
                  "..HSHSHS"}));
  // A large one: face, shadow, shadow, highlight, three times.
  FPicture.Clear();
  FTheme.DrawStatusBarPart(Canvas(), {0, 0, 16, 16}, 3);
  const TColor expected[] = {clBtnFace, clBtnShadow, clBtnShadow, clBtnHighlight};
  // Goes up the last column from the corner (15, 15) and so crosses one diagonal per step. Twelve
  // steps repeat the four colours three times, ending at y = 4; the pixel at y = 3 is the first
  // one past the grip.
  for (int n = 0; n < 12; ++n) EXPECT_EQ(At(15, 15 - n), Rgb(expected[n % 4])) << n;
  EXPECT_EQ(At(15, 3), kKey);
  FPicture.Clear();
  FTheme.DrawStatusBarPart(Canvas(), {0, 0, 16, 16}, 4);
  EXPECT_EQ(FPicture.Painted({0, 0, 64, 40}), 0);
}

}  // namespace
