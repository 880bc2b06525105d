/*
 * Builds the frame that the WatchDog pages have in common and runs its paging, sort mode, notes
 * and report. A derived page supplies the columns, the cells of a row, the sorting and the report
 * lines through virtual methods. Once its rows are ready, ShowRows defines the columns, lays out
 * the grid, goes to the first entry, fills the cells and refreshes the commands. A resize, a
 * scroll or a sort repeats just the steps it needs. The grid counts entries from 1 and TAllData
 * counts rows from 0.
 */
#include "WatchPage.h"

#include <algorithm>

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "DataGrid.h"
#include "DataGridScrollBar.h"
#include "DesktopFonts.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "GridPageParts.h"
#include "Numbers.h"
#include "QtText.h"
#include "Report.h"
#include "ReportView.h"
#include "ScreenCursors.h"
#include "TextCompare.h"
#include "WatchDogWindow.h"
#include "Win1252.h"

namespace {

constexpr int MaxShownRows = 100;
// The column-sort cursor among the program's screen cursors.
constexpr int SortCursor = 3;

} // namespace

// Multiplying before dividing keeps the scale in whole numbers: 57 pixels at 120 dots per inch
// give 6840 / 96 = 71, while 120 / 96 taken first would be 1 and scale nothing.
int ScaledPixels(const QWidget& widget, int pixels) {
    return pixels * widget.logicalDpiX() / 96;
}

TWatchPage::TWatchPage(QWidget* host, int tab, const char* formName, const char* title)
    : TChildForm(host), Host(host), tab_(tab) {
    setObjectName(QString::fromLatin1(formName));
    QFont uiFont = font();
    TGenSwitch::Instance().ApplyUIFont(uiFont);
    setFont(uiFont);
    titleLabel_ = new QLabel(QString::fromLatin1(title), this);
    titleLabel_->setObjectName(QStringLiteral("TitleLabel"));
    const TPageToolBar tools = MakePageToolBar(this);
    buttonPanel_ = tools.Panel;
    toolbar_ = tools.Bar;

    mainGrid_ = MakePageGrid(this);
    mainGrid_->SetFixedCols(0);
    const int rowHeight = QFontMetrics(mainGrid_->font()).height() + 4;
    mainGrid_->SetDefaultRowHeight(rowHeight);
    mainGrid_->SetRowHeight(0, rowHeight + 2);
    vertScrollBar_ = new QScrollBar(Qt::Vertical, this);
    vertScrollBar_->setObjectName(QStringLiteral("VertScrollBar"));
    // The bar spans the grid's row, so it is as high as the grid without asking for a height:
    // were its height a minimum of the page, every grid resize would feed the size the grid is
    // laid out from. Its room stays while it hides, so that showing it changes no width either.
    QSizePolicy barPolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    barPolicy.setRetainSizeWhenHidden(true);
    vertScrollBar_->setSizePolicy(barPolicy);
    numberPanel_ = MakePanel("NumberPanel");

    gridRow_ = new QHBoxLayout;
    gridRow_->setSpacing(0);
    gridRow_->addStretch(1);
    gridRow_->addWidget(mainGrid_);
    gridRow_->addWidget(vertScrollBar_);
    gridRow_->addStretch(1);
    underGrid_ = new QVBoxLayout;
    underGrid_->setSpacing(0);
    panels_ = new QHBoxLayout;
    panels_->addStretch(1);
    panels_->addWidget(numberPanel_);
    layout_ = new QVBoxLayout(this);
    layout_->addWidget(titleLabel_);
    layout_->addSpacing(10);
    layout_->addWidget(buttonPanel_, 0, Qt::AlignHCenter);
    layout_->addSpacing(8);
    // The grid's row alone has a stretch factor here, so it takes the spare height, and that
    // height decides how many rows show.
    layout_->addLayout(gridRow_, 1);
    layout_->addLayout(underGrid_);
    layout_->addSpacing(10);
    layout_->addLayout(panels_);

    // FillRows ends in LoadRow, which has no body in this class. The constructor may therefore set
    // up these callbacks but must not call FillRows or ShowRows itself.
    mainGrid_->OnLoadCells = [this](TDataGrid*) { FillRows(); };
    mainGrid_->OnNewlySelectedCell = [this](TDataGrid*) {
        RowSelected();
        EnableCommands();
    };
    mainGrid_->OnSortTable = [this](TDataGrid*, int col) { MainGridSortTable(col); };
    mainGrid_->OnKeyDown = [this](TDataGrid*, int&, Qt::KeyboardModifiers) { EndSortMode(); };
    connect(vertScrollBar_, &QScrollBar::valueChanged, this, &TWatchPage::VertScrollBarScroll);
    // The layout settles the grid's height after the page's own resize: the rows follow it.
    mainGrid_->installEventFilter(this);
}

