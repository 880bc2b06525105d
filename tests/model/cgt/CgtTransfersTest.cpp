#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CapitalGains.h"
#include "CgtTestSupport.h"
#include "Dates.h"
#include "PresentationSettings.h"

namespace {

class CgtTransfers : public TCgtTest {
protected:
    // A record carried in by a transfer from the portfolio "hers" on the date.
    static void CarriedIn(int n, const char* transferDate) {
        Trans(n).TransferMark = transferDate;
        Trans(n).BankFile = "hers";
    }
    int Counterpart(int security, const char* date, double shares) {
        const int t = Add(security, 't', date, shares, 0, 0);
        Trans(t).BankFile = "hers";
        return t;
    }
    // A silent run that copies into, or removes from, the second portfolio what the transfer on
    // the date takes, for its security 3 and under the file name "mine".
    bool Mirror(int security, TMirrorMode mode, const char* date) {
        TCapGainsTaxReport& engine = NewEngine();
        engine.Mirror = mode;
        engine.MirrorDate = date;
        engine.MirrorName = "mine";
        engine.MirrorSecurity = 3;
        engine.CalcSecurity(security, NoDateLimit, 0);
        return !engine.MirrorFull;
    }
    // A portfolio that holds 1000 shares from 1990 and 500 from 1995 in its 1982-1998 pool and
    // 400 from 2001, becomes a business asset in 2002 and transfers 1150 shares in 2005.
    int GiverWithTransfer() {
        const int s = Security("Given", 300);
        Add(s, 'B', "01Jan90", 1000, 100, 1000);
        Add(s, 'B', "01Jun95", 500, 200, 1000);
        Add(s, 'B', "01Jan01", 400, 250, 1000);
        Add(s, 'Z', "01Jan02", 0, 0, 0);
        const int t = Add(s, 'T', "01Jun05", -1150, 0, 0);
        Trans(t).BankFile = "mine";
        return s;
    }
};

TEST_F(CgtTransfers, SpousesPre1998HistoryCarriesItsIndexedCostIntoTheSale) {
    // The spouse's 1990 and 1992 purchases come in on 01Jun96 and are indexed along their own
    // history: Jan90 to Jun92 0.166 on 1000 (166.00); Jun92 to Jun96 0.098 on 2166 (212.27), so
    // 2378.27 arrives with the shares; Jun96 to Jun97 0.029 (68.97) gives 2447.24 at the sale.
    Rpi(1990, 1, 119.5);
    Rpi(1992, 6, 139.3);
    Rpi(1996, 6, 153.0);
    Rpi(1997, 6, 157.5);
    const int s = Security("Gift", 300);
    CarriedIn(Add(s, 'B', "01Jan90", 1000, 100, 1000), "01Jun96");
    CarriedIn(Add(s, 'B', "01Jun92", 500, 200, 1000), "01Jun96");
    Counterpart(s, "01Jun96", 1500);
    const int sale = Add(s, 'S', "01Jun97", -1500, 300, -4500);
    const std::vector<std::string> lines = ReportOf(s);

    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("|li- - -", 0), 0u); // the block opens the report
    EXPECT_TRUE(Shows("|li    The following transaction(s) are the transaction(s)"));
    EXPECT_TRUE(Shows("|li    transferred from spouse on 01Jun96"));
    EXPECT_TRUE(Shows("|di01Jan90|liPurchase of |ni 1000|li shares at 100p each|ni   1000.00 "));
    EXPECT_TRUE(Shows("|li    The previous transaction(s) are the transaction(s)"));
    EXPECT_TRUE(Shows("|d 01Jun96|l Transfer of |n  1500|l  shares from spouse"));
    EXPECT_TRUE(Shows("|l       [Details of transferred shares are shown above in italics]"));
    EXPECT_TRUE(Shows("|r Total held: |n  1500|l  shares|n    2378.27 "));
    EXPECT_NEAR(Trans(sale).UnindexedGain, 4500 - 2000, 1e-9);
    EXPECT_NEAR(Allowable(sale), 4500 - 2447.24, 1e-6);
}

