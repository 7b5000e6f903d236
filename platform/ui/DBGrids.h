#pragma once

// TDBGrid: the data grid's published face (options, title font, columns, data source). It
// shows the columns defined here; reading rows from the data source comes with the data layer.

#include "platform/classes/Collection.h"
#include "platform/ui/Grids.h"

#include <memory>

DV_ENUM(TDBGridOption, dgEditing, dgAlwaysShowEditor, dgTitles, dgIndicator, dgColumnResize,
        dgColLines, dgRowLines, dgTabs, dgRowSelect, dgAlwaysShowSelection, dgConfirmDelete,
        dgCancelOnExit, dgMultiSelect)
using TDBGridOptions = TSet<TDBGridOption>;
// Columns made by hand are customized and stored; default ones follow the data.
DV_ENUM(TDBGridColumnsState, csDefault, csCustomized)

class TColumn;
class TCustomDBGrid;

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
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly) { FReadOnly = readOnly; }
    // The data source whose data set the grid shows; cleared when that component goes.
    TComponent* DataSource() const { return FDataSource; }
    void SetDataSource(TComponent* dataSource);

    static constexpr TDBGridOptions kDefaultOptions{
        TDBGridOption::dgEditing,     TDBGridOption::dgTitles,
        TDBGridOption::dgIndicator,   TDBGridOption::dgColumnResize,
        TDBGridOption::dgColLines,    TDBGridOption::dgRowLines,
        TDBGridOption::dgTabs,        TDBGridOption::dgConfirmDelete,
        TDBGridOption::dgCancelOnExit};

  protected:
    explicit TCustomDBGrid(TComponent* AOwner);

    void Notification(TComponent* component, TOperation operation) override;
    // With dgTabs the grid takes Tab itself.
    bool TakesTab() const override;
    int DataColumnCount() const override;
    QString ColumnTitle(int column) const override;
    int ColumnWidth(int column) const override;

  private:
    friend class TDBGridColumns;

    void ColumnsChanged();
    QList<TColumn*> ShownColumns() const;

    TDBGridOptions FOptions = kDefaultOptions;
    TFont* FTitleFont;
    TDBGridColumns* FColumns;
    bool FReadOnly = false;
    TComponent* FDataSource = nullptr;
    bool FLayoutPending = false;
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

class TDBGrid : public TCustomDBGrid {
    DV_CLASS(TDBGrid)
  public:
    explicit TDBGrid(TComponent* AOwner);
};
