#include "platform/data/JetSql.h"

#include "platform/data/ColumnType.h"
#include "platform/rtl/SysUtils.h"

#include <QRegularExpression>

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

}  // namespace

TJetSql TJetSql::Translate(const QString& jetSql) {
    TJetSql result;
    const QString& s = jetSql;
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
            const int number = result.ParamNumber(s.mid(i + 1, next - i - 1));
            result.FSql += u'?' + QString::number(number);
            i = next;
            continue;
        } else if (c == u'@' && IsIdentityAt(s, i)) {
            result.FSql += QStringLiteral("last_insert_rowid()");
            i += kIdentity.size();
            continue;
        }
        result.FSql += QStringView(s).mid(i, next - i);
        i = next;
    }
    result.AddTextCollation();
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

int TJetSql::ParamNumber(const QString& name) {
    const QString key = UpperCaseAscii(name);
    if (const auto found = FParamNumbers.constFind(key); found != FParamNumbers.cend())
        return *found;
    FParamNames << name;
    FParamNumbers.insert(key, int(FParamNames.size()));
    return int(FParamNames.size());
}
