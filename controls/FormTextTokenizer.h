#pragma once

// Splits a stored form text into symbols, strings, numbers and single characters. Counts lines
// from 1 and holds every line to the reader's buffer of MaxLineLength bytes, line end included.
// A byte 0 ends the text.

#include "controls/FormTree.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>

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
    bool IsSymbol(const char* lowerCaseWord) const;
    // The token as written; for a number without its kind letter.
    QLatin1StringView Text() const;

    // Takes ".Name" parts that follow the current symbol with no blank between into it.
    void ExtendDottedSymbol();

    // Raises EConvertError ("'%s' is not a valid integer value") for a lone "-" or "$" and for
    // numbers outside 64 bits.
    qint64 IntegerValue() const;
    // Converts with the process's decimal separator ("'%s' is not a valid floating point value").
    double FloatValue() const;
    TFormFloatKind FloatKind() const { return FFloatKind; }
    bool StringIsWide() const { return FWide; }
    QString StringValue() const;

    // The current token is "{": reads the hexadecimal pairs up to "}" and moves on past it.
    QByteArray ReadBinary();

    // EParserError "<message> on line <line of the current token>".
    [[noreturn]] void Error(const QString& message) const;

  private:
    void SkipBlanks();
    void StartLine();
    void ScanSymbol();
    void ScanString();
    void ScanNumber();
    void ScanHexNumber();
    QString DecodeUnits() const;
    QString DecodeBytes() const;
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
    bool FHighBytes = false;  // a byte above 127 inside apostrophes
    bool FHex = false;
};
