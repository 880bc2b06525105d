/*
 * Ties the shared list window to the bank: it supplies the bank's popup menu, passes changes on to
 * the bank switch and copies names from another file.
 */
#include "BankListWindow.h"

#include "BankPopupMenu.h"
#include "BankSwitch.h"
#include "CopyNamesDialog.h"
#include "FileKinds.h"

TBankListWindow::TBankListWindow(const char* formName, const std::string& title,
                                 const QString& label, QWidget* parent)
    : TListWindow(formName, KindBank, title, label, parent), bankPopup_(new TBankPopupMenu(this)) {
    kindPopup_ = bankPopup_;
}

void TBankListWindow::RefreshKindWindows() {
    TBankSwitch::Instance().BankDataChanged();
}

void TBankListWindow::CopyFromAnotherFile(int mode) {
    const TRowHold hold = HoldRows();
    TCopyNamesDlg dialog(this);
    dialog.Mode = mode;
    if (dialog.exec() != QDialog::Accepted) {
        RenewCommands();
        return;
    }
    // What was copied stands at the end until it is sorted into the window's order.
    ResortFlag() = true;
    SortPending();
    // Sorting comes before the layout so that rows are laid out in the final order; the extra row
    // is the blank one for a new entry.
    LayOutGrid(EntryCount() + 1);
    AnnounceChange();
    RenewCommands();
}
