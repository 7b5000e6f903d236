// Focus, key and mouse events in the class library's order, from real Qt input.

#include "UiStandIns.h"

#include "platform/ui/StdCtrls.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Sends the key to whichever widget has the focus, press and release alike.
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    // With a null widget QTest delivers to the application's focus widget, so the key reaches
    // whatever has the focus after earlier keys have moved it.
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
}

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test gets a fresh form that is shown and active, so that key and mouse events are
        // delivered to it.
        form = TComponent::Create<TLogForm>(nullptr);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
        // Edit1 is focused before the controls are watched, so that first Enter stays out of the
        // log the tests compare.
        form->Edit1->SetFocus();
        for (TWinControl* c :
             {static_cast<TWinControl*>(form), static_cast<TWinControl*>(form->Edit1),
              static_cast<TWinControl*>(form->Edit2), static_cast<TWinControl*>(form->OkButton),
              static_cast<TWinControl*>(form->CancelButton)})
            form->Watch(c);
    }
    void TearDown() override { form->Free(); }

    TLogForm* form = nullptr;
};

TEST_F(InputTest, FirstTabStopTakesTheFocusWhenTheWindowShows) {
    // The form is shown without any SetFocus call, and the first control in tab order must still
    // get the focus.
    TLogForm other(nullptr);
    other.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other.Widget()));
    EXPECT_EQ(other.ActiveControl(), other.Edit1);
    EXPECT_TRUE(other.Edit1->Focused());
}

TEST_F(InputTest, TypedCharacterRaisesKeyDownKeyPressKeyUp) {
    QTest::keyClick(form->Edit1->Widget(), Qt::Key_A);
    // KeyDown and KeyUp carry the key code, 65 for A, while KeyPress carries the typed character,
    // 97 for a.
    EXPECT_EQ(form->Log, QStringList({"Edit1.KeyDown 65", "Edit1.KeyPress 97", "Edit1.KeyUp 65"}));
    EXPECT_EQ(form->Edit1->Text(), "a");
}

TEST_F(InputTest, KeyPreviewGivesTheWindowEachKeyFirst) {
    form->SetKeyPreview(true);
    QTest::keyClick(form->Edit1->Widget(), Qt::Key_B);
    // With KeyPreview the form sees each of the three events just before the focused control does.
    EXPECT_EQ(form->Log, QStringList({"Form.KeyDown 66", "Edit1.KeyDown 66", "Form.KeyPress 98",
                                      "Edit1.KeyPress 98", "Form.KeyUp 66", "Edit1.KeyUp 66"}));
}

TEST_F(InputTest, KeyZeroInKeyDownStopsTheKeyButNotItsCharacter) {
    form->Edit1->SetText("abc");
    // Setting the key to 0 stops the control acting on Backspace, so the text stays abc; X is
    // zeroed in KeyDown too, but its character still arrives through KeyPress and is typed.
    form->Edit1->OnKeyDown = [](TObject*, Word& key, TShiftState) { key = 0; };
    QTest::keyClick(form->Edit1->Widget(), Qt::Key_Backspace);
    EXPECT_EQ(form->Edit1->Text(), "abc");
    QTest::keyClick(form->Edit1->Widget(), Qt::Key_X);
    EXPECT_EQ(form->Edit1->Text(), "abcx");
}

TEST_F(InputTest, CharacterZeroInKeyPressSwallowsIt) {
    // Returning a null character swallows q, and any other character is typed in upper case, so
    // aqb gives AB.
    form->Edit1->OnKeyPress = [](TObject*, QChar& key) {
        key = key == 'q' ? QChar() : key.toUpper();
    };
    QTest::keyClicks(form->Edit1->Widget(), "aqb");
    EXPECT_EQ(form->Edit1->Text(), "AB");
}

TEST_F(InputTest, PreviewSwallowingTheKeyKeepsItFromTheControl) {
    form->SetKeyPreview(true);
    form->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        form->Log << "Form.KeyDown";
        key = 0;
    };
    form->OnKeyPress = [](TObject*, QChar& key) { key = QChar(); };
    QTest::keyClick(form->Edit1->Widget(), Qt::Key_C);
    // The form's zeroed key and null character keep KeyDown and KeyPress from Edit1, but KeyUp
    // still reaches both the form and Edit1, and nothing is typed.
    EXPECT_EQ(form->Log, QStringList({"Form.KeyDown", "Form.KeyUp 67", "Edit1.KeyUp 67"}));
    EXPECT_EQ(form->Edit1->Text(), "");
}

