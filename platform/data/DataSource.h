#pragma once

// TDataSource: the go-between of one data set and the data-aware controls that show it. Stored
// forms name it by component ("dmClientMain.dtsGetMainData").

#include "platform/classes/Component.h"
#include "platform/data/DataLink.h"
#include "platform/data/DataTypes.h"

#include <QList>

class TDataSource : public TComponent {
    DV_CLASS(TDataSource)
  public:
    explicit TDataSource(TComponent* AOwner);
    ~TDataSource() override;

    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* dataSet);
    // While disabled the links hear nothing and see no data set as active.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);

  protected:
    void Notification(TComponent* component, TOperation operation) override;

  private:
    friend class TDataLink;
    friend class TDataSet;
    void AddLink(TDataLink* link) { FLinks.append(link); }
    void RemoveLink(TDataLink* link) { FLinks.removeAll(link); }
    void DataEvent(TDataEvent event, TField* field);

    TDataSet* FDataSet = nullptr;
    bool FEnabled = true;
    QList<TDataLink*> FLinks;
};
