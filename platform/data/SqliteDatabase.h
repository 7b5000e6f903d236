#pragma once

// One open SQLite database: opened for reading and writing, never created; waits for locks that
// other programs hold instead of failing at once; its "like" and its NOCASE collation ignore the
// case of every letter.
// Every failure raises EOleException with SQLite's own message.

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
    void SetBusyTimeout(int milliseconds);
    qint64 LastInsertRowId() const;
    int Changes() const;
    // Runs a statement without parameters or result rows.
    void Execute(const QString& sql);

    [[noreturn]] void RaiseLastError() const;
    QString LastErrorMessage() const;

  private:
    void RegisterFunctions();
    void CheckReadable();

    struct TCloser {
        void operator()(sqlite3* db) const;
    };

    QString FPath;
    std::unique_ptr<sqlite3, TCloser> FDb;
};
