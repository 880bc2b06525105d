/*
 * Checks that portfolio files of older versions load into the current document, with defaults for
 * fields their version did not have. A version 4 file does more than fill the portfolio: it opens
 * or creates a companies file for the portfolio's total, closes the open bank file and turns its
 * bank accounts into separate bank files. That work asks the user questions, which scripted
 * dialogs and message boxes answer here. Settings, open-file flags and service pointers are
 * globals, so the fixture sets them up and puts them back around each test. A damaged file must
 * fail before any of these side effects begin.
 */
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "BankAccount.h"
#include "Companies.h"
#include "CostSettings.h"
#include "Dates.h"
#include "DownloadListServices.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Fixtures.h"
#include "Folders.h"
#include "Globals.h"
#include "OldPortfolioFiles.h"
#include "OldPortfolioFixture.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "PortfolioFile.h"
#include "ScriptedMessageBox.h"
#include "ShareTotals.h"
#include "TempHome.h"

namespace {

// The dialog of each new bank file: answers in turn, OK with the proposal when none is left.
// An answer without a value is Cancel; a name or description given replaces the proposal's.
class TScriptedConversion : public TOldFileServices {
public:
    // The strings arrive holding the proposal and leave holding the user's choice. The proposal is
    // recorded before the answer is looked at, so cancelled dialogs are listed too. An answer is
    // removed even when it is Cancel, so each call uses up one while any are left.
    bool AskBankFileName(std::string& fileName, std::string& description) override {
        Proposals.push_back(fileName + " / " + description);
        if (Answers.empty()) return true;
        const auto answer = Answers.front();
        Answers.pop_front();
        if (!answer) return false;
        if (!answer->first.empty()) fileName = answer->first;
        if (!answer->second.empty()) description = answer->second;
        return true;
    }
    void CloseWindowsOfKind(int kind) override { Closed.push_back(kind); }

    std::deque<std::optional<std::pair<std::string, std::string>>> Answers;
    std::vector<std::string> Proposals;
    std::vector<int> Closed;
};

// Holding totals that hold a number of shares of the first security, as the engine would
// work out from the transactions.
class THeldShares : public TShareTotals {
public:
    // Only a reference to the portfolio is kept, so the portfolio must outlive this object.
    THeldShares(TPortfolio& p, double held) : p_(p), held_(held) {}
    void RecalcAll(double, double) override {
        // Records count from 1, so a portfolio without securities is left alone. Setting the
        // number here lets the caller's total come out of the prices in the file.
        if (p_.Securities->Count >= 1) p_.Securities->Records[1].NumberHeld = held_;
    }

private:
    TPortfolio& p_;
    double held_;
};

class OldPortfolioFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings must be saved before the lines below change them. TearDown writes all four
        // back through std::tie, so the order of the names has to be the same in both places.
        saved = {DelDates, PortStop, MiscOper, TaxRates};
        DefaultDeletionDates(DelDates);
        TaxRates.SameForAllFiles = false;
        DelDates.SameDividends = false;
        PortStop.SameForAllFiles = false;
        MiscOper.SameDelay = false;
        MiscOper.KeepBackup = false;
        // Nothing is open and nothing is unsaved at the start, so a question about saving appears
        // just where a test sets these flags itself.
        for (int kind : {KindPortfolio, KindCompanies, KindBank}) {
            FileOpen[static_cast<size_t>(kind)] = false;
            FileSaved[static_cast<size_t>(kind)] = true;
            FileShortName[static_cast<size_t>(kind)].clear();
        }
        for (int kind : {KindPortfolio, KindCompanies, KindBank}) {
            // Each kind of file gets its own folder under the temporary home, so the bank and
            // companies files made by a conversion stay out of the user's real folders.
            DataPaths[kind] = home.Sub(KindsTable.FolderName[static_cast<size_t>(kind)]);
            std::filesystem::create_directories(DataPaths[kind]);
        }
        Companies.NewFile();
        BankAccount.InitEmpty();
        SetOldFileServices(&conversion);
    }
    void TearDown() override {
        std::tie(DelDates, PortStop, MiscOper, TaxRates) = saved;
        // The service pointers refer to the fixture's member or to locals of a test that has
        // ended, so they must be cleared before another test can call through them.
        SetOldFileServices(nullptr);
        SetShareTotals(nullptr);
        SetDownloadListServices(nullptr);
        AddCodesRequest = false;
        for (int kind : {KindPortfolio, KindCompanies, KindBank})
            FileOpen[static_cast<size_t>(kind)] = false;
    }

    std::string Write(const TOldFixture& f, const std::string& name) const {
        const std::string path = DataPaths[KindPortfolio] + "/" + name;
        WriteLinesCrLf(path, f.Lines());
        return path;
    }
    std::string BankPath(const std::string& name) const {
        return DataPaths[KindBank] + "/" + name + ".ba3";
    }

    // The first field of a bank entry is the number of its account: three entries belong to
    // "Current" and one to "Deposit". The text before the colon gives the kind of entry and the
    // security; entries without a colon are told apart by the sign of the amount.
    static TOldFixture Version4WithBank() {
        TOldFixture f;
        f.Version = 4;
        f.BankEntries = {{1, "01Jan20", "Buy :Barclays", "-197.50"},
                         {2, "05Jan20", "Paid in", "50.00"},
                         {1, "15Mar20", "Divi:Barclays", "5.00"},
                         {1, "20Mar20", "Cash out", "-20.00"}};
        f.BankAccounts = {{"Current", "1000.00"}, {"Deposit", "250.00"}};
        return f;
    }

    TTempHome home;
    std::tuple<TOptDelDates, TOptPortStop, TOptMiscOper, TOptTaxRates> saved;
    TScriptedConversion conversion;
    TPortfolio p;
};

