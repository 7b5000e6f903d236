#pragma once

// What a data-aware control hears from its data source: a control keeps a TDataLink (or a class
// derived from it), points it at a data source, and overrides the notifications it needs.

class TDataSet;
class TDataSource;
class TField;

enum class TDataEvent {
    ActiveChanged,
    DataSetChanged,
    DataSetScrolled,
    EditingChanged,
    RecordChanged,
    LayoutChanged,
    RowsFound
};

class TDataLink {
  public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource* source);
    // The data source's data set, or null.
    TDataSet* DataSet() const;
    // The data set is there and open.
    bool Active() const;

  protected:
    // Opened or closed, or another data set or data source.
    virtual void ActiveChanged() {}
    // The rows changed as a whole: opened, a row posted or deleted.
    virtual void DataSetChanged() {}
    // Another row became the current one.
    virtual void DataSetScrolled() {}
    // Editing began or ended.
    virtual void EditingChanged() {}
    // A field of the current row took a new value.
    virtual void RecordChanged(TField* field) { (void)field; }
    // Fields were shown, hidden or retitled.
    virtual void LayoutChanged() {}
    // A large result found more of its rows, after those found so far.
    virtual void RowsFound() {}

  private:
    friend class TDataSource;
    void Notify(TDataEvent event, TField* field);

    TDataSource* FDataSource = nullptr;
};
