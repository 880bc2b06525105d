// Preparing a run: the engine's state made fresh, and the records it works on, those of the
// security and those its predecessors' histories bring, in calculation order, with a day's
// sales folded into one disposal. The records prepared for a silent pass are kept for the run
// that follows it; at the end of a run the folded sales take their parts again.

#include <algorithm>
#include <utility>
#include <vector>

#include "CapitalGains.h"
#include "CgtText.h"
#include "Dates.h"
#include "PresentationSettings.h"

void TCapGainsTaxReport::Prepare(double toDate) {
    TSecurityRec& rec = secRec();
    if (Out()) {
        ClearAllFormFigures();
        CGT19Info.Name = rec.Name.Str();
        CGT19Info.Code = rec.Code.Str();
    }
    port_.Securities->ClearResults(sec_);
    individual_ = !port_.CompanyPortfolio;
    cgtScale_ = individual_ ? port_.CgtScaleOf(sec_) : 1;
    SetKeyDates();
    // The valuation date's text stands in the report only.
    endText_ = Out() ? DayToText(valuationDay_) : std::string();
    endDay_ = event_ > 0 ? port_.Transactions->At(event_).DateValue : valuationDay_;
    after08_ = endDay_ >= kd_.Apr08 && !ownDatePass_;
    moneyWidth_ = ReportMargins.ValueDigits + 4;

    results_.clear();
    poolsAt_.clear();
    sameDay_.Clear();
    thirtyDay_.Clear();
    tenDayPos_ = 0;
    tenDayFlag_ = merged_ = mergeRuledOut_ = mergePending_ = nextAfter08_ = false;
    partLine_ = partPaymentFlag_ = indexFromIndexedTo_ = false;
    consolidationRatio_ = 0;
    pendingHolding_ = 0;
    matchOverflow_ = levelOverflow_ = flowOverflow_ = false;
    lastBlank_ = false;
    firstLine_ = firstRecord_ = true;
    depth_ = blockLines_ = 0;
    levels_ = {};
    lastClosed_ = TPredecessorLevel{};
    transferInDate_.clear();
    transferSaved_.Clear();
    transferOpen_ = false;
    transferBlock_ = false;
    transferFile_.clear();

    priceDivisor_ = rec.PriceDivisor;
    currency_ = port_.Currencies->MainSymbol();
    priceUnit_ = port_.Currencies->PriceSymbol(priceDivisor_ == 1 ? 1 : 2);
    assetStatus_ = assetKind_ = port_.CgtScaleOf(sec_);
    nonBusDays_ = busDays_ = lastStatusChange_ = 0;
    busFraction_ = 0;
    nonBusFraction_ = 1;
    TPortfolio::ClearGainFields(rec);

    pools_.Clear();
    shareWidth_ = 5;
    shareDecimals_ = 0;
    columns_ = {};
    firstPurchase_ = indexedTo_ = acqDate_ = 0;
    latestPurchase_ = 0;
    cur_ = prev_ = TCgtRecord{};
    curIndex_ = curPos_ = 0;
    uplift_ = 0;
    if (prepared_.Valid)
        RestorePreparedRecords();
    else
        PrepareRecords(toDate);
}

// The run's records: the security's and those its predecessors' histories bring, moved to it,
// in calculation order, with a day's sales made one and a day's acquisitions kept for them.
void TCapGainsTaxReport::PrepareRecords(double toDate) {
    BuildPredecessorChain(event_, toDate);
    PrepareWorkingCopy();
    // Deepest level first: an older predecessor's records reach the security through each
    // successor in turn.
    for (int k = depth_; k >= 1; --k) {
        const TPredecessorLevel& level = levels_[static_cast<size_t>(k)];
        for (int pos = 1; pos <= Count(); ++pos) {
            const TCgtRecord& r = W(OrderAt(pos));
            if (r.SecurityNo == level.Successor && LetterIn(r.TypeLetter, "ke") &&
                r.DateValue <= toDate && Stored(r).Successors[1] == level.Predecessor)
                MovePredecessorTransactions(r);
        }
    }
    OrderRunRecords(run_, 1, work_);
    if (chainSecurities_.size() > 1) OrderChainRecords();
    CollectPositions();
    FoldSameDaySales();
    MarkSameDayMatches();
}

