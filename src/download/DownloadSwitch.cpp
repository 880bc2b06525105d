#include "DownloadSwitch.h"

#include "DownloadList.h"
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
