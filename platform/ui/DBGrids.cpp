/*
 * Shows a data set's rows in a grid view and keeps the two in step. A TGridDataLink passes the
 * data source's notifications to TCustomDBGrid, which then rebuilds its list of shown columns,
 * appends newly fetched rows or moves its current row to the data set's record. Shown columns come
 * from the visible TColumn items of TDBGridColumns, rebuilt on a queued call after any item
 * changes, or from the data set's visible fields while that collection is empty. Rows not yet
 * fetched are fetched in timer-driven steps after the first screen is drawn. Each deferred call
 * holds a weak pointer to FAlive and does nothing once the grid is destroyed.
 */
#include "platform/ui/DBGrids.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Forms.h"

#include <QApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QStyle>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <utility>

// --- TColumnTitle ----------------------------------------------------------------------------

DV_DEFINE_CLASS(TColumnTitle, TPersistent) {
    c.Prop("Caption", &TColumnTitle::Caption, &TColumnTitle::SetCaption);
}

TColumnTitle::TColumnTitle(TColumn* column) : FColumn(column) {}

// The owning column is told of each caption change, so the grid can rebuild with the new title.
void TColumnTitle::SetCaption(const QString& caption) {
    FCaption = caption;
    FColumn->Changed();
}

// Copies the caption through SetCaption so the copy notifies like any other change; other source
// types go to the base class.
void TColumnTitle::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TColumnTitle*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    SetCaption(other->FCaption);
}

TPersistent* TColumnTitle::GetOwner() const {
    return FColumn;
}

// --- TColumn ---------------------------------------------------------------------------------

DV_DEFINE_CLASS(TColumn, TCollectionItem) {
    c.Prop("FieldName", &TColumn::FieldName, &TColumn::SetFieldName);
    c.Prop("Title", &TColumn::Title, &TColumn::SetTitle);
    c.Prop("Visible", &TColumn::Visible, &TColumn::SetVisible).Default(true);
    c.Prop("Width", &TColumn::Width, &TColumn::SetWidth).Default(64);
}

// The column creates its title and owns it; the destructor deletes it.
TColumn::TColumn(TCollection* collection)
    : TCollectionItem(collection), FTitle(new TColumnTitle(this)) {}

TColumn::~TColumn() {
    delete FTitle;
}

void TColumn::SetFieldName(const QString& name) {
    FFieldName = name;
    Changed();
}

// Copies the given title's caption into this column's own title and does not keep the pointer;
// null is ignored.
void TColumn::SetTitle(TColumnTitle* title) {
    if (title)
        FTitle->Assign(title);
}

void TColumn::SetVisible(bool visible) {
    FVisible = visible;
    Changed();
}

// A negative width is stored as 0: SetWidth(-5) keeps 0.
void TColumn::SetWidth(int width) {
    FWidth = std::max(0, width);
    Changed();
}

QString TColumn::DisplayName() const {
    return FFieldName.isEmpty() ? TCollectionItem::DisplayName() : FFieldName;
}

// The three fields are copied without notifying, and the title's Assign then calls SetCaption, so
// a whole copy raises one change on this column.
void TColumn::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TColumn*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    FFieldName = other->FFieldName;
    FVisible = other->FVisible;
    FWidth = other->FWidth;
    FTitle->Assign(other->FTitle);
}

// --- TDBGridColumns --------------------------------------------------------------------------

DV_DEFINE_CLASS(TDBGridColumns, TCollection) {}

TDBGridColumns::TDBGridColumns(TCustomDBGrid* grid)
    : TCollection(TColumn::StaticClass(), grid), FGrid(grid) {}

// Any item change marks the collection customized, so IsColumnsStored writes it, and asks the grid
// to rebuild when there is one.
void TDBGridColumns::Update(TCollectionItem*) {
    FState = TDBGridColumnsState::csCustomized;
    if (FGrid)
        FGrid->ColumnsChanged();
}

// --- TGridDataLink --------------------------------------------------------------------------

// Hands the data source's notifications to the grid until the grid goes.
class TGridDataLink : public TDataLink {
  public:
    explicit TGridDataLink(TCustomDBGrid* grid) : FGrid(grid) {}

