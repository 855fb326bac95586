/*
 * Keeps components in a tree of owners, where freeing an owner frees what it owns, and tells
 * components when others come and go so that plain pointers can be cleared in time.
 * InsertComponent and RemoveComponent notify and are built on the silent Insert and Remove.
 * Destruction has a fixed order: Destroying sends the free notifications, DestroyComponents frees
 * the owned components, then the component leaves its owner. Copying between TPersistent objects
 * ends in an exception unless a class overrides Assign or AssignTo.
 */
#include "vcl/Classes.h"

#include <algorithm>

namespace vcl {

void TPersistent::Assign(const TPersistent* Source) {
  if (Source) {
    Source->AssignTo(this);
    return;
  }
  AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* Dest) const { Dest->AssignError(this); }

void TPersistent::AssignError(const TPersistent* Source) const {
  String source = Source ? Source->ClassName() : String(L"nil");
  throw EConvertError(L"Cannot assign a " + source + L" to a " + ClassName());
}

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  Destroying();
  DestroyComponents();
  // An owner that is freeing this component has already called Remove, so FOwner is null here and
  // the siblings are not told.
  if (FOwner) FOwner->RemoveComponent(this);
}

TComponent::TMore& TComponent::More() {
  if (!FMore) FMore = std::make_unique<TMore>();
  return *FMore;
}

TComponent* TComponent::Components(int Index) const {
  CheckIndex(Index, ComponentCount());
  return FMore->Components[size_t(Index)];
}

int TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  auto& list = FOwner->FMore->Components;
  return int(std::find(list.begin(), list.end(), this) - list.begin());
}

const String& TComponent::Name() const {
  static const String none;
  return FMore ? FMore->Name : none;
}

void TComponent::SetName(const String& Value) {
  if (Value == Name()) return;
  if (!Value.empty() && FOwner) {
    TComponent* other = FOwner->FindComponent(Value);
    // The lookup ignores case, so a change from button1 to Button1 finds this component itself and
    // must pass.
    if (other && other != this)
      throw EInvalidOperation(L"A component named " + Value + L" already exists");
  }
  More().Name = Value;
}

void TComponent::SetTag(intptr_t Value) {
  // Storing 0 where nothing was stored would make a TMore for nothing.
  if (Value != Tag()) More().Tag = Value;
}

void TComponent::Loaded() { FComponentState &= ~(csLoading | csReading); }

TComponent* TComponent::FindComponent(const String& AName) const {
  if (AName.empty() || !FMore) return nullptr;
  for (TComponent* c : FMore->Components)
    if (CompareStringOrdinal(c->Name().c_str(), -1, AName.c_str(), -1, TRUE) == CSTR_EQUAL)
      return c;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent) {
  // Runs before the old owner is touched, so a ValidateInsert that throws leaves the component
  // where it was.
  ValidateInsert(AComponent);
  if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
  Insert(AComponent);
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  Notification(AComponent, opRemove);
  Remove(AComponent);
}

void TComponent::Insert(TComponent* AComponent) {
  More().Components.push_back(AComponent);
  if (!AComponent->HasState(csFreeNotificationsOnly)) FMore->Listeners.push_back(AComponent);
  AComponent->FOwner = this;
}

namespace {

// Components go last-created first, mostly: the search starts at the end.
void EraseFromEnd(std::vector<TComponent*>& List, const TComponent* Component) {
  auto it = std::find(List.rbegin(), List.rend(), Component);
  // A reverse iterator's base is one past its element, hence the step: for B in A, B, C, it.base()
  // is C and next(it).base() is B.
  if (it != List.rend()) List.erase(std::next(it).base());
}

}  // namespace

void TComponent::Remove(TComponent* AComponent) {
  if (FMore) {
    EraseFromEnd(FMore->Components, AComponent);
    if (!AComponent->HasState(csFreeNotificationsOnly)) EraseFromEnd(FMore->Listeners, AComponent);
  }
  AComponent->FOwner = nullptr;
}

void TComponent::HearFreeNotificationsOnly() {
  if (HasState(csFreeNotificationsOnly)) return;
  FComponentState |= csFreeNotificationsOnly;
  if (FOwner) EraseFromEnd(FOwner->FMore->Listeners, this);
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  auto& list = More().FreeNotifies;
  // The link is mutual and this check ends the recursion: A adds B, B adds A, then A finds B
  // listed and stops.
  if (std::find(list.begin(), list.end(), AComponent) == list.end()) {
    list.push_back(AComponent);
    AComponent->FreeNotification(this);
  }
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!FMore) return;
  auto& list = FMore->FreeNotifies;
  auto it = std::find(list.begin(), list.end(), AComponent);
  if (it == list.end()) return;
  list.erase(it);
  AComponent->RemoveFreeNotification(this);
}

// Passes on to the owned components that listen, so that references between siblings of one
// owner are cleared without asking for free notification.
void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent) RemoveFreeNotification(AComponent);
  if (!FMore) return;
  const auto& list = FMore->Listeners;
  // A receiver may shrink the list while it is told, so the index is checked again before use.
  for (size_t i = list.size(); i-- > 0;)
    if (i < list.size()) list[i]->Notification(AComponent, Operation);
}

void TComponent::Destroying() {
  if (HasState(csDestroying)) return;
  FComponentState |= csDestroying;
  if (!FMore) return;
  auto& list = FMore->FreeNotifies;
  while (!list.empty()) {
    TComponent* other = list.back();
    // Both ends of the link go before the call, so the receiver finds nothing left to undo and the
    // loop moves on.
    list.pop_back();
    auto& back = other->FMore->FreeNotifies;
    back.erase(std::remove(back.begin(), back.end(), this), back.end());
    other->Notification(this, opRemove);
  }
}

void TComponent::DestroyComponents() {
  while (ComponentCount() > 0) {
    TComponent* c = FMore->Components.back();
    Remove(c);
    c->FComponentState |= csFreedByOwner;
    delete c;
  }
}

}  // namespace vcl
