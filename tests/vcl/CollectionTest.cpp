// Collections: owned items, positions, change notifications, updates and copying.
#include <gtest/gtest.h>

#include <vector>

#include "vcl/Collection.h"

using namespace vcl;

namespace {

// Counts the living items across all collections, so a test compares it with the value it had at
// its start.
int gItemsAlive = 0;

class TPanelItem : public TCollectionItem {
 public:
  VCL_CLASS(TPanelItem)
  TPanelItem() { ++gItemsAlive; }
  ~TPanelItem() override { --gItemsAlive; }

  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value) {
    FCaption = Value;
    // False reports this item alone: Update gets the item, and the log its caption.
    Changed(false);
  }
  int Size() const { return FSize; }
  void SetSize(int Value) {
    FSize = Value;
    // True reports the whole collection: Update gets null and logs "all" with the sizes.
    Changed(true);
  }
  String DisplayName() const override {
    // Without a caption the base class answers, with the class name for an item of this kind.
    return FCaption.empty() ? TCollectionItem::DisplayName() : FCaption;
  }

  // Copies the fields directly and not through the setters, so no Changed call comes from here. A
  // source of another class is left to the base.
  void Assign(const TPersistent* Source) override {
    if (auto* panel = dynamic_cast<const TPanelItem*>(Source)) {
      FCaption = panel->FCaption;
      FSize = panel->FSize;
      return;
    }
    TCollectionItem::Assign(Source);
  }

 private:
  String FCaption;
  int FSize = 50;
};

// Logs every Update as "all" or the item's caption, with the sizes the items have at that moment.
class TPanels : public TOwnedCollection {
 public:
  VCL_CLASS(TPanels)
  explicit TPanels(TPersistent* AOwner = nullptr)
      : TOwnedCollection(AOwner, ItemClass<TPanelItem>()) {}
  TPanelItem* AddPanel(const String& Caption) {
    // The cast holds because the constructor names TPanelItem as the item class.
    auto* panel = static_cast<TPanelItem*>(Add());
    panel->SetCaption(Caption);
    return panel;
  }
  TPanelItem* Panel(int Index) const { return static_cast<TPanelItem*>(Items(Index)); }
  String Captions() const {
    String result;
    for (int i = 0; i < Count(); ++i) result += (i ? L"," : L"") + Panel(i)->Caption();
    return result;
  }
  std::vector<String> Log;

 protected:
  void Update(TCollectionItem* Item) override {
    if (Item) {
      Log.push_back(static_cast<TPanelItem*>(Item)->Caption());
      return;
    }
    String sizes;
    for (int i = 0; i < Count(); ++i) sizes += L" " + std::to_wstring(Panel(i)->Size());
    Log.push_back(L"all" + sizes);
  }
};

using Log = std::vector<String>;

TEST(Collection, AddedItemsJoinWholeAndNumberThemselves) {
  TPanels panels;
  // Each AddPanel reports twice: Add reports the whole collection, with the new item's size of 50
  // already in it, then SetCaption reports the item.
  auto* a = panels.AddPanel(L"A");
  auto* b = panels.AddPanel(L"B");
  // The new item is already built when the collection hears of it.
  EXPECT_EQ(panels.Log, (Log{L"all 50", L"A", L"all 50 50", L"B"}));
  EXPECT_EQ(panels.Count(), 2);
  EXPECT_EQ(a->Collection(), &panels);
  EXPECT_EQ(a->Index(), 0);
  EXPECT_EQ(b->Index(), 1);
  EXPECT_NE(a->ID(), b->ID());
  EXPECT_EQ(panels.FindItemID(b->ID()), b);
  EXPECT_EQ(panels.FindItemID(99), nullptr);
  // An item put in front moves the others up: b goes from 1 to 2.
  auto* first = static_cast<TPanelItem*>(panels.Insert(0));
  EXPECT_EQ(first->Index(), 0);
  EXPECT_EQ(b->Index(), 2);
  EXPECT_EQ(first->DisplayName(), L"TPanelItem");
  EXPECT_EQ(b->DisplayName(), L"B");
}

TEST(Collection, ItemChangesReportTheItemOrTheWholeCollection) {
  TPanels panels;
  auto* a = panels.AddPanel(L"A");
  panels.Log.clear();
  a->SetCaption(L"A2");
  a->SetSize(80);
  EXPECT_EQ(panels.Log, (Log{L"A2", L"all 80"}));
}

