#include "ModelStart.h"

#include <gtest/gtest.h>

#include "CostSettings.h"
#include "DataSources.h"
#include "Fixtures.h"
#include "Folders.h"
#include "Globals.h"
#include "HoldingTotals.h"
#include "SetupFile.h"
#include "ShareTotals.h"
#include "TempHome.h"

// Start-up hands the program's settings file the cost and download parts, and makes the
// holding totals answer for the portfolio.
TEST(ModelStart, InstallsTheSettingsPartsAndTheHoldingTotals) {
    TTempHome home;
    VarGloStartUp();
    SetShareTotals(nullptr);
    TaxRates = TOptTaxRates{};
    MasterFiles = TMasterFiles{};
    const std::string folder = AddBackslash(IniFilePath());
    WriteFixture(folder + "firstdate.dt2", "");
    WriteFixture(folder + "qnt4_cost.ini", "[Tax Rates]\r\nVAT=17.5\r\n");
    WriteFixture(folder + "qnt4_down.ini", "[Download Source 1]\r\nName=B\r\n");

    ModelStartUp();
    SetupFile.LoadSetupPart(SetupPartCost);
    SetupFile.LoadSetupPart(SetupPartDown);

    EXPECT_EQ(17.5, TaxRates.Vat);
    EXPECT_EQ(1, MasterFiles.SourceCount);
    EXPECT_EQ("B", MasterFiles.Source(1).Name);
    EXPECT_EQ(&HoldingTotals(), &ShareTotals());
    SetShareTotals(nullptr);
}
