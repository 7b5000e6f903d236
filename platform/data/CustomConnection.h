#pragma once

// TCustomConnection: a connection that data sets run on. Closing it closes them.

#include "platform/classes/Component.h"

#include <QList>

class TDataSet;

class TCustomConnection : public TComponent {
    DV_CLASS(TCustomConnection)
  public:
    explicit TCustomConnection(TComponent* AOwner);
    ~TCustomConnection() override;

    bool Connected() const { return GetConnected(); }
    void SetConnected(bool connected);
    void Open();
    void Close();
    // This layer never asks for a user name or password; the setting is kept for stored forms.
    bool LoginPrompt() const { return FLoginPrompt; }
    void SetLoginPrompt(bool prompt) { FLoginPrompt = prompt; }

    void RegisterClient(TDataSet* dataSet);
    void UnRegisterClient(TDataSet* dataSet);

  protected:
    virtual void DoConnect() = 0;
    virtual void DoDisconnect() = 0;
    virtual bool GetConnected() const = 0;

    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

  private:
    QList<TDataSet*> FDataSets;
    bool FLoginPrompt = true;
    bool FStreamedConnected = false;
};
