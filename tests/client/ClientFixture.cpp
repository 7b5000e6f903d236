/*
 * Sets up what the client tests share. TClientDatabase builds an empty database in a temporary
 * directory and writes the data-link file beside the test program so that it names that database.
 * It also keeps its own SQLite connection for Exec and Scalar and for the Add* helpers that seed
 * rows. ClientStartupTest collects the application's error reports, starts the client through the
 * application while a timer types the login answer, and keeps only the client's own lines of
 * standard error. FormString, Block and StoredForm compose the text of a stored form design, which
 * the tests save as a group's form data.
 */
#include "tests/client/ClientFixture.h"

#include "client/ClientMain.h"
#include "client/ClientMainDataModule.h"
#include "db/SampleDatabase.h"
#include "platform/ui/Forms.h"
#include "session/LoginMain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// SQLITE_ROW and SQLITE_DONE count as success along with SQLITE_OK, so one check serves the
// prepare, bind and step results alike. Any other code throws a runtime_error that joins `what`
// (the SQL text or the path) with the connection's message.
void Check(sqlite3* db, int rc, const QString& what) {
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(QStringLiteral("%1: %2")
                                     .arg(what, QString::fromUtf8(sqlite3_errmsg(db)))
                                     .toStdString());
}

// The binding follows the Variant's kind: empty or null binds NULL, an ordinal binds int64, Double
// binds a real, and anything else binds its string form as UTF-8 text. A blob therefore can never
// be bound through here.
void Bind(sqlite3* db, sqlite3_stmt* stmt, int number, const Variant& value, const QString& sql) {
    if (value.IsEmptyOrNull()) {
        Check(db, sqlite3_bind_null(stmt, number), sql);
    } else if (value.IsOrdinal()) {
        Check(db, sqlite3_bind_int64(stmt, number, value.ToInt64()), sql);
    } else if (value.Type() == TVarType::Double) {
        Check(db, sqlite3_bind_double(stmt, number, value.ToDouble()), sql);
    } else {
        // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes. It is needed because
        // `text` is a local that dies when this branch ends, before the statement is stepped.
        const QByteArray text = value.ToString().toUtf8();
        Check(db,
              sqlite3_bind_text(stmt, number, text.constData(), int(text.size()), SQLITE_TRANSIENT),
              sql);
    }
}

// Turns a column's storage class back into a Variant: NULL, INTEGER as qint64 and FLOAT as double.
// TEXT and BLOB both fall to the default and are read as UTF-8 text of sqlite3_column_bytes
// length, so a stored blob comes back as a string.
Variant ColumnValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_NULL:
            return Variant::Null();
        case SQLITE_INTEGER:
            return Variant(qint64(sqlite3_column_int64(stmt, column)));
        case SQLITE_FLOAT:
            return Variant(sqlite3_column_double(stmt, column));
        default:
            return Variant(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                                  sqlite3_column_bytes(stmt, column)));
    }
}

// The path is resolved against the test program's directory, not the working directory, so the
// same file is found wherever the tests are run from.
QString ProgramDataLinkPath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(kDataLinkFile);
}

// Gives up on a login dialog that the key presses did not close.
constexpr int kLoginTimeoutMs = 10000;

// Polls every 10 ms until a modal widget is active and owns the focus widget, because the dialog
// only appears once start-up reaches the login. The QElapsedTimer is captured by value, so the
// time limit keeps counting from StartClient across every reschedule.
void AnswerLoginDialog(const TLoginAnswer& answer, QElapsedTimer started) {
    QWidget* dialog = QApplication::activeModalWidget();
    QWidget* focus = QApplication::focusWidget();
    // All three tests are needed: the keys must reach a focused child of the modal dialog, not a
    // window that came up earlier and still holds the focus.
    if (!dialog || !focus || !dialog->isAncestorOf(focus)) {
        if (started.elapsed() > kLoginTimeoutMs) {
            // On timeout the failure is recorded and Terminate is called, and this routine does
            // not reschedule itself, which ends the polling.
            ADD_FAILURE() << "the login dialog did not come up with the focus in it";
            Application->Terminate();
            return;
        }
        // Reschedules itself with the same answer and the same start time.
        QTimer::singleShot(10, [answer, started] { AnswerLoginDialog(answer, started); });
        return;
    }
    QTest::keyClicks(focus, answer.Login);
    QTest::keyClick(focus, Qt::Key_Tab);
    // The focus widget is read again after Tab because that key moved the focus. The password goes
    // to whatever now has the focus.
    QTest::keyClicks(QApplication::focusWidget(), answer.Password);
    // Escape answers the dialog as cancelled and Return accepts it; TLoginAnswer::Cancel chooses
    // between them.
    QTest::keyClick(QApplication::focusWidget(), answer.Cancel ? Qt::Key_Escape : Qt::Key_Return);
}

}  // namespace

