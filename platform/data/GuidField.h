#pragma once

// A globally unique identifier held as its 38-character text ("{...}").

#include "platform/data/StringField.h"

class TGuidField : public TStringField {
    DV_CLASS(TGuidField)
  public:
    explicit TGuidField(TComponent* AOwner);
};
