// The start-up and shut-down services of the general switch.

#include "GeneralSwitch.h"

#include <filesystem>

#include "Folders.h"
#include "MessageBox.h"

namespace {

// The files the program cannot run without, beside it in its program folder. This build carries
// its pictures and cursors inside itself and keeps its password in the settings folder, so it
// needs none of the support libraries an installation on Windows checked for.
const std::vector<std::string>& RequiredProgramFiles() {
    static const std::vector<std::string> none;
    return none;
}

} // namespace

std::vector<std::string> MissingInstallationFiles(const std::string& folder,
                                                  const std::vector<std::string>& names) {
    std::vector<std::string> missing;
    for (const std::string& name : names) {
        std::error_code ec;
        if (!std::filesystem::exists(AddBackslash(folder) + name, ec)) missing.push_back(name);
    }
    return missing;
}

std::pair<std::string, std::string>
InstallationFilesMessage(const std::vector<std::string>& missing, const std::string& folder) {
    const bool one = missing.size() == 1;
    std::string text = one ? "The program cannot run as the following file is missing:"
                           : "The program cannot run as the following files are missing:";
    text += "\r";
    for (const std::string& name : missing)
        text += std::string(20, ' ') + name + "\r";
    text += std::string("\r") +
            (one ? "This file should be in the following folder:"
                 : "These files should be in the following folder:") +
            "\r" + std::string(8, ' ') + folder + "\r\r" +
            "You will need to reinstall the program to correct this.";
    return {one ? "Installation File Missing" : "Installation Files Missing", text};
}

// ---- Start-up and shut-down services ----

bool TGenSwitch::CheckInstallationFiles() {
    const std::string folder = ProgPath();
    const std::vector<std::string> missing =
        MissingInstallationFiles(folder, RequiredProgramFiles());
    if (missing.empty()) return true;
    const auto [heading, text] = InstallationFilesMessage(missing, folder);
    ShowTaskMessage(heading, text, true, mbOK, mtWarning);
    return false;
}

// There is no dial-up here: the desktop keeps its own connection, which is always taken as
// there, so the program never makes one and never offers to end one.
void TGenSwitch::ConnectInternet() {
    ConnectFailed = false;
    if (ConnectionFresh) {
        ConnectedByProgram = false;
        ConnectionFresh = false;
    }
}

void TGenSwitch::HangUpInternet() {
    ConnectedByProgram = false;
    ConnectionFresh = true;
}

void TGenSwitch::AskDisconnect() {
    if (ConnectedByProgram &&
        ShowTaskMessage("Disconnect From Internet", "Do you want to disconnect from the internet?",
                        true, mbYesNo, mtConfirmation) == mrYes)
        HangUpInternet();
    ConnectedByProgram = false;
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
