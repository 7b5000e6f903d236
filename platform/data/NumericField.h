#pragma once

// The base of the number fields. An empty text written into a number field makes it null.

#include "platform/data/Field.h"

class TNumericField : public TField {
    DV_CLASS(TNumericField)
  public:
    explicit TNumericField(TComponent* AOwner);

  protected:
    TNumericField(TComponent* AOwner, TFieldType dataType);

    // Texts are read as numbers in SQLite's own form ("." as decimal separator) before the
    // process's format is tried.
    static Variant NumberOfText(const TCell& cell, bool integral);
    static bool IsBlankText(const Variant& value);
    // A real number that another program stored in an integer column and that no integer holds
    // (a fraction, or beyond the range of 64 bits): it is given as it is stored.
    static bool NoIntegerHolds(const TCell& cell);
};
