#pragma once

// The rows of an open result, held compactly: one 16-byte cell per value, each row's cells
// followed by its texts and binary values in large shared blocks, where they never move. Rows
// keep their storage place for their whole life, which bookmarks rely on; deleting a row only
// takes it out of the order.
//
// A large result may instead be held by its row ids alone (a keyset): its rows are read by id,
// a batch at a time, as they are reached, and only the batches read last stay in memory. A row
// read so shows the values stored now; one that is no longer stored is gone: it keeps its id and
// reads as nulls otherwise.
//
// The ids themselves may be found a range of row ids at a time, up to the highest row id of
// the table when the result opened: a row that another connection stores later does not join,
// and each range's rows are those that match when the range is read. Asking for the number of
// rows reads every range; asking whether a row is there reads only as far as that row.

#include "platform/data/RowIds.h"

#include <QByteArray>
#include <QByteArrayView>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3_stmt;
struct sqlite3_value;
class TSqliteStatement;

enum class TCellType : quint8 { Null, Integer, Float, Text, Blob };

// A view of one value; Text is UTF-8.
struct TCell {
    union {
        qint64 Int = 0;
        double Float;
        const char* Data;
    };
    quint32 Size = 0;
    TCellType Type = TCellType::Null;

    bool IsNull() const { return Type == TCellType::Null; }
    QByteArrayView Bytes() const { return QByteArrayView(Data, Size); }
};

// An owned value, for rows being edited and calculated fields.
struct TCellValue {
    TCellType Type = TCellType::Null;
    qint64 Int = 0;
    double Float = 0;
    QByteArray Bytes;

    static TCellValue Null() { return {}; }
    static TCellValue Integer(qint64 value) { return {TCellType::Integer, value, 0, {}}; }
    static TCellValue Real(double value) { return {TCellType::Float, 0, value, {}}; }
    static TCellValue Text(QByteArray utf8) { return {TCellType::Text, 0, 0, std::move(utf8)}; }
    static TCellValue Blob(QByteArray bytes) { return {TCellType::Blob, 0, 0, std::move(bytes)}; }
    static TCellValue Of(const TCell& cell);
    // A view of the value that lasts until its statement moves on.
    static TCell ViewOf(sqlite3_value* value);

    TCell View() const;
};

class TRecordCache {
  public:
    explicit TRecordCache(int columnCount = 0);
    ~TRecordCache();
    TRecordCache(const TRecordCache&) = delete;
    TRecordCache& operator=(const TRecordCache&) = delete;

    // The rows of a keyset are read by this many ids at a time: each read takes the database's
    // lock anew, which costs as much as reading a hundred rows.
    static constexpr int KeysetBatch = 256;

    int ColumnCount() const { return FColumnCount; }
    // Rows in their current order; every range of ids is read first.
    int RowCount() const {
        ReadAllIds();
        return KnownRowCount();
    }
    // The rows found so far.
    int KnownRowCount() const { return FReordered ? int(FOrder.size()) : StorageCount(); }
    // Whether the row at `index` is there, reading ids only up to it.
    bool HasRow(int index) const {
        while (index >= KnownRowCount() && ReadMoreIds()) {
        }
        return index >= 0 && index < KnownRowCount();
    }
    bool AllIdsRead() const { return !FIdSource; }
    // Reads the ids of the next range; false when none was left to read.
    bool ReadMoreIds() const;
    // The same without waiting for a database that another connection holds: false when it
    // found the database so and read nothing.
    bool TryReadMoreIds() const;
    // Reads every range left.
    void ReadAllIds() const;
    // Stays valid while fewer than a few thousand other rows are read.
    const TCell* Row(int index) const {
        const int storage = StorageOf(index);
        return FKeyset ? KeysetRow(storage) : FRows[size_t(storage)];
    }
    // Whether the row at `index` was no longer stored when a keyset last read it.
    bool RowGone(int index) const;
    // The storage place of the row at an index, and back (-1 once the row is deleted).
    int StorageOf(int index) const { return FReordered ? FOrder[size_t(index)] : index; }
    int IndexOfStorage(int storage) const;

