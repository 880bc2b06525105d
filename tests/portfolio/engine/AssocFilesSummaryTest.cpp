/*
 * Builds the report on a portfolio's associated files and compares the text of its cells with what
 * the values and exchange rates should give. The fixture gives the open portfolio 1000 shares at
 * 250 pence, worth 2500.00. A test associates its files in the global CurrentPortfolio first, then
 * calls Build with a content number and searches the lines through Texts and Has. Build clears the
 * report beforehand, so one test can build several times.
 */
#include "AssocFilesSummary.h"

#include <gtest/gtest.h>

#include "BankAccount.h"
#include "FileKinds.h"
#include "Folders.h"
#include "Globals.h"
#include "PortfolioTestKit.h"
#include "Report.h"

namespace {

class AssocFilesSummaryTest : public TPortfolioTest {
protected:
    AssocFilesSummaryTest() {
        CurrentPortfolio.Currencies->Records[0].Symbol = "\xA3";
        FileDescription[KindPortfolio] = "My shares";
        const int acme = Security("Acme", 250);
        Add(acme, 'B', "01Jan10", 1000, 250, 2500);
    }
    // AssocReportContent is global and outlives the fixture, so it goes back to 0 whatever a test
    // left in it.
    ~AssocFilesSummaryTest() override { AssocReportContent = 0; }

    static void Associate(TAssocFiles& list, const std::string& name, double rate) {
        // Entries count from 1. InsertEntry raises Count, so the next two lines already index the
        // new entry with it.
        list.InsertEntry(list.Count + 1);
        list.Entries[static_cast<size_t>(list.Count)].FileName = name;
        list.Entries[static_cast<size_t>(list.Count)].ExchangeRate = rate;
    }
    // The report's lines as their cells' texts, blanks trimmed, joined by "|".
    static std::vector<std::string> Texts(const std::vector<std::string>& lines) {
        std::vector<std::string> texts;
        for (const std::string& line : lines) {
            std::string text;
            bool first = true;
            for (const TReportCell& cell : ReadReportLine(line)) {
                std::string t = cell.Text;
                // For a cell of blanks alone this erases the whole text; the search below then
                // returns npos, and npos + 1 wraps to 0, which leaves it empty. An empty cell
                // still gets its "|", so "||" in an expected text marks one.
                t.erase(0, t.find_first_not_of(' '));
                t.erase(t.find_last_not_of(' ') + 1);
                text += (first ? "" : "|") + t;
                first = false;
            }
            texts.push_back(text);
        }
        return texts;
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& text) {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    const TMyReport& Build(int content) {
        report.ClearReport();
        BuildAssocFilesReport(report, AssocFilesFigures(content), content, 6);
        return report;
    }
    TMyReport report;
};

} // namespace

TEST_F(AssocFilesSummaryTest, AtRatesOfOneTheSummaryHasNoForeignColumns) {
    Associate(*CurrentPortfolio.PortFiles, "spouse", 1.0);
    Associate(*CurrentPortfolio.PortFiles, "missing", 1.0);
    Build(0);
    ASSERT_EQ(1u, report.HeadingLines().size());
    EXPECT_EQ(8u, ReadReportLine(report.HeadingLines()[0]).size() + 1); // seven columns
    const std::vector<std::string> body = Texts(report.BodyLines());
    EXPECT_TRUE(Has(body, "Portfolios:"));
    EXPECT_TRUE(Has(body, "mine|:|My shares||2500.00"));
    EXPECT_TRUE(Has(body, "missing|:|[File not found]|"));
    EXPECT_FALSE(Has(body, "Bank Accounts:"));
    EXPECT_FALSE(Has(body, "Exchange Rates:"));
    // The open portfolio counts though no file it names can be read.
    EXPECT_TRUE(Has(body, "|||||2500.00"));
    // The description read is kept in the entry.
    EXPECT_EQ("  [File not found]", CurrentPortfolio.PortFiles->Entries[2].Description);
}

TEST_F(AssocFilesSummaryTest, ABankFileInAnotherCurrencyAddsItsLocalValueAndItsRate) {
    BankFile("dollars", false);
    Associate(*CurrentPortfolio.BankFiles, "dollars", 1.5);
    // This account is local to the test, so the report can learn of its 300 dollars only from the
    // file saved below.
    TBankAccount bank;
    bank.InitEmpty();
    bank.SetCurrencySymbol("$");
    bank.Transactions->AddEntry(8, "Deposit", 300, "01Jan10");
    ASSERT_EQ(0, bank.SaveToFile(DataPaths[KindBank] + "/dollars.ba3"));

    Build(0);
    ASSERT_EQ(2u, report.HeadingLines().size());
    EXPECT_TRUE(Has(Texts(report.HeadingLines()), "[Local]|[\xA3]|[\xA3]"));
    const std::vector<std::string> body = Texts(report.BodyLines());
    EXPECT_TRUE(Has(body, "mine|:|My shares|[\xA3]||2500.00"));
    // The rate is divided into the local value: 300.00 / 1.5 = 200.00. With the portfolio's
    // 2500.00 that makes the grand total of 2700.00.
    EXPECT_TRUE(Has(body, "dollars|:||[$]|300.00|200.00"));
    EXPECT_TRUE(Has(body, "Bank Accounts:"));
    EXPECT_TRUE(Has(body, "Exchange Rates:"));
    EXPECT_TRUE(Has(body, "||||||2700.00")); // the grand total
    // The rate line: the rate 10 wide with 3 decimals, then the currencies.
    bool rate = false;
    // The raw lines are searched here because Texts trims the blanks that prove the width: five
    // blanks and "1.500" make 10.
    for (const std::string& line : report.BodyLines())
        if (line.find("     1.500  [$/\xA3]") != std::string::npos) rate = true;
    EXPECT_TRUE(rate);
}

TEST_F(AssocFilesSummaryTest, TheContentChoosesTheListsAndTheGrandTotal) {
    BankFile("current", false);
    Associate(*CurrentPortfolio.BankFiles, "current", 1.0);
    const struct {
        int Content;
        bool Portfolios;
        bool Banks;
        bool Grand;
    } cases[] = {{0, true, true, true}, {1, true, false, false}, {2, false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Content);
        const std::vector<std::string> body = Texts(Build(c.Content).BodyLines());
        EXPECT_EQ(c.Portfolios, Has(body, "Portfolios:"));
        EXPECT_EQ(c.Banks, Has(body, "Bank Accounts:"));
        // The bank file adds nothing, so the portfolios' total and the grand total are the same
        // text. Content 0 shows both, content 1 the first alone, and content 2 neither. The whole
        // line is compared, not a part of it.
        int totals = 0;
        for (const std::string& line : body)
            if (line == "||||||2500.00") ++totals;
        EXPECT_EQ(c.Grand ? 2 : (c.Portfolios ? 1 : 0), totals);
    }
    // Bank files only, with none associated: the closing double rule alone.
    CurrentPortfolio.BankFiles->InitEmpty();
    Build(2);
    ASSERT_EQ(1u, report.BodyLines().size());
    const char rule = ReadReportLine(report.BodyLines()[0]).back().Kind;
    EXPECT_TRUE(rule == '=' || rule == '#') << rule;
}
