#pragma once

// The designer's modal pick list: one row of the list that the caller has opened in the data
// module's qrySearch, chosen by type-ahead on the caller's column FSearchField, by the movement
// keys or in the grid. The modal result says whether the choice was confirmed; the chosen row is
// the current row of qrySearch.

#include "platform/ui/Forms.h"

#include <QString>

class TBitBtn;
class TDBGrid;
class TEdit;
class TPanel;

namespace designer {

class TfrmSearchList : public TForm {
    DV_CLASS(TfrmSearchList)
  public:
    explicit TfrmSearchList(TComponent* AOwner);

    TDBGrid* dbgSearch = nullptr;
    TPanel* Panel1 = nullptr;
    TEdit* edtSearch = nullptr;
    TBitBtn* btnOK = nullptr;
    TBitBtn* btnCancel = nullptr;

    QString FSearchField;
    bool FFound = false;
    bool FSearchOn = false;

    // Finds the first row, in ascending order of the column, whose value begins with the edit's
    // text and completes the edit from it, the completion selected.
    bool LocateText(TEdit* Edit, const QString& FieldName);

    void FormShow(TObject* Sender);
    void FormKeyUp(TObject* Sender, Word& Key, TShiftState Shift);
    void edtSearchChange(TObject* Sender);
    void edtSearchKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void btnOKCancelClick(TObject* Sender);
    void dbgSearchDblClick(TObject* Sender);
    void dbgSearchEnter(TObject* Sender);
    void dbgSearchKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void dbgSearchKeyPress(TObject* Sender, QChar& Key);

  private:
    void CreateComponents();
    void BindHandlers();
    void MoveAndTake(int distance);
    QString CurrentValue() const;
};

extern TfrmSearchList* frmSearchList;

}  // namespace designer
