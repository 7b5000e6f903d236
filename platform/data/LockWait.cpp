#include "platform/data/LockWait.h"

namespace {

// Constant-initialized, so that a watcher installed while the program's globals are made stays.
constinit TLockWait* gWatcher = nullptr;

}  // namespace

TLockWait* TLockWait::Watcher() {
    return gWatcher;
}

void TLockWait::SetWatcher(TLockWait* watcher) {
    gWatcher = watcher;
}
