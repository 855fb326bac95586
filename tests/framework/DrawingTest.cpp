// Drawing helpers on real GDI, checked on 32-bit bitmaps.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "framework/KovaUtils.h"
#include "tb/TBDragOutline.h"
#include "vcl/Forms.h"
#include "vcl/TestPixels.h"

using namespace kova;
using kova_test::PixelAt;
using vcl::TBitmap;

namespace {

// The three bytes of each colour differ from one another, so swapped channels give a colour
// outside the legend, shown as '?'.
constexpr TColor Paper = 0x102030, Ink = 0x4080C0, Ink2 = 0x20E040;

// The bitmap as text, one character per pixel from Legend ('?' for any other colour).
std::string Picture(TBitmap& B, const std::map<TColor, char>& Legend) {
  // Rows run from top to bottom and each ends in a newline, the last one too: a 12 by 8 bitmap
  // gives 8 * 13 = 104 characters.
  std::string out;
  for (int y = 0; y < B.Height(); ++y) {
    for (int x = 0; x < B.Width(); ++x) {
      auto it = Legend.find(PixelAt(B, x, y));
      out += it == Legend.end() ? '?' : it->second;
    }
    out += '\n';
  }
  return out;
}

// Gives each test a bitmap filled with Paper and hands it to SaveIfFailed at the end. Tests draw
// through Canvas() and compare the result as text.
class Drawing : public testing::Test {
 protected:
  void SetUp() override { Reset(12, 8); }
  void TearDown() override { kova_test::SaveIfFailed(FBitmap, L"Drawing"); }
  // Refills the whole bitmap after sizing it, so nothing drawn before survives. A test may call it
  // midway to start again. The canvas brush is left set to Paper.
  void Reset(int W, int H) {
    FBitmap.SetSize(W, H);
    vcl::TCanvas* c = FBitmap.Canvas();
    c->Brush()->SetColor(Paper);
    c->FillRect({0, 0, W, H});
  }
  // The member hides the free function of the same name, so the call needs the leading "::".
  std::string Picture() { return ::Picture(FBitmap, {{Paper, '.'}, {Ink, '#'}, {Ink2, 'o'}}); }
  TBitmap FBitmap{0, 0, vcl::pf32bit};
  vcl::TCanvas* Canvas() { return FBitmap.Canvas(); }
};

TEST_F(Drawing, FillRectSkipsClNoneAndFillsExactlyTheRectangle) {
  // A fill with clNone returns false and must leave the pixels alone. If it painted, the whole
  // picture below would differ, as the rectangle covers the bitmap.
  EXPECT_FALSE(FillRectEx(Canvas(), {0, 0, 12, 8}, vcl::clNone));
  // Right and bottom are exclusive: {1, 2, 5, 4} covers columns 1 to 4 and rows 2 to 3.
  EXPECT_TRUE(FillRectEx(Canvas(), {1, 2, 5, 4}, Ink));
  EXPECT_TRUE(FillRectDC(Canvas()->Handle(), {7, 5, 11, 7}, Ink2));
  EXPECT_FALSE(FillRectDC(Canvas()->Handle(), {0, 0, 12, 8}, vcl::clNone));
  EXPECT_EQ(Picture(),
            "............\n"
            "............\n"
            ".####.......\n"
            ".####.......\n"
            "............\n"
            ".......oooo.\n"
            ".......oooo.\n"
            "............\n");
}

TEST_F(Drawing, FillRectResolvesSystemColours) {
  for (int index : {COLOR_BTNFACE, COLOR_HIGHLIGHT, COLOR_WINDOW}) {
    SCOPED_TRACE(index);
    EXPECT_TRUE(FillRectEx(Canvas(), {0, 0, 4, 4}, vcl::SysColor(index)));
    // (3, 3) is the last pixel inside the rectangle. GetSysColor gives the plain RGB value that
    // the system colour must have been turned into.
    EXPECT_EQ(PixelAt(FBitmap, 3, 3), TColor(GetSysColor(index)));
  }
}

TEST_F(Drawing, FrameRectDrawsOnePixelAndDeflatesAlsoForClNone) {
  TRect r{1, 1, 11, 7};
  EXPECT_TRUE(FrameRectEx(Canvas(), r, Ink, true));
  EXPECT_EQ(r, TRect(2, 2, 10, 6));
  // With clNone nothing is drawn, but the rectangle still shrinks by one on each side. That leaves
  // the empty ring between the two frames in the picture.
  EXPECT_FALSE(FrameRectEx(Canvas(), r, vcl::clNone, true));
  EXPECT_EQ(r, TRect(3, 3, 9, 5));
  // The last argument decides whether the rectangle shrinks. At 6 by 2 pixels this frame has no
  // inside, so it shows as a solid block.
  EXPECT_TRUE(FrameRectEx(Canvas(), r, Ink2, false));
  EXPECT_EQ(r, TRect(3, 3, 9, 5));
  EXPECT_FALSE(FrameRectEx(Canvas(), r, vcl::clNone, false));
  EXPECT_EQ(r, TRect(3, 3, 9, 5));
  EXPECT_EQ(Picture(),
            "............\n"
            ".##########.\n"
            ".#........#.\n"
            ".#.oooooo.#.\n"
            ".#.oooooo.#.\n"
            ".#........#.\n"
            ".##########.\n"
            "............\n");
}

TEST_F(Drawing, DrawLineExLeavesTheEndPointOut) {
  // From x = 2 to 9 the line covers columns 2 to 8, seven pixels. The vertical one covers rows 0
  // to 4.
  DrawLineEx(Canvas(), 2, 3, 9, 3, Ink);
  DrawLineEx(Canvas(), 1, 0, 1, 5, Ink2);
  // The pen keeps the colour of the last line, so later drawing with this canvas's pen uses it
  // unless it is set again.
  EXPECT_EQ(Canvas()->Pen()->Color(), Ink2);
  EXPECT_EQ(Picture(),
            ".o..........\n"
            ".o..........\n"
            ".o..........\n"
            ".o#######...\n"
            ".o..........\n"
            "............\n"
            "............\n"
            "............\n");
}

TEST_F(Drawing, DrawFrame3DPaintsBothPolylinesAndReturnsTheInside) {
  TRect r{1, 1, 11, 7};
  DrawFrame3D(Canvas(), r, Ink, Ink2);
  // The rectangle is changed in place, one pixel in on each side, so a caller can go on to draw
  // the inside with it.
  EXPECT_EQ(r, TRect(2, 2, 10, 6));
  // Top and left in the first colour; the right column and the bottom row, corners
  // included, in the second.
  EXPECT_EQ(Picture(),
            "............\n"
            ".#########o.\n"
            ".#........o.\n"
            ".#........o.\n"
            ".#........o.\n"
            ".#........o.\n"
            ".oooooooooo.\n"
            "............\n");
}

TEST_F(Drawing, DitherRectIsACheckerboardAlignedToTheDevice) {
  // The rectangle starts at (1, 1), whose sum 2 is even, so its first pixel takes the second
  // colour.
  DitherRect(Canvas(), {1, 1, 7, 5}, Ink, Ink2);
  // The second colour where x + y is even.
  EXPECT_EQ(Picture(),
            "............\n"
            ".o#o#o#.....\n"
            ".#o#o#o.....\n"
            ".o#o#o#.....\n"
            ".#o#o#o.....\n"
            "............\n"
            "............\n"
            "............\n");
  // Starting at (8, 0), an even sum again, the shadow colour comes first and the face colour
  // follows at (9, 0). Both system colours must come out as their current RGB values.
  DitherRect(Canvas(), {8, 0, 12, 2}, vcl::clBtnFace, vcl::clBtnShadow);
  EXPECT_EQ(PixelAt(FBitmap, 8, 0), TColor(GetSysColor(COLOR_BTNSHADOW)));
  EXPECT_EQ(PixelAt(FBitmap, 9, 0), TColor(GetSysColor(COLOR_BTNFACE)));
}

TEST_F(Drawing, DitherPatternsLastUntilTheWorkObjectsAreReset) {
  // Patterns left by earlier drawing would upset the counts below, so the cache is emptied first.
  ResetWorkObjects();
  ASSERT_EQ(vcl::PatternCacheSize(), 0u);
  // Three equal calls share one pattern. The swapped colours make a different checkerboard and add
  // the second.
  for (int i = 0; i < 3; ++i) DitherRect(Canvas(), {0, 0, 4, 4}, Ink, Ink2);
  DitherRect(Canvas(), {0, 0, 4, 4}, Ink2, Ink);
  EXPECT_EQ(vcl::PatternCacheSize(), 2u);  // one per ordered pair
  ResetWorkObjects();
  EXPECT_EQ(vcl::PatternCacheSize(), 0u);
  // Drawing after a reset must build the pattern anew. Sum 2 at (1, 1) gives the second colour,
  // sum 3 at (2, 1) the first.
  DitherRect(Canvas(), {1, 1, 7, 5}, Ink, Ink2);
  EXPECT_EQ(PixelAt(FBitmap, 1, 1), Ink2);
  EXPECT_EQ(PixelAt(FBitmap, 2, 1), Ink);
}

// The outline inverts every other pixel of the frame band: those where x + y is odd.
class DragOutline : public Drawing {
 protected:
  // Replaces the base size of 12 by 8, which is too small for the outlines drawn here.
  void SetUp() override { Reset(16, 12); }
  // An inverted Paper pixel is 0x102030 ^ 0xFFFFFF = 0xEFDFCF. Any other result shows as '?'.
  std::string Picture() { return ::Picture(FBitmap, {{Paper, '.'}, {Paper ^ 0xFFFFFF, 'x'}}); }
};

TEST_F(DragOutline, DrawDragFrameIsThreeWideAtTheSidesAndTwoHighAtTopAndBottom) {
  const TRect r{1, 1, 14, 10};
  // The second argument is the new outline, the third the old one to remove; null stands for none.
  // Here the sides take columns 1 to 3 and 11 to 13, the top rows 1 and 2, the bottom rows 8 and
  // 9.
  DrawDragFrame(Canvas()->Handle(), &r, nullptr);
  EXPECT_EQ(Picture(),
            "................\n"
            "..x.x.x.x.x.x...\n"
            ".x.x.x.x.x.x.x..\n"
            "..x.........x...\n"
            ".x.x.......x.x..\n"
            "..x.........x...\n"
            ".x.x.......x.x..\n"
            "..x.........x...\n"
            ".x.x.x.x.x.x.x..\n"
            "..x.x.x.x.x.x...\n"
            "................\n"
            "................\n");
  // Drawn again as the old outline, it is gone without a trace.
  DrawDragFrame(Canvas()->Handle(), nullptr, &r);
  // Inverting a pixel twice restores it, which is why the same outline drawn as the old one erases
  // itself.
  EXPECT_EQ(Picture().find('x'), std::string::npos);
  EXPECT_EQ(Picture().find('?'), std::string::npos);
}

TEST_F(DragOutline, MovingTheOutlineEqualsDrawingItFresh) {
  const TRect from{0, 0, 9, 7}, to{4, 3, 15, 12};
  HDC dc = Canvas()->Handle();
  DrawDragFrame(dc, &from, nullptr);
  // The two frames cross: (7, 4) lies in the right side of the old one and in the top of the new
  // one. It must end up inverted, as in a fresh drawing of the new frame alone.
  DrawDragFrame(dc, &to, &from);
  const std::string moved = Picture();
  Reset(16, 12);
  DrawDragFrame(Canvas()->Handle(), &to, nullptr);
  EXPECT_EQ(moved, Picture());
  // The outline must also come off completely.
  DrawDragFrame(Canvas()->Handle(), nullptr, &to);
  EXPECT_EQ(Picture().find('x'), std::string::npos);
}

TEST_F(DragOutline, ANarrowBarIsFilledAndKeepsTheClipRegionOfTheDC) {
  // A two-pixel bar (the docked-resize bar) has no inside: the whole bar is half-toned.
  HDC dc = Canvas()->Handle();
  // The clip region leaves only rows 0 to 5 open, so the lower half of the bar must stay
  // unpainted.
  HRGN clip = CreateRectRgn(0, 0, 16, 6);
  SelectClipRgn(dc, clip);
  const TRect bar{3, 0, 5, 12};
  // The band is 3 wide at the sides and the bar only 2, so the two sides meet and no inside is
  // left.
  tb::DrawHalftoneInvertRect(dc, &bar, nullptr, {3, 2}, {3, 2});
  EXPECT_EQ(Picture(),
            "...x............\n"
            "....x...........\n"
            "...x............\n"
            "....x...........\n"
            "...x............\n"
            "....x...........\n"
            "................\n"
            "................\n"
            "................\n"
            "................\n"
            "................\n"
            "................\n");
  // The DC's own clipping is back afterwards.
  HRGN after = CreateRectRgn(0, 0, 0, 0);
  // GetClipRgn copies into a region that must already exist, hence the empty one above. It returns
  // 1 when the DC has a clip region and 0 when it has none.
  ASSERT_EQ(GetClipRgn(dc, after), 1);
  EXPECT_TRUE(EqualRgn(after, clip));
  // SelectClipRgn works with a copy of the region, so both handles still belong to the test and
  // are deleted here.
  SelectClipRgn(dc, nullptr);
  DeleteObject(after);
  DeleteObject(clip);
}

TEST(GetClientSizeEx, ClientRectangleOrTheMdiClientOfAnMdiFrame) {
  vcl::TForm form(nullptr);
  form.SetBounds(10, 10, 300, 200);
  form.HandleNeeded();
  vcl::TPoint size;
  GetClientSizeEx(&form, size);
  RECT client;
  GetClientRect(form.Handle(), &client);
  // A client rectangle starts at (0, 0), so its right and bottom are the width and height.
  EXPECT_EQ(size, vcl::Point(client.right, client.bottom));

  vcl::TForm frame(nullptr);
  frame.SetFormStyle(vcl::fsMDIForm);
  frame.SetBounds(10, 10, 300, 200);
  frame.HandleNeeded();
  // The calls below work on the MDI client window, so the test stops here if the frame has none.
  ASSERT_NE(frame.ClientHandle(), nullptr);
  // Shrink the MDI client so that it differs from the frame's client area.
  SetWindowPos(frame.ClientHandle(), nullptr, 0, 0, 120, 70, SWP_NOZORDER | SWP_NOACTIVATE);
  RECT mdi;
  GetClientRect(frame.ClientHandle(), &mdi);
  // The expected size is measured, not taken as 120 by 70: those are the outer size of the MDI
  // client, and a border would make its client area smaller.
  GetClientSizeEx(&frame, size);
  EXPECT_EQ(size, vcl::Point(mdi.right, mdi.bottom));
  // Shows that the size is not the frame's own. Without the shrinking above, the two could be
  // equal and a wrong choice would go unnoticed.
  EXPECT_LT(size.X, frame.ClientWidth());
}

TEST(WorkObjects, ResetRemakesThemAndNearestColoursComeFromTheScreenBitmap) {
  ResetWorkObjects();
  ASSERT_NE(ScreenBitmap(), nullptr);
  EXPECT_EQ(ScreenBitmap()->Width(), 8);
  EXPECT_EQ(ScreenBitmap()->PixelFormat(), vcl::pfDevice);
  EXPECT_EQ(WorkBitmapA()->PixelFormat(), vcl::pf32bit);
  EXPECT_EQ(WorkBitmapB()->PixelFormat(), vcl::pf32bit);
  EXPECT_EQ(WorkMask()->PixelFormat(), vcl::pf1bit);
  // The mix is 0x807365; its red, for example, is (160 * 100 + 64 * 155) >> 8 = 101.
  // MixColorsNearest must then return what GDI finds nearest to it on the screen bitmap's DC.
  const TColor mixed = MixColors(0x2060A0, 0xC08040, 100);
  EXPECT_EQ(MixColorsNearest(0x2060A0, 0xC08040, 100),
            TColor(GetNearestColor(ScreenBitmap()->Canvas()->Handle(), COLORREF(mixed))));
  // A weight above 255 raises the same assertion as in MixColors.
  EXPECT_THROW(MixColorsNearest(0, 0, 256), vcl::EAssertionFailed);
}

TEST(WorkObjects, TheSmallCaptionFontIsTheSystems) {
  NONCLIENTMETRICSW metrics{};
  // The size stops before iPaddedBorderWidth, a later addition to the structure. Systems that do
  // not know this field reject the full size.
  metrics.cbSize = UINT(offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth));
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0));
  EXPECT_EQ(SmallCaptionFont()->Name(), metrics.lfSmCaptionFont.lfFaceName);
  EXPECT_EQ(SmallCaptionFont()->Height(), metrics.lfSmCaptionFont.lfHeight);
}

}  // namespace
