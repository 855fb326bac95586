// The Stripes theme: its registration and shared resources, the answers that differ from the
// Default theme's, and the stripes, chamfers and checkerboards of its backgrounds, buttons,
// captions, arrows, images and menu lines.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "themes/KovaThemeGlyphs.h"
#include "themes/StripesFixture.h"
#include "vcl/ImgList.h"
#include "vcl/StringList.h"

namespace {

using namespace stripes_test;

// ---- Registration and shared resources ----------------------------------------------------------

TEST(StripesLife, RegisteredAsStripesBeforeOfficeXP) {
  vcl::TStringList names;
  ListThemes(&names);
  // Asserted first because a missing name gives a negative index, which would slip through the
  // order check on the next line.
  ASSERT_GE(names.IndexOf(L"Stripes"), 0);
  EXPECT_LT(names.IndexOf(L"Stripes"), names.IndexOf(L"OfficeXP"));
  // The lower-case name must find the theme registered as "Stripes", so the lookup ignores case
  // while ThemeName keeps the registered spelling.
  TKovaTheme* theme = AcquireTheme(L"stripes");
  ASSERT_NE(dynamic_cast<TKovaStripesTheme*>(theme), nullptr);
  EXPECT_EQ(theme->ThemeName(), L"Stripes");
  EXPECT_EQ(TKovaStripesTheme::SharedResourceUsers(), 1);
  // ReleaseTheme also clears the caller's pointer, which the next line checks; the user count then
  // falls from 1 back to 0.
  ReleaseTheme(theme);
  EXPECT_EQ(theme, nullptr);
  EXPECT_EQ(TKovaStripesTheme::SharedResourceUsers(), 0);
}

TEST(StripesLife, TheGlyphListIsSharedWithOfficeXPAndGoesWithTheLastHolder) {
  // The share counts below are absolute, so a theme still held by an earlier test would spoil
  // them. Stopping here makes such a leftover easy to tell from a real sharing error.
  ASSERT_EQ(detail::GlyphImagesShares(), 0);
  auto stripes = std::make_unique<TKovaStripesTheme>(L"Stripes");
  vcl::TCustomImageList* list = detail::GlyphImages();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Count(), 4);
  auto officeXP = std::make_unique<TKovaOfficeXPTheme>(L"OfficeXP");
  EXPECT_EQ(TKovaOfficeXPTheme::GlyphList(), list);
  EXPECT_EQ(detail::GlyphImagesShares(), 2);
  // The theme that was created first goes first. The list must survive under the same address,
  // because the remaining theme still draws from it.
  stripes.reset();
  EXPECT_EQ(TKovaStripesTheme::SharedResourceUsers(), 0);
  EXPECT_EQ(TKovaOfficeXPTheme::GlyphList(), list);
  // With the second share gone the list itself must go, and GlyphImages then answers null instead
  // of a dangling pointer.
  officeXP.reset();
  EXPECT_EQ(detail::GlyphImages(), nullptr);
}

// ---- Colours and metrics ----------------------------------------------------------------------

TEST_F(StripesTheme, ColoursComeFromTheButtonFaceAndFollowTheSystem) {
  EXPECT_EQ(FTheme.FaceColor(), Face);  // also where a visual style has its own toolbar colour
  EXPECT_EQ(Sys(FTheme.PanelColor()), MixColorsNearest(Face, vcl::clWindow, 64));
  EXPECT_EQ(Line(), MixColors(Shadow, Face, 210));
  {
    // Only the shadow differs from the fixture's scheme, so a changed line colour can come from
    // nothing else. The block ends the scheme object's life before the low-colour check, which
    // expects the fixture's Shadow again.
    oxp_test::TSchemeInputs darker = kScheme;
    darker.BtnShadow = 0x404850;
    oxp_test::TSystemScheme scheme(darker);
    EXPECT_EQ(Line(), MixColors(0x404850, Face, 210));
  }
  oxp_test::TFlag lowColor(LowColorDisplay, true);
  // The flag is set behind the theme's back, so the colours are refreshed before they are read. In
  // low colour the line colour is the plain Shadow, not the mix with Face at 210.
  FTheme.RefreshColors();
  EXPECT_EQ(FTheme.LineColor(), Shadow);
}

