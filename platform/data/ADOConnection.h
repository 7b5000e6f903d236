#pragma once

// TADOConnection: the one database connection of a program. ConnectionString is
// "FILE NAME=<path of the data-link file>" (or the data-link file's own init string); the file
// names the provider, which must be SQLite, and the database, which is opened for reading and
// writing and never created. A statement that meets a lock held by another program waits up to
// CommandTimeout seconds, then fails with "database is locked"; the connection stays usable.
// There are no transactions: every statement takes effect on its own.

#include "platform/data/CustomConnection.h"
#include "platform/data/DataTypes.h"

#include <QString>

#include <memory>
#include <vector>

class TJetSql;
class TParameter;
class TParameters;
struct TBoundValue;
class TSqliteDatabase;
class TSqliteStatement;

class TADOConnection : public TCustomConnection {
    DV_CLASS(TADOConnection)
  public:
    explicit TADOConnection(TComponent* AOwner);
    ~TADOConnection() override;

    const QString& ConnectionString() const { return FConnectionString; }
    // Replaces the connection string; closes the connection when it is open.
    void SetConnectionString(const QString& text);
    // The provider named on the component; the data-link file's provider takes its place.
    const QString& Provider() const { return FProvider; }
    void SetProvider(const QString& provider) { FProvider = provider; }
    // Kept for stored forms: SQLite always shares the database for reading and writing.
    TConnectMode Mode() const { return FMode; }
    void SetMode(TConnectMode mode) { FMode = mode; }
    // Kept for stored forms: connecting returns once the database is open.
    TConnectOption ConnectOptions() const { return FConnectOptions; }
    void SetConnectOptions(TConnectOption options) { FConnectOptions = options; }
    // Seconds a statement waits for another program's lock; 0 waits without end.
    int CommandTimeout() const { return FCommandTimeout; }
    void SetCommandTimeout(int seconds);

    // The open database; raises "Connection is not open" when closed.
    TSqliteDatabase& Database() const;
    // Prepares a statement (opening the connection when needed) and binds each of its
    // parameters to the parameter of that name.
    // The last `ownNumbers` placeholders are the caller's to bind.
    std::unique_ptr<TSqliteStatement> Prepare(const TJetSql& sql, const TParameters* parameters,
                                              int ownNumbers = 0);
    // The same with the values of the statement's parameters taken earlier, one for each name.
    std::unique_ptr<TSqliteStatement> Prepare(const TJetSql& sql,
                                              const std::vector<TBoundValue>& values,
                                              int ownNumbers = 0);
    // The types and values of the parameters that the statement's names stand for, now.
    static std::vector<TBoundValue> BoundValues(const TJetSql& sql, const TParameters* parameters);

  protected:
    void DoConnect() override;
    void DoDisconnect() override;
    bool GetConnected() const override { return static_cast<bool>(FDatabase); }

  private:
    std::unique_ptr<TSqliteStatement> PrepareUnbound(const TJetSql& sql, int ownNumbers);
    static const TParameter& ParameterOf(const TJetSql& sql, const TParameters* parameters,
                                         int index);
    QString DataSourcePath() const;
    int BusyTimeoutMs() const;

    QString FConnectionString;
    QString FProvider;
    TConnectMode FMode = TConnectMode::cmUnknown;
    TConnectOption FConnectOptions = TConnectOption::coConnectUnspecified;
    int FCommandTimeout = 30;
    std::unique_ptr<TSqliteDatabase> FDatabase;
};
