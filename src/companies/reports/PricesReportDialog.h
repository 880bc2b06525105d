#pragma once

// "Specify Company Prices Report": the company whose prices are listed and the form of the
// list (dates only, comma separated, closing prices only).

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class TChartPricesReportDlg : public QDialog {
    Q_OBJECT
public:
    explicit TChartPricesReportDlg(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FormActivate();
    void DatesOnlyBoxClick();
    bool OKBtnClick();

    QLabel* lName_;
    QComboBox* chartName_;
    QCheckBox* datesOnlyBox_;
    QCheckBox* commaSeparatedBox_;
    QCheckBox* closingPricesBox_;
    QPushButton* okBtn_;
};
