// 31 March 1982 rebasing and indexation allowance by the retail price index: of the pools at
// each operative event, and of single acquisitions kept apart by the identification rules.

#include <cmath>

#include "CapitalGains.h"
#include "CgtText.h"
#include "Dates.h"
#include "Globals.h"
#include "Numbers.h"

namespace {

// Two-digit years below the pivot count as 100 more, as the table's years do.
int TableYear(int yy) {
    return yy < YearPivot ? 100 + yy : yy;
}

double TableValue(int year, int month) {
    if (year < 82 || year > 128) return 100;
    return CgtRpiValue(1900 + year, month);
}

std::string MonthText(int year, int month) {
    return std::string(MonthName(month)) + " " + TwoDigits(year % 100);
}

std::string RpiText(double value, int decimals) {
    return FixedNumber(value, decimals, false);
}

// Right-aligned in eight characters before the zeros that end the decimals go.
std::string Price82Text(double price, bool commas) {
    const std::string text = FixedNumber(price, 3, commas);
    return StripTrailingZeros(Blanks(8 - static_cast<int>(text.size())) + text);
}

} // namespace

bool TCapGainsTaxReport::IndexationStopped() const {
    return cgtScale_ == 0 || After08Run();
}

void TCapGainsTaxReport::Rebase31Mar82() {
    if (indexedTo_ == 0 || indexedTo_ >= kd_.Mar82 || cur_.DateValue < kd_.Pool2Start) return;
    const auto ruleLine = [&] {
        if (!Out()) return;
        SkipColumns(4);
        AddPoolRules(1);
        EndLine();
    };
    ruleLine();
    Apr82TotalLine();
    ruleLine();
    const double price = secRec().Price31Mar82;
    const bool commas = rep_ != nullptr && rep_->ShowCommas;
    if (price > 0) {
        pools_.Cost[1] = price * pools_.Number[1] / 100;
        if (Out()) {
            BlankLine();
            rep_->AddText("", 0);
            rep_->AddText("Share price on 31Mar82:" + Price82Text(price, commas) + "p", 0);
            EndLine();
            BlankLine();
            rep_->AddDate("06Apr82", 0);
            rep_->AddText("Revalue", 0);
            rep_->AddNumber(shareWidth_, shareDecimals_, pools_.Number[1]);
            rep_->AddText(" shares at " + PriceWithSymbol(price) + " each", 0);
            AddMoney(pools_.Cost[1]);
            EndLine();
        }
    } else if (Out()) {
        BlankLine();
        rep_->AddText("", 0);
        rep_->AddRightText("NB: ", 0);
        rep_->AddText("Share price on 31Mar82 not available", 0);
        EndLine();
        TextLine(2, "Purchase cost will be used instead.");
        if (After08Run()) {
            BlankLine();
            DashedLine(0, '-', shareWidth_ + 60, " ");
            rep_->AddText("", 0);
            rep_->AddRightText("NB: ", 0);
            rep_->AddText("For sales after 06Apr08, the 31Mar82 price must be used.", 0);
            EndLine();
            TextLine(2, "The 31Mar82 price is not available so any chargeable");
            TextLine(2, "gain or loss shown here will not be accurate.");
            DashedLine(0, '-', shareWidth_ + 60, " ");
        }
        BlankLine();
        Apr82TotalLine();
    }
    indexedTo_ = kd_.Mar82;
}

bool TCapGainsTaxReport::EarlyDisposalFollows() const {
    for (int pos : myPos_) {
        if (pos <= curPos_) continue;
        const TCgtRecord& r = work_[static_cast<size_t>(OrderAt(pos))];
        if (LetterIn(r.TypeLetter, "AKLST") && r.DateValue >= cur_.DateValue &&
            r.DateValue < kd_.Rules85End)
            return true;
    }
    return false;
}

void TCapGainsTaxReport::IndexPools() {
    if (IndexationStopped()) {
        indexedTo_ = acqDate_;
        return;
    }
    if (tenDayPos_ > 0 || tenDayFlag_ || LetterIn(cur_.TypeLetter, "CFN")) return;
    if (indexedTo_ == 0 || indexedTo_ < kd_.Mar82) {
        indexedTo_ = acqDate_;
        return;
    }
    if (EarlyDisposalFollows()) return;
    if (individual_ && indexedTo_ > kd_.Apr98) {
        indexedTo_ = acqDate_;
        return;
    }
    if (!SameMonth(indexedTo_, acqDate_) && pools_.Number[1] + pools_.Number[2] != 0) {
        if (partPaymentFlag_ && Out()) {
            BlankLine();
            TextLine(2, "Part payment within 12 months of original");
            TextLine(2, "purchase. Index payment from date of");
            TextLine(2, "original purchase.");
        }
        partPaymentFlag_ =
            cur_.TypeLetter == 'P' && DayYearBefore(cur_.DateValue) <= latestPurchase_;
        if (partPaymentFlag_) return;
        const double saved = acqDate_;
        IndexationHeading(indexedTo_);
        const double start = RpiOfMonth(indexedTo_, acqDate_, 1);
        const double end = RpiOfMonth(acqDate_, indexedTo_, 2);
        const double factor = start * end != 0 ? RoundDecimals(3, (end - start) / start) : 0;
        if (Out()) {
            rep_->AddText("", 0);
            rep_->AddRightText(": ", 0);
            rep_->AddText(FactorLine(end, start, factor), 0);
            EndLine();
            BlankLine();
        }
        for (int p = 1; p <= 2; ++p) {
            const size_t q = static_cast<size_t>(p);
            if (pools_.Number[q] == 0) continue;
            const double allowance = RoundTwoPlaces(pools_.Cost[q] * factor);
            if (Out()) {
                rep_->AddText("", 0);
                rep_->AddRightText(std::string(factor >= 0 ? "   Add" : "  Less") + ": ", 0);
                rep_->AddText2Cols(FixedNumber(factor, 3, false) + " x " + Symbol() +
                                       FixedNumber(pools_.Cost[q], 2, rep_->ShowCommas),
                                   0);
                if (p == 2 && columns_[1]) rep_->AddText("", 0);
                AddMoney(allowance);
                EndLine();
            }
            pools_.Cost[q] += allowance;
        }
        acqDate_ = saved;
        PoolTotalsRows();
    }
    indexedTo_ = acqDate_;
}

