// The transactions window's add, edit and delete, with the questions they ask and the change
// they announce; and its reports, chart and total of dealing costs.

#include "TransactionsWindow.h"

#include <QAction>

#include "BankSwitch.h"
#include "CompanySwitch.h"
#include "DataGrid.h"
#include "FileKinds.h"
#include "Globals.h"
#include "ListReports.h"
#include "MaxPriceDialog.h"
#include "MessageBox.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "PortfolioSwitch.h"
#include "ReportChoices.h"
#include "ShareTotals.h"
#include "StopLossDialog.h"
#include "SwitchServices.h"
#include "TakeoverDialog.h"
#include "TotalDialog.h"
#include "TransactionDialog.h"
#include "TransactionEntry.h"
#include "Win1252.h"

namespace {

TTransactions& Table() {
    return *CurrentPortfolio.Transactions;
}

// Null for a number the security table does not accept, so each caller tests it first. The pointer
// leads into the table itself: a write through it, as in OfferMaximumPrice, changes the open
// portfolio.
TSecurityRec* SecurityOf(int n) {
    TSecurities& s = *CurrentPortfolio.Securities;
    return s.Valid(n) ? &s.Records[static_cast<size_t>(n)] : nullptr;
}

// The two types whose entry carries successor records from the takeover dialog. The lower-case k
// and e, which RefuseEdit turns away, are the results of such events and do not count here.
bool IsEvent(char type) {
    return type == 'K' || type == 'E';
}

// A stop-loss method is in force for the portfolio.
bool StopLossInForce() {
    // With one setting for all files the shared method decides, otherwise the portfolio's own
    // kind; zero means none in either case.
    return PortStop.SameForAllFiles ? PortStop.Method > 0
                                    : CurrentPortfolio.Securities->StopKind > 0;
}

void Inform(const std::string& heading, const std::string& text) {
    ShowTaskMessage(heading, text, true, mbOK, mtInformation);
}

} // namespace

// ---- Messages and questions ----

void TEnterTransactions::WarnOfLaterTransfer(const TTransactionRec& rec, const char* operation) {
    // Silent unless the same security has a type T entry after this date. It only informs: the
    // caller carries on afterwards, and the operation is the verb put into the sentence.
    if (!Table().HasTypeAfter('T', rec.SecurityNo, rec.DateValue)) return;
    ShowTaskMessage("Transaction Predates Transfer",
                    std::string("This transaction predates a transfer of shares to another "
                                "file.\r\rIf you ") +
                        operation + " this entry, it may affect the details of the transfer." +
                        "\r\r" + "Please check the details of any transfers in this file and the " +
                        "destination files after this operation.",
                    true, mbOK, mtWarning);
}

// True once the user has been told why the entry is locked; the edit then stops before it touches
// the shared dialog. Edit_DeleteEntryClick does not ask this, as two of the messages tell the user
// to delete the entry instead.
bool TEnterTransactions::RefuseEdit(const TTransactionRec& rec) {
    const char type = rec.TypeLetter;
    // A filled transfer mark locks an entry of any type, not only type t. BankFile names the donor
    // portfolio in these entries, hence the portfolio extension added to it.
    if (type == 't' || !rec.TransferMark.empty()) {
        Inform("Share Transfer",
               "This transaction shows a transfer of shares from another Portfolio.\r\rYou cannot "
               "edit it. If it is wrong then delete it and/or edit/delete the transfer itself in "
               "the donor Portfolio [" +
                   FileNameText(rec.BankFile.Str() + "." + KindsTable.Extension[KindPortfolio]) +
                   "]." + "\r\r" +
                   "[ The transaction Type for the transfer in the donor Portfolio will "
                   "be T. ]");
        return true;
    }
    if (type == 'e') {
        Inform("Company Demerger",
               "This transaction denotes that this security was demerged from another.\r\rYou "
               "cannot edit it. If it is wrong then edit the demerger itself.\r\r[ The "
               "transaction type for the demerger will be E. ]");
        return true;
    }
    if (type == 'k') {
        Inform("Company Takeover",
               "This transaction is the result of a takeover of another company.\r\rYou cannot "
               "edit it. If it is wrong then edit the takeover itself.\r\r[ The transaction type "
               "for the takeover will be K. ]");
        return true;
    }
    if (type == 'X') {
        const std::string text =
            "This transaction records a change in the security name.\r\rThe old name was: " +
            rec.OldName.Str() + "\r\r" + "You cannot edit it. If it is wrong then delete this " +
            "transaction " + "and the security will revert to its original name." + "\r\r" +
            "You can then add a revised entry.";
        // The fixed words take 226 characters, so an old name of up to 24 fits whole; a longer one
        // costs the end of the advice, not the name.
        Inform("Name Change", text.substr(0, 250));
        return true;
    }
    return false;
}

