#pragma once

// "Specify CGT Summary [Sales]": the sales of one tax year (or company year) chosen at the top,
// which also sets the capital gains period and the range, or of all dates or a chosen range;
// the scope, the tax rate and the taper options.

#include "CgtSummaryDialog.h"

class TDateRangeBox;

class TCGTHstSumReportDlg : public TCgtSummaryDialog {
    Q_OBJECT
public:
    explicit TCGTHstSumReportDlg(QWidget* parent = nullptr);

protected:
    void FormActivate() override;
    void OKBtnClick() override;
    void SummaryStyleChange() override;

private:
    QWidget* CreateYearBox();
    void SetYearCaptions();
    // "Changed" clears the year chosen at the top and shows the mark; nothing while the dialog
    // sets its own controls.
    void SetWarning(bool changed);
    void ApplySelectedYear();
    void SelectTaxYearBoxChange();
    void AllDatesBtnClick();
    void ChooseDatesBtnClick();
    void TaxYearBtnClick();
    void TaxYearBoxChange();
    void SetDateBoxContents();
    void UpdateTaxRateBox();
    void ResetBoxClick();

    QLabel* lSelectYear_ = nullptr;
    QComboBox* selectTaxYearBox_ = nullptr;
    TDateRangeBox* dateBox_;
    bool guard_ = false;
};
