/*
 * Checks the arithmetic that ties sales, deductions and profits together, for figures entered one
 * by one, figures read from a stored record and figures at the edges of 32 bits. Typed replays its
 * entries in order through ChangeProfitFigure, so the order within a case is part of what is
 * tested. Stored records take the other way in, through ProfitFiguresOf, and go back through
 * StoreProfitFigures.
 */
#include "ProfitChain.h"

#include <gtest/gtest.h>

#include "CompanyResults.h"

namespace {

// Figures typed one after the other into a blank set.
TProfitFigures Typed(std::initializer_list<std::pair<int, int32_t>> entries) {
    // Starts at all zeros, so a figure that no entry sets or works out compares as 0.
    TProfitFigures f{};
    for (const auto& [figure, value] : entries)
        EXPECT_TRUE(ChangeProfitFigure(f, figure, value));
    return f;
}

} // namespace

TEST(ProfitChainTest, TypedFiguresWorkOutTheDeductionsAndProfits) {
    const struct {
        const char* what;
        TProfitFigures figures;
        // In the order of the chain, each profit being the one before it less the deduction
        // between them. The tax case runs 1000 - 600 = 400, - 250 = 150, - 30 = 120, - 40 = 80.
        TProfitFigures expected;
    } cases[] = {
        {"sales then gross profit give the cost of sales",
         Typed({{FigSales, 1000}, {FigGrossProfit, 400}}),
         {1000, 600, 400, 0, 0, 0, 0, 0, 0}},
        {"overheads then give the operating profit",
         Typed({{FigSales, 1000}, {FigGrossProfit, 400}, {FigOverheads, 100}}),
         {1000, 600, 400, 100, 300, 0, 0, 0, 0}},
        {"a net profit alone changes nothing else",
         Typed({{FigNetProfit, 80}}),
         {0, 0, 0, 0, 0, 0, 0, 0, 80}},
        {"new sales keep the gross profit and change the cost of sales",
         Typed({{FigSales, 1000}, {FigGrossProfit, 400}, {FigSales, 1200}}),
         {1200, 800, 400, 0, 0, 0, 0, 0, 0}},
        {"a tax works down to the net profit and up through the lines",
         Typed({{FigSales, 1000},
                {FigGrossProfit, 400},
                {FigOperatingProfit, 150},
                {FigProfitBeforeTax, 120},
                {FigTax, 40}}),
         {1000, 600, 400, 250, 150, 30, 120, 40, 80}},
        {"a cost of sales gives the gross profit",
         Typed({{FigSales, 1000}, {FigCostOfSales, 700}}),
         {1000, 700, 300, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.figures, c.expected) << c.what;
}

TEST(ProfitChainTest, AStoredSetShowsItsDeductionsWithoutTyping) {
    TResultRec r;
    r.Sales = 1000;
    r.GrossProfit = 400;
    r.OperatingProfit = 300;
    const TProfitFigures f = ProfitFiguresOf(r);
    EXPECT_EQ(f[FigCostOfSales], 600);
    EXPECT_EQ(f[FigOverheads], 100);
    // No profit before tax was set, so the interest stays 0 and does not become the whole 300.
    EXPECT_EQ(f[FigInterest], 0);
    TResultRec back;
    StoreProfitFigures(f, back);
    EXPECT_EQ(back.Sales, 1000);
    EXPECT_EQ(back.OperatingProfit, 300);
}

TEST(ProfitChainTest, AFigureThatWouldNotFitIsRefusedAndNothingChanges) {
    EXPECT_TRUE(FitsProfitFigure(2147483647.0));
    EXPECT_TRUE(FitsProfitFigure(-2147483648.0));
    EXPECT_FALSE(FitsProfitFigure(2147483648.0));
    EXPECT_FALSE(FitsProfitFigure(99999999999.0));

    // Each figure fits, but the cost of sales worked out from them would not.
    TProfitFigures f = Typed({{FigSales, 2000000000}});
    const TProfitFigures before = f;
    // 2000000000 less -2000000000 is 4000000000, above the limit of 2147483647.
    EXPECT_FALSE(ChangeProfitFigure(f, FigGrossProfit, -2000000000));
    EXPECT_EQ(f, before);

    TResultRec stored;
    stored.Sales = 2000000000;
    stored.GrossProfit = -2000000000;
    const TProfitFigures loaded = ProfitFiguresOf(stored);
    EXPECT_EQ(loaded[FigCostOfSales], 0);
    EXPECT_EQ(loaded[FigGrossProfit], -2000000000);
}
