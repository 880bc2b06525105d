#pragma once

// The index of every name of every companies file in the Companies data folder
// (CompanyNameIndex), rebuilt by scanning the folder and kept up to date as names are added.
// Each data source keeps its own series of companies files, named from its prefix ("cmp_a01");
// the series of the other sources are left out of the index.

#include <string>
#include <string_view>

// The latest price date found by a rebuild made without a date; the price updates take it as
// the latest date there is.
extern std::string LatestPriceDate;

// Portfolio totals ("Total:  " and the portfolio file's name) and the inflation tables ("rpi",
// "cpi") are kept in companies files too, but are no securities: name lists and name checks
// leave them out. Case is ignored.
std::string TotalPrefix();
bool IsTotalOrIndexName(std::string_view name);

// What the start-up window shows while the index is built.
class TIndexProgress {
public:
    virtual ~TIndexProgress() = default;
    virtual void SetMax(int files) = 0;
    virtual void Step() = 0;
};

// Rebuilds the index: one entry per name of every companies file of the Companies data
// folder, read in name order, with each name's close at the date (on or before it; the newest
// when the text is empty). Portfolio totals and inflation index names are left out. The index
// ends sorted by code when the download option "Update by code" is on, by name otherwise.
void IndexCompanyNames(const std::string& dateText, TIndexProgress* progress = nullptr);

// The prefixes ("cmp_") of the data sources other than the one in use; none when no source is
// in use.
void BuildSourcePrefixes();
// True when the file name (with or without folder) begins with one of those prefixes.
bool IsOtherSourceFile(const std::string& fileName);

// Adds one name of a companies file to the index, unless the file belongs to another source's
// series. The caller calls ResortNameIndex after a run of additions.
void AddToNameIndex(const std::string& fileShortName, const std::string& name,
                    const std::string& code, const std::string& dateText, double close,
                    double further);
void ResortNameIndex();
