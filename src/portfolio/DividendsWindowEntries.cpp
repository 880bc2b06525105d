// The dividends window's add, edit and delete through the dividend dialog, with the change they
// announce; and its report, chart and total of dividends.

#include "DividendsWindow.h"

#include <QAction>

#include "BankSwitch.h"
#include "CompanySwitch.h"
#include "DataGrid.h"
#include "DividendDialog.h"
#include "FileKinds.h"
#include "Globals.h"
#include "ListReports.h"
#include "MessageBox.h"
#include "Portfolio.h"
#include "PortfolioSwitch.h"
#include "SwitchServices.h"
#include "TotalDialog.h"

namespace {

TDividends& Table() {
    return *CurrentPortfolio.Dividends;
}

// The text quotes the deletion date now in force, so the user can see how far it has to be moved.
void ReportDividendsFull() {
    ShowTaskMessage("Portfolio File Full",
                    "There is no room to enter more dividends in this file.\r\rThe maximum "
                    "number is " +
                        std::to_string(MaxDividends) + "." + "\r\r" +
                        "You can either delete some old dividends manually" +
                        " or do it automatically." + "\r\r" +
                        "To do it automatically, go to Options | Operation | Deletion dates" +
                        " and set 'OK to delete dividends entered before' to" +
                        " a date later than your earliest dividends." + "\r\r" +
                        "That date is currently set to " + Table().DeletionDate.Str() + ".",
                    true, mbOK, mtWarning);
}

} // namespace

void TEnterDividends::AnnounceBankChange() {
    // Nothing is announced while FilesReloaded is set, although the postings still call this
    // method.
    if (FilesReloaded) return;
    TBankSwitch::Instance().BankDataChanged();
    GenSwitch().FileChanged(KindBank);
}

void TEnterDividends::Edit_AddEntryClick() {
    const TRowHold hold = HoldRows();
    // Entries counted in OlderCount do not use up room: adding is refused once Count less
    // OlderCount reaches MaxDividends.
    if (Table().Count >= MaxDividends + Table().OlderCount) {
        ReportDividendsFull();
        return;
    }
    // The place is settled before the dialog opens, and the store inserts at that place
    // afterwards.
    const int at = PlaceForNewEntry();
    TDividendDlg& dlg = DividendDlg();
    dlg.Mode = 0;
    // The dialog is obtained by reference and can still hold the last dividend shown, so both the
    // record and its links are emptied.
    TDividends::ClearEntry(dlg.Dividend);
    dlg.Links = TDividendLinks{};
    dlg.SetupDialog();
    if (dlg.exec() != QDialog::Accepted) {
        MainGridLoadCells();
        return;
    }
    // A result of 0 means the store added nothing. That ends like a cancelled dialog, with the
    // cells loaded again; any other result is the entry number passed on to EntryAdded.
    const int n = store_.Add(at, dlg.Dividend, dlg.Links);
    if (n == 0) {
        MainGridLoadCells();
        return;
    }
    EntryAdded(n);
}

void TEnterDividends::Edit_EditEntryClick() {
    const TRowHold hold = HoldRows();
    const int entry = hold.Entry();
    if (entry == 0) return;
    TDividendDlg& dlg = DividendDlg();
    dlg.Mode = 1;
    // The dialog works on a copy, so the table keeps its record until store_.Edit is given the new
    // one.
    dlg.Dividend = Table().At(entry);
    dlg.Links = TDividendStore::FindLinks(dlg.Dividend);
    store_.RememberPostings(dlg.Dividend);
    dlg.SetupDialog();
    // Both snapshots are taken after SetupDialog, so that anything the setup alters in the record
    // or links is not mistaken for a change by the user.
    const TDividendRec before = dlg.Dividend;
    // The test below runs from left to right: store_.Edit is reached only for an accepted dialog
    // with a real difference, and its refusal is treated like a cancel.
    const TDividendLinks linksBefore = dlg.Links;
    // Closed on the dividend it was given: the file is not changed.
    if (dlg.exec() != QDialog::Accepted || (dlg.Dividend == before && dlg.Links == linksBefore) ||
        !store_.Edit(entry, dlg.Dividend, dlg.Links)) {
        RenewCommands();
        return;
    }
    EntryChanged();
}

void TEnterDividends::Edit_DeleteEntryClick() {
    const TRowHold hold = HoldRows();
    const int entry = hold.Entry();
    if (entry == 0) return;
    TDividendDlg& dlg = DividendDlg();
    dlg.Dividend = Table().At(entry);
    dlg.Links = TDividendStore::FindLinks(dlg.Dividend);
    // As for an edit, the postings are remembered from the record while it is still in the table.
    store_.RememberPostings(dlg.Dividend);
    if (!ConfirmedInDialog(dlg)) return;
    // The record goes first, with the links found above; EntryDeleted then gets the number the
    // entry had.
    store_.Delete(entry, dlg.Links);
    EntryDeleted(entry);
}

// The report lists the highlighted dividend's security, or every one from the blank row. The
// security is taken before the report shows: leaving the window for it sorts the rows.
void TEnterDividends::ReportBtnClick() {
    const int entry = HighlightedEntry();
    const int security = entry > 0 ? Table().At(entry).SecurityNo : 0;
    TPortSwitch& port = TPortSwitch::Instance();
    port.ShowDividendsReport(Find("ReportBtn"));
    port.ListSecurity(TagDividendsList, security);
}

void TEnterDividends::ChartBtnClick() {
    TCompSwitch::Instance().PlotCurrentSecurity();
}

void TEnterDividends::Edit_TotalDividendsClick() {
    TTotalDlg dlg(this);
    dlg.Mode = 1;
    dlg.CurrencySymbol = CurrentPortfolio.Currencies->MainSymbol();
    dlg.Amount = Table().DividendsTotal;
    // An accepted but unchanged amount also leaves here, so that no change is announced for it.
    if (dlg.exec() != QDialog::Accepted || dlg.Amount == Table().DividendsTotal) return;
    Table().DividendsTotal = dlg.Amount;
    AnnounceChange();
    RenewCommands();
}
