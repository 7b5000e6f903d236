#include "designer/ClientMainDataModule.h"

#include "client/DataLinkFile.h"
#include "client/LoginMain.h"
#include "client/PasswordCheck.h"
#include "controls/ClassRegistration.h"
#include "controls/FormReader.h"
#include "designer/ComponentPalette.h"
#include "designer/FormEditClientMain.h"
#include "designer/PropertyEditor.h"
#include "designer/SearchList.h"
#include "platform/classes/PropertyAccess.h"
#include "platform/classes/Stream.h"
#include "platform/classes/StringList.h"
#include "platform/data/ADOCommand.h"
#include "platform/data/ADOConnection.h"
#include "platform/data/ADOQuery.h"
#include "platform/data/BytesField.h"
#include "platform/data/DataSource.h"
#include "platform/data/DateTimeField.h"
#include "platform/data/Field.h"
#include "platform/data/Fields.h"
#include "platform/data/IntegerField.h"
#include "platform/data/Parameters.h"
#include "platform/data/StringField.h"
#include "platform/ui/StdCtrls.h"

#include <cstdio>
#include <memory>

namespace designer {

TdmClientMain* dmClientMain = nullptr;
TfrmClientMain* frmClientMain = nullptr;

DV_DEFINE_CLASS(TdmClientMain, TDataModule) {
    c.Method("DataModuleCreate", &TdmClientMain::DataModuleCreate);
}

namespace {

// The login name only: the password is checked in code, so that UserPasswd may hold a hash.
const char* const kLoginStatement =
    "Select UserTable.*, UserGroup.FormData From UserTable, UserGroup Where "
    "UserTable.UserGroupID = UserGroup.UserGroupID and UserTable.UserLogin = :@UserLogin";

constexpr int kWindowOverlap = 50;

// Start-up ends without a message box; the reason goes to standard error for the administrator.
void ReportStartupFailure(const QString& reason) {
    std::fprintf(stderr, "DossivaFormEdit: %s\n", reason.toUtf8().constData());
    std::fflush(stderr);
}

void OpenStatement(TADOQuery* query, const QString& sql) {
    query->Close();
    query->SQL()->SetText(sql);
    query->Open();
}

// Only the letters A to Z fold: the column names compare as the database engine does.
bool SameAsciiText(const QString& a, const QString& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QChar x = a[i], y = b[i];
        if (x == y)
            continue;
        const bool letters = x.unicode() < 128 && y.unicode() < 128 && x.isLetter();
        if (!letters || x.toLower() != y.toLower())
            return false;
    }
    return true;
}

}  // namespace

int ColumnKind(const TMetaClass& fieldClass) {
    const TMetaClass* kinds[] = {&TIntegerField::StaticClass(), &TStringField::StaticClass(),
                                 &TDateTimeField::StaticClass(), &TBytesField::StaticClass()};
    for (int code = 0; code < 4; ++code) {
        if (fieldClass.InheritsFrom(*kinds[code]))
            return code;
    }
    return 4;
}

TdmClientMain::TdmClientMain(TComponent* AOwner) : TDataModule(AOwner) {
    SetName(QStringLiteral("dmClientMain"));
    dmClientMain = this;

    ADOConnection = CreateNamed<TADOConnection>(this, "ADOConnection");
    ADOConnection->SetProvider(QStringLiteral("Microsoft.Jet.OLEDB.4.0"));
    ADOConnection->SetLoginPrompt(false);
    ADOConnection->SetMode(TConnectMode::cmShareDenyNone);
    ADOConnection->SetConnectOptions(TConnectOption::coAsyncConnect);

    qrySearch = CreateNamed<TADOQuery>(this, "qrySearch");
    qrySearch->SetConnection(ADOConnection);
    dstSearch = CreateNamed<TDataSource>(this, "dstSearch");
    dstSearch->SetDataSet(qrySearch);

    qryGetMainData = CreateNamed<TADOQuery>(this, "qryGetMainData");
    dtsGetMainData = CreateNamed<TDataSource>(this, "dtsGetMainData");
    dtsGetMainData->SetDataSet(qryGetMainData);

    cmdAlterTable = CreateNamed<TADOCommand>(this, "cmdAlterTable");
    cmdAlterTable->SetConnection(ADOConnection);

    SetMethodProp(this, QStringLiteral("OnCreate"), this, QStringLiteral("DataModuleCreate"));
}

void TdmClientMain::RegisterClasses() {
    RegisterDesignerClasses(TfrmClientMain::StaticClass());
}

void TdmClientMain::DataModuleCreate(TObject* /*Sender*/) {
    auto* dialog = new client::TfrmPasswordDlg(nullptr);
    client::frmPasswordDlg = dialog;
    dialog->AfterConstruction();
    try {
        if (dialog->ShowModal() != mrOk) {
            Application->Terminate();
        } else {
            ConnectToDatabase();
            if (LogIn(dialog->edtLoginName->Text(), dialog->edtPasswd->Text())) {
                CreateWindows();
                LoadUserDesign();
                ShowDesigner();
            } else {
                Application->Terminate();
            }
            qrySearch->Close();
        }
    } catch (const std::exception& error) {
        ReportStartupFailure(
            QStringLiteral("start-up failed: %1").arg(QString::fromUtf8(error.what())));
        Application->Terminate();
    }
    client::frmPasswordDlg = nullptr;
    dialog->Free();
}

