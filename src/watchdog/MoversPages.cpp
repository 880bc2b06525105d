/*
 * Runs the two price-change pages on one base class. Compute reads the Companies files, or takes a
 * cached result, into full_; FilterAndShow then derives shown_ from it by filter, scope, zero
 * prices and names, and the grid, sorting and report work on shown_. Changing a filter or a name
 * list therefore needs no new reading, only a change of dates does. The derived pages supply their
 * settings, caches and names through virtual methods, and the selected security is kept in the
 * WatchDog window.
 */
#include "MoversPages.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QLabel>

#include "AlarmMarkGlyphs.h"
#include "DataGrid.h"
#include "Dates.h"
#include "DownloadSettings.h"
#include "FileKinds.h"
#include "Folders.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "NameIndex.h"
#include "Numbers.h"
#include "OperationSettings.h"
#include "PortfolioHoldings.h"
#include "PriceDataList.h"
#include "PriceSpanDialog.h"
#include "QtText.h"
#include "Report.h"
#include "PresentationSettings.h"
#include "SetupFile.h"
#include "TextCompare.h"
#include "WatchDogWindow.h"
#include "WatchFile.h"
#include "WatchListDialog.h"
#include "Win1252.h"

// These texts serve both as items of the file box and as values of fileChoice_, which is compared
// with them to tell the two special choices from a file name.
const char* const WatchFileChoice = "Watch file";
const char* const AllPortfoliosChoice = "All Portfolios";

