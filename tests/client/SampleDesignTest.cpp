// The sample database that the README's run command makes: its stored design starts the client.

#include "client/ClientMain.h"
#include "client/ClientMainDataModule.h"
#include "db/SampleDatabase.h"
#include "db/SampleDesign.h"
#include "platform/ui/DBGrids.h"
#include "tests/client/ClientFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

using client::frmClientMain;

namespace {

class SampleDesignTest : public ClientStartupTest {
  protected:
    void SetUp() override {
        ClientStartupTest::SetUp();
        BuildSampleDatabase(FDir.path());
        StoreSampleDesign(FDir.path());
        // The start-up reads the data-link file beside the running program.
        WriteDataLinkFile(QDir(QCoreApplication::applicationDirPath()).filePath(kDataLinkFile),
                          QDir(FDir.path()).filePath(kSampleDatabaseFile));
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

TEST_F(SampleDesignTest, DesignHoldsTheFieldsOfBothPages) {
    const QByteArray text = SampleDesignText();
    EXPECT_TRUE(text.startsWith("object frmClientMain: TfrmClientMain\r\n"));
    for (const char* name : {"edtTargy", "edtOsszeg", "dtpDatum", "chkSurgos", "edtTelepules",
                             "srcTargy", "srcOsszeg", "srcDatum", "srcSurgos", "srcTelepules"})
        EXPECT_TRUE(text.contains(QByteArray("object ") + name + ": ")) << name;
}

}  // namespace
