#include "platform/data/NumericField.h"

#include "platform/rtl/SysUtils.h"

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
    return ok ? Variant(d) : Variant(StrToFloat(QString::fromUtf8(text)));
}

bool TNumericField::IsBlankText(const Variant& value) {
    return value.Type() == TVarType::String && value.ToString().trimmed().isEmpty();
}
