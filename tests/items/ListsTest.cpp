// List items in a view: measuring, the rows painted (only those in view), hot tracking, the
// keyboard, clicks, the wheel, the scroll bar beside the rows, auto-scroll while dragging
// beyond them, and the undo list whose selection follows the mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/ListRig.h"
#include "vcl/ControlProbes.h"

namespace kova_test {
namespace {

using kova::TKovaStringList;
using kova::TKovaUndoList;

// Drives list viewers by keys, mouse, wheel and scroll bar, and compares the item index, the hot
// row, the first visible row and the painted highlights. A test adds its list to the root, calls
// Show to build the view and then reaches the viewer through ViewerOf. The expected row height is
// worked out here from the view's font: the height of a "Q" plus 2. Lists without a limit of their
// own show at most eight rows, so 20 rows scroll no further than first row 12. Tests with a table
// of layouts rebuild the fixture for each case.
int QRowHeight(tb::TTBView* View) {
  vcl::TBitmap bitmap(1, 1, vcl::pf32bit);
  bitmap.Canvas()->SetFont(View->Font());
  return bitmap.Canvas()->TextHeight(L"Q") + 2;
}

TEST_F(ListTest, MeasuresVisibleRowsScrollBarAndWidthLimits) {
  // A MaxWidth of 0 sets no limit: the empty list with limits 32 and 0 still comes out 32 wide.
  const struct {
    const char* Name;
    int Rows, MaxVisible, MinWidth, MaxWidth;
    int VisibleRows;
    bool ScrollBar;
  } cases[] = {
      {"empty: one row high", 0, 8, 32, 0, 1, false},
      {"eight rows fit", 8, 8, 32, 0, 8, false},
      {"nine rows need a bar", 9, 8, 32, 0, 8, true},
      {"fewer visible rows", 5, 3, 32, 0, 3, true},
      {"wide minimum", 3, 8, 300, 0, 3, false},
      {"maximum below the text", 3, 8, 10, 20, 3, false},
  };
  for (const auto& c : cases) {
    SetUp();
    TKovaStringList* list = AddList(c.Rows);
    list->SetMaxVisibleItems(c.MaxVisible);
    list->SetMinWidth(c.MinWidth);
    list->SetMaxWidth(c.MaxWidth);
    Show();
    kova::TKovaCustomListViewer* viewer = ViewerOf(list);
    const vcl::TRect r = viewer->BoundsRect();
    EXPECT_EQ(viewer->VisibleRows(), c.VisibleRows) << c.Name;
    // An empty list still takes the height of one row, which is why its case expects one visible
    // row.
    EXPECT_EQ(r.Height(), c.VisibleRows * QRowHeight(FHost->View())) << c.Name;
    EXPECT_EQ(viewer->ScrollBarWidth(), c.ScrollBar ? GetSystemMetrics(SM_CXVSCROLL) : 0) << c.Name;
    EXPECT_EQ(viewer->ScrollBar() != nullptr, c.ScrollBar) << c.Name;
    // Only these cases have a width that does not depend on the font: an empty list has no text,
    // and 300 is wider than the short row texts.
    if (c.Rows == 0 || c.MinWidth == 300) {
      EXPECT_EQ(r.Width(), c.MinWidth) << c.Name;
    }
    // True only for the last case, where the text needs more than 20 pixels and is cut to that
    // maximum.
    if (c.MaxWidth > c.MinWidth) {
      EXPECT_EQ(r.Width(), c.MaxWidth) << c.Name;
    }
    TearDown();
  }
  SetUp();  // for the fixture's own TearDown
}

TEST_F(ListTest, OpensWithTheSelectedRowHotAndInView) {
  // A selected row below the first page is scrolled in just far enough to become the last visible
  // one: row 15 with eight rows showing gives 15 - 7 = 8 as the first. Row 3 is on the first page
  // already, so nothing scrolls.
  const struct {
    int Rows, ItemIndex;
    int HotRow, FirstVisible;
    const char* Painted;
  } cases[] = {
      {7, 6, 6, 0, "......H"},  // the zoom list: "25%" to "200%", 200% chosen
      {20, 15, 15, 8, ".......H"},
      {20, 3, 3, 0, "...H...."},
      {5, 5, -1, 0, "....."},  // past the last row: no hot row
  };
  for (const auto& c : cases) {
    SetUp();
    TKovaStringList* list = AddList(c.Rows);
    list->SetItemIndex(c.ItemIndex);
    Show();
    EXPECT_EQ(ViewerOf(list)->HotRow(), c.HotRow) << c.Rows << "/" << c.ItemIndex;
    EXPECT_EQ(ViewerOf(list)->FirstVisibleRow(), c.FirstVisible) << c.Rows << "/" << c.ItemIndex;
    EXPECT_EQ(PaintedRows(list), c.Painted) << c.Rows << "/" << c.ItemIndex;
    TearDown();
  }
  SetUp();
}

TEST_F(ListTest, KeysMoveTheSelectionWithinTheRows) {
  TKovaStringList* list = AddList(20);
  Show();
  // The steps build on each other, starting with nothing selected. A page is eight rows and the
  // view scrolls as little as it can: Page Down from 1 gives 9 with first row 9 - 7 = 2, and from
  // 17 it would give 25 but stops at 19. Page Up from 19 gives 11, which lies above first row 12
  // and so becomes the first row itself.
  const struct {
    WORD Key;
    int ItemIndex, FirstVisible;
  } steps[] = {
      {VK_DOWN, 0, 0},   {VK_DOWN, 1, 0},    {VK_NEXT, 9, 2},
      {VK_NEXT, 17, 10}, {VK_NEXT, 19, 12},  // Page Down on the last page: the last row
      {VK_DOWN, 19, 12}, {VK_PRIOR, 11, 11}, {VK_HOME, 0, 0},
      {VK_UP, 0, 0},     {VK_END, 19, 12},
  };
  int changes = 0;
  list->OnChange = [&](vcl::TObject*) { ++changes; };
  for (const auto& s : steps) {
    // KeyDown takes the key by reference and sets it to 0 once handled, so it needs a variable of
    // its own.
    WORD key = s.Key;
    ViewerOf(list)->KeyDown(key, 0);
    EXPECT_EQ(key, 0) << s.Key;
    EXPECT_EQ(list->ItemIndex(), s.ItemIndex) << "after key " << s.Key;
    EXPECT_EQ(ViewerOf(list)->HotRow(), s.ItemIndex) << "after key " << s.Key;
    EXPECT_EQ(ViewerOf(list)->FirstVisibleRow(), s.FirstVisible) << "after key " << s.Key;
  }
  // One change per key, including Down on the last row and Up on the first, where the index stays
  // the same.
  EXPECT_EQ(changes, int(std::size(steps)));
  // Enter chooses the hot row and goes on to the view.
  WORD enter = VK_RETURN;
  ViewerOf(list)->KeyDown(enter, 0);
  // The key is left as it was, unlike the movement keys, so the view still gets to see Enter.
  EXPECT_EQ(enter, VK_RETURN);
  EXPECT_EQ(list->ItemIndex(), 19);
  // Other keys are not handled.
  WORD other = 'A';
  ViewerOf(list)->KeyDown(other, 0);
  EXPECT_EQ(other, 'A');
}

TEST_F(ListTest, KeysDoNothingInAnEmptyList) {
  TKovaStringList* list = AddList(0);
  Show();
  for (WORD key : {VK_DOWN, VK_END, VK_NEXT, VK_RETURN}) {
    WORD k = key;
    ViewerOf(list)->KeyDown(k, 0);
    // With no rows even the movement keys and Enter stay unhandled and pass on unchanged.
    EXPECT_EQ(k, key);
    EXPECT_EQ(list->ItemIndex(), -1);
  }
}

TEST_F(ListTest, ItemIndexIsStoredAsGivenOrMinusOneAndReachesOpenViewers) {
  TKovaStringList* list = AddList(20);
  Show();
  int changes = 0;
  list->OnChange = [&](vcl::TObject*) { ++changes; };
  list->SetItemIndex(-5);
  EXPECT_EQ(list->ItemIndex(), -1);
  list->SetItemIndex(-1);  // fires even without a change
  // Both calls count: -5, which is stored as -1, and the -1 that repeats it.
  EXPECT_EQ(changes, 2);
  list->SetItemIndex(15);
  EXPECT_EQ(ViewerOf(list)->HotRow(), 15);
  // An open viewer scrolls along with the index: 15 - 7 = 8.
  EXPECT_EQ(ViewerOf(list)->FirstVisibleRow(), 8);
  EXPECT_EQ(PaintedRows(list), ".......H");
}

TEST_F(ListTest, TheMouseTracksAndAClickChoosesARow) {
  TKovaStringList* list = AddList(10);
  int clicks = 0;
  list->OnClick = [&](vcl::TObject*) { ++clicks; };
  Show();
  const int h = ViewerOf(list)->RowHeight();
  // One pixel into row 2, since rows start at multiples of the row height.
  Move(list, 10, 2 * h + 1);
  EXPECT_EQ(ViewerOf(list)->HotRow(), 2);
  EXPECT_EQ(list->ItemIndex(), -1);  // hovering chooses nothing
  EXPECT_EQ(PaintedRows(list), "..H.....");
  // Over the scroll bar the hot row stays.
  Move(list, ViewerOf(list)->BoundsRect().Width() - 2, 5 * h);
  // Ten rows do not fit into eight, so there is a bar, and the point 2 pixels from the right edge
  // lies on it. At that height the rows would have given row 5.
  EXPECT_EQ(ViewerOf(list)->HotRow(), 2);
  Press(list, 10, 3 * h + 1);
  // The release makes the choice; a press alone leaves the index as it is, as the next test shows.
  Release(list, 10, 3 * h + 1);
  EXPECT_EQ(list->ItemIndex(), 3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ListTest, ReleasedAwayFromTheRowsChoosesNothing) {
  TKovaStringList* list = AddList(5);
  int clicks = 0;
  list->OnClick = [&](vcl::TObject*) { ++clicks; };
  Show();
  Press(list, 10, 1);
  Move(list, -20, 1);  // dragging off the rows: no hot row
  EXPECT_EQ(ViewerOf(list)->HotRow(), -1);
  Release(list, -20, 1);
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_EQ(clicks, 0);
  // No done action is set either, so the view is not asked to finish.
  EXPECT_EQ(FHost->View()->DoneAction().Kind, tb::tbdaNone);
}

TEST_F(ListTest, TheScrollBarScrollsTheRowsAndChoosesNothing) {
  TKovaStringList* list = AddList(20);
  int clicks = 0;
  list->OnClick = [&](vcl::TObject*) { ++clicks; };
  Show();
  kova::TKovaCustomListViewer* viewer = ViewerOf(list);
  const vcl::TRect r = viewer->BoundsRect();
  const int barX = r.Width() - viewer->ScrollBarWidth();  // the bar's first column
  Press(list, barX, r.Height() - 2);                      // its down button
  // The button acts on the press, before the release.
  EXPECT_EQ(viewer->FirstVisibleRow(), 1);
  Release(list, barX, r.Height() - 2);
  EXPECT_EQ(viewer->ScrollBar()->PressedZone(), kova::kszNone);
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_EQ(clicks, 0);
  // No row lights up, because a press on the bar does not make the row at that height hot.
  EXPECT_EQ(PaintedRows(list), "........");
}

TEST_F(ListTest, TheWheelScrollsByWholeNotches) {
  TKovaStringList* list = AddList(20);
  Show();
  kova::TKovaCustomListViewer* viewer = ViewerOf(list);
  // One notch is 120 and moves one row. The first -60 moves nothing but is kept, and the second
  // completes the notch: 3, then 4. Large turns stop at the ends: 480 from row 1 gives 0, and
  // -2400 would be 20 rows but stops at 20 - 8 = 12.
  const struct {
    int Delta, FirstVisible;
  } steps[] = {{-120, 1}, {-240, 3}, {-60, 3}, {-60, 4}, {360, 1}, {480, 0}, {-2400, 12}};
  for (const auto& s : steps) {
    viewer->MouseWheel(s.Delta, 5, 5);
    EXPECT_EQ(viewer->FirstVisibleRow(), s.FirstVisible) << s.Delta;
  }
}

TEST_F(ListTest, DraggingBeyondTheRowsAutoScrollsAtTheDistancesRate) {
  TKovaStringList* list = AddList(40);
  // Opens the list with first row 20 - 7 = 13, in the middle, so that there is room to scroll both
  // ways.
  list->SetItemIndex(20);
  Show();
  kova::TKovaCustomListViewer* viewer = ViewerOf(list);
  const int height = viewer->BoundsRect().Height();
  Press(list, 10, 1);
  const struct {
    int Y;
    bool Running;
    // The last row ends at height - 1, so these points lie 5, 20, 40 and 60 pixels below it.
    // Nearer the rows the timer is slower, farther away the step grows, and above the rows the
    // step is negative. Back inside, scrolling stops.
    int Step, Interval;
  } cases[] = {
      {height + 4, true, 1, 150},  {height + 19, true, 1, 100}, {height + 39, true, 2, 100},
      {height + 59, true, 4, 100}, {-60, true, -4, 100},        {height / 2, false, 0, 0},
  };
  for (const auto& c : cases) {
    Move(list, 10, c.Y);
    kova::TKovaScrollBar* bar = viewer->ScrollBar();
    EXPECT_EQ(bar->AutoScrolling(), c.Running) << c.Y;
    if (!c.Running) continue;
    EXPECT_EQ(bar->AutoScrollStep(), c.Step) << c.Y;
    EXPECT_EQ(bar->AutoScrollInterval(), c.Interval) << c.Y;
  }
  // 60 pixels below: four rows a tick, until the last page.
  const int first = viewer->FirstVisibleRow();
  Move(list, 10, height + 59);
  // Pumping messages lets the scroll timer run. The wait ends at the first change, so the
  // difference checked next is that of a single tick.
  ASSERT_TRUE(kova_test::PumpUntil([&] { return viewer->FirstVisibleRow() != first; }, 5000));
  EXPECT_EQ(viewer->FirstVisibleRow(), first + 4);
  ASSERT_TRUE(kova_test::PumpUntil([&] { return !viewer->ScrollBar()->AutoScrolling(); }, 5000));
  // The last page of 40 rows starts at 40 - 8 = 32, and reaching it ends the auto-scroll without a
  // release.
  EXPECT_EQ(viewer->FirstVisibleRow(), 32);
  // A plain list has no hot row while the mouse is beyond it.
  EXPECT_EQ(viewer->HotRow(), -1);
  Release(list, 10, height + 59);
  // Released beyond the rows, the drag leaves the earlier selection alone.
  EXPECT_EQ(list->ItemIndex(), 20);
}

TEST_F(ListTest, UndoListSelectsEveryRowUpToTheMouse) {
  auto* undo = AddList<TKovaUndoList>(10);
  std::vector<int> changes;
  undo->OnChange = [&](vcl::TObject*) { changes.push_back(undo->ItemIndex()); };
  Show();
  const int h = ViewerOf(undo)->RowHeight();
  Move(undo, 10, 3 * h + 2);
  // Hovering is enough here, with no button pressed, unlike in a plain list. Row 3 selects rows 0
  // to 3, and moving back up shrinks the selection.
  EXPECT_EQ(undo->ItemIndex(), 3);
  EXPECT_EQ(PaintedRows(undo), "HHHH....");
  Move(undo, 10, 1);
  EXPECT_EQ(PaintedRows(undo), "H.......");
  EXPECT_EQ(changes, (std::vector<int>{3, 0}));
}

TEST_F(ListTest, UndoListGrowsItsSelectionWhileScrolling) {
  auto* undo = AddList<TKovaUndoList>(12);
  Show();
  kova::TKovaCustomListViewer* viewer = ViewerOf(undo);
  const int height = viewer->BoundsRect().Height();
  Press(undo, 10, 1);
  Move(undo, 10, height + 59);
  // Unlike a plain list, the undo list keeps a selection while the mouse is below it, and the
  // selection follows the last visible row as the list scrolls.
  EXPECT_EQ(undo->ItemIndex(), 7);  // the last visible row
  ASSERT_TRUE(kova_test::PumpUntil([&] { return !viewer->ScrollBar()->AutoScrolling(); }, 5000));
  EXPECT_EQ(viewer->FirstVisibleRow(), 4);
  // The last page of 12 rows starts at 12 - 8 = 4, so its last visible row is 4 + 7 = 11.
  EXPECT_EQ(undo->ItemIndex(), 11);
  EXPECT_EQ(PaintedRows(undo), "HHHHHHHH");
}

TEST_F(ListTest, PaintsAndHitTestsOnlyTheRowsInView) {
  TKovaStringList* list = AddList(100000);
  list->SetItemIndex(50000);
  std::vector<int> drawn;
  // Records each row drawn and leaves the bool alone, so the highlight that PaintedRows looks for
  // is still painted.
  list->OnDrawItem = [&](kova::TKovaCustomList*, vcl::TCanvas*, const vcl::TRect&, int AIndex, int,
                         bool&) { drawn.push_back(AIndex); };
  Show();
  // Show has painted the view once already; those rows must not count.
  drawn.clear();
  EXPECT_EQ(PaintedRows(list), ".......H");
  EXPECT_EQ(drawn, (std::vector<int>{49993, 49994, 49995, 49996, 49997, 49998, 49999, 50000}));
  drawn.clear();
  const int h = ViewerOf(list)->RowHeight();
  Move(list, 10, 2 * h + 1);  // only the old and the new hot row and those between
  // The first visible row is 50000 - 7 = 49993, and the mouse is two rows further down.
  EXPECT_EQ(ViewerOf(list)->HotRow(), 49995);
  EXPECT_EQ(drawn, (std::vector<int>{49995, 49996, 49997, 49998, 49999, 50000}));
}

TEST_F(ListTest, EventsMeasureAndPaintRows) {
  TKovaStringList* list = AddList(3);
  // The height arrives with its default value, which the handler scales. The check below uses the
  // same integer arithmetic, so rounding agrees.
  list->OnMeasureHeight = [](kova::TKovaCustomList*, vcl::TCanvas*, int& AHeight) {
    AHeight = AHeight * 3 / 2;
  };
  list->OnMeasureWidth = [](kova::TKovaCustomList*, vcl::TCanvas*, int AIndex, int& AWidth) {
    if (AIndex == 1) AWidth = 200;
  };
  // Row 1 is cleared in the window colour even when hot; the default text is left out.
  list->OnClearItem = [](kova::TKovaCustomList*, vcl::TCanvas* Canvas, const vcl::TRect& R,
                         int AIndex, int, bool& DrawDefault) {
    if (AIndex != 1) return;
    Canvas->Brush()->SetColor(vcl::clWindow);
    Canvas->FillRect(R);
    DrawDefault = false;
  };
  // Makes row 1 hot, so that the clearing handler has a highlight to replace.
  list->SetItemIndex(1);
  Show();
  EXPECT_EQ(ViewerOf(list)->RowHeight(), QRowHeight(FHost->View()) * 3 / 2);
  // The widest row sets the width, and three rows need no bar that would add to it.
  EXPECT_EQ(ViewerOf(list)->BoundsRect().Width(), 200);
  EXPECT_EQ(PaintedRows(list), "...");
  // The image index of a row is its index unless the handler says otherwise.
  list->OnAdjustImageIndex = [](kova::TKovaCustomList*, int AIndex, int& ImageIndex) {
    if (AIndex == 2) ImageIndex = 7;
  };
  EXPECT_EQ(list->GetImageIndex(0), 0);
  EXPECT_EQ(list->GetImageIndex(2), 7);
}

}  // namespace
}  // namespace kova_test
