#include "platform/classes/Component.h"

#include "platform/rtl/SysUtils.h"

#include <QScopedValueRollback>

#include <algorithm>

DV_DEFINE_CLASS(TComponent, TPersistent) {
    c.Prop("Name", &TComponent::Name, &TComponent::SetName).NotStored();
    c.Prop("Tag", &TComponent::Tag, &TComponent::SetTag).Default(0);
}

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner)
        AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    Destroying();
    // Those that hold references hear of the removal before anything is freed.
    while (!FFreeNotifies.isEmpty()) {
        TComponent* other = FFreeNotifies.takeLast();
        other->FFreeNotifies.removeAll(this);
        other->Notification(this, TOperation::opRemove);
    }
    DestroyComponents();
    if (FOwner)
        FOwner->RemoveComponent(this);
}

int TComponent::ComponentIndex() const {
    return FOwner ? int(FOwner->FComponents.indexOf(const_cast<TComponent*>(this))) : -1;
}

TComponent* TComponent::FindComponent(const QString& name) const {
    if (name.isEmpty())
        return nullptr;
    return FNames.value(UpperCaseAscii(name));
}

void TComponent::SetName(const QString& name) {
    if (name == FName)
        return;
    if (!name.isEmpty() && !IsValidIdent(name))
        throw EComponentError("'%s' is not a valid component name", {name});
    if (FOwner)
        FOwner->ValidateRename(this, FName, name);
    else
        ValidateRename(nullptr, FName, name);
    if (FOwner)
        FOwner->UnlistName(this);
    FName = name;
    if (FOwner)
        FOwner->ListName(this);
}

void TComponent::ListName(TComponent* component) {
    if (!component->FName.isEmpty())
        FNames.insert(UpperCaseAscii(component->FName), component);
}

void TComponent::UnlistName(TComponent* component) {
    if (component->FName.isEmpty())
        return;
    const QString key = UpperCaseAscii(component->FName);
    if (FNames.value(key) == component)
        FNames.remove(key);
}

void TComponent::ValidateRename(TComponent* component, const QString& oldName,
                                const QString& newName) {
    if (!component || SameText(oldName, newName) || newName.isEmpty())
        return;
    TComponent* other = FindComponent(newName);
    if (other && other != component)
        throw EComponentError("A component named %s already exists", {newName});
}

void TComponent::SetLoading(bool loading) {
    if (loading)
        FState.Include(TComponentStateMember::csLoading);
    else
        FState.Exclude(TComponentStateMember::csLoading);
}

void TComponent::SetDesigning(bool designing, bool children) {
    if (designing)
        FState.Include(TComponentStateMember::csDesigning);
    else
        FState.Exclude(TComponentStateMember::csDesigning);
    if (!children)
        return;
    for (TComponent* c : FComponents)
        c->SetDesigning(designing, true);
}

void TComponent::SetSubComponent(bool sub) {
    if (sub)
        FStyle.Include(TComponentStyleMember::csSubComponent);
    else
        FStyle.Exclude(TComponentStyleMember::csSubComponent);
}

void TComponent::InsertComponent(TComponent* component) {
    // Checked first, so that a refused component stays with its old owner.
    if (!component->FName.isEmpty())
        ValidateRename(component, QString(), component->FName);
    if (component->FOwner)
        component->FOwner->RemoveComponent(component);
    FComponents.append(component);
    component->FOwner = this;
    ListName(component);
    Notification(component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
    if (component->FOwner != this)
        return;
    Notification(component, TOperation::opRemove);
    // Components go last first when their owner frees them: the search starts at the end.
    FComponents.removeAt(FComponents.lastIndexOf(component));
    UnlistName(component);
    component->FOwner = nullptr;
}

void TComponent::Free() {
    BeforeDestruction();
    delete this;
}

// They all go, the last owned first, so none needs to hear of another's removal: the owner tells
// them nothing while it frees them (see Notification), and freeing many takes linear time.
void TComponent::DestroyComponents() {
    const QScopedValueRollback<bool> freeingAll(FFreeingComponents, true);
    while (!FComponents.isEmpty())
        FComponents.last()->Free();
}

void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this)
        return;
    // The two lists name each other or neither: the shorter tells, so that one component that
    // many refer to (a popup menu) links each of them in constant time.
    const bool linked = FFreeNotifies.size() <= component->FFreeNotifies.size()
                            ? FFreeNotifies.contains(component)
                            : component->FFreeNotifies.contains(this);
    if (linked)
        return;
    FFreeNotifies.append(component);
    component->FFreeNotifies.append(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    FFreeNotifies.removeAll(component);
    component->FFreeNotifies.removeAll(this);
}

void TComponent::RemoveNotification(TComponent* component) {
    FFreeNotifies.removeAll(component);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
    if (operation != TOperation::opRemove || !component)
        return;
    RemoveNotification(component);
    if (IsDestroying() || FFreeingComponents)
        return;
    // The owner passes a removal on to every component it owns; nothing needs to hear of an
    // insertion but the owner, and telling every sibling would make building a window quadratic.
    for (int i = int(FComponents.size()) - 1; i >= 0; --i) {
        if (i < FComponents.size() && FComponents.at(i) != component)
            FComponents.at(i)->Notification(component, operation);
    }
}

void TComponent::Loaded() {
    SetLoading(false);
}

// The siblings of a component without a parent are the owner's other components without one.
void TComponent::SetChildOrder(TComponent* child, int order) {
    if (child->FOwner != this || child->GetParentComponent())
        return;
    QList<qsizetype> places;
    for (qsizetype i = 0; i < FComponents.size(); ++i) {
        if (!FComponents.at(i)->GetParentComponent())
            places.append(i);
    }
    const qsizetype to = places.at(std::clamp<qsizetype>(order, 0, places.size() - 1));
    FComponents.move(FComponents.indexOf(child), to);
}

void TComponent::DefineProperties(QList<TExtraProperty>& extras) {
    TPersistent::DefineProperties(extras);
    TExtraProperty left;
    left.Name = "Left";
    left.Type = &IntegerTypeInfo();
    left.ReadValue = [this](const Variant& v) { FDesignLeft = v.ToInt(); };
    left.WriteValue = [this] { return Variant(FDesignLeft); };
    left.HasData = FDesignLeft != 0;
    extras.append(left);
    TExtraProperty top;
    top.Name = "Top";
    top.Type = &IntegerTypeInfo();
    top.ReadValue = [this](const Variant& v) { FDesignTop = v.ToInt(); };
    top.WriteValue = [this] { return Variant(FDesignTop); };
    top.HasData = FDesignTop != 0;
    extras.append(top);
}

QString TComponent::GetNamePath() const {
    return FName;
}
