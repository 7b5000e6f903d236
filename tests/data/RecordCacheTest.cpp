// The rows of a result as the cache keeps them: every value back as it was read, in blocks that
// grow, in values too large for a block, and in storage reused from an earlier result.

#include "platform/data/RecordCache.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A result of `rows` rows: n, n / 2, a text and a blob of `size` letters, and a null.
class TRowSource {
  public:
    // Counts n from 1 to rows with a recursive query. The text takes the hex of a zero blob, all
    // '0' digits, replaces each digit with the letter plus n % 7, and cuts it to size. The blob is
    // the same text cast. For example, size 10, n 1 and letter 'A' give ten 'B's; size 0 gives an
    // empty value.
    TRowSource(int rows, int size, char letter = 'A') {
        sqlite3_open(":memory:", &FDb);
        const QByteArray sql =
            "with recursive c(n) as (select 1 union all select n + 1 from c where n < " +
            QByteArray::number(rows) +
            ") select n, n * 0.5, t, cast(t as blob), null from (select n, substr(replace(hex("
            "zeroblob(" +
            QByteArray::number(size / 2 + 1) + ")), '0', char(" + QByteArray::number(letter) +
            " + n % 7)), 1, " + QByteArray::number(size) + ") as t from c)";
        sqlite3_prepare_v2(FDb, sql.constData(), -1, &FStmt, nullptr);
    }
    // The statement is finalized before its connection is closed, because sqlite3_close will not
    // close a connection that still has statements open.
    ~TRowSource() {
        sqlite3_finalize(FStmt);
        sqlite3_close(FDb);
    }

    sqlite3_stmt* Stmt() const { return FStmt; }
    // Returns true only while a row is ready; the end of the result or an error ends the caller's
    // loop.
    bool Step() { return sqlite3_step(FStmt) == SQLITE_ROW; }

  private:
    sqlite3* FDb = nullptr;
    sqlite3_stmt* FStmt = nullptr;
};

constexpr int kColumns = 5;

// Builds the same value TRowSource makes for row n, to compare against what the cache holds.
QByteArray Letters(int n, int size, char letter) {
    return QByteArray(size, char(letter + n % 7));
}

// Reads every row, checking that no row read earlier moves on the way.
void Fill(TRecordCache& cache, int rows, int size, char letter = 'A') {
    TRowSource source(rows, size, letter);
    // Keeps the address of each row right after it is appended. The check after the loop fails if
    // any later append moved an earlier row.
    std::vector<const TCell*> places;
    while (source.Step()) {
        cache.AppendRow(source.Stmt());
        places.push_back(cache.Row(cache.RowCount() - 1));
    }
    ASSERT_EQ(cache.RowCount(), rows);
    for (int i = 0; i < rows; ++i)
        ASSERT_EQ(cache.Row(i), places[size_t(i)]) << i;
}

// Checks each cell's type with ASSERT before reading its value, so a wrong type stops the test
// before the wrong member is read.
void ExpectRow(const TRecordCache& cache, int index, int n, int size, char letter = 'A') {
    SCOPED_TRACE(index);
    const TCell* row = cache.Row(index);
    ASSERT_EQ(row[0].Type, TCellType::Integer);
    EXPECT_EQ(row[0].Int, n);
    ASSERT_EQ(row[1].Type, TCellType::Float);
    EXPECT_EQ(row[1].Float, n * 0.5);
    ASSERT_EQ(row[2].Type, TCellType::Text);
    EXPECT_EQ(row[2].Bytes(), Letters(n, size, letter));
    ASSERT_EQ(row[3].Type, TCellType::Blob);
    EXPECT_EQ(row[3].Bytes(), Letters(n, size, letter));
    EXPECT_TRUE(row[4].IsNull());
}

struct TFillCase {
    const char* Name;
    int Rows;
    int Size;  // of each text and blob
};

