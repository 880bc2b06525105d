/*
 * Fills a grid with the portfolios that SearchPortfolios finds for one security name, puts the
 * sums in a totals grid below, and opens the file behind a row on request. The name and the zero
 * switch are the page's two inputs: the name box and the Zero button each change one and run
 * Search again, which refills rows_ and totals_ and redraws both grids. Saved states have to be
 * loaded before the page is shown, since ShowPage copies them into the controls and searches with
 * them. Sorting, opening and the report all work on the rows the last search left.
 */
#include "PortfolioSearchPage.h"

#include <QAction>
#include <QComboBox>

#include "DataGrid.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "GeneralSwitch.h"
#include "PortfolioSwitch.h"
#include "QtText.h"
#include "Report.h"
#include "Valuations.h"
#include "WatchDogWindow.h"
#include "Win1252.h"

TWatchPortSearch::TWatchPortSearch(QWidget* host)
    : TWatchPage(host, TabSearch, "TWatchPortSearch", "Portfolio Search:") {
    AddLabel(QStringLiteral("  Name: "));
    securityBox_ = new QComboBox(this);
    securityBox_->setObjectName(QStringLiteral("SecurityBox"));
    securityBox_->setToolTip(
        QStringLiteral("Select Portfolio file and show securities below stop loss"));
    securityBox_->setMinimumWidth(ScaledPixels(*this, 178));
    AddToolWidget(securityBox_);
    // The activated signal comes only from a choice by the user, so clearing and filling the box
    // in FillNameBox starts no search.
    connect(securityBox_, &QComboBox::activated, this, &TWatchPortSearch::SecurityBoxChange);
    zeroBtn_ = AddToggle("ZeroBtn", "Zero",
                         "Include/exclude companies whose value on base date is zero", false);
    connect(zeroBtn_, &QAction::triggered, this, &TWatchPortSearch::ZeroBtnClick);
    AddSortBtn();
    AddNotesBtn();
    AddReportBtn();
    openBtn_ = AddTool("OpenBtn", "&Open", "Close WatchDog; Open highlighted Portfolio file");
    connect(openBtn_, &QAction::triggered, this, &TWatchPortSearch::OpenBtnClick);
    mainGrid_->OnDblClick = [this](TDataGrid*) { OpenBtnClick(); };
    AddTotalGrid();
}

// Only the members are set here; ShowPage brings the button and the box into line with them.
void TWatchPortSearch::LoadStates(const TWatchPageStates& states) {
    searchName_ = states.SearchName;
    zero_ = states.SearchZero;
}

void TWatchPortSearch::SaveStates(TWatchPageStates& states) const {
    states.SearchName = searchName_;
    states.SearchZero = zero_;
}

void TWatchPortSearch::ShowPage() {
    if (TWatchDog* window = WatchDog()) window->ClearSelection();
    zeroBtn_->setChecked(zero_);
    FillNameBox();
    Search();
}

void TWatchPortSearch::FillNameBox() {
    securityBox_->clear();
    int selected = -1;
    for (const std::string& name : PortfolioSecurityNames(DataPaths[KindPortfolio])) {
        // The count is taken before the item is added, so it is the index the item will get: a
        // match on the third name gives 2. A searchName_ that is not in the list leaves -1, an
        // empty box, yet Search still uses the name.
        if (selected < 0 && name == searchName_) selected = securityBox_->count();
        securityBox_->addItem(ToQString(name));
    }
    securityBox_->setCurrentIndex(selected);
}

void TWatchPortSearch::Search() {
    SearchPortfolios(DataPaths[KindPortfolio], searchName_, zero_, rows_, totals_);
    ShowRows();
    TDataGrid& totals = *totalGrid_;
    // The padding depends on whether the font is bold, so the flag is read from the totals grid
    // itself. Widths and decimals repeat those of the columns in DefineColumns, which keeps the
    // sums under their figures.
    const bool bold = totals.font().bold();
    for (int col = 0; col < totals.ColCount(); ++col)
        totals.SetCell(col, 0, "");
    totals.SetCell(1, 0, "    Total:");
    totals.SetCell(2, 0, PadNumber(totals_.Held, 12, 3, bold, true, false));
    totals.SetCell(3, 0, PadNumber(totals_.Cost, 12, 2, bold, true, true));
    totals.SetCell(4, 0, PadNumber(totals_.Value, 12, 2, bold, true, true));
    totals.viewport()->update();
}

