/*
 * Tests the designer's property page against a small database, a designer surface and a host
 * window with an edit sheet and a search sheet. Each test builds controls on a sheet and binds one
 * with SelectComponent. It then checks what the page's editors show and drives them with real key
 * and mouse events. Last, it checks what is written back onto the control. The global
 * designer::frmClientMain points at the fixture's surface from SetUp until TearDown, and
 * parameterized suites cover the relation lists, the field-name check and typed column names.
 */
#include "controls/KOVBtn.h"
#include "controls/KOVChxBox.h"
#include "controls/KOVPicker.h"
#include "controls/KOVText.h"
#include "controls/KOVit.h"
#include "designer/ClientMainDataModule.h"
#include "designer/FormEditClientMain.h"
#include "designer/PropertyEditor.h"
#include "platform/classes/PropertyAccess.h"
#include "platform/data/ADOQuery.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/HintWindow.h"
#include "platform/ui/Spin.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Timer.h"
#include "tests/designer/DesignerDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using designer::TfrmPropertyPage;

namespace {

// Returns a list control's entries as a QStringList, so that a whole list compares in one
// EXPECT_EQ; it works for any control type that exposes Items().
template <class T>
QStringList ItemsOf(T* box) {
    return box->Items()->ToStringList();
}

// A database with a few Document columns and one recorded dictionary, the designer's data
// module on it, a window with the two sheets, and the property page.
class PropertyPage : public DesignerDatabase {
  protected:
    void SetUp() override {
        // ASSERT inside a helper only returns from that helper, so this wrapper stops SetUp when
        // the base setup has failed.
        ASSERT_NO_FATAL_FAILURE(DesignerDatabase::SetUp());
        // The upper-case 'TELEPULES' row and the null group of 'Targy' feed the case-insensitive
        // and null-group lookups tested below. Group 2 is the second group inserted, which the
        // tests read back as the dictionary of Telepules.
        for (const char* sql :
             {"alter table Document add column [Ugyszam] int",
              "alter table Document add column [Targy] varchar(50)",
              "alter table Document add column [Erkezett] datetime",
              "alter table Document add column [Lezart] binary(1)",
              "alter table Document add column [Megjegyzes] memo",
              "alter table Document add column [Telepules] int",
              "insert into DictionaryGroup (DictionaryGroupName) values ('Iratfajta')",
              "insert into DictionaryGroup (DictionaryGroupName) values ('Település')",
              "insert into Fields (FieldName, DictionaryGroupID) values ('Targy', null)",
              "insert into Fields (FieldName, DictionaryGroupID) values ('TELEPULES', 2)"})
            Exec(sql);

        // The surface has no owner, so the smart pointer frees it; InitDesigner runs before the
        // global is pointed at it.
        surface = TComponentPtr<designer::TfrmClientMain>(
            TComponent::Create<designer::TfrmClientMain>(nullptr));
        surface->InitDesigner();
        designer::frmClientMain = surface.get();

        window = TComponentPtr<TForm>(TComponent::Create<TForm>(nullptr));
        // The host window is 500 wide, so the edit sheet at left 0 and the search sheet at left
        // 250 (each 240 wide) fit side by side.
        window->SetBounds(400, 100, 500, 400);
        tsEdit = Sheet("tsEdit", 0);
        tsSearch = Sheet("tsSearch", 250);
        // The page has no owner and is not held by a smart pointer, so TearDown frees it
        // explicitly.
        page = TComponent::Create<TfrmPropertyPage>(nullptr);
        window->Show();
        page->Show();
        // The page must be the active window, or focus changes and key clicks sent to its editors
        // would not reach them.
        Activate(page);
    }

    void TearDown() override {
        // Steps run in reverse of SetUp: the page first, then the window that owns the sheets and
        // every added control, and the global is cleared before the surface it points to is freed.
        page->Free();
        window.reset();
        designer::frmClientMain = nullptr;
        surface.reset();
        DesignerDatabase::TearDown();
    }

    // The window both owns the panel (it is freed with the window) and parents it.
    TPanel* Sheet(const char* name, int left) {
        auto* sheet = new TPanel(window.get());
        sheet->SetName(QString::fromLatin1(name));
        sheet->SetParent(window.get());
        sheet->SetBounds(left, 0, 240, 380);
        return sheet;
    }

    // The window owns every added control, so tests never free them. A null keyField leaves
    // KeyField unset, while "" sets it to an empty name.
    template <class T>
    T* Add(TPanel* sheet, const char* keyField, int top = 10) {
        auto* control = new T(window.get());
        control->SetParent(sheet);
        control->SetBounds(80, top, 100, 21);
        if (keyField)
            control->SetKeyField(QString::fromUtf8(keyField));
        return control;
    }

    TKOVText* LabelFor(TPanel* sheet, TWinControl* control, const char* caption) {
        auto* label = new TKOVText(window.get());
        label->SetParent(sheet);
        label->SetCaption(QString::fromUtf8(caption));
        // A null control gives a label that captions nothing.
        label->SetFocusControl(control);
        return label;
    }

    // Sets Qt's active window as well as asking for activation, then waits until the window
    // reports itself active; a failure here is fatal to SetUp.
    static void Activate(TForm* form) {
        form->Widget()->activateWindow();
        QApplication::setActiveWindow(form->Widget()->window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()->window()));
    }

    static void Focus(TWinControl* control) {
        control->SetFocus();
        // Delivers the focus change before the caller sends any key, so the keys land in the newly
        // focused control.
        QApplication::processEvents();
    }

