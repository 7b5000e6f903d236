// The statements that the programs send, as they write them, against a real database.

#include "DataFixture.h"

#include "platform/data/Field.h"
#include "platform/data/Fields.h"
#include "platform/data/SqliteDatabase.h"

namespace {

// One read statement as the programs write it, its named parameters with their values, and the
// expected text of the first column of each row, in order.
struct TStatementCase {
    const char* Sql;
    QList<std::pair<const char*, Variant>> Params;
    QStringList FirstColumn;  // of every row, as text
};

// Extends the sample database with the columns a designer adds to Document and with five
// documents. These exercise letter case, accents, an apostrophe, a percent sign and nulls.
class StatementTest : public SampleFixture {
  protected:
    void SetUp() override {
        SampleFixture::SetUp();
        // The designer's columns and one dictionary column, then the client's documents.
        for (const char* column : {"[Tárgy] varchar(50)", "[Összeg] int", "[Kelt] datetime",
                                   "[Sürgős] binary(1)", "[Település] int"}) {
            // Each column is added by its own ALTER statement, because a text holding more than
            // one statement is refused (see FailingStatementsCarryTheDatabaseMessage).
            Exec(QStringLiteral("ALTER TABLE Document ADD %1").arg(QString::fromUtf8(column)));
        }
        // Registers Település as a dictionary column of group 1, which the Fields look-up case in
        // kReads expects to find.
        Exec(QStringLiteral("insert into Fields (FieldName, DictionaryGroupID) values (:p1, :p2)"),
             {{"p1", "Település"}, {"p2", 1}});
        const char* insert =
            "insert into Document ([Tárgy], [Összeg], [Kelt], [Sürgős], [Település]) "
            "values (:p1, :p2, :p3, :p4, :p5)";
        // Binds an SQL null, which makes rows 3 to 5 drop out of comparisons on the columns they
        // leave empty.
        const Variant null = Variant::Null();
        // The documents get ids 1 to 5 in this order, and these ids are the first columns expected
        // in kReads. Row 3 has a lower-case subject containing ÉRD, row 4 a literal percent sign,
        // and row 5 an apostrophe with nulls everywhere else.
        const QList<QList<Variant>> documents = {
            {"Levél a hivatalnak", 100, "2024-01-15", 1, 2},
            {"Számla", 250, "2024-03-01", 0, 1},
            {"szerződés ÉRD", null, "2023-12-31", 0, null},
            {"Ajánlat 50% kedvezmény", 50, null, 1, 8},
            {"O'Brien levele", null, null, null, null},
        };
        for (const QList<Variant>& d : documents) {
            // Every row binds all five parameters, nulls included, so the same statement serves
            // each document.
            Exec(QString::fromUtf8(insert),
                 {{"p1", d[0]}, {"p2", d[1]}, {"p3", d[2]}, {"p4", d[3]}, {"p5", d[4]}});
        }
    }

