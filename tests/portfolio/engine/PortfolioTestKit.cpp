/*
 * Gives each portfolio test the same starting state and clears it afterwards: data folders in a
 * temporary home, empty global portfolios and "mine" marked as the open file. Security() and Add()
 * append to CurrentPortfolio, whose records are numbered from 1, and Add() also sorts the history
 * and recomputes the holding. The file helpers write and read portfolio and bank files in those
 * folders. Those that save or load a portfolio put the global open flag, name and path back, so
 * "mine" remains the open file.
 */
#include "PortfolioTestKit.h"

#include <filesystem>
#include <memory>

#include "BankAccount.h"
#include "Dates.h"
#include "FileKinds.h"
#include "Folders.h"
#include "Globals.h"
#include "HoldingTotals.h"
#include "ShareTotals.h"
#include "TransactionEntry.h"

TPortfolioTest::TPortfolioTest() {
    DataPaths[KindPortfolio] = home.Sub("Portfolio");
    DataPaths[KindBank] = home.Sub("Bank");
    DataPaths[KindCompanies] = home.Sub("Companies");
    for (int kind : {KindPortfolio, KindBank, KindCompanies})
        std::filesystem::create_directories(DataPaths[kind]);
    // Add() and Recalc() work through ShareTotals(), so the totals must be installed before a test
    // uses either.
    SetShareTotals(&HoldingTotals());
    CurrentPortfolio.InitEmpty();
    SecondPortfolio.InitEmpty();
    FileOpen[KindPortfolio] = true;
    FileShortName[KindPortfolio] = "mine";
    // PortfolioPath() reads DataPaths, which is why the folders are set first. Just the path is
    // recorded; no file "mine" is written here.
    FilePath[KindPortfolio] = PortfolioPath("mine");
    FileOpen[KindBank] = false;
    FilesReloaded = false;
    TransactionSign = 0;
}

TPortfolioTest::~TPortfolioTest() {
    CurrentPortfolio.InitEmpty();
    SecondPortfolio.InitEmpty();
    BankAccount.InitEmpty();
    FileOpen[KindPortfolio] = false;
    FileOpen[KindBank] = false;
    FileShortName[KindPortfolio].clear();
    FileShortName[KindBank].clear();
    SetShareTotals(nullptr);
    // The copy was taken when the member was initialised, before the test body could change the
    // settings.
    MiscOper = savedMiscOper;
}

int TPortfolioTest::Security(const std::string& name, double price, int type) {
    TSecurities& s = *CurrentPortfolio.Securities;
    s.InsertEntry(s.Count + 1);
    // InsertEntry has raised Count by now, so Count is the number of the new record and also the
    // value returned.
    TSecurityRec& rec = s.Records[static_cast<size_t>(s.Count)];
    rec.Name = name;
    // "Dials" gets the code "Dial"; a name of four letters or fewer is its own code.
    rec.Code = name.substr(0, 4);
    rec.SecurityType = type;
    // The type is used as an index into the instruments, so it must be the number of an existing
    // one.
    rec.PriceDivisor =
        CurrentPortfolio.Instruments->Records[static_cast<size_t>(type)].PriceDivisor;
    rec.Price = rec.PrevPrice = price;
    return s.Count;
}

TTransactionRec TPortfolioTest::Entry(int security, char type, const std::string& date,
                                      double shares, double price, double cost,
                                      const std::string& bankFile) {
    TTransactionRec rec;
    // Clearing comes first, so that the fields not set below hold the values of an empty entry.
    TTransactions::ClearEntry(rec);
    rec.SecurityNo = security;
    rec.TypeLetter = type;
    rec.DateText = date;
    rec.DateValue = TextToDay(date);
    rec.BankDateText = date;
    rec.BankDateValue = rec.DateValue;
    rec.Shares = shares;
    rec.Price = price;
    rec.Cost = cost;
    rec.SecondAmount = cost;
    rec.BankFile = bankFile;
    return rec;
}

int TPortfolioTest::Add(int security, char type, const std::string& date, double shares,
                        double price, double cost, const std::string& bankFile) {
    TTransactions& t = *CurrentPortfolio.Transactions;
    t.InsertEntry(t.Count + 1);
    t.At(t.Count) = Entry(security, type, date, shares, price, cost, bankFile);
    CurrentPortfolio.SortTransactions();
    ShareTotals().RecalcSecurity(security);
    // This is the number of transactions. It is also the number of the new one when sorting leaves
    // it last, as when a test adds in date order.
    return t.Count;
}

TTransactionRec& TPortfolioTest::Trans(int n) {
    return CurrentPortfolio.Transactions->At(n);
}

TSecurityRec& TPortfolioTest::Sec(int n) {
    return CurrentPortfolio.Securities->Records[static_cast<size_t>(n)];
}

void TPortfolioTest::Recalc(int security) {
    ShareTotals().RecalcSecurity(security);
}

void TPortfolioTest::BankFile(const std::string& name, bool open) {
    TBankAccount bank;
    bank.InitEmpty();
    const std::string path = DataPaths[KindBank] + "/" + name + ".ba3";
    ASSERT_EQ(0, bank.SaveToFile(path));
    if (!open) return;
    // The file was saved from a local account; the global one is emptied separately to match it.
    BankAccount.InitEmpty();
    FileOpen[KindBank] = true;
    FileShortName[KindBank] = name;
}

void TPortfolioTest::PortfolioFile(const std::string& name) {
    // Taken before the save and written back after it. SecondPortfolio is overwritten, so a test
    // must not keep anything in it across this call.
    const bool open = FileOpen[KindPortfolio];
    const std::string shortName = FileShortName[KindPortfolio];
    const std::string path = FilePath[KindPortfolio];
    SecondPortfolio.InitEmpty();
    ASSERT_EQ(0, SecondPortfolio.SaveToFile(PortfolioPath(name)));
    FileOpen[KindPortfolio] = open;
    FileShortName[KindPortfolio] = shortName;
    FilePath[KindPortfolio] = path;
}

std::string TPortfolioTest::PortfolioPath(const std::string& name) const {
    return DataPaths[KindPortfolio] + "/" + name + ".ac7";
}

int TPortfolioTest::TransactionsInFile(const std::string& name) const {
    const bool open = FileOpen[KindPortfolio];
    const std::string shortName = FileShortName[KindPortfolio];
    const std::string path = FilePath[KindPortfolio];
    // A portfolio of its own receives the file, so neither CurrentPortfolio nor SecondPortfolio
    // changes.
    const auto read = std::make_unique<TPortfolio>();
    const bool loaded = read->LoadFromFile(PortfolioPath(name));
    FileOpen[KindPortfolio] = open;
    FileShortName[KindPortfolio] = shortName;
    FilePath[KindPortfolio] = path;
    return loaded ? read->Transactions->Count : -1;
}

int TPortfolioTest::BankEntriesInFile(const std::string& name) {
    TBankAccount bank;
    return bank.LoadFromFile(DataPaths[KindBank] + "/" + name + ".ba3") ? bank.Transactions->Count
                                                                        : -1;
}
