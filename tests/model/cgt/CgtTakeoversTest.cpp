#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CapitalGains.h"
#include "CgtTestSupport.h"
#include "Dates.h"
#include "HoldingTotals.h"

namespace {

const std::string Pound = "\xA3";

class CgtTakeovers : public TCgtTest {
protected:
    // The old security's takeover record: the first successor takes the proportion of the cost,
    // the cash proportion comes back as cash (price per old share, amount received).
    int TakenOver(int from, const char* date, int to, double proportion, double cash = 0,
                  double price = 0, double received = 0) {
        const int out = Add(from, 'K', date, 0, price, -received);
        Trans(out).Successors[1] = to;
        Trans(out).Ratios[RatioProportion(1)] = proportion;
        Trans(out).Ratios[RatioCashProportion] = cash;
        Sort();
        return out;
    }
    void AlsoTo(int out, int slot, int to, double proportion) {
        Trans(out).Successors[static_cast<size_t>(slot)] = to;
        Trans(out).Ratios[RatioProportion(slot)] = proportion;
    }
    int Demerged(int from, const char* date, int to, double kept) {
        const int out = Add(from, 'E', date, 0, 0, 0);
        Trans(out).Successors[1] = to;
        Trans(out).Ratios[RatioProportion(0)] = kept;
        Trans(out).Ratios[RatioProportion(1)] = 1 - kept;
        Sort();
        return out;
    }
    // The new security's record: newPer new shares for every oldPer old ones, the shares
    // received, their cost and the indexation carried with it.
    int From(int to, char kind, const char* date, int from, double oldPer, double newPer,
             double proportion, double shares, double cost, double indexation = 0) {
        const int in = Add(to, kind, date, shares, 0, cost);
        TTransactionRec& r = Trans(in);
        r.SecondAmount = cost + indexation;
        r.Successors[1] = from;
        r.Ratios[RatioQuantity(0)] = oldPer;
        r.Ratios[RatioQuantity(1)] = newPer;
        r.Ratios[RatioProportion(1)] = proportion;
        Sort();
        return in;
    }
    // Position of the first body line holding the text; -1 when none does.
    int LineOf(const std::string& text, int from = 0) const {
        const std::vector<std::string>& lines = report.BodyLines();
        for (size_t i = static_cast<size_t>(from); i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    bool HasLine(const std::string& line) const {
        const std::vector<std::string>& lines = report.BodyLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // True when every cell of the body lines from..to (both included) is italic.
    bool ItalicFromTo(int from, int to) const {
        const std::vector<std::string>& lines = report.BodyLines();
        if (from < 0 || to < from || static_cast<size_t>(to) >= lines.size()) return false;
        for (int k = from; k <= to; ++k) {
            const std::string& line = lines[static_cast<size_t>(k)];
            for (size_t at = line.find('|'); at != std::string::npos; at = line.find('|', at + 1))
                if (at + 2 >= line.size() || line[at + 2] != 'i') return false;
        }
        return true;
    }
    // True when the texts stand on body lines in this order.
    bool InOrder(const std::vector<std::string>& texts) const {
        int at = 0;
        for (const std::string& text : texts) {
            at = LineOf(text, at);
            if (at < 0) return false;
            ++at;
        }
        return true;
    }
};

TEST_F(CgtTakeovers, TakeoverApportionsTheCostBetweenTwoNewSecurities) {
    // 1000 shares costing 3000: 60% of the cost to Birch (1 for every 2 shares), 40% to Cedar
    // (2 for every 5). Birch's 500 shares then sell for 4500 against 1800.
    const int ash = Security("Ash", 100);
    const int birch = Security("Birch", 900);
    const int cedar = Security("Cedar", 500);
    Add(ash, 'B', "01Jan10", 1000, 300, 3000);
    const int out = TakenOver(ash, "01Jan12", birch, 0.6);
    AlsoTo(out, 2, cedar, 0.4);
    From(birch, 'k', "01Jan12", ash, 2, 1, 0.6, 500, 1800);
    From(cedar, 'k', "01Jan12", ash, 5, 2, 0.4, 400, 1200);
    const int sale = Add(birch, 'S', "01Jan13", -500, 900, -4500);

    ReportOf(ash);
    EXPECT_TRUE(HasLine("|d 01Jan12|l Company taken over"));
    EXPECT_TRUE(InOrder({"|l |2 Transfer 60% of cost to:", "|l |l |2 Birch|n    1800.00 ",
                         "|l |2 Transfer 40% of cost to:", "|l |l |2 Cedar|n    1200.00 "}));
    EXPECT_FALSE(Shows("Cash payment"));
    EXPECT_FALSE(Shows("Return "));
    EXPECT_FALSE(Shows("Holding of"));
    EXPECT_EQ(Sec(ash).GainIfSold, 0);

    ReportOf(birch);
    EXPECT_TRUE(InOrder({
        "|li    Takeover of:  Ash",
        "|li    Takeover by:  Birch",
        "|li    Takeover date:  01Jan12",
        "|li    The takeover gives 1 new share for every 2 existing shares.",
        "|li    The taken over proportion of the cost is 0.6 (60%).",
        "|li    The following transaction(s) are transaction(s) in",
        "|li    Ash that were made before the takeover.",
        "|di01Jan10|liPurchase of |ni 1000|li shares at 300p each|ni   3000.00 ",
        "|li    The previous transaction(s) are transaction(s) in",
        "|li    Ash that were made before the takeover.",
        "|d 01Jan12|l Takeover of|2 Ash|n    1800.00 ",
        "|l     The takeover gives 1 new share for every 2 original shares.",
        "|l     The taken over proportion of the cost is 0.6 (60%).",
        "|l     Original number: 1000 shares",
        "|l     Original cost: " + Pound + "3000.00",
        "|l     Taken over number:  ( 1000 x 1 / 2 ) = 500 shares",
        "|l     Taken over cost:  ( " + Pound + "3000.00 x 0.6 ) = " + Pound + "1800.00",
    }));
    // The closing block has no date line.
    EXPECT_EQ(LineOf("Takeover date:", LineOf("The previous transaction(s)") - 8), -1);
    EXPECT_FALSE(Shows("Add shares already held"));
    EXPECT_FALSE(Shows("Indexation:"));
    EXPECT_NEAR(Trans(sale).UnindexedGain, 4500 - 1800, 1e-9);

    ReportOf(cedar);
    EXPECT_TRUE(Shows("The takeover gives 2 new shares for every 5 existing shares."));
    EXPECT_TRUE(Shows("Taken over number:  ( 1000 x 2 / 5 ) = 400 shares"));
    // 400 shares at 500p against 1200.
    EXPECT_NEAR(Sec(cedar).GainIfSold, 2000 - 1200, 1e-9);
}

// Theta is priced in pounds, Iota in pence: Theta's history, worked through in Iota's terms,
// takes Iota's unit, and Iota's cost price follows.
TEST_F(CgtTakeovers, ATakeoverFromPoundsIntoPenceWorksThroughTheHistoryInPence) {
    const int theta = Security("Theta", 2.5);
    const int iota = Security("Iota", 250);
    Sec(theta).PriceDivisor = 1;
    Add(theta, 'B', "01Jan10", 1000, 2, 2000);
    TakenOver(theta, "01Jun15", iota, 1);
    const int in = From(iota, 'k', "01Jun15", theta, 1, 1, 1, 1000, 2000);
    Trans(in).Price = 200;
    const int sale = Add(iota, 'S', "01Jan16", -400, 250, -1000);

    ReportOf(iota);
    EXPECT_TRUE(Shows("|di01Jan10|liPurchase of |ni 1000|li shares at 200p each|ni   2000.00 "));
    EXPECT_NEAR(Trans(sale).UnindexedGain, 1000 - 800, 1e-9);
    THoldingTotals(CurrentPortfolio).RecalcSecurity(iota);
    EXPECT_NEAR(Sec(iota).NumberHeld, 600, 1e-9);
    EXPECT_NEAR(Sec(iota).BookCost, 1200, 1e-9);
    EXPECT_NEAR(Sec(iota).AverageCost, 200, 1e-9);
}

TEST_F(CgtTakeovers, CashPartOfATakeoverIsADisposalOfItsShareOfTheCost) {
    // 20% of the value comes as 30p a share: 300 against 20% of 1000. The other 80% of the
    // cost goes to Birch, whose 1000 shares later sell for 1200.
    const int ash = Security("Ash", 100);
    const int birch = Security("Birch", 120);
    Add(ash, 'B', "01Jan10", 1000, 100, 1000);
    const int out = TakenOver(ash, "01Jan12", birch, 0.8, 0.2, 30, 300);
    From(birch, 'k', "01Jan12", ash, 1, 1, 0.8, 1000, 800);
    const int sale = Add(birch, 'S', "01Jan13", -1000, 120, -1200);

    ReportOf(ash);
    EXPECT_TRUE(InOrder({"|l Cash payment for ", "|l Cost of cash:", "Company taken over",
                         "|l |2 Transfer 80% of cost to:", "|l |l |2 Birch|n     800.00 ",
                         "|l |2 Return 20% of cost as:", "|l |l |2 Cash payment|n     200.00 "}));
    EXPECT_NEAR(Trans(out).UnindexedGain, 300 - 200, 1e-9);
    EXPECT_EQ(Sec(ash).GainIfSold, 0);

    ReportOf(birch);
    EXPECT_TRUE(Shows("|d 01Jan12|l Takeover of|2 Ash|n     800.00 "));
    EXPECT_TRUE(Shows("Taken over cost:  ( " + Pound + "1000.00 x 0.8 ) = " + Pound + "800.00"));
    EXPECT_NEAR(Trans(sale).UnindexedGain, 1200 - 800, 1e-9);
}

TEST_F(CgtTakeovers, SmallCashPartOfATakeoverReducesTheCostOfSharesBoughtSince1998) {
    // 3% of the value comes as 60.00 on 1000 shares bought in 1999 for 1000.00: small, so no
    // disposal and no gain; its cost is its proceeds.
    const int ash = Security("Ash", 100);
    const int birch = Security("Birch", 100);
    Add(ash, 'B', "01Jan99", 1000, 100, 1000);
    const int out = TakenOver(ash, "01Jan03", birch, 0.97, 0.03, 6, 60);
    Calc(ash);
    const TCgtDisposal& cash = DisposalOf(out);
    EXPECT_TRUE(cash.Small.Small);
    EXPECT_FALSE(cash.Small.Disposal);
    EXPECT_NEAR(cash.AllowableCost, 60, 1e-9);
    EXPECT_NEAR(cash.AllowableGain, 0, 1e-9);
    EXPECT_NEAR(Trans(out).UnindexedGain, 0, 1e-9);
}

TEST_F(CgtTakeovers, DemergerSplitsTheCostAndTheNewSecurityKeepsItsOwnShares) {
    // Ash keeps 70% of its 2000 cost; Birch gets 1 share for every 2 and 30% of the cost (600),
    // beside the 200 shares costing 500 that it already held.
    const int ash = Security("Ash", 250);
    const int birch = Security("Birch", 200);
    Add(ash, 'B', "01Jan10", 1000, 200, 2000);
    Add(birch, 'B', "01Jun10", 200, 250, 500);
    Demerged(ash, "01Jan12", birch, 0.7);
    From(birch, 'e', "01Jan12", ash, 2, 1, 0.3, 500, 600);
    const int sellAsh = Add(ash, 'S', "01Jan13", -1000, 250, -2500);
    const int sellBirch = Add(birch, 'S', "01Jan13", -700, 200, -1400);

    ReportOf(ash);
    EXPECT_TRUE(
        InOrder({"|d 01Jan12|l Demerger of|l Birch", "|l |r |2 Deduct 30% of cost|n     600.00 "}));
    EXPECT_NEAR(Trans(sellAsh).UnindexedGain, 2500 - 1400, 1e-9);

    ReportOf(birch);
    EXPECT_TRUE(InOrder({
        "|li    Demerger from:  Ash",
        "|li    Demerger to    :  Birch",
        "|li    Demerger date:  01Jan12",
        "|li    The demerger gives 1 new share for every 2 existing shares.",
        "|li    The demerged proportion of the cost is 0.3 (30%).",
        "|li    Ash that were made before the demerger.",
        "|li    The previous transaction(s) are transaction(s) in",
        "|d 01Jan12|l Demerge from|2 Ash|n     600.00 ",
        "|l     Original cost: " + Pound + "2000.00",
        "|l     Demerged number:  ( 1000 x 1 / 2 ) = 500 shares",
        "|l     Demerged cost:  ( " + Pound + "2000.00 x 0.3 ) = " + Pound + "600.00",
        "|l     Add shares already held in Birch",
        "|l     Already held number: 200 shares",
        "|l     Already held indexed cost: " + Pound + "500.00",
    }));
    // Birch's own purchase stands before the block of Ash's transactions.
    EXPECT_LT(LineOf("Purchase of |n  200"), LineOf("Demerger from:  Ash"));
    // 700 shares for 1400 against 600 + 500.
    EXPECT_NEAR(Trans(sellBirch).UnindexedGain, 1400 - 1100, 1e-9);
}

TEST_F(CgtTakeovers, DemergerScalesTheCostOfEarlierPurchases) {
    // Between 1998 and 2008 a sale takes the latest purchase first, at its own cost: 400 of the
    // 1000 shares bought for 2000, of which the demerger left 70%, cost 560.
    const int ash = Security("Ash", 300);
    const int birch = Security("Birch", 100);
    Add(ash, 'B', "01Jan01", 1000, 200, 2000);
    Demerged(ash, "01Jan03", birch, 0.7);
    const int sale = Add(ash, 'S', "01Jan04", -400, 300, -1200);
    ReportOf(ash);
    EXPECT_NEAR(Trans(sale).UnindexedGain, 1200 - 560, 1e-9);
}

TEST_F(CgtTakeovers, ChainOfThreeEventsIsWorkedInNestedBlocks) {
    // Ash (1000 shares for 1000) demerges Birch: 1 for every 2 and 25% of the cost. Birch buys
    // 100 more for 400, then Cedar takes Birch over at 3 for 1: 1800 shares costing 650. Cedar
    // sells half, and Dogwood takes the other 900 over at 1 for every 3.
    const int ash = Security("Ash", 100);
    const int birch = Security("Birch", 100);
    const int cedar = Security("Cedar", 100);
    const int dogwood = Security("Dogwood", 300);
    Add(ash, 'B', "01Jan09", 1000, 100, 1000);
    Demerged(ash, "01Jan10", birch, 0.75);
    From(birch, 'e', "01Jan10", ash, 2, 1, 0.25, 500, 250);
    Add(birch, 'B', "01Jun10", 100, 400, 400);
    TakenOver(birch, "01Jan11", cedar, 1);
    From(cedar, 'k', "01Jan11", birch, 1, 3, 1, 1800, 650);
    const int sale = Add(cedar, 'S', "01Jun11", -900, 100, -900);
    TakenOver(cedar, "01Jan12", dogwood, 1);
    From(dogwood, 'k', "01Jan12", cedar, 3, 1, 1, 300, 325);

    ReportOf(cedar);
    EXPECT_TRUE(InOrder({
        "|li    Takeover of:  Birch",
        "|li    Takeover date:  01Jan11",
        "|li    Birch that were made before the takeover.",
        "|li    Demerger from:  Ash",
        "|li    Demerger date:  01Jan10",
        "|li    Ash that were made before the demerger.",
        "|di01Jan09|liPurchase of |ni 1000|li shares at 100p each|ni   1000.00 ",
        "|li    Demerger from:  Ash",
        "|li    The previous transaction(s) are transaction(s) in",
        "|di01Jan10|liDemerge from|2iAsh|ni    250.00 ",
        "|li    Demerged number:  ( 1000 x 1 / 2 ) = 500 shares",
        "|di01Jun10|liPurchase of |ni  100",
        "|li    Takeover of:  Birch",
        "|li    The previous transaction(s) are transaction(s) in",
        "|d 01Jan11|l Takeover of|2 Birch|n     650.00 ",
        "|l     Original number: 600 shares",
        "|l     Taken over number:  ( 600 x 3 / 1 ) = 1800 shares",
    }));
    // Birch's block stays italic after the block of Ash's history inside it has closed.
    const int outerClose = LineOf("|li    The previous", LineOf("|di01Jun10"));
    EXPECT_TRUE(ItalicFromTo(LineOf("|li    Demerger from:  Ash"), outerClose + 1));
    // Half of the 1800 shares for 900 against half of 650.
    EXPECT_NEAR(Trans(sale).UnindexedGain, 900 - 325, 1e-9);

    ReportOf(dogwood);
    EXPECT_TRUE(
        InOrder({"|li    Takeover of:  Cedar", "|li    Takeover of:  Birch",
                 "|li    Demerger from:  Ash", "Purchase of |ni 1000",
                 "|di01Jan10|liDemerge from|2iAsh", "|di01Jan11|liTakeover of|2iBirch",
                 "|liSale of     |ni  900", "|d 01Jan12|l Takeover of|2 Cedar|n     325.00 ",
                 "|l     Taken over number:  ( 900 x 1 / 3 ) = 300 shares"}));
    // The sale in Cedar's history keeps the gain Cedar's own run stored.
    EXPECT_NEAR(Trans(sale).UnindexedGain, 900 - 325, 1e-9);
    // 300 shares at 300p against the 325 left.
    EXPECT_NEAR(Sec(dogwood).GainIfSold, 900 - 325, 1e-9);
}

TEST_F(CgtTakeovers, ChainKeepsTheMiddleSecuritysOwnHoldingApartFromItsPredecessor) {
    // Birch bought 1000 shares for 1000 and 500 for 600; Ash, bought between them (400 for 800
    // and 200 for 500), is taken over by Birch 1 for every 2 at its whole cost: 300 Birch
    // shares for 1300. Birch then holds 1800 shares costing 2900, which Cedar takes over 1 for
    // 1. Cedar sells half for 1800 against 1450; the other half at 200p is worth 1800 more.
    const int ash = Security("Ash", 100);
    const int birch = Security("Birch", 100);
    const int cedar = Security("Cedar", 200);
    Add(ash, 'B', "01Jun09", 400, 200, 800);
    Add(birch, 'B', "01Jan10", 1000, 100, 1000);
    Add(ash, 'B', "01Mar11", 200, 250, 500);
    Add(birch, 'B', "01Jun11", 500, 120, 600);
    TakenOver(ash, "01Jan12", birch, 1);
    const int intoBirch = From(birch, 'k', "01Jan12", ash, 2, 1, 1, 300, 1300);
    TakenOver(birch, "01Jan14", cedar, 1);
    const int intoCedar = From(cedar, 'k', "01Jan14", birch, 1, 1, 1, 1800, 2900);
    const int sale = Add(cedar, 'S', "01Jan15", -900, 200, -1800);

    // Birch's own calculation and Cedar's agree on Birch's holding: 1500 + 600 / 2 shares,
    // 1000 + 600 + 800 + 500 in cost, all in the pool after 2008.
    for (const auto& [security, event] : {std::pair{birch, intoBirch}, {cedar, intoCedar}}) {
        SCOPED_TRACE(security);
        TCapGainsTaxReport& engine = NewEngine();
        engine.CalculateSecurity(security, event, 0, false, false, NoDateLimit, 0);
        EXPECT_NEAR(engine.Pools().Number[4], 1800, 1e-9);
        EXPECT_NEAR(engine.Pools().Cost[4], 2900, 1e-9);
        EXPECT_NEAR(engine.Pools().Shares(), 1800, 1e-9);
    }

    ReportOf(cedar);
    // Birch's own purchases stand before Ash's history, as in Birch's own calculation.
    EXPECT_TRUE(InOrder({
        "|li    Takeover of:  Birch",
        "Purchase of |ni 1000",
        "Purchase of |ni  500",
        "|li    Takeover of:  Ash",
        "|li    Takeover by:  Birch",
        "Purchase of |ni  400",
        "Purchase of |ni  200",
        "|li    Ash that were made before the takeover.",
        "Takeover of|2iAsh",
        "|li    Original number: 600 shares",
        "|li    Taken over number:  ( 600 x 1 / 2 ) = 300 shares",
        "|li    Add shares already held in Birch",
        "|li    Already held number: 1500 shares",
        "|li    Already held indexed cost: " + Pound + "1600.00",
        "|d 01Jan14|l Takeover of|2 Birch|n    2900.00 ",
    }));
    EXPECT_NEAR(Trans(sale).UnindexedGain, 1800 - 1450, 1e-9);
    EXPECT_NEAR(Sec(cedar).GainIfSold, 1800 - 1450, 1e-9);
}

TEST_F(CgtTakeovers, ChainIndexesTheMiddleSecuritysOwnHoldingUpToItsPredecessorsEvent) {
    // Birch's 1000 shares bought in January 1991 for 1000 are indexed to Ash's takeover in
    // January 1992 before Ash's history is worked: (120 - 110) / 110 = 0.091, 91.00. Ash's 400
    // shares bought in January 1990 for 800 gain (120 - 100) / 100 = 0.2, 160.00, and become
    // 200 Birch shares. Cedar takes the 1200 shares (2051 indexed) over in January 1994:
    // (140 - 120) / 120 = 0.167 of 2051 is 342.52 more.
    Rpi(1990, 1, 100);
    Rpi(1991, 1, 110);
    Rpi(1992, 1, 120);
    Rpi(1994, 1, 140);
    const int ash = Security("Ash", 100);
    const int birch = Security("Birch", 100);
    const int cedar = Security("Cedar", 200);
    Add(ash, 'B', "01Jan90", 400, 200, 800);
    Add(birch, 'B', "01Jan91", 1000, 100, 1000);
    TakenOver(ash, "01Jan92", birch, 1);
    const int intoBirch = From(birch, 'k', "01Jan92", ash, 2, 1, 1, 200, 800, 160);
    TakenOver(birch, "01Jan94", cedar, 1);
    const int intoCedar = From(cedar, 'k', "01Jan94", birch, 1, 1, 1, 1200, 1800, 593.52);
    struct Case {
        int security;
        int event;
        double indexedCost;
    };
    for (const Case& c : {Case{birch, intoBirch, 2051}, Case{cedar, intoCedar, 2393.52}}) {
        SCOPED_TRACE(c.security);
        TCapGainsTaxReport& engine = NewEngine();
        engine.CalculateSecurity(c.security, c.event, 0, false, false, NoDateLimit, 0);
        EXPECT_NEAR(engine.Pools().Number[2], 1200, 1e-9);
        EXPECT_NEAR(engine.Pools().Cost[2], c.indexedCost, 1e-9);
        EXPECT_NEAR(engine.Pools().Uncost[2], 1800, 1e-9);
    }
    ReportOf(cedar);
    EXPECT_TRUE(InOrder({"Purchase of |ni 1000", "0.091 x " + Pound + "1000.00",
                         "|li    Takeover of:  Ash", "Purchase of |ni  400",
                         "0.200 x " + Pound + "800.00", "|li    Already held number: 1000 shares",
                         "|li    Already held indexed cost: " + Pound + "1091.00",
                         "0.167 x " + Pound + "2051.00"}));
}

TEST_F(CgtTakeovers, ChainConvertsTheDeeperHistoryIntoEveryLaterSecuritysTerms) {
    // Between 1998 and 2008 a sale takes the latest acquisitions first, each at its own cost.
    // Birch's own 500 shares (1999, cost 1500) and Ash's 1000 (2000, cost 1000, taken over 1 for
    // 1) become 1000 and 2000 Cedar shares at 2 for 1. Cedar's sale of 1500 takes 1500 of Ash's
    // 2000 at 750: 3000 against 750, and 1000 shares costing 1500 and 500 costing 250 are left.
    const int ash = Security("Ash", 100);
    const int birch = Security("Birch", 100);
    const int cedar = Security("Cedar", 200);
    Add(birch, 'B', "01Jan99", 500, 300, 1500);
    Add(ash, 'B', "01Jan00", 1000, 100, 1000);
    TakenOver(ash, "01Jan02", birch, 1);
    From(birch, 'k', "01Jan02", ash, 1, 1, 1, 1000, 1000);
    TakenOver(birch, "01Jan04", cedar, 1);
    From(cedar, 'k', "01Jan04", birch, 1, 2, 1, 3000, 2500);
    const int sale = Add(cedar, 'S', "01Jan05", -1500, 200, -3000);
    ReportOf(cedar);
    EXPECT_TRUE(InOrder({"|l |r 01Jan99: |n  1000|l  shares|n    1500.00 ",
                         "|l |r 01Jan00: |n  2000|l  shares|n    1000.00 ",
                         "|l |r 01Jan00: |n  1500|l  shares|n     750.00 |n     750.00 ",
                         "|l |r 01Jan99: |n  1000|l  shares|n    1500.00 ",
                         "|l |r 01Jan00: |n   500|l  shares|n     250.00 "}));
    EXPECT_NEAR(Trans(sale).UnindexedGain, 3000 - 750, 1e-9);
}

TEST_F(CgtTakeovers, EarlierTakeoverOffTheChainComesInAtItsCarriedCost) {
    // Cedar took over Ash (500 shares for 1000) and later Birch (200 shares for 600). Only the
    // latest event is followed back; the earlier one adds its shares at the cost carried.
    const int ash = Security("Ash", 100);
    const int birch = Security("Birch", 100);
    const int cedar = Security("Cedar", 200);
    Add(ash, 'B', "01Jan09", 1000, 100, 1000);
    Add(birch, 'B', "01Jun09", 200, 300, 600);
    TakenOver(ash, "01Jan10", cedar, 1);
    From(cedar, 'k', "01Jan10", ash, 2, 1, 1, 500, 1000);
    TakenOver(birch, "01Jan12", cedar, 1);
    From(cedar, 'k', "01Jan12", birch, 1, 1, 1, 200, 600);
    const int sale = Add(cedar, 'S', "01Jan13", -350, 200, -700);
    ReportOf(cedar);
    EXPECT_FALSE(Shows("Takeover of:  Ash"));
    EXPECT_TRUE(InOrder(
        {"|d 01Jan10|l Takeover of|2 Ash|n    1000.00 ", "|li    Takeover of:  Birch",
         "Purchase of |ni  200", "|d 01Jan12|l Takeover of|2 Birch|n     600.00 ",
         "|l     Add shares already held in Cedar", "|l     Already held number: 500 shares",
         "|l     Already held indexed cost: " + Pound + "1000.00"}));
    // Half of 700 shares costing 1600.
    EXPECT_NEAR(Trans(sale).UnindexedGain, 700 - 800, 1e-9);
}

TEST_F(CgtTakeovers, DemergerInThePredecessorsHistoryReducesTheCostTakenOver) {
    // Ash (1000 shares for 1000) demerges Elm keeping 70% of its cost; Birch, which already held
    // 100 shares for 500, then takes Ash over 1 for 1 at the 700 left. Birch sells everything.
    const int ash = Security("Ash", 100);
    const int elm = Security("Elm", 100);
    const int birch = Security("Birch", 100);
    Add(ash, 'B', "01Jan09", 1000, 100, 1000);
    Add(birch, 'B', "01Jun09", 100, 500, 500);
    Demerged(ash, "01Jan10", elm, 0.7);
    From(elm, 'e', "01Jan10", ash, 1, 1, 0.3, 1000, 300);
    TakenOver(ash, "01Jan11", birch, 1);
    From(birch, 'k', "01Jan11", ash, 1, 1, 1, 1000, 700);
    const int sale = Add(birch, 'S', "01Jan12", -1100, 150, -1650);
    ReportOf(birch);
    EXPECT_TRUE(InOrder({"|li    Takeover of:  Ash", "|di01Jan10|liDemerger of|liElm",
                         "|li|ri|2iDeduct 30% of cost|ni    300.00 ",
                         "|d 01Jan11|l Takeover of|2 Ash|n     700.00 ",
                         "|l     Already held number: 100 shares"}));
    // 1650 against 700 + 500.
    EXPECT_NEAR(Trans(sale).UnindexedGain, 1650 - 1200, 1e-9);
    EXPECT_FALSE(Shows("Holding of"));
}

TEST_F(CgtTakeovers, RecordsCarriedIntoThePredecessorStayInItsItalicBlock) {
    // Ash's 400 shares (cost 400) came from the spouse on 01Jun09; Ash then bought 600 for 600.
    // Birch takes Ash over 1 for 1 at 1000 and sells the 1000 shares for 2000.
    const int ash = Security("Ash", 100);
    const int birch = Security("Birch", 200);
    const int gift = Add(ash, 'B', "01Jan09", 400, 100, 400);
    Trans(gift).TransferMark = "01Jun09";
    Trans(gift).BankFile = "hers";
    Trans(Add(ash, 't', "01Jun09", 400, 0, 0)).BankFile = "hers";
    Add(ash, 'B', "01Jan10", 600, 100, 600);
    TakenOver(ash, "01Jan11", birch, 1);
    From(birch, 'k', "01Jan11", ash, 1, 1, 1, 1000, 1000);
    const int sale = Add(birch, 'S', "01Jan12", -1000, 200, -2000);
    ReportOf(birch);
    EXPECT_TRUE(InOrder({"|li    Takeover of:  Ash",
                         "|li    The following transaction(s) are the transaction(s)",
                         "|di01Jan09|liPurchase of |ni  400|li shares at 100p each|ni    400.00 ",
                         "|li    The previous transaction(s) are the transaction(s)",
                         "|di01Jun09|liTransfer of |ni  400|li shares from spouse",
                         "|li      [Details of transferred shares are shown above in italics]",
                         "|di01Jan10|liPurchase of |ni  600|li shares at 100p each|ni    600.00 ",
                         "|li    The previous transaction(s) are transaction(s) in",
                         "|d 01Jan11|l Takeover of|2 Ash|n    1000.00 "}));
    // Ash's whole history, the transfer's own block inside it included, is italic.
    const int close = LineOf("|li    The previous transaction(s) are transaction(s) in");
    EXPECT_TRUE(ItalicFromTo(LineOf("|li    Takeover of:  Ash"), close));
    EXPECT_NEAR(Trans(sale).UnindexedGain, 2000 - 1000, 1e-9);
}

TEST_F(CgtTakeovers, TakeoverOfASecurityWithoutRecordsWritesNoBlock) {
    // Cedar held 100 shares for 100 and takes over Ash, of which the file holds no record: the
    // 1000 new shares come in at their carried cost of 1000, with no block of Ash's history.
    const int ash = Security("Ash", 100);
    const int cedar = Security("Cedar", 200);
    Add(cedar, 'B', "01Jan09", 100, 100, 100);
    From(cedar, 'k', "01Jan11", ash, 1, 1, 1, 1000, 1000);
    const int sale = Add(cedar, 'S', "01Jan12", -1100, 200, -2200);
    ReportOf(cedar);
    EXPECT_FALSE(Shows("Takeover of:  Ash"));
    EXPECT_FALSE(Shows("The previous transaction(s)"));
    EXPECT_FALSE(Shows("|li")); // nothing in italics
    EXPECT_TRUE(InOrder({"|d 01Jan09|l Purchase of |n   100|l  shares at 100p each|n     100.00 ",
                         "|d 01Jan11|l Takeover of|2 Ash|n    1000.00 ",
                         "|r Total held: |n  1100|l  shares|n    1100.00 "}));
    EXPECT_NEAR(Trans(sale).UnindexedGain, 2200 - 1100, 1e-9);
}

TEST_F(CgtTakeovers, StartFromNilClearsThePredecessorHistoryOnlyAfter2008) {
    struct Case {
        const char* takeover;
        const char* sale;
        bool cleared;
    };
    for (const Case c : {Case{"01Jan12", "01Jan13", true}, Case{"01Jan00", "01Jan01", false}}) {
        SCOPED_TRACE(c.takeover);
        CurrentPortfolio.InitEmpty();
        const int ash = Security("Ash", 100);
        const int birch = Security("Birch", 100);
        Add(ash, 'B', "01Jan99", 1000, 100, 1000);
        TakenOver(ash, c.takeover, birch, 1);
        From(birch, 'k', c.takeover, ash, 1, 1, 1, 1000, 1000);
        Add(birch, 'S', c.sale, -500, 150, -750);
        report.ClearReport();
        TCapGainsTaxReport& engine = NewEngine(true);
        engine.OutputOn = true;
        engine.StartFromNil = true;
        engine.CalculateSecurity(birch, 0, 0, false, false, NoDateLimit, 0);
        EXPECT_EQ(Shows("Takeover of:  Ash"), !c.cleared);
        EXPECT_EQ(Shows("Purchase of "), !c.cleared);
        // Cleared, the body starts again with the takeover line.
        if (c.cleared)
            EXPECT_EQ(LineOf("|l Takeover of|2 Ash"), 0);
        else
            EXPECT_TRUE(InOrder({"The previous transaction(s)", "|l Takeover of|2 Ash"}));
        EXPECT_TRUE(Shows("Sale of     |n   500"));
    }
}

TEST_F(CgtTakeovers, IndexationBefore1998IsCarriedThroughTheTakeover) {
    // 1000 shares bought for 1000 in January 1990, taken over 1 for 1 and sold for 2000 a year
    // after. The takeover dialog writes the indexation up to the takeover (or up to April 1998)
    // beside the cost.
    Rpi(1990, 1, 119.5);
    Rpi(1995, 1, 146.0);
    Rpi(1996, 1, 150.2);
    Rpi(1998, 4, 162.6);
    struct Case {
        const char* takeover;
        const char* sale;
        double carried;
        const char* takeoverCells;
        const char* until; // empty: no indexation lines
        double allowable;
    };
    const Case cases[] = {
        // (146.0 - 119.5) / 119.5 = 0.222: 222.00 up to the takeover; then (150.2 - 146.0) /
        // 146.0 = 0.029 of 1222.00 is 35.44 more.
        {"01Jan95", "01Jan96", 222, "|2 Ash|n    1222.00 ", "takeover", 2000 - 1257.44},
        // (162.6 - 119.5) / 119.5 = 0.361 up to April 1998, none after. The new shares are not
        // an acquisition of 2000: the sale takes the 1990 shares they stand for.
        {"01Jan00", "01Jan01", 361, "|2 Ash|l |n    1361.00 ", "05Apr98", 2000 - 1361},
        // A sale after 5 April 2008 has no indexation at all.
        {"01Jan00", "01Jan09", 361, "|2 Ash|l |n    1361.00 ", "", 2000 - 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.takeover) + " " + c.sale);
        CurrentPortfolio.InitEmpty();
        const int ash = Security("Ash", 100);
        const int birch = Security("Birch", 200);
        Add(ash, 'B', "01Jan90", 1000, 100, 1000);
        TakenOver(ash, c.takeover, birch, 1);
        const int in = From(birch, 'k', c.takeover, ash, 1, 1, 1, 1000, 1000, c.carried);
        const int sale = Add(birch, 'S', c.sale, -1000, 200, -2000);
        ReportOf(birch);
        EXPECT_TRUE(Shows(std::string("|l Takeover of") + c.takeoverCells));
        if (*c.until != 0) {
            const std::string indexed = Pound + std::to_string(1000 + int(c.carried)) + ".00";
            EXPECT_TRUE(InOrder({
                "|l     Original cost: " + Pound + "1000.00",
                "|l     Indexation: " + Pound + std::to_string(int(c.carried)) +
                    ".00  (for original share until " + c.until + ")",
                "|l     Indexed cost: " + indexed,
                "|l     Taken over cost:  ( " + indexed + " x 1.0 ) = " + indexed,
            }));
        } else {
            EXPECT_FALSE(Shows("Indexation: " + Pound));
        }
        EXPECT_NEAR(Trans(sale).UnindexedGain, 1000, 1e-9);
        EXPECT_NEAR(Allowable(sale), c.allowable, 1e-9);
        EXPECT_FALSE(Shows("Holding of"));
        EXPECT_EQ(Sec(birch).GainIfSold, 0);
        // The table's record keeps its amounts; only the working record carries the indexation.
        EXPECT_EQ(Trans(in).Cost, 1000);
    }
}

TEST_F(CgtTakeovers, IndexationCarriedWithoutTheOldHistoryStaysOutOfTheUnindexedCost) {
    // Ash's history is not in the file: Birch's 1000 shares of the 2000 takeover come in at
    // 1000 with 361 of indexation, 1361 in all. Each sale of 500 takes half of them: indexed
    // cost 680.50, unindexed cost 500. Sold for 550, then for 400: unindexed gains of 50 and
    // -100, where the indexation would have made losses of 130.50 and 280.50. An accumulation
    // dividend of 500 in between adds to both costs: 930.50 and 750 for each half.
    struct Case {
        double accumulation;
        double indexed; // cost of each sale
        double unindexed;
    };
    for (const Case c : {Case{0, 680.50, 500}, Case{500, 930.50, 750}}) {
        SCOPED_TRACE(c.accumulation);
        CurrentPortfolio.InitEmpty();
        const int ash = Security("Ash", 100);
        const int birch = Security("Birch", 80);
        From(birch, 'k', "01Jan00", ash, 1, 1, 1, 1000, 1000, 361);
        if (c.accumulation > 0) Add(birch, 'M', "01Jun00", 0, 0, c.accumulation);
        const int first = Add(birch, 'S', "01Jan01", -500, 110, -550);
        const int second = Add(birch, 'S', "01Jan02", -500, 80, -400);
        ReportOf(birch);
        EXPECT_NEAR(Trans(first).UnindexedGain, 550 - c.unindexed, 1e-9);
        EXPECT_NEAR(Trans(second).UnindexedGain, 400 - c.unindexed, 1e-9);

        TCapGainsTaxReport& engine = NewEngine();
        engine.CalculateSecurity(birch, first, 0, false, false, NoDateLimit, 0);
        EXPECT_NEAR(engine.Pools().Number[3], 500, 1e-9);
        EXPECT_NEAR(engine.Pools().Cost[3], c.indexed, 1e-9);
        EXPECT_NEAR(engine.Pools().Uncost[3], c.unindexed, 1e-9);
    }
}

TEST_F(CgtTakeovers, EleventhLevelOfAChainIsLeftOutAndReported) {
    // Twelve securities, each taken over 1 for 1 by the next at the same cost of 100: the
    // report of the last follows ten levels back; the eleventh event comes in as it stands.
    std::vector<int> chain;
    for (int k = 0; k < 12; ++k)
        chain.push_back(Security("S" + std::to_string(k), 150));
    Add(chain[0], 'B', "01Jan10", 100, 100, 100);
    for (size_t k = 1; k < chain.size(); ++k) {
        const std::string date = AddDaysToText("01Jan11", static_cast<int>(k));
        TakenOver(chain[k - 1], date.c_str(), chain[k], 1);
        From(chain[k], 'k', date.c_str(), chain[k - 1], 1, 1, 1, 100, 100);
    }
    ReportOf(chain[10]);
    EXPECT_FALSE(Shows("NB: Too many"));
    ReportOf(chain[11]);
    EXPECT_TRUE(Shows("NB: Too many earlier takeovers and demergers: only the latest 10 are "
                      "followed."));
    EXPECT_TRUE(Shows("|li    Takeover of:  S1"));
    EXPECT_FALSE(Shows("Takeover of:  S0"));
    EXPECT_NEAR(Sec(chain[11]).GainIfSold, 150 - 100, 1e-9);
}

} // namespace
