#pragma once

// The "Internet" page of "Options: Download": how the program reaches the internet (the
// existing connection, a dial-up connection, a proxy server) and how often it redials. It
// edits a copy of internet connection 1 and stores it when the page goes.

#include "ChildForm.h"
#include "DownloadSettings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class TOptDownDlg;

class TOptionsInternet : public TChildForm {
    Q_OBJECT
public:
    explicit TOptionsInternet(TOptDownDlg* host);
    ~TOptionsInternet() override;

    void StorePage();
    void FillConnectionList();
    void ApplyDialMode();

private:
    void Changed();
    void ApplyProxyState();

    TOptDownDlg* host_;
    TOptInternet working_;
    QComboBox* connectBox_;
    QRadioButton* dialNeverBtn_;
    QRadioButton* dialCanDoBtn_;
    QGroupBox* diallingGroup_;
    QSpinBox* attemptsEdit_;
    QSpinBox* delayEdit_;
    QCheckBox* useProxyBox_;
    QLineEdit* proxyAddressEdit_;
    QLineEdit* proxyPortEdit_;
    bool loading_ = false;
};
