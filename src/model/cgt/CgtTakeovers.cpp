// Takeovers and demergers: the old security's cost leaves its pools; the new security works
// through the old security's history first, in italics, and converts the resulting pools into
// its own terms. Chains of such events are followed up to 10 levels back.

#include <algorithm>
#include <cmath>
#include <string>

#include "CapitalGains.h"
#include "CgtText.h"
#include "Dates.h"
#include "Numbers.h"

namespace {

// On a 'k' or 'e' record the indexation allowance carried with the cost is kept as the second
// amount's excess over the net amount, so older files (second amount equal to the net amount)
// carry none.
double IndexationCarried(const TCgtRecord& rec) {
    return rec.SecondAmount > rec.Cost ? rec.SecondAmount - rec.Cost : 0;
}

std::string Units(double n, const char* one, const char* many) {
    const std::string text = NumberWithout0(n, 6, false);
    return text + (text == "1" ? one : many);
}

std::string ProportionNumber(double p) {
    const std::string text = NumberWithout0(p, 6, false);
    return text == "1" ? "1.0" : text;
}

std::string ProportionText(double p) {
    return ProportionNumber(p) + " (" + NumberWithout0(p * 100, 4, false) + "%).";
}

double Ratio(double a, double b) {
    return b != 0 ? a / b : 0;
}

} // namespace

void TCapGainsTaxReport::BuildPredecessorChain(int event, double toDate) {
    depth_ = 0;
    chainSecurities_.clear();
    const TTransactions& t = *port_.Transactions;
    int current = sec_;
    const TTransactionRec* eventRec = event > 0 ? &t.At(event) : nullptr;
    // The chain's records, newest first: every 'k' or 'e' record of the current security
    // opens a level and makes its predecessor the current security.
    bool more = true;
    while (more) {
        more = false;
        const std::vector<int>& slots = SlotsOf(current);
        for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
            const TTransactionRec& r = t.At(*it);
            if (!LetterIn(r.TypeLetter, "ke") || r.DateValue > toDate) continue;
            if (depth_ > 0 && r.DateValue > levels_[static_cast<size_t>(depth_)].Date) continue;
            if (eventRec != nullptr &&
                (r.DateValue > eventRec->DateValue ||
                 (r.DateValue == eventRec->DateValue && r.TimeCode > eventRec->TimeCode)))
                continue;
            if (depth_ >= MaxPredecessorLevels) {
                levelOverflow_ = true;
                return;
            }
            TPredecessorLevel& level = levels_[static_cast<size_t>(++depth_)];
            level = TPredecessorLevel{};
            level.Date = r.DateValue;
            level.Successor = current;
            level.Predecessor = r.Successors[1];
            level.Proportion = r.Ratios[RatioProportion(1)];
            level.OldPerUnit = r.Ratios[RatioQuantity(0)];
            level.NewPerUnit = r.Ratios[RatioQuantity(1)];
            level.Kind = r.TypeLetter;
            current = level.Predecessor;
            chainSecurities_.push_back(current);
            // Earlier events of the predecessor come before this one in the order.
            more = current != sec_ && current > 0 &&
                   std::find(chainSecurities_.begin(), chainSecurities_.end() - 1, current) ==
                       chainSecurities_.end() - 1;
            break;
        }
    }
}

// Moves the predecessor's records dated before the event to the successor. The driver moves
// the deepest level of a chain first, so an older predecessor's records arrive here already
// under this predecessor.
void TCapGainsTaxReport::MovePredecessorTransactions(const TCgtRecord& rec) {
    const int predecessor = Stored(rec).Successors[1];
    // The successor's run reads prices in its own unit: a predecessor priced in pounds taken
    // over into one priced in pence brings its prices over in pence.
    const TSecurities& s = *port_.Securities;
    const int from =
        s.Valid(predecessor) ? s.Records[static_cast<size_t>(predecessor)].PriceDivisor : 0;
    const int to =
        s.Valid(rec.SecurityNo) ? s.Records[static_cast<size_t>(rec.SecurityNo)].PriceDivisor : 0;
    const double unit = from > 0 && to > 0 ? static_cast<double>(to) / from : 1;
    for (int pos = 1; pos <= Count(); ++pos) {
        TCgtRecord& r = W(OrderAt(pos));
        // A demerger in the predecessor's history comes along, since it took part of the cost
        // that the event carries; a takeover of the predecessor ended that holding.
        if (r.SecurityNo != predecessor || r.TypeLetter == 'K' || r.DateValue >= rec.DateValue)
            continue;
        r.SecurityNo = rec.SecurityNo;
        r.EffectiveDate = rec.DateValue;
        r.MovedMark = 'O';
        r.Price *= unit;
        r.BasisPrice *= unit;
    }
}

