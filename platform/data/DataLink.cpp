/*
 * Ties a control to a data source. SetDataSource moves the link from one source's link list to
 * another's. The source calls Notify, which passes each TDataEvent to its one matching virtual
 * handler. DataSet and Active read through whatever source is current.
 */
#include "platform/data/DataLink.h"

#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"

TDataLink::~TDataLink() {
    // Unregisters the link so its source never calls a destroyed link.
    if (FDataSource)
        FDataSource->RemoveLink(this);
}

void TDataLink::SetDataSource(TDataSource* source) {
    // Setting the same source again sends no ActiveChanged.
    if (source == FDataSource)
        return;
    if (FDataSource)
        FDataSource->RemoveLink(this);
    FDataSource = source;
    if (FDataSource)
        FDataSource->AddLink(this);
    // Sent after the switch, including when the new source is null, so the handler sees the new
    // DataSet() and Active().
    ActiveChanged();
}

TDataSet* TDataLink::DataSet() const {
    return FDataSource ? FDataSource->DataSet() : nullptr;
}

bool TDataLink::Active() const {
    const TDataSet* dataSet = DataSet();
    // A disabled source counts as inactive even while its data set is open.
    return dataSet && FDataSource->Enabled() && dataSet->Active();
}

void TDataLink::Notify(TDataEvent event, TField* field) {
    switch (event) {
        case TDataEvent::ActiveChanged:
            ActiveChanged();
            break;
        case TDataEvent::DataSetChanged:
            DataSetChanged();
            break;
        case TDataEvent::DataSetScrolled:
            DataSetScrolled();
            break;
        case TDataEvent::EditingChanged:
            EditingChanged();
            break;
        case TDataEvent::RecordChanged:
            RecordChanged(field);
            break;
        case TDataEvent::LayoutChanged:
            LayoutChanged();
            break;
        case TDataEvent::RowsFound:
            RowsFound();
            break;
    }
}
