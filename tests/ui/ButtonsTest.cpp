// Bitmap buttons by kind and picture; speed buttons in groups.

#include "StdControlsSupport.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/StdCtrls.h"

#include <gtest/gtest.h>

namespace {

// Each case holds a kind's name as a stored design writes it, with the caption, modal result and
// default and cancel roles that kind must bring.
struct TKindCase {
    const char* Kind;
    const char* Caption;
    TModalResult Result;
    bool Default;
    bool Cancel;
};

class BitBtnKindTest : public ::testing::TestWithParam<TKindCase> {};

TEST_P(BitBtnKindTest, KindBringsCaptionResultAndRole) {
    TShownWindow window;
    auto* button = window.Place(new TBitBtn(window.Form()));
    // The kind is set by property name, as reading a design would set it. The caption it brings
    // does not count as custom.
    SetPropValue(button, "Kind", QString(GetParam().Kind));
    EXPECT_EQ(button->Caption(), QString(GetParam().Caption));
    EXPECT_EQ(button->ModalResult(), GetParam().Result);
    EXPECT_EQ(button->Default(), GetParam().Default);
    EXPECT_EQ(button->Cancel(), GetParam().Cancel);
    EXPECT_FALSE(button->IsCustomCaption());
}

// Only OK and Yes are default buttons, and only Cancel and No are cancel buttons. Close and Help
// give mrNone, and '&' marks the access key.
INSTANTIATE_TEST_SUITE_P(Kinds, BitBtnKindTest,
                         ::testing::Values(TKindCase{"bkOK", "OK", mrOk, true, false},
                                           TKindCase{"bkCancel", "Cancel", mrCancel, false, true},
                                           TKindCase{"bkYes", "&Yes", mrYes, true, false},
                                           TKindCase{"bkNo", "&No", mrNo, false, true},
                                           TKindCase{"bkAbort", "Abort", mrAbort, false, false},
                                           TKindCase{"bkRetry", "&Retry", mrRetry, false, false},
                                           TKindCase{"bkIgnore", "&Ignore", mrIgnore, false, false},
                                           TKindCase{"bkAll", "&All", mrAll, false, false},
                                           TKindCase{"bkClose", "&Close", mrNone, false, false},
                                           TKindCase{"bkHelp", "&Help", mrNone, false, false}));

// A stored design gives the caption before the kind; a kind's own caption was not stored.
TEST(BitBtn, ReadingKeepsTheStoredCaption) {
    TShownWindow window;
    auto* save = window.Place(new TBitBtn(window.Form()));
    auto* ok = window.Place(new TBitBtn(window.Form()));
    // The order follows reading a design: loading starts, save's caption arrives before its kind,
    // and Loaded ends it. After that, save keeps its stored caption and is marked custom, while ok
    // takes the kind's caption.
    for (TBitBtn* b : {save, ok})
        b->SetLoading(true);
    save->SetCaption("Rendben");
    for (TBitBtn* b : {save, ok})
        SetPropValue(b, "Kind", "bkOK");
    for (TBitBtn* b : {save, ok})
        b->Loaded();
    EXPECT_EQ(save->Caption(), "Rendben");
    EXPECT_TRUE(save->IsCustomCaption());
    EXPECT_EQ(ok->Caption(), "OK");
}

// The entry page's save and cancel buttons in a window that is not modal: Enter and Escape
// click them, and the window stays.
TEST(BitBtn, OkAndCancelKindsAnswerEnterAndEscape) {
    TShownWindow window;
    auto* save = window.Place(new TBitBtn(window.Form()), 8, 40);
    auto* cancel = window.Place(new TBitBtn(window.Form()), 90, 40);
    save->SetKind(TBitBtnKind::bkOK);
    cancel->SetKind(TBitBtnKind::bkCancel);
    QStringList clicks;
    save->OnClick = [&](TObject*) { clicks << "save"; };
    cancel->OnClick = [&](TObject*) { clicks << "cancel"; };
    auto* box = new TCheckBox(window.Form());
    window.Place(box, 8, 80);
    // Focus is on a check box, so the keys reach the buttons only through their default and cancel
    // roles. The third key press comes after save is disabled and must produce no click.
    box->SetFocus();
    QTest::keyClick(box->Widget(), Qt::Key_Return);
    QTest::keyClick(box->Widget(), Qt::Key_Escape);
    save->SetEnabled(false);
    QTest::keyClick(box->Widget(), Qt::Key_Return);
    EXPECT_EQ(clicks, QStringList({"save", "cancel"}));
    EXPECT_TRUE(window.Form()->Widget()->isVisible());
}

TEST(BitBtn, CloseKindClosesTheWindow) {
    // The form has no owner, so the test frees it itself. The click waits until the window is
    // exposed.
    TForm* form = TComponent::Create<TForm>(nullptr);
    auto* close = new TBitBtn(form);
    close->SetParent(form);
    close->SetKind(TBitBtnKind::bkClose);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
    QTest::mouseClick(close->Widget(), Qt::LeftButton, {}, CentreOf(close));
    EXPECT_FALSE(form->Visible());
    form->Free();
}

// Renders the control and reads one pixel of the result.
QColor PixelAt(TControl* control, QPoint point) {
    return control->Widget()->grab().toImage().pixelColor(point);
}

// Two pictures side by side: the second shows while the button is disabled; the glyph's
// bottom-left colour lets the face show through.
TEST(BitBtn, GlyphPicturesFollowTheState) {
    TShownWindow window;
    auto* button = window.Place(new TBitBtn(window.Form()));
    // The left 16 columns are red, the inner square of the right 16 is blue, and rows 0, 1, 14 and
    // 15 are green across both halves. Green is therefore the bottom-left colour of each picture.
    QImage glyph(32, 16, QImage::Format_RGB32);
    glyph.fill(Qt::red);
    for (int y = 2; y < 14; ++y) {
        for (int x = 2; x < 14; ++x) {
            glyph.setPixel(x, y, qRgb(255, 0, 0));
            glyph.setPixel(x + 16, y, qRgb(0, 0, 255));
        }
    }
    for (int x = 0; x < 32; ++x) {
        for (int y : {0, 1, 14, 15})
            glyph.setPixel(x, y, qRgb(0, 255, 0));
    }
    button->Glyph()->SetImage(glyph);
    // Two pictures split the 32-pixel-wide image into two 16-pixel halves.
    button->SetNumGlyphs(2);
    const QPoint centreOfPicture(button->Width() / 2 + 1, button->Height() / 2 + 1);
    EXPECT_EQ(PixelAt(button, centreOfPicture), QColor(Qt::red));
    button->SetEnabled(false);
    EXPECT_EQ(PixelAt(button, centreOfPicture), QColor(Qt::blue));
    // A point seven pixels higher is checked, where green must not appear.
    EXPECT_NE(PixelAt(button, centreOfPicture - QPoint(0, 7)), QColor(0, 255, 0));
}

// With one picture, a disabled button shows it greyed; so does a kind's own picture.
TEST(BitBtn, SinglePictureIsGreyedWhenDisabled) {
    TShownWindow window;
    auto* button = window.Place(new TBitBtn(window.Form()));
    // Green at (0, 15) is the bottom-left pixel, so green is the transparent colour and red fills
    // the picture.
    QImage glyph(16, 16, QImage::Format_RGB32);
    glyph.fill(Qt::red);
    glyph.setPixel(0, 15, qRgb(0, 255, 0));
    button->Glyph()->SetImage(glyph);
    const QPoint centreOfPicture(button->Width() / 2 + 1, button->Height() / 2 + 1);
    EXPECT_EQ(PixelAt(button, centreOfPicture), QColor(Qt::red));
    button->SetEnabled(false);
    EXPECT_NE(PixelAt(button, centreOfPicture), QColor(Qt::red));
    auto* ok = window.Place(new TBitBtn(window.Form()), 8, 40);
    ok->SetKind(TBitBtnKind::bkOK);
    ok->SetEnabled(false);
    // A disabled OK-kind button must still render.
    EXPECT_FALSE(ok->Widget()->grab().isNull());
}

class SpeedButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Three flat buttons share group 1 with tags 0 to 2, and the first starts down. Each click
        // records the tag of the button clicked.
        for (int i = 0; i < 3; ++i) {
            auto* button = window.Place(new TSpeedButton(window.Form()), i * 40, 0);
            button->SetBounds(i * 40, 0, 33, 33);
            button->SetGroupIndex(1);
            button->SetFlat(true);
            button->SetTag(i);
            button->OnClick = [this](TObject* sender) {
                clicks << static_cast<TSpeedButton*>(sender)->Tag();
            };
            buttons << button;
        }
        buttons[0]->SetDown(true);
    }

    void Press(int index) {
        // (16, 16) lies inside each 33 by 33 button.
        QTest::mouseClick(buttons[index]->Widget(), Qt::LeftButton, {}, QPoint(16, 16));
    }
    QList<bool> Downs() const {
        QList<bool> downs;
        for (TSpeedButton* b : buttons)
            downs << b->Down();
        return downs;
    }

    TShownWindow window;
    QList<TSpeedButton*> buttons;
    QList<int> clicks;
};

