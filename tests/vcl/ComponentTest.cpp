// Ownership, free notifications and destruction order of components.
#include <gtest/gtest.h>

#include <vector>

#include "vcl/Classes.h"

using namespace vcl;

namespace {

// Global, because destructors write to it; a test that reads it clears it first.
std::vector<String> gLog;

class TLogged : public TComponent {
 public:
  VCL_CLASS(TLogged)
  TLogged(TComponent* AOwner, const String& AName) : TComponent(AOwner) { SetName(AName); }
  ~TLogged() override {
    // Called here and not left to the base destructor: by then the object is no longer a TLogged,
    // and virtual calls on it would not reach this class.
    Destroying();
    if (Name() != L"Owner") gLog.push_back(L"free " + Name());
  }
  TComponent* FRef = nullptr;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FRef) {
      // Reads the name through FRef, so the component that goes away must still be intact when it
      // tells the others.
      gLog.push_back(Name() + L" forgets " + FRef->Name());
      FRef = nullptr;
    }
  }
};

TEST(Component, OwnedComponentsAreFreedLastCreatedFirstAfterFreeNotifications) {
  gLog.clear();
  auto* owner = new TLogged(nullptr, L"Owner");
  new TLogged(owner, L"A");
  new TLogged(owner, L"B");
  auto* watcher = new TLogged(nullptr, L"Watcher");
  watcher->FRef = owner;
  // Watcher has no owner, so nothing connects it to the owner until it asks for the notification.
  // It hears first; then B goes before A, the reverse of their creation.
  watcher->FreeNotification(owner);
  delete owner;
  EXPECT_EQ(gLog, (std::vector<String>{L"Watcher forgets Owner", L"free B", L"free A"}));
  EXPECT_EQ(watcher->FRef, nullptr);
  delete watcher;
}

TEST(Component, SiblingReferencesAreClearedThroughTheOwner) {
  gLog.clear();
  TLogged owner(nullptr, L"Owner");
  auto* a = new TLogged(&owner, L"A");
  auto* b = new TLogged(&owner, L"B");
  // Nothing is asked for here: a and b share an owner, and the owner passes the removal on to b.
  b->FRef = a;
  delete a;
  EXPECT_EQ(b->FRef, nullptr);
  EXPECT_EQ(owner.ComponentCount(), 1);
}

// Hears only of what it asked free notification for, as items do, and counts what it is told.
class TQuiet : public TComponent {
 public:
  explicit TQuiet(TComponent* AOwner) : TComponent(AOwner) { HearFreeNotificationsOnly(); }
  int Told = 0;
  TComponent* FRef = nullptr;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    // Counts every call, of any operation, so even an unwanted insertion notice would show.
    ++Told;
    if (Operation == opRemove && AComponent == FRef) FRef = nullptr;
  }
};

// An owner of many such components tells their comings and goings only to those that listen.
TEST(Component, ComponentsThatHearOnlyFreeNotificationsAreNotToldOfTheirSiblings) {
  gLog.clear();
  TLogged owner(nullptr, L"Owner");
  auto* listener = new TLogged(&owner, L"Listener");
  std::vector<TQuiet*> quiet;
  for (int i = 0; i < 50; ++i) quiet.push_back(new TQuiet(&owner));
  // Two ways to hear of a removal: listener is an ordinary component and is told of each sibling,
  // while quiet[20] has to ask about quiet[30].
  listener->FRef = quiet[10];
  quiet[20]->FRef = quiet[30];
  quiet[20]->FreeNotification(quiet[30]);
  delete quiet[10];
  delete quiet[30];
  EXPECT_EQ(listener->FRef, nullptr);
  EXPECT_EQ(quiet[20]->FRef, nullptr);
  int told = 0;
  // Entries 10 and 30 point to deleted objects and must not be touched.
  for (int i = 0; i < 50; ++i)
    if (i != 10 && i != 30) told += quiet[size_t(i)]->Told;
  EXPECT_EQ(told, 1);  // the free notification it asked for
  // The listener and 50 quiet ones make 51; two were deleted.
  EXPECT_EQ(owner.ComponentCount(), 49);

  // It stays so under another owner.
  TLogged other(nullptr, L"Other");
  // Moves the component, so the first owner drops from 49 to 48. Late comes and goes under the new
  // owner without quiet[0] being told of either.
  other.InsertComponent(quiet[0]);
  delete new TLogged(&other, L"Late");
  EXPECT_EQ(quiet[0]->Told, 0);
  EXPECT_EQ(other.ComponentCount(), 1);
  EXPECT_EQ(owner.ComponentCount(), 48);
}

TEST(Component, AssignFromNilOrForeignClassFailsWithBothClassNames) {
  TLogged a(nullptr, L"A");
  try {
    // A null source has no class to name, so the message says nil.
    a.Assign(nullptr);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), L"Cannot assign a nil to a TLogged");
  }
  TComponent other(nullptr);
  try {
    a.Assign(&other);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), L"Cannot assign a TComponent to a TLogged");
  }
}

TEST(Component, ComponentsIndexOutOfRangeRaisesListError) {
  TComponent owner(nullptr);
  // With no components even index 0 is out of range.
  EXPECT_THROW(owner.Components(0), EListError);
}

}  // namespace
