/*
 * Parses stored form text by recursive descent over the tokenizer into a tree of objects,
 * properties and values. ParseObject, ParseList and ParseCollection call one another for nested
 * blocks, and each holds a TNestingGuard on the shared depth FNesting. Blocks gather properties,
 * children and list elements on shared scratch vectors. Each block notes the vector's size on
 * entry, nested blocks push and take above that mark, and TakeFrom moves out only the block's own
 * entries. Every syntax error goes through the tokenizer's Error.
 */
#include "controls/FormTextParser.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

#include <limits>

namespace {

// The message for a missing keyword or number; CharExpected gives the same message for one
// expected character.
QString Expected(const QString& what) {
    return Format(QStringLiteral("%s expected"), {what});
}

QString CharExpected(char c) {
    return Format(QStringLiteral("''%s'' expected"), {QString(QLatin1Char(c))});
}

// Moves what was pushed since mark into a list of exactly that size.
template <typename T>
QList<T> TakeFrom(std::vector<T>& stack, size_t mark) {
    // Example: with mark 3 and five entries in all, the list gets entries 3 and 4 and the stack
    // shrinks back to 3, so the enclosing block's entries stay.
    QList<T> list;
    list.reserve(qsizetype(stack.size() - mark));
    for (size_t i = mark; i < stack.size(); ++i) {
        list.append(std::move(stack[i]));
    }
    stack.resize(mark);
    return list;
}

}  // namespace

// Counts one nesting level for the life of a parse call, and the destructor gives it back, also
// while an error unwinds. The constructor undoes its own increment before raising, because no
// destructor runs for an object whose constructor threw.
class TFormTextParser::TNestingGuard {
  public:
    explicit TNestingGuard(TFormTextParser& parser) : FParser(parser) {
        if (++FParser.FNesting > MaxNesting) {
            --FParser.FNesting;
            FParser.FTokenizer.Error(QStringLiteral("Nesting too deep"));
        }
    }
    ~TNestingGuard() { --FParser.FNesting; }
    TNestingGuard(const TNestingGuard&) = delete;
    TNestingGuard& operator=(const TNestingGuard&) = delete;

  private:
    TFormTextParser& FParser;
};

TFormTextParser::TFormTextParser(const QByteArray& text) : FTokenizer(text) {}

// Leaves the tokenizer on the root's "end", so nothing after it is read.
TFormObject TFormTextParser::ParseRoot() {
    return ParseObject();
}

bool TFormTextParser::AtObjectKeyword() const {
    return FTokenizer.IsSymbol("object") || FTokenizer.IsSymbol("inherited") ||
           FTokenizer.IsSymbol("inline");
}

bool TFormTextParser::AtBlockKeyword() const {
    // A block's property list ends at one of these: a child object or the block's own "end".
    return AtObjectKeyword() || FTokenizer.IsSymbol("end");
}

QString TFormTextParser::ExpectSymbol() {
    if (FTokenizer.Token() != TFormToken::Symbol) {
        FTokenizer.Error(QStringLiteral("Identifier expected"));
    }
    QString symbol = FTokenizer.Text();
    FTokenizer.Next();
    return symbol;
}

// After "[": the order number and "]".
int TFormTextParser::ParsePosition() {
    // Only a non-negative number that fits an int is accepted; any other number gets the same
    // message as a missing one.
    if (FTokenizer.Token() != TFormToken::Integer) {
        FTokenizer.Error(Expected(QStringLiteral("Number")));
    }
    const qint64 position = FTokenizer.IntegerValue();
    if (position < 0 || position > std::numeric_limits<int>::max()) {
        FTokenizer.Error(Expected(QStringLiteral("Number")));
    }
    FTokenizer.Next();
    if (!FTokenizer.IsChar(']')) {
        FTokenizer.Error(CharExpected(']'));
    }
    FTokenizer.Next();
    return int(position);
}

