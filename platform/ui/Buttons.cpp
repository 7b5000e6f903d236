/*
 * Draws and drives two buttons that show a glyph strip beside a caption. TBitBtn wraps a
 * TGlyphPushButton, whose paint event draws the style's bevel and then calls back into PaintFace.
 * TSpeedButton is a graphic control that paints its own panel and follows the mouse itself; going
 * down raises any other down button with the same GroupIndex on the same parent. Both describe
 * their state in a TFace and pass it to DrawFace, which picks the glyph cell through GlyphPicture,
 * places it and the caption through LayOut, and paints them. The setters that change the look call
 * Invalidate, and each owned glyph bitmap repaints its button through OnChange.
 */
#include "platform/ui/Buttons.h"

#include "platform/ui/Menus.h"

#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QStylePainter>

namespace {

struct TKindInfo {
    const char* Caption;
    TModalResult Result;
    QStyle::StandardPixmap Picture;
};

// Indexed by the integer value of TBitBtnKind, so the rows must follow that enum's order.
// SP_CustomBase marks a kind with no standard picture, and rows with mrNone set no modal result.
const TKindInfo& KindInfo(TBitBtnKind kind) {
    static const TKindInfo kinds[] = {
        {"", mrNone, QStyle::SP_CustomBase},
        {"OK", mrOk, QStyle::SP_DialogOkButton},
        {"Cancel", mrCancel, QStyle::SP_DialogCancelButton},
        {"&Help", mrNone, QStyle::SP_DialogHelpButton},
        {"&Yes", mrYes, QStyle::SP_DialogYesButton},
        {"&No", mrNo, QStyle::SP_DialogNoButton},
        {"&Close", mrNone, QStyle::SP_DialogCloseButton},
        {"Abort", mrAbort, QStyle::SP_CustomBase},
        {"&Retry", mrRetry, QStyle::SP_CustomBase},
        {"&Ignore", mrIgnore, QStyle::SP_CustomBase},
        {"&All", mrAll, QStyle::SP_CustomBase},
    };
    return kinds[int(kind)];
}

// What a button face shows and how.
struct TFace {
    const QWidget* Widget = nullptr;
    const TBitmap* Glyph = nullptr;
    int NumGlyphs = 1;
    QPixmap Standard;  // the kind's picture when there is no glyph
    QString Caption;
    TButtonLayout Layout = TButtonLayout::blGlyphLeft;
    int Margin = -1;
    int Spacing = 4;
    bool Enabled = true;
    bool Pressed = false;  // the mouse holds it down
    bool Down = false;     // latched down
};

// Lets the widget's style produce the disabled look from the picture; face.Widget must be set.
QPixmap Greyed(const TFace& face, const QPixmap& picture) {
    QStyleOption option;
    option.initFrom(face.Widget);
    return face.Widget->style()->generatedIconPixmap(QIcon::Disabled, picture, &option);
}

// The glyph's picture for the button's state, its bottom-left colour made transparent.
QPixmap GlyphPicture(const TFace& face) {
    // Without a glyph, the kind's standard picture is used and greyed by the style when the button
    // is disabled; a null picture is returned unchanged.
    if (!face.Glyph || face.Glyph->Empty())
        return face.Enabled || face.Standard.isNull() ? face.Standard : Greyed(face, face.Standard);
    // The glyph image is a strip of count equal cells: 0 is up, 1 disabled, 2 pressed and 3 down,
    // and a state whose cell the strip lacks uses cell 0. Example: a 64 by 16 strip with NumGlyphs
    // 4 is cut into 16-wide cells, and a disabled button takes x 16 to 31.
    const int count = std::clamp(face.NumGlyphs, 1, 4);
    int index = 0;
    if (!face.Enabled && count > 1)
        index = 1;
    else if (face.Pressed && count > 2)
        index = 2;
    else if (face.Down && count > 3)
        index = 3;
    const QImage all = face.Glyph->Image();
    const int width = all.width() / count;
    QImage image =
        all.copy(index * width, 0, width, all.height()).convertToFormat(QImage::Format_ARGB32);
    // The bottom-left pixel of the chosen cell sets the transparent colour; every pixel of exactly
    // that colour becomes fully transparent.
    const QRgb transparent = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == transparent)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    QPixmap picture = QPixmap::fromImage(image);
    // Only a one-cell glyph is greyed; with more cells, the disabled cell is drawn as it is.
    if (!face.Enabled && count == 1)
        picture = Greyed(face, picture);
    return picture;
}

