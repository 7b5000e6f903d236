/*
 * Writes a form tree back as form text, with CRLF line ends and two spaces of indentation per
 * level. Print clears the buffer FOut, the Write methods append to it while descending through
 * objects, properties and values, and Print then moves it out. Long strings are split into quoted
 * runs of 64 characters joined by "+", binary data into hex lines of 32 bytes. Floats without a
 * kind letter take a fixed-point form with 18 decimals.
 */
#include "controls/FormTextPrinter.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr qsizetype StringLineLength = 64;
constexpr qsizetype BinaryLineBytes = 32;
constexpr int FixedDecimals = 18;
constexpr int SignificantDigits = 16;
// Above this the sixteen digits would round up past the largest double and not read back.
constexpr double LargestReadableSixteenDigits = 1.797693134862315e308;

// The apostrophe and every character outside 32 to 127 are written as "#" codes instead, so a
// quote never needs doubling.
bool IsPrintable(char16_t c) {
    return c >= 32 && c <= 127 && c != u'\'';
}

// Extended gets no letter; the 0 returned for it makes WriteFloat choose the fixed form.
char KindLetter(TFormFloatKind kind) {
    switch (kind) {
        case TFormFloatKind::Single:
            return 's';
        case TFormFloatKind::Currency:
            return 'c';
        case TFormFloatKind::Date:
            return 'd';
        case TFormFloatKind::Extended:
            break;
    }
    return 0;
}

// Fixed point with 18 decimals of which those beyond the 16th significant digit are zeros; more
// than 16 integer digits take the exponent form.
qsizetype FormatFixed(double value, char* out) {
    char scientific[32];
    // Sixteen significant digits in exponent form, such as "1.250000000000000e+01" for 12.5, give
    // both the digits and the decimal exponent that the steps below place.
    const char* end = std::to_chars(scientific, scientific + sizeof scientific, value,
                                    std::chars_format::scientific, SignificantDigits - 1)
                          .ptr;
    const char* e = static_cast<const char*>(std::memchr(scientific, 'e', end - scientific));
    int exponent = 0;
    std::from_chars(e[1] == '+' ? e + 2 : e + 1, end, exponent);
    if (exponent <= -3) {
        // Rounding at the 18th decimal leaves at most 16 significant digits here.
        return std::to_chars(out, out + 64, value, std::chars_format::fixed, FixedDecimals).ptr -
               out;
    }
    const bool negative = scientific[0] == '-';
    char digits[SignificantDigits];
    const char* mantissa = scientific + (negative ? 1 : 0);
    digits[0] = mantissa[0];
    std::memcpy(digits + 1, mantissa + 2, SignificantDigits - 1);
    // Beyond that bound the digits become the largest that read back, while the exponent stays as
    // it is.
    if (std::abs(value) > LargestReadableSixteenDigits) {
        std::memcpy(digits, "1797693134862315", SignificantDigits);
    }
    char* p = out;
    if (negative) {
        *p++ = '-';
    }
    // Example: 1.5e20 has exponent 20; its trailing zeros are dropped and it is written "1.5E+20".
    if (exponent >= SignificantDigits) {
        int last = SignificantDigits - 1;
        while (last > 0 && digits[last] == '0') {
            --last;
        }
        *p++ = digits[0];
        if (last > 0) {
            *p++ = '.';
            p = std::copy(digits + 1, digits + last + 1, p);
        }
        *p++ = 'E';
        *p++ = '+';
        return std::to_chars(p, out + 64, exponent).ptr - out;
    }
    // Example: 12.5 has exponent 1, so "12", then the other fourteen digits and zeros up to 18
    // decimals give "12.500000000000000000"; 0.0125 (exponent -2) gives "0.", one zero, the
    // sixteen digits and one padding zero.
    const int integerDigits = exponent + 1;
    if (integerDigits <= 0) {
        *p++ = '0';
    } else {
        p = std::copy(digits, digits + integerDigits, p);
    }
    *p++ = '.';
    char* fraction = p;
    for (int i = integerDigits; i < 0; ++i) {
        *p++ = '0';
    }
    for (int i = std::max(integerDigits, 0); i < SignificantDigits; ++i) {
        *p++ = digits[i];
    }
    while (p - fraction < FixedDecimals) {
        *p++ = '0';
    }
    return p - out;
}

