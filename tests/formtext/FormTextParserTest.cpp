/*
 * Checks that the form text parser reads small texts into the trees built with the FormTreeTesting
 * helpers, and that it fails with the exact message and line for bad input. Most value cases go
 * through WithValueText, so each is read as the single property P of a one-object text. Failure
 * tables catch EParserError for syntax and EConvertError for numbers that cannot be converted,
 * comparing messages verbatim. The rest pins the per-line byte limit, line counting, decimal
 * separator handling and the sharing of repeated name text.
 */
#include "forms/FormTextParser.h"
#include "platform/rtl/SysUtils.h"
#include "tests/formtext/FormTreeTesting.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// One input text paired with the whole tree it must read to, compared with the tree's equality
// operator.
struct TParseCase {
    QByteArray Text;
    TFormObject Expected;
};

// The value of the single property line of "object A: TA / P = <value> / end".
QByteArray WithValueText(const QByteArray& value) {
    return "object A: TA\r\n  P = " + value + "\r\nend\r\n";
}

// Builds the expected tree through Obj, then sets Keyword and Position, for cases about the header
// word and its bracketed number; the cases store the keyword lowercased ("INLINE" gives "inline").
TFormObject Headed(const QString& keyword, const QString& name, const QString& className,
                   std::optional<int> position, const QList<TFormObject>& children = {}) {
    TFormObject object = Obj(name, className, {}, children);
    object.Keyword = keyword;
    object.Position = position;
    return object;
}

// The cases show that keywords ignore letter case, that a header without a colon reads as an empty
// name with the word as class, that spaces around the dot in "Font . Height" are dropped, that a
// whole block may sit on one line, and that anything after the root's end, even a second object or
// stray bytes, is not read.
TEST(FormTextParser, ReadsObjectBlocks) {
    const std::vector<TParseCase> cases = {
        {"object frmClientMain: TfrmClientMain\r\nend\r\n", Obj("frmClientMain", "TfrmClientMain")},
        {"object TKOVit\r\nend\r\n", Obj("", "TKOVit")},
        {"OBJECT A: TA\r\n  Object B: TB\r\n  END\r\n  object C: TC\r\n  end\r\nEnd\r\n",
         Obj("A", "TA", {}, {Obj("B", "TB"), Obj("C", "TC")})},
        {"inherited A: TA\r\n  INLINE B: TB [0]\r\n  end\r\n  object TC [12]\r\n  end\r\nend\r\n",
         Headed("inherited", "A", "TA", std::nullopt,
                {Headed("inline", "B", "TB", 0), Headed("object", "", "TC", 12)})},
        {"object A: TA [-1]\r\nend\r\n", Headed("object", "A", "TA", -1)},
        {"object A: TA\r\n  Font . Height = -11\r\n  Font.Name = 'Arial'\r\nend\r\n",
         Obj("A", "TA", {Prop("Font.Height", Int(-11)), Prop("Font.Name", Str("Arial"))})},
        {"object A: TA\r\n  Item = 1\r\nend\r\n", Obj("A", "TA", {Prop("Item", Int(1))})},
        {"object A:TA Left=1 Top=2 end",
         Obj("A", "TA", {Prop("Left", Int(1)), Prop("Top", Int(2))})},
        {"object A: TA\r\nend\r\nobject B: TB\r\nend\r\n", Obj("A", "TA")},
        {"object A: TA\r\nend garbage ' { < \x01\xff", Obj("A", "TA")},
        {"\r\n\t object A: TA end", Obj("A", "TA")},
    };
    // SCOPED_TRACE tags any mismatch with the input text, since one test runs every case.
    for (const TParseCase& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        EXPECT_EQ(ParseFormText(c.Text), c.Expected);
    }
}

