// Multi docks on a shown form: panels share the dock's length exactly at its full thickness, an
// empty dock keeps its place only with FixAlign, and nothing but a dockable panel gets in.
#include "panels/DockRig.h"

#include "core/Kova.h"

using namespace kova;
using kova_test::PanelRig;

namespace {

// Checks how panels divide a multi dock on a shown form, from the first layout through resizing,
// hiding and reordering. Adding a panel or changing its size, position or visibility rearranges
// the dock, and the tests then read the bounds back from the panels. Along the dock the panels lie
// end to end; across it they all take the dock's thickness, a client width or height plus 4 pixels
// of frame.
class MultiDock : public PanelRig {};

TEST_F(MultiDock, ThreePanelsStartAtTheirMinimaAndShareTheRestExactly) {
  Form->SetClientSize(400, 300);
  TKovaMultiDock* dock = Dock(tb::dpLeft);
  for (const wchar_t* name : {L"A", L"B", L"C"}) AddPanel(dock, name);
  ASSERT_EQ(dock->ClientLength(), 300);
  const int min = 32 + 4 + CaptionHeight();  // MinClientHeight plus the frame and caption
  const std::vector<TKovaDockablePanel*> panels = dock->ShownPanels();
  ASSERT_EQ(panels.size(), 3u);
  int pos = 0;
  for (TKovaDockablePanel* p : panels) {
    EXPECT_EQ(p->Top(), pos);
    EXPECT_GE(p->Height(), min);
    // 300 shared by three is 100 each; one pixel of rounding is allowed, but the total below must
    // be exact.
    EXPECT_LE(std::abs(p->Height() - 100), 1);
    EXPECT_EQ(p->Width(), 128 + 4) << "the dock's full thickness";
    pos += p->Height();
  }
  EXPECT_EQ(pos, 300);
  EXPECT_EQ(dock->Thickness(), 132);
  EXPECT_EQ(dock->LastThickness(), 132);
}

TEST_F(MultiDock, SplitLengthsThatFillTheDockAreKeptAndADifferenceIsShared) {
  Form->SetClientSize(400, 300);
  TKovaMultiDock* dock = Dock(tb::dpLeft);
  TKovaDockablePanel* a = AddPanel(dock, L"A");
  TKovaDockablePanel* b = AddPanel(dock, L"B");
  a->SetSplitHeight(180);
  b->SetSplitHeight(120);
  EXPECT_EQ(Arrangement(dock), "A 0 0,0 132x180 | B 180 0,180 132x120 | thickness 132");
  // 180 + 100 leaves 20 of the 300 pixels over, and each panel gets 10 of them.
  b->SetSplitHeight(100);
  EXPECT_EQ(Arrangement(dock), "A 0 0,0 132x190 | B 190 0,190 132x110 | thickness 132");
}

TEST_F(MultiDock, TheWidestPanelSetsTheThicknessForAll) {
  TKovaMultiDock* dock = Dock(tb::dpRight);
  TKovaDockablePanel* a = AddPanel(dock, L"A");
  TKovaDockablePanel* b = AddPanel(dock, L"B");
  b->SetDockedWidth(200);
  EXPECT_EQ(dock->Thickness(), 204);
  EXPECT_EQ(a->Width(), 204);
  // Given the dock's thickness, the narrower panel now keeps that width.
  EXPECT_EQ(a->DockedWidth(), 200);
}

// Even without captions three minima of 36 come to 108, more than the 90 available. The panels
// keep their minimum and run past the end of the dock.
TEST_F(MultiDock, ShrinkingBelowTheMinimaGivesEveryPanelItsMinimum) {
  TKovaMultiDock* dock = Dock(tb::dpLeft);
  for (const wchar_t* name : {L"A", L"B", L"C"}) AddPanel(dock, name);
  Form->SetClientSize(400, 90);
  const int min = 32 + 4 + CaptionHeight();
  for (TKovaDockablePanel* p : dock->ShownPanels()) EXPECT_EQ(p->Height(), min);
}

TEST_F(MultiDock, AnEmptyDockIsZeroThickOrOneWithFixAlign) {
  TKovaMultiDock* dock = Dock(tb::dpTop);
  TKovaDockablePanel* p = AddPanel(dock, L"A");
  EXPECT_EQ(dock->Thickness(), 128 + 4);
  // Hiding the only panel empties the dock, though the panel still belongs to it and brings back
  // the full 132 when shown.
  p->SetVisible(false);
  EXPECT_EQ(dock->Thickness(), 0);
  dock->SetFixAlign(true);
  EXPECT_EQ(dock->Thickness(), 1);
  p->SetVisible(true);
  EXPECT_EQ(dock->Thickness(), 132);
}

TEST_F(MultiDock, RefusesEverythingButDockablePanels) {
  TKovaMultiDock* dock = Dock(tb::dpTop);
  auto* bar = new TKovaToolbar(Form);
  EXPECT_FALSE(dock->Accepts(bar));
  try {
    bar->SetParent(dock);
    // Reached only if the insertion did not throw, which would otherwise pass unnoticed.
    ADD_FAILURE() << "the toolbar was inserted";
  } catch (const vcl::EInvalidOperation& e) {
    EXPECT_EQ(e.Message(), L"Cannot insert TKovaToolbar into TKovaMultiDock");
  }
  // The refused toolbar must leave no trace, neither in the dock's list nor as a changed parent.
  EXPECT_TRUE(dock->DockList().empty());
  EXPECT_NE(bar->Parent(), dock);
  TKovaDockablePanel* p = AddPanel(dock, L"A");
  EXPECT_TRUE(dock->Accepts(p));
}

TEST_F(MultiDock, HasOneRowAndWritesThePositionsBackInOrder) {
  Form->SetClientSize(400, 300);
  TKovaMultiDock* dock = Dock(tb::dpRight);
  TKovaDockablePanel* a = AddPanel(dock, L"A");
  TKovaDockablePanel* b = AddPanel(dock, L"B");
  EXPECT_EQ(b->DockPos(), 150) << "a panel without a position goes last";
  a->SetDockRow(3);
  EXPECT_EQ(a->DockRow(), 0);
  // 200 lies beyond B's 150, so A moves behind B. The value only decides the order: the layout
  // then writes back the real starts, 0 for B and 150 for A.
  a->SetDockPos(200);
  EXPECT_EQ(Arrangement(dock), "B 0 0,0 132x150 | A 150 0,150 132x150 | thickness 132");
  EXPECT_EQ(a->DockPos(), 150);
  EXPECT_EQ(b->DockPos(), 0);
  EXPECT_EQ(dock->DockList().front(), b);
}

}  // namespace
