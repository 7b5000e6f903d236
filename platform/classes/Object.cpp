/*
 * Builds and queries the metaclass tables. Finish flattens inherited and own properties into one
 * ordered list, so property lookup never walks parents. Method and field lookups walk the chain
 * from the class up to the root, so a descendant's entry wins over a same-named ancestor's.
 * Creation uses the factories set up when the metaclass is made, and raises EInvalidOperation when
 * there is none.
 */
#include "platform/classes/Object.h"

#include "platform/classes/Component.h"
#include "platform/rtl/SysUtils.h"

bool TPropInfo::IsStoredFor(const TObject* obj) const {
    switch (Stored) {
        case TStoredKind::Always:
            return true;
        case TStoredKind::Never:
            return false;
        case TStoredKind::Condition:
            return StoredCondition(obj);
    }
    return true;
}

TMetaClass TMetaClass::MakeRoot(const char* name) {
    TMetaClass meta;
    meta.FName = name;
    return meta;
}

bool TMetaClass::InheritsFrom(const TMetaClass& other) const {
    // Metaclasses are compared by address, so only a class's single static instance matches; a
    // class counts as inheriting from itself.
    for (const TMetaClass* c = this; c; c = c->FParent) {
        if (c == &other)
            return true;
    }
    return false;
}

bool TMetaClass::IsComponentClass() const {
    return InheritsFrom(TComponent::StaticClass());
}

const TPropInfo* TMetaClass::FindProperty(const QString& name) const {
    // Searches FAllProps alone, so nothing is found before Finish has run.
    for (const TPropInfo* p : FAllProps) {
        if (SameText(p->Name, name))
            return p;
    }
    return nullptr;
}

const TMethodInfo* TMetaClass::FindMethod(const QString& name) const {
    for (const TMetaClass* c = this; c; c = c->FParent) {
        for (const auto& m : c->FMethods) {
            if (SameText(m->Name, name))
                return m.get();
        }
    }
    return nullptr;
}

const TFieldInfo* TMetaClass::FindField(const QString& name) const {
    for (const TMetaClass* c = this; c; c = c->FParent) {
        for (const auto& f : c->FFields) {
            if (SameText(f->Name, name))
                return f.get();
        }
    }
    return nullptr;
}

QList<const TFieldInfo*> TMetaClass::Fields() const {
    QList<const TFieldInfo*> fields;
    // Own fields come first, then each ancestor's in turn; a name published at two levels appears
    // twice.
    for (const TMetaClass* c = this; c; c = c->FParent) {
        for (const auto& f : c->FFields)
            fields.append(f.get());
    }
    return fields;
}

TComponent* TMetaClass::CreateComponent(TComponent* owner) const {
    if (!FNewComponent)
        throw EInvalidOperation("Cannot create an instance of %s", {FName});
    return FNewComponent(owner);
}

TCollectionItem* TMetaClass::CreateItem(TCollection* collection) const {
    if (!FNewItem)
        throw EInvalidOperation("Cannot create an instance of %s", {FName});
    return FNewItem(collection);
}

void TMetaClass::AddProperty(std::shared_ptr<TPropInfo> prop) {
    FOwnProps.append(std::move(prop));
}

void TMetaClass::AddMethod(std::shared_ptr<TMethodInfo> method) {
    FMethods.append(std::move(method));
}

void TMetaClass::AddField(std::shared_ptr<TFieldInfo> field) {
    FFields.append(std::move(field));
}

// A property published again keeps the place it had where it was first published.
void TMetaClass::Finish() {
    // Copying the parent's finished list is safe because Make takes Base::StaticClass() before
    // Finish, so the parent is complete.
    if (FParent)
        FAllProps = FParent->FAllProps;
    for (const auto& own : FOwnProps) {
        bool replaced = false;
        for (auto& inherited : FAllProps) {
            if (SameText(inherited->Name, own->Name)) {
                // Example: the parent has Left, Top, Width and this class publishes Top and Color;
                // the result is Left, Top (own), Width, Color.
                inherited = own.get();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            FAllProps.append(own.get());
    }
}

const TMetaClass& TObject::StaticClass() {
    static const TMetaClass meta = TMetaClass::MakeRoot("TObject");
    return meta;
}
