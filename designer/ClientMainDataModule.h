#pragma once

// The designer's data module: its one connection, the login, the start-up that creates the four
// windows and puts the design of the user's own group onto the surface, and the schema questions
// that saving and the property page ask. Every look-up runs on qrySearch and replaces what it
// held before.

#include "platform/ui/Forms.h"

#include <QString>
#include <QStringList>

class TADOCommand;
class TADOConnection;
class TADOQuery;
class TDataSource;
class TMetaClass;
class TStringList;

namespace designer {

class TfrmClientMain;

class TdmClientMain : public TDataModule {
    DV_CLASS(TdmClientMain)
  public:
    // Creates the components; the start-up itself is DataModuleCreate, the creation handler.
    explicit TdmClientMain(TComponent* AOwner);

    TADOConnection* ADOConnection = nullptr;
    TADOQuery* qrySearch = nullptr;
    TDataSource* dstSearch = nullptr;
    TADOQuery* qryGetMainData = nullptr;  // never opened: the surface's grid stays empty
    TDataSource* dtsGetMainData = nullptr;
    TADOCommand* cmdAlterTable = nullptr;

    int FUserID = 0;
    int FUserGroupID = 0;

    // Login, connection, the four windows, the group's stored design, placement. A cancelled or
    // refused login and every failure end the program without a window.
    void DataModuleCreate(TObject* Sender);
    // A refused login or a failure ended the start-up; a cancelled login is no failure.
    bool StartupFailed() const { return FStartupFailed; }

    // The kind code (0 to 4) of the Document column so named, letter case A to Z aside; -1 for
    // none.
    int GetColumnType(const QString& Name);
    // The Document columns after the first: all of them without KindA, else those of KindA's
    // or KindB's code. The kinds are entries of the surface's field-class list.
    void ListColumns(TStringList* Items, const TMetaClass* KindA, const TMetaClass* KindB);
    void ListDictionaryGroups(TStringList* Items);
    // Every Document column's name, DocumentID first, from one schema probe: for a caller that
    // asks after many names at once.
    QStringList ColumnNames();

    // The property page left of the surface, the palette above it, the surface in front.
    static void PlaceWindows();

    // The classes that a stored design may name in the designer. Calling it again changes
    // nothing.
    static void RegisterClasses();

  private:
    void ConnectToDatabase();
    bool LogIn(const QString& LoginName, const QString& Password);
    void CreateWindows();
    void LoadUserDesign();
    void ShowDesigner();
    void OpenSchemaProbe();

    bool FStartupFailed = false;
};

extern TdmClientMain* dmClientMain;
// The design surface, the main window.
extern TfrmClientMain* frmClientMain;

// The kind code of a field class: its first entry among integer, string, date-time and bytes
// fields; 4 for any other.
int ColumnKind(const TMetaClass& fieldClass);

}  // namespace designer
