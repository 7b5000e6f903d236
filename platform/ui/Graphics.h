#pragma once

// Colours, character sets, cursors, fonts and bitmaps with the names that stored designs use.
// A colour is a 0x00BBGGRR value or a system colour (0x80000000 | index), mapped to the Qt
// palette when drawn.

#include "platform/classes/Persistent.h"
#include "platform/rtl/SysUtils.h"

#include <QByteArray>
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QPixmap>

#include <algorithm>
#include <climits>
#include <functional>

// A stored design may give any int as a position or size, so sums and differences of
// coordinates stop at int's limits instead of overflowing.
constexpr int ClampToInt(qint64 value) {
    return int(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}
constexpr int AddClamped(int a, int b) {
    return ClampToInt(qint64(a) + b);
}
constexpr int SubClamped(int a, int b) {
    return ClampToInt(qint64(a) - b);
}

struct TPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint&) const = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return SubClamped(Right, Left); }
    int Height() const { return SubClamped(Bottom, Top); }
    bool operator==(const TRect&) const = default;
};

inline TRect Bounds(int left, int top, int width, int height) {
    return TRect{left, top, AddClamped(left, width), AddClamped(top, height)};
}

DV_INT_TYPE(TColor, ColorIdents)

constexpr TColor ColorValue(unsigned value) {
    return static_cast<TColor>(static_cast<int>(value));
}

constexpr TColor clScrollBar = ColorValue(0x80000000);
constexpr TColor clBackground = ColorValue(0x80000001);
constexpr TColor clActiveCaption = ColorValue(0x80000002);
constexpr TColor clInactiveCaption = ColorValue(0x80000003);
constexpr TColor clMenu = ColorValue(0x80000004);
constexpr TColor clWindow = ColorValue(0x80000005);
constexpr TColor clWindowFrame = ColorValue(0x80000006);
constexpr TColor clMenuText = ColorValue(0x80000007);
constexpr TColor clWindowText = ColorValue(0x80000008);
constexpr TColor clCaptionText = ColorValue(0x80000009);
constexpr TColor clActiveBorder = ColorValue(0x8000000A);
constexpr TColor clInactiveBorder = ColorValue(0x8000000B);
constexpr TColor clAppWorkSpace = ColorValue(0x8000000C);
constexpr TColor clHighlight = ColorValue(0x8000000D);
constexpr TColor clHighlightText = ColorValue(0x8000000E);
constexpr TColor clBtnFace = ColorValue(0x8000000F);
constexpr TColor clBtnShadow = ColorValue(0x80000010);
constexpr TColor clGrayText = ColorValue(0x80000011);
constexpr TColor clBtnText = ColorValue(0x80000012);
constexpr TColor clInactiveCaptionText = ColorValue(0x80000013);
constexpr TColor clBtnHighlight = ColorValue(0x80000014);
constexpr TColor cl3DDkShadow = ColorValue(0x80000015);
constexpr TColor cl3DLight = ColorValue(0x80000016);
constexpr TColor clInfoText = ColorValue(0x80000017);
constexpr TColor clInfoBk = ColorValue(0x80000018);
constexpr TColor clHotLight = ColorValue(0x8000001A);
constexpr TColor clGradientActiveCaption = ColorValue(0x8000001B);
constexpr TColor clGradientInactiveCaption = ColorValue(0x8000001C);
constexpr TColor clMenuHighlight = ColorValue(0x8000001D);
constexpr TColor clMenuBar = ColorValue(0x8000001E);

