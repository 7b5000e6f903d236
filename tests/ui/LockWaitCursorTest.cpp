// A statement that waits for a lock that another connection holds shows the wait cursor for as
// long as it waits; the windows are repainted meanwhile, and nothing else is handled then.

#include "platform/data/SqliteDatabase.h"
#include "platform/data/SqliteStatement.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Forms.h"
#include "tests/support/MessageOf.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace {

using ::testing::Contains;
using ::testing::IsEmpty;

// Notes the cursor that shows over the program whenever it is painted, and the keys it gets.
class TProbe : public QWidget {
  public:
    QList<int> PaintedUnder;
    QList<int> Keys;

  protected:
    void paintEvent(QPaintEvent*) override {
        const QCursor* cursor = QApplication::overrideCursor();
        PaintedUnder << (cursor ? int(cursor->shape()) : -1);
    }
    void keyPressEvent(QKeyEvent* event) override { Keys << event->key(); }
};

class LockWaitCursorTest : public ::testing::Test {
  protected:
    // Opens FHolder as a second, raw sqlite connection to the same file and creates table t on it.
    // This happens before FDatabase opens the file, so FHolder can later hold a lock that
    // FDatabase's statements must wait for.
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        const QByteArray path = FDir.filePath(QStringLiteral("locked.db")).toUtf8();
        ASSERT_EQ(sqlite3_open(path.constData(), &FHolder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(FHolder, "create table t (x int)", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        FDatabase = std::make_unique<TSqliteDatabase>(QString::fromUtf8(path), 0);
    }
    void TearDown() override { sqlite3_close(FHolder); }

    // "begin exclusive" on FHolder holds the lock until Release commits. The query case expects
    // even a select on FDatabase to wait for it.
    void Lock() {
        ASSERT_EQ(sqlite3_exec(FHolder, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // The result is ignored because Release can run twice per case: once from the releaser thread
    // and once after join. In the released cases the second commit finds no open transaction.
    void Release() { sqlite3_exec(FHolder, "commit", nullptr, nullptr, nullptr); }

    QTemporaryDir FDir;
    sqlite3* FHolder = nullptr;
    std::unique_ptr<TSqliteDatabase> FDatabase;
};

TEST_F(LockWaitCursorTest, TheWaitCursorShowsWhileAStatementWaitsForALock) {
    // TimeoutMs becomes FDatabase's busy timeout. An empty ReleaseAfterMs keeps the lock until
    // after the statement returns, so with 300 ms the statement gives up and the expected message
    // is "database is locked". In the other cases the lock goes after 300 ms, well inside 10000
    // ms.
    const struct {
        const char* Name;
        int TimeoutMs;
        std::optional<int> ReleaseAfterMs;
        TCursor ProgramCursor;
        bool Query;
        QString Message;
    } cases[] = {
        {"released", 10000, 300, crDefault, false, QStringLiteral("no error")},
        {"timed out", 300, std::nullopt, crDefault, false, QStringLiteral("database is locked")},
        {"over the program's cursor", 10000, 300, crHandPoint, false, QStringLiteral("no error")},
        {"a query", 10000, 300, crDefault, true, QStringLiteral("no error")},
    };
    for (const auto& c : cases) {
        // The program cursor is set before the wait. The crHandPoint case then checks that it is
        // shown again once the wait cursor goes.
        Screen->SetCursor(c.ProgramCursor);
        TProbe probe;
        probe.resize(200, 100);
        probe.show();
        // The window is exposed and its first paints are handled, then PaintedUnder is cleared, so
        // only paints during the statement are counted.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&probe));
        QApplication::processEvents();
        probe.PaintedUnder.clear();
        FDatabase->SetBusyTimeout(c.TimeoutMs);
        ASSERT_NO_FATAL_FAILURE(Lock());
        // Both the repaint and the key are queued before the statement starts. The repaint must be
        // handled during the wait, while the key must stay queued until the statement ends.
        probe.update();
        QCoreApplication::postEvent(&probe,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
        // The lambda captures c by reference, which holds because join happens before the loop
        // moves on. With no release time the thread returns at once.
        std::thread releaser([&] {
            if (!c.ReleaseAfterMs)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(*c.ReleaseAfterMs));
            Release();
        });
        // The statement blocks this thread until the lock goes or the timeout passes. MessageOf
        // turns any EOleException into the compared text.
        const QString message = MessageOf<EOleException>([&] {
            if (!c.Query)
                FDatabase->Execute(QStringLiteral("insert into t values (1)"));
            else
                TSqliteStatement(*FDatabase, QStringLiteral("select count(*) from t")).Step();
        });
        // Join first so the two commits never overlap. The second commit also frees the timed-out
        // case's lock, which no thread released, before the next case locks again.
        releaser.join();
        Release();
        EXPECT_EQ(message, c.Message) << c.Name;
        // At least one paint during the wait must have seen Qt::WaitCursor as the override cursor.
        EXPECT_THAT(probe.PaintedUnder, Contains(int(Qt::WaitCursor))) << c.Name;
        EXPECT_THAT(probe.Keys, IsEmpty()) << c.Name;
        // Afterwards there is no override for crDefault, and the program cursor's shape otherwise.
        // So the wait leaves the program's own cursor as it was.
        const QCursor* after = QApplication::overrideCursor();
        if (c.ProgramCursor == crDefault)
            EXPECT_EQ(after, nullptr) << c.Name;
        else
            EXPECT_EQ(after ? after->shape() : Qt::ArrowCursor,
                      CursorToQCursor(c.ProgramCursor).shape())
                << c.Name;
        // Reset so the next case starts with no program cursor.
        Screen->SetCursor(crDefault);
        // The key waited for the statement's end.
        QApplication::processEvents();
        // After processEvents the held-back key arrives exactly once, so the wait kept it queued
        // rather than dropping it.
        EXPECT_EQ(probe.Keys, QList<int>({Qt::Key_A})) << c.Name;
    }
}

}  // namespace
