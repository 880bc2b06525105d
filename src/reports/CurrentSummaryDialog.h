#pragma once

// "Specify Current Summary": style, scope, grouping, the entries up to a date or all of them,
// and the associated bank totals and the dividends and costs lines of the current summary.

#include "SummaryDialog.h"

class QLabel;
class QRadioButton;
class TDateEdit;

class TCurSumReportDlg : public TSummaryDialog {
    Q_OBJECT
public:
    explicit TCurSumReportDlg(QWidget* parent = nullptr);

protected:
    void FormActivate() override;
    void OKBtnClick() override;

private:
    QWidget* CreateDateBox();
    QWidget* CreateTotalsBox();
    void ShowDate();
    void CurrentDateBtnClick();
    void EarlierDateBtnClick();
    void UpdateDateControls();
    void CurSumDateExit();
    // "Bank files" only for an unfiltered report of all entries, ticked as last wished.
    void ApplyBankRule();
    void AssBankBoxClick();
    void ResetBoxClick();

    QRadioButton* currentDateBtn_ = nullptr;
    QRadioButton* earlierDateBtn_ = nullptr;
    QLabel* lDate_ = nullptr;
    TDateEdit* curSumDate_ = nullptr;
    QLabel* curSumDateText_ = nullptr;
    QCheckBox* assBankBox_ = nullptr;
    QCheckBox* costsBox_ = nullptr;
    bool dateValid_ = false;
    bool bankWish_ = true;
    bool settingBank_ = false;
};
