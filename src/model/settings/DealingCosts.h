#pragma once

// The dealing costs of one purchase or sale: the broker's commission under one rate set, VAT on
// that commission, stamp duty and the broker's flat fee. The tax rates are the portfolio's.

#include "BrokerRates.h"

// The portfolio's rates that the costs use; per cent, and the stamp duty step in pence (0 when
// the duty rises continuously).
struct TDealTaxRates {
    double Vat = 0;
    double StampBuy = 0;
    double StampSell = 0;
    double StampStep = 0;
};

struct TDealCostItems {
    double NetValue = 0;
    double Commission = 0;
    double VAT = 0;
    double StampDuty = 0;
    double FlatFee = 0;
    // The sum of the four items; 0 for a net value of 0, though the items keep their values.
    double TotalCosts = 0;
};

// Basis 'P' charges each band's slice of the net value at its rate, stopping at the first band
// without a rate, and raises the sum to the minimum commission; any other basis charges the
// fixed rate of the band the net value reaches. Rounded to pennies.
double CalcCommission(const TBrokerRates& rates, double net);
double CalcVAT(double commission, const TDealTaxRates& tax);
// The purchase rate for a sign of +1, else the sale rate; with a step, rounded up to the next
// whole step of pence.
double CalcStampDuty(const TDealTaxRates& tax, int sign, double net);
TDealCostItems CalculateDealCosts(const TBrokerRates& rates, const TDealTaxRates& tax, int sign,
                                  double net);

// Under basis 'P' a band that is charged and followed by a charged band must end somewhere: with
// no changeover its slice would be the whole net value, and the next band's too. The first such
// band (1 to 4); 0 when the set is sound.
int MissingChangeover(const TBrokerRates& rates);
