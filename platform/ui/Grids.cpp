/*
 * A QTableView whose model asks the grid's virtual functions for counts, cell text and titles only
 * when it draws, so the grid stores no cells. A derived class reports its changes by calling
 * LayoutChanged, CellsChanged or the BeginAppendRows/EndAppendRows pair. The view reports back
 * through ViewCurrentChanged, which keeps the last column and passes user row moves to
 * CurrentRowChanged, and through SectionResized, which passes user drags to ColumnResized. The
 * flags FSettingCurrent and FApplyingLayout mark changes the grid makes itself, so these are not
 * reported as user actions. The destructor cuts the view off from the grid, because the view is
 * deleted later.
 */
#include "platform/ui/Grids.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

#include <algorithm>

// Hands the grid's columns and cells to the view; the row indicator marks the current row.
class TGridModel : public QAbstractTableModel {
  public:
    explicit TGridModel(TCustomGrid* grid) : FGrid(grid) {}

    int rowCount(const QModelIndex& parent) const override {
        // The table is flat: only the root has rows and columns, and a child index gets 0, so the
        // view never looks for a tree.
        return parent.isValid() ? 0 : FGrid->DataRowCount();
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : FGrid->DataColumnCount();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // Only display text is supplied; for any other role the empty variant leaves the view's
        // defaults in place.
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return FGrid->CellText(index.column(), index.row());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // The vertical header is the row indicator. Only the current row's section shows the
        // arrow, and the others get no text, so row numbers never appear.
        if (orientation == Qt::Vertical) {
            if (role == Qt::TextAlignmentRole)
                return int(Qt::AlignCenter);
            if (role == Qt::DisplayRole && section == FGrid->CurrentRow())
                return QStringLiteral("\u25B8");
            return {};
        }
        if (role != Qt::DisplayRole)
            return {};
        return FGrid->ColumnTitle(section);
    }
    // An empty reset between begin and end makes the view drop what it has cached and ask again
    // for counts and data.
    void Reset() {
        beginResetModel();
        endResetModel();
    }
    // The rows are added at the root. The derived class must raise DataRowCount between this call
    // and EndAppend, or the view's count and the grid's count disagree.
    void BeginAppend(int first, int last) { beginInsertRows({}, first, last); }
    void EndAppend() { endInsertRows(); }

  private:
    TCustomGrid* FGrid;
};

// A table view that keeps Tab to itself when the grid takes it, even without a cell to move to,
// and selects whole rows as the data grid does: Ctrl+click toggles a row, Shift extends from
// the anchor, and a plain click or move clears the selection.
class TGridView : public QTableView {
  public:
    explicit TGridView(TCustomGrid* grid) : FGrid(grid) {}

    // The grid is going: the view outlives it by an event loop turn and asks it nothing more.
    void Detach() { FGrid = nullptr; }

  protected:
    // The cells are drawn first, so ViewPainted runs after them. Once the grid is detached,
    // nothing is reported.
    void paintEvent(QPaintEvent* event) override {
        QTableView::paintEvent(event);
        if (FGrid)
            FGrid->ViewPainted();
    }

    // When the grid takes Tab, Qt's focus move is turned into a Tab or Backtab key press for the
    // table, which moves the current cell. Returning true tells Qt the focus change is handled, so
    // the focus stays in the grid even at the last cell.
    bool focusNextPrevChild(bool next) override {
        if (!FGrid || !FGrid->TakesTab())
            return QTableView::focusNextPrevChild(next);
        QKeyEvent key(QEvent::KeyPress, next ? Qt::Key_Tab : Qt::Key_Backtab, Qt::NoModifier);
        keyPressEvent(&key);
        return true;
    }

    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override {
        // This applies only to multi-select. A null event, such as a current index set from code,
        // leaves the selection alone, and so does any event other than a press, a move or a key
        // press.
        if (selectionMode() != ExtendedSelection)
            return QTableView::selectionCommand(index, event);
        using S = QItemSelectionModel;
        if (!event)
            return S::NoUpdate;
        const bool input = event->type() == QEvent::MouseButtonPress ||
                           event->type() == QEvent::MouseMove || event->type() == QEvent::KeyPress;
        if (!input)
            return S::NoUpdate;
        // This cast holds because all three accepted event types are input events.
        const Qt::KeyboardModifiers modifiers = static_cast<const QInputEvent*>(event)->modifiers();
        // With Ctrl or Shift, the standard toggle or extend command is widened to whole rows.
        if (modifiers & (Qt::ControlModifier | Qt::ShiftModifier))
            return QTableView::selectionCommand(index, event) | S::Rows;
        // A plain click or key clears the selection. A plain mouse move changes nothing, so
        // dragging without a modifier selects no rows.
        return event->type() == QEvent::MouseMove ? S::NoUpdate : S::Clear;
    }