void TEnterTransactions::OfferStopLoss(int security) {
    TSecurityRec* rec = SecurityOf(security);
    // With no shares held there is no stop to reset, so nothing is asked.
    if (rec == nullptr || rec->NumberHeld <= 0 || !StopLossInForce()) return;
    if (ShowTaskMessage("Reset Stop Loss", "Do you want to reset the stop loss?", true, mbYesNo,
                        mtConfirmation) != mrYes)
        return;
    TStopLossDlg dlg(this);
    // The dialog works on its own copy of the details. They return to the table only on OK, and
    // the stop is checked after that so that the check sees the new values.
    CurrentPortfolio.Securities->GetDetails(security, dlg.Details);
    if (dlg.exec() != QDialog::Accepted) return;
    CurrentPortfolio.Securities->SetDetails(security, dlg.Details);
    CurrentPortfolio.Securities->CheckStopLoss(security);
}

void TEnterTransactions::OfferMaximumPrice(int security, char type, double ratio, double price) {
    TSecurityRec* rec = SecurityOf(security);
    if (rec == nullptr || rec->NumberHeld <= 0) return;
    if (ShowTaskMessage("Reset Maximum Price", "Do you want to reset the maximum price achieved?",
                        true, mbYesNo, mtConfirmation) != mrYes)
        return;
    TMaxPriceDlg dlg(this);
    dlg.CurrentMaximum = rec->MaxPrice;
    // A type P entry raises the maximum by its price, the other types scale it by the old holding
    // over the new. From a maximum of 3.00, a P entry at 0.50 proposes 3.50 and a ratio of 0.8
    // proposes 2.40. The value is read back from the dialog and stored only on OK.
    dlg.NewMaximum = type == 'P' ? rec->MaxPrice + price : rec->MaxPrice * ratio;
    if (dlg.exec() == QDialog::Accepted) rec->MaxPrice = dlg.NewMaximum;
}

void TEnterTransactions::AnnounceBankChange() {
    // While FilesReloaded is set nothing is announced; otherwise the bank switch hears of the new
    // data before the bank file is reported as changed.
    if (FilesReloaded) return;
    TBankSwitch::Instance().BankDataChanged();
    GenSwitch().FileChanged(KindBank);
}

// ---- The dialogs ----

bool TEnterTransactions::RunDialog(char type) {
    // For an event the dialog's own button handlers run in place of exec, yet the answer is still
    // read from the transaction dialog. Callers set its result to 0 beforehand, or an earlier OK
    // could pass for this one.
    TTransactionDlg& dlg = TransactionDlg();
    if (type == 'E')
        dlg.DemergerBtnClick();
    else if (type == 'K')
        dlg.TakeoverBtnClick();
    else
        dlg.exec();
    return dlg.result() == QDialog::Accepted;
}

// ---- Add ----

