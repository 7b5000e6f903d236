#pragma once

// TSpinEdit: a number edit box with up and down arrows.

#include "platform/ui/StdCtrls.h"

class QSpinBox;

class TSpinEdit : public TCustomEdit {
    DV_CLASS(TSpinEdit)
  public:
    explicit TSpinEdit(TComponent* AOwner);

    // The bounds of Value; equal bounds (0 and 0 by default) leave it unbounded.
    int MinValue() const { return FMinValue; }
    void SetMinValue(int value);
    int MaxValue() const { return FMaxValue; }
    void SetMaxValue(int value);
    // The text as a whole number within the bounds; a text that is no whole number counts as
    // MinValue.
    int Value() const;
    void SetValue(int value);
    // The step of the arrows and of the Up and Down keys.
    int Increment() const { return FIncrement; }
    void SetIncrement(int increment);

  protected:
    TSpinEdit(TComponent* AOwner, QSpinBox* spin);

  private:
    bool Bounded() const { return FMinValue != FMaxValue; }
    int Clamped(qint64 value) const;
    void ApplyRange();

    QSpinBox* FSpin;
    int FMinValue = 0;
    int FMaxValue = 0;
    int FIncrement = 1;
};
