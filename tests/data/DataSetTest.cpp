// Moving through a result, finding fields and rows, persistent and calculated fields.

#include "DataFixture.h"

#include "platform/classes/Stream.h"
#include "platform/data/AutoIncField.h"
#include "platform/data/Field.h"
#include "platform/data/Fields.h"
#include "platform/data/IntegerField.h"
#include "platform/data/StringField.h"
#include "platform/data/WideStringField.h"

namespace {

// Each test starts from the fixture's database plus one dictionary group and six captions inserted
// in a fixed order, so that tests can name rows by position: Bukarest 1, Budapest 2, budaörs 3,
// Érd 4, the empty caption 5, Szeged 6. The statements bind the group as 1, so the group inserted
// here must get that id.
class DataSetTest : public DataFixture {
  protected:
    void SetUp() override {
        DataFixture::SetUp();
        Exec(QStringLiteral("insert into DictionaryGroup (DictionaryGroupName) values ('Város')"));
        for (const char* caption : {"Bukarest", "Budapest", "budaörs", "Érd", "", "Szeged"}) {
            Exec(QStringLiteral(
                     "insert into Dictionary (Caption, DictionaryGroupID) values (:c, 1)"),
                 {{"c", QString::fromUtf8(caption)}});
        }
    }
    // Opens and returns the six captions of group 1 with two columns, DictionaryID at index 0 and
    // Caption at index 1; the tests rely on the rows coming in insertion order.
    TADOQuery* Entries() {
        return Open(QStringLiteral("Select DictionaryID, Caption from Dictionary where "
                                   "DictionaryGroupID = :ID"),
                    {{"ID", 1}});
    }
};

TEST_F(DataSetTest, MovesThroughTheRows) {
    TADOQuery* q = Entries();
    EXPECT_TRUE(q->Active());
    EXPECT_EQ(q->RecordCount(), 6);
    // A freshly opened result stands on its first row with Bof set, and row numbers count from 1.
    EXPECT_EQ(q->RecNo(), 1);
    EXPECT_TRUE(q->Bof());
    EXPECT_FALSE(q->Eof());
    q->Next();
    EXPECT_EQ(q->FieldByName(QStringLiteral("Caption"))->AsString(), QStringLiteral("Budapest"));
    EXPECT_FALSE(q->Bof());
    // From row 2 only four rows lie ahead, so a move of 10 stops on the last row, returns the 4
    // rows actually moved and sets Eof.
    EXPECT_EQ(q->MoveBy(10), 4);
    EXPECT_TRUE(q->Eof());
    EXPECT_EQ(q->RecNo(), 6);
    // Next on the last row leaves the row number at 6 instead of going past it.
    q->Next();
    EXPECT_EQ(q->RecNo(), 6);
    EXPECT_EQ(q->MoveBy(-2), -2);
    EXPECT_EQ(q->RecNo(), 4);
    q->First();
    // Prior on the first row stays there and sets Bof, as Next does at the end.
    q->Prior();
    EXPECT_TRUE(q->Bof());
    EXPECT_EQ(q->RecNo(), 1);
    q->Last();
    EXPECT_TRUE(q->Eof());
    q->SetRecNo(3);
    // Row 3 keeps its lower-case caption as stored.
    EXPECT_EQ(q->Fields()->Fields(1)->AsString(), QStringLiteral("budaörs"));
    int rows = 0;
    // A First, Eof, Next loop visits each row once, giving six passes.
    for (q->First(); !q->Eof(); q->Next())
        ++rows;
    EXPECT_EQ(rows, 6);
}

TEST_F(DataSetTest, EmptyAndClosedDataSets) {
    TADOQuery* q = Open(QStringLiteral("Select * from Dictionary where DictionaryID is null"));
    EXPECT_TRUE(q->IsEmpty());
    EXPECT_TRUE(q->Bof());
    EXPECT_TRUE(q->Eof());
    // An empty result reports row number 0 and has both Bof and Eof set.
    EXPECT_EQ(q->RecNo(), 0);
    // The fields still exist on an empty result; they read as null and convert to 0 as integers.
    EXPECT_TRUE(q->Fields()->Fields(0)->Value().IsNull());
    EXPECT_EQ(q->Fields()->Fields(0)->AsInteger(), 0);
    q->Next();
    EXPECT_TRUE(q->Eof());
    q->Close();
    // Closing drops the fields that opening made, so the count falls to 0, unlike persistent
    // fields made beforehand.
    EXPECT_EQ(q->FieldCount(), 0);
    EXPECT_EQ(q->RecordCount(), 0);
    // Moving a closed data set throws, and the message starts with the query's default name, "qry"
    // followed by the fixture's FCount.
    EXPECT_EQ(
        MessageOf<EDatabaseError>([&] { q->Next(); }),
        QStringLiteral("qry%1: Cannot perform this operation on a closed dataset").arg(FCount));
}

TEST_F(DataSetTest, FieldByNameReportsAMissingFieldWithTheDataSetsName) {
    TADOQuery* q = Entries();
    // Lookup by name ignores case and returns the same field object as lookup by index.
    EXPECT_EQ(q->FieldByName(QStringLiteral("caption")), q->Fields()->Fields(1));
    // FindField answers nullptr for a missing name where FieldByName throws.
    EXPECT_EQ(q->FindField(QStringLiteral("Nincs")), nullptr);
    // The error message is prefixed with whatever name the data set has at the time it throws.
    q->SetName(QStringLiteral("qryGetMainData"));
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { q->FieldByName(QStringLiteral("Nincs")); }),
              QStringLiteral("qryGetMainData: Field 'Nincs' not found"));
}

