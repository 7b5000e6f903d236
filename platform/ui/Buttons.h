#pragma once

// Buttons with a picture: TBitBtn (a push button) and TSpeedButton (a tool button without a
// window, grouped by GroupIndex).
//
// A glyph bitmap holds NumGlyphs pictures side by side: up, disabled, clicked and down. Its
// bottom-left pixel gives the colour that shows the button's face instead.

#include "platform/ui/StdCtrls.h"

DV_ENUM(TBitBtnKind, bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry,
        bkIgnore, bkAll)
DV_ENUM(TButtonLayout, blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom)

class TBitBtn : public TButton {
    DV_CLASS(TBitBtn)
  public:
    explicit TBitBtn(TComponent* AOwner);
    ~TBitBtn() override;

    TBitmap* Glyph() const { return FGlyph; }
    void SetGlyph(TBitmap* glyph);
    // A kind other than bkCustom brings its caption, picture and modal result; bkOK and bkYes
    // make the button the default one, bkCancel and bkNo the cancel one; bkClose closes the
    // window when clicked.
    TBitBtnKind Kind() const { return FKind; }
    void SetKind(TBitBtnKind kind);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout layout);
    // Pixels between the edge and the picture; -1 centres picture and caption together.
    int Margin() const { return FMargin; }
    void SetMargin(int margin);
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int count);
    // Pixels between the picture and the caption.
    int Spacing() const { return FSpacing; }
    void SetSpacing(int spacing);

    bool IsCustom() const { return FKind == TBitBtnKind::bkCustom; }
    bool IsCustomCaption() const;

    void Click() override;
    void Loaded() override;

  private:
    void PaintFace(QPainter& painter, bool down);

    TBitmap* FGlyph;
    TBitBtnKind FKind = TBitBtnKind::bkCustom;
    TButtonLayout FLayout = TButtonLayout::blGlyphLeft;
    int FMargin = -1;
    int FNumGlyphs = 1;
    int FSpacing = 4;
};

// Pressing a button of a group (GroupIndex other than 0) puts it down and raises the others of
// that group on the same parent; a down button goes up again only with AllowAllUp.
class TSpeedButton : public TGraphicControl {
    DV_CLASS(TSpeedButton)
  public:
    explicit TSpeedButton(TComponent* AOwner);
    ~TSpeedButton() override;

    void SetText(const QString& text) override;
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int index);
    bool Down() const { return FDown; }
    void SetDown(bool down);
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool allow);
    // Shows a face only while the mouse is over it or it is down.
    bool Flat() const { return FFlat; }
    void SetFlat(bool flat);
    TBitmap* Glyph() const { return FGlyph; }
    void SetGlyph(TBitmap* glyph);
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int count);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout layout);
    int Margin() const { return FMargin; }
    void SetMargin(int margin);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int spacing);

  protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void Paint(QPainter& painter) override;

  private:
    bool Contains(int x, int y) const;
    // The other buttons of the group on the same parent.
    QList<TSpeedButton*> GroupMates() const;
    void RaiseGroupMates();

    TBitmap* FGlyph;
    int FGroupIndex = 0;
    bool FDown = false;
    bool FAllowAllUp = false;
    bool FFlat = false;
    int FNumGlyphs = 1;
    TButtonLayout FLayout = TButtonLayout::blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
    bool FPressed = false;
    bool FPressedInside = false;
};
