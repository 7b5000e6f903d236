// dossiva_data_insert_worker <data-link file> <rows> <tag>: inserts <rows> dictionary entries
// named "<tag>-<n>", each read back through "Select @@IDENTITY"; exits 1 at the first identity
// that names another row.

#include "platform/data/ADOCommand.h"
#include "platform/data/ADOConnection.h"
#include "platform/data/ADOQuery.h"
#include "platform/data/Field.h"
#include "platform/data/Fields.h"
#include "platform/data/Parameters.h"
#include "platform/rtl/SysUtils.h"

#include <cstdio>

// Exit codes: 2 for a wrong argument count, 1 for an identity naming another row or any Exception
// thrown, 0 once every row checked out.
int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    const QString tag = QString::fromLocal8Bit(argv[3]);
    try {
        TADOConnection connection(nullptr);
        // The first argument names the data-link file the connection opens.
        connection.SetConnectionString(QStringLiteral("FILE NAME=") +
                                       QString::fromLocal8Bit(argv[1]));
        connection.Open();
        TADOCommand insert(nullptr);
        insert.SetConnection(&connection);
        insert.SetCommandText(QStringLiteral(
            "insert into Dictionary (Caption, DictionaryGroupID) values (:Caption, :Group)"));
        TADOQuery identity(nullptr);
        identity.SetConnection(&connection);
        identity.SQL()->SetText(QStringLiteral("Select @@IDENTITY"));
        TADOQuery check(nullptr);
        check.SetConnection(&connection);
        check.SQL()->SetText(
            QStringLiteral("select Caption from Dictionary where DictionaryID = :id"));
        // The count goes through toInt, so text that is not a number gives 0 rows and a plain exit
        // 0.
        const int rows = QString::fromLocal8Bit(argv[2]).toInt();
        for (int i = 0; i < rows; ++i) {
            // Captions join tag and number, e.g. tag "w" with i = 3 gives "w-3", so each row this
            // process writes can be told apart from others'.
            const QString caption = QStringLiteral("%1-%2").arg(tag).arg(i);
            insert.Parameters()->ParamByName(QStringLiteral("Caption"))->SetValue(caption);
            insert.Parameters()->ParamByName(QStringLiteral("Group"))->SetValue(1);
            insert.Execute();
            // Closing first makes Open run the statement again for the insert just made.
            identity.Close();
            identity.Open();
            check.Close();
            check.Parameters()
                ->ParamByName(QStringLiteral("id"))
                ->SetValue(identity.Fields()->Fields(0)->Value());
            check.Open();
            // The id read back must select the caption just inserted; any other caption means
            // @@IDENTITY returned another row's id.
            if (check.Fields()->Fields(0)->AsString() != caption) {
                std::fprintf(stderr, "%s: identity names another row\n", qPrintable(caption));
                return 1;
            }
        }
    } catch (const Exception& e) {
        // The tag tells which worker failed.
        std::fprintf(stderr, "%s: %s\n", qPrintable(tag), e.what());
        return 1;
    }
    return 0;
}
