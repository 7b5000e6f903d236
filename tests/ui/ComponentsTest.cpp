// Timers, popup menus and the hint window.

#include "UiStandIns.h"
#include "platform/ui/HintWindow.h"
#include "platform/ui/Timer.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The timer ticks without SetEnabled being called. After it is disabled, 60 ms (three intervals)
// must pass with no tick, and Running reports false.
TEST(Timer, TicksEveryIntervalWhileEnabled) {
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&ticks](TObject*) { ++ticks; };
    timer.SetInterval(20);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 2000));
    timer.SetEnabled(false);
    const int stopped = ticks;
    QTest::qWait(60);
    EXPECT_EQ(ticks, stopped);
    EXPECT_FALSE(timer.Running());
}

TEST(Timer, EnablingARunningTimerDoesNotRestartIt) {
    TTimer timer(nullptr);
    QElapsedTimer clock;
    qint64 firstTick = -1;
    timer.OnTimer = [&](TObject*) {
        if (firstTick < 0)
            firstTick = clock.elapsed();
    };
    // The interval is 150 ms. Enabling again at 100 ms must not restart it: the first tick has to
    // come before 240 ms, whereas a restart would put it near 100 + 150 = 250.
    timer.SetInterval(150);
    clock.start();
    QTest::qWait(100);
    timer.SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return firstTick >= 0; }, 2000));
    EXPECT_LT(firstTick, 240);
}

// The handler deletes its own timer. The extra 20 ms wait lets any events still queued for the
// timer run after the delete.
TEST(Timer, TickMayFreeTheTimer) {
    auto* timer = new TTimer(nullptr);
    bool freed = false;
    timer->OnTimer = [&](TObject* sender) {
        delete static_cast<TTimer*>(sender);
        freed = true;
    };
    timer->SetInterval(5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return freed; }, 2000));
    QTest::qWait(20);
}

// A timer in design mode must not tick even once in 40 ms, which is eight of its intervals.
TEST(Timer, DesignedTimerDoesNotTick) {
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&ticks](TObject*) { ++ticks; };
    timer.SetDesigning(true);
    timer.SetInterval(5);
    QTest::qWait(40);
    EXPECT_EQ(ticks, 0);
}

class PopupTest : public ::testing::Test {
  protected:
    // The popup belongs to the form and has one item. The form is shown and made active so that
    // mouse input reaches its controls.
    void SetUp() override {
        form = TComponent::Create<TLogForm>(nullptr);
        popup = new TPopupMenu(form);
        popup->SetName("CompPopup");
        item = new TMenuItem(popup);
        item->SetCaption("Törlés");
        popup->Items()->Add(item);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
    }
    // Frees the form made in SetUp.
    void TearDown() override { form->Free(); }

    // Sends a right click and then an explicit context-menu event at the same point, with its
    // global position taken from the control's widget.
    void RightClick(TControl* control) {
        QTest::mouseClick(control->Widget(), Qt::RightButton, {}, QPoint(4, 4));
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4),
                                control->Widget()->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(control->Widget(), &event);
    }

    TLogForm* form = nullptr;
    TPopupMenu* popup = nullptr;
    TMenuItem* item = nullptr;
};

TEST_F(PopupTest, RightClickOpensTheMenuAndNamesTheControl) {
    form->Edit2->SetPopupMenu(popup);
    RightClick(form->Edit2);
    EXPECT_EQ(popup->PopupComponent(), form->Edit2);
    // OpenMenu gives the QMenu built from the items. Triggering its one action runs the item's
    // OnClick while PopupComponent still names the control that was clicked.
    QMenu* menu = popup->OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().first()->text(), "Törlés");
    TComponent* clickedOn = nullptr;
    item->OnClick = [&](TObject*) { clickedOn = popup->PopupComponent(); };
    menu->actions().first()->trigger();
    EXPECT_EQ(clickedOn, form->Edit2);
}

// Edit1 has no menu of its own, so a right click on it uses the form's menu, and the form, not
// Edit1, becomes the popup component.
TEST_F(PopupTest, ControlWithoutMenuShowsItsParents) {
    form->SetPopupMenu(popup);
    RightClick(form->Edit1);
    EXPECT_EQ(popup->PopupComponent(), form);
}

