/*
 * Installs one event filter on a control's widget and on the inner widgets Qt builds for it, and
 * turns Qt's mouse, key, context-menu, focus, paint and window events into calls on the control or
 * its form. A mouse event first passes a stamp check, so that a copy Qt bubbles up to an ancestor
 * is ignored; HandleMouse then raises move, down, double-click, click and up. A key press runs the
 * dialog keys, then KeyDown on the previewing form and on the control, then KeyPress. Only after
 * that is the event, possibly changed, sent on through Deliver, whose gDelivering marker lets it
 * pass the filter. After each handler a null FControl means the control was destroyed (its
 * destructor detaches the peer), and the event is consumed.
 */
#include "platform/ui/ControlPeer.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace {

// A key event that our filters have handled and are now handing on to Qt.
const QEvent* gDelivering = nullptr;

// Qt hands a mouse event that a child ignores on to its parents as a copy with the same time
// stamp; only the first control that sees it raises events.
struct TMouseStamp {
    // Type, time stamp, screen position and button together identify one Qt mouse event; the copy
    // Qt passes to a parent compares equal on all four.
    QEvent::Type Type = QEvent::None;
    quint64 Timestamp = 0;
    QPointF Global;
    Qt::MouseButton Button = Qt::NoButton;

    bool operator==(const TMouseStamp&) const = default;
};
// The last mouse event a peer acted on, and the widget it acted on. The QPointer becomes null if
// that widget is deleted, and IsPassedOn then never matches.
TMouseStamp gLastMouse;
QPointer<QWidget> gLastMouseWidget;

// Nesting count of MouseEvent calls in progress, and the screen position of the innermost one;
// HandledMousePosition reads these.
int gMouseDepth = 0;
QPoint gMousePosition;

// True only when the same event reaches a strict ancestor of the widget that already handled it;
// an equal stamp on the same widget is not skipped.
bool IsPassedOn(const TMouseStamp& stamp, const QWidget* widget) {
    return stamp == gLastMouse && gLastMouseWidget && widget != gLastMouseWidget &&
           widget->isAncestorOf(gLastMouseWidget);
}

// Maps Qt's three main buttons; any other button returns false and leaves button unset, so
// HandleMouse ignores its press and release.
bool ButtonOf(Qt::MouseButton qt, TMouseButton& button) {
    switch (qt) {
        case Qt::LeftButton:
            button = TMouseButton::mbLeft;
            return true;
        case Qt::RightButton:
            button = TMouseButton::mbRight;
            return true;
        case Qt::MiddleButton:
            button = TMouseButton::mbMiddle;
            return true;
        default:
            return false;
    }
}

// Keys the form may act on before the control sees them, unless the control's WantsKey claims
// them.
bool IsDialogKey(Word key) {
    return key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE;
}

}  // namespace

// The widget is the peer's QObject parent, so the peer is deleted with it. Inner widgets that
// already exist are filtered too; children that are windows, or that FindControl maps to a nested
// control, are skipped.
TControlPeer::TControlPeer(TControl* control, QWidget* widget)
    : QObject(widget), FControl(control), FWidget(widget) {
    Attach(widget);
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        if (!child->isWindow() && FindControl(child) == control)
            Attach(child);
    }
}

// Mouse tracking makes Qt send MouseMove without a button held, so OnMouseMove also fires on
// hover.
void TControlPeer::Attach(QWidget* widget) {
    widget->installEventFilter(this);
    widget->setMouseTracking(true);
}

// Qt builds some widgets' insides later (a combo box made editable gets its line edit then).
void TControlPeer::ChildAdded(QObject* child, bool polished) {
    if (!child->isWidgetType())
        return;
    auto* widget = static_cast<QWidget*>(child);
    // A widget inside a nested control belongs to that control's own peer.
    if (FindControl(widget) != FControl)
        return;
    // Before polishing, only the filter goes on. Mouse tracking and the window check wait for
    // ChildPolished, when the widget is fully set up.
    if (!polished) {
        widget->installEventFilter(this);
        return;
    }
    if (!widget->isWindow())
        Attach(widget);
}

