/*
 * Reads form text one token at a time. Next skips blanks, counting lines on LF and checking each
 * new line's length, then picks a scanner by the first byte; the scanner sets FToken, FTokenStart
 * and FTokenEnd. The value accessors decode the current token from those pointers and from flags
 * the scanners leave behind, so they are valid only until the next call to Next. ReadBinary reads
 * past tokens after a "{" and moves on to the token after "}" itself. Errors throw EParserError
 * through Fail, with a line number.
 */
#include "forms/FormTextTokenizer.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

#include <QStringDecoder>

#include <array>
#include <cstring>

namespace {

// Largest "#" code a string may carry: one UTF-16 unit.
constexpr int MaxCodeUnit = 0xFFFF;

// Classes are bits, so one byte may belong to several; a digit, for example, is both Digit and
// FloatChar. Byte 0 and bytes above 127 have no class.
enum TCharClass : unsigned char {
    Letter = 1,  // A to Z, a to z and "_": starts a symbol
    Digit = 2,
    Blank = 4,        // bytes 1 to 32
    FloatChar = 8,    // digits, ".", "+", "-", "e", "E"
    StringStop = 16,  // ends the bytes of a quoted piece: apostrophe, CR, LF
};

constexpr std::array<unsigned char, 256> MakeCharClasses() {
    std::array<unsigned char, 256> classes{};
    for (int c = 1; c <= ' '; ++c) {
        classes[c] |= Blank;
    }
    for (int c = 'a'; c <= 'z'; ++c) {
        classes[c] |= Letter;
        classes[c - 'a' + 'A'] |= Letter;
    }
    classes['_'] |= Letter;
    for (int c = '0'; c <= '9'; ++c) {
        classes[c] |= Digit | FloatChar;
    }
    for (char c : {'.', '+', '-', 'e', 'E'}) {
        classes[static_cast<unsigned char>(c)] |= FloatChar;
    }
    for (char c : {'\'', '\r', '\n'}) {
        classes[static_cast<unsigned char>(c)] |= StringStop;
    }
    return classes;
}

// Indexed by the byte cast to unsigned, so bytes above 127 stay in range.
constexpr std::array<unsigned char, 256> CharClasses = MakeCharClasses();

// -1 marks a byte that is not a hexadecimal digit; both letter cases count as digits.
constexpr std::array<signed char, 256> MakeHexValues() {
    std::array<signed char, 256> values{};
    values.fill(-1);
    for (int c = 0; c < 10; ++c) {
        values['0' + c] = static_cast<signed char>(c);
    }
    for (int c = 0; c < 6; ++c) {
        values['A' + c] = static_cast<signed char>(10 + c);
        values['a' + c] = static_cast<signed char>(10 + c);
    }
    return values;
}

constexpr std::array<signed char, 256> HexValues = MakeHexValues();

bool Is(char c, unsigned char charClass) {
    return CharClasses[static_cast<unsigned char>(c)] & charClass;
}

bool IsLetter(char c) {
    return Is(c, Letter);
}

bool IsDigit(char c) {
    return Is(c, Digit);
}

bool IsSymbolChar(char c) {
    return Is(c, Letter | Digit);
}

bool IsBlank(char c) {
    return Is(c, Blank);
}

int HexValue(char c) {
    return HexValues[static_cast<unsigned char>(c)];
}

// found tells whether c is a kind letter. Without one, the kind is Extended.
TFormFloatKind KindOfSuffix(char c, bool& found) {
    found = true;
    switch (c) {
        case 's':
        case 'S':
            return TFormFloatKind::Single;
        case 'c':
        case 'C':
            return TFormFloatKind::Currency;
        case 'd':
        case 'D':
            return TFormFloatKind::Date;
        default:
            found = false;
            return TFormFloatKind::Extended;
    }
}

// Calls piece(quoted, begin, end) for each quoted piece (the text between the apostrophes, with
// doubled apostrophes still doubled) and code(value) for each "#" piece of a scanned token.
template <typename Quoted, typename Code>
void ForEachPiece(const char* p, const char* end, Quoted quoted, Code code) {
    // Expects a token that ScanString accepted: the pieces follow each other with no gaps, and
    // every quoted piece has its closing apostrophe, which the inner loop relies on to stop. A "#"
    // with no digits gives code 0.
    while (p < end) {
        if (*p == '#') {
            int value = 0;
            for (++p; p < end && IsDigit(*p); ++p) {
                value = value * 10 + (*p - '0');
            }
            code(value);
            continue;
        }
        const char* begin = ++p;
        // Stops at an apostrophe that is not followed by another, stepping over doubled ones as
        // pairs; for example, 'it''s' gives begin and end around it''s.
        while (!(p[0] == '\'' && (p + 1 == end || p[1] != '\''))) {
            p += p[0] == '\'' ? 2 : 1;
        }
        quoted(begin, p);
        ++p;
    }
}

}  // namespace

