/*
 * Works out the change column of a price and takes a price typed by hand, with its totals, alarms
 * and beeps.
 */
#include "PriceEntry.h"

#include <cmath>

#include "OperationSettings.h"
#include "Portfolio.h"
#include "PriceUpdate.h"

namespace {

constexpr double LargestPercent = 999.9;

} // namespace

double ChangePercent(double current, double previous) {
    const double change = current - previous;
    if (previous <= 0) return change > 0 ? LargestPercent : 0;
    const double percent = change / previous * 100;
    // From 200 to 3000 is 1400 per cent and shows as 999.9; from 200 to 150 gives -25.
    return std::abs(percent) >= LargestPercent ? std::copysign(LargestPercent, percent) : percent;
}

std::string StopMethodName(int kind) {
    switch (kind) {
    case 1:
        return "Fixed value";
    case 2:
        return "% below max";
    default:
        return "None";
    }
}

TTypedPrice TypeInPrice(int security, double price, bool manual) {
    TTypedPrice result;
    TSecurities& s = *CurrentPortfolio.Securities;
    // An invalid number changes nothing and returns no change and no beeps.
    if (!s.Valid(security)) return result;
    TSecurityRec& rec = s.Records[static_cast<size_t>(security)];
    const double old = rec.Price;
    result.Changed = price != old;
    if (result.Changed) CurrentPortfolio.PricesChanged = true;
    const int bell = MiscOper.BellPercentage;
    // The move is measured from PrevPrice, not from the price replaced: with a bell of 10, 225
    // typed against 200 is 12.5 per cent and beeps.
    if (manual && result.Changed && bell > 0 && rec.PrevPrice > 0 &&
        std::abs(price - rec.PrevPrice) / rec.PrevPrice * 100 > bell)
        ++result.Beeps;
    // Taken before the totals and alarms are renewed, as both depend on it.
    TakeNewPrice(rec, price);
    CurrentPortfolio.CalcTotals();
    s.CheckStopLoss(security);
    s.CheckPriceTarget(security);
    if (manual) result.Beeps += (rec.StopState == 1 ? 1 : 0) + (rec.TargetState == 1 ? 1 : 0);
    return result;
}
