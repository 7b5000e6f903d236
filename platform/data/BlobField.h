#pragma once

// Long binary data ("blob", "longbinary"). Its text has one character per byte. The data set's
// CreateBlobStream reads it as a stream.

#include "platform/data/Field.h"

class TStream;

class TBlobField : public TField {
    DV_CLASS(TBlobField)
  public:
    explicit TBlobField(TComponent* AOwner);

    bool IsBlob() const override { return true; }
    // Replaces the value by the bytes from the stream's position to its end.
    virtual void LoadFromStream(TStream* stream);

  protected:
    TBlobField(TComponent* AOwner, TFieldType dataType);

    Variant ValueOf(const TCell& cell) const override;
    QString TextOf(const TCell& cell) const override;
    TCellValue CellOf(const Variant& value) const override;
};
