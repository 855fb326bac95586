// Items: the tree and its ownership, options, groups, links, notifications reaching views, and
// where popups go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestBar.h"
#include "tb/TBItems.h"

using namespace tb;
using tb_test::TSizedItem;
using tb_test::TTestBar;

namespace {

// Checks the item tree from its ownership rules up to the placing of popups. Items made here
// mostly have no owner, so the parent they are added to frees them; tests follow their lifetime
// through weak references that turn false when the object is gone. Views are built over a parent
// item and hear of changes from it, which the tests see in viewer counts, layout counts and
// repainted areas. The later part follows the periodic update through containers, then the order
// of calls when a popup opens, and finally the arithmetic of its position.
TTBCustomItem* NewItem(TTBCustomItem* Parent, const vcl::String& Caption = L"") {
  auto* item = new TTBCustomItem(nullptr);
  item->SetCaption(Caption);
  if (Parent) Parent->Add(item);
  return item;
}

// ---- Tree and ownership ----------------------------------------------------------------------

TEST(ItemTree, InsertsInOrderAndKnowsParents) {
  TTBRootItem root(nullptr);
  TTBCustomItem* b = NewItem(&root, L"B");
  TTBCustomItem* d = NewItem(&root, L"D");
  TTBCustomItem* a = new TTBCustomItem(nullptr);
  root.Insert(0, a);
  TTBCustomItem* c = new TTBCustomItem(nullptr);
  // The index counts the items present at the time: with A, B, D in place, 2 puts C before D.
  root.Insert(2, c);
  ASSERT_EQ(root.Count(), 4);
  EXPECT_EQ(root.Items(0), a);
  EXPECT_EQ(root.Items(1), b);
  EXPECT_EQ(root.Items(2), c);
  EXPECT_EQ(root.Items(3), d);
  EXPECT_EQ(root.IndexOf(c), 2);
  EXPECT_EQ(c->Parent(), &root);
  // Valid indexes end at Count - 1, so 4 is already out of range here.
  EXPECT_THROW(root.Items(4), vcl::EListError);
}

TEST(ItemTree, DeleteAndClearFreeChildrenRemoveOnlyDetaches) {
  TTBRootItem root(nullptr);
  TTBCustomItem* a = NewItem(&root);
  TTBCustomItem* b = NewItem(&root);
  TTBCustomItem* grandchild = NewItem(b);
  // Taken while all three are alive, so their fate can be checked later without touching a freed
  // item.
  const auto aAlive = a->Ref(), bAlive = b->Ref(), grandchildAlive = grandchild->Ref();

  root.Remove(a);
  EXPECT_TRUE(aAlive);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(root.Count(), 1);
  // A removed item belongs to the caller again. The root no longer knows it, so the test has to
  // free it.
  delete a;
  EXPECT_FALSE(aAlive);

  root.Clear();
  EXPECT_FALSE(bAlive);
  EXPECT_FALSE(grandchildAlive);
  EXPECT_EQ(root.Count(), 0);
}

// The freed child must take itself out of the root's list, or the root would free it a second time
// at the end of the test.
TEST(ItemTree, ChildFreedFirstLeavesItsParent) {
  TTBRootItem root(nullptr);
  TTBCustomItem* a = NewItem(&root);
  NewItem(&root);
  delete a;
  EXPECT_EQ(root.Count(), 1);
}

// Items owned by a component and parented to each other are freed once whatever the order:
// the owner frees the last created first.
TEST(ItemTree, OwnerAndParentFreeEachItemOnce) {
  for (bool childFirst : {false, true}) {
    auto* owner = new vcl::TComponent(nullptr);
    // Creation order decides who goes first. With the child made first, the owner frees the
    // parent, which frees the child, and the child must drop out of the owner's list. With the
    // child made last, it is freed first and must drop out of the parent's list.
    TTBCustomItem* child = childFirst ? new TTBCustomItem(owner) : nullptr;
    auto* parent = new TTBCustomItem(owner);
    if (!child) child = new TTBCustomItem(owner);
    parent->Add(child);
    const auto parentAlive = parent->Ref(), childAlive = child->Ref();
    delete owner;
    EXPECT_FALSE(parentAlive) << childFirst;
    EXPECT_FALSE(childAlive) << childFirst;
  }
}

TEST(ItemTree, RefusesWhatWouldBreakTheTree) {
  TTBRootItem root(nullptr), other(nullptr);
  TTBCustomItem* child = NewItem(&root);
  TTBCustomItem* grandchild = NewItem(child);
  EXPECT_THROW(root.Add(nullptr), vcl::EInvalidOperation);
  EXPECT_THROW(other.Add(child), vcl::EInvalidOperation);        // has a parent
  EXPECT_THROW(grandchild->Add(&root), vcl::EInvalidOperation);  // an ancestor
  EXPECT_THROW(root.Add(&root), vcl::EInvalidOperation);
  // An empty parent accepts index 0 only. The new item is given an owner because a refused insert
  // leaves it without a parent to free it.
  EXPECT_THROW(other.Insert(1, new TTBCustomItem(&other)), vcl::EListError);
  EXPECT_THROW(other.Remove(child), vcl::EInvalidOperation);
  // The refused calls must leave no trace: the root still has its one child.
  EXPECT_EQ(root.Count(), 1);
}

// ---- Options -------------------------------------------------------------------------------

struct OptionsCase {
  // Sets of option bits. The mask names those of the parent's options that are not handed down.
  TTBItemOptions ParentOptions, ParentMask, ChildOptions;
  bool Inherit;
  TTBItemOptions Expected;
};

class EffectiveOptions : public testing::TestWithParam<OptionsCase> {};

// The result is the child's own bits together with the parent's bits that are not in the parent's
// mask. For example, hint and toolbar style with toolbar style masked leave the hint, and the
// child's own default bit joins it. With inheritance off, only the child's own bits count.
TEST_P(EffectiveOptions, AreOwnPlusParentsLessItsMask) {
  const OptionsCase& c = GetParam();
  TTBRootItem root(nullptr);
  root.SetOptions(c.ParentOptions);
  root.SetMaskOptions(c.ParentMask);
  TTBCustomItem* child = NewItem(&root);
  child->SetOptions(c.ChildOptions);
  child->SetInheritOptions(c.Inherit);
  EXPECT_EQ(child->EffectiveOptions(), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Items, EffectiveOptions,
    testing::Values(OptionsCase{0, 0, tboDefault, true, tboDefault},
                    OptionsCase{tboShowHint, 0, 0, true, tboShowHint},
                    OptionsCase{tboShowHint | tboToolbarStyle, tboToolbarStyle, tboDefault, true,
                                tboShowHint | tboDefault},
                    OptionsCase{tboToolbarStyle, tboToolbarStyle, tboToolbarStyle, true,
                                tboToolbarStyle},  // the mask keeps the child's own
                    OptionsCase{tboShowHint, 0, tboDefault, false, tboDefault}));

// The parent's effective options count, so they pass down a chain.
TEST(EffectiveOptionsChain, PassDownThroughInheritingItems) {
  TTBRootItem root(nullptr);
  root.SetOptions(tboShowHint | tboDropdownArrow);
  TTBCustomItem* middle = NewItem(&root);
  // A mask works on what an item hands to its children, so the arrow option stops here and the
  // leaf gets the hint alone.
  middle->SetMaskOptions(tboDropdownArrow);
  TTBCustomItem* leaf = NewItem(middle);
  EXPECT_EQ(leaf->EffectiveOptions(), tboShowHint);
  // With the middle item cut off from the root it has no options of its own to pass on, so the
  // leaf drops to zero although nothing was set on it.
  middle->SetInheritOptions(false);
  EXPECT_EQ(leaf->EffectiveOptions(), 0u);
}

// Inherited options change how items deeper down look: the views of their menus measure again.
TEST(EffectiveOptionsChain, ReachTheViewsOfMenusFurtherDown) {
  TTBRootItem root(nullptr);
  TTBCustomItem* submenu = NewItem(&root, L"&File");
  TTBCustomItem* item = NewItem(submenu, L"&Open");
  TTBView menu(nullptr, nullptr, submenu, tbvsMenu);
  int layouts = 0;
  // Connected before the first layout, which therefore counts as one; the change of the root's
  // options must add exactly one more.
  menu.OnPositionsChanged = [&](vcl::TObject*) { ++layouts; };
  menu.UpdatePositions();
  const int menuLineWidth = menu.Find(item)->BoundsRect().Width();
  root.SetOptions(tboToolbarStyle);
  EXPECT_EQ(layouts, 2);
  EXPECT_TRUE(menu.Find(item)->IsToolbarStyle());
  EXPECT_LT(menu.Find(item)->BoundsRect().Width(), menuLineWidth);  // a button, not a line
}

// ---- Groups and clicks ---------------------------------------------------------------------

TEST(ItemGroups, CheckingUnchecksTheSiblingsOfItsGroupOnly) {
  TTBRootItem root(nullptr);
  TTBCustomItem* a = NewItem(&root);
  TTBCustomItem* b = NewItem(&root);
  TTBCustomItem* otherGroup = NewItem(&root);
  TTBCustomItem* noGroup = NewItem(&root);
  TTBCustomItem* elsewhere = NewItem(b);  // same group number, another parent
  // The item left out of both group calls keeps the default index and must act as belonging to no
  // group.
  for (TTBCustomItem* item : {a, b, elsewhere}) item->SetGroupIndex(1);
  otherGroup->SetGroupIndex(2);
  // b is left for the next line, so that checking it is what unchecks a. The item below b shares
  // the group number but not the parent and keeps its check.
  for (TTBCustomItem* item : {a, otherGroup, noGroup, elsewhere}) item->SetChecked(true);
  b->SetChecked(true);
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(b->Checked());
  EXPECT_TRUE(otherGroup->Checked());
  EXPECT_TRUE(noGroup->Checked());
  EXPECT_TRUE(elsewhere->Checked());
}

TEST(ItemClick, AutoCheckTogglesBeforeOnClickAndChecksInAGroup) {
  TTBRootItem root(nullptr);
  TTBCustomItem* toggle = NewItem(&root);
  toggle->SetAutoCheck(true);
  std::vector<bool> seen;
  // Records the state as the handler sees it: true then false shows that the toggle comes before
  // the call, not after it.
  toggle->OnClick = [&](vcl::TObject* Sender) {
    seen.push_back(static_cast<TTBCustomItem*>(Sender)->Checked());
  };
  toggle->Click();
  toggle->Click();
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));

