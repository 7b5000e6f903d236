#pragma once

// THintWindow: a small window with a text, shown at a screen point on top of other windows
// without taking the focus.

#include "platform/ui/Controls.h"

class THintWindow : public TCustomControl {
    DV_CLASS(THintWindow)
  public:
    explicit THintWindow(TComponent* AOwner);

    // The size the text needs when lines wrap at maxWidth, as a rectangle at 0, 0.
    virtual TRect CalcHintRect(int maxWidth, const QString& hint) const;
    // Shows the text in the rectangle (screen coordinates), moved back onto the screen where
    // it would reach past an edge.
    virtual void ActivateHint(TRect rect, const QString& hint);
    // Hides the window.
    void ReleaseHandle();
    void SetText(const QString& text) override;

    bool Showing() const override;

  protected:
    bool IsTopLevel() const override { return true; }
    void ApplyVisible() override;
    void Paint(QPainter& painter) override;
    bool PaintWidget() override;
};
