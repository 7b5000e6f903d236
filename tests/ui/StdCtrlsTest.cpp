// Edit box, labels, buttons, check box, combo box and radio group with real input.

#include "StdControlsSupport.h"

#include "platform/ui/StdCtrls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Fixture for every test here: each test gets its own shown window, and TearDown calls
// ResetErrorReport afterwards, since some tests install an error report whose handler captures
// their own locals.
class StdCtrlsTest : public ::testing::Test {
  protected:
    void TearDown() override { Application->ResetErrorReport(); }

    // Built fresh for each test with the default client size of 400 by 300; the tests put their
    // controls on its form.
    TShownWindow window;
};

// --- edit box --------------------------------------------------------------------------------

TEST_F(StdCtrlsTest, EditRunsOnChangeAfterEveryChangeByUserOrProgram) {
    // Every change to the text raises OnChange. Typing "ab" gives "a" and then "ab". Setting "xyz"
    // twice raises it once, because the second call changes nothing. Moving the selection raises
    // nothing. Replacing the selected "y" with "Q" gives "xQz". Backspace then removes the "Q"
    // just before the caret, giving "xz", and Clear gives "".
    auto* edit = window.Place(new TEdit(window.Form()));
    QStringList seen;
    // The handler checks that the edit is the sender and records the text it sees at each call.
    edit->OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, edit);
        seen << edit->Text();
    };
    edit->SetFocus();
    QTest::keyClicks(edit->Widget(), "ab");
    edit->SetText("xyz");
    edit->SetText("xyz");
    edit->SetSelStart(1);
    edit->SetSelLength(1);
    edit->SetSelText("Q");
    QTest::keyClick(edit->Widget(), Qt::Key_Backspace);
    edit->Clear();
    EXPECT_EQ(seen, QStringList({"a", "ab", "xyz", "xQz", "xz", ""}));
}

// The type-ahead: each change completes the text and selects the completed part; Backspace
// over a completion first takes the character before it into the selection.
TEST_F(StdCtrlsTest, EditCompletionInsideOnChangeKeepsSelection) {
    // Worked through: typing "b" completes to "Budapest" and selects from 1. Typing "u" replaces
    // that selection, which completes again. "k" then gives "Buk", completed to "Bukarest" with
    // "arest" selected from 3. Backspace first widens the selection to start 2, length 6, which is
    // "karest". Deleting it leaves "Bu", which completes to "Budapest" with "dapest" selected.
    auto* edit = window.Place(new TEdit(window.Form()));
    const QStringList entries = {"Budapest", "Bukarest"};
    // SetText inside the handler raises OnChange again; the flag makes that nested call return at
    // once, so it does not complete a second time over the selection being set.
    bool busy = false;
    edit->OnChange = [&](TObject*) {
        if (busy || edit->Text().isEmpty())
            return;
        for (const QString& entry : entries) {
            if (!entry.startsWith(edit->Text(), Qt::CaseInsensitive))
                continue;
            busy = true;
            // The caret stands just after what the user typed; it is read before SetText so the
            // selection can start there.
            const int start = edit->SelStart();
            edit->SetText(entry);
            edit->SetSelStart(start);
            edit->SetSelLength(int(entry.size()) - start);
            busy = false;
            return;
        }
    };
    edit->OnKeyDown = [&](TObject*, Word& key, TShiftState) {
        // Only when there is a selection (a completion) that does not start at 0. The selection is
        // moved one character left and stretched to the end, so the Backspace that follows removes
        // the last typed character together with the completion.
        if (key == VK_BACK && edit->SelLength() > 0 && edit->SelStart() > 0) {
            edit->SetSelStart(edit->SelStart() - 1);
            edit->SetSelLength(int(edit->Text().size()) - edit->SelStart());
        }
    };
    edit->SetFocus();
    QTest::keyClicks(edit->Widget(), "b");
    EXPECT_EQ(edit->Text(), "Budapest");
    EXPECT_EQ(edit->SelText(), "udapest");
    EXPECT_EQ(edit->SelStart(), 1);
    QTest::keyClicks(edit->Widget(), "uk");
    EXPECT_EQ(edit->Text(), "Bukarest");
    EXPECT_EQ(edit->SelText(), "arest");
    QTest::keyClick(edit->Widget(), Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "Budapest");
    EXPECT_EQ(edit->SelText(), "dapest");
    EXPECT_EQ(edit->SelLength(), 6);
}