// A negative value that rounds to zero (negative zero among them) is written as plain zero.
qsizetype DropSignOfZero(char* text, qsizetype length) {
    // Only a leading "-" followed by nothing but zeros and points is removed; memmove shifts the
    // rest one place left within the same buffer.
    if (text[0] != '-' ||
        !std::all_of(text + 1, text + length, [](char c) { return c == '0' || c == '.'; })) {
        return length;
    }
    std::memmove(text, text + 1, length - 1);
    return length - 1;
}

}  // namespace

QByteArray TFormTextPrinter::Print(const TFormObject& root) {
    // Cleared first, so one printer can print more than one tree.
    FOut.clear();
    FOut.reserve(64 * 1024);
    WriteObject(root, 0);
    return std::move(FOut);
}

// The object's own line holds the keyword, "name: " only for a named object, the class and the
// position; properties and children go one level deeper, and "end" returns to the object's level.
void TFormTextPrinter::WriteObject(const TFormObject& object, int level) {
    FOut.append(2 * level, ' ');
    WriteName(object.Keyword);
    FOut.append(' ');
    if (!object.Name.isEmpty()) {
        WriteName(object.Name);
        FOut.append(": ");
    }
    WriteName(object.ClassName);
    WritePosition(object.Position);
    FOut.append("\r\n");
    WriteProperties(object.Properties, level + 1);
    for (const TFormObject& child : object.Children) {
        WriteObject(child, level + 1);
    }
    FOut.append(2 * level, ' ');
    FOut.append("end\r\n");
}

void TFormTextPrinter::WriteProperties(const QList<TFormProperty>& properties, int level) {
    for (const TFormProperty& property : properties) {
        FOut.append(2 * level, ' ');
        WriteName(property.Path);
        FOut.append(" = ");
        WriteValue(property.Value, level);
        FOut.append("\r\n");
    }
}

void TFormTextPrinter::WriteValue(const TFormValue& value, int level) {
    switch (value.Kind) {
        case TFormValueKind::Integer:
            WriteInteger(value.Integer);
            return;
        case TFormValueKind::Float:
            WriteFloat(value.Float, value.FloatKind);
            return;
        case TFormValueKind::Identifier:
            WriteName(value.Text);
            return;
        case TFormValueKind::False:
            FOut.append("False");
            return;
        case TFormValueKind::True:
            FOut.append("True");
            return;
        case TFormValueKind::Nil:
            FOut.append("nil");
            return;
        case TFormValueKind::Null:
            FOut.append("Null");
            return;
        case TFormValueKind::String:
        case TFormValueKind::WString:
            WriteString(value.Text, level);
            return;
        case TFormValueKind::Set:
            WriteSet(value.Members);
            return;
        case TFormValueKind::List:
            WriteList(value.Elements, level);
            return;
        case TFormValueKind::Collection:
            WriteCollection(value.Items, level);
            return;
        case TFormValueKind::Binary:
            WriteBinary(value.Bytes, level);
            return;
    }
}

// Quoted runs and "#" codes, each code counting as one character of the line's 64.
void TFormTextPrinter::WriteString(const QString& text, int level) {
    const char16_t* chars = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype count = text.size();
    if (count == 0) {
        FOut.append("''");
        return;
    }
    // A string longer than one line starts on a new line one level deeper.
    if (count > StringLineLength) {
        NewLine(level + 1);
    }
    qsizetype onLine = 0;
    for (qsizetype i = 0; i < count;) {
        // Example for 70 printable characters: a new line, a quoted run of 64, " +", a new line
        // and a run of the last 6. Each other UTF-16 unit is "#" with its number, so a character
        // beyond the basic plane becomes two codes.
        if (IsPrintable(chars[i])) {
            FOut.append('\'');
            do {
                FOut.append(char(chars[i++]));
                ++onLine;
            } while (i < count && IsPrintable(chars[i]) && onLine < StringLineLength);
            FOut.append('\'');
        } else {
            FOut.append('#');
            WriteInteger(chars[i++]);
            ++onLine;
        }
        // The " +" is written only when more characters follow, so a string never ends in a join.
        if (onLine >= StringLineLength && i < count) {
            FOut.append(" +");
            NewLine(level + 1);
            onLine = 0;
        }
    }
}

