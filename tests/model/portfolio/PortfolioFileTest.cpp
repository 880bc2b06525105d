/*
 * Checks that a portfolio survives the trip between memory and its line-based text file, and that
 * refused input leaves the open document alone. Most tests build a known list of lines, change a
 * few of them by offset, write them to a temporary folder, load them and compare fields, global
 * file state or saved bytes. Reading, saving and the peeks at a file's head share process-wide
 * state (the arrays indexed by KindPortfolio, the options and the replaceable services), so the
 * fixture sets this up before each test and clears it afterwards. Offsets count lines from a named
 * mark, so a change to the layout moves them and the tests that use them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "CostSettings.h"
#include "Dates.h"
#include "DocumentSave.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Fixtures.h"
#include "Folders.h"
#include "Globals.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "PortfolioFile.h"
#include "ScriptedMessageBox.h"
#include "ShareTotals.h"
#include "SwitchServices.h"
#include "TempHome.h"

namespace {

// An order-state line, which may hold NUL characters for letters not chosen yet.
std::string StateLine(const char* text) {
    // The length is passed because the text may hold NUL characters: built from the pointer alone,
    // "D\0\0NN" would end after the D. The text must therefore have at least five characters.
    return std::string(text, 5);
}

// A portfolio file written line by line from the file layout, independent of the writer:
// two securities, two transactions (one of them a taken-over record), one dividend, two types,
// one business sector, the currency and one entry in each associated-files list.
struct TFixture {
    // One entry for each line of the file, without the line ending; WriteFixture adds CR LF.
    std::vector<std::string> Lines;
    // Read with operator[], so a name that was never marked gives index 0, the "AC7" line, instead
    // of an error.
    std::map<std::string, size_t> At; // index of named lines

    void Add(std::initializer_list<std::string> lines) { Lines.insert(Lines.end(), lines); }
    // Records the index the next added line will get, so it must be called before the Add it
    // names. After {"AC7", sub} the mark "description" is 2.
    void Mark(const std::string& name) { At[name] = Lines.size(); }
};

// The sub-version letter decides which later additions the file has, by plain string comparison:
// "D" has the year-end month, the transfer marks and the CGT treatments; "B" has only the transfer
// marks; "A" has none of the three. Lines after a left-out one move up, which is why tests use
// marks and not absolute indexes.
TFixture PortfolioFixture(const std::string& sub = "D") {
    TFixture f;
    f.Add({"AC7", sub});
    f.Mark("description");
    f.Add({" Fixture portfolio", "TRUE"});
    f.Mark("next");
    f.Add({"next1", "prev1", "Sterling", "\xA3", "1210.00", "101750.00"});
    f.Mark("total file");
    f.Add({"Totals2", "C"});
    if (sub > "C") f.Add({"12"});
    f.Mark("securities");
    f.Add({"2"});
    // A security takes 21 lines, so the second one starts at this mark + 21. Offsets used by the
    // tests: 2 price, 9 fixed stop, 10 stop percentage, 11 stop maximum, 15 security type, 16
    // business sector.
    f.Mark("security 1");
    f.Add({"BARC",   "Barclays", "250.000", "240.000", "100",     "200.00",  "100.000",
           "8.500",  "4.250",    "0.000",   "10.000",  "300.000", "400.000", "310.000",
           "55.000", "2",        "1",       "0",       "0",       "TRUE",    ""});
    // The gilt has type 4 although the file lists only two types, so that the reader's fallback is
    // exercised. It also has a fixed stop (95.000), unlike the first security with its percentage
    // (10.000).
    f.Add({"",      "Gilt 2030", "101.500", "101.000", "1",     "1010.00", "1000.000",
           "0.000", "0.000",     "95.000",  "0.000",   "0.000", "0.000",   "0.000",
           "0.000", "4",         "0",       "0",       "0",     "FALSE",   ""});
    // Three sort orders of two entries each: 1 2, then 2 1, then 1 2. Only the second differs from
    // the record order, so a reader that mixed up the lists would show it in Order[2][1]. Seen
    // from the mark "state 2", the second list is at -4 and -3.
    f.Add({"1", "2", "2", "1", "1", "2"});
    f.Mark("state 2");
    // The states of orders 2 and 3 come first, then the stop kind and percentage for the whole
    // table, then the price date and the previous price date.
    f.Add({"AACYN", "CAANN", "2", "15.000", "01Mar21", "22Feb21"});
    f.Mark("transactions");
    f.Add({"2"});
    f.Mark("transaction 1");
    // A transaction has 37 lines here, plus the transfer mark and the CGT treatment in sub-version
    // "D", so record 2 starts 39 lines after record 1. Offsets used by the tests: 0 security, 1
    // type letter, 4 time, 13 bank file, 17 the first successor; the sixteen ratios take 21 to 36.
    f.Add({"1",         "B",          "01Jan20",    "03Jan20",    "930",        "REF1",
           "",          "",           "100.000",    "195.000",    "197.50",     "197.50",
           "3",         "Bank1",      "",           "",           "0",          "0",
           "0",         "0",          "0",          "0.000",      "0.000",      "0.000",
           "0.000",     "0.000",      "0.00",       "0.000",      "0.000",      "0.000",
           "0.000",     "0.00000000", "0.00000000", "0.00000000", "0.00000000", "0.00000000",
           "0.00000000"});
    if (sub > "A") f.Add({""});
    if (sub > "B") f.Add({"0"});
    // The taken-over record has successor 1 and several ratios of different values (2.000, 0.50,
    // 101.500, 0.25, 0.75), so that a ratio read into the wrong slot is noticed.
    f.Add({"2",         "k",          "01Feb20",    "01Feb20",    "0",           "",
           "",          "",           "1000.000",   "101.000",    "1010.123456", "1010.123456",
           "0",         "-",          "O",          "",           "0",           "1",
           "0",         "0",          "0",          "1.000",      "2.000",       "0.000",
           "0.000",     "0.000",      "0.50",       "101.500",    "0.000",       "0.000",
           "0.000",     "0.25000000", "0.75000000", "0.00000000", "0.00000000",  "0.00000000",
           "0.00000000"});
    if (sub > "A") f.Add({"05Apr20"});
    if (sub > "B") f.Add({"1"});
    f.Mark("transaction state");
    // The third of these lines is the deletion date of the dividends, which the file keeps ahead
    // of the dividend count and not in the dividend block.
    f.Add({StateLine("D\0\0NN"), "01Mar21", "01Jan15"});
    f.Mark("dividends");
    f.Add({"1"});
    f.Mark("dividend 1");
    // A dividend takes 14 lines; the tests change offset 0 (security), 11 (kind letter) and 12
    // (bank file).
    f.Add({"1", "15Mar20", "DIV1", "1.20", "0.30", "5.00", "0.00", "0.50", "01Jan20", "930",
           "100.000", "O", "Bank1", ""});
    f.Add({"DADNN"});
    f.Mark("types");
    // Two types of eight lines each, then their sort order "2", "1" and the state line. The count
    // is what limits the security types: a security with a type above 2 is read as type 1.
    f.Add({"2", "Share", "1", "1", "1", "2", "1", "",  "",      "Gilt", "0",
           "0", "0",     "1", "0", "",  "",  "2", "1", "AMANN", "",     ""});
    f.Add({"1", "Business sector", "Banks", "1", "MMMNN", "", ""});
    f.Add({"0", "Regions", "AAANN", "", ""});
    // This block has 23 lines and the totals after it four, so its count line is 27 lines before
    // the mark "portfolio files". The test of a wrong currency count relies on that distance.
    f.Add({"0",     "Sterling", "",     "\xA3", "p",     "100",   "1.000", "20.00",
           "10.00", "40.00",    "0.00", "0.00", "20.00", "17.50", "0.50",  "0.00",
           "0.5",   "",         "",     "0",    "AAANN", "",      ""});
    // The total of dealing costs, then the total of dividends; both are stored after the
    // currencies and not beside their own tables.
    f.Add({"12.34", "4.70", "", ""});
    f.Mark("portfolio files");
    f.Add({"1", "/data/Other.ac7", "1.000", "AAANN", "", ""});
    f.Add({"1", "Bank1", "1.000", "AAANN", "", ""});
    return f;
}

// Gives each test an empty portfolio folder, file-state globals at known values and options that
// leave the file's own values in place. What a test changes in the saved options or installs as a
// service is undone in TearDown, also when an ASSERT ends the test early.
class PortfolioFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The options are copied before they are overwritten, since TearDown puts these copies
        // back.
        saved = {DelDates, PortStop};
        savedTaxRates = TaxRates;
        TaxRates.SameForAllFiles = false; // the file's own values are what these tests read
        DefaultDeletionDates(DelDates);
        DefaultPortStopLoss(PortStop);
        // With either of these switches on, loading would replace the dividend deletion date or
        // the stop settings with the option's value, and the comparisons with the fixture's lines
        // would fail.
        DelDates.SameDividends = false;
        PortStop.SameForAllFiles = false;
        ResetKindState();
        DataPaths[KindPortfolio] = home.Sub("Portfolios");
        std::filesystem::create_directories(DataPaths[KindPortfolio]);
    }
    void TearDown() override {
        DelDates = saved.first;
        PortStop = saved.second;
        TaxRates = savedTaxRates;
        ResetKindState();
        // Tests install services that are local objects, already destroyed when TearDown runs.
        // Setting the hooks to null keeps a later test from calling through a dangling pointer.
        SetShareTotals(nullptr);
        SetGenSwitch(nullptr);
        SetFreeSpaceQuery(nullptr);
    }

    // Puts the globals in the state of no file open and nothing to save. The damage test also
    // calls it on each round, so that the fields found afterwards can't be left from the round
    // before.
    static void ResetKindState() {
        FileOpen[KindPortfolio] = false;
        FileSaved[KindPortfolio] = true;
        FileLocked[KindPortfolio] = false;
        FilePath[KindPortfolio].clear();
        FileShortName[KindPortfolio].clear();
        FileDescription[KindPortfolio].clear();
        NextFile[KindPortfolio].clear();
        PrevFile[KindPortfolio].clear();
    }

    std::string Path(const std::string& name) const {
        return DataPaths[KindPortfolio] + "/" + name;
    }

    // Overwrites a file of the same name, so tests that need two files at once must pass different
    // names. The name matters to loading as well: its extension decides whether the file counts as
    // saved.
    std::string WriteFixture(const TFixture& f, const std::string& name = "fixture.ac7") {
        const std::string path = Path(name);
        WriteLinesCrLf(path, f.Lines);
        return path;
    }

    // Members are destroyed in reverse order, so the portfolio goes first and the temporary home
    // last.
    TTempHome home;
    std::pair<TOptDelDates, TOptPortStop> saved;
    TOptTaxRates savedTaxRates;
    TPortfolio p;
};

// Each block of the fixture is checked by values that differ from their neighbours, so that a line
// skipped or read twice shows up as a wrong field further down. The leading space of the
// description is kept on loading, unlike in ReadDescription.
TEST_F(PortfolioFileTest, ReadsEveryPartOfTheLayout) {
    ASSERT_TRUE(p.LoadFromFile(WriteFixture(PortfolioFixture())));
    EXPECT_EQ(FileDescription[KindPortfolio], " Fixture portfolio");
    EXPECT_TRUE(FileLocked[KindPortfolio]);
    EXPECT_EQ(NextFile[KindPortfolio], "next1");
    EXPECT_EQ(PrevFile[KindPortfolio], "prev1");
    EXPECT_TRUE(FileOpen[KindPortfolio]);
    EXPECT_TRUE(FileSaved[KindPortfolio]);
    EXPECT_EQ(FileShortName[KindPortfolio], "fixture");
    EXPECT_EQ(p.TotalFile, "Totals2");
    EXPECT_TRUE(p.CompanyPortfolio);
    EXPECT_EQ(p.YearEndMonth, 12);

    const TSecurities& s = *p.Securities;
    ASSERT_EQ(s.Count, 2);
    const TSecurityRec& barc = s.Records[1];
    EXPECT_EQ(barc.Code, "BARC");
    EXPECT_DOUBLE_EQ(barc.Price, 250);
    EXPECT_DOUBLE_EQ(barc.PrevPrice, 240);
    EXPECT_DOUBLE_EQ(barc.PERatio, 8.5);
    EXPECT_DOUBLE_EQ(barc.Price31Mar82, 55);
    EXPECT_EQ(barc.SecurityType, 2);
    EXPECT_EQ(barc.BusSector, 1);
    EXPECT_TRUE(barc.PriceUpdated);
    // The stop kind is not a line of the record; it is worked out from the stops. No fixed stop
    // and 10 percent give kind 2 here, and the fixed stop of 95 gives kind 1 for the second
    // security.
    EXPECT_EQ(barc.StopKind, 2);
    EXPECT_DOUBLE_EQ(barc.StopMaximum, 300);
    EXPECT_EQ(barc.TargetState, 0);
    EXPECT_EQ(s.Records[2].StopKind, 1);
    EXPECT_EQ(s.Records[2].PriceDivisor, 1);
    // A type beyond the two in the file falls back to type 1.
    EXPECT_EQ(s.Records[2].SecurityType, 1);
    EXPECT_EQ(s.Order[2][1], 2);
    // Read from "AACYN": the three letters are taken as they stand, Y becomes true and the closing
    // N false.
    EXPECT_EQ(s.SortState2, (TSortState{'A', 'A', 'C', true, false}));
    EXPECT_EQ(s.StopKind, 2);
    EXPECT_DOUBLE_EQ(s.StopPercent, 15);
    EXPECT_EQ(p.PriceDate, "01Mar21");
    EXPECT_EQ(p.PrevPriceDate, "22Feb21");

    const TTransactions& t = *p.Transactions;
    ASSERT_EQ(t.Count, 2);
    EXPECT_EQ(t.At(1).BankDateText, "03Jan20");
    EXPECT_EQ(t.At(1).TimeCode, 930);
    EXPECT_EQ(t.At(1).CostBasis, 3);
    EXPECT_EQ(t.At(1).BankFile, "Bank1");
    // The day number is derived from the date text on loading, so it is compared with the same
    // conversion and not with a constant.
    EXPECT_DOUBLE_EQ(t.At(1).DateValue, TextToDay("01Jan20"));
    const TTransactionRec& k = t.At(2);
    EXPECT_EQ(k.TypeLetter, 'k');
    EXPECT_DOUBLE_EQ(k.Cost, 1010.123456);
    EXPECT_EQ(k.MovedMark, "O");
    EXPECT_EQ(k.Successors[1], 1);
    EXPECT_DOUBLE_EQ(k.Ratios[RatioQuantity(1)], 2);
    EXPECT_DOUBLE_EQ(k.Ratios[RatioCashPerShare], 0.5);
    EXPECT_DOUBLE_EQ(k.Ratios[RatioValue(1)], 101.5);
    // The proportions are the ratios stored with eight decimals; the other ratios have two or
    // three.
    EXPECT_DOUBLE_EQ(k.Ratios[RatioProportion(0)], 0.25);
    EXPECT_DOUBLE_EQ(k.Ratios[RatioProportion(1)], 0.75);
    EXPECT_EQ(k.TransferMark, "05Apr20");
    EXPECT_EQ(k.CGTTreatment, 1);
    EXPECT_EQ(t.SortState.Letter, 'D');

    const TDividends& d = *p.Dividends;
    ASSERT_EQ(d.Count, 1);
    EXPECT_EQ(d.DeletionDate, "01Jan15");
    EXPECT_DOUBLE_EQ(d.At(1).FidNet, 1.2);
    EXPECT_DOUBLE_EQ(d.At(1).FidTax, 0.3);
    EXPECT_DOUBLE_EQ(d.At(1).Net, 5);
    EXPECT_DOUBLE_EQ(d.At(1).Equalisation, 0.5);
    EXPECT_EQ(d.At(1).PurchaseTime, 930);
    EXPECT_DOUBLE_EQ(d.DividendsTotal, 4.7);
    EXPECT_DOUBLE_EQ(p.DealingCostsTotal, 12.34);

    EXPECT_EQ(p.Instruments->Count, 2);
    EXPECT_EQ(p.Instruments->Records[2].PriceDivisor, 1);
    EXPECT_EQ(p.Instruments->Order[1], 2);
    EXPECT_EQ(p.BusSectors->Names[1], "Banks");
    EXPECT_EQ(p.GeoSectors->ListName, "Regions");
    EXPECT_DOUBLE_EQ(p.Currencies->Records[0].TaxRates[2], 40);
    EXPECT_DOUBLE_EQ(p.Currencies->Records[0].VatRate, 17.5);
    EXPECT_DOUBLE_EQ(p.Currencies->Records[0].StampStep, 0.5);
    EXPECT_EQ(p.PortFiles->Entries[1].FileName, "/data/Other.ac7");
    EXPECT_EQ(p.BankFiles->Entries[1].FileName, "Bank1");
}

// The fixture is written without help from the writer, so equal bytes show that reader and writer
// both agree with the layout, including number of decimals, line order and line endings. A fixture
// value in another format, such as 250 for 250.000, would load but fail here.
TEST_F(PortfolioFileTest, WritingBackGivesTheSameBytes) {
    const std::string in = WriteFixture(PortfolioFixture());
    ASSERT_TRUE(p.LoadFromFile(in));
    // The file's type 4 of the gilt became type 1 on reading; give it back.
    p.Securities->Records[2].SecurityType = 4;
    const std::string out = Path("copy.ac7");
    ASSERT_EQ(p.SaveToFile(out), 0);
    EXPECT_EQ(ReadFixture(out), ReadFixture(in));
}

// Files of sub-versions "A" and "B" lack some lines, and the reader must know this or the rest
// gets out of step. The counts of the dividends and bank files, which stand after the gaps, show
// that it stayed in step. Absent values read as defaults: month 3, treatment 0, an empty transfer
// mark.
TEST_F(PortfolioFileTest, OlderSubVersionsLackTheirLaterLines) {
    for (const std::string sub : {"A", "B"}) {
        SCOPED_TRACE(sub);
        ASSERT_TRUE(p.LoadFromFile(WriteFixture(PortfolioFixture(sub))));
        EXPECT_EQ(p.YearEndMonth, 3);
        EXPECT_EQ(p.Transactions->At(2).CGTTreatment, 0);
        EXPECT_EQ(p.Transactions->At(2).TransferMark, sub == "B" ? "05Apr20" : "");
        EXPECT_EQ(p.Dividends->Count, 1);
        EXPECT_EQ(p.BankFiles->Count, 1);
    }
}

// Pins down what a new portfolio looks like on disk. Tables with count 0 write no order lines, so
// the state lines follow the count directly.
TEST_F(PortfolioFileTest, EmptyPortfolioFile) {
    FileDescription[KindPortfolio] = "New";
    p.InitEmpty();
    const std::string path = Path("empty.ac7");
    ASSERT_EQ(p.SaveToFile(path), 0);
    const std::string state = StateLine("M\0\0NN");
    // Runs from the version line to the count of the five built-in types. What follows is checked
    // only through the reload below.
    std::vector<std::string> expected = {"AC7",      "D",
                                         "New",      "FALSE",
                                         "",         "",
                                         "Sterling", "\xA3",
                                         "0.00",     "0.00",
                                         "totals",   "",
                                         "3",        "0",
                                         state,      state,
                                         "0",        "0.000",
                                         "",         "",
                                         "0",        StateLine("D\0\0NN"),
                                         "",         "01Jan50",
                                         "0",        StateLine("A\0\0NN"),
                                         "5"};
    const std::vector<std::string> lines = ReadLines(path);
    // Must hold before the comparison, as begin() + expected.size() would otherwise run past the
    // end of the lines.
    ASSERT_GT(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()), expected);
    // Looks at the raw bytes, because the line endings are not part of the strings compared above.
    EXPECT_EQ(ReadFixture(path).substr(0, 5), "AC7\r\n");

    TPortfolio back;
    ASSERT_TRUE(back.LoadFromFile(path));
    EXPECT_EQ(back.Instruments->Count, 5);
    EXPECT_EQ(back.Instruments->Records[5].Name, "NISA");
    EXPECT_EQ(back.BusSectors->ListName, "Business sector");
    EXPECT_EQ(back.GeoSectors->ListName, "Geographic sector");
}

// A file of the current version reads as saved under a name of its own: closing it unchanged
// asks nothing. One of an older version is converted as it is read, and a backup copy is saved as
// the file of the kind's extension: both wait to be saved.
TEST_F(PortfolioFileTest, OnlyAnOlderVersionIsReadAsWaitingToBeSaved) {
    p.InitEmpty();
    ASSERT_EQ(p.SaveToFile(Path("x.2024")), 0);
    std::vector<std::string> lines = ReadLines(Path("x.2024"));
    // Same lines as the current-version file, so only the extension can make the difference. The
    // version line is changed after this write, and the third file carries it.
    WriteLinesCrLf(Path("x.acx"), lines);
    lines[0] = "AC6";
    WriteLinesCrLf(Path("older.2024"), lines);
    const struct {
        const char* name;
        bool saved;
    } cases[] = {{"x.2024", true}, {"x.acx", false}, {"older.2024", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set to the opposite of what is expected, so that the check passes only if the load
        // itself sets the flag.
        FileSaved[KindPortfolio] = !c.saved;
        ASSERT_TRUE(p.LoadFromFile(Path(c.name)));
        EXPECT_EQ(FileSaved[KindPortfolio], c.saved);
        EXPECT_EQ(FilePath[KindPortfolio], Path(c.name));
    }
}

// Every stored field, set to a value of its own, comes back.
TEST_F(PortfolioFileTest, SavedAndReloadedPortfolioIsIdenticalFieldByField) {
    // Indexes must point at entries that exist, or loading corrects them and the comparison fails:
    // the security is inserted before the transaction and dividend that refer to it, type 3 relies
    // on the five types of InitEmpty, and the business sector is added before it is assigned.
    p.InitEmpty();
    FileDescription[KindPortfolio] = "Round trip";
    p.YearEndMonth = 9;
    p.TotalFile = "Sums";
    p.PriceDate = "02Mar21";
    p.PrevPriceDate = "01Mar21";
    p.DealingCostsTotal = 99.25;
    auto& s = *p.Securities;
    s.InsertEntry(1);
    TSecurityRec& sec = s.Records[1];
    sec.Code = "CODE.L";
    sec.Name = "A security name, 24 chr";
    sec.Price = 123.456;
    sec.PrevPrice = 120.5;
    sec.PriceDivisor = 100;
    sec.BookCost = 4321.09;
    sec.NumberHeld = 1234.567;
    sec.PERatio = 12.25;
    sec.Yield = 3.125;
    // With a fixed stop and a percentage both set, the stop kind on reading is 1: the fixed stop
    // takes precedence.
    sec.FixedStop = 100.5;
    sec.StopPercent = 12.5;
    sec.StopMaximum = 130.25;
    sec.TargetPrice = 150.75;
    sec.MaxPrice = 131.125;
    sec.Price31Mar82 = 45.5;
    sec.SecurityType = 3;
    sec.PriceUpdated = true;
    s.SortState3 = TSortState{'C', 'A', 'C', false, true};
    s.StopKind = 1;
    s.StopPercent = 7.5;

    auto& t = *p.Transactions;
    t.InsertEntry(1);
    TTransactionRec& tr = t.At(1);
    tr.SecurityNo = 1;
    tr.TypeLetter = 'E';
    tr.DateText = "03Mar20";
    tr.BankDateText = "04Mar20";
    tr.TimeCode = 1415;
    tr.Reference = "Sixteen chars ok";
    tr.OldName = "Old name";
    tr.OldCode = "OLD";
    tr.Shares = -50.125;
    tr.Price = 99.875;
    tr.Cost = -45.67;
    // One hundredth away from Cost, so that two swapped or merged amounts would be noticed.
    tr.SecondAmount = -45.68;
    tr.CostBasis = 7;
    tr.BankFile = "Bank2";
    tr.MovedMark = "-";
    tr.PurchaseDateText = "01Jan19";
    tr.PurchaseTime = 1200;
    // Only one security exists, so 1 is the highest successor that survives loading.
    tr.Successors = {0, 1, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
        tr.Ratios[static_cast<size_t>(i)] = i + 0.5;
    // Uses all eight decimals the file keeps for a proportion. The values set in the loop, such as
    // 3.5, would not show a loss of precision.
    tr.Ratios[RatioProportion(2)] = 0.12345678;
    tr.TransferMark = "02Feb20";
    tr.CGTTreatment = 2;
    t.SortState.Letter = 'R';

    auto& d = *p.Dividends;
    d.InsertEntry(1);
    TDividendRec& dv = d.At(1);
    dv.SecurityNo = 1;
    // Differs from 'O', the kind that unknown letters read as, so a failed read can't pass as a
    // success.
    dv.Kind = 'A';
    dv.DateText = "05May20";
    dv.Reference = "D-REF";
    dv.NumberHeld = 10.5;
    dv.FidTax = 1.25;
    dv.FidNet = 5.5;
    dv.TaxCredit = 0.75;
    dv.Net = 6.75;
    dv.Equalisation = 0.25;
    dv.PurchaseDateText = "06Jun19";
    dv.PurchaseTime = 800;
    dv.BankFile = "Bank3";
    d.DividendsTotal = 12.25;
    d.DeletionDate = "01Jan10";

    p.Instruments->Records[1].TaxRate = 5;
    p.Instruments->Records[1].CgtScale = 2;
    p.BusSectors->InsertEntry(1);
    p.BusSectors->Names[1] = "Banks";
    sec.BusSector = 1;
    p.GeoSectors->ListName = "Where";
    TCurrencyRec& cur = p.Currencies->Records[0];
    cur.SecondName = "Second";
    cur.TaxRates = {1.25, 2.5, 3.75, 5, 6.25};
    cur.MarginalRate = 41;
    cur.StampStep = 0.5;
    p.PortFiles->InsertEntry(1);
    p.PortFiles->Entries[1] = TAssocFile{"/x/Spouse.ac7", "", 1.5};

    const std::string path = Path("trip.ac7");
    ASSERT_EQ(p.SaveToFile(path), 0);
    TPortfolio q;
    ASSERT_TRUE(q.LoadFromFile(path));

    const TSecurityRec& a = q.Securities->Records[1];
    EXPECT_EQ(a.Code, sec.Code);
    EXPECT_EQ(a.Name, sec.Name);
    // The first pair names its type so that the list's element type can be deduced; the braces
    // after it convert to that type.
    for (auto [x, y] : {std::pair{a.Price, sec.Price},
                        {a.PrevPrice, sec.PrevPrice},
                        {a.BookCost, sec.BookCost},
                        {a.NumberHeld, sec.NumberHeld},
                        {a.PERatio, sec.PERatio},
                        {a.Yield, sec.Yield},
                        {a.FixedStop, sec.FixedStop},
                        {a.StopPercent, sec.StopPercent},
                        {a.StopMaximum, sec.StopMaximum},
                        {a.TargetPrice, sec.TargetPrice},
                        {a.MaxPrice, sec.MaxPrice},
                        {a.Price31Mar82, sec.Price31Mar82}})
        EXPECT_DOUBLE_EQ(x, y);
    EXPECT_EQ(a.SecurityType, 3);
    EXPECT_EQ(a.BusSector, 1);
    EXPECT_TRUE(a.PriceUpdated);
    EXPECT_EQ(a.StopKind, 1);
    EXPECT_EQ(q.Securities->SortState3, s.SortState3);
    EXPECT_EQ(q.Securities->StopKind, 1);
    EXPECT_DOUBLE_EQ(q.Securities->StopPercent, 7.5);

    const TTransactionRec& b = q.Transactions->At(1);
    EXPECT_EQ(b.SecurityNo, 1);
    EXPECT_EQ(b.TypeLetter, 'E');
    // A braced list has a single element type, so the text fields are taken through Str() to be
    // compared in one loop.
    for (auto [x, y] : {std::pair{b.DateText.Str(), tr.DateText.Str()},
                        {b.BankDateText.Str(), tr.BankDateText.Str()},
                        {b.Reference.Str(), tr.Reference.Str()},
                        {b.OldName.Str(), tr.OldName.Str()},
                        {b.OldCode.Str(), tr.OldCode.Str()},
                        {b.BankFile.Str(), tr.BankFile.Str()},
                        {b.MovedMark.Str(), tr.MovedMark.Str()},
                        {b.PurchaseDateText.Str(), tr.PurchaseDateText.Str()},
                        {b.TransferMark.Str(), tr.TransferMark.Str()}})
        EXPECT_EQ(x, y);
    EXPECT_EQ(b.TimeCode, 1415);
    EXPECT_DOUBLE_EQ(b.Shares, tr.Shares);
    EXPECT_DOUBLE_EQ(b.Price, tr.Price);
    EXPECT_DOUBLE_EQ(b.Cost, tr.Cost);
    EXPECT_DOUBLE_EQ(b.SecondAmount, tr.SecondAmount);
    EXPECT_EQ(b.CostBasis, 7);
    EXPECT_EQ(b.PurchaseTime, 1200);
    EXPECT_EQ(b.Successors, tr.Successors);
    for (int i = 0; i < 16; ++i)
        EXPECT_DOUBLE_EQ(b.Ratios[static_cast<size_t>(i)], tr.Ratios[static_cast<size_t>(i)]);
    EXPECT_EQ(b.CGTTreatment, 2);
    EXPECT_EQ(q.Transactions->SortState.Letter, 'R');

    const TDividendRec& c = q.Dividends->At(1);
    EXPECT_EQ(c.Kind, 'A');
    EXPECT_EQ(c.DateText, "05May20");
    EXPECT_EQ(c.Reference, "D-REF");
    EXPECT_EQ(c.PurchaseDateText, "06Jun19");
    EXPECT_EQ(c.PurchaseTime, 800);
    EXPECT_EQ(c.BankFile, "Bank3");
    for (auto [x, y] : {std::pair{c.NumberHeld, dv.NumberHeld},
                        {c.FidTax, dv.FidTax},
                        {c.FidNet, dv.FidNet},
                        {c.TaxCredit, dv.TaxCredit},
                        {c.Net, dv.Net},
                        {c.Equalisation, dv.Equalisation}})
        EXPECT_DOUBLE_EQ(x, y);
    EXPECT_EQ(q.Dividends->DeletionDate, "01Jan10");
    EXPECT_DOUBLE_EQ(q.Dividends->DividendsTotal, 12.25);

    EXPECT_EQ(q.Instruments->Records[1].TaxRate, 5);
    EXPECT_EQ(q.Instruments->Records[1].CgtScale, 2);
    EXPECT_EQ(q.BusSectors->Names[1], "Banks");
    EXPECT_EQ(q.GeoSectors->ListName, "Where");
    EXPECT_EQ(q.Currencies->Records[0].SecondName, "Second");
    EXPECT_EQ(q.Currencies->Records[0].TaxRates, cur.TaxRates);
    EXPECT_DOUBLE_EQ(q.Currencies->Records[0].MarginalRate, 41);
    EXPECT_EQ(q.PortFiles->Entries[1].FileName, "/x/Spouse.ac7");
    EXPECT_DOUBLE_EQ(q.PortFiles->Entries[1].ExchangeRate, 1.5);
    EXPECT_EQ(q.TotalFile, "Sums");
    EXPECT_EQ(q.YearEndMonth, 9);
    EXPECT_EQ(q.PriceDate, "02Mar21");
    EXPECT_EQ(q.PrevPriceDate, "01Mar21");
    EXPECT_DOUBLE_EQ(q.DealingCostsTotal, 99.25);
    EXPECT_EQ(FileDescription[KindPortfolio], "Round trip");
}

// The kind is chosen in order: a fixed stop gives 1, otherwise a percentage gives 2, otherwise 0.
// With kind 0 a stored maximum has no stop to belong to and is read as 0, so the 150.000 written
// here does not survive.
TEST_F(PortfolioFileTest, StopKindComesFromTheStoredStops) {
    TFixture f = PortfolioFixture();
    // Security 2: no fixed stop and no percentage, but a maximum.
    f.Lines[f.At["security 1"] + 21 + 9] = "0.000";
    f.Lines[f.At["security 1"] + 21 + 11] = "150.000";
    ASSERT_TRUE(p.LoadFromFile(WriteFixture(f)));
    EXPECT_EQ(p.Securities->Records[1].StopKind, 2);
    EXPECT_EQ(p.Securities->Records[2].StopKind, 0);
    EXPECT_DOUBLE_EQ(p.Securities->Records[2].StopMaximum, 0);
}

// A letter or name the reader does not know is no damage: the file loads, with '?' for the
// transaction type, 'O' for the dividend kind and "-" for an empty bank file.
TEST_F(PortfolioFileTest, UnknownLettersReadAsTheirDefaults) {
    TFixture f = PortfolioFixture();
    f.Lines[f.At["transaction 1"] + 1] = "G";
    f.Lines[f.At["dividend 1"] + 11] = "X";
    f.Lines[f.At["transaction 1"] + 13] = "";
    ASSERT_TRUE(p.LoadFromFile(WriteFixture(f)));
    EXPECT_EQ(p.Transactions->At(1).TypeLetter, '?');
    EXPECT_EQ(p.Dividends->At(1).Kind, 'O');
    EXPECT_EQ(p.Transactions->At(1).BankFile, "-");
}

// A load must take effect as a whole or not at all. The damage sits at different depths, so some
// files fail only after most of their tables have been read; even then nothing of them may reach
// the document or the file-state globals.
TEST_F(PortfolioFileTest, DamagedFileLeavesTheOpenPortfolioAsItWas) {
    struct TDamage {
        const char* What;
        std::function<void(TFixture&)> Apply;
    };
    // Covers files that end too early, counts outside the range of their table and numbers that do
    // not parse. "9.30" is refused because the time is an integer field, although it would do as a
    // decimal.
    const std::vector<TDamage> damages = {
        {"empty file", [](TFixture& f) { f.Lines.clear(); }},
        {"cut in the transactions",
         [](TFixture& f) { f.Lines.resize(f.At["transaction 1"] + 20); }},
        {"cut before the last state", [](TFixture& f) { f.Lines.resize(f.Lines.size() - 3); }},
        {"securities over the limit", [](TFixture& f) { f.Lines[f.At["securities"]] = "501"; }},
        {"transactions far over the limit",
         [](TFixture& f) { f.Lines[f.At["transactions"]] = "99999"; }},
        {"negative dividend count", [](TFixture& f) { f.Lines[f.At["dividends"]] = "-1"; }},
        {"price that is no number", [](TFixture& f) { f.Lines[f.At["security 1"] + 2] = "12,x"; }},
        {"integer that is no number",
         [](TFixture& f) { f.Lines[f.At["transaction 1"] + 4] = "9.30"; }},
    };
    for (const TDamage& damage : damages) {
        SCOPED_TRACE(damage.What);
        // The order matters: the state is cleared first and then marked as an open file named
        // "keep", so the checks after the load can tell untouched values from ones the damaged
        // file brought.
        ResetKindState();
        FileOpen[KindPortfolio] = true;
        FileShortName[KindPortfolio] = "keep";
        p.InitEmpty();
        p.AddSecurity("Keep me", "");
        TFixture f = PortfolioFixture();
        damage.Apply(f);
        EXPECT_FALSE(p.LoadFromFile(WriteFixture(f, "damaged.ac7")));
        EXPECT_EQ(p.Securities->Count, 1);
        EXPECT_EQ(p.Securities->Records[1].Name, "Keep me");
        // The fixture has two types and the total file "Totals2", so 5 and "totals" can only come
        // from InitEmpty.
        EXPECT_EQ(p.Instruments->Count, 5);
        EXPECT_EQ(p.TotalFile, "totals");
        EXPECT_TRUE(FileOpen[KindPortfolio]);
        EXPECT_EQ(FileShortName[KindPortfolio], "keep");
        // The description is one of the first lines of the file and reads well in most of these
        // cases. That it stays empty shows the head is not passed on before the rest has been
        // accepted.
        EXPECT_TRUE(FileDescription[KindPortfolio].empty());
    }
    EXPECT_FALSE(p.LoadFromFile(Path("missing.ac7")));
}

// Loads read into tables that earlier loads used, of this document or another, whole or cut
// short: nothing of those files is left in a portfolio read after them.
TEST_F(PortfolioFileTest, ALoadAfterOthersHoldsOnlyItsOwnFile) {
    p.InitEmpty();
    const std::string empty = Path("empty.ac7");
    ASSERT_EQ(p.SaveToFile(empty), 0);
    TFixture cut = PortfolioFixture();
    // Ends inside the first transaction, after the securities are complete, so the failed load
    // leaves a partly filled set of tables behind it.
    cut.Lines.resize(cut.At["transaction 1"] + 20);
    const std::string damaged = WriteFixture(cut, "damaged.ac7");
    const std::string full = WriteFixture(PortfolioFixture());

    TPortfolio other;
    // The sequence matters: another document loads, then this one, then a load fails half-way, and
    // only then comes the empty file, whose short tables would expose records left over from the
    // fuller ones.
    ASSERT_TRUE(other.LoadFromFile(full));
    ASSERT_TRUE(p.LoadFromFile(full));
    EXPECT_FALSE(p.LoadFromFile(damaged));
    ASSERT_TRUE(p.LoadFromFile(empty));

    // Never loaded, so its records show what an unused entry looks like. Records beyond Count are
    // compared on purpose: the count alone would hide leftovers.
    const TPortfolio made;
    EXPECT_EQ(p.Securities->Count, 0);
    EXPECT_EQ(p.Securities->Records[1].Name, made.Securities->Records[1].Name);
    EXPECT_EQ(p.Transactions->At(1).SecurityNo, made.Transactions->At(1).SecurityNo);
    EXPECT_EQ(p.Transactions->At(1).DateText, made.Transactions->At(1).DateText);
    EXPECT_EQ(p.Dividends->Count, 0);
    EXPECT_EQ(p.BankFiles->Count, 0);
    const std::string again = Path("again.ac7");
    ASSERT_EQ(p.SaveToFile(again), 0);
    EXPECT_EQ(ReadFixture(again), ReadFixture(empty));
    // The portfolio read first keeps what it read.
    EXPECT_EQ(other.Securities->Records[1].Name, "Barclays");
}

TEST_F(PortfolioFileTest, WhatOnlyLooksLikeAPortfolioIsRefusedAndALookReadsOnlyTheHead) {
    // Someone else's FIFO or device under a portfolio's name is refused without a wait.
    MakeFifoFixture(Path("fifo.ac7"));
    MakeEndlessDeviceFixture(Path("device.ac7"));
    for (const std::string& path : {Path("fifo.ac7"), Path("device.ac7")}) {
        EXPECT_FALSE(p.LoadFromFile(path)) << path;
        EXPECT_EQ(TPortfolio::FileVersion(path), 0) << path;
        EXPECT_EQ(TPortfolio::ReadDescription(path), "[File not found]") << path;
    }
    // A whole portfolio followed by more than any portfolio holds is no portfolio file; a look
    // at its version or description reads only the lines it needs.
    std::string bytes;
    for (const std::string& line : PortfolioFixture().Lines)
        bytes += line + "\r\n";
    const std::string large = Path("large.ac7");
    // One byte above the limit is refused and exactly the limit is accepted, so the bound is
    // inclusive. The accepted case also shows that what follows the last line the layout needs is
    // ignored.
    GrowFixture(large, bytes, MaxPortfolioFileBytes + 1);
    EXPECT_FALSE(p.LoadFromFile(large));
    EXPECT_EQ(TPortfolio::FileVersion(large), 7);
    EXPECT_EQ(TPortfolio::ReadDescription(large), "Fixture portfolio");
    GrowFixture(large, bytes, MaxPortfolioFileBytes);
    EXPECT_TRUE(p.LoadFromFile(large));
}

// An index out of range is read by the count rule and corrected after loading; it does not
// put the rest of the file out of step, so the file loads.
TEST_F(PortfolioFileTest, IndexFieldsOutOfRangeAreClampedNotRefused) {
    // Each case names the line to change, the bad value, and how to read the field after loading.
    // The Read functions capture the fixture's portfolio by reference, so they must be called
    // after LoadFromFile.
    struct TCase {
        const char* What;
        std::function<size_t(TFixture&)> Line;
        const char* Value;
        std::function<int()> Read;
        int Expected;
    };
    const auto transaction = [&](int n) -> TTransactionRec& { return p.Transactions->At(n); };
    // Most values out of range become 0, meaning no reference; the cash treatment is limited to
    // its highest value instead, so 3 becomes 2.
    const std::vector<TCase> cases = {
        {"transaction's security", [](TFixture& f) { return f.At["transaction 1"]; }, "501",
         [&] { return transaction(1).SecurityNo; }, 0},
        {"negative security", [](TFixture& f) { return f.At["transaction 1"]; }, "-3",
         [&] { return transaction(1).SecurityNo; }, 0},
        {"successor", [](TFixture& f) { return f.At["transaction 1"] + 17; }, "501",
         [&] { return transaction(1).Successors[1]; }, 0},
        {"cash treatment", [](TFixture& f) { return f.At["transaction state"] - 1; }, "3",
         [&] { return transaction(2).CGTTreatment; }, 2},
        {"dividend's security", [](TFixture& f) { return f.At["dividend 1"]; }, "2600",
         [&] { return p.Dividends->At(1).SecurityNo; }, 0},
        {"currency count", [](TFixture& f) { return f.At["portfolio files"] - 27; }, "1",
         [&] { return p.Currencies->Count; }, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TFixture f = PortfolioFixture();
        f.Lines[c.Line(f)] = c.Value;
        ASSERT_TRUE(p.LoadFromFile(WriteFixture(f)));
        EXPECT_EQ(c.Read(), c.Expected);
        // These two entries stand near the end of the file, so they come out right only if the
        // reader stayed in step after the bad line.
        EXPECT_EQ(p.Currencies->Records[0].Name, "Sterling");
        EXPECT_EQ(p.PortFiles->Count, 1);
    }
}

// Names that must stay inside their own folder are refused when they hold a path, be it upwards,
// absolute or into a subfolder. Only the name is dropped: the load succeeds, with "-" for a total
// or bank file and an empty text for a link.
TEST_F(PortfolioFileTest, NamesLeadingOutOfTheirFoldersAreRefused) {
    TScriptedMessageBox box({mrOk});
    TFixture f = PortfolioFixture();
    f.Lines[f.At["total file"]] = "../totals";
    f.Lines[f.At["next"]] = "/etc/next";
    f.Lines[f.At["transaction 1"] + 13] = "../../evil";
    f.Lines[f.At["dividend 1"] + 12] = "sub/bank";
    ASSERT_TRUE(p.LoadFromFile(WriteFixture(f)));
    EXPECT_EQ(p.TotalFile, "-");
    EXPECT_EQ(NextFile[KindPortfolio], "");
    EXPECT_EQ(PrevFile[KindPortfolio], "prev1");
    EXPECT_EQ(p.Transactions->At(1).BankFile, "-");
    EXPECT_EQ(p.Dividends->At(1).BankFile, "-");
    // Associated files are kept as full paths.
    EXPECT_EQ(p.PortFiles->Entries[1].FileName, "/data/Other.ac7");
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Unsafe File Names");
    // The four refused names are gathered in one message, separated by carriage returns. The total
    // file comes first although the link to the next file stands before it in the file.
    EXPECT_NE(box.Last().Message.find("\r../totals\r/etc/next\r../../evil\rsub/bank\r"),
              std::string::npos);
}

// Names of other files stay as the file spells them, capitals and all: here case tells files
// apart, so a name tidied for the eye would name a file that is not there.
TEST_F(PortfolioFileTest, FileNamesInCapitalsAreKeptAsSpelt) {
    TFixture f = PortfolioFixture();
    f.Lines[f.At["portfolio files"] + 1] = "/DATA/OTHER.AC7";
    f.Lines[f.At["total file"]] = "TOTALS";
    f.Lines[f.At["transaction 1"] + 13] = "BANK1";
    f.Lines[f.At["dividend 1"] + 12] = "BANK2";
    ASSERT_TRUE(p.LoadFromFile(WriteFixture(f)));
    EXPECT_EQ(p.PortFiles->Entries[1].FileName, "/DATA/OTHER.AC7");
    EXPECT_EQ(p.TotalFile, "TOTALS");
    EXPECT_EQ(p.Transactions->At(1).BankFile, "BANK1");
    EXPECT_EQ(p.Dividends->At(1).BankFile, "BANK2");
    p.Securities->Records[2].SecurityType = 4; // read as type 1, as in the plain write-back
    ASSERT_EQ(p.SaveToFile(Path("saved.ac7")), 0);
    EXPECT_EQ(ReadLines(Path("saved.ac7")), f.Lines);
}

// Stands in for the share totals and notes the date range of each full recalculation, so a test
// can tell whether one ran and over which days.
class TRecordingTotals : public TShareTotals {
public:
    void RecalcAll(double toDate, double fromDate) override {
        Calls.emplace_back(toDate, fromDate);
    }
    std::vector<std::pair<double, double>> Calls;
};

// Reports automatic mode, in which loading leaves out the corrections and the recalculation.
class TAutomaticSwitch : public TGenSwitchServices {
public:
    bool AutomaticMode() override { return true; }
};

// After reading come the steps that make the tables consistent: references beyond their list
// become 0, an order that asks for it is sorted again and the totals are recalculated once. The
// second load shows that automatic mode skips them.
TEST_F(PortfolioFileTest, StepsAfterLoadingFixIndexesAndRecalculate) {
    TRecordingTotals totals;
    SetShareTotals(&totals);
    TFixture f = PortfolioFixture();
    f.Lines[f.At["security 1"] + 16] = "7";         // business sector beyond the list
    f.Lines[f.At["transaction 1"]] = "9";           // a security that does not exist
    // Record 2 begins 39 lines after record 1 and its first successor is at offset 17. With only
    // two securities, 3 points at nothing.
    f.Lines[f.At["transaction 1"] + 39 + 17] = "3"; // successor 1 of the 'k' record
    // The order is written as 1 2, which is wrong by code, so finding 2 in first place proves the
    // re-sort and not just the reading.
    f.Lines[f.At["state 2"] - 4] = "1";             // list 2 by entry ...
    f.Lines[f.At["state 2"] - 3] = "2";
    f.Lines[f.At["state 2"]] = "CCANS"; // ... asking for a re-sort
    f.Lines[f.At["description"] + 1] = "FALSE";
    ASSERT_TRUE(p.LoadFromFile(WriteFixture(f, "fixture.AC6")));
    EXPECT_EQ(p.Securities->Records[1].BusSector, 0);
    EXPECT_EQ(p.Transactions->At(1).SecurityNo, 0);
    EXPECT_EQ(p.Transactions->At(2).Successors[1], 0);
    EXPECT_EQ(p.Securities->Order[2][1], 2); // by code: "" before "BARC"
    EXPECT_EQ(p.Securities->SortState2.Current, 'C');
    EXPECT_EQ(p.Transactions->CalcOrder[1], 1);
    EXPECT_EQ(totals.Calls, (std::vector<std::pair<double, double>>{{99999, 0}}));
    // Not the current extension: the file will be saved in the current format.
    EXPECT_FALSE(FileSaved[KindPortfolio]);

    // The same lines again under the current extension, so the mode is what stops the correction:
    // the call count stays at 1 and the reference to security 9 is left as read.
    TAutomaticSwitch automatic;
    SetGenSwitch(&automatic);
    ASSERT_TRUE(p.LoadFromFile(WriteFixture(f)));
    EXPECT_EQ(totals.Calls.size(), 1u);
    EXPECT_EQ(p.Transactions->At(1).SecurityNo, 9);
}

// The fixture holds 01Jan15 and a stop of kind 2 at 15 percent, so the values found after loading
// can only come from the options. The day number must follow the replaced date, or deletion would
// work with a day that differs from the text.
TEST_F(PortfolioFileTest, OptionsThatApplyToAllFilesReplaceTheFilesValues) {
    DelDates.SameDividends = true;
    DelDates.DividendsDate = "01Jan20";
    PortStop.SameForAllFiles = true;
    PortStop.Method = 1;
    PortStop.Amount = 12.5;
    ASSERT_TRUE(p.LoadFromFile(WriteFixture(PortfolioFixture())));
    EXPECT_EQ(p.Dividends->DeletionDate, "01Jan20");
    EXPECT_DOUBLE_EQ(p.Dividends->DeletionDay, TextToDay("01Jan20"));
    EXPECT_EQ(p.Securities->StopKind, 1);
    EXPECT_DOUBLE_EQ(p.Securities->StopPercent, 12.5);
}

// The option decides which way the rates are copied. When it is off, the file's rates become the
// global ones, and the -1 set first would remain if that did not happen; when it is on, the global
// rates replace those of the file.
TEST_F(PortfolioFileTest, TaxRatesFollowTheSameForAllFilesOption) {
    TaxRates.Vat = -1;
    ASSERT_TRUE(p.LoadFromFile(WriteFixture(PortfolioFixture())));
    const TCurrencyRec& c = p.Currencies->Records[0];
    EXPECT_EQ(TaxRates.Vat, c.VatRate);
    EXPECT_EQ(TaxRates.StampDutyBuy, c.StampBuy);
    EXPECT_EQ(TaxRates.MarginalTax, c.MarginalRate);
    EXPECT_EQ(TaxRates.Rates, c.TaxRates);

    TaxRates.SameForAllFiles = true;
    TaxRates.Vat = 17.5;
    TaxRates.Rates = {1, 2, 3, 4, 5};
    ASSERT_TRUE(p.LoadFromFile(WriteFixture(PortfolioFixture())));
    EXPECT_EQ(p.Currencies->Records[0].VatRate, 17.5);
    EXPECT_EQ(p.Currencies->Records[0].TaxRates, (std::array<double, 5>{1, 2, 3, 4, 5}));
}

// The results of a save are 0 for success, 1 for a path that can't be written and 2 for too little
// space. The space limit is inclusive: 1999 free bytes are refused and 2000 are enough.
TEST_F(PortfolioFileTest, AFullDriveLeavesNoFile) {
    p.InitEmpty();
    SetFreeSpaceQuery([](const std::string&) -> std::uintmax_t { return 1999; });
    const std::string path = Path("full.ac7");
    EXPECT_EQ(p.SaveToFile(path), 2);
    EXPECT_FALSE(FixtureExists(path));
    // The whole folder is checked, so a partly written file under another name would be found too.
    EXPECT_TRUE(std::filesystem::is_empty(DataPaths[KindPortfolio]));
    SetFreeSpaceQuery([](const std::string&) -> std::uintmax_t { return 2000; });
    EXPECT_EQ(p.SaveToFile(path), 0);
    EXPECT_EQ(p.SaveToFile(""), 1);
    EXPECT_EQ(p.SaveToFile(Path("no folder/x.ac7")), 1);
}

TEST_F(PortfolioFileTest, TheSaveCommandKeepsTheBackupAndAGoodFileOnAFullDrive) {
    const bool keep = MiscOper.KeepBackup;
    MiscOper.KeepBackup = true;
    // Hands the backup chain on to SaveToFile, so the portfolio's own save does the work while
    // SaveFileOfKind directs it.
    const auto writer = [&](const std::string& path, const TBackupChain& backups) {
        return p.SaveToFile(path, backups);
    };
    const std::string path = Path("kept.ac7");
    p.InitEmpty();
    FileDescription[KindPortfolio] = "First";
    ASSERT_TRUE(SaveFileOfKind(KindPortfolio, path, writer));
    FileDescription[KindPortfolio] = "Second";
    ASSERT_TRUE(SaveFileOfKind(KindPortfolio, path, writer));
    // The description is the third line, index 2, and tells the generations apart: after two saves
    // the backup holds the first and the file itself the second.
    EXPECT_EQ(ReadLines(Path("kept.acx"))[2], "First");
    EXPECT_EQ(ReadLines(path)[2], "Second");

    TScriptedMessageBox box({mrOk});
    // The failed save must stop before it touches the files: with "Third" refused, neither the
    // good file nor its backup moves on a generation.
    SetFreeSpaceQuery([](const std::string&) -> std::uintmax_t { return 100; });
    FileDescription[KindPortfolio] = "Third";
    EXPECT_FALSE(SaveFileOfKind(KindPortfolio, path, writer));
    EXPECT_EQ(ReadLines(path)[2], "Second");
    EXPECT_EQ(ReadLines(Path("kept.acx"))[2], "First");
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Message.rfind("Disc Full: ", 0), 0u);
    MiscOper.KeepBackup = keep;
}

TEST_F(PortfolioFileTest, WriterSortsTablesWaitingForIt) {
    p.InitEmpty();
    for (const char* name : {"Zeta", "Alpha"}) {
        // InsertEntry raises Count, so the next line reaches the new record as Records[Count].
        p.Securities->InsertEntry(p.Securities->Count + 1);
        p.Securities->Records[static_cast<size_t>(p.Securities->Count)].Name = name;
    }
    p.Securities->SortState3.Letter = 'A';
    // Only marks the order as out of date. The save has to sort before it writes and then clears
    // the flag, or the file would hold the order of insertion (Zeta, Alpha).
    p.Securities->Resort3 = true;
    ASSERT_EQ(p.SaveToFile(Path("sorted.ac7")), 0);
    EXPECT_EQ(p.Securities->Order[1][1], 2);
    EXPECT_EQ(p.Securities->Order[3][1], 2);
    EXPECT_FALSE(p.Securities->Resort3);
    EXPECT_TRUE(FileSaved[KindPortfolio]);
}

// The second portfolio reads and writes other files beside the one the user works on: emptying,
// saving, loading or changing it never touches the current file's state or the tax rates.
TEST_F(PortfolioFileTest, TheSecondPortfolioKeepsItsOwnFileState) {
    FileOpen[KindPortfolio] = true;
    FileSaved[KindPortfolio] = false;
    FileShortName[KindPortfolio] = "current";
    FileDescription[KindPortfolio] = "Current portfolio";
    TaxRates.Vat = 17.5;
    // Run after each group of steps. The current file is marked as not saved, so a save or load of
    // the second portfolio that wrote to the shared flag would turn it to true and be caught.
    const auto currentUntouched = [&] {
        EXPECT_TRUE(FileOpen[KindPortfolio]);
        EXPECT_FALSE(FileSaved[KindPortfolio]);
        EXPECT_EQ(FileShortName[KindPortfolio], "current");
        EXPECT_EQ(FileDescription[KindPortfolio], "Current portfolio");
        EXPECT_EQ(TaxRates.Vat, 17.5);
    };
    TPortfolio& second = SecondPortfolio;
    ASSERT_TRUE(second.HasOwnFileState());
    second.InitEmpty();
    currentUntouched();

    second.FileState().Description = "Other portfolio";
    second.Currencies->Records[0].VatRate = 20;
    const std::string path = Path("other.ac7");
    ASSERT_EQ(second.SaveToFile(path), 0);
    EXPECT_EQ(ReadLines(path)[2], "Other portfolio");
    currentUntouched();

    second.InitEmpty();
    ASSERT_TRUE(second.LoadFromFile(WriteFixture(PortfolioFixture(), "third.ac7")));
    currentUntouched();
    EXPECT_EQ(second.FileState().ShortName, "third");
    EXPECT_EQ(second.FileState().Description, " Fixture portfolio");
    EXPECT_EQ(second.FileState().Next, "next1");
    EXPECT_TRUE(second.FileState().Saved);

    // Turned round before the change: AddSecurity marks a document as not saved, and that would go
    // unnoticed on a flag that is already false.
    FileSaved[KindPortfolio] = true;
    second.AddSecurity("Added", "");
    EXPECT_EQ(second.Securities->Count, 3);
    EXPECT_FALSE(second.FileState().Saved);
    EXPECT_TRUE(FileSaved[KindPortfolio]);
    // SecondPortfolio outlives this test and ResetKindState clears only the globals, so its tables
    // and file state are emptied by hand. FileState() returns references, so writing through the
    // local constant changes the portfolio's own state.
    second.InitEmpty();
    const TDocumentFileStateRef state = second.FileState();
    state.Open = false;
    for (std::string* text :
         {&state.Path, &state.ShortName, &state.Description, &state.Next, &state.Previous})
        text->clear();
}

// These functions read a file's head without loading it, for lists and links. They report failure
// through their results: version 0, a text in brackets, or empty names.
TEST_F(PortfolioFileTest, PeeksAtTheHeaderOfFilesThatAreNotOpen) {
    const std::string path = WriteFixture(PortfolioFixture());
    EXPECT_EQ(TPortfolio::FileVersion(path), 7);
    EXPECT_EQ(TPortfolio::FileVersion(Path("missing.ac7")), 0);
    EXPECT_EQ(TPortfolio::ReadDescription(path), "Fixture portfolio");
    EXPECT_EQ(TPortfolio::ReadDescription(""), "[File not found]");

    std::string next = "x", previous = "y";
    TPortfolio::ReadFileLinks(path, next, previous);
    EXPECT_EQ(next, "next1");
    EXPECT_EQ(previous, "prev1");
    // The names that loading the file would refuse are refused here too.
    TFixture unsafe = PortfolioFixture();
    unsafe.Lines[unsafe.At["next"]] = "../next";
    unsafe.Lines[unsafe.At["next"] + 1] = "/etc/prev";
    TPortfolio::ReadFileLinks(WriteFixture(unsafe, "unsafe.ac7"), next, previous);
    EXPECT_EQ(next, "");
    EXPECT_EQ(previous, "");
    // When the named file is the open one, the links come from memory, since they may have been
    // changed but not yet saved: "open next" is returned although the file says "next1".
    FileOpen[KindPortfolio] = true;
    FileShortName[KindPortfolio] = "fixture";
    NextFile[KindPortfolio] = "open next";
    TPortfolio::ReadFileLinks(path, next, previous);
    EXPECT_EQ(next, "open next");

    std::string description, currency, symbol;
    double value = 0, cost = 0;
    bool locked = false;
    // Takes a bare name, without folder or extension, and finds fixture.ac7 although the name is
    // in capitals. The file stores the cost (1210.00) before the value (101750.00), the reverse of
    // the parameter order.
    TPortfolio::ReadFileSummary("FIXTURE", description, currency, symbol, value, cost, locked);
    EXPECT_EQ(description, " Fixture portfolio");
    EXPECT_EQ(currency, "Sterling");
    EXPECT_EQ(symbol, "\xA3");
    EXPECT_DOUBLE_EQ(value, 101750);
    EXPECT_DOUBLE_EQ(cost, 1210);
    EXPECT_TRUE(locked);
    // The variables still hold the earlier results, so the checks also show that a missing file
    // overwrites them instead of leaving them as they were.
    TPortfolio::ReadFileSummary("missing", description, currency, symbol, value, cost, locked);
    EXPECT_EQ(description, "  [File not found]");
    EXPECT_EQ(symbol, "?");
    EXPECT_DOUBLE_EQ(value, 0);

    TFixture old = PortfolioFixture();
    // Offset 3 from the "next" mark is the currency symbol. A file with byte 9C there is shown
    // with A3, the byte that new portfolios store for Sterling.
    old.Lines[old.At["next"] + 3] = "\x9C";
    WriteFixture(old, "old.ac7");
    TPortfolio::ReadFileSummary("old", description, currency, symbol, value, cost, locked);
    EXPECT_EQ(symbol, "\xA3");
}

TEST_F(PortfolioFileTest, ReadFileHeaderReadsTheSecuritiesOfAnotherFile) {
    std::string description;
    // Starts at -1 so that the 0 expected after a refused file must have been set by the call.
    int count = -1;
    bool locked = false;
    std::vector<TSecurityRec> buffer;
    ASSERT_TRUE(
        p.ReadFileHeader(WriteFixture(PortfolioFixture()), description, count, buffer, locked));
    EXPECT_EQ(description, " Fixture portfolio");
    EXPECT_TRUE(locked);
    ASSERT_EQ(count, 2);
    // The buffer is filled like the portfolio's own table, from index 1.
    EXPECT_EQ(buffer[1].Name, "Barclays");
    EXPECT_EQ(buffer[2].Name, "Gilt 2030");

    TFixture over = PortfolioFixture();
    // A count above what the table takes makes the call fail and sets the count to 0, so a caller
    // that looks only at the count finds no securities.
    over.Lines[over.At["securities"]] = "501";
    EXPECT_FALSE(
        p.ReadFileHeader(WriteFixture(over, "over.ac7"), description, count, buffer, locked));
    EXPECT_EQ(count, 0);

    TScriptedMessageBox box({mrOk});
    // A file with a different first line is refused with one message box and not just a false
    // result, so the scripted box has to be in place before the call.
    WriteLinesCrLf(Path("old.acc"), {"acc", "An old file"});
    EXPECT_FALSE(p.ReadFileHeader(Path("old.acc"), description, count, buffer, locked));
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Message, "This is not a Portfolio file.");
}

} // namespace
