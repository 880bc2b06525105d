// The evaluation of one disposal: which acquisitions and pools give its shares, in the order
// the disposal's date and the owner prescribe, what they cost, and the gain that results. The
// figures are worked out first, into the disposal's result; its report lines are written from
// that result afterwards (CgtDisposalReport.cpp).

#include <algorithm>
#include <cmath>

#include "CapitalGains.h"
#include "CgtText.h"
#include "Dates.h"
#include "Numbers.h"

namespace {

// Shares left to match below this are rounding, not shares.
constexpr double Nil = 1e-9;

} // namespace

// The notional sale of what is held at the end of a run changes no acquisition: what they
// still hold after the real disposals is what the holding totals and returns read.
void TCapGainsTaxReport::EvaluateDisposal(int disposal, bool reported) {
    TDisposalValues v;
    StartEvaluation(v, disposal, reported);
    const double sale = cur_.DateValue;
    const bool taperEra = individual_ && sale >= kd_.Apr98 && sale < kd_.Apr08;
    int first = sale >= kd_.Pool2Start ? 2 : 1;
    int last = 1;
    TakeTenDayPurchases(v);
    if (individual_ && sale >= kd_.Apr08) {
        Identify2008(v);
        first = last = 4;
    }
    if (taperEra) Identify1998(v);
    if (sale >= kd_.Pool2Start && sale < kd_.Rules85End) {
        Identify8285(v);
        first = last = 1;
        indexFromIndexedTo_ = true;
        v.Rules8285 = true;
    }
    TakeFromPools(v, first, last);
    RestrictionDecision(v);
    PoolMatches(v);
    if (taperEra && !v.Part) IdentifyLaterAcquisitions(v);
    StoreResults(v);
    // A silent run leaves the taper relief of a disposal with figures of its own date to them.
    if (taperEra && (Out() || ownDate_.empty())) TaperStep(v);
    if (v.Result.Transitional) TransitionalRelief(v);
    AccountCosts(v);
    if (Out()) WriteDisposal(v);
    if (!ownDate_.empty() && v.Index > 0 && sale < kd_.Apr08) TakeOwnDateFigures(v.Result);

    if (!v.TenDay && !v.Rules8285) indexedTo_ = acqDate_;
    if (pools_.Shares() <= 0) firstPurchase_ = 0;
    prev_ = cur_;
    results_.push_back(std::move(v.Result));
}

double TCapGainsTaxReport::DisposalPriceEach() const {
    // The share's price of the day stays in the record for the small-disposal test. A record
    // moved from a predecessor has its price in the successor's terms: its own price each
    // follows.
    if (!LetterIn(cur_.TypeLetter, "LA")) return cur_.Price;
    const TTransactionRec& stored = Stored(cur_);
    const double own = PriceEach(stored);
    return stored.Price != 0 ? own * cur_.Price / stored.Price : own;
}

