#include "PortfolioNameCheckPage.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "DataGrid.h"
#include "DataGridScrollBar.h"
#include "DataSources.h"
#include "DownloadSettings.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Gauges.h"
#include "Globals.h"
#include "MessageBox.h"
#include "OptionPage.h"
#include "PortfolioSwitch.h"
#include "PresentationSettings.h"
#include "QtText.h"
#include "TextCompare.h"

namespace {

constexpr int MaxShownRows = 100;

QLabel* Panel(QWidget* parent, const char* name) {
    auto* panel = new QLabel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    return panel;
}

} // namespace

TCheckPortNames::TCheckPortNames(QWidget* host) : TChildForm(host), host_(host) {
    setObjectName(QStringLiteral("TCheckPortNames"));
    setWindowTitle(QStringLiteral("Name Check: Portfolio Files"));
    titleLabel_ = new QLabel(QStringLiteral("Portfolio Files:"), this);
    titleLabel_->setObjectName(QStringLiteral("TitleLabel"));
    auto* buttonPanel = new QWidget(this);
    buttonPanel->setObjectName(QStringLiteral("ButtonPanel"));
    toolbar_ = new QToolBar(buttonPanel);
    toolbar_->setObjectName(QStringLiteral("Toolbar"));
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    noCodesBtn_ = AddTool("NoCodesBtn", "Code", "Show all / only those without a code");
    noCompBtn_ = AddTool("NoCompBtn", "Comp", "");
    noDownBtn_ = AddTool("NoDownBtn", "Down", "");
    noPriceBtn_ = AddTool("NoPriceBtn", "Price", "Show all / only those without a price");
    currentBtn_ = AddTool("CurrentBtn", "Current",
                          "Include/exclude securities in P'folios with a shareholding of zero");
    for (QAction* filter : {noCodesBtn_, noCompBtn_, noDownBtn_, noPriceBtn_, currentBtn_})
        filter->setCheckable(true);
    toolbar_->addSeparator();
    sortBtn_ = AddTool("SortBtn", "Sort", "Sort entries [click here, then column heading]");
    sortBtn_->setCheckable(true);
    reportBtn_ = AddTool("ReportBtn", "Report", "Display these entries as a report (for printing)");
    // The report belongs to the companies name check's host, which keeps a report page.
    reportBtn_->setVisible(false);
    openBtn_ = AddTool("OpenBtn", "Open", "Close Name Check; Open highlighted Portfolio file");
    auto* buttonRow = new QHBoxLayout(buttonPanel);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addWidget(toolbar_);

    mainGrid_ = new TDataGrid(this);
    mainGrid_->setObjectName(QStringLiteral("MainGrid"));
    mainGrid_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    vertScrollBar_ = new QScrollBar(Qt::Vertical, this);
    vertScrollBar_->setObjectName(QStringLiteral("VertScrollBar"));
    numberPanel_ = Panel(this, "NumberPanel");
    methodPanel_ = Panel(this, "MethodPanel");
    prefixPanel_ = Panel(this, "PrefixPanel");

    auto* gridRow = new QHBoxLayout;
    gridRow->setSpacing(0);
    gridRow->addStretch(1);
    gridRow->addWidget(mainGrid_);
    gridRow->addWidget(vertScrollBar_);
    gridRow->addStretch(1);
    auto* panels = new QHBoxLayout;
    panels->addStretch(1);
    panels->addWidget(numberPanel_);
    panels->addSpacing(8);
    panels->addWidget(methodPanel_, 1);
    panels->addSpacing(8);
    panels->addWidget(prefixPanel_);
    panels->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleLabel_);
    layout->addWidget(buttonPanel, 0, Qt::AlignHCenter);
    layout->addLayout(gridRow, 1);
    layout->addLayout(panels);

    mainGrid_->OnLoadCells = [this](TDataGrid*) { MainGridLoadCells(); };
    mainGrid_->OnNewlySelectedCell = [this](TDataGrid*) { EnableCommands(); };
    mainGrid_->OnSortTable = [this](TDataGrid*, int col) { MainGridSortTable(col); };
    mainGrid_->OnDblClick = [this](TDataGrid*) { OpenBtnClick(); };
    connect(vertScrollBar_, &QScrollBar::valueChanged, this, &TCheckPortNames::VertScrollBarScroll);
    connect(noCodesBtn_, &QAction::triggered, this, &TCheckPortNames::NoCodesBtnClick);
    connect(noCompBtn_, &QAction::triggered, this, &TCheckPortNames::NoCompBtnClick);
    connect(noDownBtn_, &QAction::triggered, this, &TCheckPortNames::NoDownBtnClick);
    connect(noPriceBtn_, &QAction::triggered, this, &TCheckPortNames::NoPriceBtnClick);
    connect(currentBtn_, &QAction::triggered, this, &TCheckPortNames::CurrentBtnClick);
    connect(sortBtn_, &QAction::triggered, this, &TCheckPortNames::SortBtnClick);
    connect(openBtn_, &QAction::triggered, this, &TCheckPortNames::OpenBtnClick);
    DefineColumns();
}

