/*
 * Lists the securities below their stop loss for one portfolio file or all of them. The state is
 * the chosen file and the None switch; showing the page, counting, toggling None and choosing a
 * file all end in Evaluate, which rebuilds the rows, sorts them and shows them. Evaluate takes its
 * files from the file box and not from the stored choice, so FillFileBox has to run after SetFile
 * unless the choice came from the box itself. The page also works with no WatchDog window, so that
 * pointer is tested before use.
 */
#include "StopLossPage.h"

#include <algorithm>
#include <filesystem>

#include <QAction>
#include <QComboBox>
#include <QLabel>

#include "DataGrid.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "GeneralSwitch.h"
#include "MoversPages.h"
#include "PortfolioSwitch.h"
#include "PresentationSettings.h"
#include "QtText.h"
#include "Report.h"
#include "TextCompare.h"
#include "WatchDogWindow.h"
#include "Win1252.h"

TWatchStopLoss::TWatchStopLoss(QWidget* host)
    : TWatchPage(host, TabStopLosses, "TWatchStopLoss", "Stop Loss Alarms:") {
    AddLabel(QStringLiteral("  File: "));
    fileBox_ = new QComboBox(this);
    fileBox_->setObjectName(QStringLiteral("FileBox"));
    fileBox_->setToolTip(
        QStringLiteral("Select Portfolio file and show securities below stop loss"));
    fileBox_->setMinimumWidth(ScaledPixels(*this, 140));
    AddToolWidget(fileBox_);
    connect(fileBox_, &QComboBox::activated, this, &TWatchStopLoss::FileBoxChange);
    noneBtn_ = AddToggle("NoneBtn", "None",
                         "Include/exclude files which have no shares below their stop loss", none_);
    connect(noneBtn_, &QAction::triggered, this, &TWatchStopLoss::NoneBtnClick);
    AddSortBtn();
    AddNotesBtn();
    chartBtn_ = AddTool("ChartBtn", "&Chart", "Display chart for highlighted security");
    connect(chartBtn_, &QAction::triggered, this, &TWatchStopLoss::ChartBtnClick);
    AddReportBtn();
    openBtn_ = AddTool("OpenBtn", "&Open", "");
    connect(openBtn_, &QAction::triggered, this, &TWatchStopLoss::OpenBtnClick);
    // Without a WatchDog a double click does nothing, because ChartBtnClick tests for the window
    // itself.
    mainGrid_->OnDblClick = [this](TDataGrid*) { ChartBtnClick(); };
    // The chart and the report belong to the WatchDog.
    const bool inWatchDog = WatchDog() != nullptr;
    chartBtn_->setVisible(inWatchDog);
    reportBtn_->setVisible(inWatchDog);
}

void TWatchStopLoss::LoadStates(const TWatchPageStates& states) {
    fileChoice_ = states.StopFileChoice;
    none_ = states.StopNone;
}

void TWatchStopLoss::SaveStates(TWatchPageStates& states) const {
    states.StopFileChoice = fileChoice_;
    states.StopNone = none_;
}

// Callers may name the file by its path; the box lists names.
void TWatchStopLoss::SetFile(const std::string& file) {
    // The entry for all portfolios is stored as an empty string, the value AllFiles tests for; a
    // path loses its folder here.
    fileChoice_ = file == AllPortfoliosChoice ? std::string() : FileNameOf(file);
}

bool TWatchStopLoss::AllFiles() const {
    return fileChoice_.empty();
}

std::string TWatchStopLoss::ChoiceText() const {
    return AllFiles() ? std::string(AllPortfoliosChoice) : FileNameText(fileChoice_);
}

// Evaluate does not clear counts_, so the counter to be returned is set to zero first. The box is
// filled before evaluating because a choice made by SetFile reaches Evaluate only through it.
int TWatchStopLoss::NewAlarmCount() {
    counts_.NewAlarms = 0;
    FillFileBox();
    Evaluate();
    return counts_.NewAlarms;
}

int TWatchStopLoss::AlarmRowCount() {
    counts_.Alarms = 0;
    FillFileBox();
    Evaluate();
    return counts_.Alarms;
}

void TWatchStopLoss::ShowPage() {
    if (TWatchDog* window = WatchDog()) {
        window->ClearSelection();
        openBtn_->setToolTip(QStringLiteral("Close WatchDog; Open highlighted Portfolio file"));
    } else {
        openBtn_->setToolTip(
            QStringLiteral("Close Stop Loss Alarms; Open highlighted Portfolio file"));
    }
    FillFileBox();
    Evaluate();
    // SetNone and LoadStates change the flag without touching the button, so the two are brought
    // together here.
    noneBtn_->setChecked(none_);
    selectedName_.clear();
}

