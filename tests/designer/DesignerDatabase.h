#pragma once

// The designer's data module on an empty database of its own, connected: the base of the
// designer's fixtures.

#include "designer/ClientMainDataModule.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// The designer's data module without its start-up (the login), for tests that connect it
// themselves.
class TQuietDesignerModule : public designer::TdmClientMain {
  public:
    explicit TQuietDesignerModule(TComponent* AOwner) : TdmClientMain(AOwner) { OnCreate.Clear(); }
};

class DesignerDatabase : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a statement on the module's scratch query.
    void Exec(const char* sql);

    QTemporaryDir dir;
    TComponentPtr<TQuietDesignerModule> module;
};
