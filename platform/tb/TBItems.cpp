#include "tb/TBItems.h"

#include <algorithm>

#include "tb/TBPopup.h"

namespace tb {

TTBCustomItem::TTBCustomItem(vcl::TComponent* AOwner) : vcl::TComponent(AOwner) {
  FImagesLink.OnChange = [this](vcl::TObject*) { Change(true); };
  FSubMenuImagesLink.OnChange = [this](vcl::TObject*) { NotifySubtree(); };
}

// Free notifications go out first, while the item is whole: items linked to it let go and their
// views forget its children. Then the item leaves its parent, the views of its own children
// forget it, and the children are freed.
TTBCustomItem::~TTBCustomItem() {
  Destroying();
  if (FParent) FParent->Remove(this);
  Notify(this, tbicDestroying, false);
  Clear();
  SetImages(nullptr);
  SetSubMenuImages(nullptr);
}

// ---- The tree ------------------------------------------------------------------------------

TTBCustomItem* TTBCustomItem::Items(int Index) const {
  vcl::CheckIndex(Index, Count());
  return FItems[size_t(Index)];
}

int TTBCustomItem::IndexOf(const TTBCustomItem* Item) const {
  auto it = std::find(FItems.begin(), FItems.end(), Item);
  return it == FItems.end() ? -1 : int(it - FItems.begin());
}

void TTBCustomItem::Insert(int Index, TTBCustomItem* Item) {
  if (!Item) throw vcl::EInvalidOperation(L"Cannot insert a nil item");
  if (Item->FParent) throw vcl::EInvalidOperation(L"The item already has a parent");
  for (const TTBCustomItem* p = this; p; p = p->FParent)
    if (p == Item) throw vcl::EInvalidOperation(L"An item cannot contain itself");
  vcl::CheckIndex(Index, Count() + 1);
  FItems.insert(FItems.begin() + Index, Item);
  Item->FParent = this;
  ListChanged();
}

void TTBCustomItem::Remove(TTBCustomItem* Item) {
  int index = IndexOf(Item);
  if (index < 0) throw vcl::EInvalidOperation(L"The item is not a child of this item");
  Detach(size_t(index));
}

// Views drop the child's viewers while it is still in the tree, so nothing they hold points at
// an item that has left it.
void TTBCustomItem::Detach(size_t Index) {
  TTBCustomItem* item = FItems[Index];
  Notify(item, tbicRemoving, false);
  FItems.erase(FItems.begin() + std::ptrdiff_t(IndexOf(item)));
  item->FParent = nullptr;
}

void TTBCustomItem::Delete(int Index) {
  TTBCustomItem* item = Items(Index);
  Detach(size_t(Index));
  delete item;
}

void TTBCustomItem::Clear() {
  while (!FItems.empty()) Delete(Count() - 1);
}

// ---- Properties ----------------------------------------------------------------------------

void TTBCustomItem::SetCaption(const vcl::String& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  Change(true);
  NotifyAccEvent(EVENT_OBJECT_NAMECHANGE);
}

void TTBCustomItem::SetChecked(bool Value) {
  if (Value == FChecked) return;
  FChecked = Value;
  if (Value && FGroupIndex != 0 && FParent) {
    for (TTBCustomItem* sibling : std::vector<TTBCustomItem*>(FParent->FItems))
      if (sibling != this && sibling->FGroupIndex == FGroupIndex) sibling->SetChecked(false);
  }
  Change(false);
  NotifyAccEvent(EVENT_OBJECT_STATECHANGE);
}

void TTBCustomItem::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  Change(false);
  NotifyAccEvent(EVENT_OBJECT_STATECHANGE);
}

// Views do not keep viewers of invisible items: what they show changes. The parent's views hear
// of it (this item may have no viewer to be found through), and so do views that show the item
// in a slot.
void TTBCustomItem::SetVisible(bool Value) {
  if (Value == FVisible) return;
  if (!Value) NotifyAccEvent(EVENT_OBJECT_HIDE);  // while its viewers are still there
  FVisible = Value;
  ListChanged();
  if (Value) NotifyAccEvent(EVENT_OBJECT_SHOW);
}

