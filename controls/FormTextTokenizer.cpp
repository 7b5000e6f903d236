/*
 * Cuts a form text into tokens one at a time, keeping the current token as a start and end pointer
 * into its own copy of the text. Next skips blanks, counts lines and picks a scanner by the first
 * byte. Each scanner moves FPos past the token and sets the kind flags that the value getters
 * later read. The getters convert the current token on demand, so call them before the next Next.
 * ReadBinary and ExtendDottedSymbol read on from FPos, which lies just past the current token.
 */
#include "controls/FormTextTokenizer.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

#include <QStringDecoder>

#include <cstring>

namespace {

constexpr int MaxCodeUnit = 0xFFFF;

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSymbolChar(char c) {
    return IsLetter(c) || IsDigit(c);
}

bool IsBlank(char c) {
    // The cast makes bytes above 127 non-blank, so they reach Next and become Char tokens.
    return static_cast<unsigned char>(c) <= ' ';
}

bool IsFloatChar(char c) {
    return IsDigit(c) || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E';
}

// Sets found to false and returns Extended for any byte that is not a kind letter.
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

// Returns -1 for a byte that is not a hexadecimal digit, which ends the scans that use it.
int HexValue(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// Calls piece(quoted, begin, end) for each quoted piece (the text between the apostrophes, with
// doubled apostrophes still doubled) and code(value) for each "#" piece of a scanned token.
template <typename Quoted, typename Code>
void ForEachPiece(const char* p, const char* end, Quoted quoted, Code code) {
    // The token has passed ScanString, so any piece not starting with "#" opens with an apostrophe
    // and has a closing one.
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
        // A doubled apostrophe is stepped over as a pair, so the loop stops only at the apostrophe
        // that closes the piece.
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
    // The text ends at its first zero byte, and the bytes after it are never read.
    const void* zero = std::memchr(FPos, 0, FText.size());
    FEnd = zero ? static_cast<const char*>(zero) : FPos + FText.size();
    StartLine();
    // Reads the first token at once, so Token is valid right after construction.
    Next();
}

bool TFormTextTokenizer::IsSymbol(const char* lowerCaseWord) const {
    if (FToken != TFormToken::Symbol) {
        return false;
    }
    const qsizetype length = FTokenEnd - FTokenStart;
    for (qsizetype i = 0; i < length; ++i) {
        const char c = FTokenStart[i];
        const char lower = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        if (lowerCaseWord[i] != lower) {
            return false;
        }
    }
    // A word longer than the token fails here on its next byte; a shorter one fails in the loop
    // when its terminator meets a symbol byte. For example, "Obj" against "object" gives false.
    return lowerCaseWord[length] == 0;
}

QLatin1StringView TFormTextTokenizer::Text() const {
    return QLatin1StringView(FTokenStart, FTokenEnd - FTokenStart);
}

void TFormTextTokenizer::Next() {
    SkipBlanks();
    FTokenStart = FPos;
    FTokenLine = FLine;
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
        FToken = TFormToken::Char;
        FTokenEnd = ++FPos;
    }
}

void TFormTextTokenizer::ExtendDottedSymbol() {
    while (FPos < FEnd && *FPos == '.') {
        // A dot followed by a non-letter, or at the end of the text, raises the error on the
        // token's line.
        if (FPos + 1 == FEnd || !IsLetter(FPos[1])) {
            Error(QStringLiteral("Identifier expected"));
        }
        ++FPos;
        // FTokenStart stays put, so ScanSymbol lengthens the current token: "Form1.Button1"
        // becomes one Symbol.
        ScanSymbol();
    }
}

qint64 TFormTextTokenizer::IntegerValue() const {
    const char* p = FTokenStart;
    const bool negative = !FHex && *p == '-';
    p += negative ? 1 : 0;
    // At most 18 digits cannot overflow 64 bits, because 999,999,999,999,999,999 is below 2^63.
    // Hex numbers, a lone "-" and longer numbers are handed to StrToInt64.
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
    return StrToFloat(Text());
}

QString TFormTextTokenizer::StringValue() const {
    // When no byte inside the apostrophes is above 127, each byte maps to itself. A wide string
    // takes its # codes as UTF-16 units.
    return FWide || !FHighBytes ? DecodeUnits() : DecodeBytes();
}

QByteArray TFormTextTokenizer::ReadBinary() {
    const void* brace = std::memchr(FPos, '}', FEnd - FPos);
    const char* limit = brace ? static_cast<const char*>(brace) : FEnd;
    // Every output byte takes two input bytes before the "}", so half that span is an upper bound.
    QByteArray bytes((limit - FPos) / 2, Qt::Uninitialized);
    char* out = bytes.data();
    for (;;) {
        SkipBlanks();
        int high = 0;
        int low = 0;
        // Stops at a blank, the "}", an odd lone digit or any other byte. Only a blank lets the
        // outer loop go on.
        while (FPos + 1 < FEnd && (high = HexValue(FPos[0])) >= 0 &&
               (low = HexValue(FPos[1])) >= 0) {
            *out++ = char(high << 4 | low);
            FPos += 2;
        }
        if (FPos < FEnd && *FPos == '}') {
            break;
        }
        if (FPos == FEnd || !IsBlank(*FPos)) {
            // Reports FLine, the line being read, not the line of the "{" token.
            Fail(QStringLiteral("Invalid binary value"), FLine);
        }
    }
    // Steps over the "}" before reading the token that follows it.
    ++FPos;
    bytes.truncate(out - bytes.constData());
    Next();
    return bytes;
}

void TFormTextTokenizer::Error(const QString& message) const {
    Fail(message, FTokenLine);
}

void TFormTextTokenizer::SkipBlanks() {
    while (FPos < FEnd && IsBlank(*FPos)) {
        // Every byte up to the space counts as blank, "\r" and tab included. Only "\n" counts a
        // line.
        if (*FPos++ == '\n') {
            ++FLine;
            StartLine();
        }
    }
}

// Only the line's own bytes are searched, so checking every line keeps reading linear.
void TFormTextTokenizer::StartLine() {
    // When the text left fits in one buffer there is nothing to check. For example, 4096 bytes
    // left passes with no search.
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
    while (FPos < FEnd && (*FPos == '#' || *FPos == '\'')) {
        // Each "#" code is limited to 65535 while its digits are read, so the value never grows
        // past one UTF-16 unit.
        if (*FPos == '#') {
            int code = 0;
            for (++FPos; FPos < FEnd && IsDigit(*FPos); ++FPos) {
                code = code * 10 + (*FPos - '0');
                if (code > MaxCodeUnit) {
                    Error(QStringLiteral("Invalid string constant"));
                }
            }
            // A code above 127 makes the whole string wide.
            FWide = FWide || code > 127;
            continue;
        }
        for (++FPos;; ++FPos) {
            // A quoted piece may not cross a line end or the end of the text.
            if (FPos == FEnd || *FPos == '\r' || *FPos == '\n') {
                Error(QStringLiteral("Invalid string constant"));
            }
            if (*FPos == '\'') {
                if (FPos + 1 == FEnd || FPos[1] != '\'') {
                    break;
                }
                // Skips the first of a doubled apostrophe. The second one stays in the piece as a
                // plain character.
                ++FPos;
            }
            FHighBytes |= static_cast<unsigned char>(*FPos) > 127;
        }
        ++FPos;
    }
    FTokenEnd = FPos;
}

void TFormTextTokenizer::ScanNumber() {
    FToken = TFormToken::Integer;
    FHex = false;
    FFloatKind = TFormFloatKind::Extended;
    // The first byte is a "-" or a digit, and Next has already checked it.
    ++FPos;
    while (FPos < FEnd && IsDigit(*FPos)) {
        ++FPos;
    }
    // A ".", sign or exponent letter after the digits makes a Float, and the run of such bytes is
    // taken without further checks.
    if (FPos < FEnd && IsFloatChar(*FPos)) {
        FToken = TFormToken::Float;
        while (FPos < FEnd && IsFloatChar(*FPos)) {
            ++FPos;
        }
    }
    FTokenEnd = FPos;
    bool suffix = false;
    if (FPos < FEnd) {
        // A kind letter is left out of the token text. For example, "12.5s" gives Float "12.5" of
        // kind Single, and "7d" gives Float "7" of kind Date.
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
    while (FPos < FEnd && HexValue(*FPos) >= 0) {
        ++FPos;
    }
    // The text keeps its "$" for StrToInt64. A lone "$" gives empty digits.
    FTokenEnd = FPos;
}

// Each "#" code one UTF-16 unit, each byte inside apostrophes the character with its code.
QString TFormTextTokenizer::DecodeUnits() const {
    // Each output unit uses at least one byte of the token, so the token length is an upper bound.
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

// Bytes above 127 inside apostrophes go through the process's character set (UTF-8); bytes that
// are not UTF-8 are kept one character per byte rather than lost.
QString TFormTextTokenizer::DecodeBytes() const {
    QByteArray bytes(FTokenEnd - FTokenStart, Qt::Uninitialized);
    char* out = bytes.data();
    ForEachPiece(
        FTokenStart, FTokenEnd,
        [&out](const char* p, const char* end) {
            for (; p < end; p += *p == '\'' ? 2 : 1) {
                *out++ = *p;
            }
        },
        [&out](int code) { *out++ = char(code); });
    bytes.truncate(out - bytes.constData());
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    // Falling back to Latin-1 keeps one character per byte.
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

void TFormTextTokenizer::Fail(const QString& message, int line) const {
    throw EParserError(QStringLiteral("%s on line %d"), {message, line});
}
