// GDI owners, fonts, pens, brushes, the canvas's lazy selection, bitmaps and pattern bitmaps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "support/CallCounts.h"
#include "vcl/GdiHandles.h"
#include "vcl/Graphics.h"
#include "vcl/TestPixels.h"

using namespace vcl;
using kova_test::PixelAt;
using kova_test::SaveIfFailed;

namespace {

// Checks the graphics classes against GDI itself: a test sets a property or draws, then asks the
// system about the handle, the DC or single pixels. The canvas works lazily: changing its font,
// pen or brush lets go of the selected object, and the next Handle() call selects the new one, so
// tests call Handle() before they look at the DC. Deleted objects are recognised by GetObjectType
// returning 0. The pattern cache and the count of created fonts outlive a single test, so the
// first is reset and the second is compared with a starting value.
HGDIOBJ Current(HDC DC, UINT Type) { return GetCurrentObject(DC, Type); }

// A white 32-bit bitmap to paint on.
std::unique_ptr<TBitmap> WhiteBitmap(int Width, int Height) {
  auto bitmap = std::make_unique<TBitmap>(Width, Height, pf32bit);
  // The canvas keeps this white solid brush, so shapes drawn by a caller that sets no brush are
  // filled with white.
  bitmap->Canvas()->Brush()->SetColor(clWhite);
  bitmap->Canvas()->FillRect(Rect(0, 0, Width, Height));
  return bitmap;
}

// Right and bottom are exclusive, as in the GDI rectangle calls. The scan stops at the first
// match, and an empty area gives false.
bool AnyPixel(TBitmap& Bitmap, const TRect& Area, std::function<bool(TColor)> Test) {
  for (int y = Area.Top; y < Area.Bottom; ++y)
    for (int x = Area.Left; x < Area.Right; ++x)
      if (Test(PixelAt(Bitmap, x, y))) return true;
  return false;
}

}  // namespace

// ---- GDI owners ---------------------------------------------------------------------------------

TEST(GdiHandles, UniqueObjectDeletesOnceAfterMovesAndNotAfterDetach) {
  // The raw handle is kept so that GDI can still be asked about it when the owners are gone.
  HBRUSH raw = CreateSolidBrush(RGB(1, 2, 3));
  {
    UniqueBrush a(raw);
    UniqueBrush b(std::move(a));
    // A moved-from owner must be empty, or its destructor would delete the brush that b now holds.
    EXPECT_FALSE(a);
    EXPECT_EQ(b.Get(), raw);
    UniqueBrush c;
    c = std::move(b);
    // The brush has passed through three owners and must still exist; only the end of the block,
    // where c goes, deletes it.
    EXPECT_EQ(GetObjectType(raw), DWORD(OBJ_BRUSH));
  }
  EXPECT_EQ(GetObjectType(raw), 0u);

  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  {
    UniquePen owner(pen);
    HPEN kept = owner.Detach();
    EXPECT_EQ(kept, pen);
  }
  EXPECT_EQ(GetObjectType(pen), DWORD(OBJ_PEN));
  // Detach handed ownership back to the test, so the pen has to be deleted by hand.
  DeleteObject(pen);
}

TEST(GdiHandles, SelectGuardAndSavedDCPutTheDCBack) {
  // Declared before the brush and pen, so the DC is destroyed last. Those objects must be out of
  // it by then, since GDI objects should not be deleted while selected.
  UniqueDC dc(CreateCompatibleDC(nullptr));
  UniqueBrush brush(CreateSolidBrush(RGB(255, 0, 0)));
  UniquePen pen(CreatePen(PS_SOLID, 1, RGB(0, 255, 0)));
  HGDIOBJ oldBrush = Current(dc.Get(), OBJ_BRUSH);
  HGDIOBJ oldPen = Current(dc.Get(), OBJ_PEN);
  COLORREF oldText = GetTextColor(dc.Get());
  {
    SelectGuard select(dc.Get(), brush.Get());
    EXPECT_EQ(select.Old(), oldBrush);
    EXPECT_EQ(Current(dc.Get(), OBJ_BRUSH), brush.Get());
  }
  EXPECT_EQ(Current(dc.Get(), OBJ_BRUSH), oldBrush);
  {
    SavedDC saved(dc.Get());
    // Selected directly, without a guard, so SavedDC has to restore state it was not told about.
    SelectObject(dc.Get(), pen.Get());
    SetTextColor(dc.Get(), RGB(9, 8, 7));
  }
  EXPECT_EQ(Current(dc.Get(), OBJ_PEN), oldPen);
  EXPECT_EQ(GetTextColor(dc.Get()), oldText);
}

TEST(GdiHandles, MemoryDCPaintsInTargetCoordinatesAndCopiesOnlyItsAreaAtTheEnd) {
  auto target = WhiteBitmap(20, 20);
  HDC targetDC = target->Canvas()->Handle();
  UniqueBrush red(CreateSolidBrush(RGB(255, 0, 0)));
  {
    MemoryDC buffer(targetDC, Rect(5, 5, 15, 15));
    // Larger than the buffer's area and given in the target's coordinates, so the buffer has to
    // shift the origin and clip by itself.
    RECT all{0, 0, 20, 20};
    FillRect(buffer.Get(), &all, red.Get());
    EXPECT_EQ(PixelAt(*target, 7, 7), clWhite) << "copied before the end";
  }
  // The area from 5 to 15 excludes its right and bottom edges: 5 and 14 are the outermost painted
  // pixels, 4 and 15 stay white.
  EXPECT_EQ(PixelAt(*target, 5, 5), clRed);
  EXPECT_EQ(PixelAt(*target, 14, 14), clRed);
  EXPECT_EQ(PixelAt(*target, 4, 4), clWhite);
  EXPECT_EQ(PixelAt(*target, 15, 15), clWhite);
  SaveIfFailed(*target, L"MemoryDC");
}

TEST(GdiHandles, PaintDCValidatesTheUpdateRegion) {
  // A popup without a border has a client area as large as the window, which is why the paint
  // rectangle below is exactly 50 by 40.
  HWND wnd = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 40, nullptr,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(wnd);
  InvalidateRect(wnd, nullptr, FALSE);
  EXPECT_TRUE(GetUpdateRect(wnd, nullptr, FALSE));
  {
    PaintDC paint(wnd);
    EXPECT_TRUE(paint.Get());
    EXPECT_EQ(paint.PaintRect(), Rect(0, 0, 50, 40));
  }
  // Windows goes on sending WM_PAINT while an update region remains, so the region must be empty
  // after PaintDC.
  EXPECT_FALSE(GetUpdateRect(wnd, nullptr, FALSE));
  {
    WindowDC whole(wnd, WindowDC::Whole);
    EXPECT_TRUE(whole);
  }
  DestroyWindow(wnd);
}

