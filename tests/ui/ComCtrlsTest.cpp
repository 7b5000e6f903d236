// Date picker, page control and status bar with real input.

#include "StdControlsSupport.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QRegion>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

// --- date picker -----------------------------------------------------------------------------

class DateTimePickerTest : public ::testing::Test {
  protected:
    // Each test gets a picker on a shown window that logs each of its three events by name and
    // starts at 14 Feb 2003 10:30. The handlers are connected before that first set, so tests that
    // expect an empty log also show that setting the value from code raises nothing.
    void SetUp() override {
        picker = window.Place(new TDateTimePicker(window.Form()));
        picker->OnChange = [this](TObject*) { log << "Change"; };
        picker->OnDropDown = [this](TObject*) { log << "DropDown"; };
        picker->OnCloseUp = [this](TObject*) { log << "CloseUp"; };
        picker->SetDateTime(TDateTime::FromDateTime(QDateTime(QDate(2003, 2, 14), QTime(10, 30))));
    }

    // The first QCheckBox child of the picker's widget. The tests read it whether it is shown or
    // not.
    QCheckBox* Box() const { return picker->Widget()->findChild<QCheckBox*>(); }

    TShownWindow window;
    TDateTimePicker* picker = nullptr;
    // Event names in the order the handlers ran. Tests compare the list whole, so an extra or
    // missing event fails them.
    QStringList log;
};

// SetTime keeps the day and takes only the fraction of its value: 0.25 of a day is 6:00, so
// 40000.25 leaves 14 Feb 2003 and gives 6:00, and Time() then reads back that whole date plus
// 0.25. SetDate then replaces the day but keeps 6:00. The "Time" property set through RTTI with
// 37666.5 takes its half day, 12:00, and again leaves the day alone.
TEST_F(DateTimePickerTest, TimeSetsOnlyTheTimeOfDayAndDateOnlyTheDay) {
    picker->SetTime(TDateTime(40000.25));
    EXPECT_EQ(picker->DateTime().Date(), QDate(2003, 2, 14));
    EXPECT_EQ(picker->DateTime().Time(), QTime(6, 0));
    EXPECT_DOUBLE_EQ(picker->Time().Value, TDateTime::FromDate(QDate(2003, 2, 14)).Value + 0.25);
    picker->SetDate(TDateTime::FromDate(QDate(1999, 12, 31)));
    EXPECT_EQ(picker->DateTime().Date(), QDate(1999, 12, 31));
    EXPECT_EQ(picker->DateTime().Time(), QTime(6, 0));
    EXPECT_DOUBLE_EQ(picker->Date().Value, TDateTime::FromDate(QDate(1999, 12, 31)).Value);
    SetPropValue(picker, "Time", 37666.5);
    EXPECT_EQ(picker->DateTime().Date(), QDate(1999, 12, 31));
    EXPECT_EQ(picker->DateTime().Time(), QTime(12, 0));
    // None of these changes made by code raise OnChange, OnDropDown or OnCloseUp.
    EXPECT_TRUE(log.isEmpty());
}

// Year 1500 is a day the picker cannot hold, so SetDate throws EDateTimeError with this message.
// ADD_FAILURE records the case where the call returns instead.
TEST_F(DateTimePickerTest, ADayThePickerCannotShowFails) {
    try {
        picker->SetDate(TDateTime::FromDate(QDate(1500, 1, 1)));
        ADD_FAILURE();
    } catch (const EDateTimeError& e) {
        EXPECT_STREQ(e.what(), "Failed to set calendar date or time");
    }
    // The failed set must leave the earlier day in place.
    EXPECT_EQ(picker->DateTime().Date(), QDate(2003, 2, 14));
}

