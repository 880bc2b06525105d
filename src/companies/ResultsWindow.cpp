/*
 * Keeps the grid of company results and its commands in step with Companies.Results, the one table
 * that the methods here read and write. The shared list code reaches that table through the
 * callbacks in table_, so the count, order, sort and swap are looked up anew at each use. Add and
 * edit run the results dialog on a copy of a record and touch the table only after OK; delete asks
 * first only when confirmation is on. After a change the shared code is told through EntryAdded,
 * EntryChanged or EntryDeleted. Entries count from 1, and entry 0 means that no results are
 * highlighted.
 */
#include "ResultsWindow.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

#include "Companies.h"
#include "CompanyPopupMenu.h"
#include "CompanyReportTags.h"
#include "CompanySwitch.h"
#include "DataGrid.h"
#include "FileKinds.h"
#include "Globals.h"
#include "MessageBox.h"
#include "ReportChoices.h"
#include "ResultsDialog.h"
#include "SwitchServices.h"
#include "TextCompare.h"

namespace {

constexpr int ResultsBarChartTag = 242;

// A reference, not a copy: what is written through it changes the open file's table.
TResults& Table() {
    return Companies.Results;
}

// These values are the grid's column numbers, so their order is the order on screen. Their number
// must agree with the 7 given to SetListColumns.
enum TColumn { CompanyCol, DateCol, KindCol, SalesCol, GrossCol, OperatingCol, PreTaxCol };

void ReportResultsFull() {
    ShowTaskMessage("Companies File Full",
                    "There is no room to enter more results in this file.\r\rThe maximum number "
                    "is " +
                        std::to_string(MaxResults) + ".",
                    false, mbOK, mtWarning);
}

// The price index files "rpi" and "cpi" are kept by their own windows.
bool IsIndexFile() {
    const std::string& name = FileShortName[KindCompanies];
    return SameTextNoCase(name, "rpi") || SameTextNoCase(name, "cpi");
}

} // namespace

TEnterResults::TEnterResults(QWidget* parent)
    : TListWindow("TEnterResults", KindCompanies, "Enter Company Results",
                  QStringLiteral("Company Results:"), parent) {
    setProperty("helpContext", 3240);
    // The values go in by position: count, limit, order, needs-sort flag, sort, swap, column to
    // letter, letter to column. The last two must stay inverse to each other.
    table_ = {[] { return Table().Count; },
              MaxResults,
              [this]() -> TSortState& { return SyncedOrder(); },
              []() -> bool& { return Table().NeedsSort; },
              [this](int& entry) {
                  // The window's letter has to reach the table first, or SortResults would still
                  // work by the letter chosen before.
                  SyncedOrder();
                  Companies.SortResults(entry);
              },
              [this](int& entry, int other) {
                  SyncedOrder();
                  Table().SwapEntries(entry, other);
              },
              [](int column) { return column == CompanyCol ? 'A'
                                      : column == DateCol  ? 'D'
                                                           : 0; },
              [] {
                  // 'A' gives column 0 and 'D' column 1; for another letter, such as 'M' for the
                  // manual order, -1 marks no column.
                  const char letter = Table().SortOrder;
                  return letter == 'A' ? CompanyCol : letter == 'D' ? DateCol : -1;
              }};
    kindPopup_ = new TCompPopupMenu(this);
    CreateCommands();
    DefineColumns();
}