void TWatchStopLoss::FillFileBox() {
    fileBox_->clear();
    fileBox_->addItem(QString::fromLatin1(AllPortfoliosChoice));
    std::vector<std::string> files = PortfolioFileNames(DataPaths[KindPortfolio]);
    // The open portfolio, saved under an extension of its own, is not among the folder's
    // portfolio files: its stops are shown when it is asked for.
    if (!AllFiles() && IsOpenFileName(KindPortfolio, fileChoice_) &&
        std::none_of(files.begin(), files.end(),
                     [this](const std::string& file) { return SameTextNoCase(file, fileChoice_); }))
        files.push_back(fileChoice_);
    for (const std::string& file : files)
        fileBox_->addItem(PathToQString(file));
    // Index 0 stands for all files. For a named file the search starts at -1 and ends at the first
    // match, so a choice equal to the second file gives 2. If nothing matches, -1 stays, and
    // Evaluate then reads no file and shows an empty list.
    int selected = AllFiles() ? 0 : -1;
    for (int i = 1; i < fileBox_->count() && selected < 0; ++i)
        if (SameTextNoCase(PathFromQString(fileBox_->itemText(i)), fileChoice_)) selected = i;
    fileBox_->setCurrentIndex(selected);
}

void TWatchStopLoss::Evaluate() {
    rows_.Clear();
    const std::string& folder = DataPaths[KindPortfolio];
    const auto evaluateFile = [&](const std::string& file) {
        if (file.empty()) return;
        // Made anew for each file, so that no holdings of one file reach the next.
        TPortfolioHoldings holdings;
        ReadPortfolioHoldings(folder, file, holdings);
        // For a single chosen file the None argument is true whatever the switch says, which is
        // why EnableCommands disables the button then.
        EvaluateStopLosses(RowFileName(KindPortfolio, file), holdings, none_ || !AllFiles(), rows_,
                           counts_);
    };
    const int index = fileBox_->currentIndex();
    if (index > 0) {
        evaluateFile(PathFromQString(fileBox_->currentText()));
    } else if (index == 0) {
        // Starts at 1 because entry 0 is the text for all portfolios and not a file name.
        for (int i = 1; i < fileBox_->count(); ++i)
            evaluateFile(PathFromQString(fileBox_->itemText(i)));
    }
    rows_.SortByNameThenCode();
    ShowRows();
}

void TWatchStopLoss::DefineColumns() {
    TDataGrid& grid = *mainGrid_;
    grid.SetColCount(6);
    grid.SetStringColumn(0, 10, "Port file", 'L');
    grid.SetStringColumn(1, 24, "Security", 'L');
    grid.SetRealColumn(2, 12, 3, "Current", 'C');
    grid.SetRealColumn(3, 12, 3, "Stop Loss", 'C');
    grid.SetRealColumn(4, 11, 3, "Difference", 'C');
    grid.SetRealColumn(5, 8, 1, "  Diff [%]", 'C');
    grid.WidenColumn(5, 4);
    for (int col = 2; col <= 5; ++col) {
        if (col <= 4) grid.SetTrimZeros(col);
        grid.SetZeroBlank(col);
    }
    // These must agree with SortRows, which knows columns 0, 1 and 5 and returns false for the
    // others.
    for (int col : {0, 1, 5})
        grid.SetColumnSortable(col);
    for (int col = 2; col <= 4; ++col)
        grid.SetColumnUnsortable(col);
}

void TWatchStopLoss::LoadRow(int row, int entry) {
    TDataGrid& grid = *mainGrid_;
    // Grid entries count from 1, the stored rows from 0.
    const TAllDataRow r = rows_.ReadRow(entry - 1);
    const bool placeholder = r.Name.Str() == StopPlaceholderName();
    grid.SetCellText(0, row, FileNameText(r.Code.Str()));
    grid.SetCellText(1, row, placeholder ? StopPlaceholderText : r.Name.Str());
    grid.SetStopMarker(1, row, placeholder ? 0 : static_cast<int>(r.Value[3]));
    grid.SetCellNumber(2, row, r.Value[0]);
    grid.SetCellNumber(3, row, r.Value[1]);
    // Price less stop, so a price of 95 with a stop at 100 shows -5.
    grid.SetCellNumber(4, row, r.Value[0] - r.Value[1]);
    grid.SetCellOneDecimal(5, row, r.Value[2]);
}

