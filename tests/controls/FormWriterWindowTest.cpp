/*
 * Checks the text the form writer gives for a window and its controls. WindowWriter cases place
 * controls with Place, write the window and compare one block's lines from BlockLines, while the
 * order tests read only block headers. The round-trip, keep and bounds tests pass text through
 * ReadComponentFromText and WriteComponentToText and look for lines in what comes back. Each test
 * that reads calls RegisterClasses first, since the reader creates components by class name. The
 * extreme-size tests also show the window and bound the time, and for huge controls the memory,
 * that showing takes.
 */
#include "controls/KOVBtn.h"
#include "controls/KOVChxBox.h"
#include "controls/KOVPicker.h"
#include "controls/KOVText.h"
#include "controls/KOVit.h"
#include "forms/FormReader.h"
#include "forms/FormWriter.h"
#include "tests/controls/QtPrinting.h"
#include "tests/controls/WindowStandIns.h"

#include "platform/classes/Classes.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Timer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The property lines of the named block, without their indentation; its child blocks left out.
QStringList BlockLines(const QByteArray& text, const QString& name) {
    const QStringList all = QString::fromLatin1(text).split("\r\n");
    qsizetype at = 0;
    while (at < all.size() && !all.at(at).trimmed().startsWith("object " + name + ":"))
        ++at;
    // A missing block gives a one-line marker instead of an empty list, so a case that expects no
    // lines, such as TimerAtTheOrigin, cannot pass when the block was never written.
    if (at == all.size())
        return {"(no block)"};
    // The header's own indentation, taken from where object begins; the block ends at the line
    // holding end at exactly this indentation.
    const qsizetype indent = all.at(at).indexOf('o');
    QStringList lines;
    for (++at; at < all.size(); ++at) {
        const QString& line = all.at(at);
        // The end test compares the raw line, so deeper closers stay in the list, such as a
        // collection item's end and end> in StatusPanelWidth. Collecting stops at the first child
        // header, so lines after a child block are not seen either.
        if (line.trimmed().startsWith("object ") || line == QString(indent, ' ') + "end")
            break;
        lines.append(line.trimmed());
    }
    return lines;
}

// Owned and parented by the window, so the window writes it as a direct child. Its bounds give
// Bounds plus the Height = 21 line that each case lists.
template <class T>
T* Place(TTestWindow* window, const char* name) {
    auto* control = new T(window);
    control->SetName(name);
    control->SetParent(window);
    control->SetBounds(8, 16, 100, 21);
    return control;
}

struct BlockCase {
    const char* name;
    std::function<void(TTestWindow*)> setup;
    const char* block;
    QStringList lines;
};

class WindowWriter : public ::testing::TestWithParam<BlockCase> {};

TEST_P(WindowWriter, WritesTheLinesOfTheBlock) {
    TTestWindow window(nullptr);
    window.SetName("frmClientMain");
    GetParam().setup(&window);
    EXPECT_EQ(BlockLines(WriteComponentToText(&window), GetParam().block), GetParam().lines);
}

std::string CaseName(const ::testing::TestParamInfo<BlockCase>& info) {
    return info.param.name;
}

// The Left, Top and Width that Place gives. Each case adds Height after them, and TagOne puts Tag
// ahead of all of them.
const QStringList Bounds = {"Left = 8", "Top = 16", "Width = 100"};

