/*
 * Checks that the form text printer writes each kind of value, floats and object headers in an
 * exact byte layout, and that the printed text parses back to the same tree. Each value is wrapped
 * by WithValue into a one-property object, and Printed cuts away that fixed frame so each case
 * compares only the value text. ValueCases pairs values with their expected text. The float table
 * runs twice, once under each decimal separator set by a guard from SysUtils. A further test
 * prints, reads and prints again to check that a float settles after one round.
 */
#include "forms/FormTextParser.h"
#include "forms/FormTextPrinter.h"
#include "platform/rtl/SysUtils.h"
#include "tests/formtext/FormTreeTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// One table row: a value and the exact bytes the printer must write for it.
struct TPrintCase {
    TFormValue Value;
    QByteArray Text;  // what stands after "P = ", line ends included, up to the closing "end"
};

// Cuts the text out from between the frame that WithValue produces, so for Int(544) the 30 printed
// bytes lose the 20-byte head and the 7-byte tail and leave "544". If the frame differs, the whole
// output comes back prefixed, so the failure shows it instead of a wrongly sliced middle.
QByteArray Printed(const TFormValue& value) {
    const QByteArray text = PrintFormText(WithValue(value));
    const QByteArray head = "object A: TA\r\n  P = ";
    const QByteArray tail = "\r\nend\r\n";
    if (!text.startsWith(head) || !text.endsWith(tail)) {
        return "unexpected frame: " + text;
    }
    return text.mid(head.size(), text.size() - head.size() - tail.size());
}

// Uppercase two-digit hex of bytes 0, 1, ... wrapping at 256, the same sequence Bytes makes, so
// Hex(n) is the expected payload for FromBinary(Bytes(n)). Each byte takes two characters, so
// Hex(64).mid(64) is bytes 32 to 63.
QByteArray Hex(int count) {
    QByteArray digits;
    for (int i = 0; i < count; ++i) {
        digits += QByteArray::number(i % 256, 16).rightJustified(2, '0').toUpper();
    }
    return digits;
}

QByteArray Bytes(int count) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        bytes += char(i % 256);
    }
    return bytes;
}

