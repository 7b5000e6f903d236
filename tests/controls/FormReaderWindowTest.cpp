/*
 * Reads text designs into a real test window to check how registered controls are placed and
 * ordered. It also checks scaling, showing and naming the window, references resolved within and
 * across windows, and rollback after failures. The fixture registers the controls used before each
 * test. It routes the application's error reports into `reports` and restores the default report
 * in TearDown. Each test starts with a freshly created window; `ReadError` turns the outcome into
 * a message string as in the other reader tests.
 */
#include "controls/KOVBtn.h"
#include "controls/KOVChxBox.h"
#include "controls/KOVPicker.h"
#include "controls/KOVText.h"
#include "controls/KOVit.h"
#include "forms/ClassRegistration.h"
#include "forms/FormReader.h"
#include "tests/controls/QtPrinting.h"
#include "tests/controls/WindowStandIns.h"

#include "platform/classes/Classes.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Timer.h"

#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class WindowReader : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterClasses({&TKOVit::StaticClass(), &TKOVText::StaticClass(), &TKOVBtn::StaticClass(),
                         &TKOVChxBox::StaticClass(), &TKOVPicker::StaticClass(),
                         &TTimer::StaticClass(), &TPageControl::StaticClass(),
                         &TTabSheet::StaticClass()});
        // Application is global and the lambda captures this fixture. TearDown must therefore
        // reset the report before the fixture is freed.
        Application->SetErrorReport([this](const QString& message) { reports.append(message); });
    }
    void TearDown() override { Application->ResetErrorReport(); }

    template <class T>
    T* Find(const QString& name) const {
        return dynamic_cast<T*>(window->FindComponent(name));
    }

    QString ReadError(const QByteArray& text) {
        try {
            ReadComponentFromText(text, window.get());
        } catch (const Exception& e) {
            return e.Message();
        }
        return "no error";
    }

    // Held by a smart pointer so that one test can free the window in the middle of the test.
    TComponentPtr<TTestWindow> window{TComponent::Create<TTestWindow>(nullptr)};
    QStringList reports;
};

// The edits are read in the order E1, E2, E3 but carry tab orders 2, 0 and 1. L1 refers to E3, and
// the timer carries a design position but no parent.
const QByteArray FieldsText =
    "object frmClientMain: TTestWindow\n"
    "  object E1: TKOVit\n    TabOrder = 2\n  end\n"
    "  object E2: TKOVit\n    TabOrder = 0\n  end\n"
    "  object E3: TKOVit\n    TabOrder = 1\n  end\n"
    "  object L1: TKOVText\n    Caption = 'Mez'#337'n'#233'v:'\n    FocusControl = E3\n  end\n"
    "  object HintTime: TTimer\n    Enabled = False\n    Interval = 3000\n"
    "    Left = 380\n    Top = 35\n  end\n"
    "end\n";

TEST_F(WindowReader, PlacesControlsInTheWindowAndRebuildsTheTabOrder) {
    ReadComponentFromText(FieldsText, window.get());
    for (const char* name : {"E1", "E2", "E3", "L1"}) {
        auto* control = Find<TControl>(name);
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(control->Parent(), window.get()) << name;
        EXPECT_EQ(control->Owner(), window.get()) << name;
        EXPECT_FALSE(control->IsLoading()) << name;
    }
    // The stored tab orders survive even though each edit was appended in read order.
    EXPECT_EQ(Find<TKOVit>("E1")->TabOrder(), 2);
    EXPECT_EQ(Find<TKOVit>("E2")->TabOrder(), 0);
    EXPECT_EQ(Find<TKOVit>("E3")->TabOrder(), 1);
    EXPECT_EQ(Find<TKOVText>("L1")->FocusControl(), Find<TKOVit>("E3"));
    EXPECT_EQ(Find<TKOVText>("L1")->Caption(), u"Mez\u0151n\u00e9v:"_qs);
}

TEST_F(WindowReader, MovesAControlWithAPositionNumberToThatPlaceAmongItsSiblings) {
    // E3 is read last with [0], so it moves to the front: E3, E1, E2.
    ReadComponentFromText(
        "object frmClientMain: TTestWindow\n  object E1: TKOVit\n  end\n"
        "  object E2: TKOVit\n  end\n  object E3: TKOVit [0]\n  end\nend\n",
        window.get());
    ASSERT_EQ(window->ControlCount(), 3);
    EXPECT_EQ(window->Controls(0), Find<TKOVit>("E3"));
    EXPECT_EQ(window->Controls(1), Find<TKOVit>("E1"));
}

