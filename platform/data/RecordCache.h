#pragma once

// The rows of an open result, held compactly: one 16-byte cell per value in chunks of rows that
// never move, texts and binary values copied into large shared blocks. Rows keep their storage
// place for their whole life, which bookmarks rely on; deleting a row only takes it out of the
// order.

#include <QByteArray>
#include <QByteArrayView>

#include <bit>
#include <memory>
#include <vector>

struct sqlite3_stmt;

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

    TCell View() const;
};

class TRecordCache {
  public:
    explicit TRecordCache(int columnCount = 0);

    int ColumnCount() const { return FColumnCount; }
    // Rows in their current order.
    int RowCount() const { return int(FOrder.size()); }
    const TCell* Row(int index) const { return Stored(FOrder[size_t(index)]); }
    // The storage place of the row at an index, and back (-1 once the row is deleted).
    int StorageOf(int index) const { return FOrder[size_t(index)]; }
    int IndexOfStorage(int storage) const;

    // Copies the statement's current row.
    void AppendRow(sqlite3_stmt* stmt);
    void ReplaceRow(int index, const std::vector<TCellValue>& values);
    void DeleteRow(int index);
    void Clear();

  private:
    struct TFree {
        void operator()(void* block) const;
    };
    using TBlock = std::unique_ptr<char, TFree>;

    // Chunk c holds kFirstChunkRows << c rows, so that the cells of a large result lie in few
    // large blocks and those of a small one in a small block.
    static constexpr int kFirstChunkRows = 64;

    TCell* Stored(int storage) const {
        const unsigned slot = unsigned(storage) / kFirstChunkRows + 1;
        const int chunk = std::bit_width(slot) - 1;
        const int first = kFirstChunkRows * ((1 << chunk) - 1);
        return FChunks[size_t(chunk)] + size_t(storage - first) * size_t(FColumnCount);
    }
    const char* Store(const void* data, size_t size);
    char* Allocate(size_t size);

    int FColumnCount = 0;
    int FStoredRows = 0;
    std::vector<TCell*> FChunks;
    std::vector<int> FOrder;
    std::vector<TBlock> FBlocks;
    char* FFree = nullptr;
    size_t FLeft = 0;
    size_t FNextBlockSize = 0;
};
