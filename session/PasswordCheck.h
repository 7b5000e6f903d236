#pragma once

// The password test of the login, shared by the client and the designer. UserTable.UserPasswd
// holds either a salted hash in libsodium's self-describing crypto_pwhash_str form (argon2id, or
// argon2i from older libraries), verified here, or, in databases from before hashing, the
// password as plain text, which must equal the typed one exactly. The login selects the rows of
// one login name and lets the user in only when exactly one of them matches.

#include <QString>

class TDataSet;

namespace session {

class TPasswordCheck {
  public:
    // True when the typed password matches the stored UserPasswd value.
    static bool Matches(const QString& Stored, const QString& Typed);
    // Counts the rows of the open data set whose UserPasswd matches the typed password and
    // leaves the data set on the last matching row (or after the last row when none matches).
    static int CountMatches(TDataSet* Users, const QString& Typed);

  private:
    static bool IsHash(const QString& Stored);
};

}  // namespace session
