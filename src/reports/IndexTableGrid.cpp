// The grid of the index table window: its layout in the window, the texts of its cells, the
// moves over the whole table by keys and scroll bars, and taking typed values.

#include <algorithm>

#include <QApplication>
#include <QFontMetrics>
#include <QWheelEvent>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolBar>

#include "DataGrid.h"
#include "DataGridScrollBar.h"
#include "Globals.h"
#include "IndexReports.h"
#include "IndexTableWindow.h"

namespace {

constexpr int YearRows = IndexYears; // 1982 to 2029
constexpr int TableColumns = 13;     // the year and twelve months
// Three letters a month without separators: month m starts at 3 * (m - 1), so May, month 5, starts
// at 12.
constexpr char MonthLetters[] = "JanFebMarAprMayJunJulAugSepOctNovDec";

} // namespace

// Creates the grid, its scroll bars and the corner between them, and routes the grid's events to
// this window. Sizes and cell texts come later, from Relayout.
void TEnterIndex::CreateGrid() {
    mainGrid_ = new TDataGrid(this);
    mainGrid_->setObjectName("MainGrid");
    mainGrid_->HeaderRows = 1;
    mainGrid_->SetFixedRows(1);
    mainGrid_->SetFixedCols(1);
    // The window moves over the whole table itself: the grid shows rows of it without paging,
    // and never takes a row for its last entry.
    mainGrid_->PlainKeyDown = true;
    mainGrid_->EntryCount = YearRows;
    mainGrid_->EnterDirection = 2;
    mainGrid_->SetEditMode(true);
    vertScrollBar_ = new QScrollBar(Qt::Vertical, this);
    vertScrollBar_->setObjectName("VertScrollBar");
    horzScrollBar_ = new QScrollBar(Qt::Horizontal, this);
    horzScrollBar_->setObjectName("HorzScrollBar");
    cornerPanel_ = new QWidget(this);
    cornerPanel_->setObjectName("CornerPanel");
    // The key is passed by reference: MainGridKeyDown sets it to 0 once it has dealt with it.
    mainGrid_->OnKeyDown = [this](TDataGrid*, int& key, Qt::KeyboardModifiers shift) {
        MainGridKeyDown(key, shift);
    };
    mainGrid_->OnSelectCell = [this](TDataGrid*, int col, int row, bool&) {
        MainGridSelectCell(col, row);
    };
    mainGrid_->OnNewlySelectedCell = [this](TDataGrid*) {
        // SelectGridCell sets row and column separately; filling_ keeps the commands from being
        // updated for the cell in between.
        if (!filling_) UpdateCommands();
    };
    mainGrid_->OnEditOver = [this](TDataGrid*, int, int) { MainGridEditOver(); };
    mainGrid_->installEventFilter(this);
    connect(vertScrollBar_, &QScrollBar::valueChanged, this, [this](int value) {
        ScrollRows(value);
        UpdateCommands();
        mainGrid_->setFocus();
    });
    connect(horzScrollBar_, &QScrollBar::valueChanged, this, [this](int value) {
        ScrollColumns(value);
        UpdateCommands();
        mainGrid_->setFocus();
    });
}

// The selected year counted from 0 for 1982. Grid row 0 holds the titles, hence the -1: with
// rowOffset_ 10 and row 3 the result is 12, the year 1994.
int TEnterIndex::SelectedYear() const {
    return std::clamp(rowOffset_ + mainGrid_->Row() - 1, 0, YearRows - 1);
}

// The selected month from 1 to 12, or 0 when the year column is selected. With colOffset_ 3,
// column 2 is month 5.
int TEnterIndex::SelectedMonth() const {
    const int col = mainGrid_->Col();
    return col < 1 ? 0 : std::clamp(colOffset_ + col, 1, 12);
}

