/*
 * Keeps one list of metaclasses that class names are looked up in, shared by the process through
 * the function-local static in ClassRegistry. Lookup scans the list in registration order, so the
 * first class whose name matches wins.
 */
#include "platform/classes/ClassRegistry.h"

#include "platform/classes/Component.h"
#include "platform/rtl/SysUtils.h"

TClassRegistry::TClassRegistry() {
    FClasses.append(&TPersistent::StaticClass());
    FClasses.append(&TComponent::StaticClass());
}

void TClassRegistry::RegisterClass(const TMetaClass& meta) {
    // Registering C, a subclass of B, itself a subclass of TComponent, adds C, then B, and stops
    // at TComponent, which is already held. A chain that never meets TPersistent runs until
    // ClassParent gives null.
    for (const TMetaClass* c = &meta; c; c = c->ClassParent()) {
        if (FClasses.contains(c))
            return;
        FClasses.append(c);
        if (c == &TPersistent::StaticClass())
            return;
    }
}

void TClassRegistry::RegisterClasses(std::initializer_list<const TMetaClass*> classes) {
    for (const TMetaClass* c : classes)
        RegisterClass(*c);
}

const TMetaClass* TClassRegistry::GetClass(const QString& name) const {
    for (const TMetaClass* c : FClasses) {
        if (SameText(c->ClassName(), name))
            return c;
    }
    return nullptr;
}

const TMetaClass& TClassRegistry::FindClass(const QString& name) const {
    const TMetaClass* c = GetClass(name);
    if (!c)
        throw EClassNotFound("Class %s not found", {name});
    return *c;
}

TClassRegistry& ClassRegistry() {
    static TClassRegistry registry;
    return registry;
}

void RegisterClasses(std::initializer_list<const TMetaClass*> classes) {
    ClassRegistry().RegisterClasses(classes);
}

const TMetaClass* GetClass(const QString& name) {
    return ClassRegistry().GetClass(name);
}
