/*
 * Declares the data components' enumerations through DV_ENUM, with their set types. TLocateOptions
 * and TParameterAttributes are sets over TLocateOption and TParameterAttribute, so Locate can take
 * loCaseInsensitive and loPartialKey together.
 */
#pragma once

// The enumerations of the data components, under the names that stored forms and code use.

#include "platform/classes/TypeInfo.h"

// Each field takes one of these as its data type: TDateTimeField gives ftDateTime and TDateField
// gives ftDate.
DV_ENUM(TFieldType, ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat,
        ftCurrency, ftBCD, ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob,
        ftMemo, ftGraphic, ftFmtMemo, ftParadoxOle, ftDBaseOle, ftTypedBinary, ftCursor,
        ftFixedChar, ftWideString, ftLargeint, ftADT, ftArray, ftReference, ftDataSet, ftOraBlob,
        ftOraClob, ftVariant, ftInterface, ftIDispatch, ftGuid, ftTimeStamp, ftFMTBcd)

DV_ENUM(TFieldKind, fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate)

DV_ENUM(TDataSetState, dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields)

DV_ENUM(TLocateOption, loCaseInsensitive, loPartialKey)
using TLocateOptions = TSet<TLocateOption>;

// TDataSet::CreateBlobStream is declared for reading only, with bmRead.
DV_ENUM(TBlobStreamMode, bmRead, bmWrite, bmReadWrite)

DV_ENUM(TConnectMode, cmUnknown, cmRead, cmWrite, cmReadWrite, cmShareDenyRead, cmShareDenyWrite,
        cmShareExclusive, cmShareDenyNone)

DV_ENUM(TConnectOption, coConnectUnspecified, coAsyncConnect)

DV_ENUM(TCursorType, ctUnspecified, ctOpenForwardOnly, ctKeyset, ctDynamic, ctStatic)

DV_ENUM(TCursorLocation, clUseServer, clUseClient)

DV_ENUM(TADOLockType, ltUnspecified, ltReadOnly, ltPessimistic, ltOptimistic, ltBatchOptimistic)

DV_ENUM(TParameterDirection, pdUnknown, pdInput, pdOutput, pdInputOutput, pdReturnValue)

DV_ENUM(TParameterAttribute, paSigned, paNullable, paLong)
using TParameterAttributes = TSet<TParameterAttribute>;
