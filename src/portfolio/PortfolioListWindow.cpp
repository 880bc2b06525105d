/*
 * Gives the portfolio's list windows their popup menu, their refresh through the portfolio switch,
 * the sort commands for dated entries and the loading of a security's name into a row.
 */
#include "PortfolioListWindow.h"

#include "CopyNamesDialog.h"
#include "DataGrid.h"
#include "FileKinds.h"
#include "Portfolio.h"
#include "PortfolioPopupMenu.h"
#include "PortfolioSwitch.h"

TPortfolioListWindow::TPortfolioListWindow(const char* formName, const std::string& title,
                                           const QString& label, QWidget* parent)
    : TListWindow(formName, KindPortfolio, title, label, parent),
      portPopup_(new TPortPopupMenu(this)) {
    kindPopup_ = portPopup_;
}

void TPortfolioListWindow::RefreshKindWindows() {
    TPortSwitch::Instance().RefreshAll();
}

void TPortfolioListWindow::AddDatedEntryItems() {
    AddEntryItems(
        {{"Edit_SortABC", "PopupSortName", "&Security", "Sort by &security", 'A', "Alt+F2"},
         {"Edit_SortDate", "PopupSortDate", "&Date", "Sort by &date", 'D', "Alt+F3"},
         {"Edit_SortRef", "PopupSortRef", "&Reference", "Sort by &reference", 'R', "Alt+F4"},
         {"Edit_SortMan", "PopupSortManually", "&Manually", "Sort &manually", 'M', ""}});
}

const TSecurityRec* TPortfolioListWindow::LoadSecurityName(int row, int securityNo) {
    const TSecurities& s = *CurrentPortfolio.Securities;
    // The number is checked before it is used as an index. One outside the table gives a blank
    // cell and nullptr, so callers must test the result before reading from it.
    const bool known = s.Valid(securityNo);
    const TSecurityRec* security = known ? &s.Records[static_cast<size_t>(securityNo)] : nullptr;
    mainGrid_->SetCellText(0, row, known ? security->Name.Str() : "");
    if (known) mainGrid_->SetCellMarkers(0, row, security->StopState, security->TargetState);
    return security;
}

void TPortfolioListWindow::CopyNamesFromFile(int mode) {
    LeaveSortMode();
    TCopyNamesDlg dialog(this);
    dialog.Mode = mode;
    if (dialog.exec() != QDialog::Accepted) return;
    // The count is taken after the dialog, so it includes the copied names, and one more row is
    // asked for as the blank one: 12 names give 13.
    LayOutGrid(EntryCount() + 1);
    AnnounceChange();
    RenewCommands();
}
