/*
 * Checks what model start-up connects: the parts of the settings file, the holding totals, and the
 * services that copy company names into a portfolio. The tests work on the program's globals, so
 * each sets them to a known state first and takes the installed services out again at the end.
 */
#include "ModelStart.h"

#include <gtest/gtest.h>

#include "Companies.h"
#include "CompaniesServices.h"
#include "CostSettings.h"
#include "FileKinds.h"
#include "DataSources.h"
#include "Fixtures.h"
#include "Folders.h"
#include "Globals.h"
#include "HoldingTotals.h"
#include "Portfolio.h"
#include "SetupFile.h"
#include "ShareTotals.h"
#include "TempHome.h"

// Start-up hands the program's settings file the cost and download parts, and makes the
// holding totals answer for the portfolio.
TEST(ModelStart, InstallsTheSettingsPartsAndTheHoldingTotals) {
    TTempHome home;
    VarGloStartUp();
    // Clears what an earlier test may have left, so the values checked below can come only from
    // the two settings files and from start-up.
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
    // Compares addresses: the installed totals must be the very same object.
    EXPECT_EQ(&HoldingTotals(), &ShareTotals());
    SetShareTotals(nullptr);
}

// Names copied from a companies file with the copy-to-portfolio flag become securities of the
// open portfolio, which is then marked changed.
TEST(ModelStart, NamesCopiedIntoThePortfolioReachTheOpenPortfolio) {
    TTempHome home;
    ModelStartUp();
    Companies.NewFile();
    for (const char* name : {"Alpha", "Held"}) {
        TDatePrices& prices = Companies.Prices;
        // Companies count from 1, so inserting at the count plus one appends, and CompanyCount
        // then indexes the new record.
        prices.InsertCompany(prices.CompanyCount + 1);
        prices.Company[prices.CompanyCount].Name = name;
        prices.Company[prices.CompanyCount].Code = std::string(name, 2);
    }
    const std::string path = home.Sub("names.oc1");
    ASSERT_EQ(Companies.SaveToFile(path), 0);
    // Empties the open companies, so the names can come only from the saved file and the final
    // count of 0 shows that none went there.
    Companies.NewFile();
    FileOpen[KindPortfolio] = true;
    CurrentPortfolio.InitEmpty();
    // "HELD" matches "Held" from the file when case is ignored, so Alpha alone is added, as record
    // 2.
    CurrentPortfolio.AddSecurity("HELD", "");
    FileSaved[KindPortfolio] = true;

    Companies.CopyToPortfolio = true;
    EXPECT_TRUE(Companies.CopyFromFile(path, 2, "All Entries"));
    // The flag serves one copy and is cleared by it.
    EXPECT_FALSE(Companies.CopyToPortfolio);
    const TSecurities& s = *CurrentPortfolio.Securities;
    ASSERT_EQ(s.Count, 2);
    EXPECT_EQ(s.Records[2].Name, "Alpha");
    EXPECT_EQ(s.Records[2].Code, "Al");
    EXPECT_EQ(s.Order[2][2], 2);
    EXPECT_FALSE(FileSaved[KindPortfolio]);
    EXPECT_EQ(Companies.Prices.CompanyCount, 0);

    FileOpen[KindPortfolio] = false;
    CurrentPortfolio.InitEmpty();
    SetPortfolioCopyServices(nullptr);
    SetShareTotals(nullptr);
}