    // Types into a field-name box as the user does, leaving the old text selected away.
    void TypeFieldName(const QString& text) {
        // Clearing with select-all and Delete sends the old text away as a keystroke, so the
        // change takes the same path as a user's edit.
        Focus(page->cbxFieldName);
        QLineEdit* edit = static_cast<QComboBox*>(page->cbxFieldName->Widget())->lineEdit();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        for (QChar ch : text) {
            // ASCII characters go as key clicks. Others, such as an accented letter, have no key
            // code, so they go as a key event that carries only the text.
            if (ch.unicode() < 128)
                QTest::keyClick(edit, ch.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), {});
        }
    }

    void TypeDictionary(const char* name) {
        // Types after any text already in the box; the tests call it on an empty box.
        Focus(page->cbxDictionary);
        QTest::keyClicks(static_cast<QComboBox*>(page->cbxDictionary->Widget())->lineEdit(),
                         QString::fromUtf8(name));
    }

    // Chooses an entry of a combo box's list with the keyboard.
    static void Choose(TComboBox* box, int index) {
        // Editable combos take keys through their line edit, plain lists through the combo itself.
        Focus(box);
        auto* combo = static_cast<QComboBox*>(box->Widget());
        QWidget* target = combo->isEditable() ? static_cast<QWidget*>(combo->lineEdit()) : combo;
        QTest::keyClick(target, Qt::Key_Home);
        // Home goes to the first entry, then Down is pressed once per step. With no current entry
        // the loop starts at -1 and adds one press, so index 2 from an empty box gives three
        // Downs, and from a set box two.
        for (int i = combo->currentIndex() < 0 ? -1 : 0; i < index; ++i)
            QTest::keyClick(target, Qt::Key_Down);
    }

    void LeaveFieldName() {
        // Tab from the field-name box moves the focus on, which makes the page run its exit check;
        // processEvents lets that check finish before the test reads the result.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }

    // The surface and window are owned here; the sheet pointers are borrowed from the window, and
    // the page is freed by TearDown.
    TComponentPtr<designer::TfrmClientMain> surface;
    TComponentPtr<TForm> window;
    TPanel* tsEdit = nullptr;
    TPanel* tsSearch = nullptr;
    TfrmPropertyPage* page = nullptr;
};

// --- The window ----------------------------------------------------------------------------

