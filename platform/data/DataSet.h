#pragma once

// TDataSet: the rows of a result with a current row, read through its fields. The result is
// read when the data set opens (the database holds no lock while it stays open) and kept
// compactly in memory, a large one by its row ids alone, found as they are reached (see
// TRecordCache); fields read the current row's values without copying.
//
// Calculated fields are filled by OnCalcFields the first time a row's calculated values are
// read; inside the handler the fields show that row. Edit, Post, Cancel and Delete change the
// current row in the database, found again by the key of its table.

#include "platform/classes/Component.h"
#include "platform/classes/Event.h"
#include "platform/data/DataLink.h"
#include "platform/data/DataTypes.h"
#include "platform/data/Fields.h"
#include "platform/data/RecordCache.h"
#include "platform/data/SqliteStatement.h"
#include "platform/rtl/Variant.h"

#include <QList>
#include <QString>

#include <memory>
#include <unordered_map>
#include <vector>

class TDataSource;
class TField;
class TStream;

using TDataSetNotifyEvent = TEvent<TDataSet*>;
// Names a row for as long as the data set stays open.
using TBookmark = qint64;

class TDataSet : public TComponent {
    DV_CLASS(TDataSet)
  public:
    explicit TDataSet(TComponent* AOwner);
    ~TDataSet() override;

    bool Active() const { return FState != TDataSetState::dsInactive; }
    void SetActive(bool active);
    void Open();
    void Close();
    TDataSetState State() const { return FState; }

    TFields* Fields() const { return FFields.get(); }
    int FieldCount() const { return FFields->Count(); }
    // "Field '%s' not found", reported as "%s: %s" with the data set's name.
    TField* FieldByName(const QString& name) const { return FFields->FieldByName(name); }
    TField* FindField(const QString& name) const { return FFields->FindField(name); }

    // Moving; each raises "Cannot perform this operation on a closed dataset" while closed.
    void First();
    void Last();
    void Next();
    void Prior();
    // Moves up to `distance` rows (backwards when negative); gives the rows actually moved.
    int MoveBy(int distance);
    bool Bof() const { return FBof; }
    bool Eof() const { return FEof; }
    bool IsEmpty() const { return !FCache.HasRow(0); }
    int RecordCount() const { return FCache.RowCount(); }
    // A large result finds its rows as they are reached (see TRecordCache): the rows found so
    // far, whether all are, and finding more; data-aware controls hear of rows found.
    int FetchedRecordCount() const { return FCache.KnownRowCount(); }
    bool FetchComplete() const { return FCache.AllIdsRead(); }
    void FetchMore() { FCache.ReadMoreIds(); }
    // Finding more without waiting for a database that another client holds: false when it
    // found the database so, and nothing more.
    bool TryFetchMore() { return FCache.TryReadMoreIds(); }
    // The current row (or the row on view) was no longer stored when a large result read it: it
    // shows its id only.
    bool RecordGone() const;
    // 1-based number of the current row; 0 while closed or empty.
    int RecNo() const { return FCurrent + 1; }
    void SetRecNo(int recNo);
    // One field. Exact: the first row, in the data set's order, whose value equals the key
    // (texts ignoring case with loCaseInsensitive). loPartialKey: among the rows whose text
    // begins with the key, the first in ascending order of the field's values; an empty key
    // asks for an empty value. Moves there and gives true; otherwise stays and gives false.
    bool Locate(const QString& keyFields, const Variant& keyValues, TLocateOptions options);

    TBookmark GetBookmark() const;  // -1 without a current row
    void GotoBookmark(TBookmark bookmark);
    bool BookmarkValid(TBookmark bookmark) const;

    bool CanModify() const;
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Deletes the rows at these indexes (ascending, each once): the last first, a batch of them
    // to each statement, and data-aware controls hear of it once, when it is over. A failure
    // part-way leaves out the rows deleted so far, and says how many they were.
    void DeleteRows(const std::vector<int>& indexes);

    // Reading only (bmRead): the field's bytes as they are now. The caller frees the stream.
    TStream* CreateBlobStream(TField* field, TBlobStreamMode mode);

    // While disabled, data-aware controls hear nothing; enabling tells them once what changed.
    void DisableControls();
    void EnableControls();

