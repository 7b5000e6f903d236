/*
 * Sets up the client's database side: one connection, a login query, a scratch query reused by
 * every look-up, the main data query with its data source, and an insert command. On creation it
 * shows the password dialog, connects, logs in, reads the user group's stored form into the main
 * window, and then builds the main query's fields and the search grid's columns from the Document
 * table's columns. Each column that holds a dictionary identifier gets a hidden field and a
 * calculated caption field, which the calc-fields handler fills from the Dictionary table. The
 * look-up methods all share qrySearch, so each opening replaces the previous result.
 */
#include "client/ClientMainDataModule.h"

#include "client/ClientMain.h"
#include "client/EntryList.h"
#include "controls/KOVChxBox.h"
#include "controls/KOVText.h"
#include "forms/ClassRegistration.h"
#include "forms/FormReader.h"
#include "forms/FormTextParser.h"
#include "platform/classes/PropertyAccess.h"
#include "platform/classes/Stream.h"
#include "platform/classes/StringList.h"
#include "platform/data/ADOCommand.h"
#include "platform/data/ADOConnection.h"
#include "platform/data/ADOQuery.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Parameters.h"
#include "platform/data/StringField.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/StdCtrls.h"
#include "session/DataLinkFile.h"
#include "session/DateFormat.h"
#include "session/Login.h"
#include "session/LoginMain.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <memory>
#include <vector>

