/*
 * Converts between text and numbers, formats messages with %s and %d, builds exception messages,
 * and holds the process's format settings taken from the system locale. FormatSettings keeps one
 * shared TFormatSettings built on first use; InitFormatSettingsFromLocale rebuilds it, and
 * TDecimalSeparatorGuard swaps its decimal separator for the guard's lifetime. The inner parsers
 * give nothing on bad input, and the Str* wrappers turn that into EConvertError naming the text.
 * Integers take a sign and "$" or "0x" hexadecimal, floats a chosen decimal separator and an
 * exponent; FloatToStr writes fixed or E notation with that separator.
 */
#include "platform/rtl/SysUtils.h"

#include "platform/rtl/Variant.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <optional>

namespace {

// Every Format failure gives this message, which names the whole format string.
EConvertError FormatError(const QString& fmt) {
    return EConvertError(
        QStringLiteral("Format '%1' invalid or incompatible with argument").arg(fmt));
}

bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
bool IsAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Accepts either case; -1 for anything that is not a hex digit.
int HexDigit(QChar c) {
    if (IsAsciiDigit(c)) {
        return c.unicode() - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c.unicode() - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c.unicode() - u'A' + 10;
    }
    return -1;
}

// Hexadecimal texts ("$FF", "0xFF") give the bit pattern, so "$FFFFFFFF" is -1 as a 32-bit
// number; decimal texts must fit the signed range.
std::optional<qint64> ParseInteger(const QString& text, int bits) {
    // The sign comes before the "$" or "0x", so "-$10" is -16; a text with a sign or prefix but no
    // digits fails.
    const QString s = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    bool hex = false;
    if (i < s.size() && s[i] == u'$') {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    if (i == s.size()) {
        return std::nullopt;
    }
    // The decimal limit depends on the sign: for 32 bits it is 2147483647 for a positive number
    // and 2147483648 for a negative one, so "-2147483648" fits. Hex allows the full unsigned
    // width.
    const quint64 maxMagnitude = hex ? (bits == 32 ? 0xFFFFFFFFull : ~0ull)
                                     : (quint64(1) << (bits - 1)) - (negative ? 0 : 1);
    const quint64 base = hex ? 16 : 10;
    quint64 magnitude = 0;
    for (; i < s.size(); ++i) {
        const int digit = hex ? HexDigit(s[i]) : (IsAsciiDigit(s[i]) ? s[i].unicode() - u'0' : -1);
        // Tests before multiplying, so magnitude * base + digit never passes the limit or wraps.
        if (digit < 0 || magnitude > (maxMagnitude - digit) / base) {
            return std::nullopt;
        }
        magnitude = magnitude * base + digit;
    }
    if (hex && bits == 32) {
        // Reads the low 32 bits as signed: $FFFFFFFF becomes -1 and $80000000 becomes -2147483648.
        magnitude = quint64(qint64(qint32(quint32(magnitude))));
    }
    // Negates in unsigned arithmetic, which the cast reads as two's complement; so for 64 bits
    // "-9223372036854775808" gives the lowest qint64.
    const quint64 pattern = negative ? 0 - magnitude : magnitude;
    return qint64(pattern);
}

// Sign, digits with at most one decimal separator (at least one digit), optional exponent.
std::optional<double> ParseFloat(const QString& text, QChar separator) {
    // Builds a copy with "." in place of the separator so that QLocale::c() reads it whatever the
    // system locale is: with "," as the separator, "1,5E3" becomes "1.5e3".
    const QString s = text.trimmed();
    QByteArray c;
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        c += char(s[i++].unicode());
    }
    int digits = 0;
    bool seenSeparator = false;
    for (; i < s.size(); ++i) {
        if (IsAsciiDigit(s[i])) {
            ++digits;
            c += char(s[i].unicode());
        } else if (s[i] == separator && !seenSeparator) {
            seenSeparator = true;
            c += '.';
        } else {
            break;
        }
    }
    // A lone sign or separator, such as "-" or ",", has no digit and fails.
    if (digits == 0) {
        return std::nullopt;
    }
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        c += 'e';
        ++i;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
            c += char(s[i++].unicode());
        }
        int exponentDigits = 0;
        for (; i < s.size() && IsAsciiDigit(s[i]); ++i, ++exponentDigits) {
            c += char(s[i].unicode());
        }
        // An "e" with no exponent digits after it, as in "1e", fails.
        if (exponentDigits == 0) {
            return std::nullopt;
        }
    }
    // Anything else left over, such as a second separator or a thousands separator, fails the
    // whole text.
    if (i != s.size()) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(QLatin1StringView(c), &ok);
    // An infinite result, such as for "1e999", is refused.
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Turns one run of a locale pattern character into the d/m/y form. M is the month. The date
// separator becomes as many "/" as it repeats. Other letters and format characters such as
// direction marks are dropped, and everything else is kept.
QString LocaleDateField(QChar c, qsizetype run, QChar separator) {
    if (c == u'd') {
        return run == 1 ? QStringLiteral("d") : QStringLiteral("dd");
    }
    if (c == u'M') {
        return run == 1 ? QStringLiteral("m") : QStringLiteral("mm");
    }
    if (c == u'y') {
        return run <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
    }
    if (c == separator) {
        return QString(run, u'/');
    }
    return c.isLetter() || c.category() == QChar::Other_Format ? QString() : QString(run, c);
}

