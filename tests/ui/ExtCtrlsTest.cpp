// Panels with aligned parts, and the splitter.

#include "StdControlsSupport.h"

#include "platform/ui/ExtCtrls.h"

#include <gtest/gtest.h>

namespace {

// With default bevels an aligned child fills the panel less 1 pixel on each side, which gives 198
// by 98. A lowered inner bevel at width 2 adds to the outer one, 2 + 2 = 4 on each side, which
// gives 192 by 92. Without either bevel the child fills all 200 by 100.
TEST(Panel, AlignedChildrenFillTheRoomInsideTheBevels) {
    TShownWindow window;
    auto* panel = window.Place(new TPanel(window.Form()));
    panel->SetBounds(0, 0, 200, 100);
    auto* inner = new TPanel(window.Form());
    inner->SetParent(panel);
    inner->SetAlign(TAlign::alClient);
    EXPECT_EQ(inner->BoundsRect(), Bounds(1, 1, 198, 98));
    panel->SetBevelInner(TBevelCut::bvLowered);
    panel->SetBevelWidth(2);
    EXPECT_EQ(inner->BoundsRect(), Bounds(4, 4, 192, 92));
    panel->SetBevelOuter(TBevelCut::bvNone);
    panel->SetBevelInner(TBevelCut::bvNone);
    EXPECT_EQ(inner->BoundsRect(), Bounds(0, 0, 200, 100));
}

// The property page's bottom parts stack upwards; a hidden one leaves no gap.
TEST(Panel, BottomPanelsCloseUpWhenOneHides) {
    TShownWindow window(176, 300);
    QList<TPanel*> parts;
    for (int i = 0; i < 3; ++i) {
        // Parts are placed at 300 − 31(i + 1), which gives tops of 269, 238 and 207 (300 − 93).
        // When part 1 hides, part 2 drops into its place at 238 and the client panel shrinks to
        // 238 pixels high.
        auto* part = window.Place(new TPanel(window.Form()), 0, 300 - 31 * (i + 1));
        part->SetBevelOuter(TBevelCut::bvNone);
        part->SetHeight(31);
        part->SetAlign(TAlign::alBottom);
        parts << part;
    }
    auto* rest = window.Place(new TPanel(window.Form()));
    rest->SetAlign(TAlign::alClient);
    EXPECT_EQ(parts[2]->Top(), 300 - 93);
    parts[1]->Hide();
    EXPECT_EQ(parts[0]->Top(), 269);
    EXPECT_EQ(parts[2]->Top(), 238);
    EXPECT_EQ(rest->Height(), 238);
}

// The left panel is 100 wide, and the splitter starts at 100 and spans the 200-pixel height.
TEST(Splitter, DraggingResizesTheControlBeforeIt) {
    TShownWindow window(400, 200);
    auto* left = window.Place(new TPanel(window.Form()));
    left->SetWidth(100);
    left->SetAlign(TAlign::alLeft);
    auto* splitter = window.Place(new TSplitter(window.Form()), 100, 0);
    auto* rest = window.Place(new TPanel(window.Form()));
    rest->SetAlign(TAlign::alClient);
    EXPECT_EQ(splitter->Left(), 100);
    EXPECT_EQ(splitter->Height(), 200);

    QWidget* handle = splitter->Widget();
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(1, 50));
    QTest::mouseMove(handle, QPoint(41, 50));
    // Release is at the start point, yet the 40-pixel move is what counts: the left panel grows to
    // 140 and the splitter moves with it. The rest starts at 143, three pixels on.
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(1, 50));
    EXPECT_EQ(left->Width(), 140);
    EXPECT_EQ(splitter->Left(), 140);
    EXPECT_EQ(rest->Left(), 143);

    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(1, 50));
    // A drag far past the left edge stops at the splitter's MinSize.
    QTest::mouseMove(handle, QPoint(-500, 50));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(-500, 50));
    EXPECT_EQ(left->Width(), splitter->MinSize());
}

}  // namespace
