#include "platform/data/RecordCache.h"

#include "platform/data/SqliteDatabase.h"
#include "platform/data/SqliteStatement.h"
#include "platform/rtl/SysUtils.h"

#include <QElapsedTimer>

#include <sqlite3.h>

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <numeric>

namespace {

// Blocks grow from the first size to the unit; a large result then takes one unit after another,
// and a value too large for a unit gets a block of its own.
constexpr size_t kFirstBlockSize = 16 * 1024;
constexpr size_t kUnit = 2 * 1024 * 1024;
constexpr size_t kOwnBlockSize = kUnit / 4;

// Batches of a keyset kept in memory: enough for the rows on screen many times over.
constexpr size_t kBatchesKept = 8;

// A range of row ids is read in about this time, short enough not to hold up the user or
// another connection's change; the first range is this wide. A statement that costs much
// before its first row (a long list of values to look up) gets ranges a few times that cost,
// up to the longest.
constexpr qint64 kRangeNanoseconds = 8'000'000;
constexpr qint64 kLongestRangeNanoseconds = 64'000'000;
constexpr quint64 kFirstRangeWidth = 4096;

// Units lie on large pages and, once freed, wait here for the next large result (up to enough
// for about a hundred thousand rows of twenty values) instead of going back to the system: on
// some machines faulting fresh pages in costs more than reading the rows into them.
class TUnitPool {
  public:
    char* Take() {
        {
            const std::lock_guard lock(FMutex);
            if (FCount > 0)
                return FUnits[--FCount];
        }
        void* unit = std::aligned_alloc(kUnit, kUnit);
#ifdef MADV_HUGEPAGE
        if (unit)
            madvise(unit, kUnit, MADV_HUGEPAGE);
#endif
        return static_cast<char*>(unit);
    }
    void Give(char* unit) {
        {
            const std::lock_guard lock(FMutex);
            if (FCount < kMaxUnits) {
                FUnits[FCount++] = unit;
                return;
            }
        }
        std::free(unit);
    }

  private:
    static constexpr int kMaxUnits = 32;
    std::mutex FMutex;
    char* FUnits[kMaxUnits] = {};
    int FCount = 0;
};

// Never destroyed: caches may be released while static objects are torn down.
constinit TUnitPool gUnitPool;

}  // namespace

TCellValue TCellValue::Of(const TCell& cell) {
    switch (cell.Type) {
        case TCellType::Integer:
            return Integer(cell.Int);
        case TCellType::Float:
            return Real(cell.Float);
        case TCellType::Text:
            return Text(QByteArray(cell.Data, cell.Size));
        case TCellType::Blob:
            return Blob(QByteArray(cell.Data, cell.Size));
        case TCellType::Null:
            break;
    }
    return Null();
}

TCell TCellValue::View() const {
    TCell cell;
    cell.Type = Type;
    switch (Type) {
        case TCellType::Integer:
            cell.Int = Int;
            break;
        case TCellType::Float:
            cell.Float = Float;
            break;
        case TCellType::Text:
        case TCellType::Blob:
            cell.Data = Bytes.constData();
            cell.Size = quint32(Bytes.size());
            break;
        case TCellType::Null:
            break;
    }
    return cell;
}

TRecordCache::TRecordCache(int columnCount) : FColumnCount(columnCount) {}

TRecordCache::~TRecordCache() {
    Release();
}

int TRecordCache::IndexOfStorage(int storage) const {
    if (!FReordered)
        return storage >= 0 && storage < StorageCount() ? storage : -1;
    const auto it = std::find(FOrder.begin(), FOrder.end(), storage);
    return it == FOrder.end() ? -1 : int(it - FOrder.begin());
}

TCell TCellValue::ViewOf(sqlite3_value* value) {
    TCell cell;
    switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER:
            cell.Type = TCellType::Integer;
            cell.Int = sqlite3_value_int64(value);
            break;
        case SQLITE_FLOAT:
            cell.Type = TCellType::Float;
            cell.Float = sqlite3_value_double(value);
            break;
        case SQLITE_TEXT:
            cell.Type = TCellType::Text;
            cell.Data = reinterpret_cast<const char*>(sqlite3_value_text(value));
            cell.Size = quint32(sqlite3_value_bytes(value));
            break;
        case SQLITE_BLOB:
            cell.Type = TCellType::Blob;
            cell.Data = static_cast<const char*>(sqlite3_value_blob(value));
            cell.Size = quint32(sqlite3_value_bytes(value));
            break;
        default:
            break;
    }
    return cell;
}