// Quoted runs of printable ASCII (codes 32 to 126) alternate with #code items for every other
// character. Example: "Név:" gives 'N'#233'v:': N opens a quote, é (233) closes it and adds #233,
// and "v:" opens a new quoted run that is closed at the end.
QString FormString(const QString& text) {
    QString out;
    bool quoted = false;
    for (QChar ch : text) {
        if (ch.unicode() >= 32 && ch.unicode() < 127) {
            if (!quoted)
                out += QLatin1Char('\'');
            quoted = true;
            // A quote inside a quoted run is doubled: O'Brien becomes 'O''Brien'.
            out += ch == QLatin1Char('\'') ? QStringLiteral("''") : QString(ch);
            continue;
        }
        if (quoted)
            out += QLatin1Char('\'');
        quoted = false;
        // The number is the UTF-16 code unit, so a character outside the Basic Multilingual Plane
        // comes out as two #codes.
        out += QStringLiteral("#%1").arg(ch.unicode());
    }
    if (quoted)
        out += QLatin1Char('\'');
    // An empty input produces no output at all, so it is written as two quotes to stay a valid
    // string literal.
    return out.isEmpty() ? QStringLiteral("''") : out;
}

// Nesting is built from the inside out: a block passed in as lines to another call gets two more
// blanks of indentation at each level.
QStringList Block(const QString& header, const QStringList& lines) {
    QStringList block = {QStringLiteral("object ") + header};
    for (const QString& line : lines)
        block << QStringLiteral("  ") + line;
    block << QStringLiteral("end");
    return block;
}

// A function-local static is computed on the first call only, and C++ makes that first
// initialisation thread-safe. Every later call returns the same string without hashing again.
const QString& UserPasswordHash() {
    static const QString hash = HashPassword(kUserPassword);
    return hash;
}

// The order matters: the empty database is built in the temporary directory first, then the
// data-link file naming it is written, then this fixture opens its own connection.
// SQLITE_OPEN_READWRITE without CREATE fails rather than making a new empty file if the build
// produced none.
TClientDatabase::TClientDatabase() {
    BuildEmptyDatabase(FDir.path());
    FDataLinkPath = ProgramDataLinkPath();
    WriteDataLinkFile(FDataLinkPath, Path());
    Check(nullptr,
          sqlite3_open_v2(Path().toUtf8().constData(), &FDb, SQLITE_OPEN_READWRITE, nullptr),
          Path());
    // A 5-second busy timeout lets the fixture's statements wait while the client's connection
    // holds a lock, instead of failing at once with SQLITE_BUSY.
    sqlite3_busy_timeout(FDb, 5000);
}

// Closes the fixture's connection and removes the data-link file. The database and its directory
// are removed afterwards, when FDir is destroyed.
TClientDatabase::~TClientDatabase() {
    sqlite3_close_v2(FDb);
    QFile::remove(FDataLinkPath);
}

// Recomputed from FDir on each call: the sample database's file name inside the temporary
// directory.
QString TClientDatabase::Path() const {
    return QDir(FDir.path()).filePath(kSampleDatabaseFile);
}

// Prepares only the first statement in `sql`, since the tail pointer is null. It binds the values
// to ?1, ?2 … in list order, steps until no row remains and copies every column of each row. The
// unique_ptr finalises the statement on every exit, also when Bind or Check throws.
QList<QList<Variant>> TClientDatabase::Exec(const QString& sql, const QList<Variant>& binds) {
    sqlite3_stmt* raw = nullptr;
    Check(FDb, sqlite3_prepare_v2(FDb, sql.toUtf8().constData(), -1, &raw, nullptr), sql);
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> stmt(raw, &sqlite3_finalize);
    for (int i = 0; i < binds.size(); ++i)
        Bind(FDb, raw, i + 1, binds[i], sql);
    QList<QList<Variant>> rows;
    int rc;
    // Any result other than SQLITE_ROW ends the loop. SQLITE_DONE passes the Check below, while an
    // error throws and the rows gathered so far are dropped.
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        QList<Variant> row;
        for (int c = 0; c < sqlite3_column_count(raw); ++c)
            row.append(ColumnValue(raw, c));
        rows.append(row);
    }
    Check(FDb, rc, sql);
    return rows;
}

