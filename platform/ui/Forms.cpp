/*
 * Implements the form, data module, application and screen objects on top of Qt widgets. A form
 * records the visibility it was asked for (FVisible) apart from whether its window is shown
 * (FShowingWindow). While a design is loading, nothing is applied to the top-level widget; Loaded
 * applies it afterwards. ShowModal runs a nested QEventLoop that SetModalResult, HideWindow,
 * Terminate and the destructor can quit. Focus changes reach FocusChanged, which raises OnExit and
 * OnEnter along the parent chains. Screen registers each form and data module when it is
 * constructed and finds them by name, and Application takes the first form created as its main
 * form and runs the event loop until Terminate.
 */
#include "platform/ui/Forms.h"

#include "platform/rtl/SysUtils.h"
#include "platform/ui/ControlPeer.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

// Maps each modal result value, 0 to 10, to the identifier that a design file uses for it.
QList<TIdentMapEntry> ModalResultIdents() {
    return {{0, "mrNone"},  {1, "mrOk"},      {2, "mrCancel"},   {3, "mrAbort"},
            {4, "mrRetry"}, {5, "mrIgnore"},  {6, "mrYes"},      {7, "mrNo"},
            {8, "mrAll"},   {9, "mrNoToAll"}, {10, "mrYesToAll"}};
}

