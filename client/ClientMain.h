#pragma once

// The client's main window. It holds no component of its own: the pages, the data-entry
// controls, the buttons and the search grid are read into it from the stored form of the user's
// group, and the window reaches them by name and through their published properties only.

#include "client/EntryList.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class TCustomEdit;
class TDataSet;
class TStringList;
class TTabSheet;

namespace client {

class TfrmClientMain : public TForm {
    DV_CLASS(TfrmClientMain)
  public:
    // The form states.
    static constexpr int StateIdle = 0;       // nothing on show
    static constexpr int StateViewing = 1;    // a document on show
    static constexpr int StateModifying = 2;  // the document on show being modified
    static constexpr int StateNew = 3;        // a new document being entered

    // Relations 10 and 11 have no name: a dictionary box's "Hasonló" and "NemHasonló" become
    // them when no entry is chosen.
    static constexpr int InList = 10;
    static constexpr int NotInList = 11;

    // The window's own design: its title, size and place, no components.
    explicit TfrmClientMain(TComponent* AOwner);
    ~TfrmClientMain() override;

    // Published handlers, bound by name from the stored form.
    void FormShow(TObject* Sender);
    void HintTimeTimer(TObject* Sender);
    void btnSearchClick(TObject* Sender);
    void btnNewClick(TObject* Sender);
    void btnSaveClick(TObject* Sender);
    void btnCancelClick(TObject* Sender);
    void btnModifyClick(TObject* Sender);
    void btnPrintClick(TObject* Sender);
    void dbgSearchDblClick(TObject* Sender);
    // Published handlers that Init binds by name.
    void edtSearchEnter(TObject* Sender);
    void edtSearchChange(TObject* Sender);
    void edtSearchKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void pcDataChanging(TObject* Sender, bool& AllowChange);

    // Binds the type-ahead to every owned component with a dictionary, the grid's double click
    // and the page control's page-change guard.
    void Init();
    // Records the form state and pushes it into every direct child of the entry page.
    void SetState(int State);
    // Writes the state into a control that publishes State; other controls are left alone. A
    // data-entry control whose KeyField names no column of Document stays disabled.
    void SetCompsEnabled(TControl* Control, int State);
    // Reports, once, the entry page's data-entry controls and the search page's conditions whose
    // KeyField names no column of Document; loading, saving and searching pass them by. Called
    // when the grid's fields exist.
    void CheckEntryColumns();
    // The look-up step of the type-ahead over the entry list loaded when the box was entered:
    // completes the box's text to the first entry, in ascending order of SearchColumn, that
    // begins with it, and gives that entry's ResultColumn, or Null when none does.
    Variant LocateText(TCustomEdit* Edit, const QString& SearchColumn, const QString& ResultColumn);

    // What the data module and the tests read of the window.
    TTabSheet* EditSheet() const { return FEditSheet; }
    TTabSheet* SearchSheet() const { return FSearchSheet; }
    int State() const { return FState; }
    int DocumentID() const { return FDocumentID; }

  private:
    // A dictionary's entries as last read. While the data version stays as it was then (another
    // connection has committed nothing) and this connection has added no entry, the list is
    // whole; the rows of the table Dictionary, all dictionaries together, and its highest
    // identifier then tell later whether any entry has gone since.
    struct TKeptList {
        TEntryList List;
        std::optional<qint64> Version;
        qint64 TableCount = 0;
        qint64 TableLastID = 0;
    };

    struct TColumnValue {
        QString Column;  // the control's KeyField, bracketed when the statement is built
        Variant Value;   // Null sets the column to null in an update
    };

    // The document on show as the database held it when this window last loaded or saved it.
    // An update names these values in its condition, so that a row that another user has
    // changed or deleted since is not written over.
    struct TStoredDocument {
        int DocumentID = 0;
        bool Exists = false;
        QList<std::pair<QString, Variant>> Values;  // the entry page's columns, as loaded
        QList<TColumnValue> Literals;  // the entry page's columns as loaded, as SQL literals
        QList<TColumnValue> Written;   // the columns as the last save wrote them
        QHash<const TControl*, QString> Shown;  // what each data-entry control showed
    };

    bool IsUnboundEntryControl(const TControl* Control) const;
    QString FieldTitle(const TControl* Control) const;
    const TEntryList& EntryListFor(const QString& GroupID);
    void ReadNewEntries(const QString& GroupID, TEntryList& List);
    qint64 CountEntries(const QString& GroupID);
    // After a button, the focus goes where the user goes on, never stays on a control that the
    // new state disabled, where typed keys would go nowhere.
    void FocusFirstEntryControl();
    void FocusNextAfter(TObject* Button);
    void LoadCurrentRow();
    void LoadStoredDocument();
    void LoadStoredValues();
    QStringList EntryColumns() const;
    TStoredDocument ReadStoredDocument(int DocumentID);
    bool SameAsGridRow(const TDataSet* Grid) const;
    void RememberWritten(bool Inserting, const QList<TColumnValue>& Columns);
    void RememberShownValues();
    void LoadControl(TControl* Control, const std::function<Variant(const QString&)>& Field,
                     const std::function<QString(const QString&, const Variant&)>& Caption);
    bool CollectSaveValues(bool Inserting, QList<TColumnValue>& Columns);
    bool IsUntouched(const TControl* Control) const;
    void CheckColumnKinds(bool Inserting);
    // Runs a step that follows a save which reached the database; a failure is reported as that
    // step's, with the document saved.
    void AfterWrite(const QString& Step, const std::function<void()>& Run);
    // A date picker given a value that is no date: a text that another program stored.
    bool IsPickerHoldingText(const TControl* Control, const Variant& Value) const;
    void ReportStoredNoDates() const;
    Variant ColumnNumber(TControl* Control, const Variant& Value);
    QString FieldPhrase(const TControl* Control) const;
    QString DictionaryEntryFor(const QString& Dictionary, const QString& Text);
    QString FindEntry(const QString& GroupID, const QString& Text);
    void InsertDocument(const QList<TColumnValue>& Columns);
    void UpdateDocument(const QList<TColumnValue>& Columns);
    void CheckDocumentUnchanged();
    int ReadIdentity();

    bool FLookupReady = false;
    TTabSheet* FEditSheet = nullptr;
    TTabSheet* FSearchSheet = nullptr;
    std::unique_ptr<TStringList> FRelationNames;
    std::unique_ptr<TStringList> FOperators;
    int FState = StateIdle;
    int FDocumentID = 0;
    TObject* FEntryBox = nullptr;  // the box that was entered last, and its dictionary
    QString FEntryGroup;
    TStoredDocument FStored;
    QHash<QString, TKeptList> FKeptLists;  // by dictionary identifier
};

extern TfrmClientMain* frmClientMain;

}  // namespace client
