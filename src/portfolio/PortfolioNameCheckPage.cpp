/*
 * Gathers one set of rows from the portfolio files in all_ and narrows it by Filters into shown_,
 * which the grid, the report and the Open command read. Each filter button changes Filters first,
 * then FollowFilters brings the buttons and the caption into line and ApplyFilter puts the choice
 * into effect. At most one of the four "only those" filters is in force at a time, while
 * Filters.Current is switched independently of them.
 */
#include "PortfolioNameCheckPage.h"

#include <QAction>

#include "DataGrid.h"
#include "DataSources.h"
#include "DownloadSettings.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "NameCheckHost.h"
#include "PortfolioSwitch.h"
#include "QtText.h"
#include "Report.h"
#include "TextCompare.h"

TCheckPortNames::TCheckPortNames(QWidget* host)
    : TNameCheckPage(host, "TCheckPortNames", QStringLiteral("Name Check: Portfolio Files"),
                     QStringLiteral("Portfolio Files:"), PortfolioCheckPage) {
    noCodesBtn_ = AddTool("NoCodesBtn", "Code", "Show all / only those without a code");
    // The empty tips here and on the next button are filled in by showEvent, since their wording
    // depends on a download setting.
    noCompBtn_ = AddTool("NoCompBtn", "Comp", "");
    noDownBtn_ = AddTool("NoDownBtn", "Down", "");
    noPriceBtn_ = AddTool("NoPriceBtn", "Price", "Show all / only those without a price");
    currentBtn_ = AddTool("CurrentBtn", "Current",
                          "Include/exclude securities in P'folios with a shareholding of zero");
    // A click flips a checkable button by itself; FollowFilters then sets its state again from
    // Filters, which decides.
    for (QAction* filter : {noCodesBtn_, noCompBtn_, noDownBtn_, noPriceBtn_, currentBtn_})
        filter->setCheckable(true);
    AddCommonTools("Close Name Check; Open highlighted Portfolio file");
    connect(noCodesBtn_, &QAction::triggered, this, &TCheckPortNames::NoCodesBtnClick);
    connect(noCompBtn_, &QAction::triggered, this, &TCheckPortNames::NoCompBtnClick);
    connect(noDownBtn_, &QAction::triggered, this, &TCheckPortNames::NoDownBtnClick);
    connect(noPriceBtn_, &QAction::triggered, this, &TCheckPortNames::NoPriceBtnClick);
    connect(currentBtn_, &QAction::triggered, this, &TCheckPortNames::CurrentBtnClick);
    DefineColumns();
}

void TCheckPortNames::DefineColumns() {
    TDataGrid& grid = *mainGrid_;
    grid.SetColCount(CheckColumnCount);
    grid.SetStringColumn(CheckPortCol, 11, "Port file", 'L');
    grid.SetStringColumn(CheckNameCol, 24, "Name", 'L');
    grid.SetStringColumn(CheckCodeCol, 10, "Code", 'L');
    grid.SetRealColumn(CheckPriceCol, 11, 3, "Price", 'R');
    grid.SetTrimZeros(CheckPriceCol);
    grid.SetStringColumn(CheckCompCol, 11, "Comp file", 'L');
    grid.SetStringColumn(CheckListCol, 4, "List", 'L');
    for (int col = 0; col < CheckColumnCount; ++col)
        grid.SetColumnSortable(col);
    FitGridWidth();
}

void TCheckPortNames::showEvent(QShowEvent* event) {
    TNameCheckPage::showEvent(event);
    // Read at each show, so a changed setting appears in the tips the next time the page is shown.
    const QString by = MiscDown.UpdateByCode ? QStringLiteral("code") : QStringLiteral("name");
    noCompBtn_->setToolTip(
        QStringLiteral("Show all %1s / only those not in a Companies file").arg(by));
    noDownBtn_->setToolTip(
        QStringLiteral("Show all %1s / only those not in the Download list").arg(by));
    // A StartFilter outside the range, such as 0, leaves Filters.Only as it was.
    if (StartFilter >= FilterNoCodes && StartFilter <= FilterNoPrice) Filters.Only = StartFilter;
    // This is set anew at each show: StartFilter 3 turns it on and 0 turns it off, whatever the
    // user chose before.
    Filters.Current = StartFilter > 0;
    FollowFilters();
    ApplyFilter();
}

