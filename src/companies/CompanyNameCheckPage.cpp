/*
 * Checks the names in companies files for blank or duplicate codes, duplicate names, missing
 * prices and names not in the download list. Rows read from the files collect in all_; the current
 * Filter picks those copied to shown_, which feeds the grid, the report and the commands. The user
 * can open the file of the highlighted row at its name or, when deletion is offered, remove the
 * name from its file. Such a removal has to reach each kept list of rows as well as the file.
 */
#include "CompanyNameCheckPage.h"

#include <algorithm>

#include <QAction>
#include <QToolBar>

#include "Companies.h"
#include "CompaniesServices.h"
#include "CompanyNameCheck.h"
#include "CompanySwitch.h"
#include "DataGrid.h"
#include "DataSources.h"
#include "DownloadSettings.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "MessageBox.h"
#include "NameCheckHost.h"
#include "QtText.h"
#include "SwitchServices.h"
#include "TextCompare.h"
#include "Win1252.h"

TCheckCompNames::TCheckCompNames(QWidget* host)
    : TNameCheckPage(host, "TCheckCompNames", QStringLiteral("Name Check: Companies Files"),
                     QStringLiteral("Companies Files:"), CompaniesCheckPage) {
    struct TFilterButton {
        const char* Name;
        const char* Caption;
        const char* Hint;
    };
    static const TFilterButton filters[] = {
        {"NoCodesBtn", "Code", "Show all codes / only blank codes"},
        {"DupNamesBtn", "Name", "Show all names / only duplicate names"},
        {"DupCodesBtn", "Code", "Show all codes / only duplicate codes"},
        {"NoDownBtn", "Down", "Show all names / only those not in the Download list"},
        {"NoPriceBtn", "Price", "Show all prices / only zero prices"}};
    for (int f = 0; f < 5; ++f) {
        filterBtns_[f] = AddTool(filters[f].Name, filters[f].Caption, filters[f].Hint);
        filterBtns_[f]->setCheckable(true);
        // The buttons stand in the order of the filter numbers, so button 0 is filter 1.
        // FollowFilter relies on the same order, and a new button has to keep to it.
        connect(filterBtns_[f], &QAction::triggered, this, [this, f] { ToggleFilter(f + 1); });
    }
    AddCommonTools("Close Name Check; Open highlighted Companies file");
    deleteSeparator_ = toolbar_->addSeparator();
    deleteBtn_ =
        AddTool("DeleteBtn", "Delete", "Delete company not in download list from Companies file");

    connect(deleteBtn_, &QAction::triggered, this, &TCheckCompNames::DeleteBtnClick);
    DefineColumns();
}

void TCheckCompNames::NoCodesBtnClick() {
    ToggleFilter(CompFilterNoCodes);
}
void TCheckCompNames::DupNamesBtnClick() {
    ToggleFilter(CompFilterDupNames);
}
void TCheckCompNames::DupCodesBtnClick() {
    ToggleFilter(CompFilterDupCodes);
}
void TCheckCompNames::NoDownBtnClick() {
    ToggleFilter(CompFilterNotInList);
}
void TCheckCompNames::NoPriceBtnClick() {
    ToggleFilter(CompFilterNoPrices);
}

void TCheckCompNames::DefineColumns() {
    TDataGrid& grid = *mainGrid_;
    grid.SetColCount(CompCheckColumnCount);
    grid.SetStringColumn(CompCheckFileCol, 11, "Comp file", 'L');
    grid.SetStringColumn(CompCheckNameCol, 24, "Name", 'L');
    grid.SetStringColumn(CompCheckCodeCol, 10, "Code", 'L');
    grid.SetRealColumn(CompCheckPriceCol, 11, 3, "Price", 'C');
    grid.SetTrimZeros(CompCheckPriceCol);
    grid.SetDateColumn(CompCheckDateCol, "Last date", 'C');
    grid.SetStringColumn(CompCheckListCol, 4, "List", 'L');
    for (int col = 0; col < CompCheckColumnCount; ++col)
        grid.SetColumnSortable(col);
    FitGridWidth();
}

// Deletion depends on the row not being in the download list, so it is offered only with a current
// source and with updates by code.
bool TCheckCompNames::DeleteOffered() const {
    return MasterFiles.CurrentSource != 0 && MiscDown.UpdateByCode;
}

void TCheckCompNames::showEvent(QShowEvent* event) {
    TNameCheckPage::showEvent(event);
    deleteSeparator_->setVisible(DeleteOffered());
    deleteBtn_->setVisible(DeleteOffered());
    // StartFilter counts only when the page has no check host and the value is one of the five
    // filters; otherwise Filter stays as it was.
    if (checkHost_ == nullptr && StartFilter >= CompFilterNoCodes &&
        StartFilter <= CompFilterNoPrices)
        Filter = StartFilter;
    FollowFilter();
    ApplyFilter();
}

int TCheckCompNames::FileKind() const {
    return KindCompanies;
}

void TCheckCompNames::AddFileRows(const std::string& folder, const std::string& file) {
    AddCompaniesFileRows(all_, AddBackslash(folder) + file);
}

void TCheckCompNames::FilterRows() {
    FilterCompanyRows(all_, shown_, Filter);
}

void TCheckCompNames::SortRows(TAllData& rows, int column) {
    SortCompanyRows(rows, column);
}

