/*
 * Maps the color, charset and cursor codes of stored designs to Qt and back, and implements fonts,
 * bitmaps and pictures. A TColor either carries a system-color index, flagged by its high bit and
 * resolved from the current application palette, or red, green and blue in its three low bytes.
 * TFont keeps the design's values, chiefly a pixel height, and builds a QFont from them on demand
 * with the design fonts substituted. Setters call Changed, and so OnChange, only when a value
 * differs. TBitmap keeps BMP bytes and the decoded image side by side; TPicture owns one TBitmap
 * and forwards its OnChange and its "Data" line.
 */
#include "platform/ui/Graphics.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPalette>
#include <QtEndian>

#include <cmath>

// Pairs each color constant with its name, for reading and writing color names in stored designs.
QList<TIdentMapEntry> ColorIdents() {
    const auto e = [](TColor c, const char* name) {
        return TIdentMapEntry{static_cast<int>(c), QString::fromLatin1(name)};
    };
    return {e(clBlack, "clBlack"),
            e(clMaroon, "clMaroon"),
            e(clGreen, "clGreen"),
            e(clOlive, "clOlive"),
            e(clNavy, "clNavy"),
            e(clPurple, "clPurple"),
            e(clTeal, "clTeal"),
            e(clGray, "clGray"),
            e(clSilver, "clSilver"),
            e(clRed, "clRed"),
            e(clLime, "clLime"),
            e(clYellow, "clYellow"),
            e(clBlue, "clBlue"),
            e(clFuchsia, "clFuchsia"),
            e(clAqua, "clAqua"),
            e(clWhite, "clWhite"),
            e(clMoneyGreen, "clMoneyGreen"),
            e(clSkyBlue, "clSkyBlue"),
            e(clCream, "clCream"),
            e(clMedGray, "clMedGray"),
            e(clScrollBar, "clScrollBar"),
            e(clBackground, "clBackground"),
            e(clActiveCaption, "clActiveCaption"),
            e(clInactiveCaption, "clInactiveCaption"),
            e(clMenu, "clMenu"),
            e(clWindow, "clWindow"),
            e(clWindowFrame, "clWindowFrame"),
            e(clMenuText, "clMenuText"),
            e(clWindowText, "clWindowText"),
            e(clCaptionText, "clCaptionText"),
            e(clActiveBorder, "clActiveBorder"),
            e(clInactiveBorder, "clInactiveBorder"),
            e(clAppWorkSpace, "clAppWorkSpace"),
            e(clHighlight, "clHighlight"),
            e(clHighlightText, "clHighlightText"),
            e(clBtnFace, "clBtnFace"),
            e(clBtnShadow, "clBtnShadow"),
            e(clGrayText, "clGrayText"),
            e(clBtnText, "clBtnText"),
            e(clInactiveCaptionText, "clInactiveCaptionText"),
            e(clBtnHighlight, "clBtnHighlight"),
            e(cl3DDkShadow, "cl3DDkShadow"),
            e(cl3DLight, "cl3DLight"),
            e(clInfoText, "clInfoText"),
            e(clInfoBk, "clInfoBk"),
            e(clHotLight, "clHotLight"),
            e(clGradientActiveCaption, "clGradientActiveCaption"),
            e(clGradientInactiveCaption, "clGradientInactiveCaption"),
            e(clMenuHighlight, "clMenuHighlight"),
            e(clMenuBar, "clMenuBar"),
            e(clNone, "clNone"),
            e(clDefault, "clDefault")};
}

