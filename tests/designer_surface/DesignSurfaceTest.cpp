/*
 * Drives the designer's main window, component palette and property page with simulated mouse and
 * key input over an empty database. The Surface fixture creates the three windows, starts
 * designing with InitDesigner, shows the entry sheet and waits until the window is active. Its
 * helpers press a palette tool, click a sheet, pick up the newest control of a class, find a
 * field's label through FocusControl and drag with one mouse move. The tests cover naming, label
 * placement, snapping to multiples of 4, limits at the sheet's edges, keyboard moving and sizing,
 * deletion through the context menu, and what unhooking and rehooking the design events leave in
 * the tree.
 */
#include "controls/KOVBtn.h"
#include "controls/KOVChxBox.h"
#include "controls/KOVPicker.h"
#include "controls/KOVText.h"
#include "controls/KOVit.h"
#include "designer/ClientMainDataModule.h"
#include "designer/ComponentPalette.h"
#include "designer/FormEditClientMain.h"
#include "designer/PropertyEditor.h"
#include "platform/classes/PropertyAccess.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/HintWindow.h"
#include "tests/designer/DesignerDatabase.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

using namespace designer;

namespace {

// Tool numbers are matched against the Tag of the palette's speed buttons in group 1; kArrow is
// the value FSelectedTool returns to after a placement.
constexpr int kArrow = -1;
constexpr int kEditTool = 0;
constexpr int kLabelTool = 1;
constexpr int kPickerTool = 2;
constexpr int kCheckBoxTool = 3;

// The designer's windows as start-up makes them, on an empty database, with the surface
// designing and the entry sheet on show.
class Surface : public DesignerDatabase {
  protected:
    // Order here: base database setup first, stopping on a fatal failure, then the three windows,
    // then InitDesigner, then tsEdit shown before the window itself is shown.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DesignerDatabase::SetUp());
        frmClientMain = TComponent::Create<TfrmClientMain>(nullptr);
        frmComonentPalette = TComponent::Create<TfrmComonentPalette>(nullptr);
        frmPropertyPage = TComponent::Create<TfrmPropertyPage>(nullptr);
        frmClientMain->InitDesigner();
        ShowSheet(tsEdit());
        frmClientMain->Show();
        // The tests check focus and send key clicks, so setup waits until the top-level window is
        // active and fails if it never becomes active.
        QWidget* window = frmClientMain->Widget()->window();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Frees the windows in reverse order of creation and clears the shared pointers the helpers
    // read before the database is torn down.
    void TearDown() override {
        frmPropertyPage->Free();
        frmComonentPalette->Free();
        frmClientMain->Free();
        frmPropertyPage = nullptr;
        frmComonentPalette = nullptr;
        frmClientMain = nullptr;
        DesignerDatabase::TearDown();
    }

    // Looks a component up by name in the main window; null when absent or not a T, and T defaults
    // to TControl.
    template <class T = TControl>
    static T* Find(const char* name) {
        return dynamic_cast<T*>(frmClientMain->FindComponent(QString::fromLatin1(name)));
    }
    static TTabSheet* tsEdit() { return Find<TTabSheet>("tsEdit"); }
    static TTabSheet* tsSearch() { return Find<TTabSheet>("tsSearch"); }
    static void ShowSheet(TTabSheet* sheet) { Find<TPageControl>("pcData")->SetActivePage(sheet); }

    // Presses the palette's tool button.
    static void ChooseTool(int tool) {
        // Clicks every speed button in group 1 whose Tag equals tool, then requires the palette to
        // report that tool; a failed ASSERT in this void helper returns from the helper only.
        for (int i = 0; i < frmComonentPalette->ComponentCount(); ++i) {
            auto* button = dynamic_cast<TSpeedButton*>(frmComonentPalette->Components(i));
            if (button && button->GroupIndex() == 1 && button->Tag() == tool)
                QTest::mouseClick(button->Widget(), Qt::LeftButton);
        }
        ASSERT_EQ(frmComonentPalette->FSelectedTool, tool);
    }

    static void ClickSheet(TTabSheet* sheet, int x, int y,
                           Qt::MouseButton button = Qt::LeftButton) {
        // The position is in the sheet's own coordinates.
        QTest::mouseClick(sheet->Widget(), button, {}, QPoint(x, y));
    }