// Maps a locale pattern such as "dd/MM/yyyy" or "yyyy. MM. dd." onto the d/m/y form, with "/"
// standing for the date separator. Quoted literals and direction marks are left out.
void SetDateFormatFromLocalePattern(TFormatSettings& settings, const QString& pattern) {
    // The separator is the first punctuation or symbol character other than the quote mark.
    // Without one, it is a blank when the pattern has any, else "/". "yyyy. MM. dd." gives "." and
    // the format "yyyy/ mm/ dd/".
    QChar separator = pattern.contains(u' ') ? u' ' : u'/';
    for (QChar c : pattern) {
        if ((c.isPunct() || c.isSymbol()) && c != u'\'') {
            separator = c;
            break;
        }
    }
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            quoted = !quoted;
            ++i;
            continue;
        }
        qsizetype run = 1;
        // Inside quotes nothing is added, and a doubled quote toggles twice, so it adds nothing
        // either.
        while (!quoted && i + run < pattern.size() && pattern[i + run] == c) {
            ++run;
        }
        if (!quoted) {
            result += LocaleDateField(c, run, separator);
        }
        i += run;
    }
    settings.DateSeparator = separator;
    // Trimming drops blanks at the ends, such as one before a leading field.
    settings.ShortDateFormat = result.trimmed();
}

TFormatSettings SettingsFromLocale() {
    const QLocale locale = QLocale::system();
    TFormatSettings settings;
    const QString decimalPoint = locale.decimalPoint();
    // An empty decimal point falls back to "."; only its first character is kept.
    settings.DecimalSeparator = decimalPoint.isEmpty() ? QChar(u'.') : decimalPoint[0];
    SetDateFormatFromLocalePattern(settings, locale.dateFormat(QLocale::ShortFormat));
    return settings;
}

}  // namespace

// Knows only %s (any Variant, by ToString), %d (Integer or Int64 Variants only, by IntToStr) and
// %%, in either case. A trailing %, any other conversion, too few arguments or a non-integer for
// %d throws the format error; extra arguments are ignored.
QString Format(const QString& fmt, std::initializer_list<Variant> args) {
    QString result;
    auto next = args.begin();
    for (qsizetype i = 0; i < fmt.size(); ++i) {
        if (fmt[i] != u'%') {
            result += fmt[i];
            continue;
        }
        if (++i == fmt.size()) {
            throw FormatError(fmt);
        }
        const QChar conversion = fmt[i].toLower();
        if (conversion == u'%') {
            result += u'%';
            continue;
        }
        if ((conversion != u's' && conversion != u'd') || next == args.end()) {
            throw FormatError(fmt);
        }
        const Variant& arg = *next++;
        if (conversion == u'd' && arg.Type() != TVarType::Integer &&
            arg.Type() != TVarType::Int64) {
            throw FormatError(fmt);
        }
        result += conversion == u'd' ? IntToStr(arg.ToInt64()) : arg.ToString();
    }
    return result;
}

// The UTF-8 copy is made here, and SetMessage keeps it in step with the text.
Exception::Exception(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toUtf8()) {}

Exception::Exception(const QString& fmt, std::initializer_list<Variant> args)
    : Exception(Format(fmt, args)) {}

void Exception::SetMessage(const QString& message) {
    FMessage = message;
    FUtf8 = message.toUtf8();
}

TFormatSettings& FormatSettings() {
    // Built from the system locale on the first call; each caller gets the same object, so changes
    // through the reference are seen everywhere.
    static TFormatSettings settings = SettingsFromLocale();
    return settings;
}

void InitFormatSettingsFromLocale() {
    // Replaces all the settings, including a decimal separator set by a live
    // TDecimalSeparatorGuard, which still puts back its saved one when it ends.
    FormatSettings() = SettingsFromLocale();
}

// Guards nest when they end in reverse order, each putting back the separator it found.
TDecimalSeparatorGuard::TDecimalSeparatorGuard(QChar separator)
    : FSaved(FormatSettings().DecimalSeparator) {
    FormatSettings().DecimalSeparator = separator;
}

TDecimalSeparatorGuard::~TDecimalSeparatorGuard() {
    FormatSettings().DecimalSeparator = FSaved;
}

