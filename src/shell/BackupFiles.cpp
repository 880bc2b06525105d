#include "BackupFiles.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DataFileCopy.h"
#include "DataSources.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "InputFile.h"
#include "Numbers.h"
#include "SafeFile.h"
#include "SafeFileTrust.h"
#include "TextCompare.h"

namespace fs = std::filesystem;

const std::vector<int> BackupListOrder = {BackupPortfolio, BackupCompanies, BackupBank, BackupNotes,
                                          BackupDownload,  BackupOptions,   BackupMisc};

namespace {

std::string Ext(int kind) {
    return KindsTable.Extension[static_cast<size_t>(kind)];
}

std::string DownloadFolder() {
    int source = MasterFiles.CurrentSource;
    if (!MasterFiles.Holds(source)) source = MasterFiles.StartSource;
    if (!MasterFiles.Holds(source)) return {};
    const TMasterFile& master = MasterFiles.Source(source);
    return master.Folder.empty() ? TMasterFiles::MakeSourcePath(master.Name) : master.Folder;
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool MatchFrom(const std::string& name, size_t n, const std::string& pattern, size_t p) {
    while (p < pattern.size()) {
        if (pattern[p] == '*') {
            for (size_t k = n; k <= name.size(); ++k)
                if (MatchFrom(name, k, pattern, p + 1)) return true;
            return false;
        }
        if (n >= name.size() || Lower(name[n]) != Lower(pattern[p])) return false;
        ++n, ++p;
    }
    return n == name.size();
}

std::string FolderOf(const std::string& path) {
    return fs::path(path).parent_path().string();
}

// What stands under a name, looked at once and never through a link. A club's file is another
// account's file of a group the user belongs to.
enum class TFound {
    Nothing,
    File,
    ReadOnly,
    Others,
    Club,
    SecondName,
    Link,
    Folder,
    Special,
    Unknown
};

TFound Classify(const struct stat& st) {
    if (S_ISLNK(st.st_mode)) return TFound::Link;
    if (S_ISDIR(st.st_mode)) return TFound::Folder;
    if (!S_ISREG(st.st_mode)) return TFound::Special;
    if (st.st_uid != ::geteuid()) return IsUsersGroup(st.st_gid) ? TFound::Club : TFound::Others;
    return (st.st_mode & S_IWUSR) == 0 ? TFound::ReadOnly : TFound::File;
}

bool SameFolder(const struct stat& folder, const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && st.st_dev == folder.st_dev &&
           st.st_ino == folder.st_ino;
}

// True for the normal folder of any of the kinds.
bool IsDataFolder(const std::string& folder) {
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0) return false;
    for (int kind = 0; kind < BackupKindCount; ++kind)
        if (SameFolder(st, BackupKindFolder(kind))) return true;
    return false;
}

// What the file seen under the name is, as a file to copy: a club's file is copied from the data
// folders where the club's members may read it (its members take turns to save it, so it is the
// other member's as often as the user's), and is another account's file anywhere else; a file of
// the user's own or the club's is not taken as one when another account could have given it the
// name.
TFound ClassifyFile(const std::string& path, const struct stat& st) {
    TFound found = Classify(st);
    if (found == TFound::Club)
        found = (st.st_mode & S_IRGRP) != 0 && IsDataFolder(FolderOf(path)) ? TFound::File
                                                                            : TFound::Others;
    if (found != TFound::File && found != TFound::ReadOnly) return found;
    return OthersCouldHaveNamedIt(path, st) ? TFound::SecondName : found;
}

TFound LookAt(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0) return Classify(st);
    return errno == ENOENT || errno == ENOTDIR ? TFound::Nothing : TFound::Unknown;
}

bool IsCopied(TFound found) {
    return found == TFound::File || found == TFound::ReadOnly;
}

// What a name of a backup or restore folder gives to copy, and the name of the file it is read
// from (`file`): the user's own links in folders nobody else can write are followed, and lead
// to a file to copy only when it is the user's own regular file; any other link is left out.
TFound LookAtSource(const std::string& path, std::string& file, struct stat& st) {
    file = path;
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? TFound::Nothing : TFound::Unknown;
    if (!S_ISLNK(st.st_mode)) return ClassifyFile(path, st);
    if (!FollowLinks(file, TLinkTrust::Own) || ::lstat(file.c_str(), &st) != 0) return TFound::Link;
    const TFound found = ClassifyFile(file, st);
    return IsCopied(found) ? found : TFound::Link;
}

