/*
 * Checks a price list from the outside: its sorts, its lookups by name, code and file, and its
 * answers for missing entries. The fixture fills one list with four entries in no sorted order,
 * and each fixture test sorts or extends it before asking. Lookups of a security also depend on
 * the global MiscDown.UpdateByCode, which is shared by the whole program. The last test builds its
 * own large list and holds it against a direct call of the quicksort.
 */
#include "PriceDataList.h"

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "DownloadSettings.h"
#include "QuickSort.h"
#include "TextCompare.h"

namespace {

// The opening price is half the close, so a lookup that mixes up the two fields shows: Lloyds
// closes at 40 and opens at 20.
TPriceDataEntry Entry(const char* file, const char* name, const char* code, double close = 0,
                      const char* date = "") {
    TPriceDataEntry e;
    e.FileName = file;
    e.Name = name;
    e.Code = code;
    e.Close = close;
    e.Open = close / 2;
    e.PriceDate = date;
    return e;
}

class PriceDataListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order of these calls gives the indexes used while the list is unsorted: Vodafone 0,
        // Barclays 1, Lloyds 2, Aviva 3.
        list.AddEntry(Entry("shares", "Vodafone", "VOD", 120, "05Jan99"));
        list.AddEntry(Entry("shares", "Barclays", "BARC", 250, "01Feb99"));
        list.AddEntry(Entry("banks", "Lloyds", "LLOY", 40, "02Jan99"));
        list.AddEntry(Entry("banks", "Aviva", "AV.", 400, "31Dec98"));
    }
    // The flag is global, so it is put back even when a test stops half way.
    void TearDown() override { MiscDown.UpdateByCode = false; }

    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int i = 0; i < list.Count(); ++i)
            names.push_back(list.GetName(i));
        return names;
    }

    TPriceDataList list;
};

TEST_F(PriceDataListTest, AdditionsToASortedListRestoreItsOrder) {
    list.SortByName();
    list.AddEntry(Entry("x", "Zeneca", "ZEN"));
    list.AddEntry(Entry("x", "Abbey", "ABB"));
    // An addition drops the sorted state, but the list still knows its last key, which RestoreSort
    // uses after any further additions.
    EXPECT_EQ(list.SortedBy(), TPriceDataList::SortNone);
    list.AddEntry(Entry("x", "Marks", "MKS"));
    list.RestoreSort();
    EXPECT_EQ(list.SortedBy(), TPriceDataList::SortName);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Abbey", "Aviva", "Barclays", "Lloyds", "Marks",
                                                 "Vodafone", "Zeneca"}));
}

TEST_F(PriceDataListTest, DatesSortAsTextsAndOtherKeysIgnoreCase) {
    list.SortByDate();
    // Compared as texts the day comes first: 01Feb99, 02Jan99, 05Jan99, 31Dec98. The oldest date
    // therefore ends last.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Barclays", "Lloyds", "Vodafone", "Aviva"}));
    // With case ignored, "av.b" falls just after "AV." and before "BARC"; by character values it
    // would come last.
    list.AddEntry(Entry("x", "aviva b", "av.b"));
    list.SortByCode();
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"Aviva", "aviva b", "Barclays", "Lloyds", "Vodafone"}));
    list.SortByFileName();
    EXPECT_EQ(list.GetFileName(0), "banks");
    EXPECT_EQ(list.GetFileName(4), "x");
}

// Sorted and unsorted lists answer alike: by halves over the sorted key, from the start over
// any other.
TEST_F(PriceDataListTest, LookupsAgreeWhetherSortedOrNot) {
    // Pass 0 is unsorted, pass 1 sorted by name and pass 2 by code, so each lookup meets its own
    // key both sorted and unsorted.
    for (int pass = 0; pass < 3; ++pass) {
        if (pass == 1) list.SortByName();
        if (pass == 2) list.SortByCode();
        SCOPED_TRACE(pass);
        EXPECT_EQ(list.CodeOfName("barclays"), "BARC");
        EXPECT_EQ(list.NameOfCode("lloy"), "Lloyds");
        EXPECT_EQ(list.FileOfCode("AV."), "banks");
        EXPECT_EQ(list.FileOfName("Vodafone"), "shares");
        EXPECT_EQ(list.CodeOfName("Tesco"), "");
        EXPECT_EQ(list.CodeOfName("-"), "");
        EXPECT_EQ(list.NameOfCode(""), "");
        EXPECT_EQ(list.ValueByCode(ValueClose, "VOD"), 120);
        EXPECT_EQ(list.ValueByName(ValueOpen, "Lloyds"), 20);
        // A missing security gives -1 here, while a failed FindPrices returns false and clears the
        // values: Close goes from 400 to 0 below.
        EXPECT_EQ(list.ValueByName(ValueClose, "Tesco"), -1);
        TPriceValues values;
        EXPECT_TRUE(list.FindPricesByName("aviva", values));
        EXPECT_EQ(values.Close, 400);
        EXPECT_FALSE(list.FindPricesByCode("TSCO", values));
        EXPECT_EQ(values.Close, 0);
    }
}

