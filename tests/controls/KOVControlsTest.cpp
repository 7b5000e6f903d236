/*
 * Checks the data-entry controls through the by-name property layer and through their own methods.
 * It covers how the edit box, check box, date picker and button answer written values, texts and
 * State, and which properties each class publishes. Most tests are tables of cases run by
 * parameterized fixtures. kStateCases is shared by the direct StateRule tests and by StateInput,
 * which places controls on a shown window and sends real keys and clicks. Fixtures fix the decimal
 * separator or the date format for each test's life, so results do not follow the machine's
 * settings.
 */
#include "controls/KOVBtn.h"
#include "controls/KOVChxBox.h"
#include "controls/KOVPicker.h"
#include "controls/KOVText.h"
#include "controls/KOVit.h"
#include "tests/controls/QtPrinting.h"

#include "platform/classes/PropertyAccess.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Forms.h"

#include <QCheckBox>
#include <QTest>

#include "tests/support/MessageOf.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Lists names in the order Properties() yields them, so tests can compare the order of published
// properties and cut off a base class's share by its count.
QStringList PublishedNames(const TMetaClass& meta) {
    QStringList names;
    for (const TPropInfo* prop : meta.Properties())
        names.append(prop->Name);
    return names;
}

// The guard member lives as long as each test and sets '.' as the decimal separator, which is what
// makes "12.5" valid and "12,5" invalid in the Validate cases.
class DecimalPoint : public ::testing::Test {
  protected:
    TDecimalSeparatorGuard guard{'.'};
};

// --- TKOVit

using KOVit = DecimalPoint;

// With a dictionary, FieldValue holds the identifier and Text holds the caption. Each write below
// changes only its own side, and only the State 3 write empties both at once.
TEST_F(KOVit, ADictionaryBoxKeepsTheIdentifierApartFromTheShownCaption) {
    TKOVit box(nullptr);
    SetPropValue(&box, "Dictionary", "Varos");
    SetPropValue(&box, "FieldValue", 17);
    box.SetText("Budapest");
    EXPECT_EQ(GetPropValue(&box, "FieldValue"), Variant(17));
    EXPECT_EQ(GetPropValue(&box, "Empty").ToString(), "False");

    SetPropValue(&box, "FieldValue", 18);
    EXPECT_EQ(box.Text(), "Budapest") << "writing the value leaves the caption";
    box.SetText("Szeged");
    EXPECT_EQ(GetPropValue(&box, "FieldValue"), Variant(18)) << "typing leaves the value";

    // State 3 is a clearing row in kStateCases, so the text, FieldValue and Empty all turn to
    // their empty readings.
    SetPropValue(&box, "State", 3);
    EXPECT_EQ(box.Text(), "");
    EXPECT_EQ(GetPropValue(&box, "Empty").ToString(), "True");
    EXPECT_TRUE(GetPropValue(&box, "FieldValue").IsNull());
}

// Without a dictionary the value and the text are one: 42 shows as "42", and Null shows as "" and
// reads Empty. A value that cannot become text raises the conversion error whose message is
// compared.
TEST_F(KOVit, APlainBoxTakesItsValueAsText) {
    TKOVit box(nullptr);
    SetPropValue(&box, "FieldValue", 42);
    EXPECT_EQ(box.Text(), "42");
    SetPropValue(&box, "FieldValue", Variant::Null());
    EXPECT_EQ(box.Text(), "");
    EXPECT_EQ(GetPropValue(&box, "Empty").ToString(), "True");
    EXPECT_EQ(MessageOf<Exception>([&] {
                  box.WriteFieldValue(QList<Variant>{1, 2});
              }),
              "Could not convert variant of type (Array) into type (String)");
}

// Both texts are tried to show that writing Empty clears the box whatever is written; writing
// "False" does not keep the value.
TEST_F(KOVit, WritingEmptyClearsWhateverIsWritten) {
    for (const char* written : {"False", "True"}) {
        TKOVit box(nullptr);
        box.SetDictionary("Varos");
        box.WriteFieldValue(5);
        box.SetText("Pécs");
        SetPropValue(&box, "Empty", written);
        EXPECT_EQ(box.Text(), "") << written;
        EXPECT_TRUE(box.ReadFieldValue().IsNull()) << written;
    }
}