// ---- Fonts --------------------------------------------------------------------------------------

TEST(Font, SizeAndHeightConvertThroughPixelsPerInch) {
  // Height is -(Size * PPI / 72), rounded to the nearest integer: 8 * 96 / 72 = 10.67 gives -11.
  struct Case {
    int PPI, Size, Height;
  } cases[] = {
      {96, 8, -11},   // 8 pt is an 11-pixel character height
      {96, 12, -16},  //
      {96, -12, 16},  // a negative Size names a cell height
      {96, 0, 0},     // the default height
      {120, 10, -17}, // MulDiv rounds 16.67 up
      {72, 9, -9},
  };
  for (const Case& c : cases) {
    TFont font;
    font.SetPixelsPerInch(c.PPI);
    font.SetSize(c.Size);
    EXPECT_EQ(font.Height(), c.Height) << "PPI " << c.PPI << " size " << c.Size;
    // The way back must reach the original size despite the rounding: 17 * 72 / 120 = 10.2 gives
    // 10 again.
    font.SetHeight(c.Height);
    EXPECT_EQ(font.Size(), c.Size) << "PPI " << c.PPI << " height " << c.Height;
  }
}

TEST(Font, DefaultsToEightPointTahomaInWindowText) {
  TFont font;
  EXPECT_EQ(font.Name(), L"Tahoma");
  EXPECT_EQ(font.PixelsPerInch(), ScreenPixelsPerInch());
  // The size is checked and not the height, because the height depends on the screen's resolution.
  EXPECT_EQ(font.Size(), 8);
  EXPECT_EQ(font.Color(), clWindowText);
  EXPECT_EQ(font.Style(), 0u);
}

TEST(Font, HandleFollowsEveryChangeAndOnChangeFiresOnlyForRealChanges) {
  TFont font;
  int changes = 0;
  font.OnChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &font);
    ++changes;
  };
  // Setting up a font makes no GDI object; that waits until Handle is read.
  EXPECT_FALSE(font.HandleAllocated());
  font.SetName(L"Arial");
  font.SetHeight(-20);
  font.SetStyle(fsBold | fsUnderline);
  font.SetHeight(-20);  // no change
  // One each for name, height and style; the repeated height does not count.
  EXPECT_EQ(changes, 3);
  LOGFONTW lf{};
  ASSERT_EQ(GetObjectW(font.Handle(), sizeof(lf), &lf), int(sizeof(lf)));
  EXPECT_STREQ(lf.lfFaceName, L"Arial");
  EXPECT_EQ(lf.lfHeight, -20);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_TRUE(lf.lfUnderline);
  EXPECT_FALSE(lf.lfItalic);
  HFONT first = font.Handle();
  EXPECT_EQ(font.Handle(), first);
  // SetStyle replaces the whole set, so bold and underline go and the weight falls back to
  // FW_NORMAL.
  font.SetStyle(fsItalic);
  ASSERT_EQ(GetObjectW(font.Handle(), sizeof(lf), &lf), int(sizeof(lf)));
  EXPECT_TRUE(lf.lfItalic);
  EXPECT_EQ(lf.lfWeight, FW_NORMAL);
  EXPECT_EQ(GetObjectType(first), DWORD(OBJ_FONT)) << "the font of the earlier setting is kept";
}

// A font is made once per distinct setting: going back to a setting, another font of the same
// description or an assignment that changes nothing makes no new font.
TEST(Font, OneHandlePerDistinctSetting) {
  TFont font;
  font.SetName(L"Arial");
  font.SetHeight(-17);
  const HFONT plain = font.Handle();
  font.SetStyle(fsBold);
  const HFONT bold = font.Handle();
  EXPECT_NE(bold, plain);
  // Taken after the plain and the bold font exist. Everything below must manage with these two, so
  // the count may not rise.
  const int created = FontHandlesCreated();
  font.SetStyle(0);
  EXPECT_EQ(font.Handle(), plain);
  font.SetColor(clRed);
  EXPECT_EQ(font.Handle(), plain) << "the colour is no part of the GDI font";
  TFont other;
  int changes = 0;
  other.OnChange = [&](TObject*) { ++changes; };
  other.Assign(&font);
  EXPECT_EQ(other.Handle(), plain);
  other.Assign(&font);
  EXPECT_EQ(changes, 1) << "assigning an equal font is no change";
  other.SetStyle(fsBold);
  // A different TFont object with an equal description gets the same handle, so handles are shared
  // between fonts and not held per object.
  EXPECT_EQ(other.Handle(), bold);
  EXPECT_EQ(FontHandlesCreated(), created);
}

TEST(Font, SetHandleTakesTheDescriptionAndLeavesTheForeignFontAlone) {
  LOGFONTW lf{};
  lf.lfHeight = -19;
  lf.lfWeight = FW_BOLD;
  lf.lfItalic = TRUE;
  lf.lfStrikeOut = TRUE;
  lf.lfCharSet = ANSI_CHARSET;
  wcscpy(lf.lfFaceName, L"Courier New");
  HFONT foreign = CreateFontIndirectW(&lf);
  {
    // In a block of its own, so that the foreign font can be checked after the TFont is gone.
    TFont font;
    font.SetHandle(foreign);
    EXPECT_EQ(font.Name(), L"Courier New");
    EXPECT_EQ(font.Height(), -19);
    EXPECT_EQ(font.Style(), fsBold | fsItalic | fsStrikeOut);
    EXPECT_EQ(font.Charset(), ANSI_CHARSET);
    // The font copies the description and makes its own handle; the test still owns the foreign
    // one and deletes it below.
    EXPECT_NE(font.Handle(), foreign);
  }
  EXPECT_EQ(GetObjectType(foreign), DWORD(OBJ_FONT));
  DeleteObject(foreign);
}

TEST(Font, InvalidValuesFailClearly) {
  TFont font;
  EXPECT_THROW(font.SetHandle(nullptr), EInvalidGraphic);
  EXPECT_THROW(font.SetPixelsPerInch(0), EInvalidOperation);
  // A refused value must leave the earlier one in place.
  EXPECT_EQ(font.PixelsPerInch(), ScreenPixelsPerInch());
  TPen pen;
  EXPECT_THROW(pen.Assign(&font), EConvertError);
  // A font refuses to be assigned from null, while a bitmap takes null as a request to become
  // empty.
  EXPECT_THROW(font.Assign(nullptr), EConvertError);
}

