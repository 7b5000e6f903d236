#pragma once

// The designer's data module on an empty database of its own, connected: the base of the
// designer's fixtures.

#include "designer/ClientMainDataModule.h"
#include "tests/support/QuietModule.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class DesignerDatabase : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Makes the database in the fixture's directory; an empty one unless a fixture wants more.
    virtual void Build(const QString& path);

    // Runs a statement on the module's scratch query.
    void Exec(const char* sql);

    QTemporaryDir dir;
    TComponentPtr<TQuietModule<designer::TdmClientMain>> module;
};
