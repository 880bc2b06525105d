#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Companies.h"
#include "CompaniesFile.h"
#include "CompaniesServices.h"
#include "DataSources.h"
#include "Dates.h"
#include "DownloadList.h"
#include "DownloadSettings.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Folders.h"
#include "Globals.h"
#include "OldPortfolioFixture.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "PresentationSettings.h"
#include "PriceDataList.h"
#include "ScriptedMessageBox.h"
#include "SwitchServices.h"
#include "TempHome.h"

namespace {

// The general switch as far as the exchanges use it: companies files are opened and saved
// for real, and every call is noted.
class TExchangeSwitch : public TGenSwitchServices {
public:
    // Notes the call before the base class handles it, so that the list keeps the order in which
    // the calls were made.
    void FileChanged(int kind) override {
        Calls.push_back("changed " + std::to_string(kind));
        TGenSwitchServices::FileChanged(kind);
    }
    // Only a companies file that really loads counts as opened; a request for another kind is
    // noted and refused.
    bool OpenNamedFile(int kind, const std::string& path) override {
        Calls.push_back("open " + std::to_string(kind));
        return kind == KindCompanies && Companies.LoadFromFile(path);
    }
    // Writes the companies file whatever the kind, and turns the result 0 of SaveToFile into true.
    bool SaveFile(int kind) override {
        Calls.push_back("save " + std::to_string(kind));
        return Companies.SaveToFile(FilePath[KindCompanies]) == 0;
    }
    void UpdateFileBar(int kind) override { Calls.push_back("bar " + std::to_string(kind)); }
    std::vector<std::string> Calls;
};

// Stands in for the service that adds an entry to a companies file. It notes each request as
// file|name|value and adds the name to the companies in memory only, leaving the saving to the
// caller. std::to_string writes six decimals, so 100000 is noted as 100000.000000.
class TTotalSwitch : public TCompSwitchServices {
public:
    bool AddNameToCompaniesFile(const std::string& file, const std::string& name,
                                double value) override {
        Added.push_back(file + "|" + name + "|" + std::to_string(value));
        Companies.AddName(name, "", value);
        return true;
    }
    std::vector<std::string> Added;
};

// Common ground of all tests here: an open portfolio named "myport", no open companies file, an
// empty name index, and both switches replaced. The portfolio p receives, other is the source that
// gets saved to a file.
class ExchangeTest : public ::testing::Test {
protected:
    ExchangeTest() {
        // Both kinds need an existing folder under the temporary home, as the totals file is saved
        // in the one for companies.
        for (int kind : {KindPortfolio, KindCompanies}) {
            DataPaths[kind] = home.Sub(KindsTable.FolderName[static_cast<size_t>(kind)]);
            std::filesystem::create_directories(DataPaths[kind]);
        }
        SetGenSwitch(&genSwitch);
        SetCompSwitch(&compSwitch);
        FileOpen[KindPortfolio] = true;
        FileShortName[KindPortfolio] = "myport";
        p->InitEmpty();
        other->InitEmpty();
        Companies.NewFile();
        FileOpen[KindCompanies] = false;
        FileShortName[KindCompanies].clear();
        FileLocked[KindCompanies] = false;
        CompanyNameIndex.Clear();
    }
    // The globals outlive the fixture, while the switches are its members. They must be unhooked
    // here, or the program would keep pointers to destroyed objects, and the next test would start
    // with the files and data sources of this one.
    ~ExchangeTest() override {
        SetGenSwitch(nullptr);
        SetCompSwitch(nullptr);
        FileOpen[KindPortfolio] = false;
        FileOpen[KindCompanies] = false;
        Companies.NewFile();
        MasterFiles = TMasterFiles{};
        CompanyNameIndex.Clear();
    }

    // Entries count from 1, so a new one goes in at Count + 1, and after the insertion Count is
    // its number. That number is returned, as transactions, dividends and successors refer to a
    // security by it.
    static int AddSecurity(TPortfolio& to, const std::string& name, const std::string& code = "") {
        TSecurities& s = *to.Securities;
        s.InsertEntry(s.Count + 1);
        s.Records[static_cast<size_t>(s.Count)].Name = name;
        s.Records[static_cast<size_t>(s.Count)].Code = code;
        return s.Count;
    }
    // Gives back the record itself so that a test can fill in further fields, such as the cost or
    // the successors of a takeover. The date is set as text and as day number, which must name the
    // same day.
    static TTransactionRec& AddTransaction(TPortfolio& to, int security, char type, double shares) {
        TTransactions& t = *to.Transactions;
        t.InsertEntry(t.Count + 1);
        TTransactionRec& rec = t.At(t.Count);
        rec.SecurityNo = security;
        rec.TypeLetter = type;
        rec.DateText = "01Mar21";
        rec.DateValue = TextToDay("01Mar21");
        rec.Shares = shares;
        return rec;
    }
    static void AddDividend(TPortfolio& to, int security, double net, const char* bank = "-") {
        TDividends& d = *to.Dividends;
        d.InsertEntry(d.Count + 1);
        TDividendRec& rec = d.At(d.Count);
        rec.SecurityNo = security;
        rec.Net = net;
        rec.DateText = "02Mar21";
        rec.BankFile = bank;
    }
    // Each call writes the same path, so a test that changes other afterwards has to save again
    // before the change can be copied.
    std::string SaveOther() {
        const std::string path = home.Sub("other.ac7");
        EXPECT_EQ(other->SaveToFile(path), 0);
        return path;
    }
    // Looks the number up in the receiving portfolio, so a reference that was not renumbered shows
    // up as a wrong name.
    std::string SecurityOf(const TTransactionRec& rec) const {
        return std::string(p->SecurityName(rec.SecurityNo));
    }