struct ValidateCase {
    // The field type as SetFieldType takes it; in the cases below, type 0 rejects "abc" while type
    // 1 accepts it.
    int fieldType;
    const char* dictionary;
    Variant value;  // written into FieldValue before the text
    const char* text;
    const char* validate;
};

class KOVitValidate : public DecimalPoint, public ::testing::WithParamInterface<ValidateCase> {};

TEST_P(KOVitValidate, TestsTheShownTextOfANumberFieldWithAValue) {
    TKOVit box(nullptr);
    box.SetFieldType(GetParam().fieldType);
    box.SetDictionary(GetParam().dictionary);
    box.WriteFieldValue(GetParam().value);
    box.SetText(GetParam().text);
    EXPECT_EQ(GetPropValue(&box, "Validate").ToString(), GetParam().validate);
}

// Traced without a dictionary: type 0 takes "12.5", "-3" and an empty text but not "12,5" or
// "abc", and type 1 takes "abc". With the dictionary "Varos", a value of 7 makes "Budapest" fail
// and "12" pass, while a Null value lets "Budapest" pass.
INSTANTIATE_TEST_SUITE_P(Cases, KOVitValidate,
                         ::testing::Values(ValidateCase{0, "", Variant(), "12.5", "True"},
                                           ValidateCase{0, "", Variant(), "-3", "True"},
                                           ValidateCase{0, "", Variant(), "12,5", "False"},
                                           ValidateCase{0, "", Variant(), "abc", "False"},
                                           ValidateCase{0, "", Variant(), "", "True"},
                                           ValidateCase{1, "", Variant(), "abc", "True"},
                                           ValidateCase{0, "Varos", 7, "Budapest", "False"},
                                           ValidateCase{0, "Varos", Variant::Null(), "Budapest",
                                                        "True"},
                                           ValidateCase{0, "Varos", 7, "12", "True"}));

// Uses its own comma guard instead of the DecimalPoint fixture, so the same texts swap results:
// "12,5" passes and "12.5" fails.
TEST(KOVitValidateSeparator, FollowsTheProcesssDecimalSeparator) {
    TDecimalSeparatorGuard comma(',');
    TKOVit box(nullptr);
    box.SetText("12,5");
    EXPECT_TRUE(box.ReadValidate());
    box.SetText("12.5");
    EXPECT_FALSE(box.ReadValidate());
}

// --- the state rule of the three data-entry classes

struct StateCase {
    // The State that is written. canModify is set before it; enabled and cleared are the expected
    // outcome, where cleared means the text is emptied or the check removed.
    int state;
    bool canModify;
    bool enabled;
    bool cleared;
};

class StateRule : public ::testing::TestWithParam<StateCase> {};

// The text is set before State so that a clearing row has something to clear. The last check shows
// that State reads back as written, including 4 and -1.
TEST_P(StateRule, EnablesAndClearsTheEditBox) {
    TKOVit box(nullptr);
    box.SetCanModify(GetParam().canModify);
    box.SetText("Nagy");
    SetPropValue(&box, "State", GetParam().state);
    EXPECT_EQ(box.Enabled(), GetParam().enabled);
    EXPECT_EQ(box.Text().isEmpty(), GetParam().cleared);
    EXPECT_EQ(GetPropValue(&box, "State"), Variant(GetParam().state));
}

// The check box follows the same table as the edit box, with unchecked standing for cleared.
TEST_P(StateRule, EnablesAndClearsTheCheckBox) {
    TKOVChxBox box(nullptr);
    box.SetCanModify(GetParam().canModify);
    box.SetChecked(true);
    SetPropValue(&box, "State", GetParam().state);
    EXPECT_EQ(box.Enabled(), GetParam().enabled);
    EXPECT_EQ(!box.Checked(), GetParam().cleared);
    EXPECT_EQ(GetPropValue(&box, "State"), Variant(GetParam().state));
}

// Traced: 0 disables and clears, and 1 disables and keeps. 2 enables only when CanModify is true,
// and 3 enables even without CanModify and clears. 4 and -1 disable and keep. StateInput runs the
// same rows against real input.
const StateCase kStateCases[] = {{0, true, false, true},  {1, true, false, false},
                                 {2, true, true, false},  {2, false, false, false},
                                 {3, false, true, true},  {4, true, false, false},
                                 {-1, true, false, false}};

INSTANTIATE_TEST_SUITE_P(States, StateRule, ::testing::ValuesIn(kStateCases));

