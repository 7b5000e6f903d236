/*
 * Turns a declared column type into a field type and size, or turns the SQLite value kind of a
 * computed column into one. Parse splits the declaration into a lower-case word and its numeric
 * arguments. FromDeclared then checks the word in a fixed order: text words, the two binary words,
 * decimal words, the fixed-word table, and finally SQLite's affinity rules applied to substrings.
 * The meaning of Size depends on the kind: characters for text, bytes for binary, decimals for
 * BCD.
 */
#include "platform/data/ColumnType.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace {

// Text columns declared without a length (and computed texts) hold up to this many characters,
// as Jet's text columns do.
constexpr int kDefaultTextSize = 255;
constexpr int kGuidSize = 38;
// The number of decimals given to money and currency columns, the same four that a Currency holds.
constexpr int kCurrencyDecimals = 4;

struct TTypeWord {
    const char* Word;
    TFieldType DataType;
};

// Words that name their kind whatever their length argument.
const TTypeWord kFixedWords[] = {
    {"counter", TFieldType::ftAutoInc},
    {"autoincrement", TFieldType::ftAutoInc},
    {"identity", TFieldType::ftAutoInc},
    {"int", TFieldType::ftInteger},
    {"integer", TFieldType::ftInteger},
    {"long", TFieldType::ftInteger},
    {"int4", TFieldType::ftInteger},
    {"mediumint", TFieldType::ftInteger},
    {"smallint", TFieldType::ftSmallint},
    {"short", TFieldType::ftSmallint},
    {"int2", TFieldType::ftSmallint},
    {"tinyint", TFieldType::ftSmallint},
    {"byte", TFieldType::ftSmallint},
    {"bigint", TFieldType::ftLargeint},
    {"int8", TFieldType::ftLargeint},
    {"unsigned big int", TFieldType::ftLargeint},
    {"memo", TFieldType::ftMemo},
    {"longtext", TFieldType::ftMemo},
    {"longchar", TFieldType::ftMemo},
    {"mediumtext", TFieldType::ftMemo},
    {"ntext", TFieldType::ftMemo},
    {"clob", TFieldType::ftMemo},
    {"note", TFieldType::ftMemo},
    {"datetime", TFieldType::ftDateTime},
    {"timestamp", TFieldType::ftDateTime},
    {"smalldatetime", TFieldType::ftDateTime},
    {"date", TFieldType::ftDate},
    {"time", TFieldType::ftTime},
    {"blob", TFieldType::ftBlob},
    {"longbinary", TFieldType::ftBlob},
    {"image", TFieldType::ftBlob},
    {"general", TFieldType::ftBlob},
    {"oleobject", TFieldType::ftBlob},
    {"bit", TFieldType::ftBoolean},
    {"yesno", TFieldType::ftBoolean},
    {"logical", TFieldType::ftBoolean},
    {"logical1", TFieldType::ftBoolean},
    {"boolean", TFieldType::ftBoolean},
    {"bool", TFieldType::ftBoolean},
    {"float", TFieldType::ftFloat},
    {"double", TFieldType::ftFloat},
    {"double precision", TFieldType::ftFloat},
    {"real", TFieldType::ftFloat},
    {"float4", TFieldType::ftFloat},
    {"float8", TFieldType::ftFloat},
    {"single", TFieldType::ftFloat},
    {"ieeesingle", TFieldType::ftFloat},
    {"ieeedouble", TFieldType::ftFloat},
    {"number", TFieldType::ftFloat},
    {"guid", TFieldType::ftGuid},
    {"uniqueidentifier", TFieldType::ftGuid},
};

// Text words take their length from the first argument. They are checked before kFixedWords, so
// "text" is always handled here.
const char* const kTextWords[] = {"varchar",
                                  "char",
                                  "nvarchar",
                                  "nchar",
                                  "character",
                                  "character varying",
                                  "varying character",
                                  "native character",
                                  "alphanumeric",
                                  "string",
                                  "text"};

// For these words the second argument gives the decimals, so "decimal(10,2)" has 2. The money
// words always get four instead.
const char* const kDecimalWords[] = {"decimal", "numeric",  "dec",
                                     "money",   "currency", "smallmoney"};

struct TParsedType {
    QString Word;     // lower case, inner blanks single
    QList<int> Args;  // the numbers between parentheses
};