struct OrderCase {
    const char* suffixes[3];  // of the blocks of the first, second and third sibling
    const char* order;
};

class WindowReaderOrder : public WindowReader, public ::testing::WithParamInterface<OrderCase> {};

// Pages take their place among the pages, components without a parent among the window's other
// components without one; a place beyond the siblings is the nearest end.
TEST_P(WindowReaderOrder, MovesPagesAndParentlessComponentsToTheirPlace) {
    // The same three suffixes are applied to pages in a page control and to timers, and both must
    // end in the same order. For example, with "", " [-1]" and " [7]": T2 at -1 goes to the
    // nearest end, the front, and T3 at 7 goes to the back, giving T2 T1 T3. With [5] on T1, T1 is
    // still alone when read, so the order stays T1 T2 T3.
    const OrderCase& c = GetParam();
    QByteArray text = "object frmClientMain: TTestWindow\n  object pc: TPageControl\n";
    for (int i = 0; i < 3; ++i)
        text += "    object P" + QByteArray::number(i + 1) + ": TTabSheet" + c.suffixes[i] +
                "\n    end\n";
    text += "  end\n";
    for (int i = 0; i < 3; ++i)
        text += "  object T" + QByteArray::number(i + 1) + ": TTimer" + c.suffixes[i] + "\n  end\n";
    ReadComponentFromText(text + "end\n", window.get());
    auto* pages = Find<TPageControl>("pc");
    QStringList pageOrder;
    for (int i = 0; i < pages->PageCount(); ++i)
        pageOrder.append(pages->Pages(i)->Name());
    QStringList timerOrder;
    for (int i = 0; i < window->ComponentCount(); ++i) {
        if (auto* timer = dynamic_cast<TTimer*>(window->Components(i)))
            timerOrder.append(timer->Name());
    }
    EXPECT_EQ(pageOrder.join(' '), QString(c.order).replace('T', 'P'));
    EXPECT_EQ(timerOrder.join(' '), c.order);
}

INSTANTIATE_TEST_SUITE_P(Suffixes, WindowReaderOrder,
                         ::testing::Values(OrderCase{{"", "", ""}, "T1 T2 T3"},
                                           OrderCase{{"", " [0]", ""}, "T2 T1 T3"},
                                           OrderCase{{"", "", " [1]"}, "T1 T3 T2"},
                                           OrderCase{{" [5]", "", ""}, "T1 T2 T3"},
                                           OrderCase{{"", " [-1]", " [7]"}, "T2 T1 T3"},
                                           OrderCase{{"", "", " [-1]"}, "T3 T1 T2"}));

struct IntegerLineCase {
    const char* rootLines;
    const char* timerLines;
    const char* message;
};

class WindowReaderIntegerLine : public WindowReader,
                                public ::testing::WithParamInterface<IntegerLineCase> {};

