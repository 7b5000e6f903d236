/*
 * Tests TDateTime as a day count from 1899-12-30, with the whole part as the day and the fraction
 * as the time of day. It also tests splitting a value into date and time parts, replacing either
 * part, and formatting and parsing dates by the process's short date format and date separator.
 * Every test derives from the fixture, which resets the settings before each test and restores
 * them after, so a test may change FormatSettings() freely.
 */
#include "platform/rtl/DateTime.h"

#include "platform/rtl/SysUtils.h"
#include "tests/rtl/FormatSettingsFixture.h"

namespace {

class DateTimeTest : public FormatSettingsFixture {};

// 1899-12-31 is day 1, so 1900-01-01 is day 2, and the day before the epoch is -1. Date() drops
// the fraction, so 37680.75 is still 2003-02-28.
TEST_F(DateTimeTest, CountsDaysFrom18991230) {
    EXPECT_EQ(TDateTime::FromDate(QDate(1899, 12, 30)).Value, 0);
    EXPECT_EQ(TDateTime::FromDate(QDate(1900, 1, 1)).Value, 2);
    EXPECT_EQ(TDateTime::FromDate(QDate(2003, 2, 28)).Value, 37680);
    EXPECT_EQ(TDateTime::FromDate(QDate(1899, 12, 29)).Value, -1);
    EXPECT_EQ(TDateTime(37680.75).Date(), QDate(2003, 2, 28));
}

// Before 1899-12-30 the day counts down while the time of day counts up from midnight.
TEST_F(DateTimeTest, SplitsDateAndTime) {
    // Each row gives a stored value, the moment it stands for, and the whole-day and fraction
    // parts expected from it.
    const struct {
        double value;
        QDateTime moment;
        double datePart;
        double timePart;
    } cases[] = {
        {0.5, QDateTime(QDate(1899, 12, 30), QTime(12, 0)), 0, 0.5},
        {10.0 / 24, QDateTime(QDate(1899, 12, 30), QTime(10, 0)), 0, 10.0 / 24},
        {2.75, QDateTime(QDate(1900, 1, 1), QTime(18, 0)), 2, 0.75},
        {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1, 0.25},
        {-2.0, QDateTime(QDate(1899, 12, 28), QTime(0, 0)), -2, 0},
        {-18260.25, QDateTime(QDate(1850, 1, 1), QTime(6, 0)), -18260, 0.25},
    };
    // Each case is checked in both directions, from value to moment and parts and back from moment
    // to value. For -1.25 the date part is -1 (1899-12-29) and the time part is +0.25 (06:00), not
    // 1899-12-28 18:00.
    for (const auto& c : cases) {
        const TDateTime value(c.value);
        EXPECT_EQ(value.ToQDateTime(), c.moment) << c.value;
        EXPECT_EQ(value.DatePart(), c.datePart) << c.value;
        EXPECT_DOUBLE_EQ(value.TimePart(), c.timePart) << c.value;
        EXPECT_DOUBLE_EQ(TDateTime::FromDateTime(c.moment).Value, c.value) << c.value;
    }
    // Day 0 has no sign, so -0.75 and 0.75 both read as 1899-12-30 18:00.
    EXPECT_EQ(TDateTime(-0.75).ToQDateTime(), TDateTime(0.75).ToQDateTime());
}

TEST_F(DateTimeTest, WithDateAndWithTimeKeepTheOtherPart) {
    // 37680.25 is 2003-02-28 06:00. WithDate keeps the 0.25 and WithTime keeps day 37680.
    const TDateTime value(37680.25);
    EXPECT_EQ(value.WithDate(QDate(2004, 1, 1)).ToQDateTime(),
              QDateTime(QDate(2004, 1, 1), QTime(6, 0)));
    EXPECT_EQ(value.WithTime(0.5).ToQDateTime(), QDateTime(QDate(2003, 2, 28), QTime(12, 0)));
    // 23:59:59.999 on a leap day must come back unchanged, so the stored fraction must not round
    // up into the next second or day.
    const QDateTime moment(QDate(2024, 2, 29), QTime(23, 59, 59, 999));
    EXPECT_EQ(TDateTime::FromDateTime(moment).ToQDateTime(), moment);
    // Replacing a part of a negative value keeps the same rule: WithDate moves 06:00 onto
    // 1850-01-01, and WithTime(0.75) gives 18:00 on 1899-12-29.
    const TDateTime early(-1.25);
    EXPECT_EQ(early.WithDate(QDate(1850, 1, 1)).ToQDateTime(),
              QDateTime(QDate(1850, 1, 1), QTime(6, 0)));
    EXPECT_EQ(early.WithTime(0.75).ToQDateTime(), QDateTime(QDate(1899, 12, 29), QTime(18, 0)));
}

struct DateFormatCase {
    const char* format;
    char16_t separator;
    const char* text;
};

// A '/' in the format stands for the date separator. "yyyy/ mm/ dd/" with '.' gives "2003. 02.
// 08.", which keeps the spaces and the trailing separator. "d/m/yy" drops leading zeros and the
// century.
const DateFormatCase FormatCases[] = {
    {"yyyy-mm-dd", u'-', "2003-02-08"}, {"yyyy/mm/dd", u'-', "2003-02-08"},
    {"dd/mm/yyyy", u'.', "08.02.2003"}, {"d/m/yy", u'.', "8.2.03"},
    {"m/d/yyyy", u'/', "2/8/2003"},     {"yyyy/ mm/ dd/", u'.', "2003. 02. 08."},
};

TEST_F(DateTimeTest, FormatsAndParsesByShortDateFormat) {
    const QDate date(2003, 2, 8);
    for (const auto& c : FormatCases) {
        // Each case sets the format and separator, then expects DateToStr and StrToDate to agree
        // on the same text.
        FormatSettings().ShortDateFormat = c.format;
        FormatSettings().DateSeparator = c.separator;
        EXPECT_EQ(DateToStr(date), QString(c.text)) << c.format;
        EXPECT_EQ(StrToDate(c.text), date) << c.format;
    }
}

TEST_F(DateTimeTest, ParsesLooselySpacedAndShortForms) {
    const QDate date(2003, 2, 8);
    // Under the fixture's format, surrounding and inner spaces are ignored, leading zeros are
    // optional, and the two-digit year "03" reads as 2003.
    for (const char* text : {" 2003-02-08 ", "2003-2-8", "2003 - 02 - 08", "03-02-08"}) {
        EXPECT_EQ(StrToDate(text), date) << text;
    }
    EXPECT_EQ(StrToDate("8.2.2003", "d/m/yyyy", u'.'), date);
}

TEST_F(DateTimeTest, RejectsInvalidDatesWithMessage) {
    // The rejected texts include an out-of-range day or month, too few or too many parts, trailing
    // characters, the wrong separator, empty text, a lone separator, year zero and letters.
    // StrToDate throws EConvertError quoting the text as given, while TryStrToDate only returns
    // false.
    for (const char* text : {"2003-02-30", "2003-13-01", "2003-00-10", "2003-02", "2003-02-28x",
                             "2003/02/28", "", "-", "2003-02-28-01", "0000-01-01", "abcd-ef-gh"}) {
        QDate date;
        EXPECT_FALSE(TryStrToDate(text, date)) << text;
        EXPECT_EQ(MessageOf<EConvertError>([&] { StrToDate(text); }),
                  QStringLiteral("'%1' is not a valid date").arg(text));
    }
}

TEST_F(DateTimeTest, LeapDaysFollowTheCalendar) {
    EXPECT_EQ(StrToDate("2004-02-29"), QDate(2004, 2, 29));
    // 2000 is a leap year because it divides by 400. 1900 divides by 100 but not by 400, so it has
    // no 29 February.
    EXPECT_EQ(StrToDate("2000-02-29"), QDate(2000, 2, 29));
    EXPECT_THROW(StrToDate("1900-02-29"), EConvertError);
}

}  // namespace
