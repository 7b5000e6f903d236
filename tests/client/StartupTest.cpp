// The client's start-up: the login dialog, the login, the stored form and the grid's columns.

#include "client/ClientMain.h"
#include "client/ClientMainDataModule.h"
#include "db/SampleDatabase.h"
#include "platform/classes/PropertyAccess.h"
#include "platform/data/ADOConnection.h"
#include "platform/data/ADOQuery.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/StdCtrls.h"
#include "session/DataLinkFile.h"
#include "session/Login.h"
#include "session/LoginMain.h"
#include "tests/client/ClientFixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

using client::dmClientMain;
using client::frmClientMain;
using session::frmPasswordDlg;

namespace {

// A labelled edit box on a page: the label's FocusControl names the box.
QStringList LabelledEdit(const QString& name, const QString& keyField, const QString& caption,
                         int top, const QStringList& extra = {}) {
    // Builds a label block followed by an edit block. Both sit at the same Top, at Left 8 and 120,
    // so they form one row, and the label's FocusControl ties it to the edit. For example,
    // LabelledEdit("edtNev", "Nev", "Név:", 16) gives lblNev at 8,16 and edtNev at 120,16.
    QStringList lines = Block(QStringLiteral("lbl%1: TKOVText").arg(name),
                              {QStringLiteral("Left = 8"), QStringLiteral("Top = %1").arg(top),
                               QStringLiteral("Caption = %1").arg(FormString(caption)),
                               QStringLiteral("FocusControl = %1").arg(name)});
    // The extra lines are appended after KeyField, inside the edit's block and not the label's.
    // This is how edtVaros below gets its Dictionary property.
    lines << Block(QStringLiteral("%1: TKOVit").arg(name),
                   QStringList{QStringLiteral("Left = 120"), QStringLiteral("Top = %1").arg(top),
                               QStringLiteral("Width = 121"), QStringLiteral("Height = 21"),
                               QStringLiteral("KeyField = %1").arg(FormString(keyField))} +
                       extra);
    return lines;
}

// A check box is a single block with no separate label, so its own Caption is what the grid takes
// as a column title. In the grid test, "Fontos:" becomes the title "Fontos".
QStringList CheckBox(const QString& name, const QString& keyField, const QString& caption,
                     int top) {
    return Block(QStringLiteral("%1: TKOVChxBox").arg(name),
                 {QStringLiteral("Left = 8"), QStringLiteral("Top = %1").arg(top),
                  QStringLiteral("Caption = %1").arg(FormString(caption)),
                  QStringLiteral("KeyField = %1").arg(FormString(keyField))});
}

// One column of the search grid as the tests see it. The defaulted == compares Title, FieldName
// and Width in turn, so EXPECT_EQ on two lists compares them column by column.
struct TGridColumn {
    QString Title;
    QString FieldName;
    int Width;

    bool operator==(const TGridColumn&) const = default;
};

// Googletest uses this to print a column when a list comparison fails, as {title, field, width}.
void PrintTo(const TGridColumn& c, std::ostream* os) {
    *os << "{" << c.Title.toStdString() << ", " << c.FieldName.toStdString() << ", " << c.Width
        << "}";
}

// Reads the search grid's columns in display order from the running main window. The cast result
// is used directly, so callers first assert StartedUp() and use it only with stored forms that
// contain dbgSearch.
QList<TGridColumn> GridColumns() {
    auto* grid = dynamic_cast<TDBGrid*>(frmClientMain->FindComponent(QStringLiteral("dbgSearch")));
    QList<TGridColumn> columns;
    for (int i = 0; i < grid->Columns()->Count(); ++i) {
        TColumn* column = grid->Columns()->Items(i);
        columns.append({column->Title()->Caption(), column->FieldName(), column->Width()});
    }
    return columns;
}

// Sees every event of the application while it lives.
class TEventProbe : public QObject {
  public:
    // Installs itself as a filter on the whole application at construction and removes itself at
    // destruction. A probe on the stack therefore watches events exactly for its own scope.
    explicit TEventProbe(std::function<void(QObject*, QEvent*)> seen) : FSeen(std::move(seen)) {
        qApp->installEventFilter(this);
    }
    ~TEventProbe() override { qApp->removeEventFilter(this); }

    // Returning false passes every event on to its target unchanged; the probe only observes.
    bool eventFilter(QObject* object, QEvent* event) override {
        FSeen(object, event);
        return false;
    }

  private:
    std::function<void(QObject*, QEvent*)> FSeen;
};

// Fixture shared by every start-up test here; the parameterised suites below derive from it.
class StartupTest : public ClientStartupTest {
  protected:
    // A group with the given stored form and its user "anna".
    qint64 AddAnna(const Variant& formData) {
        // Returns the group's identifier so a test can add more users to the same group or compare
        // it with the group the client loaded.
        const qint64 group = Db.AddGroup(QStringLiteral("Ügyintézők"), formData);
        Db.AddUser(QStringLiteral("anna"), UserPasswordHash(), group);
        return group;
    }

    void StartAsAnna() { StartClient({QStringLiteral("anna"), kUserPassword}); }

