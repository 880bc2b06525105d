/*
 * Runs the capital gains engine for a security or the whole portfolio and turns its working
 * records into the totals stored on the security records. A public call resets the per-call state
 * with Begin, opens a TEngineScope, runs the engine and then calls SumHolding, which fills the
 * number held, costs and start days. The return calculations read those fields as well as the
 * engine's records, so they must come after it. Dividends are indexed by security when an income
 * return first needs them.
 */
#include "HoldingTotals.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "CapitalGains.h"
#include "CgtReturns.h"
#include "CgtText.h"
#include "Dates.h"
#include "PresentationSettings.h"

namespace {

// An engine object for one call, freed when the call ends however it ends.
class TEngineScope {
public:
    // Publishes the new engine through the caller's pointer, which W and RecordsOf dereference, so
    // those two work only while a scope is alive.
    TEngineScope(TPortfolio& portfolio, TCapGainsTaxReport*& slot)
        : engine_(std::make_unique<TCapGainsTaxReport>(portfolio)), slot_(slot) {
        HiddenEngine = true;
        RunTotalCost = 0;
        engine_->ReuseOrders = true;
        slot_ = engine_.get();
    }
    // The pointer is cleared in the destructor's body, before the member that owns the engine is
    // destroyed.
    ~TEngineScope() { slot_ = nullptr; }
    TCapGainsTaxReport& operator*() { return *engine_; }
    TCapGainsTaxReport* operator->() { return engine_.get(); }

private:
    std::unique_ptr<TCapGainsTaxReport> engine_;
    TCapGainsTaxReport*& slot_;
};

double DividendAmount(const TDividendRec& d) {
    return d.FidTax + d.FidNet + d.TaxCredit + d.Net;
}

} // namespace

THoldingTotals& HoldingTotals() {
    static THoldingTotals totals;
    return totals;
}

// Dropping the index makes the next income return read the dividends afresh. Without a price date
// the price day is 0, so acquisitions then count as zero days old in the capital return.
void THoldingTotals::Begin() {
    indexed_ = false;
    priceDay_ = port_.PriceDate.empty() ? 0 : TextToDay(port_.PriceDate);
}

// Slot 0 stays empty so that security numbers index directly. Dividends with a number outside the
// table are skipped.
void THoldingTotals::IndexDividends() {
    if (indexed_) return;
    indexed_ = true;
    const int securities = port_.Securities->Count;
    dividends_.assign(static_cast<size_t>(securities + 1), {});
    const TDividends& d = *port_.Dividends;
    for (int k = 1; k <= d.Count; ++k) {
        const int s = d.At(k).SecurityNo;
        if (s >= 1 && s <= securities) dividends_[static_cast<size_t>(s)].push_back(k);
    }
}

// Within the loop the order matters: the capital return needs NumberHeld, and the income returns
// need HoldStartDay and FirstAcqDay, all set by SumHolding. The portfolio figures, asked for with
// security 0, walk the records of all securities, hence the run over all of them first. They reuse
// the totals summed in the loop.
void THoldingTotals::RecalcAll(double toDate, double fromDate) {
    Begin();
    TEngineScope engine(port_, engine_);
    for (int s = 1; s <= port_.Securities->Count; ++s) {
        engine->CalcSecurity(s, toDate, fromDate);
        SumHolding(s, 0, toDate, fromDate);
        CapitalReturn(s, toDate);
        HeldIncomeReturn(s, toDate);
        SoldIncomeReturn(s, toDate);
    }
    engine->CalcAllSecurities(toDate, fromDate);
    const std::set<double>& missing = engine->MissingRpiMonths();
    missingRpi_.assign(missing.begin(), missing.end());
    CapitalReturn(0, toDate);
    HeldIncomeReturn(0, toDate);
    SoldIncomeReturn(0, toDate);
}

// Takes in all dates and leaves the annual returns as they were.
void THoldingTotals::RecalcSecurity(int security) {
    if (!port_.Securities->Valid(security)) return;
    Begin();
    TEngineScope engine(port_, engine_);
    engine->CalcSecurity(security, NoDateLimit, 0);
    SumHolding(security, 0, NoDateLimit, 0);
}

