/*
 * Builds the standard edit, label, static text, button, check box, combo box, radio button and
 * radio group controls, each over one Qt widget, and publishes their properties for stored forms.
 * Changes made by program code are flagged (ChangeText, FProgramChange, FUpdating), so that Qt's
 * signals do not report them a second time, and the program's own OnChange or Click then runs
 * unguarded. Changes made by the user come through Qt signals and run their handlers inside
 * Guarded. The combo box and the radio group own a TStringList whose OnChange rebuilds the Qt
 * entries or the buttons, and Loaded applies sizes and indices that were put off while streaming.
 */
#include "platform/ui/StdCtrls.h"

#include "platform/ui/Menus.h"

#include <qdrawutil.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <utility>

namespace {

// The metrics of the control's current font, used to measure captions for automatic sizing.
QFontMetrics MetricsOf(const TControl* control) {
    return QFontMetrics(control->Font()->ToQFont());
}

// The caption as drawn: "&&" is one ampersand, a single "&" only underlines the next letter.
QString VisibleCaption(const QString& caption) {
    QString shown;
    // Each "&" that has a following character is dropped and that character is kept: "&&Save"
    // gives "&Save" and "&File" gives "File", while a lone "&" at the very end is kept as it is.
    for (int i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == '&' && i + 1 < caption.size())
            ++i;
        shown.append(caption.at(i));
    }
    return shown;
}

// The width of the caption with the mnemonic marks removed, so the underlining markers do not
// widen an automatically sized control.
int CaptionWidth(const TControl* control) {
    return MetricsOf(control).horizontalAdvance(VisibleCaption(control->Caption()));
}

Qt::Alignment HorizontalAlignment(TAlignment alignment) {
    switch (alignment) {
        case TAlignment::taRightJustify:
            return Qt::AlignRight;
        case TAlignment::taCenter:
            return Qt::AlignHCenter;
        default:
            return Qt::AlignLeft;
    }
}

void DrawCaption(QPainter& painter, const TControl* control, TAlignment alignment,
                 Qt::Alignment vertical) {
    painter.setFont(control->Font()->ToQFont());
    // A disabled control draws in clGrayText, whatever its font colour is.
    painter.setPen(control->Enabled() ? control->Font()->ToQColor() : ColorToQColor(clGrayText));
    const QRect rect(0, 0, control->Width(), control->Height());
    // TextShowMnemonic hides a single "&" and underlines the next letter, which is the same text
    // that VisibleCaption measures.
    painter.drawText(rect, int(HorizontalAlignment(alignment) | vertical) | Qt::TextShowMnemonic,
                     control->Caption());
}

// Qt masks a password with its style's character; this style gives the edit's own instead.
class TPasswordStyle : public QProxyStyle {
  public:
    // The proxy is built from the application style's name, so the only thing that differs from
    // the normal look is the password character.
    explicit TPasswordStyle(QChar mask) : QProxyStyle(QApplication::style()->name()), FMask(mask) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_LineEdit_PasswordCharacter)
            return FMask.unicode();
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

  private:
    QChar FMask;
};

// One style for each mask character, kept as long as the application.
QStyle* PasswordStyle(QChar mask) {
    // The cache is keyed by the mask character; because the QPointer becomes null if its style is
    // destroyed, a lost style is built again on the next request.
    static QHash<QChar, QPointer<QStyle>> styles;
    QPointer<QStyle>& style = styles[mask];
    if (!style) {
        style = new TPasswordStyle(mask);
        // Parenting the style to qApp keeps it alive until the application ends, and every edit
        // that uses this mask shares the one object.
        style->setParent(qApp);
    }
    return style;
}

// A check box that steps through its states as the class library's does: unchecked, grayed
// (when allowed), checked, unchecked again.
class TCheckBoxWidget : public QCheckBox {
  public:
    // The widget keeps a reference to its owner's flag and reads it on each click, so
    // SetAllowGrayed takes effect without telling the widget.
    explicit TCheckBoxWidget(const bool& allowGrayed) : FAllowGrayed(allowGrayed) {
        // Tristate is switched on so that Qt accepts PartiallyChecked; whether the user can reach
        // that state is decided in nextCheckState.
        setTristate(true);
    }

  protected:
    // A focused box shows its focus mark however the focus came, as the class library's do;
    // the style would show it only after a key moved the focus.
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // The style draws the focus rectangle only when this flag is set, so setting it for every
        // focused box shows the mark after a mouse click too.
        if (hasFocus())
            option.state |= QStyle::State_KeyboardFocusChange;
        painter.drawControl(QStyle::CE_CheckBox, option);
    }

    // The order of the cycle is: Unchecked goes to PartiallyChecked when graying is allowed and to
    // Checked otherwise, Checked goes to Unchecked, and PartiallyChecked goes to Checked.
    void nextCheckState() override {
        if (checkState() == Qt::Unchecked)
            setCheckState(FAllowGrayed ? Qt::PartiallyChecked : Qt::Checked);
        else if (checkState() == Qt::Checked)
            setCheckState(Qt::Unchecked);
        else
            setCheckState(Qt::Checked);
    }

  private:
    const bool& FAllowGrayed;
};

