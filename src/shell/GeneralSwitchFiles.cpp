// Opening and saving the data files, and the start-up services of the general switch.

#include "GeneralSwitch.h"

#include <filesystem>

#include "BankAccount.h"
#include "BankSwitch.h"
#include "Companies.h"
#include "CompanySwitch.h"
#include "DocumentSave.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "MessageBox.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "PortfolioSwitch.h"
#include "PriceIndexes.h"
#include "RecentFiles.h"

namespace {

// Opens, saves and reopens the data files, each known by the number of its kind. Opening by name
// first offers to save unsaved changes, then reads the file into the one object its kind has and
// refreshes that kind's windows. Saving works out the target and hands a writer to SaveFileOfKind,
// which index tables share with the documents. FileOpen, FileSaved and FileShortName, indexed by
// kind, hold the state these steps test. The start-up services stand beside them.
bool IsDocumentKind(int kind) {
    return kind >= KindPortfolio && kind <= KindBank;
}

std::string KindName(int kind) {
    return KindsTable.FolderName[static_cast<size_t>(kind)];
}

std::string DataFilePath(int kind, const std::string& shortName) {
    return AddBackslash(DataPaths[kind]) + shortName + "." +
           KindsTable.Extension[static_cast<size_t>(kind)];
}

bool ReadDocument(int kind, const std::string& path) {
    switch (kind) {
    case KindPortfolio:
        return CurrentPortfolio.LoadFromFile(path);
    case KindCompanies:
        return Companies.LoadFromFile(path);
    case KindBank:
        return BankAccount.LoadFromFile(path);
    default:
        return false;
    }
}

int WriteDocument(int kind, const std::string& path, const TBackupChain& backups) {
    switch (kind) {
    case KindPortfolio:
        return CurrentPortfolio.SaveToFile(path, backups);
    case KindCompanies:
        return Companies.SaveToFile(path, backups);
    case KindBank:
        return BankAccount.SaveToFile(path, backups);
    default:
        return 1;
    }
}

} // namespace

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

void TGenSwitch::ReopenLastFiles() {
    if (!MiscOper.ReopenLastFiles) return;
    for (int kind : {KindCompanies, KindBank, KindPortfolio}) {
        const auto k = static_cast<size_t>(kind);
        // A kind that already has an open file keeps it, so reopening does not replace a document
        // loaded earlier in the start-up.
        if (FileOpen[k]) continue;
        const std::string shortName = FileNameNoExt((*LastFileListOfKind(kind))[0].FileName);
        FileShortName[k] = shortName;
        // An empty name or "-" means there is no last file to look for; the name has been stored
        // by then, so it stays as the kind's short name.
        if (shortName.empty() || shortName == "-") continue;
        // The file is looked for in the kind's data folder, wherever it was last opened.
        const std::string path = DataFilePath(kind, shortName);
        // With an error code, exists() reports a folder that can't be read as false instead of
        // throwing, and the file counts as missing.
        std::error_code ec;
        if (std::filesystem::exists(path, ec))
            OpenFileAndShow(kind, path);
        else
            FileShortName[k] = "-";
    }
}

void TGenSwitch::NameScreenMenuItems() {
    if (OnNameScreenMenuItems) OnNameScreenMenuItems();
}

bool TGenSwitch::EnsureFirstDateFile() {
    // The leading :: picks the global function; without it the method would call itself without
    // end.
    return ::EnsureFirstDateFile();
}

// ---- Files ----

bool TGenSwitch::AskSaveModified(int kind) {
    // Cleared on each call, so that a No to an earlier question does not linger. CreateNewFile
    // reads the flag after this question and clears it again.
    DeclinedSave = false;
    // True tells the caller to go on: nothing is unsaved, or the kind is not a document.
    if (!IsDocumentKind(kind) || FileSaved[static_cast<size_t>(kind)]) return true;
    const std::string name = KindName(kind);
    const int answer =
        ShowTaskMessage("Save Current " + name + " File",
                        "Current " + name + " file [" + FileShortName[static_cast<size_t>(kind)] +
                            "." + KindsTable.Extension[static_cast<size_t>(kind)] +
                            "] has been modified." + "\r\r" + "Save that file first?",
                        true, mbYesNoCancel, mtConfirmation);
    // The result of the save is passed on, so a save that fails stops the caller just as Cancel
    // does, and the modified document is not replaced.
    if (answer == mrYes) return SaveFile(kind);
    if (answer == mrNo) {
        DeclinedSave = true;
        return true;
    }
    return false;
}

bool TGenSwitch::OpenFileOfKind(int kind, const std::string& path) {
    // Reads at once, without asking about unsaved changes; callers that may replace a modified
    // document go through OpenNamedFile.
    const bool opened = ReadDocument(kind, path);
    if (opened) {
        FilesReloaded = true;
        RecordLastFile(kind, path);
        if (kind == KindPortfolio) TPortSwitch::Instance().RefreshAllClosing();
        if (kind == KindCompanies) TCompSwitch::Instance().RefreshAllClosing();
        if (kind == KindBank) TBankSwitch::Instance().BankDataChanged();
    } else {
        // After a failed read the kind's windows are closed rather than refreshed, and the path
        // does not enter the last files.
        CloseWindowsOfKind(kind);
    }
    UpdateFileBar(kind);
    UpdateCommands();
    return opened;
}

void TGenSwitch::OpenFileAndShow(int kind, const std::string& path) {
    OpenFileOfKind(kind, path);
}

bool TGenSwitch::OpenNamedFile(int kind, const std::string& path) {
    // The order matters: reading replaces the document in memory, so the question must come first,
    // and a false answer skips the read.
    return AskSaveModified(kind) && OpenFileOfKind(kind, path);
}

bool TGenSwitch::SaveFile(int kind) {
    if (kind == KindRpi || kind == KindCpi) {
        // Index kinds are numbered 100 above their tables, so kind 101 would give table 1.
        const int table = kind - 100;
        // The writer ignores the path it is given, as WriteIndexFile works from the table number.
        return SaveFileOfKind(kind, IndexFilePath(table),
                              [table](const std::string&, const TBackupChain& backups) {
                                  return WriteIndexFile(table, backups);
                              });
    }
    if (!IsDocumentKind(kind) || !FileOpen[static_cast<size_t>(kind)]) return false;
    const std::string target = DataFilePath(kind, FileShortName[static_cast<size_t>(kind)]);
    const auto writer = [kind](const std::string& path, const TBackupChain& backups) {
        return WriteDocument(kind, path, backups);
    };
    // The file bar and the last files are brought up to date only after a successful write.
    if (!SaveFileOfKind(kind, target, writer)) return false;
    UpdateFileBar(kind);
    RecordLastFile(kind, target);
    return true;
}

void TGenSwitch::RecordLastFile(int kind, const std::string& path) {
    // An automatic run leaves the last-file list as it was; the recent files are linked again
    // either way.
    if (!AutoRun)
        if (TLastFileList* list = LastFileListOfKind(kind)) AddToLastFiles(*list, path);
    LinkRecentFiles();
}
