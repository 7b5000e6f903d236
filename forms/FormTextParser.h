#pragma once

// Reads a stored form text into a form tree: exactly one root object block; whatever follows
// the root's "end" is ignored. Numbers are converted with "." as decimal separator, which the
// conversion sets for its duration and restores afterwards, also on failure.
//
// Errors of the text are EParserError "<message> on line <n>"; a number token that is no valid
// number raises the conversion's EConvertError, without a line number.

#include "forms/FormTextTokenizer.h"
#include "forms/FormTree.h"

#include <QByteArray>

#include <vector>

class TFormTextParser {
  public:
    // Deeper nesting of objects, lists and collections is refused rather than risking the stack.
    static constexpr int MaxNesting = 256;
    // Longer names are rare and not worth sharing.
    static constexpr qsizetype MaxSharedLength = 64;
    static constexpr int MaxSharedProbes = 32;

    explicit TFormTextParser(const QByteArray& text);

    TFormObject ParseRoot();

  private:
    class TNestingGuard;
    struct TSharedName {
        size_t Hash = 0;
        QString Text;
    };

    bool AtObjectKeyword() const;
    bool AtBlockKeyword() const;
    QLatin1StringView ExpectSymbol();
    QString Shared(QLatin1StringView text);
    void AppendShared(QString& text, QLatin1StringView piece);
    void GrowSharedNames();
    int ParsePosition();
    void ParseObject(TFormObject& object);
    void ParseProperty(TFormProperty& property);
    QString ParsePath();
    void ParseValue(TFormValue& value);
    void ParseIdentifier(TFormValue& value);
    void ParseString(TFormValue& value);
    void ParseSet(TFormValue& value);
    void ParseList(TFormValue& value);
    void ParseCollection(TFormValue& value);
    void ParseItem(TFormItem& item);

    TFormTextTokenizer FTokenizer;
    int FNesting = 0;
    // Blocks collect their lines and children here and take them in one allocation at the end.
    std::vector<TFormProperty> FProperties;
    std::vector<TFormObject> FObjects;
    std::vector<TFormValue> FElements;
    // Paths, class names, identifiers and short strings repeat all through a text: each is made
    // once and shared.
    std::vector<TSharedName> FSharedNames;
    size_t FSharedCount = 0;
};

TFormObject ParseFormText(const QByteArray& text);
