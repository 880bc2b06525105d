/*
 * Fills the Entries and Reports submenus and sends each choice to the bank switch. An item's
 * number links its caption, its place and its case in ItemClick, so a new item needs the same
 * number in all three; a number without a case does nothing.
 */
#include "BankPopupMenu.h"

#include "BankSwitch.h"

TBankPopupMenu::TBankPopupMenu(QWidget* owner) : TGeneralPopupMenu(owner) {
    Caption(0, "&Transactions", "PopupBankTransactions");
    Caption(1, "&Categories", "PopupBankCategories");
    Caption(3, "&Currency...", "PopupBankCurrency");
    Place(Entries, {0, 1, -1, 3});
    Caption(26, "&Transactions", "PopupBankTransactionsReport");
    Caption(27, "&Categories", "PopupBankCategoriesReport");
    Place(Reports, {26, 27});
}

void TBankPopupMenu::ItemClick(int n) {
    TBankSwitch& bank = TBankSwitch::Instance();
    switch (n) {
    case 0:
        bank.ShowTransactionsWindow();
        break;
    case 1:
        bank.ShowCategoriesWindow();
        break;
    case 3:
        bank.ChooseCurrency();
        break;
    case 26:
        bank.ShowTransactionsReport();
        break;
    case 27:
        bank.ShowCategoriesReport();
        break;
    default:
        break;
    }
}
