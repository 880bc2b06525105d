/*
 * Works out what storing new values would cost under a name's present range, and which range would
 * serve better. DigitsOf gathers the facts for one name, TDigitsReport keeps just the names in
 * trouble, ChooseDigits or the asking callback settles the answer, and WidenRanges carries it out
 * on the stored codes. The message functions turn the same report into the question put to the
 * user. Counts are derived afresh from the values in the report, so it describes the ranges as
 * they were when it was built. A separate tally, TRoundedPrices, collects rounded prices by file
 * and name.
 */
#include "PriceDigits.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// A range is a number of decimals: 3 keeps thousandths, -4 only tens of thousands. More decimals
// mean finer steps but a lower largest value, so every choice below trades one against the other.
constexpr int FinestDecimals = 3;
constexpr int CoarsestDecimals = -4;
// The names and days a message lists; any more are only counted.
constexpr size_t NamesListed = 8;
constexpr size_t DaysListed = 10;

// The decimals a price needs to come back as given; a price with more than three decimals
// needs all three there are.
int NeededDecimals(double price) {
    // Starting at the coarsest end, the first hit is the fewest decimals that will do: 1500 stops
    // at -2, where it is 15 steps of a hundred, and 12.5 stops at 1.
    for (int d = CoarsestDecimals; d < FinestDecimals; ++d)
        if (KeepsDigits(price, d)) return d;
    return FinestDecimals;
}

// The finest decimals under which the value still fits.
int RoomDecimals(double largest) {
    // The coarsest range is returned untested when nothing finer fits, so a result of -4 does not
    // prove that the value fits.
    int d = FinestDecimals;
    while (d > CoarsestDecimals && !ValueFitsDecimals(largest, d))
        --d;
    return d;
}

// Some range holds the value.
bool Holdable(double value) {
    return ValueFitsDecimals(value, CoarsestDecimals);
}

std::string Values(int count, bool volumes) {
    return std::to_string(count) + (volumes ? " volume" : " price") + (count == 1 ? "" : "s");
}

std::string Prices(int count) {
    return Values(count, false);
}

const char* Word(bool volumes) {
    return volumes ? "volume" : "price";
}

// "to the nearest 0.1, up to 6,400"
std::string RangeText(int decimals) {
    return "to the nearest " + SmallestValueText(decimals) + ", up to " + MaxValueText(decimals);
}

// Adds up one count over all names of the report; a report without names gives 0.
int SumOf(const TDigitsReport& report, const std::function<int(const TNameDigits&)>& count) {
    return std::accumulate(
        report.Names.begin(), report.Names.end(), 0,
        [&count](int sum, const TNameDigits& name) { return sum + count(name); });
}

// True for a move in either direction: to finer decimals to save digits, or to coarser ones to
// make room for a large value.
bool Widened(const TNameDigits& name) {
    return name.WiderDecimals() != name.Decimals;
}

// The report is about the prices, or the prices and volumes, of one name.
bool OneName(const TDigitsReport& report) {
    // A name can appear twice, once for prices and once for volumes, so the record is compared as
    // well as the text. An empty report also counts as one name, because the test is then never
    // run and front() is not touched.
    return std::all_of(report.Names.begin(), report.Names.end(), [&](const TNameDigits& name) {
        return name.Name == report.Names.front().Name && name.Record == report.Names.front().Record;
    });
}

// What the name's ranges do to its values as they stand.
std::string OneNameFacts(const TNameDigits& name) {
    std::string text;
    // Puts a blank line between paragraphs but none before the first.
    const auto add = [&text](const std::string& paragraph) {
        text += (text.empty() ? "" : "\r\r") + paragraph;
    };
    if (const int large = name.TooLarge(name.Decimals); large > 0)
        add(Values(large, name.Volumes) + " for " + name.Name + (large == 1 ? " is" : " are") +
            " too large for its " + Word(name.Volumes) + " range, which holds " +
            Word(name.Volumes) + "s up to " + MaxValueText(name.Decimals) + ".");
    // Can follow the paragraph above for the same name, since a value is counted either as too
    // large or as losing digits, not as both.
    if (const int lost = name.Lost(name.Decimals); lost > 0)
        add(Prices(lost) + " for " + name.Name +
            " would lose digits: its price range keeps prices " + RangeText(name.Decimals) + ".");
    return text;
}

