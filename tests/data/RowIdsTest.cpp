// Row ids kept compactly give back every id as it was appended, however far apart they lie, and
// find the place of each.

#include "platform/data/RowIds.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace {

constexpr qint64 kMin = std::numeric_limits<qint64>::min();
constexpr qint64 kMax = std::numeric_limits<qint64>::max();

// Returns count ids, starting at first and moving by step each time; a negative step gives falling
// ids.
std::vector<qint64> Steps(qint64 first, qint64 step, int count) {
    std::vector<qint64> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(first + step * i);
    return ids;
}

// Ids near together, then one too far from the run's first to be a 32-bit difference.
std::vector<qint64> NearThenFar() {
    // Ids 1 to 5000, then 2^40, then 6000 down to 3001. The far id sits between near ones, and ids
    // 3001 to 5000 appear twice.
    std::vector<qint64> ids = Steps(1, 1, 5000);
    ids.push_back(qint64(1) << 40);
    for (const qint64 id : Steps(6000, -1, 3000))
        ids.push_back(id);
    return ids;
}

TEST(RowIdsTest, GivesBackEveryIdAppended) {
    const struct {
        const char* Name;
        std::vector<qint64> Ids;
    } cases[] = {
        {"dense, over several runs", Steps(1, 1, 10000)},
        {"rising in steps, as ranges find them", Steps(-50000, 7, 12000)},
        {"falling", Steps(20000, -3, 9000)},
        {"as far apart as a 32-bit difference goes", Steps(-7, 0x7fffffff, 4097)},
        {"too far apart", Steps(0, qint64(1) << 33, 5000)},
        {"too far apart, falling", Steps(0, -(qint64(1) << 33), 5000)},
        {"near, then far within a run", NearThenFar()},
        {"the extremes", {kMin, kMax, 0, -1, kMin + 1, kMax - 1, 1}},
        {"one", {42}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TRowIds ids;
        for (const qint64 id : c.Ids)
            ids.Append(id);
        ASSERT_EQ(ids.Count(), c.Ids.size());
        EXPECT_EQ(ids.Last(), c.Ids.back());
        for (size_t i = 0; i < c.Ids.size(); ++i)
            ASSERT_EQ(ids.At(i), c.Ids[i]) << "at " << i;
        // emplace keeps the first place an id was seen, so a repeated id, as in NearThenFar, must
        // be found at its first place.
        std::map<qint64, size_t> held;  // the first place of each id
        for (size_t i = 0; i < c.Ids.size(); ++i)
            held.emplace(c.Ids[i], i);
        for (const auto& [id, place] : held) {
            ASSERT_EQ(ids.Find(id), std::optional<size_t>(place)) << id;
            // Near misses just beside a held id must not be found. The bound checks keep id - 1
            // and id + 1 from overflowing at the extremes.
            if (id > kMin && !held.contains(id - 1)) {
                ASSERT_EQ(ids.Find(id - 1), std::nullopt) << id - 1;
            }
            if (id < kMax && !held.contains(id + 1)) {
                ASSERT_EQ(ids.Find(id + 1), std::nullopt) << id + 1;
            }
        }
    }
}

TEST(RowIdsTest, ClearedStartsAgain) {
    TRowIds ids;
    // Fills with ids near the maximum, then after Clear appends -5 and the minimum. Both must come
    // back exactly, so nothing from before Clear may carry over.
    for (const qint64 id : Steps(kMax - 10000, 1, 5000))
        ids.Append(id);
    ids.Clear();
    EXPECT_TRUE(ids.IsEmpty());
    ids.Append(-5);
    ids.Append(kMin);
    ASSERT_EQ(ids.Count(), 2u);
    EXPECT_EQ(ids.At(0), -5);
    EXPECT_EQ(ids.At(1), kMin);
}

}  // namespace