namespace {

// A search that lists a large dictionary's entries allocates and frees tens of megabytes. Given
// back to the system, each of those pages faults in again at the next search, which took a third
// of its time; the heap keeps up to this much for the next.
void KeepFreedMemory() {
#ifdef __GLIBC__
    // Blocks under 32 MiB come from the heap instead of separate mappings, so when they are freed
    // they stay in the process for reuse.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    // Free memory at the top of the heap is handed back to the system only once it exceeds 64 MiB.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

// Tab moves the focus by the window's tab order (TControlPeer); a control that takes Tab itself
// (a grid) keeps it even where Qt would pass it on along its own focus chain.
class TFormWidget : public QWidget {
  public:
    // A top-level window with no parent; forms get this widget so the Tab handling below applies
    // to them.
    TFormWidget() : QWidget(nullptr, Qt::Window) {}

  protected:
    // While TControlPeer::DeliveringKey() is true, returning false stops Qt from moving the focus
    // along its own chain, so the key is left to the control and to the tab-order handling.
    bool focusNextPrevChild(bool next) override {
        if (TControlPeer::DeliveringKey())
            return false;
        return QWidget::focusNextPrevChild(next);
    }
};

// Where the window shows: no larger than the desktop, as a window system keeps a window, and
// painting a larger one only costs time and memory; the form keeps its own size.
QRect WindowGeometry(const TCustomForm& form) {
    // Uses the client size, not the outer bounds, because the window system draws the frame: a
    // 640x480 bsSizeable form shows a 632x453 widget.
    QRect shown = WidgetGeometry(form.Left(), form.Top(), form.ClientWidth(), form.ClientHeight());
    // Each dimension is clamped on its own and the position is left alone: a 3000x500 client on a
    // 1920x1080 desktop shows as 1920x500.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        shown.setSize(shown.size().boundedTo(screen->virtualSize()));
    return shown;
}

}  // namespace

// Both globals are created during static initialisation; the TApplication constructor installs the
// lock-wait watcher at the same time.
TApplication* const Application = new TApplication(nullptr);
TScreen* const Screen = new TScreen(nullptr);

// --- TScrollingWinControl --------------------------------------------------------------------

DV_DEFINE_CLASS(TScrollingWinControl, TWinControl) {}

// Delegates to the widget-taking constructor with a new plain QWidget.
TScrollingWinControl::TScrollingWinControl(TComponent* AOwner)
    : TScrollingWinControl(AOwner, new QWidget) {}

TScrollingWinControl::TScrollingWinControl(TComponent* AOwner, QWidget* widget)
    : TWinControl(AOwner, widget) {}

// --- TCustomForm -----------------------------------------------------------------------------

DV_DEFINE_CLASS(TCustomForm, TScrollingWinControl) {}

// Forms use TFormWidget so that Tab follows the form's tab order.
TCustomForm::TCustomForm(TComponent* AOwner) : TCustomForm(AOwner, new TFormWidget) {}

// FPixelsPerInch starts at the screen's current DPI; a design that carries PixelsPerInch
// overwrites it as it is read.
TCustomForm::TCustomForm(TComponent* AOwner, QWidget* widget)
    : TScrollingWinControl(AOwner, widget), FPixelsPerInch(Screen->PixelsPerInch()) {
    // Acts only as the context of Release's deferred Free: a QTimer single shot is dropped once
    // its context object is deleted, so the destructor deleting this cancels a pending Release.
    FFormPeer = new QObject;
    // The window widget takes no focus itself; only the controls inside it do.
    widget->setFocusPolicy(Qt::NoFocus);
    // A new form stays hidden until Show is called or a loaded Visible is applied.
    FVisible = false;
    SetParentFont(false);
    SetParentShowHint(false);
    SetColor(clBtnFace);
    ApplyWindowFlags();
    SetBounds(0, 0, 320, 240);
    // Registering here lets FindForm and Terminate's modal sweep reach the form; the destructor
    // removes it again.
    Screen->FForms.append(this);
}

TCustomForm::~TCustomForm() {
    // Hiding the window below must raise no events on a form half destroyed.
    if (FPeer)
        FPeer->Detach();
    delete FFormPeer;
    // Quits a modal loop that is still running on this form, so its exec returns.
    if (FModalLoop)
        FModalLoop->quit();
    Screen->FForms.removeAll(this);
    if (Screen->FActiveForm == this)
        Screen->FActiveForm = nullptr;
    // Hidden last, after the form has left Screen and the peer is detached.
    if (Widget())
        Widget()->hide();
    FActiveControl = nullptr;
    FFocusedControl = nullptr;
}

void TCustomForm::AfterConstruction() {
    // OnCreate runs only after construction has completed, through Guarded like every event call
    // in this file.
    Guarded([this] { OnCreate(this); });
}

void TCustomForm::BeforeDestruction() {
    Guarded([this] { OnDestroy(this); });
}

void TCustomForm::Release() {
    // The zero-delay timer defers Free to the event loop, so a form can release itself from inside
    // one of its own event handlers.
    QTimer::singleShot(0, FFormPeer, [this] { Free(); });
}

// --- showing and closing

void TCustomForm::Show() {
    // Loading is switched off for the moment so that SetVisible applies at once even during
    // loading, and then switched back.
    const bool wasLoading = IsLoading();
    SetLoading(false);
    SetVisible(true);
    SetLoading(wasLoading);
    if (Widget()) {
        Widget()->raise();
        Widget()->activateWindow();
        ReactivateIfStillFocusWindow();
    }
}

// A platform that does not move the focus away from a hidden window (offscreen) leaves Qt
// taking that window for the focus window, so activating it on its next showing changes nothing
// and its controls never get keys: activate it directly.
void TCustomForm::ReactivateIfStillFocusWindow() {
    QWidget* w = Widget();
    if (QGuiApplication::focusWindow() == w->windowHandle() && QApplication::activeWindow() != w)
        QApplication::setActiveWindow(w);
}

void TCustomForm::Hide() {
    SetVisible(false);
}

void TCustomForm::SetVisible(bool visible) {
    // During loading only the request is recorded; Loaded calls ApplyVisible afterwards.
    FVisible = visible;
    if (!IsLoading())
        ApplyVisible();
}

bool TCustomForm::Showing() const {
    // Reports whether the window is actually shown, which may differ from the requested Visible.
    return FShowingWindow;
}

void TCustomForm::ApplyVisible() {
    // Acts only when the request and the window state differ, so a repeated SetVisible(true) does
    // not raise OnShow again.
    if (FVisible && !FShowingWindow)
        ShowWindow();
    else if (!FVisible && FShowingWindow)
        HideWindow();
}

void TCustomForm::SetText(const QString& text) {
    TScrollingWinControl::SetText(text);
    if (Widget())
        Widget()->setWindowTitle(text);
}

void TCustomForm::ShowWindow() {
    // Placement comes first so that OnShow already sees the final position.
    PlaceOnFirstShow();
    // The flag is set before OnShow runs: a handler that calls Hide then goes through HideWindow,
    // clears FVisible, and the return below leaves the window unshown.
    FShowingWindow = true;
    Guarded([this] { DoShow(); });
    if (!FVisible || !Widget())
        return;
    ApplyBounds();
    // The chain is rebuilt on each showing because controls may have been added or reordered since
    // the last one.
    ApplyTabChain();
    Widget()->show();
    // Without an active control, SelectNext(nullptr, forward) starts at the last index, so the
    // first candidate it tries is index 0, the first control in tab order.
    if (FActiveControl)
        FocusActiveControl();
    else
        SelectNext(nullptr, true, true);
}

void TCustomForm::HideWindow() {
    // OnHide runs before the flag is cleared and the widget hidden; quitting the modal loop lets
    // ShowModal see that the form went away.
    Guarded([this] { DoHide(); });
    FShowingWindow = false;
    if (Widget())
        Widget()->hide();
    if (FModalLoop)
        FModalLoop->quit();
}

void TCustomForm::PlaceOnFirstShow() {
    // Runs only once per form; FPlaced is set even for positions that keep their designed bounds,
    // so those are never placed either.
    if (FPlaced)
        return;
    FPlaced = true;
    const TCustomForm* over = nullptr;
    switch (FPosition) {
        case TPosition::poScreenCenter:
        case TPosition::poDesktopCenter:
            break;
        case TPosition::poMainFormCenter:
            over = Application->MainForm();
            break;
        case TPosition::poOwnerFormCenter:
            over = dynamic_cast<const TCustomForm*>(Owner());
            if (!over)
                over = Application->MainForm();
            break;
        default:
            return;
    }
    // A main form asked to centre over itself centres on the screen instead.
    if (over == this)
        over = nullptr;
    TRect area = over ? over->BoundsRect() : TRect{0, 0, Screen->Width(), Screen->Height()};
    // A 400x300 form on a 1920x1080 screen gets left 760 and top 390; a form larger than its area
    // would get a negative offset, which is raised to 0.
    const int left = std::max(0, AddClamped(area.Left, (area.Width() - Width()) / 2));
    const int top = std::max(0, AddClamped(area.Top, (area.Height() - Height()) / 2));
    SetBounds(left, top, Width(), Height());
}

void TCustomForm::Close() {
    // A modal form only sets mrCancel here; ShowModal's loop then runs CloseQuery and OnClose
    // itself.
    if (IsModal()) {
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery())
        return;
    // caHide is the default action that OnClose may change; caNone cancels the close.
    TCloseAction action = TCloseAction::caHide;
    DoClose(action);
    if (action == TCloseAction::caNone)
        return;
    // Closing the main form ends the application whatever action OnClose chose, except caNone.
    if (Application->MainForm() == this) {
        Hide();
        Application->Terminate();
        return;
    }
    switch (action) {
        case TCloseAction::caFree:
            Hide();
            // caFree hides at once and frees later, through Release.
            Release();
            break;
        case TCloseAction::caMinimize:
            if (Widget())
                Widget()->showMinimized();
            break;
        default:
            Hide();
            break;
    }
}

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    // A handler vetoes the close by setting canClose to false.
    OnCloseQuery(this, canClose);
    return canClose;
}

