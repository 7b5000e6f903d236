// A window of the windowing layer's own pieces, saved as a PNG beside the test for a look.

#include "UiStandIns.h"
#include "platform/ui/HintWindow.h"

#include <QDir>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A caption drawn by its parent's side, as labels are.
class TCaption : public TGraphicControl {
  public:
    // The text is stored through SetText here, and Paint reads it back with Text() each time the
    // caption is drawn.
    TCaption(TComponent* owner, const QString& text) : TGraphicControl(owner) { SetText(text); }

  protected:
    // Draws the text in the control's font and font colour, left-aligned and centred vertically
    // within the widget's rect. No background is filled first.
    void Paint(QPainter& painter) override {
        painter.setFont(Font()->ToQFont());
        painter.setPen(Font()->ToQColor());
        painter.drawText(Widget()->rect(), Qt::AlignLeft | Qt::AlignVCenter, Text());
    }
};

// A sunken frame around its children.
class TFrame : public TCustomControl {
  public:
    using TCustomControl::TCustomControl;

  protected:
    void Paint(QPainter& painter) override {
        // QRect::rect() already ends on the last pixel, and adjusted(0, 0, -1, -1) moves the right
        // and bottom one pixel further in. For the 228 × 96 frame below, r runs from (0, 0) to
        // (226, 94). Shadow on the top and left edges with highlight on the bottom and right gives
        // the sunken look.
        const QRect r = Widget()->rect().adjusted(0, 0, -1, -1);
        painter.setPen(ColorToQColor(clBtnShadow));
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(ColorToQColor(clBtnHighlight));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }
};

// Sets the bounds before parenting, then returns the same pointer with its own type so callers
// keep a T*.
template <class T>
T* Place(TWinControl* parent, T* control, int left, int top, int width, int height) {
    control->SetBounds(left, top, width, height);
    control->SetParent(parent);
    return control;
}

TEST(Screenshot, LoginLikeWindow) {
    TLogForm form(nullptr);
    form.SetCaption("Bejelentkezés");
    form.SetBorderStyle(TFormBorderStyle::bsDialog);
    form.SetBounds(0, 0, 250, 180);
    // The frame and both captions are owned by the form but parented to the frame, so their
    // positions are relative to the frame's top-left corner at (8, 8).
    auto* frame = Place(&form, new TFrame(&form), 8, 8, 228, 96);
    Place(frame, new TCaption(&form, "Felhasználó:"), 10, 16, 80, 21);
    Place(frame, new TCaption(&form, "Jelszó:"), 10, 52, 80, 21);
    form.Edit1->SetBounds(96, 16, 121, 21);
    form.Edit1->SetParent(frame);
    form.Edit1->SetText("admin");
    form.Edit2->SetBounds(96, 52, 121, 21);
    form.Edit2->SetParent(frame);
    form.Edit2->Edit()->setEchoMode(QLineEdit::Password);
    form.Edit2->SetText("secret");
    form.OkButton->SetBounds(70, 115, 75, 25);
    form.OkButton->Button()->setText("OK");
    form.CancelButton->SetBounds(150, 115, 75, 25);
    form.CancelButton->Button()->setText("Cancel");
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));

    const QImage shot = form.Widget()->grab().toImage();
    // grab() renders the widget without any window decoration. The test expects it 6 pixels
    // narrower and 25 shorter than the 250 × 180 bounds given above.
    EXPECT_EQ(shot.size(), QSize(244, 155));
    // (2, 2) lies outside the frame, which starts at (8, 8), so it must show the form's face
    // colour.
    EXPECT_EQ(shot.pixel(2, 2), ColorToQColor(clBtnFace).rgb());
    // x = 8 is the frame's own column 0 and y = 40 falls inside its height of 8 to 103. The
    // captions start at the frame's x = 10, so only the frame's left shadow line can colour this
    // pixel.
    EXPECT_EQ(shot.pixel(8, 40), ColorToQColor(clBtnShadow).rgb());  // the frame draws itself
    // The PNG goes into the directory named by DOSSIVA_TEST_OUTPUT_DIR, and the test fails if it
    // cannot be written.
    const QString file = QDir(DOSSIVA_TEST_OUTPUT_DIR).filePath("ui-window.png");
    EXPECT_TRUE(shot.save(file));
}

}  // namespace
