/*
 * Checks the main designer window as it is first built: which components it holds and where, the
 * pictures on its bitmap buttons, the exact text the form writer produces once a field and its
 * label are added, and that reading that text into an emptied window writes the same text again.
 * Each test gets a fresh DataModule and window from the StartingDesign fixture, with the module
 * built first. ExpectLines compares written text against a list of Line values. ButtonLines builds
 * each button's block of that list, and PrepareForSaving assigns the handlers that the saved text
 * carries.
 */
#include "controls/KOVBtn.h"
#include "controls/KOVText.h"
#include "controls/KOVit.h"
#include "designer/FormEditClientMain.h"
#include "forms/ClassRegistration.h"
#include "forms/FormReader.h"
#include "forms/FormWriter.h"

#include "platform/classes/PropertyAccess.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

// Lets gtest show a QString in a failed expectation as a quoted string; argument-dependent lookup
// finds it because QString lives in the global namespace.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The program's data module, which exists before any window.
struct DataModule {
    // These names are the ones the saved design refers to: the expected text gives the grid's
    // DataSource as dmClientMain.dtsGetMainData.
    DataModule() {
        module.SetName("dmClientMain");
        source->SetName("dtsGetMainData");
    }
    TDataModule module{nullptr};
    // The module is passed as the constructor argument; the first test compares the grid's
    // DataSource against this very pointer.
    TComponent* source = new TDataSource(&module);
};

// Members are built in declaration order, so each test's module exists before the window is
// created and is destroyed after it.
class StartingDesign : public ::testing::Test {
  protected:
    // Runs once, before the suite's first test, with the window's class; the StartingGlyph cases
    // derive from this fixture and share it.
    static void SetUpTestSuite() {
        RegisterDesignerClasses(designer::TfrmClientMain::StaticClass());
    }

    // The dynamic_cast yields null when the component found is not a T, so tests that go on to use
    // the result check it with ASSERT_NE first.
    template <class T>
    T* Find(TComponent* root, const QString& name) const {
        return dynamic_cast<T*>(root->FindComponent(name));
    }

    DataModule data;
    // The window is created without an owner; the holder lets the read-back test destroy it
    // partway through with reset().
    TComponentPtr<designer::TfrmClientMain> window = TComponentPtr<designer::TfrmClientMain>(
        TComponent::Create<designer::TfrmClientMain>(nullptr));
};

TEST_F(StartingDesign, HoldsTheComponentsThatTheProgramsLookUp) {
    auto* pcData = Find<TPageControl>(window.get(), "pcData");
    ASSERT_NE(pcData, nullptr);
    // The starting page control has two sheets, edit first, and opens on the search sheet; the
    // written-text test switches to tsEdit first, which is why its expected text says ActivePage =
    // tsEdit.
    EXPECT_EQ(pcData->PageCount(), 2);
    EXPECT_EQ(pcData->Pages(0)->Name(), "tsEdit");
    EXPECT_EQ(pcData->Pages(1)->Name(), "tsSearch");
    EXPECT_EQ(pcData->ActivePage(), pcData->Pages(1));
    // The four editing buttons must sit on tsEdit, while btnSearch, checked next, sits on
    // tsSearch.
    for (const char* name : {"btnNew", "btnModify", "btnSave", "btnCancel"}) {
        auto* button = Find<TKOVBtn>(window.get(), name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->Parent(), pcData->Pages(0)) << name;
    }
    EXPECT_EQ(Find<TKOVBtn>(window.get(), "btnSearch")->Parent(), pcData->Pages(1));
    // The window's btnPrint field must be the very component the name lookup finds, and it is a
    // plain TBitBtn rather than a TKOVBtn like the other buttons.
    EXPECT_EQ(window->btnPrint, Find<TBitBtn>(window.get(), "btnPrint"));
    EXPECT_EQ(window->btnPrint->ClassName(), "TBitBtn");
    EXPECT_EQ(Find<TDBGrid>(window.get(), "dbgSearch")->DataSource(), data.source);
    EXPECT_EQ(window->ClassName(), "TfrmClientMain");
    EXPECT_EQ(window->Name(), "frmClientMain");
    // The starting window has no OnShow handler; PrepareForSaving assigns FormShow before any
    // saving.
    EXPECT_FALSE(GetMethodProp(window.get(), "OnShow").Assigned());
}

