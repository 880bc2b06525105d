#pragma once

// Rewrites a name's past prices after a capital change (scrip or rights issue, part payment,
// consolidation, or a plain multiplier) so that its history compares with the prices after it.

#include <functional>
#include <string>

#include "PriceDigits.h"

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

// What AdjustCompanyPrices returns when the user chose to change nothing.
constexpr int AdjustmentStopped = -1;

// Adjusts the open, close, high and low of every date before the adjustment's date; the volume
// stays. A missing value (0) stays missing. The new prices are worked out from the prices as
// stored; the name's price range is then widened as far as they need. Every date is adjusted or
// none: when widening would round prices the adjustment leaves (those on and after the date),
// or a price would become no price, the user is asked first, and Widen goes on while any other
// answer changes nothing; when a new price fits no range the user is told and nothing changes.
// Each date is shown to the callback before it is changed. Returns the number of dates
// adjusted, or AdjustmentStopped.
int AdjustCompanyPrices(TDatePrices& prices, int company, const TPriceAdjustment& adjustment,
                        const std::function<void(const std::string&)>& showDate = {},
                        const TAskDigits& ask = {});
