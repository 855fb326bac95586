// The Stripes theme's edit fields, window frames and controls: chamfered frames, dithered
// buttons, dotted grips and captions.
#include <utility>

#include "themes/StripesFixture.h"

namespace {

using namespace stripes_test;

// ---- Edit fields ------------------------------------------------------------------------------

TEST_F(StripesTheme, EditFramesAndButtonsByState) {
  const TRect r(10, 6, 70, 26);
  // Text area (11, 7, 57, 25) under a 14-pixel button (55, 7, 69, 25) whose face starts at 56.
  const TColor window = Sys(vcl::clWindow);
  const TColor pushLine = MixColorsNearest(FTheme.LineColor(), PushFace(), 48);
  struct Case {
    const char* Name;
    TItemDrawInfo Info;
    int Kind;
    unsigned State;
    TColor Corner, TextFrame, Text;  // (11, 6), (11, 7), (20, 15)
    TColor Separator;                // (55, 15)
  };
  const Case cases[] = {
      {"idle", Item(TB, TS, true), EDITBTN_DROPDOWN, 0, kKey, Line(), window, window},
      {"hot", Item(TB, TS, true, HOVER_MOUSE), EDITBTN_DROPDOWN, EBS_HOT, Line(), window, window,
       Line()},
      {"pushed", Item(TB, TS, true, HOVER_MOUSE), EDITBTN_DROPDOWN, EBS_HOT | EBS_PUSHED, Line(),
       window, window, Line()},
      {"disabled", Item(TB, TS, false), EDITBTN_DROPDOWN, EBS_DISABLED, kKey, Line(), kKey, kKey},
      {"spin idle", Item(TB, TS, true), EDITBTN_SPIN, 0, kKey, Line(), window, window},
      {"spin up pushed", Item(TB, TS, true, HOVER_MOUSE), EDITBTN_SPIN, EBS_HOT | EBS_PUSHED,
       Line(), window, window, Line()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    FPicture.Clear();
    TEditDrawInfo edit;
    edit.RightButtonWidth = 14;
    edit.RightButton = {c.Kind, c.State};
    FTheme.DrawEditFrame(FPicture.Canvas(), r, c.Info, edit);
    EXPECT_EQ(At(r.Left, r.Top), kKey);
    EXPECT_EQ(At(11, 6), c.Corner);
    EXPECT_EQ(At(11, 7), c.TextFrame);
    EXPECT_EQ(At(20, 15), c.Text);
    EXPECT_EQ(At(55, 15), c.Separator);
    const bool pushed = c.State & EBS_PUSHED, hot = c.State & EBS_HOT;
    if (c.State & EBS_DISABLED) {
      EXPECT_EQ(At(56, 15), kKey);
    } else if (c.Kind == EDITBTN_DROPDOWN) {
      if (pushed) {
        EXPECT_EQ(At(60, 7), pushLine);
        EXPECT_EQ(At(56, 12), pushLine);
        EXPECT_TRUE(Dithered(58, 10, PushFace(), Light));
      } else if (hot) {
        EXPECT_TRUE(Dithered(58, 10, Face, HotFace()));
      } else {
        EXPECT_EQ(At(56, 15), Line());
        EXPECT_EQ(At(68, 15), Line());
        EXPECT_EQ(At(58, 10), kKey);
      }
    } else if (pushed) {
      // The pushed upper half, the lines between the halves, the lower half framed.
      EXPECT_TRUE(Dithered(58, 9, PushFace(), Light));
      EXPECT_EQ(At(58, 15), Line());
      EXPECT_EQ(At(58, 16), Line());
      EXPECT_TRUE(Dithered(58, 22, Face, HotFace()));
    } else {
      EXPECT_EQ(At(58, 15), Line());  // the upper half's frame
      EXPECT_EQ(At(58, 16), Line());  // the lower half's
      EXPECT_EQ(At(58, 12), kKey);
    }
  }
}

TEST_F(StripesTheme, ItemFramesAreChamferedWhenActiveAndBoxedWhenDisabled) {
  const TRect r(10, 6, 70, 26);
  FTheme.DrawItemFrame(FPicture.Canvas(), r, Item(TB, TS, true));
  EXPECT_EQ(FPicture.Painted({0, 0, 96, 64}), 0);
  for (const TItemDrawInfo& p :
       {Item(TB, TS, true, HOVER_MOUSE), Item(OPAQUE_TB, TS, true),
        Item(TB, TS, true, 0, false, true), Item(TB, TS | ITEM_DESIGNING, true),
        Item(TB, TS, false, HOVER_KEYBOARD)}) {
    FPicture.Clear();
    FTheme.DrawItemFrame(FPicture.Canvas(), r, p);
    EXPECT_EQ(At(r.Left, r.Top), kKey);
    EXPECT_EQ(At(r.Left + 1, r.Top), Line());
    EXPECT_EQ(At(r.Left, r.Top + 1), Line());
    EXPECT_EQ(At(r.Right - 1, r.Bottom - 2), Line());
  }
  FPicture.Clear();
  FTheme.DrawItemFrame(FPicture.Canvas(), r, Item(TB, TS, false));
  EXPECT_EQ(At(r.Left + 1, r.Top + 1), Line());
  EXPECT_EQ(At(r.Right - 2, r.Bottom - 2), Line());
  EXPECT_EQ(At(r.Left, r.Top), kKey);
  EXPECT_EQ(At(r.Left + 2, r.Top + 2), kKey);
}

// ---- Window frames ----------------------------------------------------------------------------

TEST_F(StripesTheme, PopupBorders) {
  const TRect r(0, 0, 60, 40);
  const TColor outline = MixColorsNearest(Shadow, vcl::clBlack, 127);
  struct Case {
    const char* Name;
    int ViewType;
    bool Flat;
    TColor Ring1, Ring2, FarRing1;  // (1, 1), (2, 2), (58, 38)
  };
  FlatMenus(true);
  const TColor flatMenuFace = Sys(MenuFaceColor);
  const Case cases[] = {
      {"list", VIEW_LISTPOPUP, true, vcl::clWindow, vcl::clWindow, vcl::clWindow},
      {"menu, flat", MENU, true, flatMenuFace, flatMenuFace, flatMenuFace},
      {"tool box, flat", VIEW_TOOLBOXPOPUP, true, Light, Face, Shadow},
      {"menu", MENU, false, Light, Face, Shadow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    FlatMenus(c.Flat);
    FPicture.Clear();
    TPopupDrawInfo info;
    info.ViewType = c.ViewType;
    FTheme.DrawPopupNonClient(FPicture.Canvas(), r, info);
    EXPECT_EQ(At(0, 0), outline);
    EXPECT_EQ(At(59, 39), outline);
    EXPECT_EQ(At(1, 1), Sys(c.Ring1));
    EXPECT_EQ(At(2, 2), Sys(c.Ring2));
    EXPECT_EQ(At(58, 38), Sys(c.FarRing1));
  }
}

TEST_F(StripesTheme, ToolbarGripsAreALineAndDots) {
  // No border, dhDouble: handle (1, 1, 10, 29), the line at x = 8, dots inside (3, 3, 5, 25).
  TToolbarDrawInfo info;
  info.ViewType = TB;
  info.AllowDrag = true;
  info.BorderSize = {2, 2};
  info.ClientWidth = 79;
  info.ClientHeight = 26;
  const TRect r(0, 0, 90, 30);
  FPicture.Canvas()->Brush()->SetColor(Face);
  FTheme.DrawToolbarNonClient(FPicture.Canvas(), r, info);
  const TColor line = MixColorsNearest(Shadow, Face, 96);
  const TColor light = MixColorsNearest(Face, Light, 32), dark = MixColorsNearest(Face, Shadow, 64);
  EXPECT_EQ(At(0, 0), Sys(Face));
  EXPECT_EQ(At(8, 1), line);
  EXPECT_EQ(At(8, 28), line);
  EXPECT_EQ(At(9, 15), Sys(Face));
  for (int y : {3, 7, 19}) {
    EXPECT_EQ(At(3, y), light) << y;
    EXPECT_EQ(At(4, y + 1), dark) << y;
    EXPECT_EQ(At(4, y), Sys(Face)) << y;
  }
  EXPECT_EQ(At(3, 27), Sys(Face));  // below the dotted area

  // dhNone with a single border: the raised edge and the brush inside, no grip.
  info.DragHandleStyle = 1;
  info.BorderStyle = 1;
  FPicture.Clear();
  FPicture.Canvas()->Brush()->SetColor(Face);
  FTheme.DrawToolbarNonClient(FPicture.Canvas(), r, info);
  EXPECT_EQ(At(0, 0), Sys(Light));
  EXPECT_EQ(At(89, 29), Sys(Shadow));
  for (int x = 1; x < 20; ++x) EXPECT_EQ(At(x, 15), Sys(Face)) << x;

  // A clear brush keeps the background and sets single highlight and shadow dots.
  info.DragHandleStyle = 0;
  info.BorderStyle = 0;
  FPicture.Clear();
  FPicture.Canvas()->Brush()->SetStyle(vcl::bsClear);
  FTheme.DrawToolbarNonClient(FPicture.Canvas(), r, info);
  EXPECT_EQ(At(4, 4), Sys(Light));
  EXPECT_EQ(At(5, 5), kKey);
  EXPECT_EQ(At(3, 3), kKey);
  EXPECT_EQ(At(8, 10), line);
}

TEST_F(StripesTheme, ToolbarCloseButtons) {
  // Handle 14 wide; the close square (2, 2, 15, 15) moved left by one: outline (1, 2, 14, 15),
  // inside (2, 3, 13, 14), the cross at ((2 + 13 - 6) / 2, (3 + 14 - 6) / 2) = (4, 5).
  TToolbarDrawInfo info;
  info.ViewType = TB;
  info.AllowDrag = true;
  info.BorderSize = {2, 2};
  info.DragHandleStyle = 2;
  info.ClientWidth = 74;
  info.ClientHeight = 26;
  const TRect r(0, 0, 90, 30);
  const TColor outline = MixColorsNearest(Shadow, Face, 191);
  struct Case {
    unsigned State;
    TColor Outline, Dither1, Dither2;
    int Shift;
  };
  const Case cases[] = {
      {CLOSE_PRESENT, kKey, kKey, kKey, 0},
      {CLOSE_PRESENT | CLOSE_HOT, outline, Face, HotFace(), 0},
      {CLOSE_PRESENT | CLOSE_PUSHED, outline, Light, PushFace(), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.State);
    FPicture.Clear();
    FPicture.Canvas()->Brush()->SetColor(Face);
    info.CloseButtonState = c.State;
    FTheme.DrawToolbarNonClient(FPicture.Canvas(), r, info);
    EXPECT_EQ(At(2, 2), c.Outline == kKey ? Sys(Face) : c.Outline);
    EXPECT_EQ(At(12, 14), c.Outline == kKey ? Sys(Face) : c.Outline);
    EXPECT_EQ(At(1, 2), Sys(Face));  // a cut corner
    const int s = c.Shift;
    EXPECT_EQ(At(4 + s, 5 + s), Sys(vcl::clBtnText));
    EXPECT_EQ(At(10 + s, 5 + s), Sys(vcl::clBtnText));
    if (c.Dither1 != kKey)
      EXPECT_TRUE(Dithered(6 + s, 5 + s, c.Dither1, c.Dither2));
    else
      EXPECT_EQ(At(6, 5), Sys(Face));
  }
}

class StripesCaptions : public StripesTheme {
 protected:
  // Light dots of a face-coloured grip in R.
  int LightDots(const TRect& R) {
    const TColor light = MixColorsNearest(Face, Light, 32);
    int n = 0;
    for (int y = R.Top; y < R.Bottom; ++y)
      for (int x = R.Left; x < R.Right; ++x) n += At(x, y) == light;
    return n;
  }
};

TEST_F(StripesCaptions, FloatingCaptionsAreDottedWhenActive) {
  const int h = GetSystemMetrics(SM_CYSMCAPTION);
  TFloatingDrawInfo info;
  info.ViewType = TB | VIEW_FLOATING;
  info.BorderSize = {4, 4};
  info.ClientWidth = 88;
  info.ClientHeight = 40;
  info.ShowCaption = true;
  info.RedrawPart = REDRAW_CAPTION;
  const TRect r(0, 0, 96, 4 + h + 40 + 4);
  const TRect caption(4, 4, 92, 4 + h);
  auto draw = [&](bool Active, const wchar_t* Text) {
    FPicture.Clear();
    info.IsActive = Active;
    info.CaptionText = Text;
    FTheme.DrawFloatingNonClient(FPicture.Canvas(), r, info);
  };

  draw(true, L"");
  // The last caption row in the face, the one above it in the outline colour and one pixel wider.
  EXPECT_EQ(At(4, caption.Bottom - 1), Sys(Face));
  EXPECT_EQ(At(3, caption.Bottom - 2), Line());
  EXPECT_EQ(At(92, caption.Bottom - 2), Line());
  EXPECT_EQ(At(93, caption.Bottom - 2), kKey);
  EXPECT_EQ(At(2, 4), kKey);  // the border is not asked for
  const TRect left(4, 4, 30, caption.Bottom - 2), right(66, 4, 92, caption.Bottom - 2);
  EXPECT_GT(LightDots(left), 0);
  EXPECT_GT(LightDots(right), 0);

  draw(true, L"Float");
  EXPECT_GT(LightDots(left), 0);
  EXPECT_GT(LightDots(right), 0);
  EXPECT_EQ(LightDots({44, 4, 52, caption.Bottom - 2}), 0);  // the face behind the text

  draw(false, L"");
  EXPECT_EQ(LightDots(caption), 0);
  EXPECT_EQ(At(20, caption.Top + 3), Sys(Face));

  // The close square stays out of the dots whether or not it is redrawn now; when it is, a
  // pushed button is highlight-filled inside a shadow outline at its top right.
  info.CloseButtonState = CLOSE_PRESENT | CLOSE_PUSHED;
  draw(true, L"");
  EXPECT_EQ(LightDots({92 - h, 4, 92, caption.Bottom}), 0);
  EXPECT_EQ(At(92 - h + 2, 6), kKey);
  info.RedrawPart = REDRAW_CAPTION | REDRAW_CLOSEBUTTON;
  draw(true, L"");
  const TRect button(92 - h + 4, 4, 92, 4 + h - 4);
  EXPECT_EQ(At(button.Left + 1, button.Top), Sys(Shadow));
  EXPECT_EQ(At(button.Left, button.Top), Sys(Face));
  EXPECT_EQ(At(button.Left + 1, button.Top + 1), Sys(Light));
  EXPECT_EQ(At(button.Left, caption.Bottom - 2), Line());
}

TEST_F(StripesCaptions, FloatingBordersAreAnOutlineARaisedEdgeAndTheFace) {
  TFloatingDrawInfo info;
  info.ViewType = TB | VIEW_FLOATING;
  info.BorderSize = {6, 6};
  info.ClientWidth = 84;
  info.ClientHeight = 40;
  info.RedrawPart = REDRAW_BORDER;
  FTheme.DrawFloatingNonClient(FPicture.Canvas(), {0, 0, 96, 52}, info);
  EXPECT_EQ(At(0, 0), MixColorsNearest(Shadow, vcl::clBlack, 127));
  EXPECT_EQ(At(1, 1), Sys(Light));
  EXPECT_EQ(At(94, 50), Sys(Shadow));
  EXPECT_EQ(At(2, 2), Sys(Face));
  EXPECT_EQ(At(3, 3), Sys(Face));
  EXPECT_EQ(At(5, 5), Sys(Face));  // the rest of the border in the view's colour
  EXPECT_EQ(At(6, 6), kKey);       // the client area is left alone
}

TEST_F(StripesCaptions, PanelCaptionsAndCloseButtons) {
  const int h = GetSystemMetrics(SM_CYSMCAPTION);
  TPanelDrawInfo info;
  info.ViewType = VIEW_NORMALPANEL;
  info.IsVertical = true;
  info.ShowCaption = true;
  info.CloseButtonState = CLOSE_PRESENT | CLOSE_PUSHED | CLOSE_HOT;
  const TRect r(0, 0, 96, 60);
  FTheme.DrawPanelNonClient(FPicture.Canvas(), r, info);
  EXPECT_EQ(At(0, 0), Sys(FTheme.FaceColor()));
  EXPECT_EQ(At(1, 1), Sys(Light));  // the bar's raised edge
  EXPECT_EQ(At(1, 1 + h), Sys(FTheme.PanelColor()));
  EXPECT_EQ(At(94, 58), Sys(FTheme.PanelColor()));
  // The bar (2, 2, 94, h) less the last h pixels: the button (94 - h, 2, 93, h), inside
  // (96 - h, 4, 91, h - 2), checkerboard pushed, outlined one pixel further out.
  const TRect inner(96 - h, 4, 91, h - 2);
  EXPECT_TRUE(Dithered(inner.Left + 1, inner.Top + 1, Light, PushFace()));
  EXPECT_EQ(At(inner.Left, inner.Top - 1), MixColorsNearest(Shadow, Face, 191));
  EXPECT_EQ(At(inner.Left - 1, inner.Top - 1), Sys(Face));
  // Empty text fits: dots on both sides of a 12-pixel gap in the middle of the bar (3, 2, 93 - h,
  // h) that is left.
  const int barRight = 93 - h, gap = 3 + (barRight - 3 - 12) / 2;
  EXPECT_GT(LightDots({3, 2, gap, h}), 0);
  EXPECT_EQ(LightDots({gap, 2, gap + 12, h}), 0);
  EXPECT_GT(LightDots({gap + 12, 2, barRight, h}), 0);
  EXPECT_EQ(LightDots(inner), 0);

  info.ShowCaption = false;
  FPicture.Clear();
  FTheme.DrawPanelNonClient(FPicture.Canvas(), r, info);
  EXPECT_EQ(At(0, 0), Sys(FTheme.FaceColor()));
  EXPECT_EQ(At(1, 1), Sys(FTheme.PanelColor()));
  EXPECT_EQ(At(2, 2), kKey);
}

TEST_F(StripesTheme, DocksAreNotThemed) {
  FTheme.DrawDockBackground(FPicture.Canvas(), {0, 0, 96, 64}, {0, 0, 96, 64}, 1);
  EXPECT_EQ(FPicture.Painted({0, 0, 96, 64}), 0);
}

// ---- Controls ---------------------------------------------------------------------------------

TEST_F(StripesTheme, ScrollButtons) {
  const TRect r(10, 10, 26, 26);
  const TColor outline = MixColorsNearest(vcl::clWindow, Shadow, 64);
  for (bool pushed : {false, true}) {
    SCOPED_TRACE(pushed);
    FPicture.Clear();
    FTheme.DrawScrollButton(FPicture.Canvas(), r, 1, pushed);
    for (auto [x, y] : {std::pair{10, 10}, {25, 10}, {25, 25}, {10, 25}})
      EXPECT_EQ(At(x, y), Sys(Face));
    EXPECT_EQ(At(11, 10), outline);
    EXPECT_EQ(At(25, 24), outline);
    if (pushed)
      EXPECT_TRUE(Dithered(12, 12, Face, Light));
    else
      EXPECT_EQ(At(12, 12), Sys(Face));
    EXPECT_EQ(At(18, 17), Sys(vcl::clBtnText));  // inside the arrow
  }
}

TEST_F(StripesTheme, CheckBoxesAndRadioButtonsByState) {
  const TRect r(10, 10, 23, 23);  // the box (11, 11, 22, 22), centre (16, 16)
  struct Case {
    const char* Name;
    int Kind;
    unsigned State;
    TColor Pen, Dither1, Dither2, Mark;  // Mark at (15, 17) for boxes, (16, 16) for radios
  };
  const TColor text = vcl::clBtnText;
  const Case cases[] = {
      {"box", 1, 0, Shadow, kKey, kKey, kKey},
      {"box hot", 1, CHECK_HOT, text, Face, HotFace(), kKey},
      {"box pushed checked", 1, CHECK_PUSHED | CHECK_CHECKED, text, PushFace(), Light, text},
      {"box mixed", 1, CHECK_MIXED, Shadow, vcl::clWindow, Face, Shadow},
      // A disabled checked mark stays visible in the grey-text colour.
      {"box disabled checked", 1, CHECK_DISABLED | CHECK_CHECKED | CHECK_HOT, Shadow, kKey, kKey,
       vcl::clGrayText},
      {"radio checked", 2, CHECK_CHECKED, Shadow, kKey, kKey, text},
      {"radio disabled checked", 2, CHECK_DISABLED | CHECK_CHECKED, Shadow, kKey, kKey,
       vcl::clGrayText},
      {"radio hot", 2, CHECK_HOT, text, Face, HotFace(), kKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    FPicture.Clear();
    FTheme.DrawCheckControl(FPicture.Canvas(), r, c.Kind, c.State);
    EXPECT_EQ(At(10, 10), kKey);
    const bool box = c.Kind == 1;
    if (box) {
      EXPECT_EQ(At(11, 11), Sys(c.Pen));
      EXPECT_EQ(At(21, 21), Sys(c.Pen));
    } else {
      EXPECT_EQ(At(16, 11), Sys(c.Pen));
      EXPECT_EQ(At(11, 11), kKey);
    }
    // The mark: a vertex of the check, the radio's centre.
    if (c.Mark != kKey) {
      EXPECT_EQ(box ? At(15, 17) : At(16, 16), Sys(c.Mark));
    }
    // The face: a checkerboard, or what is behind.
    const int x = box ? 12 : 15, y = box ? 19 : 13;
    if (c.Dither1 != kKey)
      EXPECT_TRUE(Dithered(x, y, c.Dither1, c.Dither2));
    else
      EXPECT_EQ(At(x, y), kKey);
  }
}

TEST_F(StripesTheme, StatusBarParts) {
  const TRect r(10, 10, 90, 30);
  FTheme.DrawStatusBarPart(FPicture.Canvas(), r, 0);
  EXPECT_EQ(At(20, 11), Sys(Face));
  EXPECT_EQ(At(20, 12), MixColorsNearest(Shadow, Face, 96));
  EXPECT_EQ(At(89, 12), MixColorsNearest(Shadow, Face, 96));
  EXPECT_EQ(At(20, 13), Sys(Face));

  for (auto [part, x] : {std::pair{1, 86}, {2, 89}}) {
    SCOPED_TRACE(part);
    FPicture.Clear();
    FTheme.DrawStatusBarPart(FPicture.Canvas(), r, part);
    EXPECT_EQ(At(x, 14), Line());
    EXPECT_EQ(At(x, 26), Line());
    EXPECT_EQ(FPicture.Painted({0, 0, 96, 64}), 13);
  }

  // Grip: from the corner outwards a dark and a light diagonal, a gap, two more, and so on.
  FPicture.Clear();
  const TRect grip(10, 10, 30, 30);
  FTheme.DrawStatusBarPart(FPicture.Canvas(), grip, 3);
  const TColor light = MixColorsNearest(Face, Light, 64), dark = MixColorsNearest(Face, Shadow, 64);
  const std::pair<int, TColor> bottomRow[] = {{28, kKey}, {27, kKey},  {26, dark},  {25, light},
                                              {24, kKey}, {23, dark},  {22, light}, {21, kKey},
                                              {20, dark}, {19, light}, {18, kKey}};
  for (auto [x, color] : bottomRow) EXPECT_EQ(At(x, 28), color) << x;
  EXPECT_EQ(At(28, 26), dark);  // the first diagonal's far end
  EXPECT_EQ(At(29, 25), kKey);
}

}  // namespace
