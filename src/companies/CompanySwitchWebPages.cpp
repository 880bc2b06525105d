// The company switch's web-page commands: the list of links and opening a link for a security.

#include "CompanySwitch.h"

#include "WebPagesDialog.h"

int TCompSwitch::EditWebPages(int startEntry) {
    TWebPagesDlg dialog(MainWindow);
    dialog.StartEntry = startEntry;
    dialog.exec();
    return dialog.CurrentEntry();
}
