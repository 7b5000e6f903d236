/*
 * Keeps a text field's values as UTF-8 text cells and reads them back unchanged as both value and
 * display text. Only a calculated field cuts what is written into it to Size characters.
 */
#include "platform/data/StringField.h"

namespace {

constexpr int kDefaultSize = 20;

}  // namespace

DV_DEFINE_CLASS(TStringField, TField) {
    c.Prop("Size", &TField::Size, &TField::SetSize).Default(kDefaultSize);
}

TStringField::TStringField(TComponent* AOwner)
    : TField(AOwner, TFieldType::ftString, kDefaultSize) {}

TStringField::TStringField(TComponent* AOwner, TFieldType dataType, int size)
    : TField(AOwner, dataType, size) {}

Variant TStringField::ValueOf(const TCell& cell) const {
    return Variant(CellText(cell));
}

QString TStringField::TextOf(const TCell& cell) const {
    return CellText(cell);
}

TCellValue TStringField::CellOf(const Variant& value) const {
    QString text = value.ToString();
    // A Size of zero or less sets no limit; with Size 3, "abcdef" is stored as "abc".
    if (Calculated() && Size() > 0 && text.size() > Size())
        text.truncate(Size());
    return TCellValue::Text(text.toUtf8());
}
