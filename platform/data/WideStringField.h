#pragma once

// A Unicode text of limited length: every text column ("varchar(50)", "char(10)", "text(n)").

#include "platform/data/StringField.h"

class TWideStringField : public TStringField {
    DV_CLASS(TWideStringField)
  public:
    explicit TWideStringField(TComponent* AOwner);
};