INSTANTIATE_TEST_SUITE_P(
    Rules, WindowWriter,
    ::testing::Values(
        BlockCase{"EditWithoutFieldNames",
                  [](TTestWindow* w) { Place<TKOVit>(w, "E1")->SetTabOrder(0); }, "E1",
                  Bounds + QStringList{"Height = 21", "TabOrder = 0", "Required = False",
                                       "CanModify = False", "FieldType = 0"}},
        BlockCase{"EditWithText",
                  [](TTestWindow* w) {
                      // Relation holds ő, U+0151, which is written outside the quotes as #337. The
                      // three strings land between TabOrder and Required.
                      auto* e = Place<TKOVit>(w, "E1");
                      e->SetText("abc");
                      e->SetDictionary("Varos");
                      e->SetRelation(u"Egyenl\u0151"_qs);
                  },
                  "E1",
                  Bounds + QStringList{"Height = 21", "TabOrder = 0", "Text = 'abc'",
                                       "Dictionary = 'Varos'", "Relation = 'Egyenl'#337",
                                       "Required = False", "CanModify = False", "FieldType = 0"}},
        BlockCase{"PickerWritesItsFixedFieldType",
                  [](TTestWindow* w) { Place<TKOVPicker>(w, "P1")->SetDateTime(TDateTime(0)); },
                  "P1",
                  Bounds + QStringList{"Height = 21", "TabOrder = 0", "Required = False",
                                       "CanModify = False", "FieldType = 2"}},
        BlockCase{"PickerUncheckedWithADate",
                  [](TTestWindow* w) {
                      // A non-zero date is written as Time with eighteen decimals, and unchecking
                      // adds Checked = False. With the zero date of the previous case, no Time
                      // line is expected.
                      auto* p = Place<TKOVPicker>(w, "P1");
                      p->SetDateTime(TDateTime(37666.5));
                      p->SetChecked(false);
                  },
                  "P1",
                  Bounds + QStringList{"Height = 21", "Time = 37666.500000000000000000",
                                       "Checked = False", "TabOrder = 0", "Required = False",
                                       "CanModify = False", "FieldType = 2"}},
        BlockCase{"CheckBoxWritesItsFixedFieldType",
                  [](TTestWindow* w) {
                      auto* c = Place<TKOVChxBox>(w, "C1");
                      c->SetCaption("Igen");
                      c->SetChecked(true);
                      c->SetKeyField("Kesz");
                  },
                  "C1",
                  Bounds + QStringList{"Height = 21", "Caption = 'Igen'", "Checked = True",
                                       "TabOrder = 0", "KeyField = 'Kesz'", "Required = False",
                                       "CanModify = False", "FieldType = 3"}},
        BlockCase{"TagOne", [](TTestWindow* w) { Place<TKOVBtn>(w, "B1")->SetTag(1); }, "B1",
                  QStringList{"Tag = 1"} + Bounds + QStringList{"Height = 21", "TabOrder = 0"}},
        BlockCase{"OwnFontOfAnEdit",
                  [](TTestWindow* w) {
                      // Clearing ParentFont makes the edit write every font line, Charset and
                      // Style included, before ParentFont = False, although only the color
                      // changed.
                      auto* e = Place<TKOVit>(w, "E1");
                      e->SetParentFont(false);
                      e->Font()->SetColor(clRed);
                  },
                  "E1",
                  Bounds + QStringList{"Height = 21", "Font.Charset = DEFAULT_CHARSET",
                                       "Font.Color = clRed", "Font.Height = -11",
                                       "Font.Name = 'MS Sans Serif'", "Font.Style = []",
                                       "ParentFont = False", "TabOrder = 0", "Required = False",
                                       "CanModify = False", "FieldType = 0"}},
        BlockCase{"HandlerOfTheWindow",
                  [](TTestWindow* w) {
                      SetMethodProp(Place<TKOVBtn>(w, "btnNew"), "OnClick", w, "btnNewClick");
                  },
                  "btnNew",
                  Bounds + QStringList{"Height = 21", "TabOrder = 0", "OnClick = btnNewClick"}},
        BlockCase{"HandlerThatTheWindowDoesNotPublish",
                  [](TTestWindow* w) {
                      // An anonymous function has no name to write, so no OnClick line appears.
                      Place<TKOVBtn>(w, "B1")->OnClick = TNotifyEvent([](TObject*) {});
                  },
                  "B1", Bounds + QStringList{"Height = 21", "TabOrder = 0"}},
        BlockCase{"TextListAsALineOfTheList",
                  [](TTestWindow* w) {
                      // é is 233, so the second string is 'B'#233. The list is written as
                      // Items.Strings with one string per line and the closing parenthesis after
                      // the last.
                      auto* c = Place<TComboBox>(w, "CB1");
                      c->Items()->Add("a");
                      c->Items()->Add(u"B\u00e9"_qs);
                  },
                  "CB1",
                  Bounds + QStringList{"Height = 21", "Items.Strings = (", "'a'", "'B'#233)",
                                       "TabOrder = 0"}},
        BlockCase{"TimerAtTheOrigin",
                  [](TTestWindow* w) {
                      // Made without Place, so it has no parent or bounds; left at its design
                      // origin, its block holds no line.
                      auto* t = new TTimer(w);
                      t->SetName("HintTime");
                  },
                  "HintTime",
                  {}},
        BlockCase{"TimerPlaced",
                  [](TTestWindow* w) {
                      // A design left of 380 makes Left the only line; Top stays at its default
                      // and is not written.
                      auto* t = new TTimer(w);
                      t->SetName("HintTime");
                      t->SetDesignLeft(380);
                  },
                  "HintTime",
                  {"Left = 380"}}),
    CaseName);

