// Pools, report columns, the same-day and thirty-day match lists, the ten-day checks, the merge
// into one pool for disposals after 5 April 2008, and the holding statement.

#include <cmath>
#include <utility>

#include "CapitalGains.h"
#include "CgtText.h"
#include "Dates.h"
#include "Numbers.h"

// Entries are counted from 1, so slot 0 stays unused. A full list ignores the entry without a
// sign; AddMatch tests for that first so that the report can say so.
void TMatchList::Add(const TMatchEntry& entry) {
    if (Full()) return;
    Entries[static_cast<size_t>(++Count)] = entry;
}

void TMatchList::Clear() {
    for (int k = 1; k <= Count; ++k)
        Entries[static_cast<size_t>(k)] = TMatchEntry{};
    Count = 0;
}

void TMatchList::SwapToFront(int k) {
    if (k < 1 || k > Count) return;
    std::swap(Entries[1], Entries[static_cast<size_t>(k)]);
}

// Later entries move down one place, so the order in which the sales began to wait is kept. An
// index outside 1 to Count is ignored.
void TMatchList::Delete(int k) {
    if (k < 1 || k > Count) return;
    for (int i = k; i < Count; ++i)
        Entries[static_cast<size_t>(i)] = Entries[static_cast<size_t>(i + 1)];
    // The vacated last slot is blanked so that a stale sale and its claims do not linger beyond
    // Count.
    Entries[static_cast<size_t>(Count)] = TMatchEntry{};
    --Count;
}

// Pool 1 ends the day before Pool2Start. For an individual, Apr98 itself still belongs to pool 2
// and Apr08 already to pool 4; any other holder stays in pool 2 from Pool2Start on.
int TCapGainsTaxReport::PoolOfDate(double day) const {
    if (day < kd_.Pool2Start) return 1;
    if (day <= kd_.Apr98 || !individual_) return 2;
    return day < kd_.Apr08 ? 3 : 4;
}

// Differs from PoolOfDate on one day: an individual's rights dated Apr98 itself go to pool 3,
// where a purchase of that day goes to pool 2.
int TCapGainsTaxReport::PoolOfRights(double day) const {
    if (day < kd_.Pool2Start) return 1;
    if (!individual_ || day < kd_.Apr98) return 2;
    return day < kd_.Apr08 ? 3 : 4;
}

int TCapGainsTaxReport::PoolOfRecord(const TCgtRecord& r) const {
    return r.TypeLetter == 'R' ? PoolOfRights(r.DateValue) : PoolOfDate(r.DateValue);
}

void TCapGainsTaxReport::AcquireIntoPool() {
    const size_t p = static_cast<size_t>(PoolOfDate(cur_.DateValue));
    TCgtRecord& w = W(curIndex_);
    // In this period the pool takes SharesBought instead of the full Shares, and BasisCost becomes
    // the matching part of the cost: 60 of 100 shares costing 1000 give 600. The statement of
    // identified acquisitions prints that figure. On Apr98 itself this branch runs although the
    // pool is still 2.
    if (individual_ && cur_.DateValue >= kd_.Apr98 && cur_.DateValue < kd_.Apr08) {
        pools_.Number[p] += w.SharesBought;
        w.BasisCost = cur_.Shares > 0 ? cur_.Cost * w.SharesBought / cur_.Shares : 0;
    } else {
        pools_.Number[p] += cur_.Shares;
    }
    pools_.Cost[p] += cur_.Cost;
    pools_.Uncost[p] += cur_.Cost;
    // IndexPools compares this date with a part payment's to see whether it falls within a year of
    // the purchase. firstPurchase_ uses 0 for "not yet set", so it keeps the first date it is
    // given.
    latestPurchase_ = cur_.DateValue;
    if (firstPurchase_ == 0) firstPurchase_ = cur_.DateValue;
}

// Flags are only switched on here, so calls for several dates add up. For an individual, Apr98
// itself switches on both columns 2 and 3, since purchases and rights of that day go to different
// pools.
void TCapGainsTaxReport::SetColumnFlags(double d) {
    if (d < kd_.Pool2Start) columns_[1] = true;
    // A purchase dated 06Apr98 itself still goes to pool 2, so that day needs its column too.
    if (d >= kd_.Pool2Start && (d <= kd_.Apr98 || !individual_)) columns_[2] = true;
    if (individual_ && d >= kd_.Apr98 && d < kd_.Apr08) columns_[3] = true;
    if (individual_ && d >= kd_.Apr08) columns_[4] = true;
}

