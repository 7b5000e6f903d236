// The client's main window on a real database: form states and buttons, page changes and record
// loading, the dictionary type-ahead, the search and the save.

#include "client/ClientMain.h"
#include "client/ClientMainDataModule.h"
#include "platform/classes/PropertyAccess.h"
#include "platform/classes/StringList.h"
#include "platform/data/ADOCommand.h"
#include "platform/data/ADOConnection.h"
#include "platform/data/ADOQuery.h"
#include "platform/data/Field.h"
#include "platform/data/LockWait.h"
#include "platform/data/Parameters.h"
#include "platform/data/SqliteDatabase.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Timer.h"
#include "session/DataLinkFile.h"
#include "tests/client/ClientFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include <gmock/gmock.h>

#include <cstring>
#include <iterator>
#include <limits>

using client::dmClientMain;
using client::frmClientMain;
using client::TfrmClientMain;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace {

// The fixtures' user logs in with a plain-text password, because AddUser stores UserPasswd as
// given; StartWith answers the dialog with the same pair.
const QString kLogin = QStringLiteral("anna");
const QString kPassword = QStringLiteral("titok");

// Every control gets the same geometry (left 120, width 121, height 21); only its top varies, and
// the caller's lines follow those four.
QStringList Control(const QString& header, int top, const QStringList& lines) {
    return Block(header,
                 QStringList{QStringLiteral("Left = 120"), QStringLiteral("Top = %1").arg(top),
                             QStringLiteral("Width = 121"), QStringLiteral("Height = 21")} +
                     lines);
}

// The text goes through FormString, so Line("Caption", "Aktív") gives Caption = 'Akt'#237'v'.
QString Line(const QString& property, const QString& text) {
    return QStringLiteral("%1 = %2").arg(property, FormString(text));
}

// The entry page: a label and six data-entry controls, the dictionary boxes before the rest.
QStringList EditControls() {
    // Only the label and the controls after it are listed here; StoredForm adds the four buttons
    // before them.
    QStringList c;
    c << Block(QStringLiteral("lblNev: TKOVText"),
               {QStringLiteral("Left = 8"), QStringLiteral("Top = 16"),
                Line(QStringLiteral("Caption"), QStringLiteral("Név:")),
                QStringLiteral("FocusControl = edtNev")});
    // edtNev has no Dictionary line, so it is a plain text box.
    c << Control(QStringLiteral("edtNev: TKOVit"), 16,
                 {Line(QStringLiteral("KeyField"), QStringLiteral("Nev")),
                  QStringLiteral("Required = False"), QStringLiteral("CanModify = True"),
                  QStringLiteral("FieldType = 1")});
    // edtVaros and edtFajta name their dictionaries by group name; ClientMainTest::SetUp creates
    // both groups under those names.
    c << Control(QStringLiteral("edtVaros: TKOVit"), 44,
                 {Line(QStringLiteral("KeyField"), QStringLiteral("Varos")),
                  Line(QStringLiteral("Dictionary"), QStringLiteral("Település")),
                  QStringLiteral("Required = False"), QStringLiteral("CanModify = True"),
                  QStringLiteral("FieldType = 0")});
    c << Control(QStringLiteral("edtFajta: TKOVit"), 72,
                 {Line(QStringLiteral("KeyField"), QStringLiteral("Fajta")),
                  Line(QStringLiteral("Dictionary"), QStringLiteral("Iratfajta")),
                  QStringLiteral("Required = False"), QStringLiteral("CanModify = True"),
                  QStringLiteral("FieldType = 1")});
    // edtKor alone has CanModify = False. The Modify tests rely on it staying disabled in the
    // Modifying state while still being filled on loading.
    c << Control(QStringLiteral("edtKor: TKOVit"), 100,
                 {Line(QStringLiteral("KeyField"), QStringLiteral("Kor")),
                  QStringLiteral("Required = False"), QStringLiteral("CanModify = False"),
                  QStringLiteral("FieldType = 0")});
    // The picker is bound to Datum, whose column is declared datetime in SetUp.
    c << Control(QStringLiteral("dtpDatum: TKOVPicker"), 128,
                 {Line(QStringLiteral("KeyField"), QStringLiteral("Datum")),
                  QStringLiteral("Required = False"), QStringLiteral("CanModify = True"),
                  QStringLiteral("FieldType = 2")});
    // The check box is bound to Aktiv, declared binary(1).
    c << Control(QStringLiteral("chkAktiv: TKOVChxBox"), 156,
                 {Line(QStringLiteral("Caption"), QStringLiteral("Aktív")),
                  Line(QStringLiteral("KeyField"), QStringLiteral("Aktiv")),
                  QStringLiteral("Required = False"), QStringLiteral("CanModify = True"),
                  QStringLiteral("FieldType = 3")});
    return c;
}

// The search page: one control per column; the tests choose the relations.
QStringList SearchControls() {
    QStringList c;
    // The search controls carry no Relation line, so each test sets the relations it needs through
    // SetProp before it searches.
    c << Control(
        QStringLiteral("srcNev: TKOVit"), 8,
        {Line(QStringLiteral("KeyField"), QStringLiteral("Nev")), QStringLiteral("FieldType = 1")});
    c << Control(
        QStringLiteral("srcKor: TKOVit"), 34,
        {Line(QStringLiteral("KeyField"), QStringLiteral("Kor")), QStringLiteral("FieldType = 0")});
    c << Control(QStringLiteral("srcDatum: TKOVPicker"), 60,
                 {Line(QStringLiteral("KeyField"), QStringLiteral("Datum")),
                  QStringLiteral("FieldType = 2")});
    c << Control(QStringLiteral("srcAktiv: TKOVChxBox"), 86,
                 {Line(QStringLiteral("Caption"), QStringLiteral("Aktív")),
                  Line(QStringLiteral("KeyField"), QStringLiteral("Aktiv")),
                  QStringLiteral("FieldType = 3")});
    // srcVaros and srcFajta use the same dictionaries as the entry page's boxes, so type-ahead
    // also runs on the search page.
    c << Control(QStringLiteral("srcVaros: TKOVit"), 112,
                 {Line(QStringLiteral("KeyField"), QStringLiteral("Varos")),
                  Line(QStringLiteral("Dictionary"), QStringLiteral("Település")),
                  QStringLiteral("FieldType = 0")});
    c << Control(QStringLiteral("srcFajta: TKOVit"), 138,
                 {Line(QStringLiteral("KeyField"), QStringLiteral("Fajta")),
                  Line(QStringLiteral("Dictionary"), QStringLiteral("Iratfajta")),
                  QStringLiteral("FieldType = 1")});
    return c;
}

// Looks the name up on the main form. A miss is recorded as a non-fatal failure naming it, and
// null is returned to the caller.
TComponent* Find(const QString& name) {
    TComponent* component = frmClientMain->FindComponent(name);
    EXPECT_NE(component, nullptr) << name.toStdString();
    return component;
}

// dynamic_cast gives null when the component exists but is of another class.
template <class T>
T* Find(const QString& name) {
    return dynamic_cast<T*>(Find(name));
}

// Reads a published property and returns its string form, so the tests compare flags with "True"
// or "False" and numbers as digits.
QString Prop(const QString& name, const QString& property) {
    return GetPropValue(Find(name), property).ToString();
}

// Writes a property after start-up, so a test can change Relation, KeyField, Required or
// Dictionary on a control that is already built.
void SetProp(const QString& name, const QString& property, const Variant& value) {
    SetPropValue(Find(name), property, value);
}

bool Enabled(const QString& name) {
    return Find<TControl>(name)->Enabled();
}

// The query behind the search grid in the data module, not the grid control itself.
TADOQuery* Grid() {
    return dmClientMain->qryGetMainData;
}

// Collects the first field of every row of the grid's query. The current row is saved and
// restored, because First and Next move it. A saved RecNo of 0 or less is not restored.
QList<qint64> GridIDs() {
    QList<qint64> ids;
    if (!Grid()->Active())
        return ids;
    const int saved = Grid()->RecNo();
    for (Grid()->First(); !Grid()->Eof(); Grid()->Next())
        ids.append(Grid()->Fields()->Fields(0)->AsLargeInt());
    if (saved > 0)
        Grid()->SetRecNo(saved);
    return ids;
}

// Each test gets six extra Document columns and two dictionaries; Start then logs in on a form
// built from EditControls and SearchControls.
class ClientMainTest : public ClientStartupTest {
  protected:
    void SetUp() override {
        ClientStartupTest::SetUp();
        // The columns must exist before start-up, because start-up reports the form's controls
        // whose columns are missing from Document.
        Db.AddColumn(QStringLiteral("Nev"), QStringLiteral("varchar(50)"));
        Db.AddColumn(QStringLiteral("Varos"), QStringLiteral("int"));
        Db.AddColumn(QStringLiteral("Fajta"), QStringLiteral("int"));
        Db.AddColumn(QStringLiteral("Kor"), QStringLiteral("int"));
        Db.AddColumn(QStringLiteral("Datum"), QStringLiteral("datetime"));
        Db.AddColumn(QStringLiteral("Aktiv"), QStringLiteral("binary(1)"));
        // Bukarest is inserted before Budapest and so has the lower DictionaryID. "b" still
        // completes to Budapest, so completion follows caption order, not id order. "  Pécs  " and
        // "50 fok" serve the blank and percent cases.
        FTelepules = Db.AddDictionary(QStringLiteral("Település"),
                                      {QStringLiteral("Bukarest"), QStringLiteral("Budapest"),
                                       QStringLiteral("  Pécs  "), QStringLiteral("50 fok")});
        FIratfajta = Db.AddDictionary(QStringLiteral("Iratfajta"),
                                      {QStringLiteral("Levél"), QStringLiteral("Számla")});
        // These Fields rows link the Varos and Fajta columns to their groups.
        Db.AddDictionaryField(QStringLiteral("Varos"), FTelepules);
        Db.AddDictionaryField(QStringLiteral("Fajta"), FIratfajta);
    }

    // A start that reports any error fails the test at once, so later expectations on Messages
    // only see what the test itself caused.
    void Start() {
        ASSERT_NO_FATAL_FAILURE(StartWith(EditControls()));
        ASSERT_THAT(Messages(), IsEmpty());
    }

    // Stores the form text as the group's FormData, adds a user in that group and logs in as that
    // user. It then activates the main window and waits for it, because the keys and clicks sent
    // later need an active window.
    void StartWith(const QStringList& editControls,
                   const QStringList& searchControls = SearchControls()) {
        const QString form = StoredForm(editControls, searchControls);
        const qint64 group = Db.AddGroup(QStringLiteral("Ügyintézők"), form);
        Db.AddUser(kLogin, kPassword, group);
        StartClient({kLogin, kPassword});
        // A null main form means start-up stopped, and the captured start-up lines explain why.
        ASSERT_NE(frmClientMain, nullptr) << StartupOutput().toStdString();
        QWidget* window = frmClientMain->Widget()->window();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // The reports are turned into std::string so that gmock matchers can compare them with plain
    // string literals.
    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (const QString& message : Reported())
            messages.push_back(message.toStdString());
        return messages;
    }

    // The id of the caption inside one group. The same caption in another group is not found, and
    // a missing caption gives Scalar's Null.
    qint64 Entry(qint64 group, const QString& caption) {
        return Db
            .Scalar(QStringLiteral("select DictionaryID from Dictionary "
                                   "where DictionaryGroupID = ? and Caption = ?"),
                    {group, caption})
            .ToInt64();
    }

    // A null QString for `nev` binds NULL rather than an empty text. The other columns bind as
    // given, with Aktiv defaulting to 0. The id is read back as the highest DocumentID.
    qint64 AddDocument(const QString& nev, const Variant& kor,
                       const Variant& varos = Variant::Null(),
                       const Variant& datum = Variant::Null(), const Variant& aktiv = Variant(0)) {
        Db.Exec(QStringLiteral("insert into Document (Nev, Kor, Varos, Datum, Aktiv) "
                               "values (?, ?, ?, ?, ?)"),
                {nev.isNull() ? Variant::Null() : Variant(nev), kor, varos, datum, aktiv});
        return Db.Scalar(QStringLiteral("select max(DocumentID) from Document")).ToInt64();
    }

    // Ordered by DocumentID, so first() and last() are the oldest and newest documents.
    QList<QList<Variant>> Documents(const QString& columns) {
        return Db.Exec(QStringLiteral("select %1 from Document order by DocumentID").arg(columns));
    }

    // Sends a real mouse click to the widget, so the enabled state and the focus change work as
    // they would for a user's click.
    void Click(const QString& name) {
        QTest::mouseClick(Find<TControl>(name)->Widget(), Qt::LeftButton);
    }

    // Clicks the centre of the page's tab in the QTabBar instead of setting ActivePage, so the
    // page-change handling runs and can refuse the change.
    void ClickTab(const QString& page) {
        auto* pages = Find<TPageControl>(QStringLiteral("pcData"));
        auto* bar = pages->Widget()->findChild<QTabBar*>();
        ASSERT_NE(bar, nullptr);
        const int index = Find<TTabSheet>(page)->PageIndex();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    // The name of the page now shown, as a string for comparison.
    QString ActivePage() {
        return Find<TPageControl>(QStringLiteral("pcData"))->ActivePage()->Name();
    }

    // processEvents lets the focus-in handling run, for example a dictionary box loading its entry
    // list, before any keys are sent.
    void Focus(const QString& name) {
        auto* control = Find<TWinControl>(name);
        if (!control->Focused())
            control->SetFocus();
        QCoreApplication::processEvents();
    }

    // Space on the focused check box flips it, as a user's key press would.
    void Toggle(const QString& name) {
        Focus(name);
        Key(name, Qt::Key_Space);
    }

    // ASCII characters go through keyClick, which derives both key and text from the char. Others
    // are sent as a key event whose text is the character itself. For example, é (233) is sent
    // with key 201 and text "é".
    void Type(const QString& name, const QString& text) {
        Focus(name);
        QWidget* widget = Find<TControl>(name)->Widget();
        for (QChar ch : text) {
            if (ch.unicode() < 128) {
                QTest::keyClick(widget, char(ch.unicode()));
                continue;
            }
            // QtTest knows the keys of ASCII only; a Latin-1 letter's key is its capital.
            const auto key = Qt::Key(ch.toUpper().unicode());
            QTest::sendKeyEvent(QTest::Click, widget, key, QString(ch), Qt::NoModifier);
        }
    }

    // Focuses the control first, so the key reaches the widget that owns the focus.
    void Key(const QString& name, Qt::Key key) {
        Focus(name);
        QTest::keyClick(Find<TControl>(name)->Widget(), key);
    }

    // The selected part of the box's text; after a completion this is the completed rest of the
    // caption.
    QString SelText(const QString& name) { return Find<TCustomEdit>(name)->SelText(); }

    // Clicking the button runs the search with whatever conditions the search page holds.
    void Search() { Click(QStringLiteral("btnSearch")); }

    // Searches, puts the grid on the row of the document, and opens it with a double click.
    void Open(qint64 documentID) {
        // The search page is opened first, because the grid only has rows after a search. The
        // document must also match any conditions left on the search page.
        ClickTab(QStringLiteral("tsSearch"));
        Search();
        // Locate moves the query's current row, and a document outside the result stops the test
        // here.
        ASSERT_TRUE(Grid()->Locate(QStringLiteral("DocumentID"), Variant(documentID), {}));
        // A real double click would first move the grid to the row under the mouse.
        Find<TControl>(QStringLiteral("dbgSearch"))->DblClick();
    }

    // DictionaryGroupIDs of the two groups made in SetUp, which Entry and the inserts use.
    qint64 FTelepules = 0;
    qint64 FIratfajta = 0;
};

// ---------------------------------------------------------------------------------------------
// States and buttons

TEST_F(ClientMainTest, PublishesEveryHandlerThatStoredDesignsName) {
    // Each name here must resolve through MethodAddress, including btnPrintClick and
    // HintTimeTimer, which StoredForm does not name.
    ASSERT_NO_FATAL_FAILURE(Start());
    for (const char* name :
         {"FormShow", "btnNewClick", "btnModifyClick", "btnSaveClick", "btnCancelClick",
          "btnSearchClick", "btnPrintClick", "dbgSearchDblClick", "HintTimeTimer"})
        EXPECT_NE(frmClientMain->MethodAddress(QString::fromLatin1(name)), nullptr) << name;
}

TEST_F(ClientMainTest, HintTimeTimerStopsItsTimer) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // A timer that belongs to no form shows that the handler disables whatever timer it receives
    // as Sender.
    TTimer timer(nullptr);
    timer.SetEnabled(true);
    frmClientMain->HintTimeTimer(&timer);
    EXPECT_FALSE(timer.Enabled());
}

TEST_F(ClientMainTest, StartsIdleWithOnlyNewEnabled) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // Besides btnNew, the state buttons and five entry controls start disabled, and nothing is
    // loaded into the boxes.
    EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateIdle);
    EXPECT_TRUE(Enabled(QStringLiteral("btnNew")));
    for (const char* name : {"btnModify", "btnSave", "btnCancel", "edtNev", "edtVaros", "edtKor",
                             "dtpDatum", "chkAktiv"})
        EXPECT_FALSE(Enabled(QString::fromLatin1(name))) << name;
    EXPECT_EQ(Prop(QStringLiteral("edtNev"), QStringLiteral("Text")), QString());
    // A picker with no date reports Empty as "True".
    EXPECT_EQ(Prop(QStringLiteral("dtpDatum"), QStringLiteral("Empty")), QStringLiteral("True"));
    // The search page gets no state.
    EXPECT_TRUE(Enabled(QStringLiteral("btnSearch")));
    EXPECT_TRUE(Enabled(QStringLiteral("srcNev")));
}

