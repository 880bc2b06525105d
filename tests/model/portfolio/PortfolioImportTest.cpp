#include <vector>

#include <gtest/gtest.h>

#include "Dates.h"
#include "Fixtures.h"
#include "InputFile.h"
#include "Portfolio.h"
#include "TempHome.h"

namespace {

class PortfolioImportTest : public ::testing::Test {
protected:
    std::string File(const std::string& bytes) {
        const std::string path = home.Sub("import.txt");
        WriteFixture(path, bytes);
        return path;
    }

    // Comma file; date 1, type 2, price 3, number 4, cost 5, reference 6, second number 7.
    void ImportTrans(const std::string& bytes, int number2 = 0, int name = 0,
                     bool separate = false) {
        p.ImportTransactions(File(bytes), 1, separate, 6, 0, 5, number2, 4, 3, 2, 1, name);
    }

    const TTransactionRec& Row(int r) const {
        return p.Import->Transactions[static_cast<size_t>(r)];
    }
    const TDividendRec& Divi(int r) const { return p.Import->Dividends[static_cast<size_t>(r)]; }

    TTempHome home;
    TPortfolio p;
};

TEST_F(PortfolioImportTest, ReadsACommaSeparatedTransaction) {
    ImportTrans("12/03/2021,Buy,\xA3"
                "1.50,1000,1512.50,ABC\r\n");
    ASSERT_EQ(p.Import->TransCount, 1);
    const TTransactionRec& r = Row(1);
    EXPECT_EQ(r.DateText, "12Mar21");
    EXPECT_DOUBLE_EQ(r.DateValue, TextToDay("12Mar21"));
    EXPECT_EQ(r.TypeLetter, 'B');
    EXPECT_DOUBLE_EQ(r.Price, 1.5);
    EXPECT_DOUBLE_EQ(r.Shares, 1000);
    EXPECT_DOUBLE_EQ(r.Cost, 1512.5);
    EXPECT_EQ(r.Reference, "ABC");
    EXPECT_EQ(p.Import->LinesRead, 1);
    EXPECT_EQ(p.Import->Accepted, 1);
}

TEST_F(PortfolioImportTest, TypeWordsBecomeLetters) {
    ImportTrans("01/01/2021,Scrip issue,1,10,0\n"
                "01/01/2021,Takeover,1,10,0\n"
                "01/01/2021,Demerger,1,10,0\n"
                "01/01/2021,Adjustment,1,10,0\n"
                "01/01/2021,Adjustment,1,-10,0\n"
                "01/01/2021,  sell,1,-10,0\n"
                "01/01/2021,Gift,1,10,0\n");
    ASSERT_EQ(p.Import->TransCount, 7);
    std::string letters;
    for (int r = 1; r <= 7; ++r)
        letters += Row(r).TypeLetter;
    EXPECT_EQ(letters, "CKBC?S?");
    EXPECT_EQ(p.Import->Accepted, 5);
}

TEST_F(PortfolioImportTest, ZeroNumbersAndCostsAreTakenFromTheSecondPositions) {
    ImportTrans("01/01/2021,B,2,0,100,,500\n"
                "01/01/2021,B,2,x,100,,y\n"
                "01/01/2021,B,2,10,x\n"
                "01/01/2021,B,x,10,100\n"
                "no date,B,2,10,100\n",
                7);
    ASSERT_EQ(p.Import->TransCount, 1);
    EXPECT_DOUBLE_EQ(Row(1).Shares, 500);
    EXPECT_EQ(p.Import->LinesRead, 5);
}

// A row that does not read is never stored (as a purchase of nothing, say): its line is named.
// Blank lines and the lines that name a security hold no entry and are not.
TEST_F(PortfolioImportTest, RowsThatDoNotReadAreLeftOutByTheirLines) {
    ImportTrans("Date,Type,Price,Number,Cost\n"
                "01/01/2021,B,2,10,20\n"
                "01/01/2021,B\n"
                "\n"
                "31/02/2021,B,2,10,20\n"
                "01/01/2021,B,2,,20\n"
                "01/01/2021,B,2.5p,10,20\n");
    ASSERT_EQ(p.Import->TransCount, 1);
    EXPECT_DOUBLE_EQ(Row(1).Shares, 10);
    EXPECT_EQ(p.Import->RowLines, std::vector<int32_t>{2});
    EXPECT_EQ(p.Import->LinesLeftOut, (std::vector<int32_t>{1, 3, 5, 6, 7}));

    ImportTrans("BP PLC\n\n01/01/2021,B,2,10,20\n", 0, 6, true);
    EXPECT_EQ(p.Import->TransCount, 1);
    EXPECT_TRUE(p.Import->LinesLeftOut.empty());

    // Dividends: a date that reads and an amount, every amount given a number.
    const std::string path = File("15/03/2021,Ord,80,20\n"
                                  "15/03/2021,Ord,,\n"
                                  "15/03/2021,Ord,8O,20\n"
                                  "15/03/2021\n");
    p.ImportDividends(path, 1, false, 0, 0, 0, 4, 3, 2, 1, 0);
    EXPECT_EQ(p.Import->DivCount, 1);
    EXPECT_EQ(p.Import->LinesLeftOut, (std::vector<int32_t>{2, 3, 4}));
}

TEST_F(PortfolioImportTest, NamesOnLinesOfTheirOwn) {
    ImportTrans("BP PLC\n01/01/2021,B,2,10,20\n02/01/2021,S,3,-10,-30\nShell\n03/01/2021,B,1,1,1\n",
                0, 6, true);
    ASSERT_EQ(p.Import->TransCount, 3);
    EXPECT_EQ(Row(1).OldName, "BP PLC");
    EXPECT_EQ(Row(2).OldName, "BP PLC");
    EXPECT_EQ(Row(3).OldName, "Shell");
}

TEST_F(PortfolioImportTest, TheBufferHoldsAtMost2500Rows) {
    std::string bytes;
    for (int i = 0; i < 2501; ++i)
        bytes += "01/01/2021,B,1," + std::to_string(i + 1) + ",1\n";
    ImportTrans(bytes);
    EXPECT_EQ(p.Import->TransCount, 2500);
    EXPECT_DOUBLE_EQ(Row(2500).Shares, 2500);
    EXPECT_EQ(p.Import->LinesRead, 2501);
}

TEST_F(PortfolioImportTest, MissingPositionsOrFileReadNothing) {
    p.Import->LinesRead = 7;
    p.ImportTransactions(File("01/01/2021,B,1,1,1\n"), 1, false, 0, 0, 0, 0, 4, 3, 2, 1, 0);
    EXPECT_EQ(p.Import->TransCount, 0);
    p.ImportDividends(home.Sub("missing.txt"), 1, false, 0, 0, 0, 0, 2, 0, 1, 0);
    EXPECT_EQ(p.Import->DivCount, 0);
    EXPECT_EQ(p.Import->LinesRead, 7);
    // A FIFO would wait for ever, and a file beyond any export is no export.
    MakeFifoFixture(home.Sub("fifo.txt"));
    p.ImportDividends(home.Sub("fifo.txt"), 1, false, 0, 0, 0, 0, 2, 0, 1, 0);
    EXPECT_EQ(p.Import->DivCount, 0);
    GrowFixture(home.Sub("large.txt"), "01/01/2021,B,1,1,1\n", MaxImportFileBytes + 1);
    p.ImportTransactions(home.Sub("large.txt"), 1, false, 6, 0, 5, 0, 4, 3, 2, 1, 0);
    EXPECT_EQ(p.Import->TransCount, 0);
}

TEST_F(PortfolioImportTest, DividendsCompleteNetAndTaxFromTheGross) {
    // Tab file; date 1, kind 2, net 3, tax 4, gross 5, held 6, reference 7, name 8.
    const std::string path = File("15/03/2021\tOrd\t\t20\t100\t500\tR1\tBP\n"
                                  "15/03/2021\tFID\t\t20\t100\t\t\tBP\n"
                                  "16/03/2021\tscrip\t$50\t\t\t\t\tBP\n"
                                  "no date\tOrd\t50\n");
    p.ImportDividends(path, 2, false, 7, 6, 5, 4, 3, 2, 1, 8);
    ASSERT_EQ(p.Import->DivCount, 3);
    EXPECT_DOUBLE_EQ(Divi(1).Net, 80);
    EXPECT_DOUBLE_EQ(Divi(1).TaxCredit, 20);
    EXPECT_DOUBLE_EQ(Divi(1).NumberHeld, 500);
    EXPECT_EQ(Divi(1).Reference, "R1");
    EXPECT_EQ(Divi(1).ImportedName, "BP");
    EXPECT_EQ(Divi(2).Kind, 'O');
    EXPECT_DOUBLE_EQ(Divi(2).Net, 0);
    EXPECT_DOUBLE_EQ(Divi(2).TaxCredit, 0);
    EXPECT_DOUBLE_EQ(Divi(2).FidNet, 80);
    EXPECT_DOUBLE_EQ(Divi(2).FidTax, 20);
    EXPECT_EQ(Divi(3).Kind, 'C');
    EXPECT_DOUBLE_EQ(Divi(3).Net, 50);
    EXPECT_EQ(p.Import->Accepted, 3);
    EXPECT_EQ(p.Import->LinesRead, 4);
    EXPECT_EQ(p.ImportDividendText(false, 1),
              "15Mar21   O     100.00      20.00      80.00    500.000 R1");
}

} // namespace