// A new height means a new number of rows, so the grid is laid out before it is filled. The event
// goes on to the base class and is not swallowed. While the program is closing, the rows are left
// alone.
bool TWatchPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mainGrid_ && event->type() == QEvent::Resize &&
        !TGenSwitch::Instance().Closing) {
        LayOutGrid();
        FillRows();
    }
    return TChildForm::eventFilter(watched, event);
}

// The cast also gives null when Host is null, so callers test one result for both cases.
TWatchDog* TWatchPage::WatchDog() const {
    return qobject_cast<TWatchDog*>(Host);
}

QLabel* TWatchPage::MakePanel(const char* name) {
    return MakeSunkenPanel(this, name);
}

// Call it once for a page, because totalGrid_ remembers just the last grid made. With no header
// and no fixed rows, row 0 is the totals row itself, and it takes neither focus nor a visible
// selection.
TDataGrid* TWatchPage::AddTotalGrid() {
    totalGrid_ = new TDataGrid(this);
    totalGrid_->setObjectName(QStringLiteral("TotalGrid"));
    totalGrid_->setFocusPolicy(Qt::NoFocus);
    totalGrid_->HeaderRows = 0;
    totalGrid_->SetFixedRows(0);
    totalGrid_->SetFixedCols(0);
    totalGrid_->ShowSelection = false;
    QPalette palette = totalGrid_->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    totalGrid_->setPalette(palette);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addStretch(1);
    row->addWidget(totalGrid_);
    // The room the main grid's scroll bar keeps, so that the columns line up.
    auto* barRoom = new QWidget(this);
    // The main bar keeps its room even while hidden, so this width is right in both states.
    barRoom->setFixedWidth(vertScrollBar_->sizeHint().width());
    row->addWidget(barRoom);
    row->addStretch(1);
    underGrid_->addLayout(row);
    return totalGrid_;
}

// Copies the main grid's column widths and total width, so the main grid has to be fitted first,
// as SetColumns does. A page without totals passes through unchanged.
void TWatchPage::FitTotalGrid() {
    if (totalGrid_ == nullptr) return;
    TDataGrid& main = *mainGrid_;
    TDataGrid& totals = *totalGrid_;
    totals.SetColCount(main.ColCount());
    totals.SetRowCount(1);
    totals.SetDefaultRowHeight(main.DefaultRowHeight());
    for (int col = 0; col < main.ColCount(); ++col)
        totals.SetColWidth(col, main.ColWidth(col));
    totals.setFixedSize(main.width(),
                        main.DefaultRowHeight() + 2 * totals.frameWidth() + totals.GridLineWidth());
}

void TWatchPage::AddStatusPanel(QLabel* panel, int stretch) {
    // Inserting at count() appends, so the panels stand to the right of the number panel in the
    // order they are added, each after its gap.
    panels_->insertSpacing(panels_->count(), 8);
    panels_->insertWidget(panels_->count(), panel, stretch);
}