// State reads 0 before any write, yet the box stays enabled and keeps its text, so the disabling
// and clearing of row 0 happen only when State is written.
TEST(KOVitState, IsZeroAndChangesNothingUntilWritten) {
    TKOVit box(nullptr);
    box.SetText("kept");
    EXPECT_EQ(box.State(), 0);
    EXPECT_TRUE(box.Enabled());
    EXPECT_EQ(box.Text(), "kept");
}

// For the picker, cleared means unchecked with the date reset to today's date; the time of day set
// below survives every row.
TEST_P(StateRule, EnablesAndClearsTheDatePicker) {
    TKOVPicker picker(nullptr);
    picker.SetCanModify(GetParam().canModify);
    // Adding 0.5 to the date's value gives noon of 14 February 2003, which TimePart reads back as
    // 0.5.
    const TDateTime noon(TDateTime::FromDate(QDate(2003, 2, 14)).Value + 0.5);
    picker.SetDateTime(noon);
    picker.SetChecked(true);
    SetPropValue(&picker, "State", GetParam().state);
    EXPECT_EQ(picker.Enabled(), GetParam().enabled);
    EXPECT_EQ(!picker.Checked(), GetParam().cleared);
    EXPECT_EQ(picker.Date().Date(), GetParam().cleared ? QDate::currentDate() : QDate(2003, 2, 14));
    EXPECT_DOUBLE_EQ(picker.DateTime().TimePart(), 0.5) << "the time of day stays";
}

// --- the state rule against real input on a shown window

class StateInput : public ::testing::TestWithParam<StateCase> {
  protected:
    // Builds a 300 by 100 window, shows it and waits for it to become active so that key and mouse
    // events sent later reach its controls; the wait's result is not checked.
    StateInput() : form(TComponent::Create<TForm>(nullptr)) {
        form->SetClientWidth(300);
        form->SetClientHeight(100);
        form->Show();
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(form->Widget());
    }
    // Each control made by Place has this form as owner and parent and is not freed separately.
    ~StateInput() override { form->Free(); }

    template <class T>
    T* Place() {
        // The form is the owner and, through SetParent, the parent, so the control sits on the
        // shown window and can take input; CanModify comes from the case row.
        auto* control = new T(form);
        control->SetParent(form);
        control->SetCanModify(GetParam().canModify);
        return control;
    }

    TForm* form;
};

// A plain box and a dictionary box are placed on the same window. Traced for state 2 with
// CanModify: the box is enabled and keeps its text, and End puts the caret after "Nagy", so the
// text becomes "Nagy12". The plain box's value is that text, while the dictionary box keeps 7.
TEST_P(StateInput, TypingReachesTheEditBoxOnlyWhenTheStateEnablesIt) {
    for (const char* dictionary : {"", "Varos"}) {
        auto* box = Place<TKOVit>();
        box->SetDictionary(dictionary);
        box->WriteFieldValue(7);
        box->SetText("Nagy");
        SetPropValue(box, "State", GetParam().state);
        // A text set by the program leaves the caret at its beginning.
        QTest::keyClick(box->Widget(), Qt::Key_End);
        QTest::keyClicks(box->Widget(), "12");
        // A clearing row has already emptied the text, and typing adds "12" only when the box is
        // enabled.
        const QString kept = GetParam().cleared ? "" : "Nagy";
        const QString shown = GetParam().enabled ? kept + "12" : kept;
        EXPECT_EQ(box->Text(), shown) << dictionary;
        const Variant value = GetPropValue(box, "FieldValue");
        // An empty dictionary means the plain box, whose value follows its text.
        if (*dictionary == 0)
            EXPECT_EQ(value, Variant(shown));
        else if (GetParam().cleared)
            EXPECT_TRUE(value.IsNull()) << "typing alone chooses no entry";
        else
            EXPECT_EQ(value, Variant(7)) << "typing alone keeps the entry";
    }
}

// The click lands 6 pixels from the left at half height. The box starts checked unless the state
// cleared it, and the click flips it only when the state enables the box; FieldValue then reads
// "1" or "0".
TEST_P(StateInput, ClickingTheCheckBoxCountsOnlyWhenTheStateEnablesIt) {
    auto* box = Place<TKOVChxBox>();
    box->SetChecked(true);
    SetPropValue(box, "State", GetParam().state);
    QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(6, box->Height() / 2));
    const bool before = !GetParam().cleared;
    const bool checked = GetParam().enabled ? !before : before;
    EXPECT_EQ(GetPropValue(box, "FieldValue").ToString(), checked ? "1" : "0");
}