// A window without a close box (no system menu, or no border) ignores the window system's close
// requests too: a window manager may still offer Alt+F4 or a close button of its own.
void TCustomForm::CloseBoxClicked() {
    if (!HasCloseBox())
        return;
    Close();
}

bool TCustomForm::HasCloseBox() const {
    // Matches the condition under which ApplyWindowFlags gives the window a close button.
    return FBorderStyle != TFormBorderStyle::bsNone &&
           FBorderIcons.Contains(TBorderIcon::biSystemMenu);
}

TModalResult TCustomForm::ShowModal() {
    // A form that is already shown or already modal is rejected.
    if (FShowingWindow || IsModal())
        throw EInvalidOperation("Cannot make a visible window modal");
    // The loop lives on this stack frame; FModalLoop points to it only while the call lasts.
    QEventLoop loop;
    FModalLoop = &loop;
    FModalResult = mrNone;
    // Modality is set before Show so that the window blocks the others from its first appearance.
    if (Widget())
        Widget()->setWindowModality(Qt::ApplicationModal);
    Show();
    // Each round waits until a result is set or the window is hidden. With no result, or once the
    // application is terminating, the result becomes mrCancel. A window hidden from elsewhere ends
    // the loop without CloseQuery. Otherwise CloseQuery and OnClose decide: a veto or caNone
    // resets the result and waits again. For example, a button that sets mrOk quits the loop,
    // CloseQuery passes, the action stays caHide, and mrOk is returned.
    for (;;) {
        if (FModalResult == mrNone && FShowingWindow)
            loop.exec();
        if (FModalResult == mrNone || Application->Terminated())
            FModalResult = mrCancel;
        if (!FShowingWindow)
            break;
        bool canClose = true;
        Guarded([&] { canClose = CloseQuery(); });
        TCloseAction action = TCloseAction::caHide;
        if (canClose)
            Guarded([&] { DoClose(action); });
        if (canClose && action != TCloseAction::caNone)
            break;
        FModalResult = mrNone;
    }
    const TModalResult result = FModalResult;
    // Cleared before Hide, so HideWindow finds no loop left to quit.
    FModalLoop = nullptr;
    Hide();
    if (Widget())
        Widget()->setWindowModality(Qt::NonModal);
    return result;
}

