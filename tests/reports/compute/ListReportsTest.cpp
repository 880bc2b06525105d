#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Dates.h"
#include "HoldingTotals.h"
#include "ListReports.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "ReportChoices.h"
#include "SummaryTestSupport.h"

namespace {

using TCells = std::vector<std::string>;

// Acme (a share, prices in pence): 1000 bought at 200p for 2050.00 and 400 sold at 300p for
// 1180.00 net. Bolt (a gilt, in pounds): 500 bought at 100 for 500.00 with a reference.
class TransactionsListTest : public TSummaryTest {
protected:
    int acme = 0, bolt = 0;

    TransactionsListTest() {
        acme = Security("Acme Holdings", 250);
        bolt = Security("Bolt Mining", 40);
        Sec(bolt).SecurityType = 4;
        Sec(bolt).BusSector = 1;
        CurrentPortfolio.BusSectors->InsertEntry(1);
        CurrentPortfolio.BusSectors->Names[1] = "Mining";
        Add(acme, 'B', "01Jun10", 1000, 200, 2050);
        Add(acme, 'S', "01Jun14", -400, 300, -1180);
        const int b = Add(bolt, 'B', "01Jun12", 500, 100, 500);
        Trans(b).Reference = "Contract 7";
        HoldingTotals().RecalcAll(99999, 0);
        MiscOper.ShowTransactionTime = false;
    }
    ~TransactionsListTest() override { MiscOper.ShowTransactionTime = false; }

