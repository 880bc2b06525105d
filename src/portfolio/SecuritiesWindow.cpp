/*
 * Lists the portfolio's securities in a grid and keeps the records, their sort orders and the
 * matching companies file in step as they are added, edited or deleted. The window counts in
 * entries, places in the third order list, and SecurityAt turns an entry into the record number
 * that the data functions take. The table_ functions give the base window its access to that
 * order. Commands that change names or codes set the Resort flags, and SortPending later brings
 * the affected orders up to date.
 */
#include "SecuritiesWindow.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QToolBar>

#include "Companies.h"
#include "CompanySwitch.h"
#include "DataGrid.h"
#include "FileKinds.h"
#include "FileLists.h"
#include "MessageBox.h"
#include "Portfolio.h"
#include "PortfolioPopupMenu.h"
#include "PortfolioSwitch.h"
#include "PriceDataList.h"
#include "QtText.h"
#include "SecurityDialog.h"
#include "ShareTotals.h"
#include "SwitchServices.h"
#include "Win1252.h"

namespace {

// Looked up at each call, so the functions in table_, which capture nothing, use the table the
// portfolio has at that moment.
TSecurities& Table() {
    return *CurrentPortfolio.Securities;
}

// The window's order is the securities' third order list.
constexpr int WindowOrder = 3;

// Takes a record number, not an entry, and returns the record itself, so writing through it
// changes the portfolio.
TSecurityRec& SecurityRec(int n) {
    return Table().Records[static_cast<size_t>(n)];
}

} // namespace

TEnterSecurities::TEnterSecurities(QWidget* parent)
    : TPortfolioListWindow("TEnterSecurities", "Enter Securities",
                           QStringLiteral("Portfolio Securities:"), parent) {
    setProperty("helpContext", 3140);
    // Ties the base window to the third order alone: its sort state, its flag and its list. Moving
    // an entry by hand also sets Resort3. The last function gives the sort key of a column, A for
    // the name and C for the code; 0 means the column has none.
    table_ = {[] { return Table().Count; },
              MaxSecurities,
              []() -> TSortState& { return Table().SortState3; },
              []() -> bool& { return Table().Resort3; },
              [](int& entry) { Table().SortOrder(WindowOrder, entry); },
              [](int& entry, int other) {
                  Table().MoveInOrder(WindowOrder, entry, other);
                  Table().Resort3 = true;
              },
              [](int column) { return column == 0   ? 'A'
                                      : column == 1 ? 'C'
                                                    : 0; }};
    CreateCommands();
    DefineColumns();
}

void TEnterSecurities::CreateCommands() {
    AddNameListCommands(
        {"Add new security", "Edit existing security", "Delete existing security",
         "Copy security names from another file", "Report of securities",
         "Chart of prices of highlighted security", "&Sort by code"},
        [this] { Edit_CopyFromFileClick(); }, [this] { Edit_AddCodeNamesClick(); },
        [this] { ChartBtnClick(); });
    FinishPopup(34 - TPortPopupMenu::FirstReportItem);
}

void TEnterSecurities::DefineColumns() {
    TDataGrid& g = *mainGrid_;
    SetListColumns(g, 6);
    g.SetStringColumn(0, 24, "Name", 'L');
    g.SetStringColumn(1, 10, "Code", 'L');
    g.SetStringColumn(2, 16, "Type", 'L');
    // The headings of the two sector columns are the lists' own titles as they stand when this
    // runs, so a retitled list shows here only after it runs again.
    g.SetStringColumn(3, 16, CurrentPortfolio.BusSectors->ListName.Str(), 'L');
    g.SetStringColumn(4, 16, CurrentPortfolio.GeoSectors->ListName.Str(), 'L');
    g.SetStringColumn(5, 6, "Buy in", 'C');
    // Columns 2 to 5 are those for which table_ gives no sort key.
    for (int col = 2; col < 6; ++col)
        g.SetColumnUnsortable(col);
    g.SetColumnSortable(0);
    g.SetColumnSortable(1);
}

int TEnterSecurities::SecurityAt(int entry) const {
    return Table().Order[WindowOrder][static_cast<size_t>(entry)];
}

