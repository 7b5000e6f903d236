#pragma once

// Controls: components that own a Qt widget and keep the class library's model of it.
//
// Left, Top, Width and Height are relative to the parent's client area; Parent (where a control
// shows) and Owner (who frees it) are separate relations. Align and Anchors are laid out here,
// not by Qt layouts. Native state (an edit's text, a check mark, the focus) lives in the widget.
//
// A class passes its widget to the protected constructor; the public one makes a plain QWidget:
//
//     TEdit::TEdit(TComponent* AOwner) : TEdit(AOwner, new QLineEdit) {}
//
// Qt input reaches the events through one event filter per control, installed on its widget and
// on the widgets Qt puts inside it (a combo box's line edit): OnMouseDown/Move/Up in the
// control's client coordinates, OnClick, OnDblClick, OnKeyDown (before the key acts; Key 0
// swallows it), OnKeyPress (characters; #0 swallows them), OnKeyUp, OnEnter and OnExit (focus
// moves inside a window). A handler's exception goes to the application's error report.
//
// TControl publishes only Left, Top, Width and Height; each class publishes the rest in its own
// order, most of them through PublishControlProps (end of this file).

#include "platform/classes/Component.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Menus.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <type_traits>

class QPainter;
class TWinControl;
class TCustomForm;
class TControlPeer;

using Word = quint16;

// Virtual key codes.
constexpr Word VK_BACK = 8;
constexpr Word VK_TAB = 9;
constexpr Word VK_RETURN = 13;
constexpr Word VK_SHIFT = 16;
constexpr Word VK_CONTROL = 17;
constexpr Word VK_MENU = 18;
constexpr Word VK_PAUSE = 19;
constexpr Word VK_CAPITAL = 20;
constexpr Word VK_ESCAPE = 27;
constexpr Word VK_SPACE = 32;
constexpr Word VK_PRIOR = 33;
constexpr Word VK_NEXT = 34;
constexpr Word VK_END = 35;
constexpr Word VK_HOME = 36;
constexpr Word VK_LEFT = 37;
constexpr Word VK_UP = 38;
constexpr Word VK_RIGHT = 39;
constexpr Word VK_DOWN = 40;
constexpr Word VK_INSERT = 45;
constexpr Word VK_DELETE = 46;
constexpr Word VK_0 = '0';  // VK_0 .. VK_9 are the digits' codes
constexpr Word VK_A = 'A';  // VK_A .. VK_Z are the capital letters' codes
constexpr Word VK_APPS = 93;
constexpr Word VK_NUMPAD0 = 96;
constexpr Word VK_MULTIPLY = 106;
constexpr Word VK_ADD = 107;
constexpr Word VK_SUBTRACT = 109;
constexpr Word VK_DECIMAL = 110;
constexpr Word VK_DIVIDE = 111;
constexpr Word VK_F1 = 112;  // VK_F1 .. VK_F12 follow each other

DV_ENUM(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom)
DV_ENUM(TAnchorKind, akLeft, akTop, akRight, akBottom)
using TAnchors = TSet<TAnchorKind>;
DV_ENUM(TMouseButton, mbLeft, mbRight, mbMiddle)
DV_ENUM(TShiftStateMember, ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble)
using TShiftState = TSet<TShiftStateMember>;

using TKeyEvent = TEvent<TObject*, Word&, TShiftState>;
using TKeyPressEvent = TEvent<TObject*, QChar&>;
using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int, int>;

// The key code of a Qt key, 0 for keys without one.
Word VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = {});

// Smallest and greatest size of a control; 0 means no limit.
class TSizeConstraints : public TPersistent {
    DV_CLASS(TSizeConstraints)
  public:
    TSizeConstraints() = default;

    int MaxHeight() const { return FMaxHeight; }
    void SetMaxHeight(int value);
    int MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int value);
    int MinHeight() const { return FMinHeight; }
    void SetMinHeight(int value);
    int MinWidth() const { return FMinWidth; }
    void SetMinWidth(int value);

    int ConstrainWidth(int width) const;
    int ConstrainHeight(int height) const;

    std::function<void()> OnChange;

    void Assign(TPersistent* source) override;

  private:
    void SetLimit(int& limit, int value, int& min, int& max);
    void Changed();

    int FMaxHeight = 0;
    int FMaxWidth = 0;
    int FMinHeight = 0;
    int FMinWidth = 0;
};

