/*
 * Wraps a QSpinBox as a TCustomEdit, with the spin box's inner line edit as the edit field, so
 * text, caret, selection and OnChange all come from the base edit. Value is read back from the
 * text rather than from the spin box, and it is clamped to the bounds; equal bounds leave the full
 * int range. Every step that can alter the shown text, such as a range or value change, runs
 * inside ChangeText, so the text change it causes is reported as at most one OnChange after the
 * step is done.
 */
#include "platform/ui/Spin.h"

#include "platform/ui/Menus.h"

#include <QLineEdit>
#include <QSpinBox>

#include <climits>

namespace {

// A spin box that lets the edit control reach its line edit.
class TSpinBox : public QSpinBox {
  public:
    using QSpinBox::lineEdit;
};

}  // namespace

DV_DEFINE_CLASS(TSpinEdit, TCustomEdit) {
    PublishControlProps(c, {"Anchors"});
    c.Prop("AutoSize", &TSpinEdit::AutoSize, &TSpinEdit::SetAutoSize).Default(true);
    c.Prop("Color", &TSpinEdit::Color, &TSpinEdit::SetColor)
        .Default(clWindow)
        .Stored(&TSpinEdit::IsColorStored);
    PublishControlProps(c, {"Constraints", "Cursor", "Enabled", "Font", "Hint"});
    c.Prop("Increment", &TSpinEdit::Increment, &TSpinEdit::SetIncrement).Default(1);
    c.Prop("MaxLength", &TSpinEdit::MaxLength, &TSpinEdit::SetMaxLength).Default(0);
    c.Prop("MaxValue", &TSpinEdit::MaxValue, &TSpinEdit::SetMaxValue);
    c.Prop("MinValue", &TSpinEdit::MinValue, &TSpinEdit::SetMinValue);
    c.Prop("ParentColor", &TSpinEdit::ParentColor, &TSpinEdit::SetParentColor).Default(false);
    PublishControlProps(c, {"ParentFont", "ParentShowHint", "PopupMenu"});
    c.Prop("ReadOnly", &TSpinEdit::ReadOnly, &TSpinEdit::SetReadOnly).Default(false);
    PublishControlProps(c, {"ShowHint", "TabOrder"});
    c.Prop("TabStop", &TSpinEdit::TabStop, &TSpinEdit::SetTabStop).Default(true);
    c.Prop("Value", &TSpinEdit::Value, &TSpinEdit::SetValue);
    PublishControlProps(c, {"Visible"});
    c.Event("OnChange", &TSpinEdit::OnChange);
    PublishControlProps(c, {"OnClick", "OnDblClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress",
                            "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

// The default constructor passes a TSpinBox, whose public lineEdit is what the protected
// constructor reaches through its cast.
TSpinEdit::TSpinEdit(TComponent* AOwner) : TSpinEdit(AOwner, new TSpinBox) {}

// The outer spin box becomes the control's widget and its line edit the edit field; both text
// signals lead to TextChanged, and the repeated text is dropped there by comparing it with the
// last reported text.
TSpinEdit::TSpinEdit(TComponent* AOwner, QSpinBox* spin)
    : TCustomEdit(AOwner, spin, static_cast<TSpinBox*>(spin)->lineEdit()), FSpin(spin) {
    // The spin box sets its line edit's text quietly when the value steps.
    QObject::connect(spin, &QSpinBox::textChanged, spin, [this] { TextChanged(); });
    // With the default bounds 0 and 0 this gives the range INT_MIN..INT_MAX, so the following
    // setValue(0) is not clamped and the box starts out showing "0".
    ApplyRange();
    ChangeText([this] { FSpin->setValue(0); });
    SetWidth(121);
}

void TSpinEdit::SetMinValue(int value) {
    FMinValue = value;
    ApplyRange();
}

void TSpinEdit::SetMaxValue(int value) {
    FMaxValue = value;
    ApplyRange();
}

// The text is parsed as a 64-bit number so that an out-of-range entry is clamped rather than
// treated as no number: with bounds 1 and 10 the text " 42 " gives 10, and an unbounded
// "99999999999" gives INT_MAX.
int TSpinEdit::Value() const {
    bool ok = false;
    const qint64 value = Text().trimmed().toLongLong(&ok);
    return ok ? Clamped(value) : FMinValue;
}

void TSpinEdit::SetValue(int value) {
    const int clamped = Clamped(value);
    // The second test rewrites texts that parse to the right value but are written differently:
    // "007" gives 7 but differs from "7", so the box is set again and shows "7".
    if (clamped == Value() && Text().trimmed() == QString::number(clamped))
        return;
    ChangeText([&] { FSpin->setValue(clamped); });
}

void TSpinEdit::SetIncrement(int increment) {
    FIncrement = increment;
    FSpin->setSingleStep(increment);
}

// The bounds may be given in either order: MinValue 10 with MaxValue 1 still clamps into 1..10.
int TSpinEdit::Clamped(qint64 value) const {
    if (Bounded())
        return int(std::clamp<qint64>(value, std::min(FMinValue, FMaxValue),
                                      std::max(FMinValue, FMaxValue)));
    return int(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

// The arrows keep to the bounds; without bounds they run over the whole integer range.
void TSpinEdit::ApplyRange() {
    // setRange can pull the spin box's current value into the new range and so change its text;
    // wrapping it reports that change as one OnChange.
    ChangeText([this] {
        if (Bounded())
            FSpin->setRange(std::min(FMinValue, FMaxValue), std::max(FMinValue, FMaxValue));
        else
            FSpin->setRange(INT_MIN, INT_MAX);
    });
}