// Walks a fixed script and, after each step, compares State() with a number from the table and
// checks the four buttons' enabled flags.
TEST_F(ClientMainTest, ButtonsFollowTheStates) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const qint64 doc = AddDocument(QStringLiteral("Anna"), 30);
    struct TStep {
        const char* Button;  // clicked before the check; null for the opening of the document
        int State;
        bool New, Modify, Save, Cancel;
    };
    // Opening enables New and Modify. Modify and New enable only Save and Cancel. Cancel after
    // Modify returns to the opened document's view, while Cancel after New returns to a state
    // where only New is enabled.
    const TStep steps[] = {
        {nullptr, 1, true, true, false, false},      {"btnModify", 2, false, false, true, true},
        {"btnCancel", 1, true, true, false, false},  {"btnNew", 3, false, false, true, true},
        {"btnCancel", 0, true, false, false, false},
    };
    for (const TStep& step : steps) {
        if (step.Button)
            Click(QString::fromLatin1(step.Button));
        else
            ASSERT_NO_FATAL_FAILURE(Open(doc));
        // The trace is set after the step, so it labels the checks. A fatal failure in Open stops
        // the test before any trace is set.
        SCOPED_TRACE(step.Button ? step.Button : "open");
        EXPECT_EQ(frmClientMain->State(), step.State);
        EXPECT_EQ(Enabled(QStringLiteral("btnNew")), step.New);
        EXPECT_EQ(Enabled(QStringLiteral("btnModify")), step.Modify);
        EXPECT_EQ(Enabled(QStringLiteral("btnSave")), step.Save);
        EXPECT_EQ(Enabled(QStringLiteral("btnCancel")), step.Cancel);
    }
    EXPECT_THAT(Messages(), IsEmpty());
}

// After a document has been opened, New empties the boxes and enables them. Cancel then goes to
// StateIdle with the boxes still empty, not back to the opened document.
TEST_F(ClientMainTest, NewClearsTheDocumentOnShowAndCancelDoesNotBringItBack) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const qint64 doc = AddDocument(QStringLiteral("Anna"), 30);
    ASSERT_NO_FATAL_FAILURE(Open(doc));
    ASSERT_EQ(Prop(QStringLiteral("edtNev"), QStringLiteral("Text")), QStringLiteral("Anna"));
    Click(QStringLiteral("btnNew"));
    EXPECT_EQ(Prop(QStringLiteral("edtNev"), QStringLiteral("Text")), QString());
    for (const char* name : {"edtNev", "edtVaros", "edtKor", "dtpDatum", "chkAktiv"})
        EXPECT_TRUE(Enabled(QString::fromLatin1(name))) << name;
    Click(QStringLiteral("btnCancel"));
    EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateIdle);
    EXPECT_EQ(Prop(QStringLiteral("edtNev"), QStringLiteral("Text")), QString());
    EXPECT_FALSE(Enabled(QStringLiteral("edtNev")));
}

// In the Modifying state edtNev is enabled, while edtKor, which has CanModify = False, stays
// disabled and still shows the loaded 30.
TEST_F(ClientMainTest, ModifyEnablesOnlyTheModifiableControls) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Open(AddDocument(QStringLiteral("Anna"), 30)));
    Click(QStringLiteral("btnModify"));
    EXPECT_TRUE(Enabled(QStringLiteral("edtNev")));
    EXPECT_FALSE(Enabled(QStringLiteral("edtKor")));
    EXPECT_EQ(Prop(QStringLiteral("edtKor"), QStringLiteral("Text")), QStringLiteral("30"));
}

// Two documents exist, and the grid is moved to the other one before Cancel. Cancel therefore has
// to show the opened document, not the grid's current row.
TEST_F(ClientMainTest, CancellingAModificationShowsTheStoredValues) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const qint64 other = AddDocument(QStringLiteral("Béla"), 40);
    const qint64 doc = AddDocument(QStringLiteral("Anna"), 30, Entry(FTelepules, "Budapest"));
    ASSERT_NO_FATAL_FAILURE(Open(doc));
    Click(QStringLiteral("btnModify"));
    Find<TCustomEdit>(QStringLiteral("edtNev"))->SelectAll();
    Type(QStringLiteral("edtNev"), QStringLiteral("Anikó"));
    Find<TCustomEdit>(QStringLiteral("edtVaros"))->SelectAll();
    // Szolnok is no caption in the dictionary, so the box holds typed text without an entry when
    // Cancel is clicked.
    Type(QStringLiteral("edtVaros"), QStringLiteral("Szolnok"));
    Grid()->Locate(QStringLiteral("DocumentID"), Variant(other), {});

    Click(QStringLiteral("btnCancel"));

    EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateViewing);
    EXPECT_EQ(ActivePage(), QStringLiteral("tsEdit"));
    EXPECT_EQ(Prop(QStringLiteral("edtNev"), QStringLiteral("Text")), QStringLiteral("Anna"));
    EXPECT_EQ(Prop(QStringLiteral("edtVaros"), QStringLiteral("Text")), QStringLiteral("Budapest"));
    // FieldValue of a dictionary box is the chosen entry's DictionaryID, here Budapest's.
    EXPECT_EQ(
        GetPropValue(Find(QStringLiteral("edtVaros")), QStringLiteral("FieldValue")).ToInt64(),
        Entry(FTelepules, "Budapest"));
    // The grid follows the document on show.
    EXPECT_EQ(Grid()->FieldByName(QStringLiteral("DocumentID"))->AsLargeInt(), doc);
    EXPECT_THAT(Messages(), IsEmpty());
}

// ---------------------------------------------------------------------------------------------
// Page changes and record loading

TEST_F(ClientMainTest, PageChangeIsRefusedWhileEditing) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Open(AddDocument(QStringLiteral("Anna"), 30)));
    // Runs in the Modifying and then in the New state. Each round types a change and tries the
    // search tab; the page, state and text must stay as they were. Cancel ends each round.
    for (const char* button : {"btnModify", "btnNew"}) {
        Click(QString::fromLatin1(button));
        Type(QStringLiteral("edtNev"), QStringLiteral("x"));
        const int state = frmClientMain->State();
        const QString text = Prop(QStringLiteral("edtNev"), QStringLiteral("Text"));
        ClickTab(QStringLiteral("tsSearch"));
        EXPECT_EQ(ActivePage(), QStringLiteral("tsEdit")) << button;
        EXPECT_EQ(frmClientMain->State(), state) << button;
        EXPECT_EQ(Prop(QStringLiteral("edtNev"), QStringLiteral("Text")), text) << button;
        Click(QStringLiteral("btnCancel"));
    }
}

TEST_F(ClientMainTest, OpeningTheEntryPageLoadsTheGridsCurrentRow) {
    ASSERT_NO_FATAL_FAILURE(Start());
    AddDocument(QStringLiteral("Béla"), 40);
    // This is the second document added, so after the search Last puts the grid on it; it fills
    // every column but Fajta.
    const qint64 doc = AddDocument(QStringLiteral("Anna"), 30, Entry(FTelepules, "Budapest"),
                                   QStringLiteral("2024-03-05"), 1);
    ClickTab(QStringLiteral("tsSearch"));
    Search();
    Grid()->Last();
    // A tab switch alone, without any double click, loads whichever grid row is current.
    ClickTab(QStringLiteral("tsEdit"));

    EXPECT_EQ(ActivePage(), QStringLiteral("tsEdit"));
    EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateViewing);
    EXPECT_EQ(frmClientMain->DocumentID(), doc);
    EXPECT_EQ(Prop(QStringLiteral("edtNev"), QStringLiteral("Text")), QStringLiteral("Anna"));
    EXPECT_EQ(Prop(QStringLiteral("edtKor"), QStringLiteral("Text")), QStringLiteral("30"));
    // The picker's FieldValue is the date as yyyy-mm-dd text.
    EXPECT_EQ(Prop(QStringLiteral("dtpDatum"), QStringLiteral("FieldValue")),
              QStringLiteral("2024-03-05"));
    EXPECT_EQ(Prop(QStringLiteral("dtpDatum"), QStringLiteral("Empty")), QStringLiteral("False"));
    // Aktiv was stored as the integer 1 and reaches the box as "1".
    EXPECT_EQ(Prop(QStringLiteral("chkAktiv"), QStringLiteral("FieldValue")), QStringLiteral("1"));
    EXPECT_EQ(Prop(QStringLiteral("edtVaros"), QStringLiteral("Text")), QStringLiteral("Budapest"));
    EXPECT_EQ(
        GetPropValue(Find(QStringLiteral("edtVaros")), QStringLiteral("FieldValue")).ToInt64(),
        Entry(FTelepules, "Budapest"));
    // An empty dictionary column leaves its box empty and without an entry.
    EXPECT_EQ(Prop(QStringLiteral("edtFajta"), QStringLiteral("Text")), QString());
    EXPECT_TRUE(
        GetPropValue(Find(QStringLiteral("edtFajta")), QStringLiteral("FieldValue")).IsNull());
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(ClientMainTest, AYesNoValueReachesTheCheckBoxAsZeroOrOne) {
    ASSERT_NO_FATAL_FAILURE(Start());
    struct TCase {
        const char* Stored;  // SQL literal
        const char* Shown;
    };
    // Each case stores one Aktiv literal: 0 and 1 as integers, the one-byte blobs, and NULL. Every
    // one must reach the box as "0" or "1", with NULL shown as "0".
    for (const TCase& c : {TCase{"0", "0"}, TCase{"1", "1"}, TCase{"x'01'", "1"},
                           TCase{"x'00'", "0"}, TCase{"null", "0"}}) {
        // Emptying the table first leaves exactly one row, so after the search the grid's current
        // row is the case's row.
        Db.Exec(QStringLiteral("delete from Document"));
        // The literal is spliced in as SQL text, because Bind cannot store a blob: it binds
        // everything that is not a number or null as text.
        Db.Exec(QStringLiteral("insert into Document (Aktiv) values (%1)").arg(c.Stored));
        // Leaving for the search page and coming back makes the entry page load the grid's current
        // row.
        ClickTab(QStringLiteral("tsSearch"));
        Search();
        ClickTab(QStringLiteral("tsEdit"));
        EXPECT_EQ(Prop(QStringLiteral("chkAktiv"), QStringLiteral("FieldValue")),
                  QString::fromLatin1(c.Shown))
            << c.Stored;
    }
    EXPECT_THAT(Messages(), IsEmpty());
}

// The grid is moved to the first row while the second document is on show. Leaving the entry page
// must move it back to the second.
TEST_F(ClientMainTest, LeavingTheEntryPageMovesTheGridToTheDocumentOnShow) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const qint64 first = AddDocument(QStringLiteral("Anna"), 30);
    const qint64 second = AddDocument(QStringLiteral("Béla"), 40);
    AddDocument(QStringLiteral("Cecil"), 50);
    ASSERT_NO_FATAL_FAILURE(Open(second));
    Grid()->First();
    ClickTab(QStringLiteral("tsSearch"));
    EXPECT_EQ(Grid()->Fields()->Fields(0)->AsLargeInt(), second);
    EXPECT_EQ(Prop(QStringLiteral("edtNev"), QStringLiteral("Text")), QStringLiteral("Béla"));

    // Opening the entry page again loads the current row, also when it is already on show.
    Grid()->First();
    ClickTab(QStringLiteral("tsEdit"));
    EXPECT_EQ(frmClientMain->DocumentID(), first);

    // A document outside the grid's rows leaves the current row where it was.
    Db.Exec(QStringLiteral("delete from Document where DocumentID = ?"), {first});
    frmClientMain->btnSearchClick(nullptr);
    Grid()->First();
    // With no row for the document on show, leaving the page keeps the grid on its current row,
    // the second document once the first is gone.
    ClickTab(QStringLiteral("tsSearch"));
    EXPECT_EQ(Grid()->Fields()->Fields(0)->AsLargeInt(), second);
}

// More documents than a query reads at once: the grid, record loading, saving and the page
// change find their rows among them.
TEST_F(ClientMainTest, ALargeSearchResultWorksAsASmallOne) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // A recursive CTE writes 3000 rows in which DocumentID n has Nev "Sok n" and Kor n, since the
    // table starts empty.
    Db.Exec(
        QStringLiteral("insert into Document (Nev, Kor) with recursive k(n) as (select 1 "
                       "union all select n + 1 from k where n < 3000) select 'Sok ' || n, "
                       "n from k"));
    ASSERT_NO_FATAL_FAILURE(Open(2500));
    EXPECT_EQ(frmClientMain->DocumentID(), 2500);
    EXPECT_EQ(Prop(QStringLiteral("edtNev"), QStringLiteral("Text")), QStringLiteral("Sok 2500"));
    // RecordCount reports the whole result, not only the rows read so far.
    EXPECT_EQ(Grid()->RecordCount(), 3000);

    Click(QStringLiteral("btnModify"));
    // End places the caret after the loaded text, so the "!" is appended to it.
    Key(QStringLiteral("edtNev"), Qt::Key_End);
    Type(QStringLiteral("edtNev"), QStringLiteral("!"));
    Click(QStringLiteral("btnSave"));
    // The report list is checked before the database, so a refused save shows its message rather
    // than a confusing value.
    ASSERT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(Db.Exec(QStringLiteral("select Nev from Document where DocumentID = 2500"))
                  .value(0)
                  .value(0)
                  .ToString(),
              QStringLiteral("Sok 2500!"));
    // After the save, leaving the entry page puts the grid back on row 2500 and shows the saved
    // name there, so the grid's rows reflect the update.
    Grid()->First();
    ClickTab(QStringLiteral("tsSearch"));
    EXPECT_EQ(Grid()->RecNo(), 2500);
    EXPECT_EQ(Grid()->FieldByName(QStringLiteral("Nev"))->AsString(), QStringLiteral("Sok 2500!"));
}

