// The Default theme's answers that paint nothing: colours of views and items, borders, margins,
// metrics, and the face colour it takes from the theme manager.
#include <vssym32.h>

#include "framework/KovaUtils.h"
#include "framework/KovaUxThemes.h"
#include "themes/DefaultThemeFixture.h"

namespace {

using namespace kova;
using namespace kova_test;
using vcl::TColor;

TEST_F(DefaultTheme, IntegerMetricsWithUnknownIndicesAnsweringMinusOne) {
  // The split arrow's width can come from the visual style when styles are on, so the 11 in the
  // table needs them off.
  Styles(false);
  // Callers can tell "no answer" from a real 0, which the menu margin returns, because a missing
  // metric is -1.
  const std::pair<int, int> table[] = {
      {METRIC_SPLITARROW_WIDTH, 11},
      {METRIC_DROPARROW_WIDTH, 8},
      {METRIC_DROPARROW_MARGIN, 3},
      {METRIC_MENU_IMAGE_MARGIN, 2},
      {METRIC_MENU_MARGIN, 0},
      {METRIC_MENU_IMAGE_GAP, 1},
      {METRIC_MENU_TEXT_GAP, 2},
      {METRIC_MENU_SHORTCUT_GAP, 3},
      {METRIC_MDIBUTTON_SHRINK_X, 2},
      {METRIC_MDIBUTTON_SHRINK_Y, 4},
      {METRIC_EDIT_FRAME, 2},
      {METRIC_EDIT_TEXT_MARGIN_X, 2},
      {METRIC_EDIT_TEXT_MARGIN_Y, 1},
      {METRIC_EDIT_LABEL_GAP, 4},
      {METRIC_EDIT_BUTTON_WIDTH, 13},
      // Separator sizes are left to the callers' defaults; so is anything unknown.
      {METRIC_MENU_SEPARATOR_SIZE, -1},
      {METRIC_TOOLBAR_SEPARATOR_SIZE, -1},
      {0, -1},
      {63, -1},
      {-5, -1},
  };
  for (auto [index, value] : table) EXPECT_EQ(FTheme.GetIntMetric(index), value) << index;
}

TEST_F(DefaultTheme, BooleanMetrics) {
  // The answers are the same in both looks except BOOL_DOCK_THEMED, which follows
  // VisualStylesActive.
  for (bool styles : {false, true}) {
    Styles(styles);
    EXPECT_FALSE(FTheme.GetBoolMetric(BOOL_POPUP_OVERLAPS_PARENT));
    EXPECT_TRUE(FTheme.GetBoolMetric(BOOL_EDIT_LABEL_IN_TEXT_COLUMN));
    EXPECT_FALSE(FTheme.GetBoolMetric(BOOL_EDIT_HEIGHT_EVEN));
    EXPECT_EQ(FTheme.GetBoolMetric(BOOL_DOCK_THEMED), VisualStylesActive);
    EXPECT_TRUE(FTheme.GetBoolMetric(BOOL_TOOLBAR_NC_OWN_COLOR));
    // A boolean has no room for the -1 that GetIntMetric gives for an unknown index, so these bare
    // numbers answer false.
    EXPECT_FALSE(FTheme.GetBoolMetric(0));
    EXPECT_FALSE(FTheme.GetBoolMetric(2));
    EXPECT_FALSE(FTheme.GetBoolMetric(99));
  }
}

TEST_F(DefaultTheme, VisualStylesAreOnHereAndTheSwitchTurnsThemOff) {
  // Every visual-style test below relies on it.
  Styles(true);
  // A failed ASSERT ends this test alone. The tests that need visual styles still run, so look
  // here first when many of them fail together.
  ASSERT_TRUE(VisualStylesActive);
  Styles(false);
  EXPECT_FALSE(VisualStylesActive);
}

TEST_F(DefaultTheme, SplitArrowWidthFromTheToolbarStyleOrEleven) {
  Styles(false);
  EXPECT_EQ(FTheme.GetIntMetric(METRIC_SPLITARROW_WIDTH), 11);
  Styles(true);
  SIZE part{};
  HDC screen = GetDC(nullptr);
  // Measures the same part the split arrow is drawn with. The call may fail, in which case the
  // expected width falls back to the classic 11.
  const bool measured = SUCCEEDED(kova::GetThemePartSize(VsToolbar, screen, TP_SPLITBUTTONDROPDOWN,
                                                         TS_NORMAL, nullptr, TS_TRUE, &part));
  ReleaseDC(nullptr, screen);
  // The two extra pixels are added to the style's own width: a part 9 wide gives 11.
  EXPECT_EQ(FTheme.GetIntMetric(METRIC_SPLITARROW_WIDTH), measured ? part.cx + 2 : 11);
}

TEST_F(DefaultTheme, PartMargins) {
  TMarginSet m;
  Styles(false);
  FTheme.GetPartMargins(MARGIN_TOOLBARITEM, m);
  // The order is left, right, top, bottom, as the expected set built from the style's margins
  // further down shows. The status panel's 3 is therefore its right margin.
  EXPECT_EQ(m, (TMarginSet{2, 2, 2, 2}));
  FTheme.GetPartMargins(MARGIN_STATUSPANEL, m);
  EXPECT_EQ(m, (TMarginSet{1, 3, 1, 1}));
  for (int kind : {MARGIN_MENUITEM, 0, 4}) {
    // The nines show that the method writes zeros for kinds without margins instead of leaving the
    // caller's values.
    m = {9, 9, 9, 9};
    FTheme.GetPartMargins(kind, m);
    EXPECT_EQ(m, TMarginSet{}) << kind;
  }

  Styles(true);
  HDC screen = GetDC(nullptr);
  MARGINS button{};
  const bool hasMargins = SUCCEEDED(
      kova::GetThemeMargins(VsToolbar, screen, TP_BUTTON, TS_HOT, 3603, nullptr, &button));
  // A box of 100 by 100 makes the margins easy to read off the content rectangle: a content right
  // of 98 means a right margin of 2.
  const RECT bounds{0, 0, 100, 100};
  RECT content{};
  const bool hasContent = SUCCEEDED(
      kova::GetThemeBackgroundContentRect(VsStatus, screen, SP_PANE, 0, &bounds, &content));
  // Released before the ASSERT below, which returns from the test at once when it fails and would
  // otherwise leave the screen's device context held.
  ReleaseDC(nullptr, screen);
  FTheme.GetPartMargins(MARGIN_TOOLBARITEM, m);
  // Where the style has no margins for buttons (Wine's has none) the classic ones stay.
  const TMarginSet expected = hasMargins ? TMarginSet{button.cxLeftWidth, button.cxRightWidth,
                                                      button.cyTopHeight, button.cyBottomHeight}
                                         : TMarginSet{2, 2, 2, 2};
  EXPECT_EQ(m, expected);
  ASSERT_TRUE(hasContent);
  FTheme.GetPartMargins(MARGIN_STATUSPANEL, m);
  EXPECT_EQ(m, (TMarginSet{content.left, 100 - content.right, content.top, 100 - content.bottom}));
}

TEST_F(DefaultTheme, BorderSizesAndContentMargins) {
  // The frame sizes belong to the user's system settings, so they are asked for here and not
  // written into the table.
  const TPoint sizing{GetSystemMetrics(SM_CXSIZEFRAME), GetSystemMetrics(SM_CYSIZEFRAME)};
  const TPoint fixed{GetSystemMetrics(SM_CXFIXEDFRAME), GetSystemMetrics(SM_CYFIXEDFRAME)};
  // VIEW_FLOATING replaces the fixed border of 2 by a window frame, and VIEW_RESIZABLE selects the
  // sizing frame. A view type of 0 has no border.
  const std::pair<int, TPoint> borders[] = {
      {VIEW_POPUPMENU, {3, 3}},
      {VIEW_LISTPOPUP, {1, 1}},
      {VIEW_CHEVRONPOPUP, {3, 3}},
      {VIEW_NORMALTOOLBAR, {2, 2}},
      {VIEW_MENUBAR, {2, 2}},
      {VIEW_NORMALPANEL, {2, 2}},
      {VIEW_NORMALTOOLBAR | VIEW_FLOATING, fixed},
      {VIEW_NORMALTOOLBAR | VIEW_FLOATING | VIEW_RESIZABLE, sizing},
      {VIEW_NORMALPANEL | VIEW_FLOATING | VIEW_RESIZABLE, sizing},
      {0, {0, 0}},
  };
  for (auto [viewType, size] : borders) {
    // Starts at -1 so that the 0 expected for view type 0 must have been written by the call.
    TPoint answer{-1, -1};
    FTheme.GetViewBorderSize(viewType, answer);
    EXPECT_EQ(answer.X, size.X) << std::hex << viewType;
    EXPECT_EQ(answer.Y, size.Y) << std::hex << viewType;
  }
  TMarginSet m{9, 9, 9, 9};
  FTheme.GetViewContentMargins(VIEW_NORMALTOOLBAR | VIEW_FLOATING, m);
  // Left and right 4, top 2, bottom 1. Floating alone is not enough to get these: the floating
  // panel in the loop below has no content margins.
  EXPECT_EQ(m, (TMarginSet{4, 4, 2, 1}));
  for (int viewType : {VIEW_NORMALTOOLBAR, VIEW_NORMALPANEL | VIEW_FLOATING, VIEW_POPUPMENU}) {
    m = {9, 9, 9, 9};
    FTheme.GetViewContentMargins(viewType, m);
    EXPECT_EQ(m, TMarginSet{}) << std::hex << viewType;
  }
  EXPECT_EQ(FTheme.GetShadowKind(), SHADOW_SYSTEM);
}

TEST_F(DefaultTheme, ImageShiftOfPushedAndCheckedItems) {
  // The shift does not add up: an item that is both pushed and checked moves by one pixel, not
  // two.
  for (auto [pushed, checked, shift] :
       {std::tuple{false, false, 0}, {true, false, 1}, {false, true, 1}, {true, true, 1}}) {
    // The sevens show that the shift is assigned and not added to what the caller passed in.
    TPoint s{7, 7};
    FTheme.GetImageShift(FPicture.Canvas(),
                         Item(VIEW_NORMALTOOLBAR, ITEM_TOOLBARSTYLE, true, 0, pushed, checked),
                         nullptr, s);
    EXPECT_EQ(s.X, shift);
    EXPECT_EQ(s.Y, shift);
  }
}

TEST_F(DefaultTheme, ViewColours) {
  for (bool styles : {false, true}) {
    Styles(styles);
    // Read after Styles has run, since switching the look can change the toolbar's face colour.
    const TColor face = ToolbarFaceColor;
    const std::pair<int, TColor> table[] = {
        {VIEW_NORMALTOOLBAR, face},
        {VIEW_MENUBAR | VIEW_FLOATING, face},
        {VIEW_POPUPMENU, MenuFaceColor},
        {VIEW_LISTPOPUP, vcl::clWindow},
        {VIEW_TOOLBOXPOPUP, face},
        {VIEW_CHEVRONPOPUP, MenuFaceColor},
        {VIEW_POPUP, face},
        {VIEW_NORMALPANEL, MixColorsNearest(face, vcl::clWindow, 64)},
        {0, face},
    };
    // Compared without Sys: the theme has to return the same colour id, not merely one that looks
    // the same on screen.
    for (auto [viewType, color] : table)
      EXPECT_EQ(FTheme.GetViewBackColor(viewType), color) << std::hex << viewType;
  }
}

TEST_F(DefaultTheme, ItemColoursByStateAndMenuLook) {
  struct Case {
    bool Flat;
    TItemDrawInfo Info;
    TColor Font, ImageBack;
  };
  const int bar = VIEW_MENUBAR, menu = VIEW_POPUPMENU, toolbar = VIEW_NORMALTOOLBAR;
  const uint32_t tb = ITEM_TOOLBARSTYLE;
  // Makes a copy of the item without ITEM_APPACTIVE. The menu-bar row that uses it expects grey
  // text although the item is enabled.
  auto inactive = [](TItemDrawInfo p) {
    p.ItemOptions &= ~ITEM_APPACTIVE;
    return p;
  };
  Styles(false);
  for (bool flat : {false, true}) {
    FlatMenus(flat);
    const TColor face = FTheme.FaceColor();
    // Built anew in each pass, because the menu colours are read when the table is filled and may
    // differ once FlatMenus has changed the look.
    const Case cases[] = {
        {flat, Item(toolbar, tb, true), vcl::clBtnText, face},
        {flat, Item(toolbar, tb, false), vcl::clGrayText, face},
        {flat, Item(toolbar, tb, true, HOVER_MOUSE), vcl::clBtnText, face},
        {flat, Item(menu, 0, true), MenuTextColor, MenuFaceColor},
        // A disabled line reached by keyboard is grey although it is selected.
        {flat, Item(menu, 0, false, HOVER_KEYBOARD), vcl::clGrayText, flat ? face : MenuFaceColor},
        {flat, Item(menu, 0, true, HOVER_MOUSE), vcl::clHighlightText, flat ? face : MenuFaceColor},
        // A toolbar-style item in a popup menu is not a menu line.
        {flat, Item(menu, tb, true, HOVER_MOUSE), vcl::clBtnText, MenuFaceColor},
        {flat, Item(bar, tb, true, HOVER_MOUSE), flat ? vcl::clHighlightText : vcl::clBtnText,
         flat ? vcl::clHighlight : face},
        {flat, inactive(Item(bar, tb, true)), vcl::clGrayText, face},
        {flat, Item(VIEW_CHEVRONPOPUP, tb, true), vcl::clBtnText, flat ? face : MenuFaceColor},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "flat " << flat << " view " << std::hex << c.Info.ViewType
                                      << " hover " << int(c.Info.HoverKind));
      EXPECT_EQ(FTheme.GetItemFontColor(c.Info), c.Font);
      EXPECT_EQ(FTheme.GetImageBackColor(c.Info), c.ImageBack);
    }
  }
  // Hot menu lines stand on the highlight, in classic mode only.
  EXPECT_EQ(FTheme.GetItemBackColor(Item(menu, 0, true, HOVER_MOUSE)), vcl::clHighlight);
  // Without hover the line stands on the menu's face, so the highlight above comes from the hover
  // and not from the view.
  EXPECT_EQ(FTheme.GetItemBackColor(Item(menu, 0, true)), MenuFaceColor);
  EXPECT_EQ(FTheme.GetItemBackColor(Item(toolbar, tb, true, HOVER_MOUSE)), FTheme.FaceColor());
  Styles(true);
  // With visual styles on, the same hot line reports the menu's face.
  EXPECT_EQ(FTheme.GetItemBackColor(Item(menu, 0, true, HOVER_MOUSE)), MenuFaceColor);
}