// Expected glyph for one button: its bitmap's width and height in pixels and the button's
// NumGlyphs.
struct GlyphCase {
    const char* button;
    int width;
    int height;
    int numGlyphs;
};

class StartingGlyph : public StartingDesign, public ::testing::WithParamInterface<GlyphCase> {};

TEST_P(StartingGlyph, IsASixteenColourBitmapOfTheGivenSize) {
    auto* button = Find<TBitBtn>(window.get(), GetParam().button);
    const QByteArray& bmp = button->Glyph()->BmpData();
    // A BMP starts with a 14-byte file header and a 40-byte info header, 54 bytes in all, so the
    // stream must be longer than that before the header field below is read.
    ASSERT_GT(bmp.size(), 54);
    EXPECT_TRUE(bmp.startsWith("BM"));
    // Offset 28 is the 14-byte file header plus 14 bytes into the info header, where the 16-bit
    // bits-per-pixel field sits; 4 bits per pixel gives 16 colours.
    EXPECT_EQ(qFromLittleEndian<quint16>(bmp.constData() + 28), 4) << "bits per pixel";
    EXPECT_EQ(button->Glyph()->Width(), GetParam().width);
    EXPECT_EQ(button->Glyph()->Height(), GetParam().height);
    EXPECT_EQ(button->NumGlyphs(), GetParam().numGlyphs);
    const QImage image = button->Glyph()->Image();
    // Reads the pixel at x 0 on the last row of the decoded image.
    EXPECT_EQ(image.pixelColor(0, image.height() - 1), QColor(0x80, 0x80, 0x00))
        << "the face colour is in the bottom-left corner";
}

// btnNew and btnModify hold 32 x 16 bitmaps with two glyphs; btnSearch and btnPrint hold single
// glyphs of their own sizes.
INSTANTIATE_TEST_SUITE_P(Buttons, StartingGlyph,
                         ::testing::Values(GlyphCase{"btnNew", 32, 16, 2},
                                           GlyphCase{"btnModify", 32, 16, 2},
                                           GlyphCase{"btnSearch", 23, 20, 1},
                                           GlyphCase{"btnPrint", 20, 18, 1}));

TEST_F(StartingDesign, KindButtonsShowTheirKindsPictureAndKeepTheirCaption) {
    auto* save = Find<TKOVBtn>(window.get(), "btnSave");
    // btnSave shows its kind's picture, so its own glyph stays empty; the saved text accordingly
    // has Kind = bkOK and no Glyph.Data line for it.
    EXPECT_EQ(save->Kind(), TBitBtnKind::bkOK);
    EXPECT_EQ(save->Caption(), "Rendben");
    EXPECT_TRUE(save->Glyph()->Empty());
    EXPECT_EQ(Find<TKOVBtn>(window.get(), "btnCancel")->Caption(), u"M\u00e9gsem"_qs);
}

// --- the starting design as the designer saves it, with one field and its label

// What saving prepares: the buttons' click handlers, the show handler, the window on show.
void PrepareForSaving(designer::TfrmClientMain* window) {
    // Each handler name is the button's name plus Click, so btnNew gets btnNewClick, the name
    // ButtonLines expects on each OnClick line; the window is the object that holds the handlers.
    for (const char* name :
         {"btnNew", "btnModify", "btnSave", "btnCancel", "btnSearch", "btnPrint"})
        SetMethodProp(window->FindComponent(name), "OnClick", window, QString(name) + "Click");
    SetMethodProp(window, "OnShow", window, "FormShow");
}

// One expected line: its level and text; a glyph line stands for a byte block of that size,
// whose digits are ours and are checked for their layout only.
struct Line {
    // Nesting depth; the expected line is indented by two spaces per level.
    int level;
    QString text;
    // Zero means text is a whole plain line; a positive count means a "text = {" line followed by
    // a block of that many bytes.
    int glyphBytes = 0;
};