// Places picture and caption in the client rectangle by Layout, Margin and Spacing.
void LayOut(const TFace& face, QRect client, QSize glyph, QSize text, QRect& glyphRect,
            QRect& textRect) {
    // Works along one axis, using widths for left and right layouts and heights for top and
    // bottom, and centres the picture across the other axis.
    const bool horizontal =
        face.Layout == TButtonLayout::blGlyphLeft || face.Layout == TButtonLayout::blGlyphRight;
    const int room = horizontal ? client.width() : client.height();
    const int glyphSize = horizontal ? glyph.width() : glyph.height();
    const int textSize = horizontal ? text.width() : text.height();
    // Spacing counts only when both picture and caption are present. A Margin of -1 centres the
    // pair, and a negative Spacing as well shares the room in three equal gaps. Example: width 71,
    // picture 16, text 30, spacing 4 and margin -1 give margin 10, so the picture starts at 10 and
    // the text at 30.
    int spacing = glyphSize > 0 && textSize > 0 ? face.Spacing : 0;
    int margin = face.Margin;
    if (margin < 0) {
        if (spacing < 0) {
            spacing = (room - glyphSize - textSize) / 3;
            margin = spacing;
        } else {
            margin = (room - glyphSize - textSize - spacing) / 2;
        }
    } else if (spacing < 0) {
        spacing = (room - margin - glyphSize - textSize) / 2;
    }
    const bool glyphFirst =
        face.Layout == TButtonLayout::blGlyphLeft || face.Layout == TButtonLayout::blGlyphTop;
    int glyphAt = margin;
    int textAt = margin + glyphSize + spacing;
    // For right and bottom layouts the margin is measured from the far edge; with the numbers
    // above, the picture starts at 45 and the text at 11.
    if (!glyphFirst) {
        glyphAt = room - margin - glyphSize;
        textAt = glyphAt - spacing - textSize;
    }
    if (horizontal) {
        glyphRect = QRect(client.left() + glyphAt, client.center().y() - glyph.height() / 2 + 1,
                          glyph.width(), glyph.height());
        // The text rectangle spans the full cross size, so DrawFace's centred drawing puts the
        // caption in the middle.
        textRect = QRect(client.left() + textAt, client.top(), text.width(), client.height());
    } else {
        glyphRect = QRect(client.center().x() - glyph.width() / 2 + 1, client.top() + glyphAt,
                          glyph.width(), glyph.height());
        textRect = QRect(client.left(), client.top() + textAt, client.width(), text.height());
    }
}

void DrawFace(QPainter& painter, const TControl* control, const TFace& face, QRect client) {
    const QPixmap picture = GlyphPicture(face);
    const QFont font = control->Font()->ToQFont();
    const QFontMetrics metrics(font);
    // Measured with mnemonics on, so an '&' marker takes no width, matching how drawText shows it
    // below.
    const QSize text = face.Caption.isEmpty()
                           ? QSize()
                           : metrics.size(Qt::TextShowMnemonic | Qt::TextSingleLine, face.Caption);
    // The device-independent size keeps the layout in logical pixels on high-density screens.
    const QSize glyph = picture.isNull() ? QSize() : picture.deviceIndependentSize().toSize();
    QRect glyphRect;
    QRect textRect;
    // A pressed or latched face shifts one pixel right and down.
    if (face.Pressed || face.Down)
        client.translate(1, 1);
    LayOut(face, client, glyph, text, glyphRect, textRect);
    if (!picture.isNull())
        painter.drawPixmap(glyphRect, picture);
    if (face.Caption.isEmpty())
        return;
    painter.setFont(font);
    // Disabled captions use clGrayText instead of the font's colour.
    painter.setPen(face.Enabled ? control->Font()->ToQColor() : ColorToQColor(clGrayText));
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine,
                     face.Caption);
}

// A push button whose face the control draws: the style's bevel, then picture and caption.
class TGlyphPushButton : public QPushButton {
  public:
    // paint receives the painter and whether the button is held down.
    explicit TGlyphPushButton(std::function<void(QPainter&, bool)> paint)
        : FPaint(std::move(paint)) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // Text and icon are cleared so the style draws only the bevel, and the face comes entirely
        // from FPaint.
        option.text.clear();
        option.icon = QIcon();
        painter.drawControl(QStyle::CE_PushButtonBevel, option);
        FPaint(painter, isDown());
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            // The focus frame is inset by 4 pixels and drawn last, over the face.
            focus.rect = rect().adjusted(4, 4, -4, -4);
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }

  private:
    std::function<void(QPainter&, bool)> FPaint;
};

}  // namespace

