/*
 * Checks the class registry. Registering a class also registers each of its ancestors until one is
 * already known. Names are looked up ignoring ASCII case only, and an unknown name raises
 * EClassNotFound. The mirror namespace declares empty classes with the names and ancestry that
 * stored forms use, and two lists replay each program's registration order with what each step
 * must add.
 */
#include "tests/classes/StandIns.h"

#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <vector>

// Stand-ins with the class names and ancestry of the classes that stored forms name.
namespace mirror {

// Each class inherits its base's constructors and registers with that base as its ancestor, adding
// nothing else.
#define DV_MIRROR(T, Base)  \
    class T : public Base { \
        DV_CLASS(T)         \
      public:               \
        using Base::Base;   \
    };                      \
    DV_DEFINE_CLASS(T, Base) {}

// Each base is declared before the classes derived from it, since every class derives from one
// named earlier.
DV_MIRROR(TControl, TComponent)
DV_MIRROR(TWinControl, TControl)
DV_MIRROR(TGraphicControl, TControl)
DV_MIRROR(TCustomEdit, TWinControl)
DV_MIRROR(TEdit, TCustomEdit)
DV_MIRROR(TKOVit, TEdit)
DV_MIRROR(TCommonCalendar, TWinControl)
DV_MIRROR(TDateTimePicker, TCommonCalendar)
DV_MIRROR(TKOVPicker, TDateTimePicker)
DV_MIRROR(TButtonControl, TWinControl)
DV_MIRROR(TCustomCheckBox, TButtonControl)
DV_MIRROR(TCheckBox, TCustomCheckBox)
DV_MIRROR(TKOVChxBox, TCheckBox)
DV_MIRROR(TButton, TButtonControl)
DV_MIRROR(TBitBtn, TButton)
DV_MIRROR(TKOVBtn, TBitBtn)
DV_MIRROR(TCustomStaticText, TWinControl)
DV_MIRROR(TStaticText, TCustomStaticText)
DV_MIRROR(TKOVText, TStaticText)
DV_MIRROR(TScrollingWinControl, TWinControl)
DV_MIRROR(TCustomForm, TScrollingWinControl)
DV_MIRROR(TForm, TCustomForm)
DV_MIRROR(TfrmClientMain, TForm)
DV_MIRROR(TCustomStatusBar, TWinControl)
DV_MIRROR(TStatusBar, TCustomStatusBar)
DV_MIRROR(TCustomTabControl, TWinControl)
DV_MIRROR(TPageControl, TCustomTabControl)
DV_MIRROR(TTabSheet, TWinControl)
DV_MIRROR(TTimer, TComponent)
DV_MIRROR(TMenu, TComponent)
DV_MIRROR(TPopupMenu, TMenu)
DV_MIRROR(TSplitter, TGraphicControl)
DV_MIRROR(TCustomControl, TWinControl)
DV_MIRROR(TCustomGrid, TCustomControl)
DV_MIRROR(TCustomDBGrid, TCustomGrid)
DV_MIRROR(TDBGrid, TCustomDBGrid)

}  // namespace mirror

