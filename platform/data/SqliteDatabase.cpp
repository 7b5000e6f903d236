#include "platform/data/SqliteDatabase.h"

#include "platform/data/LockWait.h"
#include "platform/data/TextOrder.h"
#include "platform/data/UnicodeLike.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <memory>
#include <optional>

#include <sqlite3.h>
#include <unistd.h>

namespace {

// Short enough that the windows stay painted and the lock is taken soon after its release,
// also between the statements of another program's run of changes.
constexpr qint64 kWaitSliceMs = 2;

QByteArrayView TextArg(sqlite3_value* value) {
    const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QByteArrayView(data, sqlite3_value_bytes(value));
}

void DeletePattern(void* pattern) {
    delete static_cast<TLikePattern*>(pattern);
}

// like(pattern, text [, escape]). The pattern is read once per statement: SQLite keeps it with
// the argument for as long as the argument stays the same.
void LikeFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    }
    std::optional<char32_t> escape;
    if (argc == 3) {
        const QByteArrayView text = TextArg(argv[2]);
        qsizetype length = 0;
        escape = TLikePattern::FirstChar(text, &length);
        if (!escape || length != text.size()) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
    }
    const QByteArrayView text = TextArg(argv[1]);
    const auto* kept = static_cast<const TLikePattern*>(sqlite3_get_auxdata(context, 0));
    if (kept && kept->Escape() == escape) {
        sqlite3_result_int(context, kept->Matches(text) ? 1 : 0);
        return;
    }
    auto pattern = std::make_unique<TLikePattern>(TextArg(argv[0]), escape);
    const bool matches = pattern->Matches(text);
    sqlite3_set_auxdata(context, 0, pattern.release(), &DeletePattern);
    sqlite3_result_int(context, matches ? 1 : 0);
}

// Takes the place of SQLite's NOCASE, which folds only ASCII letters and orders by code: text
// columns declared NOCASE then compare as Jet compares them, "Á" equal to "á", and sort as a
// Hungarian reader expects.
int NoCaseCollation(void*, int leftBytes, const void* left, int rightBytes, const void* right) {
    return TTextOrder::Compare(QByteArrayView(static_cast<const char*>(left), leftBytes),
                               QByteArrayView(static_cast<const char*>(right), rightBytes));
}

}  // namespace

TSqliteDatabase::TSqliteDatabase(const QString& path, int busyTimeoutMs) : FPath(path) {
    const QFileInfo info(path);
    if (!info.exists())
        throw EOleException("Database '%s' does not exist", {path});
    if (!info.isFile())
        throw EOleException("Database '%s' is not a file", {path});
    // SQLite writes its journal beside the database: without that, every change would fail.
    const QString folder = info.absolutePath();
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0) {
        throw EOleException(
            "Database '%s' cannot be changed: no journal can be created in its "
            "folder '%s'",
            {path, folder});
    }
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    FDb.reset(db);
    if (rc != SQLITE_OK) {
        const QString message = db ? LastErrorMessage() : QString::fromUtf8(sqlite3_errstr(rc));
        throw EOleException("Cannot open database '%s': %s", {path, message});
    }
    sqlite3_extended_result_codes(db, 1);
    if (sqlite3_db_readonly(db, "main") == 1)
        throw EOleException("Database '%s' cannot be opened for writing", {path});
    SetBusyTimeout(busyTimeoutMs);
    sqlite3_busy_handler(db, &BusyHandler, this);
    RegisterFunctions();
    CheckReadable();
}

TSqliteDatabase::~TSqliteDatabase() = default;

void TSqliteDatabase::TCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

int TSqliteDatabase::BusyHandler(void* database, int count) {
    return static_cast<TSqliteDatabase*>(database)->WaitForLock(count) ? 1 : 0;
}

// SQLite asks again after each slice, counting from 0 for each new run of retries; the run gives
// up once the timeout has passed since its start, as SQLite's own timeout does.
bool TSqliteDatabase::WaitForLock(int count) {
    if (FNoWait) {
        FRefused = true;
        return false;
    }
    if (count == 0)
        FWaitStart.start();
    const qint64 left = FBusyTimeoutMs - FWaitStart.elapsed();
    if (left <= 0)
        return false;
    TLockWait* watcher = TLockWait::Watcher();
    if (watcher && !FWaiting) {
        FWaiting = true;
        watcher->WaitBegan();
    }
    if (watcher)
        watcher->WaitContinues();
    QThread::msleep(ulong(std::min(left, kWaitSliceMs)));
    return true;
}

TSqliteDatabase::TNoWait::TNoWait(TSqliteDatabase& database)
    : FDatabase(database), FSaved(database.FNoWait) {
    FDatabase.FNoWait = true;
    FDatabase.FRefused = false;
}

TSqliteDatabase::TNoWait::~TNoWait() {
    FDatabase.FNoWait = FSaved;
}

void TSqliteDatabase::EndWait() {
    if (!FWaiting)
        return;
    FWaiting = false;
    if (TLockWait* watcher = TLockWait::Watcher())
        watcher->WaitEnded();
}

int TSqliteDatabase::Changes() const {
    return sqlite3_changes(Handle());
}

// A few slices: a waiting program may be late to wake up on a busy machine.
void TSqliteDatabase::LetOthersIn() const {
    QThread::msleep(ulong(3 * kWaitSliceMs));
}

void TSqliteDatabase::Execute(const QString& sql) {
    const QByteArray utf8 = sql.toUtf8();
    if (Run([&] { return sqlite3_exec(Handle(), utf8.constData(), nullptr, nullptr, nullptr); }) !=
        SQLITE_OK) {
        RaiseLastError();
    }
}

void TSqliteDatabase::RaiseLastError() const {
    throw EOleException(LastErrorMessage());
}

QString TSqliteDatabase::LastErrorMessage() const {
    return QString::fromUtf8(sqlite3_errmsg(Handle()));
}

void TSqliteDatabase::RegisterFunctions() {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    for (int argc : {2, 3}) {
        if (sqlite3_create_function(Handle(), "like", argc, flags, nullptr, &LikeFunction, nullptr,
                                    nullptr) != SQLITE_OK) {
            RaiseLastError();
        }
    }
    // SQLite's own NOCASE is a UTF-8 one; only a UTF-8 one takes its place.
    if (sqlite3_create_collation(Handle(), "NOCASE", SQLITE_UTF8, nullptr, &NoCaseCollation) !=
        SQLITE_OK) {
        RaiseLastError();
    }
}

// SQLite reads the file lazily; a file that is no database must fail here, not at the first
// statement.
void TSqliteDatabase::CheckReadable() {
    const int rc = Run([&] {
        return sqlite3_exec(Handle(), "select count(*) from sqlite_master", nullptr, nullptr,
                            nullptr);
    });
    if (rc != SQLITE_OK)
        throw EOleException("Cannot open database '%s': %s", {FPath, LastErrorMessage()});
}
