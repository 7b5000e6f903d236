#pragma once

// The login of both programs: the user rows of one login name, of which exactly one must match
// the typed password. The statement names the login only, so that UserPasswd may hold a hash.

#include <QString>

class TADOQuery;

namespace session {

// Gives the query the login statement and declares its @UserLogin parameter.
void PrepareLogin(TADOQuery* Query);
// Runs the login on the query. True when exactly one user row matches; the query then stands on
// it. Otherwise the refusal is reported under the program's name.
bool LogIn(TADOQuery* Query, const QString& LoginName, const QString& Password,
           const char* Program);
// One line with the program's name and the reason on standard error, since start-up ends
// without a message box.
void ReportStartupFailure(const char* Program, const QString& Reason);

}  // namespace session