void TTBCustomItem::SetImageIndex(int Value) {
  if (Value == FImageIndex) return;
  FImageIndex = Value;
  Change(true);
}

void TTBCustomItem::SetImageList(vcl::TCustomImageList*& Field, vcl::TChangeLink& Link,
                                 vcl::TCustomImageList* Value) {
  if (Value == Field) return;
  if (Field) {
    Field->UnRegisterChanges(&Link);
    // Images and SubMenuImages may name the same list.
    if (FImages != FSubMenuImages) RemoveFreeNotification(Field);
  }
  Field = Value;
  if (Value) {
    Value->RegisterChanges(&Link);
    FreeNotification(Value);
  }
}

void TTBCustomItem::SetImages(vcl::TCustomImageList* Value) {
  if (Value == FImages) return;
  SetImageList(FImages, FImagesLink, Value);
  if (!HasState(vcl::csDestroying)) Change(true);
}

void TTBCustomItem::SetSubMenuImages(vcl::TCustomImageList* Value) {
  if (Value == FSubMenuImages) return;
  SetImageList(FSubMenuImages, FSubMenuImagesLink, Value);
  if (!HasState(vcl::csDestroying)) NotifySubtree();
}

void TTBCustomItem::SetShortCut(vcl::TShortCut Value) {
  if (Value == FShortCut) return;
  FShortCut = Value;
  Change(true);
}

void TTBCustomItem::SetDisplayMode(TTBDisplayMode Value) {
  if (Value == FDisplayMode) return;
  FDisplayMode = Value;
  Change(true);
}

void TTBCustomItem::SetOptions(TTBItemOptions Value) {
  if (Value == FOptions) return;
  FOptions = Value;
  NotifySubtree();
}

void TTBCustomItem::SetMaskOptions(TTBItemOptions Value) {
  if (Value == FMaskOptions) return;
  FMaskOptions = Value;
  NotifySubtree();
}

void TTBCustomItem::SetInheritOptions(bool Value) {
  if (Value == FInheritOptions) return;
  FInheritOptions = Value;
  NotifySubtree();
}

TTBItemOptions TTBCustomItem::EffectiveOptions() const {
  TTBItemOptions result = FOptions;
  if (FInheritOptions && FParent) result |= FParent->EffectiveOptions() & ~FParent->FMaskOptions;
  return result;
}

void TTBCustomItem::SetItemStyle(TTBItemStyle Value) {
  if (Value == FItemStyle) return;
  const bool regrouped = ((Value ^ FItemStyle) & tbisEmbeddedGroup) != 0;
  FItemStyle = Value;
  if (regrouped)
    ListChanged();
  else
    Change(true);
}

void TTBCustomItem::SetStyleFlag(TTBItemStyle Flag, bool On) {
  SetItemStyle(On ? FItemStyle | Flag : FItemStyle & ~Flag);
}

void TTBCustomItem::SetLinkSubitems(TTBCustomItem* Value) {
  if (Value == FLinkSubitems) return;
  for (const TTBCustomItem* p = Value; p; p = p->FLinkSubitems)
    if (p == this) throw vcl::EInvalidOperation(L"LinkSubitems would lead back to the item");
  if (FLinkSubitems) RemoveFreeNotification(FLinkSubitems);
  FLinkSubitems = Value;
  if (Value) FreeNotification(Value);
  ListChanged();
}

TTBCustomItem* TTBCustomItem::SubitemsSource() {
  TTBCustomItem* source = this;
  while (source->FLinkSubitems) source = source->FLinkSubitems;
  return source;
}

void TTBCustomItem::Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) {
  vcl::TComponent::Notification(AComponent, Operation);
  if (Operation != vcl::opRemove) return;
  if (AComponent == FLinkSubitems) SetLinkSubitems(nullptr);
  if (AComponent == FImages) SetImages(nullptr);
  if (AComponent == FSubMenuImages) SetSubMenuImages(nullptr);
}

