/*
 * Checks how a takeover or demerger of one holding is turned into entries: the old shares given
 * up, the new shares received and the split of the base cost between them. Each test adds its
 * history, calls Event to set up the working record, fills the ratio slots and calls Build, which
 * runs Prepare and then the builder for the type. The results are read from that same working
 * record, from entry 1 of NewRecs and in places from NewSecurities. Event resets the edit
 * position, so a test that needs one sets it afterwards.
 */
#include "TakeoverRecords.h"

#include <gtest/gtest.h>

#include "Dates.h"
#include "PortfolioTestKit.h"
#include "PriceIndexes.h"

namespace {

class TakeoverRecordsTest : public TPortfolioTest {
protected:
    TakeoverRecordsTest() {
        old = Security("Old plc");
        fresh = Security("New plc");
    }
    // The index table is global and one test fills it, so it is emptied here to keep indexation
    // out of the tests that follow.
    ~TakeoverRecordsTest() override { RpiData.Clear(); }

    // Prices in pounds for both securities.
    void InPounds() { Sec(old).PriceDivisor = Sec(fresh).PriceDivisor = 1; }

    void Event(char type, const std::string& date) {
        TTransactionRec& w = records.WorkRec;
        TTransactions::ClearEntry(w);
        w.TypeLetter = type;
        w.SecurityNo = old;
        w.DateText = date;
        w.DateValue = TextToDay(date);
        // The new security is successor 1, which is why its number, price and proportion are found
        // in slots 1, 5 and 10.
        w.Successors[1] = fresh;
        records.EditPosition = 0;
        records.ClearNewRecs();
    }
    void Build() {
        records.Prepare();
        // Every letter other than K takes the demerger path, so a test with a new type would need
        // its own branch here.
        if (records.WorkRec.TypeLetter == 'K')
            records.BuildTakeoverRecords();
        else
            records.BuildDemergerRecords();
    }
    double& Slot(int i) { return records.WorkRec.Ratios[static_cast<size_t>(i)]; }
    const TTransactionRec& Successor() const { return records.NewRecs[1]; }

    TMergeTakeRecords records;
    int old = 0;
    int fresh = 0;
};

} // namespace

TEST_F(TakeoverRecordsTest, ATakeoverApportionsBaseCostByValueBetweenSharesAndCash) {
    InPounds();
    Add(old, 'B', "01Jun10", 1000, 1.20, 1200);
    Event('K', "01Jun15");
    // One new share for each old one gives 1000 shares worth 2500.00, and 0.50 cash a share gives
    // 500.00. The new shares are 2500 / 3000 = 5/6 of the value, so they take 1200 * 5/6 = 1000.00
    // of the cost, or 1.00 each.
    Slot(0) = 1;
    Slot(1) = 1;
    Slot(5) = 2.50;
    Slot(14) = 0.50;
    Build();
    EXPECT_DOUBLE_EQ(1000, records.Numbers[1]);
    EXPECT_DOUBLE_EQ(2500, records.Values[1]);
    EXPECT_DOUBLE_EQ(500, records.CashValue);
    EXPECT_DOUBLE_EQ(3000, records.TotalValue);
    EXPECT_DOUBLE_EQ(3.00, records.PricePerShareTotal);
    EXPECT_NEAR(5.0 / 6, Slot(10), 1e-12);
    EXPECT_NEAR(1.0 / 6, Slot(15), 1e-12);
    EXPECT_NEAR(1, records.TotalProportion, 1e-12);

    const TTransactionRec& k = Successor();
    EXPECT_EQ(fresh, k.SecurityNo);
    EXPECT_EQ('k', k.TypeLetter);
    EXPECT_EQ("01Jun15", k.DateText);
    EXPECT_DOUBLE_EQ(1000, k.Shares);
    EXPECT_NEAR(1000, k.Cost, 1e-9);
    EXPECT_NEAR(1.00, k.Price, 1e-12);
    EXPECT_EQ(old, k.Successors[1]);
    EXPECT_DOUBLE_EQ(1, k.Ratios[0]);
    EXPECT_NEAR(5.0 / 6, k.Ratios[10], 1e-12);

    const TTransactionRec& main = records.WorkRec;
    EXPECT_DOUBLE_EQ(-1000, main.Shares);
    EXPECT_DOUBLE_EQ(0.50, main.Price);
    // The old security's own entry records the cash received, 1000 * 0.50, and not the base cost
    // that leaves the holding. Shares and amount are both negative.
    EXPECT_DOUBLE_EQ(-500, main.Cost);
    // The new security had no price: it takes the cost price of its new holding.
    EXPECT_NEAR(1.00, records.NewSecurities[1].Price, 1e-12);
}

