#pragma once

// The windowing layer's answer to a statement that waits for a database lock: the wait cursor
// over every window of the program while it waits, and the windows' pending repaints done between
// the slices of the wait. Nothing else is handled then, user input least of all, so no handler
// of the program runs in the middle of a statement.

#include "platform/data/LockWait.h"

class TLockWaitCursor : public TLockWait {
  public:
    void WaitBegan() override;
    void WaitContinues() override;
    void WaitEnded() override;

  private:
    bool FShown = false;
};
