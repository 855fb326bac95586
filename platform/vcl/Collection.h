// Collections: ordered lists of items of one class, owned by the collection.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "vcl/Classes.h"

namespace vcl {

class TCollection;

// An item of a collection. Items are created by their collection (Add, Insert) and join it only
// once fully built, so the collection's Update never sees a half-built item. Deleting an item
// takes it out of its collection.
class TCollectionItem : public TPersistent {
 public:
  VCL_CLASS(TCollectionItem)
  TCollectionItem() = default;
  ~TCollectionItem() override;

  TCollection* Collection() const { return FCollection; }
  // Moves the item into another collection (which then owns it), or out of any (nullptr: the
  // caller then owns it).
  void SetCollection(TCollection* Value);
  // The position in the collection, or -1 outside one. SetIndex moves the item.
  int Index() const;
  void SetIndex(int Value);
  // A number unique within the collection, given when the item joins it.
  int ID() const { return FID; }
  // The name designers show; the class name unless a descendant names its items.
  virtual String DisplayName() const { return ClassName(); }

 protected:
  // Tells the collection that this item changed, or with AllItems that the change affects every
  // item (a new layout, say).
  void Changed(bool AllItems);
  TPersistent* GetOwner() const override;

 private:
  friend class TCollection;
  TCollection* FCollection = nullptr;
  int FID = 0;
};

class TCollection : public TPersistent {
 public:
  VCL_CLASS(TCollection)
  // Makes the items of the collection: the item class in Delphi terms.
  using TItemFactory = std::function<std::unique_ptr<TCollectionItem>(TCollection* Collection)>;
  template <class TItem>
  static TItemFactory ItemClass() {
    return [](TCollection*) { return std::make_unique<TItem>(); };
  }

  explicit TCollection(TItemFactory ItemFactory);
  ~TCollection() override;

  int Count() const { return int(FItems.size()); }
  TCollectionItem* Items(int Index) const;
  // Assigns Value to the item at Index.
  void SetItems(int Index, const TCollectionItem* Value);
  TCollectionItem* Add();
  TCollectionItem* Insert(int Index);
  void Delete(int Index);
  void Clear();
  TCollectionItem* FindItemID(int ID) const;

  // Replaces the items by new ones assigned from the items of a TCollection source.
  void Assign(const TPersistent* Source) override;

  // Changes between BeginUpdate and the outermost EndUpdate end in one Update(nullptr).
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }

  // The object that owns the collection (none for a plain collection).
  TPersistent* GetOwner() const override { return nullptr; }

 protected:
  // Something changed: one item (Item), or the whole collection (nullptr). Not called between
  // BeginUpdate and EndUpdate.
  virtual void Update(TCollectionItem*) {}
  // Asks for Update(nullptr) unless an update is in progress.
  void Changed();

 private:
  friend class TCollectionItem;
  void InsertItem(int Index, TCollectionItem* Item);
  void RemoveItem(TCollectionItem* Item);

  TItemFactory FItemFactory;
  std::vector<TCollectionItem*> FItems;
  int FNextID = 0;
  int FUpdateCount = 0;
};

// A collection that reports its owner (a component that publishes it).
class TOwnedCollection : public TCollection {
 public:
  VCL_CLASS(TOwnedCollection)
  TOwnedCollection(TPersistent* AOwner, TItemFactory ItemFactory)
      : TCollection(std::move(ItemFactory)), FOwner(AOwner) {}
  TPersistent* GetOwner() const override { return FOwner; }

 private:
  TPersistent* FOwner;
};

}  // namespace vcl
