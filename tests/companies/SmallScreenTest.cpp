/*
 * Runs the companies dialogs through a screen-fit check, one parameterised test for each dialog. A
 * case pairs a name with a function that makes the dialog, so the two helpers only describe their
 * dialogs at registration and leave the making to the test. By then the fixture has written two
 * companies files and opened one of them as the document the dialogs work on.
 */
#include <memory>

#include <gtest/gtest.h>

#include <QDialog>

#include "AdjustmentsDialog.h"
#include "CompaniesTestKit.h"
#include "CopyDatesValuesDialog.h"
#include "CopyNamesDialog.h"
#include "DateValuesDialog.h"
#include "DeletePricesDialog.h"
#include "FileKinds.h"
#include "ImportCompDialog.h"
#include "ImportDataDialog.h"
#include "Folders.h"
#include "HistoryFileDialog.h"
#include "NamePickerDialog.h"
#include "NextFileDialog.h"
#include "OpenFileDialog.h"
#include "OpenWebPageDialog.h"
#include "PerformanceReportDialog.h"
#include "PricesReportDialog.h"
#include "ResultsDialog.h"
#include "ResultsReportDialog.h"
#include "SmallScreen.h"
#include "UpdateDialog.h"
#include "WebPageDialog.h"
#include "WebPagesDialog.h"

namespace {

// The mode is captured by value because the case outlives this call; it is set on the dialog
// before the check gets to see it.
TDialogCase Copy(const char* name, int mode) {
    return {name, [mode](QWidget*) {
                auto dialog = std::make_unique<TCopyNamesDlg>();
                dialog->Mode = mode;
                return dialog;
            }};
}

TDialogCase OpenFile(const char* name, int kind) {
    return {name, [kind](QWidget*) {
                auto dialog = std::make_unique<TNewOpenFileDlg>(nullptr);
                dialog->FileKind = kind;
                // The folder is looked up when the case runs, not when it is listed: the cases are
                // built before the fixture has pointed the companies folder into its temporary
                // home.
                dialog->Folder = DataPaths[kind];
                return dialog;
            }};
}

// An open companies file and another to copy from.
class CompaniesDialogsFitTest : public TCompaniesTest,
                                public ::testing::WithParamInterface<TDialogCase> {
protected:
    CompaniesDialogsFitTest() {
        MakeFile("other", {"Cedar", "Bolt", "Apex"}, {"06Apr98", "13Apr98"});
        MakeFile("mine", {"Bolt", "Acme"}, {"06Apr98", "13Apr98"});
        // This has to come last, since MakeFile leaves an empty document when no file was open
        // before it.
        Open("mine");
    }
};

TEST_P(CompaniesDialogsFitTest, EveryChoiceKeepsTheDialogOnALaptopScreen) {
    ExpectCaseFits(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    CompaniesDialogs, CompaniesDialogsFitTest,
    ::testing::Values(
        OpenFile("OpenCompanies", KindCompanies), OpenFile("OpenPortfolio", KindPortfolio),
        PlainDialog<TGetNameDlg>("NamePicker"), PlainDialog<TCopyDatesValuesDlg>("CopyDatesValues"),
        Copy("CopyPrices", CopyCompanyPrices), Copy("CopyNames", CopyCompanyNames),
        PlainDialog<TNextPrevFileDlg>("NextFile"), PlainDialog<TUpdateDialog>("Update"),
        PlainDialog<TOpenWebPageDlg>("OpenWebPage"), PlainDialog<THistoryFileDlg>("HistoryFile"),
        PlainDialog<TDeletePricesDlg>("DeletePrices"), PlainDialog<TDateValuesDlg>("DateValues"),
        PlainDialog<TImportCompDlg>("ImportPrices"),
        PlainDialog<TImportDataDlg>("ImportDatedPrices"), PlainDialog<TResultsDlg>("Results"),
        PlainDialog<TResultsReportDlg>("ResultsReport"),
        PlainDialog<TPerfReportDlg>("PerformanceReport")),
    DialogCaseName);

} // namespace
