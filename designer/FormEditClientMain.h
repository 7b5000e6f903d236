#pragma once

// The design surface: the designer's own TfrmClientMain, a different class from the client's
// window of that name. It is created with the fixed starting design that every design begins
// as; the design lives as the window's component tree and is written and read as form text.

#include "platform/ui/Forms.h"

class TBitBtn;

namespace designer {

class TfrmClientMain : public TForm {
    DV_CLASS(TfrmClientMain)
  public:
    // Builds the starting design: the page control pcData with the entry page tsEdit and the
    // search page tsSearch, their buttons and grid, the status bar and the timer HintTime.
    explicit TfrmClientMain(TComponent* AOwner);

    // Sets design mode, builds the class lists and attaches the design-time handlers.
    void InitDesigner();
    // Creates the design popup and attaches every design-time handler.
    void HookDesignEvents();
    // Takes every design-time handler off, leaving the tree as the client must read it.
    void UnhookDesignEvents();

    // Published handlers that stored designs name; each program binds them by name.
    void FormShow(TObject* Sender);
    void btnNewClick(TObject* Sender);
    void btnModifyClick(TObject* Sender);
    void btnSaveClick(TObject* Sender);
    void btnCancelClick(TObject* Sender);
    void btnSearchClick(TObject* Sender);
    void btnPrintClick(TObject* Sender);
    void dbgSearchDblClick(TObject* Sender);
    void HintTimeTimer(TObject* Sender);

    // Published field, filled in when a component of this name is read.
    TBitBtn* btnPrint = nullptr;

  protected:
    void Notification(TComponent* component, TOperation operation) override;

  private:
    void CreateStartingDesign();
};

}  // namespace designer
