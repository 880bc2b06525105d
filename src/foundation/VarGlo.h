#pragma once

// Program-wide state: the edition of this build, the program year, the folders of the program,
// its settings and its data, the constant table of file kinds and the state of each open
// document. Every module reads these; VarGloStartUp fixes them before any window exists.

#include <array>
#include <string>
#include <vector>

// ---- Editions ----

struct TEdition {
    int No;
    const char* FullTitle;
    const char* ShortTitle;
    const char* Code;
    const char* Version;
    const char* Folder;
};

// The entry of an edition number; numbers outside 1..8 give the "-" entry.
const TEdition& EditionEntry(int editionNo);

extern int EditionNo;
extern std::string EditionTitle;
extern std::string EditionShortTitle;
extern std::string EditionCode;
extern std::string EditionVersion;

extern int ProgramYear;
extern std::string BuildCode;
extern int FirstTaxYear;
extern int TaxYearCount;
extern int TaxYearsBack;
extern int YearPivot;

// Sets ProgramYear, BuildCode and the tax-year globals.
void SetCurrentYear();

// ---- File kinds ----

constexpr int KindPortfolio = 1;
constexpr int KindCompanies = 2;
constexpr int KindBank = 3;
constexpr int KindTips = 4;
constexpr int KindClub = 5;
constexpr int KindNotes = 6;
constexpr int KindScreen = 7;
constexpr int KindWatch = 8;
constexpr int KindIndex = 9;
constexpr int KindWeb = 10;
constexpr int KindCount = 10;
constexpr int FolderKindCount = 12; // folder kinds 0 "Program" .. 11 "Miscellaneous"

// Window kinds of the two inflation index tables.
constexpr int KindRpi = 101;
constexpr int KindCpi = 102;

struct TKindsTable {
    std::array<const char*, KindCount + 1> Extension;    // 1..10, three characters
    std::array<const char*, KindCount + 1> SubVersion;   // 1..10
    std::array<const char*, FolderKindCount> FolderName; // 0..11
    std::array<const char*, 8> ChartPeriod;              // 0..7, padded to 8 characters
    std::array<const char*, 9> RefreshInterval;          // 1..8
    std::array<const char*, 3> StopLossMethod;           // 0..2
};
extern const TKindsTable KindsTable;

// The backup extension of a kind: its extension with the last character replaced by "x".
std::string BackupExtension(int kind);

// ---- Per-kind document state, indexed by file kind 1..10 ----

extern std::array<bool, KindCount + 1> FileOpen;
extern std::array<bool, KindCount + 1> FileSaved;
extern std::array<bool, KindCount + 1> FileLocked;
extern std::array<std::string, KindCount + 1> FilePath;
extern std::array<std::string, KindCount + 1> FileShortName;
extern std::array<std::string, KindCount + 1> FileDescription; // at most 24 characters
extern std::array<std::string, KindCount + 1> PrevFile;
extern std::array<std::string, KindCount + 1> NextFile;

// The RPI (1) and CPI (2) tables.
extern std::array<bool, 3> IndexLoaded;
extern std::array<bool, 3> IndexSaved;

// ---- Folders ----

// Data folders by folder kind 0..11: entry 0 the settings folder, 1..10 the data folders of
// file kinds 1..10, 11 the folder of miscellaneous files.
struct TOptDataPaths {
    std::array<std::string, FolderKindCount> Path;
    std::string& operator[](int i) { return Path.at(static_cast<size_t>(i)); }
    const std::string& operator[](int i) const { return Path.at(static_cast<size_t>(i)); }
};
extern TOptDataPaths DataPaths;
extern std::string BackupPath;

// Folders use "/" and carry no trailing separator (except the root). The program folder is the
// folder of the executable, as its file system spells it. Settings live under
// $XDG_CONFIG_HOME (default ~/.config) + "/Corvanta/": the edition folder for a program in
// UsualProgPath or UsualProgPathX86, else the program folder's path + "/" + edition folder, so
// each installation has its own. Documents are $XDG_DOCUMENTS_DIR, else ~/Documents. A folder
// whose base cannot be had (no home) is empty. "created" folders are made with their parents;
// a failure is silent, the first file operation in it reports.
std::string ProgPath();
std::string ProgFolder();
std::string UsualProgPath();    // "/opt/Corvanta/" + edition folder
std::string UsualProgPathX86(); // "/usr/local/Corvanta/" + edition folder
std::string AppDataPath();      // created
std::string IniFilePath();
std::string DLLFilePath();
std::string PassFilePath();
std::string MainDataPath();
// The backup folder until the operation settings give one: MainDataPath() + "/Backup".
std::string PresetBackupPath();
std::string PortfolioDataPath(); // created
std::string CompaniesDataPath(); // created
std::string BankDataPath();      // created
std::string NotesDataPath();     // created
std::string MiscDataPath();      // created
std::string HelpPath();          // created
std::string ManualsPath();       // created
std::string IniFilePathBeta();
std::string WindowsDocumentsPath();
std::string WindowsAppDataLocalPath();

// ---- Path routines ----

// Appends the separator unless the path has at most one character or already ends with it.
std::string AddBackslash(const std::string& path);
// There are no drives: the root is "/", and the path after it drops the leading "/".
std::string DriveRoot(const std::string& path);
std::string PathAfterDrive(const std::string& path);
void ForceFolders(const std::string& path);
// A path typed all in capitals is lowered, keeping capitals at its start and after every
// separator; any other path is unchanged. For display only: file systems here are
// case-sensitive, so never open a file by its result.
std::string TidyPathCase(const std::string& path);

// ---- Fonts, the active security, command-line parameters ----

// A font as the settings files describe it; the Qt layer turns it into a QFont.
struct TFontSpec {
    std::string Name;
    int Color = 0; // 0x00BBGGRR
    int Size = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};
extern TFontSpec PresentationFont;

struct TCurrentSecurityID {
    std::string Name; // at most 24 characters
    std::string Code; // at most 16 characters
    std::string Text3;
    std::string Text4;
};
extern TCurrentSecurityID CurrentSecurity;
void ClearSecurityID(TCurrentSecurityID& id);

class TCmdParams {
public:
    // Stores parameters 1..4 of the command line; absent ones are empty.
    void ReadParams(int argc, const char* const* argv);
    // A second start's parameters replace the stored ones in order, at most four; stored
    // parameters beyond the number handed over keep their values.
    void HandOver(const std::vector<std::string>& params);
    const std::string& Param(int n) const { return params_.at(static_cast<size_t>(n)); }
    void Clear();

private:
    std::array<std::string, 5> params_; // 1..4
};
extern TCmdParams CmdParams;

// ---- Start-up ----

// Runs the module's start-up: edition, year, per-kind state, program folder (from the program
// file given, or from the running executable when empty), settings folder, backup folder.
void VarGloStartUp(const std::string& programFile = "");