// A group box whose caption stands on the frame's top line, as in the class library, rather
// than above it: the buttons the group places keep their room below the caption.
class TGroupBoxWidget : public QGroupBox {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics = fontMetrics();
        // The frame starts half a line of text down, so its top edge runs through the middle of
        // the caption.
        qDrawShadeRect(&painter, rect().adjusted(0, metrics.height() / 2, 0, 0), palette(), true);
        if (title().isEmpty())
            return;
        // The caption box starts 8 pixels in and is 4 pixels wider than the title; it is filled
        // with the window colour to blank out the frame line behind the text.
        const QRect caption(8, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
        painter.fillRect(caption, palette().color(QPalette::Window));
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::WindowText));
        painter.drawText(caption, Qt::AlignCenter | Qt::TextShowMnemonic, title());
    }
};

}  // namespace

// --- TCustomEdit -----------------------------------------------------------------------------

DV_DEFINE_CLASS(TCustomEdit, TWinControl) {}

// For a plain edit, the QLineEdit is both the control's widget and its edit field.
TCustomEdit::TCustomEdit(TComponent* AOwner) : TCustomEdit(AOwner, new QLineEdit, nullptr) {}

TCustomEdit::TCustomEdit(TComponent* AOwner, QWidget* widget, QLineEdit* edit)
    : TWinControl(AOwner, widget), FEdit(edit ? edit : static_cast<QLineEdit*>(widget)) {
    SetTabStop(true);
    SetParentColor(false);
    ApplyColor();
    // Every text change, whether typed by the user or set by the program, passes through
    // TextChanged, which decides whether OnChange runs now or once ChangeText has finished.
    QObject::connect(FEdit, &QLineEdit::textChanged, FEdit, [this] { TextChanged(); });
    // The starting height is one line of text plus 8, the same formula that AdjustHeight uses.
    SetBounds(0, 0, 121, Font()->TextHeight() + 8);
}

QString TCustomEdit::Text() const {
    return FEdit->text();
}

// As in the class library, a text set by the program shows from its beginning: Qt would put the
// caret at its end and scroll a long text there.
void TCustomEdit::SetText(const QString& text) {
    // The same text set again shows from its beginning too; only a change is reported.
    if (text == FEdit->text()) {
        // home(false) moves the caret to the start without selecting anything, which scrolls a
        // long text back to its beginning.
        FEdit->home(false);
        return;
    }
    // Both steps run inside ChangeText, so the textChanged raised by setText becomes a single
    // OnChange after the caret has moved.
    ChangeText([&] {
        FEdit->setText(text);
        FEdit->home(false);
    });
}

// A box that can no longer be edited shows its text from the beginning, wherever the caret was
// (a focus passed on by Tab on the way selects the whole text and ends at its end); enabled
// again, it takes typing at the end of its text.
void TCustomEdit::SetEnabled(bool enabled) {
    // Returning early for an unchanged state keeps a repeated call from moving the caret.
    if (enabled == Enabled())
        return;
    TWinControl::SetEnabled(enabled);
    if (enabled)
        FEdit->end(false);
    else
        FEdit->home(false);
}

int TCustomEdit::SelStart() const {
    // With a selection this returns its start; without one it returns the caret position.
    return FEdit->hasSelectedText() ? FEdit->selectionStart() : FEdit->cursorPosition();
}

void TCustomEdit::SetSelStart(int start) {
    // The position is clamped to 0..text length; for example, 99 on a text of 5 characters puts
    // the caret at the end.
    FEdit->setCursorPosition(std::clamp(start, 0, int(FEdit->text().size())));
}

int TCustomEdit::SelLength() const {
    return FEdit->selectionLength();
}

void TCustomEdit::SetSelLength(int length) {
    const int start = SelStart();
    const int size = int(FEdit->text().size());
    // A negative length selects backwards from the start. The clamp keeps both ends inside the
    // text: on "hello" with the start at 3, a length of 10 becomes 2 and selects "lo", while a
    // length of -10 becomes -3 and selects "hel".
    FEdit->setSelection(start, std::clamp(length, -start, size - start));
}

QString TCustomEdit::SelText() const {
    return FEdit->selectedText();
}

void TCustomEdit::SetSelText(const QString& text) {
    // insert replaces the selection, or inserts at the caret when nothing is selected; its text
    // change is reported through ChangeText.
    ChangeText([&] { FEdit->insert(text); });
}

void TCustomEdit::SelectAll() {
    FEdit->selectAll();
}

void TCustomEdit::Clear() {
    SetText(QString());
}

bool TCustomEdit::ReadOnly() const {
    return FEdit->isReadOnly();
}

void TCustomEdit::SetReadOnly(bool readOnly) {
    FEdit->setReadOnly(readOnly);
}

void TCustomEdit::SetPasswordChar(QChar passwordChar) {
    FPasswordChar = passwordChar;
    // A null character drops the custom style and switches the echo mode back to Normal; any other
    // character picks the shared style for that mask.
    FEdit->setStyle(passwordChar.isNull() ? nullptr : PasswordStyle(passwordChar));
    FEdit->setEchoMode(passwordChar.isNull() ? QLineEdit::Normal : QLineEdit::Password);
}

void TCustomEdit::SetMaxLength(int maxLength) {
    FMaxLength = std::max(0, maxLength);
    // A maximum of 0 means no limit and is mapped to 32767, which is QLineEdit's default; lowering
    // the limit can cut the current text short, which is why the call runs inside ChangeText.
    ChangeText([&] { FEdit->setMaxLength(FMaxLength > 0 ? FMaxLength : 32767); });
}

