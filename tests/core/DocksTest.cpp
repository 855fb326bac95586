/*
 * Tests what a dock shows behind its toolbars: which source supplies the background, how it is
 * painted, and what is repainted when the dock's length or colour changes. The tests script the
 * theme through Answers(), let PumpMessages settle layout and painting, and then read pixels from
 * an erase into a bitmap, a print of the window or the screen. FrameScript() records the theme's
 * dock drawing calls, so a test that counts them clears the record first. Invalidation and paint
 * counters are likewise created only after the windows have settled.
 */
#include <functional>

#include "core/ToolbarRig.h"
#include "support/CallCounts.h"
#include "support/KeepingForm.h"

namespace kova_test {
namespace {

using namespace kova;

// An 8 x 8 bitmap whose every pixel tells where it is: red 30 x, green 30 y.
std::unique_ptr<vcl::TBitmap> PositionPattern() {
  // The largest step is 30 * 7 = 210, so each channel fits a byte and all 64 pixels differ.
  auto bitmap = std::make_unique<vcl::TBitmap>(8, 8, vcl::pf32bit);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      bitmap->Canvas()->SetPixels(x, y, vcl::RGBColor(30 * x, 30 * y, 0x80));
  return bitmap;
}

// The colour PositionPattern shows at a point when tiled from the origin. The second modulo brings
// negative points into 0..7: for X = -3, -3 % 8 is -3, plus 8 is 5, so red is 150.
vcl::TColor PatternAt(int X, int Y) {
  return vcl::RGBColor(30 * (((X % 8) + 8) % 8), 30 * (((Y % 8) + 8) % 8), 0x80);
}

// The dock's erase, painted into a bitmap of its client size.
std::unique_ptr<vcl::TBitmap> ErasedDock(TKovaDock* Dock) {
  auto bitmap =
      std::make_unique<vcl::TBitmap>(Dock->ClientWidth(), Dock->ClientHeight(), vcl::pf32bit);
  // WM_ERASEBKGND carries the target DC in its WPARAM, so the dock paints into the bitmap instead
  // of the screen, and the picture is complete when SendMessageW returns.
  SendMessageW(Dock->Handle(), WM_ERASEBKGND, WPARAM(bitmap->Canvas()->Handle()), 0);
  return bitmap;
}

// ---- Which background ---------------------------------------------------------------------

struct BackgroundCase {
  // The first four fields are the input, Themed and Using the expected answers of the dock.
  bool Bitmap;
  vcl::TColor Color;
  bool ThemePaintsDocks, UseParentBackground;
  bool Themed, Using;
};

TEST_F(ToolbarFixture, ADockIsThemedOnlyWithoutBitmapAndColourUnderAThemeThatPaintsDocks) {
  // A bitmap or a colour each rules out the theme, even one that paints docks. A colour alone
  // gives no background at all (case 2), while a bitmap counts as one under either theme. The last
  // case shows that the parent's background is used although the dock has a colour of its own.
  const BackgroundCase cases[] = {
      {false, vcl::clNone, true, false, true, true},
      {false, vcl::clNone, false, false, false, false},
      {false, vcl::clRed, true, false, false, false},
      {true, vcl::clNone, true, false, false, true},
      {true, vcl::clNone, false, false, false, true},
      {false, vcl::clRed, false, true, false, true},
  };
  auto pattern = PositionPattern();
  int index = 0;
  for (const BackgroundCase& c : cases) {
    Answers().DockThemed = c.ThemePaintsDocks;
    vcl::TBitmap none;
    // Cases without a bitmap pass an empty one, which has to count as no background.
    TopDock->SetBackground(c.Bitmap ? pattern.get() : &none);
    TopDock->SetColor(c.Color);
    TopDock->SetUseParentBackground(c.UseParentBackground);
    // The same dock goes through all the cases, so each case sets all four inputs again before
    // asking.
    EXPECT_EQ(TopDock->IsThemedBackground(), c.Themed) << "case " << index;
    EXPECT_EQ(TopDock->UsingBackground(), c.Using) << "case " << index;
    ++index;
  }
}

TEST_F(ToolbarFixture, TheDocksEffectiveColourIsItsColourOrWhatItsParentShows) {
  EXPECT_EQ(TopDock->Color(), vcl::clNone);
  EXPECT_EQ(GetEffectiveColor(TopDock), Form->Color());
  TopDock->SetColor(vcl::clRed);
  EXPECT_EQ(GetEffectiveColor(TopDock), vcl::clRed);
  // Without a parent there is nothing to ask, and the answer falls back to clBtnFace.
  TKovaDock loose(nullptr);
  EXPECT_EQ(GetEffectiveColor(&loose), vcl::clBtnFace);
  vcl::TForm frame(nullptr);
  // The colour of an MDI form does not count: the frame is red, yet the dock in it still answers
  // clBtnFace.
  frame.SetFormStyle(vcl::fsMDIForm);
  frame.SetColor(vcl::clRed);
  loose.SetParent(&frame);
  EXPECT_EQ(GetEffectiveColor(&loose), vcl::clBtnFace);
  // The frame is declared after the dock and so is destroyed first; the dock leaves it before that
  // happens.
  loose.SetParent(nullptr);
}

// ---- Painting -----------------------------------------------------------------------------

TEST_F(ToolbarFixture, AThemedDockIsPaintedByTheThemeWithItsSide) {
  Answers().DockThemed = true;
  TKovaDock* bottom = AddDock(tb::dpBottom, L"BottomDock");
  TKovaDock* right = AddDock(tb::dpRight, L"RightDock");
  for (TKovaDock* dock : {TopDock, bottom, LeftDock, right})
    AddToolbar(dock, dock->Name() + L"Bar");
  PumpMessages();
  // The position codes the theme must receive: 1 top, 2 bottom, 3 left, 4 right.
  const std::pair<TKovaDock*, int> sides[] = {{TopDock, 1}, {bottom, 2}, {LeftDock, 3}, {right, 4}};
  for (const auto& [dock, code] : sides) {
    // Asked afresh: the stripes run along the side docks, whose background the dock then keeps
    // as the picture it asked for to find that out.
    dock->Perform(KM_THEMECHANGE, TCC_ENDUPDATE, 0);
    // Drops the calls made by the layout and the theme change, so that those recorded below come
    // from this erase.
    FrameScript().ClearCalls();
    auto image = ErasedDock(dock);
    const TRect client = dock->ClientRect();
    ASSERT_FALSE(FrameScript().Docks.empty()) << code;
    for (const TDockCall& call : FrameScript().Docks) EXPECT_EQ(call.Position, code);
    // The scripted stripes depend on the width. A change of length alters the width of a top or
    // bottom dock but only the height of a side dock, so only the side docks keep their picture.
    EXPECT_EQ(dock->BackgroundKeepsOverLength(), dock->IsVertical()) << code;
    if (!dock->IsVertical()) {
      ASSERT_EQ(FrameScript().Docks.size(), 3u) << code;  // two at other lengths, then the dock
      EXPECT_EQ(FrameScript().Docks[2].ClientRect, client);
      EXPECT_EQ(FrameScript().Docks[2].PaintRect, client);
    }
    EXPECT_EQ(PixelAt(*image, 0, 0), Answers().DockColor) << code;
    // The stripe is looked for at x = 101, which a narrow side dock does not reach.
    if (client.Width() > 104) {
      EXPECT_EQ(PixelAt(*image, 101, 0), Answers().DockStripe) << code;
    }
    // Kept or painted, the same picture.
    vcl::TBitmap direct(client.Width(), client.Height(), vcl::pf32bit);
    // Draws through the theme directly, and therefore only after the recorded calls have been
    // checked.
    kova::CurrentTheme->DrawDockBackground(direct.Canvas(), client, client, code);
    EXPECT_EQ(DifferentPixels(*image, direct), 0) << code;
  }
}

TEST_F(ToolbarFixture, ADockWithoutBackgroundShowsItsColourOrItsParents) {
  AddToolbar(TopDock, L"T");
  PumpMessages();
  auto image = ErasedDock(TopDock);
  EXPECT_EQ(PixelAt(*image, image->Width() - 1, 0), Form->Color());
  TopDock->SetColor(vcl::clRed);
  image = ErasedDock(TopDock);
  EXPECT_EQ(PixelAt(*image, image->Width() - 1, 0), vcl::clRed);
  // The record is not cleared in this test, so the theme must not have been asked during layout
  // either.
  EXPECT_TRUE(FrameScript().Docks.empty());
}

TEST_F(ToolbarFixture, ADockUsingItsParentsBackgroundShowsItBehindItsToolbarsToo) {
  TProbe* panel = AddPanel(vcl::clYellow);
  TKovaDock* dock = new TKovaDock(Form);
  dock->SetParent(panel);
  TKovaToolbar* toolbar = AddToolbar(dock, L"T");
  PumpMessages();
  // Nothing may be pending beforehand, or the checks after the change would pass without it. The
  // FALSE argument keeps GetUpdateRect from sending an erase, so asking changes nothing.
  ASSERT_FALSE(GetUpdateRect(dock->Handle(), nullptr, FALSE));
  dock->SetUseParentBackground(true);
  EXPECT_TRUE(GetUpdateRect(dock->Handle(), nullptr, FALSE));
  EXPECT_TRUE(GetUpdateRect(toolbar->Handle(), nullptr, FALSE));
  PumpMessages();
  dock->SetUseParentBackground(true);  // unchanged: nothing to repaint
  EXPECT_FALSE(GetUpdateRect(dock->Handle(), nullptr, FALSE));

  EXPECT_EQ(PixelAt(*ErasedDock(dock), dock->ClientWidth() - 1, 0), vcl::clYellow);
  auto image = PrintWindowImage(toolbar->Handle());
  // The corner, the left side and a point near the lower right must all show the panel's yellow,
  // so the background has to reach the toolbar's edges.
  for (vcl::TPoint p : {vcl::TPoint{0, 0}, vcl::TPoint{4, image->Height() / 2},
                        vcl::TPoint{image->Width() - 2, image->Height() - 2}})
    EXPECT_EQ(PixelAt(*image, p.X, p.Y), vcl::clYellow) << p.X << ',' << p.Y;
  SaveIfFailed(*image, L"ToolbarInParentBackgroundDock");
}

TEST_F(ToolbarFixture, PaintParentBackgroundLinesUpWithTheDocksBackground) {
  auto pattern = PositionPattern();
  TopDock->SetBackground(pattern.get());
  auto* window = new tb_test::TFixedWindow(Form);
  window->SetDockPos(14);
  window->SetParent(TopDock);
  PumpMessages();
  const vcl::TPoint own = window->ClientOrigin(), docks = TopDock->ClientOrigin();
  const int ox = own.X - docks.X, oy = own.Y - docks.Y;
  // The pattern repeats every 8 pixels. With an offset divisible by 8, a background painted
  // without any shift would look right as well.
  ASSERT_NE(ox % 8, 0);

  // Painted the way a view paints a cell: the DC's origin already moved to the cell.
  vcl::TBitmap image(12, 6, vcl::pf32bit);
  HDC dc = image.Canvas()->Handle();
  // Logical point (20, 3) now falls on bitmap pixel (0, 0). That pixel must show the dock's
  // background at (20 + ox, 3 + oy); with ox = 14 the column is 34, and 34 % 8 = 2 gives red 60.
  SetWindowOrgEx(dc, 20, 3, nullptr);
  PaintParentBackground(window, dc, vcl::Bounds(20, 3, 12, 6));
  SetWindowOrgEx(dc, 0, 0, nullptr);
  // Collects all the wrong pixels, so that a single failure shows whether the picture is shifted
  // or only partly painted.
  std::string wrong;
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 12; ++x)
      if (PixelAt(image, x, y) != PatternAt(20 + x + ox, 3 + y + oy))
        wrong += "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
  EXPECT_EQ(wrong, "");
  SaveIfFailed(image, L"ParentBackgroundInDock");
}

TEST_F(ToolbarFixture, PaintParentBackgroundFillsWithTheParentsEffectiveColour) {
  vcl::TBitmap image(4, 4, vcl::pf32bit);
  TProbe loose(nullptr);
  // A control without a parent gets clBtnFace over the whole bitmap, which also serves as the
  // ground for the second half of the test.
  PaintParentBackground(&loose, image.Canvas()->Handle(), {0, 0, 4, 4});
  EXPECT_EQ(PixelAt(image, 1, 1), vcl::ColorToRGB(vcl::clBtnFace));

  // A parent that shows another colour than its Color says so.
  TProbe* panel = AddPanel(vcl::clYellow);
  // The panel is yellow but answers the query with aqua in WParam; Result 1 marks the question as
  // answered.
  panel->OnMessage = [](vcl::TMessage& M) {
    if (M.Msg != KM_GETEFFECTIVECOLOR) return false;
    M.WParam = WPARAM(vcl::clAqua);
    M.Result = 1;
    return true;
  };
  auto* child = new TProbe(Form);
  child->SetParent(panel);
  // The right and bottom edges are exclusive, so this covers pixels 1 and 2 each way. Pixel (0, 0)
  // keeps the first fill, which shows that nothing is painted outside the rectangle.
  PaintParentBackground(child, image.Canvas()->Handle(), {1, 1, 3, 3});
  EXPECT_EQ(PixelAt(image, 0, 0), vcl::ColorToRGB(vcl::clBtnFace));
  EXPECT_EQ(PixelAt(image, 2, 2), vcl::clAqua);
}

// The screen, not a fresh print: the dock's size change must repaint what shows its
// background, under the toolbars too.
TEST_F(ToolbarFixture, ADocksSizeChangeRepaintsItsBackgroundUnderTheToolbars) {
  Answers().DockThemed = true;
  TKovaToolbar* toolbar = AddToolbar(TopDock, L"T");
  const int oldWidth = TopDock->ClientWidth();
  // Places the toolbar over the stripe that lies 103 pixels before the dock's right end, both
  // before and after the change.
  toolbar->SetDockPos(oldWidth - 150);
  PumpMessages();
  ASSERT_GT(toolbar->Left() + toolbar->Width(), oldWidth - 100);
  Form->SetWidth(Form->Width() - 30);
  PumpMessages();
  const int newWidth = TopDock->ClientWidth();
  ASSERT_EQ(newWidth, oldWidth - 30);
  // The toolbar must stay where it is: a move would repaint it anyway and prove nothing about the
  // background.
  ASSERT_EQ(toolbar->Left(), oldWidth - 150);
  auto image = ScreenImage(toolbar->Handle());
  const int y = toolbar->Height() / 2;
  // The dock lost 30 pixels, so the stripe moves from oldWidth - 103 to oldWidth - 133. With the
  // toolbar at oldWidth - 150 that is from its column 47 to 17; the old column must be plain
  // again.
  EXPECT_EQ(PixelAt(*image, newWidth - 103 - toolbar->Left(), y), Answers().DockStripe);
  EXPECT_EQ(PixelAt(*image, oldWidth - 103 - toolbar->Left(), y), Answers().DockColor);
  // A fresh erase confirms that the stripe belongs at the new place.
  EXPECT_EQ(PixelAt(*ErasedDock(TopDock), newWidth - 103, 0), Answers().DockStripe);
  SaveIfFailed(*image, L"ToolbarAfterDockResize");
}

// A toolbar far wider than its dock: a size change of the dock repaints the items that show,
// and invalidates none of the others.
TEST_F(ToolbarFixture, ADocksSizeChangeInvalidatesOnlyTheItemsThatShow) {
  Answers().DockThemed = true;
  TKovaToolbar* toolbar = AddToolbar(TopDock, L"T", 400);
  // Keeps the toolbar at its full width, so that most of it lies outside the dock.
  toolbar->SetShrinkMode(tb::tbsmNone);
  PumpMessages();
  ASSERT_GT(toolbar->Width(), 4 * TopDock->ClientWidth());
  // Created after the first layout has settled, so it counts what the size change causes.
  TInvalidations invalidations;
  Form->SetWidth(Form->Width() - 16);
  PumpMessages();
  const vcl::TPoint origin = toolbar->ClientOrigin(), docks = TopDock->ClientOrigin();
  // The dock's client area in toolbar coordinates, taken after the resize; anything invalidated
  // outside it could not be seen.
  const RECT showing{docks.X - origin.X, 0, docks.X - origin.X + TopDock->ClientWidth(),
                     toolbar->ClientHeight()};
  EXPECT_GT(invalidations.Of(toolbar->Handle()), 0);
  EXPECT_EQ(invalidations.Outside(toolbar->Handle(), showing), 0);
}

// ---- A change of the dock's length ----------------------------------------------------------

struct CommonPartCase {
  const char* Name;
  int WidthA, WidthB, Height;
  // Receives the width too, so that a picture may depend on its own length.
  std::function<vcl::TColor(int X, int Y, int Width)> Pixel;
  bool Same;
};

TEST(DockBackgroundLength, PicturesAgreeOnlyWhereBothCoverTheSameColours) {
  // Only the columns both pictures have are compared. "Along the length" differs at x = 20, where
  // red is 127 at width 40 but 85 at width 60. "An edge at the end" differs at x = 39, black in
  // the shorter picture and white in the longer. A width of 0 leaves nothing to compare and counts
  // as the same.
  const CommonPartCase cases[] = {
      {"plain", 40, 60, 8, [](int, int, int) { return vcl::RGBColor(1, 2, 3); }, true},
      {"across the thickness", 40, 60, 8, [](int, int Y, int) { return vcl::RGBColor(0, 30 * Y, 0); },
       true},
      {"tiled from the left", 41, 77, 3,
       [](int X, int, int) { return vcl::RGBColor(40 * (X % 5), 0, 0); }, true},
      {"along the length", 40, 60, 8,
       [](int X, int, int W) { return vcl::RGBColor(255 * X / W, 0, 0); }, false},
      {"an edge at the end", 40, 60, 8,
       [](int X, int, int W) { return X == W - 1 ? vcl::clBlack : vcl::clWhite; }, false},
      {"one pixel", 40, 40, 8,
       [](int X, int Y, int W) { return X == 3 && Y == 5 && W == 40 ? vcl::clBlack : vcl::clWhite; },
       true},
      {"nothing in common", 0, 60, 8, [](int X, int, int) { return vcl::RGBColor(X, 0, 0); }, true},
  };
  for (const CommonPartCase& c : cases) {
    auto paint = [&](int Width) {
      auto bitmap = std::make_unique<vcl::TBitmap>(Width, c.Height, vcl::pf32bit);
      for (int y = 0; y < c.Height; ++y)
        for (int x = 0; x < Width; ++x) {
          // The colour bits alone count: the top byte is noise.
          const vcl::TColor color = c.Pixel(x, y, Width);
          // A TColor has red in its lowest byte, a 32-bit scan line has it in bits 16 to 23, so
          // colour 0x030201 is stored as 0x010203.
          bitmap->ScanLine(y)[x] = (uint32_t(GetRValue(color)) << 16 | GetGValue(color) << 8 |
                                    GetBValue(color)) |
                                   uint32_t(x * 7) << 24;
        }
      return bitmap;
    };
    // Asked in both orders, since the answer must not depend on which picture is the longer.
    EXPECT_EQ(SameOverCommonPart(*paint(c.WidthA), *paint(c.WidthB)), c.Same) << c.Name;
    EXPECT_EQ(SameOverCommonPart(*paint(c.WidthB), *paint(c.WidthA)), c.Same) << c.Name;
  }
}

// A form that keeps its client over a size change, with a themed top dock and a toolbar narrower
// than the dock: the form is made 16 px narrower, then wider again.
class DockLengthStep : public ToolbarFixture, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    // The base comes first, since the theme's answers and the windows below build on its set-up.
    ToolbarFixture::SetUp();
    Answers().DockThemed = true;
    // The parameter decides whether the theme draws a stripe tied to the dock's end, that is,
    // whether the background changes with the length.
    Answers().DockEndStripe = GetParam();
    // The form has no owner, so TearDown deletes it; the dock and the toolbar are owned by the
    // form.
    Keeping = new TKeepingForm(nullptr);
    Keeping->SetBounds(120, 120, 500, 200);
    Dock = new TKovaDock(Keeping);
    Dock->SetParent(Keeping);
    Toolbar = new TKovaToolbar(Keeping);
    for (int i = 0; i < 3; ++i) {
      auto* item = new TKovaItem(nullptr);
      item->SetCaption(L"Item");
      Toolbar->Items()->Add(item);
    }
    Toolbar->SetParent(Dock);
    Keeping->Show();
    PumpMessages();
  }
  void TearDown() override {
    delete Keeping;
    PumpMessages();
    ToolbarFixture::TearDown();
  }

  TKeepingForm* Keeping = nullptr;
  TKovaDock* Dock = nullptr;
  TKovaToolbar* Toolbar = nullptr;
};

