/*
 * Turns a form tree into text by walking it depth first. WriteObject writes the header line, then
 * its properties through WriteValue, then its children one level deeper, and closes with "end".
 * Every byte goes through Room, which hands out the next part of the output buffer and grows it
 * when it runs short. For that reason Print must set up FOut, FPos and FLimit before the walk, and
 * it trims the buffer to the written length afterwards. Floats are formatted with to_chars, or
 * with FloatToStr given '.', so the decimal separator does not follow the process settings.
 */
#include "forms/FormTextPrinter.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Characters of a string per output line before it is cut with " +"; each "#" code counts as one.
constexpr qsizetype StringLineLength = 64;
// Bytes per line of a binary block once it reaches this size.
constexpr qsizetype BinaryLineBytes = 32;
// Decimals that every finite Extended float gets; for example, 1234.5 becomes
// 1234.500000000000000000.
constexpr int FixedDecimals = 18;
// Digits kept from the value. to_chars is asked for one digit fewer after the point in scientific
// form, which makes sixteen with the leading digit.
constexpr int SignificantDigits = 16;
// Above this the sixteen digits would round up past the largest double and not read back.
constexpr double LargestReadableSixteenDigits = 1.797693134862315e308;

// Apostrophes are excluded so they go out as #39 rather than inside a quoted run. 127 counts as
// printable; anything under 32 or above 127 becomes a code.
bool IsPrintable(char16_t c) {
    return c >= 32 && c <= 127 && c != u'\'';
}

// Suffix letter written after the number. Extended gives 0, which WriteFloat takes as the cue to
// use the fixed form with no letter.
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
    // The 15-decimal scientific form yields the 16 rounded digits and the decimal exponent; for
    // example, 1234.5 gives "1.234500000000000e+03".
    char scientific[32];
    const char* end = std::to_chars(scientific, scientific + sizeof scientific, value,
                                    std::chars_format::scientific, SignificantDigits - 1)
                          .ptr;
    const char* e = static_cast<const char*>(std::memchr(scientific, 'e', end - scientific));
    int exponent = 0;
    // A '+' is skipped because from_chars does not accept it, while '-' is parsed as the sign. So
    // "e+03" gives 3 and "e-05" gives -5.
    std::from_chars(e[1] == '+' ? e + 2 : e + 1, end, exponent);
    if (exponent <= -3) {
        // Rounding at the 18th decimal leaves at most 16 significant digits here.
        return std::to_chars(out, out + 64, value, std::chars_format::fixed, FixedDecimals).ptr -
               out;
    }
    const bool negative = scientific[0] == '-';
    char digits[SignificantDigits];
    const char* mantissa = scientific + (negative ? 1 : 0);
    // digits holds the 16 significant digits without the point: the first one before it and the 15
    // after it.
    digits[0] = mantissa[0];
    std::memcpy(digits + 1, mantissa + 2, SignificantDigits - 1);
    if (std::abs(value) > LargestReadableSixteenDigits) {
        std::memcpy(digits, "1797693134862315", SignificantDigits);
    }
    char* p = out;
    if (negative) {
        *p++ = '-';
    }
    // Sixteen or more integer digits take the mantissa with trailing zeros dropped, plus an E
    // exponent; for example, 1e20 gives 1E+20 and 1.5e17 gives 1.5E+17.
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
    // From here the exponent is -2 to 15, and the digits are split at the point. For example,
    // 1234.5 writes "1234" and then ".". 0.0123 has exponent -2 and integerDigits -1, so it writes
    // "0." followed by one zero.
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
    // The remaining significant digits follow the point, so 1234.5 gets 12 of them and 0.0123 gets
    // all 16 after its leading zero.
    for (int i = std::max(integerDigits, 0); i < SignificantDigits; ++i) {
        *p++ = digits[i];
    }
    // Pads to 18 decimals, so 1234.5 ends as 1234.500000000000000000.
    while (p - fraction < FixedDecimals) {
        *p++ = '0';
    }
    return p - out;
}

// A negative value that rounds to zero (negative zero among them) is written as plain zero.
qsizetype DropSignOfZero(char* text, qsizetype length) {
    // Only text made of '-' followed by zeros and a point is changed; for example,
    // "-0.000000000000000000" becomes "0.000000000000000000". Any nonzero digit keeps the sign.
    if (text[0] != '-' ||
        !std::all_of(text + 1, text + length, [](char c) { return c == '0' || c == '.'; })) {
        return length;
    }
    std::memmove(text, text + 1, length - 1);
    return length - 1;
}

}  // namespace