namespace {

// Translates the stored settings into the page's own span; StoreSpan is its mirror. A field added
// to one must be added to the other, or it is lost on saving.
TMoversSpan SpanOf(const TOptMovers& m) {
    TMoversSpan span;
    span.Filter = m.Filter;
    span.FixedDate = m.FixedDate;
    span.Scope = m.GainOrLoss;
    span.Number = m.NumberOf;
    span.Unit = m.OfWhat;
    span.UseSpan = m.UseSpan;
    return span;
}

void StoreSpan(const TMoversSpan& span, TOptMovers& m) {
    m.Filter = span.Filter;
    m.FixedDate = span.FixedDate;
    m.GainOrLoss = span.Scope;
    m.NumberOf = span.Number;
    m.OfWhat = span.Unit;
    m.UseSpan = span.UseSpan;
}

// The busy cursor while the files are read.
class TBusyCursor {
public:
    // Qt stacks override cursors, so one busy cursor may live inside another. The destructor takes
    // off its own on each way out of the block, an exception included.
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

// Values other than the two constants count as both gains and losses.
std::string ScopeText(int scope) {
    if (scope == ScopeGains) return "Gains only";
    if (scope == ScopeLosses) return "Losses only";
    return "Gains and losses";
}

} // namespace

// ---- The family ----

TMoversPage::TMoversPage(QWidget* host, int tab, const char* formName, const char* title)
    : TWatchPage(host, tab, formName, title) {
    setPanel_ = MakePanel("SetPanel");
    setPanel_->setToolTip(
        QStringLiteral("Base date, date span (or period) and filter level (% price change)"));
    upDnPanel_ = MakePanel("UpDnPanel");
    AddStatusPanel(setPanel_, 1);
    AddStatusPanel(upDnPanel_);
    mainGrid_->OnDblClick = [this](TDataGrid*) { ChartBtnClick(); };
}

// Called from the derived constructors rather than the base one, so that a page can put tools of
// its own in front. It also creates the buttons that ShowPage and EnableCommands use.
void TMoversPage::AddCommonTools() {
    connect(AddTool("SetupBtn", "S&et...", "Set base date, period and filter"), &QAction::triggered,
            this, &TMoversPage::SetupBtnClick);
    zeroBtn_ = AddToggle("ZeroBtn", "Zero",
                         "Include/exclude companies whose value on base date is zero", zero_);
    // triggered comes from a user's click and not from setChecked, so the handlers can set the
    // tick themselves without being called again.
    connect(zeroBtn_, &QAction::triggered, this, &TMoversPage::ZeroBtnClick);
    fileBtn_ =
        AddToggle("FileBtn", "File",
                  "Include/exclude column with each security's Company file name", fileColumn_);
    connect(fileBtn_, &QAction::triggered, this, &TMoversPage::FileBtnClick);
    AddSortBtn();
    AddNotesBtn();
    chartBtn_ = AddTool("ChartBtn", "&Chart", "Display chart for highlighted security");
    connect(chartBtn_, &QAction::triggered, this, &TMoversPage::ChartBtnClick);
    AddReportBtn();
}

// Sets the buttons from the loaded states, drops the old selection and gets the names ready before
// anything is filtered. The span is taken afresh from the settings at each showing.
void TMoversPage::ShowPage() {
    zeroBtn_->setChecked(zero_);
    fileBtn_->setChecked(fileColumn_);
    if (TWatchDog* window = WatchDog()) window->ClearSelection();
    PrepareNames();
    span_ = SpanOf(Settings());
    baseDate_ = LatestPriceDate;
    ParseDateText(baseDate_);
    // With no latest price date to start from, yesterday is the base date.
    if (baseDate_.empty()) baseDate_ = YesterdayText();
    ShowSetPanel();
    // A page reads at its first showing; later showings only filter again, and ApplySpan calls
    // Compute when the dates change.
    if (!computed_) Compute();
    FilterAndShow();
}

void TMoversPage::ShowSetPanel() {
    setPanel_->setText(ToQString(SpanPanelText(baseDate_, span_)));
}

// Looks first in the page's own cache, which counts only if it holds the same two dates. After a
// real reading the result also goes to the other page's cache if that is empty, so the other page
// can open on the same dates without reading the files again. Without a WatchDog window there are
// no caches and the files are read.
void TMoversPage::Compute() {
    TBusyCursor busy;
    const std::string fromDate = FromDateText(baseDate_, span_);
    TMoversResult* own = OwnCache();
    if (own && own->Holds(baseDate_, fromDate)) {
        full_.Assign(*own);
    } else {
        ComputeMovers(DataPaths[KindCompanies], baseDate_, fromDate, full_);
        ++readCount_;
        if (own) own->Assign(full_);
        if (TMoversResult* other = OtherCache(); other && other->Empty()) other->Assign(full_);
    }
    // Value columns count from 1, so 4 is Gain %, held in Value[3]. The sort follows both
    // branches, because the caches receive the rows before it.
    full_.Rows.SortByValue(4);
    computed_ = true;
}

// full_ stays whole and shown_ is made anew from it, so a looser filter can bring rows back. The
// alarm marks go on after the filtering, as they are written into the rows of shown_.
void TMoversPage::FilterAndShow() {
    TMoversFilter filter;
    filter.Filter = span_.Filter;
    filter.Scope = span_.Scope;
    filter.IncludeZero = zero_;
    filter.Names = NameFilter();
    FilterMovers(full_, filter, shown_);
    MarkRows();
    upDnPanel_->setText(QStringLiteral("Up: %1  Down: %2").arg(shown_.Up).arg(shown_.Down));
    ShowRows();
}

void TMoversPage::DefineColumns() {
    TDataGrid& grid = *mainGrid_;
    // c moves the columns after Code one place right when the file column is on. Base price,
    // earlier price, Gain and Gain % are columns 2 to 5 without it and 3 to 6 with it; LoadRow and
    // SortRows count the same way.
    const int c = fileColumn_ ? 1 : 0;
    grid.SetColCount(6 + c);
    grid.SetStringColumn(0, 24, "Security", 'L');
    grid.SetStringColumn(1, 6, "Code", 'L');
    if (fileColumn_) grid.SetStringColumn(2, 10, "Company file", 'L');
    grid.SetRealColumn(2 + c, 13, 3, full_.BaseDate, 'C');
    grid.SetRealColumn(3 + c, 13, 3, full_.FromDate, 'C');
    grid.SetRealColumn(4 + c, 11, 3, "Gain", 'C');
    grid.SetRealColumn(5 + c, 7, 1, "Gain %", 'C');
    grid.WidenColumn(5 + c, 4);
    for (int col = 2 + c; col <= 4 + c; ++col)
        grid.SetTrimZeros(col);
    for (int col = 0; col < grid.ColCount(); ++col)
        grid.SetColumnSortable(col);
}

// Entries count from 1 and stored rows from 0. A row's Code member holds its Company file, while
// the security's own code is in Text[2]. Text[0] holds the alarm mark that becomes grid marker 1
// for "H", 2 for "L" or 0 for none.
void TMoversPage::LoadRow(int row, int entry) {
    TDataGrid& grid = *mainGrid_;
    const int c = fileColumn_ ? 1 : 0;
    const TAllDataRow r = shown_.Rows.ReadRow(entry - 1);
    grid.SetCellText(0, row, r.Name.Str());
    const std::string mark = r.Text[0].Str();
    grid.SetStopMarker(0, row, mark == "H" ? 1 : mark == "L" ? 2 : 0);
    grid.SetCellText(1, row, r.Text[2].empty() ? "-" : r.Text[2].Str());
    if (fileColumn_) grid.SetCellText(2, row, FileNameText(r.Code.Str()));
    for (int k = 0; k < 3; ++k)
        grid.SetCellNumber(2 + c + k, row, r.Value[static_cast<size_t>(k)]);
    grid.SetCellOneDecimal(5 + c, row, r.Value[3]);
}

// Returns false for a column it cannot sort. valueColumn is set only for the four number columns
// and left alone for texts.
bool TMoversPage::SortRows(int column, int& valueColumn) {
    TAllData& rows = shown_.Rows;
    const int c = fileColumn_ ? 1 : 0;
    if (column == 0) {
        rows.SortByNameThenCode();
    } else if (column == 1) {
        rows.SortByTextAscending(3);
    } else if (fileColumn_ && column == 2) {
        rows.SortByCodeThenName();
    } else if (column >= 2 + c && column <= 5 + c) {
        // Gain % is column 5 without the file column and 6 with it; both give value column 4.
        valueColumn = column - 1 - c;
        rows.SortByValue(valueColumn);
    } else {
        return false;
    }
    return true;
}

// Copies the row's identity into the window, where the chart, the notes and the watch list dialog
// find it. An entry outside 1 to Count, as in an empty grid, leaves the earlier selection.
void TMoversPage::RowSelected() {
    TWatchDog* window = WatchDog();
    const int entry = mainGrid_->CurrentEntry();
    if (window == nullptr || entry < 1 || entry > shown_.Rows.Count()) return;
    const TAllDataRow& r = shown_.Rows.ReadRow(entry - 1);
    window->SelectedName = r.Name.Str();
    window->SelectedCode = r.Text[2].Str();
    window->SelectedFile = r.Code.Str();
}

void TMoversPage::EnableCommands() {
    TWatchPage::EnableCommands();
    TWatchDog* window = WatchDog();
    const bool named = window && !window->SelectedName.empty();
    notesBtn_->setEnabled(named);
    chartBtn_->setEnabled(named);
}

void TMoversPage::SetupBtnClick() {
    TPriceSpanDlg dialog(TGenSwitch::Instance().MainWindow.data());
    dialog.SetValues(baseDate_, span_);
    if (dialog.exec() != QDialog::Accepted) return;
    ApplySpan(dialog.BaseDate(), dialog.Span(), dialog.SaveSettings());
}

// Takes over the dialog's values for this page, and stores them in the settings only when asked
// to.
void TMoversPage::ApplySpan(const std::string& baseDate, const TMoversSpan& span,
                            bool saveSettings) {
    // Filter and scope are left out on purpose: going from 5% to 10% only filters again, while a
    // new number of days needs the prices of another date. The comparison must come before the
    // members are overwritten.
    const bool datesChanged = baseDate != baseDate_ || span.FixedDate != span_.FixedDate ||
                              span.Number != span_.Number || span.Unit != span_.Unit ||
                              span.UseSpan != span_.UseSpan;
    baseDate_ = baseDate;
    span_ = span;
    if (saveSettings) {
        StoreSpan(span_, Settings());
        SetupFile.Changed[SetupPartOper] = true;
    }
    ShowSetPanel();
    if (datesChanged) Compute();
    FilterAndShow();
}

void TMoversPage::ZeroBtnClick() {
    zero_ = !zero_;
    zeroBtn_->setChecked(zero_);
    FilterAndShow();
}

// The columns move but the rows stay the same, so only the grid is laid out again. The current
// entry is noted first and sought again afterwards, to keep the user's place.
void TMoversPage::FileBtnClick() {
    fileColumn_ = !fileColumn_;
    fileBtn_->setChecked(fileColumn_);
    const int entry = mainGrid_->CurrentEntry();
    SetColumns();
    LayOutGrid();
    mainGrid_->GotoEntry(entry);
    FillRows();
}

// Also reached by a double click on the grid, where no disabled button stands in the way, so the
// selection is tested again here.
void TMoversPage::ChartBtnClick() {
    TWatchDog* window = WatchDog();
    if (window && !window->SelectedName.empty()) window->ShowChart(tab_);
}

// Prints the header lines, then the rows of shown_ in their present order, so the report follows
// the grid's filter and sorting. The file column appears only if it is on, which moves the heading
// count from 2 to 3.
void TMoversPage::BuildReport(TMyReport& report) {
    AddReportFileLine(report);
    ReportHeaderLine(report, "Date", baseDate_, 6, 12);
    if (span_.UseSpan)
        ReportHeaderLine(report, "Span",
                         std::to_string(span_.Number) + " " + UnitText(span_.Number, span_.Unit), 6,
                         12);
    else
        ReportHeaderLine(report, "From", full_.FromDate, 6, 12);
    ReportHeaderLine(report, "Filter",
                     span_.Filter == 0 ? "None" : std::to_string(span_.Filter) + "%", 6, 12);
    ReportHeaderLine(report, "Scope", ScopeText(span_.Scope), 6, 12);
    report.EndHeader2Line();
    ReportHeadings(report, fileColumn_ ? 3 : 2);
    const int nameWidth = ReportMargins.NameChars + 1;
    TAllData& rows = shown_.Rows;
    // The order of these fields must match the grid's columns, and the optional file name must
    // stay in third place.
    const auto addRow = [&](int n) {
        const TAllDataRow r = rows.ReadRow(n);
        report.AddText(r.Name.Str(), nameWidth);
        report.AddText(r.Text[2].empty() ? "-" : r.Text[2].Str(), 8);
        if (fileColumn_) report.AddText(FileNameText(r.Code.Str()), 10);
        report.AddNumber(13, 3, r.Value[0]);
        report.AddNumber(13, 3, r.Value[1]);
        report.AddNumber(11, 3, r.Value[2]);
        report.AddNumber(10, 1, r.Value[3]);
    };
    // The first row once, only to set the columns' widths.
    addRow(0);
    report.DropLine();
    for (int n = 0; n < rows.Count(); ++n) {
        addRow(n);
        report.EndLine();
    }
}

// ---- Biggest movers ----

TWatchAllPrices::TWatchAllPrices(QWidget* host)
    : TMoversPage(host, TabMovers, "TWatchAllPrices", "Biggest Movers:") {
    AddCommonTools();
}

// Only the members are set here; ShowPage later carries them over to the buttons.
void TWatchAllPrices::LoadStates(const TWatchPageStates& states) {
    fileColumn_ = states.MoversFileColumn;
    zero_ = states.MoversZero;
}

void TWatchAllPrices::SaveStates(TWatchPageStates& states) const {
    states.MoversFileColumn = fileColumn_;
    states.MoversZero = zero_;
}

// Returns the global settings themselves, not a copy, so that StoreSpan can write into them.
TOptMovers& TWatchAllPrices::Settings() const {
    return MainMovers;
}

// The two pages name each other's cache in OtherCache, which is how one reading can serve both.
// Null without a WatchDog window.
TMoversResult* TWatchAllPrices::OwnCache() const {
    return WatchDog() ? &WatchDog()->MoversCache : nullptr;
}

TMoversResult* TWatchAllPrices::OtherCache() const {
    return WatchDog() ? &WatchDog()->ShareCache : nullptr;
}

// ---- Share watch ----

TWatchPortPrices::TWatchPortPrices(QWidget* host)
    : TMoversPage(host, TabShareWatch, "TWatchPortPrices", "Share Watch:") {
    AddLabel(QStringLiteral("  File: "));
    fileBox_ = new QComboBox(this);
    fileBox_->setObjectName(QStringLiteral("FileBox"));
    fileBox_->setToolTip(QStringLiteral("Select Watch file, All Portfolios or one Portfolio file"));
    fileBox_->setMinimumWidth(ScaledPixels(*this, 120));
    AddToolWidget(fileBox_);
    // activated answers the user's choice only, so FillFileBox can clear and fill the box without
    // setting off FileBoxChange.
    connect(fileBox_, &QComboBox::activated, this, &TWatchPortPrices::FileBoxChange);
    editWatchBtn_ =
        AddTool("EditWatchBtn", "&Names", "Add, edit or delete shares from the Watch file");
    editWatchBtn_->setShortcuts(editWatchBtn_->shortcuts()
                                << QKeySequence(QStringLiteral("Ctrl+N")));
    connect(editWatchBtn_, &QAction::triggered, this, &TWatchPortPrices::EditWatchBtnClick);
    currentBtn_ =
        AddToggle("CurrentBtn", "Current",
                  "Include/exclude securities in P'folios with a shareholding of zero", current_);
    connect(currentBtn_, &QAction::triggered, this, &TWatchPortPrices::CurrentBtnClick);
    // Follows the page's own tools, which therefore stand to the left of the common ones.
    AddCommonTools();
    UseAlarmMarkGlyphs(*MainGrid());
}

void TWatchPortPrices::LoadStates(const TWatchPageStates& states) {
    fileChoice_ = states.ShareFileChoice;
    current_ = states.ShareCurrent;
    fileColumn_ = states.ShareFileColumn;
    zero_ = states.ShareZero;
}

void TWatchPortPrices::SaveStates(TWatchPageStates& states) const {
    states.ShareFileChoice = fileChoice_;
    states.ShareCurrent = current_;
    states.ShareFileColumn = fileColumn_;
    states.ShareZero = zero_;
}

TOptMovers& TWatchPortPrices::Settings() const {
    return WatchMovers;
}

TMoversResult* TWatchPortPrices::OwnCache() const {
    return WatchDog() ? &WatchDog()->ShareCache : nullptr;
}

TMoversResult* TWatchPortPrices::OtherCache() const {
    return WatchDog() ? &WatchDog()->MoversCache : nullptr;
}

// The order matters: for all Portfolios, BuildNameList takes the file names from the items of the
// box.
void TWatchPortPrices::PrepareNames() {
    FillFileBox();
    FollowFileChoice();
    BuildNameList();
}

// Editing names applies to the Watch file, and leaving out sold holdings applies to Portfolio
// files, so one of the two buttons is enabled at a time.
void TWatchPortPrices::FollowFileChoice() {
    const bool watchFile = fileChoice_ == WatchFileChoice;
    editWatchBtn_->setEnabled(watchFile);
    currentBtn_->setEnabled(!watchFile);
    currentBtn_->setChecked(current_);
}

// The two special choices take items 0 and 1 and the files start at 2, which BuildNameList relies
// on. If the remembered file is no longer listed, the index stays at -1 and the box shows no
// choice.
void TWatchPortPrices::FillFileBox() {
    fileBox_->clear();
    fileBox_->addItem(QString::fromLatin1(WatchFileChoice));
    fileBox_->addItem(QString::fromLatin1(AllPortfoliosChoice));
    for (const std::string& file : PortfolioFileNames(DataPaths[KindPortfolio]))
        fileBox_->addItem(PathToQString(file));
    int selected = -1;
    for (int i = 0; i < fileBox_->count() && selected < 0; ++i)
        if (PathFromQString(fileBox_->itemText(i)) == fileChoice_) selected = i;
    fileBox_->setCurrentIndex(selected);
}

void TWatchPortPrices::AddPortfolioNames(const std::string& fileName) {
    TPortfolioHoldings holdings;
    ReadPortfolioHoldings(DataPaths[KindPortfolio], fileName, holdings);
    for (const TSecurityRec& security : holdings.Securities) {
        // With Current on, a security whose holding is zero is passed over.
        if (current_ && security.NumberHeld == 0) continue;
        std::string name = security.Name.Str();
        // When prices are updated by code, the name that the index gives for the code replaces the
        // Portfolio's own, since the rows are later picked by name. An empty answer or "-" keeps
        // the Portfolio's name.
        if (MiscDown.UpdateByCode) {
            const std::string indexed = CompanyNameIndex.NameOfCode(security.Code.Str());
            if (!indexed.empty() && indexed != "-") name = indexed;
        }
        names_.Add(name);
    }
}

// Starts from an empty list each time. The Watch file is loaded again here, so changes made in the
// list dialog come in.
void TWatchPortPrices::BuildNameList() {
    names_.Clear();
    if (fileChoice_ == WatchFileChoice) {
        WatchList.Load();
        TWatchEntry entry;
        for (int i = 0; i < WatchList.Count(); ++i) {
            WatchList.GetEntry(i, entry);
            names_.Add(entry.Name);
        }
    } else if (fileChoice_ == AllPortfoliosChoice) {
        TBusyCursor busy;
        // Starts at 2 to pass over "Watch file" and "All Portfolios", which are not files.
        for (int i = 2; i < fileBox_->count(); ++i)
            AddPortfolioNames(PathFromQString(fileBox_->itemText(i)));
    } else {
        AddPortfolioNames(fileChoice_);
    }
}

// Runs after each filtering, and for the Watch file only, as the alarms belong to its entries. The
// mark compares an entry's alarms with the first value, the price on the base date; a row for
// which no named entry is found gets an empty mark.
void TWatchPortPrices::MarkRows() {
    if (fileChoice_ != WatchFileChoice) return;
    TAllData& rows = shown_.Rows;
    TWatchEntry entry;
    for (int n = 0; n < rows.Count(); ++n) {
        WatchList.GetEntry(WatchList.IndexOfName(rows.GetName(n), ""), entry);
        rows.SetText1(n, entry.Name.empty() ? "" : AlarmMark(entry, rows.GetValue1(n)));
    }
}

// No prices are read here: full_ covers the companies whatever the choice, and only the list of
// names that picks from it changes.
void TWatchPortPrices::FileBoxChange() {
    EndSortMode();
    fileChoice_ = PathFromQString(fileBox_->currentText());
    FollowFileChoice();
    BuildNameList();
    FilterAndShow();
}

// The dialog opens on the security selected in the grid. The names are rebuilt however it was
// closed, because its result is not looked at.
void TWatchPortPrices::EditWatchBtnClick() {
    TWatchListDlg dialog(TGenSwitch::Instance().MainWindow.data());
    if (TWatchDog* window = WatchDog()) {
        dialog.StartName = window->SelectedName;
        dialog.StartCode = window->SelectedCode;
    }
    dialog.exec();
    BuildNameList();
    FilterAndShow();
}

// Needs a new name list before filtering, as zero holdings are dropped while the list is built and
// not by the filter.
void TWatchPortPrices::CurrentBtnClick() {
    current_ = !current_;
    currentBtn_->setChecked(current_);
    BuildNameList();
    FilterAndShow();
}

void TWatchPortPrices::AddReportFileLine(TMyReport& report) const {
    ReportHeaderLine(report, "File", fileChoice_, 6, 12);
}
