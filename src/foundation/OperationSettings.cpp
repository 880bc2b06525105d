/*
 * Moves the operation settings between global variables and the settings file. Apart from the
 * folders, each section has one ForEach...Key template that pairs key names with fields; given a
 * TSectionReader it loads them, given a TSectionWriter it stores them, so both directions share
 * the same keys in the same order. ReadOperSetup lays down presets before it reads a section,
 * which is how an absent key gets its value. Folders must be read before the miscellaneous
 * options, because the "Copy from" preset looks into the Portfolio folder.
 */
#include "OperationSettings.h"

#include <algorithm>
#include <filesystem>

#include "Dates.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "IniFile.h"
#include "SettingsSection.h"
#include "SwitchServices.h"

bool MainFormMaximized = true;
int MainFormLeft = 40;
int MainFormTop = 40;
int MainFormHeight = 0;
// Height and width stay 0 until ReadMainForm derives them from the screen size.
int MainFormWidth = 0;

TOptLastFiles LastFiles;
TOptDelDates DelDates;
TOptPortStop PortStop;
// The preset filter 5 is repeated in ReadOperSetup; change both together.
TOptMovers MainMovers{.Filter = 5};
TOptMovers WatchMovers;
TOptMiscOper MiscOper;

namespace {

// Section names are part of the stored format: after a rename, values saved under the old name are
// no longer found and presets take over.
const char* const SecMainForm = "Main Form";
const char* const SecLocations = "File Locations";
const char* const SecLastFiles = "Last Files";
const char* const SecDelDates = "Deletion Dates";
const char* const SecPortStop = "Port Stop Loss";
const char* const SecMainMovers = "Main Movers";
const char* const SecWatchMovers = "Watch Movers";
const char* const SecMiscOper = "Operation Miscell";

// The smallest main window that still shows its tool bars.
constexpr int MinFormHeight = 200;
constexpr int MinFormWidth = 400;

// Folder kinds in the order their keys are written (Tips and Club belong to other editions
// and are read only).
constexpr int WrittenFolderKinds[] = {KindPortfolio, KindBank,   KindCompanies,
                                      KindNotes,     KindScreen, KindWatch,
                                      KindIndex,     KindWeb,    FolderKindCount - 1};

std::string FolderKey(int folderKind) {
    return KindsTable.FolderName.at(folderKind);
}

// Kinds without a case of their own, such as Screen, Watch, Index and Web, share the miscellaneous
// folder.
std::string FolderPreset(int folderKind) {
    switch (folderKind) {
    case KindPortfolio:
        return PortfolioDataPath();
    case KindCompanies:
        return CompaniesDataPath();
    case KindBank:
        return BankDataPath();
    case KindTips:
    case KindClub:
        return "";
    case KindNotes:
        return NotesDataPath();
    default:
        return MiscDataPath();
    }
}

// Depends on DataPaths[KindPortfolio] being set already; an empty path gives an empty name.
std::string CopyFromPreset() {
    const std::string& folder = DataPaths[KindPortfolio];
    if (folder.empty()) return "";
    const std::string name = std::string("demo.") + KindsTable.Extension[KindPortfolio];
    std::error_code ec;
    // The drive is tested first, so the file is looked for only on a fixed disk. With the error
    // code, a failed lookup counts as not found instead of throwing.
    if (IsFixedDrive(folder) && std::filesystem::exists(AddBackslash(folder) + name, ec))
        return name;
    return "";
}

// ---- Main Form ----

template <class F> void ForEachMainFormKey(F&& f) {
    // Works on the globals themselves, not on a copy, so a reader must find the presets already in
    // them.
    f("Form max", MainFormMaximized);
    f("Form left", MainFormLeft);
    f("Form top", MainFormTop);
    f("Form height", MainFormHeight);
    f("Form width", MainFormWidth);
}

void ReadMainForm(const TIniFile& ini) {
    const auto [screenWidth, screenHeight] = GenSwitch().ScreenSize();
    MainFormMaximized = true;
    MainFormLeft = 40;
    MainFormTop = 40;
    // On a 1920 x 1080 screen the presets give a window of 1840 x 1000 at 40, 40.
    MainFormHeight = screenHeight - 80;
    MainFormWidth = screenWidth - 80;
    ForEachMainFormKey(TSectionReader(ini, SecMainForm));

    // Sizes are raised to their minimum before the position is limited, since the limits below are
    // computed from the final size. A stored left of 1500 with width 1000 on a 1920 screen becomes
    // 920.
    MainFormHeight = std::max(MainFormHeight, MinFormHeight);
    MainFormWidth = std::max(MainFormWidth, MinFormWidth);
    // A window larger than the screen keeps its top left corner on screen, so its title bar
    // can still be reached.
    MainFormLeft = std::max(0, std::min(MainFormLeft, screenWidth - MainFormWidth));
    MainFormTop = std::max(0, std::min(MainFormTop, screenHeight - MainFormHeight));
}

// ---- File Locations ----

bool DriveUnreliable(const std::string& folder) {
    return IsMissingDrive(folder) || IsRemovableDrive(folder);
}

void ReadFileLocations(const TIniFile& ini) {
    const std::string currentDrive = DriveRoot(ProgPath());
    // Without a stored drive the current one stands in for it, so FixFolderDrive could only
    // replace a letter with itself and the folders stay as read.
    const std::string storedDrive = ini.ReadString(SecLocations, "Program drive", currentDrive);
    for (int kind = 1; kind < FolderKindCount; ++kind) {
        const std::string folder =
            ini.ReadString(SecLocations, FolderKey(kind), FolderPreset(kind));
        DataPaths[kind] = FixFolderDrive(folder, storedDrive, currentDrive, DriveUnreliable);
    }
    BackupPath = ini.ReadString(SecLocations, "Backup", PresetBackupPath());
}

void WriteFileLocations(TIniFile& ini) {
    // Stored together with the folders, so that the next start can tell which of them lay on the
    // program's drive.
    ini.WriteString(SecLocations, "Program drive", DriveRoot(ProgPath()));
    for (int kind : WrittenFolderKinds)
        ini.WriteString(SecLocations, FolderKey(kind), DataPaths[kind]);
    ini.WriteString(SecLocations, "Backup", BackupPath);
}

// ---- Last Files ----

template <class F> void ForEachLastFileKey(TOptLastFiles& files, F&& f) {
    // The three arrays run in step: index l must mean the same list in each. Tips and Club are
    // left out and so keep their empty defaults on reading.
    TLastFileList* const lists[] = {&files.Portfolio, &files.Bank, &files.Companies};
    const char* const names[] = {"Portfolio ", "Bank ", "Companies "};
    const char* const pinned[] = {"Portfolio Pinned ", "Bank Pinned ", "Companies Pinned "};
    for (size_t l = 0; l < 3; ++l)
        for (int n = 1; n <= LastFileCount; ++n)
            f(NumberedKey(names[l], n), (*lists[l])[static_cast<size_t>(n - 1)].FileName);
    for (size_t l = 0; l < 3; ++l)
        for (int n = 1; n <= LastFileCount; ++n)
            f(NumberedKey(pinned[l], n), (*lists[l])[static_cast<size_t>(n - 1)].Pinned);
}

// Fills a local set and assigns it at the end, so entries from before a reload do not survive
// where a key is absent.
void ReadLastFiles(const TIniFile& ini) {
    TOptLastFiles files;
    ForEachLastFileKey(files, TSectionReader(ini, SecLastFiles));
    // "-" marks an entry whose file went missing.
    for (TLastFileList* list : {&files.Portfolio, &files.Bank, &files.Companies})
        for (TLastFile& entry : *list) {
            // Resetting the whole entry drops its pin along with the name.
            if (entry.FileName == "-") entry = TLastFile{};
            entry.FileName = StoredPath(entry.FileName);
        }
    LastFiles = files;
}

// ---- Deletion Dates, Port Stop Loss, movers ----

template <class F> void ForEachDelDateKey(TOptDelDates& d, F&& f) {
    f("Dividends", d.DividendsDate);
    f("Bank", d.BankDate);
    f("Same divi", d.SameDividends);
    f("Same bank", d.SameBank);
}

template <class F> void ForEachPortStopKey(TOptPortStop& s, F&& f) {
    f("Method", s.Method);
    f("Amount", s.Amount);
    f("Same", s.SameForAllFiles);
    f("Cancel", s.Cancel);
}

// The watch window's filter has no gain-or-loss choice.
template <class F> void ForEachMoversKey(TOptMovers& m, bool gainLoss, F&& f) {
    f("Filter", m.Filter);
    f("Fixed Date", m.FixedDate);
    // With gainLoss off the key is neither read nor written, and a freshly read set keeps
    // GainOrLoss at 0.
    if (gainLoss) f("Gain Loss", m.GainOrLoss);
    f("Number Of", m.NumberOf);
    f("Of What", m.OfWhat);
    f("Use Span", m.UseSpan);
}

// ---- Operation Miscell ----

template <class F> void ForEachMiscOperKey(TOptMiscOper& m, F&& f) {
    // Key texts are the stored format and often differ from the field names ("AutoLoad" is
    // ReopenLastFiles), so a field can be renamed freely but a key cannot. Fields not visited
    // here, such as CloseOnlyChanged, return to their defaults on each ReadOperSetup.
    f("Backup", m.KeepBackup);
    f("AutoLoad", m.ReopenLastFiles);
    f("AutoUpdate", m.UpdatePortfolioOnOpening);
    f("Update Companies", m.AskUpdateCompanies);
    f("Matching Files", m.MatchingFiles);
    f("Ask Create Bank", m.AskCreateBank);
    f("Show stop at startup", m.ShowStopAlarm);
    f("Show old losses", m.ShowOldLosses);
    f("DateStep", m.DateStep);
    f("Bell", m.BellPercentage);
    f("Max Windows", m.MaxWindows);
    f("AutoDelay", m.AutoPlotDelay);
    f("Copy from", m.CopyFrom);
    f("Port Window", m.InitialPortfolioWindow);
    f("Bank Window", m.InitialBankWindow);
    f("Comp Window", m.InitialCompaniesWindow);
    f("Always open window", m.OnlyIfNoWindow);
    f("Update count", m.UpdateCount);
    f("Update date", m.UpdateDate);
    f("Show trans time", m.ShowTransactionTime);
    f("Show Bank date", m.ShowBankDate);
    f("Bank delay", m.BankDelay);
    f("Same delay", m.SameDelay);
    f("Count weekends", m.CountWeekends);
    f("Current CloseOnly", m.CurrentCloseOnly);
    f("All Close Only", m.AllCloseOnly);
    f("Show Welcome", m.ShowWelcome);
}

} // namespace

