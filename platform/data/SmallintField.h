#pragma once

// A small integer column ("smallint", "byte").

#include "platform/data/IntegerField.h"

class TSmallintField : public TIntegerField {
    DV_CLASS(TSmallintField)
  public:
    explicit TSmallintField(TComponent* AOwner);
};
