/*
 * Stores row ids in runs of kRunLength and finds their places. Append keeps each run as 32-bit
 * differences from its first id until one difference does not fit, then holds that run as whole
 * ids from then on. It also notes when the ids stop rising strictly, and Find uses that to choose
 * between halving and a full scan.
 */
#include "platform/data/RowIds.h"

#include <algorithm>
#include <iterator>
#include <limits>

// While the ids rise, the run to search is the last one whose first id is not above `id`. Its
// place in FRuns times kRunLength gives the index of its first id: run 2 starts at index 8192.
std::optional<size_t> TRowIds::Find(qint64 id) const {
    if (!FAscending) {
        for (size_t i = 0; i < FCount; ++i) {
            if (At(i) == id)
                return i;
        }
        return std::nullopt;
    }
    const auto after =
        std::upper_bound(FRuns.begin(), FRuns.end(), id,
                         [](qint64 value, const TRun& run) { return value < run.First; });
    if (after == FRuns.begin())
        return std::nullopt;
    const TRun& run = *std::prev(after);
    const size_t base = size_t(std::prev(after) - FRuns.begin()) * kRunLength;
    if (!run.Whole.empty()) {
        const auto it = std::lower_bound(run.Whole.begin(), run.Whole.end(), id);
        if (it == run.Whole.end() || *it != id)
            return std::nullopt;
        return base + size_t(it - run.Whole.begin());
    }
    // Within the run the difference from its first id fits, and the differences ascend too.
    qint64 difference = 0;
    if (qSubOverflow(id, run.First, &difference) || difference > std::numeric_limits<qint32>::max())
        return std::nullopt;
    const auto it = std::lower_bound(run.Near.begin(), run.Near.end(), qint32(difference));
    if (it == run.Near.end() || *it != difference)
        return std::nullopt;
    return base + size_t(it - run.Near.begin());
}

void TRowIds::Append(qint64 id) {
    // An id equal to or below the previous one, a repeat included, ends the rising order. Only
    // Clear restores it.
    if (FCount > 0 && id <= FLast)
        FAscending = false;
    FLast = id;
    // Every kRunLength-th id begins a new run with itself as First, so its own difference is 0.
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
    // With First 10 and id 10 + 2^31, the difference exceeds the qint32 maximum. The run's earlier
    // ids are rebuilt whole, and Near is emptied.
    run.Whole.reserve(kRunLength);
    for (const qint32 near : run.Near)
        run.Whole.push_back(run.First + near);
    run.Whole.push_back(id);
    run.Near = {};
}

void TRowIds::Clear() {
    FRuns = {};
    FCount = 0;
    FAscending = true;
}
