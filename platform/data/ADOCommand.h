#pragma once

// TADOCommand: runs one statement that returns no rows (insert, update, alter table) with the
// ":name" parameters its text marks. Changing the text makes the parameters anew.

#include "platform/classes/Component.h"

#include <QString>

#include <memory>

class TADOConnection;
class TParameters;

class TADOCommand : public TComponent {
    DV_CLASS(TADOCommand)
  public:
    explicit TADOCommand(TComponent* AOwner);
    ~TADOCommand() override;

    TADOConnection* Connection() const { return FConnection; }
    void SetConnection(TADOConnection* connection);
    const QString& CommandText() const { return FCommandText; }
    void SetCommandText(const QString& text);
    TParameters* Parameters() const { return FParameters.get(); }
    void SetParameters(TParameters* parameters);
    bool ParamCheck() const { return FParamCheck; }
    void SetParamCheck(bool check) { FParamCheck = check; }

    // Runs the statement at once; gives the number of rows it changed. Raises
    // "Missing Connection or ConnectionString" without a connection, and the database's
    // message when the statement fails.
    int Execute();

  protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

  private:
    TADOConnection* FConnection = nullptr;
    QString FCommandText;
    std::unique_ptr<TParameters> FParameters;
    bool FParamCheck = true;
};
