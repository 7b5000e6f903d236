#pragma once

// TCollection holds items of one item class; a stored form text writes them as "< item ... end >".

#include "platform/classes/Persistent.h"

#include <QList>

#include <optional>

class TCollection;

class TCollectionItem : public TPersistent {
    DV_CLASS(TCollectionItem)
  public:
    explicit TCollectionItem(TCollection* collection);
    ~TCollectionItem() override;

    TCollection* Collection() const { return FCollection; }
    int Index() const;
    int ID() const { return FID; }
    // The order number that a stored form gave the item ("item [n]"), written back as it came.
    std::optional<int> OrderNumber() const { return FOrderNumber; }
    void SetOrderNumber(std::optional<int> number) { FOrderNumber = number; }
    virtual QString DisplayName() const { return ClassName(); }

    TPersistent* GetOwner() const override;
    QString GetNamePath() const override;

  protected:
    // Tells the collection that what this item shows has changed.
    void Changed();

  private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
    int FID = 0;
    std::optional<int> FOrderNumber;
};

class TCollection : public TPersistent {
    DV_CLASS(TCollection)
  public:
    TCollection(const TMetaClass& itemClass, TPersistent* owner = nullptr);
    ~TCollection() override;

    int Count() const { return int(FItems.size()); }
    TCollectionItem* Items(int index) const { return FItems.at(index); }
    TCollectionItem* Add();
    void Clear();

    void Assign(TPersistent* source) override;
    TPersistent* GetOwner() const override { return FOwner; }

  protected:
    // Called after items were added, removed or changed.
    virtual void Update(TCollectionItem* item);

  private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* item);
    void RemoveItem(TCollectionItem* item);

    const TMetaClass& FItemClass;
    TPersistent* FOwner;
    QList<TCollectionItem*> FItems;
    int FNextID = 0;
    bool FClearing = false;
};
