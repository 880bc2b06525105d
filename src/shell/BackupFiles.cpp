#include "BackupFiles.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "DataFileCopy.h"
#include "DataSources.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "InputFile.h"
#include "Numbers.h"
#include "SafeFile.h"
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

std::string ReadFailureReason(const std::string& source, int error) {
    std::error_code ec;
    if (!fs::exists(source, ec)) return "The file is no longer there.";
    // Someone else's pipe or device under a data file's name would be read without end.
    if (error == EINVAL) return "It is not a file of data (a pipe or a device).";
    if (error == EFBIG) return "It is larger than any data file.";
    if (::access(source.c_str(), R_OK) != 0) return "You do not have permission to read it.";
    return "It could not be read.";
}

// The reason the target cannot be written, found before anything is written; empty when none.
std::string WriteBlocker(const std::string& target) {
    const std::string folder = FolderOf(target);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return "The folder does not exist.";
    if (::access(folder.c_str(), W_OK) != 0)
        return "You do not have permission to write in this folder.";
    if (IsReadOnlyFile(target)) return "The file there is read only.";
    return {};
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
    std::error_code ec;
    if (folder.empty()) return files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) continue;
        const std::string name = it->path().filename().string();
        if (std::none_of(patterns.begin(), patterns.end(),
                         [&](const std::string& p) { return MatchesMask(name, p); }))
            continue;
        const std::uintmax_t size = it->file_size(fileError);
        files.push_back({name, fileError ? 0 : size});
    }
    std::stable_sort(files.begin(), files.end(), [](const TListedFile& a, const TListedFile& b) {
        const int order = CompareTextNoCase(a.Name, b.Name);
        return order != 0 ? order < 0 : a.Name < b.Name;
    });
    return files;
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
    std::error_code ec;
    const fs::file_time_type date = fs::last_write_time(source, ec);
    std::string bytes;
    if (ec || !ReadWholeFile(source, bytes, MaxDataFileBytes))
        return {TCopyOutcome::ReadFailed, ReadFailureReason(source, ec ? 0 : errno)};
    if (std::string blocker = WriteBlocker(target); !blocker.empty())
        return {TCopyOutcome::WriteFailed, blocker};
    // The mode comes from the file replaced, never from the copy's source: a backup may come
    // from anywhere, and its mode must not open the user's file to others or make it a program.
    switch (SaveDataCopy(target, bytes)) {
    case SaveWritten:
        break;
    case SaveDiscFull:
        return {TCopyOutcome::DiscFull, "The disc is full."};
    default:
        return {TCopyOutcome::CopyFailed, "The new copy could not be written; any file that "
                                          "was there is unchanged."};
    }
    // The file is whole; its date follows the source's where the system lets it.
    fs::last_write_time(target, date, ec);
    return {};
}