    // Both checks are needed: a failed start-up can leave frmClientMain created but not showing,
    // as in the FailedForm cases whose WindowMade is true.
    bool StartedUp() const { return frmClientMain && frmClientMain->Showing(); }
};

// Creates the dialog directly, without starting the client, and checks only its design-time layout
// and captions.
TEST_F(StartupTest, LoginDialogIsLaidOutForTypingNameThenPassword) {
    frmPasswordDlg = TComponent::Create<session::TfrmPasswordDlg>(nullptr);
    EXPECT_EQ(frmPasswordDlg->Caption(), QStringLiteral("Bejelentkezés"));
    EXPECT_EQ(frmPasswordDlg->Widget()->windowTitle(), QStringLiteral("Bejelentkezés"));
    EXPECT_EQ(frmPasswordDlg->ClientWidth(), 233);
    EXPECT_EQ(frmPasswordDlg->ClientHeight(), 149);
    EXPECT_EQ(frmPasswordDlg->BorderStyle(), TFormBorderStyle::bsDialog);
    EXPECT_EQ(frmPasswordDlg->Position(), TPosition::poScreenCenter);
    EXPECT_EQ(frmPasswordDlg->Label2->Caption(), QStringLiteral("Bejelentkező név :"));
    EXPECT_EQ(frmPasswordDlg->Label1->Caption(), QStringLiteral("Jelszó :"));
    EXPECT_EQ(frmPasswordDlg->edtPasswd->PasswordChar(), QLatin1Char('*'));
    EXPECT_TRUE(frmPasswordDlg->OKBtn->Default());
    EXPECT_TRUE(frmPasswordDlg->CancelBtn->Cancel());
    EXPECT_EQ(frmPasswordDlg->OKBtn->Caption(), QStringLiteral("OK"));
    EXPECT_EQ(frmPasswordDlg->CancelBtn->Caption(), QStringLiteral("Cancel"));
    // Each rectangle is left, top, right, bottom. The width is derived as right minus left: 225 -
    // 8 = 217 for both edit boxes, 145 - 70 = 75 for OK and 225 - 150 = 75 for Cancel.
    const TRect expected[] = {
        {8, 27, 225, 48}, {8, 75, 225, 96}, {70, 115, 145, 140}, {150, 115, 225, 140}};
    TWinControl* controls[] = {frmPasswordDlg->edtLoginName, frmPasswordDlg->edtPasswd,
                               frmPasswordDlg->OKBtn, frmPasswordDlg->CancelBtn};
    // The tab order must equal the array index: name 0, password 1, OK 2, Cancel 3. The keyboard
    // cases below count Tab presses from the password box on this order.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(controls[i]->TabOrder(), i);
        EXPECT_EQ(controls[i]->Left(), expected[i].Left);
        EXPECT_EQ(controls[i]->Top(), expected[i].Top);
        EXPECT_EQ(controls[i]->Width(), expected[i].Right - expected[i].Left);
    }
    EXPECT_EQ(frmPasswordDlg->Label2->Left(), 8);
    EXPECT_EQ(frmPasswordDlg->Label2->Top(), 9);
    EXPECT_EQ(frmPasswordDlg->Label1->Top(), 57);
}

TEST_F(StartupTest, TypedPasswordIsMasked) {
    AddAnna(StoredForm({}));
    StartAsAnna();
    ASSERT_TRUE(frmPasswordDlg);
    // The control's widget may either contain the QLineEdit or be the QLineEdit itself, so a child
    // is looked for first and the widget itself is tried second.
    auto* edit = frmPasswordDlg->edtPasswd->Widget()->findChild<QLineEdit*>();
    if (!edit)
        edit = qobject_cast<QLineEdit*>(frmPasswordDlg->edtPasswd->Widget());
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    // The text still holds what was typed; masking changes only how it is shown.
    EXPECT_EQ(frmPasswordDlg->edtPasswd->Text(), kUserPassword);
}

// Here the dialog is dismissed rather than accepted. Nothing is reported, no main form exists, and
// the dialog itself is freed.
TEST_F(StartupTest, CancelEndsWithNoWindow) {
    AddAnna(StoredForm({}));
    StartClient({QStringLiteral("anna"), kUserPassword, true});
    EXPECT_FALSE(frmClientMain);
    EXPECT_FALSE(frmPasswordDlg) << "the dialog is freed";
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(Application->MainForm());
    EXPECT_TRUE(Reported().isEmpty());
}

// What the user does in the login dialog, with real key presses and mouse clicks.
using TDialogAction = std::function<void(session::TfrmPasswordDlg*)>;

// Name becomes the case's name in test output through the generator below. Act runs once the
// dialog has the focus. LogsIn says whether start-up should reach the main window.
struct TDialogCase {
    const char* Name;
    TDialogAction Act;
    bool LogsIn;
};

// Keys go to whichever widget holds the focus at that moment, so each step depends on where the
// previous steps left the focus.
void Type(const QString& text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
}

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

void Click(TWinControl* control) {
    // QTest clicks at the widget's centre when no position is given.
    QTest::mouseClick(control->Widget(), Qt::LeftButton);
}

// Assumes the focus starts in the name box; the Tab moves it to the password box by the tab order
// checked above.
void NameTabPassword() {
    Type(QStringLiteral("anna"));
    Key(Qt::Key_Tab);
    Type(kUserPassword);
}

// Acts once the dialog is up with the focus in it; gives up after ten seconds.
void WhenDialogIsUp(const TDialogAction& act, int triesLeft = 1000) {
    // act and triesLeft are captured by value because the lambda runs long after this call has
    // returned.
    QTimer::singleShot(10, [act, triesLeft] {
        QWidget* focus = QApplication::focusWidget();
        if (frmPasswordDlg && frmPasswordDlg->Showing() && focus &&
            frmPasswordDlg->Widget()->isAncestorOf(focus)) {
            act(frmPasswordDlg);
            return;
        }
        if (triesLeft > 0)
            return WhenDialogIsUp(act, triesLeft - 1);
        ADD_FAILURE() << "the login dialog did not come up with the focus in it";
        Application->Terminate();
    });
}

class LoginDialogAnswer : public StartupTest, public ::testing::WithParamInterface<TDialogCase> {};

// Drives the start-up through the data module's CreateForm, as a program start would, with a
// scripted user in the dialog.
TEST_P(LoginDialogAnswer, OkGoesOnAndEveryOtherCloseEndsTheProgram) {
    AddAnna(StoredForm({}));
    // The action must be queued before CreateForm. The test expects CreateForm to return only
    // after the dialog is gone, so the timer can only fire from inside the dialog's own event
    // loop.
    WhenDialogIsUp(GetParam().Act);
    Application->CreateForm(&dmClientMain);
    if (GetParam().LogsIn) {
        EXPECT_TRUE(StartedUp());
        EXPECT_FALSE(Application->Terminated());
        return;
    }
    // Every case that does not log in must end with no main window, the dialog freed and the
    // application terminated.
    EXPECT_FALSE(frmClientMain);
    EXPECT_FALSE(frmPasswordDlg) << "the dialog is freed";
    EXPECT_TRUE(Application->Terminated());
}