// Turns the wheel over the grid into a scroll of the table. Turning it up gives positive steps and
// so a smaller offset: one step at three lines a step takes the offset from 10 to 7.
bool TEnterIndex::eventFilter(QObject* watched, QEvent* event) {
    if (watched != mainGrid_ || event->type() != QEvent::Wheel)
        return QWidget::eventFilter(watched, event);
    const int steps =
        static_cast<QWheelEvent*>(event)->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    if (steps != 0) {
        // Scrolling writes other years' texts into the same grid cells, so an open edit has to end
        // first.
        mainGrid_->EndCellEdit();
        ScrollRows(rowOffset_ - steps * std::max(QApplication::wheelScrollLines(), 1));
        UpdateCommands();
    }
    // The event stops here, otherwise the grid would handle the wheel as well.
    return true;
}

// ---- Layout ----

void TEnterIndex::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    modestyPanel_->setGeometry(rect());
    Relayout();
}

// Fits the grid to the window. The first time it goes to the last value in the table; afterwards
// it keeps the selected year and month selected and in view.
void TEnterIndex::Relayout() {
    if (!kindSet_ || destroying_) return;
    if (firstLayout_) {
        LayoutGrid();
        FillTitles();
        FillRows();
        firstLayout_ = false;
        GotoNextEntry();
        return;
    }
    // Read before LayoutGrid, which can change the number of grid rows and columns that the
    // selection is worked out from. A selection in the year column counts as January.
    const int year = SelectedYear();
    const int month = std::max(SelectedMonth(), 1);
    LayoutGrid();
    ClampOffsets();
    if (year < rowOffset_) rowOffset_ = year;
    // Scrolls just far enough to make the year the last visible row: year 30 with 20 rows gives
    // offset 11, showing 11 to 30.
    if (year >= rowOffset_ + visibleRows_) rowOffset_ = year - visibleRows_ + 1;
    if (month <= colOffset_) colOffset_ = month - 1;
    if (month > colOffset_ + VisibleMonths()) colOffset_ = month - VisibleMonths();
    ClampOffsets();
    FillTitles();
    FillRows();
    SelectGridCell(year, month);
}

// Works out how many whole rows and columns fit, then places the grid, the button panel and the
// scroll bars. Column widths are measured with all thirteen columns set up, before the count is
// cut to those that fit.
void TEnterIndex::LayoutGrid() {
    TDataGrid& grid = *mainGrid_;
    const int rowHeight = QFontMetrics(grid.font()).height() + 4;
    grid.SetDefaultRowHeight(rowHeight);
    grid.SetColCount(TableColumns);
    grid.SetStringColumn(0, 5, " Year", 'L');
    for (int c = 1; c < TableColumns; ++c)
        grid.SetRealColumn(c, 7, decimals_, "", 'R');
    const int line = grid.GridLineWidth();
    const int frame = 2 * grid.frameWidth();
    const int yearWidth = grid.ColWidth(0) + line;
    const int monthWidth = grid.ColWidth(1) + line;
    const int bar = rowHeight;
    const int panelTop = titleLabel_->geometry().bottom() + 4;
    const int top = panelTop + buttonPanel_->height() + 10;
    const int room = width() - 16;
    const int headerHeight = rowHeight + 2 + line;
    const auto gridWidth = [&](int cols) { return yearWidth + (cols - 1) * monthWidth + frame; };
    const auto gridHeight = [&](int rows) {
        return headerHeight + rows * (rowHeight + line) + frame;
    };

    int cols = 3;
    // Adds columns while the next one fits. With a year column of 50, months of 60, a frame of 2
    // and room for 300, five columns take 292 and a sixth would need 352, so it stops at five.
    while (cols < TableColumns && gridWidth(cols + 1) <= room)
        ++cols;
    int rows = (height() - top - headerHeight - frame - 7) / (rowHeight + line);
    rows = std::clamp(rows, 2, YearRows);
    // Each scroll bar takes space from the other direction: too few rows bring the vertical bar,
    // which may cost a column, and a missing column brings the horizontal bar, which may cost a
    // row. The second pass catches a column that no longer fits because the first pass dropped a
    // row.
    for (int pass = 0; pass < 2; ++pass) {
        if (cols > 3 && rows < YearRows && gridWidth(cols) + bar > room) --cols;
        if (rows > 3 && cols < TableColumns && top + gridHeight(rows) + bar > height()) --rows;
    }
    visibleCols_ = cols;
    visibleRows_ = rows;
    grid.SetColCount(cols);
    // One row more than visibleRows_, for the titles.
    grid.SetRowCount(rows + 1);
    grid.SetRowHeight(0, rowHeight + 2);

    const bool vertical = rows < YearRows;
    const bool horizontal = cols < TableColumns;
    const int w = gridWidth(cols);
    const int h = gridHeight(rows);
    // Centres the grid together with its vertical bar, but leaves at least 8 pixels at the left;
    // room above allows for that margin on both sides.
    const int left = std::max(8, (width() - w - (vertical ? bar : 0)) / 2);
    grid.setGeometry(left, top, w, h);
    buttonPanel_->move(std::max(0, left + (w - buttonPanel_->width()) / 2), panelTop);
    // The bars run beside the part that scrolls: the vertical one starts below the titles, the
    // horizontal one after the year column.
    vertScrollBar_->setGeometry(left + w, top + headerHeight, bar, h - headerHeight);
    horzScrollBar_->setGeometry(left + yearWidth, top + h, w - yearWidth, bar);
    cornerPanel_->setGeometry(left + w, top + h, bar, bar);
    cornerPanel_->setVisible(vertical && horizontal);
    SyncScrollBars();
}

