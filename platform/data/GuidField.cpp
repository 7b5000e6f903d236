/*
 * Sets up a string field of type ftGuid with size 38.
 */
#include "platform/data/GuidField.h"

DV_DEFINE_CLASS(TGuidField, TStringField) {}

TGuidField::TGuidField(TComponent* AOwner) : TStringField(AOwner, TFieldType::ftGuid, 38) {}
