/*
 * Keeps the date alone: shown through DateToStr and stored as "yyyy-MM-dd". A text that is no
 * stored date raises EConvertError when shown.
 */
#include "platform/data/DateField.h"

DV_DEFINE_CLASS(TDateField, TDateTimeField) {}

TDateField::TDateField(TComponent* AOwner) : TDateTimeField(AOwner, TFieldType::ftDate) {}

QString TDateField::TextOf(const TCell& cell) const {
    return DateToStr(DateTimeOf(cell).Date());
}

QString TDateField::StoredTextOf(TDateTime value) const {
    return value.Date().toString(QStringLiteral("yyyy-MM-dd"));
}
