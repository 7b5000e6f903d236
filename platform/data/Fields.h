#pragma once

// The fields of a data set, in their order.

#include "platform/classes/Object.h"

#include <QList>
#include <QString>

class TDataSet;
class TField;

class TFields : public TObject {
    DV_CLASS(TFields)
  public:
    explicit TFields(TDataSet* dataSet);

    TDataSet* DataSet() const { return FDataSet; }
    int Count() const { return int(FList.size()); }
    TField* Fields(int index) const { return FList.at(index); }
    TField* operator[](int index) const { return FList.at(index); }
    int IndexOf(const TField* field) const;
    // Names compare ignoring the case of the letters A to Z only; null when no field has the name.
    TField* FindField(const QString& name) const;
    // "Field '%s' not found", reported with the data set's name.
    TField* FieldByName(const QString& name) const;

  private:
    friend class TDataSet;
    void Add(TField* field) { FList.append(field); }
    void Remove(TField* field) { FList.removeAll(field); }

    TDataSet* FDataSet;
    QList<TField*> FList;
};
