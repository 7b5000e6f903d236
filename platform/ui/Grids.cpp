#include "platform/ui/Grids.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

// Hands the grid's columns and cells to the view.
class TGridModel : public QAbstractTableModel {
  public:
    explicit TGridModel(TCustomGrid* grid) : FGrid(grid) {}

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : FGrid->DataRowCount();
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : FGrid->DataColumnCount();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return FGrid->CellText(index.column(), index.row());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
            return {};
        return FGrid->ColumnTitle(section);
    }
    void Reset() {
        beginResetModel();
        endResetModel();
    }

  private:
    TCustomGrid* FGrid;
};

// A table view that keeps Tab to itself when the grid takes it, even without a cell to move to.
class TGridView : public QTableView {
  public:
    explicit TGridView(const TCustomGrid* grid) : FGrid(grid) {}

  protected:
    bool focusNextPrevChild(bool next) override {
        if (!FGrid->TakesTab())
            return QTableView::focusNextPrevChild(next);
        QKeyEvent key(QEvent::KeyPress, next ? Qt::Key_Tab : Qt::Key_Backtab, Qt::NoModifier);
        keyPressEvent(&key);
        return true;
    }

  private:
    const TCustomGrid* FGrid;
};

DV_DEFINE_CLASS(TCustomGrid, TCustomControl) {}

TCustomGrid::TCustomGrid(TComponent* AOwner)
    : TCustomControl(AOwner, new TGridView(this)), FView(static_cast<QTableView*>(Widget())) {
    FModel = new TGridModel(this);
    FModel->setParent(FView);
    FView->setModel(FModel);
    FView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FView->verticalHeader()->setDefaultSectionSize(QFontMetrics(FView->font()).height() + 4);
    FView->verticalHeader()->setFixedWidth(11);
    SetTabStop(true);
    SetParentColor(false);
    ApplyColor();
    SetBounds(0, 0, 320, 120);
}

TCustomGrid::~TCustomGrid() {
    FView->setModel(nullptr);
}

QString TCustomGrid::CellText(int, int) const {
    return {};
}

QString TCustomGrid::ColumnTitle(int) const {
    return {};
}

int TCustomGrid::ColumnWidth(int) const {
    return 64;
}

void TCustomGrid::LayoutChanged() {
    FModel->Reset();
    for (int i = 0; i < DataColumnCount(); ++i)
        FView->setColumnWidth(i, ColumnWidth(i));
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
    palette.setColor(QPalette::Base, ColorToQColor(Color()));
    FView->setPalette(palette);
}
