#include "controls/KOVText.h"
#include "controls/KOVit.h"
#include "forms/FormReader.h"
#include "tests/controls/WindowStandIns.h"

#include "platform/classes/Classes.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Timer.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A shown window with a page of labelled fields, the shape of the designs that users build.
QByteArray DesignWithFields(int pairs) {
    QByteArray text =
        "object frmClientMain: TTestWindow\n  Width = 544\n  Height = 375\n"
        "  Visible = True\n  OnShow = FormShow\n"
        "  object pcData: TPageControl\n    Align = alClient\n    ActivePage = tsEdit\n"
        "    object tsEdit: TTabSheet\n";
    for (int i = 0; i < pairs; ++i) {
        const QByteArray n = QByteArray::number(i);
        text += "      object E" + n + ": TKOVit\n        Left = 120\n        Top = " + n +
                "\n        TabOrder = " + n + "\n        KeyField = 'F" + n +
                "'\n      end\n      object L" + n + ": TKOVText\n        Caption = 'F" + n +
                ":'\n        FocusControl = E" + n +
                "\n        TabOrder = " + QByteArray::number(pairs + i) + "\n      end\n";
    }
    return text + "    end\n  end\n  object HintTime: TTimer\n    Left = 380\n  end\nend\n";
}

// The best of a few runs, so that a busy machine disturbs the figure less.
qint64 ReadingNanoseconds(int pairs) {
    const QByteArray text = DesignWithFields(pairs);
    qint64 best = std::numeric_limits<qint64>::max();
    for (int run = 0; run < 3; ++run) {
        TTestWindow window(nullptr);
        QElapsedTimer clock;
        clock.start();
        ReadComponentFromText(text, &window);
        best = std::min(best, clock.nsecsElapsed());
    }
    return best;
}

// Four times the controls take about four times as long; a cost that grows with the square of
// their number would take sixteen.
TEST(FormReaderScale, ReadingTimeGrowsInProportionToTheNumberOfControls) {
    RegisterClasses({&TKOVit::StaticClass(), &TKOVText::StaticClass(), &TPageControl::StaticClass(),
                     &TTabSheet::StaticClass(), &TTimer::StaticClass()});
    const int pairs = std::max(500, qEnvironmentVariableIntValue("DOSSIVA_SCALE_PAIRS"));
    const qint64 small = ReadingNanoseconds(pairs);
    const qint64 large = ReadingNanoseconds(4 * pairs);
    EXPECT_LT(double(large) / double(small), 8.0)
        << pairs * 2 << " controls: " << small / 1000000 << " ms, " << pairs * 8
        << " controls: " << large / 1000000 << " ms";
}

}  // namespace
