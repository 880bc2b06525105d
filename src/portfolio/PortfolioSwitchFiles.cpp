// The portfolio switch's commands that are not tied to one window: the active security looked
// up, the import, stop-loss alarms, prices copied into portfolio files,
// references to renamed files and the names of portfolio totals.

#include "PortfolioSwitch.h"

#include "Beep.h"
#include "CopyNamesDialog.h"
#include "FileKinds.h"
#include "Globals.h"
#include "ImportDialog.h"
#include "ListReports.h"
#include "MdiWindows.h"
#include "MessageBox.h"
#include "NameIndex.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "PortfolioFileCommands.h"
#include "PortfolioNameCheckDialog.h"
#include "PortfolioTotal.h"
#include "PortfolioUpdateWindow.h"
#include "PriceUpdate.h"
#include "ReportChoices.h"
#include "SecuritiesWindow.h"
#include "SwitchServices.h"

// ---- The active security ----

int TPortSwitch::FindSecurity(const std::string& name, const std::string& code) const {
    // The leading :: picks the free function; inside the class the bare name would find this
    // three-argument-short member first and the call would not compile.
    return ::FindSecurity(CurrentPortfolio, name, code);
}

// Gives the index of the active security in the open portfolio, or 0 when the user gives up.
// Callers take 0 as "stop": indexes start at 1, so 0 can't be a security. The name and code in
// CurrentSecurity are only read here, so they survive the opening of another file.
int TPortSwitch::ActiveSecurity() {
    // The open flag is tested again after the attempt, because the user may leave the portfolio
    // closed.
    if (!FileOpen[KindPortfolio]) GenSwitch().OpenFileIfClosed(KindPortfolio);
    if (!FileOpen[KindPortfolio]) return 0;
    // The file opened in answer to the question may lack the security too, so the search runs
    // again after each opening. Only a find or an answer other than Yes ends the loop.
    while (true) {
        const int security = FindSecurity(CurrentSecurity.Name, CurrentSecurity.Code);
        if (security > 0) return security;
        if (ShowTaskMessage("Security not in Current File",
                            CurrentSecurity.Name + " is not in the current Portfolio file." +
                                "\r\r" + "Do you want to open another file?",
                            true, mbYesNo, mtWarning) != mrYes)
            return 0;
        GenSwitch().OpenFilePlain(KindPortfolio);
    }
}

// The report comes first, because ListSecurity rebuilds a window that is already open. The null
// sender keeps ShowReport from treating this as a tool-bar click, so an open report comes forward
// without its specify dialog.
void TPortSwitch::ActiveNameTransactions() {
    const int security = ActiveSecurity();
    if (security == 0) return;
    ShowTransactionsReport(nullptr);
    ListSecurity(TagTransactionsList, security);
}

void TPortSwitch::ActiveNameDividends() {
    const int security = ActiveSecurity();
    if (security == 0) return;
    ShowDividendsReport(nullptr);
    ListSecurity(TagDividendsList, security);
}

// The window is opened before the search, since LocateSecurity does nothing without one. The index
// only tells whether to go on; the entry is found by name and code.
void TPortSwitch::ActiveNameSecurities() {
    if (ActiveSecurity() == 0) return;
    OpenSecurities();
    LocateSecurity(CurrentSecurity.Name, CurrentSecurity.Code);
}

void TPortSwitch::LocateSecurity(const std::string& name, const std::string& code) {
    if (auto* window = qobject_cast<TEnterSecurities*>(FindOpenWindow(SecuritiesWindowTag)))
        window->GotoSecurity(name, code);
}

// ---- Copies and import ----

void TPortSwitch::CopyFromFile() {
    TCopyNamesDlg dialog(MainWindow);
    dialog.Mode = CopySecurities;
    if (dialog.exec() != QDialog::Accepted) return;
    // The entry windows reload whole: the copy may have added any number of entries.
    FilesReloaded = true;
    RefreshEntryWindows();
    GenSwitch().FileChanged(KindPortfolio);
}

bool TPortSwitch::ShowImportDialog(int mode) {
    // Set before the dialog is built, so that the mode is in place for its constructor as well as
    // for its run.
    ImportMode = mode;
    TImportPortDlg dialog(MainWindow);
    return dialog.exec() == QDialog::Accepted;
}

// ---- Stop losses ----

