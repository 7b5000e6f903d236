/*
 * A string field of type ftWideString whose size starts at 20.
 */
#include "platform/data/WideStringField.h"

DV_DEFINE_CLASS(TWideStringField, TStringField) {}

TWideStringField::TWideStringField(TComponent* AOwner)
    : TStringField(AOwner, TFieldType::ftWideString, 20) {}