// --- TBitBtn ---------------------------------------------------------------------------------

DV_DEFINE_CLASS(TBitBtn, TButton) {
    // Cancel, Default, ModalResult and Glyph are written to a design only when IsCustom allows it.
    c.Prop("Cancel", &TBitBtn::Cancel, &TBitBtn::SetCancel)
        .Default(false)
        .Stored(&TBitBtn::IsCustom);
    // IsCustomCaption decides, so a bkOK button captioned "OK" does not write its caption.
    c.Prop("Caption", &TBitBtn::Caption, &TBitBtn::SetCaption).Stored(&TBitBtn::IsCustomCaption);
    c.Prop("Default", &TBitBtn::Default, &TBitBtn::SetDefault)
        .Default(false)
        .Stored(&TBitBtn::IsCustom);
    c.Prop("ModalResult", &TBitBtn::ModalResult, &TBitBtn::SetModalResult)
        .Default(mrNone)
        .Stored(&TBitBtn::IsCustom);
    c.Prop("Glyph", &TBitBtn::Glyph, &TBitBtn::SetGlyph).Stored(&TBitBtn::IsCustom);
    c.Prop("Kind", &TBitBtn::Kind, &TBitBtn::SetKind).Default(TBitBtnKind::bkCustom);
    c.Prop("Layout", &TBitBtn::Layout, &TBitBtn::SetLayout).Default(TButtonLayout::blGlyphLeft);
    c.Prop("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin).Default(-1);
    c.Prop("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs).Default(1);
    c.Prop("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing).Default(4);
}

// The push button's paint callback draws this button's face through PaintFace.
TBitBtn::TBitBtn(TComponent* AOwner)
    : TButton(AOwner, new TGlyphPushButton([this](QPainter& p, bool down) { PaintFace(p, down); })),
      FGlyph(new TBitmap) {
    // Any change the bitmap reports through OnChange repaints the button.
    FGlyph->OnChange = [this] { Invalidate(); };
}

TBitBtn::~TBitBtn() {
    // The callback is detached before the bitmap is deleted, so nothing reported on the way out
    // reaches a button that is being destroyed.
    FGlyph->OnChange = nullptr;
    delete FGlyph;
}

void TBitBtn::SetGlyph(TBitmap* glyph) {
    // The given bitmap is assigned into the button's own, so FGlyph stays owned by the button; a
    // null bitmap changes nothing.
    if (glyph)
        FGlyph->Assign(glyph);
}

// While a design is read, the caption line comes before the kind and stays.
void TBitBtn::SetKind(TBitBtnKind kind) {
    // Setting the same kind again changes nothing, so an edited caption survives.
    if (kind == FKind)
        return;
    FKind = kind;
    Invalidate();
    // Switching to bkCustom keeps the current Default, Cancel, ModalResult and caption. Any other
    // kind sets all four: bkOK gives Default true, Cancel false, mrOk and the caption "OK".
    if (kind == TBitBtnKind::bkCustom)
        return;
    SetDefault(kind == TBitBtnKind::bkOK || kind == TBitBtnKind::bkYes);
    SetCancel(kind == TBitBtnKind::bkCancel || kind == TBitBtnKind::bkNo);
    SetModalResult(KindInfo(kind).Result);
    if (!IsLoading())
        SetCaption(KindInfo(kind).Caption);
}

void TBitBtn::SetLayout(TButtonLayout layout) {
    FLayout = layout;
    Invalidate();
}

void TBitBtn::SetMargin(int margin) {
    // Values below -1 become -1, which centres picture and caption.
    FMargin = std::max(-1, margin);
    Invalidate();
}

void TBitBtn::SetNumGlyphs(int count) {
    // The strip holds one to four cells, and other counts are clamped into that range.
    FNumGlyphs = std::clamp(count, 1, 4);
    Invalidate();
}

void TBitBtn::SetSpacing(int spacing) {
    FSpacing = spacing;
    Invalidate();
}

bool TBitBtn::IsCustomCaption() const {
    // Compared with the kind's caption, so for bkCustom any non-empty caption counts as custom.
    return Caption() != KindInfo(FKind).Caption;
}

void TBitBtn::Click() {
    // The normal click runs first; only then does a bkClose button close its parent form, when it
    // has one.
    TButton::Click();
    if (FKind != TBitBtnKind::bkClose)
        return;
    if (TCustomForm* form = GetParentForm(this))
        form->Close();
}

// A kind's caption was not stored when it was the kind's own.
void TBitBtn::Loaded() {
    TButton::Loaded();
    // Runs after the base class has finished loading, so the kind read from the design is already
    // set.
    if (FKind != TBitBtnKind::bkCustom && Caption().isEmpty())
        SetCaption(KindInfo(FKind).Caption);
}

void TBitBtn::PaintFace(QPainter& painter, bool down) {
    TFace face;
    face.Widget = Widget();
    face.Glyph = FGlyph;
    face.NumGlyphs = FNumGlyphs;
    const QStyle::StandardPixmap standard = KindInfo(FKind).Picture;
    // Kinds without a standard picture leave Standard null, so only a glyph can show.
    if (standard != QStyle::SP_CustomBase)
        face.Standard = Widget()->style()->standardIcon(standard).pixmap(16, 16);
    face.Caption = Caption();
    face.Layout = FLayout;
    face.Margin = FMargin;
    face.Spacing = FSpacing;
    face.Enabled = Enabled();
    // Down stays false, since this button has no latched state, only the pressed state its widget
    // reports.
    face.Pressed = down;
    // Inset by 2 pixels so the face stays inside the bevel.
    DrawFace(painter, this, face, Widget()->rect().adjusted(2, 2, -2, -2));
}

// --- TSpeedButton ----------------------------------------------------------------------------

DV_DEFINE_CLASS(TSpeedButton, TGraphicControl) {
    PublishControlProps(c, {"Align"});
    c.Prop("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp).Default(false);
    PublishControlProps(c, {"Anchors", "Constraints", "Cursor"});
    // The group comes before Down, so that a stored Down finds its group.
    c.Prop("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex).Default(0);
    c.Prop("Down", &TSpeedButton::Down, &TSpeedButton::SetDown).Default(false);
    PublishControlProps(c, {"Caption", "Enabled"});
    c.Prop("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat).Default(false);
    PublishControlProps(c, {"Font"});
    c.Prop("Glyph", &TSpeedButton::Glyph, &TSpeedButton::SetGlyph);
    c.Prop("Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout)
        .Default(TButtonLayout::blGlyphLeft);
    c.Prop("Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin).Default(-1);
    c.Prop("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs).Default(1);
    PublishControlProps(c, {"Hint", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint"});
    c.Prop("Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing).Default(4);
    PublishControlProps(
        c, {"Visible", "OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner), FGlyph(new TBitmap) {
    // Base clicks are turned off; MouseUp below calls Click itself after it has settled the Down
    // state.
    SetClicksOnMouseUp(false);
    // Hover makes the widget repaint on enter and leave, so a flat button's panel appears and
    // disappears with the mouse.
    Widget()->setAttribute(Qt::WA_Hover);
    FGlyph->OnChange = [this] { Invalidate(); };
    SetBounds(0, 0, 23, 22);
}

TSpeedButton::~TSpeedButton() {
    FGlyph->OnChange = nullptr;
    delete FGlyph;
}

void TSpeedButton::SetText(const QString& text) {
    // The caption is drawn by Paint, so a new text needs a repaint.
    TGraphicControl::SetText(text);
    Invalidate();
}

void TSpeedButton::SetGroupIndex(int index) {
    FGroupIndex = index;
    // Leaving the groups (index 0) puts the button up; moving a down button into a group raises
    // the buttons already down there.
    if (index == 0)
        FDown = false;
    else if (FDown)
        RaiseGroupMates();
    Invalidate();
}

void TSpeedButton::SetDown(bool down) {
    // An ungrouped button never stays down, and a down button can be released only when AllowAllUp
    // is set, so without it SetDown(false) is ignored. Example: in group 1 with A down,
    // B.SetDown(true) puts B down and A up.
    if (FGroupIndex == 0)
        down = false;
    if (down == FDown)
        return;
    if (FDown && !FAllowAllUp)
        return;
    FDown = down;
    if (down)
        RaiseGroupMates();
    Invalidate();
}

// Every button of a group lets all be up, or none.
void TSpeedButton::SetAllowAllUp(bool allow) {
    FAllowAllUp = allow;
    // The mates' fields are set directly, which avoids recursion; a button without a parent or
    // group changes only itself.
    for (TSpeedButton* mate : GroupMates())
        mate->FAllowAllUp = allow;
}

void TSpeedButton::SetFlat(bool flat) {
    FFlat = flat;
    Invalidate();
}

void TSpeedButton::SetGlyph(TBitmap* glyph) {
    if (glyph)
        FGlyph->Assign(glyph);
}

void TSpeedButton::SetNumGlyphs(int count) {
    FNumGlyphs = std::clamp(count, 1, 4);
    Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout layout) {
    FLayout = layout;
    Invalidate();
}

void TSpeedButton::SetMargin(int margin) {
    FMargin = std::max(-1, margin);
    Invalidate();
}

void TSpeedButton::SetSpacing(int spacing) {
    FSpacing = spacing;
    Invalidate();
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    // Only the left mouse button on an enabled button starts a press.
    if (button != TMouseButton::mbLeft || !Enabled())
        return;
    FPressed = true;
    // FPressedInside records whether the pointer is still over the held button, and it decides the
    // sunken look.
    FPressedInside = true;
    Invalidate();
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
    TGraphicControl::MouseMove(shift, x, y);
    if (!FPressed)
        return;
    const bool inside = Contains(x, y);
    // Repaints only when the pointer crosses the edge, not on every move.
    if (inside != FPressedInside) {
        FPressedInside = inside;
        Invalidate();
    }
}

// A release over the button puts a grouped button down (or up, with AllowAllUp), then clicks.
void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseUp(button, shift, x, y);
    if (button != TMouseButton::mbLeft || !FPressed)
        return;
    // The press ends on any left release; a release outside the button cancels without a click.
    FPressed = false;
    Invalidate();
    if (!Contains(x, y))
        return;
    // An up button goes down, while a down button goes up only with AllowAllUp; otherwise
    // SetDown(true) changes nothing.
    if (FGroupIndex != 0)
        SetDown(!FDown || !FAllowAllUp);
    Click();
}

void TSpeedButton::Paint(QPainter& painter) {
    QWidget* widget = Widget();
    const bool pressed = FPressed && FPressedInside;
    const bool hot = widget->underMouse() && Enabled();
    // A flat button draws its panel only while pressed, down or under the mouse; a non-flat button
    // always draws it.
    if (!FFlat || pressed || FDown || hot) {
        QStyleOption option;
        option.initFrom(widget);
        option.state |= QStyle::State_Raised;
        // Pressed or latched swaps Raised for Sunken, and a latched button also gets On.
        if (pressed || FDown)
            option.state = (option.state & ~QStyle::State_Raised) | QStyle::State_Sunken;
        if (FDown)
            option.state |= QStyle::State_On;
        // Flat buttons use the tool-button panel and others the command-button panel.
        const QStyle::PrimitiveElement panel =
            FFlat ? QStyle::PE_PanelButtonTool : QStyle::PE_PanelButtonCommand;
        widget->style()->drawPrimitive(panel, &option, &painter, widget);
    }
    TFace face;
    face.Widget = Widget();
    face.Glyph = FGlyph;
    face.NumGlyphs = FNumGlyphs;
    face.Caption = Caption();
    face.Layout = FLayout;
    face.Margin = FMargin;
    face.Spacing = FSpacing;
    face.Enabled = Enabled();
    face.Pressed = pressed;
    face.Down = FDown;
    // Inset by 1 pixel to leave room for the panel's edge.
    DrawFace(painter, this, face, widget->rect().adjusted(1, 1, -1, -1));
}

bool TSpeedButton::Contains(int x, int y) const {
    // Widget coordinates, half-open: x runs from 0 to Width minus 1.
    return 0 <= x && x < Width() && 0 <= y && y < Height();
}

QList<TSpeedButton*> TSpeedButton::GroupMates() const {
    QList<TSpeedButton*> mates;
    // Without a parent or a group there are no mates.
    if (!Parent() || FGroupIndex == 0)
        return mates;
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        // Only speed buttons on the same parent with the same GroupIndex count; other controls and
        // this button itself are skipped.
        auto* mate = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
        if (mate && mate != this && mate->FGroupIndex == FGroupIndex)
            mates.append(mate);
    }
    return mates;
}

void TSpeedButton::RaiseGroupMates() {
    for (TSpeedButton* mate : GroupMates()) {
        if (mate->FDown) {
            // The field is cleared directly, because SetDown would refuse to raise a mate whose
            // AllowAllUp is false.
            mate->FDown = false;
            mate->Invalidate();
        }
    }
}
