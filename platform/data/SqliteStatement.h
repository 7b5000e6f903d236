#pragma once

// One prepared SQLite statement. Exactly one statement per text, as Jet takes it; a failure to
// prepare or to step raises EOleException with SQLite's message and leaves the connection usable.

#include "platform/data/ColumnType.h"

#include <QByteArray>
#include <QString>

struct sqlite3_stmt;
class TSqliteDatabase;

struct TColumnInfo {
    QString Name;
    QString TableName;   // empty for a computed column
    QString OriginName;  // the table's own name of the column
    TColumnType Type;
    bool PrimaryKey = false;
};

class TSqliteStatement {
  public:
    TSqliteStatement(TSqliteDatabase& db, const QString& sql);
    ~TSqliteStatement();
    TSqliteStatement(const TSqliteStatement&) = delete;
    TSqliteStatement& operator=(const TSqliteStatement&) = delete;

    sqlite3_stmt* Handle() const { return FStmt; }
    TSqliteDatabase& Database() const { return FDb; }

    int ParameterCount() const;
    // The statement changes nothing in the database.
    bool ReadOnly() const;
    void BindNull(int number);
    void BindInt64(int number, qint64 value);
    void BindDouble(int number, double value);
    void BindText(int number, const QString& value);
    void BindBlob(int number, const QByteArray& value);

    // True while a row is there; false when the statement has run to its end.
    bool Step();
    int ColumnCount() const;
    // Declared types decide the field type; a computed column takes the kind of its value in
    // the current row, when there is one.
    TColumnInfo Column(int index, bool rowCurrent) const;
    // The table's name of its row id when the first result column is the row id of that table
    // (a column declared "rowid" that is not the row id does not count); empty otherwise.
    QString RowIdColumnOf(const QString& table) const;

  private:
    void CheckBind(int rc);

    TSqliteDatabase& FDb;
    sqlite3_stmt* FStmt = nullptr;
};