TEST_F(OldPortfolioFilesTest, EveryOlderVersionReadsIntoTheCurrentDocument) {
    struct TCase {
        int Version;
        const char* Sub;
    };
    // Version 4 is left out because it brings the bank conversion, which the later tests cover.
    // The same portfolio takes every file in turn, so each load must also replace what the
    // previous one left: the counts stay at 2.
    for (const TCase k : {TCase{1, ""}, TCase{2, ""}, TCase{5, "D"}, TCase{6, "A"}, TCase{6, "B"},
                          TCase{6, "C"}, TCase{6, "D"}}) {
        TOldFixture f;
        f.Version = k.Version;
        f.Sub = k.Sub;
        const std::string what = "version " + std::to_string(k.Version) + k.Sub;
        ASSERT_TRUE(p.LoadFromFile(Write(f, "old.ac" + std::to_string(k.Version)))) << what;
        // A converted file counts as changed, because what is in memory no longer matches the
        // older file on disc.
        EXPECT_FALSE(FileSaved[KindPortfolio]) << what;
        EXPECT_EQ(FileDescription[KindPortfolio], "Old portfolio") << what;
        const bool v5 = k.Version >= 5, v6 = k.Version >= 6;
        EXPECT_EQ(NextFile[KindPortfolio], v6 ? "next6" : "") << what;

        const TSecurityRec& barclays = p.Securities->Records[1];
        ASSERT_EQ(p.Securities->Count, 2) << what;
        EXPECT_EQ(barclays.Name, "Barclays") << what;
        EXPECT_EQ(barclays.Code, v6 ? "BARC" : "") << what;
        // A field that a version lacks is not simply zero in every case: before version 6 the
        // previous price is 250 and the previous price date is the price date itself, 01Mar21.
        EXPECT_DOUBLE_EQ(barclays.PrevPrice, v6 ? 240 : 250) << what;
        EXPECT_DOUBLE_EQ(barclays.StopMaximum, 300) << what;
        EXPECT_DOUBLE_EQ(barclays.MaxPrice, v6 ? 310 : 0) << what;
        EXPECT_DOUBLE_EQ(barclays.Price31Mar82, v5 ? 55 : 0) << what;
        EXPECT_TRUE(barclays.PriceUpdated) << what;
        EXPECT_EQ(p.Securities->StopKind, v6 ? 2 : 0) << what;
        EXPECT_EQ(p.PriceDate, "01Mar21") << what;
        EXPECT_EQ(p.PrevPriceDate, v6 ? "22Feb21" : "01Mar21") << what;

        const TTransactionRec& buy = p.Transactions->At(1);
        const TTransactionRec& sale = p.Transactions->At(2);
        ASSERT_EQ(p.Transactions->Count, 2) << what;
        EXPECT_EQ(buy.TimeCode, v6 ? 930 : 0) << what;
        EXPECT_EQ(buy.BankDateText, "01Jan20") << what;
        EXPECT_EQ(buy.Reference, f.SixAbove("B") ? "REF" : "") << what;
        EXPECT_DOUBLE_EQ(buy.Cost, 197.5) << what;
        // Before version 5 the sale has -10 as its second amount; from version 5 it is 197.5, the
        // same figure as the cost of the purchase.
        EXPECT_DOUBLE_EQ(sale.SecondAmount, v5 ? 197.5 : -10) << what;
        EXPECT_EQ(buy.CostBasis, v5 ? 3 : 0) << what;
        EXPECT_EQ(buy.PurchaseDateText, f.SixAbove("C") ? "01Jan19" : "") << what;
        EXPECT_DOUBLE_EQ(buy.Ratios[RatioCashProportion], f.SixAbove("A") ? 0.25 : 0) << what;
        EXPECT_EQ(buy.TransferMark, f.SubAbove("A") ? "05Apr20" : "") << what;
        EXPECT_EQ(buy.CGTTreatment, f.SubAbove("B") ? 1 : 0) << what;
        EXPECT_EQ(sale.CGTTreatment, 2) << what; // a rights sale before version 7
        EXPECT_EQ(p.Transactions->SortState.Letter, v5 ? 'D' : 'M') << what;

        const TDividendRec& dividend = p.Dividends->At(1);
        EXPECT_EQ(dividend.Reference, f.SixAbove("B") ? "DIV1" : "") << what;
        EXPECT_DOUBLE_EQ(dividend.FidNet, v5 ? 1.2 : 0) << what;
        EXPECT_DOUBLE_EQ(dividend.Net, 5) << what;
        EXPECT_DOUBLE_EQ(dividend.NumberHeld, 100) << what;

        // Versions without lists of their own get five standard instruments and no business
        // sectors, not an empty instrument list.
        EXPECT_EQ(p.Instruments->Count, v5 ? 1 : 5) << what;
        EXPECT_EQ(p.Instruments->Records[1].TaxRate, v5 ? 4 : 2) << what;
        EXPECT_EQ(p.BusSectors->Count, v5 ? 1 : 0) << what;
        EXPECT_DOUBLE_EQ(p.Currencies->Records[0].TaxRates[3], v6 ? 1 : 0) << what;
        EXPECT_DOUBLE_EQ(p.Currencies->Records[0].VatRate, v5 ? 17.5 : 0) << what;
        EXPECT_EQ(p.YearEndMonth, f.SubAbove("C") ? 12 : 3) << what;
        EXPECT_DOUBLE_EQ(p.DealingCostsTotal, 12.34) << what;
        EXPECT_DOUBLE_EQ(p.Dividends->DividendsTotal, 4.7) << what;
    }
}