// The level of a chain whose predecessor a record came from: 0 for the security's own records,
// -1 for a security off the chain.
int TCapGainsTaxReport::HomeLevel(int home) const {
    if (home == sec_) return 0;
    const auto it = std::find(chainSecurities_.begin(), chainSecurities_.end(), home);
    return it == chainSecurities_.end() ? -1 : static_cast<int>(it - chainSecurities_.begin()) + 1;
}

// The outermost level that a moved record opens: the levels down to the one its history came
// from; 0 when they are all open already.
int TCapGainsTaxReport::FirstLevelToOpen(const TCgtRecord& rec) const {
    if (rec.SecurityNo == rec.HoldingSecurityNo) return 0;
    const int last = std::min(HomeLevel(rec.HoldingSecurityNo), depth_);
    for (int k = 1; k <= last; ++k)
        if (!levels_[static_cast<size_t>(k)].Opened) return k;
    return 0;
}

void TCapGainsTaxReport::ConvertPredecessorTransactions(const TCgtRecord& rec) {
    const TTransactionRec& terms = Stored(rec);
    const double old = terms.Ratios[RatioQuantity(0)];
    const double g = old != 0 ? terms.Ratios[RatioQuantity(1)] / old : 0;
    const double h = terms.Ratios[RatioProportion(1)];
    // The predecessor's history takes the terms, with what reached it from further back (already
    // in the predecessor's terms); the successor's own records in a chain keep theirs.
    const int level = HomeLevel(terms.Successors[1]);
    for (int pos : myPos_) {
        TCgtRecord& r = W(OrderAt(pos));
        if (LetterIn(r.TypeLetter, "EK") || r.SecurityNo == r.HoldingSecurityNo ||
            HomeLevel(r.HoldingSecurityNo) < level || r.DateValue >= rec.DateValue)
            continue;
        r.Price = g != 0 ? r.Price * h / g : 0;
        r.Shares *= g;
        r.Cost *= h;
        r.SharesBought *= g;
        r.BasisPrice = g != 0 ? r.BasisPrice * h / g : 0;
        r.BasisCost *= h;
        r.UnindexedGain *= h;
        r.BankFile = "-";
        r.MovedMark = '-';
    }
}

void TCapGainsTaxReport::PredecessorBlockText(const TPredecessorLevel& level, bool opening) {
    const bool demerger = level.Kind == 'e';
    const std::string from = std::string(port_.SecurityName(level.Predecessor));
    const std::string to = std::string(port_.SecurityName(level.Successor));
    const std::string in = "    ";
    DashedLine(0, '-', shareWidth_ + 60, " ");
    TextLine(0, in + (demerger ? "Demerger from:  " : "Takeover of:  ") + from);
    TextLine(0, in + (demerger ? "Demerger to    :  " : "Takeover by:  ") + to);
    if (opening)
        TextLine(0,
                 in + (demerger ? "Demerger date:  " : "Takeover date:  ") + DayToText(level.Date));
    TextLine(0, "");
    const std::string word = demerger ? "demerger" : "takeover";
    TextLine(0, in + "The " + word + " gives " +
                    Units(level.NewPerUnit, " new share", " new shares") + " for every " +
                    Units(level.OldPerUnit, " existing share", " existing shares") + ".");
    TextLine(0, in + (demerger ? "The demerged" : "The taken over") +
                    " proportion of the cost is " + ProportionText(level.Proportion));
    TextLine(0, "");
    TextLine(0, in + (opening ? "The following" : "The previous") +
                    " transaction(s) are transaction(s) in");
    TextLine(0, in + from + " that were made before the " + word + ".");
    DashedLine(0, '-', shareWidth_ + 60, " ");
}