// Accepts the signed 32-bit range and 32-bit hex patterns, so "$FFFFFFFF" gives -1.
int StrToInt(const QString& text) {
    int value = 0;
    if (!TryStrToInt(text, value)) {
        throw EConvertError("'%s' is not a valid integer value", {text});
    }
    return value;
}

qint64 StrToInt64(const QString& text) {
    const auto value = ParseInteger(text, 64);
    if (!value) {
        throw EConvertError("'%s' is not a valid integer value", {text});
    }
    return *value;
}

bool TryStrToInt(const QString& text, int& value) {
    const auto parsed = ParseInteger(text, 32);
    if (!parsed) {
        return false;
    }
    value = int(*parsed);
    return true;
}

double StrToFloat(const QString& text) {
    return StrToFloat(text, FormatSettings().DecimalSeparator);
}

double StrToFloat(const QString& text, QChar decimalSeparator) {
    double value = 0;
    if (!TryStrToFloat(text, value, decimalSeparator)) {
        throw EConvertError("'%s' is not a valid floating point value", {text});
    }
    return value;
}

bool TryStrToFloat(const QString& text, double& value) {
    return TryStrToFloat(text, value, FormatSettings().DecimalSeparator);
}

bool TryStrToFloat(const QString& text, double& value, QChar decimalSeparator) {
    const auto parsed = ParseFloat(text, decimalSeparator);
    if (!parsed) {
        return false;
    }
    value = *parsed;
    return true;
}

QString IntToStr(qint64 value) {
    return QString::number(value);
}

QString FloatToStr(double value) {
    return FloatToStr(value, FormatSettings().DecimalSeparator);
}

// Fixed notation for exponents -5 < e < 15, otherwise "1.5E20" / "1E-5".
QString FloatToStr(double value, QChar decimalSeparator) {
    if (std::isnan(value)) {
        return QStringLiteral("NAN");
    }
    if (std::isinf(value)) {
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    }
    if (value == 0) {
        return QStringLiteral("0");
    }
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    const std::string_view text(buffer, end - buffer);
    const auto e = text.find('e');
    const bool negative = text[0] == '-';
    std::string digits;
    for (char c : text.substr(0, e)) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    int exponent = 0;
    // Skips a "+" before the exponent, which from_chars does not accept.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(),
                    exponent);
    const QString separator = decimalSeparator;
    QString result = negative ? QStringLiteral("-") : QString();
    const QString d = QString::fromLatin1(digits);
    // The E form puts the separator only when more than one digit exists: 1e20 is "1E20" and
    // 1.5e-7 is "1.5E-7".
    if (exponent <= -5 || exponent >= 15) {
        result += d.left(1);
        if (d.size() > 1) {
            result += separator + d.mid(1);
        }
        return result + u'E' + QString::number(exponent);
    }
    if (exponent < 0) {
        // Exponent -3 with digits "1" gives "0" plus the separator, two zeros and "1", that is
        // "0.001".
        return result + u'0' + separator + QString(-exponent - 1, u'0') + d;
    }
    const qsizetype intDigits = exponent + 1;
    if (d.size() <= intDigits) {
        // Whole numbers are padded with zeros: 1.5e+03 has digits "15" and four whole digits,
        // giving "1500".
        return result + d + QString(intDigits - d.size(), u'0');
    }
    return result + d.left(intDigits) + separator + d.mid(intDigits);
}

// An ASCII letter or underscore first, then digits as well; any other character, accented letters
// included, fails.
bool IsValidIdent(const QString& ident) {
    if (ident.isEmpty()) {
        return false;
    }
    for (qsizetype i = 0; i < ident.size(); ++i) {
        const QChar c = ident[i];
        const bool ok = IsAsciiLetter(c) || c == u'_' || (i > 0 && IsAsciiDigit(c));
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Texts of different lengths never match; otherwise each pair of characters must agree after
// UpperCaseAscii.
bool SameText(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (UpperCaseAscii(a[i].unicode()) != UpperCaseAscii(b[i].unicode()))
            return false;
    }
    return true;
}

namespace {

// Moves the 26 letters from `from` on to those from `to` on; every other character stays.
QString ShiftAsciiLetters(const QString& text, char16_t from, char16_t to) {
    // From 'a' to 'A' maps a..z to A..Z; accented and other non-ASCII letters are left as they
    // are.
    QString result = text;
    for (QChar& c : result) {
        if (c.unicode() >= from && c.unicode() < from + 26) {
            c = QChar(c.unicode() - from + to);
        }
    }
    return result;
}

}  // namespace

QString UpperCaseAscii(const QString& text) {
    return ShiftAsciiLetters(text, u'a', u'A');
}

QString LowerCaseAscii(const QString& text) {
    return ShiftAsciiLetters(text, u'A', u'a');
}
