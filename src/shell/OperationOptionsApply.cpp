// OK of "Options: Operation": the settings are saved and the changes reach the open documents
// and the windows they touch.

#include "OperationOptionsDialog.h"

#include "BankAccount.h"
#include "BankSwitch.h"
#include "Companies.h"
#include "CompaniesServices.h"
#include "CompanySwitch.h"
#include "Dates.h"
#include "FileUtil.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "Portfolio.h"
#include "PortfolioSwitch.h"
#include "PortfolioTotal.h"
#include "PresentationSettings.h"
#include "Securities.h"
#include "TextCompare.h"

namespace {

// The name without extension that a choice stands for; "-" for none.
std::string LinkedName(const std::string& choice) {
    // Takes off the extension that ReadDocuments added for display, as links are stored as bare
    // names. An empty choice and "-" both become "-".
    return choice.empty() || choice == "-" ? std::string("-") : FileNameNoExt(choice);
}

// Empty and "-" count as the same absent link, and names are compared without regard to case. So
// "" matches "-", "Main" matches "MAIN", but "-" does not match "MAIN".
bool SameLink(const std::string& a, const std::string& b) {
    const auto none = [](const std::string& s) { return s.empty() || s == "-"; };
    return none(a) ? none(b) : SameNameNoCase(a, b);
}

// Stores the link when it differs from the stored one; true when it did.
bool UpdateLink(std::string& stored, const std::string& choice) {
    const std::string name = LinkedName(choice);
    // An equal link keeps its stored spelling, so a difference in case alone, or "" against "-",
    // does not mark the file as changed.
    if (SameLink(stored, name)) return false;
    stored = name;
    return true;
}

} // namespace

// Applies everything in a fixed order: document copies first, then the setup parts, the linked
// files and finally the windows, which are redrawn from the new state. With no change flag set it
// closes at once and writes nothing.
void TOptOperDlg::OKBtnClick() {
    // Must precede AnyChange, so that a change it brings in is still counted.
    TakePendingEntry();
    OKPressed = true;
    if (!AnyChange()) {
        done(Accepted);
        return;
    }
    TGenSwitch& gen = TGenSwitch::Instance();
    ApplyToDocuments();
    if (PortfolioInfoChanged && FileOpen[KindPortfolio]) gen.FileChanged(KindPortfolio);
    if (CompaniesInfoChanged && FileOpen[KindCompanies]) gen.FileChanged(KindCompanies);
    if (BankInfoChanged && FileOpen[KindBank]) gen.FileChanged(KindBank);
    if (FoldersChanged) gen.LinkRecentFiles();
    if (CompaniesFolderChanged) TCompSwitch::Instance().IndexCompanyNames("");
    // The operation part is saved after any change. The loop then saves that part and those up to
    // SetupPartCost which are marked, leaving the others untouched.
    SetupFile.Changed[SetupPartOper] = true;
    for (int part = SetupPartOper; part <= SetupPartCost; ++part)
        if (SetupFile.Changed[size_t(part)]) SetupFile.SaveSetupPartShown(part);
    ApplyLinkedFiles();
    // A limit of 0 is no limit: it must not close every window.
    if (MiscOper.MaxWindows > 0) gen.CloseOldestWindows(MiscOper.MaxWindows);
    // These counts follow ApplyToDocuments, which has just given the open files their deletion
    // dates.
    if (FileOpen[KindPortfolio]) CurrentPortfolio.Dividends->CountOlder();
    if (FileOpen[KindBank]) BankAccount.Transactions->CountOlder();
    RefreshWindows();
    done(Accepted);
}

