/*
 * Gives each test a new database in its own temporary directory and an open connection reached
 * through the data-link file there. SetUp first calls the virtual BuildDatabase, which
 * SampleFixture overrides to copy the sample database instead of building an empty one, and only
 * then opens FConnection. Query, Open, Exec and Scalar all run on FConnection. Queries are created
 * with FModule as their owner and are kept, except the one Scalar deletes itself. HoldDatabase and
 * ReleaseDatabase are used as a pair: a second raw SQLite connection holds an exclusive lock
 * between them.
 */
#pragma once

// A fresh database from db/schema.sql in a temporary directory, with its data-link file, and a
// connection on it owned by a stand-in data module.

#include "TestPrinting.h"
#include "db/SampleDatabase.h"
#include "platform/classes/Component.h"
#include "platform/data/ADOCommand.h"
#include "platform/data/ADOConnection.h"
#include "platform/data/ADOQuery.h"
#include "platform/data/Field.h"
#include "platform/data/Parameters.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "tests/support/MessageOf.h"
#include "tests/support/SampleDatabaseCopy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <utility>

using TParams = std::initializer_list<std::pair<const char*, Variant>>;

class DataFixture : public ::testing::Test {
  protected:
    // Closes the holding connection if a test called HoldDatabase without ReleaseDatabase;
    // sqlite3_close on a null handle does nothing.
    ~DataFixture() override { sqlite3_close(FHolder); }

    void SetUp() override {
        // If the temporary directory could not be made, ASSERT stops SetUp before any file is
        // written into it.
        ASSERT_TRUE(FDir.isValid());
        BuildDatabase(FDir.path());
        FModule = std::make_unique<TComponent>(nullptr);
        FModule->SetName(QStringLiteral("dmClientMain"));
        // Created with FModule as owner; the fixture keeps only a raw pointer to it.
        FConnection = new TADOConnection(FModule.get());
        FConnection->SetName(QStringLiteral("ADOConnection"));
        FConnection->SetLoginPrompt(false);
        // The connection finds the database through the data-link file that BuildDatabase wrote,
        // not through the database path.
        FConnection->SetConnectionString(QStringLiteral("FILE NAME=") + UdlPath());
        FConnection->Open();
    }

    // The override point for which database lands in dir; the default is the empty schema.
    virtual void BuildDatabase(const QString& dir) { BuildEmptyDatabase(dir); }

    // Another client holds the whole database until ReleaseDatabase; the connection waits a
    // second for it.
    void HoldDatabase() {
        ASSERT_EQ(sqlite3_open_v2(DatabasePath().toUtf8().constData(), &FHolder,
                                  SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(FHolder, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
        FConnection->SetCommandTimeout(1);
    }
    void ReleaseDatabase() {
        // Commit, then close, then reset to null, so the destructor's close has nothing left to
        // do.
        sqlite3_exec(FHolder, "commit", nullptr, nullptr, nullptr);
        sqlite3_close(FHolder);
        FHolder = nullptr;
    }

    QString UdlPath() const { return QDir(FDir.path()).filePath(kDataLinkFile); }
    QString DatabasePath() const { return QDir(FDir.path()).filePath(kSampleDatabaseFile); }

    // A closed query on the connection with the statement and its parameters set.
    TADOQuery* Query(const QString& sql, TParams params = {}) {
        auto* query = new TADOQuery(FModule.get());
        // FCount gives every query a distinct name (qry1, qry2, …) among FModule's owned
        // components.
        query->SetName(QStringLiteral("qry%1").arg(++FCount));
        query->SetConnection(FConnection);
        query->SQL()->SetText(sql);
        for (const auto& [name, value] : params)
            query->Parameters()->ParamByName(QString::fromUtf8(name))->SetValue(value);
        return query;
    }
    TADOQuery* Open(const QString& sql, TParams params = {}) {
        TADOQuery* query = Query(sql, params);
        query->Open();
        return query;
    }
    int Exec(const QString& sql, TParams params = {}) {
        // The command lives on the stack and is gone when Exec returns; the result of Execute is
        // returned as is.
        TADOCommand command(nullptr);
        command.SetConnection(FConnection);
        command.SetCommandText(sql);
        for (const auto& [name, value] : params)
            command.Parameters()->ParamByName(QString::fromUtf8(name))->SetValue(value);
        return command.Execute();
    }
    Variant Scalar(const QString& sql, TParams params = {}) {
        TADOQuery* query = Open(sql, params);
        // Takes only the first column of the first row; an empty result gives Variant::Null()
        // instead of reading a field.
        const Variant value =
            query->IsEmpty() ? Variant::Null() : query->Fields()->Fields(0)->Value();
        // Unlike queries from Open, this one is deleted here, so a long run of Scalar calls leaves
        // no queries behind.
        delete query;
        return value;
    }

    QTemporaryDir FDir;
    std::unique_ptr<TComponent> FModule;
    TADOConnection* FConnection = nullptr;
    sqlite3* FHolder = nullptr;
    int FCount = 0;
};

// A copy of the sample database for each test.
class SampleFixture : public DataFixture {
  protected:
    void BuildDatabase(const QString& dir) override { CopySampleDatabase(dir); }
};
