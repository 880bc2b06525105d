// The evaluation of one disposal: which acquisitions and pools give its shares, in the order
// the disposal's date and the owner prescribe, what they cost, and the gain that results.

#include <algorithm>
#include <cmath>

#include "CapitalGains.h"
#include "CgtText.h"
#include "Dates.h"
#include "Numbers.h"

namespace {

const char* const PoolLabels[5] = {"", "Pre  82", "Post 82", "Post 98", "Post 08"};

} // namespace

// The notional sale of what is held at the end of a run changes no acquisition: what they
// still hold after the real disposals is what the holding totals and returns read.
void TCapGainsTaxReport::EvaluateDisposal(int disposal, bool reported) {
    TDisposalValues v;
    v.Index = disposal;
    v.Reported = reported;
    v.ToMatch = cur_.TypeLetter == 'K' ? holdingBefore_ : std::fabs(cur_.Shares);
    v.Proceeds = -cur_.Cost;
    const double sale = cur_.DateValue;
    for (int pos : myPos_) {
        TCgtRecord& r = W(OrderAt(pos));
        r.Identified = false;
        r.IdentifiedNumber = r.TaperCost = r.IdentifiedCost = 0;
    }
    taperTotals_ = {};
    indexFromIndexedTo_ = false;
    v.TaperOption = taperOption_ && sale >= kd_.Apr98 && sale < kd_.Apr08 && individual_;
    int first = sale >= kd_.Pool2Start ? 2 : 1;
    int last = 1;
    v.Part = LetterIn(cur_.TypeLetter, "LA");
    if (sale >= kd_.Apr98) AddAssetDays(sale);
    v.PoolSharesAtStart = pools_.Shares();
    v.PoolCostAtStart = pools_.TotalCost();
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

    TakeTenDayPurchases(v);
    if (individual_ && sale >= kd_.Apr08) {
        Identify2008(v);
        first = last = 4;
    }
    if (individual_ && sale >= kd_.Apr98 && sale < kd_.Apr08) Identify1998(v);
    if (sale >= kd_.Pool2Start && sale < kd_.Rules85End) {
        Identify8285(v);
        first = last = 1;
        indexFromIndexedTo_ = true;
        v.Rules8285 = true;
    }
    TakeFromPools(v, first, last);
    RestrictionDecision(v);
    CostLines(v);
    if (individual_ && sale >= kd_.Apr98 && sale < kd_.Apr08 && !v.Part) {
        const int from = v.ThirtyEnd > 0 ? v.ThirtyEnd : curPos_ + 1;
        for (int pos : myPos_) {
            if (pos < from || Rest(v) <= 0) continue;
            const TCgtRecord& r = W(OrderAt(pos));
            if (r.DateValue >= kd_.Apr98 && r.DateValue < kd_.Apr08 && r.DateValue > sale + 30 &&
                LetterIn(r.TypeLetter, "BDRek"))
                Match1998(v, pos, false);
        }
    }
    if (disposal > 0) {
        W(disposal).UnindexedGain = v.Proceeds - v.TotalUnindexed;
        W(disposal).AllowableGain = v.Proceeds - v.TotalAllowable;
    } else {
        secRec().GainIfSold = v.Proceeds - v.TotalAllowable;
    }
    if (individual_ && sale >= kd_.Apr98 && sale < kd_.Apr08) {
        TaperStep(v, v.TaperOption, lossOption_, lossForward_);
    } else {
        const bool transfer = cur_.TypeLetter == 'T';
        ResultLine(v, transfer ? 0 : v.Proceeds, transfer ? 0 : v.TotalAllowable, false);
        PoolRuleLine(2);
    }
    if (v.Transitional) TransitionalRelief(v);
    if (!v.TenDay && !v.Rules8285) indexedTo_ = acqDate_;
    if (pools_.Shares() <= 0) firstPurchase_ = 0;
    prev_ = cur_;
}

void TCapGainsTaxReport::IndexationNote(TDisposalValues& v, const std::vector<std::string>& texts) {
    if (!Out() || v.CostHeading || After08Run() || texts.empty()) return;
    BlankLine();
    rep_->AddText("", 0);
    rep_->AddRightText("Indexation: ", 0);
    rep_->AddText(texts.front(), 0);
    EndLine();
    for (size_t k = 1; k < texts.size(); ++k)
        TextLine(2, texts[k]);
}

