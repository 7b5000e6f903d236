// What data-aware controls hear through their data source.

#include "DataFixture.h"

#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Fields.h"

namespace {

class TRecordingLink : public TDataLink {
  public:
    QStringList Events;

  protected:
    // Active() is formatted as 1 or 0, so opening the query logs "active:1" and closing it logs
    // "active:0".
    void ActiveChanged() override { Events << QStringLiteral("active:%1").arg(Active()); }
    void DataSetChanged() override { Events << QStringLiteral("changed"); }
    void DataSetScrolled() override {
        // Logs the record number the data set reached after the move; one Next from the first of
        // the three rows logs "scrolled:2".
        Events << QStringLiteral("scrolled:%1").arg(DataSet()->RecNo());
    }
    void EditingChanged() override { Events << QStringLiteral("editing"); }
    void RecordChanged(TField* field) override {
        // A null field stands for a change to the whole record and is logged as "-", which the
        // first test expects after Delete.
        Events << QStringLiteral("record:%1").arg(field ? field->FieldName() : QStringLiteral("-"));
    }
    void LayoutChanged() override { Events << QStringLiteral("layout"); }
};

class NotificationTest : public DataFixture {
  protected:
    // Three rows are inserted so that Next has somewhere to go. The query, source and link are
    // wired before anything opens, and Events is cleared last, so whatever the wiring reports is
    // left out of every test's expected list.
    void SetUp() override {
        DataFixture::SetUp();
        for (const char* name : {"a", "b", "c"})
            Exec(QStringLiteral("insert into UserGroup (UserGroupName) values (:n)"),
                 {{"n", name}});
        FQuery = Query(QStringLiteral("Select * from UserGroup"));
        FQuery->SetName(QStringLiteral("qryGetMainData"));
        FSource = new TDataSource(FModule.get());
        FSource->SetName(QStringLiteral("dtsGetMainData"));
        FSource->SetDataSet(FQuery);
        FLink.SetDataSource(FSource);
        FLink.Events.clear();
    }

    TADOQuery* FQuery = nullptr;
    TDataSource* FSource = nullptr;
    TRecordingLink FLink;
};

TEST_F(NotificationTest, LinksHearOpeningMovingEditingAndClosing) {
    FQuery->Open();
    FQuery->Next();
    FQuery->Edit();
    FQuery->FieldByName(QStringLiteral("UserGroupName"))->SetAsString(QStringLiteral("x"));
    FQuery->Post();
    FQuery->Delete();
    FQuery->Fields()->Fields(0)->SetVisible(false);
    FQuery->Close();
    // The expected list follows the calls above in order: open, one move, edit, the field's new
    // value, post, delete, hiding a field (reported as "layout"), and close.
    EXPECT_EQ(FLink.Events,
              (QStringList{"active:1", "scrolled:2", "editing", "record:UserGroupName", "editing",
                           "record:-", "changed", "layout", "active:0"}));
}

TEST_F(NotificationTest, DisabledControlsHearOnceWhenEnabled) {
    FQuery->Open();
    // While controls are disabled, the two moves must not be reported one by one. EnableControls
    // then sends a single "changed" in place of two scrolls.
    FQuery->DisableControls();
    FQuery->Next();
    FQuery->Next();
    FQuery->EnableControls();
    EXPECT_EQ(FLink.Events, (QStringList{"active:1", "changed"}));
}

TEST_F(NotificationTest, TheSourceIsReachedByNameAndForgetsAFreedDataSet) {
    // The lookup uses an all lower-case name and must still return the source, so FindComponent is
    // expected to ignore case.
    EXPECT_EQ(FModule->FindComponent(QStringLiteral("dtsgetmaindata")), FSource);
    EXPECT_EQ(FLink.DataSet(), FQuery);
    // Freeing the query must clear it from both the source and the link. The link hears only that
    // it became inactive.
    delete FQuery;
    EXPECT_EQ(FSource->DataSet(), nullptr);
    EXPECT_EQ(FLink.DataSet(), nullptr);
    EXPECT_EQ(FLink.Events, QStringList{"active:0"});
}

TEST_F(NotificationTest, ClosingTheConnectionClosesItsDataSets) {
    FQuery->Open();
    // Closing the connection must close the open query, and reopening the query must connect the
    // connection again.
    FConnection->Close();
    EXPECT_FALSE(FQuery->Active());
    FQuery->Open();
    EXPECT_TRUE(FConnection->Connected());
}

}  // namespace