// Walks the written lines and the expected list together in order, so count, order and indentation
// must all match, not just content.
void ExpectLines(const QByteArray& text, const QList<Line>& expected) {
    QStringList lines = QString::fromLatin1(text).split("\r\n");
    // Text that ends in CR LF leaves an empty last piece after the split; removing it checks the
    // final terminator and keeps only real lines.
    ASSERT_EQ(lines.takeLast(), "") << "every line ends with CR LF";
    qsizetype at = 0;
    for (const Line& line : expected) {
        // Stops the comparison when the written text runs out before the expected lines do,
        // instead of reading past the end.
        ASSERT_LT(at, lines.size());
        const QString indent(2 * line.level, ' ');
        if (!line.glyphBytes) {
            EXPECT_EQ(lines.at(at++), indent + line.text);
            continue;
        }
        // A glyph block is its heading, then glyphBytes / 32 full lines of 64 hex digits, then a
        // last line holding the remaining bytes at two digits each followed by "}"; for 378 bytes
        // that is 11 full lines covering 352 bytes and a last line of 52 digits and the brace. The
        // digit lines are indented one level deeper than the heading.
        EXPECT_EQ(lines.at(at++), indent + line.text + " = {");
        const QString digits(2 * (line.level + 1), ' ');
        for (int i = 0; i < line.glyphBytes / 32; ++i) {
            EXPECT_TRUE(lines.at(at).startsWith(digits) &&
                        lines.at(at).size() == digits.size() + 64)
                << lines.at(at).toStdString();
            ++at;
        }
        // The last line's length counts its indentation, two digits for each leftover byte and one
        // character for the closing brace.
        EXPECT_EQ(lines.at(at).size(), digits.size() + 2 * (line.glyphBytes % 32) + 1);
        EXPECT_TRUE(lines.at(at).endsWith("}"));
        ++at;
    }
    // Every written line must have been matched, so extra lines after the root's end fail here.
    EXPECT_EQ(at, lines.size()) << "nothing after the root's end";
}

// Builds one button's block in the order the writer uses: bounds, caption, Default for btnSearch
// only, TabOrder, OnClick, then the caller's extra lines and the closing end. Left, Width and
// Height are the same for every button in this design.
QList<Line> ButtonLines(const QString& name, const QString& className, int top,
                        const QString& caption, int tabOrder, const QList<Line>& after) {
    QList<Line> lines = {{3, "object " + name + ": " + className},
                         {4, "Left = 440"},
                         {4, QString("Top = %1").arg(top)},
                         {4, "Width = 75"},
                         {4, "Height = 25"},
                         {4, "Caption = " + caption}};
    // Default falls between Caption and TabOrder, so it is inserted here rather than passed in
    // through after.
    if (name == "btnSearch")
        lines.append({4, "Default = True"});
    lines.append({4, QString("TabOrder = %1").arg(tabOrder)});
    lines.append({4, "OnClick = " + name + "Click"});
    lines.append(after);
    lines.append({3, "end"});
    return lines;
}

