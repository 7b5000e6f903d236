/*
 * Implements the command component: it publishes its properties, keeps its parameters in step with
 * its text, and runs that text on its connection. The connection is watched through free
 * notifications, so a freed connection clears the pointer. The destructor drops the link so the
 * connection stops notifying a dead command. During loading, SetCommandText leaves parsing to
 * Loaded, which parses only when no parameters were loaded.
 */
#include "platform/data/ADOCommand.h"

#include "platform/data/ADOConnection.h"
#include "platform/data/JetSql.h"
#include "platform/data/Parameters.h"
#include "platform/data/SqliteDatabase.h"
#include "platform/data/SqliteStatement.h"
#include "platform/rtl/SysUtils.h"

DV_DEFINE_CLASS(TADOCommand, TComponent) {
    c.Prop("CommandText", &TADOCommand::CommandText, &TADOCommand::SetCommandText);
    c.Prop("Connection", &TADOCommand::Connection, &TADOCommand::SetConnection);
    c.Prop("ParamCheck", &TADOCommand::ParamCheck, &TADOCommand::SetParamCheck).Default(true);
    c.Prop("Parameters", &TADOCommand::Parameters, &TADOCommand::SetParameters);
}

TADOCommand::TADOCommand(TComponent* AOwner)
    : TComponent(AOwner), FParameters(std::make_unique<TParameters>(*this)) {}

TADOCommand::~TADOCommand() {
    SetConnection(nullptr);
}

void TADOCommand::SetConnection(TADOConnection* connection) {
    if (connection == FConnection)
        return;
    if (FConnection)
        FConnection->RemoveFreeNotification(this);
    FConnection = connection;
    if (FConnection)
        FConnection->FreeNotification(this);
}

void TADOCommand::SetCommandText(const QString& text) {
    FCommandText = text;
    if (FParamCheck && !IsLoading())
        FParameters->ParseSQL(text);
}

void TADOCommand::SetParameters(TParameters* parameters) {
    FParameters->Assign(parameters);
}

int TADOCommand::Execute() {
    if (!FConnection)
        throw EDatabaseError("Missing Connection or ConnectionString");
    auto stmt = FConnection->Prepare(TJetSql::Translate(FCommandText), FParameters.get());
    // Steps until the statement reports no more rows, so it runs to completion; any rows are
    // discarded.
    while (stmt->Step()) {
    }
    // A read-only statement reports 0 rather than the database's change count.
    return stmt->ReadOnly() ? 0 : FConnection->Database().Changes();
}

void TADOCommand::Loaded() {
    TComponent::Loaded();
    if (FParamCheck && FParameters->Count() == 0)
        FParameters->ParseSQL(FCommandText);
}

void TADOCommand::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == FConnection)
        FConnection = nullptr;
}
