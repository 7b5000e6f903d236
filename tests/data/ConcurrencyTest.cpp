// Several programs on one database file: nothing is lost, each reads its own identity, and a
// lock held elsewhere makes a statement wait instead of failing at once.

#include "DataFixture.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSet>

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace {

class ConcurrencyTest : public DataFixture {};

// Four separate worker processes each get the data-link path, a row count of 100 and a tag w0 to
// w3, and all run against the same database file at once. Afterwards the table must hold exactly 4
// × 100 = 400 rows. It must also hold 400 distinct captions, so no insert was dropped and no two
// rows share a caption.
TEST_F(ConcurrencyTest, ProcessesInsertingAtOnceLoseNoRowAndReadTheirOwnIdentity) {
    constexpr int kProcesses = 4;
    constexpr int kRows = 100;
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int p = 0; p < kProcesses; ++p) {
        auto worker = std::make_unique<QProcess>();
        // ForwardedErrorChannel sends each worker's error output straight to the test's own
        // stderr, so a failing worker's message is visible.
        worker->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        worker->start(QStringLiteral(DOSSIVA_INSERT_WORKER),
                      {UdlPath(), QString::number(kRows), QStringLiteral("w%1").arg(p)});
        workers.push_back(std::move(worker));
    }
    for (auto& worker : workers) {
        // Each worker gets up to 120 seconds. ASSERT ends the test on a hang, so the counts below
        // are never checked against a partial run.
        ASSERT_TRUE(worker->waitForFinished(120000));
        EXPECT_EQ(worker->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(worker->exitCode(), 0);
    }
    TADOQuery* rows = Open(QStringLiteral("select Caption from Dictionary"));
    QSet<QString> captions;
    for (; !rows->Eof(); rows->Next())
        captions.insert(rows->Fields()->Fields(0)->AsString());
    EXPECT_EQ(rows->RecordCount(), kProcesses * kRows);
    EXPECT_EQ(captions.size(), kProcesses * kRows);
}

// Before each test, a second raw SQLite connection opens an exclusive transaction on the same
// file. Every statement on FConnection therefore meets a lock, with a command timeout of 1 until a
// test changes it.
class LockedDatabaseTest : public DataFixture {
  protected:
    void SetUp() override {
        DataFixture::SetUp();
        ASSERT_EQ(sqlite3_open_v2(DatabasePath().toUtf8().constData(), &FOther,
                                  SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(FOther, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
        FConnection->SetCommandTimeout(1);
    }
    // Only the second connection is closed here; if Release was never called, closing it also
    // rolls back its open transaction.
    void TearDown() override { sqlite3_close(FOther); }

    // Ends the exclusive transaction but keeps FOther open until TearDown.
    void Release() { sqlite3_exec(FOther, "commit", nullptr, nullptr, nullptr); }
    void Insert() {
        Exec(QStringLiteral("insert into DictionaryGroup (DictionaryGroupName) values ('x')"));
    }

    sqlite3* FOther = nullptr;
};

TEST_F(LockedDatabaseTest, AStatementWaitsThenFailsClearlyAndTheConnectionStaysUsable) {
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(MessageOf<EOleException>([&] { Insert(); }), QStringLiteral("database is locked"));
    // With a timeout of 1, the insert must have waited before failing; 900 ms rather than 1000
    // leaves room for timer granularity.
    EXPECT_GE(timer.elapsed(), 900);
    // A read is expected to meet the same lock as a write.
    EXPECT_EQ(MessageOf<EOleException>([&] { Open(QStringLiteral("select * from UserGroup")); }),
              QStringLiteral("database is locked"));
    Release();
    // After the lock is released, the same connection inserts one row and the count is 1. This
    // shows that the failed insert left nothing behind and that the connection still works.
    Insert();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from DictionaryGroup")).ToInt(), 1);
}

TEST_F(LockedDatabaseTest, AStatementGoesOnOnceTheLockIsReleased) {
    // A 10-second timeout lets the release, 300 ms later, come well within the wait.
    FConnection->SetCommandTimeout(10);
    std::thread releaser([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Release();
    });
    QElapsedTimer timer;
    timer.start();
    EXPECT_NO_THROW(Insert());
    releaser.join();
    // At least 250 ms (the 300 ms sleep less some slack) shows the insert really waited for the
    // release. Under 5000 ms shows it went on soon after the release rather than running out the
    // timeout.
    EXPECT_GE(timer.elapsed(), 250);
    EXPECT_LT(timer.elapsed(), 5000);
}

}  // namespace
