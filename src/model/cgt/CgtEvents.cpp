// Transfers, scrip and free issues, consolidations, rights, part payments, accumulations,
// equalisation, name changes and changes of business-asset status.

#include <algorithm>
#include <cmath>
#include <vector>

#include "CapitalGains.h"
#include "CgtText.h"
#include "Dates.h"
#include "Numbers.h"
#include "PresentationSettings.h"

std::string TCapGainsTaxReport::TransferText(bool from, const std::string& linked) const {
    const std::string dir = from ? " shares from " : " shares to ";
    return MiscPres.ShowSpouse ? dir + "spouse" : dir + linked;
}

std::string TCapGainsTaxReport::TransferredFromText(const std::string& linked,
                                                    const std::string& date) const {
    return MiscPres.ShowSpouse ? "transferred from spouse on " + date
                               : "transferred from " + linked + " on " + date;
}

void TCapGainsTaxReport::AdjustEarlierAcquisitions(bool before98, double amount, double factor) {
    // An event in a history carried in by a transfer concerns only the records carried in with
    // it: the holding already here is set aside until that history reaches it.
    const bool carried = !cur_.TransferMark.empty();
    for (int pos : myPos_) {
        if (pos >= curPos_) break;
        TCgtRecord& r = W(OrderAt(pos));
        if (carried && r.TransferMark != cur_.TransferMark) continue;
        // Every earlier acquisition takes a scrip issue or consolidation, in a company's
        // portfolio as in an individual's.
        if (before98 && r.DateValue >= kd_.Apr98) continue;
        if (std::fabs(factor) > 1e-6) {
            r.SharesBought *= factor;
            r.BasisPrice /= factor;
            r.Scale *= factor;
        }
        if (std::fabs(amount) > 1e-6) {
            // The indexation carried in the basis stays the same amount.
            const double basis = r.BasisCost;
            r.BasisCost += amount * r.SharesBought;
            double& indexed = r.CarriedIndexation;
            indexed = r.BasisCost != 0 ? indexed * basis / r.BasisCost : 0;
            r.BasisPrice += amount * priceDivisor_;
        }
    }
}

void TCapGainsTaxReport::OpenTransferBlock() {
    transferInDate_ = cur_.TransferMark.Str();
    // The carried-in history is indexed from its own dates in pools of its own; the holding
    // already here has just been indexed up to the transfer and waits until the history
    // reaches it.
    if (!transferOpen_) {
        transferSaved_ = pools_;
        pools_.Clear();
        holdingBefore_ = 0;
        transferOpen_ = true;
    }
    transferBlock_ = true;
    transferFile_ = cur_.BankFile.Str();
    if (!Out()) return;
    if (!firstLine_) {
        rep_->EndLine();
        rep_->EndLine();
    }
    rep_->ChangeItalicBlock(true);
    DashedLine(0, '-', shareWidth_ + 60, " ");
    TextLine(0, "    The following transaction(s) are the transaction(s)");
    TextLine(0, "    " + TransferredFromText(cur_.BankFile.Str(), transferInDate_));
    DashedLine(0, '-', shareWidth_ + 60, " ");
}

// Closed by the counterpart record, or else by the first record that was not carried in or
// the end of the run, which name the file the records came from.
void TCapGainsTaxReport::CloseTransferBlock() {
    transferBlock_ = false;
    if (!Out()) return;
    const std::string linked = cur_.TypeLetter == 't' ? cur_.BankFile.Str() : transferFile_;
    rep_->ChangeItalicBlock(true);
    DashedLine(0, '-', shareWidth_ + 60, " ");
    TextLine(0, "    The previous transaction(s) are the transaction(s)");
    TextLine(0, "    " + TransferredFromText(linked, transferInDate_));
    DashedLine(0, '-', shareWidth_ + 60, " ");
    rep_->EndLine();
    rep_->EndLine();
    lastBlank_ = true;
    // Records carried into a predecessor's history go on in that history's italic block.
    rep_->ChangeItalicBlock(PredecessorBlockOpen());
}

void TCapGainsTaxReport::RejoinTransferredPools() {
    if (!transferOpen_) return;
    transferOpen_ = false;
    // The carried-in pools are first brought up to the transfer, so that both parts go on
    // being indexed from the same month. The counterpart record normally ends the history;
    // without one, the next record or the end of the run does.
    const double own = acqDate_;
    acqDate_ = TextToDay(transferInDate_);
    IndexPools();
    acqDate_ = own;
    for (size_t p = 1; p <= 4; ++p) {
        const size_t q = merged_ ? 4 : p;
        pools_.Number[q] += transferSaved_.Number[p];
        pools_.Cost[q] += transferSaved_.Cost[p];
        pools_.Uncost[q] += transferSaved_.Uncost[p];
        pools_.Rebase[q] += transferSaved_.Rebase[p];
    }
    holdingBefore_ += transferSaved_.Shares();
    transferSaved_.Clear();
}

