// The Default theme's fields, window frames and controls on memory bitmaps: edit frames and
// their buttons, popup, toolbar, panel and floating frames, status bars, check controls,
// page-scroller buttons and docks.
#include <vssym32.h>

#include "framework/KovaUtils.h"
#include "framework/KovaUxThemes.h"
#include "themes/DefaultThemeFixture.h"

namespace {

using namespace kova;
using namespace kova_test;
using vcl::TColor;
using vcl::TRect;

constexpr int TB = VIEW_NORMALTOOLBAR, OPAQUE_TB = VIEW_NORMALTOOLBAR | VIEW_OPAQUEITEMS;
constexpr uint32_t TS = ITEM_TOOLBARSTYLE;
const TColor Face = vcl::clBtnFace, Light = vcl::clBtnHighlight, Shadow = vcl::clBtnShadow,
             Window = vcl::clWindow;

void StylePart(TPicture& Picture, HTHEME Theme, int Part, int State, const TRect& R) {
  kova::DrawThemeBackground(Theme, Picture.Canvas()->Handle(), Part, State, R.Win(), nullptr);
}

TEditDrawInfo Button(int Kind, unsigned State, int Width) {
  TEditDrawInfo e;
  e.RightButtonWidth = Width;
  e.RightButton = {Kind, State};
  return e;
}

// ---- Edit fields ------------------------------------------------------------------------------

// A 60 x 21 field at (10, 10): the frame ring at 10, face at 11, window at 12 and inside.
TEST_F(DefaultTheme, ClassicEditFrames) {
  Styles(false);
  const TRect r(10, 10, 70, 31);
  struct Case {
    const char* Name;
    TItemDrawInfo Info;
    TColor Outer, OuterBottomRight, Ring1, Ring2, Inside;
  };
  const TColor none = kKey;
  const Case cases[] = {
      {"at rest", Item(TB, TS, true), none, none, Face, Window, Window},
      {"hot", Item(TB, TS, true, HOVER_MOUSE), Shadow, Light, Face, Window, Window},
      {"pushed", Item(TB, TS, true, HOVER_MOUSE, true), Shadow, Light, Face, Window, Window},
      {"designing", Item(TB, TS | ITEM_DESIGNING, true), Shadow, Light, Face, Window, Window},
      {"disabled", Item(TB, TS, false), none, none, Face, Window, none},
      {"opaque hot", Item(OPAQUE_TB, TS, true, HOVER_MOUSE), Shadow, Light, vcl::cl3DDkShadow,
       Window, Window},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    FPicture.Clear();
    FTheme.DrawEditFrame(FPicture.Canvas(), r, c.Info, {});
    auto expect = [&](int x, int y, TColor color) {
      EXPECT_EQ(FPicture.At(x, y), color == kKey ? kKey : Sys(color)) << x << "," << y;
    };
    expect(10, 10, c.Outer);
    expect(69, 30, c.OuterBottomRight);
    expect(11, 11, c.Ring1);
    expect(12, 12, c.Ring2);
    expect(40, 20, c.Inside);
  }
  // Opaque at rest: a one-colour frame one pixel in, nothing on the outer ring.
  FPicture.Clear();
  FTheme.DrawEditFrame(FPicture.Canvas(), r, Item(OPAQUE_TB, TS, true), {});
  EXPECT_EQ(FPicture.At(10, 10), kKey);
  EXPECT_NE(FPicture.At(11, 11), kKey);
  EXPECT_EQ(FPicture.At(11, 11), FPicture.At(68, 29));
}

TEST_F(DefaultTheme, StyledEditFrames) {
  Styles(true);
  const TRect r(10, 10, 70, 31);
  const TColor face = Sys(FTheme.FaceColor());
  FTheme.DrawEditFrame(FPicture.Canvas(), r, Item(TB, TS, true), {});
  EXPECT_EQ(FPicture.At(10, 10), kKey);
  EXPECT_EQ(FPicture.At(11, 11), face);
  EXPECT_EQ(FPicture.At(12, 12), Sys(Window));
  EXPECT_EQ(FPicture.At(40, 20), Sys(Window));
  // Hot: the combo box's frame on the outer ring.
  FPicture.Clear();
  FTheme.DrawEditFrame(FPicture.Canvas(), r, Item(TB, TS, true, HOVER_MOUSE), {});
  TPicture expected;
  StylePart(expected, VsComboBox, 0, 0, r);
  EXPECT_EQ(FPicture.At(10, 15), expected.At(10, 15));
  EXPECT_NE(FPicture.At(10, 15), kKey);
  EXPECT_EQ(FPicture.At(12, 12), Sys(Window));
  // Opaque items: a shadow frame.
  FPicture.Clear();
  FTheme.DrawEditFrame(FPicture.Canvas(), r, Item(OPAQUE_TB, TS, true), {});
  EXPECT_EQ(FPicture.At(11, 11), Sys(Shadow));
}

// The button of a 60 x 21 field at (10, 10) is 13 wide: (55, 12) - (68, 29).
TEST_F(DefaultTheme, ClassicDropDownButtons) {
  Styles(false);
  const TRect r(10, 10, 70, 31);
  const TColor arrow = Sys(MenuTextColor);

  FTheme.DrawEditFrame(FPicture.Canvas(), r, Item(TB, TS, true), Button(EDITBTN_DROPDOWN, 0, 13));
  EXPECT_EQ(FPicture.At(56, 20), Sys(Window));  // the line between text and button
  EXPECT_EQ(FPicture.At(62, 19), arrow);
  EXPECT_EQ(FPicture.At(62, 21), arrow);
  EXPECT_EQ(FPicture.At(54, 20), Sys(Window));  // the text area runs under the button's edge

  FPicture.Clear();
  FTheme.DrawEditFrame(FPicture.Canvas(), r, Item(TB, TS, true, HOVER_MOUSE),
                       Button(EDITBTN_DROPDOWN, kova::EBS_HOT, 13));
  EXPECT_EQ(FPicture.At(56, 11), Sys(FTheme.FaceColor()));  // the line reaches over the frame
  EXPECT_EQ(FPicture.At(57, 12), Sys(Light));
  EXPECT_EQ(FPicture.At(67, 28), Sys(Shadow));
  EXPECT_EQ(FPicture.At(62, 21), arrow);

  FPicture.Clear();
  FTheme.DrawEditFrame(FPicture.Canvas(), r, Item(TB, TS, true, HOVER_MOUSE, true),
                       Button(EDITBTN_DROPDOWN, kova::EBS_HOT | kova::EBS_PUSHED, 13));
  EXPECT_EQ(FPicture.At(57, 12), Sys(Shadow));
  EXPECT_EQ(FPicture.At(63, 22), arrow);  // a pushed item's arrow moves by one pixel

  FPicture.Clear();
  FTheme.DrawEditFrame(FPicture.Canvas(), r, Item(TB, TS, false),
                       Button(EDITBTN_DROPDOWN, kova::EBS_DISABLED, 13));
  EXPECT_EQ(FPicture.At(62, 21), Sys(Shadow));
  EXPECT_EQ(FPicture.At(63, 22), Sys(Light));
  EXPECT_EQ(FPicture.At(58, 14), kKey);  // no button face, no text area
}

TEST_F(DefaultTheme, ClassicSpinButtons) {
  Styles(false);
  const TRect r(10, 10, 70, 31);
  const TColor arrow = Sys(MenuTextColor);
  // Spin buttons are 15 wide: (55, 12) - (68, 29) after the two pixels for the line.
  FTheme.DrawEditFrame(FPicture.Canvas(), r, Item(TB, TS, true), Button(EDITBTN_SPIN, 0, 15));
  EXPECT_EQ(FPicture.At(61, 15), arrow);  // the up arrow's tip
  EXPECT_EQ(FPicture.At(59, 17), arrow);
  EXPECT_EQ(FPicture.At(61, 25), arrow);  // the down arrow's tip
  EXPECT_EQ(FPicture.At(63, 23), arrow);

  FPicture.Clear();
  FTheme.DrawEditFrame(FPicture.Canvas(), r, Item(TB, TS, true, HOVER_MOUSE),
                       Button(EDITBTN_SPIN, kova::EBS_HOT | kova::EBS_DOWNPUSHED, 15));
  EXPECT_EQ(FPicture.At(61, 15), arrow);        // up: where it was
  EXPECT_EQ(FPicture.At(62, 26), arrow);        // down: pushed in
  EXPECT_EQ(FPicture.At(55, 12), Sys(Light));   // the upper half raised
  EXPECT_EQ(FPicture.At(55, 21), Sys(Shadow));  // the lower half sunken

  FPicture.Clear();
  FTheme.DrawEditFrame(FPicture.Canvas(), r, Item(TB, TS, false),
                       Button(EDITBTN_SPIN, kova::EBS_DISABLED, 15));
  EXPECT_EQ(FPicture.At(61, 15), Sys(Shadow));
  EXPECT_EQ(FPicture.At(64, 18), Sys(Light));

  // In a menu the arrows take the button text colour.
  FPicture.Clear();
  FTheme.DrawEditFrame(FPicture.Canvas(), r, Item(VIEW_POPUPMENU, 0, true),
                       Button(EDITBTN_SPIN, 0, 15));
  EXPECT_EQ(FPicture.At(61, 15), Sys(vcl::clBtnText));
}

TEST_F(DefaultTheme, StyledEditButtonsAreTheStylesParts) {
  Styles(true);
  const TRect r(10, 10, 70, 31);
  struct Case {
    const char* Name;
    TItemDrawInfo Info;
    int Kind;
    unsigned State;
    int UpState, DownState;  // the drop-down button's state is UpState
  };
  const Case cases[] = {
      {"drop-down", Item(TB, TS, true), EDITBTN_DROPDOWN, 0, 1, 0},
      {"drop-down hot", Item(TB, TS, true, HOVER_MOUSE), EDITBTN_DROPDOWN, kova::EBS_HOT, 2, 0},
      {"drop-down open", Item(TB, TS, true, HOVER_MOUSE, true), EDITBTN_DROPDOWN,
       kova::EBS_HOT | kova::EBS_PUSHED, 3, 0},
      {"drop-down disabled", Item(TB, TS, false), EDITBTN_DROPDOWN, kova::EBS_DISABLED, 4, 0},
      {"spin", Item(TB, TS, true), EDITBTN_SPIN, 0, 1, 1},
      {"spin up pushed", Item(TB, TS, true, HOVER_MOUSE), EDITBTN_SPIN,
       kova::EBS_HOT | kova::EBS_PUSHED, 3, 2},
      {"spin down pushed", Item(TB, TS, true, HOVER_MOUSE), EDITBTN_SPIN,
       kova::EBS_HOT | kova::EBS_DOWNPUSHED, 2, 3},
      {"spin disabled", Item(TB, TS, false), EDITBTN_SPIN, kova::EBS_DISABLED, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const int width = c.Kind == EDITBTN_SPIN ? 15 : 13;
    FPicture.Clear();
    FTheme.DrawEditFrame(FPicture.Canvas(), r, c.Info, Button(c.Kind, c.State, width));
    // The same field with a button of no kind, and the style's parts where the button goes.
    TPicture expected;
    FTheme.DrawEditFrame(expected.Canvas(), r, c.Info, Button(0, 0, width));
    TRect b(68 - width, 12, 68, 29);
    if (c.State & kova::EBS_HOT) b.Inflate(1, 1);
    if (c.Kind == EDITBTN_DROPDOWN) {
      StylePart(expected, VsComboBox, CP_DROPDOWNBUTTON, c.UpState, b);
    } else {
      StylePart(expected, VsSpin, SPNP_UP, c.UpState,
                {b.Left, b.Top, b.Right, (b.Top + b.Bottom - 1) / 2});
      StylePart(expected, VsSpin, SPNP_DOWN, c.DownState,
                {b.Left, (b.Top + b.Bottom) / 2, b.Right, b.Bottom});
    }
    // The style's drop-down button has an arrow of its own: no second one over it.
    EXPECT_TRUE(FPicture.SameAs(expected));
  }
}

// ---- Window frames ----------------------------------------------------------------------------

TEST_F(DefaultTheme, PopupFrames) {
  Styles(false);
  const TRect r(5, 5, 65, 45);
  using TColorOf = TColor (*)();
  const TColorOf menuFace = [] { return MenuFaceColor; };
  const TColorOf window = [] { return Window; }, light = [] { return Light; };
  struct Case {
    const char* Name;
    bool Flat;
    int ViewType;
    TColor Outer;
    TColorOf Second, Fill;
  };
  const Case cases[] = {
      {"list", true, VIEW_LISTPOPUP, vcl::clWindowFrame, window, window},
      {"menu, flat", true, VIEW_POPUPMENU, Shadow, menuFace, menuFace},
      {"menu", false, VIEW_POPUPMENU, vcl::cl3DLight, light, menuFace},
      {"tool box", true, VIEW_TOOLBOXPOPUP, vcl::cl3DLight, light, [] { return Face; }},
      {"chevron", false, VIEW_CHEVRONPOPUP, vcl::cl3DLight, light, menuFace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    FlatMenus(c.Flat);
    FPicture.Clear();
    TPopupDrawInfo info;
    info.ViewType = c.ViewType;
    FTheme.DrawPopupNonClient(FPicture.Canvas(), r, info);
    EXPECT_EQ(FPicture.At(5, 5), Sys(c.Outer));
    EXPECT_EQ(FPicture.At(6, 6), Sys(c.Second()));
    EXPECT_EQ(FPicture.At(7, 7), Sys(c.Fill()));
    EXPECT_EQ(FPicture.At(64, 44),
              c.Outer == vcl::cl3DLight ? Sys(vcl::cl3DDkShadow) : Sys(c.Outer));
    EXPECT_EQ(FPicture.At(30, 25), kKey);  // the client area is the caller's
  }
}

TEST_F(DefaultTheme, ClassicDockedToolbarFrames) {
  Styles(false);
  TToolbarDrawInfo info;
  info.ViewType = TB;
  info.AllowDrag = true;
  info.BorderSize = {2, 2};
  info.ClientWidth = 76;
  info.ClientHeight = 22;
  const TRect r(0, 0, 90, 26);
  FPicture.Canvas()->Brush()->SetColor(vcl::clRed);

  // A single border and a double drag handle: two raised bars inside the border.
  info.BorderStyle = 1;
  info.DragHandleStyle = 0;
  FTheme.DrawToolbarNonClient(FPicture.Canvas(), r, info);
  EXPECT_EQ(FPicture.At(0, 0), Sys(Light));
  EXPECT_EQ(FPicture.At(89, 25), Sys(Shadow));
  EXPECT_EQ(FPicture.At(50, 13), vcl::clRed);  // the canvas brush fills the rest
  for (int bar : {3, 6}) {
    EXPECT_EQ(FPicture.At(bar, 10), Sys(Light)) << bar;
    EXPECT_EQ(FPicture.At(bar + 1, 10), vcl::clRed) << bar;
    EXPECT_EQ(FPicture.At(bar + 2, 10), Sys(Shadow)) << bar;
    EXPECT_EQ(FPicture.At(bar, 2), Sys(Light)) << bar;
    EXPECT_EQ(FPicture.At(bar, 23), Sys(Light)) << bar;  // the lower-left corner made light
    EXPECT_EQ(FPicture.At(bar + 1, 23), Sys(Shadow)) << bar;
  }
  EXPECT_EQ(FPicture.At(9, 10), vcl::clRed);

  // A hot close button above a single bar: the bar starts below the button.
  FPicture.Clear();
  FPicture.Canvas()->Brush()->SetColor(vcl::clRed);
  info.BorderStyle = 0;
  info.DragHandleStyle = 2;
  info.CloseButtonState = CLOSE_PRESENT | CLOSE_HOT;
  FTheme.DrawToolbarNonClient(FPicture.Canvas(), r, info);
  EXPECT_EQ(FPicture.At(2, 2), Sys(Light));
  EXPECT_EQ(FPicture.At(12, 12), Sys(Shadow));
  EXPECT_EQ(FPicture.At(13, 13), vcl::clRed);
  EXPECT_EQ(FPicture.At(4, 5), Sys(vcl::clBtnText));  // the glyph's second row: $CC
  EXPECT_EQ(FPicture.At(6, 5), vcl::clRed);
  EXPECT_EQ(FPicture.At(5, 13), Sys(Light));
  EXPECT_EQ(FPicture.At(7, 20), Sys(Shadow));

  FPicture.Clear();
  FPicture.Canvas()->Brush()->SetColor(vcl::clRed);
  info.CloseButtonState = CLOSE_PRESENT | CLOSE_PUSHED;
  FTheme.DrawToolbarNonClient(FPicture.Canvas(), r, info);
  EXPECT_EQ(FPicture.At(2, 2), Sys(Shadow));
  EXPECT_EQ(FPicture.At(5, 6), Sys(vcl::clBtnText));  // pushed in by one pixel

  // Without dragging only the border is drawn.
  FPicture.Clear();
  FPicture.Canvas()->Brush()->SetColor(vcl::clRed);
  info.AllowDrag = false;
  info.BorderStyle = 1;
  FTheme.DrawToolbarNonClient(FPicture.Canvas(), r, info);
  EXPECT_EQ(FPicture.At(4, 10), vcl::clRed);
  EXPECT_EQ(FPicture.At(4, 5), vcl::clRed);
}

TEST_F(DefaultTheme, ClassicPanelFrame) {
  Styles(false);
  const int h = GetSystemMetrics(SM_CYSMCAPTION);
  TPanelDrawInfo info;
  info.ViewType = VIEW_NORMALPANEL;
  info.IsVertical = true;
  info.ShowCaption = true;
  info.CloseButtonState = CLOSE_PRESENT | CLOSE_PUSHED;
  const TRect r(0, 0, 80, 50);
  FTheme.DrawPanelNonClient(FPicture.Canvas(), r, info);
  EXPECT_EQ(FPicture.At(0, 0), Sys(FTheme.FaceColor()));
  EXPECT_EQ(FPicture.At(1, 1), Sys(Light));  // the caption bar's raised edge
  EXPECT_EQ(FPicture.At(78, h), Sys(Shadow));
  EXPECT_EQ(FPicture.At(1, h + 1), Sys(Window));  // the frame below the caption
  EXPECT_EQ(FPicture.At(78, 48), Sys(Window));
  EXPECT_EQ(FPicture.At(80 - h, 3), Sys(Shadow));  // the pushed close button
  EXPECT_EQ(FPicture.At(40, 30), kKey);

  FPicture.Clear();
  info.ShowCaption = false;
  FTheme.DrawPanelNonClient(FPicture.Canvas(), r, info);
  EXPECT_EQ(FPicture.At(1, 1), Sys(Window));
  EXPECT_EQ(FPicture.At(5, 5), kKey);
}

class DefaultThemeFloating : public DefaultTheme {
 protected:
  void SetUp() override {
    FCaption = CreateWindowExW(0, L"STATIC", L"Floating", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr,
                               nullptr, nullptr);
    FInfo.ParentHandle = FCaption;
    FInfo.ViewType = VIEW_NORMALTOOLBAR | VIEW_FLOATING;
    FTheme.GetViewBorderSize(FInfo.ViewType, FInfo.BorderSize);
    FInfo.ClientWidth = 90 - 2 * FInfo.BorderSize.X;
    FInfo.ClientHeight = 50 - 2 * FInfo.BorderSize.Y - GetSystemMetrics(SM_CYSMCAPTION);
    FInfo.ShowCaption = true;
    FInfo.IsActive = true;
    FInfo.CaptionText = L"Floating";
  }
  void TearDown() override {
    DestroyWindow(FCaption);
    DefaultTheme::TearDown();
  }
  void Draw(TPicture& Picture, unsigned Parts, unsigned Close) {
    FInfo.RedrawPart = Parts;
    FInfo.CloseButtonState = Close;
    FTheme.DrawFloatingNonClient(Picture.Canvas(), {0, 0, 90, 50}, FInfo);
  }
  HWND FCaption = nullptr;
  TFloatingDrawInfo FInfo;
};

TEST_F(DefaultThemeFloating, ClassicCaptionLeavesTheCloseSquareToItsButton) {
  Styles(false);
  const TRect square = GetFloatingCloseButtonRect(FInfo, true);
  const TRect inner = square.Inflated(-2, -2);
  BOOL gradient = FALSE;
  SystemParametersInfoW(SPI_GETGRADIENTCAPTIONS, 0, &gradient, 0);
  const TColor caption =
      Sys(vcl::SysColor(gradient ? COLOR_GRADIENTACTIVECAPTION : COLOR_ACTIVECAPTION));

  Draw(FPicture, REDRAW_CAPTION, CLOSE_PRESENT);
  EXPECT_EQ(FPicture.Painted(inner), 0);
  EXPECT_EQ(FPicture.At(square.Left, square.Top), caption);
  EXPECT_EQ(FPicture.At(square.Right - 1, square.Bottom - 1), caption);
  EXPECT_GT(FPicture.Painted({FInfo.BorderSize.X, FInfo.BorderSize.Y, square.Left, square.Bottom}),
            0);
  const TRect full = GetFloatingCaptionRect(FInfo, true, false);
  EXPECT_EQ(FPicture.At(full.Left + 4, full.Bottom), Sys(Face));  // the row under the caption
  EXPECT_EQ(FPicture.At(0, 0), kKey);                             // no border asked for

  Draw(FPicture, REDRAW_CLOSEBUTTON, CLOSE_PRESENT);
  EXPECT_EQ(FPicture.Painted(inner), inner.Width() * inner.Height());

  FPicture.Clear();
  Draw(FPicture, REDRAW_BORDER, 0);
  EXPECT_EQ(FPicture.At(0, 0), Sys(vcl::cl3DLight));
  EXPECT_EQ(FPicture.At(89, 49), Sys(vcl::cl3DDkShadow));
  EXPECT_EQ(FPicture.At(45, 35), kKey);
}

// The classic caption is the system's small caption, its text where the system would draw it
// (the text itself is the theme's, to keep accelerator marks hidden).
TEST_F(DefaultThemeFloating, ClassicCaptionLooksAsTheSystemDrawsIt) {
  Styles(false);
  Draw(FPicture, REDRAW_CAPTION, 0);
  TPicture system;
  BOOL gradient = FALSE;
  SystemParametersInfoW(SPI_GETGRADIENTCAPTIONS, 0, &gradient, 0);
  const TRect caption = GetFloatingCaptionRect(FInfo, true, false);
  DrawCaption(FCaption, system.Canvas()->Handle(), caption.Win(),
              DC_SMALLCAP | DC_TEXT | DC_ACTIVE | (gradient ? DC_GRADIENT : 0));
  for (int y = caption.Top; y < caption.Bottom; ++y)
    for (int x = caption.Left; x < caption.Right; ++x)
      ASSERT_EQ(FPicture.At(x, y), system.At(x, y)) << x << "," << y;
}

TEST_F(DefaultThemeFloating, StyledCaptionRedrawnAloneLooksAsInAWholeRedraw) {
  Styles(true);
  const unsigned all = REDRAW_BORDER | REDRAW_CAPTION | REDRAW_CLOSEBUTTON;
  TRect caption = TRect(0, 0, 90, 50).Inflated(-FInfo.BorderSize.X, -FInfo.BorderSize.Y);
  caption.Bottom -= FInfo.ClientHeight;
  // A new caption text or an activation change redraws the caption and its button only.
  for (bool active : {false, true}) {
    SCOPED_TRACE(active);
    TPicture whole;
    FInfo.IsActive = active;
    FInfo.CaptionText = L"New";
    Draw(whole, all, CLOSE_PRESENT);
    FPicture.Clear();
    FInfo.IsActive = !active;
    FInfo.CaptionText = L"The old caption";
    Draw(FPicture, all, CLOSE_PRESENT | CLOSE_HOT);
    FInfo.IsActive = active;
    FInfo.CaptionText = L"New";
    Draw(FPicture, REDRAW_CAPTION | REDRAW_CLOSEBUTTON, CLOSE_PRESENT);
    for (int y = caption.Top; y < caption.Bottom; ++y)
      for (int x = caption.Left; x < caption.Right; ++x)
        ASSERT_EQ(FPicture.At(x, y), whole.At(x, y)) << x << "," << y;
  }
  // A long text keeps clear of the close button also when the button is not redrawn with it.
  FInfo.CaptionText = L"A caption much longer than the window";
  TPicture withClose;
  Draw(withClose, REDRAW_BORDER | REDRAW_CAPTION, CLOSE_PRESENT);
  const TRect square = GetFloatingCloseButtonRect(FInfo, true);
  TPicture button;
  Draw(button, REDRAW_BORDER, 0);
  Draw(button, REDRAW_CLOSEBUTTON, CLOSE_PRESENT);
  for (int y = square.Top; y < square.Bottom; ++y)
    for (int x = square.Left; x < square.Right; ++x)
      ASSERT_EQ(withClose.At(x, y), button.At(x, y)) << x << "," << y;
}

// ---- Status bar -------------------------------------------------------------------------------

TEST_F(DefaultTheme, ClassicStatusBarPanelsAndGrip) {
  Styles(false);
  FTheme.DrawStatusBarPart(FPicture.Canvas(), {10, 10, 60, 30}, 1);
  EXPECT_EQ(FPicture.At(10, 10), Sys(Shadow));
  EXPECT_EQ(FPicture.At(57, 20), Sys(Light));  // a panel ends two pixels short
  EXPECT_EQ(FPicture.At(58, 20), kKey);
  EXPECT_EQ(FPicture.At(30, 29), Sys(Light));
  FPicture.Clear();
  FTheme.DrawStatusBarPart(FPicture.Canvas(), {10, 10, 60, 30}, 2);
  EXPECT_EQ(FPicture.At(59, 20), Sys(Light));  // the last one does not
  FPicture.Clear();
  FTheme.DrawStatusBarPart(FPicture.Canvas(), {10, 10, 60, 30}, 0);
  EXPECT_EQ(FPicture.Painted({10, 10, 60, 30}), 50 * 20);
  EXPECT_EQ(FPicture.At(30, 20), Sys(Face));

  // The grip: from the corner inside the face edges, two shadow lines and a highlight line per
  // ridge, a face line between ridges where there is room.
  FPicture.Clear();
  FTheme.DrawStatusBarPart(FPicture.Canvas(), {70, 40, 86, 56}, 3);
  const TColor big[] = {Shadow, Shadow, Light, Face, Shadow, Shadow, Light, Face, Shadow};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(FPicture.At(84 - i, 54), Sys(big[i])) << i;
  EXPECT_EQ(FPicture.At(84, 54 - 4), Sys(Shadow));  // the lines are diagonals
  for (int y = 40; y < 56; ++y) EXPECT_EQ(FPicture.At(85, y), Sys(Face));
  for (int x = 70; x < 86; ++x) EXPECT_EQ(FPicture.At(x, 55), Sys(Face));
  FPicture.Clear();
  FTheme.DrawStatusBarPart(FPicture.Canvas(), {10, 40, 18, 48}, 3);
  const TColor small[] = {Shadow, Shadow, Light, Shadow, Shadow, Light};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(FPicture.At(16 - i, 46), Sys(small[i])) << i;
  EXPECT_EQ(FPicture.Painted({0, 0, 96, 40}), 0);
}

TEST_F(DefaultTheme, StyledStatusBarParts) {
  Styles(true);
  const TRect r(10, 10, 60, 30);
  for (int part = 0; part <= 3; ++part) {
    SCOPED_TRACE(part);
    TPicture expected;
    StylePart(expected, VsStatus, part, 0, r);
    FPicture.Clear();
    FTheme.DrawStatusBarPart(FPicture.Canvas(), r, part);
    EXPECT_TRUE(FPicture.SameAs(expected));
  }
}

// ---- Check boxes and radio buttons -------------------------------------------------------------

TEST_F(DefaultTheme, ClassicCheckControls) {
  Styles(false);
  const TRect r(10, 10, 23, 23);
  struct Case {
    const char* Name;
    int Kind;
    unsigned State;
    TColor Frame, Inside, Mark;  // Inside at (12, 12) or the radio's (13, 16); Mark at the centre
  };
  const Case cases[] = {
      {"box", 1, 0, Shadow, Window, Window},
      {"box checked", 1, CHECK_CHECKED, Shadow, Window, vcl::clBtnText},
      {"box checked disabled", 1, CHECK_CHECKED | CHECK_DISABLED, Shadow, Face, vcl::clGrayText},
      {"box mixed", 1, CHECK_MIXED, Shadow, kKey, Shadow},
      {"radio", 2, 0, kKey, Window, Window},
      {"radio checked", 2, CHECK_CHECKED, kKey, Window, vcl::clBtnText},
      {"radio disabled", 2, CHECK_DISABLED, kKey, Face, Face},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    FPicture.Clear();
    FTheme.DrawCheckControl(FPicture.Canvas(), r, c.Kind, c.State);
    EXPECT_EQ(FPicture.At(10, 10), kKey);
    if (c.Kind == 1) {
      EXPECT_EQ(FPicture.At(11, 11), Sys(c.Frame));
      if (c.Inside != kKey) {
        EXPECT_EQ(FPicture.At(12, 12), Sys(c.Inside));
      } else {  // dithered
        EXPECT_NE(FPicture.At(12, 12), FPicture.At(13, 12));
      }
      EXPECT_EQ(FPicture.At(15, 18), Sys(c.Mark));
      EXPECT_EQ(FPicture.At(17, 16), Sys(c.Mark));
    } else {
      EXPECT_EQ(FPicture.At(13, 16), Sys(c.Inside));
      EXPECT_EQ(FPicture.At(17, 16), Sys(c.Mark));
      EXPECT_EQ(FPicture.At(12, 16), Sys(Shadow));  // the round frame's left side
    }
  }
  // Hot and pushed enabled controls are the system's own: they fill the whole square.
  for (int kind : {1, 2}) {
    FPicture.Clear();
    FTheme.DrawCheckControl(FPicture.Canvas(), r, kind, CHECK_HOT);
    EXPECT_GT(FPicture.Painted(r), 100) << kind;
  }
}

TEST_F(DefaultTheme, StyledCheckControlStates) {
  Styles(true);
  const TRect r(10, 10, 23, 23);
  struct Case {
    int Kind;
    unsigned State;
    int Part, StyleState;
  };
  const Case cases[] = {
      {1, 0, BP_CHECKBOX, CBS_UNCHECKEDNORMAL},
      {1, CHECK_HOT, BP_CHECKBOX, CBS_UNCHECKEDHOT},
      {1, CHECK_CHECKED | CHECK_PUSHED | CHECK_HOT, BP_CHECKBOX, CBS_CHECKEDPRESSED},
      {1, CHECK_CHECKED | CHECK_DISABLED | CHECK_HOT, BP_CHECKBOX, CBS_CHECKEDDISABLED},
      {1, CHECK_MIXED, BP_CHECKBOX, CBS_MIXEDNORMAL},
      {1, CHECK_MIXED | CHECK_DISABLED, BP_CHECKBOX, CBS_MIXEDDISABLED},
      {2, CHECK_CHECKED | CHECK_HOT, BP_RADIOBUTTON, RBS_CHECKEDHOT},
      {2, CHECK_DISABLED, BP_RADIOBUTTON, RBS_UNCHECKEDDISABLED},
      {2, CHECK_MIXED, BP_RADIOBUTTON, RBS_UNCHECKEDNORMAL},  // radio buttons have no third state
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Kind << " " << c.State);
    TPicture expected;
    StylePart(expected, VsButton, c.Part, c.StyleState, r);
    ASSERT_GT(expected.Painted(r), 0);
    FPicture.Clear();
    FTheme.DrawCheckControl(FPicture.Canvas(), r, c.Kind, c.State);
    EXPECT_TRUE(FPicture.SameAs(expected));
  }
  FPicture.Clear();
  FTheme.DrawCheckControl(FPicture.Canvas(), r, 3, 0);
  EXPECT_EQ(FPicture.Painted(r), 0);
}

// ---- Page-scroller buttons and docks --------------------------------------------------------

TEST_F(DefaultTheme, ScrollButtons) {
  const TRect r(10, 10, 26, 26);
  Styles(true);
  for (bool pushed : {false, true}) {
    FPicture.Clear();
    FTheme.DrawScrollButton(FPicture.Canvas(), r, 1, pushed);
    // Up: a triangle of size 6 whose base is 3 below the middle, in the button text colour.
    for (auto [x, y] : {std::pair{18, 15}, {18, 20}, {12, 21}, {24, 21}})
      EXPECT_EQ(FPicture.At(x, y), Sys(vcl::clBtnText)) << pushed << " " << x << "," << y;
    EXPECT_NE(FPicture.At(18, 14), Sys(vcl::clBtnText));
  }
  FPicture.Clear();
  FTheme.DrawScrollButton(FPicture.Canvas(), r, 4, false);
  // Right: the tip at the right, the base left of the middle.
  EXPECT_EQ(FPicture.At(20, 18), Sys(vcl::clBtnText));
  EXPECT_EQ(FPicture.At(14, 12), Sys(vcl::clBtnText));
  EXPECT_NE(FPicture.At(21, 18), Sys(vcl::clBtnText));

  Styles(false);
  FPicture.Clear();
  FTheme.DrawScrollButton(FPicture.Canvas(), r, 2, false);
  EXPECT_EQ(FPicture.Painted(r), 256);
  FPicture.Clear();
  FTheme.DrawScrollButton(FPicture.Canvas(), r, 0, false);
  EXPECT_EQ(FPicture.Painted(r), 0);
}

TEST_F(DefaultTheme, DockBackgroundIsTheRebarWithVisualStylesOnly) {
  const TRect client(0, 0, 96, 40), paint(10, 10, 60, 30);
  Styles(true);
  TPicture expected;
  StylePart(expected, VsRebar, 0, 0, paint);
  ASSERT_GT(expected.Painted(paint), 0);
  FTheme.DrawDockBackground(FPicture.Canvas(), client, paint, 1);
  EXPECT_TRUE(FPicture.SameAs(expected));
  Styles(false);
  FPicture.Clear();
  FTheme.DrawDockBackground(FPicture.Canvas(), client, paint, 1);
  EXPECT_EQ(FPicture.Painted(client), 0);
}

}  // namespace
