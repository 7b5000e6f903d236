/*
 * Builds the control tree on Qt widgets. Each control owns one QWidget, records it in a
 * widget-to-control map that FindControl walks up, and gets a TControlPeer that filters the
 * widget's events. Bounds, visibility, colour, font, hint and cursor are kept in fields and pushed
 * to the widget by the Apply methods, and a windowed parent hands colour, font and hint changes
 * down to the children that follow it. TWinControl keeps its children in stacking order with a
 * separate tab list; AlignControls places aligned children and then moves the rest by their
 * anchors. Qt key codes and modifiers are also mapped here to virtual keys and shift states for
 * the peer.
 */
#include "platform/ui/Controls.h"

#include "platform/rtl/SysUtils.h"
#include "platform/ui/ControlPeer.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <stdexcept>

namespace {

// X11 and the other window systems take 16-bit coordinates.
constexpr int kLargestShown = 32767;

// Entries are added in TControl's constructor and removed in its destructor. The map is a
// function-local static, so it exists before any control does.
QHash<const QWidget*, TControl*>& WidgetControls() {
    static QHash<const QWidget*, TControl*> map;
    return map;
}

// Falls back to 96 when Qt reports no primary screen.
int ScreenPixelsPerInch() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInch()) : 96;
}

// Scales by m/d in 64 bits, rounding half away from zero, then clamps to int; a d of 0 leaves the
// value alone. Example: Scaled(5,3,2) is (15+1)/2 = 8, and Scaled(-5,3,2) is (-15-1)/2 = -8.
int Scaled(int value, int m, int d) {
    return d == 0 ? value : ClampToInt((qint64(value) * m + (value >= 0 ? d / 2 : -d / 2)) / d);
}

}  // namespace

// --- key codes -------------------------------------------------------------------------------

Word VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers & Qt::KeypadModifier;
    // Digits and letters keep Qt's code, which equals their ASCII value, while keypad digits move
    // into the numpad range. F keys are counted from F1: Key_F3 gives VK_F1 + 2. Unmapped keys
    // return 0, which the peer treats as no key.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return keypad ? Word(VK_NUMPAD0 + (qtKey - Qt::Key_0)) : Word(qtKey);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return Word(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return Word(VK_F1 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
        case Qt::Key_Backspace:
            return VK_BACK;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return VK_TAB;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Shift:
            return VK_SHIFT;
        case Qt::Key_Control:
            return VK_CONTROL;
        case Qt::Key_Alt:
            return VK_MENU;
        case Qt::Key_Pause:
            return VK_PAUSE;
        case Qt::Key_CapsLock:
            return VK_CAPITAL;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Space:
            return VK_SPACE;
        case Qt::Key_PageUp:
            return VK_PRIOR;
        case Qt::Key_PageDown:
            return VK_NEXT;
        case Qt::Key_End:
            return VK_END;
        case Qt::Key_Home:
            return VK_HOME;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_Insert:
            return VK_INSERT;
        case Qt::Key_Delete:
            return VK_DELETE;
        case Qt::Key_Menu:
            return VK_APPS;
        // Operator keys take the numpad codes only with the keypad modifier. Off the keypad,
        // Asterisk gives 0 and the rest fixed codes, so Plus and Equal give the same code.
        case Qt::Key_Asterisk:
            return keypad ? VK_MULTIPLY : Word(0);
        case Qt::Key_Plus:
            return keypad ? VK_ADD : Word(187);
        case Qt::Key_Minus:
            return keypad ? VK_SUBTRACT : Word(189);
        case Qt::Key_Period:
            return keypad ? VK_DECIMAL : Word(190);
        case Qt::Key_Slash:
            return keypad ? VK_DIVIDE : Word(191);
        case Qt::Key_Semicolon:
            return 186;
        case Qt::Key_Equal:
            return 187;
        case Qt::Key_Comma:
            return 188;
        case Qt::Key_QuoteLeft:
            return 192;
        case Qt::Key_BracketLeft:
            return 219;
        case Qt::Key_Backslash:
            return 220;
        case Qt::Key_BracketRight:
            return 221;
        case Qt::Key_Apostrophe:
            return 222;
        default:
            return 0;
    }
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState shift;
    if (modifiers & Qt::ShiftModifier)
        shift.Include(TShiftStateMember::ssShift);
    if (modifiers & Qt::AltModifier)
        shift.Include(TShiftStateMember::ssAlt);
    if (modifiers & Qt::ControlModifier)
        shift.Include(TShiftStateMember::ssCtrl);
    if (buttons & Qt::LeftButton)
        shift.Include(TShiftStateMember::ssLeft);
    if (buttons & Qt::RightButton)
        shift.Include(TShiftStateMember::ssRight);
    if (buttons & Qt::MiddleButton)
        shift.Include(TShiftStateMember::ssMiddle);
    return shift;
}

