#pragma once

// "Stop Loss" of "Options: Operation": the normal stop-loss rule of portfolio files (none, a
// fixed value or a per cent below the highest price) and whether it applies to all files or to
// the open portfolio only, whose own rule the page then shows and the dialog's OK stores.

#include "ChildForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class TNumberEdit;

class TOptionsStop : public TChildForm {
    Q_OBJECT
public:
    explicit TOptionsStop(QWidget* owner = nullptr);

    void FillStopPage();
    void PortMethodBoxChange();
    void PortPercentEditExit();
    void SamePortStopLossBoxClick();
    void ResetBoxClick();

private:
    void ShowStopMethod();
    void ShowStopPercent();
    void Changed();
    void MarkChanged();

    QComboBox* methodBox_;
    QLabel* methodLabel_;
    QLabel* percentLabel_;
    TNumberEdit* percentEdit_;
    QCheckBox* sameBox_;
    QGroupBox* tipsGroup_;
    QCheckBox* resetBox_;
    bool filling_ = false;
};
