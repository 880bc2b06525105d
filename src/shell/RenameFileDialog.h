#pragma once

// "Rename File": gives the open file of a kind a new short name on disc. The name is shown
// whole; OK with it as it is renames nothing, and a new name of more than 8 characters is refused
// with a word. On OK the file, and its backup copy, have been renamed and the kind's state holds
// the new name; a rename the file system refuses is said and the dialog stays open with the old
// name in force.

#include <string>

#include <QDialog>

class QLineEdit;

class TRenameFileDlg : public QDialog {
    Q_OBJECT
public:
    TRenameFileDlg(QWidget* owner, int kind);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OKBtnClick();
    void MoveBackupCopy(const std::string& newPath) const;

    int kind_;
    std::string oldPath_;
    std::string current_;      // the name without its own extension
    std::string ownExtension_; // with its point; empty for a file without one
    QLineEdit* fileNameEdit_;
};