    // For the life of the view, the fields show another row; the current row does not move.
    // Data-aware controls draw rows so.
    class TRowView {
      public:
        TRowView(TDataSet& dataSet, int recNo);
        ~TRowView();
        TRowView(const TRowView&) = delete;
        TRowView& operator=(const TRowView&) = delete;

      private:
        TDataSet& FDataSet;
        int FSaved;
    };

    TDataSetNotifyEvent OnCalcFields;

    // Raises EDatabaseError "%s: %s" with the data set's name (the message alone without one).
    [[noreturn]] void DatabaseError(const QString& message) const;
    void CheckActive() const;
    void CheckInactive() const;

  protected:
    // Reads the result: calls BindFields with its columns, then fills Cache().
    virtual void InternalOpen() = 0;
    virtual void InternalClose() {}
    // Writes the changed values of the row at `index` back; raises when that fails.
    virtual void InternalPost(int index, const std::vector<TCellValue>& values,
                              const std::vector<bool>& changed) = 0;
    virtual void InternalDelete(int index) = 0;
    // What a deletion of many rows did: how many rows it deleted, and how many of the rows it
    // was given, from the first, are no longer stored.
    struct TRowsDeleted {
        int Deleted = 0;
        size_t Gone = 0;
    };
    // Deletes the rows at these indexes, given last first; fills `result` also when it raises.
    // One row at a time unless a data set knows better.
    virtual void InternalDeleteRows(const std::vector<int>& indexes, TRowsDeleted& result);
    virtual bool ColumnWritable(int column) const = 0;

    // Makes the fields of the result, or binds the persistent ones to its columns by name.
    void BindFields(std::vector<TColumnInfo> columns);
    TRecordCache& Cache() { return FCache; }
    const TRecordCache& Cache() const { return FCache; }
    const std::vector<TColumnInfo>& Columns() const { return FColumns; }

    void Loaded() override;

  private:
    friend class TField;
    friend class TDataSource;

    // Rows to each statement of a deletion of many: a statement holds the database for another
    // client's change to wait for.
    static constexpr size_t kDeleteBatch = 4096;

    TCell FieldCell(const TField* field) const;
    // The common case of reading a field, kept cheap: browsing the current row.
    const TCell* BrowseCell(int column) const {
        if (FState != TDataSetState::dsBrowse || FViewRow >= 0 || FCurrent < 0)
            return nullptr;
        return FCache.Row(FCurrent) + column;
    }
    void SetFieldCell(TField* field, TCellValue value);
    int ActiveIndex() const;
    TCell CalcCell(const TField* field) const;
    void ComputeCalcFields(int index) const;
    void AddField(TField* field);
    void RemoveField(TField* field);
    void FieldLayoutChanged();
    void AddDataSource(TDataSource* source) { FDataSources.append(source); }
    void RemoveDataSource(TDataSource* source) { FDataSources.removeAll(source); }
    void DataEvent(TDataEvent event, TField* field = nullptr);
    void MoveTo(int index);
    void CheckBrowseMode();
    void CheckNotEmpty() const;
    void ClearOpenState();
    void RemoveRows(const std::vector<int>& indexes);
    int LocateExact(const TField* field, const Variant& key, bool ignoreCase) const;
    int LocatePrefix(const TField* field, const QString& key, bool ignoreCase) const;

    std::unique_ptr<TFields> FFields;
    TDataSetState FState = TDataSetState::dsInactive;
    std::vector<TColumnInfo> FColumns;
    TRecordCache FCache;
    int FCurrent = -1;
    int FViewRow = -1;
    mutable int FCalcRow = -1;
    bool FBof = true;
    bool FEof = true;
    bool FStreamedActive = false;
    quint32 FGeneration = 0;
    int FCalcCount = 0;
    mutable std::unordered_map<int, std::vector<TCellValue>> FCalcValues;
    int FEditRow = -1;
    std::vector<TCellValue> FEditBuffer;
    std::vector<bool> FEditChanged;
    QList<TDataSource*> FDataSources;
    int FDisableCount = 0;
    bool FPendingActiveChange = false;
    bool FPendingChange = false;
};