void TCapGainsTaxReport::StartEvaluation(TDisposalValues& v, int disposal, bool reported) {
    TCgtDisposal& d = v.Result;
    const double sale = cur_.DateValue;
    v.Index = disposal;
    v.Reported = reported;
    v.ToMatch = cur_.TypeLetter == 'K' ? holdingBefore_ : std::fabs(cur_.Shares);
    v.Proceeds = -cur_.Cost;
    d.Transaction = disposal;
    if (disposal > 0) d.Transactions = {disposal};
    for (const std::vector<int>& day : folded_)
        if (day.back() == disposal) d.Transactions = day;
    d.Type = cur_.TypeLetter;
    d.Date = sale;
    d.Quantity = v.ToMatch;
    d.Proceeds = v.Proceeds;
    const double value =
        priceDivisor_ != 0 ? std::fabs(cur_.Shares) * DisposalPriceEach() / priceDivisor_ : 0;
    d.DisposalCosts = LetterIn(cur_.TypeLetter, "SL") && disposal > 0 ? value - v.Proceeds : 0;
    if (LetterIn(cur_.TypeLetter, "AKL")) d.Small = smallDisposal_;
    for (int pos : myPos_) {
        TCgtRecord& r = W(OrderAt(pos));
        r.Identified = false;
        r.IdentifiedNumber = r.TaperCost = r.IdentifiedCost = 0;
    }
    taperTotals_ = {};
    indexFromIndexedTo_ = false;
    v.TaperOption = taperOption_ && sale >= kd_.Apr98 && sale < kd_.Apr08 && individual_;
    v.Part = LetterIn(cur_.TypeLetter, "LA");
    if (sale >= kd_.Apr98) AddAssetDays(sale);
    v.PoolSharesAtStart = pools_.Shares();
    v.StartCost = pools_.Cost;
    v.StartUncost = pools_.Uncost;
    v.StartRebase = pools_.Rebase;
    for (int k = 1; k <= sameDay_.Count; ++k) {
        const TMatchEntry& e = sameDay_.Entries[static_cast<size_t>(k)];
        if (e.Sale == curIndex_ && curIndex_ > 0) {
            v.SameStart = e.StartPos;
            v.SameEnd = e.EndPos;
        }
    }
    for (int k = 1; k <= thirtyDay_.Count; ++k) {
        const TMatchEntry& e = thirtyDay_.Entries[static_cast<size_t>(k)];
        if (e.Sale == curIndex_ && curIndex_ > 0) {
            v.ThirtyStart = e.StartPos;
            v.ThirtyEnd = e.EndPos;
        }
    }
}

TCgtMatch& TCapGainsTaxReport::AddMatch(TDisposalValues& v, TCgtRule rule, int pool,
                                        const TCgtRecord* acquisition, double taken, double cost,
                                        double uncost) {
    TCgtMatch m;
    m.Rule = rule;
    m.Pool = pool;
    if (acquisition != nullptr) {
        m.Transaction = acquisition->Slot;
        m.AcquisitionDate = acquisition->DateValue;
        m.Label = acquisition->DateText.Str();
    }
    m.Quantity = m.Shown = taken;
    m.Cost = cost;
    m.UnindexedCost = uncost;
    m.MoreToMatch = v.MoreToMatch;
    const double total = v.PoolSharesStep10 != 0 ? v.PoolSharesStep10 : v.PoolSharesAtStart;
    m.Percent = total != 0 ? taken / total * 100 : 0;
    v.Result.Matches.push_back(m);
    return v.Result.Matches.back();
}

// An acquisition kept apart from the pools gives the disposal shares at its own cost, counted
// under the pool: the disposal's totals grow by them, and a real disposal takes them from the
// acquisition.
void TCapGainsTaxReport::TakeIdentified(TDisposalValues& v, TCgtRecord& r, int pool, double taken,
                                        double cost) {
    const size_t q = static_cast<size_t>(pool);
    v.Indexed[q] += cost;
    v.Unindexed[q] += cost;
    v.Allowable[q] += cost;
    v.Taken[q] += taken;
    if (v.Index != 0) {
        r.IdentifiedCost = cost;
        r.BasisCost -= cost;
        if (!v.Part) r.SharesBought -= taken;
    }
    v.Matched += taken;
    v.TotalAllowable += cost;
    v.TotalUnindexed += cost;
}

void TCapGainsTaxReport::TakeTenDayPurchases(TDisposalValues& v) {
    if (tenDayPos_ <= 0) return;
    // The pools were not indexed at this sale, so the indexed-to date must stay where it is
    // even when the purchase has already gone to an earlier sale.
    v.TenDay = true;
    for (int pos : myPos_) {
        if (pos < tenDayPos_) continue;
        if (pos >= curPos_ || (!v.Part && Rest(v) <= Nil)) break;
        TCgtRecord& r = W(OrderAt(pos));
        if (r.SharesBought <= 0 || LetterIn(r.TypeLetter, "STLACNK")) continue;
        const double taken = std::min(Rest(v), r.SharesBought);
        const double cost = r.BasisCost * taken / r.SharesBought;
        TakeIdentified(v, r, 2, taken, cost);
        pools_.Number[2] = std::max(0.0, pools_.Number[2] - taken);
        pools_.Cost[2] -= cost;
        pools_.Uncost[2] -= cost;
        if (taken > 0 || v.Part) {
            AddMatch(v, TCgtRule::TenDays, 2, &r, taken, cost, cost);
            r.Identified = true;
        }
    }
}