TEST_F(PropertyPage, TheWindowAsDefined) {
    EXPECT_EQ(page->Caption(), "...");
    EXPECT_EQ(page->BorderStyle(), TFormBorderStyle::bsSizeToolWin);
    EXPECT_EQ(page->BorderIcons(),
              TBorderIcons({TBorderIcon::biMinimize, TBorderIcon::biMaximize}));
    EXPECT_EQ(Bounds(page->Left(), page->Top(), page->Width(), page->Height()),
              Bounds(213, 156, 176, 372));
    EXPECT_EQ(page->Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(page->Font()->Height(), -11);
    EXPECT_EQ(page->Constraints()->MinWidth(), 140);
    EXPECT_EQ(page->Constraints()->MinHeight(), 310);
    EXPECT_TRUE(page->ShowHint());
    // The hint window exists from the page's creation but is not showing.
    EXPECT_NE(page->FHintWindow, nullptr);
    EXPECT_FALSE(page->HintShowing());
    EXPECT_EQ(page->cbxFieldName->Style(), TComboBoxStyle::csDropDown);
    EXPECT_EQ(page->cbxDictionary->Style(), TComboBoxStyle::csDropDown);
    EXPECT_EQ(page->cbxRelation->Style(), TComboBoxStyle::csDropDownList);
    EXPECT_EQ(page->HintTime->Interval(), 3000);
}

// One part of the page, found by its component name.
struct PartCase {
    const char* Name;
    const char* Caption;  // null for a part without one
    int TabOrder;         // -1 for a part inside a panel
};

// Lets gtest name each parameter by the part's name in test output instead of a byte dump.
void PrintTo(const PartCase& part, std::ostream* os) {
    *os << part.Name;
}

class WindowPart : public PropertyPage, public ::testing::WithParamInterface<PartCase> {};

TEST_P(WindowPart, HasItsCaptionAndTabOrder) {
    // A name that is missing or not a TControl gives null and fails the assertion.
    auto* part = dynamic_cast<TControl*>(page->FindComponent(GetParam().Name));
    ASSERT_NE(part, nullptr);
    if (GetParam().Caption) {
        // The caption is read through the property system because the parts are of different
        // classes.
        EXPECT_EQ(GetPropValue(part, "Caption").ToString(), QString::fromUtf8(GetParam().Caption));
    }
    if (GetParam().TabOrder >= 0) {
        // A TabOrder of -1 skips the check.
        EXPECT_EQ(dynamic_cast<TWinControl*>(part)->TabOrder(), GetParam().TabOrder);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Parts, WindowPart,
    ::testing::Values(PartCase{"Panel1", nullptr, 0}, PartCase{"rgFieldType", "Típus", 1},
                      PartCase{"pnFieldMod", nullptr, 2}, PartCase{"pnDictionary", nullptr, 3},
                      PartCase{"pnFieldName", nullptr, 4}, PartCase{"pnTabOrder", nullptr, 5},
                      PartCase{"pnRelation", nullptr, 6}, PartCase{"Label1", "Felirat", -1},
                      PartCase{"Label3", "Mezőnév", -1}, PartCase{"Label5", "Reláció", -1},
                      PartCase{"Label4", "Szótár neve", -1}, PartCase{"Label2", "Tab sorsz.:", -1},
                      PartCase{"chxRequired", "Kötelező", -1},
                      PartCase{"chxCanModify", "Módosítható", -1}));

TEST_F(PropertyPage, TheTypeButtonsAreTheFieldTypeCodes) {
    // The button's index is the field type code that the later tests write: 0 for the int column
    // Ugyszam, 1 for the varchar Targy, 2 for a picker's datetime column and 3 for a check box's
    // binary column.
    EXPECT_EQ(ItemsOf(page->rgFieldType), QStringList({"Szám", "Szöveg", "Dátum", "Igen/Nem"}));
}

// --- Binding -------------------------------------------------------------------------------

TEST_F(PropertyPage, ALabelBindsTheControlItCaptions) {
    auto* edit = Add<TKOVit>(tsEdit, "Ugyszam");
    auto* label = LabelFor(tsEdit, edit, "Ügyszám:");
    // Selecting a label binds the control it captions, and selecting that control finds its label
    // again.
    page->SelectComponent(label);
    EXPECT_EQ(page->FComponent, edit);
    EXPECT_EQ(page->FLabel, label);
    EXPECT_EQ(page->edtCaption->Text(), "Ügyszám:");
    page->SelectComponent(edit);
    EXPECT_EQ(page->FLabel, label);
    EXPECT_EQ(page->cbxFieldName->Text(), "Ugyszam");
}

TEST_F(PropertyPage, ALabelThatCaptionsNothingLeavesOnlyTheCaptionBox) {
    auto* edit = Add<TKOVit>(tsEdit, "Ujmezo");
    // The edit is bound first with every value set, so the asserts prove that binding the lone
    // label clears them. That label's SetTabOrder(0) pushes the edit to 1.
    edit->SetRequired(true);
    edit->SetCanModify(true);
    edit->SetDictionary("Iratfajta");
    auto* label = LabelFor(tsEdit, nullptr, "Magányos");
    label->SetTabOrder(0);
    page->SelectComponent(edit);
    page->SelectComponent(label);
    // With nothing bound only the caption box stays enabled, and the tab-order box shows the
    // label's own order.
    EXPECT_EQ(page->FComponent, nullptr);
    EXPECT_TRUE(page->edtCaption->Enabled());
    for (TWinControl* editor : std::initializer_list<TWinControl*>{
             page->cbxFieldName, page->rgFieldType, page->cbxDictionary, page->chxRequired,
             page->chxCanModify, page->seTabOrder})
        EXPECT_FALSE(editor->Enabled()) << editor->Name().toStdString();
    EXPECT_EQ(page->cbxFieldName->Text(), "");
    EXPECT_EQ(page->rgFieldType->ItemIndex(), -1);
    EXPECT_EQ(page->cbxDictionary->Text(), "");
    EXPECT_FALSE(page->chxRequired->Checked());
    EXPECT_FALSE(page->chxCanModify->Checked());
    EXPECT_EQ(page->seTabOrder->Value(), label->TabOrder());
    EXPECT_EQ(label->TabOrder(), 0);
    EXPECT_EQ(edit->TabOrder(), 1);
}

TEST_F(PropertyPage, AButtonEditsItsOwnCaptionOnly) {
    auto* button = new TKOVBtn(window.get());
    button->SetParent(tsSearch);
    button->SetCaption("Keres");
    page->SelectComponent(button);
    // A button captions itself, so it is its own FLabel; its sheet's relation panel shows while
    // the field-mod panel hides.
    EXPECT_EQ(page->FLabel, button);
    EXPECT_EQ(page->edtCaption->Text(), "Keres");
    EXPECT_TRUE(page->seTabOrder->Enabled());
    EXPECT_FALSE(page->cbxFieldName->Enabled());
    EXPECT_FALSE(page->cbxRelation->Enabled());
    EXPECT_TRUE(page->pnRelation->Visible());
    EXPECT_FALSE(page->pnFieldMod->Visible());
    for (TWinControl* editor : std::initializer_list<TWinControl*>{
             page->rgFieldType, page->cbxDictionary, page->chxRequired, page->chxCanModify})
        EXPECT_FALSE(editor->Enabled()) << editor->Name().toStdString();
    Focus(page->edtCaption);
    // Typing into the caption box writes straight through to the button's caption.
    QTest::keyClick(page->edtCaption->Widget(), Qt::Key_End);
    QTest::keyClicks(page->edtCaption->Widget(), "!");
    EXPECT_EQ(button->Caption(), "Keres!");
}

TEST_F(PropertyPage, ANewEditBoxKeepsItsNameOpenUntilSaved) {
    auto* edit = Add<TKOVit>(tsEdit, "Ugyszam");
    // With Tag 1 the name, type and dictionary editors open, but only the number and text type
    // buttons. The name list then offers the int columns Ugyszam and Telepules, matching the
    // control's type 0.
    edit->SetTag(1);
    page->SelectComponent(edit);
    EXPECT_TRUE(page->cbxFieldName->Enabled());
    EXPECT_TRUE(page->rgFieldType->Buttons(0)->Enabled());
    EXPECT_TRUE(page->rgFieldType->Buttons(1)->Enabled());
    EXPECT_FALSE(page->rgFieldType->Buttons(2)->Enabled());
    EXPECT_TRUE(page->cbxDictionary->Enabled());
    EXPECT_EQ(ItemsOf(page->cbxDictionary), QStringList({"Iratfajta", "Település"}));
    EXPECT_EQ(ItemsOf(page->cbxFieldName), QStringList({"Ugyszam", "Telepules"}));

    // Tag 0 closes the same editors.
    edit->SetTag(0);
    page->SelectComponent(edit);
    EXPECT_FALSE(page->cbxFieldName->Enabled());
    EXPECT_FALSE(page->rgFieldType->Buttons(0)->Enabled());
    EXPECT_FALSE(page->cbxDictionary->Enabled());
}

TEST_F(PropertyPage, ANumberColumnWithARecordedDictionaryShowsText) {
    auto* edit = Add<TKOVit>(tsEdit, "Telepules");
    page->SelectComponent(edit);
    // Telepules is an int column with a recorded dictionary: the type group shows text (1) while
    // the control keeps type 0.
    EXPECT_EQ(page->rgFieldType->ItemIndex(), 1);
    EXPECT_EQ(edit->FieldType(), 0);
}

TEST_F(PropertyPage, ACheckBoxOnEachSheet) {
    auto* entry = Add<TKOVChxBox>(tsEdit, "Lezart");
    page->SelectComponent(entry);
    // On the edit sheet a check box is fixed to type 3 and can only be bound to the binary column,
    // and Required is not editable for it.
    EXPECT_EQ(page->rgFieldType->ItemIndex(), 3);
    EXPECT_FALSE(page->rgFieldType->Enabled());
    EXPECT_FALSE(page->chxRequired->Enabled());
    EXPECT_TRUE(page->chxCanModify->Enabled());
    EXPECT_EQ(ItemsOf(page->cbxFieldName), QStringList({"Lezart"}));

    auto* search = Add<TKOVChxBox>(tsSearch, "Lezart");
    page->SelectComponent(search);
    // On the search sheet the same check box is offered every column added in SetUp, and the
    // relation list is the empty/not-empty pair.
    EXPECT_EQ(ItemsOf(page->cbxFieldName),
              QStringList({"Ugyszam", "Targy", "Erkezett", "Lezart", "Megjegyzes", "Telepules"}));
    EXPECT_EQ(ItemsOf(page->cbxRelation), QStringList({"Üres", "NemÜres"}));
}

TEST_F(PropertyPage, ASearchSheetControlShowsItsColumnAndRelation) {
    auto* picker = Add<TKOVPicker>(tsSearch, "ERKEZETT");
    picker->SetRelation("kisebb");
    page->SelectComponent(picker);
    // KeyField "ERKEZETT" and relation "kisebb" match the list entries regardless of case, and the
    // boxes show the lists' own spelling.
    EXPECT_EQ(ItemsOf(page->cbxFieldName), QStringList({"Erkezett"}));
    EXPECT_EQ(page->cbxFieldName->Text(), "Erkezett");
    EXPECT_EQ(ItemsOf(page->cbxRelation), QStringList({"Egyenlő", "NemEgyenlő", "Kisebb", "Nagyobb",
                                                       "KisebbEgyenlő", "NagyobbEgyenlő"}));
    EXPECT_EQ(page->cbxRelation->Text(), "Kisebb");

    auto* gone = Add<TKOVit>(tsSearch, "Nincsilyen");
    gone->SetRelation("Nagyobb");  // not offered for text
    gone->SetFieldType(1);
    page->SelectComponent(gone);
    // An unknown column and a relation that the text type does not offer leave both boxes
    // unselected and leave the control's own values untouched.
    EXPECT_EQ(page->cbxFieldName->ItemIndex(), -1);
    EXPECT_EQ(page->cbxRelation->ItemIndex(), -1);
    EXPECT_EQ(gone->KeyField(), "Nincsilyen");
    EXPECT_EQ(gone->Relation(), "Nagyobb");
}

// --- Writes --------------------------------------------------------------------------------

TEST_F(PropertyPage, BindingWritesNothingBack) {
    auto* edit = Add<TKOVit>(tsEdit, "Telepules");
    edit->SetRequired(true);
    auto* label = LabelFor(tsEdit, edit, "Település:");
    // The focus starts in the caption box, so binding also moves it away from there, yet nothing
    // is written: the shown text type and dictionary of Telepules stay off the control.
    Focus(page->edtCaption);
    page->SelectComponent(edit);
    EXPECT_EQ(edit->FieldType(), 0);
    EXPECT_EQ(edit->Dictionary(), "");
    EXPECT_EQ(label->Caption(), "Település:");
    EXPECT_TRUE(edit->Required());
}

TEST_F(PropertyPage, TypingWritesTheCaptionAtEveryKeystroke) {
    auto* edit = Add<TKOVit>(tsEdit, "Ugyszam");
    auto* label = LabelFor(tsEdit, edit, "Régi");
    page->SelectComponent(edit);
    Focus(page->edtCaption);
    // Each keystroke writes the label, so one appended letter is seen at once.
    QTest::keyClick(page->edtCaption->Widget(), Qt::Key_End);
    QTest::keyClick(page->edtCaption->Widget(), Qt::Key_A);
    EXPECT_EQ(label->Caption(), "Régia");
    page->edtCaption->Widget()->setFocus();
    static_cast<QLineEdit*>(page->edtCaption->Widget())->selectAll();
    QTest::keyClick(page->edtCaption->Widget(), Qt::Key_Delete);
    // An emptied caption box writes "[]" to the label while the box stays empty, and binding again
    // shows the stored "[]".
    EXPECT_EQ(label->Caption(), "[]");
    EXPECT_EQ(page->edtCaption->Text(), "");
    page->SelectComponent(edit);
    EXPECT_EQ(page->edtCaption->Text(), "[]");
}

TEST_F(PropertyPage, TheGridHasNoCaptionControl) {
    auto* grid = new TDBGrid(window.get());
    grid->SetParent(tsSearch);
    page->SelectComponent(grid);
    // A grid has no caption control, yet the caption box stays enabled and what is typed there
    // stays in the box.
    EXPECT_EQ(page->FLabel, nullptr);
    EXPECT_TRUE(page->edtCaption->Enabled());
    EXPECT_EQ(page->edtCaption->Text(), "");
    EXPECT_FALSE(page->cbxFieldName->Enabled());
    EXPECT_FALSE(page->cbxRelation->Enabled());
    // The grid gets only the equal/not-equal relations and no selection, the same list as the -1
    // row of the FillRelations table.
    EXPECT_EQ(ItemsOf(page->cbxRelation), QStringList({"Egyenlő", "NemEgyenlő"}));
    EXPECT_EQ(page->cbxRelation->ItemIndex(), -1);
    Focus(page->edtCaption);
    QTest::keyClicks(page->edtCaption->Widget(), "x");  // changes no control
    EXPECT_EQ(page->edtCaption->Text(), "x");
}

TEST_F(PropertyPage, CheckBoxesTypeGroupAndRelationWrite) {
    auto* edit = Add<TKOVit>(tsEdit, "Ujmezo");
    page->SelectComponent(edit);
    // The click lands 6 px from the left edge, at half height, where the check indicator sits.
    QTest::mouseClick(page->chxRequired->Widget(), Qt::LeftButton, {},
                      QPoint(6, page->chxRequired->Height() / 2));
    EXPECT_TRUE(edit->Required());
    QTest::mouseClick(page->chxCanModify->Widget(), Qt::LeftButton, {},
                      QPoint(6, page->chxCanModify->Height() / 2));
    EXPECT_TRUE(edit->CanModify());

    QTest::mouseClick(page->rgFieldType->Buttons(1)->Widget(), Qt::LeftButton, {},
                      QPoint(6, page->rgFieldType->Buttons(1)->Height() / 2));
    // Choosing the text button writes type 1 and refills the name list with text columns, while
    // the typed name Ujmezo stays in the box.
    EXPECT_EQ(edit->FieldType(), 1);
    EXPECT_EQ(ItemsOf(page->cbxFieldName), QStringList({"Targy"}));
    EXPECT_EQ(page->cbxFieldName->Text(), "Ujmezo");

    auto* search = Add<TKOVit>(tsSearch, "Targy");
    search->SetFieldType(1);
    page->SelectComponent(search);
    // Index 2 of the text relation list is the third entry of kLike.
    Choose(page->cbxRelation, 2);
    EXPECT_EQ(search->Relation(), "Hasonló");
}

TEST_F(PropertyPage, TabOrderIsKeptOnTheSheet) {
    auto* first = Add<TKOVit>(tsEdit, "A", 10);
    auto* second = Add<TKOVit>(tsEdit, "B", 40);
    auto* third = Add<TKOVit>(tsEdit, "C", 70);
    page->SelectComponent(first);
    const auto typeTabOrder = [this](const char* text) {
        Focus(page->seTabOrder);
        // Ctrl+A selects the spin box's text so that the typed value replaces it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
    };
    typeTabOrder("9");
    // Three controls allow orders 0 to 2, so 9 lands at 2 and -3 at 0.
    EXPECT_EQ(first->TabOrder(), 2);
    typeTabOrder("-3");
    EXPECT_EQ(first->TabOrder(), 0);
    page->SelectComponent(third);
    // After the earlier moves the orders are first 0, second 1 and third 2. A lone minus sign puts
    // third at 0, which shifts second to 2.
    typeTabOrder("-");  // no whole number
    EXPECT_EQ(third->TabOrder(), 0);
    EXPECT_EQ(second->TabOrder(), 2);
}

TEST_F(PropertyPage, ChoosingASearchColumnBringsItsDictionary) {
    auto* edit = Add<TKOVit>(tsSearch, nullptr);
    edit->SetDictionary("Régi");
    edit->SetRelation("Egyenlő");
    page->SelectComponent(edit);
    // An edit box with no key field on the search sheet is offered only Ugyszam, Targy and
    // Telepules of the columns added in SetUp.
    ASSERT_EQ(ItemsOf(page->cbxFieldName), QStringList({"Ugyszam", "Targy", "Telepules"}));
    // Index 2 is Telepules: its recorded dictionary replaces "Régi" in the box and on the control,
    // and the type group shows text while the stored type stays 0.
    Choose(page->cbxFieldName, 2);
    EXPECT_EQ(page->cbxDictionary->Text(), "Település");
    EXPECT_EQ(edit->Dictionary(), "Település");
    EXPECT_EQ(page->rgFieldType->ItemIndex(), 1);
    EXPECT_EQ(edit->FieldType(), 0);
    // Type 0 with a dictionary gives kLike, as in the FillRelations table; the refill clears the
    // selection but leaves the control's old relation.
    EXPECT_EQ(ItemsOf(page->cbxRelation),
              QStringList({"Egyenlő", "NemEgyenlő", "Hasonló", "NemHasonló"}));
    EXPECT_EQ(page->cbxRelation->ItemIndex(), -1);
    EXPECT_EQ(edit->Relation(), "Egyenlő");
    EXPECT_EQ(edit->KeyField(), "Telepules");
}

// The client binds a search value by the control's field type: a text column needs text.
TEST_F(PropertyPage, ChoosingOrTypingASearchColumnWritesItsFieldType) {
    auto* edit = Add<TKOVit>(tsSearch, nullptr);
    page->SelectComponent(edit);
    ASSERT_EQ(ItemsOf(page->cbxFieldName), QStringList({"Ugyszam", "Targy", "Telepules"}));
    Choose(page->cbxFieldName, 1);
    EXPECT_EQ(edit->KeyField(), "Targy");
    EXPECT_EQ(edit->FieldType(), 1);
    EXPECT_EQ(page->rgFieldType->ItemIndex(), 1);
    Choose(page->cbxFieldName, 0);
    EXPECT_EQ(edit->KeyField(), "Ugyszam");
    EXPECT_EQ(edit->FieldType(), 0);
    // Keys sent to the combo itself, not its line edit, use QComboBox's keyboard search, so "Ta"
    // selects Targy and writes its type.
    QTest::keyClicks(page->cbxFieldName->Widget(), "Ta");  // the list's own type-ahead
    EXPECT_EQ(edit->KeyField(), "Targy");
    EXPECT_EQ(edit->FieldType(), 1);

    auto* picker = Add<TKOVPicker>(tsSearch, nullptr, 40);
    page->SelectComponent(picker);
    // The picker's list starts with Erkezett, and choosing it writes type 2.
    Choose(page->cbxFieldName, 0);
    EXPECT_EQ(picker->KeyField(), "Erkezett");
    EXPECT_EQ(picker->ReadFieldType(), 2);
}

// Two columns whose names differ in the case of an accented letter are two columns.
TEST_F(PropertyPage, ASearchSheetControlShowsTheColumnItNames) {
    Exec("alter table Document add column [ÜGY] int");
    Exec("alter table Document add column [ügy] int");
    auto* edit = Add<TKOVit>(tsSearch, "ügy");
    page->SelectComponent(edit);
    // Both "ÜGY" and "ügy" exist, and each binding shows exactly the column the control names.
    EXPECT_EQ(page->cbxFieldName->Text(), "ügy");
    edit->SetKeyField("ÜGY");
    page->SelectComponent(edit);
    EXPECT_EQ(page->cbxFieldName->Text(), "ÜGY");
}

TEST_F(PropertyPage, AFailedLookUpWhileChoosingKeepsTheKeyField) {
    auto* edit = Add<TKOVit>(tsSearch, "Targy");
    page->SelectComponent(edit);
    QStringList reported;
    // The handler collects each reported error instead of letting it show.
    Application->SetErrorReport([&reported](const QString& message) { reported.append(message); });
    // Without the Fields table the dictionary lookup made on choosing fails.
    Exec("drop table Fields");
    Choose(page->cbxFieldName, 0);
    // Reset before the asserts, so no handler that holds the local list outlives this test.
    Application->ResetErrorReport();
    // The box still moves to the chosen entry and one error is reported, but KeyField keeps its
    // old value.
    EXPECT_EQ(page->cbxFieldName->Text(), "Ugyszam");
    EXPECT_EQ(reported.size(), 1);
    EXPECT_EQ(edit->KeyField(), "Targy");
}

TEST_F(PropertyPage, AFailedDictionaryLookUpWhileBindingShowsNone) {
    auto* edit = Add<TKOVit>(tsSearch, "Telepules");
    Exec("drop table Fields");
    page->SelectComponent(edit);
    // A failed lookup during binding shows no dictionary, so the int column shows as a plain
    // number.
    EXPECT_EQ(page->cbxDictionary->Text(), "");
    EXPECT_EQ(page->rgFieldType->ItemIndex(), 0);
    EXPECT_EQ(page->cbxFieldName->Text(), "Telepules");
}

TEST_F(PropertyPage, DeleteInTheSearchListKeepsTheKeyField) {
    auto* edit = Add<TKOVit>(tsSearch, "Targy");
    page->SelectComponent(edit);
    Focus(page->cbxFieldName);
    // On the search sheet the field-name box is a pick list, where Delete clears the selection
    // without touching KeyField.
    QTest::keyClick(page->cbxFieldName->Widget(), Qt::Key_Delete);
    EXPECT_EQ(page->cbxFieldName->ItemIndex(), -1);
    EXPECT_EQ(edit->KeyField(), "Targy");
}

TEST_F(PropertyPage, GetFieldDictionaryIgnoresCaseAndNullGroups) {
    // "telepules" matches the 'TELEPULES' row despite the case. Targy's null group and Ugyszam's
    // missing row both give "".
    EXPECT_EQ(page->GetFieldDictionary("telepules"), "Település");
    EXPECT_EQ(page->GetFieldDictionary("Targy"), "");
    EXPECT_EQ(page->GetFieldDictionary("Ugyszam"), "");
}

// --- Relation lists ------------------------------------------------------------------------

struct RelationCase {
    int FieldType;
    bool HasDictionary;
    QStringList Expected;
};

class FillRelations : public PropertyPage, public ::testing::WithParamInterface<RelationCase> {};

TEST_P(FillRelations, GivesTheNamesInOrder) {
    // A stale selected entry proves that FillRelations replaces the list rather than adding to it,
    // and leaves nothing selected.
    page->cbxRelation->Items()->Add("Régi");
    page->cbxRelation->SetItemIndex(0);
    page->FillRelations(GetParam().FieldType, GetParam().HasDictionary);
    EXPECT_EQ(ItemsOf(page->cbxRelation), GetParam().Expected);
    EXPECT_EQ(page->cbxRelation->ItemIndex(), -1);
}

const QStringList kOrdered{"Egyenlő", "NemEgyenlő",    "Kisebb",
                           "Nagyobb", "KisebbEgyenlő", "NagyobbEgyenlő"};
const QStringList kLike{"Egyenlő", "NemEgyenlő", "Hasonló", "NemHasonló"};
const QStringList kEqual{"Egyenlő", "NemEgyenlő"};
const QStringList kEmpty{"Üres", "NemÜres"};

// Type 0 (number) gives kOrdered, or kLike with a dictionary. Type 1 (text) always gives kLike.
// Type 2 gives kOrdered, or kEqual with a dictionary. Type 3 always gives kEmpty, and -1 always
// gives kEqual.
INSTANTIATE_TEST_SUITE_P(
    Table, FillRelations,
    ::testing::Values(RelationCase{0, false, kOrdered}, RelationCase{0, true, kLike},
                      RelationCase{1, false, kLike}, RelationCase{1, true, kLike},
                      RelationCase{2, false, kOrdered}, RelationCase{2, true, kEqual},
                      RelationCase{3, false, kEmpty}, RelationCase{3, true, kEmpty},
                      RelationCase{-1, false, kEqual}, RelationCase{-1, true, kEqual}));

// --- Field-name check and hint -------------------------------------------------------------

struct NameCase {
    const char* Sheet;
    const char* Name;
    bool Usable;
};

class FieldNameCheck : public PropertyPage, public ::testing::WithParamInterface<NameCase> {};

TEST_P(FieldNameCheck, ShowsTheHintForAnUnusableName) {
    // Foglalt is used on the edit sheet and Kereso on the search sheet, so FOGLALT is refused on
    // the edit sheet while Kereso is accepted there.
    Add<TKOVit>(tsEdit, "Foglalt", 100);
    Add<TKOVit>(tsSearch, "Kereso", 100);
    TPanel* sheet = QString::fromLatin1(GetParam().Sheet) == "tsEdit" ? tsEdit : tsSearch;
    auto* edit = Add<TKOVit>(sheet, "");
    edit->SetTag(1);
    page->SelectComponent(edit);
    const QString name = QString::fromUtf8(GetParam().Name);
    if (sheet == tsEdit) {
        TypeFieldName(name);
    } else {
        // Switching the box to csDropDown lets a name be typed that the search sheet's list does
        // not offer.
        page->cbxFieldName->SetStyle(TComboBoxStyle::csDropDown);  // a name no list offers
        TypeFieldName(name);
    }
    // The typed name is written before the exit check, and a failed check leaves it in place.
    EXPECT_EQ(edit->KeyField(), name);
    LeaveFieldName();
    EXPECT_EQ(page->HintShowing(), !GetParam().Usable);
    EXPECT_EQ(edit->KeyField(), name);
    if (GetParam().Usable)
        return;
    // A failed check returns the focus to the box and shows the hint at the box's bottom-left
    // corner in screen coordinates.
    EXPECT_TRUE(page->cbxFieldName->Focused());
    EXPECT_EQ(page->FHintWindow->Caption(), "Az azonosító érvénytelen");
    const TPoint below =
        page->cbxFieldName->ClientToScreen(TPoint{0, page->cbxFieldName->Height()});
    EXPECT_EQ(page->FHintWindow->Left(), below.X);
    EXPECT_EQ(page->FHintWindow->Top(), below.Y);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FieldNameCheck,
    ::testing::Values(NameCase{"tsEdit", "Ujmezo", true}, NameCase{"tsEdit", "_abc12", true},
                      NameCase{"tsEdit", "1mezo", false}, NameCase{"tsEdit", "uj mezo", false},
                      NameCase{"tsEdit", "ékezet", false}, NameCase{"tsEdit", "a.b", false},
                      NameCase{"tsEdit", "FOGLALT", false}, NameCase{"tsEdit", "Kereso", true},
                      NameCase{"tsSearch", "Nincsilyen", false},
                      NameCase{"tsSearch", "Targy", true}, NameCase{"tsSearch", "DocumentID", true},
                      NameCase{"tsSearch", "Megjegyzes", true},
                      NameCase{"tsSearch", "Foglalt", false}));

// A typed name of an existing column takes the column as a choice from the list does: its field
// type and its recorded dictionary, whatever the type group and the dictionary box held.
struct TypedColumnCase {
    const char* Name;
    int FieldType;
    const char* Dictionary;
    int Shown;
};

void PrintTo(const TypedColumnCase& typed, std::ostream* os) {
    *os << typed.Name;
}

class TypedColumn : public PropertyPage, public ::testing::WithParamInterface<TypedColumnCase> {};

TEST_P(TypedColumn, TakesTheColumnsTypeAndDictionary) {
    auto* edit = Add<TKOVit>(tsEdit, "");
    edit->SetTag(1);
    page->SelectComponent(edit);
    // Choosing the opposite text/number button and a dictionary first proves that the typed column
    // overrides both.
    const int other = GetParam().FieldType == 1 ? 0 : 1;
    TWinControl* button = page->rgFieldType->Buttons(other);
    QTest::mouseClick(button->Widget(), Qt::LeftButton, {}, QPoint(6, button->Height() / 2));
    ASSERT_EQ(edit->FieldType(), other);
    TypeDictionary("Iratfajta");
    ASSERT_EQ(edit->Dictionary(), "Iratfajta");

    TypeFieldName(QString::fromUtf8(GetParam().Name));
    LeaveFieldName();
    EXPECT_FALSE(page->HintShowing());
    EXPECT_EQ(edit->KeyField(), QString::fromUtf8(GetParam().Name));
    EXPECT_EQ(edit->FieldType(), GetParam().FieldType);
    EXPECT_EQ(edit->Dictionary(), QString::fromUtf8(GetParam().Dictionary));
    EXPECT_EQ(page->cbxDictionary->Text(), QString::fromUtf8(GetParam().Dictionary));
    EXPECT_EQ(page->rgFieldType->ItemIndex(), GetParam().Shown);
}

// Telepules in either case gets type 0 and its recorded dictionary, shown as text. Targy gets type
// 1 with the dictionary cleared, and ugyszam gets type 0 with none.
INSTANTIATE_TEST_SUITE_P(Names, TypedColumn,
                         ::testing::Values(TypedColumnCase{"Telepules", 0, "Település", 1},
                                           TypedColumnCase{"TELEPULES", 0, "Település", 1},
                                           TypedColumnCase{"Targy", 1, "", 1},
                                           TypedColumnCase{"ugyszam", 0, "", 0}));

// A typed name of an existing column that the control cannot hold is unusable as a name that
// another control uses is: the hint shows, and the control keeps its own field type.
struct ColumnKindCase {
    const char* Control;
    const char* Name;
    bool Usable;
    int FieldType;
};

void PrintTo(const ColumnKindCase& typed, std::ostream* os) {
    *os << typed.Control << " " << typed.Name;
}

class ColumnKind : public PropertyPage, public ::testing::WithParamInterface<ColumnKindCase> {
  protected:
    // The edit box starts as text (1), so a number column visibly moves it to 0; the picker and
    // check box have their own fixed types.
    TWinControl* AddControl() {
        const QString kind = QString::fromLatin1(GetParam().Control);
        if (kind == u"picker")
            return Add<TKOVPicker>(tsEdit, "");
        if (kind == u"check box")
            return Add<TKOVChxBox>(tsEdit, "");
        auto* edit = Add<TKOVit>(tsEdit, "");
        edit->SetFieldType(1);
        return edit;
    }
};

TEST_P(ColumnKind, OnlyAColumnOfAKindTheControlHoldsIsUsable) {
    TWinControl* control = AddControl();
    control->SetTag(1);
    page->SelectComponent(control);
    TypeFieldName(QString::fromUtf8(GetParam().Name));
    LeaveFieldName();
    EXPECT_EQ(page->HintShowing(), !GetParam().Usable);
    EXPECT_EQ(page->cbxFieldName->Focused(), !GetParam().Usable);
    // Read through the property system because the control's class varies per case.
    EXPECT_EQ(GetPropValue(control, "KeyField").ToString(), QString::fromUtf8(GetParam().Name));
    EXPECT_EQ(GetPropValue(control, "FieldType").ToInt(), GetParam().FieldType);
}

// An edit box refuses the date and binary columns and keeps type 1. A picker takes a date column
// or a new name and refuses a text column, and a check box takes only the binary column.
INSTANTIATE_TEST_SUITE_P(Columns, ColumnKind,
                         ::testing::Values(ColumnKindCase{"edit box", "Erkezett", false, 1},
                                           ColumnKindCase{"edit box", "lezart", false, 1},
                                           ColumnKindCase{"edit box", "Ugyszam", true, 0},
                                           ColumnKindCase{"edit box", "Targy", true, 1},
                                           ColumnKindCase{"edit box", "Megjegyzes", true, 1},
                                           ColumnKindCase{"picker", "Erkezett", true, 2},
                                           ColumnKindCase{"picker", "Targy", false, 2},
                                           ColumnKindCase{"picker", "Ujdatum", true, 2},
                                           ColumnKindCase{"check box", "Lezart", true, 3},
                                           ColumnKindCase{"check box", "Ugyszam", false, 3}));

TEST_F(PropertyPage, ATypedNewNameKeepsTheTypeAndDictionaryChosen) {
    auto* edit = Add<TKOVit>(tsEdit, "");
    edit->SetTag(1);
    page->SelectComponent(edit);
    TWinControl* text = page->rgFieldType->Buttons(1);
    QTest::mouseClick(text->Widget(), Qt::LeftButton, {}, QPoint(6, text->Height() / 2));
    TypeDictionary("Iratfajta");
    TypeFieldName("Ujmezo");
    LeaveFieldName();
    // A name that no column has keeps the clicked text type and the typed dictionary.
    EXPECT_EQ(edit->FieldType(), 1);
    EXPECT_EQ(edit->Dictionary(), "Iratfajta");
    EXPECT_EQ(page->rgFieldType->ItemIndex(), 1);
}

TEST_F(PropertyPage, NoCheckForAnEmptyOrDisabledBox) {
    auto* edit = Add<TKOVit>(tsEdit, "1rossz");
    // The box is open because "1rossz" names no column.
    page->SelectComponent(edit);  // the column does not exist: the box is open
    page->cbxFieldName->SetEnabled(false);
    // The exit handler is called directly, and it skips the check for a disabled box and for an
    // empty one.
    page->edtIdentExit(page->cbxFieldName);
    EXPECT_FALSE(page->HintShowing());
    page->cbxFieldName->SetEnabled(true);
    page->cbxFieldName->SetText("");
    page->edtIdentExit(page->cbxFieldName);
    EXPECT_FALSE(page->HintShowing());
}

TEST_F(PropertyPage, TheHintGoesAfterThreeSecondsAndASecondExitDoesNotRestartIt) {
    EXPECT_EQ(page->HintTime->Interval(), 3000);
    auto* edit = Add<TKOVit>(tsEdit, "");
    page->SelectComponent(edit);
    // Consumes the tick pending since the page's creation, so the next tick is a full interval
    // after the hint shows.
    page->HintTimeTimer(page->HintTime);  // the tick that follows the page's creation
    TypeFieldName("1a");
    QElapsedTimer clock;
    LeaveFieldName();
    clock.start();
    ASSERT_TRUE(page->HintShowing());
    EXPECT_TRUE(page->HintTime->Running());
    const TPoint shownAt{page->FHintWindow->Left(), page->FHintWindow->Top()};
    QTest::qWait(1000);
    // Moving the page 30 px and leaving again does not move the hint, and does not restart the
    // timer: the hint still goes about 3000 ms after the first exit.
    page->SetLeft(page->Left() + 30);
    LeaveFieldName();
    EXPECT_TRUE(page->cbxFieldName->Focused());
    EXPECT_EQ(page->FHintWindow->Left(), shownAt.X);
    EXPECT_EQ(page->FHintWindow->Top(), shownAt.Y);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->HintShowing(); }, 5000));
    // The bounds allow ±300 ms below and 900 ms above the 3000 ms interval.
    EXPECT_GE(clock.elapsed(), 2700);  // the timer is coarse
    EXPECT_LT(clock.elapsed(), 3900);
    EXPECT_FALSE(page->HintTime->Enabled());
}

