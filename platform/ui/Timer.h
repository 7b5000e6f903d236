#pragma once

// TTimer: OnTimer every Interval milliseconds while Enabled. Enabling a running timer does not
// restart it; changing the interval does. A timer of a design being edited does not tick.

#include "platform/classes/Component.h"

class QTimer;

class TTimer : public TComponent {
    DV_CLASS(TTimer)
  public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    int Interval() const { return FInterval; }
    void SetInterval(int interval);
    bool Running() const;

    TNotifyEvent OnTimer;

  protected:
    virtual void Timer();

  private:
    void UpdateTimer();

    bool FEnabled = true;
    int FInterval = 1000;
    QTimer* FTimer;
};