void TCapGainsTaxReport::TakeTenDayPurchases(TDisposalValues& v) {
    if (tenDayPos_ <= 0) return;
    // The pools were not indexed at this sale, so the indexed-to date must stay where it is
    // even when the purchase has already gone to an earlier sale.
    v.TenDay = true;
    for (int pos : myPos_) {
        if (pos < tenDayPos_) continue;
        if (pos >= curPos_ || (!v.Part && Rest(v) <= 0)) break;
        const int i = OrderAt(pos);
        TCgtRecord& r = W(i);
        if (r.SharesBought <= 0 || LetterIn(r.TypeLetter, "STLACNK")) continue;
        const double taken = std::min(Rest(v), r.SharesBought);
        const double cost = r.BasisCost * taken / r.SharesBought;
        v.Indexed[2] += cost;
        v.Unindexed[2] += cost;
        v.Allowable[2] += cost;
        v.Taken[2] += taken;
        if (v.Index != 0) {
            r.IdentifiedCost = cost;
            r.BasisCost -= cost;
            if (!v.Part) r.SharesBought -= taken;
        }
        v.Matched += taken;
        v.TotalAllowable += cost;
        v.TotalUnindexed += cost;
        pools_.Number[2] = std::max(0.0, pools_.Number[2] - taken);
        pools_.Cost[2] -= cost;
        pools_.Uncost[2] -= cost;
        if (taken > 0 || v.Part) {
            IndexationNote(v, {"Not applicable for sale within", "ten days of acquisition."});
            CostLine(v, 2, r.DateText.Str(), cost, taken);
            BlankLine();
            TextLine(2, "(Matched sale: no indexation)");
            r.Identified = true;
        }
    }
}

void TCapGainsTaxReport::Identify2008(TDisposalValues& v) {
    if (v.Part) return;
    const double sale = cur_.DateValue;
    if (v.SameEnd > 0)
        for (int pos : myPos_) {
            if (pos < v.SameStart || pos >= v.SameEnd || Rest(v) <= 0) continue;
            const TCgtRecord& r = W(OrderAt(pos));
            if (r.DateValue >= kd_.Apr08 && r.DateValue == sale && LetterIn(r.TypeLetter, "BDRek"))
                Match1998(v, pos, true);
        }
    if (v.ThirtyEnd > 0)
        for (int pos : myPos_) {
            if (pos < v.ThirtyStart || pos >= v.ThirtyEnd || Rest(v) <= 0) continue;
            const TCgtRecord& r = W(OrderAt(pos));
            if (r.DateValue >= kd_.Apr08 && r.DateValue > sale && r.DateValue <= sale + 30 &&
                LetterIn(r.TypeLetter, "BDRek"))
                Match1998(v, pos, true);
        }
}