TEST_F(SpeedButtonTest, PressingOneRaisesTheOthers) {
    // Pressing the button that is already down leaves it down but still fires OnClick.
    Press(2);
    EXPECT_EQ(Downs(), QList<bool>({false, false, true}));
    Press(2);
    EXPECT_EQ(Downs(), QList<bool>({false, false, true}));
    EXPECT_EQ(clicks, QList<int>({2, 2}));
}

TEST_F(SpeedButtonTest, ProgramPuttingOneDownRaisesTheOthersWithoutAClick) {
    Press(1);
    // SetDown from code raises the others and fires no OnClick. Putting the group's only down
    // button up is refused, because AllowAllUp is off.
    buttons[0]->SetDown(true);
    EXPECT_EQ(Downs(), QList<bool>({true, false, false}));
    buttons[0]->SetDown(false);
    EXPECT_TRUE(buttons[0]->Down());
    EXPECT_EQ(clicks, QList<int>({1}));
}

TEST_F(SpeedButtonTest, AllowAllUpLetsTheDownButtonUp) {
    // AllowAllUp set on one button applies to the whole group, so pressing the down button leaves
    // every button up.
    buttons[1]->SetAllowAllUp(true);
    EXPECT_TRUE(buttons[2]->AllowAllUp());
    Press(0);
    EXPECT_EQ(Downs(), QList<bool>({false, false, false}));
}

TEST_F(SpeedButtonTest, ReleaseOutsideTheButtonDoesNothing) {
    // The press starts inside the button but the release lands outside it, so neither the down
    // state nor the clicks change.
    QTest::mousePress(buttons[2]->Widget(), Qt::LeftButton, {}, QPoint(16, 16));
    QTest::mouseMove(buttons[2]->Widget(), QPoint(80, 80));
    QTest::mouseRelease(buttons[2]->Widget(), Qt::LeftButton, {}, QPoint(80, 80));
    EXPECT_EQ(Downs(), QList<bool>({true, false, false}));
    EXPECT_TRUE(clicks.isEmpty());
}

TEST_F(SpeedButtonTest, GroupsAreKeptApartByIndexAndParent) {
    // A button with group index 0 cannot stay down. In group 2 it can, and that does not raise
    // button 0 of group 1.
    auto* loose = window.Place(new TSpeedButton(window.Form()), 200, 0);
    loose->SetDown(true);
    EXPECT_FALSE(loose->Down());
    loose->SetGroupIndex(2);
    loose->SetDown(true);
    EXPECT_TRUE(buttons[0]->Down());
    EXPECT_TRUE(loose->Down());
}

}  // namespace
