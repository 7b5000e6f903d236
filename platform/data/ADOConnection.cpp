/*
 * Opens the SQLite database that the connection string names and prepares statements on it with
 * their ":name" parameters bound. Connecting works out the database path from the string, either
 * through a data-link file or from the string itself, and opens it with a busy timeout taken from
 * CommandTimeout. Disconnecting drops the database. Prepare opens the connection when it is
 * closed, checks that the placeholders are the parsed names plus the caller's own numbers, and
 * binds each name from the parameter collection or from values taken earlier by BoundValues.
 */
#include "platform/data/ADOConnection.h"

#include "platform/data/DataLinkFile.h"
#include "platform/data/JetSql.h"
#include "platform/data/Parameter.h"
#include "platform/data/Parameters.h"
#include "platform/data/SqliteDatabase.h"
#include "platform/data/SqliteStatement.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

#include <QDir>

#include <climits>

// The defaults registered here match the initial values of the fields, so properties left at their
// defaults are not stored.
DV_DEFINE_CLASS(TADOConnection, TCustomConnection) {
    c.Prop("CommandTimeout", &TADOConnection::CommandTimeout, &TADOConnection::SetCommandTimeout)
        .Default(30);
    c.Prop("ConnectionString", &TADOConnection::ConnectionString,
           &TADOConnection::SetConnectionString);
    c.Prop("ConnectOptions", &TADOConnection::ConnectOptions, &TADOConnection::SetConnectOptions)
        .Default(TConnectOption::coConnectUnspecified);
    c.Prop("Mode", &TADOConnection::Mode, &TADOConnection::SetMode)
        .Default(TConnectMode::cmUnknown);
    c.Prop("Provider", &TADOConnection::Provider, &TADOConnection::SetProvider);
}

TADOConnection::TADOConnection(TComponent* AOwner) : TCustomConnection(AOwner) {}

TADOConnection::~TADOConnection() {
    Close();
}

void TADOConnection::SetConnectionString(const QString& text) {
    if (text == FConnectionString)
        return;
    // Closing before the string is replaced means an open database always belongs to the current
    // string.
    Close();
    FConnectionString = text;
}

void TADOConnection::SetCommandTimeout(int seconds) {
    FCommandTimeout = seconds;
    // An open database takes the new timeout at once; a closed one takes it when DoConnect opens
    // it.
    if (FDatabase)
        FDatabase->SetBusyTimeout(BusyTimeoutMs());
}

TSqliteDatabase& TADOConnection::Database() const {
    if (!FDatabase)
        throw EOleException("Connection is not open");
    return *FDatabase;
}

std::unique_ptr<TSqliteStatement> TADOConnection::Prepare(const TJetSql& sql,
                                                          const TParameters* parameters,
                                                          int ownNumbers) {
    auto stmt = PrepareUnbound(sql, ownNumbers);
    // Parsed names are indexed from 0 and SQLite numbers placeholders from 1, so name i binds to
    // number i + 1; the numbers after ParamCount are left to the caller.
    for (int i = 0; i < sql.ParamCount(); ++i)
        ParameterOf(sql, parameters, i).BindTo(*stmt, i + 1);
    return stmt;
}

std::unique_ptr<TSqliteStatement> TADOConnection::Prepare(const TJetSql& sql,
                                                          const std::vector<TBoundValue>& values,
                                                          int ownNumbers) {
    Q_ASSERT(values.size() == size_t(sql.ParamCount()));
    auto stmt = PrepareUnbound(sql, ownNumbers);
    for (size_t i = 0; i < values.size(); ++i)
        values[i].BindTo(*stmt, int(i) + 1);
    return stmt;
}

std::vector<TBoundValue> TADOConnection::BoundValues(const TJetSql& sql,
                                                     const TParameters* parameters) {
    std::vector<TBoundValue> values;
    values.reserve(size_t(sql.ParamCount()));
    for (int i = 0; i < sql.ParamCount(); ++i)
        values.push_back(ParameterOf(sql, parameters, i).Bound());
    return values;
}

std::unique_ptr<TSqliteStatement> TADOConnection::PrepareUnbound(const TJetSql& sql,
                                                                 int ownNumbers) {
    Open();
    auto stmt = std::make_unique<TSqliteStatement>(*FDatabase, sql.Sql());
    // With two :name parameters and ownNumbers 2, the statement must hold exactly four
    // placeholders; any placeholder written another way makes the counts differ.
    if (stmt->ParameterCount() != sql.ParamCount() + ownNumbers)
        throw EOleException("The statement holds a parameter that is not written as :name");
    return stmt;
}

// Parameters parsed from the statement stand at their own place; looked for there first.
const TParameter& TADOConnection::ParameterOf(const TJetSql& sql, const TParameters* parameters,
                                              int index) {
    const QStringView name = sql.ParamName(index);
    // The parameter at the same index is tried first when its name matches through SameText, and
    // the collection is searched by name otherwise. A null collection always ends in the exception
    // below.
    const TParameter* parameter =
        parameters && index < parameters->Count() &&
                SameText(parameters->Params(index)->Name(), name)
            ? parameters->Params(index)
            : (parameters ? parameters->FindParam(name.toString()) : nullptr);
    if (!parameter)
        throw EOleException("No value given for one or more required parameters.");
    return *parameter;
}

void TADOConnection::DoConnect() {
    // DataSourcePath throws before anything is made, so a bad string leaves FDatabase empty and
    // the connection closed.
    FDatabase = std::make_unique<TSqliteDatabase>(DataSourcePath(), BusyTimeoutMs());
}

void TADOConnection::DoDisconnect() {
    FDatabase.reset();
}

QString TADOConnection::DataSourcePath() const {
    if (FConnectionString.trimmed().isEmpty())
        throw EOleException("ConnectionString is empty");
    const auto pairs = TDataLinkFile::ParseInitString(FConnectionString);
    const QString file = TDataLinkFile::Value(pairs, QStringLiteral("File Name"));
    // A "File Name" entry wins, and the rest of the string is then ignored.
    if (!file.isEmpty())
        return TDataLinkFile::Read(file).DataSource();
    QString initString = FConnectionString;
    // Only a string that names no provider gets the component's Provider put in front, as in
    // "Provider=SQLite;Data Source=a.db".
    if (TDataLinkFile::Value(pairs, QStringLiteral("Provider")).isEmpty())
        initString = QStringLiteral("Provider=%1;%2").arg(FProvider, initString);
    return TDataLinkFile::FromInitString(initString, QDir::currentPath(),
                                         QStringLiteral("ConnectionString"))
        .DataSource();
}

int TADOConnection::BusyTimeoutMs() const {
    // A timeout of 0 or below becomes INT_MAX milliseconds.
    if (FCommandTimeout <= 0)
        return INT_MAX;
    // Above 2147483 seconds the product would overflow int, so it is clamped; 30 seconds gives
    // 30000.
    return FCommandTimeout > INT_MAX / 1000 ? INT_MAX : FCommandTimeout * 1000;
}
