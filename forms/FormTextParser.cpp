/*
 * Turns form text into a TFormObject tree by recursive descent over the tokenizer. ParseObject
 * reads a block's header, then its property lines until a block keyword, then its child blocks
 * until "end". ParseValue dispatches each value by token kind, and lists, collections and items
 * recurse back into it. Nested levels share three scratch stacks: each level notes the stack size
 * on entry, pushes its pieces and takes its own tail before returning, so what an outer level
 * pushed stays below the mark. Short names go through a table of shared strings, and one depth
 * count covers objects, lists and collections.
 */
#include "forms/FormTextParser.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

QString Expected(const QString& what) {
    return Format(QStringLiteral("%s expected"), {what});
}

QString CharExpected(char c) {
    return Format(QStringLiteral("''%s'' expected"), {QString(QLatin1Char(c))});
}

// Moves what was pushed since mark into a list of exactly that size.
template <typename T>
QList<T> TakeFrom(std::vector<T>& stack, size_t mark) {
    // Suppose an object has already pushed two property lines and is parsing the value of a third
    // that holds a collection. An item inside that collection marks FProperties at 2, takes
    // entries 2 onward and erases them. The object's two lines stay in place.
    const auto begin = stack.begin() + std::ptrdiff_t(mark);
    QList<T> list(std::make_move_iterator(begin), std::make_move_iterator(stack.end()));
    stack.erase(begin, stack.end());
    return list;
}

quint64 Load(const char* p, size_t size) {
    quint64 word = 0;
    // Copies size bytes, at most eight, into a zeroed word, so a short load leaves the rest of the
    // word zero.
    std::memcpy(&word, p, size);
    return word;
}

quint64 Mix(quint64 hash, quint64 word) {
    constexpr quint64 Multiplier = 0x9E3779B97F4A7C15ull;
    // The multiply spreads each input bit upward, and the shift by 29 folds high bits back down,
    // so the low bits that the table mask keeps depend on the whole word.
    hash = (hash ^ word) * Multiplier;
    return hash ^ hash >> 29;
}

// Eight bytes at a time, the last eight overlapping: names are short, and a byte-wise hash
// would cost more than the rest of the lookup.
size_t HashOf(QLatin1StringView text) {
    const char* p = text.data();
    const size_t size = size_t(text.size());
    // The length is mixed in first, so a short text, whose load is padded with zero bytes, does
    // not hash like a longer one ending in zero bytes.
    quint64 hash = Mix(0, size);
    if (size < 8) {
        // From four to seven bytes, the first four and last four bytes are joined in one word and
        // may overlap: for six bytes they cover bytes 0 to 3 and 2 to 5.
        return size_t(
            Mix(hash, size >= 4 ? Load(p, 4) << 32 | Load(p + size - 4, 4) : Load(p, size)));
    }
    // The loop stops while eight or fewer bytes are left. For 20 bytes it loads 0 to 7 and 8 to
    // 15, and the final load covers 12 to 19. For 16 bytes it loads only 0 to 7, and the final
    // load takes 8 to 15, so no word is mixed twice.
    for (size_t i = 0; i + 8 < size; i += 8) {
        hash = Mix(hash, Load(p + i, 8));
    }
    return size_t(Mix(hash, Load(p + size - 8, 8)));
}