// Brings the bars into line with the offsets. Their signals are blocked, because setValue would
// otherwise run the valueChanged handlers, which scroll the table and take the focus.
void TEnterIndex::SyncScrollBars() {
    const QSignalBlocker vertical(vertScrollBar_);
    const QSignalBlocker horizontal(horzScrollBar_);
    SetupScrollBar(vertScrollBar_, visibleRows_, true, YearRows);
    SetupScrollBar(horzScrollBar_, VisibleMonths(), true, 12);
    vertScrollBar_->setValue(rowOffset_);
    horzScrollBar_->setValue(colOffset_);
}

// Keeps the view inside the table: with 20 visible rows of 48 the largest row offset is 28.
// LayoutGrid limits visibleRows_ to 48, so the upper bound cannot fall below 0.
void TEnterIndex::ClampOffsets() {
    rowOffset_ = std::clamp(rowOffset_, 0, YearRows - visibleRows_);
    colOffset_ = std::clamp(colOffset_, 0, 12 - VisibleMonths());
}

// ---- Cell texts ----

void TEnterIndex::FillTitles() {
    mainGrid_->SetColumnTitle(0, " Year", 'L');
    for (int c = 1; c < visibleCols_; ++c)
        mainGrid_->SetColumnTitle(
            c, "    " + std::string(MonthLetters + 3 * (c + colOffset_ - 1), 3), 'R');
}

// Writes one visible grid row, counted from 1 below the titles. The year counts from 0 here but
// from 1 in the table, hence year + 1.
void TEnterIndex::FillRow(int row) {
    const int year = rowOffset_ + row - 1;
    mainGrid_->SetCell(0, row, " " + std::to_string(1982 + year));
    for (int c = 1; c < visibleCols_; ++c)
        mainGrid_->SetCell(
            c, row, IndexCellText(table_, year + 1, colOffset_ + c, view_, base_, decimals_));
}

void TEnterIndex::FillRows() {
    if (base_ == 0) base_ = 1.0;
    for (int row = 1; row <= visibleRows_; ++row)
        FillRow(row);
}

// ---- Moving over the table ----

void TEnterIndex::SelectGridCell(int year, int month) {
    // While this is set, MainGridSelectCell does not commit, so the step from one cell to the
    // other is not taken for the user leaving a typed cell.
    filling_ = true;
    mainGrid_->SetRow(std::clamp(year - rowOffset_ + 1, 1, visibleRows_));
    mainGrid_->SetCol(std::clamp(month - colOffset_, 1, visibleCols_ - 1));
    filling_ = false;
    selectedText_ = mainGrid_->Cell(mainGrid_->Col(), mainGrid_->Row());
}

