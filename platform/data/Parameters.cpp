/*
 * Keeps a query's parameters as TParameter items, found by name without regard to case and rebuilt
 * from the distinct names of the translated statement. When the old names match the new ones one
 * for one, each parameter is reset in place to a blank one keeping its name, and the collection is
 * updated once.
 */
#include "platform/data/Parameters.h"

#include "platform/data/JetSql.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

DV_DEFINE_CLASS(TParameters, TCollection) {}

TParameters::TParameters(TPersistent& owner) : TCollection(TParameter::StaticClass(), &owner) {}

TParameter* TParameters::Params(int index) const {
    return static_cast<TParameter*>(Items(index));
}

TParameter* TParameters::AddParameter() {
    return static_cast<TParameter*>(Add());
}

TParameter* TParameters::FindParam(const QString& name) const {
    // A linear search, so of two names that differ only in case the first wins.
    for (int i = 0; i < Count(); ++i) {
        if (SameText(Params(i)->Name(), name))
            return Params(i);
    }
    return nullptr;
}

TParameter* TParameters::ParamByName(const QString& name) const {
    TParameter* parameter = FindParam(name);
    if (!parameter)
        throw EDatabaseError("Parameter '%s' not found", {name});
    return parameter;
}

void TParameters::ParseSQL(const QString& sql) {
    ParseSQL(TJetSql::Translate(sql));
}

void TParameters::ParseSQL(const TJetSql& sql) {
    // The comparison is case-sensitive: names that differ only in case count as new, and the
    // collection is rebuilt.
    const bool sameNames = Count() == sql.ParamCount() && [&] {
        for (int i = 0; i < Count(); ++i) {
            if (Params(i)->Name() != sql.ParamName(i))
                return false;
        }
        return true;
    }();
    // A statement sent again, such as a search with a long list of values, gets its parameters
    // made anew in place rather than freed and allocated again one by one.
    if (sameNames) {
        // A parameter outside any collection serves as the blank: Assign copies its defaults
        // (ftUnknown, pdInput, no value) over each old parameter, wiping the value of the last
        // run.
        TParameter fresh(nullptr);
        for (int i = 0; i < Count(); ++i) {
            fresh.SetName(Params(i)->Name());
            Params(i)->Assign(&fresh);
        }
        Update(nullptr);
        return;
    }
    Clear();
    for (int i = 0; i < sql.ParamCount(); ++i)
        AddParameter()->SetName(sql.ParamName(i).toString());
}