TEST_F(PropertyPage, ATypedCharacterHidesTheHintAndReachesTheBox) {
    auto* edit = Add<TKOVit>(tsEdit, "");
    page->SelectComponent(edit);
    TypeFieldName("1a");
    LeaveFieldName();
    ASSERT_TRUE(page->HintShowing());
    // The character both hides the hint and reaches the box and KeyField, and the timer keeps
    // running.
    QTest::keyClicks(QApplication::focusWidget(), "b");
    EXPECT_FALSE(page->HintShowing());
    EXPECT_EQ(page->cbxFieldName->Text(), "1ab");
    EXPECT_EQ(edit->KeyField(), "1ab");
    EXPECT_TRUE(page->HintTime->Enabled());
}

TEST_F(PropertyPage, TheTimerRunsFromCreationAndItsFirstTickOnlyStopsIt) {
    EXPECT_TRUE(page->HintTime->Enabled());
    // The timer is enabled at creation, and its first tick within 4 s only disables it, with no
    // hint.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->HintTime->Enabled(); }, 4000));
    EXPECT_FALSE(page->HintShowing());
}

TEST_F(PropertyPage, AHintShownAgainGoesAtThePendingTick) {
    auto* edit = Add<TKOVit>(tsEdit, "");
    page->SelectComponent(edit);
    page->HintTimeTimer(page->HintTime);  // the tick that follows the page's creation
    TypeFieldName("1a");
    LeaveFieldName();
    ASSERT_TRUE(page->HintShowing());
    QTest::qWait(1000);
    QTest::keyClicks(QApplication::focusWidget(), "b");
    ASSERT_FALSE(page->HintShowing());
    QElapsedTimer clock;
    LeaveFieldName();
    clock.start();
    ASSERT_TRUE(page->HintShowing());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->HintShowing(); }, 4000));
    // The second hint goes at the tick still pending from the first, about 2000 ms later, not
    // after a fresh 3000 ms.
    EXPECT_LT(clock.elapsed(), 2600);
}

