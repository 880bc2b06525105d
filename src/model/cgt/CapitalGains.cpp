// The engine's driver: a security's run from its prepared records through every record in
// calculation order to the holding left at the end, for one security or all of them, with the
// report written or silent.

#include "CapitalGains.h"

#include <algorithm>
#include <cmath>

#include "CgtReturns.h"
#include "CgtText.h"
#include "Dates.h"
#include "Numbers.h"

bool HiddenEngine = false;
double RunTotalCost = 0;
TCGT19Info CGT19Info;

namespace {

// Decimals (at most 3) that a holding shows, trailing zeros ignored.
int DecimalsShown(double value) {
    const std::string text = StripTrailingZeros(FloatToFixed(std::fabs(value), 0, 3));
    const auto point = text.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

} // namespace

TCapGainsTaxReport::TCapGainsTaxReport(TPortfolio& portfolio, TMyReport* report)
    : port_(portfolio), rep_(report) {}

const TTransactionRec& TCapGainsTaxReport::Stored(const TCgtRecord& rec) const {
    static const TTransactionRec none;
    return port_.Transactions->Valid(rec.Slot) ? port_.Transactions->At(rec.Slot) : none;
}

const TCgtRecord& TCapGainsTaxReport::Record(int slot) const {
    static const TCgtRecord none;
    return slot >= 0 && static_cast<size_t>(slot) < work_.size() ? work_[static_cast<size_t>(slot)]
                                                                 : none;
}

const std::vector<int>& TCapGainsTaxReport::SlotsOf(int security) {
    if (!index_.Built()) index_.Build(*port_.Transactions, port_.Securities->Count);
    return index_.SlotsOf(security);
}

void TCapGainsTaxReport::SetKeyDates() {
    const bool company = port_.CompanyPortfolio;
    if (keyDatesOf_ == (company ? 2 : 1)) return;
    keyDatesOf_ = company ? 2 : 1;
    kd_.Feb97 = TextToDay("24Feb97");
    kd_.Mar82 = TextToDay("31Mar82");
    kd_.Pool2Start = TextToDay(company ? "31Mar82" : "06Apr82");
    kd_.Rules85End = TextToDay(company ? "31Mar85" : "06Apr85");
    kd_.Nov93 = TextToDay("29Nov93");
    kd_.LossRelief = TextToDay(company ? "31Mar95" : "05Apr95");
    kd_.Apr98 = TextToDay("06Apr98");
    kd_.Apr00 = TextToDay("06Apr00");
    kd_.Apr08 = TextToDay("06Apr08");
    kd_.Dec17 = TextToDay("31Dec17");
}

void TCapGainsTaxReport::ClearFormFigures() {
    const std::string name = CGT19Info.Name;
    const std::string code = CGT19Info.Code;
    CGT19Info = TCGT19Info{};
    CGT19Info.Name = name;
    CGT19Info.Code = code;
}

void TCapGainsTaxReport::ClearAllFormFigures() {
    CGT19Info.Name.clear();
    CGT19Info.Code.clear();
    ClearFormFigures();
}

std::string TCapGainsTaxReport::ValuationDate(int security) {
    return DayToText(ValuationDay(security));
}

double TCapGainsTaxReport::ValuationDay(int security) {
    const TTransactions& t = *port_.Transactions;
    double day = port_.PriceDate.empty() ? 0 : TextToDay(port_.PriceDate);
    for (int i : SlotsOf(security))
        if (t.At(i).DateValue > day) day = t.At(i).DateValue + 1;
    return day;
}

void TCapGainsTaxReport::CalcSecurity(int security, double toDate, double fromDate) {
    const bool output = OutputOn;
    OutputOn = false;
    port_.Securities->CashFlows.Count = 0;
    port_.Securities->CashFlows.Value = 0;
    RunSilently(security, toDate, fromDate);
    AnnualReturns(security);
    OutputOn = output;
}

void TCapGainsTaxReport::CalcAllSecurities(double toDate, double fromDate) {
    const bool output = OutputOn;
    OutputOn = false;
    TSecurities& s = *port_.Securities;
    for (int i = 1; i <= s.Count; ++i)
        CalcSecurity(i, toDate, fromDate);
    s.CashFlows.Count = 0;
    s.CashFlows.Value = 0;
    // The flows gather over all the runs, so a flow refused in any of them counts.
    bool overflow = false;
    for (int i = 1; i <= s.Count; ++i) {
        RunSilently(i, toDate, fromDate);
        overflow = overflow || flowOverflow_;
    }
    flowOverflow_ = overflow;
    AnnualReturns(0);
    OutputOn = output;
}

// A silent run over a table that does not change between runs (the holding totals) gives the
// same figures every time: the security's fields and working records stay as its first run
// left them, and later runs only add its cash flows and cost lines again.
void TCapGainsTaxReport::RunSilently(int security, double toDate, double fromDate) {
    const bool memo = ReuseOrders && Mirror == TMirrorMode::None && ExcludedTransaction == 0 &&
                      port_.Securities->Valid(security);
    TCashFlows& flows = port_.Securities->CashFlows;
    if (memo && memo_.size() != static_cast<size_t>(port_.Securities->Count + 1))
        memo_.assign(static_cast<size_t>(port_.Securities->Count + 1), {});
    TRunMemo* m = memo ? &memo_[static_cast<size_t>(security)] : nullptr;
    if (m != nullptr && m->Valid && m->ToDate == toDate && m->FromDate == fromDate) {
        flows.Value += m->Value;
        bool refused = false;
        for (size_t k = 0; k < m->Amounts.size() && !refused; ++k)
            refused = !AppendCashFlow(flows, m->Amounts[k], m->Years[k]);
        RunTotalCost += m->Cost;
        flowOverflow_ = m->Overflow || refused;
        return;
    }
    const int count = flows.Count;
    const double value = flows.Value;
    const double cost = RunTotalCost;
    CalculateSecurity(security, 0, 0, false, false, toDate, fromDate);
    if (m == nullptr) return;
    m->Valid = true;
    m->ToDate = toDate;
    m->FromDate = fromDate;
    m->Amounts.assign(flows.Amount.begin() + count, flows.Amount.begin() + flows.Count);
    m->Years.assign(flows.Years.begin() + count, flows.Years.begin() + flows.Count);
    m->Value = flows.Value - value;
    m->Cost = RunTotalCost - cost;
    m->Overflow = flowOverflow_;
}

double TCapGainsTaxReport::IndexationOfSecurity(int security, double toDate, double fromDate) {
    const bool output = OutputOn;
    OutputOn = false;
    uplift_ = 0;
    CalculateSecurity(security, 0, 0, false, false, toDate, fromDate);
    OutputOn = output;
    return uplift_;
}

void TCapGainsTaxReport::CalculateSecurity(int security, int event, double lossForward,
                                           bool taperOption, bool lossOption, double toDate,
                                           double fromDate) {
    if (!port_.Securities->Valid(security)) return;
    sec_ = security;
    event_ = port_.Transactions->Valid(event) ? event : 0;
    lossForward_ = lossForward;
    taperOption_ = taperOption;
    lossOption_ = lossOption;
    toDate_ = toDate;
    fromDate_ = fromDate;
    if (!ReuseOrders || !index_.Built()) index_.Build(*port_.Transactions, port_.Securities->Count);
    priceDay_ = port_.PriceDate.empty() ? 0 : TextToDay(port_.PriceDate);
    valuationDay_ = toDate != NoDateLimit ? toDate : ValuationDay(sec_);
    ownDate_.clear();
    const bool ownDate = NeedsOwnDateFigures();
    if (ownDate) WorkOwnDateFigures();
    Run();
    prepared_.Valid = false;
    if (ownDate) KeepOwnDateFigures();
}

void TCapGainsTaxReport::Run() {
    Prepare(toDate_);
    if (keepPrepared_) {
        KeepPreparedRecords();
        keepPrepared_ = false;
    }
    PreScan();
    // A transfer copies at most one record for each record of the security; when the
    // receiving portfolio has no room for that many, nothing is copied and the caller is told.
    if (Mirror == TMirrorMode::Add && MirrorTarget != nullptr &&
        MirrorTarget->Transactions->Count + static_cast<int>(myPos_.size()) > MaxTransactions)
        MirrorFull = true;
    if (Out()) {
        ReportHeader();
        ColumnHeadings();
        ColumnWidthsLine();
    }
    MainLoop();
    EndOfRun();
}

bool TCapGainsTaxReport::AfterEvent(const TCgtRecord& rec) const {
    if (event_ == 0) return false;
    const TTransactionRec& e = port_.Transactions->At(event_);
    return rec.DateValue > e.DateValue ||
           (rec.DateValue == e.DateValue && rec.TimeCode > e.TimeCode);
}

bool TCapGainsTaxReport::SkipRecord(int pos, const TCgtRecord& rec) const {
    const int i = OrderAt(pos);
    if (rec.SecurityNo != sec_ || i == ExcludedTransaction || rec.DateValue > toDate_) return true;
    const bool after = AfterEvent(rec) || (ownDatePass_ && rec.DateValue >= kd_.Apr08);
    return after && depth_ == 0 && thirtyDay_.Count == 0;
}

void TCapGainsTaxReport::PreScan() {
    double holding = 0;
    int digits = 0;
    lastDisposal_ = 0;
    for (int pos : myPos_) {
        const TCgtRecord& rec = W(OrderAt(pos));
        if (rec.SecurityNo != sec_ || OrderAt(pos) == ExcludedTransaction ||
            rec.DateValue > toDate_ || AfterEvent(rec))
            continue;
        holding += rec.Shares;
        // The widths of the share numbers matter to the report only.
        if (Out()) {
            if (std::fabs(holding) >= 1)
                digits = std::max(digits, static_cast<int>(std::log10(std::fabs(holding))) + 1);
            shareDecimals_ = std::max(shareDecimals_, DecimalsShown(holding));
        }
        SetColumnFlags(rec.DateValue);
        if (LetterIn(rec.TypeLetter, "SLATK")) lastDisposal_ = OrderAt(pos);
    }
    if (event_ == 0 && priceDay_ != 0) SetColumnFlags(priceDay_);
    FinishColumnFlags();
    shareWidth_ = std::max(5, digits + 1 + (shareDecimals_ > 0 ? shareDecimals_ + 1 : 0));
    mergeRuledOut_ = !columns_[1] && !columns_[2] && !columns_[3];
}

void TCapGainsTaxReport::MainLoop() {
    bool prevMoved = false;
    bool prevTransferred = false;
    // Records of other securities are skipped in any case, so only the security's own are
    // walked.
    for (int pos : myPos_) {
        const int i = OrderAt(pos);
        const TCgtRecord& rec = W(i);
        if (SkipRecord(pos, rec)) {
            // Left out of this run (after its event): the gain stored by a run that reached
            // the record stays.
            W(i).UnindexedGain = port_.Transactions->At(i).UnindexedGain;
            continue;
        }
        const bool moved = rec.Moved();
        const bool transferred = rec.Transferred();
        if (depth_ > 0 && levels_[static_cast<size_t>(depth_)].Date > rec.DateValue) ++blockLines_;
        nextAfter08_ = false;
        prev_ = cur_;
        cur_ = rec;
        curIndex_ = i;
        holdingBefore_ = pools_.Shares();
        // A deeper level opened after its successor's own records brings that holding up to
        // the level's event before setting it aside.
        const int opens = FirstLevelToOpen(rec);
        if (opens > 1)
            acqDate_ = levels_[static_cast<size_t>(opens)].Date;
        else
            acqDate_ = (moved && prevMoved) || (transferred && prevTransferred) ? rec.DateValue
                                                                                : rec.EffectiveDate;
        curPos_ = pos;
        if (transferred && !prevTransferred && pools_.Shares() > 1e-6) {
            // The holding already here is brought up to the transfer, rebasing included, before
            // the carried-in history is worked beside it from its own, earlier dates.
            cur_.DateValue = rec.EffectiveDate;
            Rebase31Mar82();
            cur_.DateValue = rec.DateValue;
        }
        Rebase31Mar82();
        FlagTenDayPurchase();
        FindTenDayPurchase();
        if (!transferred) {
            RejoinTransferredPools();
            // The carried-in history ends here; its counterpart record closes the block itself.
            if (transferBlock_ && rec.TypeLetter != 't') CloseTransferBlock();
        }
        IndexPools();
        smallIsDisposal_ = SmallDisposalIsDisposal();

        if (opens > 0) OpenPredecessorBlock();
        if (transferred && !prevTransferred) OpenTransferBlock();
        if (depth_ > 0 && rec.DateValue >= levels_[static_cast<size_t>(depth_)].Date)
            ClosePredecessorBlock();
        BlankLine();
        if (lastStatusChange_ == 0) lastStatusChange_ = std::max(cur_.DateValue, kd_.Apr98);

        HandleRecord();
        MergeAfterRecord();
        if (consolidationRatio_ != 0 && completedHere_ && LetterIn(cur_.TypeLetter, "BD")) {
            const int p = PoolOfDate(cur_.DateValue);
            pools_.Number[static_cast<size_t>(p)] *= consolidationRatio_;
            // With no sale waiting any longer the pools count new shares again, and so do
            // later purchases.
            if (sameDay_.Count == 0 && thirtyDay_.Count == 0) consolidationRatio_ = 0;
        }
        PoolStatement(partLine_);
        if (cur_.TypeLetter == 'K') CloseHolding();
        if (!ownDatePass_) poolsAt_.push_back({i, rec.DateValue, pools_});
        if ((moved && (!prevMoved || opens > 0)) || (transferred && !prevTransferred))
            indexedTo_ = cur_.DateValue;
        firstRecord_ = false;
        prevMoved = moved;
        prevTransferred = transferred;
    }
}

void TCapGainsTaxReport::HandleRecord() {
    completedHere_ = false;
    partLine_ = false;
    switch (cur_.TypeLetter) {
    case 'B':
    case 'D':
        AcquireIntoPool();
        PurchaseLine();
        if (consolidationRatio_ != 0) ConsolidationNote();
        break;
    case 'k':
    case 'e':
        HandleTakenOverFrom();
        break;
    case 'E':
        HandleDemerger();
        break;
    case 'C':
    case 'F':
        HandleScrip();
        break;
    case 'N':
        HandleConsolidation();
        break;
    case 'R':
    case 'P':
    case 'M':
        HandleRightsAndPayments();
        break;
    case 'Q':
        HandleEqualisation();
        break;
    case 't':
        HandleTransferredIn();
        break;
    case 'X':
        HandleNameChange();
        break;
    case 'Y':
    case 'Z':
        HandleAssetStatus();
        break;
    default:
        break;
    }
    started_ = false;
    DisposalLoop();
    if (cur_.TypeLetter == 'K') HandleTakeover();
}

bool TCapGainsTaxReport::IsDisposalNow() const {
    if (LetterIn(cur_.TypeLetter, "STAL")) return true;
    return cur_.TypeLetter == 'K' && Stored(cur_).Ratios[RatioCashProportion] > 1e-6;
}

void TCapGainsTaxReport::DisposalLoop() {
    // An entry ends just past its last matched purchase. The sale falls due once that purchase
    // is in the pools, before a later acquisition, which the sale must not share in, joins them.
    const auto isDue = [&](const TMatchEntry& entry) { return entry.EndPos - 1 <= curPos_; };
    bool dueBefore = false;
    for (;;) {
        // Of the sales due, the earliest is worked out first.
        int due = 0;
        int dueAt = 0;
        for (int k = 1; k <= sameDay_.Count; ++k) {
            const TMatchEntry& e = sameDay_.Entries[static_cast<size_t>(k)];
            if (isDue(e) && (due == 0 || e.SalePos < dueAt)) {
                due = k;
                dueAt = e.SalePos;
            }
        }
        if (due != 0) sameDay_.SwapToFront(due);
        if (thirtyDay_.Count > 0 && isDue(thirtyDay_.First()) &&
            (due == 0 || thirtyDay_.First().SalePos < dueAt))
            due = -1;
        if (due != 0) {
            if (dueBefore) PoolStatement(false);
            const TCgtRecord own = cur_;
            const int ownIndex = curIndex_;
            const int sale = due > 0 ? sameDay_.First().Sale : thirtyDay_.First().Sale;
            cur_ = W(sale);
            curIndex_ = sale;
            CompleteDisposal(true);
            for (int k = sameDay_.Count; k >= 1; --k)
                if (sameDay_.Entries[static_cast<size_t>(k)].Sale == sale) sameDay_.Delete(k);
            for (int k = thirtyDay_.Count; k >= 1; --k)
                if (thirtyDay_.Entries[static_cast<size_t>(k)].Sale == sale) thirtyDay_.Delete(k);
            cur_ = own;
            curIndex_ = ownIndex;
            completedHere_ = true;
            dueBefore = true;
            if (mergePending_) MergeAfterRecord();
            continue;
        }
        if (!IsDisposalNow() || started_ || curIndex_ == 0) return;
        started_ = true;
        if (cur_.TypeLetter == 'S') BuildMatchLists();
        const auto hasEntry = [&](const TMatchList& list) {
            for (int k = 1; k <= list.Count; ++k)
                if (list.Entries[static_cast<size_t>(k)].Sale == curIndex_) return true;
            return false;
        };
        if (sameDay_.Count > 0 && sameDay_.Last().Sale == curIndex_ && isDue(sameDay_.Last())) {
            sameDay_.SwapToFront(sameDay_.Count);
            continue;
        }
        partLine_ = hasEntry(sameDay_) || hasEntry(thirtyDay_);
        if (partLine_) {
            DisposalLine(true, false);
            pendingHolding_ = holdingBefore_ + cur_.Shares;
            return;
        }
        CompleteDisposal(false);
        return;
    }
}

void TCapGainsTaxReport::CompleteDisposal(bool due) {
    DisposalLine(false, due);
    SmallDisposalNote();
    EvaluateDisposal(curIndex_, event_ != 0 && event_ == lastDisposal_ && curIndex_ == event_);
    if (!ownDatePass_) AddCashFlows(sec_);
    // What the day's acquisitions kept for this disposal is free from now on.
    if (cur_.TypeLetter == 'S')
        for (int pos : myPos_) {
            TCgtRecord& r = W(OrderAt(pos));
            if (r.DateValue == cur_.DateValue) r.Reserved = 0;
        }
    // From a nil holding the report starts again, and so do the form's figures: they describe
    // the history the report shows.
    if (Out() && StartFromNil && pools_.Shares() <= 5e-4 && (event_ == 0 || curIndex_ < event_)) {
        rep_->ClearBody();
        ColumnWidthsLine();
        ClearFormFigures();
    }
    if (pools_.Shares() > 5e-4) CGT19Info.RemainingHolding = true;
}

void TCapGainsTaxReport::CloseHolding() {
    pools_.Clear();
    for (int pos : myPos_) {
        if (pos >= curPos_) break;
        TCgtRecord& r = W(OrderAt(pos));
        r.SharesBought = 0;
        r.BasisPrice = 0;
        r.BasisCost = 0;
    }
}

void TCapGainsTaxReport::EndOfRun() {
    RejoinTransferredPools();
    if (transferBlock_) CloseTransferBlock();
    // Sales still waiting for a later purchase of a thirty-day match are completed with what
    // was matched; a purchase that is the security's last record would otherwise leave them
    // unevaluated and count the sold shares as still held.
    if (sameDay_.Count > 0 || thirtyDay_.Count > 0) {
        curPos_ = EndPosition();
        curIndex_ = 0;
        started_ = true;
        completedHere_ = false;
        DisposalLoop();
        // With no purchase to settle them at, the sales leave pools still counted in shares
        // from before a consolidation that came while they waited: all of them take its ratio.
        if (consolidationRatio_ != 0 && completedHere_) {
            for (size_t p = 1; p <= 4; ++p)
                pools_.Number[p] *= consolidationRatio_;
            consolidationRatio_ = 0;
        }
    }
    const double holding = pools_.Shares();
    if (event_ == 0 && !ownDatePass_ && std::fabs(holding) > 5e-4) ValueHolding();
    if (Out() && std::fabs(holding) > 5e-4) {
        SkipColumns(4);
        AddPoolRules(2);
        EndLine();
    }
    if (Out()) rep_->FrozenColumns = 4;

    UnfoldSameDaySales();
    GatherTakenOverHistory();
    TTransactions& t = *port_.Transactions;
    const auto copyBack = [&](int i) {
        const TCgtRecord& w = W(i);
        if (w.HoldingSecurityNo == sec_ && w.SecurityNo == sec_)
            t.At(i).UnindexedGain = w.UnindexedGain;
    };
    for (int pos : myPos_)
        copyBack(OrderAt(pos));
    for (const std::vector<int>& day : folded_)
        for (int i : day)
            copyBack(i);
    for (size_t k = 0; k < backupSlots_.size(); ++k)
        W(backupSlots_[k]) = backup_[k];
}

void TCapGainsTaxReport::ValueHolding() {
    const TSecurityRec& rec = secRec();
    prev_ = cur_;
    curIndex_ = 0;
    curPos_ = EndPosition();
    holdingBefore_ = pools_.Shares();
    cur_ = TCgtRecord{};
    cur_.SecurityNo = sec_;
    cur_.HoldingSecurityNo = sec_;
    cur_.TypeLetter = 'S';
    cur_.Shares = -holdingBefore_;
    cur_.DateText = endText_;
    cur_.DateValue = valuationDay_;
    cur_.EffectiveDate = cur_.DateValue;
    cur_.Price = rec.Price;
    cur_.Cost = priceDivisor_ != 0 ? cur_.Shares * rec.Price / priceDivisor_ : 0;
    acqDate_ = valuationDay_;
    if (depth_ > 0 && cur_.DateValue >= levels_[static_cast<size_t>(depth_)].Date)
        ClosePredecessorBlock();
    Rebase31Mar82();
    FlagTenDayPurchase();
    FindTenDayPurchase();
    IndexPools();
    uplift_ = pools_.TotalCost() - pools_.TotalUncost();
    HoldingLine(rec.Price);
    smallIsDisposal_ = true;
    EvaluateDisposal(0, true);
}