QAction* TCheckPortNames::AddTool(const char* name, const char* caption, const char* hint) {
    QAction* action = toolbar_->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(QString::fromLatin1(hint));
    if (QWidget* button = toolbar_->widgetForAction(action))
        button->setMinimumWidth(button->logicalDpiX() * 57 / 96);
    return action;
}

void TCheckPortNames::DefineColumns() {
    TDataGrid& grid = *mainGrid_;
    grid.SetColCount(CheckColumnCount);
    grid.SetFixedCols(0);
    grid.SetOptions(grid.Options() | goColSizing);
    const int rowHeight = QFontMetrics(grid.font()).height() + 4;
    grid.SetDefaultRowHeight(rowHeight);
    grid.SetRowHeight(0, rowHeight + 2);
    grid.SetStringColumn(CheckPortCol, 11, "Port file", 'L');
    grid.SetStringColumn(CheckNameCol, 24, "Name", 'L');
    grid.SetStringColumn(CheckCodeCol, 10, "Code", 'L');
    grid.SetRealColumn(CheckPriceCol, 11, 3, "Price", 'R');
    grid.SetTrimZeros(CheckPriceCol);
    grid.SetStringColumn(CheckCompCol, 11, "Comp file", 'L');
    grid.SetStringColumn(CheckListCol, 4, "List", 'L');
    for (int col = 0; col < CheckColumnCount; ++col)
        grid.SetColumnSortable(col);
    int width = 2 * grid.frameWidth();
    for (int col = 0; col < CheckColumnCount; ++col)
        width += grid.ColWidth(col) + grid.GridLineWidth();
    grid.setFixedWidth(width);
}

void TCheckPortNames::showEvent(QShowEvent* event) {
    TChildForm::showEvent(event);
    const int source = MasterFiles.CurrentSource;
    if (source != 0) {
        methodPanel_->setText(
            ToQString(("  Download method: " + MasterFiles.Source(source).Name).substr(0, 35)));
        prefixPanel_->setText(MiscDown.UpdateByCode ? QStringLiteral("  Update by: Code")
                                                    : QStringLiteral("  Update by: Name"));
    } else {
        methodPanel_->setText(QStringLiteral("  Download method: -"));
        prefixPanel_->setText(QStringLiteral("  Update by: -"));
    }
    QPalette palette = mainGrid_->palette();
    palette.setColor(QPalette::Base, MiscPres.SystemColors
                                         ? QApplication::palette().color(QPalette::Base)
                                         : QColor(255, 255, 223));
    mainGrid_->setPalette(palette);
    ApplyPresentationFont(*titleLabel_);
    const QString by = MiscDown.UpdateByCode ? QStringLiteral("code") : QStringLiteral("name");
    noCompBtn_->setToolTip(
        QStringLiteral("Show all %1s / only those not in a Companies file").arg(by));
    noDownBtn_->setToolTip(
        QStringLiteral("Show all %1s / only those not in the Download list").arg(by));
    if (StartFilter >= FilterNoCodes && StartFilter <= FilterNoPrice) Filters.Only = StartFilter;
    Filters.Current = StartFilter > 0;
    FollowFilters();
    ApplyFilter();
    // The page shows first; the files are read once it is on the screen.
    if (!Loaded && !loadQueued_) {
        loadQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            if (!Loaded) LoadRows();
        });
    }
}