void TCapGainsTaxReport::Identify1998(TDisposalValues& v) {
    const double sale = cur_.DateValue;
    if (!v.Part && v.SameEnd > 0)
        for (int pos : myPos_) {
            if (pos < v.SameStart || pos >= v.SameEnd || Rest(v) <= 0) continue;
            const TCgtRecord& r = W(OrderAt(pos));
            if (r.DateValue >= kd_.Apr98 && r.DateValue == sale && LetterIn(r.TypeLetter, "BDRek"))
                Match1998(v, pos, false);
        }
    if (!v.Part && v.ThirtyEnd > 0)
        for (int pos : myPos_) {
            if (pos < v.ThirtyStart || pos >= v.ThirtyEnd || Rest(v) <= 0) continue;
            const TCgtRecord& r = W(OrderAt(pos));
            if (r.DateValue >= kd_.Apr98 && r.DateValue > sale && r.DateValue <= sale + 30 &&
                LetterIn(r.TypeLetter, "BDRek"))
                Match1998(v, pos, false);
        }
    for (auto it = myPos_.rbegin(); it != myPos_.rend(); ++it) {
        const int pos = *it;
        if (pos >= curPos_) continue;
        if (!v.Part && Rest(v) <= 0) break;
        const TCgtRecord& r = W(OrderAt(pos));
        if (r.DateValue >= kd_.Apr98 && r.DateValue < sale && LetterIn(r.TypeLetter, "BDRek"))
            Match1998(v, pos, false);
    }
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
        const int i = OrderAt(pos);
        TCgtRecord& r = W(i);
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
        v.Indexed[q] += cost;
        v.Allowable[q] += cost;
        v.Unindexed[q] += cost;
        v.Taken[q] += taken;
        if (v.Index != 0) {
            r.IdentifiedCost = cost;
            r.BasisCost -= cost;
            if (!v.Part) r.SharesBought -= taken;
        }
        v.Matched += taken;
        v.TotalAllowable += cost;
        v.TotalUnindexed += cost;
        pools_.Number[q] = std::max(0.0, pools_.Number[q] - taken);
        pools_.Cost[q] -= cost;
        pools_.Uncost[q] -= cost;
        if (taken > 0 || v.Part) {
            r.Identified = true;
            IndexationNote(v, {"Starts 12 months after acquisition.",
                               "No indexation is allowed if a sale",
                               "is within 12 months of acquisition."});
            CostLine(v, p, r.DateText.Str(), cost, taken);
            IndexItem(1, pos, v.TotalAllowable, taken);
        }
    };
    std::vector<bool> taken(candidates.size(), false);
    for (size_t k = 0; k < candidates.size(); ++k) {
        if (!v.Part && Rest(v) <= 0) break;
        const TCgtRecord& r = W(OrderAt(candidates[k]));
        if (WithinTwelveMonths(r.DateValue, cur_.DateValue) ||
            (v.Part && r.DateValue >= kd_.Pool2Start)) {
            taken[k] = true;
            take(candidates[k]);
        }
    }
    if (v.Part) return;
    for (size_t k = candidates.size(); k-- > 0;) {
        if (Rest(v) <= 0) break;
        if (taken[k] || W(OrderAt(candidates[k])).DateValue < kd_.Pool2Start) continue;
        take(candidates[k]);
    }
}

void TCapGainsTaxReport::TakeFromPools(TDisposalValues& v, int first, int last) {
    const char type = cur_.TypeLetter;
    v.PoolSharesStep10 = pools_.Shares();
    const double total = v.PoolSharesStep10;
    for (int p = first; p >= last; --p) {
        const size_t q = static_cast<size_t>(p);
        const double number = pools_.Number[q];
        if (number <= 0) continue;
        if (!v.Part && type != 'K' && Rest(v) <= 0) break;
        double taken = std::min(number, Rest(v));
        double indexed = pools_.Cost[q] * taken / number;
        double unindexed = pools_.Uncost[q] * taken / number;
        if (type == 'K') {
            taken = 0;
            if (smallIsDisposal_) {
                // The cash part carries only its share of the cost.
                indexed = pools_.Cost[q] * Stored(cur_).Ratios[RatioCashProportion];
                unindexed = indexed;
            } else {
                indexed = unindexed = total != 0 ? v.Proceeds * number / total : 0;
            }
        } else if (v.Part) {
            taken = 0;
            double cost = 0;
            if (smallIsDisposal_) {
                const double a = v.Proceeds;
                const double b = priceDivisor_ != 0 ? total * cur_.Price / priceDivisor_ : 0;
                cost = b != 0 && total != 0 ? a / (a + b) * v.PoolCostAtStart * number / total : 0;
            } else {
                cost = total != 0 ? v.Proceeds * number / total : 0;
            }
            indexed = unindexed = cost;
        }
        v.Used[q] = true;
        if (!v.Part && type != 'K' && v.Index != 0) ReducePooledAcquisitions(p, taken, number);
        v.Matched += taken;
        v.TotalAllowable += indexed;
        v.TotalUnindexed += unindexed;
        // From here the pool's figures are what the pool itself gives: acquisitions matched
        // under it already have their own cost lines and are in the totals.
        v.Taken[q] = taken;
        v.Indexed[q] = indexed;
        v.Unindexed[q] = unindexed;
        if (type == 'K') continue;
        pools_.Cost[q] -= indexed;
        pools_.Uncost[q] -= unindexed;
        pools_.Number[q] = std::max(0.0, number - taken);
    }
}