TEST(Font, AssignKeepsTheSizeAtAnotherResolution) {
  TFont source, dest;
  source.SetPixelsPerInch(96);
  source.SetSize(12);
  source.SetName(L"Arial");
  source.SetColor(clRed);
  dest.SetPixelsPerInch(120);
  dest.Assign(&source);
  EXPECT_EQ(dest.Size(), 12);
  // The size in points is kept and the height worked out anew: 12 * 120 / 72 = 20, whereas the
  // source's height at 96 is -16.
  EXPECT_EQ(dest.Height(), -20);
  EXPECT_EQ(dest.Name(), L"Arial");
  EXPECT_EQ(dest.Color(), clRed);
}

// ---- Pens and brushes ---------------------------------------------------------------------------

TEST(Pen, NegativeWidthIsRefused) {
  TPen pen;
  pen.SetWidth(3);
  EXPECT_THROW(pen.SetWidth(-1), EInvalidOperation);
  EXPECT_EQ(pen.Width(), 3);
  LOGPEN lp{};
  // Asks GDI as well, since the refused width must not have reached the pen behind the property.
  ASSERT_TRUE(GetObjectW(pen.Handle(), sizeof(lp), &lp));
  EXPECT_EQ(lp.lopnWidth.x, 3);
}

TEST(Brush, StylesMakeTheMatchingGdiBrush) {
  // The last row captures this bitmap by reference, so it must outlive the loop.
  TBitmap pattern(8, 8, pfDevice);
  struct Case {
    const char* Name;
    std::function<void(TBrush&)> Set;
    UINT Style;
    ULONG_PTR Hatch;
  } cases[] = {
      {"solid", [](TBrush& b) { b.SetColor(clRed); }, BS_SOLID, 0},
      {"clear", [](TBrush& b) { b.SetStyle(bsClear); }, BS_HOLLOW, 0},
      {"colour after clear", [](TBrush& b) { b.SetStyle(bsClear); b.SetColor(clRed); }, BS_SOLID, 0},
      {"hatched", [](TBrush& b) { b.SetStyle(bsBDiagonal); }, BS_HATCHED, HS_BDIAGONAL},
      {"cross", [](TBrush& b) { b.SetStyle(bsCross); }, BS_HATCHED, HS_CROSS},
      {"pattern", [&](TBrush& b) { b.SetBitmap(&pattern); }, BS_PATTERN, 0},
  };
  for (const Case& c : cases) {
    TBrush brush;
    c.Set(brush);
    LOGBRUSH lb{};
    ASSERT_TRUE(GetObjectW(brush.Handle(), sizeof(lb), &lb)) << c.Name;
    EXPECT_EQ(lb.lbStyle, c.Style) << c.Name;
    // lbHatch is compared just for hatched brushes; for a pattern brush the field holds a bitmap
    // handle and not a hatch style.
    if (c.Style == BS_HATCHED) {
      EXPECT_EQ(lb.lbHatch, c.Hatch) << c.Name;
    }
    // Both solid rows use clRed. A new solid row in another colour would need its own expected
    // value here.
    if (c.Style == BS_SOLID) {
      EXPECT_EQ(lb.lbColor, RGB(255, 0, 0)) << c.Name;
    }
  }
}

TEST(Brush, PatternIsCopiedSoTheBitmapMayGoAway) {
  auto target = WhiteBitmap(8, 8);
  {
    auto pattern = std::make_unique<TBitmap>(2, 2, pfDevice);
    TCanvas* c = pattern->Canvas();
    c->SetPixels(0, 0, clRed);
    c->SetPixels(1, 1, clRed);
    c->SetPixels(1, 0, clBlue);
    c->SetPixels(0, 1, clBlue);
    // The pattern is destroyed at the end of this block, before anything is painted with it, so
    // the brush must have taken a copy.
    target->Canvas()->Brush()->SetBitmap(pattern.get());
  }
  target->Canvas()->FillRect(Rect(0, 0, 8, 8));
  EXPECT_EQ(PixelAt(*target, 0, 0), clRed);
  EXPECT_EQ(PixelAt(*target, 1, 0), clBlue);
  EXPECT_EQ(PixelAt(*target, 2, 0), clRed);
  // The 2 by 2 pattern repeats from the origin, so pixel 3, 3 shows pattern pixel 1, 1, which is
  // red.
  EXPECT_EQ(PixelAt(*target, 3, 3), clRed);
  SaveIfFailed(*target, L"BrushPattern");
}

// ---- Canvas: selection ---------------------------------------------------------------------------

TEST(Canvas, ReadingHandleSelectsFontPenAndBrushWithTheirColours) {
  TBitmap bitmap(10, 10);
  TCanvas& canvas = *bitmap.Canvas();
  canvas.Font()->SetColor(clRed);
  canvas.Brush()->SetColor(clBlue);
  // Reading the handle selects all three objects. It also passes on the font's colour as text
  // colour and the solid brush's colour as background colour.
  HDC dc = canvas.Handle();
  EXPECT_EQ(Current(dc, OBJ_FONT), canvas.Font()->Handle());
  EXPECT_EQ(Current(dc, OBJ_PEN), canvas.Pen()->Handle());
  EXPECT_EQ(Current(dc, OBJ_BRUSH), canvas.Brush()->Handle());
  EXPECT_EQ(GetTextColor(dc), RGB(255, 0, 0));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetBkColor(dc), RGB(0, 0, 255));
}

// The system's GetTextMetricsW calls while the object lives.
struct TTextMetricsCalls {
  // Static because the replacement is a plain function without an object to refer to. Two of these
  // objects alive at once would therefore share one count and one patch.
  static inline int Count = 0;
  static inline kova_test::TImportPatch* Patch = nullptr;
  static BOOL WINAPI Counting(HDC DC, TEXTMETRICW* Metrics) {
    ++Count;
    // Passes the call on to the real function, so the metrics the canvas gets are true ones.
    return reinterpret_cast<decltype(&GetTextMetricsW)>(Patch->Original())(DC, Metrics);
  }
  kova_test::TImportPatch FPatch{"gdi32.dll", "GetTextMetricsW",
                                 reinterpret_cast<void*>(&Counting)};
  // The members are built before this body runs. Patch has to be set before the first metrics
  // call, because Counting goes through it.
  TTextMetricsCalls() {
    Count = 0;
    Patch = &FPatch;
  }
};

