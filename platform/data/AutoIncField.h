#pragma once

// A counter: the database assigns its value on insert.

#include "platform/data/IntegerField.h"

class TAutoIncField : public TIntegerField {
    DV_CLASS(TAutoIncField)
  public:
    explicit TAutoIncField(TComponent* AOwner);
};
