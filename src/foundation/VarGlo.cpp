/*
 * Holds the program-wide globals and works out the folders for the program, its settings and its
 * data. The folder routines build each path anew from the cached program folder, the environment
 * and the current EditionNo, so a change to any of these shows in the next call. An empty path
 * stands for a folder that cannot be had, and Join and ForceFolders pass it along without touching
 * the disk. VarGloStartUp sets the state in a fixed order, since the settings folder depends on
 * both the edition and the program folder.
 */
#include "VarGlo.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

int EditionNo = 3;
std::string EditionTitle;
std::string EditionShortTitle;
std::string EditionCode;
std::string EditionVersion;

int ProgramYear = 2021;
std::string BuildCode = "2104";
int FirstTaxYear = 115;
int TaxYearCount = 12;
int TaxYearsBack = 10;
int YearPivot = 50;

// One slot more than there are kinds, so a kind from 1 to 10 is the index itself and slot 0 is
// spare.
std::array<bool, KindCount + 1> FileOpen{};
std::array<bool, KindCount + 1> FileSaved{};
std::array<bool, KindCount + 1> FileLocked{};
std::array<std::string, KindCount + 1> FilePath;
std::array<std::string, KindCount + 1> FileShortName;
std::array<std::string, KindCount + 1> FileDescription;
std::array<std::string, KindCount + 1> PrevFile;
std::array<std::string, KindCount + 1> NextFile;
std::array<bool, 3> IndexLoaded{};
std::array<bool, 3> IndexSaved{};

TOptDataPaths DataPaths;
std::string BackupPath;
TFontSpec PresentationFont;
TCurrentSecurityID CurrentSecurity;
TCmdParams CmdParams;

namespace fs = std::filesystem;

namespace {

// Filled by VarGloStartUp, or by the first ProgPath call if that comes sooner; once it is not
// empty, ProgPath no longer looks it up.
std::string progPath;

// EditionEntry uses the number as the index, so the rows must stay in the order of No. Folder
// becomes part of the settings path, so changing it makes the program look in another folder.
const TEdition Editions[] = {
    {0, "-", "-", "-", "1.01", "Dummy"},
    {1, "Brandlewick 6", "Brandlewick 6", "BW6", "6.01", "Brandlewick 6"},
    {2, "Brandlewick 6 Plus", "Brandlewick 6 Plus", "BW6P", "6.01", "Brandlewick 6 Plus"},
    {3, "Brandlewick Quintrel 4", "Quintrel 4", "Qnt4", "4.01", "Quintrel 4"},
    {4, "Ravelline 2", "Ravelline 2", "RV2", "2.01", "Ravelline 2"},
    {5, "Brandlewick Mossgrove", "Mossgrove", "Mosg", "1.01", "Mossgrove"},
    {6, "Investment Fenwarden", "Fenwarden", "Club", "1.01", "Club"},
    {7, "Fenwarden Plus", "Fenwarden Plus", "FenP", "1.01", "Fenplus"},
    {8, "Brandlewick Analyst", "Brandlewick Analyst", "BWA", "1.01", "Dummy"},
};

std::string EditionFolder() {
    return EditionEntry(EditionNo).Folder;
}

// base + "/" + name; empty when the base is, so that a folder that cannot be had never turns
// into a folder at the root.
std::string Join(const std::string& base, const std::string& name) {
    if (base.empty()) return "";
    return base.back() == '/' ? base + name : base + "/" + name;
}

// An environment variable holding an absolute path (relative ones are ignored, as the XDG
// rules say), without a trailing separator.
std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return "";
    std::string s = value;
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

std::string HomeFolder() {
    std::string home = AbsoluteEnv("HOME");
    if (!home.empty()) return home;
    // Without a usable HOME the user database is asked. The result belongs to the C library and
    // may be overwritten by a later call, so the folder is copied out at once.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
        return pw->pw_dir;
    return "";
}

std::string XdgFolder(const char* variable, const std::string& underHome) {
    const std::string value = AbsoluteEnv(variable);
    // With no home folder either, Join gets an empty base and the result is empty rather than a
    // relative path.
    return value.empty() ? Join(HomeFolder(), underHome) : value;
}

// The folder of the program file, without a trailing separator unless it is the root.
std::string FolderOfProgram(const std::string& programFile) {
    std::error_code ec;
    fs::path file = programFile.empty() ? fs::read_symlink("/proc/self/exe", ec)
                                        : fs::absolute(programFile, ec);
    // Falls back to the working directory; if that cannot be read either, the path is empty.
    if (ec || file.empty()) return fs::current_path(ec).string();
    // Normalising first resolves ".." by text, so "/opt/a/../b/prog" gives "/opt/b".
    return file.lexically_normal().parent_path().string();
}

std::string Created(const std::string& path) {
    // The path is returned whether or not the folder could be made.
    ForceFolders(path);
    return path;
}

} // namespace