bool TControlPeer::eventFilter(QObject* watched, QEvent* event) {
    // Events re-sent through Deliver pass untouched, and so does every event once Detach has
    // cleared FControl.
    if (!FControl || event == gDelivering || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::ChildAdded:
        case QEvent::ChildPolished:
            ChildAdded(static_cast<QChildEvent*>(event)->child(),
                       event->type() == QEvent::ChildPolished);
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            // A disabled widget raises no control mouse events; Qt handles them as usual.
            if (!widget->isEnabled())
                return false;
            return MouseEvent(widget, static_cast<QMouseEvent*>(event));
        case QEvent::KeyPress:
            return KeyPressEvent(widget, static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease:
            return KeyReleaseEvent(widget, static_cast<QKeyEvent*>(event));
        case QEvent::ContextMenu:
            return ContextMenuEvent(static_cast<QContextMenuEvent*>(event));
        case QEvent::FocusIn:
            FocusIn();
            return false;
        case QEvent::Paint:
            // Only the control's own widget is painted by the control; a true result from
            // PaintWidget stops Qt's own painting of it.
            return widget == FWidget && FControl->PaintWidget();
        default:
            // WindowEvent acts only on a form's own widget; any other event is left to Qt.
            return WindowEvent(widget, event);
    }
}

bool TControlPeer::MouseEvent(QWidget* widget, QMouseEvent* event) {
    const TMouseStamp stamp{event->type(), event->timestamp(), event->globalPosition(),
                            event->button()};
    // An inner widget ignored the event and Qt passed it up; that widget's peer has already raised
    // the control's events.
    if (IsPassedOn(stamp, widget))
        return false;
    gLastMouse = stamp;
    gLastMouseWidget = widget;
    // The window is activated before any handler runs. If activating it destroyed the control, the
    // press is consumed.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        ActivateWindowOf(widget);
        if (!FControl)
            return true;
    }
    // Saved and restored around HandleMouse, so an event handled from inside a handler leaves the
    // outer position and depth as they were.
    const int outerDepth = gMouseDepth++;
    const QPoint outerPosition = gMousePosition;
    gMousePosition = event->globalPosition().toPoint();
    const bool handled = HandleMouse(widget, event);
    gMousePosition = outerPosition;
    gMouseDepth = outerDepth;
    return handled;
}

// Without a window manager the X server reports a click in another window before that window
// becomes the active one: the window that was active would learn of its deactivation, and run
// the checks bound to it, only after the click had been handled. As in the class library, the
// click activates its window first.
void TControlPeer::ActivateWindowOf(QWidget* widget) {
    QWidget* window = widget->window();
    // Only a window that belongs to a form is activated by hand.
    if (window == QApplication::activeWindow() || !dynamic_cast<TCustomForm*>(FindControl(window)))
        return;
    QApplication::setActiveWindow(window);
}

bool TControlPeer::HandledMousePosition(QPoint& position) {
    if (gMouseDepth == 0)
        return false;
    position = gMousePosition;
    return true;
}

bool TControlPeer::HandleMouse(QWidget* widget, QMouseEvent* event) {
    TControl* control = FControl;
    // Positions are mapped into FWidget's coordinates, so a click on an inner widget reads as a
    // point on the control. Example: a click at (3,4) in an inner widget placed at (2,2) gives
    // (5,6).
    QPoint pos = event->position().toPoint();
    if (widget != FWidget)
        pos = widget->mapTo(FWidget, pos);
    TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
    if (event->type() == QEvent::MouseMove) {
        TControl::Guarded([&] { control->MouseMove(shift, pos.x(), pos.y()); });
        // Moves are not consumed while the control lives; after it is destroyed, true keeps Qt
        // from acting further.
        return !FControl;
    }
    TMouseButton button;
    if (!ButtonOf(event->button(), button))
        return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Only a left press arms a click; the matching release raises Click.
            control->FClickPending = button == TMouseButton::mbLeft;
            TControl::Guarded([&] { control->MouseDown(button, shift, pos.x(), pos.y()); });
            break;
        case QEvent::MouseButtonDblClick:
            // A double click arms no click, so the release after it raises only MouseUp. The
            // MouseDown that follows DblClick carries ssDouble.
            control->FClickPending = false;
            shift.Include(TShiftStateMember::ssDouble);
            TControl::Guarded([&] { control->DblClick(); });
            if (!FControl)
                return true;
            TControl::Guarded([&] { control->MouseDown(button, shift, pos.x(), pos.y()); });
            break;
        default: {
            // Click needs an armed press, FClicksOnMouseUp, and a release point inside the
            // control's rect; releasing outside cancels it. The flag is cleared before Click runs.
            const bool click = control->FClickPending && control->FClicksOnMouseUp &&
                               FWidget->rect().contains(pos);
            control->FClickPending = false;
            if (click)
                TControl::Guarded([&] { control->Click(); });
            if (!FControl)
                return true;
            TControl::Guarded([&] { control->MouseUp(button, shift, pos.x(), pos.y()); });
            break;
        }
    }
    // Buttons are not consumed, so the widget still reacts to them, unless the control was
    // destroyed.
    return !FControl;
}

