/*
 * Implements the Variant value. Each constructor tags FType and puts the payload in FValue:
 * Integer and Int64 are both held as qint64, Currency as the amount times 10000, Date as its
 * double and an Array as a shared list. The To... conversions switch on FType and either convert
 * or throw EVariantError naming both kinds. Strings go through the strict SysUtils parsers, whose
 * own errors pass through unchanged. Currency texts are rounded from their own decimal digits by
 * DecimalOf and ScaledOf, so no binary rounding creeps in. Compare, which operator== uses for
 * numbers, builds TNumber values so integers and currency amounts compare exactly; it falls back
 * to doubles or to text only when it must.
 */
#include "platform/rtl/Variant.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Currency amounts are kept as integers scaled by this factor, giving four decimal places: 1.5 is
// held as 15000.
constexpr qint64 CurrencyScale = 10000;

// A shared empty list, so ToArray can still return a reference when an array's list pointer is
// empty.
const QList<Variant>& EmptyArray() {
    static const QList<Variant> empty;
    return empty;
}

// In the order of TVarType.
QString TypeNameOf(TVarType type) {
    // Indexed by the enum's integer value, so a new TVarType needs its name at the same position
    // here; Unassigned reports as "Empty".
    static const char* const names[] = {"Empty",  "Null",     "Boolean", "Integer", "Int64",
                                        "Double", "Currency", "Date",    "String",  "Array"};
    return QString::fromLatin1(names[int(type)]);
}

[[noreturn]] void ThrowCannotConvert(TVarType from, TVarType to) {
    throw EVariantError("Could not convert variant of type (%s) into type (%s)",
                        {TypeNameOf(from), TypeNameOf(to)});
}

// Rounds half to even, as the class library does when a float becomes an integer.
std::optional<qint64> RoundToInt64(double value) {
    // nearbyint follows the current rounding mode, which by default rounds to nearest with ties to
    // even: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(value);
    // The bounds are exactly -2^63 and 2^63, both representable as doubles. The negated test also
    // rejects NaN, because every comparison with NaN is false, so NaN and out-of-range values both
    // give nullopt.
    if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0)) {
        return std::nullopt;
    }
    return qint64(rounded);
}

// Currency to an integer: scaled / 10000 rounded half to even.
qint64 CurrencyToInt64(qint64 scaled) {
    // Division truncates toward zero, so rest carries the sign of scaled, and twice compares its
    // size with half a unit without fractions. Example: 25000 (2.5) gives whole 2, rest 5000 and
    // twice 10000; whole is even, so the result is 2. With -35000, whole is -3 and odd, so the
    // result is -4.
    qint64 whole = scaled / CurrencyScale;
    const qint64 rest = scaled % CurrencyScale;
    const qint64 twice = 2 * (rest < 0 ? -rest : rest);
    const int direction = rest < 0 ? -1 : 1;
    if (twice > CurrencyScale || (twice == CurrencyScale && whole % 2 != 0)) {
        whole += direction;
    }
    return whole;
}

// A number text as its digits and the power of ten of the last one: "-1.5e-4" is -15 * 10^-5.
struct TDecimal {
    // Digits holds only the ASCII digits, leading zeros kept, with sign and separator removed; the
    // value is Digits read as an integer times 10 to the power Exponent.
    bool Negative = false;
    QByteArray Digits;
    qint64 Exponent = 0;
};

// The text has the form that StrToFloat accepts.
TDecimal DecimalOf(const QString& text) {
    const QString s = text.trimmed();
    const QChar separator = FormatSettings().DecimalSeparator;
    TDecimal decimal;
    // Only a leading sign is skipped. Everything up to an 'e' or 'E', except the separator, is
    // taken as a digit, which relies on StrToFloat having accepted the text first.
    decimal.Negative = s.startsWith(u'-');
    qsizetype i = decimal.Negative || s.startsWith(u'+') ? 1 : 0;
    qint64 fractionDigits = 0;
    bool inFraction = false;
    for (; i < s.size() && s[i] != u'e' && s[i] != u'E'; ++i) {
        if (s[i] == separator) {
            inFraction = true;
            continue;
        }
        decimal.Digits += char(s[i].unicode());
        // Each digit after the separator lowers the exponent by one: "12.50" has Digits "1250" and
        // fractionDigits 2.
        fractionDigits += inFraction;
    }
    // The part after 'e' is read as the exponent and then lowered by the fraction digits:
    // "-1.5e-4" gives -4 minus 1, so -5.
    decimal.Exponent = (i < s.size() ? s.mid(i + 1).toLongLong() : 0) - fractionDigits;
    return decimal;
}