// The box is hidden until ShowCheckbox is set, and it appears ticked. Unticking it from code
// raises no Change.
TEST_F(DateTimePickerTest, CheckBoxShowsOnlyWithShowCheckbox) {
    EXPECT_FALSE(Box()->isVisible());
    picker->SetShowCheckbox(true);
    EXPECT_TRUE(Box()->isVisible());
    EXPECT_TRUE(Box()->isChecked());
    picker->SetChecked(false);
    EXPECT_FALSE(Box()->isChecked());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(DateTimePickerTest, UserTickingTheBoxChanges) {
    picker->SetShowCheckbox(true);
    // A click 4 pixels in from the box's left edge, halfway down, toggles it. Each toggle by the
    // user raises one Change.
    QTest::mouseClick(Box(), Qt::LeftButton, {}, QPoint(4, Box()->height() / 2));
    EXPECT_FALSE(picker->Checked());
    QTest::mouseClick(Box(), Qt::LeftButton, {}, QPoint(4, Box()->height() / 2));
    EXPECT_TRUE(picker->Checked());
    EXPECT_EQ(log, QStringList({"Change", "Change"}));
}

// Space unticks and ticks from the keyboard, leaving the date alone; a picker without its box
// takes no such key.
TEST_F(DateTimePickerTest, SpaceUnticksAndTicksTheBox) {
    picker->SetShowCheckbox(true);
    // Keys go to whichever widget took the focus, which may be a child of the picker rather than
    // its top widget.
    picker->SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(picker->Checked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(picker->Checked());
    EXPECT_EQ(picker->DateTime().Date(), QDate(2003, 2, 14));
    EXPECT_EQ(log, QStringList({"Change", "Change"}));
    // With the box hidden, Space must leave Checked as it was.
    picker->SetShowCheckbox(false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(picker->Checked());
}

// Arrow-up steps the part of the date under the caret. That changes the date (the test only asks
// that it differs) and ticks the unticked box, raising a single Change.
TEST_F(DateTimePickerTest, TypingInTheDateChangesAndTicks) {
    picker->SetShowCheckbox(true);
    picker->SetChecked(false);
    picker->SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_TRUE(picker->Checked());
    EXPECT_NE(picker->DateTime().Date(), QDate(2003, 2, 14));
    EXPECT_EQ(log, QStringList({"Change"}));
}

// A click 6 pixels in from the right edge, halfway down, hits the drop-down button. Escape in the
// calendar closes it. No day was picked, so the log holds only DropDown and then CloseUp.
TEST_F(DateTimePickerTest, CalendarOpeningAndClosingRaiseDropDownAndCloseUp) {
    auto* edit = static_cast<QDateTimeEdit*>(picker->Widget());
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(picker->Width() - 6, picker->Height() / 2));
    EXPECT_TRUE(picker->DroppedDown());
    QTest::keyClick(edit->calendarWidget(), Qt::Key_Escape);
    EXPECT_FALSE(picker->DroppedDown());
    EXPECT_EQ(log, QStringList({"DropDown", "CloseUp"}));
}

// The position of the day's digits in the picker's text.
int DayPosition(QDateTimeEdit* edit) {
    auto* text = edit->findChild<QLineEdit*>();
    // Selecting the day section is the way to learn where its digits start in the line edit. In a
    // yyyy-mm-dd text such as 2003-02-14 the start is 8.
    edit->setSelectedSection(QDateTimeEdit::DaySection);
    const int start = text->selectionStart();
    // The selection is cleared and the caret put at 0, so the caller's click starts from a plain
    // caret and not from this selection.
    text->deselect();
    text->setCursorPosition(0);
    return start;
}

// A point inside the text box whose click puts the caret at that position.
QPoint PointBefore(QLineEdit* edit, int position) {
    // Scans from x = 0 across the middle row and returns the first pixel whose click would put the
    // caret at the position. If no pixel does, it records a failure and returns (0, 0).
    for (int x = 0; x < edit->width(); ++x) {
        const QPoint point(x, edit->height() / 2);
        if (edit->cursorPositionAt(point) == position)
            return point;
    }
    ADD_FAILURE() << "no point for position " << position;
    return {};
}

TEST_F(DateTimePickerTest, AClickIntoTheTextChoosesThePartToTypeInto) {
    picker->SetShowCheckbox(true);
    // 96 pixels is the width that designs give a picker.
    picker->SetWidth(96);
    auto* edit = static_cast<QDateTimeEdit*>(picker->Widget());
    auto* text = edit->findChild<QLineEdit*>();
    // Between the day's two digits.
    const QPoint day = PointBefore(text, DayPosition(edit) + 1);
    QTest::mouseClick(text, Qt::LeftButton, {}, day);
    EXPECT_EQ(edit->currentSection(), QDateTimeEdit::DaySection);
    // Typing 3 in the day section and leaving it with Tab commits day 3, so 14 Feb becomes 3 Feb.
    // The box stays ticked and one Change is raised.
    QTest::keyClick(text, Qt::Key_3);
    QTest::keyClick(text, Qt::Key_Tab);
    EXPECT_EQ(picker->DateTime().Date(), QDate(2003, 2, 3));
    EXPECT_TRUE(picker->Checked());
    EXPECT_EQ(log, QStringList({"Change"}));
}

// A picker shows its date in the process's short date form, as the grid does, whatever the
// locale; the client's form shows whole in the 96 pixels that designs give a picker, check box
// and button included. The picture is kept beside the test for a look.
TEST(DateTimePickerFormat, ShowsTheProcesssShortDateWhole) {
    // Each case names a default locale, the short date format and separator put into
    // FormatSettings, and the text expected for 14 Feb 2003. The three yyyy-mm-dd rows show the
    // same text under Hungarian, C and US locales. In "yyyy/mm/dd/" each '/' becomes the separator
    // '.', which gives "2003.02.14.". In "dd'mm'yyyy" the apostrophes show as they stand and mm
    // still gives the month.
    const struct {
        const char* Locale;
        const char* Format;
        char Separator;
        const char* Shown;
    } cases[] = {{"hu_HU", "yyyy-mm-dd", '-', "2003-02-14"},
                 {"C", "yyyy-mm-dd", '-', "2003-02-14"},
                 {"en_US", "yyyy-mm-dd", '-', "2003-02-14"},
                 {"hu_HU", "yyyy/mm/dd/", '.', "2003.02.14."},
                 {"C", "d/m/yy", '/', "14/2/03"},
                 {"C", "dd'mm'yyyy", '/', "14'02'2003"}};
    // The loop uses only EXPECT, so it always reaches the lines that put back the saved locale and
    // settings for the tests that follow.
    const QLocale savedLocale;
    const TFormatSettings savedSettings = FormatSettings();
    for (const auto& c : cases) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.Locale)));
        FormatSettings().ShortDateFormat = QString::fromLatin1(c.Format);
        FormatSettings().DateSeparator = QLatin1Char(c.Separator);
        // Each case builds its own window and picker, so nothing from one case carries into the
        // next.
        TShownWindow window;
        // The width check is made in this face and this size.
        window.Form()->Font()->SetName(QStringLiteral("MS Sans Serif"));
        window.Form()->Font()->SetHeight(-11);
        auto* picker = window.Place(TComponent::Create<TDateTimePicker>(window.Form()));
        picker->SetShowCheckbox(true);
        picker->SetWidth(96);
        picker->SetDate(TDateTime::FromDate(QDate(2003, 2, 14)));
        auto* text = picker->Widget()->findChild<QLineEdit*>();
        EXPECT_EQ(text->text(), QString::fromLatin1(c.Shown)) << c.Locale << " " << c.Format;
        // With the caret at the end, painted, the beginning still shows: nothing is cut.
        text->end(false);
        text->repaint();
        // Three pixels past the left margin must still map to position 0 while the caret is at the
        // end. Otherwise the text has scrolled and its start is cut off.
        const int left = text->textMargins().left() + 3;
        EXPECT_EQ(text->cursorPositionAt(QPoint(left, text->height() / 2)), 0) << c.Format;
        // Pictures are saved only for the '-' rows, one per locale, as picker-96-<locale>.png in
        // the test output directory.
        if (c.Separator == '-')
            picker->Widget()->grab().save(
                QDir(DOSSIVA_TEST_OUTPUT_DIR)
                    .filePath(
                        QStringLiteral("picker-96-%1.png").arg(QString::fromLatin1(c.Locale))));
    }
    // The saved locale and format settings are restored after the loop.
    QLocale::setDefault(savedLocale);
    FormatSettings() = savedSettings;
}

