#pragma once

// Small controls over real Qt widgets for the windowing layer's own tests, so that they do not
// depend on the standard controls.

#include "platform/ui/Forms.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const Variant& value, std::ostream* os) {
    *os << value.TypeName().toStdString() << " " << value.ToString().toStdString();
}

class TStandInEdit : public TWinControl {
    DV_CLASS(TStandInEdit)
  public:
    explicit TStandInEdit(TComponent* AOwner);
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(Widget()); }
    QString Text() const override { return Edit()->text(); }
    void SetText(const QString& text) override { Edit()->setText(text); }
};

// Takes Tab itself, as a grid with tabs does.
class TStandInMemo : public TWinControl {
    DV_CLASS(TStandInMemo)
  public:
    explicit TStandInMemo(TComponent* AOwner);
    QString Text() const override;

  protected:
    bool WantsKey(Word key) const override { return key == VK_TAB; }
};

class TStandInButton : public TWinControl {
    DV_CLASS(TStandInButton)
  public:
    explicit TStandInButton(TComponent* AOwner);
    QPushButton* Button() const { return static_cast<QPushButton*>(Widget()); }

    bool Default = false;
    bool Cancel = false;
    TModalResult ModalResult = mrNone;

    void Click() override;
    bool DialogKey(Word key, TShiftState shift) override;
};

// A window that records the events of its controls in order.
class TLogForm : public TForm {
    DV_CLASS(TLogForm)
  public:
    explicit TLogForm(TComponent* AOwner);

    QStringList Log;
    TStandInEdit* Edit1;
    TStandInEdit* Edit2;
    TStandInButton* OkButton;
    TStandInButton* CancelButton;

    void Watch(TWinControl* control);
};

// Puts back the test run's error report, which fails the running test.
void RestoreFailingErrorReport();