// The amount times 10000, rounded half to even; nothing beyond the currency range.
std::optional<qint64> ScaledOf(const TDecimal& decimal) {
    const QByteArray& digits = decimal.Digits;
    // shift is how many places the digits must move to reach units of 1/10000, and kept is how
    // many leading digits land at or above that unit. Example: "0.00015" has Digits "000015" and
    // Exponent -5, so shift is -1, kept is 5 and magnitude is 1 before rounding.
    const qint64 shift = decimal.Exponent + 4;
    const qint64 kept = std::clamp<qint64>(digits.size() + shift, 0, digits.size());
    quint64 magnitude = 0;
    for (qint64 k = 0; k < kept; ++k) {
        // Overflow of the unsigned accumulator gives nullopt, which ToCurrencyScaled turns into
        // the conversion error.
        if (qMulOverflow(magnitude, quint64(10), &magnitude) ||
            qAddOverflow(magnitude, quint64(digits[k] - '0'), &magnitude)) {
            return std::nullopt;
        }
    }
    // A positive shift appends zeros. The loop stops once magnitude is zero, so "0e999" does not
    // iterate.
    for (qint64 k = 0; k < shift && magnitude != 0; ++k) {
        if (qMulOverflow(magnitude, quint64(10), &magnitude)) {
            return std::nullopt;
        }
    }
    // Digits that start below the first dropped place are less than half a unit.
    if (kept < digits.size() && digits.size() + shift >= 0) {
        // The digits after the first dropped one; any non-zero digit among them puts the remainder
        // above half.
        const QByteArrayView rest = QByteArrayView(digits).sliced(kept + 1);
        const bool aboveHalf =
            std::any_of(rest.begin(), rest.end(), [](char c) { return c != '0'; });
        const char first = digits[kept];
        // A dropped '5' with nothing after it is an exact tie and goes to the even neighbour. For
        // "0.00015" magnitude 1 is odd, so it becomes 2, that is 0.0002; "0.00025" stays at 2.
        const bool up = first > '5' || (first == '5' && (aboveHalf || magnitude % 2 != 0));
        if (up && qAddOverflow(magnitude, quint64(1), &magnitude)) {
            return std::nullopt;
        }
    }
    // A negative amount may reach one more than the largest qint64, because -2^63 is
    // representable. 0 - magnitude is computed in unsigned arithmetic and then cast, which yields
    // the negative amount.
    const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (decimal.Negative ? 1 : 0);
    if (magnitude > limit) {
        return std::nullopt;
    }
    return decimal.Negative ? qint64(0 - magnitude) : qint64(magnitude);
}

// The text's own digits are rounded rather than its nearest double: "0.00015" is 0.0002.
std::optional<qint64> StrToCurrencyScaled(const QString& text) {
    StrToFloat(text);  // the form of a number, or the conversion error
    // DecimalOf reads the text with the same process separator that StrToFloat has just accepted.
    return ScaledOf(DecimalOf(text));
}

QString CurrencyToStr(qint64 scaled) {
    // The magnitude is taken in unsigned arithmetic so the smallest qint64 can be negated, and
    // trailing zeros of the four fraction digits are cut. Example: -12500 gives "1" and "2500",
    // trimmed to "25", so "-1.25"; 30000 gives "3" with no separator.
    const bool negative = scaled < 0;
    const quint64 magnitude = negative ? 0 - quint64(scaled) : quint64(scaled);
    QString text = QString::number(magnitude / CurrencyScale);
    QString fraction = QString::number(magnitude % CurrencyScale).rightJustified(4, u'0');
    while (fraction.endsWith(u'0')) {
        fraction.chop(1);
    }
    if (!fraction.isEmpty()) {
        text += FormatSettings().DecimalSeparator + fraction;
    }
    return negative ? u'-' + text : text;
}