void TCheckPortNames::resizeEvent(QResizeEvent* event) {
    TChildForm::resizeEvent(event);
    LayOutGrid();
}

void TCheckPortNames::LoadRows() {
    // The message loop runs between files: a second load must not start meanwhile.
    if (loading_) return;
    loading_ = true;
    const std::string folder = DataPaths[KindPortfolio];
    const std::vector<std::string> files =
        FilesWithExtension(folder, KindsTable.Extension[KindPortfolio]);
    all_.Clear();
    TCheckGauge gauge(window());
    gauge.SetMax(static_cast<int>(files.size()));
    gauge.show();
    for (const std::string& file : files) {
        gauge.SetFileName(file);
        gauge.StepIt();
        AddPortfolioFileRows(all_, folder, file);
        QApplication::processEvents();
        if (gauge.ModalResult() == mrCancel) {
            gauge.hide();
            ShowTaskMessage("Incomplete List",
                            "You pressed Cancel while the files were being loaded.\r\rThe list "
                            "of Portfolio files will be incomplete.",
                            true, mbOK, mtWarning);
            break;
        }
    }
    Loaded = true;
    loading_ = false;
    ApplyFilter();
    mainGrid_->setFocus();
}

void TCheckPortNames::ToggleFilter(int filter) {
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
    noCodesBtn_->setChecked(Filters.Only == FilterNoCodes);
    noCompBtn_->setChecked(Filters.Only == FilterNoComp);
    noDownBtn_->setChecked(Filters.Only == FilterNotInList);
    noPriceBtn_->setChecked(Filters.Only == FilterNoPrice);
    currentBtn_->setChecked(Filters.Current);
    if (host_) host_->setWindowTitle(ToQString(NameCheckCaption(Filters.Only)));
}

void TCheckPortNames::ApplyFilter() {
    FilterNameRows(all_, shown_, Filters);
    LayOutGrid();
    mainGrid_->SetSortColumn(SortColumn);
    mainGrid_->GotoEntry(1);
    mainGrid_->ShowSortButtons(false);
    sortBtn_->setChecked(false);
    MainGridLoadCells();
    mainGrid_->viewport()->update();
    EnableCommands();
}

void TCheckPortNames::LayOutGrid() {
    TDataGrid& grid = *mainGrid_;
    const int line = grid.GridLineWidth();
    const int room = grid.height() - 2 * grid.frameWidth() - line - grid.RowHeight(0);
    const int rows = std::clamp(room / (grid.DefaultRowHeight() + line), 2, MaxShownRows);
    grid.SetRowCount(rows + grid.HeaderRows);
    grid.SetEntryCount(shown_.Count());
    grid.EntriesInUse = shown_.Count();
    vertScrollBar_->setFixedHeight(grid.height());
    SetupScrollBar(vertScrollBar_, rows, true, shown_.Count());
}

