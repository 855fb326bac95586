// The tool palette: its measured grid, which cells exist, what each cell hands the theme, the
// keyboard walk over the grid and out of it, arriving from the items around it, clicks with the
// cell events, and the cell hints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ItemRig.h"
#include "items/KovaToolPals.h"
#include "items/PaletteRig.h"

using namespace kova;
using namespace kova_test;

namespace {

// Checks the tool palette without a real window pointer: a rig holds a view, AddPalette puts a
// palette in it, and the tests then measure it, paint it into a list of recorded calls, or send
// mouse and key events to the view and its viewer. Results are read back as the viewer's hot cell,
// the palette's selected cell and the events logged. AddPalette lays the view out itself, and
// several tests lay it out again after changing the palette and before using its viewer. Clicks is
// shared with the palettes' OnClick handlers, so tests that need an exact count set it to 0 first.
class ToolPalTest : public TMeasuringThemeTest {
 protected:
  // A palette of Cols x Rows in Rig, showing Images when given.
  TKovaToolPalette* AddPalette(TItemRig& Rig, int Cols, int Rows,
                               vcl::TCustomImageList* Images = nullptr) {
    auto* palette = Rig.Add<TKovaToolPalette>(L"Palette");
    palette->SetColCount(Cols);
    palette->SetRowCount(Rows);
    palette->SetImages(Images);
    palette->OnClick = [this](vcl::TObject*) { ++Clicks; };
    // The layout is done here so that callers can ask for the viewer and its bounds straight away.
    Rig.View()->UpdatePositions();
    return palette;
  }
  static TKovaToolViewer* ViewerOf(TItemRig& Rig, TKovaCustomToolPalette* Palette) {
    // The result is null when the item's viewer is of another type, and the tests use it without
    // checking.
    return dynamic_cast<TKovaToolViewer*>(Rig.ViewerOf(Palette));
  }
  // The centre of a cell of the toolbar rig's 22 x 22 cells, in the view's window.
  static vcl::TPoint CellCentre(TKovaToolViewer* Viewer, int Col, int Row) {
    // Cell (2,1) gives 2 * 22 + 11 = 55 and 22 + 11 = 33 from the viewer's corner. This holds only
    // for 22 x 22 cells, so not for palettes with other image sizes or stretched ones.
    return {Viewer->BoundsRect().Left + Col * 22 + 11, Viewer->BoundsRect().Top + Row * 22 + 11};
  }
  static void Click(TItemRig& Rig, vcl::TPoint P) {
    // The move comes first so that the cell under P is the hot one before the button goes down.
    Rig.View()->MouseMove(P);
    Rig.View()->MouseDown(0, P);
    Rig.View()->MouseUp(P);
  }

