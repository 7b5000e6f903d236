#pragma once

// Splits a stored form text into symbols, strings, numbers and single characters. Counts lines
// from 1 and holds every line to the reader's buffer of MaxLineLength bytes, line end included.
// A byte 0 ends the text.

#include "forms/FormTree.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>

#include <string_view>

enum class TFormToken { EndOfText, Symbol, String, Integer, Float, Char };

class TFormTextTokenizer {
  public:
    static constexpr int MaxLineLength = 4096;

    explicit TFormTextTokenizer(const QByteArray& text);

    void Next();

    TFormToken Token() const { return FToken; }
    int Line() const { return FTokenLine; }
    bool IsChar(char c) const { return FToken == TFormToken::Char && *FTokenStart == c; }
    // lowerCaseWord is compared ignoring the case of ASCII letters.
    bool IsSymbol(std::string_view lowerCaseWord) const {
        return FToken == TFormToken::Symbol &&
               FTokenEnd - FTokenStart == qsizetype(lowerCaseWord.size()) &&
               IsLowerCaseOf(lowerCaseWord);
    }
    // The token as written; for a number without its kind letter.
    QLatin1StringView Text() const {
        return QLatin1StringView(FTokenStart, FTokenEnd - FTokenStart);
    }

    // Takes ".Name" parts that follow the current symbol with no blank between into it.
    void ExtendDottedSymbol();

    // Raises EConvertError ("'%s' is not a valid integer value") for a lone "-" or "$" and for
    // numbers outside 64 bits.
    qint64 IntegerValue() const;
    // Converts with the process's decimal separator ("'%s' is not a valid floating point value").
    double FloatValue() const;
    TFormFloatKind FloatKind() const { return FFloatKind; }

    // A Unicode string token: some "#" code above 127.
    bool StringIsWide() const { return FWide; }
    // A byte above 127 inside apostrophes.
    bool StringHasHighBytes() const { return FHighBytes; }
    // One quoted piece of ASCII without doubled apostrophes: its characters are its bytes.
    bool StringIsPlain() const { return FSinglePiece && !FHighBytes; }
    QLatin1StringView PlainString() const {
        return QLatin1StringView(FTokenStart + 1, FTokenEnd - FTokenStart - 2);
    }
    // A Unicode token's code units, or a byte string's bytes through the process's character set.
    QString StringValue() const;
    // A byte string token's bytes, unconverted.
    void AppendStringBytes(QByteArray& bytes) const;
    // Bytes of byte strings to characters: UTF-8, or one character per byte where they are not.
    static QString FromProcessCharset(const QByteArray& bytes);

    // The current token is "{": reads the hexadecimal pairs up to "}" and moves on past it.
    QByteArray ReadBinary();

    // EParserError "<message> on line <line of the current token>".
    [[noreturn]] void Error(const QString& message) const;

  private:
    bool IsLowerCaseOf(std::string_view lowerCaseWord) const;
    void SkipBlanks();
    void StartLine();
    void ScanSymbol();
    void ScanString();
    void ScanQuotedPiece();
    void ScanNumber();
    void ScanHexNumber();
    QString DecodeUnits() const;
    [[noreturn]] void Fail(const QString& message, int line) const;

    QByteArray FText;
    const char* FPos = nullptr;
    const char* FEnd = nullptr;
    int FLine = 1;

    TFormToken FToken = TFormToken::EndOfText;
    const char* FTokenStart = nullptr;
    const char* FTokenEnd = nullptr;  // the number's text ends here, before its kind letter
    int FTokenLine = 1;
    TFormFloatKind FFloatKind = TFormFloatKind::Extended;
    bool FWide = false;
    bool FHighBytes = false;
    bool FSinglePiece = false;  // one quoted piece without doubled apostrophes
    bool FHex = false;
};