// ---- Notifications -------------------------------------------------------------------------

void TTBCustomItem::RegisterObserver(TTBItemObserver* Observer) {
  if (std::find(FObservers.begin(), FObservers.end(), Observer) == FObservers.end())
    FObservers.push_back(Observer);
}

void TTBCustomItem::UnregisterObserver(TTBItemObserver* Observer) {
  auto it = std::find(FObservers.begin(), FObservers.end(), Observer);
  if (it != FObservers.end()) FObservers.erase(it);
}

// Observers may come and go while they are told (a view rebuilding its list): each one still
// registered is told once.
void TTBCustomItem::Notify(TTBCustomItem* Subject, TTBItemChange Change, bool NeedResize) {
  if (FObservers.empty()) return;
  const std::vector<TTBItemObserver*> observers = FObservers;
  for (TTBItemObserver* observer : observers)
    if (std::find(FObservers.begin(), FObservers.end(), observer) != FObservers.end())
      observer->ItemNotification(Subject, Change, NeedResize);
}

void TTBCustomItem::Change(bool NeedResize) { Notify(this, tbicChanged, NeedResize); }

// The views showing the item observe it or, while it is hidden, its parent.
void TTBCustomItem::NotifyAccEvent(DWORD Event) {
  if (FObservers.empty() && (!FParent || FParent->FObservers.empty())) return;
  std::vector<TTBItemObserver*> observers = FObservers;
  if (FParent)
    observers.insert(observers.end(), FParent->FObservers.begin(), FParent->FObservers.end());
  std::sort(observers.begin(), observers.end());
  observers.erase(std::unique(observers.begin(), observers.end()), observers.end());
  for (TTBItemObserver* observer : observers) observer->ItemAccEvent(this, Event);
}

void TTBCustomItem::ListChanged() {
  if (FParent) FParent->Notify(this, tbicListChanged, false);
  Notify(this, tbicListChanged, false);
}

// Every view showing an item also observes the item whose children it walked to find it, and
// re-measures all its viewers on any resize: telling the items that have children is enough.
void TTBCustomItem::NotifySubtree() {
  Change(true);
  for (TTBCustomItem* child : FItems)
    if (!child->FItems.empty()) child->NotifySubtree();
}

// ---- Virtual operations --------------------------------------------------------------------

std::unique_ptr<TTBItemViewer> TTBCustomItem::CreateViewer(TTBView* View) {
  return std::make_unique<TTBItemViewer>(View, this);
}

TTBPopupWindow* TTBCustomItem::CreatePopupWindow(TTBView* ParentView, TTBItemViewer* ParentViewer,
                                                 bool PositionAsSubmenu, bool SelectFirst) {
  return new TTBPopupWindow(ParentView, ParentViewer, this, PositionAsSubmenu, SelectFirst);
}

TTBPopupWindow* TTBCustomItem::CreatePopup(TTBView* ParentView, TTBItemViewer* ParentViewer,
                                           bool PositionAsSubmenu, bool SelectFirst) {
  const TTBWeakRef<TTBCustomItem> self = Ref();
  const TTBWeakRef<TTBItemViewer> viewer =
      ParentViewer ? ParentViewer->Ref() : TTBWeakRef<TTBItemViewer>();
  Click();
  if (!self) return nullptr;
  DoPopup();
  if (!self) return nullptr;
  // The factory only makes the window; showing it runs the virtuals of the window's class.
  std::unique_ptr<TTBPopupWindow> popup(
      CreatePopupWindow(ParentView, viewer.Get(), PositionAsSubmenu, SelectFirst));
  if (popup) popup->Popup();
  return popup.release();
}

void TTBCustomItem::GetPopupPosition(TTBView* ParentView, TTBPopupWindow*,
                                     TTBPopupPositionRec& Rec) {
  FitPopupToWorkArea(Rec, PopupWorkArea(Rec.ParentItemRect),
                     ParentView && ParentView->Orientation() == tbvoVertical);
}

