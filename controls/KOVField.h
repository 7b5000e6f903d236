#pragma once

// TKOVField: what the data-entry controls share over their standard control: the Document
// column the control stands for, the relation a search uses, whether a value is required and
// whether it may be modified, and the form state written into State.

#include "platform/classes/Component.h"

#include <QString>

#include <utility>

template <class TBase>
class TKOVField : public TBase {
  public:
    const QString& KeyField() const { return FKeyField; }
    void SetKeyField(const QString& keyField) { FKeyField = keyField; }
    const QString& Relation() const { return FRelation; }
    void SetRelation(const QString& relation) { FRelation = relation; }
    bool Required() const { return FRequired; }
    void SetRequired(bool required) { FRequired = required; }
    bool CanModify() const { return FCanModify; }
    void SetCanModify(bool canModify) { FCanModify = canModify; }
    int State() const { return FState; }
    // Enabled in state 3, and in state 2 when it may be modified; cleared in states 0 and 3.
    void WriteState(int state);

  protected:
    template <class... TArgs>
    explicit TKOVField(TArgs&&... args) : TBase(std::forward<TArgs>(args)...) {}

    // What entering states 0 and 3 leaves in the control.
    virtual void ClearValue() = 0;

  private:
    QString FKeyField;
    QString FRelation;
    bool FRequired = false;
    bool FCanModify = false;
    int FState = 0;
};

template <class TBase>
void TKOVField<TBase>::WriteState(int state) {
    this->SetEnabled(state == 3 || (state == 2 && FCanModify));
    FState = state;
    if (state == 0 || state == 3)
        ClearValue();
}
