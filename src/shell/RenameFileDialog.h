#pragma once

// "Rename File": gives the open file of a kind a new short name on disc. On OK the file has
// been renamed and the kind's state holds the new name; a rename the file system refuses is
// said and the dialog stays open with the old name in force.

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

    int kind_;
    std::string oldPath_;
    std::string ownExtension_; // with its point; empty for a file without one
    QLineEdit* fileNameEdit_;
};