// An exception from OnChange propagates to a program that called SetText, and nothing is reported.
// When the change comes from typing, there is no caller to catch it, so the message goes to the
// installed error report instead. The text "x" stays set even though the handler threw.
TEST_F(StdCtrlsTest, OnChangeFailureReachesTheProgramOrTheErrorReport) {
    auto* edit = window.Place(new TEdit(window.Form()));
    QStringList reported;
    Application->SetErrorReport([&](const QString& message) { reported << message; });
    edit->OnChange = [](TObject*) { throw EConvertError("'x' is not a valid integer value"); };
    EXPECT_THROW(edit->SetText("x"), EConvertError);
    EXPECT_TRUE(reported.isEmpty());
    // Typed with the caret still at 0, "y" lands before the "x" that the program set, so the text
    // becomes "yx".
    edit->SetFocus();
    QTest::keyClicks(edit->Widget(), "y");
    EXPECT_EQ(reported, QStringList({"'x' is not a valid integer value"}));
    // The caret stood at the beginning of the text that the program set.
    EXPECT_EQ(edit->Text(), "yx");
}

// MaxLength 3 keeps only "abc" of the six typed characters, and ReadOnly rejects the next one.
// PasswordChar switches the line edit to password echo, so it shows three stars while Text still
// returns the real characters.
TEST_F(StdCtrlsTest, EditReadOnlyMaxLengthAndPasswordChar) {
    auto* edit = window.Place(new TEdit(window.Form()));
    edit->SetFocus();
    edit->SetMaxLength(3);
    QTest::keyClicks(edit->Widget(), "abcdef");
    EXPECT_EQ(edit->Text(), "abc");
    edit->SetReadOnly(true);
    QTest::keyClicks(edit->Widget(), "x");
    EXPECT_EQ(edit->Text(), "abc");
    edit->SetPasswordChar('*');
    auto* line = static_cast<QLineEdit*>(edit->Widget());
    EXPECT_EQ(line->echoMode(), QLineEdit::Password);
    EXPECT_EQ(line->displayText(), "***");
    EXPECT_EQ(edit->Text(), "abc");
}

// Each of the seven typed characters, the space included, is shown as '#'. Setting a null QChar
// turns the masking off again, and the real text shows.
TEST_F(StdCtrlsTest, PasswordShowsItsOwnCharacterForEveryTypedOne) {
    auto* edit = window.Place(new TEdit(window.Form()));
    edit->SetPasswordChar('#');
    edit->SetFocus();
    QTest::keyClicks(edit->Widget(), "titok 1");
    auto* line = static_cast<QLineEdit*>(edit->Widget());
    EXPECT_EQ(line->displayText(), "#######");
    EXPECT_EQ(edit->Text(), "titok 1");
    edit->SetPasswordChar(QChar());
    EXPECT_EQ(line->displayText(), "titok 1");
}

