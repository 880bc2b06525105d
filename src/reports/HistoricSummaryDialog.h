#pragma once

// "Specify Historic Summary": style, scope, grouping and the range of the sales: all dates, a
// chosen range, or one tax year (a company year for a company's portfolio).

#include "SummaryDialog.h"

class TDateRangeBox;

class THstSumReportDlg : public TSummaryDialog {
    Q_OBJECT
public:
    explicit THstSumReportDlg(QWidget* parent = nullptr);

protected:
    void FormActivate() override;
    void OKBtnClick() override;

private:
    void AllDatesBtnClick();
    void ChooseDatesBtnClick();
    void TaxYearBtnClick();
    void TaxYearBoxChange();
    void SetDateBoxContents();
    void ResetBoxClick();

    TDateRangeBox* dateBox_;
};
