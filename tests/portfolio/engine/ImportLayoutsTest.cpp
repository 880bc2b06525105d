#include "ImportLayouts.h"

#include <algorithm>
#include <string>
#include <vector>

#include "FileKinds.h"
#include "Fixtures.h"
#include "Globals.h"
#include "InputFile.h"
#include "PortfolioTestKit.h"

namespace {

class ImportLayoutsTest : public TPortfolioTest {
protected:
    std::string File(const std::string& name, const std::vector<std::string>& lines) {
        const std::string path = home.Sub(name);
        WriteLinesCrLf(path, lines);
        return path;
    }
    TImportBuffers& Buffers() { return *CurrentPortfolio.Import; }
};

TEST(ImportPositions, TheFirstAndSecondPositionsOfAnItem) {
    bool separate = true;
    const TImportItems items = PresetImportLayout(ImportTransactionsMode, 2, separate);
    EXPECT_FALSE(separate);
    EXPECT_EQ(ItemPosition(items, ItemType), 1);
    EXPECT_EQ(ItemPosition(items, 5), 4);       // number
    EXPECT_EQ(SecondItemPosition(items, 5), 5); // second number
    EXPECT_EQ(SecondItemPosition(items, 6), 7); // second total cost
    EXPECT_EQ(ItemPosition(items, ItemName), 0);
    EXPECT_EQ(SecondItemPosition(items, ItemDate), 0);
    const TImportItems dividends = PresetImportLayout(ImportDividendsMode, 4, separate);
    EXPECT_TRUE(separate);
    EXPECT_EQ(ItemPosition(dividends, ItemType), 12);
    EXPECT_EQ(ItemPosition(dividends, 8), 4); // reference
}

TEST_F(ImportLayoutsTest, DetectionTakesTheFirstCombinationWithTheMostUsefulRows) {
    const struct {
        std::vector<std::string> Lines;
        int Separator, Layout;
    } cases[] = {
        // Only comma and the standard layout without names read these.
        {{"12/03/2021,Buy,1.50,1000,1512.50,ABC", "13/03/2021,Sell,2.00,500,990,DEF"}, 1, 0},
        // With the name first: the layout with names.
        {{"Acme,12/03/2021,Buy,1.50,1000,1512.50,ABC"}, 1, 1},
        // Tab separated.
        {{"12/03/2021\tB\t1.5\t100\t150"}, 2, 0},
        // Nothing reads: tab and the last layout.
        {{"no dates here", "nor here"}, 2, 5},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string path = File("detect" + std::to_string(++n) + ".csv", c.Lines);
        const TImportLayoutChoice choice =
            DetectImportLayout(CurrentPortfolio, ImportTransactionsMode, path);
        EXPECT_EQ(choice.Separator, c.Separator) << c.Lines[0];
        EXPECT_EQ(choice.Layout, c.Layout) << c.Lines[0];
    }
    // The buffer holds the rows of the combination kept.
    EXPECT_EQ(Buffers().TransCount, 0);
    DetectImportLayout(CurrentPortfolio, ImportTransactionsMode, home.Sub("detect1.csv"));
    ASSERT_EQ(Buffers().TransCount, 2);
    EXPECT_EQ(Buffers().Transactions[1].DateText, "12Mar21");
}

// A file where the intended layout reads no line leaves other layouts that read the lines
// into nonsense (the type "Ord" as a security, 998.77 of a 1000 dividend as tax): none of
// those rows is kept, and the choice says that no layout reads the file cleanly.
TEST_F(ImportLayoutsTest, DetectionNeverKeepsRowsWhoseFieldsDoNotReadAsTheLayoutsItems) {
    const struct {
        const char* What;
        std::vector<std::string> Lines;
        int Separator, Layout, Rows;
        bool Clean;
    } cases[] = {
        {"UTF-8 with pound signs",
         {"Caf\xC3\xA9 & Co,01/06/2021,Ord,\xC2\xA3" "12.34,1.23,1000,D1,",
          "Bolt PLC,01/12/2021,Scrip,\xC2\xA3" "5.00,0,1000,D2,",
          "Acme,15/12/2021,Ord,\xC2\xA3" "3.00,0.30,500,D3,"},
         1, 1, 3, true},
        {"amounts no layout reads",
         {"Caf\xE9 & Co,01/06/2021,Ord,GBP 12.34,1.23,1000,D1,",
          "Bolt PLC,01/12/2021,Scrip,GBP 5.00,0,1000,D2,",
          "Acme,15/12/2021,Ord,GBP 3.00,0.30,500,D3,"},
         2, 5, 0, false},
        {"one amount no layout reads",
         {"Name,Date,Type,Net,Tax,Held,Ref", "Bolt PLC,01/12/2021,Scrip,5.00,0,1000,D2,",
          "Acme,15/12/2021,Ord,GBP 3.00,0.30,500,D3,"},
         1, 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const TImportLayoutChoice choice =
            DetectImportLayout(CurrentPortfolio, ImportDividendsMode, File("divi.csv", c.Lines));
        EXPECT_EQ(choice.Separator, c.Separator);
        EXPECT_EQ(choice.Layout, c.Layout);
        EXPECT_EQ(choice.Clean, c.Clean);
        EXPECT_EQ(Buffers().DivCount, c.Rows);
        for (int row = 1; row <= Buffers().DivCount; ++row)
            EXPECT_NE(Buffers().Dividends[static_cast<size_t>(row)].ImportedName, "Ord");
    }
}

// The guess reads the first lines only, however long the file: here its head reads under the
// layout with names, the far longer rest under the one without. The whole file is then read
// under the layout found, with its progress told; a Cancel stops the reading.
TEST_F(ImportLayoutsTest, TheGuessReadsTheHeadAndTheWholeFileIsReadWithProgress) {
    std::vector<std::string> lines(GuessLines, "");
    for (int i = 0; i < 10; ++i)
        lines[static_cast<size_t>(i)] = "Acme,12/03/2021,Buy,1.50,1000,1512.50,R1";
    for (int i = 0; i < 100; ++i)
        lines.push_back("12/03/2021,Buy,1.50,1000,1512.50,R2,x");
    TOutsideText text;
    ASSERT_TRUE(ReadOutsideText(File("long.csv", lines), text));
    std::vector<double> told;
    TImportSource source{&text};
    source.Progress = [&told](double done) {
        told.push_back(done);
        return true;
    };
    const TImportLayoutChoice choice =
        DetectImportLayout(CurrentPortfolio, ImportTransactionsMode, source);
    EXPECT_EQ(choice.Separator, 1);
    EXPECT_EQ(choice.Layout, 1);
    EXPECT_FALSE(choice.Clean);
    EXPECT_EQ(Buffers().TransCount, 10);
    EXPECT_EQ(Buffers().LinesRead, GuessLines + 100);
    EXPECT_EQ(Buffers().LinesLeftOut.back(), GuessLines + 100);
    EXPECT_FALSE(Buffers().Stopped);
    ASSERT_FALSE(told.empty());
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_GT(told.back(), 0.5);
    EXPECT_LE(told.back(), 1.0);

    source.Progress = [](double) { return false; };
    DetectImportLayout(CurrentPortfolio, ImportTransactionsMode, source);
    EXPECT_TRUE(Buffers().Stopped);
    EXPECT_LT(Buffers().LinesRead, GuessLines);
}

// Entries beyond the 2500 a file can bring in at once read as well as the others: the guess
// calls such a file clean, and the entries left out are named by their lines.
TEST_F(ImportLayoutsTest, EntriesBeyondTheLimitLeaveTheGuessClean) {
    const std::vector<std::string> lines(2600, "12/03/2021,Buy,1.50,1000,1512.50,R1");
    const TImportLayoutChoice choice =
        DetectImportLayout(CurrentPortfolio, ImportTransactionsMode, File("full.csv", lines));
    EXPECT_TRUE(choice.Clean);
    EXPECT_EQ(ImportLeftOutText(Buffers(), ImportTransactionsMode),
              "Only 2500 entries of a file can be imported at once: the 100 entries of lines "
              "2501 to 2600 are not copied.");
}

// What the rows leave out is named before anything is filed: lines that do not read, lines
// whose fields are not the layout's, characters a file cannot hold, and the entries beyond the
// 2500 the buffer holds, once, by the range of their lines.
TEST_F(ImportLayoutsTest, TheLinesLeftOutAreNamedWithWhy) {
    std::vector<std::string> lines = {"Date,Type,Price,Number,Cost,Ref,Name",
                                      "12/03/2021,B,1.5,10,15,R1,Buy",
                                      "12/03/2021,B,1.5,10,15,R1,\xE2\x98\x83 Fund",
                                      "12/03/2021,Hold,1.5,10,15,R1,Acme"};
    for (int i = 0; i < 2505; ++i)
        lines.push_back("12/03/2021,B,1.5,10,15,R1,Acme");
    bool separate = false;
    TImportItems items = PresetImportLayout(ImportTransactionsMode, 0, separate);
    items[7] = ItemName;
    ParseImportFile(CurrentPortfolio, ImportTransactionsMode, File("many.csv", lines), 1, false,
                    items, true);
    EXPECT_EQ(ImportLeftOutText(Buffers(), ImportTransactionsMode),
              "Lines of the file not copied because they do not read as an entry (a date or a "
              "number that is not one, or no amount): line 1."
              "\r\rLines not copied because a field does not read as what the layout takes it "
              "for (a name that is a number, a date or a type, or a tax above the net): line 2."
              "\r\rLines not copied because their name or reference holds characters that a "
              "Portfolio file cannot hold: line 3 (U+2603)."
              "\r\rOnly 2500 entries of a file can be imported at once: the 6 entries of lines "
              "2504 to 2509 are not copied."
              "\r\rTransactions not copied because their type is not known: 1 (line 4).");
    EXPECT_FALSE(ImportReadsCleanly(Buffers(), ImportTransactionsMode));
    // The same text ends the import, with what filing found.
    const TImportResult result = CopyImportedTransactions(CurrentPortfolio, "many", false);
    EXPECT_EQ(result.Copied, 2499);
    EXPECT_EQ(ImportShortfallText(result, ImportTransactionsMode),
              ImportLeftOutText(Buffers(), ImportTransactionsMode));
}

// A one-letter name ("F", "X"), a numeric one or a tax above the net is real in a user's file:
// the guess leaves such rows out and names them, but under the layout the user chose they are
// read and filed.
TEST_F(ImportLayoutsTest, TheUsersOwnLayoutKeepsRowsThatOnlyLookUnlikeItsItems) {
    const struct {
        int Mode;
        std::vector<std::string> Lines;
    } cases[] = {
        {ImportDividendsMode,
         {"Acme,01/06/2021,Ord,2.00,0.20,100,D1,", "F,02/06/2021,Ord,2.00,0.20,100,D2,",
          "Acme,03/06/2021,Ord,4.00,6.00,100,D3,"}},
        {ImportTransactionsMode,
         {"Acme,11/03/2021,Buy,150,1000,1512.50,R1", "X,12/03/2021,Buy,150,1000,1512.50,R2",
          "3,13/04/2021,Sell,200,400,795,R3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Mode);
        const std::string path = File("short.csv", c.Lines);
        bool separate = false;
        ParseImportFile(CurrentPortfolio, c.Mode, path, 1, false,
                        PresetImportLayout(c.Mode, 1, separate));
        const auto rows = [this, &c] {
            return c.Mode == ImportDividendsMode ? Buffers().DivCount : Buffers().TransCount;
        };
        EXPECT_EQ(rows(), 3);
        EXPECT_EQ(ImportLeftOutText(Buffers(), c.Mode), "");
        if (c.Mode == ImportDividendsMode) {
            EXPECT_EQ(Buffers().Dividends[2].ImportedName, "F");
            EXPECT_DOUBLE_EQ(Buffers().Dividends[3].TaxCredit, 6.00);
        }
        // The guess takes the layout, and leaves those rows out, named.
        const TImportLayoutChoice guess = DetectImportLayout(CurrentPortfolio, c.Mode, path);
        EXPECT_EQ(guess.Layout, 1);
        EXPECT_FALSE(guess.Clean);
        EXPECT_EQ(rows(), 1);
        EXPECT_EQ(Buffers().LinesDoubtful, (std::vector<int32_t>{2, 3}));
    }
}

// Lines end as the file's maker ended them: a line feed, a carriage return and a line feed, or
// a carriage return alone (old spreadsheets on the Mac); no entry merges into the line before.
TEST_F(ImportLayoutsTest, EveryKindOfLineEndEndsALine) {
    for (const std::string end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(end == "\r" ? "CR" : (end == "\n" ? "LF" : "CRLF"));
        const std::string path = home.Sub("ends.csv");
        WriteFixture(path, "Caf\xC3\xA9 & Co,01/06/2021,Ord,\xC2\xA3" "12.34,1.23,1000,D1," + end +
                               "Bolt PLC,01/12/2021,Scrip,5.00,0,1000,D2," + end +
                               "Snow \xE2\x98\x83 Fund,15/12/2021,Ord,3.00,0.30,500,D3," + end);
        bool separate = false;
        ParseImportFile(CurrentPortfolio, ImportDividendsMode, path, 1, false,
                        PresetImportLayout(ImportDividendsMode, 1, separate));
        EXPECT_EQ(Buffers().LinesRead, 3);
        ASSERT_EQ(Buffers().DivCount, 2);
        EXPECT_EQ(Buffers().Dividends[2].ImportedName, "Bolt PLC");
        EXPECT_EQ(ImportLeftOutText(Buffers(), ImportDividendsMode),
                  "Lines not copied because their name or reference holds characters that a "
                  "Portfolio file cannot hold: line 3 (U+2603).");
    }
}

// A currency sign is dropped from an amount so that it reads, but a name or a reference keeps
// it: the euro sign is a character of the Portfolio file.
TEST_F(ImportLayoutsTest, ANameOrReferenceKeepsItsCurrencySigns) {
    bool separate = false;
    ParseImportFile(CurrentPortfolio, ImportDividendsMode,
                    File("euro.csv", {"Euro \xE2\x82\xAC Fund,01/06/2021,Ord,\xE2\x82\xAC" "12.34,"
                                      "1.23,1000,R\xE2\x82\xAC" "1,"}),
                    1, false, PresetImportLayout(ImportDividendsMode, 1, separate));
    ASSERT_EQ(Buffers().DivCount, 1);
    EXPECT_EQ(Buffers().Dividends[1].ImportedName, "Euro \x80 Fund");
    EXPECT_EQ(Buffers().Dividends[1].Reference, "R\x80" "1");
    EXPECT_DOUBLE_EQ(Buffers().Dividends[1].Net, 12.34);
    ParseImportFile(CurrentPortfolio, ImportTransactionsMode,
                    File("euro.csv", {"Euro \xE2\x82\xAC Fund,12/03/2021,Buy,\xE2\x82\xAC" "1.50,"
                                      "1000,$1512.50,\xC2\xA3" "R1"}),
                    1, false, PresetImportLayout(ImportTransactionsMode, 1, separate));
    ASSERT_EQ(Buffers().TransCount, 1);
    EXPECT_EQ(Buffers().Transactions[1].OldName, "Euro \x80 Fund");
    EXPECT_EQ(Buffers().Transactions[1].Reference, "\xA3R1");
    EXPECT_DOUBLE_EQ(Buffers().Transactions[1].Price, 1.50);
    EXPECT_DOUBLE_EQ(Buffers().Transactions[1].Cost, 1512.50);
}

TEST_F(ImportLayoutsTest, PricesInPenceWithTotalsInPoundsSelectTheMinorUnit) {
    const struct {
        std::vector<std::string> Lines;
        int Unit;
    } cases[] = {
        {{"01/03/2021,B,150,1000,1512.50", "02/03/2021,B,200,100,201"}, 1},
        {{"01/03/2021,B,1.5,1000,1512.50", "02/03/2021,B,2,100,201"}, 0},
        // One row each way: the main unit.
        {{"01/03/2021,B,150,1000,1512.50", "02/03/2021,B,2,100,201"}, 0},
    };
    for (const auto& c : cases) {
        bool separate = false;
        ParseImportFile(CurrentPortfolio, ImportTransactionsMode, File("unit.csv", c.Lines), 1,
                        false, PresetImportLayout(ImportTransactionsMode, 0, separate));
        EXPECT_EQ(GuessPriceUnit(Buffers()), c.Unit) << c.Lines[0];
    }
}

TEST_F(ImportLayoutsTest, RowsAreFiledUnderTheirSecuritiesSortedAndHeld) {
    const int acme = Security("Acme", 120);
    Sec(acme).PriceDivisor = 1;
    FileSaved[KindPortfolio] = true;
    bool separate = false;
    ParseImportFile(
        CurrentPortfolio, ImportTransactionsMode,
        File("trades.csv",
             {"Acme,12/03/2021,Buy,1.50,1000,1512.50,R1", "Acme,13/04/2021,Sell,2.00,400,795,R2",
              "Acme,14/04/2021,Hold,2.00,1,2,R4", "Bolt,10/01/2021,B,120,10,12,R3"}),
        1, false, PresetImportLayout(ImportTransactionsMode, 1, separate));
    const TImportResult result = CopyImportedTransactions(CurrentPortfolio, "trades", true);
    EXPECT_EQ(result.Copied, 3);
    EXPECT_TRUE(result.NoSecurity.empty());
    // A row of no known type is previewed but not stored.
    EXPECT_EQ(result.NoType, std::vector<int>{3});
    EXPECT_EQ(ImportShortfallText(result, ImportTransactionsMode),
              "Transactions not copied because their type is not known: 1 (line 3).");
    // An existing security keeps its unit; a new one takes the unit chosen.
    EXPECT_EQ(Sec(acme).PriceDivisor, 1);
    const int bolt = CurrentPortfolio.Securities->IndexOfName("Bolt");
    ASSERT_GT(bolt, 0);
    EXPECT_EQ(Sec(bolt).PriceDivisor, 100);
    const TTransactions& t = *CurrentPortfolio.Transactions;
    EXPECT_EQ(t.At(2).Shares, -400);
    EXPECT_EQ(t.At(2).Cost, -795);
    EXPECT_EQ(t.At(2).OldName, "");
    EXPECT_EQ(t.At(2).SecurityNo, acme);
    EXPECT_DOUBLE_EQ(Sec(acme).NumberHeld, 600);
    EXPECT_DOUBLE_EQ(Sec(bolt).NumberHeld, 10);
    EXPECT_FALSE(FileSaved[KindPortfolio]);
}

TEST_F(ImportLayoutsTest, RowsWithoutRoomAreLeftOutAndNamed) {
    bool separate = false;
    ParseImportFile(CurrentPortfolio, ImportTransactionsMode,
                    File("more.csv", {"New one,12/03/2021,Buy,1.50,1000,1512.50,R1",
                                      "Security 1,12/03/2021,Buy,1.50,10,15,R2"}),
                    1, false, PresetImportLayout(ImportTransactionsMode, 1, separate));
    TSecurities& s = *CurrentPortfolio.Securities;
    for (int i = 1; i <= MaxSecurities; ++i) {
        s.InsertEntry(i);
        s.Records[static_cast<size_t>(i)].Name = "Security " + std::to_string(i);
    }
    TImportResult result = CopyImportedTransactions(CurrentPortfolio, "more", true);
    EXPECT_EQ(result.Copied, 1);
    EXPECT_EQ(result.NoSecurity, (std::vector<std::string>{"New one"}));
    EXPECT_EQ(CurrentPortfolio.Transactions->At(1).SecurityNo, 1);
    EXPECT_EQ(ImportShortfallText(result, ImportTransactionsMode),
              "Entries for these securities could not be copied: the Portfolio file holds its "
              "most securities (500).\r\r    New one");
    // A full table takes no more.
    CurrentPortfolio.Transactions->Count = MaxTransactions;
    result = CopyImportedTransactions(CurrentPortfolio, "more", true);
    EXPECT_EQ(result.Copied, 0);
    EXPECT_EQ(result.NoRoom, 2);
    EXPECT_EQ(ImportShortfallText(result, ImportTransactionsMode),
              "Transactions not copied because the Portfolio file holds its most (2500): 2.");
    CurrentPortfolio.Transactions->Count = 0;
}

TEST_F(ImportLayoutsTest, DividendsWithoutANameGoUnderTheFileName) {
    bool separate = false;
    ParseImportFile(
        CurrentPortfolio, ImportDividendsMode,
        File("Bolt PLC.csv", {"01/06/2021,Ord,80,20,1000,D1", "01/12/2021,Scrip,5,0,1000,D2"}), 1,
        false, PresetImportLayout(ImportDividendsMode, 0, separate));
    const TImportResult result = CopyImportedDividends(CurrentPortfolio, "Bolt PLC");
    EXPECT_EQ(result.Copied, 2);
    const int bolt = CurrentPortfolio.Securities->IndexOfName("Bolt PLC");
    ASSERT_GT(bolt, 0);
    const TDividends& d = *CurrentPortfolio.Dividends;
    ASSERT_EQ(d.Count, 2);
    EXPECT_EQ(d.Records[1].SecurityNo, bolt);
    EXPECT_EQ(d.Records[2].Kind, 'C');
    // Only ordinary dividends count in the total received.
    EXPECT_DOUBLE_EQ(d.DividendsTotal, 80);
}

} // namespace
