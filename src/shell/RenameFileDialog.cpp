#include "RenameFileDialog.h"

#include <algorithm>
#include <filesystem>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "DialogKit.h"
#include "DocumentSave.h"
#include "EditKeys.h"
#include "FileKinds.h"
#include "FileRead.h"
#include "FileNameEdit.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "MessageBox.h"
#include "QtText.h"
#include "Win1252.h"

namespace fs = std::filesystem;

namespace {

int HelpContextOf(int kind) {
    return kind >= KindPortfolio && kind <= KindBank ? 2220 + kind : 2220;
}

} // namespace

TRenameFileDlg::TRenameFileDlg(QWidget* owner, int kind) : QDialog(owner), kind_(kind) {
    setObjectName("TRenameFileDlg");
    const auto k = static_cast<size_t>(kind);
    const std::string kindName = KindsTable.FolderName[k];
    // The file is renamed where it lies, under the name it has there: only the part before its
    // own extension changes.
    oldPath_ = DocumentFilePath(kind);
    const std::string name = DocumentFileName(kind);
    const std::string extension = ExtNoDot(name);
    ownExtension_ = extension.empty() ? std::string() : "." + extension;
    current_ = name.substr(0, name.size() - ownExtension_.size());
    const std::string& current = current_;
    const QString ext =
        ownExtension_.empty() ? QString() : "[" + PathToQString(ownExtension_) + "]";
    setWindowTitle(ToQString("Rename " + kindName + " File"));

    auto* group = new QGroupBox(" Rename file ", this);
    group->setObjectName("RenameGroup");
    fileNameEdit_ = MakeFileNameEdit(group, "FileNameEdit", true);
    fileNameEdit_->setToolTip("Type in new file name [up to 8 characters]");
    auto* currentLabel = new QLabel(PathToQString(current), group);
    currentLabel->setObjectName("CurrentName");
    auto* currentExtension = new QLabel(ext, group);
    currentExtension->setObjectName("CurrentExtension");
    auto* fields = new QGridLayout(group);
    fields->addWidget(new QLabel("Current file name: ", group), 0, 0);
    fields->addWidget(currentLabel, 0, 1);
    fields->addWidget(currentExtension, 0, 2);
    fields->addWidget(MakeLabel(group, "LFileName", "New file &name:", fileNameEdit_), 1, 0);
    fields->addWidget(fileNameEdit_, 1, 1);
    fields->addWidget(new QLabel(ext, group), 1, 2);

    const TDialogButtons buttons = MakeDialogButtons(this, "OK");
    QPushButton* ok = buttons.OK;
    StackOverButtons(this, {group}, buttons);

    // The name as it is is shown whole and left as it is; a new name has at most 8 characters.
    const QString shown = PathToQString(current);
    fileNameEdit_->setMaxLength(
        std::max(ShortFileNameLength, static_cast<int>(shown.toUcs4().size())));
    fileNameEdit_->setText(shown);
    connect(ok, &QPushButton::clicked, this, &TRenameFileDlg::OKBtnClick);
    connect(buttons.Help, &QPushButton::clicked, this,
            [kind] { ShowHelpTopic(HelpContextOf(kind)); });
    OnEnter(fileNameEdit_, [this, ok] {
        if (!fileNameEdit_->text().isEmpty()) ok->setFocus();
    });
}

void TRenameFileDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreDialog(*this);
    fileNameEdit_->setFocus();
    fileNameEdit_->selectAll();
}

// The backup copy goes with the file: left under the old name it would stand for a file that
// is no longer there, and the next save would start a new one.
void TRenameFileDlg::MoveBackupCopy(const std::string& newPath) const {
    const std::string oldBackup = BackupPathOf(kind_, oldPath_);
    const std::string newBackup = BackupPathOf(kind_, newPath);
    std::error_code ec;
    if (oldBackup.empty() || newBackup.empty() || !fs::exists(oldBackup, ec)) return;
    fs::rename(oldBackup, newBackup, ec);
}

void TRenameFileDlg::OKBtnClick() {
    if (RefuseIncomplete({{fileNameEdit_, fileNameEdit_->text().isEmpty()}})) return;
    const std::string kindName = KindsTable.FolderName[static_cast<size_t>(kind_)];
    const std::string newName = PathFromQString(fileNameEdit_->text());
    if (newName != current_ && fileNameEdit_->text().toUcs4().size() > ShortFileNameLength) {
        ShowTaskMessage("File Name Too Long",
                        "The new name [" + FileNameText(newName) + "] has more than " +
                            std::to_string(ShortFileNameLength) + " characters." + "\r\r" +
                            "A file name can have at most " + std::to_string(ShortFileNameLength) +
                            " characters. Nothing has been renamed.",
                        true, mbOK, mtWarning);
        SetFocusSafe(fileNameEdit_);
        return;
    }
    const std::string newPath =
        (fs::path(oldPath_).parent_path() / (newName + ownExtension_)).string();
    std::error_code ec;
    if (newPath != oldPath_ && fs::exists(newPath, ec) &&
        ShowTaskMessage("File Already Exists",
                        "There is already a " + kindName + " file with this name [" +
                            FileNameText(newName) + "] in this directory." + "\r\r" +
                            "If you rename this file with the same name you will " +
                            "overwrite the existing file and lose all the data " + "in it." +
                            "\r\r" + "Do you still want to rename this file?",
                        true, mbYesNo, mtConfirmation) != mrYes)
        return;
    // A new file not saved yet has nothing on disc to rename.
    if (newPath != oldPath_ && fs::exists(oldPath_, ec)) {
        // One rename: the file stands complete under one of its two names at every instant.
        fs::rename(oldPath_, newPath, ec);
        if (ec) {
            ShowTaskMessage("Cannot Rename File", "Cannot rename file", true, mbOK, mtWarning);
            return;
        }
        MoveBackupCopy(newPath);
    }
    SetDocumentFile(kind_, newPath);
    // The file read is the one renamed: its saves go on taking that file's mode and group.
    TFileRead& read = FileRead[static_cast<size_t>(kind_)];
    if (read.IsReadUnder(oldPath_)) read.Path = newPath;
    accept();
}