namespace {

// The index is the low byte of a system color. The palette is read on each call, so these colors
// follow the palette in effect when a control is drawn. Indexes not listed fall to the window
// background.
QColor SystemColor(int index) {
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
        case 1:   // desktop
        case 12:  // application work space
            return palette.color(QPalette::Dark);
        case 2:   // active caption
        case 13:  // highlight
        case 26:  // hot light
        case 27:
        case 29:
            return palette.color(QPalette::Highlight);
        case 9:   // caption text
        case 14:  // highlighted text
            return palette.color(QPalette::HighlightedText);
        case 3:  // inactive caption
        case 28:
            return palette.color(QPalette::Inactive, QPalette::Highlight).lighter(130);
        case 5:  // window
            return palette.color(QPalette::Base);
        case 6:   // window frame
        case 21:  // 3D dark shadow
            return palette.color(QPalette::Shadow);
        case 7:  // menu text
        case 8:  // window text
            return palette.color(QPalette::Text);
        case 16:  // button shadow
            return palette.color(QPalette::Mid);
        case 17:  // grey text
        case 19:
            return palette.color(QPalette::Disabled, QPalette::Text);
        case 18:  // button text
            return palette.color(QPalette::ButtonText);
        case 20:  // button highlight
            return palette.color(QPalette::Light);
        case 22:  // 3D light
            return palette.color(QPalette::Midlight);
        case 23:
            return palette.color(QPalette::ToolTipText);
        case 24:
            return palette.color(QPalette::ToolTipBase);
        default:  // button face, menu, scroll bar, borders
            return palette.color(QPalette::Window);
    }
}

}  // namespace

// The active and inactive groups get the same color, so a role looks the same whether or not its
// window has the focus; only the disabled group differs.
void SetEnabledColor(QPalette& palette, QPalette::ColorRole role, const QColor& enabled,
                     const QColor& disabled) {
    palette.setColor(QPalette::Active, role, enabled);
    palette.setColor(QPalette::Inactive, role, enabled);
    palette.setColor(QPalette::Disabled, role, disabled);
}

