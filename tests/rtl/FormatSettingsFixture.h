#pragma once

#include "platform/rtl/SysUtils.h"
#include "tests/support/MessageOf.h"

#include <gtest/gtest.h>

// Every test starts from known settings and leaves the process's own ones as they were.
class FormatSettingsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        FSaved = FormatSettings();
        FormatSettings() = TFormatSettings{u'.', u'-', QStringLiteral("yyyy-mm-dd")};
    }
    void TearDown() override { FormatSettings() = FSaved; }

  private:
    TFormatSettings FSaved;
};
