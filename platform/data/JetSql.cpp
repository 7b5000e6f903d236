#include "platform/data/JetSql.h"

#include "platform/data/ColumnType.h"
#include "platform/rtl/SysUtils.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace {

bool IsNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'@';
}

// Index just past the quoted run that starts at `from` and ends with `close`.
qsizetype SkipQuoted(const QString& s, qsizetype from, QChar close) {
    const qsizetype end = s.indexOf(close, from + 1);
    return end < 0 ? s.size() : end + 1;
}

qsizetype SkipComment(const QString& s, qsizetype from) {
    if (s.at(from) == u'-') {
        const qsizetype end = s.indexOf(u'\n', from);
        return end < 0 ? s.size() : end;
    }
    const qsizetype end = s.indexOf(QStringLiteral("*/"), from + 2);
    return end < 0 ? s.size() : end + 2;
}

bool StartsComment(const QString& s, qsizetype i) {
    if (i + 1 >= s.size())
        return false;
    return (s[i] == u'-' && s[i + 1] == u'-') || (s[i] == u'/' && s[i + 1] == u'*');
}

qsizetype NameEnd(const QString& s, qsizetype from) {
    qsizetype end = from;
    while (end < s.size() && IsNameChar(s[end]))
        ++end;
    return end;
}

const QString kIdentity = QStringLiteral("@@IDENTITY");

bool IsIdentityAt(const QString& s, qsizetype i) {
    if (QStringView(s).mid(i, kIdentity.size()).compare(kIdentity, Qt::CaseInsensitive) != 0)
        return false;
    return NameEnd(s, i + kIdentity.size()) == i + kIdentity.size();
}

// One piece of a statement at the outermost level of parentheses: a word (a name, keyword or
// number) or a single punctuation character. Quoted texts, bracketed names and comments are no
// pieces; a parenthesised part is one "(" piece.
struct TPiece {
    QStringView Text;
    qsizetype At;

    bool IsWord(const char* word) const {
        return Text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool IsNumber() const { return Text.front().isDigit(); }
};

QList<TPiece> TopLevelPieces(const QString& s) {
    QList<TPiece> pieces;
    int depth = 0;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        qsizetype next = i + 1;
        if (c == u'\'' || c == u'"' || c == u'`') {
            next = SkipQuoted(s, i, c);
        } else if (c == u'[') {
            next = SkipQuoted(s, i, u']');
        } else if (StartsComment(s, i)) {
            next = SkipComment(s, i);
        } else if (IsNameChar(c)) {
            next = NameEnd(s, i);
            if (depth == 0)
                pieces.append({QStringView(s).mid(i, next - i), i});
        } else if (c == u'(') {
            if (depth++ == 0)
                pieces.append({QStringView(s).mid(i, 1), i});
        } else if (c == u')') {
            depth = std::max(0, depth - 1);
        } else if (!c.isSpace() && depth == 0) {
            pieces.append({QStringView(s).mid(i, 1), i});
        }
        i = next;
    }
    return pieces;
}

// Whether an ORDER BY beginning at `from` names a result column by its number, which means
// another column once the result columns change.
bool OrdersByColumnNumber(const QList<TPiece>& pieces, qsizetype from) {
    bool termStart = true;
    for (qsizetype i = from; i < pieces.size(); ++i) {
        const TPiece& piece = pieces[i];
        if (piece.IsWord("limit"))
            return false;
        if (termStart && piece.IsNumber())
            return true;
        termStart = piece.Text == u',';
    }
    return false;
}

