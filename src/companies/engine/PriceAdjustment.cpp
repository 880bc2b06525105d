#include "PriceAdjustment.h"

#include <array>
#include <vector>

#include "DatePrices.h"
#include "Dates.h"

namespace {

// Open, close, high and low move together, so that highs stay above closes.
constexpr std::array<int, 4> Series = {SeriesOpen, SeriesClose, SeriesHigh, SeriesLow};

using TDayPrices = std::array<double, Series.size()>;

// The number of dates before the adjustment's date (the axis is in date order).
int DatesBefore(const TDatePrices& prices, const std::string& dateText) {
    const double limit = TextToDay(dateText);
    int count = 0;
    while (count < prices.DateCount && TextToDay(prices.GetDateText(count + 1)) < limit)
        ++count;
    return count;
}

// The prices of the first dates as the adjustment makes them, worked out from the prices as
// they are stored now; 0 where the name has no price.
std::vector<TDayPrices> AdjustedPrices(const TDatePrices& prices, int company,
                                       const TPriceAdjustment& adjustment, int count) {
    std::vector<TDayPrices> adjusted(static_cast<size_t>(count));
    for (int d = 1; d <= count; ++d)
        for (size_t s = 0; s < Series.size(); ++s)
            if (const double p = prices.GetPrice(Series[s], company, d); p > 0)
                adjusted[static_cast<size_t>(d - 1)][s] = AdjustedPrice(adjustment, p);
    return adjusted;
}

// What the name's price range does to the new prices: those it cannot hold, the range that
// would hold them and what that range would round of the prices the adjustment leaves.
TDigitsReport CheckRange(const TDatePrices& prices, int company,
                         const std::vector<TDayPrices>& adjusted) {
    std::vector<double> values;
    std::vector<int> dates;
    for (size_t d = 0; d < adjusted.size(); ++d) {
        dates.push_back(static_cast<int>(d) + 1);
        for (double value : adjusted[d])
            if (value > 0) values.push_back(value);
    }
    TDigitsReport report;
    report.Whole = true;
    report.Add(WorkedDigitsOf(prices, company, std::move(values), dates));
    return report;
}

// The price comes back as no price under the decimals.
bool RoundsToNothing(double price, int decimals) {
    return price > 0 && price * PowerOfTen(decimals) + 0.5 < 1;
}

// The prices that the range the name would have after the adjustment rounds to nothing: new
// ones, and those the adjustment leaves when a coarser range rounds them.
void FindEmptied(const TDatePrices& prices, int company, const std::vector<TDayPrices>& adjusted,
                 TDigitsReport& report) {
    const int decimals = report.Empty() ? prices.Company[static_cast<size_t>(company)].PriceDecimals
                                        : report.Names.front().WiderDecimals();
    report.EmptiedDecimals = decimals;
    for (int d = 1; d <= prices.DateCount; ++d) {
        int emptied = 0;
        for (size_t s = 0; s < Series.size(); ++s) {
            const bool worked = d <= static_cast<int>(adjusted.size());
            const double price = worked ? adjusted[static_cast<size_t>(d - 1)][s]
                                        : prices.GetPrice(Series[s], company, d);
            if (RoundsToNothing(price, decimals)) ++emptied;
        }
        if (emptied == 0) continue;
        report.Emptied += emptied;
        report.EmptiedDays.push_back(prices.GetDateText(d));
    }
}

// Every day is adjusted or none. A range is widened unasked when that rounds no price the
// adjustment leaves, every new price then fits and none becomes no price; otherwise the user
// is asked whether to go on, and told when no range holds the new prices.
TDigitsChoice ChooseRange(const TDigitsReport& report, const TAskDigits& ask) {
    const bool quiet =
        report.HeldRounded() == 0 && report.TooLargeWidened() == 0 && report.Emptied == 0;
    if (quiet) return report.CanWiden() ? TDigitsChoice::Widen : TDigitsChoice::Keep;
    const TDigitsChoice answer = ask ? ask(report) : TDigitsChoice::Stop;
    if (answer != TDigitsChoice::Widen || report.TooLargeWidened() > 0) return TDigitsChoice::Stop;
    return report.CanWiden() ? TDigitsChoice::Widen : TDigitsChoice::Keep;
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
                        const std::function<void(const std::string&)>& showDate,
                        const TAskDigits& ask) {
    if (!prices.ValidCompany(company)) return 0;
    const int count = DatesBefore(prices, adjustment.DateText);
    const std::vector<TDayPrices> adjusted = AdjustedPrices(prices, company, adjustment, count);
    TDigitsReport report = CheckRange(prices, company, adjusted);
    FindEmptied(prices, company, adjusted, report);
    const TDigitsChoice choice = ChooseRange(report, ask);
    if (choice == TDigitsChoice::Stop) return AdjustmentStopped;
    if (choice == TDigitsChoice::Widen) WidenRanges(prices, report);
    for (int d = 1; d <= count; ++d) {
        if (showDate) showDate(prices.GetDateText(d));
        for (size_t s = 0; s < Series.size(); ++s) {
            double value = adjusted[static_cast<size_t>(d - 1)][s];
            if (value > 0) prices.SetPrice(Series[s], company, value, d);
        }
    }
    return count;
}
