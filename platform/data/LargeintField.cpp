/*
 * Converts between stored cells and the values of a 64-bit integer column. Reading prefers the
 * cell's integer, keeps a real that no integer holds as a real, and parses a text. Writing rounds
 * a real and turns a blank text into null.
 */
#include "platform/data/LargeintField.h"

#include "platform/rtl/SysUtils.h"

#include <cmath>

DV_DEFINE_CLASS(TLargeintField, TNumericField) {}

TLargeintField::TLargeintField(TComponent* AOwner)
    : TNumericField(AOwner, TFieldType::ftLargeint) {}

Variant TLargeintField::ValueOf(const TCell& cell) const {
    if (cell.Type == TCellType::Integer)
        return Variant(cell.Int);
    if (NoIntegerHolds(cell))
        return Variant(cell.Float);
    // Only a whole real below 2^63 in size reaches here, so the cast loses nothing: 7.0 gives 7.
    if (cell.Type == TCellType::Float)
        return Variant(qint64(cell.Float));
    return Variant(NumberOfText(cell, true).ToInt64());
}

QString TLargeintField::TextOf(const TCell& cell) const {
    if (NoIntegerHolds(cell))
        return FloatToStr(cell.Float);
    return IntToStr(ValueOf(cell).ToInt64());
}

TCellValue TLargeintField::CellOf(const Variant& value) const {
    if (IsBlankText(value))
        return TCellValue::Null();
    // Rounds half away from zero: 2.5 is stored as 3, and -2.5 as -3.
    if (value.Type() == TVarType::Double || value.Type() == TVarType::Currency)
        return TCellValue::Integer(std::llround(value.ToDouble()));
    return TCellValue::Integer(value.ToInt64());
}
