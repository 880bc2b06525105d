#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CapitalGains.h"
#include "CgtTestSupport.h"
#include "Dates.h"
#include "PriceIndexes.h"

namespace {

class CgtPools : public TCgtTest {
protected:
    // A fresh portfolio and RPI table for the next case of a table.
    void Reset() {
        CurrentPortfolio.InitEmpty();
        RpiData.Clear();
    }
    // Lines of the latest report from the first one holding the text; empty when none does.
    std::vector<std::string> From(const std::string& text, size_t count) const {
        const std::vector<std::string>& lines = report.BodyLines();
        const auto first = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
        const auto rest = static_cast<size_t>(lines.end() - first);
        return std::vector<std::string>(first, first + static_cast<long>(std::min(count, rest)));
    }
};

// RPI Jan 90 119.5, Mar 91 131.4, Jun 95 149.8: (149.8 - 119.5) / 119.5 = 0.25356, which is
// 0.254; (131.4 - 119.5) / 119.5 = 0.09958, which is 0.100; (149.8 - 131.4) / 131.4 = 0.14003,
// which is 0.140.
TEST_F(CgtPools, PartPaymentWithinTwelveMonthsIsIndexedFromThePurchase) {
    struct Case {
        const char* payment;
        bool withinYear;
        double allowable;
    };
    const Case cases[] = {
        // The payment is indexed with the purchase: 1500.00 x 0.254 = 381.00.
        {"01Jul90", true, 3000 - 1881},
        {"01Jan91", true, 3000 - 1881},
        // Apart: 1000.00 x 0.100 = 100.00 up to the payment, then 1600.00 x 0.140 = 224.00.
        {"01Mar91", false, 3000 - 1824},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payment);
        Reset();
        Rpi(1990, 1, 119.5);
        Rpi(1991, 3, 131.4);
        Rpi(1995, 6, 149.8);
        const int s = Security("Part", 100);
        Add(s, 'B', "01Jan90", 1000, 100, 1000);
        Add(s, 'P', c.payment, 1000, 50, 500);
        const int sale = Add(s, 'S', "01Jun95", -1000, 300, -3000);
        ReportOf(s);
        EXPECT_NEAR(Allowable(sale), c.allowable, 1e-9);
        EXPECT_NEAR(Trans(sale).UnindexedGain, 1500, 1e-9);
        if (c.withinYear) {
            EXPECT_EQ(From("Part payment within", 7),
                      (std::vector<std::string>{
                          "|l |l |l Part payment within 12 months of original",
                          "|l |l |l purchase. Index payment from date of",
                          "|l |l |l original purchase.",
                          "",
                          "|l |r Indexation: |l Jan 90 to Jun 95",
                          "|l |r : |l (149.8 - 119.5) / 119.5 = 0.254",
                          "",
                      }));
            EXPECT_TRUE(Shows("|l |r    Add: |2 0.254 x \xA3"
                              "1500.00|n     381.00 "));
        } else {
            EXPECT_FALSE(Shows("Part payment within"));
            EXPECT_TRUE(Shows("|l |r : |l (131.4 - 119.5) / 119.5 = 0.100"));
            EXPECT_TRUE(Shows("|l |r    Add: |2 0.140 x \xA3"
                              "1600.00|n     224.00 "));
        }
    }
}

