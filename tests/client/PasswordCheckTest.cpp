/*
 * Checks TPasswordCheck::Matches against a table of stored values and typed passwords, where each
 * row is one case run through the same test body. The stored value is either a hash from
 * HashPassword, plain text, or a malformed string in the hash format. The plain rows expect exact
 * equality, so letter case and a trailing blank both make a match fail.
 */
#include "db/SampleDatabase.h"
#include "session/PasswordCheck.h"

#include <gtest/gtest.h>

using session::TPasswordCheck;

namespace {

struct TPasswordCase {
    const char* Name;
    QString Stored;
    QString Typed;
    bool Matches;
};

class PasswordMatches : public ::testing::TestWithParam<TPasswordCase> {};

// Hashing is slow on purpose: one hash serves every case.
const QString& SecretHash() {
    // A function-local static is built on the first call only, so the four hashed rows share one
    // hash.
    static const QString hash = HashPassword(QStringLiteral("titok ÁÉ"));
    return hash;
}

TEST_P(PasswordMatches, AsStoredValueSays) {
    const TPasswordCase& c = GetParam();
    EXPECT_EQ(TPasswordCheck::Matches(c.Stored, c.Typed), c.Matches);
}

// The last argument returns each case's Name, which gtest appends to the test name. Names must
// therefore stay unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasswordMatches,
    ::testing::Values(TPasswordCase{"HashRightPassword", SecretHash(), "titok ÁÉ", true},
                      TPasswordCase{"HashWrongPassword", SecretHash(), "titok áé", false},
                      TPasswordCase{"HashEmptyPassword", SecretHash(), "", false},
                      // Someone who knows the hash must not get in by typing it.
                      TPasswordCase{"HashTypedAsItself", SecretHash(), SecretHash(), false},
                      TPasswordCase{"PlainRightPassword", "jelszo", "jelszo", true},
                      TPasswordCase{"PlainOtherCase", "jelszo", "Jelszo", false},
                      TPasswordCase{"PlainTrailingBlank", "jelszo", "jelszo ", false},
                      TPasswordCase{"PlainAccented", "őrző", "őrző", true},
                      TPasswordCase{"PlainEmptyBoth", "", "", true},
                      TPasswordCase{"PlainEmptyStored", "", "x", false},
                      TPasswordCase{"BrokenHashNeverMatches", "$argon2id$v=19$garbage",
                                    "$argon2id$v=19$garbage", false}),
    [](const ::testing::TestParamInfo<TPasswordCase>& info) { return info.param.Name; });

}  // namespace