void TCustomEdit::SetAutoSize(bool autoSize) {
    FAutoSize = autoSize;
    AdjustHeight();
}

void TCustomEdit::Loaded() {
    TWinControl::Loaded();
    // AdjustHeight does nothing while the form is loading, so the height from the stored font is
    // applied once here.
    AdjustHeight();
}

void TCustomEdit::Change() {
    OnChange(this);
}

// What the program changes runs OnChange itself, so that a handler's exception reaches the
// caller; what the user changes reaches the error report.
void TCustomEdit::ChangeText(const std::function<void()>& change) {
    // While this flag is set, TextChanged only records a change instead of running OnChange.
    FInProgramChange = true;
    FTextChanged = false;
    change();
    FInProgramChange = false;
    // std::exchange reads the flag and clears it at once; Change runs outside Guarded, so an
    // exception from a handler reaches the caller of the setter.
    if (std::exchange(FTextChanged, false))
        Change();
}

void TCustomEdit::TextChanged() {
    // Comparing with the last reported text drops repeated signals for the same text, such as the
    // spin edit's two connected textChanged signals.
    if (FEdit->text() == FReportedText)
        return;
    FReportedText = FEdit->text();
    if (FInProgramChange) {
        FTextChanged = true;
        return;
    }
    Guarded([this] { Change(); });
}

void TCustomEdit::ApplyFont() {
    TWinControl::ApplyFont();
    // A new font changes the text height, so an automatically sized edit follows it.
    AdjustHeight();
}

void TCustomEdit::ApplyColor() {
    ApplyBaseColor();
}

void TCustomEdit::AdjustHeight() {
    if (!FAutoSize || IsLoading())
        return;
    // For example, a text height of 13 gives an edit 21 pixels high.
    SetHeight(Font()->TextHeight() + 8);
}

// --- TEdit -----------------------------------------------------------------------------------