void TCapGainsTaxReport::ReducePooledAcquisitions(int pool, double t, double n) {
    if (t == 0 || n == 0) return;
    const double share = t / n;
    for (int pos : myPos_) {
        // Acquisitions after this point are not in the pool yet.
        if (pos > curPos_) break;
        const int i = OrderAt(pos);
        TCgtRecord& r = W(i);
        if (r.SharesBought > 0 && !r.Identified && !LetterIn(r.TypeLetter, "STLAEK")) {
            if (pool == 4 || PoolOfDate(r.DateValue) == pool) {
                r.IdentifiedCost = r.BasisCost * share;
                const double number = r.SharesBought * share;
                r.SharesBought *= 1 - share;
                r.BasisCost *= 1 - share;
                MirrorTransaction(r, r.IdentifiedCost, number, r.Price);
            }
        }
        r.IdentifiedCost = std::max(0.0, r.IdentifiedCost);
        r.SharesBought = std::max(0.0, r.SharesBought);
        r.BasisCost = std::max(0.0, r.BasisCost);
    }
}

void TCapGainsTaxReport::Match1998(TDisposalValues& v, int pos, bool only2008) {
    const int i = OrderAt(pos);
    TCgtRecord& r = W(i);
    // The cost comes out of the pool that holds the acquisition: one of 06Apr98 itself is
    // matched as a later acquisition but was pooled with the earlier ones.
    const int q = only2008 ? 4 : PoolOfDate(r.DateValue);
    const size_t qq = static_cast<size_t>(q);
    double taken = 0;
    double cost = 0;
    if (!v.Part) {
        taken = std::min(Rest(v), r.SharesBought);
        cost = r.SharesBought != 0 ? r.BasisCost * taken / r.SharesBought : 0;
    } else if (only2008) {
        const double all = pools_.Shares();
        cost = all != 0 ? v.Proceeds * r.SharesBought / all : 0;
    } else {
        const double n13 = pools_.Number[1] + pools_.Number[2] + pools_.Number[3];
        if (smallIsDisposal_) {
            const double a = v.Proceeds;
            const double b = priceDivisor_ != 0 ? n13 * cur_.Price / priceDivisor_ : 0;
            cost =
                a + b != 0 && n13 != 0 ? a / (a + b) * v.PoolCostAtStart * r.SharesBought / n13 : 0;
        } else {
            cost = n13 != 0 ? v.Proceeds * r.SharesBought / n13 : 0;
        }
    }
    const bool k = cur_.TypeLetter == 'K' && !only2008;
    if (k) cost *= Stored(cur_).Ratios[RatioCashProportion];
    // Indexation carried in the acquisition's cost basis is no part of its unindexed cost.
    const double uncost = v.Part ? cost : cost * (1 - r.CarriedIndexation);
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
        MirrorTransaction(r, cost, taken, r.Price);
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
    v.MoreToMatch = v.Matched < v.ToMatch;
    if (taken == 0 && !v.Part && !k) return;
    std::string label = r.DateText.Str();
    if (only2008 && r.DateValue < cur_.DateValue) label = PoolLabels[q];
    // A part disposal takes no shares; its line states the share of cost by the acquisition's
    // shares.
    CostLine(v, q, label, cost, v.Part ? r.SharesBought : taken);
    r.Identified = true;
}

void TCapGainsTaxReport::CostLines(TDisposalValues& v) {
    const double sale = cur_.DateValue;
    const bool taperEra = individual_ && sale >= kd_.Apr98 && sale < kd_.Apr08;
    if (taperEra) {
        for (int p : {3, 2, 1})
            if (v.Used[static_cast<size_t>(p)])
                CostLine(v, p, std::string(), v.Allowable[static_cast<size_t>(p)],
                         v.Taken[static_cast<size_t>(p)]);
        return;
    }
    for (int p = 1; p <= 4; ++p) {
        const size_t q = static_cast<size_t>(p);
        if (!v.Used[q]) continue;
        CostLine(v, p, std::string(), v.Allowable[q], v.Taken[q]);
        if ((p == 2 && v.TenDay) || (p == 1 && v.Rules8285)) IndexPoolPart(v, p);
    }
}

