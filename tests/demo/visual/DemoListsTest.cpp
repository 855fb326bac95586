// The demo's lists under real input: the undo list and its label, the unit list feeding the spin
// edit, and the font list with every name in its own face, scrolled by the wheel and the keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DemoInput.h"
#include "demo/Unit1.h"
#include "items/FieldScript.h"

using namespace kova_test;
using namespace demo_test;
using tb_test::TInput;
using vcl::TPoint;
using vcl::TRect;

namespace {

// Each test works on a main form of its own, so the list positions and captions it checks start
// from what the form sets up, not from what an earlier test left.
class DemoLists : public testing::Test {
 protected:
  void SetUp() override {
    Form1 = vcl::Application->CreateForm<demo::TForm1>();
    Form1->Show();
    // Keys sent through real input go to the foreground window, so the form has to be in front
    // before a test types anything.
    SetForegroundWindow(Form1->Handle());
    Settle();
  }
  void TearDown() override {
    delete Form1;
    Settle();
    ForgetLiveScripts();
  }

  demo::TForm1* Form1 = nullptr;
};

TEST_F(DemoLists, HoveringUndoRowThreeCountsThreeActionsAndReopeningResetsToOne) {
  tb::TTBView* bar = Form1->KovaToolbar2->View();
  const TPoint arrow = ArrowOf(bar, Form1->mnUndoItems);
  // Builds a script step instead of acting at once: the popup does not exist while the script is
  // put together, so the viewer is looked up when the step runs. Row is captured by copy because
  // the step outlives this call.
  const auto hoverRow = [&](int Row) {
    return live::Do([=, this] {
      kova::TKovaCustomListViewer* viewer = OpenList(Form1->KovaToolbar2, Form1->UndoList);
      ASSERT_NE(viewer, nullptr);
      TInput().MoveTo(RowOnScreen(viewer, Row));
    });
  };
  const auto expectLabel = [&](const wchar_t* Caption) {
    return live::Do([=, this] { EXPECT_EQ(Form1->UndoLabel->Caption(), Caption); });
  };
  // The label counts from one and the rows from zero, so row 2 gives "Undo 3 Actions" and row 6
  // gives "Undo 7 Actions". The first check stands before any hover and sees the caption the
  // drop-down opens with.
  RunLive({expectLabel(L"Undo 1 Action"), hoverRow(2), expectLabel(L"Undo 3 Actions"),
           live::Do([=, this] { EXPECT_EQ(Form1->UndoList->ItemIndex(), 2); }), hoverRow(0),
           expectLabel(L"Undo 1 Action"), hoverRow(6), expectLabel(L"Undo 7 Actions"),
           live::Do([] { TInput().Key(VK_ESCAPE).Key(VK_ESCAPE); })},
          [&] { TInput().MoveTo(arrow).Click(); });
  // Leaving with Esc keeps the last hovered count in the label; the reset belongs to the next
  // opening.
  EXPECT_EQ(Form1->UndoLabel->Caption(), L"Undo 7 Actions");
  // Opening the drop-down again starts from the first action.
  RunLive({expectLabel(L"Undo 1 Action"), live::Do([] { TInput().Key(VK_ESCAPE).Key(VK_ESCAPE); })},
          [&] { TInput().MoveTo(arrow).Click(); });
}

TEST_F(DemoLists, PressingUndoAndReleasingOnRowFourChoosesFourActions) {
  const TPoint arrow = ArrowOf(Form1->KovaToolbar2->View(), Form1->mnUndoItems);
  // The opening action presses the button without releasing it, so these steps run in the middle
  // of a drag. The release in the second step is what makes the choice, once the label has
  // followed the pointer to row 3.
  RunLive({live::Do([=, this] {
             kova::TKovaCustomListViewer* viewer = OpenList(Form1->KovaToolbar2, Form1->UndoList);
             ASSERT_NE(viewer, nullptr);
             // Still held: dragged from the button into the list.
             TInput().MoveTo(RowOnScreen(viewer, 1)).MoveTo(RowOnScreen(viewer, 3));
           }),
           live::Do([=, this] {
             EXPECT_EQ(Form1->UndoLabel->Caption(), L"Undo 4 Actions");
             TInput().Up();
           })},
          [&] { TInput().MoveTo(arrow).Down(); });
  EXPECT_EQ(Form1->UndoList->ItemIndex(), 3);
}

TEST_F(DemoLists, CentimetresPickedInTheUnitListConvertTwoInchesToFivePointOhEight) {
  tb::TTBView* bar = Form1->KovaToolbar2->View();
  kova::TKovaComboBoxItem* units = Form1->KovaComboList3;
  RunLive({live::Do([=, this] {
            kova::TKovaCustomListViewer* viewer = OpenList(Form1->KovaToolbar2, units->List());
            ASSERT_NE(viewer, nullptr);
            EXPECT_EQ(viewer->HotRow(), 0);  // "mm", the field's text
            TInput().MoveTo(RowOnScreen(viewer, 1)).Click();
          })},
          [&] {
            // The click lands near the field's left end, away from the arrow at its right edge,
            // and still opens the list.
            TInput()
                .MoveTo(OnScreen(bar, {bar->Find(units)->BoundsRect().Left + 10,
                                       bar->Find(units)->BoundsRect().Top + 8}))
                .Click();
          });
  EXPECT_EQ(units->Text(), L"cm");
  EXPECT_EQ(units->ItemIndex(), 1);
  EXPECT_EQ(Form1->KovaSpinEditItem1->Postfix(), L"cm");
  auto* spin = dynamic_cast<kova::TKovaEditItemViewer*>(bar->Find(Form1->KovaSpinEditItem1));
  ASSERT_NE(spin, nullptr);
  // The typed unit differs from the field's own: 2 in × 2.54 = 5.08, shown with the postfix "cm"
  // that the unit list has just set.
  EditLive(spin, {TypeKeys("2 in"), PressKey(VK_RETURN)});
  EXPECT_EQ(Form1->KovaSpinEditItem1->Text(), L"5.08 cm");
}

TEST_F(DemoLists, TheFontListShowsEveryNameInItsOwnFaceAndScrollsByWheelAndKeys) {
  kova::TKovaComboBoxItem* fonts = Form1->lstFonts;
  // More than 20 names are needed so that the list overflows its 14 visible rows and has something
  // to scroll.
  ASSERT_GT(fonts->Strings()->Count(), 20) << "the screen's fonts";
  // Each row as the demo's handler leaves the canvas: in the row's own face, at 12 points.
  std::vector<int> wrongFace;
  int rowsDrawn = 0;
  // A copy of the demo's handler, taken before the property is replaced; the wrapper below calls
  // it first and then reads the font it left on the canvas.
  const kova::TKovaLPaintEvent demoHandler = fonts->List()->OnDrawItem;
  fonts->List()->OnDrawItem = [&](kova::TKovaCustomList* Sender, vcl::TCanvas* Canvas,
                                  const TRect& R, int Index, int Hover, bool& DrawDefault) {
    demoHandler(Sender, Canvas, R, Index, Hover, DrawDefault);
    ++rowsDrawn;
    if (Canvas->Font()->Name() != fonts->Strings()->Strings(Index) || Canvas->Font()->Size() != 12)
      wrongFace.push_back(Index);
  };
  kova::TKovaToolbar* toolbar = Form1->KovaToolbar3;
  const TPoint arrow = ArrowOf(toolbar->View(), fonts);
  kova::TKovaCustomListViewer* viewer = nullptr;
  int first = 0;
  RunLive({live::Do([&] {
             viewer = OpenList(toolbar, fonts->List());
             ASSERT_NE(viewer, nullptr);
             EXPECT_EQ(viewer->VisibleRows(), 14);
             EXPECT_GT(viewer->ScrollBarWidth(), 0);
             // The field's font is hot and in view.
             const int current = fonts->Strings()->IndexOf(fonts->Text());
             // IndexOf gives -1 when the field's text is not in the list. No row is hot then, and
             // the limit below becomes max(-1, 0) = 0, so the list must start at its top.
             EXPECT_EQ(viewer->HotRow(), current);
             first = viewer->FirstVisibleRow();
             EXPECT_LE(first, std::max(current, 0));
             TInput().MoveTo(RowOnScreen(viewer, first + 3));
           }),
           live::Do([&] { EXPECT_EQ(viewer->HotRow(), first + 3); }), WheelNotches(-WHEEL_DELTA),
           WheelNotches(-WHEEL_DELTA), live::Do([&] {
             // One notch scrolls one row, so two notches move the top row from first to first + 2.
             EXPECT_EQ(viewer->FirstVisibleRow(), first + 2);
             // Over the scroll bar's track the mouse points at no row: the keys alone move.
             const TRect& r = viewer->BoundsRect();
             TInput().MoveTo(OnScreen(viewer->View(), {r.Right - 3, r.Top + r.Height() / 3}));
           }),
           PressKey(VK_HOME), live::Do([&] {
             EXPECT_EQ(viewer->HotRow(), 0);
             EXPECT_EQ(viewer->FirstVisibleRow(), 0);
           }),
           PressKey(VK_NEXT), PressKey(VK_NEXT), live::Do([&] {
             // Two pages down, or the last row when the list is shorter.
             const int last = std::min(28, fonts->Strings()->Count() - 1);
             EXPECT_EQ(viewer->HotRow(), last);
             // The hot row ends up at the bottom of the 14 visible ones, 13 below the top row: 28
             // gives 15, and a list of 21 names, whose last row is 20, gives 7.
             EXPECT_EQ(viewer->FirstVisibleRow(), last - 13);
           }),
           PressKey(VK_ESCAPE), PressKey(VK_ESCAPE)},
          [&] { TInput().MoveTo(arrow).Click(); });
  // The 14 rows in view need at least one drawing apiece; without this count an empty wrongFace
  // could also mean that the handler was not called.
  EXPECT_GE(rowsDrawn, 14);
  EXPECT_TRUE(wrongFace.empty()) << wrongFace.size() << " rows in another face";
}

}  // namespace
