// Modal windows, closing, placing on the screen, and the application's start and end.

#include "UiStandIns.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the action once the modal loop is running, and shows the window modally.
TModalResult ShowModalThen(TCustomForm& form, const std::function<void()>& action) {
    // The zero-delay shot runs only once ShowModal's loop is turning. It waits for the window to
    // become active before acting. Capturing form by reference holds because ShowModal does not
    // return before the action has run.
    QTimer::singleShot(0, [&form, action] {
        if (!QTest::qWaitForWindowActive(form.Widget()))
            ADD_FAILURE() << "the modal window never became active";
        action();
    });
    return form.ShowModal();
}

// Each case gets a new form whose OK button is the default and gives mrOk, and whose Cancel button
// is the cancel button and gives mrCancel. Return and Escape are sent with no target widget. The
// close box and Close() give mrCancel, and a result set by code is returned as is. After return
// the form is hidden and ModalResult keeps the result.
TEST(Modal, ResultsByButtonKeyAndCloseBox) {
    struct Case {
        const char* name;
        std::function<void(TLogForm&)> action;
        TModalResult expected;
    };
    const Case cases[] = {
        {"OK clicked", [](TLogForm& f) { QTest::mouseClick(f.OkButton->Widget(), Qt::LeftButton); },
         mrOk},
        {"Cancel clicked",
         [](TLogForm& f) { QTest::mouseClick(f.CancelButton->Widget(), Qt::LeftButton); },
         mrCancel},
        {"Enter on the default button",
         [](TLogForm&) { QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return); }, mrOk},
        {"Escape on the cancel button",
         [](TLogForm&) { QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape); },
         mrCancel},
        {"close box", [](TLogForm& f) { f.Widget()->close(); }, mrCancel},
        {"Close()", [](TLogForm& f) { f.Close(); }, mrCancel},
        {"result set by code", [](TLogForm& f) { f.SetModalResult(mrYes); }, mrYes},
    };
    for (const Case& c : cases) {
        TLogForm form(nullptr);
        form.OkButton->Default = true;
        form.OkButton->ModalResult = mrOk;
        form.CancelButton->Cancel = true;
        form.CancelButton->ModalResult = mrCancel;
        const TModalResult result = ShowModalThen(form, [&] { c.action(form); });
        EXPECT_EQ(result, c.expected) << c.name;
        EXPECT_FALSE(form.Showing()) << c.name;
        EXPECT_FALSE(form.Widget()->isVisible()) << c.name;
        EXPECT_EQ(form.ModalResult(), c.expected) << c.name;
    }
}

TEST(Modal, CloseQueryCanKeepTheWindowOpen) {
    TLogForm form(nullptr);
    int asked = 0;
    // The first query refuses, since asked is 1. The window then stays up and ModalResult goes
    // back to mrNone. The second try with mrAbort is allowed, which makes two queries in all.
    form.OnCloseQuery = [&asked](TObject*, bool& canClose) { canClose = ++asked > 1; };
    const TModalResult result = ShowModalThen(form, [&form] {
        form.SetModalResult(mrOk);
        QTimer::singleShot(0, [&form] {
            EXPECT_TRUE(form.Showing());
            EXPECT_EQ(form.ModalResult(), mrNone);
            form.SetModalResult(mrAbort);
        });
    });
    EXPECT_EQ(result, mrAbort);
    EXPECT_EQ(asked, 2);
}

// Each modal showing logs Show, Close and Hide in that order, and the second showing repeats the
// three.
TEST(Modal, ShowAndHideEventsAndTheSecondShowing) {
    TLogForm form(nullptr);
    QStringList log;
    form.OnShow = [&log](TObject*) { log << "Show"; };
    form.OnHide = [&log](TObject*) { log << "Hide"; };
    form.OnClose = [&log](TObject*, TCloseAction&) { log << "Close"; };
    ShowModalThen(form, [&form] { form.SetModalResult(mrOk); });
    ShowModalThen(form, [&form] { form.SetModalResult(mrOk); });
    EXPECT_EQ(log, QStringList({"Show", "Close", "Hide", "Show", "Close", "Hide"}));
}