    // Members are destroyed in reverse order, so the temporary home goes last, after the
    // portfolios, the switches and the message box.
    TTempHome home;
    TScriptedMessageBox box;
    TExchangeSwitch genSwitch;
    TTotalSwitch compSwitch;
    std::unique_ptr<TPortfolio> p = std::make_unique<TPortfolio>();
    std::unique_ptr<TPortfolio> other = std::make_unique<TPortfolio>();
};

// 495 held securities leave room for 5 of the 10 new ones: New 1 to New 5 become numbers 496 to
// 500. The transactions of New 6 to New 10 must stay behind with their securities. The copy still
// returns true, as it did part of its work, and tells the user how far it got.
TEST_F(ExchangeTest, AllEntriesFillANearlyFullPortfolioAndDropTheRest) {
    for (int i = 1; i <= 495; ++i)
        AddSecurity(*p, "Held " + std::to_string(i));
    for (int i = 1; i <= 10; ++i) {
        AddSecurity(*other, "New " + std::to_string(i));
        AddTransaction(*other, i, 'B', i);
    }
    box.Answer({mrOk});
    // The arguments after the path are the kind of entry, 5 for securities, then whether
    // transactions and whether dividends come along, and last the one name or "All Entries".
    EXPECT_TRUE(p->MergeFromFileEx(SaveOther(), 5, true, false, "All Entries"));
    EXPECT_EQ(p->Securities->Count, 500);
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Portfolio File Full");
    EXPECT_EQ(box.Last().Message, "File now full. 5 new securities have been added.\r\r"
                                  "There is no room for any more securities.");
    ASSERT_EQ(p->Transactions->Count, 5);
    for (int i = 1; i <= 5; ++i) {
        const TTransactionRec& rec = p->Transactions->At(i);
        EXPECT_EQ(SecurityOf(rec), "New " + std::to_string(i));
        // Each source transaction has as many shares as the number of its security, so this also
        // shows that no two were swapped.
        EXPECT_EQ(rec.Shares, i);
    }
    EXPECT_EQ(p->Securities->Records[500].SecurityType, 1);
}

// Securities, their transactions and dividends come over with their references renumbered:
// the security of each entry and the successors of a takeover.
TEST_F(ExchangeTest, CopiedEntriesFollowTheirSecurities) {
    AddSecurity(*p, "Kept");
    const int a = AddSecurity(*other, "Alpha", "A");
    const int b = AddSecurity(*other, "Bravo", "B");
    const int c = AddSecurity(*other, "Charlie", "C");
    // The sector number refers to a list of the other file that is not copied here. The copied
    // security must therefore end up with sector 0, not with a number that has no entry in the
    // receiving portfolio.
    other->Securities->Records[static_cast<size_t>(b)].BusSector = 1;
    other->BusSectors->InsertEntry(1);
    other->BusSectors->Names[1] = "Banks";
    AddTransaction(*other, b, 'B', 100).Cost = 1000;
    TTransactionRec& takeover = AddTransaction(*other, b, 'K', -100);
    takeover.Successors[1] = c;
    takeover.Successors[2] = a;
    AddTransaction(*other, a, 'B', 5);
    AddDividend(*other, b, 12.5, "bank1");
    AddDividend(*other, c, 3);
    const std::string path = SaveOther();

    // "Kept" holds number 1, so Alpha moves from 1 to 2, Bravo from 2 to 3 and Charlie from 3 to
    // 4. The successors of the takeover, 3 and 1 in the source, must become 4 and 2.
    EXPECT_TRUE(p->MergeFromFileEx(path, 5, true, true, "All Entries"));
    ASSERT_EQ(p->Securities->Count, 4);
    EXPECT_EQ(p->Securities->Records[3].Name, "Bravo");
    EXPECT_EQ(p->Securities->Records[3].BusSector, 0);
    ASSERT_EQ(p->Transactions->Count, 3);
    EXPECT_EQ(SecurityOf(p->Transactions->At(2)), "Bravo");
    EXPECT_EQ(p->Transactions->At(2).Successors[1], 4);
    EXPECT_EQ(p->Transactions->At(2).Successors[2], 2);
    ASSERT_EQ(p->Dividends->Count, 2);
    EXPECT_EQ(p->Dividends->At(1).SecurityNo, 3);
    EXPECT_EQ(p->Dividends->At(1).BankFile, "bank1");
    // The running total is brought up to date by the copy: 12.5 and 3 make 15.5.
    EXPECT_EQ(p->Dividends->DividendsTotal, 15.5);
    // However many entries are copied, the change is announced once.
    EXPECT_EQ(genSwitch.Calls, std::vector<std::string>{"changed 1"});

    // One name brings only its own entries; a successor that stays behind becomes none.
    p->InitEmpty();
    // Bravo now becomes number 1, while Charlie is not copied, so the first successor turns into
    // 0. Bravo has a dividend of 12.5 in the file, but the fourth argument is false and none may
    // arrive.
    EXPECT_TRUE(p->MergeFromFileEx(path, 5, true, false, "Bravo"));
    ASSERT_EQ(p->Securities->Count, 1);
    ASSERT_EQ(p->Transactions->Count, 2);
    EXPECT_EQ(p->Transactions->At(1).SecurityNo, 1);
    EXPECT_EQ(p->Transactions->At(2).Successors[1], 0);
    EXPECT_EQ(p->Dividends->Count, 0);
    // Both transactions have the same date, so the test does not fix their order. Comparing sets
    // still proves that each number occurs exactly once.
    EXPECT_EQ((std::set<int>{p->Transactions->CalcOrder[1], p->Transactions->CalcOrder[2]}),
              (std::set<int>{1, 2}));
}

// Names are compared without regard to case, so "BRAVO" blocks "Bravo". Asked for by name, the
// copy fails with a message; among all entries the duplicate is skipped silently and only Alpha is
// added, which gives 2 securities and still one box.
TEST_F(ExchangeTest, ANameInUseRefusesASingleCopyOnly) {
    AddSecurity(*p, "BRAVO");
    AddSecurity(*other, "Alpha");
    AddSecurity(*other, "Bravo");
    const std::string path = SaveOther();
    box.Answer({mrOk});
    EXPECT_FALSE(p->MergeFromFileEx(path, 5, false, false, "Bravo"));
    EXPECT_EQ(box.Last().Heading, "Name Already Exists");
    EXPECT_EQ(p->Securities->Count, 1);
    EXPECT_TRUE(p->MergeFromFileEx(path, 5, false, false, "All Entries"));
    EXPECT_EQ(box.Count(), 1u);
    EXPECT_EQ(p->Securities->Count, 2);
}

TEST_F(ExchangeTest, ACopyThatCannotReadItsFileSaysSo) {
    const std::string missing = home.Sub("missing.ac7");
    box.Answer({mrOk});
    EXPECT_FALSE(p->MergeFromFileEx(missing, 5, false, false, "All Entries"));
    EXPECT_EQ(box.Last().Heading, "Cannot Open File");
    EXPECT_EQ(box.Last().Message, "Cannot open file " + missing);
    // Listing from a file that cannot be read must empty the old choices, or the user would pick
    // from the names of an earlier file. It shows no box, as the count of 2 at the end of the test
    // confirms.
    p->Choices = {"stale"};
    p->MergeFromFile(missing, 5);
    EXPECT_TRUE(p->Choices.empty());

    // This file can be read, but its first line holds a tag that the copy does not accept, which
    // gives a different message from a missing file.
    const std::string old = home.Sub("old.acc");
    WriteLinesCrLf(old, {"acc", "Old portfolio"});
    box.Answer({mrOk});
    EXPECT_FALSE(p->MergeFromFileEx(old, 5, false, false, "All Entries"));
    EXPECT_EQ(box.Last().Heading, "Not Portfolio File");
    EXPECT_EQ(box.Count(), 2u);
}

// Files of versions 4 to 6 are read past the lines of their own version, as opening them does:
// their securities come over with their transactions and dividends, and their lists are listed.
TEST_F(ExchangeTest, OlderPortfolioFilesAreCopiedFromToo) {
    // One layout with the lists it should offer. A name line is name, tab, code, tab, companies
    // file: versions 4 and 5 hold no code, and with an empty name index the last part is empty
    // everywhere. Version 4 has no sector list at all.
    struct TOld {
        int Version;
        const char* Sub;
        std::vector<std::string> Names;   // kind 1
        std::vector<std::string> Sectors; // kind 9
    };
    const std::vector<TOld> files = {
        {4, "", {"Barclays\t\t", "Gilt\t\t"}, {}},
        {5, "A", {"Barclays\t\t", "Gilt\t\t"}, {"Banks"}},
        {6, "A", {"Barclays\tBARC\t", "Gilt\tGLT\t"}, {"Banks"}},
        {6, "D", {"Barclays\tBARC\t", "Gilt\tGLT\t"}, {"Banks"}},
    };
    for (const TOld& old : files) {
        SCOPED_TRACE(std::to_string(old.Version) + old.Sub);
        TOldFixture f;
        f.Version = old.Version;
        f.Sub = old.Sub;
        const std::string path = home.Sub("old.ac" + std::to_string(old.Version));
        WriteLinesCrLf(path, f.Lines());
        // Every file holds the same names, so without emptying p the second round would find them
        // in use and skip them.
        p->InitEmpty();
        EXPECT_TRUE(p->MergeFromFileEx(path, 5, true, true, "All Entries"));
        ASSERT_EQ(p->Securities->Count, 2);
        EXPECT_EQ(p->Securities->Records[2].Name, "Gilt");
        // The second entry of each list is the telling one: its values are right only if the
        // reader consumed exactly the lines that this version has for the first.
        EXPECT_EQ(p->Securities->Records[2].Price, 101.5);
        ASSERT_EQ(p->Transactions->Count, 2);
        EXPECT_EQ(SecurityOf(p->Transactions->At(1)), "Barclays");
        EXPECT_EQ(p->Transactions->At(2).Price, 20);
        ASSERT_EQ(p->Dividends->Count, 1);
        EXPECT_EQ(p->Dividends->At(1).Net, 5);

        // MergeFromFile only lists what the file offers in Choices; the copying is done by
        // MergeFromFileEx. The second argument picks the list: 1 names, 8 security types, 9
        // business sectors, 11 currencies.
        p->MergeFromFile(path, 1);
        EXPECT_EQ(p->Choices, old.Names);
        p->MergeFromFile(path, 9);
        EXPECT_EQ(p->Choices, old.Sectors);
        p->MergeFromFile(path, 8);
        EXPECT_EQ(p->Choices.size(), old.Version == 4 ? 5u : 1u); // the default types
        // Version 4 has its currency only in the opening lines of the file, yet must offer it like
        // the later versions.
        p->MergeFromFile(path, 11);
        EXPECT_EQ(p->Choices, std::vector<std::string>{"Sterling"});
    }
}

TEST_F(ExchangeTest, NameListsShowTheCompaniesFileOfEachSecurity) {
    AddSecurity(*other, "Alpha", "A");
    const int b = AddSecurity(*other, "Bravo", "B");
    // Kinds 3 and 4 list only securities with a price for this date, so Bravo appears there and
    // Alpha does not.
    other->Securities->Records[static_cast<size_t>(b)].Price31Mar82 = 1.5;
    TPriceDataEntry indexed;
    indexed.FileName = "shares";
    indexed.Name = "Alpha";
    // Only Alpha is indexed. Its lines end with "shares", while those of Bravo end with an empty
    // part after the last tab.
    CompanyNameIndex.AddEntry(indexed);
    const std::string path = SaveOther();
    const std::vector<std::pair<int, std::vector<std::string>>> cases = {
        {5, {"Alpha", "Bravo"}},
        {1, {"Alpha\tA\tshares", "Bravo\tB\t"}},
        {2, {"A\tAlpha\tshares", "B\tBravo\t"}},
        {3, {"Bravo\tB\t"}},
        {4, {"B\tBravo\t"}},
    };
    // Kinds 1 and 3 put the name first, 2 and 4 the code, and 5 gives the bare name, the form in
    // which MergeFromFileEx is given a single entry.
    for (const auto& [kind, lines] : cases) {
        p->MergeFromFile(path, kind);
        EXPECT_EQ(p->Choices, lines) << kind;
    }
}

TEST_F(ExchangeTest, TypesSectorsAndTheCurrencyComeFromTheirOwnLists) {
    // A new portfolio already has five security types, so the added one is number 6.
    other->Instruments->InsertEntry(6);
    other->Instruments->Records[6].Name = "Warrant";
    other->BusSectors->InsertEntry(1);
    other->BusSectors->Names[1] = "Banks";
    other->GeoSectors->InsertEntry(1);
    other->GeoSectors->Names[1] = "Asia";
    AddSecurity(*other, "Alpha");
    AddTransaction(*other, 1, 'B', 1);
    AddDividend(*other, 1, 1);
    const std::string path = SaveOther();

    p->MergeFromFile(path, 8);
    EXPECT_EQ(p->Choices.size(), 6u);
    EXPECT_EQ(p->Choices.back(), "Warrant");
    // The five types that both portfolios share are skipped as duplicates, so only Warrant is
    // added and the count goes from 5 to 6.
    EXPECT_TRUE(p->MergeFromFileEx(path, 8, false, false, "All Entries"));
    EXPECT_EQ(p->Instruments->Count, 6);
    EXPECT_EQ(p->Instruments->Records[6].Name, "Warrant");
    EXPECT_TRUE(p->MergeFromFileEx(path, 10, false, false, "Asia"));
    EXPECT_EQ(p->GeoSectors->Count, 1);
    EXPECT_EQ(p->GeoSectors->Names[1], "Asia");
    // Copying a geographic sector must leave the business sectors alone, although the file holds
    // one of those too.
    EXPECT_EQ(p->BusSectors->Count, 0);
    p->MergeFromFile(path, 9);
    EXPECT_EQ(p->Choices, std::vector<std::string>{"Banks"});

    while (p->Instruments->Count < MaxInstruments)
        p->Instruments->InsertEntry(p->Instruments->Count + 1);
    // Renaming the copied type frees the name Warrant. Otherwise the copy would meet a name in
    // use, not the full list that is tested here.
    p->Instruments->Records[6].Name = "Other";
    box.Answer({mrOk, mrOk});
    EXPECT_TRUE(p->MergeFromFileEx(path, 8, false, false, "Warrant"));
    EXPECT_EQ(box.Last().Message, "The Portfolio file is now full.\r\r0 new security types "
                                  "added.\r\rNo room for any more security types.");
    // The currency needs no filling beforehand: the receiving portfolio has no room for another
    // one from the start.
    EXPECT_TRUE(p->MergeFromFileEx(path, 11, false, false, "Sterling"));
    EXPECT_EQ(box.Last().Message, "The Portfolio file is now full.\r\r0 new currencies "
                                  "added.\rNo room for any more currencies.");
    // The last list asked for was the sectors, which left "Banks" in Choices, so the copy itself
    // must have read the currencies into it.
    EXPECT_EQ(p->Choices, std::vector<std::string>{"Sterling"});
}

TEST_F(ExchangeTest, SecuritiesCanBecomeNamesOfTheOpenCompaniesFile) {
    FileOpen[KindCompanies] = true;
    FileShortName[KindCompanies] = "shares";
    Companies.AddName("Bravo", "", 1);
    AddSecurity(*other, "Alpha", "A");
    AddSecurity(*other, "Bravo", "B");
    AddTransaction(*other, 1, 'B', 1);
    // The flag sends the securities to the open companies file instead of the portfolio and holds
    // for one copy only: it must be false afterwards. Bravo is already there, so Alpha alone is
    // added, as number 2, and p stays empty even though transactions were asked for.
    p->CopyIntoCompanies = true;
    EXPECT_TRUE(p->MergeFromFileEx(SaveOther(), 5, true, false, "All Entries"));
    EXPECT_FALSE(p->CopyIntoCompanies);
    EXPECT_EQ(p->Securities->Count, 0);
    EXPECT_EQ(p->Transactions->Count, 0);
    ASSERT_EQ(Companies.Prices.CompanyCount, 2);
    EXPECT_EQ(Companies.Prices.Company[2].Name, "Alpha");
    EXPECT_EQ(Companies.Prices.Company[2].Code, "A");
    EXPECT_EQ(CompanyNameIndex.FileOfName("Alpha"), "shares");
}

// A portfolio whose total is known: 1000 held at 250 with a divisor of 100 make 2500. The total
// belongs in the file "totals", under the entry "Total:  myport", at the price date 05Mar24.
class TotalTest : public ExchangeTest {
protected:
    void SetUp() override {
        const int s = AddSecurity(*p, "Alpha");
        TSecurityRec& rec = p->Securities->Records[static_cast<size_t>(s)];
        rec.NumberHeld = 1000;
        rec.Price = 250;
        rec.PriceDivisor = 100;
        p->PriceDate = "05Mar24";
        p->TotalFile = "totals";
        path = DataPaths[KindCompanies] + "/totals.oc1";
    }
    // The totals file with the names, its date axis holding 01Mar24.
    void MakeTotals(const std::vector<std::string>& names) {
        Companies.NewFile();
        Companies.Prices.AddDate("01Mar24");
        for (const std::string& name : names) {
            Companies.Prices.InsertCompany(Companies.Prices.CompanyCount + 1);
            Companies.Prices.Company[Companies.Prices.CompanyCount].Name = name;
        }
        // Saved and then cleared from memory, so that whatever a test finds in Companies later was
        // loaded from this file.
        ASSERT_EQ(Companies.SaveToFile(path), 0);
        Companies.NewFile();
    }
    // Reads the file from disk apart from the open Companies, so it proves that the total was
    // saved and not just set in memory. A file that cannot be read gives -1, which differs from
    // the expected 2500.
    double StoredTotal() {
        TCompaniesFileHeader header;
        TResults results;
        TDatePrices prices;
        if (!ReadCompaniesFile(path, header, results, prices)) return -1;
        int record = 0;
        for (int c = 1; c <= prices.CompanyCount; ++c)
            if (prices.Company[c].Name == "Total:  myport") record = c;
        return prices.GetPrice(SeriesClose, record, prices.IndexOfDate("05Mar24"));
    }
    std::string path;
};

// The entry is found in spite of its capitals, so nobody is asked and nothing is added. The price
// date is missing from the axis, which holds only 01Mar24, and has to be added before the total
// can be stored.
TEST_F(TotalTest, TheTotalIsStoredAtThePriceDateAndSaved) {
    MakeTotals({"Other", "TOTAL:  MYPORT"});
    p->CheckPortfolioTotal(true);
    EXPECT_EQ(genSwitch.Calls,
              (std::vector<std::string>{"open 2", "bar 2", "changed 2", "save 2"}));
    EXPECT_EQ(p->TotalValue, 2500);
    EXPECT_EQ(Companies.Prices.GetPrice(SeriesClose, 2, Companies.Prices.IndexOfDate("05Mar24")),
              2500);
    EXPECT_TRUE(compSwitch.Added.empty());
}

// The argument says whether the user may be asked. With true, the answer No leaves the file
// without the entry; with false, the entry is added with no question, first with the value 100000
// and then with the real total of 2500.
TEST_F(TotalTest, AMissingEntryIsAddedWhenAgreedOrNotAsked) {
    MakeTotals({"Other"});
    box.Answer({mrNo});
    p->CheckPortfolioTotal(true);
    EXPECT_EQ(box.Last().Heading, "Cannot Find Portfolio Total");
    EXPECT_EQ(box.Last().Message,
              "Cannot find the Portfolio Total entry [Total:  myport] in the Companies file " +
                  path +
                  " .\r\rDo you want to add the Portfolio Total entry to that Companies "
                  "file?");
    EXPECT_TRUE(compSwitch.Added.empty());

    p->CheckPortfolioTotal(false);
    EXPECT_EQ(box.Count(), 1u);
    EXPECT_EQ(compSwitch.Added, std::vector<std::string>{"totals|Total:  myport|100000.000000"});
    EXPECT_EQ(StoredTotal(), 2500);
}

// The company switch's own service adds the entry for real: after Yes the companies file holds
// the entry with the total, saved.
TEST_F(TotalTest, AfterYesTheEntryIsAddedToTheCompaniesFileAndSaved) {
    SetCompSwitch(nullptr);
    MakeTotals({"Other"});
    box.Answer({mrYes});
    p->CheckPortfolioTotal(true);
    EXPECT_EQ(box.Count(), 1u);
    EXPECT_EQ(StoredTotal(), 2500);
    ASSERT_EQ(Companies.Prices.CompanyCount, 2);
    const TCompanyRec& added = Companies.Prices.Company[2];
    EXPECT_EQ(added.Name, "Total:  myport");
    EXPECT_EQ(added.PriceDecimals, -1); // 100,000 with room to grow sixfold
    // The first pair of change and save comes from adding the entry, the second from storing the
    // total in it.
    EXPECT_EQ(genSwitch.Calls, (std::vector<std::string>{"open 2", "bar 2", "changed 2", "save 2",
                                                         "changed 2", "save 2"}));
}

// Refuses without a message of its own, so that the box a test sees must come from the portfolio.
class TRefusingSwitch : public TCompSwitchServices {
public:
    bool AddNameToCompaniesFile(const std::string&, const std::string&, double) override {
        return false;
    }
};

TEST_F(TotalTest, AnEntryThatCannotBeAddedIsReported) {
    TRefusingSwitch refusing;
    SetCompSwitch(&refusing);
    MakeTotals({"Other"});
    box.Answer({mrYes, mrOk});
    p->CheckPortfolioTotal(true);
    ASSERT_EQ(box.Count(), 2u);
    EXPECT_EQ(box.Last().Heading, "Cannot Add Portfolio Total");
    EXPECT_EQ(box.Last().Message,
              "Cannot add the Portfolio Total entry [Total:  myport] to the Companies file " +
                  path + " .");
    EXPECT_EQ(Companies.IndexOfName("Total:  myport"), 0);
    // The file was opened, but a refused entry must lead to neither a change nor a save.
    EXPECT_EQ(genSwitch.Calls, (std::vector<std::string>{"open 2", "bar 2"}));
}

// The service opens the file when it is not the open one and refuses, saying why where the
// user can act, what it cannot add.
TEST_F(TotalTest, TheServiceOpensTheFileAndRefusesWhatItCannotAdd) {
    SetCompSwitch(nullptr);
    TCompSwitchServices& service = CompSwitch();
    box.Answer({mrOk});
    EXPECT_FALSE(service.AddNameToCompaniesFile("totals", "Total:  x", 100));
    EXPECT_EQ(box.Last().Heading, "Cannot Open File");
    EXPECT_EQ(box.Last().Message, "Cannot open file " + path);

    MakeTotals({"Other"});
    EXPECT_TRUE(service.AddNameToCompaniesFile("totals", "Total:  x", 100));
    EXPECT_TRUE(Companies.IsOpenFile(path));
    EXPECT_EQ(Companies.IndexOfName("Total:  x"), 2);
    // The entry exists already, differing only in case. This refusal and the one for the locked
    // file are silent, so the count of boxes stays at 1.
    EXPECT_FALSE(service.AddNameToCompaniesFile("totals", "TOTAL:  X", 100));
    FileLocked[KindCompanies] = true;
    EXPECT_FALSE(service.AddNameToCompaniesFile("totals", "Total:  y", 100));
    FileLocked[KindCompanies] = false;
    EXPECT_EQ(box.Count(), 1u);

    std::vector<std::string> names;
    for (int i = 1; i <= MaxCompanies; ++i)
        names.push_back("Name " + std::to_string(i));
    MakeTotals(names);
    // Marked as closed, so that the service loads the full file from disk and does not go on with
    // the one it opened before.
    FileOpen[KindCompanies] = false;
    box.Answer({mrOk});
    EXPECT_FALSE(service.AddNameToCompaniesFile("totals", "Total:  y", 100));
    EXPECT_EQ(box.Last().Heading, "Companies File Full");
    EXPECT_EQ(box.Last().Message, "File is full.");
}

// The user cancels at the question to save the open companies file before the totals file
// opens: that is an answer, not a failure to report, for the total and for the entry alike.
TEST_F(TotalTest, ACancelAtTheQuestionBeforeOpeningIsNotReported) {
    class TCancellingSwitch : public TExchangeSwitch {
    public:
        // The outcome can tell a cancelled opening from a failed one, which the plain true or
        // false of OpenNamedFile cannot.
        TOpenOutcome OpenNamedFileOutcome(int kind, const std::string&) override {
            Calls.push_back("cancelled " + std::to_string(kind));
            return TOpenOutcome::Cancelled;
        }
    } cancelling;
    SetGenSwitch(&cancelling);
    SetCompSwitch(nullptr);
    MakeTotals({"Other", "Total:  myport"});
    // The entry is in the file, so only the cancelled opening keeps the total from being stored.
    p->CheckPortfolioTotal(true);
    EXPECT_FALSE(CompSwitch().AddNameToCompaniesFile("totals", "Total:  x", 100));
    EXPECT_EQ(box.Count(), 0u);
    EXPECT_EQ(cancelling.Calls, (std::vector<std::string>{"cancelled 2", "cancelled 2"}));
    EXPECT_FALSE(Companies.IsOpenFile(path));
}

TEST_F(TotalTest, NothingIsStoredWhereItCannotBe) {
    // Neither "-" nor a name that leads out of the folder may get as far as an attempt to open,
    // hence no noted calls.
    p->TotalFile = "-";
    p->CheckPortfolioTotal(true);
    p->TotalFile = "../totals";
    p->CheckPortfolioTotal(true);
    EXPECT_TRUE(genSwitch.Calls.empty());

    p->TotalFile = "totals";
    box.Answer({mrOk});
    p->CheckPortfolioTotal(true);
    EXPECT_EQ(box.Last().Message, "Cannot open file " + path);
    // The same missing file, but without leave to ask: the failure is not shown, and the count
    // stays at 1.
    p->CheckPortfolioTotal(false);
    EXPECT_EQ(box.Count(), 1u);

    std::vector<std::string> names;
    for (int i = 1; i <= MaxCompanies; ++i)
        names.push_back("Name " + std::to_string(i));
    // A full file cannot take the entry, so the user gets a plain notice with OK instead of the
    // question whether to add it.
    MakeTotals(names);
    box.Answer({mrOk});
    p->CheckPortfolioTotal(true);
    EXPECT_EQ(box.Last().Heading, "Cannot Find Portfolio Total Entry");
    EXPECT_EQ(box.Last().Message,
              "Cannot find the Portfolio Total entry [Total:  myport] in the Companies file " +
                  path +
                  " .\r\rThat Companies file is full so the entry cannot be added to it. Select "
                  "another Companies file for the Portfolio Total entry in Options | File "
                  "Information.");
    // A locked file ends the attempt without another box, so the count remains 2.
    FileLocked[KindCompanies] = true;
    p->CheckPortfolioTotal(true);
    EXPECT_EQ(box.Count(), 2u);
    FileLocked[KindCompanies] = false;
}

// Tests of prices from a download list. Some of them change the global stop setting, which is
// saved when the fixture is built and put back when it is destroyed.
class ListPricesTest : public ExchangeTest {
protected:
    ~ListPricesTest() override { MiscPres.Stop = savedStop; }

