/*
 * An integer field of type ftAutoInc, which TADOQuery's ColumnWritable treats as not writable.
 */
#include "platform/data/AutoIncField.h"

DV_DEFINE_CLASS(TAutoIncField, TIntegerField) {}

TAutoIncField::TAutoIncField(TComponent* AOwner) : TIntegerField(AOwner, TFieldType::ftAutoInc) {}