TEST(Canvas, TextMetricsAreTheFontsAndAreAskedForOnceUntilTheFontOrTheDCChanges) {
  TBitmap bitmap(10, 10);
  TCanvas& canvas = *bitmap.Canvas();
  canvas.Font()->SetSize(8);
  TTextMetricsCalls calls;
  const LONG small = canvas.TextMetrics().tmHeight;
  // The result is dropped on purpose: this call must be answered from what the canvas remembers.
  canvas.TextMetrics();
  TFont same;
  same.Assign(canvas.Font());
  // An equal font is no change, so the remembered metrics stay and the count is still 1.
  canvas.SetFont(&same);
  EXPECT_EQ(canvas.TextMetrics().tmHeight, small);
  EXPECT_EQ(TTextMetricsCalls::Count, 1);

  canvas.Font()->SetSize(20);
  TEXTMETRICW direct{};
  // This direct call goes through the patch too. The 3 below is the first query, this one and the
  // canvas's single new query for size 20.
  GetTextMetricsW(canvas.Handle(), &direct);
  EXPECT_GT(canvas.TextMetrics().tmHeight, small);
  EXPECT_EQ(canvas.TextMetrics().tmHeight, direct.tmHeight);
  EXPECT_EQ(TTextMetricsCalls::Count, 3);

  // Another DC with a font of its own in it: the canvas asks again, in its own font.
  UniqueDC other(CreateCompatibleDC(nullptr));
  canvas.SetHandle(other.Get());
  EXPECT_EQ(canvas.TextMetrics().tmHeight, direct.tmHeight);
  EXPECT_EQ(TTextMetricsCalls::Count, 4);
  // `other` is destroyed before the bitmap and its canvas, so the canvas has to let go of that DC
  // first.
  canvas.SetHandle(nullptr);
}

TEST(Canvas, AChangeDeselectsAndReselectsOnlyThatObject) {
  TBitmap bitmap(10, 10);
  TCanvas& canvas = *bitmap.Canvas();
  HDC dc = canvas.Handle();
  HGDIOBJ font = Current(dc, OBJ_FONT), brush = Current(dc, OBJ_BRUSH);
  // Kept as a bare handle so that its deletion can be checked after the colour change.
  HGDIOBJ oldPen = canvas.Pen()->Handle();
  SetTextColor(dc, RGB(1, 2, 3));  // selecting the font again would set the font's colour

  canvas.Pen()->SetColor(clGreen);
  EXPECT_EQ(Current(dc, OBJ_PEN), GetStockObject(BLACK_PEN)) << "the DC's own pen is back";
  EXPECT_EQ(GetObjectType(oldPen), 0u) << "the old pen, no longer selected, is deleted";
  EXPECT_EQ(canvas.Handle(), dc);
  EXPECT_EQ(Current(dc, OBJ_PEN), canvas.Pen()->Handle());
  EXPECT_EQ(Current(dc, OBJ_FONT), font);
  EXPECT_EQ(Current(dc, OBJ_BRUSH), brush);
  // The marker colour has survived, so Handle() selected the new pen without selecting the font
  // again.
  EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));

  HGDIOBJ oldFont = Current(dc, OBJ_FONT);
  canvas.Font()->SetSize(20);
  EXPECT_NE(Current(dc, OBJ_FONT), oldFont) << "the font of the old size is let go";
  canvas.Handle();
  EXPECT_EQ(Current(dc, OBJ_FONT), canvas.Font()->Handle());
  // This time the font was selected again and brought its own colour, which replaced the marker.
  EXPECT_EQ(GetTextColor(dc), COLORREF(ColorToRGB(clWindowText)));
}

TEST(Canvas, OnlyASolidBrushMakesTextBackgroundsOpaque) {
  TBitmap pattern(8, 8, pfDevice);
  struct Case {
    const char* Name;
    std::function<void(TBrush&)> Set;
    int Mode;
  } cases[] = {
      {"solid", [](TBrush& b) { b.SetColor(clYellow); }, OPAQUE},
      {"clear", [](TBrush& b) { b.SetStyle(bsClear); }, TRANSPARENT},
      {"hatched", [](TBrush& b) { b.SetStyle(bsDiagCross); }, TRANSPARENT},
      {"pattern", [&](TBrush& b) { b.SetBitmap(&pattern); }, TRANSPARENT},
  };
  for (const Case& c : cases) {
    TBitmap bitmap(4, 4);
    TCanvas& canvas = *bitmap.Canvas();
    HDC dc = canvas.Handle();
    // Starts from the opposite mode, so the check passes only if the canvas sets the mode itself.
    SetBkMode(dc, c.Mode == OPAQUE ? TRANSPARENT : OPAQUE);
    c.Set(*canvas.Brush());
    canvas.Handle();
    EXPECT_EQ(GetBkMode(dc), c.Mode) << c.Name;
    if (c.Mode == OPAQUE) {
      EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 0)) << c.Name;
    }
  }
}

TEST(Canvas, AForeignDCGetsItsOwnObjectsBack) {
  UniqueDC dc(CreateCompatibleDC(nullptr));
  HGDIOBJ font = Current(dc.Get(), OBJ_FONT), pen = Current(dc.Get(), OBJ_PEN),
          brush = Current(dc.Get(), OBJ_BRUSH);
  auto expectOriginals = [&](const char* When) {
    EXPECT_EQ(Current(dc.Get(), OBJ_FONT), font) << When;
    EXPECT_EQ(Current(dc.Get(), OBJ_PEN), pen) << When;
    EXPECT_EQ(Current(dc.Get(), OBJ_BRUSH), brush) << When;
  };
  {
    TCanvas canvas;
    canvas.SetHandle(dc.Get());
    EXPECT_EQ(canvas.Handle(), dc.Get());
    // Makes sure the canvas really replaced the font; otherwise finding the original again below
    // would prove nothing.
    EXPECT_NE(Current(dc.Get(), OBJ_FONT), font);
    canvas.SetHandle(nullptr);
    expectOriginals("after SetHandle(nullptr)");
    EXPECT_FALSE(canvas.HandleAllocated());
    EXPECT_THROW(canvas.Handle(), EInvalidOperation);
    canvas.Font()->SetSize(30);  // no DC: nothing to deselect
    canvas.SetHandle(dc.Get());
    canvas.Handle();
    // Refresh puts the DC's own objects back but keeps the DC attached: the Handle() call below
    // works without another SetHandle.
    canvas.Refresh();
    expectOriginals("after Refresh");
    // Selects the canvas's objects once more, so that its destructor has something to undo.
    canvas.Handle();
  }
  expectOriginals("after the canvas went");
}

namespace {
// A canvas that makes its own DC when asked, as window canvases do.
class TOwnDCCanvas : public TCanvas {
 public:
  // The call has to be made here: in the base destructor the override is out of reach, and FDC
  // would already have been destroyed with its font still selected from the canvas.
  ~TOwnDCCanvas() override { FreeHandle(); }
  void Release() { FreeHandle(); }
  int Creates = 0;
  HGDIOBJ OriginalFont = nullptr, FontWhenFreed = nullptr;