// --- TSizeConstraints ------------------------------------------------------------------------

DV_DEFINE_CLASS(TSizeConstraints, TPersistent) {
    // All four limits default to 0; a maximum of 0 means no maximum.
    c.Prop("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight).Default(0);
    c.Prop("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth).Default(0);
    c.Prop("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight).Default(0);
    c.Prop("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth).Default(0);
}

void TSizeConstraints::SetMaxHeight(int value) {
    SetLimit(FMaxHeight, value, FMinHeight, FMaxHeight);
}

void TSizeConstraints::SetMaxWidth(int value) {
    SetLimit(FMaxWidth, value, FMinWidth, FMaxWidth);
}

void TSizeConstraints::SetMinHeight(int value) {
    SetLimit(FMinHeight, value, FMinHeight, FMaxHeight);
}

void TSizeConstraints::SetMinWidth(int value) {
    SetLimit(FMinWidth, value, FMinWidth, FMaxWidth);
}

// The maximum applies only when positive, and the minimum wins if the two clash.
int TSizeConstraints::ConstrainWidth(int width) const {
    if (FMaxWidth > 0)
        width = std::min(width, FMaxWidth);
    return std::max(width, FMinWidth);
}

int TSizeConstraints::ConstrainHeight(int height) const {
    if (FMaxHeight > 0)
        height = std::min(height, FMaxHeight);
    return std::max(height, FMinHeight);
}

void TSizeConstraints::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TSizeConstraints*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    FMaxHeight = other->FMaxHeight;
    FMaxWidth = other->FMaxWidth;
    FMinHeight = other->FMinHeight;
    FMinWidth = other->FMinWidth;
    // OnChange fires once, after all four limits are copied.
    Changed();
}

// The limit set wins: the other limit of its dimension moves along where they would cross.
void TSizeConstraints::SetLimit(int& limit, int value, int& min, int& max) {
    // Negative values become 0. If the new limit leaves the minimum above a positive maximum, the
    // other limit of the pair is set equal to it. Example: with max 100, setting min 150 makes max
    // 150; with min 80, setting max 50 makes min 50. A max of 0 never moves the min.
    if (value == limit)
        return;
    limit = std::max(0, value);
    if (max > 0 && min > max)
        (&limit == &max ? min : max) = limit;
    Changed();
}

void TSizeConstraints::Changed() {
    if (OnChange)
        OnChange();
}

// --- TControl --------------------------------------------------------------------------------

DV_DEFINE_CLASS(TControl, TComponent) {
    c.Prop("Left", &TControl::Left, &TControl::SetLeft);
    c.Prop("Top", &TControl::Top, &TControl::SetTop);
    c.Prop("Width", &TControl::Width, &TControl::SetWidth);
    c.Prop("Height", &TControl::Height, &TControl::SetHeight);
}

TControl::TControl(TComponent* AOwner) : TControl(AOwner, new QWidget) {}

TControl::TControl(TComponent* AOwner, QWidget* widget) : TComponent(AOwner), FWidget(widget) {
    FConstraints = new TSizeConstraints;
    FFont = new TFont;
    FFont->SetPixelsPerInch(ScreenPixelsPerInch());
    FFont->OnChange = [this] { FontChanged(); };
    // A constraint change re-runs SetBounds on the current bounds, so the new limits take effect
    // at once.
    FConstraints->OnChange = [this] { SetBounds(FLeft, FTop, FWidth, FHeight); };
    // Registered before the peer is made, because the peer's constructor uses FindControl to pick
    // out this control's inner widgets.
    WidgetControls().insert(widget, this);
    FPeer = new TControlPeer(this, widget);
    ApplyFont();
}

TControl::~TControl() {
    // The control leaves its popup menu's notifications and its parent first. Detaching the peer
    // then lets later events reach the widget untouched.
    Destroying();
    if (FPopupMenu)
        FPopupMenu->RemoveFreeNotification(this);
    if (FParent)
        FParent->RemoveControl(this);
    if (FPeer)
        FPeer->Detach();
    if (FWidget) {
        WidgetControls().remove(FWidget);
        // Qt may be delivering an event to the widget right now: free it from the event loop.
        FWidget->disconnect();
        FWidget->hide();
        FWidget->deleteLater();
    }
    delete FFont;
    delete FConstraints;
}

void TControl::SetLeft(int left) {
    SetBounds(left, FTop, FWidth, FHeight);
}

void TControl::SetTop(int top) {
    SetBounds(FLeft, top, FWidth, FHeight);
}

void TControl::SetWidth(int width) {
    SetBounds(FLeft, FTop, width, FHeight);
}

void TControl::SetHeight(int height) {
    SetBounds(FLeft, FTop, FWidth, height);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // Constraints apply before anything else, so same compares the constrained size. Example: with
    // MaxWidth 100, SetWidth(150) sets 100.
    width = std::max(0, FConstraints->ConstrainWidth(width));
    height = std::max(0, FConstraints->ConstrainHeight(height));
    const bool same = left == FLeft && top == FTop && width == FWidth && height == FHeight;
    SetBoundsFromLayout(left, top, width, height);
    // Bounds a caller sets become the anchor base; only layout-driven moves keep the old base.
    UpdateAnchorBase();
    if (!same && FParent && FAlign != TAlign::alNone)
        FParent->Realign();
}

void TControl::SetBoundsFromLayout(int left, int top, int width, int height) {
    ChangeBounds(left, top, width, height, false);
}

void TControl::AdoptBounds(int left, int top, int width, int height) {
    ChangeBounds(left, top, width, height, true);
}

// Bounds that the window system gave the widget are already applied to it.
void TControl::ChangeBounds(int left, int top, int width, int height, bool fromWindowSystem) {
    // With fromWindowSystem, ApplyBounds is skipped because the widget already has these bounds. A
    // pure move stops after the fields are set. A resize realigns the children, re-clips their
    // widgets and raises Resize, except while loading unless the window system made the change.
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight)
        return;
    const bool sized = width != FWidth || height != FHeight;
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    if (!fromWindowSystem)
        ApplyBounds();
    if (!sized)
        return;
    if (auto* self = dynamic_cast<TWinControl*>(this)) {
        self->Realign();
        // Children that reach past the edges end at the new ones.
        for (TControl* child : self->FControls)
            child->ApplyBounds();
    }
    if (fromWindowSystem || !IsLoading())
        Resize();
}

void TControl::ApplyBounds() {
    if (!FWidget)
        return;
    QRect shown = WidgetGeometry(FLeft, FTop, FWidth, FHeight);
    // What lies past the parent's right and bottom edges is never seen, but a style paints a
    // widget whole, at a cost that grows with its area: the widget ends at those edges.
    if (FParent && !IsTopLevel()) {
        const QWidget* area = FParent->ClientWidget();
        // Example: for a parent client 200 wide, a widget at x 150 with width 100 is shown 50
        // wide, and at x 250 it is shown 0 wide; FWidth stays 100.
        shown.setWidth(std::min(shown.width(), std::max(0, area->width() - shown.x())));
        shown.setHeight(std::min(shown.height(), std::max(0, area->height() - shown.y())));
    }
    FWidget->setGeometry(shown);
}

void TControl::SetClientWidth(int width) {
    // The frame is the difference between outer and client width. Example: width 110 with client
    // width 100, so SetClientWidth(50) sets width 60.
    SetWidth(AddClamped(width, SubClamped(FWidth, ClientWidth())));
}

void TControl::SetClientHeight(int height) {
    SetHeight(AddClamped(height, SubClamped(FHeight, ClientHeight())));
}

TPoint TControl::ClientToScreen(TPoint point) const {
    const QPoint p = FWidget->mapToGlobal(QPoint(point.X, point.Y));
    return TPoint{p.x(), p.y()};
}

TPoint TControl::ScreenToClient(TPoint point) const {
    const QPoint p = FWidget->mapFromGlobal(QPoint(point.X, point.Y));
    return TPoint{p.x(), p.y()};
}

void TControl::SetAlign(TAlign align) {
    if (align == FAlign)
        return;
    FAlign = align;
    // Returning to alNone takes the bounds the layout last gave as the new anchor base.
    if (align == TAlign::alNone)
        UpdateAnchorBase();
    if (FParent)
        FParent->Realign();
}

void TControl::SetAnchors(TAnchors anchors) {
    FAnchors = anchors;
    UpdateAnchorBase();
}

void TControl::SetConstraints(TSizeConstraints* constraints) {
    if (constraints)
        FConstraints->Assign(constraints);
}

void TControl::UpdateAnchorBase() {
    // The base that AnchorTo measures from. A parent size of -1 marks no parent, and the next
    // AnchorTo then only takes a new base.
    FAnchorLeft = FLeft;
    FAnchorTop = FTop;
    FAnchorWidth = FWidth;
    FAnchorHeight = FHeight;
    FAnchorParentWidth = FParent ? FParent->ClientWidth() : -1;
    FAnchorParentHeight = FParent ? FParent->ClientHeight() : -1;
}

void TControl::AnchorTo(int parentWidth, int parentHeight) {
    // Works from the base rather than the current bounds, and never updates it, so rounding and
    // constraints do not pile up over repeated resizes.
    if (FAnchorParentWidth < 0) {
        UpdateAnchorBase();
        return;
    }
    const int dx = SubClamped(parentWidth, FAnchorParentWidth);
    const int dy = SubClamped(parentHeight, FAnchorParentHeight);
    int left = FAnchorLeft;
    int top = FAnchorTop;
    int width = FAnchorWidth;
    int height = FAnchorHeight;
    const bool akLeft = FAnchors.Contains(TAnchorKind::akLeft);
    const bool akRight = FAnchors.Contains(TAnchorKind::akRight);
    const bool akTop = FAnchors.Contains(TAnchorKind::akTop);
    const bool akBottom = FAnchors.Contains(TAnchorKind::akBottom);
    // Both anchors stretch, the far anchor alone moves, and no anchor on an axis keeps the control
    // centred by moving half. Example: base parent width 200, now 260, so dx is 60: akLeft with
    // akRight widens by 60, akRight alone moves 60, and neither moves 30.
    if (akRight && akLeft)
        width = AddClamped(width, dx);
    else if (akRight)
        left = AddClamped(left, dx);
    else if (!akLeft)
        left = AddClamped(left, dx / 2);
    if (akBottom && akTop)
        height = AddClamped(height, dy);
    else if (akBottom)
        top = AddClamped(top, dy);
    else if (!akTop)
        top = AddClamped(top, dy / 2);
    SetBoundsFromLayout(left, top, std::max(0, FConstraints->ConstrainWidth(width)),
                        std::max(0, FConstraints->ConstrainHeight(height)));
}

TComponent* TControl::GetParentComponent() const {
    return FParent;
}

void TControl::SetParentComponent(TComponent* parent) {
    if (auto* control = dynamic_cast<TWinControl*>(parent))
        SetParent(control);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == FParent)
        return;
    // Only the parent itself is refused here; InsertControl does the reparenting.
    if (parent == this)
        throw EInvalidOperation("A control cannot have itself as its parent");
    if (FParent)
        FParent->RemoveControl(this);
    if (parent)
        parent->InsertControl(this);
}

void TControl::SetVisible(bool visible) {
    if (visible == FVisible)
        return;
    FVisible = visible;
    ApplyVisible();
    if (FParent && FAlign != TAlign::alNone)
        FParent->Realign();
}

void TControl::ApplyVisible() {
    if (!FWidget)
        return;
    // Shown only with a parent, and while designing even when Visible is false.
    FWidget->setVisible((FVisible || IsDesigning()) && FParent);
}

void TControl::Show() {
    SetVisible(true);
}

void TControl::Hide() {
    SetVisible(false);
}

bool TControl::Showing() const {
    // Without a parent a control is not Showing here, whatever its Visible.
    return FVisible && FParent && FParent->Showing();
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == FEnabled)
        return;
    FEnabled = enabled;
    if (FWidget)
        FWidget->setEnabled(enabled);
}