QAction* TWatchPage::AddTool(const char* name, const char* caption, const char* hint) {
    QAction* action = toolbar_->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(QString::fromLatin1(hint));
    PressedByItsLetter(action);
    // Every command ends sort mode first.
    connect(action, &QAction::triggered, this, [this, action] {
        // sortBtn_ is read when the command runs, not when it is connected. That matters for the
        // sort button itself, since sortBtn_ is set only after AddTool has returned. Without the
        // test, a click on it would end sort mode just before SortBtnClick toggles it.
        if (action != sortBtn_) EndSortMode();
    });
    return action;
}

QAction* TWatchPage::AddToggle(const char* name, const char* caption, const char* hint, bool on) {
    QAction* action = AddTool(name, caption, hint);
    action->setCheckable(true);
    // setChecked sends toggled but not triggered, so the starting state runs no command connected
    // to triggered.
    action->setChecked(on);
    return action;
}

void TWatchPage::AddLabel(const QString& text) {
    auto* label = new QLabel(text, toolbar_);
    toolbar_->addWidget(label);
}

void TWatchPage::AddToolWidget(QWidget* widget) {
    toolbar_->addWidget(widget);
}

QAction* TWatchPage::AddSortBtn() {
    sortBtn_ = AddTool("SortBtn", "&Sort", "Sort entries [click here, then column heading]");
    sortBtn_->setCheckable(true);
    connect(sortBtn_, &QAction::triggered, this, &TWatchPage::SortBtnClick);
    return sortBtn_;
}

QAction* TWatchPage::AddNotesBtn() {
    notesBtn_ = AddTool("NotesBtn", "Notes", "Display notes file for highlighted security");
    connect(notesBtn_, &QAction::triggered, this, &TWatchPage::NotesBtnClick);
    return notesBtn_;
}

QAction* TWatchPage::AddReportBtn() {
    reportBtn_ =
        AddTool("ReportBtn", "&Report", "Display these entries as a report (for printing)");
    connect(reportBtn_, &QAction::triggered, this, &TWatchPage::ReportBtnClick);
    return reportBtn_;
}

void TWatchPage::showEvent(QShowEvent* event) {
    TChildForm::showEvent(event);
    ApplyPageLooks(*mainGrid_, *titleLabel_);
    ShowPage();
}

void TWatchPage::FitGridWidth() {
    FitGridToColumns(*mainGrid_);
}

// The wider of grid and tool bar decides. A grid of 400 with a bar of 17 needs 417; beside a tool
// bar of 450 and margins of 9 on each side the page needs 468. The bar's hint is used because its
// room counts even while it is hidden.
int TWatchPage::NeededWidth() const {
    const QMargins margins = layout_->contentsMargins();
    const int grid = mainGrid_->width() + vertScrollBar_->sizeHint().width();
    return std::max(grid, buttonPanel_->sizeHint().width()) + margins.left() + margins.right();
}

// The row count includes the header while the entry count does not. No more than MaxShownRows rows
// are laid out, however high the page; the scroll bar reaches the rest.
void TWatchPage::LayOutGrid() {
    TDataGrid& grid = *mainGrid_;
    const int rows = RowsThatFit(grid, MaxShownRows);
    const int count = Rows().Count();
    grid.SetRowCount(rows + grid.HeaderRows);
    grid.SetEntryCount(count);
    grid.EntriesInUse = count;
    SetupScrollBar(vertScrollBar_, rows, true, count);
}

void TWatchPage::FillRows() {
    TDataGrid& grid = *mainGrid_;
    const int count = Rows().Count();
    for (int row = grid.HeaderRows; row < grid.RowCount(); ++row) {
        const int entry = grid.RowToEntry(row);
        // A short list leaves rows below its end, and these are blanked so that no earlier text
        // remains.
        if (entry < 1 || entry > count) {
            for (int col = 0; col < grid.ColCount(); ++col)
                grid.SetCell(col, row, "");
            continue;
        }
        LoadRow(row, entry);
    }
    // When this moves the bar, VertScrollBarScroll runs and hands the same offset back to the
    // grid; an equal value sends no signal.
    vertScrollBar_->setValue(grid.TopOffset);
    grid.viewport()->update();
}

