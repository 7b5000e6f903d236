/*
 * Long binary data reads as text with one character per byte and as a Variant holding that text.
 * Any value written is stored as a blob, and LoadFromStream fills the value through Store.
 */
#include "platform/data/BlobField.h"

#include "platform/classes/Stream.h"

DV_DEFINE_CLASS(TBlobField, TField) {}

TBlobField::TBlobField(TComponent* AOwner) : TField(AOwner, TFieldType::ftBlob) {}

TBlobField::TBlobField(TComponent* AOwner, TFieldType dataType) : TField(AOwner, dataType) {}

void TBlobField::LoadFromStream(TStream* stream) {
    Store(TCellValue::Blob(stream->ReadAll()));
}

Variant TBlobField::ValueOf(const TCell& cell) const {
    return Variant(TextOf(cell));
}

QString TBlobField::TextOf(const TCell& cell) const {
    // A cell that is not a blob, such as a number the database holds, falls back to TField's text.
    return cell.Type == TCellType::Blob ? QString::fromLatin1(cell.Bytes()) : CellText(cell);
}

TCellValue TBlobField::CellOf(const Variant& value) const {
    const QString text = value.ToString();
    for (QChar c : text) {
        // One character beyond Latin-1 makes the whole text be stored as UTF-8. "é" alone stores
        // one byte, but "é€" stores the UTF-8 bytes of both characters.
        if (c.unicode() > 0xFF)
            return TCellValue::Blob(text.toUtf8());
    }
    return TCellValue::Blob(text.toLatin1());
}
