#pragma once

// "Enter Bank Transactions": the window over the transactions of the open bank file, one grid
// row each and a blank row for a new one. It adds, edits and deletes them through the bank
// transaction dialog (a transfer also posts its opposite entry into the other bank file),
// sorts them or orders them by hand, sets the opening and current balances, and shows the
// balance after the highlighted entry in the status bar. The bank switch creates it (tag 301).

#include "BankListWindow.h"

class TBankTransactions;

constexpr int BankTransactionsWindowTag = 301;

class TEnterBankTransactions : public TBankListWindow {
    Q_OBJECT
public:
    explicit TEnterBankTransactions(QWidget* parent = nullptr);

    // ---- Commands ----
    void Edit_AddEntryClick() override;
    void Edit_EditEntryClick() override;
    void Edit_DeleteEntryClick() override;
    void ReportBtnClick() override;
    void Edit_CopyFromFileClick();
    void Edit_BalanceClick();

protected:
    void DefineColumns() override;
    void LoadEntry(int row, int entry) override;
    void RenewStatus(int entry) override;
    void RefreshKindWindows() override;

private:
    void CreateCommands();
    // Adds the dialog's entry at the place made for it; a transfer also writes the other file
    // and saves this one. The entry's position; 0 when nothing was added.
    int AddEntry(int at);
};