// Pins go too. Only memory changes; the stored list stays until WriteOperSetup runs.
void ClearLastFiles() {
    LastFiles = TOptLastFiles{};
}

void DefaultDeletionDates(TOptDelDates& dates) {
    // The reset turns the flags on but leaves the dates empty, so the dates are set after it.
    dates = TOptDelDates{};
    dates.DividendsDate = FirstDateText();
    dates.BankDate = FirstDateText();
    dates.TipsDate = FirstDateText();
}

void DefaultPortStopLoss(TOptPortStop& stop) {
    stop = TOptPortStop{};
}

void DefaultMiscOper(TOptMiscOper& misc) {
    misc = TOptMiscOper{};
    // Looked up at the time of the call, so the result follows the Portfolio folder then in
    // DataPaths.
    misc.CopyFrom = CopyFromPreset();
}

void PresetDataPaths() {
    // Kinds start at 1; entry 0 is not touched.
    for (int kind = 1; kind < FolderKindCount; ++kind)
        DataPaths[kind] = FolderPreset(kind);
    BackupPath = PresetBackupPath();
}

// Replaces only the drive letter. With stored drive "E:\" and current drive "F:\", an unreliable
// "E:\Data\Bank" becomes "F:\Data\Bank", while "C:\Data\Bank" comes back unchanged because its
// letter is not the stored one.
std::string FixFolderDrive(const std::string& folder, const std::string& storedProgramDrive,
                           const std::string& currentProgramDrive,
                           const std::function<bool(const std::string&)>& driveUnreliable) {
    const auto hasDrive = [](const std::string& path) {
        // The length test comes first because compare throws when its start lies beyond the end,
        // as it would for an empty path. Network paths such as "\\server\share" fail the test and
        // are left alone.
        return path.size() >= 3 && path.compare(1, 2, ":\\") == 0;
    };
    if (!hasDrive(folder) || !hasDrive(currentProgramDrive)) return folder;
    if (storedProgramDrive.empty() || folder[0] != storedProgramDrive[0]) return folder;
    // Asked last, so the drive is queried only when the letters already call for a move.
    if (!driveUnreliable(folder)) return folder;
    std::string fixed = folder;
    fixed[0] = currentProgramDrive[0];
    return fixed;
}

