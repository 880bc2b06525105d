/*
 * Gives each companies test a known starting state and builds larger documents for it. The
 * document, paths and flags are globals that outlive a test, so the constructor sets them and the
 * destructor unhooks the services and empties the document. Tests can then fill the document, save
 * it and read numbers back from the raw bytes.
 */
#include "CompaniesTestSupport.h"

#include <cstring>
#include <filesystem>

#include "Companies.h"
#include "CompaniesServices.h"
#include "Dates.h"
#include "DownloadListServices.h"
#include "FileKinds.h"
#include "Folders.h"
#include "Globals.h"
#include "PresentationSettings.h"
#include "SwitchServices.h"

// The member home exists before this body runs, so the data paths can point into it. Only the
// companies, watch and index folders are created.
TCompaniesTest::TCompaniesTest() {
    for (int kind : {KindCompanies, KindWatch, KindIndex}) {
        DataPaths[kind] = home.Sub(KindsTable.FolderName[static_cast<size_t>(kind)]);
        std::filesystem::create_directories(DataPaths[kind]);
    }
    Companies.NewFile();
    Companies.Building = false;
    Companies.Resort = false;
    Companies.CopyToPortfolio = false;
    FileOpen[KindCompanies] = true;
    FileLocked[KindCompanies] = false;
    FileShortName[KindCompanies] = "shares";
    FilePath[KindCompanies] = CompPath("shares.oc1");
    FileDescription[KindCompanies] = "";
    AddCodesRequest = false;
    UpdateNamesRequest = false;
}

// A derived test's members, such as its fakes, are already destroyed when this runs. The hooks are
// therefore cleared before NewFile, so that no call can reach a dead fake.
TCompaniesTest::~TCompaniesTest() {
    SetCompSwitch(nullptr);
    SetDownloadListServices(nullptr);
    SetPortfolioCopyServices(nullptr);
    SetGenSwitch(nullptr);
    Companies.NewFile();
    FileOpen[KindCompanies] = false;
}

std::string TCompaniesTest::CompPath(const std::string& name) const {
    return AddBackslash(DataPaths[KindCompanies]) + name;
}

void AddDateRun(TDatePrices& prices, double firstDay, int count, int step) {
    for (int i = 0; i < count; ++i)
        prices.AddDate(DayToText(firstDay + i * step));
}

// Expects an empty document and at most MaxDates dates, since a full axis drops its oldest. The
// same arguments give the same content every time.
void FillDocument(int names, int dates, int results) {
    TDatePrices& p = Companies.Prices;
    AddDateRun(p, TextToDay("01Jan50"), dates);
    for (int c = 1; c <= names; ++c) {
        p.InsertCompany(c);
        TCompanyRec& rec = p.Company[c];
        rec.Name = "Name " + std::to_string(c);
        // Codes fall as names rise, C999 then C998, so the sort by code below gives order 2 a
        // sequence unlike order 1.
        rec.Code = "C" + std::to_string(1000 - c);
        rec.PriceDecimals = c % 8 - 4;
        rec.PriceScale = PowerOfTen(rec.PriceDecimals);
        rec.VolumeDecimals = -2;
        for (int b = 0; b < SeriesCount; ++b) {
            char* codes = rec.Series[static_cast<size_t>(b)].data();
            for (int n = 1; n <= dates; ++n) {
                // Date n owns bytes 2n-2 and 2n-1. The first ranges from 1 to 200, the second from
                // 27 to 255, so neither is zero. For c = 1, n = 1, b = 0 the number is 7950 and
                // the bytes are 151 and 191.
                const int number = c * 7919 + n * 31 + b * 4001;
                codes[2 * n - 2] = static_cast<char>(1 + number % 200);
                codes[2 * n - 1] = static_cast<char>(27 + number % 229);
            }
        }
    }
    int position = 1;
    p.SortKey = 'C';
    p.SortOrder(2, position);
    TResults& r = Companies.Results;
    for (int i = 1; i <= results; ++i) {
        r.InsertEntry(i);
        TResultRec& e = r.Result[static_cast<size_t>(i)];
        // Cycles through the names; with 3 names, results 1, 2, 3 get 2, 3, 1. Without names it is
        // 0, which also avoids a division by zero.
        e.Company = names ? 1 + i % names : 0;
        e.Day = TextToDay("01Jan50") + i;
        e.Date = DayToText(e.Day);
        e.Kind = i % 2 ? 'F' : 'I';
        e.Sales = i * 1000;
        e.GrossProfit = -i;
        e.OperatingProfit = i * 3;
        e.ProfitBeforeTax = i * 4;
        e.NetProfit = i * 5;
        // Eighths and sixteenths are exact in binary, so they can be compared without rounding
        // error.
        e.Earnings = i / 8.0;
        e.Dividend = i / 16.0;
    }
    FileDescription[KindCompanies] = "Test shares";
    NextFile[KindCompanies] = "next";
    PrevFile[KindCompanies] = "previous";
    CompaniesCloseOnly = names % 2 == 1;
}

void SaveDocumentAs(const std::string& path) {
    // A failed assertion leaves only this function, not the calling test, and the document is then
    // not cleared.
    ASSERT_EQ(Companies.SaveToFile(path), 0);
    Companies.NewFile();
}

// Starts from the highest byte, so the host's byte order does not matter. The unsigned cast
// prevents sign extension, and at() throws if the text is too short.
int32_t IntAt(const std::string& bytes, size_t offset) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes.at(offset + i));
    return static_cast<int32_t>(v);
}

double DoubleAt(const std::string& bytes, size_t offset) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes.at(offset + i));
    double d;
    // Copies the bits unchanged; a cast would convert the integer's value instead.
    std::memcpy(&d, &v, sizeof d);
    return d;
}
