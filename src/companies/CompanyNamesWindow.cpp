/*
 * Shows and edits the names of the open companies file. A grid entry is a place in the document's
 * display order, and RecordAt turns it into the record number that the Company array and the price
 * series are addressed by. The base window counts, sorts and moves the rows through the callbacks
 * in table_, while the order letter is kept in step between the window and the document. Adding,
 * editing and deleting go through the shared chart entry dialog, change the document first and
 * then bring the index of names up to date; adding and renaming also reach a matching portfolio.
 */
#include "CompanyNamesWindow.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>

#include "ChartEntryDialog.h"
#include "Companies.h"
#include "CompaniesServices.h"
#include "CompanyPopupMenu.h"
#include "CompanySwitch.h"
#include "CopyNamesDialog.h"
#include "DataGrid.h"
#include "DataSources.h"
#include "FileUtil.h"
#include "Folders.h"
#include "OperationSettings.h"
#include "FileKinds.h"
#include "Globals.h"
#include "MdiWindows.h"
#include "MessageBox.h"
#include "NameIndex.h"
#include "Numbers.h"
#include "PriceDataList.h"
#include "SwitchServices.h"
#include "TextCompare.h"

namespace {

TDatePrices& Prices() {
    return Companies.Prices;
}

// The name dialog changes only the name, the code and the two ranges.
bool SameNameEntry(const TCompanyRec& a, const TCompanyRec& b) {
    // Other fields of the record are not compared, so a difference in them alone counts as no
    // change and the edit is dropped.
    return a.Name == b.Name && a.Code == b.Code && a.PriceDecimals == b.PriceDecimals &&
           a.VolumeDecimals == b.VolumeDecimals;
}

// The display order is the document's second order array; the first is always by name.
constexpr int NameOrder = 1;
constexpr int DisplayOrder = 2;

std::string RangeCaption(int code) {
    std::string text;
    ScaleSampleText(code, text);
    return text;
}

// SortOrder carries a place along with the sort through its second argument. No row is being
// followed here, so a throwaway 0 is passed.
void ResortNameOrder() {
    int position = 0;
    Prices().SortOrder(NameOrder, position);
}

} // namespace

TEnterCompNames::TEnterCompNames(QWidget* parent)
    : TListWindow("TEnterCompNames", KindCompanies, "Enter Company Names",
                  QStringLiteral("Company Names:"), parent) {
    setProperty("helpContext", 3230);
    // The callbacks read Prices() when they are called, so they work on whichever file is open at
    // that moment and not on the one open when the window was made.
    table_ = {[] { return Prices().CompanyCount; },
              MaxCompanies,
              [this]() -> TSortState& { return SyncedOrder(); },
              [this]() -> bool& { return resortPending_; },
              [this](int& entry) { SortNames(entry); },
              [this](int& entry, int other) { MoveName(entry, other); },
              [](int column) { return column == 0   ? 'A'
                                      : column == 1 ? 'C'
                                                    : 0; },
              [] {
                  // The reverse of the column mapping above: 'A' marks the name column, 'C' the
                  // code column. Another letter, such as 'M' for the order made by hand, gives -1,
                  // no sorted column.
                  const char letter = Prices().SortKey;
                  return letter == 'A' ? 0 : letter == 'C' ? 1 : -1;
              }};
    kindPopup_ = new TCompPopupMenu(this);
    CreateCommands();
    DefineColumns();
}

void TEnterCompNames::CreateCommands() {
    AddNameListCommands(
        {"Add new company name", "Edit company name", "Delete company name and all its data",
         "Copy company names from another file", "Report of company names",
         "Chart of prices of highlighted name", "Sort by &code"},
        [this] { Edit_CopyFromFileClick(); }, [this] { Edit_AddCodeNamesClick(); },
        [this] { ChartBtnClick(); });
    // Item 27 is the Names report in TCompPopupMenu; the subtraction turns it into a place counted
    // from the first report item.
    FinishPopup(27 - TGeneralPopupMenu::FirstReportItem);
    // Add, Edit and Delete lead to the page of the dialog each opens, Copy to that of the copy
    // dialog; the rest are the commands every entry window shares.
    SetItemHelp({{"Edit_AddEntry", 3231},
                 {"Edit_EditEntry", 3232},
                 {"Edit_DeleteEntry", 3233},
                 {"Edit_CopyFromFile", 3234},
                 {"Edit_ConfirmDelete", 2050},
                 {"Edit_Sort", 2060},
                 {"Edit_SortABC", 2061},
                 {"Edit_SortDate", 2062},
                 {"Edit_Raise", 2070},
                 {"Edit_Lower", 2080}});
}

