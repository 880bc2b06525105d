/*
 * Checks how chart items are lettered, coloured, merged, sorted and turned into per cent, and how
 * the bank and portfolio builders fill them. The first tests work on the item helpers or load a
 * list by hand and run FinishBuild on it; the fixture tests put records into the global
 * BankAccount or CurrentPortfolio and call a builder. Item lists are compared through Shown, so
 * one expectation covers names, values and drawing order together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BankAccount.h"
#include "Dates.h"
#include "PieBarBuilders.h"
#include "PieBarData.h"
#include "Portfolio.h"

namespace {

// Equality compares the doubles exactly, so a value that is off by a rounding error fails.
struct TItem {
    std::string Name;
    double Value;
    bool operator==(const TItem&) const = default;
};

// The items as drawn: in the order array's order.
std::vector<TItem> Shown(const TPieItems& items) {
    std::vector<TItem> shown;
    for (int i = 1; i <= items.Count; ++i) {
        // Order holds item numbers, and all three arrays are read from index 1: if Order[1] is 3,
        // the first entry drawn is item 3.
        const auto n = static_cast<size_t>(items.Order[static_cast<size_t>(i)]);
        shown.push_back({items.Names[n], items.Values[n]});
    }
    return shown;
}

// Names the items N1, N2 ... by place, so a name still tells where an item stood after merging and
// sorting.
void Fill(TPieItems& items, const std::vector<double>& values) {
    items.Clear();
    for (size_t i = 0; i < values.size(); ++i)
        items.Set(static_cast<int>(i + 1), "N" + std::to_string(i + 1), values[i]);
    items.SetCount(static_cast<int>(values.size()));
}

// Letters run through A to Z and a to z, 52 in a round, and later rounds add their number: 53 is
// A2, 104 = 2 * 52 is z2 and 105 starts round 3.
TEST(PieItemsTest, LettersAndColoursFollowThePlaceInTheFullList) {
    const std::vector<std::pair<int, std::string>> letters = {
        {1, "A"}, {26, "Z"}, {27, "a"}, {52, "z"}, {53, "A2"}, {104, "z2"}, {105, "A3"}};
    for (const auto& [k, letter] : letters)
        EXPECT_EQ(ItemLetter(k), letter) << k;
    EXPECT_EQ(ItemColourNumber(7, false), 0);
    EXPECT_EQ(ItemColourNumber(8, false), 1);
    // The last of several never takes colour 1 beside the first item.
    EXPECT_EQ(ItemColourNumber(8, true), 2);
    EXPECT_EQ(ItemColour(0), 0x808080);
    EXPECT_EQ(ItemHatch(3), 0);
    EXPECT_EQ(ItemHatch(4), 1);
}

// With others shown, one of the five slices goes to them: four items stay and 12 - 4 = 8 merge.
// From item 3 the shown values sum to 18, which leaves 78 - 18 = 60. A start of 20 is brought back
// to item 9, the last start that still fills four slices.
TEST(PieBarDataTest, ItemsBeyondTheSlicesMergeIntoOthers) {
    struct TCase {
        int First;
        bool ShowOthers;
        std::vector<TItem> Expected;
    };
    // Twelve items valued 1..12, five slices.
    const std::vector<TCase> cases = {
        {1, true, {{"N1", 1}, {"N2", 2}, {"N3", 3}, {"N4", 4}, {"8 others", 68}}},
        {3, true, {{"N3", 3}, {"N4", 4}, {"N5", 5}, {"N6", 6}, {"8 others", 60}}},
        // Moving on stops once the last item is shown.
        {20, true, {{"N9", 9}, {"N10", 10}, {"N11", 11}, {"N12", 12}, {"8 others", 36}}},
        {1, false, {{"N1", 1}, {"N2", 2}, {"N3", 3}, {"N4", 4}, {"N5", 5}}},
    };
    for (const TCase& c : cases) {
        TPieBarData data;
        Fill(data.Bar, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        TPieBarOptions options;
        options.Slices = 5;
        options.ShowOthers = c.ShowOthers;
        options.FirstShown = c.First;
        options.HideZeros = false;
        FinishBuild(data, options);
        EXPECT_EQ(Shown(data.Bar), c.Expected) << c.First;
        EXPECT_EQ(data.CountBeforeMerge, 12);
        EXPECT_TRUE(data.Merged);
        EXPECT_EQ(Shown(data.Table), c.Expected);
        // A start of 20 shows from item 9, so the pie is held against the bar and not against the
        // start asked for.
        EXPECT_EQ(data.Pie.FirstShown, data.Bar.FirstShown);
    }
}

// Merging comes before sorting: the four slices go to the first items that are not zero, so N7
// with 4 is merged although it is larger than N1 with 2. Others stay last even though their 5
// exceeds 2.
TEST(PieBarDataTest, SizeOrderKeepsTiesAndOthersLastAndPercentKeepsTheTable) {
    TPieBarData data;
    Fill(data.Bar, {2, 0, 5, -3, 5, 1, 4});
    TPieBarOptions options;
    options.Slices = 5;
    options.SortOrder = 'S';
    options.Percent = true;
    FinishBuild(data, options);
    // The zero goes; 2, 5, -3, 5 shown, 1 and 4 merged.
    const std::vector<TItem> table = {{"N3", 5}, {"N5", 5}, {"N1", 2}, {"N4", -3}, {"2 others", 5}};
    EXPECT_EQ(Shown(data.Table), table);
    // Per cent of the absolute total 20.
    const std::vector<TItem> bar = {
        {"N3", 25}, {"N5", 25}, {"N1", 10}, {"N4", -15}, {"2 others", 25}};
    EXPECT_EQ(Shown(data.Bar), bar);
    // Switching per cent off brings back the values but keeps the order by size; only SortNormal
    // returns to the order of the item numbers.
    ApplyPercent(data, false);
    EXPECT_EQ(Shown(data.Bar), table);
    SortNormal(data);
    EXPECT_EQ(Shown(data.Bar).front(), (TItem{"N1", 2}));
}

// The accounts are globals that outlive a test. The constructor empties only the bank, so a
// portfolio test has to empty CurrentPortfolio itself before filling it.
class PieBarBuildersTest : public ::testing::Test {
protected:
    PieBarBuildersTest() { BankAccount.InitEmpty(); }
    ~PieBarBuildersTest() override {
        BankAccount.InitEmpty();
        CurrentPortfolio.InitEmpty();
    }
    static void Entry(int category, double amount) {
        BankAccount.Transactions->AddEntry(category, "Entry", amount, "01Jun21");
    }
    // The names and values of the bank's categories in display order with their totals.
    static std::vector<TItem> Bank(int contents, bool hideZeros) {
        // Contents 0 nets all entries, 1 takes debits and 2 credits: entries of 100 and -10 in one
        // category show as 90, -10 and 100.
        TPieBarData data;
        TPieBarOptions options;
        options.HideZeros = hideZeros;
        BuildBankData(data, BankAccount, contents, options);
        return Shown(data.Bar);
    }
};

TEST_F(PieBarBuildersTest, BankItemsAreTheCategoriesWithUnclassifiedOnlyWhenUsed) {
    Entry(7, -40); // Cash withdrawal
    Entry(8, 100); // Cash deposit
    Entry(8, -10);
    Entry(9, 2.5); // Interest payment
    EXPECT_EQ(Bank(0, true),
              (std::vector<TItem>{
                  {"Cash withdrawal", -40}, {"Cash deposit", 90}, {"Interest payment", 2.5}}));
    // Cash withdrawal has no credits, so its total is 0 and it is hidden.
    EXPECT_EQ(Bank(2, true),
              (std::vector<TItem>{{"Cash deposit", 100}, {"Interest payment", 2.5}}));
    // With zeros kept, category n stands at index n - 1.
    const std::vector<TItem> debits = Bank(1, false);
    ASSERT_EQ(debits.size(), 10u); // the ten categories, no "Unclassified"
    EXPECT_EQ(debits[6], (TItem{"Cash withdrawal", -40}));
    EXPECT_EQ(debits[7], (TItem{"Cash deposit", -10}));
    EXPECT_EQ(debits[8], (TItem{"Interest payment", 0}));
    // An entry of category 0 is what makes "Unclassified" appear, after the named categories.
    Entry(0, 7);
    EXPECT_EQ(Bank(2, true).back(), (TItem{"Unclassified", 7}));
    TPieBarData data;
    BuildBankData(data, BankAccount, 1, TPieBarOptions{});
    EXPECT_EQ(data.Title, "Chart of debits only");
}

TEST_F(PieBarBuildersTest, PortfolioPerCentGainsOfATypeAreSummed) {
    TPortfolio& p = CurrentPortfolio;
    p.InitEmpty();
    p.Instruments->DefaultTypes();
    for (int i = 1; i <= p.Instruments->Count; ++i)
        p.Instruments->Order[static_cast<size_t>(i)] = i;
    TSecurities& s = *p.Securities;
    // name, type, number held, price (pence), book cost
    const std::vector<std::tuple<std::string, int, double, double, double>> held = {
        {"Alpha", 1, 100, 150, 100},
        {"Beta", 1, 200, 100, 100},
        {"Gamma", 3, 10, 1000, 50},
        {"Delta", 1, 0, 500, 0}};
    s.Count = 0;
    for (const auto& [name, type, number, price, cost] : held) {
        TSecurityRec& r = s.Records[static_cast<size_t>(++s.Count)];
        r.Name = name;
        r.SecurityType = type;
        r.NumberHeld = number;
        r.Price = price;
        // A holding's value is number * price / divisor: Alpha gives 100 * 150 / 100 = 150, a gain
        // of 50 % on its cost of 100.
        r.PriceDivisor = 100;
        r.BookCost = cost;
        s.Order[3][static_cast<size_t>(s.Count)] = s.Count;
    }
    TPieBarData data;
    TPieBarOptions options;
    BuildPortfolioData(data, p, 3, 1, options);
    // Share: Alpha 50 %, Beta 100 % (summed, not the type's own 75 %); Unit trust 100 %.
    EXPECT_EQ(Shown(data.Bar), (std::vector<TItem>{{"Share", 150}, {"Unit trust", 100}}));
    EXPECT_EQ(data.Title, "Chart of current gain [%] for each type of security");
    // The same data object is built again, so the builder must replace the earlier items. Delta,
    // with nothing held, is worth 0 and does not appear.
    BuildPortfolioData(data, p, 0, 0, options);
    EXPECT_EQ(Shown(data.Bar), (std::vector<TItem>{{"Alpha", 150}, {"Beta", 200}, {"Gamma", 100}}));
    EXPECT_FALSE(data.NamesWhole);
}

} // namespace
