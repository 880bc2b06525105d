/*
 * Lists one company's prices in a report window, as PricesReportSpec asks. The constructor sets
 * the options, then builds the report between StartCreation and FinishCreation. Both building and
 * activating the window set the active name from the specification.
 */
#include "CompanyPricesReport.h"

#include "Companies.h"
#include "CompanyActiveName.h"
#include "CompanyPricesList.h"
#include "CompanyReportTags.h"
#include "Globals.h"
#include "PresentationSettings.h"
#include "ReportChoices.h"
#include "ReportView.h"
#include "SwitchServices.h"

namespace {

constexpr int PricesReportHelp = 4201;
constexpr int PricesSpecifyHelp = 4611;

} // namespace

TCompPricesReport::TCompPricesReport(QWidget* parent)
    : TReportWindowFrame("TCompPricesReport", parent) {
    SetTag(CompPricesReportTag);
    SetHelpContexts(PricesReportHelp, PricesSpecifyHelp);
    Options().FileKind = KindCompanies;
    Options().MenuKind = KindCompanies;
    Options().ShortCutEntry = 0;
    StartCreation("List of Price Data");
    GenSwitch().ClearActiveName();
    BuildReport();
    FinishCreation();
}

void TCompPricesReport::BuildReport() {
    UpdateCaption();
    // Set again at each build, so the name follows a company newly chosen in PricesReportSpec.
    ShowActiveName();
    BuildPricesList(*Report(), Companies, PricesReportSpec, ReportMargins.NameChars);
}

void TCompPricesReport::ShowActiveName() {
    ShowCompanyAsActiveName(PricesReportSpec.Company);
}

void TCompPricesReport::FormActivate() {
    // Another window may have changed the active name and the shared commands in the meantime, so
    // activation sets them again.
    ShowActiveName();
    GenSwitch().SetMenuHelpContexts(KindCompanies);
    GenSwitch().EnablePrintCommands(true);
    GenSwitch().EnableSpecifyCommand(true, PricesSpecifyHelp);
}