// The class library's order: Tab, Enter and Escape that the control does not take act on the
// window first; then OnKeyDown (the form's first with KeyPreview), then OnKeyPress for the
// character. Key 0 in OnKeyDown stops the key's action but not its character, as there.
bool TControlPeer::KeyPressEvent(QWidget* widget, QKeyEvent* event) {
    // Only windowed controls take key events.
    auto* control = dynamic_cast<TWinControl*>(FControl);
    if (!control)
        return false;
    TCustomForm* form = GetParentForm(control);
    // The form previews only with KeyPreview set and only when the key is not for the form itself,
    // so the form never gets KeyDown twice.
    TCustomForm* preview = form && form != control && form->KeyPreview() ? form : nullptr;
    const Word code = VirtualKeyOf(event->key(), event->modifiers());
    const TShiftState shift = ShiftStateOf(event->modifiers());
    event->accept();

    if (form && IsDialogKey(code) && !control->WantsKey(code)) {
        const bool ctrlOrAlt =
            shift.Contains(TShiftStateMember::ssCtrl) || shift.Contains(TShiftStateMember::ssAlt);
        // Plain Tab moves focus forward and Shift+Tab backward through the form, and the key is
        // consumed. Tab with Ctrl or Alt skips both focus moving and DialogKey and goes on to
        // KeyDown.
        if (code == VK_TAB && !ctrlOrAlt) {
            TControl::Guarded([&] {
                form->SelectNext(control, !shift.Contains(TShiftStateMember::ssShift), true);
            });
            return true;
        }
        bool handled = false;
        if (code != VK_TAB)
            TControl::Guarded([&] { handled = form->DialogKey(code, shift); });
        if (handled || !FControl)
            return true;
    }

    bool keySwallowed = false;
    // Code 0 is a key VirtualKeyOf does not map: it raises no KeyDown, but its character may still
    // be typed.
    if (code != 0) {
        Word key = code;
        if (preview)
            TControl::Guarded([&] { preview->KeyDown(key, shift); });
        // A preview handler that sets key to 0 keeps the control's KeyDown from running.
        if (key != 0 && FControl)
            TControl::Guarded([&] { control->KeyDown(key, shift); });
        // A zeroed key never reaches the widget as a key, though a printable character is still
        // typed below.
        keySwallowed = key == 0;
        if (!FControl)
            return true;
    }

    const QString text = event->text();
    // Input that is not exactly one character, or is the character 0x7F, raises no KeyPress; it
    // goes to the widget unless the key was swallowed.
    if (text.size() != 1 || text.at(0).unicode() == 0x7F) {
        if (!keySwallowed)
            Deliver(widget, event);
        return true;
    }
    QChar ch = text.at(0);
    // A KeyPress handler may change ch, or set it to null to drop it.
    if (preview)
        TControl::Guarded([&] { preview->KeyPress(ch); });
    if (!ch.isNull() && FControl)
        TControl::Guarded([&] { control->KeyPress(ch); });
    if (!FControl || ch.isNull())
        return true;
    if (keySwallowed) {
        if (ch.isPrint()) {
            // Sent as a new event with Qt::Key_unknown, so the widget types the character without
            // acting on the swallowed key.
            QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, event->modifiers(), QString(ch));
            Deliver(widget, &typed);
        }
        return true;
    }
    // An unchanged character sends the original event; a changed one goes as a copy with the new
    // text, keeping the key and repeat flag.
    if (ch == text.at(0)) {
        Deliver(widget, event);
        return true;
    }
    QKeyEvent changed(QEvent::KeyPress, event->key(), event->modifiers(), QString(ch),
                      event->isAutoRepeat());
    Deliver(widget, &changed);
    return true;
}

