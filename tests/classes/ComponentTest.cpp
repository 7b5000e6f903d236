#include "tests/classes/StandIns.h"

#include "platform/rtl/SysUtils.h"

#include <QPointer>

#include "tests/support/MessageOf.h"

#include <gtest/gtest.h>

namespace {

TEST(Component, NamesAreIdentifiersUniqueAmongSiblingsIgnoringCase) {
    TComponent owner(nullptr);
    auto* a = new TStandIn(&owner);
    auto* b = new TStandIn(&owner);
    a->SetName("btnSave");
    EXPECT_EQ(MessageOf<EComponentError>([&] { b->SetName("BTNSAVE"); }),
              "A component named BTNSAVE already exists");
    EXPECT_EQ(MessageOf<EComponentError>([&] { b->SetName("1st"); }),
              "'1st' is not a valid component name");
    EXPECT_EQ(b->Name(), "");
    a->SetName("BtnSave");  // a component may change the case of its own name
    EXPECT_EQ(owner.FindComponent("btnsave"), a);
    TStandIn stranger(nullptr);
    stranger.SetName("btnSave");  // no owner, no siblings
}

struct NameCase {
    const char* name;
    const char* message;
};

class ComponentName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ComponentName, MustBeAnAsciiIdentifier) {
    TStandIn component(nullptr);
    component.SetName("Before");
    EXPECT_EQ(
        MessageOf<EComponentError>([&] { component.SetName(QString::fromUtf8(GetParam().name)); }),
        GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, ComponentName,
    ::testing::Values(NameCase{"_edt1", "no error"}, NameCase{"", "no error"},
                      NameCase{"\u00c1r", "'\u00c1r' is not a valid component name"},
                      NameCase{"edt Name", "'edt Name' is not a valid component name"},
                      NameCase{"dm.dts", "'dm.dts' is not a valid component name"}));

TEST(Component, MovingToAnOwnerWithTheSameNameKeepsTheOldOwner) {
    TComponent first(nullptr);
    TComponent second(nullptr);
    auto* moved = new TStandIn(&first);
    moved->SetName("edtName");
    auto* clash = new TStandIn(&second);
    clash->SetName("EDTNAME");
    EXPECT_EQ(MessageOf<EComponentError>([&] { second.InsertComponent(moved); }),
              "A component named edtName already exists");
    EXPECT_EQ(moved->Owner(), &first);
    EXPECT_EQ(first.FindComponent("edtName"), moved);
    EXPECT_EQ(second.ComponentCount(), 1);
}

TEST(Component, OwnerFreesWhatItOwnsInOrder) {
    auto* owner = new TComponent(nullptr);
    QPointer<QObject> unused;
    auto* a = new TStandIn(owner);
    auto* b = new TStandIn(owner);
    EXPECT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(owner->Components(0), a);
    EXPECT_EQ(b->ComponentIndex(), 1);
    delete a;
    EXPECT_EQ(owner->ComponentCount(), 1);
    EXPECT_EQ(owner->Components(0), b);
    delete owner;  // frees b; a leak or double free shows under the sanitizers
}

TEST(Component, ReferencesToAFreedComponentBecomeEmpty) {
    TComponent form(nullptr);
    auto* label = new TStandIn(&form);
    auto* edit = new TStandIn(&form);
    label->SetBuddy(edit);
    delete edit;
    EXPECT_EQ(label->Buddy(), nullptr);

    TComponent module(nullptr);
    auto* source = new TStandIn(&module);
    label->SetBuddy(source);  // across owners: free notification
    delete source;
    EXPECT_EQ(label->Buddy(), nullptr);
}

TEST(Component, MetaclassCreatesWithOwner) {
    TComponent owner(nullptr);
    TComponent* made = TStandInChild::StaticClass().CreateComponent(&owner);
    EXPECT_EQ(made->Owner(), &owner);
    EXPECT_EQ(made->ClassName(), "TStandInChild");
    EXPECT_TRUE(made->InheritsFrom(TStandIn::StaticClass()));
    EXPECT_FALSE(TStandIn::StaticClass().InheritsFrom(TStandInChild::StaticClass()));
}

}  // namespace
