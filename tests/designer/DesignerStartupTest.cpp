// The designer's start-up as the program runs it: the login dialog answered by typing, the
// design of the user's group on the surface, and the three windows placed edge to edge.

#include "client/ClientMain.h"
#include "client/ClientMainDataModule.h"
#include "controls/KOVText.h"
#include "controls/KOVit.h"
#include "designer/ClientMainDataModule.h"
#include "designer/ComponentPalette.h"
#include "designer/FormEditClientMain.h"
#include "designer/PropertyEditor.h"
#include "designer/SearchList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "session/LoginMain.h"
#include "tests/client/ClientFixture.h"
#include "tests/designer/ModalKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

using namespace designer;

namespace {

// Drives the whole start-up through Application->CreateForm on the data module, with the login
// dialog answered by queued keys. Reported errors are collected instead of shown. TearDown frees
// every global window and re-initialises the application, so a test can call TearDown then SetUp
// to start again within one body.
class DesignerStartup : public ::testing::Test {
  protected:
    void SetUp() override {
        Application->Initialize();
        TdmClientMain::RegisterClasses();
        // Collected errors let a test require that start-up reported none.
        Application->SetErrorReport([this](const QString& message) { reported.append(message); });
    }
    void TearDown() override {
        // Windows go first and the data module last; FreeAll also nulls each global, so a repeated
        // start or a later check sees no stale window.
        FreeAll(frmSearchList);
        FreeAll(frmPropertyPage);
        FreeAll(frmComonentPalette);
        FreeAll(frmClientMain);
        FreeAll(dmClientMain);
        Application->ResetErrorReport();
        Application->Initialize();
    }
    template <class T>
    static void FreeAll(T*& window) {
        // The pointer is taken by reference so it can be nulled; a null window is skipped.
        if (window)
            window->Free();
        window = nullptr;
    }

    // A group with the stored design and its user "anna".
    void AddAnna(const Variant& formData) {
        // The password hash is meant to match kUserPassword, which StartAsAnna types at the login.
        const qint64 group = Db.AddGroup(QStringLiteral("Ügyintézők"), formData);
        Db.AddUser(QStringLiteral("anna"), UserPasswordHash(), group);
    }

    void Start(const QString& login, const QString& password, int endKey = Qt::Key_Return) {
        // The strings are copied into UTF-8 byte arrays captured by value, because the lambda runs
        // later, inside the modal login loop that CreateForm starts: name, Tab, password, then
        // endKey.
        const QByteArray name = login.toUtf8(), secret = password.toUtf8();
        WhenModalHasFocus([name, secret, endKey] {
            TypeAndPress(name.constData(), Qt::Key_Tab);
            TypeAndPress(secret.constData(), endKey);
        });
        // Stderr is captured over the whole start-up, and only lines carrying the form editor's
        // prefix are kept in output, so its messages can be checked apart from other noise.
        testing::internal::CaptureStderr();
        Application->CreateForm(&dmClientMain);
        const QStringList lines =
            QString::fromStdString(testing::internal::GetCapturedStderr()).split(u'\n');
        output = lines.filter(QRegularExpression(QStringLiteral("^DossivaFormEdit: "))).join(u'\n');
    }
    void StartAsAnna() { Start(QStringLiteral("anna"), kUserPassword); }

    bool Designing() const {
        // Start-up counts as designing only when the application is not terminated and the surface
        // is shown and holds a component named CompPopup.
        return !Application->Terminated() && frmClientMain && frmClientMain->Showing() &&
               frmClientMain->FindComponent(QStringLiteral("CompPopup"));
    }