// Matches the acquisitions at the positions, in that order, under the rule: the acquisitions
// of one day are one acquisition, each giving its part of what the day gives. A part disposal
// takes no shares but its share of each acquisition's cost.
void TCapGainsTaxReport::MatchDays(TDisposalValues& v, const std::vector<int>& positions,
                                   bool only2008, TCgtRule rule) {
    if (v.Part) {
        for (int pos : positions)
            Match1998(v, pos, only2008, rule, 0);
        return;
    }
    for (size_t k = 0; k < positions.size() && Rest(v) > Nil;) {
        const double day = W(OrderAt(positions[k])).DateValue;
        size_t end = k;
        double available = 0;
        for (; end < positions.size() && W(OrderAt(positions[end])).DateValue == day; ++end) {
            const TCgtRecord& r = W(OrderAt(positions[end]));
            available += std::max(0.0, r.SharesBought - HeldForOthers(r));
        }
        const double taken = std::min(Rest(v), available);
        for (size_t j = k; j < end; ++j) {
            const TCgtRecord& r = W(OrderAt(positions[j]));
            const double free = std::max(0.0, r.SharesBought - HeldForOthers(r));
            if (free > Nil) Match1998(v, positions[j], only2008, rule, taken * free / available);
        }
        k = end;
    }
}

void TCapGainsTaxReport::Identify2008(TDisposalValues& v) {
    if (v.Part) return;
    const double sale = cur_.DateValue;
    std::vector<int> sameDay, thirty;
    for (int pos : myPos_) {
        const TCgtRecord& r = W(OrderAt(pos));
        if (r.DateValue < kd_.Apr08 || !LetterIn(r.TypeLetter, "BDRek")) continue;
        if (v.SameEnd > 0 && pos >= v.SameStart && pos < v.SameEnd && r.DateValue == sale)
            sameDay.push_back(pos);
        if (v.ThirtyEnd > 0 && pos >= v.ThirtyStart && pos < v.ThirtyEnd && r.DateValue > sale &&
            r.DateValue <= sale + 30)
            thirty.push_back(pos);
    }
    MatchDays(v, sameDay, true, TCgtRule::SameDay);
    MatchDays(v, thirty, true, TCgtRule::ThirtyDays);
}

void TCapGainsTaxReport::Identify1998(TDisposalValues& v) {
    const double sale = cur_.DateValue;
    std::vector<int> sameDay, thirty, earlier;
    for (int pos : myPos_) {
        const TCgtRecord& r = W(OrderAt(pos));
        if (r.DateValue < kd_.Apr98 || !LetterIn(r.TypeLetter, "BDRek")) continue;
        if (!v.Part && v.SameEnd > 0 && pos >= v.SameStart && pos < v.SameEnd &&
            r.DateValue == sale)
            sameDay.push_back(pos);
        if (!v.Part && v.ThirtyEnd > 0 && pos >= v.ThirtyStart && pos < v.ThirtyEnd &&
            r.DateValue > sale && r.DateValue <= sale + 30)
            thirty.push_back(pos);
        if (pos < curPos_ && r.DateValue < sale) earlier.push_back(pos);
    }
    MatchDays(v, sameDay, false, TCgtRule::SameDay);
    MatchDays(v, thirty, false, TCgtRule::ThirtyDays);
    // Last in, first out.
    std::reverse(earlier.begin(), earlier.end());
    MatchDays(v, earlier, false, TCgtRule::LastInFirstOut);
}