// A window that is already shown cannot be made modal, and ShowModal throws EInvalidOperation.
TEST(Modal, VisibleWindowCannotBeMadeModal) {
    TLogForm form(nullptr);
    form.Show();
    EXPECT_THROW(form.ShowModal(), EInvalidOperation);
}

// The dialog is application-modal only while its modal loop runs, and it is non-modal again
// afterwards.
TEST(Modal, ModalWindowBlocksOthers) {
    TLogForm owner(nullptr);
    owner.Show();
    TLogForm dialog(nullptr);
    ShowModalThen(dialog, [&] {
        EXPECT_EQ(dialog.Widget()->windowModality(), Qt::ApplicationModal);
        dialog.SetModalResult(mrOk);
    });
    EXPECT_EQ(dialog.Widget()->windowModality(), Qt::NonModal);
}

// caNone keeps the window shown, and caHide hides it.
TEST(Forms, CloseActions) {
    struct Case {
        TCloseAction action;
        bool showing;
    };
    const Case cases[] = {{TCloseAction::caNone, true}, {TCloseAction::caHide, false}};
    for (const Case& c : cases) {
        TLogForm form(nullptr);
        form.OnClose = [&c](TObject*, TCloseAction& action) { action = c.action; };
        form.Show();
        form.Widget()->close();
        EXPECT_EQ(form.Showing(), c.showing);
        EXPECT_EQ(form.Widget()->isVisible(), c.showing);
    }
}

// caFree does not free the form inside Close. It is freed once events have run, here within 10 ms.
TEST(Forms, CaFreeFreesTheWindowLater) {
    auto* form = TComponent::Create<TLogForm>(nullptr);
    bool destroyed = false;
    form->OnDestroy = [&destroyed](TObject*) { destroyed = true; };
    form->OnClose = [](TObject*, TCloseAction& action) { action = TCloseAction::caFree; };
    form->Show();
    form->Close();
    EXPECT_FALSE(destroyed);
    QTest::qWait(10);
    EXPECT_TRUE(destroyed);
}

// The form is 200 by 100 at (10, 20). Centring on the screen or desktop gives ((W − 200) / 2, (H −
// 100) / 2). Centring on the owner at (40, 30), 400 by 300, gives 40 + 100 = 140 and 30 + 100 =
// 130. Without an owner the form falls back to the screen centre. On the second showing Left keeps
// the 5 that code set.
TEST(Forms, PlacedOnTheFirstShowingOnly) {
    TLogForm owner(nullptr);
    owner.SetBounds(40, 30, 400, 300);
    struct Case {
        TPosition position;
        TComponent* formOwner;
        int left;
        int top;
    };
    const int screenLeft = (Screen->Width() - 200) / 2;
    const int screenTop = (Screen->Height() - 100) / 2;
    const Case cases[] = {{TPosition::poDesigned, nullptr, 10, 20},
                          {TPosition::poScreenCenter, nullptr, screenLeft, screenTop},
                          {TPosition::poDesktopCenter, nullptr, screenLeft, screenTop},
                          {TPosition::poOwnerFormCenter, &owner, 140, 130},
                          {TPosition::poOwnerFormCenter, nullptr, screenLeft, screenTop}};
    for (const Case& c : cases) {
        TForm form(c.formOwner);
        form.SetBounds(10, 20, 200, 100);
        form.SetPosition(c.position);
        form.Show();
        EXPECT_EQ(form.Left(), c.left) << int(c.position);
        EXPECT_EQ(form.Top(), c.top) << int(c.position);
        form.Hide();
        form.SetLeft(5);
        form.Show();
        EXPECT_EQ(form.Left(), 5);
    }
}