// "Widen the range first, to keep prices ...?", with what the wider ranges would round.
std::string OneNameOffer(const TDigitsReport& report) {
    // Holds pointers into the report's own list, which stays unchanged while the text is built.
    std::vector<const TNameDigits*> widened;
    for (const TNameDigits& name : report.Names)
        if (Widened(name)) widened.push_back(&name);
    std::string keep;
    for (const TNameDigits* name : widened)
        keep += std::string(keep.empty() ? "" : " and ") + Word(name->Volumes) + "s " +
                RangeText(name->WiderDecimals());
    std::string text = std::string(widened.size() == 1 ? "Widen the range" : "Widen the ranges") +
                       " first, to keep " + keep + "?";
    for (const TNameDigits* name : widened)
        if (name->HeldRounded > 0)
            text += "\r\r" + Values(name->HeldRounded, name->Volumes) + " that " + name->Name +
                    " holds would then be rounded to the nearest " +
                    SmallestValueText(name->WiderDecimals()) + ".";
    return text;
}

std::string NameLine(const TNameDigits& name) {
    std::string line = "\r      -  " + name.Name + ": ";
    const int lost = name.Lost(name.Decimals);
    if (lost > 0) line += Prices(lost) + ", kept " + RangeText(name.Decimals);
    if (const int large = name.TooLarge(name.Decimals); large > 0)
        line += std::string(lost > 0 ? "; " : "") + Values(large, name.Volumes) +
                " too large for a range up to " + MaxValueText(name.Decimals);
    return line;
}

std::string NamesFacts(const TDigitsReport& report) {
    size_t names = 0;
    // Only neighbours are compared, so the prices and volumes of a name must stand next to each
    // other to count once: A, A, B makes two names.
    for (size_t i = 0; i < report.Names.size(); ++i)
        if (i == 0 || report.Names[i].Name != report.Names[i - 1].Name) ++names;
    std::string text = report.TooLarge() == 0
                           ? Prices(report.Lost()) + " for " + std::to_string(names) +
                                 " names would lose digits in their price ranges:" + "\r"
                           : Prices(report.Lost() + report.TooLarge()) + " for " +
                                 std::to_string(names) +
                                 " names would not be stored as given in their ranges:" + "\r";
    // The limit applies to entries, so a name with both prices and volumes in trouble takes two of
    // the eight lines.
    for (size_t i = 0; i < std::min(report.Names.size(), NamesListed); ++i)
        text += NameLine(report.Names[i]);
    if (report.Names.size() > NamesListed)
        text += "\r      -  and " + std::to_string(report.Names.size() - NamesListed) + " more";
    return text;
}

// What the ranges widened would still not keep.
std::string StillText(const TDigitsReport& report, bool one) {
    std::string text;
    // Happens when the largest value holds the range back: the digits call for finer decimals than
    // it leaves room for.
    if (const int lost = report.LostWidened(); lost > 0)
        text += "\r\r" + Prices(lost) + " would still lose digits: no finer range holds the " +
                (one ? "largest price." : "largest price of their names.");
    // Prices and volumes are summed apart because each sentence names its own kind of value.
    for (const bool volumes : {false, true}) {
        int large = 0;
        for (const TNameDigits& name : report.Names)
            if (name.Volumes == volumes)
                large += name.TooLarge(Widened(name) ? name.WiderDecimals() : name.Decimals);
        if (large > 0)
            text += "\r\r" + Values(large, volumes) + (large == 1 ? " is" : " are") +
                    " too large for any " + Word(volumes) + " range: none holds " + Word(volumes) +
                    "s above " + MaxValueText(CoarsestDecimals) + ".";
    }
    return text;
}

// "04Jan12, 05Jan12 and 06Jan12", and how many more when only some are listed.
std::string DaysText(const std::vector<std::string>& days) {
    // Twelve days print as ten joined by commas, then "and 2 more days". The "and" before the last
    // day appears only when the list is complete.
    const size_t listed = std::min(days.size(), DaysListed);
    std::string text;
    for (size_t i = 0; i < listed; ++i)
        text += (i == 0 ? "" : i + 1 == days.size() ? " and " : ", ") + days[i];
    if (listed < days.size())
        text += " and " + std::to_string(days.size() - listed) +
                (days.size() - listed == 1 ? " more day" : " more days");
    return text;
}