  TTBCustomItem* radio = NewItem(&root);
  TTBCustomItem* other = NewItem(&root);
  for (TTBCustomItem* item : {radio, other}) {
    item->SetGroupIndex(3);
    item->SetAutoCheck(true);
  }
  // Checks the other item first, so that the click on radio has something to clear.
  other->SetChecked(true);
  radio->Click();
  radio->Click();  // a checked radio item stays checked
  EXPECT_TRUE(radio->Checked());
  EXPECT_FALSE(other->Checked());
}

// ---- Links ---------------------------------------------------------------------------------

TEST(ItemLinks, ResolveAlongTheChainAndRefuseCycles) {
  TTBRootItem a(nullptr), b(nullptr), c(nullptr);
  a.SetLinkSubitems(&b);
  b.SetLinkSubitems(&c);
  EXPECT_EQ(a.SubitemsSource(), &c);
  EXPECT_EQ(c.SubitemsSource(), &c);
  // Would close the ring a, b, c, a, in which the search for the source could never end. A link to
  // itself is the shortest such ring.
  EXPECT_THROW(c.SetLinkSubitems(&a), vcl::EInvalidOperation);
  EXPECT_THROW(a.SetLinkSubitems(&a), vcl::EInvalidOperation);
  // The refused link is not stored, so c still ends the chain.
  EXPECT_EQ(c.LinkSubitems(), nullptr);
}