  private:
    TCustomGrid* FGrid;
};

DV_DEFINE_CLASS(TCustomGrid, TCustomControl) {
    c.MadeAs<TPlainInstance<TCustomGrid>>();
}

TCustomGrid::TCustomGrid(TComponent* AOwner)
    : TCustomControl(AOwner, new TGridView(this)), FView(static_cast<QTableView*>(Widget())) {
    FModel = new TGridModel(this);
    FModel->setParent(FView);
    FView->setModel(FModel);
    // The cells are read-only. Rows have a fixed height of the font's line plus 4 pixels, and the
    // indicator column is 11 pixels wide.
    FView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FView->setWordWrap(false);
    FView->verticalHeader()->setDefaultSectionSize(QFontMetrics(FView->font()).height() + 4);
    FView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    FView->verticalHeader()->setFixedWidth(11);
    // Both connections use the view as their context. The destructor disconnects them explicitly,
    // because the lambdas capture the grid and the view outlives it.
    QObject::connect(FView->selectionModel(), &QItemSelectionModel::currentChanged, FView,
                     [this](const QModelIndex& current, const QModelIndex& previous) {
                         ViewCurrentChanged(current, previous);
                     });
    QObject::connect(FView->horizontalHeader(), &QHeaderView::sectionResized, FView,
                     [this](int column, int, int width) { SectionResized(column, width); });
    SetTabStop(true);
    SetParentColor(false);
    ApplyColor();
    SetBounds(0, 0, 320, 120);
}

TCustomGrid::~TCustomGrid() {
    // The view is detached first, so a paint or Tab that reaches it before it is deleted does not
    // call into the destroyed grid. Clearing the model stops the view from asking the model, which
    // points at the grid, for more data.
    static_cast<TGridView*>(FView)->Detach();
    FView->selectionModel()->disconnect(FView);
    FView->horizontalHeader()->disconnect(FView);
    FView->setModel(nullptr);
}

QString TCustomGrid::CellText(int, int) const {
    return {};
}

QString TCustomGrid::ColumnTitle(int) const {
    return {};
}

int TCustomGrid::ColumnWidth(int) const {
    // Every column is 64 pixels wide unless a derived class says otherwise.
    return 64;
}

void TCustomGrid::LayoutChanged() {
    // setColumnWidth emits sectionResized. The flag keeps these width changes from reaching
    // ColumnResized as if the user had dragged them.
    FApplyingLayout = true;
    FModel->Reset();
    for (int i = 0; i < DataColumnCount(); ++i)
        FView->setColumnWidth(i, ColumnWidth(i));
    FApplyingLayout = false;
}

void TCustomGrid::CellsChanged() {
    // This only repaints the cells. When the number of rows or columns changes, LayoutChanged is
    // needed instead.
    FView->viewport()->update();
}

void TCustomGrid::BeginAppendRows(int first, int last) {
    FModel->BeginAppend(first, last);
}

void TCustomGrid::EndAppendRows() {
    FModel->EndAppend();
}

int TCustomGrid::CurrentRow() const {
    // An invalid current index gives -1.
    return FView->currentIndex().row();
}

