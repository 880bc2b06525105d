#pragma once

// "Open/Save" of "Options: Operation": the window opened with each kind of file, reopening the
// last files, keeping the previous copy on saving, the stop-loss alarm at start-up, updating a
// portfolio on opening, and what a new portfolio copies and asks.

#include <array>
#include <vector>

#include "ChildForm.h"
#include "OperationSettings.h"

class QCheckBox;
class QComboBox;
class QLabel;

class TOptionsOpenSave : public TChildForm {
    Q_OBJECT
public:
    explicit TOptionsOpenSave(QWidget* owner = nullptr);

    void FillPage();
    // Kind 1 portfolio, 2 companies, 3 bank.
    void WindBoxChange(int kind);
    void CopyFileBoxChange();
    void ResetBoxClick();

private:
    // A tick box bound to a flag of the options; an inverted one is ticked while it is off.
    struct TFlagBox {
        QCheckBox* Box;
        bool TOptMiscOper::*Flag;
        bool Inverted;
    };
    QCheckBox* AddFlagBox(QWidget* group, const char* name, const char* caption,
                          bool TOptMiscOper::*flag, bool inverted = false);
    void FlagBoxClick(const TFlagBox& box);
    void FillCopyList();
    void Changed();

    std::array<QComboBox*, 4> windBoxes_{}; // by kind 1..3
    std::vector<TFlagBox> flagBoxes_;
    QLabel* copyFolder_;
    QComboBox* copyFileBox_;
    QCheckBox* resetBox_;
    bool filling_ = false;
};
