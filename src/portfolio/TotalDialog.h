#pragma once

// "Total": edits a running total, the total of dealing costs (mode 0) from the transactions
// window or the total of dividends (mode 1) from the dividends window. Made and freed by the
// caller.

#include <string>

#include <QDialog>

class QLabel;
class QPushButton;
class TNumberEdit;

class TTotalDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTotalDlg(QWidget* parent = nullptr);

    int Mode = 0; // 0 dealing costs, 1 dividends
    std::string CurrencySymbol;
    double Amount = 0;

    void FormActivate();
    void AmountEditExit();
    void OKBtnClick();
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* lAmount_;
    QLabel* lCurrency_;
    TNumberEdit* amountEdit_;
    QPushButton* okBtn_;
    int helpContext_ = 3124;
};
