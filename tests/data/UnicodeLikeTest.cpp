/*
 * Checks TLikePattern, which matches UTF-8 text against an SQL like pattern. Percent matches any
 * run, underscore one character, letters match in either case (accented ones too), and an optional
 * escape character makes a wildcard literal. The parameterised cases use no escape character and
 * compare Matches with the expected result. Bytes that are not valid UTF-8 match only identical
 * bytes.
 */
#include "TestPrinting.h"
#include "platform/data/UnicodeLike.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

// Pattern and text are byte strings that may hold bytes which are not valid UTF-8.
struct TLikeCase {
    const char* Pattern;
    const char* Text;
    bool Matches;
};

class UnicodeLikeTest : public ::testing::TestWithParam<TLikeCase> {};

TEST_P(UnicodeLikeTest, Matches) {
    const TLikeCase& c = GetParam();
    // The empty braces give no escape character, so every percent and underscore acts as a
    // wildcard.
    EXPECT_EQ(TLikePattern(c.Pattern, {}).Matches(c.Text), c.Matches)
        << c.Pattern << " like " << c.Text;
}

// 'u%' failing on 'ügyirat' shows that accents are not stripped. 'a%' failing on 'ba' shows that a
// pattern is anchored at the start of the text.
INSTANTIATE_TEST_SUITE_P(
    Patterns, UnicodeLikeTest,
    ::testing::Values(TLikeCase{"abc", "abc", true}, TLikeCase{"abc", "ABC", true},
                      TLikeCase{"abc", "abcd", false}, TLikeCase{"", "", true},
                      TLikeCase{"", "a", false}, TLikeCase{"%", "", true},
                      TLikeCase{"%pest%", "Budapest", true}, TLikeCase{"%PEST", "Budapest", true},
                      TLikeCase{"bu%t", "Bukarest", true}, TLikeCase{"bu%t", "Bukaresti", false},
                      TLikeCase{"b_dapest", "Budapest", true},
                      TLikeCase{"b_dapest", "Bdapest", false}, TLikeCase{"%a%a%a", "banana", true},
                      TLikeCase{"%a%a%a%a", "banana", false}, TLikeCase{"a%%", "a", true},
                      TLikeCase{"%%b", "ab", true}, TLikeCase{"a%", "ba", false},
                      TLikeCase{"%_", "", false}, TLikeCase{"_%_", "ab", true},
                      // Accented letters of either case.
                      TLikeCase{"%ÉRD%", "érdekes", true}, TLikeCase{"ŐSZ", "ősz", true},
                      TLikeCase{"%fehérvár", "SZÉKESFEHÉRVÁR", true},
                      TLikeCase{"Ügy%", "ügyirat", true}, TLikeCase{"u%", "ügyirat", false},
                      TLikeCase{"_rd", "Érd", true}, TLikeCase{"Ű_", "űr", true},
                      // A character beyond the basic plane is one character for "_".
                      TLikeCase{"a_b",
                                "a\xF0\x9F\x98\x80"
                                "b",
                                true},
                      // A stray byte matches only itself, never the letter of its value.
                      TLikeCase{"a\xE9", "a\xE9", true}, TLikeCase{"a\xE9", "a\xC3\xA9", false},
                      TLikeCase{"a\xC3\xA9", "a\xE9", false}, TLikeCase{"a_", "a\xE9", true},
                      TLikeCase{"a\xC3", "a\xC3", true}, TLikeCase{"%\xC3", "\xC3\xA9", false}));

// The escape character precedes the wildcard it makes literal and may be a non-ASCII character. An
// escaped ordinary letter matches that letter regardless of case.
TEST(UnicodeLikeEscape, MakesWildcardsLiteral) {
    EXPECT_TRUE(TLikePattern("50!%", U'!').Matches("50%"));
    EXPECT_FALSE(TLikePattern("50!%", U'!').Matches("500"));
    EXPECT_TRUE(TLikePattern("a!_b%", U'!').Matches("a_bc"));
    EXPECT_FALSE(TLikePattern("a!_b%", U'!').Matches("axbc"));
    EXPECT_TRUE(TLikePattern("ő§%", U'§').Matches("Ő%"));
    EXPECT_TRUE(TLikePattern("§É", U'§').Matches("é"));
    EXPECT_FALSE(TLikePattern("ő§%", U'§').Matches("Őx"));
}

}  // namespace
