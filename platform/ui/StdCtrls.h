#pragma once

// Standard controls: edit box, labels, push button, check box, combo box, radio group.
//
// Each owns the Qt widget that shows it; the text, the selection and the check mark live in
// that widget and the properties read and write them there.

#include "platform/classes/StringList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"

#include <QList>

#include <functional>
#include <utility>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

DV_ENUM(TAlignment, taLeftJustify, taRightJustify, taCenter)
DV_ENUM(TCheckBoxState, cbUnchecked, cbChecked, cbGrayed)
DV_ENUM(TComboBoxStyle, csDropDown, csDropDownList)

// A single-line edit box. OnChange runs after every change of the text, whether the user or
// the program made it.
class TCustomEdit : public TWinControl {
    DV_CLASS(TCustomEdit)
  public:
    explicit TCustomEdit(TComponent* AOwner);

    QString Text() const override;
    void SetText(const QString& text) override;
    void SetEnabled(bool enabled) override;

    // The caret position when nothing is selected. Setting SelStart drops the selection;
    // SelLength then selects from SelStart on.
    int SelStart() const;
    void SetSelStart(int start);
    int SelLength() const;
    void SetSelLength(int length);
    QString SelText() const;
    void SetSelText(const QString& text);
    void SelectAll();
    void Clear();

    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    // #0 shows the text; any other character masks it.
    QChar PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(QChar passwordChar);
    // 0 means no limit.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int maxLength);
    // Keeps the height at what the font needs.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool autoSize);

    TNotifyEvent OnChange;

    void Loaded() override;

  protected:
    // A class whose widget holds the line edit somewhere inside (a spin box) passes both.
    TCustomEdit(TComponent* AOwner, QWidget* widget, QLineEdit* edit);

    virtual void Change();
    // Runs a change of the text that the program makes; OnChange follows it directly.
    void ChangeText(const std::function<void()>& change);
    // The widget's text may have changed; a widget that changes its line edit's text behind
    // the edit's back (a spin box) reports its own changes here too.
    void TextChanged();
    void ApplyFont() override;
    void ApplyColor() override;

  private:
    void AdjustHeight();

    QLineEdit* FEdit;
    QChar FPasswordChar;
    int FMaxLength = 0;
    bool FAutoSize = true;
    QString FReportedText;
    bool FInProgramChange = false;
    bool FTextChanged = false;
};

class TEdit : public TCustomEdit {
    DV_CLASS(TEdit)
  public:
    explicit TEdit(TComponent* AOwner);
};

// What a label and a static text share: a caption aligned in the bounds, AutoSize keeping the
// size at what the caption needs, and FocusControl naming the control that the caption is for.
template <class TBase>
class TCaptionControl : public TBase {
  public:
    void SetText(const QString& text) override;
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool autoSize);
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* control);

    void Loaded() override;

  protected:
    template <class... TArgs>
    explicit TCaptionControl(TArgs&&... args) : TBase(std::forward<TArgs>(args)...) {}

    void Notification(TComponent* component, TOperation operation) override;
    void ApplyFont() override;
    // Sizes the control to its caption.
    virtual void AdjustBounds() = 0;

  private:
    TAlignment FAlignment = TAlignment::taLeftJustify;
    bool FAutoSize = true;
    TWinControl* FFocusControl = nullptr;
};

// A caption without a window of its own.
class TCustomLabel : public TCaptionControl<TGraphicControl> {
    DV_CLASS(TCustomLabel)
  public:
    explicit TCustomLabel(TComponent* AOwner);

  protected:
    void Paint(QPainter& painter) override;
    void AdjustBounds() override;
};

class TLabel : public TCustomLabel {
    DV_CLASS(TLabel)
  public:
    explicit TLabel(TComponent* AOwner);
};

// A caption in a window of its own; AutoSize gives it the caption's width and a line and 4
// pixels of height.
class TCustomStaticText : public TCaptionControl<TWinControl> {
    DV_CLASS(TCustomStaticText)
  public:
    explicit TCustomStaticText(TComponent* AOwner);

  protected:
    void AdjustBounds() override;
    bool PaintWidget() override;
};

class TStaticText : public TCustomStaticText {
    DV_CLASS(TStaticText)
  public:
    explicit TStaticText(TComponent* AOwner);
};

// A control that the user clicks: its click comes from the widget, not from the mouse-up.
class TButtonControl : public TWinControl {
    DV_CLASS(TButtonControl)
  protected:
    TButtonControl(TComponent* AOwner, QAbstractButton* button);

    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

