/*
 * Builds a database in a temporary directory, connects the designer's data module to it through
 * the data link file written there, and runs statements on the module's scratch query for the
 * fixtures.
 */
#include "tests/designer/DesignerDatabase.h"

#include "db/SampleDatabase.h"
#include "platform/data/ADOConnection.h"
#include "platform/data/ADOQuery.h"

#include <QDir>

void DesignerDatabase::SetUp() {
    ASSERT_TRUE(dir.isValid());
    // Build is virtual, so a derived fixture can put more into the database before the module
    // connects.
    Build(dir.path());
    designer::TdmClientMain::RegisterClasses();
    module.reset(TComponent::Create<TQuietModule<designer::TdmClientMain>>(nullptr));
    module->ADOConnection->SetConnectionString(QStringLiteral("FILE NAME=") +
                                               QDir(dir.path()).filePath(kDataLinkFile));
    module->ADOConnection->Open();
}

void DesignerDatabase::Build(const QString& path) {
    BuildEmptyDatabase(path);
}

void DesignerDatabase::TearDown() {
    module.reset();
}

void DesignerDatabase::Exec(const char* sql) {
    // Closing first lets the same query switch from a select to a statement; ExecSQL runs it
    // without opening a result set.
    module->qrySearch->Close();
    module->qrySearch->SQL()->SetText(QString::fromUtf8(sql));
    module->qrySearch->ExecSQL();
}