// The prices that would become no price, with their days.
std::string EmptiedText(const TDigitsReport& report) {
    if (report.Emptied == 0) return "";
    return "\r\r" + Prices(report.Emptied) +
           " would become no price, rounded to nothing to the nearest " +
           SmallestValueText(report.EmptiedDecimals) + ", on " + DaysText(report.EmptiedDays) + ".";
}

// Values that go in whole cannot go in when no range holds them all.
bool Refused(const TDigitsReport& report) {
    // Under Whole a single value that fits no range blocks all of them, so no widening is offered.
    return report.Whole && report.TooLargeWidened() > 0;
}

// A wider range is offered.
bool Offered(const TDigitsReport& report) {
    return report.CanWiden() && !Refused(report);
}

// What each answer does when the values go in whole or not at all.
std::string WholeAnswersText(const TDigitsReport& report) {
    if (Refused(report)) return "Nothing has been changed.";
    return report.CanWiden() ? "Yes widens the range first and adjusts every day, Cancel changes "
                               "nothing."
                             : "Yes adjusts every day, Cancel changes nothing.";
}

// What each answer does.
std::string AnswersText(const TDigitsReport& report, bool one) {
    if (report.Whole) return WholeAnswersText(report);
    // Without a wider range there is no choice between Yes and No, so the text explains just OK
    // and Cancel.
    if (!report.CanWiden()) return "OK stores the days that fit, Cancel stores nothing.";
    // The singular needs one name with exactly one of its ranges changing; prices and volumes
    // widened together already make it plural.
    const bool single =
        one && std::count_if(report.Names.begin(), report.Names.end(), Widened) == 1;
    const std::string range = single ? "range" : "ranges";
    const std::string holds = single ? "the range holds" : "the ranges hold";
    const std::string keeps = single ? "the range keeps" : "the ranges keep";
    std::string no = "stores the prices as " + keeps + " them";
    // Values that are too large cost whole days, so this wording replaces the milder one, and
    // mentions rounding only when digits are lost too.
    if (report.TooLarge() > 0)
        no = "stores only the days " + holds + (report.Lost() > 0 ? ", as " + keeps + " them" : "");
    return "Yes widens the " + range + " first, No " + no + ", Cancel stores nothing.";
}

// "Acme (6), Bolt (6)", and how many more when only some are listed.
std::string NamesWithCounts(const std::map<std::string, int>& names, size_t listed) {
    std::string text;
    size_t shown = 0;
    for (const auto& [name, count] : names) {
        // A limit of 0 lists every name. The map keeps the names sorted, so the ones shown are the
        // first in that order.
        if (listed > 0 && shown == listed) break;
        text += (shown++ > 0 ? ", " : "") + name + " (" + std::to_string(count) + ")";
    }
    if (shown < names.size()) text += " and " + std::to_string(names.size() - shown) + " more";
    return text;
}

} // namespace

// The small tolerance absorbs binary fractions: 0.29 times 100 comes out just under 29 and must
// still pass. 12.5 with no decimals is half a step away and fails. The second test refuses a price
// that would round to 0, as that would read back as no price.
bool KeepsDigits(double price, int decimals) {
    const double scaled = price * PowerOfTen(decimals);
    return std::fabs(scaled - std::round(scaled)) < 0.000001 && std::round(scaled) > 0;
}

int TNameDigits::Lost(int decimals) const {
    // Volumes and worked-out prices may be rounded freely, so they never count as losing digits.
    if (Volumes || Worked) return 0;
    return static_cast<int>(std::count_if(Prices.begin(), Prices.end(), [decimals](double price) {
        // A value that does not fit is left to TooLarge, so adding the two counts never takes one
        // value twice.
        return ValueFitsDecimals(price, decimals) && !KeepsDigits(price, decimals);
    }));
}

int TNameDigits::TooLarge(int decimals) const {
    return static_cast<int>(std::count_if(Prices.begin(), Prices.end(), [decimals](double price) {
        return !ValueFitsDecimals(price, decimals);
    }));
}

// Takes the decimals that the digits ask for, but no more than the largest value leaves room for.
// A price of 12.55 in a range without decimals asks for 2; with a largest value of 300 it gets
// them, with 900 it gets 1, because hundredths end at 640. The result never falls below the
// present decimals unless room demands it.
int TNameDigits::WiderDecimals() const {
    double largest = Largest;
    int needed = Decimals;
    for (double price : Prices) {
        // A value no range can hold is passed over; otherwise it would push the name to the
        // coarsest range and still not fit.
        if (!Holdable(price)) continue;
        largest = std::max(largest, price);
        if (!Volumes && !Worked) needed = std::max(needed, NeededDecimals(price));
    }
    return std::min(needed, RoomDecimals(largest));
}