TEST_F(PropertyPage, AUsedNameOfANumberColumnShowsTextWithADictionary) {
    Add<TKOVit>(tsEdit, "Ugyszam", 100);
    auto* edit = Add<TKOVit>(tsEdit, "");
    edit->SetTag(1);
    edit->SetDictionary("Iratfajta");
    page->SelectComponent(edit);
    ASSERT_EQ(page->rgFieldType->ItemIndex(), 0);
    TypeFieldName("Ugyszam");
    LeaveFieldName();
    // Ugyszam is used elsewhere on the sheet, so it is refused. The group shows text because the
    // control holds a dictionary, while the stored type stays 0.
    EXPECT_TRUE(page->HintShowing());
    EXPECT_EQ(page->rgFieldType->ItemIndex(), 1);
    EXPECT_EQ(edit->FieldType(), 0);
}

TEST_F(PropertyPage, LeavingThePageForAnotherWindowChecksTheName) {
    auto* edit = Add<TKOVit>(tsEdit, "");
    page->SelectComponent(edit);
    TypeFieldName("uj mezo");
    // Activating another window counts as leaving the box; activation is asynchronous, so both
    // results are awaited.
    window->Widget()->activateWindow();
    QApplication::setActiveWindow(window->Widget());
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->HintShowing(); }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->cbxFieldName->Focused(); }, 2000));
}