TEST_F(PriceDataListTest, BinarySearchGivesThePlaceOfAMissingText) {
    list.SortByName();
    int index = -1;
    EXPECT_TRUE(list.BinarySearchName("LLOYDS", index));
    EXPECT_EQ(index, 2);
    // The order is Aviva, Barclays, Lloyds, Vodafone. Cable belongs before Lloyds, at 2, and
    // Zeneca after the last entry, at 4, which equals the count.
    EXPECT_FALSE(list.BinarySearchName("Cable", index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(list.BinarySearchName("Zeneca", index));
    EXPECT_EQ(index, 4);
}

TEST_F(PriceDataListTest, UpdateByCodeFallsBackToTheName) {
    MiscDown.UpdateByCode = true;
    // No entry has the code XXXX, so the name decides. On the next line VOD is known and wins over
    // the name Barclays.
    EXPECT_EQ(list.PriceOfSecurity(ValueClose, "Barclays", "XXXX"), 250);
    EXPECT_EQ(list.PriceOfSecurity(ValueClose, "Barclays", "VOD"), 120);
    EXPECT_EQ(list.FileOfSecurity("Lloyds", "NONE"), "banks");
    TPriceValues values;
    EXPECT_TRUE(list.FindPrices("Aviva", "NONE", values));
    EXPECT_EQ(values.Close, 400);
    MiscDown.UpdateByCode = false;
    EXPECT_EQ(list.PriceOfSecurity(ValueClose, "Barclays", "VOD"), 250);
    // With the flag off the code is not tried at all, so a known code does not help an unknown
    // name.
    EXPECT_EQ(list.PriceOfSecurity(ValueClose, "Tesco", "VOD"), -1);
}

TEST_F(PriceDataListTest, FileAndNameMustMatchExactly) {
    EXPECT_EQ(list.IndexOfFileAndName("banks", "Lloyds"), 2);
    EXPECT_EQ(list.IndexOfFileAndName("Banks", "Lloyds"), -1);
    // Both texts occur in the list, but in different entries; one entry must match both.
    EXPECT_EQ(list.IndexOfFileAndName("banks", "Vodafone"), -1);
    EXPECT_EQ(list.IndexOfFileAndName("-", "Lloyds"), -1);
}

TEST_F(PriceDataListTest, EntriesOutsideTheListAreBlank) {
    list.SetPrice(1, 260);
    // A write past the end is ignored, and reads outside the list give a blank entry, whose kind
    // is 1.
    list.SetPrice(9, 1);
    EXPECT_EQ(list.GetPrice(1), 260);
    EXPECT_EQ(list.GetName(9), "");
    EXPECT_EQ(list.GetKind(-1), 1);
    EXPECT_EQ(list.GetPrice(9), 0);
    EXPECT_EQ(list.GetPriceDate(4), "");
    TPriceDataList copy;
    list.SortByName();
    copy.Assign(list);
    EXPECT_EQ(copy.SortedBy(), TPriceDataList::SortName);
    EXPECT_EQ(copy.Count(), 4);
}

// The quicksort over many entries with repeated keys, against the program's comparison: the
// entries end in order, and entries of equal names in the order the one quicksort leaves them.
TEST(PriceDataListSort, LargeListsEndInOrder) {
    // The fixed seed gives the same entries on every run.
    std::mt19937 random(7);
    TPriceDataList list;
    std::vector<TPriceDataEntry> expected;
    for (int i = 0; i < 2000; ++i) {
        std::string name = "N";
        // Three characters out of five make at most 125 names for 2000 entries, so many names
        // repeat. The code tells entries of one name apart.
        for (int k = 0; k < 3; ++k)
            name += static_cast<char>("aBc-d"[random() % 5]);
        expected.push_back(Entry("f", name.c_str(), std::to_string(random() % 50).c_str()));
        list.AddEntry(expected.back());
    }
    list.SortByName();
    // Both sequences start in the same order. That matters because a quicksort may reorder equal
    // names, and the result then depends on the starting order. The bounds 0 and 1999 are both
    // included.
    QuickSortItems(expected, 0, 1999, [](const TPriceDataEntry& a, const TPriceDataEntry& b) {
        return CompareTextNoCase(a.Name, b.Name);
    });
    for (int i = 0; i < list.Count(); ++i)
        ASSERT_EQ(list.GetName(i) + " " + list.GetCode(i),
                  expected[static_cast<size_t>(i)].Name.Str() + " " +
                      expected[static_cast<size_t>(i)].Code.Str())
            << i;
    list.SortByCode();
    for (int i = 1; i < list.Count(); ++i)
        ASSERT_LE(CompareTextNoCase(list.GetCode(i - 1), list.GetCode(i)), 0) << i;
    EXPECT_EQ(list.Count(), 2000);
}

} // namespace
