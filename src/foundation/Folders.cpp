#include "Folders.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Globals.h"
#include "InputFile.h"

TOptDataPaths DataPaths;
std::string BackupPath;

namespace fs = std::filesystem;

namespace {

std::string progPath;
std::string startFolder;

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
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
        return pw->pw_dir;
    return "";
}

std::string XdgFolder(const char* variable, const std::string& underHome) {
    const std::string value = AbsoluteEnv(variable);
    return value.empty() ? Join(HomeFolder(), underHome) : value;
}

// A value of the desktop's user folders file: "$HOME/Documents" or an absolute path, in double
// quotes, with the shell's backslash escapes; empty for anything else.
std::string UserDirValue(const std::string& quoted) {
    if (quoted.size() < 2 || quoted.front() != '"') return "";
    std::string value;
    for (size_t i = 1; i < quoted.size(); ++i) {
        if (quoted[i] == '"') break;
        if (quoted[i] == '\\' && i + 1 < quoted.size()) ++i;
        value += quoted[i];
    }
    if (value == "$HOME" || value.rfind("$HOME/", 0) == 0) {
        const std::string home = HomeFolder();
        return home.empty() ? "" : home + value.substr(5);
    }
    return value.rfind('/', 0) == 0 ? value : "";
}

// The folder that the desktop's user folders file ("user-dirs.dirs" in the configuration
// folder) gives the key; empty when the file or the key is missing.
std::string UserDirsFolder(const std::string& key) {
    TInputFile file(Join(XdgFolder("XDG_CONFIG_HOME", ".config"), "user-dirs.dirs"), 1 << 20);
    std::string line;
    while (file && std::getline(file.Stream(), line)) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size() + 1, key + "=") != 0)
            continue;
        std::string value = UserDirValue(line.substr(start + key.size() + 1));
        while (value.size() > 1 && value.back() == '/')
            value.pop_back();
        return value;
    }
    return "";
}

// The folder of the program file, without a trailing separator unless it is the root.
std::string FolderOfProgram(const std::string& programFile) {
    std::error_code ec;
    fs::path file = programFile.empty() ? fs::read_symlink("/proc/self/exe", ec)
                                        : fs::absolute(programFile, ec);
    if (ec || file.empty()) return fs::current_path(ec).string();
    return file.lexically_normal().parent_path().string();
}

std::string Created(const std::string& path) {
    ForceFolders(path);
    return path;
}

// A folder the user owns, closed to everyone else; made when missing.
bool PrivateFolder(const std::string& path) {
    if (path.empty() || (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)) return false;
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid())
        return false;
    return (info.st_mode & 077) == 0 || chmod(path.c_str(), 0700) == 0;
}

} // namespace

std::string RuntimeFolder() {
    const std::string runtime = Join(AbsoluteEnv("XDG_RUNTIME_DIR"), "Corvanta");
    if (PrivateFolder(runtime)) return runtime;
    const std::string temp = AbsoluteEnv("TMPDIR");
    const std::string shared =
        (temp.empty() ? "/tmp" : temp) + "/corvanta-" + std::to_string(getuid());
    if (PrivateFolder(shared)) return shared;
    // Another user made that name first: the user's own folders are out of their reach.
    const std::string cache = XdgFolder("XDG_CACHE_HOME", ".cache");
    if (cache.empty() || (mkdir(cache.c_str(), 0700) != 0 && errno != EEXIST)) return "";
    const std::string own = cache + "/Corvanta";
    return PrivateFolder(own) ? own : "";
}

std::string ProgPath() {
    if (progPath.empty()) progPath = FolderOfProgram("");
    return progPath;
}

std::string ProgFolder() {
    return fs::path(ProgPath()).filename().string();
}

// One settings folder wherever the program lies: the one the README names, where a user looks
// for the settings and the password file. A program built and run from its source tree is no
// separate installation with settings of its own.
std::string AppDataPath() {
    const std::string base = Created(XdgFolder("XDG_CONFIG_HOME", ".config"));
    return Created(Join(Join(base, "Corvanta"), EditionFolder()));
}

std::string IniFilePath() {
    return AppDataPath();
}
std::string DLLFilePath() {
    return AppDataPath();
}
std::string PassFilePath() {
    return AppDataPath();
}

std::string MainDataPath() {
    return Join(Join(WindowsDocumentsPath(), "Corvanta"), "Data Files 4");
}

std::string PresetBackupPath() {
    return Created(Join(MainDataPath(), "Backup"));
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
    if (std::string folder = AbsoluteEnv("XDG_DOCUMENTS_DIR"); !folder.empty()) return folder;
    if (std::string folder = UserDirsFolder("XDG_DOCUMENTS_DIR"); !folder.empty()) return folder;
    return Join(HomeFolder(), "Documents");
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
    fs::create_directories(path, ec);
}

void ForcePrivateFolders(const std::string& path) {
    if (path.empty()) return;
    std::string made;
    for (const auto& part : fs::path(path).lexically_normal()) {
        made = (fs::path(made) / part).string();
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return;
    }
}

std::string TidyPathCase(const std::string& path) {
    for (char c : path)
        if (c >= 'a' && c <= 'z') return path;
    std::string s = path;
    for (size_t i = 0; i < s.size(); ++i) {
        const bool starts = i == 0 || s[i - 1] == '/' || s[i - 1] == '\\';
        if (!starts && s[i] >= 'A' && s[i] <= 'Z') s[i] = static_cast<char>(s[i] + ('a' - 'A'));
    }
    return s;
}

void SetProgramFolder(const std::string& programFile) {
    std::error_code ec;
    startFolder = fs::current_path(ec).string();
    progPath = FolderOfProgram(programFile);
    fs::current_path(progPath, ec);
}

const std::string& StartFolder() {
    return startFolder;
}

bool NeedsStartFolder(const std::string& name) {
    const fs::path path(name);
    return !name.empty() && path.is_relative() &&
           (path.has_parent_path() || KindOfFileName(name) == 0);
}

std::string ResolveGivenFileName(const std::string& name, const std::string& folder) {
    if (folder.empty() || !NeedsStartFolder(name)) return name;
    const fs::path given = fs::path(folder) / name;
    const fs::path tidy = given.lexically_normal();
    std::error_code ec;
    return fs::equivalent(given, tidy, ec) ? tidy.string() : given.string();
}

std::string ShortenPathText(const std::string& path, int width,
                            const std::function<int(const std::string&)>& measure) {
    const size_t first = path.find('/');
    if (first == std::string::npos || measure(path) <= width) return path;
    // The folders after the first separator go one by one behind a single "...".
    const std::string kept = path.substr(0, first + 1) + ".../";
    std::string rest = path.substr(first + 1);
    std::string text = path;
    for (size_t next = rest.find('/'); next != std::string::npos; next = rest.find('/')) {
        rest.erase(0, next + 1);
        text = kept + rest;
        if (measure(text) <= width) break;
    }
    return text;
}
