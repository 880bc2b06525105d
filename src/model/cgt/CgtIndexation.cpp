// 31 March 1982 rebasing and indexation allowance by the retail price index: of the pools at
// each operative event, and of single acquisitions kept apart by the identification rules.

#include <cmath>

#include "CapitalGains.h"
#include "CgtText.h"
#include "Dates.h"
#include "Globals.h"
#include "Numbers.h"
#include "PriceIndexes.h"

double CgtRpiValue(int year, int month) {
    const int index = year - 1981;
    if (index < 1 || index > IndexYears || month < 1 || month > 12) return 0;
    return RpiData.Values[static_cast<size_t>(index)][static_cast<size_t>(month)];
}

namespace {

// The law rounds an indexation factor to the nearest third decimal; money keeps the rounding
// of pence. A hair is added so that a factor whose decimal form ends in 5 rounds up, as it
// would by hand, whatever its binary form.
double RoundFactor(double factor) {
    return std::floor(factor * 1000 + 0.5 + 1e-9) / 1000;
}

// Two-digit years below the pivot count as 100 more, as the table's years do.
int TableYear(int yy) {
    return yy < YearPivot ? 100 + yy : yy;
}

double TableValue(int year, int month) {
    if (year < 82 || year > 128) return 100;
    return CgtRpiValue(1900 + year, month);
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
        const double rebased = price * pools_.Number[1] / 100;
        pools_.Rebase[1] += rebased - pools_.Cost[1];
        pools_.Cost[1] = rebased;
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
        IndexPoolCosts();
    }
    indexedTo_ = acqDate_;
}

// The pools carry their cost indexed up to the indexed-to date: the step adds the allowance
// from there to the acquisition date on that indexed cost.
void TCapGainsTaxReport::IndexPoolCosts() {
    const TCgtIndexation step = IndexationFactor(indexedTo_, acqDate_);
    std::array<double, 3> allowance{};
    for (size_t p = 1; p <= 2; ++p)
        if (pools_.Number[p] != 0) allowance[p] = RoundTwoPlaces(pools_.Cost[p] * step.Factor);
    if (Out()) {
        WriteIndexationHeading(step);
        rep_->AddText("", 0);
        rep_->AddRightText(": ", 0);
        rep_->AddText(FactorLine(step), 0);
        EndLine();
        BlankLine();
        for (size_t p = 1; p <= 2; ++p)
            if (pools_.Number[p] != 0)
                WriteAllowanceLine(step.Factor, pools_.Cost[p], allowance[p],
                                   p == 2 && columns_[1] ? 1 : 0);
    }
    for (size_t p = 1; p <= 2; ++p)
        pools_.Cost[p] += allowance[p];
    PoolTotalsRows();
}

// When the 1982-85 rules end, the acquisitions they kept apart join the pool. The pools were
// indexed at every operative event up to the indexed-to date, the acquisitions' shares with
// them, so the pooled holding is indexed from there on what the pools carry: indexing each
// acquisition's own cost again from its own date would count part of its indexation twice, or
// index an indexed cost as if it were not.
void TCapGainsTaxReport::IndexPooledAcquisitions() {
    if (!IndexationStopped() && indexedTo_ >= kd_.Mar82 && !SameMonth(indexedTo_, acqDate_) &&
        acqDate_ > indexedTo_ && pools_.Number[1] + pools_.Number[2] != 0)
        IndexPoolCosts();
    indexedTo_ = acqDate_;
}

TCgtIndexation TCapGainsTaxReport::IndexationFactor(double start, double end) {
    TCgtIndexation step;
    step.From = start;
    step.To = end;
    if (individual_ && step.To > kd_.Apr98) {
        step.To = kd_.Apr98;
        step.CapLabel = "Apr98";
    }
    if (!individual_ && step.To > kd_.Dec17) {
        step.To = kd_.Dec17;
        step.CapLabel = "Dec17";
    }
    step.StartRpi = RpiOfMonth(start, step.To, 1, step.Missing);
    step.EndRpi = RpiOfMonth(step.To, start, 2, step.Missing);
    for (const TCgtIndexation::TMissing& m : step.Missing) {
        int d = 0, month = 0, year = 0;
        DayToDMY(m.Month, d, month, year);
        missingRpi_.insert(DMYToDay(1, month, year));
    }
    // Indexation never adds to a gain: an index that has not risen gives a nil factor.
    step.Factor = step.StartRpi * step.EndRpi != 0 && step.EndRpi > step.StartRpi
                      ? RoundFactor((step.EndRpi - step.StartRpi) / step.StartRpi)
                      : 0;
    return step;
}

