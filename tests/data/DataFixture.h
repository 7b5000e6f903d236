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

#include <memory>
#include <utility>

using TParams = std::initializer_list<std::pair<const char*, Variant>>;

class DataFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        BuildDatabase(FDir.path());
        FModule = std::make_unique<TComponent>(nullptr);
        FModule->SetName(QStringLiteral("dmClientMain"));
        FConnection = new TADOConnection(FModule.get());
        FConnection->SetName(QStringLiteral("ADOConnection"));
        FConnection->SetLoginPrompt(false);
        FConnection->SetConnectionString(QStringLiteral("FILE NAME=") + UdlPath());
        FConnection->Open();
    }

    virtual void BuildDatabase(const QString& dir) { BuildEmptyDatabase(dir); }

    QString UdlPath() const { return QDir(FDir.path()).filePath(kDataLinkFile); }
    QString DatabasePath() const { return QDir(FDir.path()).filePath(kSampleDatabaseFile); }

    // A closed query on the connection with the statement and its parameters set.
    TADOQuery* Query(const QString& sql, TParams params = {}) {
        auto* query = new TADOQuery(FModule.get());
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
        TADOCommand command(nullptr);
        command.SetConnection(FConnection);
        command.SetCommandText(sql);
        for (const auto& [name, value] : params)
            command.Parameters()->ParamByName(QString::fromUtf8(name))->SetValue(value);
        return command.Execute();
    }
    Variant Scalar(const QString& sql, TParams params = {}) {
        TADOQuery* query = Open(sql, params);
        const Variant value =
            query->IsEmpty() ? Variant::Null() : query->Fields()->Fields(0)->Value();
        delete query;
        return value;
    }

    QTemporaryDir FDir;
    std::unique_ptr<TComponent> FModule;
    TADOConnection* FConnection = nullptr;
    int FCount = 0;
};

// A copy of the sample database for each test.
class SampleFixture : public DataFixture {
  protected:
    void BuildDatabase(const QString& dir) override { CopySampleDatabase(dir); }
};
