/*
 * Checks that tax rates and broker rate sets survive the trip between the globals TaxRates and
 * DealCosts and the text of a settings file. ReadCostSetup fills the globals and WriteCostSetup
 * writes them to a TIniFile, one section for the taxes and one for each broker. The tests compare
 * exact key order and number format, then the closing up of gaps in the broker numbers. The last
 * test goes through TSetupFile and a real file in a temporary home.
 */
#include "CostSettings.h"

#include <gtest/gtest.h>

#include "BrokerRates.h"
#include "Fixtures.h"
#include "Folders.h"
#include "Globals.h"
#include "IniFile.h"
#include "SetupFile.h"
#include "TempHome.h"

namespace {

// Lists the keys in the order the file object returns them, so a comparison also fixes their
// order. An absent section gives an empty text.
std::string SectionText(const TIniFile& ini, const std::string& section) {
    std::string text;
    for (const std::string& key : ini.KeyNames(section))
        text += key + "=" + ini.ReadString(section, key, "?") + "\n";
    return text;
}

TIniFile IniOf(const std::string& text) {
    TIniFile ini;
    ini.LoadFromText(text);
    return ini;
}

class CostSettingsTest : public ::testing::Test {
protected:
    // Both records are global and would otherwise carry values from one test into the next.
    void SetUp() override {
        TaxRates = TOptTaxRates{};
        DealCosts = TDealCosts{};
    }
};

} // namespace

TEST_F(CostSettingsTest, EmptyFileGivesThePresets) {
    // Values other than the presets are put in first, so the checks show that reading an empty
    // file resets the globals and does not merely leave them alone.
    TaxRates.Vat = 17.5;
    TaxRates.Rates[4] = 3;
    DealCosts.Count = 2;
    ReadCostSetup(TIniFile());
    EXPECT_EQ(TOptTaxRates{}, TaxRates);
    EXPECT_EQ(0, DealCosts.Count);

    TIniFile ini;
    WriteCostSetup(ini);
    EXPECT_EQ("VAT=0.0\nStamp duty (Buy)=0.5\nStamp duty (Sell)=0.0\nStamp duty (Step)=0.0\n"
              "Marginal tax=20.0\nTax rate 1=20.0\nTax rate 2=10.0\nTax rate 3=40.0\n"
              "Tax rate 4=0.0\nTax rate 5=0.0\nTax rates same=1\n",
              SectionText(ini, "Tax Rates"));
    EXPECT_FALSE(ini.SectionExists("Broker 1"));
}

TEST_F(CostSettingsTest, BrokerIsWrittenKeyByKeyAndReadBack) {
    TaxRates.Vat = 17.5;
    TaxRates.StampDutyStep = 0.125;
    TaxRates.SameForAllFiles = false;
    DealCosts.InsertBroker(1);
    TBrokerRates& b = DealCosts.Brokers[1];
    b.Name = "Cheap Deals";
    b.Currency = "GBP";
    b.Basis = 'F';
    // Rates are written with at most three decimals, so 0.1236 becomes 0.124 in the file. Whole
    // numbers keep one decimal, as in 10000.0.
    b.Rates = {1.25, 0.5, 0.1236, 0, 0};
    b.Changeovers = {10000, 2500.5, 0, 0, 0};
    b.MinCommission = 12.5;
    b.FlatFee = 1.99;

    TIniFile ini;
    WriteCostSetup(ini);
    EXPECT_EQ("Name=Cheap Deals\nCurrency=GBP\nBasis=F\n"
              "Comm rate 1=1.25\nComm break 1=10000.0\nComm rate 2=0.5\nComm break 2=2500.5\n"
              "Comm rate 3=0.124\nComm break 3=0.0\nComm rate 4=0.0\nComm break 4=0.0\n"
              "Comm rate 5=0.0\nComm break 5=0.0\nMin comm=12.5\nFlat fee=1.99\n",
              SectionText(ini, "Broker 1"));
    EXPECT_EQ("17.5", ini.ReadString("Tax Rates", "VAT", ""));
    EXPECT_EQ("0.125", ini.ReadString("Tax Rates", "Stamp duty (Step)", ""));

    const TOptTaxRates rates = TaxRates;
    // The set read back equals the original except for the rounded third rate, so the expected
    // copy is adjusted there.
    TBrokerRates stored = b;
    stored.Rates[2] = 0.124;
    TaxRates = TOptTaxRates{};
    DealCosts = TDealCosts{};
    // The globals were cleared just above, and the file is parsed again from its text, so the
    // values can only have come through the written form.
    ReadCostSetup(IniOf(ini.Text()));
    EXPECT_EQ(rates, TaxRates);
    EXPECT_EQ(1, DealCosts.Count);
    EXPECT_EQ(stored, DealCosts.Brokers[1]);
}