 protected:
  void CreateHandle() override {
    ++Creates;
    FDC.Reset(CreateCompatibleDC(nullptr));
    // Read before SetHandle, while the DC still holds the font it was created with.
    OriginalFont = GetCurrentObject(FDC.Get(), OBJ_FONT);
    SetHandle(FDC.Get());
  }
  void FreeHandle() override {
    // Makes a second call harmless, as when the destructor runs after Release, and keeps the
    // recorded font.
    if (!FDC) return;
    // The order matters: the base class deselects its objects while the DC still exists, then the
    // font is recorded, and the DC is deleted last.
    TCanvas::FreeHandle();
    FontWhenFreed = GetCurrentObject(FDC.Get(), OBJ_FONT);
    FDC.Reset();
  }

 private:
  UniqueDC FDC;
};
}  // namespace

TEST(Canvas, DerivedCanvasMakesItsDCOnDemandAndFreesItClean) {
  TOwnDCCanvas canvas;
  EXPECT_FALSE(canvas.HandleAllocated());
  canvas.FillRect(Rect(0, 0, 1, 1));
  // The DC made for FillRect is still there, so this must not create a second one.
  canvas.Handle();
  EXPECT_EQ(canvas.Creates, 1);
  canvas.Release();
  EXPECT_FALSE(canvas.HandleAllocated());
  EXPECT_EQ(canvas.FontWhenFreed, canvas.OriginalFont) << "objects deselected before the DC goes";
  canvas.Font()->SetColor(clRed);  // safe without a DC
  canvas.Handle();
  EXPECT_EQ(canvas.Creates, 2);
}

// ---- Canvas: drawing ----------------------------------------------------------------------------

TEST(Canvas, ShapesPaintTheirPixels) {
  using Pixels = std::vector<std::tuple<int, int, TColor>>;
  // Each case starts with a white brush and the default black pen. Right and bottom edges are
  // exclusive: a fill of Rect(2, 2, 6, 6) ends at pixel 5, 5, and 6, 6 stays white.
  struct Case {
    const char* Name;
    std::function<void(TCanvas&)> Draw;
    Pixels Expect;
  } cases[] = {
      {"FillRect",
       [](TCanvas& c) { c.Brush()->SetColor(clRed); c.FillRect(Rect(2, 2, 6, 6)); },
       {{2, 2, clRed}, {5, 5, clRed}, {6, 6, clWhite}, {1, 2, clWhite}}},
      {"FillRect with a system colour",
       [](TCanvas& c) { c.Brush()->SetColor(clBtnShadow); c.FillRect(Rect(0, 0, 4, 4)); },
       {{1, 1, TColor(GetSysColor(COLOR_BTNSHADOW))}}},
      {"FrameRect",
       [](TCanvas& c) { c.Brush()->SetColor(clBlue); c.FrameRect(Rect(2, 2, 8, 8)); },
       {{2, 2, clBlue}, {7, 7, clBlue}, {7, 2, clBlue}, {3, 3, clWhite}, {8, 8, clWhite}}},
      {"Rectangle",
       [](TCanvas& c) { c.Brush()->SetColor(clLime); c.Rectangle(2, 2, 10, 10); },
       {{2, 2, clBlack}, {9, 9, clBlack}, {5, 5, clLime}, {10, 10, clWhite}}},
      {"Rectangle with a clear brush",
       [](TCanvas& c) { c.Brush()->SetStyle(bsClear); c.Rectangle(Rect(2, 2, 10, 10)); },
       {{2, 2, clBlack}, {5, 5, clWhite}}},
      {"LineTo leaves out the end point",
       [](TCanvas& c) { c.Pen()->SetColor(clRed); c.MoveTo(1, 1); c.LineTo(5, 1); },
       {{1, 1, clRed}, {4, 1, clRed}, {5, 1, clWhite}}},
      {"Polygon",
       [](TCanvas& c) {
         // The slanted side runs along x + y = 14, so pixel 3, 3 with a sum of 6 lies inside and
         // 11, 11 with 22 lies outside.
         c.Brush()->SetColor(clBlue);
         c.Pen()->SetColor(clBlue);
         c.Polygon({{2, 2}, {12, 2}, {2, 12}});
       },
       {{3, 3, clBlue}, {11, 11, clWhite}}},
      {"Polyline",
       [](TCanvas& c) { c.Pen()->SetColor(clGreen); c.Polyline({{0, 10}, {5, 10}, {5, 15}}); },
       {{0, 10, clGreen}, {5, 12, clGreen}, {5, 15, clWhite}, {1, 11, clWhite}}},
      {"Ellipse",
       [](TCanvas& c) { c.Brush()->SetColor(clRed); c.Ellipse(0, 0, 20, 20); },
       {{10, 10, clRed}, {0, 0, clWhite}, {19, 19, clWhite}}},
      {"RoundRect",
       [](TCanvas& c) { c.Brush()->SetColor(clRed); c.RoundRect(0, 0, 20, 20, 8, 8); },
       {{10, 10, clRed}, {0, 0, clWhite}, {10, 0, clBlack}}},
      {"pen mode",
       [](TCanvas& c) { c.Pen()->SetMode(pmNot); c.MoveTo(0, 0); c.LineTo(5, 0); },
       {{2, 0, clBlack}, {5, 0, clWhite}}},
      {"thick pen",
       [](TCanvas& c) { c.Pen()->SetWidth(3); c.MoveTo(2, 5); c.LineTo(15, 5); },
       {{8, 4, clBlack}, {8, 6, clBlack}, {8, 8, clWhite}}},
      {"SetPixels",
       [](TCanvas& c) { c.SetPixels(3, 4, clFuchsia); },
       {{3, 4, clFuchsia}, {4, 4, clWhite}}},
  };
  for (const Case& c : cases) {
    // A new bitmap for each case, so that pens, brushes and paint do not carry over to the next.
    auto bitmap = WhiteBitmap(20, 20);
    c.Draw(*bitmap->Canvas());
    for (auto [x, y, color] : c.Expect)
      EXPECT_EQ(PixelAt(*bitmap, x, y), color) << c.Name << " at " << x << ", " << y;
    SaveIfFailed(*bitmap, L"Shapes");
  }
}

