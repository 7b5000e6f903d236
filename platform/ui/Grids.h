#pragma once

// TCustomGrid: a table of cells in a QTableView. The cells come from the class that derives
// from it (the data grid reads them from its data); the grid itself holds none.

#include "platform/ui/Controls.h"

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
    // Reads columns and cells again from the functions above.
    void LayoutChanged();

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

    QTableView* FView;
    TGridModel* FModel;
};