TCgtIndexation TCapGainsTaxReport::Indexation(double start, double amount) {
    if (!(acqDate_ > start) || SameMonth(acqDate_, start)) return {};
    TCgtIndexation step = IndexationFactor(start, acqDate_);
    step.Amount = amount;
    step.Allowance = RoundTwoPlaces(amount * step.Factor);
    return step;
}

std::string TCapGainsTaxReport::FactorLine(const TCgtIndexation& step) const {
    const int startDecimals = step.StartRpi >= 100 ? 1 : 2;
    const int endDecimals = step.EndRpi >= 100 ? 1 : 2;
    const bool fell = step.StartRpi * step.EndRpi != 0 && step.EndRpi < step.StartRpi;
    return "(" + RpiText(step.EndRpi, endDecimals) + " - " + RpiText(step.StartRpi, startDecimals) +
           ") / " + RpiText(step.StartRpi, startDecimals) + " = " +
           FixedNumber(step.Factor, 3, false) + (fell ? " (nil: the RPI fell)" : "");
}

void TCapGainsTaxReport::WriteIndexationHeading(const TCgtIndexation& step) {
    if (!Out()) return;
    if (!step.CapLabel.empty()) {
        BlankLine();
        TextLine(1, "Indexation allowed only up to " + step.CapLabel + ":");
    }
    BlankLine();
    rep_->AddText("", 0);
    rep_->AddRightText("Indexation: ", 0);
    rep_->AddText(MonthYearText(step.From) + " to " + MonthYearText(step.To), 0);
    EndLine();
    for (const TCgtIndexation::TMissing& m : step.Missing)
        TextLine(2, "NB: No RPI value for " + MonthYearText(m.Month) +
                        (m.Used != 0 ? ", use " + MonthYearText(m.Used) : std::string()));
}

void TCapGainsTaxReport::WriteAllowanceLine(double factor, double amount, double allowance,
                                            int skip) {
    rep_->AddText("", 0);
    rep_->AddRightText("   Add: ", 0);
    rep_->AddText2Cols(FixedNumber(factor, 3, false) + " x " + Symbol() +
                           FixedNumber(amount, 2, rep_->ShowCommas),
                       0);
    SkipColumns(skip);
    AddMoney(allowance);
    EndLine();
}

void TCapGainsTaxReport::WriteIndexation(const TCgtIndexation& step, int delay) {
    if (!Out() || !step.Done()) return;
    WriteIndexationHeading(step);
    TextLine(2, FactorLine(step));
    WriteAllowanceLine(step.Factor, step.Amount, step.Allowance,
                       (columns_[1] ? 1 : 0) + (delay == 1 ? 1 : 0));
}

double TCapGainsTaxReport::RpiOfMonth(double date, double other, int direction,
                                      std::vector<TCgtIndexation::TMissing>& missing) const {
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
    missing.push_back({date, found ? DMYToDay(1, month, year) : 0});
    return found ? value : 0;
}

// An acquisition kept apart from the pools: from its own date, from a year later (delay 1), or
// from the indexed-to date when the pools themselves were not indexed for this disposal.
TCgtIndexation TCapGainsTaxReport::IndexItem(int delay, int position, double number) {
    if (IndexationStopped() || number == 0) return {};
    const TCgtRecord& acq = W(OrderAt(position));
    const bool fromIndexedTo = tenDayPos_ > 0 || indexFromIndexedTo_;
    double start = acq.DateValue;
    if (fromIndexedTo)
        start = indexedTo_;
    else if (delay == 1)
        start = DayYearAfter(acq.DateValue);
    // The net amount of the shares concerned, counted in the shares as they were acquired.
    const double amount = fromIndexedTo || delay == 0
                              ? acq.BasisCost
                              : (acq.Shares != 0 ? number / acq.Scale * acq.Cost / acq.Shares : 0);
    return Indexation(start, amount);
}
