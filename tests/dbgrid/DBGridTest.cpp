// The data grid on a real database: columns and rows, the current row both ways, calculated
// columns, multi-select, the grid's own deletion and the double click, with real input.

#include "../data/DataFixture.h"

#include "platform/data/AutoIncField.h"
#include "platform/data/DataSource.h"
#include "platform/data/IntegerField.h"
#include "platform/data/SqliteDatabase.h"
#include "platform/data/WideStringField.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Forms.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

using O = TDBGridOption;

// Each test gets five named documents with their kinds, a query over Document ordered by id, and a
// grid that fills a shown form and is bound to the query through a data source. Delete
// confirmations and error reports are captured in fields instead of being shown.
class DBGridTest : public DataFixture {
  protected:
    void SetUp() override {
        DataFixture::SetUp();
        Exec("Alter table Document add column [Name] varchar(50)");
        Exec("Alter table Document add column [Kind] int");
        // A kind of 0 is stored as null, so Dóra's Kind cell reads empty.
        for (const auto& [name, kind] :
             {std::pair{"Anna", 1}, {"Béla", 2}, {"Cecil", 1}, {"Dóra", 0}, {"Emil", 2}}) {
            Exec("Insert into Document ([Name], [Kind]) values (:Name, :Kind)",
                 {{"Name", Variant(QString::fromUtf8(name))},
                  {"Kind", kind ? Variant(kind) : Variant::Null()}});
        }
        // Left closed here: some tests add columns or set options first, and one test checks the
        // grid before Open.
        FQuery = Query("Select * from Document order by DocumentID");
        FSource = new TDataSource(FModule.get());
        FSource->SetDataSet(FQuery);
        FForm = TComponent::Create<TForm>(nullptr);
        FForm->SetClientWidth(420);
        FForm->SetClientHeight(220);
        FGrid = new TDBGrid(FForm);
        FGrid->SetParent(FForm);
        FGrid->SetAlign(TAlign::alClient);
        FGrid->SetDataSource(FSource);
        FForm->Show();
        // Waiting until the window is exposed gives the clicks and cell rectangles in the tests
        // their real geometry.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FForm->Widget()));
        // Each confirmation the grid asks for records its message in FAsked and returns FAnswer,
        // so a test can check the question and choose the reply.
        TCustomDBGrid::SetConfirmation([this](const QString& message) {
            FAsked = message;
            return FAnswer;
        });
        // Errors the application would report are collected in FErrors, which tests expect either
        // empty or holding exactly the messages reported.
        Application->SetErrorReport([this](const QString& message) { FErrors << message; });
    }

    // The static hooks capture this fixture, so they are reset before the form is freed and no
    // later test calls into a dead fixture.
    void TearDown() override {
        TCustomDBGrid::ResetConfirmation();
        Application->ResetErrorReport();
        FForm->Free();
    }

    // The grid's widget is a QTableView. The helpers below read its model, which is what the user
    // sees, rather than the data set.
    QTableView* View() const { return static_cast<QTableView*>(FGrid->Widget()); }
    QAbstractItemModel* Model() const { return View()->model(); }

    QStringList Titles() const {
        QStringList titles;
        for (int i = 0; i < Model()->columnCount(); ++i)
            titles << Model()->headerData(i, Qt::Horizontal).toString();
        return titles;
    }
    // Reads a column as the model displays it; null cells come back as empty strings.
    QStringList Column(int column) const {
        QStringList cells;
        for (int row = 0; row < Model()->rowCount(); ++row)
            cells << Model()->index(row, column).data().toString();
        return cells;
    }
    // Reads the names through a separate query, so deletions are checked in the stored data and
    // not only in the grid.
    QStringList Names() {
        QStringList names;
        TADOQuery* query = Open("Select [Name] from Document order by DocumentID");
        for (; !query->Eof(); query->Next())
            names << query->Fields()->Fields(0)->AsString();
        delete query;
        return names;
    }

