#pragma once

// "File Info" of "Options: Operation": the locks of the open files, the companies file that
// keeps the portfolio's total value, the previous and next files of the open portfolio and
// companies file, the portfolio's owner and year end, and closing prices only. Everything it
// changes of the open documents goes into the dialog's copies, applied on OK.

#include <array>
#include <string>

#include "ChildForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

class TOptionsInfo : public TChildForm {
    Q_OBJECT
public:
    explicit TOptionsInfo(QWidget* owner = nullptr);

    void FillPage();
    void CurFileBoxClick(int kind);
    void TotalFileBoxChange();
    // 0 previous portfolio, 1 next portfolio, 2 previous companies, 3 next companies.
    void LinkBoxChange(int link);
    void PortCGTBoxChange();
    void YearEndBoxChange();
    void CurCloseBoxClick();
    void AllCloseBoxClick();

private:
    QGroupBox* BuildLocks();
    QGroupBox* BuildTotal();
    QGroupBox* BuildLinks(int kind);
    QGroupBox* BuildCgt();
    QGroupBox* BuildCloseOnly();
    // The list of the kind's files in its folder after "-", without the file named except;
    // the entry of the choice is selected. A choice not among them selects "-", or with
    // showMissing an entry of its own at the end, marked as not found.
    void FillFileList(QComboBox* list, int kind, const std::string& except,
                      const std::string& choice, bool showMissing = false);
    void ShowFolder(QLabel* label, int kind, int width);
    void EnableCloseOnly();

    std::array<QCheckBox*, 4> lockBoxes_{}; // by kind 1..3
    QComboBox* totalFileBox_;
    QLabel* totalFolder_;
    std::array<QComboBox*, 4> linkBoxes_{};
    std::array<QLabel*, 4> linkFolders_{}; // by kind 1..2
    QComboBox* portCGTBox_;
    QComboBox* yearEndBox_;
    QLabel* lYearEnd_;
    QCheckBox* curCloseBox_;
    QCheckBox* allCloseBox_;
    bool filling_ = false;
};