// Every value is read as P's value. Hex "$ffffffffffffffff" wraps to -1 as a 64-bit integer; the
// suffixes s/S, c and d/D pick Single, Currency and Date floats; a # code above 127 makes the
// string a WString, while raw bytes inside quotes read as UTF-8 when they form valid UTF-8 and
// byte for byte otherwise; quoted pieces joined by + are decoded together, so '\xc3' + '\xa9'
// reads as one é. Set members stay text, with $10 written as "16".
TEST(FormTextParser, ReadsEveryKindOfValue) {
    TFormValue date = TFormValue::FromFloat(43002.5, TFormFloatKind::Date);
    const std::vector<std::pair<QByteArray, TFormValue>> cases = {
        {"544", Int(544)},
        {"-11", Int(-11)},
        {"$FF", Int(255)},
        {"$ffffffffffffffff", Int(-1)},
        {"9223372036854775807", Int(std::numeric_limits<qint64>::max())},
        {"-9223372036854775808", Int(std::numeric_limits<qint64>::min())},
        {"0.5", TFormValue::FromFloat(0.5)},
        {"0.500000000000000000", TFormValue::FromFloat(0.5)},
        {"-1.5E3", TFormValue::FromFloat(-1500)},
        {"1.5s", TFormValue::FromFloat(1.5, TFormFloatKind::Single)},
        {"2S", TFormValue::FromFloat(2, TFormFloatKind::Single)},
        {"125000c", TFormValue::FromFloat(125000, TFormFloatKind::Currency)},
        {"43002.5D", date},
        {"clBtnFace", Ident("clBtnFace")},
        {"dmClientMain.dtsGetMainData", Ident("dmClientMain.dtsGetMainData")},
        {"False", TFormValue::FromBoolean(false)},
        {"TRUE", TFormValue::FromBoolean(true)},
        {"nil", TFormValue::NilValue()},
        {"NULL", TFormValue::NullValue()},
        {"True.Value", Ident("True.Value")},
        {"''", Str("")},
        {"'It''s'", Str("It's")},
        {"'It'#39's'", Str("It's")},
        {"'Keres'#233's'", WStr(QString::fromUtf8("Keresés"))},
        {"#218'j felvitel'", WStr(QString::fromUtf8("Új felvitel"))},
        {"'#233'", Str("#233")},
        {"'a'#13#10'b'", Str("a\r\nb")},
        {"'a'#'b'", Str(QString("a") + QChar(0) + "b")},
        {"'a' + 'b'", Str("ab")},
        {"'a' +\r\n  #337", WStr(QString::fromUtf8("aő"))},
        {"#337'\xe9'", WStr(QString::fromUtf8("őé"))},
        {"'M\xe9gsem'", Str(QString::fromUtf8("Mégsem"))},
        {"'M\xc3\xa9gsem'", Str(QString::fromUtf8("Mégsem"))},
        {"'{id Orders}'", Str("{id Orders}")},
        {"[]", TFormValue::FromSet({})},
        {"[ \r\n ]", TFormValue::FromSet({})},
        {"[fsBold]", TFormValue::FromSet({"fsBold"})},
        {"[dgTitles , dgTabs,dgMultiSelect]",
         TFormValue::FromSet({"dgTitles", "dgTabs", "dgMultiSelect"})},
        {"[1, $10]", TFormValue::FromSet({"1", "16"})},
        {"()", TFormValue::FromList({})},
        {"(\r\n  1\r\n  2 3)", TFormValue::FromList({Int(1), Int(2), Int(3)})},
        {"(\r\n  'a'\r\n  (b)\r\n  [c])",
         TFormValue::FromList(
             {Str("a"), TFormValue::FromList({Ident("b")}), TFormValue::FromSet({"c"})})},
        {"<>", TFormValue::FromCollection({})},
        {"<\r\n  item\r\n    Width = 50\r\n  end>",
         TFormValue::FromCollection({Item({Prop("Width", Int(50))})})},
        {"< ITEM [3] Value = Null Object = 1 END item end >",
         TFormValue::FromCollection(
             {Item({Prop("Value", TFormValue::NullValue()), Prop("Object", Int(1))}, 3),
              Item({})})},
        {"{}", TFormValue::FromBinary({})},
        {"{0A0B}", TFormValue::FromBinary("\x0a\x0b")},
        {"{\r\n  0a 0B\r\n  ff}", TFormValue::FromBinary("\x0a\x0b\xff")},
        {"\r\n    '" + QByteArray(64, 'x') + "' +\r\n    'x'", Str(QString(65, u'x'))},
        {"{\r\n    " + QByteArray(32, '\x7f').toHex().toUpper() + "}",
         TFormValue::FromBinary(QByteArray(32, '\x7f'))},
        {"#127", Str("\x7f")},
        {"#128", WStr(QString(QChar(128)))},
        {"#65535", WStr(QString(QChar(0xFFFF)))},
        {"#55357#56832", WStr(QString::fromUtf8("\xf0\x9f\x98\x80"))},
        {"#56832'a'", WStr(QString(QChar(0xDE00)) + "a")},
        {"#0#337", WStr(QString(QChar(0)) + QString::fromUtf8("ő"))},
        {"#", Str(QString(QChar(0)))},
        {"#00065", Str("A")},
        {"'\xc3' + '\xa9'", Str(QString::fromUtf8("é"))},
        {"'\xc3' + #337 + '\xa9'", WStr(QString::fromUtf8("Ãő©"))},
        {"'\xc3' + 'a'", Str(QString::fromUtf8("Ãa"))},
        {"'\xc3' + 'a' + '\xa9'", Str(QString::fromUtf8("Ãa©"))},
        {"'\xc3\xa9' + 'a'", Str(QString::fromUtf8("éa"))},
        {"'a' + '\xc3\xa9' + 'b' + ''", Str(QString::fromUtf8("aéb"))},
        {"'' + 'a'", Str("a")},
        {"[ ]", TFormValue::FromSet({})},
        {"[-1, 2]", TFormValue::FromSet({"-1", "2"})},
        {"a.b.c", Ident("a.b.c")},
        {"-5d", TFormValue::FromFloat(-5, TFormFloatKind::Date)},
        {"1.5e3s", TFormValue::FromFloat(1500, TFormFloatKind::Single)},
        {"$1f", Int(31)},
    };
    // The ASSERT stops the case before indexing Properties[0] when the value line read as more or
    // fewer than one property.
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        const TFormObject root = ParseFormText(WithValueText(text));
        ASSERT_EQ(root.Properties.size(), 1);
        EXPECT_EQ(root.Properties[0].Value, expected);
    }
}