    // Places a control with a palette tool by a click on the sheet; the newest component of
    // that class is the result.
    template <class T>
    static T* Place(int tool, int x, int y, TTabSheet* sheet = tsEdit()) {
        // Scans from the last component backward, so the result is the newest T; this relies on
        // new components being added at the end of the list.
        ChooseTool(tool);
        ClickSheet(sheet, x, y);
        for (int i = frmClientMain->ComponentCount() - 1; i >= 0; --i) {
            if (auto* control = dynamic_cast<T*>(frmClientMain->Components(i)))
                return control;
        }
        return nullptr;
    }

    // Returns the first label whose FocusControl is the field, or null, as for a check box, which
    // gets no label of its own.
    static TKOVText* LabelOf(TControl* field) {
        for (int i = 0; i < frmClientMain->ComponentCount(); ++i) {
            auto* label = dynamic_cast<TKOVText*>(frmClientMain->Components(i));
            if (label && label->FocusControl() == field)
                return label;
        }
        return nullptr;
    }

    // Presses the left button at (5, 5) on the control, moves the cursor by (dx, dy) and
    // releases it there.
    static void Drag(TControl* control, int dx, int dy) {
        // Only one move event lies between press and release, so the control sees the whole offset
        // in a single step.
        QWidget* widget = control->Widget();
        const QPoint start(5, 5);
        QTest::mousePress(widget, Qt::LeftButton, {}, start);
        QTest::mouseMove(widget, start + QPoint(dx, dy));
        QTest::mouseRelease(widget, Qt::LeftButton, {}, start + QPoint(dx, dy));
    }

    // Returns the name of the handler bound to the event, such as btnNewClick.
    static QString Handler(TObject* object, const char* event) {
        return MethodName(GetMethodProp(object, QString::fromLatin1(event)));
    }
};

TEST_F(Surface, FirstEditBoxGetsItsNameLabelTagAndTheFocus) {
    auto* edit = Place<TKOVit>(kEditTool, 120, 16);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Name(), "TKOVit1");
    EXPECT_EQ(edit->Parent(), tsEdit());
    EXPECT_EQ(edit->Left(), 120);
    EXPECT_EQ(edit->Top(), 16);
    EXPECT_EQ(edit->Width(), 121);
    EXPECT_EQ(edit->Height(), 21);
    EXPECT_EQ(edit->Text(), "");
    // The placed field gets Tag 1 and its label Tag 0; unhooking later sets every Tag on the
    // sheets to 0.
    EXPECT_EQ(edit->Tag(), 1);

    TKOVText* label = LabelOf(edit);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Name(), "TKOVText1");
    EXPECT_EQ(label->Parent(), tsEdit());
    EXPECT_EQ(label->Caption(), u"Mez\u0151n\u00e9v:"_qs);
    EXPECT_EQ(label->Top(), 20);
    EXPECT_EQ(label->Tag(), 0);
    // The label's right edge sits 4 left of the field's Left of 120, and its Top is 4 below the
    // field's Top of 16.
    EXPECT_EQ(label->Left() + label->Width(), 116);

    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(frmPropertyPage->FComponent, edit);
    EXPECT_EQ(frmPropertyPage->FLabel, label);
    // The new label is the sheet's last control.
    EXPECT_EQ(tsEdit()->Controls(tsEdit()->ControlCount() - 1), label);
}

TEST_F(Surface, ToolGoesBackToTheArrowAfterOneControl) {
    Place<TKOVit>(kEditTool, 120, 16);
    // One placement puts the palette back on the arrow, so the next sheet click adds nothing.
    EXPECT_EQ(frmComonentPalette->FSelectedTool, kArrow);
    EXPECT_TRUE(frmComonentPalette->btnArrow->Down());
    const int count = frmClientMain->ComponentCount();
    ClickSheet(tsEdit(), 200, 200);
    EXPECT_EQ(frmClientMain->ComponentCount(), count);
}

TEST_F(Surface, RightButtonReleaseCreatesTooAndOnTheSearchSheet) {
    ShowSheet(tsSearch());
    ChooseTool(kPickerTool);
    // A right-button release places a control too.
    ClickSheet(tsSearch(), 30, 30, Qt::RightButton);
    auto* picker = Find<TKOVPicker>("TKOVPicker1");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->Parent(), tsSearch());
    EXPECT_EQ(picker->Width(), 96);
    ASSERT_NE(LabelOf(picker), nullptr);
    // Placed at x 30, the picker's label ends at Left 0, as with the fields placed near the left
    // edge below.
    EXPECT_EQ(LabelOf(picker)->Left(), 0);
    EXPECT_EQ(frmPropertyPage->FComponent, picker);
}

