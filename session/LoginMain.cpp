/*
 * Builds the login dialog in code: a fixed-size, screen-centred dialog with two labelled edit
 * boxes and OK and Cancel buttons, each created as a named child through AddControl. OK is the
 * default button and carries mrOk, and Cancel is the cancel button and carries mrCancel, so Enter
 * clicks OK and Escape clicks Cancel. The two edits come first in the tab order.
 */
#include "session/LoginMain.h"

#include "platform/ui/StdCtrls.h"

namespace session {

// Starts null; nothing in this file assigns it.
TfrmPasswordDlg* frmPasswordDlg = nullptr;

DV_DEFINE_CLASS(TfrmPasswordDlg, TForm) {}

TfrmPasswordDlg::TfrmPasswordDlg(TComponent* AOwner) : TForm(AOwner) {
    SetName(QStringLiteral("frmPasswordDlg"));
    SetCaption(QStringLiteral("Bejelentkezés"));
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetPosition(TPosition::poScreenCenter);
    SetClientWidth(233);
    SetClientHeight(149);

    Label2 = AddControl<TLabel>("Label2", 8, 9);
    Label2->SetCaption(QStringLiteral("Bejelentkező név :"));
    edtLoginName = AddControl<TEdit>("edtLoginName", 8, 27);
    // AddControl has already placed it at 8,27; SetBounds repeats that position and adds a width
    // of 217 and a height of 21.
    edtLoginName->SetBounds(8, 27, 217, 21);
    edtLoginName->SetTabOrder(0);

    Label1 = AddControl<TLabel>("Label1", 8, 57);
    Label1->SetCaption(QStringLiteral("Jelszó :"));
    edtPasswd = AddControl<TEdit>("edtPasswd", 8, 75);
    edtPasswd->SetBounds(8, 75, 217, 21);
    // Any character other than #0 masks the typed password.
    edtPasswd->SetPasswordChar(QLatin1Char('*'));
    edtPasswd->SetTabOrder(1);

    OKBtn = AddControl<TButton>("OKBtn", 70, 115);
    OKBtn->SetBounds(70, 115, 75, 25);
    OKBtn->SetCaption(QStringLiteral("OK"));
    OKBtn->SetDefault(true);
    OKBtn->SetModalResult(mrOk);
    OKBtn->SetTabOrder(2);

    CancelBtn = AddControl<TButton>("CancelBtn", 150, 115);
    CancelBtn->SetBounds(150, 115, 75, 25);
    CancelBtn->SetCaption(QStringLiteral("Cancel"));
    CancelBtn->SetCancel(true);
    CancelBtn->SetModalResult(mrCancel);
    CancelBtn->SetTabOrder(3);
}

template <class T>
T* TfrmPasswordDlg::AddControl(const char* name, int left, int top) {
    // The dialog is passed to CreateChild twice along with the name, and the position is set only
    // afterwards.
    T* control = CreateChild<T>(this, this, name);
    control->SetLeft(left);
    control->SetTop(top);
    return control;
}

}  // namespace session