// Sizes run from empty values, through small and many rows, to values of one and three mebibytes,
// as the case names describe.
const TFillCase kFillCases[] = {
    {"OneRowOfEmptyValues", 1, 0},
    {"RowsInTheFirstBlock", 10, 10},
    {"BlocksGrowingToLargePages", 20000, 24},
    {"ValuesFillingWholeLargePages", 6, 1024 * 1024},
    {"ValuesTooLargeForAPage", 3, 3 * 1024 * 1024},
};

class RecordCacheFill : public ::testing::TestWithParam<TFillCase> {};

TEST_P(RecordCacheFill, KeepsEveryValueWhereItWasRead) {
    const TFillCase& c = GetParam();
    TRecordCache cache(kColumns);
    Fill(cache, c.Rows, c.Size);
    for (int i = 0; i < c.Rows; ++i)
        ExpectRow(cache, i, i + 1, c.Size);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RecordCacheFill, ::testing::ValuesIn(kFillCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(RecordCache, ReplacedAndDeletedRowsKeepTheOthersInPlace) {
    TRecordCache cache(kColumns);
    Fill(cache, 5, 8);
    const QByteArray large(700 * 1024, 'z');
    std::vector<TCellValue> values(kColumns);
    values[0] = TCellValue::Integer(-3);
    values[2] = TCellValue::Text(large);
    values[3] = TCellValue::Blob("b");
    cache.ReplaceRow(2, values);
    // After row 1 is deleted, the replaced row moves to index 1 but keeps storage 2. The deleted
    // row's storage 1 maps to no index (-1), and storage 4 now sits at index 3.
    cache.DeleteRows({1});
    ASSERT_EQ(cache.RowCount(), 4);
    EXPECT_EQ(cache.StorageOf(1), 2);
    EXPECT_EQ(cache.IndexOfStorage(1), -1);
    EXPECT_EQ(cache.IndexOfStorage(4), 3);
    EXPECT_EQ(cache.Row(1)[0].Int, -3);
    EXPECT_TRUE(cache.Row(1)[1].IsNull());
    EXPECT_EQ(cache.Row(1)[2].Bytes(), large);
    EXPECT_EQ(cache.Row(1)[3].Bytes(), "b");
    for (const auto& [index, n] : {std::pair{0, 1}, {2, 4}, {3, 5}})
        ExpectRow(cache, index, n, 8);
    TRowSource more(1, 8);
    ASSERT_TRUE(more.Step());
    cache.AppendRow(more.Stmt());
    // The new row takes storage 5, not the freed storage 1.
    EXPECT_EQ(cache.StorageOf(4), 5);
    ExpectRow(cache, 4, 1, 8);
    // The indexes refer to positions before the call. With rows at storages 0, 2, 3, 4 and 5,
    // deleting indexes 0, 2 and 4 removes storages 0, 3 and 5, leaving 2 and 4.
    cache.DeleteRows({0, 2, 4});
    ASSERT_EQ(cache.RowCount(), 2);
    EXPECT_EQ(cache.StorageOf(0), 2);
    EXPECT_EQ(cache.StorageOf(1), 4);
    ExpectRow(cache, 1, 5, 8);
}

// Large pages given back by one result are taken by the next; each must hold only its own rows.
TEST(RecordCache, StorageOfAFreedResultServesTheNextOne) {
    constexpr int kRows = 3000;
    constexpr int kSize = 1000;
    auto first = std::make_unique<TRecordCache>(kColumns);
    Fill(*first, kRows, kSize, 'A');
    TRecordCache second(kColumns);
    Fill(second, kRows, kSize, 'H');
    // The first cache is freed after the second is filled, so the third cache can take storage the
    // first gave back.
    first.reset();
    TRecordCache third(kColumns);
    Fill(third, kRows, kSize, 'O');
    // Reset makes the second cache take a new result with the same column count; its new fill must
    // hold none of the old rows.
    second.Reset(kColumns);
    Fill(second, kRows, kSize, 'V');
    // Every seventh row is sampled; the row letters repeat every seven rows too, so each sample
    // has the same letter.
    for (int i = 0; i < kRows; i += 7) {
        ExpectRow(third, i, i + 1, kSize, 'O');
        ExpectRow(second, i, i + 1, kSize, 'V');
    }
}

}  // namespace
