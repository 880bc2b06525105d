/*
 * Gives tests their world: data folders inside a temporary home, emptied global documents, and
 * files written through the program's own save code. The file builders fill a global document,
 * save it under the folder of its kind and empty it again, so a test reads the data back from
 * disk. They need the paths the constructor sets. The destructor puts back the globals a test may
 * have changed.
 */
#include "WatchDogTestKit.h"

#include <algorithm>
#include <filesystem>

#include "BankAccount.h"
#include "Companies.h"
#include "Dates.h"
#include "FileKinds.h"
#include "Folders.h"
#include "Globals.h"
#include "NameIndex.h"
#include "Portfolio.h"
#include "PriceDataList.h"
#include "WatchFile.h"

TWatchDogTest::TWatchDogTest() {
    for (int kind : {KindPortfolio, KindCompanies, KindBank, KindWatch, KindIndex, KindNotes}) {
        DataPaths[size_t(kind)] = home.Sub(KindsTable.FolderName[static_cast<size_t>(kind)]);
        std::filesystem::create_directories(DataPaths[size_t(kind)]);
    }
    // Kinds run from 1 to KindCount inclusive and serve directly as array indexes.
    for (int kind = 1; kind <= KindCount; ++kind) {
        FileOpen[size_t(kind)] = false;
        FileLocked[size_t(kind)] = false;
    }
    Companies.NewFile();
    CompanyNameIndex.Clear();
    LatestPriceDate.clear();
    // Replacing the global list first drops entries left by an earlier test; Load follows once
    // DataPaths point into the temporary home.
    WatchList = TWatchFile();
    WatchList.Load();
}

TWatchDogTest::~TWatchDogTest() {
    Companies.NewFile();
    CompanyNameIndex.Clear();
    LatestPriceDate.clear();
    // The saved copies are member initialisers, taken before any derived constructor changes the
    // settings.
    MainMovers = savedMain;
    WatchMovers = savedWatch;
    PortStop = savedStop;
    MiscOper = savedMisc;
    for (int kind = 1; kind <= KindCount; ++kind)
        FileOpen[size_t(kind)] = false;
    CurrentPortfolio.InitEmpty();
}

std::string TWatchDogTest::DataFile(int kind, const std::string& name) const {
    return AddBackslash(DataPaths[size_t(kind)]) + name;
}

std::string TWatchDogTest::CompaniesFile(const std::string& shortName,
                                         const std::vector<TNameCloses>& names) {
    Companies.NewFile();
    std::vector<double> days;
    for (const TNameCloses& n : names)
        for (const auto& [date, close] : n.Closes)
            days.push_back(TextToDay(date));
    // Names may share dates, but each date gets one column: two names with 24Mar05 and 31Mar05
    // give four days here and two after the duplicates go.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    TDatePrices& p = Companies.Prices;
    for (double day : days)
        p.AddDate(DayToText(day));
    for (const TNameCloses& n : names) {
        p.InsertCompany(p.CompanyCount + 1);
        TCompanyRec& rec = p.Company[static_cast<size_t>(p.CompanyCount)];
        rec.Name = n.Name;
        rec.Code = n.Code;
        for (const auto& [date, close] : n.Closes) {
            // The exact day is found because every close's date was collected above. Price columns
            // count from 1, so 31Mar05 at offset 1 goes to column 2.
            const auto at = std::lower_bound(days.begin(), days.end(), TextToDay(date));
            double value = close;
            p.SetPrice(SeriesClose, p.CompanyCount, value, int(at - days.begin()) + 1);
        }
    }
    const std::string path = DataFile(KindCompanies, shortName + ".oc1");
    EXPECT_EQ(Companies.SaveToFile(path), 0) << path;
    Companies.NewFile();
    FileOpen[KindCompanies] = false;
    return path;
}

std::string TWatchDogTest::PortfolioFile(const std::string& name, const std::string& description,
                                         const std::vector<THolding>& holdings, bool locked,
                                         const std::string& symbol) {
    TPortfolio& p = CurrentPortfolio;
    p.InitEmpty();
    FileDescription[KindPortfolio] = description;
    FileLocked[KindPortfolio] = locked;
    p.Currencies->Records[0].Symbol = symbol;
    TSecurities& s = *p.Securities;
    for (const THolding& h : holdings) {
        // Inserting at Count + 1 appends; afterwards Count is the index of the new record.
        s.InsertEntry(s.Count + 1);
        TSecurityRec& rec = s.Records[static_cast<size_t>(s.Count)];
        rec.Name = h.Name;
        rec.Code = h.Name.substr(0, 4);
        rec.NumberHeld = h.Held;
        rec.Price = h.Price;
        rec.PrevPrice = h.Previous;
        rec.StopKind = h.StopKind;
        // Stop holds an amount or a per cent by StopKind, so only the matching field receives it
        // and the other stays 0.
        rec.FixedStop = h.StopKind == 1 ? h.Stop : 0;
        rec.StopPercent = h.StopKind == 2 ? h.Stop : 0;
        rec.StopMaximum = h.Highest;
        rec.PriceDivisor = h.Divisor;
        rec.BookCost = h.Cost;
    }
    const std::string path = DataFile(KindPortfolio, name + ".ac7");
    EXPECT_EQ(p.SaveToFile(path), 0) << path;
    p.InitEmpty();
    // The lock and description live in global arrays outside the portfolio, so they are reset
    // separately and do not reach the next file saved.
    FileLocked[KindPortfolio] = false;
    FileDescription[KindPortfolio].clear();
    return path;
}

std::string TWatchDogTest::BankFile(const std::string& name, const std::string& description,
                                    const std::string& symbol, double balance) {
    BankAccount.InitEmpty();
    FileDescription[KindBank] = description;
    BankAccount.CurrencySymbol = symbol;
    // The balance is set directly, with no transactions behind it.
    BankAccount.Transactions->Balance = balance;
    const std::string path = DataFile(KindBank, name + ".ba3");
    EXPECT_EQ(BankAccount.SaveToFile(path), 0) << path;
    BankAccount.InitEmpty();
    FileDescription[KindBank].clear();
    return path;
}