// Closes gaps between the columns in use. The order matters: with 1 and 4 set, the first line adds
// 2, and only then can the second add 3.
void TCapGainsTaxReport::FinishColumnFlags() {
    if ((columns_[1] && columns_[3]) || (columns_[1] && columns_[4])) columns_[2] = true;
    if (columns_[2] && columns_[4]) columns_[3] = true;
}

// A day's acquisitions serve that day's disposal first: each keeps its share of what the
// disposal takes of them for it, and no other disposal can match that part.
void TCapGainsTaxReport::MarkSameDayMatches() {
    // Old marks are cleared for every holder, before the test for an individual, so nothing from
    // an earlier run survives.
    for (int pos : myPos_) {
        TCgtRecord& r = W(OrderAt(pos));
        r.Matched = r.Reserved = 0;
    }
    if (!individual_) return;
    for (int sp : myPos_) {
        TCgtRecord& sale = W(OrderAt(sp));
        if (sale.TypeLetter != 'S' || sale.DateValue < kd_.Apr98 || AfterEvent(sale)) continue;
        double acquired = 0;
        for (int op : myPos_) {
            const TCgtRecord& r = W(OrderAt(op));
            if (r.DateValue == sale.DateValue && IsMatchable(r) && !AfterEvent(r))
                acquired += r.SharesBought;
        }
        if (acquired <= 0) continue;
        // A sale of 100 with acquisitions of 60 and 90 that day has acquired = 150 and Matched =
        // 100, and reserves 40 and 60. If only 50 were acquired, Matched is 50 and they are
        // reserved whole. The test above keeps the division from meeting zero.
        sale.Matched = std::min(std::fabs(sale.Shares), acquired);
        for (int op : myPos_) {
            TCgtRecord& r = W(OrderAt(op));
            if (r.DateValue == sale.DateValue && IsMatchable(r) && !AfterEvent(r))
                r.Reserved = r.SharesBought * sale.Matched / acquired;
        }
    }
}

bool TCapGainsTaxReport::IsMatchable(const TCgtRecord& r) const {
    return r.SecurityNo == sec_ && LetterIn(r.TypeLetter, "BDRek") && r.SharesBought > 0;
}

// Adds up what other waiting sales have claimed of this acquisition under the thirty-day rule. The
// current sale's own claims are passed over, so that working it again does not count them against
// itself.
double TCapGainsTaxReport::ClaimedByOthers(int slot) const {
    double claimed = 0;
    for (int k = 1; k <= thirtyDay_.Count; ++k) {
        const TMatchEntry& e = thirtyDay_.Entries[static_cast<size_t>(k)];
        if (e.Sale == curIndex_) continue;
        for (const auto& [claimSlot, shares] : e.Claims)
            if (claimSlot == slot) claimed += shares;
    }
    return claimed;
}

double TCapGainsTaxReport::HeldForOthers(const TCgtRecord& r) const {
    double held = ClaimedByOthers(r.Slot);
    // The same-day reserve is held for a disposal of the acquisition's own date, so it blocks the
    // current disposal only when the dates differ.
    if (r.DateValue != cur_.DateValue) held += r.Reserved;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    return std::clamp(held, 0.0, std::max(0.0, r.SharesBought));
}

void TCapGainsTaxReport::AddMatch(TMatchList& list, const TMatchEntry& entry) {
    if (list.Full()) {
        // The lists have room for 30 waiting sales; a further one is evaluated at once
        // against the pools, and the report says so.
        matchOverflow_ = true;
        BlankLine();
        TextLine(1, "NB: Too many sales are waiting for later purchases.");
        TextLine(1, "    This sale is not matched with later purchases.");
        return;
    }
    list.Add(entry);
}

// The same-day search comes first, as that rule has first call on the shares; an entry is added
// only when shares were found.
void TCapGainsTaxReport::BuildMatchLists() {
    TMatchEntry same;
    FindMatches(same, 0, 0);
    if (same.Number > 0) AddMatch(sameDay_, same);
    TMatchEntry thirty;
    FindMatches(thirty, 1, 30);
    if (thirty.Number > 0) AddMatch(thirtyDay_, thirty);
    // The two last entries may belong to different sales, hence the comparison. For one sale
    // matched under both rules, the same-day entry is made to end where the thirty-day entry does.
    if (sameDay_.Count > 0 && thirtyDay_.Count > 0 &&
        sameDay_.Last().Sale == thirtyDay_.Last().Sale)
        sameDay_.Entries[static_cast<size_t>(sameDay_.Count)].EndPos = thirtyDay_.Last().EndPos;
}

