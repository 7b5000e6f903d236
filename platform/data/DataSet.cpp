/*
 * A data set over a row cache, FCache. Opening binds the result columns to fields. Navigation
 * moves FCurrent, a 0-based row index that is -1 when there is no row, together with the Bof and
 * Eof flags. Edit copies the current row into FEditBuffer, and Post hands the changed columns to
 * InternalPost. Field reads go through FieldCell, which uses the row being calculated, a row
 * viewed through TRowView, or the current row, and the edit buffer for the row under edit.
 * Calculated values are cached per storage slot and computed on first read by OnCalcFields. Every
 * change reaches the data sources through DataEvent, which holds events back while controls are
 * disabled.
 */
#include "platform/data/DataSet.h"

#include "platform/classes/Stream.h"
#include "platform/classes/StringList.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/StringField.h"
#include "platform/rtl/SysUtils.h"

#include <QSet>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Result columns of one name (a join of two tables that share a column) get "_1", "_2" ...
// Names are one as the engine sees them: only the letters A to Z fold.
void MakeNamesUnique(std::vector<TColumnInfo>& columns) {
    // seen holds upper-cased names. "ID", "Id", "ID" become "ID", "Id_1", "ID_2", each suffix
    // added to the column's own name.
    QSet<QString> seen;
    for (TColumnInfo& column : columns) {
        const QString base = column.Name;
        for (int n = 1; seen.contains(UpperCaseAscii(column.Name)); ++n)
            column.Name = base + u'_' + QString::number(n);
        seen.insert(UpperCaseAscii(column.Name));
    }
}

bool IsTextField(const TField* field) {
    // String and blob fields are compared as text in Locate.
    return field->InheritsFrom(TStringField::StaticClass()) || field->IsBlob();
}

QString Folded(const QString& text, bool ignoreCase) {
    return ignoreCase ? text.toCaseFolded() : text;
}

}  // namespace

DV_DEFINE_CLASS(TDataSet, TComponent) {
    c.Prop("Active", &TDataSet::Active, &TDataSet::SetActive).Default(false);
    c.Event("OnCalcFields", &TDataSet::OnCalcFields);
}

TDataSet::TDataSet(TComponent* AOwner)
    : TComponent(AOwner), FFields(std::make_unique<TFields>(this)) {
    // Calculated values go with the rows that a keyset lets go of: computed again when shown.
    FCache.OnRowsDropped = [this](int first, int count) {
        for (int storage = first; storage < first + count; ++storage)
            FCalcValues.erase(storage);
    };
    FCache.OnRowsFound = [this] {
        if (Active())  // opening tells of all rows at once
            DataEvent(TDataEvent::RowsFound);
    };
}

TDataSet::~TDataSet() {
    ClearOpenState();
    // Fields that outlive the data set are detached from it; ClearOpenState has already deleted
    // the fields the data set made.
    for (int i = FFields->Count() - 1; i >= 0; --i)
        FFields->Fields(i)->FDataSet = nullptr;
}

void TDataSet::SetActive(bool active) {
    if (IsLoading()) {
        FStreamedActive = active;
        return;
    }
    if (active)
        Open();
    else
        Close();
}

void TDataSet::Open() {
    if (Active())
        return;
    // IsEmpty is called inside the try, so a failure there also clears the open state.
    bool empty = true;
    try {
        InternalOpen();
        empty = IsEmpty();
    } catch (...) {
        // A failed open leaves the data set closed with nothing half-set, and the exception is
        // rethrown.
        ClearOpenState();
        throw;
    }
    FState = TDataSetState::dsBrowse;
    // A new generation makes bookmarks taken during earlier opens invalid, as BookmarkValid
    // checks.
    ++FGeneration;
    FCurrent = empty ? -1 : 0;
    FBof = true;
    FEof = empty;
    DataEvent(TDataEvent::ActiveChanged);
}

void TDataSet::Close() {
    if (!Active())
        return;
    // Marked inactive first, so field reads made during InternalClose return empty cells.
    FState = TDataSetState::dsInactive;
    InternalClose();
    ClearOpenState();
    DataEvent(TDataEvent::ActiveChanged);
}