void TControl::SetText(const QString& text) {
    FText = text;
}

void TControl::SetColor(TColor color) {
    if (color == FColor)
        return;
    // An explicit colour stops the control following its parent.
    FParentColor = false;
    TakeColor(color);
}

void TControl::SetParentColor(bool parentColor) {
    if (parentColor == FParentColor)
        return;
    // Turning following off keeps the current colour and only fills the background again.
    FParentColor = parentColor;
    if (parentColor)
        ParentColorChanged();
    else
        ApplyColor();
}

void TControl::ParentColorChanged() {
    if (!FParentColor || !FParent)
        return;
    // TakeColor then passes the colour on to this control's own following children.
    TakeColor(FParent->FColor);
}

void TControl::TakeColor(TColor color) {
    FColor = color;
    ApplyColor();
    ChildrenFollow(&TControl::ParentColorChanged);
}

void TControl::ApplyColor() {
    if (!FWidget)
        return;
    QPalette palette = FWidget->palette();
    palette.setColor(QPalette::Window, ColorToQColor(FColor));
    FWidget->setPalette(palette);
    // A following control fills no background, so the parent's background shows through.
    FWidget->setAutoFillBackground(!FParentColor);
}

// Disabled, an edit-like widget shows the face colour, as a greyed edit does.
void TControl::ApplyBaseColor() {
    if (!FWidget)
        return;
    QPalette palette = FWidget->palette();
    // The face colour is passed as the disabled Base colour.
    SetEnabledColor(palette, QPalette::Base, ColorToQColor(FColor), ColorToQColor(clBtnFace));
    FWidget->setPalette(palette);
    FWidget->setAutoFillBackground(false);
}