TEST(FormTextParser, KeepsLineNumbers) {
    const TFormObject root = ParseFormText(
        "object A: TA\r\n  Left = 1\r\n  Items = <\r\n    item\r\n    end>\r\n"
        "  object B: TB\nend\r\nend\r\n");
    EXPECT_EQ(root.Line, 1);
    EXPECT_EQ(root.Properties[0].Line, 2);
    EXPECT_EQ(root.Properties[1].Line, 3);
    EXPECT_EQ(root.Properties[1].Value.Items[0].Line, 4);
    EXPECT_EQ(root.Children[0].Line, 6);
}

// A failing input and the exact message it must raise, line included.
struct TFailureCase {
    QByteArray Text;
    const char* Message;
};

std::vector<TFailureCase> ParserFailures() {
    const QByteArray longLine = "object A: TA\r\n  P = '" + QByteArray(5000, 'x') + "'\r\nend\r\n";
    // One more nested header than MaxNesting allows, with no end lines, so the error comes from
    // the depth check rather than from the missing ends; it lands on the header one past the
    // limit.
    QByteArray deep;
    for (int i = 0; i <= TFormTextParser::MaxNesting; ++i) {
        deep += "object A: TA\r\n";
    }
    // Once a child object has begun, a property or "item" line gets "OBJECT expected", not a
    // property error. Messages are compared as written, doubled apostrophes included, and a NUL, a
    // raw CR or LF inside quotes, or a # code above 65535 each make an invalid string constant.
    return {
        {"", "OBJECT expected on line 1"},
        {"\r\n\r\n", "OBJECT expected on line 3"},
        {"form A: TA\r\nend\r\n", "OBJECT expected on line 1"},
        {"object A: TA\r\n  object B: TB\r\n  end\r\n", "OBJECT expected on line 4"},
        {"object A: TA\r\n  object B: TB\r\n  end\r\n  Left = 1\r\nend\r\n",
         "OBJECT expected on line 4"},
        {"object : TA\r\nend\r\n", "Identifier expected on line 1"},
        {"object A: 'TA'\r\nend\r\n", "Identifier expected on line 1"},
        {"object A: TA\r\n  Left = 1\r\n", "Identifier expected on line 3"},
        {QByteArray("object A: TA\r\n") + '\0' + "end\r\n", "Identifier expected on line 2"},
        {"object A: TA\r\n  5 = 1\r\nend\r\n", "Identifier expected on line 2"},
        {"object A: TA\r\n  Font. = 1\r\nend\r\n", "Identifier expected on line 2"},
        {"object A: TA\r\n  Items = <\r\n    item\r\n      Width = 1\r\n",
         "Identifier expected on line 5"},
        {WithValueText("[a, 'b']"), "Identifier expected on line 2"},
        {WithValueText("[a, 1.5]"), "Identifier expected on line 2"},
        {WithValueText("[a,]"), "Identifier expected on line 2"},
        {WithValueText("dm."), "Identifier expected on line 2"},
        {WithValueText("dm.5"), "Identifier expected on line 2"},
        {WithValueText("dm. ds"), "Identifier expected on line 2"},
        {WithValueText("'a' + 5"), "String expected on line 2"},
        {WithValueText("'a' +\r\n  b"), "String expected on line 3"},
        {"object A: TA [x]\r\nend\r\n", "Number expected on line 1"},
        {"object A: TA [1.5]\r\nend\r\n", "Number expected on line 1"},
        {WithValueText("<item [b] end>"), "Number expected on line 2"},
        {"object A: TA [1 x]\r\nend\r\n", "'']'' expected on line 1"},
        {"object A: TA [1\r\nend\r\n", "'']'' expected on line 2"},
        {"object A: TA\r\n  Left 1\r\nend\r\n", "''='' expected on line 2"},
        {"object A: TA\r\n  Left\r\n", "''='' expected on line 3"},
        {WithValueText("[a b]"), "'','' expected on line 2"},
        {WithValueText("'abc"), "Invalid string constant on line 2"},
        {"object A: TA\r\n  P = 'abc", "Invalid string constant on line 2"},
        {WithValueText("'abc'#13'de\rf'"), "Invalid string constant on line 2"},
        {WithValueText("#65536"), "Invalid string constant on line 2"},
        {WithValueText("{0A0}"), "Invalid binary value on line 2"},
        {WithValueText("{0 A}"), "Invalid binary value on line 2"},
        {WithValueText("{0G}"), "Invalid binary value on line 2"},
        {WithValueText("{\r\n  0A0B\r\n  0A,0B}"), "Invalid binary value on line 4"},
        {"object A: TA\r\n  P = {0A0B", "Invalid binary value on line 2"},
        {WithValueText("(1, 2, 3)"), "Invalid property value on line 2"},
        {WithValueText("= 1"), "Invalid property value on line 2"},
        {WithValueText("}"), "Invalid property value on line 2"},
        {"object A: TA\r\n  P = ", "Invalid property value on line 2"},
        {"object A: TA\r\n  P = (\r\n    1\r\n", "Invalid property value on line 4"},
        {WithValueText("<foo>"), "item expected on line 2"},
        {WithValueText("<\r\n  item\r\n  end\r\n  'x'>"), "item expected on line 5"},
        {longLine, "Line too long on line 2"},
        {"object A: TA\r\n  " + QByteArray(5000, 'x') + " = 1\r\nend\r\n",
         "Line too long on line 2"},
        {deep, "Nesting too deep on line 257"},
        {"object", "Identifier expected on line 1"},
        {"object A:\r\n", "Identifier expected on line 2"},
        {"object A: TA [\r\n", "Number expected on line 2"},
        {"object A: TA\r\n  P = [a, \r\n", "Identifier expected on line 3"},
        {"object A: TA\r\n  P = [a\r\n", "'','' expected on line 3"},
        {"object A: TA\r\n  P = <\r\n", "item expected on line 3"},
        {"object A: TA\r\n  P = 'a' +\r\n", "String expected on line 3"},
        {WithValueText(QByteArray("'ab") + '\0' + "c'"), "Invalid string constant on line 2"},
        {WithValueText("'ab\nc'"), "Invalid string constant on line 2"},
        {"object A: TA\r\n  object B: TB\r\n  end\r\n  item\r\nend\r\n",
         "OBJECT expected on line 4"},
        {QByteArray(5000, ' ') + "object A: TA\r\nend\r\n", "Line too long on line 1"},
        {"object A: TA\r\nend" + QByteArray(5000, ' '), "Line too long on line 2"},
    };
}