void TDataSet::Loaded() {
    TComponent::Loaded();
    if (FStreamedActive)
        Open();
}

void TDataSet::First() {
    // A pending edit is posted before any move.
    CheckBrowseMode();
    MoveTo(IsEmpty() ? -1 : 0);
    FBof = true;
    FEof = IsEmpty();
}

void TDataSet::Last() {
    CheckBrowseMode();
    MoveTo(RecordCount() - 1);
    // Eof is set even though the data set stands on a row; Bof is set only when there are no rows.
    FEof = true;
    FBof = IsEmpty();
}

void TDataSet::Next() {
    MoveBy(1);
}

void TDataSet::Prior() {
    MoveBy(-1);
}

int TDataSet::MoveBy(int distance) {
    CheckBrowseMode();
    if (IsEmpty()) {
        FBof = FEof = true;
        return 0;
    }
    // Computed in 64 bits so a large distance cannot overflow.
    const qint64 wanted = qint64(FCurrent) + distance;
    if (distance > 0)
        FCache.HasRow(int(std::min<qint64>(wanted, std::numeric_limits<int>::max())));
    const int target = int(std::clamp<qint64>(wanted, 0, FCache.KnownRowCount() - 1));
    const int moved = target - FCurrent;
    // With 10 rows and the current index 8, MoveBy(5) clamps to 9 and moves 1, which is not 5, so
    // Eof is set. Bof is set only when a backward move is cut short.
    FBof = distance < 0 && moved != distance;
    FEof = distance > 0 && moved != distance;
    MoveTo(target);
    return moved;
}

void TDataSet::SetRecNo(int recNo) {
    CheckBrowseMode();
    // RecNo is 1-based, so record 1 is row index 0.
    if (!FCache.HasRow(recNo - 1))
        DatabaseError(QStringLiteral("Record not found"));
    MoveTo(recNo - 1);
    FBof = FEof = false;
}

bool TDataSet::Locate(const QString& keyFields, const Variant& keyValues, TLocateOptions options) {
    CheckBrowseMode();
    if (keyFields.contains(u';'))
        DatabaseError(QStringLiteral("Locate takes one field"));
    const TField* field = FieldByName(keyFields.trimmed());
    const bool ignoreCase = options.Contains(TLocateOption::loCaseInsensitive);
    // An empty or null key turns a partial search into an exact one, which matches null fields.
    const bool partial = options.Contains(TLocateOption::loPartialKey) &&
                         !keyValues.IsEmptyOrNull() && !keyValues.ToString().isEmpty();
    const int found = partial ? LocatePrefix(field, keyValues.ToString(), ignoreCase)
                              : LocateExact(field, keyValues, ignoreCase);
    if (found < 0)
        return false;
    MoveTo(found);
    FBof = FEof = false;
    return true;
}

int TDataSet::LocateExact(const TField* field, const Variant& key, bool ignoreCase) const {
    if (key.Type() == TVarType::Integer || key.Type() == TVarType::Int64) {
        // An integer key first tries the cache's id lookup for the field's column; when that finds
        // nothing, the scan below runs.
        if (const std::optional<int> found = FCache.IndexOfId(field->FColumn, key.ToInt64()))
            return *found;
    }
    const bool text = IsTextField(field) || key.Type() == TVarType::String;
    const QString keyText =
        text && !key.IsEmptyOrNull() ? Folded(key.ToString(), ignoreCase) : QString();
    for (int i = 0; FCache.HasRow(i); ++i) {
        // TRowView points field reads at row i while it lives, and restores the previous row when
        // destroyed.
        const TRowView view(const_cast<TDataSet&>(*this), i + 1);
        // A null key matches only a null field, and a null field never matches a non-null key.
        if (key.IsEmptyOrNull() || field->IsNull()) {
            if (key.IsEmptyOrNull() && field->IsNull())
                return i;
            continue;
        }
        // When either side is text, both are compared as strings, so the key "42" matches an
        // integer field holding 42.
        if (text ? Folded(field->AsString(), ignoreCase) == keyText : field->Value() == key)
            return i;
    }
    return -1;
}