void TRecordCache::AppendRow(sqlite3_stmt* stmt) {
    Q_ASSERT(!FKeyset);
    TCell* cell = NewCells();
    if (FReordered)
        FOrder.push_back(int(FRows.size()));
    FRows.push_back(cell);
    // One look-up of the column's value instead of one per question asked of it; the statement
    // is stepped on this thread only.
    for (int i = 0; i < FColumnCount; ++i, ++cell) {
        *cell = TCellValue::ViewOf(sqlite3_column_value(stmt, i));
        if (cell->Type == TCellType::Text || cell->Type == TCellType::Blob)
            cell->Data = Store(cell->Data, cell->Size);
    }
}

void TRecordCache::SetKeyset(TRowIds ids, std::unique_ptr<TSqliteStatement> reader,
                             std::unique_ptr<TSqliteStatement> spanReader, int idColumn) {
    Reset(FColumnCount);
    FKeyset = true;
    FIds = std::move(ids);
    FReader = std::move(reader);
    FSpanReader = std::move(spanReader);
    FIdColumn = idColumn;
    FBatches.resize((FIds.Count() + KeysetBatch - 1) / KeysetBatch);
}

void TRecordCache::SetIdSource(std::function<std::unique_ptr<TSqliteStatement>()> prepareIds,
                               int lowNumber, qint64 after, qint64 last) {
    Q_ASSERT(FKeyset);
    if (after >= last)
        return;
    FIdSource = std::make_unique<TIdSource>(
        TIdSource{std::move(prepareIds), nullptr, lowNumber, after, last, kFirstRangeWidth});
}

bool TRecordCache::ReadMoreIds() const {
    if (!FIdSource)
        return false;
    ReadRange(NextHigh());
    return true;
}

bool TRecordCache::TryReadMoreIds() const {
    if (!FIdSource)
        return true;
    TSqliteDatabase::TNoWait noWait(FReader->Database());
    try {
        ReadRange(NextHigh());
    } catch (const EOleException&) {
        if (noWait.Refused())
            return false;
        throw;
    }
    return true;
}

// One range for all that are left: each statement of a long list of values pays for the list.
void TRecordCache::ReadAllIds() const {
    if (FIdSource)
        ReadRange(FIdSource->Last);
}

qint64 TRecordCache::NextHigh() const {
    const TIdSource& source = *FIdSource;
    return quint64(source.Last) - quint64(source.After) <= source.Width
               ? source.Last
               : qint64(quint64(source.After) + source.Width);
}

void TRecordCache::ReadRange(qint64 high) const {
    TIdSource& source = *FIdSource;
    if (!source.Ids)
        source.Ids = source.PrepareIds();
    const size_t first = FIds.Count();
    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt* stmt = source.Ids->Handle();
    sqlite3_reset(stmt);
    source.Ids->BindInt64(source.LowNumber, source.After);
    source.Ids->BindInt64(source.LowNumber + 1, high);
    qint64 beforeFirst = -1;
    std::vector<qint64> ids;
    try {
        while (source.Ids->Step()) {
            if (beforeFirst < 0)
                beforeFirst = timer.nsecsElapsed();
            ids.push_back(sqlite3_column_int64(stmt, 0));
        }
    } catch (...) {
        sqlite3_reset(stmt);  // the range is read again next time
        throw;
    }
    sqlite3_reset(stmt);  // lets go of the database until the next range
    if (!std::is_sorted(ids.begin(), ids.end()))
        std::sort(ids.begin(), ids.end());
    for (const qint64 id : ids)
        FIds.Append(id);
    const qint64 took = std::max<qint64>(timer.nsecsElapsed(), 1);
    // What a range costs before its first row, at the least: a range that finds nothing
    // cannot tell.
    if (beforeFirst >= 0)
        source.Overhead =
            source.Overhead < 0 ? beforeFirst : std::min(source.Overhead, beforeFirst);
    const qint64 wanted = std::clamp(3 * std::max<qint64>(source.Overhead, 0), kRangeNanoseconds,
                                     kLongestRangeNanoseconds);
    // The next range as wide as this one's pace gives in the time wanted, within a few times
    // the width it had.
    const double pace = double(quint64(high) - quint64(source.After)) / double(took);
    source.Width = std::max<quint64>(
        kFirstRangeWidth, quint64(std::clamp(pace * double(wanted), 0.5 * double(source.Width),
                                             4.0 * double(source.Width))));
    source.After = high;
    if (high == source.Last)
        FIdSource.reset();
    if (ids.empty())
        return;
    // A last batch read short would miss its new rows.
    if (first % KeysetBatch != 0)
        ForgetBatch(int(first / KeysetBatch));
    FBatches.resize((FIds.Count() + KeysetBatch - 1) / KeysetBatch);
    if (FReordered) {
        for (size_t storage = first; storage < FIds.Count(); ++storage)
            FOrder.push_back(int(storage));
    }
    if (OnRowsFound)
        OnRowsFound();
}