// --- page control ----------------------------------------------------------------------------

class PageControlTest : public ::testing::Test {
  protected:
    // The control is 536 by 329 with flat buttons and three sheets. The handlers are connected
    // only after the sheets are added. OnChanging logs the page still active, checks that the
    // sender is the control, and answers with allowChange. OnChange logs the page that is now
    // active.
    void SetUp() override {
        pages = window.Place(new TPageControl(window.Form()), 0, 0);
        pages->SetBounds(0, 0, 536, 329);
        pages->SetStyle(TTabStyle::tsFlatButtons);
        for (const char* caption : {"Felvitel", "Keres\u00e9s", "Harmadik"}) {
            auto* sheet = new TTabSheet(window.Form());
            sheet->SetPageControl(pages);
            sheet->SetCaption(QString::fromUtf8(caption));
            sheets << sheet;
        }
        pages->OnChanging = [this](TObject* sender, bool& allow) {
            EXPECT_EQ(sender, pages);
            // Inside OnChanging, ActivePage() is still the page being left. The user-change test
            // relies on this when it expects "Changing Felvitel".
            log << "Changing " + pages->ActivePage()->Caption();
            allow = allowChange;
        };
        pages->OnChange = [this](TObject*) { log << "Change " + pages->ActivePage()->Caption(); };
    }

