/*
 * Lists portfolio files, bank files or both with their current values and a total below. The
 * choice of files and the Zero switch are the whole input: each change goes through Compute, which
 * gets new rows and a new total and then shows both. When both kinds are listed a Type column
 * comes first and moves the others along, so the columns, cells, sorting and total line all count
 * from TypeOffset and must stay in step.
 */
#include "ValuationsPage.h"

#include <array>

#include <QAction>

#include "BankSwitch.h"
#include "DataGrid.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "GeneralSwitch.h"
#include "PortfolioSwitch.h"
#include "Report.h"
#include "WatchDogWindow.h"
#include "Win1252.h"

namespace {

// Both lists are indexed by files_, so their order has to follow the values of ValuePortfolios,
// ValueBanks and ValueAll; at() throws for a value outside them.
constexpr std::array<const char*, 3> FileTitles = {"Portfolio file", "Bank file", "File"};
constexpr std::array<const char*, 3> FileChoices = {"Portfolios", "Banks", "All files"};

const char* TypeText(const std::string& kind) {
    // Any kind other than "P" reads as a bank, the same test OpenBtnClick uses.
    return kind == "P" ? "P'folio" : "Bank";
}

} // namespace

TWatchValuations::TWatchValuations(QWidget* host)
    : TWatchPage(host, TabValuations, "TWatchValuations", "Portfolio/Bank Valuations:") {
    portBtn_ =
        AddToggle("ValuPortBtn", "&Portfolios", "Show current values of all Portfolio files", true);
    bankBtn_ =
        AddToggle("ValuBankBtn", "&Banks     ", "Show current values of all Bank files", false);
    allBtn_ = AddToggle("ValuAllBtn", "&All files    ",
                        "Show current values of all Portfolio & Bank files", false);
    connect(portBtn_, &QAction::triggered, this, [this] { ChooseFiles(ValuePortfolios); });
    connect(bankBtn_, &QAction::triggered, this, [this] { ChooseFiles(ValueBanks); });
    connect(allBtn_, &QAction::triggered, this, [this] { ChooseFiles(ValueAll); });
    zeroBtn_ = AddToggle("ZeroBtn", "Zero",
                         "Include/exclude companies whose value on base date is zero", false);
    connect(zeroBtn_, &QAction::triggered, this, &TWatchValuations::ZeroBtnClick);
    AddSortBtn();
    AddReportBtn();
    openBtn_ = AddTool("OpenBtn", "&Open", "Close WatchDog; Open highlighted Portfolio file");
    connect(openBtn_, &QAction::triggered, this, &TWatchValuations::OpenBtnClick);
    mainGrid_->OnDblClick = [this](TDataGrid*) { OpenBtnClick(); };
    AddTotalGrid();
}

// Only stores the values; the buttons and rows follow when ShowPage runs.
void TWatchValuations::LoadStates(const TWatchPageStates& states) {
    files_ = states.ValuationFiles;
    zero_ = states.ValuationZero;
}

void TWatchValuations::SaveStates(TWatchPageStates& states) const {
    states.ValuationFiles = files_;
    states.ValuationZero = zero_;
}

void TWatchValuations::ShowPage() {
    if (TWatchDog* window = WatchDog()) window->ClearSelection();
    ShowChoices();
    Compute();
}

// The three file buttons are separate toggles, so it is this method that keeps just one of them
// down.
void TWatchValuations::ShowChoices() {
    portBtn_->setChecked(files_ == ValuePortfolios);
    bankBtn_->setChecked(files_ == ValueBanks);
    allBtn_->setChecked(files_ == ValueAll);
    zeroBtn_->setChecked(zero_);
}

void TWatchValuations::Compute() {
    ComputeValuations(files_, zero_, rows_, total_);
    ShowRows();
    TDataGrid& totals = *totalGrid_;
    const int c = TypeOffset();
    // The total's cells move with the Type column, so the whole line is emptied first, or texts
    // from the former layout could stay beside the new ones.
    for (int col = 0; col < totals.ColCount(); ++col)
        totals.SetCell(col, 0, "");
    totals.SetCell(c + 1, 0, "            Total:");
    totals.SetCell(c + 2, 0, " " + total_.Currency);
    totals.SetCell(c + 3, 0, PadNumber(total_.Total, 13, 2, totals.font().bold(), true, true));
    totals.viewport()->update();
}

void TWatchValuations::ChooseFiles(int files) {
    if (files == files_) {
        // A click on the button already down has released it. Setting the states again presses it
        // back, and the values need not be computed anew.
        ShowChoices();
        return;
    }
    files_ = files;
    ShowChoices();
    Compute();
}

void TWatchValuations::ZeroBtnClick() {
    zero_ = !zero_;
    ShowChoices();
    Compute();
}

