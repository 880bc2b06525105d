/*
 * Answers the requests of the old-file reader by passing them on to a dialog, the portfolio switch
 * and the open windows. It keeps no state, so one shared object is enough.
 */
#include "OldFileServices.h"

#include "AssocFilesWindow.h"
#include "MdiWindows.h"
#include "PortfolioSwitch.h"
#include "SeparateBankFileDialog.h"
#include "WindowPlace.h"

TPortOldFileServices& PortOldFileServices() {
    static TPortOldFileServices services;
    return services;
}

bool TPortOldFileServices::AskBankFileName(std::string& fileName, std::string& description) {
    TBW2AssocFileDlg dlg(ApplicationMainForm());
    dlg.ProposedName = fileName;
    dlg.AccountDescription = description;
    // Both strings go in and out: they fill the dialog and are written back only on OK, so a
    // cancel leaves the caller's values unchanged.
    if (dlg.exec() != QDialog::Accepted) return false;
    fileName = dlg.ProposedName;
    description = dlg.AccountDescription;
    return true;
}

void TPortOldFileServices::ShowAssocBankFiles() {
    TPortSwitch::Instance().OpenAssocBankFiles();
}

void TPortOldFileServices::CloseAssocFiles() {
    ReleaseMdiWindow(FindOpenWindow(AssocFilesWindowTag));
}
