/*
 * Reads a yes/no column from integer, float or text cells as true when the value is nonzero, and
 * shows it as "True" or "False". Writing stores 1 or 0, or null for blank text.
 */
#include "platform/data/BooleanField.h"

DV_DEFINE_CLASS(TBooleanField, TField) {}

TBooleanField::TBooleanField(TComponent* AOwner) : TField(AOwner, TFieldType::ftBoolean) {}

Variant TBooleanField::ValueOf(const TCell& cell) const {
    switch (cell.Type) {
        case TCellType::Integer:
            return Variant(cell.Int != 0);
        case TCellType::Float:
            return Variant(cell.Float != 0);
        default: {
            bool numeric = false;
            // Text such as " 1 " is read as a number first, so it counts as true. Only non-numeric
            // text like "yes" goes through Variant's own boolean conversion.
            const qint64 n = cell.Bytes().toByteArray().trimmed().toLongLong(&numeric);
            return numeric ? Variant(n != 0) : Variant(Variant(CellText(cell)).ToBool());
        }
    }
}

QString TBooleanField::TextOf(const TCell& cell) const {
    return ValueOf(cell).ToBool() ? QStringLiteral("True") : QStringLiteral("False");
}

TCellValue TBooleanField::CellOf(const Variant& value) const {
    // A blank or all-space string clears the column instead of storing 0.
    if (value.Type() == TVarType::String && value.ToString().trimmed().isEmpty())
        return TCellValue::Null();
    return TCellValue::Integer(value.ToBool() ? 1 : 0);
}
