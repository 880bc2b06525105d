// The start-up and shut-down services of the general switch.

#include "GeneralSwitch.h"

#include "MessageBox.h"

// ---- Start-up and shut-down services ----

bool TGenSwitch::CheckInstallationFiles() {
    // The check of the installed files comes with the start-up checks.
    return true;
}

void TGenSwitch::AskUpdateNamesList() {}

void TGenSwitch::AskDownloadPrices(bool onDownload) {
    (void)onDownload;
    if (!FirstIdleRunning) ShowCommandNotReady("Download prices");
}

void TGenSwitch::NameScreenMenuItems() {
    if (OnNameScreenMenuItems) OnNameScreenMenuItems();
}

bool TGenSwitch::EnsureFirstDateFile() {
    return ::EnsureFirstDateFile();
}