TEST_F(PropertyPage, IsFieldNameUsedLooksAtTheBoundControlsSheetOnly) {
    Add<TKOVit>(tsEdit, "Targy", 100);
    (new TLabel(window.get()))->SetParent(tsEdit);  // lacks KeyField
    Add<TKOVit>(tsSearch, "Ugyszam", 100);
    auto* edit = Add<TKOVit>(tsEdit, "Targy");
    page->SelectComponent(edit);
    // The other control on the bound control's sheet makes "targy" used, and the label without
    // KeyField is skipped.
    EXPECT_TRUE(page->IsFieldNameUsed("targy"));
    EXPECT_FALSE(page->IsFieldNameUsed("Targy"));  // the caller lower-cases
    // Ugyszam is used only on the search sheet, which is not checked.
    EXPECT_FALSE(page->IsFieldNameUsed("ugyszam"));
}

// --- Look -----------------------------------------------------------------------------------

// The parts of the page from top to bottom, each closing up to the one before.
void ExpectStacked(TfrmPropertyPage* page, std::initializer_list<TControl*> parts) {
    // Each part must start where the one before it ends, span the client width, and be visible,
    // and the last must end at the client height; so the heights of the visible parts sum to
    // ClientHeight.
    int top = 0;
    for (TControl* part : parts) {
        EXPECT_TRUE(part->Visible()) << part->Name().toStdString();
        EXPECT_EQ(part->Top(), top) << part->Name().toStdString();
        EXPECT_EQ(part->Width(), page->ClientWidth()) << part->Name().toStdString();
        top = part->Top() + part->Height();
    }
    EXPECT_EQ(top, page->ClientHeight());
}