// Freeing a menu that two controls link to clears both links.
TEST_F(PopupTest, FreeingTheMenuClearsEveryLink) {
    form->Edit1->SetPopupMenu(popup);
    form->Edit2->SetPopupMenu(popup);
    RightClick(form->Edit1);
    delete popup;
    EXPECT_EQ(form->Edit1->PopupMenu(), nullptr);
    EXPECT_EQ(form->Edit2->PopupMenu(), nullptr);
}

TEST_F(PopupTest, FreeingThePopupComponentClearsIt) {
    form->Edit2->SetPopupMenu(popup);
    RightClick(form->Edit2);
    // The form's field is nulled so nothing later reaches the freed control through it.
    delete form->Edit2;
    form->Edit2 = nullptr;
    EXPECT_EQ(popup->PopupComponent(), nullptr);
}

TEST_F(PopupTest, ItemsAreHeldByTheirMenu) {
    // An item owned by the form but given the popup as its parent component joins the popup's
    // items. Deleting it takes it out again.
    auto* sub = new TMenuItem(form);
    sub->SetParentComponent(popup);
    EXPECT_EQ(popup->Items()->Count(), 2);
    EXPECT_EQ(sub->GetParentComponent(), popup);
    delete sub;
    EXPECT_EQ(popup->Items()->Count(), 1);
}

TEST(HintWindow, SizeWrapsWithinTheGreatestWidth) {
    THintWindow hint(nullptr);
    // At a width of 1000 the text fits on one line, and the rectangle starts at (0, 0).
    const TRect one = hint.CalcHintRect(1000, "Az azonosító érvénytelen");
    EXPECT_EQ(one.Left, 0);
    EXPECT_EQ(one.Top, 0);
    // Two thirds of the one-line width forces a wrap. If one line were 150 wide, the limit would
    // be 100. The wrapped rectangle must fit within the limit and be taller.
    const int maxWidth = one.Width() * 2 / 3;  // room for the longest word
    const TRect wrapped = hint.CalcHintRect(maxWidth, "Az azonosító érvénytelen");
    EXPECT_LE(wrapped.Width(), maxWidth);
    EXPECT_GT(wrapped.Height(), one.Height());
}

TEST(HintWindow, ShownOnTopWithoutTakingTheFocusAndHidden) {
    TLogForm form(nullptr);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()));
    form.Edit2->SetFocus();
    form.Log.clear();
    form.Watch(form.Edit2);
    THintWindow hint(nullptr);
    EXPECT_FALSE(hint.Showing());
    // The hint goes under Edit2's bottom-left corner in screen coordinates, sized by CalcHintRect
    // for Edit2's width.
    const TPoint at = form.Edit2->ClientToScreen(TPoint{0, form.Edit2->Height()});
    TRect rect = hint.CalcHintRect(form.Edit2->Width(), "Az azonosító érvénytelen");
    rect = Bounds(at.X, at.Y, rect.Width(), rect.Height());
    hint.ActivateHint(rect, "Az azonosító érvénytelen");
    QTest::qWait(20);
    EXPECT_TRUE(hint.Showing());
    EXPECT_TRUE(hint.Widget()->isVisible());
    EXPECT_EQ(hint.Widget()->geometry(), QRect(at.X, at.Y, rect.Width(), rect.Height()));
    EXPECT_EQ(hint.Caption(), "Az azonosító érvénytelen");
    // Showing the hint must leave Edit2 focused and the form active, and Watch must have logged
    // nothing for Edit2.
    EXPECT_TRUE(form.Edit2->Focused());
    EXPECT_EQ(QApplication::activeWindow(), form.Widget());
    EXPECT_EQ(form.Log, QStringList());
    // ReleaseHandle hides the hint again.
    hint.ReleaseHandle();
    EXPECT_FALSE(hint.Showing());
    EXPECT_FALSE(hint.Widget()->isVisible());
}

TEST(HintWindow, MovedBackOntoTheScreen) {
    THintWindow hint(nullptr);
    // A 100 by 20 rectangle that hangs 10 pixels past the right edge and 5 below the bottom is
    // moved to end at the screen's edges, keeping its size. A negative origin is moved to (0, 0).
    hint.ActivateHint(Bounds(Screen->Width() - 10, Screen->Height() - 5, 100, 20), "x");
    EXPECT_EQ(hint.BoundsRect(), Bounds(Screen->Width() - 100, Screen->Height() - 20, 100, 20));
    hint.ActivateHint(Bounds(-30, -4, 100, 20), "x");
    EXPECT_EQ(hint.BoundsRect(), Bounds(0, 0, 100, 20));
}

}  // namespace