TEST_F(DefaultTheme, FaceColourFollowsTheManagerThroughChanges) {
  Styles(true);
  EXPECT_EQ(FTheme.FaceColor(), ToolbarFaceColor);
  Styles(false);
  EXPECT_EQ(FTheme.FaceColor(), vcl::clBtnFace);
  // Only the recompute phase re-reads it.
  ToolbarFaceColor = vcl::clRed;
  // The message goes straight to this theme through Dispatch, without the manager, so each phase
  // can be tested on its own.
  vcl::TMessage begin{KM_SYSTEMCHANGE, TCC_BEGINUPDATE, 0, 0};
  FTheme.Dispatch(begin);
  EXPECT_EQ(FTheme.FaceColor(), vcl::clBtnFace);
  vcl::TMessage recompute{KM_SYSTEMCHANGE, TCC_RECOMPUTE, 0, 0};
  FTheme.Dispatch(recompute);
  EXPECT_EQ(FTheme.FaceColor(), vcl::clRed);
  // ToolbarFaceColor is shared with the other tests. It is put back and the theme is made to read
  // it again, so neither keeps the red.
  ToolbarFaceColor = vcl::clBtnFace;
  FTheme.Dispatch(recompute);
}

TEST_F(DefaultTheme, EveryInstanceHearsTheManager) {
  Styles(false);
  // Creating the theme is enough to put it on the manager's list; no call here registers it.
  auto other = std::make_unique<TKovaDefaultTheme>(L"Other");
  EXPECT_EQ(other->ThemeName(), L"Other");
  EXPECT_EQ(other->FaceColor(), vcl::clBtnFace);
  ToolbarFaceColor = vcl::clRed;
  // No message is built by hand this time: the manager itself has to take its themes through the
  // recompute phase.
  ThemeManager->NotifyChange();
  EXPECT_EQ(other->FaceColor(), vcl::clRed);
  // Gone from the manager's list with the instance: a change after it reaches only the others.
  other.reset();
  // Restores the shared colour and at the same time gives the second notification a change to
  // carry, so FTheme's answer below shows that it still hears the manager.
  ToolbarFaceColor = vcl::clBtnFace;
  ThemeManager->NotifyChange();
  EXPECT_EQ(FTheme.FaceColor(), vcl::clBtnFace);
  EXPECT_NE(DefaultCaptionFont()->Handle(), nullptr);
}

}  // namespace