void TControl::SetFont(TFont* font) {
    if (font)
        FFont->Assign(font);
}

void TControl::SetParentFont(bool parentFont) {
    if (parentFont == FParentFont)
        return;
    FParentFont = parentFont;
    // Turning following off keeps the current font.
    if (parentFont)
        ParentFontChanged();
}

void TControl::ParentFontChanged() {
    if (!FParentFont || !FParent)
        return;
    // FFontFromParent marks this Assign, so FontChanged does not clear FParentFont as every other
    // font change does.
    FFontFromParent = true;
    FFont->Assign(FParent->FFont);
    FFontFromParent = false;
}

void TControl::FontChanged() {
    if (!FFontFromParent)
        FParentFont = false;
    ApplyFont();
    ChildrenFollow(&TControl::ParentFontChanged);
}

void TControl::ApplyFont() {
    if (!FWidget)
        return;
    FWidget->setFont(FFont->ToQFont());
    QPalette palette = FWidget->palette();
    const QColor color = FFont->ToQColor();
    // Each text role takes the font colour, with clGrayText passed as the disabled colour.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        SetEnabledColor(palette, role, color, ColorToQColor(clGrayText));
    FWidget->setPalette(palette);
}

void TControl::SetHint(const QString& hint) {
    FHint = hint;
    ApplyHint();
}