TEST_F(StripesTheme, ViewAndTextColours) {
  EXPECT_EQ(FTheme.GetViewBackColor(TB), Face);
  EXPECT_EQ(FTheme.GetViewBackColor(VIEW_MENUBAR | VIEW_FLOATING), Face);
  EXPECT_EQ(FTheme.GetViewBackColor(VIEW_NORMALPANEL), FTheme.PanelColor());
  EXPECT_EQ(FTheme.GetViewBackColor(VIEW_LISTPOPUP), vcl::clWindow);
  EXPECT_EQ(FTheme.GetViewBackColor(MENU), MenuFaceColor);
  EXPECT_EQ(FTheme.GetViewBackColor(VIEW_TOOLBOXPOPUP), Face);

  // Starts as an ordinary enabled menu-bar item and loses only the application-active bit, so the
  // grey text expected below is due to that bit alone.
  TItemDrawInfo inactiveBar = Item(VIEW_MENUBAR, TS, true);
  inactiveBar.ItemOptions &= ~ITEM_APPACTIVE;
  // The pairs hold the colours as the theme returns them, system constants included, so they are
  // compared without Sys. Keyboard hover changes a disabled menu line from the line colour to
  // Shadow, but leaves a disabled toolbar item as it was.
  const std::pair<TItemDrawInfo, TColor> cases[] = {
      {Item(TB, TS, true), vcl::clBtnText},
      {Item(TB, TS, true, HOVER_MOUSE), vcl::clBtnText},
      {Item(VIEW_MENUBAR, TS, true), vcl::clMenuText},
      {Item(VIEW_MENUBAR, TS, true, HOVER_MOUSE), vcl::clHighlightText},
      {inactiveBar, vcl::clGrayText},
      {Item(MENU, 0, true), vcl::clMenuText},
      {Item(MENU, 0, true, HOVER_MOUSE), vcl::clHighlightText},
      {Item(TB, TS, false), FTheme.LineColor()},
      {Item(TB, TS, false, HOVER_KEYBOARD), FTheme.LineColor()},
      {Item(MENU, 0, false), FTheme.LineColor()},
      {Item(MENU, 0, false, HOVER_KEYBOARD), Shadow},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(FTheme.GetItemFontColor(cases[i].first), cases[i].second) << i;
}

TEST_F(StripesTheme, MetricsThatDifferFromTheDefaultTheme) {
  // A real Default theme supplies the expected values for the inherited metrics, so a change of
  // its numbers needs no edit here.
  TKovaDefaultTheme defaults(L"Default");
  const std::pair<int, int> own[] = {
      {METRIC_SPLITARROW_WIDTH, 12},  {METRIC_MENU_IMAGE_MARGIN, 2},
      {METRIC_MDIBUTTON_SHRINK_X, 1}, {METRIC_MDIBUTTON_SHRINK_Y, 2},
      {METRIC_EDIT_FRAME, 1},         {METRIC_EDIT_TEXT_MARGIN_X, 2},
      {METRIC_EDIT_TEXT_MARGIN_Y, 2}, {METRIC_EDIT_BUTTON_WIDTH, 14},
  };
  for (auto [index, value] : own) EXPECT_EQ(FTheme.GetIntMetric(index), value) << index;
  // These indexes must give whatever the Default theme gives. The 999 stands for an index outside
  // the named ones, which has to fall through to the Default theme's answer as well.
  for (int index :
       {METRIC_DROPARROW_WIDTH, METRIC_DROPARROW_MARGIN, METRIC_MENU_MARGIN, METRIC_MENU_IMAGE_GAP,
        METRIC_MENU_TEXT_GAP, METRIC_MENU_SHORTCUT_GAP, METRIC_MENU_SEPARATOR_SIZE,
        METRIC_TOOLBAR_SEPARATOR_SIZE, METRIC_EDIT_LABEL_GAP, 999})
    EXPECT_EQ(FTheme.GetIntMetric(index), defaults.GetIntMetric(index)) << index;

  // Docks are never themed, visual styles or not.
  for (int styles : {0, 1}) {
    // A value of 1 switches visual styles off and 0 leaves them on. The loop ends on 1, so the
    // checks after it run with styles off.
    SetThemeParameter(2, styles);
    EXPECT_FALSE(FTheme.GetBoolMetric(BOOL_DOCK_THEMED));
    EXPECT_EQ(FTheme.GetIntMetric(METRIC_SPLITARROW_WIDTH), 12);
  }
  EXPECT_TRUE(FTheme.GetBoolMetric(BOOL_EDIT_LABEL_IN_TEXT_COLUMN));
  EXPECT_TRUE(FTheme.GetBoolMetric(BOOL_TOOLBAR_NC_OWN_COLOR));
  EXPECT_FALSE(FTheme.GetBoolMetric(BOOL_EDIT_HEIGHT_EVEN));
  EXPECT_FALSE(FTheme.GetBoolMetric(BOOL_POPUP_OVERLAPS_PARENT));
  EXPECT_EQ(FTheme.GetShadowKind(), SHADOW_OWN_NT5);
}

// The answers inherited from the Default theme are its classic ones whatever the visual-styles
// switch says: a hot menu line stays on the highlight, status-panel text keeps its place.
TEST_F(StripesTheme, TheVisualStylesSwitchChangesNoInheritedAnswer) {
  for (int styles : {1, 0}) {
    SCOPED_TRACE(styles ? "styles off" : "styles on");
    SetThemeParameter(2, styles);
    EXPECT_EQ(FTheme.GetItemBackColor(Item(MENU, 0, true, HOVER_MOUSE)), vcl::clHighlight);
    EXPECT_EQ(FTheme.GetItemBackColor(Item(MENU, 0, true)), MenuFaceColor);
    TMarginSet margins;
    FTheme.GetPartMargins(MARGIN_TOOLBARITEM, margins);
    EXPECT_EQ(margins, TMarginSet({2, 2, 2, 2}));
    FTheme.GetPartMargins(MARGIN_STATUSPANEL, margins);
    EXPECT_EQ(margins, TMarginSet({1, 3, 1, 1}));
  }
}

TEST_F(StripesTheme, BorderSizes) {
  // The frame sizes depend on the machine's settings, so they are asked for at run time. A
  // floating view takes the system's frame, the sizing one if it is resizable and the fixed one if
  // not.
  const TPoint sizeFrame{GetSystemMetrics(SM_CXSIZEFRAME), GetSystemMetrics(SM_CYSIZEFRAME)};
  const TPoint fixedFrame{GetSystemMetrics(SM_CXFIXEDFRAME), GetSystemMetrics(SM_CYFIXEDFRAME)};
  const std::pair<int, TPoint> cases[] = {
      {TB, {2, 2}},
      {VIEW_NORMALPANEL, {2, 2}},
      {VIEW_LISTPOPUP, {2, 2}},  // the Default theme's is 1 by 1
      {MENU, {3, 3}},
      {VIEW_CHEVRONPOPUP, {3, 3}},
      {TB | VIEW_FLOATING | VIEW_RESIZABLE, sizeFrame},
      {VIEW_NORMALPANEL | VIEW_FLOATING, fixedFrame},
      {0, {0, 0}},
  };
  for (auto [viewType, expected] : cases) {
    // Starting from -1 shows that the method writes both fields: for view type 0 an untouched size
    // would otherwise pass as the expected 0 by 0.
    TPoint size{-1, -1};
    FTheme.GetViewBorderSize(viewType, size);
    EXPECT_EQ(size.X, expected.X) << viewType;
    EXPECT_EQ(size.Y, expected.Y) << viewType;
  }
}

// ---- Backgrounds ------------------------------------------------------------------------------

TEST_F(StripesTheme, BackgroundsAreStripedExceptMenuBarsPanelsAndOpaqueToolbars) {
  // The top is 3 and not a multiple of 5, so stripes counted from the canvas's origin would miss
  // their rows. Counted from r.Top, the dark rows are 3, 8, 13 and so on, and the light ones 4, 9,
  // 14.
  const TRect r(4, 3, 60, 40);
  struct Case {
    int ViewType;
    TColor Color;
    bool Striped;
  };
  const Case cases[] = {
      {TB, 0x808080, true},
      {0, 0x808080, true},
      {MENU, 0x808080, true},
      {TB, 0xE0E0E0, true},
      {VIEW_MENUBAR, 0x808080, false},
      {VIEW_NORMALPANEL, 0x808080, false},
      {OPAQUE_TB, 0x808080, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.ViewType << " " << c.Color);
    FPicture.Clear();
    FTheme.DrawBackground(FPicture.Canvas(), r, r, r, c.Color, false, c.ViewType);
    // The stripe shades are derived from each case's own colour, which is why a light and a mid
    // grey are both tried.
    const TStripe stripe = StripeOf(c.Color);
    for (int y = r.Top; y < r.Bottom; ++y) {
      TColor expected = c.Color;
      if (c.Striped && (y - r.Top) % 5 == 0) expected = stripe.Dark;
      if (c.Striped && (y - r.Top) % 5 == 1) expected = stripe.Light;
      EXPECT_EQ(At(r.Left, y), expected) << y;
      EXPECT_EQ(At(r.Right - 1, y), expected) << y;
    }
    // Two counts with the same expected value, 56 * 37 = 2072: the first proves that the rectangle
    // has no holes, the second that nothing was painted outside it.
    EXPECT_EQ(FPicture.Painted(r), r.Width() * r.Height());
    EXPECT_EQ(FPicture.Painted({0, 0, 96, 64}), r.Width() * r.Height());
  }
  FPicture.Clear();
  // With the sixth argument true the call must leave the canvas untouched, even for a toolbar that
  // would otherwise be striped.
  FTheme.DrawBackground(FPicture.Canvas(), r, r, r, 0x808080, true, TB);
  EXPECT_EQ(FPicture.Painted({0, 0, 96, 64}), 0);
}

TEST_F(StripesTheme, StripesPaintedInPiecesLineUpAndStayInTheClip) {
  const TRect r(4, 3, 60, 40);
  TPicture whole;
  FTheme.DrawBackground(whole.Canvas(), r, r, r, 0x808080, false, TB);
  // The pieces start in mid-pattern on purpose. Row 11 is 8 below the top, and 8 % 5 = 3, a plain
  // row; row 19 is 16 below, and 16 % 5 = 1, a light one. A pattern restarted at each piece would
  // put a dark row there. The second and third pieces also reach beyond r, so the painting must be
  // cut to both rectangles.
  for (const TRect& piece : {TRect(4, 11, 60, 19), TRect(0, 19, 96, 64), TRect(4, 0, 60, 11)}) {
    FPicture.Clear();
    FTheme.DrawBackground(FPicture.Canvas(), r, r, piece, 0x808080, false, TB);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 96; ++x) {
        const bool inside = x >= std::max(r.Left, piece.Left) &&
                            x < std::min(r.Right, piece.Right) && y >= std::max(r.Top, piece.Top) &&
                            y < std::min(r.Bottom, piece.Bottom);
        // Compared with the picture painted in one go, and an assertion so that a misplaced
        // pattern stops at its first wrong pixel instead of reporting thousands.
        ASSERT_EQ(At(x, y), inside ? whole.At(x, y) : kKey) << x << "," << y;
      }
  }
}