TFormTextTokenizer::TFormTextTokenizer(const QByteArray& text) : FText(text) {
    FPos = FText.constData();
    // Text after the first zero byte is ignored.
    const void* zero = std::memchr(FPos, 0, FText.size());
    FEnd = zero ? static_cast<const char*>(zero) : FPos + FText.size();
    // Checks the first line and reads the first token, so Token() is valid right after
    // construction.
    StartLine();
    Next();
}

// Callers check first that the lengths match, as IsSymbol does. Only A to Z are folded, so
// lowerCaseWord must already be in lower case.
bool TFormTextTokenizer::IsLowerCaseOf(std::string_view lowerCaseWord) const {
    for (size_t i = 0; i < lowerCaseWord.size(); ++i) {
        const char c = FTokenStart[i];
        const char lower = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        if (lowerCaseWord[i] != lower) {
            return false;
        }
    }
    return true;
}

void TFormTextTokenizer::Next() {
    SkipBlanks();
    FTokenStart = FPos;
    FTokenLine = FLine;
    // At the end the token is empty, and further calls keep returning EndOfText.
    if (FPos == FEnd) {
        FToken = TFormToken::EndOfText;
        FTokenEnd = FPos;
        return;
    }
    const char c = *FPos;
    if (IsLetter(c)) {
        ScanSymbol();
    } else if (c == '\'' || c == '#') {
        ScanString();
    } else if (c == '-' || IsDigit(c)) {
        ScanNumber();
    } else if (c == '$') {
        ScanHexNumber();
    } else {
        // Any other byte, such as '=' or '{', is a one-byte Char token.
        FToken = TFormToken::Char;
        FTokenEnd = ++FPos;
    }
}

void TFormTextTokenizer::ExtendDottedSymbol() {
    while (FPos < FEnd && *FPos == '.') {
        // A dot must be followed directly by a letter, so "Font.Name" becomes one symbol while
        // "Font." is an error. ScanSymbol moves FTokenEnd while FTokenStart stays put.
        if (FPos + 1 == FEnd || !IsLetter(FPos[1])) {
            Error(QStringLiteral("Identifier expected"));
        }
        ++FPos;
        ScanSymbol();
    }
}

qint64 TFormTextTokenizer::IntegerValue() const {
    const char* p = FTokenStart;
    const bool negative = !FHex && *p == '-';
    p += negative ? 1 : 0;
    // Up to 18 digits always fit in a qint64, so they are summed directly. Hex tokens (whose text
    // starts with '$'), a lone '-' and longer numbers go through StrToInt64 instead.
    if (FHex || p == FTokenEnd || FTokenEnd - p > 18) {
        return StrToInt64(Text());
    }
    qint64 value = 0;
    for (; p < FTokenEnd; ++p) {
        value = value * 10 + (*p - '0');
    }
    return negative ? -value : value;
}

double TFormTextTokenizer::FloatValue() const {
    return StrToFloat(Text(), u'.');
}

QString TFormTextTokenizer::StringValue() const {
    // Unicode tokens and byte strings that are pure ASCII are decoded unit by unit; only byte
    // strings with high bytes go through the character set.
    if (FWide || !FHighBytes) {
        return DecodeUnits();
    }
    QByteArray bytes;
    AppendStringBytes(bytes);
    return FromProcessCharset(bytes);
}