namespace {

TNameDigits DigitsOf(const TDatePrices& prices, int record, std::vector<double> toStore,
                     bool volumes, bool worked, const std::vector<int>& replacedDates) {
    TNameDigits name;
    const TCompanyRec& rec = prices.Company[static_cast<size_t>(record)];
    name.Name = rec.Name;
    name.Record = record;
    name.Volumes = volumes;
    name.Worked = worked;
    name.Decimals = volumes ? rec.VolumeDecimals : rec.PriceDecimals;
    // The values must be in place before the next test, which counts over them.
    name.Prices = std::move(toStore);
    // Without trouble the stored history is not read at all. Largest and HeldRounded then keep
    // their initial values, and TDigitsReport::Add drops such a name.
    if (name.Lost(name.Decimals) == 0 && name.TooLarge(name.Decimals) == 0) return name;
    std::vector<double> held;
    const int first = volumes ? SeriesVolume : SeriesOpen;
    const int last = volumes ? SeriesVolume : SeriesLow;
    for (int d = 1; d <= prices.DateCount; ++d) {
        // The stored values of these dates are about to be overwritten, so they must neither limit
        // the range nor count as rounded. The binary search needs the dates in ascending order.
        if (std::binary_search(replacedDates.begin(), replacedDates.end(), d)) continue;
        for (int series = first; series <= last; ++series)
            if (const double value = prices.GetPrice(series, record, d); value > 0)
                held.push_back(value);
    }
    // Has to be finished before WiderDecimals is called below, since that method starts from
    // Largest.
    for (double value : held)
        name.Largest = std::max(name.Largest, value);
    // Only a coarser range rounds what the name holds.
    if (const int wider = name.WiderDecimals(); wider < name.Decimals)
        name.HeldRounded =
            static_cast<int>(std::count_if(held.begin(), held.end(), [wider](double value) {
                // Compares each held value with the coarser steps: 12.5 is counted if the name
                // moves from 1 decimal to 0, while 12 is not.
                return !KeepsDigits(value, wider);
            }));
    return name;
}

} // namespace

TNameDigits NameDigitsOf(const TDatePrices& prices, int record, std::vector<double> toStore,
                         bool volumes, const std::vector<int>& replacedDates) {
    return DigitsOf(prices, record, std::move(toStore), volumes, false, replacedDates);
}

// Marks the prices as results of a calculation, whose extra digits are no reason to ask for a
// finer range; only their size is.
TNameDigits WorkedDigitsOf(const TDatePrices& prices, int record, std::vector<double> toStore,
                           const std::vector<int>& replacedDates) {
    return DigitsOf(prices, record, std::move(toStore), false, true, replacedDates);
}

// Keeps out names whose values all go in unchanged, so an empty report means that there is nothing
// to ask.
void TDigitsReport::Add(TNameDigits name) {
    if (name.Lost(name.Decimals) > 0 || name.TooLarge(name.Decimals) > 0)
        Names.push_back(std::move(name));
}

int TDigitsReport::Lost() const {
    return SumOf(*this, [](const TNameDigits& name) { return name.Lost(name.Decimals); });
}

// Can stay above 0 after widening, when a large value bars the decimals that a small price needs.
int TDigitsReport::LostWidened() const {
    return SumOf(*this, [](const TNameDigits& name) { return name.Lost(name.WiderDecimals()); });
}

int TDigitsReport::TooLarge() const {
    return SumOf(*this, [](const TNameDigits& name) { return name.TooLarge(name.Decimals); });
}

int TDigitsReport::TooLargeWidened() const {
    return SumOf(*this,
                 [](const TNameDigits& name) { return name.TooLarge(name.WiderDecimals()); });
}

// Rounding of held values counts only where the range would really change.
int TDigitsReport::HeldRounded() const {
    return SumOf(*this,
                 [](const TNameDigits& name) { return Widened(name) ? name.HeldRounded : 0; });
}

bool TDigitsReport::CanWiden() const {
    return std::any_of(Names.begin(), Names.end(), Widened);
}