TFormObject TFormTextParser::ParseObject() {
    TNestingGuard nesting(*this);
    TFormObject object;
    object.Line = FTokenizer.Line();
    // A plain "object" block leaves Keyword as TFormObject holds it by default; only "inherited"
    // and "inline" set it.
    if (FTokenizer.IsSymbol("inherited")) {
        object.Keyword = QStringLiteral("inherited");
    } else if (FTokenizer.IsSymbol("inline")) {
        object.Keyword = QStringLiteral("inline");
    } else if (!FTokenizer.IsSymbol("object")) {
        FTokenizer.Error(Expected(QStringLiteral("OBJECT")));
    }
    FTokenizer.Next();
    object.ClassName = ExpectSymbol();
    // With a colon, the first symbol was the name: "object Button1: TButton" gives Name Button1
    // and ClassName TButton, while "object TButton" sets only ClassName.
    if (FTokenizer.IsChar(':')) {
        FTokenizer.Next();
        object.Name = object.ClassName;
        object.ClassName = ExpectSymbol();
    }
    if (FTokenizer.IsChar('[')) {
        FTokenizer.Next();
        object.Position = ParsePosition();
    }
    const size_t propertyMark = FProperties.size();
    while (!AtBlockKeyword()) {
        FProperties.push_back(ParseProperty());
    }
    object.Properties = TakeFrom(FProperties, propertyMark);
    const size_t childMark = FObjects.size();
    while (!FTokenizer.IsSymbol("end")) {
        // Once children have begun, anything but another object or "end", a property line
        // included, is refused.
        if (!AtObjectKeyword()) {
            FTokenizer.Error(Expected(QStringLiteral("OBJECT")));
        }
        FObjects.push_back(ParseObject());
        // The child returns standing on its own "end"; this step moves past it, and this block's
        // "end" is left for its caller.
        FTokenizer.Next();
    }
    object.Children = TakeFrom(FObjects, childMark);
    return object;
}

// Blanks may stand around the dots of a path; a path written without them is taken in one piece.
TFormProperty TFormTextParser::ParseProperty() {
    TFormProperty property;
    property.Line = FTokenizer.Line();
    if (FTokenizer.Token() != TFormToken::Symbol) {
        FTokenizer.Error(QStringLiteral("Identifier expected"));
    }
    const char* spanBegin = FTokenizer.Text().begin();
    const char* spanEnd = FTokenizer.Text().end();
    bool blanks = false;
    FTokenizer.Next();
    while (FTokenizer.IsChar('.')) {
        const char* dot = FTokenizer.Text().begin();
        FTokenizer.Next();
        if (FTokenizer.Token() != TFormToken::Symbol) {
            FTokenizer.Error(QStringLiteral("Identifier expected"));
        }
        const QLatin1StringView part = FTokenizer.Text();
        // A gap before or after a dot switches to building the path piece by piece: "Font.Name"
        // stays one span of the text, while "Font . Name" gives "Font" with ".Name" appended.
        if (!blanks && (dot != spanEnd || part.begin() != dot + 1)) {
            blanks = true;
            property.Path = QLatin1StringView(spanBegin, spanEnd);
        }
        if (blanks) {
            property.Path += u'.';
            property.Path += part;
        } else {
            spanEnd = part.end();
        }
        FTokenizer.Next();
    }
    if (!blanks) {
        property.Path = QLatin1StringView(spanBegin, spanEnd);
    }
    if (!FTokenizer.IsChar('=')) {
        FTokenizer.Error(CharExpected('='));
    }
    FTokenizer.Next();
    property.Value = ParseValue();
    return property;
}

// Chooses the reader from the current token; of the character tokens only "[", "(", "<" and "{"
// open a value, and "{" is read whole by the tokenizer's ReadBinary.
TFormValue TFormTextParser::ParseValue() {
    switch (FTokenizer.Token()) {
        case TFormToken::String:
            return ParseString();
        case TFormToken::Integer: {
            TFormValue value = TFormValue::FromInteger(FTokenizer.IntegerValue());
            FTokenizer.Next();
            return value;
        }
        case TFormToken::Float: {
            TFormValue value =
                TFormValue::FromFloat(FTokenizer.FloatValue(), FTokenizer.FloatKind());
            FTokenizer.Next();
            return value;
        }
        case TFormToken::Symbol:
            return ParseIdentifier();
        case TFormToken::Char:
            if (FTokenizer.IsChar('[')) {
                return ParseSet();
            }
            if (FTokenizer.IsChar('(')) {
                return ParseList();
            }
            if (FTokenizer.IsChar('<')) {
                return ParseCollection();
            }
            if (FTokenizer.IsChar('{')) {
                return TFormValue::FromBinary(FTokenizer.ReadBinary());
            }
            break;
        case TFormToken::EndOfText:
            break;
    }
    FTokenizer.Error(QStringLiteral("Invalid property value"));
}

