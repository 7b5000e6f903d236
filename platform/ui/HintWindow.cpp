/*
 * A frameless tooltip-style top-level widget that never takes the focus. CalcHintRect measures the
 * wrapped text in the window's font, and ActivateHint places the window inside the screen and
 * shows it. Paint draws with the same flags and margins that were used for measuring, so the
 * measured size fits the drawn text.
 */
#include "platform/ui/HintWindow.h"

#include "platform/ui/Forms.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
constexpr int kMarginX = 3;
constexpr int kMarginY = 1;

}  // namespace

DV_DEFINE_CLASS(THintWindow, TCustomControl) {}

THintWindow::THintWindow(TComponent* AOwner)
    : TCustomControl(AOwner, new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)) {
    Widget()->setAttribute(Qt::WA_ShowWithoutActivating);
    Widget()->setFocusPolicy(Qt::NoFocus);
    SetColor(clInfoBk);
    Font()->SetColor(clInfoText);
    SetVisible(false);
}

TRect THintWindow::CalcHintRect(int maxWidth, const QString& hint) const {
    const QFontMetrics metrics(Font()->ToQFont());
    // The width is reduced by both margins and the 1-pixel frame on each side, and kept at least
    // 1: a maxWidth of 100 leaves 92.
    const int room = std::max(1, maxWidth - 2 * kMarginX - 2);
    const QRect text = metrics.boundingRect(QRect(0, 0, room, 0), kTextFlags, hint);
    // The same margins and frame are added back: the text height plus 4 pixels.
    return TRect{0, 0, text.width() + 2 * kMarginX + 2, text.height() + 2 * kMarginY + 2};
}

void THintWindow::ActivateHint(TRect rect, const QString& hint) {
    SetText(hint);
    const int width = rect.Width();
    const int height = rect.Height();
    // On a screen 1024 wide, a hint 200 wide at left 900 moves to 824. A hint wider than the
    // screen gives a negative left, which becomes 0, so the left edge stays visible.
    int left = std::min(rect.Left, Screen->Width() - width);
    int top = std::min(rect.Top, Screen->Height() - height);
    SetBounds(std::max(0, left), std::max(0, top), width, height);
    SetVisible(true);
    // Raising keeps the hint above windows that were shown after it.
    Widget()->raise();
}

void THintWindow::ReleaseHandle() {
    SetVisible(false);
}

void THintWindow::SetText(const QString& text) {
    TCustomControl::SetText(text);
    Invalidate();
}

bool THintWindow::Showing() const {
    return Visible();
}

void THintWindow::ApplyVisible() {
    // The visibility is applied only while the widget exists.
    if (Widget())
        Widget()->setVisible(Visible());
}

void THintWindow::Paint(QPainter& painter) {
    const QRect frame = Widget()->rect();
    painter.fillRect(frame, ColorToQColor(Color()));
    painter.setPen(ColorToQColor(clWindowFrame));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setFont(Font()->ToQFont());
    painter.setPen(Font()->ToQColor());
    painter.drawText(frame.adjusted(kMarginX + 1, kMarginY + 1, -kMarginX - 1, -kMarginY - 1),
                     kTextFlags, Text());
}

bool THintWindow::PaintWidget() {
    QPainter painter(Widget());
    Paint(painter);
    return true;
}
