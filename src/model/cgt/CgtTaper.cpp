// The taper step of a disposal between 06Apr98 and 05Apr08: gains per acquisition with their
// taper percentages, losses set against gains before taper, the relief, and the statistics
// that the capital gains summaries read. Its report lines are written from these figures
// (CgtDisposalReport.cpp).

#include <algorithm>
#include <cmath>

#include "CapitalGains.h"
#include "CgtTaper.h"
#include "CgtText.h"

void TCapGainsTaxReport::AddAssetDays(double saleDay) {
    const double days = std::floor(saleDay) - lastStatusChange_;
    double& count = assetStatus_ == 1 ? nonBusDays_ : busDays_;
    count += days;
    if ((assetStatus_ == 1 || assetStatus_ == 2) && count == 0) count = 1;
    lastStatusChange_ = saleDay;
}

void TCapGainsTaxReport::RecomputeFractions() {
    const double sum = busDays_ + nonBusDays_;
    busFraction_ = sum < 1 ? 0 : busDays_ / sum;
    nonBusFraction_ = 1 - busFraction_;
}

bool TCapGainsTaxReport::TaperAppliesNow() {
    const double sale = cur_.DateValue;
    const int b = firstPurchase_ == 0 ? 0 : TaperBonusYear(firstPurchase_, assetKind_, sale);
    const int n = firstPurchase_ == 0 ? 0 : WholeYearsHeld(sale, firstPurchase_);
    return (nonBusDays_ > 0 && b + n > 2) || (busDays_ > 0 && b + n > 0);
}

// The sources of a disposal's taper relief in the order of every pass: the matched
// acquisitions of the same day, of the 30 days after, the earlier ones latest first, the pools
// 3, 2, 1, and the acquisitions more than 30 days after.
std::vector<TCapGainsTaxReport::TTaperSource>
TCapGainsTaxReport::TaperSources(const TDisposalValues& v) {
    const double sale = cur_.DateValue;
    std::vector<TTaperSource> sources;
    const auto source = [&](int pos, bool wanted) {
        const TCgtRecord& r = W(OrderAt(pos));
        if (!wanted || r.TaperCost <= 0 || r.DateValue < kd_.Apr98 ||
            LetterIn(r.TypeLetter, "STLACNK"))
            return;
        sources.push_back({3, r.DateValue, r.TaperCost,
                           cur_.TypeLetter == 'L' ? r.SharesBought : r.IdentifiedNumber});
    };
    for (int pos : myPos_)
        if (v.SameEnd > 0 && pos >= v.SameStart && pos < v.SameEnd)
            source(pos, W(OrderAt(pos)).DateValue == sale);
    for (int pos : myPos_)
        if (v.ThirtyEnd > 0 && pos >= v.ThirtyStart && pos < v.ThirtyEnd) {
            const double d = W(OrderAt(pos)).DateValue;
            source(pos, d < kd_.Apr08 && d > sale && d <= sale + 30);
        }
    for (auto it = myPos_.rbegin(); it != myPos_.rend(); ++it)
        if (*it < curPos_) {
            const double d = W(OrderAt(*it)).DateValue;
            source(*it, d < kd_.Apr08 && d < sale);
        }
    const bool sharesOfPool = LetterIn(cur_.TypeLetter, "LK");
    for (int p : {3, 2, 1}) {
        const size_t q = static_cast<size_t>(p);
        if (v.Used[q])
            sources.push_back(
                {p, firstPurchase_, v.Allowable[q], sharesOfPool ? pools_.Number[q] : v.Taken[q]});
    }
    const int after = v.ThirtyEnd > 0 ? v.ThirtyEnd : curPos_ + 1;
    for (int pos : myPos_)
        if (pos >= after) {
            const double d = W(OrderAt(pos)).DateValue;
            source(pos, d < kd_.Apr08 && d > sale + 30);
        }
    return sources;
}