DV_DEFINE_CLASS(TEdit, TCustomEdit) {
    PublishControlProps(c, {"Anchors"});
    c.Prop("AutoSize", &TEdit::AutoSize, &TEdit::SetAutoSize).Default(true);
    c.Prop("Color", &TEdit::Color, &TEdit::SetColor)
        .Default(clWindow)
        .Stored(&TEdit::IsColorStored);
    PublishControlProps(c, {"Constraints", "Cursor", "Enabled", "Font", "Hint"});
    c.Prop("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength).Default(0);
    c.Prop("ParentColor", &TEdit::ParentColor, &TEdit::SetParentColor).Default(false);
    PublishControlProps(c, {"ParentFont", "ParentShowHint"});
    // The default of 0 is the null character, which SetPasswordChar treats as normal echo.
    c.Prop("PasswordChar", &TEdit::PasswordChar, &TEdit::SetPasswordChar).Default(0);
    PublishControlProps(c, {"PopupMenu"});
    c.Prop("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly).Default(false);
    PublishControlProps(c, {"ShowHint", "TabOrder"});
    c.Prop("TabStop", &TEdit::TabStop, &TEdit::SetTabStop).Default(true);
    PublishControlProps(c, {"Text", "Visible"});
    c.Event("OnChange", &TEdit::OnChange);
    PublishControlProps(c, {"OnClick", "OnDblClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress",
                            "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

TEdit::TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

// --- TCaptionControl ------------------------------------------------------------------------

template <class TBase>
void TCaptionControl<TBase>::SetText(const QString& text) {
    // A new caption can change the automatic size, so the bounds are fitted before the repaint is
    // asked for.
    TBase::SetText(text);
    AdjustBounds();
    this->Invalidate();
}

template <class TBase>
void TCaptionControl<TBase>::SetAlignment(TAlignment alignment) {
    FAlignment = alignment;
    // Alignment affects only the drawing, so no change of bounds is needed.
    this->Invalidate();
}

template <class TBase>
void TCaptionControl<TBase>::SetAutoSize(bool autoSize) {
    FAutoSize = autoSize;
    AdjustBounds();
}

template <class TBase>
void TCaptionControl<TBase>::SetFocusControl(TWinControl* control) {
    if (control == FFocusControl)
        return;
    // The old target's registration is removed first, so that freeing it later does not reach this
    // control.
    if (FFocusControl)
        FFocusControl->RemoveFreeNotification(this);
    FFocusControl = control;
    // The free notification ensures that Notification clears the link when the target is freed.
    if (control)
        control->FreeNotification(this);
}

template <class TBase>
void TCaptionControl<TBase>::Loaded() {
    TBase::Loaded();
    AdjustBounds();
}

template <class TBase>
void TCaptionControl<TBase>::Notification(TComponent* component, TOperation operation) {
    TBase::Notification(component, operation);
    // This clears the link to a focus control that is being freed, so FFocusControl never points
    // to a freed control.
    if (operation == TOperation::opRemove && component == FFocusControl)
        FFocusControl = nullptr;
}

template <class TBase>
void TCaptionControl<TBase>::ApplyFont() {
    TBase::ApplyFont();
    AdjustBounds();
}

// The member templates are defined in this file, so both bases that the labels use are
// instantiated here.
template class TCaptionControl<TGraphicControl>;
template class TCaptionControl<TWinControl>;

// --- TCustomLabel ----------------------------------------------------------------------------

DV_DEFINE_CLASS(TCustomLabel, TGraphicControl) {}

TCustomLabel::TCustomLabel(TComponent* AOwner) : TCaptionControl(AOwner) {
    // By default a label is 65 pixels wide and one line of text high.
    SetBounds(0, 0, 65, Font()->TextHeight());
}

void TCustomLabel::Paint(QPainter& painter) {
    // A label draws its caption at the top of its bounds.
    DrawCaption(painter, this, Alignment(), Qt::AlignTop);
}

// An aligned label keeps the size that the alignment gives it along that side.
void TCustomLabel::AdjustBounds() {
    // Nothing is sized while loading; Loaded calls this again once streaming is finished.
    if (!AutoSize() || IsLoading())
        return;
    const int width = CaptionWidth(this);
    const int height = Font()->TextHeight();
    // For example, a label aligned to the top gets the height of its text but keeps the width its
    // alignment gives it, while an unaligned label with the caption "&Name" gets the width of
    // "Name".
    switch (Align()) {
        case TAlign::alTop:
        case TAlign::alBottom:
            SetHeight(height);
            return;
        case TAlign::alLeft:
        case TAlign::alRight:
            SetWidth(width);
            return;
        case TAlign::alClient:
            return;
        default:
            SetBounds(Left(), Top(), width, height);
    }
}

// --- TLabel ----------------------------------------------------------------------------------

DV_DEFINE_CLASS(TLabel, TCustomLabel) {
    PublishControlProps(c, {"Align"});
    c.Prop("Alignment", &TLabel::Alignment, &TLabel::SetAlignment)
        .Default(TAlignment::taLeftJustify);
    PublishControlProps(c, {"Anchors"});
    c.Prop("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize).Default(true);
    PublishControlProps(c, {"Caption", "Color", "Constraints", "Cursor", "Enabled"});
    c.Prop("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl);
    PublishControlProps(
        c, {"Font", "Hint", "ParentColor", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint",
            "Visible", "OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

TLabel::TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}

// --- TCustomStaticText -----------------------------------------------------------------------

DV_DEFINE_CLASS(TCustomStaticText, TWinControl) {}

TCustomStaticText::TCustomStaticText(TComponent* AOwner) : TCaptionControl(AOwner) {
    // A static text is 4 pixels taller than one line of text, and the caption is centred
    // vertically within it.
    SetBounds(0, 0, 65, Font()->TextHeight() + 4);
}

void TCustomStaticText::AdjustBounds() {
    // Unlike a label, any alignment stops the automatic sizing in both directions.
    if (!AutoSize() || IsLoading() || Align() != TAlign::alNone)
        return;
    SetBounds(Left(), Top(), CaptionWidth(this), Font()->TextHeight() + 4);
}

bool TCustomStaticText::PaintWidget() {
    QPainter painter(Widget());
    DrawCaption(painter, this, Alignment(), Qt::AlignVCenter);
    return true;
}

// --- TStaticText -----------------------------------------------------------------------------

DV_DEFINE_CLASS(TStaticText, TCustomStaticText) {
    PublishControlProps(c, {"Align"});
    c.Prop("Alignment", &TStaticText::Alignment, &TStaticText::SetAlignment)
        .Default(TAlignment::taLeftJustify);
    PublishControlProps(c, {"Anchors"});
    c.Prop("AutoSize", &TStaticText::AutoSize, &TStaticText::SetAutoSize).Default(true);
    PublishControlProps(c, {"Caption"});
    PublishColorWrittenAtDefault(c);
    PublishControlProps(c, {"Constraints", "Cursor", "Enabled"});
    c.Prop("FocusControl", &TStaticText::FocusControl, &TStaticText::SetFocusControl);
    PublishControlProps(
        c, {"Font", "Hint", "ParentColor", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint",
            "TabOrder", "TabStop", "Visible", "OnClick", "OnDblClick", "OnEnter", "OnExit",
            "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

TStaticText::TStaticText(TComponent* AOwner) : TCustomStaticText(AOwner) {}

// --- TButtonControl --------------------------------------------------------------------------

namespace {

// What a stored form that names the button base class gets: a plain push button.
class TPlainButtonControl final : public TButtonControl {
  public:
    explicit TPlainButtonControl(TComponent* AOwner) : TButtonControl(AOwner, new QPushButton) {}
};

}  // namespace

DV_DEFINE_CLASS(TButtonControl, TWinControl) {
    c.MadeAs<TPlainButtonControl>();
}

TButtonControl::TButtonControl(TComponent* AOwner, QAbstractButton* button)
    : TWinControl(AOwner, button), FButton(button) {
    SetClicksOnMouseUp(false);
    SetTabStop(true);
}

// The class library clicks a button during the release, before OnMouseUp; Qt would click it
// only after our filter has run OnMouseUp. So the release clicks here and Qt's is dropped.
void TButtonControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // Only a left release on a button that is drawn pressed counts; clearing the down state first
    // means that Qt's own handling of the release finds nothing to click.
    if (button == TMouseButton::mbLeft && FButton->isDown()) {
        FButton->setDown(false);
        // A release outside the button cancels the click, so dragging off the button before
        // letting go does nothing.
        if (FButton->rect().contains(x, y))
            FButton->click();
    }
    // The base MouseUp runs after the click, so OnMouseUp follows OnClick.
    TWinControl::MouseUp(button, shift, x, y);
}

// --- TButton ---------------------------------------------------------------------------------

DV_DEFINE_CLASS(TButton, TButtonControl) {
    PublishControlProps(c, {"Anchors"});
    c.Prop("Cancel", &TButton::Cancel, &TButton::SetCancel).Default(false);
    PublishControlProps(c, {"Caption", "Constraints", "Cursor"});
    c.Prop("Default", &TButton::Default, &TButton::SetDefault).Default(false);
    PublishControlProps(c, {"Enabled", "Font", "Hint"});
    c.Prop("ModalResult", &TButton::ModalResult, &TButton::SetModalResult).Default(mrNone);
    PublishControlProps(c, {"ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder"});
    c.Prop("TabStop", &TButton::TabStop, &TButton::SetTabStop).Default(true);
    PublishControlProps(c, {"Visible", "OnClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress",
                            "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

TButton::TButton(TComponent* AOwner) : TButton(AOwner, new QPushButton) {}

TButton::TButton(TComponent* AOwner, QPushButton* button)
    : TButtonControl(AOwner, button), FButton(button) {
    // Without autoDefault, focusing a button does not make Qt treat it as the default; which
    // button Enter goes to is decided in DialogKey.
    button->setAutoDefault(false);
    // Qt's clicked signal, raised by the keyboard or by the click() call in MouseUp, runs Click
    // under Guarded.
    QObject::connect(button, &QPushButton::clicked, button,
                     [this] { Guarded([this] { Click(); }); });
    SetBounds(0, 0, 75, 25);
}

QString TButton::Text() const {
    return FButton->text();
}

void TButton::SetText(const QString& text) {
    FButton->setText(text);
}

void TButton::SetDefault(bool value) {
    FDefault = value;
    // Qt is told as well, so the button is drawn as the default one.
    FButton->setDefault(value);
}

void TButton::Click() {
    // The form's ModalResult is set before the base Click runs the handler; a button with no
    // parent form only clicks.
    if (FModalResult != mrNone) {
        if (TCustomForm* form = GetParentForm(this))
            form->SetModalResult(FModalResult);
    }
    TButtonControl::Click();
}

// Enter belongs to the focused button when a button has the focus, else to the default one.
bool TButton::DialogKey(Word key, TShiftState shift) {
    // Any modifier key held down leaves the key to other handlers.
    if (!shift.IsEmpty())
        return false;
    // Escape acts only on a button whose Cancel is set.
    bool acts = key == VK_ESCAPE && FCancel;
    if (key == VK_RETURN) {
        // FindControl maps the focused widget to its control. With focus on an edit, Enter goes to
        // the button whose Default is set; with focus on a button, only that button acts and every
        // other button declines.
        auto* focused = dynamic_cast<TButton*>(FindControl(QApplication::focusWidget()));
        acts = focused ? focused == this : FDefault;
    }
    // When CanFocus is false the button declines the key, and returning false leaves it to other
    // handlers.
    if (!acts || !CanFocus())
        return false;
    Click();
    return true;
}

// --- TCustomCheckBox -------------------------------------------------------------------------

DV_DEFINE_CLASS(TCustomCheckBox, TButtonControl) {}

// The widget reads FAllowGrayed through its reference, and FBox is the same widget seen as a
// QCheckBox.
TCustomCheckBox::TCustomCheckBox(TComponent* AOwner)
    : TButtonControl(AOwner, new TCheckBoxWidget(FAllowGrayed)),
      FBox(static_cast<QCheckBox*>(Widget())) {
    QObject::connect(FBox, &QCheckBox::stateChanged, FBox, [this] {
        // stateChanged is raised for program changes too; those are skipped here because
        // SetCheckState runs Click itself, outside Guarded.
        if (!FProgramChange)
            Guarded([this] { Click(); });
    });
    // The default size is 97 by 17 pixels.
    SetBounds(0, 0, 97, 17);
}

QString TCustomCheckBox::Text() const {
    return FBox->text();
}

void TCustomCheckBox::SetText(const QString& text) {
    FBox->setText(text);
}

void TCustomCheckBox::SetChecked(bool checked) {
    // Checked only chooses between checked and unchecked; use SetCheckState to set the grayed
    // state.
    SetCheckState(checked ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked);
}

TCheckBoxState TCustomCheckBox::CheckState() const {
    switch (FBox->checkState()) {
        case Qt::Checked:
            return TCheckBoxState::cbChecked;
        case Qt::PartiallyChecked:
            return TCheckBoxState::cbGrayed;
        default:
            return TCheckBoxState::cbUnchecked;
    }
}

// As in the class library, a change made by the program clicks the box too.
void TCustomCheckBox::SetCheckState(TCheckBoxState state) {
    // Setting the current state again does nothing and raises no click.
    if (state == CheckState())
        return;
    // The table is indexed by the enum's value, so the order of TCheckBoxState must be unchecked,
    // checked, grayed.
    static constexpr Qt::CheckState kQtStates[] = {Qt::Unchecked, Qt::Checked,
                                                   Qt::PartiallyChecked};
    FProgramChange = true;
    FBox->setCheckState(kQtStates[int(state)]);
    FProgramChange = false;
    // The program's change clicks the box outside Guarded, so a handler's exception reaches the
    // caller.
    Click();
}

void TCustomCheckBox::SetAllowGrayed(bool allow) {
    // Only the flag changes: a box that is already grayed stays grayed, and the next click moves
    // it on to checked.
    FAllowGrayed = allow;
}

// --- TCheckBox -------------------------------------------------------------------------------

DV_DEFINE_CLASS(TCheckBox, TCustomCheckBox) {
    c.Prop("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed).Default(false);
    PublishControlProps(c, {"Anchors", "Caption"});
    c.Prop("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked).Default(false);
    PublishColorWrittenAtDefault(c);
    PublishControlProps(c, {"Constraints", "Cursor", "Enabled", "Font", "Hint", "ParentColor",
                            "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint"});
    c.Prop("State", &TCheckBox::CheckState, &TCheckBox::SetCheckState)
        .Default(TCheckBoxState::cbUnchecked);
    PublishControlProps(c, {"TabOrder"});
    c.Prop("TabStop", &TCheckBox::TabStop, &TCheckBox::SetTabStop).Default(true);
    PublishControlProps(c, {"Visible", "OnClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress",
                            "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

TCheckBox::TCheckBox(TComponent* AOwner) : TCustomCheckBox(AOwner) {}

// --- TComboBox -------------------------------------------------------------------------------

DV_DEFINE_CLASS(TComboBox, TWinControl) {
    c.Prop("Style", &TComboBox::Style, &TComboBox::SetStyle).Default(TComboBoxStyle::csDropDown);
    PublishControlProps(c, {"Anchors"});
    c.Prop("Color", &TComboBox::Color, &TComboBox::SetColor)
        .Default(clWindow)
        .Stored(&TComboBox::IsColorStored);
    PublishControlProps(c, {"Constraints", "Cursor", "Enabled", "Font", "Hint"});
    c.Prop("Items", &TComboBox::Items, &TComboBox::SetItems);
    c.Prop("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex).Default(-1);
    c.Prop("ParentColor", &TComboBox::ParentColor, &TComboBox::SetParentColor).Default(false);
    PublishControlProps(c, {"ParentFont", "ParentShowHint", "PopupMenu", "ShowHint"});
    c.Prop("Sorted", &TComboBox::Sorted, &TComboBox::SetSorted).Default(false);
    PublishControlProps(c, {"TabOrder"});
    c.Prop("TabStop", &TComboBox::TabStop, &TComboBox::SetTabStop).Default(true);
    PublishControlProps(c, {"Text", "Visible"});
    c.Event("OnChange", &TComboBox::OnChange);
    PublishControlProps(
        c, {"OnClick", "OnDblClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp"});
}

TComboBox::TComboBox(TComponent* AOwner)
    : TWinControl(AOwner, new QComboBox),
      FCombo(static_cast<QComboBox*>(Widget())),
      FItems(new TStringList) {
    SetClicksOnMouseUp(false);
    SetTabStop(true);
    SetParentColor(false);
    // NoInsert keeps Enter in the edit field from adding the typed text to the list.
    FCombo->setInsertPolicy(QComboBox::NoInsert);
    // A new QComboBox is not editable, so choosing the drop-down style here runs the branch of
    // SetStyle that sets up the line edit.
    SetStyle(TComboBoxStyle::csDropDown);
    // Every change to the string list rebuilds the Qt entries.
    FItems->OnChange = [this] { ItemsChanged(); };
    // Qt raises activated only when the user picks an entry, not when the program sets the index.
    QObject::connect(FCombo, &QComboBox::activated, FCombo,
                     [this](int index) { Guarded([this, index] { UserChose(index); }); });
    SetBounds(0, 0, 145, Font()->TextHeight() + 8);
}

TComboBox::~TComboBox() {
    // The callback is detached before the list is freed.
    FItems->OnChange = nullptr;
    delete FItems;
}

void TComboBox::SetStyle(TComboBoxStyle style) {
    // Only csDropDown is editable; every other style behaves as a fixed list.
    const bool editable = style == TComboBoxStyle::csDropDown;
    FStyle = style;
    if (editable == FCombo->isEditable())
        return;
    // The text is read before switching, because changing editability changes what currentText
    // returns; the list style then picks the entry with that text, or none.
    const QString text = Text();
    FCombo->setEditable(editable);
    if (!editable) {
        SetText(text);
        return;
    }
    // Typing completes nothing by itself: the programs do their own type-ahead.
    FCombo->setCompleter(nullptr);
    // Qt chooses the entry whose text was typed once editing ends; here a typed text stays
    // only typed, and only picking from the list chooses.
    QObject::disconnect(FCombo->lineEdit(), &QLineEdit::editingFinished, nullptr, nullptr);
    // textEdited is raised only when the user types, not for setEditText, so text set by the
    // program does not count as edited.
    QObject::connect(FCombo->lineEdit(), &QLineEdit::textEdited, FCombo,
                     [this] { Guarded([this] { UserEdited(); }); });
    ApplyColor();
}

void TComboBox::SetItems(TStrings* items) {
    // A null list is ignored and the current entries stay.
    if (items)
        FItems->Assign(items);
}

int TComboBox::ItemIndex() const {
    // Typed text that differs from the chosen entry makes the index -1, even though Qt may still
    // have a current index.
    return FEdited ? -1 : FCombo->currentIndex();
}

void TComboBox::SetItemIndex(int index) {
    // Any index out of range becomes -1, which clears the choice.
    if (index < 0 || index >= FCombo->count())
        index = -1;
    FCombo->setCurrentIndex(index);
    // Choosing by index drops the edited state, so ItemIndex returns this index again.
    FEdited = false;
}

QString TComboBox::Text() const {
    return FCombo->currentText();
}

void TComboBox::SetText(const QString& text) {
    if (FStyle == TComboBoxStyle::csDropDownList) {
        // A list-style combo accepts only the text of an entry; any other text leaves no entry
        // chosen.
        SetItemIndex(FItems->IndexOf(text));
        return;
    }
    FCombo->setEditText(text);
    // The text counts as edited unless it equals the current entry: with entries "a" and "b" and
    // "a" chosen, SetText("b") makes ItemIndex -1 rather than choosing "b".
    FEdited = FCombo->currentIndex() < 0 || FCombo->itemText(FCombo->currentIndex()) != text;
}

void TComboBox::SetSorted(bool sorted) {
    // Sorting is done by the string list, and the Qt combo only mirrors the list's order.
    FItems->SetSorted(sorted);
}

void TComboBox::Loaded() {
    TWinControl::Loaded();
    // Rebuilding once after streaming fits the entries to the final Items and ItemIndex.
    ItemsChanged();
}

void TComboBox::ApplyColor() {
    ApplyBaseColor();
}

// The entries follow the list; the chosen entry stays chosen while it is still there, and an
// edited text stays as it was.
void TComboBox::ItemsChanged() {
    const int index = ItemIndex();
    // The chosen text and the typed text are read before clear() wipes the entries, so both can be
    // compared and restored afterwards.
    const QString chosen = index >= 0 ? FCombo->itemText(index) : QString();
    const QString text = Text();
    FCombo->clear();
    FCombo->addItems(FItems->ToStringList());
    // The choice is kept only if the same text is still at the same index. For example, with "b"
    // at index 1, a list of ["x","b"] keeps it; a list of ["b"] does not, and an editable combo
    // then shows "b" again as typed text, with FEdited set.
    const bool keep = index >= 0 && index < FItems->Count() && FItems->Strings(index) == chosen;
    FCombo->setCurrentIndex(keep ? index : -1);
    if (FCombo->isEditable() && !keep)
        FCombo->setEditText(text);
    FEdited = FCombo->isEditable() && !keep && !text.isEmpty();
}

void TComboBox::UserEdited() {
    FEdited = true;
    // OnChange runs directly because the signal handler already wraps this call in Guarded.
    OnChange(this);
}

void TComboBox::UserChose(int index) {
    FEdited = false;
    // The edit field is set only when it differs from the chosen entry, so no needless text change
    // is raised.
    if (FCombo->isEditable() && FCombo->lineEdit()->text() != FCombo->itemText(index))
        FCombo->setEditText(FCombo->itemText(index));
    // Click runs before OnChange.
    Click();
    OnChange(this);
}

// --- TRadioButton ----------------------------------------------------------------------------

DV_DEFINE_CLASS(TRadioButton, TButtonControl) {
    PublishControlProps(c, {"Caption"});
    c.Prop("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked).Default(false);
    PublishControlProps(c, {"Enabled", "OnClick"});
}

TRadioButton::TRadioButton(TComponent* AOwner)
    : TButtonControl(AOwner, new QRadioButton), FRadio(static_cast<QRadioButton*>(Widget())) {
    SetBounds(0, 0, 113, 17);
}

QString TRadioButton::Text() const {
    return FRadio->text();
}

void TRadioButton::SetText(const QString& text) {
    FRadio->setText(text);
}

bool TRadioButton::Checked() const {
    return FRadio->isChecked();
}

void TRadioButton::SetChecked(bool checked) {
    if (checked == FRadio->isChecked())
        return;
    // Unchecking the checked button of a group leaves none checked.
    FRadio->setAutoExclusive(checked);
    FRadio->setChecked(checked);
    // Exclusivity is restored so that user clicks still keep at most one button of the group
    // checked.
    FRadio->setAutoExclusive(true);
}

// --- TCustomRadioGroup -----------------------------------------------------------------------

DV_DEFINE_CLASS(TCustomRadioGroup, TWinControl) {}

TCustomRadioGroup::TCustomRadioGroup(TComponent* AOwner)
    : TWinControl(AOwner, new TGroupBoxWidget),
      FGroup(static_cast<QGroupBox*>(Widget())),
      FItems(new TStringList) {
    SetClicksOnMouseUp(false);
    SetTabStop(true);
    FItems->OnChange = [this] { ItemsChanged(); };
    // The default size is 185 by 105 pixels.
    SetBounds(0, 0, 185, 105);
}

TCustomRadioGroup::~TCustomRadioGroup() {
    FItems->OnChange = nullptr;
    delete FItems;
}

QString TCustomRadioGroup::Text() const {
    return FGroup->title();
}

void TCustomRadioGroup::SetText(const QString& text) {
    // The title is drawn on the frame line by TGroupBoxWidget.
    FGroup->setTitle(text);
}

void TCustomRadioGroup::SetItems(TStrings* items) {
    if (items)
        FItems->Assign(items);
}

void TCustomRadioGroup::SetItemIndex(int index) {
    // While loading, the buttons may not exist yet, so the index is only stored, and Loaded
    // applies it later.
    if (IsLoading()) {
        FItemIndex = index;
        return;
    }
    // Any index out of range becomes -1, which unchecks every button.
    if (index < -1 || index >= ButtonCount())
        index = -1;
    // FUpdating makes ButtonToggled ignore the toggles caused here, so setting the index from code
    // raises no Click.
    FUpdating = true;
    for (int i = 0; i < ButtonCount(); ++i)
        FButtons.at(i)->SetChecked(i == index);
    FUpdating = false;
    FItemIndex = index;
}

void TCustomRadioGroup::SetColumns(int columns) {
    // The number of columns is clamped to 1..16: 0 gives 1 and 20 gives 16.
    FColumns = std::clamp(columns, 1, 16);
    ArrangeButtons();
}

TRadioButton* TCustomRadioGroup::Buttons(int index) const {
    if (index < 0 || index >= ButtonCount())
        throw EListError("List index out of bounds (%d)", {index});
    return FButtons.at(index);
}

void TCustomRadioGroup::Loaded() {
    TWinControl::Loaded();
    // The stored index is applied first, and the buttons are then placed using the final size.
    SetItemIndex(FItemIndex);
    ArrangeButtons();
}

void TCustomRadioGroup::Resize() {
    // The buttons are placed again on every size change.
    ArrangeButtons();
    TWinControl::Resize();
}

void TCustomRadioGroup::ItemsChanged() {
    // Surplus buttons are deleted from the end; the remaining buttons are reused and only get new
    // captions.
    while (ButtonCount() > FItems->Count())
        delete FButtons.takeLast();
    while (ButtonCount() < FItems->Count()) {
        // Each new button is owned by the group and also placed inside it.
        auto* button = new TRadioButton(this);
        button->SetParent(this);
        // The connection's context is the button's own widget, so it ends when that button is
        // deleted.
        QObject::connect(button->FRadio, &QRadioButton::toggled, button->FRadio,
                         [this, button](bool checked) { ButtonToggled(button, checked); });
        FButtons.append(button);
    }
    for (int i = 0; i < ButtonCount(); ++i)
        FButtons.at(i)->SetCaption(FItems->Strings(i));
    // Outside loading, an index that is still in range is applied again: with three items and
    // index 2, cutting the list to two items makes the index -1.
    if (!IsLoading())
        SetItemIndex(FItemIndex < ButtonCount() ? FItemIndex : -1);
    ArrangeButtons();
}

// Column by column, top to bottom, sharing the room below the caption evenly.
void TCustomRadioGroup::ArrangeButtons() {
    if (FButtons.isEmpty())
        return;
    // The rows are rounded up and filled column by column. For example, 5 buttons in 2 columns at
    // 185 by 105 with a text height of 13 give 3 rows, a top of 15, room 86, rows 28 high and
    // columns 87 wide, so button 4 sits at (95, 44) with a size of 79 by 28.
    const int rows = (ButtonCount() + FColumns - 1) / FColumns;
    const int top = Font()->TextHeight() + 2;
    // The height left over after dividing the room by the rows is split above and below, by the
    // (roomHeight % rows) / 2 offset below.
    const int roomHeight = std::max(0, Height() - top - 4);
    const int rowHeight = roomHeight / rows;
    const int columnWidth = std::max(0, (Width() - 10) / FColumns);
    for (int i = 0; i < ButtonCount(); ++i) {
        const int column = i / rows;
        const int row = i % rows;
        FButtons.at(i)->SetBounds(8 + column * columnWidth,
                                  top + (roomHeight % rows) / 2 + row * rowHeight,
                                  std::max(0, columnWidth - 8), rowHeight);
    }
}

void TCustomRadioGroup::ButtonToggled(TRadioButton* button, bool checked) {
    // Only a button that has just been checked counts: the unchecking half of a switch, and
    // toggles caused by SetItemIndex, are skipped.
    if (FUpdating || !checked)
        return;
    FItemIndex = int(FButtons.indexOf(button));
    // The user's choice runs Click inside Guarded.
    Guarded([this] { Click(); });
}

// --- TRadioGroup -----------------------------------------------------------------------------

DV_DEFINE_CLASS(TRadioGroup, TCustomRadioGroup) {
    PublishControlProps(c, {"Align", "Anchors", "Caption", "Color"});
    c.Prop("Columns", &TRadioGroup::Columns, &TRadioGroup::SetColumns).Default(1);
    PublishControlProps(c, {"Constraints", "Cursor", "Enabled", "Font", "Hint"});
    c.Prop("Items", &TRadioGroup::Items, &TRadioGroup::SetItems);
    c.Prop("ItemIndex", &TRadioGroup::ItemIndex, &TRadioGroup::SetItemIndex).Default(-1);
    PublishControlProps(
        c, {"ParentColor", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder"});
    c.Prop("TabStop", &TRadioGroup::TabStop, &TRadioGroup::SetTabStop).Default(true);
    PublishControlProps(c, {"Visible", "OnClick", "OnEnter", "OnExit"});
}

TRadioGroup::TRadioGroup(TComponent* AOwner) : TCustomRadioGroup(AOwner) {}