TEST_F(StripesTheme, LowColourBackgroundsArePlain) {
  oxp_test::TFlag lowColor(LowColorDisplay, true);
  const TRect r(4, 3, 60, 40);
  FTheme.DrawBackground(FPicture.Canvas(), r, r, r, 0x808080, false, TB);
  // Rows 3 and 4 would be dark and light in full colour, so one column is enough to show that the
  // stripes are gone.
  for (int y = r.Top; y < r.Bottom; ++y) EXPECT_EQ(At(10, y), 0x808080) << y;
}

// ---- Buttons ----------------------------------------------------------------------------------

TEST_F(StripesTheme, ButtonFacesAndOutlinesByState) {
  const TRect r(10, 6, 40, 28);
  // The key colour marks a pixel that the drawing must leave alone. As Dither1 it also selects the
  // other check below, the one against Plain.
  const TColor none = kKey;
  const TColor hotOutline = MixColors(Shadow, Face, 192);
  const TColor opaqueFace = MixColorsNearest(vcl::clWindow, Face, 16);
  const TColor opaqueOutline = MixColorsNearest(vcl::clWindow, Shadow, 64);
  const TColor pushFace = MixColors(Light, Face, 128);
  struct Case {
    const char* Name;
    TItemDrawInfo Info;
    TColor Outline;           // at (Left + 2, Top): the chamfer's top edge
    TColor Dither1, Dither2;  // the inner face's checkerboard, or none
    TColor Plain;             // the inner face when not dithered
  };
  // The order of precedence shows in the combinations: hover turns the checked face into the
  // pushed one, disabling removes the checked look altogether, and keyboard hover gives a disabled
  // button the full hot look. On an opaque toolbar the idle button gets a face and outline of its
  // own, and the disabled one an outline in the face colour.
  const Case cases[] = {
      {"normal", Item(TB, TS, true), none, none, none, none},
      {"hot", Item(TB, TS, true, HOVER_MOUSE), hotOutline, Face, HotFace(), none},
      {"pushed", Item(TB, TS, true, HOVER_MOUSE, true), Shadow, pushFace, Light, none},
      {"checked", Item(TB, TS, true, 0, false, true), Shadow, vcl::clWindow, Light, none},
      {"checked hot", Item(TB, TS, true, HOVER_MOUSE, false, true), Shadow, pushFace, Light, none},
      {"disabled", Item(TB, TS, false), none, none, none, none},
      {"disabled checked", Item(TB, TS, false, 0, false, true), none, none, none, none},
      {"disabled, keyboard", Item(TB, TS, false, HOVER_KEYBOARD), hotOutline, Face, HotFace(),
       none},
      {"designing", Item(TB, TS | ITEM_DESIGNING, true), hotOutline, none, none, none},
      {"opaque", Item(OPAQUE_TB, TS, true), opaqueOutline, none, none, opaqueFace},
      {"opaque disabled", Item(OPAQUE_TB, TS, false), Face, none, none, none},
      {"opaque checked", Item(OPAQUE_TB, TS, true, 0, false, true), Shadow, vcl::clWindow, Light,
       none},
      {"opaque hot", Item(OPAQUE_TB, TS, true, HOVER_MOUSE), hotOutline, Face, HotFace(), none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    FPicture.Clear();
    FTheme.DrawItemButton(FPicture.Canvas(), r, c.Info);
    // The key is compared as it is; only real colours, which may be system constants, go through
    // Sys.
    EXPECT_EQ(At(r.Left + 2, r.Top), c.Outline == kKey ? kKey : Sys(c.Outline));
    // Row 16 is well below the cut corners, so the right edge is a full outline here.
    EXPECT_EQ(At(r.Right - 1, r.Top + 10), c.Outline == kKey ? kKey : Sys(c.Outline));
    // Cut corners: two pixels on each side.
    EXPECT_EQ(At(r.Left, r.Top), kKey);
    // The top edge thus starts at x = 12: pixels 10 and 11 are cut, and the outline check above
    // reads the first one that is left.
    EXPECT_EQ(At(r.Left + 1, r.Top), kKey);
    EXPECT_EQ(At(r.Right - 1, r.Bottom - 2), kKey);
    if (c.Dither1 != kKey)
      EXPECT_TRUE(Dithered(20, 15, c.Dither1, c.Dither2));
    else
      EXPECT_EQ(At(20, 15), c.Plain == kKey ? kKey : Sys(c.Plain));
    EXPECT_EQ(FPicture.Painted({0, 0, 96, r.Top}), 0);
  }
  // Down buttons get a face-coloured line along the inner top and left edges.
  FPicture.Clear();
  // The line runs from x = 13 to 36 on row 7 and from y = 9 to 24 in column 11. It has to end
  // before the chamfers, which is why the last check, at y = 26, expects another colour.
  FTheme.DrawItemButton(FPicture.Canvas(), r, Item(TB, TS, true, HOVER_MOUSE, true));
  EXPECT_EQ(At(r.Left + 3, r.Top + 1), Sys(Face));
  EXPECT_EQ(At(r.Right - 4, r.Top + 1), Sys(Face));
  EXPECT_EQ(At(r.Left + 1, r.Top + 3), Sys(Face));
  EXPECT_EQ(At(r.Left + 1, r.Bottom - 4), Sys(Face));
  EXPECT_NE(At(r.Left + 1, r.Bottom - 2), Sys(Face));
}

TEST_F(StripesTheme, SplitPartsAndMenuStyleButtonsCutTheirCornersLess) {
  // The same narrow rectangle serves all three drawings, so differences at its corners come from
  // the item alone.
  const TRect r(20, 6, 32, 28);
  const TColor outline = MixColors(Shadow, Face, 192);
  TItemDrawInfo arrow = Item(TB, TS | ITEM_SPLIT, true, HOVER_MOUSE);
  arrow.SplitPart = SPLIT_ARROW;
  FTheme.DrawItemButton(FPicture.Canvas(), r, arrow);
  // One pixel further left, the left corners cut by one.
  EXPECT_EQ(At(r.Left - 1, r.Top + 1), outline);
  // On the left only (19, 6) is cut and the outline begins at x = 20, whereas the right side keeps
  // the usual cut of two, pixels 30 and 31. An arrow drawn from one pixel before its rectangle
  // overlaps the last column of a main part that ends at r.Left.
  EXPECT_EQ(At(r.Left - 1, r.Top), kKey);
  EXPECT_EQ(At(r.Left, r.Top), outline);
  EXPECT_EQ(At(r.Right - 2, r.Top), kKey);
  // ... and the arrow: (19 + 32) / 2 = 25, apex two rows under the middle less one.
  EXPECT_EQ(At(25, (r.Top + r.Bottom) / 2 + 1), Sys(vcl::clBtnText));

  FPicture.Clear();
  TItemDrawInfo main = Item(TB, TS | ITEM_SPLIT, true, HOVER_MOUSE);
  main.SplitPart = SPLIT_MAIN;
  // The mirror image of the arrow part: the outer left corner is cut by two pixels, and the right
  // one, where the arrow joins, by one, so x = 30 is outline and x = 31 is not.
  FTheme.DrawItemButton(FPicture.Canvas(), r, main);
  EXPECT_EQ(At(r.Left + 1, r.Top), kKey);
  EXPECT_EQ(At(r.Right - 2, r.Top), outline);
  EXPECT_EQ(At(r.Right - 1, r.Top), kKey);

  FPicture.Clear();
  // A button in a menu cuts one pixel at both ends: 20 stays clear, and the top edge runs from 21
  // to 30.
  FTheme.DrawItemButton(FPicture.Canvas(), r, Item(MENU, 0, true, HOVER_MOUSE));
  EXPECT_EQ(At(r.Left, r.Top), kKey);
  EXPECT_EQ(At(r.Left + 1, r.Top), outline);
  EXPECT_EQ(At(r.Right - 2, r.Top), outline);
}

TEST_F(StripesTheme, MenuBarItemsAreHighlightedWithoutOutline) {
  const TRect r(10, 6, 50, 26);
  // Both menu styles must give the same picture: hovered, pushed and keyboard-selected items fill
  // the whole rectangle, 40 * 20 = 800 pixels with the corners included, and a disabled item at
  // rest paints nothing.
  for (bool flat : {false, true}) {
    FlatMenus(flat);
    for (const TItemDrawInfo& p :
         {Item(VIEW_MENUBAR, TS, true, HOVER_MOUSE), Item(VIEW_MENUBAR, TS, true, 0, true),
          Item(VIEW_MENUBAR, TS, false, HOVER_KEYBOARD)}) {
      FPicture.Clear();
      FTheme.DrawItemButton(FPicture.Canvas(), r, p);
      EXPECT_EQ(FPicture.Painted(r), r.Width() * r.Height());
      EXPECT_EQ(At(r.Left, r.Top), Sys(vcl::clHighlight));
      EXPECT_EQ(At(r.Right - 1, r.Bottom - 1), Sys(vcl::clHighlight));
    }
    FPicture.Clear();
    FTheme.DrawItemButton(FPicture.Canvas(), r, Item(VIEW_MENUBAR, TS, false));
    EXPECT_EQ(FPicture.Painted(r), 0);
  }
}

// ---- Captions, arrows, images, MDI buttons ------------------------------------------------------

class StripesInk : public StripesTheme {
 protected:
  // Holds the distinct colours in the order they are met and the smallest box around the painted
  // pixels, with right and bottom exclusive. The box starts inside out, beyond the 96 by 64
  // picture, so the first pixel found sets all four sides; with no ink it stays that way.
  struct TInk {
    std::vector<TColor> Colors;
    TRect Box{1000, 1000, -1, -1};
  };
  // Scans the whole picture and takes every pixel that is not the key colour as ink, so stray
  // marks outside the caption's rectangle enlarge the box too.
  TInk Ink() {
    TInk ink;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 96; ++x) {
        const TColor c = At(x, y);
        if (c == kKey) continue;
        if (std::find(ink.Colors.begin(), ink.Colors.end(), c) == ink.Colors.end())
          ink.Colors.push_back(c);
        ink.Box = {std::min(ink.Box.Left, x), std::min(ink.Box.Top, y),
                   std::max(ink.Box.Right, x + 1), std::max(ink.Box.Bottom, y + 1)};
      }
    return ink;
  }
  TInk Caption(const TItemDrawInfo& P) {
    FPicture.Clear();
    // The font's colour is spoilt first, so the right ink shows that DrawItemCaption sets the
    // colour itself and does not rely on what the canvas holds.
    FPicture.Canvas()->Font()->SetColor(vcl::clNone);
    FTheme.DrawItemCaption(FPicture.Canvas(), {10, 10, 80, 30}, P, L"W&ide",
                           DT_SINGLELINE | DT_VCENTER, false);
    return Ink();
  }
};