    // FGrid is cleared before the data source is let go, so notifications raised while unlinking
    // never reach a grid being destroyed.
    void Detach() {
        FGrid = nullptr;
        SetDataSource(nullptr);
    }

  protected:
    // A change of activity, data or layout rebuilds columns and rows; an edit or record change
    // only repaints the cells.
    void ActiveChanged() override { Changed(); }
    void DataSetChanged() override { Changed(); }
    void LayoutChanged() override { Changed(); }
    void DataSetScrolled() override {
        if (FGrid)
            FGrid->DataSetScrolled();
    }
    void EditingChanged() override { CellsChanged(); }
    void RecordChanged(TField*) override { CellsChanged(); }
    void RowsFound() override {
        if (FGrid)
            FGrid->RowsFound();
    }

  private:
    void Changed() {
        if (FGrid)
            FGrid->DataChanged();
    }
    void CellsChanged() {
        if (FGrid)
            FGrid->CellsChanged();
    }

    TCustomDBGrid* FGrid;
};

// --- TBookmarkList ---------------------------------------------------------------------------

int TBookmarkList::Count() const {
    return int(FGrid->SelectedRowIndexes().size());
}

// Maps a 0-based index into the selection to a 1-based record number: selected row index 4 gives
// 5. An index outside the selection throws EListError.
int TBookmarkList::RecNo(int index) const {
    const QList<int> rows = FGrid->SelectedRowIndexes();
    if (index < 0 || index >= rows.size())
        throw EListError("List index out of bounds (%d)", {index});
    return rows.at(index) + 1;
}

bool TBookmarkList::CurrentRowSelected() const {
    // Applies any pending follow first, so the current row is the data set's record and not an
    // older one.
    FGrid->CatchUp();
    const int row = FGrid->CurrentRow();
    return row >= 0 && FGrid->IsRowSelected(row);
}

// --- TCustomDBGrid ---------------------------------------------------------------------------

namespace {

// Modal question box over the active window, with OK as the default; only OK answers true.
bool AskInMessageBox(const QString& message) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), message,
                    QMessageBox::Ok | QMessageBox::Cancel, QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

// One confirmation shared by every grid: setting it on any grid replaces it for all.
TCustomDBGrid::TConfirmation& Confirmation() {
    static TCustomDBGrid::TConfirmation confirmation;
    return confirmation;
}

bool Confirm(const QString& message) {
    return Confirmation() ? Confirmation()(message) : AskInMessageBox(message);
}

