/*
 * A base connection that connects and disconnects through the subclass's DoConnect and
 * DoDisconnect. It keeps a list of the data sets registered on it and closes them before
 * disconnecting. A Connected value read while the component is loading is held back and applied in
 * Loaded.
 */
#include "platform/data/CustomConnection.h"

#include "platform/data/DataSet.h"

DV_DEFINE_CLASS(TCustomConnection, TComponent) {
    c.Prop("Connected", &TCustomConnection::Connected, &TCustomConnection::SetConnected)
        .Default(false);
    c.Prop("LoginPrompt", &TCustomConnection::LoginPrompt, &TCustomConnection::SetLoginPrompt)
        .Default(true);
}

TCustomConnection::TCustomConnection(TComponent* AOwner) : TComponent(AOwner) {}

TCustomConnection::~TCustomConnection() = default;

void TCustomConnection::SetConnected(bool connected) {
    if (IsLoading()) {
        // The streamed value waits for Loaded, so the connection opens only after all properties
        // have been read.
        FStreamedConnected = connected;
        return;
    }
    if (connected)
        Open();
    else
        Close();
}

void TCustomConnection::Open() {
    if (!GetConnected())
        DoConnect();
}

void TCustomConnection::Close() {
    if (!GetConnected())
        return;
    // A copy is iterated so that changes to FDataSets during a data set's Close do not disturb the
    // loop.
    for (TDataSet* dataSet : QList<TDataSet*>(FDataSets))
        dataSet->Close();
    DoDisconnect();
}

void TCustomConnection::RegisterClient(TDataSet* dataSet) {
    // Duplicates are ignored, so each data set is listed, and closed, once.
    if (FDataSets.contains(dataSet))
        return;
    FDataSets.append(dataSet);
    // This asks to be told when the data set is freed, so that Notification can drop it from the
    // list.
    dataSet->FreeNotification(this);
}

void TCustomConnection::UnRegisterClient(TDataSet* dataSet) {
    FDataSets.removeAll(dataSet);
}

void TCustomConnection::Loaded() {
    TComponent::Loaded();
    if (FStreamedConnected)
        Open();
}

void TCustomConnection::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // Removes a freed component from the list by comparing pointers; removing a component that was
    // never listed does nothing.
    if (operation == TOperation::opRemove)
        FDataSets.removeIf([component](const TDataSet* dataSet) { return dataSet == component; });
}
