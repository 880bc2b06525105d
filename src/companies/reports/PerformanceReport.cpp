/*
 * Shows price performance in a report window, as PerfReportSpec asks. The constructor sets the
 * options and clears the active name, then builds the report before FinishCreation. Each build
 * sets the active name again, while activation sets only the menu help and the commands.
 */
#include "PerformanceReport.h"

#include "Companies.h"
#include "CompanyActiveName.h"
#include "CompanyPerformanceList.h"
#include "CompanyReportTags.h"
#include "ReportChoices.h"
#include "ReportView.h"
#include "SwitchServices.h"

namespace {

constexpr int PerformanceReportHelp = 4203;
constexpr int PerformanceSpecifyHelp = 4613;

} // namespace

TPerformanceReport::TPerformanceReport(QWidget* parent)
    : TReportWindowFrame("TPerformanceReport", parent) {
    SetTag(PerformanceReportTag);
    SetHelpContexts(PerformanceReportHelp, PerformanceSpecifyHelp);
    Options().FileKind = KindCompanies;
    Options().MenuKind = KindCompanies;
    Options().ShortCutEntry = 0;
    StartCreation("Company Performance");
    GenSwitch().ClearActiveName();
    BuildReport();
    FinishCreation();
}

void TPerformanceReport::BuildReport() {
    UpdateCaption();
    // Only the report of one company has a name to show.
    ShowCompanyAsActiveName(PerfReportSpec.Method == 0 ? PerfReportSpec.Company : 0);
    // Reads the same specification as the active name above, so the two agree after each build.
    BuildPerformanceList(*Report(), Companies, PerfReportSpec);
}

// The build sets the active name.
void TPerformanceReport::FormActivate() {
    GenSwitch().SetMenuHelpContexts(KindCompanies);
    GenSwitch().EnablePrintCommands(true);
    GenSwitch().EnableSpecifyCommand(true, PerformanceSpecifyHelp);
}