void TEnterResults::CreateCommands() {
    AddButtons(
        toolbar_,
        {{"AddBtn", "Add", [this] { Edit_AddEntryClick(); }, "Add new results"},
         {"EditBtn", "Edit", [this] { Edit_EditEntryClick(); }, "Edit existing results"},
         {"DeleteBtn", "Delete", [this] { Edit_DeleteEntryClick(); }, "Delete existing results"},
         {"SortBtn", "Sort", [this] { SortBtnClick(); },
          "Sort entries [click here, then column heading]"},
         {"UpBtn", "Up", [this] { Edit_RaiseClick(); }, "Move highlighted entry up one"},
         {"DownBtn", "Down", [this] { Edit_LowerClick(); }, "Move highlighted entry down one"},
         {"ReportBtn", "Report", [this] { ReportBtnClick(); },
          "Report of results for highlighted company"},
         {"ChartBtn", "Chart", [this] { ChartBtnClick(); }, "Chart of highlighted company"}});
    // The letters are the ones the table keeps in SortOrder and the column callbacks test for.
    AddEntryItems(
        {{"Edit_SortABC", "PopupSortName", "&Alphabetically", "Sort by &name", 'A', "Alt+F2"},
         {"Edit_SortDate", "PopupSortDate", "&Date", "Sort by &date", 'D', "Alt+F3"},
         {"Edit_SortMan", "PopupSortManually", "&Manually", "Sort &manually", 'M', ""}});
    editMenu_->addSeparator();
    // Results are not copied from other files.
    AddItems({{"Edit_CopyFromFile", nullptr, "Co&py from another file...", nullptr, nullptr, ""}});
    Find("Edit_CopyFromFile")->setEnabled(false);
    FinishPopup(3);
    SetItemHelp({{"Edit_AddEntry", 3241},
                 {"Edit_EditEntry", 3242},
                 {"Edit_DeleteEntry", 3243},
                 {"Edit_ConfirmDelete", 2050},
                 {"Edit_CopyFromFile", 2090},
                 {"Edit_Sort", 2060},
                 {"Edit_SortABC", 2061},
                 {"Edit_SortDate", 2062},
                 {"Edit_Raise", 2070},
                 {"Edit_Lower", 2080}});
}

// ---- The table and its columns ----

void TEnterResults::DefineColumns() {
    TDataGrid& g = *mainGrid_;
    SetListColumns(g, 7);
    g.SetStringColumn(CompanyCol, 24, "Company", 'L');
    g.SetDateColumn(DateCol, "Date", 'C');
    // Four characters wide to take the three spaces and one letter that LoadEntry puts here.
    g.SetStringColumn(KindCol, 4, "", 'L');
    g.SetIntegerColumn(SalesCol, 9, "Sales", 'R');
    g.SetIntegerColumn(GrossCol, 9, "Gross", 'R');
    g.SetIntegerColumn(OperatingCol, 9, "Operating", 'R');
    g.SetIntegerColumn(PreTaxCol, 9, "PreTax", 'R');
    g.SetColumnSortable(CompanyCol);
    g.SetColumnSortable(DateCol);
    for (const int col : {KindCol, SalesCol, GrossCol, OperatingCol, PreTaxCol})
        g.SetColumnUnsortable(col);
}

void TEnterResults::LoadEntry(int row, int entry) {
    TDataGrid& g = *mainGrid_;
    const TResultRec& r = Table().Result[static_cast<size_t>(entry)];
    g.SetCellText(CompanyCol, row, Companies.ResultCompanyName(r));
    g.SetCellIndented(DateCol, row, r.Date);
    // A zero Kind would put a NUL character into the cell's text, so a space stands in for it.
    g.SetCellText(KindCol, row, std::string("   ") + (r.Kind != 0 ? r.Kind : ' '));
    g.SetCellNumber(SalesCol, row, r.Sales);
    g.SetCellNumber(GrossCol, row, r.GrossProfit);
    g.SetCellNumber(OperatingCol, row, r.OperatingProfit);
    g.SetCellNumber(PreTaxCol, row, r.ProfitBeforeTax);
}

// Compares the table's letter with tableLetter_, the one agreed at the last call. With all at 'A',
// a file read that sets the table to 'D' differs from it, so order_ becomes 'D'. If order_ is set
// to 'M' instead, the table still matches and takes the 'M'. When both have changed, the table
// wins.
TSortState& TEnterResults::SyncedOrder() {
    // A letter changed in the table (another file read) shows here; one changed here goes into
    // the table, which sorts and saves by it.
    TResults& t = Table();
    if (t.SortOrder != tableLetter_)
        order_.Letter = t.SortOrder;
    else
        t.SortOrder = order_.Letter;
    // Without this the table's letter would look new at the next call and undo the next choice
    // made in the window.
    tableLetter_ = t.SortOrder;
    return order_;
}

