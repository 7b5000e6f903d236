// The sample database that the README's run command makes: its stored design starts the client
// and finds the sample documents.

#include "client/ClientMain.h"
#include "client/ClientMainDataModule.h"
#include "db/SampleDatabase.h"
#include "db/SampleDesign.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "tests/client/ClientFixture.h"
#include "tests/support/SampleDatabaseCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using client::frmClientMain;

namespace {

class SampleDesignTest : public ClientStartupTest {
  protected:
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
        sqlite3* db = nullptr;
        const QByteArray path = QDir(FDir.path()).filePath(kSampleDatabaseFile).toUtf8();
        EXPECT_EQ(sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "select FormData from UserGroup where UserGroupName = ?", -1,
                           &statement, nullptr);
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
    QTemporaryDir FDir;
};

TEST_F(SampleDesignTest, ClerkStartsOnTheStoredDesign) {
    StartClient({QStringLiteral("kovacs.anna"), SamplePassword()});
    ASSERT_TRUE(frmClientMain && frmClientMain->Showing()) << StartupOutput().toStdString();
    EXPECT_TRUE(Reported().isEmpty()) << Reported().join(u'\n').toStdString();
    auto* grid = dynamic_cast<TDBGrid*>(frmClientMain->FindComponent(QStringLiteral("dbgSearch")));
    ASSERT_TRUE(grid);
    QStringList titles;
    for (int i = 0; i < grid->Columns()->Count(); ++i)
        titles << grid->Columns()->Items(i)->Title()->Caption();
    EXPECT_EQ(titles, (QStringList{"ID", "Tárgy", "Összeg (Ft)", "Dátum", "Sürgős", "Település"}));
    EXPECT_EQ(frmClientMain->State(), client::TfrmClientMain::StateIdle);
}

TEST_F(SampleDesignTest, AdministratorsGroupHasNoDesignForTheClient) {
    StartClient({QStringLiteral("admin"), SamplePassword()});
    EXPECT_FALSE(frmClientMain);
    EXPECT_TRUE(StartupOutput().startsWith(QStringLiteral("Dossiva: start-up failed: ")))
        << StartupOutput().toStdString();
}

// The builder stores the file as it stands, so the database holds what the designer saves.
TEST_F(SampleDesignTest, StoredDesignIsTheDesignFileByteForByte) {
    QFile file(QStringLiteral(DOSSIVA_SOURCE_DIR "/db/SampleDesign.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = StoredDesign();
    EXPECT_EQ(stored, file.readAll());
    EXPECT_EQ(SampleDesignText(), stored);
}

// The README's run path: log in, search, open a found document.
TEST_F(SampleDesignTest, ClerkFindsAndOpensTheSampleDocuments) {
    StartClient({QStringLiteral("kovacs.anna"), SamplePassword()});
    ASSERT_TRUE(frmClientMain && frmClientMain->Showing()) << StartupOutput().toStdString();
    auto* pages =
        dynamic_cast<TPageControl*>(frmClientMain->FindComponent(QStringLiteral("pcData")));
    auto* search =
        dynamic_cast<TTabSheet*>(frmClientMain->FindComponent(QStringLiteral("tsSearch")));
    pages->SetActivePage(search);
    auto* button =
        dynamic_cast<TControl*>(frmClientMain->FindComponent(QStringLiteral("btnSearch")));
    QTest::mouseClick(button->Widget(), Qt::LeftButton);
    auto* grid = dynamic_cast<TDBGrid*>(frmClientMain->FindComponent(QStringLiteral("dbgSearch")));
    ASSERT_TRUE(grid->DataSource() && grid->DataSource()->DataSet());
    EXPECT_EQ(grid->DataSource()->DataSet()->RecordCount(), 3);
    EXPECT_TRUE(Reported().isEmpty()) << Reported().join(u'\n').toStdString();
}

}  // namespace
