#pragma once

// TField: one column of a data set's current row, or a calculated value that the data set's
// OnCalcFields fills for each row. Fields made by code before the data set opens are persistent:
// a data field binds to the result column of its FieldName. Without persistent fields the data
// set makes one field per result column when it opens and frees them when it closes.
//
// Reading a field of a closed or empty data set gives Null. Writing needs the data set in edit
// state (or, for a calculated field, inside OnCalcFields).

#include "platform/classes/Component.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataTypes.h"
#include "platform/data/RecordCache.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <QByteArray>
#include <QString>

class TField : public TComponent {
    DV_CLASS(TField)
  public:
    explicit TField(TComponent* AOwner);
    ~TField() override;

    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* dataSet);
    const QString& FieldName() const { return FFieldName; }
    void SetFieldName(const QString& name);
    TFieldType DataType() const { return FDataType; }
    TFieldKind FieldKind() const { return FFieldKind; }
    void SetFieldKind(TFieldKind kind);
    bool Calculated() const { return FFieldKind == TFieldKind::fkCalculated; }
    int Size() const { return FSize; }
    void SetSize(int size);
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    // The field's caption; its FieldName while none is set.
    QString DisplayLabel() const;
    void SetDisplayLabel(const QString& label);
    bool IsDisplayLabelStored() const { return !FDisplayLabel.isEmpty(); }
    // Position among the data set's fields; -1 without a data set.
    int Index() const;
    // 1-based number of the result column; 0 for a calculated field or while closed.
    int FieldNo() const { return FColumn + 1; }
    virtual bool IsBlob() const { return false; }

    bool IsNull() const;
    Variant Value() const;
    void SetValue(const Variant& value);
    QString AsString() const;
    void SetAsString(const QString& text);
    int AsInteger() const;
    void SetAsInteger(int value);
    qint64 AsLargeInt() const;
    double AsFloat() const;
    TDateTime AsDateTime() const;
    // The stored bytes: a text as UTF-8, a number as its text.
    QByteArray AsBytes() const;

    // The field class that a result column of this type gets.
    static const TMetaClass& ClassForType(TFieldType dataType);

  protected:
    TField(TComponent* AOwner, TFieldType dataType, int size = 0);

    // Conversions of a stored value that is not null.
    virtual Variant ValueOf(const TCell& cell) const;
    virtual QString TextOf(const TCell& cell) const;
    virtual TDateTime DateTimeOf(const TCell& cell) const;
    // The stored form of a value that is neither Null nor Unassigned.
    virtual TCellValue CellOf(const Variant& value) const;

    TCell Cell() const;
    void Store(TCellValue value);
    // Text cells hold UTF-8; other kinds give their text form.
    static QString CellText(const TCell& cell);

  private:
    friend class TDataSet;

    TDataSet* FDataSet = nullptr;
    QString FFieldName;
    TFieldType FDataType = TFieldType::ftUnknown;
    TFieldKind FFieldKind = TFieldKind::fkData;
    int FSize = 0;
    bool FVisible = true;
    QString FDisplayLabel;
    int FColumn = -1;    // result column while open
    int FCalcSlot = -1;  // place among the calculated values while open
    bool FMadeByDataSet = false;
};

inline TCell TField::Cell() const {
    if (FDataSet && FColumn >= 0) {
        if (const TCell* cell = FDataSet->BrowseCell(FColumn))
            return *cell;
    }
    return FDataSet ? FDataSet->FieldCell(this) : TCell();
}