// With no earlier search the grid's query is still closed after a save. The search page must still
// open, leaving the query closed and the state StateViewing.
TEST_F(ClientMainTest, SearchPageOpensAfterASaveBeforeAnySearch) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Click(QStringLiteral("btnNew"));
    Type(QStringLiteral("edtNev"), QStringLiteral("Anna"));
    Click(QStringLiteral("btnSave"));
    ASSERT_EQ(frmClientMain->State(), TfrmClientMain::StateViewing);
    ClickTab(QStringLiteral("tsSearch"));
    EXPECT_EQ(ActivePage(), QStringLiteral("tsSearch"));
    EXPECT_FALSE(Grid()->Active());
    EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateViewing);
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(ClientMainTest, ADoubleClickOnAGridRowOpensThatDocument) {
    ASSERT_NO_FATAL_FAILURE(Start());
    AddDocument(QStringLiteral("Anna"), 30);
    const qint64 doc = AddDocument(QStringLiteral("Béla"), 40, Entry(FTelepules, "Budapest"));
    ClickTab(QStringLiteral("tsSearch"));
    Search();
    auto* view = qobject_cast<QTableView*>(Find<TControl>(QStringLiteral("dbgSearch"))->Widget());
    ASSERT_NE(view, nullptr);
    // Row 1 is the second document. Column 0 holds the id and column 1 the name, as the assertion
    // on "Béla" confirms.
    const QModelIndex cell = view->model()->index(1, 1);
    ASSERT_EQ(view->model()->data(cell).toString(), QStringLiteral("Béla"));
    // The dictionary column shows the entry's caption.
    EXPECT_EQ(view->model()->data(view->model()->index(1, 2)).toString(),
              QStringLiteral("Budapest"));
    // Through the window, as the window system sends it: the first click moves to the row.
    QWidget* window = frmClientMain->Widget()->window();
    // The cell's centre is mapped from the viewport into window coordinates, because the double
    // click goes to the window's QWindow rather than to the view widget.
    const QPoint at = view->viewport()->mapTo(window, view->visualRect(cell).center());
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_EQ(ActivePage(), QStringLiteral("tsEdit"));
    EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateViewing);
    EXPECT_EQ(frmClientMain->DocumentID(), doc);
    EXPECT_EQ(Prop(QStringLiteral("edtNev"), QStringLiteral("Text")), QStringLiteral("Béla"));
    EXPECT_EQ(Prop(QStringLiteral("edtVaros"), QStringLiteral("Text")), QStringLiteral("Budapest"));
    EXPECT_THAT(Messages(), IsEmpty());
}

// A double click with no rows still shows the entry page but loads nothing, so the state stays
// StateIdle.
TEST_F(ClientMainTest, DoubleClickOnAnEmptyGridShowsTheEntryPage) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ClickTab(QStringLiteral("tsSearch"));
    Search();
    ASSERT_TRUE(Grid()->IsEmpty());
    // Sent straight to the grid widget, because there is no cell to aim at.
    QTest::mouseDClick(Find<TControl>(QStringLiteral("dbgSearch"))->Widget(), Qt::LeftButton);
    EXPECT_EQ(ActivePage(), QStringLiteral("tsEdit"));
    EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateIdle);
}

TEST_F(ClientMainTest, AnOpenedDocumentsLongTextShowsFromItsBeginning) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const QString text = QStringLiteral("Beginning of a subject far longer than its box");
    AddDocument(text, 30);
    ClickTab(QStringLiteral("tsSearch"));
    Search();
    auto* view = qobject_cast<QTableView*>(Find<TControl>(QStringLiteral("dbgSearch"))->Widget());
    ASSERT_NE(view, nullptr);
    QWidget* window = frmClientMain->Widget()->window();
    // Row 0, column 1: the only document's name cell.
    const QModelIndex cell = view->model()->index(0, 1);
    const QPoint at = view->viewport()->mapTo(window, view->visualRect(cell).center());
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, at);
    ASSERT_EQ(ActivePage(), QStringLiteral("tsEdit"));
    auto* edit = qobject_cast<QLineEdit*>(Find<TControl>(QStringLiteral("edtNev"))->Widget());
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(edit->text(), text);
    // The first character stands at the box's left edge.
    EXPECT_EQ(edit->cursorPositionAt(QPoint(4, edit->height() / 2)), 0);
}

// Each button that its own click disables hands the focus on: Új felvitel and Módosít to the
// first data-entry control, Rendben and Mégsem to the next control that takes the focus, so
// that the keys typed next are not lost.
TEST_F(ClientMainTest, TheFocusGoesOnFromEachButtonThatDisablesItself) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // Types into whichever widget now has the focus, so the keys go where a user's keys would.
    const auto typed = [](const char* keys) {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(keys));
    };
    // Names the client control that owns the focus widget through FindControl. The name is marked
    // when that widget is hidden or disabled, so a focus left on a button that disabled itself
    // shows up in the failure message.
    const auto focusedOn = []() -> std::string {
        QWidget* focus = QApplication::focusWidget();
        TControl* control = focus ? FindControl(focus) : nullptr;
        if (!control)
            return "nothing";
        return control->Name().toStdString() +
               (focus->isVisible() && focus->isEnabled() ? "" : " (hidden or disabled)");
    };
    Click(QStringLiteral("btnNew"));
    EXPECT_EQ(focusedOn(), "edtNev");
    typed("Anna");
    EXPECT_EQ(Prop(QStringLiteral("edtNev"), QStringLiteral("Text")), QStringLiteral("Anna"));
    Click(QStringLiteral("btnSave"));
    ASSERT_EQ(frmClientMain->State(), TfrmClientMain::StateViewing);
    // After Save, New and Modify are the only enabled buttons, yet the focus is expected on the
    // page control.
    EXPECT_EQ(focusedOn(), "pcData");
    Click(QStringLiteral("btnModify"));
    EXPECT_EQ(focusedOn(), "edtNev");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    typed(" Kiss");
    EXPECT_EQ(Prop(QStringLiteral("edtNev"), QStringLiteral("Text")), QStringLiteral("Anna Kiss"));
    Click(QStringLiteral("btnCancel"));
    EXPECT_EQ(focusedOn(), "pcData");
    Click(QStringLiteral("btnNew"));
    Click(QStringLiteral("btnCancel"));
    EXPECT_EQ(focusedOn(), "pcData");
    // Tab from the page control must reach btnNew, the first button in tab order and the one still
    // enabled.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focusedOn(), "btnNew");
}

// Cancelling shows the stored text from its beginning, however far the box was scrolled.
TEST_F(ClientMainTest, CancellingShowsALongTextFromItsBeginning) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const QString text = QStringLiteral("Beginning of a subject far longer than its box");
    Open(AddDocument(text, 30));
    ASSERT_EQ(ActivePage(), QStringLiteral("tsEdit"));
    Click(QStringLiteral("btnModify"));
    auto* edit = qobject_cast<QLineEdit*>(Find<TControl>(QStringLiteral("edtNev"))->Widget());
    ASSERT_NE(edit, nullptr);
    // End scrolls the box so that the end of the long text is visible.
    Key(QStringLiteral("edtNev"), Qt::Key_End);
    // The box scrolls as it is painted.
    edit->repaint();
    // This guard makes sure the box really scrolled, otherwise the final expectation would hold
    // without Cancel doing anything.
    ASSERT_NE(edit->cursorPositionAt(QPoint(4, edit->height() / 2)), 0);
    Click(QStringLiteral("btnCancel"));
    ASSERT_EQ(edit->text(), text);
    edit->repaint();
    // Zero at the left edge means Cancel reset the scroll along with the text.
    EXPECT_EQ(edit->cursorPositionAt(QPoint(4, edit->height() / 2)), 0);
}

TEST_F(ClientMainTest, AControlWhoseColumnIsMissingIsReportedOnceAndLeftOut) {
    // A seventh, required control, edtUj, names column UjMezo, which Document lacks. Start-up must
    // report it once, by caption and column, and the rest of the form must keep working.
    QStringList controls = EditControls();
    controls << Block(QStringLiteral("lblUj: TKOVText"),
                      {QStringLiteral("Left = 8"), QStringLiteral("Top = 184"),
                       Line(QStringLiteral("Caption"), QStringLiteral("Új mező:")),
                       QStringLiteral("FocusControl = edtUj")});
    controls << Control(QStringLiteral("edtUj: TKOVit"), 184,
                        {Line(QStringLiteral("KeyField"), QStringLiteral("UjMezo")),
                         QStringLiteral("Required = True"), QStringLiteral("CanModify = True"),
                         QStringLiteral("FieldType = 1")});
    ASSERT_NO_FATAL_FAILURE(StartWith(controls));
    EXPECT_THAT(Messages(), ElementsAre("Az űrlap alábbi mezőinek nincs oszlopa a Document "
                                        "táblában, ezért nem használhatók: Új mező (UjMezo)"));
    const qint64 doc = AddDocument(QStringLiteral("Anna"), 30);
    // Two rounds of opening check that loading does not report the missing column again.
    for (int round = 0; round < 2; ++round) {
        ASSERT_NO_FATAL_FAILURE(Open(doc));
        EXPECT_EQ(ActivePage(), QStringLiteral("tsEdit"));
        EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateViewing);
        EXPECT_EQ(Prop(QStringLiteral("edtNev"), QStringLiteral("Text")), QStringLiteral("Anna"));
    }
    // The other controls save as usual; the one without a column takes no value.
    Click(QStringLiteral("btnNew"));
    // edtUj stays disabled in the New and Modifying states, and though Required it does not stop
    // either save.
    EXPECT_FALSE(Enabled(QStringLiteral("edtUj")));
    Type(QStringLiteral("edtNev"), QStringLiteral("Béla"));
    Click(QStringLiteral("btnSave"));
    EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateViewing);
    EXPECT_EQ(Documents(QStringLiteral("Nev")).last().first().ToString(), QStringLiteral("Béla"));
    Click(QStringLiteral("btnModify"));
    EXPECT_FALSE(Enabled(QStringLiteral("edtUj")));
    Type(QStringLiteral("edtNev"), QStringLiteral("x"));
    Click(QStringLiteral("btnSave"));
    EXPECT_EQ(Documents(QStringLiteral("Nev")).last().first().ToString(), QStringLiteral("Bélax"));
    // The one message is still the start-up report.
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(ClientMainTest, ADateWithATimeOfDayOpensWithItsDay) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // A stored value with a time of day still counts as a date, and the picker shows its day.
    const qint64 doc = AddDocument(QStringLiteral("Anna"), 30, Variant::Null(),
                                   QStringLiteral("2024-03-01 10:30:00"));
    ASSERT_NO_FATAL_FAILURE(Open(doc));
    EXPECT_EQ(Prop(QStringLiteral("dtpDatum"), QStringLiteral("Empty")), QStringLiteral("False"));
    EXPECT_EQ(Prop(QStringLiteral("dtpDatum"), QStringLiteral("FieldValue")),
              QStringLiteral("2024-03-01"));
    EXPECT_THAT(Messages(), IsEmpty());
}

// ---------------------------------------------------------------------------------------------
// Type-ahead

class TypeAheadTest : public ClientMainTest {
  protected:
    // Each type-ahead test starts in the New state, so the entry boxes are enabled for typing.
    void SetUp() override {
        ClientMainTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(Start());
        Click(QStringLiteral("btnNew"));
    }
    // Looks an id up in the Varos group only.
    qint64 Id(const char* caption) { return Entry(FTelepules, QString::fromUtf8(caption)); }
    // The edtVaros box's chosen entry id, or Null when its text matches no entry.
    Variant Value() {
        return GetPropValue(Find(QStringLiteral("edtVaros")), QStringLiteral("FieldValue"));
    }
    QString Text() { return Prop(QStringLiteral("edtVaros"), QStringLiteral("Text")); }
};

// Each step types one more letter onto the selection. The box shows the first caption in ascending
// order that begins with the text so far and selects the rest. Trace: "b" gives Budapest; "u"
// makes "bu", still Budapest; "k" makes "buk", giving Bukarest.
TEST_F(TypeAheadTest, CompletesToTheFirstEntryInAscendingOrder) {
    struct TStep {
        const char* Typed;
        const char* Shown;
        const char* Selected;
    };
    const TStep steps[] = {
        {"b", "Budapest", "udapest"}, {"u", "Budapest", "dapest"}, {"k", "Bukarest", "arest"}};
    for (const TStep& step : steps) {
        Type(QStringLiteral("edtVaros"), QString::fromLatin1(step.Typed));
        EXPECT_EQ(Text(), QString::fromLatin1(step.Shown)) << step.Typed;
        EXPECT_EQ(SelText(QStringLiteral("edtVaros")), QString::fromLatin1(step.Selected));
        EXPECT_EQ(Value().ToInt64(), Id(step.Shown));
    }
}

// Hungarian order: "cs" after every other c, an accented letter among the plain ones; a plain
// letter typed does not complete to its accented form.
TEST_F(TypeAheadTest, CompletesInHungarianOrder) {
    // Four more captions join the group; each step then selects all first, so the typed text is
    // all the box holds.
    for (const char* caption : {"Csorna", "Cún", "Baja", "Bábolna"}) {
        Db.Exec(QStringLiteral("insert into Dictionary (Caption, DictionaryGroupID) values (?, ?)"),
                {QString::fromUtf8(caption), FTelepules});
    }
    // Trace: "c" finds Cún, not Csorna, since cs sorts after every other c. "b" finds Bábolna
    // before Baja: á ranks with a, and b sorts before j.
    const char* const steps[][2] = {
        {"c", "Cún"}, {"cs", "Csorna"}, {"b", "Bábolna"}, {"ba", "Baja"}, {"bá", "Bábolna"}};
    for (const auto& [typed, shown] : steps) {
        Find<TCustomEdit>(QStringLiteral("edtVaros"))->SelectAll();
        Type(QStringLiteral("edtVaros"), QString::fromUtf8(typed));
        EXPECT_EQ(Text(), QString::fromUtf8(shown)) << typed;
        EXPECT_EQ(Value().ToInt64(), Id(shown)) << typed;
    }
}

// The list is kept while its dictionary stays as it was, and read again on entering the box
// once the dictionary has gained an entry, from this client or another.
TEST_F(TypeAheadTest, AnEntryAddedMeanwhileIsOfferedOnTheNextEntering) {
    // "budaö" matches no caption yet, so it stays as typed with no entry. Budaörs is then added
    // straight into the database. Leaving and re-entering the box reloads the list, and the same
    // text now completes.
    Type(QStringLiteral("edtVaros"), QStringLiteral("budaö"));
    EXPECT_EQ(Text(), QStringLiteral("Budaö"));
    EXPECT_TRUE(Value().IsNull());
    Db.Exec(QStringLiteral("insert into Dictionary (Caption, DictionaryGroupID) values (?, ?)"),
            {QStringLiteral("Budaörs"), FTelepules});
    Focus(QStringLiteral("edtNev"));
    Focus(QStringLiteral("edtVaros"));
    Find<TCustomEdit>(QStringLiteral("edtVaros"))->SelectAll();
    Type(QStringLiteral("edtVaros"), QStringLiteral("budaö"));
    EXPECT_EQ(Text(), QStringLiteral("Budaörs"));
    EXPECT_EQ(Value().ToInt64(), Id("Budaörs"));
}

// Another client deleting an entry, alone or with a new entry after it, so that neither the
// count nor the highest identifier alone can tell.
TEST_F(TypeAheadTest, AnEntryDeletedMeanwhileIsNoLongerOffered) {
    // In the first case the highest id stays, because Bukarest was inserted first. In the second
    // case the count stays, because one entry is deleted and one added. Only a reload that notices
    // either change gets both right.
    const struct {
        const char* Deleted;
        const char* Added;
        const char* Typed;
        const char* Shown;  // an entry's caption, or the typed text when none is found
    } cases[] = {
        {"Bukarest", nullptr, "buk", "Buk"},
        {"Budapest", "Budaörs", "bu", "Budaörs"},
    };
    auto* box = Find<TCustomEdit>(QStringLiteral("edtVaros"));
    for (const auto& c : cases) {
        box->SelectAll();
        // The first three letters must complete to the entry about to be deleted, which shows the
        // list held it before the delete.
        Type(QStringLiteral("edtVaros"), QString::fromUtf8(c.Deleted).left(3));
        ASSERT_EQ(Text(), QString::fromUtf8(c.Deleted));
        Db.Exec(QStringLiteral("delete from Dictionary where DictionaryID = ?"), {Id(c.Deleted)});
        if (c.Added)
            Db.Exec(QStringLiteral("insert into Dictionary (Caption, DictionaryGroupID) "
                                   "values (?, ?)"),
                    {QString::fromUtf8(c.Added), FTelepules});
        Focus(QStringLiteral("edtNev"));
        Focus(QStringLiteral("edtVaros"));
        box->SelectAll();
        Type(QStringLiteral("edtVaros"), QString::fromUtf8(c.Typed));
        EXPECT_EQ(Text(), QString::fromUtf8(c.Shown)) << c.Deleted;
        if (c.Added)
            EXPECT_EQ(Value().ToInt64(), Id(c.Added));
        else
            EXPECT_TRUE(Value().IsNull());
    }
}

