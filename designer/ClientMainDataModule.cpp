/*
 * Runs the designer's start-up and answers its schema questions. The constructor builds the
 * connection, queries and command and hooks DataModuleCreate as the creation handler. That handler
 * asks for a login, connects, checks the user, creates the windows, loads the group's design from
 * the login row and places the windows. GetColumnType, ListColumns and ColumnNames probe Document
 * with an empty query on qrySearch, and ListDictionaryGroups reuses that same query, so each call
 * replaces what the previous one left there.
 */
#include "designer/ClientMainDataModule.h"

#include "designer/ComponentPalette.h"
#include "designer/FormEditClientMain.h"
#include "designer/PropertyEditor.h"
#include "designer/SearchList.h"
#include "forms/ClassRegistration.h"
#include "forms/FormReader.h"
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
#include "session/DataLinkFile.h"
#include "session/DateFormat.h"
#include "session/Login.h"
#include "session/LoginMain.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <memory>

namespace designer {

// dmClientMain is set by the constructor; frmClientMain is set by CreateForm at start-up.
TdmClientMain* dmClientMain = nullptr;
TfrmClientMain* frmClientMain = nullptr;

DV_DEFINE_CLASS(TdmClientMain, TDataModule) {
    c.Method("DataModuleCreate", &TdmClientMain::DataModuleCreate);
}

namespace {

// Pixels by which the windows are offset from the surface's corner so that they overlap.
constexpr int kWindowOverlap = 50;
// How long start-up waits for a window manager to frame the windows it shows.
constexpr int kFrameWaitMs = 2000;

constexpr char kProgram[] = "DossivaFormEdit";

void ReportStartupFailure(const QString& reason) {
    session::ReportStartupFailure(kProgram, reason);
}

void OpenStatement(TADOQuery* query, const QString& sql) {
    query->Close();
    query->SQL()->SetText(sql);
    query->Open();
}

}  // namespace

// An integer field gives 0, string 1, date-time 2, bytes 3 and any other class 4; the first match
// in this order wins.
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
    // qryGetMainData is given no connection here.
    dtsGetMainData = CreateNamed<TDataSource>(this, "dtsGetMainData");
    dtsGetMainData->SetDataSet(qryGetMainData);

    cmdAlterTable = CreateNamed<TADOCommand>(this, "cmdAlterTable");
    cmdAlterTable->SetConnection(ADOConnection);

    // The handler is hooked by its registered method name, so start-up runs when the framework
    // fires OnCreate, not in this constructor.
    SetMethodProp(this, QStringLiteral("OnCreate"), this, QStringLiteral("DataModuleCreate"));
}

void TdmClientMain::RegisterClasses() {
    RegisterDesignerClasses(TfrmClientMain::StaticClass());
}

void TdmClientMain::DataModuleCreate(TObject* /*Sender*/) {
    // The design's pickers show their dates as the client's do.
    session::UseDocumentDateFormat();
    // The dialog is published through session::frmPasswordDlg only while it is in use, and the
    // pointer is cleared before the dialog is freed.
    auto* dialog = TComponent::Create<session::TfrmPasswordDlg>(nullptr);
    session::frmPasswordDlg = dialog;
    try {
        // A cancelled dialog terminates without setting FStartupFailed, so it is not reported as a
        // failure.
        if (dialog->ShowModal() != mrOk) {
            Application->Terminate();
        } else {
            ConnectToDatabase();
            // LogIn leaves the user's row open in qrySearch, and LoadUserDesign reads FormData
            // from that same row, so qrySearch must still hold it when LoadUserDesign runs.
            if (LogIn(dialog->edtLoginName->Text(), dialog->edtPasswd->Text())) {
                CreateWindows();
                LoadUserDesign();
                ShowDesigner();
            } else {
                FStartupFailed = true;
                Application->Terminate();
            }
            // The login row is no longer needed once the design is loaded or the login is refused.
            qrySearch->Close();
        }
    } catch (const std::exception& error) {
        // Only exceptions derived from std::exception are caught and reported; after that the
        // dialog is still freed below.
        ReportStartupFailure(
            QStringLiteral("start-up failed: %1").arg(QString::fromUtf8(error.what())));
        FStartupFailed = true;
        Application->Terminate();
    }
    session::frmPasswordDlg = nullptr;
    dialog->Free();
}

void TdmClientMain::ConnectToDatabase() {
    ADOConnection->SetConnectionString(session::DataLinkConnectionString());
    ADOConnection->Open();
}

bool TdmClientMain::LogIn(const QString& LoginName, const QString& Password) {
    if (!session::LogIn(qrySearch, LoginName, Password, kProgram))
        return false;
    // Both ids are read from the row that session::LogIn left current.
    FUserGroupID = qrySearch->FieldByName(QStringLiteral("UserGroupID"))->AsInteger();
    FUserID = qrySearch->FieldByName(QStringLiteral("UserID"))->AsInteger();
    return true;
}

void TdmClientMain::CreateWindows() {
    // CreateForm stores each new form in the global it is given.
    Application->CreateForm(&frmClientMain);
    Application->CreateForm(&frmComonentPalette);
    Application->CreateForm(&frmPropertyPage);
    Application->CreateForm(&frmSearchList);
}