void TCustomForm::SetModalResult(TModalResult result) {
    FModalResult = result;
    // Setting mrNone quits nothing, so clearing a result keeps the modal loop running.
    if (FModalLoop && result != mrNone)
        FModalLoop->quit();
}

void TCustomForm::DoShow() {
    OnShow(this);
}

void TCustomForm::DoHide() {
    OnHide(this);
}

void TCustomForm::DoClose(TCloseAction& action) {
    OnClose(this, action);
}

void TCustomForm::Activate() {
    OnActivate(this);
}

void TCustomForm::Deactivate() {
    OnDeactivate(this);
}

// Qt tells the window that becomes active before the one that was: the class library's order,
// the old window's deactivation first, is kept here.
void TCustomForm::WindowActivated(bool active) {
    // Example: with form A active, Qt reports B(true) first; A is deactivated here (OnDeactivate,
    // Screen's active form cleared), then B becomes active and raises OnActivate, and Qt's later
    // A(false) returns at this check.
    if (active == FActive)
        return;
    if (TCustomForm* previous = Screen->FActiveForm; active && previous && previous != this)
        previous->WindowActivated(false);
    FActive = active;
    if (active)
        Screen->FActiveForm = this;
    else if (Screen->FActiveForm == this)
        Screen->FActiveForm = nullptr;
    Guarded([&] {
        if (active)
            Activate();
        else
            Deactivate();
    });
}

// --- geometry

// The class library's frame metrics: border on each side, and the caption.
int TCustomForm::FrameWidth() const {
    // Both sides together: 3 pixels per side for fixed styles, 4 for sizeable and any other style.
    switch (FBorderStyle) {
        case TFormBorderStyle::bsNone:
            return 0;
        case TFormBorderStyle::bsSingle:
        case TFormBorderStyle::bsDialog:
        case TFormBorderStyle::bsToolWindow:
            return 2 * 3;
        default:
            return 2 * 4;
    }
}

int TCustomForm::CaptionHeight() const {
    // Tool-window captions are 15 pixels high, all others 19.
    switch (FBorderStyle) {
        case TFormBorderStyle::bsNone:
            return 0;
        case TFormBorderStyle::bsToolWindow:
        case TFormBorderStyle::bsSizeToolWin:
            return 15;
        default:
            return 19;
    }
}

int TCustomForm::FrameHeight() const {
    // For example, bsSizeable gives 8 + 19 = 27 and bsDialog gives 6 + 19 = 25.
    return FrameWidth() + CaptionHeight();
}

int TCustomForm::ClientWidth() const {
    // Clamped so that a form smaller than its frame reports an empty client rather than a negative
    // one.
    return std::max(0, Width() - FrameWidth());
}

int TCustomForm::ClientHeight() const {
    return std::max(0, Height() - FrameHeight());
}

void TCustomForm::SetBounds(int left, int top, int width, int height) {
    // A read flag survives only while its axis keeps its size; any other resize means the size
    // that was read no longer describes the form.
    FClientWidthRead = FClientWidthRead && width == Width();
    FClientHeightRead = FClientHeightRead && height == Height();
    TScrollingWinControl::SetBounds(left, top, width, height);
}

void TCustomForm::SetClientWidth(int width) {
    TScrollingWinControl::SetClientWidth(width);
    // True only while a design is loading; set after the base call so that a clearing done by
    // SetBounds during that call does not stick.
    FClientWidthRead = IsLoading();
}

void TCustomForm::SetClientHeight(int height) {
    TScrollingWinControl::SetClientHeight(height);
    FClientHeightRead = IsLoading();
}

void TCustomForm::ApplyBounds() {
    QWidget* w = Widget();
    if (!w)
        return;
    const bool sizeable = FBorderStyle == TFormBorderStyle::bsSizeable ||
                          FBorderStyle == TFormBorderStyle::bsSizeToolWin;
    const QRect shown = WindowGeometry(*this);
    const QSize client = shown.size();
    w->move(shown.topLeft());
    // Fixed styles pin the widget to the client size, so the user cannot resize it.
    if (!sizeable) {
        w->setFixedSize(client);
        return;
    }
    const TSizeConstraints* c = Constraints();
    // Constraints hold outer sizes and are converted to client sizes: MinWidth 200 on a sizeable
    // form gives a 192-pixel minimum; a maximum of 0 means no limit.
    w->setMinimumSize(std::max(0, c->MinWidth() - FrameWidth()),
                      std::max(0, c->MinHeight() - FrameHeight()));
    w->setMaximumSize(c->MaxWidth() > 0 ? c->MaxWidth() - FrameWidth() : QWIDGETSIZE_MAX,
                      c->MaxHeight() > 0 ? c->MaxHeight() - FrameHeight() : QWIDGETSIZE_MAX);
    w->resize(client);
}