// The pools were not indexed at this sale (a ten-day purchase, or a later sale under the
// 1982 rules), so the part taken from the pool is indexed here from the indexed-to date.
void TCapGainsTaxReport::IndexPoolPart(TDisposalValues& v, int pool) {
    const size_t p = static_cast<size_t>(pool);
    if (IndexationStopped() || v.Taken[p] == 0) return;
    IndexAmount(0, indexedTo_, v.Indexed[p], v.TotalAllowable);
}

void TCapGainsTaxReport::CostHeading(TDisposalValues& v) {
    if (v.CostHeading) return;
    v.CostHeading = true;
    if (!Out()) return;
    const char type = cur_.TypeLetter;
    const char* word = type == 'A'   ? "capital:"
                       : type == 'K' ? "cash:"
                       : type == 'L' ? "rights:"
                                     : "shares:";
    BlankLine();
    rep_->AddText("", 0);
    rep_->AddText(std::string(v.Decided && v.Restricted ? "Deemed cost" : "Cost") + " of " + word,
                  0);
    EndLine();
}

void TCapGainsTaxReport::CostLine(TDisposalValues& v, int pool, const std::string& label,
                                  double cost, double number) {
    const char type = cur_.TypeLetter;
    RunTotalCost += RoundTwoPlaces(cost);
    if (Out()) {
        CGT19Info.Cost += RoundTwoPlaces(cost);
        if (type == 'T') CGT19Info.TransferCost += RoundTwoPlaces(cost);
    }
    CostHeading(v);
    if (!Out()) return;
    rep_->AddText("", 0);
    rep_->AddRightText((label.empty() ? std::string(PoolLabels[pool]) : label) + ": ", 0);
    if (type == 'S' || type == 'T') {
        rep_->AddNumber(shareWidth_, shareDecimals_, number);
        rep_->AddText(" shares", 0);
    } else {
        rep_->AddText("", 0);
        std::string text = "Deduct ";
        if (type == 'K' && !smallIsDisposal_) text += "100% of cost";
        if ((type == 'L' || type == 'A') && PoolColumnCount() > 1) {
            const double n = label.empty() ? pools_.Number[static_cast<size_t>(pool)] : number;
            const double total = v.PoolSharesStep10 != 0 ? v.PoolSharesStep10 : v.PoolSharesAtStart;
            text += NumberWithout0(total != 0 ? n / total * 100 : 0, 4, false) + "% of cost";
        }
        rep_->AddText(text, 0);
    }
    SkipPoolColumnsBefore(pool);
    AddMoney(cost);
    SkipPoolColumnsAfter(pool);
    AddMoney(cost);
    EndLine();
    const bool commas = rep_->ShowCommas;
    if (type == 'S' && v.MoreToMatch) {
        const double h = v.ToMatch != 0 ? v.Proceeds * number / v.ToMatch : 0;
        SkipColumns(3);
        rep_->AddText("Sold for (" + NumberWithout0(v.Proceeds, 2, commas) + " x " +
                          NumberWithout0(number, 3, commas) + " / " +
                          NumberWithout0(v.ToMatch, 3, commas) + ")",
                      0);
        SkipPoolColumnsBefore(pool);
        AddMoney(h);
        SkipPoolColumnsAfter(pool);
        AddMoney(h);
        EndLine();
        ResultLine(v, h, cost, true);
        if (!(v.Reported && v.TaperOption)) PoolRuleLine(2);
    } else if (type == 'T') {
        SkipColumns(3);
        rep_->AddText("Transferred for", 0);
        SkipPoolColumnsBefore(pool);
        AddMoney(cost);
        SkipPoolColumnsAfter(pool);
        AddMoney(cost);
        EndLine();
        if (v.MoreToMatch) {
            ResultLine(v, 0, 0, true);
            if (!(v.Reported && v.TaperOption)) PoolRuleLine(2);
        }
    }
}
