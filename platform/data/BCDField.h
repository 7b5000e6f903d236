#pragma once

// A decimal or currency column; its value is a Currency (four decimals). Size holds the
// column's number of decimals.

#include "platform/data/NumericField.h"

class TBCDField : public TNumericField {
    DV_CLASS(TBCDField)
  public:
    explicit TBCDField(TComponent* AOwner);

  protected:
    Variant ValueOf(const TCell& cell) const override;
    QString TextOf(const TCell& cell) const override;
    TCellValue CellOf(const Variant& value) const override;
};
