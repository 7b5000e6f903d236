/*
 * A TBytesField tagged ftVarBytes, with no behaviour of its own.
 */
#include "platform/data/VarBytesField.h"

DV_DEFINE_CLASS(TVarBytesField, TBytesField) {}

TVarBytesField::TVarBytesField(TComponent* AOwner) : TBytesField(AOwner, TFieldType::ftVarBytes) {}
