/*
 * Builds the individual CGT report from the CGTRep globals as soon as the window is constructed.
 * The frame's StartCreation and FinishCreation enclose the build, and the engine gets the frame's
 * report control to write to.
 */
#include "CGTReportWindow.h"

#include <memory>

#include "CapitalGains.h"
#include "FileKinds.h"
#include "Globals.h"
#include "Portfolio.h"
#include "ReportChoices.h"
#include "ReportView.h"
#include "SwitchServices.h"
#include "Win1252.h"

namespace {

constexpr int WindowHelpContext = 4124;
constexpr int SpecifyHelpContext = 4624;

} // namespace

TCGTReportWindow::TCGTReportWindow(QWidget* parent)
    : TReportWindowFrame("CapGainsTaxReport", parent) {
    setWindowTitle(QStringLiteral("CGT Report"));
    SetTag(CGTReportTag);
    SetHelpContexts(WindowHelpContext, SpecifyHelpContext);
    Options().ShortCutEntry = 1;
    GenSwitch().ClearActiveName();
    StartCreation("Individual CGT Calculation");
    BuildReport();
    FinishCreation();
}

// Each call reads the globals afresh and makes a new engine, so no figures carry over from an
// earlier build.
void TCGTReportWindow::BuildReport() {
    UpdateCaption();
    ShowActiveName();
    auto engine = std::make_unique<TCapGainsTaxReport>(CurrentPortfolio, Report());
    engine->OutputOn = true;
    engine->StartFromNil = CGTRepHideEarlier;
    engine->CalculateSecurity(CGTRepSecurity, CGTRepTransaction, CGTRepLoss, CGTRepShowTaper,
                              CGTRepReallocate, NoDateLimit, 0);
    // The report of a sale stops there; the security's figures must cover its whole history.
    if (CGTRepTransaction == 0) engine->CalcSecurity(CGTRepSecurity, NoDateLimit, 0);
}

// Reads the global and not a copy kept by the window, so building and activation both show the
// security chosen last.
void TCGTReportWindow::ShowActiveName() {
    ShowActiveSecurity(CGTRepSecurity);
}

std::string TCGTReportWindow::Identifier() const {
    return std::string(KindsTable.FolderName[KindPortfolio]) + ": " +
           FileNameText(ShownFileName(KindPortfolio));
}

void TCGTReportWindow::FormActivate() {
    TReportWindowFrame::FormActivate();
    ShowActiveName();
}