// Required makes Validate depend on the tick, so the tick's effect shows in both Validate and
// Empty.
TEST_P(StateInput, TickingARequiredPickerMakesItValidOnlyWhenTheStateEnablesIt) {
    auto* picker = Place<TKOVPicker>();
    picker->SetRequired(true);
    picker->SetChecked(true);
    SetPropValue(picker, "State", GetParam().state);
    // The picker's own check box is found among its widget's children; if it is missing or hidden,
    // the click would test nothing, so the test stops.
    auto* tick = picker->Widget()->findChild<QCheckBox*>();
    ASSERT_TRUE(tick && tick->isVisible());
    QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(4, tick->height() / 2));
    const bool before = !GetParam().cleared;
    const bool checked = GetParam().enabled ? !before : before;
    EXPECT_EQ(GetPropValue(picker, "Validate").ToString(), checked ? "True" : "False");
    EXPECT_EQ(GetPropValue(picker, "Empty").ToString(), checked ? "False" : "True");
}

// Same rows as StateRule, now sent as real input.
INSTANTIATE_TEST_SUITE_P(States, StateInput, ::testing::ValuesIn(kStateCases));

// --- TKOVPicker, with the client's date settings

class KOVPicker : public ::testing::Test {
  protected:
    // Saves the whole settings record before changing the short date format and the date
    // separator; TearDown writes the copy back so later tests see the settings as they were.
    void SetUp() override {
        saved = FormatSettings();
        FormatSettings().ShortDateFormat = "yyyy/mm/dd";
        FormatSettings().DateSeparator = '-';
    }
    void TearDown() override { FormatSettings() = saved; }

    TFormatSettings saved;
};

// The expected defaults of a new picker: 96 wide, check box shown, field type 2.
TEST_F(KOVPicker, StartsNinetySixWideWithItsCheckBox) {
    TKOVPicker picker(nullptr);
    EXPECT_EQ(picker.Width(), 96);
    EXPECT_TRUE(picker.ShowCheckbox());
    EXPECT_EQ(GetPropValue(&picker, "FieldType"), Variant(2));
}

struct DateCase {
    const char* written;
    bool checked;
    QDate shown;
};

class KOVPickerValue : public KOVPicker, public ::testing::WithParamInterface<DateCase> {};

TEST_P(KOVPickerValue, TakesADateTextOrUnchecksTheBox) {
    TKOVPicker picker(nullptr);
    picker.SetDateTime(TDateTime(TDateTime::FromDate(QDate(1999, 12, 31)).Value + 0.25));
    SetPropValue(&picker, "FieldValue", GetParam().written);
    EXPECT_EQ(picker.Checked(), GetParam().checked);
    EXPECT_EQ(picker.Date().Date(), GetParam().shown);
    EXPECT_DOUBLE_EQ(picker.DateTime().TimePart(), 0.25);
    EXPECT_EQ(GetPropValue(&picker, "Empty").ToString(), GetParam().checked ? "False" : "True");
    EXPECT_EQ(GetPropValue(&picker, "FieldValue").ToString(),
              GetParam().shown.toString("yyyy-MM-dd"))
        << "the date text, checked or not";
}

// Traced: both "." and "-" separate the parts, even though the settings name '-'. The empty text,
// "abc", the nonexistent 30 February and the year 1492 are all expected to be refused.
INSTANTIATE_TEST_SUITE_P(Texts, KOVPickerValue,
                         ::testing::Values(DateCase{"2003.02.14", true, QDate(2003, 2, 14)},
                                           DateCase{"2003-02-14", true, QDate(2003, 2, 14)},
                                           DateCase{"", false, QDate(1999, 12, 31)},
                                           DateCase{"abc", false, QDate(1999, 12, 31)},
                                           DateCase{"2003.02.30", false, QDate(1999, 12, 31)},
                                           DateCase{"1492.10.12", false, QDate(1999, 12, 31)}));

// Traced over all four pairs: only required and unchecked fails. Then, as with the edit box,
// writing Empty as "False" still unchecks.
TEST_F(KOVPicker, IsValidWhenNotRequiredOrChecked) {
    TKOVPicker picker(nullptr);
    for (bool required : {false, true}) {
        for (bool checked : {false, true}) {
            picker.SetRequired(required);
            picker.SetChecked(checked);
            EXPECT_EQ(picker.ReadValidate(), !required || checked) << required << checked;
        }
    }
    picker.SetChecked(true);
    SetPropValue(&picker, "Empty", "False");
    EXPECT_FALSE(picker.Checked());
}