// The wait cursor over the program's windows while the grid works for a long time.
class TWaitCursor {
  public:
    // Saves the screen cursor and restores it in the destructor, so it comes back even when the
    // work throws.
    TWaitCursor() : FSaved(Screen->Cursor()) {
        Screen->SetCursor(crHourGlass);
        // Shown before the work begins, not after it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
    ~TWaitCursor() { Screen->SetCursor(FSaved); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

  private:
    TCursor FSaved;
};

// A default column is as wide as its title or its field's text, whichever is wider.
constexpr int kDefaultChars = 10;
// Caps a field's size in characters: a field of size 100 is measured as 40 characters, a field of
// size 0 or less as kDefaultChars, 10.
constexpr int kMostChars = 40;

}  // namespace

DV_DEFINE_CLASS(TCustomDBGrid, TCustomGrid) {
    c.MadeAs<TPlainInstance<TCustomDBGrid>>();
}

// The title font gets the body font's pixels per inch, and its OnChange pushes every later change
// to the header.
TCustomDBGrid::TCustomDBGrid(TComponent* AOwner)
    : TCustomGrid(AOwner),
      FTitleFont(new TFont),
      FColumns(new TDBGridColumns(this)),
      FDataLink(std::make_unique<TGridDataLink>(this)),
      FSelectedRows(std::make_unique<TBookmarkList>(this)) {
    FTitleFont->SetPixelsPerInch(Font()->PixelsPerInch());
    FTitleFont->OnChange = [this] { View()->horizontalHeader()->setFont(FTitleFont->ToQFont()); };
    View()->horizontalHeader()->setFont(FTitleFont->ToQFont());
    SetOptions(kDefaultOptions);
    SetBounds(0, 0, 320, 120);
}

// The link is detached first so no notification arrives during teardown. FColumns is set to null
// so ColumnsChanged ignores changes raised as its items go, and OnChange is cleared so the font
// cannot reach the header while it is deleted.
TCustomDBGrid::~TCustomDBGrid() {
    FDataLink->Detach();
    FTitleFont->OnChange = nullptr;
    delete FColumns;
    FColumns = nullptr;
    delete FTitleFont;
}

void TCustomDBGrid::SetConfirmation(TConfirmation confirmation) {
    Confirmation() = std::move(confirmation);
}

void TCustomDBGrid::ResetConfirmation() {
    Confirmation() = nullptr;
}

// Maps each option onto a view setting, and either line option turns lines on. Options not mapped
// here are only kept in FOptions and tested elsewhere.
void TCustomDBGrid::SetOptions(TDBGridOptions options) {
    FOptions = options;
    using O = TDBGridOption;
    SetShowTitles(options.Contains(O::dgTitles));
    SetShowIndicator(options.Contains(O::dgIndicator));
    SetShowLines(options.Contains(O::dgColLines) || options.Contains(O::dgRowLines));
    SetRowSelect(options.Contains(O::dgRowSelect));
    SetMultiSelect(options.Contains(O::dgMultiSelect));
    SetColumnsResizable(options.Contains(O::dgColumnResize));
}

void TCustomDBGrid::SetTitleFont(TFont* font) {
    if (font)
        FTitleFont->Assign(font);
}

void TCustomDBGrid::SetColumns(TDBGridColumns* columns) {
    if (columns)
        FColumns->Assign(columns);
}

bool TCustomDBGrid::IsColumnsStored() const {
    return FColumns->State() == TDBGridColumnsState::csCustomized;
}

TDataSource* TCustomDBGrid::DataSource() const {
    return FDataLink->DataSource();
}

void TCustomDBGrid::SetDataSource(TDataSource* dataSource) {
    FDataLink->SetDataSource(dataSource);
}

bool TCustomDBGrid::TakesTab() const {
    return FOptions.Contains(TDBGridOption::dgTabs);
}

int TCustomDBGrid::DataColumnCount() const {
    return int(FShown.size());
}

// The rows the view knows of, which until fetching ends may be fewer than the result holds.
int TCustomDBGrid::DataRowCount() const {
    return FRowCount;
}

// Only the rows on screen are read; a calculated field is computed when its row first shows.
QString TCustomDBGrid::CellText(int column, int row) const {
    TDataSet* dataSet = ActiveDataSet();
    TField* field = column < FShown.size() ? FShown.at(column).Field : nullptr;
    if (!dataSet || !field || row >= FRowCount)
        return {};
    try {
        const TDataSet::TRowView view(*dataSet, row + 1);
        // Another user deleted the row since the result was opened: only its id is left.
        if (dataSet->RecordGone() && (field->Calculated() || field->IsNull()))
            return QStringLiteral("#Törölve");
        return field->AsString();
    } catch (const std::exception& error) {
        ReportCellError(error);
        return {};
    }
}

QString TCustomDBGrid::ColumnTitle(int column) const {
    return column < FShown.size() ? FShown.at(column).Title : QString();
}

// Columns past the shown ones take the base grid's width.
int TCustomDBGrid::ColumnWidth(int column) const {
    return column < FShown.size() ? FShown.at(column).Width : TCustomGrid::ColumnWidth(column);
}

// A click on view row 4 moves the data set to record 5; nothing happens when it is already there.
// If the move throws, a queued FollowDataSet puts the view back on the data set's record and the
// exception still propagates.
void TCustomDBGrid::CurrentRowChanged(int row) {
    TDataSet* dataSet = ActiveDataSet();
    if (!dataSet || dataSet->RecNo() == row + 1)
        return;
    try {
        dataSet->SetRecNo(row + 1);
    } catch (...) {
        // The view shows the row that the data set could not move to.
        QMetaObject::invokeMethod(
            View(),
            [this, alive = std::weak_ptr<bool>(FAlive)] {
                if (!alive.expired())
                    FollowDataSet();
            },
            Qt::QueuedConnection);
        throw;
    }
}

// A default column's width is kept by its field name in ASCII capitals, so a rebuild after the
// data set reopens restores it. A hand-made column's width goes into its TColumn, with FResizing
// set so ColumnsChanged does not rebuild a layout the view already shows.
void TCustomDBGrid::ColumnResized(int column, int width) {
    if (column >= FShown.size())
        return;
    TShownColumn& shown = FShown[column];
    shown.Width = width;
    // Fields made by the data set are made again when it opens again: their widths go by name.
    if (shown.Item < 0 && shown.Field)
        FDefaultWidths.insert(UpperCaseAscii(shown.Field->FieldName()), width);
    if (shown.Item < 0 || shown.Item >= FColumns->Count())
        return;
    FResizing = true;
    FColumns->Items(shown.Item)->SetWidth(width);
    FResizing = false;
}

// Catches up before the base handles the click, so the click starts from the data set's current
// record.
void TCustomDBGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    CatchUp();
    TCustomGrid::MouseDown(button, shift, x, y);
}

