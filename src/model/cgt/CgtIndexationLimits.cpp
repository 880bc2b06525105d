// After 29Nov93 indexation may not create or increase a loss; losses from indexation up to
// 05Apr95 are recorded for the transitional relief; and each disposal ends with its result.

#include <algorithm>

#include "CapitalGains.h"
#include "CgtText.h"
#include "Dates.h"
#include "Numbers.h"

double TCapGainsTaxReport::ProceedsShare(const TDisposalValues& v, int p) const {
    return v.ToMatch != 0 ? v.Proceeds * v.Taken[static_cast<size_t>(p)] / v.ToMatch : 0;
}

void TCapGainsTaxReport::RestrictionDecision(TDisposalValues& v) {
    v.Decided = true;
    const double date = cur_.DateValue;
    const auto allIndexed = [&] {
        for (size_t p = 1; p <= 4; ++p)
            if (v.Used[p]) v.Allowable[p] = v.Indexed[p];
    };
    if (After08Run()) {
        allIndexed();
        return;
    }
    v.Restricted = cur_.Shares != 0 && date > kd_.Nov93 &&
                   (ProceedsShare(v, 1) < v.Indexed[1] || ProceedsShare(v, 2) < v.Indexed[2]);
    v.Transitional = v.Restricted && date <= kd_.LossRelief;
    if (!v.Restricted || cur_.TypeLetter != 'S') {
        allIndexed();
        return;
    }
    if (Out() && !v.CostHeading) {
        BlankLine();
        rep_->AddText("", 0);
        rep_->AddRightText("Indexation: ", 0);
        rep_->AddText("After 29Nov93 indexation cannot be used", 0);
        EndLine();
        TextLine(2, "to create or increase a loss.");
        if (v.Transitional) {
            BlankLine();
            TextLine(2, "However, the first \xA3"
                        "10,000 of losses");
            TextLine(2, "attributable to indexation for sales");
            TextLine(2, "up to 05Apr95 will be allowed. (See note below.)");
        }
    }
    for (int p = 1; p <= 4; ++p)
        if (v.Used[static_cast<size_t>(p)]) ChooseCost(v, p);
}

void TCapGainsTaxReport::ChooseCost(TDisposalValues& v, int p) {
    const size_t q = static_cast<size_t>(p);
    const double share = ProceedsShare(v, p);
    const double indexedGain = share - v.Indexed[q];
    GainBlock(v, p, true, share, v.Indexed[q]);
    v.Allowable[q] = v.Indexed[q];
    if (indexedGain > 0) {
        TextLine(1, "This is a gain so the indexed cost may be used.");
        return;
    }
    TextLine(2, "The indexed cost produces a loss.");
    TextLine(2, "Calculate the unindexed gain/loss.");
    const double unindexedGain = share - v.Unindexed[q];
    GainBlock(v, p, false, share, v.Unindexed[q]);
    if (unindexedGain > 0) {
        v.Allowable[q] = share;
        TextLine(2, "If the cost is unindexed it is a gain. Use partly indexed");
        TextLine(2, "cost of " + Symbol() + FixedNumber(share, 2, false) +
                        " to make gain equal zero.");
    } else {
        v.Allowable[q] = v.Unindexed[q];
        TextLine(2, std::string(unindexedGain == 0 ? "This reduces the loss to zero "
                                                   : "This is still a loss ") +
                        "so use the unindexed cost.");
    }
    v.TotalAllowable += v.Allowable[q] - v.Indexed[q];
}

void TCapGainsTaxReport::GainBlock(TDisposalValues& v, int p, bool indexed, double share,
                                   double cost) {
    if (!Out()) return;
    const std::string prefix = indexed ? "I" : "Uni";
    const auto inColumn = [&](const std::string& label, double amount) {
        SkipColumns(3);
        rep_->AddText(label, 0);
        if (p == 2 && columns_[1]) SkipColumns(1);
        AddMoney(amount);
        EndLine();
    };
    const auto ruleLine = [&](int kind) {
        SkipColumns(4);
        if (p == 2 && columns_[1]) SkipColumns(1);
        AddPoolRule(kind);
        EndLine();
    };
    BlankLine();
    rep_->AddText("", 0);
    rep_->AddRightText(std::string(p == 1 ? "Pre  82" : "Post 82") + ": ", 0);
    rep_->AddNumber(shareWidth_, shareDecimals_, v.Taken[static_cast<size_t>(p)]);
    rep_->AddText(" shares sold", 0);
    EndLine();
    inColumn("Proceeds from sale", share);
    inColumn(prefix + "ndexed cost", cost);
    ruleLine(1);
    const double gain = share - cost;
    inColumn(prefix + "ndexed " + (gain >= 0 ? "gain" : "loss") +
                 (v.Index == 0 ? " (if sold)" : ""),
             gain);
    ruleLine(2);
}

void TCapGainsTaxReport::TransitionalRelief(TDisposalValues& v) {
    std::array<double, 5> loss{};
    std::array<double, 5> full{};
    double sum = 0;
    double fullSum = 0;
    for (size_t p = 1; p <= 4; ++p) {
        if (!columns_[p]) continue;
        const double share = ProceedsShare(v, static_cast<int>(p));
        double c = share - v.Indexed[p];
        if (share - v.Unindexed[p] < 0) c = v.Unindexed[p] - v.Indexed[p];
        loss[p] = std::min(c, 0.0);
        full[p] = share - v.Indexed[p];
        sum += loss[p];
        fullSum += full[p];
    }
    if (v.Index > 0)
        secRec().IndexLossDisposals -= sum;
    else
        secRec().IndexLossIfSold -= sum;
    if (!Out()) return;
    const int shown = (columns_[1] ? 1 : 0) + (columns_[2] ? 1 : 0);
    const int width = (shown + 1) * moneyWidth_ + 55;
    const auto amounts = [&](const std::string& label, const std::array<double, 5>& values,
                             double total) {
        rep_->AddText("", 0);
        rep_->AddText3Cols(label, 0);
        for (size_t p = 1; p <= 4; ++p)
            if (columns_[p]) AddMoney(values[p]);
        AddMoney(total);
        EndLine();
    };
    DashedLine(1, '-', width, " ");
    TextLine(0, "First \xA3"
                "10,000 of indexed losses:");
    TextLine(0, "");
    TextLine(1, "The first \xA3"
                "10,000 of losses attributable to indexation");
    TextLine(1, "for sales after 29Nov93 and up to 05Apr95 are allowable.");
    BlankLine();
    amounts("Loss attributable solely to indexation", loss, sum);
    BlankLine();
    amounts("Chargeable loss (with full indexation)", full, fullSum);
    DashedLine(1, '-', width, " ");
}

void TCapGainsTaxReport::ResultLine(TDisposalValues& v, double proceeds, double cost,
                                    bool moreLines) {
    if (!Out()) return;
    const double date = v.Index == 0 ? TextToDay(port_.PriceDate) : cur_.DateValue;
    std::string label;
    if (After08Run() && date < kd_.Apr08)
        label = proceeds >= cost ? "Cash gain" : "Cash loss";
    else
        label = proceeds >= cost ? "Chargeable gain" : "Allowable loss";
    if (v.Index == 0) label += " (if sold)";
    PoolRuleLine(1);
    rep_->AddText("", 0);
    if (moreLines) {
        rep_->AddText("", 0);
        rep_->AddText2Cols(label, 0);
    } else {
        rep_->AddText3Cols(label, 0);
    }
    SkipPoolColumns();
    AddMoney(proceeds - cost);
    EndLine();
}
