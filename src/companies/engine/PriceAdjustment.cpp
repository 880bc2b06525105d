#include "PriceAdjustment.h"

#include <algorithm>

#include "DatePrices.h"
#include "Dates.h"

namespace {

// The price range code whose packed codes hold the value, no finer than the current one.
int CodeThatHolds(double value, int decimals) {
    constexpr double LargestPacked = 64000;
    while (decimals > -4 && value * PowerOfTen(decimals) > LargestPacked)
        --decimals;
    return decimals;
}

// The number of dates before the adjustment's date (the axis is in date order).
int DatesBefore(const TDatePrices& prices, const std::string& dateText) {
    const double limit = TextToDay(dateText);
    int count = 0;
    while (count < prices.DateCount && TextToDay(prices.GetDateText(count + 1)) < limit)
        ++count;
    return count;
}

} // namespace

double AdjustedPrice(const TPriceAdjustment& a, double p) {
    switch (a.Kind) {
    case TAdjustKind::Scrip:
        return p * a.OldShares / (a.OldShares + a.NewShares);
    case TAdjustKind::Rights:
        return (p * a.OldShares + a.IssuePrice * a.NewShares) / (a.OldShares + a.NewShares);
    case TAdjustKind::PartPayment:
        return p + a.Payment;
    case TAdjustKind::Consolidation:
        return p * a.OldShares / a.NewShares;
    case TAdjustKind::Multiplier:
        return p * a.Multiplier;
    }
    return p;
}

int AdjustCompanyPrices(TDatePrices& prices, int company, const TPriceAdjustment& adjustment,
                        const std::function<void(const std::string&)>& showDate) {
    if (!prices.ValidCompany(company)) return 0;
    const int count = DatesBefore(prices, adjustment.DateText);
    // Open, close, high and low move together, so that highs stay above closes.
    constexpr int Series[] = {SeriesOpen, SeriesClose, SeriesHigh, SeriesLow};
    double largest = 0;
    for (int d = 1; d <= count; ++d)
        for (int series : Series)
            if (const double p = prices.GetPrice(series, company, d); p > 0)
                largest = std::max(largest, AdjustedPrice(adjustment, p));
    TCompanyRec& rec = prices.Company[static_cast<size_t>(company)];
    if (const int code = CodeThatHolds(largest, rec.PriceDecimals); code < rec.PriceDecimals) {
        prices.RescaleSeries(company, rec.PriceDecimals, code);
        rec.PriceDecimals = code;
        rec.PriceScale = PowerOfTen(code);
    }
    for (int d = 1; d <= count; ++d) {
        if (showDate) showDate(prices.GetDateText(d));
        for (int series : Series) {
            const double p = prices.GetPrice(series, company, d);
            if (!(p > 0)) continue;
            double value = AdjustedPrice(adjustment, p);
            prices.SetPrice(series, company, value, d);
        }
    }
    return count;
}