// The base and its OnKeyDown run first. Ctrl+Del clears the key so nothing else handles it, then
// deletes.
void TCustomDBGrid::KeyDown(Word& key, TShiftState shift) {
    CatchUp();
    TCustomGrid::KeyDown(key, shift);
    if (!shift.Contains(TShiftStateMember::ssCtrl))
        return;
    if (key == VK_END) {
        FindEveryRow();
    } else if (key == VK_DELETE) {
        key = 0;
        DeleteRecords();
    }
}

// Ctrl+End goes to the last row of the result, not of the rows found so far.
void TCustomDBGrid::FindEveryRow() {
    // Does nothing when there is no active data set or all its rows are fetched. The returned
    // count is not used; the call runs under the wait cursor.
    TDataSet* dataSet = ActiveDataSet();
    if (!dataSet || dataSet->FetchComplete())
        return;
    const TWaitCursor wait;
    dataSet->RecordCount();
}

TDataSet* TCustomDBGrid::ActiveDataSet() const {
    // Null while the link is inactive, even if a data set is attached.
    return FDataLink->Active() ? FDataLink->DataSet() : nullptr;
}

// A collection announces an item before the item is built, so the view reads the columns once
// the current event is over.
void TCustomDBGrid::ColumnsChanged() {
    // FLayoutPending folds many changes into one queued rebuild, and changes made by ColumnResized
    // are skipped.
    if (!FColumns || FLayoutPending || FResizing)
        return;
    FLayoutPending = true;
    QMetaObject::invokeMethod(
        View(),
        [this, alive = std::weak_ptr<bool>(FAlive)] {
            if (alive.expired())
                return;
            FLayoutPending = false;
            BuildColumns();
            FollowDataSet();
        },
        Qt::QueuedConnection);
}

// Each visible hand-made column looks its field up by name, even on an inactive data set, and
// stays with a null field when none matches. Its title is the caption, else the field's display
// label, else the field name. Default columns are added only when the collection is empty and the
// data set is active. The row count restarts at the fetched count, and fetching waits for the
// first paint.
void TCustomDBGrid::BuildColumns() {
    FShown.clear();
    const TDataSet* dataSet = FDataLink->DataSet();
    for (int i = 0; i < FColumns->Count(); ++i) {
        const TColumn* column = FColumns->Items(i);
        if (!column->Visible())
            continue;
        TField* field = dataSet ? dataSet->FindField(column->FieldName()) : nullptr;
        QString title = column->Title()->Caption();
        if (title.isEmpty())
            title = field ? field->DisplayLabel() : column->FieldName();
        FShown.append({i, field, title, column->Width()});
    }
    if (FColumns->Count() == 0 && ActiveDataSet()) {
        for (int i = 0; i < dataSet->FieldCount(); ++i) {
            TField* field = dataSet->Fields()->Fields(i);
            if (!field->Visible())
                continue;
            const QString title = field->DisplayLabel();
            const int width = FDefaultWidths.value(UpperCaseAscii(field->FieldName()),
                                                   DefaultWidth(field, title));
            FShown.append({-1, field, title, width});
        }
    }
    FRowCount = ActiveDataSet() ? ActiveDataSet()->FetchedRecordCount() : 0;
    LayoutChanged();
    FPaintAwaited = true;
    FetchLater();
}