class TControl : public TComponent {
    DV_CLASS(TControl)
  public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    // The control's own widget; a windowed control's children sit in its ClientWidget().
    QWidget* Widget() const { return FWidget; }

    int Left() const { return FLeft; }
    void SetLeft(int left);
    int Top() const { return FTop; }
    void SetTop(int top);
    int Width() const { return FWidth; }
    void SetWidth(int width);
    int Height() const { return FHeight; }
    void SetHeight(int height);
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }

    virtual int ClientWidth() const { return FWidth; }
    void SetClientWidth(int width);
    virtual int ClientHeight() const { return FHeight; }
    void SetClientHeight(int height);
    TRect ClientRect() const { return TRect{0, 0, ClientWidth(), ClientHeight()}; }
    TPoint ClientToScreen(TPoint point) const;
    TPoint ScreenToClient(TPoint point) const;

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign align);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors anchors);
    TSizeConstraints* Constraints() const { return FConstraints; }
    void SetConstraints(TSizeConstraints* constraints);

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* parent);
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;

    bool Visible() const { return FVisible; }
    // A form that is loading only records it (see TCustomForm::Show).
    virtual void SetVisible(bool visible);
    void Show();
    void Hide();
    // The control and all its parents are visible.
    virtual bool Showing() const;
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool enabled);

    // Caption and Text are one text; classes whose widget holds it override both accessors.
    virtual QString Text() const { return FText; }
    virtual void SetText(const QString& text);
    QString Caption() const { return Text(); }
    void SetCaption(const QString& caption) { SetText(caption); }

    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool parentColor);
    bool IsColorStored() const { return !FParentColor; }
    TFont* Font() const { return FFont; }
    void SetFont(TFont* font);
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool parentFont);
    bool IsFontStored() const { return !FParentFont; }

    const QString& Hint() const { return FHint; }
    void SetHint(const QString& hint);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool showHint);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool parentShowHint);
    bool IsShowHintStored() const { return !FParentShowHint; }

    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* menu);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor cursor);

    void BringToFront();
    void Invalidate();
    void Repaint();
    // Scales position and size by m/d, and the font height unless it follows the parent.
    virtual void ScaleBy(int m, int d);

    virtual void Click();
    virtual void DblClick();
    // Enter or Escape that the focused control does not take; true when this control acted
    // (a default or cancel button clicks itself). A windowed control asks its children.
    virtual bool DialogKey(Word key, TShiftState shift);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnResize;

    // No "Left"/"Top" design lines: a control publishes its own.
    void DefineProperties(QList<TExtraProperty>& extras) override;
    void Loaded() override;

    // Runs a handler from a Qt callback; an exception goes to the application's error report.
    static void Guarded(const std::function<void()>& handler);

  protected:
    TControl(TComponent* AOwner, QWidget* widget);

    void Notification(TComponent* component, TOperation operation) override;

    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void Resize();
    // Draws the control itself; true when it did (graphic and custom controls).
    virtual bool PaintWidget() { return false; }

    // Push font and colour to the widget; a class whose widget shows them in other palette
    // roles (an edit's Base) overrides.
    virtual void ApplyFont();
    virtual void ApplyColor();
    // ApplyColor of an edit-like widget: the colour fills the Base role and the parent's face
    // shows around it.
    void ApplyBaseColor();
    // Moves and sizes the widget to the control's bounds.
    virtual void ApplyBounds();
    // Shows or hides the widget by Visible and the parent's presence.
    virtual void ApplyVisible();
    // A top-level window (a form, a hint window): shown without a parent.
    virtual bool IsTopLevel() const { return false; }
    // Released left button inside the control clicks it; buttons, which click through Qt,
    // turn this off.
    void SetClicksOnMouseUp(bool clicks) { FClicksOnMouseUp = clicks; }
    // Sets the bounds as a layout does: the anchor base stays.
    void SetBoundsFromLayout(int left, int top, int width, int height);
    // Bounds as the window system changed them (a user resizing a window).
    void AdoptBounds(int left, int top, int width, int height);
    void ParentFontChanged();
    void ParentColorChanged();
    void ParentShowHintChanged();
    void UpdateAnchorBase();

  private:
    friend class TWinControl;
    friend class TCustomForm;
    friend class TControlPeer;

    void ChangeBounds(int left, int top, int width, int height, bool fromWindowSystem);
    void TakeColor(TColor color);
    void TakeShowHint(bool showHint);
    void ChildrenFollow(void (TControl::*follow)());
    void FontChanged();
    void ApplyHint();
    void ApplyCursor();
    void AnchorTo(int parentWidth, int parentHeight);

    QPointer<QWidget> FWidget;
    TControlPeer* FPeer = nullptr;
    TWinControl* FParent = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    TAlign FAlign = TAlign::alNone;
    TAnchors FAnchors = {TAnchorKind::akLeft, TAnchorKind::akTop};
    // The bounds the anchors keep their distances from; four values, since a rectangle's right
    // edge cannot hold every left and width that a stored design may give.
    int FAnchorLeft = 0;
    int FAnchorTop = 0;
    int FAnchorWidth = 0;
    int FAnchorHeight = 0;
    int FAnchorParentWidth = -1;
    int FAnchorParentHeight = -1;
    TSizeConstraints* FConstraints;
    bool FVisible = true;
    bool FEnabled = true;
    QString FText;
    TColor FColor = clWindow;
    bool FParentColor = true;
    TFont* FFont;
    bool FParentFont = true;
    bool FFontFromParent = false;
    QString FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TPopupMenu* FPopupMenu = nullptr;
    TCursor FCursor = crDefault;
    bool FClicksOnMouseUp = true;
    bool FClickPending = false;
};