TEST_P(DockLengthStep, RepaintsTheToolbarOnlyWhenTheBackgroundChangesAndShowsWhatAPaintWould) {
  const bool backgroundChanges = GetParam();
  // With more than 100 pixels to spare, the 16 pixel step neither moves nor shrinks the toolbar.
  ASSERT_LT(Toolbar->Width() + 100, Dock->ClientWidth());
  EXPECT_EQ(Dock->BackgroundKeepsOverLength(), !backgroundChanges);
  for (int delta : {-16, 16}) {
    const vcl::TRect toolbarBounds = Toolbar->BoundsRect();
    // Both counters are made anew for each step, so the narrowing and the widening are judged
    // separately.
    TPaintCounts paints;
    TInvalidations invalidations;
    Keeping->SetWidth(Keeping->Width() + delta);
    PumpMessages();
    ASSERT_EQ(Toolbar->BoundsRect(), toolbarBounds);
    if (backgroundChanges) {
      EXPECT_GT(invalidations.Of(Toolbar->Handle()), 0) << delta;
      EXPECT_GT(paints.Of(Toolbar->Handle()), 0) << delta;
    } else {
      // With an unchanged background nothing may be invalidated, neither the toolbar nor the dock
      // itself.
      EXPECT_EQ(invalidations.Of(Toolbar->Handle()), 0) << delta;
      EXPECT_EQ(invalidations.Of(Dock->Handle()), 0) << delta;
      EXPECT_EQ(paints.Of(Toolbar->Handle()), 0) << delta;
    }
    // What the screen shows is what the windows paint afresh.
    auto shown = ScreenImage(Dock->Handle());
    auto painted = Printed(Dock->Handle());
    EXPECT_EQ(DifferentPixels(*shown, *painted), 0) << delta;
    SaveIfFailed(*shown, L"DockAfterLengthStep");
  }
}