void ReadOperSetup(const TIniFile& ini) {
    ReadMainForm(ini);
    // Must stay ahead of DefaultMiscOper below, which would otherwise look for the demo file in
    // the previous Portfolio folder.
    ReadFileLocations(ini);
    ReadLastFiles(ini);

    TOptDelDates dates;
    DefaultDeletionDates(dates);
    ForEachDelDateKey(dates, TSectionReader(ini, SecDelDates));
    DelDates = dates;

    TOptPortStop stop;
    DefaultPortStopLoss(stop);
    ForEachPortStopKey(stop, TSectionReader(ini, SecPortStop));
    PortStop = stop;

    // A plain TOptMovers would give filter 0 when the key is absent; the main window's preset is
    // 5.
    TOptMovers mainMovers{.Filter = 5};
    ForEachMoversKey(mainMovers, true, TSectionReader(ini, SecMainMovers));
    MainMovers = mainMovers;
    TOptMovers watchMovers;
    ForEachMoversKey(watchMovers, false, TSectionReader(ini, SecWatchMovers));
    WatchMovers = watchMovers;

    TOptMiscOper misc;
    DefaultMiscOper(misc);
    ForEachMiscOperKey(misc, TSectionReader(ini, SecMiscOper));
    MiscOper = misc;
}

// Stores the globals as they stand. The section order and the gainLoss arguments match those in
// ReadOperSetup; keep the two functions in step when a section is added.
void WriteOperSetup(TIniFile& ini) {
    ForEachMainFormKey(TSectionWriter(ini, SecMainForm));
    WriteFileLocations(ini);
    ForEachLastFileKey(LastFiles, TSectionWriter(ini, SecLastFiles));
    ForEachDelDateKey(DelDates, TSectionWriter(ini, SecDelDates));
    ForEachPortStopKey(PortStop, TSectionWriter(ini, SecPortStop));
    ForEachMoversKey(MainMovers, true, TSectionWriter(ini, SecMainMovers));
    ForEachMoversKey(WatchMovers, false, TSectionWriter(ini, SecWatchMovers));
    ForEachMiscOperKey(MiscOper, TSectionWriter(ini, SecMiscOper));
}
