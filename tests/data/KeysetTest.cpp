// A large result held by its row ids: the rows of the moment it opened, read as they are reached,
// with moving, bookmarks, finding, changing and deleting as over a result read whole; a scan of
// one table finds its ids as they are reached too.

#include "DataFixture.h"

#include "platform/classes/StringList.h"
#include "platform/data/AutoIncField.h"
#include "platform/data/Fields.h"
#include "platform/data/StringField.h"

#include <algorithm>

namespace {

constexpr int kRows = 2500;  // more than a query reads at once

class KeysetTest : public DataFixture {
  protected:
    void SetUp() override {
        DataFixture::SetUp();
        Exec(QStringLiteral("alter table Document add [Név] varchar(50)"));
        Exec(QStringLiteral("alter table Document add [Kor] int"));
        // Names in the reverse order of the ids; every seventh age is 7.
        Exec(QStringLiteral("insert into Document ([Név], [Kor]) with recursive k(n) as (select "
                            "1 union all select n + 1 from k where n < %1) select printf('Név "
                            "%05d', %1 - n), case when n % 7 = 0 then 7 else n end from k")
                 .arg(kRows));
        FOther = new TADOConnection(FModule.get());
        FOther->SetLoginPrompt(false);
        FOther->SetConnectionString(QStringLiteral("FILE NAME=") + UdlPath());
        FOther->Open();
    }
    // A statement run by another client on the same database.
    void OtherExec(const QString& sql) {
        TADOCommand command(nullptr);
        command.SetConnection(FOther);
        command.SetCommandText(sql);
        command.Execute();
    }
    // Row n gets the id n * 1000, so that its ids are found a few at a time.
    void SpreadIds() {
        Exec(QStringLiteral("update Document set DocumentID = -DocumentID"));
        Exec(QStringLiteral("update Document set DocumentID = -DocumentID * 1000"));
    }
    static int Id(TDataSet* q) { return q->FieldByName(QStringLiteral("DocumentID"))->AsInteger(); }
    static QString Name(TDataSet* q) { return q->FieldByName(QStringLiteral("Név"))->AsString(); }

