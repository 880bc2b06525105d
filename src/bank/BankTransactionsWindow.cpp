/*
 * Fits the general list window to the bank transactions by supplying the table access, commands,
 * columns and row contents that its base class works with. The constructor hands over the table as
 * a set of small functions, then builds the commands and the grid. Rows are filled one entry at a
 * time by LoadEntry, which splits the signed amount into a debit and a credit column. The
 * highlighted entry also decides which balance RenewStatus shows. Sort letters tie the grid
 * columns to the menu's sort commands and must agree in both places.
 */
#include "BankTransactionsWindow.h"

#include <cmath>

#include <QAction>
#include <QMenu>
#include <QToolBar>

#include "BankAccount.h"
#include "BankFigures.h"
#include "BankPopupMenu.h"
#include "BankSwitch.h"
#include "CopyNamesDialog.h"
#include "DataGrid.h"
#include "MdiWindows.h"
#include "SwitchServices.h"

namespace {

// The pointer is followed anew on each call, so the window keeps no reference to a table of its
// own.
TBankTransactions& Table() {
    return *BankAccount.Transactions;
}

// The values are the grid's column numbers. A new column also needs the count in DefineColumns
// raised and a place in LoadEntry.
enum TColumn { CategoryCol, DescriptionCol, DateCol, DebitCol, CreditCol, ReferenceCol };

// The letters are those CreateCommands gives to the sort commands: a click on the Date heading and
// the Date menu item both mean 'D'. Columns without an order give 0, and these are the ones
// DefineColumns marks unsortable. Manual order, 'M', has no column.
char ColumnOrder(int column) {
    switch (column) {
    case DescriptionCol:
        return 'A';
    case DateCol:
        return 'D';
    case ReferenceCol:
        return 'R';
    default:
        return 0;
    }
}

} // namespace

TEnterBankTransactions::TEnterBankTransactions(QWidget* parent)
    : TBankListWindow("TEnterBankTransactions", "Enter Bank Transactions",
                      QStringLiteral("Bank Transactions:"), parent) {
    setProperty("helpContext", 3310);
    // The sort state and the needs-sort flag are handed out by reference, so the base class can
    // change them in the table itself. The entry number also goes by reference, which lets a sort
    // or a swap hand back a new position.
    table_ = {[] { return Table().Count; },
              MaxBankEntries,
              []() -> TSortState& { return Table().SortState; },
              []() -> bool& { return Table().NeedsSort; },
              [](int& entry) { Table().SortEntries(entry); },
              [](int& entry, int other) { Table().SwapEntries(entry, other); },
              ColumnOrder};
    CreateCommands();
    // DefineColumns is virtual, and a base constructor could not reach this class's version, so it
    // is called here.
    DefineColumns();
}

void TEnterBankTransactions::CreateCommands() {
    AddButtons(
        toolbar_,
        {{"AddBtn", "Add", [this] { Edit_AddEntryClick(); }, "Add new transaction"},
         {"EditBtn", "Edit", [this] { Edit_EditEntryClick(); }, "Edit existing transaction"},
         {"DeleteBtn", "Delete", [this] { Edit_DeleteEntryClick(); },
          "Delete existing transaction"},
         {"CopyBtn", "Copy", [this] { Edit_CopyFromFileClick(); },
          "Copy transactions from another file"},
         {"SortBtn", "Sort", [this] { SortBtnClick(); },
          "Sort entries [click here, then column heading]"},
         {"UpBtn", "Up", [this] { Edit_RaiseClick(); }, "Move highlighted entry up one"},
         {"DownBtn", "Down", [this] { Edit_LowerClick(); }, "Move highlighted entry down one"},
         {"BalanceBtn", "Balance", [this] { Edit_BalanceClick(); },
          "Set opening and closing balances"},
         {"ReportBtn", "Report", [this] { ReportBtnClick(); }, "Report of bank transactions"}});
    AddEntryItems(
        {{"Edit_SortABC", "PopupSortName", "&Description", "Sort by &description", 'A', "Alt+F2"},
         {"Edit_SortDate", "PopupSortDate", "&Date", "Sort by &date", 'D', "Alt+F3"},
         {"Edit_SortRef", "PopupSortRef", "&Reference", "Sort by &reference", 'R', ""},
         {"Edit_SortMan", "PopupSortManually", "&Manually", "Sort &manually", 'M', ""}});
    editMenu_->addSeparator();
    AddItems({{"Edit_CopyFromFile", "PopupCopy", "Co&py from another file...",
               "Co&py from another file...", [this] { Edit_CopyFromFileClick(); }, ""},
              {"Edit_Balance", "PopupBalance", "Account &balances...", "Account &balances...",
               [this] { Edit_BalanceClick(); }, ""}});
    FinishPopup(0);
}

