// Every standard control reached by name: ancestors, defaults, round trips of published
// properties, and the property lines that stored designs carry for them.

#include "StdControlsSupport.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Spin.h"
#include "platform/ui/StdCtrls.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Built once, on the first call. Its 18 classes are also the only ones ClassNamed can find.
const QList<const TMetaClass*>& StandardClasses() {
    static const QList<const TMetaClass*> classes = {
        &TEdit::StaticClass(),       &TLabel::StaticClass(),          &TStaticText::StaticClass(),
        &TButton::StaticClass(),     &TCheckBox::StaticClass(),       &TComboBox::StaticClass(),
        &TRadioGroup::StaticClass(), &TBitBtn::StaticClass(),         &TSpeedButton::StaticClass(),
        &TSpinEdit::StaticClass(),   &TPanel::StaticClass(),          &TBevel::StaticClass(),
        &TSplitter::StaticClass(),   &TDateTimePicker::StaticClass(), &TPageControl::StaticClass(),
        &TTabSheet::StaticClass(),   &TStatusBar::StaticClass(),      &TDBGrid::StaticClass()};
    return classes;
}

// Linear search by ClassName. A name outside StandardClasses throws std::invalid_argument carrying
// that name, so a misspelt case fails with the name it asked for.
const TMetaClass& ClassNamed(const QString& name) {
    for (const TMetaClass* meta : StandardClasses()) {
        if (meta->ClassName() == name)
            return *meta;
    }
    throw std::invalid_argument(name.toStdString());
}

// Walks ClassParent from the class itself until it returns null and joins the names with single
// spaces. For example, TTabSheet gives "TTabSheet TWinControl TControl TComponent TPersistent
// TObject".
QString Ancestry(const TMetaClass& meta) {
    QStringList names;
    for (const TMetaClass* c = &meta; c; c = c->ClassParent())
        names << c->ClassName();
    return names.join(' ');
}

// ClassName is looked up with ClassNamed; Ancestry is the exact text Ancestry must return.
struct TAncestryCase {
    const char* ClassName;
    const char* Ancestry;
};

class AncestryTest : public ::testing::TestWithParam<TAncestryCase> {};

// What becomes readable with a registered class is its chain of ancestors.
TEST_P(AncestryTest, ChainOfParents) {
    // The match is exact, so each expected string must list every parent in order, from the class
    // up to TObject.
    EXPECT_EQ(Ancestry(ClassNamed(GetParam().ClassName)), GetParam().Ancestry);
}

// These 14 cases cover every listed class except TButton, TComboBox, TSpeedButton and TBevel,
// which get no ancestry check here.
INSTANTIATE_TEST_SUITE_P(
    StandardControls, AncestryTest,
    ::testing::Values(
        TAncestryCase{"TEdit",
                      "TEdit TCustomEdit TWinControl TControl TComponent TPersistent TObject"},
        TAncestryCase{"TDateTimePicker",
                      "TDateTimePicker TCommonCalendar TWinControl TControl TComponent TPersistent "
                      "TObject"},
        TAncestryCase{"TCheckBox",
                      "TCheckBox TCustomCheckBox TButtonControl TWinControl TControl TComponent "
                      "TPersistent TObject"},
        TAncestryCase{"TBitBtn",
                      "TBitBtn TButton TButtonControl TWinControl TControl TComponent TPersistent "
                      "TObject"},
        TAncestryCase{"TStaticText",
                      "TStaticText TCustomStaticText TWinControl TControl TComponent TPersistent "
                      "TObject"},
        TAncestryCase{"TStatusBar",
                      "TStatusBar TCustomStatusBar TWinControl TControl TComponent TPersistent "
                      "TObject"},
        TAncestryCase{"TPageControl",
                      "TPageControl TCustomTabControl TWinControl TControl TComponent TPersistent "
                      "TObject"},
        TAncestryCase{"TTabSheet", "TTabSheet TWinControl TControl TComponent TPersistent TObject"},
        TAncestryCase{"TSplitter",
                      "TSplitter TGraphicControl TControl TComponent TPersistent TObject"},
        TAncestryCase{"TDBGrid",
                      "TDBGrid TCustomDBGrid TCustomGrid TCustomControl TWinControl TControl "
                      "TComponent TPersistent TObject"},
        TAncestryCase{
            "TLabel",
            "TLabel TCustomLabel TGraphicControl TControl TComponent TPersistent TObject"},
        TAncestryCase{"TSpinEdit",
                      "TSpinEdit TCustomEdit TWinControl TControl TComponent TPersistent TObject"},
        TAncestryCase{"TPanel",
                      "TPanel TCustomPanel TCustomControl TWinControl TControl TComponent "
                      "TPersistent TObject"},
        TAncestryCase{"TRadioGroup",
                      "TRadioGroup TCustomRadioGroup TWinControl TControl TComponent TPersistent "
                      "TObject"}));

