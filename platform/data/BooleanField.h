#pragma once

// A yes/no column ("bit", "yesno", "boolean"); stored as 1 or 0, shown as "True" or "False".

#include "platform/data/Field.h"

class TBooleanField : public TField {
    DV_CLASS(TBooleanField)
  public:
    explicit TBooleanField(TComponent* AOwner);

  protected:
    Variant ValueOf(const TCell& cell) const override;
    QString TextOf(const TCell& cell) const override;
    TCellValue CellOf(const Variant& value) const override;
};