TEST(Forms, FrameAroundTheClientArea) {
    struct Case {
        TFormBorderStyle style;
        int frameWidth;
        int frameHeight;
    };
    // The frame is the outer size less the client size. For a sizeable 300 by 200 form the client
    // is 292 by 173. The widget's size is the client size, without the frame.
    const Case cases[] = {{TFormBorderStyle::bsSizeable, 8, 27},
                          {TFormBorderStyle::bsDialog, 6, 25},
                          {TFormBorderStyle::bsSizeToolWin, 8, 23},
                          {TFormBorderStyle::bsToolWindow, 6, 21},
                          {TFormBorderStyle::bsNone, 0, 0}};
    for (const Case& c : cases) {
        TForm form(nullptr);
        form.SetBorderStyle(c.style);
        form.SetBounds(0, 0, 300, 200);
        EXPECT_EQ(form.ClientWidth(), 300 - c.frameWidth);
        EXPECT_EQ(form.ClientHeight(), 200 - c.frameHeight);
        form.Show();
        EXPECT_EQ(form.Widget()->size(), QSize(form.ClientWidth(), form.ClientHeight()));
    }
}

TEST(Forms, ToolWindowWithoutSystemMenuHasNoCloseBoxAndAMinimumSize) {
    TForm form(nullptr);
    form.SetBorderStyle(TFormBorderStyle::bsSizeToolWin);
    // Without biSystemMenu the tool window has no close button. The width of 100 is raised to the
    // minimum of 140.
    form.SetBorderIcons({TBorderIcon::biMinimize, TBorderIcon::biMaximize});
    form.Constraints()->SetMinWidth(140);
    form.Constraints()->SetMinHeight(310);
    form.SetBounds(213, 156, 100, 372);
    EXPECT_EQ(form.Width(), 140);
    const Qt::WindowFlags flags = form.Widget()->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::Tool));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    // The widget's minimum is the constraints less the frame: 140 − 8 = 132 and 310 − 23 = 287.
    EXPECT_EQ(form.Widget()->minimumSize(), QSize(140 - 8, 310 - 23));
}

TEST(Forms, UserResizeRealignsAndRaisesOnResize) {
    TLogForm form(nullptr);
    int resized = 0;
    form.OnResize = [&resized](TObject*) { ++resized; };
    form.Edit1->SetAlign(TAlign::alClient);
    form.Show();
    // Resizing the widget to 500 by 400 makes the client 500 wide and the form 508 (8 pixels of
    // frame). The alClient edit fills the 500, and OnResize runs at least once.
    form.Widget()->resize(500, 400);
    EXPECT_EQ(form.ClientWidth(), 500);
    EXPECT_EQ(form.Width(), 508);
    EXPECT_EQ(form.Edit1->Width(), 500);
    EXPECT_GE(resized, 1);
}

TEST(Application, FirstFormCreatedIsTheMainFormAndClosingItEndsRun) {
    // The first form created becomes MainForm. The OnCreate assigned afterwards must never run,
    // since creation is already over.
    Application->Initialize();
    QStringList log;
    TLogForm* first = nullptr;
    Application->CreateForm(&first);
    auto* second = Application->CreateForm<TLogForm>();
    first->OnCreate = [&log](TObject*) { log << "never: OnCreate ran at creation"; };
    EXPECT_EQ(Application->MainForm(), first);
    // Closing the main form ends Run and marks the application terminated. Freeing the forms
    // clears MainForm, and Initialize at the end resets the application for later tests.
    QTimer::singleShot(0, [first] { first->Close(); });
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(first->Showing());
    second->Free();
    first->Free();
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_TRUE(log.isEmpty());
    Application->Initialize();
}

TEST(Application, RunReturnsAtOnceWithoutMainForm) {
    // Run with no main form returns at once, and it does so again after Terminate. Returning is
    // the whole check.
    Application->Initialize();
    Application->Run();
    Application->Terminate();
    Application->Run();
    Application->Initialize();
    SUCCEED();
}

