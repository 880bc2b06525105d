#pragma once

// The operation settings: main window placement, data and backup folders, recent files,
// deletion dates, the portfolio stop-loss rule, the price-movers filters and the miscellaneous
// operation options. Every section is read against presets made for the occasion, so a reload
// always yields a complete, consistent set.

#include <array>
#include <functional>
#include <string>

class TIniFile;

// ---- Main window placement (pixels) ----

extern bool MainFormMaximized;
extern int MainFormLeft;
extern int MainFormTop;
extern int MainFormHeight;
extern int MainFormWidth;

// ---- Recent files ----

struct TLastFile {
    std::string FileName; // full path; empty when the entry is not in use
    bool Pinned = false;
    bool operator==(const TLastFile&) const = default;
};

constexpr int LastFileCount = 6;
// Position n (1..6) of a list is entry n - 1.
using TLastFileList = std::array<TLastFile, LastFileCount>;

struct TOptLastFiles {
    TLastFileList Portfolio;
    TLastFileList Bank;
    TLastFileList Companies;
    TLastFileList Tips; // other editions: always empty, never stored
    TLastFileList Club; // other editions: always empty, never stored
    bool operator==(const TOptLastFiles&) const = default;
};
extern TOptLastFiles LastFiles;

// Empties every recent-file list.
void ClearLastFiles();

// ---- Deletion dates ----

struct TOptDelDates {
    std::string DividendsDate; // seven-character date texts
    std::string BankDate;
    std::string TipsDate; // not stored
    bool SameDividends = true;
    bool SameBank = true;
    bool SameTips = true; // not stored
    bool operator==(const TOptDelDates&) const = default;
};
extern TOptDelDates DelDates;

// Every date the first day of the two-digit-year window, every flag on.
void DefaultDeletionDates(TOptDelDates& dates);

// ---- Portfolio stop loss ----

struct TOptPortStop {
    int Method = 2;       // stop-loss method code of KindsTable: 0 none, 1 fixed, 2 % below max
    double Amount = 20.0; // per cent below the highest price reached
    bool SameForAllFiles = true;
    bool Cancel = false;
    bool operator==(const TOptPortStop&) const = default;
};
extern TOptPortStop PortStop;

void DefaultPortStopLoss(TOptPortStop& stop);

// ---- Price movers ----

struct TOptMovers {
    int Filter = 0;
    std::string FixedDate = "01Jan00";
    int GainOrLoss = 0; // not stored for the watch window
    int NumberOf = 1;
    int OfWhat = 1;
    bool UseSpan = true;
    bool operator==(const TOptMovers&) const = default;
};
extern TOptMovers MainMovers;
extern TOptMovers WatchMovers;

// ---- Miscellaneous operation options ----

struct TOptMiscOper {
    bool KeepBackup = true;
    bool ReopenLastFiles = false;
    bool UpdatePortfolioOnOpening = false;
    bool AskUpdateCompanies = false;
    bool MatchingFiles = true;
    bool AskCreateBank = true;
    bool ShowStopAlarm = true;
    bool ShowOldLosses = false;
    int DateStep = 7; // days
    int BellPercentage = 10;
    int MaxWindows = 4;
    int AutoPlotDelay = 10; // seconds
    int InitialPortfolioWindow = 2;
    int InitialCompaniesWindow = 1;
    int InitialBankWindow = 1;
    int InitialTipsWindow = 1; // other editions, not stored
    int InitialClubWindow = 1; // other editions, not stored
    // Stored as "Always open window", whatever its name says: on opens the initial window only
    // when no other window of its area is showing.
    bool OnlyIfNoWindow = false;
    int UpdateCount = 0;
    std::string UpdateDate;
    bool ShowTransactionTime = false;
    bool ShowBankDate = false;
    int BankDelay = 0; // days
    bool SameDelay = true;
    bool CurrentCloseOnly = false;
    bool AllCloseOnly = false;
    bool OtherEditionFlag = false; // not stored
    bool CountWeekends = false;
    std::string CopyFrom;
    bool ShowWelcome = true;
    // Closing prices only was switched for a file or for all files; the charts read it. Not
    // stored.
    bool CloseOnlyChanged = false;
    bool operator==(const TOptMiscOper&) const = default;
};
extern TOptMiscOper MiscOper;

// The presets. "Copy from" is "demo." with the portfolio extension when that file exists in
// the Portfolio data folder (DataPaths) and the folder lies on a fixed disk, else empty.
void DefaultMiscOper(TOptMiscOper& misc);

// ---- Data folders ----

// DataPaths 1..11 and BackupPath set to their presets.
void PresetDataPaths();

// Data kept on a removable disk beside the program follows the program when that disk gets
// another letter: when the folder and the current program drive are both in the "X:\" form,
// the folder lies on the stored program drive and its own drive is missing or removable
// (asked of `driveUnreliable` only then), it moves to the current program drive. Paths
// without a drive letter never change.
std::string FixFolderDrive(const std::string& folder, const std::string& storedProgramDrive,
                           const std::string& currentProgramDrive,
                           const std::function<bool(const std::string&)>& driveUnreliable);

// ---- The settings file ----

// Reads every section, in file order; absent keys take their presets.
void ReadOperSetup(const TIniFile& ini);
// Writes every section, in file order.
void WriteOperSetup(TIniFile& ini);
