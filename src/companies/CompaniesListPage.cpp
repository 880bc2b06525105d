/*
 * Shows the index of names as a grid that can be sorted and opens the file of the highlighted
 * name. Each showing copies the index into list_, and both the sorting and the grid rows work on
 * that copy. Opening closes the host dialog, makes sure that the chosen file is the open one and
 * goes to the name in the names window. Grid entries count from 1 but list_ from 0, so the code
 * shifts by one wherever the two meet.
 */
#include "CompaniesListPage.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>

#include "CompaniesServices.h"
#include "CompanySwitch.h"
#include "DataGrid.h"
#include "DataSources.h"
#include "FileKinds.h"
#include "Globals.h"
#include "NameIndex.h"
#include "QtText.h"
#include "SwitchServices.h"
#include "TextCompare.h"

namespace {

// The order is that of the grid's columns; ListColumns, being last, is their number.
enum TListColumn { ListFileCol, ListDateCol, ListNameCol, ListCodeCol, ListPriceCol, ListColumns };

} // namespace

TListCompNames::TListCompNames(QWidget* host)
    : TCheckPage(host, "TListCompNames", QStringLiteral("List of Companies"),
                 QStringLiteral("List of Companies:")) {
    dateLabel_ = new QLabel(toolbar_);
    dateLabel_->setObjectName(QStringLiteral("LDate"));
    dateLabel_->setText(ToQString("  Latest date found:  " + LatestPriceDate + " "));
    toolbar_->addWidget(dateLabel_);
    toolbar_->addSeparator();
    sortBtn_ = AddTool("SortBtn", "Sort", "Sort entries [click here, then column heading]");
    sortBtn_->setCheckable(true);
    toolbar_->addSeparator();
    openBtn_ =
        AddTool("OpenBtn", "&Open", "Close list; Open highlighted Companies file at Enter Names");
    mainGrid_->OnSortTable = [this](TDataGrid*, int col) { MainGridSortTable(col); };
    mainGrid_->OnDblClick = [this](TDataGrid*) { OpenBtnClick(); };
    // A click in the grid that ends its sort mode unticks the button.
    mainGrid_->OnNewlySelectedCell = [this](TDataGrid*) {
        sortBtn_->setChecked(mainGrid_->SortMode);
        EnableCommands();
    };
    connect(sortBtn_, &QAction::triggered, this, &TListCompNames::SortBtnClick);
    connect(openBtn_, &QAction::triggered, this, &TListCompNames::OpenBtnClick);
    DefineColumns();
}

void TListCompNames::DefineColumns() {
    TDataGrid& grid = *mainGrid_;
    grid.SetColCount(ListColumns);
    grid.SetStringColumn(ListFileCol, 11, "Companies file", 'L');
    grid.SetStringColumn(ListDateCol, 10, "Date", 'C');
    grid.SetStringColumn(ListNameCol, 24, "Name", 'L');
    grid.SetStringColumn(ListCodeCol, 10, "Code", 'L');
    grid.SetRealColumn(ListPriceCol, 11, 3, "Price", 'C');
    grid.SetTrimZeros(ListPriceCol);
    for (int col = ListFileCol; col <= ListCodeCol; ++col)
        grid.SetColumnSortable(col);
    grid.SetColumnUnsortable(ListPriceCol);
    FitGridWidth();
}

void TListCompNames::showEvent(QShowEvent* event) {
    TCheckPage::showEvent(event);
    const int source = MasterFiles.CurrentSource;
    const bool any = source != 0;
    ApplyLooks(any ? MasterFiles.Source(source).Name : std::string(),
               "  File prefix: ", any ? MasterFiles.Source(source).Prefix : std::string());
    // A fresh copy at each showing takes in changes to the index and drops an earlier sort, which
    // is why the sort column is reset below.
    list_.Assign(CompanyNameIndex);
    const int start =
        FileOpen[KindCompanies]
            ? list_.IndexOfFileAndName(FileShortName[KindCompanies], CurrentSecurity.Name)
            : -1;
    mainGrid_->SetSortColumn(-1);
    // With a companies file open, the list starts at its current name: index 4 is entry 5. When
    // there is no such file or name, start is -1 and the list begins at entry 1.
    ShowRows(start >= 0 ? start + 1 : 1);
    mainGrid_->setFocus();
}

// A missing date or code shows as a dash, so that the cell does not look unfilled.
void TListCompNames::LoadRow(int gridRow, int n) {
    TDataGrid& grid = *mainGrid_;
    const TPriceDataEntry& e = list_.ReadEntry(n);
    grid.SetCellText(ListFileCol, gridRow, e.FileName.Str());
    grid.SetCellText(ListDateCol, gridRow, e.PriceDate.empty() ? "-" : "  " + e.PriceDate.Str());
    grid.SetCellText(ListNameCol, gridRow, e.Name.Str());
    grid.SetCellText(ListCodeCol, gridRow, e.Code.empty() ? "-" : e.Code.Str());
    grid.SetCellNumber(ListPriceCol, gridRow, e.Close);
}

// Sorts list_ by the clicked column and keeps the highlight on the same company, wherever the sort
// moves it.
void TListCompNames::MainGridSortTable(int column) {
    LeaveSortMode();
    const int top = mainGrid_->TopOffset;
    const int entry = mainGrid_->CurrentEntry();
    // Taken by value, because the sort moves the entries. With no valid entry it stays blank.
    const TPriceDataEntry highlighted =
        entry >= 1 && entry <= list_.Count() ? list_.ReadEntry(entry - 1) : TPriceDataEntry();
    switch (column) {
    case ListFileCol:
        list_.SortByFileName();
        break;
    case ListDateCol:
        list_.SortByDate();
        break;
    case ListNameCol:
        list_.SortByName();
        break;
    case ListCodeCol:
        list_.SortByCode();
        break;
    default:
        return;
    }
    mainGrid_->SetSortColumn(column);
    const int at = list_.IndexOfFileAndName(highlighted.FileName.View(), highlighted.Name.View());
    if (at >= 0) mainGrid_->GotoEntry(at + 1);
    // An unchanged top offset means that the grid has not scrolled, so its cells still show the
    // old order and are loaded again here.
    if (mainGrid_->TopOffset == top) MainGridLoadCells();
    mainGrid_->viewport()->update();
    EnableCommands();
}

void TListCompNames::OpenBtnClick() {
    const int entry = mainGrid_->CurrentEntry();
    if (entry < 1 || entry > list_.Count()) return;
    // The entry is copied and its path worked out before the host closes, as the steps after that
    // still need both.
    const TPriceDataEntry chosen = list_.ReadEntry(entry - 1);
    const std::string path = CompaniesFilePath(chosen.FileName.Str());
    if (host_) host_->close();
    // The open file is kept as it is: opening it again would lose its unsaved changes.
    const bool isOpen = IsOpenFileNamed(KindCompanies, chosen.FileName.Str());
    // If the file cannot be opened, the names window is left alone, since it would not hold the
    // chosen name.
    if (!isOpen && !GenSwitch().OpenNamedFile(KindCompanies, path)) return;
    TCompSwitch& comp = TCompSwitch::Instance();
    comp.OpenCompanyNames();
    comp.GotoNamesName(chosen.Name.Str(), chosen.Code.Str());
}