void TCapGainsTaxReport::OpenPredecessorBlock() {
    if (Out() && levelOverflow_ && !levels_[1].Opened) {
        BlankLine();
        TextLine(1, "NB: Too many earlier takeovers and demergers: only the latest " +
                        std::to_string(MaxPredecessorLevels) + " are followed.");
    }
    // The levels open down to the one the current record's history came from; a middle
    // security's own records stand before its predecessor's history.
    const int last = std::min(HomeLevel(cur_.HoldingSecurityNo), depth_);
    for (int k = 1; k <= last; ++k) {
        TPredecessorLevel& level = levels_[static_cast<size_t>(k)];
        if (level.Opened) continue;
        if (Out()) {
            BlankLine();
            rep_->ChangeItalicBlock(true);
            if (!firstLine_) {
                rep_->EndLine();
                rep_->EndLine();
            }
            PredecessorBlockText(level, true);
        }
        level.Opened = true;
        blockLines_ = 0;
        // The successor's holding so far is set aside; its predecessor's history is worked in
        // fresh pools.
        level.Saved = pools_;
        pools_.Clear();
    }
}

void TCapGainsTaxReport::ClosePredecessorBlock() {
    if (depth_ <= 0) return;
    lastClosed_ = levels_[static_cast<size_t>(depth_)];
    --depth_;
    if (!Out()) return;
    // A predecessor without records in the file opened no block, so there is none to close.
    if (lastClosed_.Opened) {
        BlankLine();
        rep_->ChangeItalicBlock(true);
        PredecessorBlockText(lastClosed_, false);
        rep_->EndLine();
        rep_->EndLine();
        // The block of an outer level, whose history goes on after this one, is still open.
        rep_->ChangeItalicBlock(PredecessorBlockOpen());
    }
    if (After08Run() && StartFromNil) {
        rep_->ClearBody();
        ColumnWidthsLine();
    }
}

bool TCapGainsTaxReport::PredecessorBlockOpen() const {
    for (int k = 1; k <= depth_; ++k)
        if (levels_[static_cast<size_t>(k)].Opened) return true;
    return false;
}

void TCapGainsTaxReport::ScaleEarlierCosts(double factor) {
    // A predecessor's demerger touches only the predecessor's history (with what reached it
    // from further back), not the holdings saved beside it; likewise a demerger in a history
    // carried in by a transfer touches only the records carried in with it.
    const int level = HomeLevel(cur_.HoldingSecurityNo);
    const bool carried = !cur_.TransferMark.empty();
    for (int pos : myPos_) {
        if (pos >= curPos_) break;
        TCgtRecord& r = W(OrderAt(pos));
        if (carried && r.TransferMark != cur_.TransferMark) continue;
        if (HomeLevel(r.HoldingSecurityNo) >= level) r.BasisCost *= factor;
    }
}

void TCapGainsTaxReport::HandleTakeover() {
    const double cash = Stored(cur_).Ratios[RatioCashProportion];
    if (Out()) {
        CGT19Info.MoreHistory = true;
        rep_->AddDate(cur_.DateText.Str(), 0);
        rep_->AddText("Company taken over", 0);
        EndLine();
        const auto share = [&](const std::string& head, const std::string& name, double part,
                               bool rounded) {
            BlankLine();
            rep_->AddText("", 0);
            rep_->AddText2Cols(head, 0);
            EndLine();
            SkipColumns(2);
            rep_->AddText2Cols(name, 0);
            for (size_t p = 1; p <= 4; ++p) {
                if (!columns_[p]) continue;
                if (pools_.Number[p] > 0)
                    AddMoney(rounded ? RoundTwoPlaces(pools_.Cost[p] * part)
                                     : pools_.Cost[p] * part);
                else
                    SkipColumns(1);
            }
            EndLine();
        };
        for (int k = 1; k <= 4; ++k) {
            const int s = Stored(cur_).Successors[static_cast<size_t>(k)];
            if (s <= 0) continue;
            const double part = Stored(cur_).Ratios[RatioProportion(k)];
            share("Transfer " + NumberWithout0(part * 100, 4, false) + "% of cost to:",
                  std::string(port_.SecurityName(s)), part, true);
        }
        if (cash > 1e-6)
            share("Return " + NumberWithout0(cash * 100, 4, false) + "% of cost as:",
                  "Cash payment", cash, false);
        PoolTotalsRows();
        SkipColumns(4);
        AddPoolRules(2);
        EndLine();
        BlankLine();
    }
    for (size_t p = 1; p <= 4; ++p) {
        pools_.ScaleCosts(p, cash);
        if (cash < 1e-6) pools_.Number[p] = 0;
    }
}

