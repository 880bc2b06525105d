/*
 * Builds the report window for the company results described by ResultsReportSpec. BuildReport
 * reads the spec afresh each time, so it can run again after the spec has changed.
 */
#include "ResultsReport.h"

#include "Companies.h"
#include "CompanyActiveName.h"
#include "CompanyReportTags.h"
#include "CompanyResultsList.h"
#include "ReportChoices.h"
#include "ReportView.h"
#include "SwitchServices.h"

namespace {

constexpr int ResultsReportHelp = 4204;
constexpr int ResultsSpecifyHelp = 4614;

} // namespace

TResultsReport::TResultsReport(QWidget* parent) : TReportWindowFrame("TResultsReport", parent) {
    SetTag(ResultsReportTag);
    SetHelpContexts(ResultsReportHelp, ResultsSpecifyHelp);
    Options().FileKind = KindCompanies;
    Options().MenuKind = KindCompanies;
    Options().ShortCutEntry = 2;
    StartCreation(ResultsReportTitle(ResultsReportSpec));
    // Must come before BuildReport, which sets the active name to the reported company; clearing
    // it afterwards would wipe that name.
    GenSwitch().ClearActiveName();
    BuildReport();
    FinishCreation();
}

void TResultsReport::BuildReport() {
    BuildResultsList(*Report(), Companies, ResultsReportSpec);
    UpdateCaption();
    ShowCompanyAsActiveName(ResultsReportSpec.Company);
}

// The build sets the active name.
void TResultsReport::FormActivate() {
    GenSwitch().SetMenuHelpContexts(KindCompanies);
    GenSwitch().EnablePrintCommands(true);
    GenSwitch().EnableSpecifyCommand(true, ResultsSpecifyHelp);
}
