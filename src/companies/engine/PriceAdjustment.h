#pragma once

// Rewrites a name's past prices after a capital change (scrip or rights issue, part payment,
// consolidation, or a plain multiplier) so that its history compares with the prices after it.

#include <functional>
#include <string>

class TDatePrices;

enum class TAdjustKind { Scrip, Rights, PartPayment, Consolidation, Multiplier };

struct TPriceAdjustment {
    TAdjustKind Kind = TAdjustKind::Scrip;
    double NewShares = 0;
    double OldShares = 0;
    double IssuePrice = 0;
    double Payment = 0;
    double Multiplier = 0;
    std::string DateText; // prices dated before it are adjusted
};

// The price p after the change, for a price before it.
double AdjustedPrice(const TPriceAdjustment& adjustment, double p);

// Adjusts the open, close, high and low of every date before the adjustment's date; the volume
// stays. A missing value (0) stays missing. The name's price range is widened first when the
// largest new price would not fit it. Each date is shown to the callback before it is changed.
// Returns the number of dates adjusted.
int AdjustCompanyPrices(TDatePrices& prices, int company, const TPriceAdjustment& adjustment,
                        const std::function<void(const std::string&)>& showDate = {});
