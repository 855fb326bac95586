// The Default theme's items on memory bitmaps: the pixels that prove each state's look, with
// visual styles off (system colours, 3D edges) and on (the style's own parts).
#include <vssym32.h>

#include <algorithm>

#include "framework/KovaUtils.h"
#include "framework/KovaUxThemes.h"
#include "themes/DefaultThemeFixture.h"
#include "vcl/ImgList.h"

namespace {

using namespace kova;
using namespace kova_test;
using vcl::TColor;
using vcl::TRect;

// OPAQUE_TB is TB with VIEW_OPAQUEITEMS added, so two cases that differ only in these show what
// that one flag changes.
constexpr int TB = VIEW_NORMALTOOLBAR, OPAQUE_TB = VIEW_NORMALTOOLBAR | VIEW_OPAQUEITEMS;
// Set on the toolbar and menu-bar items here; the popup-menu lines pass 0 or the submenu and split
// flags instead.
constexpr uint32_t TS = ITEM_TOOLBARSTYLE;
// These are system colour ids, not pixel values. A pixel read with At has to be compared with Sys
// of the id, while kKey is compared as it is.
const TColor Face = vcl::clBtnFace, Light = vcl::clBtnHighlight, Shadow = vcl::clBtnShadow;

// What the visual style paints for the part, drawn straight on another picture.
void StylePart(TPicture& Picture, HTHEME Theme, int Part, int State, const TRect& R) {
  // The null last argument leaves out the clip rectangle. The pixels drawn here become the
  // reference that the theme's own output is compared with through SameAs.
  kova::DrawThemeBackground(Theme, Picture.Canvas()->Handle(), Part, State, R.Win(), nullptr);
}

// ---- Buttons ----------------------------------------------------------------------------------

TEST_F(DefaultTheme, ClassicButtonEdgesByState) {
  Styles(false);
  const TRect r(10, 6, 40, 28);
  // kKey stands for "not painted": a cleared picture holds it, so a probe that still reads it
  // shows that the theme drew nothing there.
  const TColor none = kKey;
  struct Case {
    const char* Name;
    bool Flat;
    TItemDrawInfo Info;
    TColor TopLeft, BottomRight, Inside;
  };
  // The item is taken by value, so the changed copy can stand directly in the table.
  auto split = [](TItemDrawInfo p, uint8_t part) {
    p.SplitPart = part;
    return p;
  };
  // The two corner colours tell the edge: Light then Shadow is raised, Shadow then Light is
  // sunken, and Shadow at both corners is a flat frame. A disabled item has no edge until the
  // keyboard reaches it, and a designed item has one even at rest.
  const Case cases[] = {
      {"normal", false, Item(TB, TS, true), none, none, none},
      {"hot", false, Item(TB, TS, true, HOVER_MOUSE), Light, Shadow, none},
      {"pushed", false, Item(TB, TS, true, HOVER_MOUSE, true), Shadow, Light, none},
      {"checked hot", false, Item(TB, TS, true, HOVER_MOUSE, false, true), Shadow, Light, none},
      {"disabled", false, Item(TB, TS, false), none, none, none},
      {"disabled, keyboard", false, Item(TB, TS, false, HOVER_KEYBOARD), Light, Shadow, none},
      {"designing", false, Item(TB, TS | ITEM_DESIGNING, true), Light, Shadow, none},
      // Flat menus put the face under hot and pushed buttons.
      {"hot, flat menus", true, Item(TB, TS, true, HOVER_MOUSE), Light, Shadow, Face},
      {"disabled, flat menus", true, Item(TB, TS, false), none, none, none},
      // Opaque items: a flat face at rest, the full raised edge when hot.
      {"opaque", false, Item(OPAQUE_TB, TS, true), Shadow, Shadow, Face},
      {"opaque hot", false, Item(OPAQUE_TB, TS, true, HOVER_MOUSE), vcl::cl3DLight,
       vcl::cl3DDkShadow, Face},
      {"opaque pushed", false, Item(OPAQUE_TB, TS, true, HOVER_MOUSE, true), Shadow, Shadow, Face},
      {"drop-down hot", false, split(Item(TB, TS, true, HOVER_MOUSE), SPLIT_DROPDOWN), Light,
       Shadow, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Set again for each case, so that a flat row does not carry its setting into the rows after
    // it.
    FlatMenus(c.Flat);
    FPicture.Clear();
    FTheme.DrawItemButton(FPicture.Canvas(), r, c.Info);
    EXPECT_EQ(FPicture.At(r.Left, r.Top), c.TopLeft == kKey ? kKey : Sys(c.TopLeft));
    // Right and Bottom are exclusive: for (10, 6, 40, 28) the button's last pixel is (39, 27).
    EXPECT_EQ(FPicture.At(r.Right - 1, r.Bottom - 1),
              c.BottomRight == kKey ? kKey : Sys(c.BottomRight));
    // Five pixels in, at (15, 11), the probe is past the edge lines and reads the fill.
    EXPECT_EQ(FPicture.At(r.Left + 5, r.Top + 5), c.Inside == kKey ? kKey : Sys(c.Inside));
    EXPECT_EQ(FPicture.Painted({0, 0, 96, r.Top}), 0);  // nothing outside the rectangle
  }
}

TEST_F(DefaultTheme, ClassicCheckedButtonsAtRestAreDithered) {
  Styles(false);
  FlatMenus(false);
  const TRect r(10, 6, 40, 28);
  for (int viewType : {TB, OPAQUE_TB}) {
    SCOPED_TRACE(viewType);
    FPicture.Clear();
    FTheme.DrawItemButton(FPicture.Canvas(), r, Item(viewType, TS, true, 0, false, true));
    // b is the right neighbour of a, and c lies below b, diagonally from a. Unlike neighbours with
    // a like diagonal make a checkerboard; stripes or a solid fill would fail one of the two
    // checks.
    const TColor a = FPicture.At(20, 15), b = FPicture.At(21, 15), c = FPicture.At(21, 16);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, c);
    // Which of the two colours falls on (20, 15) depends on how the pattern is aligned, so either
    // phase passes.
    EXPECT_TRUE((a == Sys(Face) && b == Sys(Light)) || (a == Sys(Light) && b == Sys(Face)));
  }
}

TEST_F(DefaultTheme, ClassicSplitArrowIsTwoPixelsNarrowerAndCarriesTheArrow) {
  Styles(false);
  FlatMenus(false);
  // Eleven pixels wide, columns 20 to 30. The button leaves 29 and 30 unpainted, so its right edge
  // falls on column 28.
  const TRect r(20, 6, 31, 28);
  TItemDrawInfo p = Item(TB, TS | ITEM_SPLIT, true, HOVER_MOUSE);
  p.SplitPart = SPLIT_ARROW;
  FTheme.DrawItemButton(FPicture.Canvas(), r, p);
  const int mid = (r.Top + r.Bottom) / 2;
  EXPECT_EQ(FPicture.At(r.Right - 1, mid), kKey);
  EXPECT_EQ(FPicture.At(r.Right - 2, mid), kKey);
  EXPECT_EQ(FPicture.At(r.Right - 3, mid), Sys(Shadow));
  EXPECT_EQ(FPicture.At(r.Left, mid), Sys(Light));
  // The arrow, centred in what is left: (20 + 29) / 2 = 24, one row above the middle.
  EXPECT_EQ(FPicture.At(24, mid - 1), Sys(MenuTextColor));
  // mid is 17 and the arrow takes rows 16 to 18, five, three and one pixels wide, so this probe is
  // its tip.
  EXPECT_EQ(FPicture.At(24, mid + 1), Sys(MenuTextColor));
}

TEST_F(DefaultTheme, MenuBarWithFlatMenusHighlightsWithoutEdges) {
  const TRect r(10, 6, 50, 26);
  // With flat menus the visual style has no say in the menu bar's highlight: both passes expect
  // the same pixels.
  for (bool styles : {false, true}) {
    Styles(styles);
    FlatMenus(true);
    for (const TItemDrawInfo& p : {Item(VIEW_MENUBAR, TS, true, HOVER_MOUSE),
                                   Item(VIEW_MENUBAR, TS, true, HOVER_MOUSE, true)}) {
      FPicture.Clear();
      FTheme.DrawItemButton(FPicture.Canvas(), r, p);
      // 40 by 20 makes 800 painted pixels, so the highlight has no gaps.
      EXPECT_EQ(FPicture.Painted(r), r.Width() * r.Height());
      // Both corners must match the centre; a raised or sunken edge would change at least one of
      // them.
      for (auto [x, y] : {std::pair{r.Left, r.Top}, {r.Right - 1, r.Bottom - 1}, {30, 16}})
        EXPECT_EQ(FPicture.At(x, y), Sys(vcl::clHighlight)) << styles;
    }
    FPicture.Clear();
    FTheme.DrawItemButton(FPicture.Canvas(), r, Item(VIEW_MENUBAR, TS, true));
    EXPECT_EQ(FPicture.Painted(r), 0);
  }
  // Without flat menus the menu bar has the classic raised edge, with visual styles too.
  FlatMenus(false);
  // The loop ended with Styles(true), and that setting still holds for the checks below.
  FPicture.Clear();
  FTheme.DrawItemButton(FPicture.Canvas(), r, Item(VIEW_MENUBAR, TS, true, HOVER_MOUSE));
  EXPECT_EQ(FPicture.At(r.Left, r.Top), Sys(Light));
  EXPECT_EQ(FPicture.At(r.Right - 1, r.Bottom - 1), Sys(Shadow));
}

TEST_F(DefaultTheme, StyledButtonsUseTheToolbarPartOfTheirState) {
  Styles(true);
  const TRect r(10, 6, 40, 28);
  struct Case {
    const char* Name;
    TItemDrawInfo Info;
    uint8_t SplitPart;
    int Part, State;
  };
  // The rows also fix which state wins: an item both pushed and checked takes TS_PRESSED, and a
  // disabled item under keyboard hover takes TS_HOT instead of TS_DISABLED. SplitPart selects the
  // part and leaves the state alone.
  const Case cases[] = {
      {"normal", Item(TB, TS, true), SPLIT_NONE, TP_BUTTON, TS_NORMAL},
      {"hot", Item(TB, TS, true, HOVER_MOUSE), SPLIT_NONE, TP_BUTTON, TS_HOT},
      {"pushed", Item(TB, TS, true, HOVER_MOUSE, true, true), SPLIT_NONE, TP_BUTTON, TS_PRESSED},
      {"checked", Item(TB, TS, true, 0, false, true), SPLIT_NONE, TP_BUTTON, TS_CHECKED},
      {"checked hot", Item(TB, TS, true, HOVER_MOUSE, false, true), SPLIT_NONE, TP_BUTTON,
       TS_HOTCHECKED},
      {"disabled", Item(TB, TS, false), SPLIT_NONE, TP_BUTTON, TS_DISABLED},
      {"disabled, keyboard", Item(TB, TS, false, HOVER_KEYBOARD), SPLIT_NONE, TP_BUTTON, TS_HOT},
      {"drop-down hot", Item(TB, TS, true, HOVER_MOUSE), SPLIT_DROPDOWN, TP_DROPDOWNBUTTON, TS_HOT},
      {"split main pushed", Item(TB, TS, true, HOVER_MOUSE, true), SPLIT_MAIN, TP_SPLITBUTTON,
       TS_PRESSED},
      {"split arrow hot", Item(TB, TS, true, HOVER_MOUSE), SPLIT_ARROW, TP_SPLITBUTTONDROPDOWN,
       TS_HOT},
  };
  TPicture expected;
  // Guards the comparisons below. If the style drew nothing for a hot button, two blank pictures
  // could match and the test would prove nothing.
  StylePart(expected, VsToolbar, TP_BUTTON, TS_HOT, r);
  ASSERT_GT(expected.Painted(r), 0);  // the style draws buttons at all
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TItemDrawInfo p = c.Info;
    p.SplitPart = c.SplitPart;
    FPicture.Clear();
    // Both pictures are reused from case to case, so both have to be cleared; leftovers of the
    // last state in either one would break the comparison.
    expected.Clear();
    FTheme.DrawItemButton(FPicture.Canvas(), r, p);
    StylePart(expected, VsToolbar, c.Part, c.State, r);
    EXPECT_TRUE(FPicture.SameAs(expected));
  }
}