// 1000 shares bought in 1980 for 500.00; RPI Mar 82 79.44 and Jun 90 126.7 give
// (126.7 - 79.44) / 79.44 = 0.59491, which is 0.595.
TEST_F(CgtPools, HoldingFrom1980IsRevaluedAtItsMarch1982Price) {
    struct Case {
        double price82;
        const char* saleDate;
        const char* rules; // under the pool columns: 1 and 2, or all four after 06Apr08
        double allowable;
    };
    const Case cases[] = {
        // 805.00 x 0.595 = 478.98.
        {80.5, "01Jun90", "|l |l |l |l |+ |+ ", 2000 - 1283.98},
        // 500.00 x 0.595 = 297.50.
        {0, "01Jun90", "|l |l |l |l |+ |+ ", 2000 - 797.50},
        // No indexation in a calculation that ends after 06Apr08, but the revaluation stands.
        {80.5, "01Jun10", "|l |l |l |l |+ |+ |+ |+ ", 2000 - 805},
        {0, "01Jun10", "|l |l |l |l |+ |+ |+ |+ ", 2000 - 500},
    };
    const std::string total = "|d 06Apr82|r Total: |n  1000|l  shares|n     500.00 ";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.saleDate) + " " + std::to_string(c.price82));
        Reset();
        Rpi(1982, 3, 79.44);
        Rpi(1990, 6, 126.7);
        const int s = Security("Early", 100, c.price82);
        Add(s, 'B', "01Jan80", 1000, 50, 500);
        const int sale = Add(s, 'S', c.saleDate, -1000, 200, -2000);
        ReportOf(s);
        const bool after08 = std::string(c.saleDate) == "01Jun10";
        if (c.price82 > 0) {
            EXPECT_EQ(From(total, 6),
                      (std::vector<std::string>{
                          total, c.rules, "", "|l |l Share price on 31Mar82:  80.5p", "",
                          "|d 06Apr82|l Revalue|n  1000|l  shares at 80.5p each|n     805.00 "}));
        } else {
            EXPECT_EQ(From(total, 5),
                      (std::vector<std::string>{total, c.rules, "",
                                                "|l |r NB: |l Share price on 31Mar82 not available",
                                                "|l |l |l Purchase cost will be used instead."}));
            // The total is written again after the note.
            const std::vector<std::string> end =
                From(after08 ? "gain or loss shown here" : "Purchase cost will", after08 ? 4 : 3);
            ASSERT_FALSE(end.empty());
            EXPECT_EQ(end.back(), total);
        }
        EXPECT_NEAR(Allowable(sale), c.allowable, 1e-9);
        EXPECT_NEAR(Trans(sale).UnindexedGain, 1500, 1e-9);
        const bool warned = c.price82 == 0 && after08;
        EXPECT_EQ(Shows("|l |r NB: |l For sales after 06Apr08, the 31Mar82 price must be used."),
                  warned);
        EXPECT_EQ(Shows("|l |l |l The 31Mar82 price is not available so any chargeable"), warned);
        EXPECT_EQ(Shows("|l |l |l gain or loss shown here will not be accurate."), warned);
    }
}

// 1000 shares bought in Jan 90 for 1000.00 and sold in Jun 95 for 3000.00.
TEST_F(CgtPools, MissingRpiMonthFallsBackToTheNearestKnownMonthWithinAYear) {
    struct Case {
        std::vector<std::pair<int, int>> months;
        std::vector<double> values;
        std::vector<std::string> notes;
        const char* factorLine;
        double allowable;
    };
    const Case cases[] = {
        // (149.6 - 120.2) / 120.2 = 0.24459: 245.00.
        {{{1990, 2}, {1995, 5}},
         {120.2, 149.6},
         {"|l |l |l NB: No RPI value for Jan 90, use Feb 90",
          "|l |l |l NB: No RPI value for Jun 95, use May 95"},
         "|l |r : |l (149.6 - 120.2) / 120.2 = 0.245",
         3000 - 1245},
        // Twelve months back is still searched: (144.0 - 119.5) / 119.5 = 0.20502: 205.00.
        {{{1990, 1}, {1994, 6}},
         {119.5, 144.0},
         {"|l |l |l NB: No RPI value for Jun 95, use Jun 94"},
         "|l |r : |l (144.0 - 119.5) / 119.5 = 0.205",
         3000 - 1205},
        // Thirteen months back is not: no allowance.
        {{{1990, 1}, {1994, 5}},
         {119.5, 143.5},
         {"|l |l |l NB: No RPI value for Jun 95"},
         "|l |r : |l (0.00 - 119.5) / 119.5 = 0.000",
         3000 - 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factorLine);
        Reset();
        for (size_t k = 0; k < c.months.size(); ++k)
            Rpi(c.months[k].first, c.months[k].second, c.values[k]);
        const int s = Security("Gap", 100);
        Add(s, 'B', "01Jan90", 1000, 100, 1000);
        const int sale = Add(s, 'S', "01Jun95", -1000, 300, -3000);
        ReportOf(s);
        std::vector<std::string> expected = {"|l |r Indexation: |l Jan 90 to Jun 95"};
        expected.insert(expected.end(), c.notes.begin(), c.notes.end());
        expected.push_back(c.factorLine);
        EXPECT_EQ(From("Indexation: ", expected.size()), expected);
        EXPECT_NEAR(Allowable(sale), c.allowable, 1e-9);
    }
}