// The geometry that a widget is given for these bounds. Qt shows nothing larger than
// QWIDGETSIZE_MAX, and a widget of the greatest int's size paints for ever, so sizes stop there
// and positions as far out; the control keeps its own values.
QRect WidgetGeometry(int left, int top, int width, int height);

// The control whose widget is the given one or holds it; null for widgets of no control.
TControl* FindControl(const QWidget* widget);
// The form that holds the control (itself when it is a form), or null.
TCustomForm* GetParentForm(const TControl* control);

class TWinControl : public TControl {
    DV_CLASS(TWinControl)
  public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    // Child controls in the order of insertion.
    int ControlCount() const { return int(FControls.size()); }
    TControl* Controls(int index) const { return FControls.at(index); }
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    bool ContainsControl(const TControl* control) const;
    virtual QWidget* ClientWidget() const { return Widget(); }

    // Position among the windowed siblings, kept between 0 and their number less one; -1
    // without a parent. Setting it moves the siblings along. While loading, the value is
    // held and the parent orders its children by the held values when loading ends.
    int TabOrder() const;
    void SetTabOrder(int order);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool tabStop);
    // Windowed descendants in tab order, each followed by its own.
    void GetTabOrderList(QList<TWinControl*>& list) const;
    // Orders the windowed children by the TabOrder values held while loading.
    void FixupTabList();

    bool Focused() const;
    // Visible and enabled, with every parent up to the form.
    virtual bool CanFocus() const;
    // EInvalidOperation "Cannot focus a disabled or invisible window".
    virtual void SetFocus();

    // Lays the children out by Align, then by Anchors; also done after every change of size.
    void Realign();
    void DisableAlign() { ++FAlignDisabled; }
    void EnableAlign();
    // The part of the client area that aligned children fill.
    virtual TRect AlignRect() const { return ClientRect(); }

    bool DialogKey(Word key, TShiftState shift) override;
    void ScaleBy(int m, int d) override;

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

    void Loaded() override;

  protected:
    TWinControl(TComponent* AOwner, QWidget* widget);

    void SetChildOrder(TComponent* child, int order) override;

    // Tab, Enter or Escape that the control handles itself instead of the window (a grid's
    // Tab, a memo's Enter).
    virtual bool WantsKey(Word key) const;
    virtual void KeyDown(Word& key, TShiftState shift);
    virtual void KeyPress(QChar& key);
    virtual void KeyUp(Word& key, TShiftState shift);
    virtual void DoEnter();
    virtual void DoExit();
    void ApplyBounds() override;

  private:
    friend class TControl;
    friend class TControlPeer;
    friend class TCustomForm;

    void AlignControls();
    void ApplyTabStop();
    void StackChild(TControl* control);

    QList<TControl*> FControls;
    QList<TWinControl*> FTabList;
    bool FTabStop = false;
    int FLoadedTabOrder = -1;
    int FAlignDisabled = 0;
    bool FAligning = false;
};