constexpr TColor clBlack = ColorValue(0x000000);
constexpr TColor clMaroon = ColorValue(0x000080);
constexpr TColor clGreen = ColorValue(0x008000);
constexpr TColor clOlive = ColorValue(0x008080);
constexpr TColor clNavy = ColorValue(0x800000);
constexpr TColor clPurple = ColorValue(0x800080);
constexpr TColor clTeal = ColorValue(0x808000);
constexpr TColor clGray = ColorValue(0x808080);
constexpr TColor clSilver = ColorValue(0xC0C0C0);
constexpr TColor clRed = ColorValue(0x0000FF);
constexpr TColor clLime = ColorValue(0x00FF00);
constexpr TColor clYellow = ColorValue(0x00FFFF);
constexpr TColor clBlue = ColorValue(0xFF0000);
constexpr TColor clFuchsia = ColorValue(0xFF00FF);
constexpr TColor clAqua = ColorValue(0xFFFF00);
constexpr TColor clWhite = ColorValue(0xFFFFFF);
constexpr TColor clMoneyGreen = ColorValue(0xC0DCC0);
constexpr TColor clSkyBlue = ColorValue(0xF0CAA6);
constexpr TColor clCream = ColorValue(0xF0FBFF);
constexpr TColor clMedGray = ColorValue(0xA4A0A0);
constexpr TColor clNone = ColorValue(0x1FFFFFFF);
constexpr TColor clDefault = ColorValue(0x20000000);

// System colours come from the application's palette.
QColor ColorToQColor(TColor color);
TColor QColorToColor(const QColor& color);
// A palette role in the given colour while enabled, in the disabled colour otherwise, so that a
// disabled control looks greyed whatever colours it was given.
void SetEnabledColor(QPalette& palette, QPalette::ColorRole role, const QColor& enabled,
                     const QColor& disabled);

DV_INT_TYPE(TFontCharset, FontCharsetIdents)

constexpr TFontCharset ANSI_CHARSET = TFontCharset(0);
constexpr TFontCharset DEFAULT_CHARSET = TFontCharset(1);
constexpr TFontCharset SYMBOL_CHARSET = TFontCharset(2);
constexpr TFontCharset MAC_CHARSET = TFontCharset(77);
constexpr TFontCharset SHIFTJIS_CHARSET = TFontCharset(128);
constexpr TFontCharset HANGEUL_CHARSET = TFontCharset(129);
constexpr TFontCharset JOHAB_CHARSET = TFontCharset(130);
constexpr TFontCharset GB2312_CHARSET = TFontCharset(134);
constexpr TFontCharset CHINESEBIG5_CHARSET = TFontCharset(136);
constexpr TFontCharset GREEK_CHARSET = TFontCharset(161);
constexpr TFontCharset TURKISH_CHARSET = TFontCharset(162);
constexpr TFontCharset VIETNAMESE_CHARSET = TFontCharset(163);
constexpr TFontCharset HEBREW_CHARSET = TFontCharset(177);
constexpr TFontCharset ARABIC_CHARSET = TFontCharset(178);
constexpr TFontCharset BALTIC_CHARSET = TFontCharset(186);
constexpr TFontCharset RUSSIAN_CHARSET = TFontCharset(204);
constexpr TFontCharset THAI_CHARSET = TFontCharset(222);
constexpr TFontCharset EASTEUROPE_CHARSET = TFontCharset(238);
constexpr TFontCharset OEM_CHARSET = TFontCharset(255);

DV_INT_TYPE(TCursor, CursorIdents)

constexpr TCursor crDefault = TCursor(0);
constexpr TCursor crNone = TCursor(-1);
constexpr TCursor crArrow = TCursor(-2);
constexpr TCursor crCross = TCursor(-3);
constexpr TCursor crIBeam = TCursor(-4);
constexpr TCursor crSizeNESW = TCursor(-6);
constexpr TCursor crSizeNS = TCursor(-7);
constexpr TCursor crSizeNWSE = TCursor(-8);
constexpr TCursor crSizeWE = TCursor(-9);
constexpr TCursor crUpArrow = TCursor(-10);
constexpr TCursor crHourGlass = TCursor(-11);
constexpr TCursor crDrag = TCursor(-12);
constexpr TCursor crNoDrop = TCursor(-13);
constexpr TCursor crHSplit = TCursor(-14);
constexpr TCursor crVSplit = TCursor(-15);
constexpr TCursor crMultiDrag = TCursor(-16);
constexpr TCursor crSQLWait = TCursor(-17);
constexpr TCursor crNo = TCursor(-18);
constexpr TCursor crAppStart = TCursor(-19);
constexpr TCursor crHelp = TCursor(-20);
constexpr TCursor crHandPoint = TCursor(-21);
constexpr TCursor crSizeAll = TCursor(-22);

