#include "platform/data/UnicodeLike.h"

#include <QList>
#include <QString>

namespace {

enum class TTokenKind { Literal, AnyOne, AnyRun };

struct TToken {
    TTokenKind Kind;
    char32_t Char = 0;
};

char32_t Fold(char32_t c) {
    return QChar::toCaseFolded(c);
}

QList<uint> FoldedCodePoints(QStringView s) {
    QList<uint> result = s.toUcs4();
    for (uint& c : result)
        c = Fold(c);
    return result;
}

QList<TToken> Tokens(QStringView pattern, std::optional<char32_t> escape) {
    const QList<uint> chars = pattern.toUcs4();
    QList<TToken> tokens;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (escape && c == *escape && i + 1 < chars.size()) {
            tokens.append({TTokenKind::Literal, Fold(chars[++i])});
        } else if (c == U'%') {
            tokens.append({TTokenKind::AnyRun});
        } else if (c == U'_') {
            tokens.append({TTokenKind::AnyOne});
        } else {
            tokens.append({TTokenKind::Literal, Fold(c)});
        }
    }
    return tokens;
}

bool TokenTakes(const TToken& token, char32_t c) {
    return token.Kind == TTokenKind::AnyOne ||
           (token.Kind == TTokenKind::Literal && token.Char == c);
}

}  // namespace

// Greedy matching that goes back to the last "%" on a mismatch: linear in most patterns, never
// worse than pattern length times text length.
bool LikeMatches(QStringView pattern, QStringView text, std::optional<char32_t> escape) {
    const QList<TToken> tokens = Tokens(pattern, escape);
    const QList<uint> chars = FoldedCodePoints(text);
    qsizetype p = 0;
    qsizetype t = 0;
    qsizetype runToken = -1;
    qsizetype runStart = 0;
    while (t < chars.size()) {
        if (p < tokens.size() && tokens[p].Kind == TTokenKind::AnyRun) {
            runToken = p++;
            runStart = t;
        } else if (p < tokens.size() && TokenTakes(tokens[p], chars[t])) {
            ++p;
            ++t;
        } else if (runToken >= 0) {
            p = runToken + 1;
            t = ++runStart;
        } else {
            return false;
        }
    }
    while (p < tokens.size() && tokens[p].Kind == TTokenKind::AnyRun)
        ++p;
    return p == tokens.size();
}
