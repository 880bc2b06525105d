/*
 * Builds a connect run around this window and hands the base run window a plain pointer to it;
 * connectRun_ keeps the ownership, and beyond that only captions and the object name are set.
 */
#include "InternetConnectDialog.h"

#include <QCheckBox>

TRasConnDlg::TRasConnDlg(QWidget* parent, TDialSettings settings, std::string logFolder,
                         TDialupPhonebook& phonebook)
    : TRunWindow(parent), connectRun_(std::make_unique<TConnectRun>(
                              std::move(settings), std::move(logFolder), *this, phonebook)) {
    SetRun(connectRun_.get());
    setObjectName(QStringLiteral("TRasConnDlg"));
    setWindowTitle(QStringLiteral("Connect to Internet"));
    if (auto* box = findChild<QCheckBox*>(QStringLiteral("ShowLogBox")))
        box->setText(QStringLiteral("Show event log"));
}

TRasConnDlg::~TRasConnDlg() = default;
