// The sample database that the README's run command makes: its stored design starts the client
// and finds the sample documents.

#include "client/ClientMain.h"
#include "client/ClientMainDataModule.h"
#include "db/SampleDatabase.h"
#include "db/SampleDesign.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/StdCtrls.h"
#include "tests/client/ClientFixture.h"
#include "tests/support/SampleDatabaseCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using client::frmClientMain;

namespace {

// Extends the client start-up fixture with a temporary directory that holds a copy of the sample
// database with the sample design stored in it. gtest builds a new fixture for every test, so each
// test works on its own copy, and one test's saved changes never reach another.
class SampleDesignTest : public ClientStartupTest {
  protected:
    // The base setup runs first. The database is then copied before the design is stored, because
    // the stored design is later read back from this copy.
    void SetUp() override {
        ClientStartupTest::SetUp();
        CopySampleDatabase(FDir.path());
        StoreSampleDesign(FDir.path());
        // The start-up reads the data-link file beside the running program.
        WriteDataLinkFile(QDir(QCoreApplication::applicationDirPath()).filePath(kDataLinkFile),
                          QDir(FDir.path()).filePath(kSampleDatabaseFile));
    }

    // The sample group's FormData as the database holds it.
    QByteArray StoredDesign() const {
        // Opens the copy read-only and reads FormData as a blob, so the bytes come back with no
        // text conversion. If no row matches the group, the result stays empty, and the byte
        // comparison then fails visibly.
        sqlite3* db = nullptr;
        const QByteArray path = QDir(FDir.path()).filePath(kSampleDatabaseFile).toUtf8();
        EXPECT_EQ(sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "select FormData from UserGroup where UserGroupName = ?", -1,
                           &statement, nullptr);
        // SQLITE_STATIC tells SQLite that the bound string outlives the statement, so SQLite does
        // not copy it.
        sqlite3_bind_text(statement, 1, kSampleDesignGroup, -1, SQLITE_STATIC);
        QByteArray text;
        if (sqlite3_step(statement) == SQLITE_ROW)
            text = QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, 0)),
                              sqlite3_column_bytes(statement, 0));
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return text;
    }

  private:
    // Removed with the fixture, together with the copied database inside it.
    QTemporaryDir FDir;
};

TEST_F(SampleDesignTest, ClerkStartsOnTheStoredDesign) {
    StartClient({QStringLiteral("kovacs.anna"), SamplePassword()});
    ASSERT_TRUE(frmClientMain && frmClientMain->Showing()) << StartupOutput().toStdString();
    EXPECT_TRUE(Reported().isEmpty()) << Reported().join(u'\n').toStdString();
    // The search grid's column titles come from the stored design, so the list below pins both the
    // order and the captions of its columns.
    auto* grid = dynamic_cast<TDBGrid*>(frmClientMain->FindComponent(QStringLiteral("dbgSearch")));
    ASSERT_TRUE(grid);
    QStringList titles;
    for (int i = 0; i < grid->Columns()->Count(); ++i)
        titles << grid->Columns()->Items(i)->Title()->Caption();
    EXPECT_EQ(titles, (QStringList{"ID", "Tárgy", "Összeg (Ft)", "Dátum", "Sürgős", "Település"}));
    EXPECT_EQ(frmClientMain->State(), client::TfrmClientMain::StateIdle);
}

TEST_F(SampleDesignTest, AdministratorsGroupHasNoDesignForTheClient) {
    // This user's group has no stored form. Start-up is expected to stop without creating the main
    // form and to print exactly this line.
    StartClient({QStringLiteral("admin"), SamplePassword()});
    EXPECT_FALSE(frmClientMain);
    EXPECT_EQ(StartupOutput().trimmed().toStdString(),
              "Dossiva: start-up failed: the group \"Adminisztrátorok\" has no stored form");
}