void TCustomForm::WindowMovedOrResized() {
    QWidget* w = Widget();
    if (!w || !w->isVisible())
        return;
    // Where the bounds put the window, nothing moved it: bounds that Qt could not take stay.
    if (QRect(w->pos(), w->size()) == WindowGeometry(*this))
        return;
    // Outer bounds are rebuilt by adding the frame back: a 632x453 widget on a sizeable form
    // becomes 640x480.
    AdoptBounds(w->x(), w->y(), w->width() + FrameWidth(), w->height() + FrameHeight());
}

void TCustomForm::SetPosition(TPosition position) {
    FPosition = position;
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
    if (style == FBorderStyle)
        return;
    // Set by the program, the style keeps the client's size; read from a design, it keeps the
    // size that the lines before it gave, so that reading and writing a design changes nothing.
    const bool keepWidth = IsLoading() && !FClientWidthRead;
    const bool keepHeight = IsLoading() && !FClientHeightRead;
    const int clientWidth = ClientWidth();
    const int clientHeight = ClientHeight();
    // Saved because the SetBounds below clears the read flags whenever a size changes; they are
    // put back afterwards.
    const bool clientWidthRead = FClientWidthRead;
    const bool clientHeightRead = FClientHeightRead;
    FBorderStyle = style;
    ApplyWindowFlags();
    // Example: set by the program, a 640x480 bsSizeable form changed to bsDialog keeps its 632x453
    // client and gets bounds 638x478.
    SetBounds(Left(), Top(), keepWidth ? Width() : AddClamped(clientWidth, FrameWidth()),
              keepHeight ? Height() : AddClamped(clientHeight, FrameHeight()));
    FClientWidthRead = clientWidthRead;
    FClientHeightRead = clientHeightRead;
}

void TCustomForm::SetBorderIcons(TBorderIcons icons) {
    FBorderIcons = icons;
    ApplyWindowFlags();
}

void TCustomForm::ApplyWindowFlags() {
    QWidget* w = Widget();
    if (!w)
        return;
    Qt::WindowFlags flags = Qt::Window;
    switch (FBorderStyle) {
        case TFormBorderStyle::bsNone:
            flags |= Qt::FramelessWindowHint;
            break;
        case TFormBorderStyle::bsDialog:
            // Dialog and tool styles replace Qt::Window instead of adding to it; bsSingle and
            // bsSizeable stay plain windows.
            flags = Qt::Dialog;
            break;
        case TFormBorderStyle::bsToolWindow:
        case TFormBorderStyle::bsSizeToolWin:
            flags = Qt::Tool;
            break;
        default:
            break;
    }
    if (FBorderStyle != TFormBorderStyle::bsNone) {
        // CustomizeWindowHint makes the window show only the buttons added below.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        const bool dialog = FBorderStyle == TFormBorderStyle::bsDialog;
        if (FBorderIcons.Contains(TBorderIcon::biSystemMenu))
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (FBorderIcons.Contains(TBorderIcon::biMinimize) && !dialog)
            flags |= Qt::WindowMinimizeButtonHint;
        if (FBorderIcons.Contains(TBorderIcon::biMaximize) && !dialog)
            flags |= Qt::WindowMaximizeButtonHint;
        if (FBorderIcons.Contains(TBorderIcon::biHelp))
            flags |= Qt::WindowContextHelpButtonHint;
    }
    // setWindowFlags hides a visible widget, so a window that was shown is shown again.
    const bool shown = w->isVisible();
    w->setWindowFlags(flags);
    if (shown)
        w->show();
}

int TCustomForm::TextHeight() const {
    return Font()->TextHeight();
}

// --- focus

void TCustomForm::SetActiveControl(TWinControl* control) {
    if (control == FActiveControl)
        return;
    // The form itself, or a control on another form, is rejected.
    if (control && (control == this || GetParentForm(control) != this))
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    // While loading, or when clearing, the control is only recorded; it may not be focusable yet.
    if (IsLoading() || !control) {
        FActiveControl = control;
        return;
    }
    if (!control->CanFocus())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    FActiveControl = control;
    // Focus moves only while the window is shown; otherwise ShowWindow focuses the recorded
    // control later.
    if (FShowingWindow)
        control->SetFocus();
}