TEST_F(StripesInk, CaptionsMoveWhenDownOutsideTheMenuBarAndAreNeverEngraved) {
  // The baseline for the boxes below: since the text and rectangle never change, a different box
  // can only mean that the caption moved.
  const TInk normal = Caption(Item(TB, TS, true));
  EXPECT_EQ(normal.Colors, std::vector<TColor>{Sys(vcl::clBtnText)});
  for (const TItemDrawInfo& p :
       {Item(TB, TS, true, HOVER_MOUSE, true), Item(TB, TS, true, 0, false, true),
        Item(MENU, 0, true, 0, false, true), Item(TB, TS, false, 0, false, true)})
    EXPECT_EQ(Caption(p).Box, normal.Box.Offsetted(1, 1));
  EXPECT_EQ(Caption(Item(VIEW_MENUBAR, TS, true, HOVER_MOUSE, true)).Box, normal.Box);
  const TInk disabled = Caption(Item(TB, TS, false));
  // Comparing the whole list demands a single colour, so an engraved caption would fail by its
  // second one; the unchanged box shows that disabling alone moves nothing.
  EXPECT_EQ(disabled.Colors, std::vector<TColor>{Line()});
  EXPECT_EQ(disabled.Box, normal.Box);
}

TEST_F(StripesInk, MDIButtonsStampTheirGlyphCentredAndMoveItWhenPushed) {
  const TRect r(10, 6, 36, 28);
  // Collects only pixels in the button text colour, so the button's face and outline do not count.
  // A kind that stamps no glyph leaves the box inside out, which the callers test with IsEmpty.
  auto glyphBox = [&](UINT Kind, bool Pushed) {
    FPicture.Clear();
    FTheme.DrawMDIButton(FPicture.Canvas(), r, Item(TB, TS, true, 0, Pushed), Kind);
    TRect box{1000, 1000, -1, -1};
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 96; ++x)
        if (At(x, y) == Sys(vcl::clBtnText))
          box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                 std::max(box.Bottom, y + 1)};
    return box;
  };
  // The 16 x 16 glyph cell: ((10 + 36 - 16) / 2, (6 + 28 - 16 - 1) / 2) = (15, 8).
  const TRect cell(15, 8, 31, 24);
  // The glyphs do not fill their cell, so the test asks only that the ink lies within it, and then
  // that pushing shifts the same ink by one pixel each way.
  for (UINT kind : {UINT(DFCS_CAPTIONCLOSE), UINT(DFCS_CAPTIONMIN), UINT(DFCS_CAPTIONRESTORE)}) {
    SCOPED_TRACE(kind);
    const TRect box = glyphBox(kind, false);
    ASSERT_FALSE(box.IsEmpty());
    EXPECT_TRUE(box.Left >= cell.Left && box.Top >= cell.Top && box.Right <= cell.Right &&
                box.Bottom <= cell.Bottom);
    EXPECT_EQ(glyphBox(kind, true), box.Offsetted(1, 1));
  }
  // Guards against one glyph being stamped for every kind; the maximize kind has none in the text
  // colour.
  EXPECT_NE(glyphBox(DFCS_CAPTIONCLOSE, false), glyphBox(DFCS_CAPTIONMIN, false));
  EXPECT_TRUE(glyphBox(DFCS_CAPTIONMAX, false).IsEmpty());
}