// Returns false when the engine reports its mirror full; the security's totals are summed all the
// same. An invalid security counts as success because there is nothing to copy.
bool THoldingTotals::RecalcSecurityToEvent(int security, int receiving,
                                           const std::string& transferDate,
                                           const std::string& receivingName, int mode) {
    if (!port_.Securities->Valid(security)) return true;
    Begin();
    TEngineScope engine(port_, engine_);
    // Mode 0 adds, 2 deletes, and other modes mirror nothing. These settings go in before the run
    // they govern.
    engine->Mirror = mode == 0   ? TMirrorMode::Add
                     : mode == 2 ? TMirrorMode::Delete
                                 : TMirrorMode::None;
    engine->MirrorDate = transferDate.substr(0, 7);
    engine->MirrorName = receivingName.substr(0, 16);
    engine->MirrorSecurity = receiving;
    engine->CalcSecurity(security, NoDateLimit, 0);
    const bool copied = !engine->MirrorFull;
    engine->Mirror = TMirrorMode::None;
    engine->MirrorDate.clear();
    engine->MirrorSecurity = 0;
    SumHolding(security, 0, NoDateLimit, 0);
    return copied;
}

// The excluded transaction is given to the engine and to SumHolding as well, since the sum walks
// the records itself and would otherwise count it.
void THoldingTotals::RecalcSecurityToDate(int security, int excluded, double toDate) {
    if (security == 0 || !port_.Securities->Valid(security)) return;
    Begin();
    TEngineScope engine(port_, engine_);
    engine->ExcludedTransaction = excluded;
    engine->CalcSecurity(security, toDate, 0);
    engine->ExcludedTransaction = 0;
    SumHolding(security, excluded, toDate, 0);
}

