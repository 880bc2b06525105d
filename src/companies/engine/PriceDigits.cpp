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

std::string OneNameText(const TNameDigits& name, int stillLost) {
    std::string text = Prices(name.Lost(name.Decimals)) + " for " + name.Name +
                       " would lose digits: its price range keeps prices " +
                       RangeText(name.Decimals) + ".";
    text += "\r\r" + std::string("Widen the range first, to keep prices ") +
            RangeText(name.WiderDecimals()) + "?";
    if (stillLost > 0)
        text += "\r\r" + Prices(stillLost) + " would still lose digits: no finer range holds the " +
                "largest price.";
    return text;
}

std::string NamesText(const TDigitsReport& report, int stillLost) {
    std::string text = Prices(report.Lost()) + " for " + std::to_string(report.Names.size()) +
                       " names would lose digits in their price ranges:" + "\r";
    for (size_t i = 0; i < std::min(report.Names.size(), NamesListed); ++i) {
        const TNameDigits& name = report.Names[i];
        text += "\r      -  " + name.Name + ": " + Prices(name.Lost(name.Decimals)) + ", kept " +
                RangeText(name.Decimals);
    }
    if (report.Names.size() > NamesListed)
        text += "\r      -  and " + std::to_string(report.Names.size() - NamesListed) + " more";
    text += "\r\r" + std::string("Widen their ranges first?");
    if (stillLost > 0)
        text += "\r\r" + Prices(stillLost) + " would still lose digits: no finer range holds the " +
                "largest price of their names.";
    return text;
}

// "Acme (6), Bolt (6)", and how many more when only some are listed.
std::string NamesWithCounts(const std::map<std::string, int>& names, size_t listed) {
    std::string text;
    size_t shown = 0;
    for (const auto& [name, count] : names) {
        if (listed > 0 && shown == listed) break;
        text += (shown++ > 0 ? ", " : "") + name + " (" + std::to_string(count) + ")";
    }
    if (shown < names.size()) text += " and " + std::to_string(names.size() - shown) + " more";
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

TDigitsChoice ChooseDigits(const TDigitsReport& report, const TAskDigits& ask) {
    if (!report.CanWiden()) return TDigitsChoice::Keep;
    return ask ? ask(report) : TDigitsChoice::Widen;
}

std::string DigitsQuestionText(const TDigitsReport& report) {
    if (report.Empty()) return "";
    const int stillLost = report.LostWidened();
    const bool one = report.Names.size() == 1;
    const std::string text =
        one ? OneNameText(report.Names.front(), stillLost) : NamesText(report, stillLost);
    return text + "\r\r" + (one ? "Yes widens the range" : "Yes widens the ranges") +
           " first, No stores the prices as " +
           (one ? "the range keeps them" : "the ranges keep them") + ", Cancel stores nothing.";
}

// ---- Prices a run rounded ----

void TRoundedPrices::Count(const std::string& file, const std::string& name, int decimals,
                           const std::vector<double>& prices) {
    const int rounded = static_cast<int>(std::count_if(
        prices.begin(), prices.end(), [decimals](double p) { return !KeepsDigits(p, decimals); }));
    if (rounded > 0) files_[file][name] += rounded;
}

void TRoundedPrices::Add(const TRoundedPrices& other) {
    for (const auto& [file, names] : other.files_)
        for (const auto& [name, count] : names)
            files_[file][name] += count;
}

int TRoundedPrices::Total() const {
    int total = 0;
    for (const auto& [file, names] : files_)
        for (const auto& [name, count] : names)
            total += count;
    return total;
}

std::vector<std::string> TRoundedPrices::NoteLines(size_t listed) const {
    if (Empty()) return {};
    size_t names = 0;
    for (const auto& file : files_)
        names += file.second.size();
    std::vector<std::string> lines{Prices(Total()) +
                                   " rounded to the price ranges of their names, in " +
                                   std::to_string(names) + (names == 1 ? " name:" : " names:")};
    size_t shown = 0;
    for (const auto& [file, fileNames] : files_) {
        if (listed > 0 && shown++ == listed) {
            const size_t more = files_.size() - listed;
            lines.push_back("and " + std::to_string(more) +
                            (more == 1 ? " more file" : " more files"));
            break;
        }
        lines.push_back(file + ": " + NamesWithCounts(fileNames, listed));
    }
    return lines;
}

std::string TRoundedPrices::MessageText() const {
    const std::vector<std::string> lines = NoteLines(NamesListed);
    if (lines.empty()) return "";
    std::string text = lines.front() + "\r";
    for (size_t i = 1; i < lines.size(); ++i)
        text += "\r" + lines[i];
    return text;
}
