#pragma once

// "Add codes to names" (or, in its other mode, "Edit names to match codes"): every portfolio or
// companies file of the data folder, or one of them, is opened with a request that its loader
// fill empty codes from the download list of the chosen data source (or rename the names whose
// codes the list holds), and saved when that changed it. The dialog stays open after a run.

#include <string>
#include <vector>

#include <QDialog>

#include "ControlDeclarations.h"

// The marker for every file of the folder.
constexpr const char* AllFilesMarker = "All Entries";

class TAddCodesDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAddCodesDlg(QWidget* parent = nullptr);

    // Edit names to match the list's codes, else add codes to names.
    bool EditNames = false;

    void SourceBoxChange();
    void PortBtnClick() { ListFiles(1); }
    void CompBtnClick() { ListFiles(2); }
    void FileBoxChange();
    void AllFilesBoxClick();
    void OKBtnClick();

    void ListFiles(int kind);
    // False when the user cancelled the run.
    bool RunOverFiles(int kind, const std::string& file);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ProcessFile(int kind, const std::string& path);

    int kind_ = 1;
    std::string folder_;
    std::string file_ = AllFilesMarker;
    int savedSource_ = 0;

    QComboBox* sourceBox_;
    QRadioButton* portBtn_;
    QRadioButton* compBtn_;
    QLabel* folderLabel_;
    QComboBox* fileBox_;
    QCheckBox* allFilesBox_;
    QLabel* addNote_;
    QLabel* editNote_;
    QPushButton* okBtn_;
};

// Shows the dialog modally in the mode given.
void ShowAddCodesDialog(QWidget* owner, bool editNames);
