#pragma once

// A window to read designs into: it publishes the handlers that stored designs name and lets a
// test decide what its show handler does.

#include "platform/ui/Forms.h"

#include <functional>

class TTestWindow : public TForm {
    DV_CLASS(TTestWindow)
  public:
    explicit TTestWindow(TComponent* AOwner);

    void FormShow(TObject* sender);
    void btnNewClick(TObject* sender);

    std::function<void()> ShowAction;
    int Shows = 0;
};