void TEnterResults::RenewStatus(int entry) {
    // Set before the test for the active window, so the item is right for an index file even while
    // another window is in front.
    if (QAction* save = Find("PopupSaveFile")) save->setEnabled(!IsIndexFile());
    // A refresh in the background must not replace the active name that another window may have
    // set.
    if (!IsActiveForm(this)) return;
    const TDatePrices& prices = Companies.Prices;
    // The blank row has no record to read; it stands as company 0 and leaves the choice to
    // ValidCompany.
    const int company = entry > 0 ? Table().Result[static_cast<size_t>(entry)].Company : 0;
    if (prices.ValidCompany(company)) {
        const TCompanyRec& rec = prices.Company[static_cast<size_t>(company)];
        GenSwitch().SetActiveName(rec.Name, rec.Code, KindCompanies);
    } else {
        GenSwitch().ClearActiveName();
    }
}

// A change of results shows in the results report and the results bar chart.
void TEnterResults::RefreshKindWindows() {
    // Only windows found under these tags are rebuilt; none is opened.
    for (const int tag : {ResultsReportTag, ResultsBarChartTag})
        if (TWindowOperations* window = WindowOperations(FindOpenWindow(tag)))
            window->RebuildReport();
}

// ---- Commands ----

bool TEnterResults::RunDialog(int mode, const TResultRec& record) {
    // The dialog is shared, so Mode and Record are both set before LoadRecord. After OK the caller
    // takes the edited record back from ResultsDlg().Record; the table has not been touched here.
    TResultsDlg& dlg = ResultsDlg();
    dlg.Mode = mode;
    dlg.Record = record;
    dlg.LoadRecord();
    return dlg.exec() == QDialog::Accepted;
}

void TEnterResults::Edit_AddEntryClick() {
    const TRowHold hold = HoldRows();
    // Tested before a place is made, so a full table leaves the grid as it was.
    if (Table().Count >= MaxResults) {
        ReportResultsFull();
        return;
    }
    const int at = PlaceForNewEntry();
    if (!RunDialog(0, TResultRec())) {
        // Cancel shows the unchanged table again, in place of the row made ready for the new
        // entry.
        MainGridLoadCells();
        return;
    }
    // InsertEntry opens the slot before the record is written; the other way round would overwrite
    // the results already at that place.
    Table().InsertEntry(at);
    Table().Result[static_cast<size_t>(at)] = ResultsDlg().Record;
    // Set before EntryAdded, so the list code finds the flag up when it looks through its
    // callback.
    Table().NeedsSort = true;
    EntryAdded(at);
}

void TEnterResults::Edit_EditEntryClick() {
    const TRowHold hold = HoldRows();
    const int entry = hold.Entry();
    if (entry == 0 || !RunDialog(1, Table().Result[static_cast<size_t>(entry)])) return;
    // Closed on the figures it was given: the file is not changed.
    if (ResultsDlg().Record == Table().Result[static_cast<size_t>(entry)]) return;
    Table().Result[static_cast<size_t>(entry)] = ResultsDlg().Record;
    Table().NeedsSort = true;
    EntryChanged();
}

void TEnterResults::Edit_DeleteEntryClick() {
    const TRowHold hold = HoldRows();
    const int entry = hold.Entry();
    if (entry == 0) return;
    // With confirmation off the dialog is skipped and the entry goes at once; with it on, anything
    // but OK keeps the entry.
    if (ConfirmDelete() && !RunDialog(2, Table().Result[static_cast<size_t>(entry)])) return;
    Table().DeleteEntry(entry);
    EntryDeleted(entry);
}

void TEnterResults::ReportBtnClick() {
    const int entry = HighlightedEntry();
    // The report takes its company from this shared setting, so it is filled in before the report
    // is shown; the blank row gives 0.
    ResultsReportSpec.Company = entry > 0 ? Table().Result[static_cast<size_t>(entry)].Company : 0;
    TCompSwitch::Instance().ShowResultsReport();
}

void TEnterResults::ChartBtnClick() {
    TCompSwitch::Instance().PlotCurrentSecurity();
}
