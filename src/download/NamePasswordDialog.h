#pragma once

// "Enter Name and Password": the prompt for a dial-up connection's or a web site's user name
// and password. It can give up by itself after a time-out (a run nobody watches must go on);
// every key typed starts the time-out again.

#include <string>

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTimer;

class TRasPasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TRasPasswordDlg(QWidget* parent = nullptr);

    // Set by the caller.
    void SetPlace(const std::string& label, const std::string& place);
    void SetNameLabel(const std::string& label);
    void SetName(const std::string& name);
    int TimeOutMinutes = 0; // 0: no time-out

    // Read after ShowModal.
    std::string Name() const;
    std::string Password() const;
    bool SavePassword() const;
    bool TimedOut = false;

    void RestartTimeOut();
    void TimedOutTimerTimer();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* lWhere_;
    QLabel* lTxtWhere_;
    QLabel* lName_;
    QLineEdit* nameEdit_;
    QLineEdit* passEdit_;
    QCheckBox* savePasswordBox_;
    QTimer* timedOutTimer_;
};