TEST_F(DataSetTest, ChangingTheStatementClosesAndRemakesParameters) {
    TADOQuery* q = Entries();
    // Assigning new text closes the open query and rebuilds the parameter list from the names in
    // that text.
    q->SQL()->SetText(QStringLiteral("Select * from Dictionary where Caption = :Caption"));
    EXPECT_FALSE(q->Active());
    ASSERT_EQ(q->Parameters()->Count(), 1);
    EXPECT_EQ(q->Parameters()->Params(0)->Name(), QStringLiteral("Caption"));
    // The old ID parameter is gone, and this message carries no data set name.
    EXPECT_EQ(
        MessageOf<EDatabaseError>([&] { q->Parameters()->ParamByName(QStringLiteral("ID")); }),
        QStringLiteral("Parameter 'ID' not found"));
}

TEST_F(DataSetTest, TheSameStatementAgainStartsItsParametersAfresh) {
    TADOQuery* q = Entries();
    const QString sql =
        QStringLiteral("Select * from Dictionary where Caption = :a or Caption = :b");
    q->SQL()->SetText(sql);
    for (int i = 0; i < 2; ++i) {
        q->Parameters()->Params(i)->SetDataType(TFieldType::ftInteger);
        q->Parameters()->Params(i)->SetValue(Variant(i + 1));
    }
    // Assigning the same text again still rebuilds the list, dropping the types and values set
    // above.
    q->SQL()->SetText(sql);
    ASSERT_EQ(q->Parameters()->Count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(q->Parameters()->Params(i)->Name(), i == 0 ? u"a" : u"b");
        EXPECT_TRUE(q->Parameters()->Params(i)->Value().IsUnassigned());
        EXPECT_EQ(q->Parameters()->Params(i)->DataType(), TFieldType::ftUnknown);
    }
    // The names as the new text writes them, in its order.
    q->SQL()->SetText(
        QStringLiteral("Select * from Dictionary where Caption = :B or Caption = :a"));
    ASSERT_EQ(q->Parameters()->Count(), 2);
    EXPECT_EQ(q->Parameters()->Params(0)->Name(), u"B");
    EXPECT_EQ(q->Parameters()->Params(1)->Name(), u"a");
}

// One search: the key as UTF-8 text, whether it may match a prefix, and the row number expected
// afterwards.
struct TLocateCase {
    const char* Key;
    bool Partial;
    int RecNo;  // 0: not found, the current row stays
};

TEST_F(DataSetTest, LocateByPrefixTakesTheAscendingOrder) {
    const TLocateCase cases[] = {
        {"b", true, 2},      // Budapest before budaörs and Bukarest, whatever the stored order
        {"BU", true, 2},     // ignoring case
        {"buk", true, 1},    // Bukarest
        {"budaö", true, 3},  // budaörs
        {"BUDAÖ", true, 3},  // accented capital
        {"é", true, 4},      // Érd
        {"x", true, 0},         {"", true, 5},  // an empty key finds only the empty caption
        {"budapest", false, 2},                 // exact, ignoring case
        {"Buda", false, 0},
    };
    TADOQuery* q = Entries();
    // Prefix searches combine both options; the exact cases pass case insensitivity alone.
    const TLocateOptions options = {TLocateOption::loCaseInsensitive, TLocateOption::loPartialKey};
    for (const TLocateCase& c : cases) {
        // Each search starts from the last row, so a miss can be checked to leave the current row
        // at 6.
        q->SetRecNo(6);
        const bool found =
            q->Locate(QStringLiteral("Caption"), QString::fromUtf8(c.Key),
                      c.Partial ? options : TLocateOptions{TLocateOption::loCaseInsensitive});
        EXPECT_EQ(found, c.RecNo != 0) << c.Key;
        EXPECT_EQ(q->RecNo(), c.RecNo ? c.RecNo : 6) << c.Key;
    }
}