TEST(ItemLinks, ForgetATargetThatIsFreed) {
  TTBRootItem a(nullptr);
  auto* target = new TTBCustomItem(nullptr);
  a.SetLinkSubitems(target);
  delete target;
  EXPECT_EQ(a.LinkSubitems(), nullptr);
  // With the link gone the item falls back to its own children, as an item that was never linked
  // does.
  EXPECT_EQ(a.SubitemsSource(), &a);
}

TEST(ItemImages, ForgetAListThatIsFreed) {
  TTBRootItem root(nullptr);
  auto* list = new vcl::TImageList(nullptr);
  root.SetImages(list);
  // The same list sits in two properties, and freeing it once has to clear both.
  root.SetSubMenuImages(list);
  delete list;
  EXPECT_EQ(root.Images(), nullptr);
  EXPECT_EQ(root.SubMenuImages(), nullptr);
}

// ---- Views hear of changes -------------------------------------------------------------------

// One item shown in two views at once: a toolbar of its own and a second toolbar whose submenu
// item links to the first one's root.
class SharedItem : public testing::Test {
 protected:
  // The bars already exist when the items are added. Fitting them lays them out, so the counts are
  // set back to zero afterwards and the tests count only what they cause themselves.
  SharedItem() {
    Shared = NewItem(&Root, L"Shared");
    NewItem(&Root, L"Other");
    Link.SetLinkSubitems(&Root);
    for (TTestBar* bar : {&First, &Second}) {
      bar->Fit();
      bar->Layouts = 0;
    }
  }
  // Declared before the bars, which take pointers to these items: members are built in this order
  // and destroyed in reverse, so the items outlive the views.
  TTBRootItem Root{nullptr}, Link{nullptr};
  TTBCustomItem* Shared;
  TTestBar First{&Root, tbvsToolbar, {40, 40}};
  TTestBar Second{&Link, tbvsToolbar, {40, 120}};
};