class TListWithCodes : public TDownloadListServices {
public:
    bool SelectCurrentSourceList() override { return true; }
    // The "C:" prefix marks a code as coming from the list, so it cannot be mistaken for one read
    // from the file.
    std::string CodeOfName(const std::string& name) override { return "C:" + name; }
};

TEST_F(OldPortfolioFilesTest, AVersionFiveFileTakesItsCodesFromTheDownloadList) {
    TListWithCodes list;
    SetDownloadListServices(&list);
    TOldFixture f;
    f.Version = 5;
    f.Sub = "A";
    ASSERT_TRUE(p.LoadFromFile(Write(f, "five.ac5")));
    EXPECT_EQ(p.Securities->Records[1].Code, "C:Barclays");
    EXPECT_FALSE(AddCodesRequest);

    // The list is still in place here, but a version 6 file has its own codes and these win.
    f.Version = 6;
    ASSERT_TRUE(p.LoadFromFile(Write(f, "six.ac6")));
    EXPECT_EQ(p.Securities->Records[1].Code, "BARC");
}

TEST_F(OldPortfolioFilesTest, AMisplacedListCountLeavesTheGeographicSectorsEmpty) {
    TOldFixture f;
    // The wrong count costs just the geographic sectors: their list keeps its name but has no
    // entries. The business sectors and the VAT rate still have their proper values, so the reader
    // has not lost its place.
    f.SectorGap = "0";
    ASSERT_TRUE(p.LoadFromFile(Write(f, "gap.ac6")));
    EXPECT_EQ(p.BusSectors->Count, 1);
    EXPECT_EQ(p.GeoSectors->Count, 0);
    EXPECT_EQ(p.GeoSectors->ListName, "Regions");
    EXPECT_DOUBLE_EQ(p.Currencies->Records[0].VatRate, 17.5);
}