QByteArray TFormTextPrinter::Print(const TFormObject& root) {
    // Starts at 64 KiB so small forms need no reallocation. The contents are left uninitialized
    // because only the bytes before FPos are ever kept.
    FOut = QByteArray(64 * 1024, Qt::Uninitialized);
    FPos = FOut.data();
    FLimit = FPos + FOut.size();
    WriteObject(root, 0);
    // Cuts FOut to the written length and clears the pointers, which would dangle once FOut is
    // moved out. A later Print builds a new buffer.
    FOut.truncate(FPos - FOut.constData());
    FPos = FLimit = nullptr;
    return std::move(FOut);
}

// The text is written through a pointer into a buffer kept larger than it, which grows by
// reallocating: far cheaper than appending to a QByteArray a character at a time.
void TFormTextPrinter::Grow(qsizetype more) {
    const qsizetype used = FPos - FOut.constData();
    // Doubling keeps the total cost of growth linear; when more exceeds the doubled size, exactly
    // used + more is taken. FPos and FLimit are rebuilt from the offset because resizing can move
    // the data.
    FOut.resize(std::max(2 * FOut.size(), used + more));
    FPos = FOut.data() + used;
    FLimit = FOut.data() + FOut.size();
}

// The returned pointer is valid only until the next Room call, which may reallocate, so callers
// fill it at once, as WriteHex and WriteName do.
inline char* TFormTextPrinter::Room(qsizetype count) {
    if (FLimit - FPos < count) {
        Grow(count);
    }
    char* room = FPos;
    FPos += count;
    return room;
}

inline void TFormTextPrinter::Put(char c) {
    *Room(1) = c;
}

inline void TFormTextPrinter::Put(const char* text, qsizetype count) {
    std::memcpy(Room(count), text, count);
}

template <qsizetype N>
inline void TFormTextPrinter::Put(const char (&literal)[N]) {
    // N counts the literal's terminating zero, which is not written.
    Put(literal, N - 1);
}

inline void TFormTextPrinter::PutBlanks(qsizetype count) {
    std::memset(Room(count), ' ', count);
}

// Writes "Keyword Name: ClassName [Position]" and CR LF, then the properties and children one
// level deeper, then "end" at the object's own indentation. An empty Name leaves out both the name
// and the colon.
void TFormTextPrinter::WriteObject(const TFormObject& object, int level) {
    PutBlanks(2 * level);
    WriteName(object.Keyword);
    Put(' ');
    if (!object.Name.isEmpty()) {
        WriteName(object.Name);
        Put(": ");
    }
    WriteName(object.ClassName);
    WritePosition(object.Position);
    Put("\r\n");
    WriteProperties(object.Properties, level + 1);
    for (const TFormObject& child : object.Children) {
        WriteObject(child, level + 1);
    }
    PutBlanks(2 * level);
    Put("end\r\n");
}

// Each property is one "Path = value" line. Values that span several lines continue one level
// deeper from inside WriteValue.
void TFormTextPrinter::WriteProperties(const QList<TFormProperty>& properties, int level) {
    for (const TFormProperty& property : properties) {
        PutBlanks(2 * level);
        WriteName(property.Path);
        Put(" = ");
        WriteValue(property.Value, level);
        Put("\r\n");
    }
}

