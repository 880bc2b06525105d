/*
 * Builds the data that the chart window tests run on: companies files on disc, entries in the name
 * index, and single chart names. Files are made in the program's one Companies document, so
 * writing one replaces whatever is open; a test writes its files first and loads one afterwards.
 */
#include "ChartWindowTestSupport.h"

#include <cmath>

#include "ChartTestSupport.h"
#include "Companies.h"
#include "DatePrices.h"
#include "FileKinds.h"
#include "Folders.h"
#include "Globals.h"
#include "PriceDataList.h"

namespace {

// The seed shifts the wave and lifts the prices, so each record differs. Seed 1 on day 1 closes at
// 100 + 30 * sin(18 / 25) + 1, about 120.78, with volume 10150.
void FillName(TDatePrices& prices, int record, int seed) {
    for (int i = 1; i <= prices.DateCount; ++i) {
        double close = 100 + 30 * std::sin((i + seed * 17) / 25.0) + seed;
        double open = close - 1;
        double high = close + 2;
        double low = close - 2;
        double volume = 10000 + 100 * seed + 50 * i;
        prices.SetPrice(SeriesClose, record, close, i);
        prices.SetPrice(SeriesOpen, record, open, i);
        prices.SetPrice(SeriesHigh, record, high, i);
        prices.SetPrice(SeriesLow, record, low, i);
        prices.SetPrice(SeriesVolume, record, volume, i);
    }
}

} // namespace

std::string CompaniesPathOf(const std::string& shortName) {
    return AddBackslash(DataPaths[KindCompanies]) + shortName + "." +
           KindsTable.Extension[KindCompanies];
}

void WriteCompaniesFile(const std::string& path, const std::vector<TTestName>& names, int days,
                        const std::string& next, const std::string& previous) {
    Companies.NewFile();
    // FillCompany is used for its dates; its company is deleted and the names are put on the dates
    // that stay.
    TDatePrices& prices = Companies.Prices;
    FillCompany(prices, days);
    prices.DeleteCompany(1);
    for (size_t i = 0; i < names.size(); ++i) {
        const int record = static_cast<int>(i) + 1;
        prices.InsertCompany(record);
        TCompanyRec& rec = prices.Company[static_cast<size_t>(record)];
        rec.Name = names[i].Name;
        rec.Code = names[i].Code;
        // Each scale is 10 to the power of its decimals, and both are set before prices are
        // stored.
        rec.PriceDecimals = 2;
        rec.PriceScale = 100;
        rec.VolumeDecimals = -2;
        rec.VolumeScale = 0.01;
        FillName(prices, record, record);
    }
    int position = 1;
    prices.SortOrder(1, position);
    // The links are globals and have to be set before the save.
    NextFile[KindCompanies] = next;
    PrevFile[KindCompanies] = previous;
    Companies.SaveToFile(path);
    Companies.NewFile();
}

void IndexTestNames(const std::vector<TTestName>& names, const std::string& file) {
    for (const TTestName& n : names) {
        TPriceDataEntry entry;
        entry.FileName = file;
        entry.Name = n.Name;
        entry.Code = n.Code;
        CompanyNameIndex.AddEntry(entry);
    }
    CompanyNameIndex.RestoreSort();
}

TNameData TestChartName(const std::string& name, const std::string& code, int days) {
    TDatePrices prices;
    FillCompany(prices, days);
    // The price table is local, and the chart name outlives it.
    TNameData chart = NameFromCompany(prices, 1);
    chart.Record().Name = name;
    chart.Record().Code = code;
    return chart;
}
