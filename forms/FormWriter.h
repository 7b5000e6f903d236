#pragma once

// Writes a window and everything it owns as a form tree, and so as stored form text. The root is
// the frame of reference: references and handlers are written relative to it, and nothing that
// it does not own is written. Writing changes nothing in the components.

#include "forms/FormTree.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class TComponent;
class TCollection;
class TObject;
class TPersistent;
struct TPropInfo;
struct TMethod;

class TFormWriter {
  public:
    explicit TFormWriter(TComponent* root);

    TFormObject WriteRoot() const;

  private:
    TFormObject WriteComponent(TComponent* component) const;
    void WriteProperties(TPersistent* instance, const QString& prefix,
                         QList<TFormProperty>& lines) const;
    void WriteProperty(TPersistent* instance, const TPropInfo& prop, const QString& prefix,
                       QList<TFormProperty>& lines) const;
    void WriteObject(TObject* object, const QString& path, QList<TFormProperty>& lines) const;
    void WriteExtraProperties(TPersistent* instance, const QString& prefix,
                              QList<TFormProperty>& lines) const;
    std::optional<TFormValue> ScalarValue(const TObject* instance, const TPropInfo& prop) const;
    std::optional<TFormValue> HandlerValue(const TMethod& method) const;
    TFormValue CollectionValue(TCollection* collection) const;
    QString ReferenceName(const TComponent* component) const;
    QList<TComponent*> ChildrenOf(TComponent* container) const;
    void CollectHeldComponents();
    bool IsWritten(const TComponent* component) const;

    TComponent* FRoot;
    // The components that are no control of their container, by the container that holds them.
    QHash<const TComponent*, QList<TComponent*>> FHeld;
};

TFormObject WriteComponentTree(TComponent* root);
// The stored form text of the root and everything it owns.
QByteArray WriteComponentToText(TComponent* root);