bool TRecordCache::RangesHold(qint64 id) const {
    TIdSource& source = *FIdSource;
    if (id <= source.After || id > source.Last)
        return false;
    if (!source.Ids)
        source.Ids = source.PrepareIds();
    sqlite3_stmt* stmt = source.Ids->Handle();
    sqlite3_reset(stmt);
    source.Ids->BindInt64(source.LowNumber, id - 1);
    source.Ids->BindInt64(source.LowNumber + 1, id);
    const bool found = source.Ids->Step();
    sqlite3_reset(stmt);
    return found;
}

std::optional<int> TRecordCache::IndexOfId(int column, qint64 id) const {
    if (!FKeyset || column < 0 || column != FIdColumn)
        return std::nullopt;
    if (FIdSource && RangesHold(id))
        ReadRange(id);  // one range up to it, however far it lies
    const std::optional<size_t> storage = FIds.Find(id);
    return storage ? IndexOfStorage(int(*storage)) : -1;
}

const TCell* TRecordCache::KeysetRow(int storage) const {
    const int batch = storage / KeysetBatch;
    if (!FBatches[size_t(batch)])
        ReadBatch(batch);
    return FBatches[size_t(batch)]->Cells.data() +
           size_t(storage % KeysetBatch) * size_t(FColumnCount);
}

bool TRecordCache::RowGone(int index) const {
    if (!FKeyset)
        return false;
    const int storage = StorageOf(index);
    KeysetRow(storage);
    return FBatches[size_t(storage / KeysetBatch)]->Gone[size_t(storage % KeysetBatch)];
}

// One statement for the batch's ids; a row that is gone keeps its null cells, and its id where
// the result shows it, so that it is not taken for a row without one.
void TRecordCache::ReadBatch(int batch) const {
    const size_t first = size_t(batch) * KeysetBatch;
    const size_t count = std::min<size_t>(KeysetBatch, FIds.Count() - first);
    std::vector<std::pair<qint64, size_t>> places;  // id, place in the batch
    places.reserve(count);
    for (size_t i = 0; i < count; ++i)
        places.emplace_back(FIds.At(first + i), i);
    std::sort(places.begin(), places.end());
    // Ids close together are read as one stretch of the table, which costs less than looking
    // each of them up.
    const qint64 low = places.front().first;
    const qint64 high = places.back().first;
    const bool span = FSpanReader && quint64(high) - quint64(low) < 2 * quint64(KeysetBatch);
    TSqliteStatement& reader = span ? *FSpanReader : *FReader;
    sqlite3_stmt* stmt = reader.Handle();
    sqlite3_reset(stmt);
    if (span) {
        reader.BindInt64(1, low);
        reader.BindInt64(2, high);
    } else {
        for (size_t i = 0; i < KeysetBatch; ++i) {
            if (i < count)
                reader.BindInt64(int(i + 1), FIds.At(first + i));
            else
                reader.BindNull(int(i + 1));
        }
    }
    auto read = std::make_unique<TBatch>();
    read->Cells.resize(count * size_t(FColumnCount));
    read->Gone.assign(count, true);
    // Rows may come in any order; a stretch gives them in the order of their ids, and each
    // row's place is then found by going on from the last.
    auto place = places.begin();
    while (reader.Step()) {
        const qint64 id = sqlite3_column_int64(stmt, 0);
        if (place != places.begin() && std::prev(place)->first >= id)
            place = std::lower_bound(places.begin(), places.end(), std::pair(id, size_t(0)));
        while (place != places.end() && place->first < id)
            ++place;
        for (; place != places.end() && place->first == id; ++place) {
            read->Gone[place->second] = false;
            TCell* cell = read->Cells.data() + place->second * size_t(FColumnCount);
            for (int i = 0; i < FColumnCount; ++i, ++cell) {
                *cell = TCellValue::ViewOf(sqlite3_column_value(stmt, i + 1));
                if (cell->Type != TCellType::Text && cell->Type != TCellType::Blob)
                    continue;
                const size_t offset = read->Bytes.size();
                read->Bytes.insert(read->Bytes.end(), cell->Data, cell->Data + cell->Size);
                cell->Int = qint64(offset);  // made a pointer once every value is in
            }
        }
    }
    for (TCell& cell : read->Cells) {
        if (cell.Type == TCellType::Text || cell.Type == TCellType::Blob)
            cell.Data = cell.Size == 0 ? nullptr : read->Bytes.data() + cell.Int;
    }
    for (size_t i = 0; FIdColumn >= 0 && i < count; ++i) {
        if (!read->Gone[i])
            continue;
        TCell& id = read->Cells[i * size_t(FColumnCount) + size_t(FIdColumn)];
        id.Type = TCellType::Integer;
        id.Int = FIds.At(first + i);
    }
    FBatches[size_t(batch)] = std::move(read);
    FBatchesRead.push_back(batch);
    if (FBatchesRead.size() > kBatchesKept) {
        DropBatch(FBatchesRead.front());
        FBatchesRead.pop_front();
    }
}

