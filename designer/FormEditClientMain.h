#pragma once

// The design surface: the designer's own TfrmClientMain, a different class from the client's
// window of that name. It is created with the fixed starting design that every design begins
// as; the design lives as the window's component tree and is written and read as form text.

#include "platform/ui/Forms.h"

#include <QList>

class TBitBtn;
class TMenuItem;
class TMetaClass;
class TPopupMenu;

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

    // The field class of each field type code (0 to 3), then TField for any column; empty
    // until InitDesigner.
    const QList<const TMetaClass*>& FieldClasses() const { return FFieldClasses; }

    // Design-time handlers, bound by name to the sheets, the designed controls, the popup's
    // item and the window.
    void tsMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ComponentMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void ComponentMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ComponentMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ControlKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void ControlKeyPress(TObject* Sender, QChar& Key);
    void ComponentEnter(TObject* Sender);
    void KOVPickerDropDownCloseUp(TObject* Sender);
    void pmiDeleteClick(TObject* Sender);
    void FormHide(TObject* Sender);
    void FormDestroy(TObject* Sender);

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

    // The per-control halves of hooking and unhooking.
    void HookComponentEvents(TControl* Control);
    void UnhookComponentEvents(TControl* Control);
    void HookSheet(const QString& Name);
    void UnhookSheet(const QString& Name);

    TControl* CreateControl(int Tool, TWinControl* Sheet, int X, int Y);
    void CreateCaptionLabel(TControl* Field, TWinControl* Sheet, int X, int Y);
    void NameNewComponent(TComponent* Component);
    void ResetPaletteTool();
    void DragTo(TControl* Control);

    TPoint FStartPoint;
    TPoint FCurPoint;
    bool FSavedChecked = false;
    bool FPickerDropped = false;
    bool FDesignMode = false;
    TControl* FDragControl = nullptr;
    QList<const TMetaClass*> FControlClasses;
    QList<const TMetaClass*> FFieldClasses;
    TPopupMenu* FCompPopup = nullptr;
    TMenuItem* FDeleteItem = nullptr;
};

}  // namespace designer