// Copies the dialog's edits into the open documents; closed kinds are skipped. It marks no file as
// changed: OKBtnClick does that from the change flags.
void TOptOperDlg::ApplyToDocuments() {
    TGenSwitch& gen = TGenSwitch::Instance();
    for (int kind = KindPortfolio; kind <= KindBank; ++kind) {
        const auto k = size_t(kind);
        // Only a lock that really differs is taken over, so the file bar is updated just for those
        // kinds.
        if (!FileOpen[k] || FileLocked[k] == Documents.Locked.at(k)) continue;
        FileLocked[k] = Documents.Locked.at(k);
        gen.UpdateFileBar(kind);
    }
    if (FileOpen[KindPortfolio]) {
        CurrentPortfolio.CompanyPortfolio = Documents.CompanyOwned;
        CurrentPortfolio.YearEndMonth = Documents.YearEndMonth;
        CurrentPortfolio.Dividends->DeletionDate = DelDates.DividendsDate;
        // The date is held both as text and as a day number, and the two must be set together.
        CurrentPortfolio.Dividends->DeletionDay = TextToDay(DelDates.DividendsDate);
        // Without a change on the stop-loss page the portfolio keeps its own rule, which may
        // differ from the one in PortStop.
        if (StopLossChanged) {
            CurrentPortfolio.Securities->StopKind = PortStop.Method;
            CurrentPortfolio.Securities->StopPercent = PortStop.Amount;
        }
    }
    if (FileOpen[KindCompanies] && CompaniesCloseOnly != Documents.CloseOnly) {
        CompaniesCloseOnly = Documents.CloseOnly;
        MiscOper.CloseOnlyChanged = true;
    }
    if (FileOpen[KindBank]) {
        // Written without a test for change. With SameBank off, ReadDocuments loaded the file's
        // own date, so an unedited one goes back as it was; with it on, the common date replaces
        // the file's.
        BankAccount.Transactions->DeletionDate = DelDates.BankDate;
        BankAccount.Transactions->DeletionDay = TextToDay(DelDates.BankDate);
        BankAccount.EntryDateDelay = MiscOper.BankDelay;
        BankAccount.CountWeekends = MiscOper.CountWeekends;
    }
}

// Stores the links to total, previous and next files, and marks a file as changed only when one of
// its links differs.
void TOptOperDlg::ApplyLinkedFiles() {
    TGenSwitch& gen = TGenSwitch::Instance();
    if (FileOpen[KindPortfolio]) {
        std::string total = CurrentPortfolio.TotalFile.Str();
        const bool totalChanged = UpdateLink(total, Documents.TotalFileName);
        bool changed = totalChanged;
        // UpdateLink stands to the left of || so that it always runs. With changed first, an
        // earlier change would short-circuit the call and this link would not be stored.
        changed = UpdateLink(PrevFile[KindPortfolio], Documents.PrevPortfolioFile) || changed;
        changed = UpdateLink(NextFile[KindPortfolio], Documents.NextPortfolioFile) || changed;
        if (changed) gen.FileChanged(KindPortfolio);
        if (totalChanged) {
            // The stored name is cut to 16 characters. A link set to "-" is stored too, but adds
            // no name to the companies file.
            CurrentPortfolio.TotalFile = total.substr(0, 16);
            if (total != "-")
                CompSwitch().AddNameToCompaniesFile(total, TotalName(CurrentPortfolio), 100000);
        }
    }
    if (FileOpen[KindCompanies]) {
        bool changed = UpdateLink(PrevFile[KindCompanies], Documents.PrevCompaniesFile);
        changed = UpdateLink(NextFile[KindCompanies], Documents.NextCompaniesFile) || changed;
        if (changed) gen.FileChanged(KindCompanies);
    }
}

// Picks the refreshes from the change flags. Display changes reach entry windows and reports of
// all three kinds, option changes reach the reports only, and a change to one file's info reaches
// that kind's windows. With OptionsChanged alone, three report refreshes run and no entry window
// is touched.
void TOptOperDlg::RefreshWindows() {
    TPortSwitch& port = TPortSwitch::Instance();
    TCompSwitch& comp = TCompSwitch::Instance();
    TBankSwitch& bank = TBankSwitch::Instance();
    const bool reports = OptionsChanged || DisplayChanged;
    if (PortfolioInfoChanged || DisplayChanged) port.RefreshEntryWindows();
    if (PortfolioInfoChanged || reports) port.RefreshReports(false);
    if (PortfolioInfoChanged) {
        TGenSwitch::Instance().UpdateCommands();
        comp.EnableTotalCommands();
    }
    if (CompaniesInfoChanged || DisplayChanged) comp.RefreshEntryWindows();
    if (CompaniesInfoChanged || reports) comp.RefreshReports();
    if (BankInfoChanged || DisplayChanged) bank.RefreshEntryWindows();
    if (BankInfoChanged || reports) bank.RefreshReportWindows();
}