    // Defaults to column 1, which is the Name column when the grid shows every field.
    QPoint CellCentre(int row, int column = 1) const {
        return View()->visualRect(Model()->index(row, column)).center();
    }
    void Click(int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, modifiers, CellCentre(row));
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(View(), key, modifiers);
    }

    TADOQuery* FQuery = nullptr;
    TDataSource* FSource = nullptr;
    TForm* FForm = nullptr;
    TDBGrid* FGrid = nullptr;
    // What the confirmation hook answers: true unless a test sets it otherwise.
    bool FAnswer = true;
    // Stays empty until the grid asks for confirmation, so has_value shows whether it asked at
    // all.
    std::optional<QString> FAsked;
    QStringList FErrors;
};

TEST_F(DBGridTest, WithoutColumnsShowsEveryVisibleField) {
    // With the query still closed, the model shows no rows.
    EXPECT_EQ(Model()->rowCount(), 0) << "closed";
    FQuery->Open();
    EXPECT_EQ(Titles(), QStringList({"DocumentID", "Name", "Kind"}));
    EXPECT_EQ(Column(1), QStringList({"Anna", "Béla", "Cecil", "Dóra", "Emil"}));
    EXPECT_EQ(Column(2), QStringList({"1", "2", "1", "", "2"}));

    // Field changes made after Open show in the titles at once: the hidden id drops out and Name
    // comes first.
    FQuery->FieldByName("DocumentID")->SetVisible(false);
    FQuery->FieldByName("Name")->SetDisplayLabel("Név");
    EXPECT_EQ(Titles(), QStringList({"Név", "Kind"}));
    // Section 0 is the Name column here, because the id is hidden.
    View()->horizontalHeader()->resizeSection(0, 77);
    FQuery->Close();
    EXPECT_EQ(Model()->rowCount(), 0);

    // Opened again, the data set makes new fields; a width the user gave stays with its name.
    FQuery->Open();
    // After the reopen, the new DocumentID field is visible again, so Name is column 1 and keeps
    // the 77 pixels it was given by name.
    EXPECT_EQ(View()->columnWidth(1), 77);
}

TEST_F(DBGridTest, ColumnsBindByFieldNameWithTheirTitlesAndWidths) {
    TColumn* name = FGrid->Columns()->Add();
    // Columns bind to their fields without regard to case, so 'name' binds to Name.
    name->SetFieldName("name");
    name->Title()->SetCaption("Név");
    name->SetWidth(120);
    FGrid->Columns()->Add()->SetFieldName("Kind");
    // A column whose field does not exist still shows, titled with its field name and with empty
    // cells.
    FGrid->Columns()->Add()->SetFieldName("Missing");
    TColumn* hidden = FGrid->Columns()->Add();
    hidden->SetFieldName("DocumentID");
    hidden->SetVisible(false);
    QCoreApplication::processEvents();
    FQuery->Open();
    FQuery->FieldByName("Kind")->SetDisplayLabel("Fajta");

    EXPECT_EQ(Titles(), QStringList({"Név", "Fajta", "Missing"}));
    EXPECT_EQ(View()->columnWidth(0), 120);
    // The Kind column, given no width, gets 64 pixels.
    EXPECT_EQ(View()->columnWidth(1), 64);
    EXPECT_EQ(Column(0).first(), "Anna");
    EXPECT_EQ(Column(2), QStringList(5, QString()));

    // A width dragged by the user stays over a new search.
    View()->horizontalHeader()->resizeSection(1, 90);
    // Dragging a header section writes the new width back into the column's Width.
    EXPECT_EQ(FGrid->Columns()->Items(1)->Width(), 90);
    FQuery->Close();
    FQuery->Open();
    EXPECT_EQ(View()->columnWidth(1), 90);
}

TEST_F(DBGridTest, CurrentRowFollowsTheDataSet) {
    auto currentRow = [this] {
        // Pending events run before the view's current row is read.
        QCoreApplication::processEvents();
        return View()->currentIndex().row();
    };
    FQuery->Open();
    EXPECT_EQ(currentRow(), 0);
    FQuery->Last();
    EXPECT_EQ(currentRow(), 4);
    // Locate moves to the first row whose Name is Béla, which is row 1 of the view.
    FQuery->Locate("Name", Variant(QString("Béla")), {});
    EXPECT_EQ(currentRow(), 1);
    FQuery->Close();
    FQuery->Open();
    EXPECT_EQ(currentRow(), 0);

    // A key right after a move from code starts from the row the data set moved to.
    FGrid->SetFocus();
    FQuery->Last();
    Key(Qt::Key_Up);
    // RecNo starts at 1. Last gives 5 and one Up gives 4, which shows the key started from the row
    // the code moved to.
    EXPECT_EQ(FQuery->RecNo(), 4);
}