QString DateTimeToStr(TDateTime value) {
    QString text = DateToStr(value.Date());
    const QTime time = value.Time();
    // The time is added only from one second after midnight and only to whole seconds, so
    // milliseconds never show and a pure date prints without a time.
    if (time.msecsSinceStartOfDay() >= 1000) {
        text += u' ' + time.toString(QStringLiteral("hh:mm:ss"));
    }
    return text;
}

// "date" or "date hh:mm[:ss]" by the process's short date format.
TDateTime StrToDateTime(const QString& text) {
    const QString trimmed = text.trimmed();
    QDate date;
    // The whole text is tried as a date first. Otherwise the part after the last blank is read as
    // the time, with seconds optional. Any other shape, including a valid date followed by a bad
    // time, raises the error with the untrimmed text.
    if (TryStrToDate(trimmed, date)) {
        return TDateTime::FromDate(date);
    }
    const qsizetype blank = trimmed.lastIndexOf(u' ');
    if (blank > 0 && TryStrToDate(trimmed.left(blank), date)) {
        const QString timeText = trimmed.mid(blank + 1);
        QTime time = QTime::fromString(timeText, QStringLiteral("h:mm:ss"));
        if (!time.isValid()) {
            time = QTime::fromString(timeText, QStringLiteral("h:mm"));
        }
        if (time.isValid()) {
            return TDateTime::FromDateTime(QDateTime(date, time));
        }
    }
    throw EConvertError("'%s' is not a valid date", {text});
}

int Sign(double value) {
    // Gives -1, 0 or 1; NaN gives 0 because both comparisons are false.
    return (value > 0) - (value < 0);
}

int CompareInt64(qint64 a, qint64 b) {
    return (a > b) - (a < b);
}

// A number as comparison sees it: integers and currency amounts exactly, the rest as doubles.
struct TNumber {
    // With Whole, Exact is the integer; with Scaled, Exact is the currency amount times 10000;
    // Float kinds use only the Float field.
    enum class TKind { Whole, Scaled, Float };
    TKind Kind = TKind::Float;
    qint64 Exact = 0;  // the integer, or the currency amount times 10000
    double Float = 0;

    double AsDouble() const {
        // Used only for pairs that cannot be compared exactly, such as a currency amount against a
        // double.
        return Kind == TKind::Whole    ? double(Exact)
               : Kind == TKind::Scaled ? double(Exact) / CurrencyScale
                                       : Float;
    }
};

// Compares the whole parts first, so that the amount is never scaled up and cannot overflow.
int CompareWholeWithScaled(qint64 whole, qint64 scaled) {
    // Example: 3 against 35000 (3.5) has equal whole parts, and then 0 against the rest 5000 gives
    // -1, so 3 < 3.5. For -3 against -35000 the rest is -5000 and the result is 1, so -3 > -3.5,
    // because division truncates toward zero.
    if (const int c = CompareInt64(whole, scaled / CurrencyScale)) {
        return c;
    }
    return CompareInt64(0, scaled % CurrencyScale);
}

// Exact also beyond 2^53, where the integer has no double of its own.
int CompareWholeWithFloat(qint64 whole, double value) {
    // Doubles at or beyond plus or minus 2^63 lie outside every qint64, so the answer is known
    // without converting.
    if (value >= 9223372036854775808.0) {
        return -1;
    }
    if (value < -9223372036854775808.0) {
        return 1;
    }
    if (std::isnan(value)) {
        return 0;  // as between two doubles
    }
    // Within range, the truncated value converts exactly, and equal integer parts leave the
    // fraction to decide: 3 against 3.5 has truncated 3, and Sign(3 - 3.5) is -1.
    const double truncated = std::trunc(value);
    if (const int c = CompareInt64(whole, qint64(truncated))) {
        return c;
    }
    return Sign(truncated - value);
}