void TCapGainsTaxReport::KeepPreparedRecords() {
    TPrepared& p = prepared_;
    p.Valid = true;
    p.Run = run_;
    p.Positions = myPos_;
    p.Records.clear();
    for (size_t k = 1; k < run_.size(); ++k)
        p.Records.push_back(W(run_[k]));
    p.Folded = folded_;
    p.Levels = levels_;
    p.Depth = depth_;
    p.Chain = chainSecurities_;
    p.LevelOverflow = levelOverflow_;
    p.Event = event_;
    p.BackupSlots = backupSlots_;
    p.Backup = backup_;
}

void TCapGainsTaxReport::RestorePreparedRecords() {
    const TPrepared& p = prepared_;
    run_ = p.Run;
    myPos_ = p.Positions;
    for (size_t k = 1; k < run_.size(); ++k)
        W(run_[k]) = p.Records[k - 1];
    folded_ = p.Folded;
    levels_ = p.Levels;
    depth_ = p.Depth;
    chainSecurities_ = p.Chain;
    levelOverflow_ = p.LevelOverflow;
    event_ = p.Event;
    backupSlots_ = p.BackupSlots;
    backup_ = p.Backup;
}

// A day's sales of a security are one disposal: the last of them carries the day's shares and
// proceeds, and the others stand aside until the end of the run, when each takes its part of
// the gains.
void TCapGainsTaxReport::FoldSameDaySales() {
    folded_.clear();
    const auto sameDay = [](const TCgtRecord& a, const TCgtRecord& b) {
        return a.DateValue == b.DateValue && a.EffectiveDate == b.EffectiveDate &&
               a.HoldingSecurityNo == b.HoldingSecurityNo && a.TransferMark == b.TransferMark;
    };
    for (size_t k = 0; k < myPos_.size(); ++k) {
        TCgtRecord& first = W(OrderAt(myPos_[k]));
        if (first.TypeLetter != 'S' || first.FoldedInto != 0) continue;
        std::vector<int> day{first.Slot};
        for (size_t j = k + 1; j < myPos_.size(); ++j) {
            const TCgtRecord& r = W(OrderAt(myPos_[j]));
            if (r.DateValue != first.DateValue) break;
            if (r.TypeLetter == 'S' && sameDay(r, first)) day.push_back(r.Slot);
        }
        if (day.size() < 2) continue;
        TCgtRecord& lead = W(day.back());
        double shares = 0, cost = 0, value = 0;
        for (int i : day) {
            const TCgtRecord& r = W(i);
            shares += r.Shares;
            cost += r.Cost;
            value += r.Shares * r.Price;
            if (i != lead.Slot) W(i).FoldedInto = lead.Slot;
        }
        lead.Shares = shares;
        lead.Cost = cost;
        lead.Price = shares != 0 ? value / shares : 0;
        folded_.push_back(day);
        if (std::find(day.begin(), day.end(), event_) != day.end()) event_ = lead.Slot;
    }
    if (folded_.empty()) return;
    std::erase_if(myPos_, [&](int pos) { return W(OrderAt(pos)).FoldedInto != 0; });
}

// The new shares of a takeover or demerger stand for the old security's acquisitions worked
// through in this run: once the run is over, the counterpart record takes what those still hold
// (shares, cost and price basis), so that the holding totals, which read the security's own
// records, count them.
void TCapGainsTaxReport::GatherTakenOverHistory() {
    const TPredecessorLevel& level = levels_[1];
    for (int pos : myPos_) {
        TCgtRecord& event = W(OrderAt(pos));
        if (event.Moved() || !LetterIn(event.TypeLetter, "ke") || event.DateValue != level.Date ||
            Stored(event).Successors[1] != level.Predecessor)
            continue;
        double shares = 0, cost = 0, basis = 0;
        bool any = false;
        for (int other : myPos_) {
            const TCgtRecord& r = W(OrderAt(other));
            if (!r.Moved() || r.EffectiveDate != event.DateValue) continue;
            any = true;
            if (r.SharesBought <= 0 || LetterIn(r.TypeLetter, "STLAEK")) continue;
            shares += r.SharesBought;
            cost += r.BasisCost;
            basis += r.BasisPrice * r.SharesBought;
        }
        if (!any) continue;
        event.SharesBought = shares;
        event.BasisCost = cost;
        event.BasisPrice = shares != 0 ? basis / shares : 0;
    }
}

