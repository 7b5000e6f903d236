#pragma once

// The classes that a stored form text may name. Registering a class registers it and then each of
// its ancestors in turn, stopping at the first one already registered or after TPersistent.

#include "platform/classes/Object.h"

#include <QList>
#include <QString>

#include <initializer_list>

class TClassRegistry {
  public:
    // Holds TPersistent and TComponent from the start: they are readable in any case.
    TClassRegistry();

    void RegisterClass(const TMetaClass& meta);
    void RegisterClasses(std::initializer_list<const TMetaClass*> classes);
    // Ignores the case of ASCII letters; null when not registered.
    const TMetaClass* GetClass(const QString& name) const;
    // EClassNotFound "Class %s not found".
    const TMetaClass& FindClass(const QString& name) const;
    // In the order of registration.
    const QList<const TMetaClass*>& Classes() const { return FClasses; }

  private:
    QList<const TMetaClass*> FClasses;
};

// The process's registry, filled once at start by each program.
TClassRegistry& ClassRegistry();
void RegisterClasses(std::initializer_list<const TMetaClass*> classes);
const TMetaClass* GetClass(const QString& name);
