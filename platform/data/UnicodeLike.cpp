#include "platform/data/UnicodeLike.h"

#include <QChar>

#include <array>

namespace {

// A byte that starts no valid sequence becomes a lone surrogate, which no valid character
// decodes to: it matches only the same stray byte.
constexpr char32_t kStrayByteBase = 0xDC00;

constexpr std::array<char32_t, 128> AsciiFoldTable() {
    std::array<char32_t, 128> table{};
    for (char32_t c = 0; c < 128; ++c)
        table[c] = c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
    return table;
}

constexpr std::array<char32_t, 128> kAsciiFold = AsciiFoldTable();

// Decodes the character at the start of `s` (which holds `size` > 0 bytes); gives its length.
qsizetype Decode(const unsigned char* s, qsizetype size, char32_t& c) {
    const unsigned char lead = s[0];
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    qsizetype length = 0;
    char32_t value = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        least = 0x10000;
    }
    c = kStrayByteBase + lead;
    if (length == 0 || length > size)
        return 1;
    for (qsizetype i = 1; i < length; ++i) {
        if ((s[i] & 0xC0) != 0x80)
            return 1;
        value = (value << 6) | (s[i] & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 1;
    c = value;
    return length;
}

// The case-folded character at the start of `s`; gives its length.
qsizetype FoldedAt(const unsigned char* s, qsizetype size, char32_t& c) {
    if (s[0] < 0x80) {
        c = kAsciiFold[s[0]];
        return 1;
    }
    const qsizetype length = Decode(s, size, c);
    c = QChar::toCaseFolded(c);
    return length;
}

// The first place from `from` on where a plain ASCII letter of the pattern may match: bytes
// of other ASCII characters are passed over without decoding.
qsizetype SkipToAscii(char32_t folded, const unsigned char* s, qsizetype from, qsizetype size) {
    if (folded >= 0x80)
        return from;
    while (from < size && s[from] < 0x80 && kAsciiFold[s[from]] != folded)
        ++from;
    return from;
}

const unsigned char* Bytes(QByteArrayView text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

TLikePattern::TLikePattern(QByteArrayView utf8Pattern, std::optional<char32_t> escape)
    : FEscape(escape) {
    const unsigned char* s = Bytes(utf8Pattern);
    const qsizetype size = utf8Pattern.size();
    qsizetype i = 0;
    while (i < size) {
        char32_t c = 0;
        i += Decode(s + i, size - i, c);
        if (escape && c == *escape && i < size) {
            i += FoldedAt(s + i, size - i, c);
            FTokens.push_back({TTokenKind::Literal, c});
        } else if (c == U'%') {
            // A run of "%" matches what one does.
            if (FTokens.empty() || FTokens.back().Kind != TTokenKind::AnyRun)
                FTokens.push_back({TTokenKind::AnyRun, 0});
        } else if (c == U'_') {
            FTokens.push_back({TTokenKind::AnyOne, 0});
        } else {
            FTokens.push_back({TTokenKind::Literal, QChar::toCaseFolded(c)});
        }
    }
}

// Greedy matching that goes back to the last "%" on a mismatch: linear in most patterns, never
// worse than pattern length times text length.
bool TLikePattern::Matches(QByteArrayView utf8Text) const {
    const unsigned char* s = Bytes(utf8Text);
    const qsizetype size = utf8Text.size();
    const size_t tokens = FTokens.size();
    constexpr size_t kNone = size_t(-1);
    size_t p = 0;
    qsizetype t = 0;
    size_t runToken = kNone;
    qsizetype runStart = 0;
    // Where a match of what follows the last "%" may begin.
    const auto nextStart = [&](qsizetype from) {
        const TToken& after = FTokens[runToken + 1];
        return after.Kind == TTokenKind::Literal ? SkipToAscii(after.Char, s, from, size) : from;
    };
    while (t < size) {
        if (p < tokens && FTokens[p].Kind == TTokenKind::AnyRun) {
            if (p + 1 == tokens)
                return true;  // a final "%" takes whatever is left
            runToken = p++;
            runStart = t = nextStart(t);
            continue;
        }
        char32_t c = 0;
        const qsizetype length = FoldedAt(s + t, size - t, c);
        if (p < tokens && (FTokens[p].Kind == TTokenKind::AnyOne || FTokens[p].Char == c)) {
            ++p;
            t += length;
            continue;
        }
        if (runToken == kNone)
            return false;
        p = runToken + 1;
        runStart += Decode(s + runStart, size - runStart, c);
        runStart = t = nextStart(runStart);
    }
    while (p < tokens && FTokens[p].Kind == TTokenKind::AnyRun)
        ++p;
    return p == tokens;
}

std::optional<char32_t> TLikePattern::FirstChar(QByteArrayView utf8, qsizetype* length) {
    if (utf8.isEmpty())
        return std::nullopt;
    char32_t c = 0;
    const qsizetype size = Decode(Bytes(utf8), utf8.size(), c);
    if (length)
        *length = size;
    return c;
}
