/*
 * Runs one reader of the shared Companies object after another on the same path and drops what
 * they return, so only the reading itself is exercised, whatever the bytes hold.
 */
#include "CompaniesPeeks.h"

#include <vector>

#include "Companies.h"

void PeekAtCompaniesFile(const std::string& path) {
    Companies.ReadFileTag(path);
    Companies.IsFileLocked(path);
    Companies.ReadFileDescription(path);
    Companies.IsFileFull(path);
    std::string next, previous, date;
    Companies.ReadFileLinks(path, next, previous);
    TCompanyRec record;
    TCodeRows dates{};
    int dateCount = 0;
    Companies.ReadEntryFromFile(path, "Name", "CODE", record, dates, dateCount);
    std::vector<TFilePrice> prices;
    Companies.ReadPricesFromFile(path, 10, 99999, date, prices);
    Companies.ReadPricesFromFile(path, 10, 40000, date, prices);
    std::vector<std::string> dateTexts;
    std::vector<std::vector<TFilePrice>> lists;
    // The two dates read singly above are now asked for in one call, which fills a list of price
    // lists.
    Companies.ReadPricesFromFile(path, 10, {40000, 99999}, dateTexts, lists);
    for (int kind = 0; kind <= 3; ++kind)
        Companies.ListFileNames(path, kind);
}