bool TWatchStopLoss::SortRows(int column, int& valueColumn) {
    if (column == 0) {
        rows_.SortByCode();
    } else if (column == 1) {
        rows_.SortByNameThenCode();
    } else if (column == 5) {
        // Value numbers count from 1 here: number 3 is Value[2], the percentage LoadRow puts in
        // column 5.
        valueColumn = 3;
        rows_.SortByValue(3);
    } else {
        return false;
    }
    return true;
}

void TWatchStopLoss::RowSelected() {
    const int entry = mainGrid_->CurrentEntry();
    selectedName_.clear();
    if (entry >= 1 && entry <= rows_.Count()) {
        const std::string name = rows_.GetName(entry - 1);
        // A placeholder row stands for a file and not for a security, so it leaves the name empty,
        // and notes and chart are then disabled.
        if (name != StopPlaceholderName()) selectedName_ = name;
    }
    if (TWatchDog* window = WatchDog()) {
        window->SelectedName = selectedName_;
        // The rows here give the window a security name only; code and file are cleared so that
        // none from an earlier selection stays beside the new name.
        window->SelectedCode.clear();
        window->SelectedFile.clear();
    }
}

void TWatchStopLoss::EnableCommands() {
    TWatchPage::EnableCommands();
    noneBtn_->setEnabled(AllFiles());
    notesBtn_->setEnabled(!selectedName_.empty());
    TWatchDog* window = WatchDog();
    chartBtn_->setEnabled(window && !window->SelectedName.empty());
    openBtn_->setEnabled(rows_.Count() > 0);
    // Looks at the first row only; an empty list keeps the panel visible.
    numberPanel_->setVisible(rows_.Count() == 0 || rows_.GetName(0) != StopPlaceholderName());
}

void TWatchStopLoss::NotesOf(std::string& name, std::string& code) const {
    name = selectedName_;
    code.clear();
}

void TWatchStopLoss::FileBoxChange() {
    EndSortMode();
    // The box is not filled again, since its current entry already is the choice; the text of
    // entry 0 becomes the empty choice in SetFile.
    SetFile(PathFromQString(fileBox_->currentText()));
    Evaluate();
}

void TWatchStopLoss::NoneBtnClick() {
    none_ = !none_;
    // The flag decides and the button follows it, whatever state the click left the button in.
    noneBtn_->setChecked(none_);
    Evaluate();
}

void TWatchStopLoss::ChartBtnClick() {
    TWatchDog* window = WatchDog();
    if (window && !window->SelectedName.empty()) window->ShowChart(tab_);
}

void TWatchStopLoss::OpenBtnClick() {
    const int entry = HighlightedRow();
    if (entry == 0) return;
    // The portfolio update is shown only once the file has been opened; otherwise the page stays
    // as it is.
    if (OpenFileOfRow(KindPortfolio, rows_.GetCode(entry - 1)))
        TPortSwitch::Instance().ShowPortfolioUpdate();
}

void TWatchStopLoss::BuildReport(TMyReport& report) {
    ReportHeaderLine(report, "File", ChoiceText(), 6, 15);
    report.EndHeader2Line();
    ReportHeadings(report, 2);
    const int nameWidth = ReportMargins.NameChars + 1;
    const auto addRow = [&](int n) {
        const TAllDataRow r = rows_.ReadRow(n);
        report.AddText(FileNameText(r.Code.Str()), 10);
        if (r.Name.Str() == StopPlaceholderName()) {
            report.AddText(StopPlaceholderText, nameWidth);
            // A placeholder has no figures, so its line ends after two columns.
            return;
        }
        report.AddText(r.Name.Str(), nameWidth);
        report.AddNumber(12, 3, r.Value[0]);
        report.AddNumber(12, 3, r.Value[1]);
        report.AddNumber(11, 3, r.Value[0] - r.Value[1]);
        report.AddNumber(10, 1, StopDifferencePercent(r.Value[0], r.Value[1]));
    };
    // A row with every column sets the widths, when there is one.
    int widths = 0;
    // Stops at the first real security or, failing that, at the last row. With two placeholders
    // before a security it goes 0, 1, 2; with three placeholders it also ends at 2, as the bound
    // keeps the index inside the rows.
    while (widths + 1 < rows_.Count() && rows_.GetName(widths) == StopPlaceholderName())
        ++widths;
    addRow(widths);
    // The measuring row is taken out again; the loop below prints it in its proper place.
    report.DropLine();
    for (int n = 0; n < rows_.Count(); ++n) {
        addRow(n);
        report.EndLine();
    }
}
