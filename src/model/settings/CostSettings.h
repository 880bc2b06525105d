#pragma once

// The tax and cost settings: the tax rates used in dealing costs, capital gains and dividend
// tax, and the brokers' rate sets (DealCosts).

#include <array>

class TIniFile;
class TSetupFile;

// Percentages unless said otherwise.
struct TOptTaxRates {
    double Vat = 0.0; // on commission
    double StampDutyBuy = 0.5;
    double StampDutySell = 0.0;
    double StampDutyStep = 0.0; // pence; 0 when stamp duty rises continuously
    double MarginalTax = 20.0;  // income tax, for the capital gains tax liability
    // Dividend tax rates A to E, chosen per type of security.
    std::array<double, 5> Rates = {20.0, 10.0, 40.0, 0.0, 0.0};
    bool SameForAllFiles = true;
    bool operator==(const TOptTaxRates&) const = default;
};
extern TOptTaxRates TaxRates;

// Reads the tax rates and the brokers; absent keys take their presets. A file edited by hand
// with a gap between named brokers loses none of them: they close up.
void ReadCostSetup(const TIniFile& ini);
// Writes the tax rates and brokers 1..Count; the other brokers' sections are erased.
void WriteCostSetup(TIniFile& ini);
// Lets the settings file read and write the cost part.
void InstallCostSetup(TSetupFile& setup);