    // Clicks the centre of the tab's rectangle on the QTabBar child, so the change goes the way a
    // real user's click does.
    void ClickTab(int index) {
        QTabBar* tabs = pages->Widget()->findChild<QTabBar*>();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }

    TShownWindow window{536, 348};
    TPageControl* pages = nullptr;
    QList<TTabSheet*> sheets;
    QStringList log;
    // The answer OnChanging gives. One test sets it to false to refuse the change.
    bool allowChange = true;
};

// Sheets keep the order they joined in, each has the control as its parent, and the first is
// active and is the only one visible. Index 3 is one past the end and throws EListError.
TEST_F(PageControlTest, PagesInOrderTheFirstActive) {
    ASSERT_EQ(pages->PageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pages->Pages(i), sheets[i]);
        EXPECT_EQ(sheets[i]->PageIndex(), i);
        EXPECT_EQ(sheets[i]->Parent(), pages);
    }
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    EXPECT_TRUE(sheets[0]->Widget()->isVisible());
    EXPECT_FALSE(sheets[1]->Widget()->isVisible());
    EXPECT_THROW(pages->Pages(3), EListError);
}

// The starting design's page control: its pages fill it less 4 pixels around and the row of
// buttons, each page whether it shows or not, so that a page that never showed lays out its
// controls as one that did.
TEST_F(PageControlTest, PagesFillTheAreaBelowTheButtons) {
    // Worked numbers: 536 less 4 on each side gives 528. The pages start at 27, under the buttons,
    // and 329 − 27 − 4 gives a height of 298. The bottom-aligned panel of height 120 then sits at
    // 298 − 120 = 178, on a sheet that was never shown.
    auto* grid = new TPanel(window.Form());
    grid->SetParent(sheets[2]);
    grid->SetBounds(0, 0, 100, 120);
    grid->SetAlign(TAlign::alBottom);
    for (TTabSheet* sheet : sheets)
        EXPECT_EQ(sheet->BoundsRect(), Bounds(4, 27, 528, 298)) << sheet->PageIndex();
    EXPECT_EQ(grid->BoundsRect(), Bounds(0, 178, 528, 120));
    pages->SetActivePage(sheets[1]);
    EXPECT_EQ(sheets[1]->BoundsRect(), Bounds(4, 27, 528, 298));
    // After shrinking by 100 each way the pages are 428 by 198, and the panel moves to 198 − 120 =
    // 78.
    pages->SetBounds(0, 0, 436, 229);
    for (TTabSheet* sheet : sheets)
        EXPECT_EQ(sheet->BoundsRect(), Bounds(4, 27, 428, 198)) << sheet->PageIndex();
    EXPECT_EQ(grid->BoundsRect(), Bounds(0, 78, 428, 120));
}