TEST_F(DataSetTest, LocateByNumberIsExact) {
    TADOQuery* q = Entries();
    // Empty options ask for an exact match on the number; id 4 is the fourth caption inserted,
    // Érd.
    EXPECT_TRUE(q->Locate(QStringLiteral("DictionaryID"), 4, {}));
    EXPECT_EQ(q->FieldByName(QStringLiteral("Caption"))->AsString(), QStringLiteral("Érd"));
    // A miss leaves the data set on the row the last hit found.
    EXPECT_FALSE(q->Locate(QStringLiteral("DictionaryID"), 40, {}));
    EXPECT_EQ(q->RecNo(), 4);
}

TEST_F(DataSetTest, BookmarksFindTheirRowAgain) {
    TADOQuery* q = Entries();
    q->SetRecNo(4);
    // The bookmark marks row 4 while the data set moves to the first row and back.
    const TBookmark mark = q->GetBookmark();
    q->First();
    q->GotoBookmark(mark);
    EXPECT_EQ(q->RecNo(), 4);
    q->Close();
    // Reopening reads the result again, and a bookmark taken before the close is no longer valid.
    q->Open();
    EXPECT_FALSE(q->BookmarkValid(mark));
}

TEST_F(DataSetTest, BookmarksOutliveTheDeletionOfOtherRows) {
    // Reads the whole Dictionary table, which holds only the six captions, so Delete has one table
    // to remove from.
    TADOQuery* q = Open(QStringLiteral("Select * from Dictionary"));
    q->SetRecNo(4);
    const TBookmark erd = q->GetBookmark();
    q->First();
    const TBookmark bukarest = q->GetBookmark();
    // Deletes row 1, Bukarest, from the table and the result, which makes its bookmark invalid.
    q->Delete();
    EXPECT_FALSE(q->BookmarkValid(bukarest));
    q->GotoBookmark(erd);
    // Érd is found by its bookmark although it moved from row 4 to row 3 when the row before it
    // went.
    EXPECT_EQ(q->RecNo(), 3);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Caption"))->AsString(), QStringLiteral("Érd"));
    EXPECT_EQ(q->RecordCount(), 5);
}

// Enough rows to fill many large blocks, and values too large to share one.
TEST_F(DataSetTest, LargeResultsReadBackWholeEachTimeTheyOpen) {
    Exec(QStringLiteral("create table Big (n int, s varchar(50), m longtext)"));
    // Inserts rows 1 to 40000 with the text "Szöveg n"; only every 10000th row gets an m value, a
    // run of 700000 + n 'x' characters, and the rest leave m null.
    Exec(QStringLiteral(
        "insert into Big with recursive k(n) as (select 1 union all select n + 1 from k "
        "where n < 40000) select n, 'Szöveg ' || n, case when n % 10000 = 0 then "
        "printf('%.*c', 700000 + n, 'x') end from k"));
    TADOQuery* q = Open(QStringLiteral("select * from Big order by n"));
    // The second pass reads the same rows after a close and reopen, checking that reopening reads
    // every row whole again.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(q->RecordCount(), 40000);
        for (int n = 1; !q->Eof(); q->Next(), ++n) {
            ASSERT_EQ(q->Fields()->Fields(0)->AsInteger(), n);
            ASSERT_EQ(q->Fields()->Fields(1)->AsString(), QStringLiteral("Szöveg %1").arg(n));
            // A null m gives no bytes; row 20000, for example, must give 720000.
            ASSERT_EQ(q->Fields()->Fields(2)->AsBytes().size(), n % 10000 ? 0 : 700000 + n);
        }
        q->Close();
        q->Open();
    }
}

