/*
 * Checks the database that the fixtures build. It covers each table's columns in order with the
 * field class the data layer gives them, case-blind equality and Hungarian ordering of the text
 * columns, the sample rows, passwords stored as Argon2id hashes of the configured sample password,
 * and the refusal to build over an existing database file. SchemaTest runs on DataFixture and the
 * sample tests on SampleFixture. Both query through the fixture's Open, Exec and Scalar helpers,
 * and kSchema is the single expectation that the schema tests walk.
 */
#include "DataFixture.h"

#include "platform/data/Field.h"
#include "platform/data/Fields.h"

#include <sodium.h>

namespace {

// One expected column: its name as the query reports it, and the class name of the TField that the
// data layer creates for it.
struct TSchemaColumn {
    const char* Name;
    const char* FieldClass;
};

// A table and its columns in the order that select * returns them, which the first test checks
// position by position.
struct TSchemaTable {
    const char* Name;
    QList<TSchemaColumn> Columns;  // in the table's order
};

// The expected schema of the six tables. The field count is asserted against this list, so a
// column added to one of these tables fails the test until it is listed here too.
const TSchemaTable kSchema[] = {
    {"UserTable",
     {{"UserID", "TAutoIncField"},
      {"UserLogin", "TWideStringField"},
      {"UserPasswd", "TWideStringField"},
      {"UserGroupID", "TIntegerField"}}},
    {"UserGroup",
     {{"UserGroupID", "TAutoIncField"},
      {"UserGroupName", "TWideStringField"},
      {"FormData", "TMemoField"}}},
    {"Document", {{"DocumentID", "TAutoIncField"}}},
    {"Fields", {{"FieldName", "TWideStringField"}, {"DictionaryGroupID", "TIntegerField"}}},
    {"DictionaryGroup",
     {{"DictionaryGroupID", "TAutoIncField"}, {"DictionaryGroupName", "TWideStringField"}}},
    {"Dictionary",
     {{"DictionaryID", "TAutoIncField"},
      {"Caption", "TWideStringField"},
      {"DictionaryGroupID", "TIntegerField"}}},
};

class SchemaTest : public DataFixture {};

// The column order matters where the programs take a column by its place: the first of
// Document and Dictionary is the identifier, and the designer's group list leaves out the first
// and third of UserGroup.
TEST_F(SchemaTest, TablesHaveTheirColumnsInOrderWithTheirFieldClasses) {
    for (const TSchemaTable& table : kSchema) {
        // Selecting every column yields the table's fields even when it holds no rows, so the
        // check needs no data.
        TADOQuery* query = Open(QStringLiteral("select * from %1").arg(table.Name));
        // ASSERT rather than EXPECT, because with a count mismatch the loop below would index
        // Columns past its end.
        ASSERT_EQ(query->FieldCount(), table.Columns.size()) << table.Name;
        for (int i = 0; i < query->FieldCount(); ++i) {
            const TField* field = query->Fields()->Fields(i);
            EXPECT_EQ(field->FieldName(), QString::fromLatin1(table.Columns[i].Name)) << table.Name;
            EXPECT_EQ(field->ClassName(), QString::fromLatin1(table.Columns[i].FieldClass))
                << table.Name << "." << table.Columns[i].Name;
        }
    }
}

// Login names, dictionary names and field names are found in another letter case, accented
// letters included.
TEST_F(SchemaTest, TextColumnsCompareWithoutRegardToCase) {
    for (const TSchemaTable& table : kSchema) {
        for (const TSchemaColumn& column : table.Columns) {
            // Only columns expected as TWideStringField or TMemoField are probed: UserLogin,
            // UserPasswd, UserGroupName, FormData, FieldName, DictionaryGroupName and Caption.
            const QString fieldClass = QString::fromLatin1(column.FieldClass);
            if (fieldClass != u"TWideStringField" && fieldClass != u"TMemoField")
                continue;
            const QString name = QString::fromLatin1(column.Name);
            // Each text column gets its own row, with only that column set. UserGroup therefore
            // gets two rows, but each query filters on its own column, so every count still
            // expects exactly one.
            Exec(QStringLiteral("insert into %1 ([%2]) values (:v)").arg(table.Name, name),
                 {{"v", "Kovács Ödön Győző"}});
            // The search value flips the case of every letter, accented ones included (á to Á, ö
            // to Ö, ő to Ő), so a count of 1 shows that the comparison folds case beyond ASCII.
            EXPECT_EQ(
                Scalar(
                    QStringLiteral("select count(*) from %1 where [%2] = :v").arg(table.Name, name),
                    {{"v", "KOVÁCS öDÖN gyŐZŐ"}})
                    .ToInt(),
                1)
                << table.Name << "." << column.Name;
        }
    }
}

// Plain letters, a mix of plain and accented ones, and accented ones alone sort as one
// case-blind Hungarian order: an accented letter among the plain ones.
TEST_F(SchemaTest, TextColumnsSortWithoutRegardToCase) {
    // The expected ascending order, with case mixed. "AB_" before "ABa" puts the underscore ahead
    // of letters, and "abÁ" between "ABa" and "abc" places Á after a but before c.
    const QStringList sorted = {"a",  "AB_",   "ABa",       "abÁ", "abc", "ABz",
                                "Ac", "ÁRVÍZ", "árvíztűrő", "b",   "éa",  "Éz"};
    // These indexes cover 0 to 11 once each, so the rows come back sorted only through the order
    // by and not through the order of insertion.
    for (const int i : {7, 2, 10, 0, 5, 9, 3, 11, 1, 8, 4, 6}) {
        Exec(QStringLiteral("insert into Dictionary (Caption) values (:v)"), {{"v", sorted[i]}});
    }
    TADOQuery* query = Open(QStringLiteral("select Caption from Dictionary order by Caption"));
    QStringList read;
    for (; !query->Eof(); query->Next()) {
        read << query->Fields()->Fields(0)->AsString();
    }
    // List equality checks the exact texts as well as their order, so the stored case survives
    // even though the sorting ignores it.
    EXPECT_EQ(read, sorted);
}

class SampleDatabaseTest : public SampleFixture {};

TEST_F(SampleDatabaseTest, HoldsGroupsUsersAndHungarianDictionaries) {
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from UserGroup")).ToInt(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from UserTable")).ToInt(), 3);
    EXPECT_EQ(
        Scalar(QStringLiteral("select count(*) from UserGroup where FormData is null")).ToInt(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("select UserGroupName from UserGroup where UserGroupID = 2")),
              Variant(QStringLiteral("Ügyintézők")));
    // The join counts the dictionary entries whose group is named Település; the sample holds ten
    // of them.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Dictionary d, DictionaryGroup g where "
                                    "d.DictionaryGroupID = g.DictionaryGroupID and "
                                    "g.DictionaryGroupName = 'Település'"))
                  .ToInt(),
              10);
}