void TControl::SetShowHint(bool showHint) {
    if (showHint == FShowHint)
        return;
    // An explicit ShowHint stops the control following its parent.
    FParentShowHint = false;
    TakeShowHint(showHint);
}

void TControl::SetParentShowHint(bool parentShowHint) {
    if (parentShowHint == FParentShowHint)
        return;
    FParentShowHint = parentShowHint;
    if (parentShowHint)
        ParentShowHintChanged();
}

void TControl::ParentShowHintChanged() {
    if (!FParentShowHint || !FParent)
        return;
    TakeShowHint(FParent->FShowHint);
}

void TControl::TakeShowHint(bool showHint) {
    FShowHint = showHint;
    ApplyHint();
    ChildrenFollow(&TControl::ParentShowHintChanged);
}

// A windowed control's children that follow its colour, font or hints take the change too.
void TControl::ChildrenFollow(void (TControl::*follow)()) {
    if (auto* self = dynamic_cast<TWinControl*>(this)) {
        for (TControl* child : self->FControls)
            (child->*follow)();
    }
}

void TControl::ApplyHint() {
    // With ShowHint off the tooltip is cleared, but FHint is kept for when it is turned on again.
    if (FWidget)
        FWidget->setToolTip(FShowHint ? FHint : QString());
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
    if (menu == FPopupMenu)
        return;
    if (FPopupMenu)
        FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = menu;
    // FreeNotification makes Notification clear FPopupMenu when the menu is freed.
    if (menu)
        menu->FreeNotification(this);
}

void TControl::SetCursor(TCursor cursor) {
    FCursor = cursor;
    ApplyCursor();
}

void TControl::ApplyCursor() {
    if (!FWidget)
        return;
    // crDefault unsets the cursor, so the widget takes its parent's.
    if (FCursor == crDefault)
        FWidget->unsetCursor();
    else
        FWidget->setCursor(CursorToQCursor(FCursor));
}

void TControl::BringToFront() {
    // Moves the control to the end of the child list and restacks it. StackChild keeps graphic
    // controls below windowed ones, so a graphic control only rises to the top of its own layer.
    if (FParent) {
        FParent->FControls.removeAll(this);
        FParent->FControls.append(this);
        FParent->StackChild(this);
    } else if (FWidget) {
        FWidget->raise();
    }
}

void TControl::Invalidate() {
    if (FWidget)
        FWidget->update();
}

void TControl::Repaint() {
    if (FWidget)
        FWidget->repaint();
}

void TControl::ScaleBy(int m, int d) {
    SetBounds(Scaled(FLeft, m, d), Scaled(FTop, m, d), Scaled(FWidth, m, d), Scaled(FHeight, m, d));
    // Only a font of its own is scaled; a following font comes from the parent's scaled font.
    if (!FParentFont)
        FFont->SetHeight(Scaled(FFont->Height(), m, d));
}

void TControl::Click() {
    OnClick(this);
}

void TControl::DblClick() {
    OnDblClick(this);
}

bool TControl::DialogKey(Word, TShiftState) {
    return false;
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    OnMouseUp(this, button, shift, x, y);
}

void TControl::Resize() {
    OnResize(this);
}

void TControl::DefineProperties(QList<TExtraProperty>& extras) {
    TPersistent::DefineProperties(extras);
}

void TControl::Loaded() {
    TComponent::Loaded();
    ApplyVisible();
    UpdateAnchorBase();
}

void TControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == FPopupMenu)
        FPopupMenu = nullptr;
}

void TControl::Guarded(const std::function<void()>& handler) {
    // Exceptions derived from std::exception go to Application->HandleException instead of
    // unwinding through Qt's event loop; exceptions of other types are not caught.
    try {
        handler();
    } catch (const std::exception& e) {
        Application->HandleException(nullptr, e);
    }
}

QRect WidgetGeometry(int left, int top, int width, int height) {
    const auto position = [](int value) {
        // Positions are clamped to ±kLargestShown and sizes to 0..kLargestShown.
        return std::clamp(value, -kLargestShown, kLargestShown);
    };
    const auto size = [](int value) { return std::clamp(value, 0, kLargestShown); };
    return QRect(position(left), position(top), size(width), size(height));
}