// Where the FROM of a selection begins when its result columns can give way to the row id
// alone, the rest of it kept alike: no DISTINCT, grouping, compound select or ORDER BY column
// numbers, and plain result columns.
std::optional<qsizetype> RowIdSelectFrom(const QList<TPiece>& pieces) {
    if (pieces.size() < 4 || !pieces[0].IsWord("select") || pieces[1].IsWord("distinct") ||
        pieces[1].IsWord("all")) {
        return std::nullopt;
    }
    qsizetype from = 1;
    while (from < pieces.size() && !pieces[from].IsWord("from"))
        ++from;
    if (from == pieces.size())
        return std::nullopt;
    // The result columns hold no parameter and nothing computed.
    for (qsizetype i = 1; i < from; ++i) {
        if (pieces[i].Text == u'(' || pieces[i].Text == u'?')
            return std::nullopt;
    }
    for (qsizetype i = from + 1; i < pieces.size(); ++i) {
        const TPiece& piece = pieces[i];
        if (piece.IsWord("union") || piece.IsWord("intersect") || piece.IsWord("except") ||
            piece.IsWord("group") || piece.IsWord("window")) {
            return std::nullopt;
        }
        if (piece.IsWord("order") && OrdersByColumnNumber(pieces, i + 2))
            return std::nullopt;
    }
    return pieces[from].At;
}

}  // namespace

// Parameter numbers by name, ignoring the case of ASCII letters; the names are views into the
// text being translated. Open addressing: a statement may hold a hundred thousand names.
class TJetSql::TParamNumbers {
  public:
    // The name's number, and whether it is new; a new name takes the next number.
    std::pair<int, bool> Insert(QStringView name) {
        if (2 * (FNames.size() + 1) > FSlots.size())
            Grow();
        const size_t hash = Hash(name);
        const size_t mask = FSlots.size() - 1;
        for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const int number = FSlots[slot];
            if (number == 0) {
                FNames.push_back({name, hash});
                FSlots[slot] = int(FNames.size());
                return {FSlots[slot], true};
            }
            const TName& known = FNames[size_t(number - 1)];
            if (known.Hash == hash && SameText(known.Text, name))
                return {number, false};
        }
    }

  private:
    struct TName {
        QStringView Text;
        size_t Hash;
    };

    static size_t Hash(QStringView name) {
        quint64 hash = 14695981039346656037ULL;
        for (const QChar c : name)
            hash = (hash ^ UpperCaseAscii(c.unicode())) * 1099511628211ULL;
        return size_t(hash ^ (hash >> 29));
    }
    void Grow() {
        std::vector<int> table(std::max<size_t>(64, 2 * FSlots.size()), 0);
        const size_t mask = table.size() - 1;
        for (size_t number = 1; number <= FNames.size(); ++number) {
            size_t slot = FNames[number - 1].Hash & mask;
            while (table[slot] != 0)
                slot = (slot + 1) & mask;
            table[slot] = int(number);
        }
        FSlots.swap(table);
    }

    std::vector<TName> FNames;  // by number, from 1
    std::vector<int> FSlots;    // numbers; 0 for none
};

TJetSql TJetSql::Translate(const QString& jetSql) {
    TJetSql result;
    const QString& s = jetSql;
    result.FSql.reserve(s.size());
    TParamNumbers numbers;
    qsizetype copied = 0;  // the text before it is in the result
    const auto copyUpTo = [&](qsizetype end) {
        result.FSql += QStringView(s).mid(copied, end - copied);
    };
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        qsizetype next = i + 1;
        if (c == u'\'' || c == u'"') {
            next = SkipQuoted(s, i, c);
        } else if (c == u'[') {
            next = SkipQuoted(s, i, u']');
        } else if (StartsComment(s, i)) {
            next = SkipComment(s, i);
        } else if (c == u':' && i + 1 < s.size() && IsNameChar(s[i + 1])) {
            next = NameEnd(s, i + 1);
            copyUpTo(i);
            result.AddPlaceholder(QStringView(s).mid(i + 1, next - i - 1), numbers);
            copied = next;
        } else if (c == u'@' && IsIdentityAt(s, i)) {
            next = i + kIdentity.size();
            copyUpTo(i);
            result.FSql += QStringLiteral("last_insert_rowid()");
            copied = next;
        }
        i = next;
    }
    copyUpTo(s.size());
    result.AddTextCollation();
    return result;
}

QStringList TJetSql::ParamNames() const {
    QStringList names;
    for (int i = 0; i < ParamCount(); ++i)
        names << ParamName(i).toString();
    return names;
}

std::optional<TJetSql> TJetSql::RowIdSelect() const {
    const std::optional<qsizetype> from = RowIdSelectFrom(TopLevelPieces(FSql));
    if (!from)
        return std::nullopt;
    TJetSql result = *this;
    result.FSql = QStringLiteral("select rowid ") + FSql.mid(*from);
    return result;
}

