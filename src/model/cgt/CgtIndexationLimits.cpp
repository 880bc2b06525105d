// After 29Nov93 indexation may not create or increase a loss; losses from indexation up to
// 05Apr95 are recorded for the transitional relief.

#include <algorithm>

#include "CapitalGains.h"

double TCapGainsTaxReport::ProceedsShare(const TDisposalValues& v, int p) const {
    return v.ToMatch != 0 ? v.Proceeds * v.Taken[static_cast<size_t>(p)] / v.ToMatch : 0;
}

void TCapGainsTaxReport::RestrictionDecision(TDisposalValues& v) {
    TCgtDisposal& d = v.Result;
    const double date = cur_.DateValue;
    const auto allIndexed = [&] {
        for (size_t p = 1; p <= 4; ++p)
            if (v.Used[p]) v.Allowable[p] = v.Indexed[p];
    };
    if (After08Run()) {
        allIndexed();
        return;
    }
    d.Restricted = cur_.Shares != 0 && date > kd_.Nov93 &&
                   (ProceedsShare(v, 1) < v.Indexed[1] || ProceedsShare(v, 2) < v.Indexed[2]);
    d.Transitional = d.Restricted && date <= kd_.LossRelief;
    if (!d.Restricted || cur_.TypeLetter != 'S') {
        allIndexed();
        return;
    }
    for (int p = 1; p <= 4; ++p)
        if (v.Used[static_cast<size_t>(p)]) ChooseCost(v, p);
}

// The indexed cost when it gives a gain; otherwise the unindexed cost, but no more than makes
// the gain nil.
void TCapGainsTaxReport::ChooseCost(TDisposalValues& v, int p) {
    const size_t q = static_cast<size_t>(p);
    TCgtRestriction c;
    c.Pool = p;
    c.Shares = v.Taken[q];
    c.Proceeds = ProceedsShare(v, p);
    c.IndexedCost = v.Indexed[q];
    c.UnindexedCost = v.Unindexed[q];
    if (c.Proceeds - c.IndexedCost > 0) {
        c.AllowableCost = c.IndexedCost;
        c.Choice = TCgtCostChoice::Indexed;
    } else if (c.Proceeds - c.UnindexedCost > 0) {
        c.AllowableCost = c.Proceeds;
        c.Choice = TCgtCostChoice::PartlyIndexed;
    } else {
        c.AllowableCost = c.UnindexedCost;
        c.Choice = TCgtCostChoice::Unindexed;
    }
    v.Allowable[q] = c.AllowableCost;
    v.TotalAllowable += c.AllowableCost - c.IndexedCost;
    v.Restriction += c.IndexedCost - c.AllowableCost;
    v.Result.Restrictions.push_back(c);
}

void TCapGainsTaxReport::TransitionalRelief(TDisposalValues& v) {
    double sum = 0;
    for (size_t p = 1; p <= 4; ++p) {
        if (!columns_[p]) continue;
        const double share = ProceedsShare(v, static_cast<int>(p));
        double c = share - v.Indexed[p];
        if (share - v.Unindexed[p] < 0) c = v.Unindexed[p] - v.Indexed[p];
        v.IndexationLoss[p] = std::min(c, 0.0);
        v.FullGain[p] = share - v.Indexed[p];
        sum += v.IndexationLoss[p];
    }
    v.Result.IndexationLoss = -sum;
    // The disposals' total, like their gains, counts only the disposals within the run's range.
    const double day = cur_.DateValue;
    if (v.Index == 0)
        secRec().IndexLossIfSold -= sum;
    else if (day >= fromDate_ && day <= toDate_)
        secRec().IndexLossDisposals -= sum;
}