// Expected string rules: printable characters go inside quotes and 0x7f stays there too. A quote
// becomes #39 outside the quotes, and control characters become #n, so "It's" prints as
// 'It'#39's'. In a WStr each UTF-16 unit above 127 becomes #code, so an emoji prints as its two
// surrogates #55357#56832. Str cases hold no character above 127; the fuzzer's Settle shows that
// such a string reads back as a WString, which would break the equality in the round trip.
std::vector<TPrintCase> ValueCases() {
    // At 64 characters a string still stays on the property's line. One more splits it into pieces
    // of at most 64 characters, counted before quoting, so a #233 or #39 uses one slot. Each piece
    // goes on its own line, indented four past the property and joined with " +". For example, 130
    // x's give pieces of 64, 64 and 2, and 128 give exactly two pieces with no empty third one. A
    // surrogate pair may land in two pieces.
    const QString s64(64, u'x');
    // Binary data of under 32 bytes stays inside the braces on one line. From 32 bytes on it
    // starts on a new line with 32 bytes (64 hex digits) per line, so 70 bytes give lines of 32,
    // 32 and 6. List elements and collection items each take a line indented four. A split string
    // inside a list starts with an empty element line and indents two further. An item with a
    // position prints "[n]".
    return {
        {Int(544), "544"},
        {Int(-11), "-11"},
        {Int(std::numeric_limits<qint64>::min()), "-9223372036854775808"},
        {Ident("dmClientMain.dtsGetMainData"), "dmClientMain.dtsGetMainData"},
        {TFormValue::FromBoolean(false), "False"},
        {TFormValue::FromBoolean(true), "True"},
        {TFormValue::NilValue(), "nil"},
        {TFormValue::NullValue(), "Null"},
        {Str(""), "''"},
        {Str("Dossiva Document Store"), "'Dossiva Document Store'"},
        {Str("It's"), "'It'#39's'"},
        {Str("'"), "#39"},
        {Str("#233"), "'#233'"},
        {Str("a\r\nb\x7f"), "'a'#13#10'b\x7f'"},
        {Str(QString("a") + QChar(0)), "'a'#0"},
        {WStr(QString::fromUtf8("Új felvitel")), "#218'j felvitel'"},
        {WStr(QString::fromUtf8("Mezőnév:")), "'Mez'#337'n'#233'v:'"},
        {WStr(QString::fromUtf8("Mégsem")), "'M'#233'gsem'"},
        {WStr(QString::fromUtf8("Keresés")), "'Keres'#233's'"},
        {WStr(QString::fromUtf8("ÁÉÍÓÖŐÚÜŰáéíóöőúüű")),
         "#193#201#205#211#214#336#218#220#368#225#233#237#243#246#337#250#252#369"},
        {WStr(QString::fromUtf8("\U0001F600")), "#55357#56832"},
        {Str(s64), "'" + s64.toLatin1() + "'"},
        {Str(s64 + "y"), "\r\n    '" + s64.toLatin1() + "' +\r\n    'y'"},
        {Str(s64 + "''"), "\r\n    '" + s64.toLatin1() + "' +\r\n    #39#39"},
        {WStr(QString(63, u'x') + QString::fromUtf8("éé")),
         "\r\n    '" + QByteArray(63, 'x') + "'#233 +\r\n    #233"},
        {WStr(QString::fromUtf8("é") + QString(64, u'x')),
         "\r\n    #233'" + QByteArray(63, 'x') + "' +\r\n    'x'"},
        {Str(QString(130, u'x')), "\r\n    '" + QByteArray(64, 'x') + "' +\r\n    '" +
                                      QByteArray(64, 'x') + "' +\r\n    'xx'"},
        {Str(QString(128, u'x')),
         "\r\n    '" + QByteArray(64, 'x') + "' +\r\n    '" + QByteArray(64, 'x') + "'"},
        {WStr(QString(65, QChar(0xE9))),
         "\r\n    " + QByteArray("#233").repeated(64) + " +\r\n    #233"},
        {WStr(QString(63, u'x') + QString::fromUtf8("\U0001F600")),
         "\r\n    '" + QByteArray(63, 'x') + "'#55357 +\r\n    #56832"},
        {WStr(QString(64, QChar(0xFFFF))), QByteArray("#65535").repeated(64)},
        {TFormValue::FromSet({}), "[]"},
        {TFormValue::FromSet({"dgTitles", "dgColumnResize"}), "[dgTitles, dgColumnResize]"},
        {TFormValue::FromList({}), "()"},
        {TFormValue::FromList({Str("a"), Str("b")}), "(\r\n    'a'\r\n    'b')"},
        {TFormValue::FromList({Int(1), Int(2), Int(3)}), "(\r\n    1\r\n    2\r\n    3)"},
        {TFormValue::FromList({Str(s64 + "y"), Int(1)}),
         "(\r\n    \r\n      '" + s64.toLatin1() + "' +\r\n      'y'\r\n    1)"},
        {TFormValue::FromList({TFormValue::FromList({Int(1)})}), "(\r\n    (\r\n      1))"},
        {TFormValue::FromCollection({}), "<>"},
        {TFormValue::FromCollection({Item({Prop("Width", Int(50))})}),
         "<\r\n    item\r\n      Width = 50\r\n    end>"},
        {TFormValue::FromCollection({Item({}, 2), Item({Prop("Value", TFormValue::NullValue())})}),
         "<\r\n    item [2]\r\n    end\r\n    item\r\n      Value = Null\r\n    end>"},
        {TFormValue::FromCollection({Item({Prop("Caption", Str(s64 + "y"))}, 0)}),
         "<\r\n    item [0]\r\n      Caption = \r\n        '" + s64.toLatin1() +
             "' +\r\n        'y'\r\n    end>"},
        {TFormValue::FromBinary({}), "{}"},
        {TFormValue::FromBinary("\x0a\x0b"), "{0A0B}"},
        {TFormValue::FromBinary(Bytes(31)), "{" + Hex(31) + "}"},
        {TFormValue::FromBinary(Bytes(32)), "{\r\n    " + Hex(32) + "}"},
        {TFormValue::FromBinary(Bytes(70)), "{\r\n    " + Hex(32) + "\r\n    " + Hex(64).mid(64) +
                                                "\r\n    " + Hex(70).mid(128) + "}"},
    };
}

