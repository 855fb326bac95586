// Image lists: adding with masks, drawing enabled and disabled, change links.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "vcl/ImgList.h"
#include "vcl/TestPixels.h"

using namespace vcl;
using kova_test::PixelAt;
using kova_test::SaveIfFailed;

namespace {

// Two 16x16 images on fuchsia: a red square, then a blue one, each covering (4, 4)-(12, 12).
std::unique_ptr<TBitmap> SquaresStrip() {
  auto strip = std::make_unique<TBitmap>(32, 16, pf32bit);
  TCanvas& c = *strip->Canvas();
  c.Brush()->SetColor(clFuchsia);
  c.FillRect(Rect(0, 0, 32, 16));
  c.Brush()->SetColor(clRed);
  c.FillRect(Rect(4, 4, 12, 12));
  c.Brush()->SetColor(clBlue);
  // The second image starts at x = 16, so the same square inside it runs from 16 + 4 = 20 to 16 +
  // 12 = 28.
  c.FillRect(Rect(20, 4, 28, 12));
  return strip;
}

// Makes a solid bitmap, used both as a plain source image and as the fixture's drawing target.
std::unique_ptr<TBitmap> Filled(int Width, int Height, TColor Color) {
  auto bitmap = std::make_unique<TBitmap>(Width, Height, pf32bit);
  bitmap->Canvas()->Brush()->SetColor(Color);
  bitmap->Canvas()->FillRect(Rect(0, 0, Width, Height));
  return bitmap;
}

// Gives each test a fresh list and a lime target. None of the source images contain lime, so a
// target pixel that still reads clLime was not painted. At 40x20 the target has room for two
// 16-pixel images side by side, drawn at x = 0 or 2 and x = 20.
class ImageListTest : public testing::Test {
 protected:
  TImageList FList{nullptr};
  std::unique_ptr<TBitmap> FTarget = Filled(40, 20, clLime);
};

}  // namespace

TEST_F(ImageListTest, AddMaskedSplitsTheStripAndMakesTheMaskColourTransparent) {
  auto strip = SquaresStrip();
  // The result is the index of the first image added, not the number added; 32 / 16 = 2 images go
  // in.
  EXPECT_EQ(FList.AddMasked(strip.get(), clFuchsia), 0);
  EXPECT_EQ(FList.Count(), 2);
  EXPECT_EQ(PixelAt(*strip, 0, 0), clFuchsia) << "the caller's bitmap is left as it was";
  // Drawn at (2, 2), the red square covers 6 to 13 in both directions. The pixels at 6 and 13 are
  // therefore its outermost ones, and 14 is the first outside, because the right and bottom edges
  // of a Rect are exclusive. The blue square starts at x = 20 + 4 = 24.
  FList.Draw(FTarget->Canvas(), 2, 2, 0);
  FList.Draw(FTarget->Canvas(), 20, 2, 1);
  EXPECT_EQ(PixelAt(*FTarget, 6, 6), clRed);
  EXPECT_EQ(PixelAt(*FTarget, 13, 13), clRed);
  EXPECT_EQ(PixelAt(*FTarget, 2, 2), clLime);
  EXPECT_EQ(PixelAt(*FTarget, 14, 14), clLime);
  EXPECT_EQ(PixelAt(*FTarget, 24, 6), clBlue);
  EXPECT_EQ(PixelAt(*FTarget, 21, 3), clLime);
  SaveIfFailed(*FTarget, L"ImageListMasked");
}

// The squares keep 4 pixels clear of the edges, so the bottom left pixel (0, 15) is fuchsia and
// clDefault must give the same transparency as naming that colour.
TEST_F(ImageListTest, AddMaskedWithDefaultTakesTheBottomLeftPixel) {
  auto strip = SquaresStrip();
  FList.AddMasked(strip.get(), clDefault);
  FList.Draw(FTarget->Canvas(), 0, 0, 0);
  EXPECT_EQ(PixelAt(*FTarget, 0, 0), clLime);
  EXPECT_EQ(PixelAt(*FTarget, 5, 5), clRed);
}