void TCapGainsTaxReport::HandleDemerger() {
    const double kept = Stored(cur_).Ratios[RatioProportion(0)];
    if (Out()) {
        CGT19Info.MoreHistory = true;
        rep_->AddDate(cur_.DateText.Str(), 0);
        rep_->AddText("Demerger of", 0);
        rep_->AddText(std::string(port_.SecurityName(Stored(cur_).Successors[1])), 0);
        EndLine();
        BlankLine();
        rep_->AddText("", 0);
        rep_->AddRightText("", 0);
        rep_->AddText2Cols("Deduct " + NumberWithout0((1 - kept) * 100, 4, false) + "% of cost", 0);
        for (size_t p = 1; p <= 4; ++p) {
            if (!columns_[p]) continue;
            if (pools_.Number[p] > 0)
                AddMoney((1 - kept) * pools_.Cost[p]);
            else
                SkipColumns(1);
        }
        EndLine();
    }
    for (size_t p = 1; p <= 4; ++p) {
        pools_.ScaleCosts(p, kept);
    }
    ScaleEarlierCosts(kept);
}

void TCapGainsTaxReport::HandleTakenOverFrom() {
    const bool demerger = cur_.TypeLetter == 'e';
    const double indexation = IndexationCarried(cur_);
    const double old = Stored(cur_).Ratios[RatioQuantity(0)];
    const double fresh = Stored(cur_).Ratios[RatioQuantity(1)];
    const double proportion = Stored(cur_).Ratios[RatioProportion(1)];
    const TCgtPools held = lastClosed_.Saved;
    const int holder = lastClosed_.Successor > 0 ? lastClosed_.Successor : sec_;
    if (Out()) {
        CGT19Info.MoreHistory = true;
        const bool commas = rep_->ShowCommas;
        const std::string sym = currency_;
        rep_->AddDate(cur_.DateText.Str(), 0);
        rep_->AddText(demerger ? "Demerge from" : "Takeover of", 0);
        rep_->AddText2Cols(std::string(port_.SecurityName(Stored(cur_).Successors[1])), 0);
        SkipPoolColumnsBefore(PoolOfDate(cur_.DateValue));
        AddMoney(cur_.Cost + indexation);
        EndLine();
        const std::string in = "    ";
        const std::string word = demerger ? "demerger" : "takeover";
        const double original = Ratio(cur_.Shares * old, fresh);
        const double indexedCost = Ratio(cur_.Cost + indexation, proportion);
        DashedLine(0, '-', shareWidth_ + 60, " ");
        TextLine(0, in + "The " + word + " gives " + Units(fresh, " new share", " new shares") +
                        " for every " + Units(old, " original share", " original shares") + ".");
        TextLine(0, in + (demerger ? "The demerged" : "The taken over") +
                        " proportion of the cost is " + ProportionText(proportion));
        TextLine(0, "");
        TextLine(0, in + "Original number: " + NumberWithout0(original, 6, commas) + " shares");
        TextLine(0, in + "Original cost: " + sym +
                        FixedNumber(RoundTwoPlaces(Ratio(cur_.Cost, proportion)), 2, commas));
        if (!After08Run() && indexation > 0) {
            const std::string until =
                individual_ && cur_.DateValue >= kd_.Apr98 ? DayToText(kd_.Apr98 - 1) : word;
            TextLine(0, in + "Indexation: " + sym +
                            FixedNumber(RoundTwoPlaces(Ratio(indexation, proportion)), 2, commas) +
                            "  (for original share until " + until + ")");
            TextLine(0, in + "Indexed cost: " + sym +
                            FixedNumber(RoundTwoPlaces(indexedCost), 2, commas));
        }
        TextLine(0, "");
        TextLine(0, in + (demerger ? "Demerged number: " : "Taken over number: ") + " ( " +
                        NumberWithout0(original, 6, commas) + " x " +
                        NumberWithout0(fresh, 6, false) + " / " + NumberWithout0(old, 6, false) +
                        " ) = " + NumberWithout0(cur_.Shares, 6, commas) + " shares");
        TextLine(0, in + (demerger ? "Demerged cost: " : "Taken over cost: ") + " ( " + sym +
                        FixedNumber(indexedCost, 2, commas) + " x " + ProportionNumber(proportion) +
                        " ) = " + sym +
                        FixedNumber(RoundTwoPlaces(indexedCost * proportion), 2, commas));
        if (held.Shares() > 1e-6) {
            TextLine(0,
                     in + "Add shares already held in " + std::string(port_.SecurityName(holder)));
            TextLine(0, "");
            TextLine(0, in + "Already held number: " + NumberWithout0(held.Shares(), 3, commas) +
                            " shares");
            TextLine(0, in + "Already held indexed cost: " + sym +
                            FixedNumber(RoundTwoPlaces(held.TotalCost()), 2, commas));
        }
        DashedLine(0, '-', shareWidth_ + 60, " ");
    }
    firstLine_ = false;
    const bool worked = lastClosed_.Opened && lastClosed_.Date == cur_.DateValue &&
                        lastClosed_.Predecessor == Stored(cur_).Successors[1];
    if (!worked) {
        // No history of the old security was worked through: the new shares come in at the
        // carried cost, like a purchase.
        const size_t p = static_cast<size_t>(PoolOfDate(cur_.DateValue));
        pools_.Number[p] += cur_.Shares;
        pools_.Cost[p] += cur_.Cost + indexation;
        pools_.Uncost[p] += cur_.Cost;
        lastClosed_ = TPredecessorLevel{};
        TCgtRecord& w = W(curIndex_);
        w.Cost += indexation;
        w.BasisCost += indexation;
        w.SecondAmount = w.Cost;
        cur_.Cost = w.Cost;
        // A later sale that identifies these shares must still know their unindexed cost.
        w.CarriedIndexation = w.BasisCost != 0 ? indexation / w.BasisCost : 0;
        return;
    }
    ConvertPredecessorTransactions(cur_);
    const double ratio = old != 0 ? fresh / old : 0;
    for (size_t p = 1; p <= 4; ++p) {
        pools_.Number[p] *= ratio;
        pools_.Cost[p] = RoundTwoPlaces(pools_.Cost[p] * proportion);
        pools_.Uncost[p] = RoundTwoPlaces(pools_.Uncost[p] * proportion);
        pools_.Rebase[p] = RoundTwoPlaces(pools_.Rebase[p] * proportion);
    }
    // The security's own earlier holding stays with it after a demerger as after a takeover.
    for (size_t p = 1; p <= 4; ++p) {
        pools_.Number[p] += held.Number[p];
        pools_.Cost[p] += held.Cost[p];
        pools_.Uncost[p] += held.Uncost[p];
        pools_.Rebase[p] += held.Rebase[p];
    }
    lastClosed_ = TPredecessorLevel{};
    TCgtRecord& w = W(curIndex_);
    w.Cost += indexation;
    w.BasisCost += indexation;
    w.SecondAmount = w.Cost;
    // The new shares stand in the place of the converted acquisitions, which the pools and
    // the identification rules already hold; the record itself acquires nothing more.
    w.SharesBought = 0;
    cur_.Cost = w.Cost;
}