TEST_F(DefaultTheme, StyledOpaqueButtonsGetAFilledOutline) {
  Styles(true);
  const TRect r(10, 6, 40, 28);
  FTheme.DrawItemButton(FPicture.Canvas(), r, Item(OPAQUE_TB, TS, true));
  // The normal toolbar part draws nothing here, so the outline shows as it is.
  TPicture normal;
  StylePart(normal, VsToolbar, TP_BUTTON, TS_NORMAL, r);
  // What the installed style paints for a button at rest is not fixed. The exact outline and fill
  // can be checked only where that part leaves the picture blank.
  if (normal.Painted(r) == 0) {
    EXPECT_EQ(FPicture.At(r.Left + 1, r.Top), Sys(Shadow));
    EXPECT_EQ(FPicture.At(r.Left + 8, r.Top + 8), Sys(FTheme.FaceColor()));
  } else {
    // Here the style's pixels cover or mix with the outline, so the check is reduced to a
    // difference from the bare part.
    EXPECT_FALSE(FPicture.SameAs(normal));
  }
  // At design time on a transparent toolbar: the outline without the fill.
  FPicture.Clear();
  FTheme.DrawItemButton(FPicture.Canvas(), r, Item(TB, TS | ITEM_DESIGNING, true));
  EXPECT_GT(FPicture.Painted(r), 0);
  // The inner pixel can be expected to stay kKey only if the style's normal part paints nothing
  // over it.
  if (normal.Painted(r) == 0) {
    EXPECT_EQ(FPicture.At(r.Left + 8, r.Top + 8), kKey);
  }
}