TEST_F(ImageListTest, AddWithAMonochromeMaskOrNone) {
  auto red = Filled(16, 16, clRed);
  TBitmap mask(16, 16, pf1bit);  // white: transparent; the black square shows
  mask.Canvas()->Brush()->SetColor(clBlack);
  mask.Canvas()->FillRect(Rect(4, 4, 12, 12));
  EXPECT_EQ(FList.Add(red.get(), &mask), 0);
  EXPECT_EQ(FList.Add(red.get(), nullptr), 1);
  FList.Draw(FTarget->Canvas(), 0, 0, 0);
  // Drawn at x = 20, the second image's own pixel (1, 1) lands on (21, 1). That is the corner the
  // mask cuts out of the first image, so the two checks differ only by the mask.
  FList.Draw(FTarget->Canvas(), 20, 0, 1);
  EXPECT_EQ(PixelAt(*FTarget, 5, 5), clRed);
  EXPECT_EQ(PixelAt(*FTarget, 1, 1), clLime);
  EXPECT_EQ(PixelAt(*FTarget, 21, 1), clRed) << "no mask: opaque";
  SaveIfFailed(*FTarget, L"ImageListMask");
}

TEST_F(ImageListTest, DrawingAnIndexOutOfRangeDrawsNothing) {
  auto strip = SquaresStrip();
  FList.AddMasked(strip.get(), clFuchsia);
  // The list holds images 0 and 1, so 2 is the first index past the end. Both the enabled and the
  // disabled way of drawing must ignore a bad index.
  for (int index : {-1, 2, 99}) {
    FList.Draw(FTarget->Canvas(), 0, 0, index);
    FList.Draw(FTarget->Canvas(), 0, 0, index, false);
  }
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(PixelAt(*FTarget, x, y), clLime) << x << ", " << y;
  // Drawing from a list that was never filled must not create its handle as a side effect. A null
  // canvas is treated differently from a bad index: it raises, even though index 0 exists here.
  TImageList empty(nullptr);
  empty.Draw(FTarget->Canvas(), 0, 0, 0);
  EXPECT_FALSE(empty.HandleAllocated());
  EXPECT_THROW(FList.Draw(nullptr, 0, 0, 0), EInvalidOperation);
}

// The shape is drawn in the highlight colour one pixel right and down, with the shadow colour at
// its own place on top. The shadow covers 4 to 11 and the highlight 5 to 12, so (11, 11) lies in
// both and shows the shadow, while the highlight remains visible only along column 12 and row 12.
// At (12, 4) neither applies, since the highlight starts at y = 5.
TEST_F(ImageListTest, DisabledDrawsTheShapeEngravedInSystemColours) {
  auto strip = SquaresStrip();
  FList.AddMasked(strip.get(), clFuchsia);
  TCanvas& canvas = *FTarget->Canvas();
  HDC dc = canvas.Handle();
  // Read before drawing, so that the check at the end can tell whether the text colour was put
  // back.
  COLORREF text = GetTextColor(dc);
  FList.Draw(&canvas, 0, 0, 0, false);
  const TColor shadow = TColor(GetSysColor(COLOR_BTNSHADOW));
  const TColor highlight = TColor(GetSysColor(COLOR_BTNHIGHLIGHT));
  struct {
    int X, Y;
    TColor Color;
  } expected[] = {
      {4, 4, shadow},       {11, 11, shadow},   {7, 7, shadow},
      {12, 12, highlight},  {12, 5, highlight}, {5, 12, highlight},
      {3, 3, clLime},       {13, 13, clLime},   {12, 4, clLime},
  };
  for (auto& e : expected) EXPECT_EQ(PixelAt(*FTarget, e.X, e.Y), e.Color) << e.X << ", " << e.Y;
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), canvas.Brush()->Handle()) << "the canvas keeps its brush";
  EXPECT_EQ(GetTextColor(dc), text);
  SaveIfFailed(*FTarget, L"ImageListDisabled");
}