// 1000 shares bought in Jan 90 for 1000.00 and sold for 3000.00. RPI Jan 90 119.5, Apr 98
// 162.6, Jun 03 181.3, Dec 17 278.1.
TEST_F(CgtPools, IndexationStopsAtApril1998ForIndividualsAndDecember2017ForCompanies) {
    struct Case {
        bool company;
        const char* saleDate;
        const char* capLine;
        const char* heading;
        const char* factorLine;
        double allowable;
    };
    const Case cases[] = {
        // (162.6 - 119.5) / 119.5 = 0.36067.
        {false, "01Jun03", "|l |l Indexation allowed only up to Apr98:",
         "|l |r Indexation: |l Jan 90 to Apr 98", "(162.6 - 119.5) / 119.5 = 0.361", 3000 - 1361},
        // (181.3 - 119.5) / 119.5 = 0.51715.
        {true, "01Jun03", nullptr, "|l |r Indexation: |l Jan 90 to Jun 03",
         "(181.3 - 119.5) / 119.5 = 0.517", 3000 - 1517},
        // (278.1 - 119.5) / 119.5 = 1.32720.
        {true, "01Jun19", "|l |l Indexation allowed only up to Dec17:",
         "|l |r Indexation: |l Jan 90 to Dec 17", "(278.1 - 119.5) / 119.5 = 1.327", 3000 - 2327},
        // An individual's calculation that ends after 06Apr08 has no indexation at all.
        {false, "01Jun10", nullptr, nullptr, nullptr, 3000 - 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.saleDate) + (c.company ? " company" : " individual"));
        Reset();
        Rpi(1990, 1, 119.5);
        Rpi(1998, 4, 162.6);
        Rpi(2003, 6, 181.3);
        Rpi(2017, 12, 278.1);
        Rpi(2010, 6, 223.5);
        CurrentPortfolio.CompanyPortfolio = c.company;
        const int s = Security("Cap", 100);
        Add(s, 'B', "01Jan90", 1000, 100, 1000);
        const int sale = Add(s, 'S', c.saleDate, -1000, 300, -3000);
        ReportOf(s);
        EXPECT_NEAR(Allowable(sale), c.allowable, 1e-9);
        if (c.heading == nullptr) {
            EXPECT_FALSE(Shows("Indexation"));
            continue;
        }
        std::vector<std::string> expected;
        if (c.capLine != nullptr) expected = {"", c.capLine, ""};
        expected.push_back(c.heading);
        expected.push_back(std::string("|l |r : |l ") + c.factorLine);
        const size_t skip = c.capLine != nullptr ? 1 : 0;
        EXPECT_EQ(
            From(expected[skip], expected.size() - skip),
            std::vector<std::string>(expected.begin() + static_cast<long>(skip), expected.end()));
    }
}