std::string TCapGainsTaxReport::FactorLine(double endRpi, double startRpi, double factor) const {
    const int startDecimals = startRpi >= 100 ? 1 : 2;
    const int endDecimals = endRpi >= 100 ? 1 : 2;
    return "(" + RpiText(endRpi, endDecimals) + " - " + RpiText(startRpi, startDecimals) + ") / " +
           RpiText(startRpi, startDecimals) + " = " + FixedNumber(factor, 3, false);
}

bool TCapGainsTaxReport::IndexationHeading(double start) {
    std::string label;
    if (individual_ && acqDate_ > kd_.Apr98) {
        acqDate_ = kd_.Apr98;
        label = "Apr98";
    }
    if (!individual_ && acqDate_ > kd_.Dec17) {
        acqDate_ = kd_.Dec17;
        label = "Dec17";
    }
    if (Out()) {
        if (!label.empty()) {
            BlankLine();
            TextLine(1, "Indexation allowed only up to " + label + ":");
        }
        BlankLine();
        rep_->AddText("", 0);
        rep_->AddRightText("Indexation: ", 0);
        rep_->AddText(MonthYearText(start) + " to " + MonthYearText(acqDate_), 0);
        EndLine();
    }
    return !label.empty();
}

double TCapGainsTaxReport::RpiOfMonth(double date, double other, int direction) {
    int d = 0, m = 0, y = 0;
    DayToDMY(date, d, m, y);
    int year = TableYear(y);
    double value = TableValue(year, m);
    if (value > 0) return value;
    int od = 0, om = 0, oy = 0;
    DayToDMY(other, od, om, oy);
    const int otherYear = TableYear(oy);
    int month = m;
    bool found = false;
    for (int step = 0; step < 12; ++step) {
        if (month == om && year == otherYear) break;
        month += direction == 1 ? 1 : -1;
        if (month > 12) {
            month = 1;
            ++year;
        } else if (month < 1) {
            month = 12;
            --year;
        }
        value = year >= 82 && year <= 128 ? CgtRpiValue(1900 + year, month) : 0;
        if (value > 0) {
            found = true;
            break;
        }
    }
    if (Out())
        TextLine(2, "NB: No RPI value for " + MonthYearText(date) +
                        (found ? ", use " + MonthText(year, month) : std::string()));
    return found ? value : 0;
}

double TCapGainsTaxReport::IndexItem(int delay, int position, double& target, double number) {
    if (IndexationStopped() || number == 0) return 0;
    const TCgtRecord& acq = W(OrderAt(position));
    const bool fromIndexedTo = tenDayPos_ > 0 || indexFromIndexedTo_;
    double start = acq.DateValue;
    if (fromIndexedTo)
        start = indexedTo_;
    else if (delay == 1)
        start = DayYearAfter(acq.DateValue);
    const double amount = fromIndexedTo || delay == 0
                              ? acq.BasisCost
                              : (acq.Shares != 0 ? number * acq.Cost / acq.Shares : 0);
    return IndexAmount(delay, start, amount, target);
}

double TCapGainsTaxReport::IndexAmount(int delay, double start, double amount, double& target) {
    if (!(acqDate_ > start) || SameMonth(acqDate_, start)) return 0;
    const double saved = acqDate_;
    IndexationHeading(start);
    const double startRpi = RpiOfMonth(start, acqDate_, 1);
    const double endRpi = RpiOfMonth(acqDate_, start, 2);
    const double factor =
        startRpi * endRpi != 0 ? RoundDecimals(3, (endRpi - startRpi) / startRpi) : 0;
    TextLine(2, FactorLine(endRpi, startRpi, factor));
    const double allowance = RoundTwoPlaces(amount * factor);
    target += allowance;
    if (Out()) {
        rep_->AddText("", 0);
        rep_->AddRightText(std::string(factor >= 0 ? "   Add" : "  Less") + ": ", 0);
        rep_->AddText2Cols(FixedNumber(factor, 3, false) + " x " + Symbol() +
                               FixedNumber(amount, 2, rep_->ShowCommas),
                           0);
        if (columns_[1]) rep_->AddText("", 0);
        if (delay == 1) rep_->AddText("", 0);
        AddMoney(allowance);
        EndLine();
    }
    acqDate_ = saved;
    return allowance;
}
