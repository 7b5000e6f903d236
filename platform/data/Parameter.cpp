/*
 * Binds a parameter's value to a SQLite statement. An empty or null value binds null. Otherwise
 * the declared field type picks an integer, real, text, date text or blob binding. A type that
 * names no such kind, ftUnknown among them, falls back to the kind of the value itself. TParameter
 * and TBoundValue both bind through this one path.
 */
#include "platform/data/Parameter.h"

#include "platform/data/DateTimeField.h"
#include "platform/data/SqliteStatement.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace {

// ByValue stands for every field type that BindKindOf does not name.
enum class TBindKind { ByValue, Integer, Float, Text, Date, Binary };

TBindKind BindKindOf(TFieldType dataType) {
    using enum TFieldType;
    switch (dataType) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc:
        case ftLargeint:
        case ftBoolean:
            return TBindKind::Integer;
        case ftFloat:
        case ftCurrency:
        case ftBCD:
        case ftFMTBcd:
            return TBindKind::Float;
        case ftString:
        case ftFixedChar:
        case ftWideString:
        case ftMemo:
        case ftFmtMemo:
        case ftGuid:
            return TBindKind::Text;
        case ftDate:
        case ftTime:
        case ftDateTime:
        case ftTimeStamp:
            return TBindKind::Date;
        case ftBytes:
        case ftVarBytes:
        case ftBlob:
        case ftGraphic:
        case ftTypedBinary:
            return TBindKind::Binary;
        default:
            return TBindKind::ByValue;
    }
}

// A date becomes the text that TDateTimeField::StoredText gives; anything else becomes its
// ToString.
QString TextOf(const Variant& value) {
    if (value.Type() == TVarType::Date)
        return TDateTimeField::StoredText(value.ToDateTime());
    return value.ToString();
}

// A real is rounded half away from zero (2.5 binds 3), a Boolean binds 1 or 0, and any other kind
// goes through ToInt64.
void BindInteger(TSqliteStatement& stmt, int number, const Variant& value) {
    if (value.Type() == TVarType::Double || value.Type() == TVarType::Currency)
        stmt.BindInt64(number, std::llround(value.ToDouble()));
    else
        stmt.BindInt64(
            number, value.Type() == TVarType::Boolean ? qint64(value.ToBool()) : value.ToInt64());
}

// An array is taken as one byte per element, each element's integer cut to a char (256 becomes 0).
// A string binds its Latin-1 bytes, and anything else binds as an integer.
void BindBinary(TSqliteStatement& stmt, int number, const Variant& value) {
    if (value.Type() == TVarType::Array) {
        QByteArray bytes;
        for (const Variant& b : value.ToArray())
            bytes.append(char(b.ToInt()));
        stmt.BindBlob(number, bytes);
    } else if (value.Type() == TVarType::String) {
        stmt.BindBlob(number, value.ToString().toLatin1());
    } else {
        BindInteger(stmt, number, value);
    }
}

// With no declared type, integer kinds bind as integers, reals as doubles and arrays as blobs.
// Every other kind, dates and strings among them, binds as text.
void BindByValue(TSqliteStatement& stmt, int number, const Variant& value) {
    switch (value.Type()) {
        case TVarType::Boolean:
        case TVarType::Integer:
        case TVarType::Int64:
            BindInteger(stmt, number, value);
            break;
        case TVarType::Double:
        case TVarType::Currency:
            stmt.BindDouble(number, value.ToDouble());
            break;
        case TVarType::Array:
            BindBinary(stmt, number, value);
            break;
        default:
            stmt.BindText(number, TextOf(value));
            break;
    }
}

void BindValue(TSqliteStatement& stmt, int number, TFieldType dataType, const Variant& value) {
    // Checked first, so a null binds as null whatever DataType says.
    if (value.IsEmptyOrNull()) {
        stmt.BindNull(number);
        return;
    }
    switch (BindKindOf(dataType)) {
        case TBindKind::Integer:
            BindInteger(stmt, number, value);
            break;
        case TBindKind::Float:
            stmt.BindDouble(number, value.ToDouble());
            break;
        case TBindKind::Text:
            stmt.BindText(number, TextOf(value));
            break;
        case TBindKind::Date:
            // A string is bound as it stands; any other value is converted to a date-time and then
            // to its stored text.
            stmt.BindText(number, value.Type() == TVarType::String
                                      ? value.ToString()
                                      : TDateTimeField::StoredText(value.ToDateTime()));
            break;
        case TBindKind::Binary:
            BindBinary(stmt, number, value);
            break;
        case TBindKind::ByValue:
            BindByValue(stmt, number, value);
            break;
    }
}

}  // namespace

DV_DEFINE_CLASS(TParameter, TCollectionItem) {
    c.Prop("Name", &TParameter::Name, &TParameter::SetName);
    c.Prop("Attributes", &TParameter::Attributes, &TParameter::SetAttributes).Default(0);
    c.Prop("DataType", &TParameter::DataType, &TParameter::SetDataType)
        .Default(TFieldType::ftUnknown);
    c.Prop("Direction", &TParameter::Direction, &TParameter::SetDirection)
        .Default(TParameterDirection::pdInput);
    c.Prop("NumericScale", &TParameter::NumericScale, &TParameter::SetNumericScale).Default(0);
    c.Prop("Precision", &TParameter::Precision, &TParameter::SetPrecision).Default(0);
    c.Prop("Size", &TParameter::Size, &TParameter::SetSize).Default(0);
    c.Prop("Value", &TParameter::Value, &TParameter::SetValue);
}

TParameter::TParameter(TCollection* collection) : TCollectionItem(collection) {}

// Copies every field of another parameter; any other source is handed to TCollectionItem::Assign.
void TParameter::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TParameter*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    FName = other->FName;
    FAttributes = other->FAttributes;
    FDataType = other->FDataType;
    FDirection = other->FDirection;
    FNumericScale = other->FNumericScale;
    FPrecision = other->FPrecision;
    FSize = other->FSize;
    FValue = other->FValue;
}

void TParameter::BindTo(TSqliteStatement& stmt, int number) const {
    BindValue(stmt, number, FDataType, FValue);
}

// The same binding as TParameter::BindTo, for a type and value that Bound() took earlier.
void TBoundValue::BindTo(TSqliteStatement& stmt, int number) const {
    BindValue(stmt, number, DataType, Value);
}