    TADOConnection* FOther = nullptr;
};

TEST_F(KeysetTest, MovesThroughEveryRowInTheStatementsOrder) {
    struct TCase {
        const char* Sql;
        bool Descending;
        bool SkipSevens;
    };
    const TCase cases[] = {
        {"Select * from Document", false, false},
        {"Select * from Document order by [Név]", true, false},
        // A column number stays the number of the column it named.
        {"Select [Név], DocumentID from Document order by 1", true, false},
        {"Select DocumentID, [Kor] from Document where [Kor] <> :k order by DocumentID desc", true,
         true},
        {"Select * from Document where [Kor] <> :k", false, true},
        // A result column's name in the condition, and a view, whose row ids are no rows'.
        {"Select DocumentID, [Kor] as [Év] from Document where [Év] <> :k", false, true},
        {"Select * from Tagok where [Kor] <> :k", false, true},
    };
    Exec(QStringLiteral("create view Tagok as select * from Document"));
    for (const TCase& c : cases) {
        QList<int> expected;
        for (int n = 1; n <= kRows; ++n) {
            if (!c.SkipSevens || n % 7 != 0)
                expected << n;
        }
        if (c.Descending)
            std::reverse(expected.begin(), expected.end());
        TADOQuery* q = Query(QString::fromUtf8(c.Sql));
        if (c.SkipSevens)
            q->Parameters()->ParamByName(QStringLiteral("k"))->SetValue(7);
        q->Open();
        if (c.SkipSevens)  // the rows are those of the value at the opening
            q->Parameters()->ParamByName(QStringLiteral("k"))->SetValue(1);
        ASSERT_EQ(q->RecordCount(), expected.size()) << c.Sql;
        QList<int> ids;
        for (q->First(); !q->Eof(); q->Next())
            ids << Id(q);
        EXPECT_EQ(ids, expected) << c.Sql;
        q->Last();
        EXPECT_EQ(q->MoveBy(-kRows), 1 - int(expected.size())) << c.Sql;
        EXPECT_EQ(Id(q), expected.first()) << c.Sql;
        q->SetRecNo(1500);
        EXPECT_EQ(Id(q), expected.at(1499)) << c.Sql;
        ASSERT_TRUE(q->Locate(QStringLiteral("DocumentID"), Variant(expected.at(1700)), {}))
            << c.Sql;
        EXPECT_EQ(q->RecNo(), 1701) << c.Sql;
        delete q;
    }
}

TEST_F(KeysetTest, HoldsTheRowsOfItsOpeningAndShowsTheirValuesWhenRead) {
    TADOQuery* q = Open(QStringLiteral("Select * from Document where [Kor] <> 7"));
    const int count = q->RecordCount();
    OtherExec(QStringLiteral("insert into Document ([Név], [Kor]) values ('Új', 1)"));
    OtherExec(QStringLiteral("update Document set [Név] = 'Más' where DocumentID = 2000"));
    OtherExec(QStringLiteral("delete from Document where DocumentID = 2001"));
    EXPECT_EQ(q->RecordCount(), count);
    ASSERT_TRUE(q->Locate(QStringLiteral("DocumentID"), Variant(2000), {}));
    EXPECT_EQ(Name(q), QStringLiteral("Más"));
    // A row that another client deleted is gone: it keeps its id, reads empty otherwise, and is
    // not there to change.
    q->Next();
    EXPECT_TRUE(q->RecordGone());
    EXPECT_EQ(Id(q), 2001);
    EXPECT_TRUE(q->FieldByName(QStringLiteral("Név"))->IsNull());
    q->Edit();
    q->FieldByName(QStringLiteral("Kor"))->SetAsInteger(3);
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { q->Post(); }),
              q->Name() + QStringLiteral(": Row cannot be located for updating. Some values may "
                                         "have been changed since it was last read."));
    q->Cancel();
    // The row that the other client added is not among them.
    q->Last();
    EXPECT_EQ(Id(q), kRows);
}

// Deleted before its batch is read, while its batch is kept, and after its batch was let go and
// is read again: a row that is no longer stored shows as gone from the first read that misses it.
TEST_F(KeysetTest, ARowDeletedMeanwhileIsGoneFromTheReadThatMissesIt) {
    TADOQuery* q = Open(QStringLiteral("Select * from Document"));
    ASSERT_EQ(q->RecordCount(), kRows);
    EXPECT_FALSE(q->RecordGone());
    OtherExec(QStringLiteral("delete from Document where DocumentID = %1").arg(kRows));
    q->Last();
    EXPECT_TRUE(q->RecordGone());
    EXPECT_EQ(Id(q), kRows);
    EXPECT_TRUE(q->FieldByName(QStringLiteral("Kor"))->IsNull());

    q->SetRecNo(300);
    const QString name = Name(q);
    OtherExec(QStringLiteral("delete from Document where DocumentID = 300"));
    EXPECT_FALSE(q->RecordGone()) << "its batch holds the row as it was read";
    EXPECT_EQ(Name(q), name);
    // Reading every batch lets that one go; coming back reads it again.
    for (q->First(); !q->Eof(); q->Next())
        Name(q);
    q->SetRecNo(300);
    EXPECT_TRUE(q->RecordGone());
    EXPECT_EQ(Id(q), 300);
    q->SetRecNo(299);
    EXPECT_FALSE(q->RecordGone());
}