// A caption typed with combining accents is the caption with precomposed letters, and so is one
// that another program stored with combining accents.
TEST_F(TypeAheadTest, AccentsComposedOrNotCompleteTheSameEntry) {
    const struct {
        const char* Stored;
        const char* Typed;
        const char* Shown;
        const char* Selected;
    } cases[] = {
        {"Vértes", "ve\xcc\x81", "Vértes", "rtes"},
        {"Szeksza\xcc\x81rd", "szekszá", "Szekszárd", "rd"},
    };
    // Both captions go in before the box is entered, so the list loaded on entering already holds
    // them.
    for (const auto& c : cases) {
        Db.Exec(QStringLiteral("insert into Dictionary (Caption, DictionaryGroupID) values (?, ?)"),
                {QString::fromUtf8(c.Stored), FTelepules});
    }
    auto* box = Find<TCustomEdit>(QStringLiteral("edtVaros"));
    // Each case expects the caption as stored, the untyped rest selected, and the id of the row
    // inserted for that case.
    for (const auto& c : cases) {
        box->SelectAll();
        Type(QStringLiteral("edtVaros"), QString::fromUtf8(c.Typed));
        EXPECT_EQ(Text(), QString::fromUtf8(c.Shown)) << c.Typed;
        EXPECT_EQ(SelText(QStringLiteral("edtVaros")), QString::fromUtf8(c.Selected)) << c.Typed;
        EXPECT_EQ(Value().ToInt64(), Id(c.Stored)) << c.Typed;
    }
}

TEST_F(TypeAheadTest, TakesTheEntrysLetterCase) {
    // "BU" shows "Budapest": the completed text takes the entry's letter case, and the selection
    // starts after the two typed characters.
    Type(QStringLiteral("edtVaros"), QStringLiteral("BU"));
    EXPECT_EQ(Text(), QStringLiteral("Budapest"));
    EXPECT_EQ(SelText(QStringLiteral("edtVaros")), QStringLiteral("dapest"));
}

TEST_F(TypeAheadTest, BackspaceRemovesTheCompletionAndTheLastTypedLetter) {
    // "Buk" completes to Bukarest with "arest" selected. Backspace removes both the selection and
    // the k, leaving "Bu", which completes again to Budapest.
    Type(QStringLiteral("edtVaros"), QStringLiteral("Buk"));
    ASSERT_EQ(Text(), QStringLiteral("Bukarest"));
    Key(QStringLiteral("edtVaros"), Qt::Key_Backspace);
    EXPECT_EQ(Text(), QStringLiteral("Budapest"));
    EXPECT_EQ(SelText(QStringLiteral("edtVaros")), QStringLiteral("dapest"));
    EXPECT_EQ(Value().ToInt64(), Id("Budapest"));
}

TEST_F(TypeAheadTest, DeleteBringsTheSameCompletionBack) {
    Type(QStringLiteral("edtVaros"), QStringLiteral("Buk"));
    // Delete removes only the selected completion and leaves "Buk", which completes back to
    // Bukarest with the same selection.
    Key(QStringLiteral("edtVaros"), Qt::Key_Delete);
    EXPECT_EQ(Text(), QStringLiteral("Bukarest"));
    EXPECT_EQ(SelText(QStringLiteral("edtVaros")), QStringLiteral("arest"));
}

TEST_F(TypeAheadTest, ATextWithoutEntryStaysAsTyped) {
    // "Bx" matches nothing and stays. Backspace leaves "B", which completes to Budapest, the first
    // in order.
    Type(QStringLiteral("edtVaros"), QStringLiteral("Bx"));
    EXPECT_EQ(Text(), QStringLiteral("Bx"));
    EXPECT_TRUE(Value().IsNull());
    Key(QStringLiteral("edtVaros"), Qt::Key_Backspace);
    EXPECT_EQ(Text(), QStringLiteral("Budapest"));
    EXPECT_EQ(Value().ToInt64(), Id("Budapest"));
    // Emptying the box leaves it empty and without an entry.
    Find<TCustomEdit>(QStringLiteral("edtVaros"))->SelectAll();
    Key(QStringLiteral("edtVaros"), Qt::Key_Backspace);
    EXPECT_EQ(Text(), QString());
    EXPECT_TRUE(Value().IsNull());
}

// An entry with an empty caption is added. Emptying the box then chooses that entry, whereas
// without one, an emptied box holds none, as the previous test shows.
TEST_F(TypeAheadTest, AnEmptiedBoxFindsOnlyAnEntryWithAnEmptyCaption) {
    Db.Exec(QStringLiteral("insert into Dictionary (Caption, DictionaryGroupID) values ('', ?)"),
            {FTelepules});
    Type(QStringLiteral("edtVaros"), QStringLiteral("b"));
    Find<TCustomEdit>(QStringLiteral("edtVaros"))->SelectAll();
    Key(QStringLiteral("edtVaros"), Qt::Key_Backspace);
    EXPECT_EQ(Text(), QString());
    EXPECT_EQ(Value().ToInt64(), Id(""));
}

// "50%" completes to "50 fok". A single blank matches only the caption stored with leading blanks.
// The box shows it trimmed, yet holds the id of "  Pécs  " as stored.
TEST_F(TypeAheadTest, PercentIsSearchedAsABlankAndBlanksAroundCaptionsGo) {
    Type(QStringLiteral("edtVaros"), QStringLiteral("50%"));
    EXPECT_EQ(Text(), QStringLiteral("50 fok"));
    EXPECT_EQ(Value().ToInt64(), Id("50 fok"));
    Find<TCustomEdit>(QStringLiteral("edtVaros"))->SelectAll();
    Type(QStringLiteral("edtVaros"), QStringLiteral(" "));
    EXPECT_EQ(Text(), QStringLiteral("Pécs"));
    EXPECT_EQ(Value().ToInt64(), Id("  Pécs  "));
}

// The Fajta group holds only Levél and Számla, so "b" and then "bs" stay as typed there. Meanwhile
// "b" in edtVaros completes from its own list. Once all is selected, "s" in edtFajta completes to
// Számla.
TEST_F(TypeAheadTest, EachBoxCompletesFromItsOwnDictionary) {
    Type(QStringLiteral("edtFajta"), QStringLiteral("b"));
    EXPECT_EQ(Prop(QStringLiteral("edtFajta"), QStringLiteral("Text")), QStringLiteral("b"));
    Type(QStringLiteral("edtVaros"), QStringLiteral("b"));
    EXPECT_EQ(Text(), QStringLiteral("Budapest"));
    Type(QStringLiteral("edtFajta"), QStringLiteral("s"));
    EXPECT_EQ(Prop(QStringLiteral("edtFajta"), QStringLiteral("Text")), QStringLiteral("bs"));
    Find<TCustomEdit>(QStringLiteral("edtFajta"))->SelectAll();
    Type(QStringLiteral("edtFajta"), QStringLiteral("s"));
    EXPECT_EQ(Prop(QStringLiteral("edtFajta"), QStringLiteral("Text")), QStringLiteral("Számla"));
}

TEST_F(TypeAheadTest, OtherLookUpsDoNotDisturbTheEntryList) {
    // The first tab click does nothing, because New is still in progress; Cancel makes the second
    // one work.
    ClickTab(QStringLiteral("tsSearch"));  // refused: state 3
    Click(QStringLiteral("btnCancel"));
    ClickTab(QStringLiteral("tsSearch"));
    // Egyenlő makes the search use this box, and the box completes "bu" to Budapest before Enter
    // runs the search.
    SetProp(QStringLiteral("srcVaros"), QStringLiteral("Relation"), QStringLiteral("Egyenlő"));
    Type(QStringLiteral("srcVaros"), QStringLiteral("bu"));
    ASSERT_EQ(Prop(QStringLiteral("srcVaros"), QStringLiteral("Text")), QStringLiteral("Budapest"));
    // Enter searches from the box; the search's look-ups run on the scratch query.
    Key(QStringLiteral("srcVaros"), Qt::Key_Return);
    ASSERT_TRUE(Grid()->Active());
    // Completing "k" after the search shows that the box's list survived the look-ups the search
    // made.
    Type(QStringLiteral("srcVaros"), QStringLiteral("k"));
    EXPECT_EQ(Prop(QStringLiteral("srcVaros"), QStringLiteral("Text")), QStringLiteral("Bukarest"));
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(TypeAheadTest, AChangeWithoutTheFocusIsNotLookedUp) {
    // The box is entered once so its list is loaded, then left; setting Text while another control
    // holds the focus must not look anything up.
    Focus(QStringLiteral("edtVaros"));
    Focus(QStringLiteral("edtNev"));
    SetProp(QStringLiteral("edtVaros"), QStringLiteral("Text"), QStringLiteral("b"));
    EXPECT_EQ(Text(), QStringLiteral("b"));
    EXPECT_TRUE(Value().IsNull());
}

TEST_F(TypeAheadTest, AnUnknownDictionaryIsReportedOnEntering) {
    // The dictionary is renamed to an unknown group before the box is first entered. Entering
    // reports one message naming it, and typing then completes nothing.
    SetProp(QStringLiteral("edtVaros"), QStringLiteral("Dictionary"), QStringLiteral("Nincs"));
    Type(QStringLiteral("edtVaros"), QStringLiteral("b"));
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("Nincs")));
    EXPECT_EQ(Text(), QStringLiteral("b"));
    EXPECT_TRUE(Value().IsNull());
}

// ---------------------------------------------------------------------------------------------
// Search

class SearchTest : public ClientMainTest {
  protected:
    // Four documents go in before start-up. Anna (Kor 10, Budapest, Aktiv 1) and Béla (20,
    // Bukarest, Aktiv 0) also have dates. O'Brien has Kor 30 and Aktiv 1, and the fourth has every
    // column NULL. The search page is opened last.
    void SetUp() override {
        ClientMainTest::SetUp();
        const qint64 budapest = Entry(FTelepules, "Budapest");
        const qint64 bukarest = Entry(FTelepules, "Bukarest");
        FAnna = AddDocument(QStringLiteral("Anna"), 10, budapest, QStringLiteral("2024-03-05"), 1);
        FBela = AddDocument(QStringLiteral("Béla"), 20, bukarest, QStringLiteral("2024-04-01"), 0);
        FObrien = AddDocument(QStringLiteral("O'Brien"), 30, Variant::Null(), Variant::Null(), 1);
        FEmpty = AddDocument(QString(), Variant::Null(), Variant::Null(), Variant::Null(),
                             Variant::Null());
        ASSERT_NO_FATAL_FAILURE(Start());
        ClickTab(QStringLiteral("tsSearch"));
    }

    // Sets the relation, types only when there is text to type (typing focuses the box), then
    // searches and returns the ids in grid order.
    QList<qint64> SearchBy(const QString& control, const QString& relation, const QString& typed) {
        SetProp(control, QStringLiteral("Relation"), relation);
        if (!typed.isEmpty())
            Type(control, typed);
        Search();
        return GridIDs();
    }

    qint64 FAnna = 0, FBela = 0, FObrien = 0, FEmpty = 0;
};

TEST_F(SearchTest, WithoutConditionsListsEveryDocument) {
    // Relations on empty boxes and an unchecked picker add no condition.
    SetProp(QStringLiteral("srcDatum"), QStringLiteral("Empty"), QStringLiteral("True"));
    SetProp(QStringLiteral("srcNev"), QStringLiteral("Relation"), QStringLiteral("Egyenlő"));
    SetProp(QStringLiteral("srcDatum"), QStringLiteral("Relation"), QStringLiteral("Egyenlő"));
    SetProp(QStringLiteral("srcVaros"), QStringLiteral("Relation"), QStringLiteral("Hasonló"));
    Search();
    EXPECT_THAT(GridIDs(), ElementsAre(FAnna, FBela, FObrien, FEmpty));
    EXPECT_THAT(Messages(), IsEmpty());
}

// One relation check: which control, which relation, what is typed, and which of the four SetUp
// documents are found.
struct TRelationCase {
    const char* Control;
    const char* Relation;
    const char* Typed;
    QList<int> Found;  // positions among Anna, Béla, O'Brien and the empty document
};

// Each parameter runs on a fresh SearchTest fixture, with four new documents and a new start of
// the client.
class RelationTest : public SearchTest, public ::testing::WithParamInterface<TRelationCase> {};

TEST_P(RelationTest, FindsTheDocumentsThatTheRelationSelects) {
    const TRelationCase& c = GetParam();
    // Found positions are mapped onto the four ids in SetUp order, and exactly those must be
    // found, in that order.
    const QList<qint64> all = {FAnna, FBela, FObrien, FEmpty};
    QList<qint64> expected;
    for (int i : c.Found)
        expected.append(all.at(i));
    // Only the control named by the case has a relation set, so its condition is the only one in
    // the search.
    EXPECT_THAT(SearchBy(QString::fromLatin1(c.Control), QString::fromUtf8(c.Relation),
                         QString::fromUtf8(c.Typed)),
                ElementsAreArray(expected));
    EXPECT_THAT(Messages(), IsEmpty());
}

// With Kor at 10, 20, 30 and NULL, NemEgyenlő 20 finds positions 0 and 2 and NagyobbEgyenlő finds
// 1 and 2; the NULL row is never found by a Kor relation. Relation names match in any case
// (EGYENLŐ), and the unknown Valami adds no condition. On Aktiv, Egyenlő with nothing typed finds
// Béla (0), and Üres finds only the all-NULL row. On Varos, "Bud" completes to Budapest and finds
// Anna.
INSTANTIATE_TEST_SUITE_P(
    Relations, RelationTest,
    ::testing::Values(
        TRelationCase{"srcNev", "Egyenlő", "Anna", {0}},
        TRelationCase{"srcNev", "EGYENLŐ", "Anna", {0}},
        TRelationCase{"srcKor", "NemEgyenlő", "20", {0, 2}},
        TRelationCase{"srcKor", "Kisebb", "20", {0}}, TRelationCase{"srcKor", "Nagyobb", "20", {2}},
        TRelationCase{"srcKor", "KisebbEgyenlő", "20", {0, 1}},
        TRelationCase{"srcKor", "NagyobbEgyenlő", "20", {1, 2}},
        TRelationCase{"srcNev", "Hasonló", "b%", {1}},
        TRelationCase{"srcNev", "Hasonló", "Ann", {}},  // no wildcard is added
        TRelationCase{"srcNev", "NemHasonló", "b%", {0, 2}},
        TRelationCase{"srcNev", "Egyenlő", "O'Brien", {2}},
        TRelationCase{"srcNev", "Egyenlő", "x' or '1'='1", {}},
        TRelationCase{"srcNev", "Valami", "Anna", {0, 1, 2, 3}},
        TRelationCase{"srcAktiv", "Egyenlő", "", {1}},  // an unticked box compares with 0
        TRelationCase{"srcAktiv", "Üres", "", {3}},
        TRelationCase{"srcAktiv", "NemÜres", "", {0, 1, 2}},
        TRelationCase{"srcVaros", "Egyenlő", "Bud", {0}},      // the chosen entry
        TRelationCase{"srcVaros", "Hasonló", "Bud", {0}},      // compares the identifier
        TRelationCase{"srcVaros", "Hasonló", "rest", {1}},     // in the entries with the text
        TRelationCase{"srcVaros", "NemHasonló", "rest", {0}},  // not in them; nulls not found
        TRelationCase{"srcVaros", "Hasonló", "xyz", {}},
        TRelationCase{"srcVaros", "NemHasonló", "xyz", {}},
        TRelationCase{"srcVaros", "Egyenlő", "rest", {}}));  // no entry: compares with null