// Catches only EParserError, so a different exception escapes and fails the test, and a parse that
// returns marks the case as failed; left(200) keeps the 5000-byte inputs from flooding the trace.
TEST(FormTextParser, ReportsTheFailureAndItsLine) {
    for (const TFailureCase& c : ParserFailures()) {
        SCOPED_TRACE(c.Text.left(200).toStdString());
        try {
            ParseFormText(c.Text);
            ADD_FAILURE() << "no error";
        } catch (const EParserError& e) {
            EXPECT_EQ(e.Message(), QString(c.Message));
        }
    }
}

// Tokens that look numeric but do not convert raise EConvertError quoting the token. The message
// names the conversion tried: plain digits go down the integer path even past 64 bits, while "1-2"
// and "--5" go to floating point; with "1.2.3d" the message quotes the token without its d suffix.
// The same error comes from set members and from a header's bracketed number.
TEST(FormTextParser, InvalidNumbersFailWithTheConversionError) {
    const std::vector<TFailureCase> cases = {
        {WithValueText("-"), "'-' is not a valid integer value"},
        {WithValueText("$"), "'$' is not a valid integer value"},
        {WithValueText("99999999999999999999"),
         "'99999999999999999999' is not a valid integer value"},
        {WithValueText("$10000000000000000"), "'$10000000000000000' is not a valid integer value"},
        {WithValueText("1.2.3"), "'1.2.3' is not a valid floating point value"},
        {WithValueText("1-2"), "'1-2' is not a valid floating point value"},
        {WithValueText("1e999"), "'1e999' is not a valid floating point value"},
        {WithValueText("9223372036854775808"),
         "'9223372036854775808' is not a valid integer value"},
        {WithValueText("-9223372036854775809"),
         "'-9223372036854775809' is not a valid integer value"},
        {WithValueText("--5"), "'--5' is not a valid floating point value"},
        {WithValueText("1.2.3d"), "'1.2.3' is not a valid floating point value"},
        {WithValueText("[1, 99999999999999999999]"),
         "'99999999999999999999' is not a valid integer value"},
        {"object A: TA [99999999999999999999]\r\nend\r\n",
         "'99999999999999999999' is not a valid integer value"},
    };
    // Catches only EConvertError, so a case that raises EParserError instead also fails.
    for (const TFailureCase& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        try {
            ParseFormText(c.Text);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QString(c.Message));
        }
    }
}