TEST_F(Surface, CheckBoxAndLabelToolsCaptionTheControlItself) {
    // Counts labels before placing, so the final check proves that only the label tool's own
    // TKOVText was added and the check box got no separate label.
    const int labels = [] {
        int n = 0;
        for (int i = 0; i < frmClientMain->ComponentCount(); ++i)
            n += dynamic_cast<TKOVText*>(frmClientMain->Components(i)) != nullptr;
        return n;
    }();
    auto* box = Place<TKOVChxBox>(kCheckBoxTool, 40, 40);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Name(), "TKOVChxBox1");
    EXPECT_EQ(box->Caption(), u"Mez\u0151n\u00e9v:"_qs);
    EXPECT_EQ(box->Tag(), 1);
    EXPECT_EQ(frmPropertyPage->FComponent, box);
    // A check box captions itself, so the property page uses the box as its label.
    EXPECT_EQ(frmPropertyPage->FLabel, box);

    auto* text = Place<TKOVText>(kLabelTool, 40, 80);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Name(), "TKOVText1");
    EXPECT_EQ(text->Caption(), u"Mez\u0151n\u00e9v:"_qs);
    EXPECT_EQ(text->Tag(), 1);
    EXPECT_EQ(text->Left(), 40);
    EXPECT_EQ(frmPropertyPage->FLabel, text);
    // A label placed on its own binds no field.
    EXPECT_EQ(frmPropertyPage->FComponent, nullptr);
    EXPECT_EQ(labels + 1, [] {
        int n = 0;
        for (int i = 0; i < frmClientMain->ComponentCount(); ++i)
            n += dynamic_cast<TKOVText*>(frmClientMain->Components(i)) != nullptr;
        return n;
    }());
}

TEST_F(Surface, NamesTakeTheFirstFreeNumberIgnoringCase) {
    // These check boxes only take up names, since their class plays no part: with TKOVit1 and
    // TKOVit3 taken the field becomes TKOVit2, its label TKOVText3 after 1 and 2, the lone label
    // TKOVText4, and lower-case tkovpicker1 still blocks TKOVPicker1.
    for (const char* name : {"TKOVit1", "TKOVit3", "TKOVText1", "TKOVText2", "tkovpicker1"}) {
        auto* control = new TKOVChxBox(frmClientMain);
        control->SetName(QString::fromLatin1(name));
    }
    EXPECT_EQ(Place<TKOVit>(kEditTool, 120, 16)->Name(), "TKOVit2");
    EXPECT_EQ(LabelOf(Find("TKOVit2"))->Name(), "TKOVText3");
    EXPECT_EQ(Place<TKOVText>(kLabelTool, 120, 60)->Name(), "TKOVText4");
    EXPECT_EQ(Place<TKOVPicker>(kPickerTool, 120, 100)->Name(), "TKOVPicker2");
}

TEST_F(Surface, ReleaseOverAControlWithAToolCreatesNothing) {
    auto* btnNew = Find<TKOVBtn>("btnNew");
    ChooseTool(kEditTool);
    const int count = frmClientMain->ComponentCount();
    // With a tool chosen, releasing over an existing control creates nothing, keeps the tool and
    // leaves the button where it was.
    QTest::mouseClick(btnNew->Widget(), Qt::LeftButton);
    EXPECT_EQ(frmClientMain->ComponentCount(), count);
    EXPECT_EQ(frmComonentPalette->FSelectedTool, kEditTool);
    EXPECT_EQ(btnNew->Left(), 440);
}

