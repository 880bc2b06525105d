#pragma once

// "Update list/files": which of a data source's date-named price files a catch-up run reads,
// from the first file to the last (newest first in both boxes), or as a number of days back
// from the last. The first file offered is the oldest one after the list's date; a day whose
// file was refused is offered too, shown as refused, so that the run starts at it unless the
// user chooses to pass it. The chosen files are handed back oldest first, with the folder,
// which the user may change by browsing.

#include <string>
#include <vector>

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

class TDaysToUpdateDlg : public QDialog {
    Q_OBJECT
public:
    explicit TDaysToUpdateDlg(QWidget* parent = nullptr);

    // ---- Inputs ----
    std::string Folder;
    std::string Extension;
    int DateStyle = 0;
    std::string ListDate;

    // ---- Outputs, after OK: the files from the first to the last, oldest first ----
    std::vector<std::string> Files;

    // Lists the dated files of the folder, newest first, and preselects the run after the
    // list's date.
    void FillFiles();
    void LastFileBoxChange();
    void FirstFileBoxChange();
    void DaysEditDone();
    void ViewBtnClick();
    void BrowseBtnClick();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowDays();
    std::vector<std::string> PickFiles() const;

    std::vector<std::string> files_;
    QLabel* folderLabel_;
    QComboBox* lastFileBox_;
    QComboBox* firstFileBox_;
    QSpinBox* daysEdit_;
    QLabel* availableLabel_;
    QPushButton* viewBtn_;
    QPushButton* okBtn_;
};
