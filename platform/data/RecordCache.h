#pragma once

// The rows of an open result, held compactly: one 16-byte cell per value, each row's cells
// followed by its texts and binary values in large shared blocks, where they never move. Rows
// keep their storage place for their whole life, which bookmarks rely on; deleting a row only
// takes it out of the order.

#include <QByteArray>
#include <QByteArrayView>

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
    ~TRecordCache();
    TRecordCache(const TRecordCache&) = delete;
    TRecordCache& operator=(const TRecordCache&) = delete;

    int ColumnCount() const { return FColumnCount; }
    // Rows in their current order.
    int RowCount() const { return FReordered ? int(FOrder.size()) : int(FRows.size()); }
    const TCell* Row(int index) const { return FRows[size_t(StorageOf(index))]; }
    // The storage place of the row at an index, and back (-1 once the row is deleted).
    int StorageOf(int index) const { return FReordered ? FOrder[size_t(index)] : index; }
    int IndexOfStorage(int storage) const;

    // Copies the statement's current row.
    void AppendRow(sqlite3_stmt* stmt);
    void ReplaceRow(int index, const std::vector<TCellValue>& values);
    void DeleteRow(int index);
    // Forgets every row; the next rows have `columnCount` values.
    void Reset(int columnCount);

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

    int FColumnCount = 0;
    std::vector<TCell*> FRows;  // by storage place
    // The order of the rows once one is deleted; until then it is the storage order.
    std::vector<int> FOrder;
    bool FReordered = false;
    std::vector<TBlock> FBlocks;
    char* FFree = nullptr;
    size_t FLeft = 0;
    size_t FNextBlockSize = 0;
};