void TRecordCache::ForgetBatch(int batch) const {
    if (!FBatches[size_t(batch)])
        return;
    FBatchesRead.erase(std::find(FBatchesRead.begin(), FBatchesRead.end(), batch));
    DropBatch(batch);
}

void TRecordCache::DropBatch(int batch) const {
    FBatches[size_t(batch)].reset();
    if (OnRowsDropped) {
        const int first = batch * KeysetBatch;
        OnRowsDropped(first, std::min(KeysetBatch, int(FIds.Count()) - first));
    }
}

void TRecordCache::ReplaceRow(int index, const std::vector<TCellValue>& values) {
    if (FKeyset) {
        ForgetBatch(StorageOf(index) / KeysetBatch);  // read again as stored
        return;
    }
    TCell* cell = FRows[size_t(StorageOf(index))];
    for (int i = 0; i < FColumnCount; ++i, ++cell) {
        *cell = values[size_t(i)].View();
        if (cell->Type == TCellType::Text || cell->Type == TCellType::Blob)
            cell->Data = Store(cell->Data, cell->Size);
    }
}

void TRecordCache::DeleteRows(const std::vector<int>& indexes) {
    if (!FReordered) {
        FOrder.resize(size_t(StorageCount()));
        std::iota(FOrder.begin(), FOrder.end(), 0);
        FReordered = true;
    }
    // One pass, however many go.
    auto kept = FOrder.begin() + indexes.front();
    auto next = indexes.begin();
    for (auto it = kept; it != FOrder.end(); ++it) {
        if (next != indexes.end() && it - FOrder.begin() == *next) {
            ++next;
            continue;
        }
        *kept++ = *it;
    }
    FOrder.erase(kept, FOrder.end());
}

std::optional<qint64> TRecordCache::RowIdOf(int index, int column) const {
    if (!FKeyset || column < 0 || column != FIdColumn)
        return std::nullopt;
    return FIds.At(size_t(StorageOf(index)));
}

void TRecordCache::Reset(int columnCount) {
    Release();
    FColumnCount = columnCount;
    FRows.clear();
    FOrder.clear();
    FReordered = false;
    FFree = nullptr;
    FLeft = 0;
    FNextBlockSize = 0;
    FKeyset = false;
    FIds.Clear();
    FReader.reset();
    FSpanReader.reset();
    FIdSource.reset();
    FIdColumn = -1;
    FBatches.clear();
    FBatches.shrink_to_fit();
    FBatchesRead.clear();
}

TCell* TRecordCache::NewCells() {
    const size_t size = size_t(FColumnCount) * sizeof(TCell);
    const size_t pad =
        (alignof(TCell) - reinterpret_cast<quintptr>(FFree) % alignof(TCell)) % alignof(TCell);
    if (size + pad > FLeft) {
        if (size > kOwnBlockSize)
            return reinterpret_cast<TCell*>(Allocate(size));
        NewBlock(size);
    } else {
        FFree += pad;
        FLeft -= pad;
    }
    auto* cells = reinterpret_cast<TCell*>(FFree);
    FFree += size;
    FLeft -= size;
    return cells;
}

const char* TRecordCache::Store(const void* data, size_t size) {
    if (size == 0)
        return nullptr;
    if (size > FLeft) {
        if (size > kOwnBlockSize) {
            char* own = Allocate(size);
            std::memcpy(own, data, size);
            return own;
        }
        NewBlock(size);
    }
    char* place = FFree;
    std::memcpy(place, data, size);
    FFree += size;
    FLeft -= size;
    return place;
}

// Starts a block of at least `size` bytes; blocks come from malloc, aligned for cells.
void TRecordCache::NewBlock(size_t size) {
    FNextBlockSize = std::clamp(FNextBlockSize * 2, kFirstBlockSize, kUnit);
    while (FNextBlockSize < size)
        FNextBlockSize *= 2;
    if (FNextBlockSize == kUnit) {
        char* unit = gUnitPool.Take();
        if (!unit)
            throw std::bad_alloc();
        FBlocks.push_back({unit, kUnit, true});
        FFree = unit;
    } else {
        FFree = Allocate(FNextBlockSize);
    }
    FLeft = FNextBlockSize;
}

char* TRecordCache::Allocate(size_t size) {
    char* block = static_cast<char*>(std::malloc(size));
    if (!block)
        throw std::bad_alloc();
    FBlocks.push_back({block, size, false});
    return block;
}

void TRecordCache::Release() {
    for (const TBlock& block : FBlocks) {
        if (block.Unit)
            gUnitPool.Give(block.Data);
        else
            std::free(block.Data);
    }
    FBlocks.clear();
}
