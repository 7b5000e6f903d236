/*
 * Registers the edit box's properties. Its value is the edit text, or, once a Dictionary is set, a
 * separate Variant that the text does not show. Validation checks only number fields, and clearing
 * empties both the Variant and the text.
 */
#include "controls/KOVit.h"

#include "platform/rtl/SysUtils.h"

DV_DEFINE_CLASS(TKOVit, TEdit) {
    c.Prop("KeyField", &TKOVit::KeyField, &TKOVit::SetKeyField);
    c.Prop("FieldValue", &TKOVit::ReadFieldValue, &TKOVit::WriteFieldValue).NotStored();
    c.Prop("Dictionary", &TKOVit::Dictionary, &TKOVit::SetDictionary);
    c.Prop("Relation", &TKOVit::Relation, &TKOVit::SetRelation);
    c.Prop("Required", &TKOVit::Required, &TKOVit::SetRequired);
    c.Prop("CanModify", &TKOVit::CanModify, &TKOVit::SetCanModify);
    c.Prop("FieldType", &TKOVit::FieldType, &TKOVit::SetFieldType);
    c.Prop("Empty", &TKOVit::ReadEmpty, &TKOVit::WriteEmpty).NotStored();
    c.Prop("Validate", &TKOVit::ReadValidate).NotStored();
    c.Prop("State", &TKOVit::State, &TKOVit::WriteState).NotStored();
}

TKOVit::TKOVit(TComponent* AOwner) : TKOVField(AOwner) {}

Variant TKOVit::ReadFieldValue() const {
    // With a Dictionary set, the value is the stored Variant, and the edit text is neither read
    // nor written.
    if (!FDictionary.isEmpty())
        return FDictionaryValue;
    return Text();
}

// A value without a text form (an array) raises the conversion error to the caller.
void TKOVit::WriteFieldValue(const Variant& value) {
    if (!FDictionary.isEmpty()) {
        FDictionaryValue = value;
        return;
    }
    SetText(value.ToString());
}

bool TKOVit::ReadEmpty() const {
    return ReadFieldValue().ToString().isEmpty();
}

void TKOVit::WriteEmpty(bool) {
    ClearValue();
}

// Only a number field checks its text, and only when it holds a value.
bool TKOVit::ReadValidate() const {
    // Field type 0 is the one checked. An empty value passes even when Required is set.
    if (FFieldType != 0 || ReadEmpty())
        return true;
    double number = 0;
    return TryStrToFloat(Text(), number);
}

void TKOVit::ClearValue() {
    // Both the Variant and the text are cleared, so Empty reads true in either mode.
    FDictionaryValue = Variant::Null();
    SetText(QString());
}