TControl* FindControl(const QWidget* widget) {
    // Walks up to the nearest mapped widget, so an inner widget finds its own control and not an
    // outer one. The walk stops at the first window, so a widget in another window never maps to a
    // control beneath it.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (TControl* control = WidgetControls().value(w))
            return control;
        if (w->isWindow())
            return nullptr;
    }
    return nullptr;
}

TCustomForm* GetParentForm(const TControl* control) {
    if (!control)
        return nullptr;
    const TControl* top = control;
    // The top of the parent chain, or null if that top is not a form.
    while (top->Parent())
        top = top->Parent();
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(top));
}

// --- TWinControl -----------------------------------------------------------------------------

DV_DEFINE_CLASS(TWinControl, TControl) {}

TWinControl::TWinControl(TComponent* AOwner) : TWinControl(AOwner, new QWidget) {}

TWinControl::TWinControl(TComponent* AOwner, QWidget* widget) : TControl(AOwner, widget) {
    ApplyTabStop();
}

TWinControl::~TWinControl() {
    // Each child's destructor calls RemoveControl on this and leaves FControls, so the loop ends
    // once every child is gone.
    Destroying();
    // The parent frees its controls, whoever owns them.
    while (!FControls.isEmpty())
        delete FControls.last();
    // Leave the parent while still windowed, so that it drops this from its tab order.
    if (Parent())
        Parent()->RemoveControl(this);
}

void TWinControl::InsertControl(TControl* control) {
    // The control joins the end of FControls, and of FTabList if windowed. Its widget moves into
    // ClientWidget, is clipped and stacked, and then takes the parent's font, colour and ShowHint
    // where it follows them. The anchor base comes last, against this parent's client size.
    if (control->FParent == this)
        return;
    if (control->FParent)
        control->FParent->RemoveControl(control);
    control->FParent = this;
    FControls.append(control);
    if (auto* win = dynamic_cast<TWinControl*>(control))
        FTabList.append(win);
    if (control->FWidget) {
        control->FWidget->setParent(ClientWidget());
        control->ApplyBounds();
    }
    StackChild(control);
    control->ParentFontChanged();
    control->ParentColorChanged();
    control->ParentShowHintChanged();
    control->ApplyVisible();
    control->UpdateAnchorBase();
    if (control->FAlign != TAlign::alNone)
        Realign();
}

void TWinControl::RemoveControl(TControl* control) {
    if (control->FParent != this)
        return;
    // The form hears of the removal while the control still has this parent.
    if (TCustomForm* form = GetParentForm(this))
        form->ControlRemoved(control);
    // A parent frees its children last first.
    FControls.removeAt(FControls.lastIndexOf(control));
    if (auto* win = dynamic_cast<TWinControl*>(control))
        FTabList.removeAt(FTabList.lastIndexOf(win));
    control->FParent = nullptr;
    // A control being freed hides its widget and frees it with the parent's still in place:
    // taking a widget out of its window costs a walk through the whole window's focus chain.
    if (control->FWidget && !control->IsDestroying()) {
        control->FWidget->hide();
        control->FWidget->setParent(nullptr);
    }
    if (control->FAlign != TAlign::alNone)
        Realign();
}

bool TWinControl::ContainsControl(const TControl* control) const {
    // A control counts as containing itself.
    for (const TControl* c = control; c; c = c->FParent) {
        if (c == this)
            return true;
    }
    return false;
}

// Controls without a window of their own lie below the windowed ones, as the parent draws them.
void TWinControl::StackChild(TControl* control) {
    // Windowed controls go on top. A graphic control goes under the first windowed sibling in
    // FControls, or on top if there is none.
    if (!control->FWidget)
        return;
    if (dynamic_cast<TWinControl*>(control)) {
        control->FWidget->raise();
        return;
    }
    for (TControl* sibling : FControls) {
        if (dynamic_cast<TWinControl*>(sibling) && sibling->FWidget) {
            control->FWidget->stackUnder(sibling->FWidget);
            return;
        }
    }
    control->FWidget->raise();
}

void TWinControl::SetChildOrder(TComponent* child, int order) {
    auto* control = dynamic_cast<TControl*>(child);
    if (!control || control->FParent != this) {
        TComponent::SetChildOrder(child, order);
        return;
    }
    FControls.removeAll(control);
    // The index is clamped, and every child is restacked in list order, so the widgets' stacking
    // follows the list.
    FControls.insert(std::clamp(order, 0, int(FControls.size())), control);
    for (TControl* c : FControls)
        StackChild(c);
}

int TWinControl::TabOrder() const {
    if (!Parent())
        return -1;
    return int(Parent()->FTabList.indexOf(const_cast<TWinControl*>(this)));
}