// Clears the totals, then replays the records in order, keeping three running values beside the
// stored fields: the basis of shares still held, the buying value of shares gone and the selling
// value. The averages are divided out at the end.
void THoldingTotals::SumHolding(int s, int excluded, double d, double e) {
    if (!port_.Securities->Valid(s)) return;
    TSecurityRec& sec = port_.Securities->Records[static_cast<size_t>(s)];
    sec.NumberHeld = sec.BookCost = 0;
    sec.HoldStartDate = "       ";
    sec.HoldStartDay = sec.FirstAcqDay = sec.LastDispDay = 0;
    sec.FirstAcqDate = sec.LastDispDate = "";
    sec.NumberDisposed = sec.AvgBuyPriceDisposed = sec.AvgSellPrice = 0;
    sec.CostOfDisposals = sec.Proceeds = sec.GainOnDisposals = 0;
    sec.CostDemerged = sec.NumberAtTakeover = sec.ValuePerShareTakeover = sec.CostAtTakeover = 0;
    sec.NumberTransferred = sec.AvgTransferPrice = sec.CostTransferred = 0;
    sec.TransCounted = 0;
    double heldBasis = 0;
    double boughtValue = 0;
    double soldValue = 0;
    for (int i : RecordsOf(s)) {
        const TCgtRecord& r = W(i);
        // Records moved here from a predecessor are left out, as their two security numbers
        // differ.
        if (r.SecurityNo != s || r.HoldingSecurityNo != s || i == excluded) continue;
        // Stopping here relies on the records coming in order of effective date.
        if (r.EffectiveDate > d) break;
        const char type = r.TypeLetter;
        // The listed types do not change the number here; T, e and k add their shares in their own
        // branches below.
        if (!LetterIn(type, "PMLATtEeKk")) sec.NumberHeld += r.Shares;
        const auto dates = [&] {
            // The start of the present holding can be reset and set again, while the first
            // acquisition is set once and kept.
            if (r.DateValue < sec.HoldStartDay || sec.HoldStartDay == 0) {
                sec.HoldStartDate = r.DateText;
                sec.HoldStartDay = r.DateValue;
            }
            if (sec.FirstAcqDay == 0) {
                sec.FirstAcqDate = r.DateText;
                sec.FirstAcqDay = r.DateValue;
            }
        };
        // Rights sold nil paid, capital repaid and the cash of a takeover are part disposals:
        // their proceeds, cost and gain count with the sales, but no shares were sold.
        const auto disposal = [&] {
            if (r.EffectiveDate < e) return;
            // Cost is negative on a disposal. Proceeds of 1500 with an unindexed gain of 500 give
            // -1500 + 500 = -1000, so book cost falls by 1000 and the cost of disposals rises by
            // 1000.
            sec.BookCost += r.Cost + r.UnindexedGain;
            sec.CostOfDisposals -= r.Cost + r.UnindexedGain;
            sec.Proceeds -= r.Cost;
            sec.GainOnDisposals += r.AllowableGain;
            if (r.EffectiveDate > sec.LastDispDay) {
                sec.LastDispDate = r.DateText;
                sec.LastDispDay = r.EffectiveDate;
            }
            if (type == 'S') {
                sec.NumberDisposed -= r.Shares;
                soldValue -= r.Price * r.Shares;
            } else if (type != 'K') {
                // The price comes from the stored transaction where the slot is valid, and from
                // the working record otherwise.
                const TTransactions& t = *port_.Transactions;
                heldBasis += (t.Valid(r.Slot) ? PriceEach(t.At(r.Slot)) : r.Price) * r.Shares;
            }
        };
        if (LetterIn(type, "SLA")) {
            disposal();
        } else if (type == 'N') {
            // The record holds the new total, so this replaces the number and the addition made
            // above.
            sec.NumberHeld = r.Shares;
        } else if (type == 'E') {
            sec.CostDemerged -= r.Cost;
            // The fraction of cost staying with this security. At 0.8, a book cost of 1000 becomes
            // 800, and the average cost basis shrinks alike.
            const double kept = port_.Transactions->At(i).Ratios[RatioProportion(0)];
            heldBasis *= kept;
            sec.BookCost *= kept;
        } else if (type == 'K') {
            // Cash received is taken out first, so the takeover figures below show the holding
            // after it. They must be saved before the fields are cleared.
            if (r.Cost < 0) disposal();
            sec.NumberAtTakeover = sec.NumberHeld;
            sec.CostAtTakeover = sec.BookCost;
            sec.ValuePerShareTakeover =
                sec.NumberHeld != 0 ? sec.PriceDivisor * sec.BookCost / sec.NumberHeld : 0;
            // The engine passes the whole cost on to the successors and the cash: nothing is
            // left held, and shares bought again later start from nothing.
            sec.NumberHeld = 0;
            sec.BookCost = 0;
            heldBasis = 0;
        } else if (type == 'e' || type == 'k') {
            sec.NumberHeld += r.Shares;
            sec.BookCost += r.Cost;
            heldBasis += r.BasisPrice * r.SharesBought;
            dates();
        } else if (type == 'T') {
            sec.NumberHeld += r.Shares;
            sec.NumberTransferred -= r.Shares;
            sec.CostTransferred -= r.Cost + r.UnindexedGain;
            sec.BookCost += r.Cost + r.UnindexedGain;
            // Shares are negative on a transfer out, so this takes the transferred value back out
            // and leaves the average buying price to the shares sold.
            boughtValue += r.Price * r.Shares;
        } else {
            // The number already includes this record, so equality means nothing was held before
            // it. After selling out and buying 200, 200 equals 200 and the holding starts again
            // from this day.
            if (!LetterIn(type, "PMLAEK") && std::fabs(sec.NumberHeld - r.Shares) < 1e-9) {
                sec.HoldStartDay = 0;
            }
            // SharesBought is what remains of the purchase. With 100 bought at 2 and 60 remaining
            // at the same basis price, 120 goes to the held basis and 80 to the buying value of
            // the shares gone.
            heldBasis += r.BasisPrice * r.SharesBought;
            sec.BookCost += r.Cost;
            boughtValue += r.Price * r.Shares - r.BasisPrice * r.SharesBought;
            dates();
        }
        ++sec.TransCounted;
    }
    // Rounding residue would otherwise pass for a holding and give a huge average cost.
    if (std::fabs(sec.NumberHeld) < 0.0005) sec.NumberHeld = 0;
    sec.AverageCost = sec.NumberHeld != 0 ? heldBasis / sec.NumberHeld : 0;
    sec.AvgBuyPriceDisposed = sec.NumberDisposed != 0 ? boughtValue / sec.NumberDisposed : 0;
    sec.AvgSellPrice = sec.NumberDisposed != 0 ? soldValue / sec.NumberDisposed : 0;
    sec.ValuePerShareTakeover = sec.NumberAtTakeover != 0
                                    ? sec.CostAtTakeover / sec.NumberAtTakeover * sec.PriceDivisor
                                    : 0;
    sec.AvgTransferPrice = sec.NumberTransferred != 0
                               ? sec.CostTransferred / sec.NumberTransferred * sec.PriceDivisor
                               : 0;
}