TEST_F(StripesTheme, DropDownArrows) {
  const TRect r(10, 10, 30, 30);  // centre (20, 19)
  struct Case {
    TItemDrawInfo Info;
    int X, Y;  // the apex
    TColor Color;
  };
  TItemDrawInfo vertical = Item(TB, TS, true);
  vertical.IsVertical = true;
  // The apex lies two pixels from the centre, below it at (20, 21) or, for a vertical item, left
  // of it at (18, 19). Pushed and checked buttons shift it by one each way to (21, 22).
  const Case cases[] = {
      {Item(TB, TS, true), 20, 21, vcl::clBtnText},
      {Item(TB, TS, true, HOVER_MOUSE, true), 21, 22, vcl::clBtnText},
      {Item(TB, TS, true, 0, false, true), 21, 22, vcl::clBtnText},
      {Item(MENU, 0, true), 20, 21, vcl::clMenuText},
      {Item(TB, TS, false), 20, 21, FTheme.LineColor()},
      {vertical, 18, 19, vcl::clBtnText},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    FPicture.Clear();
    FTheme.DrawDropDownArrow(FPicture.Canvas(), r, c.Info);
    EXPECT_EQ(At(c.X, c.Y), Sys(c.Color));
    // The count is 5 + 3 + 1; an engraved arrow would add the pixels of its second copy.
    EXPECT_EQ(FPicture.Painted({0, 0, 96, 64}), 9);  // a 5-pixel triangle, nothing engraved
  }
}

