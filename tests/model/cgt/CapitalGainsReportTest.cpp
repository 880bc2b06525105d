#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CapitalGains.h"
#include "CgtTestSupport.h"
#include "Dates.h"

namespace {

using TLines = std::vector<std::string>;

class CgtReport : public TCgtTest {
protected:
    // One report run with the given options; the body lines it leaves.
    TLines Run(int security, int event, bool startFromNil, double toDate = NoDateLimit) {
        report.ClearReport();
        TCapGainsTaxReport& engine = NewEngine(true);
        engine.OutputOn = true;
        engine.StartFromNil = startFromNil;
        engine.CalculateSecurity(security, event, 0, false, false, toDate, 0);
        return report.BodyLines();
    }
    // The lines that hold one of the texts (a text after "^": that begin with it), in report
    // order.
    TLines LinesWith(const std::vector<std::string>& texts) const {
        const auto holds = [](const std::string& line, const std::string& text) {
            return text.starts_with("^") ? line.starts_with(text.substr(1))
                                         : line.find(text) != std::string::npos;
        };
        TLines found;
        for (const std::string& line : report.BodyLines())
            for (const std::string& text : texts)
                if (holds(line, text)) {
                    found.push_back(line);
                    break;
                }
        return found;
    }
    std::vector<int> BodyWidths() const {
        const TColumnWidths& widths = report.Widths(TReportSection::Body);
        std::vector<int> result;
        for (int c = 1; c <= widths.Count(); ++c)
            result.push_back(widths.Width(c));
        return result;
    }
    // The old security's takeover record and the new security's counterpart: one new share
    // for each old one, the whole cost carried.
    void Takeover(int from, int to, const char* date, double shares, double cost) {
        const int out = Add(from, 'K', date, 0, 0, 0);
        Trans(out).Successors[1] = to;
        Trans(out).Ratios[RatioProportion(1)] = 1;
        const int in = Add(to, 'k', date, shares, 0, cost);
        Trans(in).Successors[1] = from;
        Trans(in).Ratios[RatioQuantity(0)] = 1;
        Trans(in).Ratios[RatioQuantity(1)] = 1;
        Trans(in).Ratios[RatioProportion(1)] = 1;
        Sort();
    }
};

TEST_F(CgtReport, PurchasesStandInThePoolColumnOfTheirEra) {
    // One purchase in each era; 100 shares bought before 1982 are revalued at 150p, so the
    // single pool after 2008 holds 150 + 200 + 250 + 300 + 400 = 1300.
    const int s = Security("Eras", 500, 150);
    Add(s, 'B', "01Jan80", 100, 100, 100);
    Add(s, 'B', "01Jan90", 100, 200, 200);
    Add(s, 'B', "06Apr98", 100, 250, 250);
    Add(s, 'B', "01Jan00", 100, 300, 300);
    Add(s, 'B', "01Jan10", 100, 400, 400);
    CurrentPortfolio.PriceDate = "01Jan12";
    Run(s, 0, false);
    const TLines expected = {
        "|d 01Jan80|l Purchase of |n   100|l  shares at 100p each|n     100.00 ",
        "|d 06Apr82|r Total: |n   100|l  shares|n     100.00 ",
        "|d 01Jan90|l Purchase of |n   100|l  shares at 200p each|l |n     200.00 ",
        // Pooled with the 1982 to 1998 purchases, and shown in their column.
        "|d 06Apr98|l Purchase of |n   100|l  shares at 250p each|l |n     250.00 ",
        "|d 01Jan00|l Purchase of |n   100|l  shares at 300p each|l |l |n     300.00 ",
        "|d 01Jan10|l Purchase of |n   100|l  shares at 400p each|l |l |l |n     400.00 ",
        "|d 01Jan12|l Holding of|n   500|l  shares at 500p each|l |l |l |l |n    2500.00 ",
    };
    EXPECT_EQ(LinesWith({"Purchase of", "Holding of", "Total: "}), expected);
    EXPECT_EQ(report.BodyLines().back(), "|l |l |l |l |# |# |# |# ");
    EXPECT_EQ(Sec(s).GainIfSold, 2500 - 1300);
    EXPECT_EQ(report.HeadingLines(),
              TLines({"|L |L |L |L |R Pre 82 |R Post 82 |R Post 98 |R Post 08 ",
                      "|L Date|L Event|L |L |M \xA3     |M \xA3     |M \xA3     |M \xA3     "
                      "|M \xA3     "}));
    EXPECT_EQ(BodyWidths(), std::vector<int>({10, 13, 5, 33, 11, 11, 11, 11, 11}));
}

TEST_F(CgtReport, DisposalLinesKeepTheirCells) {
    // 1000 shares; 100 sold and 40 bought back within 30 days; then a transfer, a return of
    // capital, a sale of rights and a takeover half in cash.
    const int s = Security("Lines", 500);
    const int next = Security("Next", 500);
    Add(s, 'B', "01Jan10", 1000, 200, 2000);
    Add(s, 'S', "01Jun12", -100, 400, -400);
    Add(s, 'B', "11Jun12", 40, 300, 120);
    Add(s, 'T', "01Jan13", -100, 0, 0);
    Add(s, 'A', "01Feb13", 0, 0, -50);
    Add(s, 'L', "01Mar13", -200, 10, -20);
    const int k = Add(s, 'K', "01Apr13", 0, 250, -1000);
    Trans(k).Successors[1] = next;
    Trans(k).Ratios[RatioProportion(1)] = 0.5;
    Trans(k).Ratios[RatioCashProportion] = 0.5;
    Run(s, 0, false);
    const TLines expected = {
        "|d 01Jan10|l Purchase of |n  1000|l  shares at 200p each|n    2000.00 ",
        "|di01Jun12|li(Sale of     |ni  100|li shares at 400p each)",
        "|li|li|li|liPurchases within 30 days following sale are sold first",
        "|d 11Jun12|l Purchase of |n    40|l  shares at 300p each|n     120.00 ",
        "|d 01Jun12|l Sale of     |n   100|l  shares at 400p each|l |n     400.00 ",
        "|d 01Jan13|l Transfer of     |n   100|l  shares to spouse",
        "|d 01Feb13|l Return of capital for ",
        "|l |l |n     0|l  shares at 0p each|l |n      50.00 ",
        "|d 01Mar13|l Sale of nil-paid rights to ",
        "|l |l |n   200|l  shares at 10p each|l |n      20.00 ",
        // 1000 - 100 + 40 - 100 = 840 shares go in the takeover.
        "|l |l Cash payment for ",
        "|l |l |n   840|l  shares at 250p each|l |n    1000.00 ",
    };
    EXPECT_EQ(LinesWith({"Purchase of", "Sale of", "Transfer of", "Return of", "Cash payment for ",
                         "Purchases within", "^|l |l |n "}),
              expected);
}

// Rights sold nil paid and a return of capital keep the share's price of the day (180p, then
// 350p) beside their own price each: the lines give their own.
TEST_F(CgtReport, RightsSoldNilPaidAndCapitalReturnedShowTheirOwnPriceEach) {
    const int s = Security("Own price", 500);
    Add(s, 'B', "01Jan10", 1000, 200, 2000);
    const int sold = Add(s, 'L', "01Mar13", -250, 180, -100);
    Trans(sold).Ratios[RatioCashPerShare] = 40;
    const int repaid = Add(s, 'A', "01Feb14", -1000, 350, -100);
    Trans(repaid).Ratios[RatioCashPerShare] = 10;
    Run(s, 0, false);
    const TLines expected = {
        "|d 01Mar13|l Sale of nil-paid rights to ",
        "|l |l |n   250|l  shares at 40p each|l |n     100.00 ",
        "|d 01Feb14|l Return of capital for ",
        "|l |l |n  1000|l  shares at 10p each|l |n     100.00 ",
    };
    EXPECT_EQ(LinesWith({"Sale of", "Return of", "^|l |l |n "}), expected);
}

TEST_F(CgtReport, SaleMatchedWithinThirtyDaysIgnoresLaterPurchases) {
    // 300 sold: 100 against the repurchase at 380, 200 from the pool at 2.00 each. The
    // purchase in September, after the thirty days, must not change the pool's average.
    const int s = Security("Thirty", 500);
    Add(s, 'B', "01Jan10", 1000, 200, 2000);
    const int sale = Add(s, 'S', "01Jun12", -300, 400, -1200);
    Add(s, 'B', "20Jun12", 100, 380, 380);
    Add(s, 'B', "01Sep12", 200, 600, 1200);
    CurrentPortfolio.PriceDate = "01Jan14";
    Run(s, 0, false);
    EXPECT_EQ(Trans(sale).UnindexedGain, 1200 - 380 - 400);
    // Left: 800 shares at 1600 and the September purchase.
    EXPECT_DOUBLE_EQ(Sec(s).GainIfSold, 5000 - 2800);
    EXPECT_EQ(LinesWith({"Sale of", "Purchase of"}),
              TLines({"|d 01Jan10|l Purchase of |n  1000|l  shares at 200p each|n    2000.00 ",
                      "|di01Jun12|li(Sale of     |ni  300|li shares at 400p each)",
                      "|d 20Jun12|l Purchase of |n   100|l  shares at 380p each|n     380.00 ",
                      "|d 01Jun12|l Sale of     |n   300|l  shares at 400p each|l |n    1200.00 ",
                      "|d 01Sep12|l Purchase of |n   200|l  shares at 600p each|n    1200.00 "}));

    // Reported alone, the sale still takes in the repurchase after it, but nothing later.
    Run(s, sale, false);
    EXPECT_EQ(Trans(sale).UnindexedGain, 1200 - 380 - 400);
    EXPECT_EQ(
        LinesWith({"Sale of", "Purchase of", "Holding of"}),
        TLines({"|d 01Jan10|l Purchase of |n  1000|l  shares at 200p each|n    2000.00 ",
                "|di01Jun12|li(Sale of     |ni  300|li shares at 400p each)",
                "|d 20Jun12|l Purchase of |n   100|l  shares at 380p each|n     380.00 ",
                "|d 01Jun12|l Sale of     |n   300|l  shares at 400p each|l |n    1200.00 "}));
    EXPECT_EQ(report.BodyLines().back(), "|l |l |l |l |# ");
}

class CgtStartFromNil : public CgtReport {
protected:
    // 1000 shares bought in 2005 and all sold in 2007; 500 bought in 2010, 200 sold in 2011
    // (the reported sale) and 100 in 2013.
    CgtStartFromNil() {
        s = Security("Nil", 600);
        Sec(s).Code = "NIL";
        Add(s, 'B', "01Jan05", 1000, 200, 2000);
        Add(s, 'S', "01Jan07", -1000, 300, -3000);
        Add(s, 'B', "01Jan10", 500, 400, 2000);
        sale = Add(s, 'S', "01Jun11", -200, 500, -1000);
        later = Add(s, 'S', "01Jan13", -100, 550, -550);
        CurrentPortfolio.PriceDate = "01Jan14";
    }
    int s = 0;
    int sale = 0;
    int later = 0;
    // The lines from the nil point up to the reported sale: 200 of 500 shares costing 2000.
    const TLines upToSale = {
        "|l |r Note: |l     No taper relief allowed for post Apr08 sale.",
        "|l |l |l     All shares now in one Post 08 pool.",
        "",
        "|d 01Jan10|l Purchase of |n   500|l  shares at 400p each|l |n    2000.00 ",
        "|l |l |l |l |+ |+ ",
        "|l |r Total held: |n   500|l  shares|l |n    2000.00 ",
        "",
        "|d 01Jun11|l Sale of     |n   200|l  shares at 500p each|l |l |n    1000.00 ",
        "",
        "|l |l Cost of shares:",
        "|l |r Post 08: |n   200|l  shares|l |n     800.00 |n     800.00 ",
        "|l |l |l |l |l |l |+ ",
        "|l |3 Chargeable gain|l |l |n     200.00 ",
        "|l |l |l |l |l |l |# ",
        "|l |l |l |l |+ |+ ",
        "|l |r Total held: |n   300|l  shares|l |n    1200.00 ",
    };
};

TEST_F(CgtStartFromNil, ReportRestartsWhereTheHoldingWasNil) {
    // The 2013 sale takes 100 of 300 shares costing 1200; the 200 left are worth 1200.
    TLines expected = upToSale;
    for (const char* line : {
             "",
             "|d 01Jan13|l Sale of     |n   100|l  shares at 550p each|l |l |n     550.00 ",
             "",
             "|l |l Cost of shares:",
             "|l |r Post 08: |n   100|l  shares|l |n     400.00 |n     400.00 ",
             "|l |l |l |l |l |l |+ ",
             "|l |3 Chargeable gain|l |l |n     150.00 ",
             "|l |l |l |l |l |l |# ",
             "|l |l |l |l |+ |+ ",
             "|l |r Total held: |n   200|l  shares|l |n     800.00 ",
             "",
             "|d 01Jan14|l Holding of|n   200|l  shares at 600p each|l |l |n    1200.00 ",
             "",
             "|l |l Cost of shares:",
             "|l |r Post 08: |n   200|l  shares|l |n     800.00 |n     800.00 ",
             "|l |l |l |l |l |l |+ ",
             "|l |3 Chargeable gain (if sold)|l |l |n     400.00 ",
             "|l |l |l |l |l |l |# ",
             "|l |l |l |l |# |# ",
         })
        expected.push_back(line);
    EXPECT_EQ(Run(s, 0, true), expected);
    EXPECT_EQ(BodyWidths(), std::vector<int>({10, 13, 5, 33, 11, 11, 11}));

    const TLines whole = Run(s, 0, false);
    ASSERT_GT(whole.size(), expected.size());
    EXPECT_EQ(whole.front(),
              "|d 01Jan05|l Purchase of |n  1000|l  shares at 200p each|n    2000.00 ");
    EXPECT_EQ(TLines(whole.end() - static_cast<long>(expected.size()), whole.end()), expected);
}

TEST_F(CgtStartFromNil, ReportOfOneSaleStopsThereAndKeepsLaterGains) {
    // A run over the whole history stores the later sale's gain: 550 - 400.
    TCapGainsTaxReport(CurrentPortfolio).CalcSecurity(s, NoDateLimit, 0);
    ASSERT_EQ(Trans(later).UnindexedGain, 150);

    TLines expected = upToSale;
    expected.push_back("|l |l |l |l |# |# ");
    EXPECT_EQ(Run(s, sale, true), expected);
    EXPECT_EQ(Trans(sale).UnindexedGain, 200);
    EXPECT_EQ(Trans(later).UnindexedGain, 150);
}

TEST_F(CgtStartFromNil, FormFiguresDescribeTheHistoryShown) {
    struct Case {
        bool startFromNil;
        const char* firstPurchase;
        bool moreHistory;
        double valueBought;
        double costBought;
        double cost;
    };
    // From the nil point: the 2010 purchase alone, two fifths of it sold. Over the
    // whole history: the 2005 purchase too (its value all sold in 2007), and its cost line.
    for (const Case c : {Case{true, "01Jan10", false, 2000 * 200 / 500.0, 2000, 800},
                         Case{false, "01Jan05", true, 4000 * 200 / 500.0, 4000, 2000 + 800}}) {
        SCOPED_TRACE(c.startFromNil);
        Run(s, sale, c.startFromNil);
        const TCGT19Info& f = CGT19Info;
        EXPECT_EQ(f.Name, "Nil");
        EXPECT_EQ(f.Code, "NIL");
        EXPECT_EQ(f.FirstPurchase, c.firstPurchase);
        EXPECT_EQ(f.MoreHistory, c.moreHistory);
        EXPECT_TRUE(f.RemainingHolding);
        EXPECT_EQ(f.SaleDate, "01Jun11");
        EXPECT_EQ(f.NumberSold, 200);
        EXPECT_EQ(f.ValueSold, 1000);
        EXPECT_EQ(f.Proceeds, 1000);
        EXPECT_DOUBLE_EQ(f.ValueBought, c.valueBought);
        EXPECT_EQ(f.CostBought, c.costBought);
        EXPECT_DOUBLE_EQ(f.Cost, c.cost);
        EXPECT_EQ(f.TransferCost, 0);
    }
    // A run without output leaves them, as the report window's refresh of the figures does.
    TCapGainsTaxReport hidden(CurrentPortfolio, &report);
    report.ClearReport();
    hidden.CalcSecurity(s, NoDateLimit, 0);
    EXPECT_TRUE(report.BodyLines().empty());
    EXPECT_TRUE(report.HeadingLines().empty());
    EXPECT_EQ(CGT19Info.SaleDate, "01Jun11");
    EXPECT_DOUBLE_EQ(CGT19Info.Cost, 2800);

    TCapGainsTaxReport::ClearFormFigures();
    EXPECT_EQ(CGT19Info.Name, "Nil");
    EXPECT_EQ(CGT19Info.SaleDate, "NONE");
    EXPECT_EQ(CGT19Info.FirstPurchase, "");
    EXPECT_FALSE(CGT19Info.MoreHistory || CGT19Info.RemainingHolding);
    EXPECT_EQ(CGT19Info.NumberSold + CGT19Info.ValueSold + CGT19Info.Proceeds +
                  CGT19Info.ValueBought + CGT19Info.CostBought + CGT19Info.Cost,
              0);
    TCapGainsTaxReport::ClearAllFormFigures();
    EXPECT_EQ(CGT19Info.Name + CGT19Info.Code, "");
    EXPECT_EQ(CGT19Info.SaleDate, "NONE");
}

TEST_F(CgtReport, FormFiguresOfAReportedTransfer) {
    // 300 shares costing 900 (two purchases); 100 given to the spouse, worth 400p a share.
    const int s = Security("Gift", 500);
    Add(s, 'B', "01Jan10", 200, 250, 500);
    Add(s, 'B', "01Jan11", 100, 390, 400);
    const int gift = Add(s, 'T', "01Jan12", -100, 400, 0);
    Run(s, gift, false);
    const TCGT19Info& f = CGT19Info;
    EXPECT_EQ(f.FirstPurchase, "01Jan10");
    EXPECT_TRUE(f.MoreHistory);
    EXPECT_TRUE(f.RemainingHolding);
    EXPECT_EQ(f.SaleDate, "01Jan12");
    EXPECT_EQ(f.NumberSold, 100);
    EXPECT_EQ(f.ValueSold, 400);
    EXPECT_EQ(f.Proceeds, 0);
    EXPECT_DOUBLE_EQ(f.ValueBought, (500 + 390) / 3.0);
    EXPECT_EQ(f.CostBought, 900);
    EXPECT_EQ(f.Cost, 300);
    EXPECT_EQ(f.TransferCost, 300);
}

TEST_F(CgtReport, EveryCapitalEventLineMeansMoreHistoryForTheForm) {
    // One purchase and a sale have no further history; a capital event between them has.
    for (const char type : {'\0', 'C', 'Q', 'Y', 'N'}) {
        SCOPED_TRACE(type);
        CurrentPortfolio.InitEmpty();
        const int s = Security("Events", 300);
        Add(s, 'B', "01Jan10", 100, 200, 200);
        if (type != 0) {
            const int event = Add(s, type, "01Jan11", type == 'N' ? 100 : 0, 0, 0);
            Trans(event).PurchaseDateText = "01Jan10";
            Trans(event).PurchaseDateValue = TextToDay("01Jan10");
        }
        const int sale = Add(s, 'S', "01Jan12", -50, 300, -150);
        Run(s, sale, false);
        EXPECT_EQ(CGT19Info.MoreHistory, type != 0);
    }
}

TEST_F(CgtReport, HistoryComesThroughEveryLevelOfTakeovers) {
    // Cee was taken over by Bee, and Bee by Ay: Ay's report starts with Cee's purchase.
    const int c = Security("Cee", 100);
    const int b = Security("Bee", 100);
    const int a = Security("Ay", 300);
    Add(c, 'B', "01Jan10", 100, 100, 100);
    Takeover(c, b, "01Jan11", 100, 100);
    Takeover(b, a, "01Jan12", 100, 100);
    const int sale = Add(a, 'S', "01Jan13", -100, 300, -300);
    Run(a, 0, false);
    EXPECT_EQ(LinesWith({"Purchase of", "Takeover of"}),
              TLines({"|li    Takeover of:  Bee", "|li    Takeover of:  Cee",
                      "|di01Jan10|liPurchase of |ni  100|li shares at 100p each|ni    100.00 ",
                      "|li    Takeover of:  Cee", "|di01Jan11|liTakeover of|2iCee|ni    100.00 ",
                      "|li    Takeover of:  Bee", "|d 01Jan12|l Takeover of|2 Bee|n     100.00 "}));
    EXPECT_EQ(Trans(sale).UnindexedGain, 300 - 100);
}

TEST_F(CgtReport, ToDateValuesTheHoldingThenAndIgnoresLaterRecords) {
    const int s = Security("Early", 500);
    Add(s, 'B', "01Jan10", 1000, 200, 2000);
    Add(s, 'B', "01Jan12", 500, 300, 1500);
    Add(s, 'S', "01Jan13", -300, 400, -1200);
    CurrentPortfolio.PriceDate = "01Jan14";
    const TLines expected = {
        "|d 01Jan10|l Purchase of |n  1000|l  shares at 200p each|n    2000.00 ",
        "",
        "|d 01Jun11|l Holding of|n  1000|l  shares at 500p each|l |n    5000.00 ",
        "",
        "|l |l Cost of shares:",
        "|l |r Post 08: |n  1000|l  shares|n    2000.00 |n    2000.00 ",
        "|l |l |l |l |l |+ ",
        "|l |3 Chargeable gain (if sold)|l |n    3000.00 ",
        "|l |l |l |l |l |# ",
        "|l |l |l |l |# ",
    };
    EXPECT_EQ(Run(s, 0, false, TextToDay("01Jun11")), expected);
    EXPECT_EQ(Sec(s).GainIfSold, 5000 - 2000);
}

TEST_F(CgtReport, ValuationDateIsTheDayAfterTheLastRecordWhenThePriceDateIsEarlier) {
    struct Case {
        const char* priceDate;
        const char* valuation;
    };
    for (const Case c : {Case{"01Jan13", "01Jan13"}, Case{"01Jan12", "01Jan12"},
                         Case{"01Jan11", "02Jan12"}, Case{"", "02Jan12"}}) {
        SCOPED_TRACE(c.priceDate);
        CurrentPortfolio.InitEmpty();
        const int s = Security("Dated", 100);
        const int other = Security("Other", 100);
        Add(s, 'B', "01Jan10", 100, 100, 100);
        Add(s, 'S', "01Jan12", -50, 100, -50);
        Add(other, 'B', "01Jan15", 100, 100, 100);
        CurrentPortfolio.PriceDate = c.priceDate;
        EXPECT_EQ(TCapGainsTaxReport(CurrentPortfolio).ValuationDate(s), c.valuation);
    }
}

TEST_F(CgtReport, HoldingValuedAfter2008IsLabelledByItsValuationDate) {
    // The prices are of 2007, but the last purchase of 2009 puts the valuation on 02Jun09:
    // the holding's gain if sold is a chargeable gain, not a cash gain of 2007.
    const int s = Security("Late", 200);
    Add(s, 'B', "01Jan06", 1000, 100, 1000);
    Add(s, 'B', "01Jun09", 100, 200, 200);
    CurrentPortfolio.PriceDate = "01Jan07";
    Run(s, 0, false);
    EXPECT_TRUE(Shows("|d 02Jun09|l Holding of"));
    EXPECT_TRUE(Shows("Chargeable gain (if sold)"));
    EXPECT_FALSE(Shows("Cash gain (if sold)"));
}

TEST_F(CgtReport, IndexationOfSecurityIsTheUpliftCarriedToTheTakeover) {
    // The takeover dialog leaves out the takeover it edits and asks at its date. Jan90 to Jun95
    // gives 0.254; a 1980 holding is rebased from 500 to 800 and indexed by 0.886 from Mar82.
    Rpi(1982, 3, 79.44);
    Rpi(1990, 1, 119.5);
    Rpi(1995, 6, 149.8);
    struct Case {
        const char* bought;
        double price82;
        double uplift;
    };
    for (const Case c : {Case{"01Jan90", 0, 254}, Case{"01Jan80", 80, 300 + 708.8}}) {
        SCOPED_TRACE(c.bought);
        CurrentPortfolio.InitEmpty();
        const int s = Security("Uplift", 200, c.price82);
        const int next = Security("Successor", 100);
        Add(s, 'B', c.bought, 1000, 50, c.price82 > 0 ? 500 : 1000);
        const int takeover = Add(s, 'K', "01Jun95", 0, 0, 0);
        Trans(takeover).Successors[1] = next;
        Trans(takeover).Ratios[RatioProportion(1)] = 1;
        TCapGainsTaxReport& engine = NewEngine();
        const double at = TextToDay("01Jun95");
        EXPECT_DOUBLE_EQ(engine.IndexationOfSecurity(s, at, 0), 0);
        engine.ExcludedTransaction = takeover;
        EXPECT_NEAR(engine.IndexationOfSecurity(s, at, 0), c.uplift, 1e-9);
    }
}

TEST_F(CgtReport, OneEngineRunTwiceGivesWhatTwoFreshEnginesGive) {
    // The first run reports one sale of a security with a takeover in its history; the second
    // run, on the same object, reports another security whole.
    Rpi(1990, 1, 119.5);
    Rpi(1995, 6, 149.8);
    const int old = Security("Old", 100);
    const int fresh = Security("New", 300);
    const int plain = Security("Plain", 250);
    Add(old, 'B', "01Jan10", 100, 100, 100);
    Takeover(old, fresh, "01Jan11", 100, 100);
    const int sale = Add(fresh, 'S', "01Jan12", -100, 300, -300);
    Add(plain, 'B', "01Jan90", 1000, 100, 1000);
    const int plainSale = Add(plain, 'S', "01Jun95", -400, 300, -1200);
    Add(plain, 'B', "01Jun09", 100, 300, 300);
    CurrentPortfolio.PriceDate = "01Jan13";

    const TLines alone = Run(plain, 0, false);
    const double gainAlone = Sec(plain).GainIfSold;
    const double saleAlone = Trans(plainSale).UnindexedGain;

    report.ClearReport();
    TCapGainsTaxReport& engine = NewEngine(true);
    engine.OutputOn = true;
    engine.StartFromNil = true;
    engine.CalculateSecurity(fresh, sale, 0, true, true, NoDateLimit, 0);
    engine.StartFromNil = false;
    report.ClearReport();
    engine.CalculateSecurity(plain, 0, 0, false, false, NoDateLimit, 0);
    EXPECT_EQ(report.BodyLines(), alone);
    EXPECT_EQ(Sec(plain).GainIfSold, gainAlone);
    EXPECT_EQ(Trans(plainSale).UnindexedGain, saleAlone);
    // 400 of 1000 shares costing 1000 (508 once indexed by 0.254).
    EXPECT_EQ(saleAlone, 1200 - 400);
}

TEST_F(CgtReport, CommasWidenEveryColumnButDateAndEvent) {
    const int s = Security("Wide", 300);
    Add(s, 'B', "01Jan10", 1000, 200, 2000);
    CurrentPortfolio.PriceDate = "01Jan12";
    report.ShowCommas = true;
    ReportOf(s);
    EXPECT_EQ(BodyWidths(), std::vector<int>({10, 13, 7, 35, 13, 13}));
    EXPECT_EQ(report.BodyLines().front(),
              "|d 01Jan10|l Purchase of |n  1,000|l  shares at 200p each|n     2,000.00 ");
}

TEST_F(CgtReport, PriceUnitStandsBeforePoundsAndAfterPence) {
    // Prices in pounds (divisor 1) and in pence (divisor 100).
    for (const int divisor : {1, 100}) {
        SCOPED_TRACE(divisor);
        CurrentPortfolio.InitEmpty();
        const int s = Security("Unit", divisor == 1 ? 2.75 : 275);
        Sec(s).PriceDivisor = divisor;
        Add(s, 'B', "01Jan10", 100, divisor == 1 ? 2.5 : 250, 250);
        CurrentPortfolio.PriceDate = "01Jan12";
        ReportOf(s);
        const std::string bought = divisor == 1 ? "\xA3"
                                                  "2.5"
                                                : "250p";
        const std::string held = divisor == 1 ? "\xA3"
                                                "2.75"
                                              : "275p";
        EXPECT_EQ(LinesWith({"Purchase of", "Holding of"}),
                  TLines({"|d 01Jan10|l Purchase of |n   100|l  shares at " + bought +
                              " each|n     250.00 ",
                          "|d 01Jan12|l Holding of|n   100|l  shares at " + held +
                              " each|l |n     275.00 "}));
    }
}

TEST_F(CgtReport, CompanyPoolsStartAt31Mar82) {
    // A purchase on 01Apr82 is a "Post 82" acquisition for a company, still "Pre 82" for an
    // individual; the header names the owner instead of the rate.
    struct Case {
        bool company;
        const char* line;
        const char* owner;
    };
    for (const Case c :
         {Case{true, "|d 01Apr82|l Purchase of |n   100|l  shares at 100p each|l |n     100.00 ",
               "|L Portfolio owner|L :|l Company"},
          Case{false, "|d 01Apr82|l Purchase of |n   100|l  shares at 100p each|n     100.00 ",
               "|L CGT rate|L :|l Non-business"}}) {
        SCOPED_TRACE(c.company);
        CurrentPortfolio.InitEmpty();
        CurrentPortfolio.CompanyPortfolio = c.company;
        const int s = Security("Corp", 100);
        Add(s, 'B', "01Jan80", 100, 100, 100);
        Add(s, 'B', "01Apr82", 100, 100, 100);
        CurrentPortfolio.PriceDate = "01May82";
        ReportOf(s);
        EXPECT_EQ(LinesWith({"01Apr82|l Purchase"}), TLines{c.line});
        ASSERT_EQ(report.Header2Lines().size(), 4u);
        EXPECT_EQ(report.Header2Lines()[2], c.owner);
    }
}

TEST_F(CgtReport, SaleWaitingOverAConsolidationIsSettledAtTheRepurchase) {
    // Half of 1000 shares sold, a one-for-ten consolidation and a repurchase of 30 new shares
    // (300 old) within 30 days: 300 sold against the repurchase (450), 200 from the pool (200).
    // The 500 old shares left are 50 new ones; 10 bought in December make 60 plus the 30.
    const int s = Security("Cons", 100);
    Add(s, 'B', "01Jan10", 1000, 100, 1000);
    const int sale = Add(s, 'S', "01Jun12", -500, 200, -1000);
    Add(s, 'N', "10Jun12", 50, 0, 0);
    Add(s, 'B', "20Jun12", 30, 1500, 450);
    Add(s, 'B', "20Dec12", 10, 1500, 150);
    CurrentPortfolio.PriceDate = "01Jan13";
    Run(s, 0, false);
    EXPECT_EQ(Trans(sale).UnindexedGain, 1000 - 450 - 200);
    EXPECT_EQ(LinesWith({"Holding of", "before consolidation"}),
              TLines({"|li|li|li(Equivalent to 300 shares at 150p each before consolidation)",
                      "|d 01Jan13|l Holding of|n    90|l  shares at 100p each|l |n      90.00 "}));
    // Cost left: 1000 + 450 - 650 + 150.
    EXPECT_EQ(Sec(s).GainIfSold, 90 - 950);
}

} // namespace
