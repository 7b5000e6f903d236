#pragma once

// The login dialog of both programs: a login name and a masked password, OK and Cancel. The
// start-up shows it modally and reads its two edit boxes; it has no behaviour of its own.

#include "platform/ui/Forms.h"

class TButton;
class TEdit;
class TLabel;

namespace session {

class TfrmPasswordDlg : public TForm {
    DV_CLASS(TfrmPasswordDlg)
  public:
    explicit TfrmPasswordDlg(TComponent* AOwner);

    TLabel* Label2 = nullptr;
    TEdit* edtLoginName = nullptr;
    TLabel* Label1 = nullptr;
    TEdit* edtPasswd = nullptr;
    TButton* OKBtn = nullptr;
    TButton* CancelBtn = nullptr;

  private:
    template <class T>
    T* AddControl(const char* name, int left, int top);
};

extern TfrmPasswordDlg* frmPasswordDlg;

}  // namespace session
