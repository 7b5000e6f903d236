#pragma once

// Reads a stored form into a window that already exists. The window keeps its class; it takes
// the stored root name, made unique among the open windows and data modules, and every
// component of the text, owned by the window, with its properties, references and handlers.
// The first failure ends the reading: what was read before it stays in the window.

#include "forms/FormTree.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

class TComponent;
class TObject;
class TPersistent;
class TMetaClass;
struct TPropInfo;
struct TFormProperty;

class TFormReader {
  public:
    explicit TFormReader(TComponent* root);
    ~TFormReader();
    TFormReader(const TFormReader&) = delete;
    TFormReader& operator=(const TFormReader&) = delete;

    void ReadRoot(const TFormObject& tree);

  private:
    class TTracker;
    struct TFixup;

    void ReadRootBlock(const TFormObject& tree);
    void SetUniqueRootName(const QString& storedName);
    TComponent* ReadComponent(const TFormObject& block, TComponent* enclosing);
    const TMetaClass& FindComponentClass(const QString& className) const;
    void SetParentOf(TComponent* component, TComponent* enclosing);
    void AssignPublishedField(TComponent* component);

    void ReadProperties(TPersistent* instance, const QList<TFormProperty>& lines,
                        TComponent* lineOwner);
    void ReadProperty(TPersistent* instance, const TFormProperty& line, TComponent* lineOwner);
    void ReadPublished(TObject* instance, const TPropInfo& prop, const TFormValue& value,
                       TComponent* lineOwner);
    void ReadObject(TObject* instance, const TPropInfo& prop, const TFormValue& value,
                    TComponent* lineOwner);
    void ReadCollection(TObject* instance, const TPropInfo& prop, const TFormValue& value,
                        TComponent* lineOwner);
    void ReadEvent(TObject* instance, const TPropInfo& prop, const TFormValue& value);

    void FixupLocalReferences();
    TComponent* FindLocalComponent(const QString& reference) const;
    void FinishWindow();
    void NotifyLoaded();
    void ClearLoadingMarks();

    TComponent* FRoot;
    TTracker* FTracker;
    QList<TComponent*> FLoaded;  // in the order in which their blocks end
    QSet<TComponent*> FFreed;    // created by reading and freed since
    QList<TFixup> FFixups;
};

// Converts the text and reads it into the window; the text's errors end the reading before
// anything changes.
void ReadComponentFromText(const QByteArray& text, TComponent* root);

// Fills the references of the form Module.Component that wait for a module of that name among
// the open windows and data modules; reading calls it at its end.
void ResolveModuleReferences();
