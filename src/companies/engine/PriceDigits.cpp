#include "PriceDigits.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr int FinestDecimals = 3;
constexpr int CoarsestDecimals = -4;
// The names a message lists; any more are only counted.
constexpr size_t NamesListed = 8;

// The decimals a price needs to come back as given; a price with more than three decimals
// needs all three there are.
int NeededDecimals(double price) {
    for (int d = CoarsestDecimals; d < FinestDecimals; ++d)
        if (KeepsDigits(price, d)) return d;
    return FinestDecimals;
}

// The finest decimals under which the price still fits.
int RoomDecimals(double largest) {
    int d = FinestDecimals;
    while (d > CoarsestDecimals && !ValueFitsDecimals(largest, d))
        --d;
    return d;
}

std::string Prices(int count) {
    return std::to_string(count) + (count == 1 ? " price" : " prices");
}

// "to the nearest 0.1, up to 6,400"
std::string RangeText(int decimals) {
    return "to the nearest " + SmallestValueText(decimals) + ", up to " + MaxValueText(decimals);
}

std::string OneNameText(const TNameDigits& name, bool widen, int stillLost) {
    std::string text = Prices(name.Lost(name.Decimals)) + " for " + name.Name +
                       " would lose digits: its price range keeps prices " +
                       RangeText(name.Decimals) + ".";
    if (!widen) return text + "\r\r" + "No finer range holds its largest price.";
    text += "\r\r" + std::string("Widen the range first, to keep prices ") +
            RangeText(name.WiderDecimals()) + "?";
    if (stillLost > 0)
        text += "\r\r" + Prices(stillLost) + " would still lose digits: no finer range holds the " +
                "largest price.";
    return text;
}

std::string NamesText(const TDigitsReport& report, bool widen, int stillLost) {
    std::string text = Prices(report.Lost()) + " for " + std::to_string(report.Names.size()) +
                       " names would lose digits in their price ranges:" + "\r";
    for (size_t i = 0; i < std::min(report.Names.size(), NamesListed); ++i) {
        const TNameDigits& name = report.Names[i];
        text += "\r      -  " + name.Name + ": " + Prices(name.Lost(name.Decimals)) + ", kept " +
                RangeText(name.Decimals);
    }
    if (report.Names.size() > NamesListed)
        text += "\r      -  and " + std::to_string(report.Names.size() - NamesListed) + " more";
    if (!widen) return text + "\r\r" + "No finer range holds their largest prices.";
    text += "\r\r" + std::string("Widen their ranges first?");
    if (stillLost > 0)
        text += "\r\r" + Prices(stillLost) + " would still lose digits: no finer range holds the " +
                "largest price of their names.";
    return text;
}

} // namespace

bool KeepsDigits(double price, int decimals) {
    const double scaled = price * PowerOfTen(decimals);
    return std::fabs(scaled - std::round(scaled)) < 0.000001 && std::round(scaled) > 0;
}

int TNameDigits::Lost(int decimals) const {
    return static_cast<int>(std::count_if(Prices.begin(), Prices.end(), [decimals](double price) {
        return !KeepsDigits(price, decimals);
    }));
}

int TNameDigits::WiderDecimals() const {
    double largest = Largest;
    int needed = Decimals;
    for (double price : Prices) {
        largest = std::max(largest, price);
        needed = std::max(needed, NeededDecimals(price));
    }
    return std::max(Decimals, std::min(needed, RoomDecimals(largest)));
}

TNameDigits NameDigitsOf(const TDatePrices& prices, int record, std::vector<double> toStore) {
    TNameDigits name;
    const TCompanyRec& rec = prices.Company[static_cast<size_t>(record)];
    name.Name = rec.Name;
    name.Record = record;
    name.Decimals = rec.PriceDecimals;
    name.Prices = std::move(toStore);
    if (name.Lost(name.Decimals) == 0) return name;
    for (int series = SeriesOpen; series <= SeriesLow; ++series)
        for (int d = 1; d <= prices.DateCount; ++d)
            name.Largest = std::max(name.Largest, prices.GetPrice(series, record, d));
    return name;
}

void TDigitsReport::Add(TNameDigits name) {
    if (name.Lost(name.Decimals) > 0) Names.push_back(std::move(name));
}

int TDigitsReport::Lost() const {
    return std::accumulate(Names.begin(), Names.end(), 0, [](int sum, const TNameDigits& name) {
        return sum + name.Lost(name.Decimals);
    });
}

int TDigitsReport::LostWidened() const {
    return std::accumulate(Names.begin(), Names.end(), 0, [](int sum, const TNameDigits& name) {
        return sum + name.Lost(name.WiderDecimals());
    });
}

bool TDigitsReport::CanWiden() const {
    return std::any_of(Names.begin(), Names.end(), [](const TNameDigits& name) {
        return name.WiderDecimals() > name.Decimals;
    });
}

void WidenPriceRanges(TDatePrices& prices, const TDigitsReport& report) {
    for (const TNameDigits& name : report.Names) {
        if (!prices.ValidCompany(name.Record)) continue;
        TCompanyRec& rec = prices.Company[static_cast<size_t>(name.Record)];
        const int wider = name.WiderDecimals();
        prices.RescaleSeries(name.Record, rec.PriceDecimals, wider);
        rec.PriceDecimals = wider;
        rec.PriceScale = PowerOfTen(wider);
    }
}

std::string DigitsQuestionHeading() {
    return "Prices Would Lose Digits";
}

std::string DigitsQuestionText(const TDigitsReport& report) {
    if (report.Empty()) return "";
    const bool widen = report.CanWiden();
    const int stillLost = widen ? report.LostWidened() : 0;
    const bool one = report.Names.size() == 1;
    const std::string text = one ? OneNameText(report.Names.front(), widen, stillLost)
                                 : NamesText(report, widen, stillLost);
    const std::string keep = one ? " stores the prices as the range keeps them"
                                 : " stores the prices as the ranges keep them";
    if (widen)
        return text + "\r\r" + (one ? "Yes widens the range" : "Yes widens the ranges") +
               " first, No" + keep + ", Cancel stores nothing.";
    return text + "\r\r" + "OK" + keep + ", Cancel stores nothing.";
}

std::vector<std::string> WidenedLogLines(const TDigitsReport& report) {
    std::vector<std::string> lines;
    for (const TNameDigits& name : report.Names) {
        const int wider = name.WiderDecimals();
        const int lost = name.Lost(wider);
        std::string line = name.Name + ": ";
        if (wider > name.Decimals)
            line += "price range widened to keep prices " + RangeText(wider) +
                    ", rather than round " + Prices(name.Lost(name.Decimals) - lost);
        if (lost > 0)
            line += std::string(wider > name.Decimals ? "; " : "") + Prices(lost) + " stored " +
                    RangeText(wider) + ": no finer range holds the largest price";
        lines.push_back(line);
    }
    return lines;
}
