/*
 * Draws and sizes simple controls: a panel framed by up to two bevels with an aligned caption, a
 * bevel shape or line, and a splitter that resizes a neighbouring control by dragging. DrawBevel
 * paints one raised, lowered or blank frame and returns the rectangle left inside it. The panel
 * stacks its outer and inner bevels with it, and AlignRect insets aligned children by their total
 * width. The splitter records the start size, cursor position and limits on mouse down, resizes on
 * each move and stops on mouse up.
 */
#include "platform/ui/ExtCtrls.h"

#include "platform/ui/Menus.h"

#include <QPainter>

namespace {

// One bevel of the given width along the rectangle's edges; returns the rectangle inside it.
QRect DrawBevel(QPainter& painter, QRect rect, TBevelCut cut, int width) {
    // bvNone takes no room. bvSpace takes room but draws nothing. Lowered puts dark top-left and
    // light bottom-right, raised the reverse. Each pass shrinks the rectangle by one pixel per
    // side, so width 2 on 100 by 50 leaves 96 by 46.
    if (cut == TBevelCut::bvNone)
        return rect;
    const QColor light = ColorToQColor(clBtnHighlight);
    const QColor dark = ColorToQColor(clBtnShadow);
    const QColor topLeft = cut == TBevelCut::bvLowered ? dark : light;
    const QColor bottomRight = cut == TBevelCut::bvLowered ? light : dark;
    for (int i = 0; i < width; ++i) {
        if (cut != TBevelCut::bvSpace) {
            painter.setPen(topLeft);
            painter.drawLine(rect.topLeft(), rect.topRight());
            painter.drawLine(rect.topLeft(), rect.bottomLeft());
            painter.setPen(bottomRight);
            painter.drawLine(rect.bottomLeft(), rect.bottomRight());
            painter.drawLine(rect.topRight(), rect.bottomRight());
        }
        rect.adjust(1, 1, -1, -1);
    }
    return rect;
}

}  // namespace

// --- TCustomPanel ----------------------------------------------------------------------------

DV_DEFINE_CLASS(TCustomPanel, TCustomControl) {}

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    // Button-face colour and 185 by 41 by default.
    SetColor(clBtnFace);
    SetBounds(0, 0, 185, 41);
}

// The caption is drawn in Paint, so a new text repaints.
void TCustomPanel::SetText(const QString& text) {
    TCustomControl::SetText(text);
    Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment alignment) {
    FAlignment = alignment;
    Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut cut) {
    FBevelInner = cut;
    BevelsChanged();
}

void TCustomPanel::SetBevelOuter(TBevelCut cut) {
    FBevelOuter = cut;
    BevelsChanged();
}

// A width below 1 is stored as 1.
void TCustomPanel::SetBevelWidth(int width) {
    FBevelWidth = std::max(1, width);
    BevelsChanged();
}

// Aligned children stay inside both bevels: a raised outer bevel of width 2 with no inner one on a
// 185 by 41 client gives 2, 2, 183, 39. The max keeps right and bottom from falling below the
// inset on a tiny client.
TRect TCustomPanel::AlignRect() const {
    const int inset = BevelsWidth();
    return TRect{inset, inset, std::max(inset, ClientWidth() - inset),
                 std::max(inset, ClientHeight() - inset)};
}