TEST_F(SharedItem, ChangeWithoutResizeRepaintsItsViewerInEveryView) {
  // Paints whatever is still pending, so the update area read below comes from the one change
  // alone.
  for (TTestBar* bar : {&First, &Second}) UpdateWindow(bar->Handle());
  Shared->Change(false);
  for (TTestBar* bar : {&First, &Second}) {
    RECT update{};
    ASSERT_TRUE(GetUpdateRect(bar->Handle(), &update, FALSE));
    // The invalid area must equal the item's rectangle exactly; a repaint of the whole bar would
    // fail here.
    EXPECT_EQ(vcl::TRect(update), bar->View().Find(Shared)->BoundsRect());
    EXPECT_EQ(bar->Layouts, 0);
  }
}

TEST_F(SharedItem, ChangeWithResizeLaysOutEveryView) {
  const int narrow = First.View().Find(Shared)->BoundsRect().Width();
  Shared->SetCaption(L"Shared, with a much longer caption");
  for (TTestBar* bar : {&First, &Second}) {
    // One caption change gives one layout in each bar, also in the one that reaches the item
    // through a link.
    EXPECT_EQ(bar->Layouts, 1);
    EXPECT_GT(bar->View().Find(Shared)->BoundsRect().Width(), narrow);
  }
}

TEST_F(SharedItem, InsertAndDeleteUpdateOpenViews) {
  TTBCustomItem* added = new TTBCustomItem(nullptr);
  Root.Insert(1, added);
  for (TTestBar* bar : {&First, &Second}) {
    ASSERT_EQ(bar->View().ViewerCount(), 3);
    EXPECT_EQ(bar->View().Viewers(1)->Item(), added);
    EXPECT_TRUE(bar->View().Viewers(1)->Shown());
  }
  // Selects the viewer that is about to go, because the view must drop its selection together with
  // it.
  First.View().Select(First.View().Find(Shared), false);
  const auto viewer = First.View().Find(Shared)->Ref();
  // Deletes the shared item, which is at index 0. The viewer made for it goes too, and the
  // inserted item and "Other" remain.
  Root.Delete(0);
  EXPECT_FALSE(viewer);
  EXPECT_EQ(First.View().Selected(), nullptr);
  for (TTestBar* bar : {&First, &Second}) {
    EXPECT_EQ(bar->View().ViewerCount(), 2);
    EXPECT_EQ(bar->View().Find(Shared), nullptr);
  }
}

// A shown item's children are what the views of its popup show: the bars showing the item itself
// do not lay out again when they come and go.
TEST_F(SharedItem, ChildrenOfAShownItemReachOnlyTheViewsShowingThem) {
  TTBCustomItem* menu = NewItem(&Root, L"Menu");
  TTBView popup(nullptr, nullptr, menu, tbvsMenu);
  // Adding the menu item itself did concern the bars. Only what happens to its children from here
  // on is counted.
  for (TTestBar* bar : {&First, &Second}) bar->Layouts = 0;
  NewItem(menu, L"A");
  NewItem(menu, L"B");
  EXPECT_EQ(popup.ViewerCount(), 2);
  menu->Delete(0);
  EXPECT_EQ(popup.ViewerCount(), 1);
  menu->Clear();
  EXPECT_EQ(popup.ViewerCount(), 0);
  for (TTestBar* bar : {&First, &Second}) EXPECT_EQ(bar->Layouts, 0);
}