// Each sale of a day takes its part, by shares, of the cost of the day's disposal.
void TCapGainsTaxReport::UnfoldSameDaySales() {
    for (const std::vector<int>& day : folded_) {
        TCgtRecord& lead = W(day.back());
        const double unindexedCost = -lead.Cost - lead.UnindexedGain;
        const double allowableCost = -lead.Cost - lead.AllowableGain;
        const double shares = lead.Shares;
        for (int i : day) {
            TCgtRecord& r = W(i);
            const TTransactionRec& stored = Stored(r);
            const double part = shares != 0 ? stored.Shares / shares : 0;
            r.Shares = stored.Shares;
            r.Cost = stored.Cost;
            r.Price = stored.Price;
            r.UnindexedGain = -r.Cost - unindexedCost * part;
            r.AllowableGain = -r.Cost - allowableCost * part;
            r.FoldedInto = 0;
        }
    }
}

// The run works on fresh records of the security and of the predecessors whose histories it
// carries; the predecessors' own figures are put back at the end of the run.
void TCapGainsTaxReport::PrepareWorkingCopy() {
    const TTransactions& t = *port_.Transactions;
    if (work_.size() != static_cast<size_t>(t.Count + 1))
        work_.resize(static_cast<size_t>(t.Count + 1));
    backupSlots_.clear();
    backup_.clear();
    run_.assign(1, 0);
    std::vector<int> securities{sec_};
    for (int s : chainSecurities_)
        if (s > 0 && std::find(securities.begin(), securities.end(), s) == securities.end())
            securities.push_back(s);
    for (int s : securities)
        for (int i : SlotsOf(s)) {
            if (s != sec_) {
                backupSlots_.push_back(i);
                backup_.push_back(W(i));
            }
            W(i) = MakeCgtRecord(t.At(i), i);
            run_.push_back(i);
        }
}

// The moved records of a chain all stand at the latest event. Among them each security's
// history keeps the order of its own calculation: a middle security's own records by their
// own dates, and its predecessor's history together at that predecessor's event, so that its
// own holding is set aside while the history is worked.
void TCapGainsTaxReport::OrderChainRecords() {
    const int levels = static_cast<int>(chainSecurities_.size());
    const auto key = [&](int i) {
        const TCgtRecord& r = W(i);
        const int level = HomeLevel(r.HoldingSecurityNo);
        std::vector<double> k;
        for (int j = 2; j <= level; ++j)
            k.push_back(levels_[static_cast<size_t>(j)].Date);
        // The deepest history stands by its records' dates, as in its successor's calculation.
        if (level < levels) k.push_back(MakeCgtRecord(Stored(r), i).EffectiveDate);
        k.push_back(r.DateValue);
        k.push_back(r.TimeCode);
        return k;
    };
    std::vector<int> positions;
    std::vector<std::pair<std::vector<double>, int>> moved;
    for (int pos = 1; pos <= Count(); ++pos) {
        const int i = OrderAt(pos);
        const TCgtRecord& r = W(i);
        if (r.SecurityNo != sec_ || r.HoldingSecurityNo == sec_) continue;
        positions.push_back(pos);
        moved.emplace_back(key(i), i);
    }
    // Records alike in every key keep the order the sort gave them.
    std::stable_sort(moved.begin(), moved.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t n = 0; n < positions.size(); ++n)
        run_[static_cast<size_t>(positions[n])] = moved[n].second;
}

void TCapGainsTaxReport::CollectPositions() {
    myPos_.clear();
    for (int pos = 1; pos <= Count(); ++pos) {
        const int i = OrderAt(pos);
        const TCgtRecord& r = W(i);
        if (r.SecurityNo == sec_ && i != ExcludedTransaction && r.DateValue <= toDate_)
            myPos_.push_back(pos);
    }
}