void TFormTextTokenizer::AppendStringBytes(QByteArray& bytes) const {
    const qsizetype start = bytes.size();
    // The token's length bounds the output, because each output byte takes at least one source
    // byte; the excess is cut off at the end.
    bytes.resize(start + (FTokenEnd - FTokenStart));
    char* out = bytes.data() + start;
    ForEachPiece(
        FTokenStart, FTokenEnd,
        [&out](const char* p, const char* end) {
            for (; p < end; p += *p == '\'' ? 2 : 1) {
                *out++ = *p;
            }
        },
        [&out](int code) { *out++ = char(code); });
    bytes.truncate(out - bytes.constData());
}

// Bytes that are not UTF-8 are kept one character per byte rather than lost.
QString TFormTextTokenizer::FromProcessCharset(const QByteArray& bytes) {
    // Stateless, so each call decodes its bytes on their own. On any invalid sequence, the whole
    // string is read as Latin-1 instead.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

QByteArray TFormTextTokenizer::ReadBinary() {
    // Half the bytes up to the first '}', or up to the text's end, bound the decoded length, since
    // each byte needs two hex digits.
    const void* brace = std::memchr(FPos, '}', FEnd - FPos);
    const char* limit = brace ? static_cast<const char*>(brace) : FEnd;
    QByteArray bytes((limit - FPos) / 2, Qt::Uninitialized);
    char* out = bytes.data();
    for (;;) {
        // Blanks, including line ends, may sit between pairs, and SkipBlanks keeps the line count
        // and the length check running.
        SkipBlanks();
        int high = 0;
        int low = 0;
        while (FPos + 1 < FEnd && (high = HexValue(FPos[0])) >= 0 &&
               (low = HexValue(FPos[1])) >= 0) {
            *out++ = char(high << 4 | low);
            FPos += 2;
        }
        if (FPos < FEnd && *FPos == '}') {
            break;
        }
        // Anything after the pairs that is neither '}' nor a blank is an error reported on the
        // current line; this covers a lone digit and the text's end.
        if (FPos == FEnd || !IsBlank(*FPos)) {
            Fail(QStringLiteral("Invalid binary value"), FLine);
        }
    }
    // Steps past '}' and reads the next token, so the caller continues as it would after any other
    // token.
    ++FPos;
    bytes.truncate(out - bytes.constData());
    Next();
    return bytes;
}

void TFormTextTokenizer::Error(const QString& message) const {
    Fail(message, FTokenLine);
}

void TFormTextTokenizer::SkipBlanks() {
    const char* p = FPos;
    while (p < FEnd && IsBlank(*p)) {
        // FPos is moved past each LF before StartLine is called, because StartLine measures the
        // new line from FPos. CR is an ordinary blank.
        if (*p++ == '\n') {
            FPos = p;
            ++FLine;
            StartLine();
        }
    }
    FPos = p;
}

// Only the line's own bytes are searched, so checking every line keeps reading linear.
void TFormTextTokenizer::StartLine() {
    // When the rest of the text fits in MaxLineLength bytes, no line can be too long. Otherwise an
    // LF must come within the next MaxLineLength bytes; for example, 4095 characters plus the LF
    // pass.
    if (FEnd - FPos <= MaxLineLength) {
        return;
    }
    if (!std::memchr(FPos, '\n', MaxLineLength)) {
        Fail(QStringLiteral("Line too long"), FLine);
    }
}

void TFormTextTokenizer::ScanSymbol() {
    FToken = TFormToken::Symbol;
    while (FPos < FEnd && IsSymbolChar(*FPos)) {
        ++FPos;
    }
    FTokenEnd = FPos;
}

void TFormTextTokenizer::ScanString() {
    FToken = TFormToken::String;
    FWide = false;
    FHighBytes = false;
    // Starts true only when the token begins with an apostrophe. Any "#" piece, a doubled
    // apostrophe or a second quoted piece clears it.
    FSinglePiece = *FPos == '\'';
    // Pieces join with nothing between them, so 'a'#13#10'b' is a single token.
    while (FPos < FEnd && (*FPos == '#' || *FPos == '\'')) {
        if (*FPos == '\'') {
            ScanQuotedPiece();
            continue;
        }
        FSinglePiece = false;
        int code = 0;
        for (++FPos; FPos < FEnd && IsDigit(*FPos); ++FPos) {
            code = code * 10 + (*FPos - '0');
            // The check runs after each digit, so the code cannot overflow int, and anything above
            // MaxCodeUnit is rejected.
            if (code > MaxCodeUnit) {
                Error(QStringLiteral("Invalid string constant"));
            }
        }
        FWide = FWide || code > 127;
    }
    FTokenEnd = FPos;
}

// From the opening apostrophe past the closing one; "''" stands for one apostrophe.
void TFormTextTokenizer::ScanQuotedPiece() {
    const bool first = FPos == FTokenStart;
    unsigned char high = 0;
    for (++FPos;; ++FPos) {
        while (FPos < FEnd && !Is(*FPos, StringStop)) {
            // OR-ing every byte sets bit 7 of high exactly when some byte is above 127.
            high |= static_cast<unsigned char>(*FPos);
            ++FPos;
        }
        // A CR, an LF or the end of the text before the closing apostrophe is an error, so a
        // quoted piece stays on one line.
        if (FPos == FEnd || *FPos != '\'') {
            Error(QStringLiteral("Invalid string constant"));
        }
        if (FPos + 1 == FEnd || FPos[1] != '\'') {
            break;
        }
        FSinglePiece = false;
        ++FPos;
    }
    ++FPos;
    FHighBytes = FHighBytes || high > 127;
    // Only the token's first piece can keep the flag set.
    FSinglePiece = FSinglePiece && first;
}

void TFormTextTokenizer::ScanNumber() {
    FToken = TFormToken::Integer;
    FHex = false;
    FFloatKind = TFormFloatKind::Extended;
    // The first byte, '-' or a digit, is taken without checking.
    ++FPos;
    while (FPos < FEnd && IsDigit(*FPos)) {
        ++FPos;
    }
    // Any FloatChar after the digits makes the token a Float and takes the whole run, as in
    // "1.5e+3".
    if (FPos < FEnd && Is(*FPos, FloatChar)) {
        FToken = TFormToken::Float;
        while (FPos < FEnd && Is(*FPos, FloatChar)) {
            ++FPos;
        }
    }
    FTokenEnd = FPos;
    bool suffix = false;
    // A kind letter right after the number makes it a Float; the letter is consumed but left out
    // of Text(). For example, "12c" has Text "12" and kind Currency.
    if (FPos < FEnd) {
        FFloatKind = KindOfSuffix(*FPos, suffix);
    }
    if (suffix) {
        FToken = TFormToken::Float;
        ++FPos;
    }
}

void TFormTextTokenizer::ScanHexNumber() {
    FToken = TFormToken::Integer;
    FHex = true;
    ++FPos;
    // Text() keeps the '$' for StrToInt64.
    while (FPos < FEnd && HexValue(*FPos) >= 0) {
        ++FPos;
    }
    FTokenEnd = FPos;
}

// Each "#" code one UTF-16 unit, each byte inside apostrophes the character with its code.
QString TFormTextTokenizer::DecodeUnits() const {
    if (FSinglePiece) {
        // A single ASCII piece maps byte for byte, skipping the two apostrophes.
        return QString::fromLatin1(FTokenStart + 1, FTokenEnd - FTokenStart - 2);
    }
    // The token's length bounds the number of units, and the rest is truncated.
    QString text(FTokenEnd - FTokenStart, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    ForEachPiece(
        FTokenStart, FTokenEnd,
        [&out](const char* p, const char* end) {
            for (; p < end; p += *p == '\'' ? 2 : 1) {
                *out++ = static_cast<unsigned char>(*p);
            }
        },
        [&out](int code) { *out++ = char16_t(code); });
    text.truncate(out - reinterpret_cast<const char16_t*>(text.constData()));
    return text;
}

void TFormTextTokenizer::Fail(const QString& message, int line) const {
    throw EParserError(QStringLiteral("%s on line %d"), {message, line});
}
