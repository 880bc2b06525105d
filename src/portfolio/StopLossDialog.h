#pragma once

// "Stop loss details": how a security's stop loss is set: none, a fixed price, or a percentage
// below the maximum price reached. The caller copies the security's details in, shows the
// dialog and on OK writes them back. The Portfolio Update window keeps one instance for the
// run; the transactions window makes its own.

#include <QDialog>

#include "Securities.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TNumberEdit;

class TStopLossDlg : public QDialog {
    Q_OBJECT
public:
    explicit TStopLossDlg(QWidget* parent = nullptr);

    TSecurityStopDetails Details;

    // Applies a method to the details held, as choosing it in the list does.
    void SetMethod(int method);

    void FormShow();
    void FormHide();
    void OKBtnClick();
    void HelpBtnClick();
    void MethodBoxChange();
    void FixedEditExit();
    void PercentEditExit();
    void MaxEditExit();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ShowAmounts();
    void SetLayout();

    QComboBox* methodBox_;
    QLabel* securityName_;
    QGroupBox* detailsBox_;
    TNumberEdit* fixedEdit_;
    TNumberEdit* percentEdit_;
    TNumberEdit* maxEdit_;
    QWidget* fixedRow_;
    QWidget* percentRows_;
    QPushButton* okBtn_;
};

// The Portfolio Update window's run-long instance, made on first use.
TStopLossDlg& StopLossDlg();