// Tabs that do not fit wrap into more rows, each filling the width; the pages start below
// them all, and a click on any row picks its tab.
TEST_F(PageControlTest, MultiLineWrapsTabsIntoRows) {
    // Nine long captions are added so the tabs cannot fit on one row. Each style is checked the
    // same way.
    pages->SetMultiLine(true);
    EXPECT_EQ(pages->RowCount(), 1);
    for (int i = 0; i < 9; ++i) {
        auto* sheet = new TTabSheet(window.Form());
        sheet->SetPageControl(pages);
        sheet->SetCaption(QStringLiteral("Iktatott levelek %1").arg(i));
        sheets << sheet;
    }
    for (TTabStyle style : {TTabStyle::tsTabs, TTabStyle::tsButtons, TTabStyle::tsFlatButtons}) {
        pages->SetStyle(style);
        ASSERT_GT(pages->RowCount(), 1);
        QRegion covered;
        int bottom = 0;
        for (int i = 0; i < pages->PageCount(); ++i) {
            const TRect r = pages->TabRect(i);
            // Built from width and height, so QRect's right() and bottom() give the last pixel
            // inside the tab. The page area must then start strictly below the lowest tab.
            const QRect rect(r.Left, r.Top, r.Width(), r.Height());
            EXPECT_FALSE(rect.isEmpty());
            EXPECT_GE(rect.left(), 0);
            EXPECT_LE(rect.right(), pages->Width());
            EXPECT_FALSE(covered.intersects(rect)) << i;
            covered += rect;
            bottom = std::max(bottom, rect.bottom());
        }
        EXPECT_GT(pages->DisplayRect().Top, bottom);
        EXPECT_EQ(sheets[0]->Top(), pages->DisplayRect().Top);
        const TRect last = pages->TabRect(pages->PageCount() - 1);
        // Two pixels inside the last tab's corner must map back to its index.
        EXPECT_EQ(pages->IndexOfTabAt(last.Left + 2, last.Top + 2), pages->PageCount() - 1);
        QTabBar* tabs = pages->Widget()->findChild<QTabBar*>();
        const QPoint centre((last.Left + last.Right) / 2, (last.Top + last.Bottom) / 2);
        // The centre is in the control's coordinates, so it is mapped into the tab bar before the
        // click.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->mapFrom(pages->Widget(), centre));
        EXPECT_EQ(pages->ActivePage(), sheets.last());
        // Going back to the first page makes the next style's click a real change.
        pages->SetActivePage(sheets[0]);
    }
    pages->SetMultiLine(false);
    EXPECT_EQ(pages->RowCount(), 1);
}

// Setting the active page from code raises neither event, yet the tab bar's current index follows
// it.
TEST_F(PageControlTest, ProgramSettingTheActivePageAsksNobody) {
    pages->SetActivePage(sheets[2]);
    EXPECT_EQ(pages->ActivePageIndex(), 2);
    pages->SetActivePageIndex(1);
    EXPECT_EQ(pages->ActivePage(), sheets[1]);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(pages->Widget()->findChild<QTabBar*>()->currentIndex(), 1);
}

// A user click logs OnChanging with the page being left, then OnChange with the new page.
TEST_F(PageControlTest, UserChangeAsksFirstThenTellsAfter) {
    ClickTab(1);
    EXPECT_EQ(pages->ActivePage(), sheets[1]);
    EXPECT_EQ(log, QStringList({"Changing Felvitel", "Change Keres\u00e9s"}));
}

// When OnChanging refuses, the active page, the tab bar's index and the pages' visibility all stay
// as they were, and only the Changing entry is logged.
TEST_F(PageControlTest, RefusedChangeChangesNothing) {
    allowChange = false;
    ClickTab(1);
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    EXPECT_EQ(pages->Widget()->findChild<QTabBar*>()->currentIndex(), 0);
    EXPECT_TRUE(sheets[0]->Widget()->isVisible());
    EXPECT_FALSE(sheets[1]->Widget()->isVisible());
    EXPECT_EQ(log, QStringList({"Changing Felvitel"}));
}