// Each case checks two things: the exact value text, and that parsing the whole printed object
// gives back an equal tree. The trace names the expected text, because all cases share one test.
TEST(FormTextPrinter, WritesEveryKindOfValue) {
    for (const TPrintCase& c : ValueCases()) {
        SCOPED_TRACE(c.Text.toStdString());
        EXPECT_EQ(Printed(c.Value), c.Text);
        EXPECT_EQ(ParseFormText(PrintFormText(WithValue(c.Value))), WithValue(c.Value));
    }
}

// Extended floats print with 18 decimals, rounded to at most 16 significant digits and padded with
// zeros. For example, 1/3 gives 0.333333333333333300, but 0.001/3 keeps only 15 digits,
// 0.000333333333333333, because the decimals run out first. A result that rounds to zero loses its
// minus sign, so -1e-20 prints as 0.000000000000000000, while -6e-19 rounds to
// -0.000000000000000001.
TEST(FormTextPrinter, WritesFloatsInFixedPointWithSixteenDigits) {
    const double largest = std::numeric_limits<double>::max();
    const double infinity = std::numeric_limits<double>::infinity();
    // Beyond 16 integer digits the form switches to an exponent with trailing zeros dropped:
    // 1234567890123456 stays fixed, but 1e16 becomes 1E+16. Single, Currency and Date values print
    // short digits with an s, c or d suffix and no plus in the exponent. A Date of -0.0 prints as
    // 0d.
    const std::vector<std::pair<TFormValue, QByteArray>> cases = {
        {TFormValue::FromFloat(0.5), "0.500000000000000000"},
        {TFormValue::FromFloat(0), "0.000000000000000000"},
        {TFormValue::FromFloat(-0.0), "0.000000000000000000"},
        {TFormValue::FromFloat(-1e-20), "0.000000000000000000"},
        {TFormValue::FromFloat(-6e-19), "-0.000000000000000001"},
        {TFormValue::FromFloat(-11.25), "-11.250000000000000000"},
        {TFormValue::FromFloat(43002), "43002.000000000000000000"},
        {TFormValue::FromFloat(43002.81249519676), "43002.812495196760000000"},
        {TFormValue::FromFloat(1.0 / 3), "0.333333333333333300"},
        {TFormValue::FromFloat(0.1 + 0.2), "0.300000000000000000"},
        {TFormValue::FromFloat(9.9999999999999996), "10.000000000000000000"},
        {TFormValue::FromFloat(0.01 / 3), "0.003333333333333334"},
        {TFormValue::FromFloat(0.001 / 3), "0.000333333333333333"},
        {TFormValue::FromFloat(200.0 / 3), "66.666666666666670000"},
        {TFormValue::FromFloat(1234567890123456.0), "1234567890123456.000000000000000000"},
        {TFormValue::FromFloat(1e16), "1E+16"},
        {TFormValue::FromFloat(1e20), "1E+20"},
        {TFormValue::FromFloat(-123456789012345678.0), "-1.234567890123457E+17"},
        {TFormValue::FromFloat(largest), "1.797693134862315E+308"},
        {TFormValue::FromFloat(-largest), "-1.797693134862315E+308"},
        {TFormValue::FromFloat(1e-20), "0.000000000000000000"},
        {TFormValue::FromFloat(std::numeric_limits<double>::denorm_min()), "0.000000000000000000"},
        {TFormValue::FromFloat(infinity), "INF"},
        {TFormValue::FromFloat(-infinity), "-INF"},
        {TFormValue::FromFloat(std::nan("")), "NAN"},
        {TFormValue::FromFloat(1.5, TFormFloatKind::Single), "1.5s"},
        {TFormValue::FromFloat(1.5e20, TFormFloatKind::Single), "1.5E20s"},
        {TFormValue::FromFloat(125000, TFormFloatKind::Currency), "125000c"},
        {TFormValue::FromFloat(43002.5, TFormFloatKind::Date), "43002.5d"},
        {TFormValue::FromFloat(0.25, TFormFloatKind::Date), "0.25d"},
        {TFormValue::FromFloat(1e-5, TFormFloatKind::Date), "1E-5d"},
        {TFormValue::FromFloat(-0.0, TFormFloatKind::Date), "0d"},
    };
    // The process's decimal separator takes no part.
    for (const QChar separator : {u'.', u','}) {
        // The guard holds the process's decimal separator for this round, so the same table must
        // print with a point under both '.' and ','.
        const TDecimalSeparatorGuard guard(separator);
        for (const auto& [value, text] : cases) {
            // The separator goes into the trace because a failure would otherwise not say which
            // round it came from.
            SCOPED_TRACE(text.toStdString() + " with separator " + char(separator.unicode()));
            EXPECT_EQ(Printed(value), text);
        }
    }
}

