/*
 * Keeps collections and their items linked both ways: an item joins its collection from its own
 * constructor and leaves from its destructor, while a collection frees its items last first,
 * cutting each link before the delete. Insertions and removals report through the virtual Update,
 * which does nothing here. Each item gets an ID from a counter that only grows.
 */
#include "platform/classes/Collection.h"

#include "platform/rtl/SysUtils.h"

DV_DEFINE_CLASS(TCollectionItem, TPersistent) {}
DV_DEFINE_CLASS(TCollection, TPersistent) {}

// With a null collection the item stands alone, and Index gives -1.
TCollectionItem::TCollectionItem(TCollection* collection) {
    if (collection)
        collection->InsertItem(this);
}

TCollectionItem::~TCollectionItem() {
    if (FCollection)
        FCollection->RemoveItem(this);
}

int TCollectionItem::Index() const {
    return FCollection ? int(FCollection->FItems.indexOf(const_cast<TCollectionItem*>(this))) : -1;
}

TPersistent* TCollectionItem::GetOwner() const {
    return FCollection;
}

QString TCollectionItem::GetNamePath() const {
    // An item at index 2 gives "TItem[2]" when its class is TItem; outside a collection the class
    // name alone.
    return FCollection ? QString("%1[%2]").arg(ClassName()).arg(Index()) : ClassName();
}

void TCollectionItem::Changed() {
    if (FCollection)
        FCollection->Update(this);
}

TCollection::TCollection(const TMetaClass& itemClass, TPersistent* owner)
    : FItemClass(itemClass), FOwner(owner) {}

TCollection::~TCollection() {
    FClearing = true;
    while (!FItems.isEmpty()) {
        // The link is cut before the delete, so the item's destructor does not call back into
        // RemoveItem while the list is being emptied.
        TCollectionItem* item = FItems.takeLast();
        item->FCollection = nullptr;
        delete item;
    }
}

TCollectionItem* TCollection::Add() {
    return FItemClass.CreateItem(this);
}

void TCollection::Clear() {
    // An empty collection reports nothing; otherwise a single Update follows the whole removal
    // rather than one per item.
    if (FItems.isEmpty())
        return;
    while (!FItems.isEmpty()) {
        TCollectionItem* item = FItems.takeLast();
        item->FCollection = nullptr;
        delete item;
    }
    Update(nullptr);
}

void TCollection::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TCollection*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // Clear, then one Add per source item, each assigned from its counterpart, so the count ends
    // equal to the source's.
    Clear();
    for (int i = 0; i < other->Count(); ++i)
        Add()->Assign(other->Items(i));
}

void TCollection::Update(TCollectionItem*) {}

// Runs inside the item's base constructor, where the item's own class is not known yet, so the
// class is not checked here; Add creates items of the item class.
void TCollection::InsertItem(TCollectionItem* item) {
    FItems.append(item);
    item->FCollection = this;
    // IDs are never reused, even after an item is removed.
    item->FID = FNextID++;
    Update(nullptr);
}

void TCollection::RemoveItem(TCollectionItem* item) {
    FItems.removeAll(item);
    item->FCollection = nullptr;
    if (!FClearing)
        Update(nullptr);
}
