#pragma once

// A statement in the Jet dialect that the programs write, turned into the text that SQLite takes:
// ":name" parameters (names may begin with "@", as in ":@UserLogin") become placeholders, one
// number per distinct name, and "@@IDENTITY" becomes the last row id that this connection
// inserted. Quoted texts, bracketed names and comments are left as they are. A text
// column added by ALTER TABLE compares without regard to case, as Jet's text columns do.

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

class TJetSql {
  public:
    static TJetSql Translate(const QString& jetSql);

    const QString& Sql() const { return FSql; }
    // Distinct parameter names in the order of their first appearance; the placeholder of the
    // name at index i is parameter number i+1. Names compare ignoring the case of ASCII letters.
    QStringList ParamNames() const;
    int ParamCount() const { return int(FNameEnds.size()); }
    // The name at index i, a view that lasts as long as this statement.
    QStringView ParamName(int index) const {
        const qsizetype start = index == 0 ? 0 : FNameEnds[size_t(index) - 1];
        return QStringView(FNames).mid(start, FNameEnds[size_t(index)] - start);
    }
    // The same selection giving only the row id of each row, with the same parameters, for a
    // selection of plain columns from one table that the change keeps alike (no DISTINCT,
    // grouping, compound select or ORDER BY column numbers); nothing otherwise. The database
    // still has to confirm that the rows come from one table.
    std::optional<TJetSql> RowIdSelect() const;
    // The row ids of the rows that the selection finds within a range of row ids, whose ends
    // are parameters number `lowNumber` (left out) and `lowNumber + 1` (taken in): for a
    // selection from one table by name with no more than a condition after it; nothing
    // otherwise. The order of the ids is the database's choice.
    std::optional<TJetSql> RowIdRangeSelect(int lowNumber) const;
    // For a selection that has a range form: the selection of the row ids of every row of its
    // table, without the condition and its parameters; cheap to prepare however long they are.
    std::optional<TJetSql> RowIdOfTable() const;

  private:
    class TParamNumbers;

    void AddPlaceholder(QStringView name, TParamNumbers& numbers);
    std::optional<std::pair<QString, qsizetype>> TableAndCondition() const;
    void AddTextCollation();

    QString FSql;
    // The names one after another, each ending where FNameEnds says: a statement may hold a
    // hundred thousand of them.
    QString FNames;
    std::vector<qsizetype> FNameEnds;
};
