/*
 * Tests commands of the portfolio switch that act on the whole file: showing the active security
 * in a window or report, offering changed prices for copying, and naming the file's total. The
 * commands read global settings and the open portfolio, so each test sets those first, calls the
 * switch and then looks at which windows opened and which messages the scripted box received.
 */
#include "PortfolioSwitch.h"

#include <QMainWindow>
#include <QMdiArea>

#include "DataGrid.h"
#include "DataSources.h"
#include "FileKinds.h"
#include "Globals.h"
#include "ListReports.h"
#include "MdiWindows.h"
#include "MessageBox.h"
#include "OperationSettings.h"
#include "PortfolioTestKit.h"
#include "PortfolioUpdateWindow.h"
#include "ReportChoices.h"
#include "ScriptedMessageBox.h"
#include "SecuritiesWindow.h"

namespace {

// The switch's file-wide commands over a main window with its client area.
class PortfolioSwitchFilesTest : public TPortfolioTest {
protected:
    PortfolioSwitchFilesTest() {
        main.setCentralWidget(new QMdiArea(&main));
        main.show();
        Sec(Security("Acme")).NumberHeld = 10;
        Security("Bolt");
        MasterFiles.CurrentSource = 0;
    }
    // The windows are closed while the main window still exists, and the global active security is
    // cleared so that the next test does not start with it.
    ~PortfolioSwitchFilesTest() override {
        qobject_cast<QMdiArea*>(main.centralWidget())->closeAllSubWindows();
        CurrentSecurity.Name.clear();
        CurrentSecurity.Code.clear();
    }
    TPortSwitch& Port() { return TPortSwitch::Instance(); }

    QMainWindow main;
    TScriptedMessageBox box;
};

TEST_F(PortfolioSwitchFilesTest, TheActiveSecurityIsShownOrSoughtInAnotherFileOnlyWhenAsked) {
    CurrentSecurity.Name = "Bolt";
    CurrentSecurity.Code = "Bolt";
    Port().ActiveNameSecurities();
    auto* securities = qobject_cast<TEnterSecurities*>(FindOpenWindow(SecuritiesWindowTag));
    ASSERT_NE(securities, nullptr);
    const TDataGrid& grid = *securities->MainGrid();
    // Bolt was added after Acme, so the highlight must have moved to the active security rather
    // than stayed at the top.
    EXPECT_EQ(grid.GetCellString(0, grid.Row()), "Bolt");
    // The dividends report opens on that security alone.
    const TDiviReportSpec savedSpec = DiviReportSpec;
    Port().ActiveNameDividends();
    EXPECT_NE(FindOpenWindow(TagDividendsList), nullptr);
    EXPECT_EQ(DiviReportSpec.SecurityFilter, 2);
    // The report command changed this global, so it is put back for later tests.
    DiviReportSpec = savedSpec;
    // Bolt is in the open file, so neither command had a reason to ask.
    EXPECT_EQ(box.Count(), 0u);

    CurrentSecurity.Name = "Cogs";
    CurrentSecurity.Code = "";
    // The answer is queued before the command, which asks its question during the call.
    box.Answer({mrNo});
    Port().ActiveNameTransactions();
    EXPECT_EQ(box.Last().Heading, "Security not in Current File");
    EXPECT_EQ(box.Last().Message,
              "Cogs is not in the current Portfolio file.\r\rDo you want to open another file?");
    EXPECT_EQ(box.Count(), 1u);
}

// Takes away one condition at a time: first no changed prices, then the setting off. With both in
// place the offer comes. The third call relies on the second having left PricesChanged set.
TEST_F(PortfolioSwitchFilesTest, ChangedPricesAreOfferedForCopyingOnlyWhenAskedFor) {
    MiscOper.AskUpdateCompanies = true;
    CurrentPortfolio.PricesChanged = false;
    Port().OfferCopyPrices();
    EXPECT_EQ(PortfolioUpdateWindow(), nullptr);

    CurrentPortfolio.PricesChanged = true;
    MiscOper.AskUpdateCompanies = false;
    Port().OfferCopyPrices();
    EXPECT_EQ(PortfolioUpdateWindow(), nullptr);

    MiscOper.AskUpdateCompanies = true;
    box.Answer({mrNo});
    Port().OfferCopyPrices();
    // The window is there even though the answer was no.
    EXPECT_NE(PortfolioUpdateWindow(), nullptr);
    EXPECT_EQ(box.Headings(), (std::vector<std::string>{"Copy Prices"}));
    // Declined: the prices are not offered again.
    EXPECT_FALSE(CurrentPortfolio.PricesChanged);
}

// Runs without the fixture, so it empties the portfolio itself and clears the file name at the
// end.
TEST(PortfolioTotalNames, TheTotalIsNamedAfterTheOpenFile) {
    CurrentPortfolio.InitEmpty();
    FileShortName[KindPortfolio] = "pension";
    EXPECT_EQ(TPortSwitch::Instance().GetTotalName(), "Total:  pension");
    // The name is recognised whatever its case, with the two spaces after the colon.
    EXPECT_TRUE(TPortSwitch::IsTotalOrIndexName("total:  PENSION"));
    FileShortName[KindPortfolio].clear();
}

} // namespace