int TDataSet::LocatePrefix(const TField* field, const QString& key, bool ignoreCase) const {
    const QString prefix = Folded(key, ignoreCase);
    const bool text = IsTextField(field);
    int best = -1;
    Variant bestValue;
    QString bestText;
    for (int i = 0; FCache.HasRow(i); ++i) {
        const TRowView view(const_cast<TDataSet&>(*this), i + 1);
        if (field->IsNull())
            continue;
        const QString value = field->AsString();
        if (!Folded(value, ignoreCase).startsWith(prefix))
            continue;
        // Among the rows matching the prefix, the smallest value wins rather than the first row:
        // with "Sm", "Smith" and "Smale", it is "Smale".
        const bool earlier = best < 0 || (text ? CompareTextIgnoringCase(value, bestText) < 0
                                               : field->Value().Compare(bestValue) < 0);
        if (earlier) {
            best = i;
            bestText = value;
            bestValue = field->Value();
        }
    }
    return best;
}

TBookmark TDataSet::GetBookmark() const {
    if (FCurrent < 0)
        return -1;
    // The upper 32 bits hold the generation and the lower 32 the storage slot, so a bookmark
    // survives other rows being deleted but not a reopen.
    return (TBookmark(FGeneration) << 32) | TBookmark(FCache.StorageOf(FCurrent));
}

void TDataSet::GotoBookmark(TBookmark bookmark) {
    CheckBrowseMode();
    if (!BookmarkValid(bookmark))
        DatabaseError(QStringLiteral("Record not found"));
    MoveTo(FCache.IndexOfStorage(int(bookmark & 0xFFFFFFFF)));
    FBof = FEof = false;
}

bool TDataSet::BookmarkValid(TBookmark bookmark) const {
    // A negative bookmark, taken with no current row, is never valid.
    if (!Active() || bookmark < 0 || quint32(bookmark >> 32) != FGeneration)
        return false;
    return FCache.IndexOfStorage(int(bookmark & 0xFFFFFFFF)) >= 0;
}

bool TDataSet::CanModify() const {
    if (!Active())
        return false;
    // The data set is modifiable if any one column is writable.
    for (int i = 0; i < int(FColumns.size()); ++i) {
        if (ColumnWritable(i))
            return true;
    }
    return false;
}

void TDataSet::Edit() {
    CheckActive();
    // Calling Edit while already editing keeps the current buffer.
    if (FState == TDataSetState::dsEdit)
        return;
    CheckNotEmpty();
    if (!CanModify())
        DatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    FEditRow = FCurrent;
    // The whole row is copied so that reads during the edit see the buffer, while FEditChanged
    // records which columns were set.
    const TCell* row = FCache.Row(FCurrent);
    FEditBuffer.clear();
    for (int i = 0; i < FCache.ColumnCount(); ++i)
        FEditBuffer.push_back(TCellValue::Of(row[i]));
    FEditChanged.assign(FEditBuffer.size(), false);
    FState = TDataSetState::dsEdit;
    DataEvent(TDataEvent::EditingChanged);
}

void TDataSet::Post() {
    CheckActive();
    if (FState != TDataSetState::dsEdit)
        DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    // With no changed column nothing is written, but edit mode still ends and both events are
    // sent.
    if (std::find(FEditChanged.begin(), FEditChanged.end(), true) != FEditChanged.end()) {
        // InternalPost runs before the cache is updated. If it throws, the cache and the buffer
        // stay as they were and the data set stays in edit mode.
        InternalPost(FEditRow, FEditBuffer, FEditChanged);
        FCache.ReplaceRow(FEditRow, FEditBuffer);
        // Calculated values are dropped so they are computed again from the posted columns.
        FCalcValues.erase(FCache.StorageOf(FEditRow));
    }
    FState = TDataSetState::dsBrowse;
    FEditBuffer.clear();
    FEditRow = -1;
    DataEvent(TDataEvent::EditingChanged);
    DataEvent(TDataEvent::RecordChanged);
}

void TDataSet::Cancel() {
    if (FState != TDataSetState::dsEdit)
        return;
    FState = TDataSetState::dsBrowse;
    FEditBuffer.clear();
    FEditRow = -1;
    DataEvent(TDataEvent::EditingChanged);
    DataEvent(TDataEvent::RecordChanged);
}