// A control without a window of its own: it never takes the focus.
class TGraphicControl : public TControl {
    DV_CLASS(TGraphicControl)
  public:
    explicit TGraphicControl(TComponent* AOwner);

  protected:
    TGraphicControl(TComponent* AOwner, QWidget* widget);
    // Draws the control; the background is the parent's.
    virtual void Paint(QPainter& painter);
    bool PaintWidget() override;

  private:
    bool FPaints = false;  // only over the plain widget of the public constructor
};

// A windowed control that draws itself.
class TCustomControl : public TWinControl {
    DV_CLASS(TCustomControl)
  public:
    explicit TCustomControl(TComponent* AOwner);

  protected:
    TCustomControl(TComponent* AOwner, QWidget* widget);
    virtual void Paint(QPainter& painter);
    bool PaintWidget() override;

  private:
    bool FPaints = false;
};

// Publishes common properties with their usual defaults and stored conditions, in the order
// given: Align, Anchors, Caption, Color, Constraints, Cursor, Enabled, Font, Hint,
// ParentColor, ParentFont, ParentShowHint (each default True), PopupMenu, ShowHint, TabOrder,
// TabStop (default False), Text, Visible, ClientHeight and ClientWidth (never stored), and the
// events OnClick, OnDblClick, OnEnter, OnExit, OnKeyDown, OnKeyPress, OnKeyUp, OnMouseDown,
// OnMouseMove, OnMouseUp, OnResize. A class whose default differs publishes that property
// itself, e.g. c.Prop("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(true).
template <class T>
void PublishControlProps(TClassBuilder<T>& c, std::initializer_list<const char*> names);

// ---------------------------------------------------------------------------------------------