QCursor CursorToQCursor(TCursor cursor);

DV_ENUM(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
using TFontStyles = TSet<TFontStyle>;

// A font as stored designs describe it. Height < 0 is the character height in pixels, > 0 the
// cell height; Size is in points on the screen's pixel density and is derived from Height.
class TFont : public TPersistent {
    DV_CLASS(TFont)
  public:
    TFont();

    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset charset);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    int Height() const { return FHeight; }
    void SetHeight(int height);
    const QString& Name() const { return FName; }
    void SetName(const QString& name);
    int Size() const;
    void SetSize(int size);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style);

    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int ppi) { FPixelsPerInch = ppi; }

    QFont ToQFont() const;
    // The height of a line in this font as designs measure it: the ascent and the descent each
    // rounded up, so that the 8-point fonts that designs name take their 13 pixels.
    int TextHeight() const;
    QColor ToQColor() const { return ColorToQColor(FColor); }
    bool SameAs(const TFont& other) const;

    // Runs after every change.
    std::function<void()> OnChange;

    void Assign(TPersistent* source) override;

  private:
    void Changed();

    TFontCharset FCharset = DEFAULT_CHARSET;
    TColor FColor = clWindowText;
    int FHeight = -11;
    QString FName = "MS Sans Serif";
    TFontStyles FStyle;
    int FPixelsPerInch = 96;
};

// A picture of any kind; only bitmaps exist here.
class TGraphic : public TPersistent {
    DV_CLASS(TGraphic)
  public:
    TGraphic() = default;

    virtual bool Empty() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual QImage Image() const = 0;

    // Runs after every change of the picture.
    std::function<void()> OnChange;

  protected:
    void Changed();
};

// A Windows bitmap. Stored designs carry it as the "Data" line: a 4-byte little-endian length
// and that many bytes of a BMP file. The file's bytes are kept as read, so writing a design
// back gives the same block.
class TBitmap : public TGraphic {
    DV_CLASS(TBitmap)
  public:
    TBitmap() = default;

    bool Empty() const override { return FImage.isNull(); }
    int Width() const override { return FImage.width(); }
    int Height() const override { return FImage.height(); }
    QImage Image() const override { return FImage; }

    // EInvalidGraphic "Bitmap image is not valid" when the bytes hold no BMP file.
    void LoadFromBmp(const QByteArray& bmp);
    void SetImage(const QImage& image);  // kept as a true-colour BMP
    const QByteArray& BmpData() const { return FBmp; }
    void Clear();

    void Assign(TPersistent* source) override;
    void DefineProperties(QList<TExtraProperty>& extras) override;

  private:
    void ReadData(const QByteArray& block);
    QByteArray WriteData() const;

    QByteArray FBmp;
    QImage FImage;
};

// Holds one graphic (a bitmap here).
class TPicture : public TPersistent {
    DV_CLASS(TPicture)
  public:
    TPicture();
    ~TPicture() override;

    TBitmap* Bitmap() const { return FBitmap; }
    int Width() const { return FBitmap->Width(); }
    int Height() const { return FBitmap->Height(); }

    std::function<void()> OnChange;

    void Assign(TPersistent* source) override;
    void DefineProperties(QList<TExtraProperty>& extras) override;

  private:
    TBitmap* FBitmap;
};

DV_EXCEPTION(EInvalidGraphic, Exception)
