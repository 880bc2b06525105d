#pragma once

// "Set Currency": the currency name and symbols of the portfolio (mode 0: name, symbol and the
// symbol of the hundredth part) or of a bank file (mode 1: name and symbol). The caller fills
// Currency, shows it and copies it back on OK; each caller makes and frees its own.

#include <QDialog>

#include "PortfolioLists.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TCurrencyDlg : public QDialog {
    Q_OBJECT
public:
    explicit TCurrencyDlg(QWidget* parent = nullptr);
    ~TCurrencyDlg() override;

    int Mode = 0; // 0 portfolio, 1 bank
    TCurrencyRec Currency;

    void FormActivate();
    void OKBtnClick();
    void HelpBtnClick();
    void CurrencyNameExit();
    void CurrencySymbolExit();
    void CurrencySymbol2Exit();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* currencyName_;
    QLineEdit* currencySymbol_;
    QLabel* lCurrencySymbol2_;
    QLineEdit* currencySymbol2_;
    QPushButton* okBtn_;
    int helpContext_ = 3080;
};