void TEnterSecurities::LoadEntry(int row, int entry) {
    TDataGrid& g = *mainGrid_;
    const TPortfolio& p = CurrentPortfolio;
    const TSecurityRec& s = SecurityRec(SecurityAt(entry));
    g.SetCellText(0, row, s.Name.Str());
    g.SetCellMarkers(0, row, s.StopState, s.TargetState);
    // A missing code shows as "-", as does a sector number outside its list, such as 0 for none.
    // An unknown type leaves its cell blank.
    g.SetCellText(1, row, s.Code.empty() ? "-" : s.Code.Str());
    const TInstruments& types = *p.Instruments;
    g.SetCellText(2, row,
                  types.Valid(s.SecurityType)
                      ? types.Records[static_cast<size_t>(s.SecurityType)].Name.Str()
                      : "");
    const auto sector = [](const TSectors& list, int n) {
        return n >= 1 && n <= list.Count ? list.Names[static_cast<size_t>(n)].Str()
                                         : std::string("-");
    };
    g.SetCellText(3, row, sector(*p.BusSectors, s.BusSector));
    g.SetCellText(4, row, sector(*p.GeoSectors, s.GeoSector));
    g.SetCellText(5, row, p.Currencies->PriceSymbol(s.PriceDivisor));
}

// Changed names or codes re-sort the name order and the Portfolio Update order; a changed
// window order the window's own.
void TEnterSecurities::SortPending() {
    TSecurities& s = Table();
    // SortOrder wants an entry it can change. Orders 1 and 2 have no highlighted row here to
    // follow, so the value is thrown away.
    int position = 0;
    // Both flags are read before the base version runs, because that one deals with the window's
    // own order and its flag.
    if (s.Resort2 || s.Resort3) s.SortOrder(1, position);
    if (s.Resort2) s.SortOrder(2, position);
    TPortfolioListWindow::SortPending();
}

void TEnterSecurities::RenewStatus(int entry) {
    Enable({"CopyBtn", "Edit_CopyFromFile", "Edit_AddCodeNames"}, true);
    // Stops a window in the background, or one on its blank row, from replacing the status and
    // active name of the security really being worked on.
    if (!IsActiveForm(this) || entry == 0) return;
    const int n = SecurityAt(entry);
    GenSwitch().ShowSecondRowStatus(CurrentPortfolio.Transactions->CountForSecurity(n),
                                    CurrentPortfolio.Dividends->CountForSecurity(n), -9999);
    // Name and code are read from the grid, so the row's cells must already be loaded for this
    // entry.
    const int row = mainGrid_->Row();
    GenSwitch().SetActiveName(mainGrid_->GetCellString(0, row), mainGrid_->GetCellString(1, row),
                              KindPortfolio);
}

void TEnterSecurities::GotoSecurity(const std::string& name, const std::string& code) {
    // Stays 1 when nothing matches; in an empty portfolio that is the blank row. The search runs
    // in the window's order, so of two equal names the one higher in the grid is found.
    int found = 1;
    for (int entry = 1; entry <= EntryCount(); ++entry) {
        const TSecurityRec& s = SecurityRec(SecurityAt(entry));
        if (code.empty() ? s.Name.Str() == name : s.Code.Str() == code) {
            found = entry;
            break;
        }
    }
    mainGrid_->GotoEntry(found);
    RenewCommands();
}

// ---- Commands ----

void TEnterSecurities::Edit_AddEntryClick() {
    const TRowHold hold = HoldRows();
    if (Table().Count >= MaxSecurities) {
        ShowTaskMessage("Portfolio File Full",
                        "There is no room to enter more securities in this file.\r\rThe maximum "
                        "number is " +
                            std::to_string(MaxSecurities) + "." + "\r\r" +
                            "You may need to delete some old securities that have been" +
                            " sold or start another Portfolio.",
                        true, mbOK, mtWarning);
        return;
    }
    const int at = PlaceForNewEntry();
    TSecurityDlg& dlg = SecurityDlg();
    // The dialog is shared and still holds the security it last worked on.
    TSecurities::ClearEntry(dlg.Security);
    dlg.Mode = 0;
    dlg.SetupDialog();
    if (dlg.exec() != QDialog::Accepted) {
        MainGridLoadCells();
        return;
    }
    TSecurities& s = Table();
    // InsertEntry must run before the record is written, since the new security goes to the Count
    // it leaves; "at" only fixes its place in the order.
    s.InsertEntry(at);
    s.Records[static_cast<size_t>(s.Count)] = dlg.Security;
    // A new name and code affect each of the sorted orders, so both flags are set.
    s.Resort2 = s.Resort3 = true;
    if (MatchingCompaniesFileOpen(true))
        Companies.AddName(dlg.Security.Name.Str(), dlg.Security.Code.Str(), 0);
    EntryAdded(at);
}