// The taper value of one source in one pass: its gain and years held, and in passes 2 and 3
// the gain left once the losses are set off; pass 3 gives the relief.
void TCapGainsTaxReport::TaperValue(TDisposalValues& v, int pass, const TTaperSource& src) {
    const char type = cur_.TypeLetter;
    if (type == 'A') return;
    const double sale = cur_.DateValue;
    // Rights sold and the cash of a takeover take no shares: each source carries the proceeds
    // of its own shares' part of the holding.
    const double total = type == 'L' || type == 'K' ? v.PoolSharesStep10 : v.ToMatch;
    double g = (total != 0 ? v.Proceeds * src.Number / total : 0) - src.Cost;
    TCgtTaperRow row;
    row.Pass = pass;
    row.Kind = assetKind_;
    row.Pool = src.Pool;
    const int period = TaperPeriod(assetKind_, sale);
    row.Bonus = TaperBonusYear(src.Date, assetKind_, sale);
    row.Start = src.Date < kd_.Apr98 ? kd_.Apr98 : src.Date;
    row.Years = row.Start > sale ? 0 : WholeYearsHeld(sale, row.Start);
    int y = std::min(row.Years + row.Bonus, TaperYearsLimit(assetKind_, period));
    y = std::clamp(y, 0, 10);
    row.ReliefPercent = 100 - TaperPercent(assetKind_, sale, y);
    g *= assetKind_ == 1 ? nonBusFraction_ : busFraction_;

    if (pass <= 1 && sale >= fromDate_ && sale <= toDate_) {
        const int set = v.Index == 0 ? 0 : 1;
        const int part = assetKind_ == 1 ? 0 : period;
        if (assetKind_ == 1 || period > 0) {
            TSecurityRec& s = secRec();
            const size_t k = static_cast<size_t>(set * 4 + part);
            s.TaperUsed[k] = true;
            s.TaperMostYears[k] = std::max(s.TaperMostYears[k], y);
            const int gainsPart = assetKind_ == 1 ? 0 : period + 1;
            if (g >= 0)
                s.TaperGains[set][gainsPart][y] += g;
            else
                s.TaperLosses[k] -= g;
        }
    }
    if (pass >= 2) {
        if (g < 0) {
            if (g > v.R) {
                g -= v.R;
                v.R = 0;
            } else {
                v.R += g;
                g = 0;
            }
        }
        if (y < v.StopBucket) g = 0;
        if (y == v.StopBucket) {
            if (g > v.r) {
                g -= v.r;
                v.r = 0;
            } else {
                v.r -= g;
                g = 0;
            }
        }
    }
    if (g > 0) taperTotals_[static_cast<size_t>(y)] += g;
    const size_t q = static_cast<size_t>(src.Pool);
    if (g > 0)
        v.Gains[q] += g;
    else
        v.Losses[q] += g;
    ++v.TaperLines;
    row.Gain = g;
    if (pass == 3) row.Relief = g > 0 ? g * row.ReliefPercent / 100 : 0;
    v.Result.Taper.Rows.push_back(row);
}

// The taper step of a disposal between 06Apr98 and 05Apr08. Every disposal has its relief
// worked out, with its own losses set against its gains first; the disposal a report is
// about also takes the report's loss options.
void TCapGainsTaxReport::TaperStep(TDisposalValues& v) {
    TCgtTaper& t = v.Result.Taper;
    t.Applies = TaperAppliesNow();
    RecomputeFractions();
    t.NonBusinessDays = nonBusDays_;
    t.BusinessDays = busDays_;
    t.NonBusinessFraction = nonBusFraction_;
    t.BusinessFraction = busFraction_;
    t.Full = t.Applies;
    const bool lossOption = v.Reported && lossOption_;
    const double lossForward = v.Reported ? lossForward_ : 0;
    const std::vector<TTaperSource> sources = TaperSources(v);
    const auto forKinds = [&](int pass) {
        for (int kind = 1; kind <= 2; ++kind) {
            if ((kind == 1 ? nonBusDays_ : busDays_) <= 0) continue;
            assetKind_ = kind;
            if (pass <= 1) {
                v.Gains = {};
                v.Losses = {};
                v.TaperLines = 0;
            }
            for (const TTaperSource& src : sources)
                TaperValue(v, pass, src);
        }
    };
    forKinds(t.Full && v.Reported ? 1 : 0);
    if (t.Full) {
        t.Gains1 = v.Gains;
        t.Losses1 = v.Losses;
        t.Lines1 = v.TaperLines;
        const double g = v.Gains[1] + v.Gains[2] + v.Gains[3];
        const double l = -(v.Losses[1] + v.Losses[2] + v.Losses[3]);
        t.Unallocated = std::max(0.0, lossOption ? l - g : l);
        double carried = lossForward;
        if (g - t.Unallocated > 0) carried -= g - t.Unallocated;
        t.CarriedForward = std::max(0.0, carried);
        t.Reallocated = lossOption ? l + lossForward : l;
        v.R = t.Reallocated;
        int i = 0;
        double r = 0;
        while (i <= 10 && v.R > 0) {
            r = v.R;
            v.R -= taperTotals_[static_cast<size_t>(i)];
            if (v.R > 0) ++i;
        }
        v.StopBucket = i;
        v.r = r;
        const auto savedTotals = taperTotals_;
        v.Gains = {};
        v.Losses = {};
        v.TaperLines = 0;
        v.R = t.Reallocated;
        for (const TTaperSource& src : sources)
            TaperValue(v, 2, src);
        t.Gains2 = v.Gains;
        t.Losses2 = v.Losses;
        t.Lines2 = v.TaperLines;
        RecomputeFractions();
        taperTotals_ = savedTotals;
        v.R = t.Reallocated;
        v.r = r;
        forKinds(3);
        for (const TCgtTaperRow& row : t.Rows)
            t.Relief += row.Relief;
    }
    t.LastKind = assetKind_;
    v.Result.GainAfterTaper = v.Result.AllowableGain - t.Relief;
}