INSTANTIATE_TEST_SUITE_P(Cases, LoginDialogAnswer,
                         ::testing::Values(TDialogCase{"EnterInTheNameBox",
                                                       [](session::TfrmPasswordDlg* dlg) {
                                                           // The password is typed first and Shift+Tab goes
                                                           // back to the name box. Return is then pressed while
                                                           // the name box has the focus, which exercises OK
                                                           // being the Default button from an edit box.
                                                           Click(dlg->edtPasswd);
                                                           Type(kUserPassword);
                                                           Key(Qt::Key_Tab, Qt::ShiftModifier);
                                                           Type(QStringLiteral("anna"));
                                                           Key(Qt::Key_Return);
                                                       },
                                                       true},
                                           TDialogCase{"ClickOnOK",
                                                       [](session::TfrmPasswordDlg* dlg) {
                                                           // A real mouse click on OK after typing both values.
                                                           NameTabPassword();
                                                           Click(dlg->OKBtn);
                                                       },
                                                       true},
                                           TDialogCase{"SpaceOnOKReachedByTab",
                                                       [](session::TfrmPasswordDlg*) {
                                                           // One Tab from the password box lands on OK (tab
                                                           // order 2), and Space presses the focused button.
                                                           NameTabPassword();
                                                           Key(Qt::Key_Tab);
                                                           Key(Qt::Key_Space);
                                                       },
                                                       true},
                                           TDialogCase{"SpaceOnCancelReachedByTab",
                                                       [](session::TfrmPasswordDlg*) {
                                                           // Two Tabs from the password box land on Cancel (tab
                                                           // order 3).
                                                           NameTabPassword();
                                                           Key(Qt::Key_Tab);
                                                           Key(Qt::Key_Tab);
                                                           Key(Qt::Key_Space);
                                                       },
                                                       false},
                                           TDialogCase{"EnterOnCancelReachedByTab",
                                                       [](session::TfrmPasswordDlg*) {
                                                           // Return pressed with Cancel focused is expected to
                                                           // cancel; the default OK does not take it.
                                                           NameTabPassword();
                                                           Key(Qt::Key_Tab);
                                                           Key(Qt::Key_Tab);
                                                           Key(Qt::Key_Return);
                                                       },
                                                       false},
                                           TDialogCase{"ClickOnCancel",
                                                       [](session::TfrmPasswordDlg* dlg) {
                                                           NameTabPassword();
                                                           Click(dlg->CancelBtn);
                                                       },
                                                       false},
                                           TDialogCase{"EscapeInTheNameBox",
                                                       [](session::TfrmPasswordDlg*) {
                                                           // Escape is expected to cancel even from an edit
                                                           // box, through CancelBtn's Cancel property.
                                                           Type(QStringLiteral("anna"));
                                                           Key(Qt::Key_Escape);
                                                       },
                                                       false},
                                           TDialogCase{"CloseBox",
                                                       [](session::TfrmPasswordDlg* dlg) {
                                                           NameTabPassword();
                                                           // Closing the window from outside, as the title
                                                           // bar's close box does, counts as a cancel.
                                                           dlg->Widget()->close();
                                                       },
                                                       false}),
                         [](const ::testing::TestParamInfo<TDialogCase>& info) {
                             return info.param.Name;
                         });

// An empty name with an empty password is accepted when a user row holds exactly those values.
// Contrast the BothEmpty case of RefusedLogin, where no such row exists.
TEST_F(StartupTest, BothBoxesEmptyLetInAUserWithEmptyNameAndPassword) {
    const qint64 group = Db.AddGroup(QStringLiteral("Ügyintézők"), StoredForm({}));
    Db.AddUser(QString(), QString(), group);
    StartClient({QString(), QString()});
    EXPECT_TRUE(StartedUp()) << StartupOutput().toStdString();
}

// One refused combination: Name labels the case, and Login and Password are what is typed into the
// dialog.
struct TRefusedCase {
    const char* Name;
    QString Login;
    QString Password;
};

class RefusedLogin : public StartupTest, public ::testing::WithParamInterface<TRefusedCase> {};

// A refusal shows neither a window nor a message box. Its only trace is the start-up output, which
// begins with the fixed refusal prefix.
TEST_P(RefusedLogin, EndsWithoutWindowOrMessageBox) {
    AddAnna(StoredForm({}));
    StartClient({GetParam().Login, GetParam().Password});
    EXPECT_FALSE(frmClientMain);
    EXPECT_FALSE(Application->MainForm());
    EXPECT_TRUE(Reported().isEmpty()) << Reported().join(u'\n').toStdString();
    EXPECT_TRUE(StartupOutput().startsWith(QStringLiteral("Dossiva: login refused")))
        << StartupOutput().toStdString();
    // An empty password is skipped here, because every text contains the empty string.
    if (!GetParam().Password.isEmpty()) {
        EXPECT_FALSE(StartupOutput().contains(GetParam().Password)) << "never the password";
    }
}

// These cover a wrong password, a password typed in other letter case, a name with no user row,
// and both boxes empty.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedLogin,
                         ::testing::Values(TRefusedCase{"WrongPassword", "anna", "Titok-124"},
                                           TRefusedCase{"PasswordInOtherCase", "anna", "titok-123"},
                                           TRefusedCase{"UnknownLogin", "bela", "Titok-123"},
                                           TRefusedCase{"BothEmpty", "", ""}),
                         [](const ::testing::TestParamInfo<TRefusedCase>& info) {
                             return info.param.Name;
                         });