void TWatchPage::SetColumns() {
    DefineColumns();
    FitGridWidth();
    FitTotalGrid();
    if (TWatchDog* window = WatchDog()) window->FitPageWidth(*this);
}

// The entry count has to be in the grid before GotoEntry, and the selection is passed on before
// EnableCommands so that a page can judge its commands by the new row.
void TWatchPage::ShowRows() {
    SetColumns();
    LayOutGrid();
    mainGrid_->GotoEntry(1);
    FillRows();
    EndSortMode();
    RowSelected();
    EnableCommands();
    mainGrid_->setFocus();
}

void TWatchPage::UpdateNumberPanel() {
    const int count = Rows().Count();
    // An empty list passes 0, whatever entry the grid still holds as current.
    ShowEntryNumber(*numberPanel_, count > 0 ? mainGrid_->CurrentEntry() : 0, count);
}

// The sort and report buttons exist just on pages that added them, hence the null tests. An
// override should call this method or UpdateNumberPanel, or the panel keeps an old number.
void TWatchPage::EnableCommands() {
    const int count = Rows().Count();
    if (sortBtn_) sortBtn_->setEnabled(count >= 2);
    if (reportBtn_) reportBtn_->setEnabled(count >= 1);
    UpdateNumberPanel();
}

void TWatchPage::SortBtnClick() {
    TWatchDog* window = WatchDog();
    if (window && (window->ReportShown() || window->ChartShown())) return;
    mainGrid_->ShowSortButtons(!mainGrid_->SortMode);
    // The button takes its state from the grid, since sort mode can also end through a key, a
    // scroll or another command.
    sortBtn_->setChecked(mainGrid_->SortMode);
    setCursor(mainGrid_->SortMode ? ScreenCursor(SortCursor) : QCursor());
}

// May be called whether or not sort mode is on; outside it, the button and cursor are simply set
// to their normal state again.
void TWatchPage::EndSortMode() {
    if (mainGrid_->SortMode) mainGrid_->ShowSortButtons(false);
    if (sortBtn_) sortBtn_->setChecked(false);
    unsetCursor();
}

// Sorts by the clicked column and keeps the highlight on the same row of data, wherever the sort
// has put it.
void TWatchPage::MainGridSortTable(int column) {
    EndSortMode();
    TAllData& rows = Rows();
    if (rows.Count() < 2) return;
    // A copy and not a reference, because SortRows changes the order of the rows underneath.
    const TAllDataRow highlighted = rows.ReadRow(mainGrid_->CurrentEntry() - 1);
    const int top = mainGrid_->TopOffset;
    int valueColumn = 0;
    if (!SortRows(column, valueColumn)) return;
    // With a value column of 0 the arrow's direction is left as it was.
    if (valueColumn > 0) mainGrid_->SortArrowDown = rows.ValueSortedDescending(valueColumn);
    mainGrid_->SetSortColumn(column);
    for (int n = 0; n < rows.Count(); ++n) {
        const TAllDataRow& r = rows.ReadRow(n);
        // The row is recognised by its contents: if it now lies at index 6, the highlight goes to
        // entry 7. Among rows equal in all four fields the first one is taken.
        if (r.Code == highlighted.Code && r.Name == highlighted.Name &&
            r.Text == highlighted.Text && r.Value == highlighted.Value) {
            mainGrid_->GotoEntry(n + 1);
            break;
        }
    }
    // With the top offset unchanged the grid has not scrolled, and its cells may still show the
    // old order.
    if (mainGrid_->TopOffset == top) FillRows();
    mainGrid_->viewport()->update();
    RowSelected();
    EnableCommands();
}

void TWatchPage::VertScrollBarScroll(int position) {
    EndSortMode();
    ClampScrollPos(vertScrollBar_, position);
    mainGrid_->SetTopOffset(position);
    // Also brings the number panel in line with the grid's current entry after the move.
    EnableCommands();
}

// Without a WatchDog both strings stay as they were passed in; NotesBtnClick passes them empty and
// then opens nothing.
void TWatchPage::NotesOf(std::string& name, std::string& code) const {
    if (TWatchDog* window = WatchDog()) {
        name = window->SelectedName;
        code = window->SelectedCode;
    }
}

