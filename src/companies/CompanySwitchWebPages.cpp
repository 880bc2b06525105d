// The company switch's web-page commands: the list of links and opening a link for a security.

#include "CompanySwitch.h"

#include "Globals.h"
#include "OpenWebPageDialog.h"
#include "WebPagesDialog.h"

int TCompSwitch::EditWebPages(int startEntry) {
    TWebPagesDlg dialog(MainWindow);
    dialog.StartEntry = startEntry;
    dialog.exec();
    return dialog.CurrentEntry();
}

void TCompSwitch::OpenWebPage() {
    TOpenWebPageDlg dialog(MainWindow);
    // A security made active since the dialog was last used is the one preset; otherwise the
    // dialog goes on with the security it opened a page for.
    const bool newSecurity =
        !CurrentSecurity.Name.empty() && CurrentSecurity.Name != TOpenWebPageDlg::LastSecurityName;
    dialog.SetName(newSecurity ? CurrentSecurity.Name : TOpenWebPageDlg::LastSecurityName);
    dialog.SetCode(newSecurity ? CurrentSecurity.Code : TOpenWebPageDlg::LastSecurityCode);
    dialog.exec();
}
