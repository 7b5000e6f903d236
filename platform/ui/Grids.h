#pragma once

// TCustomGrid: a table of cells in a QTableView. The cells come from the class that derives
// from it (the data grid reads them from its data); the grid itself holds none, and the view
// asks only for the cells it draws.

#include "platform/ui/Controls.h"

#include <QList>

class QModelIndex;
class QTableView;
class TGridModel;
class TGridView;

class TCustomGrid : public TCustomControl {
    DV_CLASS(TCustomGrid)
  public:
    ~TCustomGrid() override;

  protected:
    explicit TCustomGrid(TComponent* AOwner);

    QTableView* View() const { return FView; }

    // What the table shows; the base shows nothing.
    virtual int DataColumnCount() const { return 0; }
    virtual int DataRowCount() const { return 0; }
    virtual QString CellText(int column, int row) const;
    virtual QString ColumnTitle(int column) const;
    virtual int ColumnWidth(int column) const;
    // Tab moves between the cells and keeps the focus in the grid.
    virtual bool TakesTab() const { return false; }
    bool WantsKey(Word key) const override { return key == VK_TAB && TakesTab(); }
    // Reads columns, widths and cells again from the functions above.
    void LayoutChanged();
    // Draws the visible cells again.
    void CellsChanged();
    // Rows `first` to `last` join at the end: DataRowCount grows to last + 1 between the two.
    void BeginAppendRows(int first, int last);
    void EndAppendRows();

    // The current row, -1 without one. Setting it from code keeps the selected rows and does
    // not call CurrentRowChanged.
    int CurrentRow() const;
    void SetCurrentRow(int row);
    // The user made another row current, with the mouse or a key.
    virtual void CurrentRowChanged(int row) { (void)row; }
    // The user dragged a column to a new width.
    virtual void ColumnResized(int column, int width) {
        (void)column;
        (void)width;
    }
    // The view has drawn its cells.
    virtual void ViewPainted() {}

    // Rows selected with Ctrl and Shift while multi-select is on, ascending.
    QList<int> SelectedRowIndexes() const;
    bool IsRowSelected(int row) const;

    // Column titles and a row indicator.
    void SetShowTitles(bool show);
    void SetShowIndicator(bool show);
    void SetShowLines(bool show);
    void SetRowSelect(bool rowSelect);
    void SetMultiSelect(bool multiSelect);
    void SetColumnsResizable(bool resizable);
    void ApplyColor() override;

  private:
    friend class TGridModel;
    friend class TGridView;

    void ViewCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    void SectionResized(int column, int width);

    QTableView* FView;
    TGridModel* FModel;
    int FCurrentColumn = 0;
    bool FSettingCurrent = false;
    bool FApplyingLayout = false;
};
