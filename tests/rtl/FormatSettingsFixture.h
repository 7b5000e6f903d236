#pragma once

#include "platform/rtl/SysUtils.h"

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

// Runs a call that must throw E and gives its message.
template <typename E, typename F>
QString MessageOf(F call) {
    try {
        call();
    } catch (const E& e) {
        return e.Message();
    }
    return QStringLiteral("<no exception>");
}
