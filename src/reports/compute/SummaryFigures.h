#pragma once

// The figures of one security line of a summary, read from the holding totals that the build
// had computed: those of the holding for a current summary, those of the sales within the
// range for a historic one. Nothing here reads report text.

#include <string>

#include "Portfolio.h"

struct TSummarySpec;

// Which of the security's taper statistics a summary reads (see Securities.h).
constexpr int TaperSetHolding = 0; // the notional sale of what is held
constexpr int TaperSetSales = 1;

struct TSecurityFigures {
    int Security = 0; // 0 for no security (the widths-only line)
    std::string Name;
    double Number = 0;         // held, or sold
    std::string FirstBought;   // the holding's first acquisition, or the first of the sold
    std::string HoldingBought; // the holding's first acquisition
    std::string DateSold;      // the last sale in the range
    double PurchasePrice = 0;  // average cost a share
    double Price = 0;          // price now, or the average sale price
    double TotalCost = 0;      // of the holding, or of the shares sold
    double Value = 0;          // value now, or total received
    double PERatio = 0;
    double Yield = 0;
    double Dividends = 0;      // on the holding, or on the shares sold
    double CapitalReturn = 0;  // per cent a year
    double DividendReturn = 0; // per cent a year
    bool Recent = false;       // no acquisition held long enough for annual returns
    bool Taxable = false;      // the type of security is liable to capital gains tax
    double ChargeableGain = 0;
    double IndexedLoss = 0; // the loss that indexation alone makes
    int TaperSet = TaperSetHolding;

    double Gain() const { return Value - TotalCost; }
    // Both 0 when the total cost is within 0.005 of 0.
    double GainPercent() const;
    double DividendPercent() const;
};

// Number held times price now, in the portfolio's currency; a security with a currency whose
// rate is not above 0 is worth 0.
double ValueNow(const TPortfolio& portfolio, const TSecurityRec& rec);

TSecurityFigures HoldingFigures(const TPortfolio& portfolio, int security);
TSecurityFigures SalesFigures(const TPortfolio& portfolio, int security);

// The type and sector filters chosen (0 or -1 let every security through).
bool PassesFilters(const TSecurityRec& rec, const TSummarySpec& spec);
// Whether the security falls in a group of a grouping (1 type, 2 business sector, 3
// geographic sector); any other grouping has one group that every security is in.
bool InGroup(const TSecurityRec& rec, int grouping, int value);
// A historic summary lists a security that had a sale within the range.
bool SoldWithin(const TSecurityRec& rec, double from, double to);
