#pragma once

// "Account Balances": the opening and current balances of the open bank file, either of which
// the user sets; the receipts and payments listed lie between them. The caller fills Balances
// and, on OK, takes its current balance as the balance total. Made for each use.

#include <QDialog>

#include "BankFigures.h"

class QPushButton;
class TNumberEdit;

class TBalanceDlg : public QDialog {
    Q_OBJECT
public:
    explicit TBalanceDlg(QWidget* parent = nullptr);
    ~TBalanceDlg() override;

    TBankBalances Balances;

    void OpeningEditExit();
    void CurrentEditExit();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowBalances();

    TNumberEdit* openingEdit_;
    TNumberEdit* currentEdit_;
    TNumberEdit* receiptsEdit_;
    TNumberEdit* paymentsEdit_;
    QPushButton* okBtn_;
};