TEST_F(Surface, DragKeepsToTheGridAndInsideTheSheet) {
    auto* box = Place<TKOVChxBox>(kCheckBoxTool, 121, 17);
    Drag(box, 10, 6);
    // Both coordinates end on multiples of 4.
    EXPECT_EQ(box->Left(), 128);
    EXPECT_EQ(box->Top(), 20);

    // Toward the top-left corner: Left cannot reach 0 while Top follows the cursor.
    Drag(box, -128, 8);
    // With dx -128 the Left would reach 0, so the horizontal move is dropped while Top follows
    // from 20 to 28.
    EXPECT_EQ(box->Left(), 128);
    EXPECT_EQ(box->Top(), 28);
    Drag(box, -124, -24);
    // 128 - 124 and 28 - 24 both give 4, and this position is accepted.
    EXPECT_EQ(box->Left(), 4);
    EXPECT_EQ(box->Top(), 4);

    // The far edge never reaches the sheet's edge.
    const int width = tsEdit()->ClientWidth();
    const int height = tsEdit()->ClientHeight();
    // An offset of the full client size would push the box out, so it does not move at all.
    Drag(box, width, height);
    EXPECT_EQ(box->Left(), 4);
    EXPECT_EQ(box->Top(), 4);
    // This is the largest multiple of 4 whose right edge stays inside: with a client width of 528
    // and the 97-wide box, (528 - 97 - 1) / 4 * 4 = 428.
    const int lastLeft = (width - box->Width() - 1) / 4 * 4;
    Drag(box, lastLeft - 4, 0);
    EXPECT_EQ(box->Left(), lastLeft);
    EXPECT_LT(box->Left() + box->Width(), width);
    EXPECT_EQ(box->Left() % 4, 0);
    EXPECT_GT(height, 0);
}

TEST_F(Surface, DraggingALabelTakesItsFieldAlongButNotTheOtherWayRound) {
    auto* edit = Place<TKOVit>(kEditTool, 120, 16);
    TKOVText* label = LabelOf(edit);
    const int labelLeft = label->Left();
    const int labelTop = label->Top();

    // The label's move is snapped to multiples of 4, and the field must follow by the same offset.
    Drag(label, 9, 13);
    const int dx = label->Left() - labelLeft;
    const int dy = label->Top() - labelTop;
    EXPECT_EQ(label->Left() % 4, 0);
    EXPECT_EQ(label->Top() % 4, 0);
    EXPECT_EQ(edit->Left(), 120 + dx);
    EXPECT_EQ(edit->Top(), 16 + dy);

    const TRect before = label->BoundsRect();
    // Dragging the field alone must leave its label's bounds untouched.
    Drag(edit, 20, 20);
    EXPECT_EQ(edit->Left(), 120 + dx + 20);
    EXPECT_EQ(label->BoundsRect(), before);
}

TEST_F(Surface, LabelAndFieldStayInsideTogether) {
    auto* edit = Place<TKOVit>(kEditTool, 120, 16);
    TKOVText* label = LabelOf(edit);
    // The horizontal gap between the label and its field must survive any drag of the label.
    const int gap = edit->Left() - label->Left();
    // The label is left of its field: the field's right edge limits the label's drag.
    Drag(label, tsEdit()->ClientWidth(), 0);
    EXPECT_EQ(edit->Left() - label->Left(), gap);
    Drag(label, tsEdit()->ClientWidth() - (edit->Left() + edit->Width()) - 8, 0);
    EXPECT_LT(edit->Left() + edit->Width(), tsEdit()->ClientWidth());
    EXPECT_EQ(edit->Left() - label->Left(), gap);
}

TEST_F(Surface, FieldPlacedAtTheSheetsLeftEdgeKeepsItsLabelOnTheSheet) {
    // Each case pairs a placing function with a click x: two edit boxes and one picker, all too
    // close to the left edge for their labels.
    const struct {
        TControl* (*place)(int x);
        int x;
    } cases[] = {{[](int x) -> TControl* { return Place<TKOVit>(kEditTool, x, 60); }, 0},
                 {[](int x) -> TControl* { return Place<TKOVit>(kEditTool, x, 60); }, 10},
                 {[](int x) -> TControl* { return Place<TKOVPicker>(kPickerTool, x, 60); }, 3}};
    for (const auto& c : cases) {
        TControl* field = c.place(c.x);
        ASSERT_NE(field, nullptr);
        TKOVText* label = LabelOf(field);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Left(), 0) << c.x;
        // The label is pushed to Left 0 and the field moves right to the label's width plus 4.
        EXPECT_EQ(field->Left(), label->Width() + 4) << c.x;
        // The field is placed at Top 60 and its label sits 4 lower, as with 16 and 20 in the first
        // test.
        EXPECT_EQ(label->Top(), 64);
        // The label can be reached: a click on it binds its field.
        frmPropertyPage->SelectComponent(nullptr);
        QTest::mouseClick(label->Widget(), Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_EQ(frmPropertyPage->FComponent, field);
        EXPECT_EQ(frmPropertyPage->FLabel, label);
        // Both controls are freed, so the next case starts without them.
        label->Free();
        field->Free();
    }
}