TEST_F(TakeoverRecordsTest, IntoOneSecurityWithoutCashTheWholeCostPasses) {
    InPounds();
    Add(old, 'B', "01Jun10", 1000, 1.20, 1200);
    // A price of 0.000001 counts as no price and is replaced by 1200 / 1000 = 1.20, while 2.0 is a
    // real price and stays.
    for (double price : {0.000001, 2.0}) {
        Sec(fresh).Price = Sec(fresh).PrevPrice = price;
        Event('K', "01Jun15");
        Slot(0) = 1;
        Slot(1) = 1;
        Build();
        EXPECT_DOUBLE_EQ(1, Slot(10));
        EXPECT_NEAR(1200, Successor().Cost, 1e-9);
        EXPECT_NEAR(1.20, Successor().Price, 1e-12);
        // A security already priced keeps its price.
        EXPECT_NEAR(price < 0.000002 ? 1.20 : 2.0, records.NewSecurities[1].Price, 1e-12);
    }
}

TEST_F(TakeoverRecordsTest, ADemergerSplitsCostByTheProportionsEntered) {
    Add(old, 'B', "01Jun10", 1000, 200, 2000);
    Event('E', "01Jun15");
    // One new share for every four old: 1000 / 4 = 250. The cost of 2000.00 splits into 1800.00
    // and 200.00, so the prices in pence are 1800 / 1000 = 180 for the old shares and 200 / 250 =
    // 80 for the new.
    Slot(0) = 4;
    Slot(1) = 1;
    Slot(9) = 0.9;
    Slot(10) = 0.1;
    Build();
    const TTransactionRec& main = records.WorkRec;
    EXPECT_DOUBLE_EQ(-250, main.Shares);
    EXPECT_NEAR(180, main.Price, 1e-9);
    EXPECT_NEAR(-200, main.Cost, 1e-9);
    EXPECT_EQ('e', Successor().TypeLetter);
    EXPECT_DOUBLE_EQ(250, Successor().Shares);
    EXPECT_NEAR(80, Successor().Price, 1e-9);
    EXPECT_NEAR(200, Successor().Cost, 1e-9);
    EXPECT_DOUBLE_EQ(0.9, Successor().Ratios[9]);
    EXPECT_DOUBLE_EQ(0.1, Successor().Ratios[10]);
}

TEST_F(TakeoverRecordsTest, NoOldSharesGiveNoNewSharesButTheCostIsStillApportioned) {
    Add(old, 'B', "01Jun10", 1000, 200, 2000);
    Event('E', "01Jun15");
    // Slots 0 and 1 are left unset. The builder must not divide by the missing old number, yet
    // 2000 * 0.25 = 500.00 still passes.
    Slot(9) = 0.75;
    Slot(10) = 0.25;
    Build();
    EXPECT_DOUBLE_EQ(0, Successor().Shares);
    EXPECT_DOUBLE_EQ(0, Successor().Price);
    EXPECT_NEAR(500, Successor().Cost, 1e-9);
}

