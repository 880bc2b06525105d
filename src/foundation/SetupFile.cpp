#include "SetupFile.h"

#include <filesystem>
#include <system_error>

#include "DataFileCopy.h"
#include "FileKinds.h"
#include "Folders.h"
#include "IniFile.h"
#include "InputFile.h"
#include "MessageBox.h"
#include "OperationSettings.h"
#include "PresentationSettings.h"
#include "SafeFile.h"
#include "SwitchServices.h"
#include "TextCompare.h"

namespace fs = std::filesystem;

TSetupFile SetupFile;

namespace {

constexpr const char* PartNames[SetupPartCount] = {"oper", "pres", "down", "cost", "tips"};
constexpr const char* PartCaptions[SetupPartCount] = {"Operation", "Presentation", "Download",
                                                      "Tax / Costs", "Tips"};
// Bound on the folder names tried when the test installation is moved aside.
constexpr int MaxMoveAttempts = 100;

bool validPart(int part) {
    return part >= 0 && part < SetupPartCount;
}

std::string partPath(int part, const char* extension) {
    std::string name = TSetupFile::PartFileName(part);
    name.replace(name.size() - 4, 4, extension);
    return AddBackslash(IniFilePath()) + name;
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The previous copy comes back whole or not at all: a copy cut short never stands as the file.
bool restoreFromCopy(const std::string& from, const std::string& to) {
    std::string bytes;
    struct stat seen;
    return ReadWholeFile(from, bytes, MaxSettingsFileBytes, &seen) &&
           SaveDataCopy(to, bytes, seen.st_mode) == SaveWritten;
}

bool renameFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

void showMissingFileWarning(int part) {
    const std::string caption = TSetupFile::PartCaption(part);
    ShowTaskMessage("Cannot Load " + caption + " Setup File",
                    "Cannot find/load the setup file [" + TSetupFile::PartFileName(part) + "]. " +
                        "\r\r" + "The file is either missing or damaged. " + "\r\r" +
                        "A new setup file has been created in its place using preset values. " +
                        "\r\r" + "You may need to go to " + caption +
                        " in Options to re-enter changes to any settings that have been made.",
                    true, mbOK, mtWarning);
}

} // namespace

TSetupFile::TSetupFile() {
    handlers_[SetupPartOper] = {ReadOperSetup, WriteOperSetup};
    handlers_[SetupPartPres] = {ReadPresSetup, WritePresSetup};
}

std::string TSetupFile::PartFileName(int part) {
    return validPart(part) ? std::string("qnt4_") + PartNames[part] + ".ini" : std::string();
}

std::string TSetupFile::PartCaption(int part) {
    return validPart(part) ? PartCaptions[part] : "";
}

void TSetupFile::SetPartHandler(int part, TSetupPartHandler handler) {
    if (validPart(part)) handlers_[static_cast<size_t>(part)] = std::move(handler);
}

void TSetupFile::SetDataSourceSteps(TDataSourceSteps steps) {
    dataSources_ = std::move(steps);
}

void TSetupFile::LoadSetupPart(int part) {
    if (!validPart(part) || part == SetupPartTips) return;
    const std::string ini = partPath(part, ".ini");
    const std::string inx = partPath(part, ".inx");
    // A copy that fails leaves no file, and the part is then treated as missing.
    if (!fileExists(ini) && fileExists(inx)) restoreFromCopy(inx, ini);
    FirstRun = !GenSwitch().FirstDateFileExists();
    const bool warned = !fileExists(ini) && !FirstRun;
    if (warned && holdWarnings_)
        heldWarnings_.push_back(part);
    else if (warned)
        showMissingFileWarning(part);

    TIniFile file;
    file.LoadFromFile(ini); // a missing or unreadable file leaves every key at its preset
    if (const auto& read = handlers_[static_cast<size_t>(part)].Read) read(file);
    Changed[static_cast<size_t>(part)] = false;

    if (FirstRun) ConvertOldIni();
    // A failure here is not fatal: the part stays loaded and the next save tries again.
    if (warned || FirstRun) SaveSetupPart(part);
    applyShownOptions();
}

// The ".ini" is replaced only by a complete new file, and the file it replaces becomes the
// ".inx" copy; a failure leaves both as they were.
bool TSetupFile::SaveSetupPart(int part) {
    if (!validPart(part)) return false;
    if (part == SetupPartTips) return true; // this edition stores no tips
    TIniFile file;
    if (const auto& write = handlers_[static_cast<size_t>(part)].Write) write(file);
    if (SaveFileBytes(partPath(part, ".ini"), file.Text(), {partPath(part, ".inx")}) != SaveWritten)
        return false;
    Changed[static_cast<size_t>(part)] = false;
    return true;
}

bool TSetupFile::SaveSetupPartShown(int part) {
    if (!validPart(part)) return false;
    Changed[static_cast<size_t>(part)] = true;
    if (SaveSetupPart(part)) return true;
    ShowTaskMessage("Cannot Save " + PartCaption(part) + " Setup File",
                    "Cannot save the setup file [" + PartFileName(part) + "]." + "\r\r" +
                        "The changes are in use and will be saved again when the program "
                        "closes.",
                    true, mbOK, mtWarning);
    return false;
}

void TSetupFile::LoadAllSetupParts() {
    for (int part = SetupPartOper; part <= SetupPartCost; ++part)
        LoadSetupPart(part);
    testInstallationMove();
    if (dataSources_.RenameDownloadFolders && dataSources_.RenameDownloadFolders())
        Changed[SetupPartDown] = true;
}

void TSetupFile::ShowHeldWarnings() {
    holdWarnings_ = false;
    const std::vector<int> parts = std::move(heldWarnings_);
    heldWarnings_.clear();
    for (int part : parts)
        showMissingFileWarning(part);
}

bool TSetupFile::SaveChangedSetupParts() {
    bool ok = true;
    for (int part = SetupPartOper; part <= SetupPartCost; ++part)
        if (Changed[static_cast<size_t>(part)] && !SaveSetupPart(part)) ok = false;
    return ok;
}

void TSetupFile::ConvertOldIni() {
    TIniFile old;
    if (!old.LoadFromFile(AddBackslash(IniFilePath()) + "old.ini")) return;
    if (dataSources_.ConvertOldIni) dataSources_.ConvertOldIni(old);
}

void TSetupFile::applyShownOptions() {
    GenSwitch().SetToolBarStyle(MiscPres.ToolBarStyle);
    GenSwitch().SetFileBarPosition(MiscPres.FileBarPosition);
    GenSwitch().LinkRecentFiles();
    DownSwitch().NotifySourcesChanged();
    DownSwitch().NotifySourceChanged();
}

// A test installation left its data under "c:\Corvanta": the data folders go back to their
// presets and the old folder is moved aside, so the released program starts clean.
void TSetupFile::testInstallationMove() {
    const std::string root = AddBackslash(testInstallRoot_);
    const std::string company = root + "Corvanta";
    const std::string dataFiles = company + "/Data Files 4";
    const std::string beta = dataFiles + "/BetaFile.tmp";
    if (CompareTextNoCase(DataPaths[KindPortfolio], dataFiles + "/Portfolios") != 0) return;
    if (!fileExists(beta)) return;

    PresetDataPaths();
    ClearLastFiles();
    if (dataSources_.RecomputeSourceFolders) dataSources_.RecomputeSourceFolders();
    std::error_code ec;
    fs::remove(beta, ec); // should it stay, the folder's rename below still moves it aside
    for (int n = 1; n <= MaxMoveAttempts; ++n) {
        const std::string target = root + "xCorvanta" + std::to_string(n);
        if (fs::exists(target, ec)) continue; // a rename would replace an empty folder here
        if (renameFile(company, target)) break;
    }
    Changed[SetupPartOper] = true;
    Changed[SetupPartDown] = true;
}