namespace {

struct Registration {
    const TMetaClass& meta;
    QStringList readable;  // what registering it adds, in order
};

// Compares the list's length before and after one registration, so the names come out in the order
// the registry appended them.
QStringList Added(TClassRegistry& registry, const TMetaClass& meta) {
    const qsizetype before = registry.Classes().size();
    registry.RegisterClass(meta);
    QStringList names;
    for (qsizetype i = before; i < registry.Classes().size(); ++i)
        names.append(registry.Classes().at(i)->ClassName());
    return names;
}

// Each program's list in its order, with what each entry brings in.
const std::vector<Registration>& ClientRegistrations() {
    using namespace mirror;
    // Only TPersistent and TComponent are known at first, so TKOVit brings its whole chain down to
    // TControl. Later entries stop at the first ancestor an earlier entry added; for example,
    // TKOVBtn adds three names and stops at TButtonControl, which TKOVChxBox brought.
    static const std::vector<Registration> list{
        {TKOVit::StaticClass(), {"TKOVit", "TEdit", "TCustomEdit", "TWinControl", "TControl"}},
        {TKOVPicker::StaticClass(), {"TKOVPicker", "TDateTimePicker", "TCommonCalendar"}},
        {TKOVChxBox::StaticClass(),
         {"TKOVChxBox", "TCheckBox", "TCustomCheckBox", "TButtonControl"}},
        {TKOVBtn::StaticClass(), {"TKOVBtn", "TBitBtn", "TButton"}},
        {TKOVText::StaticClass(), {"TKOVText", "TStaticText", "TCustomStaticText"}},
        {TfrmClientMain::StaticClass(),
         {"TfrmClientMain", "TForm", "TCustomForm", "TScrollingWinControl"}},
        {TStatusBar::StaticClass(), {"TStatusBar", "TCustomStatusBar"}},
        {TPageControl::StaticClass(), {"TPageControl", "TCustomTabControl"}},
        {TTabSheet::StaticClass(), {"TTabSheet"}},
        {TTimer::StaticClass(), {"TTimer"}},
        {TPopupMenu::StaticClass(), {"TPopupMenu", "TMenu"}},
        {TStaticText::StaticClass(), {}},  // came with TKOVText
        {TSplitter::StaticClass(), {"TSplitter", "TGraphicControl"}},
        {TDBGrid::StaticClass(), {"TDBGrid", "TCustomDBGrid", "TCustomGrid", "TCustomControl"}}};
    return list;
}

const std::vector<Registration>& DesignerRegistrations() {
    using namespace mirror;
    // Here TfrmClientMain comes first, so it brings TWinControl and TControl, and TKOVit then
    // stops at TWinControl after three names.
    static const std::vector<Registration> list{
        {TfrmClientMain::StaticClass(),
         {"TfrmClientMain", "TForm", "TCustomForm", "TScrollingWinControl", "TWinControl",
          "TControl"}},
        {TStatusBar::StaticClass(), {"TStatusBar", "TCustomStatusBar"}},
        {TPageControl::StaticClass(), {"TPageControl", "TCustomTabControl"}},
        {TTabSheet::StaticClass(), {"TTabSheet"}},
        {TKOVit::StaticClass(), {"TKOVit", "TEdit", "TCustomEdit"}},
        {TKOVPicker::StaticClass(), {"TKOVPicker", "TDateTimePicker", "TCommonCalendar"}},
        {TKOVChxBox::StaticClass(),
         {"TKOVChxBox", "TCheckBox", "TCustomCheckBox", "TButtonControl"}},
        {TKOVText::StaticClass(), {"TKOVText", "TStaticText", "TCustomStaticText"}},
        {TTimer::StaticClass(), {"TTimer"}},
        {TPopupMenu::StaticClass(), {"TPopupMenu", "TMenu"}},
        {TKOVBtn::StaticClass(), {"TKOVBtn", "TBitBtn", "TButton"}},
        {TSplitter::StaticClass(), {"TSplitter", "TGraphicControl"}},
        {TDBGrid::StaticClass(), {"TDBGrid", "TCustomDBGrid", "TCustomGrid", "TCustomControl"}}};
    return list;
}

// Each test of this suite runs once per program list.
class ProgramRegistry : public ::testing::TestWithParam<const std::vector<Registration>*> {};

TEST_P(ProgramRegistry, EachClassBringsItsAncestorsUpToAKnownOne) {
    TClassRegistry registry;
    for (const Registration& r : *GetParam())
        EXPECT_EQ(Added(registry, r.meta), r.readable) << r.meta.ClassName().toStdString();
    // Both lists add all 36 mirror classes; for the client the entries give
    // 5+3+4+3+3+4+2+2+1+1+2+0+2+4.
    EXPECT_EQ(registry.Classes().size(), 2 + 36);  // TPersistent and TComponent from the start
    // No ancestor above TPersistent is ever registered.
    EXPECT_EQ(registry.GetClass("TObject"), nullptr);
    // ASCII case is folded, so the lowercase name finds TBitBtn.
    EXPECT_EQ(registry.GetClass("tbitbtn"), &mirror::TBitBtn::StaticClass());
    EXPECT_EQ(registry.GetClass("TKOV\u0130T"), nullptr);  // only ASCII letters fold
    EXPECT_EQ(registry.GetClass("TKOV\u0131t"), nullptr);
}

// Instantiates the suite once with the client list and once with the designer list.
INSTANTIATE_TEST_SUITE_P(ClientAndDesigner, ProgramRegistry,
                         ::testing::Values(&ClientRegistrations(), &DesignerRegistrations()));

TEST(ClassRegistry, RegisteringBringsAncestorsUntilOneIsKnown) {
    TClassRegistry registry;
    EXPECT_NE(registry.GetClass("TComponent"), nullptr);
    EXPECT_NE(registry.GetClass("TPersistent"), nullptr);
    EXPECT_EQ(registry.GetClass("TStandIn"), nullptr);

    // Registering the child also brings its ancestor TStandIn, before reaching the known
    // TPersistent chain.
    registry.RegisterClass(TStandInChild::StaticClass());
    EXPECT_EQ(registry.GetClass("tstandin"), &TStandIn::StaticClass());
    EXPECT_EQ(registry.GetClass("TSTANDINCHILD"), &TStandInChild::StaticClass());
    EXPECT_EQ(registry.GetClass("TObject"), nullptr);  // stops after TPersistent

    // The count is taken after the child's chain is in, so registering its parent again must leave
    // it unchanged.
    const int count = int(registry.Classes().size());
    registry.RegisterClass(TStandIn::StaticClass());  // already there: nothing changes
    EXPECT_EQ(registry.Classes().size(), count);
}

TEST(ClassRegistry, UnknownClassNamesItself) {
    TClassRegistry registry;
    // Unlike GetClass, FindClass throws EClassNotFound instead of returning null, and FAIL marks
    // the test failed if nothing is thrown.
    try {
        // No TLabel is registered in this fresh registry.
        registry.FindClass("TLabel");
        FAIL();
    } catch (const EClassNotFound& e) {
        EXPECT_EQ(e.Message(), "Class TLabel not found");
    }
}

}  // namespace