TEST_F(KeysetTest, FindsChangesAndDeletesRows) {
    TADOQuery* q = Open(QStringLiteral("Select * from Document"));
    // By the row id and by another column, the first in the result's order.
    ASSERT_TRUE(q->Locate(QStringLiteral("DocumentID"), Variant(1800), {}));
    EXPECT_EQ(q->RecNo(), 1800);
    ASSERT_TRUE(q->Locate(QStringLiteral("Kor"), Variant(7), {}));
    EXPECT_EQ(q->RecNo(), 7);
    ASSERT_TRUE(q->Locate(QStringLiteral("Név"), Variant(QStringLiteral("név 00100")),
                          {TLocateOption::loCaseInsensitive}));
    EXPECT_EQ(Id(q), kRows - 100);
    EXPECT_FALSE(q->Locate(QStringLiteral("DocumentID"), Variant(kRows + 1), {}));

    q->SetRecNo(2200);
    q->Edit();
    q->FieldByName(QStringLiteral("Név"))->SetAsString(QStringLiteral("Átírt"));
    q->Post();
    EXPECT_EQ(Name(q), QStringLiteral("Átírt"));
    EXPECT_EQ(Scalar(QStringLiteral("select [Név] from Document where DocumentID = 2200")),
              Variant(QStringLiteral("Átírt")));

    const TBookmark mark = q->GetBookmark();
    for (int recNo : {2100, 10, 1}) {
        q->SetRecNo(recNo);
        q->Delete();
    }
    EXPECT_EQ(q->RecordCount(), kRows - 3);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Document")), Variant(kRows - 3));
    EXPECT_EQ(Id(q), 2);
    ASSERT_TRUE(q->BookmarkValid(mark));
    q->GotoBookmark(mark);
    EXPECT_EQ(q->RecNo(), 2197);
    EXPECT_EQ(Id(q), 2200);
    q->SetRecNo(2098);
    q->Next();
    EXPECT_EQ(Id(q), 2102);
}

// Calculated values are computed when a row shows; a row that shows again after thousands of
// others gets them computed again.
TEST_F(KeysetTest, CalculatedFieldsFillAsRowsShow) {
    TADOQuery* q = Query(QStringLiteral("Select * from Document"));
    auto* id = new TAutoIncField(q);
    id->SetFieldName(QStringLiteral("DocumentID"));
    id->SetDataSet(q);
    auto* twice = new TStringField(q);
    twice->SetFieldName(QStringLiteral("Twice"));
    twice->SetFieldKind(TFieldKind::fkCalculated);
    twice->SetSize(10);
    twice->SetDataSet(q);
    QList<int> computed;
    q->OnCalcFields = TDataSetNotifyEvent([&](TDataSet*) {
        computed << id->AsInteger();
        twice->SetAsInteger(2 * id->AsInteger());
    });
    q->Open();
    for (q->First(); !q->Eof(); q->Next())
        ASSERT_EQ(twice->AsInteger(), 2 * id->AsInteger());
    EXPECT_EQ(computed.size(), kRows);
    q->First();
    EXPECT_EQ(twice->AsInteger(), 2);
    EXPECT_EQ(computed.count(1), 2);
}

// A table with an index that covers its row ids: a selection keeps the order of the rows read
// whole, whether it goes through the table or, for its condition, through the index, whose
// order is the reverse of the ids'.
TEST_F(KeysetTest, KeepsTheOrderOfTheRowsReadWhole) {
    Exec(QStringLiteral("create index DictionaryGroup_ix on Dictionary (DictionaryGroupID)"));
    Exec(QStringLiteral("insert into Dictionary (Caption, DictionaryGroupID) with recursive "
                        "k(n) as (select 1 union all select n + 1 from k where n < %1) select "
                        "'E' || n, %1 - n from k")
             .arg(kRows));
    const struct {
        const char* Sql;
        int First;
        int Step;
    } cases[] = {{"Select * from Dictionary", 1, 1},
                 {"Select * from Dictionary where DictionaryGroupID >= 0", kRows, -1}};
    for (const auto& c : cases) {
        TADOQuery* q = Open(QString::fromUtf8(c.Sql));
        int expected = c.First;
        for (q->First(); !q->Eof(); q->Next(), expected += c.Step)
            ASSERT_EQ(q->Fields()->Fields(0)->AsInteger(), expected) << c.Sql;
        EXPECT_EQ(expected, c.First + kRows * c.Step) << c.Sql;
    }
}