TEST_F(OldPortfolioFilesTest, ReadFileHeaderReadsTheSecuritiesOfOlderFiles) {
    for (int version : {4, 5, 6}) {
        TOldFixture f;
        f.Version = version;
        std::string description;
        int count = 0;
        bool locked = true;
        // The buffer counts from 1 like the portfolio's own records, so the second security is
        // buffer[2].
        std::vector<TSecurityRec> buffer;
        ASSERT_TRUE(p.ReadFileHeader(Write(f, "peek.ac" + std::to_string(version)), description,
                                     count, buffer, locked))
            << version;
        EXPECT_EQ(description, "Old portfolio");
        ASSERT_EQ(count, 2) << version;
        EXPECT_EQ(buffer[2].Name, "Gilt") << version;
        EXPECT_DOUBLE_EQ(buffer[2].Price, 101.5) << version;
    }
}

TEST_F(OldPortfolioFilesTest, AVersionFourFileWithoutBankEntriesKeepsItsTotals) {
    // The open companies file has changes: the user is asked before the total file replaces it.
    FileOpen[KindCompanies] = true;
    FileSaved[KindCompanies] = false;
    FileShortName[KindCompanies] = "shares";
    FileOpen[KindBank] = true;
    FileShortName[KindBank] = "current";
    // The 100000 shares give the portfolio a value to put in the total file. Without them the
    // total would be missing, as in the test of an existing total file.
    THeldShares held(p, 100000);
    SetShareTotals(&held);
    // No means that the changes are given up and the conversion goes on. The bank file is open too
    // but has no changes, so it is closed without a question.
    TScriptedMessageBox box({mrNo});
    TOldFixture f;
    f.Version = 4;
    ASSERT_TRUE(p.LoadFromFile(Write(f, "four.ac4")));
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Save Current Companies File");
    EXPECT_EQ(box.Last().Message,
              "Current Companies file [shares.oc1] has been modified.\r\rSave that file first?");

    EXPECT_DOUBLE_EQ(p.DealingCostsTotal, 12.34);
    EXPECT_DOUBLE_EQ(p.Dividends->DividendsTotal, 4.7);
    EXPECT_EQ(p.Currencies->Records[0].Symbol, "\xA3");
    EXPECT_EQ(p.Currencies->Records[0].MinorUnits, 100);
    EXPECT_EQ(FileShortName[KindBank], "-");
    EXPECT_FALSE(FileOpen[KindBank]);
    EXPECT_EQ(conversion.Closed, std::vector<int>{KindBank});

    // A new total file holds the portfolio's total, in whole hundreds of pounds.
    EXPECT_TRUE(FileOpen[KindCompanies]);
    EXPECT_EQ(FileShortName[KindCompanies], "totals");
    EXPECT_EQ(FileDescription[KindCompanies], "Portfolio Totals");
    EXPECT_FALSE(FileSaved[KindCompanies]);
    ASSERT_EQ(Companies.Prices.CompanyCount, 1);
    const TCompanyRec& total = Companies.Prices.Company[1];
    EXPECT_EQ(total.Name, "Total:  four");
    // 100000 shares worth 250000 pounds are 2.50 pounds each. With -2 decimals the scale is 0.01,
    // so the total is held as 2500 hundreds.
    EXPECT_DOUBLE_EQ(p.TotalValue, 250000);
    EXPECT_EQ(total.PriceDecimals, -2);
    EXPECT_DOUBLE_EQ(total.PriceScale, 0.01);

    // Read again with the total file open: nothing is asked and the name is not added twice.
    ASSERT_TRUE(p.LoadFromFile(Write(f, "four.ac4")));
    EXPECT_EQ(box.Count(), 1u);
    EXPECT_EQ(Companies.Prices.CompanyCount, 1);
}

