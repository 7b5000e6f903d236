// Align, anchors, parents and the tab order rules.

#include "UiStandIns.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <climits>

namespace {

class LayoutTest : public ::testing::Test {
  protected:
    // The frame takes 8 pixels of width and 27 of height, so every later SetBounds of the form
    // gives a client 8 narrower and 27 shorter.
    LayoutTest() : form(nullptr) { form.SetBounds(0, 0, 408, 327); }  // client 400 x 300

    // The control is owned by the form whatever its parent, and takes its bounds and align before
    // it joins that parent.
    TWinControl* Child(TWinControl* parent, TRect bounds, TAlign align = TAlign::alNone) {
        auto* c = new TWinControl(&form);
        c->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        c->SetAlign(align);
        c->SetParent(parent);
        return c;
    }

    TForm form;
};

TEST_F(LayoutTest, AlignFillsFromTheEdgesInward) {
    // Edges are taken in the order top, bottom, left, right, then client; top and bottom span the
    // full width, and left and right fill the height that is left.
    TWinControl* top = Child(&form, Bounds(5, 5, 50, 20), TAlign::alTop);
    TWinControl* bottom = Child(&form, Bounds(5, 5, 50, 19), TAlign::alBottom);
    TWinControl* left = Child(&form, Bounds(5, 5, 30, 50), TAlign::alLeft);
    TWinControl* right = Child(&form, Bounds(5, 5, 40, 50), TAlign::alRight);
    TWinControl* client = Child(&form, Bounds(5, 5, 10, 10), TAlign::alClient);
    // With a 400 x 300 client, bottom sits at 300 - 19 = 281, left and right get 300 - 20 - 19 =
    // 261, right starts at 400 - 40 = 360, and client fills 30 to 360, a width of 330.
    EXPECT_EQ(top->BoundsRect(), Bounds(0, 0, 400, 20));
    EXPECT_EQ(bottom->BoundsRect(), Bounds(0, 281, 400, 19));
    EXPECT_EQ(left->BoundsRect(), Bounds(0, 20, 30, 261));
    EXPECT_EQ(right->BoundsRect(), Bounds(360, 20, 40, 261));
    EXPECT_EQ(client->BoundsRect(), Bounds(30, 20, 330, 261));

    // A window 100 wider and 100 taller gives a 500 x 400 client: bottom moves to 381, right to
    // 460, client grows to 430 x 361, and the widget geometry follows.
    form.SetBounds(0, 0, 508, 427);
    EXPECT_EQ(bottom->BoundsRect(), Bounds(0, 381, 500, 19));
    EXPECT_EQ(right->BoundsRect(), Bounds(460, 20, 40, 361));
    EXPECT_EQ(client->BoundsRect(), Bounds(30, 20, 430, 361));
    EXPECT_EQ(client->Widget()->geometry(), QRect(30, 20, 430, 361));
}

TEST_F(LayoutTest, HiddenAlignedControlsLeaveTheirPlace) {
    TWinControl* top = Child(&form, Bounds(0, 0, 50, 20), TAlign::alTop);
    TWinControl* client = Child(&form, Bounds(0, 0, 10, 10), TAlign::alClient);
    top->SetVisible(false);
    // The hidden top control gives back its 20 rows, and showing it again takes them back.
    EXPECT_EQ(client->BoundsRect(), Bounds(0, 0, 400, 300));
    top->SetVisible(true);
    EXPECT_EQ(client->BoundsRect(), Bounds(0, 20, 400, 280));
}

TEST_F(LayoutTest, TwoBottomControlsKeepTheirOrder) {
    TWinControl* status = Child(&form, Bounds(0, 281, 400, 19), TAlign::alBottom);
    TWinControl* grid = Child(&form, Bounds(0, 100, 400, 120), TAlign::alBottom);
    EXPECT_EQ(status->Top(), 281);
    // The bottom control added first keeps the edge, and the next one stacks above it at 281 - 120
    // = 161.
    EXPECT_EQ(grid->BoundsRect(), Bounds(0, 161, 400, 120));
}

TEST_F(LayoutTest, AnchorsAfterAResize) {
    struct Case {
        TAnchors anchors;
        TRect after;
    };
    // The window grows 100 wide and 50 tall. An anchored side keeps its distance to that edge,
    // opposite anchors stretch the control, and with neither side anchored on an axis the control
    // moves by half the growth: 10 + 50 = 60 across, 10 + 25 = 35 down.
    const Case cases[] = {
        {{TAnchorKind::akLeft, TAnchorKind::akTop}, Bounds(10, 10, 149, 24)},
        {{TAnchorKind::akLeft, TAnchorKind::akTop, TAnchorKind::akRight}, Bounds(10, 10, 249, 24)},
        {{TAnchorKind::akRight, TAnchorKind::akBottom}, Bounds(110, 60, 149, 24)},
        {{TAnchorKind::akRight}, Bounds(110, 35, 149, 24)},
        {{TAnchorKind::akTop, TAnchorKind::akBottom}, Bounds(60, 10, 149, 74)},
        {{}, Bounds(60, 35, 149, 24)},
    };
    for (const Case& c : cases) {
        TWinControl* edit = Child(&form, Bounds(10, 10, 149, 24));
        edit->SetAnchors(c.anchors);
        form.SetBounds(0, 0, 508, 377);
        EXPECT_EQ(edit->BoundsRect(), c.after) << form.Anchors().Bits() << " " << c.anchors.Bits();
        form.SetBounds(0, 0, 408, 327);
        // Shrinking back gives the original bounds exactly.
        EXPECT_EQ(edit->BoundsRect(), Bounds(10, 10, 149, 24));
        // Deleting the edit keeps each case to a single anchored control.
        delete edit;
    }
}

TEST_F(LayoutTest, AnchorsInsideAnAlignedPanel) {
    TWinControl* panel = Child(&form, Bounds(0, 250, 400, 50), TAlign::alBottom);
    TWinControl* ok = Child(panel, Bounds(167, 10, 110, 31));
    ok->SetAnchors({TAnchorKind::akRight, TAnchorKind::akBottom});
    form.SetBounds(0, 0, 508, 427);
    // The bottom-aligned panel widens to 500 and moves to 400 - 50 = 350; ok, anchored right
    // inside it, moves by the same 100, and its top stays at 10 because the panel's height does
    // not change.
    EXPECT_EQ(panel->BoundsRect(), Bounds(0, 350, 500, 50));
    EXPECT_EQ(ok->BoundsRect(), Bounds(267, 10, 110, 31));
}

TEST_F(LayoutTest, MovingAControlResetsItsAnchorBase) {
    TWinControl* edit = Child(&form, Bounds(10, 10, 100, 20));
    edit->SetAnchors({TAnchorKind::akLeft, TAnchorKind::akRight});
    form.SetBounds(0, 0, 508, 327);
    EXPECT_EQ(edit->Width(), 200);
    // The new width, 150, becomes the base the anchors work from, so shrinking the window by 100
    // gives 50, not 100.
    edit->SetWidth(150);
    form.SetBounds(0, 0, 408, 327);
    EXPECT_EQ(edit->Width(), 50);
}

TEST_F(LayoutTest, ParentAndOwnerAreSeparate) {
    TForm other(nullptr);
    TWinControl* panel = Child(&form, Bounds(0, 0, 100, 100));
    auto* control = new TControl(&other);
    control->SetParent(panel);
    EXPECT_EQ(control->Owner(), &other);
    EXPECT_EQ(control->Parent(), panel);
    // The control is counted among its parent's controls and its widget sits under the parent's
    // widget, even though another form owns it.
    EXPECT_EQ(panel->ControlCount(), 1);
    EXPECT_EQ(control->Widget()->parentWidget(), panel->Widget());
    delete panel;  // the parent frees its controls, whoever owns them
    EXPECT_EQ(other.ComponentCount(), 0);
}

TEST_F(LayoutTest, ShowingNeedsEveryParentVisible) {
    form.Show();
    TWinControl* panel = Child(&form, Bounds(0, 0, 100, 100));
    TWinControl* inner = Child(panel, Bounds(0, 0, 10, 10));
    EXPECT_TRUE(inner->Showing());
    panel->SetVisible(false);
    // Visible is the control's own flag; Showing also needs every parent shown, and the widget
    // follows Showing.
    EXPECT_TRUE(inner->Visible());
    EXPECT_FALSE(inner->Showing());
    EXPECT_FALSE(inner->Widget()->isVisible());
    auto* loose = new TWinControl(&form);
    // A control with no parent is not showing, even while the form is shown.
    EXPECT_FALSE(loose->Showing());
    EXPECT_FALSE(loose->Widget()->isVisible());
}

TEST_F(LayoutTest, ControlsInInsertionOrderGraphicOnesBelow) {
    TWinControl* a = Child(&form, Bounds(0, 0, 10, 10));
    auto* label = new TGraphicControl(&form);
    label->SetParent(&form);
    TWinControl* b = Child(&form, Bounds(0, 0, 10, 10));
    EXPECT_EQ(form.Controls(0), a);
    EXPECT_EQ(form.Controls(1), label);
    EXPECT_EQ(form.Controls(2), b);
    const QObjectList stack = form.Widget()->children();
    // Qt stacks earlier children lower, so the graphic control's widget comes below the windowed
    // controls even though it was added between them.
    EXPECT_LT(stack.indexOf(label->Widget()), stack.indexOf(a->Widget()));
    EXPECT_EQ(label->Widget()->focusPolicy(), Qt::NoFocus);
}

TEST_F(LayoutTest, TabOrderStaysInRangeAndMovesSiblings) {
    TWinControl* a = Child(&form, Bounds(0, 0, 10, 10));
    TWinControl* b = Child(&form, Bounds(0, 0, 10, 10));
    TWinControl* c = Child(&form, Bounds(0, 0, 10, 10));
    auto* label = new TGraphicControl(&form);
    label->SetParent(&form);
    EXPECT_EQ(a->TabOrder(), 0);
    EXPECT_EQ(c->TabOrder(), 2);
    struct Step {
        TWinControl* control;
        int order;
        int a, b, c;
    };
    // Each step gives the new orders of a, b and c: c to 0 pushes the others down, 7 is past the
    // last place so c ends last at 2, -3 leaves a first at 0, and a to 1 swaps it with b.
    const Step steps[] = {{c, 0, 1, 2, 0}, {c, 7, 0, 1, 2}, {a, -3, 0, 1, 2}, {a, 1, 1, 0, 2}};
    for (const Step& s : steps) {
        s.control->SetTabOrder(s.order);
        EXPECT_EQ(a->TabOrder(), s.a);
        EXPECT_EQ(b->TabOrder(), s.b);
        EXPECT_EQ(c->TabOrder(), s.c);
    }
    // Deleting b closes its gap in the order, and a control without a parent has order -1.
    delete b;
    EXPECT_EQ(a->TabOrder(), 0);
    EXPECT_EQ(c->TabOrder(), 1);
    auto* loose = new TWinControl(&form);
    EXPECT_EQ(loose->TabOrder(), -1);
}

TEST_F(LayoutTest, TabOrderReadWhileLoadingIsAppliedAtTheEnd) {
    form.SetLoading(true);
    QList<TWinControl*> children;
    // Orders 2, 1, 0 are given as the children are added, so the first child asks for 2 while it
    // is the only one; applying them only in FixupTabList lets each child keep the order it was
    // given.
    for (int order : {2, 1, 0}) {
        TWinControl* c = Child(&form, Bounds(0, 0, 10, 10));
        c->SetLoading(true);
        c->SetTabOrder(order);
        children << c;
    }
    form.FixupTabList();
    EXPECT_EQ(children[0]->TabOrder(), 2);
    EXPECT_EQ(children[1]->TabOrder(), 1);
    EXPECT_EQ(children[2]->TabOrder(), 0);
    form.SetLoading(false);
}

TEST_F(LayoutTest, AlignWaitsWhileLoading) {
    form.SetLoading(true);
    TWinControl* client = Child(&form, Bounds(5, 5, 10, 10), TAlign::alClient);
    // While the form is loading, an aligned child keeps the bounds it was given until Loaded lays
    // it out.
    EXPECT_EQ(client->BoundsRect(), Bounds(5, 5, 10, 10));
    form.Loaded();
    EXPECT_EQ(client->BoundsRect(), Bounds(0, 0, 400, 300));
}

TEST_F(LayoutTest, FontAndColourFollowTheParentUntilSetOwn) {
    TWinControl* panel = Child(&form, Bounds(0, 0, 100, 100));
    TWinControl* inner = Child(panel, Bounds(0, 0, 10, 10));
    form.Font()->SetHeight(-14);
    form.SetColor(clWindow);
    EXPECT_EQ(inner->Font()->Height(), -14);
    EXPECT_TRUE(inner->ParentFont());
    EXPECT_EQ(inner->Color(), clWindow);
    EXPECT_TRUE(inner->ParentColor());
    // A height of -14 is drawn as a 14-pixel font in the widget.
    EXPECT_EQ(inner->Widget()->font().pixelSize(), 14);
    inner->Font()->SetHeight(-11);
    inner->SetColor(clRed);
    // Setting its own font or colour turns off following the parent, so later changes to the form
    // no longer reach the inner control but still reach the panel.
    EXPECT_FALSE(inner->ParentFont());
    EXPECT_FALSE(inner->ParentColor());
    form.Font()->SetHeight(-16);
    form.SetColor(clBtnFace);
    EXPECT_EQ(inner->Font()->Height(), -11);
    EXPECT_EQ(inner->Color(), clRed);
    EXPECT_EQ(panel->Font()->Height(), -16);
    // Turning ParentFont back on takes the parent's current height at once.
    inner->SetParentFont(true);
    EXPECT_EQ(inner->Font()->Height(), -16);
}

TEST_F(LayoutTest, ShowHintFollowsTheParent) {
    form.SetShowHint(true);
    TWinControl* inner = Child(&form, Bounds(0, 0, 10, 10));
    inner->SetHint("Mezőnév");
    EXPECT_TRUE(inner->ShowHint());
    EXPECT_EQ(inner->Widget()->toolTip(), "Mezőnév");
    // A ShowHint taken from the parent is not stored; setting it on the control makes it stored,
    // and false clears the widget's tooltip.
    EXPECT_FALSE(inner->IsShowHintStored());
    inner->SetShowHint(false);
    EXPECT_TRUE(inner->IsShowHintStored());
    EXPECT_TRUE(inner->Widget()->toolTip().isEmpty());
}

// A stored design may give any int as a position or size: the layout's sums and differences
// stop at int's limits instead of wrapping round to the other end.
TEST(Bounds, SumsAndDifferencesStopAtTheLimitsOfInt) {
    // Bounds gives a right of left + width and a bottom of top + height: 2147483000 + INT_MAX
    // stops at INT_MAX, and -2147483000 - INT_MAX stops at INT_MIN; Width and Height stop the same
    // way for INT_MAX - INT_MIN and INT_MIN - INT_MAX.
    EXPECT_EQ(Bounds(2147483000, -2147483000, INT_MAX, -INT_MAX),
              (TRect{2147483000, -2147483000, INT_MAX, INT_MIN}));
    EXPECT_EQ((TRect{INT_MIN, INT_MAX, INT_MAX, INT_MIN}).Width(), INT_MAX);
    EXPECT_EQ((TRect{INT_MIN, INT_MAX, INT_MAX, INT_MIN}).Height(), INT_MIN);
}

TEST_F(LayoutTest, AnchorsAndAlignmentKeepExtremeBoundsInRange) {
    auto* far = new TWinControl(&form);
    far->SetBounds(2147483600, 2147483600, INT_MAX, INT_MAX);
    far->SetParent(&form);
    far->SetAnchors({TAnchorKind::akRight, TAnchorKind::akBottom});
    auto* wide = new TWinControl(&form);
    wide->SetBounds(-2147483000, 0, INT_MAX, INT_MAX);
    wide->SetParent(&form);
    wide->SetAnchors({TAnchorKind::akLeft, TAnchorKind::akRight});
    TWinControl* top1 = Child(&form, Bounds(0, 0, 10, 0), TAlign::alTop);
    TWinControl* top2 = Child(&form, Bounds(0, 0, 10, 0), TAlign::alTop);
    top1->SetHeight(INT_MAX);
    top2->SetHeight(INT_MAX);
    TWinControl* right1 = Child(&form, Bounds(0, 0, 0, 10), TAlign::alRight);
    TWinControl* right2 = Child(&form, Bounds(0, 0, 0, 10), TAlign::alRight);
    right1->SetWidth(INT_MAX);
    right2->SetWidth(INT_MAX);
    TWinControl* client = Child(&form, Bounds(0, 0, 10, 10), TAlign::alClient);

    // The window grows 100 each way: far moves right and down past INT_MAX and stops there, top2
    // sits below top1's INT_MAX height, right2's left of 500 - 2 × INT_MAX stops at INT_MIN, and
    // the client control is left no room.
    form.SetBounds(0, 0, 508, 427);
    EXPECT_EQ(far->Left(), INT_MAX);
    EXPECT_EQ(far->Top(), INT_MAX);
    EXPECT_EQ(far->Width(), INT_MAX);
    EXPECT_EQ(wide->Width(), INT_MAX);
    EXPECT_EQ(top2->Top(), INT_MAX);
    EXPECT_EQ(right1->Left(), 500 - INT_MAX);
    EXPECT_EQ(right2->Left(), INT_MIN);
    EXPECT_EQ(client->BoundsRect(), Bounds(0, INT_MAX, 0, 0));
    form.SetBounds(0, 0, 408, 327);
    // Shrinking back returns far to where it was, so the clamping while grown does not change the
    // position it returns to.
    EXPECT_EQ(far->Left(), 2147483600);
    EXPECT_EQ(far->Top(), 2147483600);
    EXPECT_EQ(wide->Width(), INT_MAX);
}

TEST_F(LayoutTest, ClientSizeAndScalingKeepExtremeBoundsInRange) {
    form.SetClientWidth(INT_MAX);
    form.SetClientHeight(INT_MAX);
    // Adding the frame to an INT_MAX client would pass int's limit, so the window size stops at
    // INT_MAX.
    EXPECT_EQ(form.Width(), INT_MAX);
    EXPECT_EQ(form.Height(), INT_MAX);
    TWinControl* child = Child(&form, Bounds(-2147483000, 2147483000, 10, 10));
    // Scaling by 3/2 takes -2147483000 and 2147483000 beyond int's range, so they stop at INT_MIN
    // and INT_MAX.
    child->ScaleBy(3, 2);
    EXPECT_EQ(child->Left(), INT_MIN);
    EXPECT_EQ(child->Top(), INT_MAX);
}

// The window system takes 16-bit coordinates and a window no larger than the desktop, and a
// widget ends at its parent's edges; the control keeps the bounds it was given.
TEST_F(LayoutTest, AWidgetIsGivenNoMoreThanTheWindowSystemCanShow) {
    auto* far = new TWinControl(&form);
    far->SetBounds(2147483000, -2147483000, INT_MAX, 2147483000);
    far->SetParent(&form);
    // The widget's position is held to ±32767, while the control itself keeps its far bounds.
    EXPECT_EQ(far->Widget()->pos(), QPoint(32767, -32767));
    EXPECT_EQ(far->Widget()->width(), 0);  // wholly past the window's right edge
    EXPECT_LE(far->Widget()->height(), 32767);
    auto* wide = new TWinControl(&form);
    wide->SetBounds(8, 8, 16000, 16000);
    wide->SetParent(&form);
    // The widget ends at the client's right and bottom edges, 8 in from its own left and top.
    EXPECT_EQ(wide->Widget()->geometry(),
              QRect(8, 8, form.ClientWidth() - 8, form.ClientHeight() - 8));
    // Widening the window widens the clipped widget with it, while the control's width stays
    // 16000.
    form.SetBounds(0, 0, form.Width() + 100, form.Height());
    EXPECT_EQ(wide->Widget()->width(), form.ClientWidth() - 8);
    EXPECT_EQ(wide->Width(), 16000);
    // far's bottom is -2147483000 + 2147483000 = 0, and its right stopped at INT_MAX.
    EXPECT_EQ(far->BoundsRect(), (TRect{2147483000, -2147483000, INT_MAX, 0}));
    EXPECT_EQ(far->Width(), INT_MAX);
    form.SetBounds(-2147483000, 2147483000, INT_MAX, INT_MAX);
    EXPECT_EQ(form.Widget()->pos(), QPoint(-32767, 32767));
    // The window's widget is no larger than the virtual desktop, though its Width stays INT_MAX.
    EXPECT_EQ(form.Widget()->size(), QGuiApplication::primaryScreen()->virtualSize());
    EXPECT_EQ(form.Width(), INT_MAX);
}

TEST_F(LayoutTest, ScaleByScalesBoundsAndOwnFonts) {
    TWinControl* child = Child(&form, Bounds(10, 20, 100, 40));
    child->Font()->SetHeight(-13);
    form.ScaleBy(3, 2);
    // Scaling by 3/2 takes 10, 20, 100, 40 to 15, 30, 150, 60, and the child's own font height of
    // -13 to -19.5, kept as -20.
    EXPECT_EQ(child->BoundsRect(), Bounds(15, 30, 150, 60));
    EXPECT_EQ(child->Font()->Height(), -20);
}

}  // namespace