// The text typed with combining accents finds a caption stored with precomposed letters, and the
// text typed with precomposed letters one that another program stored decomposed.
TEST_F(SearchTest, HasonloFindsCaptionsWhetherTheirAccentsAreComposedOrNot) {
    // A caption is added whose spelling differs in form from the one typed; Pécs keeps its
    // surrounding blanks.
    Db.Exec(QStringLiteral("insert into Dictionary (Caption, DictionaryGroupID) values (?, ?)"),
            {QString::fromUtf8("Szeksza\xcc\x81rd"), FTelepules});
    const qint64 pecs = AddDocument(QStringLiteral("Cecília"), 40, Entry(FTelepules, "  Pécs  "));
    const qint64 szekszard = AddDocument(QStringLiteral("Dénes"), 50,
                                         Entry(FTelepules, QString::fromUtf8("Szeksza\xcc\x81rd")));
    const struct {
        const char* Typed;
        qint64 Found;
    } cases[] = {{"e\xcc\x81"
                  "cs",
                  pecs},
                 {"szárd", szekszard}};
    for (const auto& c : cases) {
        // Selecting all first means the second case's text replaces the first instead of following
        // it.
        Find<TCustomEdit>(QStringLiteral("srcVaros"))->SelectAll();
        EXPECT_THAT(SearchBy(QStringLiteral("srcVaros"), QStringLiteral("Hasonló"),
                             QString::fromUtf8(c.Typed)),
                    ElementsAre(c.Found))
            << c.Typed;
    }
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(SearchTest, ABoxThatNeverCompletedHoldsNoEntry) {
    // The type-ahead cannot load an unknown dictionary, so typing chooses no entry.
    SetProp(QStringLiteral("srcVaros"), QStringLiteral("Dictionary"), QStringLiteral("Nincs"));
    EXPECT_THAT(
        SearchBy(QStringLiteral("srcVaros"), QStringLiteral("Hasonló"), QStringLiteral("dapest")),
        ElementsAre(FAnna));
    EXPECT_THAT(SearchBy(QStringLiteral("srcVaros"), QStringLiteral("Egyenlő"), {}), IsEmpty());
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("Nincs")));
}

TEST_F(SearchTest, APickerComparesItsDate) {
    // Egyenlő finds only Béla's 2024-04-01, Kisebb only Anna's 2024-03-05; the two rows without a
    // date match neither.
    SetProp(QStringLiteral("srcDatum"), QStringLiteral("FieldValue"), QStringLiteral("2024-04-01"));
    EXPECT_THAT(SearchBy(QStringLiteral("srcDatum"), QStringLiteral("Egyenlő"), {}),
                ElementsAre(FBela));
    EXPECT_THAT(SearchBy(QStringLiteral("srcDatum"), QStringLiteral("Kisebb"), {}),
                ElementsAre(FAnna));
}

TEST_F(SearchTest, APickerFindsTheDayOfADateWithATimeOfDay) {
    // With a time of day added to Béla's date, Egyenlő still finds it, Nagyobb does not treat it
    // as later, and KisebbEgyenlő includes it, so the day alone is compared.
    Db.Exec(QStringLiteral("update Document set Datum = '2024-04-01 10:30:00' "
                           "where DocumentID = ?"),
            {FBela});
    SetProp(QStringLiteral("srcDatum"), QStringLiteral("FieldValue"), QStringLiteral("2024-04-01"));
    EXPECT_THAT(SearchBy(QStringLiteral("srcDatum"), QStringLiteral("Egyenlő"), {}),
                ElementsAre(FBela));
    EXPECT_THAT(SearchBy(QStringLiteral("srcDatum"), QStringLiteral("Nagyobb"), {}), IsEmpty());
    EXPECT_THAT(SearchBy(QStringLiteral("srcDatum"), QStringLiteral("KisebbEgyenlő"), {}),
                ElementsAre(FAnna, FBela));
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(SearchTest, ConditionsAreJoinedByAnd) {
    // Aktiv = 1 and Kor > 5 together keep Anna (10) and O'Brien (30) but drop Béla, whose Aktiv is
    // 0.
    SetProp(QStringLiteral("srcAktiv"), QStringLiteral("Relation"), QStringLiteral("Egyenlő"));
    SetProp(QStringLiteral("srcAktiv"), QStringLiteral("FieldValue"), QStringLiteral("1"));
    EXPECT_THAT(SearchBy(QStringLiteral("srcKor"), QStringLiteral("Nagyobb"), QStringLiteral("5")),
                ElementsAre(FAnna, FObrien));
}

TEST_F(SearchTest, ATextThatIsNoNumberStopsTheSearch) {
    // "húsz" is no number: the search stops before the query opens, and the conversion error is
    // the one report.
    SearchBy(QStringLiteral("srcKor"), QStringLiteral("Egyenlő"), QStringLiteral("húsz"));
    EXPECT_FALSE(Grid()->Active());
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("is not a valid floating point value")));
}

TEST_F(SearchTest, AColumnNameWithAClosingBracketIsRefused) {
    // A KeyField holding a closing bracket is refused by name before any statement runs.
    SetProp(QStringLiteral("srcNev"), QStringLiteral("KeyField"), QStringLiteral("Nev] or 1=1 --"));
    SearchBy(QStringLiteral("srcNev"), QStringLiteral("Egyenlő"), QStringLiteral("Anna"));
    EXPECT_FALSE(Grid()->Active());
    EXPECT_THAT(Messages(), ElementsAre("Érvénytelen oszlopnév: Nev] or 1=1 --"));
}

TEST_F(SearchTest, AConditionOnAColumnThatDoesNotExistIsLeftOut) {
    // An empty KeyField names no column either.
    for (const char* keyField : {"Nincs", ""}) {
        SetProp(QStringLiteral("srcNev"), QStringLiteral("KeyField"),
                QString::fromLatin1(keyField));
        EXPECT_THAT(
            SearchBy(QStringLiteral("srcNev"), QStringLiteral("Egyenlő"), QStringLiteral("Anna")),
            ElementsAre(FAnna, FBela, FObrien, FEmpty))
            << keyField;
    }
    EXPECT_THAT(Messages(), IsEmpty());
}

// ---------------------------------------------------------------------------------------------
// Save

class SaveTest : public ClientMainTest {
  protected:
    // Every save test starts logged in on the standard form with an empty Document table.
    void SetUp() override {
        ClientMainTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(Start());
    }
    // Counts a whole table's rows; the table name is spliced in as text.
    int Count(const QString& table) {
        return Db.Scalar(QStringLiteral("select count(*) from %1").arg(table)).ToInt();
    }
};

TEST_F(SaveTest, InsertsOneRowWithEveryFilledColumn) {
    // Every entry control is filled: "bud" completes to Budapest, "l" to Levél, the date is set as
    // text and the box is ticked.
    Click(QStringLiteral("btnNew"));
    Type(QStringLiteral("edtNev"), QStringLiteral("O'Brien & co."));
    Type(QStringLiteral("edtVaros"), QStringLiteral("bud"));
    Type(QStringLiteral("edtFajta"), QStringLiteral("l"));
    Type(QStringLiteral("edtKor"), QStringLiteral("42"));
    SetProp(QStringLiteral("dtpDatum"), QStringLiteral("FieldValue"), QStringLiteral("2024-03-05"));
    Toggle(QStringLiteral("chkAktiv"));
    Click(QStringLiteral("btnSave"));

    EXPECT_THAT(Messages(), IsEmpty());
    const auto rows =
        Documents(QStringLiteral("DocumentID, Nev, Varos, Fajta, Kor, typeof(Kor), Datum, Aktiv"));
    ASSERT_EQ(rows.size(), 1);
    const QList<Variant>& row = rows.first();
    EXPECT_EQ(row[0].ToInt64(), frmClientMain->DocumentID());
    EXPECT_EQ(row[1].ToString(), QStringLiteral("O'Brien & co."));
    EXPECT_EQ(row[2].ToInt64(), Entry(FTelepules, "Budapest"));
    EXPECT_EQ(row[3].ToInt64(), Entry(FIratfajta, "Levél"));
    EXPECT_EQ(row[4].ToInt64(), 42);
    EXPECT_EQ(row[5].ToString(), QStringLiteral("integer"));
    EXPECT_EQ(row[6].ToString(), QStringLiteral("2024-03-05"));
    EXPECT_EQ(row[7].ToInt64(), 1);
    EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateViewing);
    EXPECT_FALSE(Enabled(QStringLiteral("edtNev")));
    EXPECT_EQ(Prop(QStringLiteral("edtNev"), QStringLiteral("Text")),
              QStringLiteral("O'Brien & co."));
}

TEST_F(SaveTest, NothingFilledInsertsNothingAndLeavesNoDocumentOnShow) {
    // The check box is removed from the form first, as the test's own comment explains.
    const qint64 existing = AddDocument(QStringLiteral("Anna"), 30);
    // A check box always has a value: without it nothing is filled.
    delete Find(QStringLiteral("chkAktiv"));
    ASSERT_NO_FATAL_FAILURE(Open(existing));
    // New followed by Save with every control empty writes no row. The state becomes StateViewing
    // with DocumentID 0.
    Click(QStringLiteral("btnNew"));
    Click(QStringLiteral("btnSave"));
    EXPECT_EQ(Count(QStringLiteral("Document")), 1);
    EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateViewing);
    EXPECT_EQ(frmClientMain->DocumentID(), 0);
    // A following modification changes no row, and the typed values are not taken for saved.
    Click(QStringLiteral("btnModify"));
    Type(QStringLiteral("edtNev"), QStringLiteral("Béla"));
    Click(QStringLiteral("btnSave"));
    EXPECT_EQ(Documents(QStringLiteral("Nev")).first().first().ToString(), QStringLiteral("Anna"));
    EXPECT_THAT(Messages(), ElementsAre("Nincs megnyitott dokumentum, ezért a változtatások "
                                        "nincsenek mentve."));
    EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateModifying);
}

TEST_F(SaveTest, CancellingAModificationWithNoDocumentOnShowClearsWhatWasTyped) {
    // With DocumentID 0 there is no stored document to go back to, so Cancel clears what was typed
    // and goes to StateIdle.
    delete Find(QStringLiteral("chkAktiv"));
    Click(QStringLiteral("btnNew"));
    Click(QStringLiteral("btnSave"));
    ASSERT_EQ(frmClientMain->DocumentID(), 0);
    Click(QStringLiteral("btnModify"));
    Type(QStringLiteral("edtNev"), QStringLiteral("Béla"));
    Click(QStringLiteral("btnCancel"));
    EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateIdle);
    EXPECT_EQ(Prop(QStringLiteral("edtNev"), QStringLiteral("Text")), QString());
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(SaveTest, ModifyingTheSavedDocumentUpdatesThatRowOnly) {
    const qint64 other = AddDocument(QStringLiteral("Béla"), 40);
    // The new document is saved first, so DocumentID names it and it differs from the other one.
    Click(QStringLiteral("btnNew"));
    Type(QStringLiteral("edtNev"), QStringLiteral("Anna"));
    Type(QStringLiteral("edtKor"), QStringLiteral("30"));
    Click(QStringLiteral("btnSave"));
    const int doc = frmClientMain->DocumentID();
    ASSERT_NE(doc, 0);
    ASSERT_NE(doc, other);
    // The search page's conditions, which leave the updated document out.
    SetProp(QStringLiteral("srcNev"), QStringLiteral("Relation"), QStringLiteral("Egyenlő"));
    SetProp(QStringLiteral("srcNev"), QStringLiteral("Text"), QStringLiteral("Béla"));
    Click(QStringLiteral("btnModify"));
    Find<TCustomEdit>(QStringLiteral("edtNev"))->SelectAll();
    Type(QStringLiteral("edtNev"), QStringLiteral("Anikó"));
    Click(QStringLiteral("btnSave"));
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_THAT(GridIDs(), ElementsAre(other));
    const auto rows = Documents(QStringLiteral("DocumentID, Nev, Kor"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][1].ToString(), QStringLiteral("Béla"));
    EXPECT_EQ(rows[1][0].ToInt64(), doc);
    EXPECT_EQ(rows[1][1].ToString(), QStringLiteral("Anikó"));
    EXPECT_EQ(rows[1][2].ToInt64(), 30);
    // The update runs the search again: the grid now lists the documents.
    EXPECT_TRUE(Grid()->Active());
    EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateViewing);
}

TEST_F(SaveTest, AnUpdateSetsEmptyColumnsToNull) {
    // The document is stored with every column filled. Emptied text and dictionary boxes and an
    // unticked picker then write NULL, and toggling the box off writes 0.
    const qint64 doc = AddDocument(QStringLiteral("Anna"), 30, Entry(FTelepules, "Budapest"),
                                   QStringLiteral("2024-03-05"), 1);
    ASSERT_NO_FATAL_FAILURE(Open(doc));
    Click(QStringLiteral("btnModify"));
    Find<TCustomEdit>(QStringLiteral("edtNev"))->SelectAll();
    Key(QStringLiteral("edtNev"), Qt::Key_Delete);
    Find<TCustomEdit>(QStringLiteral("edtVaros"))->SelectAll();
    Key(QStringLiteral("edtVaros"), Qt::Key_Delete);
    SetProp(QStringLiteral("dtpDatum"), QStringLiteral("Empty"), QStringLiteral("True"));
    Toggle(QStringLiteral("chkAktiv"));
    Click(QStringLiteral("btnSave"));
    EXPECT_THAT(Messages(), IsEmpty());
    const auto row = Documents(QStringLiteral("Nev, Varos, Kor, Datum, Aktiv")).first();
    EXPECT_TRUE(row[0].IsNull());
    EXPECT_TRUE(row[1].IsNull());
    EXPECT_EQ(row[2].ToInt64(), 30);  // not modifiable, so it kept its value
    EXPECT_TRUE(row[3].IsNull());
    EXPECT_EQ(row[4].ToInt64(), 0);  // a check box never makes its column null
}

TEST_F(SaveTest, ARequiredControlWithoutValueStopsTheSaveWithTheFocus) {
    // Kor is made Required. "harminc" is no number, so it counts as no value.
    SetProp(QStringLiteral("edtKor"), QStringLiteral("Required"), QStringLiteral("True"));
    Click(QStringLiteral("btnNew"));
    Type(QStringLiteral("edtNev"), QStringLiteral("Anna"));
    Type(QStringLiteral("edtVaros"), QStringLiteral("Debrecen"));
    Type(QStringLiteral("edtKor"), QStringLiteral("harminc"));  // no number: no value
    // The focus is moved away first, so finding it on edtKor afterwards shows that the save put it
    // there.
    Focus(QStringLiteral("edtNev"));
    Click(QStringLiteral("btnSave"));
    EXPECT_TRUE(Find<TWinControl>(QStringLiteral("edtKor"))->Focused());
    // The save stopped quietly, with no message: the state stays StateNew and no document is
    // written.
    EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateNew);
    EXPECT_EQ(Count(QStringLiteral("Document")), 0);
    // The dictionary box before it has added its entry already.
    EXPECT_EQ(Db.Scalar(QStringLiteral("select count(*) from Dictionary where Caption = ?"),
                        {QStringLiteral("Debrecen")})
                  .ToInt(),
              1);
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(SaveTest, ANumberThatDoesNotConvertIsRefusedNamingTheField) {
    struct TCase {
        char Separator;
        const char* Typed;
    };
    int reported = 0;
    // With ',' as separator, "1 000" contains a blank; with '.', "12,5" uses the other separator.
    // Neither converts, and each save adds one message naming the field, focuses edtKor and writes
    // nothing.
    for (const TCase& c : {TCase{',', "1 000"}, TCase{'.', "12,5"}}) {
        // The guard sets the decimal separator for one case and restores it when it goes out of
        // scope.
        const TDecimalSeparatorGuard separator{QChar::fromLatin1(c.Separator)};
        Click(QStringLiteral("btnNew"));
        Type(QStringLiteral("edtNev"), QStringLiteral("Anna"));
        Type(QStringLiteral("edtKor"), QString::fromLatin1(c.Typed));
        Focus(QStringLiteral("edtNev"));
        Click(QStringLiteral("btnSave"));
        ASSERT_EQ(Messages().size(), size_t(++reported)) << c.Typed;
        EXPECT_EQ(Messages().back(), std::string("A „Kor” mező értéke nem szám: ") + c.Typed);
        EXPECT_TRUE(Find<TWinControl>(QStringLiteral("edtKor"))->Focused()) << c.Typed;
        EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateNew) << c.Typed;
        EXPECT_EQ(Count(QStringLiteral("Document")), 0) << c.Typed;
        Click(QStringLiteral("btnCancel"));
    }
}