// Changes the stored codes of every name whose range differs from the one proposed. Prices and
// volumes of a record are separate entries, and each touches only its own codes, decimals and
// scale.
void WidenRanges(TDatePrices& prices, const TDigitsReport& report) {
    for (const TNameDigits& name : report.Names) {
        if (!prices.ValidCompany(name.Record) || !Widened(name)) continue;
        TCompanyRec& rec = prices.Company[static_cast<size_t>(name.Record)];
        const int wider = name.WiderDecimals();
        if (name.Volumes) {
            // The codes are converted first, while the record still has the old decimals to
            // convert from. Decimals and scale must then change together, or the codes would be
            // read with the wrong power of ten.
            prices.RescaleVolume(name.Record, rec.VolumeDecimals, wider);
            rec.VolumeDecimals = wider;
            rec.VolumeScale = PowerOfTen(wider);
        } else {
            prices.RescaleSeries(name.Record, rec.PriceDecimals, wider);
            rec.PriceDecimals = wider;
            rec.PriceScale = PowerOfTen(wider);
        }
    }
}

TDigitsChoice ChooseDigits(const TDigitsReport& report, const TAskDigits& ask) {
    // Lost digits alone raise no question when no other range would help; the prices are then
    // stored rounded.
    if (!report.CanWiden() && report.TooLarge() == 0) return TDigitsChoice::Keep;
    if (ask) return ask(report);
    // With nobody to ask, the range changes only if no value already held would be rounded by it.
    return report.CanWiden() && report.HeldRounded() == 0 ? TDigitsChoice::Widen
                                                          : TDigitsChoice::Keep;
}

// Too large outranks lost digits, and prices outrank volumes when both are too large.
std::string DigitsQuestionHeading(const TDigitsReport& report) {
    if (report.TooLarge() == 0) return "Prices Would Lose Digits";
    const bool prices =
        std::any_of(report.Names.begin(), report.Names.end(), [](const TNameDigits& name) {
            return !name.Volumes && name.TooLarge(name.Decimals) > 0;
        });
    return prices ? "Prices Too Large" : "Volumes Too Large";
}

std::string DigitsQuestionText(const TDigitsReport& report) {
    if (report.Empty() && report.Emptied == 0) return "";
    const bool one = OneName(report);
    std::string text;
    if (one) {
        // At most the price entry and the volume entry of the same name add their facts here; an
        // entry without facts adds no blank lines.
        for (const TNameDigits& name : report.Names) {
            const std::string facts = OneNameFacts(name);
            text += (text.empty() || facts.empty() ? "" : "\r\r") + facts;
        }
        if (Offered(report)) text += "\r\r" + OneNameOffer(report);
    } else {
        text = NamesFacts(report);
        if (Offered(report)) {
            text += "\r\r" + std::string("Widen their ranges first?");
            if (const int rounded = report.HeldRounded(); rounded > 0)
                text += "\r\r" + Prices(rounded) + " that the names hold would then be rounded.";
        }
    }
    // These parts bring their own leading blank line, which is cut off below when nothing stands
    // before them, as when prices are only emptied.
    text += StillText(report, one) + EmptiedText(report);
    return (text.starts_with("\r\r") ? text.substr(2) : text) + "\r\r" + AnswersText(report, one);
}

// ---- Prices a run rounded ----

void TRoundedPrices::Count(const std::string& file, const std::string& name, int decimals,
                           const std::vector<double>& prices) {
    // A price of 0 would count as rounded, because KeepsDigits refuses it, so missing prices
    // should not be passed in.
    const int rounded = static_cast<int>(std::count_if(
        prices.begin(), prices.end(), [decimals](double p) { return !KeepsDigits(p, decimals); }));
    // The entry is made only for a real count, since indexing the map creates it, and an empty one
    // would show up in the lines.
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
    // A name found in two files counts twice here, as each file keeps its own names.
    for (const auto& file : files_)
        names += file.second.size();
    std::vector<std::string> lines{Prices(Total()) +
                                   " rounded to the price ranges of their names, in " +
                                   std::to_string(names) + (names == 1 ? " name:" : " names:")};
    size_t shown = 0;
    for (const auto& [file, fileNames] : files_) {
        // The same limit holds for files and for the names within a file, and 0 lifts both. Ten
        // files with a limit of 8 give eight lines and "and 2 more files".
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
    // The extra line break leaves a blank line between the summary and the files.
    std::string text = lines.front() + "\r";
    for (size_t i = 1; i < lines.size(); ++i)
        text += "\r" + lines[i];
    return text;
}
