/*
 * Bitmap button whose State write enables it by its own component name. btnNew is enabled in
 * states 0 and 1, btnModify in 1, and btnSave and btnCancel in 2 and 3.
 */
#include "controls/KOVBtn.h"

DV_DEFINE_CLASS(TKOVBtn, TBitBtn) {
    c.Prop("State", &TKOVBtn::State, &TKOVBtn::WriteState).NotStored();
}

TKOVBtn::TKOVBtn(TComponent* AOwner) : TBitBtn(AOwner) {}

void TKOVBtn::WriteState(int state) {
    SetEnabled(EnabledInState(state));
    FState = state;
}

// Names compare exactly, letter case included.
bool TKOVBtn::EnabledInState(int state) const {
    if (Name() == QLatin1String("btnNew"))
        return state == 0 || state == 1;
    if (Name() == QLatin1String("btnModify"))
        return state == 1;
    if (Name() == QLatin1String("btnSave") || Name() == QLatin1String("btnCancel"))
        return state == 2 || state == 3;
    // Any other name is disabled in every state.
    return false;
}
