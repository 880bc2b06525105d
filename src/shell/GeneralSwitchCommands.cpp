// The general switch's commands of the menus, tool bars and popup menus. Those whose dialog or
// window this version does not have yet say so in one message.

#include "GeneralSwitch.h"

#include <QMainWindow>
#include <QPoint>

#include "NameCheckDialog.h"
#include "PresentationOptionsDialog.h"
#include "PresentationSettings.h"
#include "SetupFile.h"
#include "SwitchServices.h"

void TGenSwitch::ShowPresentationOptions(int page) {
    // The report pages are here; the chart pages come with the chart windows.
    if (page != PresPageReportFonts && page != PresPageReportLayout) {
        ShowCommandNotReady("Options: Presentation");
        return;
    }
    TOptPresDlg dialog(MainWindow.data(), page);
    CentreOnMainForm(dialog);
    // Its OK lays the open reports out again itself.
    dialog.exec();
}

void TGenSwitch::ShowDownloadOptions(int) {
    ShowCommandNotReady("Options: Download");
}
void TGenSwitch::ShowWatchDog(int page) {
    if (!WatchDogHooks.Show) {
        ShowCommandNotReady("WatchDog");
        return;
    }
    WatchDogHooks.Show(page, page == 4 ? ActiveName : std::string());
}

int TGenSwitch::WatchDogOutput() const {
    return WatchDogHooks.Output ? WatchDogHooks.Output() : 0;
}
void TGenSwitch::ShowNameCheck(int check) {
    TCheckNamesDlg dialog(MainWindow.data(), check);
    dialog.exec();
}
void TGenSwitch::DeleteScreenFile() {
    ShowCommandNotReady("Delete screen");
}
void TGenSwitch::EditScreenMenu() {
    ShowCommandNotReady("Edit menu entries");
}
void TGenSwitch::ShowAskPlotChart(const QPoint&) {
    ShowCommandNotReady("Charts");
}
void TGenSwitch::ShowAskWatchDog(const QPoint& at) {
    if (WatchDogHooks.ShowChooser)
        WatchDogHooks.ShowChooser(at);
    else
        ShowCommandNotReady("WatchDog");
}

void TGenSwitch::LinkRecentFiles() {
    if (OnLinkRecentFiles) OnLinkRecentFiles();
}