struct KeyCase {
    Qt::KeyboardModifiers modifiers;
    Qt::Key key;
    // Bounds the box must have after the key, starting from 0, 8, 97 x 17.
    TRect expected;  // from a check box at 0, 8, 97 x 17
};

class SurfaceKeys : public Surface, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SurfaceKeys, AltMovesAndAltCtrlResizes) {
    auto* box = Place<TKOVChxBox>(kCheckBoxTool, 0, 8);
    QTest::keyClick(box->Widget(), GetParam().key, GetParam().modifiers);
    EXPECT_EQ(box->BoundsRect(), GetParam().expected);
    // No key combination may tick the box, Space included.
    EXPECT_FALSE(box->Checked());
}

constexpr auto Alt = Qt::AltModifier;
constexpr auto AltCtrl = Qt::AltModifier | Qt::ControlModifier;

INSTANTIATE_TEST_SUITE_P(
    Keys, SurfaceKeys,
    ::testing::Values(KeyCase{Alt, Qt::Key_Left, Bounds(-4, 8, 97, 17)},
                      KeyCase{Alt, Qt::Key_Right, Bounds(4, 8, 97, 17)},
                      KeyCase{Alt, Qt::Key_Up, Bounds(0, 4, 97, 17)},
                      KeyCase{Alt, Qt::Key_Down, Bounds(0, 12, 97, 17)},
                      KeyCase{AltCtrl, Qt::Key_Left, Bounds(0, 8, 93, 17)},
                      KeyCase{AltCtrl, Qt::Key_Right, Bounds(0, 8, 101, 17)},
                      KeyCase{AltCtrl, Qt::Key_Up, Bounds(0, 8, 97, 13)},
                      KeyCase{AltCtrl, Qt::Key_Down, Bounds(0, 8, 97, 21)},
                      KeyCase{AltCtrl | Qt::ShiftModifier, Qt::Key_Down, Bounds(0, 8, 97, 21)},
                      KeyCase{Qt::ControlModifier, Qt::Key_Down, Bounds(0, 8, 97, 17)},
                      KeyCase{Qt::NoModifier, Qt::Key_Space, Bounds(0, 8, 97, 17)}));

TEST_F(Surface, KeyboardShrinkStopsShortOfNothing) {
    auto* box = Place<TKOVChxBox>(kCheckBoxTool, 0, 8);
    // The height goes 17, 13, 9, 5, 1, and the last two presses leave it at 1; one Down press then
    // makes it 5.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(box->Widget(), Qt::Key_Up, AltCtrl);
    EXPECT_EQ(box->Height(), 1);
    QTest::keyClick(box->Widget(), Qt::Key_Down, AltCtrl);
    EXPECT_EQ(box->Height(), 5);
}

TEST_F(Surface, TypingIntoAnEditBoxChangesNothing) {
    auto* edit = Place<TKOVit>(kEditTool, 120, 16);
    // Typed keys and Backspace must neither enter text nor move the field.
    QTest::keyClicks(edit->Widget(), "abc 1");
    QTest::keyClick(edit->Widget(), Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(edit->Left(), 120);
}

TEST_F(Surface, ClickingACheckBoxLeavesItsState) {
    auto* box = Place<TKOVChxBox>(kCheckBoxTool, 40, 40);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        // Any mouse button must leave the box unticked.
        QTest::mouseClick(box->Widget(), button, {}, QPoint(5, 8));
        EXPECT_FALSE(box->Checked()) << button;
    }
    box->SetChecked(true);
    // With a tool chosen, a click on the box must neither toggle it, place a control nor move it.
    ChooseTool(kEditTool);
    QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(box->BoundsRect(), Bounds(40, 40, 97, 17));
}

