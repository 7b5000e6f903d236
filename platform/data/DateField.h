#pragma once

// A date column ("date"): the date alone, stored as "yyyy-mm-dd".

#include "platform/data/DateTimeField.h"

class TDateField : public TDateTimeField {
    DV_CLASS(TDateField)
  public:
    explicit TDateField(TComponent* AOwner);

  protected:
    QString TextOf(const TCell& cell) const override;
    QString StoredTextOf(TDateTime value) const override;
};