  TImages Thirty{30};
  int Clicks = 0;
};

// ---- Measuring and existing cells ------------------------------------------------------------

TEST_F(ToolPalTest, CellsAreTheImageSizePlusSixOr22WithoutImages) {
  TItemRig rig(VIEW_NORMALTOOLBAR, tb::tbvsToolbar);
  TKovaToolPalette* bare = AddPalette(rig, 6, 6);
  // Without images a cell is 22 x 22, so six of them make 132 each way.
  EXPECT_EQ(rig.Measure(bare), (vcl::TSize{132, 132}));
  TImages wide(4);
  wide.SetSize(20, 10);
  // The images are 20 x 10, so the cells are 26 x 16: two columns give 52 and three rows give 48.
  TKovaToolPalette* withImages = AddPalette(rig, 2, 3, &wide);
  EXPECT_EQ(rig.Measure(withImages), (vcl::TSize{52, 48}));
  // The image size event, then nothing more from the plain palette's cell hook.
  withImages->OnCalcImageSize = [](TKovaCustomToolPalette*, vcl::TCanvas*, int& W, int& H) {
    // The event replaces the list's 20 x 10 by 4 x 1. The six pixels are still added, so cells are
    // 10 x 7 and the 2 x 3 grid measures 20 x 21.
    W = 4;
    H = 1;
  };
  EXPECT_EQ(rig.Measure(withImages), (vcl::TSize{20, 21}));
  // Never smaller than 8 x 8.
  withImages->SetColCount(1);
  withImages->SetRowCount(1);
  // One cell is 10 x 7 and only the height is raised to 8. The minimum applies to the whole
  // palette and not to each cell: the three rows above gave 21, not 24.
  EXPECT_EQ(rig.Measure(withImages), (vcl::TSize{10, 8}));
}

TEST_F(ToolPalTest, InAMenuTheCellsStartAtTheCaptionColumn) {
  TItemRig rig(VIEW_POPUPMENU, tb::tbvsMenu);
  TKovaToolPalette* palette = AddPalette(rig, 3, 2);
  // The constants cancel out, so the indent equals the popup margin.
  const int indent = 1 + GetPopupMargin(rig.ViewerOf(palette)) + 2 - 3;
  // A menu adds the indent on the left and three pixels on the right of the cells, but nothing to
  // the height.
  EXPECT_EQ(rig.Measure(palette), (vcl::TSize{3 * 22 + indent + 3, 2 * 22}));
  TKovaToolViewer* viewer = ViewerOf(rig, palette);
  // Left of the indent there is no cell, not column 0.
  EXPECT_EQ(Cell(viewer->CellAt(indent - 1, 5)), "none");
  EXPECT_EQ(Cell(viewer->CellAt(indent, 5)), "0,0");
  // This is the last pixel of the last cell: 2 * 22 + 21 = 65 past the indent and 43 down in a
  // grid 66 x 44. One pixel further right begins the three-pixel strip, which belongs to no cell.
  EXPECT_EQ(Cell(viewer->CellAt(indent + 2 * 22 + 21, 43)), "2,1");
  EXPECT_EQ(Cell(viewer->CellAt(indent + 3 * 22, 5)), "none");
}

TEST_F(ToolPalTest, AStretchedPaletteSharesItsRoomAmongTheCells) {
  TItemRig rig(VIEW_NORMALTOOLBAR, tb::tbvsToolbar);
  TKovaToolPalette* palette = AddPalette(rig, 2, 3);
  palette->SetStretch(true);
  rig.View()->UpdatePositions();
  TKovaToolViewer* viewer = ViewerOf(rig, palette);
  // Edges are rounded down from the total, so no pixel is lost. With 51 pixels for two columns the
  // edge is at 25 and the second column gets 26; with 31 for three rows the edges are at 10 and 20
  // and the last row gets 11.
  struct {
    int Col, Row;
    TRect R;
  } const rects[] = {{0, 0, {0, 0, 25, 10}}, {1, 0, {25, 0, 51, 10}}, {1, 2, {25, 20, 51, 31}}};
  for (const auto& c : rects) {
    TRect r;
    // The cells are cut from the rectangle passed in, which need not be the viewer's own bounds.
    viewer->GetCellRect({0, 0, 51, 31}, c.Col, c.Row, r);
    EXPECT_EQ(r, c.R) << c.Col << "," << c.Row;
  }
  // The hit test divides the viewer's own size, 44 x 66.
  ASSERT_EQ(viewer->BoundsRect().Width(), 44);
  ASSERT_EQ(viewer->BoundsRect().Height(), 66);
  // Pixels 21 and 22 lie on either side of the first cell border, and (43,65) is the last pixel of
  // the 44 x 66 grid.
  EXPECT_EQ(Cell(viewer->CellAt(21, 21)), "0,0");
  EXPECT_EQ(Cell(viewer->CellAt(22, 22)), "1,1");
  EXPECT_EQ(Cell(viewer->CellAt(43, 65)), "1,2");
}

TEST_F(ToolPalTest, CountsClampToOneToAHundred) {
  // The values sit on both sides of each limit: 0 and 1, then 100 and 101. The setters clamp
  // without an owner or a view.
  struct {
    int Value, Stored;
  } const cases[] = {{0, 1}, {-7, 1}, {1, 1}, {37, 37}, {100, 100}, {101, 100}, {100000, 100}};
  TKovaToolPalette palette(nullptr);
  for (const auto& c : cases) {
    palette.SetColCount(c.Value);
    palette.SetRowCount(c.Value);
    EXPECT_EQ(palette.ColCount(), c.Stored) << c.Value;
    EXPECT_EQ(palette.RowCount(), c.Stored) << c.Value;
  }
}

TEST_F(ToolPalTest, ThirtyImagesInSixBySixShowThirtyCellsAndNoLastRow) {
  TItemRig rig(VIEW_NORMALTOOLBAR, tb::tbvsToolbar);
  // Images fill the grid row by row, so cell (Col, Row) shows image Row * 6 + Col. The last row
  // would need images 30 to 35, which a list of thirty does not have.
  TKovaToolPalette* palette = AddPalette(rig, 6, 6, &Thirty);
  const std::vector<std::string> calls = rig.Paint(palette, rig.Measure(palette), false, false);
  int buttons = 0;
  // Searching backwards from position 0 finds the text only at the start of the call, so each
  // matching call adds 1.
  for (const std::string& call : calls) buttons += call.rfind("Button ", 0) == 0;
  EXPECT_EQ(buttons, 30);
  // Image 29 belongs to cell (5,4). Three pixels inside the cell gives 5 * 22 + 3 = 113 and 4 * 22
  // + 3 = 91. The 33 characters stop at the brace, which leaves the state out of the comparison.
  EXPECT_EQ(calls.back().substr(0, 33), "Image (113,91,129,107) index=29 {");
  TKovaToolViewer* viewer = ViewerOf(rig, palette);
  EXPECT_TRUE(viewer->IsCellVisible({5, 4}));
  for (int col = 0; col < 6; ++col) EXPECT_FALSE(viewer->IsCellVisible({col, 5})) << col;
  // With custom images every cell of the grid exists, unless the owner hides it.
  palette->SetPaletteOptions(tpoCustomImages);
  palette->OnGetCellVisible = [](TKovaCustomToolPalette*, int Col, int Row, bool& Visible) {
    // The diagonal is hidden, so (5,5) goes while (0,5), which has no image, now exists. Cell
    // (6,0) stays absent even though this handler would show it, because it lies outside the grid.
    Visible = Col != Row;
  };
  rig.View()->UpdatePositions();
  EXPECT_TRUE(viewer->IsCellVisible({0, 5}));
  EXPECT_FALSE(viewer->IsCellVisible({5, 5}));
  EXPECT_FALSE(viewer->IsCellVisible({6, 0}));
}

TEST_F(ToolPalTest, AnImageListThatShrinksLeavesItsCellsAbsent) {
  TItemRig rig(VIEW_NORMALTOOLBAR, tb::tbvsToolbar);
  TImages images(4);
  TKovaToolPalette* palette = AddPalette(rig, 2, 2, &images);
  // Deleting from the end keeps the index of the second call valid. The grid stays 2 x 2, but its
  // second row has lost images 2 and 3.
  images.Delete(3);
  images.Delete(2);
  const std::vector<std::string> calls = rig.Paint(palette, rig.Measure(palette), false, false);
  EXPECT_EQ(calls.size(), 4u);  // two buttons with their images
  palette->SetImages(nullptr);
  // Four calls again, but for another reason: with no list all four cells exist, and each paints a
  // button without an image.
  EXPECT_EQ(rig.Paint(palette, rig.Measure(palette), false, false).size(), 4u);
}

// ---- What the theme is handed ---------------------------------------------------------------

TEST_F(ToolPalTest, HotPushedAndSelectedCellsAreTheirOwnButtons) {
  TItemRig rig(VIEW_NORMALTOOLBAR, tb::tbvsToolbar);
  // The four calls expected below cover only the first two columns: the third cell has no image in
  // the rig's list and is not painted.
  TKovaToolPalette* palette = AddPalette(rig, 3, 1, rig.Images());
  palette->SetSelectedCell({1, 0});
  rig.View()->UpdatePositions();
  TKovaToolViewer* viewer = ViewerOf(rig, palette);
  rig.View()->MouseMove(CellCentre(viewer, 0, 0));
  ASSERT_EQ(Cell(viewer->HotCell()), "0,0");
  const std::string base = "vt=1001 opt=00 en=1 pu=";
  // Only the hot cell takes the pushed state: (0,0) has pu=1 and ch=0, while the selected cell
  // (1,0) has ch=1 and stays unpushed.
  EXPECT_EQ(rig.Paint(palette, {66, 22}, true, true),
            (std::vector<std::string>{
                "Button (0,0,22,22) {" + base +
                    "1 hover=2 ch=0 img=1:16x16 vert=0 split=0 popup=0 margin=0}",
                "Image (3,3,19,19) index=0 {" + base +
                    "1 hover=2 ch=0 img=1:16x16 vert=0 split=0 popup=0 margin=0}",
                "Button (22,0,44,22) {" + base +
                    "0 hover=0 ch=1 img=1:16x16 vert=0 split=0 popup=0 margin=0}",
                "Image (25,3,41,19) index=1 {" + base +
                    "0 hover=0 ch=1 img=1:16x16 vert=0 split=0 popup=0 margin=0}"}));
  // Not the view's selection: no cell is hot.
  const std::vector<std::string> idle = rig.Paint(palette, {66, 22}, false, false);
  // The size is asserted because idle[0] is read next. Cell (1,0) would still be checked here, so
  // the look tested is that of the first cell.
  ASSERT_EQ(idle.size(), 4u);
  EXPECT_NE(idle[0].find("pu=0 hover=0 ch=0"), std::string::npos) << idle[0];
}

TEST_F(ToolPalTest, InAMenuTheLineFrameComesFirstAndADisabledPaletteShowsTheKeyboardCell) {
  TItemRig rig(VIEW_POPUPMENU, tb::tbvsMenu);
  TKovaToolPalette* palette = AddPalette(rig, 2, 1);
  palette->SetEnabled(false);
  palette->OnDrawCellImage = [](TKovaCustomToolPalette*, vcl::TCanvas*, const TRect& R, int Col,
                                int Row, bool Selected, bool Hot, bool Enabled) {
    // The handler writes into the same list as the theme, which lets the test check that each
    // cell's image comes after its button.
    Script().Calls.push_back("Cell " + Describe(R) + " " + std::to_string(Col) + "," +
                             std::to_string(Row) + " selected=" + std::to_string(Selected) +
                             " hot=" + std::to_string(Hot) + " enabled=" + std::to_string(Enabled));
  };
  TKovaToolViewer* viewer = ViewerOf(rig, palette);
  // Selecting the palette with no item selected before it leaves it without a hot cell, so the
  // Right key below goes to the first cell.
  rig.View()->Select(viewer, false);
  WORD key = VK_RIGHT;
  viewer->KeyDown(key, 0);
  const int indent = GetPopupMargin(viewer);  // 1 + margin + 2 - 3
  const vcl::TSize size = rig.Measure(palette);
  const std::vector<std::string> calls = rig.Paint(palette, size, true, false);
  // One frame for the whole line, then a button and an image for each of the two cells.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].rfind("MenuItemFrame " + Describe(TRect(0, 0, size.cx, size.cy)), 0), 0u)
      << calls[0];
  EXPECT_NE(calls[1].find("Button " + Describe(vcl::Bounds(indent, 0, 22, 22)) +
                          " {vt=2001 opt=00 en=0 pu=0 hover=1"),
            std::string::npos)
      << calls[1];
  EXPECT_EQ(calls[2], "Cell " + Describe(vcl::Bounds(indent + 3, 3, 16, 16)) +
                          " 0,0 selected=0 hot=1 enabled=0");
  EXPECT_NE(calls[3].find("hover=0"), std::string::npos) << calls[3];
}

// ---- Keyboard -------------------------------------------------------------------------------

TEST_F(ToolPalTest, KeysWalkTheGridAndLeaveItAtItsEdges) {
  TItemRig rig(VIEW_POPUPMENU, tb::tbvsMenu);
  TKovaToolPalette* palette = AddPalette(rig, 6, 6, &Thirty);
  TKovaToolViewer* viewer = ViewerOf(rig, palette);
  rig.View()->Select(viewer, false);
  // The steps form one walk: each starts at the cell where the previous one ended, so rows cannot
  // be reordered or removed alone. Left and Right cross row ends, as from (5,0) to (0,1) and back.
  // A key that finds no cell to go to is not consumed and the hot cell stays, which lets the menu
  // move to another item.
  struct {
    WORD Key;
    const char* Hot;
    bool Consumed;
    const char* Selected;
  } const steps[] = {
      {'A', "none", false, "none"},      // no current cell: only the navigation keys start
      {VK_RETURN, "0,0", true, "none"},  // Enter too: it goes to the first cell, picks nothing
      {VK_END, "5,0", true, "none"},    {VK_RIGHT, "0,1", true, "none"},
      {VK_LEFT, "5,0", true, "none"},   {VK_UP, "5,0", false, "none"},
      {VK_NEXT, "5,0", false, "none"},  // row 5 does not exist
      {VK_DOWN, "5,1", true, "none"},   {VK_DOWN, "5,2", true, "none"},
      {VK_DOWN, "5,3", true, "none"},   {VK_DOWN, "5,4", true, "none"},
      {VK_RIGHT, "5,4", false, "none"},  // (0, 5) does not exist
      {VK_DOWN, "5,4", false, "none"},  {VK_HOME, "0,4", true, "none"},
      {VK_PRIOR, "0,0", true, "none"},  {VK_LEFT, "0,0", false, "none"},
      {VK_RIGHT, "1,0", true, "none"},  {'A', "1,0", false, "none"},
      {VK_RETURN, "1,0", false, "1,0"},  // picked; the view runs the item
  };
  for (const auto& step : steps) {
    // KeyDown takes the key by reference and sets it to 0 when it has used it, so each step needs
    // its own copy.
    WORD key = step.Key;
    viewer->KeyDown(key, 0);
    EXPECT_EQ(key == 0, step.Consumed) << "key " << step.Key << " to " << step.Hot;
    EXPECT_EQ(Cell(viewer->HotCell()), step.Hot) << "key " << step.Key;
    EXPECT_EQ(Cell(palette->SelectedCell()), step.Selected) << "key " << step.Key;
  }
}

TEST_F(ToolPalTest, WithoutAHotCellTheKeysStartFromTheSelectedOne) {
  TItemRig rig(VIEW_POPUPMENU, tb::tbvsMenu);
  TKovaToolPalette* palette = AddPalette(rig, 4, 4);
  palette->SetSelectedCell({2, 2});
  TKovaToolViewer* viewer = ViewerOf(rig, palette);
  rig.View()->Select(viewer, false);
  WORD key = VK_UP;
  viewer->KeyDown(key, 0);
  EXPECT_EQ(key, 0);
  // From the selected cell (2,2) Up leads to (2,1). Had the walk ignored the selection, the first
  // key would have gone to (0,0).
  EXPECT_EQ(Cell(viewer->HotCell()), "2,1");
}

TEST_F(ToolPalTest, ArrivingFromBelowMakesTheLastExistingCellHotAndFromAboveTheFirst) {
  TItemRig rig(VIEW_POPUPMENU, tb::tbvsMenu);
  auto* above = rig.Add<TKovaItem>(L"Above");
  TKovaToolPalette* palette = AddPalette(rig, 6, 6, &Thirty);
  auto* below = rig.Add<TKovaItem>(L"Below");
  rig.View()->UpdatePositions();
  TKovaToolViewer* viewer = ViewerOf(rig, palette);
  // The item selected before the palette decides the starting cell, so each arrival first selects
  // a neighbour. From below the start is (5,4), image 29, since the sixth row does not exist.
  rig.View()->Select(rig.ViewerOf(below), false);
  rig.View()->Select(viewer, false);
  EXPECT_EQ(Cell(viewer->HotCell()), "5,4");
  rig.View()->Select(rig.ViewerOf(above), false);
  rig.View()->Select(viewer, false);
  EXPECT_EQ(Cell(viewer->HotCell()), "0,0");
  // The mouse chooses its own cell.
  rig.View()->Select(rig.ViewerOf(above), false);
  // The second argument marks a selection made by the mouse. No cell becomes hot until the pointer
  // is known to be over one.
  rig.View()->Select(viewer, true);
  EXPECT_EQ(Cell(viewer->HotCell()), "none");
}

// ---- Mouse ----------------------------------------------------------------------------------

TEST_F(ToolPalTest, AClickFiresTheCellEventSelectsAndRunsTheItem) {
  enum THandler { hNone, hMove, hRefuse };
  struct {
    const char* Name;
    TKovaToolPaletteOptions Options;
    THandler Handler;
    const char* Selected;
  } const cases[] = {
      {"plain", 0, hNone, "2,1"},
      {"no auto select", tpoNoAutoSelect, hNone, "0,0"},
      {"handler moves the cell", 0, hMove, "1,0"},
      {"handler refuses", 0, hRefuse, "0,0"},
  };
  // Each case gets a new rig and palette, but Clicks belongs to the fixture and is reset inside
  // the loop.
  for (const auto& c : cases) {
    TItemRig rig(VIEW_NORMALTOOLBAR, tb::tbvsToolbar);
    TKovaToolPalette* palette = AddPalette(rig, 3, 2);
    // Selecting before OnChange is assigned keeps this change out of the event log.
    palette->SetSelectedCell({0, 0});
    palette->SetPaletteOptions(c.Options);
    std::string events;
    // Col, Row and Allow are references: what the handler leaves in them decides the selection, so
    // hMove turns a click on (2,1) into the selection of (1,0).
    palette->OnCellClick = [&](TKovaCustomToolPalette*, int& Col, int& Row, bool& Allow) {
      events += "cell " + std::to_string(Col) + "," + std::to_string(Row) + ";";
      if (c.Handler == hMove) Col = 1, Row = 0;
      if (c.Handler == hRefuse) Allow = false;
    };
    palette->OnChange = [&](vcl::TObject*) { events += "change;"; };
    rig.View()->UpdatePositions();
    Clicks = 0;
    Click(rig, CellCentre(ViewerOf(rig, palette), 2, 1));
    EXPECT_EQ(Cell(palette->SelectedCell()), c.Selected) << c.Name;
    const bool selects = c.Options == 0 && c.Handler != hRefuse;
    EXPECT_EQ(events, selects ? "cell 2,1;change;" : "cell 2,1;") << c.Name;
    // The item runs once in every case, even when the handler refuses the cell or automatic
    // selection is off.
    EXPECT_EQ(Clicks, 1) << c.Name;
  }
}

TEST_F(ToolPalTest, TheMouseMakesTheCellUnderItHot) {
  TItemRig rig(VIEW_NORMALTOOLBAR, tb::tbvsToolbar);
  TImages five(5);
  // Five images in three columns reach index 4, cell (1,1); cell (2,1) would need index 5.
  TKovaToolPalette* palette = AddPalette(rig, 3, 2, &five);
  TKovaToolViewer* viewer = ViewerOf(rig, palette);
  rig.View()->MouseMove(CellCentre(viewer, 1, 1));
  EXPECT_EQ(Cell(viewer->HotCell()), "1,1");
  rig.View()->MouseMove(CellCentre(viewer, 2, 1));  // the sixth image does not exist
  EXPECT_EQ(Cell(viewer->HotCell()), "none");
  // Released over a missing cell: nothing is picked, the item still runs.
  Clicks = 0;
  Click(rig, CellCentre(viewer, 2, 1));
  EXPECT_EQ(Cell(palette->SelectedCell()), "none");
  EXPECT_EQ(Clicks, 1);
}

// ---- Hints ----------------------------------------------------------------------------------

TEST_F(ToolPalTest, EachCellHasItsOwnHintAndHintRectangle) {
  TItemRig rig(VIEW_NORMALTOOLBAR, tb::tbvsToolbar);
  TImages three(3);
  TKovaToolPalette* palette = AddPalette(rig, 2, 2, &three);
  palette->OnGetCellHint = [](TKovaCustomToolPalette*, int Col, int Row, String& Hint) {
    Hint = L"cell " + std::to_wstring(Col) + L"," + std::to_wstring(Row);
  };
  TKovaToolViewer* viewer = ViewerOf(rig, palette);
  const vcl::TRect bounds = viewer->BoundsRect();
  vcl::THintInfo info;
  info.CursorPos = CellCentre(viewer, 0, 1);
  rig.View()->HintShow(info);
  EXPECT_EQ(info.HintStr, L"cell 0,1");
  // The hint rectangle is the single cell in the view's coordinates, here one row of 22 pixels
  // below the palette's top, not the whole palette.
  EXPECT_EQ(info.CursorRect, vcl::Bounds(bounds.Left, bounds.Top + 22, 22, 22));
  info.CursorPos = CellCentre(viewer, 1, 1);  // no fourth image
  // The same info is passed again and still holds the previous hint, so the empty text shows that
  // a missing cell clears it.
  rig.View()->HintShow(info);
  EXPECT_EQ(info.HintStr, L"");
}

}  // namespace