TEST_F(DBGridTest, ClicksAndKeysMoveTheDataSet) {
    FQuery->Open();
    FGrid->SetFocus();
    // View rows start at 0 and RecNo starts at 1, so a click on row 2 makes RecNo 3.
    Click(2);
    EXPECT_EQ(FQuery->RecNo(), 3);
    Key(Qt::Key_Down);
    EXPECT_EQ(FQuery->RecNo(), 4);
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    EXPECT_EQ(FQuery->RecNo(), 2);
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(FQuery->RecNo(), 5);
    EXPECT_EQ(FQuery->FieldByName("Name")->AsString(), "Emil");
}

TEST_F(DBGridTest, DoubleClickRunsOnDblClickOnTheClickedRow) {
    FQuery->Open();
    int recNo = 0;
    FGrid->OnDblClick = [&](TObject*) { recNo = FQuery->RecNo(); };
    // Through the window, as the window system sends it: the first click moves to the row.
    QWidget* window = FForm->Widget()->window();
    const QPoint at = View()->viewport()->mapTo(window, CellCentre(3));
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, at);
    // View row 3 is record 4. The handler reads RecNo as it runs, so the first click has already
    // moved the data set by the time OnDblClick runs.
    EXPECT_EQ(recNo, 4);
}

// Persistent fields as the client makes them: the kind's number hidden, its name calculated.
class CalculatedColumnTest : public DBGridTest {
  protected:
    void SetUp() override {
        DBGridTest::SetUp();
        // Names each field and attaches it to FQuery before Open, so these four fields, in this
        // order, are the ones the grid works with.
        auto add = [this](TField* field, const QString& name) {
            field->SetFieldName(name);
            field->SetDataSet(FQuery);
            return field;
        };
        add(new TAutoIncField(FModule.get()), "DocumentID");
        add(new TWideStringField(FModule.get()), "Name");
        add(new TIntegerField(FModule.get()), "Kind")->SetVisible(false);
        // A calculated string field of size 20, filled by OnCalcFields rather than read from a
        // column.
        FCaption = add(new TStringField(FModule.get()), "_Kind");
        FCaption->SetFieldKind(TFieldKind::fkCalculated);
        FCaption->SetSize(20);
        // Computes the caption from the hidden Kind of the row being calculated: 1 and 2 get a
        // caption and any other kind an empty one, Dóra's null included. FComputed counts the
        // calls.
        FQuery->OnCalcFields = [this](TDataSet* dataSet) {
            ++FComputed;
            const int kind = dataSet->FieldByName("Kind")->AsInteger();
            FCaption->SetAsString(kind == 1 ? "Levél" : kind == 2 ? "Számla" : "");
        };
    }

    TField* FCaption = nullptr;
    int FComputed = 0;
};

TEST_F(CalculatedColumnTest, ShowsTheValuesComputedForEachRow) {
    FQuery->Open();
    EXPECT_EQ(Titles(), QStringList({"DocumentID", "Name", "_Kind"}));
    EXPECT_EQ(Column(2), QStringList({"Levél", "Számla", "Levél", "", "Számla"}));
    // Reading every row through the model computes the column without moving the data set's
    // current record.
    EXPECT_EQ(FQuery->RecNo(), 1) << "reading the rows moves no row";
}