// Returns the first column of the first row, or Null when the statement gives no rows or no
// columns. Example: select max(DocumentID) on an empty table returns one row holding NULL, which
// also comes back as Null.
Variant TClientDatabase::Scalar(const QString& sql, const QList<Variant>& binds) {
    const QList<QList<Variant>> rows = Exec(sql, binds);
    return rows.isEmpty() || rows.first().isEmpty() ? Variant::Null() : rows.first().first();
}

// sqlite3_last_insert_rowid reads the last insert made on FDb, so it is the UserGroup row just
// added, provided nothing else inserts on this connection in between.
qint64 TClientDatabase::AddGroup(const QString& name, const Variant& formData) {
    Exec(QStringLiteral("insert into UserGroup (UserGroupName, FormData) values (?, ?)"),
         {name, formData});
    return sqlite3_last_insert_rowid(FDb);
}

qint64 TClientDatabase::AddUser(const QString& login, const QString& storedPassword,
                                qint64 groupID) {
    Exec(QStringLiteral(
             "insert into UserTable (UserLogin, UserPasswd, UserGroupID) values (?, ?, ?)"),
         {login, storedPassword, groupID});
    return sqlite3_last_insert_rowid(FDb);
}

// The column name is put between brackets and the type word is spliced in as text, because DDL
// takes no bound parameters.
void TClientDatabase::AddColumn(const QString& name, const QString& typeWord) {
    Exec(QStringLiteral("alter table Document add column [%1] %2").arg(name, typeWord));
}

// The group is inserted first so that its id can be read before the captions go in under it. The
// captions are inserted in list order, so their DictionaryIDs rise in that order.
qint64 TClientDatabase::AddDictionary(const QString& name, const QStringList& captions) {
    Exec(QStringLiteral("insert into DictionaryGroup (DictionaryGroupName) values (?)"), {name});
    const qint64 group = sqlite3_last_insert_rowid(FDb);
    for (const QString& caption : captions) {
        Exec(QStringLiteral("insert into Dictionary (Caption, DictionaryGroupID) values (?, ?)"),
             {caption, group});
    }
    return group;
}

// Ties a Document column to a dictionary group through a row in Fields.
void TClientDatabase::AddDictionaryField(const QString& fieldName, qint64 dictionaryGroupID) {
    Exec(QStringLiteral("insert into Fields (FieldName, DictionaryGroupID) values (?, ?)"),
         {fieldName, dictionaryGroupID});
}

// The application is initialised and the client's classes are registered before any form can be
// created. Every error report is then appended to FReported instead of being shown.
void ClientStartupTest::SetUp() {
    Application->Initialize();
    client::TdmClientMain::RegisterClasses();
    Application->SetErrorReport([this](const QString& message) { FReported.append(message); });
}

// Each global is freed only when start-up created it, then set to null so the next test starts
// with none. The error report is reset before Initialize so that the lambda, which holds this
// fixture's pointer, does not outlive the test.
void ClientStartupTest::TearDown() {
    if (client::frmClientMain)
        client::frmClientMain->Free();
    client::frmClientMain = nullptr;
    if (session::frmPasswordDlg)
        session::frmPasswordDlg->Free();
    session::frmPasswordDlg = nullptr;
    if (client::dmClientMain)
        client::dmClientMain->Free();
    client::dmClientMain = nullptr;
    Application->ResetErrorReport();
    Application->Initialize();
}

// The answering routine is queued before CreateForm, because the dialog runs modally inside that
// call. The zero-delay timer fires from the dialog's own event loop.
void ClientStartupTest::StartClient(const TLoginAnswer& answer) {
    QElapsedTimer started;
    started.start();
    QTimer::singleShot(0, [answer, started] { AnswerLoginDialog(answer, started); });
    // Standard error is captured around the whole start-up, so its diagnostic lines can be shown
    // when a test fails.
    testing::internal::CaptureStderr();
    Application->CreateForm(&client::dmClientMain);
    // Qt's own warnings may share standard error; the client's lines begin with its name.
    const QStringList lines =
        QString::fromStdString(testing::internal::GetCapturedStderr()).split(u'\n');
    // Lines without the prefix are dropped; when none remain, the output is an empty string.
    FStartupOutput = lines.filter(QRegularExpression(QStringLiteral("^Dossiva: "))).join(u'\n');
}

