/*
 * Shows and stores only the time of day of a date-time value, as "hh:mm:ss" on a 24-hour clock,
 * dropping its date and milliseconds.
 */
#include "platform/data/TimeField.h"

DV_DEFINE_CLASS(TTimeField, TDateTimeField) {}

TTimeField::TTimeField(TComponent* AOwner) : TDateTimeField(AOwner, TFieldType::ftTime) {}

QString TTimeField::TextOf(const TCell& cell) const {
    return DateTimeOf(cell).Time().toString(QStringLiteral("hh:mm:ss"));
}

QString TTimeField::StoredTextOf(TDateTime value) const {
    return value.Time().toString(QStringLiteral("hh:mm:ss"));
}
