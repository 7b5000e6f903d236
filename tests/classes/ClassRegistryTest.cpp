#include "tests/classes/StandIns.h"

#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(ClassRegistry, RegisteringBringsAncestorsUntilOneIsKnown) {
    TClassRegistry registry;
    EXPECT_NE(registry.GetClass("TComponent"), nullptr);
    EXPECT_NE(registry.GetClass("TPersistent"), nullptr);
    EXPECT_EQ(registry.GetClass("TStandIn"), nullptr);

    registry.RegisterClass(TStandInChild::StaticClass());
    EXPECT_EQ(registry.GetClass("tstandin"), &TStandIn::StaticClass());
    EXPECT_EQ(registry.GetClass("TSTANDINCHILD"), &TStandInChild::StaticClass());
    EXPECT_EQ(registry.GetClass("TObject"), nullptr);  // stops after TPersistent

    const int count = int(registry.Classes().size());
    registry.RegisterClass(TStandIn::StaticClass());  // already there: nothing changes
    EXPECT_EQ(registry.Classes().size(), count);
}

TEST(ClassRegistry, UnknownClassNamesItself) {
    TClassRegistry registry;
    try {
        registry.FindClass("TLabel");
        FAIL();
    } catch (const EClassNotFound& e) {
        EXPECT_EQ(e.Message(), "Class TLabel not found");
    }
}

}  // namespace