// The acquisitions matched with the current sale under the same-day rule (offsets 0, 0) or
// the thirty-day rule (1, 30): a day's acquisitions as one, less what another disposal has
// first call on.
void TCapGainsTaxReport::FindMatches(TMatchEntry& entry, int a, int b) {
    const double c = cur_.DateValue;
    if (!individual_ || c < kd_.Apr98) return;
    const TCgtRecord& sale = W(curIndex_);
    int start = curPos_;
    // Acquisitions of the sale's day may stand before it in the order, so the same-day search goes
    // back to the first record of that date. Positions start at 1.
    if (a == 0)
        while (start > 1 && W(OrderAt(start - 1)).DateValue == c)
            --start;
    entry.StartPos = start;
    entry.SalePos = curPos_;
    // The thirty-day rule gets what the same-day rule left: a sale of 100 with Matched = 60 wants
    // 40 more.
    double wanted = a == 0 ? std::fabs(sale.Shares) : std::fabs(sale.Shares) - sale.Matched;
    std::vector<int> day;
    double available = 0;
    // Settles the collected day as one acquisition and shares the taking out by what is free.
    // Wanting 40 from 30 and 50 free shares takes 40 of 80, with claims of 15 and 25. Claims are
    // kept for the thirty-day rule only; the same-day rule relies on Reserved.
    const auto takeDay = [&] {
        if (day.empty()) return;
        const double taken = std::min(wanted - entry.Number, available);
        if (taken > 0) {
            for (int pos : day) {
                const TCgtRecord& r = W(OrderAt(pos));
                if (a > 0)
                    entry.Claims.emplace_back(r.Slot, taken * (r.SharesBought - HeldForOthers(r)) /
                                                          available);
            }
            entry.Number += taken;
            entry.Sale = curIndex_;
            // One position past the last acquisition used.
            entry.EndPos = day.back() + 1;
        }
        day.clear();
        available = 0;
    };
    for (int pos = start; pos <= Count(); ++pos) {
        const TCgtRecord& r = W(OrderAt(pos));
        // Stopping here relies on the records being in date order. The loop runs over all
        // positions, not just those of this security; IsMatchable drops the others.
        if (r.DateValue > c + b) break;
        const double d = r.DateValue;
        if (!IsMatchable(r) || d < c || d < kd_.Apr98 || d < c + a) continue;
        const double free = r.SharesBought - HeldForOthers(r);
        if (free <= 0) continue;
        // A new date settles the day before it, so that an earlier day is used up before a later
        // one is touched. Nothing is left collected when the next line breaks off.
        if (!day.empty() && W(OrderAt(day.back())).DateValue != d) takeDay();
        if (entry.Number >= wanted) break;
        day.push_back(pos);
        available += free;
    }
    // The last day collected has no later date to settle it.
    takeDay();
}

// Looks ahead from a record that is not a disposal for a sale at most ten days later: day 10
// counts, day 11 does not. While the flag is set IndexPools leaves the pools and the indexed-to
// date alone.
void TCapGainsTaxReport::FlagTenDayPurchase() {
    tenDayFlag_ = false;
    const double date = cur_.DateValue;
    if (LetterIn(cur_.TypeLetter, "AKLST") || date < kd_.Rules85End) return;
    if (individual_ && date >= kd_.Apr98) return;
    for (int pos : myPos_) {
        if (pos <= curPos_) continue;
        const TCgtRecord& r = W(OrderAt(pos));
        const double d = r.DateValue;
        if (LetterIn(r.TypeLetter, "ST") && d >= kd_.Rules85End && d < kd_.Apr98 && date <= d &&
            d <= date + 10) {
            tenDayFlag_ = true;
            return;
        }
    }
}

// Looks back from a disposal and keeps the position of the earliest purchase within the ten days
// before it; 0 means none. The purchase may itself lie up to ten days before Rules85End, though
// the disposal may not.
void TCapGainsTaxReport::FindTenDayPurchase() {
    tenDayPos_ = 0;
    const double date = cur_.DateValue;
    if (!LetterIn(cur_.TypeLetter, "ST") || date < kd_.Rules85End) return;
    if (individual_ && date >= kd_.Apr98) return;
    for (int pos : myPos_) {
        if (pos >= curPos_) break;
        const TCgtRecord& r = W(OrderAt(pos));
        const double d = r.DateValue;
        if (r.TypeLetter == 'B' && d >= kd_.Rules85End - 10 && d < kd_.Apr98 && d >= date - 10 &&
            d <= date) {
            tenDayPos_ = pos;
            return;
        }
    }
}