TEST_F(SaveTest, ANumberThatItsColumnCannotHoldIsRefusedNamingTheField) {
    struct TCase {
        const char* Typed;
        const char* Message;
    };
    // "12.5" converts but Kor is an integer column. The 20-digit value is beyond qint64, whose
    // highest value is 9223372036854775807.
    const TCase cases[] = {
        {"12.5", "A „Kor” mezőbe csak egész szám írható: 12.5"},
        {"12345678901234567890",
         "A „Kor” mező értéke kívül esik a tárolható tartományon: 12345678901234567890"},
    };
    for (const TCase& c : cases) {
        Click(QStringLiteral("btnNew"));
        Type(QStringLiteral("edtNev"), QStringLiteral("Anna"));
        Type(QStringLiteral("edtKor"), QString::fromLatin1(c.Typed));
        Focus(QStringLiteral("edtNev"));
        Click(QStringLiteral("btnSave"));
        ASSERT_FALSE(Messages().empty()) << c.Typed;
        EXPECT_EQ(Messages().back(), c.Message);
        EXPECT_TRUE(Find<TWinControl>(QStringLiteral("edtKor"))->Focused()) << c.Typed;
        EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateNew) << c.Typed;
        EXPECT_EQ(Count(QStringLiteral("Document")), 0) << c.Typed;
        Click(QStringLiteral("btnCancel"));
    }
    EXPECT_EQ(Messages().size(), std::size(cases));
}

TEST_F(SaveTest, AWholeNumberReachesAnIntegerColumnExactly) {
    struct TCase {
        const char* Typed;
        qint64 Stored;
    };
    // Each value must arrive as an exact integer. -9007199254740993 is one past 2^53
    // (9007199254740992), so no double holds it exactly. "1e3" and "12.0" are whole values written
    // as reals, stored as 1000 and 12.
    for (const TCase& c :
         {TCase{"9223372036854775807", std::numeric_limits<qint64>::max()},
          TCase{"-9007199254740993", -9007199254740993}, TCase{"1e3", 1000}, TCase{"12.0", 12}}) {
        Click(QStringLiteral("btnNew"));
        Type(QStringLiteral("edtKor"), QString::fromLatin1(c.Typed));
        Click(QStringLiteral("btnSave"));
        const auto row = Documents(QStringLiteral("Kor, typeof(Kor)")).last();
        EXPECT_EQ(row[0].ToInt64(), c.Stored) << c.Typed;
        EXPECT_EQ(row[1].ToString(), QStringLiteral("integer")) << c.Typed;
    }
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(SaveTest, AFieldThatTheUserDidNotTouchKeepsExactlyWhatItHeld) {
    // Two rows hold values the form could not produce: Kor 12.5, a 20-digit number that SQLite
    // stores as a real, a date with a time, and NULLs.
    Db.Exec(
        QStringLiteral("insert into Document (Nev, Kor, Datum, Aktiv) values "
                       "('Anna', 12.5, '2024-03-01 10:30:00', 1), "
                       "('Béla', 12345678901234567890, null, null)"));
    // quote() shows each value with its storage class, so the comparison after the saves is exact.
    const auto before = Documents(QStringLiteral("DocumentID, quote(Kor), Datum, quote(Aktiv)"));
    // Kor is made modifiable so it takes part in the update while the user leaves it untouched.
    SetProp(QStringLiteral("edtKor"), QStringLiteral("CanModify"), QStringLiteral("True"));
    for (const auto& row : before) {
        ASSERT_NO_FATAL_FAILURE(Open(row[0].ToInt64()));
        Click(QStringLiteral("btnModify"));
        // A loaded text shows from its beginning, with the caret there.
        Key(QStringLiteral("edtNev"), Qt::Key_End);
        Type(QStringLiteral("edtNev"), QStringLiteral("x"));
        Click(QStringLiteral("btnSave"));
    }
    EXPECT_THAT(Messages(), IsEmpty());
    const auto after =
        Documents(QStringLiteral("DocumentID, quote(Kor), Datum, quote(Aktiv), Nev"));
    ASSERT_EQ(after.size(), 2);
    for (int i = 0; i < 2; ++i) {
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(after[i][column], before[i][column]) << i << " " << column;
    }
    EXPECT_EQ(after[0][4].ToString(), QStringLiteral("Annax"));
    EXPECT_EQ(after[1][4].ToString(), QStringLiteral("Bélax"));
}

TEST_F(SaveTest, ARequiredPickerWithoutItsTickStopsTheSave) {
    // A required picker is unticked after New, so the save stops, focuses it and writes nothing,
    // with no message.
    SetProp(QStringLiteral("dtpDatum"), QStringLiteral("Required"), QStringLiteral("True"));
    Click(QStringLiteral("btnNew"));
    Type(QStringLiteral("edtNev"), QStringLiteral("Anna"));
    Click(QStringLiteral("btnSave"));
    EXPECT_TRUE(Find<TWinControl>(QStringLiteral("dtpDatum"))->Focused());
    EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateNew);
    EXPECT_EQ(Count(QStringLiteral("Document")), 0);
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(SaveTest, ARequiredControlThatMayNotBeModifiedCannotTakeTheFocus) {
    // Kor is required but disabled in StateModifying. Putting the focus on it fails, and that
    // failure is the one report, while the stored name stays Anna.
    const qint64 doc = AddDocument(QStringLiteral("Anna"), Variant::Null());
    ASSERT_NO_FATAL_FAILURE(Open(doc));
    SetProp(QStringLiteral("edtKor"), QStringLiteral("Required"), QStringLiteral("True"));
    Click(QStringLiteral("btnModify"));
    Find<TCustomEdit>(QStringLiteral("edtNev"))->SelectAll();
    Type(QStringLiteral("edtNev"), QStringLiteral("Anikó"));
    Click(QStringLiteral("btnSave"));
    EXPECT_THAT(Messages(), ElementsAre("Cannot focus a disabled or invisible window"));
    EXPECT_EQ(Documents(QStringLiteral("Nev")).first().first().ToString(), QStringLiteral("Anna"));
    EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateModifying);
}

TEST_F(SaveTest, AnUnmatchedTextBecomesOneNewEntryThatLaterSavesReuse) {
    // "Debrecen " keeps its trailing blank: Entry finds it with the blank, so the new caption is
    // stored exactly as typed. "Kérvény" becomes a new Fajta entry.
    Click(QStringLiteral("btnNew"));
    Type(QStringLiteral("edtVaros"), QStringLiteral("Debrecen "));
    Type(QStringLiteral("edtFajta"), QStringLiteral("Kérvény"));
    Click(QStringLiteral("btnSave"));
    EXPECT_THAT(Messages(), IsEmpty());
    const qint64 varos = Entry(FTelepules, "Debrecen ");
    const qint64 fajta = Entry(FIratfajta, "Kérvény");
    ASSERT_NE(varos, 0);
    ASSERT_NE(fajta, 0);
    const auto row = Documents(QStringLiteral("DocumentID, Varos, Fajta")).first();
    EXPECT_EQ(row[0].ToInt64(), frmClientMain->DocumentID());
    EXPECT_EQ(row[1].ToInt64(), varos);
    EXPECT_EQ(row[2].ToInt64(), fajta);
    // The box keeps its typed text and still holds no entry; saving again reuses the entry.
    EXPECT_EQ(Prop(QStringLiteral("edtVaros"), QStringLiteral("Text")),
              QStringLiteral("Debrecen "));
    EXPECT_TRUE(
        GetPropValue(Find(QStringLiteral("edtVaros")), QStringLiteral("FieldValue")).IsNull());
    // Two more saves find the caption already stored, so exactly one Dictionary row holds it.
    for (int save = 0; save < 2; ++save) {
        Click(QStringLiteral("btnModify"));
        Type(QStringLiteral("edtNev"), QStringLiteral("x"));
        Click(QStringLiteral("btnSave"));
    }
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(Db.Scalar(QStringLiteral("select count(*) from Dictionary where Caption = ?"),
                        {QStringLiteral("Debrecen ")})
                  .ToInt(),
              1);
    EXPECT_EQ(Documents(QStringLiteral("Varos")).first().first().ToInt64(), varos);
}

TEST_F(SaveTest, ARetryAfterAStoppedSaveReusesTheEntryThatItAdded) {
    // The first save stops at the required, empty Kor after the box has already added
    // Ismétlőfalva. The retry must reuse that entry.
    SetProp(QStringLiteral("edtKor"), QStringLiteral("Required"), QStringLiteral("True"));
    Click(QStringLiteral("btnNew"));
    Type(QStringLiteral("edtVaros"), QStringLiteral("Ismétlőfalva"));
    Click(QStringLiteral("btnSave"));
    ASSERT_EQ(frmClientMain->State(), TfrmClientMain::StateNew);
    Type(QStringLiteral("edtKor"), QStringLiteral("30"));
    Click(QStringLiteral("btnSave"));
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(Db.Scalar(QStringLiteral("select count(*) from Dictionary where Caption = ?"),
                        {QStringLiteral("Ismétlőfalva")})
                  .ToInt(),
              1);
    EXPECT_EQ(Documents(QStringLiteral("Varos")).first().first().ToInt64(),
              Entry(FTelepules, "Ismétlőfalva"));
}

TEST_F(SaveTest, ACaptionAddedMeanwhileIsReusedWhateverItsLetterCase) {
    // Entering the box loads its list before the database gains "kecskemét", so typing "KECSKEMÉT"
    // finds no completion. The save must match the stored caption whatever its letter case.
    Click(QStringLiteral("btnNew"));
    Focus(QStringLiteral("edtVaros"));  // the box's entry list is loaded now
    Db.Exec(QStringLiteral("insert into Dictionary (Caption, DictionaryGroupID) values (?, ?)"),
            {QStringLiteral("kecskemét"), FTelepules});
    Type(QStringLiteral("edtVaros"), QStringLiteral("KECSKEMÉT"));
    ASSERT_EQ(Prop(QStringLiteral("edtVaros"), QStringLiteral("Text")),
              QStringLiteral("KECSKEMÉT"));
    Click(QStringLiteral("btnSave"));
    EXPECT_THAT(Messages(), IsEmpty());
    // The four entries of the fixture and the one added meanwhile.
    EXPECT_EQ(
        Db.Scalar(QStringLiteral("select count(*) from Dictionary where DictionaryGroupID = ?"),
                  {FTelepules})
            .ToInt(),
        5);
    EXPECT_EQ(Documents(QStringLiteral("Varos")).first().first().ToInt64(),
              Entry(FTelepules, "kecskemét"));
}

// The caption that another client added meanwhile, with precomposed letters, is the one pasted
// with combining accents; a new caption is stored with precomposed letters.
TEST_F(SaveTest, CaptionsAreComparedAndStoredComposed) {
    Click(QStringLiteral("btnNew"));
    Focus(QStringLiteral("edtVaros"));
    Db.Exec(QStringLiteral("insert into Dictionary (Caption, DictionaryGroupID) values (?, ?)"),
            {QStringLiteral("Vértes"), FTelepules});
    // SetText puts the text in without typing, so no completion runs and both boxes reach the save
    // holding no entry.
    Find<TCustomEdit>(QStringLiteral("edtVaros"))->SetText(QString::fromUtf8("Ve\xcc\x81rtes"));
    Find<TCustomEdit>(QStringLiteral("edtFajta"))->SetText(QString::fromUtf8("Ke\xcc\x81relem"));
    Click(QStringLiteral("btnSave"));
    EXPECT_THAT(Messages(), IsEmpty());
    // Exactly one Varos caption starts with V, so the save reused the entry added meanwhile rather
    // than adding another.
    EXPECT_EQ(Db.Scalar(QStringLiteral("select count(*) from Dictionary where DictionaryGroupID = "
                                       "? and Caption like 'V%'"),
                        {FTelepules})
                  .ToInt(),
              1);
    const auto row = Documents(QStringLiteral("Varos, Fajta")).first();
    EXPECT_EQ(row[0].ToInt64(), Entry(FTelepules, QStringLiteral("Vértes")));
    EXPECT_EQ(row[1].ToInt64(), Entry(FIratfajta, QStringLiteral("Kérelem")));
}

TEST_F(SaveTest, ADictionaryWithoutGroupStopsTheSave) {
    Click(QStringLiteral("btnNew"));
    Type(QStringLiteral("edtNev"), QStringLiteral("Anna"));
    // The dictionary is renamed after typing and the text is set directly. The save reports the
    // unknown name and adds neither an entry nor a document.
    SetProp(QStringLiteral("edtVaros"), QStringLiteral("Dictionary"), QStringLiteral("Nincs"));
    SetProp(QStringLiteral("edtVaros"), QStringLiteral("Text"), QStringLiteral("Debrecen"));
    const int entries = Count(QStringLiteral("Dictionary"));
    Click(QStringLiteral("btnSave"));
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("Nincs")));
    EXPECT_EQ(Count(QStringLiteral("Dictionary")), entries);
    EXPECT_EQ(Count(QStringLiteral("Document")), 0);
    EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateNew);
}

// A column whose name holds "]": no statement can name it between brackets.
void AddBracketColumn(TClientDatabase& db) {
    // Double quotes are used because a name containing ] cannot be written between brackets.
    db.Exec(QStringLiteral("alter table Document add column \"Nev]\" varchar(50)"));
}

TEST_F(ClientMainTest, AFailedStatementLeavesTheStateAsItWas) {
    // The bracket column must exist before start-up so that the form starts without a
    // missing-column report.
    AddBracketColumn(Db);
    ASSERT_NO_FATAL_FAILURE(Start());
    struct TCase {
        const char* KeyField;
        const char* Trigger;  // makes the database reject the insert
        const char* Message;
    };
    // Two ways the insert fails: a trigger that aborts every insert with its own message, and a
    // KeyField naming the bracket column, which is refused by name.
    const TCase cases[] = {
        {"Nev",
         "create trigger Refuse before insert on Document begin select raise(abort, 'Nincs jog'); "
         "end",
         "Nincs jog"},
        {"Nev]", nullptr, "Érvénytelen oszlopnév: Nev]"},
    };
    int reported = 0;
    for (const TCase& c : cases) {
        if (c.Trigger)
            Db.Exec(QString::fromLatin1(c.Trigger));
        SetProp(QStringLiteral("edtNev"), QStringLiteral("KeyField"),
                QString::fromUtf8(c.KeyField));
        Click(QStringLiteral("btnNew"));
        Type(QStringLiteral("edtNev"), QStringLiteral("Anna"));
        Click(QStringLiteral("btnSave"));
        // Each case adds exactly one message, and leaves the state StateNew and Document empty.
        ASSERT_EQ(Messages().size(), size_t(++reported)) << c.KeyField;
        EXPECT_THAT(Messages().back(), HasSubstr(c.Message));
        EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateNew) << c.KeyField;
        EXPECT_EQ(Documents(QStringLiteral("DocumentID")).size(), 0) << c.KeyField;
        Click(QStringLiteral("btnCancel"));
        // Dropping with "if exists" also works for the case that made no trigger.
        Db.Exec(QStringLiteral("drop trigger if exists Refuse"));
    }
}