void TFormTextPrinter::WriteValue(const TFormValue& value, int level) {
    switch (value.Kind) {
        case TFormValueKind::Integer:
            WriteInteger(value.Integer);
            return;
        case TFormValueKind::Float:
            // A currency made from its scaled amount has exact digits beyond a double's.
            if (value.FloatKind == TFormFloatKind::Currency && value.Integer != 0 &&
                double(value.Integer) == value.Float) {
                WriteInteger(value.Integer);
                Put('c');
                return;
            }
            WriteFloat(value.Float, value.FloatKind);
            return;
        case TFormValueKind::Identifier:
            WriteName(value.Text);
            return;
        case TFormValueKind::False:
            Put("False");
            return;
        case TFormValueKind::True:
            Put("True");
            return;
        case TFormValueKind::Nil:
            Put("nil");
            return;
        case TFormValueKind::Null:
            Put("Null");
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
    // An empty string is written as ''. Any other string is made only of quoted runs and codes,
    // never an empty run.
    if (count == 0) {
        Put("''");
        return;
    }
    // A string longer than one line starts on a fresh line one level deeper, so all its lines
    // share the same indentation.
    if (count > StringLineLength) {
        NewLine(level + 1);
    }
    qsizetype onLine = 0;
    for (qsizetype i = 0; i < count;) {
        if (IsPrintable(chars[i])) {
            Put('\'');
            do {
                Put(char(chars[i++]));
                ++onLine;
            } while (i < count && IsPrintable(chars[i]) && onLine < StringLineLength);
            Put('\'');
        } else {
            Put('#');
            WriteInteger(chars[i++]);
            ++onLine;
        }
        // After 64 characters, if more follow, the line ends with " +" and continues one level
        // deeper; for example, 70 printable characters give a run of 64 and then a run of 6.
        if (onLine >= StringLineLength && i < count) {
            Put(" +");
            NewLine(level + 1);
            onLine = 0;
        }
    }
}

// Each element gets its own line one level deeper, and ')' follows the last element directly; an
// empty list is written as "()".
void TFormTextPrinter::WriteList(const QList<TFormValue>& elements, int level) {
    Put('(');
    for (const TFormValue& element : elements) {
        NewLine(level + 1);
        WriteValue(element, level + 1);
    }
    Put(')');
}

// Each item is "item" with its optional position, then its properties two levels deeper, then
// "end" one level deeper. '>' follows the last "end" directly, and no items give "<>".
void TFormTextPrinter::WriteCollection(const QList<TFormItem>& items, int level) {
    Put('<');
    for (const TFormItem& item : items) {
        NewLine(level + 1);
        Put("item");
        WritePosition(item.Position);
        Put("\r\n");
        WriteProperties(item.Properties, level + 2);
        PutBlanks(2 * (level + 1));
        Put("end");
    }
    Put('>');
}

void TFormTextPrinter::WriteBinary(const QByteArray& bytes, int level) {
    Put('{');
    // Under 32 bytes, the hex stays on the value's line. From 32 bytes up, every 32 bytes start a
    // new line; for example, 70 bytes give lines of 32, 32 and 6.
    if (bytes.size() < BinaryLineBytes) {
        WriteHex(bytes.constData(), bytes.size());
    } else {
        for (qsizetype i = 0; i < bytes.size(); i += BinaryLineBytes) {
            NewLine(level + 1);
            WriteHex(bytes.constData() + i, std::min(BinaryLineBytes, bytes.size() - i));
        }
    }
    Put('}');
}

void TFormTextPrinter::WriteFloat(double value, TFormFloatKind kind) {
    const char letter = KindLetter(kind);
    // Only finite Extended values take the fixed form, and they get no suffix letter.
    if (letter == 0 && std::isfinite(value)) {
        char buffer[64];
        Put(buffer, DropSignOfZero(buffer, FormatFixed(value, buffer)));
        return;
    }
    // The other kinds, and infinities and NaN of any kind, take the general form.
    const QByteArray general = FloatToStr(value, u'.').toLatin1();
    Put(general.constData(), general.size());
    if (letter != 0) {
        Put(letter);
    }
}

void TFormTextPrinter::WriteSet(const QStringList& members) {
    Put('[');
    for (qsizetype i = 0; i < members.size(); ++i) {
        if (i > 0) {
            Put(", ");
        }
        WriteName(members[i]);
    }
    Put(']');
}

void TFormTextPrinter::WriteHex(const char* bytes, qsizetype count) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    // One Room call covers all 2 * count characters, written high nibble first.
    char* out = Room(2 * count);
    for (qsizetype i = 0; i < count; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        *out++ = Digits[byte >> 4];
        *out++ = Digits[byte & 15];
    }
}

void TFormTextPrinter::WriteInteger(qint64 value) {
    char buffer[24];
    // 24 bytes hold any qint64 in decimal, sign included.
    Put(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr - buffer);
}

// Names are identifiers, so ASCII; anything else would break the 7-bit text.
void TFormTextPrinter::WriteName(const QString& name) {
    // One byte is written per UTF-16 unit, so Room is asked for name.size(). A unit of 128 or
    // above is written as '?'.
    char* out = Room(name.size());
    for (const QChar c : name) {
        *out++ = c.unicode() < 128 ? char(c.unicode()) : '?';
    }
}

void TFormTextPrinter::WritePosition(std::optional<int> position) {
    // Without a position nothing is written; otherwise " [n]" follows the class name or "item".
    if (!position) {
        return;
    }
    Put(" [");
    WriteInteger(*position);
    Put(']');
}

// Ends the current line and indents the next one to level, leaving the output where a value may
// start.
void TFormTextPrinter::NewLine(int level) {
    Put("\r\n");
    PutBlanks(2 * level);
}

QByteArray PrintFormText(const TFormObject& root) {
    // A fresh printer is used for each call.
    TFormTextPrinter printer;
    return printer.Print(root);
}