// TextHeight is compared with the window's own value, so the test fixes no number for it.
TEST(WindowWriterVisibility, WritesVisibleOnlyForAWindowOnShowAndItsFontAlways) {
    TTestWindow window(nullptr);
    window.SetName("frmClientMain");
    QStringList lines = BlockLines(WriteComponentToText(&window), "frmClientMain");
    EXPECT_FALSE(lines.contains("Visible = True"));
    EXPECT_TRUE(lines.contains("Font.Height = -11"));
    EXPECT_TRUE(lines.contains("TextHeight = " + QString::number(window.TextHeight())));
    window.Show();
    lines = BlockLines(WriteComponentToText(&window), "frmClientMain");
    EXPECT_TRUE(lines.contains("Visible = True"));
}

// The components are made in the order T1, E1, S1, L1, S2. The expected two-space headers put S1
// and S2 first, then E1, then L1, then the timer, so the writer groups them rather than following
// creation order.
TEST(WindowWriterOrder, WritesControlsWithoutAWindowFirstThenWindowedOnesThenTheRest) {
    TTestWindow window(nullptr);
    window.SetName("W");
    auto* timer = new TTimer(&window);
    timer->SetName("T1");
    Place<TKOVit>(&window, "E1");
    Place<TSplitter>(&window, "S1");
    Place<TKOVText>(&window, "L1");
    Place<TSplitter>(&window, "S2");
    TTestWindow other(nullptr);
    // Owned by another window but parented here. The window writes only what it owns, so Foreign
    // must not be among the headers.
    auto* foreign = new TKOVit(&other);
    foreign->SetName("Foreign");
    foreign->SetParent(&window);
    QStringList headers;
    for (const QString& line : QString::fromLatin1(WriteComponentToText(&window)).split("\r\n")) {
        if (line.startsWith("  object "))
            headers.append(line.trimmed());
    }
    EXPECT_EQ(headers,
              QStringList({"object S1: TSplitter", "object S2: TSplitter", "object E1: TKOVit",
                           "object L1: TKOVText", "object T1: TTimer"}));
}

// Pages come in page order, whatever the order in which they were made.
TEST(WindowWriterOrder, WritesAPageControlsPagesInPageOrder) {
    TTestWindow window(nullptr);
    window.SetName("W");
    auto* pages = Place<TPageControl>(&window, "pc");
    for (const char* name : {"A", "B", "C"}) {
        auto* page = new TTabSheet(&window);
        page->SetName(name);
        page->SetPageControl(pages);
    }
    // Made in A, B, C order, then C moves to page 0. The four-space headers are the pages inside
    // pc.
    static_cast<TTabSheet*>(window.FindComponent("C"))->SetPageIndex(0);
    QStringList headers;
    for (const QString& line : QString::fromLatin1(WriteComponentToText(&window)).split("\r\n")) {
        if (line.startsWith("    object "))
            headers.append(line.trimmed());
    }
    EXPECT_EQ(headers,
              QStringList({"object C: TTabSheet", "object A: TTabSheet", "object B: TTabSheet"}));
}

// A control whose block stood inside a timer's block was read without a parent; the window
// writes it among its parentless components, so that opening and saving keeps it.
TEST(WindowWriterOrder, WritesAControlWithoutAParentAfterTheWindowsControls) {
    RegisterClasses({&TKOVit::StaticClass(), &TTimer::StaticClass()});
    TTestWindow window(nullptr);
    // Loose sits inside HintTime's block, and the text uses plain LF line ends.
    ReadComponentFromText(
        "object W: TTestWindow\n  object E1: TKOVit\n  end\n"
        "  object HintTime: TTimer\n    object Loose: TKOVit\n"
        "      KeyField = 'Nev'\n    end\n  end\nend\n",
        &window);
    ASSERT_EQ(static_cast<TControl*>(window.FindComponent("Loose"))->Parent(), nullptr);
    const QByteArray text = WriteComponentToText(&window);
    QStringList headers;
    for (const QString& line : QString::fromLatin1(text).split("\r\n")) {
        if (line.trimmed().startsWith("object "))
            headers.append(line);
    }
    // Loose comes back at the window's level after HintTime, no longer inside the timer's block.
    EXPECT_EQ(headers, QStringList({"object W: TTestWindow", "  object E1: TKOVit",
                                    "  object HintTime: TTimer", "  object Loose: TKOVit"}));
    EXPECT_TRUE(BlockLines(text, "Loose").contains("KeyField = 'Nev'"));
}

