/*
 * Builds and compares the values of a form tree. Each factory starts from a default value with
 * only Kind set and fills just the fields its kind uses. operator== in turn compares only those
 * fields, and the property, item and object comparisons recurse through it.
 */
#include "forms/FormTree.h"

namespace {

TFormValue ValueOfKind(TFormValueKind kind) {
    // Every field other than Kind keeps its default.
    TFormValue value;
    value.Kind = kind;
    return value;
}

}  // namespace

TFormValue TFormValue::FromInteger(qint64 value) {
    TFormValue result = ValueOfKind(TFormValueKind::Integer);
    result.Integer = value;
    return result;
}

TFormValue TFormValue::FromFloat(double value, TFormFloatKind kind) {
    TFormValue result = ValueOfKind(TFormValueKind::Float);
    result.Float = value;
    result.FloatKind = kind;
    return result;
}

TFormValue TFormValue::FromCurrency(qint64 scaled) {
    // Keeps the scaled amount in Integer beside its double, and the printer uses it to write the
    // exact digits followed by 'c'. Any nonzero amount passes the printer's check, since Float
    // comes from the same conversion.
    TFormValue result = FromFloat(double(scaled), TFormFloatKind::Currency);
    result.Integer = scaled;
    return result;
}

TFormValue TFormValue::FromIdentifier(const QString& name) {
    TFormValue result = ValueOfKind(TFormValueKind::Identifier);
    result.Text = name;
    return result;
}

TFormValue TFormValue::FromBoolean(bool value) {
    return ValueOfKind(value ? TFormValueKind::True : TFormValueKind::False);
}

TFormValue TFormValue::NilValue() {
    return ValueOfKind(TFormValueKind::Nil);
}

TFormValue TFormValue::NullValue() {
    return ValueOfKind(TFormValueKind::Null);
}

TFormValue TFormValue::FromString(const QString& text) {
    TFormValue result = ValueOfKind(TFormValueKind::String);
    result.Text = text;
    return result;
}

TFormValue TFormValue::FromWString(const QString& text) {
    TFormValue result = ValueOfKind(TFormValueKind::WString);
    result.Text = text;
    return result;
}

TFormValue TFormValue::FromSet(const QStringList& members) {
    TFormValue result = ValueOfKind(TFormValueKind::Set);
    result.Members = members;
    return result;
}

TFormValue TFormValue::FromList(const QList<TFormValue>& elements) {
    TFormValue result = ValueOfKind(TFormValueKind::List);
    result.Elements = elements;
    return result;
}

TFormValue TFormValue::FromCollection(const QList<TFormItem>& items) {
    TFormValue result = ValueOfKind(TFormValueKind::Collection);
    result.Items = items;
    return result;
}

TFormValue TFormValue::FromBinary(const QByteArray& bytes) {
    TFormValue result = ValueOfKind(TFormValueKind::Binary);
    result.Bytes = bytes;
    return result;
}

bool TFormValue::operator==(const TFormValue& other) const {
    // Fields outside the value's kind are not compared. Two Float values with equal FloatKind and
    // Float are equal whatever Integer holds, and a NaN Float never equals anything, not even
    // itself.
    if (Kind != other.Kind) {
        return false;
    }
    switch (Kind) {
        case TFormValueKind::Integer:
            return Integer == other.Integer;
        case TFormValueKind::Float:
            return FloatKind == other.FloatKind && Float == other.Float;
        case TFormValueKind::Identifier:
        case TFormValueKind::String:
        case TFormValueKind::WString:
            return Text == other.Text;
        case TFormValueKind::Set:
            return Members == other.Members;
        case TFormValueKind::List:
            return Elements == other.Elements;
        case TFormValueKind::Collection:
            return Items == other.Items;
        case TFormValueKind::Binary:
            return Bytes == other.Bytes;
        case TFormValueKind::False:
        case TFormValueKind::True:
        case TFormValueKind::Nil:
        case TFormValueKind::Null:
            // These kinds carry no data, so a matching Kind is enough.
            return true;
    }
    // Reached only for a Kind outside the listed enumerators.
    return true;
}

bool TFormProperty::operator==(const TFormProperty& other) const {
    return Path == other.Path && Value == other.Value;
}

bool TFormItem::operator==(const TFormItem& other) const {
    return Position == other.Position && Properties == other.Properties;
}

bool TFormObject::operator==(const TFormObject& other) const {
    // Children are compared in order, recursing through the whole subtree.
    return Keyword == other.Keyword && Name == other.Name && ClassName == other.ClassName &&
           Position == other.Position && Properties == other.Properties &&
           Children == other.Children;
}
