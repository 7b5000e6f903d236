/*
 * Tests the text-number conversions StrToInt, StrToInt64, StrToFloat and FloatToStr, together with
 * their Try forms and EConvertError messages. It also covers Format's placeholders, exception
 * messages, identifier checks, ASCII-only case folding, and settings taken from the system locale.
 * Float text uses FormatSettings().DecimalSeparator unless a separator is passed to the call. The
 * fixture resets the settings before each test and restores the process's own after it.
 */
#include "platform/rtl/SysUtils.h"

#include "platform/rtl/Variant.h"
#include "tests/rtl/FormatSettingsFixture.h"

#include <QLocale>

#include <limits>

namespace {

class SysUtilsTest : public FormatSettingsFixture {};

struct IntCase {
    const char* text;
    qint64 value;
};

TEST_F(SysUtilsTest, StrToIntAcceptsWholeNumbers) {
    // Spaces around the number are trimmed, a sign and leading zeros are allowed, and hex may be
    // written with '$' or '0x' in either case. Hex fills 32 bits and reads back as signed, so
    // "$FFFFFFFF" is -1 while "$7FFFFFFF" is the largest int.
    const IntCase cases[] = {
        {"0", 0},
        {"42", 42},
        {"  42 ", 42},
        {"+7", 7},
        {"-7", -7},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648LL},
        {"$FF", 255},
        {"$ff", 255},
        {"-$10", -16},
        {"0x10", 16},
        {"$7FFFFFFF", 2147483647},
        {"$FFFFFFFF", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
    }
}

TEST_F(SysUtilsTest, StrToIntRejectsWithMessage) {
    // The rejected texts include a sign or '$' with no digits, two signs, fractions, exponents,
    // inner spaces and decimals one past the 32-bit range. They also include nine hex digits and
    // Arabic-Indic digits, which are not ASCII digits. The expected message decodes the case with
    // fromUtf8 because the last case holds UTF-8 bytes.
    const char* cases[] = {"",    " ",   "-",           "+",          "$",           "--1",
                           "1.5", "12a", "1 2",         "2147483648", "-2147483649", "$100000000",
                           "1e3", "abc", "\u0661\u0662"};
    for (const char* text : cases) {
        int value = 0;
        EXPECT_FALSE(TryStrToInt(text, value)) << text;
        EXPECT_EQ(MessageOf<EConvertError>([&] { StrToInt(text); }),
                  QStringLiteral("'%1' is not a valid integer value").arg(QString::fromUtf8(text)));
    }
}

TEST_F(SysUtilsTest, StrToInt64CoversTheWholeRange) {
    // StrToInt64 follows the same rules at 64 bits: sixteen F's read as -1, and 2^32 is accepted,
    // while 2^63 is rejected.
    EXPECT_EQ(StrToInt64("9223372036854775807"), std::numeric_limits<qint64>::max());
    EXPECT_EQ(StrToInt64("-9223372036854775808"), std::numeric_limits<qint64>::min());
    EXPECT_EQ(StrToInt64("$FFFFFFFFFFFFFFFF"), -1);
    EXPECT_EQ(StrToInt64("4294967296"), 4294967296LL);
    EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
    EXPECT_THROW(StrToInt64("$"), EConvertError);
}

struct FloatCase {
    char16_t separator;
    const char* text;
    double value;
};

TEST_F(SysUtilsTest, StrToFloatUsesTheProcessSeparator) {
    // The separator is set for each case. A separator may start or end the number (".5", "5."),
    // the exponent may be 'e' or 'E' with a sign, and a number without a separator is accepted.
    const FloatCase cases[] = {{u'.', "1.5", 1.5},  {u'.', " -0.25 ", -0.25}, {u'.', "+2", 2},
                               {u'.', "1e3", 1000}, {u'.', "1.5E-2", 0.015},  {u'.', ".5", 0.5},
                               {u'.', "5.", 5},     {u',', "1,5", 1.5},       {u',', "-0,5e1", -5},
                               {u',', "12", 12},    {u'.', "0.1", 0.1}};
    for (const auto& c : cases) {
        FormatSettings().DecimalSeparator = c.separator;
        EXPECT_DOUBLE_EQ(StrToFloat(c.text), c.value) << c.text;
    }
}

TEST_F(SysUtilsTest, StrToFloatRejectsWithMessage) {
    const FloatCase cases[] = {
        {u',', "1.5", 0}, {u'.', "1,5", 0},   {u'.', "1.2.3", 0}, {u'.', "", 0},
        {u'.', ".", 0},   {u'.', "e5", 0},    {u'.', "1e", 0},    {u'.', "1e+", 0},
        {u'.', "abc", 0}, {u'.', "1 000", 0}, {u'.', "+-1", 0},   {u'.', "1e999", 0},
        {u'.', "$10", 0}, {u'.', "inf", 0},   {u'.', "nan", 0},   {u'.', "1.5x", 0},
    };
    for (const auto& c : cases) {
        FormatSettings().DecimalSeparator = c.separator;
        double value = 0;
        EXPECT_FALSE(TryStrToFloat(c.text, value)) << c.text;
        EXPECT_EQ(MessageOf<EConvertError>([&] { StrToFloat(c.text); }),
                  QStringLiteral("'%1' is not a valid floating point value").arg(c.text));
    }
}

TEST_F(SysUtilsTest, FloatToStrGivesShortestText) {
    // The shortest text that reads back to the same double is expected, so 0.1 + 0.2 needs 17
    // digits. The exponent form starts at 1e15 and below 1e-4: 123456789012345 stays plain but
    // 1e15 is "1E15", and 0.0001 stays plain but 1e-5 is "1E-5". The exponent carries no '+' and
    // no leading zeros, and -0.0 prints as "0".
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.5, "0.5"},
        {-1.25, "-1.25"},
        {100, "100"},
        {-0.0, "0"},
        {0.1 + 0.2, "0.30000000000000004"},
        {123456789012345, "123456789012345"},
        {1e15, "1E15"},
        {1.5e20, "1.5E20"},
        {0.0001, "0.0001"},
        {1e-5, "1E-5"},
        {-2.5e-7, "-2.5E-7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatToStr(c.value), QString(c.text)) << c.text;
    }
}