// Holdings are valued at the portfolio's prices, so time does not run past the day of those
// prices.
double THoldingTotals::ValuationDay(double toDate) const {
    return std::min(toDate, priceDay_);
}

// Treats the remaining cost of each acquisition as money paid in some years ago and the present
// value as what it has become. Security 0 pools the flows and values of all securities into one
// rate.
void THoldingTotals::CapitalReturn(int s, double toDate) {
    TSecurities& secs = *port_.Securities;
    TCashFlows& flows = secs.CashFlows;
    // The flow buffer belongs to the portfolio's securities and is refilled from empty on each
    // call.
    flows.Count = 0;
    // Holds until an acquisition at least ReturnMinDays old turns up, so it also stays true with
    // no acquisitions.
    if (s > 0) secs.Records[static_cast<size_t>(s)].AllAcqRecent = true;
    const double m = ValuationDay(toDate);
    double value = 0;
    const int first = s > 0 ? s : 1;
    const int last = s > 0 ? s : secs.Count;
    for (int k = first; k <= last; ++k) {
        TSecurityRec& sec = secs.Records[static_cast<size_t>(k)];
        for (int i : RecordsOf(k)) {
            const TCgtRecord& r = W(i);
            if (r.EffectiveDate > toDate || LetterIn(r.TypeLetter, "SL")) continue;
            double days = std::max(0.0, m - r.DateValue);
            // Very young acquisitions count as made on the valuation day, which keeps a few days'
            // movement from being annualised.
            if (days < MiscPres.ReturnMinDays) days = 0;
            if (s > 0 && days > 0) sec.AllAcqRecent = false;
            if (r.BasisCost > 0.001) AppendCashFlow(flows, r.BasisCost, days / 365.25);
        }
        // With a divisor of 100, 1000 shares at 250 are worth 2500. A zero divisor adds no value.
        if (sec.PriceDivisor != 0) value += sec.NumberHeld * sec.Price / sec.PriceDivisor;
    }
    value = std::max(0.0, value);
    double simple = 0;
    double compound = 0;
    AnnualRatesOf(flows.Amount, flows.Years, flows.Count, value, simple, compound, true);
    if (s > 0) {
        secs.Records[static_cast<size_t>(s)].CapReturnSimple = simple;
        secs.Records[static_cast<size_t>(s)].CapReturnCompound = compound;
    } else {
        secs.Returns.CapReturnSimple = simple;
        secs.Returns.CapReturnCompound = compound;
    }
}

void THoldingTotals::HeldIncomeReturn(int s, double toDate) {
    IncomeReturn(s, toDate, true);
}

void THoldingTotals::SoldIncomeReturn(int s, double toDate) {
    IncomeReturn(s, toDate, false);
}

