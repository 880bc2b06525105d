/*
 * Exercises the sorting and field access of a table of coded rows. The fixture adds five rows with
 * repeated values, texts and names, so that second sort keys matter, and Codes joins the row codes
 * into one string to show the order. Repeated sorts depend on a direction remembered for the
 * column, so the order of the calls counts.
 */
#include "AllData.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// The methods count value and text columns from 1 but the arrays start at 0, so column 2 is
// Value[1] and text 1 is Text[0].
TAllDataRow Row(const char* code, const char* name, double value2, const char* text1 = "") {
    TAllDataRow row;
    row.Code = code;
    row.Name = name;
    row.Value[1] = value2;
    row.Text[0] = text1;
    return row;
}

class AllDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        table.AddEntry(Row("D", "Delta", 5, "b"));
        table.AddEntry(Row("B", "Bravo", 7, "a"));
        table.AddEntry(Row("C", "Charlie", 5, "b"));
        table.AddEntry(Row("A", "Alpha", 5, "c"));
        table.AddEntry(Row("E", "Alpha", 9, "a"));
    }
    std::string Codes() {
        std::string codes;
        for (int i = 0; i < table.Count(); ++i)
            codes += table.GetCode(i);
        return codes;
    }
    TAllData table;
};

TEST_F(AllDataTest, ValueSortsAlternateAndEqualValuesFollowTheCode) {
    // The first sort runs downwards: 9 (E), 7 (B), then the three fives as A, C, D. The second
    // reverses the values but keeps the equal ones in ascending code order.
    table.SortByValue(2);
    EXPECT_EQ(Codes(), "EBACD");
    EXPECT_TRUE(table.ValueSortedDescending(2));
    table.SortByValue(2);
    EXPECT_EQ(Codes(), "ACDBE");
    EXPECT_FALSE(table.ValueSortedDescending(2));
    table.SortByValue(2);
    EXPECT_EQ(Codes(), "EBACD");
}

TEST_F(AllDataTest, TextSortsOrderRunsBySecondKey) {
    table.SortByNameThenCode();
    EXPECT_EQ(Codes(), "AEBCD");
    table.SortByTextDescending(1);
    EXPECT_EQ(Codes(), "ACDBE");
    // The column's one state serves both directions.
    table.SortByTextAscending(1);
    EXPECT_EQ(Codes(), "ACDBE");
    table.SortByCodeThenName();
    EXPECT_EQ(Codes(), "ABCDE");
}

TEST_F(AllDataTest, FieldsOutsideTheTableAreBlank) {
    // The column comes first and the row second, so row 10 is past the end here, while the next
    // line reads 7 from row 1.
    EXPECT_EQ(table.GetValue(1, 10), 0);
    EXPECT_EQ(table.GetValue(2, 1), 7);
    EXPECT_EQ(table.GetName(-1), "");
    table.SetText1(0, "a text longer than sixteen");
    EXPECT_EQ(table.GetText1(0), "a text longer th");
    table.SetText(2, 7, "none");
    EXPECT_EQ(table.GetText2(4), "");
}

} // namespace