    void Build() {
        report.ClearReport();
        BuildTransactionsList(report, CurrentPortfolio, TransReportSpec);
    }
    void ChooseSecurity(int security) {
        TransReportSpec.SecurityFilter = security;
        TransReportSpec.ChoiceTexts[4] = Sec(security).Name.Str();
    }
    std::vector<TCells> Header3() const {
        std::vector<TCells> lines;
        for (const std::string& line : report.Header3Lines())
            lines.push_back(Cells(line));
        return lines;
    }
};

TEST_F(TransactionsListTest, ListsEveryTransactionColumnForColumn) {
    TransReportSpec.DealingCosts = true;
    Build();
    EXPECT_EQ(Header(0), (TCells{"Transaction type", ":", "All Entries", "Business sector", ":",
                                 "All Entries"}))
        << Dump();
    EXPECT_EQ(Header(3), (TCells{"Date range", ":", "All Entries"}));
    EXPECT_EQ(Headings(0), (TCells{"", "", "Trans", "", "Number", "Number", "Dealing", "Total",
                                   "Total", "", ""}));
    EXPECT_EQ(Headings(1), (TCells{"Security", "", "Date", "Price", "Purch", "Sold", "Costs",
                                   "Cost", "Recd", "", "Reference"}));
    EXPECT_EQ(Row("Acme Holdings"), (TCells{"Acme Holdings", "B:", "01Jun10", "200.00", "1000.000",
                                            "", "50.00", "2050.00", "", "", ""}));
    // Sold at 300p: 1200.00 less 20.00 of costs.
    EXPECT_EQ(Body()[1], (TCells{"Acme Holdings", "S:", "01Jun14", "300.00", "", "400.000", "20.00",
                                 "", "1180.00", "", ""}));
    EXPECT_EQ(Row("Bolt Mining"), (TCells{"Bolt Mining", "B:", "01Jun12", "100.00", "500.000", "",
                                          "0.00", "500.00", "", "", "Contract 7"}));
    ASSERT_EQ(Body().size(), 6u) << Dump();
    EXPECT_EQ(Body()[4], (TCells{"", "", "", "", "", "", "70.00", "2550.00", "1180.00"}));
    // The legend lists the nine letters always shown; later letters only when used.
    ASSERT_FALSE(report.Header3Lines().empty());
    EXPECT_EQ(Cells(report.Header3Lines()[0])[1],
              "B: Buy    S: Sell    C: Scrip  issue    R: Rights issue    L: Rights sold");
    EXPECT_EQ(report.FrozenColumns, 3);
}

TEST_F(TransactionsListTest, OneSecurityShowsItsSummaryAndGainsWithoutTheSecurityColumn) {
    ChooseSecurity(acme);
    Build();
    EXPECT_EQ(Headings(1), (TCells{"", "Date", "Price", "Purch", "Sold", "Cost", "Recd", "Gain"}));
    // The gain of the sale: 1180.00 received less 400/1000 of 2050.00.
    EXPECT_EQ(Body()[1],
              (TCells{"S:", "01Jun14", "300.00", "", "400.000", "", "1180.00", "360.00"}))
        << Dump();
    const std::vector<TCells> summary = Header3();
    ASSERT_GE(summary.size(), 4u) << Dump();
    EXPECT_EQ(summary[0], (TCells{"", "No", "Av B Pr", "Cost", "Av S Pr", "Recd", "Actl Gain"}));
    EXPECT_EQ(summary[1],
              (TCells{"Historic:", "400.000", "200.00", "820.00", "300.00", "1180.00", "360.00"}));
    EXPECT_EQ(summary[3],
              (TCells{"Current:", "600.000", "200.00", "1230.00", "250.00", "1500.00", "270.00"}));
    const TCells total = Body().at(Body().size() - 2);
    EXPECT_EQ(total.back(), "360.00");

    // A tax year has no summary.
    TransReportSpec.DateKind = DateChoiceTaxYear;
    Build();
    EXPECT_EQ(Cells(report.Header3Lines()[0])[0], "") << Dump();
    EXPECT_NE(Cells(report.Header3Lines()[0])[1].find("B: Buy"), std::string::npos);
}

TEST_F(TransactionsListTest, GroupsHaveHeadingsAndSubTotalsAndOnlyGroupsWithLinesShow) {
    struct TCase {
        int Divide;
        std::vector<std::string> Headings;
    };
    for (const TCase& c : {TCase{1, {"Buy:", "Sell:"}}, TCase{2, {"Share:", "Gilt:"}},
                           TCase{3, {"Unclassified:", "Mining:"}}}) {
        SCOPED_TRACE(c.Divide);
        TransReportSpec.SubdivideBy = c.Divide;
        Build();
        std::vector<std::string> headings;
        for (const TCells& line : Body())
            if (line.size() == 1 && !line[0].empty()) headings.push_back(line[0]);
        EXPECT_EQ(headings, c.Headings) << Dump();
        // By type the legend and the type column go.
        EXPECT_EQ(report.Header3Lines().empty(), c.Divide == 1);
    }
    // The capital repayments' heading is cut to 16 characters.
    Add(acme, 'A', "01Jun15", 0, 0, -50);
    TransReportSpec.SubdivideBy = 1;
    Build();
    EXPECT_NE(Dump().find("Capital repaymen:"), std::string::npos) << Dump();
    // Sub-totals of each group, then the report's totals after an empty line.
    const std::vector<TCells> body = Body();
    ASSERT_GE(body.size(), 4u);
    EXPECT_EQ(body[body.size() - 2], (TCells{"", "", "", "", "", "", "2550.00", "1230.00"}));
}

TEST_F(TransactionsListTest, TakeoverDetailsTimesAndTransferredEntries) {
    const int cole = Security("Cole Energy", 80);
    const int k = Add(acme, 'K', "01Jun16", -600, 0, 0);
    Trans(k).Successors[1] = cole;
    Trans(k).Ratios[RatioQuantity(0)] = 1;
    Trans(k).Ratios[RatioQuantity(1)] = 2;
    Trans(k).Ratios[RatioCashPerShare] = 15;
    Trans(k).TimeCode = 930;
    const int t = Add(bolt, 'T', "01Jun17", 100, 0, 80);
    Trans(t).TransferMark = "01Jun17";
    TransReportSpec.TakeOvers = true;
    MiscOper.ShowTransactionTime = true;
    Build();
    const std::string text = Dump();
    EXPECT_NE(text.find("    TakeOver: For every 1 share   in Acme Holdings"), std::string::npos)
        << text;
    EXPECT_NE(text.find("Receive    2 shares in Cole Energy"), std::string::npos);
    EXPECT_NE(text.find("Receive    15 p cash"), std::string::npos);
    EXPECT_EQ(Row("Acme Holdings").size(), 11u);
    bool lower = false, timed = false;
    for (const TCells& line : Body()) {
        if (line.size() > 2 && line[1] == "t:") lower = true;
        if (line.size() > 3 && line[3] == "09:30") timed = true;
    }
    EXPECT_TRUE(lower) << text;
    EXPECT_TRUE(timed);
}

TEST_F(TransactionsListTest, CashOfATakeoverAndRightsSoldNilPaidShowWhatWasReceived) {
    // Acme's 600 shares taken over for Cole shares and 50p cash each (300.00 received), and 250
    // of Bolt's rights sold nil paid at 40p (100.00) while the shares stood at 180p.
    const int cole = Security("Cole Energy", 80);
    const int k = Add(acme, 'K', "01Jun16", 0, 50, -300);
    Trans(k).Successors[1] = cole;
    Trans(k).Ratios[RatioProportion(1)] = 0.8;
    Trans(k).Ratios[RatioCashProportion] = 0.2;
    Trans(k).Ratios[RatioCashPerShare] = 50;
    const int l = Add(acme, 'L', "01Jun15", -250, 180, -100);
    Trans(l).Ratios[RatioCashPerShare] = 40;
    HoldingTotals().RecalcAll(99999, 0);
    TransReportSpec.DealingCosts = true;
    ChooseSecurity(acme);
    Build();
    // The rights at the price they were sold at, with no dealing costs: 250 x 40p is the 100.00.
    // 100 / (100 + 600 x 1.80) is 8.5% of the value, a disposal: it costs 100 / 1180 of the
    // 1230.00 the 600 shares cost, 104.24, a loss of 4.24.
    EXPECT_EQ(Row("L:"),
              (TCells{"L:", "01Jun15", "40.00", "", "250.000", "0.00", "", "100.00", "4.24-"}))
        << Dump();
    // The cash received and its gain: 300.00 against 20% of the 1125.76 left, 225.15.
    EXPECT_EQ(Row("K:"), (TCells{"K:", "01Jun16", "", "", "", "0.00", "", "300.00", "74.85"}));
    // The total received counts both.
    EXPECT_NE(Dump().find("1580.00"), std::string::npos) << Dump();
}

TEST_F(TransactionsListTest, ReferencesShowOnlyWhenAListedEntryHasOne) {
    TransReportSpec.SecurityTypeFilter = 1; // shares: Acme only, no references
    Build();
    EXPECT_EQ(Headings(1).back(), "Recd") << Dump();
    EXPECT_EQ(Body().size(), 5u);
    TransReportSpec.SecurityTypeFilter = 0;
    TransReportSpec.Reference = false;
    Build();
    EXPECT_EQ(Headings(1).back(), "Recd");
}

// Acme pays an ordinary dividend with a foreign income part and a scrip dividend.
class DividendsListTest : public TransactionsListTest {
protected:
    DividendsListTest() {
        Dividend(acme, 'O', "01Dec12", 100, 10, 90, 5, 45, "Div 1");
        Dividend(bolt, 'O', "01Dec13", 500, 0, 20, 0, 0, "");
        Dividend(acme, 'C', "01Dec14", 1000, 0, 30, 0, 0, "");
    }
    static void Dividend(int security, char kind, const std::string& date, double held,
                         double credit, double net, double fidTax, double fidNet,
                         const std::string& reference) {
        TDividends& d = *CurrentPortfolio.Dividends;
        d.InsertEntry(d.Count + 1);
        TDividendRec& rec = d.At(d.Count);
        rec.SecurityNo = security;
        rec.Kind = kind;
        rec.DateText = date;
        rec.DateValue = TextToDay(date);
        rec.NumberHeld = held;
        rec.TaxCredit = credit;
        rec.Net = net;
        rec.FidTax = fidTax;
        rec.FidNet = fidNet;
        rec.Reference = reference;
    }
    void Build() {
        report.ClearReport();
        BuildDividendsList(report, CurrentPortfolio, DiviReportSpec);
    }
};

TEST_F(DividendsListTest, ListsOrdinaryAndForeignIncomeLinesColumnForColumn) {
    Build();
    EXPECT_EQ(Header(0)[0], "Dividend type");
    EXPECT_EQ(Headings(0), (TCells{"", "", "", "Number", "Gross", "Tax", "Div", "", ""}));
    EXPECT_EQ(Headings(1),
              (TCells{"Security", "", "Date", "Held", "Amount", "Cred", "Paid", "", "Reference"}));
    const std::vector<TCells> body = Body();
    ASSERT_GE(body.size(), 7u) << Dump();
    EXPECT_EQ(body[0], (TCells{"Acme Holdings", "O:", "01Dec12", "100", "100.00", "10.00", "90.00",
                               "", "Div 1"}));
    EXPECT_EQ(body[1], (TCells{"-  [FID]", "F:", "01Dec12", "100", "50.00", "5.00", "45.00"}));
    EXPECT_EQ(body[2],
              (TCells{"Bolt Mining", "O:", "01Dec13", "500", "20.00", "0.00", "20.00", "", ""}));
    EXPECT_EQ(body[5], (TCells{"Total:", "", "", "", "200.00", "15.00", "185.00"}));
}

TEST_F(DividendsListTest, KindsFiltersAndGroups) {
    // The foreign income kind lists only the foreign parts, under the security's name.
    DiviReportSpec.TypeFilter = 4;
    Build();
    EXPECT_EQ(Body()[0], (TCells{"Acme Holdings", "01Dec12", "100", "50.00", "5.00", "45.00"}))
        << Dump();
    // Scrip heads its columns as notional tax and cash equivalent.
    DiviReportSpec.TypeFilter = 2;
    Build();
    EXPECT_EQ(Headings(0), (TCells{"", "", "Number", "Gross", "Notnl", "Cash"}));
    EXPECT_EQ(Headings(1), (TCells{"Security", "Date", "Held", "Amount", "Tax", "Equiv"}));
    // By kind: the ordinary lines in "Ordinary", their foreign parts in "Foreign Income".
    DiviReportSpec.TypeFilter = 0;
    DiviReportSpec.SubdivideBy = 1;
    Build();
    std::vector<std::string> headings;
    for (const TCells& line : Body())
        if (line.size() == 1 && !line[0].empty()) headings.push_back(line[0]);
    EXPECT_EQ(headings, (std::vector<std::string>{"Ordinary:", "Scrip:", "Foreign Income:"}))
        << Dump();
    EXPECT_NE(Dump().find("Sub Total:"), std::string::npos);
    // One security: no security column and no total labels.
    DiviReportSpec.SubdivideBy = 0;
    DiviReportSpec.SecurityFilter = bolt;
    Build();
    EXPECT_EQ(Body()[0], (TCells{"O:", "01Dec13", "500", "20.00", "0.00", "20.00", "", ""}));
    EXPECT_EQ(Dump().find("Total:"), std::string::npos);
    // No listed reference: no heading, but the ordinary lines keep their empty cells.
    EXPECT_EQ(Headings(1).back(), "Paid");
}

TEST(ListScopeTest, ResetClearsOnlyTheScope) {
    TTransReportSpec spec;
    spec.TypeFilter = 3;
    spec.SecurityFilter = 2;
    spec.BusinessFilter = 1;
    spec.ChoiceTexts[4] = "Acme";
    spec.SubdivideBy = 2;
    spec.DealingCosts = true;
    ResetListScope(spec);
    EXPECT_EQ(spec.TypeFilter, 0);
    EXPECT_EQ(spec.SecurityFilter, 0);
    EXPECT_EQ(spec.BusinessFilter, -1);
    EXPECT_EQ(spec.ChoiceTexts[4], "All Entries");
    EXPECT_EQ(spec.SubdivideBy, 2);
    EXPECT_TRUE(spec.DealingCosts);
}

} // namespace