INSTANTIATE_TEST_SUITE_P(Background, DockLengthStep, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& Info) {
                           // The parameter is backgroundChanges, so true names the run in which
                           // the background follows the length.
                           return Info.param ? "FollowsTheLength" : "StaysWhereItShows";
                         });

TEST_F(ToolbarFixture, TheDocksLengthAnswerIsKeptUntilTheThemeChanges) {
  Answers().DockThemed = true;
  Answers().DockEndStripe = false;
  AddToolbar(TopDock, L"T");
  PumpMessages();
  EXPECT_TRUE(TopDock->BackgroundKeepsOverLength());
  // From here an empty record proves that the answer came from the dock's memory, not from new
  // trial pictures.
  FrameScript().ClearCalls();
  Answers().DockEndStripe = true;
  EXPECT_TRUE(TopDock->BackgroundKeepsOverLength());  // kept: painted nothing
  EXPECT_TRUE(FrameScript().Docks.empty());
  // Selecting another theme discards the kept answer, so the dock has to ask again.
  kova::SelectTheme(L"FrameB");
  Answers(L"FrameB").DockThemed = true;
  EXPECT_FALSE(TopDock->BackgroundKeepsOverLength());
}

TEST_F(ToolbarFixture, AColourChangeOfTheDockRepaintsItsWindows) {
  TKovaToolbar* toolbar = AddToolbar(TopDock, L"T");
  PumpMessages();
  ASSERT_FALSE(GetUpdateRect(toolbar->Handle(), nullptr, FALSE));
  TopDock->SetColor(vcl::clRed);
  EXPECT_TRUE(GetUpdateRect(toolbar->Handle(), nullptr, FALSE));
  PumpMessages();
  // Set after the red paint and without a repaint, so the screen still shows ToolbarColor at the
  // edge. Only the repaint caused by the next colour change lets the dock's aqua through there.
  Answers().NcOwnColor = false;
  auto image = ScreenImage(toolbar->Handle());
  EXPECT_EQ(PixelAt(*image, image->Width() - 1, image->Height() / 2), Answers().ToolbarColor);
  TopDock->SetColor(vcl::clAqua);
  PumpMessages();
  image = ScreenImage(toolbar->Handle());
  EXPECT_EQ(PixelAt(*image, image->Width() - 1, image->Height() / 2), vcl::clAqua);
}

}  // namespace
}  // namespace kova_test