// ---- Glyphs and arrows ----------------------------------------------------------------------

TEST_F(DefaultTheme, CheckMark) {
  const TRect r(10, 6, 30, 26);
  // For this rectangle x is 19 and y is 18, the lowest point of the mark, where its two strokes
  // meet.
  const int x = (r.Left + r.Right) / 2 - 1, y = (r.Top + r.Bottom) / 2 + 2;
  for (bool enabled : {true, false}) {
    FPicture.Clear();
    FTheme.DrawCheckMark(FPicture.Canvas(), r, Item(VIEW_POPUPMENU, 0, enabled, 0, false, true));
    const TColor mark = Sys(enabled ? vcl::clBtnText : vcl::clGrayText);
    // The points follow the mark: down the short stroke from (17, 16) to (19, 18), then up the
    // long one to (22, 15) and (23, 15).
    for (auto [px, py] : {std::pair{x - 2, y - 2}, {x, y}, {x + 3, y - 3}, {x + 4, y - 3}})
      EXPECT_EQ(FPicture.At(px, py), mark) << enabled << " " << px << "," << py;
    // The highlight under the mark is drawn only for an enabled item.
    EXPECT_EQ(FPicture.At(x - 3, y - 2), enabled ? Sys(Light) : kKey);
    EXPECT_EQ(FPicture.At(x + 5, y - 4), enabled ? Sys(Light) : kKey);
  }
}

TEST_F(DefaultTheme, ChevronGlyphsSitInTheirButton) {
  Styles(false);
  FlatMenus(false);
  struct Case {
    const char* Name;
    bool Vertical, Enabled, Pushed;
  };
  for (const Case& c :
       {Case{"across", false, true, false}, Case{"across pushed", false, true, true},
        Case{"across disabled", false, false, false}, Case{"down", true, true, false}}) {
    SCOPED_TRACE(c.Name);
    // The vertical case swaps the proportions, 22 by 13 instead of 13 by 22, and the glyph's start
    // is then measured from the right edge instead of the left.
    const TRect r = c.Vertical ? TRect(30, 20, 52, 33) : TRect(30, 20, 43, 42);
    TItemDrawInfo p = Item(TB, TS, c.Enabled, 0, c.Pushed);
    p.IsVertical = c.Vertical;
    FPicture.Clear();
    FTheme.DrawChevron(FPicture.Canvas(), r, p);
    const int s = c.Pushed ? 1 : 0;
    // The first glyph row: across $CC (pixels 0, 1, 4, 5), down $88 (pixels 0 and 4).
    const int gx = (c.Vertical ? r.Right - 9 : r.Left + 2) + s;
    // A pushed chevron moves one pixel right and down. Across, the glyph starts at (32, 24) at
    // rest and at (33, 25) when pushed.
    const int gy = (c.Vertical ? r.Top + 2 : r.Top + 4) + s;
    const TColor ink = Sys(c.Enabled ? vcl::clBtnText : Shadow);
    EXPECT_EQ(FPicture.At(gx, gy), ink);
    EXPECT_EQ(FPicture.At(gx + 4, gy), ink);
    // Pixels 2 and 3 are clear in both row patterns, and 0 and 4 are set in both, so the same four
    // probes serve the two directions.
    EXPECT_NE(FPicture.At(gx + 2, gy), ink);
    EXPECT_NE(FPicture.At(gx + 3, gy), ink);
    // Disabled: the highlight copy one row lower shows where the shadow copy leaves it.
    if (!c.Enabled) {
      EXPECT_EQ(FPicture.At(gx, gy + 1), Sys(Light));
    }
    // Nothing of the glyph in the rows above the button.
    EXPECT_EQ(FPicture.Painted({0, 0, 96, r.Top}), 0);
  }
}