TEST(Canvas, PixelsReadsBackAndIsNoneOutsideTheBitmap) {
  auto bitmap = WhiteBitmap(4, 4);
  TCanvas& canvas = *bitmap->Canvas();
  canvas.SetPixels(1, 2, clTeal);
  EXPECT_EQ(canvas.Pixels(1, 2), clTeal);
  // Reading outside the bitmap is not an error; it gives clNone, which a caller can test for.
  EXPECT_EQ(canvas.Pixels(10, 10), clNone);
  EXPECT_EQ(canvas.ClipRect(), Rect(0, 0, 4, 4));
}

TEST(Canvas, TextBackgroundFollowsTheBrushAndTextRectClips) {
  auto bitmap = WhiteBitmap(60, 30);
  TCanvas& canvas = *bitmap->Canvas();
  canvas.Font()->SetColor(clBlack);
  // A space has a cell but no ink, so the pixels checked below show the background alone.
  TSize space = canvas.TextExtent(L" ");
  ASSERT_GT(space.cx, 0);
  ASSERT_GT(space.cy, 0);
  EXPECT_EQ(canvas.TextWidth(L"WW"), canvas.TextExtent(L"WW").cx);
  EXPECT_EQ(canvas.TextHeight(L"W"), space.cy);

  canvas.Brush()->SetColor(clYellow);
  canvas.TextOut(0, 0, L" ");  // opaque: the cell takes the brush colour
  EXPECT_EQ(PixelAt(*bitmap, 0, 0), clYellow);
  // The cell ends at cx - 1 and cy - 1; column cx is the first one outside and must stay white.
  EXPECT_EQ(PixelAt(*bitmap, space.cx - 1, space.cy - 1), clYellow);
  EXPECT_EQ(PixelAt(*bitmap, space.cx, 0), clWhite);
  // Writing text moves the pen to the end of that text.
  EXPECT_EQ(canvas.PenPos(), Point(space.cx, 0));

  canvas.Brush()->SetStyle(bsClear);
  canvas.TextOut(0, space.cy, L" ");  // transparent: nothing shows
  EXPECT_EQ(PixelAt(*bitmap, 0, space.cy), clWhite);

  // Clipped to R: nothing right of it, some ink inside it.
  canvas.TextRect(Rect(20, 0, 25, 30), 20, 0, L"WWWWWW");
  // The text is much wider than the 5 columns of the rectangle, so without clipping its ink would
  // show up here.
  EXPECT_FALSE(AnyPixel(*bitmap, Rect(25, 0, 60, 30), [](TColor c) { return c != clWhite; }));
  EXPECT_TRUE(AnyPixel(*bitmap, Rect(20, 0, 25, 30), [](TColor c) { return c != clWhite; }));

  canvas.Brush()->SetColor(clAqua);
  canvas.TextRect(Rect(40, 20, 50, 30), 40, 20, L"");  // a solid brush fills R
  EXPECT_EQ(PixelAt(*bitmap, 49, 29), clAqua);
  EXPECT_EQ(PixelAt(*bitmap, 50, 29), clWhite);
  SaveIfFailed(*bitmap, L"Text");
}

TEST(Canvas, DrawFocusRectInvertsADottedRing) {
  auto bitmap = WhiteBitmap(10, 10);
  bitmap->Canvas()->DrawFocusRect(Rect(0, 0, 10, 10));
  // The ring is dotted, so the test looks for any black pixel in the top row and does not rely on
  // a fixed one.
  EXPECT_TRUE(AnyPixel(*bitmap, Rect(0, 0, 10, 1), [](TColor c) { return c == clBlack; }));
  EXPECT_EQ(PixelAt(*bitmap, 5, 5), clWhite);
  // The ring is drawn by inverting, so drawing it again at the same place restores the picture. A
  // caller must therefore pass the same rectangle to remove it.
  bitmap->Canvas()->DrawFocusRect(Rect(0, 0, 10, 10));
  EXPECT_FALSE(AnyPixel(*bitmap, Rect(0, 0, 10, 10), [](TColor c) { return c != clWhite; }));
}

TEST(Canvas, DrawCopiesBitmapsAndShowsMonochromeBlackOnWhite) {
  auto target = WhiteBitmap(30, 30);
  TCanvas& canvas = *target->Canvas();
  TBitmap red(4, 4, pf32bit);
  red.Canvas()->Brush()->SetColor(clRed);
  red.Canvas()->FillRect(Rect(0, 0, 4, 4));
  canvas.Draw(2, 2, &red);
  EXPECT_EQ(PixelAt(*target, 2, 2), clRed);
  // Four pixels starting at 2 end at 5, so 6, 6 is the first pixel outside.
  EXPECT_EQ(PixelAt(*target, 5, 5), clRed);
  EXPECT_EQ(PixelAt(*target, 6, 6), clWhite);

  canvas.StretchDraw(Rect(10, 0, 18, 8), &red);
  EXPECT_EQ(PixelAt(*target, 17, 7), clRed);
  EXPECT_EQ(PixelAt(*target, 18, 8), clWhite);

  TBitmap mono(2, 1, pf1bit);  // left pixel black, right white
  // Only the left pixel is set; the right one is expected to be white from creation.
  mono.Canvas()->SetPixels(0, 0, clBlack);
  canvas.Font()->SetColor(clRed);  // the text colour must not tint a monochrome bitmap
  canvas.Brush()->SetColor(clBlue);
  canvas.Draw(0, 20, &mono);
  EXPECT_EQ(PixelAt(*target, 0, 20), clBlack);
  EXPECT_EQ(PixelAt(*target, 1, 20), clWhite);

  // Null and empty pictures draw nothing and raise nothing. The casts choose the overload, as a
  // bare nullptr would fit both.
  canvas.Draw(0, 25, static_cast<TBitmap*>(nullptr));
  canvas.Draw(0, 25, static_cast<TIcon*>(nullptr));
  TBitmap empty;
  canvas.Draw(0, 25, &empty);
  EXPECT_EQ(PixelAt(*target, 0, 25), clWhite);

  canvas.CopyRect(Rect(20, 20, 22, 22), red.Canvas(), Rect(0, 0, 2, 2));
  EXPECT_EQ(PixelAt(*target, 21, 21), clRed);
  // Unlike Draw with a null picture, copying from a null canvas is an error.
  EXPECT_THROW(canvas.CopyRect(Rect(0, 0, 2, 2), nullptr, Rect(0, 0, 2, 2)), EInvalidOperation);
  SaveIfFailed(*target, L"Draw");
}

// ---- Bitmaps ------------------------------------------------------------------------------------

