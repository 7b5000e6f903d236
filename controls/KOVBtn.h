#pragma once

// TKOVBtn: a bitmap button of the entry page that enables itself by its name and the form
// state written into State.

#include "platform/ui/Buttons.h"

class TKOVBtn : public TBitBtn {
    DV_CLASS(TKOVBtn)
  public:
    explicit TKOVBtn(TComponent* AOwner);

    int State() const { return FState; }
    void WriteState(int state);

  private:
    bool EnabledInState(int state) const;

    int FState = 0;
};