void TWatchPortSearch::SecurityBoxChange() {
    EndSortMode();
    searchName_ = FromQString(securityBox_->currentText());
    Search();
}

void TWatchPortSearch::ZeroBtnClick() {
    zero_ = !zero_;
    // A triggered toggle has already changed its own tick; setting it from zero_ keeps the two in
    // step, and setChecked does not emit triggered, so this does not call itself.
    zeroBtn_->setChecked(zero_);
    Search();
}

void TWatchPortSearch::DefineColumns() {
    TDataGrid& grid = *mainGrid_;
    grid.SetColCount(5);
    grid.SetStringColumn(0, 12, "Portfolio file", 'L');
    grid.SetStringColumn(1, 26, "Description", 'L');
    grid.SetRealColumn(2, 12, 3, "Num held", 'C');
    grid.SetTrimZeros(2);
    grid.SetRealColumn(3, 12, 2, "    Cost", 'C');
    grid.SetRealColumn(4, 12, 2, "  Value", 'C');
    for (int col = 0; col < grid.ColCount(); ++col)
        grid.SetColumnSortable(col);
}

void TWatchPortSearch::LoadRow(int row, int entry) {
    TDataGrid& grid = *mainGrid_;
    // Grid entries count from 1 and rows_ from 0, so entry 1 reads row 0. The row's Code holds the
    // file name, its Name the description, and Value the number held, the cost and the value in
    // that order.
    const TAllDataRow r = rows_.ReadRow(entry - 1);
    grid.SetCellText(0, row, FileNameText(r.Code.Str()));
    grid.SetCellText(1, row, r.Name.Str());
    for (int k = 0; k < 3; ++k)
        grid.SetCellNumber(2 + k, row, r.Value[size_t(k)]);
}

bool TWatchPortSearch::SortRows(int column, int& valueColumn) {
    if (column == 0) {
        rows_.SortByCode();
    } else if (column == 1) {
        rows_.SortByNameThenCode();
    } else if (column >= 2 && column <= 4) {
        // Value columns are numbered from 1 here: grid column 2, the number held, becomes 1 and
        // column 4, the value, becomes 3. The caller learns the number through valueColumn, which
        // the two text columns leave untouched.
        valueColumn = column - 1;
        rows_.SortByValue(valueColumn);
    } else {
        return false;
    }
    return true;
}

void TWatchPortSearch::EnableCommands() {
    // The base class goes first, so that the two settings below have the last word.
    TWatchPage::EnableCommands();
    notesBtn_->setEnabled(!searchName_.empty());
    openBtn_->setEnabled(rows_.Count() > 0);
}

void TWatchPortSearch::NotesOf(std::string& name, std::string& code) const {
    name = searchName_;
    code.clear();
}

void TWatchPortSearch::OpenBtnClick() {
    const int entry = HighlightedRow();
    // A double click gets here even while the Open button is disabled, so the case of no
    // highlighted row must be caught before entry - 1 is used as an index.
    if (entry == 0) return;
    if (OpenFileOfRow(KindPortfolio, rows_.GetCode(entry - 1)))
        TPortSwitch::Instance().ShowPortfolioUpdate();
}

void TWatchPortSearch::BuildReport(TMyReport& report) {
    ReportHeaderLine(report, "Name", searchName_, 6, 15);
    report.EndHeader2Line();
    ReportHeadings(report, 2);
    const auto addRow = [&](int n) {
        const TAllDataRow r = rows_.ReadRow(n);
        report.AddText(FileNameText(r.Code.Str()), 10);
        report.AddText(r.Name.Str(), 28);
        report.AddNumber(12, 3, r.Value[0]);
        report.AddNumber(12, 2, r.Value[1]);
        report.AddNumber(12, 2, r.Value[2]);
    };
    addRow(0);
    report.DropLine();
    for (int n = 0; n < rows_.Count(); ++n) {
        addRow(n);
        report.EndLine();
    }
    // Two empty cells step over the file and description columns, so the rules stand only under
    // the three number columns; kind 1 goes above the totals and kind 2 below.
    const auto rules = [&](int kind) {
        report.AddText("", 0);
        report.AddText("", 0);
        for (int i = 0; i < 3; ++i)
            report.AddRule(kind);
        report.EndLine();
    };
    rules(1);
    report.AddText("", 0);
    report.AddBoldText("Total:", 0);
    report.AddNumber(12, 3, totals_.Held);
    report.AddNumber(12, 2, totals_.Cost);
    report.AddNumber(12, 2, totals_.Value);
    report.EndLine();
    rules(2);
}
