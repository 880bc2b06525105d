/*
 * Sorts the taper figures held on each security into groups and works out the relief on them.
 * Prepare must run first: it finds the groups in use and fills the rate table with zero gains.
 * Gains are then added to the table by percentage, and TaperRelief walks the finished table,
 * relying on its descending order to use up losses where the least relief is given.
 */
#include "TaperSummary.h"

#include <algorithm>
#include <cmath>

#include "CgtTaper.h"

namespace {

// Rates of all groups together never exceed this many.
constexpr size_t MaxTaperRates = 65;

// Each set takes four consecutive slots, part 0 for non-business and 1 to 3 for the business
// periods: set 1 with business period 2 is slot 6.
size_t PartIndex(int set, const TTaperGroup& group) {
    return static_cast<size_t>(set * 4 + group.Part());
}

// Gains of a part by years held: non-business 0, business periods 2 to 4 (1 stays empty).
size_t GainsIndex(const TTaperGroup& group) {
    return static_cast<size_t>(group.Kind == 1 ? 0 : group.Period + 1);
}

// A security held (or sold) of a type liable to the tax; the engine keeps taper figures for
// other types too, which must not form groups of their own.
bool Qualifies(const TPortfolio& portfolio, int security, int set) {
    const TSecurityRec& rec = portfolio.Securities->Records[static_cast<size_t>(security)];
    if (portfolio.CgtScaleOf(security) == 0) return false;
    // Set 0 asks for a present holding, any other set for a past disposal, so a security sold in
    // part can qualify for both.
    return set == 0 ? rec.NumberHeld > 0 : rec.LastDispDay > 0;
}

} // namespace

double TTaperGroup::Percent(int column) const {
    return TaperPercentForPeriod(Kind, Period, column);
}

int TTaperGroup::YearsLimit() const {
    return TaperYearsLimit(Kind, Period);
}

std::string TTaperGroup::PeriodText() const {
    if (Kind != 2) return "";
    if (Period == 1) return "[06Apr98-05Apr00]";
    if (Period == 2) return "[06Apr00-05Apr02]";
    return "[Post 06Apr02]";
}

std::string TTaperGroup::KindText() const {
    return std::string(Kind == 2 ? "Business" : "Non-business") + " asset: ";
}

bool HasTaperPart(const TSecurityRec& rec, int set, const TTaperGroup& group) {
    return rec.TaperUsed[PartIndex(set, group)];
}

double TaperLoss(const TSecurityRec& rec, int set, const TTaperGroup& group) {
    return rec.TaperLosses[PartIndex(set, group)];
}

// A column outside the table counts as no gain, so callers need not check the range first.
double TaperGain(const TSecurityRec& rec, int set, const TTaperGroup& group, int column) {
    if (column < 0 || column >= TaperYears) return 0;
    return rec.TaperGains[set][GainsIndex(group)][column];
}

// Starts from empty tables, so gains added earlier are lost. Groups come out non-business first,
// then business by period, and securities are numbered from 1.
void TTaperTables::Prepare(const TPortfolio& portfolio, int set) {
    groups_.clear();
    rates_.clear();
    const TSecurities& secs = *portfolio.Securities;
    for (int kind = 1; kind <= 2; ++kind) {
        for (int period = 1; period <= TaperLatestPeriod(kind); ++period) {
            TTaperGroup group{kind, period, 0};
            bool found = false;
            for (int s = 1; s <= secs.Count; ++s) {
                const TSecurityRec& rec = secs.Records[static_cast<size_t>(s)];
                if (!Qualifies(portfolio, s, set) || !HasTaperPart(rec, set, group)) continue;
                found = true;
                // TaperMostYears is the highest column in use, so a value of 4 needs the five
                // columns 0 to 4. The group takes the widest of its securities.
                group.Columns =
                    std::max(group.Columns, rec.TaperMostYears[PartIndex(set, group)] + 1);
            }
            if (!found) continue;
            groups_.push_back(group);
            for (int c = 0; c < group.Columns; ++c)
                AddRate(group.Percent(c));
        }
    }
}

TTaperGroup TTaperTables::SingleGroup() const {
    return groups_.empty() ? TTaperGroup{} : groups_.front();
}

int TTaperTables::ColumnCount() const {
    int columns = 0;
    for (const TTaperGroup& g : groups_)
        columns = std::max(columns, g.Columns);
    return columns;
}

// Groups share a row when their percentages are equal. A new one goes before the first smaller
// one: 85 added to 100 and 75 gives 100, 85, 75. TaperRelief depends on this order.
void TTaperTables::AddRate(double percent) {
    for (const TTaperRate& r : rates_)
        if (r.Percent == percent) return;
    if (rates_.size() >= MaxTaperRates) return;
    const auto at = std::find_if(rates_.begin(), rates_.end(),
                                 [&](const TTaperRate& r) { return r.Percent < percent; });
    rates_.insert(at, TTaperRate{percent, 0});
}

// Matches with a tolerance because the percentages are floating point. A percentage that has no
// row adds nothing.
void TTaperTables::AddGain(double percent, double gain) {
    for (TTaperRate& r : rates_)
        if (std::fabs(r.Percent - percent) < 0.001) r.Gain += gain;
}

// With gains of 1000 at 100% and 2000 at 75% and a pool of 1500, the first row absorbs 1000 and is
// left with nothing. The second absorbs 500, leaving 1500 revised, 375 relief and 1125 charge, and
// PoolLeft is 0.
TReliefSummary TaperRelief(const std::vector<TTaperRate>& rates, double pool) {
    TReliefSummary summary;
    for (const TTaperRate& rate : rates) {
        TReliefRow row;
        row.Percent = rate.Percent;
        row.Gain = rate.Gain;
        // A row takes no more than its own gain, so losses never turn a gain negative, and a row
        // without a positive gain leaves the pool as it was.
        if (pool > 0 && rate.Gain > 0) {
            row.Reallocated = std::min(pool, rate.Gain);
            pool -= row.Reallocated;
        }
        row.Revised = row.Gain - row.Reallocated;
        // Relief is worked out after the losses are taken off, so it applies only to the gain that
        // remains.
        row.Relief = (100 - rate.Percent) * row.Revised / 100;
        row.Charge = row.Revised - row.Relief;
        summary.Total.Gain += row.Gain;
        summary.Total.Reallocated += row.Reallocated;
        summary.Total.Revised += row.Revised;
        summary.Total.Relief += row.Relief;
        summary.Total.Charge += row.Charge;
        summary.Rows.push_back(row);
    }
    summary.PoolLeft = pool;
    return summary;
}
