#pragma once

// A date-and-time column ("datetime"). Dates travel to and from the database as text,
// "yyyy-mm-dd" with " hh:mm:ss" when there is a time of day, so that stored dates compare and
// sort as dates; a number that the database holds is read as a TDateTime value. A stored text in
// no such form is the field's value and text as it is; only AsDateTime refuses it.

#include "platform/data/Field.h"

#include <QByteArrayView>

#include <optional>

class TDateTimeField : public TField {
    DV_CLASS(TDateTimeField)
  public:
    explicit TDateTimeField(TComponent* AOwner);

    // "yyyy-mm-dd", with " hh:mm:ss" (and ".zzz") when the value has a time of day.
    static QString StoredText(TDateTime value);
    // Reads "yyyy-mm-dd", "yyyy-mm-dd hh:mm[:ss[.zzz]]" (also with "T"), or "hh:mm[:ss[.zzz]]".
    static std::optional<TDateTime> ParseStored(QByteArrayView text);

  protected:
    TDateTimeField(TComponent* AOwner, TFieldType dataType);

    Variant ValueOf(const TCell& cell) const override;
    QString TextOf(const TCell& cell) const override;
    TCellValue CellOf(const Variant& value) const override;
    virtual QString StoredTextOf(TDateTime value) const { return StoredText(value); }
    TDateTime DateTimeOf(const TCell& cell) const override;
};
