#pragma once

// Windows, data modules, the application and the screen.
//
// A form's Width and Height include a frame of the class library's metrics (4 pixels of border
// and a 19-pixel caption for a sizeable window), so that stored designs keep their client area
// whatever frame the window manager draws; the Qt widget is the client area.
//
// Forms and data modules are made with TComponent::Create (or TApplication::CreateForm), which
// runs OnCreate, and freed with Free(), by their owner or by a caller, which runs OnDestroy while
// the whole object lives. Plain new and delete do not compile for them.

#include "platform/ui/Controls.h"
#include "platform/ui/LockWaitCursor.h"

#include <QList>
#include <QString>

#include <functional>

class QEventLoop;

DV_ENUM(TPosition, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
        poDesktopCenter, poMainFormCenter, poOwnerFormCenter)
DV_ENUM(TFormBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin)
DV_ENUM(TBorderIcon, biSystemMenu, biMinimize, biMaximize, biHelp)
using TBorderIcons = TSet<TBorderIcon>;
DV_ENUM(TCloseAction, caNone, caHide, caFree, caMinimize)

DV_INT_TYPE(TModalResult, ModalResultIdents)

constexpr TModalResult mrNone = TModalResult(0);
constexpr TModalResult mrOk = TModalResult(1);
constexpr TModalResult mrCancel = TModalResult(2);
constexpr TModalResult mrAbort = TModalResult(3);
constexpr TModalResult mrRetry = TModalResult(4);
constexpr TModalResult mrIgnore = TModalResult(5);
constexpr TModalResult mrYes = TModalResult(6);
constexpr TModalResult mrNo = TModalResult(7);
constexpr TModalResult mrAll = TModalResult(8);
constexpr TModalResult mrNoToAll = TModalResult(9);
constexpr TModalResult mrYesToAll = TModalResult(10);

using TCloseEvent = TEvent<TObject*, TCloseAction&>;
using TCloseQueryEvent = TEvent<TObject*, bool&>;

class TScrollingWinControl : public TWinControl {
    DV_CLASS(TScrollingWinControl)
  public:
    explicit TScrollingWinControl(TComponent* AOwner);

  protected:
    TScrollingWinControl(TComponent* AOwner, QWidget* widget);
};

class TCustomForm : public TScrollingWinControl {
    DV_CLASS(TCustomForm)
  public:
    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;

    // Frees the form once the events now pending have been handled.
    void Release();

    // Shows the window even while it is loading (a stored design that makes it visible).
    void Show();
    void Hide();
    // Asks OnCloseQuery and OnClose; hides the form (or frees it with caFree). Closing the main
    // form ends the program; closing a modal form ends ShowModal with mrCancel.
    void Close();
    bool CloseQuery();
    // A nested event loop that returns once ModalResult is set or the window closes (the close
    // box gives mrCancel). EInvalidOperation "Cannot make a visible window modal" when shown.
    TModalResult ShowModal();
    bool IsModal() const { return FModalLoop != nullptr; }
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult result);

    int ClientWidth() const override;
    int ClientHeight() const override;
    // While a design is read, a client size given by its line stays the client size when the
    // border style changes after it, as an outer size given by its line stays the outer size.
    void SetClientWidth(int width);
    void SetClientHeight(int height);

    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition position);
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons icons);
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool preview) { FKeyPreview = preview; }
    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool value) { FOldCreateOrder = value; }

    // The control that has or last had the focus in this window. Setting it focuses it; while
    // loading it is only recorded. EInvalidOperation "Cannot focus a disabled or invisible
    // window" for a control that cannot take the focus.
    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* control);
    // Focuses the recorded ActiveControl where it can take the focus, as showing the window
    // does: for a window that reads its controls while shown, so that it shows and keeps it.
    void FocusActiveControl();
    // Moves the focus to the next (or previous) control in tab order after the given one.
    void SelectNext(TWinControl* current, bool forward, bool checkTabStop);
    // The window is the active one of the application.
    bool Active() const { return FActive; }
    bool Showing() const override;
    bool CanFocus() const override;
    void SetFocus() override;

    // The pixel density that the design was laid out on; the screen's unless read.
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int ppi) { FPixelsPerInch = ppi; }
    // The height of a line of text in the window's font on this screen.
    int TextHeight() const;
    // The "TextHeight" a stored design carried, 0 when none was read.
    int StoredTextHeight() const { return FStoredTextHeight; }

    // While loading, only recorded: Show() or the end of loading shows the window.
    void SetVisible(bool visible) override;
    void SetBounds(int left, int top, int width, int height) override;
    // The caption is the window's title.
    void SetText(const QString& text) override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

    // "PixelsPerInch" and "TextHeight".
    void DefineProperties(QList<TExtraProperty>& extras) override;
    void Loaded() override;

  protected:
    TCustomForm(TComponent* AOwner, QWidget* widget);
    // Only TComponent::Create makes one and only Free frees one.
    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* memory) { ::operator delete(memory); }
    // OnCreate and OnDestroy.
    void AfterConstruction() override;
    void BeforeDestruction() override;

    void Notification(TComponent* component, TOperation operation) override;
    void ApplyBounds() override;
    void ApplyVisible() override;
    bool IsTopLevel() const override { return true; }
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& action);
    virtual void Activate();
    virtual void Deactivate();

  private:
    friend class TControlPeer;
    friend class TWinControl;
    friend class TFormPeer;

    int FrameWidth() const;
    int FrameHeight() const;
    int CaptionHeight() const;
    void ApplyWindowFlags();
    void PlaceOnFirstShow();
    void ShowWindow();
    void HideWindow();
    void ApplyTabChain();
    void ReactivateIfStillFocusWindow();
    // Focus arrived at a control of this window: OnExit and OnEnter along the way.
    void FocusChanged(TWinControl* control);
    void ControlRemoved(TControl* control);
    void CloseBoxClicked();
    bool HasCloseBox() const;
    void WindowActivated(bool active);
    void WindowMovedOrResized();

    TPosition FPosition = TPosition::poDesigned;
    TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
    // The last width (height) line read gave the client's size, not the window's.
    bool FClientWidthRead = false;
    bool FClientHeightRead = false;
    TBorderIcons FBorderIcons = {TBorderIcon::biSystemMenu, TBorderIcon::biMinimize,
                                 TBorderIcon::biMaximize};
    bool FKeyPreview = false;
    bool FOldCreateOrder = false;
    TWinControl* FActiveControl = nullptr;
    TWinControl* FFocusedControl = nullptr;
    bool FActive = false;
    bool FPlaced = false;
    bool FShowingWindow = false;
    bool FClosing = false;
    TModalResult FModalResult = mrNone;
    QEventLoop* FModalLoop = nullptr;
    int FPixelsPerInch;
    int FStoredTextHeight = 0;
    QObject* FFormPeer = nullptr;
};

