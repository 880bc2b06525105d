#pragma once

// "Miscell" of "Options: Presentation": hints, the portfolio update's totals and securities,
// stop-loss marks, spouse transfers, foreign income dividends, smart scrolling, the slices of
// bar and pie charts, how soon a new purchase counts in returns, the tool bar and file bar, the
// grid colours, the title font and its colour, and how charts are printed.

#include <vector>

#include "ChildForm.h"
#include "PresentationSettings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class TColorComboBox;
class TNumberEdit;

class TOptionsMiscPres : public TChildForm {
    Q_OBJECT
public:
    explicit TOptionsMiscPres(QWidget* owner = nullptr);

    void ShowOptions();
    void ApplyBars();
    void SetHintText();
    void ToolBarBoxChange(int index);
    void FileBarBoxChange(int index);
    void MaxSlicesEditExit();
    void MinDaysEditExit();
    void TitleFontBtnClick();
    void TitleColorBoxChange();
    void ResetBoxClick();

private:
    struct TBoxField {
        QCheckBox* Box;
        bool TOptMiscPres::*Option;
    };
    QCheckBox* AddBox(const char* name, const char* caption, bool TOptMiscPres::*option);
    void BoxClick(const TBoxField& field);
    // A stored option changed: the page is no longer at its presets.
    void Changed();
    void ShowTitleFont();

    std::vector<TBoxField> boxes_;
    QCheckBox* printLandBox_;
    QCheckBox* printColorBox_;
    QComboBox* toolBarBox_;
    QComboBox* fileBarBox_;
    TNumberEdit* maxSlicesEdit_;
    TNumberEdit* minDaysEdit_;
    QLabel* heading_;
    QLabel* sample_;
    TColorComboBox* titleColor_;
    QCheckBox* resetBox_;
    bool filling_ = false;
};
