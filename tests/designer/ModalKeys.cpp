/*
 * Runs a test's key presses from inside a modal window's own event loop, once the modal holds the
 * focus. WhenModalHasFocus arms a zero-delay timer before the window is shown, and Poll then
 * re-arms itself every 10 ms. TypeAndPress sends text and one key to whatever widget has the
 * focus.
 */
#include "tests/designer/ModalKeys.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

constexpr int kTimeoutMs = 10000;

void Poll(std::function<void()> keys, QElapsedTimer started) {
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* focus = QApplication::focusWidget();
    if (modal && focus && modal->isAncestorOf(focus)) {
        keys();
        return;
    }
    if (started.elapsed() > kTimeoutMs) {
        ADD_FAILURE() << "no modal window took the focus";
        if (modal)
            QTest::keyClick(modal, Qt::Key_Escape);
        return;
    }
    // The timer is captured by value, so each retry still measures the ten seconds from the first
    // call.
    QTimer::singleShot(10, [keys, started] { Poll(keys, started); });
}

}  // namespace

void WhenModalHasFocus(std::function<void()> keys) {
    QElapsedTimer started;
    started.start();
    QTimer::singleShot(0, [keys, started] { Poll(keys, started); });
}

void TypeAndPress(const char* text, int key) {
    QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(text));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
}
