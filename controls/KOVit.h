#pragma once

// TKOVit: a data-entry edit box for a number or a text, or for a dictionary entry that it shows
// by its caption and whose identifier it keeps as its value. The programs reach it through its
// published properties by name.

#include "controls/KOVField.h"
#include "platform/ui/StdCtrls.h"

class TKOVit : public TKOVField<TEdit> {
    DV_CLASS(TKOVit)
  public:
    explicit TKOVit(TComponent* AOwner);

    // With a dictionary the chosen entry's identifier, otherwise the text.
    Variant ReadFieldValue() const;
    void WriteFieldValue(const Variant& value);
    const QString& Dictionary() const { return FDictionary; }
    void SetDictionary(const QString& dictionary) { FDictionary = dictionary; }
    int FieldType() const { return FFieldType; }
    void SetFieldType(int fieldType) { FFieldType = fieldType; }
    bool ReadEmpty() const;
    // Clears the control, whatever is written.
    void WriteEmpty(bool empty);
    bool ReadValidate() const;

  protected:
    void ClearValue() override;

  private:
    Variant FDictionaryValue;
    QString FDictionary;
    int FFieldType = 0;
};
