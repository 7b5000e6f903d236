/*
 * Tests Variant's text forms, its conversions to integer, Int64, double, boolean, date and
 * currency, and its equality and ordering across kinds, along with copy behaviour. A failed parse
 * of text throws EConvertError quoting the text. A pair of kinds that cannot convert throws
 * EVariantError naming both kinds. Currency is a 64-bit count of ten-thousandths, so
 * FromCurrency(12345) is 1.2345.
 */
#include "platform/rtl/Variant.h"

#include "platform/rtl/SysUtils.h"
#include "tests/rtl/FormatSettingsFixture.h"

#include <functional>
#include <limits>

namespace {

class VariantTest : public FormatSettingsFixture {};

// Day is day 37680, as the conversions to and from numbers below check.
const TDateTime Day = TDateTime::FromDate(QDate(2003, 2, 28));

TEST_F(VariantTest, ToStringGivesTextForms) {
    // An empty variant and Null both give empty text, and currency drops trailing zeros ("1",
    // "-0.5"). A date with no fraction prints without a time; 0.4375 of a day is 10.5 hours, which
    // prints as 10:30:00.
    const struct {
        Variant value;
        const char* text;
    } cases[] = {
        {Variant(), ""},
        {Variant::Null(), ""},
        {true, "True"},
        {false, "False"},
        {42, "42"},
        {qint64(-5000000000), "-5000000000"},
        {1.5, "1.5"},
        {Variant::FromCurrency(12345), "1.2345"},
        {Variant::FromCurrency(10000), "1"},
        {Variant::FromCurrency(-5000), "-0.5"},
        {Day, "2003-02-28"},
        {TDateTime(Day.Value + 0.4375), "2003-02-28 10:30:00"},
        {"Szöveg", "Szöveg"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToString(), QString::fromUtf8(c.text)) << c.text;
    }
}

TEST_F(VariantTest, NumbersFollowTheDecimalSeparator) {
    // The separator applies in both directions, so "1.5" is not a number under ','.
    FormatSettings().DecimalSeparator = u',';
    EXPECT_EQ(Variant(1.5).ToString(), QStringLiteral("1,5"));
    EXPECT_EQ(Variant::FromCurrency(25000).ToString(), QStringLiteral("2,5"));
    EXPECT_EQ(Variant("1,5").ToDouble(), 1.5);
    EXPECT_THROW(Variant("1.5").ToDouble(), EConvertError);
}

TEST_F(VariantTest, ToIntConvertsAndRoundsHalfToEven) {
    // Doubles and currency round half to even: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2, currency
    // 1.5 gives 2 and currency -2.5 gives -2. Text is trimmed and parsed, and an empty variant
    // gives 0.
    const struct {
        Variant value;
        int expected;
    } cases[] = {
        {Variant(), 0},
        {true, 1},
        {false, 0},
        {"12", 12},
        {" -3 ", -3},
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {Variant::FromCurrency(15000), 2},
        {qint64(7), 7},
        {Variant::FromCurrency(-25000), -2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToInt(), c.expected) << c.value.ToString().toStdString();
    }
}

TEST_F(VariantTest, ConversionErrorsNameTheValueOrTheKinds) {
    using F = std::function<void()>;
    const struct {
        F call;
        const char* message;
    } converts[] = {
        {[] { Variant("1.5").ToInt(); }, "'1.5' is not a valid integer value"},
        {[] { Variant("abc").ToInt64(); }, "'abc' is not a valid integer value"},
        {[] { Variant("x").ToDouble(); }, "'x' is not a valid floating point value"},
        {[] { Variant("2003-02-30").ToDateTime(); }, "'2003-02-30' is not a valid date"},
    };
    for (const auto& c : converts) {
        EXPECT_EQ(MessageOf<EConvertError>(c.call), QString(c.message));
    }
    // The array is captured by reference in the lambdas below.
    const Variant array(QList<Variant>{1, 2});
    const struct {
        F call;
        const char* message;
    } variants[] = {
        {[] { Variant::Null().ToInt(); }, "(Null) into type (Integer)"},
        {[] { Variant::Null().ToInt64(); }, "(Null) into type (Int64)"},
        {[] { Variant::Null().ToDouble(); }, "(Null) into type (Double)"},
        {[] { Variant::Null().ToBool(); }, "(Null) into type (Boolean)"},
        {[] { Variant::Null().ToDateTime(); }, "(Null) into type (Date)"},
        {[] { Variant(1).ToArray(); }, "(Integer) into type (Array)"},
        {[&] { array.ToString(); }, "(Array) into type (String)"},
        {[&] { array.ToInt(); }, "(Array) into type (Integer)"},
        {[] { Variant(qint64(1) << 40).ToInt(); }, "(Int64) into type (Integer)"},
        {[] { Variant(1e20).ToInt(); }, "(Double) into type (Integer)"},
        {[] { Variant("yes").ToBool(); }, "(String) into type (Boolean)"},
    };
    for (const auto& c : variants) {
        EXPECT_EQ(MessageOf<EVariantError>(c.call),
                  "Could not convert variant of type " + QString(c.message));
    }
}

TEST_F(VariantTest, ToBoolTakesTextsAndNumbers) {
    // Text is matched as true or false in any case, any nonzero number is true, and an empty
    // variant is false. "yes" fails, as the table above shows.
    EXPECT_TRUE(Variant("true").ToBool());
    EXPECT_FALSE(Variant("FALSE").ToBool());
    EXPECT_TRUE(Variant(2).ToBool());
    EXPECT_FALSE(Variant(0.0).ToBool());
    EXPECT_FALSE(Variant().ToBool());
}

TEST_F(VariantTest, DatesConvertBothWays) {
    EXPECT_EQ(Variant("2003-02-28").ToDateTime(), Day);
    const TDateTime withTime(Day.Value + 0.4375);
    // The text of a date with a time must read back to exactly the same day count.
    EXPECT_EQ(Variant(Variant(withTime).ToString()).ToDateTime(), withTime);
    EXPECT_EQ(Variant(37680).ToDateTime(), Day);
    EXPECT_EQ(Variant(Day).ToDouble(), 37680.0);
}

TEST_F(VariantTest, CurrencyKeepsFourDecimals) {
    // 1.23456 is 12345.6 ten-thousandths and rounds to 12346. 2^62 times 10000 is beyond the
    // 64-bit range, so it throws EVariantError.
    EXPECT_EQ(Variant(1.23456).ToCurrencyScaled(), 12346);
    EXPECT_EQ(Variant("2.5").ToCurrencyScaled(), 25000);
    EXPECT_EQ(Variant(3).ToCurrencyScaled(), 30000);
    EXPECT_DOUBLE_EQ(Variant::FromCurrency(12345).ToDouble(), 1.2345);
    EXPECT_THROW(Variant(qint64(1) << 62).ToCurrencyScaled(), EVariantError);
}

// The text's own digits are rounded, not those of its nearest double (0.00015 is a hair below).
TEST_F(VariantTest, CurrencyFromTextRoundsItsDigitsHalfToEven) {
    // "0.00015" is 1.5 ten-thousandths and rounds to even, giving 2. "1.00005" is 10000.5 and
    // gives 10000, "0.00005" gives 0, and "0.000150001" is past the half and gives 2. Both 64-bit
    // limits are reached exactly.
    const struct {
        const char* text;
        qint64 scaled;
    } cases[] = {
        {"0.00015", 2},
        {"1.00005", 10000},
        {"-0.00015", -2},
        {"1.5e-4", 2},
        {"0.000150001", 2},
        {"0.00005", 0},
        {"12.5E2", 12500000},
        {"922337203685477.5807", std::numeric_limits<qint64>::max()},
        {"-922337203685477.5808", std::numeric_limits<qint64>::min()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Variant(c.text).ToCurrencyScaled(), c.scaled) << c.text;
    }
    // Under ',', "2,00025" is 20002.5 and gives 20002, and one ten-thousandth past the maximum is
    // a range error. "2.5" is a parse error instead, because '.' is no longer the separator.
    FormatSettings().DecimalSeparator = u',';
    EXPECT_EQ(Variant("2,00025").ToCurrencyScaled(), 20002);
    EXPECT_THROW(Variant("922337203685477,5808").ToCurrencyScaled(), EVariantError);
    EXPECT_EQ(MessageOf<EConvertError>([] { Variant("2.5").ToCurrencyScaled(); }),
              QStringLiteral("'2.5' is not a valid floating point value"));
}

TEST_F(VariantTest, EqualityIsByKindAndValue) {
    // Numbers of different kinds are equal by value. Text never equals a number, a date never
    // equals its own text, a boolean never equals 1, and Null differs from empty. Text comparison
    // here is case-sensitive, and arrays compare element by element.
    EXPECT_EQ(Variant(1), Variant(qint64(1)));
    EXPECT_EQ(Variant(1), Variant(1.0));
    EXPECT_EQ(Variant::FromCurrency(10000), Variant(1));
    EXPECT_EQ(Variant::Null(), Variant::Null());
    EXPECT_EQ(Variant(QList<Variant>{1, "a"}), Variant(QList<Variant>{1, "a"}));
    EXPECT_NE(Variant(1), Variant("1"));
    EXPECT_NE(Variant("a"), Variant("A"));
    EXPECT_NE(Variant::Null(), Variant());
    EXPECT_NE(Variant(true), Variant(1));
    EXPECT_NE(Variant(Day), Variant("2003-02-28"));
    EXPECT_NE(Variant(QList<Variant>{1}), Variant(QList<Variant>{1, 2}));
    // Currency 900719925474099.0001 and the integer 900719925474099 round to the same double,
    // because doubles are spaced 0.125 apart near 9e14; they must still compare unequal.
    EXPECT_NE(Variant::FromCurrency(9007199254740990001), Variant(qint64(900719925474099)));
}

TEST_F(VariantTest, CompareOrdersNullFirstNumbersByValueTextsIgnoringCase) {
    // Each pair is compared in both directions, so a forward sign of -1 requires a backward sign
    // of +1. Empty sorts before Null, and Null sorts before 0 and before empty text. Text order
    // ignores case, including for 'Á', unlike SameText.
    const struct {
        Variant a;
        Variant b;
        int sign;
    } cases[] = {
        {Variant(), Variant::Null(), -1},
        {Variant::Null(), 0, -1},
        {Variant::Null(), "", -1},
        {2, 10, -1},
        {qint64(1) << 40, 1.5, 1},
        {Variant::FromCurrency(15000), 1.5, 0},
        {"abc", "ABD", -1},
        {"ÁRVÍZ", "árvíz", 0},
        {"10", 9, 1},
        {"b", 9, 1},
        {Day, TDateTime(Day.Value + 1), -1},
        {false, true, -1},
        {qint64(9007199254740993), 9007199254740992.0, 1},
        {std::numeric_limits<qint64>::max(), 9223372036854775807.0, -1},
        {Variant::FromCurrency(9007199254740990001), qint64(900719925474099), 1},
        {Variant::FromCurrency(-15000), -1, -1},
    };
    for (const auto& c : cases) {
        const int forward = c.a.Compare(c.b);
        EXPECT_EQ((forward > 0) - (forward < 0), c.sign) << c.a.ToString().toStdString();
        const int backward = c.b.Compare(c.a);
        EXPECT_EQ((backward > 0) - (backward < 0), -c.sign) << c.b.ToString().toStdString();
    }
}

TEST_F(VariantTest, CopiesShareNothingVisible) {
    // Assigning a new array to a afterwards leaves b's contents as they were.
    Variant a(QList<Variant>{1});
    const Variant b = a;
    a = Variant(QList<Variant>{2});
    EXPECT_EQ(b.ToArray().front().ToInt(), 1);
}

}  // namespace