// Writes a whole form design as text. It holds the main window and a page control with two pages.
// The entry page holds the four state buttons followed by the given controls. The search page
// holds the grid and the search button, then the given controls. The lines end in CR LF, the last
// one included.
QString StoredForm(const QStringList& editControls, const QStringList& searchControls) {
    QStringList lines = {
        QStringLiteral("object frmClientMain: TfrmClientMain"),
        QStringLiteral("  Left = 200"),
        QStringLiteral("  Top = 107"),
        QStringLiteral("  Width = 544"),
        QStringLiteral("  Height = 375"),
        QStringLiteral("  Caption = 'Dossiva Document Store'"),
        QStringLiteral("  Position = poScreenCenter"),
        QStringLiteral("  Visible = True"),
        QStringLiteral("  OnShow = FormShow"),
        QStringLiteral("  PixelsPerInch = 96"),
        QStringLiteral("  TextHeight = 13"),
        QStringLiteral("  object pcData: TPageControl"),
        QStringLiteral("    Left = 0"),
        QStringLiteral("    Top = 0"),
        QStringLiteral("    Width = 536"),
        QStringLiteral("    Height = 329"),
        QStringLiteral("    ActivePage = tsEdit"),
        QStringLiteral("    Align = alClient"),
        QStringLiteral("    TabOrder = 0"),
        QStringLiteral("    object tsEdit: TTabSheet"),
        QStringLiteral("      Caption = 'Felvitel'"),
    };
    // Appends one button block at left 440, with its caption taken from its own name and its
    // OnClick set to "<name>Click". A non-empty `extra` adds one more property line, such as Kind.
    const auto button = [&lines](const QString& name, int top, int tabOrder, const QString& extra) {
        lines << QStringLiteral("      object %1: TKOVBtn").arg(name)
              << QStringLiteral("        Left = 440") << QStringLiteral("        Top = %1").arg(top)
              << QStringLiteral("        Width = 75") << QStringLiteral("        Height = 25")
              << QStringLiteral("        Caption = %1").arg(FormString(name))
              << QStringLiteral("        TabOrder = %1").arg(tabOrder)
              << QStringLiteral("        OnClick = %1Click").arg(name);
        if (!extra.isEmpty())
            lines << QStringLiteral("        ") + extra;
        lines << QStringLiteral("      end");
    };
    // Tops step by 32 from 8 and tab orders run from 0 to 3, so the buttons stack as New, Modify,
    // Save, Cancel.
    button(QStringLiteral("btnNew"), 8, 0, {});
    button(QStringLiteral("btnModify"), 40, 1, {});
    button(QStringLiteral("btnSave"), 72, 2, QStringLiteral("Kind = bkOK"));
    button(QStringLiteral("btnCancel"), 104, 3, QStringLiteral("Kind = bkCancel"));
    // The caller's control lines get six blanks, which puts their object lines at the depth of the
    // buttons inside tsEdit.
    for (const QString& line : editControls)
        lines << QStringLiteral("      ") + line;
    // Closes tsEdit and opens tsSearch. Its grid is aligned to the bottom and bound to
    // dmClientMain.dtsGetMainData, and a double click on it goes to dbgSearchDblClick.
    lines << QStringLiteral("    end") << QStringLiteral("    object tsSearch: TTabSheet")
          << QStringLiteral("      Caption = %1").arg(FormString(QStringLiteral("Keresés")))
          << QStringLiteral("      ImageIndex = 1")
          << QStringLiteral("      object dbgSearch: TDBGrid") << QStringLiteral("        Left = 0")
          << QStringLiteral("        Top = 178") << QStringLiteral("        Width = 528")
          << QStringLiteral("        Height = 120") << QStringLiteral("        Align = alBottom")
          << QStringLiteral("        DataSource = dmClientMain.dtsGetMainData")
          << QStringLiteral("        TabOrder = 0")
          << QStringLiteral("        OnDblClick = dbgSearchDblClick")
          << QStringLiteral("      end");
    // btnSearch is the one button marked Default = True and sits at top 136, above the
    // bottom-aligned grid.
    lines << QStringLiteral("      object btnSearch: TKOVBtn")
          << QStringLiteral("        Left = 440") << QStringLiteral("        Top = 136")
          << QStringLiteral("        Width = 75") << QStringLiteral("        Height = 25")
          << QStringLiteral("        Caption = %1").arg(FormString(QStringLiteral("Keresés")))
          << QStringLiteral("        Default = True") << QStringLiteral("        TabOrder = 1")
          << QStringLiteral("        OnClick = btnSearchClick") << QStringLiteral("      end");
    for (const QString& line : searchControls)
        lines << QStringLiteral("      ") + line;
    // Closes tsSearch, then pcData, then the form object itself.
    lines << QStringLiteral("    end") << QStringLiteral("  end") << QStringLiteral("end");
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