TEST(Bitmap, NegativeSizeIsRefusedAndTheOldPictureStays) {
  auto bitmap = WhiteBitmap(3, 3);
  bitmap->Canvas()->SetPixels(1, 1, clRed);
  EXPECT_THROW(bitmap->SetSize(-1, 5), EInvalidGraphic);
  EXPECT_THROW(bitmap->SetSize(5, -1), EInvalidGraphic);
  EXPECT_THROW(TBitmap(-2, 2), EInvalidGraphic);
  // The size is refused before the picture is touched, so the old dimensions and pixels are both
  // still there.
  EXPECT_EQ(bitmap->Width(), 3);
  EXPECT_EQ(bitmap->Height(), 3);
  EXPECT_EQ(PixelAt(*bitmap, 1, 1), clRed);
}

TEST(Bitmap, ResizingKeepsThePictureAndNewPartsAreWhite) {
  TBitmap bitmap(4, 4, pf32bit);
  bitmap.Canvas()->Brush()->SetColor(clRed);
  bitmap.Canvas()->FillRect(Rect(0, 0, 4, 4));
  bitmap.SetSize(8, 6);
  EXPECT_EQ(PixelAt(bitmap, 3, 3), clRed);
  // Growing from 4 by 4 to 8 by 6 adds columns 4 to 7 and rows 4 and 5, and these start white.
  EXPECT_EQ(PixelAt(bitmap, 4, 0), clWhite);
  EXPECT_EQ(PixelAt(bitmap, 7, 5), clWhite);
  bitmap.SetSize(2, 2);
  // Shrinking keeps the top left corner of the picture.
  EXPECT_EQ(PixelAt(bitmap, 1, 1), clRed);
}

TEST(Bitmap, ScanLinesAreTopDownRowsOfBlueGreenRed) {
  TBitmap bitmap(5, 3, pf32bit);
  // A row value has blue in its low byte, while a TColor has red there, so 0x0000FF in a row reads
  // back as clBlue.
  bitmap.ScanLine(0)[0] = 0x0000FF;  // blue
  bitmap.ScanLine(2)[4] = 0xFF0000;  // red
  // The difference counts pixels: rows of 5 follow each other without a gap, and the positive sign
  // means that row 0 comes first in memory.
  EXPECT_EQ(bitmap.ScanLine(1) - bitmap.ScanLine(0), 5);
  EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), clBlue);
  EXPECT_EQ(bitmap.Canvas()->Pixels(4, 2), clRed);
  bitmap.Canvas()->SetPixels(1, 0, clLime);
  // The mask leaves out the top byte, which is no part of the colour.
  EXPECT_EQ(bitmap.ScanLine(0)[1] & 0xFFFFFF, 0x00FF00u) << "GDI drawing is flushed first";
}

TEST(Bitmap, ScanLineErrors) {
  TBitmap bitmap(5, 3, pf32bit);
  EXPECT_THROW(bitmap.ScanLine(-1), EInvalidGraphic);
  // With a height of 3 the valid rows are 0 to 2.
  EXPECT_THROW(bitmap.ScanLine(3), EInvalidGraphic);
  TBitmap device(5, 3, pfDevice);
  EXPECT_THROW(device.ScanLine(0), EInvalidGraphic);
  // The right pixel format is not enough; without a size there is no row 0 to hand out.
  TBitmap empty;
  empty.SetPixelFormat(pf32bit);
  EXPECT_THROW(empty.ScanLine(0), EInvalidGraphic);
}

TEST(Bitmap, AnEmptyBitmapHasNoHandleButAUsableCanvas) {
  // One side of zero is enough to make a bitmap empty, whatever the other is.
  TBitmap bitmap(0, 7);
  EXPECT_TRUE(bitmap.Empty());
  EXPECT_EQ(bitmap.Handle(), nullptr);
  bitmap.Canvas()->FillRect(Rect(0, 0, 5, 5));
  EXPECT_TRUE(bitmap.Canvas()->HandleAllocated());
}

TEST(Bitmap, PixelFormatChangesConvertThePicture) {
  TBitmap bitmap(4, 1, pf32bit);
  for (int x = 0; x < 4; ++x) bitmap.ScanLine(0)[x] = x < 2 ? 0x000000 : 0xFFFFFF;
  bitmap.SetMonochrome(true);
  EXPECT_TRUE(bitmap.Monochrome());
  EXPECT_EQ(bitmap.PixelFormat(), pf1bit);
  // Asks GDI for the depth, to show that the picture itself was converted and not just the
  // property.
  BITMAP bm{};
  GetObjectW(bitmap.Handle(), sizeof(bm), &bm);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  bitmap.SetPixelFormat(pf32bit);
  EXPECT_EQ(PixelAt(bitmap, 1, 0), clBlack);
  EXPECT_EQ(PixelAt(bitmap, 2, 0), clWhite);
  bitmap.SetMonochrome(true);
  // Leaving monochrome leads to pfDevice and not back to the pf32bit it had before.
  bitmap.SetMonochrome(false);
  EXPECT_EQ(bitmap.PixelFormat(), pfDevice);
}

TEST(Bitmap, HandleLetsGoOfTheCanvasDCSoTheBitmapCanBeSelectedElsewhere) {
  auto bitmap = WhiteBitmap(4, 4);
  // Makes the canvas select the bitmap into its DC. A bitmap can be in one DC at a time, so
  // Handle() below has to take it out again.
  bitmap->Canvas()->Handle();
  HBITMAP handle = bitmap->Handle();
  UniqueDC other(CreateCompatibleDC(nullptr));
  {
    SelectGuard select(other.Get(), handle);
    // SelectObject returns null when the bitmap is still selected in another DC.
    EXPECT_NE(select.Old(), nullptr);
    SetPixelV(other.Get(), 0, 0, RGB(255, 0, 0));
  }
  bitmap->Canvas()->SetPixels(1, 0, clBlue);  // the canvas takes the bitmap back
  EXPECT_EQ(PixelAt(*bitmap, 0, 0), clRed);
  EXPECT_EQ(PixelAt(*bitmap, 1, 0), clBlue);
}

TEST(Bitmap, AssignCopiesAnIndependentPictureAndNilEmpties) {
  auto source = WhiteBitmap(3, 2);
  source->Canvas()->SetPixels(2, 1, clRed);
  TBitmap copy;
  copy.Assign(source.get());
  EXPECT_EQ(copy.Width(), 3);
  EXPECT_EQ(copy.Height(), 2);
  EXPECT_EQ(copy.PixelFormat(), pf32bit);
  // Painted after the copy was made, so a shared picture would turn the copy's pixel blue as well.
  source->Canvas()->SetPixels(2, 1, clBlue);
  EXPECT_EQ(PixelAt(copy, 2, 1), clRed);
  EXPECT_EQ(PixelAt(copy, 0, 0), clWhite);
  copy.Assign(nullptr);
  EXPECT_TRUE(copy.Empty());
  TFont font;
  EXPECT_THROW(copy.Assign(&font), EConvertError);
}