void TEnterTransactions::Edit_AddEntryClick() {
    // Kept in a local so that it lasts while the dialogs are open and ends on each early return
    // too.
    const TRowHold hold = HoldRows();
    if (EntryCount() >= MaxTransactions) {
        ReportTransactionsFull();
        return;
    }
    // In manual order the entry goes where the highlighted row is; in any other it is appended
    // and takes its sorted place later.
    const bool manual = Table().SortState.Letter == 'M';
    // With 10 entries and the fourth highlighted, manual order inserts at 4 and any other order
    // appends at 11. Manual order with no entry highlighted appends as well.
    const int at = manual && HighlightedEntry() > 0 ? HighlightedEntry() : EntryCount() + 1;
    if (!manual) mainGrid_->GotoEntry(EntryCount() + 1);

    TTransactionDlg& dlg = TransactionDlg();
    dlg.Mode = 0;
    TTransactions::ClearEntry(dlg.Transaction);
    dlg.EditPosition = 0;
    // Successor records left by an earlier takeover or demerger would otherwise be stored with
    // this entry.
    MergeTakeDlg().Records.ClearNewRecs();
    dlg.setResult(0);
    dlg.Prepare();
    if (dlg.exec() != QDialog::Accepted) {
        if (manual) MainGridLoadCells();
        return;
    }
    const TTransactionRec rec = dlg.Transaction;
    WarnOfLaterTransfer(rec, "add");
    // The holding must be read before store_->Add, because both ratios compare it with the state
    // after the entry. For type C the shares come on top: 100 held and 25 more give 100/125 = 0.8.
    // For type N they are the new whole: 100 held and 200 after give 0.5. Without a positive
    // divisor the ratio stays 1.
    const TSecurityRec* security = SecurityOf(rec.SecurityNo);
    const double held = security != nullptr ? security->NumberHeld : 0;
    double ratio = 1.0;
    if (rec.TypeLetter == 'C' && held + rec.Shares > 0) ratio = held / (held + rec.Shares);
    if (rec.TypeLetter == 'N' && rec.Shares > 0) ratio = held / rec.Shares;

    TSuccessorRecs successors;
    for (TTransactionRec& r : successors)
        TTransactions::ClearEntry(r);
    // For other types the store receives cleared records, which stand for no successors.
    if (IsEvent(rec.TypeLetter)) successors = MergeTakeDlg().Records.NewRecs;
    const int n = store_->Add(at, rec, successors);
    // Zero means that nothing was added, so the grid is only loaded again and no change is
    // announced.
    if (n == 0) {
        MainGridLoadCells();
        return;
    }
    // This is still the number from before the entry, so a first purchase brings no questions. The
    // offers look up the holding again for themselves.
    if (held > 0) {
        OfferStopLoss(rec.SecurityNo);
        if (rec.TypeLetter == 'C' || rec.TypeLetter == 'N' || rec.TypeLetter == 'P')
            OfferMaximumPrice(rec.SecurityNo, rec.TypeLetter, ratio, rec.Price);
    }
    // Appended, the blank row stays highlighted; inserted by hand, the new entry is.
    const int count = EntryCount();
    // At MaxTransactions no further row may follow, so the last entry is highlighted in place of
    // the blank row.
    LayOutGrid(manual ? at : (count < MaxTransactions ? count + 1 : count));
    AnnounceChange();
    RenewCommands();
    ShareTotals().RecalcAll(99999, 0);
}

// ---- Edit ----

void TEnterTransactions::Edit_EditEntryClick() {
    const TRowHold hold = HoldRows();
    // Two numbers are in play: the position addresses the record in the table, while
    // HighlightedEntry is the grid row to return to. They can differ, so one must not be used for
    // the other.
    const int position = HighlightedPosition();
    if (position == 0) return;
    const TTransactionRec start = Table().At(position);
    if (RefuseEdit(start)) return;
    WarnOfLaterTransfer(start, "edit");

    TTransactionDlg& dlg = TransactionDlg();
    dlg.Mode = 1;
    dlg.Transaction = start;
    TMergeTakeRecords& events = MergeTakeDlg().Records;
    events.ClearNewRecs();
    std::array<int, 4> found{};
    // The entries the event created are looked up from the old record, before the dialog can
    // change the values that lead to them. A demerger is searched for one, in slot 1; otherwise
    // slots 1 to 3 are searched. Slot 0 is not used.
    for (int j = 1; j <= 3; ++j)
        found[static_cast<size_t>(j)] =
            start.TypeLetter == 'E' ? (j == 1 ? TTransactionStore::FindDemergerEntry(start) : 0)
                                    : TTransactionStore::FindTakeoverEntry(j, start);
    // Has to come before the store's edit: the posting made for the old record must be known if it
    // is to be replaced.
    store_->Postings.RememberOldPosting(start);
    dlg.setResult(0);
    dlg.Prepare();
    dlg.EditPosition = position;
    // Cleared after Prepare, so that only what happens in the open dialog counts as a change.
    dlg.Changed = false;
    // Closed on what it showed: nothing is stored, posted or transferred again.
    const bool ok = RunDialog(start.TypeLetter) && dlg.Changed;
    if (ok) {
        TSuccessorRecs successors;
        for (TTransactionRec& r : successors)
            TTransactions::ClearEntry(r);
        if (IsEvent(dlg.Transaction.TypeLetter)) successors = events.NewRecs;
        if (store_->Edit(position, HighlightedEntry(), start, dlg.Transaction, successors, found)) {
            LayOutGrid(HighlightedEntry());
            AnnounceChange();
        }
    }
    // The takeover dialog works on the holdings while it is open.
    if (IsEvent(start.TypeLetter)) TTransactionStore::RecalcHoldings(start);
    RenewCommands();
}