TFound LookAtSource(const std::string& path) {
    std::string file;
    struct stat st;
    return LookAtSource(path, file, st);
}

// Why a name of the kind is not copied; empty for a file that is.
std::string LeftOutWhy(TFound found) {
    switch (found) {
    case TFound::Link:
        return "a link, not a file";
    case TFound::Folder:
        return "a folder";
    case TFound::Special:
        return "a pipe or a device, not a file of data";
    case TFound::Others:
        return "another account's file";
    case TFound::SecondName:
        return "a second name of a file, which another account could have made";
    default:
        return {};
    }
}

std::string ReadFailureReason(const std::string& source, int error) {
    if (LookAt(source) == TFound::Nothing) return "The file is no longer there.";
    if (error == EFBIG) return "It is larger than any data file.";
    if (error == EACCES || error == EPERM) return "You do not have permission to read it.";
    return "It could not be read.";
}

// Why a file found at the target may not be replaced; empty when it may. A club's file is
// replaced as the user's save would replace it, where the club's members may write it.
std::string BlockerText(const struct stat& st) {
    TFound found = Classify(st);
    if (found == TFound::Club)
        found = (st.st_mode & S_IWUSR) != 0 && (st.st_mode & S_IWGRP) != 0 ? TFound::File
                                                                           : TFound::ReadOnly;
    switch (found) {
    case TFound::ReadOnly:
        return "The file there is read only.";
    case TFound::Others:
        return "The file there is another account's file.";
    case TFound::Folder:
        return "A folder stands there.";
    case TFound::Special:
        return "A pipe or a device stands there.";
    default:
        return {};
    }
}

// What stands at the target that the copy may not replace, as the reason; empty when nothing
// does. Said from what was found there, never guessed from a failure.
std::string TargetBlocker(const std::string& target) {
    struct stat st;
    if (::lstat(target.c_str(), &st) != 0) return {};
    if (!S_ISLNK(st.st_mode)) return BlockerText(st);
    if (IsPlantedLink(target))
        return "A link that another account could have put there stands there.";
    // The user's own link: the copy goes into the file it names, as a save's does.
    return ::stat(target.c_str(), &st) == 0 ? BlockerText(st) : std::string();
}

// The reason the target cannot be written, found before anything is written; empty when none.
std::string WriteBlocker(const std::string& target) {
    const std::string folder = FolderOf(target);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return "The folder does not exist.";
    if (::access(folder.c_str(), W_OK) != 0)
        return "You do not have permission to write in this folder.";
    return TargetBlocker(target);
}

// Why a copy that was not refused beforehand still failed: what stands at the target now.
std::string CopyFailureReason(const std::string& target) {
    if (std::string blocker = TargetBlocker(target); !blocker.empty()) return blocker;
    return LookAt(target) == TFound::Nothing
               ? "The new copy could not be written; nothing stands there now."
               : "The new copy could not be written; the file that was there is unchanged.";
}

// The names of the folder that match any of the patterns, with what stands under each.
template <typename Take>
void ForEachMatch(const std::string& folder, const std::vector<std::string>& patterns, Take take) {
    std::error_code ec;
    if (folder.empty()) return;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (std::any_of(patterns.begin(), patterns.end(),
                        [&](const std::string& p) { return MatchesMask(name, p); }))
            take(name, *it);
    }
}

template <typename Entry> void SortByName(std::vector<Entry>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const int order = CompareTextNoCase(a.Name, b.Name);
        return order != 0 ? order < 0 : a.Name < b.Name;
    });
}

} // namespace

const char* BackupKindCaption(int kind) {
    static constexpr std::array<const char*, BackupKindCount> captions = {
        "&Portfolio", "&Bank", "&Companies", "&Notes", "&Download", "&Options", "&Miscellaneous"};
    return captions.at(static_cast<size_t>(kind));
}

std::vector<std::string> BackupKindMasks(int kind) {
    switch (kind) {
    case BackupPortfolio:
        return {"*." + Ext(KindPortfolio)};
    case BackupBank:
        return {"*." + Ext(KindBank)};
    case BackupCompanies:
        return {"*." + Ext(KindCompanies)};
    case BackupNotes:
        return {"*." + Ext(KindNotes)};
    case BackupDownload:
        return {"*.ms3"};
    case BackupOptions:
        return {"*.ini"};
    default:
        return {"*." + Ext(KindScreen), "*." + Ext(KindWatch), "rpi." + Ext(KindIndex),
                "cpi." + Ext(KindIndex), "*." + Ext(KindWeb)};
    }
}