bool TControlPeer::KeyReleaseEvent(QWidget* widget, QKeyEvent* event) {
    auto* control = dynamic_cast<TWinControl*>(FControl);
    if (!control)
        return false;
    event->accept();
    const Word code = VirtualKeyOf(event->key(), event->modifiers());
    // Auto-repeat releases and unmapped keys skip OnKeyUp and go straight to the widget.
    if (event->isAutoRepeat() || code == 0) {
        Deliver(widget, event);
        return true;
    }
    TCustomForm* form = GetParentForm(control);
    TCustomForm* preview = form && form != control && form->KeyPreview() ? form : nullptr;
    const TShiftState shift = ShiftStateOf(event->modifiers());
    Word key = code;
    if (preview)
        TControl::Guarded([&] { preview->KeyUp(key, shift); });
    if (key != 0 && FControl)
        TControl::Guarded([&] { control->KeyUp(key, shift); });
    // A KeyUp handler that sets key to 0 keeps the release from the widget.
    if (key != 0 && FControl)
        Deliver(widget, event);
    return true;
}

bool TControlPeer::DeliveringKey() {
    return gDelivering != nullptr;
}

void TControlPeer::Deliver(QWidget* widget, QKeyEvent* event) {
    // The outer marker is restored, so a Deliver from inside a delivered event still works. The
    // event is accepted again afterwards because the widget may have ignored it.
    const QEvent* outer = gDelivering;
    gDelivering = event;
    QCoreApplication::sendEvent(widget, event);
    gDelivering = outer;
    event->accept();
}

// A control without a popup menu of its own shows its parent's, as the class library does.
bool TControlPeer::ContextMenuEvent(QContextMenuEvent* event) {
    // Walks up the parents: the first control whose popup menu has AutoPopup shows it, as its
    // popup component. Without such a menu the event is left to Qt.
    for (TControl* c = FControl; c; c = c->Parent()) {
        TPopupMenu* menu = c->PopupMenu();
        if (!menu || !menu->AutoPopup())
            continue;
        TControl::Guarded([&] {
            menu->SetPopupComponent(c);
            menu->Popup(event->globalPos().x(), event->globalPos().y());
        });
        event->accept();
        return true;
    }
    return false;
}

// Focus entering any of the control's widgets tells its form which control is now focused; the
// form itself is not reported.
void TControlPeer::FocusIn() {
    auto* control = dynamic_cast<TWinControl*>(FControl);
    if (!control)
        return;
    TCustomForm* form = GetParentForm(control);
    if (form && form != control)
        form->FocusChanged(control);
}

// Close is ignored, so Qt never closes the window itself; CloseBoxClicked decides. Activation,
// move and resize are reported and still passed on to Qt.
bool TControlPeer::WindowEvent(QWidget* widget, QEvent* event) {
    if (widget != FWidget)
        return false;
    auto* form = dynamic_cast<TCustomForm*>(FControl);
    if (!form)
        return false;
    switch (event->type()) {
        case QEvent::Close:
            event->ignore();
            TControl::Guarded([&] { form->CloseBoxClicked(); });
            return true;
        case QEvent::WindowActivate:
            form->WindowActivated(true);
            return false;
        case QEvent::WindowDeactivate:
            form->WindowActivated(false);
            return false;
        case QEvent::Move:
        case QEvent::Resize:
            form->WindowMovedOrResized();
            return false;
        default:
            return false;
    }
}