// Supplies an image list with one solid 16 by 16 picture. Being a single colour, it makes each
// pixel tell whether it holds the image itself, a blend or shade of it, or nothing.
class StripesImage : public StripesTheme {
 protected:
  void SetUp() override {
    vcl::TBitmap image(16, 16, vcl::pf32bit);
    image.Canvas()->Brush()->SetColor(kRed);
    image.Canvas()->FillRect({0, 0, 16, 16});
    FImages.SetSize(16, 16);
    // The mask colour does not occur in the picture, so no pixel becomes transparent and the whole
    // square is drawn.
    FImages.AddMasked(&image, vcl::clFuchsia);
  }
  // The image's own place is x 10 to 25 and y 8 to 23; the coordinates in the tests are measured
  // from that.
  void Draw(const TItemDrawInfo& P) {
    FPicture.Clear();
    FTheme.DrawItemImage(FPicture.Canvas(), vcl::Bounds(10, 8, 16, 16), P, &FImages, 0);
  }
  static constexpr TColor kRed = 0x1020E0;
  vcl::TImageList FImages{nullptr};
};

TEST_F(StripesImage, HotImagesRiseOverTwoShadowsAndIdleOnesAreTranslucent) {
  Draw(Item(TB, TS, true, HOVER_MOUSE));
  EXPECT_EQ(At(10, 8), kRed);
  EXPECT_EQ(At(25, 23), kRed);
  // The shaded copies one and two pixels down and right.
  for (auto [x, y] : {std::pair{26, 24}, {27, 25}, {11, 24}, {26, 9}}) {
    // The first shaded copy covers x 11 to 26 and y 9 to 24, which accounts for three of the
    // points; (27, 25) is the last corner of the second. The pixel after it, (28, 26), must be
    // clear.
    EXPECT_NE(At(x, y), kKey) << x << "," << y;
    EXPECT_NE(At(x, y), kRed) << x << "," << y;
  }
  EXPECT_EQ(At(28, 26), kKey);

  // Pushed, the image itself moves by one pixel, so its first corner is bare and (26, 24), a
  // shadow before, is now full red.
  Draw(Item(TB, TS, true, HOVER_MOUSE, true));
  EXPECT_EQ(At(10, 8), kKey);
  EXPECT_EQ(At(26, 24), kRed);

  // At rest, over a face that is not white: the image at alpha 200 over what is there.
  ASSERT_FALSE(WhiteFaceColor);
  Draw(Item(TB, TS, true));
  EXPECT_NE(At(12, 12), kRed);
  EXPECT_NE(At(12, 12), kKey);
  // Where a hot item has its shadow, an idle one leaves the canvas clear.
  EXPECT_EQ(At(26, 24), kKey);

  Draw(Item(TB, TS, false));
  EXPECT_NE(At(12, 12), kRed);
  EXPECT_NE(At(12, 12), kKey);
}