TEST(Bitmap, SavedFileLoadsBackWithTheSamePixels) {
  auto bitmap = WhiteBitmap(5, 4);
  // The marks sit in opposite corners, so a picture loaded upside down would be noticed: red would
  // then appear at 0, 3.
  bitmap->Canvas()->SetPixels(0, 0, clRed);
  bitmap->Canvas()->SetPixels(4, 3, clBlue);
  wchar_t dir[MAX_PATH], path[MAX_PATH];
  GetTempPathW(MAX_PATH, dir);
  // With 0 as the number, Windows picks a unique name and creates the file, which SaveToFile then
  // overwrites.
  GetTempFileNameW(dir, L"kbm", 0, path);
  bitmap->SaveToFile(path);
  auto loaded = HBITMAP(LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0,
                                   LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  // Deleted before the assertion, so that a failed load leaves no file behind.
  DeleteFileW(path);
  ASSERT_TRUE(loaded);
  TBitmap back;
  back.SetHandle(loaded);  // a bottom-up DIB becomes a top-down 32-bit one
  EXPECT_EQ(back.PixelFormat(), pf32bit);
  ASSERT_EQ(back.Width(), 5);
  ASSERT_EQ(back.Height(), 4);
  EXPECT_EQ(PixelAt(back, 0, 0), clRed);
  EXPECT_EQ(PixelAt(back, 4, 3), clBlue);
  EXPECT_EQ(PixelAt(back, 2, 2), clWhite);
  TBitmap empty;
  EXPECT_THROW(empty.SaveToFile(path), EInvalidGraphic);
}

TEST(Bitmap, ForeignHandlesAndResourcesFailClearly) {
  TBitmap bitmap;
  // The cast satisfies the compiler, so the check that this is no bitmap has to happen at run
  // time.
  EXPECT_THROW(bitmap.SetHandle(HBITMAP(CreateSolidBrush(0))), EInvalidGraphic);
  EXPECT_THROW(bitmap.LoadFromResourceName(GetModuleHandleW(nullptr), L"NOSUCHBITMAP"),
               EResNotFound);
  EXPECT_TRUE(bitmap.Empty());
}

TEST(Bitmap, ReleaseHandleGivesUpOwnership) {
  TBitmap bitmap(3, 3);
  HBITMAP handle = bitmap.ReleaseHandle();
  EXPECT_TRUE(bitmap.Empty());
  EXPECT_EQ(GetObjectType(handle), DWORD(OBJ_BITMAP));
  // The bitmap object has given the handle up, so the test must delete it.
  DeleteObject(handle);
}

TEST(Bitmap, OnChangeFiresForNewPictures) {
  TBitmap bitmap;
  int changes = 0;
  bitmap.OnChange = [&](TObject*) { ++changes; };
  bitmap.SetSize(2, 2);
  bitmap.SetSize(2, 2);
  bitmap.SetPixelFormat(pf32bit);
  // The first SetSize and the change of format count; setting the same size again does not.
  EXPECT_EQ(changes, 2);
}

// ---- Pattern bitmaps ----------------------------------------------------------------------------

TEST(PatternBitmap, CachedPerPairAsAnEightByEightChecker) {
  // Drops patterns cached by earlier tests, so that this one starts from an empty cache.
  ResetPatternCache();
  TBitmap* a = AllocPatternBitmap(clWhite, clRed);
  EXPECT_EQ(AllocPatternBitmap(clWhite, clRed), a);
  // The same two colours in the other order are a different pattern.
  TBitmap* b = AllocPatternBitmap(clRed, clWhite);
  EXPECT_NE(b, a);
  EXPECT_EQ(a->Width(), 8);
  EXPECT_EQ(a->Height(), 8);
  TCanvas& c = *a->Canvas();
  // The second colour goes where x + y is even and the first where it is odd, so the swapped pair
  // has white at 0, 0.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(c.Pixels(x, y), (x + y) % 2 == 0 ? clRed : clWhite) << x << ", " << y;
  EXPECT_EQ(b->Canvas()->Pixels(0, 0), clWhite);
  ResetPatternCache();
}

TEST(PatternBitmap, SystemColoursAreReadAgain) {
  ResetPatternCache();
  COLORREF saved = GetSysColor(COLOR_BTNFACE);
  TBitmap* pattern = AllocPatternBitmap(clBtnFace, clBlack);
  EXPECT_EQ(pattern->Canvas()->Pixels(1, 0), TColor(saved));
  INT element = COLOR_BTNFACE;
  // Picks a colour that differs from the current one; otherwise the test could pass without the
  // pattern being painted again.
  COLORREF changed = saved == RGB(10, 20, 30) ? RGB(40, 50, 60) : RGB(10, 20, 30);
  SetSysColors(1, &element, &changed);
  TBitmap* again = AllocPatternBitmap(clBtnFace, clBlack);
  // Read while the changed colour is in force. The checks wait until the old one is restored,
  // because SetSysColors affects the whole desktop.
  TColor seen = again->Canvas()->Pixels(1, 0);
  SetSysColors(1, &element, &saved);
  // The same bitmap object comes back with new pixels, so a pointer obtained earlier shows the new
  // colour too.
  EXPECT_EQ(again, pattern);
  EXPECT_EQ(seen, TColor(changed));
  ResetPatternCache();
}

// ---- Icons --------------------------------------------------------------------------------------

TEST(Icon, OwnsItsHandleAndDraws) {
  auto target = WhiteBitmap(40, 40);
  TIcon icon;
  // LoadIconW with a null module gives a shared system icon that must not be destroyed. TIcon owns
  // its handle, so it is given a copy.
  icon.SetHandle(CopyIcon(LoadIconW(nullptr, IDI_ERROR)));
  EXPECT_EQ(icon.Width(), GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(icon.Height(), GetSystemMetrics(SM_CYICON));
  target->Canvas()->Draw(0, 0, &icon);
  EXPECT_TRUE(AnyPixel(*target, Rect(0, 0, icon.Width(), icon.Height()),
                       [](TColor c) { return c != clWhite; }));
  TIcon copy;
  copy.Assign(&icon);
  // Each icon needs a handle of its own, since each one destroys what it holds.
  EXPECT_NE(copy.Handle(), icon.Handle());
  EXPECT_EQ(copy.Width(), icon.Width());
  EXPECT_THROW(icon.LoadFromResourceName(GetModuleHandleW(nullptr), L"NOSUCHICON"), EResNotFound);
}
