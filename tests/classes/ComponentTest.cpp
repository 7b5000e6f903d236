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

// Counts the removals it hears of.
class TListener : public TComponent {
  public:
    explicit TListener(TComponent* AOwner) : TComponent(AOwner) {}
    void Watch(TComponent* other) {
        FWatched = other;
        other->FreeNotification(this);
    }
    static inline int Heard = 0;
    static inline int HeardWatched = 0;

  protected:
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        if (operation != TOperation::opRemove)
            return;
        ++Heard;
        if (component == FWatched) {
            ++HeardWatched;
            FWatched = nullptr;
        }
    }

  private:
    TComponent* FWatched = nullptr;
};

// While the owner lives, every other component hears of a removal; an owner being freed frees
// them all, and telling each of the others of every one would make freeing a large window
// quadratic: only those that asked for free notification hear.
TEST(Component, FreeingAnOwnerTellsItsComponentsOnlyOfWhatTheyWatch) {
    constexpr int count = 100;
    auto* owner = new TComponent(nullptr);
    QList<TListener*> listeners;
    for (int i = 0; i < count; ++i)
        listeners.append(new TListener(owner));
    for (int i = 0; i + 1 < count; ++i)
        listeners.at(i)->Watch(listeners.at(i + 1));
    TListener::Heard = 0;
    (new TListener(owner))->Free();
    EXPECT_EQ(TListener::Heard, count);

    TListener::Heard = 0;
    TListener::HeardWatched = 0;
    owner->Free();
    EXPECT_EQ(TListener::HeardWatched, count - 1);
    EXPECT_EQ(TListener::Heard, count - 1);
}

// An owner that frees all its components and lives on hears of each removal itself and passes
// none on, as an owner being freed does; afterwards it passes removals on again.
TEST(Component, DestroyingItsComponentsTellsThemOnlyOfWhatTheyWatch) {
    constexpr int count = 100;
    TListener owner(nullptr);
    QList<TListener*> listeners;
    for (int i = 0; i < count; ++i)
        listeners.append(new TListener(&owner));
    for (int i = 0; i + 1 < count; ++i)
        listeners.at(i)->Watch(listeners.at(i + 1));
    TListener::Heard = 0;
    TListener::HeardWatched = 0;
    owner.DestroyComponents();
    EXPECT_EQ(owner.ComponentCount(), 0);
    EXPECT_EQ(TListener::HeardWatched, count - 1);
    EXPECT_EQ(TListener::Heard, count + count - 1);

    new TListener(&owner);
    TListener::Heard = 0;
    (new TListener(&owner))->Free();
    EXPECT_EQ(TListener::Heard, 2);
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