void TDataSet::Delete() {
    CheckActive();
    // A pending edit is discarded, not posted, before deleting.
    Cancel();
    CheckNotEmpty();
    if (!CanModify())
        DatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    InternalDelete(FCurrent);
    RemoveRows({FCurrent});
}

void TDataSet::DeleteRows(const std::vector<int>& indexes) {
    CheckActive();
    Cancel();
    if (indexes.empty())
        return;
    CheckNotEmpty();
    if (!CanModify())
        DatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    // Batches from the last row up: the rows deleted are always the last of the list.
    size_t left = indexes.size();
    int deleted = 0;
    try {
        while (left > 0) {
            // With a batch size of 100 and 250 indexes, the first pass deletes indexes[249] down
            // to indexes[150]; then first goes to 50, then to 0.
            const size_t first = left - std::min(left, kDeleteBatch);
            const std::vector<int> batch(indexes.rbegin() + qsizetype(indexes.size() - left),
                                         indexes.rend() - qsizetype(first));
            TRowsDeleted result;
            try {
                InternalDeleteRows(batch, result);
            } catch (...) {
                // result tells how far the failed batch got. Its Gone rows are subtracted from
                // left, so the cache removes them below.
                deleted += result.Deleted;
                left -= result.Gone;
                throw;
            }
            deleted += result.Deleted;
            left = first;
        }
    } catch (const Exception& error) {
        // Only indexes[left..] are known to be gone; they leave the cache before the error is
        // rethrown with the count deleted.
        RemoveRows(std::vector<int>(indexes.begin() + qsizetype(left), indexes.end()));
        // The message names the data set already where it should.
        throw EDatabaseError(
            QStringLiteral("%1 (%2 of the %3 records were deleted)")
                .arg(error.Message(), QString::number(deleted), QString::number(indexes.size())));
    }
    RemoveRows(indexes);
}

void TDataSet::InternalDeleteRows(const std::vector<int>& indexes, TRowsDeleted& result) {
    for (const int index : indexes) {
        // The default deletes one row at a time; each row counts as both deleted and gone.
        InternalDelete(index);
        ++result.Deleted;
        ++result.Gone;
    }
}

// The rows at these indexes (ascending) are no longer stored; the row after the first of them
// becomes the current one.
void TDataSet::RemoveRows(const std::vector<int>& indexes) {
    if (indexes.empty())
        return;
    for (const int index : indexes)
        FCalcValues.erase(FCache.StorageOf(index));
    FCache.DeleteRows(indexes);
    // Deleting row 3 of 5 makes the old row 4, now at index 3, the current one. Deleting the last
    // row moves to the new last row, or to -1 when none are left.
    FCurrent = FCache.HasRow(indexes.front()) ? indexes.front() : FCache.KnownRowCount() - 1;
    FBof = false;
    FEof = IsEmpty();
    DataEvent(TDataEvent::DataSetChanged);
}

TStream* TDataSet::CreateBlobStream(TField* field, TBlobStreamMode mode) {
    if (mode != TBlobStreamMode::bmRead)
        DatabaseError(
            QStringLiteral("Blob streams can only be read; set the field's value instead"));
    if (!field || field->DataSet() != this)
        DatabaseError(QStringLiteral("Field does not belong to this dataset"));
    // The stream reads the field's bytes as they are now; the caller owns the returned stream.
    return new TReadOnlyStream(field->AsBytes());
}

void TDataSet::DisableControls() {
    ++FDisableCount;
}

void TDataSet::EnableControls() {
    // An unmatched EnableControls is ignored, and only the outermost call sends events.
    if (FDisableCount == 0 || --FDisableCount > 0)
        return;
    const bool activeChanged = std::exchange(FPendingActiveChange, false);
    const bool changed = std::exchange(FPendingChange, false);
    // Held-back events collapse into one: ActiveChanged if one was held, otherwise a single
    // DataSetChanged covering scrolls, edits and the rest.
    if (activeChanged)
        DataEvent(TDataEvent::ActiveChanged);
    else if (changed)
        DataEvent(TDataEvent::DataSetChanged);
}

