#pragma once

// TKOVPicker: a data-entry date picker with a check box; the check mark says whether a date is
// given, and the value is the date as text in the short date format.

#include "controls/KOVField.h"
#include "platform/ui/ComCtrls.h"

class TKOVPicker : public TKOVField<TDateTimePicker> {
    DV_CLASS(TKOVPicker)
  public:
    // 96 wide, with its check box shown.
    explicit TKOVPicker(TComponent* AOwner);

    // The date, whether or not the box is checked.
    QString ReadFieldValue() const;
    // A date text ("." standing for the date separator) sets the day and checks the box; any
    // other text unchecks it and leaves the date.
    void WriteFieldValue(const QString& value);
    const QString& Dictionary() const { return FDictionary; }
    void SetDictionary(const QString& dictionary) { FDictionary = dictionary; }
    // Always a date field; a written type changes nothing.
    int ReadFieldType() const { return 2; }
    void WriteFieldType(int) {}
    bool ReadEmpty() const { return !Checked(); }
    // Unchecks the box, whatever is written.
    void WriteEmpty(bool empty);
    bool ReadValidate() const { return !Required() || Checked(); }

  protected:
    // Unchecked, on today's date.
    void ClearValue() override;

  private:
    QString FDictionary;
};
