// The bank transactions window's add, edit and delete through the bank transaction dialog, a
// transfer's posting into the other bank file, and the balances dialog.

#include "BankTransactionsWindow.h"

#include "BalanceDialog.h"
#include "BankAccount.h"
#include "BankFigures.h"
#include "BankTransactionDialog.h"
#include "BankTransfer.h"
#include "DataGrid.h"
#include "FileKinds.h"
#include "SwitchServices.h"
#include "WindowPlace.h"

namespace {

TBankTransactions& Table() {
    return *BankAccount.Transactions;
}

} // namespace

void TEnterBankTransactions::Edit_AddEntryClick() {
    const TRowHold hold = HoldRows();
    if (Table().IsFull()) return;
    const int at = PlaceForNewEntry();
    TBankTransactionDlg& dlg = BankTransactionDlg();
    dlg.Mode = 0;
    TBankTransactions::ClearEntry(dlg.Entry);
    dlg.PrepareForEntry();
    const bool accepted = dlg.exec() == QDialog::Accepted;
    const bool transfer = accepted && dlg.IsTransfer();
    const int added = accepted ? AddEntry(at) : 0;
    if (added == 0) {
        MainGridLoadCells();
        RenewCommands();
        return;
    }
    ShowNewEntry(added);
    if (transfer) {
        // The transfer saved this file with the other: the windows follow, and nothing waits
        // to be saved.
        RefreshKindWindows();
        UpdateCaption();
    } else {
        AnnounceChange();
    }
    Reactivate();
}

int TEnterBankTransactions::AddEntry(int at) {
    const TBankTransactionDlg& dlg = BankTransactionDlg();
    // Checked before the entry goes in: a full file would drop it again at once, and its
    // amount must not stay in the balance.
    if (WouldDropNewEntry(Table(), at, dlg.Entry)) {
        ReportEntryPredatesFullFile(dlg.Entry);
        return 0;
    }
    if (dlg.IsTransfer())
        return MakeBankTransfer(at, dlg.Entry, dlg.TransferFile,
                                [] { return GenSwitch().SaveFile(KindBank); });
    return InsertBankEntry(Table(), at, dlg.Entry);
}

void TEnterBankTransactions::Edit_EditEntryClick() {
    const TRowHold hold = HoldRows();
    const int entry = hold.Entry();
    if (entry == 0) return;
    TBankTransactionDlg& dlg = BankTransactionDlg();
    dlg.Mode = 1;
    dlg.Entry = Table().At(entry);
    dlg.PrepareForEntry();
    // Closed on the entry it was given: the file is not changed.
    if (dlg.exec() != QDialog::Accepted || dlg.Entry == Table().At(entry)) return;
    ChangeBankEntry(Table(), entry, dlg.Entry);
    EntryChanged();
}

void TEnterBankTransactions::Edit_DeleteEntryClick() {
    const TRowHold hold = HoldRows();
    const int entry = hold.Entry();
    if (entry == 0) return;
    if (ConfirmDelete()) {
        TBankTransactionDlg& dlg = BankTransactionDlg();
        dlg.Mode = 2;
        dlg.Entry = Table().At(entry);
        dlg.PrepareForEntry();
        if (dlg.exec() != QDialog::Accepted) return;
    }
    Table().DeleteEntry(entry);
    Table().CountOlder();
    EntryDeleted(entry);
}

void TEnterBankTransactions::Edit_BalanceClick() {
    const TRowHold hold = HoldRows();
    TBalanceDlg dlg(ApplicationMainForm());
    dlg.Balances = BankBalances(Table());
    // Closed on the balance it was given: the file is not changed.
    if (dlg.exec() != QDialog::Accepted || dlg.Balances.Current == Table().Balance) return;
    Table().Balance = dlg.Balances.Current;
    EntryChanged();
}
