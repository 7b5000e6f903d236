/*
 * Converts the cells of a floating-point column: float cells read as they are, integer cells widen
 * to double, text cells parse through NumberOfText, and TextOf formats that double.
 */
#include "platform/data/FloatField.h"

#include "platform/rtl/SysUtils.h"

DV_DEFINE_CLASS(TFloatField, TNumericField) {}

TFloatField::TFloatField(TComponent* AOwner) : TNumericField(AOwner, TFieldType::ftFloat) {}

Variant TFloatField::ValueOf(const TCell& cell) const {
    if (cell.Type == TCellType::Float)
        return Variant(cell.Float);
    if (cell.Type == TCellType::Integer)
        return Variant(double(cell.Int));
    return Variant(NumberOfText(cell, false).ToDouble());
}

QString TFloatField::TextOf(const TCell& cell) const {
    return FloatToStr(ValueOf(cell).ToDouble());
}

// A value that IsBlankText accepts is stored as Null; anything else is stored as a real.
TCellValue TFloatField::CellOf(const Variant& value) const {
    if (IsBlankText(value))
        return TCellValue::Null();
    return TCellValue::Real(value.ToDouble());
}
