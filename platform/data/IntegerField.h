#pragma once

// A 32-bit integer column ("int"). A fractional value that the database holds reads rounded.

#include "platform/data/NumericField.h"

class TIntegerField : public TNumericField {
    DV_CLASS(TIntegerField)
  public:
    explicit TIntegerField(TComponent* AOwner);

  protected:
    TIntegerField(TComponent* AOwner, TFieldType dataType);

    Variant ValueOf(const TCell& cell) const override;
    QString TextOf(const TCell& cell) const override;
    TCellValue CellOf(const Variant& value) const override;
};
