// The designer's start-up as the program runs it: the login dialog answered by typing, the
// design of the user's group on the surface, and the three windows placed edge to edge.

#include "db/SampleDatabase.h"
#include "designer/ClientMainDataModule.h"
#include "designer/ComponentPalette.h"
#include "designer/FormEditClientMain.h"
#include "designer/PropertyEditor.h"
#include "designer/SearchList.h"
#include "platform/ui/Forms.h"
#include "tests/client/ClientFixture.h"
#include "tests/designer/ModalKeys.h"

#include <QRegularExpression>

using namespace designer;

namespace {

const QString kPassword = QStringLiteral("Titok-123");

class DesignerStartup : public ::testing::Test {
  protected:
    void SetUp() override {
        Application->Initialize();
        TdmClientMain::RegisterClasses();
        Application->SetErrorReport([this](const QString& message) { reported.append(message); });
    }
    void TearDown() override {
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
        if (window)
            window->Free();
        window = nullptr;
    }

    // A group with the stored design and its user "anna".
    void AddAnna(const Variant& formData) {
        const qint64 group = Db.AddGroup(QStringLiteral("Ügyintézők"), formData);
        Db.AddUser(QStringLiteral("anna"), HashPassword(kPassword), group);
    }

    void Start(const QString& login, const QString& password, int endKey = Qt::Key_Return) {
        const QByteArray name = login.toUtf8(), secret = password.toUtf8();
        WhenModalHasFocus([name, secret, endKey] {
            TypeAndPress(name.constData(), Qt::Key_Tab);
            TypeAndPress(secret.constData(), endKey);
        });
        testing::internal::CaptureStderr();
        Application->CreateForm(&dmClientMain);
        const QStringList lines =
            QString::fromStdString(testing::internal::GetCapturedStderr()).split(u'\n');
        output = lines.filter(QRegularExpression(QStringLiteral("^DossivaFormEdit: "))).join(u'\n');
    }
    void StartAsAnna() { Start(QStringLiteral("anna"), kPassword); }

    bool Designing() const {
        return !Application->Terminated() && frmClientMain && frmClientMain->Showing() &&
               frmClientMain->FindComponent(QStringLiteral("CompPopup"));
    }

    TClientDatabase Db;
    QStringList reported;
    QString output;
};

struct TStoredDesign {
    const char* Name;
    Variant FormData;
    bool Starts;
    const char* Expected;  // a component the surface then holds
};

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
        EXPECT_EQ(dmClientMain->FUserGroupID,
                  Db.Scalar(QStringLiteral("select UserGroupID from UserTable")).ToInt());
    }
}

TEST_F(DesignerStartup, CancelOrAnAmbiguousLoginEndsWithoutAWindow) {
    AddAnna(Variant::Null());
    Start(QStringLiteral("anna"), kPassword, Qt::Key_Escape);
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
    const int centredLeft = std::max(0, (Screen->Width() - frmClientMain->Width()) / 2);
    const int centredTop = std::max(0, (Screen->Height() - frmClientMain->Height()) / 2);
    EXPECT_EQ(frmClientMain->Left(), centredLeft + 50);
    EXPECT_EQ(frmClientMain->Top(), centredTop + 50);
    EXPECT_EQ(frmPropertyPage->Left() + frmPropertyPage->Width(), frmClientMain->Left());
    EXPECT_EQ(frmPropertyPage->Top(), frmClientMain->Top() - 50);
    EXPECT_EQ(frmComonentPalette->Top() + frmComonentPalette->Height(), frmClientMain->Top());
    EXPECT_EQ(frmComonentPalette->Left(), frmClientMain->Left());
}

TEST(DesignerPlacement, FromTheSurfacesPlaceAndTheOthersSizes) {
    frmClientMain = new TfrmClientMain(nullptr);
    frmPropertyPage = new TfrmPropertyPage(nullptr);
    frmComonentPalette = new TfrmComonentPalette(nullptr);
    frmClientMain->SetBounds(300, 200, 544, 375);
    frmPropertyPage->SetWidth(176);
    frmComonentPalette->SetHeight(60);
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

}  // namespace
