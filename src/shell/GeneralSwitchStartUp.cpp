// The start-up and shut-down services of the general switch.

#include "GeneralSwitch.h"

#include <algorithm>
#include <filesystem>

#include <QMainWindow>

#include "ConfirmDownloadDialog.h"
#include "DataSources.h"
#include "Dates.h"
#include "DialupFacade.h"
#include "DownloadList.h"
#include "DownloadPrompt.h"
#include "DownloadSettings.h"
#include "DownloadSwitch.h"
#include "OperationSettings.h"
#include "Folders.h"
#include "MessageBox.h"
#include "SetupFile.h"
#include "Win1252.h"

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
            "\r" + std::string(8, ' ') + FileNameText(folder) + "\r\r" +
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

namespace {

// A dial-up connection is configured and neither "Never dial" nor a proxy says the computer is
// on line already.
bool UsesDialup() {
    return ActiveConnection.DialupName != "-" && !ActiveConnection.DialupName.empty() &&
           !ActiveConnection.NeverDial && !ActiveConnection.UseProxy;
}

} // namespace

void TGenSwitch::ConnectInternet() {
    ConnectFailed = false;
    if (!UsesDialup()) return;
    TDialupDlg dialup(MainWindow.data());
    dialup.Connect();
    ConnectFailed = dialup.Failed;
    if (ConnectionFresh) {
        ConnectedByProgram = !dialup.Failed && !dialup.AlreadyConnected;
        ConnectionFresh = false;
    }
    if (dialup.SettingsChanged) SetupFile.Changed[SetupPartDown] = true;
}

void TGenSwitch::HangUpInternet() {
    TDialupDlg dialup(MainWindow.data());
    dialup.HangUp();
    ConnectedByProgram = false;
    ConnectionFresh = true;
}

void TGenSwitch::AskDisconnect() {
    if (UsesDialup() && ConnectedByProgram &&
        ShowTaskMessage("Disconnect From Internet", "Do you want to disconnect from the internet?",
                        true, mbYesNo, mtConfirmation) == mrYes)
        HangUpInternet();
    ConnectedByProgram = false;
}

namespace {

// Asks the start-up question; false for No. The box's tick is handed back in askAgain.
bool AskConfirmDownload(QWidget* owner, const std::string& title, const std::string& text,
                        const std::string& hint, bool& askAgain) {
    TConfirmDownloadDlg dialog(owner);
    dialog.Title = title;
    dialog.Text = text;
    dialog.AskHint = hint;
    dialog.AskAgain = askAgain;
    const bool yes = dialog.exec() == QDialog::Accepted;
    askAgain = dialog.AskAgain;
    return yes;
}

} // namespace

// A dial-up connection must be known before anything is fetched: the user may enter it now.
bool TGenSwitch::DialupConnectionReady() {
    if (!UsesDialup()) return true;
    TDownSwitch& down = TDownSwitch::Instance();
    if (down.ConnectionExists()) return true;
    if (!down.ConnectionDetailsMissing()) return false;
    ShowDownloadOptions(1);
    return down.ConnectionExists();
}

void TGenSwitch::AskUpdateNamesList() {
    const int n = MasterFiles.CurrentSource;
    if (!MasterFiles.Holds(n)) return;
    const std::string storedDate = MiscDown.NamesDate;
    if (MiscDown.NamesInterval > 8) MiscDown.NamesInterval = 8;
    const TNamesQuestion question = NamesQuestion(MasterFiles.Source(n), MiscDown.NamesDate,
                                                  MiscDown.NamesInterval, TextToDay(TodayText()));
    if (!question.Due) return;
    // An automatic run takes its names as they are.
    if (AutoRun) return NoteNotAsked("Download Names", question.Text, mrNo);
    bool askAgain = true;
    bool update = AskConfirmDownload(MainWindow.data(), "Download Names", question.Text,
                                     question.Hint, askAgain);
    if (!askAgain) MiscDown.NamesDate = TodayText();
    if (update && DialupConnectionReady()) TDownSwitch::Instance().StartNamesDownload(n);
    if (MiscDown.NamesDate != storedDate) SetupFile.Changed[SetupPartDown] = true;
}

void TGenSwitch::AskDownloadPrices(bool alwaysAsk) {
    const int n = MasterFiles.CurrentSource;
    if (!MasterFiles.Holds(n)) return;
    const int storedCount = MiscOper.UpdateCount;
    TDownloadList& list = DownloadList;
    list.SelectList(n);
    const std::string listDate = list.GetListDate();
    list.CloseFile();
    const TPricesQuestion question = PricesQuestion(
        MasterFiles.Source(n), listDate, MiscOper.UpdateCount, MiscOper.UpdateDate, alwaysAsk);
    MiscOper.UpdateCount = question.StoredCount;
    bool download = false;
    if (question.Ask) {
        bool askAgain = question.OfferDontAsk;
        download = AskConfirmDownload(MainWindow.data(), "Download Prices", question.Text,
                                      "Do not ask on start-up until the next set of prices is "
                                      "available",
                                      askAgain);
        if (!askAgain) {
            MiscOper.UpdateCount = question.FileCount;
            MiscOper.UpdateDate = question.LatestDate;
        }
        if (download) download = DialupConnectionReady();
    }
    if (download) {
        MiscOper.UpdateCount = 0;
        TDownSwitch::Instance().StartPricesDownload(n);
    } else if (!FirstIdleRunning) {
        TDownSwitch::Instance().OpenDownloadList(n);
    }
    if (MiscOper.UpdateCount != storedCount) SetupFile.Changed[SetupPartOper] = true;
}

void TGenSwitch::NameScreenMenuItems() {
    if (OnNameScreenMenuItems) OnNameScreenMenuItems();
}

bool TGenSwitch::EnsureFirstDateFile() {
    return ::EnsureFirstDateFile();
}

namespace {

// The caption of the button that gives the answer, without its accelerator mark.
std::string AnswerCaption(int answer) {
    for (const TTaskButton& button : TaskDialogButtons(mbOK | mbYesNoCancel | mbRetry | mbAbort)) {
        if (button.Result != answer) continue;
        std::string caption = button.Caption;
        std::erase(caption, '&');
        return caption;
    }
    return "no answer";
}

// The lines of a message's text that hold anything, whatever ends them.
std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace

void TGenSwitch::NoteNotAsked(const std::string& heading, const std::string& text, int answer) {
    // A message with only OK tells; anything else asks.
    const std::string what =
        answer == mrOk ? "Not shown" : "Not asked (taken as " + AnswerCaption(answer) + ")";
    // The whole text, since nobody saw it (the names a message lists come after its first line):
    // its first line beside the heading, each further line below it, indented.
    // The notes go into the download log, 8-bit text: a letter carried past it (a file's name
    // in another script) is written as "?" there, not as the bytes that carry it.
    const auto logged = [](const std::string& shown) {
        return Utf8ToWin1252(Win1252ToUtf8(shown));
    };
    const std::vector<std::string> lines = TextLines(logged(text));
    NotAsked.push_back(what + ": " + logged(heading) + ": " + (lines.empty() ? "" : lines.front()));
    for (size_t i = 1; i < lines.size(); ++i)
        NotAsked.push_back("    " + lines[i]);
}