// A short sale: what the holding could not give comes from acquisitions more than 30 days
// after the sale, earliest first.
void TCapGainsTaxReport::IdentifyLaterAcquisitions(TDisposalValues& v) {
    const double sale = cur_.DateValue;
    const int from = v.ThirtyEnd > 0 ? v.ThirtyEnd : curPos_ + 1;
    std::vector<int> later;
    for (int pos : myPos_) {
        const TCgtRecord& r = W(OrderAt(pos));
        if (pos >= from && r.DateValue >= kd_.Apr98 && r.DateValue < kd_.Apr08 &&
            r.DateValue > sale + 30 && LetterIn(r.TypeLetter, "BDRek"))
            later.push_back(pos);
    }
    MatchDays(v, later, false, TCgtRule::LaterAcquisition);
}

void TCapGainsTaxReport::Identify8285(TDisposalValues& v) {
    std::vector<int> candidates;
    for (int pos : myPos_) {
        if (pos >= curPos_) break;
        const TCgtRecord& r = W(OrderAt(pos));
        if (r.SharesBought > 0 && !LetterIn(r.TypeLetter, "STLAPMCNK")) candidates.push_back(pos);
    }
    const double both = pools_.Number[1] + pools_.Number[2];
    const auto take = [&](int pos) {
        TCgtRecord& r = W(OrderAt(pos));
        const int p = r.DateValue >= kd_.Pool2Start ? 2 : 1;
        const size_t q = static_cast<size_t>(p);
        double taken = 0;
        double cost = 0;
        if (v.Part) {
            cost = both != 0 ? v.Proceeds * r.SharesBought / both : 0;
        } else {
            taken = std::min(Rest(v), r.SharesBought);
            cost = r.BasisCost * taken / r.SharesBought;
        }
        TakeIdentified(v, r, p, taken, cost);
        // The shares leave the pool with what the pool added to their cost (its indexation, or
        // the 31Mar82 value), since the sale charges them at their own cost and indexation.
        const double number = pools_.Number[q];
        const double share = number > 0 ? std::min(taken, number) / number : 0;
        const double added = (pools_.Cost[q] - pools_.Uncost[q]) * share;
        pools_.Number[q] = std::max(0.0, number - taken);
        pools_.Cost[q] -= cost + added;
        pools_.Uncost[q] -= cost;
        pools_.Rebase[q] -= pools_.Rebase[q] * share;
        if (taken > 0 || v.Part) {
            r.Identified = true;
            TCgtMatch& m = AddMatch(v, TCgtRule::Rules1982, p, &r, taken, cost, cost);
            m.Indexation = IndexItem(1, pos, taken);
            v.TotalAllowable += m.Indexation.Allowance;
        }
    };
    std::vector<bool> taken(candidates.size(), false);
    for (size_t k = 0; k < candidates.size(); ++k) {
        if (!v.Part && Rest(v) <= Nil) break;
        const TCgtRecord& r = W(OrderAt(candidates[k]));
        if (WithinTwelveMonths(r.DateValue, cur_.DateValue) ||
            (v.Part && r.DateValue >= kd_.Pool2Start)) {
            taken[k] = true;
            take(candidates[k]);
        }
    }
    if (v.Part) return;
    for (size_t k = candidates.size(); k-- > 0;) {
        if (Rest(v) <= Nil) break;
        if (taken[k] || W(OrderAt(candidates[k])).DateValue < kd_.Pool2Start) continue;
        take(candidates[k]);
    }
}

