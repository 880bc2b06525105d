#pragma once

// "Backup files" and "Restore files": copies data files between the normal data folders and a
// backup folder, one file to one file, keeping their dates. Backup copies the ticked kinds from
// their normal folders; restore copies one kind from the backup folder into its normal folder,
// giving old and backup extensions the current one.

#include <array>
#include <string>
#include <vector>

#include <QDialog>

#include "BackupFiles.h"
#include "ControlDeclarations.h"
#include "RestoreOverOpenFiles.h"

class QListWidget;
class QTextEdit;

class TBackupDlg : public QDialog {
    Q_OBJECT
public:
    // The mode is set before the dialog is shown: false backup, true restore.
    explicit TBackupDlg(QWidget* parent = nullptr, bool restoreMode = false);
    ~TBackupDlg() override;

    bool RestoreMode = false;
    std::string FromPath;
    std::string ToPath;
    // For each listed file, the folder it was listed from.
    std::vector<std::string> SourceFolders;
    std::array<bool, BackupKindCount> KindWasTicked{};
    bool Busy = false;
    bool Cancelled = false;

    void FormShow();
    void Path_FromExit();
    void Path_ToExit();
    void SelectFromBtnClick();
    void SelectToBtnClick();
    void BackKindBoxClick(int kind);
    void BackAllBoxClick();
    void RestKindBoxClick(int kind);
    void FileBoxClick();
    void AllFilesBoxClick();
    void FilterComboBoxChange();
    void OverwriteBoxClick();
    void OKBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void BuildControls();
    QWidget* BuildKindBoxes();
    void BuildFileList();
    void UpdateLabels();
    void SelectAll(bool on);
    void ApplyTickedKinds();
    void ApplyRestoreFilter();
    void ApplyRestoreTarget();
    int TickedCount() const;
    int RestoreKind() const;
    std::string ModeWord() const { return RestoreMode ? "Restore" : "Backup"; }
    void SetPathsEnabled(bool on);
    // Shows the names of the kind that are not the user's own files, with why.
    void ShowLeftOut(const std::vector<std::string>& lines);
    // Copies the selected files; the names of those not copied onto themselves, and of those
    // left out after all (no longer the user's own files), are gathered.
    void CopySelectedFiles(std::vector<std::string>& sameFiles, std::vector<std::string>& leftOut);
    // One listed file; false when the same file is to be tried again.
    bool CopyListedFile(int index, int done, int count, std::vector<std::string>& sameFiles,
                        std::vector<std::string>& leftOut);
    bool ConfirmOverwrite(const std::string& target);
    bool ReportFailure(const TCopyResult& result, const std::string& source,
                       const std::string& target);

    QGroupBox* fromGroup_;
    QLineEdit* pathFrom_;
    QPushButton* selectFromBtn_;
    QGroupBox* typeGroup_;
    std::array<QCheckBox*, BackupKindCount> backBoxes_{};
    QCheckBox* backAllBox_;
    std::array<QRadioButton*, BackupKindCount> restBoxes_{};
    QWidget* backPanel_;
    QWidget* restPanel_;
    QLabel* lFilter_;
    QComboBox* filterComboBox_;
    QListWidget* fileBox_;
    QCheckBox* allFilesBox_;
    QLabel* lSelected_;
    QLabel* lFileSizes_;
    QLabel* lLeftOut_;
    QTextEdit* leftOutBox_;
    QGroupBox* toGroup_;
    QLineEdit* pathTo_;
    QPushButton* selectToBtn_;
    QCheckBox* overwriteBox_;
    QCheckBox* askOverwriteBox_;
    QLabel* lCopying_;
    QLabel* lCopied_;
    QPushButton* okBtn_;
    QPushButton* cancelBtn_;
    QPushButton* helpBtn_;
    std::vector<std::uintmax_t> sizes_;
    // The files copied over that the program holds open.
    TRestoreOverOpenFiles openFiles_;
    bool shown_ = false;
    bool copying_ = false;
};