// ---- Delete ----

void TEnterTransactions::Edit_DeleteEntryClick() {
    if (EntryCount() == 0) return;
    const TRowHold hold = HoldRows();
    const int position = HighlightedPosition();
    if (position == 0) return;
    WarnOfLaterTransfer(Table().At(position), "delete");
    const TTransactionRec rec = Table().At(position);
    TTransactionDlg& dlg = TransactionDlg();
    // The dialog's record and the old posting are prepared even when no confirmation is asked for,
    // as store_->Delete is given only the position.
    dlg.Transaction = rec;
    MergeTakeDlg().Records.ClearNewRecs();
    store_->Postings.RememberOldPosting(rec);
    if (confirmDelete_) {
        dlg.Mode = 2;
        dlg.setResult(0);
        dlg.Prepare();
        dlg.EditPosition = position;
        if (!RunDialog(rec.TypeLetter)) {
            // The takeover dialog may have worked on the holdings before it was cancelled, so they
            // are recalculated although nothing is deleted.
            if (IsEvent(rec.TypeLetter)) TTransactionStore::RecalcHoldings(rec);
            RenewCommands();
            return;
        }
    }
    // Noted before the delete, so that the highlight returns to the same row, where the next entry
    // has moved up.
    const int entry = HighlightedEntry();
    if (!store_->Delete(position)) {
        RenewCommands();
        return;
    }
    LayOutGrid(entry);
    AnnounceChange();
    RenewCommands();
}

// ---- Reports, chart and the total of dealing costs ----

// The report lists the highlighted transaction's security with its takeover details, or every
// security from the blank row.
void TEnterTransactions::ReportBtnClick() {
    const int position = HighlightedPosition();
    const int security = position > 0 ? Table().At(position).SecurityNo : 0;
    TPortSwitch& port = TPortSwitch::Instance();
    port.ShowTransactionsReport(Find("ReportBtn"));
    TransReportSpec.TakeOvers = security > 0;
    port.ListSecurity(TagTransactionsList, security);
}

void TEnterTransactions::CGTRepBtnClick() {
    const int position = HighlightedPosition();
    if (position == 0) {
        TPortSwitch::Instance().ShowCGTHistoricSummary(Find("CGTRepBtn"));
        return;
    }
    const TTransactionRec& rec = Table().At(position);
    // The report call takes only the button, so both globals must be set before it. A type S entry
    // at position 12 passes 12; a type P entry passes 0, which leaves just the security chosen.
    CGTRepSecurity = rec.SecurityNo;
    CGTRepTransaction =
        std::string_view("AKLST").find(rec.TypeLetter) != std::string_view::npos ? position : 0;
    TPortSwitch::Instance().ShowCGTReportForSale(Find("CGTRepBtn"));
}

void TEnterTransactions::ChartBtnClick() {
    TCompSwitch::Instance().PlotCurrentSecurity();
}

void TEnterTransactions::Edit_TotalDealCostsClick() {
    TTotalDlg dlg(this);
    dlg.Mode = 0;
    dlg.CurrencySymbol = CurrentPortfolio.Currencies->MainSymbol();
    dlg.Amount = CurrentPortfolio.DealingCostsTotal;
    // OK on an unchanged amount counts as Cancel, so the file is not reported as changed for
    // nothing.
    if (dlg.exec() != QDialog::Accepted || dlg.Amount == CurrentPortfolio.DealingCostsTotal) return;
    CurrentPortfolio.DealingCostsTotal = dlg.Amount;
    // The total is kept in the portfolio file: a new one must not be lost unsaved.
    GenSwitch().FileChanged(KindPortfolio);
    // Rebuilt only if its window is open, and after the new total is stored so that the report can
    // pick it up.
    if (TWindowOperations* summary = WindowOperations(FindOpenWindow(121)))
        summary->RebuildReport();
    RenewCommands();
}