// Example: a field of size 20 with an average character width of 7 gives 20*7+6 = 146. A title 30
// pixels wide with a header margin of 3 gives 30+6+4 = 40, so the width is 146.
int TCustomDBGrid::DefaultWidth(const TField* field, const QString& title) const {
    const QFontMetrics metrics(View()->font());
    const int chars = field->Size() > 0 ? std::min(field->Size(), kMostChars) : kDefaultChars;
    const QHeaderView* header = View()->horizontalHeader();
    const int titleWidth =
        header->fontMetrics().horizontalAdvance(title) +
        2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return std::max(chars * metrics.averageCharWidth() + 6, titleWidth + 4);
}

// Opened, closed, rows replaced or fields changed: everything is read again.
void TCustomDBGrid::DataChanged() {
    // The error flag is cleared so a failure with the new data is reported again.
    FCellErrorReported = false;
    BuildColumns();
    FollowDataSet();
}

// Only new rows are appended: with 100 known and 150 fetched, rows 100 to 149 are added. A count
// that did not grow changes nothing.
void TCustomDBGrid::RowsFound() {
    const TDataSet* dataSet = ActiveDataSet();
    const int found = dataSet ? dataSet->FetchedRecordCount() : 0;
    if (found <= FRowCount)
        return;
    BeginAppendRows(FRowCount, found - 1);
    FRowCount = found;
    EndAppendRows();
    FetchLater();
}

// The rows of a large result that are not found yet are looked for while the program waits
// for the user, a short step at a time, once the first screen of them is drawn. A step never
// waits for a database that another client holds: it is tried again a little later. A step that
// fails otherwise is reported once and tried again later still.
void TCustomDBGrid::FetchLater(int delayMs) {
    const TDataSet* dataSet = ActiveDataSet();
    // FFetchPending keeps at most one step waiting; a fully fetched or inactive data set schedules
    // none.
    if (FFetchPending || !dataSet || dataSet->FetchComplete())
        return;
    FFetchPending = true;
    QTimer::singleShot(delayMs, View(), [this, alive = std::weak_ptr<bool>(FAlive)] {
        if (alive.expired())
            return;
        FFetchPending = false;
        TDataSet* dataSet = ActiveDataSet();
        if (!dataSet)
            return;
        // Rows were added but not yet drawn on a visible view, so the step waits for the paint.
        if (FPaintAwaited && View()->isVisible()) {
            FetchAfterPaint();
            return;
        }
        bool found = false;
        try {
            found = dataSet->TryFetchMore();
        } catch (const std::exception& error) {
            ReportCellError(error);
            FetchLater(kFetchRetryMs);
            return;
        }
        // A step that found rows runs again at once; one that found none because another client
        // holds the database waits kBusyRetryMs, 50 ms. A failed step waits kFetchRetryMs, 1000
        // ms.
        FetchLater(found ? 0 : kBusyRetryMs);
    });
}

// A view that is shown but not drawn (a window hidden behind others) holds the search up only
// for a moment.
void TCustomDBGrid::FetchAfterPaint() {
    // Only one hold at a time; the timer calls ViewPainted after kPaintWaitMs, 100 ms, in case no
    // paint comes.
    if (std::exchange(FFetchHeld, true))
        return;
    QTimer::singleShot(kPaintWaitMs, View(), [this, alive = std::weak_ptr<bool>(FAlive)] {
        if (!alive.expired())
            ViewPainted();
    });
}

// Reached by a real paint or by the timer. The exchange resumes fetching once for a held step; a
// second call finds nothing held.
void TCustomDBGrid::ViewPainted() {
    FPaintAwaited = false;
    if (std::exchange(FFetchHeld, false))
        FetchLater();
}

// A loop over the rows moves the data set many times; the view follows once, to the last, when
// the loop is over, or before anything reads or moves the grid's current row.
void TCustomDBGrid::DataSetScrolled() {
    // FFollowPending folds many moves into one queued catch-up.
    if (FFollowPending)
        return;
    FFollowPending = true;
    QMetaObject::invokeMethod(
        View(),
        [this, alive = std::weak_ptr<bool>(FAlive)] {
            if (!alive.expired())
                CatchUp();
        },
        Qt::QueuedConnection);
}