TEST_F(CostSettingsTest, HandEditedBrokersCloseUpAndTheRestAreErased) {
    // Sections 2 and 20 have no name and are passed over, so brokers 3 and 5 move down to 2 and 3
    // and the count is 3. Of "Fixed" only the first letter is kept as the basis.
    TIniFile ini = IniOf("[Broker 1]\r\nName=A\r\nComm rate 1=1.5\r\n"
                         "[Broker 2]\r\nName=\r\nCurrency=USD\r\n"
                         "[Broker 3]\r\nName=C\r\nBasis=\r\n"
                         "[Broker 5]\r\nName=E\r\nBasis=Fixed\r\n"
                         "[Broker 20]\r\nCurrency=EUR\r\n");
    ReadCostSetup(ini);
    EXPECT_EQ(3, DealCosts.Count);
    EXPECT_EQ("A", DealCosts.Brokers[1].Name);
    EXPECT_EQ('P', DealCosts.Brokers[1].Basis); // no "Basis" key
    EXPECT_EQ(1.5, DealCosts.Brokers[1].Rates[0]);
    EXPECT_EQ("C", DealCosts.Brokers[2].Name);
    EXPECT_EQ('P', DealCosts.Brokers[2].Basis); // empty "Basis"
    EXPECT_EQ("", DealCosts.Brokers[2].Currency);
    EXPECT_EQ("E", DealCosts.Brokers[3].Name);
    EXPECT_EQ('F', DealCosts.Brokers[3].Basis);

    // Writing goes into the same file object that still holds the old sections. Those above the
    // count, up to number 20, have to be erased, or the next reading would bring back "E" a second
    // time from section 5.
    WriteCostSetup(ini);
    EXPECT_EQ("C", ini.ReadString("Broker 2", "Name", ""));
    EXPECT_EQ("E", ini.ReadString("Broker 3", "Name", ""));
    EXPECT_FALSE(ini.SectionExists("Broker 4"));
    EXPECT_FALSE(ini.SectionExists("Broker 5"));
    EXPECT_FALSE(ini.SectionExists("Broker 20"));
}

TEST_F(CostSettingsTest, SettingsFileLoadsAndSavesThePart) {
    TTempHome home;
    VarGloStartUp();
    TSetupFile setup;
    // Links the cost settings to the setup object; the load and save calls below then reach the
    // globals through it.
    InstallCostSetup(setup);
    const std::string path = AddBackslash(IniFilePath()) + "qnt4_cost.ini";
    WriteFixture(AddBackslash(IniFilePath()) + "firstdate.dt2", "");
    WriteFixture(path, "[Tax Rates]\r\nVAT=17.5\r\n[Broker 3]\r\nName=C\r\n");
    setup.LoadSetupPart(SetupPartCost);
    EXPECT_EQ(17.5, TaxRates.Vat);
    EXPECT_EQ(1, DealCosts.Count);

    // Saving renumbers as well: the single broker read from section 3 is written as section 1, and
    // section 3 disappears.
    ASSERT_TRUE(setup.SaveSetupPart(SetupPartCost));
    TIniFile saved;
    ASSERT_TRUE(saved.LoadFromFile(path));
    EXPECT_EQ("17.5", saved.ReadString("Tax Rates", "VAT", ""));
    EXPECT_EQ("C", saved.ReadString("Broker 1", "Name", ""));
    EXPECT_FALSE(saved.SectionExists("Broker 3"));
}
