// Persistent objects and components: ownership, names, free notifications, loading states.
#pragma once

#include <memory>
#include <vector>

#include "vcl/System.h"

namespace vcl {

class TPersistent : public TObject {
 public:
  VCL_CLASS(TPersistent)
  // Copies Source into this object. The base asks Source to assign itself (AssignTo), which
  // fails with EConvertError for a foreign or nil source.
  virtual void Assign(const TPersistent* Source);

 protected:
  virtual void AssignTo(TPersistent* Dest) const;
  [[noreturn]] void AssignError(const TPersistent* Source) const;
  virtual TPersistent* GetOwner() const { return nullptr; }
};

enum TOperation { opInsert, opRemove };

using TComponentState = unsigned;
constexpr TComponentState csLoading = 1, csReading = 2, csDestroying = 4, csDesigning = 8,
                          csUpdating = 16;
// Set on each component an owner frees with the others it owns: what it leaves may wait for the
// end of the whole.
constexpr TComponentState csFreedByOwner = 32;
// Set on a component that hears of other components only through FreeNotification: what its
// owner is told of the other components it owns is not passed on to it.
constexpr TComponentState csFreeNotificationsOnly = 64;

// A component is owned by its owner and freed with it: owned components are freed last-created
// first, after the free notifications have gone out. References between components are plain
// pointers kept valid through FreeNotification and Notification(opRemove).
class TComponent : public TPersistent {
 public:
  VCL_CLASS(TComponent)
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  TComponent* Owner() const { return FOwner; }
  int ComponentCount() const { return FMore ? int(FMore->Components.size()) : 0; }
  TComponent* Components(int Index) const;
  int ComponentIndex() const;

  const String& Name() const;
  void SetName(const String& Value);
  intptr_t Tag() const { return FMore ? FMore->Tag : 0; }
  void SetTag(intptr_t Value);

  TComponentState ComponentState() const { return FComponentState; }
  bool HasState(TComponentState s) const { return (FComponentState & s) != 0; }
  // Loading without form files: the loader marks each component, sets its properties, then
  // calls Loaded in creation order, which clears the marks.
  void BeginLoading() { FComponentState |= csLoading | csReading; }
  virtual void Loaded();

  TComponent* FindComponent(const String& AName) const;
  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);

  // Asks AComponent to tell this one when it is freed (Notification with opRemove).
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

 protected:
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  virtual void ValidateInsert(TComponent*) {}
  // Sets csFreeNotificationsOnly: for components that come by the thousand under one owner (items),
  // so that each one made or freed is not told to all the others.
  void HearFreeNotificationsOnly();
  // Marks the component as being destroyed and sends the free notifications; derived
  // destructors call it first so that receivers see a whole object's address going away.
  void Destroying();
  // Frees the owned components, last-created first.
  void DestroyComponents();

 private:
  void Insert(TComponent* AComponent);
  void Remove(TComponent* AComponent);

  // What most components never use (items by the thousand have no name, owned components or
  // free notifications): kept out of line, made when first needed.
  struct TMore {
    std::vector<TComponent*> Components;
    // The owned components that hear what this one is told (all but csFreeNotificationsOnly).
    std::vector<TComponent*> Listeners;
    std::vector<TComponent*> FreeNotifies;
    String Name;
    intptr_t Tag = 0;
  };
  TMore& More();

  TComponent* FOwner = nullptr;
  std::unique_ptr<TMore> FMore;
  TComponentState FComponentState = 0;
};

}  // namespace vcl
