#pragma once

// The designer's property page: it edits the designed control selected on the surface. Every
// editor writes its value into that control by published property name at each change the
// user makes; what the page puts into its editors itself is never written back. Leaving the
// field-name box with a name that the control's sheet cannot use shows a hint below the box.

#include "platform/ui/Forms.h"

#include <QString>

class TCheckBox;
class TComboBox;
class TEdit;
class THintWindow;
class TLabel;
class TPanel;
class TRadioGroup;
class TSpinEdit;
class TTimer;

namespace designer {

class TfrmPropertyPage : public TForm {
    DV_CLASS(TfrmPropertyPage)
  public:
    explicit TfrmPropertyPage(TComponent* AOwner);

    TPanel* Panel1 = nullptr;
    TLabel* Label1 = nullptr;
    TEdit* edtCaption = nullptr;
    TPanel* pnFieldName = nullptr;
    TLabel* Label3 = nullptr;
    TComboBox* cbxFieldName = nullptr;
    TRadioGroup* rgFieldType = nullptr;
    TPanel* pnFieldMod = nullptr;
    TCheckBox* chxRequired = nullptr;
    TCheckBox* chxCanModify = nullptr;
    TPanel* pnRelation = nullptr;
    TLabel* Label5 = nullptr;
    TComboBox* cbxRelation = nullptr;
    TPanel* pnDictionary = nullptr;
    TLabel* Label4 = nullptr;
    TComboBox* cbxDictionary = nullptr;
    TPanel* pnTabOrder = nullptr;
    TLabel* Label2 = nullptr;
    TSpinEdit* seTabOrder = nullptr;
    TTimer* HintTime = nullptr;

    // Published handlers of the window.
    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void FormDeactivate(TObject* Sender);
    void edtCaptionChange(TObject* Sender);
    void edKeyFieldChange(TObject* Sender);
    void cbxFieldNameClick(TObject* Sender);
    void edtIdentExit(TObject* Sender);
    void edtIdentKeyPress(TObject* Sender, QChar& Key);
    void cbxFieldNameKeyUp(TObject* Sender, Word& Key, TShiftState Shift);
    void rgFieldTypeClick(TObject* Sender);
    void chxCanModifyClick(TObject* Sender);
    void cbxRelationChange(TObject* Sender);
    void cbxDictionaryChange(TObject* Sender);
    void seTabOrderChange(TObject* Sender);
    void HintTimeTimer(TObject* Sender);

    // Binds the control (or none): given a label, the control it captions, with the label as
    // caption control.
    void SelectComponent(TControl* Component);
    // Refills the relation list for a field type code, with no relation chosen.
    void FillRelations(int FieldType, bool HasDictionary);
    // The dictionary that the Fields table records for the column, empty for none.
    QString GetFieldDictionary(const QString& FieldName);
    // Whether another control of the bound control's sheet has this lower-cased KeyField.
    bool IsFieldNameUsed(const QString& FieldName);
    // The invalid-name hint is on show.
    bool HintShowing() const;

    // The bound control and the control whose Caption the caption box edits; the surface sets
    // both when it creates a control.
    TControl* FComponent = nullptr;
    TControl* FLabel = nullptr;
    THintWindow* FHintWindow = nullptr;

  private:
    void CreateParts();
    void BindHandlers();
    void FindBoundControls(TControl* Component);
    void ShowCaption();
    void ShowSheetPanel(bool EntrySheet);
    void ClearEditors();
    void ShowFieldName(bool EntrySheet, const QString& KeyField, const QString& Dictionary,
                       int ShownType);
    bool FieldNameOpen(bool EntrySheet);
    void EnableTypeButtons(bool EditBox, bool EntrySheet);
    void ShowRelation();
    void ShowColumnType(int ColumnType);
    void TakeColumn(const QString& FieldName, int ColumnType);
    void TakeTypedColumn(const QString& FieldName);
    void ShowInvalidNameHint();
    bool IsNameUsable(const QString& FieldName);
    bool HoldsColumnType(int ColumnType) const;

    bool IsEntrySheet() const;
    bool IsEditBox() const;
    bool IsDataControl() const;
    QString ReadText(const QString& Prop, const QString& Default = QString()) const;
    int ReadInt(const QString& Prop, int Default) const;

    bool FBinding = false;
};

extern TfrmPropertyPage* frmPropertyPage;

}  // namespace designer