int TCheckPortNames::FileKind() const {
    return KindPortfolio;
}

void TCheckPortNames::AddFileRows(const std::string& folder, const std::string& file) {
    AddPortfolioFileRows(all_, folder, file);
}

void TCheckPortNames::FilterRows() {
    // Filtering starts from all_ each time, so rows dropped by one filter can come back under the
    // next.
    FilterNameRows(all_, shown_, Filters);
}

int TCheckPortNames::ValueColumn(int column) const {
    // The result is one above the index that LoadRow reads in Value: 1 for the price in Value[0],
    // 3 for the list mark in Value[2]. Columns filled from text give 0.
    return column == CheckPriceCol ? 1 : column == CheckListCol ? 3 : 0;
}

void TCheckPortNames::BuildReport(TMyReport& report) {
    BuildPortfolioCheckReport(report, shown_, Filters);
}

void TCheckPortNames::ToggleFilter(int filter) {
    // Choosing the filter in force switches it off, and choosing another replaces it. From
    // FilterNoComp, the Down button gives FilterNotInList, and pressing it again gives FilterNone.
    Filters.Only = Filters.Only == filter ? FilterNone : filter;
    FollowFilters();
    ApplyFilter();
}

void TCheckPortNames::CurrentBtnClick() {
    Filters.Current = !Filters.Current;
    FollowFilters();
    ApplyFilter();
}

void TCheckPortNames::FollowFilters() {
    // setChecked does not emit triggered, so setting the buttons here does not run their click
    // handlers again.
    noCodesBtn_->setChecked(Filters.Only == FilterNoCodes);
    noCompBtn_->setChecked(Filters.Only == FilterNoComp);
    noDownBtn_->setChecked(Filters.Only == FilterNotInList);
    noPriceBtn_->setChecked(Filters.Only == FilterNoPrice);
    currentBtn_->setChecked(Filters.Current);
    if (host_) host_->setWindowTitle(ToQString(NameCheckCaption(Filters.Only)));
}

void TCheckPortNames::LoadRow(int gridRow, int n) {
    TDataGrid& grid = *mainGrid_;
    const TAllDataRow& r = shown_.ReadRow(n);
    // In these rows the Code field holds the portfolio file's name; the security's own code is in
    // Text[0] and its companies file in Text[1].
    grid.SetCellText(CheckPortCol, gridRow, r.Code.Str());
    grid.SetCellText(CheckNameCol, gridRow, r.Name.Str());
    grid.SetCellText(CheckCodeCol, gridRow, r.Text[0].empty() ? "-" : r.Text[0].Str());
    grid.SetCellNumber(CheckPriceCol, gridRow, r.Value[0]);
    grid.SetCellText(CheckCompCol, gridRow, r.Text[1].empty() ? "-" : r.Text[1].Str());
    grid.SetCellText(CheckListCol, gridRow, r.Value[2] != 0 ? "Yes" : "-");
}

void TCheckPortNames::OpenBtnClick() {
    const int entry = mainGrid_->CurrentEntry();
    // Grid entries count from 1 and rows from 0, so entry 5 reads row 4. An entry below 1 or past
    // the shown rows does nothing.
    if (entry < 1 || entry > shown_.Count()) return;
    const TAllDataRow row = shown_.ReadRow(entry - 1);
    // The file column shows a name of capitals in tidy case: the file is found whatever its case.
    const std::string path =
        FindFileNoCase(AddBackslash(DataPaths[KindPortfolio]) + row.Code.Str() + "." +
                       KindsTable.Extension[KindPortfolio]);
    // The host closes even when the file was not found; nothing is opened in that case.
    if (host_) host_->close();
    if (path.empty()) return;
    TPortSwitch& port = TPortSwitch::Instance();
    // The open file is shown as it is: opening it again would lose its unsaved changes.
    const bool isOpen = IsOpenFileName(KindPortfolio, FileNameOf(path));
    // A failed opening has to stop here, or the security would be looked for in a different
    // portfolio.
    if (!isOpen && !GenSwitch().OpenNamedFile(KindPortfolio, path)) return;
    // The securities window must be open first, because LocateSecurity highlights a row in an open
    // one.
    port.OpenSecurities();
    port.LocateSecurity(row.Name.Str(), row.Text[0].Str());
}
