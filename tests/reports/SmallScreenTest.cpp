/*
 * Checks that the report dialogs stay within a laptop screen whatever is chosen in them. Each test
 * parameter names a dialog and holds a function that makes it; the fixture first fills the
 * portfolio, so that parts which depend on the data can appear, and ExpectCaseFits then does the
 * work.
 */
#include <memory>

#include <gtest/gtest.h>

#include <QDialog>

#include "CGTReportDialog.h"
#include "CgtCurrentSummaryDialog.h"
#include "CgtSalesSummaryDialog.h"
#include "CgtTestSupport.h"
#include "Clock.h"
#include "CurrentSummaryDialog.h"
#include "Dates.h"
#include "Globals.h"
#include "HistoricSummaryDialog.h"
#include "IndexReportDialog.h"
#include "ListReportDialog.h"
#include "RebaseDialog.h"
#include "ReportChoices.h"
#include "SecuritiesReportDialog.h"
#include "SmallScreen.h"

namespace {

// The same dialog for a company, whose periods are its own.
template <class T> TDialogCase ForCompany(const char* name) {
    // The flag is set inside the function, just before the dialog is constructed, so it takes
    // effect after the fixture has prepared the portfolio.
    return {name, [](QWidget*) -> std::unique_ptr<QDialog> {
                CurrentPortfolio.CompanyPortfolio = true;
                return std::make_unique<T>();
            }};
}

// A portfolio with sales in several periods of the capital gains rules, each with its own
// parts of the dialogs, and a sector in each list.
class ReportDialogsFitTest : public TCgtTest, public ::testing::WithParamInterface<TDialogCase> {
protected:
    TFixedClock clock{TextToDay("15Jun21") + 2.5};
    // Initialised before the constructor's body runs, so it keeps the value from before the change
    // made there.
    int savedFirst = FirstTaxYear;

    ReportDialogsFitTest() {
        SetClock(&clock);
        FirstTaxYear = 100;
        VarRepStartUp();
        const int acme = Security("Acme Holdings", 250);
        Add(acme, 'B', "01Jun95", 1000, 100, 1000);
        Add(acme, 'S', "10Jun03", -200, 150, -300);
        Add(acme, 'S', "10Jun09", -200, 150, -300);
        Add(acme, 'S', "10Jun19", -200, 150, -300);
        // What three sales of 200 leave of the 1000 bought.
        Sec(acme).NumberHeld = 400;
        CurrentPortfolio.PriceDate = "01Jun21";
        // List 1 gets Mining and list 2 gets Europe, so neither sector list is empty.
        for (int list = 1; list <= 2; ++list) {
            TSectors& sectors = CurrentPortfolio.SectorList(list);
            sectors.Count = 1;
            sectors.Names[1] = list == 1 ? "Mining" : "Europe";
        }
    }
    // The clock is a member of the fixture, so the global pointer to it must be cleared before it
    // is destroyed.
    ~ReportDialogsFitTest() override {
        SetClock(nullptr);
        FirstTaxYear = savedFirst;
        VarRepStartUp();
    }
};

TEST_P(ReportDialogsFitTest, EveryChoiceKeepsTheDialogOnALaptopScreen) {
    ExpectCaseFits(GetParam());
}

// The two capital gains summaries appear twice, once plain and once for a company. A new dialog is
// covered by adding a line here.
INSTANTIATE_TEST_SUITE_P(ReportDialogs, ReportDialogsFitTest,
                         ::testing::Values(PlainDialog<TCGTHstSumReportDlg>("CgtSales"),
                                           ForCompany<TCGTHstSumReportDlg>("CgtSalesCompany"),
                                           PlainDialog<TCGTCurSumReportDlg>("CgtCurrent"),
                                           ForCompany<TCGTCurSumReportDlg>("CgtCurrentCompany"),
                                           PlainDialog<TCGTReportDlg>("CgtReport"),
                                           PlainDialog<TCurSumReportDlg>("CurrentSummary"),
                                           PlainDialog<THstSumReportDlg>("HistoricSummary"),
                                           PlainDialog<TIndexReportDlg>("IndexReport"),
                                           PlainDialog<TTransReportDlg>("TransactionsReport"),
                                           PlainDialog<TDiviReportDlg>("DividendsReport"),
                                           PlainDialog<TRebaseDlg>("Rebase"),
                                           PlainDialog<TSecuritiesReportDlg>("SecuritiesReport")),
                         DialogCaseName);

} // namespace