TEST_F(OldPortfolioFilesTest, AnExistingTotalFileIsOpenedToTakeTheTotal) {
    FileOpen[KindCompanies] = true;
    Companies.AddName("Other", "", 1);
    ASSERT_EQ(Companies.SaveToFile(DataPaths[KindCompanies] + "/Totals.oc1"), 0);
    // Starting a new document after the save empties the memory, so "Other" can reappear below
    // only if the file on disc is really opened.
    Companies.NewFile();
    FileOpen[KindCompanies] = false;
    TOldFixture f;
    f.Version = 4;
    ASSERT_TRUE(p.LoadFromFile(Write(f, "four.ac4")));
    EXPECT_TRUE(FileOpen[KindCompanies]);
    // The file keeps the name it has on the disc: its save writes it, not a "totals.oc1" beside.
    EXPECT_EQ(FileShortName[KindCompanies], "Totals");
    EXPECT_EQ(DocumentFileName(KindCompanies), "Totals.oc1");
    ASSERT_EQ(Companies.Prices.CompanyCount, 2);
    EXPECT_EQ(Companies.Prices.Company[1].Name, "Other");
    EXPECT_EQ(Companies.Prices.Company[2].Name, "Total:  four");
    EXPECT_EQ(Companies.Prices.Company[2].PriceDecimals, -1); // nothing held: no total yet
    EXPECT_FALSE(FileSaved[KindCompanies]);
}

TEST_F(OldPortfolioFilesTest, BankAccountsOfAVersionFourFileBecomeBankFiles) {
    // The name in capitals counts as taken too, so the first free number is 3.
    for (const char* taken : {"Bank0001", "BANK0002"})
        WriteFixture(BankPath(taken), "");
    EXPECT_EQ(ProposeBankFileName(), "Bank0003");
    TScriptedMessageBox box({mrOk});
    // The first answer keeps the proposed name and changes the description; the second does the
    // reverse. By the second dialog Bank0003 is in use, so the proposal moves on to Bank0004.
    conversion.Answers = {std::make_pair(std::string(), std::string("Main account")),
                          std::make_pair(std::string("Savings"), std::string())};
    ASSERT_TRUE(p.LoadFromFile(Write(Version4WithBank(), "four.ac4")));

    EXPECT_EQ(conversion.Proposals,
              (std::vector<std::string>{"Bank0003 / Current", "Bank0004 / Deposit"}));
    // The totals that follow the bank data are read.
    EXPECT_DOUBLE_EQ(p.DealingCostsTotal, 12.34);
    EXPECT_DOUBLE_EQ(p.Dividends->DividendsTotal, 4.7);

    ASSERT_EQ(p.BankFiles->Count, 2);
    EXPECT_EQ(p.BankFiles->Entries[1].FileName, "Bank0003");
    EXPECT_EQ(p.BankFiles->Entries[2].FileName, "Savings");
    // The purchase and the dividend each have a matching entry in account 1, so they now point to
    // its new file. The sale has no bank entry and gets "-", which stands for no bank file.
    EXPECT_EQ(p.Transactions->At(1).BankFile, "Bank0003");
    EXPECT_EQ(p.Transactions->At(2).BankFile, "-");
    EXPECT_EQ(p.Dividends->At(1).BankFile, "Bank0003");

    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Save Portfolio File");
    // The message names four.ac7 although four.ac4 was loaded, because the portfolio will be saved
    // in the current version's format.
    EXPECT_EQ(box.Last().Message,
              "Your bank transactions have been saved in new separate Bank files.\r\r"
              "Your Portfolio file [four.ac7] has been reorganised but not saved.\r\r"
              "Please save the Portfolio file now.");
    EXPECT_FALSE(FileOpen[KindBank]);
    EXPECT_EQ(FileShortName[KindBank], "-");

    ASSERT_TRUE(BankAccount.LoadFromFile(BankPath("Bank0003")));
    EXPECT_EQ(FileDescription[KindBank], "Main account");
    const TBankTransactions& t = *BankAccount.Transactions;
    EXPECT_DOUBLE_EQ(t.Balance, 1000);
    ASSERT_EQ(t.Count, 3);
    // "Buy :Barclays" becomes category 1 and "Divi:Barclays" category 5, both with just the
    // security's name as description. "Cash out" has no such prefix, and its -20.00 makes it
    // category 7; "Paid in" with 50.00 becomes 8 in the other file.
    const std::vector<std::tuple<int, std::string, std::string>> expected = {
        {1, "Barclays", "01Jan20"}, {5, "Barclays", "15Mar20"}, {7, "Cash out", "20Mar20"}};
    for (int i = 1; i <= 3; ++i) {
        const auto& [category, description, date] = expected[static_cast<size_t>(i - 1)];
        EXPECT_EQ(t.At(i).Category, category) << i;
        EXPECT_EQ(t.At(i).Description, description) << i;
        EXPECT_EQ(t.At(i).DateText, date) << i;
    }
    ASSERT_TRUE(BankAccount.LoadFromFile(BankPath("Savings")));
    EXPECT_EQ(BankAccount.Transactions->Count, 1);
    EXPECT_EQ(BankAccount.Transactions->At(1).Category, 8); // money in: a deposit
    EXPECT_DOUBLE_EQ(BankAccount.Transactions->Balance, 250);
}