int CompareNumbers(const TNumber& a, const TNumber& b) {
    using K = TNumber::TKind;
    // Two integers or two currency amounts compare directly. Whole against Scaled and Whole
    // against Float use the exact helpers, and the remaining pairs, such as Scaled against Float,
    // fall back to doubles.
    if (a.Kind == b.Kind && a.Kind != K::Float) {
        return CompareInt64(a.Exact, b.Exact);
    }
    if (a.Kind == K::Whole && b.Kind == K::Scaled) {
        return CompareWholeWithScaled(a.Exact, b.Exact);
    }
    if (a.Kind == K::Scaled && b.Kind == K::Whole) {
        return -CompareWholeWithScaled(b.Exact, a.Exact);
    }
    if (a.Kind == K::Whole && b.Kind == K::Float) {
        return CompareWholeWithFloat(a.Exact, b.Float);
    }
    if (a.Kind == K::Float && b.Kind == K::Whole) {
        return -CompareWholeWithFloat(b.Exact, a.Float);
    }
    return Sign(a.AsDouble() - b.AsDouble());
}

}  // namespace

// Integer and Int64 both store a qint64, so ToInt64 reads either the same way and only FType tells
// them apart.
Variant::Variant(bool value) : FType(TVarType::Boolean), FValue(value) {}
Variant::Variant(int value) : FType(TVarType::Integer), FValue(qint64(value)) {}
Variant::Variant(qint64 value) : FType(TVarType::Int64), FValue(value) {}
Variant::Variant(double value) : FType(TVarType::Double), FValue(value) {}
Variant::Variant(const QString& value) : FType(TVarType::String), FValue(value) {}
Variant::Variant(const char* value) : Variant(QString::fromUtf8(value)) {}
// A date keeps only its double; ToString and ToDateTime rebuild a TDateTime from it.
Variant::Variant(TDateTime value) : FType(TVarType::Date), FValue(value.Value) {}
// The list is copied once into a shared_ptr; copies of this Variant then share that pointer.
Variant::Variant(const QList<Variant>& items)
    : FType(TVarType::Array), FValue(std::make_shared<QList<Variant>>(items)) {}

Variant Variant::Null() {
    Variant v;
    v.FType = TVarType::Null;
    return v;
}

// Built as an Int64 and then retagged, so the scaled amount sits in the qint64 slot:
// FromCurrency(15000) is 1.5.
Variant Variant::FromCurrency(qint64 scaled) {
    Variant v(scaled);
    v.FType = TVarType::Currency;
    return v;
}

bool Variant::IsOrdinal() const {
    return FType == TVarType::Boolean || FType == TVarType::Integer || FType == TVarType::Int64;
}

bool Variant::IsNumeric() const {
    return IsOrdinal() || FType == TVarType::Double || FType == TVarType::Currency;
}

QString Variant::ToString() const {
    switch (FType) {
        case TVarType::Unassigned:
        case TVarType::Null:
            return {};
        case TVarType::Boolean:
            return std::get<bool>(FValue) ? QStringLiteral("True") : QStringLiteral("False");
        case TVarType::Integer:
        case TVarType::Int64:
            return IntToStr(std::get<qint64>(FValue));
        case TVarType::Double:
            return FloatToStr(std::get<double>(FValue));
        case TVarType::Currency:
            return CurrencyToStr(std::get<qint64>(FValue));
        case TVarType::Date:
            return DateTimeToStr(TDateTime(std::get<double>(FValue)));
        case TVarType::String:
            return std::get<QString>(FValue);
        // An array has no text, so it leaves the switch and reaches the conversion error.
        case TVarType::Array:
            break;
    }
    ThrowCannotConvert(FType, TVarType::String);
}

int Variant::ToInt() const {
    // Strings are parsed as int directly, so their error is the strict parser's EConvertError
    // rather than a variant error.
    if (FType == TVarType::String) {
        return StrToInt(std::get<QString>(FValue));
    }
    // Null and Array leave value empty, and a value outside the int range is rejected too. Either
    // way the error names Integer as the target, even where ToInt64 would have named Int64.
    std::optional<qint64> value;
    if (FType == TVarType::Double || FType == TVarType::Date) {
        value = RoundToInt64(std::get<double>(FValue));
    } else if (FType != TVarType::Null && FType != TVarType::Array) {
        // Unassigned, Boolean, Integer, Int64 and Currency go through ToInt64; Currency rounds
        // half to even, so 25000 (2.5) gives 2.
        value = ToInt64();
    }
    if (!value || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max()) {
        ThrowCannotConvert(FType, TVarType::Integer);
    }
    return int(*value);
}