// ---- Menu lines and separators --------------------------------------------------------------

TEST_F(StripesTheme, MenuHighlightsAreStriped) {
  const TRect r(4, 20, 92, 40);
  // The pattern is the background's, counted from the line's top at 20: dark at 20, light at 21,
  // plain from 22 to 24 and dark again at 25.
  FTheme.DrawMenuItemFrame(FPicture.Canvas(), r, Item(MENU, 0, true, HOVER_MOUSE));
  const TStripe stripe = StripeOf(Sys(vcl::clHighlight));
  EXPECT_EQ(At(10, 20), stripe.Dark);
  EXPECT_EQ(At(10, 21), stripe.Light);
  EXPECT_EQ(At(10, 22), Sys(vcl::clHighlight));
  EXPECT_EQ(At(10, 25), stripe.Dark);
  FPicture.Clear();
  FTheme.DrawMenuItemFrame(FPicture.Canvas(), r, Item(MENU, 0, true));
  EXPECT_EQ(FPicture.Painted(r), 0);
}

TEST_F(StripesTheme, MenuLinesSplitArrowsSubmenuArrowsAndImageColumns) {
  // The width of the arrow box is the system's menu check width, so positions are worked out from
  // it and not fixed.
  const int cw = GetSystemMetrics(SM_CXMENUCHECK);
  const TRect line(4, 20, 92, 40);
  const int mid = (line.Top + line.Bottom) / 2;
  const TColor highlight = Sys(vcl::clHighlight);
  // Draws one line on a cleared picture. DrawMenuItem gets the rectangle as a variable it could
  // change, and each call checks that it comes back as it was.
  auto draw = [&](TItemDrawInfo P) {
    FPicture.Clear();
    TRect r = line;
    FTheme.DrawMenuItem(FPicture.Canvas(), r, P);
    EXPECT_EQ(r, line);
  };

  // A hot split line: the main part and the arrow box highlighted (striped from their tops, so
  // row 32 is plain), one pixel apart.
  const int plain = 32;
  draw(Item(MENU, ITEM_SPLIT | ITEM_SUBMENU, true, HOVER_MOUSE));
  EXPECT_EQ(At(line.Right - cw - 2, plain), highlight);
  EXPECT_EQ(At(line.Right - cw - 1, plain), kKey);
  EXPECT_EQ(At(line.Right - cw, plain), highlight);
  EXPECT_EQ(At(line.Right - cw, line.Top), StripeOf(highlight).Dark);
  // With a check width of 15, for example, the box starts at 92 - 15 = 77, the gap is column 76
  // and the arrow is probed at 92 - 30 / 3 = 82.
  const int arrowX = line.Right - cw * 2 / 3;
  EXPECT_EQ(At(arrowX, mid), Sys(vcl::clHighlightText));
  EXPECT_EQ(At(arrowX - 1, plain), highlight);

  // At rest: a line in the outline colour before the arrow box.
  draw(Item(MENU, ITEM_SPLIT | ITEM_SUBMENU, true));
  EXPECT_EQ(At(line.Right - cw - 1, line.Top), Line());
  EXPECT_EQ(At(line.Right - cw - 1, line.Bottom - 1), Line());
  EXPECT_EQ(At(arrowX, mid), Sys(vcl::clMenuText));
  // Without hover the main part stays unpainted; only the dividing line and the arrow appear.
  EXPECT_EQ(At(20, mid), kKey);

  // Disabled submenu arrows are plain: the outline colour, or the shadow on the keyboard's
  // highlight.
  draw(Item(MENU, ITEM_SUBMENU, false));
  EXPECT_EQ(At(arrowX, mid), Line());
  // The count is 7 + 5 + 3 + 1, so a second, shifted copy of the arrow would show.
  EXPECT_EQ(FPicture.Painted(line), 16);  // the triangle alone, not engraved
  draw(Item(MENU, ITEM_SUBMENU, false, HOVER_KEYBOARD));
  EXPECT_EQ(At(arrowX, mid), Sys(Shadow));

  // The image column gets its button for a checked line even when disabled on the keyboard's
  // highlight; the highlight starts after the column and the gap.
  TItemDrawInfo p = Item(MENU, 0, false, HOVER_KEYBOARD, false, true);
  // The column takes x 4 to 25. Its button has one-pixel corner cuts, so (4, 20) is clear and (5,
  // 20) is outline; column 26 is the gap, and the highlight starts at 27.
  p.PopupMargin = 22;
  draw(p);
  EXPECT_EQ(At(line.Left + 1, line.Top), Sys(MixColors(Shadow, Face, 192)));
  EXPECT_EQ(At(line.Left, line.Top), kKey);
  EXPECT_EQ(At(line.Left + 22, plain), kKey);
  EXPECT_EQ(At(line.Left + 23, plain), highlight);
  // Not checked and not selected: no button.
  p = Item(MENU, 0, true);
  p.PopupMargin = 22;
  // Room for an image is reserved, yet the line has neither check nor hover, so the column must
  // stay empty.
  p.ImageWidth = 16;
  draw(p);
  EXPECT_EQ(FPicture.Painted(line), 0);
}

