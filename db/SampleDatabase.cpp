/*
 * Builds a new SQLite database and its data-link file in a directory, optionally filling the
 * database with sample groups, users and dictionaries. Build first checks that neither file
 * exists. It then creates the tables from the schema script, inserts rows through Insert (one
 * prepared, bound and stepped statement per call) and writes the data-link file. Any exception on
 * the way removes both files and is rethrown. The unique_ptr deleters close the database and
 * finalize each statement on every exit path, including the exceptions that Fail raises. Passwords
 * are stored only as libsodium hash strings.
 */
#include "db/SampleDatabase.h"

#include "db/SchemaSql.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sodium.h>
#include <sqlite3.h>

#include <memory>

namespace {

// Lets unique_ptr close the handle, so the database is released even when creation throws part way
// through.
struct TDatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using TDatabasePtr = std::unique_ptr<sqlite3, TDatabaseCloser>;

struct TStatementFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using TStatementPtr = std::unique_ptr<sqlite3_stmt, TStatementFinalizer>;

// Appends SQLite's message for the handle's most recent error, so it must run before any other
// call on that handle replaces the message.
[[noreturn]] void Fail(sqlite3* db, const QString& what) {
    throw Exception("%s: %s", {what, QString::fromUtf8(sqlite3_errmsg(db))});
}

TDatabasePtr CreateDatabase(const QString& path) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The handle is owned before the result is checked, because sqlite3_open_v2 can hand back a
    // handle even when it fails; Fail reads its message and the deleter then closes it.
    TDatabasePtr db(raw);
    if (rc != SQLITE_OK)
        Fail(raw, QStringLiteral("Cannot create '%1'").arg(path));
    // sqlite3_exec runs the schema script's statements in turn and stops at the first error.
    if (sqlite3_exec(raw, kSchemaSql, nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail(raw, QStringLiteral("Cannot create the tables"));
    return db;
}

// Inserts one row; texts are bound as text, numbers as numbers.
qint64 Insert(sqlite3* db, const char* sql, std::initializer_list<Variant> values) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
        Fail(db, QString::fromUtf8(sql));
    TStatementPtr stmt(raw);
    // SQLite numbers parameters from 1, in the order of the ? placeholders.
    int number = 1;
    for (const Variant& value : values) {
        // Ordinal values, such as the qint64 group id, bind as 64-bit integers; everything else
        // goes through ToString and is bound as UTF-8 text.
        if (value.IsOrdinal()) {
            sqlite3_bind_int64(raw, number++, value.ToInt64());
        } else {
            const QByteArray text = value.ToString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because text is
            // destroyed at the end of this iteration, before the statement is stepped.
            sqlite3_bind_text(raw, number++, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
    }
    // An insert ends with SQLITE_DONE; any other result, such as a constraint failure, throws.
    if (sqlite3_step(raw) != SQLITE_DONE)
        Fail(db, QString::fromUtf8(sql));
    // The new row's rowid, which callers bind as the foreign key of dependent rows.
    return sqlite3_last_insert_rowid(db);
}

void InsertDictionary(sqlite3* db, const QString& name, const QStringList& captions) {
    // The group row goes first so its id can be bound to every entry; entries are stored in list
    // order.
    const qint64 group =
        Insert(db, "insert into DictionaryGroup (DictionaryGroupName) values (?)", {name});
    for (const QString& caption : captions) {
        Insert(db, "insert into Dictionary (Caption, DictionaryGroupID) values (?, ?)",
               {caption, group});
    }
}

void InsertSampleRows(sqlite3* db) {
    const qint64 admins =
        Insert(db, "insert into UserGroup (UserGroupName) values (?)", {"Adminisztrátorok"});
    const qint64 clerks =
        Insert(db, "insert into UserGroup (UserGroupName) values (?)", {"Ügyintézők"});
    const char* user =
        "insert into UserTable (UserLogin, UserPasswd, UserGroupID) values (?, ?, ?)";
    // Each HashPassword call draws a fresh salt, so the three users get different hashes of the
    // same password.
    const QString password = SamplePassword();
    Insert(db, user, {"admin", HashPassword(password), admins});
    Insert(db, user, {"kovacs.anna", HashPassword(password), clerks});
    Insert(db, user, {"nagy.peter", HashPassword(password), clerks});
    // Bukarest before Budapest: type-ahead must take the ascending order, not the stored one.
    InsertDictionary(db, "Település",
                     {"Bukarest", "Budapest", "Debrecen", "Győr", "Pécs", "Szeged",
                      "Székesfehérvár", "Érd", "Ózd", "Üllő"});
    InsertDictionary(
        db, "Iratfajta",
        {"Levél", "Számla", "Szerződés", "Jegyzőkönyv", "Határozat", "Árajánlat", "Ügyirat"});
}

void CheckFree(const QString& path) {
    if (QFileInfo::exists(path))
        throw Exception("'%s' already exists", {path});
}

void Build(const QString& dir, bool withRows) {
    if (!QDir().mkpath(dir))
        throw Exception("Cannot create directory '%s'", {dir});
    const QString dbPath = QDir(dir).filePath(kSampleDatabaseFile);
    const QString udlPath = QDir(dir).filePath(kDataLinkFile);
    // Both names are checked before anything is created, so a file that already exists is never
    // touched, not even by the cleanup below.
    CheckFree(dbPath);
    CheckFree(udlPath);
    try {
        {
            // The inner scope closes the database before the data-link file is written and before
            // a failed build removes the file.
            TDatabasePtr db = CreateDatabase(dbPath);
            if (withRows)
                InsertSampleRows(db.get());
        }
        WriteDataLinkFile(udlPath, kSampleDatabaseFile);
    } catch (...) {
        // A half-built database must not pass for a usable one.
        QFile::remove(dbPath);
        QFile::remove(udlPath);
        throw;
    }
}

}  // namespace

void BuildEmptyDatabase(const QString& dir) {
    Build(dir, false);
}

void BuildSampleDatabase(const QString& dir) {
    Build(dir, true);
}

// An unset or empty setting falls back to the default; a set value is decoded in the local 8-bit
// encoding.
QString SamplePassword() {
    const QByteArray setting = qgetenv(kSamplePasswordSetting);
    return setting.isEmpty() ? QString::fromLatin1(kDefaultSamplePassword)
                             : QString::fromLocal8Bit(setting);
}

QString HashPassword(const QString& password) {
    // sodium_init may be called again and again; it returns a negative value only on failure.
    if (sodium_init() < 0)
        throw Exception("The password library cannot start");
    const QByteArray utf8 = password.toUtf8();
    // crypto_pwhash_STRBYTES includes the terminating zero, so fromLatin1 reads the ASCII hash up
    // to that zero.
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, utf8.constData(), quint64(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw Exception("Not enough memory to hash a password");
    }
    return QString::fromLatin1(hash);
}

void WriteDataLinkFile(const QString& path, const QString& dataSource) {
    const QString text =
        QStringLiteral(
            "[oledb]\r\n"
            "; Dossiva database; a relative Data Source is relative to this file\r\n"
            "Provider=SQLite;Data Source=%1\r\n")
            .arg(dataSource);
    // The header's byte-order mark; text.size() counts UTF-16 code units, so the bytes appended
    // are twice that.
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    QFile file(path);
    // A short write counts as a failure, just as a failed open does.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw Exception("Cannot write '%s': %s", {path, file.errorString()});
}