TEST_F(ImageListTest, InvalidCallsFailClearly) {
  EXPECT_THROW(FList.Add(nullptr, nullptr), EInvalidGraphic);
  TBitmap empty;
  EXPECT_THROW(FList.AddMasked(&empty, clRed), EInvalidGraphic);
  EXPECT_THROW(FList.AddIcon(nullptr), EInvalidGraphic);
  // At 8 pixels wide the bitmap does not hold even one whole 16-pixel image.
  auto narrow = Filled(8, 16, clRed);
  EXPECT_THROW(FList.Add(narrow.get(), nullptr), EInvalidGraphic);
  EXPECT_THROW(FList.SetSize(0, 16), EInvalidOperation);
  EXPECT_THROW(FList.SetHeight(-3), EInvalidOperation);
  // The rejected sizes must leave the old one in force.
  EXPECT_EQ(FList.Width(), 16);
  // Nothing has been added successfully, so index 0 is already out of range. Unlike Draw, Delete
  // and GetBitmap raise for a bad index.
  EXPECT_THROW(FList.Delete(0), EListError);
  EXPECT_THROW(FList.GetBitmap(0, &empty), EListError);
  EXPECT_THROW(FList.LoadResourceMasked(GetModuleHandleW(nullptr), L"NOSUCHBITMAP", 16, clSilver),
               EResNotFound);
}

TEST_F(ImageListTest, SizeChangesEmptyTheListAndDeleteRemovesOne) {
  auto strip = SquaresStrip();
  FList.AddMasked(strip.get(), clFuchsia);
  FList.Delete(0);
  ASSERT_EQ(FList.Count(), 1);
  // Deleting image 0 moves the blue one down from index 1 to 0.
  FList.Draw(FTarget->Canvas(), 0, 0, 0);
  EXPECT_EQ(PixelAt(*FTarget, 5, 5), clBlue);
  FList.SetSize(8, 8);
  EXPECT_EQ(FList.Count(), 0);
  EXPECT_EQ(FList.Width(), 8);
  // The same 32-pixel strip now gives 32 / 8 = 4 images. The count comes from the width alone,
  // although the strip is twice as high as an image.
  EXPECT_EQ(FList.AddMasked(strip.get(), clFuchsia), 0);
  EXPECT_EQ(FList.Count(), 4);
  FList.Clear();
  EXPECT_EQ(FList.Count(), 0);
}

TEST_F(ImageListTest, GetBitmapGivesTheImageOnWhite) {
  auto strip = SquaresStrip();
  FList.AddMasked(strip.get(), clFuchsia);
  // The wrong size and pixel format are deliberate: GetBitmap must replace both in the bitmap it
  // is given.
  TBitmap image(1, 1, pfDevice);
  FList.GetBitmap(1, &image);
  EXPECT_EQ(image.PixelFormat(), pf32bit);
  ASSERT_EQ(image.Width(), 16);
  ASSERT_EQ(image.Height(), 16);
  EXPECT_EQ(PixelAt(image, 0, 0), clWhite);
  EXPECT_EQ(PixelAt(image, 5, 5), clBlue);
}

TEST_F(ImageListTest, AssignDuplicatesTheImages) {
  auto strip = SquaresStrip();
  FList.SetSize(16, 16);
  FList.AddMasked(strip.get(), clFuchsia);
  TImageList copy(nullptr);
  copy.Assign(&FList);
  EXPECT_EQ(copy.Count(), 2);
  // A handle of its own is what lets the copy keep its images when the source is cleared below.
  EXPECT_NE(copy.Handle(), FList.Handle());
  FList.Clear();
  copy.Draw(FTarget->Canvas(), 0, 0, 1);
  EXPECT_EQ(PixelAt(*FTarget, 5, 5), clBlue);
  TFont font;
  EXPECT_THROW(copy.Assign(&font), EConvertError);
}