TEST_F(DataSetTest, PersistentFieldsBindByNameAndCalculatedFieldsFillPerRow) {
    // Adds a city column to Document and three documents with city ids 2, 4 and null; ids 2 and 4
    // are Budapest and Érd among the captions.
    Exec(QStringLiteral("alter table Document add [Város] int"));
    for (int city : {2, 4, 0})
        Exec(QStringLiteral("insert into Document ([Város]) values (:p1)"),
             {{"p1", city ? Variant(city) : Variant::Null()}});

    // Reopened once per calculated row to turn a city id into its caption.
    TADOQuery* lookup =
        Query(QStringLiteral("Select Caption from Dictionary where DictionaryID = :id"));
    TADOQuery* main = Query(QStringLiteral("Select * from Document"));
    // As the client makes them: one field per column, and a caption after the identifier.
    auto* id = new TAutoIncField(main);
    id->SetFieldName(QStringLiteral("DocumentID"));
    id->SetDataSet(main);
    auto* city = new TIntegerField(main);
    city->SetFieldName(QStringLiteral("Város"));
    city->SetVisible(false);
    city->SetDataSet(main);
    auto* caption = new TStringField(main);
    caption->SetFieldName(QStringLiteral("_Város"));
    caption->SetFieldKind(TFieldKind::fkCalculated);
    caption->SetSize(5);
    caption->SetDataSet(main);
    QList<int> computed;
    // Runs as each row is calculated: it records the row's DocumentID, leaves the caption null
    // when the city is null and reads as empty text, and otherwise reopens the lookup for that id
    // and stores the caption, which the field cuts to five characters.
    main->OnCalcFields = TDataSetNotifyEvent([&](TDataSet* dataSet) {
        computed << dataSet->Fields()->Fields(0)->AsInteger();
        const QString key = dataSet->Fields()->Fields(1)->AsString();
        if (key.isEmpty())
            return;
        lookup->Close();
        lookup->Parameters()->ParamByName(QStringLiteral("id"))->SetValue(key.toInt());
        lookup->Open();
        dataSet->Fields()->Fields(2)->SetAsString(lookup->Fields()->Fields(0)->AsString());
    });
    main->Open();
    ASSERT_EQ(main->FieldCount(), 3);
    // A bound field's FieldNo is its place among the result's columns, while a calculated field
    // has no column and reports 0.
    EXPECT_EQ(city->FieldNo(), 2);
    EXPECT_EQ(caption->FieldNo(), 0);
    EXPECT_EQ(caption->AsString(), QStringLiteral("Budap"));  // cut to the field's size
    main->Next();
    EXPECT_EQ(caption->AsString(), QStringLiteral("Érd"));
    main->Next();
    EXPECT_TRUE(caption->IsNull());
    // Each of the three rows was calculated exactly once, in order, with ids 1 to 3.
    EXPECT_EQ(computed, (QList<int>{1, 2, 3}));
    // The name lookup ignores case for the accented letter too.
    EXPECT_EQ(main->FieldByName(QStringLiteral("_város")), caption);

    main->Close();
    EXPECT_EQ(main->FieldCount(), 3);  // persistent fields stay
    // The new statement has no Város column for the persistent city field to bind to, so Open
    // fails and the data set stays closed.
    main->SQL()->SetText(QStringLiteral("Select DocumentID from Document"));
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { main->Open(); }),
              QStringLiteral("%1: Field 'Város' not found").arg(main->Name()));
    EXPECT_FALSE(main->Active());
}

TEST_F(DataSetTest, RowViewReadsAnotherRowWithoutMoving) {
    TADOQuery* q = Entries();
    {
        // While the view exists the fields read row 4; leaving the block returns them to the
        // current row, which never moved from row 1.
        const TDataSet::TRowView view(*q, 4);
        EXPECT_EQ(q->FieldByName(QStringLiteral("Caption"))->AsString(), QStringLiteral("Érd"));
    }
    EXPECT_EQ(q->RecNo(), 1);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Caption"))->AsString(), QStringLiteral("Bukarest"));
}

TEST_F(DataSetTest, BlobStreamsReadTheStoredBytes) {
    // Stores the text as the FormData of one user group.
    Exec(QStringLiteral("insert into UserGroup (UserGroupName, FormData) values ('a', :f)"),
         {{"f", "object frmClientMain: TfrmClientMain\r\nend\r\n"}});
    TADOQuery* q = Open(QStringLiteral("Select * from UserGroup"));
    TField* formData = q->FieldByName(QStringLiteral("FormData"));
    EXPECT_TRUE(formData->IsBlob());
    // The caller owns the returned stream, held here by unique_ptr.
    std::unique_ptr<TStream> stream(q->CreateBlobStream(formData, TBlobStreamMode::bmRead));
    EXPECT_EQ(stream->ReadAll(), QByteArray("object frmClientMain: TfrmClientMain\r\nend\r\n"));
    // A stream opened for reading refuses writes.
    EXPECT_THROW(stream->WriteBuffer("x", 1), EStreamError);
    // A write stream is refused as well while the query is only browsing.
    EXPECT_THROW(q->CreateBlobStream(formData, TBlobStreamMode::bmWrite), EDatabaseError);
}

}  // namespace
