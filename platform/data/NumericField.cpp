/*
 * Holds what the number fields share: reading a cell's bytes as a number, spotting a real that no
 * 64-bit integer holds, and spotting a blank text written into a number.
 */
#include "platform/data/NumericField.h"

#include "platform/rtl/SysUtils.h"

#include <cmath>

DV_DEFINE_CLASS(TNumericField, TField) {}

TNumericField::TNumericField(TComponent* AOwner) : TField(AOwner) {}

TNumericField::TNumericField(TComponent* AOwner, TFieldType dataType) : TField(AOwner, dataType) {}

Variant TNumericField::NumberOfText(const TCell& cell, bool integral) {
    const QByteArray text = cell.Bytes().toByteArray().trimmed();
    bool ok = false;
    if (integral) {
        const qint64 n = text.toLongLong(&ok);
        return ok ? Variant(n) : Variant(StrToInt64(QString::fromUtf8(text)));
    }
    const double d = text.toDouble(&ok);
    // A text such as "1,5" fails QByteArray's parse and is then tried by StrToFloat under the
    // process's format.
    return ok ? Variant(d) : Variant(StrToFloat(QString::fromUtf8(text)));
}

bool TNumericField::NoIntegerHolds(const TCell& cell) {
    // 2^63 is the first value beyond; every double below it in size is a whole number or not.
    constexpr double kBeyond = 9223372036854775808.0;
    return cell.Type == TCellType::Float &&
           (std::trunc(cell.Float) != cell.Float || !(std::abs(cell.Float) < kBeyond));
}

bool TNumericField::IsBlankText(const Variant& value) {
    return value.Type() == TVarType::String && value.ToString().trimmed().isEmpty();
}