// --- TKOVChxBox

struct CheckValueCase {
    const char* written;
    bool checked;
};

class KOVChxBoxValue : public ::testing::TestWithParam<CheckValueCase> {};

// Each row starts from the opposite check state, so the write must change it. Traced: "256" has
// low byte 0 and unchecks, "257" has low byte 1 and checks, "-1" checks, and "x" and "" uncheck.
// FieldValue reads back "1" or "0", Empty stays False and Validate stays True.
TEST_P(KOVChxBoxValue, ChecksByTheLowestByteOfTheInteger) {
    TKOVChxBox box(nullptr);
    box.SetChecked(!GetParam().checked);
    SetPropValue(&box, "FieldValue", GetParam().written);
    EXPECT_EQ(box.Checked(), GetParam().checked);
    EXPECT_EQ(GetPropValue(&box, "FieldValue").ToString(), GetParam().checked ? "1" : "0");
    EXPECT_EQ(GetPropValue(&box, "Empty").ToString(), "False");
    EXPECT_EQ(GetPropValue(&box, "Validate").ToString(), "True");
}

INSTANTIATE_TEST_SUITE_P(Texts, KOVChxBoxValue,
                         ::testing::Values(CheckValueCase{"1", true}, CheckValueCase{"0", false},
                                           CheckValueCase{"2", true}, CheckValueCase{"-1", true},
                                           CheckValueCase{"256", false},
                                           CheckValueCase{"257", true}, CheckValueCase{"x", false},
                                           CheckValueCase{"", false}));

// A written FieldType is ignored and reads 3, and writing Empty unchecks whatever is written.
// State 1 is kept and, like its row in kStateCases, leaves the check in place.
TEST(KOVChxBox, HasAFixedFieldTypeAndStateIsTheFormState) {
    TKOVChxBox box(nullptr);
    SetPropValue(&box, "FieldType", 0);
    EXPECT_EQ(GetPropValue(&box, "FieldType"), Variant(3));
    SetPropValue(&box, "Empty", "False");
    EXPECT_FALSE(box.Checked());
    box.SetChecked(true);
    SetPropValue(&box, "State", 1);
    EXPECT_EQ(GetPropValue(&box, "State"), Variant(1));
    EXPECT_TRUE(box.Checked());
    EXPECT_EQ(GetPropValue(&box, "Checked").ToString(), "True");
}

// --- TKOVBtn

struct ButtonCase {
    const char* name;
    int state;
    bool enabled;
};

class KOVBtnRule : public ::testing::TestWithParam<ButtonCase> {};

// Enabled starts opposite to the expected result, so the State write must set it.
TEST_P(KOVBtnRule, EnablesByTheExactNameAndTheState) {
    TKOVBtn button(nullptr);
    button.SetName(GetParam().name);
    button.SetEnabled(!GetParam().enabled);
    SetPropValue(&button, "State", GetParam().state);
    EXPECT_EQ(button.Enabled(), GetParam().enabled);
    EXPECT_EQ(button.State(), GetParam().state);
}

// Traced: btnNew is enabled in 0 and 1 but not 2, 3 or -1, and btnModify in 1 but not 0 or 2.
// btnSave is enabled in 2 and 3 but not 1 or 4, and btnCancel in 2 and 3 but not 0. btnSearch
// stays disabled, and "BtnNew", differing only in case, shows the name match is case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Names, KOVBtnRule,
    ::testing::Values(ButtonCase{"btnNew", 0, true}, ButtonCase{"btnNew", 1, true},
                      ButtonCase{"btnNew", 2, false}, ButtonCase{"btnNew", 3, false},
                      ButtonCase{"btnModify", 0, false}, ButtonCase{"btnModify", 1, true},
                      ButtonCase{"btnModify", 2, false}, ButtonCase{"btnSave", 1, false},
                      ButtonCase{"btnSave", 2, true}, ButtonCase{"btnSave", 3, true},
                      ButtonCase{"btnCancel", 2, true}, ButtonCase{"btnCancel", 3, true},
                      ButtonCase{"btnCancel", 0, false}, ButtonCase{"btnNew", -1, false},
                      ButtonCase{"btnSave", 4, false}, ButtonCase{"BtnNew", 0, false},
                      ButtonCase{"btnSearch", 1, false}));