    // Data source n with a download list of that date; each test uses its own source, as the
    // one download list of the program keeps the list it selected.
    void MakeList(int n, const std::string& date) {
        MasterFiles.SourceCount = 5;
        MasterFiles.CurrentSource = n;
        MasterFiles.Source(n).Folder = home.Sub("source");
        MasterFiles.Source(n).ListFile = "list" + std::to_string(n);
        // The first record carries the date of the list, the others a code, name and close.
        // Vodafone is in both list and portfolio, Lloyds only in the portfolio and Barclays only
        // in the list.
        WriteFixture(home.Sub("source/list" + std::to_string(n) + ".ms3"),
                     ListRecord(date, "F", 1.0) + ListRecord("VOD", "Vodafone", 120.5) +
                         ListRecord("BARC", "Barclays", 0));
        AddSecurity(*p, "Vodafone", "VOD");
        AddSecurity(*p, "Lloyds", "LLOY");
        p->Securities->Records[1].StopKind = 2;
        p->Securities->Records[1].StopMaximum = 100;
        p->Securities->Records[2].Price = 40;
        p->PriceDate = "04Mar24";
        // Set after the portfolio is filled, so that a later false can only come from the price
        // update.
        FileSaved[KindPortfolio] = true;
    }

    const bool savedStop = MiscPres.Stop;
};

// Vodafone takes the close of 120.5, which also lifts its stop maximum from 100. Lloyds is not in
// the list and keeps 40. The portfolio then counts as unsaved.
TEST_F(ListPricesTest, ALaterListGivesItsClosesAndDate) {
    MakeList(1, "05Mar24");
    p->UpdatePricesFromDownloadList();
    EXPECT_EQ(p->PriceDate, "05Mar24");
    EXPECT_EQ(p->Securities->Records[1].Price, 120.5);
    EXPECT_EQ(p->Securities->Records[1].StopMaximum, 120.5);
    EXPECT_EQ(p->Securities->Records[2].Price, 40);
    EXPECT_FALSE(FileSaved[KindPortfolio]);
}

// New prices are new alarms: a target of 100 passed by the list's close of 120.5 is raised,
// and a stop of 130 already broken at the previous price stays broken.
TEST_F(ListPricesTest, TheAlarmsAreCheckedAgainstTheListPrices) {
    MakeList(5, "05Mar24");
    MiscPres.Stop = false; // alarms also for securities not held
    TSecurityRec& vodafone = p->Securities->Records[1];
    vodafone.TargetPrice = 100;
    vodafone.StopKind = 1;
    vodafone.FixedStop = 130;
    // The previous price of 90 was already under the stop of 130, and the new 120.5 still is, so
    // the state is 2 and not that of a fresh break.
    vodafone.PrevPrice = 90;
    p->UpdatePricesFromDownloadList();
    EXPECT_EQ(vodafone.TargetState, 1);
    EXPECT_EQ(vodafone.StopState, 2);
}

TEST_F(ListPricesTest, OpeningAPortfolioCanTakeTheListPrices) {
    MakeList(4, "05Mar24");
    MiscPres.Stop = false;
    const std::string path = home.Sub("mine.ac7");
    // With "-" no total is stored, so no companies file plays a part in the opening.
    p->TotalFile = "-";
    p->Securities->Records[1].TargetPrice = 100;
    // Saved with the date 04Mar24 and no list price, so the values checked below can only come
    // from the update while loading.
    ASSERT_EQ(p->SaveToFile(path), 0);
    MiscOper.UpdatePortfolioOnOpening = true;
    ASSERT_TRUE(p->LoadFromFile(path));
    MiscOper.UpdatePortfolioOnOpening = false;
    EXPECT_EQ(p->PriceDate, "05Mar24");
    EXPECT_EQ(p->Securities->Records[1].Price, 120.5);
    EXPECT_EQ(p->Securities->Records[1].TargetState, 1);
}

// Lists of 01Mar24 and of no readable date must both leave the portfolio of 04Mar24 as it is. The
// price 0.000001 is the one a new security starts with, as MakeList sets none for Vodafone, and
// the file must still count as saved.
TEST_F(ListPricesTest, AnEarlierOrUndatedListChangesNothing) {
    for (const auto& [source, date] :
         std::vector<std::pair<int, std::string>>{{2, "01Mar24"}, {3, "???????"}}) {
        MakeList(source, date);
        p->UpdatePricesFromDownloadList();
        EXPECT_EQ(p->PriceDate, "04Mar24") << date;
        EXPECT_EQ(p->Securities->Records[1].Price, 0.000001) << date;
        EXPECT_TRUE(FileSaved[KindPortfolio]) << date;
        // MakeList sets records 1 and 2 by number, so the next round has to begin with an empty
        // portfolio.
        p->InitEmpty();
    }
}

} // namespace
