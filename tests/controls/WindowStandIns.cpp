/*
 * Publishes the two handlers by name so stored designs can bind them. FormShow counts each call in
 * Shows, then runs ShowAction when one is set.
 */
#include "tests/controls/WindowStandIns.h"

DV_DEFINE_CLASS(TTestWindow, TForm) {
    c.Method("FormShow", &TTestWindow::FormShow);
    c.Method("btnNewClick", &TTestWindow::btnNewClick);
}

TTestWindow::TTestWindow(TComponent* AOwner) : TForm(AOwner) {}

void TTestWindow::FormShow(TObject*) {
    ++Shows;
    if (ShowAction)
        ShowAction();
}

void TTestWindow::btnNewClick(TObject*) {}
