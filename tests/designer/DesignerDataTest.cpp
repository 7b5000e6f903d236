/*
 * Exercises the designer's data module against a fresh database: column kinds and listings,
 * dictionary groups, the SQL pieces for adding a column, the modal search list's type-ahead and
 * keys, and the palette's tool buttons. The DesignerData fixture widens the Document table with
 * one column of each kind before every test. PickList also fills UserGroup, reopens the module's
 * search query on it and binds the list's grid to the module's data source. Modal tests queue
 * their keystrokes with WhenModalHasFocus before ShowModal, so the keys run inside the modal loop
 * and the result is read once it returns.
 */
#include "designer/ClientMainDataModule.h"
#include "designer/ComponentPalette.h"
#include "designer/SearchList.h"
#include "platform/classes/StringList.h"
#include "platform/data/ADOQuery.h"
#include "platform/data/DataSource.h"
#include "platform/data/DateTimeField.h"
#include "platform/data/Field.h"
#include "platform/data/IntegerField.h"
#include "platform/data/StringField.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/StdCtrls.h"
#include "tests/designer/DesignerDatabase.h"
#include "tests/designer/ModalKeys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using designer::TdmClientMain;
using designer::TfrmSearchList;

namespace {

// An empty database with a column of each kind and the data module connected to it.
class DesignerData : public DesignerDatabase {
  protected:
    void SetUp() override {
        // ASSERT_NO_FATAL_FAILURE stops here when the base failed to build or connect, since Exec
        // would otherwise run on a module that is not there.
        ASSERT_NO_FATAL_FAILURE(DesignerDatabase::SetUp());
        // The six columns are added in this order after the base setup, and ListColumnsByKinds
        // expects exactly this order back.
        for (const char* sql : {"alter table Document add column [Ugyszam] int",
                                "alter table Document add column [Targy] varchar(50)",
                                "alter table Document add column [Erkezett] datetime",
                                "alter table Document add column [Lezart] binary(1)",
                                "alter table Document add column [Megjegyzes] memo",
                                "alter table Document add column [Kesz] bit"})
            Exec(sql);
    }
};

// Codes as the test expects them: 0 for the key column and the int column, 1 for varchar, 2 for
// datetime, 3 for binary(1), 4 for memo and for bit, and -1 for a name not found. The lookup
// ignores case (documentid, TARGY) but not a leading or trailing blank.
TEST_F(DesignerData, ColumnTypeByKindAndName) {
    const struct {
        const char* Name;
        int Code;
    } cases[] = {{"DocumentID", 0}, {"documentid", 0}, {"Ugyszam", 0},    {"TARGY", 1},
                 {"Erkezett", 2},   {"Lezart", 3},     {"Megjegyzes", 4}, {"Kesz", 4},
                 {" Targy", -1},    {"Targy ", -1},    {"Nincs", -1}};
    // Streaming c.Name tags a failed expectation with its case, so the failing row can be told
    // apart.
    for (const auto& c : cases)
        EXPECT_EQ(module->GetColumnType(QString::fromLatin1(c.Name)), c.Code) << c.Name;
}

// DocumentID appears in none of the results, so the key column is left out. Each call replaces the
// list's contents instead of appending, as the later, shorter results show.
TEST_F(DesignerData, ListColumnsByKinds) {
    TStringList items;
    module->ListColumns(&items, nullptr, nullptr);
    EXPECT_EQ(items.ToStringList(),
              (QStringList{"Ugyszam", "Targy", "Erkezett", "Lezart", "Megjegyzes", "Kesz"}));
    // Two classes select columns of either kind: here the int and the varchar column.
    module->ListColumns(&items, &TIntegerField::StaticClass(), &TStringField::StaticClass());
    EXPECT_EQ(items.ToStringList(), (QStringList{"Ugyszam", "Targy"}));
    // One class with a null second filter gives only the datetime column.
    module->ListColumns(&items, &TDateTimeField::StaticClass(), nullptr);
    EXPECT_EQ(items.ToStringList(), (QStringList{"Erkezett"}));
}

// The stale "old" entry is cleared even when the query returns no rows, and a repeated name is
// kept twice, in query order, rather than merged.
TEST_F(DesignerData, ListDictionaryGroupsInQueryOrderWithDuplicates) {
    TStringList items;
    items.Add(QStringLiteral("old"));
    module->ListDictionaryGroups(&items);
    EXPECT_TRUE(items.ToStringList().isEmpty());
    Exec("insert into DictionaryGroup (DictionaryGroupName) values ('Iratfajta')");
    Exec("insert into DictionaryGroup (DictionaryGroupName) values ('Iratfajta')");
    module->ListDictionaryGroups(&items);
    EXPECT_EQ(items.ToStringList(), (QStringList{"Iratfajta", "Iratfajta"}));
}

// ColumnTypeWord gives the SQL type used to add a column of a field-type code. The second argument
// turns varchar into int while int stays int; codes 4 and -1 have no type word and give an empty
// string.
TEST(ColumnTypeWord, ByFieldTypeAndDictionary) {
    using designer::ColumnTypeWord;
    EXPECT_EQ(ColumnTypeWord(0, false), "int");
    EXPECT_EQ(ColumnTypeWord(0, true), "int");
    EXPECT_EQ(ColumnTypeWord(1, false), "varchar(50)");
    EXPECT_EQ(ColumnTypeWord(1, true), "int");
    EXPECT_EQ(ColumnTypeWord(2, false), "datetime");
    EXPECT_EQ(ColumnTypeWord(3, false), "binary(1)");
    EXPECT_EQ(ColumnTypeWord(4, false), "");
    EXPECT_EQ(ColumnTypeWord(-1, false), "");
}

// The typed name goes into brackets with its inner blank kept. A name holding ] gives an empty
// statement, and so does an empty type word.
TEST(AddColumnStatement, BracketsTheNameAsTypedAndRefusesAClosingBracket) {
    using designer::AddColumnStatement;
    EXPECT_EQ(AddColumnStatement("Iktato Szam", "int"),
              "ALTER TABLE Document ADD [Iktato Szam] int");
    EXPECT_EQ(AddColumnStatement("a]b", "int"), "");
    EXPECT_EQ(AddColumnStatement("Targy", ""), "");
}

// The pick list over a few groups, shown modally while the test types into it.
class PickList : public DesignerData {
  protected:
    // The names are inserted neither in ascending order nor grouped by case, and one ends with a
    // tab and a blank, so completion order can be told from query order.
    void SetUp() override {
        DesignerData::SetUp();
        // Query order differs from ascending order: "Almafa" stands before "alfa".
        for (const char* name : {"Zeta", "Almafa", "alfa", "Beta", "Gamma\t "}) {
            // Exec takes a const char*, hence the round trip through UTF-8; none of these names
            // holds a quote, so the %1 substitution stays valid SQL.
            Exec(QStringLiteral("insert into UserGroup (UserGroupName) values ('%1')")
                     .arg(QString::fromLatin1(name))
                     .toUtf8()
                     .constData());
        }
        // Exec reuses qrySearch, so the query is closed and reopened on UserGroup after the
        // inserts; that reopened select is what feeds the grid.
        list = TComponent::Create<TfrmSearchList>(nullptr);
        TADOQuery* query = module->qrySearch;
        query->Close();
        query->SQL()->SetText(QStringLiteral("Select * from UserGroup"));
        query->Open();
        list->dbgSearch->SetDataSource(module->dstSearch);
        // FSearchField names the column that type-ahead matches against and completes from.
        list->FSearchField = QStringLiteral("UserGroupName");
    }
    // The list is freed while the module whose data source its grid shows still exists.
    void TearDown() override { list->Free(); }