TEST_F(StartingDesign, IsWrittenLineForLineAsStoredDesignsCarryIt) {
    auto* pcData = Find<TPageControl>(window.get(), "pcData");
    auto* tsEdit = Find<TTabSheet>(window.get(), "tsEdit");
    // The window starts on tsSearch; switching makes the saved ActivePage tsEdit.
    pcData->SetActivePage(tsEdit);
    // The field and label get the bounds and caption the surface's edit tool gives a first field,
    // 120, 16, 121 x 21 and a label ending at 116 with its Top at 20, so this is the text such a
    // design would save.
    auto* edit = new TKOVit(window.get());
    edit->SetName("TKOVit1");
    edit->SetParent(tsEdit);
    edit->SetBounds(120, 16, 121, 21);
    edit->SetText("");
    edit->SetKeyField("Nev");
    edit->SetRequired(true);
    edit->SetCanModify(true);
    edit->SetFieldType(1);
    edit->SetTabOrder(4);
    auto* label = new TKOVText(window.get());
    label->SetName("TKOVText1");
    label->SetParent(tsEdit);
    label->SetCaption(u"Mez\u0151n\u00e9v:"_qs);
    label->SetBounds(72, 20, 44, 17);
    // Links the label to the field; it is saved as FocusControl = TKOVit1.
    label->SetFocusControl(edit);
    label->SetTabOrder(5);
    // Handlers first, then Show and ActiveControl, whose effects appear as the Visible = True and
    // ActiveControl = TKOVit1 lines.
    PrepareForSaving(window.get());
    window->Show();
    window->SetActiveControl(edit);
    // These bounds become the root's Left, Top, Width and Height lines; the client-aligned page
    // control is then saved as 536 x 329, with the status bar starting at Top 329.
    window->SetBounds(200, 107, 544, 375);

    // TextHeight, the field's height and the label's size are read from the live controls rather
    // than written as numbers. A non-ASCII character is saved as # and its decimal code outside
    // the quotes, as in the label's caption 'Mez'#337'n'#233'v:'.
    QList<Line> expected = {
        {0, "object frmClientMain: TfrmClientMain"},
        {1, "Left = 200"},
        {1, "Top = 107"},
        {1, "Width = 544"},
        {1, "Height = 375"},
        {1, "ActiveControl = TKOVit1"},
        {1, "Caption = 'Dossiva Document Store'"},
        {1, "Color = clBtnFace"},
        {1, "Font.Charset = DEFAULT_CHARSET"},
        {1, "Font.Color = clWindowText"},
        {1, "Font.Height = -11"},
        {1, "Font.Name = 'MS Sans Serif'"},
        {1, "Font.Style = []"},
        {1, "OldCreateOrder = False"},
        {1, "Position = poScreenCenter"},
        {1, "Visible = True"},
        {1, "OnShow = FormShow"},
        {1, "PixelsPerInch = 96"},
        {1, "TextHeight = " + QString::number(window->TextHeight())},
        {1, "object pcData: TPageControl"},
        {2, "Left = 0"},
        {2, "Top = 0"},
        {2, "Width = 536"},
        {2, "Height = 329"},
        {2, "ActivePage = tsEdit"},
        {2, "Align = alClient"},
        {2, "MultiLine = True"},
        {2, "Style = tsFlatButtons"},
        {2, "TabOrder = 0"},
        {2, "TabStop = False"},
        {2, "object tsEdit: TTabSheet"},
        {3, "Caption = 'Felvitel'"},
    };
    // btnNew and btnModify each carry a 378-byte glyph block and NumGlyphs = 2 after OnClick.
    expected += ButtonLines("btnNew", "TKOVBtn", 8, "#218'j felvitel'", 0,
                            {{4, "Glyph.Data", 4 + 374}, {4, "NumGlyphs = 2"}});
    expected += ButtonLines("btnModify", "TKOVBtn", 40, "'M'#243'dos'#237't'", 1,
                            {{4, "Glyph.Data", 4 + 374}, {4, "NumGlyphs = 2"}});
    // The kind buttons carry a Kind line where the others carry glyph data.
    expected += ButtonLines("btnSave", "TKOVBtn", 72, "'Rendben'", 2, {{4, "Kind = bkOK"}});
    expected +=
        ButtonLines("btnCancel", "TKOVBtn", 104, "'M'#233'gsem'", 3, {{4, "Kind = bkCancel"}});
    expected += QList<Line>{
        {3, "object TKOVit1: TKOVit"},
        {4, "Left = 120"},
        {4, "Top = 16"},
        {4, "Width = 121"},
        {4, "Height = " + QString::number(edit->Height())},
        {4, "TabOrder = 4"},
        {4, "KeyField = 'Nev'"},
        {4, "Required = True"},
        {4, "CanModify = True"},
        {4, "FieldType = 1"},
        {3, "end"},
        {3, "object TKOVText1: TKOVText"},
        {4, "Left = 72"},
        {4, "Top = 20"},
        {4, "Width = " + QString::number(label->Width())},
        {4, "Height = " + QString::number(label->Height())},
        {4, "Caption = 'Mez'#337'n'#233'v:'"},
        {4, "FocusControl = TKOVit1"},
        {4, "TabOrder = 5"},
        {3, "end"},
        {2, "end"},
        {2, "object tsSearch: TTabSheet"},
        {3, "Caption = 'Keres'#233's'"},
        {3, "ImageIndex = 1"},
        {3, "object dbgSearch: TDBGrid"},
        {4, "Left = 0"},
        {4, "Top = 178"},
        {4, "Width = 528"},
        {4, "Height = 120"},
        {4, "Align = alBottom"},
        {4, "DataSource = dmClientMain.dtsGetMainData"},
        {4,
         "Options = [dgTitles, dgColumnResize, dgColLines, dgRowLines, dgTabs, "
         "dgConfirmDelete, dgCancelOnExit, dgMultiSelect]"},
        {4, "TabOrder = 0"},
        {4, "TitleFont.Charset = DEFAULT_CHARSET"},
        {4, "TitleFont.Color = clWindowText"},
        {4, "TitleFont.Height = -11"},
        {4, "TitleFont.Name = 'MS Sans Serif'"},
        {4, "TitleFont.Style = []"},
        {4, "OnDblClick = dbgSearchDblClick"},
        {3, "end"},
    };
    // btnSearch and btnPrint sit on tsSearch after the grid, whose TabOrder is 0, so their tab
    // orders there are 1 and 2.
    expected +=
        ButtonLines("btnSearch", "TKOVBtn", 136, "'Keres'#233's'", 1, {{4, "Glyph.Data", 4 + 358}});
    expected +=
        ButtonLines("btnPrint", "TBitBtn", 104, "'Nyomtat'", 2, {{4, "Glyph.Data", 4 + 334}});
    expected += QList<Line>{
        {2, "end"},
        {1, "end"},
        {1, "object StatusBar1: TStatusBar"},
        {2, "Left = 0"},
        {2, "Top = 329"},
        {2, "Width = 536"},
        {2, "Height = 19"},
        {2, "Panels = <"},
        {3, "item"},
        {4, "Width = 50"},
        {3, "end>"},
        {2, "SimplePanel = False"},
        {1, "end"},
        {1, "object HintTime: TTimer"},
        {2, "Enabled = False"},
        {2, "Interval = 3000"},
        {2, "OnTimer = HintTimeTimer"},
        {2, "Left = 380"},
        {2, "Top = 35"},
        {1, "end"},
        {0, "end"},
    };
    const QByteArray text = WriteComponentToText(window.get());
    ExpectLines(text, expected);
    // ExpectLines checks glyph digits only for their layout; this pins the exact start of btnNew's
    // block, with the heading at level 4 (8 spaces) and the digits at 10.
    EXPECT_TRUE(
        text.contains("        Glyph.Data = {\r\n"
                      "          76010000424D76010000000000007600000028000000200000001000"
                      "00000100"))
        << "btnNew's picture: 32 x 16 pixels, 16 colours";
}

TEST_F(StartingDesign, ReadsBackIntoAnEmptiedSurfaceAndWritesTheSameText) {
    PrepareForSaving(window.get());
    // The reference text is written from the starting design with only the saving handlers added.
    const QByteArray first = WriteComponentToText(window.get());
    // Destroys the test's window before fresh is built, so only one main window exists while the
    // text is read back.
    window.reset();

    designer::TfrmClientMain fresh(nullptr);
    // Empties the newly built window of its components; its btnPrint field must read null
    // afterwards.
    fresh.DestroyComponents();
    EXPECT_EQ(fresh.btnPrint, nullptr);
    // The surface bears its stored name already; an unnamed one takes it as it is.
    fresh.SetName("");
    // Reads the saved tree into the emptied window; its btnPrint field must point at the newly
    // read button, and writing again must give byte-identical text.
    ReadComponentFromText(first, &fresh);
    EXPECT_EQ(fresh.btnPrint, fresh.FindComponent("btnPrint"));
    EXPECT_EQ(WriteComponentToText(&fresh), first);
}

}  // namespace
