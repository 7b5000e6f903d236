#pragma once

// The base of the binary fields of limited length. A value that the database holds as a number
// (the client writes a yes/no column's 0 or 1 so) reads as that number; bytes read as an array
// of byte values, and as text one character per byte.

#include "platform/data/Field.h"

class TBinaryField : public TField {
    DV_CLASS(TBinaryField)
  public:
    explicit TBinaryField(TComponent* AOwner);

  protected:
    TBinaryField(TComponent* AOwner, TFieldType dataType, int size);

    Variant ValueOf(const TCell& cell) const override;
    QString TextOf(const TCell& cell) const override;
    TCellValue CellOf(const Variant& value) const override;
};