class TForm : public TCustomForm {
    DV_CLASS(TForm)
  public:
    explicit TForm(TComponent* AOwner);
};

// A container of non-visual components.
class TDataModule : public TComponent {
    DV_CLASS(TDataModule)
  public:
    explicit TDataModule(TComponent* AOwner);
    ~TDataModule() override;

    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool value) { FOldCreateOrder = value; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;

  protected:
    // Only TComponent::Create makes one and only Free frees one.
    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* memory) { ::operator delete(memory); }
    void AfterConstruction() override;
    void BeforeDestruction() override;

  private:
    bool FOldCreateOrder = false;
};

class TApplication : public TComponent {
    DV_CLASS(TApplication)
  public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    void Initialize();
    // Creates a form or data module owned by the application and runs its OnCreate; the first
    // form created so becomes the main form.
    template <class T>
    T* CreateForm(T** reference = nullptr);
    // Shows the main form and handles events until Terminate; returns at once without a main
    // form or when already terminated.
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }

    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& title);
    TCustomForm* MainForm() const { return FMainForm; }

    // The default error report: a message box with the exception's message, titled with the
    // application's title. Tests put a capturing sink in its place.
    using TErrorReport = std::function<void(const QString& message)>;
    void SetErrorReport(TErrorReport report);
    void ResetErrorReport();
    void HandleException(TObject* sender, const std::exception& error);
    void ShowException(const QString& message);

  protected:
    void Notification(TComponent* component, TOperation operation) override;

  private:
    void FormCreated(TComponent* component);

    QString FTitle;
    TCustomForm* FMainForm = nullptr;
    bool FTerminated = false;
    QEventLoop* FRunLoop = nullptr;
    TErrorReport FErrorReport;
    TLockWaitCursor FLockWaitCursor;
};

class TScreen : public TComponent {
    DV_CLASS(TScreen)
  public:
    explicit TScreen(TComponent* AOwner);

    int Width() const;
    int Height() const;
    int PixelsPerInch() const;
    // The mouse cursor's position on the screen; inside a mouse handler, where the event
    // happened.
    TPoint CursorPos() const;
    // An application-wide cursor (crHourGlass while busy); crDefault lets each control's own
    // cursor show.
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor cursor);

    // Open forms and data modules in the order of creation.
    int FormCount() const { return int(FForms.size()); }
    TCustomForm* Forms(int index) const { return FForms.at(index); }
    int DataModuleCount() const { return int(FDataModules.size()); }
    TDataModule* DataModules(int index) const { return FDataModules.at(index); }
    // Ignore letter case; null when none bears the name.
    TCustomForm* FindForm(const QString& name) const;
    TDataModule* FindDataModule(const QString& name) const;
    // A form or data module of that name.
    TComponent* FindModule(const QString& name) const;
    TCustomForm* ActiveForm() const { return FActiveForm; }

  private:
    friend class TCustomForm;
    friend class TDataModule;

    QList<TCustomForm*> FForms;
    QList<TDataModule*> FDataModules;
    TCustomForm* FActiveForm = nullptr;
    TCursor FCursor = crDefault;
};

extern TApplication* const Application;
extern TScreen* const Screen;

template <class T>
T* TApplication::CreateForm(T** reference) {
    T* instance = CreateInto(reference, this);
    FormCreated(instance);
    return instance;
}