void TWatchValuations::DefineColumns() {
    TDataGrid& grid = *mainGrid_;
    const int c = TypeOffset();
    // With offset 0 the file, description, currency and value are columns 0 to 3; with offset 1
    // the type takes column 0 and they become 1 to 4.
    grid.SetColCount(4 + c);
    if (c) grid.SetStringColumn(0, 6, "Type", 'L');
    grid.SetStringColumn(c, 12, FileTitles.at(size_t(files_)), 'L');
    grid.SetStringColumn(c + 1, 30, "Description", 'L');
    grid.SetStringColumn(c + 2, 4, "", 'L');
    grid.SetRealColumn(c + 3, 13, 2, "Current value", 'C');
    for (int col = 0; col < grid.ColCount(); ++col)
        grid.SetColumnSortable(col);
    // The currency column has no branch in SortRows, so it must not be offered for sorting.
    grid.SetColumnUnsortable(c + 2);
}

void TWatchValuations::LoadRow(int row, int entry) {
    TDataGrid& grid = *mainGrid_;
    const int c = TypeOffset();
    const TAllDataRow r = rows_.ReadRow(entry - 1);
    if (c) grid.SetCellText(0, row, TypeText(r.Text[1].Str()));
    grid.SetCellText(c, row, FileNameText(r.Code.Str()));
    grid.SetCellText(c + 1, row, r.Name.Str());
    grid.SetCellText(c + 2, row, " " + r.Text[0].Str());
    grid.SetCellNumber(c + 3, row, r.Value[0]);
}

bool TWatchValuations::SortRows(int column, int& valueColumn) {
    const int c = TypeOffset();
    if (c && column == 0) {
        // Text numbers count from 1, so 2 is Text[1], the kind that LoadRow shows in this column.
        rows_.SortByTextDescending(2);
    } else if (column == c) {
        rows_.SortByCode();
    } else if (column == c + 1) {
        rows_.SortByNameThenCode();
    } else if (column == c + 3) {
        // Number 1 is Value[0], the current value.
        valueColumn = 1;
        rows_.SortByValue(1);
    } else {
        return false;
    }
    return true;
}

void TWatchValuations::EnableCommands() {
    TWatchPage::EnableCommands();
    openBtn_->setEnabled(rows_.Count() > 0);
}

void TWatchValuations::OpenBtnClick() {
    const int entry = HighlightedRow();
    if (entry == 0) return;
    const TAllDataRow r = rows_.ReadRow(entry - 1);
    // Only the list of all files mixes kinds, so only there is the row's own mark read; otherwise
    // the choice of files settles it.
    const int kind = files_ == ValueAll ? (r.Text[1].Str() == "P" ? KindPortfolio : KindBank)
                                        : (files_ == ValuePortfolios ? KindPortfolio : KindBank);
    // The summary or transactions report works on the file just opened, so neither is shown when
    // opening did not succeed.
    if (!OpenFileOfRow(kind, r.Code.Str())) return;
    if (kind == KindPortfolio)
        TPortSwitch::Instance().ShowCurrentSummary();
    else
        TBankSwitch::Instance().ShowTransactionsReport();
}

void TWatchValuations::BuildReport(TMyReport& report) {
    ReportHeaderLine(report, "Files", FileChoices.at(size_t(files_)), 6, 12);
    report.EndHeader2Line();
    ReportHeadings(report, 3);
    const bool all = files_ == ValueAll;
    const auto addRow = [&](int n) {
        const TAllDataRow r = rows_.ReadRow(n);
        if (all) report.AddText(TypeText(r.Text[1].Str()), 8);
        report.AddText(FileNameText(r.Code.Str()), 12);
        report.AddText(r.Name.Str(), 28);
        report.AddText(r.Text[0].Str(), 4);
        report.AddNumber(13, 2, r.Value[0]);
    };
    // The first row is added to set the column widths and then dropped; the loop prints it again
    // as a normal line.
    addRow(0);
    report.DropLine();
    for (int n = 0; n < rows_.Count(); ++n) {
        addRow(n);
        report.EndLine();
    }
    const auto blanks = [&](int count) {
        for (int i = 0; i < count; ++i)
            report.AddText("", 0);
    };
    // Skips to the value column: with all files that is the fifth, after four blanks, otherwise
    // the fourth, after three.
    blanks(all ? 4 : 3);
    report.AddRule(1);
    report.EndLine();
    // Two blanks fewer than for the rule, because "Total:" and the currency fill the two columns
    // before the value.
    blanks(all ? 2 : 1);
    report.AddBoldText("Total:", 0);
    report.AddBoldText(total_.Currency, 0);
    report.AddNumber(13, 2, total_.Total);
    report.EndLine();
    blanks(all ? 4 : 3);
    report.AddRule(2);
    report.EndLine();
}