// An unknown login name must not be refused faster than a wrong password: the time would tell
// which names exist.
TEST_F(StartupTest, AnUnknownLoginTakesAsLongToRefuseAsAWrongPassword) {
    // bela is stored with a plain-text password. The timing check then also covers rows that are
    // not compared through a hash.
    AddAnna(StoredForm({}));
    Db.AddUser(QStringLiteral("bela"), QStringLiteral("regi-jelszo"), 1);
    // Opens its own connection from the data link string and calls session::LogIn directly. This
    // times only the credential check, without the dialog or the rest of the start-up.
    auto* connection = TComponent::Create<TADOConnection>(nullptr);
    connection->SetConnectionString(session::DataLinkConnectionString());
    connection->Open();
    auto* query = TComponent::Create<TADOQuery>(connection);
    query->SetConnection(connection);
    // Taken in turns, so that a machine busy with other work slows each kind alike; a refusal
    // that verifies no hash takes about a hundredth of the time.
    const QStringList logins{QStringLiteral("anna"), QStringLiteral("nincs.ilyen"),
                             QStringLiteral("bela")};
    // times[i] collects one duration in nanoseconds per round for logins[i]; there are five
    // rounds.
    std::vector<std::vector<qint64>> times(size_t(logins.size()));
    for (int round = 0; round < 5; ++round) {
        for (qsizetype i = 0; i < logins.size(); ++i) {
            QElapsedTimer timer;
            timer.start();
            // Every attempt uses the same wrong password, so all three logins must be refused.
            EXPECT_FALSE(
                session::LogIn(query, logins.at(i), QStringLiteral("Titok-124"), "Dossiva"));
            times[size_t(i)].push_back(timer.nsecsElapsed());
        }
    }
    // Takes the vector by value, so sorting does not disturb the caller's samples. With five
    // samples it returns index 2, so up to two slow or fast outliers on either side do not move
    // it.
    const auto median = [](std::vector<qint64> values) {
        std::sort(values.begin(), values.end());
        return double(values[values.size() / 2]);
    };
    // anna has a hashed password, so her refusal is the baseline for a check that verifies a hash.
    const double wrongPassword = median(times[0]);
    // Each other login's median must exceed a quarter of the baseline. For example, with a 40 ms
    // baseline the bound is 10 ms, and a shortcut refusal at about 0.4 ms fails it.
    for (qsizetype i = 1; i < logins.size(); ++i)
        EXPECT_GT(median(times[size_t(i)]), 0.25 * wrongPassword) << logins.at(i).toStdString();
    // The query was created with the connection as its owner, so freeing the connection is this
    // test's only cleanup call.
    connection->Free();
}

// Two rows named anna in one group both match the password, one through its hash and one in plain
// text. Such an ambiguous login is refused, and the output gives the count of matching users.
TEST_F(StartupTest, TwoUsersWithTheSameNameAndPasswordAreRefused) {
    const qint64 group = AddAnna(StoredForm({}));
    Db.AddUser(QStringLiteral("anna"), kUserPassword, group);
    StartAsAnna();
    EXPECT_FALSE(frmClientMain);
    EXPECT_TRUE(StartupOutput().contains(QStringLiteral("2 users")))
        << StartupOutput().toStdString();
}

// The second anna sits in another group with another password and a Null stored form. Picking her
// row would fail at the form. The loaded UserGroupID shows that the matching row was chosen.
TEST_F(StartupTest, OfTwoUsersWithTheSameNameTheOneWhosePasswordMatchesGetsIn) {
    const qint64 group = AddAnna(StoredForm({}));
    const qint64 other = Db.AddGroup(QStringLiteral("Mások"), Variant::Null());
    Db.AddUser(QStringLiteral("anna"), QStringLiteral("masik-jelszo"), other);
    StartAsAnna();
    ASSERT_TRUE(StartedUp()) << StartupOutput().toStdString();
    EXPECT_EQ(dmClientMain->qryGetUserData->FieldByName(QStringLiteral("UserGroupID"))->AsInteger(),
              group);
}

// The stored password is the plain text itself rather than UserPasswordHash(), and logging in must
// still work.
TEST_F(StartupTest, PlainTextPasswordOfAnOlderDatabaseStillWorks) {
    const qint64 group = Db.AddGroup(QStringLiteral("Ügyintézők"), StoredForm({}));
    Db.AddUser(QStringLiteral("anna"), kUserPassword, group);
    StartAsAnna();
    EXPECT_TRUE(StartedUp()) << StartupOutput().toStdString();
}

struct TLoginNameCase {
    const char* Name;
    QString Stored;
    QString Typed;
};

class LoginNameInOtherCase : public StartupTest,
                             public ::testing::WithParamInterface<TLoginNameCase> {};

// Letters of every kind compare without regard to case, as the database compares them.
TEST_P(LoginNameInOtherCase, FindsTheUser) {
    const qint64 group = Db.AddGroup(QStringLiteral("Ügyintézők"), StoredForm({}));
    Db.AddUser(GetParam().Stored, UserPasswordHash(), group);
    StartClient({GetParam().Typed, kUserPassword});
    EXPECT_TRUE(StartedUp()) << StartupOutput().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoginNameInOtherCase,
    ::testing::Values(TLoginNameCase{"Ascii", "anna", "ANNA"},
                      TLoginNameCase{"Accented", "kovács.ödön", "KOVÁCS.ÖDÖN"}),
    [](const ::testing::TestParamInfo<TLoginNameCase>& info) { return info.param.Name; });

// Group 99 has no row, so a correct password alone is not enough. The login is refused with the
// same prefix as a wrong password.
TEST_F(StartupTest, UserWhoseGroupRowIsMissingIsRefused) {
    Db.AddUser(QStringLiteral("anna"), UserPasswordHash(), 99);
    StartAsAnna();
    EXPECT_FALSE(frmClientMain);
    EXPECT_TRUE(StartupOutput().startsWith(QStringLiteral("Dossiva: login refused")));
}

// One stored form that should make the start-up fail, together with whether frmClientMain is
// expected to exist afterwards.
struct TFailedFormCase {
    const char* Name;
    Variant FormData;
    bool WindowMade;  // reading had begun
};

class FailedForm : public StartupTest, public ::testing::WithParamInterface<TFailedFormCase> {};

