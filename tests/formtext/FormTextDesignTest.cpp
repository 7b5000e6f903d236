// The starting design as the designer saves it, with one field and its label on the entry page.

#include "forms/FormTextParser.h"
#include "forms/FormTextPrinter.h"
#include "tests/formtext/FormTreeTesting.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray StartingDesign() {
    QFile file(QStringLiteral(DOSSIVA_SOURCE_DIR "/tests/formtext/fixtures/StartingDesign.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

const TFormObject& Child(const TFormObject& parent, const QString& name) {
    for (const TFormObject& child : parent.Children) {
        if (child.Name == name) {
            return child;
        }
    }
    static const TFormObject none;
    ADD_FAILURE() << "no child " << name.toStdString();
    return none;
}

TFormValue ValueOf(const TFormObject& object, const QString& path) {
    for (const TFormProperty& property : object.Properties) {
        if (property.Path == path) {
            return property.Value;
        }
    }
    ADD_FAILURE() << "no property " << path.toStdString();
    return {};
}

TEST(FormTextDesign, ReadsTheStartingDesign) {
    const TFormObject root = ParseFormText(StartingDesign());
    EXPECT_EQ(root.Name, "frmClientMain");
    EXPECT_EQ(root.ClassName, "TfrmClientMain");
    EXPECT_EQ(root.Properties.size(), 18);
    EXPECT_EQ(ValueOf(root, "ActiveControl"), Ident("TKOVit1"));
    EXPECT_EQ(ValueOf(root, "Font.Height"), Int(-11));
    EXPECT_EQ(ValueOf(root, "Font.Style"), TFormValue::FromSet({}));
    EXPECT_EQ(ValueOf(root, "Visible"), TFormValue::FromBoolean(true));
    EXPECT_EQ(ValueOf(root, "OnShow"), Ident("FormShow"));
    ASSERT_EQ(root.Children.size(), 3);

    const TFormObject& pcData = Child(root, "pcData");
    const TFormObject& tsEdit = Child(pcData, "tsEdit");
    EXPECT_EQ(ValueOf(Child(tsEdit, "btnNew"), "Caption"), WStr(QString::fromUtf8("Új felvitel")));
    EXPECT_EQ(ValueOf(Child(tsEdit, "btnModify"), "Caption"), WStr(QString::fromUtf8("Módosít")));
    EXPECT_EQ(ValueOf(Child(tsEdit, "btnSave"), "Kind"), Ident("bkOK"));
    const TFormValue glyph = ValueOf(Child(tsEdit, "btnNew"), "Glyph.Data");
    ASSERT_EQ(glyph.Kind, TFormValueKind::Binary);
    EXPECT_EQ(glyph.Bytes.size(), 378);
    EXPECT_EQ(glyph.Bytes.left(6), QByteArray("\x76\x01\x00\x00\x42\x4d", 6));
    EXPECT_EQ(ValueOf(Child(tsEdit, "TKOVText1"), "Caption"), WStr(QString::fromUtf8("Mezőnév:")));
    EXPECT_EQ(ValueOf(Child(tsEdit, "TKOVit1"), "KeyField"), Str("Nev"));

    const TFormObject& dbgSearch = Child(Child(pcData, "tsSearch"), "dbgSearch");
    EXPECT_EQ(ValueOf(dbgSearch, "DataSource"), Ident("dmClientMain.dtsGetMainData"));
    EXPECT_EQ(ValueOf(dbgSearch, "Options").Members.size(), 8);
    EXPECT_EQ(ValueOf(Child(root, "StatusBar1"), "Panels"),
              TFormValue::FromCollection({Item({Prop("Width", Int(50))})}));
    EXPECT_EQ(ValueOf(Child(root, "HintTime"), "Interval"), Int(3000));
}

TEST(FormTextDesign, PrintsTheStartingDesignBack) {
    const QByteArray text = StartingDesign();
    EXPECT_EQ(PrintFormText(ParseFormText(text)), text);
}

}  // namespace