// The lines that a window and a component without a window read themselves take integers only.
TEST_P(WindowReaderIntegerLine, TakesOnlyAnInteger) {
    // The first case shows that negative integers and the normal window lines are accepted. The
    // others reject fractions, booleans, quoted digits and a value beyond 32 bits.
    const QByteArray text = QByteArray("object frmClientMain: TTestWindow\n") +
                            GetParam().rootLines + "  object HintTime: TTimer\n" +
                            GetParam().timerLines + "  end\nend\n";
    EXPECT_EQ(ReadError(text), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Values, WindowReaderIntegerLine,
    ::testing::Values(
        IntegerLineCase{"  PixelsPerInch = 120\n  TextHeight = 13\n",
                        "    Left = -8\n    Top = 35\n", "no error"},
        IntegerLineCase{"  TextHeight = 1.5\n", "",
                        "Error reading frmClientMain.TextHeight: Invalid property value"},
        IntegerLineCase{"  TextHeight = True\n", "",
                        "Error reading frmClientMain.TextHeight: Invalid property value"},
        IntegerLineCase{"  PixelsPerInch = 1.5\n", "",
                        "Error reading frmClientMain.PixelsPerInch: Invalid property value"},
        IntegerLineCase{"  PixelsPerInch = False\n", "",
                        "Error reading frmClientMain.PixelsPerInch: Invalid property value"},
        IntegerLineCase{"  PixelsPerInch = '96'\n", "",
                        "Error reading frmClientMain.PixelsPerInch: Invalid property value"},
        IntegerLineCase{"", "    Left = 1.5\n",
                        "Error reading HintTime.Left: Invalid property value"},
        IntegerLineCase{"", "    Top = True\n",
                        "Error reading HintTime.Top: Invalid property value"},
        IntegerLineCase{"", "    Top = 5000000000\n",
                        "Error reading HintTime.Top: Invalid property value"}));

TEST_F(WindowReader, ReadsEveryComponentClassThatTheClientRegisters) {
    // Fills the global registry, not a local one, because ReadComponentFromText looks classes up
    // there.
    RegisterClientClasses(TTestWindow::StaticClass(), ClassRegistry());
    for (const TMetaClass* meta : ClassRegistry().Classes()) {
        // Only component classes can appear as object blocks, so ancestors such as TPersistent are
        // skipped.
        if (!meta->IsComponentClass())
            continue;
        // A new window for each class, so the block name C1 never clashes with the previous
        // class's component.
        TTestWindow fresh(nullptr);
        const QByteArray text =
            "object frmClientMain: TTestWindow\n  object C1: " + meta->ClassName().toLatin1() +
            "\n  end\nend\n";
        try {
            ReadComponentFromText(text, &fresh);
        } catch (const Exception& e) {
            // Records the failure and moves on, so a single run lists every class that cannot be
            // read.
            ADD_FAILURE() << meta->ClassName().toStdString() << ": " << e.Message().toStdString();
            continue;
        }
        ASSERT_EQ(fresh.ComponentCount(), 1) << meta->ClassName().toStdString();
        EXPECT_EQ(fresh.Components(0)->ClassName(), meta->ClassName());
    }
}

TEST_F(WindowReader, GivesAComponentWithoutAWindowItsPlaceAndNoParent) {
    ReadComponentFromText(FieldsText, window.get());
    auto* timer = Find<TTimer>("HintTime");
    ASSERT_NE(timer, nullptr);
    // The Left and Top lines of a component without a parent become its design position.
    EXPECT_EQ(timer->DesignLeft(), 380);
    EXPECT_EQ(timer->DesignTop(), 35);
    EXPECT_EQ(timer->GetParentComponent(), nullptr);
    EXPECT_FALSE(timer->Enabled());
    EXPECT_EQ(timer->Interval(), 3000);
}

TEST_F(WindowReader, ShowsAWindowThatTheTextMakesVisibleBeforeItsComponentsFinishLoading) {
    bool referenceResolved = false;
    bool componentsLoading = false;
    // Runs from the window's show handler. It records whether L1's reference is already resolved
    // and whether L1 is still loading at that moment.
    window->ShowAction = [&] {
        auto* label = Find<TKOVText>("L1");
        referenceResolved = label->FocusControl() == Find<TKOVit>("E3");
        componentsLoading = label->IsLoading();
    };
    QByteArray text = FieldsText;
    text.replace("object frmClientMain: TTestWindow\n",
                 "object frmClientMain: TTestWindow\n  Left = 3\n  Top = 4\n  Width = 300\n"
                 "  Height = 200\n  Position = poScreenCenter\n  Visible = True\n"
                 "  OnShow = FormShow\n");
    ReadComponentFromText(text, window.get());
    EXPECT_TRUE(window->Showing());
    EXPECT_EQ(window->Shows, 1);
    EXPECT_TRUE(referenceResolved) << "local references come before the show handler";
    EXPECT_TRUE(componentsLoading) << "end-of-loading notifications come after it";
    // poScreenCenter centres the window and clamps at zero. For example, on a 1920-wide screen the
    // left edge is (1920 - 300) / 2 = 810.
    EXPECT_EQ(window->Left(), std::max(0, (Screen->Width() - 300) / 2));
    EXPECT_EQ(window->Top(), std::max(0, (Screen->Height() - 200) / 2));
}

// The show handler may move the focus by tab order, so the order read must already hold, in the
// window and in each windowed container whose block has ended.
TEST_F(WindowReader, RebuildsTheTabOrderBeforeTheShowHandlerRuns) {
    QList<int> seen;
    window->ShowAction = [&] {
        for (const char* name : {"E1", "E2", "E3", "Inner1", "Inner2"})
            seen.append(Find<TWinControl>(name)->TabOrder());
    };
    QByteArray text = FieldsText;
    text.replace("object frmClientMain: TTestWindow\n",
                 "object frmClientMain: TTestWindow\n  Visible = True\n  OnShow = FormShow\n"
                 "  object Outer: TKOVText\n    TabOrder = 3\n"
                 "    object Inner1: TKOVit\n      TabOrder = 1\n    end\n"
                 "    object Inner2: TKOVit\n      TabOrder = 0\n    end\n  end\n");
    ReadComponentFromText(text, window.get());
    // Inner1 and Inner2 already show their stored orders 1 and 0, so the tab order inside Outer is
    // rebuilt when Outer's block ends, before the show handler runs.
    EXPECT_EQ(seen, QList<int>({2, 0, 1, 1, 0}));
}

TEST_F(WindowReader, ATextWithoutAVisibleLineLeavesTheWindowHidden) {
    ReadComponentFromText("object frmClientMain: TTestWindow\n  OnShow = FormShow\nend\n",
                          window.get());
    // An OnShow line alone does not show the window.
    EXPECT_FALSE(window->Showing());
    EXPECT_EQ(window->Shows, 0);
}

TEST_F(WindowReader, AFailingShowHandlerIsReportedAndReadingGoesOn) {
    window->ShowAction = [] { throw EDatabaseError("no table Fields"); };
    ReadComponentFromText(
        "object frmClientMain: TTestWindow\n  Visible = True\n  OnShow = FormShow\n"
        "  object E1: TKOVit\n    TabOrder = 0\n  end\nend\n",
        window.get());
    // The handler's exception goes to the error report instead of ending the read, and the rest of
    // the text is still read and loaded.
    EXPECT_EQ(reports, QStringList{"no table Fields"});
    EXPECT_TRUE(window->Showing());
    ASSERT_NE(Find<TKOVit>("E1"), nullptr);
    EXPECT_FALSE(Find<TKOVit>("E1")->IsLoading());
}

TEST_F(WindowReader, ScalesADesignOfAnotherTextHeightAndPixelDensity) {
    // The window font is set to the design's height first, so that `measured` is this screen's
    // text height for that font.
    window->Font()->SetHeight(-22);
    const int measured = window->TextHeight();
    const QByteArray text =
        "object frmClientMain: TTestWindow\n  Font.Height = -22\n"
        "  PixelsPerInch = " +
        QByteArray::number(Screen->PixelsPerInch() * 2) +
        "\n  TextHeight = " + QByteArray::number(measured * 2) +
        "\n  object E1: TKOVit\n    Left = 100\n    Top = 40\n"
        "    Width = 120\n  end\nend\n";
    // Both the text height and the pixel density in the design are twice this screen's, so every
    // size is halved. Left 100 becomes 50, Top 40 becomes 20, Width 120 becomes 60 and the font
    // height -22 becomes -11. The window then takes this screen's pixel density.
    ReadComponentFromText(text, window.get());
    auto* edit = Find<TKOVit>("E1");
    EXPECT_EQ(edit->Left(), 50);
    EXPECT_EQ(edit->Top(), 20);
    EXPECT_EQ(edit->Width(), 60);
    EXPECT_EQ(window->Font()->Height(), -11);
    EXPECT_EQ(window->PixelsPerInch(), Screen->PixelsPerInch());
}

TEST_F(WindowReader, LeavesADesignOfThisScreensTextHeightAsItIs) {
    const QByteArray text = "object frmClientMain: TTestWindow\n  TextHeight = " +
                            QByteArray::number(window->TextHeight()) +
                            "\n  object E1: TKOVit\n    Left = 100\n  end\nend\n";
    ReadComponentFromText(text, window.get());
    // With equal text heights the factor is 1, and positions stay as stored.
    EXPECT_EQ(Find<TKOVit>("E1")->Left(), 100);
}

TEST_F(WindowReader, NamesTheWindowUniquelyAmongOpenWindows) {
    TTestWindow other(nullptr);
    other.SetName("frmClientMain");
    ReadComponentFromText("object frmClientMain: TTestWindow\nend\n", window.get());
    // Another open window already holds the name, so this one gets _1. The third window gets _2
    // because both earlier names are taken.
    EXPECT_EQ(window->Name(), "frmClientMain_1");
    TTestWindow third(nullptr);
    ReadComponentFromText("object frmClientMain: TTestWindow\nend\n", &third);
    EXPECT_EQ(third.Name(), "frmClientMain_2");
}

TEST_F(WindowReader, ResolvesAReferenceIntoAnOpenModule) {
    TDataModule module(nullptr);
    module.SetName("dmOther");
    // The target is inserted into the module before it is named, so the name is set while it is
    // owned by the module.
    auto* target = new TKOVit(nullptr);
    module.InsertComponent(target);
    target->SetName("edtTarget");
    ReadComponentFromText(
        "object frmClientMain: TTestWindow\n  object L1: TKOVText\n"
        "    FocusControl = DMOTHER.edtTarget\n  end\nend\n",
        window.get());
    EXPECT_EQ(Find<TKOVText>("L1")->FocusControl(), target);
}

TEST_F(WindowReader, KeepsAReferenceIntoAModuleNotYetOpenUntilOneIsRead) {
    ReadComponentFromText(
        "object frmClientMain: TTestWindow\n  object L1: TKOVText\n"
        "    FocusControl = frmLater.edtTarget\n  end\nend\n",
        window.get());
    // The target window does not exist yet, so the reference stays null instead of failing the
    // read.
    EXPECT_EQ(Find<TKOVText>("L1")->FocusControl(), nullptr);

    TTestWindow later(nullptr);
    ReadComponentFromText("object frmLater: TTestWindow\n  object edtTarget: TKOVit\n  end\nend\n",
                          &later);
    // Reading a later window with the awaited name fills the waiting reference.
    EXPECT_EQ(Find<TKOVText>("L1")->FocusControl(), later.FindComponent("edtTarget"));
}

TEST_F(WindowReader, AFailedReadDropsTheReferencesItLeftPending) {
    // L1 and L2 were read before the failing TLabel block. Their references are dropped, including
    // L1's local one to E1, which had already been read.
    EXPECT_EQ(ReadError("object frmClientMain: TTestWindow\n"
                        "  object L1: TKOVText\n    FocusControl = E1\n  end\n"
                        "  object L2: TKOVText\n    FocusControl = frmLater.edtTarget\n  end\n"
                        "  object E1: TKOVit\n  end\n  object Failing: TLabel\n  end\nend\n"),
              "Class TLabel not found");
    TTestWindow later(nullptr);
    ReadComponentFromText("object frmLater: TTestWindow\n  object edtTarget: TKOVit\n  end\nend\n",
                          &later);
    EXPECT_EQ(Find<TKOVText>("L1")->FocusControl(), nullptr);
    EXPECT_EQ(Find<TKOVText>("L2")->FocusControl(), nullptr);
}

TEST_F(WindowReader, DropsAWaitingReferenceWhenItsWindowIsFreed) {
    ReadComponentFromText(
        "object frmClientMain: TTestWindow\n  object L1: TKOVText\n"
        "    FocusControl = frmGone.edtTarget\n  end\nend\n",
        window.get());
    // Freeing the window must drop its waiting reference. Otherwise the later read of frmGone
    // would write into the freed label.
    window.reset();
    TTestWindow gone(nullptr);
    ReadComponentFromText("object frmGone: TTestWindow\n  object edtTarget: TKOVit\n  end\nend\n",
                          &gone);
    EXPECT_EQ(gone.Name(), "frmGone");
}

struct FailureCase {
    const char* name;
    const char* block;
    const char* message;
};

class WindowReaderFailure : public WindowReader,
                            public ::testing::WithParamInterface<FailureCase> {};

// The components read before the failing one stay; the failing one is gone.
TEST_P(WindowReaderFailure, EndsWithItsMessageAndKeepsWhatWasReadBefore) {
    // The failing block sits between Before and After. Reading stops there, so After is never
    // created.
    const QByteArray text = QByteArray("object frmClientMain: TTestWindow\n  Caption = 'read'\n") +
                            "  object Before: TKOVit\n    TabOrder = 0\n  end\n" +
                            GetParam().block + "  object After: TKOVit\n  end\nend\n";
    EXPECT_EQ(ReadError(text), GetParam().message);
    EXPECT_EQ(window->Caption(), "read");
    ASSERT_NE(Find<TKOVit>("Before"), nullptr);
    EXPECT_EQ(Find<TKOVit>("Before")->Parent(), window.get());
    EXPECT_FALSE(Find<TKOVit>("Before")->IsLoading());
    EXPECT_EQ(window->FindComponent("After"), nullptr);
    EXPECT_EQ(window->FindComponent("Failing"), nullptr);
    EXPECT_EQ(window->ControlCount(), 1);
    EXPECT_FALSE(window->IsLoading());
}

// Names each instance after its case, so a failure report shows which text failed.
std::string FailureName(const ::testing::TestParamInfo<FailureCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WindowReaderFailure,
    ::testing::Values(
        FailureCase{"UnknownClass", "  object Failing: TLabel\n  end\n", "Class TLabel not found"},
        FailureCase{"DuplicateName", "  object before: TKOVit\n  end\n",
                    "A component named before already exists"},
        FailureCase{"ReadOnlyProperty", "  object Failing: TKOVit\n    Validate = True\n  end\n",
                    "Error reading Failing.Validate: Property is read-only"},
        FailureCase{"MissingProperty", "  object Failing: TKOVText\n    KeyField = 'Nev'\n  end\n",
                    "Error reading Failing.KeyField: Property KeyField does not exist"},
        FailureCase{"MissingHandler",
                    "  object Failing: TKOVBtn\n    OnClick = btnPrintClick\n  end\n",
                    "Error reading Failing.OnClick: Invalid property value"},
        FailureCase{"UnknownSetMember",
                    "  object Failing: TKOVit\n    Anchors = [akLeft, akMiddle]\n  end\n",
                    "Error reading Failing.Anchors: Invalid property value"}),
    FailureName);

TEST_F(WindowReader, FreesAFailingContainerWithTheControlsReadIntoIt) {
    // Inner belongs to Outer, which is freed together with it when Failing fails. This leaves the
    // window with neither components nor controls.
    const QByteArray text =
        "object frmClientMain: TTestWindow\n  object Outer: TKOVText\n"
        "    object Inner: TKOVit\n    end\n    object Failing: TKOVit\n"
        "      Required = 1\n    end\n  end\nend\n";
    EXPECT_EQ(ReadError(text), "Error reading Failing.Required: Invalid property value");
    EXPECT_EQ(window->ComponentCount(), 0);
    EXPECT_EQ(window->ControlCount(), 0);
}

TEST_F(WindowReader, APickersTimeSetsOnlyTheTimeOfDay) {
    ReadComponentFromText(
        "object frmClientMain: TTestWindow\n  object P1: TKOVPicker\n"
        "    Time = 37666.750000000000000000\n    Checked = False\n  end\nend\n",
        window.get());
    auto* picker = Find<TKOVPicker>("P1");
    EXPECT_EQ(picker->Date().Date(), QDate::currentDate());
    EXPECT_DOUBLE_EQ(picker->DateTime().TimePart(), 0.75);
    EXPECT_FALSE(picker->Checked());
}

// A page control aligned to fill its window from a negative stored width shows its tab row, so
// that the other page can be picked.
TEST_F(WindowReader, APageControlWithANegativeWidthShowsItsTabs) {
    // A negative stored width is given with alClient. The check is that the tab bar, once laid
    // out, is wider than the second tab's right edge and that clicking that tab switches the
    // active page.
    const QByteArray text =
        "object frmClientMain: TTestWindow\n"
        "  Width = 544\n  Height = 375\n  Visible = True\n"
        "  object pcData: TPageControl\n    Left = 0\n    Top = 0\n"
        "    Width = -20\n    Height = 329\n    Align = alClient\n"
        "    object tsEdit: TTabSheet\n      Caption = 'Felvitel'\n    end\n"
        "    object tsSearch: TTabSheet\n      Caption = 'Keres'#233's'\n    end\n"
        "  end\nend\n";
    ReadComponentFromText(text, window.get());
    // Geometry is only meaningful once the window is on screen, so the test waits for exposure
    // before measuring.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->Widget()));
    auto* pages = Find<TPageControl>("pcData");
    ASSERT_TRUE(pages);
    auto* tabs = pages->Widget()->findChild<QTabBar*>();
    ASSERT_TRUE(tabs);
    EXPECT_GT(tabs->width(), tabs->tabRect(1).right());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(pages->ActivePage(), Find<TTabSheet>("tsSearch"));
}

TEST_F(WindowReader, BindsEventsToTheReadingWindow) {
    ReadComponentFromText(
        "object frmClientMain: TTestWindow\n  object btnNew: TKOVBtn\n    OnClick = BTNNEWCLICK\n"
        "  end\nend\n",
        window.get());
    const TMethod method = GetMethodProp(Find<TKOVBtn>("btnNew"), "OnClick");
    // The method's data is the window that read the text. Its name comes back in the method's
    // declared spelling even though the text gives it in upper case.
    EXPECT_EQ(method.Data, window.get());
    EXPECT_EQ(MethodName(method), "btnNewClick");
}

}  // namespace
