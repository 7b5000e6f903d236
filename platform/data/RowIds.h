#pragma once

// Row ids in the order they were found, about four bytes each: a million rows' ids are the
// largest part of what a large open result keeps. Ids are held in runs of 4096, each as 32-bit
// differences from its first id, or whole when the run's ids lie too far apart for that.

#include <QtGlobal>

#include <optional>
#include <vector>

class TRowIds {
  public:
    size_t Count() const { return FCount; }
    bool IsEmpty() const { return FCount == 0; }
    qint64 At(size_t index) const {
        const TRun& run = FRuns[index / kRunLength];
        const size_t place = index % kRunLength;
        return run.Whole.empty() ? run.First + run.Near[place] : run.Whole[place];
    }
    qint64 Last() const { return FLast; }
    // The place of an id: found by halving while the ids were appended in ascending order, as a
    // scan of a table finds them, else by going through them all.
    std::optional<size_t> Find(qint64 id) const;

    void Append(qint64 id);
    void Clear();

  private:
    static constexpr size_t kRunLength = 4096;

    struct TRun {
        qint64 First = 0;
        std::vector<qint32> Near;   // differences from First
        std::vector<qint64> Whole;  // in place of Near once one difference does not fit
    };

    std::vector<TRun> FRuns;
    size_t FCount = 0;
    qint64 FLast = 0;
    bool FAscending = true;
};