TEST_F(CgtTransfers, OwnEarlierSharesAreIndexedOnceAcrossACarriedInHistory) {
    // Own 500 shares of Feb91 (500) are indexed to the transfer on 01Jun96 by
    // (153.0 - 130.9) / 130.9 = 0.169: 584.50. The spouse's history is indexed on its own to
    // 2378.27 (as above), so 2000 shares cost 2962.77 on 01Jun96; Jun96 to Jun97 0.029 adds
    // 85.92: 3048.69 against 6000, a gain of 2951.31. The holding comes back whether or not the
    // counterpart record closes the block, and also when nothing follows the carried-in records.
    Rpi(1990, 1, 119.5);
    Rpi(1991, 2, 130.9);
    Rpi(1992, 6, 139.3);
    Rpi(1996, 6, 153.0);
    Rpi(1997, 6, 157.5);
    struct Case {
        bool counterpart;
        bool sale; // of all 2000 shares on 01Jun97 for 6000; else valued at 300p on 01Jun97
    };
    for (const Case c : {Case{true, true}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(std::string(c.counterpart ? "counterpart" : "none") +
                     (c.sale ? ", sale" : ""));
        CurrentPortfolio.InitEmpty();
        const int s = Security("Gift", 300);
        Add(s, 'B', "01Feb91", 500, 100, 500);
        CarriedIn(Add(s, 'B', "01Jan90", 1000, 100, 1000), "01Jun96");
        CarriedIn(Add(s, 'B', "01Jun92", 500, 200, 1000), "01Jun96");
        if (c.counterpart) Counterpart(s, "01Jun96", 1500);
        const int sale = c.sale ? Add(s, 'S', "01Jun97", -2000, 300, -6000) : 0;
        CurrentPortfolio.PriceDate = "01Jun97";
        ReportOf(s);
        EXPECT_TRUE(Shows("Add: |2 0.169 x \xA3"
                          "500.00|n      84.50 "));
        EXPECT_TRUE(Shows("0.166 x \xA3"
                          "1000.00|ni    166.00 "));
        EXPECT_TRUE(Shows("0.098 x \xA3"
                          "2166.00|ni    212.27 "));
        // Italic when no counterpart record closes the block.
        EXPECT_TRUE(Shows("0.029 x \xA3"
                          "2962.77"));
        EXPECT_TRUE(Shows("|li    The following transaction(s) are the transaction(s)"));
        if (c.counterpart) {
            EXPECT_TRUE(Shows("|r Total held: |n  2000|l  shares|n    2962.77 "));
            EXPECT_TRUE(Shows("|li    The previous transaction(s) are the transaction(s)"));
        }
        if (c.sale) {
            EXPECT_NEAR(Trans(sale).UnindexedGain, 6000 - 2500, 1e-9);
            EXPECT_NEAR(Allowable(sale), 2951.31, 1e-6);
        } else {
            EXPECT_NEAR(Sec(s).GainIfSold, 2951.31, 1e-6);
        }
    }
}

TEST_F(CgtTransfers, HoldingFromBefore1982MeetsACarriedInHistoryRebasedAndIndexed) {
    // Both parts are revalued at 80p and indexed from Mar82 to the transfer in Jun90 by
    // (126.7 - 79.44) / 79.44 = 0.595: own 1000 shares 800 + 476.00, the spouse's 500 shares
    // 400 + 238.00, together 1914.00 on 01Jun90.
    Rpi(1982, 3, 79.44);
    Rpi(1990, 6, 126.7);
    const int s = Security("Old", 300, 80);
    Add(s, 'B', "01Jan80", 1000, 50, 500);
    CarriedIn(Add(s, 'B', "01Jan79", 500, 40, 200), "01Jun90");
    Counterpart(s, "01Jun90", 500);
    ReportOf(s);
    EXPECT_TRUE(Shows("0.595 x \xA3"
                      "800.00"));
    EXPECT_TRUE(Shows("0.595 x \xA3"
                      "400.00"));
    EXPECT_TRUE(Shows("|r Pre  82: |n  1500|l  shares|n    1914.00 "));
}

TEST_F(CgtTransfers, CarriedInRecordsWithoutCounterpartCloseTheirBlock) {
    // No counterpart record follows the spouse's purchase: the block closes with the same lines
    // before the next record or, with none, before the holding is valued; what follows is
    // upright again.
    MiscPres.ShowSpouse = false;
    struct Case {
        bool sale;
        const char* next;
    };
    for (const Case c : {Case{true, "|d 01Mar05|l Sale of     |n   400|l  shares at 300p each"},
                         Case{false, "|d 01Jan05|l Holding of|n  1000|l  shares at 300p each"}}) {
        SCOPED_TRACE(c.next);
        CurrentPortfolio.InitEmpty();
        const int s = Security("Gift", 300);
        CarriedIn(Add(s, 'B', "01Jun03", 1000, 100, 1000), "01Jan05");
        if (c.sale) Add(s, 'S', "01Mar05", -400, 300, -1200);
        CurrentPortfolio.PriceDate = "01Jan05";
        const std::vector<std::string> lines = ReportOf(s);

        size_t close = 0;
        while (close < lines.size() && lines[close].find("The previous") == std::string::npos)
            ++close;
        ASSERT_GE(close, 2u);
        ASSERT_LT(close + 5, lines.size());
        EXPECT_NE(lines[close - 2].find("|di01Jun03|liPurchase of |ni 1000"), std::string::npos);
        EXPECT_EQ(lines[close - 1].rfind("|li- - -", 0), 0u);
        EXPECT_EQ(lines[close], "|li    The previous transaction(s) are the transaction(s)");
        EXPECT_EQ(lines[close + 1], "|li    transferred from hers on 01Jan05");
        EXPECT_EQ(lines[close + 2].rfind("|li- - -", 0), 0u);
        EXPECT_EQ(lines[close + 3], "");
        EXPECT_EQ(lines[close + 4], "");
        EXPECT_EQ(lines[close + 5].rfind(c.next, 0), 0u) << lines[close + 5];
        for (size_t k = close + 5; k < lines.size(); ++k)
            EXPECT_EQ(lines[k].find("|li"), std::string::npos) << lines[k];
    }
}

TEST_F(CgtTransfers, TransferBlockNamesTheOtherFileAndFollowsEarlierLines) {
    MiscPres.ShowSpouse = false;
    const int s = Security("Gift", 300);
    Add(s, 'B', "01Jan05", 200, 100, 200);
    CarriedIn(Add(s, 'B', "01Jun03", 1000, 100, 1000), "01Jun06");
    Counterpart(s, "01Jun06", 1000);
    const std::vector<std::string> lines = ReportOf(s);

    size_t open = 0;
    while (open < lines.size() && lines[open].find("The following") == std::string::npos)
        ++open;
    ASSERT_GE(open, 4u);
    ASSERT_LT(open, lines.size());
    EXPECT_NE(lines[open - 4], "");
    EXPECT_EQ(lines[open - 3], "");
    EXPECT_EQ(lines[open - 2], "");
    EXPECT_EQ(lines[open - 1].rfind("|li- - -", 0), 0u);
    EXPECT_EQ(lines[open + 1], "|li    transferred from hers on 01Jun06");
    EXPECT_TRUE(Shows("|d 01Jun06|l Transfer of |n  1000|l  shares from hers"));
}

TEST_F(CgtTransfers, CounterpartOfATransferIsNoAcquisition) {
    // A 1984 sale identifies post-1982 acquisitions first: it must take the spouse's 1982
    // purchase (cost 1000), not the counterpart record of the transfer (no cost).
    const int s = Security("Early", 300, 80);
    CarriedIn(Add(s, 'B', "01Jun82", 1000, 100, 1000), "01Jan84");
    Counterpart(s, "01Jan84", 1000);
    const int sale = Add(s, 'S', "01Mar84", -1000, 300, -3000);
    ReportOf(s);
    EXPECT_NEAR(Trans(sale).UnindexedGain, 3000 - 1000, 1e-9);

    // After 1998 the holding statement lists the 1000 carried-in shares once.
    CurrentPortfolio.InitEmpty();
    const int later = Security("Later", 300);
    CarriedIn(Add(later, 'B', "01Jun03", 1000, 100, 1000), "01Jan05");
    Counterpart(later, "01Jan05", 1000);
    Add(later, 'S', "01Mar05", -400, 300, -1200);
    ReportOf(later);
    EXPECT_TRUE(Shows("|r 01Jun03: |n   600|l  shares|n     600.00 "));
    EXPECT_FALSE(Shows("|r 01Jan05: "));
}

TEST_F(CgtTransfers, CounterpartOnTheDayOfASaleLeavesItToTheThirtyDayRule) {
    // The sale of 400 on the day the shares arrive is matched by the repurchase 14 days later
    // (1200 - 1000), not paired with the counterpart record.
    const int s = Security("Sameday", 300);
    CarriedIn(Add(s, 'B', "01Jun03", 1000, 100, 1000), "01Jan05");
    Counterpart(s, "01Jan05", 1000);
    const int sale = Add(s, 'S', "01Jan05", -400, 300, -1200);
    Add(s, 'B', "15Jan05", 400, 250, 1000);
    ReportOf(s);
    EXPECT_NEAR(Trans(sale).UnindexedGain, 200, 1e-9);
}

TEST_F(CgtTransfers, TransferOutCopiesTheAcquisitionsItTakesAndTheirRemoval) {
    const int s = GiverWithTransfer();
    Add(s, 'Y', "01Jan07", 0, 0, 0); // after the transfer: stays with the giver
    const int t = CurrentPortfolio.Transactions->Count - 1;
    TTransactions& other = *SecondPortfolio.Transactions;
    other.InsertEntry(1);
    other.At(1).SecurityNo = 1;
    other.At(1).TypeLetter = 'B';
    other.At(1).DateText = "01Jan04";

    ASSERT_TRUE(Mirror(s, TMirrorMode::Add, "01Jun05"));
    // The 2001 purchase is taken first (last in, first out), then 750 of the 1500 pooled shares:
    // half of each pooled purchase at half its cost. The business-asset change goes along.
    struct Copy {
        const char* date;
        char type;
        double shares;
        double price;
        double cost;
    };
    const Copy copies[] = {{"01Jan02", 'Z', 0, 0, 0},
                           {"01Jan01", 'B', 400, 250, 1000},
                           {"01Jan90", 'B', 500, 100, 500},
                           {"01Jun95", 'B', 250, 200, 500}};
    ASSERT_EQ(other.Count, 5);
    for (int k = 0; k < 4; ++k) {
        const Copy& c = copies[k];
        const TTransactionRec& r = other.At(k + 2);
        SCOPED_TRACE(c.date);
        EXPECT_EQ(r.DateText, c.date);
        EXPECT_EQ(r.TypeLetter, c.type);
        EXPECT_EQ(r.SecurityNo, 3);
        EXPECT_EQ(r.TransferMark, "01Jun05");
        EXPECT_EQ(r.BankFile, "mine");
        EXPECT_NEAR(r.Shares, c.shares, 1e-9);
        EXPECT_NEAR(r.Price, c.price, 1e-9);
        EXPECT_NEAR(r.Cost, c.cost, 1e-9);
    }
    EXPECT_EQ(SecondPortfolio.PriceDate, "01Jun05");
    // The transfer carries the cost of what it took: 1000 + 500 + 500.
    EXPECT_NEAR(Trans(t).UnindexedGain, -2000, 1e-9);

    ASSERT_TRUE(Mirror(s, TMirrorMode::Delete, "01Jun05"));
    ASSERT_EQ(other.Count, 1);
    EXPECT_EQ(other.At(1).DateText, "01Jan04");
}

TEST_F(CgtTransfers, TransferIntoAPortfolioWithoutRoomIsRefused) {
    // Room is needed for one record per record of the security (five here): four copies and
    // the counterpart that follows them.
    struct Case {
        int held;
        bool copied;
        int after;
    };
    for (const Case c : {Case{MaxTransactions - 5, true, MaxTransactions - 1},
                         Case{MaxTransactions - 4, false, MaxTransactions - 4}}) {
        SCOPED_TRACE(c.held);
        CurrentPortfolio.InitEmpty();
        SecondPortfolio.InitEmpty();
        const int s = GiverWithTransfer();
        TTransactions& other = *SecondPortfolio.Transactions;
        while (other.Count < c.held)
            other.InsertEntry(other.Count + 1);
        EXPECT_EQ(Mirror(s, TMirrorMode::Add, "01Jun05"), c.copied);
        EXPECT_EQ(other.Count, c.after);
    }
}

TEST_F(CgtTransfers, CapitalRepaymentOrRightsSaleReducesCostOrIsAPartDisposal) {
    Rpi(1995, 1, 146.0);
    Rpi(1998, 4, 162.6);
    struct Case {
        char type;
        int election;
        const char* first; // the purchase, 1000 shares
        double firstCost;
        const char* second; // a later purchase of 1000 shares for 2000; none when empty
        const char* date;   // the receipt of 2500 or 3000
        double price;       // share price at the repayment
        double received;
        std::vector<std::string> note;
        double gain;     // of the receipt
        double saleGain; // of the sale of the whole holding for 9000 a year later
    };
    const Case cases[] = {
        // 4% and under 3000: the cost falls from 10000 to 7500.
        {'A',
         0,
         "01Jan09",
         10000,
         "",
         "01Jan10",
         6000,
         2500,
         {"Current price is 6000p",
          "Current value of 1000 shares at 6000p each is \xA3"
          "60000.00",
          "Total value of shares and capital is ( \xA3"
          "60000.00 + \xA3"
          "2500.00 ) = \xA3"
          "62500.00",
          "This return of \xA3"
          "2500.00 is 4% of the total value.",
          "Amount is under both \xA3"
          "3000 and 5% of the total value.",
          "Do not treat as a disposal for CGT purposes."},
         0,
         9000 - 7500},
        // 55.6%: a part disposal with 2500 / 4500 of the cost, 5555.56; 4444.44 stays.
        {'A',
         0,
         "01Jan09",
         10000,
         "",
         "01Jan10",
         200,
         2500,
         {"Current value of 1000 shares at 200p each is \xA3"
          "2000.00",
          "This return of \xA3"
          "2500.00 is 55.6% of the total value.",
          "Amount is not under both \xA3"
          "3000 and 5% of the total value.",
          "Treat as a disposal for CGT purposes.",
          "Total cost of shares is \xA3"
          "10000.00",
          "Deemed cost of capital is ( 2500.00 / 4500.00 x \xA3"
          "10000.00 ) = \xA3"
          "5555.56"},
         2500 - 10000.0 * 2500 / 4500,
         9000 - 10000.0 * 2000 / 4500},
        // Two pools in 2005: the 1995 pool indexed to Apr98 by 0.114 (1114.00, 1000.00 before
        // indexation) and the 2001 purchase (2000.00); each gives 3000 / 5000 of its cost,
        // 1868.40 in all, of which 1800.00 before indexation.
        {'A',
         0,
         "01Jan95",
         1000,
         "01Jan01",
         "01Jan05",
         100,
         3000,
         {"Total value of shares and capital is ( \xA3"
          "2000.00 + \xA3"
          "3000.00 ) = \xA3"
          "5000.00",
          "This return of \xA3"
          "3000.00 is 60% of the total value.",
          "Total cost of shares is ( \xA3"
          "1114.00 + \xA3"
          "2000.00 ) = \xA3"
          "3114.00",
          "Deemed cost of capital is ( 3000.00 / 5000.00 x \xA3"
          "3114.00 ) = \xA3"
          "1868.40"},
         3000 - 1800,
         0},
        // The same 55.6% from a sale of rights, elected not to be a disposal: a cost reduction.
        {'L',
         2,
         "01Jan09",
         10000,
         "",
         "01Jan10",
         200,
         2500,
         {"Total value of shares and rights is ( \xA3"
          "2000.00 + \xA3"
          "2500.00 ) = \xA3"
          "4500.00",
          "This sale of \xA3"
          "2500.00 is 55.6% of the total value.",
          "Amount is not under both \xA3"
          "3000 and 5% of the total value.",
          "Elect not to treat as a disposal for CGT purposes."},
         0,
         9000 - 7500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date + std::string(" ") + c.note.back());
        CurrentPortfolio.InitEmpty();
        const int s = Security("Repaid", 100);
        Add(s, 'B', c.first, 1000, c.firstCost / 10, c.firstCost);
        if (*c.second != 0) Add(s, 'B', c.second, 1000, 200, 2000);
        const int repayment = Add(s, c.type, c.date, 0, c.price, -c.received);
        Trans(repayment).CGTTreatment = c.election;
        const int sale = *c.second == 0 ? Add(s, 'S', "01Jan11", -1000, 900, -9000) : 0;
        ReportOf(s);
        for (const std::string& line : c.note)
            EXPECT_TRUE(Shows(line)) << line;
        EXPECT_NEAR(Trans(repayment).UnindexedGain, c.gain, 1e-6);
        if (sale != 0) {
            EXPECT_NEAR(Trans(sale).UnindexedGain, c.saleGain, 1e-6);
        }
    }
}

TEST_F(CgtTransfers, ScripIssueInEachEra) {
    struct Case {
        char type;
        const char* line;
        const char* issue;
        double issued;
        bool later; // a second purchase, 1000 shares in 2001 for 2000
        const char* sold;
        double gain;
    };
    const Case cases[] = {
        // Pooled before 1998: 1100 shares cost 1000.
        {'C', "|l Scrip issue|n   100|l  shares", "01Jan96", 100, false, "01Jan97", 2200 - 1000},
        // The 2001 purchase grows to 1100 shares with the 1-for-10 issue and is sold first,
        // at its whole cost; counting only its 1000 shares would take 100 pooled ones as well.
        {'F', "|l Free issue|n   200|l  shares", "01Jan03", 200, true, "01Jan05", 2200 - 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.issue);
        CurrentPortfolio.InitEmpty();
        const int s = Security("Scrip", 100);
        Add(s, 'B', "01Jan95", 1000, 100, 1000);
        if (c.later) Add(s, 'B', "01Jan01", 1000, 200, 2000);
        Add(s, c.type, c.issue, c.issued, 0, 0);
        const int sale = Add(s, 'S', c.sold, -1100, 200, -2200);
        ReportOf(s);
        EXPECT_TRUE(Shows(c.line));
        EXPECT_NEAR(Trans(sale).UnindexedGain, c.gain, 1e-9);
    }
}

TEST_F(CgtTransfers, CapitalEventInACarriedInHistoryLeavesTheOwnPurchasesAlone) {
    // Own 1000 shares of 2001 cost 1000. The spouse's 500 of 2002 (cost 1000) double in a 1-for-1
    // scrip issue, or become 250 in a consolidation, or keep 60% of their cost (600) in a
    // demerger, before they come in on 01Jan04; only they change. A sale in 2005 at 200p takes
    // the latest acquisitions first: all the spouse's shares, then 500 of the own purchase at
    // 1p a share (500). The own 500 left cost 500.
    struct Case {
        char type;
        double shares;
        double held;            // the spouse's shares when they come in
        const char* spouseLine; // the spouse's acquisitions' cost line
        double spouseCost;
        double sold;
    };
    const Case cases[] = {
        {'C', 500, 1000, "|r 01Jan02: |n  1000|l  shares|n    1000.00 ", 1000, 1500},
        {'N', 250, 250, "|r 01Jan02: |n   250|l  shares|n    1000.00 ", 1000, 750},
        {'E', 0, 500, "|r 01Jan02: |n   500|l  shares|n     600.00 ", 600, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CurrentPortfolio.InitEmpty();
        const int s = Security("Mixed", 200);
        const int split = Security("Split", 100);
        Add(s, 'B', "01Jan01", 1000, 100, 1000);
        CarriedIn(Add(s, 'B', "01Jan02", 500, 200, 1000), "01Jan04");
        const int event = Add(s, c.type, "01Mar03", c.shares, 0, 0);
        CarriedIn(event, "01Jan04");
        if (c.type == 'E') {
            Trans(event).Successors[1] = split;
            Trans(event).Ratios[RatioProportion(0)] = 0.6;
            Trans(event).Ratios[RatioProportion(1)] = 0.4;
        }
        Counterpart(s, "01Jan04", c.held);
        const int sale = Add(s, 'S', "01Jan05", -c.sold, 200, -2 * c.sold);
        ReportOf(s);
        EXPECT_TRUE(Shows(c.spouseLine));
        EXPECT_TRUE(Shows("|r 01Jan01: |n   500|l  shares|n     500.00 "));
        EXPECT_NEAR(Trans(sale).UnindexedGain, 2 * c.sold - c.spouseCost - 500, 1e-9);
        EXPECT_NEAR(Sec(s).GainIfSold, 1000 - 500, 1e-9);
    }
}

TEST_F(CgtTransfers, AssetStatusChangesCountTheDaysOfEachKindFrom1998) {
    // Business from Jun97 (no days counted before 06Apr98); non-business on 01Jan01 after 1001
    // business days; business again the same day, which counts 1 non-business day; 730 more
    // business days to the sale.
    const int s = Security("Status", 100);
    Add(s, 'B', "01Jan97", 1000, 100, 1000);
    Add(s, 'Z', "01Jun97", 0, 0, 0);
    const int y = Add(s, 'Y', "01Jan01", 0, 0, 0);
    const int z = Add(s, 'Z', "01Jan01", 0, 0, 0);
    Trans(y).TimeCode = 900;
    Trans(z).TimeCode = 1000;
    const int sale = Add(s, 'S', "01Jan03", -1000, 300, -3000);
    Sort();
    report.ClearReport();
    TCapGainsTaxReport& engine = NewEngine(true);
    engine.OutputOn = true;
    engine.CalculateSecurity(s, sale, 0, true, false, NoDateLimit, 0);
    EXPECT_TRUE(Shows("Change to being a business asset"));
    EXPECT_TRUE(Shows("Change to being a non-business asset"));
    EXPECT_TRUE(Shows("            1 days a non-Business asset"));
    EXPECT_TRUE(Shows("            1731 days a Business asset"));
    EXPECT_TRUE(Shows("            0.9994 of gain at Business rate"));
}

TEST_F(CgtTransfers, ConsolidationWhileASaleWaitsCountsPurchasesSinceTheSale) {
    // 1000 held, 500 sold, 100 bought back: the 60 new shares replace 600. The 30 bought after
    // stand for 300 old shares at 150p, so the sale takes 100 (150), 300 (450) and 100 pooled
    // shares (100). The last purchase settles the sale: 900 old shares are left at 900, that is
    // 90 new ones, worth 90 at 100p.
    const int s = Security("Cons", 100);
    Add(s, 'B', "01Jan10", 1000, 100, 1000);
    const int sale = Add(s, 'S', "01Jun12", -500, 200, -1000);
    Add(s, 'B', "05Jun12", 100, 150, 150);
    Add(s, 'N', "10Jun12", 60, 0, 0);
    Add(s, 'B', "20Jun12", 30, 1500, 450);
    ReportOf(s);
    EXPECT_TRUE(Shows("(These replace existing 600 shares)"));
    EXPECT_TRUE(Shows("(Equivalent to 300 shares at 150p each before consolidation)"));
    EXPECT_NEAR(Trans(sale).UnindexedGain, 1000 - 700, 1e-9);
    EXPECT_TRUE(Shows("|d 21Jun12|l Holding of|n    90|l  shares at 100p each"));
    EXPECT_NEAR(Sec(s).GainIfSold, 90 - 900, 1e-9);
}

TEST_F(CgtTransfers, SaleSettledAtTheEndOfARunAfterAConsolidationLeavesNewShares) {
    // Valued on 15Jun12, before the repurchase that the sale waits for: the sale takes 500
    // pooled shares (500) when the run ends, and the 500 old shares left are 50 new ones at
    // 500, worth 50 at 100p.
    const int s = Security("Cons", 100);
    Add(s, 'B', "01Jan10", 1000, 100, 1000);
    const int sale = Add(s, 'S', "01Jun12", -500, 200, -1000);
    Add(s, 'N', "10Jun12", 50, 0, 0);
    Add(s, 'B', "20Jun12", 30, 1500, 450);
    Sort();
    report.ClearReport();
    TCapGainsTaxReport& engine = NewEngine(true);
    engine.OutputOn = true;
    engine.CalculateSecurity(s, 0, 0, false, false, TextToDay("15Jun12"), 0);
    EXPECT_NEAR(Trans(sale).UnindexedGain, 1000 - 500, 1e-9);
    EXPECT_TRUE(Shows("|d 15Jun12|l Holding of|n    50|l  shares at 100p each|l |n      50.00 "));
    EXPECT_NEAR(Sec(s).GainIfSold, 50 - 500, 1e-9);
}

TEST_F(CgtTransfers, RightsIssueIntoAnEmptyHoldingStaysAnAcquisition) {
    // Nothing held when 100 rights shares are taken up for 50; a sale of 150 takes the later
    // purchase (100) and half the rights (25); the other half is still held.
    const int s = Security("Rights", 200);
    Add(s, 'B', "01Jan01", 100, 100, 100);
    Add(s, 'S', "01Jan03", -100, 100, -100);
    Add(s, 'R', "01Feb03", 100, 50, 50);
    Add(s, 'B', "01Mar03", 100, 100, 100);
    const int sale = Add(s, 'S', "01Apr03", -150, 200, -300);
    ReportOf(s);
    EXPECT_NEAR(Trans(sale).UnindexedGain, 300 - 125, 1e-9);
    EXPECT_NEAR(Sec(s).GainIfSold, 100 - 25, 1e-9);
}

TEST_F(CgtTransfers, RightsIssueIntoAnEmptyHoldingOn06Apr98IsIdentified) {
    // 100 rights shares taken up for 100 on 06Apr98 with nothing held, all sold in 1999 for
    // 300: the sale costs the rights, and nothing is left.
    const int s = Security("Rights", 300);
    Add(s, 'R', "06Apr98", 100, 100, 100);
    const int sale = Add(s, 'S', "01Jun99", -100, 300, -300);
    CurrentPortfolio.PriceDate = "01Jan00";
    Calc(s);
    EXPECT_NEAR(Trans(sale).UnindexedGain, 200, 1e-9);
    EXPECT_NEAR(engine_->Pools().Shares(), 0, 1e-9);
    EXPECT_EQ(engine_->Disposals().size(), 1u); // no notional sale of what is left
}

} // namespace