const TEdition& EditionEntry(int editionNo) {
    // The upper bound is written out, so a new row in Editions is reached only when it is raised
    // too.
    return editionNo >= 1 && editionNo <= 8 ? Editions[editionNo] : Editions[0];
}

void SetCurrentYear() {
    ProgramYear = 2021;
    BuildCode = "2104";
    // Gives 2021 - 1906 = 115, the same value the global starts with.
    FirstTaxYear = ProgramYear - 1906;
    TaxYearCount = 12;
    TaxYearsBack = 10;
}

// The values are matched to the members of TKindsTable by position alone. The empty first entries
// keep the lists that count from 1 aligned with their numbers.
const TKindsTable KindsTable = {
    {"", "ac7", "oc1", "ba3", "tp1", "cb1", "txt", "sc1", "wt1", "ix1", "wp1"},
    {"", "D", "B", "A", "A", "A", "A", "A", "A", "A", "A"},
    {"Program", "Portfolio", "Companies", "Bank", "Tips", "Club", "Notes", "Screen", "Watch",
     "Index", "Web", "Miscellaneous"},
    {"1 week  ", "1 month ", "3 months", "6 months", "1 year  ", "2 years ", "5 years ",
     "10 years"},
    {"", "1 day", "1 week", "2 weeks", "1 month", "2 month", "3 months", "6 months", "1 year"},
    {"None", "Fixed value", "% below max"},
};

std::string BackupExtension(int kind) {
    // Kind 0 has an empty extension, on which back() below would be undefined, so the check must
    // come first. Kind 1 turns "ac7" into "acx".
    if (kind < 1 || kind > KindCount) return "";
    std::string ext = KindsTable.Extension[static_cast<size_t>(kind)];
    ext.back() = 'x';
    return ext;
}

std::string ProgPath() {
    if (progPath.empty()) progPath = FolderOfProgram("");
    return progPath;
}

std::string ProgFolder() {
    return fs::path(ProgPath()).filename().string();
}

std::string UsualProgPath() {
    return "/opt/Corvanta/" + EditionFolder();
}

std::string UsualProgPathX86() {
    return "/usr/local/Corvanta/" + EditionFolder();
}

std::string AppDataPath() {
    const std::string base = Created(XdgFolder("XDG_CONFIG_HOME", ".config"));
    const std::string prog = ProgPath();
    // Exact comparison: folders differing only in case are different installations here.
    std::string path = Join(base, "Corvanta");
    // A program in /srv/app gets "Corvanta/srv/app/" and the edition folder under the settings
    // base; one in a usual folder skips the middle part. A program at the root leaves nothing
    // after the "/", so it skips it too.
    if (prog != UsualProgPath() && prog != UsualProgPathX86() && !PathAfterDrive(prog).empty())
        path = Join(path, PathAfterDrive(prog));
    return Created(Join(path, EditionFolder()));
}

// This and the next two give the same folder, and each call creates it if need be.
std::string IniFilePath() {
    return AppDataPath();
}
std::string DLLFilePath() {
    return AppDataPath();
}
std::string PassFilePath() {
    return AppDataPath();
}

// Only names the folder; the data folders below create it as a parent when they are asked for.
std::string MainDataPath() {
    return Join(Join(WindowsDocumentsPath(), "Corvanta"), "Data Files 4");
}

std::string PresetBackupPath() {
    return Join(MainDataPath(), "Backup");
}