// Whatever colours they were given, disabled controls draw no text in the font's colour.
TEST_F(StdCtrlsTest, DisabledControlsLookGreyed) {
    // A pixel counts as red only when its red channel exceeds both green and blue by more than 80,
    // so grey or anti-aliased text does not pass.
    const auto reddish = [](TControl* control) {
        const QImage image = control->Widget()->grab().toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > c.green() + 80 && c.red() > c.blue() + 80)
                    return true;
            }
        }
        return false;
    };
    // The six controls are stacked 30 pixels apart. The ASSERT first proves the red text is drawn
    // while the control is enabled, so the check after disabling it is meaningful.
    auto* edit = new TEdit(window.Form());
    auto* combo = new TComboBox(window.Form());
    auto* box = new TCheckBox(window.Form());
    auto* button = new TButton(window.Form());
    auto* label = new TLabel(window.Form());
    auto* text = new TStaticText(window.Form());
    int top = 8;
    for (TControl* control :
         std::initializer_list<TControl*>{edit, combo, box, button, label, text}) {
        window.Place(control, 8, top);
        top += 30;
        control->SetText("Szoveg");
        control->Font()->SetColor(clRed);
        ASSERT_TRUE(reddish(control)) << control->ClassName().toStdString();
        control->SetEnabled(false);
        EXPECT_FALSE(reddish(control)) << control->ClassName().toStdString();
    }
    // Six pixels in from the disabled edit's right edge, at half its height, the background is
    // expected to be clBtnFace.
    const QImage image = edit->Widget()->grab().toImage();
    EXPECT_EQ(image.pixelColor(edit->Width() - 6, edit->Height() / 2), ColorToQColor(clBtnFace));
}

TEST_F(StdCtrlsTest, EditAutoSizeFollowsTheFont) {
    auto* edit = window.Place(new TEdit(window.Form()));
    // With AutoSize on (the default), the height is 21 at the default font and follows the font as
    // its text height plus 8. Once AutoSize is off, a height set by hand stays put when the font
    // changes.
    EXPECT_EQ(edit->Height(), 21);
    edit->Font()->SetHeight(-20);
    EXPECT_EQ(edit->Height(), edit->Font()->TextHeight() + 8);
    edit->SetAutoSize(false);
    edit->SetHeight(40);
    edit->Font()->SetHeight(-11);
    EXPECT_EQ(edit->Height(), 40);
}

// --- labels ----------------------------------------------------------------------------------

TEST_F(StdCtrlsTest, StaticTextSizesItselfToItsCaption) {
    // With AutoSize on, the width equals the caption's advance in the control's own font, and the
    // height is 17. The '&' of "&Ok" marks an accelerator and is not measured. After AutoSize is
    // turned off, a longer caption keeps the old width.
    auto* text = window.Place(new TStaticText(window.Form()));
    text->SetCaption("Mez\u0151n\u00e9v:");
    const QFontMetrics metrics(text->Font()->ToQFont());
    EXPECT_EQ(text->Width(), metrics.horizontalAdvance("Mez\u0151n\u00e9v:"));
    EXPECT_EQ(text->Height(), 17);
    text->SetCaption("&Ok");
    EXPECT_EQ(text->Width(), metrics.horizontalAdvance("Ok"));
    text->SetAutoSize(false);
    text->SetCaption("a much longer caption");
    EXPECT_EQ(text->Width(), metrics.horizontalAdvance("Ok"));
}

// Freeing the edit clears FocusControl in both the static text and the label, so neither keeps a
// dangling pointer to it.
TEST_F(StdCtrlsTest, LabelsLoseTheirFocusControlWhenItIsFreed) {
    auto* edit = window.Place(new TEdit(window.Form()));
    auto* text = window.Place(new TStaticText(window.Form()));
    auto* label = window.Place(new TLabel(window.Form()));
    text->SetFocusControl(edit);
    label->SetFocusControl(edit);
    delete edit;
    EXPECT_EQ(text->FocusControl(), nullptr);
    EXPECT_EQ(label->FocusControl(), nullptr);
}

// A label aligned at the top stretches to the form's client width, and its height stays at the
// font's text height.
TEST_F(StdCtrlsTest, LabelAlignedAtTheTopKeepsItsWidth) {
    auto* label = window.Place(new TLabel(window.Form()));
    label->SetAlign(TAlign::alTop);
    label->SetCaption("Felirat");
    EXPECT_EQ(label->Width(), window.Form()->ClientWidth());
    EXPECT_EQ(label->Height(), label->Font()->TextHeight());
}

// --- buttons ---------------------------------------------------------------------------------

