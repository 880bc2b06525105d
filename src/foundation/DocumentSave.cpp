/*
 * Carries out a save around a writer supplied by the caller: it refuses impossible targets,
 * settles the read-only question, runs the writer, reports a failure and tidies up the backup
 * copy. SaveOpenDocument finds the path of the open document and hands it to SaveFileOfKind, which
 * does the work for any path. The order matters, because the writer runs only after the target has
 * been made writable, and the backup and the document's recorded file are touched only after it
 * reports success.
 */
#include "DocumentSave.h"

#include <filesystem>
#include <system_error>

#include "FileKinds.h"
#include "FileUtil.h"
#include "Globals.h"
#include "MessageBox.h"
#include "OperationSettings.h"
#include "SwitchServices.h"
#include "TextCompare.h"
#include "Win1252.h"

namespace fs = std::filesystem;

namespace {

// The kind whose names and extension a save uses: the index tables are held under kind 9.
int NamingKind(int kind) {
    return kind > 100 ? KindIndex : kind;
}

bool IsFolder(const std::string& path) {
    // With the error code, a path that cannot be examined counts as no folder instead of throwing.
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// The kind indexes the folder names, so callers pass the result of NamingKind after its range
// check, never 101 or 102.
void ReportFailure(int kind, const std::string& target, int status) {
    const std::string kindName = KindsTable.FolderName[static_cast<size_t>(kind)];
    ShowTaskMessage("Cannot Save File",
                    std::string(status == SaveDiscFull ? "Disc Full: " : "") + "Cannot save " +
                        kindName + " file " + "\r\r" + FileNameText(target),
                    true, mbOK, mtWarning);
}

// A read-only file is saved over only when the user agrees; automatic runs never ask.
bool UserClearsReadOnly(const std::string& target) {
    if (GenSwitch().AutomaticMode()) return false;
    const int answer = ShowTaskMessage(
        "File is Read Only",
        FileNameText(target) + "\r" + "is set as Read Only. (You cannot save to it.)" + "\r\r" +
            "This may be deliberate or may be because you have just " +
            "transferred the file from another computer or disc." + "\r\r" +
            "If you save to this file you will overwrite the file " +
            "with any changes that you have just made." + "\r\r" +
            "Do you want to change the setting and save to this file?",
        false, mbYesNo, mtConfirmation);
    return answer == mrYes;
}

} // namespace

// The kind must be 1 to 10, as it indexes the table unchecked. For kind 1, "holdings.ac7" gives
// "holdings.acx" in the same folder, while "holdings.ac6" gives an empty path.
std::string BackupPathOf(int kind, const std::string& target) {
    const fs::path p(target);
    const std::string ext = KindsTable.Extension[static_cast<size_t>(kind)];
    if (CompareTextNoCase(p.extension().string(), "." + ext) != 0) return "";
    return (p.parent_path() / (p.stem().string() + "." + BackupExtension(kind))).string();
}

bool SaveFileOfKind(int kind, const std::string& target, const TKindWriter& writer) {
    const int naming = NamingKind(kind);
    // Kinds 11 to 100 keep their number in NamingKind and are refused here, without a message.
    if (target.empty() || naming < 1 || naming > KindCount) return false;
    if (IsFolder(target)) {
        ReportFailure(naming, target, SaveFailed);
        return false;
    }
    if (IsReadOnlyFile(target)) {
        if (!UserClearsReadOnly(target)) return false;
        if (!MakeFileWritable(target)) {
            ReportFailure(naming, target, SaveFailed);
            return false;
        }
    }
    // Read once, so the chain given to the writer and the clean-up after it follow the same
    // setting.
    const bool keepBackup = MiscOper.KeepBackup;
    const std::string backup = BackupPathOf(naming, target);
    const TBackupChain backups =
        keepBackup && !backup.empty() ? TBackupChain{backup} : TBackupChain{};
    const int status = writer(target, backups);
    if (status != SaveWritten) {
        ReportFailure(naming, target, status);
        return false;
    }
    // Without the option no backup copy stays behind.
    if (!keepBackup && !backup.empty()) DeleteFileForced(backup);
    return true;
}

bool SaveOpenDocument(int kind, const TKindWriter& writer) {
    // Narrower than SaveFileOfKind: the index tables 101 and 102 are refused here.
    if (kind < 1 || kind > KindCount) return false;
    const std::string target = DocumentFilePath(kind);
    if (!SaveFileOfKind(kind, target, writer)) return false;
    // A file read in another format is now the file of the kind's extension beside it.
    SetDocumentFile(kind, target);
    return true;
}