TEST_F(CalculatedColumnTest, OnlyTheRowsOnScreenAreComputed) {
    // Adds 100000 generated documents to the fixture's five, giving 100005 rows.
    Exec(
        "With recursive n(i) as (select 1 union all select i + 1 from n where i < 100000) "
        "insert into Document ([Name], [Kind]) select 'Irat ' || i, i % 3 from n");
    FQuery->Open();
    ASSERT_EQ(Model()->rowCount(), 100005);
    // A repaint computes only the rows it draws. The bounds allow one screenful, far below the
    // 100005 rows.
    View()->viewport()->repaint();
    const int onScreen = FComputed;
    EXPECT_GT(onScreen, 0);
    EXPECT_LT(onScreen, 50);
    FQuery->Last();
    QCoreApplication::processEvents();
    View()->viewport()->repaint();
    EXPECT_GT(FComputed, onScreen) << "the grid scrolled to the last row";
    // Jumping to the end computes at most one more screenful, so the rows in between are never
    // computed.
    EXPECT_LE(FComputed, 2 * onScreen);
    // Index 100004 is the last row, named after the last generated number.
    EXPECT_EQ(Model()->index(100004, 1).data().toString(), "Irat 100000");
}

TEST_F(CalculatedColumnTest, AFailingComputationIsReportedOnce) {
    // Every calculation throws. Even after two repaints and processed events, the message must be
    // reported once and the cell must stay empty.
    FQuery->OnCalcFields = [](TDataSet*) { throw EDatabaseError("Dictionary lookup failed"); };
    FQuery->Open();
    View()->viewport()->repaint();
    View()->viewport()->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(FErrors, QStringList({"Dictionary lookup failed"}));
    EXPECT_EQ(Model()->index(0, 2).data().toString(), "");
}

TEST_F(DBGridTest, CtrlAndShiftClicksSelectRows) {
    // Multi-select is off unless this option is included.
    FGrid->SetOptions(TDBGridOptions(FGrid->Options()).Include(O::dgMultiSelect));
    FQuery->Open();
    FGrid->SetFocus();
    TBookmarkList* selected = FGrid->SelectedRows();
    Click(1, Qt::ControlModifier);
    Click(3, Qt::ControlModifier);
    ASSERT_EQ(selected->Count(), 2);
    // SelectedRows reports records by RecNo, starting at 1, in record order.
    EXPECT_EQ(selected->RecNo(0), 2);
    EXPECT_EQ(selected->RecNo(1), 4);
    // The last Ctrl+click made row 3 current, and that row is selected.
    EXPECT_TRUE(selected->CurrentRowSelected());
    Click(1, Qt::ControlModifier);
    EXPECT_EQ(selected->Count(), 1) << "a second Ctrl+click unselects";

    Click(0);
    EXPECT_EQ(selected->Count(), 0) << "a plain click clears the selection";
    // After the plain click on row 0, Shift+click on row 2 selects rows 0 to 2, which is three
    // records.
    Click(2, Qt::ShiftModifier);
    EXPECT_EQ(selected->Count(), 3);
    FQuery->Last();
    EXPECT_EQ(selected->Count(), 3) << "moving from code keeps the selection";
    Key(Qt::Key_Up);
    // A plain arrow key clears the selection, as a plain click does.
    EXPECT_EQ(selected->Count(), 0);
    Key(Qt::Key_Up, Qt::ShiftModifier);
    Key(Qt::Key_Up, Qt::ShiftModifier);
    // From record 4, two Shift+Up presses span records 4, 3 and 2, and the first of these in order
    // is record 2.
    EXPECT_EQ(selected->Count(), 3) << "Shift with the arrows selects too";
    EXPECT_EQ(selected->RecNo(0), 2);
}

TEST_F(DBGridTest, ReadOnlyGridDeletesNothing) {
    FGrid->SetReadOnly(true);
    FQuery->Open();
    FGrid->SetFocus();
    // Ctrl+Delete is the grid's own delete key. On a read-only grid it neither asks nor deletes.
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_FALSE(FAsked.has_value());
    EXPECT_EQ(FQuery->RecordCount(), 5);
}

// One Ctrl+Delete scenario: the rows Ctrl+clicked after a plain click on row 1, whether
// confirmation is on, the answer given, the question expected (none if not asked) and the names
// left.
struct TDeleteCase {
    const char* Name;
    QList<int> CtrlClicked;  // rows; the last one clicked stays current
    bool Confirm;
    bool Answer;
    std::optional<QString> Asked;
    QStringList Left;
};

