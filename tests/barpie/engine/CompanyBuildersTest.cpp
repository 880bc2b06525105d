#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CompanyBuilders.h"
#include "CompanyFixture.h"
#include "PieBarData.h"

namespace {

struct TItem {
    std::string Name;
    double Value;
};

// The items as drawn, in the order array's order, compared to four decimals.
void ExpectItems(const TPieItems& items, const std::vector<TItem>& expected) {
    ASSERT_EQ(items.Count, static_cast<int>(expected.size()));
    for (int i = 1; i <= items.Count; ++i) {
        const auto n = static_cast<size_t>(items.Order[static_cast<size_t>(i)]);
        EXPECT_EQ(items.Names[n], expected[static_cast<size_t>(i - 1)].Name) << i;
        EXPECT_NEAR(items.Values[n], expected[static_cast<size_t>(i - 1)].Value, 1e-4) << i;
    }
}

class CompanyBuildersTest : public ::testing::Test {
protected:
    CompanyBuildersTest() { MakeFixtureCompanies(); }
    ~CompanyBuildersTest() override { ClearFixtureCompanies(); }
    static constexpr int Base = 5; // 01Jun21
};

TEST_F(CompanyBuildersTest, PricesByNameLookBackFromTheBaseDateOldestFirst) {
    struct TCase {
        int Contents;
        bool HideZeros;
        std::vector<TItem> Expected;
    };
    // A week, a month and three months back are file dates (01Mar21 92 days back stands for
    // 91); six months back lies before the first date, 120 days back, more than 20 % off, so it
    // is 0; a year and longer are not looked for once the first date was reached.
    const std::vector<TCase> cases = {
        {0,
         false,
         {{"01Feb21", 0}, {"01Mar21", 100}, {"02May21", 120}, {"25May21", 150}, {"01Jun21", 200}}},
        {1, true, {{"01Mar21", 100}, {"02May21", 80}, {"25May21", 50}}},
        {2, true, {{"01Mar21", 100}, {"02May21", 66.6667}, {"25May21", 33.3333}}},
        {3,
         true,
         {{"01Mar21", 100.0 * 365 / 91},
          {"02May21", 80.0 / 120 * 365 / 30 * 100},
          {"25May21", 50.0 / 150 * 365 / 7 * 100}}},
    };
    for (const TCase& c : cases) {
        TPieBarData data;
        TPieBarOptions options;
        options.HideZeros = c.HideZeros;
        options.SortOrder = 'S'; // not offered by name: the dates stay in order
        BuildPricesByName(data, Companies.Prices, 1, c.Contents, Base, options);
        SCOPED_TRACE(c.Contents);
        ExpectItems(data.Bar, c.Expected);
        ExpectItems(data.Table, c.Expected);
        EXPECT_EQ(data.TableLayout, TablePrices);
        EXPECT_EQ(data.TableFlags.ValueKind, c.Contents);
    }
    TPieBarData data;
    BuildPricesByName(data, Companies.Prices, 0, 2, Base, TPieBarOptions{});
    EXPECT_EQ(data.Title, "Chart of gain [%] for Alpha");
    EXPECT_EQ(data.TableFlags.Decimals, 1);
    // A base date with no price gives nothing but the zero items, hidden.
    BuildPricesByName(data, Companies.Prices, 2, 0, 3, TPieBarOptions{});
    EXPECT_EQ(data.Bar.Count, 0);
}

TEST_F(CompanyBuildersTest, PricesByPeriodGiveEveryCompanysGainOverThePeriod) {
    TPieBarData data;
    TPieBarOptions options;
    options.SortOrder = 'S';
    // A month back is 02May21, where Beta has no price.
    BuildPricesByPeriod(data, Companies.Prices, 1, 0, Base, options);
    ExpectItems(data.Bar, {{"Alpha", 66.6667}, {"Gamma", -20}});
    EXPECT_EQ(data.Title, "Chart of gain [%] for period of 1 month to 01Jun21");
    options.HideZeros = false;
    options.SortOrder = 'N';
    // Three months back is 01Mar21, 92 days before.
    BuildPricesByPeriod(data, Companies.Prices, 2, 1, Base, options);
    ExpectItems(data.Bar, {{"Alpha", 100.0 * 365 / 91},
                           {"Beta", 20.0 * 365 / 91},
                           {"Gamma", (40.0 - 55) / 55 * 365 / 91 * 100}});
    EXPECT_EQ(data.TableFlags.ValueKind, 3);
    // A year back lies 120 days before the base: every figure is 0.
    BuildPricesByPeriod(data, Companies.Prices, 4, 0, Base, options);
    ExpectItems(data.Bar, {{"Alpha", 0}, {"Beta", 0}, {"Gamma", 0}});
}

TEST_F(CompanyBuildersTest, OneResultSetBreaksDownAsBarsPercentOfSalesOrAPieOfCosts) {
    AddFixtureResult(2, "01Jan20", 'F', {1000, 400, 250, 200, 150});
    AddFixtureResult(2, "01Jul20", 'I', {500, 0, 100, 120, -30});
    TPieBarData data;
    TPieBarOptions options;
    BuildResultsOne(data, Companies, 2, 1, options);
    ExpectItems(data.Bar, {{"Sales", 1000},
                           {"Cost of sales", -600},
                           {"Gross profit", 400},
                           {"Overheads", -150},
                           {"Opertng prof", 250},
                           {"Interest", -50},
                           {"Pre-tax prof", 200},
                           {"Tax", -50},
                           {"Net profit", 150}});
    EXPECT_EQ(data.Title, "Chart of 01Jan20  [Final] results for Beta");
    EXPECT_EQ(data.TableLayout, TableResults);
    options.Percent = true;
    BuildResultsOne(data, Companies, 2, 1, options);
    ExpectItems(data.Bar, {{"Sales", 100},
                           {"Cost of sales", -60},
                           {"Gross profit", 40},
                           {"Overheads", -15},
                           {"Opertng prof", 25},
                           {"Interest", -5},
                           {"Pre-tax prof", 20},
                           {"Tax", -5},
                           {"Net profit", 15}});
    EXPECT_EQ(data.Table.Values[1], 1000); // the table keeps the amounts
    EXPECT_EQ(data.TableFlags.Decimals, 1);
    options.Percent = false;
    options.Bar = false;
    BuildResultsOne(data, Companies, 2, 1, options);
    ExpectItems(data.Pie, {{"Cost of sales", 600},
                           {"Overheads", 150},
                           {"Interest", 50},
                           {"Tax", 50},
                           {"Net profit", 150}});
    EXPECT_EQ(data.TableLayout, TableShares);
    // The interim set lacks a gross profit: no cost of sales or overheads; its loss is no slice.
    options.Bar = true;
    BuildResultsOne(data, Companies, 2, 2, options);
    ExpectItems(data.Bar, {{"Sales", 500},
                           {"Cost of sales", 0},
                           {"Gross profit", 0},
                           {"Overheads", 0},
                           {"Opertng prof", 100},
                           {"Interest", 20},
                           {"Pre-tax prof", 120},
                           {"Tax", -150},
                           {"Net profit", -30}});
    options.Bar = false;
    BuildResultsOne(data, Companies, 2, 2, options);
    ExpectItems(data.Pie, {{"Interest", -20}, {"Tax", 150}});
    // A company without results gives an empty chart.
    BuildResultsOne(data, Companies, 1, 1, options);
    EXPECT_EQ(data.Bar.Count, 0);
}

TEST_F(CompanyBuildersTest, AllResultSetsGiveOneFigureLatestFirst) {
    AddFixtureResult(2, "01Jan20", 'F', {1000, 400, 250, 200, 150}, 12.5, 5);
    AddFixtureResult(1, "01Mar20", 'F', {9, 9, 9, 9, 9});
    AddFixtureResult(2, "01Jul20", 'I', {500, 0, 100, 80, 60}, 3, 0);
    AddFixtureResult(2, "01Jan19", 'F', {800, 300, 200, 0, 0});
    struct TCase {
        int Basis;
        int Item;
        std::vector<TItem> Expected;
    };
    const std::vector<TCase> cases = {
        {0, 0, {{"01Jul20", 500}, {"01Jan20", 1000}, {"01Jan19", 800}}},
        {0, 1, {{"01Jul20", 500}, {"01Jan20", 600}, {"01Jan19", 500}}},
        {0, 7, {{"01Jul20", 20}, {"01Jan20", 50}, {"01Jan19", 0}}},
        {1, 1, {{"01Jul20", 0}, {"01Jan20", 0.4}, {"01Jan19", 0.375}}},
        // Operating profit over interest: the interest of the 2019 set is all its profit.
        {1, 8, {{"01Jul20", 5}, {"01Jan20", 5}, {"01Jan19", 1}}},
        // Dividend cover of a set without a dividend is 0.
        {1, 9, {{"01Jul20", 0}, {"01Jan20", 2.5}, {"01Jan19", 0}}},
    };
    for (const TCase& c : cases) {
        TPieBarData data;
        BuildResultsAll(data, Companies, 2, c.Basis, c.Item);
        SCOPED_TRACE(std::to_string(c.Basis) + "/" + std::to_string(c.Item));
        ExpectItems(data.Bar, c.Expected);
        ExpectItems(data.Table, c.Expected);
        EXPECT_EQ(data.TableFlags.Decimals, c.Basis == 1 ? 3 : 0);
    }
    TPieBarData data;
    BuildResultsAll(data, Companies, 2, 1, 9);
    EXPECT_EQ(data.Title, "Chart of dividend cover for Beta");
    // No company chosen is the first.
    BuildResultsAll(data, Companies, 0, 0, 0);
    ExpectItems(data.Bar, {{"01Mar20", 9}});
    EXPECT_EQ(
        ResultSetTexts(Companies, 2),
        (std::vector<std::string>{"01Jan20  [Final]", "01Jul20  [Interim]", "01Jan19  [Final]"}));
}

TEST_F(CompanyBuildersTest, TheSearchForACompanyWithResultsWrapsRound) {
    EXPECT_EQ(NextCompanyWithResults(Companies, 2), 2); // none has results
    AddFixtureResult(2, "01Jan20", 'F', {1, 1, 1, 1, 1});
    EXPECT_FALSE(CompanyHasResults(Companies, 1));
    EXPECT_TRUE(CompanyHasResults(Companies, 2));
    const std::vector<std::pair<int, int>> cases = {{0, 2}, {1, 2}, {3, 2}, {2, 2}};
    for (const auto& [chosen, found] : cases)
        EXPECT_EQ(NextCompanyWithResults(Companies, chosen), found) << chosen;
    EXPECT_EQ(CompanyNameTexts(Companies.Prices),
              (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
}

} // namespace