TDataSet::TRowView::TRowView(TDataSet& dataSet, int recNo)
    : FDataSet(dataSet), FSaved(dataSet.FViewRow) {
    // The check comes before FViewRow changes; a throwing constructor runs no destructor.
    if (!dataSet.FCache.HasRow(recNo - 1))
        dataSet.DatabaseError(QStringLiteral("Record not found"));
    FDataSet.FViewRow = recNo - 1;
}

TDataSet::TRowView::~TRowView() {
    FDataSet.FViewRow = FSaved;
}

void TDataSet::DatabaseError(const QString& message) const {
    // An unnamed data set gives the bare message; a named one gives "Name: message".
    if (Name().isEmpty())
        throw EDatabaseError(message);
    throw EDatabaseError("%s: %s", {Name(), message});
}

void TDataSet::CheckActive() const {
    if (!Active())
        DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TDataSet::CheckInactive() const {
    if (Active())
        DatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
}

void TDataSet::BindFields(std::vector<TColumnInfo> columns) {
    MakeNamesUnique(columns);
    FColumns = std::move(columns);
    FCache.Reset(int(FColumns.size()));
    bool persistent = false;
    for (int i = 0; i < FFields->Count(); ++i)
        persistent = persistent || !FFields->Fields(i)->FMadeByDataSet;
    if (!persistent) {
        for (int i = 0; i < int(FColumns.size()); ++i) {
            const TColumnInfo& column = FColumns[size_t(i)];
            auto* field = static_cast<TField*>(
                TField::ClassForType(column.Type.DataType).CreateComponent(this));
            field->FFieldName = column.Name;
            field->FSize = column.Type.Size;
            field->FMadeByDataSet = true;
            field->FColumn = i;
            AddField(field);
        }
        return;
    }
    // Calculated fields get consecutive slots; every other field is bound to a column by name,
    // ignoring case.
    FCalcCount = 0;
    for (int i = 0; i < FFields->Count(); ++i) {
        TField* field = FFields->Fields(i);
        if (field->Calculated()) {
            field->FCalcSlot = FCalcCount++;
            continue;
        }
        // The first matching column wins. Names are already unique here, so "ID_1" can be bound.
        for (int c = 0; c < int(FColumns.size()) && field->FColumn < 0; ++c) {
            if (SameText(FColumns[size_t(c)].Name, field->FieldName()))
                field->FColumn = c;
        }
        if (field->FColumn < 0)
            DatabaseError(QStringLiteral("Field '%1' not found").arg(field->FieldName()));
    }
}

TCell TDataSet::FieldCell(const TField* field) const {
    if (FState == TDataSetState::dsInactive)
        return {};
    // A calculated field reads from the calculated-value cache.
    if (field->FCalcSlot >= 0)
        return CalcCell(field);
    const int index = ActiveIndex();
    if (index < 0 || field->FColumn < 0)
        return {};
    // Only the row under edit reads from the buffer; a view on another row reads the cache.
    if (FState == TDataSetState::dsEdit && index == FEditRow)
        return FEditBuffer[size_t(field->FColumn)].View();
    return FCache.Row(index)[field->FColumn];
}

bool TDataSet::RecordGone() const {
    const int index = ActiveIndex();
    return FState != TDataSetState::dsInactive && index >= 0 && FCache.RowGone(index);
}

int TDataSet::ActiveIndex() const {
    // While OnCalcFields runs, reads go to the row being calculated, ahead of any view.
    if (FCalcRow >= 0)
        return FCalcRow;
    return FViewRow >= 0 ? FViewRow : FCurrent;
}

TCell TDataSet::CalcCell(const TField* field) const {
    const int index = ActiveIndex();
    if (index < 0)
        return {};
    const int storage = FCache.StorageOf(index);
    auto it = FCalcValues.find(storage);
    if (it == FCalcValues.end()) {
        // All calculated fields of the row are computed at once.
        ComputeCalcFields(index);
        it = FCalcValues.find(storage);
        if (it == FCalcValues.end())
            return {};  // the handler read so many other rows that this one's values went
    }
    return it->second[size_t(field->FCalcSlot)].View();
}

void TDataSet::ComputeCalcFields(int index) const {
    const int storage = FCache.StorageOf(index);
    // Slots start as null, so with no handler, or a handler that sets none, every calculated field
    // reads null.
    FCalcValues[storage].assign(size_t(FCalcCount), TCellValue::Null());
    if (!OnCalcFields)
        return;
    auto* self = const_cast<TDataSet*>(this);
    const TDataSetState savedState = FState;
    const int savedRow = FCalcRow;
    // In the dsCalcFields state, SetFieldCell stores values without sending RecordChanged.
    self->FState = TDataSetState::dsCalcFields;
    FCalcRow = index;
    try {
        OnCalcFields(self);
    } catch (...) {
        self->FState = savedState;
        FCalcRow = savedRow;
        // The partial values are dropped so the next read tries again.
        FCalcValues.erase(storage);
        throw;
    }
    self->FState = savedState;
    FCalcRow = savedRow;
}

void TDataSet::SetFieldCell(TField* field, TCellValue value) {
    CheckActive();
    if (field->Calculated()) {
        const int index = ActiveIndex();
        if (index < 0)
            CheckNotEmpty();
        // CalcCell makes sure the row's slot list exists, computing it when missing, before one
        // slot is overwritten.
        CalcCell(field);
        FCalcValues[FCache.StorageOf(index)][size_t(field->FCalcSlot)] = std::move(value);
        if (FState != TDataSetState::dsCalcFields)
            DataEvent(TDataEvent::RecordChanged, field);
        return;
    }
    if (FState != TDataSetState::dsEdit)
        DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    // The field must be bound to a column, and that column must be writable.
    if (field->FColumn < 0 || !ColumnWritable(field->FColumn))
        DatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(field->DisplayLabel()));
    FEditBuffer[size_t(field->FColumn)] = std::move(value);
    // Marked so that Post writes this column.
    FEditChanged[size_t(field->FColumn)] = true;
    DataEvent(TDataEvent::RecordChanged, field);
}

