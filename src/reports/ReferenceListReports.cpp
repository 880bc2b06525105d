/*
 * Builds the windows that list a portfolio's reference tables. The constructors set tag, help and
 * options, then call StartCreation, BuildReport and FinishCreation in that order: the caption
 * needs the title, and the popup menu reads the options as it is built. BuildReport runs again
 * whenever the frame rebuilds the report.
 */
#include "ReferenceListReports.h"

#include "Portfolio.h"
#include "ReferenceLists.h"
#include "ReportChoices.h"
#include "ReportView.h"

namespace {

constexpr int SecuritiesSpecifyHelp = 4606;

} // namespace

TSecuritiesReport::TSecuritiesReport(QWidget* parent)
    : TReportWindowFrame("SecuritiesReport", parent) {
    setWindowTitle(QStringLiteral("List of Security Names"));
    SetTag(TagSecuritiesList);
    SetHelpContexts(4106, SecuritiesSpecifyHelp);
    Options().ShortCutEntry = 4;
    StartCreation(SecuritiesListTitle());
    BuildReport();
    FinishCreation();
}

void TSecuritiesReport::BuildReport() {
    UpdateCaption();
    BuildSecuritiesList(*Report(), CurrentPortfolio, SecListOrder);
}

TInstrumentsReport::TInstrumentsReport(QWidget* parent)
    : TReportWindowFrame("InstrumentsReport", parent) {
    setWindowTitle(QStringLiteral("List of Security Types"));
    SetTag(TagInstrumentsList);
    SetHelpContexts(4107, 0);
    Options().ShortCutEntry = 5;
    // Turns off both the popup's item and the main window's command; this has to precede
    // FinishCreation, which builds the menu.
    Options().SpecifyItem = Options().SpecifyCommand = false;
    StartCreation(InstrumentsListTitle());
    BuildReport();
    FinishCreation();
}

void TInstrumentsReport::BuildReport() {
    UpdateCaption();
    BuildInstrumentsList(*Report(), CurrentPortfolio);
}

TSectorsReport::TSectorsReport(const char* formName, int list, QWidget* parent)
    : TReportWindowFrame(formName, parent), list_(list) {
    SetTag(list == 2 ? TagGeoSectorsList : TagBusSectorsList);
    SetHelpContexts(list == 2 ? 4109 : 4108, 0);
    Options().ShortCutEntry = 6;
    Options().SpecifyItem = Options().SpecifyCommand = false;
    StartCreation(SectorsListTitle(CurrentPortfolio, list));
    // A virtual call in a constructor stops at this class, so an override in a subclass would not
    // run. list_ is already set by the initialiser list.
    BuildReport();
    FinishCreation();
}

void TSectorsReport::BuildReport() {
    UpdateCaption();
    BuildSectorsList(*Report(), CurrentPortfolio, list_);
}

TBusSectorsReport::TBusSectorsReport(QWidget* parent)
    : TSectorsReport("BusSectorsReport", 1, parent) {}

TGeoSectorsReport::TGeoSectorsReport(QWidget* parent)
    : TSectorsReport("GeoSectorsReport", 2, parent) {}
