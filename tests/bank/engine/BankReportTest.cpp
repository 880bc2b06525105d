/*
 * Checks the figures and the layout of the bank transactions report, and the row order of the
 * categories report. The fixture fills the global BankAccount with five dated entries on top of an
 * opening balance. BankReportFigures turns that account and a report spec into lines with running
 * balances and totals, and WriteBankTransactionsReport lays them out in a TMyReport whose heading
 * and body lines are searched as text. Because the account is shared, it is emptied before and
 * after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "BankAccount.h"
#include "BankFigures.h"
#include "BankReport.h"
#include "Dates.h"
#include "Globals.h"
#include "ReportChoices.h"

namespace {

class BankReportTest : public ::testing::Test {
protected:
    BankReportTest() {
        BankAccount.InitEmpty();
        spec.FromDateText = FirstDateText();
        spec.ToDateText = LastDateText();
        // An opening balance of 1000.00 before any transaction.
        T().Balance = 1000;
        // The running balance goes 1100, 1060, 1085.50, 1085.50, 1075.50. The dates straddle a tax
        // year: 01Apr20 falls before it, 06Apr20 and 05Apr21 are its first and last days, and
        // 06Apr21 is the first day after it.
        Add(8, "Deposit", "01Apr20", 100, "");
        Add(7, "Cash", "06Apr20", -40, "");
        Add(5, "Acme dividend", "01Jan21", 25.5, "");
        Add(9, "Interest", "05Apr21", 0, "");
        Add(7, "Cash", "06Apr21", -10, "");
    }
    ~BankReportTest() override { BankAccount.InitEmpty(); }

    static TBankTransactions& T() { return *BankAccount.Transactions; }
    // Appends at the end of the table, so callers choose the order. DayNumber is worked out from
    // the same text as DateText to keep the two in step. The insertion adds the amount to the
    // balance, so an opening balance set earlier stays underneath.
    static void Add(int category, const std::string& description, const std::string& date,
                    double amount, const std::string& reference) {
        TBankEntry e;
        e.Category = static_cast<uint8_t>(category);
        e.Description = description;
        e.Reference = reference;
        e.DateText = date;
        e.DayNumber = TextToDay(date);
        e.Amount = amount;
        InsertBankEntry(T(), T().Count + 1, e);
    }
    // Sets the limits both as text and as day numbers; the two forms must name the same days.
    void TaxYear2020() {
        spec.DateKind = DateChoiceTaxYear;
        spec.FromDateText = "06Apr20";
        spec.ToDateText = "05Apr21";
        spec.FromDay = TextToDay(spec.FromDateText);
        spec.ToDay = TextToDay(spec.ToDateText);
    }

    TBankReportSpec spec;
};

TEST_F(BankReportTest, ATaxYearListsItsOwnTransactionsAfterTheBalanceBeforeIt) {
    TaxYear2020();
    const TBankReportFigures f = BankReportFigures(BankAccount, spec);
    EXPECT_TRUE(f.OpeningLine);
    // 1000.00 plus the deposit of 100.00 dated before the period.
    EXPECT_DOUBLE_EQ(f.Opening, 1100);
    ASSERT_EQ(f.Lines.size(), 3u);
    EXPECT_EQ(f.Lines[0].DateText, "06Apr20");
    EXPECT_EQ(f.Lines[0].Category, "Wdwl");
    EXPECT_DOUBLE_EQ(f.Lines[0].Balance, 1060);
    EXPECT_EQ(f.Lines[2].DateText, "05Apr21");
    EXPECT_DOUBLE_EQ(f.Lines[2].Balance, 1085.5); // a zero amount leaves the balance as it was
    EXPECT_DOUBLE_EQ(f.Receipts, 25.5);
    // Only the 40.00 of 06Apr20 counts; the 10.00 paid on 06Apr21 is a day too late.
    EXPECT_DOUBLE_EQ(f.Payments, 40);
    EXPECT_DOUBLE_EQ(f.Closing, 1085.5);
    // The window's balance after the same last entry agrees.
    EXPECT_DOUBLE_EQ(BalanceAfter(T(), f.Lines[2].Position), f.Closing);
    EXPECT_FALSE(f.References);
}

TEST_F(BankReportTest, OneCategoryCountsFromNothingWithoutAnOpeningLine) {
    spec.Category = 7;
    spec.CategoryText = "Cash withdrawal";
    spec.FromDay = 0;
    spec.ToDay = 99999;
    const TBankReportFigures f = BankReportFigures(BankAccount, spec);
    EXPECT_FALSE(f.OpeningLine);
    ASSERT_EQ(f.Lines.size(), 2u);
    // The running balance starts at zero here, not at 1000.00: -40, then -40 - 10 = -50.
    EXPECT_DOUBLE_EQ(f.Lines[0].Balance, -40);
    EXPECT_DOUBLE_EQ(f.Closing, -50);

    TMyReport report;
    WriteBankTransactionsReport(report, f, spec, 6);
    ASSERT_EQ(report.Header2Lines().size(), 3u);
    EXPECT_NE(report.Header2Lines()[0].find("Cash withdrawal"), std::string::npos);
    EXPECT_EQ(report.BodyLines().size(), 2u + 3u); // the lines, rules, totals and rules
    EXPECT_EQ(report.BodyLines()[0].find("Opening Balance"), std::string::npos);
}

// The reference column needs both the option and a listed reference; the short headings come
// with five value digits; a zero amount fills neither amount column.
TEST_F(BankReportTest, TheLayoutFollowsTheOptionsAndTheListedEntries) {
    TaxYear2020();
    // Works the figures out afresh on each call, so a change to the spec or the account between
    // calls shows in the next result.
    const auto write = [&](int digits) {
        TMyReport report;
        WriteBankTransactionsReport(report, BankReportFigures(BankAccount, spec), spec, digits);
        return report.HeadingLines().front() + "\n" + report.BodyLines().at(3);
    };
    std::string lines = write(5);
    EXPECT_NE(lines.find("Pay'ts"), std::string::npos);
    EXPECT_NE(lines.find("Bal'nce"), std::string::npos);
    EXPECT_EQ(lines.find("Reference"), std::string::npos);
    // Line 4: the opening line, two entries, then the interest of 0.00.
    const std::vector<TReportCell> zero = ReadReportLine(lines.substr(lines.find('\n') + 1));
    ASSERT_GE(zero.size(), 6u);
    EXPECT_EQ(zero[2].Text.find("Interest"), 0u);
    EXPECT_EQ(zero[3].Text.find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(zero[4].Text.find_first_not_of(' '), std::string::npos);

    // One listed entry with a reference is enough to bring the column in; switching the option off
    // below removes it although that entry is still listed.
    Add(8, "Cheque", "07Apr20", 5, "CHQ 12");
    lines = write(6);
    EXPECT_NE(lines.find("Payments"), std::string::npos);
    EXPECT_NE(lines.find("Reference"), std::string::npos);
    spec.Reference = false;
    EXPECT_EQ(write(6).find("Reference"), std::string::npos);
}

TEST_F(BankReportTest, TheCategoriesReportListsTheDisplayOrder) {
    TBankCategories& c = *BankAccount.Categories;
    // Position 1 is the place in the display order, while the new category's own number is 11. It
    // therefore heads the report, and the built-in ones move down a row.
    c.InsertCategory(1);
    c.Categories[11] = {"Tax", "Income tax"};
    TMyReport report;
    WriteBankCategoriesReport(report, c);
    ASSERT_EQ(report.BodyLines().size(), 11u);
    EXPECT_NE(report.BodyLines()[0].find("Income tax"), std::string::npos);
    EXPECT_NE(report.BodyLines()[1].find("Security bought"), std::string::npos);
}

} // namespace
