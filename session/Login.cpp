/*
 * Prepares and runs the login query, counts the user rows whose stored password matches, and
 * reports refusals on standard error. LogIn rebuilds the statement through PrepareLogin on every
 * call, binds the login name, opens the query and hands it to TPasswordCheck::CountMatches, which
 * also moves the query onto the matching row.
 */
#include "session/Login.h"

#include "platform/classes/StringList.h"
#include "platform/data/ADOQuery.h"
#include "platform/data/Parameters.h"
#include "session/PasswordCheck.h"

#include <cstdio>

namespace session {

namespace {

const char* const kLoginStatement =
    "Select UserTable.*, UserGroup.FormData From UserTable, UserGroup Where "
    "UserTable.UserGroupID = UserGroup.UserGroupID and UserTable.UserLogin = :@UserLogin";

}  // namespace

void PrepareLogin(TADOQuery* Query) {
    Query->Close();
    // The query is closed before its SQL is replaced and its parameter redeclared.
    Query->SQL()->SetText(QString::fromLatin1(kLoginStatement));
    TParameter* login = Query->Parameters()->ParamByName(QStringLiteral("@UserLogin"));
    login->SetDataType(TFieldType::ftFixedChar);
    login->SetSize(510);
    login->SetAttributes({TParameterAttribute::paNullable});
}

bool LogIn(TADOQuery* Query, const QString& LoginName, const QString& Password,
           const char* Program) {
    PrepareLogin(Query);
    Query->Parameters()->ParamByName(QStringLiteral("@UserLogin"))->SetValue(LoginName);
    Query->Open();
    // Zero means no row matched and more than one means the match is ambiguous; both are refused,
    // with the count in the reason.
    const int matches = TPasswordCheck::CountMatches(Query, Password);
    if (matches == 1)
        return true;
    ReportStartupFailure(
        Program,
        QStringLiteral("login refused: %1 users match the login name and password").arg(matches));
    return false;
}

void ReportStartupFailure(const char* Program, const QString& Reason) {
    std::fprintf(stderr, "%s: %s\n", Program, Reason.toUtf8().constData());
    std::fflush(stderr);
}

}  // namespace session