TEST_F(SysUtilsTest, FloatTextReadsBackUnderCommaSeparator) {
    FormatSettings().DecimalSeparator = u',';
    EXPECT_EQ(FloatToStr(0.5), QStringLiteral("0,5"));
    EXPECT_EQ(FloatToStr(1.5e20), QStringLiteral("1,5E20"));
    // Every value, including 1e-300 and a value with an exponent of 23, must read back exactly
    // from its own text under ','.
    for (double value : {0.5, -1234.5678, 1.0 / 3, 1e-300, 6.02214076e23}) {
        EXPECT_EQ(StrToFloat(FloatToStr(value)), value) << value;
    }
}

TEST_F(SysUtilsTest, AnExplicitSeparatorOverridesTheProcesssOne) {
    // The separator passed to a call applies only to that call; the last check shows that the
    // process's ',' is still set afterwards.
    FormatSettings().DecimalSeparator = u',';
    EXPECT_EQ(FloatToStr(0.5, u'.'), QStringLiteral("0.5"));
    EXPECT_EQ(FloatToStr(1.5e20, u'.'), QStringLiteral("1.5E20"));
    EXPECT_EQ(StrToFloat("0.25", u'.'), 0.25);
    double value = 0;
    EXPECT_FALSE(TryStrToFloat("0,25", value, u'.'));
    EXPECT_EQ(MessageOf<EConvertError>([] { StrToFloat("0,25", u'.'); }),
              "'0,25' is not a valid floating point value");
    EXPECT_EQ(FormatSettings().DecimalSeparator, u',');
}

TEST_F(SysUtilsTest, DecimalSeparatorGuardRestoresOnException) {
    FormatSettings().DecimalSeparator = u',';
    // The guard sets '.' for its scope. Under '.', "0,5" throws, and the process's ',' must be
    // back once the exception has left the scope.
    try {
        TDecimalSeparatorGuard guard(u'.');
        EXPECT_EQ(StrToFloat("0.5"), 0.5);
        StrToFloat("0,5");
    } catch (const EConvertError&) {
    }
    EXPECT_EQ(FormatSettings().DecimalSeparator, u',');
}

