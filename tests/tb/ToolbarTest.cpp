// Toolbars: a view of the root item's children in a dockable window. Docked it lays its items
// along the dock (down it in a left or right dock) and takes their size plus its frame; its
// buttons track the mouse and click; a chevron toolbar cut short hides its last items.
#include <gtest/gtest.h>

#include "tb/TBToolbar.h"
#include "tests/tb/DockFixture.h"
#include "tests/tb/TestBar.h"

using namespace tb;
using tb_test::DockFixture;
using tb_test::TSizedItem;

namespace {

class ToolbarFixture : public DockFixture {
 protected:
  TTBCustomToolbar* AddToolbar(TTBDock* Dock, int ItemCount, vcl::TSize ItemSize = {23, 22}) {
    auto* bar = new TTBCustomToolbar(Form);
    for (int i = 0; i < ItemCount; ++i) {
      auto* item = new TSizedItem(ItemSize, L"Item " + std::to_wstring(i));
      item->OnClick = [this, i](vcl::TObject*) { Clicked.push_back(i); };
      bar->Items()->Add(item);
    }
    bar->SetParent(Dock);
    kova_test::PumpMessages();
    return bar;
  }
  vcl::TPoint ScreenCentreOf(TTBCustomToolbar* Bar, int Index) {
    TTBItemViewer* v = Bar->View()->Viewers(Index);
    return Bar->ClientToScreen(tb_test::TTestBar::Centre(v));
  }
  std::vector<int> Clicked;
};

TEST_F(ToolbarFixture, ADockedToolbarIsItsItemsPlusItsFrame) {
  // Three 23 x 22 items inside the view's margins, framed as the dock's geometry says: along a
  // top dock they follow each other across, down a left dock they stack.
  for (TTBDockPosition position : {dpTop, dpLeft}) {
    TTBDock* dock = Dock(position);
    TTBCustomToolbar* bar = AddToolbar(dock, 3);
    vcl::TRect margins = bar->View()->GetMargins(dock->IsVertical() ? tbvoVertical : tbvoHorizontal);
    vcl::TRect frame = bar->NonClientEdges(dock);
    vcl::TSize items = dock->IsVertical() ? vcl::TSize{23, 3 * 22} : vcl::TSize{3 * 23, 22};
    vcl::TSize client{items.cx + margins.Left + margins.Right, items.cy + margins.Top + margins.Bottom};
    EXPECT_EQ(bar->ClientWidth(), client.cx) << position;
    EXPECT_EQ(bar->ClientHeight(), client.cy) << position;
    EXPECT_EQ(bar->Width(), client.cx + frame.Left + frame.Right) << position;
    EXPECT_EQ(bar->Height(), client.cy + frame.Top + frame.Bottom) << position;
    EXPECT_EQ(bar->View()->Orientation(), dock->IsVertical() ? tbvoVertical : tbvoHorizontal);
  }
}

TEST_F(ToolbarFixture, AButtonTracksTheMouseAndClicksOnRelease) {
  TTBCustomToolbar* bar = AddToolbar(Dock(dpTop), 3);
  tb_test::TInput().MoveTo(ScreenCentreOf(bar, 1));
  kova_test::PumpMessages();
  EXPECT_EQ(bar->View()->Selected(), bar->View()->Viewers(1));
  tb_test::TInput().Down();
  kova_test::PumpMessages();
  EXPECT_TRUE(bar->View()->IsPushed(bar->View()->Viewers(1)));
  EXPECT_TRUE(Clicked.empty());
  tb_test::TInput().Up();
  kova_test::PumpMessages();
  EXPECT_EQ(Clicked, std::vector<int>{1});
}

TEST_F(ToolbarFixture, AChevronToolbarCutShortHidesItsLastItems) {
  TTBCustomToolbar* bar = AddToolbar(Dock(dpTop), 40);
  ASSERT_EQ(bar->ShrinkMode(), tbsmChevron);
  // 40 items of 23 px do not fit the form's 640 px.
  EXPECT_LE(bar->Left() + bar->Width(), Dock(dpTop)->ClientWidth());
  int shown = 0;
  for (int i = 0; i < bar->View()->ViewerCount(); ++i)
    if (bar->View()->Viewers(i)->Shown() && bar->View()->Viewers(i)->Item() != bar->ChevronItem()) ++shown;
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, 40);
  TTBItemViewer* chevron = bar->View()->Find(bar->ChevronItem());
  ASSERT_NE(chevron, nullptr);
  EXPECT_TRUE(chevron->Shown());
}

TEST_F(ToolbarFixture, AFloatingToolbarWrapsToItsWidth) {
  TTBCustomToolbar* bar = AddToolbar(Dock(dpTop), 6);
  bar->SetFloating(true);
  kova_test::PumpMessages();
  ASSERT_TRUE(bar->Floating());
  EXPECT_EQ(bar->View()->Orientation(), tbvoFloating);
  EXPECT_EQ(bar->ClientWidth(), bar->View()->Size().cx);
  EXPECT_EQ(bar->ClientHeight(), bar->View()->Size().cy);
}

}  // namespace