TEST_F(SharedItem, ChangesBetweenBeginAndEndUpdateLayOutOnce) {
  // Holds back the first bar only. Five added items and a new caption fall into one layout at the
  // end, and the bar then shows 2 + 5 = 7 viewers.
  First.View().BeginUpdate();
  for (int i = 0; i < 5; ++i) Root.Add(new TSizedItem());
  Shared->SetCaption(L"Renamed");
  EXPECT_EQ(First.Layouts, 0);
  First.View().EndUpdate();
  EXPECT_EQ(First.Layouts, 1);
  EXPECT_EQ(First.View().ViewerCount(), 7);
}

TEST_F(SharedItem, AViewWhoseParentItemIsFreedShowsNothing) {
  auto* menu = new TTBCustomItem(nullptr);
  NewItem(menu, L"Child");
  TTBView view(nullptr, nullptr, menu, tbvsMenu);
  ASSERT_EQ(view.ViewerCount(), 1);
  delete menu;
  // The view must let go of the freed item by itself; nothing in the test tells it to.
  EXPECT_EQ(view.ParentItem(), nullptr);
  EXPECT_EQ(view.ViewerCount(), 0);
}

// ---- The periodic update ---------------------------------------------------------------------

// Counts its updates; as a group it rebuilds its children in InitiateAction, as a window list
// does.
class TUpdatingItem : public TTBCustomItem {
 public:
  // A negative Rebuild marks a plain item that only counts. Zero or more makes it replace its
  // children with that many new ones.
  TUpdatingItem(int& Counter, int Rebuild = -1)
      : TTBCustomItem(nullptr), FCounter(Counter), FRebuild(Rebuild) {}
  // Children are made with the default Rebuild, so they do not rebuild in turn and the update
  // comes to an end. Clearing first frees the children of an earlier pass, so their number does
  // not grow.
  void InitiateAction() override {
    ++FCounter;
    if (FRebuild < 0) return;
    Clear();
    for (int i = 0; i < FRebuild; ++i) Add(new TUpdatingItem(FCounter));
  }

 private:
  // Shared by an item and the children it makes, so one number covers the whole tree. The counter
  // has to outlive them all.
  int& FCounter;
  int FRebuild;
};

TEST(ItemUpdate, ReachesEveryShownContainerAndItsRebuiltChildren) {
  int updates = 0;
  TTBRootItem root(nullptr);
  root.Add(new TUpdatingItem(updates));
  auto* hidden = new TUpdatingItem(updates);
  // An invisible item is still updated but gets no viewer, which is why it counts in the first sum
  // below and not in the second.
  hidden->SetVisible(false);
  root.Add(hidden);
  auto* group = new TUpdatingItem(updates, 3);
  group->SetStyleFlag(tbisEmbeddedGroup, true);
  root.Add(group);
  TTBRootItem linked(nullptr);
  linked.Add(new TUpdatingItem(updates));
  auto* linker = new TTBCustomItem(nullptr);
  linker->SetStyleFlag(tbisEmbeddedGroup, true);
  // This group has no children of its own; the update must follow the link to reach the item
  // there. The linker is a plain item and does not count itself.
  linker->SetLinkSubitems(&linked);
  root.Add(linker);

  TTBView view(nullptr, nullptr, &root, tbvsToolbar);
  view.InitiateActions();
  EXPECT_EQ(updates, 1 + 1 + 1 + 3 + 1);  // plain, hidden, group, its new children, linked
  // The two groups have no viewers of their own, only the items inside them: one plain item, three
  // rebuilt ones and one linked.
  EXPECT_EQ(view.ViewerCount(), 1 + 3 + 1);
}

// ---- Opening a popup -------------------------------------------------------------------------

class TRecordingSubmenu : public TTBCustomItem {
 public:
  explicit TRecordingSubmenu(std::vector<std::string>& Log) : TTBCustomItem(nullptr), FLog(Log) {
    SetStyleFlag(tbisSubmenu, true);
    OnClick = [this](vcl::TObject*) { FLog.push_back("click"); };
    OnPopup = [this](vcl::TObject*) { FLog.push_back("popup"); };
  }
  // Logs its two flags and builds no window. The view and viewer go unused, which lets the test
  // pass null for both.
  TTBPopupWindow* CreatePopupWindow(TTBView*, TTBItemViewer*, bool AsSubmenu,
                                    bool SelectFirst) override {
    FLog.push_back(std::string("window") + (AsSubmenu ? " submenu" : "") +
                   (SelectFirst ? " first" : ""));
    return nullptr;
  }

