/*
 * Checks which classes the client and designer registration routines put into a TClassRegistry, in
 * what order, and how a registry looks names up. Each test fills its own fresh registry from the
 * test window's class, so no registry state is shared between tests. The `Names` helper turns a
 * registry into its class names in registry order. This lets a list comparison check both
 * membership and order.
 */
#include "forms/ClassRegistration.h"
#include "tests/controls/QtPrinting.h"
#include "tests/controls/WindowStandIns.h"

#include <gtest/gtest.h>

namespace {

// Keeps the registry's own order, because the first test compares order as well as content.
QStringList Names(const TClassRegistry& registry) {
    QStringList names;
    for (const TMetaClass* meta : registry.Classes())
        names.append(meta->ClassName());
    return names;
}

// The expected list shows that an ancestor is added only at its first appearance. For example,
// TWinControl and TControl follow TCustomEdit, and the checkbox chain then stops at TButtonControl
// without repeating them. TPersistent and TComponent come first, ahead of every registered class.
TEST(ClassRegistration, TheClientRegistersItsFourteenClassesWithTheirAncestors) {
    TClassRegistry registry;
    RegisterClientClasses(TTestWindow::StaticClass(), registry);
    EXPECT_EQ(Names(registry), QStringList({"TPersistent",
                                            "TComponent",
                                            "TMenuItem",
                                            "TKOVit",
                                            "TEdit",
                                            "TCustomEdit",
                                            "TWinControl",
                                            "TControl",
                                            "TKOVPicker",
                                            "TDateTimePicker",
                                            "TCommonCalendar",
                                            "TKOVChxBox",
                                            "TCheckBox",
                                            "TCustomCheckBox",
                                            "TButtonControl",
                                            "TKOVBtn",
                                            "TBitBtn",
                                            "TButton",
                                            "TKOVText",
                                            "TStaticText",
                                            "TCustomStaticText",
                                            "TTestWindow",
                                            "TForm",
                                            "TCustomForm",
                                            "TScrollingWinControl",
                                            "TStatusBar",
                                            "TCustomStatusBar",
                                            "TPageControl",
                                            "TCustomTabControl",
                                            "TTabSheet",
                                            "TTimer",
                                            "TPopupMenu",
                                            "TMenu",
                                            "TSplitter",
                                            "TGraphicControl",
                                            "TDBGrid",
                                            "TCustomDBGrid",
                                            "TCustomGrid",
                                            "TCustomControl"}));
}

// The designer may register in another order, so both lists are sorted before the set of names is
// compared.
TEST(ClassRegistration, TheDesignerReadsTheSameClasses) {
    TClassRegistry client;
    TClassRegistry designer;
    RegisterClientClasses(TTestWindow::StaticClass(), client);
    RegisterDesignerClasses(TTestWindow::StaticClass(), designer);
    QStringList clientNames = Names(client);
    QStringList designerNames = Names(designer);
    clientNames.sort();
    designerNames.sort();
    EXPECT_EQ(designerNames, clientNames) << "TStaticText comes with TKOVText";
    // Order does matter at one point: in the designer's list the window class and its three form
    // ancestors sit at positions 3 to 6. In the client's list they come only after the TKOVText
    // chain.
    EXPECT_EQ(Names(designer).mid(3, 4),
              QStringList({"TTestWindow", "TForm", "TCustomForm", "TScrollingWinControl"}));
}

struct LookupCase {
    const char* name;
    // An empty string means the lookup is expected to return null.
    const char* found;  // the class name found, empty for none
};

class RegisteredLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(RegisteredLookup, IgnoresLetterCaseAndKnowsOnlyRegisteredClasses) {
    TClassRegistry registry;
    RegisterClientClasses(TTestWindow::StaticClass(), registry);
    const TMetaClass* meta = registry.GetClass(GetParam().name);
    // A null result is mapped to an empty QString so that it compares equal to the empty `found`
    // of the not-registered cases.
    EXPECT_EQ(meta ? meta->ClassName() : QString(), GetParam().found);
}

// The first two cases show that lookup ignores letter case but answers with the class's own
// spelling. The four common class names are expected to be unknown because the client never
// registers them.
INSTANTIATE_TEST_SUITE_P(Names, RegisteredLookup,
                         ::testing::Values(LookupCase{"tkovit", "TKOVit"},
                                           LookupCase{"TBITBTN", "TBitBtn"},
                                           LookupCase{"TLabel", ""}, LookupCase{"TPanel", ""},
                                           LookupCase{"TCustomLabel", ""},
                                           LookupCase{"TSpeedButton", ""}));

}  // namespace
