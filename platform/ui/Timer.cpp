/*
 * Wraps a QTimer in a component. Enabled and Interval each feed UpdateTimer, which stops the
 * QTimer and starts it again only when enabled with a positive interval. Each timeout calls Timer,
 * which runs OnTimer with the timer as sender unless the component is being designed.
 */
#include "platform/ui/Timer.h"

#include "platform/ui/Controls.h"

#include <QTimer>

// The defaults registered here match the field initialisers, true and 1000 ms.
DV_DEFINE_CLASS(TTimer, TComponent) {
    c.Prop("Enabled", &TTimer::Enabled, &TTimer::SetEnabled).Default(true);
    c.Prop("Interval", &TTimer::Interval, &TTimer::SetInterval).Default(1000);
    c.Event("OnTimer", &TTimer::OnTimer);
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), FTimer(new QTimer) {
    // The QTimer is the context object of the connection, so the connection ends when the QTimer
    // is deleted.
    QObject::connect(FTimer, &QTimer::timeout, FTimer, [this] { Timer(); });
    // Starts ticking at once with the defaults, every 1000 ms.
    UpdateTimer();
}

// The timer may be freed by its own OnTimer, while Qt is still inside the tick.
TTimer::~TTimer() {
    FTimer->stop();
    // Disconnecting drops the lambda that captures this, and deleteLater keeps the QTimer alive
    // until control returns to the event loop, so a tick still in progress finds it.
    FTimer->disconnect();
    FTimer->deleteLater();
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == FEnabled)
        return;
    FEnabled = enabled;
    UpdateTimer();
}

void TTimer::SetInterval(int interval) {
    if (interval == FInterval)
        return;
    FInterval = interval;
    UpdateTimer();
}

bool TTimer::Running() const {
    return FTimer->isActive();
}

// Stopping first restarts the countdown on every interval change; zero or a negative interval
// leaves the timer stopped.
void TTimer::UpdateTimer() {
    FTimer->stop();
    if (FEnabled && FInterval > 0)
        FTimer->start(FInterval);
}

void TTimer::Timer() {
    if (IsDesigning())
        return;
    TControl::Guarded([this] { OnTimer(this); });
}
