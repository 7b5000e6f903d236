/*
 * Registers the check box's properties and keeps its yes/no value in the check mark. FieldValue,
 * Empty, Validate and State are computed, not stored. Entering form states 0 and 3 unchecks the
 * box through ClearValue.
 */
#include "controls/KOVChxBox.h"

#include "platform/rtl/SysUtils.h"

DV_DEFINE_CLASS(TKOVChxBox, TCheckBox) {
    c.Prop("KeyField", &TKOVChxBox::KeyField, &TKOVChxBox::SetKeyField);
    c.Prop("FieldValue", &TKOVChxBox::ReadFieldValue, &TKOVChxBox::WriteFieldValue).NotStored();
    c.Prop("Relation", &TKOVChxBox::Relation, &TKOVChxBox::SetRelation);
    c.Prop("Required", &TKOVChxBox::Required, &TKOVChxBox::SetRequired);
    c.Prop("CanModify", &TKOVChxBox::CanModify, &TKOVChxBox::SetCanModify);
    c.Prop("FieldType", &TKOVChxBox::ReadFieldType, &TKOVChxBox::WriteFieldType);
    c.Prop("Empty", &TKOVChxBox::ReadEmpty, &TKOVChxBox::WriteEmpty).NotStored();
    c.Prop("Validate", &TKOVChxBox::ReadValidate).NotStored();
    c.Prop("State", &TKOVChxBox::State, &TKOVChxBox::WriteState).NotStored();
}

TKOVChxBox::TKOVChxBox(TComponent* AOwner) : TKOVField(AOwner) {}

QString TKOVChxBox::ReadFieldValue() const {
    return Checked() ? "1" : "0";
}

void TKOVChxBox::WriteFieldValue(const QString& value) {
    int number = 0;
    // Only the lowest byte counts. "256" parses but clears the box, "257" checks it, and
    // non-numeric text clears it.
    SetChecked(TryStrToInt(value, number) && (number & 0xFF) != 0);
}

void TKOVChxBox::WriteEmpty(bool) {
    SetChecked(false);
}

void TKOVChxBox::ClearValue() {
    SetChecked(false);
}
