#include "platform/classes/StringList.h"

#include <gtest/gtest.h>

namespace {

TEST(StringList, LookUpIgnoresCaseOfAccentedLetters) {
    TStringList list;
    list.Add("\u00c9szak");
    list.Add("Budapest");
    EXPECT_EQ(list.IndexOf("\u00e9SZAK"), 0);
    EXPECT_EQ(list.IndexOf("budapest"), 1);
    EXPECT_EQ(list.IndexOf("Bukarest"), -1);
}

TEST(StringList, SortedListKeepsOrderAndFindsByBisection) {
    TStringList list;
    list.SetSorted(true);
    for (const char* s : {"Bukarest", "budapest", "Athen", "\u00d3buda"})
        list.Add(QString::fromUtf8(s));
    EXPECT_EQ(list.ToStringList(),
              QStringList({"Athen", "budapest", "Bukarest", QString::fromUtf8("\u00d3buda")}));
    EXPECT_EQ(list.IndexOf("BUKAREST"), 2);
}

TEST(StringList, TextSplitsEveryLineEnd) {
    TStringList list;
    list.SetText("a\r\nb\nc\rd");
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Text(), "a\r\nb\r\nc\r\nd\r\n");
}

}  // namespace
