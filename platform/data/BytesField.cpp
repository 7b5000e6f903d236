/*
 * A fixed-length binary field. Both constructors start with a size of 16 bytes and pass the field
 * type on to TBinaryField.
 */
#include "platform/data/BytesField.h"

DV_DEFINE_CLASS(TBytesField, TBinaryField) {}

TBytesField::TBytesField(TComponent* AOwner) : TBinaryField(AOwner, TFieldType::ftBytes, 16) {}

TBytesField::TBytesField(TComponent* AOwner, TFieldType dataType)
    : TBinaryField(AOwner, dataType, 16) {}
