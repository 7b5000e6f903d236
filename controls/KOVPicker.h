#pragma once

// TKOVPicker: a data-entry date picker with a check box; the check mark says whether a date is
// given, and the value is the date as text in the short date format.

#include "platform/ui/ComCtrls.h"

class TKOVPicker : public TDateTimePicker {
    DV_CLASS(TKOVPicker)
  public:
    // 96 wide, with its check box shown.
    explicit TKOVPicker(TComponent* AOwner);

    const QString& KeyField() const { return FKeyField; }
    void SetKeyField(const QString& keyField) { FKeyField = keyField; }
    // The date, whether or not the box is checked.
    QString ReadFieldValue() const;
    // A date text ("." standing for the date separator) sets the day and checks the box; any
    // other text unchecks it and leaves the date.
    void WriteFieldValue(const QString& value);
    const QString& Dictionary() const { return FDictionary; }
    void SetDictionary(const QString& dictionary) { FDictionary = dictionary; }
    const QString& Relation() const { return FRelation; }
    void SetRelation(const QString& relation) { FRelation = relation; }
    bool Required() const { return FRequired; }
    void SetRequired(bool required) { FRequired = required; }
    bool CanModify() const { return FCanModify; }
    void SetCanModify(bool canModify) { FCanModify = canModify; }
    // Always a date field; a written type changes nothing.
    int ReadFieldType() const { return 2; }
    void WriteFieldType(int) {}
    bool ReadEmpty() const { return !Checked(); }
    // Unchecks the box, whatever is written.
    void WriteEmpty(bool empty);
    bool ReadValidate() const { return !FRequired || Checked(); }
    int State() const { return FState; }
    void WriteState(int state);

  private:
    QString FKeyField;
    QString FDictionary;
    QString FRelation;
    bool FRequired = false;
    bool FCanModify = false;
    int FState = 0;
};
