// Colour sets and the colour palette: the default set's names and colours, colour names and
// hexadecimal texts, the swatch a colour selects (system colours by their current value), clicks
// on swatches, sets that change size or go away, and what a swatch paints.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/ItemRig.h"
#include "items/KovaToolPals.h"
#include "items/PaletteRig.h"
#include "vcl/TestPixels.h"

using namespace kova;
using namespace kova_test;

namespace {

// A set of its own: Cols x Rows cells, each colour and name from a table of its cells by index
// (row-major); cells past the table have no colour.
class TTableSet : public TKovaCustomColorSet {
 public:
  // Name may be empty while Color is set: the cell then has a swatch, but its colour is named by
  // its hexadecimal text.
  struct TEntry {
    const wchar_t* Name;
    TColor Color;
  };
  TTableSet(int Cols, int Rows, std::vector<TEntry> Entries)
      : TKovaCustomColorSet(nullptr), FEntries(std::move(Entries)) {
    // The index uses the set's current width, so a new grid size lays the same table over new
    // rows. With four columns and five entries, cell (0, 1) is index 4, the last entry, and (1, 1)
    // is index 5, past the table. Without the column check, (4, 0) would also reach index 4. A
    // negative row turns into a huge size_t and fails the size check. On an early return Name and
    // Color stay as the caller set them.
    OnGetColorInfo = [this](vcl::TObject*, int Col, int Row, String& Name, TColor& Color) {
      const size_t index = size_t(Col + Row * ColCount());
      if (Col < 0 || Col >= ColCount() || index >= FEntries.size()) return;
      Name = FEntries[index].Name;
      Color = FEntries[index].Color;
    };
    SetGridSize(Cols, Rows);
  }

 private:
  std::vector<TEntry> FEntries;
};

// Sets the system's button face for one test and puts the old one back.
class TButtonFace {
 public:
  // The old colour is read in the initializer, before the body replaces it. The system's colours
  // are shared by the whole desktop, so the destructor must put it back even when a failed
  // assertion ends the test early.
  explicit TButtonFace(COLORREF Color) : FOld(GetSysColor(COLOR_BTNFACE)) { Set(Color); }
  ~TButtonFace() { Set(FOld); }