TEST_F(Surface, OpeningACalendarStartsNoDragNorDoesTheNextPress) {
    auto* picker = Place<TKOVPicker>(kPickerTool, 120, 40);
    auto* edit = Place<TKOVit>(kEditTool, 120, 100);
    // A point near the picker's right end at half its height, where the calendar opens.
    const QPoint arrow(picker->Width() - 6, picker->Height() / 2);
    QTest::mousePress(picker->Widget(), Qt::LeftButton, {}, arrow);
    ASSERT_TRUE(picker->DroppedDown());
    // Moving while the calendar is down must not drag the picker.
    QTest::mouseMove(picker->Widget(), arrow + QPoint(40, 40));
    EXPECT_EQ(picker->BoundsRect().Left, 120);
    EXPECT_EQ(picker->BoundsRect().Top, 40);
    // Escape goes to the calendar popup to close it.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    ASSERT_FALSE(picker->DroppedDown());

    // The first drag after the calendar closes is ignored; the second one moves the field, giving
    // 140 and 120.
    Drag(edit, 20, 20);
    EXPECT_EQ(edit->Left(), 120);
    EXPECT_EQ(edit->Top(), 100);
    Drag(edit, 20, 20);
    EXPECT_EQ(edit->Left(), 140);
    EXPECT_EQ(edit->Top(), 120);
}

// Opens the control's context menu and chooses its only item.
void ChooseDelete(TControl* control) {
    // Sends a mouse context-menu event at (3, 3), with its mapped global position, to open the
    // control's popup.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3),
                            control->Widget()->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(control->Widget(), &event);
    TPopupMenu* popup = control->PopupMenu();
    ASSERT_NE(popup, nullptr);
    QMenu* menu = popup->OpenMenu();
    ASSERT_NE(menu, nullptr);
    // The menu must hold exactly one item, which is then clicked at its centre.
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().first()->text(), u"T\u00f6rl\u00e9s"_qs);
    QTest::mouseClick(menu, Qt::LeftButton, {},
                      menu->actionGeometry(menu->actions().first()).center());
}

TEST_F(Surface, DeletingALabelTakesItsFieldAlong) {
    auto* edit = Place<TKOVit>(kEditTool, 120, 16);
    // Deleting the label must remove its field as well and clear the property page.
    ChooseDelete(LabelOf(edit));
    EXPECT_EQ(Find("TKOVit1"), nullptr);
    EXPECT_EQ(Find("TKOVText1"), nullptr);
    EXPECT_EQ(frmPropertyPage->FComponent, nullptr);
}

TEST_F(Surface, DeletingAFieldLeavesItsLabelCaptioningNothing) {
    auto* edit = Place<TKOVit>(kEditTool, 120, 16);
    ChooseDelete(edit);
    EXPECT_EQ(Find("TKOVit1"), nullptr);
    auto* label = Find<TKOVText>("TKOVText1");
    ASSERT_NE(label, nullptr);
    // Deleting the field must leave its label with no FocusControl.
    EXPECT_EQ(label->FocusControl(), nullptr);
    EXPECT_EQ(frmPropertyPage->FComponent, nullptr);
}

TEST_F(Surface, DeletingControlsOfTheStartingDesign) {
    ShowSheet(tsSearch());
    // tsSearch is shown first because both controls sit on it.
    for (const char* name : {"btnPrint", "dbgSearch"}) {
        ChooseDelete(Find(name));
        EXPECT_EQ(Find(name), nullptr) << name;
    }
    // The window's btnPrint field is cleared along with the component.
    EXPECT_EQ(frmClientMain->btnPrint, nullptr);
    // The containers have no popup, so they offer no delete item.
    for (const char* name : {"pcData", "tsEdit", "tsSearch", "StatusBar1"})
        EXPECT_EQ(Find(name)->PopupMenu(), nullptr) << name;
}