// The table's name as written and where the condition begins (the text's size for none).
std::optional<std::pair<QString, qsizetype>> TJetSql::TableAndCondition() const {
    const QList<TPiece> pieces = TopLevelPieces(FSql);
    if (!RowIdSelectFrom(pieces))
        return std::nullopt;
    qsizetype from = 1;
    while (!pieces[from].IsWord("from"))
        ++from;
    qsizetype where = from + 1;
    if (where < pieces.size() && !pieces[where].IsWord("where"))
        ++where;  // the table's name as a word; a bracketed or quoted one is no piece
    if (where < pieces.size() && !pieces[where].IsWord("where"))
        return std::nullopt;
    for (qsizetype i = where + 1; i < pieces.size(); ++i) {
        const TPiece& piece = pieces[i];
        if (piece.IsWord("order") || piece.IsWord("limit") || piece.IsWord("having") ||
            piece.Text == u';') {
            return std::nullopt;
        }
    }
    const qsizetype tableStart = pieces[from].At + pieces[from].Text.size();
    const qsizetype tableEnd = where < pieces.size() ? pieces[where].At : FSql.size();
    const QString table = FSql.mid(tableStart, tableEnd - tableStart).trimmed();
    static const QRegularExpression oneName(
        QStringLiteral(R"(^(?:\[[^\]]*\]|"[^"]*"|`[^`]*`|[A-Za-z_][A-Za-z0-9_]*)$)"));
    if (!oneName.match(table).hasMatch())
        return std::nullopt;
    return std::pair(
        table, where < pieces.size() ? pieces[where].At + pieces[where].Text.size() : FSql.size());
}

std::optional<TJetSql> TJetSql::RowIdRangeSelect(int lowNumber) const {
    const auto parts = TableAndCondition();
    if (!parts)
        return std::nullopt;
    const auto& [table, condition] = *parts;
    QString range =
        QStringLiteral("rowid > ?%1 and rowid <= ?%2").arg(lowNumber).arg(lowNumber + 1);
    if (condition < FSql.size()) {
        // On a line of its own, past any comment that ends the condition.
        range = u'(' + FSql.mid(condition).trimmed() + QStringLiteral("\n) and ") + range;
    }
    TJetSql result = *this;
    result.FSql = QStringLiteral("select rowid from ") + table + QStringLiteral(" where ") + range;
    return result;
}

std::optional<TJetSql> TJetSql::RowIdOfTable() const {
    const auto parts = TableAndCondition();
    if (!parts)
        return std::nullopt;
    TJetSql result;
    result.FSql = QStringLiteral("select rowid from ") + parts->first;
    return result;
}

// "alter table T add [column] C <type>" with a text type and nothing after it.
void TJetSql::AddTextCollation() {
    static const QRegularExpression addColumn(
        QStringLiteral(
            R"(^\s*alter\s+table\s+(?:\[[^\]]*\]|"[^"]*"|\S+)\s+add\s+(?:column\s+)?)"
            R"((?:\[[^\]]*\]|"[^"]*"|\S+)\s+([a-z ]+(?:\(\s*\d+\s*(?:,\s*\d+\s*)?\))?)\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = addColumn.match(FSql);
    if (!m.hasMatch())
        return;
    const TFieldType type = TColumnType::FromDeclared(m.captured(1), false).DataType;
    if (type == TFieldType::ftWideString || type == TFieldType::ftMemo)
        FSql.insert(m.capturedEnd(1), QStringLiteral(" COLLATE NOCASE"));
}

// A name's first mark is a plain "?", which SQLite numbers one past the highest so far, so it
// gets the name's place; a repeat names that number. SQLite looks an explicit "?N" up by a
// linear scan, which a statement with thousands of parameters cannot afford for every mark.
void TJetSql::AddPlaceholder(QStringView name, TParamNumbers& numbers) {
    const auto [number, added] = numbers.Insert(name);
    if (!added) {
        FSql += u'?' + QString::number(number);
        return;
    }
    FNames += name;
    FNameEnds.push_back(FNames.size());
    FSql += u'?';
}
