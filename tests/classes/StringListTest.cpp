/*
 * Tests TStringList look-up and ordering. IndexOf ignores case, including accented and
 * double-acute Hungarian letters, in both unsorted and sorted lists. A sorted list keeps itself
 * ordered on Add and Assign. The last test checks how Text splits and joins line ends.
 */
#include "platform/classes/StringList.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

TEST(StringList, LookUpIgnoresCaseOfAccentedLetters) {
    TStringList list;
    list.Add("\u00c9szak");
    list.Add("Budapest");
    EXPECT_EQ(list.IndexOf("\u00e9SZAK"), 0);
    EXPECT_EQ(list.IndexOf("budapest"), 1);
    EXPECT_EQ(list.IndexOf("Bukarest"), -1);
}

struct LookUpCase {
    const char* stored;
    const char* sought;
    bool found;
};

class StringListLookUp : public ::testing::TestWithParam<std::tuple<LookUpCase, bool>> {};

TEST_P(StringListLookUp, IgnoresCaseOfHungarianLetters) {
    // Each look-up case runs once unsorted and once sorted, so linear search and bisection must
    // fold case the same way.
    const auto [c, sorted] = GetParam();
    TStringList list;
    list.SetSorted(sorted);
    for (const char* other : {"Alma", "Zebra", "\u00f6k\u00f6r"})
        list.Add(QString::fromUtf8(other));
    list.Add(QString::fromUtf8(c.stored));
    EXPECT_EQ(list.IndexOf(QString::fromUtf8(c.sought)) >= 0, c.found);
}

INSTANTIATE_TEST_SUITE_P(
    UnsortedAndSorted, StringListLookUp,
    ::testing::Combine(::testing::Values(LookUpCase{"\u00c1rv\u00edzt\u0171r\u0151",
                                                    "\u00c1RV\u00cdZT\u0170R\u0150", true},
                                         LookUpCase{"\u0151", "\u0150", true},
                                         LookUpCase{"\u0170", "\u0171", true},
                                         LookUpCase{"t\u00fck\u00f6r", "T\u00dcK\u00d6R", true},
                                         LookUpCase{"\u0151", "\u00f6",
                                                    false},  // a different letter, not another case
                                         LookUpCase{"\u00e1", "a", false}),
                       ::testing::Bool()));

TEST(StringList, SortedListKeepsOrderAndFindsByBisection) {
    TStringList list;
    list.SetSorted(true);
    for (const char* s : {"Bukarest", "budapest", "Athen", "\u00d3buda"})
        list.Add(QString::fromUtf8(s));
    // Order ignores case, so budapest comes before Bukarest because d precedes k.
    EXPECT_EQ(list.ToStringList(),
              QStringList({"Athen", "budapest", "Bukarest", QString::fromUtf8("\u00d3buda")}));
    EXPECT_EQ(list.IndexOf("BUKAREST"), 2);
}

TEST(StringList, SortedListStaysSortedWhenAssigned) {
    TStringList source;
    for (const char* s : {"Zebra", "alma", "K\u00f6rte", "Barack"})
        source.Add(QString::fromUtf8(s));
    TStringList sorted;
    sorted.SetSorted(true);
    // Assigning into a sorted list sorts the incoming strings rather than keeping the source
    // order.
    sorted.Assign(&source);
    EXPECT_EQ(sorted.ToStringList(),
              QStringList({"alma", "Barack", QString::fromUtf8("K\u00f6rte"), "Zebra"}));
    for (int i = 0; i < source.Count(); ++i)
        EXPECT_GE(sorted.IndexOf(source.Strings(i)), 0) << source.Strings(i).toStdString();
}

TEST(StringList, TextSplitsEveryLineEnd) {
    TStringList list;
    list.SetText("a\r\nb\nc\rd");
    EXPECT_EQ(list.Count(), 4);
    // CRLF, LF and CR each end a line. Text joins lines with CRLF and ends the last line with one
    // too.
    EXPECT_EQ(list.Text(), "a\r\nb\r\nc\r\nd\r\n");
}

}  // namespace