TEST_F(StdCtrlsTest, ClickingAButtonSetsTheWindowsModalResult) {
    // The form's ModalResult is already mrOk when OnClick runs, as the handler checks. A window
    // that was not shown modally stays visible after the click.
    auto* button = window.Place(new TButton(window.Form()));
    button->SetModalResult(mrOk);
    int clicks = 0;
    button->OnClick = [&](TObject*) {
        ++clicks;
        EXPECT_EQ(window.Form()->ModalResult(), mrOk);
    };
    QTest::mouseClick(button->Widget(), Qt::LeftButton, {}, CentreOf(button));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(window.Form()->Visible());
}

TEST_F(StdCtrlsTest, ShowModalEndsWithTheClickedButtonsResult) {
    // The zero-delay timer runs only once the event loop turns, which is inside ShowModal, so the
    // click ends the modal loop with the button's result.
    TForm dialog(nullptr);
    auto* ok = new TButton(&dialog);
    ok->SetParent(&dialog);
    ok->SetModalResult(mrOk);
    QTimer::singleShot(0,
                       [ok] { QTest::mouseClick(ok->Widget(), Qt::LeftButton, {}, CentreOf(ok)); });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
}

// Name gives the test's name. Key is the key pressed. DefaultEnabled enables the default button.
// FocusOnOther focuses the plain button instead of the edit. Clicked lists the expected names of
// the clicked buttons, run together.
struct TDialogKeyCase {
    const char* Name;
    Qt::Key Key;
    bool DefaultEnabled;
    bool FocusOnOther;
    const char* Clicked;
};

// Parameterised form of the fixture, so each key case gets its own shown window.
class DialogKeyTest : public StdCtrlsTest, public ::testing::WithParamInterface<TDialogKeyCase> {};

// Enter clicks the default button, Escape the cancel button, only while they are enabled; a
// focused button takes Enter itself.
TEST_P(DialogKeyTest, ClicksTheRightButton) {
    const TDialogKeyCase& c = GetParam();
    auto* edit = window.Place(new TEdit(window.Form()));
    auto* ok = window.Place(new TButton(window.Form()), 8, 40);
    auto* cancel = window.Place(new TButton(window.Form()), 90, 40);
    auto* other = window.Place(new TButton(window.Form()), 170, 40);
    ok->SetDefault(true);
    ok->SetEnabled(c.DefaultEnabled);
    cancel->SetCancel(true);
    QString clicked;
    // Each handler appends its button's name, so an empty string means no click and two clicks
    // would show as two names run together.
    for (auto [button, name] : {std::pair{ok, "ok"}, {cancel, "cancel"}, {other, "other"}})
        button->OnClick = [&clicked, name = QString(name)](TObject*) { clicked += name; };
    // The cast gives both branches of the conditional one type, since the button and the edit have
    // different pointer types.
    TWinControl* focus = c.FocusOnOther ? static_cast<TWinControl*>(other) : edit;
    focus->SetFocus();
    // The key goes to whichever widget holds the focus, as a real key press would.
    QTest::keyClick(QApplication::focusWidget(), c.Key);
    EXPECT_EQ(clicked, QString(c.Clicked));
}