void TWinControl::SetTabOrder(int order) {
    if (IsLoading()) {
        // While loading, the value is held for FixupTabList in Loaded, since the siblings may not
        // all be inserted yet.
        FLoadedTabOrder = order;
        return;
    }
    if (!Parent())
        return;
    QList<TWinControl*>& list = Parent()->FTabList;
    const int current = int(list.indexOf(this));
    if (current < 0)
        return;
    // Example: with tab list [a,b,c], c->SetTabOrder(0) gives [c,a,b]; an order of 9 clamps to the
    // last place.
    const int target = std::clamp(order, 0, int(list.size()) - 1);
    if (target == current)
        return;
    list.removeAt(current);
    list.insert(target, this);
}

// A control without a held value keeps its place in the list as its key.
void TWinControl::FixupTabList() {
    // Example: a with loaded order 2, b with none at index 1, c with loaded order 0 give keys 2,
    // 1, 0 and the list c, b, a. Equal keys keep list order, and every held order is reset to -1.
    QList<std::pair<int, TWinControl*>> keyed;
    keyed.reserve(FTabList.size());
    for (qsizetype i = 0; i < FTabList.size(); ++i) {
        TWinControl* c = FTabList.at(i);
        keyed.append({c->FLoadedTabOrder >= 0 ? c->FLoadedTabOrder : int(i), c});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (qsizetype i = 0; i < keyed.size(); ++i) {
        FTabList[i] = keyed.at(i).second;
        FTabList[i]->FLoadedTabOrder = -1;
    }
}

void TWinControl::SetTabStop(bool tabStop) {
    if (tabStop == FTabStop)
        return;
    FTabStop = tabStop;
    ApplyTabStop();
}

void TWinControl::ApplyTabStop() {
    QWidget* w = Widget();
    // A NoFocus widget stays unfocusable; otherwise only the TabFocus bit changes, and click focus
    // stays as it was.
    if (!w || w->focusPolicy() == Qt::NoFocus)
        return;
    const int policy =
        FTabStop ? (w->focusPolicy() | Qt::TabFocus) : (w->focusPolicy() & ~Qt::TabFocus);
    w->setFocusPolicy(Qt::FocusPolicy(policy));
}

void TWinControl::GetTabOrderList(QList<TWinControl*>& list) const {
    // Depth first, with each control before its own children.
    for (TWinControl* c : FTabList) {
        list.append(c);
        c->GetTabOrderList(list);
    }
}

bool TWinControl::Focused() const {
    QWidget* focus = QApplication::focusWidget();
    // True while focus is in any inner widget of this control, but not in a nested control's
    // widget.
    return focus && FindControl(focus) == this;
}

bool TWinControl::CanFocus() const {
    // Needs a form at the top, and every control from this one up to the form visible and enabled.
    TCustomForm* form = GetParentForm(this);
    if (!form)
        return false;
    for (const TControl* c = this; c; c = c->Parent()) {
        if (!c->Visible() || !c->Enabled())
            return false;
    }
    return true;
}

void TWinControl::SetFocus() {
    if (!CanFocus())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    // The form learns of the change before Qt moves focus.
    if (TCustomForm* form = GetParentForm(this); form && form != this)
        form->FocusChanged(this);
    if (Widget())
        Widget()->setFocus(Qt::OtherFocusReason);
}

void TWinControl::Realign() {
    AlignControls();
}

void TWinControl::EnableAlign() {
    // Realigns only when the last nested DisableAlign is undone; a call at 0 does nothing.
    if (FAlignDisabled > 0 && --FAlignDisabled == 0)
        Realign();
}

void TWinControl::AlignControls() {
    // FAligning stops a Realign reached from inside the layout from starting again.
    if (FAlignDisabled > 0 || FAligning || IsLoading())
        return;
    FAligning = true;
    TRect rect = AlignRect();
    const auto placed = [this](TAlign align) {
        QList<TControl*> list;
        for (TControl* c : FControls) {
            if (c->FAlign == align && (c->FVisible || c->IsDesigning()))
                list.append(c);
        }
        // Top-aligned children are sorted by top edge, and bottom-aligned by bottom edge
        // descending, so the lowest one takes the bottom first. Left and right work the same way,
        // with sums in 64 bits.
        std::stable_sort(list.begin(), list.end(), [align](TControl* a, TControl* b) {
            switch (align) {
                case TAlign::alTop:
                    return a->FTop < b->FTop;
                case TAlign::alBottom:
                    return qint64(a->FTop) + a->FHeight > qint64(b->FTop) + b->FHeight;
                case TAlign::alLeft:
                    return a->FLeft < b->FLeft;
                case TAlign::alRight:
                    return qint64(a->FLeft) + a->FWidth > qint64(b->FLeft) + b->FWidth;
                default:
                    return false;
            }
        });
        return list;
    };
    // Top and bottom children take the full remaining width, left and right the height left
    // between them, and client children the rest. Example: with an AlignRect of (0,0,300,200), a
    // top bar 20 high and a left bar 50 wide, the bar gets (0,0,300,20), the left bar
    // (0,20,50,180) and a client child (50,20,250,180).
    for (TControl* c : placed(TAlign::alTop)) {
        c->SetBoundsFromLayout(rect.Left, rect.Top, std::max(0, rect.Width()), c->FHeight);
        rect.Top = AddClamped(rect.Top, c->FHeight);
    }
    for (TControl* c : placed(TAlign::alBottom)) {
        rect.Bottom = SubClamped(rect.Bottom, c->FHeight);
        c->SetBoundsFromLayout(rect.Left, rect.Bottom, std::max(0, rect.Width()), c->FHeight);
    }
    for (TControl* c : placed(TAlign::alLeft)) {
        c->SetBoundsFromLayout(rect.Left, rect.Top, c->FWidth, std::max(0, rect.Height()));
        rect.Left = AddClamped(rect.Left, c->FWidth);
    }
    for (TControl* c : placed(TAlign::alRight)) {
        rect.Right = SubClamped(rect.Right, c->FWidth);
        c->SetBoundsFromLayout(rect.Right, rect.Top, c->FWidth, std::max(0, rect.Height()));
    }
    for (TControl* c : placed(TAlign::alClient))
        c->SetBoundsFromLayout(rect.Left, rect.Top, std::max(0, rect.Width()),
                               std::max(0, rect.Height()));
    // Children that are not aligned then follow their anchors against the current client size.
    for (TControl* c : FControls) {
        if (c->FAlign == TAlign::alNone)
            c->AnchorTo(ClientWidth(), ClientHeight());
    }
    FAligning = false;
}

void TWinControl::ApplyBounds() {
    TControl::ApplyBounds();
}

bool TWinControl::DialogKey(Word key, TShiftState shift) {
    // The first visible, enabled child that takes the key wins; deeper children are reached
    // through each child's own DialogKey.
    for (TControl* c : FControls) {
        if (c->Visible() && c->Enabled() && c->DialogKey(key, shift))
            return true;
    }
    return false;
}

void TWinControl::ScaleBy(int m, int d) {
    // Align is held off, so every child scales from its own bounds before one realign at the end.
    DisableAlign();
    TControl::ScaleBy(m, d);
    for (TControl* c : FControls)
        c->ScaleBy(m, d);
    EnableAlign();
}

bool TWinControl::WantsKey(Word) const {
    return false;
}

void TWinControl::KeyDown(Word& key, TShiftState shift) {
    OnKeyDown(this, key, shift);
}

void TWinControl::KeyPress(QChar& key) {
    OnKeyPress(this, key);
}

void TWinControl::KeyUp(Word& key, TShiftState shift) {
    OnKeyUp(this, key, shift);
}

void TWinControl::DoEnter() {
    OnEnter(this);
}

void TWinControl::DoExit() {
    OnExit(this);
}

void TWinControl::Loaded() {
    TControl::Loaded();
    // Held tab orders are applied before the realign that loading held back.
    FixupTabList();
    Realign();
}

// --- TGraphicControl, TCustomControl ---------------------------------------------------------

DV_DEFINE_CLASS(TGraphicControl, TControl) {}

TGraphicControl::TGraphicControl(TComponent* AOwner) : TGraphicControl(AOwner, new QWidget) {
    // Only this constructor sets FPaints, so a subclass passing its own widget keeps the widget's
    // own painting.
    FPaints = true;
}

TGraphicControl::TGraphicControl(TComponent* AOwner, QWidget* widget) : TControl(AOwner, widget) {
    widget->setFocusPolicy(Qt::NoFocus);
}

void TGraphicControl::Paint(QPainter&) {}

bool TGraphicControl::PaintWidget() {
    // True tells the peer to stop Qt's own painting of the widget.
    if (!FPaints)
        return false;
    QPainter painter(Widget());
    Paint(painter);
    return true;
}

DV_DEFINE_CLASS(TCustomControl, TWinControl) {}

TCustomControl::TCustomControl(TComponent* AOwner) : TCustomControl(AOwner, new QWidget) {
    FPaints = true;
}

TCustomControl::TCustomControl(TComponent* AOwner, QWidget* widget) : TWinControl(AOwner, widget) {}

void TCustomControl::Paint(QPainter&) {}

bool TCustomControl::PaintWidget() {
    if (!FPaints)
        return false;
    QPainter painter(Widget());
    Paint(painter);
    return true;
}

// --- publishing helpers ----------------------------------------------------------------------

bool dv_detail::SameName(const char* a, const char* b) {
    // Property names compare without regard to case.
    return qstricmp(a, b) == 0;
}

void dv_detail::UnknownControlProp(const char* name) {
    // Throws std::logic_error naming the property that was not found.
    throw std::logic_error(std::string("PublishControlProps: no common property ") + name);
}