TEST_F(SysUtilsTest, FormatFillsPlaceholders) {
    // %s and %d take the next argument and %% gives one '%'. Null formats as empty, true as
    // "True", a 64-bit value keeps all its digits, and extra arguments are ignored.
    EXPECT_EQ(Format("%s on line %d", {"Hiba", 3}), QStringLiteral("Hiba on line 3"));
    EXPECT_EQ(Format("100%%", {}), QStringLiteral("100%"));
    EXPECT_EQ(Format("[%s][%s]", {Variant::Null(), true}), QStringLiteral("[][True]"));
    EXPECT_EQ(Format("%d", {qint64(-5000000000)}), QStringLiteral("-5000000000"));
    EXPECT_EQ(Format("%s", {"a", "ignored"}), QStringLiteral("a"));
}

TEST_F(SysUtilsTest, FormatRejectsMissingOrMismatchedArguments) {
    for (const char* fmt : {"%s %s", "%d", "%x", "50%"}) {
        // Only "%d" is given a text argument; the other formats get an empty Variant. Their
        // failures therefore come from a missing second argument, the unknown %x, or a '%' at the
        // end of the text.
        EXPECT_THROW(Format(fmt, {fmt[1] == 'd' ? Variant("text") : Variant()}), EConvertError)
            << fmt;
    }
}

TEST_F(SysUtilsTest, ExceptionKeepsMessageAndUtf8) {
    // Message() holds the filled-in text, and what() gives it as UTF-8 bytes, including after
    // SetMessage replaces it.
    const EConvertError e("'%s' is not a valid date", {QStringLiteral("Dátum")});
    EXPECT_EQ(e.Message(), QStringLiteral("'Dátum' is not a valid date"));
    EXPECT_STREQ(e.what(), "'Dátum' is not a valid date");
    EFilerError filer("x");
    filer.SetMessage("Szöveg");
    EXPECT_STREQ(filer.what(), "Szöveg");
}

TEST_F(SysUtilsTest, IsValidIdentAllowsAsciiOnly) {
    // An identifier is an ASCII letter or underscore followed by ASCII letters, digits or
    // underscores. An accented letter and a no-break space are rejected.
    for (const char* ident : {"a", "_", "_a1", "Name_2", "Z"}) {
        EXPECT_TRUE(IsValidIdent(ident)) << ident;
    }
    for (const char* ident : {"", "1a", "a b", "a.b", "ab-", "Név", "a\u00a0"}) {
        EXPECT_FALSE(IsValidIdent(ident)) << ident;
    }
}

TEST_F(SysUtilsTest, SameTextIgnoresAsciiCaseOnly) {
    // Only A-Z and a-z fold, so "Dátum" and "DÁTUM" differ, and UpperCaseAscii leaves 'é' as it
    // is.
    EXPECT_TRUE(SameText(u"TKOVit", u"tkovIT"));
    EXPECT_FALSE(SameText(u"Dátum", u"DÁTUM"));
    EXPECT_FALSE(SameText(u"ab", u"abc"));
    EXPECT_FALSE(SameText(u"@[", u"`{"));  // a bit apart, as the letters are, but no letters
    EXPECT_EQ(UpperCaseAscii("név_1"), QStringLiteral("NéV_1"));
}

TEST_F(SysUtilsTest, SettingsFromLocaleFormatAndParseToday) {
    // The locale differs between machines, so the test checks round trips rather than fixed texts;
    // only the decimal separator is compared with the locale directly.
    InitFormatSettingsFromLocale();
    const TFormatSettings& settings = FormatSettings();
    EXPECT_EQ(settings.DecimalSeparator, QLocale::system().decimalPoint().at(0));
    const QDate today = QDate::currentDate();
    EXPECT_EQ(StrToDate(DateToStr(today)), today) << DateToStr(today).toStdString();
    EXPECT_EQ(StrToFloat(FloatToStr(2.75)), 2.75);
}

}  // namespace
