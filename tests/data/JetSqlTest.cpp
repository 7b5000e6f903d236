/*
 * Checks TJetSql::Translate, which turns statements written with named :parameters and @@IDENTITY
 * into SQLite text with ? placeholders and last_insert_rowid(), and lists each distinct parameter
 * name once. A parameterised suite runs one case per statement and compares both the translated
 * text and the names. A second test pushes hundreds of names through the translation. A third
 * builds, from a translated statement, a selection of row ids by range and a selection of the
 * table alone, and checks which statements yield neither.
 */
#include "TestPrinting.h"
#include "platform/data/JetSql.h"

#include <gtest/gtest.h>

namespace {

// One statement to translate, the SQLite text it must become, and the parameter names in order of
// first appearance.
struct TTranslationCase {
    const char* Jet;
    const char* Sqlite;
    QStringList Names;
};

class JetSqlTest : public ::testing::TestWithParam<TTranslationCase> {};

// Text and names are compared separately, so a case fails on either.
TEST_P(JetSqlTest, TranslatesParametersAndIdentity) {
    const TTranslationCase& c = GetParam();
    const TJetSql sql = TJetSql::Translate(QString::fromUtf8(c.Jet));
    EXPECT_EQ(sql.Sql(), QString::fromUtf8(c.Sqlite));
    EXPECT_EQ(sql.ParamNames(), c.Names);
}

// A repeated name is written as ?N, N being its first appearance counted from 1, as :A becomes ?1
// in ":a = :A"; é and É count as different names, and @@IDENTITY followed by more letters stays
// untouched.
INSTANTIATE_TEST_SUITE_P(
    Statements, JetSqlTest,
    ::testing::Values(
        TTranslationCase{
            "and UserTable.UserLogin = :@UserLogin\nand UserTable.UserPasswd = :@UserPasswd",
            "and UserTable.UserLogin = ?\nand UserTable.UserPasswd = ?",
            {"@UserLogin", "@UserPasswd"}},
        TTranslationCase{"Select @@IDENTITY", "Select last_insert_rowid()", {}},
        TTranslationCase{"select @@identity", "select last_insert_rowid()", {}},
        TTranslationCase{"select @@IDENTITYX", "select @@IDENTITYX", {}},
        TTranslationCase{"[a] in (:p1, :p2,:p3)", "[a] in (?, ?,?)", {"p1", "p2", "p3"}},
        // One parameter per distinct name, whatever the letter case.
        TTranslationCase{":a = :A or :b = :a", "? = ?1 or ? = ?1", {"a", "b"}},
        TTranslationCase{":é = :É or :é1 = :É1", "? = ? or ? = ?", {"é", "É", "é1", "É1"}},
        TTranslationCase{"where [Mező] = :Mező", "where [Mező] = ?", {"Mező"}},
        // Quoted texts, bracketed names and comments keep their colons.
        TTranslationCase{"select '10:30', \"a:b\", [c:d] from t -- :x\nwhere e = :e /* :y */",
                         "select '10:30', \"a:b\", [c:d] from t -- :x\nwhere e = ? /* :y */",
                         {"e"}},
        TTranslationCase{
            "select 'it''s :not' where x = :x", "select 'it''s :not' where x = ?", {"x"}},
        TTranslationCase{"select a : b", "select a : b", {}},
        // Text columns that the designer adds compare ignoring case, as the schema's do.
        TTranslationCase{"ALTER TABLE Document ADD [Név] varchar(50)",
                         "ALTER TABLE Document ADD [Név] varchar(50) COLLATE NOCASE",
                         {}},
        TTranslationCase{"alter table Document add column Megj text (30)",
                         "alter table Document add column Megj text (30) COLLATE NOCASE",
                         {}},
        TTranslationCase{
            "ALTER TABLE Document ADD [Szám] int", "ALTER TABLE Document ADD [Szám] int", {}},
        TTranslationCase{"ALTER TABLE Document ADD [Kelt] datetime",
                         "ALTER TABLE Document ADD [Kelt] datetime",
                         {}},
        TTranslationCase{"ALTER TABLE Document ADD [N] varchar(5) COLLATE BINARY",
                         "ALTER TABLE Document ADD [N] varchar(5) COLLATE BINARY",
                         {}}));

// Enough names to grow the table of names a few times: a repeat still finds its number.
TEST(JetSqlNames, RepeatsFindTheirNumberAmongMany) {
    // Names n0 to n499, then three repeats whose expected numbers are one above their index: N0
    // gives ?1, n499 gives ?500, N137 gives ?138.
    QStringList marks;
    for (int i = 0; i < 500; ++i)
        marks << QStringLiteral(":n%1").arg(i);
    marks << QStringLiteral(":N0") << QStringLiteral(":n499") << QStringLiteral(":N137");
    const TJetSql sql = TJetSql::Translate(marks.join(u','));
    // The repeats add no names, so the list stays at 500.
    EXPECT_EQ(sql.ParamNames().size(), 500);
    EXPECT_EQ(sql.ParamNames().at(137), QStringLiteral("n137"));
    // On failure the last 30 characters of the text are printed.
    EXPECT_TRUE(sql.Sql().endsWith(QStringLiteral(",?,?1,?500,?138")))
        << sql.Sql().right(30).toStdString();
}

// The selection of row ids a range at a time: for one table by name and at most a condition;
// the range's two numbers follow the statement's own parameters.
TEST(JetSqlRange, RangeSelectionKeepsTheConditionAndItsParameters) {
    // One statement and the range selection expected from it.
    struct TCase {
        const char* Jet;
        const char* Range;  // null: none
    };
    // The range bounds take the numbers right after the statement's own parameters: the second
    // case has one name, k, so they are ?2 and ?3. A condition is wrapped in parentheses ending on
    // a new line so that a trailing -- comment cannot swallow the bounds. An alias, several
    // tables, a join, order by, limit, a semicolon, distinct and a subquery each give no range.
    const TCase cases[] = {
        {"Select * from Document", "select rowid from Document where rowid > ?1 and rowid <= ?2"},
        {"Select * from [Document] where [Kor] >= :k and [Név] like :k or 1 = 1 -- end",
         "select rowid from [Document] where ([Kor] >= ? and [Név] like ?1 or 1 = 1 -- end\n) "
         "and rowid > ?2 and rowid <= ?3"},
        {"select a from \"T t\" where (b)",
         "select rowid from \"T t\" where ((b)\n) and "
         "rowid > ?1 and rowid <= ?2"},
        {"Select * from Document d where a = 1", nullptr},
        {"Select * from Document, Fields", nullptr},
        {"Select * from Document join Fields on 1 = 1", nullptr},
        {"Select * from [Document] join Fields on 1 = 1", nullptr},
        {"Select * from Document where a = 1 order by a", nullptr},
        {"Select * from Document where a = 1 limit 5", nullptr},
        {"Select * from Document;", nullptr},
        {"Select distinct * from Document", nullptr},
        {"Select * from (select * from Document)", nullptr},
    };
    for (const TCase& c : cases) {
        const TJetSql sql = TJetSql::Translate(QString::fromUtf8(c.Jet));
        // One past the count of names, e.g. 1 with no parameters and 2 with one.
        const int lowNumber = int(sql.ParamNames().size()) + 1;
        const std::optional<TJetSql> range = sql.RowIdRangeSelect(lowNumber);
        const std::optional<TJetSql> table = sql.RowIdOfTable();
        if (!c.Range) {
            // The streamed text is evaluated only when the check fails, that is when a range
            // exists to dereference.
            EXPECT_FALSE(range) << c.Jet << " gave " << range->Sql().toStdString();
            EXPECT_FALSE(table) << c.Jet;
            continue;
        }
        ASSERT_TRUE(range) << c.Jet;
        EXPECT_EQ(range->Sql(), QString::fromUtf8(c.Range)) << c.Jet;
        EXPECT_EQ(range->ParamNames(), sql.ParamNames()) << c.Jet;
        // The table as the range names it, and nothing of the condition.
        ASSERT_TRUE(table) << c.Jet;
        // The table selection is the range text up to " where ", e.g. "select rowid from
        // Document".
        EXPECT_EQ(table->Sql(), range->Sql().left(range->Sql().indexOf(QStringLiteral(" where "))))
            << c.Jet;
        EXPECT_TRUE(table->ParamNames().isEmpty()) << c.Jet;
    }
}

}  // namespace
