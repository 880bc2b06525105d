#include <sstream>
#include <utility>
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
                "01/01/2021,B,2,10,x,,1\n"
                "01/01/2021,B,x,10,100,,1\n"
                "no date,B,2,10,100,,1\n",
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

// The entries beyond the buffer's room are counted once, by the range of their lines, not
// named one by one as lines that do not read.
TEST_F(PortfolioImportTest, TheBufferHoldsAtMost2500Rows) {
    std::string bytes = "Date,Type,Price,Number,Cost\n";
    for (int i = 0; i < 2510; ++i)
        bytes += "01/01/2021,B,1," + std::to_string(i + 1) + ",1\n";
    ImportTrans(bytes);
    EXPECT_EQ(p.Import->TransCount, 2500);
    EXPECT_DOUBLE_EQ(Row(2500).Shares, 2500);
    EXPECT_EQ(p.Import->LinesRead, 2511);
    EXPECT_EQ(p.Import->OverLimit, 10);
    EXPECT_EQ(p.Import->FirstOverLimit, 2502);
    EXPECT_EQ(p.Import->LastOverLimit, 2511);
    EXPECT_EQ(p.Import->LinesLeftOut, std::vector<int32_t>{1});
    // A line of column titles holds no entry's figures.
    EXPECT_EQ(p.Import->EntriesLeftOut, 0);
}

// Brokers and spreadsheets write UTF-8 today, with or without a byte-order mark; older
// programs Windows-1252. Each reads as the same entries, with the pound, the accent and the
// euro as the documents hold them.
TEST_F(PortfolioImportTest, FilesReadTheSameInEveryEncodingTheyComeIn) {
    const std::string lines1252 = "Caf\xE9 & Co,01/06/2021,Ord,\xA3" "12.34,1.23,1000,D1,\r\n"
                                  "Bolt \x80uro,01/12/2021,Scrip,\x80" "5.00,0,1000,D\xE9" "2\r\n";
    const std::string utf8 = "Caf\xC3\xA9 & Co,01/06/2021,Ord,\xC2\xA3" "12.34,1.23,1000,D1,\r\n"
                             "Bolt \xE2\x82\xACuro,01/12/2021,Scrip,\xE2\x82\xAC" "5.00,0,1000,"
                             "D\xC3\xA9" "2\r\n";
    const struct {
        const char* What;
        std::string Bytes;
    } cases[] = {
        {"UTF-8", utf8}, {"UTF-8 with a BOM", "\xEF\xBB\xBF" + utf8}, {"Windows-1252", lines1252}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Name 1, date 2, kind 3, net 4, tax 5, held 6, reference 7.
        p.ImportDividends(File(c.Bytes), 1, false, 7, 6, 0, 5, 4, 3, 2, 1);
        ASSERT_EQ(p.Import->DivCount, 2);
        EXPECT_EQ(Divi(1).ImportedName, "Caf\xE9 & Co");
        EXPECT_DOUBLE_EQ(Divi(1).Net, 12.34);
        EXPECT_DOUBLE_EQ(Divi(1).TaxCredit, 1.23);
        EXPECT_DOUBLE_EQ(Divi(1).NumberHeld, 1000);
        EXPECT_EQ(Divi(1).Reference, "D1");
        // The amount loses its currency sign; the name keeps its euro.
        EXPECT_EQ(Divi(2).ImportedName, "Bolt \x80uro");
        EXPECT_EQ(Divi(2).Kind, 'C');
        EXPECT_DOUBLE_EQ(Divi(2).Net, 5);
        EXPECT_EQ(Divi(2).Reference, "D\xE9" "2");
        EXPECT_TRUE(p.Import->LinesLeftOut.empty());

        // Transactions: name 7, the pound sign before the price.
        const std::string trade = std::string(c.Bytes == lines1252 ? "" : "\xEF\xBB\xBF") +
                                  (c.Bytes == lines1252 ? "12/03/2021,Buy,\xA3" "1.50,1000,1512.50,R1,Caf\xE9\n"
                                                        : "12/03/2021,Buy,\xC2\xA3" "1.50,1000,1512.50,R1,Caf\xC3\xA9\n");
        ImportTrans(trade, 0, 7);
        ASSERT_EQ(p.Import->TransCount, 1);
        EXPECT_DOUBLE_EQ(Row(1).Price, 1.5);
        EXPECT_EQ(Row(1).OldName, "Caf\xE9");
    }
}

