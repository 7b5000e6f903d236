// Changing and deleting the current row of a query over one table.

#include "DataFixture.h"

#include "platform/classes/Stream.h"
#include "platform/data/Field.h"
#include "platform/data/Fields.h"
#include "platform/data/MemoField.h"

namespace {

// Each test starts with two user groups, ids 1 and 2, whose FormData is 5000 'x' characters, so
// that a shorter text posted over it shows whether any of the old tail survives.
class EditTest : public DataFixture {
  protected:
    void SetUp() override {
        DataFixture::SetUp();
        for (const char* group : {"Adminisztrátorok", "Ügyintézők"}) {
            Exec(QStringLiteral("insert into UserGroup (UserGroupName, FormData) values (:n, :f)"),
                 {{"n", QString::fromUtf8(group)}, {"f", QString(5000, u'x')}});
        }
    }
    // Reads the value straight from the table by group id, bypassing the query's buffer, to check
    // what Post really wrote.
    QString StoredFormData(int group) {
        return Scalar(QStringLiteral("select FormData from UserGroup where UserGroupID = :g"),
                      {{"g", group}})
            .ToString();
    }
};

TEST_F(EditTest, PostingFormDataReplacesALongerTextCompletely) {
    TADOQuery* q = Open(QStringLiteral("Select * from UserGroup"));
    // Display settings are changed before editing so that the end of the test can check that Post
    // leaves them as set.
    q->Fields()->Fields(0)->SetVisible(false);
    q->Fields()->Fields(2)->SetVisible(false);
    q->Fields()->Fields(1)->SetDisplayLabel(QStringLiteral("Felhasználói csoport"));
    // Moves to group 2, so that group 1 is the row that must stay untouched.
    q->Next();
    q->Edit();
    EXPECT_EQ(q->State(), TDataSetState::dsEdit);
    const QString text = QStringLiteral("object frmClientMain: TfrmClientMain\r\nend\r\n");
    q->FieldByName(QStringLiteral("FormData"))->SetAsString(text);
    q->Post();
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    // The stored text equals the short one exactly, with none of the 5000 characters it replaced
    // left after it.
    EXPECT_EQ(StoredFormData(2), text);
    EXPECT_EQ(StoredFormData(1), QString(5000, u'x'));
    EXPECT_EQ(q->FieldByName(QStringLiteral("FormData"))->AsString(), text);
    EXPECT_EQ(q->Fields()->Fields(1)->DisplayLabel(), QStringLiteral("Felhasználói csoport"));
}

TEST_F(EditTest, MemoLoadsFromAStream) {
    TADOQuery* q = Open(QStringLiteral("Select * from UserGroup"));
    q->Edit();
    TMemoryStream stream(QByteArray("object X\r\nend\r\n"));
    // The cast relies on FormData being made as a memo field.
    static_cast<TMemoField*>(q->FieldByName(QStringLiteral("FormData")))->LoadFromStream(&stream);
    q->Post();
    EXPECT_EQ(StoredFormData(1), QStringLiteral("object X\r\nend\r\n"));
}

TEST_F(EditTest, CancelKeepsTheStoredValues) {
    TADOQuery* q = Open(QStringLiteral("Select * from UserGroup"));
    q->Edit();
    q->FieldByName(QStringLiteral("UserGroupName"))->SetAsString(QStringLiteral("Más"));
    // The new value is visible in the field before any Post.
    EXPECT_EQ(q->FieldByName(QStringLiteral("UserGroupName"))->AsString(), QStringLiteral("Más"));
    q->Cancel();
    EXPECT_EQ(q->FieldByName(QStringLiteral("UserGroupName"))->AsString(),
              QStringLiteral("Adminisztrátorok"));
}

TEST_F(EditTest, MovingPostsTheEditedRow) {
    TADOQuery* q = Open(QStringLiteral("Select * from UserGroup"));
    q->Edit();
    q->FieldByName(QStringLiteral("UserGroupName"))->SetAsString(QStringLiteral("Vezetők"));
    // Moving while in edit state posts the change first, so the table holds it without an explicit
    // Post.
    q->Next();
    EXPECT_EQ(Scalar(QStringLiteral("select UserGroupName from UserGroup where UserGroupID = 1")),
              Variant(QStringLiteral("Vezetők")));
}

TEST_F(EditTest, WritingOutsideEditStateAndCountersIsRefused) {
    TADOQuery* q = Open(QStringLiteral("Select * from UserGroup"));
    // Writing in browse state is refused, with the query's name leading the message.
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { q->Fields()->Fields(1)->SetAsString("x"); }),
              QStringLiteral("%1: Dataset not in edit or insert mode").arg(q->Name()));
    q->Edit();
    // The auto-increment key stays read-only even in edit state.
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { q->Fields()->Fields(0)->SetAsInteger(7); }),
              QStringLiteral("%1: Field 'UserGroupID' cannot be modified").arg(q->Name()));
    // A result computed by an aggregate cannot be edited at all.
    TADOQuery* computed = Open(QStringLiteral("select count(*) from UserGroup"));
    EXPECT_FALSE(computed->CanModify());
    EXPECT_THROW(computed->Edit(), EDatabaseError);
}

