#include "TestPrinting.h"
#include "platform/data/UnicodeLike.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

struct TLikeCase {
    const char* Pattern;
    const char* Text;
    bool Matches;
};

class UnicodeLikeTest : public ::testing::TestWithParam<TLikeCase> {};

TEST_P(UnicodeLikeTest, Matches) {
    const TLikeCase& c = GetParam();
    EXPECT_EQ(LikeMatches(QString::fromUtf8(c.Pattern), QString::fromUtf8(c.Text)), c.Matches)
        << c.Pattern << " like " << c.Text;
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, UnicodeLikeTest,
    ::testing::Values(TLikeCase{"abc", "abc", true}, TLikeCase{"abc", "ABC", true},
                      TLikeCase{"abc", "abcd", false}, TLikeCase{"", "", true},
                      TLikeCase{"", "a", false}, TLikeCase{"%", "", true},
                      TLikeCase{"%pest%", "Budapest", true}, TLikeCase{"%PEST", "Budapest", true},
                      TLikeCase{"bu%t", "Bukarest", true}, TLikeCase{"bu%t", "Bukaresti", false},
                      TLikeCase{"b_dapest", "Budapest", true},
                      TLikeCase{"b_dapest", "Bdapest", false}, TLikeCase{"%a%a%a", "banana", true},
                      TLikeCase{"%a%a%a%a", "banana", false},
                      // Accented letters of either case.
                      TLikeCase{"%ÉRD%", "érdekes", true}, TLikeCase{"ŐSZ", "ősz", true},
                      TLikeCase{"%fehérvár", "SZÉKESFEHÉRVÁR", true},
                      TLikeCase{"Ügy%", "ügyirat", true}, TLikeCase{"u%", "ügyirat", false},
                      TLikeCase{"_rd", "Érd", true}, TLikeCase{"Ű_", "űr", true},
                      // A character beyond the basic plane is one character for "_".
                      TLikeCase{"a_b",
                                "a\xF0\x9F\x98\x80"
                                "b",
                                true}));

TEST(UnicodeLikeEscape, MakesWildcardsLiteral) {
    EXPECT_TRUE(LikeMatches(u"50!%", u"50%", U'!'));
    EXPECT_FALSE(LikeMatches(u"50!%", u"500", U'!'));
    EXPECT_TRUE(LikeMatches(u"a!_b%", u"a_bc", U'!'));
    EXPECT_FALSE(LikeMatches(u"a!_b%", u"axbc", U'!'));
}

}  // namespace
