#include "UiStandIns.h"

#include <gtest/gtest.h>

DV_DEFINE_CLASS(TStandInEdit, TWinControl) {
    PublishControlProps(c, {"TabOrder", "Text", "OnEnter", "OnExit", "OnKeyDown"});
}

// StrongFocus lets both Tab and a click give the edit the focus; its default size is 121 by 21.
TStandInEdit::TStandInEdit(TComponent* AOwner) : TWinControl(AOwner, new QLineEdit) {
    Widget()->setFocusPolicy(Qt::StrongFocus);
    SetTabStop(true);
    SetBounds(0, 0, 121, 21);
}

DV_DEFINE_CLASS(TStandInMemo, TWinControl) {}

TStandInMemo::TStandInMemo(TComponent* AOwner) : TWinControl(AOwner, new QPlainTextEdit) {
    SetTabStop(true);
}

QString TStandInMemo::Text() const {
    return static_cast<QPlainTextEdit*>(Widget())->toPlainText();
}

DV_DEFINE_CLASS(TStandInButton, TWinControl) {}

// The click comes from QPushButton's clicked signal instead of the layer's mouse-up handling, so
// SetClicksOnMouseUp is turned off.
TStandInButton::TStandInButton(TComponent* AOwner) : TWinControl(AOwner, new QPushButton) {
    Widget()->setFocusPolicy(Qt::StrongFocus);
    SetTabStop(true);
    SetClicksOnMouseUp(false);
    SetBounds(0, 0, 75, 25);
    QObject::connect(Button(), &QPushButton::clicked, Button(),
                     [this] { Guarded([this] { Click(); }); });
}

// The form's modal result is set before the base Click, so OnClick already sees it. A button with
// no parent form only clicks.
void TStandInButton::Click() {
    if (ModalResult != mrNone) {
        if (TCustomForm* form = GetParentForm(this))
            form->SetModalResult(ModalResult);
    }
    TWinControl::Click();
}

bool TStandInButton::DialogKey(Word key, TShiftState shift) {
    if (!shift.IsEmpty() || !CanFocus())
        return false;
    // A focused button takes Enter; otherwise the default button does.
    TCustomForm* form = GetParentForm(this);
    const bool buttonFocused = form && dynamic_cast<TStandInButton*>(form->ActiveControl());
    const bool enter = key == VK_RETURN && (Focused() || (Default && !buttonFocused));
    if (!enter && !(key == VK_ESCAPE && Cancel))
        return false;
    Click();
    return true;
}

DV_DEFINE_CLASS(TLogForm, TForm) {}

// The form owns its four controls through AOwner. They are named so that Watch logs them under
// those names.
TLogForm::TLogForm(TComponent* AOwner) : TForm(AOwner) {
    SetBounds(100, 100, 400, 300);
    Edit1 = new TStandInEdit(this);
    Edit1->SetName("Edit1");
    Edit1->SetBounds(8, 8, 121, 21);
    Edit1->SetParent(this);
    Edit2 = new TStandInEdit(this);
    Edit2->SetName("Edit2");
    Edit2->SetBounds(8, 40, 121, 21);
    Edit2->SetParent(this);
    OkButton = new TStandInButton(this);
    OkButton->SetName("OkButton");
    OkButton->SetBounds(8, 80, 75, 25);
    OkButton->SetParent(this);
    CancelButton = new TStandInButton(this);
    CancelButton->SetName("CancelButton");
    CancelButton->SetBounds(90, 80, 75, 25);
    CancelButton->SetParent(this);
}

void TLogForm::Watch(TWinControl* control) {
    // A control without a name, such as the form itself, is logged as "Form".
    const QString name = control->Name().isEmpty() ? QString("Form") : control->Name();
    control->OnEnter = [this, name](TObject*) { Log << name + ".Enter"; };
    control->OnExit = [this, name](TObject*) { Log << name + ".Exit"; };
    control->OnKeyDown = [this, name](TObject*, Word& key, TShiftState) {
        Log << name + ".KeyDown " + QString::number(key);
    };
    control->OnKeyPress = [this, name](TObject*, QChar& key) {
        Log << name + ".KeyPress " + QString::number(key.unicode());
    };
    control->OnKeyUp = [this, name](TObject*, Word& key, TShiftState) {
        Log << name + ".KeyUp " + QString::number(key);
    };
    control->OnClick = [this, name](TObject*) { Log << name + ".Click"; };
    control->OnMouseDown = [this, name](TObject*, TMouseButton b, TShiftState, int x, int y) {
        Log << QString("%1.MouseDown %2 %3,%4").arg(name).arg(int(b)).arg(x).arg(y);
    };
    control->OnMouseUp = [this, name](TObject*, TMouseButton b, TShiftState, int x, int y) {
        Log << QString("%1.MouseUp %2 %3,%4").arg(name).arg(int(b)).arg(x).arg(y);
    };
    control->OnDblClick = [this, name](TObject*) { Log << name + ".DblClick"; };
}

namespace {

// A message box would wait for a click that never comes: every report fails the test instead.
class TReportFailsEnvironment : public ::testing::Environment {
  public:
    // Waiting for a click on a message box would stall the run, so each report is turned into a
    // test failure that carries the message.
    void SetUp() override { Application->SetErrorReport(&ReportFails); }
    static void ReportFails(const QString& message) {
        ADD_FAILURE() << "error report: " << message.toStdString();
    }
};

// Registered during static initialisation so the environment exists before the tests run; gtest
// takes ownership of it.
const auto* const gReportFails = ::testing::AddGlobalTestEnvironment(new TReportFailsEnvironment);

}  // namespace

// For tests that installed their own report, to put the failing one back.
void RestoreFailingErrorReport() {
    Application->SetErrorReport(&TReportFailsEnvironment::ReportFails);
}
