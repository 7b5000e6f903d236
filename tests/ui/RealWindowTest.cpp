// Windows on a real X server, with and without a window manager: titles, close requests and the
// order of activation and clicks, as the X server and the window manager deliver them. Run
// under xvfb-run with xdotool; on other platforms these tests skip.

#include "StdControlsSupport.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/StdCtrls.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString Output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString WindowId(const TCustomForm* form) {
    return QString::number(form->Widget()->winId());
}

// A window manager announces itself on the root window.
bool WindowManagerRuns() {
    return Output("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id");
}

// Clicks through the X server at a point of the control, in its own coordinates.
void ClickAt(const TControl* control, QPoint point) {
    const TCustomForm* form = GetParentForm(const_cast<TControl*>(control));
    const QPoint at = control->Widget()->mapTo(form->Widget(), point);
    ASSERT_EQ(QProcess::execute("xdotool",
                                {"mousemove", "--window", WindowId(form), QString::number(at.x()),
                                 QString::number(at.y()), "click", "1"}),
              0);
}

class RealWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs a real X server";
    }

    static void ShowAndWait(TForm* form) {
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
    }
};

TEST_F(RealWindowTest, TitleIsExactlyTheCaption) {
    Application->SetTitle("Dossiva");
    TForm form(nullptr);
    form.SetCaption(u"Bejelentkez\u00e9s"_qs);
    ASSERT_NO_FATAL_FAILURE(ShowAndWait(&form));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return Output("xdotool", {"getwindowname", WindowId(&form)}) == u"Bejelentkez\u00e9s"_qs;
    })) << Output("xdotool", {"getwindowname", WindowId(&form)}).toStdString();
}

// Whether the Motif hints that the window carries let a window manager offer to close it.
bool OffersClose(const TCustomForm* form) {
    const QString hints = Output("xprop", {"-id", WindowId(form), "_MOTIF_WM_HINTS"});
    const QStringList values = hints.section(QLatin1Char('='), 1).split(QLatin1Char(','));
    if (values.size() < 2)
        return true;
    const uint flags = values.at(0).trimmed().toUInt(nullptr, 16);
    const uint functions = values.at(1).trimmed().toUInt(nullptr, 16);
    constexpr uint kFunctionsGiven = 0x1, kAllBut = 0x1, kClose = 0x20;
    if (!(flags & kFunctionsGiven))
        return true;
    return functions & kAllBut ? !(functions & kClose) : (functions & kClose) != 0;
}

// The designer's palette and property page are tool windows without a system menu: no close
// box, and a close request (Alt+F4 under a window manager) leaves them on the screen.
TEST_F(RealWindowTest, WindowWithoutCloseBoxOffersNoCloseAndStaysOnAltF4) {
    const bool manager = WindowManagerRuns();
    const struct {
        TFormBorderStyle Style;
        TBorderIcons Icons;
        bool Closes;
    } cases[] = {{TFormBorderStyle::bsToolWindow, {}, false},
                 {TFormBorderStyle::bsSizeToolWin,
                  {TBorderIcon::biMinimize, TBorderIcon::biMaximize},
                  false},
                 {TFormBorderStyle::bsSizeable, {TBorderIcon::biSystemMenu}, true}};
    for (const auto& c : cases) {
        TForm form(nullptr);
        form.SetBorderStyle(c.Style);
        form.SetBorderIcons(c.Icons);
        form.SetBounds(100, 100, 240, 120);
        ASSERT_NO_FATAL_FAILURE(ShowAndWait(&form));
        EXPECT_EQ(OffersClose(&form), c.Closes) << int(c.Style);
        if (!manager)
            continue;
        ASSERT_EQ(QProcess::execute("xdotool", {"windowactivate", "--sync", WindowId(&form)}), 0);
        ASSERT_EQ(QProcess::execute("xdotool", {"key", "alt+F4"}), 0);
        if (c.Closes)
            EXPECT_TRUE(QTest::qWaitFor([&] { return !form.Showing(); })) << int(c.Style);
        else
            QTest::qWait(500);
        EXPECT_EQ(form.Showing(), !c.Closes) << int(c.Style);
        EXPECT_EQ(form.Widget()->isVisible(), !c.Closes) << int(c.Style);
    }
}

// A click in another window comes after the deactivation of the window that was active, and
// after what its OnDeactivate handler does, whatever order the X server's events arrive in.
TEST_F(RealWindowTest, DeactivationIsOverBeforeAClickInAnotherWindow) {
    QStringList log;
    TForm page(nullptr);
    page.SetBorderStyle(TFormBorderStyle::bsSizeToolWin);
    page.SetBorderIcons({TBorderIcon::biMinimize, TBorderIcon::biMaximize});
    page.SetBounds(40, 200, 176, 200);
    auto* edit = TComponent::Create<TEdit>(&page);
    edit->SetParent(&page);
    page.OnActivate = [&log](TObject*) { log << "page activated"; };
    page.OnDeactivate = [&log](TObject*) { log << "page deactivated"; };

    TForm palette(nullptr);
    palette.SetBorderStyle(TFormBorderStyle::bsToolWindow);
    palette.SetBorderIcons({});
    palette.SetBounds(300, 100, 236, 55);
    auto* save = TComponent::Create<TSpeedButton>(&palette);
    save->SetParent(&palette);
    save->SetBounds(203, 0, 21, 20);
    save->OnClick = [&log](TObject*) { log << "save clicked"; };
    palette.OnActivate = [&log](TObject*) { log << "palette activated"; };

    ASSERT_NO_FATAL_FAILURE(ShowAndWait(&palette));
    ASSERT_NO_FATAL_FAILURE(ShowAndWait(&page));
    for (int round = 0; round < 3; ++round) {
        ASSERT_NO_FATAL_FAILURE(ClickAt(edit, QPoint(5, 5)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return page.Active() && edit->Focused(); }));
        // What the X server still has to say about the windows' focus comes first.
        QTest::qWait(300);
        ASSERT_TRUE(page.Active());
        log.clear();
        ASSERT_NO_FATAL_FAILURE(ClickAt(save, QPoint(10, 10)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains("save clicked"); }));
        QTest::qWait(200);
        EXPECT_EQ(log, QStringList({"page deactivated", "palette activated", "save clicked"}))
            << round;
    }
}

}  // namespace
