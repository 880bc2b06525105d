// Small disposals: a capital repayment, a sale of nil-paid rights or the cash part of a
// takeover that is small beside the holding's value reduces the cost instead of being a
// disposal, unless the owner elects otherwise.

#include <cmath>

#include "CapitalGains.h"
#include "CgtText.h"
#include "Numbers.h"

namespace {

// Decides whether a receipt on a type A, K or L record is small enough to reduce cost instead of
// counting as a disposal, and prints the working. Both report methods run the same calculation on
// the current record, the pooled shares and the price divisor. One stores the outcome in
// smallDisposal_ and returns it; the other recalculates it for the text, so pools_ must be
// unchanged between the two or the note may contradict the decision.
struct TSmallTest {
    double Holding = 0;
    double Value = 0;
    double Received = 0;
    double Total = 0;
    double Percent = 0;
    bool Small = false;
    bool Disposal = true;
};

TSmallTest Test(const TCgtRecord& rec, double cash, double holding, int divisor, double feb97) {
    TSmallTest t;
    t.Holding = holding;
    // With 1000 shares, a price of 250 and a divisor of 100, the value is 2500; a zero divisor
    // gives 0.
    t.Value = divisor != 0 ? holding * rec.Price / divisor : 0;
    // Cost is negative for money received, so -100 becomes 100 here and raises Total below to
    // 2600, making Percent about 3.85.
    t.Received = -rec.Cost;
    if (rec.TypeLetter == 'K') {
        // The stored cash proportion is already the share of the whole, so Value plays no part and
        // Total stays 0.
        t.Percent = cash * 100;
    } else {
        t.Total = t.Value - rec.Cost;
        t.Percent = t.Total != 0 ? t.Received / t.Total * 100 : 0;
    }
    // Both limits are strict: exactly 5% or exactly 3000 is not small. Before kd_.Feb97 the
    // percentage alone decides, so 4000 out of 100000 is small then but not later.
    t.Small = t.Percent < 5 && (rec.DateValue < feb97 || t.Received < 3000);
    t.Disposal = !t.Small;
    // An election overrides the outcome but leaves Small alone, so the note can still report the
    // test result.
    if (rec.CGTTreatment == 1) t.Disposal = true;
    if (rec.CGTTreatment == 2) t.Disposal = false;
    return t;
}

} // namespace

bool TCapGainsTaxReport::SmallDisposalIsDisposal() {
    // Clears the previous record's result, which would otherwise survive the early return for
    // other types.
    smallDisposal_ = TCgtSmallDisposal{};
    if (!LetterIn(cur_.TypeLetter, "AKL")) return true;
    const TSmallTest t = Test(cur_, Stored(cur_).Ratios[RatioCashProportion], pools_.Shares(),
                              priceDivisor_, kd_.Feb97);
    smallDisposal_.Tested = true;
    smallDisposal_.Percent = t.Percent;
    smallDisposal_.Small = t.Small;
    smallDisposal_.Elected = cur_.CGTTreatment == 1 || cur_.CGTTreatment == 2;
    smallDisposal_.Disposal = t.Disposal;
    return t.Disposal;
}

void TCapGainsTaxReport::SmallDisposalNote() {
    const char type = cur_.TypeLetter;
    if (!Out() || !LetterIn(type, "AKL")) return;
    const TSmallTest t = Test(cur_, Stored(cur_).Ratios[RatioCashProportion], pools_.Shares(),
                              priceDivisor_, kd_.Feb97);
    const bool commas = rep_->ShowCommas;
    const std::string sym = Symbol();
    const auto money = [&](double v) { return sym + FixedNumber(v, 2, commas); };
    const std::string price = NumberWithout0(cur_.Price, 3, commas) + priceUnit_;
    const std::string what = type == 'L' ? "rights" : "capital";
    BlankLine();
    DashedLine(0, '-', shareWidth_ + 60, " ");
    if (type != 'K') {
        TextLine(1, "Current price is " + price);
        TextLine(1, "Current value of " + FixedNumber(t.Holding, 0, commas) + " shares at " +
                        price + " each is " + money(t.Value));
        TextLine(1, "Total value of shares and " + what + " is ( " + money(t.Value) + " + " +
                        money(t.Received) + " ) = " + money(t.Total));
        BlankLine();
    }
    const std::string noun = type == 'L' ? "sale" : type == 'A' ? "return" : "cash payment";
    TextLine(1, "This " + noun + " of " + money(t.Received) + " is " +
                    NumberWithout0(t.Percent, 1, false) + "% of the total value.");
    BlankLine();
    const std::string notText = t.Small ? "" : "not ";
    if (cur_.DateValue >= kd_.Feb97)
        TextLine(1, "Amount is " + notText + "under both " + sym + FixedNumber(3000, 0, commas) +
                        " and " + "5" + "% of the total value.");
    else
        TextLine(1, "Amount is " + notText + "under " + "5" + "% of the total value.");
    DashedLine(0, '-', shareWidth_ + 60, " ");
    BlankLine();
    const bool elected = cur_.CGTTreatment == 1 || cur_.CGTTreatment == 2;
    if (elected)
        TextLine(1, t.Disposal ? "Elect to treat as a disposal for CGT purposes."
                               : "Elect not to treat as a disposal for CGT purposes.");
    else
        TextLine(1, t.Disposal ? "Treat as a disposal for CGT purposes."
                               : "Do not treat as a disposal for CGT purposes.");
    // A type K record has no Total to apportion by, and without a disposal no cost is deducted.
    if (!t.Disposal || type == 'K') return;
    double total = 0;
    std::string parts;
    int withCost = 0;
    for (size_t p = 1; p <= 4; ++p) {
        if (pools_.Cost[p] <= 0) continue;
        total += pools_.Cost[p];
        parts += (withCost++ > 0 ? " + " : "") + money(pools_.Cost[p]);
    }
    BlankLine();
    // The sum in brackets is shown only when at least two pools carry cost.
    TextLine(1, "Total cost of shares is " + (withCost >= 2 ? "( " + parts + " ) = " : "") +
                    money(total));
    // Receiving 100 out of 2600 against a total cost of 1300 gives a deemed cost of 50. This is
    // only printed; the pools are not changed here.
    const double deemed = t.Total != 0 ? t.Received / t.Total * total : 0;
    TextLine(1, "Deemed cost of " + what + " is ( " + FixedNumber(t.Received, 2, commas) + " / " +
                    FixedNumber(t.Total, 2, commas) + " x " + money(total) + " )" + " = " +
                    money(deemed));
}
