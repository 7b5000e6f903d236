/*
 * Maps a limited-length binary column's stored cell to a Variant and text, and a Variant back to a
 * cell. Integer and float cells go to TField's own handling. Byte cells read as a list of byte
 * values 0 to 255, or as text with one Latin-1 character per byte. CellOf picks the kind of cell
 * from the Variant's type.
 */
#include "platform/data/BinaryField.h"

DV_DEFINE_CLASS(TBinaryField, TField) {
    // Size is published with 16 as its stored default, the same length the one-argument
    // constructor gives.
    c.Prop("Size", &TField::Size, &TField::SetSize).Default(16);
}

TBinaryField::TBinaryField(TComponent* AOwner) : TField(AOwner, TFieldType::ftBytes, 16) {}

TBinaryField::TBinaryField(TComponent* AOwner, TFieldType dataType, int size)
    : TField(AOwner, dataType, size) {}

Variant TBinaryField::ValueOf(const TCell& cell) const {
    if (cell.Type == TCellType::Integer || cell.Type == TCellType::Float)
        return TField::ValueOf(cell);
    QList<Variant> bytes;
    for (char b : cell.Bytes())
        bytes.append(Variant(int(uchar(b))));
    return Variant(bytes);
}

QString TBinaryField::TextOf(const TCell& cell) const {
    if (cell.Type == TCellType::Integer || cell.Type == TCellType::Float)
        return CellText(cell);
    return QString::fromLatin1(cell.Bytes());
}

TCellValue TBinaryField::CellOf(const Variant& value) const {
    switch (value.Type()) {
        case TVarType::Array: {
            QByteArray bytes;
            for (const Variant& b : value.ToArray())
                bytes.append(char(b.ToInt()));
            return TCellValue::Blob(bytes);
        }
        case TVarType::String:
            return TCellValue::Blob(value.ToString().toLatin1());
        case TVarType::Double:
        case TVarType::Currency:
            return TCellValue::Real(value.ToDouble());
        default:
            // Booleans, integers and every other type not listed above are stored as an integer
            // cell.
            return TCellValue::Integer(value.ToInt64());
    }
}