void TCustomForm::FocusActiveControl() {
    if (FActiveControl && FActiveControl->CanFocus())
        FActiveControl->SetFocus();
}

// Qt's focus chain follows the tab order too, for where Qt moves the focus itself (away from a
// control being hidden).
// Qt links two widgets after a walk back over every widget without focus before the second,
// and it moves none of those, so that labels between fields would pile up before each next
// field. Labels lend themselves a focus policy meanwhile and move along: the walks stay short.
void TCustomForm::ApplyTabChain() {
    QList<QWidget*> chain;
    QList<QWidget*> lent;
    QList<TWinControl*> list;
    GetTabOrderList(list);
    for (TWinControl* control : list) {
        QWidget* w = control->Widget();
        // A widget without focus whose focus goes to a proxy is left out of the chain.
        if (!w || (w->focusPolicy() == Qt::NoFocus && w->focusProxy()))
            continue;
        if (w->focusPolicy() == Qt::NoFocus) {
            w->setFocusPolicy(Qt::TabFocus);
            lent.append(w);
        }
        chain.append(w);
    }
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
    // The borrowed focus policies are restored once the links are made.
    for (QWidget* w : lent)
        w->setFocusPolicy(Qt::NoFocus);
}

void TCustomForm::SelectNext(TWinControl* current, bool forward, bool checkTabStop) {
    QList<TWinControl*> list;
    GetTabOrderList(list);
    if (list.isEmpty())
        return;
    const int count = int(list.size());
    int index = int(list.indexOf(current));
    // A current control not in the list starts forward search from the last index and backward
    // search from the first, so the first candidate is the first or last control in tab order.
    if (index < 0)
        index = forward ? count - 1 : 0;
    for (int step = 1; step <= count; ++step) {
        // Wraps around both ways: with 4 controls, forward from index 3 gives index 0, and
        // backward from 0 gives (-1 % 4 + 4) % 4 = 3.
        const int i = ((forward ? index + step : index - step) % count + count) % count;
        TWinControl* candidate = list.at(i);
        // Coming back around to the current control means nothing else could take the focus.
        if (candidate == current)
            return;
        if ((!checkTabStop || candidate->TabStop()) && candidate->CanFocus()) {
            candidate->SetFocus();
            return;
        }
    }
}

bool TCustomForm::CanFocus() const {
    return Visible() && Enabled();
}

void TCustomForm::SetFocus() {
    if (!CanFocus())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    if (Widget())
        Widget()->activateWindow();
}

void TCustomForm::FocusChanged(TWinControl* control) {
    if (control == FFocusedControl || IsDestroying())
        return;
    TWinControl* old = FFocusedControl;
    FFocusedControl = control;
    // Both fields are updated before any handler runs, so a handler that reads them already sees
    // the new control.
    FActiveControl = control;
    // OnExit from the old control up to the nearest common container, OnEnter down to the
    // new one.
    QList<TWinControl*> entering;
    for (TWinControl* c = control; c && c != this; c = c->Parent())
        entering.prepend(c);
    // Example: moving from Edit1 to Edit2, both in Panel1, builds entering as [Panel1, Edit2];
    // only Edit1 gets OnExit, since the walk stops at Panel1, and only Edit2 gets OnEnter, since
    // Panel1 contains Edit1.
    for (TWinControl* c = old; c && c != this; c = c->Parent()) {
        if (entering.contains(c))
            break;
        Guarded([c] { c->DoExit(); });
        // A handler that moved the focus again started its own FocusChanged; the rest of this now
        // outdated sequence is dropped.
        if (FFocusedControl != control)
            return;
    }
    for (TWinControl* c : entering) {
        if (old && c->ContainsControl(old))
            continue;
        Guarded([c] { c->DoEnter(); });
        if (FFocusedControl != control)
            return;
    }
}

void TCustomForm::ControlRemoved(TControl* control) {
    // Only windowed controls can hold the focus or be the active control, so other controls need
    // nothing here.
    auto* win = dynamic_cast<TWinControl*>(control);
    if (!win)
        return;
    if (FFocusedControl && win->ContainsControl(FFocusedControl))
        FFocusedControl = nullptr;
    if (FActiveControl && win->ContainsControl(FActiveControl))
        FActiveControl = nullptr;
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
    TScrollingWinControl::Notification(component, operation);
    if (operation != TOperation::opRemove)
        return;
    // Removed components are dropped from both fields so that neither keeps pointing at them.
    if (component == FActiveControl)
        FActiveControl = nullptr;
    if (component == FFocusedControl)
        FFocusedControl = nullptr;
}