// --- what the programs reach by name

struct MissingCase {
    // Builds a fresh control with no owner; the test's unique_ptr takes ownership and frees it.
    std::function<TObject*()> make;
    const char* property;
};

class MissingProperty : public ::testing::TestWithParam<MissingCase> {};

// Reading a property that a class does not publish is expected to raise the by-name layer's error
// naming that property.
TEST_P(MissingProperty, FailsInTheByNameLayer) {
    std::unique_ptr<TObject> control(GetParam().make());
    EXPECT_EQ(MessageOf<Exception>([&] { GetPropValue(control.get(), GetParam().property); }),
              QString("Property %1 does not exist").arg(GetParam().property));
}

// Traced: the static text lacks the data-entry properties, and the button lacks the value ones yet
// has the State used by KOVBtnRule. The check box and the picker have no Text.
INSTANTIATE_TEST_SUITE_P(
    Properties, MissingProperty,
    ::testing::Values(MissingCase{[] { return new TKOVText(nullptr); }, "KeyField"},
                      MissingCase{[] { return new TKOVText(nullptr); }, "State"},
                      MissingCase{[] { return new TKOVText(nullptr); }, "Empty"},
                      MissingCase{[] { return new TKOVBtn(nullptr); }, "KeyField"},
                      MissingCase{[] { return new TKOVBtn(nullptr); }, "Empty"},
                      MissingCase{[] { return new TKOVBtn(nullptr); }, "FieldValue"},
                      MissingCase{[] { return new TKOVChxBox(nullptr); }, "Dictionary"},
                      MissingCase{[] { return new TKOVChxBox(nullptr); }, "Text"},
                      MissingCase{[] { return new TKOVPicker(nullptr); }, "Text"}));

// Each class's list begins with its base class's list, so cutting off the base's count leaves the
// added names in publishing order. For the check box, State is not among the added names, yet it
// appears exactly once.
TEST(KOVFamily, PublishesTheDataEntryPropertiesAfterThoseOfTheBase) {
    const QStringList edit = PublishedNames(TKOVit::StaticClass());
    EXPECT_EQ(edit.mid(PublishedNames(TEdit::StaticClass()).size()),
              QStringList({"KeyField", "FieldValue", "Dictionary", "Relation", "Required",
                           "CanModify", "FieldType", "Empty", "Validate", "State"}));
    const QStringList check = PublishedNames(TKOVChxBox::StaticClass());
    EXPECT_EQ(check.mid(PublishedNames(TCheckBox::StaticClass()).size()),
              QStringList({"KeyField", "FieldValue", "Relation", "Required", "CanModify",
                           "FieldType", "Empty", "Validate"}))
        << "State keeps the check box's place";
    EXPECT_EQ(check.count("State"), 1);
    EXPECT_EQ(PublishedNames(TKOVText::StaticClass()), PublishedNames(TStaticText::StaticClass()));
    // The picker's list is cut at KeyField instead of at a base count, and the republished members
    // are expected before it.
    const QStringList picker = PublishedNames(TKOVPicker::StaticClass());
    EXPECT_EQ(picker.mid(picker.indexOf("KeyField")),
              QStringList({"KeyField", "FieldValue", "Dictionary", "Relation", "Required",
                           "CanModify", "FieldType", "Empty", "Validate", "State"}));
    for (const char* republished :
         {"OnMouseDown", "OnMouseMove", "OnMouseUp", "Date", "ShowCheckbox"})
        EXPECT_LT(picker.indexOf(republished), picker.indexOf("KeyField")) << republished;
}

// Booleans are written and read as the texts "True" and "False"; Validate has no writer, so
// writing it fails.
TEST(KOVFamily, BooleansTravelAsTrueAndFalseTexts) {
    TKOVit box(nullptr);
    SetPropValue(&box, "Required", "True");
    SetPropValue(&box, "CanModify", "False");
    EXPECT_EQ(GetPropValue(&box, "Required").ToString(), "True");
    EXPECT_EQ(GetPropValue(&box, "CanModify").ToString(), "False");
    EXPECT_EQ(MessageOf<Exception>([&] { SetPropValue(&box, "Validate", "True"); }),
              "Property is read-only");
}

}  // namespace