// A name or reference with a character no Portfolio file can hold is not stored as something
// else: its line is left out, and the character named. Elsewhere on a line such a character
// does no harm.
TEST_F(PortfolioImportTest, CharactersAPortfolioCannotHoldLeaveTheirLinesOut) {
    ImportTrans("12/03/2021,Buy,1.50,1000,1512.50,R1,\xC5\x81\xC3\xB3"
                "d\xC5\xBA Fund\n"
                "13/03/2021,Buy \xE2\x98\x83,1.50,1000,1512.50,R2,Acme\n"
                "14/03/2021,Buy,1.50,1000,1512.50,R\xE2\x98\x83,Acme\n",
                0, 7);
    ASSERT_EQ(p.Import->TransCount, 1);
    EXPECT_EQ(Row(1).Reference, "R2");
    EXPECT_EQ(p.Import->RowLines, std::vector<int32_t>{2});
    std::vector<std::pair<char32_t, int>> unheld;
    for (const TUnheldCharacter& u : p.Import->Unheld) unheld.emplace_back(u.CodePoint, u.Line);
    EXPECT_EQ(unheld, (std::vector<std::pair<char32_t, int>>{{0x141, 1}, {0x17A, 1}, {0x2603, 3}}));
    EXPECT_TRUE(p.Import->LinesLeftOut.empty());
}

// A layout that puts a type word where a name goes, or reads most of a dividend as its tax, is
// not the file's: such rows are never among the rows to copy.
TEST_F(PortfolioImportTest, RowsWhoseFieldsDoNotReadAsTheirItemsAreLeftOut) {
    const std::string path = File("Caf\xE9 & Co,01/06/2021,Ord,12.34,1.23,1000,D1,\n"
                                  "Bolt PLC,01/12/2021,Scrip,5.00,0,1000,D2,\n"
                                  "Acme,15/12/2021,Acme PLC,3.00,0.30,500,D3,\n");
    // Date 2, name 3, net 5, gross 6: the names "Ord" and "Scrip", the tax 998.77 of 1000.
    p.ImportDividends(path, 1, false, 0, 0, 6, 0, 5, 0, 2, 3);
    EXPECT_EQ(p.Import->DivCount, 0);
    EXPECT_EQ(p.Import->LinesDoubtful, (std::vector<int32_t>{1, 2, 3}));
    // Name 1, date 2, kind 3, net 4, tax 5: a tax above the net, and a kind that is a figure.
    const std::string taxes = File("Acme,01/06/2021,Ord,12.34,20,1000\n"
                                   "Acme,01/07/2021,1000,12.34,1.23,1000\n"
                                   "Acme,01/08/2021,Ord,12.34,1.23,1000\n");
    p.ImportDividends(taxes, 1, false, 0, 0, 0, 5, 4, 3, 2, 1);
    EXPECT_EQ(p.Import->DivCount, 1);
    EXPECT_EQ(p.Import->LinesDoubtful, (std::vector<int32_t>{1, 2}));
    // A transaction's name that is a date or a type word.
    ImportTrans("12/03/2021,B,1.5,10,15,R1,12/03/2021\n"
                "12/03/2021,B,1.5,10,15,R1,Buy\n"
                "12/03/2021,B,1.5,10,15,R1,BP\n",
                0, 7);
    EXPECT_EQ(p.Import->TransCount, 1);
    EXPECT_EQ(p.Import->LinesDoubtful, (std::vector<int32_t>{1, 2}));
}