    // Rewinds with First before reading, so the helper returns every row even after the cursor has
    // moved, and it leaves the query at Eof.
    QStringList FirstColumn(TADOQuery* query) {
        QStringList values;
        for (query->First(); !query->Eof(); query->Next())
            values << query->Fields()->Fields(0)->AsString();
        return values;
    }
};

const Variant kNull = Variant::Null();

// Select * puts the table's first column first, so these lists hold DocumentID, DictionaryID,
// FieldName and so on. Worked cases: Összeg > 99 gives 1 and 2 (100 and 250), while 50 and the
// nulls fail. Order by Kelt puts the null dates of rows 4 and 5 first, then 3, 1 and 2. Not like
// %a% leaves 3 and 5, the only subjects without an a. A comparison with a bound null, whether by
// =, in or not in, returns no row.
const TStatementCase kReads[] = {
    {"Select * from Document", {}, {"1", "2", "3", "4", "5"}},
    {"Select * from Document where DocumentID is null", {}, {}},
    // Text equality ignores case; like ignores it for accented letters too.
    {"Select * from Document where [Tárgy] = :p1", {{"p1", "számla"}}, {"2"}},
    {"Select * from Document where [Tárgy] like :p1", {{"p1", "Számla"}}, {"2"}},
    {"Select * from Document where [Tárgy] like :p1", {{"p1", "%érd%"}}, {"3"}},
    {"Select * from Document where [Tárgy] Not like :p1", {{"p1", "%a%"}}, {"3", "5"}},
    {"Select * from Document where [Tárgy] = :p1", {{"p1", "O'Brien levele"}}, {"5"}},
    {"Select * from Document where [Összeg] > :p1", {{"p1", 99}}, {"1", "2"}},
    {"Select * from Document where [Összeg] <= :p1", {{"p1", 100}}, {"1", "4"}},
    {"Select * from Document where [Összeg] <> :p1", {{"p1", 100}}, {"2", "4"}},
    // Dates bound as "yyyy-mm-dd" compare as dates.
    {"Select * from Document where [Kelt] >= :p1", {{"p1", "2024-01-01"}}, {"1", "2"}},
    {"Select * from Document where [Kelt] < :p1", {{"p1", "2024-01-15"}}, {"3"}},
    {"Select * from Document where [Kelt] = :p1", {{"p1", "2024-03-01"}}, {"2"}},
    {"Select * from Document order by [Kelt]", {}, {"4", "5", "3", "1", "2"}},
    {"Select * from Document where [Sürgős] = :p1", {{"p1", 1}}, {"1", "4"}},
    {"Select * from Document where [Tárgy] like :p1 and [Sürgős] = :p2",
     {{"p1", "%50%"}, {"p2", 1}},
     {"4"}},
    // Dictionary columns: one identifier, a list, or null.
    {"Select * from Document where [Település] = :p1", {{"p1", 2}}, {"1"}},
    {"Select * from Document where [Település] like :p1", {{"p1", 2}}, {"1"}},
    {"Select * from Document where [Település] in (:p1, :p2)", {{"p1", 1}, {"p2", 8}}, {"2", "4"}},
    {"Select * from Document where [Település] Not in (:p1)", {{"p1", 2}}, {"2", "4"}},
    {"Select * from Document where [Település] in (:p1)", {{"p1", kNull}}, {}},
    {"Select * from Document where [Település] Not in (:p1)", {{"p1", kNull}}, {}},
    {"Select * from Document where [Település] = :p1", {{"p1", kNull}}, {}},
    // The data module's look-ups.
    {"Select * from Dictionary where DictionaryGroupID = :p1 and Caption like :p2",
     {{"p1", 1}, {"p2", "%PEST%"}},
     {"2"}},
    {"Select * from Dictionary where DictionaryGroupID = :p1 and Caption like :p2",
     {{"p1", 1}, {"p2", "%SZÉKES%"}},
     {"7"}},
    {"Select * from Dictionary where DictionaryGroupID = :p1 and Caption like :p2",
     {{"p1", 1}, {"p2", "%Ő%"}},
     {"4", "10"}},
    {"Select * from Dictionary where Caption like :p1", {{"p1", "%nincs%"}}, {}},
    // A pattern that changes from row to row is read anew for each.
    {"Select DictionaryID from Dictionary where :p1 like Caption || '%'", {{"p1", "ÉRDI"}}, {"8"}},
    {"Select DictionaryID from Dictionary where :p1 like Caption || '%'", {{"p1", "győri"}}, {"4"}},
    {"Select * from Dictionary where DictionaryID = :p1", {{"p1", 5}}, {"5"}},
    {"Select Caption from Dictionary where DictionaryID = :DictionaryID",
     {{"DictionaryID", 5}},
     {"Pécs"}},
    {"Select DictionaryID, Caption from Dictionary where DictionaryGroupID = :ID",
     {{"ID", 2}},
     {"11", "12", "13", "14", "15", "16", "17"}},
    {"Select DictionaryGroupID from DictionaryGroup where DictionaryGroupName = :Name",
     {{"Name", "iratfajta"}},
     {"2"}},
    {"Select DictionaryGroupID from DictionaryGroup where DictionaryGroupName = :Name",
     {{"Name", "Nincs ilyen"}},
     {}},
    {"Select * from Fields where FieldName = :FieldName",
     {{"FieldName", "település"}},
     {"Település"}},
    {"Select * from DictionaryGroup", {}, {"1", "2"}},
    {"Select * from UserGroup", {}, {"1", "2"}},
    {"Select * from UserGroup where FormData is not null", {}, {}},
};

// Each statement gets a fresh, unopened query. Its parameters are set by name before Open, and the
// query is deleted once checked.
TEST_F(StatementTest, ReadsGiveTheirRows) {
    for (const TStatementCase& c : kReads) {
        TADOQuery* query = Query(QString::fromUtf8(c.Sql));
        for (const auto& [name, value] : c.Params)
            query->Parameters()->ParamByName(QString::fromUtf8(name))->SetValue(value);
        query->Open();
        EXPECT_EQ(FirstColumn(query), c.FirstColumn) << c.Sql;
        // RecordCount must agree with the rows walked, including zero for the empty results.
        EXPECT_EQ(query->RecordCount(), c.FirstColumn.size()) << c.Sql;
        delete query;
    }
}

TEST_F(StatementTest, LoginFindsTheUserByNameAndStoredPassword) {
    // Reads the stored hash text, because the login statement compares the password column by
    // plain equality rather than by hashing.
    const QString hash =
        Scalar(QStringLiteral("select UserPasswd from UserTable where UserID = 1")).ToString();
    TADOQuery* login =
        Query(QStringLiteral("Select UserTable.*, UserGroup.FormData\n"
                             "From UserTable, UserGroup\n"
                             "Where UserTable.UserGroupID = UserGroup.UserGroupID\n"
                             "and UserTable.UserLogin = :@UserLogin\n"
                             "and UserTable.UserPasswd = :@UserPasswd"));
    login->SetCursorType(TCursorType::ctStatic);
    // The ':@name' form gives two parameters whose names include the '@', which is how ParamByName
    // finds them below.
    ASSERT_EQ(login->Parameters()->Count(), 2);
    for (int i = 0; i < 2; ++i) {
        // Each parameter is typed as the login types it: fixed char, size 510, nullable. The
        // attempts below show that matching of the bound strings still works with these settings.
        login->Parameters()->Params(i)->SetDataType(TFieldType::ftFixedChar);
        login->Parameters()->Params(i)->SetSize(510);
        login->Parameters()->Params(i)->SetAttributes({TParameterAttribute::paNullable});
    }
    // Each attempt gives a login, a password and the expected row count. The login name matches in
    // either case, the plain default password does not equal the stored hash, and empty strings
    // find nobody.
    const QList<std::tuple<const char*, QString, int>> attempts = {
        {"admin", hash, 1}, {"ADMIN", hash, 1}, {"admin", "dossiva", 0}, {"", "", 0}};
    for (const auto& [user, password, rows] : attempts) {
        // Each attempt closes the query, rebinds both parameters and reopens it, so every
        // RecordCount reflects that attempt alone.
        login->Close();
        login->Parameters()
            ->ParamByName(QStringLiteral("@UserLogin"))
            ->SetValue(QString::fromUtf8(user));
        login->Parameters()->ParamByName(QStringLiteral("@UserPasswd"))->SetValue(password);
        login->Open();
        EXPECT_EQ(login->RecordCount(), rows) << user;
    }
    login->Close();
    login->Parameters()->ParamByName(QStringLiteral("@UserLogin"))->SetValue("admin");
    login->Parameters()->ParamByName(QStringLiteral("@UserPasswd"))->SetValue(hash);
    login->Open();
    // The join yields the four UserTable columns in table order followed by FormData, each with
    // the field class it has in its own table.
    const QStringList names = {"UserID", "UserLogin", "UserPasswd", "UserGroupID", "FormData"};
    const QStringList classes = {"TAutoIncField", "TWideStringField", "TWideStringField",
                                 "TIntegerField", "TMemoField"};
    ASSERT_EQ(login->FieldCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(login->Fields()->Fields(i)->FieldName(), names[i]);
        EXPECT_EQ(login->Fields()->Fields(i)->ClassName(), classes[i]);
    }
    // The admin user belongs to group 1, whose form data the sample leaves null.
    EXPECT_EQ(login->FieldByName(QStringLiteral("UserGroupID"))->AsInteger(), 1);
    EXPECT_TRUE(login->FieldByName(QStringLiteral("FormData"))->IsNull());
}

// The ordering relations of a search and a sorted list take the Hungarian order, letter case
// aside: an accented capital sorts among the a's, "cs" after every other c.
TEST_F(StatementTest, TextsOrderAsAHungarianReaderExpects) {
    // Every sample dictionary entry is in group 1 or 2, so the queries on group 9 see only these
    // seven captions.
    for (const char* caption :
         {"mák", "Zsombor", "ÁRVÍZTŰRŐ tükörfúrógép", "Csiga", "cukor", "Zab", "Ablak"}) {
        Exec(QStringLiteral("insert into Dictionary (Caption, DictionaryGroupID) values (:c, 9)"),
             {{"c", QString::fromUtf8(caption)}});
    }
    // The expected lists put ÁRVÍZTŰRŐ with the a's, Csiga after cukor and Zsombor after Zab. The
    // bound 'M' splits the rows just before mák, whatever the case.
    const struct {
        const char* Condition;
        QStringList Captions;
    } cases[] = {
        {"", {"Ablak", "ÁRVÍZTŰRŐ tükörfúrógép", "cukor", "Csiga", "mák", "Zab", "Zsombor"}},
        {"and Caption < :p1", {"Ablak", "ÁRVÍZTŰRŐ tükörfúrógép", "cukor", "Csiga"}},
        {"and Caption >= :p1", {"mák", "Zab", "Zsombor"}},
    };
    for (const auto& c : cases) {
        TADOQuery* query =
            Query(QStringLiteral("Select Caption from Dictionary where DictionaryGroupID = 9 %1 "
                                 "order by Caption")
                      .arg(QString::fromLatin1(c.Condition)));
        // Only the two bounded conditions contain :p1, so binding is skipped for the unbounded
        // one.
        if (query->Parameters()->Count() > 0)
            query->Parameters()->ParamByName(QStringLiteral("p1"))->SetValue(QStringLiteral("M"));
        query->Open();
        EXPECT_EQ(FirstColumn(query), c.Captions) << c.Condition;
        delete query;
    }
}

TEST_F(StatementTest, IdentityGivesTheRowThisConnectionInserted) {
    Exec(QStringLiteral(
             "insert into Dictionary (Caption, DictionaryGroupID) values (:Caption, :ID)"),
         {{"Caption", "Kecskemét"}, {"ID", 1}});
    // @@IDENTITY gives the key of this connection's last insert. The sample dictionary ends at id
    // 17, so the new entry is 18.
    const Variant id = Scalar(QStringLiteral("Select @@IDENTITY"));
    EXPECT_EQ(id.ToString(), QStringLiteral("18"));
    EXPECT_EQ(Scalar(QStringLiteral("Select Caption from Dictionary where DictionaryID = :id"),
                     {{"id", id}})
                  .ToString(),
              QStringLiteral("Kecskemét"));
}

TEST_F(StatementTest, InsertAndUpdateOfADocument) {
    // Exec returns the number of rows changed, so 1 shows the insert took effect. The dictionary
    // identifier is bound as the text '2'.
    EXPECT_EQ(Exec(QStringLiteral("insert into Document ([Tárgy], [Kelt], [Település]) "
                                  "values (:p1, :p2, :p3)"),
                   {{"p1", "Új irat"}, {"p2", "2024-05-06"}, {"p3", "2"}}),
              1);
    // The new document's id, used to address the update.
    const int id = Scalar(QStringLiteral("Select @@IDENTITY")).ToInt();
    EXPECT_EQ(Exec(QStringLiteral("update Document set [Tárgy] = :p1, [Összeg] = null, "
                                  "[Kelt] = null where DocumentID = :p2"),
                   {{"p1", "Javított irat"}, {"p2", id}}),
              1);
    TADOQuery* q =
        Open(QStringLiteral("Select * from Document where DocumentID = :p1"), {{"p1", id}});
    EXPECT_EQ(q->FieldByName(QStringLiteral("Tárgy"))->AsString(), QStringLiteral("Javított irat"));
    EXPECT_TRUE(q->FieldByName(QStringLiteral("Kelt"))->IsNull());
    // Település was bound as text but reads back as the integer 2, converted by SQLite's integer
    // affinity for the int column.
    EXPECT_EQ(q->FieldByName(QStringLiteral("Település"))->Value(), Variant(2));
}

TEST_F(StatementTest, DesignerAddsColumnsAndDictionaryRecords) {
    // Adds a column to a table that already holds rows; the probe below finds it typed from its
    // declaration.
    Exec(QStringLiteral("ALTER TABLE Document ADD [Megjegyzés] varchar(50)"));
    // The apostrophe in the group name is bound as a parameter value and is read back unchanged
    // below.
    Exec(QStringLiteral("insert into DictionaryGroup (DictionaryGroupName) values (:p1)"),
         {{"p1", "Ügyfél's"}});
    const Variant group = Scalar(QStringLiteral("Select @@IDENTITY"));
    Exec(QStringLiteral("insert into Fields (FieldName, DictionaryGroupID) values (:p1, :p2)"),
         {{"p1", "Megjegyzés"}, {"p2", group}});
    // A condition that matches no row opens the query with its fields and no data, which is enough
    // to inspect the new column. The missing space after Select is accepted.
    TADOQuery* probe = Open(QStringLiteral("Select* from Document where DocumentID is null"));
    // Field look-up by name ignores letter case, including the accented é.
    const TField* added = probe->FieldByName(QStringLiteral("megjegyzés"));
    EXPECT_EQ(added->ClassName(), QStringLiteral("TWideStringField"));
    // The declaration varchar(50) gives a wide string field of size 50.
    EXPECT_EQ(added->Size(), 50);
    EXPECT_EQ(Scalar(QStringLiteral("select DictionaryGroupName from DictionaryGroup where "
                                    "DictionaryGroupID = :g"),
                     {{"g", group}})
                  .ToString(),
              QStringLiteral("Ügyfél's"));
    // A column that exists already is refused by the database.
    EXPECT_EQ(MessageOf<EOleException>(
                  [&] { Exec(QStringLiteral("ALTER TABLE Document ADD [Megjegyzés] int")); }),
              QStringLiteral("duplicate column name: Megjegyzés"));
}

TEST_F(StatementTest, FailingStatementsCarryTheDatabaseMessage) {
    // The database's own error text is carried unchanged in the EOleException.
    EXPECT_EQ(MessageOf<EOleException>([&] {
                  Open(QStringLiteral("Select * from Document where [Nincs] = :p1"), {{"p1", 1}});
              }),
              QStringLiteral("no such column: Nincs"));
    EXPECT_EQ(MessageOf<EOleException>([&] { Open(QStringLiteral("Select * from Nowhere")); }),
              QStringLiteral("no such table: Nowhere"));
    // One statement per text: nothing of a second one runs.
    EXPECT_EQ(MessageOf<EOleException>(
                  [&] { Exec(QStringLiteral("delete from Dictionary; delete from UserTable")); }),
              QStringLiteral("Characters found after end of SQL statement"));
    // Dictionary still holds all 17 entries, so not even the first delete of the refused text ran.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Dictionary")).ToInt(), 17);
    // Opening a statement that yields no result set throws EDatabaseError, and the message names
    // the query as qry followed by FCount.
    const QString message = MessageOf<EDatabaseError>(
        [&] { Open(QStringLiteral("update Dictionary set Caption = 'x'")); });
    EXPECT_EQ(message,
              QStringLiteral("qry%1: CommandText does not return a result set").arg(FCount));
    // The refused update changed no caption to 'x'.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Dictionary where Caption = 'x'")).ToInt(),
              0);
}

TEST_F(StatementTest, ParametersNotWrittenAsNamesAreRefused) {
    // A '?' placeholder is refused, because parameters are recognised only in the :name form.
    EXPECT_EQ(MessageOf<EOleException>(
                  [&] { Open(QStringLiteral("select * from Document where DocumentID = ?")); }),
              QStringLiteral("The statement holds a parameter that is not written as :name"));
}

}  // namespace