TEST_F(ClientMainTest, AColumnNameWithAClosingBracketStopsTheSaveAtTheDocumentStatement) {
    AddBracketColumn(Db);
    ASSERT_NO_FATAL_FAILURE(Start());
    // The refused column does not end the walk over the controls: the Debrecen entry in a later
    // box is still added, while the document statement is refused.
    SetProp(QStringLiteral("edtNev"), QStringLiteral("KeyField"), QStringLiteral("Nev]"));
    Click(QStringLiteral("btnNew"));
    Type(QStringLiteral("edtNev"), QStringLiteral("Anna"));
    Type(QStringLiteral("edtVaros"), QStringLiteral("Debrecen"));
    Click(QStringLiteral("btnSave"));
    EXPECT_THAT(Messages(), ElementsAre("Érvénytelen oszlopnév: Nev]"));
    // The walk went on past that control: the box after it added its entry.
    EXPECT_EQ(Db.Scalar(QStringLiteral("select count(*) from Dictionary where Caption = ?"),
                        {QStringLiteral("Debrecen")})
                  .ToInt(),
              1);
    EXPECT_EQ(Documents(QStringLiteral("DocumentID")).size(), 0);
    EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateNew);
    // A required control without value further on stops the walk first, with no message.
    SetProp(QStringLiteral("edtKor"), QStringLiteral("Required"), QStringLiteral("True"));
    Click(QStringLiteral("btnSave"));
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Find<TWinControl>(QStringLiteral("edtKor"))->Focused());
}

TEST_F(SaveTest, AControlWithoutColumnTakesNoPart) {
    // With an empty KeyField, Required has no effect: the save succeeds with Nev alone.
    SetProp(QStringLiteral("edtKor"), QStringLiteral("KeyField"), QString());
    SetProp(QStringLiteral("edtKor"), QStringLiteral("Required"), QStringLiteral("True"));
    Click(QStringLiteral("btnNew"));
    Type(QStringLiteral("edtNev"), QStringLiteral("Anna"));
    Click(QStringLiteral("btnSave"));
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(Count(QStringLiteral("Document")), 1);
    EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateViewing);
}

// Another user's client on the same database file: its own data module and connection.
class TOtherClient {
  public:
    // A second data module of the client's class, created outside Application. Its connection is
    // opened from the data-link's connection string, so it reaches the same file over a connection
    // of its own.
    TOtherClient() : FModule(TComponent::Create<TQuietModule<client::TdmClientMain>>(nullptr)) {
        FModule->ADOConnection->SetConnectionString(session::DataLinkConnectionString());
        FModule->ADOConnection->Open();
    }
    ~TOtherClient() { FModule->Free(); }
    TOtherClient(const TOtherClient&) = delete;
    TOtherClient& operator=(const TOtherClient&) = delete;

    // Reuses the module's cmdInsertData for any SQL text that takes a :DocumentID parameter, and
    // returns what Execute returns: the tests expect 1 for a single changed row.
    int Execute(const QString& sql, qint64 documentID) {
        FModule->cmdInsertData->SetCommandText(sql);
        FModule->cmdInsertData->Parameters()
            ->ParamByName(QStringLiteral("DocumentID"))
            ->SetValue(Variant(documentID));
        return FModule->cmdInsertData->Execute();
    }

  private:
    client::TdmClientMain* FModule;
};

// Texts of the reports that the tests expect when another client changed the document or deleted
// it before a save, and when a document is found gone.
const char* const kChangedMessage =
    "A dokumentumot időközben más módosította, ezért a változtatások nincsenek mentve. "
    "A Mégsem gomb a tárolt változatot mutatja.";
const char* const kDeletedMessage =
    "A dokumentumot időközben más törölte, ezért a változtatások nincsenek mentve.";
const char* const kGoneMessage = "A dokumentum már nem létezik: időközben más törölte.";

TEST_F(SaveTest, AnUpdateDoesNotWriteOverAnotherUsersChange) {
    const qint64 doc = AddDocument(QStringLiteral("Anna"), 30);
    TOtherClient other;
    ASSERT_NO_FATAL_FAILURE(Open(doc));
    Click(QStringLiteral("btnModify"));
    // Kor is raised to 31 after Modify began, so the document no longer matches what the form
    // loaded.
    ASSERT_EQ(other.Execute(QStringLiteral("Update Document set Kor = 31 "
                                           "where DocumentID = :DocumentID"),
                            doc),
              1);
    Find<TCustomEdit>(QStringLiteral("edtNev"))->SelectAll();
    Type(QStringLiteral("edtNev"), QStringLiteral("Anikó"));
    Click(QStringLiteral("btnSave"));

    // The save must refuse, stay StateModifying and keep the typed name, leaving Anna and 31
    // stored.
    EXPECT_THAT(Messages(), ElementsAre(kChangedMessage));
    EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateModifying);
    EXPECT_EQ(Prop(QStringLiteral("edtNev"), QStringLiteral("Text")), QStringLiteral("Anikó"));
    auto row = Documents(QStringLiteral("Nev, Kor")).first();
    EXPECT_EQ(row[0].ToString(), QStringLiteral("Anna"));
    EXPECT_EQ(row[1].ToInt64(), 31);

    // Cancelling shows the stored document; modifying it then saves over it.
    Click(QStringLiteral("btnCancel"));
    EXPECT_EQ(Prop(QStringLiteral("edtNev"), QStringLiteral("Text")), QStringLiteral("Anna"));
    EXPECT_EQ(Prop(QStringLiteral("edtKor"), QStringLiteral("Text")), QStringLiteral("31"));
    Click(QStringLiteral("btnModify"));
    Find<TCustomEdit>(QStringLiteral("edtNev"))->SelectAll();
    Type(QStringLiteral("edtNev"), QStringLiteral("Anikó"));
    Click(QStringLiteral("btnSave"));
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateViewing);
    row = Documents(QStringLiteral("Nev, Kor")).first();
    EXPECT_EQ(row[0].ToString(), QStringLiteral("Anikó"));
    EXPECT_EQ(row[1].ToInt64(), 31);
}

TEST_F(SaveTest, OpeningADocumentThatChangedSinceTheSearchShowsTheStoredValues) {
    const qint64 doc = AddDocument(QStringLiteral("Anna"), 30);
    TOtherClient other;
    ClickTab(QStringLiteral("tsSearch"));
    Search();
    // The change comes after the search, so the grid's row still holds 30.
    ASSERT_EQ(other.Execute(QStringLiteral("Update Document set Kor = 31 "
                                           "where DocumentID = :DocumentID"),
                            doc),
              1);
    ASSERT_TRUE(Grid()->Locate(QStringLiteral("DocumentID"), Variant(doc), {}));
    Find<TControl>(QStringLiteral("dbgSearch"))->DblClick();
    // Opening shows 31, so opening reads the document from the database rather than from the
    // grid's row; the save that follows then finds no conflict.
    EXPECT_EQ(Prop(QStringLiteral("edtKor"), QStringLiteral("Text")), QStringLiteral("31"));

    Click(QStringLiteral("btnModify"));
    Find<TCustomEdit>(QStringLiteral("edtNev"))->SelectAll();
    Type(QStringLiteral("edtNev"), QStringLiteral("Anikó"));
    Click(QStringLiteral("btnSave"));
    EXPECT_THAT(Messages(), IsEmpty());
    const auto row = Documents(QStringLiteral("Nev, Kor")).first();
    EXPECT_EQ(row[0].ToString(), QStringLiteral("Anikó"));
    EXPECT_EQ(row[1].ToInt64(), 31);
}

TEST_F(SaveTest, SavingADocumentThatAnotherUserDeletedKeepsWhatWasTyped) {
    // The stored date matters: after Cancel the picker must be cleared of it.
    const qint64 doc =
        AddDocument(QStringLiteral("Anna"), 30, Variant::Null(), QStringLiteral("2020-05-06"));
    TOtherClient other;
    ASSERT_NO_FATAL_FAILURE(Open(doc));
    Click(QStringLiteral("btnModify"));
    // The document is deleted after Modify began, so the save finds no row to update.
    ASSERT_EQ(
        other.Execute(QStringLiteral("Delete from Document where DocumentID = :DocumentID"), doc),
        1);
    Find<TCustomEdit>(QStringLiteral("edtNev"))->SelectAll();
    Type(QStringLiteral("edtNev"), QStringLiteral("Anikó"));
    Click(QStringLiteral("btnSave"));

    EXPECT_THAT(Messages(), ElementsAre(kDeletedMessage));
    EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateModifying);
    EXPECT_EQ(Prop(QStringLiteral("edtNev"), QStringLiteral("Text")), QStringLiteral("Anikó"));
    EXPECT_EQ(Count(QStringLiteral("Document")), 0);

    // Cancelling finds nothing stored to show: no document is on show any more.
    Click(QStringLiteral("btnCancel"));
    // Cancel finds no stored document and adds the "gone" report. It goes to StateIdle with
    // DocumentID 0 and Modify and Save disabled.
    EXPECT_THAT(Messages(), ElementsAre(kDeletedMessage, kGoneMessage));
    EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateIdle);
    EXPECT_EQ(frmClientMain->DocumentID(), 0);
    EXPECT_FALSE(Enabled(QStringLiteral("btnModify")));
    EXPECT_FALSE(Enabled(QStringLiteral("btnSave")));
    EXPECT_EQ(Prop(QStringLiteral("edtNev"), QStringLiteral("Text")), QString());
    EXPECT_EQ(Prop(QStringLiteral("dtpDatum"), QStringLiteral("Empty")), QStringLiteral("True"));
    // An unticked picker still holds a date value, today's date.
    EXPECT_EQ(Prop(QStringLiteral("dtpDatum"), QStringLiteral("FieldValue")),
              FormatDate(QStringLiteral("yyyy-mm-dd"), QDate::currentDate()));
}

TEST_F(SaveTest, EnterSavesAndEscapeCancelsOnTheEntryPage) {
    Click(QStringLiteral("btnNew"));
    Type(QStringLiteral("edtNev"), QStringLiteral("Anna"));
    Key(QStringLiteral("edtNev"), Qt::Key_Return);
    EXPECT_EQ(Count(QStringLiteral("Document")), 1);
    EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateViewing);
    Click(QStringLiteral("btnNew"));
    Type(QStringLiteral("edtNev"), QStringLiteral("Béla"));
    Key(QStringLiteral("edtNev"), Qt::Key_Escape);
    EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateIdle);
    EXPECT_EQ(Count(QStringLiteral("Document")), 1);
}

// ---------------------------------------------------------------------------------------------
// Rows that change underneath and values that other programs stored

// Another client takes the whole database when the client starts the first statement whose
// text holds `at` after one whose text holds `after`, and lets it go when that statement gives up
// waiting (a second): exactly that step fails with "database is locked".
class TLockAtStatement : public TLockWait {
  public:
    // FWatcher is read in the initialiser list, before SetWatcher(this) replaces it, so every
    // callback can be passed on to the previous watcher. The client's command timeout is lowered
    // and then a statement trace is installed on its connection. The destructor undoes each step
    // in reverse order.
    TLockAtStatement(const QString& databasePath, const char* after, const char* at)
        : FPath(databasePath.toUtf8()), FAfter(after), FAt(at), FWatcher(TLockWait::Watcher()) {
        FSavedTimeout = dmClientMain->ADOConnection->CommandTimeout();
        dmClientMain->ADOConnection->SetCommandTimeout(1);
        TLockWait::SetWatcher(this);
        // SQLITE_TRACE_STMT fires as each statement starts, before it touches the database, so the
        // lock can be taken just in time.
        sqlite3_trace_v2(Handle(), SQLITE_TRACE_STMT, &TLockAtStatement::Traced, this);
    }
    ~TLockAtStatement() override {
        sqlite3_trace_v2(Handle(), 0, nullptr, nullptr);
        TLockWait::SetWatcher(FWatcher);
        Release();
        dmClientMain->ADOConnection->SetCommandTimeout(FSavedTimeout);
    }
    TLockAtStatement(const TLockAtStatement&) = delete;
    TLockAtStatement& operator=(const TLockAtStatement&) = delete;

    // The text of the statement that found the database held; empty when none did.
    const QString& LockedAt() const { return FLockedAt; }

    // Forwarded to the watcher that was installed before this one, if there was one.
    void WaitBegan() override {
        if (FWatcher)
            FWatcher->WaitBegan();
    }
    void WaitContinues() override {
        if (FWatcher)
            FWatcher->WaitContinues();
    }
    void WaitEnded() override {
        if (FWatcher)
            FWatcher->WaitEnded();
        // Releasing as the wait ends means the lock costs exactly one statement: the next one
        // finds the database free.
        Release();
    }

  private:
    // The client data module's own SQLite handle, which the trace is installed on.
    static sqlite3* Handle() { return dmClientMain->ADOConnection->Database().Handle(); }
    // The lock is taken at most once: when armed, with nothing locked yet, and the statement
    // contains FAt. A second connection then begins an exclusive transaction. Arming comes after
    // that check, so the statement that contains FAfter cannot itself be locked. With after
    // "Update Document" and at "from Document", the first reading after the update is locked.
    static int Traced(unsigned, void* context, void*, void* text) {
        auto* self = static_cast<TLockAtStatement*>(context);
        const char* sql = static_cast<const char*>(text);
        if (self->FArmed && self->FLockedAt.isEmpty() && std::strstr(sql, self->FAt)) {
            self->FLockedAt = QString::fromUtf8(sql);
            sqlite3_open_v2(self->FPath.constData(), &self->FHolder, SQLITE_OPEN_READWRITE,
                            nullptr);
            sqlite3_exec(self->FHolder, "begin exclusive", nullptr, nullptr, nullptr);
        }
        self->FArmed = self->FArmed || std::strstr(sql, self->FAfter) != nullptr;
        return 0;
    }
    // A null FHolder makes a second call do nothing, so WaitEnded and the destructor can both call
    // it.
    void Release() {
        if (!FHolder)
            return;
        sqlite3_exec(FHolder, "commit", nullptr, nullptr, nullptr);
        sqlite3_close(FHolder);
        FHolder = nullptr;
    }

    // The path is kept as UTF-8 bytes for sqlite3_open_v2. FAfter and FAt point to the caller's
    // strings, which must outlive this object.
    QByteArray FPath;
    const char* FAfter;
    const char* FAt;
    TLockWait* FWatcher;
    bool FArmed = false;
    QString FLockedAt;
    sqlite3* FHolder = nullptr;
    int FSavedTimeout = 0;
};

QTableView* GridView() {
    return qobject_cast<QTableView*>(Find<TControl>(QStringLiteral("dbgSearch"))->Widget());
}

// Reads the text the model gives for display, which is what the grid paints.
QString GridCell(int row, int column) {
    return GridView()->model()->index(row, column).data().toString();
}

// As the window system sends it, on the grid's current row, brought into view first.
void DoubleClickCurrentRow() {
    // RecNo counts from 1 while model rows count from 0, so RecNo 2500 is model row 2499.
    QTableView* view = GridView();
    const QModelIndex cell = view->model()->index(Grid()->RecNo() - 1, 1);
    // scrollTo and processEvents bring the row into view, so that visualRect gives a point inside
    // the viewport before the click.
    view->scrollTo(cell);
    QCoreApplication::processEvents();
    QWidget* window = frmClientMain->Widget()->window();
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {},
                       view->viewport()->mapTo(window, view->visualRect(cell).center()));
}

