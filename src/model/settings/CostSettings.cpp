/*
 * Carries the tax rates and broker sets between the setup file and the globals TaxRates and
 * DealCosts. One list of tax keys serves both directions, with the reader or writer passed in
 * deciding which way the values go. Each broker has a numbered section of its own, and the read
 * and write functions are registered together as the handler of the cost part.
 */
#include "CostSettings.h"

#include <algorithm>
#include <string>

#include "BrokerRates.h"
#include "IniFile.h"
#include "SettingsSection.h"
#include "SetupFile.h"

TOptTaxRates TaxRates;

namespace {

const char* const SecTaxRates = "Tax Rates";

std::string BrokerSection(int n) {
    return NumberedKey("Broker ", n);
}

std::string Cut(const std::string& text, size_t length) {
    return text.substr(0, std::min(text.size(), length));
}

// Each field is passed by reference along with its key, so a key added here is both read and
// written. Changing a key's text cuts off the values already saved under it.
template <class F> void ForEachTaxRateKey(TOptTaxRates& t, F&& f) {
    f("VAT", t.Vat);
    f("Stamp duty (Buy)", t.StampDutyBuy);
    f("Stamp duty (Sell)", t.StampDutySell);
    f("Stamp duty (Step)", t.StampDutyStep);
    f("Marginal tax", t.MarginalTax);
    for (int i = 1; i <= 5; ++i)
        f(NumberedKey("Tax rate ", i), t.Rates[static_cast<size_t>(i - 1)]);
    f("Tax rates same", t.SameForAllFiles);
}

// False, leaving the record as it is, for a section without a name.
bool ReadBroker(const TIniFile& ini, const std::string& sec, TBrokerRates& b) {
    const std::string name = Cut(ini.ReadString(sec, "Name", ""), 16);
    // The name is tested before anything is cleared, so a section that is skipped leaves the slot
    // untouched.
    if (name.empty()) return false;
    TDealCosts::ClearBroker(b);
    b.Name = name;
    b.Currency = Cut(ini.ReadString(sec, "Currency", ""), 16);
    const std::string basis = ini.ReadString(sec, "Basis", "P");
    b.Basis = basis.empty() ? 'P' : basis[0];
    for (int i = 1; i <= 5; ++i) {
        const size_t k = static_cast<size_t>(i - 1);
        b.Rates[k] = ini.ReadReal(sec, NumberedKey("Comm rate ", i), 0);
        b.Changeovers[k] = ini.ReadReal(sec, NumberedKey("Comm break ", i), 0);
    }
    b.MinCommission = ini.ReadReal(sec, "Min comm", 0);
    b.FlatFee = ini.ReadReal(sec, "Flat fee", 0);
    return true;
}

void WriteBroker(TIniFile& ini, const std::string& sec, const TBrokerRates& b) {
    ini.WriteString(sec, "Name", b.Name);
    ini.WriteString(sec, "Currency", b.Currency);
    ini.WriteString(sec, "Basis", std::string(1, b.Basis == '\0' ? 'P' : b.Basis));
    for (int i = 1; i <= 5; ++i) {
        const size_t k = static_cast<size_t>(i - 1);
        ini.WriteReal(sec, NumberedKey("Comm rate ", i), 3, b.Rates[k]);
        ini.WriteReal(sec, NumberedKey("Comm break ", i), 2, b.Changeovers[k]);
    }
    ini.WriteReal(sec, "Min comm", 2, b.MinCommission);
    ini.WriteReal(sec, "Flat fee", 2, b.FlatFee);
}

} // namespace

void ReadCostSetup(const TIniFile& ini) {
    // Filling a fresh record keeps values from an earlier read out of the result when keys are
    // absent.
    TOptTaxRates rates;
    ForEachTaxRateKey(rates, TSectionReader(ini, SecTaxRates));
    TaxRates = rates;

    DealCosts.Count = 0;
    for (int n = 1; n <= TDealCosts::MaxBrokers; ++n) {
        // The slot follows the number of brokers found, not the section number: with names in
        // sections 1 and 3 only, they land in slots 1 and 2. Count is at most n - 1 here, so the
        // slot never passes MaxBrokers.
        TBrokerRates& slot = DealCosts.Brokers[static_cast<size_t>(DealCosts.Count + 1)];
        if (ReadBroker(ini, BrokerSection(n), slot)) ++DealCosts.Count;
    }
}

void WriteCostSetup(TIniFile& ini) {
    ForEachTaxRateKey(TaxRates, TSectionWriter(ini, SecTaxRates, 3));
    for (int n = 1; n <= TDealCosts::MaxBrokers; ++n) {
        if (n <= DealCosts.Count)
            WriteBroker(ini, BrokerSection(n), DealCosts.Brokers[static_cast<size_t>(n)]);
        else
            ini.EraseSection(BrokerSection(n));
    }
}

void InstallCostSetup(TSetupFile& setup) {
    setup.SetPartHandler(SetupPartCost, {ReadCostSetup, WriteCostSetup});
}