namespace client {

TdmClientMain* dmClientMain = nullptr;

// The constructor binds handlers to these names through SetMethodProp, so a handler missing from
// this list stays unbound.
DV_DEFINE_CLASS(TdmClientMain, TDataModule) {
    c.Method("DataModuleCreate", &TdmClientMain::DataModuleCreate);
    c.Method("qryGetUserDataCalcFields", &TdmClientMain::qryGetUserDataCalcFields);
}

namespace {

// The same name goes to the login check and to every start-up failure report.
constexpr char kProgram[] = "Dossiva";

void ReportStartupFailure(const QString& reason) {
    session::ReportStartupFailure(kProgram, reason);
}

// The identifier as a number, or nothing when the text is none.
std::optional<qint64> AsIdentifier(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// Only the first colon goes: "A:B:" becomes "AB:".
QString WithoutFirstColon(QString caption) {
    const int colon = caption.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        caption.remove(colon, 1);
    return caption;
}

QString TextProp(TObject* object, const char* name) {
    return GetPropValue(object, QString::fromLatin1(name)).ToString();
}

// Copies what Init needs from each scratch-query field, so the fields of qryGetMainData can be
// made after qrySearch has been reused and closed.
struct TColumnNote {
    const TMetaClass* FieldClass;
    QString Name;
    int Size;
};

}  // namespace

TdmClientMain::TdmClientMain(TComponent* AOwner) : TDataModule(AOwner) {
    SetName(QStringLiteral("dmClientMain"));

    ADOConnection = CreateNamed<TADOConnection>(this, "ADOConnection");
    ADOConnection->SetProvider(QStringLiteral("Microsoft.Jet.OLEDB.4.0"));
    // The credentials come from the password dialog, so the connection must not ask for them
    // itself.
    ADOConnection->SetLoginPrompt(false);
    ADOConnection->SetMode(TConnectMode::cmShareDenyNone);

    qryGetUserData = CreateNamed<TADOQuery>(this, "qryGetUserData");
    qryGetUserData->SetConnection(ADOConnection);
    qryGetUserData->SetCursorType(TCursorType::ctStatic);
    session::PrepareLogin(qryGetUserData);

    qrySearch = CreateNamed<TADOQuery>(this, "qrySearch");
    qrySearch->SetConnection(ADOConnection);

    qryGetMainData = CreateNamed<TADOQuery>(this, "qryGetMainData");
    qryGetMainData->SetConnection(ADOConnection);
    // This is bound by name, so it resolves through the class registration above.
    SetMethodProp(qryGetMainData, QStringLiteral("OnCalcFields"), this,
                  QStringLiteral("qryGetUserDataCalcFields"));

    dtsGetMainData = CreateNamed<TDataSource>(this, "dtsGetMainData");
    dtsGetMainData->SetDataSet(qryGetMainData);

    cmdInsertData = CreateNamed<TADOCommand>(this, "cmdInsertData");
    cmdInsertData->SetConnection(ADOConnection);

    SetMethodProp(this, QStringLiteral("OnCreate"), this, QStringLiteral("DataModuleCreate"));
}

void TdmClientMain::RegisterClasses() {
    RegisterClientClasses(TfrmClientMain::StaticClass());
}

void TdmClientMain::DataModuleCreate(TObject* /*Sender*/) {
    session::frmPasswordDlg = TComponent::Create<session::TfrmPasswordDlg>(nullptr);
    // If the user cancels the dialog, nothing is connected and the application ends.
    if (session::frmPasswordDlg->ShowModal() != mrOk) {
        session::frmPasswordDlg->Free();
        session::frmPasswordDlg = nullptr;
        Application->Terminate();
        return;
    }
    try {
        // The start-up's statements may wait for a locked database: until they end, the dialog
        // stays on screen under the wait cursor, so that the wait shows.
        session::frmPasswordDlg->Show();
        Screen->SetCursor(crHourGlass);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // The guard is declared inside the try block, so the cursor is restored and the dialog
        // hidden on every exit, a thrown one included, before the catch block frees the dialog.
        const auto waited = qScopeGuard([] {
            Screen->SetCursor(crDefault);
            session::frmPasswordDlg->Hide();
        });
        ConnectToDatabase();
        if (!session::LogIn(qryGetUserData, session::frmPasswordDlg->edtLoginName->Text(),
                            session::frmPasswordDlg->edtPasswd->Text(), kProgram)) {
            // The guard hides the dialog on this return; the dialog is not freed here.
            FStartupFailed = true;
            return;
        }
        LoadUserForm();
    } catch (const std::exception& error) {
        ReportStartupFailure(
            QStringLiteral("start-up failed: %1").arg(QString::fromUtf8(error.what())));
        FStartupFailed = true;
        session::frmPasswordDlg->Free();
        session::frmPasswordDlg = nullptr;
        Application->Terminate();
    }
}

void TdmClientMain::ConnectToDatabase() {
    ADOConnection->SetConnectionString(session::DataLinkConnectionString());
    ADOConnection->Open();
}

void TdmClientMain::LoadUserForm() {
    TField* formData = qryGetUserData->FieldByName(QStringLiteral("FormData"));
    // An empty text would only say that the reader expected an object on its first line.
    if (formData->AsBytes().isEmpty())
        throw Exception(QStringLiteral("the group \"%1\" has no stored form").arg(UserGroupName()));
    std::unique_ptr<TStream> stream(
        qryGetUserData->CreateBlobStream(formData, TBlobStreamMode::bmRead));
    // Init must come after the form is read: it looks up the grid and the entry page by name and
    // reads captions from the entry page's controls.
    LoadForm(stream.get());
    Init();
}

void TdmClientMain::LoadForm(TStream* Stream) {
    const TFormObject tree = ParseFormText(Stream->ReadAll());
    // The window's pickers show their dates as the grid will.
    session::UseDocumentDateFormat();
    Application->CreateForm(&frmClientMain);
    // The window's own design names it; the stored root name is made unique against it.
    frmClientMain->SetName(QStringLiteral("frmClientMain"));
    // The tree is fully parsed before the window is created, so a malformed text fails before any
    // window exists.
    TFormReader(frmClientMain).ReadRoot(tree);
}

QString TdmClientMain::UserGroupName() {
    OpenScratch(QStringLiteral("Select UserGroupName from UserGroup where UserGroupID = :@ID"),
                {{"@ID", qryGetUserData->FieldByName(QStringLiteral("UserGroupID"))->Value()}});
    const QString name =
        qrySearch->IsEmpty() ? QString() : qrySearch->Fields()->Fields(0)->AsString();
    qrySearch->Close();
    return name;
}

void TdmClientMain::Init() {
    session::UseDocumentDateFormat();

    // Only the field list is used here, not any rows. The notes are copied and the query closed
    // because IsDictionaryField below reopens qrySearch for every column.
    OpenScratch(QStringLiteral("Select * from Document where DocumentID is null"));
    std::vector<TColumnNote> columns;
    for (int i = 0; i < qrySearch->FieldCount(); ++i) {
        TField* field = qrySearch->Fields()->Fields(i);
        columns.push_back({&field->ClassType(), field->FieldName(), field->Size()});
    }
    qrySearch->Close();

    auto* grid =
        frmClientMain
            ? dynamic_cast<TDBGrid*>(frmClientMain->FindComponent(QStringLiteral("dbgSearch")))
            : nullptr;
    for (const TColumnNote& column : columns) {
        // A new field of the same class is owned by qryGetMainData, in Document's column order.
        auto* field = dynamic_cast<TField*>(column.FieldClass->CreateComponent(qryGetMainData));
        field->SetFieldName(column.Name);
        if (column.Size > 0)
            field->SetSize(column.Size);
        field->SetDataSet(qryGetMainData);
        // The caption field is created right after its hidden identifier field. The calc-fields
        // handler relies on that order, reading the identifier from the field just before each
        // calculated one.
        if (IsDictionaryField(column.Name)) {
            field->SetVisible(false);
            auto* caption = new TStringField(qryGetMainData);
            caption->SetFieldName(QStringLiteral("_") + column.Name);
            caption->SetSize(20);
            caption->SetFieldKind(TFieldKind::fkCalculated);
            caption->SetDataSet(qryGetMainData);
            // From here on the label and the grid column belong to the caption field, so the grid
            // shows "_Name" instead of the raw identifier.
            field = caption;
        }
        if (column.Name == QLatin1String("DocumentID"))
            field->SetDisplayLabel(QStringLiteral("ID"));
        else
            field->SetDisplayLabel(WithoutFirstColon(GetFieldCaption(column.Name)));
        // Without a grid the fields are still made; only the columns are skipped.
        if (!grid)
            continue;
        TColumn* gridColumn = grid->Columns()->Add();
        gridColumn->SetFieldName(field->FieldName());
        gridColumn->Title()->SetCaption(field->DisplayLabel());
        gridColumn->SetWidth(100);
    }
    // This closes what the last IsDictionaryField left open.
    qrySearch->Close();
    if (frmClientMain)
        frmClientMain->CheckEntryColumns();
}

void TdmClientMain::OpenScratch(const QString& SQL,
                                std::initializer_list<std::pair<const char*, Variant>> Params) {
    qrySearch->Close();
    qrySearch->SQL()->SetText(SQL);
    for (const auto& [name, value] : Params) {
        TParameter* parameter = qrySearch->Parameters()->ParamByName(QString::fromLatin1(name));
        // A numeric value binds as an integer; anything else, including Null, binds as a wide
        // string.
        parameter->SetDataType(value.IsNumeric() ? TFieldType::ftInteger
                                                 : TFieldType::ftWideString);
        parameter->SetValue(value);
    }
    qrySearch->Open();
}

qint64 TdmClientMain::DataVersion() {
    // The value is read each time; TKeptList compares it with the version stored with a list.
    OpenScratch(QStringLiteral("Select data_version from pragma_data_version"));
    const qint64 version = qrySearch->Fields()->Fields(0)->AsLargeInt();
    qrySearch->Close();
    return version;
}

QString TdmClientMain::GetFieldCaption(const QString& FieldName) {
    TWinControl* page = frmClientMain ? frmClientMain->EditSheet() : nullptr;
    if (!page)
        return QString();
    for (int i = 0; i < page->ControlCount(); ++i) {
        TControl* child = page->Controls(i);
        // A check box is matched on its own KeyField and Caption. A non-matching check box is
        // skipped rather than being treated as a label.
        if (auto* box = dynamic_cast<TKOVChxBox*>(child)) {
            if (TextProp(box, "KeyField") == FieldName)
                return TextProp(box, "Caption");
            continue;
        }
        auto* label = dynamic_cast<TKOVText*>(child);
        if (!label || !label->FocusControl())
            continue;
        // A label whose focus control publishes no KeyField cannot name a column.
        if (!IsPublishedProp(label->FocusControl(), QStringLiteral("KeyField")))
            continue;
        if (TextProp(label->FocusControl(), "KeyField") == FieldName)
            return label->Caption();
    }
    return QString();
}

// The text collation folds every letter, a column name only A to Z: the rows are counted here.
bool TdmClientMain::IsDictionaryField(const QString& FieldName) {
    OpenScratch(QStringLiteral("Select * from Fields where FieldName = :FieldName"),
                {{"FieldName", FieldName}});
    TField* name = qrySearch->FieldByName(QStringLiteral("FieldName"));
    // The column is a dictionary field only when exactly one row matches: no row or a duplicate
    // gives false.
    int rows = 0;
    for (qrySearch->First(); !qrySearch->Eof(); qrySearch->Next())
        rows += SameText(name->AsString(), FieldName) ? 1 : 0;
    return rows == 1;
}

QString TdmClientMain::GetDictionaryCaption(const QString& DictionaryID) {
    if (DictionaryID.isEmpty())
        return QString();
    // A value that is no number names no entry.
    const std::optional<qint64> id = AsIdentifier(DictionaryID);
    if (!id)
        return QString();
    OpenScratch(QStringLiteral("Select Caption from Dictionary where DictionaryID = :DictionaryID"),
                {{"DictionaryID", *id}});
    if (qrySearch->IsEmpty())
        return QString();
    // An identifier with no entry gives an empty caption.
    return qrySearch->Fields()->Fields(0)->AsString();
}

void TdmClientMain::qryGetUserDataCalcFields(TDataSet* DataSet) {
    TFields* fields = DataSet->Fields();
    // The loop starts at 1 because each calculated field takes its identifier from the field
    // before it. With fields [DocumentID, Author, _Author], _Author gets the caption for Author's
    // value.
    for (int i = 1; i < fields->Count(); ++i) {
        TField* field = fields->Fields(i);
        if (!field->Calculated())
            continue;
        field->SetAsString(GetDictionaryCaption(fields->Fields(i - 1)->AsString()));
    }
}

QString TdmClientMain::GetDictionaryGroupID(const QString& DictionaryName) {
    OpenScratch(QStringLiteral("Select DictionaryGroupID from DictionaryGroup "
                               "where DictionaryGroupName = :DictionaryGroupName"),
                {{"DictionaryGroupName", DictionaryName}});
    const QString id =
        qrySearch->IsEmpty() ? QString() : qrySearch->Fields()->Fields(0)->AsString();
    qrySearch->Close();
    return id;
}

Variant TdmClientMain::GetDictionaryValue(const QString& DictionaryName, const Variant& Value,
                                          bool LikeMode) {
    if (Value.IsNull())
        return Variant::Null();
    const QString text = Value.ToString();
    // An empty dictionary name searches every group.
    const QString groupID =
        DictionaryName.isEmpty() ? QString() : GetDictionaryGroupID(DictionaryName);
    OpenDictionaryEntries(groupID, text, LikeMode);

    // Outside like mode, the text is taken as an identifier, and the result is the first column of
    // the first matching row. An empty text adds no condition, so it gives the group's first
    // entry.
    if (!LikeMode)
        return qrySearch->IsEmpty() ? Variant::Null() : qrySearch->Fields()->Fields(0)->Value();
    QList<Variant> ids;
    for (qrySearch->First(); !qrySearch->Eof(); qrySearch->Next())
        ids.append(qrySearch->Fields()->Fields(0)->Value());
    // Like mode never returns an empty list: no match gives a one-item list holding Null.
    if (ids.isEmpty())
        ids.append(Variant::Null());
    return Variant(ids);
}

void TdmClientMain::OpenDictionaryEntries(const QString& GroupID, const QString& Text,
                                          bool LikeMode) {
    // Empty text filters by group only, in either mode.
    const bool byID = !Text.isEmpty() && !LikeMode;
    const bool byCaption = !Text.isEmpty() && LikeMode;
    // Captions compare composed; one that another program stored with combining accents holds
    // the text decomposed.
    const QString composed = TEntryList::Composed(Text);
    const QString decomposed = Text.normalized(QString::NormalizationForm_D);
    // Both forms are searched only when they differ. "abc" yields one condition, while "é",
    // composed against e plus a combining accent, yields two joined by or.
    const bool bothForms = byCaption && decomposed != composed;
    QStringList conditions;
    if (!GroupID.isEmpty())
        conditions << QStringLiteral("DictionaryGroupID = :DictionaryGroupID");
    if (byID)
        conditions << QStringLiteral("DictionaryID = :DictionaryID");
    else if (bothForms)
        conditions << QStringLiteral("(Caption like :Caption or Caption like :Decomposed)");
    else if (byCaption)
        conditions << QStringLiteral("Caption like :Caption");
    QString sql = QStringLiteral("Select * from Dictionary");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    qrySearch->Close();
    qrySearch->SQL()->SetText(sql);
    const auto bind = [this](const char* name, TFieldType type, const Variant& value) {
        TParameter* parameter = qrySearch->Parameters()->ParamByName(QString::fromLatin1(name));
        parameter->SetDataType(type);
        parameter->SetValue(value);
    };
    const auto contains = [](const QString& text) {
        return Variant(QStringLiteral("%") + text + QStringLiteral("%"));
    };
    if (!GroupID.isEmpty())
        bind("DictionaryGroupID", TFieldType::ftInteger, GroupID);
    if (byID)
        bind("DictionaryID", TFieldType::ftInteger, Text);
    if (byCaption)
        bind("Caption", TFieldType::ftWideString, contains(composed));
    if (bothForms)
        bind("Decomposed", TFieldType::ftWideString, contains(decomposed));
    qrySearch->Open();
}

}  // namespace client
