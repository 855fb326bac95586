// Removing items in bulk: a Clear and an owner that frees its items tell the views once and lay
// them out once; what a handler adds after a clear works as any item does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestBar.h"
#include "tb/TBItems.h"

using namespace tb;
using tb_test::TTestBar;

namespace {

// Counts what an item tells its observers.
class TCountingObserver : public TTBItemObserver {
 public:
  explicit TCountingObserver(TTBCustomItem* Item) : FItem(Item) { Item->RegisterObserver(this); }
  ~TCountingObserver() { FItem->UnregisterObserver(this); }
  void ItemNotification(TTBCustomItem*, TTBItemChange Change, bool) override {
    Changes.push_back(Change);
  }
  std::vector<TTBItemChange> Changes;

 private:
  TTBCustomItem* FItem;
};

// Count items owned by Owner, each with a caption of its own.
std::vector<TTBWeakRef<TTBCustomItem>> AddOwned(vcl::TComponent* Owner, TTBCustomItem* Parent,
                                                int Count) {
  std::vector<TTBWeakRef<TTBCustomItem>> refs;
  for (int i = 0; i < Count; ++i) {
    auto* item = new TTBCustomItem(Owner);
    item->SetCaption(L"Item " + std::to_wstring(i));
    Parent->Add(item);
    refs.push_back(item->Ref());
  }
  return refs;
}

int Alive(const std::vector<TTBWeakRef<TTBCustomItem>>& Refs) {
  int alive = 0;
  for (const auto& ref : Refs) alive += bool(ref);
  return alive;
}

// A toolbar of its own, and a second one showing the same items through a link.
class BulkRemoval : public testing::Test {
 protected:
  BulkRemoval() {
    Link.SetLinkSubitems(&Root);
    First.View().BeginUpdate();
    Second.View().BeginUpdate();
    Items = AddOwned(Owner.get(), &Root, 500);
    First.View().EndUpdate();
    Second.View().EndUpdate();
    for (TTestBar* bar : {&First, &Second}) {
      bar->Fit();
      bar->Layouts = 0;
    }
  }
  std::unique_ptr<vcl::TComponent> Owner = std::make_unique<vcl::TComponent>(nullptr);
  TTBRootItem Root{nullptr}, Link{nullptr};
  TTestBar First{&Root, tbvsToolbar, {40, 40}};
  TTestBar Second{&Link, tbvsMenu, {40, 120}};
  std::vector<TTBWeakRef<TTBCustomItem>> Items;
};

TEST_F(BulkRemoval, ClearTellsEachViewOnceAndLaysItOutOnce) {
  TCountingObserver observer(&Root);
  Root.Clear();
  EXPECT_EQ(observer.Changes, std::vector<TTBItemChange>{tbicClearing});
  EXPECT_EQ(Alive(Items), 0);
  EXPECT_EQ(Owner->ComponentCount(), 0);
  for (TTestBar* bar : {&First, &Second}) {
    EXPECT_EQ(bar->Layouts, 1);
    EXPECT_EQ(bar->View().ViewerCount(), 0);
  }
  Root.Clear();  // nothing left: nothing to tell
  EXPECT_EQ(observer.Changes.size(), 1u);
  EXPECT_EQ(First.Layouts, 1);
}

// Each item leaves while its owner frees it: the viewers go at once, the layout waits until the
// views need it, and then runs once.
TEST_F(BulkRemoval, FreeingTheOwnerDropsTheViewersAndLaysOutOnce) {
  const auto selected = First.View().Viewers(3)->Ref();
  First.View().Select(selected.Get(), false);
  Owner.reset();
  EXPECT_EQ(Alive(Items), 0);
  EXPECT_FALSE(selected);
  EXPECT_EQ(First.View().Selected(), nullptr);
  EXPECT_EQ(Root.Count(), 0);
  for (TTestBar* bar : {&First, &Second}) {
    EXPECT_EQ(bar->View().ViewerCount(), 0);
    EXPECT_EQ(bar->Layouts, 0);
    bar->View().ValidatePositions();
    EXPECT_EQ(bar->Layouts, 1);
    EXPECT_EQ(bar->View().Size(), bar->View().SizeFor(bar->View().Orientation(), tbsmNone, {}));
  }
}

// A handler that clears the bar it was clicked on and fills it anew: the new items are shown and
// answer clicks, and the old ones are gone.
TEST(ClearFromAHandler, TheItemsAddedAfterwardsWork) {
  vcl::TComponent owner(nullptr);
  TTBRootItem root(nullptr);
  TTestBar bar(&root, tbvsToolbar);
  std::vector<vcl::String> clicks;
  std::function<void(int)> fill = [&](int Round) {
    for (int i = 0; i < 3; ++i) {
      auto* item = new TTBCustomItem(&owner);
      item->SetCaption(std::to_wstring(Round) + L"." + std::to_wstring(i));
      item->OnClick = [&, Round](vcl::TObject* Sender) {
        // The closure goes with the item: what comes after the clear is taken out first.
        auto& again = fill;
        auto& items = root;
        const int next = Round + 1;
        clicks.push_back(static_cast<TTBCustomItem*>(Sender)->Caption());
        items.Clear();
        again(next);
      };
      root.Add(item);
    }
  };
  fill(0);
  bar.Fit();
  for (int round = 0; round < 3; ++round) {
    const auto first = root.Items(0)->Ref();
    const TTBItemViewer* viewer = bar.View().Viewers(1);
    bar.Send(WM_LBUTTONDOWN, TTestBar::Centre(viewer), MK_LBUTTON);
    bar.Send(WM_LBUTTONUP, TTestBar::Centre(viewer));
    EXPECT_FALSE(first);
    ASSERT_EQ(bar.View().ViewerCount(), 3);
    EXPECT_EQ(bar.View().Viewers(0)->Item()->Caption(), std::to_wstring(round + 1) + L".0");
    EXPECT_TRUE(bar.View().Viewers(2)->Shown());
  }
  EXPECT_EQ(clicks, (std::vector<vcl::String>{L"0.1", L"1.1", L"2.1"}));
  EXPECT_EQ(owner.ComponentCount(), 3);
}

}  // namespace