void TCapGainsTaxReport::HandleTransferredIn() {
    // The shares came with the transferred records before it; the counterpart itself is no
    // acquisition that a later disposal could identify.
    W(curIndex_).SharesBought = 0;
    if (transferBlock_) CloseTransferBlock();
    if (!Out()) return;
    CGT19Info.MoreHistory = true;
    rep_->AddDate(cur_.DateText.Str(), 0);
    rep_->AddText("Transfer of ", 0);
    rep_->AddNumber(shareWidth_, shareDecimals_, std::fabs(cur_.Shares));
    rep_->AddText(TransferText(true, cur_.BankFile.Str()), 0);
    EndLine();
    DashedLine(0, '-', shareWidth_ + 60, " ");
    TextLine(0, "      [Details of transferred shares are shown above in italics]");
    DashedLine(0, '-', shareWidth_ + 60, " ");
}

void TCapGainsTaxReport::HandleScrip() {
    if (Out()) {
        CGT19Info.MoreHistory = true;
        rep_->AddDate(cur_.DateText.Str(), 0);
        rep_->AddText(cur_.TypeLetter == 'C' ? "Scrip issue" : "Free issue", 0);
        rep_->AddNumber(shareWidth_, shareDecimals_, cur_.Shares);
        rep_->AddText(" shares", 0);
        EndLine();
    }
    const double factor = std::fabs(holdingBefore_) > 1e-6 ? cur_.Shares / holdingBefore_ + 1 : 1;
    for (size_t p = 1; p <= 4; ++p)
        pools_.Number[p] *= factor;
    AdjustEarlierAcquisitions(false, 0, factor);
}

void TCapGainsTaxReport::HandleConsolidation() {
    const bool pending = sameDay_.Count > 0 || thirtyDay_.Count > 0;
    const double replaced = pending ? HoldingAfterPendingSales() : holdingBefore_;
    if (Out()) {
        CGT19Info.MoreHistory = true;
        const std::string open = pending ? "(" : "";
        const std::string close = pending ? ")" : "";
        rep_->ItalicsLine = pending;
        rep_->AddDate(cur_.DateText.Str(), 0);
        rep_->AddText(open + "Consolidation issue of " + ShareText(cur_.Shares) + " shares" + close,
                      0);
        EndLine();
        BlankLine();
        rep_->ItalicsLine = pending;
        TextLine(1, open + "These replace existing " + ShareText(replaced) + " shares" + close);
    }
    double factor = 1;
    if (std::fabs(holdingBefore_) > 1e-6) {
        if (pending) {
            consolidationRatio_ = std::fabs(replaced) > 1e-6 ? cur_.Shares / replaced : 1;
        } else {
            factor = cur_.Shares / holdingBefore_;
            for (size_t p = 1; p <= 4; ++p)
                pools_.Number[p] *= factor;
        }
    }
    AdjustEarlierAcquisitions(false, 0, factor);
    W(curIndex_).SharesBought = 0;
}

double TCapGainsTaxReport::HoldingAfterPendingSales() {
    // The pools still hold the shares of sales waiting for their matches; purchases made since
    // such a sale are in the pools as well.
    std::vector<int> sales;
    for (const TMatchList* list : {&sameDay_, &thirtyDay_})
        for (int k = 1; k <= list->Count; ++k) {
            const int sale = list->Entries[static_cast<size_t>(k)].Sale;
            if (std::find(sales.begin(), sales.end(), sale) == sales.end()) sales.push_back(sale);
        }
    double holding = holdingBefore_;
    for (int sale : sales)
        holding += W(sale).Shares;
    return holding;
}

void TCapGainsTaxReport::ConsolidationNote() {
    const double ratio = consolidationRatio_;
    TCgtRecord& w = W(curIndex_);
    const size_t p = static_cast<size_t>(PoolOfDate(cur_.DateValue));
    if (Out()) {
        BlankLine();
        rep_->ItalicsLine = true;
        TextLine(2, "(Equivalent to " + ShareText(cur_.Shares / ratio) + " shares at " +
                        PriceWithSymbol(cur_.Price * ratio) + " each" + " before consolidation)");
    }
    pools_.Number[p] -= w.SharesBought;
    w.SharesBought /= ratio;
    pools_.Number[p] += w.SharesBought;
    w.Price *= ratio;
}