  private:
    QAbstractButton* FButton;
};

class TButton : public TButtonControl {
    DV_CLASS(TButton)
  public:
    explicit TButton(TComponent* AOwner);

    QString Text() const override;
    void SetText(const QString& text) override;
    // Enter clicks the default button, Escape the cancel button, while they can take the
    // focus; a focused button takes Enter itself.
    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    // Set into the window's ModalResult when the button is clicked.
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult result) { FModalResult = result; }

    void Click() override;
    bool DialogKey(Word key, TShiftState shift) override;

  protected:
    TButton(TComponent* AOwner, QPushButton* button);

  private:
    QPushButton* FButton;
    bool FDefault = false;
    bool FCancel = false;
    TModalResult FModalResult = mrNone;
};

// A check box; OnClick runs after every change of its state, by the user or the program.
class TCustomCheckBox : public TButtonControl {
    DV_CLASS(TCustomCheckBox)
  public:
    explicit TCustomCheckBox(TComponent* AOwner);

    QString Text() const override;
    void SetText(const QString& text) override;
    bool Checked() const { return CheckState() == TCheckBoxState::cbChecked; }
    void SetChecked(bool checked);
    TCheckBoxState CheckState() const;
    void SetCheckState(TCheckBoxState state);
    // The user's clicks pass through cbGrayed too.
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool allow);

  private:
    QCheckBox* FBox;
    bool FAllowGrayed = false;
    bool FProgramChange = false;
};

class TCheckBox : public TCustomCheckBox {
    DV_CLASS(TCheckBox)
  public:
    explicit TCheckBox(TComponent* AOwner);
};

// An editable drop-down (csDropDown) or a choice from the list only (csDropDownList).
// OnChange runs when the user edits the text or chooses an entry; choosing runs OnClick
// first. What the program sets raises neither.
class TComboBox : public TWinControl {
    DV_CLASS(TComboBox)
  public:
    explicit TComboBox(TComponent* AOwner);
    ~TComboBox() override;

    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle style);
    TStrings* Items() const { return FItems; }
    void SetItems(TStrings* items);
    // -1 when no entry is chosen, also once the user has edited the text.
    int ItemIndex() const;
    void SetItemIndex(int index);
    QString Text() const override;
    // A drop-down list chooses the entry of that text (ignoring case), or none.
    void SetText(const QString& text) override;
    bool Sorted() const { return FItems->Sorted(); }
    void SetSorted(bool sorted);

    TNotifyEvent OnChange;

    void Loaded() override;

  protected:
    void ApplyColor() override;

  private:
    void ItemsChanged();
    void UserEdited();
    void UserChose(int index);

    QComboBox* FCombo;
    TStringList* FItems;
    TComboBoxStyle FStyle = TComboBoxStyle::csDropDown;
    bool FEdited = false;
};

// One button of a radio group; the group creates and frees them.
class TRadioButton : public TButtonControl {
    DV_CLASS(TRadioButton)
  public:
    explicit TRadioButton(TComponent* AOwner);

    QString Text() const override;
    void SetText(const QString& text) override;
    bool Checked() const;
    void SetChecked(bool checked);

  private:
    friend class TCustomRadioGroup;
    QRadioButton* FRadio;
};

// A framed group of radio buttons, one per entry of Items, laid out in Columns. OnClick runs
// when the user chooses a button; setting ItemIndex from the program does not run it.
class TCustomRadioGroup : public TWinControl {
    DV_CLASS(TCustomRadioGroup)
  public:
    explicit TCustomRadioGroup(TComponent* AOwner);
    ~TCustomRadioGroup() override;

    QString Text() const override;
    void SetText(const QString& text) override;
    TStrings* Items() const { return FItems; }
    void SetItems(TStrings* items);
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int index);
    int Columns() const { return FColumns; }
    void SetColumns(int columns);
    int ButtonCount() const { return int(FButtons.size()); }
    // EListError "List index out of bounds (%d)" outside the buttons.
    TRadioButton* Buttons(int index) const;

    void Loaded() override;

  protected:
    void Resize() override;

  private:
    void ItemsChanged();
    void ArrangeButtons();
    void ButtonToggled(TRadioButton* button, bool checked);

    QGroupBox* FGroup;
    TStringList* FItems;
    QList<TRadioButton*> FButtons;
    int FItemIndex = -1;
    int FColumns = 1;
    bool FUpdating = false;
};

class TRadioGroup : public TCustomRadioGroup {
    DV_CLASS(TRadioGroup)
  public:
    explicit TRadioGroup(TComponent* AOwner);
};
