// Toolbars: a view of the root item's children in a dockable window. Docked it lays its items
// along the dock (down it in a left or right dock) and takes their size plus its frame; its
// buttons track the mouse and click; a chevron toolbar cut short hides its last items.
#include <gtest/gtest.h>

#include "support/CallCounts.h"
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

// ---- Dock size steps ------------------------------------------------------------------------

int Measures = 0;

class TCountedViewer : public tb_test::TSizedViewer {
 public:
  using tb_test::TSizedViewer::TSizedViewer;
  void CalcSize(vcl::TCanvas* Canvas, int& W, int& H) override {
    ++Measures;
    tb_test::TSizedViewer::CalcSize(Canvas, W, H);
  }
};

class TCountedItem : public TSizedItem {
 public:
  using TSizedItem::TSizedItem;
  std::unique_ptr<TTBItemViewer> CreateViewer(TTBView* View) override {
    return std::make_unique<TCountedViewer>(View, this, vcl::TSize{23, 22});
  }
};

class DockSizeSteps : public ToolbarFixture {
 protected:
  TTBCustomToolbar* AddCountedToolbar(int ItemCount) {
    auto* bar = new TTBCustomToolbar(Form);
    for (int i = 0; i < ItemCount; ++i) bar->Items()->Add(new TCountedItem());
    bar->SetParent(Dock(dpTop));
    kova_test::PumpMessages();
    return bar;
  }
  int ShownItems(TTBCustomToolbar* Bar) {
    int shown = 0;
    for (int i = 0; i < Bar->View()->ViewerCount(); ++i)
      if (Bar->View()->Viewers(i)->Shown() && Bar->View()->Viewers(i)->Item() != Bar->ChevronItem())
        ++shown;
    return shown;
  }
};

// The items keep their sizes over a size change of the dock: the toolbar places them again
// without measuring one of them, however many lie behind the chevron.
TEST_F(DockSizeSteps, AStepPlacesTheItemsAgainWithoutMeasuringThem) {
  TTBCustomToolbar* bar = AddCountedToolbar(400);
  std::vector<int> shown{ShownItems(bar)};
  for (int delta : {-16, -16, 16, -40, 100}) {
    Measures = 0;
    Form->SetWidth(Form->Width() + delta);
    kova_test::PumpMessages();
    EXPECT_EQ(Measures, 0) << delta;
    shown.push_back(ShownItems(bar));
  }
  // 23 px items: 16 px fewer hide one or none, 40 px fewer one or two, 100 px more bring four.
  EXPECT_LT(shown[2], shown[0]);
  EXPECT_LT(shown[4], shown[3]);
  EXPECT_GE(shown[5], shown[4] + 4);
}

// What sizes the items (the view's font) measures every item again, once.
TEST_F(DockSizeSteps, AFontChangeMeasuresEveryItemAgain) {
  TTBCustomToolbar* bar = AddCountedToolbar(50);
  Measures = 0;
  bar->View()->Font()->SetSize(bar->View()->Font()->Size() + 2);
  kova_test::PumpMessages();
  EXPECT_EQ(Measures, 50);
}