// A result larger than the rows that the grid reads at a time; another user deletes one of its
// documents before its rows are read, after they are read, and after they were let go and are
// read again.
TEST_F(SaveTest, ADocumentDeletedUnderTheGridShowsAsGoneAndDoesNotOpen) {
    // Three cases each delete one document at a different moment, then double-click its row. Each
    // click must report once, stay on the search page, go to StateIdle with DocumentID 0 and
    // disable Modify.
    Db.Exec(
        QStringLiteral("insert into Document (Nev, Kor) with recursive k(n) as (select 1 "
                       "union all select n + 1 from k where n < 3000) select 'Sok ' || n, "
                       "n from k"));
    TOtherClient other;
    ClickTab(QStringLiteral("tsSearch"));
    Search();
    ASSERT_EQ(Grid()->RecordCount(), 3000);
    const auto deleteDocument = [&other](qint64 id) {
        ASSERT_EQ(other.Execute(QStringLiteral("Delete from Document where DocumentID = "
                                               ":DocumentID"),
                                id),
                  1);
    };
    struct TCase {
        const char* Name;
        int Id;
        std::function<void()> Reach;  // puts the grid on the row, reading it
    };
    const TCase cases[] = {
        {"before its rows are read", 3000,
         [&] {
             deleteDocument(3000);
             Grid()->Last();
             // The row deleted before it was read still shows its id, with a deleted marker in the
             // name column.
             EXPECT_EQ(GridCell(2999, 0), QStringLiteral("3000"));
             EXPECT_EQ(GridCell(2999, 1), QStringLiteral("#Törölve"));
         }},
        {"after its rows are read", 2500,
         [&] {
             Grid()->SetRecNo(2500);
             ASSERT_EQ(Grid()->FieldByName(QStringLiteral("Nev"))->AsString(),
                       QStringLiteral("Sok 2500"));
             deleteDocument(2500);
         }},
        {"while its rows are read again", 100,
         [&] {
             Grid()->SetRecNo(100);
             // Reading every row moves the grid through the whole result; after the delete, RecNo
             // 100 must report the record as gone.
             for (Grid()->First(); !Grid()->Eof(); Grid()->Next())
                 Grid()->FieldByName(QStringLiteral("Nev"))->AsString();
             deleteDocument(100);
             Grid()->SetRecNo(100);
             EXPECT_TRUE(Grid()->RecordGone());
         }},
    };
    size_t reported = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Reach();
        ASSERT_EQ(Grid()->Fields()->Fields(0)->AsInteger(), c.Id);
        DoubleClickCurrentRow();
        // The double click leaves the grid on the same row.
        ASSERT_EQ(Grid()->RecNo(), c.Id);
        ASSERT_EQ(Messages().size(), ++reported);
        EXPECT_EQ(Messages().back(), kGoneMessage);
        EXPECT_EQ(ActivePage(), QStringLiteral("tsSearch"));
        EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateIdle);
        EXPECT_EQ(frmClientMain->DocumentID(), 0);
        EXPECT_FALSE(Enabled(QStringLiteral("btnModify")));
    }
    // The rows that are still there open as before.
    Grid()->SetRecNo(2499);
    DoubleClickCurrentRow();
    EXPECT_EQ(Messages().size(), reported);
    EXPECT_EQ(frmClientMain->DocumentID(), 2499);
}

// The statement that wrote the document decides what the user is told: a lock that another user
// holds at the first reading of the document after it costs that step, not the save, and the next
// save still checks against what was written.
TEST_F(SaveTest, AFailureAfterTheWriteSaysTheDocumentIsSavedAndKeepsTheNextCheck) {
    // For the insert, the test expects no statement to be locked and nothing reported. For the
    // update, the search after it is locked and reported as not run again, yet the document counts
    // as saved.
    struct TCase {
        bool Inserting;
        const char* After;  // the writing statement
        QString Typed;
        int OtherKor;   // what another user then writes
        bool Reported;  // the search after the write is reported as not run
    };
    const TCase cases[] = {
        {true, "Insert into Document", QStringLiteral("Anna"), 31, false},
        {false, "Update Document", QStringLiteral("Anikó"), 32, true},
    };
    TOtherClient other;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.After);
        const size_t before = Messages().size();
        if (c.Inserting) {
            Click(QStringLiteral("btnNew"));
        } else {
            // The second case reopens the document that the first case saved.
            ASSERT_NO_FATAL_FAILURE(Open(frmClientMain->DocumentID()));
            Click(QStringLiteral("btnModify"));
            Find<TCustomEdit>(QStringLiteral("edtNev"))->SelectAll();
        }
        Type(QStringLiteral("edtNev"), c.Typed);
        {
            // The first reading of the document after the write: the search, or a re-read.
            TLockAtStatement lock(Db.Path(), c.After, "from Document");
            Click(QStringLiteral("btnSave"));
            EXPECT_EQ(lock.LockedAt().isEmpty(), !c.Reported) << lock.LockedAt().toStdString();
        }
        const std::vector<std::string> all = Messages();
        // Only the messages added during this case are compared.
        const std::vector<std::string> told(all.begin() + qsizetype(before), all.end());
        if (c.Reported)
            EXPECT_THAT(told, ElementsAre(AllOf(
                                  StartsWith("A dokumentum mentve, de a keresés nem futott le "
                                             "újra: "),
                                  HasSubstr("database is locked"))));
        else
            EXPECT_THAT(told, IsEmpty());
        EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateViewing);
        ASSERT_EQ(Count(QStringLiteral("Document")), 1);
        const qint64 doc = frmClientMain->DocumentID();
        EXPECT_EQ(Documents(QStringLiteral("DocumentID, Nev")).first(),
                  (QList<Variant>{Variant(doc), Variant(c.Typed)}));

        // Another user changes the document: the next save must not write over it.
        ASSERT_EQ(other.Execute(QStringLiteral("Update Document set Kor = %1 "
                                               "where DocumentID = :DocumentID")
                                    .arg(c.OtherKor),
                                doc),
                  1);
        Click(QStringLiteral("btnModify"));
        Type(QStringLiteral("edtNev"), QStringLiteral("!"));
        Click(QStringLiteral("btnSave"));
        EXPECT_EQ(Messages().back(), kChangedMessage);
        EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateModifying);
        EXPECT_EQ(Documents(QStringLiteral("Nev")).first().first().ToString(), c.Typed);
        Click(QStringLiteral("btnCancel"));
    }
}

// A search-page condition on a column that Document lacks is reported once and left out, so the
// other conditions still find documents, and a save's search after it does not fail.
TEST_F(ClientMainTest, ASearchConditionOnAMissingColumnIsReportedOnceAndLeftOut) {
    QStringList search = SearchControls();
    // srcSurgos carries Relation Egyenlő in the stored design itself, and Document has no Surgos
    // column.
    search << Control(QStringLiteral("srcSurgos: TKOVChxBox"), 164,
                      {Line(QStringLiteral("Caption"), QStringLiteral("Sürgős")),
                       Line(QStringLiteral("KeyField"), QStringLiteral("Surgos")),
                       Line(QStringLiteral("Relation"), QStringLiteral("Egyenlő")),
                       QStringLiteral("FieldType = 3")});
    ASSERT_NO_FATAL_FAILURE(StartWith(EditControls(), search));
    EXPECT_THAT(Messages(), ElementsAre("Az űrlap alábbi mezőinek nincs oszlopa a Document "
                                        "táblában, ezért nem használhatók: Surgos"));
    const qint64 anna = AddDocument(QStringLiteral("Anna"), 30);
    AddDocument(QStringLiteral("Béla"), 40);
    ClickTab(QStringLiteral("tsSearch"));
    Search();
    EXPECT_EQ(GridIDs().size(), 2);
    SetProp(QStringLiteral("srcNev"), QStringLiteral("Relation"), QStringLiteral("Egyenlő"));
    SetProp(QStringLiteral("srcNev"), QStringLiteral("Text"), QStringLiteral("Anna"));
    ASSERT_NO_FATAL_FAILURE(Open(anna));
    // Open's search runs with the Nev = Anna condition, so the grid holds only Anna.
    EXPECT_EQ(GridIDs(), QList<qint64>{anna});
    Click(QStringLiteral("btnModify"));
    Key(QStringLiteral("edtNev"), Qt::Key_End);
    Type(QStringLiteral("edtNev"), QStringLiteral("!"));
    Click(QStringLiteral("btnSave"));
    // The save's own search runs without a further report, so the single message is still the
    // start-up one.
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateViewing);
    EXPECT_EQ(Documents(QStringLiteral("Nev")).first().first().ToString(), QStringLiteral("Anna!"));
}

// Dates that another program stored in another text form: the grid shows them as stored, the
// document opens with the picker unticked and one message naming the field, an untouched save
// keeps the value, and a date given replaces it.
TEST_F(SaveTest, ADateStoredInAnotherFormOpensAsNoDateAndIsKeptUntilOneIsGiven) {
    // Each stored text, including an empty one, must show in the grid as stored without an error.
    // Opening reports once and shows the picker empty. An untouched save keeps the text, and a
    // date that is set replaces it.
    for (const QString& stored : {QString(""), QStringLiteral("01.03.2024"),
                                  QStringLiteral("2024-3-1"), QStringLiteral("nem dátum")}) {
        SCOPED_TRACE(stored.toStdString());
        Db.Exec(QStringLiteral("delete from Document"));
        const qint64 doc = AddDocument(QStringLiteral("Anna"), 30, Variant::Null(), stored);
        const size_t before = Messages().size();
        ClickTab(QStringLiteral("tsSearch"));
        Search();
        // processEvents lets the grid paint before the message count is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(Messages().size(), before) << "the grid paints without an error";
        EXPECT_EQ(Grid()->FieldByName(QStringLiteral("Datum"))->AsString(), stored);
        ASSERT_NO_FATAL_FAILURE(Open(doc));
        ASSERT_EQ(Messages().size(), before + 1);
        EXPECT_EQ(Messages().back(),
                  QStringLiteral("A „Datum” mező tárolt értéke nem dátum: „%1”. A mező üresen "
                                 "látszik, és az érték megmarad, amíg dátumot nem ad meg.")
                      .arg(stored)
                      .toStdString());
        EXPECT_EQ(ActivePage(), QStringLiteral("tsEdit"));
        EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateViewing);
        EXPECT_EQ(Prop(QStringLiteral("dtpDatum"), QStringLiteral("Empty")),
                  QStringLiteral("True"));

        Click(QStringLiteral("btnModify"));
        Key(QStringLiteral("edtNev"), Qt::Key_End);
        Type(QStringLiteral("edtNev"), QStringLiteral("!"));
        Click(QStringLiteral("btnSave"));
        EXPECT_EQ(Messages().size(), before + 1);
        EXPECT_EQ(Documents(QStringLiteral("Nev, Datum")).first(),
                  (QList<Variant>{Variant(QStringLiteral("Anna!")), Variant(stored)}));

        Click(QStringLiteral("btnModify"));
        SetProp(QStringLiteral("dtpDatum"), QStringLiteral("FieldValue"),
                QStringLiteral("2024-03-01"));
        Click(QStringLiteral("btnSave"));
        EXPECT_EQ(Documents(QStringLiteral("Datum")).first().first().ToString(),
                  QStringLiteral("2024-03-01"));
    }
}

// Numbers that another program stored in an integer column show as the database holds them, and
// an untouched save keeps them.
TEST_F(SaveTest, ANumberThatNoIntegerHoldsShowsAsStored) {
    // Both values are bound as reals through AddDocument. The grid and the box show them as
    // FloatToStr does, and an untouched save leaves the same value.
    for (const double stored : {12.5, 1.23456789012346e+19}) {
        SCOPED_TRACE(stored);
        Db.Exec(QStringLiteral("delete from Document"));
        const qint64 doc = AddDocument(QStringLiteral("Anna"), stored);
        ClickTab(QStringLiteral("tsSearch"));
        Search();
        ASSERT_TRUE(Grid()->Locate(QStringLiteral("DocumentID"), Variant(doc), {}));
        EXPECT_EQ(Grid()->FieldByName(QStringLiteral("Kor"))->AsString(), FloatToStr(stored));
        ASSERT_NO_FATAL_FAILURE(Open(doc));
        EXPECT_EQ(Prop(QStringLiteral("edtKor"), QStringLiteral("Text")), FloatToStr(stored));
        Click(QStringLiteral("btnModify"));
        Key(QStringLiteral("edtNev"), Qt::Key_End);
        Type(QStringLiteral("edtNev"), QStringLiteral("!"));
        Click(QStringLiteral("btnSave"));
        EXPECT_THAT(Messages(), IsEmpty());
        EXPECT_EQ(Documents(QStringLiteral("Kor")).first().first(), Variant(stored));
    }
}

// Designs stored with an edit box on a date or yes/no column: a text that the column cannot take
// stops the save at the box, naming it, before anything is written.
TEST_F(ClientMainTest, AnEditBoxOnADateOrYesNoColumnTakesOnlyWhatItsColumnHolds) {
    // The columns are added before start-up, and the two edit boxes on them use the FieldType
    // values of a date and a yes/no column.
    Db.AddColumn(QStringLiteral("Hatarido"), QStringLiteral("datetime"));
    Db.AddColumn(QStringLiteral("Surgos"), QStringLiteral("binary(1)"));
    QStringList controls = EditControls();
    controls << Control(QStringLiteral("edtHatarido: TKOVit"), 184,
                        {Line(QStringLiteral("KeyField"), QStringLiteral("Hatarido")),
                         QStringLiteral("CanModify = True"), QStringLiteral("FieldType = 2")});
    controls << Control(QStringLiteral("edtSurgos: TKOVit"), 212,
                        {Line(QStringLiteral("KeyField"), QStringLiteral("Surgos")),
                         QStringLiteral("CanModify = True"), QStringLiteral("FieldType = 3")});
    ASSERT_NO_FATAL_FAILURE(StartWith(controls));
    struct TCase {
        const char* Box;
        const char* Text;
        const char* Message;  // none: saved
    };
    // A wrong text stops the save at its box with one message, leaves StateNew, focuses the box
    // and writes neither the document nor the Debrecen entry, so this check runs before any write.
    const TCase cases[] = {
        {"edtHatarido", "hello", "A „Hatarido” mező értéke nem dátum (éééé-hh-nn): hello"},
        {"edtHatarido", "2024.03.01",
         "A „Hatarido” mező értéke nem dátum (éééé-hh-nn): 2024.03.01"},
        {"edtSurgos", "igen", "A „Surgos” mezőbe csak 0 vagy 1 írható: igen"},
        {"edtSurgos", "2", "A „Surgos” mezőbe csak 0 vagy 1 írható: 2"},
        {"edtHatarido", "2024-03-01", nullptr},
        {"edtSurgos", "1", nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Box) + " " + c.Text);
        const QString box = QString::fromLatin1(c.Box);
        const size_t before = Messages().size();
        Click(QStringLiteral("btnNew"));
        Type(QStringLiteral("edtVaros"), QStringLiteral("Debrecen"));
        Type(box, QString::fromUtf8(c.Text));
        Click(QStringLiteral("btnSave"));
        // The entry count is read after each save to show whether the dictionary box wrote
        // anything.
        const int entries = Db.Scalar(QStringLiteral("select count(*) from Dictionary where "
                                                     "Caption = 'Debrecen'"))
                                .ToInt();
        if (c.Message) {
            ASSERT_EQ(Messages().size(), before + 1);
            EXPECT_EQ(Messages().back(), c.Message);
            EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateNew);
            EXPECT_TRUE(Find<TWinControl>(box)->Focused());
            EXPECT_EQ(Documents(QStringLiteral("DocumentID")).size(), 0);
            EXPECT_EQ(entries, 0) << "nothing is written";
            Click(QStringLiteral("btnCancel"));
            continue;
        }
        EXPECT_EQ(Messages().size(), before);
        EXPECT_EQ(frmClientMain->State(), TfrmClientMain::StateViewing);
        // A save that succeeds is undone here, so each case starts with no documents and no
        // Debrecen entry.
        Db.Exec(QStringLiteral("delete from Document"));
        Db.Exec(QStringLiteral("delete from Dictionary where Caption = 'Debrecen'"));
    }
}

}  // namespace