// The first later record that the run takes in decides. If it falls on or after Apr08, cur_ and
// acqDate_ are overwritten with it, so a caller that still needs the current record must save both
// first.
void TCapGainsTaxReport::CheckPost08Start() {
    nextAfter08_ = false;
    for (int pos : myPos_) {
        if (pos <= curPos_) continue;
        const int i = OrderAt(pos);
        const TCgtRecord& r = W(i);
        if (i == ExcludedTransaction || r.DateValue > toDate_ || AfterEvent(r)) continue;
        nextAfter08_ = r.DateValue >= kd_.Apr08;
        if (nextAfter08_) {
            acqDate_ = r.DateValue;
            cur_ = r;
        }
        return;
    }
    // With no later record, a valuation on or after Apr08 stands in as a sale on that day, unless
    // the run is for a single event.
    nextAfter08_ = event_ == 0 && valuationDay_ >= kd_.Apr08;
    if (nextAfter08_) {
        acqDate_ = valuationDay_;
        cur_.DateText = endText_;
        cur_.DateValue = valuationDay_;
        cur_.TypeLetter = 'S';
    }
}

void TCapGainsTaxReport::MergeAfterRecord() {
    if (!individual_ || !after08_ || merged_ || mergeRuledOut_) return;
    const TCgtRecord own = cur_;
    const double ownAcq = acqDate_;
    CheckPost08Start();
    if (!nextAfter08_) {
        cur_ = own;
        acqDate_ = ownAcq;
        return;
    }
    // The merge cannot be done in the middle of a part line, so it is noted as pending and the
    // current record is put back.
    if (partLine_) {
        mergePending_ = true;
        cur_ = own;
        acqDate_ = ownAcq;
        return;
    }
    // These steps run while cur_ is still the coming record, because rebasing and indexation go by
    // its date and type. The statement then needs the current record again, and must come before
    // the merge, which empties the separate pools it lists.
    Rebase31Mar82();
    FlagTenDayPurchase();
    FindTenDayPurchase();
    IndexPools();
    cur_ = own;
    PoolStatement(false);
    MergePools08();
}

void TCapGainsTaxReport::MergePools08() {
    // Totals are taken before pools 1 to 3 are cleared; the other way round their shares and costs
    // would be lost.
    pools_.Number[4] = pools_.Shares();
    pools_.Cost[4] = pools_.TotalCost();
    pools_.Uncost[4] = pools_.TotalUncost();
    pools_.Rebase[4] = pools_.TotalRebase();
    for (size_t p = 1; p <= 3; ++p)
        pools_.Number[p] = pools_.Cost[p] = pools_.Uncost[p] = pools_.Rebase[p] = 0;
    merged_ = true;
    mergePending_ = false;
    if (!Out()) return;
    std::vector<std::string> lines;
    if (columns_[2]) lines.push_back("    No indexation allowed for post Apr08 sale.");
    if (columns_[4]) {
        lines.push_back("    No taper relief allowed for post Apr08 sale.");
        lines.push_back("    All shares now in one Post 08 pool.");
    }
    BlankLine();
    rep_->AddText("", 0);
    rep_->AddRightText("Note: ", 0);
    rep_->AddText(lines.empty() ? std::string() : lines.front(), 0);
    EndLine();
    for (size_t k = 1; k < lines.size(); ++k)
        TextLine(2, lines[k]);
}

bool TCapGainsTaxReport::InPeriod8285(const TCgtRecord& rec) const {
    return rec.DateValue >= kd_.Pool2Start && rec.DateValue < kd_.Rules85End &&
           LetterIn(rec.TypeLetter, "ACFKLMNPSTek");
}

// A rights issue counts only while several pool columns are shown and the pools are not merged.
bool TCapGainsTaxReport::InPeriod9808(const TCgtRecord& rec) const {
    const bool several = PoolColumnCount() >= 2 && !merged_;
    return individual_ && rec.DateValue >= kd_.Apr98 && rec.DateValue < kd_.Apr08 &&
           pools_.Number[3] > 0 &&
           (LetterIn(rec.TypeLetter, "ACFKLMNPSTek") || (several && rec.TypeLetter == 'R'));
}

