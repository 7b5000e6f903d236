#pragma once

// The "like" comparison of Jet as the programs rely on it: "%" matches any run of characters,
// "_" exactly one, and letters match whatever their case, accented letters (á, Ő, ű ...)
// included. An escape character, when given, makes the next pattern character literal.
//
// A pattern is read once and then matched against many texts, all in UTF-8 as SQLite holds
// them; plain ASCII text is compared byte by byte without decoding.

#include <QByteArrayView>

#include <optional>
#include <vector>

class TLikePattern {
  public:
    TLikePattern(QByteArrayView utf8Pattern, std::optional<char32_t> escape);

    std::optional<char32_t> Escape() const { return FEscape; }
    bool Matches(QByteArrayView utf8Text) const;

    // The first character of a UTF-8 text and its length in bytes; a byte that starts no valid
    // sequence stands for itself. Nothing for an empty text.
    static std::optional<char32_t> FirstChar(QByteArrayView utf8, qsizetype* length = nullptr);

  private:
    enum class TTokenKind : quint8 { Literal, AnyOne, AnyRun };
    struct TToken {
        TTokenKind Kind;
        char32_t Char;  // case-folded
    };

    std::vector<TToken> FTokens;
    std::optional<char32_t> FEscape;
};
