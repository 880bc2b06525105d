#pragma once

// "Specify CGT Summary [Sales]": the sales of one tax year (or company year) chosen at the top,
// which also sets the capital gains period and the range, or of all dates or a chosen range;
// the scope, the tax rate and the taper options.

#include "CgtSummaryDialog.h"

class QRadioButton;
class TDateEdit;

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
    QWidget* CreateDateBox();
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
    void ShowDates();
    void DateFromExit();
    void DateToExit();
    void UpdateTaxRateBox();
    void ResetBoxClick();

    QLabel* lSelectYear_ = nullptr;
    QComboBox* selectTaxYearBox_ = nullptr;
    QRadioButton* allDatesBtn_ = nullptr;
    QRadioButton* chooseDatesBtn_ = nullptr;
    QRadioButton* taxYearBtn_ = nullptr;
    QComboBox* taxYearBox_ = nullptr;
    QLabel* lDateFrom_ = nullptr;
    QLabel* lDateTo_ = nullptr;
    TDateEdit* dateFrom_ = nullptr;
    TDateEdit* dateTo_ = nullptr;
    QLabel* dateFromText_ = nullptr;
    QLabel* dateToText_ = nullptr;
    bool guard_ = false;
};
