#include "tests/controls/ReaderStandIns.h"

// Two integer-name pairs through which the TPartColor type can name its values.
QList<TIdentMapEntry> PartColorIdents() {
    return {{-16777201, "clBtnFace"}, {0, "clBlack"}};
}

// A function-local static, so every Loaded call appends to the same list in call order.
QStringList& LoadedLog() {
    static QStringList log;
    return log;
}

DV_DEFINE_CLASS(TPartFont, TPersistent) {
    c.Prop("Height", &TPartFont::Height, &TPartFont::SetHeight);
    c.Prop("Name", &TPartFont::Name, &TPartFont::SetName);
}

// Copies both fields; SetFont uses this to fill the part's own font instead of taking the given
// pointer.
void TPartFont::Assign(TPersistent* source) {
    const auto* font = static_cast<TPartFont*>(source);
    FHeight = font->FHeight;
    FName = font->FName;
}

DV_DEFINE_CLASS(TPartItem, TCollectionItem) {
    c.Prop("Width", &TPartItem::Width, &TPartItem::SetWidth);
}

// Most declared defaults match the field initializers in the header. Validate has only a getter
// and is marked not stored.
DV_DEFINE_CLASS(TPart, TComponent) {
    c.Prop("Left", &TPart::Left, &TPart::SetLeft);
    c.Prop("Visible", &TPart::Visible, &TPart::SetVisible).Default(true);
    c.Prop("Align", &TPart::Align, &TPart::SetAlign).Default(TPartAlign::paNone);
    c.Prop("Anchors", &TPart::Anchors, &TPart::SetAnchors)
        .Default(TPartAnchors{TPartAnchor::pkLeft, TPartAnchor::pkTop});
    c.Prop("Color", &TPart::Color, &TPart::SetColor);
    c.Prop("Caption", &TPart::Caption, &TPart::SetCaption);
    c.Prop("Accel", &TPart::Accel, &TPart::SetAccel).Default(0);
    c.Prop("Time", &TPart::Time, &TPart::SetTime);
    c.Prop("Value", &TPart::Value, &TPart::SetValue);
    c.Prop("Big", &TPart::Big, &TPart::SetBig).Default(0);
    c.Prop("Validate", &TPart::Validate).NotStored();
    c.Prop("Font", &TPart::Font, &TPart::SetFont);
    c.Prop("Items", &TPart::Items, &TPart::SetItems);
    c.Prop("Buddy", &TPart::Buddy, &TPart::SetBuddy);
    c.Event("OnClick", &TPart::FOnClick);
}

TPart::TPart(TComponent* AOwner)
    : TComponent(AOwner), FItems(new TCollection(TPartItem::StaticClass(), this)) {}

TPart::~TPart() {
    delete FFont;
    delete FItems;
}

// Asking for a free notification is what lets Notification below clear FBuddy when the buddy goes
// away.
void TPart::SetBuddy(TComponent* buddy) {
    FBuddy = buddy;
    if (buddy)
        buddy->FreeNotification(this);
}

// HasData is computed when extras are gathered, so an empty Data array marks the extra property as
// having nothing to write.
void TPart::DefineProperties(QList<TExtraProperty>& extras) {
    TExtraProperty data;
    data.Name = "Data";
    data.ReadBinary = [this](const QByteArray& bytes) { Data = bytes; };
    data.WriteBinary = [this] { return Data; };
    data.HasData = !Data.isEmpty();
    extras.append(data);
}

void TPart::Loaded() {
    TComponent::Loaded();
    LoadedLog().append(Name());
}

void TPart::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == FBuddy)
        FBuddy = nullptr;
}

DV_DEFINE_CLASS(TSpecialPart, TPart) {}

DV_DEFINE_CLASS(TLoosePart, TPersistent) {}

DV_DEFINE_CLASS(TPartRoot, TComponent) {
    c.Prop("Caption", &TPartRoot::Caption, &TPartRoot::SetCaption);
    c.Prop("Active", &TPartRoot::Active, &TPartRoot::SetActive);
    c.Method("Clicked", &TPartRoot::Clicked);
    c.Method("Resized", &TPartRoot::Resized);
    c.Field("special", &TPartRoot::special);
}

void TPartRoot::Loaded() {
    TComponent::Loaded();
    LoadedLog().append(Name());
}

// Registers only TPart and TLoosePart; TSpecialPart, TPartRoot and the other classes are left out.
void RegisterPartClasses() {
    RegisterClasses({&TPart::StaticClass(), &TLoosePart::StaticClass()});
}