void TTBCustomItem::Click() {
  if (FAutoCheck) SetChecked(FGroupIndex != 0 || !FChecked);
  DoClick();
}

// ---- Separator and chevron -------------------------------------------------------------------

TTBSeparatorItem::TTBSeparatorItem(vcl::TComponent* AOwner) : TTBCustomItem(AOwner) {
  SetItemStyle(0);
}

void TTBSeparatorItem::SetBlank(bool Value) {
  if (Value == FBlank) return;
  FBlank = Value;
  Change(false);
}

std::unique_ptr<TTBItemViewer> TTBSeparatorItem::CreateViewer(TTBView* View) {
  return std::make_unique<TTBSeparatorItemViewer>(View, this);
}

TTBChevronItem::TTBChevronItem(vcl::TComponent* AOwner) : TTBCustomItem(AOwner) {
  SetItemStyle(tbisSelectable | tbisSubmenu);
  SetHint(L"More Buttons");
}

std::unique_ptr<TTBItemViewer> TTBChevronItem::CreateViewer(TTBView* View) {
  return std::make_unique<TTBChevronItemViewer>(View, this);
}

// ---- Popup placement -------------------------------------------------------------------------

void DefaultPopupPlacement(TTBPopupPositionRec& Rec, bool VerticalParent) {
  const vcl::TRect& parent = Rec.ParentItemRect;
  if (Rec.PositionAsSubmenu) {
    Rec.X = parent.Right - Rec.NCSizeX;
    Rec.Y = parent.Top - Rec.NCSizeY;
  } else if (VerticalParent) {
    Rec.X = parent.Right;
    Rec.Y = parent.Top;
  } else {
    Rec.X = parent.Left;
    Rec.Y = parent.Bottom;
  }
}

namespace {

int Clamp(int Pos, int Size, int Start, int End) {
  return std::max(Start, std::min(Pos, End - Size));
}

// Where a popup of Size goes along one axis: at Pos when it fits before End, else at Flipped
// when that fits after Start, else on the side that shows more of it; then within Start..End.
int FlipAndClamp(int Pos, int Size, int Flipped, int Start, int End) {
  if (Pos + Size > End) {
    const int shownAtPos = End - Pos, shownFlipped = Flipped + Size - Start;
    if (Flipped >= Start || shownFlipped > shownAtPos) Pos = Flipped;
  }
  return Clamp(Pos, Size, Start, End);
}

}  // namespace

void FitPopupToWorkArea(TTBPopupPositionRec& Rec, const vcl::TRect& WorkArea, bool VerticalParent) {
  const vcl::TRect& parent = Rec.ParentItemRect;
  const vcl::TRect& area = WorkArea;
  if (Rec.PositionAsSubmenu) {
    Rec.X = FlipAndClamp(Rec.X, Rec.W, parent.Left - Rec.W + Rec.NCSizeX, area.Left, area.Right);
    Rec.Y = Clamp(Rec.Y, Rec.H, area.Top, area.Bottom);
  } else if (VerticalParent) {
    Rec.X = FlipAndClamp(Rec.X, Rec.W, parent.Left - Rec.W, area.Left, area.Right);
    Rec.Y = Clamp(Rec.Y, Rec.H, area.Top, area.Bottom);
  } else {
    Rec.X = Clamp(Rec.X, Rec.W, area.Left, area.Right);
    Rec.Y = FlipAndClamp(Rec.Y, Rec.H, parent.Top - Rec.H, area.Top, area.Bottom);
  }
}

vcl::TRect PopupWorkArea(const vcl::TRect& ParentItemRect) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  const RECT parent = ParentItemRect;
  GetMonitorInfoW(MonitorFromRect(&parent, MONITOR_DEFAULTTONEAREST), &monitor);
  return monitor.rcWork;
}

}  // namespace tb
