#pragma once

// A program's data module without its start-up (the login), for tests that connect it themselves.

#include "platform/classes/Component.h"

template <class Module>
class TQuietModule : public Module {
  public:
    explicit TQuietModule(TComponent* AOwner) : Module(AOwner) { this->OnCreate.Clear(); }
};
