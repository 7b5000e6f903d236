#pragma once

// TKOVChxBox: a data-entry check box for a yes/no field, valued "1" or "0". Its State is the
// form state, in place of the check box's own check state of that name; the check mark is
// reached through Checked.

#include "controls/KOVField.h"
#include "platform/ui/StdCtrls.h"

class TKOVChxBox : public TKOVField<TCheckBox> {
    DV_CLASS(TKOVChxBox)
  public:
    explicit TKOVChxBox(TComponent* AOwner);

    QString ReadFieldValue() const;
    // An integer whose lowest byte is not zero checks the box; any other text clears it.
    void WriteFieldValue(const QString& value);
    // Always a yes/no field; a written type changes nothing.
    int ReadFieldType() const { return 3; }
    void WriteFieldType(int) {}
    bool ReadEmpty() const { return false; }
    // Clears the box, whatever is written.
    void WriteEmpty(bool empty);
    bool ReadValidate() const { return true; }

  protected:
    void ClearValue() override;
};
