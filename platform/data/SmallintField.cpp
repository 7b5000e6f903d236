/*
 * A small integer field: an integer field built with type ftSmallint.
 */
#include "platform/data/SmallintField.h"

DV_DEFINE_CLASS(TSmallintField, TIntegerField) {}

TSmallintField::TSmallintField(TComponent* AOwner)
    : TIntegerField(AOwner, TFieldType::ftSmallint) {}