TEST_F(TakeoverRecordsTest, WithoutADateNothingIsBuilt) {
    Add(old, 'B', "01Jun10", 1000, 200, 2000);
    Event('K', "");
    Slot(0) = 1;
    Slot(1) = 1;
    // A marker: a builder that went on without a date would overwrite it.
    records.WorkRec.Cost = 123;
    Build();
    EXPECT_DOUBLE_EQ(123, records.WorkRec.Cost);
    EXPECT_EQ(0, Successor().SecurityNo);
}

TEST_F(TakeoverRecordsTest, TheHoldingBeforeTheEventDayLeavesOutTheEditedEntry) {
    InPounds();
    Add(old, 'B', "01Jun10", 1000, 1.20, 1200);
    Add(old, 'B', "01Jun15", 500, 2, 1000); // on the event day: not yet held
    const int edited = Add(old, 'B', "01Jan12", 100, 1, 100);
    Event('K', "01Jun15");
    // Set after Event, which puts it back to 0. Counting the edited entry would give 1100 old
    // shares instead of 1000.
    records.EditPosition = edited;
    Slot(0) = 1;
    Slot(1) = 2;
    Build();
    EXPECT_DOUBLE_EQ(1000, records.OldSecurity.NumberHeld);
    EXPECT_DOUBLE_EQ(2000, Successor().Shares);
    EXPECT_NEAR(1200, Successor().Cost, 1e-9);
}

TEST_F(TakeoverRecordsTest, TheIndexationOfTheHoldingIsCarriedWithTheCost) {
    // The index rises by one point a month, from 182 in June 1990 to 254 in June 1996, so the
    // holding has an uplift to carry.
    for (int year = 1982; year <= 2000; ++year)
        for (int month = 1; month <= 12; ++month)
            RpiData.Values[static_cast<size_t>(year - 1981)][static_cast<size_t>(month)] =
                80 + (year - 1982) * 12 + month;
    InPounds();
    Add(old, 'B', "01Jun90", 1000, 1.20, 1200);
    Event('K', "01Jun96");
    Slot(0) = 1;
    Slot(1) = 1;
    Slot(5) = 3;
    Slot(14) = 1;
    Build();
    // The small deduction puts the cut-off just before the event day. The shares are 3000 of 4000
    // in value, so 0.75 of the uplift passes, as it does of the cost.
    const double uplift = TMergeTakeRecords::HoldingUplift(old, 0, TextToDay("01Jun96") - 0.01);
    EXPECT_GT(uplift, 0);
    EXPECT_NEAR(uplift * 0.75, Successor().SecondAmount - Successor().Cost, 1e-6);
    EXPECT_NEAR(900, Successor().Cost, 1e-9);
}

TEST_F(TakeoverRecordsTest, ASecondTakeoverCarriesOnlyTheCostOfTheSharesBoughtAgain) {
    // All 1000 shares (1200.00) passed to the new security in 2012; 500 bought again for
    // 1000.00 in 2014 are taken over in 2015: the second takeover carries 1000.00, not 2200.00.
    InPounds();
    Add(old, 'B', "01Jun10", 1000, 1.20, 1200);
    const int first = Add(old, 'K', "01Jun12", -1000, 0, 0);
    Trans(first).Successors[1] = fresh;
    // A proportion of 1 in slot 10 means that the whole 1200.00 left with the first takeover.
    Trans(first).Ratios[0] = Trans(first).Ratios[1] = Trans(first).Ratios[10] = 1;
    Add(old, 'B', "01Jan14", 500, 2, 1000);
    EXPECT_NEAR(1000, Sec(old).BookCost, 1e-9);
    Event('K', "01Jun15");
    Slot(0) = 1;
    Slot(1) = 1;
    Build();
    EXPECT_DOUBLE_EQ(-500, records.WorkRec.Shares);
    EXPECT_DOUBLE_EQ(500, Successor().Shares);
    EXPECT_NEAR(1000, Successor().Cost, 1e-9);
    EXPECT_NEAR(2, Successor().Price, 1e-12);
}
