#pragma once

// One open SQLite database: opened for reading and writing, never created; waits for locks that
// other programs hold instead of failing at once, in short slices that the lock-wait watcher hears
// of; its "like" and its NOCASE collation ignore the case of every letter.
// Every failure raises EOleException with SQLite's own message.

#include <QElapsedTimer>
#include <QString>

#include <memory>

struct sqlite3;

class TSqliteDatabase {
  public:
    TSqliteDatabase(const QString& path, int busyTimeoutMs);
    ~TSqliteDatabase();
    TSqliteDatabase(const TSqliteDatabase&) = delete;
    TSqliteDatabase& operator=(const TSqliteDatabase&) = delete;

    const QString& Path() const { return FPath; }
    sqlite3* Handle() const { return FDb.get(); }
    // How long a statement waits for a lock before it fails with "database is locked".
    void SetBusyTimeout(int milliseconds) { FBusyTimeoutMs = milliseconds; }

    // While one lives, a statement that finds the database locked fails at once instead of
    // waiting, and the guard tells that it did: work that can be done later does not hold the
    // program up.
    class TNoWait {
      public:
        explicit TNoWait(TSqliteDatabase& database);
        ~TNoWait();
        TNoWait(const TNoWait&) = delete;
        TNoWait& operator=(const TNoWait&) = delete;

        bool Refused() const { return FDatabase.FRefused; }

      private:
        TSqliteDatabase& FDatabase;
        bool FSaved;
    };
    // Makes one SQLite call that may wait for a lock (prepare, step, exec) and tells the watcher
    // when a wait that it began is over.
    template <class Call>
    int Run(Call call);
    int Changes() const;
    // Leaves the database free for long enough that a statement of another program that waits
    // for it gets it: a run of changes would otherwise keep it out until the run is over.
    void LetOthersIn() const;
    // Runs a statement without parameters or result rows.
    void Execute(const QString& sql);

    [[noreturn]] void RaiseLastError() const;
    QString LastErrorMessage() const;

  private:
    static int BusyHandler(void* database, int count);
    bool WaitForLock(int count);
    void EndWait();
    void RegisterFunctions();
    void CheckReadable();

    struct TCloser {
        void operator()(sqlite3* db) const;
    };

    QString FPath;
    std::unique_ptr<sqlite3, TCloser> FDb;
    int FBusyTimeoutMs = 0;
    QElapsedTimer FWaitStart;  // since the current run of retries began
    bool FWaiting = false;     // the watcher heard that a wait began
    bool FNoWait = false;
    bool FRefused = false;  // a lock was not waited for under TNoWait
};

template <class Call>
int TSqliteDatabase::Run(Call call) {
    const int rc = call();
    EndWait();
    return rc;
}