// The current column stays, also over a new layout.
void TCustomGrid::SetCurrentRow(int row) {
    const QModelIndex current = FView->currentIndex();
    // The remembered column is clamped to the current layout: column 5 of 3 columns gives column
    // 2. With no columns, or with row -1, the index is invalid and the current cell is cleared.
    const int column = std::clamp(FCurrentColumn, 0, std::max(0, DataColumnCount() - 1));
    const QModelIndex index = FModel->index(row, column);
    // When the cell is already current, nothing happens: no signal and no scroll.
    if (index == current)
        return;
    // With multi-select the selection is the user's; otherwise it is the current cell.
    using S = QItemSelectionModel;
    S::SelectionFlags flags = S::NoUpdate;
    if (FView->selectionMode() != QAbstractItemView::ExtendedSelection)
        flags = FView->selectionBehavior() == QAbstractItemView::SelectRows
                    ? S::ClearAndSelect | S::Rows
                    : S::ClearAndSelect;
    // The flag makes ViewCurrentChanged repaint the indicator without calling CurrentRowChanged.
    FSettingCurrent = true;
    FView->selectionModel()->setCurrentIndex(index, flags);
    FSettingCurrent = false;
    if (index.isValid())
        FView->scrollTo(index);
}

void TCustomGrid::ViewCurrentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // The column is taken only from a valid index. After the current cell is cleared, the next
    // SetCurrentRow still uses the last column.
    if (current.isValid())
        FCurrentColumn = current.column();
    // A move within the same row repaints nothing and reports nothing.
    if (current.row() == previous.row())
        return;
    // The indicator is read while the header paints; changed header data would resize it.
    FView->verticalHeader()->viewport()->update();
    // Only a user move to a real row reaches the derived class.
    if (!FSettingCurrent && current.isValid())
        Guarded([&] { CurrentRowChanged(current.row()); });
}

void TCustomGrid::SectionResized(int column, int width) {
    // Width changes made by LayoutChanged are left out.
    if (!FApplyingLayout)
        Guarded([&] { ColumnResized(column, width); });
}

QList<int> TCustomGrid::SelectedRowIndexes() const {
    QList<int> rows;
    // Without multi-select, the list is empty, even though the current cell is selected.
    if (FView->selectionMode() != QAbstractItemView::ExtendedSelection)
        return rows;
    for (const QItemSelectionRange& range : FView->selectionModel()->selection()) {
        // Ranges can overlap or split one row into several column ranges. Rows 2–4 and 3–5 collect
        // 2,3,3,4,4,5, and sorting and removing duplicates gives 2,3,4,5.
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

bool TCustomGrid::IsRowSelected(int row) const {
    // isRowSelected is true only when all columns of the row are selected, which the Rows flag in
    // selectionCommand ensures.
    return FView->selectionMode() == QAbstractItemView::ExtendedSelection &&
           FView->selectionModel()->isRowSelected(row, {});
}

void TCustomGrid::SetShowTitles(bool show) {
    FView->horizontalHeader()->setVisible(show);
}

void TCustomGrid::SetShowIndicator(bool show) {
    FView->verticalHeader()->setVisible(show);
}

void TCustomGrid::SetShowLines(bool show) {
    FView->setShowGrid(show);
}

void TCustomGrid::SetRowSelect(bool rowSelect) {
    FView->setSelectionBehavior(rowSelect ? QAbstractItemView::SelectRows
                                          : QAbstractItemView::SelectItems);
}

void TCustomGrid::SetMultiSelect(bool multiSelect) {
    FView->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection
                                        : QAbstractItemView::SingleSelection);
}

void TCustomGrid::SetColumnsResizable(bool resizable) {
    FView->horizontalHeader()->setSectionResizeMode(resizable ? QHeaderView::Interactive
                                                              : QHeaderView::Fixed);
}

void TCustomGrid::ApplyColor() {
    QPalette palette = FView->palette();
    // The Base role is the cell background. Copying the palette first keeps every other role.
    palette.setColor(QPalette::Base, ColorToQColor(Color()));
    FView->setPalette(palette);
}
