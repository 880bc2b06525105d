// The general switch's tools: backup and restore, the program password, the welcome wizard and
// the operation and tax-rate options.

#include "GeneralSwitch.h"

#include <QMainWindow>

#include "BackupDialog.h"
#include "OperationOptionsDialog.h"
#include "PasswordDialogs.h"
#include "ProgramPassword.h"
#include "TaxRateOptionsDialog.h"

void TGenSwitch::ShowRestoreDialog() {
    TBackupDlg dialog(MainWindow.data(), true);
    dialog.exec();
}

void TGenSwitch::ShowBackupDialog() {
    TBackupDlg dialog(MainWindow.data(), false);
    dialog.exec();
}

bool TGenSwitch::AskProgramPassword() {
    if (!PasswordInUse()) return true;
    TEnterPasswordDlg dialog(MainWindow.data());
    return dialog.exec() == QDialog::Accepted;
}

void TGenSwitch::ShowPasswordOptions() {
    TSetPasswordDlg dialog(MainWindow.data());
    dialog.exec();
}

void TGenSwitch::ShowOperationOptions(int page) {
    TOptOperDlg dialog(MainWindow.data(), page);
    dialog.exec();
}

void TGenSwitch::ShowTaxRateOptions(int page) {
    TOptCostDlg dialog(MainWindow.data(), page);
    dialog.exec();
}