std::string PortfolioDataPath() {
    return Created(Join(MainDataPath(), "Portfolios"));
}
std::string CompaniesDataPath() {
    return Created(Join(MainDataPath(), "Companies"));
}
std::string BankDataPath() {
    return Created(Join(MainDataPath(), "Banks"));
}
std::string NotesDataPath() {
    return Created(Join(MainDataPath(), "Notes"));
}
std::string MiscDataPath() {
    return Created(Join(MainDataPath(), "Miscellaneous"));
}
std::string HelpPath() {
    return Created(Join(ProgPath(), "Help"));
}
std::string ManualsPath() {
    return Created(Join(ProgPath(), "Manuals"));
}
std::string IniFilePathBeta() {
    return Join(MainDataPath(), EditionFolder());
}

std::string WindowsDocumentsPath() {
    return XdgFolder("XDG_DOCUMENTS_DIR", "Documents");
}

std::string WindowsAppDataLocalPath() {
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}

std::string AddBackslash(const std::string& path) {
    if (path.size() <= 1 || path.back() == '/') return path;
    return path + "/";
}

std::string DriveRoot(const std::string&) {
    return "/";
}

std::string PathAfterDrive(const std::string& path) {
    return !path.empty() && path[0] == '/' ? path.substr(1) : path;
}

void ForceFolders(const std::string& path) {
    if (path.empty()) return;
    std::error_code ec;
    // With the error code the call reports failure without throwing, and a folder that already
    // exists is no error.
    fs::create_directories(path, ec);
}

std::string TidyPathCase(const std::string& path) {
    // A single lower-case ASCII letter anywhere leaves the path alone: "/DATA/MY FILES" becomes
    // "/Data/My files", but "/DATA/My FILES" stays.
    for (char c : path)
        if (c >= 'a' && c <= 'z') return path;
    std::string s = path;
    for (size_t i = 0; i < s.size(); ++i) {
        const bool starts = i == 0 || s[i - 1] == '/' || s[i - 1] == '\\';
        if (!starts && s[i] >= 'A' && s[i] <= 'Z') s[i] = static_cast<char>(s[i] + ('a' - 'A'));
    }
    return s;
}

void ClearSecurityID(TCurrentSecurityID& id) {
    id = TCurrentSecurityID{};
}

void TCmdParams::ReadParams(int argc, const char* const* argv) {
    for (int i = 1; i <= 4; ++i)
        params_[static_cast<size_t>(i)] = i < argc && argv[i] ? argv[i] : "";
}

void TCmdParams::HandOver(const std::vector<std::string>& params) {
    // The list counts from 0 and the stored parameters from 1, hence the shift; slot 0 is not
    // written.
    for (size_t i = 0; i < params.size() && i < 4; ++i)
        params_[i + 1] = params[i];
}

void TCmdParams::Clear() {
    params_.fill("");
}

void VarGloStartUp(const std::string& programFile) {
    CmdParams.Clear();
    PresentationFont = TFontSpec{};

    // The edition must be set before AppDataPath runs below, since the folder name is looked up
    // from EditionNo.
    EditionNo = 3;
    const TEdition& edition = EditionEntry(EditionNo);
    EditionTitle = edition.FullTitle;
    EditionShortTitle = edition.ShortTitle;
    EditionCode = edition.Code;
    EditionVersion = edition.Version;

    SetCurrentYear();

    FileOpen.fill(false);
    // Starts as true, unlike the static value: with nothing open there is nothing left to save.
    FileSaved.fill(true);
    FileLocked.fill(false);
    for (auto* texts : {&FilePath, &FileShortName, &FileDescription, &PrevFile, &NextFile})
        texts->fill("");
    IndexLoaded.fill(false);
    IndexSaved.fill(true);

    // Must come before the change of directory, because a relative program file is resolved
    // against the directory the program was started in.
    progPath = FolderOfProgram(programFile);
    std::error_code ec;
    fs::current_path(progPath,
                     ec); // a folder that cannot be entered leaves the directory as it was

    DataPaths = TOptDataPaths{};
    // Only the settings folder is filled in here, and created; entries 1 to 11 stay empty.
    DataPaths[0] = AppDataPath();
    BackupPath = PresetBackupPath();

    ClearSecurityID(CurrentSecurity);
    YearPivot = 50;
}