TEST_F(InputTest, TabMovesTheFocusWithExitThenEnter) {
    Key(Qt::Key_Tab);
    EXPECT_TRUE(form->Edit2->Focused());
    EXPECT_EQ(form->ActiveControl(), form->Edit2);
    // Exit comes before Enter, and the key's release lands on Edit2 because the focus has already
    // moved when Tab is let go.
    EXPECT_EQ(form->Log, QStringList({"Edit1.Exit", "Edit2.Enter", "Edit2.KeyUp 9"}));
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(form->Edit1->Focused());
}

TEST_F(InputTest, TabSkipsControlsThatCannotTakeTheFocus) {
    // A disabled control and one with TabStop off are both passed over, and Tab from the last stop
    // wraps round to Edit1.
    form->Edit2->SetEnabled(false);
    form->OkButton->SetTabStop(false);
    Key(Qt::Key_Tab);
    EXPECT_TRUE(form->CancelButton->Focused());
    Key(Qt::Key_Tab);
    EXPECT_TRUE(form->Edit1->Focused());
}

TEST_F(InputTest, TabFollowsTabOrder) {
    // Order 3 puts Edit2 last of the four stops, after OkButton and CancelButton, so Shift-Tab
    // from Edit1 wraps back to it.
    form->Edit2->SetTabOrder(3);
    Key(Qt::Key_Tab);
    EXPECT_TRUE(form->OkButton->Focused());
    form->Edit1->SetFocus();
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(form->Edit2->Focused());
}

TEST_F(InputTest, ControlThatTakesTabKeepsTheFocus) {
    auto* memo = new TStandInMemo(form);
    memo->SetName("Memo");
    memo->SetBounds(200, 8, 100, 60);
    memo->SetParent(form);
    memo->SetFocus();
    form->Watch(memo);
    // Clearing the log after watching the memo drops the Edit1.Exit logged when the memo took the
    // focus.
    form->Log.clear();
    Key(Qt::Key_Tab);
    EXPECT_TRUE(memo->Focused());
    EXPECT_EQ(memo->Text(), "\t");
    // A control that takes Tab keeps it as a character, so the focus stays and all three key
    // events reach it.
    EXPECT_EQ(form->Log, QStringList({"Memo.KeyDown 9", "Memo.KeyPress 9", "Memo.KeyUp 9"}));
}

// Key 0 keeps the control from acting on Tab; the Tab character still arrives.
TEST_F(InputTest, SwallowedTabStillGivesItsCharacter) {
    auto* memo = new TStandInMemo(form);
    memo->SetParent(form);
    memo->SetFocus();
    memo->OnKeyDown = [](TObject*, Word& key, TShiftState) {
        if (key == VK_TAB)
            key = 0;
    };
    bool tabTyped = false;
    // The handler only records the character and leaves it as it is.
    memo->OnKeyPress = [&](TObject*, QChar& key) { tabTyped = key == '\t'; };
    Key(Qt::Key_Tab);
    EXPECT_TRUE(memo->Focused());
    EXPECT_TRUE(memo->Text().isEmpty());
    EXPECT_TRUE(tabTyped);
}

// The controls' own widgets in Qt's focus chain from the given one round, each once; only those
// that take the focus when asked.
QList<QWidget*> FocusChain(QWidget* start, bool focusableOnly) {
    // Widgets inside a control and the windows themselves are left out, keeping at most one entry
    // per control.
    QList<QWidget*> chain;
    QWidget* w = start;
    do {
        const bool counted = !focusableOnly || w->focusPolicy() != Qt::NoFocus;
        if (counted && !w->isWindow() && FindControl(w) && FindControl(w)->Widget() == w &&
            !chain.contains(w))
            chain << w;
        // The walk ends on coming back round to the starting widget.
        w = w->nextInFocusChain();
    } while (w != start);
    return chain;
}

TEST_F(InputTest, QtFocusChainFollowsTheTabOrder) {
    TLogForm other(nullptr);
    other.Edit1->SetTabOrder(3);
    other.Show();
    // Order 3 moves Edit1 after the other three controls, and Qt's chain from Edit2 must follow
    // that order.
    EXPECT_EQ(FocusChain(other.Edit2->Widget(), false),
              QList<QWidget*>({other.Edit2->Widget(), other.OkButton->Widget(),
                               other.CancelButton->Widget(), other.Edit1->Widget()}));
}

// A label among the fields stays out of reach of the focus, wherever its tab order puts it.
TEST_F(InputTest, QtFocusChainFollowsTheTabOrderPastALabel) {
    TLogForm other(nullptr);
    auto* label = new TStaticText(&other);
    label->SetParent(&other);
    // The label takes order 1 and Edit1 order 4, so the label sits among the fields in tab order;
    // the chain of focusable widgets still skips it because its widget takes no focus.
    label->SetTabOrder(1);
    other.Edit1->SetTabOrder(4);
    other.Show();
    EXPECT_EQ(FocusChain(other.Edit2->Widget(), true),
              QList<QWidget*>({other.Edit2->Widget(), other.OkButton->Widget(),
                               other.CancelButton->Widget(), other.Edit1->Widget()}));
    EXPECT_EQ(label->Widget()->focusPolicy(), Qt::NoFocus);
}

