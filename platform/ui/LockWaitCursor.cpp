#include "platform/ui/LockWaitCursor.h"

#include "platform/ui/Graphics.h"

#include <QApplication>
#include <QThread>

namespace {

// Only the program's own thread has windows; a wait elsewhere, or before the application
// exists, shows nothing.
bool OnWindowThread() {
    return qApp && QThread::currentThread() == qApp->thread();
}

}  // namespace

void TLockWaitCursor::WaitBegan() {
    if (FShown || !OnWindowThread())
        return;
    FShown = true;
    // Over the cursor that the program may have set itself, which comes back afterwards.
    QApplication::setOverrideCursor(CursorToQCursor(crHourGlass));
}

void TLockWaitCursor::WaitContinues() {
    if (FShown)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

void TLockWaitCursor::WaitEnded() {
    if (!FShown)
        return;
    FShown = false;
    QApplication::restoreOverrideCursor();
}
