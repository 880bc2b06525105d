#pragma once

// "Specify Bank Transactions Report": what the bank transactions report lists (one category or
// all, all dates, a tax year or a chosen range) and whether it shows column totals and the
// reference column. It works on copies of the choices and writes them into the bank
// report's choices on OK only; Cancel leaves them as they were. Made for each use.

#include <string>

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class TDateRangeBox;

class TBankReportDlg : public QDialog {
    Q_OBJECT
public:
    explicit TBankReportDlg(QWidget* parent = nullptr);

    QCheckBox* ResetBox() const { return resetBox_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FormActivate();
    bool AtPresets() const;
    void UntickReset();
    void ResetBoxClick();
    void AllDatesBtnClick();
    void ChooseDatesBtnClick();
    void TaxYearBtnClick();
    bool OKBtnClick();

    // The dialog's copies of the report's dates and tax year.
    std::string fromText_;
    std::string toText_;
    int taxYear_ = 0;
    QComboBox* categoryList_;
    TDateRangeBox* dateBox_;
    QCheckBox* totalsBox_;
    QCheckBox* referenceBox_;
    QCheckBox* resetBox_;
    QPushButton* okBtn_;
};
