#pragma once

// The client's data module: its one connection, the login, the building of the main window from
// the stored form of the user's group, the search grid's fields and columns, and the look-ups
// that the main window runs on the scratch query qrySearch. Each look-up replaces what qrySearch
// held before, so a caller takes what it needs from it before the next one.

#include "platform/rtl/Variant.h"
#include "platform/ui/Forms.h"

#include <QString>

#include <initializer_list>
#include <utility>

class TADOConnection;
class TADOQuery;
class TADOCommand;
class TDataSource;
class TDataSet;
class TStream;

namespace client {

class TdmClientMain : public TDataModule {
    DV_CLASS(TdmClientMain)
  public:
    // Creates the components; the start-up itself is DataModuleCreate, the creation handler.
    explicit TdmClientMain(TComponent* AOwner);

    TADOConnection* ADOConnection = nullptr;
    TADOQuery* qryGetUserData = nullptr;  // the login: the user rows for one login name
    TADOQuery* qrySearch = nullptr;       // the scratch query of every look-up
    TADOQuery* qryGetMainData = nullptr;  // the search grid's rows
    TDataSource* dtsGetMainData = nullptr;
    TADOCommand* cmdInsertData = nullptr;  // every insert and update

    // The whole start-up: login, connection, the main window read from the group's FormData,
    // then Init. A cancelled or refused login or any failure ends the program with no window.
    void DataModuleCreate(TObject* Sender);
    // A refused login or a failure ended the start-up; a cancelled login is no failure.
    bool StartupFailed() const { return FStartupFailed; }
    // The calculated-fields event of qryGetMainData: each "_" caption field gets the caption of
    // the dictionary entry whose identifier the field before it holds.
    void qryGetUserDataCalcFields(TDataSet* DataSet);

    // Creates the main window frmClientMain and reads the form text in Stream into it; the
    // stream stays the caller's.
    void LoadForm(TStream* Stream);
    // The date format, the fields of qryGetMainData and the columns of dbgSearch.
    void Init();
    // Runs a statement on the scratch query qrySearch, each value bound under its parameter's
    // name (numbers as integers, the rest as text).
    void OpenScratch(const QString& SQL,
                     std::initializer_list<std::pair<const char*, Variant>> Params = {});
    // A number that changes whenever another connection has committed a change to the database,
    // and stays as it is for changes made on this one.
    qint64 DataVersion();
    // The caption of the entry-page label or check box bound to the column; empty for none.
    QString GetFieldCaption(const QString& FieldName);
    // True when exactly one Fields row names the column; leaves qrySearch on those rows.
    bool IsDictionaryField(const QString& FieldName);
    // The Caption of the Dictionary entry with that DictionaryID; empty for an empty or unknown
    // identifier.
    QString GetDictionaryCaption(const QString& DictionaryID);
    // The DictionaryGroupID of the dictionary named so, as text; empty when none has the name.
    QString GetDictionaryGroupID(const QString& DictionaryName);
    // The operand of a dictionary box's search condition: Null for a null Value; without
    // LikeMode the DictionaryID of the entry with that identifier (or Null); with LikeMode the
    // list of the DictionaryIDs whose Caption contains Value (a list holding Null for none).
    Variant GetDictionaryValue(const QString& DictionaryName, const Variant& Value, bool LikeMode);

    // The classes that a stored form may name in the client, with their ancestors. Called once at
    // start, before any window exists; calling it again changes nothing.
    static void RegisterClasses();

  private:
    void ConnectToDatabase();
    void LoadUserForm();
    // The name of the logged-in user's group, looked up on the scratch query.
    QString UserGroupName();
    // The Dictionary rows of the group (all groups for none) restricted by the value text: the
    // captions containing it in like mode, otherwise the entry with that identifier.
    void OpenDictionaryEntries(const QString& GroupID, const QString& Text, bool LikeMode);

    bool FStartupFailed = false;
};

extern TdmClientMain* dmClientMain;

}  // namespace client
