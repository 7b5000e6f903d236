/*
 * The property page edits one design-surface control at a time: SelectComponent binds it, reads
 * its published properties into the editors and decides which editors are open for its kind and
 * sheet. Each editor's handler writes its value back through property access, but only while
 * FBinding is false, so the changes made while filling the editors never reach the control. A
 * field name typed or chosen is checked when the box is left, against the data module's column
 * types and the KeyField of the other controls on the same sheet. A failed check refocuses the box
 * and shows a hint window, which HintTime's tick takes down. Column dictionaries are looked up
 * through the data module's qrySearch query, which each look-up closes and refills.
 */
#include "designer/PropertyEditor.h"

#include "controls/KOVChxBox.h"
#include "controls/KOVPicker.h"
#include "controls/KOVText.h"
#include "controls/KOVit.h"
#include "designer/ClientMainDataModule.h"
#include "designer/FormEditClientMain.h"
#include "designer/SearchList.h"
#include "platform/classes/PropertyAccess.h"
#include "platform/data/ADOQuery.h"
#include "platform/data/Field.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/HintWindow.h"
#include "platform/ui/Spin.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Timer.h"

namespace designer {

TfrmPropertyPage* frmPropertyPage = nullptr;

namespace {

// The text of the hint that ShowInvalidNameHint shows under the field-name box.
const QString kInvalidName = QStringLiteral("Az azonosító érvénytelen");
// Field type codes are both rgFieldType's item indexes, in the order its buttons are added, and
// the values stored in a control's FieldType.
constexpr int kNumberType = 0;
constexpr int kTextType = 1;
constexpr int kDateType = 2;
constexpr int kYesNoType = 3;

// A column of one of the four field types; -1 (no column) and 4 (any other kind) are not.
bool IsFieldType(int columnType) {
    return columnType >= kNumberType && columnType <= kYesNoType;
}

// The entry that names the column as the database engine does, folding only A to Z; -1 for none.
int IndexOfColumn(const TStrings* items, const QString& name) {
    for (int i = 0; i < items->Count(); ++i) {
        if (SameText(items->Strings(i), name))
            return i;
    }
    return -1;
}

bool IsA(const TControl* control, const TMetaClass& meta) {
    // False for a null control, so every type test below accepts null and answers no.
    return control && control->InheritsFrom(meta);
}

bool IsLabel(const TControl* control) {
    return IsA(control, TKOVText::StaticClass());
}

bool IsButton(const TControl* control) {
    return IsA(control, TBitBtn::StaticClass());
}

bool IsGrid(const TControl* control) {
    return IsA(control, TDBGrid::StaticClass());
}

TControl* FocusControlOf(const TControl* label) {
    // The dynamic_cast yields null when the property holds nothing or an object that is not a
    // control.
    return dynamic_cast<TControl*>(GetObjectProp(label, QStringLiteral("FocusControl")));
}

// The field class of a field type code in the surface's list; none before it is built.
const TMetaClass* FieldClass(int code) {
    // Null before the design surface exists, so every caller must accept a missing class.
    if (!frmClientMain)
        return nullptr;
    // value() gives null for a code outside the list, such as -1 or 4.
    return frmClientMain->FieldClasses().value(code, nullptr);
}

// Replaces the list's entries with the columns of those kinds; on failure the list stays.
void ListColumnsInto(TStrings* items, const TMetaClass* kindA, const TMetaClass* kindB) {
    TStringList columns;
    dmClientMain->ListColumns(&columns, kindA, kindB);
    items->Assign(&columns);
}

// The columns of one field type's class; the list stays while the surface has no classes.
void ListColumnsOfType(TStrings* items, int fieldType) {
    if (const TMetaClass* kind = FieldClass(fieldType))
        ListColumnsInto(items, kind, nullptr);
}

}  // namespace

// These are the names that BindHandlers passes to SetMethodProp.
DV_DEFINE_CLASS(TfrmPropertyPage, TForm) {
    c.Method("FormCreate", &TfrmPropertyPage::FormCreate);
    c.Method("FormDestroy", &TfrmPropertyPage::FormDestroy);
    c.Method("FormDeactivate", &TfrmPropertyPage::FormDeactivate);
    c.Method("edtCaptionChange", &TfrmPropertyPage::edtCaptionChange);
    c.Method("edKeyFieldChange", &TfrmPropertyPage::edKeyFieldChange);
    c.Method("cbxFieldNameClick", &TfrmPropertyPage::cbxFieldNameClick);
    c.Method("edtIdentExit", &TfrmPropertyPage::edtIdentExit);
    c.Method("edtIdentKeyPress", &TfrmPropertyPage::edtIdentKeyPress);
    c.Method("cbxFieldNameKeyUp", &TfrmPropertyPage::cbxFieldNameKeyUp);
    c.Method("rgFieldTypeClick", &TfrmPropertyPage::rgFieldTypeClick);
    c.Method("chxCanModifyClick", &TfrmPropertyPage::chxCanModifyClick);
    c.Method("cbxRelationChange", &TfrmPropertyPage::cbxRelationChange);
    c.Method("cbxDictionaryChange", &TfrmPropertyPage::cbxDictionaryChange);
    c.Method("seTabOrderChange", &TfrmPropertyPage::seTabOrderChange);
    c.Method("HintTimeTimer", &TfrmPropertyPage::HintTimeTimer);
}

TfrmPropertyPage::TfrmPropertyPage(TComponent* AOwner) : TForm(AOwner) {
    SetName(QStringLiteral("frmPropertyPage"));
    SetCaption(QStringLiteral("..."));
    SetBorderStyle(TFormBorderStyle::bsSizeToolWin);
    SetBorderIcons({TBorderIcon::biMinimize, TBorderIcon::biMaximize});
    SetBounds(213, 156, 176, 372);
    Constraints()->SetMinWidth(140);
    Constraints()->SetMinHeight(310);
    Font()->SetName(QStringLiteral("MS Sans Serif"));
    Font()->SetHeight(-11);
    SetShowHint(true);
    // Handlers are bound only after CreateParts, because BindHandlers takes the pointers of the
    // parts it creates.
    CreateParts();
    BindHandlers();
}

// --- Parts of the window ---------------------------------------------------------------------

namespace {

TPanel* MakePanel(TComponent* owner, TWinControl* parent, const char* name, TAlign align, int top,
                  int height) {
    TPanel* panel = CreateChild<TPanel>(owner, parent, name);
    panel->SetBevelOuter(TBevelCut::bvNone);
    panel->SetCaption(QString());
    // The top only sets the initial stacking place among panels of the same alignment; alignment
    // is off until CreateParts ends.
    panel->SetBounds(0, top, parent->ClientWidth(), height);
    panel->SetAlign(align);
    return panel;
}

TLabel* MakeLabel(TComponent* owner, TWinControl* parent, const char* name, const QString& caption,
                  int left, int top) {
    TLabel* label = CreateChild<TLabel>(owner, parent, name);
    label->SetCaption(caption);
    // Keeps the label's own size and only moves it.
    label->SetBounds(left, top, label->Width(), label->Height());
    return label;
}

template <class T>
T* MakeBox(TComponent* owner, TWinControl* parent, const char* name, int left, int top, int width) {
    T* box = CreateChild<T>(owner, parent, name);
    // Only the width is given; each box keeps its own height.
    box->SetBounds(left, top, width, box->Height());
    return box;
}

// Boxes keep their left edge and widen with the window.
constexpr TAnchors kStretched{TAnchorKind::akLeft, TAnchorKind::akTop, TAnchorKind::akRight};
// Room for "Kötelező"; the longer "Módosítható" takes the rest of the row.
constexpr int kRequiredWidth = 72;

}  // namespace

// The bottom panels stack by their places, so the whole window aligns once they all have one.
void TfrmPropertyPage::CreateParts() {
    // Boxes are first made as wide as the window's client area and then anchored right, so they
    // follow later resizes.
    const int width = ClientWidth();
    // Paired with EnableAlign below; the panels only take their aligned places once every one of
    // them exists.
    DisableAlign();
    Panel1 = MakePanel(this, this, "Panel1", TAlign::alTop, 0, 41);
    Label1 = CreateChild<TLabel>(this, Panel1, "Label1");
    Label1->SetCaption(QStringLiteral("Felirat"));
    Label1->SetAlign(TAlign::alTop);
    edtCaption = MakeBox<TEdit>(this, Panel1, "edtCaption", 0, 16, width);
    edtCaption->SetAnchors(kStretched);

    pnFieldName = MakePanel(this, this, "pnFieldName", TAlign::alTop, 41, 49);
    Label3 = MakeLabel(this, pnFieldName, "Label3", QStringLiteral("Mezőnév"), 0, 4);
    cbxFieldName = MakeBox<TComboBox>(this, pnFieldName, "cbxFieldName", 0, 20, width);
    cbxFieldName->SetAnchors(kStretched);

    // The bottom panels' tops (200, 231, 262, 310) order them from the top down: pnFieldMod,
    // pnRelation, pnDictionary, then pnTabOrder at the very bottom.
    pnFieldMod = MakePanel(this, this, "pnFieldMod", TAlign::alBottom, 200, 31);
    chxRequired = MakeBox<TCheckBox>(this, pnFieldMod, "chxRequired", 0, 8, kRequiredWidth);
    chxRequired->SetCaption(QStringLiteral("Kötelező"));
    chxCanModify = MakeBox<TCheckBox>(this, pnFieldMod, "chxCanModify", kRequiredWidth, 8,
                                      width - kRequiredWidth);
    chxCanModify->SetCaption(QStringLiteral("Módosítható"));
    chxCanModify->SetAnchors(kStretched);

    pnRelation = MakePanel(this, this, "pnRelation", TAlign::alBottom, 231, 31);
    Label5 = MakeLabel(this, pnRelation, "Label5", QStringLiteral("Reláció"), 0, 8);
    cbxRelation = MakeBox<TComboBox>(this, pnRelation, "cbxRelation", 48, 4, width - 48);
    cbxRelation->SetStyle(TComboBoxStyle::csDropDownList);
    cbxRelation->SetAnchors(kStretched);

    pnDictionary = MakePanel(this, this, "pnDictionary", TAlign::alBottom, 262, 48);
    Label4 = MakeLabel(this, pnDictionary, "Label4", QStringLiteral("Szótár neve"), 0, 4);
    cbxDictionary = MakeBox<TComboBox>(this, pnDictionary, "cbxDictionary", 0, 20, width);
    cbxDictionary->SetAnchors(kStretched);

    pnTabOrder = MakePanel(this, this, "pnTabOrder", TAlign::alBottom, 310, 31);
    Label2 = MakeLabel(this, pnTabOrder, "Label2", QStringLiteral("Tab sorsz.:"), 0, 8);
    seTabOrder = MakeBox<TSpinEdit>(this, pnTabOrder, "seTabOrder", 64, 4, width - 64);
    seTabOrder->SetAnchors(kStretched);

    // Fills the space left between the top and bottom panels.
    rgFieldType = CreateChild<TRadioGroup>(this, this, "rgFieldType");
    rgFieldType->SetCaption(QStringLiteral("Típus"));
    for (const char* type : {"Szám", "Szöveg", "Dátum", "Igen/Nem"})
        rgFieldType->Items()->Add(QString::fromUtf8(type));
    rgFieldType->SetAlign(TAlign::alClient);
    EnableAlign();

    // Given once every part exists, lowest first, so that none is clamped or pushed along.
    int tabOrder = 0;
    for (TWinControl* part : std::initializer_list<TWinControl*>{
             Panel1, rgFieldType, pnFieldMod, pnDictionary, pnFieldName, pnTabOrder, pnRelation})
        part->SetTabOrder(tabOrder++);

    // Its tick takes down the invalid-name hint; edtIdentExit enables it and HintTimeTimer
    // disables it again.
    HintTime = new TTimer(this);
    HintTime->SetName(QStringLiteral("HintTime"));
    HintTime->SetInterval(3000);
}

// The window's events name published methods, as a stored window would.
void TfrmPropertyPage::BindHandlers() {
    // Sets the part's event property to this page's published method of the given name.
    const auto bind = [this](TObject* part, const char* event, const char* method) {
        SetMethodProp(part, QString::fromLatin1(event), this, QString::fromLatin1(method));
    };
    bind(this, "OnCreate", "FormCreate");
    bind(this, "OnDestroy", "FormDestroy");
    bind(this, "OnDeactivate", "FormDeactivate");
    bind(edtCaption, "OnChange", "edtCaptionChange");
    bind(cbxFieldName, "OnChange", "edKeyFieldChange");
    bind(cbxFieldName, "OnClick", "cbxFieldNameClick");
    bind(cbxFieldName, "OnExit", "edtIdentExit");
    bind(cbxFieldName, "OnKeyPress", "edtIdentKeyPress");
    bind(cbxFieldName, "OnKeyUp", "cbxFieldNameKeyUp");
    bind(rgFieldType, "OnClick", "rgFieldTypeClick");
    // Both check boxes share one handler, which writes the property named after the box.
    bind(chxRequired, "OnClick", "chxCanModifyClick");
    bind(chxCanModify, "OnClick", "chxCanModifyClick");
    bind(cbxRelation, "OnChange", "cbxRelationChange");
    bind(cbxDictionary, "OnChange", "cbxDictionaryChange");
    bind(seTabOrder, "OnChange", "seTabOrderChange");
    bind(HintTime, "OnTimer", "HintTimeTimer");
}

// --- Window events ---------------------------------------------------------------------------

void TfrmPropertyPage::FormCreate(TObject*) {
    // Made here and freed in FormDestroy; HintShowing and HintTimeTimer test it for null.
    FHintWindow = new THintWindow(this);
}

void TfrmPropertyPage::FormDestroy(TObject*) {
    // Reset so that a later timer tick or HintShowing finds no window.
    delete FHintWindow;
    FHintWindow = nullptr;
}

// Leaving the page for another window gives the field-name box no exit event of its own. The
// pick list shows the scratch query that the check's look-ups would replace: saving and opening
// run the check before they fill it.
void TfrmPropertyPage::FormDeactivate(TObject*) {
    // The field-name check is skipped while the search list is shown modally.
    if (frmSearchList && frmSearchList->IsModal())
        return;
    edtIdentExit(cbxFieldName);
}

// --- Binding ---------------------------------------------------------------------------------

void TfrmPropertyPage::SelectComponent(TControl* Component) {
    // FBinding stays true for the whole method; the guard's destructor clears it on every return
    // and on a throw.
    FBinding = true;
    struct TBindingEnd {
        bool& Flag;
        ~TBindingEnd() { Flag = false; }
    } bindingEnd{FBinding};

    FindBoundControls(Component);
    ShowCaption();
    // A label with no focus control binds no component: the caption stays editable but every other
    // editor is cleared.
    if (!FComponent) {
        ClearEditors();
        return;
    }
    const bool entry = IsEntrySheet();
    ShowSheetPanel(entry);
    // Only the exact text True checks a box.
    chxRequired->SetChecked(ReadText(QStringLiteral("Required")) == u"True");
    chxCanModify->SetChecked(ReadText(QStringLiteral("CanModify")) == u"True");
    seTabOrder->SetValue(ReadInt(QStringLiteral("TabOrder"), 0));
    cbxRelation->SetEnabled(IsDataControl());

    const QString keyField = ReadText(QStringLiteral("KeyField"));
    QString dictionary;
    // A failed look-up is taken as no dictionary.
    try {
        dictionary = GetFieldDictionary(keyField);
    } catch (const std::exception&) {
        dictionary.clear();
    }
    const int fieldType = ReadInt(QStringLiteral("FieldType"), -1);
    // The group shows the control's type except that a number column with a dictionary shows as
    // text: FieldType 0 with a dictionary shows 1, FieldType 2 shows 2, and -1 shows nothing. Only
    // the display changes; rgFieldTypeClick writes nothing while binding.
    rgFieldType->SetItemIndex(fieldType == kNumberType && !dictionary.isEmpty() ? kTextType
                                                                                : fieldType);
    // Read back from the group, so what follows uses what it really shows.
    const int shownType = rgFieldType->ItemIndex();

    // Must run before FieldNameOpen, which reads the box's text that this sets.
    ShowFieldName(entry, keyField, dictionary, shownType);
    cbxFieldName->SetEnabled(FieldNameOpen(entry));
    rgFieldType->SetEnabled(IsEditBox() && entry);
    // Runs after the field-name box is enabled or disabled, because it reads that state.
    EnableTypeButtons(IsEditBox(), entry);
    // Open only for an edit box on the entry sheet whose field name is still open.
    const bool dictionaryOpen = rgFieldType->Enabled() && cbxFieldName->Enabled();
    cbxDictionary->SetEnabled(dictionaryOpen);
    if (dictionaryOpen) {
        TStringList groups;
        dmClientMain->ListDictionaryGroups(&groups);
        cbxDictionary->Items()->Assign(&groups);
    }
    // Required applies to edit boxes and pickers; CanModify also applies to check boxes.
    chxRequired->SetEnabled(IsEditBox() || IsA(FComponent, TKOVPicker::StaticClass()));
    chxCanModify->SetEnabled(IsEditBox() || IsA(FComponent, TKOVPicker::StaticClass()) ||
                             IsA(FComponent, TKOVChxBox::StaticClass()));
    seTabOrder->SetEnabled(true);
    // On the search sheet only, and last, because FillRelations reads the type group and the
    // dictionary text set above.
    if (!entry)
        ShowRelation();
}

// A label binds its focus control, which may be null, and itself as the caption holder. A check
// box or button is its own caption holder. Any other control takes the first sibling label whose
// FocusControl is it, or none.
void TfrmPropertyPage::FindBoundControls(TControl* Component) {
    if (IsLabel(Component)) {
        FComponent = FocusControlOf(Component);
        FLabel = Component;
        return;
    }
    FComponent = Component;
    FLabel = Component;
    if (!Component || IsA(Component, TKOVChxBox::StaticClass()) || IsButton(Component))
        return;
    FLabel = nullptr;
    TWinControl* parent = Component->Parent();
    for (int i = 0; parent && i < parent->ControlCount(); ++i) {
        TControl* child = parent->Controls(i);
        if (IsLabel(child) && FocusControlOf(child) == Component) {
            FLabel = child;
            return;
        }
    }
}

void TfrmPropertyPage::ShowCaption() {
    // For a check box or button this reads the control's own caption.
    edtCaption->SetText(FLabel ? GetPropValue(FLabel, QStringLiteral("Caption")).ToString()
                               : QString());
    edtCaption->SetEnabled(FComponent || FLabel);
}

// A hidden panel keeps the place it had when it was hidden, which a resize since may have put
// anywhere among the bottom panels; it comes back just above the dictionary panel.
void TfrmPropertyPage::ShowSheetPanel(bool EntrySheet) {
    // The entry sheet shows pnFieldMod and hides pnRelation, the search sheet the reverse. For
    // example, with pnDictionary at top 262, pnRelation (height 31) comes back at 231, and the top
    // is set before it is made visible.
    TPanel* shown = EntrySheet ? pnFieldMod : pnRelation;
    (EntrySheet ? pnRelation : pnFieldMod)->SetVisible(false);
    if (shown->Visible())
        return;
    shown->SetTop(pnDictionary->Top() - shown->Height());
    shown->SetVisible(true);
}

void TfrmPropertyPage::ClearEditors() {
    cbxFieldName->SetItemIndex(-1);
    cbxFieldName->SetText(QString());
    cbxFieldName->SetEnabled(false);
    rgFieldType->SetItemIndex(-1);
    rgFieldType->SetEnabled(false);
    cbxDictionary->SetItemIndex(-1);
    cbxDictionary->SetText(QString());
    cbxDictionary->SetEnabled(false);
    for (TCheckBox* box : {chxRequired, chxCanModify}) {
        box->SetChecked(false);
        box->SetEnabled(false);
    }
    // A label without a focus control still shows its tab order, though the spin edit stays
    // disabled.
    if (FLabel && IsPublishedProp(FLabel, QStringLiteral("TabOrder")))
        seTabOrder->SetValue(GetPropValue(FLabel, QStringLiteral("TabOrder")).ToInt());
    seTabOrder->SetEnabled(false);
}

void TfrmPropertyPage::ShowFieldName(bool EntrySheet, const QString& KeyField,
                                     const QString& Dictionary, int ShownType) {
    // The search sheet offers only existing columns of the shown type, with number and text
    // columns in one list. A yes/no type passes no class. For -1, or when the surface has no
    // classes, the list is left as it was.
    if (!EntrySheet) {
        const TMetaClass* number = FieldClass(kNumberType);
        const TMetaClass* text = FieldClass(kTextType);
        if ((ShownType == kNumberType || ShownType == kTextType) && number && text)
            ListColumnsInto(cbxFieldName->Items(), number, text);
        else if (ShownType == kDateType)
            ListColumnsOfType(cbxFieldName->Items(), kDateType);
        else if (ShownType == kYesNoType)
            ListColumnsInto(cbxFieldName->Items(), nullptr, nullptr);
        cbxFieldName->SetStyle(TComboBoxStyle::csDropDownList);
        // A KeyField that is not among the listed columns shows no selection.
        cbxFieldName->SetItemIndex(IndexOfColumn(cbxFieldName->Items(), KeyField));
        // On this sheet the dictionary shown is the column's recorded one, not the control's
        // property.
        cbxDictionary->SetText(Dictionary);
        return;
    }
    // The entry sheet lists columns of the shown type but also accepts typed names, and shows the
    // control's own Dictionary.
    ListColumnsOfType(cbxFieldName->Items(), ShownType);
    cbxFieldName->SetStyle(TComboBoxStyle::csDropDown);
    cbxFieldName->SetText(KeyField);
    cbxDictionary->SetText(ReadText(QStringLiteral("Dictionary")));
}

// A data control's name stays open on the entry sheet until its column exists, and for a
// control created since the design was last saved or opened.
bool TfrmPropertyPage::FieldNameOpen(bool EntrySheet) {
    if (!IsDataControl())
        return false;
    if (!EntrySheet)
        return true;
    try {
        // A column type of -1 means no such column; the name is folded to lower case, A to Z only,
        // before the look-up. A throw closes the box.
        return dmClientMain->GetColumnType(LowerCaseAscii(cbxFieldName->Text())) == -1 ||
               ReadInt(QStringLiteral("Tag"), 0) == 1;
    } catch (const std::exception&) {
        return false;
    }
}

void TfrmPropertyPage::EnableTypeButtons(bool EditBox, bool EntrySheet) {
    // At most the number and text buttons open, the only kinds an edit box holds. Date and yes/no
    // buttons stay disabled in every case.
    const bool numberOrText = EditBox && EntrySheet && cbxFieldName->Enabled();
    for (int i = 0; i < rgFieldType->ButtonCount(); ++i)
        rgFieldType->Buttons(i)->SetEnabled(numberOrText && i <= kTextType);
}

void TfrmPropertyPage::ShowRelation() {
    // FillRelations empties the box's text, so the stored Relation is shown again afterwards.
    FillRelations(rgFieldType->ItemIndex(), !cbxDictionary->Text().isEmpty());
    if (IsPublishedProp(FComponent, QStringLiteral("Relation")))
        cbxRelation->SetText(ReadText(QStringLiteral("Relation")));
}

// --- Editors ---------------------------------------------------------------------------------

void TfrmPropertyPage::edtCaptionChange(TObject*) {
    // Only typing into the focused box writes; an emptied box writes the text [] rather than an
    // empty caption.
    if (FBinding || !edtCaption->Focused() || !FLabel)
        return;
    const QString text = edtCaption->Text();
    SetPropValue(FLabel, QStringLiteral("Caption"), text.isEmpty() ? QStringLiteral("[]") : text);
}

void TfrmPropertyPage::chxCanModifyClick(TObject* Sender) {
    auto* box = dynamic_cast<TCheckBox*>(Sender);
    if (FBinding || !box || !box->Focused() || !FComponent)
        return;
    // The property name is the box's name without its first three letters: chxRequired writes
    // Required and chxCanModify writes CanModify, as the text True or False.
    SetPropValue(FComponent, box->Name().mid(3),
                 box->Checked() ? QStringLiteral("True") : QStringLiteral("False"));
}

// There is no focus test here. FieldType is written only to an edit box, but the column list is
// reloaded for any control.
void TfrmPropertyPage::rgFieldTypeClick(TObject*) {
    if (FBinding || !FComponent)
        return;
    const int fieldType = rgFieldType->ItemIndex();
    if (IsEditBox())
        SetPropValue(FComponent, QStringLiteral("FieldType"), fieldType);
    ListColumnsOfType(cbxFieldName->Items(), fieldType);
}

void TfrmPropertyPage::seTabOrderChange(TObject*) {
    if (FBinding || !seTabOrder->Focused() || !FComponent)
        return;
    try {
        // A rejected tab order is dropped and the control keeps its own.
        SetPropValue(FComponent, QStringLiteral("TabOrder"), seTabOrder->Value());
    } catch (const std::exception&) {
    }
}

void TfrmPropertyPage::edKeyFieldChange(TObject*) {
    // Writes on each change, typed or chosen, while the box is the active control, before any
    // check on exit.
    if (FBinding || ActiveControl() != cbxFieldName || !FComponent)
        return;
    try {
        SetPropValue(FComponent, QStringLiteral("KeyField"), cbxFieldName->Text());
    } catch (const std::exception&) {
    }
}

void TfrmPropertyPage::cbxDictionaryChange(TObject*) {
    // There is no focus test, so TakeColumn's direct call also writes. IsEditBox is false when no
    // control is bound.
    if (FBinding || !IsEditBox())
        return;
    SetPropValue(FComponent, QStringLiteral("Dictionary"), cbxDictionary->Text());
}

void TfrmPropertyPage::cbxRelationChange(TObject*) {
    if (FBinding || !FComponent)
        return;
    SetPropValue(FComponent, QStringLiteral("Relation"), cbxRelation->Text());
}

// The box's change handler, which follows a choice, writes the name. A failure here leaves
// KeyField as it was.
void TfrmPropertyPage::cbxFieldNameClick(TObject*) {
    const QString name = cbxFieldName->Text();
    TakeColumn(name, dmClientMain->GetColumnType(LowerCaseAscii(name)));
}

// An existing column brings its recorded dictionary and, to an edit box, its field type, so
// that what the client writes into the column is of the column's kind.
void TfrmPropertyPage::TakeColumn(const QString& FieldName, int ColumnType) {
    // The dictionary text is set first, because ShowColumnType and FillRelations both read it. A
    // failed look-up throws out of this method before anything is written.
    cbxDictionary->SetText(GetFieldDictionary(FieldName));
    ShowColumnType(ColumnType);
    cbxDictionaryChange(cbxDictionary);
    if (IsEditBox() && IsFieldType(ColumnType))
        SetPropValue(FComponent, QStringLiteral("FieldType"), ColumnType);
    FillRelations(rgFieldType->ItemIndex(), !cbxDictionary->Text().isEmpty());
}

// Delete in a choice-only list empties what it shows; the control keeps its KeyField.
void TfrmPropertyPage::cbxFieldNameKeyUp(TObject*, Word& Key, TShiftState) {
    if (Key == VK_DELETE && cbxFieldName->Style() == TComboBoxStyle::csDropDownList)
        cbxFieldName->SetItemIndex(-1);
}

// The type group follows a number or text column's type without touching the control's own.
void TfrmPropertyPage::ShowColumnType(int ColumnType) {
    const int shown = rgFieldType->ItemIndex();
    // Follows only while the group shows number or text and the column is one of the four types;
    // for example, a text display with a number column and no dictionary switches to number.
    if ((shown != kNumberType && shown != kTextType) || !IsFieldType(ColumnType))
        return;
    const bool hasDictionary = !cbxDictionary->Text().isEmpty();
    rgFieldType->SetItemIndex(ColumnType == kNumberType && hasDictionary ? kTextType : ColumnType);
}

// A number or date type without a dictionary gets Egyenlő and NemEgyenlő plus the four ordering
// entries from Kisebb to NagyobbEgyenlő. Text, or a number with a dictionary, gets the equality
// pair plus Hasonló and NemHasonló. Yes/no gets only Üres and NemÜres, and -1 gets only the
// equality pair.
void TfrmPropertyPage::FillRelations(int FieldType, bool HasDictionary) {
    TStrings* items = cbxRelation->Items();
    items->Clear();
    cbxRelation->SetText(QString());
    const auto add = [items](const char* name) { items->Add(QString::fromUtf8(name)); };
    if (FieldType == kYesNoType) {
        add("Üres");
        add("NemÜres");
    } else {
        add("Egyenlő");
        add("NemEgyenlő");
    }
    if ((FieldType == kNumberType || FieldType == kDateType) && !HasDictionary) {
        add("Kisebb");
        add("Nagyobb");
        add("KisebbEgyenlő");
        add("NagyobbEgyenlő");
    }
    if (FieldType == kTextType || (FieldType == kNumberType && HasDictionary)) {
        add("Hasonló");
        add("NemHasonló");
    }
    // Nothing is selected; ShowRelation sets the stored value afterwards.
    cbxRelation->SetItemIndex(-1);
}

// Scans the Fields table row by row for the column, then finds its group in DictionaryGroup. It
// gives an empty result for no row, an empty or null group ID, or a group that is not found, and
// the query is left open on whichever table was read last.
QString TfrmPropertyPage::GetFieldDictionary(const QString& FieldName) {
    TADOQuery* query = dmClientMain->qrySearch;
    query->Close();
    query->SQL()->SetText(QStringLiteral("Select * from Fields"));
    query->Open();
    // The row names the column as the database engine does: only A to Z fold.
    const TField* name = query->FieldByName(QStringLiteral("FieldName"));
    for (query->First(); !query->Eof() && !SameText(name->AsString(), FieldName);)
        query->Next();
    if (query->Eof())
        return QString();
    // Held in a Variant before the query is closed and reopened on another table.
    const Variant groupID = query->FieldByName(QStringLiteral("DictionaryGroupID"))->Value();
    if (groupID.IsEmptyOrNull())
        return QString();
    query->Close();
    query->SQL()->SetText(QStringLiteral("Select * from DictionaryGroup"));
    query->Open();
    if (!query->Locate(QStringLiteral("DictionaryGroupID"), groupID, {}))
        return QString();
    return query->FieldByName(QStringLiteral("DictionaryGroupName"))->AsString();
}

// --- Field-name check and hint ---------------------------------------------------------------

void TfrmPropertyPage::edtIdentExit(TObject* Sender) {
    auto* box = dynamic_cast<TComboBox*>(Sender);
    // Nothing is checked for a disabled or empty box, or when no control is bound.
    if (!box || !box->Enabled() || box->Text().isEmpty() || !FComponent)
        return;
    const QString name = box->Text();
    if (IsNameUsable(name)) {
        TakeTypedColumn(name);
        return;
    }
    // This also runs from FormDeactivate, so the page itself is focused before the box.
    SetFocus();
    box->SetFocus();
    // A hint already showing is left as it is, and its timer is not restarted.
    if (HintShowing())
        return;
    ShowInvalidNameHint();
    HintTime->SetEnabled(true);
    // Even a rejected name moves the type group to its column's type.
    ShowColumnType(dmClientMain->GetColumnType(LowerCaseAscii(name)));
}

// A name typed on the entry sheet that names an existing column takes it as a choice from the
// list would. The search sheet's box only chooses, and a choice has taken its column already.
void TfrmPropertyPage::TakeTypedColumn(const QString& FieldName) {
    if (!IsEntrySheet())
        return;
    const int columnType = dmClientMain->GetColumnType(LowerCaseAscii(FieldName));
    if (columnType != -1)
        TakeColumn(FieldName, columnType);
}

bool TfrmPropertyPage::IsNameUsable(const QString& FieldName) {
    // On the entry sheet a name must be a valid identifier, be unused by another control on the
    // sheet, and have a column type that fits the control. On the search sheet it must name an
    // existing column. Under any other parent, every name passes.
    const TWinControl* sheet = FComponent->Parent();
    const QString sheetName = sheet ? sheet->Name() : QString();
    if (sheetName == u"tsEdit")
        return IsValidIdent(FieldName) && !IsFieldNameUsed(LowerCaseAscii(FieldName)) &&
               HoldsColumnType(dmClientMain->GetColumnType(LowerCaseAscii(FieldName)));
    if (sheetName == u"tsSearch")
        return dmClientMain->GetColumnType(LowerCaseAscii(FieldName)) != -1;
    return true;
}

void TfrmPropertyPage::ShowInvalidNameHint() {
    // The box's width is the hint's maximum width, and the hint is placed at the box's lower left
    // corner in screen coordinates.
    TRect rect = FHintWindow->CalcHintRect(cbxFieldName->Width(), kInvalidName);
    const TPoint corner = cbxFieldName->Parent()->ClientToScreen(
        TPoint{cbxFieldName->Left(), cbxFieldName->Top() + cbxFieldName->Height()});
    rect = Bounds(corner.X, corner.Y, rect.Width(), rect.Height());
    FHintWindow->ActivateHint(rect, kInvalidName);
}

// An existing column of one of the four kinds fits a control only when the list of the control's
// columns could offer it: an edit box holds a number or a text, a date picker a date, a check box
// a yes/no value.
bool TfrmPropertyPage::HoldsColumnType(int ColumnType) const {
    // A name with no column (-1) or of another kind (4) always fits. Otherwise a non-edit control
    // must match its own FieldType: a control with FieldType 2 accepts only a date column, and one
    // without the property reads -1 and accepts none of the four.
    if (!IsFieldType(ColumnType))
        return true;
    if (IsEditBox())
        return ColumnType == kNumberType || ColumnType == kTextType;
    return ColumnType == ReadInt(QStringLiteral("FieldType"), -1);
}

bool TfrmPropertyPage::IsFieldNameUsed(const QString& FieldName) {
    // The name passed in is already folded; each sibling's KeyField is folded the same way before
    // comparing. The bound control itself and controls without KeyField are skipped.
    TWinControl* sheet = FComponent ? FComponent->Parent() : nullptr;
    for (int i = 0; sheet && i < sheet->ControlCount(); ++i) {
        TControl* child = sheet->Controls(i);
        if (child == FComponent || !IsPublishedProp(child, QStringLiteral("KeyField")))
            continue;
        if (LowerCaseAscii(GetPropValue(child, QStringLiteral("KeyField")).ToString()) == FieldName)
            return true;
    }
    return false;
}

// A character typed into the box hides the hint at once; the timer's pending tick stops it.
void TfrmPropertyPage::edtIdentKeyPress(TObject*, QChar&) {
    if (HintShowing())
        FHintWindow->ReleaseHandle();
}

void TfrmPropertyPage::HintTimeTimer(TObject*) {
    // The window is gone after FormDestroy.
    if (FHintWindow)
        FHintWindow->ReleaseHandle();
    // One tick per hint: the timer stays off until the next rejected name.
    HintTime->SetEnabled(false);
}

bool TfrmPropertyPage::HintShowing() const {
    return FHintWindow && FHintWindow->Visible();
}

// --- Reading the bound control ---------------------------------------------------------------

bool TfrmPropertyPage::IsEntrySheet() const {
    // The entry sheet is recognised only by its parent's name, tsEdit.
    return FComponent && FComponent->Parent() && FComponent->Parent()->Name() == u"tsEdit";
}

bool TfrmPropertyPage::IsEditBox() const {
    return IsA(FComponent, TKOVit::StaticClass());
}

bool TfrmPropertyPage::IsDataControl() const {
    // Any bound control except grids, labels and buttons, so check boxes and pickers count too.
    return FComponent && !IsGrid(FComponent) && !IsLabel(FComponent) && !IsButton(FComponent);
}

QString TfrmPropertyPage::ReadText(const QString& Prop, const QString& Default) const {
    // The default is returned when no control is bound or the property is not published.
    if (!FComponent || !IsPublishedProp(FComponent, Prop))
        return Default;
    return GetPropValue(FComponent, Prop).ToString();
}

int TfrmPropertyPage::ReadInt(const QString& Prop, int Default) const {
    if (!FComponent || !IsPublishedProp(FComponent, Prop))
        return Default;
    return GetPropValue(FComponent, Prop).ToInt();
}

}  // namespace designer