void TCapGainsTaxReport::PoolStatement(bool deferred) {
    if (firstRecord_) return;
    // After a merge, or where it was ruled out, only pool 4 is listed.
    const int first = merged_ || mergeRuledOut_ ? 4 : 1;
    const int last = merged_ || mergeRuledOut_ || cur_.DateValue >= kd_.Apr08 ? 4 : 3;
    const bool several = PoolColumnCount() >= 2 && !merged_;
    const bool costs = !LetterIn(cur_.TypeLetter, "CFN") || nextAfter08_;
    const bool p8285 = InPeriod8285(cur_);
    const bool p9808 = InPeriod9808(cur_);
    bool toPool = false;
    // Only the next record within the run's event is looked at. If it falls on or after
    // Rules85End, the acquisitions kept apart join the pool, and acqDate_ moves to its date as the
    // end point for their indexation.
    if (p8285) {
        for (int pos : myPos_) {
            if (pos <= curPos_) continue;
            const int i = OrderAt(pos);
            if (event_ != 0 && i > event_) continue;
            if (W(i).DateValue >= kd_.Rules85End) {
                toPool = true;
                acqDate_ = W(i).DateValue;
            }
            break;
        }
    }
    // A consolidation met while sales wait for their matches is shown in brackets and leaves
    // the pools as they are until those sales are completed, so there is nothing to state.
    const bool pendingConsolidation =
        cur_.TypeLetter == 'N' && (deferred || sameDay_.Count > 0 || thirtyDay_.Count > 0);
    const bool write =
        std::fabs(pools_.Shares()) > 1e-6 && cur_.TypeLetter != 'K' && !pendingConsolidation;
    int listed = 0;
    if (!write) {
        // The indexation changes the pools' costs, so it has to happen even when no statement is
        // written.
        if (toPool) IndexPooledAcquisitions();
        return;
    }
    if (nextAfter08_ || cur_.TypeLetter == 'P' || several || !costs || p9808) BlankLine();
    if (Out() && (several || p8285 || p9808 || costs)) {
        rep_->AddText("", 0);
        if (several || p8285 || p9808)
            rep_->AddRightText("Total held: ", 0);
        else
            rep_->AddText("", 0);
        SkipColumns(2);
        if (costs) AddPoolRules(p8285 ? 2 : 1);
        EndLine();
    }
    for (int p = first; p <= last; ++p) {
        const size_t q = static_cast<size_t>(p);
        // With several columns an empty pool still gets its line; otherwise pools without shares
        // are left out, with a small tolerance for rounding.
        if (several ? !columns_[q] : std::fabs(pools_.Number[q]) <= 1e-9) continue;
        if ((p8285 && p == 2) || (p9808 && p == 3)) {
            IdentifiedAcquisitions(p, p8285, costs, listed);
            continue;
        }
        if (!Out()) continue;
        rep_->AddText("", 0);
        rep_->AddRightText((several ? PoolLabel(p) : std::string("Total held")) + ": ", 0);
        rep_->AddNumber(shareWidth_, shareDecimals_, pools_.Number[q]);
        rep_->AddText(" shares", 0);
        if (costs) {
            // Fills the columns of the earlier pools so that the cost lands under its own pool.
            for (int e = 1; e < p; ++e)
                if (columns_[static_cast<size_t>(e)])
                    rep_->AddText(nextAfter08_ ? "> > >     " : "", 0);
            AddMoney(pools_.Cost[q]);
        }
        EndLine();
    }
    // A single acquisition listed for 1998 to 2008 is its own total, so the totals rows wait for a
    // second one.
    if (p8285 || (p9808 && listed > 1)) PoolTotalsRows();
    // Comes last so that the statement above shows the costs before this allowance is added.
    if (toPool) IndexPooledAcquisitions();
}

void TCapGainsTaxReport::IdentifiedAcquisitions(int pool, bool p8285, bool costs, int& listed) {
    for (int pos : myPos_) {
        const bool current = pos == curPos_;
        // The list stops before the current record, except that rights are included in their own
        // pool 3 statement.
        if (pos > curPos_ || (current && !(pool == 3 && cur_.TypeLetter == 'R'))) break;
        const TCgtRecord& r = W(OrderAt(pos));
        if (LetterIn(r.TypeLetter, "AEKLSTek") || r.SharesBought <= 0) continue;
        const bool early = r.DateValue >= kd_.Pool2Start && r.DateValue < kd_.Rules85End;
        const bool late = individual_ && r.DateValue >= kd_.Apr98;
        if (pool == 2 ? !early : !late) continue;
        // Counted even when output is off, since the caller's choice of totals rows depends on it.
        ++listed;
        if (Out()) {
            rep_->AddText("", 0);
            rep_->AddRightText(r.DateText.Str() + ": ", 0);
            rep_->AddNumber(shareWidth_, shareDecimals_, r.SharesBought);
            rep_->AddText(" shares", 0);
            if (costs) {
                // Skips column 1, and for pool 3 also column 2, to bring the cost under the right
                // heading.
                if (columns_[1]) rep_->AddText("", 0);
                if (!p8285 && columns_[2]) rep_->AddText("", 0);
                AddMoney(r.BasisCost);
            }
            EndLine();
        }
    }
}