void TCapGainsTaxReport::HandleRightsAndPayments() {
    const char type = cur_.TypeLetter;
    const bool empty = std::fabs(holdingBefore_) < 1e-6;
    const double a = empty ? 0 : cur_.Cost / holdingBefore_;
    const int own = PoolOfRights(cur_.DateValue);
    std::array<double, 5> added{};
    if (empty) {
        added[static_cast<size_t>(own)] = cur_.Cost;
    } else {
        for (size_t p = 1; p <= 4; ++p)
            added[p] = pools_.Number[p] * a;
    }
    for (size_t p = 1; p <= 4; ++p) {
        pools_.Cost[p] += added[p];
        pools_.Uncost[p] += added[p];
    }
    TCgtRecord& w = W(curIndex_);
    if (type != 'R') w.SharesBought = 0;
    if (Out()) {
        CGT19Info.MoreHistory = true;
        CGT19Info.ValueBought += priceDivisor_ != 0 ? cur_.Shares * cur_.Price / priceDivisor_ : 0;
        CGT19Info.CostBought += cur_.Cost;
        rep_->AddDate(cur_.DateText.Str(), 0);
        rep_->AddText(type == 'M'   ? "Accum divd"
                      : type == 'R' ? "Rights issue"
                                    : "Part paym't on",
                      0);
        if (type == 'M') {
            SkipColumns(2);
        } else {
            rep_->AddNumber(shareWidth_, shareDecimals_, cur_.Shares);
            rep_->AddText(" shares at " + PriceWithSymbol(cur_.Price) + " each", 0);
        }
        for (size_t p = 1; p <= 4; ++p) {
            if (!columns_[p]) continue;
            const bool holds = empty ? p == static_cast<size_t>(own) : pools_.Number[p] > 1e-6;
            if (holds)
                AddMoney(added[p]);
            else
                SkipColumns(1);
        }
        EndLine();
        if (!cur_.TransferMark.empty()) {
            const std::string date = cur_.TransferMark.Str();
            TextLine(3, MiscPres.ShowSpouse
                            ? "[Transferred from spouse: " + date + "]"
                            : "[Transferred from " + cur_.BankFile.Str() + ": " + date + "]");
        }
    }
    if (type == 'R') {
        // Rights into an empty holding on 06Apr98 itself go to the Post 98 pool, so they are
        // identified as the acquisition they are.
        if (individual_ && cur_.DateValue >= kd_.Apr98) {
            // Only the rights on shares acquired after 05Apr98 stay an acquisition of their own.
            if (!empty)
                w.SharesBought -=
                    (pools_.Number[1] + pools_.Number[2]) * cur_.Shares / holdingBefore_;
            w.BasisCost = cur_.Shares > 0 ? cur_.Cost * w.SharesBought / cur_.Shares : 0;
        } else {
            w.SharesBought = 0;
        }
        double factor = 1;
        if (empty) {
            pools_.Number[static_cast<size_t>(own)] += cur_.Shares;
        } else {
            factor = cur_.Shares / holdingBefore_ + 1;
            for (size_t p = 1; p <= 4; ++p)
                pools_.Number[p] *= factor;
        }
        AdjustEarlierAcquisitions(true, 0, factor);
        const double c = cur_.Shares > 0 ? (factor - 1) / factor * cur_.Cost / cur_.Shares : 0;
        AdjustEarlierAcquisitions(true, c, 0);
        latestPurchase_ = cur_.DateValue;
    } else if (!empty) {
        AdjustEarlierAcquisitions(false, a, 0);
    }
}