void TCapGainsTaxReport::TakeFromPools(TDisposalValues& v, int first, int last) {
    const char type = cur_.TypeLetter;
    v.PoolSharesStep10 = pools_.Shares();
    const double total = v.PoolSharesStep10;
    // Acquisitions in the pools that another disposal has first call on are not this one's.
    TCgtPools held;
    if (!v.Part && type != 'K')
        for (int pos : myPos_) {
            if (pos > curPos_) break;
            const TCgtRecord& r = W(OrderAt(pos));
            if (r.SharesBought <= 0 || LetterIn(r.TypeLetter, "STLAEK")) continue;
            const double shares = HeldForOthers(r);
            if (shares <= 0) continue;
            const size_t q = static_cast<size_t>(first == 4 ? 4 : PoolOfRecord(r));
            const double cost = r.BasisCost * shares / r.SharesBought;
            held.Number[q] += shares;
            held.Cost[q] += cost;
            held.Uncost[q] += cost * (1 - r.CarriedIndexation);
        }
    for (int p = first; p >= last; --p) {
        const size_t q = static_cast<size_t>(p);
        const double number = pools_.Number[q];
        const double own = number - held.Number[q];
        if (number <= 0 || own <= Nil) continue;
        if (!v.Part && type != 'K' && Rest(v) <= Nil) break;
        double taken = std::min(own, Rest(v));
        double indexed = (pools_.Cost[q] - held.Cost[q]) * taken / own;
        double unindexed = (pools_.Uncost[q] - held.Uncost[q]) * taken / own;
        // Acquisitions held for other disposals were never rebased.
        double rebase = pools_.Rebase[q] * taken / own;
        // A part disposal takes its share A / (A + B) of each pool: of the indexed cost, and of
        // the unindexed cost, whose difference is its indexation allowance. Not treated as a
        // disposal, it takes its proceeds out of the cost instead.
        if (type == 'K') {
            taken = 0;
            if (smallIsDisposal_) {
                // The cash part carries only its share of the cost.
                const double cash = Stored(cur_).Ratios[RatioCashProportion];
                indexed = pools_.Cost[q] * cash;
                unindexed = pools_.Uncost[q] * cash;
                rebase = pools_.Rebase[q] * cash;
            } else {
                indexed = unindexed = total != 0 ? v.Proceeds * number / total : 0;
                rebase = 0;
            }
        } else if (v.Part) {
            taken = 0;
            if (smallIsDisposal_) {
                const double a = v.Proceeds;
                const double b = priceDivisor_ != 0 ? total * cur_.Price / priceDivisor_ : 0;
                const double f = b != 0 ? a / (a + b) : 0;
                // Acquisitions of the pool matched on their own have already given their share.
                indexed = f * v.StartCost[q] - v.Indexed[q];
                unindexed = f * v.StartUncost[q] - v.Unindexed[q];
                rebase = f * v.StartRebase[q];
            } else {
                indexed = unindexed = total != 0 ? v.Proceeds * number / total : 0;
                rebase = 0;
            }
        }
        // A pool that was not indexed at this disposal (a ten-day purchase, or the 1982 rules)
        // has its part indexed from the indexed-to date, before the restriction looks at it.
        double allowance = 0;
        if (((p == 2 && v.TenDay) || (p == 1 && v.Rules8285)) && !IndexationStopped() &&
            taken > 0) {
            v.PoolIndexation[q] = Indexation(indexedTo_, indexed);
            allowance = v.PoolIndexation[q].Allowance;
        }
        v.Used[q] = true;
        if (!v.Part && type != 'K' && v.Index != 0) ReducePooledAcquisitions(p, taken, own);
        v.Matched += taken;
        v.TotalAllowable += indexed + allowance;
        v.TotalUnindexed += unindexed;
        // From here the pool's figures are what the pool itself gives: acquisitions matched
        // under it already have their own cost lines and are in the totals.
        v.Taken[q] = taken;
        v.PoolPart[q] = indexed;
        v.Indexed[q] = indexed + allowance;
        v.Unindexed[q] = unindexed;
        v.Rebase[q] = rebase;
        if (type == 'K') continue;
        pools_.Cost[q] -= indexed;
        pools_.Uncost[q] -= unindexed;
        pools_.Rebase[q] -= rebase;
        pools_.Number[q] = std::max(0.0, number - taken);
    }
}