    TClientDatabase Db;
    QStringList reported;
    QString output;
};

// One stored design: the group's form data, whether the designer should then come up, and a
// component to look for on the surface.
struct TStoredDesign {
    const char* Name;
    Variant FormData;
    bool Starts;
    const char* Expected;  // a component the surface then holds
};

// A stored form with an edit box puts that box on the surface; null and empty form data both give
// a surface with btnPrint. Text that is no form terminates the application and writes "start-up
// failed" to the captured output, with no reported error.
TEST_F(DesignerStartup, TheGroupsDesignDecidesWhatTheSurfaceHolds) {
    const QString stored =
        StoredForm(Block(QStringLiteral("edtTargy: TKOVit"),
                         {QStringLiteral("Left = 120"), QStringLiteral("Top = 8"),
                          QStringLiteral("KeyField = 'Targy'")}));
    const TStoredDesign cases[] = {
        {"stored", Variant(stored), true, "edtTargy"},
        {"null", Variant::Null(), true, "btnPrint"},
        {"empty", Variant(QString()), true, "btnPrint"},
        {"broken", Variant(QStringLiteral("no form at all")), false, nullptr},
    };
    for (const TStoredDesign& c : cases) {
        SCOPED_TRACE(c.Name);
        // TearDown then SetUp resets the globals and the application between cases; emptying
        // UserTable leaves each case's login a single user to find.
        TearDown();
        SetUp();
        Db.Exec(QStringLiteral("delete from UserTable"));
        AddAnna(c.FormData);
        StartAsAnna();
        EXPECT_EQ(Designing(), c.Starts);
        EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
        if (!c.Starts) {
            EXPECT_TRUE(Application->Terminated());
            EXPECT_TRUE(output.contains(QStringLiteral("start-up failed"))) << output.toStdString();
            continue;
        }
        EXPECT_NE(frmClientMain->FindComponent(QString::fromLatin1(c.Expected)), nullptr);
        EXPECT_TRUE(frmComonentPalette->Showing());
        EXPECT_TRUE(frmPropertyPage->Showing());
        EXPECT_FALSE(frmSearchList->Showing());
        EXPECT_EQ(Application->MainForm(), frmClientMain);
        // The module keeps the group id of the only user row.
        EXPECT_EQ(dmClientMain->FUserGroupID,
                  Db.Scalar(QStringLiteral("select UserGroupID from UserTable")).ToInt());
    }
}

// Escape at the login ends the application without a surface. Db outlives TearDown and SetUp, so
// the second AddAnna adds a second user of the same name; that login also terminates without a
// window or a reported error.
TEST_F(DesignerStartup, CancelOrAnAmbiguousLoginEndsWithoutAWindow) {
    AddAnna(Variant::Null());
    Start(QStringLiteral("anna"), kUserPassword, Qt::Key_Escape);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(frmClientMain, nullptr);

    TearDown();
    SetUp();
    AddAnna(Variant::Null());
    StartAsAnna();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(frmClientMain, nullptr);
    EXPECT_TRUE(reported.isEmpty());
}

// The surface comes up centred; the property page ends left of it and the palette above it.
TEST_F(DesignerStartup, TheThreeWindowsEndEdgeToEdge) {
    AddAnna(Variant::Null());
    StartAsAnna();
    ASSERT_TRUE(Designing());
    // Centred as the test expects it: half the free space, never negative. A 1920-wide screen and
    // a 544-wide surface give 688, and the surface then sits 50 further right and down.
    const int centredLeft = std::max(0, (Screen->Width() - frmClientMain->Width()) / 2);
    const int centredTop = std::max(0, (Screen->Height() - frmClientMain->Height()) / 2);
    EXPECT_EQ(frmClientMain->Left(), centredLeft + 50);
    EXPECT_EQ(frmClientMain->Top(), centredTop + 50);
    const QRect surface = frmClientMain->Widget()->frameGeometry();
    const QRect page = frmPropertyPage->Widget()->frameGeometry();
    const QRect palette = frmComonentPalette->Widget()->frameGeometry();
    // QRect's right() and bottom() are inclusive, so +1 is the first pixel past the page or
    // palette; frame geometries make window frames count.
    EXPECT_EQ(page.right() + 1, surface.left());
    // The page's top stays where the surface stood before its 50-pixel shift.
    EXPECT_EQ(page.top(), surface.top() - 50);
    EXPECT_EQ(palette.bottom() + 1, surface.top());
    EXPECT_EQ(palette.left(), surface.left());
}

// Worked through: the surface at 300,200 moves by 50 to 350,250. The 176-wide page ends at the new
// left, 350 - 176 = 174, at the old top 200. The 60-high palette ends at the new top, 250 - 60 =
// 190, at left 350. The globals are set here by hand, then freed and nulled.
TEST(DesignerPlacement, FromTheSurfacesPlaceAndTheOthersSizes) {
    frmClientMain = TComponent::Create<TfrmClientMain>(nullptr);
    frmPropertyPage = TComponent::Create<TfrmPropertyPage>(nullptr);
    frmComonentPalette = TComponent::Create<TfrmComonentPalette>(nullptr);
    // Sizes on the screen: here no window manager adds a frame.
    frmClientMain->SetBounds(300, 200, 544, 375);
    frmPropertyPage->SetClientWidth(176);
    frmComonentPalette->SetClientHeight(60);
    TdmClientMain::PlaceWindows();
    EXPECT_EQ(frmClientMain->Left(), 350);
    EXPECT_EQ(frmClientMain->Top(), 250);
    EXPECT_EQ(frmPropertyPage->Left(), 174);
    EXPECT_EQ(frmPropertyPage->Top(), 200);
    EXPECT_EQ(frmComonentPalette->Left(), 350);
    EXPECT_EQ(frmComonentPalette->Top(), 190);
    frmComonentPalette->Free();
    frmPropertyPage->Free();
    frmClientMain->Free();
    frmComonentPalette = nullptr;
    frmPropertyPage = nullptr;
    frmClientMain = nullptr;
}

// The designer and the client on one database: what the administrator designs and saves into
// a group is what that group's users fill in.
class DesignThenUse : public DesignerStartup {
  protected:
    void TearDown() override {
        // The client's windows and the password dialog from the second start-up go first, then the
        // designer's through the base.
        FreeAll(client::frmClientMain);
        FreeAll(session::frmPasswordDlg);
        FreeAll(client::dmClientMain);
        DesignerStartup::TearDown();
    }

