#pragma once

// TComponent: the owner tree. A component owns the components created with it as owner and frees
// them when it is freed; every component of an owner has a name unique among its siblings
// (ignoring letter case) or none.

#include "platform/classes/Persistent.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <new>
#include <utility>

DV_ENUM(TComponentStateMember, csLoading, csReading, csWriting, csDestroying, csDesigning,
        csAncestor, csUpdating, csFixups, csFreeNotification, csInline, csDesignInstance)
using TComponentState = TSet<TComponentStateMember>;

DV_ENUM(TComponentStyleMember, csInheritable, csCheckPropAvail, csSubComponent, csTransient)
using TComponentStyle = TSet<TComponentStyleMember>;

DV_ENUM(TOperation, opInsert, opRemove)

class TComponent : public TPersistent {
    DV_CLASS(TComponent)
  public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    // The one way to make a component: constructs it and runs what follows its construction
    // (a form's or data module's OnCreate), which its class may not leave to the caller.
    template <class T, class... Args>
    static T* Create(Args&&... args);
    // The one way to free one: runs what precedes its destruction (OnDestroy) while the whole
    // object lives, then frees it. An owner frees its components the same way.
    void Free();

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return int(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(index); }
    int ComponentIndex() const;
    // Ignores letter case; null when no owned component bears the name.
    TComponent* FindComponent(const QString& name) const;

    const QString& Name() const { return FName; }
    // EComponentError "'%s' is not a valid component name" for a text that is no identifier,
    // "A component named %s already exists" for a name that a sibling bears.
    void SetName(const QString& name);
    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

    bool IsLoading() const { return FState.Contains(TComponentStateMember::csLoading); }
    bool IsDesigning() const { return FState.Contains(TComponentStateMember::csDesigning); }
    bool IsDestroying() const { return FState.Contains(TComponentStateMember::csDestroying); }
    void SetLoading(bool loading);
    void SetDesigning(bool designing, bool children = true);
    TComponentStyle ComponentStyle() const { return FStyle; }
    void SetSubComponent(bool sub);

    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    // Frees every owned component, the last owned first.
    void DestroyComponents();

    // References across owners: the other component hears of this one's removal.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    // End of reading: the component's properties are all set.
    virtual void Loaded();
    // Moves the child to the given place among its siblings (a block's order number); a place
    // beyond them is the nearest end.
    void ChangeChildOrder(TComponent* child, int order) { SetChildOrder(child, order); }

    TPersistent* GetOwner() const override { return FOwner; }
    QString GetNamePath() const override;

    // The component that holds this one in a stored design (a control's parent, a menu item's
    // menu); none by default.
    virtual bool HasParent() const { return false; }
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual void SetParentComponent(TComponent*) {}

    // Place on the design surface of a component without a window.
    int DesignLeft() const { return FDesignLeft; }
    int DesignTop() const { return FDesignTop; }
    void SetDesignLeft(int left) { FDesignLeft = left; }
    void SetDesignTop(int top) { FDesignTop = top; }
    // "Left" and "Top", each written only when not 0. Controls, which publish their own
    // Left and Top, define no such lines.
    void DefineProperties(QList<TExtraProperty>& extras) override;

  protected:
    // Create, with the reference set before what follows construction runs, since that may
    // reach the new component through it.
    template <class T, class... Args>
    static T* CreateInto(T** reference, Args&&... args);
    virtual void AfterConstruction() {}
    virtual void BeforeDestruction() {}
    // Marks the component as being destroyed, from the start of a destructor that frees other
    // components before this class's destructor runs (a windowed control frees its children).
    void Destroying() { FState.Include(TComponentStateMember::csDestroying); }

    // opRemove reaches the owner's other components and every component that asked for free
    // notification, so that they drop references to the component going away. An owner that is
    // being destroyed, or that is freeing all its components, passes it on to no other component:
    // they all go too, and one that holds a reference to another asked for free notification.
    virtual void Notification(TComponent* component, TOperation operation);
    virtual void ValidateRename(TComponent* component, const QString& oldName,
                                const QString& newName);
    virtual void SetChildOrder(TComponent* child, int order);

  private:
    void RemoveNotification(TComponent* component);
    // The index of the owned components' names, so that a lookup by name takes constant time.
    void ListName(TComponent* component);
    void UnlistName(TComponent* component);

    TComponent* FOwner = nullptr;
    QList<TComponent*> FComponents;
    QHash<QString, TComponent*> FNames;  // by the name in upper case
    QList<TComponent*> FFreeNotifies;
    QString FName;
    int FTag = 0;
    int FDesignLeft = 0;
    int FDesignTop = 0;
    TComponentState FState;
    TComponentStyle FStyle;
    bool FFreeingComponents = false;
};

// A component of class T owned by owner and named name, as a window makes its own components.
template <class T>
T* CreateNamed(TComponent* owner, const char* name) {
    T* component = new T(owner);
    component->SetName(QString::fromLatin1(name));
    return component;
}

// Frees a component through Free, for holders such as std::unique_ptr.
struct TFreeComponent {
    void operator()(TComponent* component) const { component->Free(); }
};
template <class T>
using TComponentPtr = std::unique_ptr<T, TFreeComponent>;

// The global new: forms and data modules keep theirs to themselves, so that no caller can skip
// the step after construction.
template <class T, class... Args>
T* TComponent::Create(Args&&... args) {
    return CreateInto(static_cast<T**>(nullptr), std::forward<Args>(args)...);
}

template <class T, class... Args>
T* TComponent::CreateInto(T** reference, Args&&... args) {
    T* instance = ::new T(std::forward<Args>(args)...);
    if (reference)
        *reference = instance;
    static_cast<TComponent*>(instance)->AfterConstruction();
    return instance;
}