// A narrower dock hides the last items that showed and moves the chevron: one invalidation, of
// that end of the toolbar only.
TEST_F(DockSizeSteps, AStepInvalidatesOnlyWhereViewersChanged) {
  TTBCustomToolbar* bar = AddCountedToolbar(400);
  TTBView* view = bar->View();
  std::vector<vcl::TRect> before;
  for (int i = 0; i < view->ViewerCount(); ++i) before.push_back(view->Viewers(i)->BoundsRect());
  kova_test::TInvalidations invalidations;
  Form->SetWidth(Form->Width() - 16);
  kova_test::PumpMessages();
  RECT kept{};  // the viewers that stayed where they were
  for (int i = 0; i < view->ViewerCount(); ++i) {
    const TTBItemViewer* v = view->Viewers(i);
    if (v->Shown() && v->BoundsRect() == before[size_t(i)])
      UnionRect(&kept, &kept, v->BoundsRect().Win());
  }
  ASSERT_FALSE(IsRectEmpty(&kept));
  EXPECT_EQ(invalidations.Of(bar->Handle()), 1);
  EXPECT_EQ(invalidations.Outside(bar->Handle(), kept), invalidations.Of(bar->Handle()));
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

// Every item of the toolbar is laid out whole inside its client: none behind a chevron, none cut
// off by the window's edge.
std::string ItemsNotWhollyShown(TTBCustomToolbar* Bar) {
  std::string wrong;
  const vcl::TRect client = Bar->ClientRect();
  for (int i = 0; i < Bar->View()->ViewerCount(); ++i) {
    const TTBItemViewer* v = Bar->View()->Viewers(i);
    if (v->Item() == Bar->ChevronItem()) continue;
    vcl::TRect inside{};
    IntersectRect(inside.Win(), v->BoundsRect().Win(), client.Win());
    if (!v->Shown() || v->Clipped() || inside != v->BoundsRect()) wrong += std::to_string(i) + " ";
  }
  return wrong;
}

// Dragging an edge of the floating window with the mouse: the items wrap to the new width and
// the window takes the height they then need; dragging the bottom edge wraps them narrower.
TEST_F(ToolbarFixture, ResizingAFloatingToolbarByItsEdgesWrapsItsItems) {
  TTBCustomToolbar* bar = AddToolbar(Dock(dpTop), 12);
  bar->SetFloatingPosition({150, 200});
  bar->SetFloating(true);
  kova_test::PumpMessages();
  HWND floating = bar->FloatingWindowParent()->Handle();
  const vcl::TRect start = WindowScreenRect(floating);
  ASSERT_EQ(bar->View()->Size().cy, 22);  // one line of 12 items
  const int lineWidth = bar->ClientWidth();

  tb_test::TInput()
      .MoveTo({start.Right - 1, start.Top + start.Height() / 2})
      .Down()
      .MoveTo({start.Right - 100, start.Top + start.Height() / 2})
      .MoveTo({start.Right - lineWidth / 2 + 10, start.Top + start.Height() / 2})
      .Up();
  Settle();
  // Six items a line: the window is as wide as they are.
  vcl::TRect r = WindowScreenRect(floating);
  EXPECT_EQ(r.Left, start.Left);
  EXPECT_EQ(r.Top, start.Top);
  EXPECT_EQ(bar->ClientWidth(), 6 * 23);
  EXPECT_EQ(bar->View()->Size().cy, 2 * 22);
  EXPECT_EQ(vcl::TSize(bar->ClientWidth(), bar->ClientHeight()), bar->View()->Size());
  EXPECT_EQ(r.Height() - start.Height(), 22);
  EXPECT_EQ(ItemsNotWhollyShown(bar), "");

  // Down by two lines and a bit: the bottom edge stops at the fourth line, three items each.
  tb_test::TInput()
      .MoveTo({r.Left + r.Width() / 2, r.Bottom - 1})
      .Down()
      .MoveTo({r.Left + r.Width() / 2, r.Bottom + 2 * 22 + 5})
      .Up();
  Settle();
  r = WindowScreenRect(floating);
  EXPECT_EQ(bar->View()->Size().cy, 4 * 22);
  EXPECT_EQ(vcl::TSize(bar->ClientWidth(), bar->ClientHeight()), bar->View()->Size());
  EXPECT_EQ(ItemsNotWhollyShown(bar), "");
  ASSERT_TRUE(bar->FloatingWidth());
  EXPECT_EQ(*bar->FloatingWidth(), bar->ClientWidth());
}

// The size a dock or the floating window asks for is computed: the toolbar's own layout stays.
TEST_F(ToolbarFixture, SizeQueriesLeaveTheToolbarsLayoutAsItIs) {
  TTBCustomToolbar* bar = AddToolbar(Dock(dpTop), 6);
  int layouts = 0;
  auto saved = bar->View()->OnPositionsChanged;
  bar->View()->OnPositionsChanged = [&](vcl::TObject* Sender) {
    ++layouts;
    saved(Sender);
  };
  const vcl::TRect first = bar->View()->Viewers(1)->BoundsRect();
  const vcl::TRect m = bar->View()->GetMargins(tbvoVertical);
  EXPECT_EQ(bar->CalcClientSize(Dock(dpLeft)),
            vcl::TSize(23 + m.Left + m.Right, 6 * 22 + m.Top + m.Bottom));
  bar->CalcClientSize(nullptr, 50);
  EXPECT_EQ(layouts, 0);
  EXPECT_EQ(bar->View()->Orientation(), tbvoHorizontal);
  EXPECT_EQ(bar->View()->Viewers(1)->BoundsRect(), first);
  bar->View()->OnPositionsChanged = saved;
}

// Items added at run time: a docked toolbar with room in its row grows instead of hiding them
// behind its chevron.
TEST_F(ToolbarFixture, ADockedToolbarGrowsWhenItemsAreAdded) {
  TTBCustomToolbar* bar = AddToolbar(Dock(dpTop), 2);
  const int width = bar->Width();
  for (int i = 0; i < 3; ++i) bar->Items()->Add(new TSizedItem({23, 22}, L"More"));
  kova_test::PumpMessages();
  EXPECT_EQ(bar->Width(), width + 3 * 23);
  EXPECT_EQ(ItemsNotWhollyShown(bar), "");
  EXPECT_FALSE(bar->View()->Find(bar->ChevronItem())->Shown());
}

}  // namespace