TEST_F(InputTest, EnterClicksTheDefaultButtonAndEscapeTheCancelButton) {
    form->OkButton->Default = true;
    form->CancelButton->Cancel = true;
    QTest::keyClick(form->Edit1->Widget(), Qt::Key_Return);
    QTest::keyClick(form->Edit1->Widget(), Qt::Key_Escape);
    // The default button takes Return and the cancel button Escape before Edit1 sees KeyDown or
    // KeyPress; only KeyUp still reaches Edit1.
    EXPECT_EQ(form->Log, QStringList({"OkButton.Click", "Edit1.KeyUp 13", "CancelButton.Click",
                                      "Edit1.KeyUp 27"}));
}

TEST_F(InputTest, EnterOnAFocusedButtonClicksThatButton) {
    form->OkButton->Default = true;
    // With the focus on another button, Return clicks that button and not the default one.
    form->CancelButton->SetFocus();
    form->Log.clear();
    QTest::keyClick(form->CancelButton->Widget(), Qt::Key_Return);
    EXPECT_EQ(form->Log.first(), "CancelButton.Click");
    EXPECT_FALSE(form->Log.contains("OkButton.Click"));
}

TEST_F(InputTest, DisabledDefaultButtonLeavesEnterToTheControl) {
    form->OkButton->Default = true;
    form->OkButton->SetEnabled(false);
    QTest::keyClick(form->Edit1->Widget(), Qt::Key_Return);
    // A disabled default button takes no Return, so Edit1 gets all three events with code 13.
    EXPECT_EQ(form->Log, QStringList({"Edit1.KeyDown 13", "Edit1.KeyPress 13", "Edit1.KeyUp 13"}));
}

TEST_F(InputTest, VirtualKeyCodes) {
    struct Case {
        Qt::Key key;
        Word code;
    };
    // Arrow, page and editing keys map to their virtual key codes, while digits and letters map to
    // their upper-case character codes.
    const Case cases[] = {{Qt::Key_Backspace, 8}, {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34},
                          {Qt::Key_Left, 37},     {Qt::Key_Up, 38},     {Qt::Key_Right, 39},
                          {Qt::Key_Down, 40},     {Qt::Key_Delete, 46}, {Qt::Key_5, '5'},
                          {Qt::Key_Z, 'Z'},       {Qt::Key_F2, 113}};
    for (const Case& c : cases) {
        Word seen = 0;
        form->Edit1->OnKeyDown = [&seen](TObject*, Word& key, TShiftState) { seen = key; };
        QTest::keyClick(form->Edit1->Widget(), c.key);
        EXPECT_EQ(seen, c.code) << c.key;
    }
}

TEST_F(InputTest, ClickGivesFocusThenMouseDownClickMouseUpInClientCoordinates) {
    QTest::mouseClick(form->Edit2->Widget(), Qt::LeftButton, {}, QPoint(5, 7));
    // The click moves the focus first; button 0 is the left one, the point is in Edit2's own
    // coordinates, and Click comes between MouseDown and MouseUp.
    EXPECT_EQ(form->Log, QStringList({"Edit1.Exit", "Edit2.Enter", "Edit2.MouseDown 0 5,7",
                                      "Edit2.Click", "Edit2.MouseUp 0 5,7"}));
}

TEST_F(InputTest, MouseOnTheWindowIsInClientCoordinates) {
    QTest::mouseClick(form->Widget(), Qt::RightButton, {}, QPoint(300, 200));
    // The right button is reported as 1, and the point is taken in the window's client area.
    EXPECT_EQ(form->Log, QStringList({"Form.MouseDown 1 300,200", "Form.MouseUp 1 300,200"}));
}

// Qt reports the second press of a double click as a double-click event.
TEST_F(InputTest, DoubleClickRaisesDblClickThenMouseDownWithoutClick) {
    TShiftState shift;
    form->Edit2->OnMouseDown = [&](TObject*, TMouseButton, TShiftState s, int, int) {
        form->Log << "Edit2.MouseDown";
        shift = s;
    };
    QTest::mouseDClick(form->Edit2->Widget(), Qt::LeftButton, {}, QPoint(3, 3));
    // The log is cut at DblClick, since the first press of the double click logs its own events
    // before it.
    EXPECT_EQ(form->Log.mid(form->Log.indexOf("Edit2.DblClick")),
              QStringList({"Edit2.DblClick", "Edit2.MouseDown"}));
    // The second press's MouseDown carries ssDouble in its shift state, and no Click follows it.
    EXPECT_TRUE(shift.Contains(TShiftStateMember::ssDouble));
    EXPECT_FALSE(form->Log.contains("Edit2.Click"));
}

