// The taper step of a disposal between 06Apr98 and 05Apr08: gains per acquisition with their
// taper percentages, losses set against gains before taper, the relief, and the statistics
// that the capital gains summaries read.

#include <algorithm>
#include <cmath>

#include "CapitalGains.h"
#include "CgtTaper.h"
#include "CgtText.h"
#include "Dates.h"
#include "Numbers.h"

namespace {

const char* const KindNames[3] = {"", "Non-business", "Business"};

std::string PercentText(double pct) {
    std::string text = FixedNumber(pct, 1, false);
    return pct < 10 ? "  " + text : text;
}

} // namespace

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

void TCapGainsTaxReport::TaperSource(TDisposalValues& v, int pass, bool taperOption, int pool,
                                     double date, double cost, double number) {
    const char type = cur_.TypeLetter;
    if (type == 'A') return;
    const double sale = cur_.DateValue;
    // Rights sold and the cash of a takeover take no shares: each source carries the proceeds
    // of its own shares' part of the holding.
    const double total = type == 'L' || type == 'K' ? v.PoolSharesStep10 : v.ToMatch;
    double g = (total != 0 ? v.Proceeds * number / total : 0) - cost;
    const int period = TaperPeriod(assetKind_, sale);
    const int bonus = TaperBonusYear(date, assetKind_, sale);
    const double start = date < kd_.Apr98 ? kd_.Apr98 : date;
    const int years = start > sale ? 0 : WholeYearsHeld(sale, start);
    int y = std::min(years + bonus, TaperYearsLimit(assetKind_, period));
    y = std::clamp(y, 0, 10);
    const double relief = 100 - TaperPercent(assetKind_, sale, y);
    g *= assetKind_ == 1 ? nonBusFraction_ : busFraction_;

    if (pass <= 1 && cur_.DateValue >= fromDate_ && cur_.DateValue <= toDate_) {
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
    const bool reallocate = pass >= 2;
    if (reallocate) {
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
    const size_t q = static_cast<size_t>(pool);
    if (g > 0)
        v.Gains[q] += g;
    else
        v.Losses[q] += g;
    ++v.TaperLines;
    double reliefAmount = 0;
    if (pass == 3) {
        reliefAmount = g > 0 ? g * relief / 100 : 0;
        v.TotalAllowable += reliefAmount;
    }
    const bool show =
        pass == 1 || (pass == 2 && taperOption && v.RStart > 0) || (pass == 3 && taperOption);
    if (!Out() || !show) return;
    const std::string label = pool == 1 ? "Pre  82" : pool == 2 ? "Post 82" : DayToText(start);
    rep_->AddText("", 0);
    rep_->AddRightText(label + ": ", 0);
    std::string yearsText = std::to_string(years);
    if (yearsText.size() < 2) yearsText.insert(0, 2 - yearsText.size(), ' ');
    rep_->AddRightText((bonus > 0 ? "[1+]" : "") + yearsText, 0);
    std::string text = std::string(" year") + (years + bonus != 1 ? "s" : "  ");
    if (pass == 3)
        text += ": " + (g >= 0 ? "Relief [" + PercentText(relief) + "% of " + Symbol() +
                                     FixedNumber(std::fabs(g), 2, true) + "]"
                               : std::string("-"));
    else
        text += ": [Taper at " + PercentText(relief) + "%]   " + (g >= 0 ? "Gain" : "Loss");
    rep_->AddText(text, 0);
    SkipPoolColumnsBefore(pool);
    AddMoney(pass == 3 ? reliefAmount : g);
    SkipPoolColumnsAfter(pool);
    if (pass == 3) AddMoney(reliefAmount);
    EndLine();
}

void TCapGainsTaxReport::TaperPass(TDisposalValues& v, int pass, bool taperOption) {
    const double sale = cur_.DateValue;
    const auto source = [&](int pos, bool wanted) {
        const int i = OrderAt(pos);
        const TCgtRecord& r = W(i);
        if (!wanted || r.TaperCost <= 0 || r.DateValue < kd_.Apr98 ||
            LetterIn(r.TypeLetter, "STLACNK"))
            return;
        TaperSource(v, pass, taperOption, 3, r.DateValue, r.TaperCost,
                    cur_.TypeLetter == 'L' ? r.SharesBought : r.IdentifiedNumber);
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
            TaperSource(v, pass, taperOption, p, firstPurchase_, v.Allowable[q],
                        sharesOfPool ? pools_.Number[q] : v.Taken[q]);
    }
    const int after = v.ThirtyEnd > 0 ? v.ThirtyEnd : curPos_ + 1;
    for (int pos : myPos_)
        if (pos >= after) {
            const double d = W(OrderAt(pos)).DateValue;
            source(pos, d < kd_.Apr08 && d > sale + 30);
        }
}

void TCapGainsTaxReport::TaperGainLines(TDisposalValues& v, bool withTotal) {
    if (!Out()) return;
    const auto rule = [&] {
        rep_->AddText("", 0);
        rep_->AddText3Cols("", 0);
        AddPoolRules(1);
        EndLine();
    };
    const auto sums = [&](const std::string& label, const std::array<double, 5>& values,
                          bool gains) {
        rep_->AddText("", 0);
        rep_->AddRightText(label, 0);
        if (withTotal) {
            rep_->AddText("", 0);
            AddMoney(gains ? values[1] + values[2] + values[3] : values[1] + values[2] + values[3]);
        } else {
            rep_->AddText2Cols("", 0);
        }
        for (size_t p = 1; p <= 4; ++p) {
            if (!columns_[p]) continue;
            if (gains ? values[p] > 0 : values[p] < 0)
                AddMoney(values[p]);
            else
                SkipColumns(1);
        }
        EndLine();
    };
    rule();
    if (v.TaperLines > 1) {
        sums("Gains:", v.Gains, true);
        sums("Losses:", v.Losses, false);
        rule();
    }
}

void TCapGainsTaxReport::TaperStep(TDisposalValues& v, bool taperOption, bool lossOption,
                                   double lossForward) {
    const char type = cur_.TypeLetter;
    const bool notional = v.Index == 0;
    const std::string ifSold = notional ? " (if sold)" : "";
    v.TaperApplies = TaperAppliesNow();
    RecomputeFractions();
    const bool full = v.TaperApplies && v.Reported;
    const bool both = nonBusDays_ > 0 && busDays_ > 0;
    const bool moreLines = LetterIn(type, "ST") && v.MoreToMatch;
    const auto amountLine = [&](const std::string& label, double amount) {
        rep_->AddText("", 0);
        rep_->AddText3Cols(label, 0);
        SkipPoolColumns();
        AddMoney(amount);
        EndLine();
    };
    if (Out() && full) {
        if (!moreLines) ResultLine(v, v.Proceeds, v.TotalAllowable, false);
        if (!taperOption) PoolRuleLine(2);
        BlankLine();
        TextLine(2, "Any losses (from this sale or from another sale)");
        TextLine(2, "should be reallocated to reduce any gains before");
        TextLine(2, "taper relief is calculated.");
        if (both) {
            TextLine(2, "This asset was:");
            TextLine(2, Blanks(12) + FixedNumber(nonBusDays_, 0, false) +
                            " days a non-Business asset");
            TextLine(2, Blanks(12) + FixedNumber(busDays_, 0, false) + " days a Business asset");
            TextLine(2, "");
            TextLine(2, "Apply taper relief to:");
            TextLine(2, Blanks(12) + FixedNumber(nonBusFraction_, 4, false) +
                            " of gain at non-Business rate");
            TextLine(2, Blanks(12) + FixedNumber(busFraction_, 4, false) +
                            " of gain at Business rate");
        }
        BlankLine();
        rep_->AddText("", 0);
        rep_->AddText3Cols("Gains / Losses:", 0);
        AddPoolRules(1);
        EndLine();
    }
    const auto forKinds = [&](int pass, bool headings, const std::string& suffixOf) {
        for (int kind = 1; kind <= 2; ++kind) {
            if ((kind == 1 ? nonBusDays_ : busDays_) <= 0) continue;
            assetKind_ = kind;
            if (Out() && headings) {
                BlankLine();
                if (suffixOf.empty())
                    TextLine(1, std::string(KindNames[kind]) + " assets:");
                else
                    TextLine(1,
                             "Taper relief [" + std::string(KindNames[kind]) + " assets" +
                                 (both ? " (" +
                                             FixedNumber(kind == 1 ? nonBusFraction_ : busFraction_,
                                                         4, false) +
                                             " of gain)"
                                       : std::string()) +
                                 "]:");
            }
            if (pass <= 1) {
                v.Gains = {};
                v.Losses = {};
                v.TaperLines = 0;
            }
            TaperPass(v, pass, taperOption);
        }
    };
    forKinds(full ? 1 : 0, taperOption && both, std::string());

    double unallocated = 0;
    double carried = 0;
    if (full) {
        const double g = v.Gains[1] + v.Gains[2] + v.Gains[3];
        const double l = -(v.Losses[1] + v.Losses[2] + v.Losses[3]);
        unallocated = std::max(0.0, lossOption ? l - g : l);
        carried = lossForward;
        if (g - unallocated > 0) carried -= g - unallocated;
        carried = std::max(0.0, carried);
        const double rStart = lossOption ? l + lossForward : l;
        v.R = rStart;
        v.RStart = rStart;
        int i = 0;
        double r = 0;
        while (i <= 10 && v.R > 0) {
            r = v.R;
            v.R -= taperTotals_[static_cast<size_t>(i)];
            if (v.R > 0) ++i;
        }
        v.R = std::max(0.0, v.R);
        v.StopBucket = i;
        v.r = r;
        const auto savedTotals = taperTotals_;
        TaperGainLines(v, true);
        if (Out() && taperOption) {
            if ((!lossOption && unallocated > 0) || lossForward > 0) {
                // The revised gain is the gain once this sale's loss is added back and the
                // loss brought forward deducted.
                if (!lossOption) {
                    amountLine("Add unallocated loss from this sale" + ifSold, unallocated);
                    v.TotalAllowable -= unallocated;
                }
                if (lossForward > 0) {
                    amountLine("Deduct loss carried forward", -lossForward);
                    v.TotalAllowable += lossForward;
                }
                PoolRuleLine(1);
                amountLine(std::string(v.Proceeds >= v.TotalAllowable
                                           ? "Revised gain before taper relief"
                                           : "Revised loss") +
                               ifSold,
                           v.Proceeds - v.TotalAllowable);
            }
            if (rStart > 0) {
                BlankLine();
                TextLine(1, "Reallocated Gains / Losses:");
            }
        }
        v.Gains = {};
        v.Losses = {};
        v.TaperLines = 0;
        v.R = rStart;
        TaperPass(v, 2, taperOption);
        if (taperOption && rStart > 0 && v.TaperLines > 1) TaperGainLines(v, false);
        RecomputeFractions();
        taperTotals_ = savedTotals;
        v.R = rStart;
        v.r = r;
        if (Out() && taperOption) {
            TextLine(2, "Taper relief reduces gain depending on how many");
            TextLine(2, "whole years the asset was held after 06Apr98.");
            TextLine(2, "[Add one year if asset bought before 17Mar98.]");
        }
        forKinds(3, taperOption, "relief");
    }
    if (!(full && !taperOption)) {
        ResultLine(v, type == 'T' ? 0 : v.Proceeds, type == 'T' ? 0 : v.TotalAllowable, false);
        PoolRuleLine(2);
    }
    if (Out() && v.Reported && individual_ &&
        ((!lossOption && unallocated > 0.0005) || carried > 0.0005)) {
        BlankLine();
        TextLine(1, "Unallocated losses" + std::string(notional ? " (if sold) " : "") + ":");
        amountLine("    This sale" + std::string(notional ? " (if sold) " : "") + ":",
                   -unallocated);
        amountLine("    Carried forward:", -carried);
        PoolRuleLine(1);
        amountLine("Total unallocated loss to carry forward" + ifSold, -unallocated - carried);
        PoolRuleLine(2);
    }
    if (!v.TaperApplies && type != 'T') {
        TextLine(1, "No taper relief: " + std::string(KindNames[assetKind_ == 1 ? 1 : 2]) +
                        " assets held for less than " +
                        (assetKind_ == 1 ? "three years." : "one year."));
        if (!notional) BlankLine();
    }
}