// ---- The table and its columns ----

void TEnterBankTransactions::DefineColumns() {
    TDataGrid& g = *mainGrid_;
    SetListColumns(g, 6);
    g.SetStringColumn(CategoryCol, 7, "Category", 'L');
    g.SetColumnUnsortable(CategoryCol);
    g.SetStringColumn(DescriptionCol, 24, "Description", 'L');
    g.SetDateColumn(DateCol, "Date", 'C');
    // Debit and credit are one signed amount in the table. Neither column has an order of its own,
    // so both are unsortable.
    g.SetRealColumn(DebitCol, 13, 2, "Debit  ", 'R');
    g.SetColumnUnsortable(DebitCol);
    g.SetRealColumn(CreditCol, 13, 2, "Credit  ", 'R');
    g.SetColumnUnsortable(CreditCol);
    g.SetStringColumn(ReferenceCol, 16, "Reference", 'L');
    for (const int col : {DescriptionCol, DateCol, ReferenceCol})
        g.SetColumnSortable(col);
}

void TEnterBankTransactions::LoadEntry(int row, int entry) {
    TDataGrid& g = *mainGrid_;
    const TBankEntry& e = Table().At(entry);
    const TBankCategories& categories = *BankAccount.Categories;
    // A category number above the count leaves the cell blank instead of reading past the list.
    // Number 0 passes the test and takes its name from At(0).
    g.SetCellText(CategoryCol, row,
                  e.Category <= categories.Count ? categories.At(e.Category).ShortName.Str() : "");
    g.SetCellText(DescriptionCol, row, e.Description.Str());
    g.SetCellIndented(DateCol, row, e.DateText.Str());
    // Both amount cells are written for each entry, the unused one with empty text, so that
    // nothing stays behind from an entry shown in that row before. An amount of -12.5 fills only
    // the debit cell; 0 goes to the credit cell, unlike in the dialog, where it shows as a debit.
    if (e.Amount < 0)
        g.SetCellNumber(DebitCol, row, std::fabs(e.Amount));
    else
        g.SetCellText(DebitCol, row, "");
    if (e.Amount >= 0)
        g.SetCellNumber(CreditCol, row, e.Amount);
    else
        g.SetCellText(CreditCol, row, "");
    g.SetCellText(ReferenceCol, row, e.Reference.Str());
}

// ---- Order ----

// ---- Status and changes ----

void TEnterBankTransactions::RenewStatus(int entry) {
    // Only the active window may write the status text, or a refresh in the background would
    // replace what another window shows. On the blank row entry is 0, and the last position stands
    // in for it, which gives the full balance.
    if (!IsActiveForm(this)) return;
    const TBankTransactions& t = Table();
    GenSwitch().ShowBalanceText(
        BalanceText(BalanceAfter(t, entry > 0 ? entry : t.Count), t.CurrencySymbol.View()));
}

void TEnterBankTransactions::RefreshKindWindows() {
    TBankListWindow::RefreshKindWindows();
    // The portfolio reports show the associated bank files' balances.
    PortSwitch().RefreshReports(false);
}

void TEnterBankTransactions::ReportBtnClick() {
    TBankSwitch::Instance().ShowTransactionsReport(true);
}

void TEnterBankTransactions::Edit_CopyFromFileClick() {
    CopyFromAnotherFile(CopyBankTransactions);
}
