#pragma once

// The open companies file the company chart tests share: four months of dates up to the base
// date 01Jun21, three names in alphabetical order, and result sets added by the tests.

#include <string>
#include <vector>

#include "Companies.h"
#include "Dates.h"

inline void AddFixtureName(const std::string& name, const std::vector<double>& closes) {
    TDatePrices& p = Companies.Prices;
    p.InsertCompany(p.CompanyCount + 1);
    p.Company[static_cast<size_t>(p.CompanyCount)].Name = name;
    for (size_t i = 0; i < closes.size(); ++i) {
        double close = closes[i];
        p.SetPrice(SeriesClose, p.CompanyCount, close, static_cast<int>(i + 1));
    }
}

// Alpha 80 .. 200, Beta without a price on 02May21, Gamma falling; no results.
inline void MakeFixtureCompanies() {
    Companies.Prices.Clear();
    Companies.Results.Clear();
    for (const char* date : {"01Feb21", "01Mar21", "02May21", "25May21", "01Jun21"})
        Companies.Prices.AddDate(date);
    AddFixtureName("Alpha", {80, 100, 120, 150, 200});
    AddFixtureName("Beta", {10, 10, 0, 10, 12});
    AddFixtureName("Gamma", {60, 55, 50, 45, 40});
}

inline void ClearFixtureCompanies() {
    Companies.Prices.Clear();
    Companies.Results.Clear();
}

// A result set of the name at the record: sales, gross, operating, pre-tax and net profit.
inline void AddFixtureResult(int record, const std::string& date, char kind,
                             const std::vector<int32_t>& figures, double earnings = 0,
                             double dividend = 0) {
    TResults& r = Companies.Results;
    TResultRec& set = r.Result[static_cast<size_t>(++r.Count)];
    set = TResultRec{record,     date,       TextToDay(date), kind,     figures[0], figures[1],
                     figures[2], figures[3], figures[4],      earnings, dividend};
}
