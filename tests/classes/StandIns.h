/*
 * TStandIn owns a TStandInFont that SetFont copies into, and holds a TStandIn buddy that
 * Notification clears on removal. Its click event is a public field, so tests can fire it
 * directly. TStandInChild adds Extra and republishes Left.
 */
#pragma once

// Small classes that publish one property of every kind, for the by-name layer's tests.

#include "platform/classes/Classes.h"

DV_ENUM(TStandInAlign, saNone, saTop, saClient)
DV_ENUM(TStandInAnchor, akLeft, akTop, akRight, akBottom)
using TStandInAnchors = TSet<TStandInAnchor>;
// Ties TStandInColor to the ident table StandInColorIdents in StandIns.cpp.
DV_INT_TYPE(TStandInColor, StandInColorIdents)

class TStandInFont : public TPersistent {
    DV_CLASS(TStandInFont)
  public:
    int Height() const { return FHeight; }
    void SetHeight(int h) { FHeight = h; }
    // Expects source to be a TStandInFont; only the height is copied.
    void Assign(TPersistent* source) override {
        FHeight = static_cast<TStandInFont*>(source)->FHeight;
    }

  private:
    int FHeight = -11;
};

class TStandIn : public TComponent {
    DV_CLASS(TStandIn)
  public:
    explicit TStandIn(TComponent* AOwner) : TComponent(AOwner) {}
    ~TStandIn() override;

    int Left() const { return FLeft; }
    void SetLeft(int v) { FLeft = v; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    TStandInAlign Align() const { return FAlign; }
    void SetAlign(TStandInAlign v) { FAlign = v; }
    TStandInAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TStandInAnchors v) { FAnchors = v; }
    TStandInColor Color() const { return FColor; }
    void SetColor(TStandInColor v) { FColor = v; }
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& v) { FCaption = v; }
    QChar PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(QChar v) { FPasswordChar = v; }
    double Time() const { return FTime; }
    void SetTime(double v) { FTime = v; }
    Variant Value() const { return FValue; }
    void SetValue(const Variant& v) { FValue = v; }
    // Published with a getter only, so it is read-only by name and always reads true.
    bool Validate() const { return true; }
    TStandInFont* Font() const { return FFont; }
    // Copies from the given font instead of taking it, so the caller keeps its argument.
    void SetFont(TStandInFont* font) { FFont->Assign(font); }
    TStandIn* Buddy() const { return FBuddy; }
    void SetBuddy(TStandIn* buddy);

    // Public so tests can fire it directly; it is published through the event registration, not
    // through a getter.
    TNotifyEvent FOnClick;

    void Clicked(TObject* sender) { Clicks.append(sender); }
    // The extra QChar& parameter gives it a different signature from TNotifyEvent, so it cannot be
    // bound to OnClick.
    void KeyPressed(TObject*, QChar& key) { key = QChar(); }
    // Senders recorded by Clicked, in call order.
    QList<TObject*> Clicks;

  protected:
    void Notification(TComponent* component, TOperation operation) override;

  private:
    int FLeft = 0;
    bool FVisible = true;
    TStandInAlign FAlign = TStandInAlign::saNone;
    // Starts as akLeft and akTop, which reads as the raw mask 3.
    TStandInAnchors FAnchors{TStandInAnchor::akLeft, TStandInAnchor::akTop};
    TStandInColor FColor = TStandInColor(0);
    QString FCaption;
    QChar FPasswordChar;
    double FTime = 0;
    Variant FValue;
    TStandInFont* FFont = new TStandInFont;
    TStandIn* FBuddy = nullptr;
};

// Publishes Left again with a default: it keeps its place; Extra comes last.
class TStandInChild : public TStandIn {
    DV_CLASS(TStandInChild)
  public:
    explicit TStandInChild(TComponent* AOwner) : TStandIn(AOwner) {}
    int Extra() const { return 0; }
    void SetExtra(int) {}
};
