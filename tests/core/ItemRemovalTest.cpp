// Themed items coming and going in bulk: items added to a shown toolbar in an update cost no
// system call each, a form freed with many items leaves no object behind, and a toolbar whose
// items' owner goes takes the size of what it still shows.
#include <gtest/gtest.h>

#include <string>

#include "core/KovaPopups.h"
#include "core/ToolbarRig.h"
#include "support/CallCounts.h"
#include "support/ObjectLeaks.h"

namespace kova_test {
namespace {

using namespace kova;

void AddItems(vcl::TComponent* Owner, tb::TTBCustomItem* Parent, int Count) {
  for (int i = 0; i < Count; ++i) {
    auto* item = new TKovaItem(Owner);
    item->SetCaption(L"Item " + std::to_wstring(i));
    Parent->Add(item);
  }
}

using ItemRemoval = ToolbarFixture;

// The accessibility events the program raises while it lives.
class TWinEvents {
 public:
  TWinEvents() : FPatch("user32.dll", "NotifyWinEvent", reinterpret_cast<void*>(&Counting)) {
    GCurrent = this;
  }
  ~TWinEvents() { GCurrent = nullptr; }
  int Count = 0;

 private:
  static void WINAPI Counting(DWORD Event, HWND Wnd, LONG Object, LONG Child) {
    ++GCurrent->Count;
    reinterpret_cast<decltype(&NotifyWinEvent)>(GCurrent->FPatch.Original())(Event, Wnd, Object,
                                                                             Child);
  }
  static inline TWinEvents* GCurrent = nullptr;
  TImportPatch FPatch;
};

// Form-owned items added to a docked toolbar in one update: the toolbar is invalidated and
// announced to screen readers a few times in all, not once per item.
TEST_F(ItemRemoval, ItemsAddedInAnUpdateAreInvalidatedAndAnnouncedOnceForAll) {
  TKovaToolbar* bar = AddToolbar(TopDock, L"T", 2);
  PumpMessages();
  TInvalidations invalidations;
  TWinEvents events;
  bar->View()->BeginUpdate();
  AddItems(Form, bar->Items(), 300);
  EXPECT_EQ(invalidations.Of(bar->Handle()) + events.Count, 0);
  bar->View()->EndUpdate();
  EXPECT_LE(invalidations.Of(bar->Handle()), 2);
  EXPECT_EQ(events.Count, 1);
  PumpMessages();
  EXPECT_NE(bar->View()->Find(bar->Items()->Items(301)), nullptr);
  EXPECT_TRUE(bar->View()->Find(bar->Items()->Items(2))->Shown());
}

TEST_F(ItemRemoval, AFormFreedWithManyItemsLeavesNoObjectBehind) {
  auto cycle = [] {
    auto* form = new vcl::TForm(nullptr);
    form->SetBounds(40, 40, 640, 300);
    auto* dock = new TKovaDock(form);
    dock->SetParent(form);
    auto* bar = new TKovaToolbar(form);
    auto* menu = new TKovaSubmenuItem(form);
    menu->SetCaption(L"Menu");
    AddItems(form, menu, 1000);
    bar->View()->BeginUpdate();
    bar->Items()->Add(menu);
    AddItems(form, bar->Items(), 1000);
    bar->View()->EndUpdate();
    AddItems(form, (new TKovaPopupMenu(form))->Items(), 1000);
    bar->SetParent(dock);
    form->Show();
    PumpMessages();
    delete form;
    PumpMessages();
  };
  ExpectCyclesLeaveNoObjects(cycle, 3);
}

// The toolbar lays out once its items' owner is gone, when it next paints.
TEST_F(ItemRemoval, AToolbarWhoseItemsOwnerGoesShrinksToWhatItStillShows) {
  TKovaToolbar* bar = AddToolbar(TopDock, L"T", 2);
  PumpMessages();
  const int twoItems = bar->Width();
  auto* owner = new vcl::TComponent(nullptr);
  AddItems(owner, bar->Items(), 20);
  PumpMessages();
  ASSERT_GT(bar->Width(), twoItems);
  const int viewers = bar->View()->ViewerCount();
  delete owner;
  EXPECT_EQ(bar->View()->ViewerCount(), viewers - 20);
  PumpMessages();
  EXPECT_EQ(bar->Width(), twoItems);
}

}  // namespace
}  // namespace kova_test
