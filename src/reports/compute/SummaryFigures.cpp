/*
 * Copies the computed totals of one security into the neutral set of figures that a summary line
 * is printed from, and decides which securities belong in a summary. HoldingFigures and
 * SalesFigures fill the same fields from different totals, so the line code can treat cost, value
 * and gain alike for holdings and sales. Both read what the last recalculation left in the
 * security record, so that has to have run for the wanted dates first.
 */
#include "SummaryFigures.h"

#include <cmath>

#include "SummarySpec.h"

namespace {

double PercentOfCost(double amount, double cost) {
    // A cost that is 0 to the nearest hundredth would give a meaningless or infinite percentage,
    // so the result is 0. An amount of 50 on a cost of 200 gives 25.
    return std::fabs(cost) <= 0.005 ? 0 : amount / cost * 100;
}

const TSecurityRec& Record(const TPortfolio& portfolio, int security) {
    return portfolio.Securities->Records[static_cast<size_t>(security)];
}

} // namespace

double TSecurityFigures::GainPercent() const {
    return PercentOfCost(Gain(), TotalCost);
}

double TSecurityFigures::DividendPercent() const {
    return PercentOfCost(Dividends, TotalCost);
}

// 200 shares at a price of 350 with a divisor of 100 are worth 700; in a currency with a rate of
// 1.25 that becomes 560. A divisor of 0 gives 0, and a currency number that is not valid leaves
// the value unconverted.
double ValueNow(const TPortfolio& portfolio, const TSecurityRec& rec) {
    if (rec.PriceDivisor == 0) return 0;
    double value = rec.NumberHeld * rec.Price / rec.PriceDivisor;
    // The portfolio keeps one currency record (0, its own); a security in another currency
    // would be converted by that currency's rate.
    if (rec.Currency > 0 && portfolio.Currencies->Valid(rec.Currency)) {
        const double rate =
            portfolio.Currencies->Records[static_cast<size_t>(rec.Currency)].ExchangeRate;
        value = rate > 0 ? value / rate : 0;
    }
    return value;
}

TSecurityFigures HoldingFigures(const TPortfolio& portfolio, int security) {
    const TSecurityRec& rec = Record(portfolio, security);
    TSecurityFigures f;
    f.Security = security;
    f.Name = rec.Name.Str();
    f.Number = rec.NumberHeld;
    // Both dates are the same for a holding, and DateSold stays empty.
    f.FirstBought = f.HoldingBought = rec.HoldStartDate.Str();
    f.PurchasePrice = rec.AverageCost;
    f.Price = rec.Price;
    f.TotalCost = rec.BookCost;
    f.Value = ValueNow(portfolio, rec);
    f.PERatio = rec.PERatio;
    f.Yield = rec.Yield;
    f.Dividends = rec.DivsOnHoldings;
    f.CapitalReturn = rec.CapReturnCompound;
    f.DividendReturn = rec.IncomeReturnHeld;
    f.Recent = rec.AllAcqRecent;
    f.Taxable = portfolio.CgtScaleOf(security) != 0;
    f.ChargeableGain = rec.GainIfSold;
    f.IndexedLoss = rec.IndexLossIfSold;
    f.TaperSet = TaperSetHolding;
    return f;
}

TSecurityFigures SalesFigures(const TPortfolio& portfolio, int security) {
    const TSecurityRec& rec = Record(portfolio, security);
    TSecurityFigures f;
    f.Security = security;
    f.Name = rec.Name.Str();
    f.Number = rec.NumberDisposed;
    f.FirstBought = rec.FirstAcqDate.Str();
    // This is still the start of the present holding, not of the shares sold, whose first date is
    // in FirstBought.
    f.HoldingBought = rec.HoldStartDate.Str();
    f.DateSold = rec.LastDispDate.Str();
    f.PurchasePrice = rec.AvgBuyPriceDisposed;
    f.Price = rec.AvgSellPrice;
    f.TotalCost = rec.CostOfDisposals;
    // With the proceeds as the value, Gain() gives the gain made on the sales. PERatio, Yield and
    // Recent keep their defaults, as they are not set for sales.
    f.Value = rec.Proceeds;
    f.Dividends = rec.DivsOnDisposals;
    f.CapitalReturn = rec.CompoundRate;
    f.DividendReturn = rec.IncomeReturnSold;
    f.Taxable = portfolio.CgtScaleOf(security) != 0;
    f.ChargeableGain = rec.GainOnDisposals;
    f.IndexedLoss = rec.IndexLossDisposals;
    f.TaperSet = TaperSetSales;
    return f;
}

bool PassesFilters(const TSecurityRec& rec, const TSummarySpec& spec) {
    // The sector filters use -1 for no filter because 0 is a real choice, the unclassified sector.
    // For types 0 is free to mean any type.
    return (spec.TypeFilter == 0 || spec.TypeFilter == rec.SecurityType) &&
           (spec.BusSectorFilter == -1 || spec.BusSectorFilter == rec.BusSector) &&
           (spec.GeoSectorFilter == -1 || spec.GeoSectorFilter == rec.GeoSector);
}

bool InGroup(const TSecurityRec& rec, int grouping, int value) {
    switch (grouping) {
    case 1:
        return rec.SecurityType == value;
    case 2:
        return rec.BusSector == value;
    case 3:
        return rec.GeoSector == value;
    default:
        return true;
    }
}

bool SoldWithin(const TSecurityRec& rec, double from, double to) {
    // Either amount is enough, so shares disposed of for nothing still count through their cost.
    // Only the day of the last sale is compared, and both ends of the range are included.
    return (rec.CostOfDisposals != 0 || rec.Proceeds != 0) && rec.LastDispDay > 0 &&
           rec.LastDispDay >= from && rec.LastDispDay <= to;
}