TEST_F(InputTest, PressCapturesTheMouseUntilRelease) {
    QStringList moves;
    form->Edit2->OnMouseMove = [&moves](TObject*, TShiftState shift, int x, int y) {
        moves << QString("%1,%2%3").arg(x).arg(y).arg(
            shift.Contains(TShiftStateMember::ssLeft) ? " left" : "");
    };
    QTest::mousePress(form->Edit2->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    // The move goes far outside Edit2's bounds; Edit2 still gets it, with the left button in its
    // shift state, because the press captured the mouse.
    QTest::mouseMove(form->Edit2->Widget(), QPoint(200, 150));
    QTest::mouseRelease(form->Edit2->Widget(), Qt::LeftButton, {}, QPoint(200, 150));
    ASSERT_FALSE(moves.isEmpty());
    EXPECT_EQ(moves.last(), "200,150 left");
    EXPECT_TRUE(form->Log.contains("Edit2.MouseUp 0 200,150"));
    // A release outside the control ends the capture without a Click.
    EXPECT_FALSE(form->Log.contains("Edit2.Click"));
}

TEST_F(InputTest, DisabledControlGetsNoInput) {
    form->Edit2->SetEnabled(false);
    QTest::mouseClick(form->Edit2->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    // Neither the click nor a focus change may reach the disabled Edit2.
    for (const QString& line : form->Log)
        EXPECT_FALSE(line.startsWith("Edit2")) << line.toStdString();
    EXPECT_FALSE(form->Edit2->Focused());
}

TEST_F(InputTest, SetFocusMovesFocusInsideTheWindow) {
    form->Edit2->SetFocus();
    EXPECT_EQ(form->Log, QStringList({"Edit1.Exit", "Edit2.Enter"}));
    EXPECT_TRUE(form->Edit2->Focused());
}

TEST_F(InputTest, AnotherWindowTakingActivationRaisesNoExit) {
    TLogForm other(nullptr);
    other.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other.Widget()));
    // Switching to another window and back keeps the form's active control, so neither Exit nor
    // Enter is logged.
    form->Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
    EXPECT_EQ(form->Log, QStringList());
}

TEST_F(InputTest, ActivateAndDeactivate) {
    QStringList log;
    form->OnActivate = [&log](TObject*) { log << "Activate"; };
    form->OnDeactivate = [&log](TObject*) { log << "Deactivate"; };
    TLogForm other(nullptr);
    other.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other.Widget()));
    form->Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
    // Activating the other window deactivates the form and coming back activates it, in that
    // order.
    EXPECT_EQ(log, QStringList({"Deactivate", "Activate"}));
    EXPECT_TRUE(form->Active());
    EXPECT_EQ(Screen->ActiveForm(), form);
}

TEST_F(InputTest, SetFocusOnHiddenOrDisabledControlFails) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    const Case cases[] = {{"hidden", [this] { form->Edit2->SetVisible(false); }},
                          {"disabled", [this] { form->Edit2->SetEnabled(false); }},
                          {"window hidden", [this] { form->Hide(); }}};
    // Each case first restores Edit2's visibility and enabled state, since an earlier case left it
    // spoiled on the same form.
    for (const Case& c : cases) {
        form->Edit2->SetVisible(true);
        form->Edit2->SetEnabled(true);
        c.spoil();
        try {
            form->Edit2->SetFocus();
            ADD_FAILURE() << c.name;
        } catch (const EInvalidOperation& e) {
            EXPECT_EQ(e.Message(), "Cannot focus a disabled or invisible window") << c.name;
        }
    }
}

TEST_F(InputTest, HandlerExceptionGoesToTheErrorReport) {
    QStringList reports;
    Application->SetErrorReport([&reports](const QString& m) { reports << m; });
    form->Edit1->OnKeyDown = [](TObject*, Word&, TShiftState) { throw EConvertError("bad key"); };
    QTest::keyClick(form->Edit1->Widget(), Qt::Key_A);
    // The report handler only captures this test's reports; it is put back before the checks run.
    RestoreFailingErrorReport();
    EXPECT_EQ(reports, QStringList({"bad key"}));
    // The throwing handler does not stop the key: the report gets the message and the letter is
    // still typed.
    EXPECT_EQ(form->Edit1->Text(), "a");
}

}  // namespace
