#pragma once

// TKOVChxBox: a data-entry check box for a yes/no field, valued "1" or "0". Its State is the
// form state, in place of the check box's own check state of that name; the check mark is
// reached through Checked.

#include "platform/ui/StdCtrls.h"

class TKOVChxBox : public TCheckBox {
    DV_CLASS(TKOVChxBox)
  public:
    explicit TKOVChxBox(TComponent* AOwner);

    const QString& KeyField() const { return FKeyField; }
    void SetKeyField(const QString& keyField) { FKeyField = keyField; }
    QString ReadFieldValue() const;
    // An integer whose lowest byte is not zero checks the box; any other text clears it.
    void WriteFieldValue(const QString& value);
    const QString& Relation() const { return FRelation; }
    void SetRelation(const QString& relation) { FRelation = relation; }
    bool Required() const { return FRequired; }
    void SetRequired(bool required) { FRequired = required; }
    bool CanModify() const { return FCanModify; }
    void SetCanModify(bool canModify) { FCanModify = canModify; }
    // Always a yes/no field; a written type changes nothing.
    int ReadFieldType() const { return 3; }
    void WriteFieldType(int) {}
    bool ReadEmpty() const { return false; }
    // Clears the box, whatever is written.
    void WriteEmpty(bool empty);
    bool ReadValidate() const { return true; }
    int State() const { return FState; }
    void WriteState(int state);

  private:
    QString FKeyField;
    QString FRelation;
    bool FRequired = false;
    bool FCanModify = false;
    int FState = 0;
};