// Moves to any cell of the table, scrolling only as far as needed. Years and months outside the
// table are brought to its edge, so callers may pass year - 1 or a whole page without checking.
void TEnterIndex::MoveTo(int year, int month) {
    year = std::clamp(year, 0, YearRows - 1);
    month = std::clamp(month, 1, 12);
    const int oldRows = rowOffset_, oldCols = colOffset_;
    // Staying on the same cell leaves an open edit undisturbed.
    if (year == SelectedYear() && month == SelectedMonth()) return;
    mainGrid_->EndCellEdit();
    // The commit has to come before the offsets change, since CommitCell uses them to find which
    // year and month the grid cell belongs to.
    CommitCell();
    if (year < rowOffset_) rowOffset_ = year;
    if (year >= rowOffset_ + visibleRows_) rowOffset_ = year - visibleRows_ + 1;
    if (month <= colOffset_) colOffset_ = month - 1;
    if (month > colOffset_ + VisibleMonths()) colOffset_ = month - VisibleMonths();
    ClampOffsets();
    if (colOffset_ != oldCols) FillTitles();
    // A sideways scroll changes every month cell too, so the rows are filled again for either
    // offset.
    if (rowOffset_ != oldRows || colOffset_ != oldCols) FillRows();
    SelectGridCell(year, month);
    UpdateCommands();
}

// Brings the table's last value into view and selects it. It refills the grid without committing,
// so a typed value must be taken beforehand, as the End key does.
void TEnterIndex::GotoNextEntry() {
    int year = 0, month = 1;
    table_.FindLastValue(year, month);
    if (year >= rowOffset_ + visibleRows_) rowOffset_ = year - visibleRows_ + 1;
    if (year < rowOffset_) rowOffset_ = year;
    if (month > colOffset_ + VisibleMonths()) colOffset_ = month - VisibleMonths();
    if (month <= colOffset_) colOffset_ = month - 1;
    ClampOffsets();
    FillTitles();
    FillRows();
    SelectGridCell(year, month);
    UpdateCommands();
}

// Scrolls to a first visible year, keeping the selected year if it is still in view and otherwise
// taking the nearest visible one. With 20 rows, year 12 selected and a scroll from 10 to 15, year
// 15 becomes selected.
void TEnterIndex::ScrollRows(int offset) {
    const int year = SelectedYear();
    const int month = std::max(SelectedMonth(), 1);
    const int old = rowOffset_;
    rowOffset_ = offset;
    ClampOffsets();
    // At either end of the table the clamped offset does not change, and nothing is redrawn.
    if (rowOffset_ == old) return;
    FillRows();
    SelectGridCell(std::clamp(year, rowOffset_, rowOffset_ + visibleRows_ - 1), month);
}

void TEnterIndex::ScrollColumns(int offset) {
    const int year = SelectedYear();
    const int month = std::max(SelectedMonth(), 1);
    const int old = colOffset_;
    colOffset_ = offset;
    ClampOffsets();
    if (colOffset_ == old) return;
    FillTitles();
    FillRows();
    // The visible months run from colOffset_ + 1, as months count from 1 while the offset counts
    // from 0.
    SelectGridCell(year, std::clamp(month, colOffset_ + 1, colOffset_ + VisibleMonths()));
}