// Rows are found a range of ids at a time as they are reached: a row changed before it is
// reached is found as it is then, and a row added after the opening is not.
TEST_F(KeysetTest, FindsRowsAsTheyAreReachedUpToTheRowsOfItsOpening) {
    SpreadIds();
    TADOQuery* q = Open(QStringLiteral("Select * from Document where [Kor] <> :k"), {{"k", 7}});
    EXPECT_FALSE(q->FetchComplete());
    EXPECT_LE(q->FetchedRecordCount(), 1000);
    OtherExec(QStringLiteral("update Document set [Kor] = 7 where DocumentID = 2000000"));
    OtherExec(QStringLiteral("update Document set [Kor] = 1 where DocumentID = 1400000"));
    OtherExec(QStringLiteral("delete from Document where DocumentID = 2001000"));
    OtherExec(QStringLiteral("insert into Document ([Név], [Kor]) values ('Új', 1)"));
    QList<int> expected;
    for (int n = 1; n <= kRows; ++n) {
        if ((n % 7 != 0 || n == 1400) && n != 2000 && n != 2001)
            expected << n * 1000;
    }
    // Each row's values are read with it, so that rows read before more are found stay right.
    QList<int> ids;
    QList<QString> names;
    for (q->First(); !q->Eof(); q->Next()) {
        ids << Id(q);
        names << Name(q);
    }
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(names.first(), QStringLiteral("Név %1").arg(kRows - 1, 5, 10, QLatin1Char('0')));
    EXPECT_EQ(names.last(), QStringLiteral("Név 00000"));
    EXPECT_TRUE(q->FetchComplete());
    EXPECT_EQ(q->RecordCount(), expected.size());
    q->First();
    EXPECT_EQ(Name(q), names.first());
}

TEST_F(KeysetTest, MovesFindsAndDeletesBeforeEveryRowIsFound) {
    SpreadIds();
    TADOQuery* q = Open(QStringLiteral("Select * from Document"));
    ASSERT_FALSE(q->FetchComplete());
    q->Delete();
    EXPECT_EQ(Id(q), 2000);
    ASSERT_TRUE(q->Locate(QStringLiteral("DocumentID"), Variant(1500000), {}));
    EXPECT_EQ(q->RecNo(), 1499);
    const TBookmark mark = q->GetBookmark();
    EXPECT_EQ(q->MoveBy(5000), kRows - 1 - 1499);
    EXPECT_TRUE(q->Eof());
    EXPECT_EQ(Id(q), kRows * 1000);
    q->GotoBookmark(mark);
    EXPECT_EQ(Id(q), 1500000);
    q->SetRecNo(2);
    EXPECT_EQ(Id(q), 3000);
    EXPECT_EQ(q->RecordCount(), kRows - 1);
    EXPECT_FALSE(q->Locate(QStringLiteral("DocumentID"), Variant(1000), {}));
}

// A row found by its id costs what finding it needs: one among the rows found is looked up in
// memory, one that the result does not hold costs one look-up, and one past the rows found is
// reached by one range that ends at it.
TEST_F(KeysetTest, FindsARowByItsIdReadingNoRangePastIt) {
    SpreadIds();
    TADOQuery* q = Open(QStringLiteral("Select * from Document where [Kor] <> :k"), {{"k", 7}});
    const int found = q->FetchedRecordCount();
    const auto locate = [q](int id) {
        return q->Locate(QStringLiteral("DocumentID"), Variant(id), {});
    };
    EXPECT_FALSE(locate(2100 * 1000)) << "a row that the condition leaves out";
    EXPECT_FALSE(locate(2100 * 1000 + 1)) << "no row";
    EXPECT_FALSE(locate((kRows + 1) * 1000)) << "a row stored after the opening";
    EXPECT_EQ(q->FetchedRecordCount(), found);
    ASSERT_TRUE(locate(2400 * 1000));
    const int recNo = 2400 - 2400 / 7;
    EXPECT_EQ(q->RecNo(), recNo);
    EXPECT_EQ(q->FetchedRecordCount(), recNo);
    EXPECT_EQ(Name(q), QStringLiteral("Név %1").arg(kRows - 2400, 5, 10, QLatin1Char('0')));
    ASSERT_TRUE(locate(1000));
    EXPECT_EQ(q->RecNo(), 1);
    ASSERT_TRUE(locate(2399 * 1000));
    EXPECT_EQ(q->RecNo(), recNo - 1);
    q->Last();
    EXPECT_EQ(Id(q), kRows * 1000);
    EXPECT_EQ(q->RecordCount(), kRows - kRows / 7);
}

