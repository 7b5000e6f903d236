/*
 * Converts the cells of a 32-bit integer column: a reading becomes an int Variant when it lies in
 * int range and a 64-bit one otherwise, and assigned values are stored as 64-bit integers.
 */
#include "platform/data/IntegerField.h"

#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <limits>

DV_DEFINE_CLASS(TIntegerField, TNumericField) {}

TIntegerField::TIntegerField(TComponent* AOwner) : TNumericField(AOwner, TFieldType::ftInteger) {}

TIntegerField::TIntegerField(TComponent* AOwner, TFieldType dataType)
    : TNumericField(AOwner, dataType) {}

// For a cell that NoIntegerHolds accepts, the stored double is returned as it is; 3000000000 read
// from any other cell comes back as a 64-bit Variant.
Variant TIntegerField::ValueOf(const TCell& cell) const {
    if (NoIntegerHolds(cell))
        return Variant(cell.Float);
    qint64 n = 0;
    if (cell.Type == TCellType::Integer)
        n = cell.Int;
    else if (cell.Type == TCellType::Float)
        n = qint64(cell.Float);
    else
        n = NumberOfText(cell, true).ToInt64();
    const bool fits = n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
    return fits ? Variant(int(n)) : Variant(n);
}

QString TIntegerField::TextOf(const TCell& cell) const {
    if (NoIntegerHolds(cell))
        return FloatToStr(cell.Float);
    return IntToStr(ValueOf(cell).ToInt64());
}

TCellValue TIntegerField::CellOf(const Variant& value) const {
    if (IsBlankText(value))
        return TCellValue::Null();
    // Doubles and currency round half away from zero, so 2.5 stores 3 and -2.5 stores -3.
    if (value.Type() == TVarType::Double || value.Type() == TVarType::Currency)
        return TCellValue::Integer(std::llround(value.ToDouble()));
    return TCellValue::Integer(value.ToInt64());
}