 private:
  static void Set(COLORREF Color) {
    const INT element = COLOR_BTNFACE;
    SetSysColors(1, &element, &Color);
  }
  COLORREF FOld;
};

TEST(ColorSet, TheDefaultSetHasEightByFiveNamedColours) {
  TKovaCustomColorSet* set = DefaultColorSet();
  EXPECT_EQ(set->ColCount(), 8);
  EXPECT_EQ(set->RowCount(), 5);
  // A TColor keeps blue in the high byte and red in the low one: Orange, 0x0066FF, is red FF,
  // green 66, blue 00. The last three cases lie one column past the grid, one row past it and one
  // column before it, and expect an empty name and clNone.
  struct {
    int Col, Row;
    const wchar_t* Name;
    TColor Color;
  } const cases[] = {
      {0, 0, L"Black", 0x000000},
      {1, 0, L"Brown", 0x003399},
      {5, 0, L"Dark blue", 0x800000},
      {7, 0, L"Gray-80%", 0x333333},
      {1, 1, L"Orange", 0x0066FF},
      {6, 1, L"Blue-Gray", 0x996666},
      {0, 2, L"Red", 0x0000FF},
      {2, 2, L"Lime", 0x00CC99},
      {0, 3, L"Pink", 0xFF00FF},
      {7, 3, L"Gray-25%", 0xC0C0C0},
      {4, 4, L"Light Turquoise", 0xFFFFCC},
      {7, 4, L"White", 0xFFFFFF},
      {8, 0, L"", vcl::clNone},
      {0, 5, L"", vcl::clNone},
      {-1, 0, L"", vcl::clNone},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(set->NameAt(c.Col, c.Row), c.Name) << c.Col << "," << c.Row;
    EXPECT_EQ(set->ColorAt(c.Col, c.Row), c.Color) << c.Col << "," << c.Row;
  }
}

TEST(ColorSet, NamesColoursOrWritesThemAsHexadecimal) {
  // The first cell holds the system colour constant itself, not its value, so looking up either
  // one has to resolve the cell's colour as well. The other two cells share one colour to show
  // that the search does not go on to a later cell with a name.
  TTableSet own(3, 1, {{L"Face", vcl::clBtnFace}, {L"", 0x00FF00}, {L"Green", 0x00FF00}});
  const TColor face = vcl::ColorToRGB(vcl::clBtnFace);
  struct {
    TKovaCustomColorSet* Set;
    TColor Color;
    const wchar_t* Name;
  } const cases[] = {
      {DefaultColorSet(), vcl::clNone, L"None"},
      {DefaultColorSet(), 0x0000FF, L"Red"},
      {DefaultColorSet(), 0xC0C0C0, L"Gray-25%"},
      {DefaultColorSet(), 0x123456, L"#563412"},  // blue 12, green 34, red 56
      {&own, vcl::clBtnFace, L"Face"},            // system colours by their current value
      {&own, face, L"Face"},
      {&own, 0x00FF00, L"#00FF00"},  // the first match has no name
  };
  for (const auto& c : cases) {
    String name;
    c.Set->GetColorName(c.Color, name);
    EXPECT_EQ(name, c.Name) << std::hex << c.Color;
  }
}

class ColorPalTest : public TMeasuringThemeTest {
 protected:
  // The count belongs to the fixture and is not reset here, so a test that watches several
  // palettes in turn must set it to zero itself.
  void Watch(TKovaColorPalette& Palette) {
    Palette.OnChange = [this](vcl::TObject*) { ++Changes; };
  }
  int Changes = 0;
};

TEST_F(ColorPalTest, SettingAColourSelectsItsSwatch) {
  struct {
    TColor Color;
    const char* Cell;
    TColor Stored;
    const wchar_t* Name;
  } const cases[] = {
      {0x0000FF, "0,2", 0x0000FF, L"Red"},
      {vcl::clNone, "none", vcl::clNone, L"None"},
      {0x123456, "none", 0x123456, L"#563412"},
      {0xFFFFFF, "7,4", 0xFFFFFF, L"White"},
  };
  for (const auto& c : cases) {
    TKovaColorPalette palette(nullptr);
    // A new palette's colour is already clNone, so the clNone case would be no change at all
    // without another colour first. Watch comes after this call, which keeps the black from being
    // counted.
    palette.SetColor(0x000000);
    Watch(palette);
    Changes = 0;
    palette.SetColor(c.Color);
    EXPECT_EQ(Cell(palette.SelectedCell()), c.Cell) << c.Name;
    EXPECT_EQ(palette.Color(), c.Stored) << c.Name;
    EXPECT_EQ(palette.GetColorName(palette.Color()), c.Name);
    EXPECT_EQ(Changes, 1) << c.Name;
    palette.SetColor(c.Color);
    EXPECT_EQ(Changes, 1) << c.Name << ": the same colour again";
  }
}

TEST_F(ColorPalTest, TheButtonFaceSelectsTheGreySwatchOfItsValueAndTakesItsColour) {
  // The value is the default set's Gray-25%, cell (7, 3), so the test does not depend on the
  // desktop's own button face. The palette then keeps the plain value 0xC0C0C0, not the system
  // colour constant.
  TButtonFace grey(RGB(0xC0, 0xC0, 0xC0));
  TKovaColorPalette palette(nullptr);
  Watch(palette);
  palette.SetColor(vcl::clBtnFace);
  EXPECT_EQ(Cell(palette.SelectedCell()), "7,3");
  EXPECT_EQ(palette.Color(), 0xC0C0C0);
  EXPECT_EQ(palette.GetColorName(vcl::clBtnFace), L"Gray-25%");
  EXPECT_EQ(Changes, 1);
}

TEST_F(ColorPalTest, ADefaultPaletteHasSwatchesWithTheirNamesAsHints) {
  TItemRig rig(VIEW_NORMALTOOLBAR, tb::tbvsToolbar);
  auto* palette = rig.Add<TKovaColorPalette>();
  rig.View()->UpdatePositions();
  EXPECT_TRUE(palette->HasOption(tb::tboShowHint));
  EXPECT_TRUE(palette->HasPaletteOption(tpoCustomImages));
  EXPECT_EQ(palette->Color(), vcl::clNone);
  // Each swatch takes 18 x 18 pixels, so eight columns by five rows measure 144 x 90.
  EXPECT_EQ(rig.Measure(palette), (vcl::TSize{8 * 18, 5 * 18}));
  tb::TTBItemViewer* viewer = rig.ViewerOf(palette);
  vcl::THintInfo info;
  // Half a swatch is 9 pixels, and two whole rows of 18 come before row 2. The offset (9, 45) is
  // therefore the middle of cell (0, 2), the red one.
  info.CursorPos = {viewer->BoundsRect().Left + 9, viewer->BoundsRect().Top + 2 * 18 + 9};
  rig.View()->HintShow(info);
  EXPECT_EQ(info.HintStr, L"Red");
}

TEST_F(ColorPalTest, ClickingASwatchSetsTheColourOnceAndRunsTheItem) {
  TItemRig rig(VIEW_NORMALTOOLBAR, tb::tbvsToolbar);
  auto* palette = rig.Add<TKovaColorPalette>();
  Watch(*palette);
  int clicks = 0;
  palette->OnClick = [&](vcl::TObject*) { ++clicks; };
  rig.View()->UpdatePositions();
  const vcl::TRect bounds = rig.ViewerOf(palette)->BoundsRect();
  // The middle of cell (0, 2) again. Move, press and release all use this one point, and together
  // they must give one change and one click.
  const vcl::TPoint red{bounds.Left + 9, bounds.Top + 2 * 18 + 9};
  rig.View()->MouseMove(red);
  rig.View()->MouseDown(0, red);
  rig.View()->MouseUp(red);
  EXPECT_EQ(palette->Color(), 0x0000FF);
  EXPECT_EQ(Cell(palette->SelectedCell()), "0,2");
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ColorPalTest, ASetOfFourByTwoMeasures72By36AndItsCellsWithoutColourAreAbsent) {
  TItemRig rig(VIEW_NORMALTOOLBAR, tb::tbvsToolbar);
  // Five entries fill the first row and cell (0, 1); indexes 5 to 7 have no entry, so the last
  // three cells of the second row are absent. Setting colour 5 must find index 4, which is column
  // 0 of row 1.
  TTableSet set(4, 2, {{L"A", 1}, {L"B", 2}, {L"C", 3}, {L"D", 4}, {L"E", 5}});
  auto* palette = rig.Add<TKovaColorPalette>();
  palette->SetColorSet(&set);
  rig.View()->UpdatePositions();
  EXPECT_EQ(palette->ColCount(), 4);
  EXPECT_EQ(palette->RowCount(), 2);
  EXPECT_EQ(rig.Measure(palette), (vcl::TSize{72, 36}));
  auto* viewer = dynamic_cast<TKovaToolViewer*>(rig.ViewerOf(palette));
  EXPECT_TRUE(viewer->IsCellVisible({0, 1}));
  EXPECT_FALSE(viewer->IsCellVisible({1, 1}));
  palette->SetColor(5);
  EXPECT_EQ(Cell(palette->SelectedCell()), "0,1");
  EXPECT_EQ(palette->GetColorName(3), L"C");
}

TEST_F(ColorPalTest, PalettesFollowTheirSetsSizeClampedAndDropASetThatGoes) {
  // The set is on the heap so that the test can destroy it while a palette still uses it.
  auto set = std::make_unique<TTableSet>(4, 2, std::vector<TTableSet::TEntry>{});
  TKovaColorPalette first(nullptr), second(nullptr);
  first.SetColorSet(set.get());
  second.SetColorSet(set.get());
  // Both palettes must follow one call on the set. The sizes are out of range on either side: 0
  // columns becomes 1 and 250 rows becomes 100.
  set->SetGridSize(0, 250);
  for (TKovaColorPalette* palette : {&first, &second}) {
    EXPECT_EQ(palette->ColCount(), 1);
    EXPECT_EQ(palette->RowCount(), 100);
  }
  // Without a set of its own a palette shows the default one, hence 8 x 5. It must also stop
  // listening to the old set: the next resize to 3 x 3 reaches only the first palette.
  second.SetColorSet(nullptr);
  EXPECT_EQ(second.ColCount(), 8);
  EXPECT_EQ(second.RowCount(), 5);
  set->SetGridSize(3, 3);
  EXPECT_EQ(second.ColCount(), 8);
  EXPECT_EQ(first.ColCount(), 3);
  // The first palette is still attached here. It must forget the set and return to the default
  // one, where red selects cell (0, 2) again.
  set.reset();
  EXPECT_EQ(first.ColorSet(), nullptr);
  EXPECT_EQ(first.ColCount(), 8);
  EXPECT_EQ(first.RowCount(), 5);
  first.SetColor(0x0000FF);
  EXPECT_EQ(Cell(first.SelectedCell()), "0,2");
}

TEST_F(ColorPalTest, APaletteFreedBeforeItsSetLeavesItsList) {
  TTableSet set(2, 2, {});
  {
    // The inner block ends the palette's life while the set lives on, the reverse of the order in
    // the test above.
    TKovaColorPalette palette(nullptr);
    palette.SetColorSet(&set);
  }
  set.SetGridSize(3, 3);  // must not reach the freed palette
  EXPECT_EQ(set.ColCount(), 3);
}

// Swatches as the Default theme paints them: a shadow frame around the colour, an empty frame
// while disabled.
TEST(ColorPalPixels, ASwatchIsItsColourInAShadowFrame) {
  for (bool enabled : {true, false}) {
    TItemRig rig(VIEW_NORMALTOOLBAR, tb::tbvsToolbar);
    auto* palette = rig.Add<TKovaColorPalette>();
    palette->SetEnabled(enabled);
    rig.View()->UpdatePositions();
    // The bitmap has exactly the palette's size and the viewer paints at its origin, so the pixel
    // positions below are cell positions times 18 plus an offset within the cell.
    vcl::TBitmap bitmap(8 * 18, 5 * 18, vcl::pf32bit);
    // Fuchsia differs from the red and the white expected below, so a swatch that was not painted
    // cannot pass for a painted one.
    bitmap.Canvas()->Brush()->SetColor(vcl::clFuchsia);
    bitmap.Canvas()->FillRect({0, 0, bitmap.Width(), bitmap.Height()});
    rig.ViewerOf(palette)->Paint(bitmap.Canvas(), {0, 0, bitmap.Width(), bitmap.Height()}, false,
                                 false, true);
    // The red swatch, cell (0, 2): its 12 x 12 image at (3, 39).
    const TColor shadow = vcl::ColorToRGB(vcl::clBtnShadow);
    EXPECT_EQ(PixelAt(bitmap, 3, 39), shadow) << enabled;
    EXPECT_EQ(PixelAt(bitmap, 14, 50), shadow) << enabled;
    if (enabled) {
      // The image spans 3 to 14 across and 39 to 50 down. Its frame is one pixel wide, which
      // leaves (4, 40) and (13, 49) as the first and last pixels of the colour.
      EXPECT_EQ(PixelAt(bitmap, 4, 40), 0x0000FF);
      EXPECT_EQ(PixelAt(bitmap, 13, 49), 0x0000FF);
      EXPECT_EQ(PixelAt(bitmap, 18 * 7 + 8, 4 * 18 + 8), 0xFFFFFF);  // white, cell (7, 4)
    } else {
      EXPECT_NE(PixelAt(bitmap, 4, 40), 0x0000FF);
    }
    SaveIfFailed(bitmap, enabled ? L"ColorPalSwatches.bmp" : L"ColorPalSwatchesDisabled.bmp");
  }
}

}  // namespace
