/*
 * Works out the cost items of a deal from its arguments alone. Commission comes first because VAT
 * is charged on it, while stamp duty depends on the net value and the direction of the deal.
 */
#include "DealingCosts.h"

#include <algorithm>
#include <cmath>

#include "Numbers.h"

namespace {

double PercentageCommission(const TBrokerRates& rates, double net) {
    double commission = 0;
    for (int i = 0; i < 5 && rates.Rates[static_cast<size_t>(i)] > 0; ++i) {
        const double lower = i == 0 ? 0 : rates.Changeovers[static_cast<size_t>(i - 1)];
        const double changeover = rates.Changeovers[static_cast<size_t>(i)];
        // A net value of 8000 with rates 1.5 and 0.5 and a changeover at 5000 pays 75.00 on the
        // first 5000 and 15.00 on the other 3000.
        const double upper = changeover > 0 && net > changeover ? changeover : net;
        // A band that starts above the net value would give a negative slice, so it counts as 0.
        const double slice = std::max(upper - lower, 0.0);
        commission += RoundTwoPlaces(slice * rates.Rates[static_cast<size_t>(i)] / 100);
    }
    return std::max(commission, rates.MinCommission);
}

double FixedCommission(const TBrokerRates& rates, double net) {
    int band = 0;
    // A net value equal to a changeover already pays the next band's amount.
    while (band < 4 && rates.Changeovers[static_cast<size_t>(band)] > 0 &&
           net >= rates.Changeovers[static_cast<size_t>(band)])
        ++band;
    return rates.Rates[static_cast<size_t>(band)];
}

} // namespace

double CalcCommission(const TBrokerRates& rates, double net) {
    return RoundTwoPlaces(rates.Basis == 'P' ? PercentageCommission(rates, net)
                                             : FixedCommission(rates, net));
}

double CalcVAT(double commission, const TDealTaxRates& tax) {
    return RoundTwoPlaces(commission * tax.Vat / 100);
}

double CalcStampDuty(const TDealTaxRates& tax, int sign, double net) {
    const double rate = sign == 1 ? tax.StampBuy : tax.StampSell;
    if (rate == 0) return 0;
    if (tax.StampStep == 0) return RoundTwoPlaces(rate * net / 100);
    // Per cent of pounds gives pence. At 0.5 per cent with a step of 500, a net value of 1000
    // costs 5.00 and 1000.50 costs 10.00; taking off a penny keeps the exact 1000 in the lower
    // step.
    return (std::trunc(rate * (net - 0.01) / tax.StampStep) + 1) * tax.StampStep / 100;
}

TDealCostItems CalculateDealCosts(const TBrokerRates& rates, const TDealTaxRates& tax, int sign,
                                  double net) {
    TDealCostItems items;
    items.NetValue = net;
    items.Commission = CalcCommission(rates, net);
    items.VAT = CalcVAT(items.Commission, tax);
    items.StampDuty = CalcStampDuty(tax, sign, net);
    items.FlatFee = rates.FlatFee;
    // A minimum commission or flat fee can stand in the items even without a deal value.
    if (net != 0) items.TotalCosts = items.Commission + items.VAT + items.StampDuty + items.FlatFee;
    return items;
}

int MissingChangeover(const TBrokerRates& rates) {
    if (rates.Basis != 'P') return 0;
    for (int i = 0; i < 4; ++i) {
        // PercentageCommission stops at this band too, so later changeovers have no effect.
        if (rates.Rates[static_cast<size_t>(i)] <= 0) return 0;
        if (rates.Rates[static_cast<size_t>(i + 1)] > 0 &&
            rates.Changeovers[static_cast<size_t>(i)] <= 0)
            return i + 1;
    }
    return 0;
}
