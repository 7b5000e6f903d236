/*
 * Passes one data set's events on to the data links attached here. SetDataSet enters this source
 * in the data set's list and its free notifications, so the data set's events arrive through
 * DataEvent and its destruction clears FDataSet through Notification. Each change of data set or
 * of Enabled, and each loss of the data set, tells every link ActiveChanged.
 */
#include "platform/data/DataSource.h"

#include "platform/data/DataSet.h"

DV_DEFINE_CLASS(TDataSource, TComponent) {
    c.Prop("DataSet", &TDataSource::DataSet, &TDataSource::SetDataSet);
    c.Prop("Enabled", &TDataSource::Enabled, &TDataSource::SetEnabled).Default(true);
}

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

TDataSource::~TDataSource() {
    SetDataSet(nullptr);
    // Walks a copy of FLinks, which a link may change while it is being detached.
    for (TDataLink* link : QList<TDataLink*>(FLinks))
        link->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet* dataSet) {
    if (dataSet == FDataSet)
        return;
    if (FDataSet) {
        FDataSet->RemoveDataSource(this);
        FDataSet->RemoveFreeNotification(this);
    }
    FDataSet = dataSet;
    if (FDataSet) {
        FDataSet->AddDataSource(this);
        FDataSet->FreeNotification(this);
    }
    DataEvent(TDataEvent::ActiveChanged, nullptr);
}

void TDataSource::SetEnabled(bool enabled) {
    if (enabled == FEnabled)
        return;
    FEnabled = enabled;
    // Told directly, not through DataEvent, so the links hear it also when the change disables
    // them.
    for (TDataLink* link : QList<TDataLink*>(FLinks))
        link->Notify(TDataEvent::ActiveChanged, nullptr);
}

void TDataSource::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // The data set is being freed, so FDataSet is only cleared and is not asked to remove this
    // source.
    if (operation == TOperation::opRemove && component == FDataSet) {
        FDataSet = nullptr;
        for (TDataLink* link : QList<TDataLink*>(FLinks))
            link->Notify(TDataEvent::ActiveChanged, nullptr);
    }
}

void TDataSource::DataEvent(TDataEvent event, TField* field) {
    if (!FEnabled)
        return;
    for (TDataLink* link : QList<TDataLink*>(FLinks))
        link->Notify(event, field);
}
