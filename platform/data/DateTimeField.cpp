#include "platform/data/DateTimeField.h"

#include "platform/rtl/SysUtils.h"

namespace {

constexpr double kMSecsPerDay = 86400000.0;

// Reads `count` digits at `pos`; -1 when they are not all digits.
int Digits(QByteArrayView text, qsizetype pos, int count) {
    if (pos + count > text.size())
        return -1;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "hh:mm[:ss[.zzz]]" from `pos` to the end.
std::optional<QTime> ParseTime(QByteArrayView text, qsizetype pos) {
    const int h = Digits(text, pos, 2);
    const int m = Digits(text, pos + 3, 2);
    if (h < 0 || m < 0 || text[pos + 2] != ':')
        return std::nullopt;
    qsizetype end = pos + 5;
    int s = 0;
    int ms = 0;
    if (end < text.size()) {
        s = Digits(text, end + 1, 2);
        if (text[end] != ':' || s < 0)
            return std::nullopt;
        end += 3;
    }
    if (end < text.size()) {
        if (text[end] != '.')
            return std::nullopt;
        const qsizetype digits = text.size() - end - 1;
        ms = Digits(text, end + 1, int(digits));
        if (ms < 0 || digits == 0)
            return std::nullopt;
        for (qsizetype d = digits; d < 3; ++d)
            ms *= 10;
        for (qsizetype d = digits; d > 3; --d)
            ms /= 10;
    }
    const QTime time(h, m, s, ms);
    return time.isValid() ? std::optional(time) : std::nullopt;
}

// Days from 1899-12-30 to a day of the Gregorian calendar (years 1 to 9999), or nothing when
// there is no such day; QDate gives the same, at several times the cost.
std::optional<int> DaySerial(int y, int m, int d) {
    static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > kMonthDays[m - 1] + (m == 2 && leap))
        return std::nullopt;
    // Counted in years that begin in March, so that a leap day ends its year.
    const int year = m > 2 ? y : y - 1;
    const int dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int days = year * 365 + year / 4 - year / 100 + year / 400 + dayOfYear;
    return days - 693899;
}

double TimeFraction(QTime time) {
    return time.msecsSinceStartOfDay() / kMSecsPerDay;
}

}  // namespace

DV_DEFINE_CLASS(TDateTimeField, TField) {}

TDateTimeField::TDateTimeField(TComponent* AOwner) : TField(AOwner, TFieldType::ftDateTime) {}

TDateTimeField::TDateTimeField(TComponent* AOwner, TFieldType dataType)
    : TField(AOwner, dataType) {}

QString TDateTimeField::StoredText(TDateTime value) {
    const QString date = value.Date().toString(QStringLiteral("yyyy-MM-dd"));
    const QTime time = value.Time();
    if (time.msecsSinceStartOfDay() == 0)
        return date;
    const QString format =
        time.msec() ? QStringLiteral("hh:mm:ss.zzz") : QStringLiteral("hh:mm:ss");
    return date + u' ' + time.toString(format);
}

std::optional<TDateTime> TDateTimeField::ParseStored(QByteArrayView text) {
    text = text.trimmed();
    if (text.size() >= 5 && text[2] == ':') {
        const std::optional<QTime> time = ParseTime(text, 0);
        return time ? std::optional(TDateTime(TimeFraction(*time))) : std::nullopt;
    }
    const int y = Digits(text, 0, 4);
    const int m = Digits(text, 5, 2);
    const int d = Digits(text, 8, 2);
    if (y < 0 || m < 0 || d < 0 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const std::optional<int> serial = DaySerial(y, m, d);
    if (!serial)
        return std::nullopt;
    const TDateTime day(*serial);
    if (text.size() == 10)
        return day;
    if (text[10] != ' ' && text[10] != 'T')
        return std::nullopt;
    const std::optional<QTime> time = ParseTime(text, 11);
    return time ? std::optional(day.WithTime(TimeFraction(*time))) : std::nullopt;
}

TDateTime TDateTimeField::DateTimeOf(const TCell& cell) const {
    if (cell.Type == TCellType::Integer)
        return TDateTime(double(cell.Int));
    if (cell.Type == TCellType::Float)
        return TDateTime(cell.Float);
    const std::optional<TDateTime> value = ParseStored(cell.Bytes());
    if (!value)
        throw EConvertError("'%s' is not a valid date and time", {CellText(cell)});
    return *value;
}

// A text that is no date in the stored forms (another program's "01.03.2024", an empty text)
// is given as it is stored: a value that cannot be read must not keep its row from being shown.
Variant TDateTimeField::ValueOf(const TCell& cell) const {
    if (cell.Type == TCellType::Text && !ParseStored(cell.Bytes()))
        return Variant(CellText(cell));
    return Variant(DateTimeOf(cell));
}

QString TDateTimeField::TextOf(const TCell& cell) const {
    return ValueOf(cell).ToString();
}

TCellValue TDateTimeField::CellOf(const Variant& value) const {
    if (value.Type() != TVarType::String)
        return TCellValue::Text(StoredTextOf(value.ToDateTime()).toUtf8());
    const QString text = value.ToString().trimmed();
    if (text.isEmpty())
        return TCellValue::Null();
    const std::optional<TDateTime> stored = ParseStored(text.toUtf8());
    const TDateTime parsed = stored ? *stored : TDateTime::FromDate(StrToDate(text));
    return TCellValue::Text(StoredTextOf(parsed).toUtf8());
}