// The design was laid out for a font of about 5 pixels a character: each caption still fits the
// width that the design gives its control.
TEST_F(SampleDesignTest, CaptionsFitTheirControlsAsLaidOut) {
    StartClient({QStringLiteral("kovacs.anna"), SamplePassword()});
    ASSERT_TRUE(frmClientMain && frmClientMain->Showing()) << StartupOutput().toStdString();
    for (int i = 0; i < frmClientMain->ComponentCount(); ++i) {
        auto* control = dynamic_cast<TControl*>(frmClientMain->Components(i));
        // room is the width left for text. A check box loses 17 pixels for its box. A bitmap
        // button loses margins of 6 and 4 plus one glyph image, that is, the glyph width divided
        // by NumGlyphs. For example, a button 100 wide with a 64-pixel glyph of 4 images leaves
        // 100-6-16-4 = 74.
        int room = 0;
        if (auto* label = dynamic_cast<TCustomStaticText*>(control))
            room = label->Width();
        else if (auto* box = dynamic_cast<TCustomCheckBox*>(control))
            room = box->Width() - 17;
        else if (auto* button = dynamic_cast<TBitBtn*>(control))
            room = button->Width() - 6 - button->Glyph()->Width() / button->NumGlyphs() - 4;
        else
            continue;
        // Components that are not controls give null from the cast, match no branch and are
        // skipped by the continue.
        const QString caption = control->Caption();
        // The caption is measured in the widget's own font, so a font change on the form changes
        // the outcome.
        const int width = QFontMetrics(control->Widget()->font()).horizontalAdvance(caption);
        EXPECT_LE(width, room) << caption.toStdString();
    }
}

// The builder stores the file as it stands, so the database holds what the designer saves.
TEST_F(SampleDesignTest, StoredDesignIsTheDesignFileByteForByte) {
    // The path is built at compile time from the source-directory macro, so the comparison uses
    // the design file in the source tree.
    QFile file(QStringLiteral(DOSSIVA_SOURCE_DIR "/db/SampleDesign.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = StoredDesign();
    EXPECT_EQ(stored, file.readAll());
    EXPECT_EQ(SampleDesignText(), stored);
}

// The README's run path: log in, search, open a found document, change it, save it, search
// again and see the change; through the mouse and the keyboard.
TEST_F(SampleDesignTest, ClerkFindsOpensChangesAndFindsAgainTheSampleDocuments) {
    StartClient({QStringLiteral("kovacs.anna"), SamplePassword()});
    ASSERT_TRUE(frmClientMain && frmClientMain->Showing()) << StartupOutput().toStdString();
    const auto find = [](const char* name) {
        return dynamic_cast<TControl*>(frmClientMain->FindComponent(QString::fromLatin1(name)));
    };
    const auto click = [&find](const char* name) {
        QTest::mouseClick(find(name)->Widget(), Qt::LeftButton);
    };
    auto* pages = dynamic_cast<TPageControl*>(find("pcData"));
    pages->SetActivePage(dynamic_cast<TTabSheet*>(find("tsSearch")));
    click("btnSearch");
    auto* grid = dynamic_cast<TDBGrid*>(find("dbgSearch"));
    ASSERT_TRUE(grid->DataSource() && grid->DataSource()->DataSet());
    EXPECT_EQ(grid->DataSource()->DataSet()->RecordCount(), 3);
    auto* view = qobject_cast<QTableView*>(grid->Widget());
    ASSERT_NE(view, nullptr);
    // Column 1 is Tárgy according to the titles checked earlier, so this cell is the second row's
    // subject.
    const QModelIndex cell = view->model()->index(1, 1);
    const QString subject = view->model()->data(cell).toString();
    ASSERT_FALSE(subject.isEmpty());
    QWidget* window = frmClientMain->Widget()->window();
    // The double click is sent to the window at the cell's centre, mapped from viewport to window
    // coordinates. It therefore travels the same route as a real mouse click and should switch to
    // the edit page.
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {},
                       view->viewport()->mapTo(window, view->visualRect(cell).center()));
    ASSERT_EQ(pages->ActivePage(), find("tsEdit"));
    auto* box = qobject_cast<QLineEdit*>(find("edtTargy")->Widget());
    ASSERT_EQ(box->text(), subject);

    // btnModify makes the record editable. End moves the cursor so that the suffix is appended to
    // the existing subject. After btnSave the form is expected back in the viewing state.
    click("btnModify");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, " (javitva)");
    click("btnSave");
    EXPECT_EQ(frmClientMain->State(), client::TfrmClientMain::StateViewing);

    pages->SetActivePage(dynamic_cast<TTabSheet*>(find("tsSearch")));
    // The new search must still return three rows, one of them carrying the suffix. This shows
    // that the save changed the existing record rather than adding a new one.
    click("btnSearch");
    QStringList subjects;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        subjects << view->model()->data(view->model()->index(row, 1)).toString();
    EXPECT_TRUE(subjects.contains(subject + QStringLiteral(" (javitva)")))
        << subjects.join(u'|').toStdString();
    EXPECT_EQ(subjects.size(), 3);
    EXPECT_TRUE(Reported().isEmpty()) << Reported().join(u'\n').toStdString();
}

}  // namespace
