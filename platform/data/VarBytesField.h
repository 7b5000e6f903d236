#pragma once

// Variable-length binary of limited length ("varbinary(n)").

#include "platform/data/BytesField.h"

class TVarBytesField : public TBytesField {
    DV_CLASS(TVarBytesField)
  public:
    explicit TVarBytesField(TComponent* AOwner);
};
