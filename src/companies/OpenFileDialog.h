#pragma once

// "Open File": the program's own chooser of its data files. It lists the files of one folder in
// a grid with the description read from each file, lets the user type a name (with a drop-down
// list of the matching files), switch between the file types of the kind (current, backup and
// older formats, any file), browse any folder with the desktop's open dialog, and send a file to
// the trash. The descriptions are read in idle time, one file after another, so that a large or
// slow folder lists at once. The caller fills the inputs, shows it modally and reads the outputs.

#include <string>
#include <vector>

#include <QDialog>
#include <QPointer>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class TDataGrid;

class TNewOpenFileDlg : public QDialog {
    Q_OBJECT
public:
    enum TMode { ModeOpen, ModeDelete, ModeEmail, ModeSelect };

    explicit TNewOpenFileDlg(QWidget* owner);
    ~TNewOpenFileDlg() override;

    // ---- Inputs, set before showing ----
    std::string KindTitle; // "Companies File"
    // A caption shown as it stands; empty gives the mode's word and the kind title.
    std::string Caption;
    TMode Mode = ModeOpen;
    // "description|pattern|..." ending with the any-file pair.
    std::string FilterList;
    // 1 portfolio, 2 companies, 3 bank, 6 notes, 7 screen; others read like notes.
    int FileKind = KindCompaniesDefault;
    std::string Extension; // the kind's current extension, "oc1"
    std::string Folder;
    int HelpContext = 0;

    // ---- Outputs on OK ----
    std::string FileName; // folder, "/" and the chosen file's name
    std::string Description;

    // The dialog while one exists, for the main window's idle passes.
    static TNewOpenFileDlg* Current();
    // Reads the descriptions still missing for a short while; true when all are read.
    bool FillDescriptionsOnIdle();
    // The description of one file of the kind; "-" when nothing can be read.
    static std::string ReadDescription(int kind, const std::string& path);
    // Lists the files of the type whose pattern is the mask (the filter list's last type when
    // none is); SetMaskForName takes the mask from a file name's extension.
    void SetMask(const std::string& mask);
    void SetMaskForName(const std::string& name);

    // The files listed, in name order, and the description shown for each ("-" until read).
    const std::vector<std::string>& Files() const { return files_; }
    const std::vector<std::string>& Descriptions() const { return descriptions_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    static constexpr int KindCompaniesDefault = 2;
    static constexpr int VisibleRows = 10;

    void FormShow();
    void ReadFileList(const std::string& mask);
    void ShowFolder();
    void LoadGridCells();
    void SelectRowOfName(const std::string& name);
    void CopyEntry(int entry);
    void OKBtnClick();
    void BrowseBtnClick();
    void SelectBtnClick();
    void FilterChanged(int index);
    void GridKeyDown(int& key);
    // The Delete key: the highlighted file to the trash (which asks first); never the file open
    // as the kind's document.
    void DeleteHighlightedFile();
    void NameEdited();
    void HideChooseList();
    void ChooseListClicked();
    int IndexOfFile(const std::string& name) const;
    // The name in the name box as the file system has it: a listed file's own name when the box
    // shows it.
    std::string TypedName() const;

    QLineEdit* fileNameEdit_;
    QLabel* descLabel_;
    QLabel* pathLabel_;
    TDataGrid* fileGrid_;
    QScrollBar* scrollBar_;
    QLabel* filesFound_;
    QComboBox* filterBox_;
    QPushButton* okBtn_;
    QPushButton* browseBtn_;
    QPushButton* selectBtn_;
    QFrame* chooseShadow_;
    QFrame* choosePanel_;
    QListWidget* chooseBox_;

    std::vector<std::string> files_;
    std::vector<std::string> descriptions_;
    std::string mask_;          // "*.oc1"
    std::string maskExtension_; // ".oc1"
    size_t nextDescription_ = 0;
    bool descriptionsDone_ = false;
    // The dialog moves the selection itself: the row is not copied into the name box.
    bool moving_ = false;
};
