#pragma once

// TKOVit: a data-entry edit box for a number or a text, or for a dictionary entry that it shows
// by its caption and whose identifier it keeps as its value. The programs reach it through its
// published properties by name.

#include "platform/ui/StdCtrls.h"

class TKOVit : public TEdit {
    DV_CLASS(TKOVit)
  public:
    explicit TKOVit(TComponent* AOwner);

    const QString& KeyField() const { return FKeyField; }
    void SetKeyField(const QString& keyField) { FKeyField = keyField; }
    // With a dictionary the chosen entry's identifier, otherwise the text.
    Variant ReadFieldValue() const;
    void WriteFieldValue(const Variant& value);
    const QString& Dictionary() const { return FDictionary; }
    void SetDictionary(const QString& dictionary) { FDictionary = dictionary; }
    const QString& Relation() const { return FRelation; }
    void SetRelation(const QString& relation) { FRelation = relation; }
    bool Required() const { return FRequired; }
    void SetRequired(bool required) { FRequired = required; }
    bool CanModify() const { return FCanModify; }
    void SetCanModify(bool canModify) { FCanModify = canModify; }
    int FieldType() const { return FFieldType; }
    void SetFieldType(int fieldType) { FFieldType = fieldType; }
    bool ReadEmpty() const;
    // Clears the control, whatever is written.
    void WriteEmpty(bool empty);
    bool ReadValidate() const;
    int State() const { return FState; }
    void WriteState(int state);

  private:
    void ClearValue();

    QString FKeyField;
    Variant FDictionaryValue;
    QString FDictionary;
    QString FRelation;
    bool FRequired = false;
    bool FCanModify = false;
    int FFieldType = 0;
    int FState = 0;
};
