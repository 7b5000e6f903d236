#include "platform/data/Fields.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

DV_DEFINE_CLASS(TFields, TObject) {}

TFields::TFields(TDataSet* dataSet) : FDataSet(dataSet) {}

int TFields::IndexOf(const TField* field) const {
    return int(FList.indexOf(const_cast<TField*>(field)));
}

TField* TFields::FindField(const QString& name) const {
    for (TField* field : FList) {
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field;
    }
    return nullptr;
}

TField* TFields::FieldByName(const QString& name) const {
    TField* field = FindField(name);
    if (!field)
        FDataSet->DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return field;
}
