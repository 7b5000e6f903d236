#pragma once

// Reads a stored form text into a form tree: exactly one root object block; whatever follows
// the root's "end" is ignored. Numbers are converted with "." as decimal separator, which the
// conversion sets for its duration and restores afterwards, also on failure.
//
// Errors of the text are EParserError "<message> on line <n>"; a number token that is no valid
// number raises the conversion's EConvertError, without a line number.

#include "controls/FormTextTokenizer.h"
#include "controls/FormTree.h"

#include <QByteArray>

#include <vector>

class TFormTextParser {
  public:
    // Deeper nesting of objects, lists and collections is refused rather than risking the stack.
    static constexpr int MaxNesting = 256;

    explicit TFormTextParser(const QByteArray& text);

    TFormObject ParseRoot();

  private:
    class TNestingGuard;

    bool AtObjectKeyword() const;
    bool AtBlockKeyword() const;
    QString ExpectSymbol();
    int ParsePosition();
    TFormObject ParseObject();
    TFormProperty ParseProperty();
    TFormValue ParseValue();
    TFormValue ParseIdentifier();
    TFormValue ParseString();
    TFormValue ParseSet();
    TFormValue ParseList();
    TFormValue ParseCollection();
    TFormItem ParseItem();

    TFormTextTokenizer FTokenizer;
    int FNesting = 0;
    // Blocks collect their lines and children here and take them in one allocation at the end.
    std::vector<TFormProperty> FProperties;
    std::vector<TFormObject> FObjects;
    std::vector<TFormValue> FElements;
};

TFormObject ParseFormText(const QByteArray& text);