// Columns 0 and 1 must stay the name and the code, because the callbacks in table_ tie them to the
// letters 'A' and 'C'. The two ranges have no order letter, so they cannot be sorted.
void TEnterCompNames::DefineColumns() {
    TDataGrid& g = *mainGrid_;
    SetListColumns(g, 4);
    g.SetStringColumn(0, 24, "Name", 'L');
    g.SetStringColumn(1, 10, "Code", 'L');
    g.SetStringColumn(2, 23, "Price range", 'L');
    g.SetStringColumn(3, 23, "Volume range", 'L');
    g.SetColumnSortable(0);
    g.SetColumnSortable(1);
    g.SetColumnUnsortable(2);
    g.SetColumnUnsortable(3);
}

// Entries count from 1 and are not checked here, so callers turn away entry 0 (no name
// highlighted) first. If the third place of the display order holds record 7, RecordAt(3) is 7.
int TEnterCompNames::RecordAt(int entry) const {
    return Prices().Order[DisplayOrder][static_cast<size_t>(entry)];
}

void TEnterCompNames::LoadEntry(int row, int entry) {
    TDataGrid& g = *mainGrid_;
    const TCompanyRec& rec = Prices().Company[static_cast<size_t>(RecordAt(entry))];
    g.SetCellText(0, row, rec.Name);
    // The dash is only on the screen. The stored code stays empty, which is what
    // Edit_AddCodeNamesClick looks for.
    g.SetCellText(1, row, rec.Code.empty() ? "-" : rec.Code);
    g.SetCellText(2, row, RangeCaption(rec.PriceDecimals));
    g.SetCellText(3, row, RangeCaption(rec.VolumeDecimals));
}

// The order letter lives in the document (another file brings its own); the window's sort
// state follows it, and hands back what the user chose.
TSortState& TEnterCompNames::SyncedOrder() {
    // The document's letter is taken over only when it differs from the last one seen. With 'A' in
    // both, a user's choice of 'M' in order_ therefore survives this call until RenewStatus,
    // SortNames or MoveName hands it to the document.
    if (Prices().SortKey != documentLetter_) {
        documentLetter_ = Prices().SortKey;
        order_.Letter = documentLetter_;
    }
    return order_;
}

// SortOrder is given no letter, so the document's SortKey has to be set before the sort. Setting
// documentLetter_ too keeps SyncedOrder from taking the new letter for another file's. The entry
// comes back as the highlighted name's new place.
void TEnterCompNames::SortNames(int& entry) {
    Prices().SortKey = documentLetter_ = order_.Letter;
    resortPending_ = false;
    ResortNameOrder();
    Prices().SortOrder(DisplayOrder, entry);
}

// Only the display order changes; the order by name does not depend on where the user puts a name,
// so it is not rebuilt.
void TEnterCompNames::MoveName(int& entry, int other) {
    Prices().SortKey = documentLetter_ = order_.Letter;
    Prices().MoveInOrder(DisplayOrder, entry, other);
}

void TEnterCompNames::RenewStatus(int entry) {
    // A manual order chosen from the menus reaches the document here.
    if (Order().Letter != 0) Prices().SortKey = documentLetter_ = order_.Letter;
    // These commands need no highlighted name, so they are enabled before the test that may end
    // the method.
    Enable({"CopyBtn", "Edit_CopyFromFile", "Edit_AddCodeNames"}, true);
    // A window in the background must not replace the active name set by the window in use, and
    // entry 0 has no record to read.
    if (!IsActiveForm(this) || entry == 0) return;
    const TCompanyRec& rec = Prices().Company[static_cast<size_t>(RecordAt(entry))];
    GenSwitch().SetActiveName(rec.Name, rec.Code, KindCompanies);
}

void TEnterCompNames::RefreshKindWindows() {
    TCompSwitch::Instance().RefreshAll();
}

void TEnterCompNames::SelectEntry(const std::string& name, const std::string& code) {
    // With no match, found stays 1. A given code decides alone: if no record has it, the first
    // entry is highlighted even when the name would have matched.
    int found = 1;
    for (int entry = 1; entry <= EntryCount(); ++entry) {
        const TCompanyRec& rec = Prices().Company[static_cast<size_t>(RecordAt(entry))];
        if (code.empty() ? rec.Name == name : rec.Code == code) {
            found = entry;
            break;
        }
    }
    mainGrid_->GotoEntry(found);
    RenewCommands();
}

// ---- The index of names and the matching portfolio ----

