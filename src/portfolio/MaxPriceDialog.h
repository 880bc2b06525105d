#pragma once

// "Set Maximum Price": confirms or changes a security's maximum price achieved after a capital
// change. Made and freed by the caller.

#include <QDialog>

class TNumberEdit;
class QPushButton;

class TMaxPriceDlg : public QDialog {
    Q_OBJECT
public:
    explicit TMaxPriceDlg(QWidget* parent = nullptr);

    double CurrentMaximum = 0;
    // Proposed by the caller; what the user confirmed after OK.
    double NewMaximum = 0;

    void FormShow();
    void OKBtnClick();
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TNumberEdit* oldMaximumEdit_;
    TNumberEdit* newMaximumEdit_;
    QPushButton* okBtn_;
};
