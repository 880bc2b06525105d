#include "DownloadSwitch.h"

#include <algorithm>

#include "DataSources.h"
#include "DialMachine.h"
#include "DownloadList.h"
#include "DownloadSettings.h"
#include "MessageBox.h"
#include "SwitchServices.h"

TDownSwitch& TDownSwitch::Instance() {
    static TDownSwitch instance;
    return instance;
}

void TDownSwitch::NotifySourceChanged() {
    if (OnSourceChanged) OnSourceChanged();
}

void TDownSwitch::NotifySourcesChanged() {
    if (OnSourcesChanged) OnSourcesChanged();
}

void TDownSwitch::RunAutomaticDownload(int source) {
    // The download-list window that runs the update comes with the download area.
    (void)source;
}

void TDownSwitch::CloseListFiles() {
    DownloadList.CloseFile();
}

void TDownSwitch::OpenDownloadList(int source) {
    (void)source;
    ShowCommandNotReady("Download lists");
}

void TDownSwitch::UpdateListFromPriceFile(int source, const std::string& fileName) {
    (void)source, (void)fileName;
    ShowCommandNotReady("Update download list from a price file");
}

void TDownSwitch::RunCorvantaWizard(int kind) {
    (void)kind;
    ShowCommandNotReady("Set up data source");
}

bool TDownSwitch::CanAddSource(const std::string& name, bool exists) {
    if (exists)
        return ShowTaskMessage("Data Source Already Exists",
                               "There is already a data source entry for " + name + ".\r\r" +
                                   "If you continue this will overwrite that entry.\r\r" +
                                   "[This may be useful if you have made changes to the entry "
                                   "and want to reverse those changes.]\r\r" +
                                   "Do you want to continue?",
                               true, mbYesNo, mtConfirmation) == mrYes;
    if (MasterFiles.SourceCount < TMasterFiles::MaxSources) return true;
    ShowTaskMessage("Maximum Entries Reached",
                    "There are already the maximum of " + std::to_string(TMasterFiles::MaxSources) +
                        " data sources entered.\r\r" +
                        "At least one of these is probably not being used.\r\r" +
                        "Click on   Options | Download | Data sources... and delete at least one "
                        "entry to make room for this one.",
                    true, mbOK, mtWarning);
    return false;
}

bool TDownSwitch::ConnectionExists() {
    const std::string& name = ActiveConnection.DialupName;
    if (name == "-") return false;
    const std::vector<std::string> entries = ListPhonebookEntries(DialupPhonebook());
    return std::find(entries.begin(), entries.end(), name) != entries.end();
}

bool TDownSwitch::NoConnectionAvailable() {
    return !ConnectionExists() && !ActiveConnection.NeverDial && !ActiveConnection.UseProxy;
}

bool TDownSwitch::ConnectionDetailsMissing() {
    if (ActiveConnection.NeverDial || ConnectionExists()) return false;
    return ShowTaskMessage("Internet Connection",
                           "The data source relies on the internet to download data but the "
                           "details of your internet connection are incomplete or missing.\r\r"
                           "Do you want enter them now?",
                           true, mbYesNo, mtWarning) == mrYes;
}
