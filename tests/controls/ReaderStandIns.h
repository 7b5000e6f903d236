#pragma once

// Small classes of every property kind for the reader's and writer's tests on the generic class
// layer: a root that publishes handlers and a field, parts with sub-objects, collections,
// references and a line of their own.

#include "platform/classes/Classes.h"

#include <QStringList>

DV_ENUM(TPartAlign, paNone, paTop, paClient)
DV_ENUM(TPartAnchor, pkLeft, pkTop, pkRight, pkBottom)
using TPartAnchors = TSet<TPartAnchor>;
// An integer property type whose values may travel by the names that PartColorIdents lists.
DV_INT_TYPE(TPartColor, PartColorIdents)

// Where the parts' end-of-loading notifications go, in order.
QStringList& LoadedLog();

class TPartFont : public TPersistent {
    DV_CLASS(TPartFont)
  public:
    int Height() const { return FHeight; }
    void SetHeight(int h) { FHeight = h; }
    QString Name() const { return FName; }
    void SetName(const QString& n) { FName = n; }
    void Assign(TPersistent* source) override;

  private:
    int FHeight = -11;
    QString FName = "MS Sans Serif";
};

class TPartItem : public TCollectionItem {
    DV_CLASS(TPartItem)
  public:
    explicit TPartItem(TCollection* collection) : TCollectionItem(collection) {}
    int Width() const { return FWidth; }
    void SetWidth(int w) { FWidth = w; }

  private:
    int FWidth = 50;
};

class TPart : public TComponent {
    DV_CLASS(TPart)
  public:
    explicit TPart(TComponent* AOwner);
    ~TPart() override;

    int Left() const { return FLeft; }
    void SetLeft(int v) { FLeft = v; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    TPartAlign Align() const { return FAlign; }
    void SetAlign(TPartAlign v) { FAlign = v; }
    TPartAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TPartAnchors v) { FAnchors = v; }
    TPartColor Color() const { return FColor; }
    void SetColor(TPartColor v) { FColor = v; }
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& v) { FCaption = v; }
    QChar Accel() const { return FAccel; }
    void SetAccel(QChar v) { FAccel = v; }
    double Time() const { return FTime; }
    void SetTime(double v) { FTime = v; }
    Variant Value() const { return FValue; }
    void SetValue(const Variant& v) { FValue = v; }
    qint64 Big() const { return FBig; }
    void SetBig(qint64 v) { FBig = v; }
    // Always true, and registered without a setter and as not stored.
    bool Validate() const { return true; }
    TPartFont* Font() const { return FFont; }
    void SetFont(TPartFont* font) { FFont->Assign(font); }
    TCollection* Items() const { return FItems; }
    void SetItems(TCollection* items) { FItems->Assign(items); }
    TComponent* Buddy() const { return FBuddy; }
    void SetBuddy(TComponent* buddy);

    // The field that the OnClick event is registered on.
    TNotifyEvent FOnClick;
    // Reached only through the extra "Data" property that DefineProperties adds.
    QByteArray Data;

    void DefineProperties(QList<TExtraProperty>& extras) override;
    void Loaded() override;

  protected:
    void Notification(TComponent* component, TOperation operation) override;

  private:
    int FLeft = 0;
    bool FVisible = true;
    TPartAlign FAlign = TPartAlign::paNone;
    TPartAnchors FAnchors{TPartAnchor::pkLeft, TPartAnchor::pkTop};
    TPartColor FColor = TPartColor(0);
    QString FCaption;
    QChar FAccel;
    double FTime = 0;
    Variant FValue;
    qint64 FBig = 0;
    // Each part makes its own font here and deletes it in the destructor.
    TPartFont* FFont = new TPartFont;
    TCollection* FItems;
    // Not owned; Notification resets it to null when the referenced component is removed.
    TComponent* FBuddy = nullptr;
};

// Only ever reached through the root's published field, never registered.
class TSpecialPart : public TPart {
    DV_CLASS(TSpecialPart)
  public:
    explicit TSpecialPart(TComponent* AOwner) : TPart(AOwner) {}
};

// Registered, but no component.
class TLoosePart : public TPersistent {
    DV_CLASS(TLoosePart)
};

class TPartRoot : public TComponent {
    DV_CLASS(TPartRoot)
  public:
    explicit TPartRoot(TComponent* AOwner) : TComponent(AOwner) {}

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& v) { FCaption = v; }
    TComponent* Active() const { return FActive; }
    void SetActive(TComponent* c) { FActive = c; }

    // Keeps each sender in Clicks so a test can see which bound handlers ran. Resized takes an int
    // and does nothing.
    void Clicked(TObject* sender) { Clicks.append(sender); }
    void Resized(int) {}
    void Loaded() override;

    // Registered with c.Field, so it is set by name only through this published field.
    TSpecialPart* special = nullptr;
    QList<TObject*> Clicks;

  private:
    QString FCaption;
    TComponent* FActive = nullptr;
};

void RegisterPartClasses();