TEST_F(Surface, ReleaseRebindsOnlyWhileTheInvalidNameHintIsAway) {
    auto* first = Place<TKOVit>(kEditTool, 120, 16);
    auto* second = Place<TKOVit>(kEditTool, 120, 60);
    ASSERT_EQ(frmPropertyPage->FComponent, second);
    TKOVText* firstLabel = LabelOf(first);

    // Shows the property page's hint window, so that HintShowing reports true.
    frmPropertyPage->FHintWindow->ActivateHint(Bounds(0, 0, 120, 20), "x");
    ASSERT_TRUE(frmPropertyPage->HintShowing());
    // While the hint shows, a click on the first label must leave the second field bound.
    QTest::mouseClick(firstLabel->Widget(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(frmPropertyPage->FComponent, second);

    // Once the hint's handle is released, the same click must bind the first field and its label.
    frmPropertyPage->FHintWindow->ReleaseHandle();
    QTest::mouseClick(firstLabel->Widget(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(frmPropertyPage->FComponent, first);
    EXPECT_EQ(frmPropertyPage->FLabel, firstLabel);
}

TEST_F(Surface, AnotherInitDesignerBuildsTheListsAndPopupAfresh) {
    // A second InitDesigner runs on top of the one in SetUp; the lists, popup and placement must
    // all still work.
    frmClientMain->InitDesigner();
    EXPECT_EQ(frmClientMain->FieldClasses().size(), 5);
    auto* popup = Find<TPopupMenu>("CompPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Find("btnNew")->PopupMenu(), popup);
    EXPECT_NE(Place<TKOVit>(kEditTool, 120, 16), nullptr);
}

const char* const kButtons[] = {"btnNew",    "btnModify", "btnSave",
                                "btnCancel", "btnSearch", "btnPrint"};

TEST_F(Surface, UnhookingLeavesTheTreeAsTheClientReadsIt) {
    Place<TKOVit>(kEditTool, 120, 16);
    // Unhooking follows a placement, so the checks below also cover a placed field whose Tag was
    // 1.
    frmClientMain->UnhookDesignEvents();

    for (const char* name : kButtons)
        EXPECT_EQ(Handler(Find(name), "OnClick"), QString::fromLatin1(name) + "Click");
    for (TTabSheet* sheet : {tsEdit(), tsSearch()}) {
        EXPECT_FALSE(GetMethodProp(sheet, "OnMouseMove").Assigned());
        EXPECT_FALSE(GetMethodProp(sheet, "OnMouseUp").Assigned());
        for (int i = 0; i < sheet->ControlCount(); ++i) {
            TControl* control = sheet->Controls(i);
            EXPECT_EQ(control->Tag(), 0) << control->Name().toStdString();
            EXPECT_EQ(control->PopupMenu(), nullptr) << control->Name().toStdString();
            EXPECT_FALSE(GetMethodProp(control, "OnMouseDown").Assigned());
        }
    }
    EXPECT_EQ(Handler(frmClientMain, "OnShow"), "FormShow");
    // Of the window's events, only OnShow stays assigned.
    for (const char* event : {"OnCreate", "OnDestroy", "OnHide"})
        EXPECT_FALSE(GetMethodProp(frmClientMain, event).Assigned()) << event;
    // The design popup is removed from the window.
    EXPECT_EQ(Find("CompPopup"), nullptr);

    // Rehooking clears the buttons' OnClick handlers and builds the popup again.
    frmClientMain->HookDesignEvents();
    for (const char* name : kButtons)
        EXPECT_FALSE(GetMethodProp(Find(name), "OnClick").Assigned()) << name;
    auto* popup = Find<TPopupMenu>("CompPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Find("TKOVit1")->PopupMenu(), popup);
    EXPECT_EQ(Handler(Find("TKOVText1"), "OnMouseDown"), "ComponentMouseDown");
    // The label either publishes no OnKeyDown or leaves it unassigned.
    EXPECT_FALSE(IsPublishedProp(Find("TKOVText1"), "OnKeyDown") &&
                 GetMethodProp(Find("TKOVText1"), "OnKeyDown").Assigned());
    EXPECT_EQ(Handler(Find("TKOVit1"), "OnKeyDown"), "ControlKeyDown");
    EXPECT_EQ(Handler(tsEdit(), "OnMouseUp"), "tsMouseUp");
    EXPECT_EQ(Handler(frmClientMain, "OnHide"), "FormHide");
}

TEST_F(Surface, ScreenshotAfterPlacingControls) {
    Place<TKOVit>(kEditTool, 120, 16);
    Place<TKOVPicker>(kPickerTool, 120, 48);
    Place<TKOVChxBox>(kCheckBoxTool, 120, 80);
    Place<TKOVText>(kLabelTool, 120, 112);
    // Handles pending events so the placed controls are painted before the grab.
    QApplication::processEvents();
    const QImage shot = frmClientMain->Widget()->grab().toImage();
    const QString file = QDir(DOSSIVA_TEST_OUTPUT_DIR).filePath("designer-surface.png");
    EXPECT_TRUE(shot.save(file));
}

}  // namespace