TEST_F(EditTest, ARowDeletedMeanwhileIsReportedAndTheEditStays) {
    TADOQuery* q = Open(QStringLiteral("Select * from UserGroup"));
    // Another statement deletes row 1 after the query has read it.
    Exec(QStringLiteral("delete from UserGroup where UserGroupID = 1"));
    q->Edit();
    q->FieldByName(QStringLiteral("FormData"))->SetAsString(QStringLiteral("new"));
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { q->Post(); }),
              QStringLiteral("%1: Row cannot be located for updating. Some values may have been "
                             "changed since it was last read.")
                  .arg(q->Name()));
    // After the failed Post the data set stays in edit state, and group 2's untouched data shows
    // the update reached no other row.
    EXPECT_EQ(q->State(), TDataSetState::dsEdit);
    EXPECT_EQ(StoredFormData(2), QString(5000, u'x'));
}

TEST_F(EditTest, DeleteRemovesTheCurrentRowByItsKey) {
    TADOQuery* q = Open(QStringLiteral("Select * from UserGroup"));
    // Delete removes row 1 by its key and lands on the next row, group 2.
    q->Delete();
    EXPECT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName(QStringLiteral("UserGroupID"))->AsInteger(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from UserGroup")).ToInt(), 1);
    q->Delete();
    EXPECT_TRUE(q->IsEmpty());
    EXPECT_TRUE(q->Eof());
    // Deleting from an empty result throws.
    EXPECT_THROW(q->Delete(), EDatabaseError);
}

TEST_F(EditTest, TableWithoutKeyChangesOneOfAlikeRows) {
    // Two alike rows ('Város', 1) and one ('Irat', null) are stored, so the update must pick one
    // of two rows equal in every column.
    for (int i = 0; i < 2; ++i)
        Exec(QStringLiteral(
            "insert into Fields (FieldName, DictionaryGroupID) values ('Város', 1)"));
    Exec(QStringLiteral("insert into Fields (FieldName, DictionaryGroupID) values ('Irat', null)"));
    TADOQuery* q = Open(QStringLiteral("Select * from Fields"));
    q->Edit();
    q->FieldByName(QStringLiteral("DictionaryGroupID"))->SetAsInteger(2);
    // Only one of the two alike rows changes, not both.
    q->Post();
    EXPECT_EQ(
        Scalar(QStringLiteral("select count(*) from Fields where DictionaryGroupID = 2")).ToInt(),
        1);
    // The last row has a null group, which the update still has to match.
    q->Last();
    q->Edit();
    q->FieldByName(QStringLiteral("DictionaryGroupID"))->SetAsInteger(3);
    q->Post();
    EXPECT_EQ(
        Scalar(QStringLiteral("select DictionaryGroupID from Fields where FieldName = 'Irat'")),
        Variant(3));
    // Deletes only the Irat row, leaving the two others.
    q->Delete();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Fields")).ToInt(), 2);
}

}  // namespace