// Printed floats read back to the value that prints the same, so a second round changes nothing.
TEST(FormTextPrinter, FloatsSettleAfterOneRound) {
    const double largest = std::numeric_limits<double>::max();
    // The values cover repeating fractions, tiny and huge magnitudes and both ends of the double
    // range.
    for (const double value :
         {0.1, 1.0 / 7, 1e15 / 7, 1e-7 / 3, 123456.789e10, -2.5e-3, 1e300, largest, -largest}) {
        SCOPED_TRACE(value);
        const QByteArray once = PrintFormText(WithValue(TFormValue::FromFloat(value)));
        const TFormObject read = ParseFormText(once);
        // Reading the printed digits and printing them again must give the same bytes. The first
        // print is therefore where any rounding happens.
        EXPECT_EQ(PrintFormText(read), once);
        // The absolute 1e-18 covers small values that lose digits to the 18-decimal limit. For
        // example, 1e-7/3 prints as 0.000000033333333333, off by about 3e-19, which stays under
        // 1e-15 × 3.3e-8 + 1e-18.
        EXPECT_LE(std::abs(read.Properties[0].Value.Float - value),
                  1e-15 * std::abs(value) + 1e-18);
    }
}

// Children print after the properties, indented two past their parent. An object's Keyword
// replaces "object", a Position prints as "[3]" after the class, and an empty name prints only the
// class name.
TEST(FormTextPrinter, WritesHeadersAndNesting) {
    TFormObject inherited = Obj("B", "TB", {Prop("Left", Int(1))});
    inherited.Keyword = "inherited";
    inherited.Position = 3;
    TFormObject inlined = Obj("", "TC");
    inlined.Keyword = "inline";
    const TFormObject root = Obj("A", "TA", {Prop("Font.Style", TFormValue::FromSet({}))},
                                 {inherited, Obj("D", "TD", {}, {inlined})});
    const QByteArray expected =
        "object A: TA\r\n"
        "  Font.Style = []\r\n"
        "  inherited B: TB [3]\r\n"
        "    Left = 1\r\n"
        "  end\r\n"
        "  object D: TD\r\n"
        "    inline TC\r\n"
        "    end\r\n"
        "  end\r\n"
        "end\r\n";
    EXPECT_EQ(PrintFormText(root), expected);
    // The parser must rebuild Keyword and Position from the text, since the tree equality covers
    // them.
    EXPECT_EQ(ParseFormText(expected), root);
}

}  // namespace