    static void Activate(TCustomForm* form) {
        QWidget* window = form->Widget()->window();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        // Being an ASSERT in a void helper, a failure ends only this helper, after marking the
        // test failed.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    static void Focus(TWinControl* control) {
        control->SetFocus();
        // Processing events lets the focus change take effect before keys are sent.
        QApplication::processEvents();
    }
    static void TypeInto(QLineEdit* edit, const char* text) {
        // Selecting all and deleting makes the typed text replace the old text instead of being
        // inserted into it.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }

    // Places an edit box with the palette's tool and sets its caption, column and type on the
    // property page.
    static TKOVit* DesignEditBox(int x, int y, const char* caption, const char* column,
                                 int fieldType) {
        Activate(frmComonentPalette);
        // The tool is chosen first; the click at x,y on tsEdit then places the component, which
        // the property page shows in FComponent. A null return means it was not a TKOVit.
        QTest::mouseClick(frmComonentPalette->SpeedButton2->Widget(), Qt::LeftButton);
        Activate(frmClientMain);
        auto* sheet = dynamic_cast<TTabSheet*>(frmClientMain->FindComponent("tsEdit"));
        QTest::mouseClick(sheet->Widget(), Qt::LeftButton, {}, QPoint(x, y));
        auto* edit = dynamic_cast<TKOVit*>(frmPropertyPage->FComponent);
        if (!edit)
            return nullptr;
        Activate(frmPropertyPage);
        Focus(frmPropertyPage->edtCaption);
        TypeInto(qobject_cast<QLineEdit*>(frmPropertyPage->edtCaption->Widget()), caption);
        Focus(frmPropertyPage->cbxFieldName);
        TypeInto(static_cast<QComboBox*>(frmPropertyPage->cbxFieldName->Widget())->lineEdit(),
                 column);
        // Tab moves focus off the column box before the field-type button is clicked.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The radio button's index is the field-type code; after one click on chxCanModify the
        // test expects CanModify to be true.
        ClickBox(frmPropertyPage->rgFieldType->Buttons(fieldType));
        ClickBox(frmPropertyPage->chxCanModify);
        return edit;
    }
    // A click on a check or radio box's mark.
    static void ClickBox(TControl* box) {
        // The click lands 6 pixels in at mid-height, on the mark, rather than at the widget's
        // centre.
        QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(6, box->Height() / 2));
    }

