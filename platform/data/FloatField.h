/*
 * Declares the floating-point field, which overrides three of TField's cell conversions to work
 * with doubles.
 */
#pragma once

// A floating-point column ("float", "double", "real").

#include "platform/data/NumericField.h"

class TFloatField : public TNumericField {
    DV_CLASS(TFloatField)
  public:
    explicit TFloatField(TComponent* AOwner);

  protected:
    Variant ValueOf(const TCell& cell) const override;
    QString TextOf(const TCell& cell) const override;
    TCellValue CellOf(const Variant& value) const override;
};