void TCustomDBGrid::CatchUp() {
    if (FFollowPending)
        FollowDataSet();
}

// The data set's 1-based record becomes the 0-based row: record 1 is row 0, and no active data set
// gives -1.
void TCustomDBGrid::FollowDataSet() {
    FFollowPending = false;
    const TDataSet* dataSet = ActiveDataSet();
    SetCurrentRow(dataSet ? dataSet->RecNo() - 1 : -1);
}

void TCustomDBGrid::DeleteRecords() {
    TDataSet* dataSet = ActiveDataSet();
    // Nothing is deleted without an active, non-empty, modifiable data set, or on a read-only
    // grid.
    if (!dataSet || FReadOnly || dataSet->IsEmpty() || !dataSet->CanModify())
        return;
    // With any row selected, all selected rows are deleted and the current record alone is not;
    // the question asked matches.
    const bool selected = FSelectedRows->Count() > 0;
    if (FOptions.Contains(TDBGridOption::dgConfirmDelete) &&
        !Confirm(selected ? QStringLiteral("Delete all selected records?")
                          : QStringLiteral("Delete record?")))
        return;
    if (selected)
        DeleteSelectedRecords(dataSet);
    else
        dataSet->Delete();
}

void TCustomDBGrid::DeleteSelectedRecords(TDataSet* dataSet) {
    // Passes the selected view indexes, as they are, to DeleteRows under the wait cursor.
    const QList<int> rows = SelectedRowIndexes();
    const TWaitCursor wait;
    dataSet->DeleteRows(std::vector<int>(rows.begin(), rows.end()));
}

// A cell is read while the view paints, so the report waits until painting is over, and comes
// once until the data changes: the next paint would fail the same way.
void TCustomDBGrid::ReportCellError(const std::exception& error) const {
    // FCellErrorReported is mutable so this const reader can set it. The message is the
    // Exception's own text, or what() read as UTF-8 for other exceptions.
    if (FCellErrorReported)
        return;
    FCellErrorReported = true;
    const auto* e = dynamic_cast<const Exception*>(&error);
    const QString message = e ? e->Message() : QString::fromUtf8(error.what());
    QMetaObject::invokeMethod(
        View(), [message] { Application->ShowException(message); }, Qt::QueuedConnection);
}

// --- TDBGrid ---------------------------------------------------------------------------------

DV_DEFINE_CLASS(TDBGrid, TCustomDBGrid) {
    // Published properties in this order. Color is written only when IsColorStored says so, and
    // Columns comes last.
    PublishControlProps(c, {"Align", "Anchors"});
    c.Prop("Color", &TDBGrid::Color, &TDBGrid::SetColor)
        .Default(clWindow)
        .Stored(&TDBGrid::IsColorStored);
    PublishControlProps(c, {"Constraints", "Cursor"});
    c.Prop("DataSource", &TDBGrid::DataSource, &TDBGrid::SetDataSource);
    PublishControlProps(c, {"Enabled", "Font", "Hint"});
    c.Prop("Options", &TDBGrid::Options, &TDBGrid::SetOptions)
        .Default(TCustomDBGrid::kDefaultOptions);
    c.Prop("ParentColor", &TDBGrid::ParentColor, &TDBGrid::SetParentColor).Default(false);
    PublishControlProps(c, {"ParentFont", "ParentShowHint", "PopupMenu"});
    c.Prop("ReadOnly", &TDBGrid::ReadOnly, &TDBGrid::SetReadOnly).Default(false);
    PublishControlProps(c, {"ShowHint", "TabOrder"});
    c.Prop("TabStop", &TDBGrid::TabStop, &TDBGrid::SetTabStop).Default(true);
    c.Prop("TitleFont", &TDBGrid::TitleFont, &TDBGrid::SetTitleFont);
    PublishControlProps(c, {"Visible", "OnDblClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress",
                            "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
    // Written after everything else, and only when made by hand.
    c.Prop("Columns", &TDBGrid::Columns, &TDBGrid::SetColumns).Stored(&TDBGrid::IsColumnsStored);
}

TDBGrid::TDBGrid(TComponent* AOwner) : TCustomDBGrid(AOwner) {}
