/*
 * Loads, filters, sorts and shows the rows of a name check, leaving to the derived page what a row
 * holds and how it is compared. Rows go from the files or the host's copy into all_, FilterRows
 * derives shown_ from it, and the grid, the buttons and the report work on shown_. The first show
 * queues LoadRows, which ends in ApplyFilter.
 */
#include "NameCheckPage.h"

#include <QAction>
#include <QTimer>
#include <QToolBar>

#include "DataGrid.h"
#include "DataSources.h"
#include "DownloadSettings.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "NameCheckHost.h"

TNameCheckPage::TNameCheckPage(QWidget* host, const char* formName, const QString& caption,
                               const QString& title, int pageIndex)
    : TCheckPage(host, formName, caption, title), checkHost_(dynamic_cast<TNameCheckHost*>(host)),
      pageIndex_(pageIndex) {
    mainGrid_->OnSortTable = [this](TDataGrid*, int col) { MainGridSortTable(col); };
    mainGrid_->OnDblClick = [this](TDataGrid*) { OpenBtnClick(); };
}

void TNameCheckPage::AddCommonTools(const char* openHint) {
    toolbar_->addSeparator();
    sortBtn_ = AddTool("SortBtn", "Sort", "Sort entries [click here, then column heading]");
    sortBtn_->setCheckable(true);
    reportBtn_ = AddTool("ReportBtn", "Report", "Display these entries as a report (for printing)");
    // Only the name check dialog keeps a report page.
    reportBtn_->setVisible(checkHost_ != nullptr);
    openBtn_ = AddTool("OpenBtn", "Open", openHint);
    connect(sortBtn_, &QAction::triggered, this, &TNameCheckPage::SortBtnClick);
    connect(reportBtn_, &QAction::triggered, this, &TNameCheckPage::ReportBtnClick);
    connect(openBtn_, &QAction::triggered, this, &TNameCheckPage::OpenBtnClick);
}

void TNameCheckPage::showEvent(QShowEvent* event) {
    TCheckPage::showEvent(event);
    // The page shows first; the files are read once it is on the screen.
    if (!Loaded && !loadQueued_) {
        // The flag is not reset, so hiding and showing the page before the timer fires queues no
        // second load. The test inside the timer covers a LoadRows called directly in between.
        loadQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            if (!Loaded) LoadRows();
        });
    }
    // The source the names are checked against and whether downloads go by code or by name.
    const int source = MasterFiles.CurrentSource;
    ApplyLooks(source != 0 ? MasterFiles.Source(source).Name : std::string(),
               "  Update by: ", MiscDown.UpdateByCode ? "Code" : "Name");
}

void TNameCheckPage::LoadRows() {
    // The message loop runs between files: a second load must not start meanwhile.
    if (loading_) return;
    loading_ = true;
    all_.Clear();
    // A complete reading that gave no rows looks like an empty cache, so it is read again.
    if (checkHost_ != nullptr && checkHost_->CheckCache(pageIndex_).Count() > 0) {
        all_.Assign(checkHost_->CheckCache(pageIndex_));
    } else {
        const std::string folder = DataPaths[static_cast<size_t>(FileKind())];
        const bool complete = ReadFiles(
            FilesWithExtension(folder, KindsTable.Extension[static_cast<size_t>(FileKind())]),
            [this, &folder](const std::string& file) { AddFileRows(folder, file); }, KindWords());
        // The copy is made before the sort below, so the host keeps the rows in the order read.
        if (complete && checkHost_ != nullptr) checkHost_->CheckCache(pageIndex_).Assign(all_);
    }
    // Set after a cancelled reading too: showing the page again does not restart it, a direct call
    // of LoadRows does.
    Loaded = true;
    loading_ = false;
    if (SortColumn >= 0) SortRows(all_, SortColumn);
    ApplyFilter();
    mainGrid_->setFocus();
}

void TNameCheckPage::ApplyFilter() {
    FilterRows();
    mainGrid_->SetSortColumn(SortColumn);
    ShowRows(1);
}

// AddCommonTools must have run before this, as the buttons are used without a null test.
void TNameCheckPage::EnableCommands() {
    TCheckPage::EnableCommands();
    openBtn_->setEnabled(shown_.Count() > 0);
    reportBtn_->setEnabled(shown_.Count() > 0);
}

void TNameCheckPage::MainGridSortTable(int column) {
    LeaveSortMode();
    if (column < 0 || column >= mainGrid_->ColCount() || shown_.Count() < 2) return;
    // A copy, because FilterRows rebuilds shown_ below. Entries count from 1 and rows from 0,
    // hence the -1 here and the n + 1 further down.
    const TAllDataRow highlighted = shown_.ReadRow(mainGrid_->CurrentEntry() - 1);
    const int top = mainGrid_->TopOffset;
    // All the rows read take the order, so that a change of filter keeps it.
    SortRows(all_, column);
    FilterRows();
    SortColumn = column;
    mainGrid_->SetSortColumn(column);
    if (const int value = ValueColumn(column); value > 0)
        mainGrid_->SortArrowDown = all_.ValueSortedDescending(value);
    for (int n = 0; n < shown_.Count(); ++n) {
        // Of rows alike in code, name and first text, the first one is highlighted.
        const TAllDataRow& r = shown_.ReadRow(n);
        if (r.Code == highlighted.Code && r.Name == highlighted.Name &&
            r.Text[0] == highlighted.Text[0]) {
            mainGrid_->GotoEntry(n + 1);
            break;
        }
    }
    // With the same top row the grid has not scrolled, yet other rows now stand in those places,
    // so the cells are filled here.
    if (mainGrid_->TopOffset == top) MainGridLoadCells();
    mainGrid_->viewport()->update();
    EnableCommands();
}

void TNameCheckPage::ReportBtnClick() {
    if (checkHost_ == nullptr || shown_.Count() == 0) return;
    BuildReport(checkHost_->CheckReport());
    checkHost_->ShowReportPage(pageIndex_);
}
