#pragma once

// The summary of the open portfolio and its associated portfolio and bank files: the current
// value of each (read from the files themselves), in its own currency and in the portfolio's at
// the exchange rate kept for it, with the totals of each list and the grand total; and the
// report written from it.

#include <string>
#include <vector>

class TMyReport;

// What the report lists: 0 portfolio and bank files, 1 portfolio files only, 2 bank files only.
// Kept for the run, not saved.
extern int AssocReportContent;

struct TAssocFileFigures {
    std::string FileName;
    std::string Description;
    std::string Symbol;
    double LocalValue = 0; // in the file's own currency, as read
    double Rate = 1.0;     // units of the file's currency per unit of the portfolio's
    double Value = 0;      // in the portfolio's currency; 0 for a rate of 0 or below
};

struct TAssocFilesFigures {
    // Some associated file of either list keeps its values in another currency.
    bool ForeignFiles = false;
    std::string HomeSymbol;
    std::string PortfolioName;
    std::string PortfolioDescription;
    double PortfolioValue = 0;
    std::vector<TAssocFileFigures> Portfolios;
    std::vector<TAssocFileFigures> Banks;
    double PortfolioTotal = 0;
    double BankTotal = 0;
};

// The figures of the lists the content covers; the description read from each file is kept in
// its entry. The open portfolio's totals are recomputed first.
TAssocFilesFigures AssocFilesFigures(int content);

// Writes the summary into the cleared report, its value columns spaced for that many digits.
void BuildAssocFilesReport(TMyReport& report, const TAssocFilesFigures& figures, int content,
                           int valueDigits);
