#pragma once

// A time-of-day column ("time"), stored as "hh:mm:ss".

#include "platform/data/DateTimeField.h"

class TTimeField : public TDateTimeField {
    DV_CLASS(TTimeField)
  public:
    explicit TTimeField(TComponent* AOwner);

  protected:
    QString TextOf(const TCell& cell) const override;
    QString StoredTextOf(TDateTime value) const override;
};
