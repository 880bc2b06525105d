/*
 * Works out the parts of one dividend and looks up what the entry needs from the open portfolio.
 * The tax rate runs from security to instrument type to tax-rate setting, and the three entry
 * rules rewrite the caller's TDividendParts in place at a rate passed in. Nothing here changes the
 * portfolio.
 */
#include "DividendEntry.h"

#include <cmath>

#include "CostSettings.h"
#include "Dates.h"
#include "Numbers.h"
#include "Portfolio.h"

namespace {

// The type's rate number 1..5 (A to E); 0 with no valid security or type.
int RateNumber(int security) {
    const TSecurities& s = *CurrentPortfolio.Securities;
    if (!s.Valid(security)) return 0;
    const TInstruments& types = *CurrentPortfolio.Instruments;
    const int type = s.Records[static_cast<size_t>(security)].SecurityType;
    if (!types.Valid(type)) return 0;
    const int rate = types.Records[static_cast<size_t>(type)].TaxRate;
    // A rate number outside 1 to 5 falls back to 1, so 0 keeps its one meaning of no valid
    // security or type.
    return rate >= 1 && rate <= 5 ? rate : 1;
}

double TypeRate(int security) {
    const int n = RateNumber(security);
    return n == 0 ? 0.0 : TaxRates.Rates[static_cast<size_t>(n - 1)];
}

} // namespace

bool DividendTaxCredited(double day) {
    if (day <= 0) day = TextToDay(TodayText());
    return day < TextToDay("06Apr16");
}

double DividendTaxRate(int security, double day) {
    return DividendTaxCredited(day) ? TypeRate(security) : 0.0;
}

std::string DividendRateText(int security) {
    const int n = RateNumber(security);
    std::string text = StripTrailingZeros(FloatToFixed(TypeRate(security), 1, 3));
    if (n > 0) text = std::string(1, static_cast<char>('A' + n - 1)) + ": " + text;
    return text.substr(0, 12);
}

bool GrossEntered(TDividendParts& parts, double rate) {
    if (rate > 100) return false;
    parts.Tax = std::abs(RoundTwoPlaces(parts.Gross * rate / 100));
    parts.Net = RoundTwoPlaces(parts.Gross - parts.Tax);
    return true;
}

bool TaxEntered(TDividendParts& parts, double rate) {
    if (parts.Gross == 0 && rate > 100) return false;
    // Tax 20 at a rate of 20 gives gross 100 and net 80; a gross already there is kept and only
    // the net follows.
    if (parts.Gross == 0 && rate > 0) parts.Gross = RoundTwoPlaces(parts.Tax * 100 / rate);
    parts.Net = RoundTwoPlaces(parts.Gross - parts.Tax);
    return true;
}

bool NetEntered(TDividendParts& parts, double rate) {
    // A tax already there stands and the rate is not used. Without one, net 80 at 20 gives gross
    // 80 * 100 / 80 = 100 and tax 20.
    if (parts.Tax != 0) {
        parts.Gross = RoundTwoPlaces(parts.Tax + parts.Net);
        return true;
    }
    if (rate >= 100) return false;
    parts.Gross = RoundTwoPlaces(parts.Net * 100 / (100 - rate));
    parts.Tax = RoundTwoPlaces(parts.Gross - parts.Net);
    return true;
}

double ScripNet(double priceEach, double newShares, int priceDivisor) {
    return RoundTwoPlaces(priceEach * newShares / (priceDivisor == 0 ? 100 : priceDivisor));
}

std::vector<const TTransactionRec*> PurchasesOf(int security, double day) {
    std::vector<const TTransactionRec*> buys;
    const TTransactions& t = *CurrentPortfolio.Transactions;
    for (int p = 1; p <= t.Count; ++p) {
        // The pointers lead into the portfolio's own table, so use them before its records move.
        const TTransactionRec& r = t.At(t.CalcOrder[static_cast<size_t>(p)]);
        if (r.SecurityNo == security && r.TypeLetter == 'B' && (day <= 0 || r.DateValue <= day))
            buys.push_back(&r);
    }
    return buys;
}