    // Copies the statement's current row.
    void AppendRow(sqlite3_stmt* stmt);
    // Holds the rows by their ids from now on. `reader` takes KeysetBatch ids as its parameters
    // (null for none) and gives each row found: its id, then its values; `spanReader` does the
    // same for the rows whose ids lie from its first parameter to its second, and may be null.
    // `idColumn` is the column that holds the row id, or -1.
    void SetKeyset(TRowIds ids, std::unique_ptr<TSqliteStatement> reader,
                   std::unique_ptr<TSqliteStatement> spanReader, int idColumn);
    // The keyset's further ids: the statement that `prepareIds` makes when the first range is
    // read gives those within a range of row ids, parameters number `lowNumber` (left out) and
    // `lowNumber + 1` (taken in), in any order; the ranges begin past `after` and end at `last`.
    void SetIdSource(std::function<std::unique_ptr<TSqliteStatement>()> prepareIds, int lowNumber,
                     qint64 after, qint64 last);
    // The index of the row whose id is `id`, or -1; nothing when `column` is not the column of
    // a keyset's row ids. An id among those found is looked up in memory; one past them costs
    // one look-up in the database, and the ids up to it are read only when the row is there.
    std::optional<int> IndexOfId(int column, qint64 id) const;
    void ReplaceRow(int index, const std::vector<TCellValue>& values);
    // Takes the rows at these indexes (ascending) out of the order.
    void DeleteRows(const std::vector<int>& indexes);
    // The id of the row at an index when `column` holds a keyset's row ids, known without
    // reading the row; nothing otherwise.
    std::optional<qint64> RowIdOf(int index, int column) const;
    // Forgets every row; the next rows have `columnCount` values.
    void Reset(int columnCount);

    // Told the storage places of rows whose values a keyset no longer holds in memory.
    std::function<void(int first, int count)> OnRowsDropped;
    // Told when a range of ids added rows at the end.
    std::function<void()> OnRowsFound;

  private:
    struct TBlock {
        char* Data;
        size_t Size;
        bool Unit;  // from the pool of units
    };

    TCell* NewCells();
    const char* Store(const void* data, size_t size);
    void NewBlock(size_t size);
    char* Allocate(size_t size);
    void Release();
    int StorageCount() const { return FKeyset ? int(FIds.Count()) : int(FRows.size()); }
    const TCell* KeysetRow(int storage) const;
    // Reads the ids of the rows past the last range up to `high`.
    void ReadRange(qint64 high) const;
    qint64 NextHigh() const;
    // Whether the row of that id is among those that the ranges still to be read hold.
    bool RangesHold(qint64 id) const;
    void ReadBatch(int batch) const;
    void DropBatch(int batch) const;
    // Drops the batch if it is in memory, so that it is read again when next reached.
    void ForgetBatch(int batch) const;

    struct TIdSource {
        std::function<std::unique_ptr<TSqliteStatement>()> PrepareIds;
        std::unique_ptr<TSqliteStatement> Ids;  // null until the first range is read
        int LowNumber = 0;
        qint64 After = 0;
        qint64 Last = 0;
        quint64 Width = 0;     // of the next range, made to take about the same time each
        qint64 Overhead = -1;  // nanoseconds before the first row, the least seen
    };

    struct TBatch {
        std::vector<TCell> Cells;
        std::vector<char> Bytes;  // the texts and binary values of the cells
        std::vector<bool> Gone;   // by place in the batch
    };

    int FColumnCount = 0;
    std::vector<TCell*> FRows;  // by storage place
    // The order of the rows once one is deleted; until then it is the storage order.
    mutable std::vector<int> FOrder;
    bool FReordered = false;
    std::vector<TBlock> FBlocks;
    char* FFree = nullptr;
    size_t FLeft = 0;
    size_t FNextBlockSize = 0;

    bool FKeyset = false;
    mutable TRowIds FIds;                          // by storage place
    mutable std::unique_ptr<TIdSource> FIdSource;  // null once every id is read
    std::unique_ptr<TSqliteStatement> FReader;
    std::unique_ptr<TSqliteStatement> FSpanReader;
    int FIdColumn = -1;
    mutable std::vector<std::unique_ptr<TBatch>> FBatches;  // by batch number; null until read
    mutable std::deque<int> FBatchesRead;                   // oldest first
};