// A field in quote marks is one field without its marks, a doubled mark within it one mark,
// and it may run on over a line end. A line whose fields are not those of the file's other
// entries (an unquoted separator, a field missing, a quote mark never closed) is left out,
// named by its lines; a field more on every line is no fault.
TEST_F(PortfolioImportTest, QuotedFieldsAreReadWholeAndLinesThatSplitOtherwiseAreLeftOut) {
    const struct {
        const char* What;
        std::string Bytes;
        std::vector<std::string> Rows; // name|reference|price|number|cost
        std::vector<int32_t> RowLines, SplitWrong;
        int Lines;
    } cases[] = {
        {"separators and thousands in quotes",
         "12/03/2021,Buy,\"1,234.56\",10,\"12,345.60\",R1,\"Smith, Jones plc\"\n"
         "\"13/03/2021\",\"Buy\",\"1.50\",\"1000\",\"1512.50\",\"R2\",\"Alpha plc\"\n",
         {"Smith, Jones plc|R1|1234.56|10|12345.6", "Alpha plc|R2|1.5|1000|1512.5"},
         {1, 2},
         {},
         2},
        {"doubled quote marks, blanks before a mark",
         "12/03/2021,Buy,1.50,1000,1512.50, \"R\"\"3\",  \"Delta \"\"D\"\" plc\"\n",
         {"Delta \"D\" plc|R\"3|1.5|1000|1512.5"},
         {1},
         {},
         1},
        {"a quoted field over two lines",
         "12/03/2021,Buy,1.50,1000,1512.50,\"R4\r\nmore\",Acme\r\n"
         "14/03/2021,Sell,2,10,20,R5,Acme\r\n",
         {"Acme|R4 more|1.5|1000|1512.5", "Acme|R5|2|10|20"},
         {1, 3},
         {},
         3},
        {"an unquoted thousands separator",
         "12/03/2021,Buy,1.50,1000,1512.50,Q1,Alpha plc\n"
         "15/03/2021,Buy,1.50,1,000,1512.50,Q4,Gamma plc\n"
         "16/03/2021,Buy,2,10,20,Q5,Alpha plc\n",
         {"Alpha plc|Q1|1.5|1000|1512.5", "Alpha plc|Q5|2|10|20"},
         {1, 3},
         {2},
         3},
        {"a field missing",
         "12/03/2021,Buy,1.50,1000,1512.50,Q1,Alpha plc\n"
         "15/03/2021,Buy,1.50,1000,1512.50,Alpha plc\n"
         "16/03/2021,Buy,2,10,20,Q5,Alpha plc\n",
         {"Alpha plc|Q1|1.5|1000|1512.5", "Alpha plc|Q5|2|10|20"},
         {1, 3},
         {2},
         3},
        {"a quote mark never closed",
         "12/03/2021,Buy,1.50,1000,1512.50,Q1,Alpha plc\n"
         "15/03/2021,Buy,1.50,1000,1512.50,Q4,\"Alpha plc\n",
         {"Alpha plc|Q1|1.5|1000|1512.5"},
         {1},
         {2},
         2},
        {"the same field more on every line",
         "12/03/2021,Buy,1.50,1000,1512.50,Q1,Alpha plc,GBP\n"
         "16/03/2021,Buy,2,10,20,Q5,Beta plc,GBP\n",
         {"Alpha plc|Q1|1.5|1000|1512.5", "Beta plc|Q5|2|10|20"},
         {1, 2},
         {},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ImportTrans(c.Bytes, 0, 7);
        std::vector<std::string> rows;
        for (int r = 1; r <= p.Import->TransCount; ++r) {
            std::ostringstream row;
            row << Row(r).OldName.Str() << '|' << Row(r).Reference.Str() << '|' << Row(r).Price
                << '|' << Row(r).Shares << '|' << Row(r).Cost;
            rows.push_back(row.str());
        }
        EXPECT_EQ(rows, c.Rows);
        EXPECT_EQ(p.Import->RowLines, c.RowLines);
        EXPECT_EQ(p.Import->LinesSplitWrong, c.SplitWrong);
        EXPECT_EQ(p.Import->LinesRead, c.Lines);
    }
    // Tab files quote a field that holds a tab.
    p.ImportDividends(File("\"Acme\tplc\"\t01/06/2021\tOrd\t\"1,234.56\"\t0\n"), 2, false, 0, 0, 0,
                      5, 4, 3, 2, 1);
    ASSERT_EQ(p.Import->DivCount, 1);
    EXPECT_EQ(Divi(1).ImportedName, "Acme\tplc");
    EXPECT_DOUBLE_EQ(Divi(1).Net, 1234.56);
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
