#include "platform/data/ADOQuery.h"

#include "platform/classes/StringList.h"
#include "platform/data/ADOConnection.h"
#include "platform/data/JetSql.h"
#include "platform/data/Parameters.h"
#include "platform/data/SqliteDatabase.h"
#include "platform/data/SqliteStatement.h"
#include "platform/rtl/SysUtils.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <limits>

namespace {

// A result of more rows than this is held by its row ids, and its rows read as they are reached.
constexpr int kRowsReadAtOnce = 1000;

QString QuotedName(const QString& name) {
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

void BindCell(TSqliteStatement& stmt, int number, const TCellValue& value) {
    switch (value.Type) {
        case TCellType::Null:
            stmt.BindNull(number);
            break;
        case TCellType::Integer:
            stmt.BindInt64(number, value.Int);
            break;
        case TCellType::Float:
            stmt.BindDouble(number, value.Float);
            break;
        case TCellType::Text:
            stmt.BindText(number, QString::fromUtf8(value.Bytes));
            break;
        case TCellType::Blob:
            stmt.BindBlob(number, value.Bytes);
            break;
    }
}

// The steps that SQLite takes for a statement; whether an index covers the result does not
// change the order of the rows.
QStringList QueryPlan(TSqliteDatabase& database, const QString& sql) {
    TSqliteStatement plan(database, QStringLiteral("explain query plan ") + sql);
    QStringList steps;
    while (plan.Step()) {
        steps << QString::fromUtf8(
                     reinterpret_cast<const char*>(sqlite3_column_text(plan.Handle(), 3)))
                     .replace(QStringLiteral("COVERING INDEX"), QStringLiteral("INDEX"));
    }
    return steps;
}

// The selection of a keyset's ids a range of row ids at a time, the result column of row ids
// as it names it, and the lowest and highest row id there are.
struct TIdRanges {
    std::function<std::unique_ptr<TSqliteStatement>()> PrepareIds;
    QString IdName;
    qint64 First = 0;
    qint64 Last = 0;
};

bool IsPlainScan(const QStringList& plan) {
    return plan.size() == 1 && plan.front().startsWith(QStringLiteral("SCAN ")) &&
           !plan.front().contains(QStringLiteral(" USING "));
}

// A table of that name and no other, with no index: SQLite cannot but go through it in row id
// order, whatever the condition, so its query plan need not be asked for. That costs as much as
// preparing the statement again, which a long list of values makes dear.
bool GoesInRowIdOrder(TSqliteDatabase& database, const QString& table) {
    TSqliteStatement check(
        database, QStringLiteral("select (select count(*) from pragma_table_list(?1)) = 1 and "
                                 "(select type from pragma_table_list(?1)) = 'table' and "
                                 "not exists (select 1 from pragma_index_list(?1))"));
    check.BindText(1, table);
    return check.Step() && sqlite3_column_int(check.Handle(), 0) == 1;
}

// Whether every result column bears its own name in the table, so that the condition means the
// same in a selection of the row ids alone.
bool KeepsColumnNames(const std::vector<TColumnInfo>& columns) {
    return std::all_of(columns.begin(), columns.end(), [](const TColumnInfo& column) {
        return column.Name.compare(column.OriginName, Qt::CaseInsensitive) == 0;
    });
}

// For a scan of the table in row id order: its ids can be found as they are reached, up to the
// highest row id there is now. When the selection of a range surely prepares, that waits for
// the first range, bound to the values of now: a long list of values costs as much to prepare
// as a large part of the scan.
std::optional<TIdRanges> IdRanges(TADOConnection& connection, TParameters* parameters,
                                  const QString& table, const TJetSql& idSql, int lowNumber,
                                  const std::vector<TColumnInfo>& columns) {
    const std::optional<TJetSql> rangeSql = idSql.RowIdRangeSelect(lowNumber);
    if (!rangeSql)
        return std::nullopt;
    TIdRanges ranges;
    try {
        // A result column's name in the condition fails here, not at the first range.
        if (!KeepsColumnNames(columns))
            connection.Prepare(*rangeSql, parameters, 2);
        ranges.IdName = connection.Prepare(*idSql.RowIdOfTable(), nullptr)->RowIdColumnOf(table);
    } catch (const EOleException&) {
        return std::nullopt;
    }
    ranges.PrepareIds = [&connection, sql = *rangeSql,
                         values = TADOConnection::BoundValues(*rangeSql, parameters)] {
        return connection.Prepare(sql, values, 2);
    };
    TSqliteStatement bounds(
        connection.Database(),
        QStringLiteral("select (select min(rowid) from %1), (select max(rowid) from %1)")
            .arg(QuotedName(table)));
    if (!bounds.Step() || sqlite3_column_type(bounds.Handle(), 0) != SQLITE_INTEGER)
        return std::nullopt;
    ranges.First = sqlite3_column_int64(bounds.Handle(), 0);
    ranges.Last = sqlite3_column_int64(bounds.Handle(), 1);
    if (ranges.First == std::numeric_limits<qint64>::min())
        return std::nullopt;
    return ranges;
}

// The row ids of the rows read, when they are in the order of their ids, as a scan of the table
// reads them; none otherwise.
TRowIds IdsRead(const TRecordCache& cache, int idColumn) {
    TRowIds ids;
    if (idColumn < 0)
        return ids;
    for (int i = 0; i < cache.KnownRowCount(); ++i) {
        const TCell& cell = cache.Row(i)[idColumn];
        if (cell.Type != TCellType::Integer || (!ids.IsEmpty() && cell.Int <= ids.Last()))
            return {};
        ids.Append(cell.Int);
    }
    return ids;
}

}  // namespace

DV_DEFINE_CLASS(TADOQuery, TDataSet) {
    c.Prop("Connection", &TADOQuery::Connection, &TADOQuery::SetConnection);
    c.Prop("CursorLocation", &TADOQuery::CursorLocation, &TADOQuery::SetCursorLocation)
        .Default(TCursorLocation::clUseClient);
    c.Prop("CursorType", &TADOQuery::CursorType, &TADOQuery::SetCursorType)
        .Default(TCursorType::ctKeyset);
    c.Prop("LockType", &TADOQuery::LockType, &TADOQuery::SetLockType)
        .Default(TADOLockType::ltOptimistic);
    c.Prop("ParamCheck", &TADOQuery::ParamCheck, &TADOQuery::SetParamCheck).Default(true);
    c.Prop("Parameters", &TADOQuery::Parameters, &TADOQuery::SetParameters);
    c.Prop("SQL", &TADOQuery::SQL, &TADOQuery::SetSQL);
}

TADOQuery::TADOQuery(TComponent* AOwner)
    : TDataSet(AOwner),
      FSQL(std::make_unique<TStringList>()),
      FParameters(std::make_unique<TParameters>(*this)) {
    FSQL->OnChange = [this] { SQLChanged(); };
}

TADOQuery::~TADOQuery() {
    Close();
    SetConnection(nullptr);
    FSQL->OnChange = nullptr;
}

void TADOQuery::SetConnection(TADOConnection* connection) {
    if (connection == FConnection)
        return;
    Close();
    if (FConnection) {
        FConnection->UnRegisterClient(this);
        FConnection->RemoveFreeNotification(this);
    }
    FConnection = connection;
    if (FConnection) {
        FConnection->RegisterClient(this);
        FConnection->FreeNotification(this);
    }
}

TStrings* TADOQuery::SQL() const {
    return FSQL.get();
}

void TADOQuery::SetSQL(TStrings* sql) {
    FSQL->Assign(sql);
}

void TADOQuery::SetParameters(TParameters* parameters) {
    FParameters->Assign(parameters);
}

int TADOQuery::ExecSQL() {
    TADOConnection& connection = CheckConnection();
    auto stmt = connection.Prepare(Translated(), FParameters.get());
    while (stmt->Step()) {
    }
    return stmt->ReadOnly() ? 0 : connection.Database().Changes();
}

void TADOQuery::InternalOpen() {
    TADOConnection& connection = CheckConnection();
    const TJetSql sql = Translated();  // a copy shares the text
    // Not held while the result is open: a long statement's translation is large.
    FTranslated.reset();
    FTranslatedText.clear();
    auto stmt = connection.Prepare(sql, FParameters.get());
    if (stmt->ColumnCount() == 0)
        DatabaseError(QStringLiteral("CommandText does not return a result set"));
    bool row = stmt->Step();
    std::vector<TColumnInfo> columns;
    for (int i = 0; i < stmt->ColumnCount(); ++i)
        columns.push_back(stmt->Column(i, row));
    BindFields(std::move(columns));
    for (int read = 0; row && read < kRowsReadAtOnce; row = stmt->Step(), ++read)
        Cache().AppendRow(stmt->Handle());
    // Still inside the statement's read, so the ids are of the same rows.
    if (row && OpenKeyset(sql))
        return;
    for (; row; row = stmt->Step())
        Cache().AppendRow(stmt->Handle());
}

const TJetSql& TADOQuery::Translated() const {
    const QString text = FSQL->Text();
    if (!FTranslated || text != FTranslatedText) {
        FTranslated = std::make_unique<TJetSql>(TJetSql::Translate(text));
        FTranslatedText = text;
    }
    return *FTranslated;
}

// Holds the result by row ids when it is a plain selection from one table and the selection of
// its row ids finds the same rows in the same order; false leaves the rows read so far alone.
bool TADOQuery::OpenKeyset(const TJetSql& sql) {
    const std::optional<TJetSql> idSql = sql.RowIdSelect();
    const QString table = SourceTable();
    if (!idSql || table.isEmpty())
        return false;
    TADOConnection& connection = CheckConnection();
    TSqliteDatabase& database = connection.Database();
    std::optional<QStringList> plan;
    const auto planOf = [&]() -> const QStringList& {
        if (!plan)
            plan = QueryPlan(database, sql.Sql());
        return *plan;
    };
    const int lowNumber = sql.ParamCount() + 1;
    std::optional<TIdRanges> ranges;
    if (GoesInRowIdOrder(database, table) || IsPlainScan(planOf()))
        ranges = IdRanges(connection, FParameters.get(), table, *idSql, lowNumber, Columns());
    std::unique_ptr<TSqliteStatement> ids;
    if (!ranges) {
        try {
            ids = connection.Prepare(*idSql, FParameters.get());
        } catch (const EOleException&) {
            return false;  // a name of the result columns that the rest of the text uses
        }
    }
    const QString idName = ranges ? ranges->IdName : ids->RowIdColumnOf(table);
    if (idName.isEmpty() || (!ranges && planOf() != QueryPlan(database, idSql->Sql())))
        return false;
    int idColumn = -1;
    QStringList names;
    for (int i = 0; i < int(Columns().size()); ++i) {
        const TColumnInfo& column = Columns()[size_t(i)];
        names << QuotedName(column.OriginName);
        if (idColumn < 0 && column.OriginName.compare(idName, Qt::CaseInsensitive) == 0)
            idColumn = i;
    }
    QStringList placeholders;
    for (int i = 0; i < TRecordCache::KeysetBatch; ++i)
        placeholders << QStringLiteral("?");
    const QString selection = QStringLiteral("select rowid, %1 from %2 where rowid ")
                                  .arg(names.join(QStringLiteral(", ")), QuotedName(table));
    const QString readerSql =
        selection + QStringLiteral("in (%1)").arg(placeholders.join(QStringLiteral(", ")));
    TRowIds rowIds = ranges ? IdsRead(Cache(), idColumn) : TRowIds();
    while (ids && ids->Step())
        rowIds.Append(sqlite3_column_int64(ids->Handle(), 0));
    // The rows read so far are the scan's first: the ranges go on past them.
    const qint64 after = rowIds.IsEmpty() ? (ranges ? ranges->First - 1 : 0) : rowIds.Last();
    Cache().SetKeyset(
        std::move(rowIds), std::make_unique<TSqliteStatement>(database, readerSql),
        std::make_unique<TSqliteStatement>(database, selection + QStringLiteral("between ? and ?")),
        idColumn);
    if (ranges)
        Cache().SetIdSource(std::move(ranges->PrepareIds), lowNumber, after, ranges->Last);
    return true;
}

// The one table that every result column comes from; empty when some column is computed.
QString TADOQuery::SourceTable() const {
    QString table;
    for (const TColumnInfo& column : Columns()) {
        if (column.TableName.isEmpty() ||
            (!table.isEmpty() && column.TableName.compare(table, Qt::CaseInsensitive) != 0)) {
            return QString();
        }
        table = column.TableName;
    }
    return table;
}

void TADOQuery::InternalPost(int index, const std::vector<TCellValue>& values,
                             const std::vector<bool>& changed) {
    const QString table = TableOf(changed);
    QStringList assignments;
    std::vector<TCellValue> binds;
    for (size_t i = 0; i < changed.size(); ++i) {
        if (!changed[i])
            continue;
        assignments << QuotedName(Columns()[i].OriginName) + QStringLiteral(" = ?");
        binds.push_back(values[i]);
    }
    const QString criteria = RowCriteria(table, index, binds);
    const QString sql =
        QStringLiteral("update %1 set %2 where %3")
            .arg(QuotedName(table), assignments.join(QStringLiteral(", ")), criteria);
    if (ExecuteWrite(sql, binds) != 1)
        RowNotLocated(QStringLiteral("updating"));
}

void TADOQuery::InternalDelete(int index) {
    const QString table = TableOf(std::vector<bool>(Columns().size(), true));
    std::vector<TCellValue> binds;
    const QString criteria = RowCriteria(table, index, binds);
    const QString sql = QStringLiteral("delete from %1 where %2").arg(QuotedName(table), criteria);
    if (ExecuteWrite(sql, binds) != 1)
        RowNotLocated(QStringLiteral("deleting"));
}

void TADOQuery::InternalDeleteRows(const std::vector<int>& indexes, TRowsDeleted& result) {
    const QString table = TableOf(std::vector<bool>(Columns().size(), true));
    const int key = KeyColumn(table);
    if (key < 0 || indexes.size() == 1) {
        TDataSet::InternalDeleteRows(indexes, result);
        return;
    }
    QString marks;
    marks.reserve(qsizetype(indexes.size()) * 3);
    std::vector<TCellValue> binds;
    binds.reserve(indexes.size());
    for (const int index : indexes) {
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        const std::optional<qint64> id = Cache().RowIdOf(index, key);
        binds.push_back(id ? TCellValue::Integer(*id) : TCellValue::Of(Cache().Row(index)[key]));
    }
    const QString sql =
        QStringLiteral("delete from %1 where %2 in (%3)")
            .arg(QuotedName(table), QuotedName(Columns()[size_t(key)].OriginName), marks);
    result.Deleted = ExecuteWrite(sql, binds);
    // The rows that another client deleted before are gone too.
    result.Gone = indexes.size();
    CheckConnection().Database().LetOthersIn();
    if (result.Deleted != int(indexes.size()))
        RowNotLocated(QStringLiteral("deleting"));
}

// The one column of the result that is the table's whole key; -1 when there is none.
int TADOQuery::KeyColumn(const QString& table) const {
    int key = -1;
    for (int i = 0; i < int(Columns().size()); ++i) {
        const TColumnInfo& column = Columns()[size_t(i)];
        if (!column.PrimaryKey || column.TableName.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        if (key >= 0)
            return -1;
        key = i;
    }
    return key;
}

void TADOQuery::RowNotLocated(const QString& purpose) const {
    DatabaseError(QStringLiteral("Row cannot be located for %1. Some values may have been "
                                 "changed since it was last read.")
                      .arg(purpose));
}

bool TADOQuery::ColumnWritable(int column) const {
    const TColumnInfo& info = Columns()[size_t(column)];
    return !info.TableName.isEmpty() && info.Type.DataType != TFieldType::ftAutoInc;
}

void TADOQuery::Loaded() {
    TDataSet::Loaded();
    if (FParamCheck && FParameters->Count() == 0)
        FParameters->ParseSQL(Translated());
}

void TADOQuery::Notification(TComponent* component, TOperation operation) {
    TDataSet::Notification(component, operation);
    if (operation == TOperation::opRemove && component == FConnection)
        FConnection = nullptr;
}

void TADOQuery::SQLChanged() {
    Close();
    if (FParamCheck && !IsLoading())
        FParameters->ParseSQL(Translated());
}

TADOConnection& TADOQuery::CheckConnection() const {
    if (!FConnection)
        DatabaseError(QStringLiteral("Missing Connection or ConnectionString"));
    return *FConnection;
}

// The one table that the given columns come from; computed columns take no part.
QString TADOQuery::TableOf(const std::vector<bool>& columns) const {
    QString table;
    for (size_t i = 0; i < columns.size(); ++i) {
        const QString& own = Columns()[i].TableName;
        if (!columns[i] || own.isEmpty())
            continue;
        if (!table.isEmpty() && own.compare(table, Qt::CaseInsensitive) != 0)
            DatabaseError(QStringLiteral("Cannot change rows that join more than one table"));
        table = own;
    }
    if (table.isEmpty())
        DatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    return table;
}

// The row as it was read: by the table's key when the result holds it, else by every value that
// the result holds of that table.
QString TADOQuery::RowCriteria(const QString& table, int index,
                               std::vector<TCellValue>& binds) const {
    const TCell* row = Cache().Row(index);
    QStringList keys;
    QStringList all;
    std::vector<TCellValue> keyValues;
    std::vector<TCellValue> allValues;
    for (size_t i = 0; i < Columns().size(); ++i) {
        const TColumnInfo& column = Columns()[i];
        if (column.TableName.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        const QString name = QuotedName(column.OriginName);
        all << name + QStringLiteral(" is ?");
        allValues.push_back(TCellValue::Of(row[i]));
        if (column.PrimaryKey) {
            keys << name + QStringLiteral(" = ?");
            keyValues.push_back(TCellValue::Of(row[i]));
        }
    }
    if (!keys.isEmpty()) {
        for (TCellValue& value : keyValues)
            binds.push_back(std::move(value));
        return keys.join(QStringLiteral(" and "));
    }
    for (TCellValue& value : allValues)
        binds.push_back(std::move(value));
    // Of rows that are alike in every value, exactly one is changed.
    return QStringLiteral("rowid = (select rowid from %1 where %2 limit 1)")
        .arg(QuotedName(table), all.join(QStringLiteral(" and ")));
}

int TADOQuery::ExecuteWrite(const QString& sql, const std::vector<TCellValue>& binds) {
    TSqliteDatabase& database = CheckConnection().Database();
    TSqliteStatement stmt(database, sql);
    for (size_t i = 0; i < binds.size(); ++i)
        BindCell(stmt, int(i + 1), binds[i]);
    while (stmt.Step()) {
    }
    return database.Changes();
}
