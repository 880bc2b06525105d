// Where the focus goes in the download list's name dialog: on showing, by mode, and on Enter,
// which walks the dialog in the order it is filled. Enter in a list keeps to the dialog and
// never presses OK from there, so a code picked with the keys is not taken before its values.

#include "DownloadNameDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "EditKeys.h"
#include "NumberEdits.h"

void TDownloadNameDlg::WireEnterKeys() {
    // With all names (or all files) ticked there is no one code to pick: the file is the last
    // step before OK.
    const auto oneName = [this] {
        return !allFilesBox_->isChecked() &&
               !(allNamesBox_->isVisible() && allNamesBox_->isChecked());
    };
    OnEnter(fileBox_, [this, oneName] {
        if (!oneName() || !SetFocusSafe(codeBox_)) SetFocusSafe(okBtn_);
    });
    OnEnter(codeBox_, [this, oneName] {
        SetFocusSafe(oneName() ? static_cast<QWidget*>(nameEdit_) : okBtn_);
    });
    OnEnter(nameEdit_, [this] {
        NameEditExit();
        SetFocusSafe(ochlv_ ? openEdit_ : closeEdit_);
    });
    OnEnter(codeTyped_, [this] {
        CodeTypedExit();
        SetFocusSafe(nameEdit_);
    });
    OnEnter(codeEdit_, [this] { CodeEditChange(); });
}

void TDownloadNameDlg::OrderValueBoxes() {
    openEdit_->SetFocusNext(closeEdit_);
    closeEdit_->SetFocusNext(ochlv_         ? static_cast<QWidget*>(highEdit_)
                             : closeVolume_ ? static_cast<QWidget*>(volumeEdit_)
                                            : okBtn_);
    highEdit_->SetFocusNext(lowEdit_);
    lowEdit_->SetFocusNext(volumeEdit_);
    volumeEdit_->SetFocusNext(okBtn_);
}

void TDownloadNameDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    QWidget* first = okBtn_;
    if (Mode == ModeAdd || Mode == ModeUpdateList)
        first = fileBox_;
    else if (Mode == ModeDelete || Mode == ModePurge)
        first = cancelBtn_;
    if (!SetFocusSafe(first)) okBtn_->setFocus();
}