TEST_F(DefaultTheme, DropDownArrows) {
  const TRect r(20, 10, 32, 22);
  const int x = 26, y = 15;  // (20 + 32) / 2, (10 + 22) / 2 - 1
  struct Case {
    const char* Name;
    TItemDrawInfo Info;
    uint8_t SplitPart;
    bool Vertical;
    int Shift;
    TColor Color;
  };
  // Shift is how far the arrow moves both right and down. Checked items move it just as pushed
  // ones do.
  const Case cases[] = {
      {"toolbar", Item(TB, TS, true), SPLIT_NONE, false, 0, MenuTextColor},
      {"menu", Item(VIEW_POPUPMENU, 0, true), SPLIT_NONE, false, 0, vcl::clBtnText},
      {"pushed", Item(TB, TS, true, HOVER_MOUSE, true), SPLIT_DROPDOWN, false, 1, MenuTextColor},
      {"checked", Item(TB, TS, true, 0, false, true), SPLIT_NONE, false, 1, MenuTextColor},
      // The arrow part of a split item has its own button: it stays in place.
      {"pushed arrow part", Item(TB, TS, true, HOVER_MOUSE, true), SPLIT_ARROW, false, 0,
       MenuTextColor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TItemDrawInfo p = c.Info;
    p.SplitPart = c.SplitPart;
    FPicture.Clear();
    FTheme.DrawDropDownArrow(FPicture.Canvas(), r, p);
    const int ax = x + c.Shift, ay = y + c.Shift;
    // The first two points are the ends of the five-pixel top row, the next is the middle of the
    // second row, and the last is the tip.
    for (auto [px, py] : {std::pair{ax - 2, ay}, {ax + 2, ay}, {ax, ay + 1}, {ax, ay + 2}})
      EXPECT_EQ(FPicture.At(px, py), Sys(c.Color)) << px << "," << py;
    // The second row is only three pixels wide, so the pixel under the top row's left end stays
    // unpainted.
    EXPECT_EQ(FPicture.At(ax - 2, ay + 1), kKey);
    EXPECT_EQ(FPicture.At(ax, ay + 3), kKey);
    // Rows of 5, 3 and 1 pixels; the count also shows that nothing else was drawn, whatever the
    // shift.
    EXPECT_EQ(FPicture.Painted(r), 9);
  }

  FPicture.Clear();
  TItemDrawInfo vertical = Item(TB, TS, true);
  vertical.IsVertical = true;
  FTheme.DrawDropDownArrow(FPicture.Canvas(), r, vertical);
  // The triangle turned on its side: its five-pixel column stands at x = 26, from row 13 to row
  // 17, and the tip at x = 24 points left.
  for (auto [px, py] : {std::pair{x, y + 2}, {x, y - 2}, {x - 2, y}, {x - 1, y}})
    EXPECT_EQ(FPicture.At(px, py), Sys(MenuTextColor));
  EXPECT_EQ(FPicture.At(x + 1, y), kKey);

  FPicture.Clear();
  FTheme.DrawDropDownArrow(FPicture.Canvas(), r, Item(TB, TS, false));
  // Both copies cover this pixel, as the highlight copy's middle row spans columns 26 to 28 on row
  // 17. Reading Shadow here shows that the shadow copy is drawn last.
  EXPECT_EQ(FPicture.At(x, y + 2), Sys(Shadow));
  EXPECT_EQ(FPicture.At(x + 1, y + 3), Sys(Light));  // the highlight copy's tip
}

// ---- Separators -------------------------------------------------------------------------------

TEST_F(DefaultTheme, ClassicSeparatorsAreEtchedLines) {
  Styles(false);
  struct Case {
    const char* Name;
    TItemDrawInfo Info;
    bool Horizontal, LineBreak;
    int Inset;
  };
  // Inset is how many pixels the line stays away from each end. It depends on the view and on the
  // line break: 12 in menus, 4 for a break in a docked toolbar, 1 in a floating one, otherwise 0.
  const Case cases[] = {
      {"menu", Item(VIEW_POPUPMENU, 0, true), true, false, 12},
      {"vertical toolbar", Item(TB, TS, true), true, false, 0},
      {"line break", Item(TB, TS, true), true, true, 4},
      {"line break floating", Item(TB | VIEW_FLOATING, TS, true), true, true, 1},
      {"toolbar", Item(TB, TS, true), false, false, 0},
      {"toolbar line break", Item(TB, TS, true), false, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    FPicture.Clear();
    const TRect r = c.Horizontal ? TRect(10, 30, 70, 38) : TRect(30, 10, 38, 50);
    FTheme.DrawSeparator(FPicture.Canvas(), r, c.Info, c.Horizontal, c.LineBreak);
    if (c.Horizontal) {
      // The etched line is two pixels thick around the middle: in rows 30 to 37 the shadow is on
      // row 33 and the highlight on row 34.
      const int y = (r.Top + r.Bottom) / 2 - 1;
      EXPECT_EQ(FPicture.At(r.Left + c.Inset, y), Sys(Shadow));
      EXPECT_EQ(FPicture.At(r.Left + c.Inset, y + 1), Sys(Light));
      EXPECT_EQ(FPicture.At(r.Right - 1 - c.Inset, y), Sys(Shadow));
      // With no inset the pixel before the line would lie outside the rectangle, so there is
      // nothing to check.
      if (c.Inset) {
        EXPECT_EQ(FPicture.At(r.Left + c.Inset - 1, y), kKey);
      }
      // Two rows of the remaining length. For the menu case that is 2 * (60 - 24) = 72 pixels.
      EXPECT_EQ(FPicture.Painted(r), 2 * (r.Width() - 2 * c.Inset));
    } else {
      const int x = (r.Left + r.Right) / 2 - 1;
      EXPECT_EQ(FPicture.At(x, r.Top + c.Inset), Sys(Shadow));
      EXPECT_EQ(FPicture.At(x + 1, r.Top + c.Inset), Sys(Light));
      // The upright line is counted the same way: with an inset of 4 it has 2 * (40 - 8) = 64
      // pixels.
      EXPECT_EQ(FPicture.Painted(r), 2 * (r.Height() - 2 * c.Inset));
    }
  }
}

TEST_F(DefaultTheme, StyledSeparatorsOutsideMenusAndBlankSeparators) {
  Styles(true);
  // r is tall and takes an upright line, h is wide and takes a lying one.
  const TRect r(30, 10, 38, 50), h(10, 30, 70, 38);
  TPicture expected;
  StylePart(expected, VsToolbar, TP_SEPARATOR, TS_NORMAL, r);
  FTheme.DrawSeparator(FPicture.Canvas(), r, Item(TB, TS, true), false, false);
  EXPECT_TRUE(FPicture.SameAs(expected));

  // The part's name follows the toolbar and not the line: TP_SEPARATORVERT is expected for the
  // horizontal line that divides a vertical toolbar.
  expected.Clear();
  FPicture.Clear();
  StylePart(expected, VsToolbar, TP_SEPARATORVERT, TS_NORMAL, h);
  FTheme.DrawSeparator(FPicture.Canvas(), h, Item(TB, TS, true), true, true);
  EXPECT_TRUE(FPicture.SameAs(expected));

  // Popup menus keep the etched line.
  FPicture.Clear();
  FTheme.DrawSeparator(FPicture.Canvas(), h, Item(VIEW_POPUPMENU, 0, true), true, false);
  EXPECT_EQ(FPicture.At(40, 33), Sys(Shadow));

  // A separator whose item is not enabled is a blank gap in either look. The two draws share one
  // count, so neither the toolbar nor the menu one may leave a pixel.
  for (bool styles : {true, false}) {
    Styles(styles);
    FPicture.Clear();
    FTheme.DrawSeparator(FPicture.Canvas(), h, Item(TB, TS, false), true, false);
    FTheme.DrawSeparator(FPicture.Canvas(), h, Item(VIEW_POPUPMENU, 0, false), true, false);
    EXPECT_EQ(FPicture.Painted({0, 0, 96, 64}), 0);
  }
}

// ---- Captions (a font without antialiasing: every ink pixel is the text colour) ---------------

class DefaultThemeCaption : public DefaultTheme {
 protected:
  void SetUp() override {
    vcl::TFont* font = FPicture.Canvas()->Font();
    font->SetName(L"Tahoma");
    // A negative height asks for the size of the characters without the internal leading.
    font->SetHeight(-11);
    font->SetQuality(vcl::fqNonAntialiased);
    // clNone leaves the choice of colour to the theme. With a real colour here every caption would
    // be drawn in that colour, as the end of ColoursAndShifts shows.
    font->SetColor(vcl::clNone);
  }
  // The colours of the ink and its bounding box.
  struct TInk {
    std::vector<TColor> Colors;
    // Starts inside out, so the first ink pixel sets all four sides. A picture without ink keeps
    // these values.
    TRect Box{1000, 1000, -1, -1};
  };
  // Scans the whole 96 by 64 picture and takes each pixel that is not kKey as ink, so the picture
  // must hold nothing but the caption.
  TInk Ink() {
    TInk ink;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 96; ++x) {
        const TColor c = FPicture.At(x, y);
        if (c == kKey) continue;
        if (std::find(ink.Colors.begin(), ink.Colors.end(), c) == ink.Colors.end())
          ink.Colors.push_back(c);
        // The right and bottom sides are one past the last ink pixel, as in the other rectangles,
        // so Width and Height need no correction.
        ink.Box = {std::min(ink.Box.Left, x), std::min(ink.Box.Top, y),
                   std::max(ink.Box.Right, x + 1), std::max(ink.Box.Bottom, y + 1)};
      }
    // Sorted as Colors sorts its list; the vectors can then be compared without regard to where
    // each colour was met first.
    std::sort(ink.Colors.begin(), ink.Colors.end());
    return ink;
  }
  // Draws the same text in the same place each time, so the boxes of two states can be compared.
  // The font's colour is not reset in between: a theme that left its own colour on the canvas
  // would give the next caption a wrong one.
  TInk Caption(const TItemDrawInfo& P, bool Rotated = false) {
    FPicture.Clear();
    const TRect r = Rotated ? TRect(20, 2, 40, 62) : TRect(10, 10, 80, 30);
    FTheme.DrawItemCaption(FPicture.Canvas(), r, P, L"W&ide", DT_SINGLELINE | DT_VCENTER, Rotated);
    return Ink();
  }
  // The listed colours have to differ once Sys has resolved them, because Ink keeps each colour
  // once and this list does not merge equal ones.
  static std::vector<TColor> Colors(std::initializer_list<TColor> List) {
    std::vector<TColor> v;
    for (TColor c : List) v.push_back(Sys(c));
    std::sort(v.begin(), v.end());
    return v;
  }
};

TEST_F(DefaultThemeCaption, ColoursAndShifts) {
  Styles(false);
  FlatMenus(false);
  const TInk normal = Caption(Item(TB, TS, true));
  EXPECT_EQ(normal.Colors, Colors({vcl::clBtnText}));
  const TInk pushed = Caption(Item(TB, TS, true, HOVER_MOUSE, true));
  // The whole box moves by one pixel each way, so the text has shifted without changing its size
  // or being cut.
  EXPECT_EQ(pushed.Box, normal.Box.Offsetted(1, 1));
  EXPECT_EQ(Caption(Item(TB, TS, true, 0, false, true)).Box, normal.Box.Offsetted(1, 1));
  // Menu lines do not move.
  EXPECT_EQ(Caption(Item(VIEW_POPUPMENU, 0, true, HOVER_MOUSE, true)).Box, normal.Box);
  EXPECT_EQ(Caption(Item(VIEW_POPUPMENU, 0, true, HOVER_MOUSE)).Colors,
            Colors({vcl::clHighlightText}));

  // Disabled: engraved, the highlight copy one pixel down and right.
  const TInk disabled = Caption(Item(TB, TS, false));
  EXPECT_EQ(disabled.Colors, Colors({Light, Shadow}));
  // The shadow copy stays where normal text is and the highlight copy adds one column and one row,
  // so the box grows only at the right and the bottom.
  EXPECT_EQ(disabled.Box,
            (TRect{normal.Box.Left, normal.Box.Top, normal.Box.Right + 1, normal.Box.Bottom + 1}));
  // ... except a disabled menu line on the keyboard's highlight, which is plain grey.
  EXPECT_EQ(Caption(Item(VIEW_POPUPMENU, 0, false, HOVER_KEYBOARD)).Colors,
            Colors({vcl::clGrayText}));

  // A colour already set on the canvas wins.
  FPicture.Canvas()->Font()->SetColor(vcl::clRed);
  // Kept as the last check, because the red stays on the canvas font and would override the
  // theme's colour in any caption drawn after it.
  EXPECT_EQ(Caption(Item(TB, TS, true)).Colors, Colors({vcl::clRed}));
}

TEST_F(DefaultThemeCaption, StyledDisabledTextIsFlatAndRotatedTextRunsDown) {
  Styles(true);
  // A single colour means there is no highlight copy: with visual styles on, disabled text is not
  // engraved.
  EXPECT_EQ(Caption(Item(TB, TS, false)).Colors, Colors({vcl::clGrayText}));
  const TInk down = Caption(Item(TB, TS, true), true);
  EXPECT_EQ(down.Colors, Colors({vcl::clBtnText}));
  // The word is much wider than it is high, so a box over twice as high as wide shows that the
  // text has been turned.
  EXPECT_GT(down.Box.Height(), 2 * down.Box.Width());
}

// ---- Images -------------------------------------------------------------------------------

class DefaultThemeImage : public DefaultTheme {
 protected:
  void SetUp() override {
    vcl::TBitmap image(16, 16, vcl::pf32bit);
    image.Canvas()->Brush()->SetColor(kRed);
    image.Canvas()->FillRect({0, 0, 16, 16});
    FImages.SetSize(16, 16);
    // The mask colour does not occur in the solid image, so no pixel becomes transparent and the
    // whole 16 by 16 square is painted.
    FImages.AddMasked(&image, vcl::clFuchsia);
  }
  // Returns one pixel but leaves the picture in place, so callers can go on reading other pixels
  // of the same drawing with FPicture.At.
  TColor DrawAt(const TItemDrawInfo& P, int X, int Y) {
    FPicture.Clear();
    FTheme.DrawItemImage(FPicture.Canvas(), vcl::Bounds(10, 8, 16, 16), P, &FImages, 0);
    return FPicture.At(X, Y);
  }
  // A TColor keeps red in the lowest byte, so this is red E0, green 20 and blue 10.
  static constexpr TColor kRed = 0x1020E0;
  vcl::TImageList FImages{nullptr};
};

TEST_F(DefaultThemeImage, ClassicImagesShiftAndTheListDrawsTheDisabledLook) {
  Styles(false);
  EXPECT_EQ(DrawAt(Item(TB, TS, true), 10, 8), kRed);
  // The image normally covers (10, 8) to (25, 23). Pushed, it moves by one pixel and uncovers its
  // old corner.
  EXPECT_EQ(DrawAt(Item(TB, TS, true, HOVER_MOUSE, true), 10, 8), kKey);
  EXPECT_EQ(FPicture.At(11, 9), kRed);
  // A checked item shifts as well: (26, 24) is the last pixel of the moved image and lies outside
  // the unmoved one.
  EXPECT_EQ(DrawAt(Item(TB, TS, true, 0, false, true), 26, 24), kRed);

  DrawAt(Item(TB, TS, false), 0, 0);
  int red = 0, shadow = 0;
  // 17 by 17 pixels: the image's square and one more row and column, for a copy drawn one pixel
  // down and right.
  for (int y = 8; y < 25; ++y)
    for (int x = 10; x < 27; ++x) {
      red += FPicture.At(x, y) == kRed;
      shadow += FPicture.At(x, y) == Sys(Shadow);
    }
  EXPECT_EQ(red, 0);
  EXPECT_GT(shadow, 100);
}

TEST_F(DefaultThemeImage, StyledImagesFadeAtRest) {
  Styles(true);
  // At rest an image is faded towards the window colour: 178 parts image, 77 parts window.
  const TColor window = Sys(vcl::clWindow);
  // The shift divides by 256 although the weights add up to 255, so even equal inputs can come out
  // a little darker. A red of 224 over a window value of 255 gives (39872 + 19635) >> 8 = 232.
  auto fade = [](int image, int back) { return (image * 178 + back * 77) >> 8; };
  const TColor faded = vcl::RGBColor(fade(kRed & 0xFF, window & 0xFF),
                                     fade((kRed >> 8) & 0xFF, (window >> 8) & 0xFF),
                                     fade((kRed >> 16) & 0xFF, (window >> 16) & 0xFF));
  // The faded colour is expected only while neither of these global settings is on; the other
  // checks hold either way.
  const bool fades = !WhiteFaceColor && !LowColorDisplay;
  if (fades) {
    EXPECT_EQ(DrawAt(Item(TB, TS, true), 12, 12), faded);
  }
  EXPECT_EQ(DrawAt(Item(TB, TS, true, HOVER_MOUSE), 12, 12), kRed);
  // (11, 9) belongs to the image both in its place and shifted by one pixel, so this probe is
  // about the colour: a pushed item is not faded.
  EXPECT_EQ(DrawAt(Item(TB, TS, true, HOVER_MOUSE, true), 11, 9), kRed);
  // Disabled: a shading of the background, nothing of the image's colour.
  const TColor shaded = DrawAt(Item(TB, TS, false), 12, 12);
  EXPECT_NE(shaded, kRed);
  EXPECT_NE(shaded, kKey);
  // Menus without flat menus draw as the classic look does.
  FlatMenus(false);
  EXPECT_EQ(DrawAt(Item(VIEW_POPUPMENU, 0, true), 12, 12), kRed);
  FlatMenus(true);
  if (fades) {
    EXPECT_EQ(DrawAt(Item(VIEW_POPUPMENU, 0, true), 12, 12), faded);
  }
}

// ---- Menu lines -------------------------------------------------------------------------------

TEST_F(DefaultTheme, MenuLines) {
  Styles(false);
  FlatMenus(false);
  // The arrow's place and the split box's width follow the system's check mark width, so the
  // columns below are computed from it and not written as numbers.
  const int cw = GetSystemMetrics(SM_CXMENUCHECK);
  const TRect line(4, 20, 92, 40);
  const int mid = (line.Top + line.Bottom) / 2;
  const TColor highlight = Sys(vcl::clHighlight);

  // A hot line with an image: the highlight starts after the image column, whose button is raised.
  TItemDrawInfo p = Item(VIEW_POPUPMENU, ITEM_SUBMENU, true, HOVER_MOUSE);
  p.ImageWidth = p.ImageHeight = 16;
  p.PopupMargin = 22;
  // The draw gets its own copy of the line, which is compared afterwards: drawing an item must not
  // change the caller's rectangle.
  TRect r = line;
  FTheme.DrawMenuItem(FPicture.Canvas(), r, p);
  EXPECT_EQ(r, line);
  // The image column takes x from 4 to 25, column 26 is left as a gap, and the highlight begins at
  // 27.
  EXPECT_EQ(FPicture.At(line.Left + 23, mid), highlight);
  EXPECT_EQ(FPicture.At(line.Left + 22, mid), kKey);
  EXPECT_EQ(FPicture.At(line.Left, line.Top), Sys(Light));
  EXPECT_EQ(FPicture.At(line.Left + 21, line.Bottom - 1), Sys(Shadow));
  // The submenu arrow in the line's middle, in the highlight's text colour.
  const int ax = line.Right - cw * 2 / 3 - 2;
  // The arrow is four columns of 7, 5, 3 and 1 pixels. Its base at ax runs from mid - 3 to mid + 3
  // and its tip is at ax + 3. With a check mark width of 15, ax would be 92 - 10 - 2 = 80.
  EXPECT_EQ(FPicture.At(ax, mid - 3), Sys(vcl::clHighlightText));
  EXPECT_EQ(FPicture.At(ax + 3, mid), Sys(vcl::clHighlightText));
  EXPECT_EQ(FPicture.At(ax + 4, mid), highlight);

  // Not hot: no highlight, no column button, the arrow in the menu's text colour.
  FPicture.Clear();
  p.HoverKind = HOVER_NONE;
  FTheme.DrawMenuItem(FPicture.Canvas(), r, p);
  EXPECT_EQ(FPicture.At(ax + 3, mid), Sys(MenuTextColor));
  EXPECT_EQ(FPicture.Painted(line), 16);  // the arrow alone: 7 + 5 + 3 + 1

  // A hot split line: the highlight stops short of the arrow box, which is sunken.
  FPicture.Clear();
  // A fresh item drops the image size and the margin of 22, so the highlight now reaches the
  // line's left end.
  p = Item(VIEW_POPUPMENU, ITEM_SPLIT | ITEM_SUBMENU, true, HOVER_MOUSE);
  FTheme.DrawMenuItem(FPicture.Canvas(), r, p);
  EXPECT_EQ(FPicture.At(line.Left, mid), highlight);
  EXPECT_EQ(FPicture.At(line.Right - cw - 1, mid), highlight);
  // The box takes the last cw columns of the line; shadow at its top left and light at its bottom
  // right make it sunken.
  EXPECT_EQ(FPicture.At(line.Right - cw, line.Top), Sys(Shadow));
  EXPECT_EQ(FPicture.At(line.Right - 1, line.Bottom - 1), Sys(Light));
  // Its arrow keeps the menu's text colour on the unhighlighted box.
  EXPECT_EQ(FPicture.At(ax + 3, mid), Sys(MenuTextColor));

  // A disabled split line: an etched left edge before the box, and a grey engraved arrow.
  FPicture.Clear();
  p = Item(VIEW_POPUPMENU, ITEM_SPLIT | ITEM_SUBMENU, false);
  FTheme.DrawMenuItem(FPicture.Canvas(), r, p);
  // The etched edge straddles the boundary: its shadow is on the last column before the box and
  // its light on the box's first column.
  EXPECT_EQ(FPicture.At(line.Right - cw - 1, mid), Sys(Shadow));
  EXPECT_EQ(FPicture.At(line.Right - cw, mid), Sys(Light));
  EXPECT_EQ(FPicture.At(ax, mid - 3), Sys(Shadow));
  // The highlight copy sits one pixel right and down, so its base ends at mid + 4, one row below
  // anything the shadow copy covers.
  EXPECT_EQ(FPicture.At(ax + 1, mid + 4), Sys(Light));
}

TEST_F(DefaultTheme, MenuLineHighlightWithFlatMenusAndCheckedColumn) {
  Styles(true);
  FlatMenus(true);
  const TRect line(4, 20, 92, 40);
  TItemDrawInfo p = Item(VIEW_POPUPMENU, 0, true, 0, false, true);
  p.PopupMargin = 22;
  TRect r = line;
  FTheme.DrawMenuItem(FPicture.Canvas(), r, p);
  // A checked line at rest: no highlight; its column holds the face under the checked button.
  EXPECT_EQ(FPicture.At(60, 30), kKey);
  TPicture expected;
  // The reference is built in the order the look needs, face first and button part over it. The
  // column is 22 wide, from 4 to 26.
  FillRectEx(expected.Canvas(), {4, 20, 26, 40}, FTheme.FaceColor());
  StylePart(expected, VsToolbar, TP_BUTTON, TS_CHECKED, {4, 20, 26, 40});
  EXPECT_TRUE(FPicture.SameAs(expected));
}

// ---- MDI buttons ------------------------------------------------------------------------------

TEST_F(DefaultTheme, StyledMDIButtonsUseTheWindowParts) {
  Styles(true);
  const TRect r(10, 10, 26, 24);
  struct Case {
    UINT Kind;
    TItemDrawInfo Info;
    int Part, State;
  };
  // The close button's state constants serve all three parts. Kind picks the button: 0 gives the
  // close part, 1 the minimise part and 3 the restore part.
  const Case cases[] = {
      {0, Item(VIEW_MENUBAR, TS, true), WP_MDICLOSEBUTTON, CBS_NORMAL},
      {1, Item(VIEW_MENUBAR, TS, true, HOVER_MOUSE), WP_MDIMINBUTTON, CBS_HOT},
      {3, Item(VIEW_MENUBAR, TS, true, HOVER_MOUSE, true), WP_MDIRESTOREBUTTON, CBS_PUSHED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Kind);
    TPicture expected;
    StylePart(expected, VsWindow, c.Part, c.State, r);
    // An empty reference would let a button that draws nothing pass.
    ASSERT_GT(expected.Painted(r), 0);
    FPicture.Clear();
    FTheme.DrawMDIButton(FPicture.Canvas(), r, c.Info, c.Kind);
    EXPECT_TRUE(FPicture.SameAs(expected));
  }
  // Without visual styles: the system's caption buttons.
  Styles(false);
  FPicture.Clear();
  FTheme.DrawMDIButton(FPicture.Canvas(), r, Item(VIEW_MENUBAR, TS, true), 0);
  // All 224 pixels of the 16 by 14 rectangle are covered, without fixing how the system draws the
  // button.
  EXPECT_EQ(FPicture.Painted(r), r.Width() * r.Height());
}

TEST_F(DefaultTheme, BackgroundFillsThePaintedPartOfTheClipOnly) {
  const TRect paint(10, 10, 50, 40), clip(20, 5, 60, 30);
  // With true as the sixth argument the background counts as transparent and nothing may be
  // painted, even though a colour is given.
  FTheme.DrawBackground(FPicture.Canvas(), {}, paint, clip, vcl::clRed, true, TB);
  EXPECT_EQ(FPicture.Painted({0, 0, 96, 64}), 0);
  FTheme.DrawBackground(FPicture.Canvas(), {}, paint, clip, vcl::clRed, false, TB);
  // The two rectangles share (20, 10) to (50, 30). Counting over the whole picture also shows that
  // nothing was filled outside that.
  EXPECT_EQ(FPicture.Painted({0, 0, 96, 64}), 30 * 20);
  // clRed is a plain colour and not a system id, so it is compared without Sys. The two probes are
  // the first and last pixels of the shared area.
  EXPECT_EQ(FPicture.At(20, 10), vcl::clRed);
  EXPECT_EQ(FPicture.At(49, 29), vcl::clRed);
}

}  // namespace
