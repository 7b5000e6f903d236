// Fonts, colours and the bitmaps of stored designs.

#include "UiStandIns.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPalette>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// A 16-colour BMP of the given size; pixel (x, y) has palette index (x + y) % 16.
QByteArray SixteenColourBmp(int width, int height) {
    // Each row of 4-bit pixels is padded to a whole number of 32-bit words, as BMP requires: a
    // width of 36 gives 144 bits, which rounds up to 160 bits, or 20 bytes a row.
    const int rowBytes = ((width * 4 + 31) / 32) * 4;
    // Pixel data starts after the 14-byte file header, the 40-byte info header and a palette of 16
    // four-byte entries, at byte 118.
    const int offset = 14 + 40 + 16 * 4;
    QByteArray bmp(offset + rowBytes * height, '\0');
    char* d = bmp.data();
    const auto put16 = [d](int at, quint16 v) { qToLittleEndian(v, d + at); };
    const auto put32 = [d](int at, quint32 v) { qToLittleEndian(v, d + at); };
    d[0] = 'B';
    d[1] = 'M';
    // The header fields go at their fixed BMP offsets: file size, pixel data offset, info header
    // size, width, height, one plane, 4 bits per pixel, image size and the number of palette
    // colours used.
    put32(2, bmp.size());
    put32(10, offset);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    put16(26, 1);
    put16(28, 4);
    put32(34, rowBytes * height);
    put32(46, 16);
    // Each palette entry is stored blue, green, red, reserved, so as one little-endian word red
    // sits in bits 16 to 23 and blue in the low byte.
    for (int i = 0; i < 16; ++i)
        put32(54 + 4 * i, quint32(i * 16) << 16 | quint32(255 - i * 16));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A positive height makes the rows run bottom-up, so file row y holds image row height
            // - 1 - y, which keeps the index at (x + y) % 16 in image coordinates.
            const int index = (x + (height - 1 - y)) % 16;
            // Two pixels share a byte, with the even x in the high nibble; the mask keeps the
            // nibble of the other pixel.
            char& byte = d[offset + y * rowBytes + x / 2];
            byte = char(x % 2 ? (byte & 0xF0) | index : (byte & 0x0F) | (index << 4));
        }
    }
    return bmp;
}

// Qt's own BMP writer makes a file of a single colour, so the true-colour case does not rest on
// hand-written headers.
QByteArray TrueColourBmp(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor(10, 200, 30));
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bmp;
}

// A stored Data block is the BMP's byte count as a 4-byte little-endian number, followed by the
// BMP bytes.
QByteArray DataBlock(const QByteArray& bmp) {
    QByteArray block(4, '\0');
    qToLittleEndian(quint32(bmp.size()), block.data());
    return block + bmp;
}

// Reads the object's extra properties and expects exactly one, named Data, the line that a stored
// design carries the bitmap in.
TExtraProperty DataLine(TPersistent* object) {
    QList<TExtraProperty> extras;
    object->DefineProperties(extras);
    EXPECT_EQ(extras.size(), 1);
    EXPECT_EQ(extras.first().Name, "Data");
    return extras.first();
}

TEST(Bitmap, DataLineLoadsSixteenAndTrueColourAndWritesTheSameBlock) {
    struct Case {
        const char* name;
        QByteArray bmp;
        int width;
        int height;
    };
    const Case cases[] = {{"16 colours", SixteenColourBmp(36, 18), 36, 18},
                          {"true colour", TrueColourBmp(20, 10), 20, 10}};
    for (const Case& c : cases) {
        TBitmap bitmap;
        // A bitmap with nothing loaded reports no data, so nothing would be written for it.
        EXPECT_FALSE(DataLine(&bitmap).HasData) << c.name;
        int changes = 0;
        bitmap.OnChange = [&changes] { ++changes; };
        const QByteArray block = DataBlock(c.bmp);
        DataLine(&bitmap).ReadBinary(block);
        EXPECT_EQ(bitmap.Width(), c.width) << c.name;
        EXPECT_EQ(bitmap.Height(), c.height) << c.name;
        // Loading counts as one change, however many fields it sets.
        EXPECT_EQ(changes, 1) << c.name;
        const TExtraProperty line = DataLine(&bitmap);
        EXPECT_TRUE(line.HasData) << c.name;
        // Writing back must give the very block that was read, length prefix included.
        EXPECT_EQ(line.WriteBinary(), block) << c.name;
    }
}

TEST(Bitmap, SixteenColourPixelsComeFromThePalette) {
    TBitmap bitmap;
    bitmap.LoadFromBmp(SixteenColourBmp(4, 2));
    // Palette entries are blue, green, red: entry i is red i * 16 and blue 255 - i * 16.
    EXPECT_EQ(bitmap.Image().pixelColor(0, 0), QColor(0, 0, 255));
    EXPECT_EQ(bitmap.Image().pixelColor(1, 0), QColor(16, 0, 255 - 16));
    EXPECT_EQ(bitmap.Image().pixelColor(1, 1), QColor(32, 0, 255 - 32));
}

TEST(Bitmap, BadDataIsRefused) {
    const QByteArray bmp = SixteenColourBmp(4, 4);
    QByteArray tooLong = DataBlock(bmp);
    qToLittleEndian(quint32(bmp.size() + 1), tooLong.data());
    // The cases are a block too short to hold its 4-byte length, a length one byte longer than
    // what follows it, and a correct length over bytes that are not a BMP; each must throw and
    // leave the bitmap empty.
    const QByteArray cases[] = {QByteArray("\x01\x00", 2), tooLong,
                                DataBlock(QByteArray("not a bitmap at all"))};
    for (const QByteArray& block : cases) {
        TBitmap bitmap;
        EXPECT_THROW(DataLine(&bitmap).ReadBinary(block), EInvalidGraphic);
        EXPECT_TRUE(bitmap.Empty());
    }
}