TEST(Application, CreateFormRunsOnCreateOfADataModule) {
    class TModule : public TDataModule {
      public:
        explicit TModule(TComponent* owner) : TDataModule(owner) {
            SetName("dmClientMain");
            OnCreate = [this](TObject*) { Created = true; };
        }
        bool Created = false;
    };
    // CreateForm runs the OnCreate that the data module's constructor set, and the module does not
    // become the main form. The Screen lookups ignore case, and freeing the module removes it.
    TModule* module = Application->CreateForm<TModule>();
    EXPECT_TRUE(module->Created);
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_EQ(Screen->FindDataModule("DMCLIENTMAIN"), module);
    EXPECT_EQ(Screen->FindModule("dmclientmain"), module);
    module->Free();
    EXPECT_EQ(Screen->FindDataModule("dmClientMain"), nullptr);
}

// Whoever frees them, and however they are made, forms and data modules hear both ends of their
// life while they are whole.
TEST(Forms, CreateRunsOnCreateAndEveryFreeingRunsOnDestroy) {
    QStringList log;
    class TModule : public TDataModule {
      public:
        TModule(TComponent* owner, QStringList& log) : TDataModule(owner), FLog(log) {
            OnCreate = [this](TObject*) { FLog << "module created"; };
            OnDestroy = [this](TObject*) { FLog << "module destroyed"; };
        }
        QStringList& FLog;
    };
    class TWindow : public TForm {
      public:
        TWindow(TComponent* owner, QStringList& log) : TForm(owner), FLog(log) {
            OnCreate = [this](TObject*) { FLog << "window created"; };
            OnDestroy = [this](TObject*) { FLog << "window destroyed " + Caption(); };
        }
        QStringList& FLog;
    };
    // Creation logs in creation order. Freeing the owner destroys its window before its module,
    // the reverse order of creation, and then the lone window goes. OnDestroy can still read
    // Caption, so each object is whole when the event runs.
    auto* owner = TComponent::Create<TComponent>(nullptr);
    TComponent::Create<TModule>(owner, log);
    TComponent::Create<TWindow>(owner, log)->SetCaption("owned");
    auto* alone = TComponent::Create<TWindow>(nullptr, log);
    alone->SetCaption("alone");
    owner->Free();
    alone->Free();
    EXPECT_EQ(
        log, (QStringList{"module created", "window created", "window created",
                          "window destroyed owned", "module destroyed", "window destroyed alone"}));
}

TEST(Application, ErrorReportTakesTheMessage) {
    QStringList reports;
    // The report receives the message with %s filled in from the argument list, and the plain
    // exception's text as it is. The failing report is put back before the check.
    Application->SetErrorReport([&reports](const QString& m) { reports << m; });
    Application->HandleException(nullptr, EDatabaseError("Table %s not found", {"Document"}));
    Application->HandleException(nullptr, std::runtime_error("plain"));
    RestoreFailingErrorReport();
    EXPECT_EQ(reports, QStringList({"Table Document not found", "plain"}));
}

TEST(Screen, FormsByNameAndScreenFigures) {
    TForm form(nullptr);
    form.SetName("frmSearchList");
    // Form names are matched without regard to case, and an empty name finds nothing.
    EXPECT_EQ(Screen->FindForm("FRMSEARCHLIST"), &form);
    EXPECT_EQ(Screen->FindForm(""), nullptr);
    EXPECT_GT(Screen->Width(), 0);
    EXPECT_GT(Screen->Height(), 0);
    EXPECT_EQ(Screen->PixelsPerInch(), 96);
}

TEST(Screen, CursorPosFollowsTheMouse) {
    TLogForm form(nullptr);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()));
    TPoint seen;
    // Inside OnMouseDown, CursorPos equals the client point (6, 9) mapped to the screen, and
    // ScreenToClient maps it back.
    form.Edit2->OnMouseDown = [&seen](TObject*, TMouseButton, TShiftState, int, int) {
        seen = Screen->CursorPos();
    };
    QTest::mouseClick(form.Edit2->Widget(), Qt::LeftButton, {}, QPoint(6, 9));
    EXPECT_EQ(seen, form.Edit2->ClientToScreen(TPoint{6, 9}));
    EXPECT_EQ(form.Edit2->ScreenToClient(seen), (TPoint{6, 9}));
}

}  // namespace
