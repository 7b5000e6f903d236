#pragma once

// What the program does while a statement waits for a lock that another connection holds. The
// provider waits in short slices and tells the one watcher installed here, so that the windowing
// layer can show that the program is busy and keep its windows painted; this layer knows of no
// window.

class TLockWait {
  public:
    virtual ~TLockWait() = default;

    // A statement began to wait.
    virtual void WaitBegan() = 0;
    // Between two slices of the wait. It must neither reach a database nor take user input.
    virtual void WaitContinues() = 0;
    // The statement waits no more: it got the lock or gave up.
    virtual void WaitEnded() = 0;

    // None until the windowing layer installs one.
    static TLockWait* Watcher();
    static void SetWatcher(TLockWait* watcher);
};
