/*
 * A numeric field whose values read as currency scaled by 10000, and whose edits are stored back
 * as floating-point cells.
 */
#include "platform/data/BCDField.h"

#include "platform/rtl/SysUtils.h"

#include <cmath>

DV_DEFINE_CLASS(TBCDField, TNumericField) {
    c.Prop("Size", &TField::Size, &TField::SetSize).Default(0);
}

TBCDField::TBCDField(TComponent* AOwner) : TNumericField(AOwner, TFieldType::ftBCD) {}

Variant TBCDField::ValueOf(const TCell& cell) const {
    // Integers scale exactly, so 12 gives 120000.
    if (cell.Type == TCellType::Integer)
        return Variant::FromCurrency(cell.Int * 10000);
    const double d =
        cell.Type == TCellType::Float ? cell.Float : NumberOfText(cell, false).ToDouble();
    // Rounding goes to the nearest unit, so 1.23456 gives 12345.6, which becomes 12346.
    return Variant::FromCurrency(std::llround(d * 10000));
}

QString TBCDField::TextOf(const TCell& cell) const {
    return FloatToStr(ValueOf(cell).ToDouble());
}

TCellValue TBCDField::CellOf(const Variant& value) const {
    // Blank text is stored as null rather than zero.
    if (IsBlankText(value))
        return TCellValue::Null();
    return TCellValue::Real(value.ToDouble());
}