TEST(WindowWriterRoundTrip, ReadsBackAndWritesTheSameText) {
    RegisterClasses({&TKOVit::StaticClass(), &TKOVText::StaticClass(), &TKOVPicker::StaticClass(),
                     &TKOVChxBox::StaticClass(), &TKOVBtn::StaticClass(), &TTimer::StaticClass()});
    // Held in TComponentPtr so reset can destroy it before the text is read back.
    TComponentPtr<TTestWindow> window{TComponent::Create<TTestWindow>(nullptr)};
    window->SetName("frmClientMain");
    auto* edit = Place<TKOVit>(window.get(), "E1");
    edit->SetKeyField("Nev");
    auto* label = Place<TKOVText>(window.get(), "L1");
    label->SetCaption(u"N\u00e9v:"_qs);
    label->SetFocusControl(edit);
    auto* picker = Place<TKOVPicker>(window.get(), "P1");
    // Reading a picker's Time sets only the time of day: a date of today reads back as written.
    picker->SetDateTime(TDateTime(TDateTime::Today().Value + 0.25));
    picker->SetRequired(true);
    SetMethodProp(Place<TKOVBtn>(window.get(), "btnNew"), "OnClick", window.get(), "btnNewClick");
    auto* timer = new TTimer(window.get());
    timer->SetName("HintTime");
    timer->SetDesignTop(35);
    SetMethodProp(window.get(), "OnShow", window.get(), "FormShow");
    const QByteArray first = WriteComponentToText(window.get());
    // With the original gone, the name frmClientMain and every reference in the fresh window, such
    // as L1's FocusControl, come from the text alone.
    window.reset();

    TTestWindow fresh(nullptr);
    ReadComponentFromText(first, &fresh);
    EXPECT_EQ(fresh.Name(), "frmClientMain");
    EXPECT_EQ(WriteComponentToText(&fresh), first);
}

// A stored design opened and saved, again and again, keeps every value its lines hold, whatever
// the constructor or the order of the lines would give otherwise.
struct KeptCase {
    const char* name;
    const char* block;
    QStringList lines;
    QStringList written;  // what the block's lines come back as, where that is not the same
};

class WindowWriterKeeps : public ::testing::TestWithParam<KeptCase> {};

TEST_P(WindowWriterKeeps, TheLinesOfAStoredDesign) {
    RegisterClasses({&TKOVChxBox::StaticClass(), &TKOVText::StaticClass(),
                     &TSplitter::StaticClass(), &TStatusBar::StaticClass()});
    const KeptCase& c = GetParam();
    // The name frmClientMain means lines of the window itself. Any other name gets a child block
    // whose class is chosen below: C1 a check box, L1 a label, S1 a splitter, and anything else,
    // B1 here, a status bar.
    const bool window = QString(c.block) == "frmClientMain";
    QByteArray text = "object frmClientMain: TTestWindow\n";
    const QByteArray indent = window ? "  " : "    ";
    if (!window)
        text += "  object " + QByteArray(c.block) + ": " +
                (QString(c.block) == "C1"   ? "TKOVChxBox"
                 : QString(c.block) == "L1" ? "TKOVText"
                 : QString(c.block) == "S1" ? "TSplitter"
                                            : "TStatusBar") +
                "\n";
    for (const QString& line : c.lines)
        text += indent + line.toLatin1() + "\n";
    text += window ? "end\n" : "  end\nend\n";
    const QStringList expected = c.written.isEmpty() ? c.lines : c.written;
    QByteArray written = text;
    // Each round reads the previous round's output, so a value that drifts on a later save is
    // caught too.
    for (int round = 1; round <= 3; ++round) {
        TTestWindow read(nullptr);
        ReadComponentFromText(written, &read);
        written = WriteComponentToText(&read);
        const QStringList found = BlockLines(written, c.block);
        // Only presence is checked, so default lines the writer adds around the stored ones do not
        // fail a case.
        for (const QString& line : expected)
            EXPECT_TRUE(found.contains(line))
                << "round " << round << " lacks " << line.toStdString() << ": "
                << found.join(", ").toStdString();
    }
}

std::string KeptName(const ::testing::TestParamInfo<KeptCase>& info) {
    return info.param.name;
}