void TdmClientMain::ConnectToDatabase() {
    ADOConnection->SetConnectionString(client::DataLinkConnectionString());
    ADOConnection->Open();
}

bool TdmClientMain::LogIn(const QString& LoginName, const QString& Password) {
    qrySearch->Close();
    qrySearch->SQL()->SetText(QString::fromLatin1(kLoginStatement));
    TParameter* login = qrySearch->Parameters()->ParamByName(QStringLiteral("@UserLogin"));
    login->SetDataType(TFieldType::ftWideString);
    login->SetValue(LoginName);
    qrySearch->Open();
    const int matches = client::TPasswordCheck::CountMatches(qrySearch, Password);
    if (matches != 1) {
        ReportStartupFailure(
            QStringLiteral("login refused: %1 users match the login name and password")
                .arg(matches));
        return false;
    }
    FUserGroupID = qrySearch->FieldByName(QStringLiteral("UserGroupID"))->AsInteger();
    FUserID = qrySearch->FieldByName(QStringLiteral("UserID"))->AsInteger();
    return true;
}

void TdmClientMain::CreateWindows() {
    Application->CreateForm(&frmClientMain);
    Application->CreateForm(&frmComonentPalette);
    Application->CreateForm(&frmPropertyPage);
    Application->CreateForm(&frmSearchList);
}

void TdmClientMain::LoadUserDesign() {
    TField* formData = qrySearch->FieldByName(QStringLiteral("FormData"));
    std::unique_ptr<TStream> stream(qrySearch->CreateBlobStream(formData, TBlobStreamMode::bmRead));
    const QByteArray text = stream->ReadAll();
    if (!text.isEmpty()) {
        // The last owned goes first, so that every control goes before its parent.
        while (frmClientMain->ComponentCount() > 0)
            delete frmClientMain->Components(frmClientMain->ComponentCount() - 1);
        ReadComponentFromText(text, frmClientMain);
    }
}

void TdmClientMain::ShowDesigner() {
    frmClientMain->InitDesigner();
    frmClientMain->Show();
    PlaceWindows();
    frmPropertyPage->SelectComponent(frmClientMain->ActiveControl());
}

void TdmClientMain::PlaceWindows() {
    const int left = frmClientMain->Left();
    const int top = frmClientMain->Top();
    frmPropertyPage->SetTop(top);
    frmPropertyPage->SetLeft(left - frmPropertyPage->Width() + kWindowOverlap);
    frmPropertyPage->Show();
    frmPropertyPage->BringToFront();
    frmComonentPalette->SetTop(top - frmComonentPalette->Height() + kWindowOverlap);
    frmComonentPalette->SetLeft(left + kWindowOverlap);
    frmComonentPalette->Show();
    frmComonentPalette->BringToFront();
    frmClientMain->SetTop(top + kWindowOverlap);
    frmClientMain->SetLeft(left + kWindowOverlap);
    frmClientMain->BringToFront();
}

void TdmClientMain::OpenSchemaProbe() {
    OpenStatement(qrySearch, QStringLiteral("Select* from Document where DocumentID is null"));
}

int TdmClientMain::GetColumnType(const QString& Name) {
    OpenSchemaProbe();
    TFields* fields = qrySearch->Fields();
    for (int i = 0; i < fields->Count(); ++i) {
        TField* field = fields->Fields(i);
        if (SameAsciiText(field->FieldName(), Name))
            return ColumnKind(field->ClassType());
    }
    return -1;
}

void TdmClientMain::ListColumns(TStringList* Items, const TMetaClass* KindA,
                                const TMetaClass* KindB) {
    OpenSchemaProbe();
    Items->Clear();
    const int codeA = KindA ? ColumnKind(*KindA) : -1;
    const int codeB = KindB ? ColumnKind(*KindB) : -1;
    TFields* fields = qrySearch->Fields();
    for (int i = 1; i < fields->Count(); ++i) {
        TField* field = fields->Fields(i);
        const int code = ColumnKind(field->ClassType());
        if (!KindA || code == codeA || code == codeB)
            Items->Add(field->FieldName());
    }
}

void TdmClientMain::ListDictionaryGroups(TStringList* Items) {
    OpenStatement(qrySearch, QStringLiteral("Select * from DictionaryGroup"));
    Items->Clear();
    TField* name = qrySearch->FieldByName(QStringLiteral("DictionaryGroupName"));
    for (qrySearch->First(); !qrySearch->Eof(); qrySearch->Next())
        Items->Add(name->AsString());
}

}  // namespace designer