qint64 Variant::ToInt64() const {
    switch (FType) {
        case TVarType::Unassigned:
            return 0;
        case TVarType::Boolean:
            return std::get<bool>(FValue) ? 1 : 0;
        case TVarType::Integer:
        case TVarType::Int64:
            return std::get<qint64>(FValue);
        case TVarType::Currency:
            return CurrencyToInt64(std::get<qint64>(FValue));
        case TVarType::Double:
        case TVarType::Date:
            if (const auto rounded = RoundToInt64(std::get<double>(FValue))) {
                return *rounded;
            }
            break;
        case TVarType::String:
            return StrToInt64(std::get<QString>(FValue));
        case TVarType::Null:
        case TVarType::Array:
            break;
    }
    ThrowCannotConvert(FType, TVarType::Int64);
}

double Variant::ToDouble() const {
    // Unassigned and the ordinal kinds go through ToInt64: 0 for Unassigned, and 0 or 1 for
    // Booleans.
    if (FType == TVarType::Unassigned || IsOrdinal()) {
        return double(ToInt64());
    }
    switch (FType) {
        case TVarType::Currency:
            // Currency becomes its amount: 12345 gives 1.2345.
            return double(std::get<qint64>(FValue)) / CurrencyScale;
        case TVarType::Double:
        case TVarType::Date:
            return std::get<double>(FValue);
        case TVarType::String:
            return StrToFloat(std::get<QString>(FValue));
        default:
            break;
    }
    ThrowCannotConvert(FType, TVarType::Double);
}

bool Variant::ToBool() const {
    switch (FType) {
        case TVarType::Unassigned:
            return false;
        case TVarType::Boolean:
            return std::get<bool>(FValue);
        case TVarType::Integer:
        case TVarType::Int64:
        case TVarType::Currency:
            return std::get<qint64>(FValue) != 0;
        case TVarType::Double:
        case TVarType::Date:
            return std::get<double>(FValue) != 0;
        case TVarType::String: {
            // Only "True" and "False", in any ASCII case, are accepted; "1" or "yes" fall through
            // to the conversion error.
            const QString& text = std::get<QString>(FValue);
            if (SameText(text, QStringLiteral("True"))) {
                return true;
            }
            if (SameText(text, QStringLiteral("False"))) {
                return false;
            }
            break;
        }
        case TVarType::Null:
        case TVarType::Array:
            break;
    }
    ThrowCannotConvert(FType, TVarType::Boolean);
}

TDateTime Variant::ToDateTime() const {
    switch (FType) {
        case TVarType::Unassigned:
            return TDateTime();
        case TVarType::Integer:
        case TVarType::Int64:
        case TVarType::Currency:
        case TVarType::Double:
        case TVarType::Date:
            return TDateTime(ToDouble());
        case TVarType::String:
            return StrToDateTime(std::get<QString>(FValue));
        case TVarType::Boolean:
        case TVarType::Null:
        case TVarType::Array:
            break;
    }
    ThrowCannotConvert(FType, TVarType::Date);
}

qint64 Variant::ToCurrencyScaled() const {
    switch (FType) {
        case TVarType::Unassigned:
            return 0;
        case TVarType::Currency:
            return std::get<qint64>(FValue);
        case TVarType::Boolean:
        case TVarType::Integer:
        case TVarType::Int64: {
            qint64 scaled = 0;
            // The multiplication is checked, so an integer beyond the currency range raises the
            // conversion error instead of wrapping.
            if (!qMulOverflow(ToInt64(), CurrencyScale, &scaled)) {
                return scaled;
            }
            break;
        }
        case TVarType::Double:
        case TVarType::Date:
            // A double is scaled and then rounded half to even: 1.23456 gives 12345.6, so 12346.
            // NaN or an out-of-range value gives the error.
            if (const auto scaled = RoundToInt64(ToDouble() * CurrencyScale)) {
                return *scaled;
            }
            break;
        case TVarType::String:
            // Texts are rounded from their own digits, so a string and the double it reads as can
            // round differently at the fourth decimal.
            if (const auto scaled = StrToCurrencyScaled(std::get<QString>(FValue))) {
                return *scaled;
            }
            break;
        case TVarType::Null:
        case TVarType::Array:
            break;
    }
    ThrowCannotConvert(FType, TVarType::Currency);
}

