#include "controls/KOVText.h"
#include "controls/KOVit.h"
#include "forms/FormReader.h"
#include "tests/controls/WindowStandIns.h"
#include "tests/support/FieldsDesign.h"

#include "platform/classes/Classes.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Timer.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The best of a few runs, so that a busy machine disturbs the figure less.
qint64 ReadingNanoseconds(int pairs) {
    const QByteArray text = DesignWithFields(pairs, "TTestWindow");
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
