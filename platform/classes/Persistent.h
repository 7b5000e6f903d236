#pragma once

#include "platform/classes/Object.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// A line that a class reads and writes itself, beside its published properties (a window's
// "TextHeight", a bitmap's "Data", a string list's "Strings", a non-visual component's "Left").
struct TExtraProperty {
    QString Name;
    // Scalars and lists (a list arrives as an array Variant). With a type, a value arrives
    // converted by it as a published property's is (an integer line takes only an integer).
    const TTypeInfo* Type = nullptr;
    std::function<void(const Variant&)> ReadValue;
    std::function<Variant()> WriteValue;
    // Byte blocks.
    std::function<void(const QByteArray&)> ReadBinary;
    std::function<QByteArray()> WriteBinary;
    bool HasData = false;  // the writer writes the line only then
};

class TPersistent : public TObject {
    DV_CLASS(TPersistent)
  public:
    TPersistent() = default;

    // Copies what the source holds; raises EConvertError "Cannot assign a %s to a %s" when the
    // classes do not fit.
    virtual void Assign(TPersistent* source);
    // The extra lines this object defines; the base class defines none.
    virtual void DefineProperties(QList<TExtraProperty>& extras);
    virtual TPersistent* GetOwner() const { return nullptr; }
    // "Owner.Component.Property" style path used in messages; the class name by default.
    virtual QString GetNamePath() const;

  protected:
    virtual void AssignTo(TPersistent* dest);
};
