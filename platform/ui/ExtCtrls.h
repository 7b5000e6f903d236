#pragma once

// Panels, bevels and splitters.

#include "platform/ui/StdCtrls.h"

DV_ENUM(TBevelCut, bvNone, bvLowered, bvRaised, bvSpace)
DV_ENUM(TBevelShape, bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer)
DV_ENUM(TBevelStyle, bsLowered, bsRaised)

// A container with an outer and an inner bevel and a caption; aligned controls fill the room
// inside the bevels.
class TCustomPanel : public TCustomControl {
    DV_CLASS(TCustomPanel)
  public:
    explicit TCustomPanel(TComponent* AOwner);

    void SetText(const QString& text) override;
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut cut);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut cut);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int width);

    TRect AlignRect() const override;

  protected:
    void Paint(QPainter& painter) override;

  private:
    int BevelsWidth() const;
    void BevelsChanged();

    TAlignment FAlignment = TAlignment::taCenter;
    TBevelCut FBevelInner = TBevelCut::bvNone;
    TBevelCut FBevelOuter = TBevelCut::bvRaised;
    int FBevelWidth = 1;
};

class TPanel : public TCustomPanel {
    DV_CLASS(TPanel)
  public:
    explicit TPanel(TComponent* AOwner);
};

// A box, a frame or one line, sunken or raised.
class TBevel : public TGraphicControl {
    DV_CLASS(TBevel)
  public:
    explicit TBevel(TComponent* AOwner);

    TBevelShape Shape() const { return FShape; }
    void SetShape(TBevelShape shape);
    TBevelStyle Style() const { return FStyle; }
    void SetStyle(TBevelStyle style);

  protected:
    void Paint(QPainter& painter) override;

  private:
    TBevelShape FShape = TBevelShape::bsBox;
    TBevelStyle FStyle = TBevelStyle::bsLowered;
};

// Dragging the splitter resizes the aligned control that it touches, keeping MinSize pixels
// for that control and for the room that is left.
class TSplitter : public TGraphicControl {
    DV_CLASS(TSplitter)
  public:
    explicit TSplitter(TComponent* AOwner);

    int MinSize() const { return FMinSize; }
    void SetMinSize(int size);

  protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void Resize() override;

  private:
    bool Horizontal() const;
    TControl* FindResized() const;
    int FreeRoom() const;
    int CursorOffset(int x, int y) const;

    int FMinSize = 30;
    TControl* FResized = nullptr;
    int FStartSize = 0;
    int FStartCursor = 0;
    int FMaxSize = 0;
};