// --- streaming

void TCustomForm::DefineProperties(QList<TExtraProperty>& extras) {
    TScrollingWinControl::DefineProperties(extras);
    // Written with every design; a value read from a design replaces the starting DPI that came
    // from the screen.
    TExtraProperty ppi;
    ppi.Name = "PixelsPerInch";
    ppi.Type = &IntegerTypeInfo();
    ppi.ReadValue = [this](const Variant& v) { FPixelsPerInch = v.ToInt(); };
    ppi.WriteValue = [this] { return Variant(FPixelsPerInch); };
    ppi.HasData = true;
    extras.append(ppi);
    TExtraProperty textHeight;
    textHeight.Name = "TextHeight";
    textHeight.Type = &IntegerTypeInfo();
    // A read value goes to FStoredTextHeight, while the written value is computed from the current
    // font, so the two are kept apart.
    textHeight.ReadValue = [this](const Variant& v) { FStoredTextHeight = v.ToInt(); };
    textHeight.WriteValue = [this] { return Variant(TextHeight()); };
    textHeight.HasData = true;
    extras.append(textHeight);
}

void TCustomForm::Loaded() {
    TScrollingWinControl::Loaded();
    // Applies the visibility that was only recorded while the design loaded.
    ApplyVisible();
}

// --- TForm -----------------------------------------------------------------------------------

DV_DEFINE_CLASS(TForm, TCustomForm) {
    c.Prop("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl);
    PublishControlProps(c, {"Align", "Anchors"});
    c.Prop("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons)
        .Default(TBorderIcons{TBorderIcon::biSystemMenu, TBorderIcon::biMinimize,
                              TBorderIcon::biMaximize});
    c.Prop("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle)
        .Default(TFormBorderStyle::bsSizeable);
    PublishControlProps(c, {"Caption"});
    c.Prop("ClientHeight", &TCustomForm::ClientHeight, &TCustomForm::SetClientHeight).NotStored();
    c.Prop("ClientWidth", &TCustomForm::ClientWidth, &TCustomForm::SetClientWidth).NotStored();
    PublishColorWrittenAtDefault(c);
    PublishControlProps(c, {"Constraints", "Cursor", "Enabled", "Font", "Hint"});
    c.Prop("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview).Default(false);
    c.Prop("OldCreateOrder", &TCustomForm::OldCreateOrder, &TCustomForm::SetOldCreateOrder);
    PublishControlProps(c, {"PopupMenu"});
    c.Prop("Position", &TCustomForm::Position, &TCustomForm::SetPosition)
        .Default(TPosition::poDesigned);
    PublishControlProps(c, {"ShowHint"});
    c.Prop("Visible", &TCustomForm::Visible, &TCustomForm::SetVisible).Default(false);
    c.Event("OnActivate", &TCustomForm::OnActivate);
    PublishControlProps(c, {"OnClick"});
    c.Event("OnClose", &TCustomForm::OnClose);
    c.Event("OnCloseQuery", &TCustomForm::OnCloseQuery);
    c.Event("OnCreate", &TCustomForm::OnCreate);
    PublishControlProps(c, {"OnDblClick"});
    c.Event("OnDeactivate", &TCustomForm::OnDeactivate);
    c.Event("OnDestroy", &TCustomForm::OnDestroy);
    c.Event("OnHide", &TCustomForm::OnHide);
    PublishControlProps(c, {"OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove",
                            "OnMouseUp", "OnResize"});
    c.Event("OnShow", &TCustomForm::OnShow);
}

TForm::TForm(TComponent* AOwner) : TCustomForm(AOwner) {}

// --- TDataModule -----------------------------------------------------------------------------

DV_DEFINE_CLASS(TDataModule, TComponent) {
    c.Prop("OldCreateOrder", &TDataModule::OldCreateOrder, &TDataModule::SetOldCreateOrder);
    c.Event("OnCreate", &TDataModule::OnCreate);
    c.Event("OnDestroy", &TDataModule::OnDestroy);
}

// Registered so that FindDataModule and FindModule can reach it; the destructor removes it.
TDataModule::TDataModule(TComponent* AOwner) : TComponent(AOwner) {
    Screen->FDataModules.append(this);
}

TDataModule::~TDataModule() {
    Screen->FDataModules.removeAll(this);
}

void TDataModule::AfterConstruction() {
    // Goes through TControl's Guarded, the same wrapper that forms call their events through.
    TControl::Guarded([this] { OnCreate(this); });
}

void TDataModule::BeforeDestruction() {
    TControl::Guarded([this] { OnDestroy(this); });
}

// --- TApplication ----------------------------------------------------------------------------

DV_DEFINE_CLASS(TApplication, TComponent) {}

// Whatever database the program opens, a wait for its lock shows.
TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
    TLockWait::SetWatcher(&FLockWaitCursor);
}

TApplication::~TApplication() {
    // Unhooks only if this watcher is still the installed one, so a watcher set later stays in
    // place.
    if (TLockWait::Watcher() == &FLockWaitCursor)
        TLockWait::SetWatcher(nullptr);
}

void TApplication::Initialize() {
    // Clears an earlier Terminate so that Run can proceed.
    FTerminated = false;
    KeepFreedMemory();
}

void TApplication::FormCreated(TComponent* component) {
    // Only the first form created becomes the main form; later forms never replace it.
    if (auto* form = dynamic_cast<TCustomForm*>(component); form && !FMainForm)
        FMainForm = form;
}

void TApplication::Run() {
    // Returns at once without a main form or once terminated; an OnShow that calls Terminate also
    // ends Run before any loop starts.
    if (!FMainForm || FTerminated)
        return;
    FMainForm->Show();
    if (FTerminated)
        return;
    QEventLoop loop;
    FRunLoop = &loop;
    loop.exec();
    FRunLoop = nullptr;
}

void TApplication::Terminate() {
    FTerminated = true;
    if (FRunLoop)
        FRunLoop->quit();
    // Cancels each modal form so that nested ShowModal loops unwind as well.
    for (int i = 0; i < Screen->FormCount(); ++i) {
        if (Screen->Forms(i)->IsModal())
            Screen->Forms(i)->SetModalResult(mrCancel);
    }
}

// Only the message boxes carry it: Qt would add an application display name to every window's
// title, where the title must be exactly the window's caption.
void TApplication::SetTitle(const QString& title) {
    FTitle = title;
}

void TApplication::SetErrorReport(TErrorReport report) {
    FErrorReport = std::move(report);
}

void TApplication::ResetErrorReport() {
    FErrorReport = nullptr;
}

void TApplication::HandleException(TObject*, const std::exception& error) {
    // Library exceptions carry their own message; any other exception is shown by its what() text,
    // decoded as UTF-8.
    if (const auto* e = dynamic_cast<const Exception*>(&error))
        ShowException(e->Message());
    else
        ShowException(QString::fromUtf8(error.what()));
}

void TApplication::ShowException(const QString& message) {
    // A report callback, when set, replaces the message box; ResetErrorReport brings the box back.
    if (FErrorReport) {
        FErrorReport(message);
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), FTitle, message);
}

void TApplication::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // Forgets a main form that is being destroyed.
    if (operation == TOperation::opRemove && component == FMainForm)
        FMainForm = nullptr;
}

// --- TScreen ---------------------------------------------------------------------------------

DV_DEFINE_CLASS(TScreen, TComponent) {}

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}