    // Keys go to whichever widget has focus, as a user's would, rather than to a fixed control.
    QWidget* Focus() const { return QApplication::focusWidget(); }

    // Runs the keys once the window is up, then gives the modal result.
    TModalResult Show(std::function<void()> keys) {
        // The keys must be queued before ShowModal, which blocks until the window closes; its
        // result is whatever the keys made it.
        WhenModalHasFocus(keys);
        return list->ShowModal();
    }
    // Reads the name on the query's current row, the row the list's choice moved it to.
    QString Current() const {
        return module->qrySearch->FieldByName(QStringLiteral("UserGroupName"))->AsString();
    }

    TfrmSearchList* list = nullptr;
};

// "al" fits both "Almafa" and "alfa" when case is ignored. The completion is "alfa", first in
// ascending order ignoring case, though the query returns Almafa first. The typed letters stay
// before the cursor and the completed "fa" is selected: SelStart 2, SelLength 2.
TEST_F(PickList, TypeAheadCompletesFromAscendingOrderAndEnterConfirms) {
    QString text;
    const TModalResult result = Show([&] {
        QTest::keyClicks(Focus(), QStringLiteral("al"));
        text = list->edtSearch->Text();
        EXPECT_EQ(list->edtSearch->SelStart(), 2);
        EXPECT_EQ(list->edtSearch->SelLength(), 2);
        QTest::keyClick(Focus(), Qt::Key_Return);
    });
    EXPECT_EQ(text, "alfa");
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(Current(), "alfa");
}

// "alm" leaves only Almafa to complete. One Backspace drops both the selected completion and the
// m, so the remaining "al" completes anew to "alfa" with the cursor after it, at 2.
TEST_F(PickList, BackspaceTakesTheCompletionAndTheLastLetter) {
    QString text;
    int selStart = -1;
    Show([&] {
        QTest::keyClicks(Focus(), QStringLiteral("alm"));
        QTest::keyClick(Focus(), Qt::Key_Backspace);
        text = list->edtSearch->Text();
        selStart = list->edtSearch->SelStart();
        QTest::keyClick(Focus(), Qt::Key_Escape);
    });
    EXPECT_EQ(text, "alfa");
    EXPECT_EQ(selStart, 2);
}

// "q" fits no name, so Enter leaves ModalResult at mrNone and the window open; only Escape ends
// it, with mrCancel.
TEST_F(PickList, UnknownTextIgnoresEnterAndEscapeCancels) {
    bool stillOpen = false;
    const TModalResult result = Show([&] {
        QTest::keyClicks(Focus(), QStringLiteral("q"));
        QTest::keyClick(Focus(), Qt::Key_Return);
        stillOpen = list->ModalResult() == mrNone;
        QTest::keyClick(Focus(), Qt::Key_Escape);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, mrCancel);
}

// Enter with nothing typed gives mrCancel, not mrOk.
TEST_F(PickList, EmptyEditEnterCancels) {
    EXPECT_EQ(Show([&] { QTest::keyClick(Focus(), Qt::Key_Return); }), mrCancel);
}

// Down goes from the first row in query order to the second, Almafa, and fills the edit with the
// whole name selected. PageDown then reaches the last of the five rows, whose name keeps its tab
// and trailing blank in the query.
TEST_F(PickList, MovementKeysTakeTheRowFullySelected) {
    QString afterDown;
    const TModalResult result = Show([&] {
        QTest::keyClick(Focus(), Qt::Key_Down);
        afterDown = list->edtSearch->Text();
        EXPECT_EQ(list->edtSearch->SelLength(), afterDown.size());
        QTest::keyClick(Focus(), Qt::Key_PageDown);
        QTest::keyClick(Focus(), Qt::Key_Return);
    });
    EXPECT_EQ(afterDown, "Almafa");
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(Current(), "Gamma\t ");
}

// A second ShowModal on the same list starts with an empty edit, so an immediate Enter cancels
// instead of confirming the earlier choice.
TEST_F(PickList, ShownAgainStartsWithNothingChosen) {
    Show([&] {
        QTest::keyClicks(Focus(), QStringLiteral("be"));
        QTest::keyClick(Focus(), Qt::Key_Return);
    });
    QString text = QStringLiteral("unset");
    const TModalResult result = Show([&] {
        text = list->edtSearch->Text();
        QTest::keyClick(Focus(), Qt::Key_Return);
    });
    EXPECT_EQ(text, "");
    EXPECT_EQ(result, mrCancel);
}

// "ga" completes to "Gamma" only: the stored name's tab and trailing blank are not put into the
// edit.
TEST_F(PickList, CompletionLeavesBlanksAndControlCharactersOff) {
    QString text;
    Show([&] {
        QTest::keyClicks(Focus(), QStringLiteral("ga"));
        text = list->edtSearch->Text();
        QTest::keyClick(Focus(), Qt::Key_Escape);
    });
    EXPECT_EQ(text, "Gamma");
}

// Tab in the grid hands focus back to the edit instead of moving to the next cell, so the grid's
// current column is unchanged.
TEST_F(PickList, TabInTheGridReturnsToTheEditKeepingTheColumn) {
    bool backInEdit = false;
    int before = -1, after = -2;
    Show([&] {
        auto* view = static_cast<QAbstractItemView*>(list->dbgSearch->Widget());
        list->dbgSearch->SetFocus();
        before = view->currentIndex().column();
        QTest::keyClick(Focus(), Qt::Key_Tab);
        backInEdit = list->edtSearch->Focused();
        after = view->currentIndex().column();
        QTest::keyClick(Focus(), Qt::Key_Escape);
    });
    EXPECT_TRUE(backInEdit);
    EXPECT_EQ(after, before);
}

TEST_F(PickList, DoubleClickOnARowConfirmsIt) {
    const TModalResult result = Show([&] {
        auto* view = static_cast<QAbstractItemView*>(list->dbgSearch->Widget());
        // Row 2 of the model is the third row in query order, "alfa"; its cell in column 1 is
        // double-clicked at its centre.
        const QRect row = view->visualRect(view->model()->index(2, 1));
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, row.center());
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(Current(), "alfa");
}

// With a query that returns no rows, "a" matches nothing and Down leaves the edit empty, yet Enter
// then gives mrOk, unlike Enter on an empty edit with no movement key before it.
TEST_F(PickList, AnEmptyListConfirmsAfterAMovementKey) {
    module->qrySearch->Close();
    module->qrySearch->SQL()->SetText(QStringLiteral("Select * from UserGroup where 1 = 0"));
    module->qrySearch->Open();
    QString text = QStringLiteral("unset");
    const TModalResult result = Show([&] {
        QTest::keyClicks(Focus(), QStringLiteral("a"));
        QTest::keyClick(Focus(), Qt::Key_Down);
        text = list->edtSearch->Text();
        QTest::keyClick(Focus(), Qt::Key_Return);
    });
    EXPECT_EQ(text, "");
    EXPECT_EQ(result, mrOk);
}

// A second click on the same tool does not release it: the button stays down, the arrow stays up,
// and the selected tool index is 1. No database fixture is needed here.
TEST(Palette, PressingAToolTwiceKeepsItPressed) {
    auto* palette = TComponent::Create<designer::TfrmComonentPalette>(nullptr);
    palette->Show();
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(palette->SpeedButton5->Widget(), Qt::LeftButton);
    EXPECT_TRUE(palette->SpeedButton5->Down());
    EXPECT_FALSE(palette->btnArrow->Down());
    EXPECT_EQ(palette->FSelectedTool, 1);
    palette->Free();
}

}  // namespace