TParsedType Parse(const QString& declared) {
    // Group 1 is everything before the first "(", with blanks trimmed. Group 2 is whatever lies
    // between that "(" and the final ")". "varchar(50" has no closing parenthesis and does not
    // match at all.
    static const QRegularExpression shape(QStringLiteral(R"(^\s*([^(]*?)\s*(?:\((.*)\))?\s*$)"));
    TParsedType parsed;
    const QRegularExpressionMatch m = shape.match(declared);
    // Without a match, Word stays empty, and ByAffinity later maps an empty word to ftBlob.
    if (!m.hasMatch())
        return parsed;
    // "Double   Precision" becomes "double precision", which matches the table entry.
    parsed.Word = m.captured(1).simplified().toLower();
    for (const QString& arg : m.captured(2).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = arg.trimmed().toInt(&ok);
        // A non-numeric argument counts as 0, so positions stay aligned: "decimal(x,2)" still
        // gives 2 decimals.
        parsed.Args << (ok ? n : 0);
    }
    return parsed;
}

template <class Words>
bool IsOneOf(const QString& word, const Words& words) {
    for (const char* w : words) {
        if (word == QLatin1String(w))
            return true;
    }
    return false;
}

// SQLite's own rules for a type word that names no kind above.
TColumnType ByAffinity(const QString& word) {
    // The order of these checks decides overlaps. "int" is tested first, so "floating point"
    // becomes an integer because "point" contains "int".
    if (word.contains(u"int"))
        return {TFieldType::ftInteger, 0};
    if (word.contains(u"char") || word.contains(u"clob") || word.contains(u"text"))
        return {TFieldType::ftWideString, kDefaultTextSize};
    // An empty word, meaning no declared type, is treated as a blob.
    if (word.isEmpty() || word.contains(u"blob"))
        return {TFieldType::ftBlob, 0};
    // Any word left over takes SQLite's numeric affinity, which is read here as float.
    return {TFieldType::ftFloat, 0};
}

}  // namespace

TColumnType TColumnType::FromDeclared(const QString& declared, bool counter) {
    // The counter flag overrides the declaration, so a counter declared "integer" still becomes
    // ftAutoInc.
    if (counter)
        return {TFieldType::ftAutoInc, 0};
    const TParsedType parsed = Parse(declared);
    // Only the first argument counts as a length: "varchar(50)" gives 50, and "varchar" gives 0.
    const int size = parsed.Args.isEmpty() ? 0 : parsed.Args.first();
    if (IsOneOf(parsed.Word, kTextWords)) {
        // A bare "text" is a memo, while "text(100)" is a 100-character string.
        if (parsed.Word == u"text" && size == 0)
            return {TFieldType::ftMemo, 0};
        // A text word with no length or a zero length, such as "varchar", gets 255 characters.
        return {TFieldType::ftWideString, size > 0 ? size : kDefaultTextSize};
    }
    if (parsed.Word == u"binary")
        return {TFieldType::ftBytes, size > 0 ? size : kDefaultTextSize};
    if (parsed.Word == u"varbinary")
        return {TFieldType::ftVarBytes, size > 0 ? size : kDefaultTextSize};
    if (IsOneOf(parsed.Word, kDecimalWords)) {
        // "money" and "smallmoney" match by substring; "currency" must match exactly.
        const bool money = parsed.Word.contains(u"money") || parsed.Word == u"currency";
        const int decimals =
            money ? kCurrencyDecimals : (parsed.Args.size() > 1 ? parsed.Args[1] : 0);
        return {TFieldType::ftBCD, decimals};
    }
    for (const TTypeWord& w : kFixedWords) {
        if (parsed.Word == QLatin1String(w.Word))
            return {w.DataType, w.DataType == TFieldType::ftGuid ? kGuidSize : 0};
    }
    // Words in no list come here. For example, "varchar2" contains "char" and becomes a
    // 255-character string.
    return ByAffinity(parsed.Word);
}

TColumnType TColumnType::FromValueKind(int sqliteType) {
    switch (sqliteType) {
        case SQLITE_INTEGER:
            return {TFieldType::ftInteger, 0};
        case SQLITE_FLOAT:
            return {TFieldType::ftFloat, 0};
        case SQLITE_BLOB:
            return {TFieldType::ftBlob, 0};
        default:
            // SQLITE_TEXT, SQLITE_NULL and any other code all become text of the default size.
            return {TFieldType::ftWideString, kDefaultTextSize};
    }
}