TEST_F(StripesTheme, SeparatorsAreOneOutlineLineInTheMiddleOfTheirRectangle) {
  const TRect r(30, 10, 50, 30);  // away from (0, 0): the middle is (40, 20)
  // The line stops one pixel short at each end, from x = 31 to 48, which makes the 18 pixels
  // counted below.
  FTheme.DrawSeparator(FPicture.Canvas(), r, Item(TB, TS, true), true, true);
  EXPECT_EQ(At(31, 20), Line());
  EXPECT_EQ(At(48, 20), Line());
  EXPECT_EQ(At(30, 20), kKey);
  EXPECT_EQ(At(49, 20), kKey);
  EXPECT_EQ(FPicture.Painted({0, 0, 96, 64}), 18);
  FPicture.Clear();
  // The upright line is inset in the same way, from y = 11 to 28 at x = 40.
  FTheme.DrawSeparator(FPicture.Canvas(), r, Item(MENU, 0, true), false, false);
  EXPECT_EQ(At(40, 11), Line());
  EXPECT_EQ(At(40, 28), Line());
  EXPECT_EQ(FPicture.Painted({0, 0, 96, 64}), 18);
  FPicture.Clear();
  // Nothing is drawn for this disabled toolbar item with false as the last argument. The menu
  // separator above also passed false and was drawn, so that argument alone does not suppress the
  // line.
  FTheme.DrawSeparator(FPicture.Canvas(), r, Item(TB, TS, false), true, false);
  EXPECT_EQ(FPicture.Painted({0, 0, 96, 64}), 0);
}

}  // namespace
