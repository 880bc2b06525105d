// The money flows of a holding and its simple and compound annual returns.

#include "CgtReturns.h"

#include <algorithm>
#include <cmath>

#include "CapitalGains.h"
#include "CgtText.h"
#include "Numbers.h"
#include "PresentationSettings.h"

namespace {

// The sum of the amounts grown at the rate for their years. Each power is worked out as
// PowerOf does it, with the logarithm of the one base taken once for all the flows.
double GrownValue(const std::vector<double>& amounts, const std::vector<double>& years, int count,
                  double rate) {
    // At a rate of -100 or lower the base is zero or negative and has no usable logarithm, so the
    // grown value counts as nil and the caller's difference becomes the whole value.
    const double base = 1 + rate / 100;
    if (!(base > 0)) return 0;
    const double logBase = std::log(base);
    double sum = 0;
    for (int k = 0; k < count; ++k) {
        // The power is exp(years * log(base)): at 10 per cent for 2 years, exp(2 * 0.09531) =
        // 1.21. Exponents above 41 are held at 41, which keeps extreme trial rates from
        // overflowing the sum.
        const double exponent = years[static_cast<size_t>(k)] * logBase;
        double power = 0;
        if (std::isnan(exponent))
            power = 0;
        else if (exponent > 41)
            power = std::exp(41.0);
        else if (const double r = std::exp(exponent); std::isfinite(r))
            power = r;
        sum += amounts[static_cast<size_t>(k)] * power;
    }
    return sum;
}

} // namespace

// A secant search on the gap between the value and the grown amounts. The gap is divided by the
// value, so the value must not be zero.
double CompoundRateOf(const std::vector<double>& amounts, const std::vector<double>& years,
                      int count, double value, double simple, bool stopLarge) {
    constexpr int MaxRounds = 51;
    double r = simple;
    double prevR = 0;
    double prevD = 0;
    // The result is the last rate evaluated, never a guess that was not tried.
    for (int round = 1; round <= MaxRounds; ++round) {
        const double d = value - GrownValue(amounts, years, count, r);
        // The last round leaves before a new guess is made, so the rate returned has been
        // evaluated even without convergence.
        if (std::fabs(d / value) < 1e-5 || round == MaxRounds) break;
        // If two rounds give the same gap the secant has no slope; the rate then stays as it is
        // until the rounds run out.
        double next = r;
        // The secant needs two points: the second is half the simple rate, or 1 when that rate is
        // zero.
        if (round == 1)
            next = r != 0 ? r * 0.5 : 1;
        else if (d != prevD)
            next = r - (r - prevR) * d / (d - prevD);
        if (stopLarge && std::fabs(next) > 9999900) break;
        prevR = r;
        prevD = d;
        r = next;
    }
    return r;
}

void AnnualRatesOf(const std::vector<double>& amounts, const std::vector<double>& years, int count,
                   double value, double& simple, double& compound, bool stopLarge) {
    double s = 0;
    double w = 0;
    for (int k = 0; k < count; ++k) {
        s += amounts[static_cast<size_t>(k)];
        w += amounts[static_cast<size_t>(k)] * years[static_cast<size_t>(k)];
    }
    // The simple rate is the gain over the amount-years: 100 held 2 years and worth 121 gives 21 /
    // 200 = 10.5 per cent, where the compound rate is 10. With no time elapsed the divisor is zero
    // and the rate stays 0.
    simple = w != 0 ? (value - s) / w * 100 : 0;
    compound = 0;
    // A value with nothing invested on balance has no finite rate, so both take the limit.
    if (s == 0 && value > 0.01) {
        simple = compound = ReturnRateLimit;
    } else if (s > 0.001 && value > 0.001 && simple != 0) {
        compound = CompoundRateOf(amounts, years, count, value, simple, stopLarge);
    }
    // Clamping comes last, so the search starts from the unlimited simple rate.
    simple = std::clamp(simple, -ReturnRateLimit, ReturnRateLimit);
    compound = std::clamp(compound, -ReturnRateLimit, ReturnRateLimit);
}

bool AppendCashFlow(TCashFlows& flows, double amount, double years, double rate) {
    if (flows.Count >= MaxCashFlows) return false;
    const size_t k = static_cast<size_t>(flows.Count);
    if (flows.Amount.size() <= k || flows.Years.size() <= k || flows.Rate.size() <= k) {
        // Room starts at 64 entries and doubles up to the limit; Count, not the array size, tells
        // which entries are in use.
        const size_t grown = std::max(flows.Amount.size(),
                                      std::min<size_t>(std::max<size_t>(64, k * 2), MaxCashFlows));
        flows.Amount.resize(grown);
        flows.Years.resize(grown);
        flows.Rate.resize(grown);
    }
    flows.Amount[k] = amount;
    flows.Years[k] = years;
    flows.Rate[k] = rate;
    ++flows.Count;
    return true;
}

bool TCapGainsTaxReport::AddFlow(double amount, double years) {
    if (AppendCashFlow(port_.Securities->CashFlows, amount, years)) return true;
    // The flag lets the note appear once, however many flows are refused.
    if (!flowOverflow_ && Out()) {
        BlankLine();
        TextLine(1, "NB: Too many cash flows: the annual returns leave out the rest.");
    }
    flowOverflow_ = true;
    return false;
}

void TCapGainsTaxReport::AddCashFlows(int security) {
    TCashFlows& flows = port_.Securities->CashFlows;
    // A sale's Cost is negative, so subtracting it adds the proceeds to the value.
    flows.Value -= cur_.Cost;
    const double sale = cur_.DateValue;
    for (int pos : myPos_) {
        const TCgtRecord& r = W(OrderAt(pos));
        if ((security != 0 && r.SecurityNo != security) || r.DateValue > sale ||
            LetterIn(r.TypeLetter, "SLATK"))
            continue;
        double days = std::max(0.0, sale - r.DateValue);
        // A holding shorter than the minimum counts as zero years: its cost enters the sum
        // invested but adds no amount-years.
        if (days < MiscPres.ReturnMinDays) days = 0;
        if (r.IdentifiedCost > 0.001 && !AddFlow(r.IdentifiedCost, days / 365.25)) return;
    }
}

void TCapGainsTaxReport::AnnualReturns(int security) {
    TSecurities& s = *port_.Securities;
    double simple = 0;
    double compound = 0;
    AnnualRatesOf(s.CashFlows.Amount, s.CashFlows.Years, s.CashFlows.Count, s.CashFlows.Value,
                  simple, compound, false);
    // Security 0 stands for the total; an invalid number stores nothing.
    if (security > 0 && s.Valid(security)) {
        s.Records[static_cast<size_t>(security)].SimpleRate = simple;
        s.Records[static_cast<size_t>(security)].CompoundRate = compound;
    } else if (security == 0) {
        s.Returns.SimpleRate = simple;
        s.Returns.CompoundRate = compound;
    }
}