std::string BackupKindFolder(int kind) {
    switch (kind) {
    case BackupPortfolio:
        return DataPaths[KindPortfolio];
    case BackupBank:
        return DataPaths[KindBank];
    case BackupCompanies:
        return DataPaths[KindCompanies];
    case BackupNotes:
        return DataPaths[KindNotes];
    case BackupDownload:
        return DownloadFolder();
    case BackupOptions:
        return IniFilePath();
    default:
        return DataPaths[FolderKindCount - 1];
    }
}

bool MatchesMask(const std::string& name, const std::string& pattern) {
    return MatchFrom(name, 0, pattern, 0);
}

std::vector<TListedFile> ListFolderFiles(const std::string& folder,
                                         const std::vector<std::string>& patterns) {
    std::vector<TListedFile> files;
    ForEachMatch(folder, patterns, [&](const std::string& name, const fs::directory_entry& entry) {
        std::error_code fileError;
        if (!entry.is_regular_file(fileError)) return;
        const std::uintmax_t size = entry.file_size(fileError);
        files.push_back({name, fileError ? 0 : size});
    });
    SortByName(files);
    return files;
}

TBackupListing ListBackupFiles(const std::string& folder,
                               const std::vector<std::string>& patterns) {
    TBackupListing listing;
    ForEachMatch(folder, patterns, [&](const std::string& name, const fs::directory_entry& entry) {
        std::string file;
        struct stat st;
        const TFound found = LookAtSource(entry.path().string(), file, st);
        if (found == TFound::Nothing || found == TFound::Unknown) return;
        if (IsCopied(found))
            listing.Files.push_back({name, static_cast<std::uintmax_t>(st.st_size)});
        else
            listing.LeftOut.push_back({name, LeftOutWhy(found)});
    });
    SortByName(listing.Files);
    SortByName(listing.LeftOut);
    return listing;
}

std::string LeftOutReason(const std::string& path) {
    return LeftOutWhy(LookAtSource(path));
}

std::string RestoredFileName(const std::string& name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.size() - dot < 3) return name;
    const std::string stem = LowCaseText(name.substr(dot + 1, 2));
    for (int kind : {KindPortfolio, KindCompanies, KindBank})
        if (stem == Ext(kind).substr(0, 2)) return name.substr(0, dot + 1) + Ext(kind);
    if (stem == "pr") return name.substr(0, dot + 1) + Ext(KindCompanies);
    return name;
}

std::uintmax_t CountedSize(std::uintmax_t size) {
    return size == 0 ? 1 : size;
}

std::string FileSizesText(std::uintmax_t selectedBytes, std::uintmax_t totalBytes) {
    std::uintmax_t a = selectedBytes / 1024;
    std::uintmax_t b = totalBytes / 1024;
    std::string unit = " KB";
    if (b > 9999) {
        a /= 1024;
        b /= 1024;
        unit = " MB";
    }
    return std::to_string(a) + " of " + std::to_string(b) + unit;
}

TCopyResult CopyDataFile(const std::string& source, const std::string& target) {
    if (IsSameFile(source, target)) return {TCopyOutcome::SameFile, {}};
    std::string file;
    struct stat st;
    if (const std::string why = LeftOutWhy(LookAtSource(source, file, st)); !why.empty())
        return {TCopyOutcome::LeftOut, why};
    // The file is read under the name the look found, never through a link put there since;
    // what was read is judged by the open file itself.
    std::string bytes;
    struct stat seen;
    if (!ReadWholeFile(file, bytes, MaxDataFileBytes, &seen, TLinks::Refuse)) {
        const int error = errno;
        if (std::string why = LeftOutWhy(LookAtSource(source)); !why.empty())
            return {TCopyOutcome::LeftOut, why};
        return {TCopyOutcome::ReadFailed, ReadFailureReason(source, error)};
    }
    if (const std::string why = LeftOutWhy(ClassifyFile(file, seen)); !why.empty())
        return {TCopyOutcome::LeftOut, why};
    if (std::string blocker = WriteBlocker(target); !blocker.empty())
        return {TCopyOutcome::WriteFailed, blocker};
    // The copy keeps its source's date, set on the new file before it takes the name.
    switch (SaveDataCopy(target, bytes, seen.st_mode, &seen.st_mtim)) {
    case SaveWritten:
        break;
    case SaveDiscFull:
        return {TCopyOutcome::DiscFull, "The disc is full."};
    default:
        return {TCopyOutcome::CopyFailed, CopyFailureReason(target)};
    }
    return {};
}