// clNone is tested before the high bit. Otherwise the low bytes give red, green and blue: a value
// of 0x00FF8040 gives red 0x40, green 0x80, blue 0xFF.
QColor ColorToQColor(TColor color) {
    const auto value = static_cast<quint32>(static_cast<int>(color));
    if (color == clNone)
        return QColor(Qt::transparent);
    if (value & 0x80000000u)
        return SystemColor(int(value & 0xFF));
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// The inverse of the RGB branch above, with red in the low byte. Alpha is dropped, and a palette
// color comes back as a plain RGB value, never as a system index.
TColor QColorToColor(const QColor& color) {
    return ColorValue(unsigned(color.red()) | (unsigned(color.green()) << 8) |
                      (unsigned(color.blue()) << 16));
}

QList<TIdentMapEntry> FontCharsetIdents() {
    const auto e = [](TFontCharset c, const char* name) {
        return TIdentMapEntry{static_cast<int>(c), QString::fromLatin1(name)};
    };
    return {e(ANSI_CHARSET, "ANSI_CHARSET"),
            e(DEFAULT_CHARSET, "DEFAULT_CHARSET"),
            e(SYMBOL_CHARSET, "SYMBOL_CHARSET"),
            e(MAC_CHARSET, "MAC_CHARSET"),
            e(SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET"),
            e(HANGEUL_CHARSET, "HANGEUL_CHARSET"),
            e(JOHAB_CHARSET, "JOHAB_CHARSET"),
            e(GB2312_CHARSET, "GB2312_CHARSET"),
            e(CHINESEBIG5_CHARSET, "CHINESEBIG5_CHARSET"),
            e(GREEK_CHARSET, "GREEK_CHARSET"),
            e(TURKISH_CHARSET, "TURKISH_CHARSET"),
            e(VIETNAMESE_CHARSET, "VIETNAMESE_CHARSET"),
            e(HEBREW_CHARSET, "HEBREW_CHARSET"),
            e(ARABIC_CHARSET, "ARABIC_CHARSET"),
            e(BALTIC_CHARSET, "BALTIC_CHARSET"),
            e(RUSSIAN_CHARSET, "RUSSIAN_CHARSET"),
            e(THAI_CHARSET, "THAI_CHARSET"),
            e(EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET"),
            e(OEM_CHARSET, "OEM_CHARSET")};
}

// crSize is listed as a second name for crSizeAll's value, so a design that uses either name reads
// the same.
QList<TIdentMapEntry> CursorIdents() {
    const auto e = [](TCursor c, const char* name) {
        return TIdentMapEntry{static_cast<int>(c), QString::fromLatin1(name)};
    };
    return {
        e(crDefault, "crDefault"),     e(crNone, "crNone"),           e(crArrow, "crArrow"),
        e(crCross, "crCross"),         e(crIBeam, "crIBeam"),         e(crSizeNESW, "crSizeNESW"),
        e(crSizeNS, "crSizeNS"),       e(crSizeNWSE, "crSizeNWSE"),   e(crSizeWE, "crSizeWE"),
        e(crUpArrow, "crUpArrow"),     e(crHourGlass, "crHourGlass"), e(crDrag, "crDrag"),
        e(crNoDrop, "crNoDrop"),       e(crHSplit, "crHSplit"),       e(crVSplit, "crVSplit"),
        e(crMultiDrag, "crMultiDrag"), e(crSQLWait, "crSQLWait"),     e(crNo, "crNo"),
        e(crAppStart, "crAppStart"),   e(crHelp, "crHelp"),           e(crHandPoint, "crHandPoint"),
        e(crSizeAll, "crSizeAll"),     e(crSizeAll, "crSize")};
}

// Several codes share a Qt shape, and any code not listed, including unknown ones, gives the
// arrow.
QCursor CursorToQCursor(TCursor cursor) {
    switch (static_cast<int>(cursor)) {
        case -1:
            return QCursor(Qt::BlankCursor);
        case -3:
            return QCursor(Qt::CrossCursor);
        case -4:
            return QCursor(Qt::IBeamCursor);
        case -6:
            return QCursor(Qt::SizeBDiagCursor);
        case -7:
        case -15:
            return QCursor(Qt::SizeVerCursor);
        case -8:
            return QCursor(Qt::SizeFDiagCursor);
        case -9:
        case -14:
            return QCursor(Qt::SizeHorCursor);
        case -10:
            return QCursor(Qt::UpArrowCursor);
        case -11:
        case -17:
            return QCursor(Qt::WaitCursor);
        case -12:
        case -16:
            return QCursor(Qt::DragMoveCursor);
        case -13:
        case -18:
            return QCursor(Qt::ForbiddenCursor);
        case -19:
            return QCursor(Qt::BusyCursor);
        case -20:
            return QCursor(Qt::WhatsThisCursor);
        case -21:
            return QCursor(Qt::PointingHandCursor);
        case -22:
            return QCursor(Qt::SizeAllCursor);
        default:
            return QCursor(Qt::ArrowCursor);
    }
}

// --- TFont -----------------------------------------------------------------------------------

DV_DEFINE_CLASS(TFont, TPersistent) {
    // Only the listed properties are streamed, and Size is derived from Height and PixelsPerInch.
    c.Prop("Charset", &TFont::Charset, &TFont::SetCharset);
    c.Prop("Color", &TFont::Color, &TFont::SetColor);
    c.Prop("Height", &TFont::Height, &TFont::SetHeight);
    c.Prop("Name", &TFont::Name, &TFont::SetName);
    // Size is computed from Height, so only Height is written and a design never carries both.
    c.Prop("Size", &TFont::Size, &TFont::SetSize).NotStored();
    c.Prop("Style", &TFont::Style, &TFont::SetStyle);
}

namespace {

constexpr qint64 kLargestFontPixels = 1024;

// Designs were laid out in these fonts at 96 dpi. Liberation Sans has Arial's widths, close to
// theirs, where the fallback sans serif is about a fifth wider and cuts captions.
void SubstituteDesignFonts() {
    // The substitutions are registered once per process, on the first call, through the static
    // local's initialization.
    static const bool substituted = [] {
        for (const char* name : {"MS Sans Serif", "Microsoft Sans Serif", "Tahoma", "Arial"})
            QFont::insertSubstitution(QString::fromLatin1(name), QStringLiteral("Liberation Sans"));
        return true;
    }();
    Q_UNUSED(substituted);
}

}  // namespace

TFont::TFont() = default;

void TFont::SetCharset(TFontCharset charset) {
    if (charset == FCharset)
        return;
    FCharset = charset;
    Changed();
}

void TFont::SetColor(TColor color) {
    if (color == FColor)
        return;
    FColor = color;
    Changed();
}

void TFont::SetHeight(int height) {
    if (height == FHeight)
        return;
    FHeight = height;
    Changed();
}

void TFont::SetName(const QString& name) {
    // An empty name is ignored, and the current name is kept.
    if (name == FName || name.isEmpty())
        return;
    FName = name;
    Changed();
}

int TFont::Size() const {
    // A negative height counts pixels without leading. With a height of -13 at 96 ppi:
    // -llround(-13 * 72 / 96) = -llround(-9.75) = 10 points.
    return ClampToInt(-std::llround(double(FHeight) * 72 / FPixelsPerInch));
}

void TFont::SetSize(int size) {
    // The inverse of Size: 10 points at 96 ppi give -llround(13.33) = -13. The rounding can make a
    // Size/SetSize round trip shift by a pixel.
    SetHeight(ClampToInt(-std::llround(double(size) * FPixelsPerInch / 72)));
}

void TFont::SetStyle(TFontStyles style) {
    if (style == FStyle)
        return;
    FStyle = style;
    Changed();
}

QFont TFont::ToQFont() const {
    SubstituteDesignFonts();
    QFont font(FName);
    font.setStyleHint(QFont::SansSerif);
    // A positive height counts the internal leading, about a fifth of the cell. A stored
    // height past any screen's reach is drawn at the largest size shown; the height is kept.
    const qint64 pixels = FHeight < 0 ? -qint64(FHeight) : qint64(FHeight) * 4 / 5;
    font.setPixelSize(int(std::clamp<qint64>(pixels, 1, kLargestFontPixels)));
    font.setBold(FStyle.Contains(TFontStyle::fsBold));
    font.setItalic(FStyle.Contains(TFontStyle::fsItalic));
    font.setUnderline(FStyle.Contains(TFontStyle::fsUnderline));
    font.setStrikeOut(FStyle.Contains(TFontStyle::fsStrikeOut));
    return font;
}

int TFont::TextHeight() const {
    const QFontMetricsF metrics(ToQFont());
    // Each part is rounded up before the sum: an ascent of 10.4 and a descent of 2.1 give 11 + 3 =
    // 14.
    return int(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()));
}

bool TFont::SameAs(const TFont& other) const {
    return FCharset == other.FCharset && FColor == other.FColor && FHeight == other.FHeight &&
           FName == other.FName && FStyle == other.FStyle;
}

void TFont::Assign(TPersistent* source) {
    auto* font = dynamic_cast<TFont*>(source);
    if (!font) {
        TPersistent::Assign(source);
        return;
    }
    // An assignment that changes nothing returns early and fires no OnChange.
    if (SameAs(*font))
        return;
    FCharset = font->FCharset;
    FColor = font->FColor;
    FHeight = font->FHeight;
    FName = font->FName;
    FStyle = font->FStyle;
    Changed();
}

void TFont::Changed() {
    if (OnChange)
        OnChange();
}

// --- TGraphic, TBitmap, TPicture -------------------------------------------------------------

DV_DEFINE_CLASS(TGraphic, TPersistent) {}

void TGraphic::Changed() {
    if (OnChange)
        OnChange();
}

DV_DEFINE_CLASS(TBitmap, TGraphic) {}

void TBitmap::LoadFromBmp(const QByteArray& bmp) {
    QImage image;
    // The signature and the decode are both checked before anything is stored, so a rejected block
    // leaves the old bitmap untouched.
    if (!bmp.startsWith("BM") || !image.loadFromData(bmp, "BMP"))
        throw EInvalidGraphic("Bitmap image is not valid");
    FBmp = bmp;
    FImage = image;
    Changed();
}

void TBitmap::SetImage(const QImage& image) {
    if (image.isNull()) {
        Clear();
        return;
    }
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    // The stored bytes are a 24-bit RGB encoding without alpha, while FImage keeps the given image
    // as it came.
    image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
    FBmp = bmp;
    FImage = image;
    Changed();
}

void TBitmap::Clear() {
    // Clearing an empty bitmap fires no OnChange.
    if (FImage.isNull())
        return;
    FBmp.clear();
    FImage = QImage();
    Changed();
}

void TBitmap::Assign(TPersistent* source) {
    auto* bitmap = dynamic_cast<TBitmap*>(source);
    if (!bitmap) {
        TPersistent::Assign(source);
        return;
    }
    // Unlike TFont::Assign, this copy always fires OnChange, even from an equal bitmap.
    FBmp = bitmap->FBmp;
    FImage = bitmap->FImage;
    Changed();
}

void TBitmap::DefineProperties(QList<TExtraProperty>& extras) {
    TGraphic::DefineProperties(extras);
    TExtraProperty data;
    data.Name = "Data";
    // Both callbacks capture this, so the extras must not be used after the bitmap is gone.
    data.ReadBinary = [this](const QByteArray& block) { ReadData(block); };
    data.WriteBinary = [this] { return WriteData(); };
    data.HasData = !Empty();
    extras.append(data);
}

void TBitmap::ReadData(const QByteArray& block) {
    // The block is a 4-byte little-endian length followed by that many BMP bytes. The size check
    // comes first, so block.size() - 4 cannot go negative.
    if (block.size() < 4)
        throw EInvalidGraphic("Bitmap image is not valid");
    const quint32 length = qFromLittleEndian<quint32>(block.constData());
    // Bytes past the stated length are ignored: a 10-byte block with length 6 passes bytes 4 to 9
    // on.
    if (length > quint32(block.size() - 4))
        throw EInvalidGraphic("Bitmap image is not valid");
    // A zero length empties the bitmap instead of failing the BMP signature check.
    if (length == 0) {
        Clear();
        return;
    }
    LoadFromBmp(block.mid(4, int(length)));
}

QByteArray TBitmap::WriteData() const {
    // Mirrors ReadData: an empty bitmap writes just four zero bytes, which ReadData reads back as
    // Clear.
    QByteArray block(4, '\0');
    qToLittleEndian<quint32>(quint32(FBmp.size()), block.data());
    return block + FBmp;
}

DV_DEFINE_CLASS(TPicture, TPersistent) {}

// Changes to the owned bitmap surface as the picture's own OnChange.
TPicture::TPicture() : FBitmap(new TBitmap) {
    FBitmap->OnChange = [this] {
        if (OnChange)
            OnChange();
    };
}

TPicture::~TPicture() {
    // The picture owns its bitmap, and the bitmap dies with it.
    delete FBitmap;
}

void TPicture::Assign(TPersistent* source) {
    // A picture or a bare bitmap is copied into the owned bitmap, so the bitmap's OnChange fires
    // through the forwarder; other sources go to the base class.
    if (auto* picture = dynamic_cast<TPicture*>(source)) {
        FBitmap->Assign(picture->FBitmap);
        return;
    }
    if (auto* bitmap = dynamic_cast<TBitmap*>(source)) {
        FBitmap->Assign(bitmap);
        return;
    }
    TPersistent::Assign(source);
}

// A picture holds a bitmap here, so its "Data" line is the bitmap's.
void TPicture::DefineProperties(QList<TExtraProperty>& extras) {
    FBitmap->DefineProperties(extras);
}
