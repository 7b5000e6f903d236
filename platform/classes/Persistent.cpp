/*
 * Assign hands the copy to the source's AssignTo, and the base AssignTo always raises, so a copy
 * succeeds only if one side overrides.
 */
#include "platform/classes/Persistent.h"

#include "platform/rtl/SysUtils.h"

DV_DEFINE_CLASS(TPersistent, TObject) {}

void TPersistent::Assign(TPersistent* source) {
    if (source) {
        source->AssignTo(this);
        return;
    }
    throw EConvertError("Cannot assign a %s to a %s", {"nil", ClassName()});
}

void TPersistent::AssignTo(TPersistent* dest) {
    throw EConvertError("Cannot assign a %s to a %s", {ClassName(), dest->ClassName()});
}

void TPersistent::DefineProperties(QList<TExtraProperty>&) {}

QString TPersistent::GetNamePath() const {
    return ClassName();
}
