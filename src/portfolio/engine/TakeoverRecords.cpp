/*
 * Turns a takeover ('K') or demerger ('E') of a holding into figures for the main record and for
 * one successor record per new security. Prepare comes first, as it copies the securities whose
 * divisors and prices the builds read. A build then recomputes the holding as it stood before the
 * event, splits the shares, base cost and uplift, and leaves its results in WorkRec and NewRecs.
 * WorkRec.Ratios is both input and output: the exchange terms are read from it and a takeover's
 * cost proportions are written back.
 */
#include "TakeoverRecords.h"

#include "CapitalGains.h"
#include "ShareTotals.h"

namespace {

// In a demerger slot 9 is the part of the cost kept and slot 10 the part passed on. A takeover
// uses slots 10 to 12 for the proportions of new securities 1 to 3, so slot 10 serves both.
constexpr int SlotKept = 9;
constexpr int SlotPassed = 10;

// There is no range check here, so callers test Valid first.
const TSecurityRec& SecurityOf(int n) {
    return CurrentPortfolio.Securities->Records[static_cast<size_t>(n)];
}

// A price per share in the original security's unit, in the unit of a new security: a holding
// priced in pounds may be taken over into one priced in pence.
double InUnitOf(double price, const TSecurityRec& from, const TSecurityRec& to) {
    // A price of 2.50 with divisor 1 becomes 250 for a security with divisor 100. Without two
    // positive divisors the price passes through unchanged.
    if (from.PriceDivisor <= 0 || to.PriceDivisor <= 0) return price;
    return price * to.PriceDivisor / from.PriceDivisor;
}

TSecurityRec EmptySecurity() {
    TSecurityRec rec;
    TSecurities::ClearEntry(rec);
    return rec;
}

} // namespace

void SetCarriedUplift(TTransactionRec& rec, double uplift) {
    // The cost must be final before this call: a cost of 400 with an uplift of 50 stores 450, and
    // changing Cost afterwards would change the uplift carried.
    rec.SecondAmount = rec.Cost + uplift;
}

void TMergeTakeRecords::ClearNewRecs() {
    for (TTransactionRec& rec : NewRecs)
        TTransactions::ClearEntry(rec);
}

void TMergeTakeRecords::Prepare() {
    PricePerShareTotal = 0;
    TotalValue = 0;
    TotalProportion = 1;
    // A demerger's two proportions of the cost make one: before any is given, the original
    // security keeps the whole cost.
    auto& ratios = WorkRec.Ratios;
    if (WorkRec.TypeLetter == 'E' && ratios[SlotKept] == 0 && ratios[SlotPassed] == 0)
        ratios[SlotKept] = 1;
    const TSecurities& s = *CurrentPortfolio.Securities;
    OldSecurity = s.Valid(WorkRec.SecurityNo) ? SecurityOf(WorkRec.SecurityNo) : EmptySecurity();
    // A negative holding counts as none, otherwise the new records would get shares of the wrong
    // sign.
    if (OldSecurity.NumberHeld < 0) OldSecurity.NumberHeld = 0;
    for (size_t i = 1; i <= 3; ++i) {
        const int n = WorkRec.Successors[i];
        NewSecurities[i] = s.Valid(n) ? SecurityOf(n) : EmptySecurity();
        Present[i] = n > 0;
        Unpriced[i] = false;
    }
}

double TMergeTakeRecords::HoldingUplift(int security, int editPosition, double moment) {
    HiddenEngine = true;
    TCapGainsTaxReport engine(CurrentPortfolio);
    engine.ExcludedTransaction = editPosition;
    return engine.IndexationOfSecurity(security, moment, 0);
}

bool TMergeTakeRecords::HoldingBeforeEvent(double& uplift) {
    // Just before the event date, so a date value of 45000 gives 44999.99 and the day's own
    // transactions stay out. A missing date gives a moment below 1 and is refused before anything
    // is recalculated.
    const double moment = WorkRec.DateValue - 0.01;
    if (moment <= 1) return false;
    ShareTotals().RecalcSecurityToDate(WorkRec.SecurityNo, EditPosition, moment);
    if (WorkRec.SecurityNo > 0 && CurrentPortfolio.Securities->Valid(WorkRec.SecurityNo)) {
        // Copied again after the recalculation, because the copy made by Prepare shows the holding
        // as it was then.
        OldSecurity = SecurityOf(WorkRec.SecurityNo);
        if (OldSecurity.NumberHeld < 0) OldSecurity.NumberHeld = 0;
    }
    uplift = HoldingUplift(WorkRec.SecurityNo, EditPosition, moment);
    return true;
}

void TMergeTakeRecords::FillSuccessor(int i, char type, double shares, double price, double cost,
                                      double uplift) {
    TTransactionRec& rec = NewRecs[static_cast<size_t>(i)];
    TTransactions::ClearEntry(rec);
    rec.SecurityNo = WorkRec.Successors[static_cast<size_t>(i)];
    rec.TypeLetter = type;
    rec.DateText = WorkRec.DateText;
    rec.DateValue = WorkRec.DateValue;
    rec.BankDateText = WorkRec.DateText;
    rec.BankDateValue = WorkRec.DateValue;
    rec.Reference = WorkRec.Reference;
    rec.Shares = shares;
    rec.Price = price;
    rec.Cost = cost;
    SetCarriedUplift(rec, uplift);
    rec.BankFile = "-";
    // The link back to the original security; the ratio slots below give this security's own terms
    // in slot 1, whatever its position i.
    rec.Successors[1] = WorkRec.SecurityNo;
    rec.Ratios[0] = WorkRec.Ratios[0];
    rec.Ratios[1] = WorkRec.Ratios[static_cast<size_t>(i)];
    rec.Ratios[SlotKept] = WorkRec.Ratios[SlotKept];
}

