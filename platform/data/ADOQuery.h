#pragma once

// TADOQuery: a data set from a statement in SQL, with the ":name" parameters its text marks.
// Changing the text closes the query and makes its parameters anew. Rows of a statement over one
// table can be changed: Post and Delete find the row again by the table's key (by all its
// values when the table has none in the result) and report a row that is no longer there.
// A large result of plain columns from one table is held by row ids and read as it is reached
// (a keyset): which rows it holds is fixed when it opens, or for a scan of the table, when each
// range of row ids is reached; their values are read when shown.

#include "platform/classes/StringList.h"
#include "platform/data/DataSet.h"

#include <memory>

class TADOConnection;
class TJetSql;
class TParameters;

class TADOQuery : public TDataSet {
    DV_CLASS(TADOQuery)
  public:
    explicit TADOQuery(TComponent* AOwner);
    ~TADOQuery() override;

    TADOConnection* Connection() const { return FConnection; }
    void SetConnection(TADOConnection* connection);
    TStrings* SQL() const;
    void SetSQL(TStrings* sql);
    TParameters* Parameters() const { return FParameters.get(); }
    void SetParameters(TParameters* parameters);
    // Whether changing the text makes the parameters anew.
    bool ParamCheck() const { return FParamCheck; }
    void SetParamCheck(bool check) { FParamCheck = check; }
    // Kept for stored forms: the cursor is always static and on the client side.
    TCursorType CursorType() const { return FCursorType; }
    void SetCursorType(TCursorType type) { FCursorType = type; }
    TCursorLocation CursorLocation() const { return FCursorLocation; }
    void SetCursorLocation(TCursorLocation location) { FCursorLocation = location; }
    TADOLockType LockType() const { return FLockType; }
    void SetLockType(TADOLockType type) { FLockType = type; }

    // Runs the text as a statement without a result; gives the number of rows it changed.
    int ExecSQL();

  protected:
    void InternalOpen() override;
    void InternalPost(int index, const std::vector<TCellValue>& values,
                      const std::vector<bool>& changed) override;
    void InternalDelete(int index) override;
    // By the table's key, a statement for them all.
    void InternalDeleteRows(const std::vector<int>& indexes, TRowsDeleted& result) override;
    bool ColumnWritable(int column) const override;

    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

  private:
    const TJetSql& Translated() const;
    bool OpenKeyset(const TJetSql& sql);
    QString SourceTable() const;
    void SQLChanged();
    TADOConnection& CheckConnection() const;
    QString TableOf(const std::vector<bool>& columns) const;
    QString RowCriteria(const QString& table, int index, std::vector<TCellValue>& binds) const;
    int KeyColumn(const QString& table) const;
    [[noreturn]] void RowNotLocated(const QString& purpose) const;
    int ExecuteWrite(const QString& sql, const std::vector<TCellValue>& binds);

    TADOConnection* FConnection = nullptr;
    std::unique_ptr<TStringList> FSQL;
    // The text last translated, and its translation, until the query opens: a long statement
    // is parsed once.
    mutable QString FTranslatedText;
    mutable std::unique_ptr<TJetSql> FTranslated;
    std::unique_ptr<TParameters> FParameters;
    bool FParamCheck = true;
    TCursorType FCursorType = TCursorType::ctKeyset;
    TCursorLocation FCursorLocation = TCursorLocation::clUseClient;
    TADOLockType FLockType = TADOLockType::ltOptimistic;
};