    template <class T>
    static T* InClient(const char* name) {
        // Null when no component has that name or it has another type.
        return dynamic_cast<T*>(client::frmClientMain->FindComponent(QString::fromLatin1(name)));
    }
};

// The designer places two edit boxes on tsEdit and saves the design into the group chosen at the
// save prompt. Started anew as the same user, the client then shows both fields as grid columns
// and stores typed values into their columns.
TEST_F(DesignThenUse, NewFieldsSavedIntoAGroupTakeItsUsersDocuments) {
    Db.AddGroup(QStringLiteral("Adminok"), Variant::Null());
    Db.AddUser(QStringLiteral("anna"), UserPasswordHash(),
               Db.AddGroup(QStringLiteral("Ugyintezok"), Variant::Null()));
    StartAsAnna();
    ASSERT_TRUE(Designing());
    auto* pages = dynamic_cast<TPageControl*>(frmClientMain->FindComponent("pcData"));
    pages->SetActivePage(dynamic_cast<TTabSheet*>(frmClientMain->FindComponent("tsEdit")));

    TKOVit* subject = DesignEditBox(120, 16, "Subject:", "Targy", 1);
    ASSERT_NE(subject, nullptr);
    TKOVit* amount = DesignEditBox(120, 48, "Amount:", "Osszeg", 0);
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(subject->KeyField(), "Targy");
    EXPECT_EQ(subject->FieldType(), 1);
    EXPECT_TRUE(subject->CanModify());
    EXPECT_EQ(amount->FieldType(), 0);
    // After each placement the palette is back to no selected tool, -1.
    EXPECT_EQ(frmComonentPalette->FSelectedTool, -1);

    WhenModalHasFocus([] { TypeAndPress("ugy", Qt::Key_Return); });
    QTest::mouseClick(frmComonentPalette->btnSave->Widget(), Qt::LeftButton);
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
    // Only the chosen group takes the design: Adminok's FormData must still be empty.
    EXPECT_TRUE(
        Db.Scalar(QStringLiteral("select FormData from UserGroup where UserGroupName = 'Adminok'"))
            .IsEmptyOrNull());
    // Saving must leave both bracketed columns with their types in Document's definition.
    const QString table =
        Db.Scalar(QStringLiteral("select sql from sqlite_master where name = 'Document'"))
            .ToString();
    EXPECT_TRUE(table.contains("[Targy] varchar(50)")) << table.toStdString();
    EXPECT_TRUE(table.contains("[Osszeg] int")) << table.toStdString();
    // The names are kept because the designer's components are freed below, while the client finds
    // its fields by these names.
    const QString subjectName = subject->Name(), amountName = amount->Name();

    // Only the designer part is torn down, so Db's database carries over; the client's classes are
    // registered before its own start-up.
    DesignerStartup::TearDown();
    SetUp();
    client::TdmClientMain::RegisterClasses();
    WhenModalHasFocus([] {
        TypeAndPress("anna", Qt::Key_Tab);
        TypeAndPress(kUserPassword.toUtf8().constData(), Qt::Key_Return);
    });
    Application->CreateForm(&client::dmClientMain);
    ASSERT_TRUE(client::frmClientMain && client::frmClientMain->Showing());
    auto* grid = InClient<TDBGrid>("dbgSearch");
    QStringList titles;
    for (int i = 0; i < grid->Columns()->Count(); ++i)
        titles << grid->Columns()->Items(i)->Title()->Caption();
    // The titles follow the ID column and drop the captions' trailing colons.
    EXPECT_EQ(titles, QStringList({"ID", "Subject", "Amount"}));

    Activate(client::frmClientMain);
    QTest::mouseClick(InClient<TControl>("btnNew")->Widget(), Qt::LeftButton);
    // After btnNew, each new field is found by its saved name and typed into.
    for (const auto& [name, text] :
         {std::pair{subjectName, "Smoke letter"}, {amountName, "4200"}}) {
        auto* field = InClient<TKOVit>(name.toLatin1().constData());
        Focus(field);
        QTest::keyClicks(field->Widget(), QString::fromLatin1(text));
    }
    QTest::mouseClick(InClient<TControl>("btnSave")->Widget(), Qt::LeftButton);
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
    // Exactly one row must have been saved, holding the text and the number in the designed
    // columns.
    const auto rows = Db.Exec(QStringLiteral("select Targy, Osszeg from Document"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].ToString(), "Smoke letter");
    EXPECT_EQ(rows[0][1].ToInt(), 4200);
}

}  // namespace
