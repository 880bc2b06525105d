#pragma once

// "Update Portfolio files" / "Update Companies files": which files of a folder take prices, one
// or all of them. Kind selector 0 copies the open companies file's prices of a chosen date (or
// every companies file's) into portfolio files; kind selector 1 copies the open portfolio's
// prices into companies files. The caller sets the kind (and for companies files the initial
// file), calls SetupForKind, shows the dialog and reads the outputs on OK.

#include <string>

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

class TDownloadDlg : public QDialog {
    Q_OBJECT
public:
    explicit TDownloadDlg(QWidget* parent = nullptr);

    // ---- Set by the caller ----
    int KindSelector = 1;
    std::string InitialFile;

    // ---- Outputs (and the folder listed) ----
    std::string Folder;
    std::string ChosenFile;
    bool AllFiles = false;
    // Copy from every companies file rather than the open one.
    bool AllCompanies = false;
    // Kind selector 0 only; empty otherwise.
    std::string DateText;

    int FileKind() const { return KindSelector == 0 ? 1 : 2; }
    void SetupForKind();
    void ListFiles();

    void FileBoxChange();
    void AllFilesBoxClick();
    void BrowseBtnClick();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QGroupBox* copyToGroup_;
    QLabel* folderLabel_;
    QListWidget* fileBox_;
    QCheckBox* allFilesBox_;
    QPushButton* browseBtn_;
    QGroupBox* pricesForGroup_;
    QComboBox* dateBox_;
    QGroupBox* copyFromGroup_;
    QRadioButton* thisFileBtn_;
    QRadioButton* allCompaniesBtn_;
    QPushButton* okBtn_;
};