TEST_F(PropertyPage, PartsStackInWindowOrder) {
    // With nothing bound, both the field-mod and the relation panels are shown.
    ExpectStacked(page, {page->Panel1, page->pnFieldName, page->rgFieldType, page->pnFieldMod,
                         page->pnRelation, page->pnDictionary, page->pnTabOrder});
}

TEST_F(PropertyPage, ASheetsPanelComesBackAboveTheDictionaryAfterAResize) {
    auto* entry = Add<TKOVit>(tsEdit, "Ugyszam");
    auto* search = Add<TKOVit>(tsSearch, "Ugyszam");
    page->SelectComponent(entry);
    // The resizes between bindings of the two sheets must not leave a gap: each sheet's own panel
    // ends up directly above pnDictionary.
    page->SetHeight(page->Height() + 80);
    page->SelectComponent(search);
    page->SetHeight(page->Height() - 120);
    page->SelectComponent(entry);
    ExpectStacked(page, {page->Panel1, page->pnFieldName, page->rgFieldType, page->pnFieldMod,
                         page->pnDictionary, page->pnTabOrder});
    page->SelectComponent(search);
    ExpectStacked(page, {page->Panel1, page->pnFieldName, page->rgFieldType, page->pnRelation,
                         page->pnDictionary, page->pnTabOrder});
}

TEST_F(PropertyPage, ScreenshotBoundToAnEditBox) {
    auto* edit = Add<TKOVit>(tsEdit, "Ugyszam");
    edit->SetTag(1);
    LabelFor(tsEdit, edit, "Ügyszám:");
    page->SelectComponent(edit);
    QApplication::processEvents();
    // Only the save is checked, not what the image holds.
    const QImage shot = page->Widget()->grab().toImage();
    EXPECT_TRUE(shot.save(
        QDir(QCoreApplication::applicationDirPath()).filePath("designer-property-page.png")));
}

}  // namespace