const QStringList WindowSize = {"Width = 544", "Height = 375"};

// The two DialogClientSize cases give the client size before and after the style, and both must
// come back as Width 542 and Height 373, whatever the line order. Font heights include the
// smallest int and 2^30. The status panel keeps a width of -1.
INSTANTIATE_TEST_SUITE_P(
    Lines, WindowWriterKeeps,
    ::testing::Values(
        KeptCase{
            "DialogSize", "frmClientMain", WindowSize + QStringList{"BorderStyle = bsDialog"}, {}},
        KeptCase{
            "NoBorderSize", "frmClientMain", WindowSize + QStringList{"BorderStyle = bsNone"}, {}},
        KeptCase{"ToolWindowSize",
                 "frmClientMain",
                 WindowSize + QStringList{"BorderStyle = bsToolWindow"},
                 {}},
        KeptCase{"SizeToolWindowSize",
                 "frmClientMain",
                 WindowSize + QStringList{"BorderStyle = bsSizeToolWin"},
                 {}},
        KeptCase{
            "SingleSize", "frmClientMain", WindowSize + QStringList{"BorderStyle = bsSingle"}, {}},
        KeptCase{"DialogClientSizeAfterTheStyle",
                 "frmClientMain",
                 {"BorderStyle = bsDialog", "ClientHeight = 348", "ClientWidth = 536"},
                 {"Width = 542", "Height = 373", "BorderStyle = bsDialog"}},
        KeptCase{"DialogClientSizeBeforeTheStyle",
                 "frmClientMain",
                 {"ClientHeight = 348", "ClientWidth = 536", "BorderStyle = bsDialog"},
                 {"Width = 542", "Height = 373", "BorderStyle = bsDialog"}},
        KeptCase{"WindowColor", "frmClientMain", {"Color = clWindow"}, {}},
        KeptCase{"WindowButtonFaceColor", "frmClientMain", {"Color = clBtnFace"}, {}},
        KeptCase{"CheckBoxColor", "C1", {"Color = clWindow", "ParentColor = False"}, {}},
        KeptCase{"LabelColor", "L1", {"Color = clWindow", "ParentColor = False"}, {}},
        KeptCase{"SplitterColor", "S1", {"Color = clWindow", "ParentColor = False"}, {}},
        KeptCase{"ExtremeFontHeight", "L1", {"Font.Height = -2147483648"}, {}},
        KeptCase{"LargeFontHeight", "L1", {"Font.Height = 1073741824"}, {}},
        KeptCase{"StatusPanelWidth", "B1", {"Panels = <", "item", "Width = -1", "end>"}, {}}),
    KeptName);

// Sizes that no screen can show, as a hand-edited design may hold them: the window shows in
// moments (a picker painted at its full height would never finish) and writes back the stored
// values, also where the layout had to stop a sum at int's limits.
class WindowWriterExtremeBounds : public ::testing::TestWithParam<QStringList> {};