// Indexation never adds to a gain: where the RPI of the later month is not above that of the
// earlier one the factor is nil, for a pool and for an acquisition kept apart alike. 1000
// shares bought for 1000.00 and sold for 2000.00 gain 1000.00 (not 1079.00 from a factor of
// (110.0 - 119.5) / 119.5 = -0.079, nor 1048.00 from (100.0 - 105.0) / 105.0 = -0.048).
TEST_F(CgtPools, IndexThatHasNotRisenGivesNoIndexation) {
    struct Case {
        const char* name;
        const char* bought;
        const char* sold;
        std::vector<std::string> lines; // from the factor's line on
    };
    const Case cases[] = {
        {"pool, RPI fell",
         "01Jan90",
         "01Jun90",
         {"|l |r : |l (110.0 - 119.5) / 119.5 = 0.000 (nil: the RPI fell)", "",
          "|l |r    Add: |2 0.000 x \xA3"
          "1000.00|n       0.00 "}},
        {"pool, RPI unchanged",
         "01Jan90",
         "01Jul90",
         {"|l |r : |l (119.5 - 119.5) / 119.5 = 0.000", "",
          "|l |r    Add: |2 0.000 x \xA3"
          "1000.00|n       0.00 "}},
        // A sale under the 1982 rules indexes the purchase from a year after it: Jun 83 to
        // Jun 84.
        {"acquisition, RPI fell",
         "01Jun82",
         "01Jun84",
         {"|l |l |l (100.0 - 105.0) / 105.0 = 0.000 (nil: the RPI fell)",
          "|l |r    Add: |2 0.000 x \xA3"
          "1000.00|l |n       0.00 "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Rpi(1983, 6, 105.0);
        Rpi(1984, 6, 100.0);
        Rpi(1990, 1, 119.5);
        Rpi(1990, 6, 110.0);
        Rpi(1990, 7, 119.5);
        const int s = Security("Fall", 100);
        Add(s, 'B', c.bought, 1000, 100, 1000);
        const int sale = Add(s, 'S', c.sold, -1000, 200, -2000);
        ReportOf(s);
        EXPECT_EQ(From(c.lines.front(), c.lines.size()), c.lines);
        EXPECT_FALSE(Shows("Less"));
        EXPECT_NEAR(Allowable(sale), 1000, 1e-9);
        EXPECT_NEAR(DisposalOf(sale).IndexationAllowed, 0, 1e-9);
    }
}

// The pool's indexed cost does not move over a stretch in which the RPI fell, and the next
// stretch starts from the later month. 1000 bought for 1000.00 in Jan 90 (RPI 119.5), 1000 more
// for 1000.00 in Jun 90 (110.0): the pool is 2000.00 (not 921.00 + 1000.00). All 2000 sold for
// 6000.00 in Jun 95 (149.8): (149.8 - 110.0) / 110.0 = 0.36182, which is 0.362, on 2000.00 is
// 724.00, a gain of 3276.00 (not 3383.60).
TEST_F(CgtPools, FallingStretchLeavesThePoolAsItWas) {
    Rpi(1990, 1, 119.5);
    Rpi(1990, 6, 110.0);
    Rpi(1995, 6, 149.8);
    const int s = Security("Dip", 300);
    Add(s, 'B', "01Jan90", 1000, 100, 1000);
    const int second = Add(s, 'B', "01Jun90", 1000, 100, 1000);
    const int sale = Add(s, 'S', "01Jun95", -2000, 300, -6000);
    NewEngine().CalcSecurity(s, TextToDay("30Jun95"), 0);
    const std::vector<TCgtPoolsAt>& pools = engine_->PoolsAt();
    ASSERT_EQ(pools.size(), 3u);
    EXPECT_EQ(pools[1].Transaction, second);
    EXPECT_NEAR(pools[1].Pools.Cost[2], 2000, 1e-9);
    EXPECT_NEAR(DisposalOf(sale).IndexationAllowed, 724, 1e-9);
    EXPECT_NEAR(Allowable(sale), 3276, 1e-9);
}

TEST_F(CgtPools, IndexationFactorIsRoundedToTheNearestThirdDecimal) {
    // (145.0 - 115.4) / 115.4 = 0.256499, which is 0.256 to the nearest third decimal (not
    // 0.257): 1000 shares bought for 1000.00 are indexed by 256.00 and sold for 2000.00.
    Rpi(1989, 10, 115.4);
    Rpi(1994, 1, 145.0);
    const int s = Security("Rounded", 200);
    Add(s, 'B', "01Oct89", 1000, 100, 1000);
    const int sale = Add(s, 'S', "01Jan94", -1000, 200, -2000);
    ReportOf(s);
    EXPECT_TRUE(Shows("|l |r : |l (145.0 - 115.4) / 115.4 = 0.256"));
    EXPECT_NEAR(Allowable(sale), 2000 - 1256, 1e-9);
    EXPECT_NEAR(DisposalOf(sale).IndexationAllowed, 256, 1e-9);
}

// Bought 1000 in Jan 95 for 1000.00 and 1000 in Jan 05 for 2000.00; half sold in Jan 10 for
// 3000.00; the rest valued at 300p in Jan 11. A company indexes one pool throughout: Jan 95
// to Jan 05 (188.9 - 146.0) / 146.0 = 0.294, 294.00; to Jan 10 (217.9 - 188.9) / 188.9 =
// 0.154, 3294.00 x 0.154 = 507.28; half of 3801.28 is 1900.64; to Jan 11 (229.0 - 217.9) /
// 217.9 = 0.051, 96.93. An individual's pools merge before the sale and are not indexed.
TEST_F(CgtPools, PoolsOfIndividualsAndCompaniesAroundApril2008) {
    struct Case {
        bool company;
        const char* costLine;
        double allowable;
        double gainIfSold;
    };
    const Case cases[] = {
        {true, "|l |r Post 82: |n  1000|l  shares|n    1900.64 |n    1900.64 ", 3000 - 1900.64,
         3000 - 1997.57},
        {false, "|l |r Post 08: |n  1000|l  shares|l |l |n    1500.00 |n    1500.00 ", 1500, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.company ? "company" : "individual");
        Reset();
        Rpi(1995, 1, 146.0);
        Rpi(2005, 1, 188.9);
        Rpi(2010, 1, 217.9);
        Rpi(2011, 1, 229.0);
        CurrentPortfolio.CompanyPortfolio = c.company;
        const int s = Security("Pools", 300);
        Add(s, 'B', "01Jan95", 1000, 100, 1000);
        Add(s, 'B', "01Jan05", 1000, 200, 2000);
        const int sale = Add(s, 'S', "01Jan10", -1000, 300, -3000);
        CurrentPortfolio.PriceDate = "01Jan11";
        ReportOf(s);
        EXPECT_TRUE(Shows(c.costLine));
        EXPECT_NEAR(Allowable(sale), c.allowable, 1e-9);
        EXPECT_NEAR(Trans(sale).UnindexedGain, 1500, 1e-9);
        EXPECT_NEAR(Sec(s).GainIfSold, c.gainIfSold, 1e-9);
        if (c.company) {
            EXPECT_FALSE(Shows("Note: "));
            continue;
        }
        EXPECT_EQ(
            From("|l |r Total held: |l |l |+ |+ |+ ", 10),
            (std::vector<std::string>{
                "|l |r Total held: |l |l |+ |+ |+ ",
                "|l |r Post 82: |n  1000|l  shares|n    1000.00 ",
                "|l |r Post 98: |n  1000|l  shares|l > > >     |n    2000.00 ",
                "",
                "|l |r Note: |l     No indexation allowed for post Apr08 sale.",
                "|l |l |l     No taper relief allowed for post Apr08 sale.",
                "|l |l |l     All shares now in one Post 08 pool.",
                "",
                "|l |l |l |l |+ |+ |+ ",
                "|l |r Total held: |n  2000|l  shares|l > > >     |l > > >     |n    3000.00 ",
            }));
    }
}

TEST_F(CgtPools, PurchasesAndRightsIntoAnEmptyHoldingOn06Apr98) {
    struct Case {
        bool company;
        char type;
        int pool;
    };
    // A purchase on the day still joins the older pool; rights into nothing start the new one.
    for (const Case c : {Case{false, 'B', 2}, Case{false, 'R', 3}, Case{true, 'R', 2}}) {
        SCOPED_TRACE(std::string(1, c.type) + (c.company ? " company" : " individual"));
        Reset();
        CurrentPortfolio.CompanyPortfolio = c.company;
        const int s = Security("Day", 100);
        const int event = Add(s, c.type, "06Apr98", 100, 100, 100);
        // Up to the record itself, so that no valuation takes the shares out again.
        TCapGainsTaxReport& engine = NewEngine();
        engine.CalculateSecurity(s, event, 0, false, false, NoDateLimit, 0);
        for (int p = 1; p <= 4; ++p)
            EXPECT_EQ(engine.Pools().Number[static_cast<size_t>(p)], p == c.pool ? 100 : 0) << p;
    }
}

// Bought 1000 in Jan 90 for 1000.00 and 500 at 200p shortly before selling 500 at 300p on
// 05Jun92; the other 1000 sold at 300p in Jun 95. RPI Jan 90 119.5, May and Jun 92 139.3, Jun 95
// 149.8.
TEST_F(CgtPools, PurchaseWithinTenDaysBeforeASaleIsTakenFirstWithoutIndexation) {
    struct Case {
        const char* bought;
        bool tenDay;
        double first, firstUnindexed, second, secondUnindexed;
    };
    const Case cases[] = {
        // The purchase is matched at its cost and leaves the pool unindexed since Jan 90:
        // (149.8 - 119.5) / 119.5 = 0.254 on 1000.00.
        {"01Jun92", true, 500, 500, 3000 - 1254, 2000},
        // Eleven days: pooled after (139.3 - 119.5) / 119.5 = 0.166 on 1000.00; a third of
        // 2166.00 is 722.00; the rest, 1444.00, gains (149.8 - 139.3) / 139.3 = 0.075, 108.30.
        {"25May92", false, 1500 - 722, 1500 - 2000.0 / 3, 3000 - 1552.30, 3000 - 4000.0 / 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bought);
        Reset();
        Rpi(1990, 1, 119.5);
        Rpi(1992, 5, 139.3);
        Rpi(1992, 6, 139.3);
        Rpi(1995, 6, 149.8);
        const int s = Security("Ten", 100);
        Add(s, 'B', "01Jan90", 1000, 100, 1000);
        Add(s, 'B', c.bought, 500, 200, 1000);
        const int first = Add(s, 'S', "05Jun92", -500, 300, -1500);
        const int second = Add(s, 'S', "01Jun95", -1000, 300, -3000);
        ReportOf(s);
        EXPECT_NEAR(Allowable(first), c.first, 1e-9);
        EXPECT_NEAR(Trans(first).UnindexedGain, c.firstUnindexed, 1e-6);
        EXPECT_NEAR(Allowable(second), c.second, 1e-9);
        EXPECT_NEAR(Trans(second).UnindexedGain, c.secondUnindexed, 1e-6);
        EXPECT_EQ(Shows("(Matched sale: no indexation)"), c.tenDay);
        EXPECT_EQ(Shows("Indexation: |l Jan 90 to May 92"), !c.tenDay);
        EXPECT_EQ(Shows("Indexation: |l Jan 90 to Jun 95"), c.tenDay);
    }
}

// The law's matching of one security: a day's acquisitions are one acquisition and a day's
// disposals one disposal; the same day comes before the thirty days, in which earlier disposals
// are served first, by the earliest acquisitions first, and nothing is matched twice. Each case
// starts from 100 shares bought for 100.00 in 2015.
TEST_F(CgtPools, ADaysDealingsAreOneAndTheSameDayComesBeforeTheThirtyDays) {
    struct Tx {
        char type;
        const char* date;
        int time;
        double shares;
        double net; // cost of a purchase, proceeds of a sale
    };
    struct Case {
        const char* name;
        std::vector<Tx> records;
        std::vector<double> gains; // of the sales, in the order entered
        double poolShares;         // left at the end
        double poolCost;
    };
    const Case cases[] = {
        // The day's two purchases are one acquisition of 20 for 40.00: the sale of 10 costs
        // 20.00, whichever purchase was entered first.
        {"day's purchases, cheaper first",
         {{'B', "01Jun20", 0, 10, 10}, {'B', "01Jun20", 0, 10, 30}, {'S', "01Jun20", 0, -10, 50}},
         {30},
         110,
         120},
        {"day's purchases, dearer first",
         {{'B', "01Jun20", 0, 10, 30}, {'B', "01Jun20", 0, 10, 10}, {'S', "01Jun20", 0, -10, 50}},
         {30},
         110,
         120},
        // The purchase of 10Apr20 first serves the sale of its own day (5 at 25.00); the sale
        // of 01Apr20 takes the other 5 (25.00) and 5 from the pool (5.00).
        {"same day before thirty days",
         {{'S', "01Apr20", 0, -10, 100}, {'B', "10Apr20", 0, 10, 50}, {'S', "10Apr20", 0, -5, 100}},
         {70, 75},
         95,
         95},
        // Both sales have the purchase of 10Apr20 within their thirty days: the earlier sale
        // takes it (50.00), the later one the purchase of 15Apr20 (80.00); neither stays in
        // the pool.
        {"earlier sale first",
         {{'S', "01Apr20", 0, -10, 100},
          {'S', "05Apr20", 0, -10, 100},
          {'B', "10Apr20", 0, 10, 50},
          {'B', "15Apr20", 0, 10, 80}},
         {50, 20},
         100,
         100},
        // The sale of 10Apr20 takes its own day's purchase (50.00) and 5 from the pool (5.00):
        // its claim on the purchase of 12Apr20 comes after the earlier sale's (80.00).
        {"no overtaking",
         {{'S', "01Apr20", 0, -10, 100},
          {'B', "10Apr20", 0, 10, 50},
          {'S', "10Apr20", 0, -15, 150},
          {'B', "12Apr20", 0, 10, 80}},
         {20, 95},
         95,
         95},
        // The day's two sales are one disposal of 20 for 120.00 costing the day's purchase
        // (30.00) and 10 from the pool (10.00); each sale carries half the cost.
        {"day's sales",
         {{'S', "01Jun20", 900, -10, 50},
          {'B', "01Jun20", 1000, 10, 30},
          {'S', "01Jun20", 1100, -10, 70}},
         {30, 50},
         90,
         90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        const int s = Security("Law", 100);
        Add(s, 'B', "01Jan15", 100, 100, 100);
        std::vector<int> sales;
        for (const Tx& t : c.records) {
            const int n =
                AppendTransaction(s, t.type, t.date, t.shares, 0, t.type == 'S' ? -t.net : t.net);
            Trans(n).TimeCode = t.time;
            if (t.type == 'S') sales.push_back(n);
        }
        Sort();
        CurrentPortfolio.PriceDate = "01Jan21";
        Calc(s);
        ASSERT_EQ(sales.size(), c.gains.size());
        for (size_t k = 0; k < sales.size(); ++k) {
            EXPECT_NEAR(Trans(sales[k]).UnindexedGain, c.gains[k], 1e-9) << k;
            EXPECT_NEAR(engine_->Record(sales[k]).AllowableGain, c.gains[k], 1e-9) << k;
        }
        const TCgtPools& left = engine_->PoolsAt().back().Pools;
        EXPECT_NEAR(left.Shares(), c.poolShares, 1e-9);
        EXPECT_NEAR(left.TotalCost(), c.poolCost, 1e-9);
    }
    // The day's sales as one disposal: both transactions, their shares and proceeds.
    const TCgtDisposal& day = DisposalOf(CurrentPortfolio.Transactions->Count);
    EXPECT_EQ(day.Transactions.size(), 2u);
    EXPECT_NEAR(day.Quantity, 20, 1e-9);
    EXPECT_NEAR(day.Proceeds, 120, 1e-9);
    EXPECT_NEAR(day.AllowableGain, 80, 1e-9);
}

// Sales matched with purchases of the same day and of the following thirty days. The
// holding from Jan 05 cost 100p a share.
TEST_F(CgtPools, SalesAreMatchedWithPurchasesOfTheSameDayAndTheNextThirtyDays) {
    struct Tx {
        char type;
        const char* date;
        double shares, price;
    };
    struct Case {
        const char* name;
        bool company;
        std::vector<Tx> records;
        std::vector<double> gains; // of the sales, in order
        const char* note;
    };
    const char* const later = "Purchases within 30 days following sale are sold first";
    const Case cases[] = {
        // 300 at 200p and 700 at 250p: 600.00 + 1750.00 against 3000.00.
        {"several purchases",
         false,
         {{'S', "01Jun06", -1000, 300}, {'B', "05Jun06", 300, 200}, {'B', "10Jun06", 900, 250}},
         {650},
         later},
        // The first sale takes 300 of the purchase (600.00); the second the last 100 (200.00)
        // and 200 of the Jan 05 shares, newest first (200.00).
        {"one purchase, two sales",
         false,
         {{'S', "01Jun06", -300, 300}, {'S', "05Jun06", -300, 300}, {'B', "10Jun06", 400, 200}},
         {300, 500},
         later},
        // 200 at 200p the same day, then 300 at 250p: 400.00 + 750.00 against 1500.00.
        {"same day first",
         false,
         {{'B', "01Jun06", 200, 200}, {'S', "01Jun06", -500, 300}, {'B', "10Jun06", 500, 250}},
         {350},
         "Purchases on same day as sale are sold first"},
        // Thirty-one days later is too late: 500 of the Jan 05 shares.
        {"31 days",
         false,
         {{'S', "01Jun06", -500, 300}, {'B', "02Jul06", 500, 200}},
         {1000},
         nullptr},
        // A company matches with its pool at once; the sale is indexed from Jan 05:
        // (198.5 - 188.9) / 188.9 = 0.051, half of 1051.00.
        {"company",
         true,
         {{'S', "01Jun06", -500, 300}, {'B', "10Jun06", 500, 200}},
         {1000},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Rpi(2005, 1, 188.9);
        Rpi(2006, 6, 198.5);
        CurrentPortfolio.CompanyPortfolio = c.company;
        const int s = Security("Match", 300);
        Add(s, 'B', "01Jan05", 1000, 100, 1000);
        std::vector<int> sales;
        for (const Tx& t : c.records) {
            const int n = Add(s, t.type, t.date, t.shares, t.price, t.shares * t.price / 100);
            if (t.type == 'S') sales.push_back(n);
        }
        CurrentPortfolio.PriceDate = "01Jan07";
        ReportOf(s);
        ASSERT_EQ(sales.size(), c.gains.size());
        for (size_t k = 0; k < sales.size(); ++k)
            EXPECT_NEAR(Trans(sales[k]).UnindexedGain, c.gains[k], 1e-9) << k;
        if (c.company) {
            EXPECT_NEAR(Allowable(sales[0]), 1500 - 525.50, 1e-9);
        }
        if (c.note == nullptr) {
            EXPECT_FALSE(Shows("|li(Sale of "));
            continue;
        }
        const std::vector<std::string> part = From("|li(Sale of ", 2);
        ASSERT_EQ(part.size(), 2u);
        EXPECT_EQ(part[1], std::string("|li|li|li|li") + c.note);
    }
}

// Bought 1000 in Jan 95 for 1000.00 (indexed to Apr 98: (162.6 - 146.0) / 146.0 = 0.114,
// 1114.00), then 500 in Jan 00 for 1000.00 and 300 in Jan 01 for 300.00; 200 sold in Jan 03.
TEST_F(CgtPools, StatementListsTheAcquisitionsSince1998ThatAreStillHeld) {
    Rpi(1995, 1, 146.0);
    Rpi(1998, 4, 162.6);
    const int s = Security("List", 300);
    Add(s, 'B', "01Jan95", 1000, 100, 1000);
    Add(s, 'B', "01Jan00", 500, 200, 1000);
    Add(s, 'B', "01Jan01", 300, 100, 300);
    const int sale = Add(s, 'S', "01Jan03", -200, 300, -600);
    CurrentPortfolio.PriceDate = "01Jan05";
    ReportOf(s);
    // Newest first: 200 of the Jan 01 purchase.
    EXPECT_NEAR(Trans(sale).UnindexedGain, 600 - 200, 1e-9);
    EXPECT_EQ(From("|l |r 01Jan00: ", 4), (std::vector<std::string>{
                                              "|l |r 01Jan00: |n   500|l  shares|l |n    1000.00 ",
                                              "|l |r 01Jan01: |n   100|l  shares|l |n     100.00 ",
                                              "|l |l |l |l |+ |+ ",
                                              "|l |l |l |l |n    1114.00 |n    1100.00 ",
                                          }));
}

// A consolidation while a sale waits for its thirty-day purchase is shown in brackets and
// leaves the pools alone, so no holding is stated after it.
TEST_F(CgtPools, NoHoldingStatementAfterAConsolidationWhileASaleWaits) {
    const int s = Security("Cons", 3000);
    Add(s, 'B', "01Jan10", 1000, 100, 1000);
    const int sale = Add(s, 'S', "01Jun12", -500, 200, -1000);
    Add(s, 'N', "05Jun12", 50, 0, 0);
    Add(s, 'B', "20Jun12", 50, 2000, 1000);
    CurrentPortfolio.PriceDate = "01Jan13";
    ReportOf(s);
    EXPECT_EQ(From("|di05Jun12", 5),
              (std::vector<std::string>{
                  "|di05Jun12|li(Consolidation issue of 50 shares)",
                  "",
                  "|li|li(These replace existing 500 shares)",
                  "",
                  "|d 20Jun12|l Purchase of |n    50|l  shares at 2000p each|n    1000.00 ",
              }));
    // The repurchase, 500 shares at 200p before the consolidation, matches the sale.
    EXPECT_NEAR(Trans(sale).UnindexedGain, 0, 1e-9);
}

} // namespace

// The help's worked example of an individual's sale after April 2008: 1000 bought in Jan 15 for
// 2010.00 and 500 in Jun 16 for 1510.00 make a pool of 1500 shares costing 3520.00; 600 sold on
// 12Mar18 for 2388.00 net of costs; 100 bought back on 20Mar18 for 390.00. The sale takes those
// 100 first, then 500 of the pool: 3520.00 x 500 / 1500 = 1173.33, a gain of 824.67. The pool
// keeps 1000 shares at 2346.67, worth 4200.00 at 420p.
TEST_F(CgtPools, TheHelpPagesWorkedExampleTakesTheThirtyDaysThenThePool) {
    const int s = Security("Acme Holdings", 420);
    Add(s, 'B', "15Jan15", 1000, 200, 2010);
    Add(s, 'B', "10Jun16", 500, 300, 1510);
    const int sale = Add(s, 'S', "12Mar18", -600, 400, -2388);
    const int later = Add(s, 'B', "20Mar18", 100, 380, 390);
    CurrentPortfolio.PriceDate = "31Mar18";
    ReportOf(s);
    const TCgtDisposal& d = DisposalOf(sale);
    ASSERT_EQ(d.Matches.size(), 2u);
    EXPECT_EQ(d.Matches[0].Transaction, later);
    EXPECT_NEAR(d.Matches[0].Quantity, 100, 1e-9);
    EXPECT_NEAR(d.Matches[0].Cost, 390, 1e-9);
    EXPECT_EQ(d.Matches[1].Transaction, 0);
    EXPECT_NEAR(d.Matches[1].Quantity, 500, 1e-9);
    EXPECT_NEAR(d.Matches[1].Cost, 1173.33, 0.005);
    EXPECT_NEAR(d.AllowableCost, 1563.33, 0.005);
    EXPECT_NEAR(Trans(sale).UnindexedGain, 824.67, 0.005);
    EXPECT_NEAR(Allowable(sale), 824.67, 0.005);
    EXPECT_NEAR(Sec(s).GainIfSold, 4200 - 2346.67, 0.005);
}
