#pragma once

// "Chart Design" of "Options: Presentation": how new charts are laid out: their date range,
// scale type and basis, the security they compare with, locked date scales, the headers of
// secondary charts and the line width.

#include "ChildForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

class TOptionsPlot4 : public TChildForm {
    Q_OBJECT
public:
    explicit TOptionsPlot4(QWidget* owner = nullptr);

    void ShowDesign();
    void ShowDateRange();
    void SetDatesLocked(bool locked);
    void NameEditExit();
    void CodeEditExit();
    void SelectBtnClick();
    void ResetBoxClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRadioButton* Radio(const char* name, const char* caption);
    QCheckBox* Box(const char* name, const char* caption);
    // An edit of the user's: the page is no longer at its presets.
    void Changed();

    QRadioButton* allDatesBtn_;
    QRadioButton* periodBtn_;
    QComboBox* periodBox_;
    QRadioButton* linScaleBtn_;
    QRadioButton* logScaleBtn_;
    QRadioButton* actualPriceBtn_;
    QRadioButton* base100Btn_;
    QRadioButton* base1Btn_;
    QLineEdit* nameEdit_;
    QLineEdit* codeEdit_;
    QCheckBox* lockBox_;
    QCheckBox* headerBox_;
    QCheckBox* secDateBox_;
    QCheckBox* thickBox_;
    QCheckBox* detHeadBox_;
    QCheckBox* resetBox_;
    bool filling_ = false;
};
