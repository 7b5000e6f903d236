#include "TestPrinting.h"
#include "platform/data/JetSql.h"

#include <gtest/gtest.h>

namespace {

struct TTranslationCase {
    const char* Jet;
    const char* Sqlite;
    QStringList Names;
};

class JetSqlTest : public ::testing::TestWithParam<TTranslationCase> {};

TEST_P(JetSqlTest, TranslatesParametersAndIdentity) {
    const TTranslationCase& c = GetParam();
    const TJetSql sql = TJetSql::Translate(QString::fromUtf8(c.Jet));
    EXPECT_EQ(sql.Sql(), QString::fromUtf8(c.Sqlite));
    EXPECT_EQ(sql.ParamNames(), c.Names);
}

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

}  // namespace
