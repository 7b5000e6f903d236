#pragma once

// TKOVText: the caption label of a data-entry control; its FocusControl names the control it
// captions, which it does not own.

#include "platform/ui/StdCtrls.h"

class TKOVText : public TStaticText {
    DV_CLASS(TKOVText)
  public:
    explicit TKOVText(TComponent* AOwner);
};
