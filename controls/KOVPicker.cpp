/*
 * Registers the date picker with its mouse events, Date and check-box properties. It keeps the
 * field value as the picker's date, and the check mark says whether a date is given. Writes that
 * fail to convert only uncheck the box.
 */
#include "controls/KOVPicker.h"

#include "platform/rtl/SysUtils.h"

DV_DEFINE_CLASS(TKOVPicker, TDateTimePicker) {
    c.Event("OnMouseDown", &TControl::OnMouseDown);
    c.Event("OnMouseMove", &TControl::OnMouseMove);
    c.Event("OnMouseUp", &TControl::OnMouseUp);
    c.Prop("Date", &TCommonCalendar::Date, &TCommonCalendar::SetDate).NotStored();
    // The registered default matches the constructor, which always shows the check box.
    c.Prop("ShowCheckbox", &TDateTimePicker::ShowCheckbox, &TDateTimePicker::SetShowCheckbox)
        .Default(true);
    c.Prop("KeyField", &TKOVPicker::KeyField, &TKOVPicker::SetKeyField);
    c.Prop("FieldValue", &TKOVPicker::ReadFieldValue, &TKOVPicker::WriteFieldValue).NotStored();
    c.Prop("Dictionary", &TKOVPicker::Dictionary, &TKOVPicker::SetDictionary);
    c.Prop("Relation", &TKOVPicker::Relation, &TKOVPicker::SetRelation);
    c.Prop("Required", &TKOVPicker::Required, &TKOVPicker::SetRequired);
    c.Prop("CanModify", &TKOVPicker::CanModify, &TKOVPicker::SetCanModify);
    c.Prop("FieldType", &TKOVPicker::ReadFieldType, &TKOVPicker::WriteFieldType);
    c.Prop("Empty", &TKOVPicker::ReadEmpty, &TKOVPicker::WriteEmpty).NotStored();
    c.Prop("Validate", &TKOVPicker::ReadValidate).NotStored();
    c.Prop("State", &TKOVPicker::State, &TKOVPicker::WriteState).NotStored();
}

TKOVPicker::TKOVPicker(TComponent* AOwner) : TKOVField(AOwner) {
    SetWidth(96);
    SetShowCheckbox(true);
}

QString TKOVPicker::ReadFieldValue() const {
    // Date().Date() drops any time part before formatting.
    return FormatDate(FormatSettings().ShortDateFormat, Date().Date());
}

// Conversion failures stay here: they only uncheck the box.
void TKOVPicker::WriteFieldValue(const QString& value) {
    QString text = value;
    // With "/" as the separator, "1.2.3" becomes "1/2/3" before StrToDate.
    text.replace('.', FormatSettings().DateSeparator);
    try {
        SetDate(TDateTime::FromDate(StrToDate(text)));
        SetChecked(true);
    } catch (const Exception&) {
        SetChecked(false);
    }
}

void TKOVPicker::WriteEmpty(bool) {
    SetChecked(false);
}

void TKOVPicker::ClearValue() {
    SetChecked(false);
    // Clearing also moves the picker to today.
    SetDate(TDateTime::Today());
}