 private:
  std::vector<std::string>& FLog;
};

TEST(ItemPopup, ClicksThenTellsOnPopupThenMakesTheWindow) {
  std::vector<std::string> log;
  TRecordingSubmenu item(log);
  // The two calls set one flag each, so the log shows that neither is lost or mistaken for the
  // other on the way.
  item.CreatePopup(nullptr, nullptr, true, false);
  item.CreatePopup(nullptr, nullptr, false, true);
  EXPECT_EQ(log, (std::vector<std::string>{"click", "popup", "window submenu", "click", "popup",
                                           "window first"}));
}

// ---- Popup placement -------------------------------------------------------------------------

struct PlacementCase {
  // Becomes part of the test's name, so it has to be unique and may hold no spaces.
  const char* Name;
  bool Submenu, VerticalParent;
  vcl::TRect Parent;
  vcl::TSize Popup;
  vcl::TPoint Expected;
};

class PopupPlacement : public testing::TestWithParam<PlacementCase> {};

// A 1000 x 700 work area starting at (0, 0); the popup has a border of 3 x 2.
TEST_P(PopupPlacement, GoesBesideOrBelowThenFitsTheWorkArea) {
  const PlacementCase& c = GetParam();
  TTBPopupPositionRec rec;
  rec.PositionAsSubmenu = c.Submenu;
  rec.ParentItemRect = c.Parent;
  // The border matters for submenus only: they overlap it with the item, so that 300 becomes 297
  // across and 50 becomes 48 down. A drop-down starts flush with its item.
  rec.NCSizeX = 3;
  rec.NCSizeY = 2;
  rec.W = c.Popup.cx;
  rec.H = c.Popup.cy;
  DefaultPopupPlacement(rec, c.VerticalParent);
  // Works on the position that the call above left in rec, so the order is fixed.
  FitPopupToWorkArea(rec, vcl::TRect(0, 0, 1000, 700), c.VerticalParent);
  EXPECT_EQ(rec.X, c.Expected.X);
  EXPECT_EQ(rec.Y, c.Expected.Y);
}

// Submenus: at 900 - 3 = 897 a width of 150 passes 1000, so the popup flips to 700 - 150 + 3 =
// 553. With no room on either side it is pushed back to 1000 - 400 = 600. Drop-downs: 622 + 200
// passes 700, so the popup goes above at 600 - 200 = 400, and sideways it only shifts, to 1000 -
// 150 = 850. Below a vertical parent's item the roles change: it opens at the right and flips to
// 970 - 150 = 820. A popup of 900 fits nowhere and starts at 0.
INSTANTIATE_TEST_SUITE_P(
    Items, PopupPlacement,
    testing::Values(
        PlacementCase{"SubmenuBeside", true, false, {100, 50, 300, 70}, {150, 200}, {297, 48}},
        PlacementCase{"SubmenuFlipsLeft", true, false, {700, 50, 900, 70}, {150, 200}, {553, 48}},
        PlacementCase{"SubmenuMovesUp", true, false, {100, 600, 300, 620}, {150, 200}, {297, 500}},
        PlacementCase{
            "SubmenuNoRoomEitherSide", true, false, {100, 50, 900, 70}, {400, 100}, {600, 48}},
        PlacementCase{"DropDownBelow", false, false, {100, 50, 150, 72}, {150, 200}, {100, 72}},
        PlacementCase{
            "DropDownFlipsAbove", false, false, {100, 600, 150, 622}, {150, 200}, {100, 400}},
        PlacementCase{
            "DropDownMovesLeft", false, false, {950, 50, 1000, 72}, {150, 200}, {850, 72}},
        PlacementCase{"VerticalParentRight", false, true, {0, 100, 30, 122}, {150, 200}, {30, 100}},
        PlacementCase{
            "VerticalParentFlipsLeft", false, true, {970, 100, 1000, 122}, {150, 200}, {820, 100}},
        PlacementCase{"TallerThanTheAreaStartsAtItsTop",
                      false,
                      false,
                      {100, 300, 150, 322},
                      {150, 900},
                      {100, 0}}),
    [](const testing::TestParamInfo<PlacementCase>& Info) { return Info.param.Name; });

}  // namespace
