#include "InternetConnectDialog.h"

#include <QCheckBox>

TRasConnDlg::TRasConnDlg(QWidget* parent, TDialSettings settings, std::string logFolder,
                         TDialupPhonebook& phonebook)
    : TRunWindow(parent), run_(std::make_unique<TConnectRun>(
                              std::move(settings), std::move(logFolder), *this, phonebook)) {
    setObjectName(QStringLiteral("TRasConnDlg"));
    setWindowTitle(QStringLiteral("Connect to Internet"));
    if (auto* box = findChild<QCheckBox*>(QStringLiteral("ShowLogBox")))
        box->setText(QStringLiteral("Show event log"));
}

TRasConnDlg::~TRasConnDlg() = default;

void TRasConnDlg::RunShow(const std::string& dateText, const std::string& timeText) {
    run_->Show(dateText, timeText);
}

void TRasConnDlg::RunActivate() {
    run_->Activate();
}

void TRasConnDlg::RunDialProgress(int state, int error, const std::string& errorText) {
    run_->DialProgress(state, error, errorText);
}

void TRasConnDlg::RunTimer(TRunTimer timer) {
    run_->TimerFired(timer);
}

void TRasConnDlg::RunCancel() {
    run_->Cancel();
}

void TRasConnDlg::RunHide() {
    run_->Hide();
}