void TdmClientMain::LoadUserDesign() {
    TField* formData = qrySearch->FieldByName(QStringLiteral("FormData"));
    std::unique_ptr<TStream> stream(qrySearch->CreateBlobStream(formData, TBlobStreamMode::bmRead));
    const QByteArray text = stream->ReadAll();
    // An empty or null FormData keeps the surface's built-in starting design.
    if (!text.isEmpty()) {
        // The last owned goes first, so that every control goes before its parent.
        frmClientMain->DestroyComponents();
        ReadComponentFromText(text, frmClientMain);
    }
}

void TdmClientMain::ShowDesigner() {
    frmClientMain->InitDesigner();
    frmClientMain->Show();
    PlaceWindows();
    // The property page starts on the surface's focused control.
    frmPropertyPage->SelectComponent(frmClientMain->ActiveControl());
}

namespace {

// A window shown just now gets its frame from the window manager, if there is one, before it is
// on the screen.
void WaitUntilOnScreen(std::initializer_list<const TCustomForm*> forms) {
    // A window that is not visible counts as on screen, so a form that was never shown cannot hold
    // up the wait.
    const auto onScreen = [&forms] {
        return std::all_of(forms.begin(), forms.end(), [](const TCustomForm* form) {
            const QWidget* widget = form->Widget();
            return !widget->isVisible() ||
                   (widget->windowHandle() && widget->windowHandle()->isExposed());
        });
    };
    const QDeadlineTimer deadline(kFrameWaitMs);
    // Polls every 5 ms, delivering every event except user input so that expose and frame events
    // arrive, until all windows are exposed or 2000 ms pass; on timeout, placement goes on with
    // the frames known by then.
    while (!onScreen() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(5);
    }
}

// The window as it stands on the screen, with whatever frame the window system drew around it.
QRect FrameOf(const TCustomForm* form) {
    const QWidget* widget = form->Widget();
    // Without a native window this is the widget's own geometry, which has no frame.
    return widget->windowHandle() ? widget->windowHandle()->frameGeometry() : widget->geometry();
}

}  // namespace

// By the frames on the screen, which differ from the class library's frame metrics that Width
// and Height count, so that the windows touch with or without a window manager.
void TdmClientMain::PlaceWindows() {
    // Worked example: with the surface's frame at left 100, top 80, a property page 300 wide goes
    // to left 100 - 300 + 50 = -150, top 80; a palette 60 high goes to top 80 - 60 + 50 = 70, left
    // 150; the surface then moves to left 150, top 130. The clamped operations keep these sums
    // from overflowing int.
    WaitUntilOnScreen({frmClientMain, frmPropertyPage, frmComonentPalette});
    const QRect surface = FrameOf(frmClientMain);
    const int left = surface.left();
    const int top = surface.top();
    frmPropertyPage->SetTop(top);
    frmPropertyPage->SetLeft(
        AddClamped(SubClamped(left, FrameOf(frmPropertyPage).width()), kWindowOverlap));
    frmPropertyPage->Show();
    frmPropertyPage->BringToFront();
    frmComonentPalette->SetTop(
        AddClamped(SubClamped(top, FrameOf(frmComonentPalette).height()), kWindowOverlap));
    frmComonentPalette->SetLeft(AddClamped(left, kWindowOverlap));
    frmComonentPalette->Show();
    frmComonentPalette->BringToFront();
    // The surface moves last and comes to the front, so it covers the overlapping corners.
    frmClientMain->SetTop(top + kWindowOverlap);
    frmClientMain->SetLeft(left + kWindowOverlap);
    frmClientMain->BringToFront();
}

void TdmClientMain::OpenSchemaProbe() {
    // DocumentID is null matches no row, so the query yields Document's column set alone.
    OpenStatement(qrySearch, QStringLiteral("Select* from Document where DocumentID is null"));
}

int TdmClientMain::GetColumnType(const QString& Name) {
    OpenSchemaProbe();
    // The data layer's look-up, so that the designer finds the column that the client will.
    const TField* field = qrySearch->Fields()->FindField(Name);
    // -1 when Document has no such column.
    return field ? ColumnKind(field->ClassType()) : -1;
}

void TdmClientMain::ListColumns(TStringList* Items, const TMetaClass* KindA,
                                const TMetaClass* KindB) {
    OpenSchemaProbe();
    Items->Clear();
    const int codeA = KindA ? ColumnKind(*KindA) : -1;
    // A null KindB gives -1, a code that ColumnKind never returns, so only KindA's code then
    // matches.
    const int codeB = KindB ? ColumnKind(*KindB) : -1;
    TFields* fields = qrySearch->Fields();
    // Starts at 1 to leave out the first column.
    for (int i = 1; i < fields->Count(); ++i) {
        TField* field = fields->Fields(i);
        const int code = ColumnKind(field->ClassType());
        if (!KindA || code == codeA || code == codeB)
            Items->Add(field->FieldName());
    }
}

QStringList TdmClientMain::ColumnNames() {
    OpenSchemaProbe();
    QStringList names;
    TFields* fields = qrySearch->Fields();
    for (int i = 0; i < fields->Count(); ++i)
        names.append(fields->Fields(i)->FieldName());
    return names;
}

void TdmClientMain::ListDictionaryGroups(TStringList* Items) {
    // Every group, in the order the database returns them.
    OpenStatement(qrySearch, QStringLiteral("Select * from DictionaryGroup"));
    Items->Clear();
    TField* name = qrySearch->FieldByName(QStringLiteral("DictionaryGroupName"));
    for (qrySearch->First(); !qrySearch->Eof(); qrySearch->Next())
        Items->Add(name->AsString());
}

}  // namespace designer