// The outer bevel is drawn first and the inner one inside what it leaves. The caption is centred
// vertically in the rest, inset 2 pixels at each side, with mnemonics shown and in gray text when
// disabled.
void TCustomPanel::Paint(QPainter& painter) {
    QRect rect = Widget()->rect();
    rect = DrawBevel(painter, rect, FBevelOuter, FBevelWidth);
    rect = DrawBevel(painter, rect, FBevelInner, FBevelWidth);
    if (Caption().isEmpty())
        return;
    // Indexed by the alignment's ordinal: left, right, centre in that order.
    static constexpr Qt::Alignment kAlign[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    painter.setFont(Font()->ToQFont());
    painter.setPen(Enabled() ? Font()->ToQColor() : ColorToQColor(clGrayText));
    painter.drawText(rect.adjusted(2, 0, -2, 0),
                     int(kAlign[int(FAlignment)] | Qt::AlignVCenter) | Qt::TextShowMnemonic,
                     Caption());
}

// Each bevel other than bvNone counts its full width, bvSpace included.
int TCustomPanel::BevelsWidth() const {
    return (FBevelOuter != TBevelCut::bvNone ? FBevelWidth : 0) +
           (FBevelInner != TBevelCut::bvNone ? FBevelWidth : 0);
}

// Realigns as well as repainting, because AlignRect depends on the bevels.
void TCustomPanel::BevelsChanged() {
    Realign();
    Invalidate();
}

// --- TPanel ----------------------------------------------------------------------------------

DV_DEFINE_CLASS(TPanel, TCustomPanel) {
    PublishControlProps(c, {"Align"});
    c.Prop("Alignment", &TPanel::Alignment, &TPanel::SetAlignment).Default(TAlignment::taCenter);
    PublishControlProps(c, {"Anchors"});
    c.Prop("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner).Default(TBevelCut::bvNone);
    c.Prop("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter).Default(TBevelCut::bvRaised);
    c.Prop("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth).Default(1);
    PublishControlProps(c, {"Caption"});
    c.Prop("Color", &TPanel::Color, &TPanel::SetColor)
        .Default(clBtnFace)
        .Stored(&TPanel::IsColorStored);
    PublishControlProps(c, {"Constraints", "Cursor", "Enabled", "Font", "Hint"});
    c.Prop("ParentColor", &TPanel::ParentColor, &TPanel::SetParentColor).Default(false);
    PublishControlProps(c, {"ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder",
                            "TabStop", "Visible", "OnClick", "OnDblClick", "OnEnter", "OnExit",
                            "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize"});
}

TPanel::TPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}

// --- TBevel ----------------------------------------------------------------------------------

DV_DEFINE_CLASS(TBevel, TGraphicControl) {
    PublishControlProps(c, {"Align", "Anchors", "Constraints", "Hint", "ParentShowHint"});
    c.Prop("Shape", &TBevel::Shape, &TBevel::SetShape).Default(TBevelShape::bsBox);
    PublishControlProps(c, {"ShowHint"});
    c.Prop("Style", &TBevel::Style, &TBevel::SetStyle).Default(TBevelStyle::bsLowered);
    PublishControlProps(c, {"Visible"});
}

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape shape) {
    FShape = shape;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle style) {
    FStyle = style;
    Invalidate();
}

// A line is a dark and a light line side by side, the dark one first when it is lowered.
void TBevel::Paint(QPainter& painter) {
    const QColor light = ColorToQColor(clBtnHighlight);
    const QColor dark = ColorToQColor(clBtnShadow);
    const bool lowered = FStyle == TBevelStyle::bsLowered;
    const QColor first = lowered ? dark : light;
    const QColor second = lowered ? light : dark;
    const int w = Width();
    const int h = Height();
    const auto line = [&painter](const QColor& color, int x1, int y1, int x2, int y2) {
        painter.setPen(color);
        painter.drawLine(x1, y1, x2, y2);
    };
    switch (FShape) {
        case TBevelShape::bsBox:
            DrawBevel(painter, QRect(0, 0, w, h),
                      lowered ? TBevelCut::bvLowered : TBevelCut::bvRaised, 1);
            return;
        case TBevelShape::bsFrame:
            painter.setPen(first);
            painter.drawRect(0, 0, w - 2, h - 2);
            painter.setPen(second);
            painter.drawRect(1, 1, w - 2, h - 2);
            return;
        case TBevelShape::bsTopLine:
            line(first, 0, 0, w - 1, 0);
            line(second, 0, 1, w - 1, 1);
            return;
        case TBevelShape::bsBottomLine:
            line(first, 0, h - 2, w - 1, h - 2);
            line(second, 0, h - 1, w - 1, h - 1);
            return;
        case TBevelShape::bsLeftLine:
            line(first, 0, 0, 0, h - 1);
            line(second, 1, 0, 1, h - 1);
            return;
        case TBevelShape::bsRightLine:
            line(first, w - 2, 0, w - 2, h - 1);
            line(second, w - 1, 0, w - 1, h - 1);
            return;
        case TBevelShape::bsSpacer:
            return;
    }
}

// --- TSplitter -------------------------------------------------------------------------------

DV_DEFINE_CLASS(TSplitter, TGraphicControl) {
    c.Prop("Align", &TSplitter::Align, &TSplitter::SetAlign).Default(TAlign::alLeft);
    PublishColorWrittenAtDefault(c);
    PublishControlProps(c, {"Constraints"});
    c.Prop("Cursor", &TSplitter::Cursor, &TSplitter::SetCursor).Default(crHSplit);
    c.Prop("MinSize", &TSplitter::MinSize, &TSplitter::SetMinSize).Default(30);
    PublishControlProps(c, {"ParentColor", "Visible"});
}

// Left-aligned and 3 pixels wide by default.
TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetClicksOnMouseUp(false);
    SetAlign(TAlign::alLeft);
    SetCursor(crHSplit);
    SetBounds(0, 0, 3, 100);
}

// Below 1 is stored as 1.
void TSplitter::SetMinSize(int size) {
    FMinSize = std::max(1, size);
}

// Only the left button starts a drag, and only when a touching control is found. Example:
// neighbour width 100, free room 200, MinSize 30 give FMaxSize 100+200-30 = 270; the max keeps it
// at least FMinSize.
void TSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button != TMouseButton::mbLeft)
        return;
    FResized = FindResized();
    if (!FResized)
        return;
    FStartSize = Horizontal() ? FResized->Height() : FResized->Width();
    FStartCursor = CursorOffset(x, y);
    FMaxSize = std::max(FMinSize, SubClamped(AddClamped(FStartSize, FreeRoom()), FMinSize));
}

