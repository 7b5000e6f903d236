// The spin edit's bounds, value and change event.

#include "StdControlsSupport.h"

#include "platform/ui/Spin.h"

#include <gtest/gtest.h>

namespace {

// Every OnChange appends the spin's value at that moment to changes, so tests can check the
// sequence of events as well as the final value.
class SpinEditTest : public ::testing::Test {
  protected:
    void SetUp() override {
        spin = window.Place(new TSpinEdit(window.Form()));
        spin->OnChange = [this](TObject*) { changes << spin->Value(); };
        // The tests send keys to QApplication::focusWidget(), so the spin must hold the focus for
        // them to reach it.
        spin->SetFocus();
    }

    TShownWindow window;
    TSpinEdit* spin = nullptr;
    QList<int> changes;
};

// With both bounds left at zero, neither SetValue is clamped. Down then steps by the default
// increment from -7 to -8, and each of the three changes fires OnChange once.
TEST_F(SpinEditTest, ZeroBoundsLeaveTheValueUnbounded) {
    spin->SetValue(1000000);
    EXPECT_EQ(spin->Value(), 1000000);
    spin->SetValue(-7);
    EXPECT_EQ(spin->Value(), -7);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(spin->Value(), -8);
    EXPECT_EQ(changes, QList<int>({1000000, -7, -8}));
}

// 9 is clamped to the maximum 5. With an increment of 2, Up from 2 gives 4, and the next Up would
// give 6 but stops at 5.
TEST_F(SpinEditTest, BoundsHoldTheValue) {
    spin->SetMinValue(1);
    spin->SetMaxValue(5);
    spin->SetValue(9);
    EXPECT_EQ(spin->Value(), 5);
    spin->SetIncrement(2);
    spin->SetValue(2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(spin->Value(), 4);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(spin->Value(), 5);
}

// A lone "-" is no whole number, so Value() reports the minimum, 0. Typing "1" then "2" gives -1
// and then -12, and each step is recorded in changes.
TEST_F(SpinEditTest, TypedTextThatIsNoWholeNumberCountsAsTheMinimum) {
    spin->SetValue(3);
    spin->SelectAll();
    QTest::keyClicks(QApplication::focusWidget(), "-");
    EXPECT_EQ(spin->Text(), "-");
    EXPECT_EQ(spin->Value(), 0);
    QTest::keyClicks(QApplication::focusWidget(), "12");
    EXPECT_EQ(spin->Value(), -12);
    EXPECT_EQ(changes, QList<int>({3, 0, -1, -12}));
}

}  // namespace