TEST(Collection, UpdatesEndInOneWholeCollectionUpdate) {
  TPanels panels;
  // Updates nest. The first EndUpdate leaves one open, so the log stays empty; the second sends a
  // single report. By then A with its size 10 is deleted, and only B's 50 is left.
  panels.BeginUpdate();
  panels.BeginUpdate();
  panels.AddPanel(L"A")->SetSize(10);
  panels.AddPanel(L"B");
  panels.Delete(0);
  panels.EndUpdate();
  EXPECT_EQ(panels.Log, Log{});
  panels.EndUpdate();
  EXPECT_EQ(panels.Log, (Log{L"all 50"}));
  panels.EndUpdate();  // unbalanced: the collection keeps reporting
  panels.Log.clear();
  panels.Panel(0)->SetCaption(L"B2");
  EXPECT_EQ(panels.Log, (Log{L"B2"}));
}

TEST(Collection, DeletingAnItemTakesItOutOfItsCollection) {
  TPanels panels;
  for (const wchar_t* c : {L"A", L"B", L"C"}) panels.AddPanel(c);
  panels.Delete(0);
  EXPECT_EQ(panels.Captions(), L"B,C");
  TPanelItem* c = panels.Panel(1);
  panels.Log.clear();
  // Deleting the item directly works like Delete: it leaves the list, C moves from 1 to 0, and one
  // report covers it.
  delete panels.Panel(0);
  EXPECT_EQ(panels.Captions(), L"C");
  EXPECT_EQ(c->Index(), 0);
  EXPECT_EQ(panels.Log, (Log{L"all 50"}));
  // One item is left, so index 1 is just past the end, and position 2 lies beyond the place after
  // the last item.
  EXPECT_THROW(panels.Items(1), EListError);
  EXPECT_THROW(panels.Delete(-1), EListError);
  EXPECT_THROW(panels.Insert(2), EListError);
}

TEST(Collection, SetIndexMovesAndSetCollectionTransfersOwnership) {
  TPanels panels, others;
  for (const wchar_t* c : {L"A", L"B", L"C"}) panels.AddPanel(c);
  // A goes from 0 to the last place, so A,B,C becomes B,C,A. With three items 3 is out of range,
  // and the refused call leaves the order alone.
  panels.Panel(0)->SetIndex(2);
  EXPECT_EQ(panels.Captions(), L"B,C,A");
  EXPECT_THROW(panels.Panel(0)->SetIndex(3), EListError);
  EXPECT_EQ(panels.Captions(), L"B,C,A");
  TPanelItem* moved = panels.Panel(0);
  others.Log.clear();
  moved->SetCollection(&others);
  EXPECT_EQ(panels.Captions(), L"C,A");
  EXPECT_EQ(others.Captions(), L"B");
  EXPECT_EQ(others.Log, (Log{L"all 50"}));
  // Without a collection the item has index -1 and belongs to nobody, so the test deletes it
  // itself.
  moved->SetCollection(nullptr);
  EXPECT_EQ(moved->Index(), -1);
  EXPECT_EQ(others.Count(), 0);
  delete moved;
}

TEST(Collection, AssignReplacesTheItemsByCopies) {
  TPanels source, dest;
  source.AddPanel(L"A")->SetSize(10);
  source.AddPanel(L"B");
  dest.AddPanel(L"old");
  dest.Log.clear();
  dest.Assign(&source);
  EXPECT_EQ(dest.Captions(), L"A,B");
  EXPECT_EQ(dest.Panel(0)->Size(), 10);
  EXPECT_NE(dest.Panel(0), source.Panel(0));
  // Dropping the old item and copying two new ones still gives a single report.
  EXPECT_EQ(dest.Log, (Log{L"all 10 50"}));
  // Assigning a collection to itself must not empty it before the copying starts.
  dest.Assign(&dest);
  EXPECT_EQ(dest.Captions(), L"A,B");
  // Only the values of the source's first item are taken over, so dest now has A twice.
  dest.SetItems(1, source.Panel(0));
  EXPECT_EQ(dest.Captions(), L"A,A");
  TComponent foreign(nullptr);
  try {
    dest.Assign(&foreign);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), L"Cannot assign a TComponent to a TPanels");
  }
}

TEST(Collection, FreeingTheCollectionFreesItsItems) {
  TComponent owner(nullptr);
  int before = gItemsAlive;
  {
    TPanels panels(&owner);
    EXPECT_EQ(panels.GetOwner(), &owner);
    panels.AddPanel(L"A");
    panels.AddPanel(L"B");
    EXPECT_EQ(gItemsAlive, before + 2);
  }
  EXPECT_EQ(gItemsAlive, before);
  // A plain TCollection has no owner to name.
  EXPECT_EQ(TCollection(TCollection::ItemClass<TPanelItem>()).GetOwner(), nullptr);
}

}  // namespace
