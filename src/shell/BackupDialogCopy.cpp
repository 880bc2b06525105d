// The backup dialog's folder fields, OK and the copying of the selected files.

#include "BackupDialog.h"

#include <filesystem>

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "BrowseFolder.h"
#include "EditKeys.h"
#include "FileUtil.h"
#include "Folders.h"
#include "HelpTopic.h"
#include "MessageBox.h"
#include "QtText.h"
#include "SetupFile.h"
#include "Win1252.h"

namespace {

// Trims both ends, so a field holding only spaces gives an empty path, in step with the
// trimmed().isEmpty() tests made on the same fields.
std::string FieldPath(const QLineEdit* field) {
    return PathFromQString(field->text().trimmed());
}

const char* const PutBackText = "If the program is on a removable disc / card you will need to "
                                "put that back in the computer now.";

void NoSuchFolder(const std::string& path) {
    ShowTaskMessage("No Such Folder", FileNameText(path) + "\r\r" + "This folder does not exist.",
                    true, mbOK, mtWarning);
}

bool AskCreateFolder(const std::string& path) {
    return ShowTaskMessage("No Such Folder",
                           FileNameText(path) + "\r\r" +
                               "This folder does not exist. Do you want to create it?",
                           true, mbYesNo, mtWarning) == mrYes;
}

void CannotCreateFolder(const std::string& path) {
    ShowTaskMessage("Cannot Create Folder",
                    FileNameText(path) + "\r\r" + "Cannot create the new folder." + "\r\r" +
                        "The disc may be write protected or read only.",
                    true, mbOK, mtWarning);
}

// Follows links, and the error_code form does not throw: a dangling link or a failed look counts
// as not existing. That only decides whether the overwrite question applies; CopyDataFile looks at
// the target again for itself.
bool TargetExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// The comma goes before a name and only once there is text, so {"a", "b"} gives "a, b" and an
// empty list gives an empty string.
std::string Join(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

} // namespace

// A folder that does not exist is reported and the field cleared; an empty field then takes the
// last accepted FromPath back, so a mistyped path never reaches FromPath from here. The early
// return matters because CopySelectedFiles lets events through while it walks the list by index,
// and rebuilding the list then would shift the files under it.
void TBackupDlg::Path_FromExit() {
    if (copying_) return;
    const std::string path = FieldPath(pathFrom_);
    if (!path.empty() && !FolderOrDriveExists(path)) {
        NoSuchFolder(path);
        pathFrom_->clear();
    }
    if (pathFrom_->text().trimmed().isEmpty())
        pathFrom_->setText(PathToQString(FromPath));
    else
        FromPath = FieldPath(pathFrom_);
    if (RestoreMode) ApplyRestoreFilter();
    BuildFileList();
}

// Each refusal clears the field, which makes the last step put the previous ToPath back; only an
// existing or newly made folder becomes the new ToPath. For example "/data/new" is offered for
// creation, while a bare "new" is refused. The ToPath put back is not tested here, so OKBtnClick
// tests it again.
void TBackupDlg::Path_ToExit() {
    if (copying_) return;
    const std::string path = FieldPath(pathTo_);
    if (!path.empty() && IsMissingDrive(path)) {
        ShowTaskMessage("Drive Unavailable", FileNameText(path) + "\r\r" + PutBackText, true, mbOK,
                        mtWarning);
        pathTo_->clear();
    } else if (!path.empty() && !FolderOrDriveExists(path)) {
        if (path.front() != '/') {
            // A folder is named from the root: a name alone says nothing of where it would go.
            NoSuchFolder(path);
            pathTo_->clear();
        } else if (!AskCreateFolder(path)) {
            pathTo_->clear();
        } else if (!MakeFolder(path)) {
            CannotCreateFolder(path);
            pathTo_->clear();
        }
    }
    if (pathTo_->text().trimmed().isEmpty())
        pathTo_->setText(PathToQString(ToPath));
    else
        ToPath = FieldPath(pathTo_);
}

void TBackupDlg::SelectFromBtnClick() {
    // The browse works on a copy, so giving up leaves FromPath and the field as they were.
    std::string folder = FromPath;
    if (!BrowseForFolder(folder, "Select the folder to backup files from", 0, this)) return;
    FromPath = folder;
    pathFrom_->setText(PathToQString(FromPath));
    if (RestoreMode) ApplyRestoreFilter();
    BuildFileList();
}

void TBackupDlg::SelectToBtnClick() {
    std::string folder = ToPath;
    if (!BrowseForFolder(folder, "Select the folder to backup files to", 0, this)) return;
    ToPath = folder;
    pathTo_->setText(PathToQString(ToPath));
    BuildFileList();
}

void TBackupDlg::HelpBtnClick() {
    ShowHelpTopic(RestoreMode ? 1056 : 1055);
}

void TBackupDlg::CancelBtnClick() {
    // Set in both cases. CopySelectedFiles tests it before each file, and OKBtnClick leaves out
    // the success message when it is set.
    Cancelled = true;
    // While copying, the loop ends after the file in hand and then closes the dialog.
    if (!copying_) QDialog::reject();
}

// Qt calls this for Escape and for closing the window, so both act like the Cancel button and
// cannot close the dialog in the middle of a copy. CancelBtnClick must name QDialog::reject in
// full, or the two would call each other without end.
void TBackupDlg::reject() {
    CancelBtnClick();
}

// The fields are only tested for being empty; the folders used are FromPath and ToPath, which the
// exit handlers and the browse buttons keep in step with the fields. Each failed check returns
// with the dialog still open, before any file is touched.
void TBackupDlg::OKBtnClick() {
    if (copying_) return;
    // The "from" field comes first, so it gets the focus when both are empty.
    QLineEdit* empty = pathFrom_->text().trimmed().isEmpty() ? pathFrom_
                       : pathTo_->text().trimmed().isEmpty() ? pathTo_
                                                             : nullptr;
    if (empty) {
        SetFocusSafe(empty);
        ShowStandardMessage(2);
        return;
    }
    // The folder the files go to is made when it is missing, with the user's consent: a data
    // folder not made yet is the usual place to restore into.
    if (!FolderOrDriveExists(ToPath)) {
        if (!AskCreateFolder(ToPath)) {
            SetFocusSafe(pathTo_);
            return;
        }
        // Success is judged by looking for the folder again, not by a result of the call.
        ForceFolders(ToPath);
        if (!FolderOrDriveExists(ToPath)) {
            CannotCreateFolder(ToPath);
            SetFocusSafe(pathTo_);
            return;
        }
    }
    // This compares FromPath only. In a backup each file comes from its own SourceFolders entry,
    // so a file that would land on itself from another folder is caught one by one in
    // CopyListedFile.
    if (IsSameFile(FromPath, ToPath) || FromPath == ToPath) {
        const std::string word = RestoreMode ? "restore" : "backup";
        const std::string caption = RestoreMode ? "Restore" : "Backup";
        ShowTaskMessage("Same Folders",
                        "'" + caption + " files from' and '" + caption + " files to' are the " +
                            "same.\r\rCannot " + word + " files to same folder as they came from.",
                        true, mbOK, mtWarning);
        SetFocusSafe(pathTo_);
        return;
    }
    if (fileBox_->selectedItems().isEmpty()) {
        ShowTaskMessage("No Files Selected", "No files have been selected (highlighted)", true,
                        mbOK, mtWarning);
        return;
    }
    std::vector<std::string> sameFiles;
    std::vector<std::string> leftOut;
    CopySelectedFiles(sameFiles, leftOut);
    // Stored after the copy, so that restored settings read in meanwhile keep the folder used.
    const std::string& stored = RestoreMode ? FromPath : ToPath;
    // Reached after a cancelled copy too, so the backup folder is remembered either way; the
    // settings are marked as changed only when the folder differs.
    if (BackupPath != stored) {
        BackupPath = stored;
        SetupFile.Changed[SetupPartOper] = true;
    }
    if (!Cancelled) {
        std::string text = ModeWord() + " completed successfully";
        if (!sameFiles.empty())
            text += "\r\rThese files were not copied, as each is already the file it would "
                    "replace: " +
                    Join(sameFiles);
        if (!leftOut.empty())
            text += "\r\rThese files were left out, as each is no longer a file of yours: " +
                    Join(leftOut);
        ShowTaskMessage(ModeWord() + " Successful", text, true, mbOK, mtInformation);
    }
    // Closes with Accepted even when the copy was stopped partway; the Cancelled member is what
    // tells the two apart.
    done(Accepted);
}

void TBackupDlg::SetPathsEnabled(bool on) {
    // A backup of two or more kinds reads from several folders, so the single "from" folder stays
    // disabled even when the rest is enabled again. The Cancel button is not switched off here, as
    // it must work during the copy.
    fromGroup_->setEnabled(on && (RestoreMode || TickedCount() < 2));
    typeGroup_->setEnabled(on);
    toGroup_->setEnabled(on);
    okBtn_->setEnabled(on);
    helpBtn_->setEnabled(on);
    lCopying_->setVisible(!on);
    lCopied_->setVisible(!on);
}

void TBackupDlg::CopySelectedFiles(std::vector<std::string>& sameFiles,
                                   std::vector<std::string>& leftOut) {
    // Set before the first processEvents, since the handlers that return early while copying rely
    // on it.
    copying_ = true;
    SetPathsEnabled(false);
    const int count = static_cast<int>(fileBox_->selectedItems().size());
    int done = 0;
    // The index moves on only inside the loop, so a file can be tried again. With three files
    // selected, if the second fails and the user answers OK, the same index is copied again and
    // still shows "(2 of 3)".
    for (int i = 0; i < fileBox_->count() && !Cancelled;) {
        if (!fileBox_->item(i)->isSelected()) {
            ++i;
            continue;
        }
        if (CopyListedFile(i, done + 1, count, sameFiles, leftOut)) {
            ++done;
            ++i;
        }
        // Delivers a waiting click on Cancel, which the loop condition then sees before the next
        // file.
        QCoreApplication::processEvents();
    }
    // Also done after a cancel, because files copied before the stop have already been handed to
    // openFiles_.
    if (RestoreMode) openFiles_.Finish();
    SetPathsEnabled(true);
    copying_ = false;
}

// True means the file is finished with, whether copied, skipped or ended by a cancel, and the
// caller counts it as done. False comes only when the user asks for another try after a failure.
bool TBackupDlg::CopyListedFile(int index, int done, int count, std::vector<std::string>& sameFiles,
                                std::vector<std::string>& leftOut) {
    // The name is taken from the stored bytes, not from the text shown, so it reaches the file
    // system unchanged.
    const std::string listed =
        fileBox_->item(index)->data(Qt::UserRole).toByteArray().toStdString();
    // The target name can differ from the listed one in either mode: RestoredFileName goes by the
    // two letters after the last dot, so "a.pr1" gets the companies extension unless a current
    // extension it checks first begins with "pr".
    const std::string target = AddBackslash(ToPath) + RestoredFileName(listed);
    lCopying_->setText(QStringLiteral("Copying: ") + fileBox_->item(index)->text());
    lCopied_->setText(QStringLiteral("(%1 of %2)").arg(done).arg(count));
    // Drawn at once, because the copy that follows holds up the event loop until it returns.
    lCopying_->repaint();
    lCopied_->repaint();
    // SourceFolders must run parallel to the list rows; at() throws if it is shorter.
    const std::string folder = RestoreMode ? FromPath : SourceFolders.at(size_t(index));
    const std::string source = AddBackslash(folder) + listed;
    // Tested before the overwrite question, so the user is never asked to replace a file with
    // itself.
    if (IsSameFile(source, target)) {
        sameFiles.push_back(FileNameText(listed));
        return true;
    }
    // Taken over since it was listed (a link or another account's file in its place): it is
    // left out as the list would have left it out, and named at the end.
    if (std::string why = LeftOutReason(source); !why.empty()) {
        leftOut.push_back(FileNameText(listed) + " (" + why + ")");
        return true;
    }
    if (TargetExists(target)) {
        if (!overwriteBox_->isChecked()) return true;
        // No and Cancel both end here; after Cancel, Cancelled is set and the caller's loop stops.
        if (askOverwriteBox_->isChecked() && !ConfirmOverwrite(target)) return true;
    }
    // A restore lets go of a file the program holds open first (asking before it gives up
    // unsaved changes); keeping them ends the run, as Cancel at the overwrite question. A backup
    // only reads the program's files and writes outside them: nothing open is touched.
    if (RestoreMode && !openFiles_.Release(target)) {
        Cancelled = true;
        return true;
    }
    // Makes the same-file and left-out checks again, since things may have changed while a
    // question was on screen; that is why those outcomes are still handled below.
    const TCopyResult result = CopyDataFile(source, target);
    if (RestoreMode && result.Outcome == TCopyOutcome::Copied) openFiles_.Take(target);
    if (result.Outcome == TCopyOutcome::SameFile) sameFiles.push_back(FileNameText(listed));
    if (result.Outcome == TCopyOutcome::LeftOut)
        leftOut.push_back(FileNameText(listed) + " (" + result.Reason + ")");
    if (result.Outcome == TCopyOutcome::Copied || result.Outcome == TCopyOutcome::SameFile ||
        result.Outcome == TCopyOutcome::LeftOut)
        return true;
    // Negated because ReportFailure gives true for another try, while this method gives false for
    // it.
    return !ReportFailure(result, source, target);
}

bool TBackupDlg::ConfirmOverwrite(const std::string& target) {
    switch (ShowTaskMessage("File Already Exists",
                            FileNameText(target) + "\r\r" + "This file already exists." + "\r\r" +
                                "Replace existing file?",
                            true, mbYesNoCancel, mtConfirmation)) {
    case mrYes:
        return true;
    case mrNo:
        return false;
    // An answer other than Yes or No ends the whole run, not just this file.
    default:
        Cancelled = true;
        return false;
    }
}

// True asks for the same file to be tried again, for instance once a disc is back in. Every other
// answer sets Cancelled, so the files left are not attempted.
bool TBackupDlg::ReportFailure(const TCopyResult& result, const std::string& source,
                               const std::string& target) {
    const std::string targetFolder = AddBackslash(ToPath);
    int answer = mrCancel;
    switch (result.Outcome) {
    case TCopyOutcome::ReadFailed:
        // The folder named is worked out from the source path, as the files of one backup can come
        // from different folders; the write message can use ToPath, which is the same for all.
        answer = ShowTaskMessage(
            "Cannot Read File",
            "Cannot read from " +
                FileNameText(AddBackslash(std::filesystem::path(source).parent_path().string())) +
                "\r\r" + result.Reason + "\r\r" + PutBackText,
            true, mbOKCancel, mtWarning);
        break;
    case TCopyOutcome::WriteFailed:
        answer =
            ShowTaskMessage("Cannot Write File",
                            FileNameText(targetFolder) + "\r\r" + "Cannot write to this folder." +
                                "\r\r" + result.Reason + "\r\r" +
                                "If the destination folder is on a removable disc / card "
                                "you will need to put that back in the computer now.",
                            true, mbOKCancel, mtWarning);
        break;
    case TCopyOutcome::DiscFull:
        answer = ShowTaskMessage("Disc Full", "Disc is full.\r\rPut in another formatted disc.",
                                 true, mbOKCancel, mtConfirmation);
        break;
    // Takes CopyFailed, whose reason from CopyDataFile says what stands at the target now.
    default:
        answer = ShowTaskMessage("Cannot Copy File", FileNameText(target) + "\r\r" + result.Reason,
                                 true, mbOKCancel, mtWarning);
        break;
    }
    if (answer == mrOk) return true;
    Cancelled = true;
    return false;
}