// Gives the place of a column's number in a row's Value array, counted from 1: the price is 1 and
// so Value[0], the list mark is 3 and so Value[2]. The text columns give 0.
int TCheckCompNames::ValueColumn(int column) const {
    return column == CompCheckPriceCol  ? 1
           : column == CompCheckDateCol ? 2
           : column == CompCheckListCol ? 3
                                        : 0;
}

void TCheckCompNames::BuildReport(TMyReport& report) {
    BuildCompanyCheckReport(report, shown_, Filter);
}

// Choosing the active filter again turns it off: with Filter at 2, a call with 2 shows all rows,
// while a call with 3 changes to filter 3.
void TCheckCompNames::ToggleFilter(int filter) {
    Filter = Filter == filter ? CompFilterNone : filter;
    FollowFilter();
    ApplyFilter();
}

// A checkable action has already changed its own tick when it is triggered. Setting all five from
// Filter leaves at most one ticked, and none when no filter is on.
void TCheckCompNames::FollowFilter() {
    for (int f = 0; f < 5; ++f)
        filterBtns_[f]->setChecked(Filter == f + 1);
    if (host_) host_->setWindowTitle(ToQString(CompanyCheckCaption(Filter)));
}

void TCheckCompNames::LoadRow(int gridRow, int n) {
    TDataGrid& grid = *mainGrid_;
    // Code holds the companies file name in these rows, and the company's own code is in Text[0].
    const TAllDataRow& r = shown_.ReadRow(n);
    grid.SetCellText(CompCheckFileCol, gridRow, r.Code.Str());
    grid.SetCellText(CompCheckNameCol, gridRow, r.Name.Str());
    grid.SetCellText(CompCheckCodeCol, gridRow, r.Text[0].empty() ? "-" : r.Text[0].Str());
    grid.SetCellNumber(CompCheckPriceCol, gridRow, r.Value[0]);
    grid.SetCellIndented(CompCheckDateCol, gridRow, r.Date.Str());
    grid.SetCellText(CompCheckListCol, gridRow, r.Value[2] != 0 ? "Yes" : "-");
}

void TCheckCompNames::EnableCommands() {
    TNameCheckPage::EnableCommands();
    const int count = shown_.Count();
    const int entry = mainGrid_->CurrentEntry();
    // The range is tested before the row is read, so an empty list or a grid without an entry does
    // not read outside shown_. A row marked as listed, shown as Yes, cannot be deleted.
    const bool listed = entry >= 1 && entry <= count && shown_.ReadRow(entry - 1).Value[2] != 0;
    deleteBtn_->setEnabled(DeleteOffered() && entry >= 1 && entry <= count && !listed);
}

// An empty path means that no row is highlighted, and row is then left unset, so callers test the
// path before using it.
std::string TCheckCompNames::HighlightedPath(TAllDataRow& row) {
    const int entry = mainGrid_->CurrentEntry();
    if (entry < 1 || entry > shown_.Count()) return "";
    row = shown_.ReadRow(entry - 1);
    return CompaniesFilePath(row.Code.Str());
}

// The open file is kept as it is: opening it again would lose its unsaved changes.
static bool OpenCompaniesFile(const std::string& path) {
    // Counts as success without reading the file again, so both callers go on with the file that
    // is already open.
    if (IsOpenFileName(KindCompanies, FileNameOf(path))) return true;
    return GenSwitch().OpenNamedFile(KindCompanies, path);
}

// The row is a copy, so its name and code are still there after the host has closed.
void TCheckCompNames::OpenBtnClick() {
    TAllDataRow row;
    const std::string path = HighlightedPath(row);
    if (path.empty()) return;
    if (host_) host_->close();
    if (!OpenCompaniesFile(path)) return;
    TCompSwitch& comp = TCompSwitch::Instance();
    comp.OpenCompanyNames();
    comp.GotoNamesName(row.Name.Str(), row.Text[0].Str());
}

void TCheckCompNames::DeleteBtnClick() {
    TAllDataRow row;
    const std::string path = HighlightedPath(row);
    if (path.empty()) return;
    const std::string name = row.Name.Str();
    // Anything but Yes leaves the file and the rows untouched.
    if (ShowTaskMessage("Delete File",
                        "Company name:  " + name + "\r\rCompany file:  " + FileNameText(path) +
                            "\r\rThis will delete this company and all its price history, "
                            "results, etc. from the Companies file.\r\rDo you want to delete "
                            "this company?",
                        true, mbYesNo, mtConfirmation) != mrYes)
        return;
    // RemoveName works on the open companies file, so the row's own file has to be the open one
    // first.
    if (!OpenCompaniesFile(path)) return;
    Companies.RemoveName(name);
    // IndexOfName gives 0 for a name that is not there. Any other result means the name is still
    // in the file, so nothing is saved and its row stays.
    if (Companies.IndexOfName(name) != 0) return;
    GenSwitch().SaveFile(KindCompanies);
    // Gone from the file, the row goes from every list kept of it, or a change of filter would
    // bring it back.
    RemoveCompanyRow(all_, row.Code.Str(), name);
    // The check host keeps rows of its own for this page, which would otherwise still list the
    // deleted name.
    if (checkHost_ != nullptr)
        RemoveCompanyRow(checkHost_->CheckCache(CompaniesCheckPage), row.Code.Str(), name);
    const int entry = mainGrid_->CurrentEntry();
    RemoveCompanyRow(shown_, row.Code.Str(), name);
    // Keeping the entry number puts the highlight on the row that followed the deleted one. After
    // deleting entry 5 of 5 it goes to 4, and an emptied list still asks for entry 1.
    ShowRows(std::min(entry, std::max(shown_.Count(), 1)));
}