void TEnterCompNames::IndexName(int record, bool withClose) {
    if (FileLocked[KindCompanies]) return;
    const TCompanyRec& rec = Prices().Company[static_cast<size_t>(record)];
    // Dates count from 1, so the count is also the number of the newest date. A file without dates
    // gives an empty date text and a close of 0.
    const int newest = Prices().DateCount;
    const std::string date = newest > 0 ? Prices().GetDateText(newest) : std::string();
    const double close =
        withClose && newest > 0 ? Prices().GetPrice(SeriesClose, record, newest) : 0;
    CompSwitch().AddToNameIndex(FileShortName[KindCompanies], rec.Name, rec.Code, date, close, 0);
    CompSwitch().ResortNameIndex();
}

// The search is by name, so the caller must pass the name as it was indexed, before any renaming.
// Place 0 is a valid entry; a negative result means the name is not in the index.
void TEnterCompNames::UnindexName(const std::string& name) {
    if (FileLocked[KindCompanies]) return;
    const int entry = CompSwitch().NameIndexOf(FileShortName[KindCompanies], name);
    if (entry >= 0) CompSwitch().DeleteNameIndexEntry(entry);
}

bool TEnterCompNames::MatchingPortfolioOpen(bool open) {
    // Matching works only with the option on and StartSource at 0; otherwise the portfolio is
    // neither looked at nor opened.
    if (!MiscOper.MatchingFiles || MasterFiles.StartSource != 0) return false;
    const std::string name = FileShortName[KindCompanies];
    if (FileOpen[KindPortfolio] && SameTextNoCase(FileShortName[KindPortfolio], name)) return true;
    if (!open) return false;
    // The file is looked for without regard to case. An empty path means there is no such
    // portfolio, and a portfolio that fails to open also counts as none.
    const std::string path = FindFileNoCase(AddBackslash(DataPaths[KindPortfolio]) + name + "." +
                                            KindsTable.Extension[KindPortfolio]);
    return !path.empty() && GenSwitch().OpenNamedFile(KindPortfolio, path);
}

void TEnterCompNames::FollowInPortfolio(const std::string& oldName, const TCompanyRec& rec) {
    if (!MatchingPortfolioOpen(true)) return;
    TPortfolioCopyServices& portfolio = PortfolioCopyServices();
    if (oldName.empty())
        portfolio.AppendSecurity(rec.Name, rec.Code);
    else
        portfolio.RenameSecurity(oldName, rec.Name);
    PortSwitch().RefreshAll();
}

// ---- Commands ----

void TEnterCompNames::Edit_AddEntryClick() {
    const TRowHold hold = HoldRows();
    // Tested before the dialog opens, so that the user does not fill in a name that cannot be
    // stored.
    if (EntryCount() >= MaxCompanies) {
        ShowTaskMessage("Companies File Full",
                        "There is no room to enter more names in this file.\r\rThe maximum "
                        "number is " +
                            std::to_string(MaxCompanies) + ".",
                        true, mbOK, mtWarning);
        return;
    }
    const int at = PlaceForNewEntry();
    TChartEntryDlg& dlg = ChartEntryDlg();
    dlg.Record.Clear();
    dlg.Mode = 0;
    dlg.LoadRecord();
    if (dlg.exec() != QDialog::Accepted) {
        MainGridLoadCells();
        RenewCommands();
        return;
    }
    Companies.InsertEntry(at);
    // The new name's record is the last one, whatever its place in the display order: with 40
    // names before, it is record 41. The count must be read after InsertEntry.
    const int record = Prices().CompanyCount;
    Prices().Company[static_cast<size_t>(record)] = dlg.Record;
    IndexName(record, false);
    ResortNameOrder();
    // The new name may be out of its sorted place, so a sort is left pending, except in manual
    // order, where it stays where it was put.
    resortPending_ = order_.Letter != 'M';
    FollowInPortfolio("", dlg.Record);
    EntryAdded(at);
}