// A new control of each class on a window; a tab sheet on a page control.
class TPlaced {
  public:
    // The form has no owner and is the owner of the component and of any page control. The
    // component is created through its metaclass, so the class is chosen at run time.
    explicit TPlaced(const TMetaClass& meta) : FWindow(TComponent::Create<TForm>(nullptr)) {
        TWinControl* parent = FWindow;
        // A tab sheet gets a page control as parent instead of the form itself. That page control
        // is also owned by the window.
        if (&meta == &TTabSheet::StaticClass()) {
            auto* pages = new TPageControl(FWindow);
            pages->SetParent(FWindow);
            parent = pages;
        }
        FComponent = meta.CreateComponent(FWindow);
        // Only controls are given a parent. For any other component the cast yields null, and the
        // component is only owned by the window.
        if (auto* control = dynamic_cast<TControl*>(FComponent))
            control->SetParent(parent);
    }
    // Only the window is freed here; the component and any page control were created with it as
    // owner.
    ~TPlaced() { FWindow->Free(); }

    // Both pointers are raw and must not be used after this TPlaced is destroyed.
    TComponent* Component() const { return FComponent; }
    TForm* Window() const { return FWindow; }

  private:
    TForm* FWindow;
    TComponent* FComponent;
};

// Default is compared with Readable's text on a new control. Written is then set by name as a
// string.
struct TPropCase {
    const char* ClassName;
    const char* Property;
    const char* Default;
    const char* Written;  // written by name, then read back the same
};

// Lets gtest name a failing parameter as Class.Property instead of printing the struct's bytes.
void PrintTo(const TPropCase& c, std::ostream* os) {
    *os << c.ClassName << "." << c.Property;
}

// Integers with named values (colours, modal results) by their names, as stored designs name
// them; everything else as the by-name layer gives it.
QString Readable(const TObject* object, const char* name) {
    // Readable reads the value by name, and the property's type info decides how it is printed.
    const Variant value = GetPropValue(object, name);
    const TTypeInfo& type = *RequirePropInfo(object, name).Type;
    // An ordinal integer whose type has a name for the value prints that name, such as "clWindow"
    // or "mrOk". When IntToIdent has no name, value_or falls back to the number, so Width 121
    // prints "121".
    if (type.Kind == TTypeKind::Integer && value.IsOrdinal())
        return type.IntToIdent(value.ToInt()).value_or(value.ToString());
    return value.ToString();
}

class DefaultsTest : public ::testing::TestWithParam<TPropCase> {};

// The default is read on a fresh control, then Written is set and read back. Where both are the
// same, as with TEdit Height 21, the check only shows that setting it leaves the value unchanged.
TEST_P(DefaultsTest, DefaultThenRoundTripByName) {
    const TPropCase& c = GetParam();
    TPlaced placed(ClassNamed(c.ClassName));
    EXPECT_EQ(Readable(placed.Component(), c.Property), QString(c.Default));
    SetPropValue(placed.Component(), c.Property, QString(c.Written));
    EXPECT_EQ(Readable(placed.Component(), c.Property), QString(c.Written));
}