void TCapGainsTaxReport::ReducePooledAcquisitions(int pool, double t, double n) {
    if (t == 0 || n == 0) return;
    const double share = t / n;
    for (int pos : myPos_) {
        // Acquisitions after this point are not in the pool yet.
        if (pos > curPos_) break;
        TCgtRecord& r = W(OrderAt(pos));
        if (r.SharesBought > 0 && !r.Identified && !LetterIn(r.TypeLetter, "STLAEK")) {
            if (pool == 4 || PoolOfRecord(r) == pool) {
                const double held = HeldForOthers(r);
                double number = 0;
                if (held <= 0) {
                    r.IdentifiedCost = r.BasisCost * share;
                    number = r.SharesBought * share;
                    r.SharesBought *= 1 - share;
                    r.BasisCost *= 1 - share;
                } else {
                    // Only the part in the pool for this disposal.
                    const double free = r.SharesBought - held;
                    r.IdentifiedCost = r.BasisCost * free / r.SharesBought * share;
                    number = free * share;
                    r.SharesBought -= number;
                    r.BasisCost -= r.IdentifiedCost;
                }
                MirrorTransaction(r, r.IdentifiedCost, number, r.BasisPrice);
            }
        }
        r.IdentifiedCost = std::max(0.0, r.IdentifiedCost);
        r.SharesBought = std::max(0.0, r.SharesBought);
        r.BasisCost = std::max(0.0, r.BasisCost);
    }
}

void TCapGainsTaxReport::Match1998(TDisposalValues& v, int pos, bool only2008, TCgtRule rule,
                                   double limit) {
    TCgtRecord& r = W(OrderAt(pos));
    // The cost comes out of the pool that holds the acquisition: one of 06Apr98 itself is
    // matched as a later acquisition but was pooled with the earlier ones.
    const int q = only2008 ? 4 : PoolOfRecord(r);
    const size_t qq = static_cast<size_t>(q);
    double taken = 0;
    double cost = 0;
    if (!v.Part) {
        taken = std::min({Rest(v), r.SharesBought, limit});
        cost = r.SharesBought != 0 ? r.BasisCost * taken / r.SharesBought : 0;
    } else if (only2008) {
        const double all = pools_.Shares();
        cost = all != 0 ? v.Proceeds * r.SharesBought / all : 0;
    } else {
        // Each acquisition gives A / (A + B) of its own cost.
        const double n13 = pools_.Number[1] + pools_.Number[2] + pools_.Number[3];
        if (smallIsDisposal_) {
            const double a = v.Proceeds;
            const double b = priceDivisor_ != 0 ? n13 * cur_.Price / priceDivisor_ : 0;
            cost = b != 0 ? a / (a + b) * r.BasisCost : 0;
        } else {
            cost = n13 != 0 ? v.Proceeds * r.SharesBought / n13 : 0;
        }
    }
    // The cash of a takeover takes its proportion of the cost when it is a disposal; when it
    // is not, it takes its proceeds out of the cost, as the pools do, and gains nothing.
    const bool k = cur_.TypeLetter == 'K' && !only2008;
    if (k && smallIsDisposal_) cost *= Stored(cur_).Ratios[RatioCashProportion];
    if (k && !smallIsDisposal_) cost = v.ToMatch != 0 ? v.Proceeds * taken / v.ToMatch : 0;
    // Indexation carried in the acquisition's cost basis is no part of its unindexed cost.
    const double uncost = cost * (1 - r.CarriedIndexation);
    r.TaperCost = !v.Part && cost <= 0 ? 0.0005 : cost;
    v.Indexed[qq] += cost;
    v.Allowable[qq] += cost;
    v.Unindexed[qq] += uncost;
    v.Taken[qq] += taken;
    // A part disposal (rights sold, capital repaid) takes no shares but does take cost: the
    // acquisition must lose it too, or its own later sale counts it again.
    if (v.Index != 0) {
        r.IdentifiedCost = cost;
        r.SharesBought -= taken;
        r.BasisCost -= cost;
        MirrorTransaction(r, cost, taken, r.BasisPrice);
    }
    r.IdentifiedNumber = taken;
    v.Matched += taken;
    v.TotalAllowable += cost;
    v.TotalUnindexed += uncost;
    if (!k) {
        pools_.Cost[qq] -= cost;
        pools_.Uncost[qq] -= uncost;
        pools_.Number[qq] = std::max(0.0, pools_.Number[qq] - taken);
    }
    v.MoreToMatch = Rest(v) > Nil;
    if (taken == 0 && !v.Part && !k) return;
    TCgtMatch& m = AddMatch(v, rule, q, &r, taken, cost, uncost);
    if (only2008 && r.DateValue < cur_.DateValue) m.Label.clear();
    // A part disposal takes no shares; its line states the share of cost by the acquisition's
    // shares.
    if (v.Part) {
        m.Shown = r.SharesBought;
        const double total = v.PoolSharesStep10 != 0 ? v.PoolSharesStep10 : v.PoolSharesAtStart;
        m.Percent = total != 0 ? m.Shown / total * 100 : 0;
    }
    r.Identified = true;
}