// The cases check five rules. Enter clicks the enabled default button, and a disabled default
// button takes no click. A focused plain button takes Enter itself instead of the default button.
// Escape reaches the cancel button even while another button has the focus. The lambda turns each
// case's Name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Buttons, DialogKeyTest,
    ::testing::Values(TDialogKeyCase{"EnterDefault", Qt::Key_Return, true, false, "ok"},
                      TDialogKeyCase{"EnterDisabledDefault", Qt::Key_Return, false, false, ""},
                      TDialogKeyCase{"EnterOnFocusedButton", Qt::Key_Return, true, true, "other"},
                      TDialogKeyCase{"EscapeCancel", Qt::Key_Escape, true, false, "cancel"},
                      TDialogKeyCase{"EscapeFromButton", Qt::Key_Escape, true, true, "cancel"}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- check box -------------------------------------------------------------------------------

TEST_F(StdCtrlsTest, CheckBoxClickRunsOnClickBeforeOnMouseUp) {
    // The point (6, 8) hits the check indicator. "Click 1" shows that the box is already checked
    // when OnClick runs, and that this comes before OnMouseUp.
    auto* box = window.Place(new TCheckBox(window.Form()));
    QStringList log;
    box->OnClick = [&](TObject*) { log << QString("Click %1").arg(box->Checked()); };
    box->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { log << "MouseUp"; };
    QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(log, QStringList({"Click 1", "MouseUp"}));
    EXPECT_TRUE(box->Checked());
}

// A box focused by a click shows its focus mark around the caption, and loses it with the focus.
TEST_F(StdCtrlsTest, CheckBoxFocusedByAClickShowsAFocusMark) {
    // The grab is cut 18 pixels from the left to leave out the indicator, so only the caption
    // area, where the focus mark is drawn, is compared. Two clicks toggle a two-state box back to
    // its starting state.
    auto* box = window.Place(new TCheckBox(window.Form()));
    box->SetCaption(u"S\u00fcrg\u0151s"_qs);
    auto* other = window.Place(new TCheckBox(window.Form()), 8, 40);
    const auto caption = [box] {
        const QImage image = box->Widget()->grab().toImage();
        return image.copy(18, 0, image.width() - 18, image.height());
    };
    const QImage unfocused = caption();
    QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(6, 8));
    QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(6, 8));
    ASSERT_TRUE(box->Focused());
    EXPECT_NE(caption(), unfocused);
    QTest::mouseClick(other->Widget(), Qt::LeftButton, {}, QPoint(6, 8));
    ASSERT_FALSE(box->Focused());
    EXPECT_EQ(caption(), unfocused);
}

// A handler may put the check mark back at the release, and the click then changes nothing.
TEST_F(StdCtrlsTest, CheckBoxStateRestoredAtMouseUpStays) {
    // OnMouseDown saves the state before the click toggles it, and OnMouseUp puts it back. After
    // two clicks the box is still unchecked, so the click's own toggle does not override the
    // restored state.
    auto* box = window.Place(new TCheckBox(window.Form()));
    bool saved = false;
    box->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        saved = box->Checked();
    };
    box->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { box->SetChecked(saved); };
    QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(6, 8));
    QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_FALSE(box->Checked());
}

// The count of 6 comes from one click for the first SetChecked (the second changes nothing), one
// for SetCheckState, one for the first Space, and three for the Space cycle. Without AllowGrayed,
// Space moves a grayed box to checked. With it, Space cycles unchecked, grayed, checked.
TEST_F(StdCtrlsTest, CheckBoxStatesByProgramAndByUser) {
    auto* box = window.Place(new TCheckBox(window.Form()));
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    box->SetChecked(true);
    box->SetChecked(true);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(box->CheckState(), TCheckBoxState::cbChecked);
    box->SetCheckState(TCheckBoxState::cbGrayed);
    EXPECT_FALSE(box->Checked());
    box->SetFocus();
    QTest::keyClick(box->Widget(), Qt::Key_Space);
    EXPECT_EQ(box->CheckState(), TCheckBoxState::cbChecked);
    box->SetAllowGrayed(true);
    QStringList states;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(box->Widget(), Qt::Key_Space);
        states << GetPropValue(box, "State").ToString();
    }
    EXPECT_EQ(states, QStringList({"cbUnchecked", "cbGrayed", "cbChecked"}));
    EXPECT_EQ(clicks, 6);
}

// --- combo box -------------------------------------------------------------------------------