// After an update only the alarms the options ask for sound and show; a forced call shows the
// box whatever it holds.
void TPortSwitch::ShowStopLossAlarms(const std::string& fileName, bool forced) {
    // Automatic mode stops even a forced call, while PortStop.Cancel stops only the unforced ones.
    if (GenSwitch().AutomaticMode() || (!forced && PortStop.Cancel)) return;
    // The box comes with the WatchDog's area, which installs its maker.
    if (!StopLossBoxMaker) return;
    std::unique_ptr<TStopLossAlarmsBox> box = StopLossBoxMaker(MainWindow);
    // The counts below are read from the box, so the portfolio has to be loaded into it first.
    box->LoadPortfolio(fileName);
    const int all = box->SecondAlarmCount();
    const int fresh = box->AlarmCount();
    // "Show only new shares below stop loss" is the option's ShowOldLosses turned round.
    const int count = MiscOper.ShowOldLosses ? all : fresh;
    // With 5 alarms of which 0 are new, ShowOldLosses gives a count of 5, a beep and the box;
    // without it the count is 0 and an unforced call ends here. A forced call shows the box in
    // both cases, without the beep.
    if (count > 0 && !forced) Beep();
    if (!forced && count == 0) return;
    box->SetForced(forced);
    box->ShowModal();
}

void TPortSwitch::RecalcStopLossAlarms() {
    // Securities are numbered from 1 to Count inclusive. The windows are refreshed once, after the
    // last check, so they don't show a half-finished pass.
    TSecurities& s = *CurrentPortfolio.Securities;
    for (int i = 1; i <= s.Count; ++i)
        s.CheckStopLoss(i);
    RefreshEntryWindows();
}

// ---- Prices ----

void TPortSwitch::OfferCopyPrices() {
    // The offer needs both changed prices and the option that asks for it. The window is then
    // fetched through PortfolioUpdateWindow, and without one no question is put.
    if (!CurrentPortfolio.PricesChanged || !MiscOper.AskUpdateCompanies) return;
    ShowPortfolioUpdate();
    if (TEnterPortPrices* window = PortfolioUpdateWindow()) window->AskCopyPrices();
}

double TPortSwitch::PortfolioPrice(const std::string& name) const {
    return ::PortfolioPrice(CurrentPortfolio, name);
}

// Runs the price update with its window on show, then puts back the companies file that was open
// before and reports the stop losses. The order matters: the path must be noted before the engine
// runs, and the alarms follow the new prices.
void TPortSwitch::UpdatePortfolioFiles(const std::string& dateText, bool fromAllCompanies,
                                       bool allFiles, const std::string& fileName,
                                       const std::string& folder) {
    // Asked only when the prices come from all the companies files; a refusal ends the command
    // before anything has been changed.
    if (fromAllCompanies && !GenSwitch().AskSaveModified(KindCompanies)) return;
    const std::string companiesFile = FileOpen[KindCompanies] ? FilePath[KindCompanies] : "";
    ShowPortfolioUpdate();
    TEnterPortPrices* window = PortfolioUpdateWindow();
    if (window == nullptr) return;
    // Cleared before each run, so that a cancel left from an earlier one does not carry over.
    UpdateCancelled = false;
    TUpdatePortPrices& engine = UpdatePortPrices();
    engine.OnWindow = true;
    // Only the first seven characters of the date are passed on: a text of ten loses its last
    // three, and a shorter one goes through whole.
    engine.UpdateFiles(fromAllCompanies ? SourceCompaniesFiles : SourceOpenCompaniesFile,
                       dateText.substr(0, 7), allFiles, fileName, folder);
    // The window is looked up again instead of using the earlier pointer, which would dangle if
    // the window had been closed during the run.
    if ((window = PortfolioUpdateWindow()) != nullptr) window->repaint();
    const std::string nowOpen = FileOpen[KindCompanies] ? FilePath[KindCompanies] : "";
    // Reopens the earlier file when the run has left another one open, or none. If no companies
    // file was open at the start, whatever is open now stays.
    if (!companiesFile.empty() && nowOpen != companiesFile)
        GenSwitch().OpenNamedFile(KindCompanies, companiesFile);
    ShowStopLossAlarms(allFiles ? std::string() : fileName, false);
}

// ---- Files ----

void TPortSwitch::CheckPortfolioNames(int check) {
    TPortNameCheckDlg dialog(MainWindow);
    dialog.SetStartFilter(check);
    dialog.exec();
}

void TPortSwitch::RenameFileReferences(int kind, const std::string& oldName,
                                       const std::string& newName) {
    // repaint() draws at once, where update() would wait for the event loop, which doesn't get its
    // turn until the renaming returns or pumps events itself.
    if (MainWindow != nullptr) MainWindow->repaint();
    RenameInPortfolioFiles(kind, oldName, newName, UpdatePortPrices().Host());
}

std::string TPortSwitch::GetTotalName() const {
    return TotalName(CurrentPortfolio);
}

bool TPortSwitch::IsTotalOrIndexName(const std::string& name) {
    // Without the :: this would call itself without end, since the member takes the same argument.
    return ::IsTotalOrIndexName(name);
}
