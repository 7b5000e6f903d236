#include "platform/data/RecordCache.h"

#include <sqlite3.h>

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Text blocks grow from the first size to the last; a value too large for them gets its own.
constexpr size_t kFirstBlockSize = 16 * 1024;
constexpr size_t kLastBlockSize = 4 * 1024 * 1024;
// Blocks this large are placed on large pages: filling a big result then costs a few page
// faults instead of one per 4 KiB, which on some machines costs more than reading the rows.
constexpr size_t kLargePage = 2 * 1024 * 1024;

void* AllocateBlock(size_t size) {
    if (size < kLargePage)
        return std::malloc(size);
    const size_t rounded = (size + kLargePage - 1) / kLargePage * kLargePage;
    void* block = std::aligned_alloc(kLargePage, rounded);
#ifdef MADV_HUGEPAGE
    if (block)
        madvise(block, rounded, MADV_HUGEPAGE);
#endif
    return block;
}

}  // namespace

void TRecordCache::TFree::operator()(void* block) const {
    std::free(block);
}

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

int TRecordCache::IndexOfStorage(int storage) const {
    const auto it = std::find(FOrder.begin(), FOrder.end(), storage);
    return it == FOrder.end() ? -1 : int(it - FOrder.begin());
}

void TRecordCache::AppendRow(sqlite3_stmt* stmt) {
    const int chunkRows = kFirstChunkRows << FChunks.size();
    if (FStoredRows == kFirstChunkRows * ((1 << FChunks.size()) - 1)) {
        const size_t bytes = size_t(chunkRows) * size_t(std::max(FColumnCount, 1)) * sizeof(TCell);
        FChunks.push_back(reinterpret_cast<TCell*>(Allocate(bytes)));
    }
    FOrder.push_back(FStoredRows);
    TCell* cell = Stored(FStoredRows++);
    // One look-up of the column's value instead of one per question asked of it; the statement
    // is stepped on this thread only.
    for (int i = 0; i < FColumnCount; ++i, ++cell) {
        sqlite3_value* value = sqlite3_column_value(stmt, i);
        cell->Size = 0;
        switch (sqlite3_value_type(value)) {
            case SQLITE_INTEGER:
                cell->Type = TCellType::Integer;
                cell->Int = sqlite3_value_int64(value);
                break;
            case SQLITE_FLOAT:
                cell->Type = TCellType::Float;
                cell->Float = sqlite3_value_double(value);
                break;
            case SQLITE_TEXT: {
                cell->Type = TCellType::Text;
                const unsigned char* text = sqlite3_value_text(value);
                cell->Size = quint32(sqlite3_value_bytes(value));
                cell->Data = Store(text, cell->Size);
                break;
            }
            case SQLITE_BLOB: {
                cell->Type = TCellType::Blob;
                const void* blob = sqlite3_value_blob(value);
                cell->Size = quint32(sqlite3_value_bytes(value));
                cell->Data = Store(blob, cell->Size);
                break;
            }
            default:
                cell->Type = TCellType::Null;
                cell->Int = 0;
                break;
        }
    }
}

void TRecordCache::ReplaceRow(int index, const std::vector<TCellValue>& values) {
    TCell* cell = Stored(FOrder[size_t(index)]);
    for (int i = 0; i < FColumnCount; ++i, ++cell) {
        *cell = values[size_t(i)].View();
        if (cell->Type == TCellType::Text || cell->Type == TCellType::Blob)
            cell->Data = Store(cell->Data, cell->Size);
    }
}

void TRecordCache::DeleteRow(int index) {
    FOrder.erase(FOrder.begin() + index);
}

void TRecordCache::Clear() {
    FChunks.clear();
    FStoredRows = 0;
    FNextBlockSize = 0;
    FOrder.clear();
    FBlocks.clear();
    FFree = nullptr;
    FLeft = 0;
}

const char* TRecordCache::Store(const void* data, size_t size) {
    if (size == 0)
        return nullptr;
    if (size > FLeft) {
        if (size > kLastBlockSize / 4) {
            char* own = Allocate(size);
            std::memcpy(own, data, size);
            return own;
        }
        FNextBlockSize = std::clamp(FNextBlockSize * 2, kFirstBlockSize, kLastBlockSize);
        while (FNextBlockSize < size)
            FNextBlockSize *= 2;
        FFree = Allocate(FNextBlockSize);
        FLeft = FNextBlockSize;
    }
    char* place = FFree;
    std::memcpy(place, data, size);
    FFree += size;
    FLeft -= size;
    return place;
}

char* TRecordCache::Allocate(size_t size) {
    char* block = static_cast<char*>(AllocateBlock(size));
    if (!block)
        throw std::bad_alloc();
    FBlocks.emplace_back(block);
    return block;
}