// A start-up that fails on the stored form ends the program quietly. The dialog is freed, no
// message box is reported, and the start-up output is a single line with the failure prefix.
TEST_P(FailedForm, EndsWithoutMessageBoxAndSaysWhyOnStandardError) {
    AddAnna(GetParam().FormData);
    StartAsAnna();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(frmPasswordDlg) << "the dialog is freed";
    EXPECT_EQ(frmClientMain != nullptr, GetParam().WindowMade);
    EXPECT_TRUE(Reported().isEmpty()) << Reported().join(u'\n').toStdString();
    EXPECT_TRUE(StartupOutput().startsWith(QStringLiteral("Dossiva: start-up failed: ")))
        << StartupOutput().toStdString();
    EXPECT_EQ(StartupOutput().count(u'\n'), 0) << "one line";
}

// Null, empty and non-form data fail before any window exists. An unregistered class, or an
// OnClick naming a handler that does not exist, fails only once reading has begun, so
// frmClientMain is then set.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedForm,
    ::testing::Values(TFailedFormCase{"NullFormData", Variant::Null(), false},
                      TFailedFormCase{"EmptyFormData", QString(), false},
                      TFailedFormCase{"NotAFormText", "this is no form", false},
                      TFailedFormCase{"UnregisteredClass",
                                      (StoredForm(Block(QStringLiteral("Label9: TLabel"),
                                                        {QStringLiteral("Caption = 'x'")}))),
                                      true},
                      TFailedFormCase{"MissingHandler",
                                      (StoredForm(Block(QStringLiteral("btnOther: TKOVBtn"),
                                                        {QStringLiteral("Caption = 'x'"),
                                                         QStringLiteral("OnClick = Nothing")}))),
                                      true}),
    [](const ::testing::TestParamInfo<TFailedFormCase>& info) { return info.param.Name; });

// The one-line failure message must name the class that could not be created.
TEST_F(StartupTest, UnreadableTextNamesTheClassOnStandardError) {
    AddAnna(StoredForm(Block(QStringLiteral("Label9: TLabel"), {QStringLiteral("Caption = 'x'")})));
    StartAsAnna();
    EXPECT_TRUE(StartupOutput().contains(QStringLiteral("Class TLabel not found")))
        << StartupOutput().toStdString();
}

// The data link file is expected next to the executable. Without it, start-up ends before any
// window is made.
TEST_F(StartupTest, MissingDataLinkFileEndsTheProgram) {
    AddAnna(StoredForm({}));
    QFile::remove(QDir(QCoreApplication::applicationDirPath()).filePath(kDataLinkFile));
    StartAsAnna();
    EXPECT_FALSE(frmClientMain);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(StartupOutput().startsWith(QStringLiteral("Dossiva: start-up failed: ")))
        << StartupOutput().toStdString();
}

// Reading the form succeeds, so frmClientMain exists. The later Init step then fails on the
// dropped table, and its message names that table.
TEST_F(StartupTest, MissingTableEndsTheProgramFromInit) {
    AddAnna(StoredForm({}));
    Db.Exec(QStringLiteral("drop table Fields"));
    StartAsAnna();
    EXPECT_TRUE(frmClientMain) << "the window was read before Init failed";
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(StartupOutput().contains(QStringLiteral("Fields")))
        << StartupOutput().toStdString();
}

// The one success path checked in full: a stored form with a single labelled edit bound to a real
// column Nev.
TEST_F(StartupTest, SuccessShowsTheStoredWindowInStateIdle) {
    AddAnna(StoredForm(
        LabelledEdit(QStringLiteral("edtNev"), QStringLiteral("Nev"), QStringLiteral("Név:"), 16)));
    Db.AddColumn(QStringLiteral("Nev"), QStringLiteral("varchar(50)"));
    StartAsAnna();
    ASSERT_TRUE(StartedUp()) << StartupOutput().toStdString();
    EXPECT_TRUE(StartupOutput().isEmpty()) << StartupOutput().toStdString();
    EXPECT_TRUE(Reported().isEmpty()) << Reported().join(u'\n').toStdString();
    EXPECT_FALSE(Application->Terminated());
    EXPECT_EQ(Application->MainForm(), frmClientMain);
    // The stored form is also named frmClientMain, and the window is expected to carry the
    // made-unique name frmClientMain_1.
    EXPECT_EQ(frmClientMain->Name(), QStringLiteral("frmClientMain_1"))
        << "the window bears its own name when the stored one is made unique";
    EXPECT_EQ(frmClientMain->Caption(), QStringLiteral("Dossiva Document Store"));
    EXPECT_TRUE(frmClientMain->EditSheet()) << "FormShow ran";
    EXPECT_EQ(frmClientMain->State(), client::TfrmClientMain::StateIdle);
    // After a success the dialog is hidden but kept, unlike the failure cases where it is freed.
    ASSERT_TRUE(frmPasswordDlg) << "the dialog stays until the program ends";
    EXPECT_FALSE(frmPasswordDlg->Visible());
    // The main query stays closed until the first search, so start-up reads no document rows.
    EXPECT_FALSE(dmClientMain->qryGetMainData->Active()) << "no rows before the first search";
    auto* grid = dynamic_cast<TDBGrid*>(frmClientMain->FindComponent(QStringLiteral("dbgSearch")));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->DataSource(), static_cast<TComponent*>(dmClientMain->dtsGetMainData));
    // Start-up sets the process's short date format to year-month-day with '-' as the separator.
    EXPECT_EQ(FormatSettings().ShortDateFormat, QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(FormatSettings().DateSeparator, QLatin1Char('-'));
}

