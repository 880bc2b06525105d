#pragma once

// "Specify CGT Summary [Current holdings]": the assumed date of sale of every holding (today,
// or an earlier date for the holdings of that date), the capital gains period that follows
// from it, the scope, the tax rate and the taper options.

#include "CgtSummaryDialog.h"

class QRadioButton;
class TDateEdit;

class TCGTCurSumReportDlg : public TCgtSummaryDialog {
    Q_OBJECT
public:
    explicit TCGTCurSumReportDlg(QWidget* parent = nullptr);

protected:
    void FormActivate() override;
    void OKBtnClick() override;
    void SummaryStyleChange() override;

private:
    QWidget* CreateDateBox();
    void SumCurrentDateBtnClick();
    void SumEarlierDateBtnClick();
    void SumEntriesDateExit();
    void ShowDate(const std::string& date);
    void UpdateDateControls();
    void MarkPeriodChanged();
    void PeriodFromDate();
    void UpdateTaxRateBox();
    void ResetBoxClick();

    QRadioButton* sumCurrentDateBtn_ = nullptr;
    QRadioButton* sumEarlierDateBtn_ = nullptr;
    QLabel* lSummaryDate_ = nullptr;
    QLabel* sumEntriesDateText_ = nullptr;
    TDateEdit* sumEntriesDate_ = nullptr;
};