// Works in two passes per security. The first adds up shares and costs as they stand at the
// closing day; the second goes back through the same records, taking each one off again, so that
// each interval between records sees the shares and cost of its own time.
void THoldingTotals::IncomeReturn(int s, double toDate, bool held) {
    IndexDividends();
    TSecurities& secs = *port_.Securities;
    const TDividends& divs = *port_.Dividends;
    double weighted = 0;
    double weights = 0;
    const int first = s > 0 ? s : 1;
    const int last = s > 0 ? s : secs.Count;
    for (int k = first; k <= last; ++k) {
        TSecurityRec& sec = secs.Records[static_cast<size_t>(k)];
        const double m = held ? ValuationDay(toDate) : toDate;
        const std::vector<int>& recs = RecordsOf(k);
        double part = 0; // shares bought held, or shares gone
        double partCost = 0;
        double netCost = 0;
        double number = 0;
        bool sale = false;
        for (int i : recs) {
            const TCgtRecord& r = W(i);
            // The second pass must skip exactly the same records, or its subtractions would not
            // match these sums.
            if (r.DateValue > m || r.TypeLetter == 'L') continue;
            if (r.TypeLetter == 'S') {
                sale = true;
            } else if (held) {
                part += r.SharesBought;
                partCost += r.BasisCost;
            } else {
                // What was acquired less what remains is the part since gone.
                part += r.Shares - r.SharesBought;
                partCost += r.Cost - r.BasisCost;
            }
            netCost += r.Cost;
            number += r.Shares;
        }
        double& attributed = held ? sec.DivsOnHoldings : sec.DivsOnDisposals;
        attributed = 0;
        // Nothing to attribute without remaining cost, or without a sale; the attributed dividends
        // stay 0.
        if (held ? partCost <= 0 : !sale) continue;
        const double startDay = held ? sec.HoldStartDay : sec.FirstAcqDay;
        // With 0, the stretch after the latest record takes no dividends and no years for shares
        // gone. From the next step on, the end is a record's date.
        double end = held ? m : 0;
        double total = 0;
        for (auto it = recs.rbegin(); it != recs.rend(); ++it) {
            const TCgtRecord& r = W(*it);
            if (r.DateValue > m || r.TypeLetter == 'L') continue;
            // The interval leaves out its first day, so it is moved back a day at the start of the
            // holding to let in a dividend paid that day.
            const double begin = r.DateValue == startDay ? r.DateValue - 1 : r.DateValue;
            for (int d : dividends_[static_cast<size_t>(k)]) {
                const TDividendRec& div = divs.At(d);
                if (div.DateValue <= begin || div.DateValue > end) continue;
                const double income = DividendAmount(div);
                // Income is shared by number: with 60 of 100 shares in the part, a dividend of 50
                // attributes 30.
                if (number > 0) attributed += part * income / number;
                total += income;
            }
            const double years = std::max(0.0, (end - r.DateValue) / 365.25);
            const double rate = netCost > 0 && years > 0 ? total / netCost / years : 0;
            // Rates are weighted by cost times years, so 1000 over 2 years weighs 2000.
            if (partCost > 0.001) {
                weighted += partCost * years * rate;
                weights += partCost * years;
            }
            if (r.TypeLetter != 'S') {
                // Scrip shares raised the whole holding in proportion, so going back scales the
                // part down: with 10 scrip shares among 110, a part of 55 becomes 50. This needs
                // the number before it is reduced below.
                if (r.TypeLetter == 'C')
                    part = number > 0 ? part * (number - r.Shares) / number : 0;
                else
                    part -= held ? r.SharesBought : r.Shares - r.SharesBought;
                partCost -= held ? r.BasisCost : r.Cost - r.BasisCost;
            }
            netCost -= r.Cost;
            number -= r.Shares;
            end = r.DateValue;
        }
    }
    // No weights, as when there were no usable intervals, gives a return of 0.
    const double result = std::clamp(weights != 0 ? weighted / weights * 100 : 0.0,
                                     -ReturnRateLimit, ReturnRateLimit);
    if (s > 0)
        (held ? secs.Records[static_cast<size_t>(s)].IncomeReturnHeld
              : secs.Records[static_cast<size_t>(s)].IncomeReturnSold) = result;
    else
        (held ? secs.Returns.IncomeReturnHeld : secs.Returns.IncomeReturnSold) = result;
}
