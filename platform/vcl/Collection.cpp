/*
 * Keeps an ordered list of items that a collection owns, and reports changes to descendants
 * through Update. Membership changes in InsertItem and RemoveItem, which keep the list and the
 * item's back pointer in step. An item's destructor calls RemoveItem, which is how Delete and
 * Clear shrink the list. FUpdateCount holds reports back while it is above zero, and the EndUpdate
 * that brings it to zero sends one for the whole collection.
 */
#include "vcl/Collection.h"

#include <algorithm>

namespace vcl {

// ---- TCollectionItem -------------------------------------------------------------------------

TCollectionItem::~TCollectionItem() {
  if (FCollection) FCollection->RemoveItem(this);
}

void TCollectionItem::SetCollection(TCollection* Value) {
  if (Value == FCollection) return;
  if (FCollection) FCollection->RemoveItem(this);
  if (Value) Value->InsertItem(Value->Count(), this);
}

int TCollectionItem::Index() const {
  if (!FCollection) return -1;
  auto& items = FCollection->FItems;
  return int(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(int Value) {
  int current = Index();
  if (current < 0 || current == Value) return;
  auto& items = FCollection->FItems;
  // Checked against the size before the erase, so Value still fits after it: moving A to 2 in A,
  // B, C, D leaves B, C, D and then gives B, C, A, D.
  CheckIndex(Value, int(items.size()));
  items.erase(items.begin() + current);
  items.insert(items.begin() + Value, this);
  Changed(true);
}

void TCollectionItem::Changed(bool AllItems) {
  if (FCollection && FCollection->FUpdateCount == 0) FCollection->Update(AllItems ? nullptr : this);
}

TPersistent* TCollectionItem::GetOwner() const { return FCollection; }

// ---- TCollection -----------------------------------------------------------------------------

TCollection::TCollection(TItemFactory ItemFactory) : FItemFactory(std::move(ItemFactory)) {
  Assert(bool(FItemFactory), L"Collection");
}

TCollection::~TCollection() {
  // No Update calls while the items go: the descendant that answers them is gone already.
  FUpdateCount = 1;
  // Clear's own BeginUpdate and EndUpdate take the count from 1 to 2 and back, so it stays above
  // zero.
  Clear();
}

TCollectionItem* TCollection::Items(int Index) const {
  CheckIndex(Index, Count());
  return FItems[size_t(Index)];
}

void TCollection::SetItems(int Index, const TCollectionItem* Value) { Items(Index)->Assign(Value); }

TCollectionItem* TCollection::Add() { return Insert(Count()); }

TCollectionItem* TCollection::Insert(int Index) {
  CheckIndex(Index, Count() + 1);
  std::unique_ptr<TCollectionItem> item = FItemFactory(this);
  Assert(item != nullptr, L"Collection");
  // Room is made while the unique_ptr still owns the item: if this throws, the item is freed, and
  // the insertion after the release needs no allocation.
  FItems.reserve(FItems.size() + 1);
  TCollectionItem* result = item.release();
  InsertItem(Index, result);
  return result;
}

void TCollection::Delete(int Index) { delete Items(Index); }

void TCollection::Clear() {
  if (FItems.empty()) return;
  BeginUpdate();
  while (!FItems.empty()) delete FItems.back();
  EndUpdate();
}

TCollectionItem* TCollection::FindItemID(int ID) const {
  for (TCollectionItem* item : FItems)
    if (item->FID == ID) return item;
  return nullptr;
}

void TCollection::Assign(const TPersistent* Source) {
  if (auto* source = dynamic_cast<const TCollection*>(Source)) {
    // Clearing first would free the very items to be copied.
    if (source == this) return;
    struct TUpdateScope {
      TCollection& Collection;
      ~TUpdateScope() { Collection.EndUpdate(); }
    } update{*this};
    // The scope object ends this also when an item's Assign throws. Clear and Add nest inside it
    // and send no Update of their own.
    BeginUpdate();
    Clear();
    for (TCollectionItem* item : source->FItems) Add()->Assign(item);
    return;
  }
  TPersistent::Assign(Source);
}

void TCollection::BeginUpdate() { ++FUpdateCount; }

void TCollection::EndUpdate() {
  // An unbalanced EndUpdate must not silence the collection for good.
  if (FUpdateCount > 0) --FUpdateCount;
  Changed();
}

void TCollection::Changed() {
  if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::InsertItem(int Index, TCollectionItem* Item) {
  FItems.insert(FItems.begin() + Index, Item);
  Item->FCollection = this;
  Item->FID = FNextID++;
  Changed();
}

void TCollection::RemoveItem(TCollectionItem* Item) {
  // Item must be in the list, since erasing the end iterator is undefined; callers get here
  // through the item's own FCollection.
  FItems.erase(std::find(FItems.begin(), FItems.end(), Item));
  Item->FCollection = nullptr;
  Changed();
}

}  // namespace vcl
