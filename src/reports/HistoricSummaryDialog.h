#pragma once

// "Specify Historic Summary": style, scope, grouping and the range of the sales: all dates, a
// chosen range, or one tax year (a company year for a company's portfolio).

#include "SummaryDialog.h"

class QLabel;
class QRadioButton;
class TDateEdit;

class THstSumReportDlg : public TSummaryDialog {
    Q_OBJECT
public:
    explicit THstSumReportDlg(QWidget* parent = nullptr);

protected:
    void FormActivate() override;
    void OKBtnClick() override;

private:
    QWidget* CreateDateBox();
    void SetYearCaptions();
    void ShowDates();
    void AllDatesBtnClick();
    void ChooseDatesBtnClick();
    void TaxYearBtnClick();
    void TaxYearBoxChange();
    void SetDateBoxContents();
    void HstSumDateFromExit();
    void HstSumDateToExit();
    void ResetBoxClick();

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
};