// Set-valued properties such as TDBGrid Options are compared as whole bracketed text, so the
// members must appear in the order the by-name layer prints them. The written value drops
// dgEditing and dgIndicator and adds dgMultiSelect.
INSTANTIATE_TEST_SUITE_P(
    StandardControls, DefaultsTest,
    ::testing::Values(
        TPropCase{"TEdit", "Width", "121", "150"},
        TPropCase{"TEdit", "Height", "21", "21"},  // as high as the font needs
        TPropCase{"TEdit", "AutoSize", "True", "False"},
        TPropCase{"TEdit", "Color", "clWindow", "clInfoBk"},
        TPropCase{"TEdit", "ParentColor", "False", "True"},
        TPropCase{"TEdit", "MaxLength", "0", "12"}, TPropCase{"TEdit", "PasswordChar", "", "*"},
        TPropCase{"TEdit", "ReadOnly", "False", "True"},
        TPropCase{"TEdit", "TabStop", "True", "False"}, TPropCase{"TEdit", "Text", "", "Budapest"},
        TPropCase{"TLabel", "Alignment", "taLeftJustify", "taCenter"},
        TPropCase{"TLabel", "AutoSize", "True", "False"},
        TPropCase{"TLabel", "Caption", "", "Felirat"},
        TPropCase{"TStaticText", "AutoSize", "True", "False"},
        TPropCase{"TStaticText", "Caption", "", "Mez\u0151n\u00e9v:"},
        TPropCase{"TStaticText", "TabStop", "False", "True"},
        TPropCase{"TButton", "Width", "75", "80"}, TPropCase{"TButton", "Height", "25", "30"},
        TPropCase{"TButton", "Cancel", "False", "True"},
        TPropCase{"TButton", "Default", "False", "True"},
        TPropCase{"TButton", "ModalResult", "mrNone", "mrOk"},
        TPropCase{"TButton", "TabStop", "True", "False"},
        TPropCase{"TCheckBox", "Width", "97", "120"}, TPropCase{"TCheckBox", "Height", "17", "20"},
        TPropCase{"TCheckBox", "AllowGrayed", "False", "True"},
        TPropCase{"TCheckBox", "Checked", "False", "True"},
        TPropCase{"TCheckBox", "State", "cbUnchecked", "cbGrayed"},
        TPropCase{"TComboBox", "Style", "csDropDown", "csDropDownList"},
        TPropCase{"TComboBox", "ItemIndex", "-1", "-1"},
        TPropCase{"TComboBox", "Sorted", "False", "True"},
        TPropCase{"TComboBox", "Text", "", "Nev"}, TPropCase{"TRadioGroup", "Columns", "1", "2"},
        TPropCase{"TRadioGroup", "ItemIndex", "-1", "-1"},
        TPropCase{"TRadioGroup", "Caption", "", "T\u00edpus"},
        TPropCase{"TBitBtn", "Kind", "bkCustom", "bkCancel"},
        TPropCase{"TBitBtn", "Layout", "blGlyphLeft", "blGlyphTop"},
        TPropCase{"TBitBtn", "Margin", "-1", "2"}, TPropCase{"TBitBtn", "NumGlyphs", "1", "2"},
        TPropCase{"TBitBtn", "Spacing", "4", "6"}, TPropCase{"TSpeedButton", "Width", "23", "33"},
        TPropCase{"TSpeedButton", "Height", "22", "33"},
        TPropCase{"TSpeedButton", "AllowAllUp", "False", "True"},
        TPropCase{"TSpeedButton", "Flat", "False", "True"},
        TPropCase{"TSpeedButton", "GroupIndex", "0", "1"},
        TPropCase{"TSpeedButton", "Down", "False", "False"},
        TPropCase{"TSpeedButton", "NumGlyphs", "1", "2"},
        TPropCase{"TSpinEdit", "Increment", "1", "5"},
        TPropCase{"TSpinEdit", "MaxValue", "0", "10"},
        TPropCase{"TSpinEdit", "MinValue", "0", "-3"},
        TPropCase{"TSpinEdit", "Value", "0", "123456"},
        TPropCase{"TPanel", "Alignment", "taCenter", "taLeftJustify"},
        TPropCase{"TPanel", "BevelInner", "bvNone", "bvLowered"},
        TPropCase{"TPanel", "BevelOuter", "bvRaised", "bvNone"},
        TPropCase{"TPanel", "BevelWidth", "1", "2"},
        TPropCase{"TPanel", "Color", "clBtnFace", "clWindow"},
        TPropCase{"TPanel", "Caption", "", "Panel1"},
        TPropCase{"TBevel", "Shape", "bsBox", "bsLeftLine"},
        TPropCase{"TBevel", "Style", "bsLowered", "bsRaised"},
        TPropCase{"TSplitter", "Align", "alLeft", "alTop"},
        TPropCase{"TSplitter", "Cursor", "crHSplit", "crHSplit"},
        TPropCase{"TSplitter", "MinSize", "30", "40"}, TPropCase{"TSplitter", "Width", "3", "5"},
        TPropCase{"TDateTimePicker", "Width", "186", "96"},
        TPropCase{"TDateTimePicker", "Checked", "True", "False"},
        TPropCase{"TDateTimePicker", "ShowCheckbox", "False", "True"},
        TPropCase{"TDateTimePicker", "Kind", "dtkDate", "dtkTime"},
        TPropCase{"TDateTimePicker", "DateFormat", "dfShort", "dfLong"},
        TPropCase{"TDateTimePicker", "TabStop", "True", "False"},
        TPropCase{"TPageControl", "MultiLine", "False", "True"},
        TPropCase{"TPageControl", "Style", "tsTabs", "tsFlatButtons"},
        TPropCase{"TPageControl", "TabStop", "True", "False"},
        TPropCase{"TTabSheet", "Caption", "", "Felvitel"},
        TPropCase{"TTabSheet", "ImageIndex", "0", "1"},
        TPropCase{"TTabSheet", "TabVisible", "True", "False"},
        TPropCase{"TTabSheet", "PageIndex", "0", "0"},
        TPropCase{"TStatusBar", "Align", "alBottom", "alTop"},
        TPropCase{"TStatusBar", "Height", "19", "19"},
        TPropCase{"TStatusBar", "Color", "clBtnFace", "clWindow"},
        TPropCase{"TStatusBar", "SimplePanel", "False", "True"},
        TPropCase{"TStatusBar", "SimpleText", "", "K\u00e9sz"},
        TPropCase{"TStatusBar", "SizeGrip", "True", "False"},
        TPropCase{"TDBGrid", "Options",
                  "[dgEditing,dgTitles,dgIndicator,dgColumnResize,dgColLines,dgRowLines,dgTabs,"
                  "dgConfirmDelete,dgCancelOnExit]",
                  "[dgTitles,dgColumnResize,dgColLines,dgRowLines,dgTabs,dgConfirmDelete,"
                  "dgCancelOnExit,dgMultiSelect]"},
        TPropCase{"TDBGrid", "ReadOnly", "False", "True"},
        TPropCase{"TDBGrid", "Color", "clWindow", "clBtnFace"},
        TPropCase{"TDBGrid", "TabStop", "True", "False"}));

