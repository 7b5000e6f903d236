#include "platform/ui/Graphics.h"

#include <gtest/gtest.h>

TEST(Graphics, ColorNames) {
    EXPECT_EQ(TypeInfoOf<TColor>().IntToIdent(int(clBtnFace)), "clBtnFace");
}