void TMergeTakeRecords::BuildDemergerRecords() {
    double uplift = 0;
    // The type is tested first, so a record of another type triggers no recalculation. OldSecurity
    // may be read only after this call, which refreshes it.
    if (WorkRec.TypeLetter != 'E' || !HoldingBeforeEvent(uplift)) return;
    const double held = OldSecurity.NumberHeld;
    const double cost = OldSecurity.BookCost;
    const double price = OldSecurity.AverageCost;
    const double kept = WorkRec.Ratios[SlotKept];
    const double passed = WorkRec.Ratios[SlotPassed];
    const double n = WorkRec.Ratios[0];
    const double g = n > 0 ? WorkRec.Ratios[1] / n : 0;
    // With 1000 held at a cost of 2000, one new share for four and 0.3 passed on, g is 0.25, 250
    // new shares arrive and 600 of cost moves. At an average cost of 2.00 the new price is 2.00 /
    // 0.25 * 0.3 = 2.40, and 250 * 2.40 is again 600.
    const double shares = held * g;
    WorkRec.Shares = -shares;
    WorkRec.Price = price * kept;
    WorkRec.Cost = -(cost * passed);
    const double newPrice = g > 0 ? InUnitOf(price / g * passed, OldSecurity, NewSecurities[1]) : 0;
    FillSuccessor(1, 'e', shares, newPrice, cost * passed, uplift * passed);
    NewRecs[1].Ratios[SlotPassed] = passed;
    PriceNewSecurity(1, newPrice);
}

void TMergeTakeRecords::PriceNewSecurity(int i, double price) {
    TSecurityRec& security = NewSecurities[static_cast<size_t>(i)];
    bool& unpriced = Unpriced[static_cast<size_t>(i)];
    // The flag has to outlast this test: after the first build the price is no longer near zero,
    // yet later builds must still replace it.
    if (security.Price < 0.000002) unpriced = true;
    if (unpriced) security.Price = security.PrevPrice = price;
}

void TMergeTakeRecords::ApportionTakeover() {
    const double held = OldSecurity.NumberHeld;
    const double divisor = OldSecurity.PriceDivisor;
    auto& r = WorkRec.Ratios;
    const double n = r[0];
    for (size_t i = 1; i <= 3; ++i) {
        // With 1000 held, divisor 100 and three new shares for two at a price of 120, this gives
        // 1500 shares worth 1800. The prices in slots 5 to 7 are in the original security's unit,
        // hence its divisor.
        Numbers[i] = Present[i] && n > 0 ? held * r[i] / n : 0;
        Values[i] = Present[i] && divisor > 0 ? Numbers[i] * r[4 + i] / divisor : 0;
    }
    CashValue = divisor > 0 ? held * r[RatioCashPerShare] / divisor : 0;
    TotalValue = CashValue + Values[1] + Values[2] + Values[3];
    // Back to a price per original share: 1800 in shares plus 400 in cash over 1000 shares is 220
    // at divisor 100.
    PricePerShareTotal = held > 0 ? TotalValue / held * divisor : 0;
    for (size_t i = 1; i <= 3; ++i)
        r[9 + i] = TotalValue > 0 ? Values[i] / TotalValue : 0;
    r[RatioCashProportion] = TotalValue > 0 ? CashValue / TotalValue : 0;
    // Into one security without cash the whole base cost passes, even before a price is given.
    if (r[11] == 0 && r[12] == 0 && r[RatioCashProportion] == 0) r[10] = 1;
    TotalProportion = r[RatioCashProportion] + r[10] + r[11] + r[12];
}

void TMergeTakeRecords::BuildTakeoverRecords() {
    double uplift = 0;
    if (WorkRec.TypeLetter != 'K' || !HoldingBeforeEvent(uplift)) return;
    // Needs the holding just refreshed above, and sets the numbers and proportions used below.
    ApportionTakeover();
    const double held = OldSecurity.NumberHeld;
    const double cost = OldSecurity.BookCost;
    const double divisor = OldSecurity.PriceDivisor;
    WorkRec.Price = WorkRec.Ratios[RatioCashPerShare];
    WorkRec.Shares = -held;
    WorkRec.Cost = -CashValue;
    for (int i = 1; i <= 3; ++i) {
        // An unused position keeps whatever its successor record held; ClearNewRecs is what
        // empties it.
        if (WorkRec.Successors[static_cast<size_t>(i)] <= 0) continue;
        const double proportion = WorkRec.Ratios[static_cast<size_t>(9 + i)];
        const double number = Numbers[static_cast<size_t>(i)];
        // Only the share of the cost matching this security's value passes to it; the part
        // matching the cash goes to no successor.
        const double share = cost * proportion;
        const double price = number > 0 ? InUnitOf(share / number * divisor, OldSecurity,
                                                   NewSecurities[static_cast<size_t>(i)])
                                        : 0;
        FillSuccessor(i, 'k', number, price, share, uplift * proportion);
        NewRecs[static_cast<size_t>(i)].Ratios[SlotPassed] = proportion;
        PriceNewSecurity(i, price);
    }
}
