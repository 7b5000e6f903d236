#pragma once

// Helpers for the standard controls' tests: a shown window to put controls on, and the property
// lines that the form writer's rules give for a control.

#include "platform/classes/Classes.h"
#include "platform/ui/Forms.h"

#include <QPoint>
#include <QStringList>
#include <QTest>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{' << list.join(", ").toStdString() << '}';
}

// A window shown on the screen, freed with the helper.
class TShownWindow {
  public:
    explicit TShownWindow(int clientWidth = 400, int clientHeight = 300);
    ~TShownWindow();
    TShownWindow(const TShownWindow&) = delete;
    TShownWindow& operator=(const TShownWindow&) = delete;

    TForm* Form() const { return FForm; }
    // Puts the control on the window at the given place.
    template <class T>
    T* Place(T* control, int left = 8, int top = 8) {
        control->SetParent(FForm);
        control->SetLeft(left);
        control->SetTop(top);
        return control;
    }

  private:
    TForm* FForm;
};

// The paths of the lines that writing the object would give, in order: stored, not default,
// sub-objects with their prefix, collections and extra lines with data. Events are left out:
// they need a window that publishes their handlers.
QStringList WrittenLines(TPersistent* object, const QString& prefix = QString());

// The centre of a control in its own client coordinates.
QPoint CentreOf(const TControl* control);