int TScreen::Width() const {
    // Without a primary screen, Width and Height give 0 and PixelsPerInch gives 96.
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

int TScreen::Height() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}

int TScreen::PixelsPerInch() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInch()) : 96;
}

TPoint TScreen::CursorPos() const {
    QPoint p;
    // A mouse position supplied by TControlPeer takes precedence over the global cursor position.
    if (!TControlPeer::HandledMousePosition(p))
        p = QCursor::pos();
    return TPoint{p.x(), p.y()};
}

void TScreen::SetCursor(TCursor cursor) {
    if (cursor == FCursor)
        return;
    // The Screen pushes at most one override cursor: the previous one is popped before the new one
    // goes on, and crDefault means none.
    if (FCursor != crDefault)
        QApplication::restoreOverrideCursor();
    FCursor = cursor;
    if (cursor != crDefault)
        QApplication::setOverrideCursor(CursorToQCursor(cursor));
}

TCustomForm* TScreen::FindForm(const QString& name) const {
    for (TCustomForm* form : FForms) {
        // Matching ignores case; an empty name matches nothing, even unnamed forms, and the first
        // registered match wins.
        if (!name.isEmpty() && SameText(form->Name(), name))
            return form;
    }
    return nullptr;
}

TDataModule* TScreen::FindDataModule(const QString& name) const {
    for (TDataModule* module : FDataModules) {
        if (!name.isEmpty() && SameText(module->Name(), name))
            return module;
    }
    return nullptr;
}

TComponent* TScreen::FindModule(const QString& name) const {
    // Forms are searched first, so a form hides a data module of the same name.
    if (TCustomForm* form = FindForm(name))
        return form;
    return FindDataModule(name);
}
