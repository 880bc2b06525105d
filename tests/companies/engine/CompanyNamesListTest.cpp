/*
 * Pins down the layout of the printed names list, which fills three columns from top to bottom,
 * and its form for a file without names.
 */
#include "CompanyNamesList.h"

#include <gtest/gtest.h>

#include "Companies.h"
#include "Report.h"

TEST(CompanyNamesList, NamesRunDownEachColumnInTurn) {
    // Seven names: 1-3, 4-6 and 7 in the three columns.
    EXPECT_EQ(NamesListRows(7), 3);
    // Column 3 starts after two full columns of 3, at name 7. Its second row would be name 8 of 7,
    // so the position is 0, meaning an empty cell.
    const int expected[3][3] = {{1, 4, 7}, {2, 5, 0}, {3, 6, 0}};
    for (int row = 1; row <= 3; ++row)
        for (int column = 1; column <= 3; ++column)
            EXPECT_EQ(NamesListPosition(7, row, column), expected[row - 1][column - 1])
                << row << "," << column;
    EXPECT_EQ(NamesListRows(0), 0);
    EXPECT_EQ(NamesListRows(3), 1);
    EXPECT_EQ(NamesListPosition(3, 1, 3), 3);
}

TEST(CompanyNamesList, AnEmptyFileGivesTheHeadingsAndNoRows) {
    TCompanies companies;
    TMyReport report;
    BuildNamesList(report, companies, 12);
    EXPECT_EQ(report.HeadingLines().size(), 1u);
    EXPECT_TRUE(report.BodyLines().empty());
}