void TSplitter::MouseMove(TShiftState shift, int x, int y) {
    TGraphicControl::MouseMove(shift, x, y);
    if (!FResized)
        return;
    // On right or bottom alignment the sign flips: moving 10 pixels left grows a right-aligned
    // neighbour by 10. The size is then kept within FMinSize and FMaxSize.
    int delta = CursorOffset(x, y) - FStartCursor;
    if (Align() == TAlign::alRight || Align() == TAlign::alBottom)
        delta = -delta;
    const int size = std::clamp(AddClamped(FStartSize, delta), FMinSize, FMaxSize);
    if (Horizontal())
        FResized->SetHeight(size);
    else
        FResized->SetWidth(size);
}

void TSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // Clearing FResized ends the drag, so later moves change nothing.
    FResized = nullptr;
    TGraphicControl::MouseUp(button, shift, x, y);
}

bool TSplitter::Horizontal() const {
    return Align() == TAlign::alTop || Align() == TAlign::alBottom;
}

// The control aligned the same way whose edge the splitter touches.
TControl* TSplitter::FindResized() const {
    if (!Parent())
        return nullptr;
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        TControl* c = Parent()->Controls(i);
        if (c == this || c->Align() != Align() || !c->Visible())
            continue;
        bool touches = false;
        switch (Align()) {
            case TAlign::alLeft:
                touches = c->BoundsRect().Right == Left();
                break;
            case TAlign::alRight:
                touches = c->Left() == BoundsRect().Right;
                break;
            case TAlign::alTop:
                touches = c->BoundsRect().Bottom == Top();
                break;
            case TAlign::alBottom:
                touches = c->Top() == BoundsRect().Bottom;
                break;
            default:
                break;
        }
        if (touches)
            return c;
    }
    return nullptr;
}

// The room of the parent that no control aligned to its sides takes.
int TSplitter::FreeRoom() const {
    // Starts from the parent's align rectangle and subtracts each visible control aligned along
    // the splitter's axis, the splitter and its neighbour included; never below 0.
    const TRect area = Parent()->AlignRect();
    int room = Horizontal() ? area.Height() : area.Width();
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        TControl* c = Parent()->Controls(i);
        if (!c->Visible())
            continue;
        if (Horizontal() && (c->Align() == TAlign::alTop || c->Align() == TAlign::alBottom))
            room = SubClamped(room, c->Height());
        if (!Horizontal() && (c->Align() == TAlign::alLeft || c->Align() == TAlign::alRight))
            room = SubClamped(room, c->Width());
    }
    return std::max(0, room);
}

// Screen coordinates: the splitter itself moves while it is dragged.
int TSplitter::CursorOffset(int x, int y) const {
    const TPoint pos = ClientToScreen(TPoint{x, y});
    return Horizontal() ? pos.Y : pos.X;
}

// The cursor follows the orientation only while it is a split cursor, so a cursor set by the user
// stays. Top or bottom alignment gets crVSplit.
void TSplitter::Resize() {
    if (Cursor() == crHSplit || Cursor() == crVSplit)
        SetCursor(Horizontal() ? crVSplit : crHSplit);
    TGraphicControl::Resize();
}
