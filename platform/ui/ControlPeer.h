#pragma once

// The Qt side of a control: one event filter on the control's widget and on the widgets Qt puts
// inside it, turning Qt's input, focus and window events into the control's events.

#include <QObject>
#include <QPoint>

class QContextMenuEvent;
class QKeyEvent;
class QMouseEvent;
class QWidget;
class TControl;
class TWinControl;

class TControlPeer : public QObject {
  public:
    TControlPeer(TControl* control, QWidget* widget);

    // The control is going away: events pass through untouched from now on.
    void Detach() { FControl = nullptr; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    // While a mouse event is being handled: its screen position, which Qt's cursor position
    // may not have caught up with yet.
    static bool HandledMousePosition(QPoint& position);
    // A key that a control handled is on its way to the control's widget.
    static bool DeliveringKey();

  private:
    void Attach(QWidget* widget);
    void ChildAdded(QObject* child, bool polished);
    bool MouseEvent(QWidget* widget, QMouseEvent* event);
    static void ActivateWindowOf(QWidget* widget);
    bool HandleMouse(QWidget* widget, QMouseEvent* event);
    bool KeyPressEvent(QWidget* widget, QKeyEvent* event);
    bool KeyReleaseEvent(QWidget* widget, QKeyEvent* event);
    bool ContextMenuEvent(QContextMenuEvent* event);
    void FocusIn();
    bool WindowEvent(QWidget* widget, QEvent* event);
    // Delivers the event as Qt would, without our filters acting on it again.
    void Deliver(QWidget* widget, QKeyEvent* event);

    TControl* FControl;
    QWidget* FWidget;
};