TEST(Bitmap, PictureCarriesItsBitmapsLine) {
    TPicture picture;
    // The picture's Data line loads into the bitmap the picture holds, so the picture's width is
    // the bitmap's.
    DataLine(&picture).ReadBinary(DataBlock(TrueColourBmp(3, 2)));
    EXPECT_EQ(picture.Width(), 3);
    TBitmap copy;
    copy.Assign(picture.Bitmap());
    EXPECT_EQ(copy.BmpData(), picture.Bitmap()->BmpData());
}

TEST(Font, SizeAndHeightOnTheScreensDensity) {
    TFont font;
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Size(), 8);
    font.SetSize(10);
    EXPECT_EQ(font.Height(), -13);
    // The size is -height × 72 / pixels per inch, rounded: at 120 pixels per inch the kept height
    // of -13 gives 7.8, so 8, while the pixel size drawn stays 13.
    font.SetPixelsPerInch(120);
    EXPECT_EQ(font.Size(), 8);
    EXPECT_EQ(font.ToQFont().pixelSize(), 13);
}

// A stored height or size past any screen's reach is drawn at the largest size shown, and the
// height stays as stored.
TEST(Font, ExtremeHeightsAndSizesAreDrawnWithinReach) {
    struct Case {
        int height;
        int size;
        int storedHeight;
        int pixels;
        int sizeAtOneDotAnInch;
    };
    // Each case sets a size where one is given, or else a height; at one pixel per inch the size
    // is -height × 72, so -11 gives 792 and 1 gives -72, and results past int's range stop at
    // INT_MIN or INT_MAX.
    const Case cases[] = {
        {INT_MIN, 0, INT_MIN, 1024, INT_MAX},
        {INT_MAX, 0, INT_MAX, 1024, INT_MIN},
        {1073741824, 0, 1073741824, 1024, INT_MIN},
        {0, 1610612736, INT_MIN, 1024, INT_MAX},
        {0, -1610612736, INT_MAX, 1024, INT_MIN},
        {0, INT_MIN, INT_MAX, 1024, INT_MIN},
        {-11, 0, -11, 11, 792},
        {1, 0, 1, 1, -72},
    };
    for (const Case& c : cases) {
        TFont font;
        if (c.size)
            font.SetSize(c.size);
        else
            font.SetHeight(c.height);
        EXPECT_EQ(font.Height(), c.storedHeight) << c.height << " " << c.size;
        EXPECT_EQ(font.ToQFont().pixelSize(), c.pixels) << c.height << " " << c.size;
        font.SetPixelsPerInch(1);
        EXPECT_EQ(font.Size(), c.sizeAtOneDotAnInch) << c.height << " " << c.size;
    }
}

// The fonts that designs name draw in a font of the widths they were laid out in (about 5
// pixels a character at 8 points), not in the fallback sans serif, a fifth wider.
TEST(Font, DesignFontsDrawAtTheirLaidOutWidths) {
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    for (const char* name : {"MS Sans Serif", "Microsoft Sans Serif", "Tahoma", "Arial"}) {
        TFont font;
        font.SetName(QString::fromLatin1(name));
        const QFontMetricsF metrics(font.ToQFont());
        // Each of these names is drawn in Liberation Sans; at most 6.5 pixels a letter on average
        // and 46 pixels for a short phrase keep the text within the widths the designs were laid
        // out for.
        EXPECT_EQ(QFontInfo(font.ToQFont()).family(), "Liberation Sans") << name;
        EXPECT_LE(metrics.horizontalAdvance(letters) / letters.size(), 6.5) << name;
        EXPECT_LE(metrics.horizontalAdvance(u"Új felvitel"_qs), 46) << name;
        // The requested name is kept even though another family draws it.
        EXPECT_EQ(font.Name(), QString::fromLatin1(name));
    }
}

TEST(Font, ChangesAreReportedOnce) {
    TFont font;
    int changes = 0;
    font.OnChange = [&changes] { ++changes; };
    // Only the first bold and the name change count: setting the same style again is no change,
    // and assigning font the values other has just taken from it changes nothing.
    font.SetStyle({TFontStyle::fsBold});
    font.SetStyle({TFontStyle::fsBold});
    font.SetName("Tahoma");
    TFont other;
    other.Assign(&font);
    font.Assign(&other);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(other.ToQFont().bold());
}

TEST(Colour, ValuesMapToQtColours) {
    EXPECT_EQ(ColorToQColor(clRed), QColor(255, 0, 0));
    EXPECT_EQ(ColorToQColor(clNavy), QColor(0, 0, 128));
    // System colour values follow the application palette, not fixed RGB values.
    EXPECT_EQ(ColorToQColor(clBtnFace), QGuiApplication::palette().color(QPalette::Window));
    EXPECT_EQ(ColorToQColor(clWindow), QGuiApplication::palette().color(QPalette::Base));
    // A colour value packs red in the low byte and blue in the third, so RGB 1, 2, 3 becomes
    // 0x030201.
    EXPECT_EQ(QColorToColor(QColor(1, 2, 3)), ColorValue(0x030201));
}

}  // namespace