class CtrlDelTest : public DBGridTest, public ::testing::WithParamInterface<TDeleteCase> {};

TEST_P(CtrlDelTest, DeletesTheCurrentOrTheSelectedRecords) {
    const TDeleteCase& c = GetParam();
    TDBGridOptions options = FGrid->Options();
    options.Include(O::dgMultiSelect);
    if (!c.Confirm)
        options.Exclude(O::dgConfirmDelete);
    FGrid->SetOptions(options);
    FAnswer = c.Answer;
    FQuery->Open();
    FGrid->SetFocus();
    // The plain click makes Béla current with nothing selected; with no Ctrl+clicks, the delete
    // acts on that record.
    Click(1);
    for (int row : c.CtrlClicked)
        Click(row, Qt::ControlModifier);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(FAsked, c.Asked);
    EXPECT_EQ(Names(), c.Left);
    EXPECT_EQ(Column(1), c.Left);
    // An accepted delete clears the selection, while a refused one keeps every Ctrl+clicked row.
    EXPECT_EQ(FGrid->SelectedRows()->Count(), c.Answer ? 0 : c.CtrlClicked.size());
    EXPECT_TRUE(FErrors.isEmpty()) << FErrors.join("; ").toStdString();
}

// All five names, expected when nothing is deleted.
const QStringList kAll{"Anna", "Béla", "Cecil", "Dóra", "Emil"};

