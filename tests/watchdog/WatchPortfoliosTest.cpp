/*
 * Google Test cases for portfolio monitoring: stop-loss alarms, file valuations, a search by
 * security name and number padding. The fixture's constructor writes three portfolio files, and
 * GoogleTest builds a new fixture for each TEST_F, so these cases start from the same growth,
 * income and Locked holdings. Their expected rows and totals are worked out from those figures, so
 * changing one holding can shift results in several tests. The two plain TEST cases pass values
 * straight to the functions and need no files.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FileKinds.h"
#include "FileUtil.h"
#include "Fixtures.h"
#include "Folders.h"
#include "Globals.h"
#include "PortfolioHoldings.h"
#include "PortfolioSearch.h"
#include "StopLosses.h"
#include "Valuations.h"
#include "WatchDogTestKit.h"

namespace {

TEST(StopLossRule, StatesAndLevelsFollowThePricesAndTheRule) {
    const struct {
        double price;
        double previous;
        double stop;
        TStopState state;
    } cases[] = {{90, 95, 100, StopAlreadyBelow}, {90, 105, 100, StopNewlyBelow},
                 {90, 0, 100, StopNewlyBelow},    {90, 100, 100, StopNewlyBelow},
                 {100, 95, 100, StopNone},        {90, 95, 0, StopNone},
                 {0, 95, 100, StopNone}};
    // The alarm needs a price strictly below the stop, and a zero price or zero stop gives none. A
    // previous price of zero, or one equal to the stop, doesn't count as already below, so the
    // alarm is new.
    for (const auto& c : cases)
        EXPECT_EQ(StopAlarmState(c.price, c.previous, c.stop), c.state)
            << c.price << " " << c.previous << " " << c.stop;

    TSecurityRec security;
    security.StopKind = 2;
    security.StopPercent = 20;
    security.StopMaximum = 125;
    // Kind 2 trails the maximum: 125 less 20 % is 100. Kind 1 takes FixedStop as it is, and kind 0
    // has no stop, giving 0.
    EXPECT_DOUBLE_EQ(StopLevel(security), 100);
    EXPECT_NEAR(StopDifferencePercent(99.5, 100), -0.5, 1e-12);
    security.StopKind = 1;
    security.FixedStop = 7;
    EXPECT_DOUBLE_EQ(StopLevel(security), 7);
    security.StopKind = 0;
    EXPECT_DOUBLE_EQ(StopLevel(security), 0);
    // A zero stop yields 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(StopDifferencePercent(5, 0), 0);
}

class WatchPortfoliosTest : public TWatchDogTest {
protected:
    WatchPortfoliosTest() {
        // Prices are in pence, so 100 Acme at 90 are worth 90.00. Sold has fallen below its stop
        // of 20 but nothing is held, and Fine at 250 stays above its stop of 100.
        PortfolioFile("growth", "Growth shares",
                      {{"Acme", 100, 90, 95, 1, 100, 0, 100, 500},
                       {"Bolt", 50, 99.5, 101, 2, 20, 125, 100, 300},
                       {"Sold", 0, 10, 30, 1, 20, 0, 100, 0},
                       {"Fine", 10, 250, 250, 1, 100, 0, 100, 2000}});
        PortfolioFile("income", "Income", {{"Acme", 1000, 250, 240, 0, 0, 0, 100, 2200}});
        // Acme at 50 is below its stop of 100 here, yet the stop-loss test expects only a
        // placeholder for this file; valuations and searches still count it.
        PortfolioFile("Locked", "Kept", {{"Acme", 5, 50, 60, 1, 100, 0, 100, 0}}, true);
    }
};

TEST_F(WatchPortfoliosTest, StopLossRowsListHeldSecuritiesBelowTheirStopsOnly) {
    TAllData rows;
    TStopCounts counts;
    for (const std::string& file : PortfolioFileNames(DataPaths[KindPortfolio])) {
        TPortfolioHoldings holdings;
        ASSERT_TRUE(ReadPortfolioHoldings(DataPaths[KindPortfolio], file, holdings));
        // Rows and counts accumulate across the files, while holdings is fresh on each pass.
        EvaluateStopLosses(FileNameNoExt(file), holdings, true, rows, counts);
    }
    ASSERT_EQ(rows.Count(), 4);
    EXPECT_EQ(rows.GetName(0), "Acme"); // already below at the previous price
    EXPECT_DOUBLE_EQ(rows.GetValue4(0), StopAlreadyBelow);
    EXPECT_EQ(rows.GetName(1), "Bolt"); // 20 % below 125: newly below 100
    EXPECT_DOUBLE_EQ(rows.GetValue2(1), 100);
    EXPECT_NEAR(rows.GetValue3(1), -0.5, 1e-9);
    EXPECT_DOUBLE_EQ(rows.GetValue4(1), StopNewlyBelow);
    EXPECT_EQ(rows.GetCode(2), "income"); // placeholders for the files without alarms
    EXPECT_EQ(rows.GetName(2), StopPlaceholderName());
    EXPECT_EQ(rows.GetCode(3), "Locked");
    // Alarms includes the new ones: Acme was already below and Bolt is new, giving 2 and 1.
    EXPECT_EQ(counts.Alarms, 2);
    EXPECT_EQ(counts.NewAlarms, 1);
    // An unreadable file has no securities.
    WriteFixture(DataFile(KindPortfolio, "broken.ac7"), "AC7\r\n");
    TPortfolioHoldings holdings;
    EXPECT_FALSE(ReadPortfolioHoldings(DataPaths[KindPortfolio], "broken.ac7", holdings));
    EXPECT_TRUE(holdings.Securities.empty());
}

TEST_F(WatchPortfoliosTest, ValuationsTotalTheFilesAndMarkMixedCurrencies) {
    BankFile("current", "Current account", "$", 1500.25);
    BankFile("empty", "Nothing", "$", 0);
    TAllData rows;
    TValuationTotal total;
    ComputeValuations(ValuePortfolios, false, rows, total);
    // The header values: growth 90 + 49.75 + 25, income 2500, the locked one 2.50.
    ASSERT_EQ(rows.Count(), 3);
    EXPECT_EQ(rows.GetCode(0), "growth");
    EXPECT_EQ(rows.GetName(0), "Growth shares");
    EXPECT_EQ(rows.GetText2(0), "P");
    EXPECT_NEAR(rows.GetValue1(0), 164.75, 1e-9);
    EXPECT_NEAR(total.Total, 164.75 + 2500 + 2.5, 1e-9);
    EXPECT_EQ(total.Currency, "\xA3");

    // Each call refills rows and total. With false, the zero-balance bank file is left out, so
    // three portfolios and one bank make 4 rows.
    ComputeValuations(ValueAll, false, rows, total);
    EXPECT_EQ(rows.Count(), 4);
    // Pounds and dollars together turn the currency into "?", though the amounts are still added
    // without conversion.
    EXPECT_EQ(total.Currency, "?");
    EXPECT_NEAR(total.Total, 164.75 + 2500 + 2.5 + 1500.25, 1e-9);

    ComputeValuations(ValueBanks, true, rows, total);
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows.GetCode(1), "empty");
    EXPECT_EQ(total.Currency, "$");

    WriteFixture(DataFile(KindPortfolio, "broken.ac7"), "");
    ComputeValuations(ValuePortfolios, true, rows, total);
    ASSERT_EQ(rows.Count(), 4);
    EXPECT_EQ(rows.GetCode(0), "broken");
    EXPECT_EQ(rows.GetName(0), "  [File not found]");
    // An unreadable file keeps a row and adds nothing to the total, but its presence also makes
    // the currency "?".
    EXPECT_EQ(total.Currency, "?");
    EXPECT_NEAR(total.Total, 164.75 + 2500 + 2.5, 1e-9);
}

TEST_F(WatchPortfoliosTest, SearchFindsTheFilesHoldingTheNameExactly) {
    TAllData rows;
    TSearchTotals totals;
    SearchPortfolios(DataPaths[KindPortfolio], "Acme", false, rows, totals);
    ASSERT_EQ(rows.Count(), 3);
    EXPECT_EQ(rows.GetCode(1), "income");
    EXPECT_EQ(rows.GetName(1), "Income");
    EXPECT_DOUBLE_EQ(rows.GetValue3(1), 2500); // 1000 held at 250 pence
    // 100 + 1000 + 5 held; the costs are 500 + 2200 + 0.
    EXPECT_DOUBLE_EQ(totals.Held, 1105);
    EXPECT_DOUBLE_EQ(totals.Cost, 2700);
    EXPECT_DOUBLE_EQ(totals.Value, 90 + 2500 + 2.5);

    SearchPortfolios(DataPaths[KindPortfolio], "Sold", false, rows, totals);
    EXPECT_EQ(rows.Count(), 0);
    // The flag admits securities with a zero holding.
    SearchPortfolios(DataPaths[KindPortfolio], "Sold", true, rows, totals);
    EXPECT_EQ(rows.Count(), 1);
    // Matching is case-sensitive, and an empty name matches nothing.
    SearchPortfolios(DataPaths[KindPortfolio], "acme", true, rows, totals);
    EXPECT_EQ(rows.Count(), 0);
    SearchPortfolios(DataPaths[KindPortfolio], "", true, rows, totals);
    EXPECT_EQ(rows.Count(), 0);
    EXPECT_DOUBLE_EQ(totals.Held, 0);

    // Names come back sorted and without duplicates, including Sold, which is no longer held.
    EXPECT_EQ(PortfolioSecurityNames(DataPaths[KindPortfolio]),
              (std::vector<std::string>{"Acme", "Bolt", "Fine", "Sold"}));
}

TEST(WatchTotals, PadNumberRightAlignsWithHalfWidthBlanks) {
    // "12.50" is 3 characters short of 8, so 6 half-width blanks go in front; the next call uses 3
    // full ones.
    EXPECT_EQ(PadNumber(12.5, 8, 2, false, true, true), "      12.50");
    EXPECT_EQ(PadNumber(12.5, 8, 2, true, true, true), "   12.50");
    // One missing character gives 2 blanks, and the minus sign brings a third.
    EXPECT_EQ(PadNumber(-1.5, 6, 2, false, true, true), "   -1.50");
    EXPECT_EQ(PadNumber(0, 8, 3, false, false, false), "");
    // With the last flag false, the number is left-aligned, trailing zeros are dropped and single
    // blanks fill the width.
    EXPECT_EQ(PadNumber(0, 5, 3, false, true, false), "0    ");
    EXPECT_EQ(PadNumber(2.5, 5, 3, false, true, false), "2.5  ");
}

} // namespace