const QList<Variant>& Variant::ToArray() const {
    if (FType != TVarType::Array) {
        ThrowCannotConvert(FType, TVarType::Array);
    }
    const auto& items = std::get<std::shared_ptr<QList<Variant>>>(FValue);
    // An Array whose list pointer is empty reads as an empty list rather than failing.
    return items ? *items : EmptyArray();
}

QString Variant::TypeName() const {
    return TypeNameOf(FType);
}

bool Variant::operator==(const Variant& other) const {
    // Booleans are kept out of numeric equality, so true equals only true and never 1. The other
    // numeric kinds compare by value, so Integer 2, Double 2.0 and currency 20000 are all equal.
    const bool bothNumbers = IsNumeric() && other.IsNumeric() && FType != TVarType::Boolean &&
                             other.FType != TVarType::Boolean;
    if (bothNumbers) {
        return Compare(other) == 0;
    }
    // From here on the kinds must match exactly; a Date is not numeric, so it equals only another
    // Date with the same double.
    if (FType != other.FType) {
        return false;
    }
    switch (FType) {
        case TVarType::Unassigned:
        case TVarType::Null:
            return true;
        case TVarType::Boolean:
            return std::get<bool>(FValue) == std::get<bool>(other.FValue);
        case TVarType::Date:
            return std::get<double>(FValue) == std::get<double>(other.FValue);
        case TVarType::String:
            return std::get<QString>(FValue) == std::get<QString>(other.FValue);
        case TVarType::Array:
            // Arrays are equal when their lists are, element by element with this operator.
            return ToArray() == other.ToArray();
        default:
            return false;
    }
}

int Variant::Compare(const Variant& other) const {
    // Unassigned ranks 0, Null 1 and every other kind 2, so Unassigned sorts before Null and Null
    // before any value. When either rank is below 2, their difference is the result: Null against
    // 5 gives -1.
    const auto rank = [](const Variant& v) { return v.IsUnassigned() ? 0 : v.IsNull() ? 1 : 2; };
    if (rank(*this) < 2 || rank(other) < 2) {
        return rank(*this) - rank(other);
    }
    // When either side is an array, both are read with ToArray, so an array against a non-array
    // raises EVariantError. When one array is a prefix of the other, the shorter one sorts first.
    if (FType == TVarType::Array || other.FType == TVarType::Array) {
        const QList<Variant>& a = ToArray();
        const QList<Variant>& b = other.ToArray();
        for (qsizetype i = 0; i < a.size() && i < b.size(); ++i) {
            if (const int c = a[i].Compare(b[i])) {
                return c;
            }
        }
        return Sign(double(a.size() - b.size()));
    }
    if (FType == TVarType::String && other.FType == TVarType::String) {
        // Two strings use Qt's case-insensitive comparison, which folds more than the ASCII
        // letters.
        return Sign(std::get<QString>(FValue).compare(std::get<QString>(other.FValue),
                                                      Qt::CaseInsensitive));
    }
    // A text against a number compares as a number when it reads as one, else as text.
    const auto asNumber = [](const Variant& v) -> std::optional<TNumber> {
        using K = TNumber::TKind;
        switch (v.FType) {
            case TVarType::Boolean:
            case TVarType::Integer:
            case TVarType::Int64:
                // Booleans count as 0 and 1 here, although operator== keeps them apart from
                // numbers.
                return TNumber{K::Whole, v.ToInt64()};
            case TVarType::Currency:
                return TNumber{K::Scaled, std::get<qint64>(v.FValue)};
            case TVarType::String: {
                double number = 0;
                if (!TryStrToFloat(std::get<QString>(v.FValue), number)) {
                    return std::nullopt;
                }
                return TNumber{K::Float, 0, number};
            }
            default:
                return TNumber{K::Float, 0, v.ToDouble()};
        }
    };
    const std::optional<TNumber> a = asNumber(*this);
    const std::optional<TNumber> b = asNumber(other);
    if (a && b) {
        return CompareNumbers(*a, *b);
    }
    // When either side is not a number, both sides compare as their texts: "abc" against 5
    // compares "abc" with "5", and a date against a text compares the date's printed form.
    return Sign(ToString().compare(other.ToString(), Qt::CaseInsensitive));
}