class ComboBoxTest : public StdCtrlsTest {
  protected:
    // The items' text holds three entries separated by newlines. The log records each Change with
    // the text, and each Click with the text and the index. Focusing the combo sends the key input
    // to it.
    void SetUp() override {
        combo = window.Place(new TComboBox(window.Form()));
        combo->Items()->SetText("Nev\nCim\nDatum");
        combo->OnChange = [this](TObject*) { log << "Change " + combo->Text(); };
        combo->OnClick = [this](TObject*) {
            log << QString("Click %1 %2").arg(combo->Text()).arg(combo->ItemIndex());
        };
        combo->SetFocus();
    }

    TComboBox* combo = nullptr;
    QStringList log;
};

TEST_F(ComboBoxTest, TypingChangesTheTextOnlyAndCompletesNothing) {
    // Keys go to QApplication::focusWidget, the widget that really holds the focus. Typing "Ci"
    // matches "Cim" but neither completes it nor chooses it, so ItemIndex stays -1.
    QTest::keyClicks(QApplication::focusWidget(), "Ci");
    EXPECT_EQ(combo->Text(), "Ci");
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(log, QStringList({"Change C", "Change Ci"}));
}

TEST_F(ComboBoxTest, ChoosingAnEntryTakesItsTextThenClicksThenChanges) {
    // From no choice, Down picks entry 0. Its text is taken first, then Click runs, then Change.
    // Typing "x" only changes the text, to "Nevx". The next Down moves on from the index the text
    // was chosen at, 0, to 1, "Cim".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(log, QStringList({"Click Nev 0", "Change Nev"}));
    log.clear();
    QTest::keyClicks(QApplication::focusWidget(), "x");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(combo->Text(), "Cim");
    EXPECT_EQ(log, QStringList({"Change Nevx", "Click Cim 1", "Change Cim"}));
}

// Only picking from the list chooses: a typed entry's text stays typed when the box is left.
TEST_F(ComboBoxTest, TypingAnEntrysTextAndLeavingChoosesNothing) {
    // After typing "Cim", moving the focus away keeps the typed text without choosing the entry.
    // Return then chooses nothing and raises no further event, so the log stays at its three
    // Change lines.
    auto* other = window.Place(new TEdit(window.Form()), 8, 60);
    QTest::keyClicks(QApplication::focusWidget(), "Cim");
    other->SetFocus();
    EXPECT_EQ(combo->Text(), "Cim");
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(log, QStringList({"Change C", "Change Ci", "Change Cim"}));
    combo->SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(log.size(), 3);
}

TEST_F(ComboBoxTest, WhatTheProgramSetsRaisesNoEvent) {
    // Changes made by the program raise neither OnChange nor OnClick. SetText with an entry's
    // exact text still leaves ItemIndex at -1 in this style, and SetItemIndex(-1) empties the
    // text.
    combo->SetItemIndex(2);
    EXPECT_EQ(combo->Text(), "Datum");
    combo->SetText("Cim");
    EXPECT_EQ(combo->ItemIndex(), -1);
    combo->SetItemIndex(-1);
    EXPECT_EQ(combo->Text(), "");
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ComboBoxTest, DropDownListChoosesByTextIgnoringCase) {
    // In the list-only style, SetText looks for an entry regardless of case. "datum" chooses index
    // 2 and the text takes the entry's spelling, "Datum". A text with no matching entry gives -1.
    // Switching back to the editable style keeps the chosen text "Nev", and typing "z" raises one
    // Change.
    combo->SetStyle(TComboBoxStyle::csDropDownList);
    combo->SetText("datum");
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(combo->Text(), "Datum");
    combo->SetText("nothing");
    EXPECT_EQ(combo->ItemIndex(), -1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(log, QStringList({"Click Nev 0", "Change Nev"}));
    combo->SetStyle(TComboBoxStyle::csDropDown);
    EXPECT_EQ(combo->Text(), "Nev");
    log.clear();
    QTest::keyClicks(QApplication::focusWidget(), "z");
    EXPECT_EQ(log.size(), 1);
}

TEST_F(ComboBoxTest, ListChangesKeepTheChosenEntry) {
    // Adding an entry keeps index 1. Sorting moves the entries and leaves ItemIndex at -1, while
    // the text stays "Cim". Clearing the items empties the underlying QComboBox. None of these
    // raises an event.
    combo->SetItemIndex(1);
    combo->Items()->Add("Szam");
    EXPECT_EQ(combo->ItemIndex(), 1);
    combo->SetSorted(true);
    EXPECT_EQ(combo->Items()->ToStringList(), QStringList({"Cim", "Datum", "Nev", "Szam"}));
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "Cim");
    combo->Items()->Clear();
    EXPECT_EQ(static_cast<QComboBox*>(combo->Widget())->count(), 0);
    EXPECT_TRUE(log.isEmpty());
}

