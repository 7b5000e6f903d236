#pragma once

// TDBGrid: the data grid. It shows the rows of its data source's data set, one column per
// item of Columns bound to a field by name, or one per visible field while Columns is empty.
// Its current row is the data set's, either way round. With dgMultiSelect, Ctrl+click and
// Shift+click select rows; Ctrl+Del deletes the current record, or the selected ones, after a
// confirmation with dgConfirmDelete.

#include "platform/classes/Collection.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Grids.h"

#include <QHash>

#include <functional>
#include <memory>

DV_ENUM(TDBGridOption, dgEditing, dgAlwaysShowEditor, dgTitles, dgIndicator, dgColumnResize,
        dgColLines, dgRowLines, dgTabs, dgRowSelect, dgAlwaysShowSelection, dgConfirmDelete,
        dgCancelOnExit, dgMultiSelect)
using TDBGridOptions = TSet<TDBGridOption>;
// Columns made by hand are customized and stored; default ones follow the data.
DV_ENUM(TDBGridColumnsState, csDefault, csCustomized)

class TColumn;
class TCustomDBGrid;
class TField;
class TGridDataLink;

class TColumnTitle : public TPersistent {
    DV_CLASS(TColumnTitle)
  public:
    explicit TColumnTitle(TColumn* column);

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& caption);

    void Assign(TPersistent* source) override;
    TPersistent* GetOwner() const override;

  private:
    TColumn* FColumn;
    QString FCaption;
};

class TColumn : public TCollectionItem {
    DV_CLASS(TColumn)
  public:
    explicit TColumn(TCollection* collection);
    ~TColumn() override;

    const QString& FieldName() const { return FFieldName; }
    void SetFieldName(const QString& name);
    TColumnTitle* Title() const { return FTitle; }
    void SetTitle(TColumnTitle* title);
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    int Width() const { return FWidth; }
    void SetWidth(int width);

    QString DisplayName() const override;
    void Assign(TPersistent* source) override;

  private:
    friend class TColumnTitle;

    QString FFieldName;
    TColumnTitle* FTitle;
    bool FVisible = true;
    int FWidth = 64;
};

class TDBGridColumns : public TCollection {
    DV_CLASS(TDBGridColumns)
  public:
    explicit TDBGridColumns(TCustomDBGrid* grid);

    TColumn* Add() { return static_cast<TColumn*>(TCollection::Add()); }
    TColumn* Items(int index) const { return static_cast<TColumn*>(TCollection::Items(index)); }
    // Any change marks the columns customized; setting csDefault marks them as following the
    // data again.
    TDBGridColumnsState State() const { return FState; }
    void SetState(TDBGridColumnsState state) { FState = state; }

  protected:
    void Update(TCollectionItem* item) override;

  private:
    TCustomDBGrid* FGrid;
    TDBGridColumnsState FState = TDBGridColumnsState::csDefault;
};

// The rows selected in a multi-select grid, in the data set's order.
class TBookmarkList {
  public:
    explicit TBookmarkList(TCustomDBGrid* grid) : FGrid(grid) {}
    TBookmarkList(const TBookmarkList&) = delete;
    TBookmarkList& operator=(const TBookmarkList&) = delete;

    int Count() const;
    // 1-based number of the index-th selected row.
    int RecNo(int index) const;
    bool CurrentRowSelected() const;

  private:
    TCustomDBGrid* FGrid;
};

class TCustomDBGrid : public TCustomGrid {
    DV_CLASS(TCustomDBGrid)
  public:
    ~TCustomDBGrid() override;

    TDBGridOptions Options() const { return FOptions; }
    void SetOptions(TDBGridOptions options);
    TFont* TitleFont() const { return FTitleFont; }
    void SetTitleFont(TFont* font);
    TDBGridColumns* Columns() const { return FColumns; }
    void SetColumns(TDBGridColumns* columns);
    bool IsColumnsStored() const;
    // A read-only grid deletes nothing.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly) { FReadOnly = readOnly; }
    // The data source whose data set the grid shows; cleared when that component goes.
    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* dataSource);
    TBookmarkList* SelectedRows() const { return FSelectedRows.get(); }

    // Asks before the grid deletes records: true goes on. The default is a message box; tests
    // put their own answer in its place.
    using TConfirmation = std::function<bool(const QString& message)>;
    static void SetConfirmation(TConfirmation confirmation);
    static void ResetConfirmation();

    static constexpr TDBGridOptions kDefaultOptions{
        TDBGridOption::dgEditing,     TDBGridOption::dgTitles,
        TDBGridOption::dgIndicator,   TDBGridOption::dgColumnResize,
        TDBGridOption::dgColLines,    TDBGridOption::dgRowLines,
        TDBGridOption::dgTabs,        TDBGridOption::dgConfirmDelete,
        TDBGridOption::dgCancelOnExit};

  protected:
    explicit TCustomDBGrid(TComponent* AOwner);

    // With dgTabs the grid takes Tab itself.
    bool TakesTab() const override;
    int DataColumnCount() const override;
    int DataRowCount() const override;
    QString CellText(int column, int row) const override;
    QString ColumnTitle(int column) const override;
    int ColumnWidth(int column) const override;
    void CurrentRowChanged(int row) override;
    void ColumnResized(int column, int width) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    // Ctrl+Del deletes, after OnKeyDown had its say.
    void KeyDown(Word& key, TShiftState shift) override;

  private:
    friend class TBookmarkList;
    friend class TDBGridColumns;
    friend class TGridDataLink;

    // A column as the view shows it: the item of Columns it stands for (-1 for a default
    // column) and the field that fills it, null when the data set has none of that name.
    struct TShownColumn {
        int Item = -1;
        TField* Field = nullptr;
        QString Title;
        int Width = 64;
    };

    static constexpr int kFetchRetryMs = 1000;
    static constexpr int kBusyRetryMs = 50;
    static constexpr int kPaintWaitMs = 100;

    TDataSet* ActiveDataSet() const;
    void ColumnsChanged();
    void BuildColumns();
    int DefaultWidth(const TField* field, const QString& title) const;
    // What the data link hears.
    void DataChanged();
    void RowsFound();
    void FetchLater(int delayMs = 0);
    void FetchAfterPaint();
    void ViewPainted() override;
    void FindEveryRow();
    void DataSetScrolled();
    void CatchUp();
    void FollowDataSet();
    void DeleteRecords();
    void DeleteSelectedRecords(TDataSet* dataSet);
    void ReportCellError(const std::exception& error) const;

    TDBGridOptions FOptions = kDefaultOptions;
    TFont* FTitleFont;
    TDBGridColumns* FColumns;
    bool FReadOnly = false;
    std::unique_ptr<TGridDataLink> FDataLink;
    std::unique_ptr<TBookmarkList> FSelectedRows;
    QList<TShownColumn> FShown;
    QHash<QString, int> FDefaultWidths;  // set by the user, by field name in ASCII capitals
    bool FLayoutPending = false;
    bool FFollowPending = false;
    bool FFetchPending = false;
    bool FPaintAwaited = false;  // new rows are on show but not yet drawn
    bool FFetchHeld = false;     // a step waits for them to be drawn
    int FRowCount = 0;           // the rows that the view knows of
    bool FResizing = false;
    mutable bool FCellErrorReported = false;
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

class TDBGrid : public TCustomDBGrid {
    DV_CLASS(TDBGrid)
  public:
    explicit TDBGrid(TComponent* AOwner);
};
