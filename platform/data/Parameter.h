#pragma once

// TParameter: one named parameter of a query or command. Its value is bound as the statement
// runs: as DataType says when it is set (a text into a number parameter is converted strictly,
// a date into a text parameter becomes "yyyy-mm-dd"), otherwise by the kind of the value. A
// value is never cut to Size.

#include "platform/classes/Collection.h"
#include "platform/data/DataTypes.h"
#include "platform/rtl/Variant.h"

#include <QString>

class TSqliteStatement;

// A parameter's type and value, taken when a statement opens, for statements prepared later.
struct TBoundValue {
    TFieldType DataType = TFieldType::ftUnknown;
    Variant Value;

    // Binds the value as the statement's parameter `number` (1-based).
    void BindTo(TSqliteStatement& stmt, int number) const;
};

class TParameter : public TCollectionItem {
    DV_CLASS(TParameter)
  public:
    explicit TParameter(TCollection* collection);

    const QString& Name() const { return FName; }
    void SetName(const QString& name) { FName = name; }
    TParameterAttributes Attributes() const { return FAttributes; }
    void SetAttributes(TParameterAttributes attributes) { FAttributes = attributes; }
    TFieldType DataType() const { return FDataType; }
    void SetDataType(TFieldType dataType) { FDataType = dataType; }
    TParameterDirection Direction() const { return FDirection; }
    void SetDirection(TParameterDirection direction) { FDirection = direction; }
    int NumericScale() const { return FNumericScale; }
    void SetNumericScale(int scale) { FNumericScale = scale; }
    int Precision() const { return FPrecision; }
    void SetPrecision(int precision) { FPrecision = precision; }
    int Size() const { return FSize; }
    void SetSize(int size) { FSize = size; }
    Variant Value() const { return FValue; }
    void SetValue(const Variant& value) { FValue = value; }

    void Assign(TPersistent* source) override;
    QString DisplayName() const override { return FName; }

    TBoundValue Bound() const { return {FDataType, FValue}; }
    // Binds the value as the statement's parameter `number` (1-based).
    void BindTo(TSqliteStatement& stmt, int number) const;

  private:
    QString FName;
    TParameterAttributes FAttributes;
    TFieldType FDataType = TFieldType::ftUnknown;
    TParameterDirection FDirection = TParameterDirection::pdInput;
    int FNumericScale = 0;
    int FPrecision = 0;
    int FSize = 0;
    Variant FValue;
};