void TEnterCompNames::Edit_EditEntryClick() {
    const TRowHold hold = HoldRows();
    const int entry = hold.Entry();
    if (entry == 0) return;
    const int record = RecordAt(entry);
    TCompanyRec& stored = Prices().Company[static_cast<size_t>(record)];
    TChartEntryDlg& dlg = ChartEntryDlg();
    // The dialog works on a copy, while stored refers to the document itself, so cancelling leaves
    // the file as it was.
    dlg.Record = stored;
    dlg.Mode = 1;
    dlg.LoadRecord();
    // Closed on the name, code and ranges it was given: the file is not changed.
    if (dlg.exec() != QDialog::Accepted || SameNameEntry(dlg.Record, stored)) {
        RenewCommands();
        return;
    }
    const std::string oldName = stored.Name;
    // Done while the old name is still known; the new entry is added further down.
    UnindexName(oldName);
    // Both old ranges are kept because the next assignment overwrites them and the rescaling needs
    // old and new.
    const int oldPrice = stored.PriceDecimals;
    const int oldVolume = stored.VolumeDecimals;
    stored = dlg.Record;
    // The stored codes carry the old powers of ten until they are converted.
    Prices().RescaleSeries(record, oldPrice, stored.PriceDecimals);
    Prices().RescaleVolume(record, oldVolume, stored.VolumeDecimals);
    ResortNameOrder();
    resortPending_ = order_.Letter != 'M';
    if (oldName != stored.Name) FollowInPortfolio(oldName, stored);
    MainGridLoadCells();
    // Comes after the rescaling, since the close written to the index is read back from the stored
    // prices.
    IndexName(record, true);
    AnnounceChange();
    RenewCommands();
}

void TEnterCompNames::Edit_DeleteEntryClick() {
    const TRowHold hold = HoldRows();
    const int entry = hold.Entry();
    if (entry == 0) return;
    // Asks only about a portfolio that is already open, so deleting never opens one.
    if (MatchingPortfolioOpen(false)) {
        const int answer = ShowTaskMessage(
            "Delete Name",
            "This Companies file is matched with the Portfolio file with the same name.\r\rTo "
            "delete this name from both files you must delete it through the Portfolio "
            "file.\r\rDo you want to delete the name from both files?",
            true, mbYesNoCancel, mtWarning);
        TCompSwitch& comp = TCompSwitch::Instance();
        if (answer == mrYes && comp.OnOpenSecurities) comp.OnOpenSecurities();
        // Only No goes on to delete from this file alone. Yes opens the securities window, if a
        // handler is set, for the deletion to be made there, and Cancel stops.
        if (answer != mrNo) return;
    }
    const int record = RecordAt(entry);
    TChartEntryDlg& dlg = ChartEntryDlg();
    // Filled even when no confirmation is asked, because the name is read from this copy below.
    dlg.Record = Prices().Company[static_cast<size_t>(record)];
    if (ConfirmDelete()) {
        dlg.Mode = 2;
        dlg.LoadRecord();
        if (dlg.exec() != QDialog::Accepted) {
            RenewCommands();
            return;
        }
    }
    // Copied before DeleteEntry, after which the record no longer holds this name; UnindexName
    // still needs it.
    const std::string name = dlg.Record.Name;
    Companies.DeleteEntry(record);
    ShowAfterDelete(entry);
    UnindexName(name);
    AnnounceChange();
    RenewCommands();
}

void TEnterCompNames::Edit_AddCodeNamesClick() {
    LeaveSortMode();
    bool changed = false;
    for (int entry = 1; entry <= EntryCount(); ++entry) {
        mainGrid_->GotoEntry(entry);
        TCompanyRec& rec = Prices().Company[static_cast<size_t>(RecordAt(entry))];
        if (rec.Code.empty()) {
            // The code is cut to 16 characters. When the list gives none, the code stays empty and
            // does not count as a change.
            rec.Code = PriceIndex.CodeOfName(rec.Name).substr(0, 16);
            changed = changed || !rec.Code.empty();
        }
        MainGridLoadCells();
        GenSwitch().ShowRowStatus(entry, EntryCount(), MaxCompanies);
        // Lets the grid repaint so the progress is seen, but holds back keys and mouse clicks, so
        // the user cannot alter the names while the loop runs over them.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (changed) {
        AnnounceChange();
        ::IndexCompanyNames("");
    }
    RenewCommands();
}

void TEnterCompNames::Edit_CopyFromFileClick() {
    const TRowHold hold = HoldRows();
    TCopyNamesDlg dialog(this);
    // The mode makes the shared dialog copy names; the prices window opens the same dialog with
    // CopyCompanyPrices.
    dialog.Mode = CopyCompanyNames;
    if (dialog.exec() != QDialog::Accepted) {
        RenewCommands();
        return;
    }
    LayOutGrid(EntryCount() + 1);
    AnnounceChange();
    RenewCommands();
}

void TEnterCompNames::ReportBtnClick() {
    TCompSwitch::Instance().ShowNamesReport();
}

void TEnterCompNames::ChartBtnClick() {
    TCompSwitch::Instance().PlotCurrentSecurity();
}