// Handles the moving keys over the whole table rather than the visible part. Keys it leaves
// unchanged, by returning early, remain for the grid.
void TEnterIndex::MainGridKeyDown(int& key, Qt::KeyboardModifiers shift) {
    const int year = SelectedYear();
    const int month = SelectedMonth();
    const bool ctrl = shift & Qt::ControlModifier;
    const int row = mainGrid_->Row();
    switch (key) {
    case Qt::Key_Left:
        // In an open editor Left and Right belong to the text being typed.
        if (mainGrid_->EditorMode()) return;
        // Left from January goes to December of the year before, and Right does the reverse; at
        // the two ends of the table the key is used up without a move.
        if (month > 1)
            MoveTo(year, month - 1);
        else if (year > 0)
            MoveTo(year - 1, 12);
        break;
    case Qt::Key_Right:
        if (mainGrid_->EditorMode()) return;
        if (month < 12)
            MoveTo(year, month + 1);
        else if (year < YearRows - 1)
            MoveTo(year + 1, 1);
        break;
    case Qt::Key_Up:
        // With Ctrl the view moves by one row and the selection stays on its year while that is
        // visible; without it the selection moves.
        if (ctrl) {
            mainGrid_->EndCellEdit();
            ScrollRows(rowOffset_ - 1);
            UpdateCommands();
        } else {
            MoveTo(year - 1, month);
        }
        break;
    case Qt::Key_Down:
        if (ctrl) {
            mainGrid_->EndCellEdit();
            ScrollRows(rowOffset_ + 1);
            UpdateCommands();
        } else {
            MoveTo(year + 1, month);
        }
        break;
    case Qt::Key_PageUp:
        // The first press goes to the top visible row, the next back by a page less one row: with
        // 20 rows and offset 25, to year 25 and then to year 6.
        MoveTo(row > 1 ? rowOffset_ : year - (visibleRows_ - 1), month);
        break;
    case Qt::Key_PageDown:
        // The same downwards: with 20 rows and offset 5, to year 24 and then to year 43.
        MoveTo(row < visibleRows_ ? rowOffset_ + visibleRows_ - 1 : year + visibleRows_ - 1, month);
        break;
    case Qt::Key_End:
        mainGrid_->EndCellEdit();
        CommitCell();
        GotoNextEntry();
        break;
    case Qt::Key_Home:
        MoveTo(0, 1);
        break;
    default:
        return;
    }
    key = 0;
}

// ---- Taking values ----

void TEnterIndex::MainGridSelectCell(int col, int row) {
    if (filling_) return;
    // CommitCell works on the grid's own current cell, while col and row name the cell being
    // selected, whose text is remembered next.
    CommitCell();
    selectedText_ = mainGrid_->Cell(col, row);
}

// CommitCell passes the table on only when a value changed; the end of an edit passes it on in
// either case.
void TEnterIndex::MainGridEditOver() {
    CommitCell();
    IndexTable(kind_).Assign(table_);
}

// Takes the text of the current cell into the table if it was typed and is a new value, then shows
// the stored value again in its usual form.
void TEnterIndex::CommitCell() {
    const int month = SelectedMonth();
    // Only the view of plain values can be typed into; other views show derived figures. Before
    // the first layout there are no cell texts to read, and the year column holds no value.
    if (view_ != IndexViewValues || firstLayout_ || month < 1) return;
    const int year = SelectedYear();
    const int col = mainGrid_->Col(), row = mainGrid_->Row();
    double& stored = table_.Values[static_cast<size_t>(year + 1)][static_cast<size_t>(month)];
    // A cell still showing its stored value was not typed into: read back, its rounded text
    // would cut the value to the decimals shown.
    const std::string shown = IndexCellText(table_, year + 1, month, view_, base_, decimals_);
    const std::string typed = mainGrid_->Cell(col, row);
    double value = stored;
    // The tests run in order, so value is compared only after a successful read. Text that cannot
    // be read leaves the stored value alone and is replaced by it below.
    const bool changed = typed != shown && ReadIndexCell(typed, value) && value != stored;
    if (changed) {
        // Marks only this index as having unsaved values.
        IndexSaved[static_cast<size_t>(kind_)] = false;
        stored = value;
    }
    const std::string text = IndexCellText(table_, year + 1, month, view_, base_, decimals_);
    mainGrid_->SetCell(col, row, text);
    selectedText_ = text;
    if (!changed) return;
    // The reports list the program's table: it takes the value before they are told.
    IndexTable(kind_).Assign(table_);
    NotifyIndexChanged();
}