// The pools' own parts, in the order the report shows them: from 1998 to 2008 the latest pool
// first.
void TCapGainsTaxReport::PoolMatches(TDisposalValues& v) {
    const double sale = cur_.DateValue;
    const bool taperEra = individual_ && sale >= kd_.Apr98 && sale < kd_.Apr08;
    const auto add = [&](int p) {
        const size_t q = static_cast<size_t>(p);
        TCgtMatch& m =
            AddMatch(v, TCgtRule::Pool, p, nullptr, v.Taken[q], v.Allowable[q], v.Unindexed[q]);
        const double total = v.PoolSharesStep10 != 0 ? v.PoolSharesStep10 : v.PoolSharesAtStart;
        m.Percent = total != 0 ? pools_.Number[q] / total * 100 : 0;
        // The pool's own indexation stands apart from its cost, unless the restriction cut
        // the indexed cost, which the line then gives whole.
        if (v.PoolIndexation[q].Done() && v.Allowable[q] == v.Indexed[q]) {
            m.Cost = v.PoolPart[q];
            m.Indexation = v.PoolIndexation[q];
        }
    };
    v.Result.BeforePools = v.Result.Matches.size();
    if (taperEra) {
        for (int p : {3, 2, 1})
            if (v.Used[static_cast<size_t>(p)]) add(p);
        return;
    }
    for (int p = 1; p <= 4; ++p)
        if (v.Used[static_cast<size_t>(p)]) add(p);
}

void TCapGainsTaxReport::StoreResults(TDisposalValues& v) {
    TCgtDisposal& d = v.Result;
    d.AllowableCost = v.TotalAllowable;
    d.UnindexedCost = v.TotalUnindexed;
    d.AllowableGain = d.GainAfterTaper = v.Proceeds - v.TotalAllowable;
    d.UnindexedGain = v.Proceeds - v.TotalUnindexed;
    double rebase = 0;
    for (double r : v.Rebase)
        rebase += r;
    d.RebasedCost = v.TotalUnindexed + rebase;
    // A restriction that falls back on the cost of the shares leaves no indexation, even where
    // the 31Mar82 value was above that cost.
    d.IndexationAllowed = std::max(0.0, v.TotalAllowable - d.RebasedCost);
    d.IndexationBeforeRestriction = std::max(0.0, v.TotalAllowable + v.Restriction - d.RebasedCost);
    if (v.Index > 0) {
        W(v.Index).UnindexedGain = d.UnindexedGain;
        W(v.Index).AllowableGain = d.AllowableGain;
    } else {
        secRec().GainIfSold = d.AllowableGain;
    }
}

// Every cost line counts towards the run's total cost and, in a report, the form's figures.
void TCapGainsTaxReport::AccountCosts(const TDisposalValues& v) {
    for (const TCgtMatch& m : v.Result.Matches) {
        if (!m.Listed) continue;
        const double cost = RoundTwoPlaces(m.Cost);
        RunTotalCost += cost;
        if (!Out()) continue;
        CGT19Info.Cost += cost;
        if (cur_.TypeLetter == 'T') CGT19Info.TransferCost += cost;
    }
}
