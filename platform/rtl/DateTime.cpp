/*
 * Converts between TDateTime's day-count doubles and Qt dates and times, and formats and parses
 * dates by the short date format and separator from FormatSettings. Values are rounded to whole
 * milliseconds before their date and time are split out, and Compose keeps the negative-day rule
 * when parts are joined. Parsing reads three numbers between separators through TDateScanner and
 * takes their order from the first d, m or y in the format. It widens one- and two-digit years and
 * leaves QDate to reject days that do not exist.
 */
#include "platform/rtl/DateTime.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

#include <cmath>

namespace {

constexpr qint64 MSecsPerDay = 86400000;

QDate Epoch() {
    return QDate(1899, 12, 30);
}

// Rounded to the millisecond so that a time such as 10:00 does not come back as 09:59:59.999.
qint64 TotalMSecs(double value) {
    return std::llround(value * MSecsPerDay);
}

// Before 1899-12-30 the day counts down while the time of day still counts up: -1.25 is
// 1899-12-29 06:00, so the day is the value cut towards zero and the time its fraction's size.
double Compose(double day, double timeOfDay) {
    // Day 0 counts as positive, so 1899-12-30 06:00 is 0 + 0.25 = 0.25, while day -1 with 0.25
    // gives -1.25.
    return day < 0 ? day - timeOfDay : day + timeOfDay;
}

QString Padded(int value, int width) {
    return QString::number(value).rightJustified(width, u'0');
}

// The order of the day, month and year fields follows the first of them in the format.
enum class TDateOrder { DMY, MDY, YMD };

// The letter may be in either case; a format with no d, m or y at all is read month first.
TDateOrder DateOrderOf(const QString& format) {
    for (QChar c : format) {
        const QChar l = c.toLower();
        if (l == u'd') {
            return TDateOrder::DMY;
        }
        if (l == u'm') {
            return TDateOrder::MDY;
        }
        if (l == u'y') {
            return TDateOrder::YMD;
        }
    }
    return TDateOrder::MDY;
}

class TDateScanner {
  public:
    TDateScanner(const QString& text, QChar separator) : FText(text), FSeparator(separator) {}

    // Reads at most four digits after any blanks, so "20031" stops after "2003" and leaves "1" for
    // the next read; false when no digit is there.
    bool Number(int& value, int& digits) {
        SkipBlanks();
        value = 0;
        digits = 0;
        while (FPos < FText.size() && FText[FPos] >= u'0' && FText[FPos] <= u'9' && digits < 4) {
            value = value * 10 + (FText[FPos++].unicode() - u'0');
            ++digits;
        }
        return digits > 0;
    }

    // With a blank as the separator, the blanks skipped count as the separator, so "28 02 2003"
    // parses. With any other separator that character must be there, with blanks allowed around
    // it.
    bool Separator() {
        const qsizetype start = FPos;
        SkipBlanks();
        if (FPos < FText.size() && FText[FPos] == FSeparator) {
            ++FPos;
            return true;
        }
        return FSeparator == u' ' && FPos > start;
    }

    bool AtEnd() {
        SkipBlanks();
        return FPos == FText.size();
    }

  private:
    void SkipBlanks() {
        while (FPos < FText.size() && FText[FPos] == u' ') {
            ++FPos;
        }
    }

    const QString& FText;
    QChar FSeparator;
    qsizetype FPos = 0;
};

// A two-digit year lands within fifty years of this one.
int ExpandYear(int year) {
    const int threshold = QDate::currentDate().year() - 50;
    int expanded = threshold / 100 * 100 + year;
    if (expanded < threshold) {
        expanded += 100;
    }
    return expanded;
}

bool ParseDate(const QString& text, const QString& format, QChar separator, QDate& date) {
    TDateScanner scanner(text, separator);
    int values[3];
    int digits[3];
    for (int i = 0; i < 3; ++i) {
        // Each number after the first must follow a separator; any failure rejects the whole text.
        if ((i > 0 && !scanner.Separator()) || !scanner.Number(values[i], digits[i])) {
            return false;
        }
    }
    scanner.Separator();  // some locales end a date with the separator ("2003. 02. 28.")
    // Anything left over, such as a time after the date, rejects the text.
    if (!scanner.AtEnd()) {
        return false;
    }
    int d = 0;
    int m = 0;
    int yIndex = 0;
    // Only the YMD order takes the year from the first number; DMY and MDY take it from the last.
    switch (DateOrderOf(format)) {
        case TDateOrder::DMY:
            d = values[0], m = values[1], yIndex = 2;
            break;
        case TDateOrder::MDY:
            m = values[0], d = values[1], yIndex = 2;
            break;
        case TDateOrder::YMD:
            m = values[1], d = values[2], yIndex = 0;
            break;
    }
    // Only a year written with one or two digits is widened, so "0003" stays year 3 while "03"
    // becomes a year near the present.
    const int y = digits[yIndex] <= 2 ? ExpandYear(values[yIndex]) : values[yIndex];
    // Digits are never negative, so this refuses only a year written as zeros; QDate has no year
    // 0.
    if (y < 1) {
        return false;
    }
    // A month or day out of range, such as 31/02, makes the date invalid and the parse fail.
    date = QDate(y, m, d);
    return date.isValid();
}

}  // namespace

