// Keys from a real X server take another road into Qt than QtTest's events do (shortcut
// override first, then the key through the window). Run under xvfb-run with xdotool; on other
// platforms these tests skip.

#include "StdControlsSupport.h"

#include "platform/ui/StdCtrls.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class RealKeyboardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs a real X server";
        login = window.Place(new TEdit(window.Form()), 8, 27);
        password = window.Place(new TEdit(window.Form()), 8, 75);
        password->SetPasswordChar('*');
        ok = window.Place(new TButton(window.Form()), 70, 115);
        ok->SetDefault(true);
        ok->SetModalResult(mrOk);
        cancel = window.Place(new TButton(window.Form()), 150, 115);
        cancel->SetCancel(true);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.Form()->Widget()));
        login->SetFocus();
    }

    // Sends the keys through the X server and waits until Qt has handled them.
    static void Keys(const QStringList& keys) {
        ASSERT_EQ(QProcess::execute("xdotool", QStringList{"key", "--delay", "30"} + keys), 0);
        QTest::qWait(200);
    }

    TShownWindow window{233, 149};
    TEdit* login = nullptr;
    TEdit* password = nullptr;
    TButton* ok = nullptr;
    TButton* cancel = nullptr;
};

TEST_F(RealKeyboardTest, TabWalksTheDialogAndLeavesTheButtons) {
    const QList<std::pair<QString, TWinControl*>> steps = {
        {"Tab", password}, {"Tab", ok},           {"Tab", cancel},
        {"Tab", login},    {"shift+Tab", cancel}, {"shift+Tab", ok}};
    for (const auto& [key, expected] : steps) {
        Keys({key});
        EXPECT_TRUE(expected->Focused())
            << key.toStdString() << " to " << expected->Name().toStdString();
    }
}

TEST_F(RealKeyboardTest, TypedPasswordShowsItsCharacter) {
    Keys({"Tab", "t", "i", "t", "o", "k"});
    EXPECT_EQ(password->Text(), "titok");
    EXPECT_EQ(static_cast<QLineEdit*>(password->Widget())->displayText(), "*****");
}

}  // namespace