TEST_F(ImageListTest, LoadResourceMaskedReplacesTheImages) {
  // comctl32's own standard toolbar strip (16-pixel images).
  HINSTANCE comctl = GetModuleHandleW(L"comctl32.dll");
  ASSERT_TRUE(comctl);
  TBitmap strip;
  strip.LoadFromResourceName(comctl, L"#120");
  ASSERT_FALSE(strip.Empty());
  auto stale = Filled(16, 16, clRed);
  // This image must be gone after loading, or the count at the end would be one too high. It is
  // added before OnChange is set, so it does not count as a change.
  FList.Add(stale.get(), nullptr);
  int changes = 0;
  FList.OnChange = [&](TObject*) { ++changes; };
  // The height is taken from the bitmap and the count from its width. Resizing, emptying and
  // adding must reach the handler as a single change.
  FList.LoadResourceMasked(comctl, L"#120", 16, clSilver);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(FList.Width(), 16);
  EXPECT_EQ(FList.Height(), strip.Height());
  EXPECT_EQ(FList.Count(), strip.Width() / 16);
}

// ---- Change links -------------------------------------------------------------------------------

TEST_F(ImageListTest, ChangeLinksHearOfEveryChangeUntilUnregistered) {
  // The log records the order of calls as well as their number: links in the order they were
  // registered, then the list's own OnChange.
  std::vector<std::string> log;
  TChangeLink a, b;
  a.OnChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &FList);
    log.push_back("a");
  };
  b.OnChange = [&](TObject*) { log.push_back("b"); };
  FList.OnChange = [&](TObject*) { log.push_back("list"); };
  FList.RegisterChanges(&a);
  FList.RegisterChanges(&b);
  FList.RegisterChanges(&a);  // once only
  EXPECT_EQ(a.Sender(), &FList);
  auto strip = SquaresStrip();
  FList.AddMasked(strip.get(), clFuchsia);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "list"}));

  log.clear();
  FList.UnRegisterChanges(&a);
  EXPECT_EQ(a.Sender(), nullptr);
  FList.Delete(0);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "list"}));

  log.clear();
  // Changes made between BeginUpdate and EndUpdate are held back and reported once, so Clear and
  // SetSize together give one round of calls.
  FList.BeginUpdate();
  FList.Clear();
  FList.SetSize(20, 20);
  EXPECT_TRUE(log.empty());
  FList.EndUpdate();
  EXPECT_EQ(log, (std::vector<std::string>{"b", "list"}));
  FList.UnRegisterChanges(&b);
}

// Either side may be destroyed first: a link leaves its list, and a list clears the Sender of the
// links it still has, so neither keeps a pointer to the other.
TEST(ChangeLink, UnregistersWhenFreedAndForgetsAFreedList) {
  auto list = std::make_unique<TImageList>(nullptr);
  int heard = 0;
  {
    TChangeLink early;
    early.OnChange = [&](TObject*) { ++heard; };
    list->RegisterChanges(&early);
  }
  list->Clear();  // the freed link must not be called
  EXPECT_EQ(heard, 0);

  TChangeLink late;
  list->RegisterChanges(&late);
  list.reset();
  EXPECT_EQ(late.Sender(), nullptr);
}

TEST(ChangeLink, AHandlerMayUnregisterAnotherLink) {
  TImageList list(nullptr);
  TChangeLink first, second;
  int secondHeard = 0;
  // This runs while the list is going through its links, so the list must cope with an entry
  // vanishing mid-pass. The second link, not yet reached, must be skipped in that same pass.
  first.OnChange = [&](TObject*) { list.UnRegisterChanges(&second); };
  second.OnChange = [&](TObject*) { ++secondHeard; };
  list.RegisterChanges(&first);
  list.RegisterChanges(&second);
  list.Clear();
  EXPECT_EQ(secondHeard, 0);
  list.UnRegisterChanges(&first);
}
