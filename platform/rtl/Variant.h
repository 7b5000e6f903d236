#pragma once

// A value of any of the kinds that properties, fields and parameters carry.

#include "platform/rtl/DateTime.h"

#include <QList>
#include <QString>

#include <memory>
#include <variant>

enum class TVarType {
    Unassigned,
    Null,
    Boolean,
    Integer,
    Int64,
    Double,
    Currency,
    Date,
    String,
    Array
};

class Variant {
  public:
    Variant() = default;  // Unassigned
    Variant(bool value);
    Variant(int value);
    Variant(qint64 value);
    Variant(double value);
    Variant(const QString& value);
    Variant(const char* value);
    Variant(TDateTime value);
    Variant(const QList<Variant>& items);

    static Variant Null();
    // Currency is a fixed-point number with four decimals, held as value * 10000.
    static Variant FromCurrency(qint64 scaled);

    TVarType Type() const { return FType; }
    bool IsNull() const { return FType == TVarType::Null; }
    bool IsUnassigned() const { return FType == TVarType::Unassigned; }
    bool IsEmptyOrNull() const { return IsNull() || IsUnassigned(); }
    bool IsOrdinal() const;  // Boolean, Integer, Int64
    bool IsNumeric() const;  // ordinal, Double, Currency

    // Null and Unassigned give the empty text; Booleans "True"/"False"; numbers with the
    // process's decimal separator; dates with the short date format (and the time when it has
    // one). An array raises EVariantError "Could not convert variant of type (Array) into type
    // (String)".
    QString ToString() const;
    // Strings are converted strictly ("'%s' is not a valid integer value" as EConvertError);
    // Null raises EVariantError "Could not convert variant of type (Null) into type (Integer)".
    int ToInt() const;
    qint64 ToInt64() const;
    double ToDouble() const;
    bool ToBool() const;  // "True"/"False" texts ignoring case, numbers non-zero
    TDateTime ToDateTime() const;
    qint64 ToCurrencyScaled() const;
    const QList<Variant>& ToArray() const;

    QString TypeName() const;  // "Null", "String", ... as in conversion messages

    // Same kind and value; numbers compare by value across kinds; strings exactly.
    bool operator==(const Variant& other) const;
    bool operator!=(const Variant& other) const { return !(*this == other); }
    // <0, 0, >0. Null and Unassigned sort first; numbers by value; strings ignoring case.
    int Compare(const Variant& other) const;

  private:
    TVarType FType = TVarType::Unassigned;
    std::variant<std::monostate, bool, qint64, double, QString, std::shared_ptr<QList<Variant>>>
        FValue;
};
