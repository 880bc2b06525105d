#pragma once

// "Adjust Company Prices": rewrites one name's past prices after a scrip or rights issue, a part
// payment, a consolidation or by a plain multiplier, so that its history compares with the
// prices after the change.

#include <array>

#include <QDialog>

#include "ControlDeclarations.h"

class TAdjustmentsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAdjustmentsDlg(QWidget* parent = nullptr);

    // How long " Done " shows before the dialog closes; tests set 0.
    static int CloseDelayMs;

    // Lays the details group out for the chosen kind of change.
    void SetAdjustmentBoxes();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FormShow();
    int Kind() const;
    // The first missing answer takes the focus; true when every answer is there.
    bool Complete();
    void OKBtnClick();

    std::array<QRadioButton*, 5> kindBtns_{};
    QComboBox* nameBox_;
    QGroupBox* details_;
    QLabel* newSharesLabel_;
    QLabel* oldSharesLabel_;
    QLabel* dateLabel_;
    std::array<QWidget*, 5> rows_{}; // issue price, new shares, old shares, payment, multiplier
    TNumberEdit* newShares_;
    TNumberEdit* oldShares_;
    TNumberEdit* issuePrice_;
    TNumberEdit* partPay_;
    TNumberEdit* multiplier_;
    TDateEdit* adjustDate_;
    QGroupBox* viewBox_;
    QLineEdit* viewDate_;
    QPushButton* okBtn_;
};
