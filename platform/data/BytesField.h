#pragma once

// Fixed-length binary ("binary(n)"); Size is its length in bytes.

#include "platform/data/BinaryField.h"

class TBytesField : public TBinaryField {
    DV_CLASS(TBytesField)
  public:
    explicit TBytesField(TComponent* AOwner);

  protected:
    TBytesField(TComponent* AOwner, TFieldType dataType);
};