TEST_P(WindowWriterExtremeBounds, ShowQuicklyAndWriteBackUnchanged) {
    RegisterClasses({&TKOVit::StaticClass(), &TKOVText::StaticClass(), &TKOVPicker::StaticClass(),
                     &TPanel::StaticClass()});
    const QStringList& window = GetParam();
    const QStringList picker = {"Left = 8", "Top = 16", "Width = 96", "Height = 2147483647"};
    // E1 is as wide as an int allows and is anchored right. E2's left, 2147483000, plus its width,
    // 2147483647, is past the int maximum. L1 fills every field with the largest int inside a
    // bottom-aligned panel of the same size.
    const QStringList edit = {"Left = 120", "Top = 16", "Width = 2147483647", "Height = 21",
                              "Anchors = [akLeft, akTop, akRight]"};
    const QStringList farEdit = {"Left = 2147483000", "Top = -2147483648", "Width = 2147483647",
                                 "Height = 21", "Anchors = [akRight, akBottom]"};
    const QStringList label = {"Left = 2147483647", "Top = 2147483647", "Width = 2147483647",
                               "Height = 2147483647", "Anchors = [akRight, akBottom]"};
    // Indents every entry and ends each with a newline: {"A", "B"} with two spaces gives "  A\n
    // B\n".
    const auto lines = [](const QStringList& list, const char* indent) {
        return (indent + list.join(QString("\n") + indent) + "\n").toLatin1();
    };
    // Visible = True makes the window show as it is read; the ASSERT on Showing checks this before
    // the timing means anything.
    const QByteArray text =
        "object frmClientMain: TTestWindow\n" + lines(window, "  ") + "  Visible = True\n" +
        "  object P1: TKOVPicker\n" + lines(picker, "    ") + "  end\n" + "  object E1: TKOVit\n" +
        lines(edit, "    ") + "  end\n" + "  object E2: TKOVit\n" + lines(farEdit, "    ") +
        "  end\n" +
        "  object Panel1: TPanel\n    Width = 2147483647\n    Height = 2147483647\n"
        "    Align = alBottom\n" +
        "    object L1: TKOVText\n      AutoSize = False\n" + lines(label, "      ") +
        "    end\n  end\nend\n";
    TTestWindow shown(nullptr);
    QElapsedTimer clock;
    clock.start();
    ReadComponentFromText(text, &shown);
    ASSERT_TRUE(shown.Showing());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.Widget()));
    // Repaints the picker and processes pending events, so its painting falls inside the timed
    // span.
    dynamic_cast<TControl*>(shown.FindComponent("P1"))->Repaint();
    QApplication::processEvents();
    EXPECT_LT(clock.elapsed(), 5000);

    const QByteArray written = WriteComponentToText(&shown);
    // Returns an empty string when every expected line is present. Otherwise it returns the first
    // missing line with the block's lines, so a failing EXPECT_EQ prints what is absent.
    const auto holds = [&written](const QString& block, const QStringList& expected) {
        const QStringList found = BlockLines(written, block);
        for (const QString& line : expected) {
            if (!found.contains(line))
                return block + " lacks " + line + ": " + found.join(", ");
        }
        return QString();
    };
    EXPECT_EQ(holds("frmClientMain", window), "");
    EXPECT_EQ(holds("P1", picker), "");
    EXPECT_EQ(holds("E1", edit), "");
    EXPECT_EQ(holds("E2", farEdit), "");
    EXPECT_EQ(holds("L1", label), "");
}

// The most memory the process has held, from the kernel's count.
qint64 PeakResidentBytes() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return 0;
}

// A picker and a button far larger than their window show in moments and with little memory:
// only what the window can show is painted. Their sizes are written back as stored.
TEST(WindowWriterHugeControls, ShowQuicklyAndCheaply) {
    RegisterClasses({&TKOVPicker::StaticClass(), &TKOVBtn::StaticClass()});
    const QStringList huge = {"Width = 16000", "Height = 16000"};
    const QByteArray text =
        "object frmClientMain: TTestWindow\n"
        "  Width = 544\n  Height = 375\n  Visible = True\n"
        "  object P1: TKOVPicker\n    Left = 8\n    Top = 16\n"
        "    Width = 16000\n    Height = 16000\n  end\n"
        "  object B1: TKOVBtn\n    Left = 100\n    Top = 40\n"
        "    Width = 16000\n    Height = 16000\n  end\n"
        "end\n";
    // Taken before the window exists. The high-water mark only grows, so the later difference is
    // how far reading and showing raised the peak.
    const qint64 before = PeakResidentBytes();
    QElapsedTimer clock;
    clock.start();
    TTestWindow shown(nullptr);
    ReadComponentFromText(text, &shown);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.Widget()));
    shown.Widget()->repaint();
    QApplication::processEvents();
    EXPECT_LT(clock.elapsed(), 1500);
    // 64 MiB is 67108864 bytes, less than the 256 million pixels of one 16000 by 16000 control
    // even at one byte each, so painting either control whole would exceed it.
    EXPECT_LT(PeakResidentBytes() - before, qint64(64) << 20);
    const QByteArray written = WriteComponentToText(&shown);
    for (const char* name : {"P1", "B1"}) {
        const QStringList lines = BlockLines(written, name);
        for (const QString& line : huge)
            EXPECT_TRUE(lines.contains(line)) << name << " " << lines.join(", ").toStdString();
    }
}

// The window itself appears once at an ordinary size and position and once at the int limits, so
// the controls' extremes are checked inside both.
INSTANTIATE_TEST_SUITE_P(
    Window, WindowWriterExtremeBounds,
    ::testing::Values(QStringList{"Left = 200", "Top = 107", "Width = 544", "Height = 375"},
                      QStringList{"Left = 2147483000", "Top = -2147483648", "Width = 2147483647",
                                  "Height = 2147483647"}));

}  // namespace