bool SameLatin1(const QString& text, QLatin1StringView latin1) {
    if (text.size() != latin1.size()) {
        return false;
    }
    const QChar* units = text.constData();
    for (qsizetype i = 0; i < latin1.size(); ++i) {
        // The byte is read unsigned so that a Latin-1 byte above 127 compares with its code point
        // rather than with a negative value.
        if (units[i].unicode() != static_cast<unsigned char>(latin1.data()[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Counts one level of object, list or collection nesting in the parser's FNesting for as long as
// the guard lives.
class TFormTextParser::TNestingGuard {
  public:
    explicit TNestingGuard(TFormTextParser& parser) : FParser(parser) {
        // The count is undone before raising because, if Error throws, the destructor of a guard
        // whose constructor did not finish never runs.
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
    TFormObject root;
    ParseObject(root);
    return root;
}

bool TFormTextParser::AtObjectKeyword() const {
    return FTokenizer.IsSymbol("object") || FTokenizer.IsSymbol("inherited") ||
           FTokenizer.IsSymbol("inline");
}

bool TFormTextParser::AtBlockKeyword() const {
    return FTokenizer.IsSymbol("end") || AtObjectKeyword();
}

QLatin1StringView TFormTextParser::ExpectSymbol() {
    if (FTokenizer.Token() != TFormToken::Symbol) {
        FTokenizer.Error(QStringLiteral("Identifier expected"));
    }
    const QLatin1StringView symbol = FTokenizer.Text();
    FTokenizer.Next();
    return symbol;
}

QString TFormTextParser::Shared(QLatin1StringView text) {
    // An empty text never enters the table, where a null Text marks a free slot. The string
    // returned is non-null, so AppendShared counts an empty first piece as taken.
    if (text.isEmpty()) {
        return QStringLiteral("");
    }
    if (text.size() > MaxSharedLength) {
        return QString(text);
    }
    const size_t hash = HashOf(text);
    // Growth keeps the table at most half full: with 256 slots and 128 names, 2 * 129 exceeds 256
    // and the table doubles. The first call finds no slots and creates 256.
    if (2 * (FSharedCount + 1) > FSharedNames.size()) {
        GrowSharedNames();
    }
    // Bounded probing keeps a text made to collide linear; a name not found in time is simply
    // not shared.
    const size_t mask = FSharedNames.size() - 1;
    size_t i = hash & mask;
    for (int probe = 0; probe < MaxSharedProbes; ++probe, i = (i + 1) & mask) {
        TSharedName& slot = FSharedNames[i];
        // A free slot ends the search, since entries are never removed, so the name is absent and
        // is stored here.
        if (slot.Text.isNull()) {
            slot.Hash = hash;
            slot.Text = QString(text);
            ++FSharedCount;
            return slot.Text;
        }
        // The stored hash is compared first, so the character comparison runs only on likely
        // matches.
        if (slot.Hash == hash && SameLatin1(slot.Text, text)) {
            return slot.Text;
        }
    }
    return QString(text);
}

// The first piece of a string is taken shared; later pieces are copied onto it.
void TFormTextParser::AppendShared(QString& text, QLatin1StringView piece) {
    if (text.isNull()) {
        text = Shared(piece);
    } else {
        text += piece;
    }
}

void TFormTextParser::GrowSharedNames() {
    // The new empty table is swapped in and the old entries are moved over. The old table was at
    // most half full, so the new one is at most a quarter full and the unbounded probe below finds
    // a free slot.
    std::vector<TSharedName> old(std::max<size_t>(256, 2 * FSharedNames.size()));
    old.swap(FSharedNames);
    const size_t mask = FSharedNames.size() - 1;
    for (TSharedName& name : old) {
        if (name.Text.isNull()) {
            continue;
        }
        // Stored hashes are reused, and no text is compared, because the entries are already
        // distinct.
        size_t i = name.Hash & mask;
        while (!FSharedNames[i].Text.isNull()) {
            i = (i + 1) & mask;
        }
        FSharedNames[i] = std::move(name);
    }
}

// After "[": the order number and "]".
int TFormTextParser::ParsePosition() {
    if (FTokenizer.Token() != TFormToken::Integer) {
        FTokenizer.Error(Expected(QStringLiteral("Number")));
    }
    const qint64 position = FTokenizer.IntegerValue();
    // The tokenizer's value is 64-bit; a position such as 3000000000 that an int cannot hold is
    // refused with the same message.
    if (position < std::numeric_limits<int>::min() || position > std::numeric_limits<int>::max()) {
        FTokenizer.Error(Expected(QStringLiteral("Number")));
    }
    FTokenizer.Next();
    if (!FTokenizer.IsChar(']')) {
        FTokenizer.Error(CharExpected(']'));
    }
    FTokenizer.Next();
    return int(position);
}

void TFormTextParser::ParseObject(TFormObject& object) {
    TNestingGuard nesting(*this);
    // The line is taken from the keyword, before any token is consumed.
    object.Line = FTokenizer.Line();
    // Only inherited and inline are recorded; a plain object leaves Keyword at the tree's default.
    if (FTokenizer.IsSymbol("inherited")) {
        object.Keyword = QStringLiteral("inherited");
    } else if (FTokenizer.IsSymbol("inline")) {
        object.Keyword = QStringLiteral("inline");
    } else if (!FTokenizer.IsSymbol("object")) {
        FTokenizer.Error(Expected(QStringLiteral("OBJECT")));
    }
    FTokenizer.Next();
    const QLatin1StringView first = ExpectSymbol();
    // With a colon, as in "object Button1: TButton", the first symbol is the name, and only the
    // class name is shared. Without a colon, the single symbol is the class and Name keeps its
    // default.
    if (FTokenizer.IsChar(':')) {
        FTokenizer.Next();
        object.Name = first;
        object.ClassName = Shared(ExpectSymbol());
    } else {
        object.ClassName = Shared(first);
    }
    if (FTokenizer.IsChar('[')) {
        FTokenizer.Next();
        object.Position = ParsePosition();
    }
    const size_t propertyMark = FProperties.size();
    // Property lines run until end or an object keyword. Once a child block has begun, a further
    // property line is refused as OBJECT expected.
    while (!AtBlockKeyword()) {
        TFormProperty property;
        ParseProperty(property);
        FProperties.push_back(std::move(property));
    }
    object.Properties = TakeFrom(FProperties, propertyMark);
    const size_t childMark = FObjects.size();
    // Each child returns with the tokenizer on its own "end", which this loop consumes. A block's
    // own end is left for its caller.
    while (!FTokenizer.IsSymbol("end")) {
        if (!AtObjectKeyword()) {
            FTokenizer.Error(Expected(QStringLiteral("OBJECT")));
        }
        TFormObject child;
        ParseObject(child);
        FObjects.push_back(std::move(child));
        FTokenizer.Next();
    }
    object.Children = TakeFrom(FObjects, childMark);
}

void TFormTextParser::ParseProperty(TFormProperty& property) {
    property.Line = FTokenizer.Line();
    property.Path = ParsePath();
    if (!FTokenizer.IsChar('=')) {
        FTokenizer.Error(CharExpected('='));
    }
    FTokenizer.Next();
    ParseValue(property.Value);
}

// Blanks may stand around the dots of a path; a path written without them is taken in one piece.
QString TFormTextParser::ParsePath() {
    if (FTokenizer.Token() != TFormToken::Symbol) {
        FTokenizer.Error(QStringLiteral("Identifier expected"));
    }
    // The span is a pair of pointers into the tokenizer's text. It widens over each dot and part
    // as long as they follow one another with no gap.
    const char* spanBegin = FTokenizer.Text().begin();
    const char* spanEnd = FTokenizer.Text().end();
    QString path;
    bool blanks = false;
    FTokenizer.Next();
    while (FTokenizer.IsChar('.')) {
        const char* dot = FTokenizer.Text().begin();
        FTokenizer.Next();
        if (FTokenizer.Token() != TFormToken::Symbol) {
            FTokenizer.Error(QStringLiteral("Identifier expected"));
        }
        const QLatin1StringView part = FTokenizer.Text();
        // A gap before or after a dot switches to building the path. The span read so far is
        // copied once, and each later part is appended after a dot, so "Font . Style" becomes
        // "Font.Style", unshared.
        if (!blanks && (dot != spanEnd || part.begin() != dot + 1)) {
            blanks = true;
            path = QLatin1StringView(spanBegin, spanEnd);
        }
        if (blanks) {
            path += u'.';
            path += part;
        } else {
            spanEnd = part.end();
        }
        FTokenizer.Next();
    }
    return blanks ? path : Shared(QLatin1StringView(spanBegin, spanEnd));
}

void TFormTextParser::ParseValue(TFormValue& value) {
    switch (FTokenizer.Token()) {
        case TFormToken::String:
            ParseString(value);
            return;
        case TFormToken::Integer:
            value.Kind = TFormValueKind::Integer;
            value.Integer = FTokenizer.IntegerValue();
            FTokenizer.Next();
            return;
        case TFormToken::Float:
            value.Kind = TFormValueKind::Float;
            value.Float = FTokenizer.FloatValue();
            value.FloatKind = FTokenizer.FloatKind();
            FTokenizer.Next();
            return;
        case TFormToken::Symbol:
            ParseIdentifier(value);
            return;
        case TFormToken::Char:
            if (FTokenizer.IsChar('[')) {
                ParseSet(value);
                return;
            }
            if (FTokenizer.IsChar('(')) {
                ParseList(value);
                return;
            }
            if (FTokenizer.IsChar('<')) {
                ParseCollection(value);
                return;
            }
            if (FTokenizer.IsChar('{')) {
                value.Kind = TFormValueKind::Binary;
                value.Bytes = FTokenizer.ReadBinary();
                return;
            }
            break;
        case TFormToken::EndOfText:
            break;
    }
    // Any other character, or the end of the text, is not a value.
    FTokenizer.Error(QStringLiteral("Invalid property value"));
}

void TFormTextParser::ParseIdentifier(TFormValue& value) {
    FTokenizer.ExtendDottedSymbol();
    // These four words yield value kinds with no text; any other symbol becomes an identifier with
    // its shared text.
    if (FTokenizer.IsSymbol("false")) {
        value.Kind = TFormValueKind::False;
    } else if (FTokenizer.IsSymbol("true")) {
        value.Kind = TFormValueKind::True;
    } else if (FTokenizer.IsSymbol("nil")) {
        value.Kind = TFormValueKind::Nil;
    } else if (FTokenizer.IsSymbol("null")) {
        value.Kind = TFormValueKind::Null;
    } else {
        value.Kind = TFormValueKind::Identifier;
        value.Text = Shared(FTokenizer.Text());
    }
    FTokenizer.Next();
}

// Byte-string pieces are joined as bytes and converted together; once a Unicode piece has been
// joined, each further byte-string piece is converted as it comes. Bytes up to 127 are
// characters in either form, so pieces without higher bytes are taken straight.
void TFormTextParser::ParseString(TFormValue& value) {
    QString text;
    QByteArray bytes;
    bool wide = false;
    for (;;) {
        // A wide piece first converts the bytes collected so far, so the text keeps the pieces in
        // order.
        if (FTokenizer.StringIsWide()) {
            text += TFormTextTokenizer::FromProcessCharset(bytes);
            bytes.clear();
            wide = true;
        }
        if (FTokenizer.StringIsPlain() && bytes.isEmpty()) {
            AppendShared(text, FTokenizer.PlainString());
        } else if (wide || (bytes.isEmpty() && !FTokenizer.StringHasHighBytes())) {
            text += FTokenizer.StringValue();
        } else {
            // Once bytes are pending, every later byte-string piece, plain or not, is added here
            // until a wide piece or the end flushes them. A piece with high bytes followed by
            // 'abc' therefore converts as one run.
            FTokenizer.AppendStringBytes(bytes);
        }
        FTokenizer.Next();
        if (!FTokenizer.IsChar('+')) {
            break;
        }
        FTokenizer.Next();
        if (FTokenizer.Token() != TFormToken::String) {
            FTokenizer.Error(QStringLiteral("String expected"));
        }
    }
    if (!bytes.isEmpty()) {
        text += TFormTextTokenizer::FromProcessCharset(bytes);
    }
    // A single wide piece anywhere makes the whole value WString.
    value.Kind = wide ? TFormValueKind::WString : TFormValueKind::String;
    value.Text = std::move(text);
}

void TFormTextParser::ParseSet(TFormValue& value) {
    value.Kind = TFormValueKind::Set;
    FTokenizer.Next();
    while (!FTokenizer.IsChar(']')) {
        // Commas go only between members: "[a, 1]" gives members a and 1, while a leading or
        // trailing comma is refused.
        if (!value.Members.isEmpty()) {
            if (!FTokenizer.IsChar(',')) {
                FTokenizer.Error(CharExpected(','));
            }
            FTokenizer.Next();
        }
        if (FTokenizer.Token() == TFormToken::Symbol) {
            value.Members.append(Shared(FTokenizer.Text()));
        } else if (FTokenizer.Token() == TFormToken::Integer) {
            // A numeric member is kept as its decimal text.
            value.Members.append(QString::number(FTokenizer.IntegerValue()));
        } else {
            FTokenizer.Error(QStringLiteral("Identifier expected"));
        }
        FTokenizer.Next();
    }
    FTokenizer.Next();
}

void TFormTextParser::ParseList(TFormValue& value) {
    TNestingGuard nesting(*this);
    value.Kind = TFormValueKind::List;
    const size_t mark = FElements.size();
    FTokenizer.Next();
    // Elements follow one another with no separator until ")", so "(1 2 'x')" gives three
    // elements.
    while (!FTokenizer.IsChar(')')) {
        TFormValue element;
        ParseValue(element);
        FElements.push_back(std::move(element));
    }
    FTokenizer.Next();
    value.Elements = TakeFrom(FElements, mark);
}

void TFormTextParser::ParseCollection(TFormValue& value) {
    TNestingGuard nesting(*this);
    value.Kind = TFormValueKind::Collection;
    FTokenizer.Next();
    // Each "item" block is emplaced straight into Items, until ">".
    while (!FTokenizer.IsChar('>')) {
        if (!FTokenizer.IsSymbol("item")) {
            FTokenizer.Error(Expected(QStringLiteral("item")));
        }
        ParseItem(value.Items.emplace_back());
    }
    FTokenizer.Next();
}

void TFormTextParser::ParseItem(TFormItem& item) {
    item.Line = FTokenizer.Line();
    FTokenizer.Next();
    if (FTokenizer.IsChar('[')) {
        FTokenizer.Next();
        item.Position = ParsePosition();
    }
    const size_t mark = FProperties.size();
    while (!FTokenizer.IsSymbol("end")) {
        TFormProperty property;
        ParseProperty(property);
        FProperties.push_back(std::move(property));
    }
    item.Properties = TakeFrom(FProperties, mark);
    // Unlike an object block, an item consumes its own "end".
    FTokenizer.Next();
}

TFormObject ParseFormText(const QByteArray& text) {
    // Each text gets a fresh parser, so the shared-name table and the depth count last only for
    // that text.
    TFormTextParser parser(text);
    return parser.ParseRoot();
}