// A line holds at most 4096 bytes with its line end.
TEST(FormTextParser, LineBufferHoldsExactly4096Bytes) {
    // Builds a property line of exactly length bytes: the 7-byte head, the filler, and the closing
    // quote with CRLF as 3 bytes, so length 4096 gives 7 + 4086 + 3.
    const auto lineOf = [](qsizetype length) {
        const QByteArray head = "  P = '";
        return head + QByteArray(length - head.size() - 3, 'x') + "'\r\n";
    };
    const QByteArray fits = lineOf(TFormTextTokenizer::MaxLineLength);
    // Pins MaxLineLength at 4096, which the 4097-byte case below relies on.
    ASSERT_EQ(fits.size(), 4096);
    EXPECT_NO_THROW(ParseFormText("object A: TA\r\n" + fits + "end\r\n"));
    EXPECT_THROW(ParseFormText("object A: TA\r\n" + lineOf(4097) + "end\r\n"), EParserError);
}

// Each line end starts a new count; only a single line can outgrow the buffer.
TEST(FormTextParser, LineBufferCountsEachLineAlone) {
    // Each such line is 3010 bytes, so three of them exceed 4096 together yet pass, because the
    // count starts over at each line end.
    const QByteArray line = "  P = '" + QByteArray(3000, 'x') + "'\r\n";
    EXPECT_NO_THROW(ParseFormText("object A: TA\r\n" + line + line + line + "end"));
    // The last line has no line end: 7 + 4086 spaces + 3 for "end" is 4096 bytes, and the end of
    // input closes it; one more trailing space makes 4097 and throws.
    const QByteArray last = "  Q = 1" + QByteArray(4086, ' ') + "end";
    ASSERT_EQ(last.size(), 4096);
    EXPECT_NO_THROW(ParseFormText("object A: TA\r\n" + line + last));
    EXPECT_THROW(ParseFormText("object A: TA\r\n" + line + last + ' '), EParserError);
}

