#pragma once

// The dialog through which the download list window asks what a command works on: add one name
// (picked from a file of the data source's folder, or typed values), all names of a file or all
// files; edit one entry; delete one entry or all of them; the price file (or all of them) that
// updates the list; the portfolio or companies files (or both sets) that take the list's
// prices. The file's codes are offered with their names shortened to fit 24 characters. The
// caller fills the inputs, calls Prepare, shows the dialog and reads the outputs after OK.

#include <string>
#include <vector>

#include <QDialog>

#include "ControlDeclarations.h"
#include "DataSources.h"
#include "DownloadList.h"

class TDownloadNameDlg : public QDialog {
    Q_OBJECT
public:
    enum TMode {
        ModeAdd = 0,
        ModeEdit = 1,
        ModeDelete = 2,
        ModePurge = 4,
        ModeUpdateList = 5,
        ModeUpdateFiles = 6
    };

    explicit TDownloadNameDlg(QWidget* parent = nullptr);

    // ---- Inputs ----
    TMode Mode = ModeAdd;
    int Source = 1;
    TDownloadEntry Entry;
    // Update list: the list's date, from which the next price file is found.
    std::string ListDate;

    // ---- Outputs, after OK ----
    std::string Folder;
    std::string File;
    bool AllFiles = false;
    bool AllNames = false;
    // The names file and its layout are used, else the price file and its layout.
    bool NamesFile = false;
    std::string FileDate;
    // Update files: 1 portfolio files, 2 companies files, 3 both sets.
    int FileKind = 2;

    void Prepare();

    // ---- Events ----
    void FileBoxChange();
    void CodeBoxChange();
    void CodeEditChange();
    void OKBtnClick();
    void AllFilesBoxClick();
    void AllNamesBoxClick();
    void FileTypeClick();
    void NameEditExit();
    void CodeTypedExit();
    void ViewBtnClick();
    void BrowseBtnClick();
    void SelectFileKind();
    // Update list: the newest price file, or the oldest one after the list's date.
    void LatestOrNextClick();

    // The code list's entry for the text: an exact code first (case ignored), then the first
    // code beginning with it from the current item on, then from the top; -1 for none.
    static int FindCode(const std::vector<std::string>& codes, const std::string& text,
                        int current);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void WireEnterKeys();
    // Enter in a value box moves to the next box the source's layout shows, from the last to OK.
    void OrderValueBoxes();
    QGroupBox* BuildKindGroup();
    void ResetGroups();
    void ClearDateButtons();
    void PrepareUpdateList();
    void PrepareUpdateFiles();
    bool UpdatesFiles() const { return Mode == ModeUpdateList || Mode == ModeUpdateFiles; }
    // The modes that choose between the names file and the price file.
    bool ChoosesFileType() const { return Mode == ModeAdd || Mode == ModePurge; }
    void ComputeLayout();
    void LoadFiles(const std::string& selectFile);
    void LoadCodes(const std::string& selectCode);
    void UpdateControls();
    void ShowValues();
    void StoreValues();
    std::string FilePath() const;

    TMasterDetails layout_;
    std::string mask_;
    std::string chosenCode_;
    std::vector<std::string> codes_;
    std::vector<std::string> names_;
    bool ochlv_ = false;
    bool closeVolume_ = false;
    // The date style by which price files are named and listed; 0 lists by name.
    int listStyle_ = 0;

    QGroupBox* fileTypeGroup_;
    QRadioButton* priceFileBtn_;
    QRadioButton* nameFileBtn_;
    QGroupBox* selectGroup_;
    QLabel* folderLabel_;
    QComboBox* fileBox_;
    QPushButton* viewBtn_;
    QPushButton* browseBtn_;
    QCheckBox* allFilesBox_;
    QCheckBox* allNamesBox_;
    QRadioButton* latestBtn_;
    QRadioButton* nextBtn_;
    QGroupBox* kindGroup_;
    QRadioButton* kindBtns_[3];
    QGroupBox* detailsGroup_;
    QLabel* codeLabel_;
    QComboBox* codeBox_;
    QLineEdit* codeTyped_;
    QLineEdit* nameEdit_;
    QLabel* closeLabel_;
    TNumberEdit* openEdit_;
    TNumberEdit* closeEdit_;
    TNumberEdit* highEdit_;
    TNumberEdit* lowEdit_;
    TNumberEdit* volumeEdit_;
    QGroupBox* findGroup_;
    QLineEdit* codeEdit_;
    QPushButton* okBtn_;
    QPushButton* cancelBtn_;
};
