#include "tests/classes/StandIns.h"

// Ident table for TStandInColor. IdentToInt and IntToIdent look names and values up here, and a
// value missing from the table has no ident.
QList<TIdentMapEntry> StandInColorIdents() {
    return {{-16777201, "clBtnFace"}, {0, "clBlack"}};
}

DV_DEFINE_CLASS(TStandInFont, TPersistent) {
    c.Prop("Height", &TStandInFont::Height, &TStandInFont::SetHeight);
}

// Properties are listed in this registration order, after the inherited Name and Tag.
DV_DEFINE_CLASS(TStandIn, TComponent) {
    c.Prop("Left", &TStandIn::Left, &TStandIn::SetLeft);
    c.Prop("Visible", &TStandIn::Visible, &TStandIn::SetVisible).Default(true);
    c.Prop("Align", &TStandIn::Align, &TStandIn::SetAlign).Default(TStandInAlign::saNone);
    c.Prop("Anchors", &TStandIn::Anchors, &TStandIn::SetAnchors);
    c.Prop("Color", &TStandIn::Color, &TStandIn::SetColor);
    c.Prop("Caption", &TStandIn::Caption, &TStandIn::SetCaption);
    c.Prop("PasswordChar", &TStandIn::PasswordChar, &TStandIn::SetPasswordChar).Default(0);
    c.Prop("Time", &TStandIn::Time, &TStandIn::SetTime);
    c.Prop("Value", &TStandIn::Value, &TStandIn::SetValue).NotStored();
    c.Prop("Validate", &TStandIn::Validate).NotStored();
    c.Prop("Font", &TStandIn::Font, &TStandIn::SetFont);
    c.Prop("Buddy", &TStandIn::Buddy, &TStandIn::SetBuddy);
    c.Event("OnClick", &TStandIn::FOnClick);
    c.Method("Clicked", &TStandIn::Clicked);
    c.Method("KeyPressed", &TStandIn::KeyPressed);
}

DV_DEFINE_CLASS(TStandInChild, TStandIn) {
    c.Prop("Extra", &TStandInChild::Extra, &TStandInChild::SetExtra);
    c.Prop("Left", &TStandIn::Left, &TStandIn::SetLeft).Default(0);
}

// Each TStandIn allocates its own font in its member initializer, and SetFont copies into it, so
// the font is owned here.
TStandIn::~TStandIn() {
    delete FFont;
}

void TStandIn::SetBuddy(TStandIn* buddy) {
    FBuddy = buddy;
    // Asking for free notification makes the buddy report its removal to this component even when
    // it has another owner. Notification then clears FBuddy.
    if (buddy)
        buddy->FreeNotification(this);
}

void TStandIn::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == FBuddy)
        FBuddy = nullptr;
}