TDateTime TDateTime::FromDate(QDate date) {
    // Whole days only; a date before the epoch gives a negative count with no fraction.
    return TDateTime(double(Epoch().daysTo(date)));
}

TDateTime TDateTime::FromDateTime(const QDateTime& dateTime) {
    // Milliseconds since midnight as a fraction of a day: 06:00 is 21600000 / 86400000 = 0.25.
    const double time = double(dateTime.time().msecsSinceStartOfDay()) / MSecsPerDay;
    return TDateTime(Compose(FromDate(dateTime.date()).Value, time));
}

TDateTime TDateTime::Now() {
    return FromDateTime(QDateTime::currentDateTime());
}

TDateTime TDateTime::Today() {
    return FromDate(QDate::currentDate());
}

QDate TDateTime::Date() const {
    // Integer division cuts towards zero, as the day part of a negative value does: -1.25 is
    // -108000000 ms, which gives day -1.
    return Epoch().addDays(TotalMSecs(Value) / MSecsPerDay);
}

QTime TDateTime::Time() const {
    // The remainder keeps the value's sign, so abs turns -108000000 % 86400000 = -21600000 into
    // 06:00.
    return QTime::fromMSecsSinceStartOfDay(int(std::abs(TotalMSecs(Value) % MSecsPerDay)));
}

QDateTime TDateTime::ToQDateTime() const {
    return QDateTime(Date(), Time());
}

double TDateTime::DatePart() const {
    return std::trunc(Value);
}

double TDateTime::TimePart() const {
    return std::abs(Value - std::trunc(Value));
}

TDateTime TDateTime::WithDate(QDate date) const {
    // The time is kept across the epoch: -1.25 given a date three days after the epoch becomes
    // Compose(3, 0.25) = 3.25.
    return TDateTime(Compose(FromDate(date).Value, TimePart()));
}

TDateTime TDateTime::WithTime(double timePart) const {
    return TDateTime(Compose(DatePart(), timePart));
}

// A run of one letter in either case forms one field: one d or m gives no padding, two or more
// give two digits; y or yy give the last two digits of the year, three or more the year padded to
// four. An invalid date gives an empty text.
QString FormatDate(const QString& format, QDate date) {
    if (!date.isValid()) {
        return {};
    }
    QString result;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        const QChar l = c.toLower();
        qsizetype run = 1;
        if (l == u'd' || l == u'm' || l == u'y') {
            while (i + run < format.size() && format[i + run].toLower() == l) {
                ++run;
            }
        }
        if (l == u'd') {
            result += Padded(date.day(), run == 1 ? 1 : 2);
        } else if (l == u'm') {
            result += Padded(date.month(), run == 1 ? 1 : 2);
        } else if (l == u'y') {
            result += run <= 2 ? Padded(date.year() % 100, 2) : Padded(date.year(), 4);
        } else if (c == u'/') {
            // A "/" in the format always becomes the current date separator from FormatSettings.
            result += FormatSettings().DateSeparator;
        } else {
            result += c;
        }
        i += run;
    }
    return result;
}

QDate StrToDate(const QString& text) {
    const TFormatSettings& settings = FormatSettings();
    return StrToDate(text, settings.ShortDateFormat, settings.DateSeparator);
}

QDate StrToDate(const QString& text, const QString& format, QChar separator) {
    QDate date;
    if (!ParseDate(text, format, separator, date)) {
        throw EConvertError("'%s' is not a valid date", {text});
    }
    return date;
}

// Reports failure by its result instead of throwing; for a day that does not exist, date is left
// holding an invalid QDate.
bool TryStrToDate(const QString& text, QDate& date) {
    const TFormatSettings& settings = FormatSettings();
    return ParseDate(text, settings.ShortDateFormat, settings.DateSeparator, date);
}

QString DateToStr(QDate date) {
    return FormatDate(FormatSettings().ShortDateFormat, date);
}