TEST_F(OldPortfolioFilesTest, AnAccountTheUserLetsGoIsDroppedAndTheMessageSaysSo) {
    // Cancel, then No (ask again), Cancel, Yes (drop it); then Cancel and Cancel for the second.
    conversion.Answers = {std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    TScriptedMessageBox box({mrNo, mrYes, mrCancel, mrOk});
    ASSERT_TRUE(p.LoadFromFile(Write(Version4WithBank(), "four.ac4")));
    EXPECT_EQ(box.Headings(), (std::vector<std::string>{"Lose Data", "Lose Data", "Lose Data",
                                                        "Save Portfolio File"}));
    EXPECT_EQ(box.Messages()[0].Message, "Do you want to lose all data for 'Current' ? ");
    EXPECT_EQ(box.Messages()[2].Message, "Do you want to lose all data for 'Deposit' ? ");
    // The text starts with the portfolio sentence, without the one about bank transactions saved
    // in new files, since no account was kept.
    EXPECT_EQ(box.Last().Message.substr(0, 22), "Your Portfolio file [f");
    EXPECT_EQ(p.BankFiles->Count, 0);
    EXPECT_EQ(p.Transactions->At(1).BankFile, "-");
    EXPECT_FALSE(FixtureExists(BankPath("Bank0001")));
    EXPECT_FALSE(FileOpen[KindBank]);
}

TEST_F(OldPortfolioFilesTest, CancellingASaveQuestionEndsTheConversion) {
    FileOpen[KindBank] = true;
    FileSaved[KindBank] = false;
    FileShortName[KindBank] = "current";
    // An unsaved entry in the open bank file forces the question. Cancel must leave this entry and
    // the open file as they are, while the portfolio itself still loads and LoadFromFile returns
    // true.
    BankAccount.Transactions->AddEntry(8, "Kept", 1, "01Jan20");
    TScriptedMessageBox box({mrCancel});
    ASSERT_TRUE(p.LoadFromFile(Write(Version4WithBank(), "four.ac4")));
    EXPECT_EQ(box.Last().Heading, "Save Current Bank File");
    EXPECT_TRUE(FileOpen[KindBank]);
    EXPECT_EQ(BankAccount.Transactions->Count, 1);
    EXPECT_EQ(conversion.Proposals.size(), 0u);
    EXPECT_DOUBLE_EQ(p.DealingCostsTotal, 12.34);
    // The total file was opened before the question.
    EXPECT_EQ(FileShortName[KindCompanies], "totals");
}

TEST_F(OldPortfolioFilesTest, ADamagedVersionFourFileChangesNothing) {
    const std::vector<std::string> lines = Version4WithBank().Lines();
    FileOpen[KindBank] = true;
    FileShortName[KindBank] = "current";
    // The cuts fall at different depths from the end of the file. Whichever part is missing, the
    // load must fail before the companies or bank file is touched, so the whole file has to be
    // read before the conversion starts.
    for (size_t keep : {lines.size() - 4, lines.size() - 12, lines.size() - 30}) {
        WriteLinesCrLf(DataPaths[KindPortfolio] + "/bad.ac4",
                       std::vector<std::string>(lines.begin(), lines.begin() + long(keep)));
        EXPECT_FALSE(p.LoadFromFile(DataPaths[KindPortfolio] + "/bad.ac4")) << keep;
    }
    EXPECT_FALSE(FileOpen[KindPortfolio]);
    EXPECT_FALSE(FileOpen[KindCompanies]);
    // A conversion that had begun would have closed the bank file and put "-" here.
    EXPECT_EQ(FileShortName[KindBank], "current");
    EXPECT_TRUE(conversion.Proposals.empty());
}

} // namespace
