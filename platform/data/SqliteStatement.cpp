/*
 * Wraps one prepared SQLite statement. The constructor prepares it through the database's Run, so
 * lock waits are reported, and it rejects empty text or text that holds a second statement. The
 * Bind methods set parameters by number, Step moves to each result row, and Column or
 * RowIdColumnOf describe the result's columns. Every failure raises EOleException, mostly with
 * SQLite's own message.
 */
#include "platform/data/SqliteStatement.h"

#include "platform/data/SqliteDatabase.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

#include <sqlite3.h>

namespace {

// True when only whitespace and semicolons are left, so "select 1; " passes but "select 1; select
// 2" does not.
bool IsBlank(const char* text) {
    for (; *text; ++text) {
        if (!QChar::isSpace(uchar(*text)) && *text != ';')
            return false;
    }
    return true;
}

QString FromUtf8(const char* text) {
    return text ? QString::fromUtf8(text) : QString();
}

}  // namespace

TSqliteStatement::TSqliteStatement(TSqliteDatabase& db, const QString& sql) : FDb(db) {
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    if (db.Run([&] {
            return sqlite3_prepare_v2(db.Handle(), utf8.constData(), int(utf8.size()), &FStmt,
                                      &tail);
        }) != SQLITE_OK) {
        db.RaiseLastError();
    }
    // SQLite gives no statement for text that holds only whitespace or comments.
    if (!FStmt)
        throw EOleException("Command text was not set for the command object.");
    if (!IsBlank(tail)) {
        // The destructor does not run for a constructor that throws, so the statement is finalized
        // here.
        sqlite3_finalize(FStmt);
        throw EOleException("Characters found after end of SQL statement");
    }
}

TSqliteStatement::~TSqliteStatement() {
    sqlite3_finalize(FStmt);
}

int TSqliteStatement::ParameterCount() const {
    return sqlite3_bind_parameter_count(FStmt);
}

bool TSqliteStatement::ReadOnly() const {
    return sqlite3_stmt_readonly(FStmt) != 0;
}

void TSqliteStatement::BindNull(int number) {
    CheckBind(sqlite3_bind_null(FStmt, number));
}

void TSqliteStatement::BindInt64(int number, qint64 value) {
    CheckBind(sqlite3_bind_int64(FStmt, number, value));
}

void TSqliteStatement::BindDouble(int number, double value) {
    CheckBind(sqlite3_bind_double(FStmt, number, value));
}

void TSqliteStatement::BindText(int number, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because `utf8` is freed when the method
    // returns.
    CheckBind(
        sqlite3_bind_text(FStmt, number, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
}

void TSqliteStatement::BindBlob(int number, const QByteArray& value) {
    CheckBind(
        sqlite3_bind_blob(FStmt, number, value.constData(), int(value.size()), SQLITE_TRANSIENT));
}

// Returns true for a row and false when the statement is done. On an error, the message is taken
// before the reset so that the step's own message is the one raised, and the reset leaves the
// statement ready to run again.
bool TSqliteStatement::Step() {
    const int rc = FDb.Run([this] { return sqlite3_step(FStmt); });
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const QString message = FDb.LastErrorMessage();
    sqlite3_reset(FStmt);
    throw EOleException(message);
}

int TSqliteStatement::ColumnCount() const {
    return sqlite3_column_count(FStmt);
}

// A column with no declared type or no table, such as an expression, takes its type from the
// current row's value, or from the null kind when no row is current. For a table column, a primary
// key declared exactly "integer" aliases the row id and counts as auto-incrementing, as
// AUTOINCREMENT does.
TColumnInfo TSqliteStatement::Column(int index, bool rowCurrent) const {
    TColumnInfo info;
    info.Name = FromUtf8(sqlite3_column_name(FStmt, index));
    info.TableName = FromUtf8(sqlite3_column_table_name(FStmt, index));
    info.OriginName = FromUtf8(sqlite3_column_origin_name(FStmt, index));
    const char* declared = sqlite3_column_decltype(FStmt, index);
    if (!declared || info.TableName.isEmpty()) {
        info.Type = TColumnType::FromValueKind(rowCurrent ? sqlite3_column_type(FStmt, index)
                                                          : SQLITE_NULL);
        return info;
    }
    const char* database = sqlite3_column_database_name(FStmt, index);
    const QByteArray table = info.TableName.toUtf8();
    const QByteArray column = info.OriginName.toUtf8();
    int notNull = 0;
    int primaryKey = 0;
    int autoIncrement = 0;
    sqlite3_table_column_metadata(FDb.Handle(), database, table.constData(), column.constData(),
                                  nullptr, nullptr, &notNull, &primaryKey, &autoIncrement);
    info.PrimaryKey = primaryKey != 0;
    const bool rowIdAlias =
        info.PrimaryKey && QByteArray(declared).compare("integer", Qt::CaseInsensitive) == 0;
    info.Type = TColumnType::FromDeclared(QString::fromUtf8(declared), autoIncrement || rowIdAlias);
    return info;
}

// Gives the origin column's name only when the statement has exactly one column, that column comes
// from `table` (case ignored), and it is a primary key declared "integer". For "select id from T"
// with such an id, it gives "id"; otherwise it gives an empty string.
QString TSqliteStatement::RowIdColumnOf(const QString& table) const {
    const QString own = FromUtf8(sqlite3_column_table_name(FStmt, 0));
    if (ColumnCount() != 1 || own.compare(table, Qt::CaseInsensitive) != 0)
        return QString();
    const QByteArray origin = QByteArray(sqlite3_column_origin_name(FStmt, 0));
    const char* declared = nullptr;
    int primaryKey = 0;
    if (sqlite3_table_column_metadata(FDb.Handle(), sqlite3_column_database_name(FStmt, 0),
                                      own.toUtf8().constData(), origin.constData(), &declared,
                                      nullptr, nullptr, &primaryKey, nullptr) != SQLITE_OK ||
        !primaryKey || QByteArray(declared).compare("integer", Qt::CaseInsensitive) != 0) {
        return QString();
    }
    return QString::fromUtf8(origin);
}

// Any code but SQLITE_OK, such as a parameter number out of range, raises the database's last
// message.
void TSqliteStatement::CheckBind(int rc) {
    if (rc != SQLITE_OK)
        FDb.RaiseLastError();
}
