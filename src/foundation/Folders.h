#pragma once

// The folders of the program, its settings and its data, and the path routines.

#include <array>
#include <functional>
#include <string>

#include "FileKinds.h"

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
// folder of the executable, as its file system spells it. Settings live in $XDG_CONFIG_HOME
// (default ~/.config) + "/Corvanta/" + the edition folder, wherever the program lies. Documents are
// $XDG_DOCUMENTS_DIR, else the desktop's user folders file ($XDG_CONFIG_HOME/user-dirs.dirs), else
// ~/Documents. A folder whose base cannot be had (no home) is empty. "created" folders are made
// with their parents; a failure is silent, the first file operation in it reports.
std::string ProgPath();
std::string ProgFolder();
std::string AppDataPath(); // created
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
// The folder of the program's sockets and passing files (a dial-up password): "Corvanta" in the
// user's runtime folder, else "corvanta-" + the user's number in the temporary folder, else
// (when another user made that first) "Corvanta" in the user's own cache folder; made with mode
// 0700. Empty when none can be made, or none is a folder owned by the user and closed to others.
std::string RuntimeFolder();
std::string WindowsDocumentsPath();
std::string WindowsAppDataLocalPath();

// Appends the separator unless the path has at most one character or already ends with it.
std::string AddBackslash(const std::string& path);
// There are no drives: the root is "/", and the path after it drops the leading "/".
std::string DriveRoot(const std::string& path);
std::string PathAfterDrive(const std::string& path);
void ForceFolders(const std::string& path);
// Makes the folder and whichever of its parents are missing, each closed to others (0700), as the
// user's data home should be; folders that stand are left as they are.
void ForcePrivateFolders(const std::string& path);
// The path with its folders after the first separator replaced, one by one, by "..." until the
// measured text fits the width.
std::string ShortenPathText(const std::string& path, int width,
                            const std::function<int(const std::string&)>& measure);
// A path typed all in capitals is lowered, keeping capitals at its start and after every
// separator; any other path is unchanged. For display only: file systems here are
// case-sensitive, so never open a file by its result.
std::string TidyPathCase(const std::string& path);

// Takes the program folder from the program file given, or from the running executable when
// empty, and makes it the current folder (one that cannot be entered leaves it as it was). The
// folder it leaves is kept as the start folder.
void SetProgramFolder(const std::string& programFile);
// The current folder when the program started, before the program folder took its place: the
// folder that names given on the command line are relative to. Empty when it could not be read.
const std::string& StartFolder();

// Whether a file name given from outside only means something in the folder it was given in: a
// relative name with a folder part ("Documents/shares.ac7", "./x", "../x"), or a bare name that
// is no data file of a kind. A bare name of a kind ("shares.ac7") is looked for in the kind's
// data folder instead.
bool NeedsStartFolder(const std::string& name);
// The name as it reads in the folder, for names that need one; any other name unchanged. "./"
// and "../" steps are taken out where that still names the same file (a folder link inside the
// name may lead elsewhere).
std::string ResolveGivenFileName(const std::string& name, const std::string& folder);