TFormValue TFormTextParser::ParseIdentifier() {
    FTokenizer.ExtendDottedSymbol();
    TFormValue value;
    // false, true, nil and null become their own kinds; any other symbol, as it stands after
    // ExtendDottedSymbol, is kept as identifier text.
    if (FTokenizer.IsSymbol("false")) {
        value = TFormValue::FromBoolean(false);
    } else if (FTokenizer.IsSymbol("true")) {
        value = TFormValue::FromBoolean(true);
    } else if (FTokenizer.IsSymbol("nil")) {
        value = TFormValue::NilValue();
    } else if (FTokenizer.IsSymbol("null")) {
        value = TFormValue::NullValue();
    } else {
        value = TFormValue::FromIdentifier(FTokenizer.Text());
    }
    FTokenizer.Next();
    return value;
}

TFormValue TFormTextParser::ParseString() {
    QString text = FTokenizer.StringValue();
    bool wide = FTokenizer.StringIsWide();
    FTokenizer.Next();
    // Parts joined by "+" form one value: 'ab' + 'cd' gives "abcd", wide when any part was wide;
    // anything but a string after "+" is an error.
    while (FTokenizer.IsChar('+')) {
        FTokenizer.Next();
        if (FTokenizer.Token() != TFormToken::String) {
            FTokenizer.Error(QStringLiteral("String expected"));
        }
        text += FTokenizer.StringValue();
        wide = wide || FTokenizer.StringIsWide();
        FTokenizer.Next();
    }
    return wide ? TFormValue::FromWString(text) : TFormValue::FromString(text);
}

// Members are symbols or integers, the integers kept as decimal text, with a comma before each
// member but the first; "[]" is empty, and "[a,]" is refused.
TFormValue TFormTextParser::ParseSet() {
    QStringList members;
    FTokenizer.Next();
    while (!FTokenizer.IsChar(']')) {
        if (!members.isEmpty()) {
            if (!FTokenizer.IsChar(',')) {
                FTokenizer.Error(CharExpected(','));
            }
            FTokenizer.Next();
        }
        if (FTokenizer.Token() == TFormToken::Symbol) {
            members.append(FTokenizer.Text());
        } else if (FTokenizer.Token() == TFormToken::Integer) {
            members.append(QString::number(FTokenizer.IntegerValue()));
        } else {
            FTokenizer.Error(QStringLiteral("Identifier expected"));
        }
        FTokenizer.Next();
    }
    FTokenizer.Next();
    return TFormValue::FromSet(members);
}

TFormValue TFormTextParser::ParseList() {
    TNestingGuard nesting(*this);
    const size_t mark = FElements.size();
    FTokenizer.Next();
    // Elements follow one another with no separator until ")"; they wait on FElements above the
    // mark and are moved into the list at the end.
    while (!FTokenizer.IsChar(')')) {
        FElements.push_back(ParseValue());
    }
    FTokenizer.Next();
    TFormValue list = TFormValue::FromList({});
    list.Elements = TakeFrom(FElements, mark);
    return list;
}

TFormValue TFormTextParser::ParseCollection() {
    TNestingGuard nesting(*this);
    QList<TFormItem> items;
    FTokenizer.Next();
    while (!FTokenizer.IsChar('>')) {
        if (!FTokenizer.IsSymbol("item")) {
            FTokenizer.Error(Expected(QStringLiteral("item")));
        }
        items.append(ParseItem());
    }
    FTokenizer.Next();
    return TFormValue::FromCollection(items);
}

// Starts on the "item" keyword, which the first step passes; an item holds an optional position
// and properties only, up to its "end", which is passed too.
TFormItem TFormTextParser::ParseItem() {
    TFormItem item;
    item.Line = FTokenizer.Line();
    FTokenizer.Next();
    if (FTokenizer.IsChar('[')) {
        FTokenizer.Next();
        item.Position = ParsePosition();
    }
    const size_t mark = FProperties.size();
    while (!FTokenizer.IsSymbol("end")) {
        FProperties.push_back(ParseProperty());
    }
    item.Properties = TakeFrom(FProperties, mark);
    FTokenizer.Next();
    return item;
}

TFormObject ParseFormText(const QByteArray& text) {
    TDecimalSeparatorGuard separator(u'.');
    // A new parser per call, so the nesting count and the scratch vectors start empty.
    TFormTextParser parser(text);
    return parser.ParseRoot();
}