namespace dv_detail {

bool SameName(const char* a, const char* b);
[[noreturn]] void UnknownControlProp(const char* name);
template <class T>
void PublishWinControlProp(TClassBuilder<T>& c, const char* n);

template <class T>
void PublishControlProp(TClassBuilder<T>& c, const char* n) {
    using C = TControl;
    if (SameName(n, "Align"))
        c.Prop("Align", &C::Align, &C::SetAlign).Default(TAlign::alNone);
    else if (SameName(n, "Anchors"))
        c.Prop("Anchors", &C::Anchors, &C::SetAnchors)
            .Default(TAnchors{TAnchorKind::akLeft, TAnchorKind::akTop});
    else if (SameName(n, "Caption"))
        c.Prop("Caption", &C::Caption, &C::SetCaption);
    else if (SameName(n, "Text"))
        c.Prop("Text", &C::Text, &C::SetText);
    else if (SameName(n, "Color"))
        c.Prop("Color", &C::Color, &C::SetColor).Default(clWindow).Stored(&C::IsColorStored);
    else if (SameName(n, "Constraints"))
        c.Prop("Constraints", &C::Constraints, &C::SetConstraints);
    else if (SameName(n, "Cursor"))
        c.Prop("Cursor", &C::Cursor, &C::SetCursor).Default(crDefault);
    else if (SameName(n, "Enabled"))
        c.Prop("Enabled", &C::Enabled, &C::SetEnabled).Default(true);
    else if (SameName(n, "Font"))
        c.Prop("Font", &C::Font, &C::SetFont).Stored(&C::IsFontStored);
    else if (SameName(n, "Hint"))
        c.Prop("Hint", &C::Hint, &C::SetHint);
    else if (SameName(n, "ParentColor"))
        c.Prop("ParentColor", &C::ParentColor, &C::SetParentColor).Default(true);
    else if (SameName(n, "ParentFont"))
        c.Prop("ParentFont", &C::ParentFont, &C::SetParentFont).Default(true);
    else if (SameName(n, "ParentShowHint"))
        c.Prop("ParentShowHint", &C::ParentShowHint, &C::SetParentShowHint).Default(true);
    else if (SameName(n, "PopupMenu"))
        c.Prop("PopupMenu", &C::PopupMenu, &C::SetPopupMenu);
    else if (SameName(n, "ShowHint"))
        c.Prop("ShowHint", &C::ShowHint, &C::SetShowHint)
            .Default(false)
            .Stored(&C::IsShowHintStored);
    else if (SameName(n, "Visible"))
        c.Prop("Visible", &C::Visible, &C::SetVisible).Default(true);
    else if (SameName(n, "ClientHeight"))
        c.Prop("ClientHeight", &C::ClientHeight, &C::SetClientHeight).NotStored();
    else if (SameName(n, "ClientWidth"))
        c.Prop("ClientWidth", &C::ClientWidth, &C::SetClientWidth).NotStored();
    else if (SameName(n, "OnClick"))
        c.Event("OnClick", &C::OnClick);
    else if (SameName(n, "OnDblClick"))
        c.Event("OnDblClick", &C::OnDblClick);
    else if (SameName(n, "OnMouseDown"))
        c.Event("OnMouseDown", &C::OnMouseDown);
    else if (SameName(n, "OnMouseMove"))
        c.Event("OnMouseMove", &C::OnMouseMove);
    else if (SameName(n, "OnMouseUp"))
        c.Event("OnMouseUp", &C::OnMouseUp);
    else if (SameName(n, "OnResize"))
        c.Event("OnResize", &C::OnResize);
    else
        PublishWinControlProp(c, n);
}

template <class T>
void PublishWinControlProp(TClassBuilder<T>& c, const char* n) {
    if constexpr (std::is_base_of_v<TWinControl, T>) {
        using W = TWinControl;
        if (SameName(n, "TabOrder"))
            c.Prop("TabOrder", &W::TabOrder, &W::SetTabOrder).Default(-1);
        else if (SameName(n, "TabStop"))
            c.Prop("TabStop", &W::TabStop, &W::SetTabStop).Default(false);
        else if (SameName(n, "OnEnter"))
            c.Event("OnEnter", &W::OnEnter);
        else if (SameName(n, "OnExit"))
            c.Event("OnExit", &W::OnExit);
        else if (SameName(n, "OnKeyDown"))
            c.Event("OnKeyDown", &W::OnKeyDown);
        else if (SameName(n, "OnKeyPress"))
            c.Event("OnKeyPress", &W::OnKeyPress);
        else if (SameName(n, "OnKeyUp"))
            c.Event("OnKeyUp", &W::OnKeyUp);
        else
            UnknownControlProp(n);
    } else {
        UnknownControlProp(n);
    }
}

}  // namespace dv_detail

template <class T>
void PublishControlProps(TClassBuilder<T>& c, std::initializer_list<const char*> names) {
    for (const char* name : names)
        dv_detail::PublishControlProp(c, name);
}

// Color for a class whose constructor or parent gives it another colour than the declared
// clWindow: a text without the line would read back as that other colour, so the colour is
// written whenever it is stored, clWindow included.
template <class T>
void PublishColorWrittenAtDefault(TClassBuilder<T>& c) {
    c.Prop("Color", &TControl::Color, &TControl::SetColor).Stored(&TControl::IsColorStored);
}

// A component of class T owned by owner and named name; a control is placed on parent.
template <class T>
T* CreateChild(TComponent* owner, TWinControl* parent, const char* name) {
    T* component = CreateNamed<T>(owner, name);
    if constexpr (std::is_base_of_v<TControl, T>)
        component->SetParent(parent);
    return component;
}