// On a locked database the start-up's statements wait: meanwhile the login dialog stays on
// screen, painted under the wait cursor, and it goes once the start-up is over.
TEST_F(StartupTest, TheLoginDialogShowsTheWaitWhileTheDatabaseIsLocked) {
    // The client's start-up statements are kept waiting on an exclusive transaction held by a
    // second connection. Painting of the login dialog is recorded meanwhile.
    AddAnna(StoredForm({}));
    sqlite3* holder = nullptr;
    // A separate SQLite connection to the same database file. Its exclusive transaction blocks the
    // client's statements until it commits.
    ASSERT_EQ(sqlite3_open(Db.Path().toUtf8().constData(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    // Atomic because it is written on the release thread and read by the probe on the main thread.
    std::atomic<bool> locked = true;
    // Waits 1.5 s, then clears the flag before committing, so only paints made while the lock was
    // still held are counted.
    std::thread release([holder, &locked] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        locked = false;
        sqlite3_exec(holder, "commit", nullptr, nullptr, nullptr);
    });
    QList<int> paintedUnder;
    // For every paint of a top-level window titled like the login dialog while the lock is held,
    // records the current override cursor's shape, or -1 when none is set.
    TEventProbe probe([&](QObject* object, QEvent* event) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (event->type() == QEvent::Paint && widget && widget->isWindow() &&
            widget->windowTitle() == QStringLiteral("Bejelentkezés") && locked) {
            const QCursor* cursor = QApplication::overrideCursor();
            paintedUnder << (cursor ? int(cursor->shape()) : -1);
        }
    });
    StartAsAnna();
    // The start-up can only finish after the commit, so joining here does not wait long.
    release.join();
    sqlite3_close(holder);
    EXPECT_TRUE(StartedUp()) << StartupOutput().toStdString();
    // At least one such paint must have happened under the wait cursor. On failure the message
    // shows how many paints were seen.
    EXPECT_TRUE(paintedUnder.contains(int(Qt::WaitCursor))) << paintedUnder.size();
    ASSERT_TRUE(frmPasswordDlg);
    EXPECT_FALSE(frmPasswordDlg->Visible());
    // The wait cursor must have been removed once start-up finished.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(StartupTest, FailingShowHandlerIsReportedAndStartUpGoesOn) {
    // A component named pcData that is no page control has no OnChanging for FormShow to bind.
    QString form = StoredForm({});
    // Renames the real page control so that its name is free. A plain edit named pcData is then
    // inserted just before btnNew. The replaced texts must match the stored form's exact
    // indentation and \r\n line ends, or replace changes nothing.
    form.replace(QStringLiteral("object pcData: TPageControl"),
                 QStringLiteral("object pcPages: TPageControl"));
    form.replace(QStringLiteral("      object btnNew: TKOVBtn"),
                 QStringLiteral("      object pcData: TKOVit\r\n        Left = 8\r\n      end\r\n"
                                "      object btnNew: TKOVBtn"));
    AddAnna(form);
    StartAsAnna();
    ASSERT_TRUE(StartedUp()) << StartupOutput().toStdString();
    // The FormShow failure is reported once and names OnChanging, yet start-up goes on.
    ASSERT_EQ(Reported().size(), 1);
    EXPECT_TRUE(Reported().first().contains(QStringLiteral("OnChanging")))
        << Reported().first().toStdString();
    EXPECT_FALSE(Application->Terminated());
    // One grid column means Init still built the grid after FormShow had failed.
    EXPECT_EQ(GridColumns().size(), 1) << "Init ran after the failure";
}

TEST_F(StartupTest, ADesignWithoutPagesOrGridStillStarts) {
    // A form with only a caption, visibility and the OnShow handler: no pages, no grid and no
    // buttons.
    AddAnna(
        QStringLiteral("object frmClientMain: TfrmClientMain\r\n"
                       "  Caption = 'Dossiva Document Store'\r\n"
                       "  Visible = True\r\n"
                       "  OnShow = FormShow\r\n"
                       "end\r\n"));
    StartAsAnna();
    ASSERT_TRUE(StartedUp()) << StartupOutput().toStdString();
    EXPECT_TRUE(Reported().isEmpty()) << Reported().join(u'\n').toStdString();
    EXPECT_FALSE(frmClientMain->EditSheet());
    EXPECT_FALSE(frmClientMain->SearchSheet());
    // The main query's field list is still built without a grid to show it.
    EXPECT_EQ(dmClientMain->qryGetMainData->FieldCount(), 1) << "the fields are made all the same";
    // What needs a missing component does nothing.
    frmClientMain->btnNewClick(nullptr);
    EXPECT_EQ(frmClientMain->State(), client::TfrmClientMain::StateNew);
    frmClientMain->btnSaveClick(nullptr);
    EXPECT_EQ(frmClientMain->State(), client::TfrmClientMain::StateNew);
    frmClientMain->btnSearchClick(nullptr);
    EXPECT_FALSE(dmClientMain->qryGetMainData->Active());
    frmClientMain->dbgSearchDblClick(nullptr);
    EXPECT_TRUE(Reported().isEmpty()) << Reported().join(u'\n').toStdString();
}

class GridColumnsTest : public StartupTest {};

// With no added columns the grid holds only the document identifier, titled "ID", at width 100.
TEST_F(GridColumnsTest, DocumentWithOnlyItsIdentifier) {
    AddAnna(StoredForm({}));
    StartAsAnna();
    ASSERT_TRUE(StartedUp()) << StartupOutput().toStdString();
    EXPECT_EQ(GridColumns(), (QList<TGridColumn>{{"ID", "DocumentID", 100}}));
}

// Shows how each title is chosen. A caption is taken from the first entry-page control whose
// KeyField names the column exactly; the second Osszeg edit is ignored. The first ':' is dropped
// ("Összeg: Ft:" becomes "Összeg Ft:"). The key "cim" does not match the column Cim, so the column
// name is used. A dictionary column is shown through its "_" field.
TEST_F(GridColumnsTest, TitlesComeFromTheEntryPageInColumnOrder) {
    Db.AddColumn(QStringLiteral("Nev"), QStringLiteral("varchar(50)"));
    Db.AddColumn(QStringLiteral("Osszeg"), QStringLiteral("int"));
    Db.AddColumn(QStringLiteral("Cim"), QStringLiteral("varchar(50)"));
    Db.AddColumn(QStringLiteral("Varos"), QStringLiteral("int"));
    Db.AddColumn(QStringLiteral("Fontos"), QStringLiteral("binary(1)"));
    Db.AddColumn(QStringLiteral("Megjegyzes"), QStringLiteral("varchar(50)"));
    Db.AddColumn(QStringLiteral("Iktato"), QStringLiteral("int"));
    Db.AddColumn(QStringLiteral("Tipus"), QStringLiteral("int"));
    const qint64 cities = Db.AddDictionary(QStringLiteral("Település"), {QStringLiteral("Pécs")});
    Db.AddDictionaryField(QStringLiteral("Varos"), cities);
    Db.AddDictionaryField(QStringLiteral("Iktato"), cities);
    Db.AddDictionaryField(QStringLiteral("Tipus"), cities);
    Db.AddDictionaryField(QStringLiteral("Tipus"), cities);  // named twice: a plain column
    QStringList edit;
    edit << LabelledEdit(QStringLiteral("edtNev"), QStringLiteral("Nev"), QStringLiteral("Név:"),
                         16)
         << LabelledEdit(QStringLiteral("edtOsszeg"), QStringLiteral("Osszeg"),
                         QStringLiteral("Összeg: Ft:"), 40)
         << LabelledEdit(QStringLiteral("edtOsszeg2"), QStringLiteral("Osszeg"),
                         QStringLiteral("Második"), 64)
         << LabelledEdit(QStringLiteral("edtCim"), QStringLiteral("cim"), QStringLiteral("Cím"), 88)
         << LabelledEdit(QStringLiteral("edtVaros"), QStringLiteral("Varos"),
                         QStringLiteral("Város:"), 112,
                         {QStringLiteral("Dictionary = %1").arg(FormString("Település"))})
         << CheckBox(QStringLiteral("chkFontos"), QStringLiteral("Fontos"),
                     QStringLiteral("Fontos:"), 136)
         << LabelledEdit(QStringLiteral("edtTipus"), QStringLiteral("Tipus"),
                         QStringLiteral("Típus"), 160);
    AddAnna(StoredForm(edit));
    StartAsAnna();
    ASSERT_TRUE(StartedUp()) << StartupOutput().toStdString();
    // Megjegyzes has no control, so its name is its title. Iktato is a dictionary column with no
    // control, so it is titled and bound as "_Iktato". Tipus is named twice, so it stays the plain
    // column Tipus.
    EXPECT_EQ(GridColumns(), (QList<TGridColumn>{{"ID", "DocumentID", 100},
                                                 {"Név", "Nev", 100},
                                                 {"Összeg Ft:", "Osszeg", 100},
                                                 {"Cim", "Cim", 100},
                                                 {"Város", "_Varos", 100},
                                                 {"Fontos", "Fontos", 100},
                                                 {"Megjegyzes", "Megjegyzes", 100},
                                                 {"_Iktato", "_Iktato", 100},
                                                 {"Típus", "Tipus", 100}}));
    TADOQuery* rows = dmClientMain->qryGetMainData;
    // The raw identifier column is hidden, and right after it sits a calculated text field of size
    // 20 that shows the entry's caption.
    EXPECT_FALSE(rows->FieldByName(QStringLiteral("Varos"))->Visible());
    EXPECT_TRUE(rows->FieldByName(QStringLiteral("_Varos"))->Calculated());
    EXPECT_EQ(rows->FieldByName(QStringLiteral("_Varos"))->Size(), 20);
    EXPECT_EQ(rows->FieldByName(QStringLiteral("Varos"))->Index() + 1,
              rows->FieldByName(QStringLiteral("_Varos"))->Index());
    // A varchar(50) column becomes a wide string field of size 50, and DocumentID becomes an
    // auto-increment field.
    EXPECT_EQ(rows->FieldByName(QStringLiteral("Nev"))->ClassName(),
              QStringLiteral("TWideStringField"));
    EXPECT_EQ(rows->FieldByName(QStringLiteral("Nev"))->Size(), 50);
    EXPECT_EQ(rows->FieldByName(QStringLiteral("DocumentID"))->ClassName(),
              QStringLiteral("TAutoIncField"));
}

TEST_F(GridColumnsTest, CaptionFieldsShowTheEntryCaptionCutToTwentyCharacters) {
    Db.AddColumn(QStringLiteral("Varos"), QStringLiteral("int"));
    Db.AddColumn(QStringLiteral("Fontos"), QStringLiteral("binary(1)"));
    const qint64 cities =
        Db.AddDictionary(QStringLiteral("Település"),
                         {QStringLiteral("Pécs"), QStringLiteral("Szentgotthárd-Rábafüzes")});
    Db.AddDictionaryField(QStringLiteral("Varos"), cities);
    // Entry identifiers in ascending order. By the captions expected below, ids[0] is the entry
    // Pécs and ids[1] is the long town name.
    const QList<QList<Variant>> ids =
        Db.Exec(QStringLiteral("select DictionaryID from Dictionary order by DictionaryID"));
    Db.Exec(QStringLiteral("insert into Document (Varos, Fontos) values (?, x'01')"), {ids[0][0]});
    Db.Exec(QStringLiteral("insert into Document (Varos, Fontos) values (?, x'00')"), {ids[1][0]});
    Db.Exec(QStringLiteral("insert into Document (Varos) values (null)"));
    // Besides the two real entries, a null and the identifier 9999, which names no entry, are
    // inserted; both are expected to show an empty caption.
    Db.Exec(QStringLiteral("insert into Document (Varos) values (9999)"));
    AddAnna(StoredForm({}));
    StartAsAnna();
    ASSERT_TRUE(StartedUp()) << StartupOutput().toStdString();

    TADOQuery* rows = dmClientMain->qryGetMainData;
    // The main query is closed after start-up, so the test gives it its own SQL to read every
    // document in identifier order.
    rows->SQL()->SetText(QStringLiteral("Select * from Document order by DocumentID"));
    rows->Open();
    QStringList captions;
    for (rows->First(); !rows->Eof(); rows->Next())
        captions << rows->FieldByName(QStringLiteral("_Varos"))->AsString();
    // The long caption is cut to its first 20 characters, so "Szentgotthárd-Rábafüzes" becomes
    // "Szentgotthárd-Rábafü". A null or unknown identifier gives "".
    EXPECT_EQ(captions, (QStringList{"Pécs", "Szentgotthárd-Rábafü", "", ""}));
    EXPECT_EQ(captions[1].size(), 20);
}

class DictionaryLookups : public StartupTest {
  protected:
    // Builds two dictionaries, Cities with three entries and Kinds with one, before starting the
    // client. A failed ASSERT here makes googletest skip the test body.
    void SetUp() override {
        StartupTest::SetUp();
        Cities = Db.AddDictionary(
            QStringLiteral("Település"),
            {QStringLiteral("Budapest"), QStringLiteral("Bukarest"), QStringLiteral("Pécs")});
        Kinds = Db.AddDictionary(QStringLiteral("Iratfajta"), {QStringLiteral("Levél")});
        AddAnna(StoredForm({}));
        StartAsAnna();
        ASSERT_TRUE(StartedUp()) << StartupOutput().toStdString();
    }

    // Looks an entry up by caption. The captions used in these tests are each unique across the
    // dictionaries.
    Variant IdOf(const QString& caption) {
        return Db.Scalar(QStringLiteral("select DictionaryID from Dictionary where Caption = ?"),
                         {caption});
    }

    // The group identifiers returned by AddDictionary.
    qint64 Cities = 0;
    qint64 Kinds = 0;
};

// The identifier comes back as text. The name is matched without regard to case, accented capitals
// included. An unknown name gives an empty string, and qrySearch is left closed afterwards.
TEST_F(DictionaryLookups, GroupIdentifierOfAName) {
    EXPECT_EQ(dmClientMain->GetDictionaryGroupID(QStringLiteral("Település")),
              QString::number(Cities));
    EXPECT_EQ(dmClientMain->GetDictionaryGroupID(QStringLiteral("település")),
              QString::number(Cities))
        << "the database's own comparison";
    EXPECT_EQ(dmClientMain->GetDictionaryGroupID(QStringLiteral("TELEPÜLÉS")),
              QString::number(Cities));
    EXPECT_EQ(dmClientMain->GetDictionaryGroupID(QStringLiteral("Nincs")), QString());
    EXPECT_FALSE(dmClientMain->qrySearch->Active());
}

// An empty text, an unknown identifier and a caption passed in place of an identifier all give an
// empty caption.
TEST_F(DictionaryLookups, CaptionOfAnIdentifier) {
    EXPECT_EQ(dmClientMain->GetDictionaryCaption(IdOf("Pécs").ToString()), QStringLiteral("Pécs"));
    EXPECT_EQ(dmClientMain->GetDictionaryCaption(QString()), QString());
    EXPECT_EQ(dmClientMain->GetDictionaryCaption(QStringLiteral("9999")), QString());
    EXPECT_EQ(dmClientMain->GetDictionaryCaption(QStringLiteral("Pécs")), QString())
        << "a text that is no identifier names no entry";
}

// A column is a dictionary field only when exactly one row names it, so Tipus, named twice, is
// not. Names are matched folding only A to Z: TÉTEL and tétel count as two columns with one row
// each.
TEST_F(DictionaryLookups, DictionaryFieldIsOneNamedByExactlyOneRow) {
    Db.AddDictionaryField(QStringLiteral("Varos"), Cities);
    Db.AddDictionaryField(QStringLiteral("Tipus"), Kinds);
    Db.AddDictionaryField(QStringLiteral("Tipus"), Kinds);
    EXPECT_TRUE(dmClientMain->IsDictionaryField(QStringLiteral("Varos")));
    EXPECT_FALSE(dmClientMain->IsDictionaryField(QStringLiteral("Tipus")));
    EXPECT_FALSE(dmClientMain->IsDictionaryField(QStringLiteral("Nev")));
    EXPECT_TRUE(dmClientMain->IsDictionaryField(QStringLiteral("VAROS"))) << "A to Z fold";
    // Column names fold no other letter: these rows name two columns.
    Db.AddDictionaryField(QStringLiteral("TÉTEL"), Cities);
    Db.AddDictionaryField(QStringLiteral("tétel"), Kinds);
    EXPECT_TRUE(dmClientMain->IsDictionaryField(QStringLiteral("TÉTEL")));
    EXPECT_TRUE(dmClientMain->IsDictionaryField(QStringLiteral("tétel")));
}

// With false, a chosen identifier comes back unchanged when it belongs to the named dictionary,
// and as null when it belongs to another one. A name with no group matches any dictionary, and a
// null stays null.
TEST_F(DictionaryLookups, OperandOfAChosenEntry) {
    const Variant pecs = IdOf("Pécs");
    EXPECT_EQ(dmClientMain->GetDictionaryValue("Település", pecs, false), pecs);
    EXPECT_TRUE(dmClientMain->GetDictionaryValue("Iratfajta", pecs, false).IsNull())
        << "an entry of another dictionary";
    EXPECT_EQ(dmClientMain->GetDictionaryValue("Nincs", pecs, false), pecs)
        << "a name without a group looks over every dictionary";
    EXPECT_TRUE(dmClientMain->GetDictionaryValue("Település", Variant::Null(), false).IsNull());
}

// With true, the result is an array of the identifiers of every entry whose caption contains the
// text, without regard to case. "KAR" finds only Bukarest, while "bu" finds Budapest and Bukarest.
// Text found nowhere gives an array holding a single null rather than an empty array.
TEST_F(DictionaryLookups, OperandOfATypedTextIsEveryEntryContainingIt) {
    const Variant list = dmClientMain->GetDictionaryValue("Település", QStringLiteral("KAR"), true);
    ASSERT_EQ(list.Type(), TVarType::Array);
    EXPECT_EQ(list.ToArray(), (QList<Variant>{IdOf("Bukarest")}));
    const Variant bu = dmClientMain->GetDictionaryValue("Település", QStringLiteral("bu"), true);
    EXPECT_EQ(bu.ToArray().size(), 2);
    const Variant none =
        dmClientMain->GetDictionaryValue("Település", QStringLiteral("Levél"), true);
    ASSERT_EQ(none.ToArray().size(), 1);
    EXPECT_TRUE(none.ToArray().first().IsNull());
}

}  // namespace
