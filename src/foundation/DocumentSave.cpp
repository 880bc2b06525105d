#include "DocumentSave.h"

#include <filesystem>
#include <system_error>

#include "FileKinds.h"
#include "FileUtil.h"
#include "Globals.h"
#include "MessageBox.h"
#include "OperationSettings.h"
#include "TextCompare.h"

namespace fs = std::filesystem;

namespace {

// The kind whose names and extension a save uses: the index tables are held under kind 9.
int NamingKind(int kind) {
    return kind > 100 ? KindIndex : kind;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Rename(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

// The previous copy takes the backup name only for a file of the kind's own extension.
std::string BackupPathOf(int kind, const std::string& target) {
    const fs::path p(target);
    const std::string ext = KindsTable.Extension[static_cast<size_t>(kind)];
    if (CompareTextNoCase(p.extension().string(), "." + ext) != 0) return "";
    return (p.parent_path() / (p.stem().string() + "." + BackupExtension(kind))).string();
}

void ReportFailure(int kind, const std::string& target, int status) {
    const std::string kindName = KindsTable.FolderName[static_cast<size_t>(kind)];
    ShowTaskMessage("Cannot Save File",
                    std::string(status == 2 ? "Disc Full: " : "") + "Cannot save " + kindName +
                        " file " + "\r\r" + target,
                    true, mbOK, mtWarning);
}

} // namespace

bool SaveFileOfKind(int kind, const std::string& path, const TKindWriter& writer) {
    const int naming = NamingKind(kind);
    if (path.empty() || naming < 1 || naming > KindCount) return false;
    const bool keepBackup = MiscOper.KeepBackup;
    const std::string target = path;
    const std::string backup = BackupPathOf(naming, target);
    // Kept in the target's own folder, so that every rename stays on one file system.
    const std::string temp = (fs::path(target).parent_path() / "data.tmp").string();

    DeleteFileForced(temp);
    if (!backup.empty()) {
        if (keepBackup && Exists(backup))
            Rename(backup, temp);
        else
            DeleteFileForced(backup);
    }
    const bool hadPrevious = Exists(target);
    // Without a backup name the previous file still waits aside until the new one is written.
    const std::string aside = backup.empty() ? temp + "~" : backup;
    if (hadPrevious && !Rename(target, aside)) {
        if (!backup.empty() && Exists(temp)) Rename(temp, backup);
        ReportFailure(naming, target, 1);
        return false;
    }

    const int status = writer(target);
    if (status == 0) {
        if (!keepBackup || backup.empty()) DeleteFileForced(aside);
        DeleteFileForced(temp);
        if (kind <= KindCount) FileShortName[static_cast<size_t>(kind)] = FileNameNoExt(target);
        return true;
    }

    DeleteFileForced(target);
    if (hadPrevious) Rename(aside, target);
    if (!backup.empty()) {
        if (keepBackup && Exists(temp))
            Rename(temp, backup);
        else
            DeleteFileForced(backup);
    }
    DeleteFileForced(temp);
    ReportFailure(naming, target, status);
    return false;
}
