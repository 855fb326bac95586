// The non-client geometry of docked toolbars and floating windows: the one table the painters,
// the non-client sizing and the hit tests share.
#include <gtest/gtest.h>

#include "tb/TBGeometry.h"

using namespace tb;

namespace {

// Checks the frame arithmetic of docked toolbars and floating windows with plain numbers and no
// window. Tables feed a frame description and a client size to the functions for thickness,
// rectangles and hit tests, and compare the results pixel by pixel. Sizes build on each other: the
// handle or caption adds to the border, the close button is cut out of that band, and the hit test
// must agree with both. Rectangles leave out their right and bottom edges, so the expected points
// sit on either side of those edges.
struct HandleCase {
  bool AllowDrag;
  TTBDragHandleStyle Style;
  bool CloseButton;
  int Expected;
};

// A close button sets the thickness to 14 whatever the style, even for dhNone; without one the
// style decides between 9, 6 and 0. Dragging switched off overrides both and gives 0.
TEST(DragHandle, ThicknessByStyleAndCloseButton) {
  const HandleCase cases[] = {
      {true, dhDouble, false, 9},  {true, dhNone, false, 0},   {true, dhSingle, false, 6},
      {true, dhDouble, true, 14},  {true, dhNone, true, 14},   {true, dhSingle, true, 14},
      {false, dhDouble, false, 0}, {false, dhSingle, true, 0},
  };
  for (const HandleCase& c : cases) {
    EXPECT_EQ(DragHandleSize(c.AllowDrag, c.Style, c.CloseButton), c.Expected)
        << "allow drag " << c.AllowDrag << ", style " << c.Style << ", close " << c.CloseButton;
  }
}

// The cast makes a value beyond the three styles, which must raise an assertion rather than yield
// some thickness.
TEST(DragHandle, AStyleOutsideTheTableIsRefused) {
  EXPECT_THROW(DragHandleSize(true, TTBDragHandleStyle(3), false), vcl::EAssertionFailed);
}

TEST(DockedFrame, TheCloseButtonNeedsADragHandle) {
  EXPECT_TRUE(HasCloseButton(TTBDockedFrame{.AllowDrag = true, .CloseButtonWhenDocked = true}));
  EXPECT_FALSE(HasCloseButton(TTBDockedFrame{.AllowDrag = false, .CloseButtonWhenDocked = true}));
  // The overload taking a frame must agree with the one taking three values: a wanted close button
  // does not bring back a handle that dragging rules out.
  EXPECT_EQ(DragHandleSize(TTBDockedFrame{.AllowDrag = false, .CloseButtonWhenDocked = true}), 0);
}

struct DockedCase {
  const char* Name;
  TTBDockedFrame Frame;
  // Not a rectangle on screen but four thicknesses, in the order left, top, right, bottom.
  vcl::TRect NonClient;
};

// The handle is added to the left side of a horizontal bar and to the top of a vertical one: 2 + 9
// = 11 for the double style, 2 + 6 = 8 for the single one and 2 + 14 = 16 with a close button. The
// last case names no style and gets 1 + 9 = 10 at the top, so double is the default, as a border
// of 2 is in the others.
TEST(DockedFrame, BorderOnEverySideAndTheHandleAtTheStart) {
  const DockedCase cases[] = {
      {"horizontal double", {.Vertical = false, .DragHandleStyle = dhDouble}, {11, 2, 2, 2}},
      {"vertical double", {.Vertical = true, .DragHandleStyle = dhDouble}, {2, 11, 2, 2}},
      {"horizontal single", {.Vertical = false, .DragHandleStyle = dhSingle}, {8, 2, 2, 2}},
      {"vertical none", {.Vertical = true, .DragHandleStyle = dhNone}, {2, 2, 2, 2}},
      {"with close button",
       {.Vertical = false, .DragHandleStyle = dhNone, .CloseButtonWhenDocked = true},
       {16, 2, 2, 2}},
      {"dock without dragging", {.Vertical = false, .AllowDrag = false}, {2, 2, 2, 2}},
      {"theme border", {.Vertical = true, .BorderSize = {3, 1}}, {3, 10, 3, 1}},
  };
  for (const DockedCase& c : cases) EXPECT_EQ(DockedNonClient(c.Frame), c.NonClient) << c.Name;
}

// The button is 13 square, one less than the handle's 14, and starts inside the border of 2. In a
// horizontal bar it sits at the left; in a vertical one it ends at the right edge of the client, 2
// + 30 = 32, and so starts at 19.
TEST(DockedFrame, CloseButtonSitsInTheHandleOneSmaller) {
  const TTBDockedFrame horizontal{.Vertical = false, .CloseButtonWhenDocked = true};
  EXPECT_EQ(DockedCloseButtonRect(horizontal, 100), vcl::TRect(2, 2, 15, 15));
  const TTBDockedFrame vertical{.Vertical = true, .CloseButtonWhenDocked = true};
  EXPECT_EQ(DockedCloseButtonRect(vertical, 30), vcl::TRect(19, 2, 32, 15));
}

struct HitCase {
  // Counted from the window's top left corner with the border included, so the client does not
  // start at (0, 0).
  vcl::TPoint P;
  int Expected;
};

// A horizontal toolbar with a close button: handle 14 wide, window 118 x 26 for a 100 x 22
// client; the close button covers 2..14 both ways.
TEST(DockedFrame, HitTestFollowsTheTable) {
  const TTBDockedFrame frame{.Vertical = false, .CloseButtonWhenDocked = true};
  const vcl::TSize client{100, 22};
  // Points come in pairs across an edge. The handle ends before x = 2 + 14 = 16, the first client
  // column; the client ends before 16 + 100 = 116, and the border of 2 before 118. Column 15
  // belongs to the handle but no longer to the button.
  for (const HitCase& c : std::initializer_list<HitCase>{
           {{2, 2}, HT_TB_CLOSE},
           {{14, 14}, HT_TB_CLOSE},
           {{15, 14}, HT_TB_BORDER},
           {{5, 20}, HT_TB_BORDER},
           {{0, 0}, HT_TB_BORDER},
           {{16, 2}, HTCLIENT},
           {{115, 23}, HTCLIENT},
           {{116, 10}, HT_TB_BORDER},
           {{117, 25}, HT_TB_BORDER},
           {{118, 10}, HTNOWHERE},
           {{-1, 10}, HTNOWHERE},
       }) {
    EXPECT_EQ(DockedHitTest(frame, client, c.P), c.Expected) << "at " << c.P.X << ',' << c.P.Y;
  }
}

// No handle is added, so the client starts right after the border at (2, 2). The border itself
// answers HTNOWHERE here, where a draggable bar answers HT_TB_BORDER.
TEST(DockedFrame, WithoutDraggingTheFrameIsNotAHandle) {
  const TTBDockedFrame frame{.AllowDrag = false, .CloseButtonWhenDocked = true};
  EXPECT_EQ(DockedHitTest(frame, {100, 22}, {1, 1}), HTNOWHERE);
  EXPECT_EQ(DockedHitTest(frame, {100, 22}, {2, 2}), HTCLIENT);
}

// Border 3 x 4, a small caption 17 high, a 100 x 50 client: the window is 106 x 75, its
// caption band runs from 4 to 21, the caption itself to 20 and the close button is 16 square.
const TTBFloatingFrame kFloating{
    .BorderSize = {3, 4}, .ShowCaption = true, .CloseButton = true, .SmallCaptionHeight = 17};

// The top is 4 + 17 = 21 with a caption and falls back to the border's 4 without one. The close
// button goes with the caption although its own flag is still set.
TEST(FloatingFrame, BorderAndCaptionBand) {
  EXPECT_EQ(FloatingNonClient(kFloating), vcl::TRect(3, 21, 3, 4));
  TTBFloatingFrame noCaption = kFloating;
  noCaption.ShowCaption = false;
  EXPECT_EQ(FloatingNonClient(noCaption), vcl::TRect(3, 4, 3, 4));
  EXPECT_FALSE(HasCloseButton(noCaption));
}

// The last row of the 17 high band stays outside the caption, hence 20 and not 21. The flag takes
// the button's 16 pixels off the right end, 103 - 16 = 87, exactly where the button begins. With
// no border the same button moves to 100 - 16 = 84.
TEST(FloatingFrame, CaptionAndCloseButtonRects) {
  EXPECT_EQ(FloatingCaptionRect(kFloating, 100, false), vcl::TRect(3, 4, 103, 20));
  EXPECT_EQ(FloatingCaptionRect(kFloating, 100, true), vcl::TRect(3, 4, 87, 20));
  EXPECT_EQ(FloatingCloseButtonRect(kFloating, 100), vcl::TRect(87, 4, 103, 20));
  TTBFloatingFrame unshifted = kFloating;
  unshifted.BorderSize = {0, 0};
  EXPECT_EQ(FloatingCloseButtonRect(unshifted, 100), vcl::TRect(84, 0, 100, 16));
}

// Row 20 lies below the caption but still in its band, so it counts as border. The client covers
// rows 21 to 70, and the outermost column is 105.
TEST(FloatingFrame, HitTestOfAFixedWindow) {
  for (const HitCase& c : std::initializer_list<HitCase>{
           {{87, 4}, HT_TB_CLOSE},
           {{102, 19}, HT_TB_CLOSE},
           {{86, 10}, HT_TB_BORDER},
           {{50, 20}, HT_TB_BORDER},
           {{1, 40}, HT_TB_BORDER},
           {{3, 21}, HTCLIENT},
           {{102, 70}, HTCLIENT},
           {{50, 71}, HT_TB_BORDER},
           {{106, 40}, HTNOWHERE},
       }) {
    EXPECT_EQ(FloatingHitTest(kFloating, {100, 50}, c.P), c.Expected)
        << "at " << c.P.X << ',' << c.P.Y;
  }
}

// A corner reaches 17 pixels along each edge: 16 is still a corner and 17 is the plain side. From
// the far ends that gives 106 - 17 = 89 across and 75 - 17 = 58 down. Only the border resizes; the
// caption and the close button answer as in a fixed window.
TEST(FloatingFrame, HitTestOfAResizableWindow) {
  TTBFloatingFrame frame = kFloating;
  frame.Resizable = true;
  for (const HitCase& c : std::initializer_list<HitCase>{
           {{1, 40}, HTLEFT},
           {{105, 40}, HTRIGHT},
           {{50, 0}, HTTOP},
           {{50, 74}, HTBOTTOM},
           {{0, 16}, HTTOPLEFT},
           {{16, 1}, HTTOPLEFT},
           {{0, 17}, HTLEFT},
           {{17, 1}, HTTOP},
           {{104, 2}, HTTOPRIGHT},
           {{89, 0}, HTTOPRIGHT},
           {{2, 58}, HTBOTTOMLEFT},
           {{10, 74}, HTBOTTOMLEFT},
           {{105, 74}, HTBOTTOMRIGHT},
           {{50, 10}, HT_TB_BORDER},
           {{95, 10}, HT_TB_CLOSE},
           {{50, 40}, HTCLIENT},
       }) {
    EXPECT_EQ(FloatingHitTest(frame, {100, 50}, c.P), c.Expected) << "at " << c.P.X << ',' << c.P.Y;
  }
}

// With the system's own caption height and frame: the close button's hit area is exactly the
// rectangle the painters are given.
TEST(FloatingFrame, CloseHitAreaIsTheCloseButtonRect) {
  const TTBFloatingFrame frame{
      .BorderSize = {GetSystemMetrics(SM_CXFIXEDFRAME) - 1, GetSystemMetrics(SM_CYFIXEDFRAME) - 1},
      .ShowCaption = true,
      .CloseButton = true,
      .SmallCaptionHeight = GetSystemMetrics(SM_CYSMCAPTION)};
  const vcl::TSize client{120, 40};
  const vcl::TRect close = FloatingCloseButtonRect(frame, client.cx);
  // An empty rectangle would leave the scan below with next to nothing to check, so the test stops
  // here.
  ASSERT_FALSE(close.IsEmpty());
  EXPECT_EQ(close.Width(), close.Height());
  // Starts one pixel before the button and runs up to Bottom and Right, which are themselves one
  // past its last pixel. The scan thus covers the button and a ring of one pixel around it, and
  // catches a hit area that is too large as well as one that is too small.
  for (int y = close.Top - 1; y <= close.Bottom; ++y) {
    for (int x = close.Left - 1; x <= close.Right; ++x) {
      const bool inside = close.Contains({x, y});
      EXPECT_EQ(FloatingHitTest(frame, client, {x, y}) == HT_TB_CLOSE, inside)
          << "at " << x << ',' << y;
    }
  }
}

}  // namespace