// The object reference is set as an object but read by name, giving the edit's Name. After the
// edit is deleted, the test expects the reference to read as null rather than point at the freed
// edit.
TEST(PublishedProperties, ComponentReferencesAreReadAndWrittenByName) {
    TPlaced placed(TStaticText::StaticClass());
    auto* edit = new TEdit(placed.Window());
    edit->SetName("TKOVit1");
    edit->SetParent(placed.Window());
    SetObjectProp(placed.Component(), "FocusControl", edit);
    EXPECT_EQ(GetPropValue(placed.Component(), "FocusControl").ToString(), "TKOVit1");
    delete edit;
    EXPECT_EQ(GetObjectProp(placed.Component(), "FocusControl"), nullptr);
}

// Each name must raise EPropertyError with exactly "Property <name> does not exist". If
// GetPropValue returns instead, ADD_FAILURE records the name that did not throw.
TEST(PublishedProperties, ReadingAPropertyThatTheClassLacksFails) {
    TPlaced placed(TStaticText::StaticClass());
    for (const char* name : {"State", "KeyField", "Text"}) {
        try {
            GetPropValue(placed.Component(), name);
            ADD_FAILURE() << name;
        } catch (const EPropertyError& e) {
            EXPECT_EQ(QString(e.what()), QString("Property %1 does not exist").arg(name));
        }
    }
}

// The lines of the designs that the designer writes, in their order.
TEST(WrittenLines, PageControlOfTheStartingDesign) {
    // The expected order is not the order of the setters: Align was set first but comes after
    // ActivePage. ActivePage and TabOrder appear though neither was set here.
    TPlaced placed(TPageControl::StaticClass());
    auto* pages = static_cast<TPageControl*>(placed.Component());
    auto* sheet = new TTabSheet(placed.Window());
    sheet->SetName("tsEdit");
    sheet->SetPageControl(pages);
    SetPropValue(pages, "Align", "alClient");
    SetPropValue(pages, "MultiLine", "True");
    SetPropValue(pages, "Style", "tsFlatButtons");
    SetPropValue(pages, "TabStop", "False");
    EXPECT_EQ(WrittenLines(pages),
              QStringList({"Left", "Top", "Width", "Height", "ActivePage", "Align", "MultiLine",
                           "Style", "TabOrder", "TabStop"}));
    // The tab sheet writes no bounds lines, only the two properties changed from their defaults.
    sheet->SetCaption("Keres\u00e9s");
    sheet->SetImageIndex(1);
    EXPECT_EQ(WrittenLines(sheet), QStringList({"Caption", "ImageIndex"}));
}

