#include "platform/data/Fields.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/rtl/SysUtils.h"

DV_DEFINE_CLASS(TFields, TObject) {}

TFields::TFields(TDataSet* dataSet) : FDataSet(dataSet) {}

int TFields::IndexOf(const TField* field) const {
    return int(FList.indexOf(const_cast<TField*>(field)));
}

// As the database engine resolves column names: only the letters A to Z fold, so that two
// columns whose names differ in an accented letter's case stay two fields.
TField* TFields::FindField(const QString& name) const {
    for (TField* field : FList) {
        if (SameText(field->FieldName(), name))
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