void TDataSet::AddField(TField* field) {
    FFields->Add(field);
    field->FDataSet = this;
    FieldLayoutChanged();
}

void TDataSet::RemoveField(TField* field) {
    FFields->Remove(field);
    field->FDataSet = nullptr;
    field->FColumn = -1;
    // The detached field is left unbound from any column or slot.
    field->FCalcSlot = -1;
    FieldLayoutChanged();
}

void TDataSet::FieldLayoutChanged() {
    // Only an open data set reports layout changes.
    if (Active())
        DataEvent(TDataEvent::LayoutChanged);
}

void TDataSet::DataEvent(TDataEvent event, TField* field) {
    // With no data sources, events are dropped rather than held.
    if (FDataSources.isEmpty())
        return;
    if (FDisableCount > 0) {
        // Once an ActiveChanged is held, it stays held until EnableControls sends it.
        FPendingActiveChange = FPendingActiveChange || event == TDataEvent::ActiveChanged;
        FPendingChange = true;
        return;
    }
    // A copy is iterated so that changes to FDataSources during a notification do not disturb the
    // loop.
    for (TDataSource* source : QList<TDataSource*>(FDataSources))
        source->DataEvent(event, field);
}

void TDataSet::MoveTo(int index) {
    // Moving to the row that is already current sends no scroll event.
    if (index == FCurrent)
        return;
    FCurrent = index;
    DataEvent(TDataEvent::DataSetScrolled);
}

void TDataSet::CheckBrowseMode() {
    CheckActive();
    if (FState == TDataSetState::dsEdit)
        Post();
}

void TDataSet::CheckNotEmpty() const {
    if (IsEmpty())
        DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
}

void TDataSet::ClearOpenState() {
    FState = TDataSetState::dsInactive;
    FCache.Reset(0);
    FCalcValues.clear();
    FEditBuffer.clear();
    FEditChanged.clear();
    FEditRow = -1;
    FColumns.clear();
    FCurrent = -1;
    FViewRow = -1;
    FBof = FEof = true;
    FCalcCount = 0;
    // Walks from the end. Fields the data set made are deleted; persistent fields are kept but
    // unbound.
    for (int i = FFields->Count() - 1; i >= 0; --i) {
        TField* field = FFields->Fields(i);
        field->FColumn = -1;
        field->FCalcSlot = -1;
        if (field->FMadeByDataSet)
            delete field;
    }
}
