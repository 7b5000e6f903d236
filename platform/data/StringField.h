#pragma once

// A text of limited length; Size is its length in characters. A calculated text field keeps
// at most Size characters of what is written into it.

#include "platform/data/Field.h"

class TStringField : public TField {
    DV_CLASS(TStringField)
  public:
    explicit TStringField(TComponent* AOwner);

  protected:
    TStringField(TComponent* AOwner, TFieldType dataType, int size);

    Variant ValueOf(const TCell& cell) const override;
    QString TextOf(const TCell& cell) const override;
    TCellValue CellOf(const Variant& value) const override;
};
