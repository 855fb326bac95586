// The OfficeXP theme's colour scheme under three system schemes and on a low-colour display, its
// recomputation on system changes, the colour-by-state tables, and its answers to the size and
// colour questions.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "OfficeXPFixture.h"
#include "framework/KovaUtils.h"
#include "themes/KovaStripesTheme.h"
#include "vcl/ImgList.h"

using namespace kova;
using namespace oxp_test;
using vcl::clNone;

namespace {

// Every colour of the cache with its name, in declaration order.
std::vector<std::pair<std::string, TColor>> Flatten(const TOfficeXPColors& S) {
  // ExpectScheme pairs two of these lists by position and takes the name from the first, so a
  // colour added to the cache must be added here too or it goes unchecked.
  std::vector<std::pair<std::string, TColor>> out{{"MenuBarColor", S.MenuBarColor},
                                                  {"ToolbarColor", S.ToolbarColor},
                                                  {"PopupColor", S.PopupColor},
                                                  {"DockPanelColor", S.DockPanelColor},
                                                  {"PopupFrameColor", S.PopupFrameColor}};
  // Expands a two-entry frame array into six named colours, such as
  // "FloatingPanelColors[1].Caption".
  auto frames = [&](const char* Name, const std::array<TFrameColors, 2>& F) {
    for (int i = 0; i < 2; ++i) {
      const std::string n = std::string(Name) + "[" + std::to_string(i) + "].";
      out.push_back({n + "Frame", F[i].FrameColor});
      out.push_back({n + "Caption", F[i].CaptionColor});
      out.push_back({n + "CaptionText", F[i].CaptionTextColor});
    }
  };
  frames("FloatingToolbarColors", S.FloatingToolbarColors);
  frames("FloatingPanelColors", S.FloatingPanelColors);
  auto states = [&](const std::string& Name, const TStateColors& C) {
    out.push_back({Name + ".Fill", C.FillColor});
    out.push_back({Name + ".Text", C.TextColor});
    out.push_back({Name + ".Frame", C.FrameColor});
  };
  // Indexed by the state value, so the names must keep the enum's order and number
  // MenuColorStateCount; a state added without a name would read past the array.
  const char* menuStates[] = {"mcsNormal", "mcsDisabled", "mcsHot", "mcsDisabledHot"};
  for (int i = 0; i < MenuColorStateCount; ++i)
    states(std::string("MenuItemColors[") + menuStates[i] + "]", S.MenuItemColors[i]);
  // The same rule ties these names to ButtonColorStateCount.
  const char* buttonStates[] = {"bcsNormal", "bcsDisabled",    "bcsChecked",    "bcsPushed",
                                "bcsHot",    "bcsDisabledHot", "bcsCheckedHot", "bcsPopupParent"};
  for (int i = 0; i < ButtonColorStateCount; ++i)
    states(std::string("ButtonColors[") + buttonStates[i] + "]", S.ButtonColors[i]);
  out.insert(out.end(), {{"DragHandleColor", S.DragHandleColor},
                         {"MenuSeparatorColor", S.MenuSeparatorColor},
                         {"SeparatorColor", S.SeparatorColor},
                         {"ImageShadowColor", S.ImageShadowColor},
                         {"StatusPanelFrameColor", S.StatusPanelFrameColor}});
  return out;
}

std::string Hex(TColor C) {
  // clNone marks an absent colour, so it is spelled out rather than shown as a number. Other
  // values lose their leading zeros: 0x000000 becomes "0x0". That does no harm, since both sides
  // of a comparison pass through here.
  if (C == clNone) return "clNone";
  std::ostringstream s;
  s << std::hex << std::uppercase << "0x" << uint32_t(C);
  return s.str();
}

// Field by field, so that a failure names every colour that is off.
void ExpectScheme(const TOfficeXPColors& Actual, const TOfficeXPColors& Expected) {
  const auto a = Flatten(Actual), e = Flatten(Expected);
  // Guards the indexing below. An ASSERT in a helper leaves only the helper, so the calling test
  // goes on after it.
  ASSERT_EQ(a.size(), e.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(Hex(a[i].second), Hex(e[i].second)) << a[i].first;
}

// Worked out by hand from the two input schemes (per-mille and percent blends rounded half up;
// contrast raised in single precision along the ray from black, or from white when mirrored).
const TOfficeXPColors kClassicExpected = {
    .MenuBarColor = 0xC8D0D4,
    .ToolbarColor = 0xD1D8DB,
    .PopupColor = 0xF7F8F9,
    .DockPanelColor = 0xF7F8F9,
    .PopupFrameColor = 0x666666,
    .FloatingToolbarColors = {{{0x6D6D6D, 0x808080, 0xFFFFFF}, {0x6D6D6D, 0xC8D0D4, 0x8B8B8B}}},
    .FloatingPanelColors = {{{0x808080, 0xC8D0D4, 0x000000}, {0x808080, 0xC8D0D4, 0x8B8B8B}}},
    .MenuItemColors = {{
        {clNone, 0x000000, clNone},      // mcsNormal
        {clNone, 0xA6A6A6, clNone},      // mcsDisabled
        {0xD2BDB6, 0x000000, 0x6A240A},  // mcsHot
        {0xF7F8F9, 0xA6A6A6, 0x6A240A},  // mcsDisabledHot
    }},
    .ButtonColors = {{
        {clNone, 0x000000, clNone},      // bcsNormal
        {clNone, 0x8D8D8D, clNone},      // bcsDisabled
        {0xD8D4D4, 0x000000, 0x6A240A},  // bcsChecked
        {0xB59285, 0xFFFFFF, 0x6A240A},  // bcsPushed
        {0xD2BDB6, 0x000000, 0x6A240A},  // bcsHot
        {0xD2BDB6, 0x8D8D8D, 0x6A240A},  // bcsDisabledHot
        {0xB59285, 0xFFFFFF, 0x6A240A},  // bcsCheckedHot
        {0xD1D8DB, 0x000000, 0x666666},  // bcsPopupParent
    }},
    .DragHandleColor = 0xA0A0A0,
    .MenuSeparatorColor = 0xA6A6A6,
    .SeparatorColor = 0xA6A6A6,
    .ImageShadowColor = 0x9E8E89,
    .StatusPanelFrameColor = 0xDDE2E4,
};

// Unlike in the classic table, where the highlighted states share the frame 0x6A240A, the contrast
// step shows here: hot frames are raised to 0xA98F75 and the checked hot one to 0xB59E87, while
// pushed, checked and disabled hot frames stay at 0x784F26.
const TOfficeXPColors kDarkExpected = {
    .MenuBarColor = 0x302D2D,
    .ToolbarColor = 0x2D2B2B,
    .PopupColor = 0x212020,
    .DockPanelColor = 0x212020,
    .PopupFrameColor = 0x888585,
    .FloatingToolbarColors = {{{0xA19E9E, 0x555050, 0xE0DFDF}, {0xA19E9E, 0x302D2D, 0xA29F9F}}},
    .FloatingPanelColors = {{{0x555050, 0x302D2D, 0xDCDCDC}, {0x555050, 0x302D2D, 0xA29F9F}}},
    .MenuItemColors = {{
        {clNone, 0xF0F0F0, clNone},      // mcsNormal
        {clNone, 0x717171, clNone},      // mcsDisabled
        {0x665D53, 0xE6E6E6, 0xA98F75},  // mcsHot
        {0x212020, 0x636363, 0x784F26},  // mcsDisabledHot
    }},
    .ButtonColors = {{
        {clNone, 0xDCDCDC, clNone},      // bcsNormal
        {clNone, 0x7C7878, clNone},      // bcsDisabled
        {0x2C2723, 0xDCDCDC, 0x784F26},  // bcsChecked
        {0x4B3722, 0xFFFFFF, 0x784F26},  // bcsPushed
        {0x665D53, 0xE6E6E6, 0xA98F75},  // bcsHot
        {0x665D53, 0x504B4B, 0x784F26},  // bcsDisabledHot
        {0x5C4A37, 0xFFFFFF, 0xB59E87},  // bcsCheckedHot
        {0x2D2B2B, 0xDCDCDC, 0x888585},  // bcsPopupParent
    }},
    .DragHandleColor = 0x7F7D7D,
    .MenuSeparatorColor = 0x5E5B5B,
    .SeparatorColor = 0x5E5B5B,
    .ImageShadowColor = 0x4D463E,
    .StatusPanelFrameColor = 0x111010,
};

// gtest builds a new fixture, and with it a new theme, for each test, so colours recomputed in one
// test do not reach the next. The theme is constructed before SetUp runs and outlives the guards
// declared in a test body. A fatal failure in SetUp skips the body.
class OfficeXPColors : public testing::Test {
 protected:
  void SetUp() override {
    // The nearest-colour pass changes nothing on a true-colour screen.
    ASSERT_FALSE(LowColorDisplay);
  }
  TKovaOfficeXPTheme FTheme{L"OfficeXP"};
};

// ---- The scheme ------------------------------------------------------------------------------

TEST_F(OfficeXPColors, TheClassicSchemeGivesTheColoursWorkedOutByHand) {
  // The theme already exists when the scheme changes and RefreshColors is not called, so the
  // colours below are right only if the change itself reached the theme.
  TSystemScheme scheme(kClassicScheme);
  ExpectScheme(FTheme.Colors(), kClassicExpected);
}

TEST_F(OfficeXPColors, ADarkSchemeRaisesTheContrastAsWorkedOutByHand) {
  TSystemScheme scheme(kDarkScheme);
  ExpectScheme(FTheme.Colors(), kDarkExpected);
}

// Whatever the system's own colours, the scheme keeps what both tables above show: the menu bar
// in the button face, panels as popups, pushed buttons in the highlight colours, and text that
// stands out from what it is written on (raised to at least the contrast it asks for).
TEST_F(OfficeXPColors, TheSystemsOwnSchemeKeepsItsTextReadable) {
  // The expected values come from the running system, so this test holds relations between colours
  // instead of fixed numbers.
  const TSchemeInputs in = SystemInputs();
  const TOfficeXPColors& s = FTheme.Colors();
  EXPECT_EQ(Hex(s.MenuBarColor), Hex(in.BtnFace));
  EXPECT_EQ(Hex(s.DockPanelColor), Hex(s.PopupColor));
  EXPECT_EQ(Hex(s.ButtonColors[bcsPushed].TextColor), Hex(in.HighlightText));
  EXPECT_EQ(Hex(s.ButtonColors[bcsPushed].FrameColor), Hex(in.Highlight));
  // Each row names a foreground, the ground it is seen on and the distance it must exceed. Text
  // needs 180, the popup frame 100 and the separator 50. Disabled text is not listed, as it is
  // meant to be fainter.
  const struct {
    const char* Name;
    TColor Text, Ground;
    float Contrast;
  } pairs[] = {
      {"button text", s.ButtonColors[bcsNormal].TextColor, s.ToolbarColor, 180},
      {"hot button text", s.ButtonColors[bcsHot].TextColor, s.ButtonColors[bcsHot].FillColor, 180},
      {"menu text", s.MenuItemColors[mcsNormal].TextColor, s.PopupColor, 180},
      {"popup frame", s.PopupFrameColor, s.PopupColor, 100},
      {"separator", s.SeparatorColor, s.ToolbarColor, 50},
  };
  // The comparison is strict: a distance of exactly 180 would fail a text row.
  for (const auto& p : pairs)
    EXPECT_GT(ColorDistance(p.Text, p.Ground), p.Contrast)
        << p.Name << " " << Hex(p.Text) << " on " << Hex(p.Ground);
}

TEST_F(OfficeXPColors, ALowColorDisplayGetsPlainSystemColours) {
  using namespace vcl;
  // Setting the flag tells the theme nothing, so RefreshColors has to follow. The flag must be
  // back before the next fixture starts, because SetUp insists on a true-colour display.
  TFlag lowColor(LowColorDisplay, true);
  FTheme.RefreshColors();
  // The expected entries are the symbolic system colours, not their RGB values: on such a display
  // the theme stores the constants themselves, and Hex compares them unresolved. Disabled text is
  // clGrayText in menus but clBtnShadow on buttons.
  const TOfficeXPColors expected = {
      .MenuBarColor = clBtnFace,
      .ToolbarColor = clBtnFace,
      .PopupColor = clWindow,
      .DockPanelColor = clWindow,
      .PopupFrameColor = clBtnText,
      .FloatingToolbarColors = {{{clBtnShadow, clBtnShadow, clBtnHighlight},
                                 {clBtnShadow, clBtnShadow, clBtnHighlight}}},
      .FloatingPanelColors = {{{clBtnShadow, clBtnFace, clBtnText},
                               {clBtnShadow, clBtnFace, clBtnText}}},
      .MenuItemColors = {{
          {clNone, clWindowText, clNone},
          {clNone, clGrayText, clNone},
          {clWindow, clWindowText, clHighlight},
          {clWindow, clGrayText, clHighlight},
      }},
      .ButtonColors = {{
          {clNone, clBtnText, clNone},
          {clNone, clBtnShadow, clNone},
          {clWindow, clWindowText, clHighlight},
          {clHighlight, clHighlightText, clHighlight},
          {clWindow, clWindowText, clHighlight},
          {clWindow, clBtnShadow, clHighlight},
          {clHighlight, clHighlightText, clHighlight},
          {clBtnFace, clBtnText, clBtnText},
      }},
      .DragHandleColor = clBtnText,
      .MenuSeparatorColor = clBtnShadow,
      .SeparatorColor = clBtnShadow,
      .ImageShadowColor = clBtnFace,
      .StatusPanelFrameColor = clBtnShadow,
  };
  ExpectScheme(FTheme.Colors(), expected);
}

// ---- Recomputation ---------------------------------------------------------------------------

TEST_F(OfficeXPColors, ASystemColourChangeReachesTheThemeThroughTheManager) {
  // This has to be a copy. A reference to the theme's cache would follow the change and make the
  // last comparison meaningless.
  const TOfficeXPColors before = FTheme.Colors();
  {
    // The inner block ends the scheme's life early, so the comparison after it sees the colours
    // derived once the old scheme is back.
    TSystemScheme scheme(kClassicScheme);
    // Two samples are enough to show that the change arrived; the full classic table has its own
    // test.
    EXPECT_EQ(Hex(FTheme.Colors().ToolbarColor), Hex(kClassicExpected.ToolbarColor));
    EXPECT_EQ(Hex(FTheme.Colors().ButtonColors[bcsHot].FillColor),
              Hex(kClassicExpected.ButtonColors[bcsHot].FillColor));
  }
  ExpectScheme(FTheme.Colors(), before);
}

TEST_F(OfficeXPColors, OnlyTheRecomputePhaseDerivesTheColoursAgain) {
  // The flag goes on without a refresh, so the cache still holds true-colour values. That makes it
  // a marker: any recomputation from here on turns ToolbarColor into the constant clBtnFace.
  TFlag lowColor(LowColorDisplay, true);
  for (WPARAM code : {TCC_BEGINUPDATE, TCC_ENDUPDATE, TCC_APPACTIVATED, TCC_APPDEACTIVATED}) {
    // Dispatch hands the message straight to this theme, without the manager, so each phase is
    // seen alone.
    vcl::TMessage m{KM_SYSTEMCHANGE, code, 0, 0};
    FTheme.Dispatch(m);
    EXPECT_NE(FTheme.Colors().ToolbarColor, vcl::clBtnFace) << "code " << code;
  }
  // The same message with the recompute code must pick up the flag set at the top, which also
  // proves that the marker works.
  vcl::TMessage recompute{KM_SYSTEMCHANGE, TCC_RECOMPUTE, 0, 0};
  FTheme.Dispatch(recompute);
  EXPECT_EQ(FTheme.Colors().ToolbarColor, vcl::clBtnFace);
}

// ---- Colour by state -------------------------------------------------------------------------

TEST(OfficeXPStates, TheButtonAndMenuStatesFollowTheItemsFlags) {
  struct TCase {
    const char* Name;
    TItemDrawInfo Info;
    TButtonColorState Button;
    TMenuColorState Menu;
  };
  // Takes the record by value, so the flag is set on a copy and the result can stand directly in
  // the table.
  auto parent = [](TItemDrawInfo P) {
    P.IsPopupParent = true;
    return P;
  };
  const int v = VIEW_NORMALTOOLBAR;
  // The rows fix an order of precedence for buttons: disabled first, then open submenu, then
  // pushed, then checked together with hot. A pushed and checked item is bcsPushed, but with its
  // submenu open it is bcsPopupParent. A disabled item is hot only under HOVER_KEYBOARD. The menu
  // state looks at enabled and hover alone, so pushed and checked leave it at mcsNormal. This Item
  // takes its options last, unlike the one in kova_test, which takes them second.
  const TCase cases[] = {
      {"idle", Item(v), bcsNormal, mcsNormal},
      {"mouse over", Item(v, true, HOVER_MOUSE), bcsHot, mcsHot},
      {"disabled", Item(v, false), bcsDisabled, mcsDisabled},
      {"disabled under the mouse", Item(v, false, HOVER_NONE), bcsDisabled, mcsDisabled},
      {"disabled, keyboard", Item(v, false, HOVER_KEYBOARD), bcsDisabledHot, mcsDisabledHot},
      {"disabled, checked, pushed", Item(v, false, HOVER_NONE, true, true), bcsDisabled,
       mcsDisabled},
      {"pushed", Item(v, true, HOVER_MOUSE, true), bcsPushed, mcsHot},
      {"pushed and checked", Item(v, true, HOVER_NONE, true, true), bcsPushed, mcsNormal},
      {"checked", Item(v, true, HOVER_NONE, false, true), bcsChecked, mcsNormal},
      {"checked, hot", Item(v, true, HOVER_MOUSE, false, true), bcsCheckedHot, mcsHot},
      {"open submenu, pushed and checked", parent(Item(v, true, HOVER_MOUSE, true, true)),
       bcsPopupParent, mcsHot},
      {"open submenu of a disabled item", parent(Item(v, false)), bcsDisabled, mcsDisabled},
  };
  for (const TCase& c : cases) {
    // Both lookups are static and depend on the record alone, so no theme is built here.
    EXPECT_EQ(TKovaOfficeXPTheme::ButtonState(c.Info), c.Button) << c.Name;
    EXPECT_EQ(TKovaOfficeXPTheme::MenuState(c.Info), c.Menu) << c.Name;
  }
}

TEST_F(OfficeXPColors, PopupMenuLinesUseTheMenuTableAndToolbarItemsTheButtonTable) {
  const TOfficeXPColors& s = FTheme.Colors();
  // A disabled line under the keyboard tells the two tables apart. In the classic scheme its fill
  // is 0xF7F8F9 in the menu table and 0xD2BDB6 in the button table, whereas a plain hot item has
  // the same colours in both.
  const TItemDrawInfo menuLine = Item(VIEW_POPUPMENU, false, HOVER_KEYBOARD);
  EXPECT_EQ(FTheme.ItemStateColor(menuLine, crFill), s.MenuItemColors[mcsDisabledHot].FillColor);
  EXPECT_EQ(FTheme.ItemStateColor(menuLine, crText), s.MenuItemColors[mcsDisabledHot].TextColor);
  // A toolbar-style item in a menu, and any item of a chevron popup, take the button table.
  const TItemDrawInfo styled =
      Item(VIEW_POPUPMENU, false, HOVER_KEYBOARD, false, false, ITEM_TOOLBARSTYLE);
  EXPECT_EQ(FTheme.ItemStateColor(styled, crText), s.ButtonColors[bcsDisabledHot].TextColor);
  EXPECT_EQ(FTheme.ItemStateColor(Item(VIEW_CHEVRONPOPUP, true, HOVER_MOUSE), crFrame),
            s.ButtonColors[bcsHot].FrameColor);
  // The button lookup never takes the menu table.
  EXPECT_EQ(FTheme.ButtonStateColor(menuLine, crFill), s.ButtonColors[bcsDisabledHot].FillColor);
}

TEST_F(OfficeXPColors, OpaqueToolbarItemsGetAFillAndFrameWhereTheTableHasNone) {
  const TOfficeXPColors& s = FTheme.Colors();
  const int opaque = VIEW_NORMALTOOLBAR | VIEW_OPAQUEITEMS;
  // The Item columns are what ItemStateColor must answer, the Button columns what ButtonStateColor
  // must answer.
  struct TCase {
    const char* Name;
    TItemDrawInfo Info;
    TColor ItemFill, ItemFrame, ButtonFill, ButtonFrame;
  };
  // Where the table has clNone, an opaque item gets the toolbar colour as fill and clBtnShadow as
  // frame; without VIEW_OPAQUEITEMS the clNone stays. States with colours of their own keep them,
  // with one exception: for a checked opaque item ButtonStateColor answers clWindowFrame, while
  // ItemStateColor keeps the table's frame.
  const TCase cases[] = {
      {"idle, opaque", Item(opaque), s.ToolbarColor, vcl::clBtnShadow, s.ToolbarColor,
       vcl::clBtnShadow},
      {"idle, transparent", Item(VIEW_NORMALTOOLBAR), clNone, clNone, clNone, clNone},
      {"checked, opaque", Item(opaque, true, HOVER_NONE, false, true),
       s.ButtonColors[bcsChecked].FillColor, s.ButtonColors[bcsChecked].FrameColor,
       s.ButtonColors[bcsChecked].FillColor, vcl::clWindowFrame},
      {"hot, opaque", Item(opaque, true, HOVER_MOUSE), s.ButtonColors[bcsHot].FillColor,
       s.ButtonColors[bcsHot].FrameColor, s.ButtonColors[bcsHot].FillColor,
       s.ButtonColors[bcsHot].FrameColor},
      {"disabled, opaque", Item(opaque, false), s.ToolbarColor, vcl::clBtnShadow, s.ToolbarColor,
       vcl::clBtnShadow},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(Hex(FTheme.ItemStateColor(c.Info, crFill)), Hex(c.ItemFill)) << c.Name;
    EXPECT_EQ(Hex(FTheme.ItemStateColor(c.Info, crFrame)), Hex(c.ItemFrame)) << c.Name;
    EXPECT_EQ(Hex(FTheme.ButtonStateColor(c.Info, crFill)), Hex(c.ButtonFill)) << c.Name;
    EXPECT_EQ(Hex(FTheme.ButtonStateColor(c.Info, crFrame)), Hex(c.ButtonFrame)) << c.Name;
    // No text entry is missing, opaque or not.
    EXPECT_NE(FTheme.ItemStateColor(c.Info, crText), clNone) << c.Name;
  }
}

// ---- Queries ---------------------------------------------------------------------------------

TEST_F(OfficeXPColors, ItemColoursFallBackToTheViewColour) {
  const TOfficeXPColors& s = FTheme.Colors();
  // An idle line has no fill in the menu table, so the view's own background is the answer; the
  // hot line further down has one and uses it.
  EXPECT_EQ(FTheme.GetItemBackColor(Item(VIEW_POPUPMENU)), s.PopupColor);
  EXPECT_EQ(FTheme.GetItemBackColor(Item(VIEW_MENUBAR)), s.MenuBarColor);
  EXPECT_EQ(FTheme.GetItemBackColor(Item(VIEW_POPUPMENU, true, HOVER_MOUSE)),
            s.MenuItemColors[mcsHot].FillColor);
  EXPECT_EQ(FTheme.GetItemFontColor(Item(VIEW_POPUPMENU, false)),
            s.MenuItemColors[mcsDisabled].TextColor);
  EXPECT_EQ(FTheme.GetItemFontColor(Item(VIEW_NORMALTOOLBAR)), s.ButtonColors[bcsNormal].TextColor);
  // Behind an image the button table counts, also in menus.
  EXPECT_EQ(FTheme.GetImageBackColor(Item(VIEW_POPUPMENU, true, HOVER_NONE, false, true)),
            s.ButtonColors[bcsChecked].FillColor);
  // The idle button has no fill either, so the image sits on the toolbar colour.
  EXPECT_EQ(FTheme.GetImageBackColor(Item(VIEW_NORMALTOOLBAR)), s.ToolbarColor);
}

TEST_F(OfficeXPColors, OnlyAHotImageRisesOverItsShadow) {
  struct TCase {
    const char* Name;
    TItemDrawInfo Info;
    TPoint Shift;
  };
  // Item has no argument for an open submenu, so this record is finished by hand.
  TItemDrawInfo openPushed = Item(VIEW_NORMALTOOLBAR, true, HOVER_MOUSE, true);
  openPushed.IsPopupParent = true;
  // An image rises by one pixel up and left only when its item is enabled, hot and neither pushed
  // nor checked. An open submenu outweighs pushed: the same hot, pushed item gives {0, 0} without
  // it and {-1, -1} with it.
  const TCase cases[] = {
      {"hot", Item(VIEW_NORMALTOOLBAR, true, HOVER_MOUSE), {-1, -1}},
      {"idle", Item(VIEW_NORMALTOOLBAR), {0, 0}},
      {"hot and pushed", Item(VIEW_NORMALTOOLBAR, true, HOVER_MOUSE, true), {0, 0}},
      {"hot, pushed, submenu open", openPushed, {-1, -1}},
      {"hot and checked", Item(VIEW_NORMALTOOLBAR, true, HOVER_MOUSE, false, true), {0, 0}},
      {"disabled, keyboard", Item(VIEW_NORMALTOOLBAR, false, HOVER_KEYBOARD), {0, 0}},
  };
  for (const TCase& c : cases) {
    // Starting from {7, 7} shows that the theme writes the zero shift as well, instead of leaving
    // the caller's value.
    TPoint shift{7, 7};
    // The two null pointers show that the answer comes from the item record alone.
    FTheme.GetImageShift(nullptr, c.Info, nullptr, shift);
    EXPECT_EQ(shift.X, c.Shift.X) << c.Name;
    EXPECT_EQ(shift.Y, c.Shift.Y) << c.Name;
  }
}

TEST_F(OfficeXPColors, ViewBackgroundsAndBorders) {
  const TOfficeXPColors& s = FTheme.Colors();
  struct TCase {
    int ViewType;
    TColor Back;
    TPoint Border;
  };
  // A floating view's border is the system frame less one pixel, so a fixed frame of 3 gives 2.
  // The metrics are read at run time because they differ between systems.
  const int fixedX = GetSystemMetrics(SM_CXFIXEDFRAME) - 1,
            fixedY = GetSystemMetrics(SM_CYFIXEDFRAME) - 1,
            sizeX = GetSystemMetrics(SM_CXSIZEFRAME) - 1,
            sizeY = GetSystemMetrics(SM_CYSIZEFRAME) - 1;
  // Floating changes the border but not the background, and VIEW_RESIZABLE switches from the fixed
  // to the sizing frame. A type with no known flag falls back to clBtnFace and no border.
  const TCase cases[] = {
      {VIEW_NORMALTOOLBAR, s.ToolbarColor, {2, 2}},
      {VIEW_MENUBAR, s.MenuBarColor, {2, 2}},
      {VIEW_NORMALTOOLBAR | VIEW_FLOATING, s.ToolbarColor, {fixedX, fixedY}},
      {VIEW_NORMALTOOLBAR | VIEW_FLOATING | VIEW_RESIZABLE, s.ToolbarColor, {sizeX, sizeY}},
      {VIEW_NORMALPANEL, s.DockPanelColor, {2, 2}},
      {VIEW_NORMALPANEL | VIEW_FLOATING | VIEW_RESIZABLE, s.DockPanelColor, {sizeX, sizeY}},
      {VIEW_POPUPMENU, s.PopupColor, {1, 2}},
      {VIEW_LISTPOPUP, vcl::clWindow, {2, 2}},
      {VIEW_TOOLBOXPOPUP, s.PopupColor, {2, 2}},
      {VIEW_CHEVRONPOPUP, s.PopupColor, {2, 2}},
      {0, vcl::clBtnFace, {0, 0}},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(Hex(FTheme.GetViewBackColor(c.ViewType)), Hex(c.Back)) << std::hex << c.ViewType;
    // No row expects -5, so a size the theme failed to set would show.
    TPoint size{-5, -5};
    FTheme.GetViewBorderSize(c.ViewType, size);
    EXPECT_EQ(size.X, c.Border.X) << std::hex << c.ViewType;
    EXPECT_EQ(size.Y, c.Border.Y) << std::hex << c.ViewType;
  }
}

TEST_F(OfficeXPColors, MarginsMetricsAndShadow) {
  auto margins = [&](int Kind) {
    // The nines must be overwritten even for a kind without margins: an unknown one such as 99 has
    // to come back as the empty set.
    TMarginSet m{9, 9, 9, 9};
    FTheme.GetPartMargins(Kind, m);
    return m;
  };
  EXPECT_EQ(margins(MARGIN_TOOLBARITEM), (TMarginSet{2, 2, 2, 2}));
  EXPECT_EQ(margins(MARGIN_STATUSPANEL), (TMarginSet{1, 3, 1, 1}));
  EXPECT_EQ(margins(MARGIN_MENUITEM), TMarginSet{});
  EXPECT_EQ(margins(99), TMarginSet{});
  TMarginSet content{9, 9, 9, 9};
  FTheme.GetViewContentMargins(VIEW_NORMALTOOLBAR | VIEW_FLOATING, content);
  EXPECT_EQ(content, TMarginSet{});
  EXPECT_EQ(FTheme.GetShadowKind(), SHADOW_OWN);

  // -1 is the answer for an index the theme does not know, such as 63 or 1000. The toolbar
  // separator size gives -1 too, so a caller cannot tell the two apart by the value.
  const std::pair<int, int> ints[] = {
      {METRIC_SPLITARROW_WIDTH, 12},
      {METRIC_DROPARROW_WIDTH, 8},
      {METRIC_DROPARROW_MARGIN, 3},
      {METRIC_MENU_IMAGE_MARGIN, 3},
      {METRIC_MENU_MARGIN, 1},
      {METRIC_MENU_IMAGE_GAP, 0},
      {METRIC_MENU_TEXT_GAP, 8},
      {METRIC_MENU_SHORTCUT_GAP, 3},
      {METRIC_MENU_SEPARATOR_SIZE, 3},
      {METRIC_MDIBUTTON_SHRINK_X, 2},
      {METRIC_MDIBUTTON_SHRINK_Y, 2},
      {METRIC_TOOLBAR_SEPARATOR_SIZE, -1},
      {METRIC_EDIT_FRAME, 1},
      {METRIC_EDIT_TEXT_MARGIN_X, 2},
      {METRIC_EDIT_TEXT_MARGIN_Y, 2},
      {METRIC_EDIT_LABEL_GAP, 0},
      {METRIC_EDIT_BUTTON_WIDTH, 14},
      {0, -1},
      {63, -1},
      {1000, -1},
  };
  for (auto [index, value] : ints) EXPECT_EQ(FTheme.GetIntMetric(index), value) << index;
  // Unknown indexes answer false here, so false may mean either "no" or "not known".
  const std::pair<int, bool> bools[] = {
      {BOOL_POPUP_OVERLAPS_PARENT, true},
      {BOOL_EDIT_LABEL_IN_TEXT_COLUMN, true},
      {BOOL_EDIT_HEIGHT_EVEN, false},
      {BOOL_DOCK_THEMED, false},
      {BOOL_TOOLBAR_NC_OWN_COLOR, false},
      {2, false},
      {0, false},
  };
  for (auto [index, value] : bools) EXPECT_EQ(FTheme.GetBoolMetric(index), value) << index;
}

// ---- Life ------------------------------------------------------------------------------------

TEST(OfficeXPLife, InstancesShareOneGlyphListThatGoesWithTheLast) {
  // The count is shared by the whole process. A theme left over from another test would shift the
  // later numbers, so the test stops here if there is one.
  ASSERT_EQ(TKovaOfficeXPTheme::GlyphListUsers(), 0);
  auto first = std::make_unique<TKovaOfficeXPTheme>(L"OfficeXP");
  // A borrowed pointer, kept to compare addresses. The list is gone once the last theme is, so it
  // must not be dereferenced after that.
  vcl::TCustomImageList* list = TKovaOfficeXPTheme::GlyphList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Count(), 4);
  EXPECT_EQ(list->Width(), 16);
  EXPECT_EQ(list->Height(), 16);
  auto second = std::make_unique<TKovaOfficeXPTheme>(L"OfficeXP");
  EXPECT_EQ(TKovaOfficeXPTheme::GlyphList(), list);
  EXPECT_EQ(TKovaOfficeXPTheme::GlyphListUsers(), 2);
  // The instance that was there first goes first, which shows that the list does not belong to its
  // creator.
  first.reset();
  EXPECT_EQ(TKovaOfficeXPTheme::GlyphList(), list);
  second.reset();
  // The shared pointer is cleared along with the list, so a later theme can tell that it has to
  // build a new one.
  EXPECT_EQ(TKovaOfficeXPTheme::GlyphList(), nullptr);
  EXPECT_EQ(TKovaOfficeXPTheme::GlyphListUsers(), 0);
}

TEST(OfficeXPLife, OnlyLiveOfficeXPThemesCountAsUsersOfTheGlyphList) {
  ASSERT_EQ(TKovaOfficeXPTheme::GlyphListUsers(), 0);
  auto stripes = std::make_unique<TKovaStripesTheme>(L"Stripes");
  ASSERT_NE(TKovaOfficeXPTheme::GlyphList(), nullptr);  // the Stripes theme holds it
  // The count is of OfficeXP themes, not of holders of the list, so zero users does not mean that
  // the list is gone.
  EXPECT_EQ(TKovaOfficeXPTheme::GlyphListUsers(), 0);
  auto officeXP = std::make_unique<TKovaOfficeXPTheme>(L"OfficeXP");
  EXPECT_EQ(TKovaOfficeXPTheme::GlyphListUsers(), 1);
  // Destroying the other holder must not lower the count either.
  stripes.reset();
  EXPECT_EQ(TKovaOfficeXPTheme::GlyphListUsers(), 1);
  officeXP.reset();
  EXPECT_EQ(TKovaOfficeXPTheme::GlyphListUsers(), 0);
}

TEST(OfficeXPLife, RegisteredAsOfficeXP) {
  ASSERT_TRUE(IsThemeRegistered(L"OfficeXP"));
  // The lower-case spelling shows that the lookup ignores case, while ThemeName below still gives
  // the registered spelling.
  TKovaTheme* theme = AcquireTheme(L"officexp");
  // The cast yields null both for a missing theme and for one of another class, so this one check
  // guards the use of the pointer below.
  ASSERT_NE(dynamic_cast<TKovaOfficeXPTheme*>(theme), nullptr);
  EXPECT_EQ(theme->ThemeName(), L"OfficeXP");
  // Pairs with AcquireTheme. It takes the pointer by reference and clears it, so the caller is not
  // left with a theme it no longer holds.
  ReleaseTheme(theme);
  EXPECT_EQ(theme, nullptr);
}

}  // namespace