TEST_F(SampleDatabaseTest, PasswordsAreArgon2idHashesOfTheSetting) {
    // libsodium must be initialised before crypto_pwhash_str_verify is called. A negative result
    // means initialisation failed, and ASSERT stops the test there.
    ASSERT_GE(sodium_init(), 0);
    TADOQuery* users = Open(QStringLiteral("select UserPasswd from UserTable"));
    for (; !users->Eof(); users->Next()) {
        // An encoded Argon2 hash string is ASCII, so toLatin1 hands it to the C API byte for byte.
        const QByteArray hash = users->Fields()->Fields(0)->AsString().toLatin1();
        EXPECT_TRUE(hash.startsWith("$argon2id$"));
        const QByteArray password = SamplePassword().toUtf8();
        // Verification returns 0 only when the password hashes to the stored value under the salt
        // and parameters encoded in the string. Every sample user must accept the configured
        // password.
        EXPECT_EQ(crypto_pwhash_str_verify(hash.constData(), password.constData(),
                                           quint64(password.size())),
                  0);
        // A wrong password must give a non-zero result, which shows that the verifier does not
        // accept any input.
        EXPECT_NE(crypto_pwhash_str_verify(hash.constData(), "wrong", 5), 0);
    }
}

TEST(SampleDatabaseSetting, PasswordComesFromTheEnvironmentWithADefault) {
    // The variable is saved here and restored at the end, so later tests in the same process see
    // the environment as it was.
    const QByteArray saved = qgetenv(kSamplePasswordSetting);
    qunsetenv(kSamplePasswordSetting);
    // With the variable unset, the built-in default is returned.
    EXPECT_EQ(SamplePassword(), QStringLiteral("dossiva"));
    qputenv(kSamplePasswordSetting, "Titok-2024");
    EXPECT_EQ(SamplePassword(), QStringLiteral("Titok-2024"));
    // An empty saved value is treated as unset, so a variable that held an empty string ends up
    // removed.
    if (saved.isEmpty())
        qunsetenv(kSamplePasswordSetting);
    else
        qputenv(kSamplePasswordSetting, saved);
}

TEST(SampleDatabaseBuild, RefusesToOverwriteADatabase) {
    QTemporaryDir dir;
    // The first build creates the database file in the fresh temporary directory. The second
    // build, on the same path, must throw instead of replacing it.
    BuildEmptyDatabase(dir.path());
    // The expected message names the full path of the file that already exists.
    EXPECT_EQ(
        MessageOf<Exception>([&] { BuildEmptyDatabase(dir.path()); }),
        QStringLiteral("'%1' already exists").arg(QDir(dir.path()).filePath(kSampleDatabaseFile)));
}

}  // namespace