// Reading stops at the root's end, so the 5000 bytes after its line end are never measured; spaces
// on the end line itself would be counted and fail.
TEST(FormTextParser, LinesAfterTheRootAreNotRead) {
    EXPECT_NO_THROW(ParseFormText("object A: TA\r\nend\r\n" + QByteArray(5000, 'x')));
}

// The parser reads floats with a point whatever the global DecimalSeparator is, and leaves the
// separator as it found it after success, after an EParserError ("0,5" is not read as a number)
// and after an EConvertError.
TEST(FormTextParser, ConvertsWithPointAndRestoresTheSeparator) {
    const QChar saved = FormatSettings().DecimalSeparator;
    FormatSettings().DecimalSeparator = u',';
    EXPECT_EQ(ParseFormText(WithValueText("0.5")).Properties[0].Value, TFormValue::FromFloat(0.5));
    EXPECT_EQ(FormatSettings().DecimalSeparator, u',');
    EXPECT_THROW(ParseFormText(WithValueText("0,5")), EParserError);
    EXPECT_EQ(FormatSettings().DecimalSeparator, u',');
    EXPECT_THROW(ParseFormText(WithValueText("1.2.3")), EConvertError);
    EXPECT_EQ(FormatSettings().DecimalSeparator, u',');
    // Restored by hand; the checks above are all nonfatal, so this line is reached even when one
    // of them fails.
    FormatSettings().DecimalSeparator = saved;
}

// Names repeat through a text and are made once: the table of shared names must give back each
// name exactly as written, however many there are and whatever their letter case.
TEST(FormTextParser, RepeatedNamesReadBackExactlyAndShareTheirText) {
    // The case variants and near-matches of "Caption" check that lookup in the shared table
    // neither folds case nor matches on a prefix. The 600 generated names run from 2 bytes ("P0")
    // to 73 ("P139" plus 69 x's), crossing any length limit on sharing.
    QList<QByteArray> names = {"Caption", "caption", "CAPTION", "Captio", "Captions"};
    for (int i = 0; i < 600; ++i)
        names.append("P" + QByteArray::number(i) + QByteArray(i % 70, 'x'));
    QByteArray block;
    for (const QByteArray& name : names)
        block += "    " + name + " = " + name + "\r\n";
    const TFormObject root =
        ParseFormText("object A: TA\r\n  object B: TB\r\n" + block + "  end\r\n  object C: TC\r\n" +
                      block + "  end\r\nend\r\n");
    ASSERT_EQ(root.Children.size(), 2);
    const TFormObject& first = root.Children[0];
    const TFormObject& second = root.Children[1];
    ASSERT_EQ(first.Properties.size(), names.size());
    ASSERT_EQ(second.Properties.size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString name = QString::fromLatin1(names[i]);
        SCOPED_TRACE(names[i].toStdString());
        EXPECT_EQ(first.Properties[i].Path, name);
        EXPECT_EQ(second.Properties[i].Path, name);
        EXPECT_EQ(second.Properties[i].Value, Ident(name));
        // Pointer equality of constData tells whether the two QStrings share one buffer: names no
        // longer than MaxSharedLength must share it across both blocks and with the value's text,
        // and longer ones must each get their own.
        const bool shared = name.size() <= TFormTextParser::MaxSharedLength;
        EXPECT_EQ(first.Properties[i].Path.constData() == second.Properties[i].Path.constData(),
                  shared);
        EXPECT_EQ(
            second.Properties[i].Path.constData() == second.Properties[i].Value.Text.constData(),
            shared);
    }
}

}  // namespace
