#include "platform/data/RowIds.h"

#include <limits>

void TRowIds::Append(qint64 id) {
    if (FCount % kRunLength == 0) {
        FRuns.push_back({id, {}, {}});
        FRuns.back().Near.reserve(kRunLength);
    }
    TRun& run = FRuns.back();
    ++FCount;
    if (!run.Whole.empty()) {
        run.Whole.push_back(id);
        return;
    }
    qint64 difference = 0;
    if (!qSubOverflow(id, run.First, &difference) &&
        difference >= std::numeric_limits<qint32>::min() &&
        difference <= std::numeric_limits<qint32>::max()) {
        run.Near.push_back(qint32(difference));
        return;
    }
    run.Whole.reserve(kRunLength);
    for (const qint32 near : run.Near)
        run.Whole.push_back(run.First + near);
    run.Whole.push_back(id);
    run.Near = {};
}

void TRowIds::Clear() {
    FRuns = {};
    FCount = 0;
}
