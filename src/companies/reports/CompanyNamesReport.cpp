/*
 * Sets up a report window and fills it with the names list. The constructor sets the tag, help
 * contexts and options first, then builds between StartCreation and FinishCreation.
 */
#include "CompanyNamesReport.h"

#include "Companies.h"
#include "CompanyNamesList.h"
#include "CompanyReportTags.h"
#include "Globals.h"
#include "PresentationSettings.h"
#include "ReportView.h"

namespace {

constexpr int NamesReportHelp = 4202;

} // namespace

TCompNamesReport::TCompNamesReport(QWidget* parent)
    : TReportWindowFrame("TCompNamesReport", parent) {
    SetTag(CompNamesReportTag);
    // The second context, which the other reports use for their specify help, is 0 here.
    SetHelpContexts(NamesReportHelp, 0);
    Options().FileKind = KindCompanies;
    Options().MenuKind = KindCompanies;
    Options().ShortCutEntry = 1;
    // Nothing to specify: the main window's specify command is left as it is.
    Options().SpecifyItem = false;
    Options().SpecifyCommand = false;
    StartCreation("List of Names");
    BuildReport();
    FinishCreation();
}

void TCompNamesReport::BuildReport() {
    UpdateCaption();
    BuildNamesList(*Report(), Companies, ReportMargins.NameChars);
}