// SelectedAccepted removes rows 0, 2 and 4 (Anna, Cecil, Emil) and keeps Béla, who was current
// before the Ctrl+clicks but not selected. SelectedWithoutConfirmation removes Dóra and Emil
// without asking.
INSTANTIATE_TEST_SUITE_P(
    Cases, CtrlDelTest,
    ::testing::Values(
        TDeleteCase{
            "CurrentAccepted", {}, true, true, "Delete record?", {"Anna", "Cecil", "Dóra", "Emil"}},
        TDeleteCase{"CurrentRefused", {}, true, false, "Delete record?", kAll},
        TDeleteCase{"SelectedAccepted",
                    {0, 2, 4},
                    true,
                    true,
                    "Delete all selected records?",
                    {"Béla", "Dóra"}},
        TDeleteCase{
            "SelectedRefused", {0, 2, 4}, true, false, "Delete all selected records?", kAll},
        TDeleteCase{"SelectedWithoutConfirmation",
                    {3, 4},
                    false,
                    true,
                    std::nullopt,
                    {"Anna", "Béla", "Cecil"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A large result finds its rows while the program waits for the user: the view grows to all
// of them and keeps the current row and the selection the user made meanwhile.
// Calls back whenever the object gets an event of the type, before the object handles it.
class TEventSpy : public QObject {
  public:
    TEventSpy(QObject* watched, QEvent::Type type, std::function<void()> seen)
        : FType(type), FSeen(std::move(seen)) {
        // The filter stays on the watched object for the spy's lifetime.
        watched->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == FType)
            FSeen();
        // Returning false passes the event on to the object, so the spy only observes.
        return false;
    }

  private:
    QEvent::Type FType;
    std::function<void()> FSeen;
};

class LargeResultTest : public DBGridTest {
  protected:
    static constexpr int kRows = 3000;

    void SetUp() override {
        DBGridTest::SetUp();
        // The fixture's five documents are removed, so the table holds exactly kRows rows.
        Exec(QStringLiteral("delete from Document"));
        // Ids far apart, so that they are found a few at a time.
        Exec(QStringLiteral("insert into Document (DocumentID, [Name]) with recursive k(n) as "
                            "(select 1 union all select n + 1 from k where n < %1) select "
                            "n * 1000, 'N' || n from k")
                 .arg(kRows));
        // Unlike the fixture's query, this one has no order by. The SQL is replaced before Open.
        FSql = QStringLiteral("Select * from Document");
        FQuery->SQL()->SetText(FSql);
    }
    bool AllShown() {
        // Processes events for up to ten seconds until the model shows every row.
        return QTest::qWaitFor([this] { return Model()->rowCount() == kRows; }, 10000);
    }

    QString FSql;
};

TEST_F(LargeResultTest, TheViewGrowsToEveryRowKeepingWhatTheUserChose) {
    FGrid->SetOptions(TDBGridOptions(FGrid->Options()).Include(O::dgMultiSelect));
    FQuery->Open();
    // Right after Open only part of the result is in the model, so the clicks below happen while
    // rows are still arriving.
    ASSERT_LT(Model()->rowCount(), kRows);
    FGrid->SetFocus();
    Click(1, Qt::ControlModifier);
    Click(3, Qt::ControlModifier);
    // The Ctrl+clicks select records 2 and 4. The plain click on row 2 clears them, and the final
    // Ctrl+click selects record 4 and makes it current.
    Click(2);
    Click(3, Qt::ControlModifier);
    ASSERT_TRUE(AllShown());
    EXPECT_EQ(FQuery->RecNo(), 4);
    // Rows appended afterwards leave that single selection and the current record in place.
    ASSERT_EQ(FGrid->SelectedRows()->Count(), 1);
    EXPECT_EQ(FGrid->SelectedRows()->RecNo(0), 4);
    EXPECT_EQ(Model()->index(kRows - 1, 1).data().toString(), QStringLiteral("N%1").arg(kRows));
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(FQuery->RecNo(), kRows);
    EXPECT_EQ(FQuery->FieldByName("Name")->AsString(), QStringLiteral("N%1").arg(kRows));
    EXPECT_TRUE(FErrors.isEmpty()) << FErrors.join("; ").toStdString();
}

// While another client holds the database the rows not found yet wait for it, the user does not:
// nothing is reported, every key is answered at once, and the rows are found once it is free.
TEST_F(LargeResultTest, ABusyDatabaseHoldsUpTheRowsNotTheUser) {
    FQuery->Open();
    View()->viewport()->repaint();  // the rows on screen are read before the database is held
    const int shown = Model()->rowCount();
    FGrid->SetFocus();
    // Another client takes the database, so no further rows can be fetched until ReleaseDatabase.
    HoldDatabase();
    QElapsedTimer held;
    held.start();
    qint64 longest = 0;
    // For 1.5 seconds events are processed in short turns, and the longest single turn is measured
    // to show that no step blocked on the lock.
    while (held.elapsed() < 1500) {
        QElapsedTimer turn;
        turn.start();
        QCoreApplication::processEvents();
        longest = std::max(longest, turn.elapsed());
        QTest::qSleep(5);
    }
    // A key during the hold is still answered, moving from record 1 to record 2.
    Key(Qt::Key_Down);
    EXPECT_EQ(FQuery->RecNo(), 2);
    EXPECT_LT(longest, 500) << "a step waited for the lock";
    EXPECT_TRUE(FErrors.isEmpty()) << FErrors.join("; ").toStdString();
    EXPECT_EQ(Model()->rowCount(), shown);
    ReleaseDatabase();
    EXPECT_TRUE(AllShown());
}

// Ctrl+End while rows are still being found goes to the last row of the result.
TEST_F(LargeResultTest, CtrlEndFindsTheRestFirst) {
    FQuery->Open();
    FGrid->SetFocus();
    // Precondition: rows are still arriving, so Ctrl+End must fetch the rest before it can reach
    // the true last row.
    ASSERT_FALSE(FQuery->FetchComplete());
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(FQuery->RecNo(), kRows);
    EXPECT_EQ(FQuery->FieldByName("Name")->AsString(), QStringLiteral("N%1").arg(kRows));
    EXPECT_EQ(Model()->rowCount(), kRows);
    EXPECT_EQ(View()->currentIndex().row(), kRows - 1);
    // The mouse cursor is back to default once the fetch ends.
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

// Ctrl+Del over thousands of selected rows deletes them a batch at a time under the wait
// cursor; a batch that fails leaves the grid showing the rows still stored, and the report says
// how many went.
TEST_F(LargeResultTest, CtrlDelOverManyRowsReportsHowManyWent) {
    constexpr int kMore = 2000;
    Exec(QStringLiteral("insert into Document (DocumentID, [Name]) with recursive k(n) as "
                        "(select 1 union all select n + 1 from k where n < %1) select "
                        "%2 + n, 'M' || n from k")
             .arg(kMore)
             .arg(kRows * 1000));
    // Static, because the callback is a captureless lambda converted to a C function pointer and
    // cannot capture a local.
    static Qt::CursorShape seen = Qt::ArrowCursor;
    // Registers an SQL function that records the override cursor at the moment it runs. The
    // trigger below calls it on each row deleted.
    sqlite3_create_function(
        FConnection->Database().Handle(), "cursor_seen", 0, SQLITE_UTF8, nullptr,
        [](sqlite3_context* context, int, sqlite3_value**) {
            const QCursor* cursor = QApplication::overrideCursor();
            seen = cursor ? cursor->shape() : Qt::ArrowCursor;
            sqlite3_result_null(context);
        },
        nullptr, nullptr);
    // The trigger aborts the delete of the row with id 1000, the first of the original rows, with
    // the message 'kept'.
    Exec(
        QStringLiteral("create trigger Kept before delete on Document begin select "
                       "cursor_seen(); select raise(abort, 'kept') where old.DocumentID = 1000; "
                       "end"));
    FGrid->SetOptions(TDBGridOptions(FGrid->Options()).Include(O::dgMultiSelect));
    FQuery->Open();
    FGrid->SetFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Model()->rowCount() == kRows + kMore; }, 10000));
    Click(0);
    View()->scrollToBottom();
    // A click on row 0 and a Shift+click on the last row select all 5000 records.
    Click(kRows + kMore - 1, Qt::ShiftModifier);
    ASSERT_EQ(FGrid->SelectedRows()->Count(), kRows + kMore);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(FAsked, QStringLiteral("Delete all selected records?"));
    // The wait cursor was in force while the deletes ran, and Screen's cursor is default again
    // afterwards.
    EXPECT_EQ(seen, Qt::WaitCursor);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    QCoreApplication::processEvents();
    // The report joins the database's message with the count that went: 4096 of the 5000.
    EXPECT_EQ(
        FErrors,
        QStringList(
            {QStringLiteral("kept (4096 of the %1 records were deleted)").arg(kRows + kMore)}));
    // 5000 minus 4096 leaves 904 rows, in the model and in storage alike.
    const int left = kRows + kMore - 4096;
    EXPECT_EQ(Model()->rowCount(), left);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Document")), Variant(left));
    // The last row left is N904, so the rows still shown are N1 to N904.
    EXPECT_EQ(Model()->index(left - 1, 1).data().toString(), QStringLiteral("N%1").arg(left));
}

// The first screen of a search is drawn before any more of its rows are looked for.
TEST_F(LargeResultTest, TheFirstScreenIsDrawnBeforeMoreRowsAreFound) {
    std::optional<int> foundAtPaint;
    // value_or keeps the count seen at the first paint and ignores later ones.
    TEventSpy spy(View()->viewport(), QEvent::Paint,
                  [&] { foundAtPaint = foundAtPaint.value_or(FQuery->FetchedRecordCount()); });
    FQuery->Open();
    const int opened = FQuery->FetchedRecordCount();
    ASSERT_TRUE(QTest::qWaitFor([&] { return foundAtPaint.has_value(); }, 5000));
    // The first paint came before any rows were fetched beyond those Open read.
    EXPECT_EQ(*foundAtPaint, opened);
    EXPECT_TRUE(AllShown());
}

TEST_F(DBGridTest, ScreenshotWithData) {
    FGrid->SetOptions(TDBGridOptions(FGrid->Options()).Include(O::dgMultiSelect));
    FQuery->Open();
    FQuery->FieldByName("Name")->SetDisplayLabel("Név");
    FGrid->SetFocus();
    Click(1);
    Click(3, Qt::ControlModifier);
    const QImage shot = FForm->Widget()->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    // Saves the grab as dbgrid.png in the folder named by DOSSIVA_TEST_OUTPUT_DIR, a macro fixed
    // at build time.
    EXPECT_TRUE(shot.save(QDir(DOSSIVA_TEST_OUTPUT_DIR).filePath("dbgrid.png")));
}

}  // namespace
