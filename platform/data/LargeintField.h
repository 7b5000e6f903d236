/*
 * Gives 64-bit integer columns their own reading, text and writing of cells on top of the number
 * field base.
 */
#pragma once

// A 64-bit integer column ("bigint").

#include "platform/data/NumericField.h"

class TLargeintField : public TNumericField {
    DV_CLASS(TLargeintField)
  public:
    explicit TLargeintField(TComponent* AOwner);

  protected:
    Variant ValueOf(const TCell& cell) const override;
    QString TextOf(const TCell& cell) const override;
    TCellValue CellOf(const Variant& value) const override;
};