// Many rows deleted at once go a batch of them to each statement, from the last up. A batch that
// fails leaves the rows deleted before it out, and the message says how many they were.
TEST_F(KeysetTest, DeletesManyRowsInBatches) {
    constexpr int kMany = 12000;
    const struct {
        const char* Name;
        int Kept;          // the id of a row that refuses to go, or 0
        int GoneBefore;    // the id of a row that another client deleted first, or 0
        int Deleted;       // by this data set
        int FirstLeftOut;  // the ids below it are those of the batch that failed
        const char* Message;
    } cases[] = {
        {"every batch goes", 0, 0, kMany / 2, 0, nullptr},
        {"a batch fails", 1001, 0, 4096, 2 * (kMany / 2 - 4096), "kept"},
        {"a row of a batch is gone", 0, 11001, 4095, 2 * (kMany / 2 - 4096),
         "Row cannot be located for deleting. Some values may have been changed since it was "
         "last read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Exec(QStringLiteral("drop trigger if exists Kept"));
        Exec(QStringLiteral("delete from Document"));
        Exec(QStringLiteral("insert into Document (DocumentID) with recursive k(n) as (select 1 "
                            "union all select n + 1 from k where n < %1) select n from k")
                 .arg(kMany));
        if (c.Kept) {
            Exec(QStringLiteral("create trigger Kept before delete on Document when "
                                "old.DocumentID = %1 begin select raise(abort, 'kept'); end")
                     .arg(c.Kept));
        }
        TADOQuery* q = Open(QStringLiteral("Select * from Document"));
        ASSERT_EQ(q->RecordCount(), kMany);
        if (c.GoneBefore)
            OtherExec(
                QStringLiteral("delete from Document where DocumentID = %1").arg(c.GoneBefore));
        std::vector<int> odd;  // the rows of odd ids
        for (int index = 0; index < kMany; index += 2)
            odd.push_back(index);
        if (c.Message) {
            const QString prefix = c.Kept ? QString() : q->Name() + QStringLiteral(": ");
            EXPECT_EQ(MessageOf<EDatabaseError>([&] { q->DeleteRows(odd); }),
                      prefix + QStringLiteral("%1 (%2 of the %3 records were deleted)")
                                   .arg(QString::fromUtf8(c.Message))
                                   .arg(c.Deleted)
                                   .arg(kMany / 2));
        } else {
            q->DeleteRows(odd);
        }
        const int stored = Scalar(QStringLiteral("select count(*) from Document")).ToInt();
        EXPECT_EQ(stored, kMany - c.Deleted - (c.GoneBefore ? 1 : 0));
        QList<int> ids;
        for (q->First(); !q->Eof(); q->Next())
            ids << Id(q);
        QList<int> expected;
        for (int id = 1; id <= kMany; ++id) {
            if (id % 2 == 0 || id <= c.FirstLeftOut)
                expected << id;
        }
        EXPECT_EQ(ids, expected);
        delete q;
    }
}

// A range that cannot be read while another client holds the database is read again once it
// can, with no row twice.
TEST_F(KeysetTest, ARangeThatFailsIsReadAgain) {
    SpreadIds();
    TADOQuery* q = Open(QStringLiteral("Select * from Document"));
    const int found = q->FetchedRecordCount();
    HoldDatabase();
    EXPECT_EQ(MessageOf<EOleException>([&] { q->FetchMore(); }),
              QStringLiteral("database is locked"));
    EXPECT_EQ(q->FetchedRecordCount(), found);
    ReleaseDatabase();
    EXPECT_EQ(q->RecordCount(), kRows);
    QList<int> ids;
    for (q->First(); !q->Eof(); q->Next())
        ids << Id(q);
    ASSERT_EQ(ids.size(), kRows);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}

}  // namespace