// Hiding the active page's tab, with sheet 1's tab already hidden, moves the page to sheet 2.
// Moving sheet 2 to index 0 keeps it active at its new index. Deleting the active sheet leaves two
// pages and none active. No step raises an event.
TEST_F(PageControlTest, HiddenTabsAndRemovedPages) {
    sheets[1]->SetTabVisible(false);
    EXPECT_FALSE(pages->Widget()->findChild<QTabBar*>()->isTabVisible(1));
    sheets[0]->SetTabVisible(false);
    EXPECT_EQ(pages->ActivePage(), sheets[2]);
    sheets[2]->SetPageIndex(0);
    EXPECT_EQ(pages->Pages(0), sheets[2]);
    EXPECT_EQ(pages->ActivePageIndex(), 0);
    delete sheets[2];
    EXPECT_EQ(pages->PageCount(), 2);
    EXPECT_EQ(pages->ActivePage(), nullptr);
    sheets[1]->SetTabVisible(true);
    pages->SetActivePage(sheets[1]);
    EXPECT_EQ(pages->ActivePage(), sheets[1]);
    EXPECT_TRUE(log.isEmpty());
}

// Enter clicks the default button of the page on show only.
TEST_F(PageControlTest, DefaultButtonOfAHiddenPageIgnoresEnter) {
    QStringList clicks;
    const auto button = [&](TTabSheet* sheet, TBitBtnKind kind, bool isDefault, const char* name) {
        auto* b = new TBitBtn(window.Form());
        b->SetParent(sheet);
        b->SetKind(kind);
        b->SetDefault(isDefault);
        // The click log is captured by reference and lives until the test ends.
        b->OnClick = [&clicks, name](TObject*) { clicks << name; };
        return b;
    };
    button(sheets[0], TBitBtnKind::bkOK, true, "btnSave");
    TBitBtn* search = button(sheets[1], TBitBtnKind::bkCustom, true, "btnSearch");
    auto* box = new TCheckBox(window.Form());
    box->SetParent(sheets[1]);
    // With sheet 1 showing and its check box focused, Return clicks only sheet 1's default button.
    pages->SetActivePage(sheets[1]);
    box->SetFocus();
    QTest::keyClick(box->Widget(), Qt::Key_Return);
    EXPECT_EQ(clicks, QStringList({"btnSearch"}));
    search->SetFocus();
    // After switching to sheet 0, Return sent to whatever then has the focus must click btnSave,
    // not the hidden sheet's btnSearch.
    pages->SetActivePage(sheets[0]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(clicks, QStringList({"btnSearch", "btnSave"}));
}

TEST_F(PageControlTest, FreeingThePageControlFreesItsPages) {
    // The sheets belong to the form, so the count of 0 shows that deleting the control frees its
    // sheets and the button on one of them.
    auto* label = new TBitBtn(window.Form());
    label->SetParent(sheets[0]);
    delete pages;
    EXPECT_EQ(window.Form()->ComponentCount(), 0);
}

// --- status bar ------------------------------------------------------------------------------

TEST(StatusBar, SitsAtTheBottomWithItsPanels) {
    // In a 536 by 348 window the bar takes the bottom 19 pixels: 348 − 19 = 329. A new panel is 50
    // wide.
    TShownWindow window(536, 348);
    auto* bar = window.Place(new TStatusBar(window.Form()));
    EXPECT_EQ(bar->BoundsRect(), Bounds(0, 329, 536, 19));
    TStatusPanel* panel = bar->Panels()->Add();
    EXPECT_EQ(panel->Width(), 50);
    panel->SetText("K\u00e9sz");
    // Assign copies the panels into a collection that has no owner, and SetPanels copies them
    // back, which leaves one panel.
    TStatusPanels copy(nullptr);
    copy.Assign(bar->Panels());
    EXPECT_EQ(copy.Items(0)->Text(), "K\u00e9sz");
    bar->SetPanels(&copy);
    EXPECT_EQ(bar->Panels()->Count(), 1);
}

}  // namespace