// With Kind bkOK only Caption and Kind are added, and Kind comes last.
TEST(WrittenLines, BitBtnOfEachKindWritesOnlyWhatItsKindDoesNotBring) {
    TPlaced placed(TBitBtn::StaticClass());
    auto* button = static_cast<TBitBtn*>(placed.Component());
    SetPropValue(button, "Kind", "bkOK");
    button->SetCaption("Rendben");
    EXPECT_EQ(WrittenLines(button),
              QStringList({"Left", "Top", "Width", "Height", "Caption", "TabOrder", "Kind"}));

    // The second button keeps the default kind, so it writes no Kind line. Its Default flag, glyph
    // image and glyph count each add a line, with the image as the nested Glyph.Data.
    auto* search = new TBitBtn(placed.Window());
    search->SetParent(placed.Window());
    search->SetCaption("Keres\u00e9s");
    search->SetDefault(true);
    QImage picture(23, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    search->Glyph()->SetImage(picture);
    SetPropValue(search, "NumGlyphs", "2");
    EXPECT_EQ(WrittenLines(search),
              QStringList({"Left", "Top", "Width", "Height", "Caption", "Default", "TabOrder",
                           "Glyph.Data", "NumGlyphs"}));
}

// The data source is referenced by its name. The five title font lines follow TabOrder under the
// TitleFont prefix.
TEST(WrittenLines, GridOfTheStartingDesign) {
    TPlaced placed(TDBGrid::StaticClass());
    auto* grid = static_cast<TDBGrid*>(placed.Component());
    auto* source = new TDataSource(placed.Window());
    source->SetName("dtsGetMainData");
    SetObjectProp(grid, "DataSource", source);
    SetPropValue(grid, "Align", "alBottom");
    SetPropValue(grid, "Options",
                 "[dgTitles,dgColumnResize,dgColLines,dgRowLines,dgTabs,dgConfirmDelete,"
                 "dgCancelOnExit,dgMultiSelect]");
    EXPECT_EQ(WrittenLines(grid),
              QStringList({"Left", "Top", "Width", "Height", "Align", "DataSource", "Options",
                           "TabOrder", "TitleFont.Charset", "TitleFont.Color", "TitleFont.Height",
                           "TitleFont.Name", "TitleFont.Style"}));
    // Adding a column makes Columns the last line.
    grid->Columns()->Add()->SetFieldName("Nev");
    EXPECT_EQ(WrittenLines(grid).last(), "Columns");
}

// A panel of width 50 adds Panels, and SimplePanel appears though it was not set. The panel item
// itself writes only Width.
TEST(WrittenLines, StatusBarWithOnePanel) {
    TPlaced placed(TStatusBar::StaticClass());
    auto* bar = static_cast<TStatusBar*>(placed.Component());
    bar->Panels()->Add()->SetWidth(50);
    EXPECT_EQ(WrittenLines(bar),
              QStringList({"Left", "Top", "Width", "Height", "Panels", "SimplePanel"}));
    EXPECT_EQ(WrittenLines(bar->Panels()->Items(0)), QStringList({"Width"}));
}

// A fresh edit writes only its bounds and TabOrder; setting Text to "abc" adds Text as the last
// line.
TEST(WrittenLines, BaseClassesOfTheDataEntryControls) {
    TPlaced edit(TEdit::StaticClass());
    EXPECT_EQ(WrittenLines(edit.Component()),
              QStringList({"Left", "Top", "Width", "Height", "TabOrder"}));
    SetPropValue(edit.Component(), "Text", "abc");
    EXPECT_EQ(WrittenLines(edit.Component()).last(), "Text");

    TPlaced label(TStaticText::StaticClass());
    SetPropValue(label.Component(), "Caption", "Mez\u0151n\u00e9v:");
    EXPECT_EQ(WrittenLines(label.Component()),
              QStringList({"Left", "Top", "Width", "Height", "Caption", "TabOrder"}));

    TPlaced box(TCheckBox::StaticClass());
    SetPropValue(box.Component(), "Caption", "K\u00f6telez\u0151");
    EXPECT_EQ(WrittenLines(box.Component()),
              QStringList({"Left", "Top", "Width", "Height", "Caption", "TabOrder"}));
    // Setting Checked adds both Checked and State, in that order before TabOrder.
    SetPropValue(box.Component(), "Checked", "True");
    EXPECT_EQ(
        WrittenLines(box.Component()),
        QStringList({"Left", "Top", "Width", "Height", "Caption", "Checked", "State", "TabOrder"}));

    // Unchecking the picker adds Checked together with Date and Time.
    TPlaced picker(TDateTimePicker::StaticClass());
    SetPropValue(picker.Component(), "Checked", "False");
    EXPECT_EQ(
        WrittenLines(picker.Component()),
        QStringList({"Left", "Top", "Width", "Height", "Date", "Time", "Checked", "TabOrder"}));
}

}  // namespace
