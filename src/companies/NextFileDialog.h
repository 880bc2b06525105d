#pragma once

// "Select Next Companies File" (or Previous, or of another kind): picks another file of the same
// kind from a folder, leaving out the file now open. The prices window steps to the next file
// with it. The caller fills the inputs, shows it modally and reads the chosen file and folder.

#include <string>
#include <vector>

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class TNextPrevFileDlg : public QDialog {
    Q_OBJECT
public:
    explicit TNextPrevFileDlg(QWidget* owner = nullptr);

    // ---- Inputs and outputs ----
    std::string OpenFile;   // the file now open, with its extension: left out of the list
    std::string ChosenFile; // in and out, with its extension
    std::string Folder;     // in and out; empty takes the kind's data folder

    // The caption's word: "Next " or "Previous ".
    void SetDirection(bool next);
    // 1 portfolio, 2 companies, 3 bank, 4 tips; any other kind counts as 2.
    void SetFileKind(int kind);
    int FileKind() const { return kind_; }

    const std::vector<std::string>& Files() const { return files_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateCaption();
    void Fill();
    void FocusNext();
    void OKBtnClick();
    void BrowseBtnClick();

    QLabel* pathLabel_;
    QComboBox* fileBox_;
    QPushButton* okBtn_;
    std::vector<std::string> files_;
    bool next_ = true;
    int kind_ = 2;
};