void TWatchPage::NotesBtnClick() {
    std::string name;
    std::string code;
    NotesOf(name, code);
    if (!name.empty()) TGenSwitch::Instance().OpenNotesFile(name, code);
}

void TWatchPage::ReportBtnClick() {
    TWatchDog* window = WatchDog();
    if (window == nullptr || Rows().Count() == 0) return;
    TReportView& report = window->Report();
    // The window's report is used again for each page, so the old contents go first. Layout waits
    // until BuildReport has added its lines, and showing comes last.
    report.ClearReport();
    report.Title = ReportTitle();
    BuildReport(report);
    report.LayoutAndPaint();
    window->ShowReport(tab_);
}

std::string TWatchPage::ReportTitle() const {
    std::string title = FromQString(titleLabel_->text());
    // The last character goes whatever it is: "Biggest Movers:" becomes "Biggest Movers". A page
    // title therefore has to end in its colon, or it would lose a letter here.
    if (!title.empty()) title.pop_back();
    return title;
}

void TWatchPage::ReportHeaderLine(TMyReport& report, const std::string& label,
                                  const std::string& value, int labelWidth, int valueWidth) {
    report.AddHeader2Label(label, labelWidth);
    report.AddHeader2Label(":", 2);
    report.AddHeader2Text(value, valueWidth);
    report.EndHeader2Line();
}

// The titles are read from the grid's row 0, so the columns must be defined by then. With 5
// columns and leftColumns 2, columns 0 and 1 go left and 2 to 4 right.
void TWatchPage::ReportHeadings(TMyReport& report, int leftColumns) const {
    for (int col = 0; col < mainGrid_->ColCount(); ++col) {
        const std::string title = TrimBlanks(mainGrid_->Cell(col, 0));
        if (col < leftColumns)
            report.AddHeadingLeft(title);
        else
            report.AddHeadingRight(title);
    }
    report.EndHeadingLine();
}

int TWatchPage::HighlightedRow() const {
    const int entry = mainGrid_->CurrentEntry();
    return entry >= 1 && entry <= rows_.Count() ? entry : 0;
}

std::string TWatchPage::RowFileName(int kind, const std::string& fileName) {
    // A file of the kind's extension is named as other files name it; the open file, saved
    // under an extension of its own, by its whole name.
    const bool own = SameTextNoCase(ExtNoDot(fileName), KindsTable.Extension[size_t(kind)]);
    // If the kind's extension were "abc", "Gold.ABC" would give "Gold", while "Gold.old" would
    // keep its whole name.
    return CutUtf8(own ? FileNameNoExt(fileName) : fileName, 16);
}

bool TWatchPage::OpenFileOfRow(int kind, const std::string& code) {
    // The row's file is already the open one, so closing the window is enough and nothing is
    // loaded again.
    if (IsOpenFileName(kind, code)) {
        if (Host) Host->close();
        return true;
    }
    const std::string path = FindFileNoCase(AddBackslash(DataPaths[size_t(kind)]) + code + "." +
                                            KindsTable.Extension[size_t(kind)]);
    // The host closes even when no file was found. After this the code uses just path and kind and
    // no member of the page; keep it so, as closing may end the page's life.
    if (Host) Host->close();
    return !path.empty() && TGenSwitch::Instance().OpenNamedFile(kind, path);
}

// "&Sort" gives Alt+S. A caption without "&", such as "Notes", gives an empty sequence and is left
// alone, and a second call for the same item adds nothing.
void PressedByItsLetter(QAction* item) {
    const QKeySequence letter = QKeySequence::mnemonic(item->text());
    if (letter.isEmpty() || item->shortcuts().contains(letter)) return;
    // The letter is appended to the present keys, since setShortcuts replaces the whole list.
    item->setShortcuts(item->shortcuts() << letter);
    item->setShortcutContext(Qt::WindowShortcut);
}
