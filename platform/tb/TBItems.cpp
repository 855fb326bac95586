#include "tb/TBItems.h"

#include <algorithm>

#include "tb/TBPopup.h"

namespace tb {

// Items ask for free notification of what they refer to (links, image lists): a form that owns
// thousands of them need not tell each one of every other made or freed.
TTBCustomItem::TTBCustomItem(vcl::TComponent* AOwner) : vcl::TComponent(AOwner) {
  HearFreeNotificationsOnly();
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

TTBCustomItem::TMore& TTBCustomItem::More() {
  if (!FMore) FMore = std::make_unique<TMore>();
  return *FMore;
}

TTBCustomItem::TImageLinks& TTBCustomItem::ImageLinks() {
  if (!FImageLinks) {
    FImageLinks = std::make_unique<TImageLinks>();
    FImageLinks->ImagesLink.OnChange = [this](vcl::TObject*) { Change(true); };
    FImageLinks->SubMenuImagesLink.OnChange = [this](vcl::TObject*) { NotifySubtree(); };
  }
  return *FImageLinks;
}

const std::vector<TTBCustomItem*>& TTBCustomItem::Children() const {
  static const std::vector<TTBCustomItem*> none;
  return FMore ? FMore->Items : none;
}

// ---- The tree ------------------------------------------------------------------------------

TTBCustomItem* TTBCustomItem::Items(int Index) const {
  vcl::CheckIndex(Index, Count());
  return FMore->Items[size_t(Index)];
}

int TTBCustomItem::IndexOf(const TTBCustomItem* Item) const {
  const auto& items = Children();
  auto it = std::find(items.begin(), items.end(), Item);
  return it == items.end() ? -1 : int(it - items.begin());
}

void TTBCustomItem::Insert(int Index, TTBCustomItem* Item) {
  if (!Item) throw vcl::EInvalidOperation(L"Cannot insert a nil item");
  if (Item->FParent) throw vcl::EInvalidOperation(L"The item already has a parent");
  for (const TTBCustomItem* p = this; p; p = p->FParent)
    if (p == Item) throw vcl::EInvalidOperation(L"An item cannot contain itself");
  vcl::CheckIndex(Index, Count() + 1);
  auto& items = More().Items;
  items.insert(items.begin() + Index, Item);
  Item->FParent = this;
  // As with a removal, the views showing the children hear of it; those showing this item
  // show nothing that depends on its children.
  Notify(this, tbicListChanged, false);
}

void TTBCustomItem::Remove(TTBCustomItem* Item) {
  int index = IndexOf(Item);
  if (index < 0) throw vcl::EInvalidOperation(L"The item is not a child of this item");
  Detach(size_t(index));
}

// Views drop the child's viewers while it is still in the tree, so nothing they hold points at
// an item that has left it.
void TTBCustomItem::Detach(size_t Index) {
  TTBCustomItem* item = FMore->Items[Index];
  Notify(item, tbicRemoving, false);
  auto& items = FMore->Items;
  items.erase(items.begin() + std::ptrdiff_t(IndexOf(item)));
  item->FParent = nullptr;
}

void TTBCustomItem::Delete(int Index) {
  TTBCustomItem* item = Items(Index);
  Detach(size_t(Index));
  delete item;
}

// One notification for all the children, while they are still in the tree; then they leave it
// and are freed, last first.
void TTBCustomItem::Clear() {
  if (Count() == 0) return;
  Notify(this, tbicClearing, false);
  std::vector<TTBCustomItem*> items = std::move(FMore->Items);
  FMore->Items.clear();
  for (TTBCustomItem* item : items) item->FParent = nullptr;
  for (size_t i = items.size(); i-- > 0;) delete items[i];
}

// ---- Properties ----------------------------------------------------------------------------

void TTBCustomItem::SetCaption(const vcl::String& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  Change(true);
  NotifyAccEvent(EVENT_OBJECT_NAMECHANGE);
}

const vcl::String& TTBCustomItem::Hint() const {
  static const vcl::String none;
  return FMore ? FMore->Hint : none;
}

void TTBCustomItem::SetHint(const vcl::String& Value) {
  if (Value != Hint()) More().Hint = Value;
}

void TTBCustomItem::SetHelpContext(int Value) {
  if (Value != HelpContext()) More().HelpContext = Value;
}

void TTBCustomItem::SetChecked(bool Value) {
  if (Value == FChecked) return;
  FChecked = Value;
  if (Value && FGroupIndex != 0 && FParent) {
    for (TTBCustomItem* sibling : std::vector<TTBCustomItem*>(FParent->Children()))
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
// of it, and so do views that show the item in a slot.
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

void TTBCustomItem::SetImageList(bool SubMenu, vcl::TCustomImageList* Value) {
  TImageLinks& links = ImageLinks();
  vcl::TCustomImageList*& field = SubMenu ? links.SubMenuImages : links.Images;
  vcl::TChangeLink& link = SubMenu ? links.SubMenuImagesLink : links.ImagesLink;
  if (field) {
    field->UnRegisterChanges(&link);
    // Images and SubMenuImages may name the same list.
    if (links.Images != links.SubMenuImages) RemoveFreeNotification(field);
  }
  field = Value;
  if (Value) {
    Value->RegisterChanges(&link);
    FreeNotification(Value);
  }
  if (!links.Images && !links.SubMenuImages) FImageLinks.reset();
}

void TTBCustomItem::SetImages(vcl::TCustomImageList* Value) {
  if (Value == Images()) return;
  SetImageList(false, Value);
  if (!HasState(vcl::csDestroying)) Change(true);
}

void TTBCustomItem::SetSubMenuImages(vcl::TCustomImageList* Value) {
  if (Value == SubMenuImages()) return;
  SetImageList(true, Value);
  if (!HasState(vcl::csDestroying)) NotifySubtree();
}

void TTBCustomItem::SetShortCut(vcl::TShortCut Value) {
  if (Value == FShortCut) return;
  FShortCut = Value;
  Change(true);
}

void TTBCustomItem::SetDisplayMode(TTBDisplayMode Value) {
  if (Value == DisplayMode()) return;
  FDisplayMode = uint8_t(Value);
  Change(true);
}

void TTBCustomItem::SetOptions(TTBItemOptions Value) {
  if (Value == FOptions) return;
  FOptions = Value;
  NotifySubtree();
}

void TTBCustomItem::SetMaskOptions(TTBItemOptions Value) {
  if (Value == MaskOptions()) return;
  More().MaskOptions = Value;
  NotifySubtree();
}

void TTBCustomItem::SetInheritOptions(bool Value) {
  if (Value == FInheritOptions) return;
  FInheritOptions = Value;
  NotifySubtree();
}

TTBItemOptions TTBCustomItem::EffectiveOptions() const {
  TTBItemOptions result = FOptions;
  if (FInheritOptions && FParent) result |= FParent->EffectiveOptions() & ~FParent->MaskOptions();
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
  if (Value == LinkSubitems()) return;
  for (const TTBCustomItem* p = Value; p; p = p->LinkSubitems())
    if (p == this) throw vcl::EInvalidOperation(L"LinkSubitems would lead back to the item");
  if (TTBCustomItem* old = LinkSubitems()) RemoveFreeNotification(old);
  More().LinkSubitems = Value;
  if (Value) FreeNotification(Value);
  ListChanged();
}

TTBCustomItem* TTBCustomItem::SubitemsSource() {
  TTBCustomItem* source = this;
  while (TTBCustomItem* next = source->LinkSubitems()) source = next;
  return source;
}

void TTBCustomItem::Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) {
  vcl::TComponent::Notification(AComponent, Operation);
  if (Operation != vcl::opRemove) return;
  if (FMore && AComponent == FMore->LinkSubitems) SetLinkSubitems(nullptr);
  if (FImageLinks) {
    if (AComponent == FImageLinks->Images) SetImages(nullptr);
    if (FImageLinks && AComponent == FImageLinks->SubMenuImages) SetSubMenuImages(nullptr);
  }
}

// ---- Notifications -------------------------------------------------------------------------

void TTBCustomItem::RegisterObserver(TTBItemObserver* Observer) {
  auto& observers = More().Observers;
  if (std::find(observers.begin(), observers.end(), Observer) == observers.end())
    observers.push_back(Observer);
}

void TTBCustomItem::UnregisterObserver(TTBItemObserver* Observer) {
  if (!FMore) return;
  auto& observers = FMore->Observers;
  auto it = std::find(observers.begin(), observers.end(), Observer);
  if (it != observers.end()) observers.erase(it);
}

// Observers may come and go while they are told (a view rebuilding its list): each one still
// registered is told once.
void TTBCustomItem::Notify(TTBCustomItem* Subject, TTBItemChange Change, bool NeedResize) {
  if (!FMore || FMore->Observers.empty()) return;
  const std::vector<TTBItemObserver*> observers = FMore->Observers;
  for (TTBItemObserver* observer : observers)
    if (Observes(observer)) observer->ItemNotification(Subject, Change, NeedResize);
}

bool TTBCustomItem::Observes(const TTBItemObserver* Observer) const {
  return FMore && std::find(FMore->Observers.begin(), FMore->Observers.end(), Observer) !=
                      FMore->Observers.end();
}

// Most changes reach one list only: the parent's, or a slot item's own.
void TTBCustomItem::NotifyWithParent(TTBCustomItem* Item, TTBItemChange Change, bool NeedResize) {
  TTBCustomItem* parent = Item->FParent;
  const bool own = Item->FMore && !Item->FMore->Observers.empty();
  const bool parents = parent && parent->FMore && !parent->FMore->Observers.empty();
  if (!parents) return Item->Notify(Item, Change, NeedResize);
  if (!own) return parent->Notify(Item, Change, NeedResize);
  std::vector<TTBItemObserver*> observers = parent->FMore->Observers;
  for (TTBItemObserver* observer : Item->FMore->Observers)
    if (!parent->Observes(observer)) observers.push_back(observer);
  for (TTBItemObserver* observer : observers)
    if (parent->Observes(observer) || Item->Observes(observer))
      observer->ItemNotification(Item, Change, NeedResize);
}

void TTBCustomItem::Change(bool NeedResize) { NotifyWithParent(this, tbicChanged, NeedResize); }

// The views showing the item observe its parent or, in a slot, the item itself.
void TTBCustomItem::NotifyAccEvent(DWORD Event) {
  std::vector<TTBItemObserver*> observers;
  for (const TTBCustomItem* item :
       {static_cast<const TTBCustomItem*>(this), static_cast<const TTBCustomItem*>(FParent)})
    if (item && item->FMore)
      observers.insert(observers.end(), item->FMore->Observers.begin(),
                       item->FMore->Observers.end());
  if (observers.empty()) return;
  std::sort(observers.begin(), observers.end());
  observers.erase(std::unique(observers.begin(), observers.end()), observers.end());
  for (TTBItemObserver* observer : observers) observer->ItemAccEvent(this, Event);
}

void TTBCustomItem::ListChanged() { NotifyWithParent(this, tbicListChanged, false); }

// Every view showing an item also observes the item whose children it walked to find it, and
// re-measures all its viewers on any resize: telling the items that have children is enough.
void TTBCustomItem::NotifySubtree() {
  Change(true);
  for (TTBCustomItem* child : Children())
    if (child->Count() > 0) child->NotifySubtree();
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
