// Tool palettes on a real toolbar driven by real input: the cell under the pointer turns hot, a
// click picks a cell, and in a drop-down menu the keys walk into the grid from above and from
// below, pick a cell with Enter and leave the grid for the next item.
#include <gtest/gtest.h>

#include "core/Kova.h"
#include "items/PaletteRig.h"
#include "tb/DockFixture.h"
#include "tb/TBMenuLoop.h"
#include "vcl/ControlProbes.h"

using namespace kova;
using namespace kova_test;
using tb_test::TInput;

namespace {

class ToolPalInput : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    auto* dock = new TKovaDock(Host);
    dock->SetPosition(tb::dpTop);
    dock->SetParent(Host);
    Toolbar = new TKovaToolbar(Host);
    Toolbar->SetImages(&Images);
    Palette = AddPalette(Toolbar->Items());
    Tools = new TKovaSubmenuItem(Host);
    Tools->SetCaption(L"Tools");
    Toolbar->Items()->Add(Tools);
    MenuPalette = AddPalette(Tools);
    After = new TKovaItem(Host);
    After->SetCaption(L"After");
    After->OnClick = [this](vcl::TObject*) { Clicked += "After;"; };
    Tools->Add(After);
    Toolbar->SetParent(dock);
    SetForegroundWindow(Host->Handle());
    PumpUntil([] { return !GetQueueStatus(QS_ALLINPUT); }, 2000);
  }

  TKovaToolPalette* AddPalette(tb::TTBCustomItem* Parent) {
    auto* palette = new TKovaToolPalette(Host);
    palette->SetColCount(6);
    palette->SetRowCount(6);
    palette->SetImages(&Images);
    palette->OnClick = [this, palette](vcl::TObject*) {
      Clicked +=
          (palette == Palette ? "Palette " : "MenuPalette ") + Cell(palette->SelectedCell()) + ";";
    };
    Parent->Add(palette);
    return palette;
  }

  TKovaToolViewer* ToolbarViewer() const {
    return dynamic_cast<TKovaToolViewer*>(Toolbar->View()->Find(Palette));
  }
  // The centre of a cell of the toolbar's palette (22 x 22 cells), on the screen.
  vcl::TPoint CellOnScreen(int Col, int Row) const {
    const vcl::TRect r = ToolbarViewer()->BoundsRect();
    return Toolbar->ClientToScreen({r.Left + Col * 22 + 11, r.Top + Row * 22 + 11});
  }
  // Opens Tools with a click, then presses Keys; two Esc presses after them end a menu that
  // the keys left open, so that the test fails instead of waiting.
  void OpenToolsAndPress(std::initializer_list<WORD> Keys) {
    const vcl::TRect r = Toolbar->View()->Find(Tools)->BoundsRect();
    TInput input;
    input.MoveTo(Toolbar->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2})).Click();
    for (WORD key : Keys) input.Key(key);
    input.Key(VK_ESCAPE).Key(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([this] { return !Clicked.empty(); }, 5000)) << "nothing was clicked";
    PumpUntil([] { return !GetQueueStatus(QS_ALLINPUT); }, 2000);
    EXPECT_EQ(tb::TTBMenuLoop::Current(), nullptr);
  }

  TImages Images{30};
  TKovaToolbar* Toolbar = nullptr;
  TKovaToolPalette* Palette = nullptr;
  TKovaSubmenuItem* Tools = nullptr;
  TKovaToolPalette* MenuPalette = nullptr;
  TKovaItem* After = nullptr;
  std::string Clicked;
};

TEST_F(ToolPalInput, TheCellUnderThePointerIsHotAndAClickPicksIt) {
  TInput().MoveTo(CellOnScreen(2, 1));
  EXPECT_TRUE(PumpUntil(
      [this] {
        return ToolbarViewer()->HotCell() == TPoint{2, 1};
      },
      3000))
      << Cell(ToolbarViewer()->HotCell());
  TInput().MoveTo(CellOnScreen(4, 3));
  EXPECT_TRUE(PumpUntil(
      [this] {
        return ToolbarViewer()->HotCell() == TPoint{4, 3};
      },
      3000))
      << Cell(ToolbarViewer()->HotCell());
  EXPECT_EQ(Toolbar->View()->Selected(), ToolbarViewer());
  TInput().Click();
  EXPECT_TRUE(PumpUntil([this] { return !Clicked.empty(); }, 3000));
  EXPECT_EQ(Clicked, "Palette 4,3;");
  // The missing last row: the pointer over it makes no cell hot.
  TInput().MoveTo(CellOnScreen(1, 5));
  EXPECT_TRUE(PumpUntil([this] { return ToolbarViewer()->HotCell().X < 0; }, 3000))
      << Cell(ToolbarViewer()->HotCell());
}

TEST_F(ToolPalInput, FromAboveTheKeysStartAtTheFirstCellAndEnterPicks) {
  OpenToolsAndPress({VK_DOWN, VK_RIGHT, VK_RIGHT, VK_RETURN});
  EXPECT_EQ(Clicked, "MenuPalette 1,0;");
}

TEST_F(ToolPalInput, FromBelowTheLastExistingCellIsHot) {
  OpenToolsAndPress({VK_UP, VK_UP, VK_LEFT, VK_RETURN});
  EXPECT_EQ(Clicked, "MenuPalette 4,4;");
}

TEST_F(ToolPalInput, PastTheLastRowTheKeysGoOnToTheNextItem) {
  OpenToolsAndPress({VK_UP, VK_UP, VK_DOWN, VK_RETURN});
  EXPECT_EQ(Clicked, "After;");
  EXPECT_EQ(Cell(MenuPalette->SelectedCell()), "none");
}

}  // namespace