void TCheckPortNames::MainGridLoadCells() {
    TDataGrid& grid = *mainGrid_;
    for (int row = grid.HeaderRows; row < grid.RowCount(); ++row) {
        const int n = grid.RowToEntry(row);
        if (n < 1 || n > shown_.Count()) {
            for (int col = 0; col < CheckColumnCount; ++col)
                grid.SetCell(col, row, "");
            continue;
        }
        const TAllDataRow& r = shown_.ReadRow(n - 1);
        grid.SetCellText(CheckPortCol, row, r.Code.Str());
        grid.SetCellText(CheckNameCol, row, r.Name.Str());
        grid.SetCellText(CheckCodeCol, row, r.Text[0].empty() ? "-" : r.Text[0].Str());
        grid.SetCellNumber(CheckPriceCol, row, r.Value[0]);
        grid.SetCellText(CheckCompCol, row, r.Text[1].empty() ? "-" : r.Text[1].Str());
        grid.SetCellText(CheckListCol, row, r.Value[2] != 0 ? "Yes" : "-");
    }
    vertScrollBar_->setValue(grid.TopOffset);
}

void TCheckPortNames::EnableCommands() {
    const int count = shown_.Count();
    sortBtn_->setEnabled(count > 1);
    openBtn_->setEnabled(count > 0);
    const int entry = count > 0 ? mainGrid_->CurrentEntry() : 0;
    const QString text = QStringLiteral("%1:%2").arg(entry).arg(count);
    if (numberPanel_->text() == text) return;
    numberPanel_->setText(text);
    numberPanel_->setToolTip(
        QStringLiteral("Highlighted row is %1; number of entries is %2").arg(entry).arg(count));
}

void TCheckPortNames::SortBtnClick() {
    mainGrid_->ShowSortButtons(!mainGrid_->SortMode);
    sortBtn_->setChecked(mainGrid_->SortMode);
}

void TCheckPortNames::MainGridSortTable(int column) {
    mainGrid_->ShowSortButtons(false);
    sortBtn_->setChecked(false);
    if (column < 0 || column >= CheckColumnCount || shown_.Count() < 2) return;
    const TAllDataRow highlighted = shown_.ReadRow(mainGrid_->CurrentEntry() - 1);
    const int top = mainGrid_->TopOffset;
    // The rows read stay in the order chosen, so a change of filter keeps it.
    SortNameRows(all_, column);
    FilterNameRows(all_, shown_, Filters);
    SortColumn = column;
    mainGrid_->SetSortColumn(column);
    if (column == CheckPriceCol || column == CheckListCol)
        mainGrid_->SortArrowDown = all_.ValueSortedDescending(column == CheckPriceCol ? 1 : 3);
    for (int n = 0; n < shown_.Count(); ++n) {
        const TAllDataRow& r = shown_.ReadRow(n);
        if (r.Code == highlighted.Code && r.Name == highlighted.Name &&
            r.Text[0] == highlighted.Text[0]) {
            mainGrid_->GotoEntry(n + 1);
            break;
        }
    }
    if (mainGrid_->TopOffset == top) MainGridLoadCells();
    mainGrid_->viewport()->update();
    EnableCommands();
}

void TCheckPortNames::VertScrollBarScroll(int position) {
    ClampScrollPos(vertScrollBar_, position);
    mainGrid_->SetTopOffset(position);
    EnableCommands();
}

void TCheckPortNames::OpenBtnClick() {
    const int entry = mainGrid_->CurrentEntry();
    if (entry < 1 || entry > shown_.Count()) return;
    const TAllDataRow row = shown_.ReadRow(entry - 1);
    // The file column shows a name of capitals in tidy case: the file is found whatever its case.
    const std::string path =
        FindFileNoCase(AddBackslash(DataPaths[KindPortfolio]) + row.Code.Str() + "." +
                       KindsTable.Extension[KindPortfolio]);
    if (host_) host_->close();
    if (path.empty()) return;
    TPortSwitch& port = TPortSwitch::Instance();
    // The open file is shown as it is: opening it again would lose its unsaved changes.
    const bool isOpen = FileOpen[KindPortfolio] &&
                        SameTextNoCase(FileNameNoExt(path), FileShortName[KindPortfolio]);
    if (!isOpen && !GenSwitch().OpenNamedFile(KindPortfolio, path)) return;
    port.OpenSecurities();
    port.LocateSecurity(row.Name.Str(), row.Text[0].Str());
}
