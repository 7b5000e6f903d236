/*
 * Keeps long text as its UTF-8 bytes: a stream's whole content or a value's text becomes a text
 * cell, which reads back as text.
 */
#include "platform/data/MemoField.h"

#include "platform/classes/Stream.h"

DV_DEFINE_CLASS(TMemoField, TBlobField) {}

TMemoField::TMemoField(TComponent* AOwner) : TBlobField(AOwner, TFieldType::ftMemo) {}

void TMemoField::LoadFromStream(TStream* stream) {
    Store(TCellValue::Text(stream->ReadAll()));
}

QString TMemoField::TextOf(const TCell& cell) const {
    return CellText(cell);
}

TCellValue TMemoField::CellOf(const Variant& value) const {
    return TCellValue::Text(value.ToString().toUtf8());
}
