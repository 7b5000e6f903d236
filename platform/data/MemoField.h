#pragma once

// Long text ("longtext", "memo", "text" without a length), such as a stored form text. Its
// bytes are the text's UTF-8 (a stored form text is 7-bit ASCII).

#include "platform/data/BlobField.h"

class TMemoField : public TBlobField {
    DV_CLASS(TMemoField)
  public:
    explicit TMemoField(TComponent* AOwner);

    void LoadFromStream(TStream* stream) override;

  protected:
    QString TextOf(const TCell& cell) const override;
    TCellValue CellOf(const Variant& value) const override;
};