// --- radio group -----------------------------------------------------------------------------

class RadioGroupTest : public StdCtrlsTest {
  protected:
    void SetUp() override {
        // The group is 200 by 120 with four items, so it gets four radio buttons. OnClick records
        // the ItemIndex each time it runs.
        group = window.Place(new TRadioGroup(window.Form()));
        group->SetBounds(8, 8, 200, 120);
        group->SetCaption("T\u00edpus");
        group->Items()->SetText("Sz\u00e1m\nSz\u00f6veg\nD\u00e1tum\nIgen/Nem");
        group->OnClick = [this](TObject*) { clicks << group->ItemIndex(); };
    }

    // Clicks 6 pixels in from the button's left edge, at half its height, which is over the round
    // indicator.
    void ClickButton(int index) {
        TRadioButton* button = group->Buttons(index);
        QTest::mouseClick(button->Widget(), Qt::LeftButton, {}, QPoint(6, button->Height() / 2));
    }

    TRadioGroup* group = nullptr;
    QList<int> clicks;
};

TEST_F(RadioGroupTest, OnlyTheUsersChoiceClicks) {
    // SetItemIndex checks the matching button without raising a click. Clicking button 3 chooses
    // it and unchecks button 1. Clicking the already chosen button adds no click, and
    // SetItemIndex(-1) unchecks it silently, so the list holds only 3.
    group->SetItemIndex(1);
    EXPECT_TRUE(group->Buttons(1)->Checked());
    ClickButton(3);
    EXPECT_EQ(group->ItemIndex(), 3);
    EXPECT_FALSE(group->Buttons(1)->Checked());
    ClickButton(3);
    group->SetItemIndex(-1);
    EXPECT_FALSE(group->Buttons(3)->Checked());
    EXPECT_EQ(clicks, QList<int>({3}));
}

TEST_F(RadioGroupTest, DisabledButtonTakesNoChoice) {
    // A click on the disabled button chooses nothing. With four buttons, index 4 is out of range
    // and Buttons throws EListError, whose message includes the index.
    group->Buttons(2)->SetEnabled(false);
    ClickButton(2);
    EXPECT_EQ(group->ItemIndex(), -1);
    ClickButton(0);
    EXPECT_EQ(clicks, QList<int>({0}));
    try {
        group->Buttons(4);
        ADD_FAILURE();
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (4)");
    }
}

TEST_F(RadioGroupTest, ButtonsFillColumnsTopToBottom) {
    // With two columns, the four buttons fill them top to bottom: 0 and 1 in the first, 2 and 3 in
    // the second, at least 50 pixels further right. Deleting an item removes its button. Deleting
    // the chosen item resets ItemIndex to -1.
    group->SetColumns(2);
    EXPECT_EQ(group->Buttons(0)->Left(), group->Buttons(1)->Left());
    EXPECT_LT(group->Buttons(0)->Top(), group->Buttons(1)->Top());
    EXPECT_EQ(group->Buttons(0)->Top(), group->Buttons(2)->Top());
    EXPECT_GT(group->Buttons(2)->Left(), group->Buttons(0)->Left() + 50);
    group->Items()->Delete(3);
    EXPECT_EQ(group->ButtonCount(), 3);
    group->SetItemIndex(2);
    group->Items()->Delete(2);
    EXPECT_EQ(group->ItemIndex(), -1);
}

}  // namespace