void TEnterSecurities::Edit_EditEntryClick() {
    TSecurityDlg& dlg = SecurityDlg();
    EditInDialog(
        dlg,
        [&](int entry) {
            // The dialog works on a copy. The record changes only when StoreChanged is called, so
            // cancelling needs no undoing.
            dlg.Security = SecurityRec(SecurityAt(entry));
            dlg.SetupDialog();
        },
        [&](int entry) {
            TSecurityRec& rec = SecurityRec(SecurityAt(entry));
            // Copied before StoreChanged overwrites the record, because the companies file still
            // knows the security by its old name.
            const std::string oldName = rec.Name.Str();
            if (!StoreChanged(rec, dlg.Security)) return false;
            Table().Resort2 = true;
            if (oldName != dlg.Security.Name.Str() && MatchingCompaniesFileOpen(true))
                Companies.RenameName(oldName, dlg.Security.Name.Str());
            return true;
        });
}

void TEnterSecurities::Edit_DeleteEntryClick() {
    const TRowHold hold = HoldRows();
    const int entry = hold.Entry();
    if (entry == 0) return;
    const int n = SecurityAt(entry);
    TSecurityDlg& dlg = SecurityDlg();
    dlg.Security = SecurityRec(n);
    if (!ConfirmedInDialog(dlg)) return;
    // Taken before the deletion, after which record n no longer holds this security.
    const std::string name = SecurityRec(n).Name.Str();
    CurrentPortfolio.DeleteSecurityWithEntries(n);
    // Takeovers and demergers that passed cost to or from it count without it now.
    ShareTotals().RecalcAll(99999, 0);
    // The totals follow the recalculation of the shares, so that they are not built on the old
    // costs.
    CurrentPortfolio.CalcTotals();
    OfferToRemoveMatchingName(name);
    EntryDeleted(entry);
}

// The companies file keeps the name's whole price history: deleting the security alone does
// not take it, unless the user says so.
void TEnterSecurities::OfferToRemoveMatchingName(const std::string& name) {
    // If the file is open, a name it does not hold ends the matter without a question. If it
    // exists but is not open, the user is asked without the name being looked up first.
    if (MatchingCompaniesFileOpen(false)) {
        if (Companies.IndexOfName(name) == 0) return;
    } else if (!MatchingCompaniesFileExists()) {
        return;
    }
    const int answer = ShowTaskMessage(
        "Delete Price History",
        "Do you also want to delete " + name + " and all its prices from the Companies file [" +
            FileNameText(MatchingCompaniesFileName()) + "]?" + "\r\r" +
            "Its transactions and dividends have gone from this Portfolio; its price history "
            "stays in the Companies file unless you answer Yes.",
        true, mbYesNo, mtConfirmation);
    // The call with true waits for a Yes, and the name is removed only if that call succeeds.
    if (answer == mrYes && MatchingCompaniesFileOpen(true)) Companies.RemoveName(name);
}

void TEnterSecurities::Edit_AddCodeNamesClick() {
    LeaveSortMode();
    bool changed = false;
    for (int entry = 1; entry <= EntryCount(); ++entry) {
        TSecurityRec& s = SecurityRec(SecurityAt(entry));
        // Codes already present are left alone; only gaps are filled.
        if (!s.Code.empty()) continue;
        const std::string code = CompanyNameIndex.CodeOfName(s.Name.View()).substr(0, 16);
        if (code.empty()) continue;
        s.Code = code;
        changed = true;
        // Each security that gets a code is highlighted and redrawn, so the user can follow the
        // progress.
        mainGrid_->GotoEntry(entry);
        MainGridLoadCells();
        GenSwitch().ShowRowStatus(entry, EntryCount(), MaxSecurities);
        // Lets the window repaint during the loop but holds back keys and clicks, which could
        // otherwise start another command and change the entries being walked through.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (changed) {
        // Flagged once, after the loop, so that filling in codes does not call for a new sort
        // halfway through.
        Table().Resort2 = true;
        AnnounceChange();
    }
    RenewCommands();
}

void TEnterSecurities::Edit_CopyFromFileClick() {
    TPortSwitch::Instance().CopyFromFile();
}

void TEnterSecurities::ReportBtnClick() {
    TPortSwitch::Instance().ShowSecuritiesReport(Find("ReportBtn"));
}

void TEnterSecurities::ChartBtnClick() {
    TCompSwitch::Instance().PlotCurrentSecurity();
}