void TFormTextPrinter::WriteList(const QList<TFormValue>& elements, int level) {
    // Each element goes on its own line one level deeper; ")" follows the last element directly,
    // and an empty list is "()".
    FOut.append('(');
    for (const TFormValue& element : elements) {
        NewLine(level + 1);
        WriteValue(element, level + 1);
    }
    FOut.append(')');
}

void TFormTextPrinter::WriteCollection(const QList<TFormItem>& items, int level) {
    // Each item's "item" line is one level deeper than the value, its properties two levels and
    // its "end" one; ">" follows the last "end" directly.
    FOut.append('<');
    for (const TFormItem& item : items) {
        NewLine(level + 1);
        FOut.append("item");
        WritePosition(item.Position);
        FOut.append("\r\n");
        WriteProperties(item.Properties, level + 2);
        FOut.append(2 * (level + 1), ' ');
        FOut.append("end");
    }
    FOut.append('>');
}

void TFormTextPrinter::WriteBinary(const QByteArray& bytes, int level) {
    FOut.append('{');
    // Fewer than 32 bytes stay on the property's line; from 32 on, each chunk of 32 gets its own
    // line, so 70 bytes give lines of 32, 32 and 6.
    if (bytes.size() < BinaryLineBytes) {
        WriteHex(bytes.constData(), bytes.size());
    } else {
        for (qsizetype i = 0; i < bytes.size(); i += BinaryLineBytes) {
            NewLine(level + 1);
            WriteHex(bytes.constData() + i, std::min(BinaryLineBytes, bytes.size() - i));
        }
    }
    FOut.append('}');
}

void TFormTextPrinter::WriteFloat(double value, TFormFloatKind kind) {
    const char letter = KindLetter(kind);
    // Only a finite Extended value takes the fixed form, whose longest text (sign, sixteen integer
    // digits, point, 18 decimals) is 36 characters.
    if (letter == 0 && std::isfinite(value)) {
        char buffer[64];
        FOut.append(buffer, DropSignOfZero(buffer, FormatFixed(value, buffer)));
        return;
    }
    // The other kinds, and infinities and NaN of any kind, take the general form.
    const TDecimalSeparatorGuard point(u'.');
    // FloatToStr runs with "." as separator and the kind letter follows: a Single is written in
    // general form with "s" appended.
    FOut.append(FloatToStr(value).toLatin1());
    if (letter != 0) {
        FOut.append(letter);
    }
}

void TFormTextPrinter::WriteSet(const QStringList& members) {
    FOut.append('[');
    for (qsizetype i = 0; i < members.size(); ++i) {
        if (i > 0) {
            FOut.append(", ");
        }
        WriteName(members[i]);
    }
    FOut.append(']');
}

void TFormTextPrinter::WriteHex(const char* bytes, qsizetype count) {
    // One resize for the whole run, then two uppercase digits per byte, high half first.
    static constexpr char Digits[] = "0123456789ABCDEF";
    const qsizetype start = FOut.size();
    FOut.resize(start + 2 * count);
    char* out = FOut.data() + start;
    for (qsizetype i = 0; i < count; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        *out++ = Digits[byte >> 4];
        *out++ = Digits[byte & 15];
    }
}

void TFormTextPrinter::WriteInteger(qint64 value) {
    char buffer[24];
    FOut.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr - buffer);
}

// Names are identifiers, so ASCII; anything else would break the 7-bit text.
void TFormTextPrinter::WriteName(const QString& name) {
    // One byte per UTF-16 unit, written in place after a single resize.
    const qsizetype start = FOut.size();
    FOut.resize(start + name.size());
    char* out = FOut.data() + start;
    for (const QChar c : name) {
        *out++ = c.unicode() < 128 ? char(c.unicode()) : '?';
    }
}

void TFormTextPrinter::WritePosition(int position) {
    // A negative position means none, and nothing is written; otherwise " [n]" follows the class
    // or "item".
    if (position < 0) {
        return;
    }
    FOut.append(" [");
    WriteInteger(position);
    FOut.append(']');
}

void TFormTextPrinter::NewLine(int level) {
    FOut.append("\r\n");
    FOut.append(2 * level, ' ');
}

QByteArray PrintFormText(const TFormObject& root) {
    TFormTextPrinter printer;
    return printer.Print(root);
}