void TCapGainsTaxReport::HandleEqualisation() {
    const size_t p = static_cast<size_t>(PoolOfDate(cur_.DateValue));
    pools_.Cost[p] += cur_.Cost;
    pools_.Uncost[p] += cur_.Cost;
    for (int pos : myPos_) {
        TCgtRecord& r = W(OrderAt(pos));
        if (r.TypeLetter != 'B' || r.DateValue != cur_.PurchaseDateValue ||
            r.TimeCode != cur_.PurchaseTime)
            continue;
        r.BasisCost += cur_.Cost;
        r.BasisPrice = r.Shares != 0 ? (r.Price * r.Shares + priceDivisor_ * cur_.Cost) / r.Shares
                                     : r.BasisPrice;
        break;
    }
    if (!Out()) return;
    CGT19Info.MoreHistory = true;
    rep_->AddDate(cur_.DateText.Str(), 0);
    rep_->AddText("Equalisation", 0);
    rep_->AddText("", 0);
    std::string text = "(" + Stored(cur_).PurchaseDateText.Str();
    if (cur_.PurchaseTime != 0) text += " " + TimeCodeToText(cur_.PurchaseTime);
    rep_->AddText(text + " purchase)", 0);
    if (columns_[1] && cur_.PurchaseDateValue >= kd_.Pool2Start) SkipColumns(1);
    if (columns_[2] && individual_ && cur_.PurchaseDateValue >= kd_.Apr98) SkipColumns(1);
    AddMoney(cur_.Cost);
    EndLine();
}

void TCapGainsTaxReport::HandleNameChange() {
    if (!Out()) return;
    rep_->AddDate(cur_.DateText.Str(), 0);
    rep_->AddText("Name changed from " + Stored(cur_).OldName.Str(), 0);
    EndLine();
}

void TCapGainsTaxReport::HandleAssetStatus() {
    const bool toNonBusiness = cur_.TypeLetter == 'Y';
    if (Out()) {
        CGT19Info.MoreHistory = true;
        rep_->AddDate(cur_.DateText.Str(), 0);
        rep_->AddText(toNonBusiness ? "Change to being a non-business asset"
                                    : "Change to being a business asset",
                      0);
        EndLine();
    }
    assetStatus_ = toNonBusiness ? 1 : 2;
    if (cur_.DateValue >= kd_.Apr98) {
        double& count = toNonBusiness ? busDays_ : nonBusDays_;
        count += std::floor(cur_.DateValue) - lastStatusChange_;
        if (count == 0) count = 1;
        lastStatusChange_ = cur_.DateValue;
    }
    MirrorTransaction(cur_, 0, 0, 0);
}

// A price of this security in the receiving security's unit (pounds or pence).
double TCapGainsTaxReport::MirrorPrice(double price) const {
    const TSecurities& s = *MirrorTarget->Securities;
    if (!s.Valid(MirrorSecurity) || priceDivisor_ <= 0) return price;
    const int divisor = s.Records[static_cast<size_t>(MirrorSecurity)].PriceDivisor;
    return divisor > 0 ? price * divisor / priceDivisor_ : price;
}

void TCapGainsTaxReport::MirrorTransaction(const TCgtRecord& rec, double net, double number,
                                           double price) {
    if (Mirror == TMirrorMode::None || MirrorTarget == nullptr || MirrorFull) return;
    // The acquisitions that the transfer being recorded takes, and the changes of asset status
    // up to it, which the receiving holding's taper relief needs.
    const bool transfer = cur_.TypeLetter == 'T' && cur_.DateText == MirrorDate;
    const bool status = LetterIn(cur_.TypeLetter, "YZ") && cur_.DateValue <= TextToDay(MirrorDate);
    if (!transfer && !status) return;
    TTransactions& target = *MirrorTarget->Transactions;
    TTransactionRec copy = Stored(rec);
    if (rec.MovedMark != 0) copy.MovedMark = std::string(1, rec.MovedMark);
    if (rec.Moved() && rec.MovedMark == '-') {
        // A predecessor's record converted into its successor's terms has no bank entry.
        copy.BankDateText = "";
        copy.BankDateValue = 0;
    }
    copy.SecurityNo = MirrorSecurity;
    copy.TransferMark = MirrorDate;
    copy.BankFile = MirrorName;
    copy.Shares = number;
    copy.Price = MirrorPrice(price);
    copy.Cost = net;
    if (Mirror == TMirrorMode::Delete) {
        // The receiving file was read back from disk, its figures rounded as the file keeps
        // them. A copy written before the price was carried as the basis keeps the price of
        // the acquisition itself.
        int n = target.FindAsStored(copy);
        if (n == 0 && status) return;
        if (n == 0) {
            copy.Price = rec.Price;
            n = target.FindAsStored(copy);
        }
        if (n > 0) target.Delete(n);
        return;
    }
    if (target.Count >= MaxTransactions) {
        MirrorFull = true;
        return;
    }
    target.InsertEntry(target.Count + 1);
    target.At(target.Count) = copy;
    if (MirrorTarget->PriceDate.empty()) MirrorTarget->PriceDate = MirrorDate;
}
